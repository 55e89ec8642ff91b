// Scroll steps of the generic, data-sheet and slide-sorter families.
#include "ui/windows/scroll_steps.h"

#include <climits>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "platform/graphics/gworld.h"
#include "platform/graphics/region.h"
#include "platform/memory/memory.h"
#include "ui/windows/scroll_window.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"

namespace {

// Works out the new origin for a scroll request and how many pixels the drawn content has to move.
// The scroll functions answer 1 whether or not they act; a direction that is not theirs changes
// nothing. They store the new origin in the window's state, report old minus new as the shift, and
// widen the area over the header strip that moves along. ScrollTheWindow moves the pixels by a
// shift and has ForceUpdate draw the uncovered part at once. Origins and sizes have 8 fraction
// bits.
constexpr int32_t kGrain23 = 768;   // 3 points: whole pixels at 2:3
constexpr int32_t kGrain = 1024;    // 4 points
constexpr uint32_t kScale23 = 0x00020003;

// Until a procedure is set, SScrollUpDown takes one slide per row and no thumbnails.
SorterLayoutProc gSorterLayout = nullptr;

int32_t Clamp32(int64_t v) { return int32_t(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v); }

// The room the insets and header leave before the drawing. Callers let the origin go down to minus
// this value, so it can be negative.
int32_t LowExtentV(WindowRef w, const WStateData* s) {
  return QDtoLCS(w, int16_t(s->contentRect.top - s->topInset - s->topHeader));
}
int32_t LowExtentH(WindowRef w, const WStateData* s) {
  return QDtoLCS(w, int16_t(s->contentRect.left - s->leftInset - s->leftHeader));
}

int32_t Grain(const WStateData* s) { return s->viewScale == kScale23 ? kGrain23 : kGrain; }

// Rounds the position counted from the low extent, not the origin itself: origin 1500 with low 200
// and grain 1024 gives 1700, then 1024, then 824.
int32_t Snap(int32_t origin, int32_t low, int32_t q) { return Clamp32(int64_t(origin + low) / q * q - low); }

// Divides by the view scale so that a line step covers the same distance on screen at each scale:
// a step of 3072 becomes 1536 at 2:1.
int32_t LineStep(const WStateData* s) {
  int16_t n = ScaleNumerator(s->viewScale), d = ScaleDenominator(s->viewScale);
  if (n <= 0 || d <= 0) n = d = 1;
  return int32_t(double(s->lineStep) * d / n);
}

// Positive when the origin went back, which moves the drawn content down or right.
int16_t PixelShift(WindowRef w, int32_t oldOrigin, int32_t newOrigin) {
  return LCStoQD(w, Clamp32(int64_t(oldOrigin) - newOrigin));
}

// Shift of a data sheet: whole pixels of the unscaled difference.
int16_t DataShift(int64_t difference, int16_t limit) {
  // The shift rounds toward minus infinity: a difference of -300 gives -2 pixels, not -1.
  int64_t pixels = difference >> 8;
  if (pixels > limit) return limit;
  if (pixels < -limit) return int16_t(-limit);
  return int16_t(pixels);
}

SheetRec* CurrentSheet() {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  return nb ? SheetAtIndex(notebook, nb->currentSheetIndex) : nullptr;
}

// The column edge of the sheet nearest to x: the largest at or below it
// (below), or the smallest at or above it (above); strict leaves x itself out.
bool NearestEdge(const SheetRec* sheet, int32_t x, bool below, bool strict, int32_t* out) {
  // Looks at all 257 edges, so it does not depend on their order. With edges 0, 20480 and 40960
  // and x at 20480, searching below gives 20480, or 0 when strict. If none qualifies, out is left
  // unset and the answer is false.
  bool found = false;
  for (int i = 0; i < 257; ++i) {
    int32_t e = sheet->columnEdges[i];
    bool ok = below ? (strict ? e < x : e <= x) : (strict ? e > x : e >= x);
    if (!ok) continue;
    if (!found || (below ? e > *out : e < *out)) *out = e;
    found = true;
  }
  return found;
}

ControlRef ThumbBar(const WindowScrollParams* request) { return ControlRef(request->control); }

}  // namespace

void SetSorterLayoutProc(SorterLayoutProc proc) { gSorterLayout = proc; }
bool SorterLayoutProcInstalled() { return gSorterLayout != nullptr; }

