// The receive handler, drops on data sheets and the window's drag
// handlers (see drop_receive.h).
#include "drawing/window/drop_receive.h"

#include <cstring>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "foundation/entry_call.h"
#include "foundation/entry_call_if.h"
#include "foundation/entry_fallback.h"
#include "sheet/cell_entry.h"
#include "sheet/sheet_clipboard.h"
#include "sheet/sheet_drawing.h"
#include "sheet/sheet_undo.h"
#include "sheet/sheet_geometry.h"
#include "sheet/sheet_text.h"
#include "document/sheet_tokens.h"
#include "drawkit/large_coords.h"
#include "drawing/window/drop_tracking.h"
#include "drawing/window/page_drops.h"
#include "drawing/window/pending_paste.h"
#include "drawing/window/pictograph_commands.h"
#include "drawing/window/split_panes.h"
#include "platform/encoding/encoding.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/memory/owned_handle.h"
#include "platform/windows/windows.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"

namespace {

constexpr int16_t kLastDataService = 10;

void Dirty() {
  SetDirty(1);
}

// The service of a dropped file: by its type, else by its extension in the list.
int16_t ServiceOf(FileFlavor* file, int16_t listKind) {
  if (file->fileType != 0) return getServiceTypeFromFileType(*file);
  return getFileAndServiceTypeFromExtentsion(file, listKind);
}

void SelectCellAt(WindowRef window, Point local) {
  SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
  if (!sheet) return;
  LargePoint p;
  LocalToLarge(window, local, &p);
  SheetCell cell;
  LPointToCell(window, p.v, p.h, &cell);
  sheet = CurrentSheet(GetCurrentNoteBook());
  sheet->currentRow = sheet->selTop = sheet->selBottom = cell.row;
  sheet->currentColumn = sheet->selLeft = sheet->selRight = cell.column;
}

// Text files dropped on the outline or a slide view go to the import; a
// library item of this program becomes a new slide.
OSErr DropOnOutline(WindowRef window, drag::DragRef d, uint16_t items) {
  for (uint16_t i = 1; i <= items; ++i) {
    drag::ItemRef item;
    if (drag::GetDragItemReferenceNumber(d, i, &item)) continue;
    std::string bytes;
    if (drag::GetFlavorData(d, item, kFlavorLibraryItem, &bytes) == 0) {
      WindowRef library = 0;
      int16_t index = -1;
      if (bytes.size() == size_t(kLibraryFlavorSize)) {
        std::memcpy(&library, bytes.data(), 4);
        std::memcpy(&index, bytes.data() + 4, 2);
        if (win::IsValidWindow(library)) CallEntry(DropServicesNow(), &DropServices::librarySlide, library, index, window);
      }
      continue;
    }
    FileFlavor file;
    if (drag::GetFlavorData(d, item, kFlavorFile, &bytes) || !ReadFileFlavor(bytes, &file)) continue;
    int16_t service = ServiceOf(&file, kDataTypeList);
    if (service < 1 || service > kLastDataService) continue;
    droppedFileFiling = file;
    droppedFileServiceType = service;
    pasteWindow = window;
    pasteFileData = 1;
    ReceiveDrop();
  }
  return 0;
}

OSErr DropOnDataSheet(WindowRef window, drag::DragRef d, uint32_t attributes, uint16_t down, uint16_t up,
                      uint16_t items) {
  bool move = (attributes & drag::kInsideSenderWindow) && !((down | up) & ev::kOptionKey);
  std::string utf16;
  // A drop of files none of which the sheet imports is refused rather than
  // taken with nothing done: a file from the desktop then goes to Open,
  // which says why it cannot open it.
  bool fileRefused = false, fileTaken = false;
  for (uint16_t i = 1; i <= items; ++i) {
    drag::ItemRef item;
    if (drag::GetDragItemReferenceNumber(d, i, &item)) continue;
    std::string text;
    OSErr err = drag::GetFlavorData(d, item, kFlavorUnicode, &text);
    if (err == 0) utf16 += text.substr(0, text.size() & ~size_t(1));
    else if (err != drag::kFlavorNotFoundErr) return err;
    std::string bytes;
    err = drag::GetFlavorData(d, item, kFlavorFile, &bytes);
    if (err && err != drag::kFlavorNotFoundErr) return err;
    FileFlavor file;
    if (err || !ReadFileFlavor(bytes, &file)) continue;
    int16_t service = ServiceOf(&file, kDataTypeList);
    if (file.fileType == 0 || service < 1 || service > kLastDataService) {
      fileRefused = true;
    } else {
      fileTaken = true;
      SelectCellAt(window, localMouse);
      droppedFileFiling = file;
      droppedFileServiceType = service;
      pasteWindow = window;
      pasteFileData = 1;
      ReceiveDrop();
    }
  }
  std::string utf8;
  if (utf16.empty()) return fileRefused && !fileTaken ? drag::kCantAcceptDragErr : 0;
  if (!enc::ToUTF8(utf16, enc::Encoding::kUTF16LE, &utf8)) {
    // Unconvertible characters become '?', one by one.
    for (size_t k = 0; k + 1 < utf16.size(); k += 2) {
      std::string one;
      utf8 += enc::ToUTF8(utf16.substr(k, 2), enc::Encoding::kUTF16LE, &one) ? one : std::string("?");
    }
  }
  if (utf8.size() > size_t(kMaxDroppedText)) utf8.resize(kMaxDroppedText);
  if (utf8.empty()) return 0;
  if (attributes & drag::kHasLeftSenderWindow) drag::HideDragHilite(d);
  Dirty();
  CommitUndo(window);
  const int16_t source[4] = {ourDragGlobals.sourceTop, ourDragGlobals.sourceLeft, ourDragGlobals.sourceBottom,
                             ourDragGlobals.sourceRight};
  DataViewDropText(window, utf8, localMouse, move, source);
  return 0;
}

}  // namespace

