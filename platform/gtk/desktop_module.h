// The display backend as a module of its own, which the program loads when
// it starts on a desktop: GTK and the libraries under it are then mapped
// and bound only by a program that shows windows, never by a headless one.
//
// The module holds the backend (desktop.h's procedures); the program holds
// a loader of the same procedures, which loads the module at desk::Start
// and hands each call on through the table the module gives. The module
// reaches the rest of the platform layer in the program that loaded it.
#pragma once

#include "platform/gtk/desktop.h"

namespace desk {

struct ModuleProcs {
  bool (*start)();
  void (*stop)();
  bool (*running)();
  void (*cancelSystemDialogs)();
  void (*setDropProc)(DropProc);
  bool (*programInFront)();
  bool (*presentWindow)(WindowRef);
};

}  // namespace desk

// The module's one entry: its table of the backend's procedures.
#define QP_DESKTOP_MODULE_ENTRY "QuillplotDesktopProcs"
extern "C" const desk::ModuleProcs* QuillplotDesktopProcs();
