// Opening documents and web addresses in the desktop's default application.
//
// The address goes to GIO as one argument; no shell or command line is
// built from it. Only file:// and http(s):// addresses are opened.
#pragma once

#include <cstdint>
#include <string>

namespace cf {

// 0 when the desktop took the address; -50 for an address of another scheme,
// -43 for a file that does not exist, -10814 when no application opens it.
int32_t OpenURL(const std::string& url);
// The file:// address of an absolute path, its characters escaped.
std::string FileURL(const std::string& path);

// --- applications ----------------------------------------------------------
// The desktop's application for documents of the MIME type (its default, or
// else one that says it opens them): its desktop entry id and the absolute
// path of its program. False when there is none.
bool FindAppForType(const std::string& mimeType, std::string* appId, std::string* program);
// A running process of this user whose program is the path; 0 when none.
int32_t FindProcessRunning(const std::string& program);
// Starts the desktop entry's application without documents through GIO,
// never a shell. 0 and *pid (0 when the desktop does not say), -43 when the
// entry is unknown, -10810 when the application could not be started.
int32_t LaunchApp(const std::string& appId, int32_t* pid);

// Brings a running process's window to the front, as the desktop's window
// manager is asked to (the display backend does the asking). 0 when asked,
// or when no desktop presents windows (nothing to bring forward); -600 when
// the process has no window the desktop knows of.
int32_t SetFrontProcess(int32_t pid);
// The display backend's way to do it (null: none).
using FrontProcessProc = int32_t (*)(int32_t pid);
void SetFrontProcessBackend(FrontProcessProc proc);

// Tests: every address goes to opener instead of the desktop (null: the
// desktop again).
using URLOpener = int32_t (*)(const std::string& url);
void SetURLOpenerForTesting(URLOpener opener);

}  // namespace cf
