#include "app/balance_runner.h"

#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <vector>

#include "ai/autoplay.h"
#include "app/match_picks.h"
#include "app/options.h"
#include "fighter/input_controller.h"
#include "fighter/player_controller.h"
#include "match/character_holder.h"
#include "match/game_controller.h"
#include "match/game_data.h"
#include "match/player_spawner.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/store.h"
#include "progress/roster.h"

namespace sl {

namespace {

constexpr double kMatchSeconds = 300;

enum class Outcome { PlayerWins, EnemyWins, Undecided };

// A data folder of its own per match, removed afterwards.
struct ScratchDir {
  ScratchDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "strikeline-balance-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path = made;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

Outcome PlayOne(const MatchPicks& picks, std::uint64_t seed, std::string& playerName,
                std::string& error) {
  ScratchDir dir;
  if (dir.path.empty()) {
    error = "cannot make a temporary data folder";
    return Outcome::Undecided;
  }
  Store store(dir.path);
  SetEvenSides(true);
  Engine engine(EngineConfig{seed, false});
  engine.SetStore(&store);
  std::vector<std::string> errors;
  // The report's first load checked everything; each match plays the battle alone, with its
  // two fighters.
  GameDataScope scope{false, false, {picks.player, picks.enemy}};
  if (!LoadGameData(engine, Resources::Root(), errors, nullptr, scope)) {
    error = errors.empty() ? "the game's data did not load" : errors.front();
    return Outcome::Undecided;
  }
  WritePicks(store, picks);
  engine.LoadSceneNow(kBattleSceneIndex);
  engine.Tick();
  if (PlayerSpawner* spawner = PlayerSpawner::instance.get())
    if (CharacterHolder* holder = spawner->characterHolder.get())
      if (PlayerController* p = holder->Player(0)) playerName = p->gameObject()->name;
  const auto maxTicks = static_cast<std::uint64_t>(kMatchSeconds * 60);
  for (std::uint64_t tick = 0; tick < maxTicks; ++tick) {
    engine.Tick();
    if (InputController* controls = InputController::instance.get(); controls && controls->hasStart)
      AutoplayLeadFighter();
    GameController* gc = GameController::Instance.get();
    if (gc && gc->gameoverPanel && gc->gameoverPanel->activeInHierarchy())
      return gc->isWin ? Outcome::PlayerWins : Outcome::EnemyWins;
  }
  return Outcome::Undecided;
}

}  // namespace

int RunBalanceReport(const Options& options, std::ostream& out, std::ostream& err) {
  BattleShape shape;
  {
    Engine probe(EngineConfig{0, false});
    std::vector<std::string> errors;
    if (!LoadGameData(probe, Resources::Root(), errors, &shape)) {
      for (auto& e : errors) err << "strikeline: " << e << "\n";
      return 2;
    }
  }
  // The fighters a player can choose; opponents only are left out of the table.
  std::vector<int> fighters;
  for (int i = 0; i < shape.rosterSize; ++i)
    if (!IsOpponentOnly(i)) fighters.push_back(i);
  const int n = static_cast<int>(fighters.size());
  const int seeds = options.seeds.value_or(20);
  const int total = n * (n - 1) * seeds;
  if (total <= 0 || shape.stageCount <= 0) {
    err << "strikeline: --balance needs at least two fighters and a stage\n";
    return 2;
  }
  // wins[i][j]: matches i won against j, whichever side it stood on; played[i][j] likewise.
  std::vector<std::vector<int>> wins(n, std::vector<int>(n, 0)), played = wins;
  std::vector<std::string> names(n);
  int undecided = 0, done = 0;
  Log::SetEcho(false);
  for (int s = 0; s < seeds; ++s)
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        if (i == j) continue;
        MatchPicks picks;
        picks.mode = "solo";
        picks.player = fighters[static_cast<std::size_t>(i)];
        picks.enemy = fighters[static_cast<std::size_t>(j)];
        picks.stage = (s + i + j) % shape.stageCount + 1;  // every stage in turn
        std::string error;
        // As before the roster grew: the first eight fighters' matches keep their seeds.
        const std::uint64_t seed = static_cast<std::uint64_t>(s) * 1000 + i * 10 + j;
        const Outcome o = PlayOne(picks, seed, names[i], error);
        if (!error.empty()) {
          err << "\nstrikeline: " << error << "\n";
          Log::SetEcho(true);
          return 2;
        }
        ++played[i][j];
        ++played[j][i];
        if (o == Outcome::PlayerWins) ++wins[i][j];
        if (o == Outcome::EnemyWins) ++wins[j][i];
        if (o == Outcome::Undecided) ++undecided;
        ++done;
        err << "\rbalance: " << done << "/" << total << " matches" << std::flush;
      }
  err << "\n";
  Log::SetEcho(true);
  out << "win rate in % (row against column), " << seeds << " seeds, every stage\n";
  out << std::left << std::setw(9) << "";
  for (int j = 0; j < n; ++j) out << std::right << std::setw(8) << names[j].substr(0, 7);
  out << std::setw(9) << "overall"
      << "\n";
  for (int i = 0; i < n; ++i) {
    out << std::left << std::setw(9) << names[i];
    int w = 0, p = 0;
    for (int j = 0; j < n; ++j) {
      if (i == j) {
        out << std::right << std::setw(8) << "-";
        continue;
      }
      w += wins[i][j];
      p += played[i][j];
      out << std::right << std::setw(8) << std::fixed << std::setprecision(0)
          << (played[i][j] ? 100.0 * wins[i][j] / played[i][j] : 0.0);
    }
    out << std::right << std::setw(8) << std::fixed << std::setprecision(1)
        << (p ? 100.0 * w / p : 0.0) << "%\n";
  }
  out << "undecided: " << undecided << " of " << total << "\n";
  return 0;
}

}  // namespace sl
