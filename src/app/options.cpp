/*
 * Reads the command line into an Options value, or stops at the first fault with a one-line error.
 * Each word is looked up in a table of rules that says whether the option takes a value and holds
 * the function that checks and stores it. Those functions judge one value at a time; conflicts
 * between options are tested after the last word, so the order on the command line does not matter
 * for them. Limits that depend on the loaded game data, such as the roster size, are not tested
 * here.
 */
#include "app/options.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string_view>

#include "platform/data/numbers.h"

namespace sl {
namespace {

enum class Arg { None, Required, Optional };

using Handler = std::function<bool(Options&, const std::string& value, std::string& fault)>;

// One accepted option. apply stores the value and returns true, or returns false with the reason
// in fault, without the option's name, which ParseOptions puts in front. An option that takes no
// value gets an empty string.
struct OptionRule {
  const char* name;
  Arg arg;
  Handler apply;
};

// A whole number of 0 or more.
template <typename Int>
bool ParseWhole(const std::string& text, Int& value) {
  // The result goes through a local, so value is untouched when the text is refused. The sign test
  // is compiled only for signed types, since an unsigned number cannot be below 0.
  Int v{};
  if (!ParseNumber(text, v)) return false;
  if constexpr (std::is_signed_v<Int>)
    if (v < 0) return false;
  value = v;
  return true;
}

bool ParseIndex(const std::string& text, int& value, std::string& fault) {
  if (ParseWhole(text, value)) return true;
  fault = "'" + text + "' is not a whole number of 0 or more";
  return false;
}

// Unlike ParseWhole, this may write value even when it returns false, so the rules pass a local
// and copy it over only on success.
bool ParseSeconds(const std::string& text, double& value, bool allowZero, std::string& fault) {
  // Not-a-number fails both comparisons and is refused here; an infinite value passes this line
  // and is caught by the upper bound below.
  bool ok = ParseNumber(text, value) && (allowZero ? value >= 0 : value > 0);
  if (!ok) {
    fault = "'" + text + "' is not a number of seconds " + (allowZero ? ">= 0" : "> 0");
    return false;
  }
  // Bounded, so that the count of ticks it becomes is a whole number the game can reach.
  if (value > kMaxMatchSeconds) {
    fault = "'" + text + "' is more than " + std::to_string(static_cast<int>(kMaxMatchSeconds)) +
            " seconds (a day of game time)";
    return false;
  }
  return true;
}

bool ParseTeam(const std::string& text, std::vector<int>& picks, std::string& fault) {
  picks.clear();
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    // Without a further comma substr gets npos and takes the rest of the text. For "3,0,5,1" the
    // first comma is at 1, so the part is "3" and the next search starts at 2.
    std::string part = text.substr(start, comma == std::string::npos ? comma : comma - start);
    int pick;
    if (!ParseWhole(part, pick)) {
      fault = "'" + text + "' is not four roster indexes I,J,K,L";
      return false;
    }
    picks.push_back(pick);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // The loop takes however many numbers it finds, so "1,2,3" parses cleanly and is refused only by
  // this count.
  if (picks.size() != 4) {
    fault = "'" + text + "' is not four roster indexes I,J,K,L";
    return false;
  }
  return true;
}

bool ParseMode(const std::string& text, Options::Mode& mode, std::string& fault) {
  // Matching against ModeName keeps the accepted words the same as those PicksFrom stores and
  // compares. A new mode has to be added to this list, to the fault text below and to ModeName's
  // switch.
  for (auto m : {Options::Mode::Solo, Options::Mode::Team, Options::Mode::Survival,
                 Options::Mode::Training}) {
    if (text == ModeName(m)) {
      mode = m;
      return true;
    }
  }
  fault = "'" + text + "' is not one of solo, team, survival, training";
  return false;
}

bool NotEmpty(const std::string& text, std::string& fault) {
  if (text.empty()) fault = "needs a file name";
  return !text.empty();
}

bool EndsWithPng(const std::string& text) {
  // A bare ".png" has no name in front and is refused; this also keeps the subtraction below from
  // going under zero.
  if (text.size() <= 4) return false;
  std::string tail = text.substr(text.size() - 4);
  // tolower is undefined for negative values other than EOF, and a plain char can be negative,
  // hence the cast. With the tail lowered, "shot.PNG" is accepted.
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".png";
}

// The table is built on the first call and not changed afterwards, so ParseOptions can hold a
// pointer to one of its entries.
const std::vector<OptionRule>& Rules() {
  static const std::vector<OptionRule> rules = {
      {"--headless", Arg::None,
       [](Options& o, const std::string&, std::string&) {
         o.headless = true;
         return true;
       }},
      {"--autoplay", Arg::None,
       [](Options& o, const std::string&, std::string&) {
         o.autoplay = true;
         return true;
       }},
      {"--dev", Arg::None,
       [](Options& o, const std::string&, std::string&) {
         o.dev = true;
         return true;
       }},
      {"--stats", Arg::None,
       [](Options& o, const std::string&, std::string&) {
         o.stats = true;
         return true;
       }},
      {"--help", Arg::None,
       [](Options& o, const std::string&, std::string&) {
         // Only a flag: the words after --help are still read and can still be refused.
         o.help = true;
         return true;
       }},
      {"--data-dir", Arg::Required,
       [](Options& o, const std::string& v, std::string& f) {
         o.dataDir = v;
         if (v.empty()) f = "needs a folder";
         return !v.empty();
       }},
      {"--check-assets", Arg::Optional,
       [](Options& o, const std::string& v, std::string&) {
         // The flag is kept apart from the folder because the option may come without one, which
         // leaves checkAssetsDir empty.
         o.checkAssets = true;
         o.checkAssetsDir = v;
         return true;
       }},
      {"--mode", Arg::Required,
       [](Options& o, const std::string& v, std::string& f) {
         Options::Mode m;
         if (!ParseMode(v, m, f)) return false;
         o.mode = m;
         return true;
       }},
      {"--player", Arg::Required,
       [](Options& o, const std::string& v, std::string& f) {
         int i;
         if (!ParseIndex(v, i, f)) return false;
         // Index 0 is a real fighter. The option is tested for being set and not for its value, so
         // "--player 0" counts as a pick. Whether the index is inside the roster is left to
         // CheckPickRanges, which has the loaded battle to compare with.
         o.player = i;
         return true;
       }},
      {"--enemy", Arg::Required,
       [](Options& o, const std::string& v, std::string& f) {
         int i;
         if (!ParseIndex(v, i, f)) return false;
         o.enemy = i;
         return true;
       }},
      {"--team", Arg::Required,
       [](Options& o, const std::string& v, std::string& f) { return ParseTeam(v, o.team, f); }},
      {"--stage", Arg::Required,
       [](Options& o, const std::string& v, std::string& f) {
         int i;
         if (!ParseIndex(v, i, f)) return false;
         o.stage = i;
         return true;
       }},
      {"--seed", Arg::Required,
       [](Options& o, const std::string& v, std::string& f) {
         std::uint64_t s;
         if (!ParseWhole(v, s)) {
           f = "'" + v + "' is not a whole number from 0 to " +
               std::to_string(std::numeric_limits<std::uint64_t>::max());
           return false;
         }
         o.seed = s;
         return true;
       }},
      {"--max-seconds", Arg::Required,
       [](Options& o, const std::string& v, std::string& f) {
         double t;
         // Zero is refused here but allowed for --at-seconds, where it asks for a picture at the
         // very start.
         if (!ParseSeconds(v, t, false, f)) return false;
         o.maxSeconds = t;
         return true;
       }},
      {"--at-seconds", Arg::Required,
       [](Options& o, const std::string& v, std::string& f) {
         double t;
         if (!ParseSeconds(v, t, true, f)) return false;
         o.atSeconds = t;
         return true;
       }},
      {"--record", Arg::Required,
       [](Options& o, const std::string& v, std::string& f) {
         o.recordFile = v;
         return NotEmpty(v, f);
       }},
      {"--replay", Arg::Required,
       [](Options& o, const std::string& v, std::string& f) {
         o.replayFile = v;
         return NotEmpty(v, f);
       }},
      {"--balance", Arg::None,
       [](Options& o, const std::string&, std::string&) {
         o.balance = true;
         return true;
       }},
      {"--seeds", Arg::Required,
       [](Options& o, const std::string& v, std::string& f) {
         int n = 0;
         if (!ParseWhole(v, n) || n < 1 || n > 1000) {
           f = "'" + v + "' is not a whole number from 1 to 1000";
           return false;
         }
         o.seeds = n;
         return true;
       }},
      {"--screenshot", Arg::Required,
       [](Options& o, const std::string& v, std::string& f) {
         o.screenshotFile = v;
         if (!EndsWithPng(v)) f = "'" + v + "' is not a .png file name";
         return EndsWithPng(v);
       }},
  };
  return rules;
}

// Combinations that cannot mean anything; checked once every option is read.
bool CheckCombination(const Options& o, std::string& error) {
  // The first conflict found is the one reported; the rest are not looked at.
  if (o.seeds && !o.balance) {
    error = "--seeds is for --balance";
    return false;
  }
  // A team list on its own is enough: with no --mode given, PicksFrom takes team mode from it.
  if (!o.team.empty()) {
    if (o.mode && *o.mode != Options::Mode::Team) {
      error = "--team is for --mode team";
      return false;
    }
    if (o.player || o.enemy) {
      error = "--team already names every fighter; drop --player and --enemy";
      return false;
    }
  }
  // Reached by "--mode team --player 2" without a team list; with a list, the block above has
  // already refused it. An unset mode compares unequal to Team, so plain "--player 2" passes.
  if (o.mode == Options::Mode::Team && (o.player || o.enemy)) {
    error = "--mode team picks its fighters with --team I,J,K,L";
    return false;
  }
  if (!o.replayFile.empty()) {
    if (!o.recordFile.empty()) {
      error = "--record and --replay cannot be used together";
      return false;
    }
    // The same options that NamesAMatch looks for. One added there belongs here too, or it would
    // be accepted beside a replay file.
    if (o.mode || o.player || o.enemy || !o.team.empty() || o.stage || o.seed) {
      error = "--replay takes mode, fighters, stage and seed from the replay file";
      return false;
    }
    if (o.maxSeconds) {
      error = "--max-seconds cannot be used with --replay (a replay plays its recorded length)";
      return false;
    }
  }
  if (o.atSeconds && o.screenshotFile.empty()) {
    error = "--at-seconds needs --screenshot FILE.png";
    return false;
  }
  return true;
}

}  // namespace

const char* ModeName(Options::Mode mode) {
  switch (mode) {
    case Options::Mode::Solo:
      return "solo";
    case Options::Mode::Team:
      return "team";
    case Options::Mode::Survival:
      return "survival";
    case Options::Mode::Training:
      return "training";
  }
  // Each enumerator returns from the switch, so this line is reached only by a value outside the
  // enum.
  return "solo";
}

// Starts from fresh defaults, so nothing in out survives from before the call. After a false
// return, out may hold the options read up to the fault. An option given twice keeps its last
// value: "--player 1 --player 2" gives 2.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
  out = Options{};
  error.clear();
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    std::string name = word, value;
    bool inlineValue = false;
    // Only the first equals sign splits the word: "--record=a=b" gives the name "--record" and the
    // value "a=b". inlineValue tells "--data-dir=", whose empty value its rule refuses, from
    // "--data-dir", which takes the next word.
    if (std::size_t eq = word.find('='); word.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = word.substr(0, eq);
      value = word.substr(eq + 1);
      inlineValue = true;
    }
    const OptionRule* rule = nullptr;
    for (const OptionRule& s : Rules()) {
      if (name == s.name) rule = &s;
    }
    if (!rule) {
      error = word.rfind("-", 0) == 0 ? "unknown option '" + name + "' (see --help)"
                                      : "unexpected argument '" + word + "' (see --help)";
      return false;
    }
    if (rule->arg == Arg::None && inlineValue) {
      error = name + " takes no value";
      return false;
    }
    if (rule->arg == Arg::Required && !inlineValue) {
      if (i + 1 >= argc) {
        error = name + " needs a value";
        return false;
      }
      // A required value is the next word whatever it begins with, so "--player -5" gets the
      // rule's own message and not "unknown option". Moving i on keeps the value from being read
      // as an option itself.
      value = argv[++i];
    }
    // An optional value is the next word unless that word is another option.
    if (rule->arg == Arg::Optional && !inlineValue && i + 1 < argc &&
        std::string_view(argv[i + 1]).rfind("--", 0) != 0) {
      value = argv[++i];
    }
    std::string fault;
    if (!rule->apply(out, value, fault)) {
      error = name + ": " + fault;
      return false;
    }
  }
  // The variable can only switch developer mode on: any value but "1" leaves the command line's
  // choice as it was.
  if (const char* env = std::getenv("STRIKELINE_DEV"); env && std::string_view(env) == "1") {
    out.dev = true;
  }
  return CheckCombination(out, error);
}

