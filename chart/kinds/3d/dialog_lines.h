// The previews of the 3-D option dialogs: a standard cube projected into a
// dialog's preview rectangle with the turn, tilt, perspective and rotation
// centre the dialog shows. The edges that carried ticks or labels at the
// chart's last build come from GetVisibleTickLines (tick_label_lines.h).
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "platform/graphics/geometry.h"

#pragma pack(push, 2)
// What a dialog hands to Get3dDialogLines (80 bytes).
struct tDialogLines3d {
  Rect rect;               // 0: in: the preview rectangle, pixels
  DoubleSlot fraction[3];  // 8: in: the rotation centre as fractions of the X, Y, Z ranges
  int16_t perspective;     // 38: in: below 100 perspective, else parallel
  int16_t turn;            // 40: in: degrees
  int16_t tilt;            // 42: in: degrees
  Point corners[9];        // 44: out: the eight box corners, then the rotation centre
};
#pragma pack(pop)
static_assert(sizeof(tDialogLines3d) == 80, "tDialogLines3d is 80 bytes");

// The corners, in this order: (x, y, z) = (0,0,0), (1,0,0), (0,1,0), (0,0,1),
// (1,1,1), (1,0,1), (0,1,1), (1,1,0), each v then h in pixels. 0, or the
// error of setting up the view (2701) with the corners untouched. The
// chart's own scene and its stored view (item 214, which a label drag reads
// back) are left as they were.
int16_t Get3dDialogLines(tDialogLines3d* lines);
