// One match played without a window, from its picks to its summary: a data folder and store of
// its own, the game's data in a fresh engine, the battle built from the picks, then ticks with
// the computer on every fighter until the result panel shows. The headless runner, the balance
// report, the benchmarks and the tests all play their matches through it.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/replay_file.h"
#include "match/game_data.h"
#include "match/wall_watch.h"
#include "platform/store.h"

namespace sl {

class Engine;
class PlayerController;

// The result panel is showing: the match is decided.
bool MatchDecided();
// The computer takes the player's lead fighter once the controls have started, and again
// whenever control passes to the side's next fighter. False while nobody is handed over.
bool AutoplayOnceStarted();

enum class Verdict { Undecided, PlayerWins, EnemyWins };

struct MatchSetup {
  std::uint64_t seed = 0;
  bool seedDrawn = false;  // drawn at random by the caller; the summary says so
  bool dev = false;
  GameDataScope scope;  // how much of the game's data is loaded
  std::string dataDir;  // the store's folder; empty: a temporary one, removed afterwards
  StoreSync sync = StoreSync::Off;
  // The computer steers the player's side too, under the opponents' rules (even sides);
  // otherwise the player's side is left to the keys.
  bool computerLead = true;
};

// A fighter's last seen health, noted every step: fallen fighters are removed two seconds
// after they drop, and the summary keeps their last line.
struct FighterNote {
  std::string name;  // empty: never seen
  float health = 0, maxHealth = 0;
};

class MatchDriver {
 public:
  MatchDriver();
  ~MatchDriver();
  MatchDriver(const MatchDriver&) = delete;
  MatchDriver& operator=(const MatchDriver&) = delete;

  // Set up: the folder, the store and the engine with the game's data. False with one line per
  // fault in errors; shape (when given) receives the loaded battle's roster and stages.
  bool Open(const MatchSetup& setup, std::vector<std::string>& errors,
            BattleShape* shape = nullptr);
  // Stores the picks as the pick screens do and builds the battle scene.
  void Begin(const MatchPicks& picks);

  // Step: one tick, then the computer on the lead fighter (when it leads); the fighters are
  // noted and watched against the walls.
  void Step();
  void Steps(std::uint64_t n);
  // Steps until the match is decided or limit steps were played.
  Verdict PlayOut(std::uint64_t limit);

  // Verdict.
  bool decided() const;
  Verdict verdict() const;

  // Summary: mode, seed, stage, each side's fighters, ticks, the result (or where everyone
  // stands when undecided after limitSeconds), survival kills and the reward.
  void WriteSummary(std::ostream& out, double limitSeconds) const;

  std::uint64_t ticks() const { return ticks_; }
  const MatchPicks& picks() const { return picks_; }
  const MatchSetup& setup() const { return setup_; }
  const std::vector<FighterNote>& playerNotes() const { return playerNotes_; }
  const std::vector<FighterNote>& enemyNotes() const { return enemyNotes_; }
  // The fighter in a side's holder slot, null when there is none (yet, or any more).
  PlayerController* Player(int slot) const;
  PlayerController* Enemy(int slot) const;
  Engine& engine() { return *engine_; }
  Store& store() { return *store_; }
  const std::string& dataDir() const;

 private:
  class RunFolder;
  void NoteFighters();

  MatchSetup setup_;
  MatchPicks picks_;
  std::unique_ptr<RunFolder> folder_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<Engine> engine_;
  std::uint64_t ticks_ = 0;
  std::vector<FighterNote> playerNotes_, enemyNotes_;
  WallWatch walls_;
};

}  // namespace sl
