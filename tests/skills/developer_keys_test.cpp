// The developers' aids of the skills, in a headless team battle from the game's own data, with
// and without the developer setting: Brennic's kick skipped ahead to its plunge (T) or its
// crater (P), Marotte's catching puppet made to catch at once (T), and the puppets' green
// look-out rays.
#include "platform/animator.h"
#include "platform/debug_lines.h"
#include "skill_arena.h"

namespace sl::test {
namespace {

class DeveloperKeys : public SkillArena {
 protected:
  // The caster at 1 - gap facing the target at 1 (where the opponents' own developer key T
  // puts them).
  void Ready(const SkillCase& c, bool dev, float gap) {
    Open(kSeed, dev);
    Arena({{c.fighter, 0, 0, 0}, false, false, false, false});
    Place(c);
    Put(Caster(), 1 - gap, "right");
    Put(Target(), 1, "left");
    Ticks(2);
  }
  static std::string Clip(PlayerController* p) { return p->animator->currentState(); }
};

TEST_F(DeveloperKeys, BrennicsKickSkipsToItsPlungeOrItsCraterOnlyForDevelopers) {
  const SkillCase c{0, 2, "Brennic's kick", Reaction::KnockDown, 2};
  for (const bool dev : {false, true}) {
    for (const char* key : {"T", "P"}) {
      SCOPED_TRACE(std::string(dev ? "developer, " : "player, ") + key);
      Ready(c, dev, 1.2f);
      if (HasFatalFailure()) return;
      Cast(c);
      if (HasFatalFailure()) return;
      for (int i = 0; i < 120 && Clip(Caster()) != "Skill2Hang"; ++i) Ticks(1);
      ASSERT_EQ(Clip(Caster()), "Skill2Hang") << "the kick never held the target";
      const float health = Target()->health;
      Key(key);
      Ticks(1);
      if (std::string(key) == "T") {
        EXPECT_EQ(Clip(Caster()) == "Skill2Plunge", dev) << Clip(Caster());
      } else {
        EXPECT_EQ(Target()->health < health, dev) << "the crater's strike";
        EXPECT_EQ(Clip(Caster()), "Skill2Hang");
      }
      Seconds(3);  // the skill runs out either way
    }
  }
}

TEST_F(DeveloperKeys, TheCatchingPuppetCatchesAtOnceOnADevelopersKey) {
  const SkillCase c{6, 2, "Marotte's catching puppet", Reaction::KnockDown, 1};
  for (const bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "developer" : "player");
    Ready(c, dev, 1.3f);
    if (HasFatalFailure()) return;
    Cast(c);
    if (HasFatalFailure()) return;
    for (int i = 0; i < 60 && LoosePieces() == 0; ++i) Ticks(1);
    ASSERT_EQ(LoosePieces(), 1) << "no puppet";
    Key("T");
    Ticks(1);
    const bool caught = Target()->gameObject()->transform.localScale().x < 0.5f;
    EXPECT_EQ(caught, dev);
    Seconds(3);
  }
}

TEST_F(DeveloperKeys, ThePuppetsLookOutsAreDrawnGreenForDevelopers) {
  for (const SkillCase& c :
       {SkillCase{6, 1, "Marotte's puppet", Reaction::KnockDown, 3},
        SkillCase{6, 2, "Marotte's catching puppet", Reaction::KnockDown, 1}}) {
    SCOPED_TRACE(c.what);
    Ready(c, true, 4);
    if (HasFatalFailure()) return;
    engine->debugLines().SetRecording(true);  // as a development view does
    Cast(c);
    if (HasFatalFailure()) return;
    int green = 0;
    for (int i = 0; i < 60; ++i) {
      Ticks(1);
      for (const DebugLine& l : engine->debugLines().lines()) green += l.color == kDiagnosticGreen;
      engine->debugLines().EndFrame(engine->frameCount());
    }
    EXPECT_GT(green, 10);
    Seconds(3);
  }
}

}  // namespace
}  // namespace sl::test
