// A match of known fighters reads only its fighters' files and builds only the skills they
// cast, the other roster entries standing as empty objects; a fault in what it uses is still
// reported with its file and line, one in a fighter it leaves out only by the full load.
#include <gtest/gtest.h>

#include <filesystem>

#include "fighter/player_controller.h"
#include "match/game_data.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "progress/roster.h"
#include "support/temp_folder.h"

namespace sl {
namespace {

namespace fs = std::filesystem;

// Loads the game data for chosen fighters and checks how much was built and which faults were
// reported. The first test reads the real resources and looks templates up in the engine; the
// second breaks two files in a temporary copy and compares the errors of a full load with those of
// narrower ones. Both run through a table of cases with a new engine for each, so templates from
// one load cannot satisfy the next.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// Indices into kRoster, whose names are used below to find the templates; they have to follow the
// roster's order.
constexpr int kBrennic = 0, kCorvel = 1, kGumra = 11;

TEST(MatchDataScope, BuildsTheMatchsFightersAndWhatTheyUseOnly) {
  Log::SetEcho(false);
  struct Case {
    const char* name;
    std::vector<int> fighters;
    std::vector<const char*> built, standIns, absent;
  };
  // An empty fighter list asks for the full load. The last case names Gumra twice, so a repeated
  // fighter must load as well as a single one.
  const Case cases[] = {
      {"every fighter", {}, {"Brennic", "Gumra", "Cogwright", "GumraFist", "EnergyBall"}, {}, {}},
      {"Brennic against Corvel",
       {kBrennic, kCorvel},
       {"Brennic", "Corvel", "Dust", "GroundExplosion", "StageHarbour"},
       {"Gumra", "Cogwright"},
       {"GumraFist", "EnergyBall"}},
      {"Gumra twice with Brennic",
       {kGumra, kBrennic, kGumra},
       {"Gumra", "Brennic", "GumraFist", "GumraLeg"},
       {"Corvel"},
       {"EnergyBall"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    std::vector<std::string> errors;
    BattleShape shape;
    ASSERT_TRUE(LoadGameData(engine, Resources::Root(), errors, &shape, {false, false, c.fighters}))
        << Joined(errors);
    // The shape reports the full roster size even when the load builds only two fighters.
    EXPECT_EQ(shape.rosterSize, kRosterFighterCount);
    EXPECT_GE(shape.stageCount, 1);
    for (const char* n : c.built) {
      const GameObject* t = engine.FindTemplate(n);
      ASSERT_NE(t, nullptr) << n;
      EXPECT_FALSE(t->components().empty() && t->children().empty()) << n << " is empty";
    }
    for (const char* n : c.standIns) {
      const GameObject* t = engine.FindTemplate(n);
      ASSERT_NE(t, nullptr) << n;
      EXPECT_TRUE(t->components().empty() && t->children().empty()) << n << " was built";
    }
    for (const char* n : c.absent) EXPECT_EQ(engine.FindTemplate(n), nullptr) << n;
    for (int i : c.fighters)
      EXPECT_NE(engine.FindTemplate(std::string(kRoster[static_cast<std::size_t>(i)].name))
                    ->GetComponent<PlayerController>(),
                nullptr);
  }
  Log::SetEcho(true);
}

TEST(MatchDataScope, AFaultIsReportedWhereTheMatchUsesIt) {
  Log::SetEcho(false);
  test::TempFolder dir;
  fs::copy(Resources::Root(), dir.path(), fs::copy_options::recursive);
  const std::string fighter = dir / "fighters/corvel.xml";
  const std::string skill = dir / "skills/gumra_fist.xml";
  for (const std::string& file : {fighter, skill}) {
    std::string text = test::ReadFile(file);
    const std::size_t at = text.find("<component ");
    ASSERT_NE(at, std::string::npos) << file;
    // The unknown class goes in just before the first component, which stays whole, so the file
    // remains well-formed and the class name is its only fault.
    text.insert(at, "<component class=\"NoSuchClass\"/>\n");
    test::WriteFile(file, text);
  }
  struct Case {
    const char* name;
    std::vector<int> fighters;
    std::vector<std::string> faults;  // empty: it loads
  };
  // Both files are broken in every case; only the fighters asked for change. Corvel brings up his
  // own file, Gumra the skill file, and Brennic against himself touches neither and loads.
  const Case cases[] = {
      {"the full load names both", {}, {fighter + ":", skill + ":"}},
      {"Corvel in the match", {kBrennic, kCorvel}, {fighter + ":"}},
      {"Gumra in the match casts the broken skill", {kGumra, kBrennic}, {skill + ":"}},
      {"neither in the match", {kBrennic, kBrennic}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    std::vector<std::string> errors;
    const bool loaded =
        LoadGameData(engine, dir.path(), errors, nullptr, {false, false, c.fighters});
    // The load must succeed exactly when the case lists no faults.
    EXPECT_EQ(loaded, c.faults.empty()) << Joined(errors);
    for (const std::string& f : c.faults) {
      EXPECT_NE(Joined(errors).find(f), std::string::npos) << Joined(errors);
      EXPECT_NE(Joined(errors).find("NoSuchClass"), std::string::npos) << Joined(errors);
    }
  }
  Log::SetEcho(true);
}

}  // namespace
}  // namespace sl