int16_t ScrollUpDown(WindowScrollParams* request, Rect* area, int16_t* vShift) {
  WindowRef w = request->window;
  WStateData* s = WindowStatePtr(w);
  uint16_t d = request->direction;
  if (!s || !(d == kScrollLineUp || d == kScrollLineDown || d == kScrollPageUp || d == kScrollPageDown)) return 1;
  int32_t q = Grain(s);
  // Outliner and text windows may scroll beyond the drawing's height, so the end limit is skipped
  // for them.
  bool pastEnd = IsOutlinerWindow(w) || IsTextWindow(w);
  if (IsOutlinerWindow(w)) area->left = 0;
  int32_t line = LineStep(s);
  int32_t areaV = QDtoLCS(w, int16_t(area->bottom - area->top));
  // A page is one line less than the visible area, so a line of the old view stays in sight.
  int32_t page = areaV - line;
  int64_t origin = s->originV, old = s->originV;
  if (d == kScrollLineUp) origin -= line;
  if (d == kScrollLineDown) origin += line;
  if (d == kScrollPageUp) origin -= page;
  if (d == kScrollPageDown) origin += page;
  int32_t low = LowExtentV(w, s);
  if (origin < -low) origin = -low;
  if (!pastEnd && origin > int64_t(s->drawingHeight) - areaV) origin = int64_t(s->drawingHeight) - areaV;
  int32_t snapped = Snap(Clamp32(origin), low, q);
  s->originV = snapped;
  SetAScrollBar(w, 1, 0);
  // The record is fetched again and the shift taken from the origin it now holds, in case
  // SetAScrollBar changed it.
  s = WindowStatePtr(w);
  *vShift = PixelShift(w, int32_t(old), s->originV);
  // The left header moves with the rows, so it joins the scrolled area.
  area->left = int16_t(area->left - s->leftHeader);
  return 1;
}

// Works as ScrollUpDown does, but the drawing's width limits every window kind, and the top header
// moves along.
int16_t ScrollRightLeft(WindowScrollParams* request, Rect* area, int16_t* hShift) {
  WindowRef w = request->window;
  WStateData* s = WindowStatePtr(w);
  uint16_t d = request->direction;
  if (!s || !(d == kScrollLineLeft || d == kScrollLineRight || d == kScrollPageLeft || d == kScrollPageRight))
    return 1;
  int32_t q = Grain(s);
  int32_t line = LineStep(s);
  int32_t areaH = QDtoLCS(w, int16_t(area->right - area->left));
  int32_t page = areaH - line;
  int64_t origin = s->originH, old = s->originH;
  if (d == kScrollLineLeft) origin -= line;
  if (d == kScrollLineRight) origin += line;
  if (d == kScrollPageLeft) origin -= page;
  if (d == kScrollPageRight) origin += page;
  int32_t low = LowExtentH(w, s);
  if (origin < -low) origin = -low;
  if (origin > int64_t(s->drawingWidth) - areaH) origin = int64_t(s->drawingWidth) - areaH;
  s->originH = Snap(Clamp32(origin), low, q);
  SetAScrollBar(w, 0, 1);
  s = WindowStatePtr(w);
  *hShift = PixelShift(w, int32_t(old), s->originH);
  area->top = int16_t(area->top - s->topHeader);
  return 1;
}

int16_t ScrollThumb(WindowScrollParams* request, Rect* area, int16_t* hShift, int16_t* vShift) {
  WindowRef w = request->window;
  WStateData* s = WindowStatePtr(w);
  if (!s || request->direction != kScrollThumb) return 1;
  ControlRef bar = ThumbBar(request);
  int32_t v = ctl::GetControlValue(bar), m = ctl::GetControlMaximum(bar);
  int32_t q = Grain(s);
  bool vertical = ctl::GetControlReference(bar) == kVerticalBar;
  if (!vertical) {
    // The thumb covers only what lies outside the view. With a range of 100000 and the thumb at 33
    // of 100, the position is 33000, which the 1024 grain cuts to 32768. A maximum of 0 gives
    // position 0.
    int32_t range = s->drawingWidth - QDtoLCS(w, int16_t(area->right - area->left));
    int32_t next = m ? int32_t(double(range) * v / m) : 0;
    next = Clamp32(int64_t(next) / q * q - LowExtentH(w, s));
    *hShift = PixelShift(w, s->originH, next);
    // Stored only after the shift has been taken from the old origin.
    s->originH = next;
    area->top = int16_t(area->top - s->topHeader);
  } else {
    int32_t range = s->drawingHeight - QDtoLCS(w, int16_t(area->bottom - area->top));
    int32_t next = m ? int32_t(double(range) * v / m) : 0;
    next = Clamp32(int64_t(next) / q * q - LowExtentV(w, s));
    *vShift = PixelShift(w, s->originV, next);
    s->originV = next;
    area->left = int16_t(area->left - s->leftHeader);
  }
  return 1;
}

