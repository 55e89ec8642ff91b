// The batch road as whole processes: the built program started headless on
// a session bus of the benchmark's own, given a tab-delimited file with
// GetDataFrom, a PDF file with SetOutputTo, one PlotChart and Quit, timed
// from exec to exit, with its peak memory. Each workload runs beside its
// floor in the same iteration, so that a loaded machine slows both:
//
//   W0  a 3-point line                    floor: the program started and told to quit, no call
//   W2  20 series of 10^4 points, lines   floor: bench_batch_floor drawing the same lines with Cairo
//   W2j W2 with the user's preference for joined poly-lines set (drawing preferences)
//   W3  1000 categories of 3 columns      against W0
//   W4  contour lines of 10^4 scattered points   against W0
//   W4s an XYZ surface line of a full sheet (31,999 scattered rows)   against W0
//   W4t W4's rows as a surface line: a rough Z table, whose hidden lines
//       cross its silhouette again and again   against W0
//   W6  32000 x 256 numbers, scatter of the column pairs   floor: bench_batch_floor parsing
//       the file with strtod and drawing the same marks with Cairo
//   W6u W6 with both programs under en_US.UTF-8 (a locale the benchmark
//       compiles into its own folder with localedef, given by LOCPATH)
//   W0g W2g W3g  W0, W2 and W3 against gnuplot drawing the same file to a PDF
//       with its cairo terminal, the fastest stand-alone plotting program at
//       hand; skipped without /usr/bin/gnuplot (apt-get install gnuplot-nox)
//
// W0 goes the whole road of a script: GetDataFrom, SetOutputTo,
// SetAxisLengths, PlotChart; the others leave the axis lengths as they are.
//
// At the end a table gives each workload's median, its floor's, the ratio,
// and the peak memory against the data's (the file's size and 8 bytes a
// number). Run by hand: build/tests/app/bench_app_batch_road.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <gio/gio.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "drawing/elements/fast_symbol_class.h"
#include "foundation/cellpack.h"
#include "program_process.h"

