// Opening and saving a notebook of one data sheet of doubles, against
// writing and parsing the same numbers as CSV text with plain C++ in the
// same run.
//
// The floors: CSV written with snprintf("%.17g") and parsed with strtod, as
// a plain program does, and the same with std::to_chars and std::from_chars,
// the fastest the standard library offers. Each case reports the peak
// resident memory it reached (peak_MB, the process's high-water mark reset
// before the case) and the size of the sheet's grid in memory (grid_MB) and
// of what it wrote (file_MB).
//
// Arguments: rows and columns; 32000 x 256 is the largest sheet, and each
// column count runs at half the rows too. Each case runs five times; at the
// end a table gives each median and the notebook's open and save against the
// CSV parse and write of the same cells, and a second the cost of a cell at
// each size, so that a road whose cost grows faster than its cells shows.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "filelib/core/memmanager.h"
#include "filelib/entry/document_file.h"
#include "foundation/cellgrid.h"
#include "number_notebook.h"
#include "saved_notebook.h"
#include "tests/filelib/file_fixtures.h"
#include "tests/filelib/text_converters.h"

namespace {

using namespace QPIO;

// A file of this run's own (a save replaces a file that exists).
std::string Scratch(const char* what) {
  const char* dir = std::getenv("TMPDIR");
  const std::string path =
      std::string(dir && *dir ? dir : "/tmp") + "/qp-bench-" + std::to_string(getpid()) + "-" + what;
  if (FILE* f = std::fopen(path.c_str(), "wb")) std::fclose(f);
  return path;
}

void Check(int32_t code, const char* what) {
  if (code == 0) return;
  std::fprintf(stderr, "%s failed: %d\n", what, int(code));
  std::abort();
}

// --- peak memory ---------------------------------------------------------------

double StatusMB(const char* field) {
  double kb = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, field, std::strlen(field)) == 0) kb = std::atof(line + std::strlen(field));
    std::fclose(f);
  }
  return kb / 1024;
}

// Resets the high-water mark of resident memory to what is resident now,
// and answers that.
double ResetPeakMemory() {
  if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
  return StatusMB("VmRSS:");
}

double PeakMemoryMB() { return StatusMB("VmHWM:"); }

double FileMB(const std::string& path) { return double(fixtures::TempFolder::SizeOnDisk(path)) / (1 << 20); }

double GridMB(Handle grid) { return double(mem::GetSize(grid)) / (1 << 20); }

