// The split document window (see split_window.h).
#include "drawing/window/split_window.h"

#include <algorithm>
#include <cstring>

#include "document/drawing_table.h"
#include "foundation/entry_call.h"
#include "ui/windows/doc_list.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_services.h"
#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/drawing_class.h"
#include "drawing/window/port_bounds.h"
#include "drawing/window/split_panes.h"
#include "foundation/handles.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"
#include "drawing/window/status_box.h"

namespace {

// Set in a record's flags when its sheet becomes a pane: on activation, on a view switch and after
// a separator drop.
constexpr uint32_t kPaneShownFlag = 0x20000;
constexpr int16_t kBorderWidth = 1;

// The active pane is kept at index 0, so making pane 1 active exchanges the two entries. Each
// entry's rectangle moves with it, so the data pane stays on the left whichever is active. Index
// 0, or -1 from PaneOfKind, leaves the order alone. Pane indices found before the call may name
// the other pane after it.
void MakePaneActive(SplitInfo* s, int16_t index) {
  if (index > 0 && index < 2) std::swap(s->panes[0], s->panes[index]);
  s->active = 0;
}

// A line of the width just outside each side of the pane that lies inside
// the area, and a light line one pixel further out.
void DrawPaneBorder(WindowRef window, const Rect& pane, const Rect& area) {
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  gfx::ClipRect(Rect{-32000, -32000, 32000, 32000});
  // The line is cut to the area first, and nothing is drawn when no width or height is left.
  auto line = [&](Rect r, bool dark) {
    ShrinkRect(&r, area);
    if (r.bottom <= r.top || r.right <= r.left) return;
    if (dark) gfx::PaintRect(r);
    else gfx::EraseRect(r);
  };
  const int16_t w = kBorderWidth;
  // Only a side inside the area gets lines, so the outer edges stay bare. With the data pane
  // ending at 240 and the drawing pane starting at 243, the dark lines fall at 240 and 242 and
  // both light ones at 241, which fills the three-pixel separator.
  if (pane.left > area.left) {
    line(Rect{pane.top, int16_t(pane.left - w), pane.bottom, pane.left}, true);
    line(Rect{pane.top, int16_t(pane.left - w - 1), pane.bottom, int16_t(pane.left - w)}, false);
  }
  if (pane.right < area.right) {
    line(Rect{pane.top, pane.right, pane.bottom, int16_t(pane.right + w)}, true);
    line(Rect{pane.top, int16_t(pane.right + w), pane.bottom, int16_t(pane.right + w + 1)}, false);
  }
  gfx::SetPort(saved);
}

// Sends the message to both panes (second first) or to the active one,
// each with its data swapped in; with clip each draws only in its pane.
int16_t SendToPanes(WindowRef window, Handle split, int16_t message, intptr_t parameter, bool both, bool clip,
                    bool borders) {
  SplitInfo* s = SplitInfoOf(split);
  if (!s) return 0;
  gfx::Port port = win::GetWindowPort(window);
  const gfx::OwnedRgn ownedKept = gfx::NewOwnedRgn();
  const RgnHandle kept = ownedKept.Get();
  // The window's visible region is kept so that each pane can be clipped from it and the whole put
  // back after each message.
  gfx::GetPortVisibleRegion(port, kept);
  Rect area = SplitArea(PortBoundsOf(window));
  // Classes are noted here rather than indices: a message can lead to MakePaneActive, which
  // exchanges the entries, so each turn looks its pane up again by class.
  ClassProc order[2] = {nullptr, nullptr};
  if (both) {
    // Pane 0, the active one, comes last, so that its result is the one returned when both are
    // told.
    order[0] = ClassProcOf(s->panes[1].classProc);
    order[1] = ClassProcOf(s->panes[0].classProc);
  } else {
    order[0] = ClassProcOf(s->panes[s->active].classProc);
  }
  int16_t result = 0;
  for (ClassProc proc : order) {
    s = SplitInfoOf(split);
    int16_t i = PaneForClass(s, proc);
    if (!proc || i < 0) continue;
    Rect paneRect = s->panes[i].rect;
    if (clip) {
      Rect visible = paneRect;
      // An inner side lets in two more pixels, the ones that DrawPaneBorder covers once the pane
      // has drawn.
      if (both && borders) {
        if (visible.left > area.left) visible.left = int16_t(visible.left - 2);
        if (visible.right < area.right) visible.right = int16_t(visible.right + 2);
      }
      const gfx::OwnedRgn r = gfx::NewOwnedRgn();
      gfx::RectRgn(r.Get(), visible);
      // Intersecting with the kept region means a pane never draws where the window itself is not
      // visible.
      gfx::SectRgn(kept, r.Get(), r.Get());
      gfx::SetPortVisibleRegion(port, r.Get());
    }
    SwapPaneIn(window, s, i);
    result = QPSendMessage(proc, message, intptr_t(window), parameter);
    // The message may have ended the split or reordered the panes, so both the record and the
    // index are found again. The pane is swapped out only at the entry level noted in it: a send
    // at level 2 leaves a pane noted at level 1 for the outer call, which still needs its values
    // in the window.
    if ((s = SplitInfoOf(split))) {
      int16_t j = PaneForClass(s, proc);
      if (j >= 0 && s->panes[j].level == splitEntryLevel) SwapPaneOut(window, s, j);
    }
    // The whole visible region returns before the borders are drawn, as they lie outside the
    // pane's own rectangle.
    if (clip) gfx::SetPortVisibleRegion(port, kept);
    if (borders) DrawPaneBorder(window, paneRect, area);
  }
  // The data pane told of its structure hides the libraries, which go with
  // a page: while the page's pane is in front they show again.
  if (both && message == kMsgSizeStructure && (s = SplitInfoOf(split)) &&
      ClassProcOf(s->panes[s->active].classProc) == DrawWindClassProc())
    CallWindowKit(&WindowKitServices::hideShowLibraries, 1);
  return result;
}

int16_t ToActive(WindowRef window, Handle split, int16_t message, intptr_t parameter, bool clip = false) {
  return SendToPanes(window, split, message, parameter, false, clip, false);
}

// Changes the record that the window refers to at the moment of the call, so after a view switch
// this is the new sheet's record. Without a record nothing happens.
void SetRecordClass(WindowRef window, ClassProc proc) {
  if (WStateData* r = WindowStatePtr(window)) r->classProc = ClassProcRef(proc);
}

// Ends the split keeping the pane: its record takes its class back and
// becomes the window's reference constant.
void DeactivateSplit(WindowRef window, SplitInfo* s, int16_t keep) {
  // Both panes are swapped out before the entries are reordered, so the records hold their own
  // content and origin again when the window goes back to a single view.
  for (int16_t i = 0; i < 2; ++i) SwapPaneOut(window, s, i);
  MakePaneActive(s, keep);
  // The split record itself stays with the notebook: its pane widths give the ratio when the split
  // is turned on again, and needsLayout makes that next activation lay the panes out.
  s->on = 0;
  s->needsLayout = 1;
  // Only a record still carrying the split class is changed; the class comes from its pane, where
  // CheckForSwitch or ToggleSplit noted it.
  for (SplitPane& p : s->panes)
    if (WStateData* r = PaneRecordOf(p.record))
      if (ClassProcOf(r->classProc) == SplitWindClass) r->classProc = p.classProc;
  win::SetWRefCon(window, s->panes[0].record);
}

// The data sheet of a pane: the notebook's last data sheet, else a new one.
bool FindData(WindowRef window, Handle notebook, SplitPane* pane) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return false;
  ASheetToken token{nb->lastDataSheetId, kTokenDataSheet};
  if (!ValidToken(token)) token.id = AddSheet(window, notebook, kAddDataSheet);
  // The notebook record is read again because adding a sheet can change or move it.
  nb = NoteBookPtr(notebook);
  pane->token = token;
  // The record is the notebook's sheet state, not one found through the sheet's id.
  pane->record = nb->sheetState.ref();
  pane->classProc = ClassProcRef(DataPaneClass());
  // The pane's fields are filled in even when this is false, so callers pass a copy or a temporary
  // and keep it only on success.
  return token.id >= 0 && ValidToken(token);
}

