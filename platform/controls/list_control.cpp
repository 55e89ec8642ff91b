// The list control. See list_control.h.
#include "platform/controls/list_control.h"

#include <cairo.h>

#include <algorithm>
#include <map>

#include "platform/controls/control_internal.h"
#include "platform/events/input.h"

namespace ctl {

namespace {

// What a list knows beyond its control record. Items are only a count and are numbered from 1;
// their text and drawing come from the callbacks. In top the lowest value is 1; in selected and
// lastClickItem 0 stands for no item.
struct ListState {
  std::vector<ListColumn> columns;
  int16_t rowHeight = 18;
  uint32_t count = 0;
  uint32_t top = 1;         // the first row shown
  uint32_t selected = 0;
  ListCallbacks callbacks{};
  ControlRef scrollBar = 0;
  uint32_t lastClickItem = 0;
  uint32_t lastClickTick = 0;
};

// The map is allocated once and never deleted. Its entries stay put when others are added or
// erased, so a ListState pointer lasts until that list's own entry goes.
std::map<ControlRef, ListState>& Lists() {
  static auto* lists = new std::map<ControlRef, ListState>;
  return *lists;
}

// Answers null for a control that is no list or has been disposed of. A disposed list's entry is
// erased here, on lookup, so a pointer from an earlier call may dangle after a callback: look the
// state up again before using it.
ListState* State(ControlRef c) {
  auto it = Lists().find(c);
  if (it == Lists().end()) return nullptr;
  if (!IsValidControl(c)) {   // disposed: forget it
    Lists().erase(it);
    return nullptr;
  }
  return &it->second;
}

// The area the rows are drawn in: inside the frame, left of the scroll bar.
Rect RowArea(ControlRef c) {
  Rect b = GetControlBounds(c);
  return Rect{int16_t(b.top + 1), int16_t(b.left + 1), int16_t(b.bottom - 1),
              int16_t(b.right - kListScrollBarWidth)};
}

// Whole rows only: bounds 100 high leave 98 inside the frame, and at 18 a row that gives 5, with 8
// left over.
uint32_t VisibleRows(ControlRef c, const ListState& s) {
  Rect a = RowArea(c);
  int h = a.bottom - a.top;
  return h > 0 && s.rowHeight > 0 ? uint32_t(h / s.rowHeight) : 0;
}

// The largest top that still fills the view: 20 items in 5 rows give 16, showing 16 to 20. A list
// that fits answers 1.
uint32_t MaxTop(ControlRef c, const ListState& s) {
  uint32_t rows = VisibleRows(c, s);
  return s.count > rows ? s.count - rows + 1 : 1;
}

// Call this after changing count or top. It pins top and then copies it to the scroll bar, whose
// value counts from 0: top 16 of 20 items in 5 rows gives maximum 15, value 15 and view size 5.
void SyncScrollBar(ControlRef c, ListState& s) {
  s.top = std::clamp<uint32_t>(s.top, 1, MaxTop(c, s));
  if (!s.scrollBar) return;
  // The maximum goes first, because a control pins its value to the range it has at that moment.
  SetControlMaximum(s.scrollBar, int32_t(MaxTop(c, s) - 1));
  SetControlValue(s.scrollBar, int32_t(s.top - 1));
  SetControlViewSize(s.scrollBar, int32_t(VisibleRows(c, s)));
}

void Refresh(ControlRef c) {
  if (ControlRec* r = Rec(c)) Redraw(r);
}

void Notify(ControlRef c, ListState& s, uint32_t item, uint32_t message) {
  if (s.callbacks.notification) s.callbacks.notification(c, item, message);
}

void DrawList(ControlRef c, int16_t) {
  ListState* s = State(c);
  ControlRec* r = Rec(c);
  if (!s || !r) return;
  gfx::Port port = ControlPort(r);
  cairo_t* cr = gfx::GetPortCairo(port);
  if (!cr) return;
  const Rect b = r->bounds;
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, b.left, b.top, b.right - b.left, b.bottom - b.top);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.55, 0.57, 0.61);
  cairo_set_line_width(cr, 1);
  // Moved in by half a unit, a line one unit wide covers whole pixels: with left at 10 it is
  // centred on 10.5 and fills 10 to 11.
  cairo_rectangle(cr, b.left + 0.5, b.top + 0.5, b.right - b.left - 1, b.bottom - b.top - 1);
  cairo_stroke(cr);
  cairo_restore(cr);
  const Rect area = RowArea(c);
  const uint32_t rows = VisibleRows(c, *s);
  gfx::Port saved = gfx::GetPort();
  for (uint32_t i = 0; i < rows && s->top + i <= s->count; ++i) {
    const uint32_t item = s->top + i;
    const int16_t top = int16_t(area.top + i * s->rowHeight), bottom = int16_t(top + s->rowHeight);
    const bool selected = item == s->selected;
    if (selected) {
      cairo_save(cr);
      cairo_set_source_rgb(cr, 0.71, 0.83, 1.0);
      cairo_rectangle(cr, area.left, top, area.right - area.left, s->rowHeight);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    int16_t left = area.left;
    for (size_t k = 0; k < s->columns.size(); ++k) {
      const ListColumn& col = s->columns[k];
      const bool last = k + 1 == s->columns.size();
      // The last column takes whatever width is left, and earlier ones are cut at the area's edge:
      // in an area from 0 to 200, widths 80, 80 and 80 end at 80, 160 and 200.
      const int16_t right = last ? area.right : std::min<int16_t>(area.right, int16_t(left + col.width));
      const Rect cell{top, left, bottom, right};
      if (col.customDrawn) {
        if (s->callbacks.drawItem) {
          gfx::SetPort(port);
          s->callbacks.drawItem(c, item, col.property, selected ? uint32_t(kListItemStateSelected) : 0u, cell);
          // The callback may have disposed of the list. Both loops then stop, and the caller's
          // port is still restored below.
          s = State(c);
          if (!s) break;
        }
      } else if (s->callbacks.itemText) {
        const std::string text = s->callbacks.itemText(c, item, col.property);
        cairo_save(cr);
        cairo_set_source_rgb(cr, 0.10, 0.10, 0.12);
        DrawLabel(cr, text, cell.left + 4, cell.top, cell.right - 4, cell.bottom, LabelStyle{});
        cairo_restore(cr);
      }
      left = right;
    }
    if (!s) break;
  }
  gfx::SetPort(saved);
}

int16_t HitList(ControlRef c, Point where) {
  return gfx::PtInRect(where, RowArea(c)) ? kUserPaneClickedPart : kNoPart;
}

// Acts on the press itself and does not follow the mouse. With the area's top at 11, rows of 18
// and top at 4, a press at v 50 is row 39 / 18 = 2, so item 6. A press below the last item gives
// 0, which clears the selection.
int16_t TrackList(ControlRef c, Point start, ProcRef) {
  ListState* s = State(c);
  if (!s) return kNoPart;
  const Rect area = RowArea(c);
  uint32_t item = 0;
  if (gfx::PtInRect(start, area)) {
    uint32_t row = uint32_t((start.v - area.top) / s->rowHeight);
    if (s->top + row <= s->count) item = s->top + row;
  }
  const uint32_t now = ev::TickCount();
  // The unsigned difference stays right when the tick count wraps round.
  const bool twice = item && item == s->lastClickItem && now - s->lastClickTick <= ev::GetDblTime();
  // Forgetting the item after a double click makes a third click start a new pair.
  s->lastClickItem = twice ? 0 : item;
  s->lastClickTick = now;
  // If a handler moved the selection after the first click, the second one selects the item again
  // instead of reporting a double click.
  if (twice && item == s->selected) {
    Notify(c, *s, item, kListItemDoubleClicked);
  } else {
    SetListSelection(c, item);
  }
  return kUserPaneClickedPart;
}

void ScrollAction(ControlRef bar, int16_t part) {
  ControlRef list = GetSuperControl(bar);
  ListState* s = State(list);
  if (!s) return;
  // A page is one row less than the view, so one row stays in sight: 5 rows move by 4.
  const int32_t page = std::max<int32_t>(1, int32_t(VisibleRows(list, *s)) - 1);
  int32_t value = GetControlValue(bar);
  switch (part) {
    case kUpButtonPart: --value; break;
    case kDownButtonPart: ++value; break;
    case kPageUpPart: value -= page; break;
    case kPageDownPart: value += page; break;
    default: break;   // the thumb: the value is already where it was dragged
  }
  SetControlValue(bar, value);
  // Read back from the bar, since it pins the value: one step down from a maximum of 15 stays at
  // 15, and top stays 16.
  s->top = uint32_t(GetControlValue(bar)) + 1;
  Refresh(list);
}

}  // namespace

