// The element classes by kind: ToolToClass answers the class function of a
// tool or element kind, and is the binder through which the file library
// gives elements read from a file their class. InstallElementClasses puts
// the classes in place for the drawing core: the binder, the classes the
// creation drivers tell apart, and the Quartz pattern layer.
#pragma once

#include <cstdint>

#include "platform/memory/procs.h"

// Kinds 2 Bezier, 3 line, 5 rectangle, 8 poly-line, 9 polygon, 24 chart
// poly-line, 25 chart polygon, 26 chart Bezier, 35 chart multi-polygon; 0
// for any other kind.
ProcRef ToolToClass(uint16_t kind);
void InstallElementClasses();
