// The skills of the three special opponents from the game's own data, in a headless team
// battle with every AI off: each is cast by the opponent at the player's fighter standing at
// the AI's reach for that slot, then cut short at each phase. STRIKELINE_PICTURES=dir also
// keeps a sheet per opponent of each skill at its start, its blow and its end.
#include <memory>

#include "skill_arena.h"

namespace sl::test {
namespace {

using S = PlayerController::type_state;

const SkillCase kCases[] = {
    {13, 1, "Warden's acid lob", Reaction::KnockDown, 1.4f},
    {13, 2, "Warden's ward", Reaction::KnockDown, 1.6f},
    {13, 3, "Warden's charge", Reaction::KnockDown, 2.0f},
    {14, 1, "Umbra's veil", Reaction::KnockDown, 1.8f},
    {14, 2, "Umbra's blink and claw", Reaction::KnockDown, 1.4f},
    {14, 3, "Umbra's shade", Reaction::KnockDown, 1.3f},
    {15, 1, "Cogwright's ram", Reaction::KnockDown, 1.3f},
    {15, 2, "Cogwright's piston wave", Reaction::KnockDown, 1.2f},
    {15, 3, "Cogwright's drone", Reaction::Hurt, 1.3f},
};

// Team: the special opponent and a Brennic against two Brennics, so that knocking the caster
// out does not end the match; the second of each side stands far off.
Lineup Special(const SkillCase& c) { return {{0, 0, c.fighter, 0}, true, true, false, false}; }

using SpecialSkills = SkillArena;

TEST_F(SpecialSkills, EachSkillLandsAtItsReachAndCleansUp) {
  int opponent = -1;
  std::unique_ptr<Sheet> sheet;
  auto flush = [&] {
    if (sheet) WriteSheet(*sheet, Roster(opponent));
  };
  for (const SkillCase& c : kCases) {
    SCOPED_TRACE(c.what);
    if (c.fighter != opponent) {
      flush();
      opponent = c.fighter;
      sheet = std::make_unique<Sheet>(3);
      Arena(Special(c));
      if (HasFatalFailure()) return;
      ASSERT_EQ(NameOf(Caster()), Roster(c.fighter));
    }
    Place(c);
    if (HasFatalFailure()) return;
    Watch w;
    CastAndWatch(c, w, {PicturesDir() ? sheet.get() : nullptr, 8, {36}});
    if (HasFatalFailure()) return;
    EXPECT_EQ(w.knocked, c.reaction == Reaction::KnockDown);
    ExpectLanded(c, w);
    EXPECT_TRUE(Caster()->gameObject()->CompareTag("Enemy"));
  }
  flush();
}

// Stunned, knocked out or taken off the stage at each phase of its skill: the caster (if still
// there) is out of the skill and both bodies are free within a second; both are back on their
// feet soon after, and nothing the skill made stays.
TEST_F(SpecialSkills, AnInterruptionAtAnyPhaseFreesBothFighters) {
  EachCutShort(kCases, {Cut::StunCaster, Cut::KnockOutCaster, Cut::RemoveCaster},
               {0.05f, 0.2f, 0.4f, 0.7f, 1.2f}, Special,
               [&](const SkillCase&, Cut cut, int before) {
                 Seconds(1);
                 if (cut != Cut::RemoveCaster) {
                   EXPECT_NE(Caster()->currentState, S::SKILL);
                   EXPECT_TRUE(Free(Caster())) << "the caster is held";
                   EXPECT_FALSE(Caster()->isImmortal);
                 }
                 EXPECT_TRUE(Free(Target())) << "the target is held";
                 Seconds(3.5);
                 if (cut == Cut::StunCaster) {
                   EXPECT_EQ(Caster()->currentState, S::IDLE);
                   EXPECT_TRUE(Caster()->gameObject()->CompareTag("Enemy"));
                 }
                 EXPECT_EQ(Target()->currentState, S::IDLE) << "the target never got up";
                 EXPECT_EQ(LoosePieces(), before);
               });
}

// The target taken off the stage at each phase of a skill: the caster comes out of it free.
TEST_F(SpecialSkills, TheTargetRemovedMidSkillLeavesTheCasterFree) {
  ExpectCasterFreeOnceTargetRemoved(kCases, {0.05f, 0.2f, 0.4f, 0.7f}, Special);
}

}  // namespace
}  // namespace sl::test