OSStatus CreateListControl(WindowRef window, const Rect& bounds, const ControlID& id,
                           const std::vector<ListColumn>& columns, int16_t rowHeight, ControlRef container,
                           ControlRef* outControl) {
  if (!outControl || columns.empty() || rowHeight <= 0) return kParamErr;
  *outControl = 0;
  ControlLayout layout;
  layout.kind = kUserPane;
  layout.bounds = bounds;
  layout.id = id;
  ControlLayout bar;
  bar.kind = kScrollBar;
  bar.bounds = Rect{bounds.top, int16_t(bounds.right - kListScrollBarWidth), bounds.bottom, bounds.right};
  bar.flags = kLayoutLiveTracking;
  bar.minimum = 0, bar.maximum = 0;
  layout.children.push_back(bar);
  ControlRef list = 0;
  OSStatus err = CreateControl(window, layout, &list, container);
  if (err != kNoErr) return err;
  ListState s;
  s.columns = columns;
  s.rowHeight = rowHeight;
  std::vector<ControlRef> subs = GetSubControls(list);
  s.scrollBar = subs.empty() ? 0 : subs.front();
  if (s.scrollBar) {
    // The factory turns a range of 0 to 0 into 0 to 100 for scroll bars, so the empty range is set
    // again here.
    SetControlMaximum(s.scrollBar, 0);
    SetControlAction(s.scrollBar, procs::RefOf(&ScrollAction));
  }
  // The pane procedures find their list through this entry and do nothing without it, so it is
  // stored before they are installed.
  Lists()[list] = s;
  SetUserPaneProcs(list, UserPaneProcs{procs::RefOf(&DrawList), procs::RefOf(&HitList), procs::RefOf(&TrackList),
                                       0, 0, 0});
  SyncScrollBar(list, Lists()[list]);
  *outControl = list;
  return kNoErr;
}

