// The life of a program dialog and the dialog window class.
#include "ui/dialogs/dialog_run.h"

#include <cstring>

#include "foundation/handles.h"
#include "foundation/uitools.h"
#include "platform/events/input.h"
#include "platform/memory/owned_handle.h"
#include "platform/windows/modal_loops.h"
#include "ui/dialogs/item_drawing.h"
#include "ui/dialogs/panels.h"
#include "ui/dialogs/text_items.h"
#include "ui/windows/clip_window.h"
#include "ui/windows/window_state.h"
#include "ui/windows/window_storage.h"

// Makes, shows, runs and closes program dialogs, and answers the window messages sent to them. The
// calls go in order: GetADialog creates the window through the class procedure and hangs its item
// list on the window state, ShowADialog brings it up, RunDialog blocks in a modal loop, and
// CloseADialog saves the corner and tears the dialog down. Clicks that no control takes are passed
// as a message to DialogWindClass, which tries the items in turn and ends the loop when one of
// them has stopped the dialog. The counters and the table of corners are shared between dialogs.
bool inOurDialog = false;
// Cleared before an item's click procedure is called; when it is set afterwards, ClickDialogItems
// leaves the list alone.
bool dialogTrashed = false;
int16_t numDialogsOpen = 0;
int16_t okButton[10] = {};
int16_t showButton[10] = {};
// A two-byte count followed by packed six-byte entries; null until a corner is first saved.
Handle DialogCorners = nullptr;

namespace {

#pragma pack(push, 2)
struct CornerEntry {
  int16_t number;
  int16_t v, h;
};
#pragma pack(pop)
static_assert(sizeof(CornerEntry) == 6, "corner entries are 6 bytes");

constexpr int16_t kDrawingSize = 5000;
constexpr int32_t kNotHandled = ev::kEventNotHandledErr;

// Limits the stored count to what the block can hold: 14 bytes have room for (14 - 2) / 6 = 2
// entries, so a stored 5 gives 2 and a negative count gives 0.
int16_t CornerCount() {
  if (!IsValidHdl(DialogCorners) || mem::GetSize(DialogCorners) < 2) return 0;
  int16_t n;
  std::memcpy(&n, *DialogCorners, 2);
  int32_t room = (mem::GetSize(DialogCorners) - 2) / 6;
  return int16_t(n < 0 ? 0 : (n > room ? room : n));
}
CornerEntry* Corners() { return reinterpret_cast<CornerEntry*>(*DialogCorners + 2); }

CornerEntry* FindDialogCorner(int16_t number) {
  for (int16_t i = 0; i < CornerCount(); ++i)
    if (Corners()[i].number == number) return &Corners()[i];
  return nullptr;
}

// The list whose items take part in a window-level call: the entered panel's
// when a panel is entered, else the dialog's own.
DialogItemListH ActiveList(DialogItemListH list) {
  if (!IsValidHdl(list) || !(*list)->ownsPanelTable) return list;
  DialogItemListH panel = PanelListOf(list);
  return panel ? panel : list;
}

int16_t NewProc(NewWindowParams* p) {
  WindowRef w = 0;
  if (!GetANewWindow(p->dialogNumber, kKindDialog, &w)) return 0;
  // Owns the window until Release, so the return on failed state memory disposes of it too.
  mem::Owned<WindowRef> owned(w, [](WindowRef window) { DisposeOfAWindow(window); });
  gfx::SetPort(win::GetWindowPort(w));
  gfx::TextSize(12);
  Handle state = NewZeroHandle(int32_t(sizeof(WStateData)));
  if (!state) return 0;
  InitWStateData(state, p);
  win::SetWRefCon(w, state.ref);
  SetWindowClassProc(w, DialogWindClass);
  WStateData* s = WindowStatePtr(w);
  s->contentRect = s->activeRect = win::GetWindowPortBounds(w);
  gfx::OffsetRect(&s->contentRect, int16_t(-s->contentRect.left), int16_t(-s->contentRect.top));
  s->activeRect = s->contentRect;
  s->docIndex = -1;
  s->editText = 0;
  p->window = owned.Release();
  return 1;
}

// The order matters: focus is given up while the fields' handlers still have their list, the list
// goes while the window can still lead to it, and the window itself goes last. Clearing the
// window's reference keeps later look-ups from finding the freed state.
int16_t CloseProc(WindowRef w) {
  if (!w) return 0;
  ctl::ClearKeyboardFocus(w);
  win::HideWindow(w);
  DisposeItems(DialogItemsOf(w));
  Handle state = WindowState(w);
  if (state) {
    WindowStatePtr(w)->elementTable = 0;
    DeleteHandle(state);
    win::SetWRefCon(w, 0);
  }
  ctl::DisposeWindowControls(w);
  DisposeOfAWindow(w);
  return 1;
}

// Content clicks that no control takes reach the class as message 4.
OSStatus ContentClickHandler(ev::EventHandlerCallRef, ev::EventRef e, void* data) {
  WindowRef w = WindowRef(uintptr_t(data));
  Point global{0, 0};
  if (ev::GetParamPoint(e, ev::kParamMouseLocation, &global) != ev::kNoErr) return kNotHandled;
  ControlRef c = 0;
  if (ctl::FindControl(win::GlobalToLocal(w, global), w, &c) != ctl::kNoPart) return kNotHandled;
  uint32_t modifiers = 0;
  ev::GetParamUInt32(e, ev::kParamKeyModifiers, ev::kTypeUInt32, &modifiers);
  WindowClickParams click{};
  // Left in global coordinates; DialogWindClass converts it on kMsgClick, so converting here would
  // shift it twice.
  click.where = global;
  click.modifiers = uint16_t(modifiers);
  click.when = ev::EventTimeToTicks(ev::GetEventTime(e));
  click.window = w;
  click.clickCount = 1;
  SendWindowMessage(w, kMsgClick, reinterpret_cast<intptr_t>(&click));
  return ev::kNoErr;
}

}  // namespace

