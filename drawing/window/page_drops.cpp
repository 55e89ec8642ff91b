// Moves and inserts of drops on drawing views (see page_drops.h).
#include "drawing/window/page_drops.h"

#include <cstring>

#include "document/notebook_services.h"
#include "drawing/window/port_bounds.h"
#include "drawkit/element_messages.h"
#include "drawing/elements/pdf_class.h"
#include "drawing/elements/pict_class.h"
#include "drawing/elements/rect_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/selection_edits.h"
#include "drawkit/tracking.h"
#include "drawkit/update_area.h"
#include "drawing/window/draw_undo.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/pending_paste.h"
#include "drawing/window/drop_tracking.h"
#include "drawing/window/grids.h"
#include "drawing/window/rulers.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/split_panes.h"
#include "foundation/entry_call.h"
#include "foundation/entry_call_if.h"
#include "foundation/entry_fallback.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/media/movie.h"
#include "platform/memory/owned_handle.h"
#include "platform/windows/windows.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"
#include "sheet/cell_entry.h"

namespace {

PageDropServices gPage = {};

void Dirty() {
  SetDirty(1);
}

// A grid snap with command at mouse-up swapping the window's snapping for it.
void Snap(WindowRef window, LargePoint* p, bool commandUp) {
  WStateData* s = WindowStatePtr(window);
  if (!s) return;
  uint8_t saved = s->rulers.guideFlags;
  if (commandUp) {
    uint8_t snap = saved & (kSnapHorizontal | kSnapVertical);
    s->rulers.guideFlags = uint8_t((saved & ~(kSnapHorizontal | kSnapVertical)) |
                                   (snap ? 0 : (kSnapHorizontal | kSnapVertical)));
  }
  WindowLargeToGrid(window, p);
  if ((s = WindowStatePtr(window))) s->rulers.guideFlags = saved;
}

void MoveWithinPage(WindowRef window, drag::DragRef d, uint16_t up) {
  Handle table = WindowElementTable(window);
  LargeRect bounds;
  int16_t first = -1;
  int16_t found = TableLRectWithShadows(window, table, &bounds, true, &first);
  if (found < 0) return;
  Point mouse, origin;
  drag::GetDragMouse(d, &mouse, &origin);
  LargePoint from, to;
  LocalToLarge(window, win::GlobalToLocal(window, origin), &from);
  LocalToLarge(window, win::GlobalToLocal(window, mouse), &to);
  bool command = (up & ev::kCmdKey) != 0;
  Snap(window, &from, command);
  Snap(window, &to, command);
  SaveDrawUndo(window, kUndoMove);
  TrackerRec tracker;
  NewTrackerObject(&tracker);
  tracker.move = 1;
  tracker.previousPoint = from;
  tracker.currentPoint = to;
  if (found > 0) tracker.feedback.classProc = procs::RefOf(RectClass);
  TrackerMessageRecord record{&tracker, table, first, to};
  MoveATable(window, &record, true);
  LargePoint distance{to.v - from.v, to.h - from.h};
  DuplicateOffset.v += distance.v;
  DuplicateOffset.h += distance.h;
  OffsetLRect(&bounds, distance.h, distance.v);
  InvalXRect(window, &bounds);
  if (found == 0)
    if (const ElementRec* e = ElementAt(WindowElementTable(window), first)) {
      LargeRect b = e->bounds;
      InvalXRect(window, &b);
      CallEntry(gPage, &PageDropServices::updateMultiChartBounds, window, WindowElementTable(window), first);
    }
}

// How far the page's own coordinates are shifted right of the window's in a
// split window whose drawing pane is in front: a drop from elsewhere comes
// with the pane's window data not swapped in, so a point of the window's is
// the pane's only once the pane's left edge is taken off. A drag of the
// page's own objects is dropped while the press that started it is still
// being handled, with the pane swapped in: its points need no shift.
int16_t PaneShift(WindowRef window, bool split, bool paneSwitched) {
  Rect pane;
  if (!split || paneSwitched || !GetSplitPaneRect(window, true, &pane)) return 0;
  const SplitInfo* s = SplitInfoOf(GetSplitInfo(window));
  const int16_t drawing = s ? PaneOfKind(s, true) : -1;
  if (drawing >= 0 && s->panes[drawing].prepared) return 0;
  return pane.left;
}


// The top-left of an insert: the item's dragged outline, or the drop point
// less half the size given.
// The item's outline is shifted as PaneShift gives.
Point InsertionPoint(WindowRef window, drag::DragRef d, drag::ItemRef item, int16_t width, int16_t height,
                     int16_t shift) {
  Rect bounds;
  if (drag::GetDragItemBounds(d, item, &bounds) == 0 && bounds.bottom > bounds.top && bounds.right > bounds.left)
  {
    Point local = win::GlobalToLocal(window, Point{bounds.top, bounds.left});
    return Point{local.v, int16_t(local.h - shift)};
  }
  return Point{int16_t(localMouse.v - height / 2), int16_t(localMouse.h - width / 2)};
}

// One flavour's bytes: 0, kFlavorNotFoundErr, or another error that ends the drop.
OSErr Read(drag::DragRef d, drag::ItemRef item, uint32_t type, std::string* bytes) {
  return drag::GetFlavorData(d, item, type, bytes);
}

Handle ToHandle(const std::string& bytes) {
  Handle h = mem::NewHandle(int32_t(bytes.size()));
  if (h && !bytes.empty()) std::memcpy(*h, bytes.data(), bytes.size());
  return h;
}

enum ItemResult { kNextItem, kDropEnds };

ItemResult InsertObjects(WindowRef window, drag::DragRef d, drag::ItemRef item, const std::string& bytes,
                         int16_t shift) {
  ObjectReference ref;
  if (!ReadObjectFlavor(bytes, &ref) || !TrustedObjectSource(ref)) return kNextItem;
  int16_t width = LCStoQD(window, ref.rect.right - ref.rect.left);
  int16_t height = LCStoQD(window, ref.rect.bottom - ref.rect.top);
  Point at = InsertionPoint(window, d, item, width, height, shift);
  LargePoint topLeft;
  LocalToLarge(window, at, &topLeft);
  if (!HasEntry(gPage, &PageDropServices::copyFromWindToWind)) return kDropEnds;
  // The selection is read in its own notebook, with its window's port.
  int16_t here = GetDocumentIndexForQPDocWindow(window);
  gfx::Port port = gfx::GetPort();
  SwitchToDoc(ref.docIndex);
  gfx::SetPort(win::GetWindowPort(ref.window));
  gPage.copyFromWindToWind(ref.window, window, topLeft);
  if (here >= 0) SwitchToDoc(here);
  gfx::SetPort(port);
  return kDropEnds;
}

OSErr InsertPDF(WindowRef window, drag::DragRef d, drag::ItemRef item, const std::string& bytes, int16_t shift) {
  Ptr block = mem::NewBlock(int32_t(bytes.size()));
  if (!block) return kMemFullErr;
  std::memcpy(block, bytes.data(), bytes.size());
  gfx::CGPDFDocumentRef doc = CreatePDFDocument(block, bytes.size());
  if (!doc) return 0;
  CGRect box = gfx::CGPDFDocumentGetMediaBox(doc, 1);
  gfx::CGPDFDocumentRelease(doc);
  int16_t width = int16_t(box.size.width), height = int16_t(box.size.height);
  Point at = InsertionPoint(window, d, item, width, height, shift);
  PDFSourceRecord source{};
  source.pdf = ToHandle(bytes);
  if (!source.pdf) return kMemFullErr;
  source.size = uint32_t(bytes.size());
  LargePoint topLeft;
  LocalToLarge(window, at, &topLeft);
  SetLRect(&source.mediaBox, topLeft.v, topLeft.h, topLeft.v + QDtoLCS(window, height),
           topLeft.h + QDtoLCS(window, width));
  WStateData* s = WindowStatePtr(window);
  Handle table(s->elementTable);
  MakePDFObject(window, &table, &source, Handle(), &at, ProtoChartToUse);
  if ((s = WindowStatePtr(window))) s->elementTable = table.ref;
  return 0;
}

OSErr InsertPicture(WindowRef window, drag::DragRef d, drag::ItemRef item, const std::string& bytes,
                    uint16_t modifiers, int16_t shift) {
  const mem::OwnedHandle owned(ToHandle(bytes));
  const Handle pict = owned.Get();
  if (!pict) return kMemFullErr;
  const OtherDrawData* info = reinterpret_cast<const OtherDrawData*>(*WindowOtherInfo(window));
  bool oneSelected = info && info->oneSelected && !info->severalSelected;
  bool asPictograph = CallEntry(gPage, &PageDropServices::graphicTemplateSelected, window) ||
                      ((modifiers & ev::kShiftKey) && oneSelected);
  if (asPictograph) {
    Handle table;
    if (!MakePicObjectTable(window, pict, &table)) return 0;
    if (pastePictTable) DisposeElemTable(pastePictTable);
    pasteDraggedPicto = 1;
    pasteWindow = window;
    pastePictTable = table;
    if (checkIfTopApp()) ReceiveDrop();   // in front already: no need to wait
    return 0;
  }
  int32_t width = 0, height = 0, hRes = 0, vRes = 0;
  GetPictInfo(pict, &width, &height, &hRes, &vRes);
  Point at = InsertionPoint(window, d, item, int16_t(width), int16_t(height), shift);
  WStateData* s = WindowStatePtr(window);
  Handle table(s->elementTable);
  MakePictureObject(window, &table, pict, &at, 0, 0, ProtoChartToUse);
  if ((s = WindowStatePtr(window))) s->elementTable = table.ref;
  return 0;
}

// A dropped movie (the bytes of a movie file) becomes a movie element at the
// drop point: at once when the program is in front, else when it comes
// forward. An empty movie ends the drop.
OSErr InsertMovie(WindowRef window, const std::string& bytes) {
  if (bytes.empty()) return media::kCantReadMovieErr;
  Handle movie = ToHandle(bytes);
  if (!movie) return kMemFullErr;
  if (checkIfTopApp()) {
    if (!CallEntryIf(DropServicesNow(), &DropServices::makeMovieElement, window, movie, localMouse))
      mem::DisposeHandle(movie);
    return 0;
  }
  if (pasteMovie) mem::DisposeHandle(pasteMovie);   // only the last dropped movie waits
  pasteDraggedMovie = 1;
  pasteWindow = window;
  pasteMovie = movie;
  return 0;
}

}  // namespace

