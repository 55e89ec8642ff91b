// Running the built program as a process: its standard output and error,
// a signal sent once it is idle, and how it ended.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace programtest {

inline std::string ProgramPath() { return std::string(QP_BUILD_DIR) + "/app/quillplot"; }

struct Process {
  pid_t pid = -1;
  int out = -1, err = -1;
  std::string stdoutText, stderrText;
  int status = -1;  // the exit status, or -1 when it did not exit normally

  // Starts the program with the arguments, and HOME, XDG_CONFIG_HOME and
  // XDG_CACHE_HOME (home/.cache) in home, and no DISPLAY unless extraEnv
  // gives one.
  // The program runs in the folder given, else in this one.
  bool Start(const std::vector<std::string>& args, const std::string& home, const std::string& folder = "",
             const std::vector<std::string>& extraEnv = {}) {
    int o[2], e[2];
    if (pipe(o) || pipe(e)) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, o[1], 1);
    posix_spawn_file_actions_adddup2(&actions, e[1], 2);
    posix_spawn_file_actions_addclose(&actions, o[0]);
    posix_spawn_file_actions_addclose(&actions, e[0]);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<std::string> env = {"XDG_CONFIG_HOME=" + home, "XDG_CACHE_HOME=" + home + "/.cache", "HOME=" + home,
                                    "LANG=C.UTF-8"};
    for (char** p = environ; *p; ++p) {
      std::string v = *p;
      if (v.rfind("XDG_CONFIG_HOME=", 0) && v.rfind("XDG_CACHE_HOME=", 0) && v.rfind("HOME=", 0) &&
          v.rfind("LANG=", 0) && v.rfind("DISPLAY=", 0))
        env.push_back(v);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::string path = ProgramPath();
    std::vector<char*> argv = {const_cast<char*>(path.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(const_cast<char*>(v.c_str()));
    envp.push_back(nullptr);
    int r = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(o[1]);
    close(e[1]);
    out = o[0];
    err = e[0];
    return r == 0;
  }

  // Reads standard error until it holds text, for at most seconds.
  bool WaitForError(const std::string& text, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (stderrText.find(text) == std::string::npos) {
      int left = int(std::chrono::duration<double, std::milli>(until - std::chrono::steady_clock::now()).count());
      if (left <= 0) return false;
      pollfd p{err, POLLIN, 0};
      if (poll(&p, 1, left) <= 0) return false;
      char buffer[4096];
      ssize_t n = read(err, buffer, sizeof buffer);
      if (n <= 0) return false;
      stderrText.append(buffer, size_t(n));
    }
    return true;
  }

  // Waits for the end for at most seconds (then kills it); true when it
  // ended in time. Collects what is left of both outputs.
  bool Wait(double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int raw = 0;
    bool ended = false;
    while (std::chrono::steady_clock::now() < until) {
      if (waitpid(pid, &raw, WNOHANG) == pid) {
        ended = true;
        break;
      }
      usleep(2000);
    }
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, &raw, 0);
    }
    Drain(out, &stdoutText);
    Drain(err, &stderrText);
    close(out);
    close(err);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return ended;
  }

  static void Drain(int fd, std::string* into) {
    char buffer[4096];
    fcntl(fd, F_SETFL, O_NONBLOCK);
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) into->append(buffer, size_t(n));
  }
};

// A session bus of the caller's own, as a desktop session has, up for the
// rest of the run (ended at exit); an empty address when none can be started.
inline std::string SessionBus() {
  static pid_t daemon = -1;
  static std::string address = [] {
    FILE* out = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
    if (!out) return std::string();
    char line[512] = {}, pid[32] = {};
    const bool read = std::fgets(line, sizeof line, out) && std::fgets(pid, sizeof pid, out);
    pclose(out);
    if (!read) return std::string();
    daemon = pid_t(std::atoi(pid));
    std::atexit([] {
      if (daemon > 0) kill(daemon, SIGTERM);
    });
    std::string a = line;
    while (!a.empty() && (a.back() == '\n' || a.back() == '\r')) a.pop_back();
    return a;
  }();
  return address;
}

}  // namespace programtest