void SetDialogCorner(int16_t number, Point topLeft) {
  if (!IsValidHdl(DialogCorners)) {
    DialogCorners = NewZeroHandle(2);
    if (!DialogCorners) return;
  }
  if (CornerEntry* e = FindDialogCorner(number)) {
    e->v = topLeft.v;
    e->h = topLeft.h;
    return;
  }
  int16_t n = CornerCount();
  // Going from 2 entries to 3 asks for 2 + 18 = 20 bytes. If that fails the old table stays whole,
  // because the count is raised only after the new entry is written.
  if (mem::SetSize(DialogCorners, 2 + 6 * (int32_t(n) + 1)) != kNoErr) return;
  Corners()[n] = CornerEntry{number, topLeft.v, topLeft.h};
  ++n;
  std::memcpy(*DialogCorners, &n, 2);
}

// Leaves out alone when nothing is saved, so a caller can put a default there first, as GetADialog
// does with the centred corner.
int16_t GetDialogCorner(int16_t number, Point* out) {
  CornerEntry* e = FindDialogCorner(number);
  if (!e) return 0;
  *out = Point{e->v, e->h};
  return 1;
}

void ClearDialogCorners() {
  DeleteHandle(DialogCorners);
  DialogCorners = nullptr;
}

int16_t GetADialog(int16_t number, WindowRef* out, int16_t) {
  if (out) *out = 0;
  NewWindowParams p{};
  p.dialogNumber = number;
  p.drawingHeight = kDrawingSize;
  p.drawingWidth = kDrawingSize;
  if (!QPSendMessage(DialogWindClass, kMsgNew, 0, reinterpret_cast<intptr_t>(&p))) return 0;
  WindowRef w = p.window;
  // Dialog 1595 uses the item list of 1594. The corner is looked up under the list's number too,
  // because CloseADialog saves it under the number GetItems put in the list.
  int16_t listNumber = number == 1595 ? 1594 : number;
  gfx::SetPort(win::GetWindowPort(w));
  DialogItemListH list = GetItems(w, listNumber);
  if (!list) {
    // Every later step needs the list: a dialog without one is not made.
    CloseProc(w);
    return 0;
  }
  WindowStatePtr(w)->elementTable = Handle(list).ref;
  static const ev::EventTypeSpec kClick[] = {{ev::kClassControl, ev::kControlClick}};
  ev::InstallEventHandler(win::GetWindowContentTarget(w), ContentClickHandler, 1, kClick,
                          reinterpret_cast<void*>(uintptr_t(w)), nullptr);
  static const ev::EventTypeSpec kCursor[] = {{ev::kClassWindow, ev::kWindowCursorChange}};
  ev::InstallEventHandler(win::GetWindowEventTarget(w), DialogCursorHandler, 1, kCursor,
                          reinterpret_cast<void*>(uintptr_t(w)), nullptr);
  Rect r{0, 0, (*list)->height, (*list)->width};
  CenterOnMainScreen(&r, true);
  Point corner{r.top, r.left};
  GetDialogCorner(listNumber, &corner);
  (*list)->sizeV = int16_t((*list)->height + 1);
  (*list)->sizeH = int16_t((*list)->width + 1);
  win::MoveWindow(w, corner.h, corner.v, false);
  win::SizeWindow(w, (*list)->width + 1, (*list)->height + 1, false);
  // The count before the increment is this dialog's slot, so the first uses 0. Dialogs past the
  // tenth are counted but have no slot.
  if (gSavedDataCnt >= 0 && gSavedDataCnt < 10) okButton[gSavedDataCnt] = showButton[gSavedDataCnt] = 0;
  // Counted only now, so the failure returns above leave the count as it was; they use CloseProc
  // and not CloseADialog, which would lower it.
  ++gSavedDataCnt;
  if (out) *out = w;
  return 1;
}

