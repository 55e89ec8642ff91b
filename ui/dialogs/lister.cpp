// The lister: rows, selection by click, Shift-click, Command-click and
// double-click, the scroll bar and its tracking, and drawing.
#include "ui/dialogs/lister.h"


#include <algorithm>
#include <cstring>

#include "drawkit/colors.h"
#include "drawkit/small_icons.h"
#include "foundation/handles.h"
#include "foundation/uitools.h"
#include "foundation/unitext.h"
#include "platform/clock/clock.h"
#include "platform/events/input.h"
#include "platform/graphics/port_clip.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/gworld.h"
#include "platform/memory/owned_handle.h"
#include "platform/resources/resources.h"
#include "platform/text/port_text.h"
#include "foundation/dispatch.h"
#include "ui/dialogs/item_handlers.h"

ListerRecord* localLister = nullptr;
ListerHandle localListerHandle;

namespace {

constexpr int16_t kBarWidth = 16;
constexpr int16_t kBarIDOffset = 1000;
constexpr int16_t kCheckIcon = 1002;
constexpr int32_t kHeader = int32_t(sizeof(ListerRecord));
constexpr uint32_t kScrollPause = 3;  // ticks: a held arrow scrolls at most 20 rows a second
constexpr double kListFrame = 2;      // the list's frame about its bounds

const ev::EventTypeSpec kClickType[] = {{ev::kClassControl, ev::kControlClick}};
const RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

bool Valid(ListerHandle lister) { return IsValidHdl(lister) && mem::GetSize(lister) >= kHeader; }

uint8_t* RowFlags(ListerHandle lister) { return reinterpret_cast<uint8_t*>(*Handle(lister)) + kHeader - 1; }

Rect BarRect(const Rect& list) {
  return Rect{int16_t(list.top + 1), int16_t(list.right - kBarWidth), int16_t(list.bottom - 1), list.right};
}

// The rows' area: the list inside its frame, without the bar.
Rect RowsArea(const ListerRecord* l) {
  Rect r = l->listRect;
  r.right = int16_t(r.right - kBarWidth);
  gfx::InsetRect(&r, 1, 1);
  return r;
}

bool Visible(const ListerRecord* l, int16_t row) { return row >= l->firstRow && row <= l->lastRow && row >= 1; }

void InvalidateList(ListerHandle lister) {
  if (win::IsValidWindow((*lister)->window)) win::InvalWindowRect((*lister)->window, (*lister)->listRect);
}

void SetPortOfLister(ListerHandle lister) {
  if (win::IsValidWindow((*lister)->window)) gfx::SetPort(win::GetWindowPort((*lister)->window));
}

void DrawSelectionLook(ListerHandle lister, int16_t row) {
  Rect r;
  GetListerRect(lister, row, &r);
  if ((*lister)->flags & kListerCheckMarks) {
    // In exclusive-or, so that drawing the look again takes it away.
    gfx::PenMode(gfx::srcXor);
    PlotSICN(kCheckIcon, 1, Point{r.top, r.left});
    gfx::PenNormal();
  } else {
    gfx::RGBBackColor(kWhite);
    ColorInvertRect(r);
  }
}

// Draws one visible row: erased, the owner's content, the selection look;
// clipped to the row and the rows' area.
void DrawRow(ListerHandle lister, int16_t row) {
  Rect r, shown;
  GetListerRect(lister, row, &r);
  if (!gfx::SectRect(r, RowsArea(*lister), &shown)) return;
  const gfx::OwnedRgn ownedSaved = gfx::NewOwnedRgn();
  const RgnHandle saved = ownedSaved.Get();
  gfx::GetClip(saved);
  const gfx::OwnedRgn ownedClip = gfx::NewOwnedRgn();
  const RgnHandle clip = ownedClip.Get();
  gfx::RectRgn(clip, shown);
  gfx::SectRgn(clip, saved, clip);
  gfx::SetClip(clip);
  gfx::RGBBackColor(kWhite);
  gfx::EraseRect(r);
  if (auto proc = procs::Get<void(ListerHandle, int16_t)>((*lister)->rowProc)) proc(lister, row);
  if (Valid(lister) && IsListerRowSelected(lister, row)) DrawSelectionLook(lister, row);
  gfx::SetClip(saved);
}

void DrawAllRows(ListerHandle lister) {
  if (!(*lister)->rowProc && !(*lister)->rowCount) return;
  for (int16_t row = (*lister)->firstRow; Valid(lister) && row <= (*lister)->lastRow; ++row) DrawRow(lister, row);
}

void EraseAndDrawRows(ListerHandle lister) {
  gfx::RGBBackColor(kWhite);
  gfx::EraseRect(RowsArea(*lister));
  DrawAllRows(lister);
}

// The scroll action while an arrow or page part is held.
void ScrollIt(ControlRef bar, int16_t part) {
  ListerHandle lister = localListerHandle;
  if (!Valid(lister)) return;
  ListerRecord* l = *lister;
  Rect area = RowsArea(l);
  int16_t page = l->pageRows > 0 ? l->pageRows : 1;
  switch (part) {
    case ctl::kUpButtonPart:
      if (l->firstRow <= 1) return;
      --l->firstRow;
      --l->lastRow;
      gfx::ScrollRect(area, 0, l->rowHeight, nullptr);
      DrawRow(lister, (*lister)->firstRow);
      break;
    case ctl::kDownButtonPart:
      if (l->lastRow >= l->rowCount) return;
      ++l->firstRow;
      ++l->lastRow;
      gfx::ScrollRect(area, 0, -l->rowHeight, nullptr);
      DrawRow(lister, (*lister)->lastRow);
      break;
    case ctl::kPageUpPart:
      l->firstRow = int16_t(l->firstRow - page < 1 ? 1 : l->firstRow - page);
      l->lastRow = int16_t(l->firstRow + page - 1);
      EraseAndDrawRows(lister);
      break;
    case ctl::kPageDownPart:
      l->lastRow = int16_t(l->lastRow + page > l->rowCount ? l->rowCount : l->lastRow + page);
      l->firstRow = int16_t(l->lastRow - page + 1);
      EraseAndDrawRows(lister);
      break;
    default: return;
  }
  ctl::SetControlValue(bar, (*lister)->firstRow);
  clk::Delay(kScrollPause);
}

// A click in the scroll bar: tracked; whether the bar took it.
bool ClickListerControls(ListerHandle lister, Point where) {
  ControlRef bar = (*lister)->scrollBar;
  if (!ctl::IsValidControl(bar) || !gfx::PtInRect(where, ctl::GetControlBounds(bar))) return false;
  int16_t part = ctl::TestControl(bar, where);
  if (part == ctl::kNoPart) return true;
  localListerHandle = lister;
  localLister = *lister;
  int16_t released;
  if (part == ctl::kIndicatorPart) {
    released = ctl::TrackControl(bar, where, procs::RefOf(+[](ControlRef, int16_t) {}));
    if (released == part && Valid(lister)) {
      ListerRecord* l = *lister;
      l->firstRow = int16_t(ctl::GetControlValue(bar));
      l->lastRow = int16_t(l->firstRow + l->pageRows - 1);
      if (l->lastRow > l->rowCount) l->lastRow = l->rowCount;
      EraseAndDrawRows(lister);
    }
  } else {
    released = ctl::TrackControl(bar, where, procs::RefOf(ScrollIt));
  }
  if (released == part && Valid(lister)) InvalidateList(lister);
  localLister = nullptr;
  localListerHandle = ListerHandle();
  return true;
}

int16_t RowAt(ListerHandle lister, Point where) {
  for (int16_t row = (*lister)->firstRow; row <= (*lister)->lastRow; ++row) {
    Rect r;
    GetListerRect(lister, row, &r);
    if (gfx::PtInRect(where, r)) return row;
  }
  return 0;
}

void SetSelected(ListerHandle lister, int16_t row, bool on) {
  uint8_t& f = RowFlags(lister)[row];
  f = uint8_t(on ? (f | 1) : (f & ~1));
}

// The lister behind a lister pane's reference and ID.
DialogItemListH ListOfPane(ControlRef pane, int16_t* item) {
  DialogItemListH list(Handle(ctl::GetControlReference(pane)));
  *item = int16_t(ctl::GetControlID(pane).id);
  return IsValidHdl(list) ? list : DialogItemListH();
}

}  // namespace