Handle ConvertDragTextToCells(const std::string& utf8) { return TextToCell(utf8, kTabDelimiter); }

int16_t DataViewDropText(WindowRef window, const std::string& utf8, Point drop, bool move, const int16_t source[4]) {
  Rect active;
  const WStateData* s = WindowStatePtr(window);
  if (!s) return 1;
  active = s->activeRect;
  if (drop.v < active.top || drop.v >= active.bottom || drop.h < active.left || drop.h >= active.right) return 1;
  // What is being typed goes into its cell first, so that the move and its
  // undo see it.
  if (SheetRec* sheet = CurrentSheet(GetCurrentNoteBook()); sheet && (sheet->flags & kSheetEditDirty)) {
    if (MoveEditToCell(window) == 0) UpdateCurrentCell(window);
  }
  CellRect from{source[0], source[1], source[2], source[3]};
  if (move) {
    // A move within the sheet is undone as one: the whole sheet is saved
    // before the source block is cleared.
    SaveRectUndo(window, nullptr, kUndoDrop);
    if (const mem::OwnedHandle copy{CellsToBlock(&from)}) {
      ClearSelectedCells(&from);
      MoveCellToEdit(window);
    }
  } else {
    // A copy keeps the block where it was under the mouse, unless that puts it outside the sheet.
    Point moved{int16_t(drop.v - mouseOffset.v), int16_t(drop.h - mouseOffset.h)};
    if (moved.v >= active.top && moved.h >= active.left) drop = moved;
  }
  SelectCellAt(window, drop);
  if (SheetRec* sheet = CurrentSheet(GetCurrentNoteBook())) {
    sheet->selBottom = int16_t(sheet->selTop + (from.bottom - from.top));
    sheet->selRight = int16_t(sheet->selLeft + (from.right - from.left));
  }
  if (const mem::OwnedHandle cells{ConvertDragTextToCells(utf8)}) PasteData(cells.Get(), 1, move ? 0 : 1);
  Dirty();
  return 1;
}

