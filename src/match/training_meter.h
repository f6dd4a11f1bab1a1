// The training readouts as plain logic, fed one sample per tick: the frame data of the
// player's last move (start-up, active, recovery in ticks, damage, guarded) and the running
// combo (hits and damage while each hit follows the last within the combo time).
#pragma once
#include <cstdint>
#include <string>

namespace sl {

// What the meters look at after a tick.
struct TrainingSample {
  std::uint64_t tick = 0;
  std::string clip;  // the player's fighter's animation state
  int hitCasts = 0;  // its hit-casting events so far
  float targetHealth = 0;
  int targetHits = 0;     // hits the opponent has taken so far
  int targetGuarded = 0;  // of which guarded
};

struct FrameData {
  std::string move;  // the clip, "Attack1"...
  int startup = 0;   // move start to the first hit-casting event
  int active = 0;    // first to last such event
  int recovery = 0;  // last event to the return to idle (or the next move)
  float damage = 0;
  bool guarded = false;
  bool valid = false;  // a move with at least one hit-casting event has ended
};

// Attacks, the jump attack and skills count as moves.
bool IsMoveClip(const std::string& clip);

class FrameDataMeter {
 public:
  void Observe(const TrainingSample& s);
  const FrameData& last() const { return last_; }
  void Reset() { *this = {}; }
  // "Attack1  start-up 6  active 0  recovery 21  dmg 10 guarded"
  static std::string Describe(const FrameData& d);

 private:
  void Finish(std::uint64_t tick, const TrainingSample& s);
  bool inMove_ = false;
  std::string clip_;
  std::uint64_t start_ = 0;
  long long firstCast_ = -1, lastCast_ = -1;
  float health0_ = 0;
  int guarded0_ = 0;
  bool seen_ = false;
  TrainingSample prev_;
  FrameData last_;
};

class ComboCounter {
 public:
  explicit ComboCounter(float comboSeconds = 1) : comboTicks_(comboSeconds * 60) {}
  void SetComboSeconds(float s) { comboTicks_ = s * 60; }
  void Observe(const TrainingSample& s);
  int hits() const { return hits_; }
  float damage() const { return damage_; }
  // "3 HITS · 27" while two or more hits are chained; empty otherwise.
  std::string Text() const;
  void Reset() {
    hits_ = 0;
    damage_ = 0;
    seen_ = false;
  }

 private:
  float comboTicks_;
  int hits_ = 0;
  float damage_ = 0;
  std::uint64_t lastHit_ = 0;
  bool seen_ = false;
  TrainingSample prev_;
};

}  // namespace sl
