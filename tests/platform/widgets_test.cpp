// Widgets through the real engine tick: fingers and pointer on buttons, what lies on top,
// controls lost while held, toggles, sliders, data wiring and layout on other screens.
#include "platform/widgets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/data/template_loader.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/input_file.h"
#include "platform/log.h"
#include "platform/render.h"

namespace sl::test {

// A target for wired calls.
class WidgetProbe : public Component {
  // Keeps the last argument or the number of calls for each operation, so a test can tell which
  // wired call ran and with what value.
  SL_COMPONENT(WidgetProbe, Component)
 public:
  int hits = 0;
  int count = 0;
  float level = 0;
  void Hit() { ++hits; }
  void SetCount(int c) { count = c; }
  void SetLevel(float l) { level = l; }
};

// Wired calls find these operations by the names given here, and the argument type takes part in
// the match: SetLevel takes a float, so wiring that passes it an int is reported as having no such
// operation.
SL_DEFINE_COMPONENT(WidgetProbe) {
  b.Op("Hit", &WidgetProbe::Hit)
      .Op("SetCount", &WidgetProbe::SetCount)
      .Op("SetLevel", &WidgetProbe::SetLevel);
}

namespace {

using E = InputEvent;

class WidgetTest : public ::testing::Test {
 protected:
  // Only the echo is turned off. Messages are still kept, and a test below searches them with
  // Log::Contains. The setting outlives the fixture, so TearDown has to turn it back on.
  void SetUp() override { Log::SetEcho(false); }
  void TearDown() override { Log::SetEcho(true); }

  // A control of type T centred at `centre` of the 1280 x 720 canvas (pixels on the default
  // screen), journaling its events under its name.
  template <class T = Button>
  T* Make(const std::string& name, Vec2 centre, Vec2 size = {160, 160},
          GameObject* parent = nullptr) {
    GameObject* o = engine.CreateObject(name, parent);
    // The anchor is the parent's origin corner, so the centre is in canvas pixels as long as the
    // parent, if it has a rectangle, fills the canvas.
    o->AddComponent<RectTransform>()->Place({0, 0}, centre, size);
    T* c = o->template AddComponent<T>();
    Listen(*c, name);
    return c;
  }
  // Each listener holds its own copy of the name, so the caller's string may go away. The journal
  // belongs to the fixture, which must outlive any event fired.
  void Listen(Selectable& s, const std::string& name) {
    s.onPress.AddListener([this, name] { journal.push_back(name + ".press"); });
    s.onRelease.AddListener([this, name] { journal.push_back(name + ".release"); });
    s.onClick.AddListener([this, name] { journal.push_back(name + ".click"); });
  }
  // The journal is emptied first, so the result holds just what fired during this one tick.
  // Anything fired from code between two calls is dropped. Events are queued in the given order
  // and handled when the engine ticks.
  std::vector<std::string> TickWith(const std::vector<InputEvent>& events) {
    journal.clear();
    for (const InputEvent& e : events) engine.input().Push(e);
    engine.Tick();
    return journal;
  }