void SetPageDropServices(const PageDropServices* services) { gPage = services ? *services : PageDropServices{}; }
const PageDropServices& PageDropServicesNow() { return gPage; }

std::string MakeObjectFlavor(WindowRef window, int16_t docIndex, const LargeRect& rect) {
  std::string bytes(kObjectFlavorSize, '\0');
  std::memcpy(&bytes[kObjectFlavorWindow], &window, 4);
  std::memcpy(&bytes[kObjectFlavorDocIndex], &docIndex, 2);
  bytes[kObjectFlavorMoving] = 1;
  std::memcpy(&bytes[kObjectFlavorRect], &rect, sizeof rect);
  return bytes;
}

bool ReadObjectFlavor(const std::string& bytes, ObjectReference* out) {
  if (bytes.size() != size_t(kObjectFlavorSize)) return false;
  std::memcpy(&out->window, &bytes[kObjectFlavorWindow], 4);
  std::memcpy(&out->docIndex, &bytes[kObjectFlavorDocIndex], 2);
  std::memcpy(&out->rect, &bytes[kObjectFlavorRect], sizeof out->rect);
  return true;
}

bool TrustedObjectSource(const ObjectReference& ref) {
  if (!ref.window || !win::IsValidWindow(ref.window) || !IsDrawWindow(ref.window)) return false;
  const WStateData* s = WindowStatePtr(ref.window);
  return s && ref.docIndex >= 0 && s->docIndex == ref.docIndex;
}

