// Scenes from data (objects, references from the roots, copies of templates, scene values)
// and the asset check over a folder.
#include <gtest/gtest.h>

#include <sstream>

#include "data_test_components.h"
#include "platform/data/asset_check.h"
#include "platform/data/scene_loader.h"
#include "platform/data/template_loader.h"

namespace sl::test {
namespace {

const char* kTemplates = R"(<templates>
<template name="Crate"><component class="DataBox" width="3"/><object name="Lid"/></template>
<template name="Bolt"><component class="DataFigure"><part name="core"/></component></template>
</templates>
)";

// Covers the forms a reference can take: a path from the scene's roots, "./" from the object
// holding the component, and ":DataBox" for a component on the object found. Spawner points into
// Stage, which comes later in the text, so references can only be resolved once the objects exist.
const char* kArena = R"(<scene name="Arena">
  <value name="gravity" kind="vec3" value="0 -20"/>
  <value name="rounds" kind="int" value="3"/>
  <value name="title" value="Final"/>
  <object name="Spawner" position="0 1">
    <component class="DataProbe" count="4">
      <field name="anchor" ref="Spawner/Point"/>
      <field name="box" ref="Stage/Crate:DataBox"/>
      <field name="spawn" template="Bolt"/>
      <field name="pieces"><item ref="./Point"/><item ref="Stage/Crate/Lid"/></field>
    </component>
    <object name="Point" position="2 0"/>
  </object>
  <object name="Stage" position="10 0">
    <instance template="Crate" position="4 0" tag="Ground"/>
  </object>
  <instance template="Crate" name="Spare" active="false"/>
</scene>
)";

class SceneLoaderTest : public ::testing::Test {
 protected:
  Engine engine;
  TempFolder folder;
  std::vector<std::string> errors;
  // One message per line, for printing when an assertion fails.
  std::string Errors() const {
    std::string all;
    for (auto& e : errors) all += e + "\n";
    return all;
  }
};

TEST_F(SceneLoaderTest, BuildsObjectsReferencesAndCopiesThenAwakes) {
  // Templates come first: registering a scene that copies an unknown template fails, as the bad
  // scenes below show.
  ASSERT_TRUE(LoadTemplatesFromText(engine, kTemplates, "t.xml", errors)) << Errors();
  ASSERT_TRUE(RegisterSceneFromFile(engine, 1, folder.Write("arena.xml", kArena), errors))
      << Errors();
  ASSERT_TRUE(engine.HasScene(1));
  engine.LoadSceneNow(1);

  Scene& s = engine.activeScene();
  EXPECT_EQ(s.name(), "Arena");
  GameObject* spawner = s.Find("Spawner");
  GameObject* crate = s.Find("Stage/Crate");
  ASSERT_TRUE(spawner && crate);
  EXPECT_EQ(crate->tag, "Ground");
  EXPECT_EQ(crate->transform.localPosition(), Vec3(4, 0, 0));
  // Stage stands at x 10 and the copy at 4 within it, so its world x is 14.
  EXPECT_EQ(crate->transform.position(), Vec3(14, 0, 0));
  EXPECT_TRUE(crate->IsLive());
  // An inactive root is still found by name.
  ASSERT_TRUE(s.Find("Spare"));
  EXPECT_FALSE(s.Find("Spare")->activeSelf());

  auto* probe = spawner->GetComponent<DataProbe>();
  EXPECT_EQ(probe->count, 4);
  EXPECT_EQ(probe->anchor.get(), spawner->FindChild("Point"));
  EXPECT_EQ(probe->box.get(), crate->GetComponent<DataBox>());
  EXPECT_FLOAT_EQ(probe->box->width, 3);
  EXPECT_EQ(probe->spawn.get(), engine.FindTemplate("Bolt"));
  ASSERT_EQ(probe->pieces.size(), 2u);
  EXPECT_EQ(probe->pieces[1].get(), crate->FindChild("Lid"));
  // Awake ran once and already saw the anchor, so references are filled in before any component
  // awakes.
  EXPECT_EQ(probe->awakeCalls, 1);
  EXPECT_TRUE(probe->anchorSetAtAwake);

  const SceneValues* values = FindSceneValues("Arena");
  ASSERT_TRUE(values);
  // The text gives two numbers, "0 -20"; the third component is 0.
  EXPECT_EQ(values->Get("gravity", Vec3()), Vec3(0, -20, 0));
  EXPECT_EQ(values->Get("rounds", 0), 3);
  // This value names no kind in the data and reads as a string.
  EXPECT_EQ(values->Get<std::string>("title", ""), "Final");
  EXPECT_EQ(values->Get("rounds", 1.5f), 1.5f) << "a value of another type reads as the fallback";

  // A reload builds a fresh copy of the same data.
  engine.LoadSceneNow(1);
  // The count is 1 again because the probe is a new object; a reused one would have reached 2.
  EXPECT_EQ(engine.activeScene().Find("Spawner")->GetComponent<DataProbe>()->awakeCalls, 1);
}