  Engine engine;
  std::vector<std::string> journal;
};

// ---- fingers and pointer on two buttons ----

struct PressTick {
  // An empty list still runs a tick, which checks that a held button does not fire again.
  std::vector<InputEvent> events;
  std::vector<std::string> fired;
  std::string held;  // names of the held buttons after the tick
};
// The ticks of one case run on the same engine, so each one starts with the fingers and buttons as
// the last one left them.
struct PressCase {
  const char* name;
  std::vector<PressTick> ticks;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class TwoButtons : public WidgetTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(TwoButtons, PressReleaseAndClickPerFinger) {
  // At the default size of 160, Charge covers x 120 to 280 and Move 920 to 1080, both y 70 to 230.
  // The cases depend on this: x 250 is still on Charge, while 600 is on neither.
  Button* charge = Make("Charge", {200, 150});
  Button* move = Make("Move", {1000, 150});
  int t = 0;
  for (const PressTick& tick : GetParam().ticks) {
    EXPECT_EQ(TickWith(tick.events), tick.fired) << "tick " << t;
    std::string held =
        std::string(charge->isPressed() ? "Charge " : "") + (move->isPressed() ? "Move " : "");
    // Each held name is added with a trailing space, always Charge before Move. The last space is
    // cut so that the text matches the case, for example "Charge Move".
    if (!held.empty()) held.pop_back();
    EXPECT_EQ(held, tick.held) << "tick " << t;
    ++t;
  }
}

// Stands for a tick in which no event fires.
const std::vector<std::string> kNone;

// A press belongs to the finger that began it on the button. Sliding off ends it without a click,
// and sliding back does not start a new one. With two fingers on one button, lifting the first
// gives a click but no release, because the second still holds it. Losing focus releases what is
// held without a click.
INSTANTIATE_TEST_SUITE_P(
    Widgets, TwoButtons,
    ::testing::Values(
        PressCase{"DashIsChargeHeldWhileMovePresses",
                  {{{E::TouchDown(1, 200, 150)}, {"Charge.press"}, "Charge"},
                   {{E::TouchDown(2, 1000, 150)}, {"Move.press"}, "Charge Move"},
                   {{E::TouchUp(2, 1010, 160)}, {"Move.release", "Move.click"}, "Charge"},
                   {{}, kNone, "Charge"},
                   {{E::TouchUp(1, 200, 150)}, {"Charge.release", "Charge.click"}, ""}}},
        PressCase{"FingerSlidingOffReleasesWithoutClick",
                  {{{E::TouchDown(1, 200, 150)}, {"Charge.press"}, "Charge"},
                   {{E::TouchMove(1, 250, 150)}, kNone, "Charge"},
                   {{E::TouchMove(1, 600, 150)}, {"Charge.release"}, ""},
                   {{E::TouchMove(1, 200, 150)}, kNone, ""},
                   {{E::TouchUp(1, 200, 150)}, kNone, ""}}},
        PressCase{"LiftOutsideGivesNoClick",
                  {{{E::TouchDown(1, 200, 150)}, {"Charge.press"}, "Charge"},
                   {{E::TouchUp(1, 700, 150)}, {"Charge.release"}, ""}}},
        PressCase{"TapWithinOneTick",
                  {{{E::TouchDown(1, 200, 150), E::TouchUp(1, 200, 150)},
                    {"Charge.press", "Charge.release", "Charge.click"},
                    ""}}},
        PressCase{"TwoFingersOnOneButtonHoldItUntilTheLastLifts",
                  {{{E::TouchDown(1, 180, 150)}, {"Charge.press"}, "Charge"},
                   {{E::TouchDown(2, 220, 150)}, kNone, "Charge"},
                   {{E::TouchUp(1, 180, 150)}, {"Charge.click"}, "Charge"},
                   {{E::TouchUp(2, 220, 150)}, {"Charge.release", "Charge.click"}, ""}}},
        PressCase{"SlidingOntoAButtonDoesNotPressIt",
                  {{{E::TouchDown(1, 600, 150)}, kNone, ""},
                   {{E::TouchMove(1, 1000, 150)}, kNone, ""},
                   {{E::TouchUp(1, 1000, 150)}, kNone, ""}}},
        PressCase{"PointerAndFingerWorkApart",
                  {{{E::TouchDown(1, 200, 150)}, {"Charge.press"}, "Charge"},
                   {{E::PointerDown(1000, 150)}, {"Move.press"}, "Charge Move"},
                   {{E::PointerUp(1000, 150)}, {"Move.release", "Move.click"}, "Charge"},
                   {{E::FocusLost()}, {"Charge.release"}, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what lies on top ----

struct StackCase {
  const char* name;
  bool aboveInteractable;
  bool aboveShown;
  bool blockerImage;  // a raycast-target image over both
  bool plainImage;    // an image that does not block
  // Name of the button that must get the press, or empty when no button may get it.
  const char* pressed;
};
void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }

class Stacking : public WidgetTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(Stacking, ThePressGoesToTheTopmostInteractiveControl) {
  const StackCase& c = GetParam();
  GameObject* root = engine.CreateObject("Canvas");
  // The root fills the canvas, so the positions given to its children are still canvas pixels.
  root->AddComponent<RectTransform>()->Stretch();
  Make("Below", {640, 360}, {300, 300}, root);
  // Creation order matters: Above comes after Below and covers its middle, and the cover, when
  // there is one, comes last and lies over both. The touch at (640, 360) is inside all of them, so
  // only the stacking rules decide who gets it.
  Button* above = Make("Above", {640, 360}, {200, 200}, root);
  above->SetInteractable(c.aboveInteractable);
  above->gameObject()->SetActive(c.aboveShown);
  if (c.blockerImage || c.plainImage) {
    GameObject* cover = engine.CreateObject("Cover", root);
    cover->AddComponent<RectTransform>()->Stretch();
    cover->AddComponent<Image>()->raycastTarget = c.blockerImage;
  }
  auto fired = TickWith({E::TouchDown(1, 640, 360)});
  // A blocking image swallows the touch. It must not fall through to a button underneath, so the
  // whole journal has to be empty.
  if (std::string(c.pressed).empty())
    EXPECT_TRUE(fired.empty());
  else
    EXPECT_EQ(fired, (std::vector<std::string>{std::string(c.pressed) + ".press"}));
}

INSTANTIATE_TEST_SUITE_P(
    Widgets, Stacking,
    ::testing::Values(StackCase{"LaterSiblingIsOnTop", true, true, false, false, "Above"},
                      StackCase{"NonInteractableIsPassedBy", false, true, false, false, "Below"},
                      StackCase{"HiddenIsPassedBy", true, false, false, false, "Below"},
                      StackCase{"RaycastTargetImageBlocks", true, true, true, false, ""},
                      StackCase{"PlainImageDoesNotBlock", true, true, false, true, "Above"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetTest, NonInteractableButtonIgnoresFingersAndCode) {
  Button* b = Make("B", {640, 360});
  b->SetInteractable(false);
  EXPECT_TRUE(TickWith({E::TouchDown(1, 640, 360), E::TouchUp(1, 640, 360)}).empty());
  // The same rule holds for calls from code: none of the three may fire an event or leave the
  // button held.
  b->Press();
  b->Click();
  b->Tap();
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(b->isPressed());

  b->SetInteractable(true);
  // A tap from code fires its three events at once, without a tick. The journal is still empty
  // from the checks above, so it holds this tap alone.
  b->Tap();
  EXPECT_EQ(journal, (std::vector<std::string>{"B.press", "B.release", "B.click"}));
}

TEST_F(WidgetTest, ControlLostWhileHeldReleasesWithoutClick) {
  GameObject* panel = engine.CreateObject("Panel");
  Button* inPanel = Make("InPanel", {200, 150}, {160, 160}, panel);
  Button* other = Make("Other", {1000, 150});
  // Both buttons have to be held before they are lost, each in its own way: one through its
  // inactive parent, the other by its own interactable flag.
  TickWith({E::TouchDown(1, 200, 150), E::TouchDown(2, 1000, 150)});
  panel->SetActive(false);
  other->SetInteractable(false);
  // The releases come from the tick that follows, not from the calls that disabled the buttons.
  // TickWith clears the journal first, so a release fired earlier would be missing here.
  EXPECT_EQ(TickWith({}), (std::vector<std::string>{"InPanel.release", "Other.release"}));
  // Both buttons are usable again while the fingers are still down. The old press must not come
  // back to life, so lifting the fingers gives neither a release nor a click.
  panel->SetActive(true);
  other->SetInteractable(true);
  EXPECT_TRUE(TickWith({E::TouchUp(1, 200, 150), E::TouchUp(2, 1000, 150)}).empty());
  EXPECT_FALSE(inPanel->isPressed());
  // A lost press must also drop its pointer, or an entry for a finger that has lifted would stay
  // behind.
  EXPECT_EQ(engine.widgets().heldPointers(), 0u);
}

TEST_F(WidgetTest, ListenerHidingItsPanelStopsLaterEventsOfTheTick) {
  GameObject* panel = engine.CreateObject("Panel");
  Button* close = Make("Close", {640, 360}, {160, 160}, panel);
  close->onClick.AddListener([panel] { panel->SetActive(false); });
  // The second tap of the same tick lands where the hidden button was.
  auto fired = TickWith({E::TouchDown(1, 640, 360), E::TouchUp(1, 640, 360),
                         E::TouchDown(2, 640, 360), E::TouchUp(2, 640, 360)});
  // Events of one tick are handled one at a time against the current scene. The first click hides
  // the panel, so the second tap finds no button, although it was queued before the panel was
  // hidden.
  EXPECT_EQ(fired, (std::vector<std::string>{"Close.press", "Close.release", "Close.click"}));
}

// ---- toggles and sliders ----

TEST_F(WidgetTest, ToggleFromCodeFiresNothingAndAUserClickFlipsAndFires) {
  Toggle* sound = Make<Toggle>("Sound", {640, 360});
  GameObject* mark = engine.CreateObject("Check", sound->gameObject());
  sound->checkmark = mark;
  GameObject* target = engine.CreateObject("Settings");
  auto* probe = target->AddComponent<WidgetProbe>();
  // Starts at a value that no toggle state can produce, so an unwanted call with 0 or 1 would
  // show.
  probe->count = -1;
  // No argument is given, so the toggle passes its own new state as an int: 0 for off, 1 for on.
  sound->AddCall("changed", target, "SetCount");
  std::vector<bool> changes;
  sound->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

  sound->SetIsOn(false);
  EXPECT_FALSE(sound->isOn);
  EXPECT_FALSE(mark->activeSelf());
  // Leaves the toggle on, so the user's click below must turn it off. Both the listener and the
  // wired call have to stay silent up to that point.
  sound->SetIsOn(true);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(probe->count, -1);

  TickWith({E::TouchDown(1, 640, 360), E::TouchUp(1, 640, 360)});
  EXPECT_FALSE(sound->isOn);
  EXPECT_FALSE(mark->activeSelf());
  EXPECT_EQ(changes, (std::vector<bool>{false}));
  EXPECT_EQ(probe->count, 0);
  // A tap from code counts as a click and so fires, unlike SetIsOn. It flips the toggle back on,
  // and the probe gets 1.
  sound->Tap();
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  EXPECT_EQ(probe->count, 1);
}

struct ClampCase {
  float min, max;
  bool whole;
  float set, expect;
};

TEST_F(WidgetTest, SliderClampsAndFiresNothingFromCode) {
  // Whole numbers round to the nearest, so 3.4 gives 3 and 4.6 gives 5. The result must stay in
  // range even where no whole number fits, as between 0.2 and 0.8. A reversed range and NaN both
  // end at the minimum.
  const ClampCase cases[] = {
      {0, 1, false, 0.35f, 0.35f}, {0, 1, false, -2, 0},  {0, 1, false, 7, 1},
      {2, 5, true, 3.4f, 3},       {2, 5, true, 4.6f, 5}, {0.2f, 0.8f, true, 0.5f, 0.2f},
      {1, 0, false, 2, 1},         {0, 1, false, NAN, 0},
  };
  Slider* s = Make<Slider>("Bar", {640, 360});
  int fired = 0;
  s->onValueChanged.AddListener([&](float) { ++fired; });
  // One slider serves all the cases, so its value carries over from one to the next. The limits
  // are plain fields, and it is SetValue that applies them.
  for (const ClampCase& c : cases) {
    s->minValue = c.min;
    s->maxValue = c.max;
    s->wholeNumbers = c.whole;
    s->SetValue(c.set);
    EXPECT_FLOAT_EQ(s->value, c.expect) << c.min << ".." << c.max << " set " << c.set;
  }
  EXPECT_EQ(fired, 0);
}

TEST_F(WidgetTest, SliderFollowsTheFingerPastItsEnds) {
  Slider* s = Make<Slider>("Volume", {640, 360}, {400, 40});  // x from 440 to 840
  // The start value differs from what the first touch gives, (540 - 440) / 400 = 0.25, so that
  // touch is a real change and must fire.
  s->SetValue(0.5f);
  std::vector<float> values;
  s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  TickWith({E::TouchDown(1, 540, 360)});
  // At y 300 the finger is outside the slider, which spans y 340 to 380. Unlike a button, the
  // slider keeps the press, and x alone sets the value.
  TickWith({E::TouchMove(1, 540, 300)});   // no change: nothing fires
  TickWith({E::TouchMove(1, 2000, 360)});  // off the slider it still follows, clamped
  EXPECT_TRUE(s->isPressed());
  TickWith({E::TouchUp(1, 2000, 360)});
  // Two entries for four events: the move with the same x and the lift at the clamped end change
  // nothing and so do not fire.
  EXPECT_EQ(values, (std::vector<float>{0.25f, 1.0f}));
  EXPECT_FALSE(s->isPressed());
  s->Press();  // a press from code has no place: the value stays
  EXPECT_FLOAT_EQ(s->value, 1.0f);
}

// A backend that notes what it is asked to draw.
class NotingCanvas : public NullCanvas {
 public:
  using NullCanvas::NullCanvas;
  // One line for each drawing call, in call order. Colours and alignment are left out, so the
  // tests do not depend on them.
  std::vector<std::string> calls;
  void FillRect(const Rect& r, Color) override { calls.push_back("fill " + Str(r)); }
  void DrawSprite(const std::string& name, const Rect& r, Color) override {
    calls.push_back("sprite " + name + " " + Str(r));
  }
  void PushClip(const Rect& r) override { calls.push_back("clip " + Str(r)); }
  void PopClip() override { calls.push_back("unclip"); }
  void DrawText(const std::string& text, const Rect&, float size, Color, TextAlign) override {
    calls.push_back("text " + text + " " + std::to_string(static_cast<int>(size)));
  }
  static std::string Str(const Rect& r) {
    char buf[64];
    // The %g format drops trailing zeros, so whole numbers print as "60,1005 150x30". Four such
    // numbers with their separators fit the buffer.
    std::snprintf(buf, sizeof buf, "%g,%g %gx%g", r.x, r.y, r.w, r.h);
    return buf;
  }
};

TEST_F(WidgetTest, BarFillFollowsTheSliderAndShownWidgetsDrawInOrder) {
  engine.input().SetScreenSize(1920, 1080);  // scale 1.5
  Slider* health = Make<Slider>("Health", {240, 680}, {400, 20});
  GameObject* fill = engine.CreateObject("Fill", health->gameObject());
  auto* fillRect = fill->AddComponent<RectTransform>();
  fillRect->Stretch();
  fill->AddComponent<Image>();
  // The fill is attached before the value is set, so SetValue can resize it at once. The check
  // below runs without a tick: a quarter of 400 is 100 wide, starting at the slider's left edge, x
  // 40.
  health->fillRect = fillRect;
  health->SetValue(0.25f);
  EXPECT_EQ(fillRect->CanvasRect(), (Rect{40, 670, 100, 20}));

  GameObject* skill = engine.CreateObject("Skill");
  skill->AddComponent<RectTransform>()->Place({0, 0}, {100, 100}, {40, 40});
  auto* overlay = skill->AddComponent<Image>();
  overlay->sprite = "cooldown";
  overlay->fillOrigin = Image::FillOrigin::Top;
  // Half filled from the top. The sprite keeps its full rectangle and a clip hides the rest: on
  // screen it covers y 120 to 180, and the clip lets through the upper half, 150 to 180.
  overlay->SetFillAmount(0.5f);
  skill->AddComponent<Text>()->text = "S1";
  GameObject* hidden = engine.CreateObject("Hidden");
  hidden->AddComponent<RectTransform>();
  hidden->AddComponent<Image>();
  hidden->SetActive(false);

  NotingCanvas canvas(1920, 1080);
  engine.widgets().Draw(canvas);
  // Drawing is in screen pixels, 1.5 times the canvas: the fill at 40,670 sized 100x20 becomes
  // 60,1005 sized 150x30. An image without a sprite is drawn as a plain rectangle. The clip has to
  // be undone before the text, or the text would be cut as well.
  EXPECT_EQ(canvas.calls,
            (std::vector<std::string>{"fill 60,1005 150x30", "clip 120,150 60x30",
                                      "sprite cooldown 120,120 60x60", "unclip", "text S1 36"}));
}

// ---- wiring from data ----

TEST_F(WidgetTest, WiredCallsReachNamedOperationsAndTheObjectsActiveFlag) {
  Button* b = Make("Play", {640, 360});
  GameObject* target = engine.CreateObject("Menu");
  auto* probe = target->AddComponent<WidgetProbe>();
  GameObject* panel = engine.CreateObject("Stages");
  panel->SetActive(false);
  b->AddCall("press", target, "SetLevel", 0.5f);
  // The name may carry a component class before the dot, which limits the search to that
  // component. Without it, as in "Hit", the target's components are searched by operation name
  // alone.
  b->AddCall("click", target, "WidgetProbe.SetCount", 3);
  b->AddCall("click", target, "Hit");
  // The panel has no component with such an operation. SetActive works on the object itself, with
  // 1 for on.
  b->AddCall("click", panel, "SetActive", 1);
  b->AddCall("release", target, "Button.Hit");  // no Button there: nothing runs
  std::string error;
  EXPECT_FALSE(b->CheckWiring(error));
  EXPECT_NE(error.find("\"Menu\" has no operation Button.Hit(none)"), std::string::npos) << error;
  std::vector<std::string> problems;
  // The whole-object check returns the number of faults and adds one message for each, with the
  // same text that the single check gives.
  EXPECT_EQ(CheckWidgetWiring(*b->gameObject(), problems), 1);
  EXPECT_EQ(problems, std::vector<std::string>{error});

  // Only the calls wired to the event that fires are run, so the count is still 0 after the press.
  b->Press();
  EXPECT_FLOAT_EQ(probe->level, 0.5f);
  EXPECT_EQ(probe->count, 0);
  // This runs the faulty call. It must do no more than log a message, and the click that follows
  // must still work.
  b->Release();
  b->Click();
  EXPECT_EQ(probe->count, 3);
  EXPECT_EQ(probe->hits, 1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(Log::Contains("no operation Button.Hit"));
}

// The call text has the form event:Op, with an optional :type:value at the end, such as
// "click:SetCount:int:2".
struct WiringCase {
  const char* call;
  bool withTarget;
  const char* fault;  // empty when the wiring is sound
};

TEST_F(WidgetTest, CheckWiringNamesTheFault) {
  const WiringCase cases[] = {
      {"click:Hit", true, ""},
      {"click:SetCount:int:2", true, ""},
      {"click:SetActive:int:0", true, ""},
      {"changed:SetCount", true, ""},  // a toggle passes its value as an int
      {"changed:SetLevel", true, "has no operation SetLevel(int)"},
      {"tap:Hit", true, "unknown event \"tap\""},
      {"click:SetCount", true, "has no operation SetCount(none)"},
      {"click:SetCount:int:two", true, "bad int \"two\""},
      {"click:SetCount:long:2", true, "unknown argument type \"long\""},
      {"click", true, "expected event:Op"},
      {"click:Hit", false, "has no target"},
  };
  // A toggle is used because it has the "changed" event on top of those of a button, and that
  // event brings its own int argument.
  Toggle* t = Make<Toggle>("Music", {640, 360});
  GameObject* target = engine.CreateObject("Sound");
  target->AddComponent<WidgetProbe>();
  for (const WiringCase& c : cases) {
    // The two lists are matched by index: call i goes to target i. They are set directly, so that
    // texts AddCall would not produce can be tried as well.
    t->calls = {c.call};
    t->callTargets = {c.withTarget ? target : nullptr};
    std::string error;
    const bool ok = t->CheckWiring(error);
    EXPECT_EQ(ok, std::string(c.fault).empty()) << c.call << ": " << error;
    if (!ok) {
      EXPECT_NE(error.find(c.fault), std::string::npos) << c.call << ": " << error;
      // Each message must also name the widget, so that the fault can be found in a large scene.
      EXPECT_NE(error.find("\"Music\""), std::string::npos) << error;
    }
  }
}

TEST_F(WidgetTest, InstantiatedWidgetCallsItsOwnCopyAndHasNoListeners) {
  GameObject* dialog = engine.templates().CreateObject("Dialog");
  dialog->AddComponent<RectTransform>()->Place({0, 0}, {640, 360}, {200, 100});
  GameObject* inner = dialog->AddChild("Inner");
  auto* innerProbe = inner->AddComponent<WidgetProbe>();
  auto* ok = dialog->AddComponent<Button>();
  // The target lies inside the dialog itself. In a copy this reference has to point to the copy's
  // own Inner, not to the one it was made from.
  ok->AddCall("click", inner, "Hit");
  int templateListener = 0;
  ok->onClick.AddListener([&] { ++templateListener; });

  // The copy gets the same place as its source. The touch lands on both rectangles, yet only the
  // copy may react, since templates are not part of the live scene.
  GameObject* copy = engine.Instantiate(*dialog, {0, 0, 0}, {0, 0, 0});
  auto* copyButton = copy->GetComponent<Button>();
  ASSERT_NE(copyButton, nullptr);
  // Wired calls are data and are copied, while listeners added from code are not. Code that needs
  // a listener has to add it to every copy.
  EXPECT_EQ(copyButton->onClick.listenerCount(), 0u);
  TickWith({E::TouchDown(1, 640, 360), E::TouchUp(1, 640, 360)});
  EXPECT_EQ(copy->FindChild("Inner")->GetComponent<WidgetProbe>()->hits, 1);
  EXPECT_EQ(innerProbe->hits, 0);
  EXPECT_EQ(templateListener, 0);
}

TEST_F(WidgetTest, ButtonsWiredInTemplateDataWorkOnTheirCopies) {
  std::vector<std::string> errors;
  // Targets and calls pair up by position: the press and the release go to Controller, the click
  // goes to Panel. The refs are names of objects inside the template.
  ASSERT_TRUE(LoadTemplatesFromText(engine, R"(<template name="Hud">
    <component class="RectTransform" anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/>
    <object name="Controller"><component class="WidgetProbe"/></object>
    <object name="Panel" active="false"/>
    <object name="Left">
      <component class="RectTransform" anchorMin="0 0" anchorMax="0 0"
                 anchoredPosition="100 100" sizeDelta="150 150"/>
      <component class="Image" alpha="0.5"/>
      <component class="Button">
        <field name="callTargets">
          <item ref="Controller"/><item ref="Controller"/><item ref="Panel"/>
        </field>
        <field name="calls" value="press:SetCount:int:7 release:Hit click:SetActive:int:1"/>
      </component>
    </object>
  </template>)",
                                    "hud.xml", errors))
      << errors.front();
  const GameObject* tmpl = engine.FindTemplate("Hud");
  ASSERT_NE(tmpl, nullptr);
  std::vector<std::string> problems;
  // Checks the template before any copy is made, so bad wiring in data can be found without
  // creating the object.
  EXPECT_EQ(CheckWidgetWiring(*tmpl, problems), 0) << problems.front();

  GameObject* hud = engine.Instantiate(*tmpl, {0, 0, 0}, {0, 0, 0});
  auto* probe = hud->FindChild("Controller")->GetComponent<WidgetProbe>();
  // The button is 150 wide around (100, 100), so it covers 25 to 175 on both axes and (60, 140) is
  // inside.
  TickWith({E::TouchDown(0, 60, 140)});
  EXPECT_EQ(probe->count, 7);
  // One lift fires both release and click, which are wired to different targets.
  TickWith({E::TouchUp(0, 60, 140)});
  EXPECT_EQ(probe->hits, 1);
  EXPECT_TRUE(hud->FindChild("Panel")->activeSelf());
  // The click changed the copy's panel only. The template stays as loaded, so later copies start
  // with the panel hidden.
  EXPECT_FALSE(tmpl->FindChild("Panel")->activeSelf());
}

// A session on a phone screen, saved as text and played back on a fresh engine with the
// default screen, presses the same buttons at the same ticks.
TEST(WidgetReplay, RecordedTouchesPressTheSameButtonsWhenPlayedBack) {
  // Builds the same scene on a fresh engine each time and feeds it input before every tick. A
  // recording is made only if there is a place to keep it. The journal is returned so that two
  // runs can be compared.
  auto run = [](const std::function<void(Input&)>& feed, int ticks, InputRecording* keep) {
    Engine engine;
    std::vector<std::string> journal;
    for (auto [name, x] : {std::pair{"Left", 0.1f}, std::pair{"Right", 0.9f}}) {
      GameObject* o = engine.CreateObject(name);
      auto* rt = o->AddComponent<RectTransform>();
      // Both anchors sit on one point given as a fraction of the canvas, so the buttons shift with
      // the screen's width while their size stays fixed.
      rt->anchorMin = rt->anchorMax = {x, 0.2f};
      rt->sizeDelta = {150, 150};
      auto* b = o->AddComponent<Button>();
      // The listeners copy this string, so they do not depend on the loop's variables.
      const std::string n = name;
      b->onPress.AddListener([&journal, &engine, n] {
        journal.push_back(std::to_string(engine.frameCount()) + " " + n + ".press");
      });
      b->onClick.AddListener([&journal, &engine, n] {
        journal.push_back(std::to_string(engine.frameCount()) + " " + n + ".click");
      });
    }
    // Recording starts before the first feed, so whatever is fed before the first tick is part of
    // the session too.
    if (keep) engine.input().StartRecording();
    for (int t = 0; t < ticks; ++t) {
      feed(engine.input());
      engine.Tick();
    }
    if (keep) *keep = engine.input().StopRecording();
    return journal;
  };

  InputRecording rec;
  int tick = 0;
  const auto live = run(
      [&](Input& in) {
        // 2340 x 1080: the canvas is 1560 x 720 at scale 1.5.
        if (tick == 0) in.SetScreenSize(2340, 1080);
        // Left is at 0.1 * 2340 = 234 and 0.2 * 1080 = 216 on this screen. On the default screen
        // it is centred at x 128 and ends at 203, so a bare pixel position of 234 would miss it
        // during playback.
        if (tick == 1) in.Push(E::TouchDown(0, 234, 216));   // Left, held
        if (tick == 3) in.Push(E::TouchDown(1, 2106, 216));  // Right while Left is held
        if (tick == 4) in.Push(E::TouchUp(1, 2106, 216));
        if (tick == 6) in.Push(E::TouchUp(0, 234, 216));
        ++tick;
      },
      8, &rec);
  // The frame counter already includes the running tick, so input fed at tick 1 is journaled as
  // frame 2. Left is released last because it is held during the whole tap on Right.
  EXPECT_EQ(live, (std::vector<std::string>{"2 Left.press", "4 Right.press", "5 Right.click",
                                            "7 Left.click"}));
  InputRecording back;
  std::string error;
  // Passing through text proves that the saved form loses nothing the playback needs.
  ASSERT_TRUE(ParseInput(SerializeInput(rec), "session", back, error)) << error;
  const auto replayed = run(
      [&](Input& in) {
        // Playback is started once, before the first tick. Without the tick count the feed would
        // start it again as soon as it ended.
        if (!in.playing() && in.tickCount() == 0) in.Play(back);
      },
      8, nullptr);
  EXPECT_EQ(replayed, live);
}

// ---- layout on other screens ----

TEST_F(WidgetTest, CornerWidgetsStayInTheirCornersOnAWideScreen) {
  engine.input().SetScreenSize(2340, 1080);  // 19.5:9: scale 1.5, canvas 1560 x 720
  GameObject* o = engine.CreateObject("Jump");
  auto* rt = o->AddComponent<RectTransform>();
  // Anchors and pivot share the corner at the right end of x and the low end of y, so the position
  // is the gap between the widget's corner and the canvas corner. The right edge is at 1560 - 20 =
  // 1540 and the left edge at 1440.
  rt->anchorMin = rt->anchorMax = rt->pivot = {1, 0};
  rt->anchoredPosition = {-20, 20};
  rt->sizeDelta = {100, 100};
  auto* jump = o->AddComponent<Button>();
  Listen(*jump, "Jump");
  EXPECT_EQ(rt->CanvasRect(), (Rect{1440, 20, 100, 100}));
  // Screen pixels are canvas units times 1.5: 1440 becomes 2160 and the side of 100 becomes 150.
  EXPECT_EQ(rt->ScreenRect(), (Rect{2160, 30, 150, 150}));

  GameObject* child = engine.CreateObject("Label", o);
  auto* inner = child->AddComponent<RectTransform>();
  // Leaves a margin of 10 on every side of the parent, so 100 becomes 80 and the origin moves in
  // by 10.
  inner->Stretch(10);
  EXPECT_EQ(inner->CanvasRect(), (Rect{1450, 30, 80, 80}));

  // Touches come in screen pixels: x 2300 is inside 2160 to 2310, whereas 2100 in the next check
  // is left of the button and finds no control.
  EXPECT_EQ(TickWith({E::TouchDown(1, 2300, 60)}), (std::vector<std::string>{"Jump.press"}));
  EXPECT_EQ(engine.widgets().ControlAt({2100, 60}), nullptr);
}

}  // namespace
}  // namespace sl::test