ListerHandle CreaterLister(WindowRef window, const Rect& listRect, int16_t rowHeight, ControlRef pane) {
  mem::OwnedHandle owned(NewZeroHandle(kHeader), &DeleteHandle);
  if (!owned) return ListerHandle();
  ListerHandle lister(owned.Get());
  ctl::ControlLayout layout;
  layout.kind = ctl::kScrollBar;
  layout.bounds = BarRect(listRect);
  layout.flags = ctl::kLayoutHidden;
  layout.minimum = layout.maximum = layout.value = 0;
  ctl::ControlID paneID = ctl::IsValidControl(pane) ? ctl::GetControlID(pane) : ctl::ControlID{0, 0};
  layout.id = ctl::ControlID{paneID.signature, paneID.id + kBarIDOffset};
  ControlRef bar = 0;
  if (ctl::CreateControl(window, layout, &bar, ctl::IsValidControl(pane) ? pane : 0) != ctl::kNoErr)
    return ListerHandle();
  ctl::SetControlMinimum(bar, 0);
  ctl::SetControlMaximum(bar, 0);
  ListerRecord* l = *lister;
  l->window = window;
  l->listRect = listRect;
  l->rowHeight = rowHeight > 0 ? rowHeight : 16;
  l->firstRow = 1;
  l->lastRow = 1;
  l->scrollBar = bar;
  int32_t pages = (listRect.bottom - listRect.top) / l->rowHeight;
  l->pageRows = int16_t(pages > 32767 ? 32767 : pages);
  owned.Release();
  return lister;
}

