// Every fighter's three skills from the game's own data, in the skill arena (a headless team
// battle with every AI off): each cast at an opponent at the skill's reach lands as its row
// says and spares a friend in the way; a hundred casts in a row leave no piece behind; cut
// short at any phase (a stun, a knock-out, its pieces destroyed, the caster taken off the
// stage) it lets both fighters go; the target taken off the stage leaves the caster free.
// STRIKELINE_PICTURES=dir also keeps a sheet per fighter of each skill at its start, its blow
// and its end.
#include <memory>
#include <vector>

#include "skill_arena.h"

namespace sl::test {
namespace {

using S = PlayerController::type_state;
using R = Reaction;

// fighter, slot, what, reaction, seconds back in idle, pieces, outlasts its pieces, pieces
// hold the target on, launches, gap (0: the AI's reach for the slot).
const SkillCase kSkills[] = {
    {0, 1, "Brennic's first skill", R::KnockDown, 1.6f, true, false, false, false, 4.5f},
    {0, 2, "Brennic's second skill", R::KnockDown, 2.4f, false, false, false, true, 3.5f},
    {0, 3, "Brennic's third skill", R::KnockDown, 1.4f, false, false, false, false, 3.5f},
    {1, 1, "Corvel's first skill", R::KnockDown, 1.6f, false, false, false, false, 1.6f},
    {1, 2, "Corvel's second skill", R::KnockDown, 2.0f, false, false, false, true, 3.5f},
    {1, 3, "Corvel's third skill", R::KnockDown, 2.0f, false, false, false, false, 4.0f},
    {2, 1, "Oskel's first skill", R::KnockDown, 1.2f, false, false, false, false, 1.9f},
    {2, 2, "Oskel's second skill", R::Hurt, 2.0f, false, false, false, false, 1.9f},
    {2, 3, "Oskel's third skill", R::KnockDown, 1.2f, true, false, false, false, 6.0f},
    {3, 1, "Vaskor's first skill", R::KnockDown, 1.4f, true, false, false, false, 4.0f},
    {3, 2, "Vaskor's second skill", R::KnockDown, 1.9f, false, false, false, false, 4.5f},
    {3, 3, "Vaskor's third skill", R::KnockDown, 1.8f, true, false, false, false, 6.0f},
    {4, 1, "Plumbek's roll", R::KnockDown, 1.6f},
    {4, 2, "Plumbek's crush", R::KnockDown, 1.5f},
    {4, 3, "Plumbek's charge", R::KnockDown, 1.3f},
    {5, 1, "Glassen's escape and kick", R::KnockDown, 1.4f},
    {5, 2, "Glassen's ice mirror", R::Hurt, 4.0f, true, false, true},
    {5, 3, "Glassen's dart", R::KnockDown, 1.2f},
    {6, 1, "Marotte's puppet", R::KnockDown, 3.0f, true, false, true},
    {6, 2, "Marotte's catching puppet", R::KnockDown, 0.9f, true, false, true},
    {6, 3, "Marotte's web", R::KnockDown, 0.9f, true, false, true},
    {7, 1, "Rubeck's dash", R::KnockDown, 1.3f},
    {7, 2, "Rubeck's final ball", R::KnockDown, 1.6f, true, false, true},
    {7, 3, "Rubeck's pull", R::Pull, 1.9f},
    {8, 1, "Tyrax's charge and slam", R::KnockDown, 2.4f},
    {8, 2, "Tyrax's death ball", R::KnockDown, 1.5f, true},
    {8, 3, "Tyrax's bomblet volley", R::Hurt, 2.7f, true, true},
    {9, 1, "Tesval's blink strike", R::KnockDown, 1.5f},
    {9, 2, "Tesval's beam", R::KnockDown, 1.5f, true},
    {9, 3, "Tesval's gate", R::KnockDown, 1.4f, true, true},
    {10, 1, "Serpanth's flying sword", R::KnockDown, 0.8f, true, false, true},
    {10, 2, "Serpanth's swarm", R::Hurt, 0.95f, true, false, true},
    {10, 3, "Serpanth's serpent", R::KnockDown, 1.2f, true, false, true},
    {11, 1, "Gumra's charge", R::KnockDown, 1.1f},
    {11, 2, "Gumra's stretching leg", R::KnockDown, 1.1f, true, false, true},
    {11, 3, "Gumra's thrown fist", R::KnockDown, 0.9f, true, false, true},
    {12, 1, "Kid Gumra's head-first butt", R::KnockDown, 1.4f},
    {12, 2, "Kid Gumra's rolling charge", R::KnockDown, 1.6f},
    {12, 3, "Kid Gumra's leap and stone", R::KnockDown, 1.3f, true},
    {13, 1, "Warden's acid lob", R::KnockDown, 1.4f},
    {13, 2, "Warden's ward", R::KnockDown, 1.6f},
    {13, 3, "Warden's charge", R::KnockDown, 2.0f},
    {14, 1, "Umbra's veil", R::KnockDown, 1.8f},
    {14, 2, "Umbra's blink and claw", R::KnockDown, 1.4f},
    {14, 3, "Umbra's shade", R::KnockDown, 1.3f},
    {15, 1, "Cogwright's ram", R::KnockDown, 1.3f},
    {15, 2, "Cogwright's piston wave", R::KnockDown, 1.2f},
    {15, 3, "Cogwright's drone", R::Hurt, 1.3f},
};

constexpr int kLastOfTheFirstFour = 3;
constexpr int kKidGumra = 12;
constexpr int kFirstSpecial = 13;

// The battles a fighter's skills are cast in: the first four with a mate in the way and a
// real opponent; the special opponents for the opponents' side against Brennics, their
// partners far off; Tyrax, Tesval and Kid Gumra for either side; the others for the player's
// side against Brennics.
std::vector<Lineup> Sides(int f) {
  if (f <= kLastOfTheFirstFour) return {{{f, f == 2 ? 1 : 2, f == 3 ? 1 : 3, 0}}};
  if (f >= kFirstSpecial) return {{{0, 0, f, 0}, true, true, false, false}};
  if (f == 8 || f == 9)  // a mirror battle, nobody on the keys
    return {{{f, 0, f, 0}, false, false, true}, {{f, 0, f, 0}, true, false, true}};
  if (f == kKidGumra) return {{{f, 0, 0, 0}, false, true}, {{0, 0, f, 0}, true, true}};
  return {{{f, 0, 0, 0}}};
}

// The phases a cut comes at, in seconds after the cast: the first four finely (a stun every
// 0.15 s, the other cuts every 0.3 s), the rest at five or six moments.
std::vector<float> Phases(int f, Cut cut) {
  if (f <= kLastOfTheFirstFour) {
    std::vector<float> at;
    const float step = cut == Cut::StunCaster ? 0.15f : 0.3f;
    for (float t = 0.05f; t < 2.4f; t += step) at.push_back(t);
    return at;
  }
  if (f == kKidGumra) return {0.05f, 0.2f, 0.4f, 0.7f};
  if (f == 8 || f == 9) return {0.05f, 0.2f, 0.4f, 0.7f, 1.2f, 2.0f};
  return {0.05f, 0.2f, 0.4f, 0.7f, 1.2f};
}

std::vector<float> TargetRemovedPhases(int f) {
  if (f <= kLastOfTheFirstFour) return {0.15f, 0.3f, 0.6f};
  return {0.05f, 0.2f, 0.4f, 0.7f};
}

std::span<const SkillCase> SkillsOf(int f) {
  const SkillCase* first = std::begin(kSkills);
  while (first != std::end(kSkills) && first->fighter != f) ++first;
  const SkillCase* last = first;
  while (last != std::end(kSkills) && last->fighter == f) ++last;
  return {first, last};
}

std::string SideName(const Lineup& side) {
  return side.byOpponent ? " (the opponents')" : " (the player's side)";
}

class RosterSkills : public SkillArena {
 protected:
  // What follows a cut: within a second the caster (if there) is out of its skill, free and
  // unshielded, the target free and the game at full speed; the target is not left stunned,
  // and soon both are on their feet with nothing the skill made left.
  void ExpectBothGo(const SkillCase& c, const Lineup& side, Cut cut, int before) {
    const bool there = cut != Cut::RemoveCaster;
    const bool ranOn = cut == Cut::DestroyPieces && c.outlastsPieces;
    Seconds(1);
    if (there && !ranOn) {
      EXPECT_NE(Caster()->currentState, S::SKILL);
      EXPECT_FALSE(Caster()->unShockable || Caster()->isImmortal) << "the caster's shield";
    }
    if (there) {
      EXPECT_TRUE(Free(Caster())) << "the caster is held";
    }
    // A piece works on by itself once made: stopping its caster lets its hold run out.
    if (cut == Cut::DestroyPieces || !c.piecesHold) {
      EXPECT_TRUE(Free(Target())) << "the target is held";
    }
    if (!ranOn) {
      EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    }
    Seconds(1.5);
    if (cut != Cut::KnockOutCaster) {
      EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    }
    EXPECT_TRUE(Free(Target())) << "the target is still held";
    EXPECT_FALSE(Target()->IsStun() && !Target()->unGetDamageWhileLying)
        << "the target is left stunned";
    Seconds(1);
    if (cut == Cut::StunCaster || cut == Cut::DestroyPieces) {
      EXPECT_EQ(Caster()->currentState, S::IDLE);
      EXPECT_TRUE(Caster()->gameObject()->CompareTag(side.byOpponent ? "Enemy" : "Player"));
    }
    EXPECT_EQ(Target()->currentState, S::IDLE) << "the target never got up";
    EXPECT_EQ(LoosePieces(), before);
  }
};

TEST_F(RosterSkills, EachSkillLandsAtItsReachSparesTheFriendAndCleansUp) {
  for (int f = 0; f < kRosterFighterCount; ++f) {
    Sheet sheet(3);
    for (const Lineup& side : Sides(f)) {
      Arena(side);
      if (HasFatalFailure()) return;
      ASSERT_EQ(NameOf(Caster()), Roster(f));
      for (const SkillCase& c : SkillsOf(f)) {
        SCOPED_TRACE(c.what + SideName(side));
        Place(c);
        if (HasFatalFailure()) return;
        Watch w;
        CastAndWatch(c, w, {PicturesDir() && !side.byOpponent ? &sheet : nullptr, 8, {30}});
        if (HasFatalFailure()) return;
        ExpectLanded(c, w);
      }
    }
    WriteSheet(sheet, Roster(f));
  }
}

// The shortest and narrowest fighter of the roster: a blow aimed at a fixed height over its
// head, or cast from farther than it reaches, misses it. The special opponents cast as the
// opponents, the only side they fight on.
TEST_F(RosterSkills, EachSkillLandsOnTheShortestFighterToo) {
  for (int f = 0; f < kRosterFighterCount; ++f) {
    const bool special = f >= kFirstSpecial;
    const Lineup side = special ? Lineup{{kKidGumra, 0, f, 0}, true, true, true, false}
                                : Lineup{{f, 0, kKidGumra, 0}, false, false, true, false};
    Arena(side);
    if (HasFatalFailure()) return;
    ASSERT_EQ(NameOf(Target()), Roster(kKidGumra));
    Sheet sheet(3);
    for (const SkillCase& c : SkillsOf(f)) {
      SCOPED_TRACE(std::string(c.what) + " at Kid Gumra");
      Place(c);
      if (HasFatalFailure()) return;
      Watch w;
      CastAndWatch(c, w, {PicturesDir() ? &sheet : nullptr, 8, {30}});
      if (HasFatalFailure()) return;
      ExpectLanded(c, w);
    }
    WriteSheet(sheet, Roster(f) + "_at_" + Roster(kKidGumra));
  }
}

// The first four's pieces (dust, a shadow) are cast at nobody, where nothing ends them early;
// the others' at the target, where they land.
TEST_F(RosterSkills, AHundredCastsLeaveNoPiecesBehind) {
  for (const SkillCase& c : kSkills) {
    if (!c.pieces) continue;
    const bool atNobody = c.fighter <= kLastOfTheFirstFour;
    SCOPED_TRACE(std::string(c.what) + (atNobody ? " at nobody" : " at the target"));
    Arena(Sides(c.fighter).front());
    if (HasFatalFailure()) return;
    ExpectHundredCastsClean(c, atNobody);
    if (HasFatalFailure()) return;
  }
}

TEST_F(RosterSkills, AnInterruptionAtAnyPhaseFreesBothFighters) {
  for (int f = 0; f < kRosterFighterCount; ++f)
    for (const Lineup& side : Sides(f))
      for (Cut cut :
           {Cut::StunCaster, Cut::KnockOutCaster, Cut::DestroyPieces, Cut::RemoveCaster}) {
        SCOPED_TRACE(Roster(f) + SideName(side));
        const Cut cuts[] = {cut};
        EachCutShort(
            SkillsOf(f), cuts, Phases(f, cut), [&](const SkillCase&) { return side; },
            [&](const SkillCase& c, Cut made, int before) { ExpectBothGo(c, side, made, before); });
        if (HasFailure()) return;
      }
}

TEST_F(RosterSkills, TheTargetRemovedMidSkillLeavesTheCasterFree) {
  for (int f = 0; f < kRosterFighterCount; ++f)
    for (const Lineup& side : Sides(f)) {
      SCOPED_TRACE(Roster(f) + SideName(side));
      ExpectCasterFreeOnceTargetRemoved(SkillsOf(f), TargetRemovedPhases(f),
                                        [&](const SkillCase&) { return side; });
      if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace sl::test