namespace {

constexpr const char* kName = "com.hollowmere.quillplot";
constexpr const char* kPath = "/com/hollowmere/quillplot";

const std::string& Folder() {
  static std::string folder = [] {
    std::string f = "/tmp/qp-batch-bench-" + std::to_string(getpid());
    std::system(("rm -rf '" + f + "' && mkdir -p '" + f + "/home' '" + f + "/joined'").c_str());
    // Registered before the name's own destructor, so it runs after it: a copy of its own.
    static char removal[256];
    std::snprintf(removal, sizeof removal, "rm -rf '%s'", f.c_str());
    std::atexit([] { std::system(removal); });
    return f;
  }();
  return folder;
}

GDBusConnection* Bus() {
  static GDBusConnection* bus = [] {
    const std::string a = programtest::SessionBus();
    if (a.empty()) return static_cast<GDBusConnection*>(nullptr);
    setenv("DBUS_SESSION_BUS_ADDRESS", a.c_str(), 1);
    return g_dbus_connection_new_for_address_sync(
        a.c_str(), GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
  }();
  return bus;
}

// --- the data -------------------------------------------------------------------------

struct Data {
  std::string path;
  long long bytes = 0, numbers = 0;
};

Data Write(const std::string& name, const std::function<void(std::string*)>& fill) {
  Data d{Folder() + "/" + name};
  std::string text;
  fill(&text);
  std::ofstream(d.path, std::ios::binary) << text;
  d.bytes = (long long)text.size();
  return d;
}

std::string Number(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.6g", v);
  return b;
}

const Data& W0Data() {
  static Data d = Write("w0.txt", [](std::string* t) { *t = "\tA\n1\t3\n2\t5\n3\t4\n"; });
  return d;
}

const Data& W2Data() {
  static Data d = [] {
    Data w = Write("w2.txt", [](std::string* t) {
      *t = "X";
      for (int s = 1; s <= 20; ++s) *t += "\tS" + std::to_string(s);
      *t += "\n";
      for (int r = 0; r < 10000; ++r) {
        *t += std::to_string(r);
        for (int s = 0; s < 20; ++s) *t += "\t" + Number(std::sin(r / 500.0 + s) * 10 + s);
        *t += "\n";
      }
    });
    w.numbers = 10000LL * 21;
    return w;
  }();
  return d;
}

const Data& W3Data() {
  static Data d = [] {
    Data w = Write("w3.txt", [](std::string* t) {
      *t = "\tA\tB\tC\n";
      for (int r = 0; r < 1000; ++r)
        *t += "Cat " + std::to_string(r + 1) + "\t" + std::to_string((r * 7) % 50 + 1) + "\t" +
              std::to_string((r * 13) % 40 + 2) + "\t" + std::to_string((r * 17) % 30 + 3) + "\n";
    });
    w.numbers = 3000;
    return w;
  }();
  return d;
}

// A fixed sequence of pseudo-random numbers in [0, 1), the same every run.
struct Dice {
  unsigned long long s = 88172645463325252ULL;
  double Next() {
    s ^= s << 13, s ^= s >> 7, s ^= s << 17;
    return double(s >> 11) / double(1ULL << 53);
  }
};

// rows scattered points over a hill with a ripple, as X, Y, Z rows.
Data ScatteredHill(const char* name, int rows) {
  Data w = Write(name, [rows](std::string* t) {
    Dice dice;
    *t = "X\tY\tZ\n";
    for (int r = 0; r < rows; ++r) {
      const double x = dice.Next() * 6 - 3, y = dice.Next() * 6 - 3;
      *t += Number(x) + "\t" + Number(y) + "\t" + Number(std::exp(-(x * x + y * y) / 2) * std::cos(x)) + "\n";
    }
  });
  w.numbers = 3 * rows;
  return w;
}

const Data& W4Data() {
  static Data d = ScatteredHill("w4.txt", 10000);
  return d;
}

// A full sheet: a title row and 31,999 rows.
const Data& W4sData() {
  static Data d = ScatteredHill("w4s.txt", 31999);
  return d;
}

const Data& W6Data() {
  static Data d = [] {
    Data w = Write("w6.txt", [](std::string* t) {
      Dice dice;
      t->reserve(80 << 20);
      for (int r = 0; r < 32000; ++r) {
        for (int c = 0; c < 256; ++c) {
          if (c) *t += '\t';
          *t += Number((dice.Next() + dice.Next() + dice.Next() - 1.5) * 2);
        }
        *t += '\n';
      }
    });
    w.numbers = 32000LL * 256;
    return w;
  }();
  return d;
}

// --- processes ------------------------------------------------------------------------

struct Outcome {
  double seconds = 0;
  double peakMB = 0;
  bool ok = false;
  std::string why;
};

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> env;
  for (char** p = environ; *p; ++p) {
    std::string v = *p;
    if (v.rfind("XDG_CONFIG_HOME=", 0) && v.rfind("XDG_CACHE_HOME=", 0) && v.rfind("HOME=", 0) &&
        v.rfind("LANG=", 0) && v.rfind("LC_ALL=", 0) && v.rfind("DISPLAY=", 0))
      env.push_back(v);
  }
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (std::string& v : env) envp.push_back(const_cast<char*>(v.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, (Folder() + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                   0644);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  return failed ? -1 : pid;
}

// Waits for the child's end (killing it after a limit) and reads its peak memory.
bool Reap(pid_t pid, double limitSeconds, Outcome* o) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, WNOHANG, &usage) != pid) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      o->why = "the process did not end in time";
      return false;
    }
    usleep(500);
  }
  o->peakMB = double(usage.ru_maxrss) / 1024;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    o->why = "the process did not exit 0";
    return false;
  }
  return true;
}