int16_t DrawViewDropText(WindowRef window, const std::string& text, const std::string& styles, Point drop) {
  CallEntry(gPage, &PageDropServices::pasteTextIntoPage, window, text, styles, drop);
  return 0;
}

OSErr DropOnDrawing(WindowRef window, drag::DragRef d, uint32_t attributes, uint16_t down, uint16_t up,
                    uint16_t items, bool paneSwitched) {
  // A drag inside its sender window with option up moves the page's own
  // objects; the two panes of a split window are one window.
  if ((attributes & drag::kInsideSenderWindow) && !((down | up) & ev::kOptionKey)) {
    MoveWithinPage(window, d, up);
    return 0;
  }
  const bool split = IsWindowSplit(window);
  // Text goes in as a click of the window, which finds the pane itself; all
  // else is placed in the page's coordinates.
  const Point windowMouse = localMouse;
  const int16_t shift = PaneShift(window, split, paneSwitched);
  localMouse.h = int16_t(localMouse.h - shift);
  bool fromProgram = (attributes & drag::kInsideSenderApplication) != 0;
  Dirty();
  CommitUndo(window);
  OSErr result = 0;
  for (uint16_t i = 1; i <= items; ++i) {
    drag::ItemRef item;
    if (drag::GetDragItemReferenceNumber(d, i, &item)) continue;
    std::string bytes;
    OSErr err = Read(d, item, kFlavorFile, &bytes);
    FileFlavor file;
    if (err == 0 && ReadFileFlavor(bytes, &file)) {
      int16_t service = file.fileType ? getServiceTypeFromFileType(file) : 0;
      if (!file.fileType) {
        service = getFileAndServiceTypeFromExtentsion(&file, kImportTypeList);
        if (!service) service = getFileAndServiceTypeFromExtentsion(&file, kMovieTypeList);
      }
      if (file.fileType && service) {
        droppedFileFiling = file;
        droppedFileServiceType = service;
        pasteWindow = window;
        pasteFileData = 1;
        ReceiveDrop();
      }
    } else if (err && err != drag::kFlavorNotFoundErr) {
      return err;
    }
    if (fromProgram && (err = Read(d, item, kFlavorObjects, &bytes)) == 0) {
      if (InsertObjects(window, d, item, bytes, shift) == kDropEnds) return 0;
    } else if (err && err != drag::kFlavorNotFoundErr) {
      return err;
    }
    if ((err = Read(d, item, kFlavorPDF, &bytes)) == 0) return InsertPDF(window, d, item, bytes, shift);
    if (err != drag::kFlavorNotFoundErr) return err;
    // An item's picture stands for its movie, if it has one.
    if ((err = Read(d, item, kFlavorPICT, &bytes)) == 0) {
      if ((result = InsertPicture(window, d, item, bytes, up, shift))) return result;
    } else if (err != drag::kFlavorNotFoundErr) {
      return err;
    } else if ((err = Read(d, item, kFlavorMovie, &bytes)) == 0) {
      if ((result = InsertMovie(window, bytes))) return result;
    } else if (err != drag::kFlavorNotFoundErr) {
      return err;
    }
    if ((err = Read(d, item, kFlavorText, &bytes)) == 0) {
      std::string styles;
      if (Read(d, item, kFlavorStyles, &styles)) styles.clear();
      DrawViewDropText(window, bytes, styles, windowMouse);
      result = 0;
    } else if (err != drag::kFlavorNotFoundErr) {
      return err;
    }
    if (fromProgram && (err = Read(d, item, kFlavorLibraryItem, &bytes)) == 0) {
      if (bytes.size() != size_t(kLibraryFlavorSize)) return drag::kFlavorNotFoundErr;
      WindowRef library;
      int16_t number;
      std::memcpy(&library, bytes.data(), 4);
      std::memcpy(&number, bytes.data() + 4, 2);
      bool isLibrary = win::IsValidWindow(library) &&
                       CallEntry(GetTrackingServices(), &TrackingServices::isLibraryWindow, library);
      if (isLibrary) {
        LargePoint at;
        LocalToLarge(window, localMouse, &at);
        // The page's selection stays for the drop to see: a selected chart
        // placeholder is filled by the item, and the item alone lands selected.
        CallEntry(gPage, &PageDropServices::dropLibraryItem, library, number, window, at);
      }
    } else if (err && err != drag::kFlavorNotFoundErr) {
      return err;
    }
    if (paneSwitched) UnHiliteAll(window, WindowElementTable(window));
  }
  myLiveReceiveHandler();
  if (split) {
    // Both panes are drawn again.
    win::InvalWindowRect(window, PortBoundsOf(window));
    SetDropFlags(window, -1, 0);
    drag::HideDragHilite(d);
  } else if (DragHiliteIsShown(window) && (attributes & drag::kHasLeftSenderWindow)) {
    SetDropFlags(window, -1, 0);
    drag::HideDragHilite(d);
  }
  return result;
}
