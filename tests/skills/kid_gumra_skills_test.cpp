// Kid Gumra's skills from the game's own data in a headless team battle with every AI off,
// cast by either side: at an opponent standing at the AI's reach for the slot, with a friend
// in between; then interrupted at each phase. STRIKELINE_PICTURES=dir also keeps a sheet of
// each skill at its start, its blow and its end.
#include "ai/autoplay.h"
#include "fighter/skill_status.h"
#include "skill_arena.h"

namespace sl::test {
namespace {

using S = PlayerController::type_state;

constexpr int kKidGumra = 12;

const SkillCase kCases[] = {
    {kKidGumra, 1, "the head-first butt", Reaction::KnockDown, 1.4f, false},
    {kKidGumra, 2, "the rolling charge", Reaction::KnockDown, 1.6f, false},
    {kKidGumra, 3, "the leap and stone", Reaction::KnockDown, 1.3f, true},
};

// Team: the cub and a friend against two dummies (Brennic fills the other places); the cub
// leads the player's side or the opponents'.
Lineup Cub(bool byOpponent) {
  if (byOpponent) return {{0, 0, kKidGumra, 0}, true, true};
  return {{kKidGumra, 0, 0, 0}, false, true};
}

class KidGumraSkills : public SkillArena {
 protected:
  void Arena(bool byOpponent) {
    SkillArena::Arena(Cub(byOpponent));
    if (HasFatalFailure()) return;
    ASSERT_EQ(NameOf(Caster()), "KidGumra");
  }
};

TEST_F(KidGumraSkills, EachSkillKnocksDownAtItsReachSparesTheFriendAndCleansUp) {
  for (bool byOpponent : {false, true}) {
    SCOPED_TRACE(byOpponent ? "cast by the opponents" : "cast by the player's side");
    Arena(byOpponent);
    if (HasFatalFailure()) return;
    Sheet sheet(3);
    for (const SkillCase& c : kCases) {
      SCOPED_TRACE(c.what);
      Place(c);
      if (HasFatalFailure()) return;
      Watch w;
      CastAndWatch(c, w, {PicturesDir() && !byOpponent ? &sheet : nullptr, 12, {30}});
      if (HasFatalFailure()) return;
      ExpectLanded(c, w);
    }
    if (!byOpponent) WriteSheet(sheet, "KidGumra");
  }
}

// Stunned, knocked out or taken off the stage at each phase of a skill, or its stone destroyed
// there: the cub (if still there) is out of the skill and both fighters are free within a
// second and on their feet soon after.
TEST_F(KidGumraSkills, AnInterruptionAtAnyPhaseFreesBothFighters) {
  for (bool byOpponent : {false, true}) {
    EachCutShort(
        kCases, {Cut::StunCaster, Cut::KnockOutCaster, Cut::DestroyPieces, Cut::RemoveCaster},
        {0.05f, 0.2f, 0.4f, 0.7f}, [&](const SkillCase&) { return Cub(byOpponent); },
        [&](const SkillCase&, Cut cut, int before) {
          const bool stays = cut != Cut::KnockOutCaster && cut != Cut::RemoveCaster;
          Seconds(1);
          if (stays) {
            EXPECT_NE(Caster()->currentState, S::SKILL);
            EXPECT_TRUE(Free(Caster())) << "the caster is held";
          }
          EXPECT_TRUE(Free(Target())) << "the target is held";
          Seconds(2.5);
          if (stays) {
            EXPECT_EQ(Caster()->currentState, S::IDLE);
          }
          EXPECT_EQ(Target()->currentState, S::IDLE) << "the target never got up";
          EXPECT_EQ(LoosePieces(), before);
        });
    if (HasFailure()) return;
  }
}

// The AI casts each of the cub's slots against another fighter and lands it: the reach it
// waits for (skillViewsLength) is the skill's own.
TEST_F(KidGumraSkills, TheAiCastsEverySlotAndLandsIt) {
  bool cast[3] = {}, landed[3] = {};
  for (std::uint64_t seed = 1; seed <= 6 && !(landed[0] && landed[1] && landed[2]); ++seed) {
    Open(seed);
    Solo(static_cast<int>(seed % 8), kKidGumra, 1 + static_cast<int>(seed % 4));
    Seconds(1);
    spawner()->StartGame();
    ASSERT_TRUE(AutoplayLeadFighter());
    PlayerController* ai = Enemy(0);
    PlayerController* target = Player(0);
    ASSERT_TRUE(ai && target);
    ASSERT_EQ(NameOf(ai), "KidGumra");
    int slot = -1;
    bool ready[3] = {};
    float before = target->health;
    for (int tick = 0; tick < 120 * 60 && ai->health > 0 && target->health > 0; ++tick) {
      for (int i = 0; i < 3; ++i) ready[i] = ai->skillStatus[i]->canUseSkill;
      engine->Tick();
      for (int i = 0; i < 3; ++i)
        if (ready[i] && !ai->skillStatus[i]->canUseSkill) {
          slot = i, cast[i] = true;
          before = target->health;
        }
      if (slot >= 0 && target->health < before) landed[slot] = true;
      if (slot >= 0 && !ai->IsUsingSkill() && ai->currentState != S::STUN) slot = -1;
    }
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(cast[i]) << "slot " << i + 1 << " never cast";
    EXPECT_TRUE(landed[i]) << "slot " << i + 1 << " never landed";
  }
}

// The target taken off the stage at each phase of a skill cast by either side: the cub comes
// out of its skill free.
TEST_F(KidGumraSkills, TheTargetRemovedMidSkillLeavesTheCasterFree) {
  for (bool byOpponent : {false, true})
    ExpectCasterFreeOnceTargetRemoved(kCases, {0.05f, 0.2f, 0.4f, 0.7f},
                                      [&](const SkillCase&) { return Cub(byOpponent); });
}

}  // namespace
}  // namespace sl::test
