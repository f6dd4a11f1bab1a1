// Our modules next to the binary: the font and network modules open from the test binary's
// folder, and a missing file or entry is refused with the path and what went wrong.
#include "platform/module.h"

#include <gtest/gtest.h>

#include "platform/font_shaper.h"
#include "platform/game_font.h"
#include "services/http_get.h"

namespace sl {
namespace {

TEST(Module, OpensOursAndNamesTheFileOfOneThatCannotBeOpened) {
  struct Case {
    const char* name;
    const char* file;
    const char* entry;
    bool opens;
    // Pieces that must each appear in the error text. The list is left empty for a module that
    // opens, since there is then nothing to look for.
    std::vector<std::string> saying;
  };
  const Case cases[] = {
      {"the font module", kFontModuleFile, kFontModuleEntry, true, {}},
      {"the network module", kNetworkModuleFile, kNetworkModuleEntry, true, {}},
      {"a missing file",
       "libstrikeline_nowhere.so",
       kFontModuleEntry,
       false,
       {ModulePath("libstrikeline_nowhere.so") + ": cannot be loaded", "No such file"}},
      {"asked twice, it says the same",
       "libstrikeline_nowhere.so",
       kFontModuleEntry,
       false,
       {ModulePath("libstrikeline_nowhere.so") + ": cannot be loaded", "No such file"}},
      {"another module's entry",
       kFontModuleFile,
       kNetworkModuleEntry,
       false,
       {ModulePath(kFontModuleFile), kNetworkModuleEntry}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own string, so the second try at the missing file has to fill in the
    // whole message again.
    std::string error;
    void* entry = ModuleEntry(c.file, c.entry, error);
    EXPECT_EQ(entry != nullptr, c.opens) << error;
    for (const std::string& part : c.saying)
      EXPECT_NE(error.find(part), std::string::npos) << error;
  }
}

TEST(Module, TheTypefaceShapesThroughTheFontModule) {
  std::string message;
  // A machine without the font skips the test, but once a path is found an unavailable font is a
  // failure and not another skip.
  if (GameFontPath(message).empty()) GTEST_SKIP() << message;
  ASSERT_TRUE(GameFont::Shared().available()) << "the font is installed but the module failed";
  const Vec2 one = GameFont::Shared().Measure("HEALTH", 20);
  const Vec2 two = GameFont::Shared().Measure("HEALTH HEALTH", 20);
  EXPECT_GT(one.x, 20);
  // The space between the words adds width, so two words and a space measure more than twice one
  // word.
  EXPECT_GT(two.x, 2 * one.x);
  const std::shared_ptr<const TextMask> mask = GameFont::Shared().Render("HEALTH", 20);
  ASSERT_NE(mask, nullptr);
  EXPECT_GT(mask->w, 20);
  int inked = 0;
  // The comparison adds 1 for each pixel more than half covered. Asking for over 50 tells drawn
  // letters from a mask that has the right size but is blank.
  for (std::uint8_t v : mask->coverage) inked += v > 128;
  EXPECT_GT(inked, 50);
}

}  // namespace
}  // namespace sl
