// The CG polygon block: one process-wide growable buffer in which a caller
// builds a polygon of Quartz points, fills or strokes it as one closed path,
// and empties the buffer again. After CloseACGPoly its handle holds the
// point count (u32), a bound (four floats, kept as 0, 0, 100000, 100000),
// then x and y of each point as floats (Quartz coordinates of the port).
//
// Each user opens, adds, closes, draws and tosses in one go; the block is
// never shared across those steps.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "foundation/fillhandle.h"
#include "platform/graphics/quartz.h"

constexpr int32_t kCGPolyBlockSize = 160;

tFillHandleControl* GetCGPolyBlock();   // null when its handle cannot be made
int16_t OpenACGPoly();                  // 1, or 0 without a block
int16_t CGPolyCGPoint(float x, float y);   // 1 when the point was added
Handle CloseACGPoly();
int16_t TossCGPoly();                   // 0, or 2000 when the buffer cannot shrink
// The outline of a label element: its bounds as five points ending on the
// first, or the four turned corners and the first again for a turned label
// (flag 0x40) when the chart text has installed its corners.
Handle GetBoundCGPoly(WindowRef window, const ElementRec* element);
void CGPaintCGPoly(gfx::CGContextRef context, Handle polygon);
void CGFrameCGPoly(gfx::CGContextRef context, Handle polygon);

// The four corners of a turned label (large points); installed by the chart text.
typedef bool (*RotatedLabelCornersProc)(const ElementRec* element, LargePoint corners[4]);
void SetRotatedLabelCornersProc(RotatedLabelCornersProc proc);
bool RotatedLabelCornersProcInstalled();
