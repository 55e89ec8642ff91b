// Keys of a drawing window (see window_keys.h).
#include "drawing/window/window_keys.h"

#include "document/notebook_services.h"
#include "drawing/elements/poly_class.h"
#include "drawing/window/drawing_class.h"
#include "drawing/window/tool_hooks.h"
#include "drawkit/table_edit.h"
#include "drawkit/update_area.h"
#include "drawing/window/drag_move.h"
#include "drawing/window/drawing_tools.h"
#include "drawing/window/chart_window_services.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/grids.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/split_panes.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call_if.h"
#include "platform/events/input.h"
#include "ui/windows/window_state.h"
#include "sheet/cell_entry.h"

namespace {

// Turns key presses in a drawing window into tool changes, deselection, scrolling, deleting and
// small moves. HandleDrawKeys unpacks the event and passes it to DrawKey, whose answer decides
// whether the event ends there or goes on to other handlers. Deleting, scrolling and arrow steps
// are sent as messages to the window's class, adjusted for a split window, instead of being done
// in place. NudgeSelection moves the selected elements by a given offset and has their old and new
// places redrawn.
constexpr uint32_t kCommandClear = 0x636C6561;   // 'clea'
// Command-Option with the character Option makes of R (the registered sign)
// turns the selected chart's baseline over; the desktop's Command and
// Option keys give R itself, so its key counts too.
constexpr uint8_t kBaselineCharacter = 0xA8;
constexpr uint16_t kKeyR = 15;
// Page positions count 256 units to the point, so a plain arrow key moves the selection by 256.
constexpr int32_t kPoint = 256;

// The handler's data pointer holds the window reference itself as a number, so there is no memory
// behind it to read or free.
WindowRef WindowOf(void* data) { return WindowRef(reinterpret_cast<uintptr_t>(data)); }

void Dirty() {
  SetDirty(1);
}

bool AnySelected(WindowRef window) {
  Handle h = WindowOtherInfo(window);
  if (!h || mem::GetSize(h) < int32_t(sizeof(OtherDrawData))) return false;
  const OtherDrawData* info = reinterpret_cast<const OtherDrawData*>(*h);
  return info->oneSelected || info->severalSelected;
}

void ScrollPage(WindowRef window, uint16_t direction) {
  WindowScrollParams request{};
  request.window = window;
  request.direction = direction;
  QPSendMessage(ChangeClassIfSplit(window, DrawWindClassProc()), kMsgScroll, intptr_t(window),
                reinterpret_cast<intptr_t>(&request));
}

// An arrow step of (dv, dh) points, or grid steps with Shift.
void Step(WindowRef window, int32_t dv, int32_t dh, bool shift) {
  WStateData* s = WindowStatePtr(window);
  // With nothing selected no message goes out and the document is not marked dirty.
  if (!s || !AnySelected(window)) return;
  int32_t stepV = kPoint, stepH = kPoint;
  if (shift) {
    GridSpacing grid = ReadGridSpacing(s->rulers);
    stepV = grid.wholeV;
    stepH = grid.wholeH;
  }
  // The callers pass -1, 0 or 1, so Left gives {0, -256}, and with Shift {0, -wholeH}.
  LargePoint offset{dv * stepV, dh * stepH};
  QPSendMessage(ChangeClassIfSplit(window, DrawWindClassProc()), kMsgNudgeSelection, intptr_t(window),
                reinterpret_cast<intptr_t>(&offset));
  Dirty();
}

// The tool through the palette, so that it shows it (the window alone
// without one).
void ToTool(WindowRef window, int16_t tool) {
  if (CallEntryIf(DrawingTools(), &DrawingToolHooks::setToolPalette, window, tool)) return;
  if (WStateData* s = WindowStatePtr(window)) s->tool = tool;
}

}  // namespace

