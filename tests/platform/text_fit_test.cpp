// Labels fitted to their boxes in the game's typeface: kept, shrunk, wrapped, or reported by
// the data check when even the smallest size cannot hold them; drawn inside their box.
#include "platform/ui/text_fit.h"

#include <gtest/gtest.h>

#include "platform/data/scene_loader.h"
#include "platform/data/template_loader.h"
#include "platform/engine.h"
#include "platform/game_font.h"
#include "platform/log.h"
#include "platform/scene_painter.h"
#include "platform/software_canvas.h"
#include "platform/widgets.h"

namespace sl::test {
namespace {

// FitText takes its measuring function as an argument; this one gives it the real widths of the
// game's font, so the expected results below depend on that typeface.
Vec2 Measure(const std::string& line, float size) { return GameFont::Shared().Measure(line, size); }

class TextFit : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only a missing font package skips: a font module that fails to load must not.
    std::string message;
    // A skip in SetUp keeps the test body from running, and so does the fatal check below, so no
    // test measures with a font that is not there.
    if (GameFontPath(message).empty()) GTEST_SKIP() << message;
    ASSERT_TRUE(GameFont::Shared().available()) << "the font module did not load";
    Log::SetEcho(false);
  }
  void TearDown() override { Log::SetEcho(true); }
};

TEST_F(TextFit, LabelsKeepShrinkOrWrapToTheirBox) {
  const std::string sentence =
      "Training: your opponent does not fight back. Refresh puts it back in the middle.";
  // text, box, size and wrap go into FitText; fits, lines and shrunk are what must come out. A
  // lines value of 0 leaves the count unchecked, as for the wrapped text that is too tall.
  struct Case {
    const char* name;
    std::string text;
    Vec2 box;
    float size;
    bool wrap;
    bool fits;
    std::size_t lines;
    bool shrunk;
  };
  const Case cases[] = {
      {"short text stays as it is", "OK", {200, 40}, 30, false, true, 1, false},
      {"a wide button label shrinks", "CHOOSE OPPONENT", {260, 60}, 30, false, true, 1, true},
      {"a sentence wraps at full size", sentence, {900, 200}, 32, true, true, 2, false},
      {"a sentence that may not wrap does not fit",
       sentence,
       {900, 200},
       32,
       false,
       false,
       1,
       true},
      {"a break in the text starts a line", "YOUR\nTEAM", {300, 100}, 24, false, true, 2, false},
      {"wrapped lines too tall for the box", sentence, {300, 60}, 32, true, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FittedText fit = FitText(c.text, c.box, c.size, c.wrap, Measure);
    EXPECT_EQ(fit.fits, c.fits);
    if (c.lines) {
      EXPECT_EQ(fit.lines.size(), c.lines);
    }
    EXPECT_EQ(fit.size < c.size, c.shrunk) << fit.size;
    // Holds for the texts that do not fit as well: shrinking stops near the floor instead of going
    // on until the text is tiny. The 1 leaves a unit of slack.
    EXPECT_GE(fit.size, c.size * kTextShrinkFloor - 1);
    if (fit.fits) {
      // Measured again at the size FitText returned, not the one asked for, since the lines were
      // broken for that size. Half a unit of excess width is tolerated.
      for (const std::string& line : fit.lines)
        EXPECT_LE(Measure(line, fit.size).x, c.box.x + 0.5f);
    }
  }
}

TEST_F(TextFit, AWrappedLabelIsDrawnInsideItsBox) {
  Engine engine;
  GameObject* o = engine.CreateObject("Help");
  // The box is centred on (640, 360) and 420 by 160 in size, so it covers x from 430 to 850 and y
  // from 280 to 440, the limits used in the pixel loop below.
  o->AddComponent<RectTransform>()->Place({0, 0}, {640, 360}, {420, 160});
  Text* t = o->AddComponent<Text>();
  t->text = "Your opponent does not fight back in training.";
  t->fontSize = 36;
  t->wrap = true;
  SoftwareCanvas canvas(1280, 720);
  canvas.Clear({0, 0, 0, 1});
  engine.widgets().Draw(canvas);
  int outside = 0, inside = 0;
  std::vector<bool> inkRow(720, false);
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) {
      // The canvas was cleared to black, so a pixel with any red in it is ink from the label.
      if (canvas.At(x, y).r == 0) continue;
      const bool in = x >= 430 && x < 850 && y >= 280 && y < 440;
      (in ? inside : outside)++;
      inkRow[y] = true;
    }
  EXPECT_EQ(outside, 0);
  // Without this a label that drew nothing would pass, as it has no pixel outside either.
  EXPECT_GT(inside, 500);
  int bands = 0;
  // Counts the rows where ink begins after a row without any. Ink in rows 300 to 330 and 345 to
  // 375, for example, begins twice and gives two bands, one for each line of text.
  for (int y = 1; y < 720; ++y) bands += inkRow[y] && !inkRow[y - 1];
  EXPECT_GE(bands, 2) << "more than one line";
}