// The drawing page of a pane: the last page shown, else the first, else a
// new one with its title in the outline.
bool FindChart(Handle notebook, SplitPane* pane) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return false;
  ASheetToken token{nb->lastPageId >= 0 ? nb->lastPageId : GetFirstDrawing(0), kTokenDrawing};
  // An id that no longer names a sheet is treated like none, and a new page is made.
  if (token.id < 0 || !ValidToken(token)) {
    if (!MakeNewDrawingWindow(notebook, false, 0)) return false;
    token.id = int16_t(NoteBookPtr(notebook)->lastDrawingId);
    // The new page's title stands at the end of the outline.
    CallDataSheet(&DataSheetServices::appendNewOutlineItem, token.id);
  }
  DrawingRec* d = nullptr;
  // A page that has no window state yet is given one first. The drawing record is then looked up
  // again, because installing the window can move it, and the pane needs the state handle from the
  // current record.
  if (!IDtoPDrawHandle(notebook, token.id, &d) || !d) return false;
  if ((d->kind & kDrawingNeedsWindow) && !InstallNewDrawWindow(d)) return false;
  IDtoPDrawHandle(notebook, token.id, &d);
  pane->token = token;
  pane->record = d->state.ref();
  pane->classProc = ClassProcRef(DrawWindClassProc());
  return HasWindowState(d);
}

