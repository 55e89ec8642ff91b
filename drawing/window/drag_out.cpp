// Drags of cells and drawing objects out of their window (see drag_out.h).
#include "drawing/window/drag_out.h"

#include <cstdlib>
#include <cstring>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "foundation/entry_call.h"
#include "sheet/sheet_clipboard.h"
#include "sheet/sheet_text.h"
#include "document/sheet_tokens.h"
#include "drawing/elements/movie_class.h"
#include "drawing/elements/movie_files.h"
#include "drawing/elements/pdf_class.h"
#include "drawkit/selection_edits.h"
#include "drawkit/update_area.h"
#include "drawing/window/drag_image.h"
#include "drawing/window/drop_tracking.h"
#include "drawing/window/page_drops.h"
#include "drawing/window/selection_summary.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "platform/events/input.h"
#include "platform/files/files.h"
#include "platform/graphics/region.h"
#include "platform/memory/owned_handle.h"
#include "platform/windows/windows.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"
#include "sheet/cell_entry.h"

namespace {

// The installed entries, kept as a copy of the caller's struct. Until SetDragOutServices runs,
// each entry is null, so calls in this file go through CallEntry rather than straight through the
// pointers.
DragOutServices gOut = {};

void Dirty() {
  SetDirty(1);
}

// Converts two opposite corners separately. Point takes the vertical coordinate first, so {top,
// left} and {bottom, right} match the field order of Rect.
Rect ToGlobal(WindowRef window, const Rect& r) {
  Point a = win::LocalToGlobal(window, Point{r.top, r.left});
  Point b = win::LocalToGlobal(window, Point{r.bottom, r.right});
  return Rect{a.v, a.h, b.v, b.h};
}

// Turns a finished drag to the trash into a cut. Cells dragged with Option held stay in the sheet.
void AfterTrash(WindowRef window, bool cells, bool option) {
  if (cells) {
    if (option) return;
    CommitUndo(window);
    SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
    // The question comes before CutData, so answering no leaves the cells uncut and the document
    // is not marked changed here.
    if (sheet && CallEntry(gOut, &DragOutServices::columnsFeedChart, sheet->selLeft, sheet->selRight) &&
        !YesNoAlert(kChartColumnsQuestion, ""))
      return;
    CutData();
    Dirty();
    return;
  }
  CallEntry(gOut, &DragOutServices::cutDrawing, window);
  Dirty();
}

bool HasOpenMovie(Handle record) {
  // The size is checked before the cast, so a handle too short to hold a MovieRecord is never read
  // as one.
  return IsValidHdl(record) && mem::GetSize(record) >= int32_t(sizeof(MovieRecord)) &&
         media::IsMovie(reinterpret_cast<const MovieRecord*>(*record)->movie);
}

}  // namespace

// Passing null clears every entry.
void SetDragOutServices(const DragOutServices* services) { gOut = services ? *services : DragOutServices{}; }
const DragOutServices& DragOutServicesNow() { return gOut; }

// An XDG_DATA_HOME that is set but empty counts as unset. With HOME=/home/a the result is
// /home/a/.local/share/Trash/files; with neither variable usable it is empty, which callers must
// check.
std::string UserTrashPath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (data && *data) base = data;
  else if (const char* home = std::getenv("HOME")) base = std::string(home) + "/.local/share";
  return base.empty() ? std::string() : base + "/Trash/files";
}

bool DropLocationIsFinderTrash(const std::string& location) {
  if (location.empty()) return false;
  std::string trash = UserTrashPath();
  // Trailing slashes are dropped so that ".../Trash/" compares equal to ".../Trash"; a lone "/" is
  // kept.
  std::string l = location;
  while (l.size() > 1 && l.back() == '/') l.pop_back();
  // The 6 is the length of "/files", so both Trash/files and its parent Trash match. The empty
  // test must stay first, because size() - 6 would wrap round on an empty path.
  return !trash.empty() && (l == trash || l == trash.substr(0, trash.size() - 6));
}

// Converts the selection to a cell block and then to text, with another cursor showing meanwhile.
// The cursor is put back before the result is tested, so a failed conversion restores it too.
std::string GetSelectedText() {
  SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
  if (!sheet) return std::string();
  CellRect rect{sheet->selTop, sheet->selLeft, sheet->selBottom, sheet->selRight};
  ev::SetThemeCursor(7);
  const mem::OwnedHandle block(CellsToBlock(&rect), &DeleteHandle);
  std::u16string text;
  const bool made = block && CellsToText(block.Get(), &text);
  ev::SetThemeCursor(0);
  if (!made) return std::string();
  // The string holds raw UTF-16 bytes, not characters: a text of 3 units gives a size of 6. The
  // drag flavour needs this byte count.
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
}