OSErr MyReceiveDropHandler(WindowRef window, void*, drag::DragRef d) {
  if (!DropAccepted(window)) return drag::kCantAcceptDragErr;
  // The drop is the receiving window's notebook's, whichever notebook is
  // current (a drag from another notebook's window leaves that one current).
  const WindowDocumentScope document(window);
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  Point mouse;
  drag::GetDragMouse(d, &mouse, nullptr);
  localMouse = win::GlobalToLocal(window, mouse);
  int16_t target = DropTargetOf(window, localMouse);
  // In a split window a drop on the pane that is not in front is that
  // pane's: it is made current for the drop, and put back after.
  ClassProc switchedTo = target == kTargetData || target == kTargetDrawing ? InactivePaneAt(window, localMouse) : nullptr;
  Handle prepared;
  ASheetToken front{-1, -1};
  if (switchedTo) {
    GetFrontSheet(window, &front);
    prepared = PreparePane(switchedTo, window);
    if (!prepared) {
      gfx::SetPort(saved);
      return drag::kCantAcceptDragErr;
    }
  }
  uint32_t attributes = 0;
  uint16_t down = 0, up = 0, items = 0;
  drag::GetDragAttributes(d, &attributes);
  drag::GetDragModifiers(d, nullptr, &down, &up);
  drag::CountDragItems(d, &items);
  OSErr result;
  if (CarriesSlides(d)) {
    // Slides are copied by their sender once the drag is over; an outliner
    // and the sender's own window take none.
    const bool outliner = GetWindowClassProc(window) == NotebookServicesNow().outlinerClass;
    const bool takes = target == kTargetDrawing || target == kTargetLibrary || (target == kTargetOutline && !outliner);
    result = takes && !(attributes & drag::kInsideSenderWindow) ? OSErr(0) : OSErr(drag::kCantAcceptDragErr);
    if (result == 0) slidesDroppedOn = window;
    target = kTargetNone;
  } else {
    result = drag::kCantAcceptDragErr;
  }
  switch (target) {
    case kTargetData: result = DropOnDataSheet(window, d, attributes, down, up, items); break;
    case kTargetDrawing:
    case kTargetBackground: result = DropOnDrawing(window, d, attributes, down, up, items, switchedTo != nullptr); break;
    case kTargetOutline: result = DropOnOutline(window, d, items); break;
    case kTargetLibrary:
      result = CallEntryOr(DropServicesNow(), OSErr(drag::kCantAcceptDragErr), &DropServices::libraryDrop, window, d);
      break;
    default: break;
  }
  SetDropFlags(window, -1, 0);
  if (switchedTo) {
    UnpreparePane(switchedTo, window, prepared);
    if (front.id != -1) SetFrontSheet(window, GetCurrentNoteBook(), front);
  }
  gfx::SetPort(saved);
  return result;
}

void InstallDragWindowHandlers(WindowRef window) {
  ourDragGlobals.dragKind = kNoDrag;
  if (drag::InstallTrackingHandler(MyTrackingHandler, window, &ourDragGlobals) == drag::kDuplicateHandlerErr) {
    drag::RemoveTrackingHandler(MyTrackingHandler, window);
    drag::InstallTrackingHandler(MyTrackingHandler, window, &ourDragGlobals);
  }
  if (drag::InstallReceiveHandler(MyReceiveDropHandler, window, &ourDragGlobals) == drag::kDuplicateHandlerErr) {
    drag::RemoveReceiveHandler(MyReceiveDropHandler, window);
    drag::InstallReceiveHandler(MyReceiveDropHandler, window, &ourDragGlobals);
  }
  mouseOffset = Point{0, 0};
}

void RemoveDragWindowHandlers(WindowRef window) {
  drag::RemoveTrackingHandler(MyTrackingHandler, window);
  drag::RemoveReceiveHandler(MyReceiveDropHandler, window);
}
