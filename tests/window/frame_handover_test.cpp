// The meeting point of the window's two threads: what the window posts runs on the game's
// thread in the order posted; the window always gets the newest written frame and frames are
// reused; closing wakes a sleeping game thread at once and the window sees it end.
#include "platform/frame_handover.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace sl::test {
namespace {

using namespace std::chrono_literals;

TEST(FrameHandover, PostedActionsRunInOrderOnTheGameThread) {
  FrameHandover handover;
  std::vector<int> ran;
  std::vector<std::thread::id> where;
  std::thread game([&] {
    while (!handover.stopRequested()) {
      handover.RunPosted();
      handover.Sleep(100us);
    }
    handover.RunPosted();
    handover.EndGame();
  });
  for (int i = 0; i < 500; ++i)
    handover.Post([&, i] {
      ran.push_back(i);
      where.push_back(std::this_thread::get_id());
    });
  handover.Stop();
  game.join();
  ASSERT_EQ(ran.size(), 500u);
  for (int i = 0; i < 500; ++i) {
    EXPECT_EQ(ran[i], i);
    EXPECT_NE(where[i], std::this_thread::get_id());
  }
}

TEST(FrameHandover, TheWindowGetsTheNewestFrameAndFramesAreReused) {
  FrameHandover handover;
  handover.SetOutputSize(640, 360);
  auto first = handover.Blank();
  EXPECT_EQ(first->list.width(), 640);
  first->played = 1;
  first->list.FillRect({0, 0, 10, 10}, {});
  const WrittenFrame* firstAt = first.get();
  handover.Publish(std::move(first));
  auto second = handover.Blank();
  second->played = 2;
  handover.Publish(std::move(second));  // the window was late for the first

  auto taken = handover.Take(0us);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->played, 2);
  EXPECT_EQ(handover.Take(0us), nullptr) << "each frame is drawn once";
  handover.Return(std::move(taken));

  auto again = handover.Blank();  // the dropped first frame or the drawn one, emptied
  EXPECT_EQ(again->list.size(), 0u);
  EXPECT_EQ(again->played, 0);
  auto more = handover.Blank();
  EXPECT_TRUE(again.get() == firstAt || more.get() == firstAt) << "a frame was not reused";
}

TEST(FrameHandover, ClosingWakesTheSleepingGameAndTheWindowSeesItEnd) {
  FrameHandover handover;
  std::thread game([&] {
    handover.Sleep(std::chrono::minutes(1));
    handover.EndGame();
  });
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(20ms);  // the game is asleep by now
  EXPECT_FALSE(handover.gameEnded());
  handover.Stop();
  EXPECT_EQ(handover.Take(std::chrono::minutes(1)), nullptr);
  EXPECT_TRUE(handover.gameEnded());
  game.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 30s) << "a sleep or a wait outlasted closing";
}

}  // namespace
}  // namespace sl::test
