// Replay files: a round trip, and damaged or foreign files refused with a located reason.
#include "app/replay_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/resources.h"
#include "support/temp_folder.h"

namespace sl {
namespace {

// The damaged-file cases below search the serialized form of this replay for text such as "seed
// 99", "team 0,3,5,7" and "event 12", so a value changed here must be changed there as well.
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
  // The checks rise (60, then 120) and lie within the 600 ticks. Two cases below break one of
  // these rules each: moving 120 to 30 puts it behind 60, and moving it to 6000 puts it past the
  // end.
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
  // Each case starts from a copy of the good text and changes the first match only, so it carries
  // a single fault. If the text is not found, find gives npos and std::string::replace throws, so
  // an outdated case fails loudly instead of testing an intact file.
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
  // Fragments such as "r.replay:8" also pin the line blamed. "cut short" drops everything from the
  // first hash on, including the end mark, while "no state check" removes only the hash lines and
  // keeps the end, so the two reach different refusals.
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
      // Counts and indexes out of range are bad data, refused before anything plays.
      {"length near 2^64", replace("ticks 600", "ticks 18446744073709551615"),
       "r.replay:8: tick count 18446744073709551615 is more than 5184000"},
      {"check past the end", replace("hash 120", "hash 6000"),
       "r.replay:12: tick 6000 is past the recorded length of 600 ticks (line 8)"},
      {"event past the end", replace("event 40", "event 4000"), "tick 4000 is past the recorded"},
      {"player off the roster", replace("player 0", "player 16"),
       "r.replay:4: player 16 is not a roster index (0 to 15)"},
      {"an opponent only as the player", replace("player 0", "player 13"),
       "r.replay:4: player 13 (Warden) is an opponent only"},
      {"an opponent only as a team mate", replace("team 0,3,5,7", "team 0,15,5,7"),
       "team fighter 15 (Cogwright) is an opponent only"},
      {"enemy off the roster", replace("enemy 1", "enemy 2147483647"), "enemy 2147483647 is not"},
      {"team fighter off the roster", replace("team 0,3,5,7", "team 0,3,5,-1"),
       "team fighter -1 is not a roster index"},
      {"negative stage", replace("stage 2", "stage -3"), "bad stage"},
      // Proving nothing is no success.
      {"no state check",
       replace(good.substr(good.find("hash"), good.find("end") - good.find("hash")), ""),
       "no state checks"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReplayFile out;
    std::string error;
    EXPECT_FALSE(ParseReplay(c.text, "r.replay", out, error));
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
}

TEST(ReplayFileTest, OnlyPlainFilesOfBoundedSizeAreRead) {
  test::TempFolder dir;
  const std::string fifo = dir.Fifo("match.replay");
  const std::string big = dir.Write("big.replay", "");
  // One byte over the limit is the smallest size that must be refused. Resizing gets there without
  // writing the contents.
  std::filesystem::resize_file(big, kMaxDataFileBytes + 1);
  struct Case {
    std::string path, fault;
  } cases[] = {
      {fifo, fifo + ": is not a plain file"},
      {"/dev/zero", "/dev/zero: is not a plain file"},
      {"/", "/: is a folder, not a file"},
      {big, big + ": is larger than"},
      {dir / "missing.replay", dir / "missing.replay: cannot be read"},
  };
  for (const Case& c : cases) {
    ReplayFile out;
    std::string error;
    // Starts as true so that a load which never ran cannot pass for a refusal.
    bool loaded = true;
    EXPECT_TRUE(
        test::ReturnsWithoutWaiting(fifo, [&] { loaded = LoadReplayFile(c.path, out, error); }))
        << c.path << " blocked the reader";
    EXPECT_FALSE(loaded) << c.path;
    // Searching backwards from position 0 can match only at the start, so the message must begin
    // with the path and its fault.
    EXPECT_EQ(error.rfind(c.fault, 0), 0u) << error;
  }
}

}  // namespace
}  // namespace sl
