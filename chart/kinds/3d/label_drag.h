// Services of the three-dimensional scene for code outside the build: a
// mouse drag of a projected tick label or title turned into a drag offset
// in the label's own plane and added to its format, and the projected cube
// that the 3-D option dialogs draw in their preview.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"

#pragma pack(push, 2)
struct FractionSlot {
  double value;
  uint16_t spare;
};
// What a 3-D option dialog hands in for its preview, and the nine points
// it gets back (pixels, v then h): the cube's corners, then the rotation
// centre.
struct tDialogLines3d {
  int16_t top, left, bottom, right;  // 0: the preview rectangle in pixels
  FractionSlot fraction[3];          // 8: the rotation centre in X, Y, Z
  int16_t perspective;               // 38
  int16_t turn;                      // 40
  int16_t tilt;                      // 42
  struct {
    int16_t v, h;
  } points[9];                       // 44
};
#pragma pack(pop)
static_assert(sizeof(tDialogLines3d) == 80, "tDialogLines3d is 80 bytes");

// 1 when the drag from start to end (page points of the last build) was
// stored in the label's or title's offset, 0 when nothing was done. With
// exceptionOnly a tick label's drag goes to that one label.
int32_t Drag3DTextItem(const ElementRec* element, LargePoint start, LargePoint end, int16_t exceptionOnly);
// 0, or 2701 for a view that cannot be made (the points are then left
// alone). The chart's own scene and item 214 are left as they were.
int16_t Get3dDialogLines(tDialogLines3d* lines);
