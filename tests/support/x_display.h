// A private X display for the desktop tests, and the X clients they drive.
//
// Xvfb picks a free display number itself (-displayfd), so test programs run
// in parallel never share a display. One display serves a whole test
// program (GTK connects once per process) and ends with it. The clients
// (xdotool, xclip, ImageMagick's import) run as child processes with the
// display in their environment; waits poll a condition with a bound, never
// sleep a fixed time, so a loaded machine only makes them slower.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/patience.h"
#include "tests/support/scratch_folder.h"

extern char** environ;

namespace xtest {

inline bool OnPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The whole of a file's text; empty when it cannot be read.
inline std::string FileText(const std::string& path) {
  std::string text;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

// Polls until the condition holds, for at most seconds (times Patience());
// between polls runs `between` (the desktop's loop in-process, nothing
// otherwise).
inline bool WaitFor(const std::function<bool()>& condition, double seconds,
                    const std::function<void()>& between = nullptr) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds * Patience());
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    if (between)
      between();
    else
      usleep(20000);
  }
}

// A child process with its standard output collected, and its standard
// error added to the file at errorsPath when one is named (a file, not a
// pipe: a child that writes much there never waits for a reader).
struct Child {
  pid_t pid = -1;
  int out = -1;
  std::string output;
  int status = -1;  // exit status once ended, -1 otherwise
  std::string errorsPath;

  bool Start(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    if (!errorsPath.empty())
      posix_spawn_file_actions_addopen(&actions, 2, errorsPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    int r = posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    out = pipeFds[0];
    fcntl(out, F_SETFL, O_NONBLOCK);
    if (r != 0) pid = -1;
    return r == 0;
  }
  void Drain() {
    char buffer[4096];
    ssize_t n;
    while (out >= 0 && (n = read(out, buffer, sizeof buffer)) > 0) output.append(buffer, size_t(n));
  }
  // True once it ended (status set).
  bool Ended() {
    Drain();
    if (pid < 0) return true;
    int raw = 0;
    if (waitpid(pid, &raw, WNOHANG) != pid) return false;
    pid = -1;
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    Drain();
    return true;
  }
  // Asks it to end (SIGTERM), so that it removes what it made (a server's
  // socket), and kills it when it has not ended within a second.
  void Terminate() {
    if (pid > 0 && kill(pid, SIGTERM) == 0) {
      for (int waits = 0; waits < 50; waits++) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
          pid = -1;
          break;
        }
        usleep(20000);
      }
    }
    Stop();
  }
  void Stop() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      pid = -1;
    }
    if (out >= 0) close(out);
    out = -1;
  }
  ~Child() { Stop(); }
};

// A session bus of a test's own, as a desktop gives its programs one: the
// program finds its services there, and nothing it offers on a bus meets the
// user's own session or another test's. Ended with the record.
struct SessionBus {
  // The daemon listens in a folder of the bus's own, which goes with the
  // record: a daemon ended by a kill leaves its socket behind. A socket's
  // path holds at most 107 bytes, so a deep scratch folder gives way to /tmp.
  std::unique_ptr<testscratch::Folder> socketFolder;
  Child daemon;  // declared after the folder: stopped before it goes
  std::string address;  // DBUS_SESSION_BUS_ADDRESS, empty until started