int16_t DScrollUpDown(WindowScrollParams* request, Rect* area, int16_t* vShift) {
  WindowRef w = request->window;
  WStateData* s = WindowStatePtr(w);
  uint16_t d = request->direction;
  SheetRec* sheet = CurrentSheet();
  // The row height is divided by below, so a sheet without a positive one does not scroll.
  if (!s || !sheet || sheet->rowHeight <= 0 ||
      !(d == kScrollLineUp || d == kScrollLineDown || d == kScrollPageUp || d == kScrollPageDown))
    return 1;
  int64_t row = sheet->rowHeight;
  int64_t page = int64_t(area->bottom - area->top) * 256 - row;
  int64_t origin = s->originV, old = s->originV;
  // Steps land on whole rows. With rows of 3072 and the origin at 7000, which is inside row 2,
  // line up gives 3072 and line down gives 9216.
  if (d == kScrollLineUp) origin = (origin / row - 1) * row;
  if (d == kScrollLineDown) origin = (origin / row + 1) * row;
  if (d == kScrollPageUp) origin = ((origin - page) / row) * row;
  if (d == kScrollPageDown) origin = ((origin + page) / row) * row;
  int32_t low = LowExtentV(w, s);
  if (origin < -low) origin = -low;
  s->originV = Clamp32(origin);
  SetAScrollBar(w, 1, 0);
  s = WindowStatePtr(w);
  *vShift = DataShift(old - s->originV, 32767);
  area->left = int16_t(area->left - s->leftHeader);
  return 1;
}

int16_t DScrollRightLeft(WindowScrollParams* request, Rect* area, int16_t* hShift) {
  WindowRef w = request->window;
  WStateData* s = WindowStatePtr(w);
  uint16_t d = request->direction;
  SheetRec* sheet = CurrentSheet();
  if (!s || !sheet ||
      !(d == kScrollLineLeft || d == kScrollLineRight || d == kScrollPageLeft || d == kScrollPageRight))
    return 1;
  int32_t width = (area->right - area->left) * 256;
  int32_t origin = s->originH, old = s->originH, edge = 0;
  switch (d) {
    // Strict, because an origin already on an edge would otherwise find itself and not move. With
    // no further edge the origin stays.
    case kScrollLineLeft: if (NearestEdge(sheet, origin, true, true, &edge)) origin = edge; break;
    case kScrollLineRight: if (NearestEdge(sheet, origin, false, true, &edge)) origin = edge; break;
    case kScrollPageLeft:
      // Paging left takes the first edge inside the new view, paging right the last edge not
      // beyond the old one, so a column cut off at the right becomes the first. With edges 0,
      // 20480 and 40960 and a width of 30000, page right from 0 gives 20480, and page left from
      // 40960 reaches 10960 and settles on 20480.
      origin = Clamp32(int64_t(origin) - width);
      if (NearestEdge(sheet, origin, false, false, &edge)) origin = edge;
      break;
    case kScrollPageRight:
      origin = Clamp32(int64_t(origin) + width);
      if (NearestEdge(sheet, origin, true, false, &edge)) origin = edge;
      break;
  }
  int32_t low = LowExtentH(w, s);
  if (origin < -low) origin = -low;
  s->originH = origin;
  SetAScrollBar(w, 0, 1);
  s = WindowStatePtr(w);
  *hShift = DataShift(int64_t(old) - s->originH, 32767);
  area->top = int16_t(area->top - s->topHeader);
  return 1;
}

int16_t DScrollThumb(WindowScrollParams* request, Rect* area, int16_t* hShift, int16_t* vShift) {
  WindowRef w = request->window;
  WStateData* s = WindowStatePtr(w);
  SheetRec* sheet = CurrentSheet();
  if (!s || !sheet || request->direction != kScrollThumb) return 1;
  ControlRef bar = ThumbBar(request);
  int32_t v = ctl::GetControlValue(bar), m = ctl::GetControlMaximum(bar);
  if (ctl::GetControlReference(bar) != kVerticalBar) {
    int32_t range = s->drawingWidth - QDtoLCS(w, int16_t(area->right - area->left));
    int32_t next = m ? int32_t(double(range) * v / m) : 0, edge = 0;
    // At the bar's maximum the position is not pulled back to a column edge, so the far end of the
    // sheet can be reached.
    if (v < m && NearestEdge(sheet, next, true, false, &edge)) next = edge;
    next = Clamp32(int64_t(next) - LowExtentH(w, s));
    // 8388352 is 32767 * 256, the largest difference whose pixel count fits in 16 bits. Beyond it
    // a fixed large shift is reported.
    int64_t difference = int64_t(s->originH) - next;
    *hShift = (difference > -8388353 && difference < 8388353) ? int16_t(difference / 256) : 32766;
    s->originH = next;
    area->top = int16_t(area->top - s->topHeader);
  } else if (sheet->rowHeight > 0) {
    int64_t row = sheet->rowHeight;
    // The vertical bar counts rows: value 7 with rows of 3072 gives 21504, whatever the maximum
    // is.
    int64_t next = m ? int64_t(double(int64_t(m) * row) * v / m) : 0;
    next = next / row * row - LowExtentV(w, s);
    int64_t difference = int64_t(s->originV) - next;
    *vShift = (difference > -8388353 && difference < 8388353) ? int16_t(difference / 256) : 32000;
    s->originV = Clamp32(next);
    area->left = int16_t(area->left - s->leftHeader);
  }
  return 1;
}

