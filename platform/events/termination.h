// SIGTERM and SIGINT as events: a request to quit from outside the program.
//
// WatchTerminationSignals catches both signals and makes the loops wake for
// them: the signal handler only writes a byte to a pipe (all a handler may
// safely do), and an event source waits on that pipe whenever a loop would
// wait, so a signal that arrives while the program sleeps between timers is
// seen at once. For each signal the source calls the program's procedure,
// which posts whatever event stands for "quit" there, between events and
// never inside the signal handler.
//
// A command that runs for long (a chart of a million points) asks
// TerminationRequested between its steps and ends early, so that the quit
// comes as soon as the command returns. The request holds until the quit
// it asked for begins, not only until the signal is delivered: a loop
// inside the command (an alert's) may deliver it, and the command must
// still end early once that loop is over. A second signal does not wait
// for the first: it ends the process at once with the signal's default
// action.
//
// The event source is the one a headless run has; the display backend waits
// on the same pipe (TerminationSignalDescriptor) beside its own input.
//
// Beside the pipe, the headless wait watches the descriptors of one outside
// source (the session bus), so that a request from another program is
// handled as soon as it comes rather than at the next turn of a timer.
#pragma once

#include <poll.h>

#include "platform/events/events.h"

namespace ev {

typedef void (*TerminationProc)();

// Installs the handlers and the event source; false when the pipe cannot
// be made (the signals then keep their default action).
bool WatchTerminationSignals(TerminationProc onSignal);
// Restores the default actions, removes the source and closes the pipe.
void StopWatchingTerminationSignals();
// The read end of the pipe, -1 while not watching.
int TerminationSignalDescriptor();
// True from a signal until the quit it asked for begins
// (EndTerminationRequest), or until that quit is cancelled; safe to ask in
// any loop.
bool TerminationRequested();
// The quit a signal asked for has begun (or the signal was ignored): long
// commands run to their end again.
void EndTerminationRequest();
// After a quit the user cancelled: the next signal is a first one again.
void ForgetTerminationSignals();
// Runs onSignal once for every signal caught since the last call; answers
// how many there were.
int DeliverTerminationSignals();

// An outside source the headless wait watches. query fills at most max
// descriptors to wait on and sets *timeout to the seconds the source wants
// to be turned within (negative: no limit); it answers how many it filled,
// or -1 when it has work already. ready runs, between events, when one of
// them is ready, when its timeout passed, or at once after -1. abandoned
// answers whether the program that sent the request being handled has
// given up waiting for its answer (its call timed out and it left); each
// entry may be null.
struct WaitWatch {
  int (*query)(pollfd* fds, int max, double* timeout);
  void (*ready)();
  bool (*abandoned)();
};
// Watches that source (null: none). The record must outlive the watch.
void SetWaitWatch(const WaitWatch* watch);
// Whether the outside request being handled was given up by its sender: a
// long command that works for it then ends as a cancelled one. Safe to ask
// in any loop; the source keeps the asking cheap.
bool OutsideRequestAbandoned();

}  // namespace ev