// Called back while a receiver asks for promised data. It makes the two flavours that makeDragData
// adds without bytes; the others had their data stored when they were added.
OSErr QPSendDataProc(drag::FlavorType type, void* refCon, drag::ItemRef item, drag::DragRef d) {
  // The window travels as an integer inside the pointer, packed by makeDragData, so refCon must
  // never be dereferenced.
  WindowRef window = WindowRef(reinterpret_cast<uintptr_t>(refCon));
  if (type == kFlavorPICT) {
    std::string pict;
    if (!CallEntry(gOut, &DragOutServices::selectionPicture, window, &pict) || pict.empty()) return kCantMakeFlavorErr;
    return drag::SetItemFlavorData(d, item, type, pict.data(), int32_t(pict.size()));
  }
  if (type == kFlavorPDF) {
    const mem::OwnedHandle pdf(MakePDFData(window, true), &DeleteHandle);
    if (!pdf) return kCantMakeFlavorErr;
    return drag::SetItemFlavorData(d, item, type, *pdf.Get(), mem::GetSize(pdf.Get()));
  }
  return 0;
}


// Chooses the flavours by what is selected: one movie goes as its file bytes, one unturned text as
// text and styles, and the rest as promised PDF and PICT. A nonzero result makes DragStuff give up
// the drag.
OSErr makeDragData(drag::DragRef d, WindowRef window) {
  Handle table = WindowElementTable(window);
  const WStateData* s = WindowStatePtr(window);
  if (!s) return kParamErr;
  int16_t docIndex = s->docIndex;
  LargeRect rect;
  int16_t first = -1;
  bool haveTable = TableHeader(table) != nullptr;
  if (haveTable) TableLRectWithShadows(window, table, &rect, true, &first);
  if (haveTable && first >= 0) {
    const ElementRec* e = ElementAt(table, first);
    // The object reference is built from the first element's own defining rectangle, replacing the
    // bounds with shadows that were just measured.
    if (e) rect = e->defining;
  }
  std::string reference = haveTable ? MakeObjectFlavor(window, docIndex, rect) : std::string();
  Handle info = WindowOtherInfo(window);
  const OtherDrawData* o = info ? reinterpret_cast<const OtherDrawData*>(*info) : nullptr;
  bool single = o && o->oneSelected && !o->severalSelected;
  const ElementRec* only = single ? ElementAt(table, o->singleSelected) : nullptr;
  // A single movie is dragged as the movie alone (none when it has no open movie).
  if (only && only->kind == kKindMovie && MoviesPlay()) {
    // Returning 0 here adds no flavour but still lets DragStuff track the drag.
    if (!HasOpenMovie(only->data)) return 0;
    const mem::OwnedHandle bytes(MovieFileBytes(only->data));
    if (!bytes) {
      ev::SysBeep(20);
      return files::kIOErr;
    }
    drag::AddDragItemFlavor(d, 1, kFlavorMovie, *bytes.Get(), mem::GetSize(bytes.Get()), 0);
    return 0;
  }
  std::string text, styles;
  // Text with quarter turns, or text the entry declines, falls through to the promised pictures
  // below.
  if (only && !(only->flags & kElemQuarterTurns) &&
      CallEntry(gOut, &DragOutServices::textFlavours, window, o->singleSelected, &text, &styles)) {
    if (haveTable) drag::AddDragItemFlavor(d, 1, kFlavorObjects, reference.data(), int32_t(reference.size()),
                                           drag::kFlavorSenderOnly);
    drag::AddDragItemFlavor(d, 1, kFlavorText, text.data(), int32_t(text.size()), 0);
    drag::AddDragItemFlavor(d, 1, kFlavorStyles, styles.data(), int32_t(styles.size()), 0);
    return 0;
  }
  // Null data with size 0 marks a flavour as a promise, so the send routine has to be attached for
  // these two to be filled in.
  drag::SetDragSendProc(d, QPSendDataProc, reinterpret_cast<void*>(uintptr_t(window)));
  drag::AddDragItemFlavor(d, 1, kFlavorPDF, nullptr, 0, 0);
  drag::AddDragItemFlavor(d, 1, kFlavorPICT, nullptr, 0, 0);
  if (haveTable)
    drag::AddDragItemFlavor(d, 1, kFlavorObjects, reference.data(), int32_t(reference.size()), drag::kFlavorSenderOnly);
  return 0;
}

