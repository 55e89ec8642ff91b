// The root window class, the base of every program window class, with the
// window geometry queries, the page size, the view scale and the text
// procedures that make QuickDraw text follow the view scale.
#pragma once

#include <cstdint>

#include "foundation/dispatch.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/port.h"
#include "platform/text/pen_text.h"
#include "platform/windows/windows.h"

int32_t WindClass(int32_t message, intptr_t object, intptr_t parameter);

// The view scales of the view menu: 1:4, 1:2, 2:3, 3:4, 1:1, 3:2, 2:1, 4:1, 1:1.
constexpr int16_t sNumScaleItems = 9;
extern const uint32_t Scalings[sNumScaleItems];

// Set while the clicks of windows other than the append-data window are
// locked out.
extern bool LockOut;

void GetActiveRect(WindowRef window, Rect* outRect, int16_t withHeaders);
// Part 0 the active rectangle, 1 the left header strip, 2 the top header
// strip, 3 the corner box, 4 the active rectangle widened by the left
// header, one row high.
void GetViewRect(WindowRef window, Rect* outRect, int16_t part);
void SetPageData(WindowRef window, int16_t pagesAcross, int16_t pagesDown);

int16_t ScaleWindow(WindowRef window, uint32_t scale);
uint32_t ScaleWindowToFit(WindowRef window);
bool ScalingUp(uint32_t a, uint32_t b);
// Steps the front document window's scale up (direction > 0) or down; with
// a local point, centres the view on it.
void ShiftScale(int16_t direction, const Point* point);
void SetUserRect(WindowRef window);

// The window whose port text is being drawn; the port's window when unset.
extern WindowRef CurrentWindowDrawn;
extern bool NeedFullText;
// Set by the text engine while it measures text rather than draws it.
extern int16_t Recalcing;
extern bool DoingStdText;

void ReplaceQDProcs(WindowRef window);
// The same text procedures for any port (an offscreen world's).
void ReplacePortQDProcs(gfx::Port port);
void InterceptPrintProcs(gfx::Port port, bool install);
void MyStdText(int16_t count, const char* text, Point numer, Point denom);
int16_t MyStdTextMeas(int16_t count, const char* text, Point* numer, Point* denom, txt::QDFontInfo* info);
