// Label drawing: a label element drawn with Quartz. Its box is painted,
// one transform carries its rotation, the window's zoom and its place, its
// transparency and soft shadow are applied, and its text is handed to the
// label text layout. Also the rotation geometry of labels (transform terms
// and bound polygons) and the reference point of character symbols.
//
// A rotated label (flag 0x40) keeps its corners in its defining rectangle
// and origin: top-left in the rectangle's first point, top-right in its
// second, bottom-left in the origin.
#pragma once

#include <cstdint>
#include <vector>

#include "drawkit/element_table.h"
#include "platform/graphics/geometry.h"

constexpr uint32_t kElemLabelRotated = 0x40;

struct LabelRotateState {
  LargeRect bounds;
  LargePoint p1, p2, p3;        // top-left, top-right, bottom-left corners
  uint32_t flag2;               // the element's flag 0x2
  int16_t grow;                 // > 0: the polygon grows by 2 points
  int32_t width, height;        // of the label record, large units
  int32_t a, b, c, d;           // 24.8: 256 is 1.0
  int32_t tx, ty;
  LargePoint poly[4];           // bottom-left, top-left, top-right, bottom-right
  const ElementRec* element;
};

// Draws one label element; always 0.
int16_t CGDrawLabel(WindowRef window, ElementRec* element);
void DrawLabelBox(WindowRef window, ElementRec* element);

int16_t SetupRotate(const ElementRec* element, LabelRotateState* state, Handle record);
// Fills a, b, c, d; false (all 0) for a label smaller than a point, which
// then draws no text.
bool GetRotatedTransform(LabelRotateState* state);
int16_t GetRotatedPoly(LabelRotateState* state);

// The bound polygon in window pixels, closed on its first point: a rotated
// label's four corners, else top-right, bottom-right, bottom-left, top-left.
std::vector<Point> GetBoundPoly(WindowRef window, const ElementRec* element);
// The bound polygon in large points (five, closed), grown by 2 points at
// the text's ends; null without memory.
Handle GetBoundLPoly(WindowRef window, const ElementRec* element, const int32_t* transform, int16_t grow);

// The centre of the ink of character symbol element n of theEHH: 0, 1 when
// the glyph has no ink, 2000 without an offscreen world.
int16_t GetSymbolOffset(int16_t element, LargePoint* out);

int16_t GetAllBits();
void SetAllBits(int16_t value);

// Gives the drawing core the corners of rotated labels; called once.
void InstallLabelDrawing();
