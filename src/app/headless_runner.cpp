#include "app/headless_runner.h"

#include <signal.h>

#include <csignal>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "app/match_driver.h"
#include "app/match_hash.h"
#include "app/match_picks.h"
#include "app/novice_player.h"
#include "app/options.h"
#include "app/replay_file.h"
#include "match/game_controller.h"
#include "platform/debug_lines.h"
#include "platform/engine.h"
#include "platform/frame_stats.h"
#include "platform/headless/frame_png.h"
#include "platform/input.h"
#include "progress/roster.h"

namespace sl {

namespace {

constexpr double kDefaultMaxSeconds = 300;

volatile std::sig_atomic_t g_stopSignal = 0;
extern "C" void OnStopSignal(int signal) { g_stopSignal = signal; }

// Catches SIGINT and SIGTERM for the length of a run, so that the run can end its loop and
// clean up; the caller then dies of the same signal.
class StopSignals {
 public:
  StopSignals() {
    g_stopSignal = 0;
    struct sigaction on {};
    on.sa_handler = OnStopSignal;
    sigemptyset(&on.sa_mask);
    sigaction(SIGINT, &on, &oldInt_);
    sigaction(SIGTERM, &on, &oldTerm_);
  }
  ~StopSignals() {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
  }

 private:
  struct sigaction oldInt_ {};
  struct sigaction oldTerm_ {};
};

// What the command line asks of the run, settled before anything loads: the replay file
// read, the seed chosen, the length of the match.
struct RunPlan {
  bool replaying = false;
  ReplayFile replay;
  std::uint64_t seed = 0;
  bool seedDrawn = false;
  double maxSeconds = kDefaultMaxSeconds;
  std::uint64_t maxTicks = 0;
};

bool PlanRun(const Options& options, RunPlan& plan, std::string& error) {
  plan.replaying = !options.replayFile.empty();
  if (plan.replaying) {
    if (!LoadReplayFile(options.replayFile, plan.replay, error)) return false;
    plan.seed = plan.replay.seed;
  } else if (options.seed) {
    plan.seed = *options.seed;
  } else {
    plan.seed = std::random_device{}();  // the app picks a seed; the game itself never does
    plan.seedDrawn = true;
  }
  // Both are bounded (the option to a day, the file's count likewise), so the conversion fits.
  plan.maxSeconds =
      plan.replaying ? plan.replay.ticks / 60.0 : options.maxSeconds.value_or(kDefaultMaxSeconds);
  plan.maxTicks =
      plan.replaying ? plan.replay.ticks : static_cast<std::uint64_t>(plan.maxSeconds * 60 + 0.5);
  return true;
}

// The roster indexes the match places, known before the data is read: a fighter pick never
// depends on the stages (the stage is drawn last). Empty (every fighter) for survival, which
// draws its opponents as it goes, and for picks out of range, which the full load reports.
std::vector<int> MatchFighters(const Options& options, const RunPlan& plan) {
  MatchPicks picks;
  if (plan.replaying) {
    picks = plan.replay.picks;
  } else {
    const BattleShape roster{kRosterFighterCount, std::numeric_limits<int>::max() - 1};
    std::string error;
    if (!CheckPickRanges(options, roster, error)) return {};
    picks = PicksFrom(options, plan.seed, roster);
  }
  if (picks.mode == "team") return picks.team;
  if (picks.mode == "solo" || picks.mode == "training") return {picks.player, picks.enemy};
  return {};
}

// The picks the loaded battle can play: the options' checked against its roster and stages,
// or the replay file's (its roster indexes were checked as it was read).
bool ChoosePicks(const Options& options, const RunPlan& plan, const BattleShape& shape,
                 MatchPicks& picks, std::string& error) {
  if (plan.replaying) {
    if (plan.replay.picks.stage > shape.stageCount) {
      error = options.replayFile + ": stage " + std::to_string(plan.replay.picks.stage) +
              " is not one of the " + std::to_string(shape.stageCount) +
              " stages (0 draws one at random)";
      return false;
    }
    picks = plan.replay.picks;
    return true;
  }
  if (!CheckPickRanges(options, shape, error)) return false;
  picks = PicksFrom(options, plan.seed, shape);
  // Never the store's default: what a headless match measures must not move with it.
  if (!picks.level) picks.level = kNormalLevel;
  return true;
}

// The match state's hash every ReplayFile::kHashEvery ticks: kept for a record, compared
// against a replay's.
class StateChecks {
 public:
  StateChecks(const RunPlan& plan, bool recording) : plan_(plan), recording_(recording) {}

  // False (with the line said) when a replay's state differs from its record at this tick.
  bool After(std::uint64_t tick, Engine& engine, std::ostream& out) {
    // A plain match keeps no record and meets none: nothing to hash.
    if (tick % ReplayFile::kHashEvery != 0 || (!recording_ && !plan_.replaying)) return true;
    const std::uint64_t h = MatchStateHash(engine);
    if (recording_) marks_.push_back({tick, h});
    const auto& expected = plan_.replay.hashes;
    if (plan_.replaying && next_ < expected.size() && expected[next_].tick == tick) {
      if (expected[next_].hash != h) {
        out << "replay differs from its record at tick " << tick << "\n";
        return false;
      }
      ++next_;
    }
    return true;
  }
  // A replay must have met every check of its record.
  bool Finish(std::uint64_t ticks, std::ostream& out) const {
    if (!plan_.replaying) return true;
    const auto& expected = plan_.replay.hashes;
    if (next_ != expected.size()) {
      out << "replay ended before its record: " << expected.size() - next_
          << " state checks left\n";
      return false;
    }
    out << "replay matches its record: " << expected.size() << " state checks over " << ticks
        << " ticks\n";
    return true;
  }
  std::vector<StateHashMark>& marks() { return marks_; }

