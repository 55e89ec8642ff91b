// The program's start as whole processes: from exec to the first idle turn
// of the event loop (also on a first start, in an empty home, and on a
// desktop: an X server and a session bus of the benchmark's own, where the
// first window opens before the first idle), and from exec to exit when it is told to
// quit as soon as it is idle. The floor is a process that does nothing (/bin/true),
// started and waited for the same way in the same run.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "program_process.h"

namespace {

std::string Home() {
  static std::string home = [] {
    std::string h = "/tmp/qp-bench-home-" + std::to_string(getpid());
    std::system(("rm -rf '" + h + "' && mkdir -p '" + h + "'").c_str());
    return h;
  }();
  return home;
}

void BM_Floor_SpawnTrue(benchmark::State& state) {
  for (auto _ : state) {
    pid_t pid;
    char* argv[] = {const_cast<char*>("/bin/true"), nullptr};
    auto start = std::chrono::steady_clock::now();
    posix_spawn(&pid, "/bin/true", nullptr, nullptr, argv, environ);
    int raw;
    waitpid(pid, &raw, 0);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_Floor_SpawnTrue)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Starts the program and waits for its first idle turn; false (and the
// benchmark told) when it never came.
bool StartUntilIdle(benchmark::State& state, programtest::Process* p) {
  if (p->Start({"--headless", "--trace-startup"}, Home()) && p->WaitForError("first idle", 30)) return true;
  state.SkipWithError("the program did not reach its first idle turn");
  return false;
}

// Times each run from exec to the first idle turn, then ends the program;
// a fresh home (emptied before each run) when asked.
void TimeToFirstIdle(benchmark::State& state, const std::vector<std::string>& args, const std::string& home,
                     const std::vector<std::string>& env = {}, bool freshHome = false) {
  for (auto _ : state) {
    if (freshHome) std::system(("rm -rf '" + home + "' && mkdir -p '" + home + "'").c_str());
    programtest::Process p;
    auto start = std::chrono::steady_clock::now();
    if (!(p.Start(args, home, "", env) && p.WaitForError("first idle", 30))) {
      state.SkipWithError("the program did not reach its first idle turn");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    kill(p.pid, SIGTERM);
    p.Wait(30);
  }
}

void BM_ExecToFirstIdle(benchmark::State& state) { TimeToFirstIdle(state, {"--headless", "--trace-startup"}, Home()); }
BENCHMARK(BM_ExecToFirstIdle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A first start: a home with nothing in it, so no cache of the program's
// or of the libraries it starts (the media library's plug-in registry, the
// desktop's caches) is there yet.
void BM_FirstStartToFirstIdle(benchmark::State& state) {
  TimeToFirstIdle(state, {"--headless", "--trace-startup"}, Home() + "/first", {}, true);
}
BENCHMARK(BM_FirstStartToFirstIdle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// An X server of the benchmark's own on a display no other is using, up
// for the rest of the run; an empty name when none can be started.
std::string Display() {
  static pid_t server = -1;
  static std::string display = [] {
    for (int n = 100 + getpid() % 700, tries = 0; tries < 20; n++, tries++) {
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      struct stat st;
      if (stat(socket.c_str(), &st) == 0) continue;
      const std::string name = ":" + std::to_string(n);
      char* argv[] = {const_cast<char*>("Xvfb"), const_cast<char*>(name.c_str()), const_cast<char*>("-screen"),
                      const_cast<char*>("0"), const_cast<char*>("1280x1024x24"), const_cast<char*>("-nolisten"),
                      const_cast<char*>("tcp"), nullptr};
      posix_spawn_file_actions_t quiet;
      posix_spawn_file_actions_init(&quiet);
      posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
      const int failed = posix_spawnp(&server, "Xvfb", &quiet, nullptr, argv, environ);
      posix_spawn_file_actions_destroy(&quiet);
      if (failed) return std::string();
      for (int wait = 0; wait < 100 && stat(socket.c_str(), &st) != 0; wait++) usleep(50000);
      if (stat(socket.c_str(), &st) == 0) {
        std::atexit([] {
          kill(server, SIGTERM);
          waitpid(server, nullptr, 0);
        });
        return name;
      }
      kill(server, SIGTERM);
      waitpid(server, nullptr, 0);
      return std::string();
    }
    return std::string();
  }();
  return display;
}

void BM_DesktopExecToFirstIdle(benchmark::State& state) {
  const std::string display = Display(), bus = programtest::SessionBus();
  if (display.empty()) return state.SkipWithError("no X server could be started");
  if (bus.empty()) return state.SkipWithError("no session bus could be started");
  TimeToFirstIdle(state, {"--trace-startup"}, Home(), {"DISPLAY=" + display, "DBUS_SESSION_BUS_ADDRESS=" + bus});
}
BENCHMARK(BM_DesktopExecToFirstIdle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ExecToExitOnQuit(benchmark::State& state) {
  for (auto _ : state) {
    programtest::Process p;
    auto start = std::chrono::steady_clock::now();
    if (!StartUntilIdle(state, &p)) break;
    kill(p.pid, SIGTERM);
    p.Wait(30);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (p.status != 0) state.SkipWithError("the program did not exit 0");
  }
}
BENCHMARK(BM_ExecToExitOnQuit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
