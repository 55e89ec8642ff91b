// Pens: an element's pen width set at the window's zoom, widths scaled for a
// pictograph drawn scaled, the moves that keep a thick QuickDraw pen (which
// hangs below and right of its position) inside or centred on its shape, and
// QuickDraw polygons filled and stroked through a Quartz context.
//
// Widths are in 1/256 point; on screen a pen of any width above 0 is at least
// one pixel.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/graphics/quartz.h"
#include "platform/graphics/quickdraw.h"

void SetPen(WindowRef window, const ElementRec* element, bool hilite, gfx::CGContextRef context);
int32_t PictoScalePen(WindowRef window, int32_t width);
void RectAndPen(WindowRef window, Rect* r, int32_t width, bool hilite);
void LineAndPen(WindowRef window, Rect* line, int32_t width, bool hilite);
void PointAndPen(WindowRef window, Point* p, int32_t width, bool hilite);

void CGPaintPoly(gfx::CGContextRef context, gfx::PolyHandle polygon);
void CGFramePoly(gfx::CGContextRef context, gfx::PolyHandle polygon);