int16_t SScrollUpDown(WindowScrollParams* request, Rect* area, int16_t* vShift) {
  WindowRef w = request->window;
  WStateData* s = WindowStatePtr(w);
  uint16_t d = request->direction;
  SheetRec* sheet = CurrentSheet();
  if (!s || !sheet || sheet->rowHeight <= 0 || d < kScrollLineUp || d > kScrollSorter11 ||
      (d >= kScrollLineLeft && d <= kScrollLineRight) || d == kScrollPageLeft || d == kScrollPageRight ||
      d == kScrollThumb)
    return 1;
  int64_t step = sheet->rowHeight;
  int64_t page = int64_t(area->bottom - area->top) * 256 - step;
  int64_t origin = s->originV, old = s->originV;
  int16_t perRow = 1;
  bool thumbnails = false;
  if (gSorterLayout) gSorterLayout(w, &perRow, &thumbnails);
  // Keeps the divisions by perRow below valid whatever the layout procedure stored.
  if (perRow <= 0) perRow = 1;
  // For the two sorter directions the control field carries a slide index, not a control.
  int64_t slide = int64_t(request->control);
  switch (d) {
    // Adding half a step rounds to the nearest row before going up one: with a step of 1000, an
    // origin of 2600 goes to 2000 and one of 2400 to 1000.
    case kScrollLineUp: origin = ((origin + step / 2) / step - 1) * step; break;
    case kScrollLineDown: origin = (origin / step + 1) * step; break;
    case kScrollPageUp: origin = ((origin - page) / step) * step; break;
    case kScrollPageDown: {
      int64_t next = ((origin + page) / step) * step;
      // Moves at least one step, even when the area is too short for a page to reach the next row.
      origin = next < origin + step ? origin + step : next;
      break;
    }
    // Brings the slide's row to the top: slide 7 at three per row is in row 2. Without thumbnails
    // each slide is a row of its own.
    case kScrollSorter10: origin = (thumbnails ? slide / perRow : slide) * step; break;
    case kScrollSorter11:
      // Brings the end of the slide's row to the bottom of the content area, by taking one row
      // further and going back by the visible height.
      origin = (thumbnails ? slide / perRow + 1 : slide + 1) * step -
               QDtoLCS(w, int16_t(s->contentRect.bottom - s->contentRect.top));
      break;
  }
  if (origin < 0) origin = 0;
  s->originV = Clamp32(origin);
  SetAScrollBar(w, 1, 0);
  s = WindowStatePtr(w);
  int64_t difference = old - s->originV;
  // Converted without its sign, so equal moves up and down round to the same number of pixels.
  int16_t magnitude = LCStoQD(w, Clamp32(difference < 0 ? -difference : difference));
  *vShift = difference < 0 ? int16_t(-magnitude) : magnitude;
  area->left = int16_t(area->left - s->leftHeader);
  return 1;
}

void ScrollTheWindow(WindowRef window, const Rect* area, Point shift, bool invalidateOnly) {
  if (shift.h == 0 && shift.v == 0) return;
  // Leaves the pixels where they are and marks the area for a later update instead of drawing now.
  if (invalidateOnly) {
    win::InvalWindowRect(window, *area);
    return;
  }
  if (IsOutlinerWindow(window)) SendWindowMessage(window, kMsgSetOutlineColors, 0);
  gfx::Port old = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  const gfx::OwnedRgn exposed = gfx::NewOwnedRgn();
  gfx::ScrollRect(*area, shift.h, shift.v, exposed.Get());
  win::InvalWindowRgn(window, exposed.Get());
  Rect bounds = gfx::GetRegionBounds(exposed.Get());
  // Set before ForceUpdate sends the draw message, so LUpdateRect holds the uncovered area in
  // drawing coordinates by then.
  RectToLargeRect(window, &bounds, &LUpdateRect);
  gfx::SetPort(old);
  ForceUpdate(window);
}

// Draws at once and does not wait for an update event. BeginUpdate narrows the port's visible
// region to the part needing an update, so the region is saved first and put back after EndUpdate.
void ForceUpdate(WindowRef window) {
  gfx::Port port = win::GetWindowPort(window);
  const gfx::OwnedRgn saved = gfx::NewOwnedRgn();
  gfx::GetPortVisibleRegion(port, saved.Get());
  win::BeginUpdate(window);
  SendWindowMessage(window, kMsgDraw, 0);
  win::EndUpdate(window);
  gfx::SetPortVisibleRegion(port, saved.Get());
}
