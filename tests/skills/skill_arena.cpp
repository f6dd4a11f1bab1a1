/*
 * Stages a two-against-two battle, has one fighter cast a skill, and checks what the cast does and
 * leaves behind. Arena builds the battle and Place resets and positions the four fighters; both
 * must come before Cast. A cast is then watched by CastAndWatch and judged by ExpectLanded,
 * repeated a hundred times, or cut short through EachCutShort. The lineup_ stored by Arena decides
 * which side each role refers to, and built_ tells EachCutShort whether the battle can be used
 * again. A fatal check leaves only the helper it stands in, so callers test HasFatalFailure before
 * going on.
 */
#include "skill_arena.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ai/defend_ai.h"
#include "fighter/player_defend_detector.h"
#include "fighter/skill_status.h"
#include "platform/headless/png_file.h"
#include "platform/rigidbody2d.h"
#include "platform/scene_painter.h"
#include "skills/skill_object.h"
#include "skills/skill_object_maregal.h"

namespace sl::test {

namespace {
using S = PlayerController::type_state;

// One cell of a sheet. Snap paints a frame three times this size, 1278 by 720, and keeps every
// third pixel.
constexpr int kCellW = 426, kCellH = 240;

const char* CutName(Cut cut) {
  switch (cut) {
    case Cut::StunCaster:
      return "caster stunned";
    case Cut::KnockOutCaster:
      return "caster knocked out";
    case Cut::DestroyPieces:
      return "pieces destroyed";
    case Cut::RemoveCaster:
      return "caster removed";
    case Cut::RemoveTarget:
      return "target removed";
  }
  return "?";
}

// Either family counts, so a cut that destroys pieces needs no knowledge of which one a skill
// uses.
bool IsPiece(const GameObject* o) {
  return o->GetComponent<SkillObjectMaregal>() || o->GetComponent<SkillObject>();
}
}  // namespace

// The time scale is static and would outlive this fixture, so a skill that slowed the game could
// otherwise slow the next test too.
void SkillArena::TearDown() {
  Time::SetTimeScale(1);
  BattleHarness::TearDown();
}

SkillArena::Sheet::Sheet(int columns, float textSize)
    : columns(columns), textSize(textSize), canvas(columns * kCellW, 3 * kCellH) {}

// built_ stays false until the last line, so a setup that stops at a failed check is never taken
// for a usable arena. StartBattle alone is not enough: the AIs are switched off only after the
// battle has switched them on, with at most 600 ticks of waiting.
void SkillArena::Arena(const Lineup& lineup) {
  lineup_ = lineup;
  built_ = false;
  StartBattle({{"mode", 2},
               {"char0", lineup.chars[0]},
               {"char1", lineup.chars[1]},
               {"char2", lineup.chars[2]},
               {"char3", lineup.chars[3]}});
  // The opponents' AI comes on once the ready announcement is over: then it goes off.
  for (int i = 0; i < 600 && !(Enemy(0) && Enemy(0)->GetComponent<AI>()->enabled()); ++i) Ticks(1);
  for (PlayerController* p : {Player(0), Player(1), Enemy(0), Enemy(1)}) {
    ASSERT_NE(p, nullptr);
    // The component is disabled but stays on the fighter, because Reach still reads the skill
    // distances from it.
    if (auto* ai = p->GetComponent<AI>()) ai->SetEnabled(false);
    if (auto* guard = p->GetComponent<DefendAI>()) guard->SetEnabled(false);
    if (lineup.dodgeOff)
      if (auto* dodge = p->GetComponent<PlayerDefendDetector>()) dodge->SetEnabled(false);
    p->autoController = lineup.nobodyOnKeys;
  }
  // This has to follow the loop, which has just given the partner the same setting as everyone
  // else.
  Player(1)->autoController = true;  // the partner takes no keys
  built_ = true;
}

// The roles are looked up afresh at each call, so after a removal they must not be assumed to give
// a fighter; Place checks all four for that reason.
PlayerController* SkillArena::Caster() { return lineup_.byOpponent ? Enemy(0) : Player(0); }
PlayerController* SkillArena::Friend() { return lineup_.byOpponent ? Enemy(1) : Player(1); }
PlayerController* SkillArena::Target() { return lineup_.byOpponent ? Player(0) : Enemy(0); }
PlayerController* SkillArena::Other() { return lineup_.byOpponent ? Player(1) : Enemy(1); }

// Slots count from 1 and the AI's distances from 0, so slot 2 reads entry 1. A positive gap in the
// case wins over the AI's value.
float SkillArena::Reach(const SkillCase& c) {
  if (c.gap > 0) return c.gap;
  return Caster()->GetComponent<AI>()->skillViewsLength[c.slot - 1];
}

float SkillArena::X(PlayerController* p) { return p->gameObject()->transform.position().x; }

// Height is kept and only x changes, so the fighter stays on the ground it stands on.
void SkillArena::Put(PlayerController* p, float x, const char* facing) {
  const Vec3 at = p->gameObject()->transform.position();
  p->gameObject()->transform.SetPosition({x, at.y, 0});
  p->ForceChangeDirection(facing);
}

// Positions are mirrored by dir. With a reach of 5 and a friend in the way, a player's caster
// stands at -4, the target at 1, the friend at -1.5 and the other at -7.5; for an opponent's
// caster the signs flip.
void SkillArena::Place(const SkillCase& c) {
  ASSERT_TRUE(Caster() && Friend() && Target() && Other()) << "a fighter fell";
  Time::SetTimeScale(1);
  for (PlayerController* p : {Caster(), Friend(), Target(), Other()}) {
    p->health = p->maxHealth > 0 ? p->maxHealth : 100;
    p->ChangeToIdle();
  }
  Seconds(1.2);
  // Idle is set a second time because effects left from an earlier cast can still act on a fighter
  // during the 1.2 s wait.
  for (PlayerController* p : {Caster(), Friend(), Target(), Other()}) p->ChangeToIdle();
  const float dir = lineup_.byOpponent ? -1 : 1;
  const char* ahead = dir > 0 ? "right" : "left";
  const char* back = dir > 0 ? "left" : "right";
  const float x0 = -4 * dir;
  Put(Caster(), x0, ahead);
  Put(Target(), x0 + dir * Reach(c), back);
  if (lineup_.friendInTheWay) {
    Put(Friend(), x0 + dir * Reach(c) / 2, ahead);
    Put(Other(), x0 - dir * 3.5f, back);
  } else {
    Put(Friend(), -dir * 9, ahead);
    Put(Other(), dir * 9, back);
  }
  Ticks(2);
}

// The slot is marked usable first, so repeated casts do not depend on a cooldown. No tick runs
// before the check: UseSkill must enter the skill state at once.
void SkillArena::Cast(const SkillCase& c) {
  Caster()->skillStatus[c.slot - 1]->canUseSkill = true;
  Caster()->UseSkill(c.slot);
  ASSERT_EQ(Caster()->currentState, S::SKILL) << c.what;
}

// Climbs from each piece to its topmost parent; a fighter there means the piece is carried and not
// loose. An object with components of both families is left out of the second loop so that it is
// not counted twice.
int SkillArena::LoosePieces() {
  int n = 0;
  auto loose = [](const GameObject* o) {
    while (o->parent()) o = o->parent();
    return !o->GetComponent<PlayerController>();
  };
  for (auto* s : scene().FindObjectsOfType<SkillObjectMaregal>()) n += loose(s->gameObject());
  for (auto* s : scene().FindObjectsOfType<SkillObject>())
    n += loose(s->gameObject()) && !s->gameObject()->GetComponent<SkillObjectMaregal>();
  return n;
}

bool SkillArena::Free(PlayerController* p) {
  const auto* body = p->GetComponent<Rigidbody2D>();
  const Vec3 scale = p->gameObject()->transform.localScale();
  return body->bodyType == RigidbodyType2D::Dynamic && std::abs(scale.x - 1) < 0.01f &&
         std::abs(scale.y - 1) < 0.01f;
}

// The starting values are read before Cast, since the cast itself may already change them. The
// result goes out through w because fatal checks need a void function.
void SkillArena::CastAndWatch(const SkillCase& c, Watch& w, const Snaps& snaps) {
  w = Watch{};
  w.piecesBefore = LoosePieces();
  w.health = w.lowest = Target()->health;
  w.friendHealth = Friend()->health;
  w.targetX = X(Target());
  w.friendX = X(Friend());
  w.nearest = w.targetX - X(Caster());
  w.roots = scene().roots().size();
  const float groundY = Target()->gameObject()->transform.position().y;
  Cast(c);
  if (HasFatalFailure()) return;
  // Pieces work on after the caster is back at rest: watch for 4 s.
  for (int i = 0; i < 4 * 60; ++i) {
    Ticks(1);
    // The flags accumulate, so a stun or knockdown that begins and ends within the watch is still
    // recorded.
    w.knocked |= Target()->unGetDamageWhileLying;
    w.stunned |= Target()->IsStun();
    w.rose = std::max(w.rose, Target()->gameObject()->transform.position().y - groundY);
    w.friendStunned |= Friend()->IsStun();
    w.lowest = std::min(w.lowest, Target()->health);
    w.nearest = std::min(w.nearest, std::abs(X(Target()) - X(Caster())));
    if (snaps.sheet && i == snaps.start) Snap(*snaps.sheet, std::string(c.what) + " start");
    if (snaps.sheet && std::find(snaps.later.begin(), snaps.later.end(), i) != snaps.later.end())
      Snap(*snaps.sheet, std::string(c.what) + " later");
    // Only the first return to idle counts. The sample follows the tick, hence i + 1: idle seen at
    // i = 59 gives 1.0 s.
    if (w.idleAt < 0 && Caster()->currentState == S::IDLE) {
      w.idleAt = static_cast<float>(i + 1) / 60.0f;
      if (snaps.sheet) Snap(*snaps.sheet, std::string(c.what) + " end");
    }
  }
}

void SkillArena::ExpectLanded(const SkillCase& c, const Watch& w) {
  EXPECT_GE(w.idleAt, 0) << "still " << static_cast<int>(Caster()->currentState);
  EXPECT_LE(w.idleAt, c.seconds) << "the caster rested late";
  EXPECT_FALSE(Caster()->unShockable || Caster()->isImmortal) << "the caster's shield";
  EXPECT_LT(w.lowest, w.health) << "the target took nothing";
  EXPECT_TRUE(w.stunned) << "the target was never stunned";
  // A pull may or may not knock the target down, so only the other reactions are held to an exact
  // answer.
  if (c.reaction != Reaction::Pull) {
    EXPECT_EQ(w.knocked, c.reaction == Reaction::KnockDown) << "knocked down";
  }
  if (c.launches) {
    EXPECT_GT(w.rose, 0.5f) << "not launched into the air";
  }
  if (c.reaction == Reaction::Pull) {
    EXPECT_LT(w.nearest, std::abs(w.targetX - X(Caster())) - 1.5f) << "not pulled in";
  }
  if (lineup_.friendInTheWay) {
    EXPECT_FLOAT_EQ(Friend()->health, w.friendHealth) << "the friend was hurt";
    EXPECT_FALSE(w.friendStunned) << "the friend was stunned";
    EXPECT_NEAR(X(Friend()), w.friendX, 0.3f) << "the friend was moved";
  }
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  // Leftovers are counted one second after the four-second watch, which gives late pieces time to
  // end and the target time to rise.
  Seconds(1);
  EXPECT_EQ(LoosePieces(), w.piecesBefore) << "pieces outlived their time";
  EXPECT_EQ(scene().roots().size(), w.roots) << "whatever the skill made is not all gone";
  EXPECT_TRUE(Free(Caster()) && Free(Target()));
  EXPECT_EQ(Target()->currentState, S::IDLE) << "the target never got up";
}

// With atNobody the target waits at 10 on the far side, 14 from the caster, and the friend at 9
// behind it. The baselines are taken after everyone is in place.
void SkillArena::ExpectHundredCastsClean(const SkillCase& c, bool atNobody) {
  Place(c);
  if (HasFatalFailure()) return;
  const float dir = lineup_.byOpponent ? -1 : 1;
  // At nobody: the target and the friend far off at the stage's ends.
  const float targetX = atNobody ? 10 * dir : -4 * dir + dir * Reach(c);
  if (atNobody) {
    Put(Target(), targetX, dir > 0 ? "left" : "right");
    Put(Friend(), -9 * dir, dir > 0 ? "right" : "left");
    Seconds(0.5);
  }
  const int before = LoosePieces();
  const std::size_t roots = scene().roots().size();
  std::size_t most = roots;
  for (int cast = 0; cast < 100; ++cast) {
    // Health is refilled before each cast so that a hundred hits cannot finish the target and end
    // the run early.
    Target()->health = 1000;
    Caster()->health = 1000;
    Cast(c);
    if (HasFatalFailure()) return;
    for (int i = 0; i < 600 && Caster()->currentState != S::IDLE; ++i) {
      Ticks(1);
      most = std::max(most, scene().roots().size());
    }
    ASSERT_EQ(Caster()->currentState, S::IDLE) << "cast " << cast;
    // A rush or a pull shifts the fighters, so both go back to their marks; otherwise the distance
    // would drift from cast to cast.
    Put(Caster(), -4 * dir, dir > 0 ? "right" : "left");
    Put(Target(), targetX, dir > 0 ? "left" : "right");
  }
  // Without this the leftover checks below would pass for a skill that never made an object.
  EXPECT_GT(most, roots) << "the skill made nothing";
  Seconds(4.5);
  EXPECT_EQ(LoosePieces(), before);
  // Fewer roots than at the start are accepted, as something present then may have ended
  // meanwhile.
  EXPECT_LE(scene().roots().size(), roots) << "whatever the casts made is not all gone";
}

// Returns false when the cut had no effect, which tells EachCutShort to skip its follow-up checks.
bool SkillArena::CutShort(Cut cut) {
  switch (cut) {
    case Cut::StunCaster:
      Caster()->GetStunForTime(0.4f);
      return true;
    case Cut::KnockOutCaster:
      if (Caster()->isImmortal) return false;  // untouchable: nothing cuts it
      KnockOut(Caster());
      return true;
    case Cut::RemoveCaster:
      // Taken off the stage at once, as a survival replacement or the match's end does.
      engine->Destroy(Caster()->gameObject());
      return true;
    case Cut::RemoveTarget:
      engine->Destroy(Target()->gameObject());
      return true;
    case Cut::DestroyPieces: {
      int destroyed = 0;
      for (auto* s : scene().FindObjectsOfType<MyGameObject>()) {
        GameObject* o = s->gameObject();
        // Only topmost objects are destroyed, so pieces carried by a fighter or nested in another
        // object are not picked singly.
        if (IsPiece(o) && !o->parent() && !o->GetComponent<PlayerController>()) {
          engine->Destroy(o);
          ++destroyed;
        }
      }
      return destroyed > 0;
    }
  }
  return false;
}

void SkillArena::EachCutShort(std::span<const SkillCase> cases, std::span<const Cut> cuts,
                              std::span<const float> phases,
                              const std::function<Lineup(const SkillCase&)>& lineup,
                              const std::function<void(const SkillCase&, Cut, int)>& after) {
  for (const SkillCase& c : cases)
    for (Cut cut : cuts) {
      if (cut == Cut::DestroyPieces && !c.pieces) continue;
      for (float phase : phases) {
        // A phase at or past the case's time would cut a skill that may already be over: with
        // seconds at 1.2, a phase of 1.5 is skipped.
        if (phase >= c.seconds) continue;
        const Lineup wanted = lineup(c);
        SCOPED_TRACE(std::string(c.what) + (wanted.byOpponent ? " (opponent's)" : "") + ", " +
                     CutName(cut) + " at " + std::to_string(phase));
        // Building a battle is needed only when the last cut cost a fighter or the lineup changed;
        // stuns and destroyed pieces leave it reusable.
        if (!built_ || !(wanted == lineup_)) {
          Arena(wanted);
          if (HasFatalFailure()) return;
        }
        Place(c);
        if (HasFatalFailure()) return;
        const int before = LoosePieces();
        Cast(c);
        if (HasFatalFailure()) return;
        Seconds(phase);
        // A caster knocked out or removed is not there for the next case.
        built_ = cut != Cut::KnockOutCaster && cut != Cut::RemoveCaster && cut != Cut::RemoveTarget;
        // The uncut skill runs out for 5 s, so its pieces do not reach into the next phase's
        // baseline.
        if (!CutShort(cut)) {  // nothing made yet at this phase
          Seconds(5);
          continue;
        }
        after(c, cut, before);
        // Any failure ends the whole table, not just a fatal one, since later cases would start
        // from a doubtful state.
        if (HasFailure()) return;
      }
    }
}

void SkillArena::ExpectCasterFreeOnceTargetRemoved(
    std::span<const SkillCase> cases, std::span<const float> phases,
    const std::function<Lineup(const SkillCase&)>& lineup) {
  static constexpr Cut kRemoveTarget[] = {Cut::RemoveTarget};
  EachCutShort(cases, kRemoveTarget, phases, lineup, [&](const SkillCase& c, Cut, int) {
    // Counted from the cut, not from the cast, so the caster gets the skill's full time and a
    // second more.
    Seconds(c.seconds + 1);
    EXPECT_EQ(Caster()->currentState, PlayerController::type_state::IDLE)
        << "the caster is left in its skill";
    EXPECT_TRUE(Free(Caster())) << "the caster is held";
  });
}

// Once the sheet is full, further moments are dropped silently.
void SkillArena::Snap(Sheet& sheet, const std::string& label) {
  if (sheet.next >= sheet.columns * 3) return;
  SoftwareCanvas frame(3 * kCellW, 3 * kCellH);
  PaintFrame(*engine, frame);
  // Cells fill left to right from row 2, the one with the largest y, down to row 0. With 4
  // columns, the sixth picture (next = 5) lands in column 1, row 1, starting at x 426, y 240.
  const int col = sheet.next % sheet.columns, row = 2 - sheet.next / sheet.columns;
  ++sheet.next;
  for (int y = 0; y < kCellH; ++y)
    for (int x = 0; x < kCellW; ++x) {
      const Rgba p = frame.At(x * 3, y * 3);
      sheet.canvas.FillRect(
          {static_cast<float>(col * kCellW + x), static_cast<float>(row * kCellH + y), 1, 1},
          {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1});
    }
  sheet.canvas.DrawText(
      label,
      {static_cast<float>(col * kCellW + 6), static_cast<float>(row * kCellH + 6), kCellW - 12, 20},
      sheet.textSize, {1, 1, 1, 1}, TextAlign::Left);
}

// Without a picture directory nothing is written and the test does not fail; a failed write does
// count as a failure.
void SkillArena::WriteSheet(const Sheet& sheet, const std::string& name) {
  const char* dir = PicturesDir();
  if (!dir) return;
  std::string error;
  EXPECT_TRUE(WritePng(sheet.canvas, std::string(dir) + "/skills_" + name + ".png", error))
      << error;
}

const char* SkillArena::PicturesDir() { return std::getenv("STRIKELINE_PICTURES"); }

}  // namespace sl::test
