// Every chart kind made by New Chart from a full sheet (a title row and
// 31,999 rows of X, Y and Z numbers), timed beside its floor: the same kind
// made from 30 rows of the same shape in the same process. Each kind runs
// the full-sheet test program once for that kind alone and reads the line
// it prints. Run by hand: build/tests/app/bench_app_full_sheet.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Timing {
  bool read = false;
  double full = 0, small = 0;
  std::string outcome;
};

Timing RunKind(int kind) {
  Timing t;
  const std::string command = "cd '" + std::string(QP_TEST_DIR) + "' && QP_FULL_SHEET_KINDS=" + std::to_string(kind) +
                              " '" + std::string(QP_FULL_SHEET_TEST) + "' 2>&1";
  FILE* p = popen(command.c_str(), "r");
  if (!p) return t;
  char line[1024];
  const std::string prefix = "kind " + std::to_string(kind) + ": ";
  while (std::fgets(line, sizeof line, p)) {
    const std::string l(line);
    if (l.rfind(prefix, 0) != 0) continue;
    char outcome[900] = "";
    if (std::sscanf(l.c_str() + prefix.size(), "full %lf s, small %lf s: %899[^\n]", &t.full, &t.small, outcome) >= 2)
      t.read = true, t.outcome = outcome;
  }
  pclose(p);
  return t;
}

void FullSheet(benchmark::State& state) {
  const int kind = int(state.range(0));
  Timing t;
  for (auto _ : state) {
    t = RunKind(kind);
    if (!t.read) {
      state.SkipWithError("the kind printed no timing (not installed, or the test failed)");
      return;
    }
    state.SetIterationTime(t.full);
  }
  state.counters["floor_s"] = t.small;
  state.counters["ratio"] = t.small > 0 ? t.full / t.small : 0;
  const bool limit = t.outcome.find("a chart holds at most 32,000") != std::string::npos;
  state.SetLabel(limit ? "refused: the piece limit" : t.outcome.substr(0, 60));
}

}  // namespace

BENCHMARK(FullSheet)->DenseRange(1, 76)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