bool NameOwned() {
  GVariant* r = g_dbus_connection_call_sync(Bus(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                            "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", kName),
                                            G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
  gboolean owned = FALSE;
  if (r) {
    g_variant_get(r, "(b)", &owned);
    g_variant_unref(r);
  }
  return owned;
}

// One call of the scripting suite, its arguments in GVariant text; "" or the error.
std::string Script(const char* method, const std::string& dictionary) {
  GVariant* d = g_variant_parse(G_VARIANT_TYPE("a{sv}"), dictionary.c_str(), nullptr, nullptr, nullptr);
  if (!d) return "unparsable: " + dictionary;
  GError* error = nullptr;
  GVariant* r = g_dbus_connection_call_sync(Bus(), kName, kPath, "com.hollowmere.quillplot.Scripting", method,
                                            g_variant_new_tuple(&d, 1), G_VARIANT_TYPE("(a{sv})"),
                                            G_DBUS_CALL_FLAGS_NONE, 600000, nullptr, &error);
  if (r) {
    g_variant_unref(r);
    return "";
  }
  std::string message = std::string(method) + ": " + error->message;
  g_error_free(error);
  return message;
}

void Quit() {
  GVariant* r = g_dbus_connection_call_sync(Bus(), kName, kPath, kName, "Quit", nullptr, nullptr,
                                            G_DBUS_CALL_FLAGS_NONE, 60000, nullptr, nullptr);
  if (r) g_variant_unref(r);
}

struct Chart {
  const Data* data = nullptr;  // none: start and quit only
  std::string templateName;
  std::string home = "home";
  std::string lang = "C.UTF-8";
  bool axisLengths = false;  // SetAxisLengths 360 x 200 before PlotChart
};

// The environment that gives a process the locale named: en_US.UTF-8 from
// the benchmark's own compiled copy, so that the machine need not have it.
std::vector<std::string> LocaleEnv(const std::string& lang) {
  if (lang == "C.UTF-8") return {"LANG=C.UTF-8"};
  return {"LANG=" + lang, "LOCPATH=" + Folder() + "/locales"};
}

bool CompiledLocale() {
  static bool made = [] {
    const std::string target = Folder() + "/locales/en_US.UTF-8";
    const std::string make = "mkdir -p '" + Folder() + "/locales' && localedef -i en_US -f UTF-8 '" + target + "'";
    std::system((make + " 2>/dev/null").c_str());
    struct stat st;
    return stat((target + "/LC_NUMERIC").c_str(), &st) == 0;
  }();
  return made;
}

// The program from exec to exit: started headless, the chart plotted to a
// PDF file through the scripting suite, told to quit.
Outcome RunProgram(const Chart& chart) {
  Outcome o;
  const std::string home = Folder() + "/" + chart.home, out = Folder() + "/program.pdf";
  std::remove(out.c_str());
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::string> env = {"HOME=" + home, "XDG_CONFIG_HOME=" + home, "XDG_CACHE_HOME=" + home + "/.cache"};
  for (const std::string& v : LocaleEnv(chart.lang)) env.push_back(v);
  const pid_t pid = Spawn({programtest::ProgramPath(), "--headless"}, env);
  if (pid < 0) return o.why = "the program could not be started", o;
  const auto until = start + std::chrono::seconds(30);
  while (!NameOwned()) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      Reap(pid, 10, &o);
      return o.why = "the program never took its name on the bus", o;
    }
    usleep(1000);
  }
  std::string failed;
  if (chart.data) {
    failed = Script("GetDataFrom", "{'IDTY': <'TABD'>, 'IFYL': <'" + chart.data->path + "'>}");
    if (failed.empty()) failed = Script("SetOutputTo", "{'----': <'PDF '>, 'TFIL': <'" + out + "'>}");
    if (failed.empty() && chart.axisLengths)
      failed = Script("SetAxisLengths", "{'XAXS': <int32 360>, 'YAXS': <int32 200>}");
    if (failed.empty()) failed = Script("PlotChart", "{'----': <'" + chart.templateName + "'>}");
  }
  Quit();
  if (!Reap(pid, 600, &o)) return o;
  o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  struct stat st;
  if (!failed.empty()) o.why = failed;
  else if (chart.data && (stat(out.c_str(), &st) != 0 || st.st_size == 0)) o.why = "no PDF was written";
  else o.ok = true;
  return o;
}

