// Hit testing by drawing: whether the mouse hits an element is whether
// drawing the element in solid black into a tiny offscreen world, placed so
// that one of its pixels lies at the mouse, blackens that pixel. So every
// shape, line width, dash, text and picture is tested exactly, without
// geometry of its own. The highlight (selection handles) is tested the same
// way. A test leaves no trace: port, CMYK mode, origin and the element's
// flags are as they were.
//
// Callers test XPtInRect against an element's bounds first and draw only the
// candidates.
#pragma once

#include <cstdint>

#include "drawkit/element_loop.h"
#include "platform/graphics/port.h"

// Flags an element carries while it is drawn for a hit test.
enum : uint32_t { kElemHitDraw = 0x4000 };

// The 15 x 15 world of the tests, made by CreateHitPort (or at the first test).
extern gfx::Port HitWorld;
extern gfx::Port HitPort;

// What the chart subsystem provides: the chart element of a chart by its id,
// and its element number. Null: multi-charts are tested as a whole.
struct HitTestServices {
  ElementRec* (*findChartElement)(WindowRef window, int16_t chartId, int16_t* elementNumber);
};
void SetHitTestServices(const HitTestServices* services);   // null removes them
const HitTestServices& HitTestServicesNow();

void CreateHitPort();
// block: its window, table, element, element number, class and the large
// point to test, as a StartLoop walk leaves them with the point stored.
bool HitElement(WindowRef window, ElementMessageBlock* block);
bool HitHilite(WindowRef window, ElementMessageBlock* block);
// Retargets the block of a multi-chart to its selected sub-chart.
void SetupMultiChartHit(WindowRef window, ElementMessageBlock* block);