int16_t ShowADialog(WindowRef window) {
  ++numDialogsOpen;
  win::ShowWindow(window);
  win::SelectWindow(window);
  gfx::SetPort(win::GetWindowPort(window));
  win::InvalWindowRect(window, Rect{-32000, -32000, 32000, 32000});
  SelectFirstTextItem(ActiveList(DialogItemsOf(window)));
  return 1;
}

void RunDialog(WindowRef window) {
  DialogItemListH list = DialogItemsOf(window);
  if (!list) return;
  (*list)->running = 1;
  inOurDialog = true;
  // Returns only when the loop is ended, for instance by DialogWindClass after a click. By then
  // the list may be gone, hence the check before it is written.
  const bool cancelled = win::RunAppModalLoopForWindow(window) == win::kModalLoopCancelledErr;
  inOurDialog = false;
  // A loop ended from outside (the program is quitting) answers no item, as
  // Cancel does for every caller.
  if (cancelled && IsValidHdl(list)) {
    (*list)->resultItem = 0;
    (*list)->running = 0;
  }
  SaveCurrentTextItem(ActiveList(DialogItemsOf(window)));
}

int16_t CloseADialog(WindowRef window) {
  DialogItemListH list = DialogItemsOf(window);
  if (list) {
    // The corner is saved before the close message, which frees the list that holds the number.
    Rect port = win::GetWindowPortBounds(window);
    SetDialogCorner((*list)->dialogNumber, Point{port.top, port.left});
  }
  int16_t result = QPSendMessage(DialogWindClass, kMsgClose, window, 0);
  if (numDialogsOpen > 0) --numDialogsOpen;
  if (gSavedDataCnt > 0) --gSavedDataCnt;
  return result;
}

void ClickDialogItems(WindowRef, DialogItemListH list, WindowClickParams* click, int16_t) {
  if (!IsValidHdl(list)) return;
  // An item procedure may free the list, so the handle is checked on every pass.
  for (int16_t i = 1; IsValidHdl(list) && i <= (*list)->itemCount; ++i) {
    DialogItem* it = ItemOf(list, i);
    Point p = click->where;
    // Top and left edges count as inside, bottom and right do not: an item from 10 to 30 takes 10
    // to 29. Items without a procedure are passed over.
    if (!it->clickProc || p.v < it->rect.top || p.v >= it->rect.bottom || p.h < it->rect.left ||
        p.h >= it->rect.right)
      continue;
    if (it->type != kItemDefaultButton) (*list)->changed = 1;
    dialogTrashed = false;
    auto proc = reinterpret_cast<ItemClickProc>(procs::Lookup(it->clickProc));
    // A procedure that answers 0 has not used the click, and the search goes on to later items at
    // the same point.
    if (!proc || !proc(list, i, click)) continue;
    if (dialogTrashed) return;
    if ((*list)->running == 1) (*list)->resultItem = i;
    return;
  }
}