TEST_F(TextFit, TheDataCheckNamesATextThatCannotFit) {
  Engine engine;
  std::vector<std::string> errors;
  ASSERT_TRUE(LoadTemplatesFromText(engine, R"(<template name="Panel">
    <component class="RectTransform" anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/>
    <object name="Fits">
      <component class="RectTransform" sizeDelta="300 80"/>
      <component class="Text" text="ADD TO OPPONENTS" fontSize="28"/>
    </object>
    <object name="Button">
      <component class="RectTransform" sizeDelta="160 60"/>
      <object name="Label">
        <component class="RectTransform" anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/>
        <component class="Text" text="CHOOSE YOUR OPPONENT NOW" fontSize="30"/>
      </object>
    </object>
  </template>)",
                                    "panel.xml", errors))
      << errors.front();
  std::vector<std::string> problems;
  // The label is stretched over its parent with no size of its own, so its box is the button's 160
  // by 60 and the text is too long for it even when shrunk. The text under Fits must not be
  // counted.
  EXPECT_EQ(CheckTextFit(*engine.FindTemplate("Panel"), problems), 1);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("Panel/Button/Label"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("CHOOSE YOUR OPPONENT NOW"), std::string::npos) << problems[0];

  // A scene is checked the same way, the fault naming its file.
  auto scene = ParseSceneText(R"(<scene name="S">
    <object name="Canvas">
      <component class="RectTransform" anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/>
      <object name="Title">
        <component class="RectTransform" sizeDelta="100 40"/>
        <component class="Text" text="SOLO — CHOOSE YOUR FIGHTER" fontSize="40"/>
      </object>
    </object>
  </scene>)",
                              "s.xml", errors);
  ASSERT_NE(scene, nullptr) << errors.front();
  // CheckScene appends to the same list, so it is emptied for the count below to cover the check
  // alone.
  errors.clear();
  EXPECT_FALSE(CheckScene(
      engine, *scene, [](const std::string&) { return nullptr; }, errors));
  ASSERT_EQ(errors.size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(errors[0].rfind("s.xml: ", 0), 0u) << errors[0];
}

// Two buttons side by side whose labels come closer than their letters' height read as one
// label ("RESET BOTH FOE TO MIDDLE"), even when each fits its own box; the same buttons
// further apart pass, and a button on a panel over the row is never shown with it.
TEST_F(TextFit, TheDataCheckNamesButtonLabelsThatRunTogether) {
  // Reset spans x from 16 to 166. A second button at 174 leaves 8 units between the boxes and is
  // refused, one at 198 leaves 32 and passes, and one at 100 overlaps Reset by 66 and is taken as
  // lying over it.
  struct Case {
    const char* what;
    int secondAt, secondWidth;
    bool refused;
  };
  for (const Case& c : {Case{"the labels almost touch", 174, 180, true},
                        Case{"a clear gap between them", 198, 200, false},
                        Case{"one button over the other", 100, 180, false}}) {
    SCOPED_TRACE(c.what);
    // Anchors and pivot are all at the top left, which makes x the button's left edge and puts
    // every button in the same row, 146 below the top.
    auto button = [](const char* name, int x, int width, const char* label) {
      return std::string("<object name=\"") + name +
             "\"><component class=\"RectTransform\" anchorMin=\"0 1\" anchorMax=\"0 1\" "
             "pivot=\"0 1\" anchoredPosition=\"" +
             std::to_string(x) + " -146\" sizeDelta=\"" + std::to_string(width) +
             " 46\"/><component class=\"Button\"/><object name=\"Label\"><component "
             "class=\"RectTransform\" anchorMin=\"0 0\" anchorMax=\"1 1\" sizeDelta=\"0 0\"/>"
             "<component class=\"Text\" text=\"" +
             label + "\" fontSize=\"20\"/></object></object>";
    };
    // A new engine for each case, so that FindTemplate cannot return the Band of the case before.
    Engine engine;
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadTemplatesFromText(
        engine,
        "<template name=\"Band\"><component class=\"RectTransform\" anchorMin=\"0 0\" "
        "anchorMax=\"1 1\" sizeDelta=\"0 0\"/>" +
            button("Reset", 16, 150, "RESET BOTH") +
            button("Middle", c.secondAt, c.secondWidth, "FOE TO MIDDLE") + "</template>",
        "band.xml", errors))
        << errors.front();
    std::vector<std::string> problems;
    // The pair counts as one problem, not one for each label.
    EXPECT_EQ(CheckTextFit(*engine.FindTemplate("Band"), problems), c.refused ? 1 : 0);
    // A wrong count above does not end the test, so the size is checked again before problems[0]
    // is read.
    if (!c.refused || problems.size() != 1) continue;
    EXPECT_NE(problems[0].find("\"Band/Reset/Label\" and \"Band/Middle/Label\""), std::string::npos)
        << problems[0];
    EXPECT_NE(problems[0].find("read as one"), std::string::npos) << problems[0];
  }
}

}  // namespace
}  // namespace sl::test
