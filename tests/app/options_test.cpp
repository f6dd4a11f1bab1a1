/*
 * Runs the command-line parser over tables of word lists and checks the options it fills in or the
 * exact message it refuses with. The cases go through one helper that turns plain words into the
 * argc and argv a program receives. Good cases carry a function that inspects the result, bad
 * cases the text expected back. The developer setting can also come from an environment variable,
 * so the fixture takes that variable away before each test and puts it back afterwards.
 */
#include "app/options.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>

namespace sl {
namespace {

// The words come by value because argv points into their own storage, which must be writable and
// outlive the call. The program name has to go in before the pointers are taken, since an insert
// may move the strings. The closing null is not counted: "--seed 1" gives argc 3 and four
// pointers.
bool Parse(std::vector<std::string> words, Options& out, std::string& error) {
  words.insert(words.begin(), "strikeline");
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  return ParseOptions(static_cast<int>(words.size()), argv.data(), out, error);
}

class OptionsTest : public ::testing::Test {
 protected:
  // A STRIKELINE_DEV set to 1 in the shell that runs the tests would otherwise turn dev on and
  // fail the case that expects every option to be off.
  void SetUp() override {
    const char* dev = std::getenv("STRIKELINE_DEV");
    // Copied, not kept as a pointer: the text getenv returns may not survive the unsetenv below.
    if (dev) savedDev_ = dev;
    hadDev_ = dev != nullptr;
    unsetenv("STRIKELINE_DEV");
  }
  // Runs after a failed assertion too, so a value set inside a test does not reach the next one.
  void TearDown() override {
    if (hadDev_)
      setenv("STRIKELINE_DEV", savedDev_.c_str(), 1);
    else
      unsetenv("STRIKELINE_DEV");
  }
  // Kept apart from the text so that a variable set to nothing is restored as set, not removed.
  bool hadDev_ = false;
  std::string savedDev_;
};

struct GoodCase {
  std::vector<std::string> words;
  // Looks only at the fields its words should have changed, so a case need not spell out a whole
  // Options.
  std::function<void(const Options&)> check;
};

TEST_F(OptionsTest, ReadsEveryOption) {
  using Mode = Options::Mode;
  std::vector<GoodCase> cases = {
      {{},
       [](const Options& o) {
         EXPECT_FALSE(o.headless || o.autoplay || o.dev || o.help || o.checkAssets);
         // These are tested for being present, not for their value: a stage given as 0 would count
         // as set here.
         EXPECT_FALSE(o.mode || o.player || o.enemy || o.stage || o.seed || o.maxSeconds);
         EXPECT_TRUE(o.dataDir.empty() && o.team.empty() && o.recordFile.empty());
       }},
      {{"--headless", "--mode", "survival", "--player", "2", "--enemy", "11", "--stage", "0",
        "--seed", "18446744073709551615", "--max-seconds", "90.5"},
       [](const Options& o) {
         EXPECT_TRUE(o.headless);
         EXPECT_EQ(o.mode, Mode::Survival);
         EXPECT_EQ(o.player, 2);
         EXPECT_EQ(o.enemy, 11);
         EXPECT_EQ(o.stage, 0);
         // The largest 64-bit unsigned value, 2^64 - 1, must pass; one more is among the refused
         // cases below.
         EXPECT_EQ(o.seed, 18446744073709551615ull);
         EXPECT_EQ(o.maxSeconds, 90.5);
       }},
      {{"--mode=team", "--team=1,0,4,7", "--autoplay", "--dev"},
       [](const Options& o) {
         EXPECT_EQ(o.mode, Mode::Team);
         // The outer parentheses keep the macro from splitting the braced list at its commas.
         EXPECT_EQ(o.team, (std::vector<int>{1, 0, 4, 7}));
         EXPECT_TRUE(o.autoplay && o.dev);
         // Developer mode alone must not switch the statistics on; they have their own option.
         EXPECT_FALSE(o.stats);
       }},
      {{"--stats"}, [](const Options& o) { EXPECT_TRUE(o.stats); }},
      {{"--team", "3,3,3,3"}, [](const Options& o) { EXPECT_EQ(o.team.size(), 4u); }},
      {{"--mode", "training"}, [](const Options& o) { EXPECT_EQ(o.mode, Mode::Training); }},
      {{"--mode", "solo"}, [](const Options& o) { EXPECT_EQ(o.mode, Mode::Solo); }},
      {{"--data-dir", "/tmp/s l", "--record", "m.replay", "--screenshot", "end.PNG", "--at-seconds",
        "0"},
       [](const Options& o) {
         EXPECT_EQ(o.dataDir, "/tmp/s l");
         EXPECT_EQ(o.recordFile, "m.replay");
         // The extension is accepted in capitals and the name is kept as typed.
         EXPECT_EQ(o.screenshotFile, "end.PNG");
         // Zero is a valid moment for a screenshot, while --max-seconds refuses it.
         EXPECT_EQ(o.atSeconds, 0.0);
       }},
      {{"--replay", "m.replay", "--headless"},
       [](const Options& o) { EXPECT_EQ(o.replayFile, "m.replay"); }},
      {{"--check-assets"},
       [](const Options& o) { EXPECT_TRUE(o.checkAssets && o.checkAssetsDir.empty()); }},
      {{"--check-assets", "mods/assets"},
       [](const Options& o) { EXPECT_EQ(o.checkAssetsDir, "mods/assets"); }},
      {{"--check-assets", "--dev"},
       [](const Options& o) { EXPECT_TRUE(o.checkAssets && o.checkAssetsDir.empty() && o.dev); }},
      {{"--seed", "1", "--seed", "2"}, [](const Options& o) { EXPECT_EQ(o.seed, 2u); }},
      {{"--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
      {{"--balance", "--seeds", "3"},
       [](const Options& o) {
         EXPECT_TRUE(o.balance);
         EXPECT_EQ(o.seeds, 3);
       }},
      {{"--balance"},
       [](const Options& o) {
         EXPECT_TRUE(o.balance);
         // Without --seeds the count stays unset, which differs from any number the user could
         // give.
         EXPECT_FALSE(o.seeds);
       }},
  };
  for (const GoodCase& c : cases) {
    std::string joined;
    for (const std::string& w : c.words) joined += w + " ";
    SCOPED_TRACE(joined);
    Options options;
    options.headless = true;  // must be reset by the parser
    // A successful parse must clear an old message, so the string starts out filled.
    std::string error = "stale";
    // Stops the whole test on a refusal, so no check reads options from a failed parse.
    ASSERT_TRUE(Parse(c.words, options, error)) << error;
    EXPECT_EQ(error, "");
    c.check(options);
  }
}

// The empty word list leaves the environment as the only source of the setting. The value matters,
// not just its presence: "0" leaves dev off, "1" turns it on.
TEST_F(OptionsTest, DeveloperSettingFromTheEnvironment) {
  Options options;
  std::string error;
  setenv("STRIKELINE_DEV", "0", 1);
  ASSERT_TRUE(Parse({}, options, error));
  EXPECT_FALSE(options.dev);
  setenv("STRIKELINE_DEV", "1", 1);
  ASSERT_TRUE(Parse({}, options, error));
  EXPECT_TRUE(options.dev);
}

struct BadCase {
  std::vector<std::string> words;
  std::string error;  // the exact message
};

TEST_F(OptionsTest, RejectsBadArgumentsWithAClearMessage) {
  // Cases about a bad value also give the companion option it needs, as in --at-seconds -1 with
  // --screenshot a.png, so the message can only be about the value. Limits are tried from just
  // outside: 86400.5 against a day of 86400 seconds, three and five indexes against a team of
  // four.
  std::vector<BadCase> cases = {
      {{"--fly"}, "unknown option '--fly' (see --help)"},
      {{"-x"}, "unknown option '-x' (see --help)"},
      {{"match.replay"}, "unexpected argument 'match.replay' (see --help)"},
      {{"--seed"}, "--seed needs a value"},
      {{"--headless", "--player"}, "--player needs a value"},
      {{"--headless=1"}, "--headless takes no value"},
      {{"--seed", "-1"}, "--seed: '-1' is not a whole number from 0 to 18446744073709551615"},
      {{"--seed", "18446744073709551616"},
       "--seed: '18446744073709551616' is not a whole number from 0 to 18446744073709551615"},
      {{"--seed", "12ab"}, "--seed: '12ab' is not a whole number from 0 to 18446744073709551615"},
      {{"--player", "-2"}, "--player: '-2' is not a whole number of 0 or more"},
      {{"--enemy", ""}, "--enemy: '' is not a whole number of 0 or more"},
      {{"--stage", "1.5"}, "--stage: '1.5' is not a whole number of 0 or more"},
      {{"--mode", "duel"}, "--mode: 'duel' is not one of solo, team, survival, training"},
      {{"--mode", "SOLO"}, "--mode: 'SOLO' is not one of solo, team, survival, training"},
      {{"--team", "1,2,3"}, "--team: '1,2,3' is not four roster indexes I,J,K,L"},
      {{"--balance", "--seeds", "0"}, "--seeds: '0' is not a whole number from 1 to 1000"},
      {{"--balance", "--seeds", "x"}, "--seeds: 'x' is not a whole number from 1 to 1000"},
      {{"--seeds", "4"}, "--seeds is for --balance"},
      {{"--team", "1,2,3,4,5"}, "--team: '1,2,3,4,5' is not four roster indexes I,J,K,L"},
      {{"--team", "1,,3,4"}, "--team: '1,,3,4' is not four roster indexes I,J,K,L"},
      {{"--team", "1,2,3,x"}, "--team: '1,2,3,x' is not four roster indexes I,J,K,L"},
      {{"--max-seconds", "0"}, "--max-seconds: '0' is not a number of seconds > 0"},
      {{"--max-seconds", "nan"}, "--max-seconds: 'nan' is not a number of seconds > 0"},
      {{"--max-seconds", "inf"}, "--max-seconds: 'inf' is not a number of seconds > 0"},
      {{"--at-seconds", "-1", "--screenshot", "a.png"},
       "--at-seconds: '-1' is not a number of seconds >= 0"},
      // Beyond a day the tick count would overflow and play nothing.
      {{"--max-seconds", "1e30"},
       "--max-seconds: '1e30' is more than 86400 seconds (a day of game time)"},
      {{"--max-seconds", "86400.5"},
       "--max-seconds: '86400.5' is more than 86400 seconds (a day of game time)"},
      {{"--at-seconds", "1e300", "--screenshot", "a.png"},
       "--at-seconds: '1e300' is more than 86400 seconds (a day of game time)"},
      {{"--screenshot", "shot.jpg"}, "--screenshot: 'shot.jpg' is not a .png file name"},
      {{"--screenshot", ".png"}, "--screenshot: '.png' is not a .png file name"},
      {{"--record", ""}, "--record: needs a file name"},
      {{"--data-dir="}, "--data-dir: needs a folder"},
      {{"--at-seconds", "3"}, "--at-seconds needs --screenshot FILE.png"},
      {{"--mode", "solo", "--team", "0,1,2,3"}, "--team is for --mode team"},
      {{"--team", "0,1,2,3", "--player", "1"},
       "--team already names every fighter; drop --player and --enemy"},
      {{"--mode", "team", "--enemy", "1"}, "--mode team picks its fighters with --team I,J,K,L"},
      {{"--replay", "a", "--record", "b"}, "--record and --replay cannot be used together"},
      {{"--replay", "a", "--seed", "3"},
       "--replay takes mode, fighters, stage and seed from the replay file"},
      {{"--replay", "a", "--max-seconds", "5"},
       "--max-seconds cannot be used with --replay (a replay plays its recorded length)"},
  };
  for (const BadCase& c : cases) {
    std::string joined;
    // The brackets make an empty word visible: --enemy with an empty value prints as "[--enemy]
    // []".
    for (const std::string& w : c.words) joined += "[" + w + "] ";
    SCOPED_TRACE(joined);
    Options options;
    std::string error;
    // Does not stop the test, so one run reports every bad case that goes wrong.
    EXPECT_FALSE(Parse(c.words, options, error));
    EXPECT_EQ(error, c.error);
  }
}

// The names are written out here, not taken from the parser, so a new option is checked only once
// it is added to this list.
TEST_F(OptionsTest, UsageListsEveryOption) {
  std::string usage = UsageText();
  for (const char* name :
       {"--headless", "--autoplay", "--dev", "--data-dir", "--check-assets", "--mode", "--player",
        "--enemy", "--team", "--stage", "--seed", "--max-seconds", "--record", "--replay",
        "--screenshot", "--at-seconds", "--stats", "--help"}) {
    EXPECT_NE(usage.find(name), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace sl