 private:
  const RunPlan& plan_;
  bool recording_;
  std::size_t next_ = 0;
  std::vector<StateHashMark> marks_;
};

// The --screenshot picture: at --at-seconds when given, otherwise of the end.
class Picture {
 public:
  explicit Picture(const Options& options)
      : file_(options.screenshotFile), at_(options.atSeconds) {}

  bool AtTick(std::uint64_t tick, Engine& engine, std::ostream& out, std::string& error) {
    if (file_.empty() || !at_ || tick < *at_ * 60) return true;
    return Take(tick, engine, out, error);
  }
  bool AtEnd(std::uint64_t tick, Engine& engine, std::ostream& out, std::string& error) {
    return file_.empty() || Take(tick, engine, out, error);
  }

 private:
  bool Take(std::uint64_t tick, Engine& engine, std::ostream& out, std::string& error) {
    if (!RenderFrameToPng(engine, file_, error)) return false;
    out << "picture at " << tick / 60.0 << " s saved to " << file_ << "\n";
    file_.clear();
    return true;
  }

  std::string file_;
  std::optional<double> at_;
};

bool SaveRecord(const Options& options, const RunPlan& plan, MatchDriver& match,
                StateChecks& checks, std::string& error) {
  ReplayFile record;
  record.seed = plan.seed;
  record.picks = match.picks();
  record.computerLead = match.setup().computerLead;
  record.hashes = std::move(checks.marks());
  record.input = match.engine().input().StopRecording();
  record.ticks = match.ticks();
  record.input.ticks = match.ticks();
  return SaveReplayFile(options.recordFile, record, error);
}

int RunMatch(const Options& options, std::ostream& out, std::ostream& err) {
  auto fail = [&](const std::string& line) {
    err << "strikeline: " << line << "\n";
    return 2;
  };
  RunPlan plan;
  std::string error;
  if (!PlanRun(options, plan, error)) return fail(error);

  MatchSetup setup;
  setup.seed = plan.seed;
  setup.seedDrawn = plan.seedDrawn;
  setup.dev = options.dev;
  // Only the battle is played; its texts are measured only when a picture will show them.
  setup.scope.measureTexts = !options.screenshotFile.empty();
  setup.scope.menuScenes = false;
  setup.scope.fighters = MatchFighters(options, plan);
  // The computer on both sides plays both under one set of rules; a beginner's hands play
  // under the player's.
  setup.computerLead = plan.replaying ? plan.replay.computerLead : !options.novice;
  // A folder named with --data-dir is the player's: made when missing, kept, and written as
  // the game writes it. Without one the match plays in a throwaway folder.
  if (!options.dataDir.empty()) {
    std::error_code ec;
    if (!std::filesystem::create_directories(options.dataDir, ec) && ec)
      return fail("--data-dir " + options.dataDir + ": cannot make the folder (" + ec.message() +
                  ")");
    setup.dataDir = options.dataDir;
    setup.sync = StoreSync::Full;
  }
  MatchDriver match;
  std::vector<std::string> errors;
  BattleShape shape;
  if (!match.Open(setup, errors, &shape)) {
    for (auto& e : errors) err << "strikeline: " << e << "\n";
    return 2;
  }
  Engine& engine = match.engine();
  // A picture under --dev shows the diagnostic rays; lines are kept only for a picture.
  engine.debugLines().SetRecording(options.dev && !options.screenshotFile.empty());
  MatchPicks picks;
  if (!ChoosePicks(options, plan, shape, picks, error)) return fail(error);
  match.Begin(picks);

  if (plan.replaying) engine.input().Play(plan.replay.input);
  const bool recording = !options.recordFile.empty();
  if (recording) engine.input().StartRecording();

  // Replayed, the beginner's keys come from the file.
  std::optional<NovicePlayer> novice;
  if (options.novice && !plan.replaying) novice.emplace(plan.seed);

  std::vector<double> tickMicros;  // with --stats
  StateChecks checks(plan, recording);
  Picture picture(options);
  while (match.ticks() < plan.maxTicks) {
    if (g_stopSignal) {
      err << "strikeline: interrupted at tick " << match.ticks() << "\n";
      return 2;
    }
    const auto tickStart =
        options.stats ? FrameStats::Clock::now() : FrameStats::Clock::time_point{};
    match.Step();
    if (options.stats) tickMicros.push_back(MicrosSince(tickStart));
    if (novice) novice->Step(engine);
    if (!checks.After(match.ticks(), engine, out)) return 1;
    if (!picture.AtTick(match.ticks(), engine, out, error)) return fail(error);
    if (!plan.replaying && match.decided()) break;
  }
  if (!picture.AtEnd(match.ticks(), engine, out, error)) return fail(error);
  if (!checks.Finish(match.ticks(), out)) return 1;
  if (recording && !SaveRecord(options, plan, match, checks, error)) return fail(error);

  // In the player's own folder the run ends as closing the game does: the reward is paid.
  if (!options.dataDir.empty())
    if (GameController* gc = GameController::Instance.get()) gc->PayRewardOnLeave();
  match.WriteSummary(out, plan.maxSeconds);
  if (recording) out << "recorded to " << options.recordFile << "\n";
  if (options.stats)
    out << "tick times: " << FrameStats::Figure("median/worst", tickMicros) << " over "
        << tickMicros.size() << " ticks\n";
  return 0;
}

}  // namespace

int RunHeadlessMatch(const Options& options, std::ostream& out, std::ostream& err) {
  int status;
  {
    StopSignals signals;
    status = RunMatch(options, out, err);
  }
  if (int signal = g_stopSignal) {
    // Everything is cleaned up: die of the signal, as the caller expects.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
  return status;
}

}  // namespace sl
