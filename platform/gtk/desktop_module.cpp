// The module's entry: the backend's procedures, for the program's loader.
#include "platform/gtk/desktop_module.h"

extern "C" __attribute__((visibility("default"))) const desk::ModuleProcs* QuillplotDesktopProcs() {
  static const desk::ModuleProcs kProcs = {&desk::Start,          &desk::Stop,           &desk::Running,
                                           &desk::CancelSystemDialogs, &desk::SetDropProc, &desk::ProgramInFront,
                                           &desk::PresentWindow};
  return &kProcs;
}
