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
#include "platform/windows/windows.h"
#include "ui/windows/scroll_window.h"
#include "ui/windows/window_state.h"

DragGlobals ourDragGlobals = {0, 0, 0, 0, 0, 0};
Point mouseOffset = {0, 0};
Point localMouse = {0, 0};
WindowRef slidesDroppedOn = 0;
int16_t libraryItem = -1;

namespace {

const uint32_t kDataFlavors[] = {kFlavorText, kFlavorUnicode, kFlavorStyles, kFlavorFile};
const uint32_t kDrawFlavors[] = {kFlavorPICT, kFlavorMovie, kFlavorText, kFlavorStyles,
                                 kFlavorPDF, kFlavorObjects, kFlavorFile, kFlavorLibraryItem, kFlavorSlides};
const uint32_t kLibraryFlavors[] = {kFlavorObjects, kFlavorLibraryItem, kFlavorSlides};
const uint32_t kOutlineFlavors[] = {kFlavorFile, kFlavorLibraryItem, kFlavorSlides};
const uint32_t kSlideFlavors[] = {kFlavorSlides};
const uint32_t kBackgroundFlavors[] = {kFlavorPICT, kFlavorPDF, kFlavorText, kFlavorFile, kFlavorLibraryItem};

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
  if (commandDown) flags = flags ? 0 : (kSnapHorizontal | kSnapVertical);
  return flags;
}

bool CommandAtMouseDown(drag::DragRef d) {
  uint16_t down = 0;
  drag::GetDragModifiers(d, nullptr, &down, nullptr);
  return (down & ev::kCmdKey) != 0;
}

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
  if ((s = WindowStatePtr(window))) s->rulers.guideFlags = saved;
}

void HiliteContent(WindowRef window, drag::DragRef d, bool inside) {
  const WStateData* s = WindowStatePtr(window);
  if (!s) return;
  Rect content = s->contentRect;
  bool in = localMouse.v >= content.top && localMouse.v < content.bottom && localMouse.h >= content.left &&
            localMouse.h < content.right;
  if (in && inside && !DragHiliteIsShown(window)) {
    drag::ShowDragHilite(d, content);
    SetDropFlags(window, -1, 1);
  } else if ((!in || !inside) && DragHiliteIsShown(window)) {
    drag::HideDragHilite(d);
    SetDropFlags(window, -1, 0);
  }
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
      Point mouse;
      drag::GetDragMouse(d, &mouse, nullptr);
      int16_t target = DropTargetOf(window, win::GlobalToLocal(window, mouse));
      if (IsWindowSplit(window) || target == kTargetNone) return 0;
      SetDropFlags(window, TargetAccepts(target, d) ? 1 : 0, -1);
      if (target == kTargetDrawing || target == kTargetBackground) SnapOnEntry(window, d);
      return 0;
    }
    case drag::kInWindow: {
      Point mouse, origin;
      drag::GetDragMouse(d, &mouse, &origin);
      bool split = IsWindowSplit(window);
      if (!split && !DropAccepted(window)) return drag::kCantAcceptDragErr;
      int16_t target = DropTargetOf(window, win::GlobalToLocal(window, mouse));
      if (target == kTargetDrawing || target == kTargetBackground) {
        mouse = GridSteppedMouse(window, mouse, origin, CommandAtMouseDown(d));
        drag::SetDragMouse(d, mouse);
      }
      localMouse = win::GlobalToLocal(window, mouse);
      if (split) {
        bool accepted = TargetAccepts(target, d);
        SetDropFlags(window, accepted ? 1 : 0, -1);
        if (!accepted) return drag::kCantAcceptDragErr;
      }
      bool outsideSender = (attributes & drag::kHasLeftSenderWindow) && !(attributes & drag::kInsideSenderWindow);
      switch (target) {
        case kTargetData:
        case kTargetDrawing: HiliteContent(window, d, outsideSender); break;
        case kTargetLibrary:
        case kTargetOutline:
        case kTargetBackground: {
          if (target == kTargetLibrary) {
            // The library selects the item under the drag's mouse (the
            // insertion place) and scrolls.
            GetMouseParams request{};
            request.mouse = localMouse;
            request.given = 1;
            request.item = -1;
            SendWindowMessage(window, kMsgGetMouse, reinterpret_cast<intptr_t>(&request));
            libraryItem = request.item;
          }
          const WStateData* s = WindowStatePtr(window);
          if (s) drag::ShowDragHilite(d, s->contentRect);
          SetDropFlags(window, -1, 1);
          break;
        }
        default: break;
      }
      return 0;
    }
    case drag::kLeaveWindow:
      if (DragHiliteIsShown(window) && DropAccepted(window)) drag::HideDragHilite(d);
      // A library the drag passed over selects its drag's start item again.
      if (DropTargetOf(window, localMouse) == kTargetLibrary)
        CallEntry(DropServicesNow(), &DropServices::reselectStartItem, window);
      SetDropFlags(window, 0, -1);
      ourDragGlobals.paneCrossing = 0;
      return 0;
    default: return 0;
  }
}
