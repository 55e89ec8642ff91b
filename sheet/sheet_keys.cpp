// The data window's keys and the edit line's handlers (see sheet_keys.h).
#include "sheet/sheet_keys.h"

#include <algorithm>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "sheet/cell_entry.h"
#include "sheet/data_menu.h"
#include "sheet/data_window.h"
#include "sheet/sheet_clipboard.h"
#include "sheet/sheet_drawing.h"
#include "sheet/sheet_geometry.h"
#include "sheet/sheet_services.h"
#include "sheet/sheet_text.h"
#include "sheet/sheet_undo.h"
#include "foundation/dispatch.h"
#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "platform/menus/menus.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"

namespace {

// Turns key, menu and click events on the data window's edit line into moves of the cell
// selection, commands or typing. InstallEditLineHandlers passes the window as handler data, which
// is turned back into a window here. For a move, SheetKey first writes a changed edit line to its
// cell, then shifts the selection and loads the new cell; a refused entry stops the move. Handlers
// answer kEventNotHandledErr to let an event go on to its normal handling.
WindowRef WindowOf(void* data) { return WindowRef(reinterpret_cast<uintptr_t>(data)); }

// The request is a local whose address travels as the message parameter, so it holds only until
// SendWindowMessage returns.
void ScrollPage(WindowRef window, uint16_t direction) {
  WindowScrollParams request{};
  request.window = window;
  request.direction = direction;
  SendWindowMessage(window, kMsgScroll, reinterpret_cast<intptr_t>(&request));
}

// The sheet's undo service comes first when one is installed; without it the window's own undo
// runs. UndoAllowed asks in the same order, so the menu item offers what this does.
int16_t Undo() {
  if (HasDataSheet(&DataSheetServices::undoItemDo)) return CallDataSheet(&DataSheetServices::undoItemDo);
  return DoUndo(GetCurrentDocumentWindow());
}

// The Undo item names the pending action (or says there is none) whenever
// its state is asked for, as the menu's own check does.
bool UndoAllowed() {
  if (HasDataSheet(&DataSheetServices::undoItemCheck)) return CallDataSheet(&DataSheetServices::undoItemCheck) != 0;
  return SetUndoMessage(GetCurrentDocumentWindow());
}

// Arrow, paging, Home and End keys are absent from the table because SheetKey's switch takes them
// before it asks.
bool TypesNothing(uint16_t keyCode) {
  static constexpr uint16_t kFunctionKeys[] = {122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111};  // F1 to F12
  return keyCode == kKeyEscape || std::find(std::begin(kFunctionKeys), std::end(kFunctionKeys), keyCode) !=
                                      std::end(kFunctionKeys);
}

bool EditCommand(uint32_t command) {
  switch (command) {
    case kCmdUndo: case kCmdSelectAll: case kCmdPaste: case kCmdClear: case kCmdCopy: case kCmdCut: return true;
    default: return false;
  }
}

}  // namespace

void EditSelection() {
  MakeEditDirty();
  SetDirty(1);
}

bool SheetKey(WindowRef window, uint16_t keyCode, uint32_t modifiers) {
  SheetRec* sheet = CurrentDataSheet();
  if (!window || !sheet) return false;
  bool extend = modifiers & ev::kShiftKey;
  // Other modifier bits, such as Caps Lock, are masked off so that they cannot spoil the test for
  // Shift alone.
  uint32_t mods = modifiers & (ev::kCmdKey | ev::kShiftKey | ev::kOptionKey | ev::kControlKey);
  bool onlyShift = mods == ev::kShiftKey;
  int32_t dr = 0, dc = 0;
  switch (keyCode) {
    case kKeyHome: dr = -sheet->currentRow; dc = -sheet->currentColumn; break;
    case kKeyEnd: {
      int32_t size = CellGetSize(sheet->data);
      dr = CellSizeRows(size) - sheet->currentRow;
      dc = CellSizeColumns(size) - sheet->currentColumn;
      break;
    }
    case kKeyPageUp: ScrollPage(window, kScrollPageUp); return true;
    case kKeyPageDown: ScrollPage(window, kScrollPageDown); return true;
    case kKeyLeft: dc = -1; break;
    case kKeyRight: dc = 1; break;
    case kKeyDown: dr = 1; break;
    case kKeyUp: dr = -1; break;
    case kKeyReturn:
    // Shift alone reverses Return, Enter and Tab, so here it must not also extend the selection.
    case kKeyEnter: dr = onlyShift ? -1 : 1; extend = false; break;
    case kKeyTab: dc = onlyShift ? -1 : 1; extend = false; break;
    case kKeySpace:
      // Control and Shift with Space paste the sample data; Space without both of them falls
      // through to typing.
      if ((mods & (ev::kControlKey | ev::kShiftKey)) == (ev::kControlKey | ev::kShiftKey)) {
        PasteSampleData(kSampleDataId, 1);
        return true;
      }
      [[fallthrough]];
    default:
      // A key with Command is a menu's key or nothing, and Escape and the
      // function keys type nothing: they change neither the edit line nor
      // the notebook, and leave the Undo that was there (the Escape that
      // cancels a dialog reaches the sheet too).
      if (!(mods & ev::kCmdKey) && !TypesNothing(keyCode)) EditSelection();
      return false;
  }
  if (dr == 0 && dc == 0) {
    MoveCellToEdit(window);
    return true;
  }
  if (sheet->flags & kSheetEditDirty) {
    // A refused entry stays in the edit line; one too long has said so in
    // its alert (or beeped), any other failure beeps.
    if (int16_t result = MoveEditToCell(window); result != 0) {
      if (result != kEntryTooLong) ev::SysBeep(1);
      return true;
    }
    UpdateCurrentCell(window);
  }
  // The entry code above may have moved the notebook's records, so the sheet pointer is taken
  // afresh before its selection is read.
  sheet = CurrentDataSheet();
  // The 32-bit copies keep the sums below from wrapping before they are limited to a 16-bit cell
  // address.
  int32_t top = sheet->selTop, left = sheet->selLeft, bottom = sheet->selBottom, right = sheet->selRight;
  // Extending moves just the edge on the side of the key. From the single cell at row 5, column 3,
  // Shift+Home gives dr -5 and dc -3: top and left become 0, bottom and right stay 5 and 3.
  if (extend) {
    if (dc > 0) right += dc;
    if (dc < 0) left += dc;
    if (dr > 0) bottom += dr;
    if (dr < 0) top += dr;
    top = std::max(top, 0);
    left = std::max(left, 0);
    if (bottom < top) bottom = top;
    if (right < left) right = left;
  } else {
    top = std::max<int32_t>(top + dr, 0);
    left = std::max<int32_t>(left + dc, 0);
    bottom = top;
    right = left;
  }
  auto limitColumn = [](int32_t c) { return std::min<int32_t>(c, kLastPasteColumn); };
  auto limitRow = [](int32_t r) { return std::min<int32_t>(r, kLastPasteRow); };
  CellRect rect{int16_t(limitRow(top)), int16_t(limitColumn(left)), int16_t(limitRow(bottom)),
                int16_t(limitColumn(right))};
  // A step of at most one row and one column goes to MoveCellSelection as a difference; rect
  // serves the longer jumps of Home and End, which then scroll its top left cell into view.
  if (std::abs(dr) <= 1 && std::abs(dc) <= 1) {
    MoveCellSelection(window, int16_t(dc), int16_t(dr));
  } else {
    MoveCellSelectionTo(&rect, 1, 1);
    ScrollCellIntoView(window, SheetCell{rect.top, rect.left}, int16_t(dc), int16_t(dr));
  }
  MoveCellToEdit(window);
  return true;
}

