// Timed routines: first step at once, waits in game and unscaled time, cancelling.
#include <gtest/gtest.h>

#include "platform/engine.h"

namespace sl {
namespace {

// Its routines write to log as they go, with the frame number after a wait, so tests can tell
// which steps ran and when.
class Stepper : public Component {
  SL_COMPONENT(Stepper, Component)
 public:
  std::vector<std::string> log;
  // The tag is taken by value, because a coroutine keeps its parameters in its frame and this one
  // is read again after the wait, when the caller's string may be gone.
  Routine Steps(double wait, std::string tag) {
    log.push_back(tag + ":1");
    co_await Wait(wait);
    log.push_back(tag + ":2@" + std::to_string(Engine::Current().frameCount()));
  }
  Routine Unscaled(double wait) {
    co_await WaitUnscaled(wait);
    log.push_back("unscaled@" + std::to_string(Engine::Current().frameCount()));
  }
  Routine StopsItself() {
    log.push_back("a");
    StopAllRoutines();
    log.push_back("b");  // the current step still finishes
    co_await NextFrame();
    log.push_back("never");
  }
  Routine Named() {
    log.push_back("named");
    co_return;
  }
};
SL_DEFINE_COMPONENT(Stepper) { b.RoutineNamed("Named", &Stepper::Named); }

// The engine must be declared before s, since members are initialised in declaration order and s
// is created through it.
struct RoutineTest : ::testing::Test {
  Engine engine;
  Stepper* s = engine.CreateObject("o")->AddComponent<Stepper>();
  std::string Last() { return s->log.empty() ? "" : s->log.back(); }
};

// At 60 ticks a second a wait of 1.5 s resumes on frame 90. Zero, negative and one-tick waits all
// resume on frame 1: a wait gives up at least the current step, even when there is nothing to wait
// for.
TEST(RoutineTimingTest, FirstStepRunsAtOnceAndWaitResumesOnTheExactTick) {
  struct Case {
    double wait;
    std::uint64_t resumeFrame;
  };
  for (Case c : {Case{1.5, 90}, Case{0.0, 1}, Case{-1.0, 1}, Case{1.0 / 60.0, 1}, Case{0.5, 30}}) {
    Engine e;
    auto* st = e.CreateObject("o")->AddComponent<Stepper>();
    st->StartRoutine(st->Steps(c.wait, "w"));
    EXPECT_EQ(st->log, std::vector<std::string>{"w:1"});
    // Stops one tick short to show that the routine is not early; the single tick after it shows
    // that it is not late.
    e.RunTicks(static_cast<int>(c.resumeFrame) - 1);
    EXPECT_EQ(st->log.size(), 1u) << "wait " << c.wait;
    e.Tick();
    ASSERT_EQ(st->log.size(), 2u) << "wait " << c.wait;
    EXPECT_EQ(st->log[1], "w:2@" + std::to_string(c.resumeFrame));
  }
}

// Frames keep counting at scale 0. The game wait has made no progress after 1 + 29 + 100 = 130
// ticks, so it needs its full 30 ticks once time runs again and ends on frame 160.
TEST_F(RoutineTest, TimeScaleZeroFreezesGameWaitsButNotNextFrameOrUnscaled) {
  engine.SetTimeScale(0);
  s->StartRoutine(s->Steps(0.5, "game"));
  s->StartRoutine(s->Steps(0, "zero"));
  s->StartRoutine(s->Unscaled(0.5));
  engine.Tick();
  EXPECT_NE(std::find(s->log.begin(), s->log.end(), "zero:2@1"), s->log.end());
  engine.RunTicks(29);
  EXPECT_EQ(Last(), "unscaled@30");
  engine.RunTicks(100);
  EXPECT_EQ(
      std::count_if(s->log.begin(), s->log.end(), [](auto& l) { return l.starts_with("game:2"); }),
      0);
  engine.SetTimeScale(1);
  engine.RunTicks(30);
  EXPECT_EQ(Last(), "game:2@160");
}

// x is cancelled after its first step, while z starts on the same component after the stop and is
// unaffected, as is y on the other one. A wait of 0.1 s ends on frame 6.
TEST_F(RoutineTest, StopAllIsPerComponentAndLaterRoutinesSurvive) {
  auto* other = engine.CreateObject("p")->AddComponent<Stepper>();
  s->StartRoutine(s->Steps(0.1, "x"));
  other->StartRoutine(other->Steps(0.1, "y"));
  s->StopAllRoutines();
  s->StartRoutine(s->Steps(0.1, "z"));
  engine.RunTicks(10);
  EXPECT_EQ(s->log, (std::vector<std::string>{"x:1", "z:1", "z:2@6"}));
  EXPECT_EQ(other->log.back(), "y:2@6");
}

// Stopping from inside must also leave nothing queued, which the pending count shows.
TEST_F(RoutineTest, StopAllFromInsideFinishesTheStepAndNeverResumes) {
  s->StartRoutine(s->StopsItself());
  engine.RunTicks(3);
  EXPECT_EQ(s->log, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(engine.pendingRoutines(), 0u);
}

// The routine has run its first step and is waiting when it is cancelled in one of three ways.
TEST(RoutineCancelTest, HidingDisablingOrDestroyingCancels) {
  for (int how = 0; how < 3; ++how) {
    Engine e;
    auto* st = e.CreateObject("o")->AddComponent<Stepper>();
    st->StartRoutine(st->Steps(0.1, "w"));
    if (how == 0) st->gameObject()->SetActive(false);
    if (how == 1) st->SetEnabled(false);
    if (how == 2) e.Destroy(st->gameObject());
    e.RunTicks(10);
    EXPECT_EQ(e.pendingRoutines(), 0u) << how;
    // The log belongs to the component, so it is not read in the case where the object was
    // destroyed.
    if (how < 2) {
      EXPECT_EQ(st->log.size(), 1u) << how;
    }
  }
}

// An id of 0 means that nothing was started. The empty log shows too that calling Steps only
// creates the routine; its first step waits for StartRoutine.
TEST_F(RoutineTest, DisabledComponentStartsNothing) {
  s->SetEnabled(false);
  EXPECT_EQ(s->StartRoutine(s->Steps(0.1, "off")), 0u);
  EXPECT_TRUE(s->log.empty());
}

// Lookup goes by the name registered for the component. A routine that finishes within its first
// step still returns a non-zero id.
TEST_F(RoutineTest, StartByName) {
  EXPECT_NE(s->StartRoutine("Named"), 0u);
  EXPECT_EQ(s->log, std::vector<std::string>{"named"});
  EXPECT_EQ(s->StartRoutine("Missing"), 0u);
  EXPECT_EQ(s->StartRoutine("Named", 1.0f), 0u);  // argument type must match
}

}  // namespace
}  // namespace sl
