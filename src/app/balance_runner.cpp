/*
 * Loads the game data once to learn the roster size and stage count, plays the whole schedule one
 * match after another, then prints the tallies as text and, when asked, as a picture. The play
 * lambda runs a match through PlayOne and updates the shared win, played and name tables; the
 * loops feed it the fighters' pairs first, then the special opponents. Printing waits for the last
 * match because the row lambda reads the finished tables. A match that fails to open ends the run
 * without a table.
 */
#include "app/balance_runner.h"

#include <cstdio>
#include <iomanip>
#include <ostream>
#include <vector>

#include "app/balance_picture.h"
#include "app/balance_stats.h"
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
// The README's table: reports from this base are the ones written down.
constexpr std::uint64_t kDefaultSeedBase = 1000000;

// One match of the table, in a data folder of its own, both sides under the same rules.
Verdict PlayOne(const MatchPicks& picks, std::uint64_t seed, std::string& playerName,
                std::string& enemyName, std::string& error) {
  MatchSetup setup;
  setup.seed = seed;
  // The report's first load checked everything; each match plays the battle alone, with its
  // two fighters.
  setup.scope = GameDataScope{false, false, {picks.player, picks.enemy}};
  setup.computerLead = true;
  MatchDriver match;
  std::vector<std::string> errors;
  // Undecided is also a real result, so a failure is told apart only by a non-empty error; the
  // fallback text guarantees one. Callers must look at error before the verdict.
  if (!match.Open(setup, errors)) {
    error = errors.empty() ? "the game's data did not load" : errors.front();
    return Verdict::Undecided;
  }
  match.Begin(picks);
  match.Step();
  if (PlayerController* p = match.Player(0)) playerName = p->gameObject()->name;
  if (PlayerController* e = match.Enemy(0)) enemyName = e->gameObject()->name;
  return match.PlayOut(static_cast<std::uint64_t>(kMatchSeconds * 60));
}

// With nothing played this prints the full range, "[0.0-100.0]".
std::string Interval(int wins, int played) {
  const RateInterval r = WilsonInterval(wins, played);
  char text[32];
  std::snprintf(text, sizeof text, "[%.1f-%.1f]", 100 * r.low, 100 * r.high);
  return text;
}

