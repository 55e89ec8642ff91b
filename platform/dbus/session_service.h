// The program's service on the user's session bus: other programs of the same
// user ask it to open or print documents, or to quit.
//
// The service owns a well-known bus name, the program's bundle identifier,
// and exports one object, at the path made of that name (dots become
// slashes), with one interface of the same name:
//   Open(as paths)   Print(as paths)   Quit()
// and, when the program has named its methods (script_calls.h), a second
// interface of scripting methods on the same object.
// Every call is checked before the program sees it: a caller whose Unix user
// is not this process's user is refused with AccessDenied; a list of more
// than kMostPathsPerCall paths with LimitsExceeded; and one path that is not
// absolute UTF-8 or names no regular file (a folder, say) refuses the whole
// call, with FileNotFound when it names nothing and InvalidArgs otherwise
// (request_checks.h). A refused call reaches no procedure. A call that
// passes goes to the program's procedure; a procedure that answers an
// error gives the caller Failed with that number, a missing one NotSupported.
//
// Calls are taken from the event loop: while the service runs, a repeating
// loop timer dispatches the service's own GLib main context without waiting,
// so procedures always run between events, on the main thread. A call that
// comes while a procedure runs (one that shows an alert, say) waits until it
// returns. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dbus {

// What the calls are handed to: 0 or an error number. A null entry refuses
// its method.
struct SessionServices {
  int16_t (*openDocuments)(const std::vector<std::string>& paths);
  int16_t (*printDocuments)(const std::vector<std::string>& paths);
  int16_t (*quit)();
};

// Begins connecting to the session bus on a thread of its own, for a start
// that has other work first; StartSessionService then takes the connection
// (and StopSessionService closes one never taken). Nothing is exported and
// no name taken until the start.
void OpenSessionBusAhead();
// Connects to the session bus, exports the object and takes the name.
// Answers false, with a message on standard error, when there is no session
// bus or another process owns the name already (another copy of the program
// runs). Called while running, it only replaces the procedures.
bool StartSessionService(const SessionServices& services);
// Gives the name up and disconnects, after sending the replies still queued.
// Called from inside a procedure, it happens once that procedure returns.
void StopSessionService();
bool SessionServiceRunning();

}  // namespace dbus