int16_t SetListerSize(ListerHandle lister, int16_t n) {
  if (!Valid(lister) || n < 0) return 0;
  int16_t firstSelected = GetFirstSelected(lister);
  int16_t old = (*lister)->rowCount;
  if (mem::SetSize(lister, kHeader + n) != kNoErr) return 0;
  if (n > old) std::memset(RowFlags(lister) + old + 1, 0, size_t(n - old));
  ListerRecord* l = *lister;
  l->rowCount = n;
  int16_t page = l->pageRows;
  if (n > page) {
    if (l->lastRow > n) {
      l->lastRow = n;
      l->firstRow = int16_t(n - page + 1);
    } else if (l->lastRow < page) {
      l->firstRow = 1;
      l->lastRow = page;
    }
  } else {
    l->firstRow = 1;
    l->lastRow = n;
  }
  if (firstSelected > n && l->lastRow >= 1) SetSelected(lister, l->lastRow, true);
  if (l->currentRow > n) l->currentRow = 0;
  ControlRef bar = l->scrollBar;
  bool needed = n > page, neededBefore = old > page;
  if (neededBefore && !needed) {
    ctl::SetControlMinimum(bar, 0);
    ctl::SetControlMaximum(bar, 0);
    ctl::SetControlValue(bar, 0);
  } else if (needed) {
    ctl::SetControlMaximum(bar, n - page + 1);
    ctl::SetControlMinimum(bar, 1);
    ctl::SetControlValue(bar, neededBefore ? (*lister)->firstRow : 1);
    ctl::SetControlViewSize(bar, page);
  }
  InvalidateList(lister);
  return 1;
}

void SetListerHilite(ListerHandle lister, int16_t row) {
  if (!Valid(lister) || row < 1 || row > (*lister)->rowCount) return;
  SetSelected(lister, row, true);
  (*lister)->currentRow = row;
  InvalidateList(lister);
}

void SetListerHiliteRange(ListerHandle lister, int16_t first, int16_t last) {
  if (!Valid(lister)) return;
  first = std::max<int16_t>(first, 1);
  last = std::min<int16_t>(last, (*lister)->rowCount);
  if (first > last) return;
  (*lister)->currentRow = last;
  if (!win::IsValidWindow((*lister)->window)) {
    for (int16_t row = first; row <= last; ++row) SetSelected(lister, row, true);
    return;
  }
  const gfx::Port port = gfx::GetPort();
  SetPortOfLister(lister);
  const gfx::OwnedRgn ownedSaved = gfx::NewOwnedRgn();
  const RgnHandle saved = ownedSaved.Get();
  gfx::GetClip(saved);
  const gfx::OwnedRgn ownedClip = gfx::NewOwnedRgn();
  const RgnHandle clip = ownedClip.Get();
  gfx::RectRgn(clip, RowsArea(*lister));
  gfx::SectRgn(clip, saved, clip);
  gfx::SetClip(clip);
  for (int16_t row = first; row <= last; ++row) {
    if (IsListerRowSelected(lister, row)) continue;
    SetSelected(lister, row, true);
    if (Visible(*lister, row)) DrawSelectionLook(lister, row);
  }
  gfx::SetClip(saved);
  gfx::SetPort(port);
}

