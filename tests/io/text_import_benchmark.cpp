// A 32000 x 256 tab-delimited file of numbers imported through Import into
// a grid, against the floor: the same file's numbers parsed with
// std::from_chars into a reserved vector on one thread. Peak memory is
// reported as a counter of each run (the process's peak so far, so each
// run's figure includes the runs before it).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/handles.h"
#include "foundation/messages.h"
#include "io/import.h"
#include "io/text_import.h"
#include "platform/files/file_records.h"
#include "formula/formatcodes.h"
#include "foundation/memreserve.h"
#include "formula/recognition.h"
#include "platform/cf/locale.h"
#include "platform/resources/resources.h"

namespace {

constexpr int kRows = 32000, kColumns = 256;

const std::string& FilePath() {
  static std::string path;
  if (!path.empty()) return path;
  path = "/tmp/qp_io_bench_" + std::to_string(getpid()) + ".txt";
  std::atexit([] { std::remove(FilePath().c_str()); });
  std::ofstream out(path, std::ios::binary);
  std::string line;
  for (int r = 0; r < kRows; r++) {
    line.clear();
    for (int c = 0; c < kColumns; c++) {
      if (c) line += '\t';
      line += std::to_string((r * 37 + c * 11) % 10000) + "." + std::to_string(c % 100);
    }
    line += '\r';
    out << line;
  }
  return path;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

void BM_FromCharsFloor(benchmark::State& state) {
  std::ifstream in(FilePath(), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (auto _ : state) {
    std::vector<double> values;
    values.reserve(size_t(kRows) * kColumns);
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
      double v = 0;
      auto r = std::from_chars(p, end, v);
      values.push_back(v);
      p = r.ptr;
      while (p < end && (*p == '\t' || *p == '\r')) p++;
    }
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["peak_MB"] = PeakMegabytes();
}

// The locales the import runs under: a desktop's, and what the C and
// C.UTF-8 locales of servers and containers come to.
const char* const kLocales[] = {"en_US", "en_US_POSIX"};

// The format machinery started as the program's start-up starts it, in
// the locale asked for.
void StartFormats(const char* locale) {
  static bool started = false;
  cf::SetCurrentLocale(locale);
  if (started) return;
  started = true;
  res::OpenApplicationResources();
  InstallFormatStartup();
  GutsInit();
  InitQPLocaleStuff();
}

// Arguments: the threads the lines are cut and recognised on (0: one a
// core), and the locale (an index into kLocales).
void BM_Import(benchmark::State& state) {
  StartFormats(kLocales[state.range(1)]);
  state.SetLabel(kLocales[state.range(1)]);
  ShowNoWindows = true;
  SetTextImportWorkers(int(state.range(0)));
  for (auto _ : state) {
    ImportInfo info{};
    info.cells = CellNewHandle();
    files::SpecFromPath(FilePath(), &info.fileSpec);
    info.textLayout = kLayoutTab;
    if (Import(&info, 1) != 0) state.SkipWithError("the import failed");
    DeleteHandle(info.cells);
  }
  state.counters["peak_MB"] = PeakMegabytes();
}

BENCHMARK(BM_FromCharsFloor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Import)->Args({1, 0})->Args({0, 0})->Args({1, 1})->Args({0, 1})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
