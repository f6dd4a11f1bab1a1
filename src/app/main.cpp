// Entry point: reads the command line, checks the data, opens the store and runs the game.
#include <cstdlib>
#include <iostream>

#include "app/headless_runner.h"
#include "app/options.h"
#include "menus/catalogue_check.h"
#include "platform/data/asset_check.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/store.h"

int main(int argc, char** argv) {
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
    return sl::CheckAssets(dir, std::cout);
  }
  if (!sl::LoadProjectPhysicsSettings(error)) {
    std::cerr << "strikeline: " << error << "\n";
    return 2;
  }
  if (!sl::CheckCatalogues(error)) {
    std::cerr << "strikeline: " << error << "\n";
    return 2;
  }
  if (options.headless || !options.replayFile.empty() || !options.recordFile.empty())
    return sl::RunHeadlessMatch(options, std::cout, std::cerr);

  // The window comes with the SDL backend; without a display the game plays a match on
  // its own so that `make run` always shows something.
  const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  std::cout << (hasDisplay ? "The game window is not built yet" : "No display found")
            << ": playing a headless match with the computer on every fighter.\n";
  sl::Options headless = options;
  headless.headless = true;
  headless.autoplay = true;
  return sl::RunHeadlessMatch(headless, std::cout, std::cerr);
}
