// Entry point: reads the command line, checks the data, opens the store and runs the game.
#include <iostream>

#include "app/demo.h"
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
  sl::Store store(options.dataDir.empty() ? sl::DefaultDataDir() : options.dataDir);

  // The game's scenes and window arrive with later work; until then the demo shows the
  // engine at work.
  std::uint64_t seed = options.seed.value_or(1);
  int status = sl::RunHeadlessDemo(seed, &store, std::cout);
  store.Flush();
  return status;
}