bool IsListerRowSelected(ListerHandle lister, int16_t row) {
  return Valid(lister) && row >= 1 && row <= (*lister)->rowCount && (RowFlags(lister)[row] & 1);
}

int16_t GetFirstSelected(ListerHandle lister) { return GetNextSelected(lister, 0); }

int16_t GetNextSelected(ListerHandle lister, int16_t row) {
  if (!Valid(lister) || row < 0) return 0;
  for (int16_t r = int16_t(row + 1); r >= 1 && r <= (*lister)->rowCount; ++r)
    if (RowFlags(lister)[r] & 1) return r;
  return 0;
}

void GetListerRect(ListerHandle lister, int16_t row, Rect* out) {
  const ListerRecord* l = *lister;
  int16_t top = int16_t(l->listRect.top + l->rowHeight * (row - l->firstRow) + 1);
  *out = Rect{top, int16_t(l->listRect.left + 1), int16_t(top + l->rowHeight), int16_t(l->listRect.right - kBarWidth)};
}

void DrawListerText(ListerHandle lister, const unsigned char* text, int16_t row) {
  if (!Valid(lister) || !text) return;
  Rect r;
  GetListerRect(lister, row, &r);
  r.left = int16_t(r.left + (((*lister)->flags & kListerCheckMarks) ? 18 : 3));
  txt::TextBoxOptions options = DefaultTextBoxOptions();
  options.bits |= txt::kBoxDoNotWrap | txt::kBoxFontFallback;
  txt::DrawTextBoxInPort(reinterpret_cast<const char*>(text + 1), text[0], r, &options, nullptr);
}

void ClearListerItems(ListerHandle lister) {
  if (!Valid(lister)) return;
  for (int16_t row = 1; row <= (*lister)->rowCount; ++row) {
    if (!(RowFlags(lister)[row] & 1)) continue;
    SetSelected(lister, row, false);
    if (Visible(*lister, row)) DrawSelectionLook(lister, row);
  }
}

void HiliteListerItem(ListerHandle lister, int16_t row) {
  if (Valid(lister) && Visible(*lister, row)) DrawSelectionLook(lister, row);
}

void DrawListItemProc(ControlRef pane, int16_t) {
  int16_t item = 0;
  DialogItemListH list = ListOfPane(pane, &item);
  Rect bounds = ctl::GetControlBounds(pane);
  gfx::SetPort(win::GetWindowPort(ctl::GetControlOwner(pane)));
  // Another control's repaint passes over every control: the rows, which
  // may be many and costly, need drawing only where the repaint reaches.
  if (gfx::ClipMisses(gfx::GetPortCairo(gfx::GetPort()), bounds, kListFrame)) return;
  gfx::RGBForeColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  gfx::PaintRect(bounds);
  gfx::RGBForeColor(ctl::IsControlActive(pane) ? RGBColor{0x5555, 0x5555, 0x5555} : RGBColor{0xAAAA, 0xAAAA, 0xAAAA});
  gfx::FrameRect(bounds);
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  if (list) DrawListItem(list, item, &bounds);
}