  // Starts dbus-daemon and waits until it says where it listens; false when
  // it is not installed or did not come up.
  bool Start(const std::vector<std::string>& environment) {
    if (!address.empty()) return true;
    if (!OnPath("dbus-daemon")) return false;
    // What it says on standard error is kept, and shown only when it does
    // not come up: a daemon that may not raise its limit of open files (in a
    // container) says so on every start and works all the same.
    const std::string said = ::testing::TempDir() + "dbus-daemon-" + std::to_string(getpid()) + ".txt";
    std::remove(said.c_str());
    daemon.errorsPath = said;
    const std::string base = testscratch::Base();
    socketFolder = std::make_unique<testscratch::Folder>("bus", base.size() > 64 ? std::string("/tmp") : base);
    if (socketFolder->Path().empty()) return false;
    if (!daemon.Start({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1",
                       "--address=unix:dir=" + socketFolder->Path()},
                      environment))
      return false;
    const bool up = WaitFor(
        [&] {
          daemon.Drain();
          return daemon.output.find('\n') != std::string::npos || daemon.Ended();
        },
        20);
    const bool listening = up && daemon.output.find('\n') != std::string::npos;
    if (!listening) {
      daemon.Stop();
      std::fputs(FileText(said).c_str(), stderr);
    }
    std::remove(said.c_str());
    if (!listening) return false;
    address = daemon.output.substr(0, daemon.output.find('\n'));
    return true;
  }
};

// The display of this test program: started on first use, ended at exit.
class Display {
 public:
  // A screen of the default size, or of width x height ("1024x400").
  Display() = default;
  explicit Display(std::string size) : size_(std::move(size)) {}
  // Starts the openbox window manager on the display, once; answers whether
  // it runs. Windows then get frames, focus and stacking as on a desktop.
  bool StartWindowManager() {
    if (wm_.pid > 0) return true;
    if (Name().empty() || !OnPath("openbox")) return false;
    std::string ready = ::testing::TempDir() + "openbox-ready-" + std::to_string(getpid());
    std::remove(ready.c_str());
    if (!wm_.Start({"openbox", "--sm-disable", "--startup", "touch " + ready}, Environment())) return false;
    bool up = WaitFor([&] { return access(ready.c_str(), F_OK) == 0; }, 20);
    std::remove(ready.c_str());
    return up;
  }
  // Gives the display's keyboard the layouts named ("us,ru"), one a group,
  // as a user's keyboard with a second layout has. xdotool then types a
  // character of any of them with its own key and group; a character of
  // none it types by lending a spare key that it maps to the character and
  // back at once, and a program that reads the key while that change is
  // under way reads another character or none. Called before the program
  // starts, so that no keymap change meets it. Answers whether they are set.
  bool UseKeyboardLayouts(const std::string& layouts) {
    return !Name().empty() && OnPath("setxkbmap") && Run({"setxkbmap", "-layout", layouts}) == 0;
  }
  static Display& Shared() {
    static Display display;
    return display;
  }
  // The display's name (":7"), or empty when Xvfb is missing or failed.
  const std::string& Name() {
    if (!tried_) Launch();
    return name_;
  }
  // The environment for a client: ours with this display and no other, and
  // the extra settings in place of ours of the same names.
  std::vector<std::string> Environment(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> env = {"DISPLAY=" + Name()};
    auto overridden = [&](const std::string& v) {
      for (const std::string& e : extra)
        if (e.rfind("HOME=", 0) != 0 && v.compare(0, e.find('=') + 1, e, 0, e.find('=') + 1) == 0) return true;
      return false;
    };
    for (char** p = environ; *p; ++p) {
      std::string v = *p;
      if (v.rfind("DISPLAY=", 0) && v.rfind("WAYLAND_DISPLAY=", 0) && v.rfind("XAUTHORITY=", 0) && !overridden(v))
        env.push_back(v);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
  }
  // Runs an X client to its end (at most seconds), turning `between`
  // meanwhile so that a client asking this process something is answered.
  // Answers its exit status (-1 when it did not end); its output in *out.
  //
  // A client that names a window which closes while it works (xdotool's
  // search walks the whole tree of windows, and a menu or a dialog closing
  // meanwhile takes a branch away) dies of Xlib's BadWindow error and says
  // so on standard error (BadDrawable when it asked for the geometry of a
  // window gone). That is the client's race, not a fault of the
  // program: the message is not passed on, and a search, which changes
  // nothing, is made again, so that a window closing elsewhere never reads
  // as "none of that title". Anything else a client says is passed on.
  int Run(const std::vector<std::string>& args, std::string* out = nullptr, double seconds = 10,
          const std::function<void()>& between = nullptr) {
    const bool search = args.size() > 1 && args[0] == "xdotool" && args[1] == "search";
    static int runs = 0;
    const std::string errors =
        ::testing::TempDir() + "x-client-" + std::to_string(getpid()) + "-" + std::to_string(++runs) + ".txt";
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds * Patience());
    for (int attempt = 0;; ++attempt) {
      Child c;
      c.errorsPath = errors;
      std::remove(errors.c_str());
      if (!c.Start(args, Environment())) return -1;
      const double left = std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
      bool ended = WaitFor([&] { return c.Ended(); }, std::max(left, 0.5) / Patience(), between);
      if (!ended) c.Stop();
      const bool vanished = PassOnClientErrors(errors);
      if (out) *out = c.output;
      if (!ended) return -1;
      if (!(search && vanished && c.status != 0) || attempt >= 20 || std::chrono::steady_clock::now() >= until)
        return c.status;
    }
  }
  // The screen, or the area of it width x height at (x, y) when width is
  // positive, as an image (null when it cannot be had).
  cairo_surface_t* Screenshot(int x = 0, int y = 0, int width = 0, int height = 0,
                              const std::function<void()>& between = nullptr) {
    std::string path = ::testing::TempDir() + "screen-" + std::to_string(getpid()) + ".png";
    std::vector<std::string> args = {"import", "-window", "root"};
    if (width > 0)
      args.insert(args.end(), {"-crop", std::to_string(width) + "x" + std::to_string(height) + "+" +
                                            std::to_string(x) + "+" + std::to_string(y), "+repage"});
    args.push_back("png24:" + path);
    if (Run(args, nullptr, 10, between) != 0) return nullptr;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    std::remove(path.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) return s;
    cairo_surface_destroy(s);
    return nullptr;
  }
  ~Display() {
    wm_.Stop();
    xvfb_.Terminate();
  }

