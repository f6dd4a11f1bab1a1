// The asset check and the game's start-up agree on the files the game needs: one that is
// missing, or a folder standing in its place, is named by both.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "match/game_data.h"
#include "platform/data/asset_check.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "support/temp_folder.h"

namespace sl {
namespace {

namespace fs = std::filesystem;

TEST(GameFilesTest, AMissingOrReplacedFileIsNamedByTheCheckAndTheStart) {
  Log::SetEcho(false);
  const struct {
    const char* file;
    bool folderInstead;
    const char* fault;
  } cases[] = {
      {"physics.xml", false, "physics.xml: missing (the layers and gravity)"},
      {"settings.xml", false, "settings.xml: missing (the game's settings)"},
      {"scenes/battle.xml", false, "scenes/battle.xml: missing (the scene the game plays)"},
      {"physics.xml", true, "physics.xml: is a folder, not a file"},
      {"fighters/oskel.xml", true, "fighters/oskel.xml: is a folder, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.folderInstead ? " as a folder" : " missing"));
    test::TempFolder dir;
    fs::copy(Resources::Root(), dir.path(), fs::copy_options::recursive);
    fs::remove(dir / c.file);
    if (c.folderInstead) fs::create_directory(dir / c.file);

    std::ostringstream out;
    EXPECT_EQ(CheckAssets(dir.path(), out, GameRequiredFiles()), 2);
    EXPECT_NE(out.str().find(dir / c.fault), std::string::npos) << out.str();

    Engine engine;
    std::vector<std::string> errors;
    EXPECT_FALSE(LoadGameData(engine, dir.path(), errors));
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    EXPECT_NE(all.find(dir / c.file), std::string::npos) << all;
  }
  Log::SetEcho(true);
}

}  // namespace
}  // namespace sl