// peak_MB: the high-water mark while the case ran; start_MB: what was
// resident when it began (a save's source notebook, for one).
void Report(benchmark::State& state, double start, double gridMB, double fileMB) {
  state.counters["peak_MB"] = PeakMemoryMB();
  state.counters["start_MB"] = start;
  if (gridMB > 0) state.counters["grid_MB"] = gridMB;
  state.counters["file_MB"] = fileMB;
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

// --- the medians ----------------------------------------------------------------

// Wall seconds of every iteration, by case and size.
using Sized = std::pair<std::string, std::pair<int64_t, int64_t>>;
std::map<Sized, std::vector<double>>& Seconds() {
  static std::map<Sized, std::vector<double>> seconds;
  return seconds;
}

// Times one iteration's work under the case's name.
template <typename Work>
void Timed(const benchmark::State& state, const char* name, Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  Seconds()[{name, {state.range(0), state.range(1)}}].push_back(
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The sizes every case runs at: the rows halved at each column count, so
// that the cost of a cell shows whether a road is linear in the cells.
const std::pair<int64_t, int64_t> kSizes[] = {{16000, 10}, {32000, 10}, {16000, 256}, {32000, 256}};

void PrintRatios() {
  struct Row {
    const char* what;
    const char* floor;
  };
  const Row rows[] = {{"open", "parse strtod"},  {"open", "parse from_chars"},
                      {"save", "write printf"},  {"save", "write to_chars"}};
  std::printf("\n%-12s %-6s %10s  %-18s %10s %7s\n", "size", "road", "notebook s", "floor", "floor s", "ratio");
  for (const auto& size : kSizes)
    for (const Row& row : rows) {
      const double program = Median(Seconds()[{row.what, size}]), floor = Median(Seconds()[{row.floor, size}]);
      if (program <= 0 || floor <= 0) continue;
      std::printf("%6lld x %-3lld %-6s %10.3f  %-18s %10.3f %6.2fx\n", (long long)size.first,
                  (long long)size.second, row.what, program, row.floor, floor, program / floor);
    }
  // Nanoseconds a cell at each size, and the cost of a cell at the full
  // rows against half of them (1.00: linear in the cells).
  const char* cases[] = {"open", "save", "parse strtod", "parse from_chars", "write printf", "write to_chars"};
  std::printf("\n%-18s %8s %8s %7s %8s %8s %7s\n", "ns a cell", "16000x10", "32000x10", "ratio", "16000x256",
              "32000x256", "ratio");
  for (const char* name : cases) {
    double ns[4];
    for (int i = 0; i < 4; i++)
      ns[i] = Median(Seconds()[{name, kSizes[i]}]) * 1e9 / double(kSizes[i].first * kSizes[i].second);
    if (ns[0] <= 0 && ns[2] <= 0) continue;
    std::printf("%-18s %8.1f %8.1f %6.2fx %8.1f %8.1f %6.2fx\n", name, ns[0], ns[1], ns[0] > 0 ? ns[1] / ns[0] : 0,
                ns[2], ns[3], ns[2] > 0 ? ns[3] / ns[2] : 0);
  }
}

// --- the floors ------------------------------------------------------------------

void WriteCsv(const std::string& path, int32_t rows, int32_t columns, bool fast) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  char field[32];
  for (int32_t r = 0; r < rows; r++)
    for (int32_t c = 0; c < columns; c++) {
      const double v = fixtures::NumberAt(r, c);
      int n;
      if (fast) n = int(std::to_chars(field, field + sizeof field - 1, v).ptr - field);
      else n = std::snprintf(field, sizeof field - 1, "%.17g", v);
      field[n++] = c + 1 < columns ? ',' : '\n';
      std::fwrite(field, 1, size_t(n), f);
    }
  if (std::fclose(f) != 0) std::abort();
}

// Reads the whole file in one read, then scans it.
std::vector<double> ParseCsv(const std::string& path, bool fast) {
  std::string text(size_t(fixtures::TempFolder::SizeOnDisk(path)), '\0');
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f || std::fread(text.data(), 1, text.size(), f) != text.size()) std::abort();
  std::fclose(f);
  std::vector<double> values;
  const char* p = text.c_str();
  const char* end = p + text.size();
  while (p < end) {
    double v;
    if (fast) {
      p = std::from_chars(p, end, v).ptr;
    } else {
      char* stop;
      v = std::strtod(p, &stop);
      p = stop;
    }
    values.push_back(v);
    p++;  // the comma or the line's end
  }
  return values;
}

void CsvWrite(benchmark::State& state, bool fast) {
  const std::string path = Scratch("write.csv");
  const double start = ResetPeakMemory();
  for (auto _ : state)
    Timed(state, fast ? "write to_chars" : "write printf",
          [&] { WriteCsv(path, int32_t(state.range(0)), int32_t(state.range(1)), fast); });
  Report(state, start, 0, FileMB(path));
  unlink(path.c_str());
}

void CsvParse(benchmark::State& state, bool fast) {
  const std::string path = Scratch("parse.csv");
  WriteCsv(path, int32_t(state.range(0)), int32_t(state.range(1)), fast);
  const double start = ResetPeakMemory();
  for (auto _ : state) {
    std::vector<double> values;
    Timed(state, fast ? "parse from_chars" : "parse strtod", [&] { values = ParseCsv(path, fast); });
    if (values.size() != size_t(state.range(0) * state.range(1))) std::abort();
    benchmark::DoNotOptimize(values.data());
  }
  Report(state, start, 0, FileMB(path));
  unlink(path.c_str());
}

void BM_CsvWritePrintf(benchmark::State& state) { CsvWrite(state, false); }
void BM_CsvWriteToChars(benchmark::State& state) { CsvWrite(state, true); }
void BM_CsvParseStrtod(benchmark::State& state) { CsvParse(state, false); }
void BM_CsvParseFromChars(benchmark::State& state) { CsvParse(state, true); }

// --- the notebook ----------------------------------------------------------------

void BM_NotebookSave(benchmark::State& state) {
  const fixtures::CommonTextConverters converters;
  const std::string path = Scratch("save.qp7");
  const fixtures::PrivateTemporaryFolder temporary;
  const fixtures::DocumentWindow window;
  std::vector<Handle> owned;
  Handle notebook = fixtures::NumberNotebook(int32_t(state.range(0)), int32_t(state.range(1)), owned);
  const double grid = GridMB(owned[2]);
  const double start = ResetPeakMemory();
  for (auto _ : state)
    Timed(state, "save", [&] {
      Check(WriteFile(notebook, window.window, fixtures::TempFolder::RefOf(path), 1, 0, true, false), "save");
    });
  Report(state, start, grid, FileMB(path));
  mem::DisposeHandle(notebook);
  fixtures::DisposeAll(owned);
  unlink(path.c_str());
}

void BM_NotebookOpen(benchmark::State& state) {
  const fixtures::CommonTextConverters converters;
  const std::string path = Scratch("open.qp7");
  // The file is saved by a child process, so that nothing of the save
  // stays resident here.
  const pid_t child = fork();
  if (child == 0) {
    int32_t saved;
    {
      const fixtures::PrivateTemporaryFolder temporary;
      const fixtures::DocumentWindow window;
      saved = fixtures::SaveNumberNotebook(int32_t(state.range(0)), int32_t(state.range(1)), window.window, path);
    }
    _exit(saved == 0 ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Check(-1, "save");
  double grid = 0;
  const double start = ResetPeakMemory();
  for (auto _ : state) {
    Handle notebook = Handle(nullptr);
    MFileHeaderStruct summary{};
    Timed(state, "open", [&] { Check(ReadFile(&notebook, &summary, fixtures::TempFolder::RefOf(path)), "open"); });
    state.PauseTiming();
    Handle sheetGrid;
    std::memcpy(&sheetGrid.ref, *notebook + 1908 + fixtures::kGridAt, 4);
    grid = GridMB(sheetGrid);
    TheMemManager().CleanUp();
    state.ResumeTiming();
  }
  Report(state, start, grid, FileMB(path));
  unlink(path.c_str());
}

void FileSizes(benchmark::internal::Benchmark* b) {
  for (const auto& size : kSizes) b->Args({size.first, size.second});
}

#define FILE_BENCHMARK(name) \
  BENCHMARK(name)->Apply(FileSizes)->Unit(benchmark::kMillisecond)->Iterations(5)

FILE_BENCHMARK(BM_CsvWritePrintf);
FILE_BENCHMARK(BM_CsvWriteToChars);
FILE_BENCHMARK(BM_CsvParseStrtod);
FILE_BENCHMARK(BM_CsvParseFromChars);
FILE_BENCHMARK(BM_NotebookSave);
FILE_BENCHMARK(BM_NotebookOpen);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintRatios();
  return 0;
}