bool DrawKey(WindowRef window, uint16_t keyCode, uint32_t modifiers, uint8_t character) {
  WStateData* s = WindowStatePtr(window);
  if (!s) return false;
  // This comes before the key is looked at, so even a key with no meaning of its own ends the
  // polygon and brings back the arrow.
  if (SetPolyMode(0)) ToTool(window, kToolArrow);   // a polygon in progress ends
  // Every key with both Command and Option ends in this block, matched or not, so such an arrow
  // key does not move the selection. Chart ids 0 and -1 both mean there is no chart to act on.
  if ((modifiers & ev::kCmdKey) && (modifiers & ev::kOptionKey)) {
    Handle h = WindowOtherInfo(window);
    const int16_t chart = h && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData))
                              ? reinterpret_cast<const OtherDrawData*>(*h)->selectedChartId
                              : int16_t(-1);
    if ((character == kBaselineCharacter || keyCode == kKeyR) && chart != 0 && chart != -1)
      CallChartWindow(&ChartWindowServices::toggleBaseline, window, chart);
    return false;
  }
  bool shift = modifiers & ev::kShiftKey;
  switch (keyCode) {
    case kDrawKeyReturn: ToTool(window, kToolArrow); break;
    case kDrawKeySpace:
      // The palette's own answer to tool -1.
      CallDrawingTool(&DrawingToolHooks::setToolPalette, window, -1);
      break;
    case kDrawKeyDelete:
      if (AnySelected(window)) {
        // Delete travels as the Clear menu command, so the key and the menu share one path.
        MenuCommandRecord record{window, kCommandClear};
        QPSendMessage(ChangeClassIfSplit(window, DrawWindClassProc()), kMsgMenuCommand, intptr_t(window),
                      reinterpret_cast<intptr_t>(&record));
      }
      break;
    case kDrawKeyEscape: UnHiliteAll(window, WindowElementTable(window)); GetSelectedInfo(window); break;
    // Only the two page keys answer true and so use the event up. The other keys are passed on
    // even after they have acted.
    case kDrawKeyPageUp: ScrollPage(window, kScrollPageUp); return true;
    case kDrawKeyPageDown: ScrollPage(window, kScrollPageDown); return true;
    case kDrawKeyLeft: Step(window, 0, -1, shift); break;
    case kDrawKeyRight: Step(window, 0, 1, shift); break;
    case kDrawKeyDown: Step(window, 1, 0, shift); break;
    case kDrawKeyUp: Step(window, -1, 0, shift); break;
    default: break;
  }
  return false;
}

OSStatus HandleDrawKeys(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  WindowRef window = WindowOf(data);
  uint32_t code = 0, modifiers = 0;
  // The key code is required. Modifiers and character are optional and stay 0 when the event lacks
  // them.
  if (!window || !event || ev::GetParamUInt32(event, ev::kParamKeyCode, ev::kTypeUInt32, &code) != 0)
    return ev::kEventNotHandledErr;
  ev::GetParamUInt32(event, ev::kParamKeyModifiers, ev::kTypeUInt32, &modifiers);
  uint8_t character = 0;
  ev::GetEventParameter(event, ev::kParamKeyChar, ev::kTypeChar, nullptr, 1, nullptr, &character);
  return DrawKey(window, uint16_t(code), modifiers, character) ? 0 : ev::kEventNotHandledErr;
}

void InstallDrawKeys(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  // A window that already has a handler keeps it; a second one would make each key act twice.
  if (!s || s->keyHandler) return;
  static const ev::EventTypeSpec kKeys[] = {{ev::kClassKeyboard, ev::kRawKeyDown},
                                            {ev::kClassKeyboard, ev::kRawKeyRepeat}};
  EventHandlerRef handler = 0;
  ev::InstallEventHandler(win::GetWindowEventTarget(window), HandleDrawKeys, 2, kKeys,
                          reinterpret_cast<void*>(uintptr_t(window)), &handler);
  // The state is looked up again because the pointer from before the installation may no longer
  // hold.
  if ((s = WindowStatePtr(window))) s->keyHandler = handler;
}

void RemoveDrawKeys(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  if (!s || !s->keyHandler) return;
  ev::RemoveEventHandler(s->keyHandler);
  // Clearing the field makes a second removal do nothing and lets InstallDrawKeys attach a handler
  // again.
  s->keyHandler = 0;
}

int32_t NudgeSelection(WindowRef window, LargePoint offset) {
  Handle table = WindowElementTable(window);
  LargeRect bounds;
  // Without bounds there is nothing to move or redraw. They are measured before the move, since
  // the old place must be redrawn too.
  if (!TableLRect(window, table, &bounds, true)) return 0;
  OffsetATable(window, table, true, offset.v, offset.h);
  InvalXRect(window, &bounds);
  // The same rectangle is shifted by the offset to cover the new place, which saves measuring the
  // table again.
  OffsetLRect(&bounds, offset.h, offset.v);
  InvalXRect(window, &bounds);
  return 0;
}
