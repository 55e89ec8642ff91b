// Drop targets and their tracking handler (see drop_tracking.h).
#include "drawing/window/drop_tracking.h"

#include <cmath>

#include "document/notebook_services.h"
#include "foundation/entry_call.h"
#include "sheet/data_window.h"
#include "drawkit/large_coords.h"
#include "drawkit/tracking.h"
#include "drawing/window/drawing_class.h"
#include "drawing/window/grids.h"
#include "drawing/window/drop_services.h"
#include "drawing/window/rulers.h"
#include "drawing/window/split_panes.h"
#include "platform/events/input.h"
#include "platform/graphics/region.h"
#include "platform/windows/windows.h"
#include "ui/windows/scroll_window.h"
#include "ui/windows/window_state.h"

// Decides where in a window a drag may land and shows it while the mouse moves. The tracking
// handler finds the target under the mouse by window class or split pane, checks that the drag's
// items suit it, and keeps the answer and the hilite state in the window's dragState. The receive
// handler later reads that acceptance, and also uses localMouse and ourDragGlobals. An unsplit
// window is judged once on entry; a split one is judged again on each move, because its two panes
// take different flavors. Over drawings the drag mouse is also pulled to the grid.
DragGlobals ourDragGlobals = {0, 0, 0, 0, 0, 0};
// DataViewDropText subtracts this when text is copied, not moved: a drop at v 120 with offset 15
// lands at 105, unless that falls above or left of the active rectangle.
Point mouseOffset = {0, 0};
// In window coordinates and already stepped to the grid over drawings. HiliteContent reads it, so
// it must be set before that call.
Point localMouse = {0, 0};
// MyReceiveDropHandler stores the receiving window here when it takes slides; it copies none
// itself.
WindowRef slidesDroppedOn = 0;
// -1 means no item; each entry into a window resets it.
int16_t libraryItem = -1;