TEST_F(SceneLoaderTest, BadScenesAreNotRegistered) {
  ASSERT_TRUE(LoadTemplatesFromText(engine, kTemplates, "t.xml", errors));
  // Each fault is the part of the message from the file name on, with the line where the problem
  // sits. The last case stops after the line number, leaving the XML parser's wording open.
  struct Case {
    const char* text;
    const char* fault;
  } cases[] = {
      {"<scene>\n<instance template=\"Nope\"/>\n</scene>", "bad.xml:2: unknown template 'Nope'"},
      {"<scene>\n<object name=\"A\"><component class=\"DataProbe\">\n<field name=\"anchor\" "
       "ref=\"B\"/></component></object>\n</scene>",
       "bad.xml:3: reference 'B' does not resolve: no object 'B'"},
      {"<scene>\n<object name=\"A\"><component class=\"DataProbe\">\n<field name=\"anchor\" "
       "ref=\"/\"/></component></object>\n</scene>",
       "bad.xml:3: reference '/' does not resolve: a scene has no single top object"},
      {"<scene>\n\n<value name=\"g\" kind=\"vec3\" value=\"down\"/></scene>",
       "bad.xml:3: value 'g': 'down' is not a vector"},
      {"<scene>\n<value name=\"g\" kind=\"colour\" value=\"1\"/></scene>",
       "bad.xml:2: unknown value kind 'colour'"},
      {"<scene>\n<instance template=\"Crate\"><object/></instance></scene>",
       "bad.xml:2: an <instance> holds nothing"},
      {"<template name=\"X\"/>", "bad.xml:1: wrong root <template>: a scene file holds <scene>"},
      {"<scene><object name=\"A\">", "bad.xml:1:"},
  };
  // Each case takes its own scene index, 10 to 17, so one wrongly registered scene cannot hide
  // behind another. The index moves on only in the HasScene check, after both calls have used it.
  int index = 10;
  for (auto& c : cases) {
    // Emptied for each case, so that errors[0] belongs to the text just tried.
    errors.clear();
    EXPECT_FALSE(RegisterSceneFromFile(engine, index, folder.Write("bad.xml", c.text), errors));
    EXPECT_FALSE(engine.HasScene(index++));
    ASSERT_FALSE(errors.empty()) << c.text;
    EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(folder.path()), std::string::npos) << "the full path is named";
  }
  errors.clear();
  EXPECT_FALSE(RegisterSceneFromFile(engine, 30, folder.path() + "/missing.xml", errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], folder.path() + "/missing.xml: cannot be read");
}

// Replaces bad.xml's folder prefix so that the messages read the same wherever the test runs.
std::string Relative(std::string text, const std::string& dir) {
  // Erases each occurrence of the folder and its slash, so "/tmp/a/odd.xml:1" with folder "/tmp/a"
  // becomes "odd.xml:1". Each pass shortens the text, so the loop ends.
  for (std::size_t i; (i = text.find(dir + "/")) != std::string::npos;)
    text.erase(i, dir.size() + 1);
  return text;
}

