// The game's settings file and the menu's data against the rest of the game: every fault
// of the settings named with its line, and the menu scene matching the roster, the prices
// and the battle's stages.
#include <filesystem>
#include <sstream>

#include "match/background_script.h"
#include "match/player_spawner.h"
#include "menu_harness.h"
#include "platform/data/asset_check.h"
#include "platform/ui/pictures.h"
#include "platform/widgets.h"
#include "progress/char_price_info.h"
#include "progress/game_settings.h"

namespace sl::test {
namespace {

const char* const kGood = R"(<settings>
  <setting name="packageIdentifier" value="net.example.game"/>
  <setting name="storeDetailsAddress" value="https://store.example/details?id="/>
  <setting name="developerPageAddress" value="https://store.example/dev"/>
  <setting name="socialPageAddress" value="https://social.example/game"/>
  <setting name="probeAddress" value="https://probe.example"/>
</settings>
)";

TEST(GameSettingsFile, ReadsTheAddressesAndTheStorePage) {
  std::vector<std::string> faults;
  // The message after the assertion is evaluated only when it fails, so a good file with an empty
  // fault list never reaches front().
  auto s = GameSettings::Parse(kGood, "settings.xml", faults);
  ASSERT_TRUE(s) << faults.front();
  // The page address is storeDetailsAddress with packageIdentifier put straight after it, so the
  // first has to end where the identifier belongs, here at "id=".
  EXPECT_EQ(s->StorePageAddress(), "https://store.example/details?id=net.example.game");
  EXPECT_EQ(s->DeveloperPageAddress(), "https://store.example/dev");
  EXPECT_EQ(s->SocialPageAddress(), "https://social.example/game");
  EXPECT_EQ(s->Get("probeAddress"), "https://probe.example") << "other work's settings are kept";
  EXPECT_EQ(s->Get("nothing"), "");
  EXPECT_EQ(s->GetInt("rewardValue", 150), 150) << "a number left out keeps its default";
}

TEST(GameSettingsFile, EachFaultIsNamedWithItsLine) {
  struct Case {
    const char* name;
    std::string text;
    std::string fault;
  };
  const std::string good = kGood;
  // Cuts out the first match, which must be spelled exactly as in kGood with its indent and line
  // break. Text that is not found makes erase throw std::out_of_range, so a case cannot quietly
  // run on the unedited file.
  auto without = [&](const std::string& line) {
    std::string t = good;
    t.erase(t.find(line), line.size());
    return t;
  };
  // Changes the first match only, and throws like the helper above when there is none. The two
  // number cases use it to insert a line: the opening of the probeAddress element is replaced by a
  // whole new setting, a line break and the same opening again, so the rest of that element still
  // closes properly.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  const Case cases[] = {
      {"not XML", "<settings>", "settings.xml:"},
      {"other root", "<config/>", "settings.xml:1: the root must be <settings>"},
      {"missing setting",
       without("  <setting name=\"socialPageAddress\" value=\"https://social.example/game\"/>\n"),
       "settings.xml:1: setting \"socialPageAddress\" is missing or empty"},
      {"empty setting", replaced("value=\"net.example.game\"", "value=\"\""),
       "setting \"packageIdentifier\" is missing or empty"},
      {"given twice", replaced("probeAddress", "socialPageAddress"),
       "settings.xml:6: setting \"socialPageAddress\" is given twice"},
      {"no value", replaced("value=\"https://probe.example\"", ""),
       "settings.xml:6: a setting needs a name and a value"},
      {"stray element",
       replaced("<setting name=\"probeAddress\"", "<address name=\"probeAddress\""),
       "settings.xml:6: <address> does not belong in the settings"},
      {"a number that is not one",
       replaced("<setting name=\"probeAddress\"",
                "<setting name=\"rewardValue\" value=\"lots\"/>\n  <setting name=\"probeAddress\""),
       "setting \"rewardValue\" must be a whole number from 0 to 100000, not \"lots\""},
      {"a number out of its range",
       replaced("<setting name=\"probeAddress\"",
                "<setting name=\"videoSeconds\" value=\"0\"/>\n  <setting name=\"probeAddress\""),
       "setting \"videoSeconds\" must be a whole number from 1 to 60, not \"0\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> faults;
    EXPECT_FALSE(GameSettings::Parse(c.text, "settings.xml", faults));
    ASSERT_FALSE(faults.empty());
    bool found = false;
    // Looks through the whole list, so a case still passes when its edit brings up further faults
    // as well.
    for (const std::string& f : faults) found = found || f.find(c.fault) != std::string::npos;
    EXPECT_TRUE(found) << faults.front();
  }
}

TEST(GameSettingsFile, CheckAssetsReportsABrokenSettingsFile) {
  // Works on a copy of the resources, so breaking the settings leaves the real folder as it is and
  // the other assets stay in place for the check.
  TempFolder dir;
  std::filesystem::copy(Resources::Root(), dir.path(), std::filesystem::copy_options::recursive);
  WriteFile(dir / "settings.xml",
            "<settings>\n  <setting name=\"packageIdentifier\"/>\n</settings>\n");
  std::ostringstream out;
  EXPECT_EQ(CheckAssets(dir.path(), out), 2);
  EXPECT_NE(out.str().find("settings.xml:2: a setting needs a name and a value"), std::string::npos)
      << out.str();
}

class MenuData : public MenuHarness {};

TEST_F(MenuData, OneButtonPerRosterFighterAndPricedPortraitsDrawnFromTheirFigures) {
  Open();
  // The battle's roster, read from its scene data.
  engine->LoadSceneNow(1);
  engine->Tick();
  // The names are copied out as strings before scene 0 is loaded again, so the comparisons below
  // do not lean on objects of the battle scene.
  std::vector<std::string> roster;
  for (const auto& t : PlayerSpawner::instance->players) roster.push_back(t->name);
  std::vector<std::string> backgrounds;
  for (const auto& t : BackgroundScript::instance->backgrounds) backgrounds.push_back(t->name);
  engine->LoadSceneNow(0);
  engine->Tick();
  OpenMode("SoloBtn");

  CharSelectionControler* panel = selection();
  // These sizes are asserted rather than expected because the loop below indexes the panel's lists
  // with the roster's index. For the prices only the count is compared, not their order.
  ASSERT_EQ(panel->charButtons.size(), roster.size());
  ASSERT_EQ(panel->icons.size(), roster.size());
  ASSERT_EQ(CharPriceInfo::Load(CharPriceInfo::kCatalogue)->charPrices.size(), roster.size());
  for (std::size_t i = 0; i < roster.size(); ++i) {
    SCOPED_TRACE(roster[i]);
    // One index has to mean the same fighter in the roster, on the button and in the portrait
    // list, so reordering any one of them alone fails here.
    EXPECT_EQ(panel->charButtons[i]->indexOfChar, static_cast<int>(i));
    EXPECT_EQ(panel->icons[i], "portrait/" + roster[i]);
    EXPECT_TRUE(HasPicture(panel->icons[i]));
  }
  // Stage button n stands for background n - 1; button 0 for a random one.
  ASSERT_EQ(panel->stages.size(), backgrounds.size() + 1);
  ASSERT_EQ(panel->stageButtons.size(), panel->stages.size());
  // Entry 0 is skipped, having no background to match; the loop after this one still asks that it
  // has a picture.
  for (std::size_t i = 0; i < backgrounds.size(); ++i)
    EXPECT_EQ(panel->stages[i + 1], "stage/" + backgrounds[i]);
  for (const std::string& s : panel->stages) EXPECT_TRUE(HasPicture(s)) << s;
  // Every wired call of the menu reaches an operation.
  std::vector<std::string> problems;
  for (const auto& root : scene().roots()) CheckWidgetWiring(*root, problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
}  // namespace sl::test
