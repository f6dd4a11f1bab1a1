// A real battle for the benchmarks: the battle scene built from the game's data in a data
// folder of its own, the computer on every fighter, as the headless runner plays it.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ai/autoplay.h"
#include "fighter/input_controller.h"
#include "match/catalogue_check.h"
#include "match/game_controller.h"
#include "match/game_data.h"
#include "match/player_spawner.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/store.h"
#include "progress/saved_data.h"
#include "support/temp_folder.h"

namespace sl::bench {

struct BattleSetup {
  bool team = false;
  std::uint64_t seed = 3;
  int stage = 2;
};

class Battle {
 public:
  // A folder of this battle's own: two benchmark runs at once must not share a store.
  explicit Battle(BattleSetup setup) {
    Log::SetEcho(false);
    store_ = std::make_unique<Store>(dir_.path(), StoreSync::Off);  // as the headless runner
    store_->SetInt(savedkey::kMode,
                   setup.team ? PlayerSpawner::MODE_TEAM : PlayerSpawner::MODE_SOLO);
    store_->SetInt(savedkey::kIsTraining, 0);
    store_->SetInt(savedkey::kPlayerIndex, 0);
    store_->SetInt(savedkey::kEnemyIndex, 1);
    for (int i = 0; i < 4; ++i)
      store_->SetInt(savedkey::TeamPick(i), (i * 3) % kRosterFighterCount);
    store_->SetInt(savedkey::kStage, setup.stage);
    engine_ = std::make_unique<Engine>(EngineConfig{setup.seed, false});
    engine_->SetStore(store_.get());
    std::vector<std::string> errors;
    // As the headless runner loads it: the battle alone, no text drawn, none measured.
    if (!LoadGameData(*engine_, Resources::Root(), errors, nullptr, {false, false, {}})) {
      error_ = errors.empty() ? "no game data" : errors.front();
      return;
    }
    engine_->LoadSceneNow(kBattleSceneIndex);
  }
  ~Battle() {
    engine_.reset();
    store_.reset();
  }

  const std::string& error() const { return error_; }

  Engine& engine() { return *engine_; }

  // One tick, then the computer takes the player's lead fighter as the headless runner does.
  void Tick() {
    engine_->Tick();
    if (InputController* controls = InputController::instance.get(); controls && controls->hasStart)
      AutoplayLeadFighter();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  bool decided() const {
    GameController* gc = GameController::Instance.get();
    return gc && gc->gameoverPanel && gc->gameoverPanel->activeInHierarchy();
  }

 private:
  test::TempFolder dir_;
  std::string error_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<Engine> engine_;
};

inline std::size_t CountLive(Engine& engine) {
  std::size_t n = 0;
  engine.ForEachLive([&](Component&) { ++n; });
  return n;
}

}  // namespace sl::bench
