// The skills of Plumbek, Glassen, Marotte, Rubeck, Serpanth and Gumra from the game's own data, in
// a headless team battle with every AI off: cast at an opponent standing at the AI's reach for that
// slot, with a friend in between; then interrupted at each phase. STRIKELINE_PICTURES=dir also
// keeps a sheet per fighter of each skill at its start, its blow and its end.
#include <memory>

#include "skill_arena.h"

namespace sl::test {
namespace {

using S = PlayerController::type_state;

// Reach is the fighter's own skillViewsLength for the slot: what the AI casts at.
const SkillCase kCases[] = {
    {4, 1, "Plumbek's roll", Reaction::KnockDown, 1.6f, false},
    {4, 2, "Plumbek's crush", Reaction::KnockDown, 1.5f, false},
    {4, 3, "Plumbek's charge", Reaction::KnockDown, 1.3f, false},
    {5, 1, "Glassen's escape and kick", Reaction::KnockDown, 1.4f, false},
    {5, 2, "Glassen's ice mirror", Reaction::Hurt, 4.0f, true},
    {5, 3, "Glassen's dart", Reaction::KnockDown, 1.2f, false},
    {6, 1, "Marotte's puppet", Reaction::KnockDown, 3.0f, true},
    {6, 2, "Marotte's catching puppet", Reaction::KnockDown, 0.9f, true},
    {6, 3, "Marotte's web", Reaction::KnockDown, 0.9f, true},
    {7, 1, "Rubeck's dash", Reaction::KnockDown, 1.3f, false},
    {7, 2, "Rubeck's final ball", Reaction::KnockDown, 1.6f, true},
    {7, 3, "Rubeck's pull", Reaction::Pull, 1.9f, false},
    {10, 1, "Serpanth's flying sword", Reaction::KnockDown, 0.8f, true},
    {10, 2, "Serpanth's swarm", Reaction::Hurt, 0.95f, true},
    {10, 3, "Serpanth's serpent", Reaction::KnockDown, 1.2f, true},
    {11, 1, "Gumra's charge", Reaction::KnockDown, 1.1f, false},
    {11, 2, "Gumra's stretching leg", Reaction::KnockDown, 1.1f, true},
    {11, 3, "Gumra's thrown fist", Reaction::KnockDown, 0.9f, true},
};

// Team: the caster and its friend against two dummies; Brennic fills the other places.
Lineup Team(const SkillCase& c) { return {{c.fighter, 0, 0, 0}}; }

using RosterSkillsB = SkillArena;

TEST_F(RosterSkillsB, EachSkillLandsAtItsReachSparesTheFriendAndCleansUp) {
  int fighter = -1;
  std::unique_ptr<Sheet> sheet;
  auto flush = [&] {
    if (sheet) WriteSheet(*sheet, Roster(fighter));
  };
  for (const SkillCase& c : kCases) {
    SCOPED_TRACE(c.what);
    if (c.fighter != fighter) {
      flush();
      fighter = c.fighter;
      sheet = std::make_unique<Sheet>(3);
      Arena(Team(c));
      if (HasFatalFailure()) return;
      ASSERT_EQ(NameOf(Caster()), Roster(c.fighter));
    }
    Place(c);
    if (HasFatalFailure()) return;
    Watch w;
    CastAndWatch(c, w, {PicturesDir() ? sheet.get() : nullptr, 6, {30}});
    if (HasFatalFailure()) return;
    ExpectLanded(c, w);
  }
  flush();
}

// Every skill piece made by 100 casts in a row is gone once its time is up.
TEST_F(RosterSkillsB, AHundredCastsLeaveNoPiecesBehind) {
  int fighter = -1;
  for (const SkillCase& c : kCases) {
    if (!c.pieces) continue;
    SCOPED_TRACE(c.what);
    if (c.fighter != fighter) {
      fighter = c.fighter;
      Arena(Team(c));
      if (HasFatalFailure()) return;
    }
    ExpectHundredCastsClean(c);
    if (HasFatalFailure()) return;
  }
}

// Stunned, knocked out or taken off the stage at each phase of its skill, or its pieces
// destroyed there: the caster (if still there) is out of the skill and both fighters' bodies
// are free within a second (a piece already made may finish its own hold first); both are
// back on their feet soon after, and nothing the skill made stays.
TEST_F(RosterSkillsB, AnInterruptionAtAnyPhaseFreesBothFighters) {
  EachCutShort(kCases,
               {Cut::StunCaster, Cut::KnockOutCaster, Cut::DestroyPieces, Cut::RemoveCaster},
               {0.05f, 0.2f, 0.4f, 0.7f, 1.2f}, Team, [&](const SkillCase& c, Cut cut, int before) {
                 const bool stays = cut != Cut::KnockOutCaster && cut != Cut::RemoveCaster;
                 Seconds(1);
                 if (stays) {
                   EXPECT_NE(Caster()->currentState, S::SKILL);
                   EXPECT_TRUE(Free(Caster())) << "the caster is held";
                 }
                 // A piece works on by itself once made: stopping its caster lets its hold run out.
                 if (cut == Cut::DestroyPieces || !c.pieces) {
                   EXPECT_TRUE(Free(Target())) << "the target is held";
                 }
                 Seconds(1.5);
                 EXPECT_TRUE(Free(Target())) << "the target is still held";
                 Seconds(2);
                 if (stays) {
                   EXPECT_EQ(Caster()->currentState, S::IDLE);
                 }
                 EXPECT_EQ(Target()->currentState, S::IDLE) << "the target never got up";
                 EXPECT_EQ(LoosePieces(), before);
               });
}

// Marotte's catching puppet and a target that cannot outlast it: knocked out by the strikes
// of the hold, it comes out still knocked out; already knocked out, it is not caught at all.
TEST_F(RosterSkillsB, TheCatchingPuppetNeverLiftsTheKnockedOut) {
  const SkillCase& c = kCases[7];
  ASSERT_STREQ(c.what, "Marotte's catching puppet");
  for (const bool outBefore : {false, true}) {
    SCOPED_TRACE(outBefore ? "knocked out before the cast" : "knocked out by the hold");
    Arena(Team(c));
    Place(c);
    if (HasFatalFailure()) return;
    if (outBefore) {
      // Lying where the puppet will look.
      const float x = X(Target());
      KnockOut(Target());
      Seconds(0.5);
      Put(Target(), x, "left");
      Ticks(2);
    } else
      Target()->health = 1;
    Cast(c);
    // Watched through the release, before a knocked-out fighter is taken off the stage.
    bool caught = false;
    for (int i = 0; i < (outBefore ? 80 : 150); ++i) {
      Ticks(1);
      ASSERT_NE(Target(), nullptr) << "removed at tick " << i;
      caught |= Target()->gameObject()->transform.localScale().x < 0.5f;
      ASSERT_LE(Target()->health, outBefore ? 0 : 1) << "lifted at tick " << i;
      if (caught && Free(Target())) break;
    }
    EXPECT_EQ(caught, !outBefore);
    EXPECT_LE(Target()->health, 0);
    EXPECT_TRUE(Free(Target()));
  }
}

// The target taken off the stage at each phase of a skill (a survival replacement, a team
// mate's end): the caster comes out of its skill free.
TEST_F(RosterSkillsB, TheTargetRemovedMidSkillLeavesTheCasterFree) {
  ExpectCasterFreeOnceTargetRemoved(kCases, {0.05f, 0.2f, 0.4f, 0.7f}, Team);
}

}  // namespace
}  // namespace sl::test
