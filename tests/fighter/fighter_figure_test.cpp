// The figure's data reader (located faults) and the placing of parts by a pose.
#include "fighter/fighter_figure.h"

#include <gtest/gtest.h>

#include "platform/xml_source.h"

namespace sl {
namespace {

// Parses a component element with its text lent, as the template loader does.
bool Parse(const std::string& xml, Figure& out, std::string& error) {
  pugi::xml_document doc;
  // Malformed XML returns false with error still empty, so a slip in a test's own text shows up as
  // an empty fault and not as a misleading message.
  if (!doc.load_string(xml.c_str())) return false;
  // The scope must outlive the ParseFigure call below. The expected line numbers are counted in
  // this text, so xml has to be the very string the document was loaded from.
  XmlSourceScope lend(doc, xml);
  return ParseFigure(doc.first_child(), out, error);
}

std::string FaultOf(const std::string& parts) {
  Figure f;
  std::string error;
  std::string xml = "<component class=\"FighterFigure\">\n" + parts + "\n</component>";
  // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and this function must
  // return a string.
  EXPECT_FALSE(Parse(xml, f, error)) << parts;
  return error;
}

TEST(FigureData, FaultsNameTheLineAndThePart) {
  // A valid first part, so the element after it is the one at fault. The swap cases also rely on
  // its colour: #102030 is found, #ff0000 is not.
  const std::string root = "<part name=\"hips\" size=\"0.4 0.2\" color=\"#102030\"/>\n";
  struct Case {
    std::string parts, fault;
  };
  const Case cases[] = {
      {root + "<part name=\"arm\" parent=\"torso\" size=\"1 1\" color=\"#ffffff\"/>",
       "line 3: part \"arm\": parent \"torso\" is not a part defined before it"},
      {root + "<part name=\"arm\" size=\"1 1\" color=\"#ffffff\"/>",
       "line 3: part \"arm\": needs a parent (only the first part is the root)"},
      {root + "<part name=\"hips\" parent=\"hips\" size=\"1 1\" color=\"#ffffff\"/>",
       "line 3: part \"hips\": defined twice"},
      {"<part name=\"a\" shape=\"star\" size=\"1 1\" color=\"#ffffff\"/>",
       "line 2: part \"a\": shape \"star\" is not box, ellipse, capsule or polygon"},
      {"<part name=\"a\" size=\"1 0\" color=\"#ffffff\"/>",
       "line 2: part \"a\": size must be above 0 both ways"},
      {"<part name=\"a\" size=\"1\" color=\"#ffffff\"/>",
       "line 2: part \"a\": size=\"1\" is not two numbers \"x y\""},
      {"<part name=\"a\" shape=\"polygon\" points=\"0 0 1 1\" color=\"#ffffff\"/>",
       "line 2: part \"a\": a polygon needs points=\"x y x y x y ...\" (three points or more)"},
      {"<part name=\"a\" size=\"1 1\" color=\"red\"/>",
       "line 2: part \"a\": color=\"red\" is not #rrggbb or #rrggbbaa"},
      {"<part name=\"a\" size=\"1 1\"/>", "line 2: part \"a\": <part> needs attribute \"color\""},
      {"<part name=\"a\" size=\"1 1\" color=\"#ffffff\" depth=\"2\"/>",
       "line 2: part \"a\": unknown attribute \"depth\" on <part>"},
      {"<bone name=\"a\"/>", "line 2: unknown element <bone> in a figure"},
      {"", "line 1: a figure needs at least one <part>"},
      {root + "<swap from=\"#ff0000\" to=\"#00ff00\"/>",
       "line 3: <swap> from=\"#ff0000\" is the colour of no part (swaps follow the parts)"},
      {root + "<swap from=\"#102030\" to=\"blue\"/>",
       "line 3: <swap> to=\"blue\" is not #rrggbb or #rrggbbaa"},
      {root + "<swap from=\"#102030\" to=\"#000000\" by=\"1\"/>",
       "line 3: unknown attribute \"by\" on <swap>"},
  };
  for (const Case& c : cases) EXPECT_EQ(FaultOf(c.parts), c.fault);
}

TEST(FigureData, APoseTurnsAPartWithItsChildrenAndDrawsInOrder) {
  Figure f;
  std::string error;
  // Parents are defined ahead of their children, while the order values 5, 9 and 1 ask for a
  // different drawing sequence.
  ASSERT_TRUE(Parse(R"(<component class="FighterFigure">
    <part name="torso" size="0.4 0.6" offset="0 0.3" color="#ff0000" order="5"/>
    <part name="arm" parent="torso" shape="capsule" size="0.1 0.5" pivot="0 0.5" offset="0 -0.25"
          color="#00ff00" order="9"/>
    <part name="hand" parent="arm" shape="ellipse" size="0.1 0.1" pivot="0 -0.5" color="#0000ff"
          order="1"/>
  </component>)",
                    f, error))
      << error;
  Pose pose;
  pose["arm"].angle = 90;  // swings forward: the arm now points along +x
  pose["hand"].color = Color{1, 1, 1, 0.5f};
  std::vector<PlacedPart> placed = PlaceFigure(f, pose);
  // Stops the test here on a wrong count, since the lines below index up to placed[2].
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed[0].part->name, "hand");  // order 1 first, then 5, then 9
  EXPECT_EQ(placed[2].part->name, "arm");
  const PlacedPart& arm = placed[2];
  // The torso's centre is at (0, 0.3) and the arm's joint at (0, 0.5). The quarter turn takes the
  // arm's offset (0, -0.25) to (0.25, 0), which gives a centre of (0.25, 0.5).
  EXPECT_NEAR(arm.centre.x, 0.25f, 1e-5f);
  EXPECT_NEAR(arm.centre.y, 0.5f, 1e-5f);
  const PlacedPart& hand = placed[0];
  // The hand's pivot (0, -0.5) turns with the arm to (0.5, 0) and is added to the arm's joint at
  // (0, 0.5).
  EXPECT_NEAR(hand.joint.x, 0.5f, 1e-5f);  // carried by the arm's turn
  EXPECT_NEAR(hand.joint.y, 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(hand.color.b, 1);
  EXPECT_FLOAT_EQ(hand.color.a, 0.5f);  // a pose colour tints
  // The lowest point is the torso's bottom, 0.3 - 0.6 / 2 = 0. The rightmost is the hand's edge,
  // 0.5 + 0.1 / 2 = 0.55.
  FigureBounds b = BoundsOf(placed);
  EXPECT_NEAR(b.min.y, 0, 1e-5f);
  EXPECT_NEAR(b.max.x, 0.55f, 1e-5f);
}

}  // namespace
}  // namespace sl
