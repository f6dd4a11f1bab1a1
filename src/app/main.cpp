// Entry point: reads the command line, checks the data, opens the store and runs the game.
#include <iostream>
#include <random>
#include <vector>

#include "ai/autoplay.h"
#include "app/balance_runner.h"
#include "app/headless_runner.h"
#include "app/match_picks.h"
#include "app/options.h"
#include "app/window_hooks.h"
#include "fighter/input_controller.h"
#include "match/catalogue_check.h"
#include "match/game_data.h"
#include "menus/tutorial_offer.h"
#include "platform/data/asset_check.h"
#include "platform/debug_lines.h"
#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/reflect.h"
#include "platform/resources.h"
#include "platform/store.h"
#include "platform/window_module.h"
#include "services/http_probe.h"

namespace {

// The windowed game on the player's own store; without a display it says why and plays a
// headless match instead, so that `make run` always shows something. A match named on the
// command line is stored as the pick screens store it and opens straight away.
int RunGame(const sl::Options& options) {
  // The network is set up before the window starts its threads; matches without a window
  // never load it.
  sl::InitNetwork();
  sl::Store store(options.dataDir.empty() ? sl::DefaultDataDir() : options.dataDir);
  std::string message;
  {
    const std::uint64_t seed = options.seed.value_or(std::random_device{}());
    sl::Engine engine(sl::EngineConfig{seed, options.dev});
    engine.SetStore(&store);
    engine.debugLines().SetRecording(options.dev);  // the window shows the diagnostic rays
    std::vector<std::string> errors;
    sl::BattleShape shape;
    if (!sl::LoadGameData(engine, sl::Resources::Root(), errors, &shape)) {
      for (auto& e : errors) std::cerr << "strikeline: " << e << "\n";
      return 2;
    }
    const bool straightToMatch = sl::NamesAMatch(options) || !engine.HasScene(sl::kMenuSceneIndex);
    if (sl::NamesAMatch(options)) {
      std::string error;
      if (!sl::CheckPickRanges(options, shape, error)) {
        std::cerr << "strikeline: " << error << "\n";
        return 2;
      }
      sl::WritePicks(store, sl::PicksFrom(options, seed, shape));
    }
    sl::WindowOptions window;
    window.screenshotFile = options.screenshotFile;
    if (options.atSeconds) window.screenshotAtSeconds = *options.atSeconds;
    window.stats = options.stats;
    sl::WindowHooks hooks;
    // Only the player's own window offers the tutorial on a fresh install.
    sl::TutorialMenu::SetOfferAllowed(true);
    hooks.onStarted = [&] {
      engine.LoadSceneNow(straightToMatch ? sl::kBattleSceneIndex : sl::kMenuSceneIndex);
    };
    hooks.onFocusLost = [&] { sl::OnFocusLost(&store); };
    hooks.onBackground = [&] { sl::OnBackgroundOrQuit(&store); };
    hooks.onQuit = hooks.onBackground;
    // The player's fighter goes to the computer as soon as the match starts.
    if (options.autoplay)
      engine.onRender = [] {
        if (auto* controls = sl::InputController::instance.get(); controls && controls->hasStart)
          sl::AutoplayLeadFighter();
      };
    switch (sl::OpenWindow(engine, window, hooks, message)) {
      case sl::WindowResult::Closed:
        store.FlushBeforeLeaving();
        return 0;
      case sl::WindowResult::Failed:
        std::cerr << "strikeline: " << message << "\n";
        return 2;
      case sl::WindowResult::NoDisplay:
        break;
    }
  }
  std::cout << message << ": playing a headless match with the computer on every fighter.\n";
  sl::Options headless = options;
  headless.headless = true;
  headless.autoplay = true;
  return sl::RunHeadlessMatch(headless, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  // Two component classes of one name: data naming it would get either.
  if (const auto faults = sl::ClassRegistry::Get().Faults(); !faults.empty()) {
    for (const std::string& fault : faults) std::cerr << "strikeline: " << fault << "\n";
    return 2;
  }
  sl::Options options;
  std::string error;
  if (!sl::ParseOptions(argc, argv, options, error)) {
    std::cerr << "strikeline: " << error << "\n";
    return 2;
  }
  if (options.help) {
    std::cout << sl::UsageText();
    return 0;
  }
  if (options.checkAssets) {
    std::string dir =
        options.checkAssetsDir.empty() ? sl::Resources::Root() : options.checkAssetsDir;
    return sl::CheckAssets(dir, std::cout, sl::GameRequiredFiles());
  }
  if (!sl::LoadProjectPhysicsSettings(error)) {
    std::cerr << "strikeline: " << error << "\n";
    return 2;
  }
  if (!sl::CheckCatalogues(error)) {
    std::cerr << "strikeline: " << error << "\n";
    return 2;
  }
  if (options.balance) return sl::RunBalanceReport(options, std::cout, std::cerr);
  if (options.headless || !options.replayFile.empty() || !options.recordFile.empty())
    return sl::RunHeadlessMatch(options, std::cout, std::cerr);

  return RunGame(options);
}