void SetListCallbacks(ControlRef list, const ListCallbacks& callbacks) {
  if (ListState* s = State(list)) s->callbacks = callbacks;
}

// The selection goes without a deselected notification. The last click is forgotten too, so a new
// item with the same number cannot complete an old double click.
void RemoveAllListItems(ControlRef list) {
  ListState* s = State(list);
  if (!s) return;
  s->count = 0, s->selected = 0, s->top = 1, s->lastClickItem = 0;
  SyncScrollBar(list, *s);
  Refresh(list);
}

void AddListItems(ControlRef list, uint32_t count) {
  ListState* s = State(list);
  if (!s) return;
  s->count += count;
  SyncScrollBar(list, *s);
  Refresh(list);
}

uint32_t CountListItems(ControlRef list) {
  ListState* s = State(list);
  return s ? s->count : 0;
}

// Scrolls no further than needed: with 5 rows and top at 1, item 8 moves top to 4, showing 4 to 8.
void RevealListItem(ControlRef list, uint32_t item) {
  ListState* s = State(list);
  if (!s || item < 1 || item > s->count) return;
  // At least 1, so that in a list too low for a row top lands on the item and not past it.
  const uint32_t rows = std::max<uint32_t>(1, VisibleRows(list, *s));
  if (item < s->top) s->top = item;
  else if (item >= s->top + rows) s->top = item - rows + 1;
  SyncScrollBar(list, *s);
  Refresh(list);
}

uint32_t GetListTopItem(ControlRef list) {
  ListState* s = State(list);
  return s ? s->top : 0;
}

uint32_t GetListVisibleRows(ControlRef list) {
  ListState* s = State(list);
  return s ? VisibleRows(list, *s) : 0;
}

uint32_t GetListSelection(ControlRef list) {
  ListState* s = State(list);
  return s ? s->selected : 0;
}

// An item past the end counts as none, and choosing the current one again notifies nobody. The new
// selection is stored before the callbacks run, so they already read it.
void SetListSelection(ControlRef list, uint32_t item) {
  ListState* s = State(list);
  if (!s) return;
  if (item > s->count) item = 0;
  const uint32_t old = s->selected;
  if (old == item) return;
  s->selected = item;
  Refresh(list);
  if (old) Notify(list, *s, old, kListItemDeselected);
  // The deselect handler may dispose of the list or choose another item; the selection is
  // announced only if it still holds.
  if ((s = State(list)) && item && s->selected == item) Notify(list, *s, item, kListItemSelected);
}

Rect GetListItemRect(ControlRef list, uint32_t item) {
  ListState* s = State(list);
  // The test against top comes before the unsigned subtraction, which would wrap for an item above
  // the view. It also catches item 0, as top is at least 1.
  if (!s || item < s->top || item > s->count || item - s->top >= VisibleRows(list, *s)) return Rect{0, 0, 0, 0};
  const Rect a = RowArea(list);
  const int16_t top = int16_t(a.top + (item - s->top) * s->rowHeight);
  return Rect{top, a.left, int16_t(top + s->rowHeight), a.right};
}

}  // namespace ctl
