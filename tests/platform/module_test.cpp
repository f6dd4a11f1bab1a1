// Our modules next to the binary: the window and network modules open from the test binary's
// folder, and a missing file or entry, or a window module of another version of the seam, is
// refused with the path and what went wrong.
#include "platform/module.h"

#include <gtest/gtest.h>

#include "platform/game_font.h"
#include "platform/window_module.h"
#include "services/http_get.h"

namespace sl {
namespace {

TEST(Module, OpensOursAndNamesTheFileOfOneThatCannotBeOpened) {
  struct Case {
    const char* name;
    const char* file;
    const char* entry;
    bool opens;
    std::vector<std::string> saying;
  };
  const Case cases[] = {
      {"the window module", kWindowModuleFile, kWindowModuleEntry, true, {}},
      {"the network module", kNetworkModuleFile, kNetworkModuleEntry, true, {}},
      {"a missing file",
       "libstrikeline_nowhere.so",
       kWindowModuleEntry,
       false,
       {ModulePath("libstrikeline_nowhere.so") + ": cannot be loaded", "No such file"}},
      {"asked twice, it says the same",
       "libstrikeline_nowhere.so",
       kWindowModuleEntry,
       false,
       {ModulePath("libstrikeline_nowhere.so") + ": cannot be loaded", "No such file"}},
      {"another module's entry",
       kWindowModuleFile,
       kNetworkModuleEntry,
       false,
       {ModulePath(kWindowModuleFile), kNetworkModuleEntry}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    void* entry = ModuleEntry(c.file, c.entry, error);
    EXPECT_EQ(entry != nullptr, c.opens) << error;
    for (const std::string& part : c.saying)
      EXPECT_NE(error.find(part), std::string::npos) << error;
  }
}

TEST(Module, TheTypefaceShapesThroughTheWindowModule) {
  std::string message;
  if (GameFontPath(message).empty()) GTEST_SKIP() << message;
  ASSERT_TRUE(GameFont::Shared().available()) << "the font is installed but the module failed";
  const Vec2 one = GameFont::Shared().Measure("HEALTH", 20);
  const Vec2 two = GameFont::Shared().Measure("HEALTH HEALTH", 20);
  EXPECT_GT(one.x, 20);
  EXPECT_GT(two.x, 2 * one.x);
  const auto mask = GameFont::Shared().Render("HEALTH", 20);
  ASSERT_NE(mask, nullptr);
  EXPECT_GT(mask->w, 20);
  int inked = 0;
  for (std::uint8_t v : mask->coverage) inked += v > 128;
  EXPECT_GT(inked, 50);
}

TEST(Module, EachSideOfTheWindowSeamRefusesAnotherVersion) {
  std::string error;
  const SlWindowModule* module = WindowModule(error);
  ASSERT_NE(module, nullptr) << error;
  EXPECT_EQ(module->version, static_cast<std::uint32_t>(SL_WINDOW_SEAM_VERSION));
  // A game of another version: the module opens no window and says which file it is.
  SlWindowHost host{};
  host.version = SL_WINDOW_SEAM_VERSION + 1;
  host.size = sizeof host;
  const SlWindowConfig config{"Strikeline", 640, 360, ""};
  char message[256] = {};
  EXPECT_EQ(module->open(&host, &config, message, sizeof message), SL_WINDOW_FAILED);
  EXPECT_NE(std::string(message).find(kWindowModuleFile), std::string::npos) << message;
  EXPECT_NE(std::string(message).find("version"), std::string::npos) << message;
  // A module of another version: the game refuses it, naming the file.
  SlWindowModule other = *module;
  other.version = SL_WINDOW_SEAM_VERSION + 1;
  EXPECT_FALSE(AcceptWindowModule(&other, "/some/libstrikeline_window.so", error));
  EXPECT_NE(error.find("/some/libstrikeline_window.so: speaks version"), std::string::npos)
      << error;
  EXPECT_TRUE(AcceptWindowModule(module, "/some/libstrikeline_window.so", error)) << error;
}

}  // namespace
}  // namespace sl