OSStatus MyKeyHandler(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  WindowRef window = WindowOf(data);
  uint32_t code = 0, modifiers = 0;
  if (!window || ev::GetParamUInt32(event, ev::kParamKeyCode, ev::kTypeUInt32, &code) != 0)
    return ev::kEventNotHandledErr;
  // The result is not tested: modifiers starts at 0, so an event without them counts as an
  // unmodified key.
  ev::GetParamUInt32(event, ev::kParamKeyModifiers, ev::kTypeUInt32, &modifiers);
  return SheetKey(window, uint16_t(code), modifiers) ? 0 : ev::kEventNotHandledErr;
}

OSStatus MyEditMenuHandler(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  WindowRef window = WindowOf(data);
  ev::Command command{};
  if (ev::GetEventParameter(event, ev::kParamDirectObject, ev::kTypeCommand, nullptr, sizeof command, nullptr,
                            &command) != 0 ||
      command.menuRef == 0 || !EditCommand(command.commandID))
    return ev::kEventNotHandledErr;
  // One handler serves two events: kCommandProcess carries the command out, while
  // kCommandUpdateStatus only settles whether the menu item is enabled.
  if (ev::GetEventKind(event) == ev::kCommandProcess) {
    int16_t done = 0;
    if (command.commandID == kCmdUndo) {
      done = Undo();
    } else {
      DataMenuCommand record{window, command.commandID};
      done = DoDataMenus(&record);
    }
    return done ? 0 : ev::kEventNotHandledErr;
  }
  bool allowed = command.commandID == kCmdUndo ? UndoAllowed() : CheckDataMenus(command.commandID) != 0;
  if (!allowed) return ev::kEventNotHandledErr;
  menus::EnableMenuItem(MenuRef(command.menuRef), command.menuItem);
  return 0;
}

OSStatus MyControlClickHandler(ev::EventHandlerCallRef, ev::EventRef, void*) {
  // Marked before the control sees the click; the answer is not handled in every case, so the
  // click still reaches the edit line.
  MakeEditDirty();
  return ev::kEventNotHandledErr;
}

bool MyMakeCellDirtyHandler(ControlRef control, char*, uint32_t) {
  if (ctl::IsValidControl(control) && ctl::GetControlOwner(control)) MakeEditDirty();
  return true;
}

void InstallEditLineHandlers(WindowRef window, ControlRef editLine) {
  EventTargetRef target = ctl::GetControlEventTarget(editLine);
  void* data = reinterpret_cast<void*>(uintptr_t(window));
  static const ev::EventTypeSpec kKeys[] = {{ev::kClassKeyboard, ev::kRawKeyDown},
                                            {ev::kClassKeyboard, ev::kRawKeyRepeat}};
  static const ev::EventTypeSpec kCommands[] = {{ev::kClassCommand, ev::kCommandProcess},
                                                {ev::kClassCommand, ev::kCommandUpdateStatus}};
  static const ev::EventTypeSpec kClicks[] = {{ev::kClassControl, ev::kControlClick}};
  // The counts must match the lengths of the event lists: two kinds each for keys and commands,
  // one for clicks.
  ev::InstallEventHandler(target, MyKeyHandler, 2, kKeys, data, nullptr);
  ev::InstallEventHandler(target, MyEditMenuHandler, 2, kCommands, data, nullptr);
  ev::InstallEventHandler(target, MyControlClickHandler, 1, kClicks, data, nullptr);
  ctl::SetEditKeyFilter(editLine, procs::RefOf(&MyMakeCellDirtyHandler));
  ctl::SetEditTakesWideText(editLine, true);  // a cell holds UTF-8
}