Outcome RunFloor(const char* kind, const Data& data, const std::string& lang = "C.UTF-8") {
  Outcome o;
  const std::string out = Folder() + "/floor.pdf";
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = Spawn({std::string(QP_FLOOR), kind, data.path, out}, LocaleEnv(lang));
  if (pid < 0) return o.why = "the floor could not be started", o;
  if (!Reap(pid, 600, &o)) return o;
  o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  o.ok = true;
  return o;
}

// --- the figures ----------------------------------------------------------------------

struct Figures {
  std::vector<double> program, floor;
  double programMB = 0, floorMB = 0;
  std::string floorName;
  const Data* data = nullptr;
};
std::map<std::string, Figures>& Table() {
  static std::map<std::string, Figures> table;
  return table;
}

double Median(std::vector<double> v) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// One iteration: the floor, then the program; the iteration's time is the program's.
void Measure(benchmark::State& state, const std::string& name, const Chart& chart, const std::string& floorName,
             const std::function<Outcome()>& floor) {
  if (!Bus()) return state.SkipWithError("no session bus could be started");
  Figures& f = Table()[name];
  f.floorName = floorName;
  f.data = chart.data;
  for (auto _ : state) {
    const Outcome base = floor();
    if (!base.ok) return state.SkipWithError(("the floor: " + base.why).c_str());
    const Outcome run = RunProgram(chart);
    if (!run.ok) return state.SkipWithError(run.why.c_str());
    f.floor.push_back(base.seconds);
    f.program.push_back(run.seconds);
    f.floorMB = std::max(f.floorMB, base.peakMB);
    f.programMB = std::max(f.programMB, run.peakMB);
    state.SetIterationTime(run.seconds);
  }
  state.counters["floor_s"] = Median(f.floor);
  state.counters["ratio"] = Median(f.program) / Median(f.floor);
  state.counters["peak_MB"] = f.programMB;
}

Outcome StartAndQuit() { return RunProgram(Chart{}); }

constexpr const char* kGnuplot = "/usr/bin/gnuplot";

// gnuplot given the commands, after a PDF terminal of the program's page
// size (5 x 4 inches) and tab-separated fields.
Outcome RunGnuplot(const std::string& commands) {
  Outcome o;
  const std::string script = Folder() + "/gnuplot.gp";
  std::ofstream(script) << "set terminal pdfcairo size 5in,4in\nset output '" << Folder()
                        << "/gnuplot.pdf'\nset datafile separator '\\t'\n"
                        << commands << "\n";
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = Spawn({kGnuplot, script}, {"LANG=C.UTF-8"});
  if (pid < 0) return o.why = "gnuplot could not be started", o;
  if (!Reap(pid, 600, &o)) return o;
  o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  o.ok = true;
  return o;
}

bool HaveGnuplot() { return access(kGnuplot, X_OK) == 0; }

Chart W0Chart() {
  Chart chart{&W0Data(), "Line"};
  chart.axisLengths = true;
  return chart;
}

