// A beginner at the keyboard: walks in, holds attack, casts each skill as its button fills,
// guards now and then. It sees the battle a quarter of a second late, as a person does, and
// answers only through key events pushed into the engine's input, so a recording of the match
// holds its every press and replays without it.
#pragma once
#include <cstdint>
#include <deque>
#include <set>
#include <string>

#include "platform/random.h"

namespace sl {

class Engine;

// How the beginner plays; times in ticks of 1/60 s.
struct NoviceHabits {
  int reactionTicks = 15;     // what it acts on is this old (250 ms)
  int minThinkTicks = 6;      // it changes its mind at most this often...
  int maxThinkTicks = 14;     // ...and at least this often
  float reach = 1.2f;         // closer than this it stops walking and attacks
  float skillReach = 4.0f;    // a ready skill is cast once the opponent is this close
  float guardChance = 0.25f;  // an opponent's skill seen coming is guarded against
  int minGuardTicks = 30;
  int maxGuardTicks = 60;
  int tapTicks = 3;  // a tapped key is let go after this long
};

class NovicePlayer {
 public:
  explicit NovicePlayer(std::uint64_t seed, NoviceHabits habits = {});

  // Once after every tick: looks at the battle and pushes the key events the next tick reads.
  void Step(Engine& engine);

 private:
  struct Seen {
    bool started = false;  // the match has begun and both fighters stand
    float myX = 0, theirX = 0;
    int myFacing = 1;
    int myState = 0;
    bool theyCast = false;  // the opponent is in a skill
    int readySlot = -1;     // a skill button that has filled, from 0
    bool guarding = false;
  };
  Seen Look() const;
  void Press(Engine& engine, const std::string& key);
  void Release(Engine& engine, const std::string& key);
  void ReleaseAll(Engine& engine);

  NoviceHabits habits_;
  Random draw_;
  std::deque<Seen> memory_;
  std::set<std::string> held_;
  int thinkIn_ = 0;
  bool sawCast_ = false;
  int guardLeft_ = 0;
  int nextSlot_ = 0;  // the skills are tried in turn
  std::string tapped_;
  int tapLeft_ = 0;
};

}  // namespace sl
