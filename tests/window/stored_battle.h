// The game as the window tests open it: a real store in a fresh temporary folder, the game's
// data loaded, and a solo battle (the first two fighters on the first stage) stored as the
// match the window starts into.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "match/game_data.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/store.h"
#include "progress/saved_data.h"
#include "support/temp_folder.h"

namespace sl::test {

struct StoredBattle {
  explicit StoredBattle(std::uint64_t seed)
      : store(folder.path()), engine(EngineConfig{seed, false}) {
    engine.SetStore(&store);
    Application::ResetQuit();
    loaded = LoadGameData(engine, Resources::Root(), errors);
    store.SetInt(savedkey::kMode, 1);
    store.SetInt(savedkey::kPlayerIndex, 0);
    store.SetInt(savedkey::kEnemyIndex, 1);
    store.SetInt(savedkey::kStage, 1);
  }
  // The first load fault, for a failed assertion's message.
  std::string fault() const { return errors.empty() ? "" : errors.front(); }

  TempFolder folder;
  Store store;
  Engine engine;  // after the store: the game's last hooks may still write to it
  std::vector<std::string> errors;
  bool loaded = false;
};

}  // namespace sl::test
