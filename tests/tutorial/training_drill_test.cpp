// Training's timed defend drill in the real battle scene: its button, the three ways a drill
// ends (each followed by the training opponent's attack), the countdown's speeds and a
// countdown that runs out failing the drill once.
#include <cmath>

#include "match/battle_harness.h"
#include "platform/headless/png_file.h"
#include "platform/scene_painter.h"
#include "platform/software_canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "tutorial/arrow_script.h"
#include "tutorial/defend_counter.h"
#include "tutorial/move_list.h"

namespace sl::test {
namespace {

constexpr char kDrill[] = "Canvas/TrainingDrill/Drill";
constexpr char kButton[] = "Canvas/TrainingDrill/DrillBtn";
using State = PlayerController::type_state;

class TrainingDrill : public BattleHarness {
 public:
  void Training() {
    StartBattle(
        {{"mode", 1}, {"IsTraining", 1}, {"playerIndex", 0}, {"enemyIndex", 1}, {"stage", 1}});
    Seconds(2);  // past the ready announcement
  }
  MoveListController* drill() { return scene().Find(kDrill)->GetComponent<MoveListController>(); }
  DefendCounter* counter() {
    return scene().Find(std::string(kDrill) + "/Counter")->GetComponent<DefendCounter>();
  }
  bool ButtonWorks() {
    return Shown(kButton) && scene().Find(kButton)->GetComponent<Selectable>()->IsInteractive();
  }
  std::string Side(int i) { return drill()->arrows[static_cast<std::size_t>(i)]->currentDirection; }
  // A click on the half of the screen, clear of the touch buttons and the training band.
  void TapSide(const std::string& side) {
    const int x = side == "right" ? 1000 : 280;
    engine->input().Push(InputEvent::PointerDown(x, 300));
    engine->input().Push(InputEvent::PointerUp(x, 300));
    Ticks(1);
  }
  void OpenDrill() {
    Press(kButton);
    Ticks(1);
    ASSERT_TRUE(Shown(kDrill));
  }
  // The picture the verdict sign shows.
  std::string Sign() {
    GameObject* sign = scene().Find("Canvas/Hud/ResultTextControler/ResultSign");
    const Image* image = sign ? sign->GetComponent<Image>() : nullptr;
    return image && sign->activeSelf() ? image->sprite : "<hidden>";
  }
  static int Ended(const std::string& how) {
    int n = 0;
    for (const std::string& line : Log::Recent()) n += line == "Drill ended: " + how;
    return n;
  }
};

TEST_F(TrainingDrill, TheButtonIsTrainingsOnly) {
  Solo(0, 1);
  Ticks(1);
  EXPECT_FALSE(Shown(kButton)) << "solo";
  Open(kSeed);
  Training();
  EXPECT_TRUE(ButtonWorks()) << "training";
}

TEST_F(TrainingDrill, EveryEndIsFollowedByTheOpponentsAttack) {
  struct Case {
    const char* name;
    std::function<void(TrainingDrill&)> play;
    const char* ended;
  };
  const Case cases[] = {
      {"the row repeated",
       [](TrainingDrill& t) {
         for (int i = 0; i < 4; ++i) t.TapSide(t.Side(i));
       },
       "success"},
      {"a wrong tap at the third arrow",
       [](TrainingDrill& t) {
         t.TapSide(t.Side(0));
         t.TapSide(t.Side(1));
         // A press on a touch button on the wrong side is the button's.
         t.Press(t.Side(2) == "right" ? "Canvas/Controls/MoveLeft" : "Canvas/Controls/Attack");
         t.Ticks(1);
         EXPECT_TRUE(t.drill()->running());
         t.Key(t.Side(2) == "right" ? "Left" : "Right");
         t.Ticks(1);
       },
       "fail"},
      {"the countdown running out",
       [](TrainingDrill& t) {
         t.Seconds(4.9);
         EXPECT_TRUE(t.drill()->running()) << "five seconds for the first drill";
         t.Seconds(0.2);
       },
       "fail"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(kSeed);
    Training();
    OpenDrill();
    EXPECT_FALSE(ButtonWorks()) << "held back while the drill runs";
    EXPECT_TRUE(Shown(std::string(kDrill) + "/Counter"));
    ASSERT_NE(Enemy(0)->currentState, State::ATTACKING);
    Log::Clear();
    c.play(*this);
    EXPECT_EQ(Ended(c.ended), 1);
    // A failed drill flashes the fail sign; a repeated row, none of its own.
    EXPECT_EQ(Sign() == "verdict_fail", std::string(c.ended) == "fail") << Sign();
    EXPECT_EQ(Enemy(0)->currentState, State::ATTACKING) << "the dummy strikes";
    EXPECT_FALSE(Shown(std::string(kDrill) + "/Counter"));
    EXPECT_FALSE(ButtonWorks()) << "and while it closes";
    Press(kButton);
    Seconds(1.1);
    EXPECT_FALSE(Shown(kDrill)) << "closed after a second";
    EXPECT_TRUE(ButtonWorks());
    EXPECT_EQ(Ended("success") + Ended("fail"), 1) << "ended once";
  }
}

TEST_F(TrainingDrill, EachDrillRunsFasterUpToTheSixth) {
  Training();
  std::vector<float> speeds;
  for (int i = 0; i < 7; ++i) {
    OpenDrill();
    speeds.push_back(counter()->speed);
    Key(Side(0) == "right" ? "Left" : "Right");  // a quick wrong tap ends it
    Seconds(1.1);
  }
  EXPECT_EQ(speeds, (std::vector<float>{0.2f, 0.3f, 0.3f, 0.4f, 0.45f, 0.5f, 0.5f}));
}

// A countdown that lands exactly on 0 has run out too, and fails the drill once, whatever
// hides the bar afterwards.
TEST_F(TrainingDrill, ACountdownReachingZeroFailsTheDrillOnce) {
  Training();
  const float dt = engine->deltaTime();
  float speed = 0.25f / dt;
  while (speed * dt < 0.25f) speed = std::nextafter(speed, 1e9f);
  while (speed * dt > 0.25f) speed = std::nextafter(speed, 0.0f);
  ASSERT_EQ(speed * dt, 0.25f);
  counter()->newSpeeds = {speed};
  Log::Clear();
  OpenDrill();
  Ticks(4);
  EXPECT_EQ(counter()->progress, 0);
  EXPECT_EQ(Ended("fail"), 1);
  Seconds(1.1);
  EXPECT_FALSE(Shown(kDrill));
  Close();  // the scene goes, hiding everything once more
  EXPECT_EQ(Ended("fail"), 1);
}

// The drill as the painter draws it in the battle: the row of arrows over the stage and the
// countdown's fill shrinking towards its left end. STRIKELINE_PICTURES=dir keeps it.
TEST_F(TrainingDrill, TheDrillInThePicture) {
  Training();
  OpenDrill();
  Seconds(2.5);  // half of the first drill's five seconds
  SoftwareCanvas shot(1280, 720);
  PaintFrame(*engine, shot);
  if (const char* dir = std::getenv("STRIKELINE_PICTURES")) {
    std::string error;
    EXPECT_TRUE(WritePng(shot, std::string(dir) + "/training_drill.png", error)) << error;
  }
  const Rect fill = scene()
                        .Find(std::string(kDrill) + "/Counter/Fill")
                        ->GetComponent<RectTransform>()
                        ->ScreenRect();
  const int y = static_cast<int>(fill.y + fill.h / 2);
  const Rgba left = shot.At(static_cast<int>(fill.x + fill.w * 0.25f), y);
  const Rgba right = shot.At(static_cast<int>(fill.x + fill.w * 0.75f), y);
  EXPECT_GT(left.r, 200) << "the time left";
  EXPECT_LT(right.r, 100) << "the time gone";
  for (int i = 0; i < 4; ++i) {
    const Rect r = scene()
                       .Find(std::string(kDrill) + "/Arrow" + std::to_string(i))
                       ->GetComponent<RectTransform>()
                       ->ScreenRect();
    const Rgba p =
        shot.At(static_cast<int>(r.x + r.w * 0.12f), static_cast<int>(r.y + r.h * 0.12f));
    EXPECT_EQ(p.b > p.r, Side(i) == "left") << "arrow " << i;
  }
}

}  // namespace
}  // namespace sl::test
