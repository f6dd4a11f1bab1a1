/*
 * Plays the lead fighter by turning delayed glimpses of the battle into key presses. Each Step
 * stores a fresh look in a queue, acts on the oldest one left, and pushes key events only where
 * the set of held keys changes. Finishing a tap or a guard comes before any new decision, and
 * decisions are spaced by random pauses from the novice's own generator. Step has to run once per
 * tick, because the pauses, taps and guards are all counted in calls.
 */
#include "app/novice_player.h"

#include <cmath>

#include "fighter/input_controller.h"
#include "fighter/match_link.h"
#include "fighter/player_controller.h"
#include "fighter/skill_status.h"
#include "match/character_holder.h"
#include "match/player_spawner.h"
#include "platform/engine.h"
#include "platform/input.h"

namespace sl {

namespace {

const char* const kSkillKeys[] = {"S", "D", "F"};

// The nearest standing opponent: the one a person looks at.
PlayerController* Opponent(const PlayerController& me) {
  PlayerSpawner* spawner = PlayerSpawner::instance.get();
  CharacterHolder* holder = spawner ? spawner->characterHolder.get() : nullptr;
  if (!holder) return nullptr;
  PlayerController* best = nullptr;
  const float x = me.gameObject()->transform.position().x;
  for (const Ref<PlayerController>& e : holder->enemies) {
    PlayerController* p = e.get();
    if (!p || p->health <= 0) continue;
    // The comparison is strict, so of two opponents equally far away the one earlier in the list
    // is kept.
    if (!best || std::abs(p->gameObject()->transform.position().x - x) <
                     std::abs(best->gameObject()->transform.position().x - x))
      best = p;
  }
  return best;
}

}  // namespace

NovicePlayer::NovicePlayer(std::uint64_t seed, NoviceHabits habits)
    : habits_(habits), draw_(seed ^ 0x9a11ceu) {}

NovicePlayer::Seen NovicePlayer::Look() const {
  Seen s;
  const InputController* controls = InputController::instance.get();
  PlayerController* me = CurrentMatch().PlayerLead();
  PlayerController* them = me ? Opponent(*me) : nullptr;
  // The default Seen has started false, which makes Step let go of every key once this look comes
  // up in the queue.
  if (!controls || !controls->hasStart || !me || me->health <= 0 || !them) return s;
  s.started = true;
  s.myX = me->gameObject()->transform.position().x;
  s.theirX = them->gameObject()->transform.position().x;
  s.myFacing = me->GetIntDirection();
  s.myState = static_cast<int>(me->currentState);
  s.guarding = me->currentState == PlayerController::type_state::DEFEND;
  s.theyCast = them->IsUsingSkill();
  const int slots = static_cast<int>(me->skillStatus.size());
  for (int k = 0; k < slots && k < 3; ++k) {
    // The search begins at nextSlot_ and wraps: with three slots and nextSlot_ 2 it tries 2, 0, 1.
    // nextSlot_ can be 3 after the last slot was cast, and the remainder brings it back to 0.
    const int slot = (nextSlot_ + k) % std::min(slots, 3);
    const SkillStatus* status = me->skillStatus[static_cast<std::size_t>(slot)].get();
    if (status && status->canUseSkill) {
      s.readySlot = slot;
      break;
    }
  }
  return s;
}

void NovicePlayer::Press(Engine& engine, const std::string& key) {
  // A key already down sends no second event, so callers may ask for it at every decision.
  if (!held_.insert(key).second) return;
  engine.input().Push(InputEvent::KeyDown(key));
}

void NovicePlayer::Release(Engine& engine, const std::string& key) {
  if (held_.erase(key) == 0) return;
  engine.input().Push(InputEvent::KeyUp(key));
}

void NovicePlayer::ReleaseAll(Engine& engine) {
  while (!held_.empty()) {
    const std::string key = *held_.begin();  // Release drops it from the set
    Release(engine, key);
  }
  tapLeft_ = 0;
  guardLeft_ = 0;
}

void NovicePlayer::Step(Engine& engine) {
  memory_.push_back(Look());
  // With 15 reaction ticks the first 15 calls only fill the queue; from then on each call adds one
  // look and drops one.
  if (static_cast<int>(memory_.size()) <= habits_.reactionTicks) return;
  memory_.pop_front();
  // What a person sees now happened a reaction time ago.
  const Seen& seen = memory_.front();
  // Only the start of a cast counts, so the guard is rolled once per skill and not again on every
  // tick it lasts.
  const bool castBegins = seen.theyCast && !sawCast_;
  sawCast_ = seen.theyCast;

  // Counted before the returns below, so a tapped key comes up on time even on ticks that decide
  // nothing.
  if (tapLeft_ > 0 && --tapLeft_ == 0) Release(engine, tapped_);
  if (!seen.started) {
    ReleaseAll(engine);
    return;
  }
  if (guardLeft_ > 0) {
    if (--guardLeft_ == 0) Release(engine, "G");
    return;
  }
  if (castBegins && draw_.Value() < habits_.guardChance) {
    ReleaseAll(engine);
    Press(engine, "G");
    guardLeft_ = draw_.Range(habits_.minGuardTicks, habits_.maxGuardTicks + 1);
    return;
  }
  // The pause starts at 0, so the first call to get this far decides at once. A drawn pause of 6
  // means five calls return here and the sixth decides.
  if (--thinkIn_ > 0) return;
  thinkIn_ = draw_.Range(habits_.minThinkTicks, habits_.maxThinkTicks + 1);

  const float distance = std::abs(seen.theirX - seen.myX);
  const std::string toward = seen.theirX >= seen.myX ? "Right" : "Left";
  const std::string away = toward == "Right" ? "Left" : "Right";
  // A tap still running blocks the cast, because tapped_ remembers a single key and overwriting it
  // would leave the old one held.
  if (seen.readySlot >= 0 && distance < habits_.skillReach && tapLeft_ == 0) {
    tapped_ = kSkillKeys[seen.readySlot];
    Press(engine, tapped_);
    tapLeft_ = habits_.tapTicks;
    nextSlot_ = seen.readySlot + 1;
    return;
  }
  constexpr int kMoving = static_cast<int>(PlayerController::type_state::MOVING);
  if (distance > habits_.reach) {
    Release(engine, "A");
    Release(engine, away);
    // A walk stopped by a hit needs the key pressed again: let go now, press next time.
    if (held_.count(toward) && seen.myState != kMoving)
      Release(engine, toward);
    else
      Press(engine, toward);
    return;
  }
  Release(engine, away);
  const int facingToward = toward == "Right" ? 1 : -1;
  if (seen.myFacing != facingToward) {
    if (!held_.count(toward)) {
      tapped_ = toward;  // a tap of the arrow turns round
      Press(engine, toward);
      tapLeft_ = habits_.tapTicks;
    }
  } else {
    Release(engine, toward);
  }
  Press(engine, "A");
}

}  // namespace sl
