// Frame data and combo counting from per-tick samples.
#include "match/training_meter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace sl {

// Wider than IsMoveStartClip: a clip such as "Skill1End" can keep a move going but cannot begin
// one.
bool IsMoveClip(const std::string& clip) {
  return clip.starts_with("Attack") || clip == "JumpAttack" || clip.starts_with("Skill");
}

// Apart from "JumpAttack", a start clip is the head plus digits only: "Attack1" passes, "Attack"
// and "Attack1b" do not.
bool IsMoveStartClip(const std::string& clip) {
  if (clip == "JumpAttack") return true;
  for (const std::string_view head : {"Attack", "Skill"}) {
    if (!clip.starts_with(head) || clip.size() == head.size()) continue;
    return std::all_of(clip.begin() + static_cast<std::ptrdiff_t>(head.size()), clip.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
  }
  return false;
}

// tick is when the move ended, s the sample before it. A start at 100, casts at 106 and 110 and an
// end at 131 give start-up 6, active 4 and recovery 21; a single cast gives active 0.
void FrameDataMeter::Finish(std::uint64_t tick, const TrainingSample& s) {
  inMove_ = false;
  if (firstCast_ < 0) return;  // a move that never cast a hit has nothing to show
  FrameData d;
  d.move = clip_;
  d.startup = static_cast<int>(firstCast_ - static_cast<long long>(start_));
  d.active = static_cast<int>(lastCast_ - firstCast_);
  d.recovery = static_cast<int>(static_cast<long long>(tick) - lastCast_);
  d.damage = health0_ - s.targetHealth;
  d.guarded = s.targetGuarded > guarded0_;
  d.valid = true;
  last_ = d;
}

void FrameDataMeter::Observe(const TrainingSample& s) {
  // Comparing the first sample with itself counts no old casts, and the equal ticks let a move
  // that is already playing begin.
  if (!seen_) {
    seen_ = true;
    prev_ = s;
  }
  const bool begins = IsMoveStartClip(s.clip) && (s.clip != prev_.clip || s.tick == prev_.tick);
  // A move lasts through its own clips until its fighter is back in idle, or the next begins.
  if (inMove_ && (begins || (!IsMoveClip(s.clip) && !s.inSkill))) Finish(s.tick, prev_);
  if (!inMove_ && begins) {
    inMove_ = true;
    clip_ = s.clip;
    start_ = s.tick;
    firstCast_ = lastCast_ = -1;
    // Finish closes a move on this same earlier sample, so damage landing on the changeover tick
    // counts for the new move only.
    health0_ = prev_.targetHealth;
    guarded0_ = prev_.targetGuarded;
  }
  if (inMove_ && s.hitCasts > prev_.hitCasts) {
    if (firstCast_ < 0) firstCast_ = static_cast<long long>(s.tick);
    lastCast_ = static_cast<long long>(s.tick);
  }
  prev_ = s;
}

std::string FrameDataMeter::Describe(const FrameData& d) {
  if (!d.valid) return "";
  return d.move + "  start-up " + std::to_string(d.startup) + "  active " +
         std::to_string(d.active) + "  recovery " + std::to_string(d.recovery) + "  damage " +
         std::to_string(static_cast<int>(std::lround(d.damage))) + (d.guarded ? "  guarded" : "");
}

void ComboCounter::Observe(const TrainingSample& s) {
  if (!seen_) {
    seen_ = true;
    prev_ = s;
  }
  // At one second the limit is 60 ticks: a hit 60 ticks after the last still chains, one after 61
  // starts a new combo.
  const bool timedOut = static_cast<float>(s.tick - lastHit_) > comboTicks_;
  if (s.targetHits > prev_.targetHits) {
    if (timedOut || hits_ == 0) {
      hits_ = 0;
      damage_ = 0;
    }
    hits_ += s.targetHits - prev_.targetHits;
    damage_ += prev_.targetHealth - s.targetHealth;
    lastHit_ = s.tick;
  } else if (hits_ > 0 && timedOut) {
    hits_ = 0;
    damage_ = 0;
  }
  prev_ = s;
}

std::string ComboCounter::Text() const {
  if (hits_ < 2) return "";
  return std::to_string(hits_) + " HITS \u00b7 " +
         std::to_string(static_cast<int>(std::lround(damage_)));
}

}  // namespace sl
