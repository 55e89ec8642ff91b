// The drawing window's class, as installed.
#include "drawing/window/drawing_class.h"

namespace {
ClassProc gDrawClass = nullptr;
}  // namespace

ClassProc DrawWindClassProc() { return gDrawClass; }
void SetSplitDrawClass(ClassProc proc) { gDrawClass = proc; }
