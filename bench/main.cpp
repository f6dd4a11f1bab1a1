// The benchmarks' entry point: refuses to run when two component classes share a name (a
// benchmark's helper would silently replace the game's class), and exits 1 when any
// benchmark reports an error, so that `make bench` fails with it.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/reflect.h"

namespace {

// Prints as the console reporter does and remembers whether any run ended in an error.
class ErrorWatch : public benchmark::ConsoleReporter {
 public:
  int errors = 0;
  void ReportRuns(const std::vector<Run>& reports) override {
    for (const Run& run : reports)
      if (run.error_occurred) ++errors;
    ConsoleReporter::ReportRuns(reports);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (const auto faults = sl::ClassRegistry::Get().Faults(); !faults.empty()) {
    for (const std::string& fault : faults)
      std::fprintf(stderr, "strikeline_bench: %s\n", fault.c_str());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ErrorWatch reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (reporter.errors > 0) {
    std::fprintf(stderr, "strikeline_bench: %d benchmark(s) reported an error\n", reporter.errors);
    return 1;
  }
  return 0;
}
