#include "app/headless_runner.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <random>

#include "ai/autoplay.h"
#include "app/match_hash.h"
#include "app/match_picks.h"
#include "app/options.h"
#include "app/replay_file.h"
#include "fighter/input_controller.h"
#include "fighter/player_controller.h"
#include "match/character_holder.h"
#include "match/game_controller.h"
#include "match/game_data.h"
#include "match/player_spawner.h"
#include "platform/debug_lines.h"
#include "platform/engine.h"
#include "platform/frame_stats.h"
#include "platform/headless/frame_png.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/store.h"
#include "progress/roster.h"

namespace sl {

namespace {

namespace fs = std::filesystem;

constexpr double kDefaultMaxSeconds = 300;

constexpr char kRunDirPrefix[] = "strikeline-run-";
constexpr char kOwnerFile[] = "owner";

// Folders of earlier runs that were killed before they could remove theirs: ours by name, with
// an owner file naming a process that is gone.
void SweepStaleRunDirs(const fs::path& temp) {
  std::error_code ec;
  for (auto it = fs::directory_iterator(temp, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const fs::path& dir = it->path();
    if (!dir.filename().string().starts_with(kRunDirPrefix)) continue;
    std::error_code statEc;
    if (fs::symlink_status(dir, statEc).type() != fs::file_type::directory) continue;
    long pid = 0;
    std::ifstream owner(dir / kOwnerFile);
    if (!(owner >> pid) || pid <= 0) continue;
    if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    fs::remove_all(dir, statEc);
  }
}

// A data folder of its own, never the player's, removed when the run ends (also when it is
// interrupted; a run killed outright leaves it for the next run to sweep).
class TempDataDir {
 public:
  TempDataDir() {
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec) return;
    SweepStaleRunDirs(temp);
    std::string pattern = (temp / (std::string(kRunDirPrefix) + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return;
    path_ = pattern;
    std::ofstream(fs::path(path_) / kOwnerFile) << getpid() << "\n";
  }
  ~TempDataDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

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

// Health as a whole number; a value beyond int (or not a number) must not wrap on the way.
long long Whole(float value) {
  if (!std::isfinite(value)) return 0;
  return std::llround(std::clamp<double>(value, -1e15, 1e15));
}

// A fighter's last seen health, noted every tick and written out once at the end.
struct FighterNote {
  std::string name;  // empty: never seen, and written as nothing
  float health = 0, maxHealth = 0;
};

void Note(FighterNote& note, const PlayerController& p) {
  if (note.name != p.gameObject()->name) note.name = p.gameObject()->name;
  note.health = p.health;
  note.maxHealth = p.maxHealth;
}

std::string FighterLine(const FighterNote& note) {
  if (note.name.empty()) return {};
  return note.name + " " + std::to_string(Whole(note.health)) + "/" +
         std::to_string(Whole(note.maxHealth));
}

// Where the fighters stand and what they do: the first thing to look at in a match that
// never ends.
std::string PositionLine(PlayerController* p) {
  if (!p) return "(gone)";
  Vec3 at = p->gameObject()->transform.position();
  char text[96];
  std::snprintf(text, sizeof text, "%s at (%.2f, %.2f) state %d facing %d",
                p->gameObject()->name.c_str(), at.x, at.y, static_cast<int>(p->currentState),
                p->GetIntDirection());
  return text;
}

// The roster indexes the match places, known before the data is read: a fighter pick never
// depends on the stages (the stage is drawn last). Empty (every fighter) for survival, which
// draws its opponents as it goes, and for picks out of range, which the full load reports.
std::vector<int> MatchFighters(const Options& options, const MatchPicks* recorded,
                               std::uint64_t seed) {
  MatchPicks picks;
  if (recorded) {
    picks = *recorded;
  } else {
    const BattleShape roster{kRosterFighterCount, std::numeric_limits<int>::max() - 1};
    std::string error;
    if (!CheckPickRanges(options, roster, error)) return {};
    picks = PicksFrom(options, seed, roster);
  }
  if (picks.mode == "team") return picks.team;
  if (picks.mode == "solo" || picks.mode == "training") return {picks.player, picks.enemy};
  return {};
}

bool MatchDecided(GameController* gc) {
  return gc && gc->gameoverPanel && gc->gameoverPanel->activeInHierarchy();
}

int RunMatch(const Options& options, std::ostream& out, std::ostream& err) {
  ReplayFile replay;
  const bool replaying = !options.replayFile.empty();
  std::string error;
  if (replaying && !LoadReplayFile(options.replayFile, replay, error)) {
    err << "strikeline: " << error << "\n";
    return 2;
  }
  bool randomSeed = false;
  std::uint64_t seed = replaying ? replay.seed : 0;
  if (!replaying) {
    if (options.seed) {
      seed = *options.seed;
    } else {
      seed = std::random_device{}();  // the app picks a seed; the game itself never does
      randomSeed = true;
    }
  }
  TempDataDir dir;
  if (dir.path().empty()) {
    err << "strikeline: cannot make a temporary data folder\n";
    return 2;
  }
  Store store(dir.path(), StoreSync::Off);  // the folder goes when the run ends

  Engine engine(EngineConfig{seed, options.dev});
  engine.SetStore(&store);
  std::vector<std::string> errors;
  BattleShape shape;
  // Only the battle is played; its texts are measured only when a picture will show them.
  GameDataScope scope;
  scope.measureTexts = !options.screenshotFile.empty();
  scope.menuScenes = false;
  scope.fighters = MatchFighters(options, replaying ? &replay.picks : nullptr, seed);
  if (!LoadGameData(engine, Resources::Root(), errors, &shape, scope)) {
    for (auto& e : errors) err << "strikeline: " << e << "\n";
    return 2;
  }
  // A picture under --dev shows the diagnostic rays; lines are kept only for a picture.
  engine.debugLines().SetRecording(options.dev && !options.screenshotFile.empty());
  if (!replaying && !CheckPickRanges(options, shape, error)) {
    err << "strikeline: " << error << "\n";
    return 2;
  }
  // The file's roster indexes are checked as it is read; its stage needs the loaded battle.
  if (replaying && replay.picks.stage > shape.stageCount) {
    err << "strikeline: " << options.replayFile << ": stage " << replay.picks.stage
        << " is not one of the " << shape.stageCount << " stages (0 draws one at random)\n";
    return 2;
  }
  MatchPicks picks = replaying ? replay.picks : PicksFrom(options, seed, shape);
  WritePicks(store, picks);
  engine.LoadSceneNow(kBattleSceneIndex);

  if (replaying) engine.input().Play(replay.input);
  ReplayFile record;
  record.seed = seed;
  record.picks = picks;
  const bool recording = !options.recordFile.empty();
  if (recording) engine.input().StartRecording();

  // Both are bounded (the option to a day, the file's count likewise), so the conversion fits.
  const double maxSeconds =
      replaying ? replay.ticks / 60.0 : options.maxSeconds.value_or(kDefaultMaxSeconds);
  const std::uint64_t maxTicks =
      replaying ? replay.ticks : static_cast<std::uint64_t>(maxSeconds * 60 + 0.5);
  // Fallen fighters are removed two seconds after they drop: keep their last line.
  std::vector<FighterNote> playerLines, enemyLines;
  auto note = [](std::vector<FighterNote>& lines, const std::vector<Ref<PlayerController>>& slots,
                 int count) {
    if (lines.size() < static_cast<std::size_t>(count)) lines.resize(count);
    for (int i = 0; i < count && i < static_cast<int>(slots.size()); ++i)
      if (PlayerController* p = slots[i].get()) Note(lines[i], *p);
  };
  std::uint64_t tick = 0;
  std::vector<double> tickMicros;  // with --stats
  std::string shot = options.screenshotFile;
  std::size_t nextCheck = 0;
  while (tick < maxTicks) {
    if (g_stopSignal) {
      err << "strikeline: interrupted at tick " << tick << "\n";
      return 2;
    }
    engine.debugLines().EndFrame(engine.frameCount());  // as if the last tick had been drawn
    const auto tickStart =
        options.stats ? FrameStats::Clock::now() : FrameStats::Clock::time_point{};
    engine.Tick();
    if (options.stats) tickMicros.push_back(MicrosSince(tickStart));
    ++tick;
    // The computer takes the player's fighter when the match starts, and again whenever
    // control passes to the second fighter of the side.
    if (InputController* controls = InputController::instance.get(); controls && controls->hasStart)
      AutoplayLeadFighter();
    if (PlayerSpawner::instance)
      if (CharacterHolder* h = PlayerSpawner::instance->characterHolder.get()) {
        note(playerLines, h->players, h->currentIndexPlayer);
        note(enemyLines, h->enemies, h->currentIndexEnemy);
      }
    if (tick % ReplayFile::kHashEvery == 0) {
      std::uint64_t h = MatchStateHash(engine);
      if (recording) record.hashes.push_back({tick, h});
      if (replaying && nextCheck < replay.hashes.size() && replay.hashes[nextCheck].tick == tick) {
        if (replay.hashes[nextCheck].hash != h) {
          out << "replay differs from its record at tick " << tick << "\n";
          return 1;
        }
        ++nextCheck;
      }
    }
    if (!shot.empty() && options.atSeconds && tick >= *options.atSeconds * 60) {
      if (!RenderFrameToPng(engine, shot, error)) {
        err << "strikeline: " << error << "\n";
        return 2;
      }
      out << "picture at " << tick / 60.0 << " s saved to " << shot << "\n";
      shot.clear();
    }
    if (!replaying && MatchDecided(GameController::Instance.get())) break;
  }
  if (!shot.empty()) {  // no time given: the picture is of the end
    if (!RenderFrameToPng(engine, shot, error)) {
      err << "strikeline: " << error << "\n";
      return 2;
    }
    out << "picture at " << tick / 60.0 << " s saved to " << shot << "\n";
  }
  if (replaying) {
    if (nextCheck != replay.hashes.size()) {
      out << "replay ended before its record: " << replay.hashes.size() - nextCheck
          << " state checks left\n";
      return 1;
    }
    out << "replay matches its record: " << replay.hashes.size() << " state checks over " << tick
        << " ticks\n";
  }
  if (recording) {
    record.input = engine.input().StopRecording();
    record.ticks = tick;
    record.input.ticks = tick;
    if (!SaveReplayFile(options.recordFile, record, error)) {
      err << "strikeline: " << error << "\n";
      return 2;
    }
  }

  GameController* gc = GameController::Instance.get();
  out << "mode: " << picks.mode << "\n";
  out << "seed: " << seed << (randomSeed ? " (random)" : "") << "\n";
  out << "stage: " << picks.stage << "\n";
  auto list = [&](const char* label, const std::vector<FighterNote>& lines) {
    out << label << ":";
    for (std::size_t i = 0; i < lines.size(); ++i) out << (i ? ", " : " ") << FighterLine(lines[i]);
    out << "\n";
  };
  list("player side", playerLines);
  list("opponents", enemyLines);
  out << "ticks: " << tick << " (" << tick / 60.0 << " s of game time)\n";
  if (MatchDecided(gc))
    out << "result: " << (gc->isWin ? "You Win" : "You Loose") << "\n";
  else {
    out << "result: undecided after " << maxSeconds << " s\n";
    out << "positions:";
    const char* sep = " ";
    if (PlayerSpawner::instance)
      if (CharacterHolder* h = PlayerSpawner::instance->characterHolder.get())
        for (const auto* side : {&h->players, &h->enemies})
          for (const Ref<PlayerController>& f : *side)
            if (f) {
              out << sep << PositionLine(f.get());
              sep = ", ";
            }
    out << "\n";
  }
  if (gc && picks.mode == "survival") out << "survival kills: " << gc->numKill << "\n";
  if (gc) out << "reward: " << gc->rewardCoin << " coins\n";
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