// Shows the pane's sheet in the window through a view switch.
void ShowPane(WindowRef window, const SplitPane& pane) {
  DisplaySheet(window, pane.token.id, pane.token.kind == kTokenDrawing ? int16_t(-1) : int16_t(1));
}

// Brings the split into line with the sheet now in front. A sheet of neither kind ends the split,
// keeping the active pane. A sheet of the other pane's kind makes that pane active. Another sheet
// of the same kind takes over the active pane. Returns 0 only when there is no split record.
int16_t CheckForSwitch(WindowRef window, Handle split) {
  SplitInfo* s = SplitInfoOf(split);
  if (!s) return 0;
  ASheetToken front;
  GetFrontSheet(window, &front);
  if (front.kind != kTokenDrawing && front.kind != kTokenDataSheet) {
    DeactivateSplit(window, s, s->active);
    return 1;
  }
  if (front.kind != s->panes[s->active].token.kind) {
    int16_t other = PaneOfKind(s, front.kind == kTokenDrawing);
    if (other >= 0) MakePaneActive(s, other);
    win::InvalWindowRect(window, s->panes[0].rect);
  } else if (front.id != s->panes[s->active].token.id) {
    // The former sheet's values go back while the pane still names its record; active.record is
    // overwritten below.
    SwapPaneOut(window, s, s->active);
    win::InvalWindowRect(window, s->panes[s->active].rect);
  }
  SplitPane& active = s->panes[s->active];
  active.token = front;
  active.record = WindowState(window).ref;
  // The record's own class is noted in the pane before the split class replaces it. When the split
  // class is already there, the pane keeps what it had: noting SplitWindClass as a pane's class
  // would send pane messages back into this class.
  if (WStateData* r = WindowStatePtr(window)) {
    if (ClassProcOf(r->classProc) != SplitWindClass) active.classProc = r->classProc;
    r->classProc = ClassProcRef(SplitWindClass);
    r->flags |= kPaneShownFlag;
  }
  s->needsLayout = 1;
  return 1;
}

