// Value-label placement: a label element hung off a reference rectangle (a
// bar, a symbol's box, the strip between a tick label or title and the plot
// frame) at one of its edges, by the location and rotation codes of a
// show-values record. A label that does not fit inside its bar is moved
// outside, except on the stacked kinds.
#pragma once

#include <cstdint>

#include "chart/axes/label_records.h"
#include "drawkit/element_table.h"

#pragma pack(push, 2)
// Format items 45, 70, 75-77, 216-222, 243, 244, 261 (chart-wide) and -45 by
// series and category.
struct ShowValues {
  TextElement text;      // justification at 4; byte 15: the descent takes part in centring
  int16_t word30;
  int32_t long32;
  int8_t location;       // 36: 1 none, 2 base, 3 centred, 4 inside the value end, 5 outside, 20 mouse-over
  int8_t content;        // 37: what the label says
  int8_t oldRotation;    // 38
  int8_t byte39;
  int32_t long40;
  int32_t hOffset;       // 44: the user's drag
  int32_t vOffset;       // 48
  uint32_t flags;        // 52: 0x1 rotation moved to its own field, 0x4 location changed in the dialog
  int16_t rotation;      // 56: 1 across, 2 down, 3 upside down, 4 up, 5 automatic, 101+ free angle
};
#pragma pack(pop)
static_assert(sizeof(ShowValues) == 58, "ShowValues is 58 bytes");

// Value edges: where the value sits on the reference rectangle.
enum : int16_t { kEdgeTop = 0, kEdgeLeft = 1, kEdgeBottom = 2, kEdgeRight = 3, kEdgeCentre = 4 };
enum : int8_t { kPlaceCentred = 3, kPlaceInsideEnd = 4, kPlaceOutside = 5, kPlaceMouseOver = 20 };
constexpr uint32_t kElemQuarterTurn = 0x2;

// Places label element n of theEHH against r; 0 or the label list's error.
// An automatic rotation (5) is written back as 1. A free angle (rotation
// 101 and above) lays the label along that angle beyond the value edge; at
// the centre edge it is placed as the centre square.
// A label made with a wrap width (a bar's value label) keeps it: wrapWidth
// is that width, 0 for a label placed on one line.
int16_t SetShowValue(int16_t element, const LargeRect* r, int16_t valueEdge, ShowValues* record,
                     int32_t wrapWidth = 0);
int16_t GetLabelRec(int16_t element, LabelRecord* out);
// The label measured again at its wrap width (0: on one line) and its
// defining rectangle set back to (0, 0, height, width).
int16_t ShrinkWrap(int16_t element, int32_t wrapWidth = 0);
void RotatedTextBounds(ElementRec* element);
// 1 when bounds reach outside r, except on the stacked kinds 17, 18, 72, 73.
int16_t TooTightASqueeze(const LargeRect* r, const LargeRect* bounds);
void CalcTickLine(const LargeRect* r, int16_t valueEdge, LargePoint* start, LargePoint* end);
void CalcTickOutside(int16_t valueEdge, LargePoint* base, LargePoint* value, const LargePoint* start,
                     const LargePoint* end, const LargeRect* r);
double CleanValue(double x);
void AdjustShowValues(ShowValues* record);

// The free-angle placement: the label laid along its angle on the centre
// line of r, beyond the value edge; 0 or the label list's error.
int16_t MicroRotateShowValue(int16_t element, const LargeRect* r, int16_t valueEdge, const ShowValues* record);

// The geometry of a turned label box hung off a base line: the line's two
// points, the text direction, the base point and the value point on the
// centre line, and the box's height and width.
struct RotatedLabelGeometry {
  LargePoint a, b;
  double sine, cosine;
  LargePoint base, value;
  int32_t boxHeight, boxWidth;
};
// The offset from the value point to the centre of the turned box such
// that the box's side facing the base touches the value point.
LargePoint ShiftRotatedLabel(const RotatedLabelGeometry& geometry);
