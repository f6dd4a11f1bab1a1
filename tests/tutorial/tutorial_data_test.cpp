// The tutorial's data files: a broken picture or a reference to nothing is reported with its
// file and line, by the asset check and at the game's start; every button of the tutorial,
// its help pages and training's drill reaches an operation.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "match/game_data.h"
#include "platform/data/asset_check.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "support/saved_world.h"

namespace sl::test {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TutorialData, BrokenFilesAreReportedWithFileAndLine) {
  struct Case {
    const char* what;
    const char* file;
    const char* from;
    const char* to;
    const char* fault;
  };
  const Case cases[] = {
      {"a picture without a name", "ui/tutorial_pictures.xml", "picture=\"drill/left\"", "",
       "needs picture="},
      {"a shape without its size", "ui/tutorial_pictures.xml", "w=\"9.2\" h=\"9.2\"", "w=\"9.2\"",
       "needs h="},
      {"a help page reference to nothing", "ui/help_pages.xml", "ref=\"Line2:Text\"",
       "ref=\"Line9:Text\"", "Line9"},
  };
  Log::SetEcho(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    fs::copy(Resources::Root(), dir.path(), fs::copy_options::recursive);
    const std::string broken = dir / c.file;
    std::string text = ReadText(broken);
    const std::size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, std::string(c.from).size(), c.to);
    WriteFile(broken, text);

    std::ostringstream out;
    EXPECT_EQ(CheckAssets(dir.path(), out), 2);
    EXPECT_NE(out.str().find(broken + ":"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(c.fault), std::string::npos) << out.str();

    Engine engine;
    std::vector<std::string> errors;
    EXPECT_FALSE(LoadGameData(engine, dir.path(), errors));
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    EXPECT_NE(all.find(c.fault), std::string::npos) << all;
  }
  Log::SetEcho(true);
}

TEST(TutorialData, EveryButtonReachesItsOperation) {
  Log::SetEcho(false);
  Engine engine;
  std::vector<std::string> errors;
  ASSERT_TRUE(LoadGameData(engine, errors)) << errors.front();
  std::vector<std::string> problems;
  for (const char* name : {"HelpPages", "TrainingDrill"})
    CheckWidgetWiring(*engine.FindTemplate(name), problems);
  engine.LoadSceneNow(kTutorialSceneIndex);
  for (const auto& root : engine.activeScene().roots()) CheckWidgetWiring(*root, problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  // The check can fail: a call to an operation the panel lacks.
  GameObject* ok = engine.activeScene().Find("Canvas/AttackPanel/OKBtn");
  ok->GetComponent<Selectable>()->calls = {"click:HowToAttackPanel.Okay"};
  EXPECT_EQ(CheckWidgetWiring(*ok, problems), 1);
  Log::SetEcho(true);
}

}  // namespace
}  // namespace sl::test