void ActivateSplit(WindowRef window, Handle split) {
  SplitInfo* s = SplitInfoOf(split);
  Handle notebook = GetCurrentNoteBook();
  s->on = 1;
  // Uses the widths left in the record, so a split turned on again keeps its former ratio.
  CalcPaneRects(s, PortBoundsOf(window));
  // The view that was not shown before becomes the active pane.
  bool dataShown = GetWindowClassProc(window) == DataPaneClass();
  // With the data sheet showing, dataShown is true and the drawing pane moves to index 0; with a
  // page showing, the data pane does.
  MakePaneActive(s, PaneOfKind(s, dataShown));
  for (int16_t i = 0; i < 2; ++i) {
    s = SplitInfoOf(split);
    // The search works on a copy, since it can create sheets and so move memory. The split record
    // is fetched again before the result is stored, and a failed search leaves the stored pane as
    // it was.
    SplitPane pane = s->panes[i];
    bool ok = ClassProcOf(pane.classProc) == DataPaneClass() ? FindData(window, notebook, &pane) : FindChart(notebook, &pane);
    s = SplitInfoOf(split);
    if (!ok) break;
    s->panes[i] = pane;
    if (WStateData* r = PaneRecordOf(pane.record)) r->flags |= kPaneShownFlag;
  }
  s = SplitInfoOf(split);
  // The view switch comes first, so that the split class is set on the record of the sheet just
  // brought to the front.
  ShowPane(window, s->panes[0]);
  SetRecordClass(window, SplitWindClass);
}

// The separator's outline at its place while dragged: framed in gray by
// exclusive or, so that framing it again takes it away.
void FrameSeparator(WindowRef window, const Rect& strip) {
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  gfx::ClipRect(wideOpen);
  // The pen is reset before use and again after it, so that later drawing in this port does not
  // inherit the exclusive-or mode or the gray pattern.
  gfx::PenNormal();
  gfx::PenMode(gfx::patXor);
  gfx::PenPat(gfx::kGrayPat);
  gfx::FrameRect(strip);
  gfx::PenNormal();
  gfx::SetPort(saved);
}

// The separator's outline follows the mouse across while the button is
// down (each move of the mouse stream read once); with a drawing in the
// active pane the status box shows where the mouse is. Then the drop.
int16_t DragSeparator(WindowRef window, Handle split, int16_t pane, Rect strip) {
  Point start;
  ev::GetGlobalMouse(&start);
  Point last = start;
  const SplitInfo* s = SplitInfoOf(split);
  const bool drawing = s && ClassProcOf(s->panes[s->active].classProc) == DrawWindClassProc();
  Rect shown = strip;
  FrameSeparator(window, shown);
  while (ev::StillDown()) {
    Point now;
    ev::GetGlobalMouse(&now);
    // Only sideways movement counts, since the separator moves only left and right.
    if (now.h == last.h) continue;
    last = now;
    // The outline is framed again at its old place before shown changes; otherwise the old frame
    // would stay on the screen.
    FrameSeparator(window, shown);
    shown = strip;
    // Each offset is the whole distance from the start, applied to the original strip, so no error
    // builds up. A strip at 240 with the mouse gone from 500 to 530 is shown at 270.
    gfx::OffsetRect(&shown, int16_t(last.h - start.h), 0);
    FrameSeparator(window, shown);
    if (drawing) UpdateStatusBox(window, 5);
  }
  // Takes away the last outline, which is still on the screen when the button is released.
  FrameSeparator(window, shown);
  Rect area = SplitArea(PortBoundsOf(window));
  Point local = win::GlobalToLocal(window, last);
  // Letting go above or below the area, or with no sideways change, leaves the panes as they were.
  if (local.v < area.top || local.v >= area.bottom || last.h == start.h) return 0;
  return DropSeparator(window, split, pane, int16_t(strip.left + (last.h - start.h)));
}

