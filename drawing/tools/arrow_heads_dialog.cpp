// The arrow heads dialog (see arrow_heads_dialog.h).
#include "drawing/tools/arrow_heads_dialog.h"

#include "drawing/elements/arrow_class.h"
#include "drawkit/colors.h"
#include "drawkit/large_coords.h"
#include "drawkit/tracking.h"
#include "foundation/dispatch.h"
#include "platform/controls/controls.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"

namespace {

// Lets the user set which ends of a line carry arrow heads and how large they are. SetArrowDialog
// opens the dialog, GetOld loads the element into the items and hooks up their procedures, and
// each change invalidates the panel so that DrawArrows shows the new sizes. GetArrowData reads the
// items back both for the examples and for the final result, so the two agree. dialogWindow and
// penSize are shared by the whole file, which therefore serves one dialog at a time.
constexpr uint32_t kHeadBits = kElemArrowAtFirst | kElemArrowAtSecond;
constexpr int16_t kLargestHalfWidth = 30, kLargestLength = 40;

// Set only while the dialog is open; DrawArrows does nothing when it is 0.
WindowRef dialogWindow = 0;
int16_t penSize = 256;

// An item with a control keeps its value there, otherwise in the item itself. A missing item reads
// as 0.
int32_t Value(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  if (!it) return 0;
  return it->control ? ctl::GetControlValue(it->control) : it->value;
}

void SetCounter(DialogItemListH items, int16_t item, int16_t value, double increment, double maximum) {
  CounterRecord params{};
  params.format = 0;
  params.value = value;
  params.increment = increment;
  params.maximum = maximum;
  params.minimum = 0;
  InitCounter(items, item, &params);
}

// The panel and the three examples, whatever item asks.
void DrawArrows(DialogItemListH items, int16_t, const Rect*) {
  DialogItem* panel = ItemOf(items, kAhPanel);
  DialogItem* first = ItemOf(items, kAhStartExample);
  // The code below looks up the panel and the first example again without testing them, so it
  // relies on this check.
  if (!panel || !first || !dialogWindow) return;
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(dialogWindow));
  StandardGraphics(nullptr);
  gfx::PenNormal();
  // A scratch element, so drawing the examples never touches the one being edited.
  ElementRec e{};
  e.kind = kKindArrowLine;
  MakePlainGraphic(&e.attr.graphic);
  e.attr.graphic.penWidth = penSize;
  e.attr.graphic.linePattern = 3;
  // Supplies the head sizes now in the counters. The head flags it also sets are replaced for each
  // example below.
  GetArrowData(items, &e);
  Rect p = ItemOf(items, kAhPanel)->rect;
  gfx::EraseRect(p);
  gfx::RGBForeColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  gfx::PaintRect(p);
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  gfx::FrameRect(p);
  StandardGraphics(nullptr);
  Rect r = ItemOf(items, kAhStartExample)->rect;
  // The line runs level through the middle of the first example, 4 pixels in from each side: for a
  // rect 10 to 90 across and 20 to 40 down, from 14 to 86 at height 30.
  int16_t mid = int16_t((r.top + r.bottom) / 2);
  LargePoint from{}, to{};
  LocalToLarge(dialogWindow, Point{mid, int16_t(r.left + 4)}, &from);
  LocalToLarge(dialogWindow, Point{mid, int16_t(r.right - 4)}, &to);
  // The rect holds two end points, not a box: top and left are the first end, bottom and right the
  // second.
  e.defining = LargeRect{from.v, from.h, to.v, to.h};
  e.bounds = e.defining;
  const uint32_t kEnds[] = {kElemArrowAtFirst, kElemArrowAtSecond, kHeadBits};
  const int16_t kExamples[] = {kAhStartExample, kAhEndExample, kAhBothExample};
  int16_t top = r.top;
  for (int i = 0; i < 3; ++i) {
    DialogItem* ex = ItemOf(items, kExamples[i]);
    if (!ex) break;
    // Each shift is from the previous example, as the element has already moved there. With tops
    // at 20, 50 and 80 the shifts are 0, 7680 and 7680, at 256 units to the pixel.
    int32_t down = int32_t(ex->rect.top - top) * 256;
    top = ex->rect.top;
    e.defining.top += down;
    e.defining.bottom += down;
    e.bounds = e.defining;
    e.flags = (e.flags & ~kHeadBits) | kEnds[i];
    LineArrowClass(kMsgElementDraw, intptr_t(dialogWindow), intptr_t(&e));
  }
  StandardGraphics(nullptr);
  gfx::PenNormal();
  gfx::SetPort(saved);
}

// Only marks the panel as needing an update; the drawing follows when the window is updated.
void Redraw(DialogItemListH items) {
  if (DialogItem* panel = ItemOf(items, kAhPanel)) win::InvalWindowRect((*items)->window, panel->rect);
}

int16_t XCounterClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  // Numbers above 1000 refer to the counter 1000 lower: 1012 is handled as item 12.
  if (CounterClick(items, item > 1000 ? int16_t(item - 1000) : item, click)) Redraw(items);
  return 1;
}

