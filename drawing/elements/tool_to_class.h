// The element classes by kind: ToolToClass answers the class function of a
// tool or element kind, and is the binder through which the file library
// gives elements read from a file their class. InstallElementClasses puts
// the classes in place for the drawing core: the binder, the classes the
// creation drivers tell apart, the Quartz pattern layer and the curve
// chains of the dash engine.
#pragma once

#include <cstdint>

#include "drawkit/tracking.h"
#include "platform/memory/procs.h"

// Kinds 2 Bezier, 3 line, 4 oval, 5 rectangle, 6 arc, 7 rounded rectangle,
// 8 poly-line, 9 polygon, 11 symbol label, 16 group, 24 chart poly-line, 25
// chart polygon, 26 chart Bezier, 29 arrow line, 31 chart symbol, 35 chart
// multi-polygon, 48 multi-polygon, 53 fast symbols, 15 bitmap image, 75
// PDF, 14 EPS, 13 and 54 picture, 76 metafile, 52 embedded object, 36
// subscriber, 37 publisher; for any other kind the class its owner set
// with SetKindClass, else 0.
ProcRef ToolToClass(uint16_t kind);
// The classes that stand above the drawing core (charts, labels, text,
// templates) are given by their owners at start-up, so that elements read
// from a file get them too; 0 takes one away. The core's own kinds keep
// their classes.
void SetKindClass(uint16_t kind, ProcRef cls);
void InstallElementClasses();
// Fills the editing classes of arcs, Beziers and rounded rectangles and the
// region drag feedback into the tracking services the drawing window
// installs, so that tracking counts their reshaping (and region drags) as
// the editing of a complex object.
void SetElementEditClasses(TrackingServices* services);
