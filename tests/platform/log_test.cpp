#include "platform/log.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sl {
namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }
  void TearDown() override {
    Log::SetEcho(true);
    Log::SetDebugEcho(false);
    Log::Clear();
  }
};

TEST_F(LogTest, PrefixesByLevelAndEchoesUnlessSilenced) {
  Log::SetEcho(true);
  ::testing::internal::CaptureStderr();
  Log::Info("Gamestate change from Ready to Playing");
  Log::Warn("low");
  Log::Error("bad");
  Log::Write(LogLevel::Warning, "via write");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Gamestate change from Ready to Playing\nwarning: low\nerror: bad\n"
            "warning: via write\n");

  Log::SetEcho(false);
  ::testing::internal::CaptureStderr();
  // Silencing stops only the stderr copy: "quiet" is still expected in the recent list below.
  Log::Info("quiet");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

  std::vector<std::string> expected = {"Gamestate change from Ready to Playing", "warning: low",
                                       "error: bad", "warning: via write", "quiet"};
  EXPECT_EQ(Log::Recent(), expected);
  EXPECT_TRUE(Log::Contains("from Ready"));
  EXPECT_TRUE(Log::Contains("error: bad"));
  EXPECT_FALSE(Log::Contains("absent"));
}

TEST_F(LogTest, DebugLinesAreKeptButReachStderrOnlyWhenAsked) {
  Log::SetEcho(true);
  ::testing::internal::CaptureStderr();
  Log::Debug("round start");
  Log::Warn("act on this");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "warning: act on this\n");
  Log::SetDebugEcho(true);
  ::testing::internal::CaptureStderr();
  Log::Debug("asked for");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "asked for\n");
  EXPECT_EQ(Log::Recent(),
            (std::vector<std::string>{"round start", "warning: act on this", "asked for"}));
}

TEST_F(LogTest, KeepsTheMostRecentLinesOldestFirst) {
  Log::SetEcho(false);
  const std::size_t extra = 10;
  for (std::size_t i = 0; i < Log::kCapacity + extra; ++i) Log::Info("line " + std::to_string(i));
  std::vector<std::string> recent = Log::Recent();
  ASSERT_EQ(recent.size(), Log::kCapacity);
  EXPECT_EQ(recent.front(), "line " + std::to_string(extra));
  EXPECT_EQ(recent.back(), "line " + std::to_string(Log::kCapacity + extra - 1));
  EXPECT_EQ(std::count(recent.begin(), recent.end(), "line " + std::to_string(extra - 1)), 0);

  Log::Clear();
  EXPECT_TRUE(Log::Recent().empty());
}

}  // namespace
}  // namespace sl
