// The physics settings file: layers, the collision matrix, gravity and located errors.
#include "platform/layers.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/data/asset_check.h"
#include "support/temp_folder.h"

namespace sl {
namespace {

TEST(LayersTest, ProjectFileNamesTheFighterLayersAndTheirMatrix) {
  PhysicsSettings s;
  std::string error;
  ASSERT_TRUE(LoadPhysicsSettingsFile(ProjectPhysicsSettingsPath(), s, error)) << error;
  EXPECT_EQ(s.NameToLayer("Default"), 0);
  EXPECT_EQ(s.LayerToName(s.NameToLayer("IgnoreRaycast")), "IgnoreRaycast");
  EXPECT_EQ(s.NameToLayer("NoSuchLayer"), -1);
  EXPECT_EQ(s.LayerToName(31), "");
  EXPECT_EQ(s.LayerToName(-1), "");
  const char* fighters[] = {"Player", "Enemy", "PlayerUsingSkill", "Teleport"};
  for (const char* a : fighters) {
    SCOPED_TRACE(a);
    EXPECT_TRUE(s.CanTouch(s.NameToLayer(a), s.NameToLayer("Ground")));
    EXPECT_TRUE(s.CanTouch(s.NameToLayer(a), s.NameToLayer("Skill")));
    // The inner loop also pairs each layer with itself and takes each pair in both orders, 16
    // checks in all, so fighters of one kind pass through each other too.
    for (const char* b : fighters)
      EXPECT_FALSE(s.CanTouch(s.NameToLayer(a), s.NameToLayer(b))) << b;
  }
  EXPECT_LT(s.gravity.y, 0);
}

TEST(LayersTest, MatrixRulesApplyInOrder) {
  // A takes index 1 because 0 is Default. B asks for 7, and C then gets 2, not 8: a given index
  // does not move the automatic count on.
  const std::string text = R"(<physics gravity="-9.5">
  <layer name="A"/>
  <layer name="B" index="7"/>
  <layer name="C"/>
  <ignore a="A" b="*"/>
  <touch a="B" b="A"/>
</physics>)";
  PhysicsSettings s;
  std::string error;
  ASSERT_TRUE(ParsePhysicsSettings(text, "t.xml", s, error)) << error;
  EXPECT_EQ(s.NameToLayer("A"), 1);
  EXPECT_EQ(s.NameToLayer("B"), 7);
  EXPECT_EQ(s.NameToLayer("C"), 2);
  EXPECT_FLOAT_EQ(s.gravity.y, -9.5f);
  int a = 1, b = 7, c = 2;
  // The ignore rule with "*" covers A against itself as well. The later touch rule then opens A
  // and B again, in both orders, and leaves A and C closed. Swapping the two rules would close all
  // of A's pairs. No rule names B with C, so they keep the default, which is to touch.
  EXPECT_FALSE(s.CanTouch(a, a));
  EXPECT_FALSE(s.CanTouch(c, a));
  EXPECT_TRUE(s.CanTouch(a, b));
  EXPECT_TRUE(s.CanTouch(b, a));
  EXPECT_TRUE(s.CanTouch(b, c));
  EXPECT_FALSE(s.CanTouch(a, 40));
}

TEST(LayersTest, BadFilesNameFileLineAndFault) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"<physics>\n<layer name=\"A\">", "bad.xml:2:"},
      {"<world/>", "bad.xml:1: root element must be <physics>"},
      {"<physics gravity=\"down\"/>", "bad.xml:1: gravity \"down\" is not a number"},
      {"<physics>\n\n<layer/>\n</physics>", "bad.xml:3: <layer> needs a name"},
      {"<physics>\n<layer name=\"A\"/>\n<layer name=\"A\" index=\"3\"/></physics>",
       "bad.xml:3: layer \"A\" is declared twice"},
      {"<physics><layer name=\"A\" index=\"32\"/></physics>",
       "bad.xml:1: layer index \"32\" is not in 0..31"},
      {"<physics><layer name=\"A\" index=\"0\"/></physics>", "bad.xml:1: layer 0 is \"Default\""},
      {"<physics><layer name=\"A\"/>\n<ignore a=\"A\" b=\"Ghost\"/></physics>",
       "bad.xml:2: unknown layer \"Ghost\""},
      {"<physics><ignore a=\"Default\"/></physics>", "bad.xml:1: <ignore> needs attribute \"b\""},
      {"<physics>\n<gravity y=\"1\"/></physics>", "bad.xml:2: unknown element <gravity>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PhysicsSettings s;
    std::string error;
    EXPECT_FALSE(ParsePhysicsSettings(c.text, "bad.xml", s, error));
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
  }
  PhysicsSettings s;
  std::string error;
  EXPECT_FALSE(LoadPhysicsSettingsFile("/nonexistent/physics.xml", s, error));
  EXPECT_EQ(error, "/nonexistent/physics.xml: cannot be read");
  // A FIFO in its place is refused at once; start-up never waits for a writer.
  test::TempFolder dir;
  const std::string fifo = dir.Fifo("physics.xml");
  bool loaded = true;
  EXPECT_TRUE(
      test::ReturnsWithoutWaiting(fifo, [&] { loaded = LoadPhysicsSettingsFile(fifo, s, error); }));
  EXPECT_FALSE(loaded);
  EXPECT_EQ(error, fifo + ": is not a plain file");
}

TEST(LayersTest, MaskFromNames) {
  std::string error;
  // GetMask and the free NameToLayer take no settings object, so the project's settings have to be
  // loaded before either is used.
  ASSERT_TRUE(LoadProjectPhysicsSettings(error)) << error;
  LayerMask m = LayerMask::GetMask({"Player", "Enemy", "Nothing"});
  EXPECT_TRUE(m.Contains(NameToLayer("Player")));
  EXPECT_TRUE(m.Contains(NameToLayer("Enemy")));
  EXPECT_FALSE(m.Contains(NameToLayer("Ground")));
  EXPECT_FALSE(m.Contains(-1));
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

TEST(LayersTest, AssetCheckReadsTheSettingsFileFirst) {
  struct Case {
    const char* physics;
    const char* expected;  // a fragment of the report
    int status;
  };
  const Case cases[] = {
      {"<physics><layer name=\"Hero\"/></physics>", "0 problems", 0},
      {"<physics>\n\n<ignore a=\"Hero\" b=\"Ghost\"/></physics>",
       "physics.xml:3: unknown layer \"Hero\"", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.physics);
    test::TempFolder dir;
    test::WriteFile(dir / "physics.xml", c.physics);
    // A template on a layer only the folder's own table names.
    test::WriteFile(dir / "hero.xml",
                    "<template name=\"Hero\" layer=\"Hero\"><component class=\"BoxCollider2D\"/>"
                    "</template>");
    std::ostringstream report;
    int status = CheckAssets(dir.path(), report);
    EXPECT_EQ(status, c.status) << report.str();
    EXPECT_NE(report.str().find(c.expected), std::string::npos) << report.str();
  }
  std::string error;
  ASSERT_TRUE(LoadProjectPhysicsSettings(error)) << error;
}

}  // namespace
}  // namespace sl
