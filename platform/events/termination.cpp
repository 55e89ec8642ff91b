// Termination signals through a self-pipe (see termination.h).
#include "platform/events/termination.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "platform/events/event_clock.h"

namespace ev {
namespace {

int gPipe[2] = {-1, -1};
TerminationProc gOnSignal = nullptr;
// Set by the handler, cleared when the quit it asked for begins: what a
// long command looks at between its steps.
volatile sig_atomic_t gRequested = 0;
// Signals caught since watching began (or since a quit was cancelled).
volatile sig_atomic_t gCaught = 0;

extern "C" void OnTerminationSignal(int signal) {
  // The second request ends the process at once, whatever it is doing.
  if (gCaught > 0) {
    ::signal(signal, SIG_DFL);
    raise(signal);
    return;
  }
  gCaught = gCaught + 1;
  gRequested = 1;
  int saved = errno;
  char byte = 1;
  if (gPipe[1] >= 0) {
    ssize_t ignored = write(gPipe[1], &byte, 1);
    (void)ignored;
  }
  errno = saved;
}

// The most descriptors an outside source may have watched.
constexpr int kMostWatched = 16;
const WaitWatch* gWatch = nullptr;

// The loops' wait: sleeps on the pipe and the watched source's descriptors
// until the given time (forever when negative); a signal that came answers
// true once its procedure ran, and so does the watched source once it was
// turned.
bool WaitForSignal(EventTime until) {
  for (;;) {
    if (DeliverTerminationSignals() > 0) return true;
    pollfd p[1 + kMostWatched] = {{gPipe[0], POLLIN, 0}};
    double watchTimeout = -1;
    int watched = gWatch ? gWatch->query(p + 1, kMostWatched, &watchTimeout) : 0;
    if (watched < 0) {
      gWatch->ready();
      return true;
    }
    watched = std::min(watched, kMostWatched);
    int timeout = -1;
    bool watchFirst = false;
    if (until >= 0) {
      double left = until - clock::Now();
      if (left <= 0) return false;
      timeout = int(std::ceil(left * 1000.0));
    }
    if (watched > 0 && watchTimeout >= 0) {
      const int wanted = int(std::ceil(watchTimeout * 1000.0));
      if (timeout < 0 || wanted < timeout) {
        timeout = wanted;
        watchFirst = true;
      }
    }
    int n = poll(p, nfds_t(1 + watched), timeout);
    if (n < 0 && errno != EINTR) return false;
    bool turn = n == 0 && watchFirst;
    for (int i = 1; n > 0 && i <= watched; ++i) turn = turn || p[i].revents != 0;
    if (turn) {
      gWatch->ready();
      return true;
    }
    if (n == 0) return false;
  }
}

void SetHandler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

bool WatchTerminationSignals(TerminationProc onSignal) {
  if (gPipe[0] < 0) {
    if (pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
      gPipe[0] = gPipe[1] = -1;
      return false;
    }
  }
  gOnSignal = onSignal;
  gCaught = 0;
  gRequested = 0;
  SetHandler(SIGTERM, OnTerminationSignal);
  SetHandler(SIGINT, OnTerminationSignal);
  SetEventSource(&WaitForSignal);
  return true;
}

void StopWatchingTerminationSignals() {
  if (gPipe[0] < 0) return;
  SetHandler(SIGTERM, SIG_DFL);
  SetHandler(SIGINT, SIG_DFL);
  SetEventSource(nullptr);
  close(gPipe[0]);
  close(gPipe[1]);
  gPipe[0] = gPipe[1] = -1;
  gOnSignal = nullptr;
  gCaught = 0;
  gRequested = 0;
}

bool TerminationRequested() { return gRequested != 0; }

void EndTerminationRequest() { gRequested = 0; }

void ForgetTerminationSignals() {
  gRequested = 0;
  gCaught = 0;
}

int TerminationSignalDescriptor() { return gPipe[0]; }

void SetWaitWatch(const WaitWatch* watch) { gWatch = watch; }

bool OutsideRequestAbandoned() { return gWatch && gWatch->abandoned && gWatch->abandoned(); }

int DeliverTerminationSignals() {
  if (gPipe[0] < 0) return 0;
  int count = 0;
  char buffer[64];
  ssize_t n;
  while ((n = read(gPipe[0], buffer, sizeof buffer)) > 0) count += int(n);
  for (int i = 0; i < count; ++i)
    if (gOnSignal) gOnSignal();
  return count;
}

}  // namespace ev