int16_t Click(WindowRef window, Handle split, int16_t message, WindowClickParams* click) {
  if (!click) return 0;
  // A kMsgClick carries a global point and the content click a local one; from here on both are
  // local.
  Point local = message == kMsgClick ? win::GlobalToLocal(window, click->where) : click->where;
  SplitInfo* s = SplitInfoOf(split);
  Rect strip;
  // The separator is tested before the panes, and a press on it is used up by the drag: no pane
  // gets the click.
  int16_t separator = WhichHSeparator(s, PortBoundsOf(window), local, &strip);
  if (separator >= 0) {
    ev::SetThemeCursor(0);
    ev::SetCursorResource(kSeparatorCursor);
    DragSeparator(window, split, separator, strip);
    return 1;
  }
  // Stays -1 for a point in neither pane, such as one in the scroll-bar strips.
  int16_t hit = -1;
  for (int16_t i = 0; i < 2; ++i) {
    const Rect& r = s->panes[i].rect;
    if (local.v >= r.top && local.v < r.bottom && local.h >= r.left && local.h < r.right) hit = i;
  }
  if (hit >= 0 && hit != s->active) {
    SplitPane pane = s->panes[hit];
    ShowPane(window, pane);   // the view switch makes the pane of the front sheet active
  }
  // After a view switch the clicked pane is the active one, so the same click both activates it
  // and acts in it. The index in hit may no longer name that pane by now.
  int16_t result = ToActive(window, split, message, intptr_t(click), true);
  // A click outside both panes may have changed the sheet in front, so the split is compared with
  // it again.
  if (hit < 0) CheckForSwitch(window, split);
  return result;
}

