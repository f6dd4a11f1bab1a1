#include "app/balance_runner.h"

#include <iomanip>
#include <ostream>
#include <vector>

#include "app/match_driver.h"
#include "app/options.h"
#include "fighter/player_controller.h"
#include "match/game_data.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "progress/roster.h"

namespace sl {

namespace {

constexpr double kMatchSeconds = 300;

// One match of the table, in a data folder of its own.
Verdict PlayOne(const MatchPicks& picks, std::uint64_t seed, std::string& playerName,
                std::string& error) {
  MatchSetup setup;
  setup.seed = seed;
  // The report's first load checked everything; each match plays the battle alone, with its
  // two fighters.
  setup.scope = GameDataScope{false, false, {picks.player, picks.enemy}};
  MatchDriver match;
  std::vector<std::string> errors;
  if (!match.Open(setup, errors)) {
    error = errors.empty() ? "the game's data did not load" : errors.front();
    return Verdict::Undecided;
  }
  match.Begin(picks);
  match.Step();
  if (PlayerController* p = match.Player(0)) playerName = p->gameObject()->name;
  return match.PlayOut(static_cast<std::uint64_t>(kMatchSeconds * 60));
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
        const Verdict o = PlayOne(picks, seed, names[i], error);
        if (!error.empty()) {
          err << "\nstrikeline: " << error << "\n";
          Log::SetEcho(true);
          return 2;
        }
        ++played[i][j];
        ++played[j][i];
        if (o == Verdict::PlayerWins) ++wins[i][j];
        if (o == Verdict::EnemyWins) ++wins[j][i];
        if (o == Verdict::Undecided) ++undecided;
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
