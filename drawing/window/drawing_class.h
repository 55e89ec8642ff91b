// The drawing window's class as the code beside it reaches it without
// including the drawing window: the split window (whose data pane's class
// comes from the notebook services), the selection summary and the keys.
// The drawing window installs itself (InstallDrawingWindow).
#pragma once

#include "foundation/dispatch.h"

ClassProc DrawWindClassProc();
void SetSplitDrawClass(ClassProc proc);
