// Replay files: a round trip, and damaged or foreign files refused with a located reason.
#include "app/replay_file.h"

#include <gtest/gtest.h>

namespace sl {
namespace {

ReplayFile Sample() {
  ReplayFile r;
  r.seed = 99;
  r.picks.mode = "team";
  r.picks.team = {0, 3, 5, 7};
  r.picks.stage = 2;
  r.ticks = 600;
  r.input.ticks = 600;
  r.input.events.push_back({12, InputEvent::KeyDown("J")});
  r.input.events.push_back({40, InputEvent::KeyUp("J")});
  r.hashes = {{60, 0xdeadbeefull}, {120, 0x1234ull}};
  return r;
}

TEST(ReplayFileTest, RoundTrip) {
  ReplayFile back;
  std::string error;
  ASSERT_TRUE(ParseReplay(SerializeReplay(Sample()), "r.replay", back, error)) << error;
  EXPECT_EQ(back, Sample());
}

TEST(ReplayFileTest, DamagedOrForeignFilesAreRefused) {
  std::string good = SerializeReplay(Sample());
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case {
    const char* name;
    std::string text;
    const char* fragment;
  };
  const Case cases[] = {
      {"unknown version", replace("strikeline-replay 1", "strikeline-replay 7"),
       "r.replay:1: replay version 7"},
      {"not a replay", "hello\n", "r.replay:1: not a replay file"},
      {"cut short", good.substr(0, good.find("hash")), "no \"end\""},
      {"bad seed", replace("seed 99", "seed x"), "r.replay:2: bad seed"},
      {"bad mode", replace("mode team", "mode brawl"), "unknown mode"},
      {"bad event", replace("event 12", "event zz"), "bad event tick"},
      {"hash out of order", replace("hash 120", "hash 30"), "hashes go back"},
      {"empty", "", "empty file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReplayFile out;
    std::string error;
    EXPECT_FALSE(ParseReplay(c.text, "r.replay", out, error));
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace sl