std::string Rate(int wins, int played) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f%%", played ? 100.0 * wins / played : 0.0);
  return text;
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
  // The fighters a player can choose make the table; the opponents only meet each of them.
  std::vector<int> fighters, specials;
  // From here on i, j and q are positions in these two lists, not roster indexes; they are turned
  // back into roster indexes only when a match is played.
  for (int i = 0; i < shape.rosterSize; ++i) (IsOpponentOnly(i) ? specials : fighters).push_back(i);
  const int n = static_cast<int>(fighters.size()), k = static_cast<int>(specials.size());
  const int seeds = options.seeds.value_or(20);
  const std::uint64_t base = options.seedBase.value_or(kDefaultSeedBase);
  // Never the store's default level: the table must not move when that default does.
  const int level = options.level.value_or(kNormalLevel);
  // Each seed plays every ordered pair, so both fighters get the player's side. With 4 fighters, 1
  // special and 20 seeds: 4 * 3 * 20 + 1 * 4 * 20 = 320.
  const int total = n * (n - 1) * seeds + k * n * seeds;
  // Special rows are seeded with width n as well, so k may not exceed n or their seeds would run
  // into the next block. A stage count of 0 would divide by zero when the stage is picked.
  if (n < 2 || k > n || shape.stageCount <= 0) {
    err << "strikeline: --balance needs at least two fighters and a stage\n";
    return 2;
  }
  // Rows 0 to n - 1: wins[i][j], matches i won against j, whichever side it stood on; rows n
  // on: a special opponent's wins against each fighter.
  std::vector<std::vector<int>> wins(n + k, std::vector<int>(n, 0)), played = wins;
  std::vector<std::string> names(n + k);
  int undecided = 0, done = 0, sideWins = 0, sideDecided = 0;
  auto play = [&](int row, int column, int player, int enemy, int section, int s, int a, int b,
                  bool specialRow) {
    MatchPicks picks;
    picks.mode = "solo";
    picks.player = player;
    picks.enemy = enemy;
    // Stages count from 1. The sum is the same with a and b swapped, so both orders of a pair meet
    // on the same stage for a given seed.
    picks.stage = (s + a + b) % shape.stageCount + 1;  // every stage in turn
    picks.level = level;
    std::string error, playerName, enemyName;
    const Verdict o =
        PlayOne(picks, BalanceSeed(base, section, seeds, s, a, b, n), playerName, enemyName, error);
    // Leaves before any tally is touched; the returned text stops all the loops.
    if (!error.empty()) return error;
    if (!specialRow) {
      names[static_cast<std::size_t>(row)] = playerName;
      // One match fills two mirrored cells, so with 20 seeds each holds 40 matches. An undecided
      // match counts as played but won by neither, so mirrored rates may add up to less than 100.
      ++played[row][column];
      ++played[column][row];
      if (o == Verdict::PlayerWins) ++wins[row][column];
      if (o == Verdict::EnemyWins) ++wins[column][row];
      if (o != Verdict::Undecided) {
        ++sideDecided;
        sideWins += o == Verdict::PlayerWins;
      }
    } else {
      // The special opponent stands on the enemy's side, so its row gains from EnemyWins. There is
      // no mirrored cell: row is n or more here, past the last column.
      names[static_cast<std::size_t>(row)] = enemyName;
      ++played[row][column];
      if (o == Verdict::EnemyWins) ++wins[row][column];
    }
    if (o == Verdict::Undecided) ++undecided;
    ++done;
    err << "\rbalance: " << done << "/" << total << " matches" << std::flush;
    return std::string();
  };
  // Errors break out of the loops instead of returning, so the echo is switched back on after a
  // failure too.
  Log::SetEcho(false);
  std::string error;
  for (int s = 0; s < seeds && error.empty(); ++s)
    for (int i = 0; i < n && error.empty(); ++i)
      for (int j = 0; j < n && error.empty(); ++j)
        if (i != j)
          error = play(i, j, fighters[static_cast<std::size_t>(i)],
                       fighters[static_cast<std::size_t>(j)], 0, s, i, j, false);
  for (int s = 0; s < seeds && error.empty(); ++s)
    for (int q = 0; q < k && error.empty(); ++q)
      for (int i = 0; i < n && error.empty(); ++i)
        error = play(n + q, i, fighters[static_cast<std::size_t>(i)],
                     specials[static_cast<std::size_t>(q)], 1, s, q, i, true);
  Log::SetEcho(true);
  if (!error.empty()) {
    err << "\nstrikeline: " << error << "\n";
    return 2;
  }
  err << "\n";
  const std::string about = std::to_string(seeds) + " seeds from " + std::to_string(base) +
                            ", every stage, level " + LevelName(level);
  auto header = [&] {
    out << std::left << std::setw(9) << "";
    for (int j = 0; j < n; ++j) out << std::right << std::setw(8) << names[j].substr(0, 7);
    out << std::setw(9) << "overall"
        << "  95% interval\n";
  };
  // Also serves the special rows, whose index is n or more and so never meets the diagonal's dash.
  auto row = [&](int i) {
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
    out << std::right << std::setw(9) << Rate(w, p) << "  " << Interval(w, p) << "\n";
  };
  out << "win rate in % (row against column), " << about << "\n";
  header();
  for (int i = 0; i < n; ++i) row(i);
  out << "player's side: " << sideWins << " of " << sideDecided << " decided, "
      << Rate(sideWins, sideDecided) << "  " << Interval(sideWins, sideDecided) << "\n";
  if (k > 0) {
    out << "special opponents against each fighter (solo, as the opponent), " << about << "\n";
    header();
    for (int q = 0; q < k; ++q) row(n + q);
  }
  out << "undecided: " << undecided << " of " << total << "\n";

  if (!options.pictureFile.empty()) {
    BalanceTable table;
    table.title = "Win rates, " + about;
    // Only the first n names are columns; the special opponents appear as rows alone.
    table.columns.assign(names.begin(), names.begin() + n);
    table.rows = names;
    table.firstSpecialRow = k > 0 ? n : -1;
    table.wins = wins;
    table.played = played;
    for (int i = 0; i < n; ++i) table.played[i][i] = 0;
    table.footer = "player's side " + Rate(sideWins, sideDecided) + " " +
                   Interval(sideWins, sideDecided) + "; undecided " + std::to_string(undecided) +
                   " of " + std::to_string(total);
    // The text table is already printed by now, so a failed picture changes only the exit status.
    if (!WriteBalancePicture(table, options.pictureFile, error)) {
      err << "strikeline: " << error << "\n";
      return 2;
    }
    err << "picture saved to " << options.pictureFile << "\n";
  }
  return 0;
}

}  // namespace sl
