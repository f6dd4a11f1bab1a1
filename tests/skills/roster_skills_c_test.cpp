// The skills of Tyrax and Tesval from the game's own data, in a headless mirror team battle
// with every AI off, cast by the player's lead and by the opponents' lead: at an opponent
// standing at the AI's reach for that slot, with the caster's friend in between; then a
// hundred casts in a row, and interrupted at each phase. STRIKELINE_PICTURES=dir also keeps
// a sheet per fighter of each skill at its start, twice later and at its end.
#include "skill_arena.h"

namespace sl::test {
namespace {

using S = PlayerController::type_state;

const SkillCase kCases[] = {
    {8, 1, "Tyrax's charge and slam", Reaction::KnockDown, 2.4f, false, false},
    {8, 2, "Tyrax's death ball", Reaction::KnockDown, 1.5f, true, true},
    {8, 3, "Tyrax's bomblet volley", Reaction::Hurt, 2.7f, true, false},
    {9, 1, "Tesval's blink strike", Reaction::KnockDown, 1.5f, false, false},
    {9, 2, "Tesval's beam", Reaction::KnockDown, 1.5f, true, true},
    {9, 3, "Tesval's gate", Reaction::KnockDown, 1.4f, true, false},
};

// A mirror team battle: the fighter leads both teams, Brennic backs both up; nobody takes
// the keys.
Lineup Mirror(int fighter, bool byOpponent) {
  return {{fighter, 0, fighter, 0}, byOpponent, false, true};
}

using RosterSkillsC = SkillArena;

TEST_F(RosterSkillsC, EachSkillLandsAtItsReachForEitherSideSparesTheFriendAndCleansUp) {
  for (int fighter : {8, 9}) {
    Sheet sheet(4, 13);
    for (bool opponent : {false, true}) {
      Arena(Mirror(fighter, opponent));
      if (HasFatalFailure()) return;
      ASSERT_EQ(NameOf(Caster()), Roster(fighter));
      for (const SkillCase& c : kCases) {
        if (c.fighter != fighter) continue;
        SCOPED_TRACE(std::string(c.what) + (opponent ? ", opponent's" : ", player's"));
        Place(c);
        if (HasFatalFailure()) return;
        Watch w;
        CastAndWatch(c, w, {PicturesDir() && !opponent ? &sheet : nullptr, 8, {30, 70}});
        if (HasFatalFailure()) return;
        ExpectLanded(c, w);
      }
    }
    WriteSheet(sheet, Roster(fighter));
  }
}

TEST_F(RosterSkillsC, AHundredCastsLeaveNoPiecesBehind) {
  int fighter = -1;
  for (const SkillCase& c : kCases) {
    if (!c.pieces) continue;
    SCOPED_TRACE(c.what);
    if (c.fighter != fighter) {
      fighter = c.fighter;
      Arena(Mirror(c.fighter, false));
      if (HasFatalFailure()) return;
    }
    ExpectHundredCastsClean(c);
    if (HasFatalFailure()) return;
  }
}

// Stunned, knocked out, taken off the stage or its pieces destroyed at each phase, cast by
// either side: the caster (if still there) is out of its skill, the game at full speed and
// both bodies free within a second; both back on their feet soon after, and nothing the
// skill made stays.
TEST_F(RosterSkillsC, AnInterruptionAtAnyPhaseFreesBothFighters) {
  for (bool opponent : {false, true}) {
    EachCutShort(
        kCases, {Cut::StunCaster, Cut::KnockOutCaster, Cut::DestroyPieces, Cut::RemoveCaster},
        {0.05f, 0.2f, 0.4f, 0.7f, 1.2f, 2.0f},
        [&](const SkillCase& c) { return Mirror(c.fighter, opponent); },
        [&](const SkillCase& c, Cut cut, int before) {
          const bool stays = cut != Cut::KnockOutCaster && cut != Cut::RemoveCaster;
          Seconds(1);
          // A skill driven by its piece ends with it; the volley runs on its own clock.
          if (cut == Cut::StunCaster || (cut == Cut::DestroyPieces && c.drivenByPiece)) {
            EXPECT_NE(Caster()->currentState, S::SKILL);
          }
          if (stays) {
            EXPECT_TRUE(Free(Caster())) << "the caster is held";
          }
          EXPECT_TRUE(Free(Target())) << "the target is held";
          Seconds(1.5);
          if (cut != Cut::KnockOutCaster) {
            EXPECT_FLOAT_EQ(Time::timeScale(), 1);
          }
          Seconds(2);
          if (stays) {
            EXPECT_EQ(Caster()->currentState, S::IDLE);
          }
          EXPECT_EQ(Target()->currentState, S::IDLE) << "the target never got up";
          EXPECT_EQ(LoosePieces(), before);
        });
    if (HasFailure()) return;
  }
}

// The target taken off the stage at each phase of a skill cast by either side: the caster
// comes out of its skill free.
TEST_F(RosterSkillsC, TheTargetRemovedMidSkillLeavesTheCasterFree) {
  for (bool opponent : {false, true})
    ExpectCasterFreeOnceTargetRemoved(kCases, {0.05f, 0.2f, 0.4f, 0.7f}, [&](const SkillCase& c) {
      return Mirror(c.fighter, opponent);
    });
}

}  // namespace
}  // namespace sl::test