void DrawListItem(DialogItemListH list, int16_t item, const Rect* area) {
  DialogItem* it = ItemOf(list, item);
  if (!it || (it->flags & kItemHidden)) return;
  Rect itemRect = it->rect, shown;
  if (area && !gfx::SectRect(itemRect, *area, &shown)) return;
  bool disabled = it->flags & kItemDisabled;
  ListerHandle lister = ListerOfItem(list, item);
  if (!lister) return;
  if (ControlRef bar = (*lister)->scrollBar; ctl::IsValidControl(bar) && !ctl::IsControlVisible(bar))
    ctl::ShowControl(bar);
  {
    const gfx::OwnedRgn saved = gfx::NewOwnedRgn();
    gfx::GetClip(saved.Get());
    gfx::ClipRect(itemRect);
    DrawAllRows(lister);
    if (disabled) DrawIfDisabled(itemRect);
    gfx::SetClip(saved.Get());
  }
  // The port's clip goes to its context now, so that the controls drawn after
  // the pane (the scroll bar) are not clipped to the last row.
  gfx::ApplyPortClip(gfx::GetPort());
}

int16_t ClickListItem(DialogItemListH list, int16_t item, WindowClickParams* click) {
  if (item > kBarIDOffset) item = int16_t(item - kBarIDOffset);
  DialogItem* it = ItemOf(list, item);
  if (!it || !click || (it->flags & (kItemHidden | kItemDisabled))) return 0;
  ListerHandle lister = ListerOfItem(list, item);
  if (!lister) return 0;
  SetPortOfLister(lister);
  Point where = click->where;
  if (ClickListerControls(lister, where)) return 1;
  uint8_t flags = (*lister)->flags;
  bool shift = click->modifiers & ev::kShiftKey, command = click->modifiers & ev::kCmdKey;
  if (flags & kListerCheckMarks) shift = true;
  bool multiple = flags & kListerMultiple;
  int16_t row = RowAt(lister, where);
  if (!row) return 1;
  if (shift && multiple) {
    int16_t from = (*lister)->currentRow;
    if (from && from != row) {
      int16_t step = from < row ? 1 : -1;
      for (int16_t r = from;; r = int16_t(r + step)) {
        if (!IsListerRowSelected(lister, r)) {
          SetSelected(lister, r, true);
          if (Visible(*lister, r)) DrawSelectionLook(lister, r);
        }
        if (r == row) break;
      }
    }
    (*lister)->currentRow = IsListerRowSelected(lister, row) ? row : 0;
  } else if (command && multiple) {
    SetSelected(lister, row, !IsListerRowSelected(lister, row));
    DrawSelectionLook(lister, row);
    (*lister)->currentRow = IsListerRowSelected(lister, row) ? row : 0;
  } else if (click->clickCount == 2) {
    (*lister)->flags |= kListerDoubleClick;
  } else {
    ClearListerItems(lister);
    SetSelected(lister, row, true);
    DrawSelectionLook(lister, row);
    (*lister)->currentRow = row;
  }
  if (auto proc = procs::Get<void(ListerHandle, int16_t)>((*lister)->clickProc)) {
    proc(lister, row);
    if (Valid(lister)) (*lister)->flags &= uint8_t(~kListerDoubleClick);
  }
  return 1;
}

void InstallListerItem(WindowRef window, DialogItemListH list, int16_t item, ControlRef pane) {
  DialogItem* it = ItemOf(list, item);
  if (!it || !ctl::IsValidControl(pane)) return;
  ListerHandle lister = CreaterLister(window, ctl::GetControlBounds(pane), it->shortValue, pane);
  it = ItemOf(list, item);
  if (!lister) return;
  it->secondRef = Handle(lister).ref;
  it->clickProc = procs::RefOf(ClickListItem);
  it->drawProc = procs::RefOf(DrawListItem);
  ctl::UserPaneProcs procsOfPane = ctl::GetUserPaneProcs(pane);
  procsOfPane.draw = procs::RefOf(DrawListItemProc);
  ctl::SetUserPaneProcs(pane, procsOfPane);
  InstallItemHandler((*lister)->scrollBar, GenericClickHandler, 1, kClickType, list);
}

ListerHandle ListerOfItem(DialogItemListH list, int16_t item) {
  DialogItem* it = ItemOf(list, item);
  if (!it || it->type != kItemLister) return ListerHandle();
  ListerHandle lister(Handle(it->secondRef));
  return Valid(lister) ? lister : ListerHandle();
}

void DisposeListerItem(DialogItemListH list, int16_t item) {
  ListerHandle lister = ListerOfItem(list, item);
  if (!lister) return;
  ItemOf(list, item)->secondRef = 0;
  DeleteHandle(lister);
}