int32_t DialogWindClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef w = WindowRef(object);
  switch (message) {
    case kMsgNew: return NewProc(reinterpret_cast<NewWindowParams*>(parameter));
    case kMsgClose: return CloseProc(w);
    case kMsgDraw: {
      // The controls draw themselves; items without one are drawn here.
      DialogItemListH list = DialogItemsOf(w);
      DrawUncontrolledItems(list, nullptr);
      if (IsValidHdl(list) && (*list)->ownsPanelTable) DrawUncontrolledItems(PanelListOf(list), nullptr);
      return 1;
    }
    case kMsgClick: {
      auto* click = reinterpret_cast<WindowClickParams*>(parameter);
      if (!click) return 1;
      click->where = win::GlobalToLocal(w, click->where);
      DialogItemListH list = DialogItemsOf(w);
      if (!list) return 1;
      // Taken before the items run, so that a change from 1 to 0 shows that this click ended the
      // dialog; a dialog that was not running has no loop to quit.
      bool wasRunning = (*list)->running == 1;
      ClickDialogItems(w, list, click);
      DialogItemListH panel = IsValidHdl(list) && (*list)->ownsPanelTable ? PanelListOf(list) : DialogItemListH();
      if (panel) {
        WindowStatePtr(w)->elementTable = Handle(panel).ref;
        ClickDialogItems(w, panel, click);
        WindowStatePtr(w)->elementTable = Handle(list).ref;
      }
      // A click procedure that ends the dialog on this path ends its loop too.
      if (wasRunning && IsValidHdl(list) && (*list)->running == 0) win::QuitAppModalLoopForWindow(w);
      return 1;
    }
    case kMsgDrag: ev::SysBeep(1); return 0;
    case kMsgActivate: case kMsgDeactivate: gfx::SetPort(win::GetWindowPort(w)); return 1;
    case kMsgScroll: case kMsgMouseMoved: {
      DialogItemListH list = ActiveList(DialogItemsOf(w));
      if (!list) return 1;
      ProcRef proc = message == kMsgScroll ? (*list)->scrollProc : (*list)->mouseMovedProc;
      if (auto f = reinterpret_cast<void (*)(WindowRef, intptr_t)>(procs::Lookup(proc))) f(w, parameter);
      return 1;
    }
    case kMsgZoom: ev::SysBeep(1); return 0;
    default: return 0;
  }
}

OSStatus DialogCursorHandler(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  WindowRef w = WindowRef(uintptr_t(data));
  Point global{0, 0};
  OSStatus err = ev::GetParamPoint(event, ev::kParamMouseLocation, &global);
  if (err != ev::kNoErr) return err;
  gfx::SetPort(win::GetWindowPort(w));
  Point local = win::GlobalToLocal(w, global);
  ControlRef c = 0;
  ctl::FindControl(local, w, &c);
  // Starts as not handled, so the arrow is set below when there is no control, the event cannot be
  // made or the control declines it.
  OSStatus set = kNotHandled;
  ev::EventRef cursor = nullptr;
  if (c && ev::CreateEvent(ev::kClassControl, ev::kControlSetCursor, 0, &cursor) == ev::kNoErr) {
    ev::SetParamUInt32(cursor, ev::kParamDirectObject, ev::kTypeControlRef, c);
    ev::SetParamPoint(cursor, ev::kParamWindowMouseLocation, local);
    set = ev::SendEventToTarget(cursor, ctl::GetControlEventTarget(c));
    ev::ReleaseEvent(cursor);
  }
  if (set != ev::kNoErr) ev::SetThemeCursor(ev::kThemeArrowCursor);
  return ev::kNoErr;
}

