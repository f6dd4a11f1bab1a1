// The whole game process as a player starts it: `strikeline --headless --mode team --seed 3`
// run as its own program (loading its libraries, start-up, the match, exit), game seconds per
// wall second over 20 runs, printed once every benchmark has run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

// Measures the game from outside, in a child process. Each benchmark iteration spawns the program
// with its stdout on a pipe, reads the summary to the end, reaps the child and turns the tick
// count into game seconds. The benchmark sums these results and leaves per-run averages in
// file-level variables, which a static object's destructor prints at exit. A failed run ends the
// benchmark before those variables are set.
extern char** environ;

namespace sl::bench {
namespace {

constexpr int kRuns = 20;

struct Run {
  bool ok = false;
  double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
  std::string error;
};

Run RunProcess(int seedNumber = 3) {
  Run run;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return run.error = "no pipe", run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::string program = STRIKELINE_BINARY, headless = "--headless", mode = "--mode", team = "team",
              seed = "--seed", seedText = std::to_string(seedNumber);
  char* argv[] = {program.data(), headless.data(), mode.data(), team.data(),
                  seed.data(),    seedText.data(), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  std::string out;
  char buffer[4096];
  for (ssize_t n; spawned == 0 && (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<std::size_t>(n));
  close(pipeFds[0]);
  if (spawned != 0) return run.error = program + ": cannot be started", run;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                   (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return run.error = program + " --headless --mode team --seed " + seedText + " failed", run;
  const std::size_t at = out.find("ticks: ");
  if (at == std::string::npos) return run.error = "no tick count in the summary", run;
  run.gameSeconds = std::stod(out.substr(at + 7)) / 60.0;
  run.ok = true;
  return run;
}

double g_gameSeconds = 0, g_wallSeconds = 0, g_bestWallSeconds = 0;

struct ProcessLine {
  ~ProcessLine() {
    // Stays silent when the benchmark was filtered out or failed, since the average is then still
    // 0.
    if (g_wallSeconds > 0)
      std::printf(
          "whole headless team process: %.0fx real time (%.1f s of game in %.1f ms a run, best "
          "%.1f ms)\n",
          g_gameSeconds / g_wallSeconds, g_gameSeconds, g_wallSeconds * 1000,
          g_bestWallSeconds * 1000);
  }
} g_processLine;

void BM_HeadlessTeamProcess(benchmark::State& state) {
  double game = 0, wall = 0, cpu = 0, best = 1e9;
  for (auto _ : state) {
    const Run run = RunProcess();
    if (!run.ok) {
      state.SkipWithError(run.error.c_str());
      return;
    }
    game += run.gameSeconds;
    wall += run.wallSeconds;
    cpu += run.cpuSeconds;
    best = std::min(best, run.wallSeconds);
  }
  const double runs = static_cast<double>(state.iterations());
  g_gameSeconds = game / runs;
  g_wallSeconds = wall / runs;
  g_bestWallSeconds = best;
  // Total over total, not a mean of ratios: two 60 s games taking 0.5 s and 1.5 s give 120 / 2 =
  // 60, not 80.
  state.counters["x_real_time"] = game / wall;
  state.counters["x_real_time_cpu"] = game / cpu;
  state.counters["process_ms"] = wall / runs * 1000;
}
// Each run is a child process: its own time is the wall clock, not this thread's CPU.
BENCHMARK(BM_HeadlessTeamProcess)->Iterations(kRuns)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same over eleven seeds (1 to 11), each run once a round: the median of game seconds
// per wall second, as a match length varies with its seed.
void BM_HeadlessTeamProcessElevenSeeds(benchmark::State& state) {
  std::vector<double> rates;
  for (auto _ : state) {
    for (int seed = 1; seed <= 11; ++seed) {
      const Run run = RunProcess(seed);
      if (!run.ok) {
        state.SkipWithError(run.error.c_str());
        return;
      }
      rates.push_back(run.gameSeconds / run.wallSeconds);
    }
  }
  std::sort(rates.begin(), rates.end());
  state.counters["x_real_time_median"] = rates.empty() ? 0 : rates[rates.size() / 2];
}
BENCHMARK(BM_HeadlessTeamProcessElevenSeeds)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sl::bench