TEST_F(SceneLoaderTest, CheckAssetsReportsEveryProblemAndTheCount) {
  folder.Write("templates/things.xml", kTemplates);
  folder.Write("scenes/arena.xml", kArena);
  folder.Write("notes.txt", "not data");
  // Templates the game has loaded already neither collide with nor stand in for the folder's.
  ASSERT_TRUE(LoadTemplatesFromText(engine, kTemplates, "loaded.xml", errors));
  std::ostringstream good;
  EXPECT_EQ(CheckAssets(folder.path(), good), 0) << good.str();
  // Two files, not three: notes.txt is not counted.
  EXPECT_EQ(good.str(), "0 problems in 2 files\n");
  // Still just Crate and Bolt, from the load above.
  EXPECT_EQ(engine.templates().roots().size(), 2u) << "checking loads nothing";

  // The bad width costs the template its place, so menu.xml, which copies it, is reported too: one
  // mistake gives two lines.
  folder.Write("templates/broken.xml",
               "<template name=\"Broken\">\n<component class=\"DataBox\" width=\"x\"/>\n"
               "</template>");
  folder.Write("scenes/menu.xml", "<scene>\n<instance template=\"Broken\"/>\n</scene>");
  folder.Write("scenes/torn.xml", "<scene>\n<object>\n</scene>");
  folder.Write("odd.xml", "<catalogue/>");
  std::ostringstream bad;
  EXPECT_EQ(CheckAssets(folder.path(), bad), 2);
  // The order is part of the expectation: the file that does not parse comes first, then templates
  // before the scenes that use them, and last the root no checker knows. Six files are the two
  // good ones and these four.
  EXPECT_EQ(Relative(bad.str(), folder.path()),
            "scenes/torn.xml:3: Start-end tags mismatch\n"
            "templates/broken.xml:2: field 'width': 'x' is not a number\n"
            "scenes/menu.xml:2: unknown template 'Broken'\n"
            "odd.xml:1: no checker knows <catalogue> files\n"
            "4 problems in 6 files\n");

  std::ostringstream missing;
  // A folder that does not exist gives the same result as one with problems.
  EXPECT_EQ(CheckAssets(folder.path() + "/nowhere", missing), 2);
}

TEST_F(SceneLoaderTest, CheckAssetsReadsLayersFromTheFoldersPhysicsSettings) {
  folder.Write("physics.xml",
               "<physics>\n<layer name=\"Default\"/><layer name=\"Water\"/>\n</physics>");
  folder.Write("templates/fish.xml", "<template name=\"Fish\" layer=\"Water\"/>");
  std::ostringstream good;
  EXPECT_EQ(CheckAssets(folder.path(), good), 0) << good.str();
  // The same template that passed the check is refused by the engine, which has no Water layer of
  // its own.
  EXPECT_FALSE(
      LoadTemplatesFromText(engine, "<template name=\"Fish\" layer=\"Water\"/>", "f.xml", errors))
      << "the folder's layers are used only while it is checked";

  // The nameless layer is a fault in itself, and Water is no longer declared, so the fish template
  // fails as well; both must be reported.
  folder.Write("physics.xml", "<physics>\n<layer/>\n</physics>");
  std::ostringstream bad;
  EXPECT_EQ(CheckAssets(folder.path(), bad), 2);
  EXPECT_NE(Relative(bad.str(), folder.path()).find("physics.xml:2: "), std::string::npos)
      << bad.str();
  EXPECT_NE(bad.str().find("unknown layer 'Water'"), std::string::npos) << bad.str();
}

TEST_F(SceneLoaderTest, CheckersAreAddedByFileKind) {
  folder.Write("catalogues/skills.xml", "<testcatalogue>\n<skill/>\n</testcatalogue>");
  // The checker is chosen by the file's root element. The name is not plain "catalogue", because
  // the test above expects that root to have no checker.
  RegisterAssetChecker({"testcatalogue"},
                       [](AssetCheckContext&, const std::vector<AssetFile>& files,
                          std::vector<std::string>& problems) {
                         // A checker gets its files together and appends its own messages; At puts
                         // the file and line in front.
                         for (auto& f : files)
                           for (auto s : f.src->doc.document_element().children("skill"))
                             if (!s.attribute("name"))
                               problems.push_back(f.src->At(s) + ": a skill needs a name");
                       });
  std::ostringstream out;
  EXPECT_EQ(CheckAssets(folder.path(), out), 2);
  // The summary uses the singular for one problem and one file.
  EXPECT_EQ(Relative(out.str(), folder.path()),
            "catalogues/skills.xml:2: a skill needs a name\n1 problem in 1 file\n");
}

}  // namespace
}  // namespace sl::test