namespace {

const uint32_t kDataFlavors[] = {kFlavorText, kFlavorUnicode, kFlavorStyles, kFlavorFile};
// kFlavorUnicode is absent here, so an item carrying only that is taken by a data sheet but not by
// a drawing.
const uint32_t kDrawFlavors[] = {kFlavorPICT, kFlavorMovie, kFlavorText, kFlavorStyles,
                                 kFlavorPDF, kFlavorObjects, kFlavorFile, kFlavorLibraryItem, kFlavorSlides};
const uint32_t kLibraryFlavors[] = {kFlavorObjects, kFlavorLibraryItem, kFlavorSlides};
const uint32_t kOutlineFlavors[] = {kFlavorFile, kFlavorLibraryItem, kFlavorSlides};
const uint32_t kSlideFlavors[] = {kFlavorSlides};
const uint32_t kBackgroundFlavors[] = {kFlavorPICT, kFlavorPDF, kFlavorText, kFlavorFile, kFlavorLibraryItem};

// One unsuitable item refuses the whole drag: of three items, two files and one with no listed
// flavor give false. Asking for the flags tests that a flavor is present without fetching its
// data. A drag of no items passes.
template <size_t N>
bool EachItemCarriesOneOf(drag::DragRef d, const uint32_t (&list)[N]) {
  uint16_t count = 0;
  if (drag::CountDragItems(d, &count)) return false;
  for (uint16_t i = 1; i <= count; ++i) {
    drag::ItemRef item;
    if (drag::GetDragItemReferenceNumber(d, i, &item)) return false;
    bool found = false;
    for (uint32_t type : list) {
      uint32_t flags;
      if (drag::GetFlavorFlags(d, item, type, &flags) == 0) {
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

// The notebook service classes are compared only when proc is not null, since a null proc would
// otherwise match an entry that is not set.
int16_t TargetOfClass(WindowRef window, ClassProc proc) {
  const NotebookServices& ns = NotebookServicesNow();
  if (proc == DataWindClass) return kTargetData;
  if (proc == DrawWindClass) return kTargetDrawing;
  if (proc && (proc == ns.backgroundWindClass || proc == ns.templateWindClass)) return kTargetBackground;
  if (proc && (proc == ns.outlinerClass || proc == ns.sorterClass || proc == ns.slideClass)) return kTargetOutline;
  if (CallEntry(GetTrackingServices(), &TrackingServices::isLibraryWindow, window)) return kTargetLibrary;
  return kTargetNone;
}

// The snap flags of the record, swapped when command was down at mouse-down.
uint8_t SnapFlags(const RulerRec& rulers, bool commandDown) {
  uint8_t flags = rulers.guideFlags & (kSnapHorizontal | kSnapVertical);
  // The swap acts on both directions together: with only horizontal snap set, command gives no
  // snap at all, not vertical; with neither set it gives both.
  if (commandDown) flags = flags ? 0 : (kSnapHorizontal | kSnapVertical);
  return flags;
}

bool CommandAtMouseDown(drag::DragRef d) {
  uint16_t down = 0;
  drag::GetDragModifiers(d, nullptr, &down, nullptr);
  return (down & ev::kCmdKey) != 0;
}

// Moves the drag mouse to the grid once, on entry. The snap flags go into the window's own record
// for the duration of the grid call and are put back afterwards; without that the command key
// would change the window's setting for good.
void SnapOnEntry(WindowRef window, drag::DragRef d) {
  WStateData* s = WindowStatePtr(window);
  if (!s) return;
  uint8_t saved = s->rulers.guideFlags;
  uint8_t snap = SnapFlags(s->rulers, CommandAtMouseDown(d));
  s->rulers.guideFlags = uint8_t((saved & ~(kSnapHorizontal | kSnapVertical)) | snap);
  Point mouse;
  drag::GetDragMouse(d, &mouse, nullptr);
  LargePoint p;
  LocalToLarge(window, win::GlobalToLocal(window, mouse), &p);
  WindowLargeToGrid(window, &p);
  Point local;
  LargeToLocal(window, p, &local);
  drag::SetDragMouse(d, win::LocalToGlobal(window, local));
  // The state is looked up afresh after the calls above, and nothing is restored when the window
  // no longer has one.
  if ((s = WindowStatePtr(window))) s->rulers.guideFlags = saved;
}

bool InRect(Point p, const Rect& r) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }

// The drag hilite of a content rectangle, inside it.
void ShowContentHilite(drag::DragRef d, const Rect& content) {
  gfx::OwnedRgn frame = gfx::NewOwnedRgn();
  gfx::RectRgn(frame.Get(), content);
  drag::ShowDragHilite(d, frame.Get(), true);
}

// Anything other than the data pane, null included, answers the data pane.
ClassProc OtherPane(ClassProc pane) { return pane == DataPaneClass() ? DrawWindClassProc() : DataPaneClass(); }

// The hilite-shown flag of a split window's pane of the class, in that
// pane's own record.
void ClearPaneHiliteFlag(WindowRef window, ClassProc pane) {
  const SplitInfo* split = SplitInfoOf(GetSplitInfo(window));
  int16_t i = split ? PaneForClass(split, pane) : -1;
  if (WStateData* r = i >= 0 ? PaneRecordOf(split->panes[i].record) : nullptr) r->dragState[1] = 0;
}

// Shows the hilite of the content rectangle while the drag mouse lies in
// it, and hides it once the mouse has left. In a split window the pane of
// the class is made current meanwhile, so the rectangle and the flag are
// the pane's; a drag shows one hilite, so the other pane's goes.
void HiliteContent(WindowRef window, drag::DragRef d, ClassProc pane) {
  // A null pane means an unsplit window, whose own state is used without a switch.
  Handle split = pane ? PreparePane(pane, window) : Handle();
  const WStateData* s = WindowStatePtr(window);
  if (s) {
    const Rect content = s->contentRect;
    const bool in = InRect(localMouse, content);
    if (in && !DragHiliteIsShown(window)) {
      ShowContentHilite(d, content);
      SetDropFlags(window, -1, 1);
      if (pane) ClearPaneHiliteFlag(window, OtherPane(pane));
    } else if (!in && DragHiliteIsShown(window)) {
      drag::HideDragHilite(d);
      SetDropFlags(window, -1, 0);
    }
  }
  // Each successful PreparePane is paired with this call, so the handler leaves the pane that was
  // current before in place.
  if (split) UnpreparePane(pane, window, split);
}

}  // namespace

bool DropAccepted(WindowRef window) {
  const WStateData* s = WindowStatePtr(window);
  return s && s->dragState[0] != 0;
}
bool DragHiliteIsShown(WindowRef window) {
  const WStateData* s = WindowStatePtr(window);
  return s && s->dragState[1] != 0;
}
// A negative argument leaves its flag alone: (-1, 0) clears only the hilite flag, (0, -1) only the
// acceptance.
void SetDropFlags(WindowRef window, int accepted, int hiliteShown) {
  WStateData* s = WindowStatePtr(window);
  if (!s) return;
  if (accepted >= 0) s->dragState[0] = int16_t(accepted);
  if (hiliteShown >= 0) s->dragState[1] = int16_t(hiliteShown);
}

int16_t DropTargetOf(WindowRef window, Point local) {
  if (!WindowStatePtr(window)) return kTargetNone;
  if (IsWindowSplit(window)) {
    Rect drawingPane;
    if (GetSplitPaneRect(window, true, &drawingPane)) {
      bool inDrawing = local.v >= drawingPane.top && local.v < drawingPane.bottom && local.h >= drawingPane.left &&
                       local.h < drawingPane.right;
      // Whatever lies outside the drawing pane counts as data, not just points within the data
      // pane's rectangle.
      return inDrawing ? kTargetDrawing : kTargetData;
    }
  }
  return TargetOfClass(window, GetWindowClassProc(window));
}

bool CarriesSlides(drag::DragRef d) { return EachItemCarriesOneOf(d, kSlideFlavors); }
bool IsDataPageTypeAvailable(drag::DragRef d) { return EachItemCarriesOneOf(d, kDataFlavors); }
bool IsDrawPageTypeAvailable(drag::DragRef d) { return EachItemCarriesOneOf(d, kDrawFlavors); }
bool IsLibraryTypeAvailable(drag::DragRef d) { return EachItemCarriesOneOf(d, kLibraryFlavors); }
bool IsBackgroundTypeAvailable(drag::DragRef d) { return EachItemCarriesOneOf(d, kBackgroundFlavors); }

bool TargetAccepts(int16_t target, drag::DragRef d) {
  switch (target) {
    case kTargetData: return IsDataPageTypeAvailable(d);
    case kTargetDrawing: return IsDrawPageTypeAvailable(d);
    case kTargetLibrary: return IsLibraryTypeAvailable(d);
    case kTargetBackground: return IsBackgroundTypeAvailable(d);
    case kTargetOutline: return EachItemCarriesOneOf(d, kOutlineFlavors);
    default: return false;
  }
}

// Takes and returns global points. The result keeps the origin's offset from the grid and differs
// from it by whole steps, where SnapOnEntry puts the mouse on the grid itself. A direction without
// snap keeps the mouse's own coordinate.
Point GridSteppedMouse(WindowRef window, Point mouse, Point origin, bool commandDown) {
  const WStateData* s = WindowStatePtr(window);
  if (!s) return mouse;
  RulerRec rulers = s->rulers;
  uint8_t snap = SnapFlags(rulers, commandDown);
  GridSpacing spacing = ReadGridSpacing(rulers);
  LargePoint m, o;
  LocalToLarge(window, win::GlobalToLocal(window, mouse), &m);
  LocalToLarge(window, win::GlobalToLocal(window, origin), &o);
  auto cell = [](int32_t x, int32_t whole, double exact) { return std::trunc((double(x) - whole / 2) / exact); };
  // With a spacing of 10, origin 23 and mouse 47, the cells are trunc(18 / 10) = 1 and trunc(42 /
  // 10) = 4, so the result is 23 + 3 * 10 = 53.
  auto step = [&](int32_t mx, int32_t ox, int32_t whole, double exact) {
    return int32_t(ox + std::trunc((cell(mx, whole, exact) - cell(ox, whole, exact)) * std::trunc(exact)));
  };
  LargePoint out = m;
  if (snap & kSnapHorizontal) out.h = step(m.h, o.h, spacing.wholeH, spacing.exactH);
  if (snap & kSnapVertical) out.v = step(m.v, o.v, spacing.wholeV, spacing.exactV);
  Point local;
  LargeToLocal(window, out, &local);
  return win::LocalToGlobal(window, local);
}

OSErr MyTrackingHandler(int16_t message, WindowRef window, void*, drag::DragRef d) {
  uint32_t attributes = 0;
  drag::GetDragAttributes(d, &attributes);
  switch (message) {
    case drag::kEnterHandler: SetDropFlags(window, 0, -1); return 0;
    case drag::kEnterWindow: {
      ourDragGlobals.paneCrossing = 0;
      libraryItem = -1;
      SetDropFlags(window, 0, 0);
      if (IsWindowSplit(window)) {
        ClearPaneHiliteFlag(window, DataPaneClass());
        ClearPaneHiliteFlag(window, DrawWindClassProc());
      }
      Point mouse;
      drag::GetDragMouse(d, &mouse, nullptr);
      int16_t target = DropTargetOf(window, win::GlobalToLocal(window, mouse));
      // A split window leaves here with acceptance still 0; the moves that follow set it for the
      // pane under the mouse.
      if (IsWindowSplit(window) || target == kTargetNone) return 0;
      SetDropFlags(window, TargetAccepts(target, d) ? 1 : 0, -1);
      if (target == kTargetDrawing || target == kTargetBackground) SnapOnEntry(window, d);
      return 0;
    }
    case drag::kInWindow: {
      Point mouse, origin;
      drag::GetDragMouse(d, &mouse, &origin);
      bool split = IsWindowSplit(window);
      // Uses the acceptance stored on entry, so the flavors of an unsplit window's drag are not
      // searched again on each move.
      if (!split && !DropAccepted(window)) return drag::kCantAcceptDragErr;
      int16_t target = DropTargetOf(window, win::GlobalToLocal(window, mouse));
      if (target == kTargetDrawing || target == kTargetBackground) {
        mouse = GridSteppedMouse(window, mouse, origin, CommandAtMouseDown(d));
        drag::SetDragMouse(d, mouse);
      }
      localMouse = win::GlobalToLocal(window, mouse);
      const bool outsideSender =
          (attributes & drag::kHasLeftSenderWindow) && !(attributes & drag::kInsideSenderWindow);
      const bool insideSender = (attributes & drag::kInsideSenderWindow) != 0;
      // In a split window the pane under the mouse is the target; over the
      // pane that is not in front the drag crosses panes, and coming back
      // it has just left that pane, whose hilite goes.
      ClassProc pane = nullptr, left = nullptr;
      if (split && (target == kTargetData || target == kTargetDrawing)) {
        ClassProc front = nullptr;
        CheckForSplitProc(window, &front);
        pane = target == kTargetDrawing ? DrawWindClassProc() : DataPaneClass();
        if (pane != front) {
          ourDragGlobals.paneCrossing = 1;
        } else if (ourDragGlobals.paneCrossing) {
          left = OtherPane(pane);
          ourDragGlobals.paneCrossing = 0;
        }
      }
      // localMouse now lies outside the pane just left, so this call takes the hiding branch of
      // HiliteContent.
      if (left && (outsideSender || insideSender)) HiliteContent(window, d, left);
      if (split) {
        bool accepted = TargetAccepts(target, d);
        SetDropFlags(window, accepted ? 1 : 0, -1);
        if (!accepted) return drag::kCantAcceptDragErr;
      }
      switch (target) {
        case kTargetData:
        case kTargetDrawing:
          // A drag of the program's own shows no hilite over the window it
          // came from, but over the other pane of a split one.
          if (outsideSender || (insideSender && ourDragGlobals.paneCrossing)) HiliteContent(window, d, pane);
          break;
        case kTargetLibrary:
        case kTargetOutline:
        case kTargetBackground: {
          if (target == kTargetLibrary) {
            // The library selects the item under the drag's mouse (the
            // insertion place) and scrolls.
            GetMouseParams request{};
            request.mouse = localMouse;
            request.given = 1;
            // Stays -1 if the window's answer names no item, and libraryItem then says none.
            request.item = -1;
            SendWindowMessage(window, kMsgGetMouse, reinterpret_cast<intptr_t>(&request));
            libraryItem = request.item;
          }
          const WStateData* s = WindowStatePtr(window);
          if (s) ShowContentHilite(d, s->contentRect);
          SetDropFlags(window, -1, 1);
          break;
        }
        default: break;
      }
      return 0;
    }
    case drag::kLeaveWindow:
      // A split window hides without asking the flags, since those belong to the separate panes
      // and the current one's may not tell of the other's hilite.
      if ((DragHiliteIsShown(window) && DropAccepted(window)) || IsWindowSplit(window)) drag::HideDragHilite(d);
      // A library the drag passed over selects its drag's start item again.
      if (DropTargetOf(window, localMouse) == kTargetLibrary)
        CallEntry(DropServicesNow(), &DropServices::reselectStartItem, window);
      // Acceptance ends with the leave, and MyReceiveDropHandler refuses a window without it. The
      // hilite flag is left for the next entry to clear.
      SetDropFlags(window, 0, -1);
      ourDragGlobals.paneCrossing = 0;
      return 0;
    default: return 0;
  }
}