 private:
  // Passes on what a client wrote on standard error but for Xlib's reports
  // of a window gone (BadWindow, BadDrawable); answers whether there was one.
  static bool PassOnClientErrors(const std::string& path) {
    const std::string text = FileText(path);
    std::remove(path.c_str());
    bool vanished = false;
    std::string kept;
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find('\n', at);
      end = end == std::string::npos ? text.size() : end + 1;
      const std::string line = text.substr(at, end - at);
      at = end;
      if (line.rfind("X Error of failed request:  BadWindow", 0) == 0 ||
          line.rfind("X Error of failed request:  BadDrawable", 0) == 0) {
        vanished = true;
        // The report's own lines follow, each indented.
        while (at < text.size() && text[at] == ' ') {
          size_t next = text.find('\n', at);
          at = next == std::string::npos ? text.size() : next + 1;
        }
        continue;
      }
      kept += line;
    }
    if (!kept.empty()) std::fputs(kept.c_str(), stderr);
    return vanished;
  }

  void Launch() {
    tried_ = true;
    if (!OnPath("Xvfb")) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    std::string fd = std::to_string(fds[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // -noreset: by default the server resets itself whenever its last
    // client leaves, and a client that connects meanwhile is refused (the
    // program then started headless, "the display cannot be opened"). A
    // test program without a window manager has no client between one
    // xdotool and the next, so on a loaded machine that happened often.
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", size_ + "x24", "-nolisten", "tcp",
                                     "-noreset"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    int r = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    xvfb_.pid = r == 0 ? pid : -1;
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // A loaded machine is slow to bring the server up too: the bound
    // stretches as every other wait does.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(20 * Patience());
    while (r == 0 && number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
      if (poll(&p, 1, 200) <= 0) continue;
      char buffer[32];
      ssize_t n = read(fds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      number.append(buffer, size_t(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
      xvfb_.Stop();
      return;
    }
    name_ = ":" + number.substr(0, number.find('\n'));
  }

  bool tried_ = false;
  std::string size_ = "1024x768";
  std::string name_;
  Child xvfb_;
  Child wm_;
};

}  // namespace xtest