int32_t SplitMessage(WindowRef window, int32_t message, intptr_t parameter) {
  // These messages are answered before the split record is looked up, because they must work for a
  // window that has none yet. Every message below needs the record and returns 0 without it.
  if (message == kMsgNew || message == kMsgNewOpened) return ToggleSplit(window, int16_t(message));
  if (message == kMsgCheckForSplit) return CheckForSplitProc(window, reinterpret_cast<ClassProc*>(parameter));
  Handle split = GetSplitInfo(window);
  SplitInfo* s = SplitInfoOf(split);
  if (!s) return 0;
  Rect port = PortBoundsOf(window);
  switch (message) {
    case kMsgDraw: return SendToPanes(window, split, kMsgDraw, parameter, true, true, true);
    case kMsgClick:
    case kMsgContentClick: return Click(window, split, int16_t(message), reinterpret_cast<WindowClickParams*>(parameter));
    case kMsgGrow:
    case kMsgJustChangedSize: {
      CalcPaneRects(s, port);
      int16_t result = SendToPanes(window, split, kMsgSizeStructure, 0, true, false, false);
      // Only the active pane handles the growing, and its result replaces that of the structure
      // message before it.
      result = ToActive(window, split, kMsgGrow, parameter);
      if (message == kMsgJustChangedSize) {
        // Then as a size change of the structure, and each pane is told.
        if ((s = SplitInfoOf(split))) CalcPaneRects(s, port);
        SendToPanes(window, split, kMsgSizeStructure, 0, true, false, false);
        SendToPanes(window, split, kMsgJustChangedSize, parameter, true, true, true);
      }
      // The scroll bars are set when the outermost SplitWindClass call ends, not in the middle of
      // the resizing.
      if ((s = SplitInfoOf(split))) s->needsLayout = 1;
      win::InvalWindowRect(window, port);
      return result;
    }
    case kMsgSizeStructure: {
      CalcPaneRects(s, port);
      return SendToPanes(window, split, kMsgSizeStructure, parameter, true, false, false);
    }
    case kMsgIn:
      if (CheckForSplitProc(window, nullptr)) {
        CheckForSwitch(window, split);
        int16_t result = ToActive(window, split, kMsgIn, parameter, true);
        // The pane's handler may leave another class or record in the window, so the split class
        // is set once more for the messages that follow.
        SetRecordClass(window, SplitWindClass);
        return result;
      }
      return QPSendMessage(GetWindowClassProc(window), kMsgIn, intptr_t(window), parameter);
    case kMsgOut:
      // The window's record already has a class of its own, so the view is leaving the split's
      // control. If the record belongs to a pane, the pane's values are taken out first, and the
      // record's own class then handles the message.
      if (GetWindowClassProc(window) != SplitWindClass) {
        int16_t mine = PaneForWindow(s, window);
        if (mine >= 0) SwapPaneOut(window, s, mine);
        int16_t result = QPSendMessage(GetWindowClassProc(window), kMsgOut, intptr_t(window), parameter);
        // When the window's record is no pane's any more, both panes have to give way to it, so
        // the whole window is redrawn.
        if ((s = SplitInfoOf(split)) && PaneForWindow(s, window) < 0) win::InvalWindowRect(window, port);
        return result;
      }
      return ToActive(window, split, kMsgOut, parameter);
    case kMsgDoButton:
      if (GetWindowClassProc(window) == SplitWindClass) {
        int16_t result = ToActive(window, split, kMsgDoButton, parameter, true);
        // The button may have brought another sheet to the front.
        CheckForSwitch(window, split);
        return result;
      }
      return QPSendMessage(GetWindowClassProc(window), kMsgDoButton, intptr_t(window), parameter);
    case kMsgCheckForSwitch: return CheckForSwitch(window, split);
    case kMsgGetPaneRect: {
      // The parameter's first field names the pane's class; a plain
      // rectangle (naming none) gets the active pane's.
      if (!parameter) return 0;
      ClassProc wanted = nullptr;
      // The parameter is read and written: its first bytes hold a class on entry and the rectangle
      // on return. The class must be copied out before the rectangle overwrites it.
      std::memcpy(&wanted, reinterpret_cast<const void*>(parameter), sizeof wanted);
      int16_t i = PaneForClass(s, wanted);
      *reinterpret_cast<Rect*>(parameter) = s->panes[i >= 0 ? i : s->active].rect;
      return 0;
    }
    case kMsgAboutToChangeSize: return 1;
    case kMsgMouseMoved: {
      Point global{0, 0};
      if (parameter) std::memcpy(&global, reinterpret_cast<const void*>(parameter), sizeof global);
      // Over the separator the cursor is set here and the message ends; elsewhere the active pane
      // handles the move.
      if (WhichHSeparator(s, port, win::GlobalToLocal(window, global), nullptr) >= 0) {
        ev::SetThemeCursor(0);
        ev::SetCursorResource(kSeparatorCursor);
        bool drawing = ClassProcOf(s->panes[s->active].classProc) == DrawWindClassProc();
        if (drawing) UpdateStatusBox(window, 5);
        return 1;
      }
      return ToActive(window, split, kMsgMouseMoved, parameter);
    }
    default: return ToActive(window, split, int16_t(message), parameter);
  }
}

}  // namespace

// The notebook's reference is not cleared here. ToggleSplit calls this only for a record it has
// made and not yet stored in the notebook.
void DeleteSplitInfo(Handle split) {
  if (IsValidHdl(split)) mem::DisposeHandle(split);
}

// Bounds of 600 by 818 from the origin give an area of 585 by 803.
Rect SplitArea(const Rect& b) {
  return Rect{b.top, b.left, int16_t(b.bottom - kSplitBar), int16_t(b.right - kSplitBar)};
}

// Needs one pane of each kind, else the rectangles stay as they are. For an area 803 wide, 800
// remain beside the separator: former widths of 100 and 300 give the data pane 800 * 100 / 400 =
// 200, so it spans 0 to 200 and the drawing pane 203 to 803. With no former widths each gets 400.
void CalcPaneRects(SplitInfo* s, const Rect& portBounds) {
  Rect area = SplitArea(portBounds);
  int16_t data = PaneOfKind(s, false), drawing = PaneOfKind(s, true);
  if (data < 0 || drawing < 0) return;
  int32_t oldData = s->panes[data].rect.right - s->panes[data].rect.left;
  int32_t oldDrawing = s->panes[drawing].rect.right - s->panes[drawing].rect.left;
  int32_t width = area.right - area.left - kSeparatorWidth;
  int32_t dataWidth = oldData >= 1 && oldDrawing >= 1 ? width * oldData / (oldData + oldDrawing) : width / 2;
  // Both panes start as the whole area and then only their facing sides move, so the outer sides
  // stay on the area's edges.
  s->panes[data].rect = s->panes[drawing].rect = area;
  s->panes[data].rect.right = int16_t(area.left + dataWidth);
  s->panes[drawing].rect.left = int16_t(s->panes[data].rect.right + kSeparatorWidth);
}

