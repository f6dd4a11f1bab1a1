// The Ki bar of the attack lesson, in the real scene: the overlap test's strict edges, the
// marker's turns, and which taps count.
#include <functional>

#include "platform/log.h"
#include "platform/ui/image.h"
#include "tutorial_harness.h"

namespace sl::test {
namespace {

class KiBarTest : public TutorialHarness {
 public:
  // The lesson armed: OK pressed and the ready announcement over.
  void Arm() {
    OpenTutorial();
    ASSERT_TRUE(WaitShown(std::string(kAttack) + "/OKBtn"));
    Tap(std::string(kAttack) + "/OKBtn");
    ASSERT_TRUE(TickUntil([&] { return bar()->canClick; }));
  }
  MovingPart* part() { return marker()->GetComponent<MovingPart>(); }
  // The picture the verdict sign shows.
  std::string Sign() {
    GameObject* sign = Find("Canvas/Hud/ResultTextControler/ResultSign");
    const Image* image = sign ? sign->GetComponent<Image>() : nullptr;
    return image && sign->activeSelf() ? image->sprite : "<hidden>";
  }
};

TEST_F(KiBarTest, TheTapHitsOnlyWhenTheMarkerOverlapsTheTargetStrictly) {
  struct Case {
    const char* name;
    float offset;  // marker centre from the target's left edge, in marker widths
    bool hit;
  };
  // Half a marker width left of the edge: the marker's right edge touches it.
  const Case cases[] = {{"well inside", 1.5f, true},
                        {"just over the left edge", -0.4f, true},
                        {"edges touch on the left", -0.5f, false},
                        {"clear to the left", -2.0f, false},
                        {"just over the right edge", 4.4f, true},
                        {"edges touch on the right", 4.5f, false},
                        {"clear to the right", 6.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arm();
    part()->SetEnabled(false);  // held still where the case puts it
    // Sizes and places that add up exactly, so that touching edges really touch.
    marker()->GetComponent<BoxCollider2D>()->SetSize({0.25f, 0.5f});
    target()->GetComponent<BoxCollider2D>()->SetSize({1, 0.5f});
    target()->transform.SetPosition({1.5f, target()->transform.position().y, -1});
    Vec3 p = marker()->transform.position();
    p.x = 1 + c.offset * 0.25f;
    marker()->transform.SetPosition(p);
    Log::Clear();
    Key("Space");
    EXPECT_EQ(Log::Contains("GOod"), c.hit);
    EXPECT_EQ(Log::Contains("Try again"), !c.hit);
    EXPECT_EQ(Sign(), c.hit ? "verdict_attack" : "verdict_miss") << "the verdict sign";
    EXPECT_FLOAT_EQ(bar()->movingPartBound.max.x, p.x + 0.125f) << "the bounds as measured";
    EXPECT_FLOAT_EQ(bar()->targetBound.min.x, 1);
  }
}

TEST_F(KiBarTest, TheMarkerTurnsAtALimitOnlyWhileHeadingForIt) {
  struct Case {
    const char* name;
    float x, speed;
    float speedAfter;
  };
  const Case cases[] = {{"past the right limit heading right", 4.3f, 5, -5},
                        {"past the right limit heading back", 4.3f, -5, -5},
                        {"past the left limit heading left", -4.3f, -5, 5},
                        {"inside, heading right", 0, 5, 5}};
  Arm();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec3 p = marker()->transform.position();
    p.x = c.x;
    marker()->transform.SetPosition(p);
    part()->SetSpeed(c.speed);
    Ticks(1);
    EXPECT_EQ(part()->moveSpeed, c.speedAfter);
  }
}

// The bar's pieces by contact: the edge pieces turn the marker heading into them, and the
// marker knows while it touches the target.
TEST_F(KiBarTest, TheEdgePiecesTurnTheMarkerAndTheTargetIsFelt) {
  Arm();
  part()->leftX = -100, part()->rightX = 100;  // only the pieces turn it now
  const float edge = Find("KiBar/EdgeRight")->transform.position().x;
  marker()->transform.SetPosition({edge - 0.6f, marker()->transform.position().y, 0});
  part()->SetSpeed(5);
  ASSERT_TRUE(TickUntil([&] { return part()->moveSpeed < 0; }, 30)) << "turned at the right edge";
  EXPECT_LT(marker()->transform.position().x, edge);

  marker()->transform.SetPosition(target()->transform.position());
  part()->SetSpeed(0);
  Ticks(1);
  EXPECT_TRUE(part()->correct);
  marker()->transform.SetPosition({-3.9f, marker()->transform.position().y, 0});
  Ticks(1);
  EXPECT_FALSE(part()->correct);
}

TEST_F(KiBarTest, OnlyTheFirstTapOfAnArmedSpellCountsAndTopAndWidgetTapsNone) {
  Arm();
  // The top fifth of the screen, and the pause button, are not the bar's.
  Finger(300, 700);
  EXPECT_TRUE(bar()->canClick);
  Touch("Canvas/PauseBtn");
  EXPECT_TRUE(bar()->canClick);
  Tap("Canvas/PausePanel/ResumeBtn");
  Log::Clear();
  // Two taps in one tick, then another: judged once.
  engine->input().Push(InputEvent::TouchDown(1, 300, 200));
  engine->input().Push(InputEvent::PointerDown(900, 200));
  Key("Space");
  Finger(300, 200);
  int verdicts = 0;
  for (const std::string& line : Log::Recent()) verdicts += line == "GOod" || line == "Try again";
  EXPECT_EQ(verdicts, 1);
  EXPECT_FALSE(bar()->canClick);
}

TEST_F(KiBarTest, TouchMouseSpaceAndThePadsATapTheBar) {
  struct Case {
    const char* name;
    std::function<void(KiBarTest&)> tap;
  };
  const Case cases[] = {
      {"finger", [](KiBarTest& t) { t.Finger(200, 150); }},
      {"mouse", [](KiBarTest& t) { t.Click(1100, 150); }},
      {"space", [](KiBarTest& t) { t.Key("Space"); }},
      {"pad A",
       [](KiBarTest& t) {
         t.engine->input().Push(InputEvent::PadAdded(0));
         t.engine->input().Push(InputEvent::PadButtonDown(0, "A"));
         t.Ticks(1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Arm();
    c.tap(*this);
    EXPECT_FALSE(bar()->canClick) << "judged";
    EXPECT_TRUE(Log::Contains("GOod") || Log::Contains("Try again"));
  }
}

TEST_F(KiBarTest, AStopDuringADelayedTurnStillRestartsTheMarker) {
  Arm();
  marker()->GetComponent<MovingPart>()->StartRoutine("DelayedTurn");
  ASSERT_EQ(part()->moveSpeed, 0) << "standing still in the turn";
  ASSERT_TRUE(TickUntil([&] { return MarkerOffTarget(); }));
  Key("Space");
  Ticks(90);
  EXPECT_EQ(part()->moveSpeed, 0) << "the called-off turn does not set it going";
  ASSERT_TRUE(WaitShown(kAttack));
  Tap(std::string(kAttack) + "/OKBtn");
  EXPECT_EQ(part()->moveSpeed, 5) << "the template's speed";
}

}  // namespace
}  // namespace sl::test
