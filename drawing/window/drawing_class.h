// The classes of a document window, as the handlers beside them compare
// a window's class with them without including each class's file: the
// drawing window (draw_window.h) and the split window (split_window.h).
// DrawWindClassProc is the drawing class once the drawing window has
// installed itself (InstallDrawingWindow), null before.
#pragma once

#include <cstdint>

#include "foundation/dispatch.h"

int32_t DrawWindClass(int32_t message, intptr_t object, intptr_t parameter);
int32_t SplitWindClass(int32_t message, intptr_t object, intptr_t parameter);

ClassProc DrawWindClassProc();
void SetSplitDrawClass(ClassProc proc);