int16_t WhichHSeparator(const SplitInfo* s, const Rect& portBounds, Point p, Rect* strip) {
  Rect area = SplitArea(portBounds);
  area.top = 0;
  for (int16_t i = 0; i < 2; ++i) {
    // A strip begins at its pane's right side. The drawing pane ends at the area's edge, so its
    // strip would reach past the area and is passed over: the separator found is the data pane's.
    Rect r{0, s->panes[i].rect.right, area.bottom, int16_t(s->panes[i].rect.right + kSeparatorWidth)};
    if (r.left < area.left || r.right > area.right) continue;
    if (p.h >= r.left && p.h < r.right && p.v > area.top && p.v < area.bottom) {
      if (strip) *strip = r;
      return i;
    }
  }
  return -1;
}

// The pane argument is not used; the panes are found by kind, as their indices depend on which is
// active.
int16_t DropSeparator(WindowRef window, Handle split, int16_t, int16_t left) {
  SplitInfo* s = SplitInfoOf(split);
  if (!s) return 0;
  Rect area = SplitArea(PortBoundsOf(window));
  int16_t data = PaneOfKind(s, false), drawing = PaneOfKind(s, true);
  if (data < 0 || drawing < 0) return 0;
  int16_t right = int16_t(left + kSeparatorWidth);
  // The whole strip must fit. In an area from 0 to 803, a left edge from 0 to 800 moves the panes.
  // 801 would end at 804, so the data pane stays alone; -1 leaves the drawing pane alone.
  if (left >= area.left && right <= area.right) {
    int16_t before = s->panes[data].rect.right;
    s->panes[data].rect.right = left;
    s->panes[drawing].rect.left = right;
    s->needsLayout = 1;
    for (SplitPane& p : s->panes)
      if (WStateData* r = PaneRecordOf(p.record)) {
        r->flags |= kPaneShownFlag;
        // The content's right side goes back to the area's edge, so a pane that became wider is
        // not held to its former width.
        r->contentRect.right = area.right;
      }
    // Everything right of the leftmost separator place, old or new, is redrawn; a move from 400 to
    // 300 redraws from 300.
    win::InvalWindowRect(window, Rect{area.top, std::min(before, left), area.bottom, area.right});
    SendToPanes(window, split, kMsgSizeStructure, 0, true, false, false);
    return 1;
  }
  // Past an edge: the pane the separator moved away from stays.
  DeactivateSplit(window, s, left >= area.right - kSeparatorWidth ? data : drawing);
  // DeactivateSplit has put the remaining pane at index 0; its class is told directly to lay
  // itself out as the only view.
  if (ClassProc proc = ClassProcOf(s->panes[0].classProc)) QPSendMessage(proc, kMsgSizeStructure, intptr_t(window), 0);
  win::InvalWindowRect(window, PortBoundsOf(window));
  return 2;
}

