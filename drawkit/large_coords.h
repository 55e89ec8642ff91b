// Large coordinates: every stored position of a drawing, in 24.8 fixed point
// counting points (256 units to the point, vertical growing downward), and
// their conversion to window pixels and Quartz user space.
//
// The conversions read a window's zoom, scroll origin, pixel offsets and
// pictograph frames from its coordinate view (LargeWindowView). The window
// layer owns the window state record that holds these fields and installs the
// procedure that answers a window's view (SetWindowViewProc); a window
// without a view converts like window 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/graphics/geometry.h"
#include "platform/graphics/quartz.h"
#include "platform/memory/memory.h"

typedef uint32_t WindowRef;

struct LargePoint {
  int32_t v;
  int32_t h;
};
static_assert(sizeof(LargePoint) == 8, "LargePoint is 8 bytes");

struct LargeRect {
  int32_t top;
  int32_t left;
  int32_t bottom;
  int32_t right;
};
static_assert(sizeof(LargeRect) == 16, "LargeRect is 16 bytes");

extern const LargeRect LargeEmptyRect;
extern const LargePoint LargeZero;

// How a window's points map while a print job draws it.
enum : int16_t {
  kPrintMapNone = 0,     // any other window: points left unchanged
  kPrintMapDrawing = 1,  // drawing, background, template, text windows: XPrintOffset
  kPrintMapOutliner = 2, // the outliner: PrintOffset
  kPrintMapSlides = 3,   // sorter and slide windows: XPrintOffset, then the second offset
  kPrintMapData = 4,     // data windows: no offset, the second offset with printOptions 0x10
};

// The fields of a window's state record that the conversions read.
struct LargeWindowView {
  uint32_t stateFlags;          // 0x40: the window draws exactly (no slop)
  Rect drawingArea;             // local pixels showing the drawing
  Point firstOffset;            // added to every converted point
  Point secondOffset;           // added too; the offset of printed slides and sheets
  LargePoint scrollOrigin;      // large coordinate at the drawing's top-left
  int16_t zoomDenominator;      // pixels = points * numerator / denominator
  int16_t zoomNumerator;
  uint16_t pendingInvalid;      // non-zero while pendingRect holds something
  LargeRect pendingRect;
  uint16_t pictoMode;           // non-zero while a pictograph is drawn (kPictoPageCopy: a page reduced)
  LargeRect pictoDestination;
  LargeRect pictoSource;
  int16_t printMap;             // kPrintMap...
};

// The view's pictoMode while a whole page is drawn reduced into a picture (a
// slide's thumbnail): points are mapped as for a pictograph, but the page
// keeps its look, see-through elements included, where a pictograph draws
// its elements opaque.
constexpr uint16_t kPictoPageCopy = 2;
// True while a pictograph (not a page's reduced copy) is drawn: see-through
// elements then draw opaque.
inline bool DrawsPictograph(const LargeWindowView* v) { return v && v->pictoMode && v->pictoMode != kPictoPageCopy; }

enum : uint32_t { kDrawsExactly = 0x40 };

typedef LargeWindowView* (*WindowViewProc)(WindowRef window);
void SetWindowViewProc(WindowViewProc proc);
bool WindowViewProcInstalled();
LargeWindowView* GetWindowView(WindowRef window);  // null for 0 or no view
// Holds a private copy of the window's view, which GetWindowView answers
// until ReleaseWindowView: the zoom, scroll origin and offsets of one
// rendering (an element image) are changed there and never reach the
// window. One window at a time; null when the window has no view.
LargeWindowView* HoldWindowView(WindowRef window);
void ReleaseWindowView();
bool WindowViewHeld(WindowRef window);   // a copy of its view is held

// Global drawing modes set by printing, picture recording and backgrounds.
extern int16_t IAmPrinting;
extern uint16_t MakingPicture;
extern LargePoint PrintingOrigin;
extern LargePoint PrintOffset;
extern LargePoint XPrintOffset;
extern LargePoint BackgroundOrigin;
extern uint16_t printOptions;

// --- values ----------------------------------------------------------------
int16_t LCStoQD(WindowRef window, int32_t value);
int32_t QDtoLCS(WindowRef window, int16_t pixels);
int32_t QDFloatToLCS(WindowRef window, float pixels);
double LCStoFloat(WindowRef window, int32_t value);
double LCStoDouble(int32_t value);
int32_t DoubleToLCS(const double* value);
int32_t LCSDistance(const LargePoint* a, const LargePoint* b);

// --- points and rectangles between large and local ---------------------------
void LargeToLocal(WindowRef window, LargePoint p, Point* out);
void LocalToLarge(WindowRef window, Point p, LargePoint* out);
void LocalDoubleToLarge(WindowRef window, double x, double y, LargePoint* out);
void LargeRectToRect(WindowRef window, const LargeRect* r, Rect* out);
void RectToLargeRect(WindowRef window, const Rect* r, LargeRect* out);
void LRtoQR(const LargeRect* lr, Rect* qr);
void QRtoLR(const Rect* qr, LargeRect* lr);

// --- Quartz ----------------------------------------------------------------
void LargeToDoubleLocal(WindowRef window, LargePoint p, double out[2]);
CGPoint LargeToCGLocal(WindowRef window, LargePoint p, const Rect* portRect);
// LargeToCGLocal of each of the points, the window's view read once: the
// same values as a call per point while nothing changes the view.
void LargeToCGLocalPoints(WindowRef window, const LargePoint* points, size_t count, const Rect* portRect,
                          CGPoint* out);
LargePoint CGLocalToLarge(WindowRef window, const Rect* portRect, double x, double y);
CGRect LargeRectToCGRect(WindowRef window, const LargeRect* r, const Rect* portRect);
LargeRect CGRectToLargeRect(WindowRef window, const Rect* portRect, CGRect r);

// --- pictographs -----------------------------------------------------------
void MapPictos(WindowRef window, LargePoint* p);
void MapLPoint(LargePoint* p, const LargeRect* source, const LargeRect* destination);
void MapLRect(LargeRect* r, const LargeRect* source, const LargeRect* destination);
void MapLPoly(Handle polygon, const LargeRect* source, const LargeRect* destination);

// --- rectangle operations ------------------------------------------------------
void SetLRect(LargeRect* r, int32_t top, int32_t left, int32_t bottom, int32_t right);
void NormalLRect(LargeRect* r);
void LPtoLRect(LargeRect* r, LargePoint p1, LargePoint p2);
bool EqualLargePoint(const LargePoint* a, const LargePoint* b);
bool EqualLargeRect(const LargeRect* a, const LargeRect* b);
bool Lintersect(const LargeRect* a, const LargeRect* b);
bool SectLRect(const LargeRect* a, const LargeRect* b, LargeRect* out);
bool LinL(const LargeRect* inner, const LargeRect* outer);
bool LPtInRect(const LargeRect* r, LargePoint p);
void PinLRect(LargePoint* p, const LargeRect* r);
void UnionLRect(const LargeRect* source, LargeRect* destination);
void UnionPtLRect(int32_t v, int32_t h, LargeRect* r);
void InsetLRect(LargeRect* r, int32_t horizontal, int32_t vertical);
void OffsetLRect(LargeRect* r, int32_t horizontal, int32_t vertical);
bool XPtInRect(WindowRef window, const LargeRect* r, LargePoint p);
bool XIntersect(const LargeRect* r, const LargeRect* other);
bool XGreek(const LargeRect* r, const LargeRect* limit);
