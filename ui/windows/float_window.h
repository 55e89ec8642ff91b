// The floating window class, the base of the program's palettes and floating
// windows, and the opening of web pages and the read-me document outside the
// program.
#pragma once

#include <cstdint>
#include <string>

#include "platform/memory/memory.h"

int32_t FloatWindClass(int32_t message, intptr_t object, intptr_t parameter);

// Opens a web page (http or https) in the user's browser; 0, -108 for no
// address, -50 for an empty one or another scheme, -43 when nothing can open
// it.
OSErr DisplayPageInDefaultBrowser(const char* url);
// Opens the bundle's document of this file name in the desktop's application
// for it; 0, or the opener's error after an alert that names the document's
// path and says why (no viewer on the desktop, the file missing).
OSErr DisplayBundleDocument(const std::string& fileName);
// The same for the bundle's "QPReadme.pdf".
OSErr DisplayReadMe();

// What opens an address outside the program (the display backend's); it
// answers 0 or an error.
typedef OSErr (*URLLauncherProc)(const std::string& url);
void SetURLLauncher(URLLauncherProc proc);