int16_t ToggleSplit(WindowRef window, int16_t message) {
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  Handle split = nb ? Handle(nb->splitRecord) : Handle();
  bool made = false;
  // Each failure leaves through here. The split record is freed only while made is true, that is,
  // until the notebook holds it.
  auto fail = [&]() {
    if (made) DeleteSplitInfo(split);
    ev::SysBeep(10);
    gfx::SetPort(saved);
    return int16_t(0);
  };
  if (!nb) return fail();
  if (!SplitInfoOf(split)) {
    split = NewZeroHandle(sizeof(SplitInfo));
    if (!split) return fail();
    made = true;
    ClassProc own = GetWindowClassProc(window);
    ASheetToken front;
    GetFrontSheet(window, &front);
    SplitPane data{}, drawing{};
    // The window's present view supplies the pane of its own kind, and the other is found or
    // created. A window of neither class cannot be split.
    if (own && own == DrawWindClassProc()) {
      drawing = SplitPane{};
      drawing.token = front;
      drawing.record = WindowState(window).ref;
      drawing.classProc = ClassProcRef(own);
      if (!FindData(window, notebook, &data)) return fail();
    } else if (own && own == DataPaneClass()) {
      data.token = front;
      data.record = WindowState(window).ref;
      data.classProc = ClassProcRef(own);
      if (!FindChart(notebook, &drawing)) return fail();
    } else {
      return fail();
    }
    if (data.token.id < 0 || drawing.token.id < 0) return fail();
    SplitInfo* s = SplitInfoOf(split);
    s->panes[0] = data;
    s->panes[1] = drawing;
    // The new panes have no widths yet, so this halves the area.
    CalcPaneRects(s, PortBoundsOf(window));
    NoteBookPtr(notebook)->splitRecord = split;
    made = false;
  }
  SplitInfo* s = SplitInfoOf(split);
  if (s->on) {
    // Except for kMsgNewOpened, the split is turned off only when the window shows the active
    // pane's record.
    if (message != kMsgNewOpened && WindowState(window).ref != s->panes[s->active].record) return fail();
    DeactivateSplit(window, s, s->active);
  } else {
    ActivateSplit(window, split);
  }
  win::InvalWindowRect(window, PortBoundsOf(window));
  SendWindowMessage(window, kMsgSizeStructure, 0);
  gfx::SetPort(saved);
  return 1;
}

namespace {

// A pane told of its structure as a window of its own leaves its record's
// page area with a zero bottom: its scroll bars and page area are set again
// for its pane once the outermost message is done. A pane reached without
// this class on the way (an activation while a modal dialog of a pane's
// click closes) is caught here too.
void MarkLaidOutPanes(SplitInfo* s) {
  if (!s || !s->on) return;
  for (const SplitPane& p : s->panes)
    if (const WStateData* r = PaneRecordOf(p.record))
      if (r->contentRect.bottom == 0 || r->activeRect.bottom == 0) s->needsLayout = 1;
}

}  // namespace

int32_t SplitWindClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  // Counts nested calls, since pane handlers can send messages back to the window. The work below
  // for level 1 then runs once, after everything the message set off. The count goes down at the
  // single exit, so no path may return earlier.
  ++splitEntryLevel;
  // Noted before the message, which may turn the split on or off or change the window's record.
  bool splitOnEntry = GetWindowClassProc(window) == SplitWindClass;
  int32_t result = SplitMessage(window, message, parameter);
  if (Handle split = GetSplitInfo(window)) MarkLaidOutPanes(SplitInfoOf(split));
  if (splitEntryLevel == 1) {
    Handle split = GetSplitInfo(window);
    SplitInfo* s = SplitInfoOf(split);
    if (s && s->on) {
      if (splitOnEntry) SetRecordClass(window, SplitWindClass);
      if (s->needsLayout) {
        // Cleared before the sends, so that a request made during them is kept for the next
        // message. Calls nested in the sends run at level 2 and do not enter this block again.
        s->needsLayout = 0;
        SendToPanes(window, split, kMsgSetScroll, 0, true, false, false);
        if (splitOnEntry) SetRecordClass(window, SplitWindClass);
      }
      // A pane held by PreparePane stays prepared after the message, until UnpreparePane; the
      // others are released here.
      if ((s = SplitInfoOf(split)))
        for (SplitPane& p : s->panes)
          if (!p.held) p.prepared = 0;
    }
  }
  --splitEntryLevel;
  return result;
}