void BM_W0_ThreePointLine(benchmark::State& state) {
  Measure(state, "W0 3-point line", W0Chart(), "start and quit", StartAndQuit);
}
BENCHMARK(BM_W0_ThreePointLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_W2_TwentyLinesOfTenThousand(benchmark::State& state) {
  Measure(state, "W2 20 x 10^4 lines", {&W2Data(), "Scatter Line, One X and n Y"}, "Cairo lines",
          [] { return RunFloor("lines", W2Data()); });
}
BENCHMARK(BM_W2_TwentyLinesOfTenThousand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The preferences file of the home "joined" with the drawing preference
// for joined poly-lines set: made by a first start, its flags word changed.
bool JoinedHome() {
  static bool made = [] {
    if (!RunProgram(Chart{nullptr, "", "joined"}).ok) return false;
    const std::string path = Folder() + "/joined/quillplot/Quillplot Preferences";
    std::fstream prefs(path, std::ios::in | std::ios::out | std::ios::binary);
    uint32_t flags = 0;
    if (!prefs.seekg(2).read(reinterpret_cast<char*>(&flags), 4)) return false;
    flags |= 0x8000000;
    return bool(prefs.seekp(2).write(reinterpret_cast<const char*>(&flags), 4));
  }();
  return made;
}

void BM_W2j_JoinedLinesPreference(benchmark::State& state) {
  if (!JoinedHome()) return state.SkipWithError("the preferences could not be set");
  Measure(state, "W2j W2, joined lines pref", {&W2Data(), "Scatter Line, One X and n Y", "joined"}, "Cairo lines",
          [] { return RunFloor("lines", W2Data()); });
}
BENCHMARK(BM_W2j_JoinedLinesPreference)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_W3_ThousandCategories(benchmark::State& state) {
  Measure(state, "W3 1000 x 3 columns", {&W3Data(), "Column"}, "W0 (3-point line)",
          [] { return RunProgram(Chart{&W0Data(), "Line"}); });
}
BENCHMARK(BM_W3_ThousandCategories)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_W4_ContourOfTenThousand(benchmark::State& state) {
  Measure(state, "W4 contour of 10^4", {&W4Data(), "XYZ Contour Line"}, "W0 (3-point line)",
          [] { return RunProgram(Chart{&W0Data(), "Line"}); });
}
BENCHMARK(BM_W4_ContourOfTenThousand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_W4s_SurfaceLineOfAFullSheet(benchmark::State& state) {
  Measure(state, "W4s XYZ surface line of 31,999", {&W4sData(), "XYZ Surface Line"}, "W0 (3-point line)",
          [] { return RunProgram(Chart{&W0Data(), "Line"}); });
}
BENCHMARK(BM_W4s_SurfaceLineOfAFullSheet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_W4t_SurfaceLineOfW4(benchmark::State& state) {
  Measure(state, "W4t surface line of 10^4 rows", {&W4Data(), "Surface Line"}, "W0 (3-point line)",
          [] { return RunProgram(Chart{&W0Data(), "Line"}); });
}
BENCHMARK(BM_W4t_SurfaceLineOfW4)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_W6_ImportAndScatter(benchmark::State& state) {
  Measure(state, "W6 32000 x 256 scatter", {&W6Data(), "Scatter"}, "strtod + Cairo marks",
          [] { return RunFloor("marks", W6Data()); });
}
BENCHMARK(BM_W6_ImportAndScatter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_W6u_ImportUnderEnUs(benchmark::State& state) {
  if (!CompiledLocale()) return state.SkipWithError("en_US.UTF-8 could not be compiled with localedef");
  Chart chart{&W6Data(), "Scatter"};
  chart.lang = "en_US.UTF-8";
  Measure(state, "W6u W6 under en_US.UTF-8", chart, "strtod + Cairo marks",
          [] { return RunFloor("marks", W6Data(), "en_US.UTF-8"); });
}
BENCHMARK(BM_W6u_ImportUnderEnUs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_W0g_AgainstGnuplot(benchmark::State& state) {
  if (!HaveGnuplot()) return state.SkipWithError("no gnuplot (apt-get install gnuplot-nox)");
  Measure(state, "W0g W0 vs gnuplot", W0Chart(), "gnuplot",
          [] { return RunGnuplot("plot '" + W0Data().path + "' every ::1 using 1:2 with lines"); });
}
BENCHMARK(BM_W0g_AgainstGnuplot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_W2g_AgainstGnuplot(benchmark::State& state) {
  if (!HaveGnuplot()) return state.SkipWithError("no gnuplot (apt-get install gnuplot-nox)");
  Measure(state, "W2g W2 vs gnuplot", {&W2Data(), "Scatter Line, One X and n Y"}, "gnuplot", [] {
    return RunGnuplot("plot for [i=2:21] '" + W2Data().path + "' every ::1 using 1:i with lines");
  });
}
BENCHMARK(BM_W2g_AgainstGnuplot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_W3g_AgainstGnuplot(benchmark::State& state) {
  if (!HaveGnuplot()) return state.SkipWithError("no gnuplot (apt-get install gnuplot-nox)");
  Measure(state, "W3g W3 vs gnuplot", {&W3Data(), "Column"}, "gnuplot", [] {
    const std::string& f = W3Data().path;
    return RunGnuplot("set style data histogram\nset style histogram clustered\nset style fill solid\n"
                      "plot '" + f + "' every ::1 using 2:xtic(1), '' every ::1 using 3, '' every ::1 using 4");
  });
}
BENCHMARK(BM_W3g_AgainstGnuplot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void PrintTable() {
  std::printf("\n%-28s %10s %10s %7s  %-20s %9s %9s %9s\n", "workload", "program s", "floor s", "ratio",
              "floor", "peak MB", "file MB", "numbers MB");
  for (const auto& [name, f] : Table()) {
    if (f.program.empty()) continue;
    const double p = Median(f.program), b = Median(f.floor);
    std::printf("%-28s %10.3f %10.3f %6.2fx  %-20s %9.1f %9.1f %9.1f\n", name.c_str(), p, b, p / b,
                f.floorName.c_str(), f.programMB, f.data ? f.data->bytes / 1048576.0 : 0.0,
                f.data ? f.data->numbers * 8 / 1048576.0 : 0.0);
  }
  for (const char* name : {"W6 32000 x 256 scatter", "W6u W6 under en_US.UTF-8"}) {
    const auto w6 = Table().find(name);
    if (w6 == Table().end() || w6->second.program.empty()) continue;
    std::printf("%-3s peak memory: %.2fx the file, %.2fx its numbers as doubles (floor's peak %.1f MB)\n",
                std::string(name, std::strchr(name, ' ')).c_str(),
                w6->second.programMB / (w6->second.data->bytes / 1048576.0),
                w6->second.programMB / (w6->second.data->numbers * 8 / 1048576.0), w6->second.floorMB);
    // What the sheet alone holds of it: each number a formatted value and its
    // entry in the grid's offset table.
    const double sheetMB = w6->second.data->numbers * double(kStoredFormattedSize + 4) / 1048576.0;
    std::printf("    the sheet's cells alone: %.1f MB, %.2fx the file; the peak is %.2fx them\n", sheetMB,
                sheetMB / (w6->second.data->bytes / 1048576.0), w6->second.programMB / sheetMB);
    // What the chart holds beside them while its PDF is drawn: a 16-byte
    // member a point in its symbol elements, and Cairo's record of the page,
    // each mark a 24-byte glyph (an index and two doubles) until the page is
    // finished; about a point for each pair of numbers. Against them the peak less
    // what the program takes started and told to quit (W0's floor).
    const double marksMB = w6->second.data->numbers / 2.0 * double(sizeof(FastSymbolMember) + 24) / 1048576.0;
    std::printf("    the chart's members and Cairo's record of the marks: %.1f MB; with the cells %.2fx the file\n",
                marksMB, (sheetMB + marksMB) / (w6->second.data->bytes / 1048576.0));
    const auto idle = Table().find("W0 3-point line");
    if (idle != Table().end() && idle->second.floorMB > 0)
      std::printf("    the peak less an idle program's (%.1f MB) is %.2fx the cells, members and record\n",
                  idle->second.floorMB, (w6->second.programMB - idle->second.floorMB) / (sheetMB + marksMB));
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintTable();
  return 0;
}