// Polls until the button goes up. There is no tolerance: a difference of one pixel in either
// direction counts as a move.
bool WaitMouseMoved(Point global) {
  while (ev::StillDown()) {
    Point now;
    ev::GetGlobalMouse(&now);
    if (now.v != global.v || now.h != global.h) return true;
  }
  return false;
}

// Runs a whole drag, from waiting for movement to the cut after a drop on the trash. Once the
// mouse has moved it returns 1 even when nothing could be tracked, so the caller does not take the
// press for a click.
int16_t DragStuff(WindowRef window, const Rect& dragBounds, int16_t cells, Handle table, const LargeRect* selection,
                  const DragMouseDown* down) {
  if (!down || !WaitMouseMoved(win::LocalToGlobal(window, down->where))) return 0;
  // The drag goes first, before the image and mask it shows.
  mem::Owned<gfx::Port> image(nullptr, &gfx::DisposePort);
  gfx::OwnedRgn mask(nullptr, &gfx::DisposeRgn);
  const mem::Owned<drag::DragRef> ownedDrag(drag::NewDrag(), &drag::DisposeDrag);
  const drag::DragRef d = ownedDrag.Get();
  bool track = false;
  if (cells) {
    if (SheetRec* sheet = CurrentSheet(GetCurrentNoteBook())) {
      ourDragGlobals.sourceTop = sheet->selTop, ourDragGlobals.sourceLeft = sheet->selLeft;
      ourDragGlobals.sourceBottom = sheet->selBottom, ourDragGlobals.sourceRight = sheet->selRight;
    }
    ourDragGlobals.dragKind = kCellDrag;
    // Where the press fell inside the dragged cells: a press at v 50, h 40 in bounds with top 30,
    // left 10 gives v 20, h 30.
    mouseOffset = Point{int16_t(down->where.v - dragBounds.top), int16_t(down->where.h - dragBounds.left)};
    std::string text = GetSelectedText();
    // Without text there is no flavour to offer, so the drag is not tracked.
    if (!text.empty()) {
      drag::AddDragItemFlavor(d, 1, kFlavorUnicode, text.data(), int32_t(text.size()), 0);
      track = true;
    }
  } else {
    LargeRect bounds;
    int16_t first = -1;
    if (TableLRectWithShadows(window, table, &bounds, true, &first) >= 0) {
      const ElementRec* e = ElementAt(table, first);
      if (e && !(e->flags & kElemLocked)) {
        ourDragGlobals.dragKind = kObjectDrag;
        track = makeDragData(d, window) == 0;
        // The caller's selection rectangle is preferred for the image; the measured bounds stand
        // in when it is null.
        if (track) image.Reset(makeDragWorld(window, table, selection ? selection : &bounds, true));
        if (image) mask.Reset(makeDragImageMask(image.Get()));
      }
    }
  }
  if (track) {
    Rect outline = ToGlobal(window, dragBounds);
    drag::SetDragItemBounds(d, 1, outline);
    // Cells never get an image, and objects may fail to get one; the drag then has just the item
    // bounds set above.
    if (image && mask) {
      // The mask is shifted by the global top left of the outline, so that it lies where the drag
      // starts on the screen.
      gfx::OffsetRgn(mask.Get(), outline.left, outline.top);
      drag::SetDragImage(d, image.Get(), mask.Get(), Point{0, 0}, drag::kDragImageWithOutline);
    }
    OSErr err = drag::TrackDrag(d, window);
    if (selection) InvalXRect(window, selection);
    uint32_t attributes = 0;
    drag::GetDragAttributes(d, &attributes);
    // A drag that no receiver accepted is still examined, since the trash is recognised by
    // location alone. Drops inside this application are left out, so they never lead to a cut
    // here.
    if ((err == 0 || err == drag::kCantAcceptDragErr) && !(attributes & drag::kInsideSenderApplication)) {
      std::string location;
      uint16_t atDown = 0, atUp = 0;
      drag::GetDropLocation(d, &location);
      drag::GetDragModifiers(d, nullptr, &atDown, &atUp);
      // Option counts if it was down at either the press or the release.
      bool option = ((atDown | atUp) & ev::kOptionKey) != 0;
      if (DropLocationIsFinderTrash(location)) AfterTrash(window, cells != 0, option);
    }
  }
  // Both globals are reset on every path past the first test, so no later drop sees this drag's
  // kind or offset.
  ourDragGlobals.dragKind = kNoDrag;
  mouseOffset = Point{0, 0};
  return 1;
}
