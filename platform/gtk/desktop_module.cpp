// The module's entry: the backend's procedures, for the program's loader.
#include "platform/gtk/desktop_module.h"

extern "C" __attribute__((visibility("default"))) const desk::ModuleProcs* QuillplotDesktopProcs() {
  static desk::ModuleProcs kProcs{};
  kProcs.start = &desk::Start;
  kProcs.stop = &desk::Stop;
  kProcs.running = &desk::Running;
  kProcs.cancelSystemDialogs = &desk::CancelSystemDialogs;
  kProcs.setDropProc = &desk::SetDropProc;
  kProcs.programInFront = &desk::ProgramInFront;
  kProcs.presentWindow = &desk::PresentWindow;
  return &kProcs;
}