// The text is written by hand and not built from Rules(), so an option added, renamed or given new
// limits there has to be changed here as well. Being a raw string, it prints its line breaks and
// spacing exactly as they stand.
std::string UsageText() {
  return R"(Usage: strikeline [options]

Without match options the game opens at its menu; with any of --mode, --player, --enemy,
--team, --stage or --seed it opens straight into that match (picks left out are drawn from
the seed).

  --headless             play a match with the AI on every fighter and print a summary
  --autoplay             the AI steers the player's lead fighter too
  --dev                  developer keys and diagnostic rays (also STRIKELINE_DEV=1)
  --stats                the frame's own costs each second, shown and logged (F3 in
                         --dev); headless, the ticks' times after the summary
  --data-dir DIR         keep the saved store in DIR instead of the user's data folder
  --check-assets [DIR]   check every data file (under DIR, default the game's assets)
  --mode MODE            solo, team, survival or training
  --player I             roster index of the player's fighter
  --enemy J              roster index of the opponent
  --team I,J,K,L         team mode: the player's two fighters, then the two opponents
  --stage N              stage: 1 to the number of stages, as the stage buttons; 0 a random one
  --seed S               seed of the random generator
  --max-seconds T        stop a headless match after T seconds of game time
  --record FILE          record the match's inputs to FILE
  --replay FILE          play back a recorded match and check it
  --screenshot FILE.png  save a picture of the match
  --at-seconds T         take the screenshot at T seconds of game time (default: the end)
  --balance              play every ordered pair of fighters AI against AI (solo, every
                         stage in turn) and print each one's win rates
  --seeds N              seeds per pair for --balance (1 to 1000, default 20)
  --help                 show this text

Exit status: 0 success, 1 a failed replay check, 2 bad arguments or bad data.
)";
}

}  // namespace sl