void KeyType(DialogItemListH items, int16_t item) {
  if (CheckCounter(items, item)) Redraw(items);
}

int16_t RadioButtonClick(DialogItemListH items, int16_t item, WindowClickParams*) {
  // Relies on the three radio items having consecutive numbers from kAhAtStart to kAhAtBoth.
  for (int16_t r = kAhAtStart; r <= kAhAtBoth; ++r) SetItemValue(items, r, r == item ? 1 : 0);
  Redraw(items);
  return 1;
}

}  // namespace

void SetArrowCounters(DialogItemListH items, int16_t halfWidth, int16_t length) {
  // The half width moves in steps of 2 up to 30, the length in steps of 1 up to 40; both start
  // from 0.
  SetCounter(items, kAhHalfWidth, halfWidth, 2, kLargestHalfWidth);
  SetCounter(items, kAhLength, length, 1, kLargestLength);
}

void GetOld(DialogItemListH items, const ElementRec* e, bool inChart) {
  penSize = e->attr.graphic.penWidth;
  uint32_t heads = e->flags & kHeadBits;
  // An element with neither head flag shows as "at end", since one of the three buttons must be
  // on.
  int16_t on = heads == kHeadBits ? kAhAtBoth : heads == kElemArrowAtFirst ? kAhAtStart : kAhAtEnd;
  for (int16_t r = kAhAtStart; r <= kAhAtBoth; ++r) {
    SetItemValue(items, r, r == on ? 1 : 0);
    // In a chart the buttons show the ends but are disabled and get no click procedure.
    EnableAnItem(items, r, !inChart);
    if (!inChart)
      if (DialogItem* it = ItemOf(items, r)) it->clickProc = procs::RefOf(RadioButtonClick);
  }
  for (int16_t c : {kAhHalfWidth, kAhLength})
    if (DialogItem* it = ItemOf(items, c)) {
      it->clickProc = procs::RefOf(XCounterClick);
      it->keyUpProc = procs::RefOf(KeyType);
    }
  SetArrowCounters(items, e->attr.graphic.cornerCompanion, e->attr.graphic.cornerSize);
  for (int16_t ex : {kAhStartExample, kAhEndExample, kAhBothExample})
    if (DialogItem* it = ItemOf(items, ex)) it->drawProc = procs::RefOf(DrawArrows);
}

// Replaces the head flags and the two sizes in e and keeps its other flags. If neither the start
// nor the end button is on, both ends are taken.
void GetArrowData(DialogItemListH items, ElementRec* e) {
  e->flags &= ~kHeadBits;
  if (Value(items, kAhAtStart)) e->flags |= kElemArrowAtFirst;
  else if (Value(items, kAhAtEnd)) e->flags |= kElemArrowAtSecond;
  else e->flags |= kHeadBits;
  double halfWidth = 0, length = 0;
  GetCounterValue(items, kAhHalfWidth, &halfWidth);
  GetCounterValue(items, kAhLength, &length);
  e->attr.graphic.cornerCompanion = int16_t(halfWidth);
  e->attr.graphic.cornerSize = int16_t(length);
}

bool SetArrowDialog(WindowRef window, Handle table, int16_t element) {
  ElementRec* e = ElementAt(table, element);
  if (!e) return false;
  // An element counts as inside a chart when its table is not the window's own.
  bool inChart = table != WindowElementTable(window);
  gfx::Port saved = gfx::GetPort();
  WindowRef dialog = 0;
  if (!GetADialog(kArrowHeadsDialog, &dialog)) {
    gfx::SetPort(saved);
    return false;
  }
  dialogWindow = dialog;
  DialogItemListH items = DialogItemsOf(dialog);
  // Must come before the dialog is shown, so that its first drawing finds the values and draw
  // procedures in place.
  GetOld(items, e, inChart);
  ShowADialog(dialog);
  RunDialog(dialog);
  bool ok = (*items)->resultItem == kAhOK;
  // Looked up again because a pointer into the table may no longer hold after the dialog has run.
  if (ok && (e = ElementAt(table, element))) {
    // Worked out on a copy, so the head flags can be corrected for a chart before anything reaches
    // the element; only the flags and two sizes are then written back.
    ElementRec changed = *e;
    GetArrowData(items, &changed);
    // Inside a chart the ends are the chart's: only the sizes change.
    if (inChart) changed.flags = (changed.flags & ~kHeadBits) | (e->flags & kHeadBits);
    e->flags = changed.flags;
    e->attr.graphic.cornerCompanion = changed.attr.graphic.cornerCompanion;
    e->attr.graphic.cornerSize = changed.attr.graphic.cornerSize;
  }
  for (int16_t ex : {kAhStartExample, kAhEndExample, kAhBothExample})
    if (DialogItem* it = ItemOf(items, ex)) it->control = 0;
  CloseADialog(dialog);
  // Cleared with the dialog gone, so a late call to DrawArrows cannot use the closed window.
  dialogWindow = 0;
  gfx::SetPort(saved);
  return ok;
}
