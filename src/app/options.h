// The game's command line, parsed into plain data; main() decides what to run from it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sl {

// The longest headless match: a day of game time (a match lasts minutes).
inline constexpr double kMaxMatchSeconds = 24 * 60 * 60;

struct Options {
  // Numbered as the selection panel numbers them.
  enum class Mode { Solo = 0, Team = 1, Survival = 2, Training = 3 };

  bool headless = false;  // play a match with the AI on every fighter, print a summary
  bool autoplay = false;  // the AI steers the player's lead fighter too
  bool dev = false;       // developer keys and diagnostic rays (also STRIKELINE_DEV=1)
  bool stats = false;     // the frame's own costs (window), the ticks' times (headless)
  bool help = false;
  std::string dataDir;  // empty: the user's data folder
  bool checkAssets = false;
  std::string checkAssetsDir;  // empty: the built-in assets folder
  std::optional<Mode> mode;
  std::optional<int> player;  // roster index of the player's fighter
  std::optional<int> enemy;   // roster index of the opponent
  std::vector<int> team;      // team mode: two player picks, then two opponents
  std::optional<int> stage;
  std::optional<std::uint64_t> seed;
  std::optional<double> maxSeconds;  // game-time limit of a headless match
  std::string recordFile;
  std::string replayFile;
  std::string screenshotFile;
  std::optional<double> atSeconds;  // when the screenshot is taken; default the end
  bool balance = false;             // the win-rate table of every pair of fighters
  std::optional<int> seeds;         // seeds per pair for --balance
};

// Fills out from argv (argv[0] is the program). On bad arguments returns false and sets error
// to one line naming the option and the fault; the caller prints it and exits with status 2.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);

// The --help text.
std::string UsageText();

const char* ModeName(Options::Mode mode);

}  // namespace sl
