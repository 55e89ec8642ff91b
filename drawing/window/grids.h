// The grid of a drawing window: the spacings of its ruler record, the snap
// rule every tracking of objects uses, the grid lines drawn under the
// elements, and the guide marks on the rulers (the mouse guide and the three
// object guides of an element being tracked).
//
// Spacings come from documents and preferences, so they are outside input:
// every read clamps them to at least kSmallestGridSpacing (a zero or
// negative spacing would divide by zero in the snap and never end the grid
// walk) and at most kLargestGridSpacing.
#pragma once

#include <cstdint>
#include <vector>

#include "drawkit/large_coords.h"
#include "drawing/window/rulers.h"
#include "platform/graphics/geometry.h"

constexpr int32_t kSmallestGridSpacing = 725;          // 0.1 cm, the dialog's smallest
constexpr int32_t kLargestGridSpacing = 144 * 18432;   // 144 inches

struct GridSpacing {
  int32_t wholeV, wholeH;   // whole large units
  double exactV, exactH;    // exact large units
};
// The record's spacings, clamped.
GridSpacing ReadGridSpacing(const RulerRec& rulers);
// Stores exact spacings (and their truncations as the whole ones).
void WriteGridSpacing(RulerRec* rulers, double exactV, double exactH);

// The snap of one point by the record: each axis whose snap flag is set
// goes to the nearest multiple of trunc(exact), half-way away from zero.
void SnapToGrid(const RulerRec& rulers, LargePoint* point);
// The snap by the window's own record (installed as the drawing core's snap).
void WindowLargeToGrid(WindowRef window, LargePoint* point);

// The grid positions from a mark along one axis (vertical: v positions of
// horizontal lines) from low to high inclusive.
std::vector<int32_t> GridPositions(const RulerRec& rulers, bool vertical, int32_t start, int32_t low, int32_t high);

// The grid lines over the update area (between SetupDrawing and CleanupDrawing).
void UpdateGrids(WindowRef window);
void DrawTopGrids(WindowRef window, const RulerDrawRec* r);    // vertical lines
void DrawLeftGrids(WindowRef window, const RulerDrawRec* r);   // horizontal lines

// Guide marks. The area is the part of the window where guides may stand,
// in window coordinates; marks stand on the rulers just outside it.
struct GuidePoints {
  Point mouse;
  Point topLeft, centre, bottomRight;
};
GuidePoints WindowGuides(WindowRef window);
void DrawRulerGuides(WindowRef window, const Rect* area, Point point, int16_t clear);
void ClearRulerGuides(WindowRef window, const Rect* area);
void DrawARulerGuide(WindowRef window, const Rect* area, Point point, bool erase, bool hChanged, bool vChanged);
void DrawObjectGuides(WindowRef window, const Rect* area, const LargeRect* r, int16_t clear);
void ClearObjectGuides(WindowRef window, const Rect* area);
