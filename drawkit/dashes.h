// Dashed lines and outlines. With QuickDraw the outline is built as a polygon
// in window pixels, cut into dash pieces by the style's lengths, and each
// piece drawn as a line (one-pixel pen) or a filled quadrilateral with
// optional round ends. With Quartz the platform's line dash is used and only
// the lengths come from here.
//
// The styles are the table 'DASH' 128: a count, then per style one byte of
// lengths used (at most 6) and six length bytes in points, drawn and gap in
// turn. The dash byte of an element holds the style in bits 0-3 (0 solid) and
// the flags below. Dashing measures in eighths of a pixel: the scale of a
// window is 8 x zoom.
//
// A style the table has no entry for, and every style when the table is
// missing, is drawn solid.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/graphics/quickdraw.h"

enum : int16_t {
  kDashStyleMask = 0x0F,
  kDashDoubled = 16,
  kDashHalved = 32,
  kDashRoundEnds = 64,
};

constexpr int32_t kDashEntrySize = 7;

// The loaded table, big-endian count flipped to host order; null when missing.
extern Handle dashData;
// Loads 'DASH' 128 from the open resource files into dashData; 0 or the error.
int16_t LoadDashTable();

// Continuation of an outline dashed in several calls (a poly-line's segments).
extern int16_t DrawingLineElem;
extern int16_t WhichSegment;
extern int32_t RemainingLength;  // eighths of a pixel
void DashElemStart();
void DashElemEnd();

// A record of the dash list: the pattern element that ends at this point.
struct DashPoint {
  int16_t element;
  Point point;
};
static_assert(sizeof(DashPoint) == 6, "dash list records are 6 bytes");

// One piece to draw.
struct DashPiece {
  gfx::PolyHandle scratch;  // a five-point polygon reused for every piece
  Point start;
  Point end;
  int16_t penWidth;         // pixels
  bool roundEnds;
  bool startCap;
  bool endCap;
};

// Copies the 7-byte entry of (style & 15); false, with a zero entry, when the
// table has none for it.
bool GetDashData(int16_t style, uint8_t entry[kDashEntrySize]);
int32_t GetDashLength(int16_t style);    // one period in large units
int16_t GetScale(WindowRef window);      // 8 x numerator / denominator
int16_t ScalePen(WindowRef window, const ElementRec* element);

void DrawDash(int16_t scale, gfx::PolyHandle polygon, int16_t style, int16_t penWidth,
              int16_t linePattern);
// Builds the dash list of a polygon; *list is null when it cannot be built.
int16_t MakeDashedPoly(Handle* list, gfx::PolyHandle polygon, const uint8_t* lengths,
                       int16_t count, int16_t scale);
void DrawDashSegment(const DashPiece* piece);

void DashPolyLine(WindowRef window, const ElementRec* element, LargePoint a, LargePoint b);
void DashLineElement(WindowRef window, const ElementRec* element);
void DashArrowElement(WindowRef window, const ElementRec* element, Point a, Point b);
void DashRectElement(WindowRef window, const ElementRec* element);
void DashRRectElement(WindowRef window, const ElementRec* element);
void DashOvalElement(WindowRef window, const ElementRec* element);
void DashArcElement(WindowRef window, const ElementRec* element);
void DashPolyElement(WindowRef window, const ElementRec* element);
void DashBezierElement(WindowRef window, const ElementRec* element);

// Quartz dash lengths in pixels for the style at the window's zoom; *count is
// 0 for a style the table has no entry for.
void GetCGDashData(WindowRef window, int16_t style, float lengths[7], uint8_t* count);

// The curve chains of ellipses and arcs come from the round-chart and element
// class code; each answers a new handle of large points (centre, then the
// chain) or null. Until they are installed, curved outlines contribute no
// curve segments.
typedef Handle (*CalcDrawSliceProc)(LargeRect box, int32_t startAngle, int32_t endAngle,
                                    int32_t step);
typedef Handle (*MakeArcBezierProc)(const ElementRec* element);
void SetCurveChainProcs(CalcDrawSliceProc slice, MakeArcBezierProc arc);
bool CurveChainProcsInstalled();
