// Reading a document file into a notebook (see notebook_read.h).
#include "docfiles/notebook_read.h"

#include <cstddef>
#include <cstring>
#include <string>

#include "chart/engine/chart_fonts.h"
#include "document/drawing_table.h"
#include "docfiles/document_translation.h"
#include "docfiles/file_alerts.h"
#include "docfiles/file_object.h"
#include "docfiles/notebook_save.h"
#include "docfiles/struct_swap.h"
#include "docfiles/window_records.h"
#include "document/notebook.h"
#include "drawkit/colors.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_table.h"
#include "drawing/elements/pdf_class.h"
#include "drawing/elements/pict_class.h"
#include "filelib/core/memory.h"
#include "filelib/entry/document_io.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "foundation/messages.h"
#include "foundation/resstrings.h"
#include "platform/controls/controls.h"
#include "platform/events/events.h"
#include "platform/files/file_records.h"
#include "platform/memory/owned_handle.h"
#include "platform/nib/nib_windows.h"
#include "platform/windows/windows.h"
#include "templates/stored_table.h"

// Turns a document file into a notebook in memory and makes good what its stored form lacks.
// FileToNotebook gets the notebook from the file library, checks its size and the error code, then
// resets the index tables, applies the repairs that depend on the file's origin, and after them
// those of outlines and drawings. Until then a guard owns the notebook, so an early return frees
// it through DisposeReadNotebook. The drawing repairs walk element tables recursively, and the
// renumbering among them also serves stored drawings. Separate functions rebuild old sorter
// records, widen old text and graphic records and map their colours.
LegacyFileHead head{};
Handle LoadedNoteBook = nullptr;
uint8_t showFileLibMsg = 1;
int32_t LastReadError = 0;
bool ReadFailureToldByCaller = false;

namespace {

// The read failed: the alert names the file and says what is wrong with it.
void TellReadFailed(const FileRec* file, int32_t error) {
  // A read can fail with error 0, for instance when the library reports success but the notebook
  // is too small, so a fixed code stands in and LastReadError is nonzero after a failure.
  LastReadError = error ? error : -31114;
  if (!ReadFailureToldByCaller) TellReadFailure(files::SpecPath(file->spec), LastReadError);
}
constexpr int16_t kReadInPartMessage = 80;
constexpr int16_t kDrawingDroppedMessage = 81;
// The head and one sheet record: FileToNotebook refuses a smaller block before it touches the
// fields of the head.
constexpr int32_t kSmallestNotebook = kNoteBookHeaderSize + kSheetRecSize;
constexpr uint32_t kRefToOwnTable = 0x400;
constexpr uint32_t kSecondIsShared = 0x2000;
constexpr int16_t kUnnamedPageList = 1299;
constexpr int16_t kUnnamedPageItem = 15;

void GiveEmptyList(PackedHandle* field) {
  if (!IsValidHdl(*field)) *field = NewListHandle(1);
}

// Writes a length byte followed by the characters, without a terminating zero. Text that does not
// fit is cut: a 64-byte field takes at most 63 characters.
void SetName(uint8_t* field, size_t room, const std::string& text) {
  size_t n = text.size() < room - 1 ? text.size() : room - 1;
  field[0] = uint8_t(n);
  std::memcpy(field + 1, text.data(), n);
}

// Takes drawing index out of the table; the later drawings move down.
void RemoveDrawing(Handle notebook, int16_t index) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  Handle table = nb->drawings;
  DrawingRec* d = DrawingAtIndex(notebook, index);
  if (!d) return;
  // The record's own handles go first, because the move below overwrites the record that names
  // them. The element table is not freed here: FixupDrawings removes a drawing just when that
  // handle is not valid.
  DeleteHandle(d->otherInfo);
  if (HasWindowState(d)) DeleteHandle(d->state);
  int16_t count = nb->drawingCount;
  // With 4 drawings and index 1, the 2 records after it move down one place. For the last drawing
  // the length is 0 and nothing moves.
  std::memmove(*table + index * kDrawingRecSize, *table + (index + 1) * kDrawingRecSize,
               size_t(count - index - 1) * kDrawingRecSize);
  mem::SetSize(table, (count - 1) * kDrawingRecSize);
  NoteBookPtr(notebook)->drawingCount = int16_t(count - 1);
}

void TellDrawingDropped(const uint8_t* name) {
  uint8_t param[64];
  std::memcpy(param, name, size_t(name[0]) + 1);
  OK3Alert(kDrawingDroppedMessage, param, nullptr, nullptr);
}

void CopyHeader(const QPIO::MFileHeaderStruct& h) {
  head.creator = h.creator;
  head.version = int16_t(h.fileVersion);
  head.programVersion = h.programVersion;
  head.sheets = h.numberOfSheets;
  head.drawings = h.numberOfDrawings;
  head.optionalParts = h.optionalParts;
  head.slideShows = h.numberOfSlideShows;
}

// The slots are set to null without freeing anything, so whatever the file left in them is not
// treated as a handle.
void ClearColorHandles(NoteBookRec* nb) {
  nb->userColorValues = nullptr;
  nb->userSpotColors = nullptr;
  nb->epsPdfData = nullptr;
}

// The handle slots of a notebook head a read fills, besides the drawing
// table, the window-record list and the EPS and PDF list, which hold
// handles of their own: the colour table, the gather, chart and calculation
// lists and the further slots of the head up to the sheet views' state.
constexpr size_t kReadHeadSlots[] = {48,  52,  56,  60,  64,  86,  90,  126,  154,  158,  162,  166, 170,
                                     202, 206, 220, 318, 322, 582, 586, 590,  598,  602,  606,  610,  614,
                                     1814, 1818, 1822, 1826, 1830, 1834, 1848, 1856, 1864};

void DeleteSlot(Handle h, size_t at) {
  uint32_t ref;
  // Copied bytewise because a slot may lie at an offset that is not a multiple of 4, such as 86 or
  // 90.
  std::memcpy(&ref, *h + at, 4);
  DeleteHandle(Handle(ref));
  // Zeroing the slot keeps a later pass over the same block from freeing the handle a second time.
  std::memset(*h + at, 0, 4);
}

constexpr int32_t kFileLibMsgClose = 1;
constexpr int32_t kFileLibMsgDoNotShow = 2;

}  // namespace

OSStatus fileLibMsgHandler(ev::EventHandlerCallRef, ev::EventRef event, void* userData) {
  // The user data is the address of the window variable in RunOldFileMessage, which stays alive
  // while the modal loop runs.
  const WindowRef* window = static_cast<const WindowRef*>(userData);
  ControlRef control = 0;
  if (!window || ev::GetEventParameter(event, ev::kParamDirectObject, ev::kTypeControlRef, nullptr, sizeof control,
                                       nullptr, &control) != 0)
    return ev::kEventNotHandledErr;
  switch (ctl::GetControlID(control).id) {
    case kFileLibMsgClose: win::QuitAppModalLoopForWindow(*window); break;
    // The flag is the reverse of the check box: a ticked box (1) stores 0 and silences the
    // message, an unticked one stores 1.
    case kFileLibMsgDoNotShow: showFileLibMsg = ctl::GetControlValue(control) == 0 ? 1 : 0; break;
    default: break;
  }
  return ev::kEventNotHandledErr;
}

WindowRef MakeOldFileMessage() {
  nib::NibRef nib = 0;
  if (nib::Open("filelibmsg", &nib) != kNoErr) return 0;
  WindowRef window = 0;
  OSStatus err = nib::CreateWindowFromLayout(nib, "filelibmsg", &window);
  // The nib is closed whether or not the window could be made; the window does not need it
  // afterwards.
  nib::Close(nib);
  return err == kNoErr ? window : 0;
}

void RunOldFileMessage(WindowRef window) {
  if (!window) return;
  static const ev::EventTypeSpec kHit[] = {{ev::kClassControl, ev::kControlHit}};
  EventHandlerRef handler = 0;
  ev::InstallEventHandler(win::GetWindowEventTarget(window), fileLibMsgHandler, 1, kHit, &window, &handler);
  win::ShowWindow(window);
  win::SelectWindow(window);
  win::RunAppModalLoopForWindow(window);
  // The handler comes off before the controls and the window go, so no event of the teardown
  // reaches it. It also holds the address of a local variable that ends with this function.
  ev::RemoveEventHandler(handler);
  ctl::DisposeWindowControls(window);
  win::DisposeWindow(window);
}

void FixupOutline(Handle, int16_t, Handle* outline, Handle cellList) {
  // Data shorter than the 26-byte head is left alone. The last write below ends at byte 22, so
  // this check covers them all.
  if (!outline || !IsValidHdl(*outline) || mem::GetSize(*outline) < kOutlineHeadSize) return;
  uint8_t* o = reinterpret_cast<uint8_t*>(**outline);
  const int32_t indent = kOutlineIndentStep;
  const int16_t noEditing = -1;
  const uint32_t none = 0, texts = cellList.ref;
  std::memcpy(o + 0, &indent, 4);
  std::memcpy(o + 12, &noEditing, 2);
  std::memcpy(o + 14, &none, 4);
  std::memcpy(o + 18, &texts, 4);
}

int16_t RemoveOldSorter(Handle notebook) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb || nb->sorterId <= 0) return 0;
  const int16_t id = nb->sorterId;
  // Cleared before the search, so an ID that names no sheet is still dropped from the head.
  nb->sorterId = 0;
  if (id < kIndexTableSize) nb->sheetIndex[id] = kNoIndex;
  int16_t index = -1;
  // The ID is matched against the sheet records themselves, not looked up in the index table,
  // which FileToNotebook has just reset.
  for (int16_t i = 0; i < nb->sheetCount; ++i)
    if (SheetAtIndex(notebook, i)->id == id) index = i;
  if (index < 0) return 0;
  SheetRec* sorter = SheetAtIndex(notebook, index);
  DeleteHandle(sorter->data);
  DeleteHandle(sorter->extra);
  DeleteHandle(sorter->optional);
  const int16_t count = NoteBookPtr(notebook)->sheetCount;
  uint8_t* first = reinterpret_cast<uint8_t*>(SheetAtIndex(notebook, index));
  // The records follow one another in the notebook's own block, so taking one out means closing
  // the gap first and then shortening the block; the other order would cut off the last sheet.
  std::memmove(first, first + kSheetRecSize, size_t(count - index - 1) * kSheetRecSize);
  mem::SetSize(notebook, mem::GetSize(notebook) - kSheetRecSize);
  // A resize may move the block, so the pointer is fetched again before the head is written.
  nb = NoteBookPtr(notebook);
  // With the sorter at 2, current sheet 4 becomes 3 and still names the same sheet. If the sorter
  // itself was current, the number stays and names the sheet that moved into its place;
  // FileToNotebook later sets it to 0 if it is past the end.
  if (nb->currentSheetIndex > index) --nb->currentSheetIndex;
  nb->sheetCount = int16_t(count - 1);
  nb->sheetCountKept = int16_t(nb->sheetCountKept - 1);
  SetIndexTable(notebook);
  return 1;
}

Handle FixupSorterData(Handle old, uint8_t swap) {
  constexpr int32_t kOldHead = 152, kNewHead = 374, kSlideSize = 90;
  if (!IsValidHdl(old) || mem::GetSize(old) < kOldHead) return nullptr;
  uint16_t count;
  std::memcpy(&count, *old + 36, 2);
  // Exchanges the two bytes: a count stored as 0x0300 becomes 3.
  if (swap) count = uint16_t(count << 8 | count >> 8);
  // The slides the old record holds, whatever its count says.
  const int32_t held = (mem::GetSize(old) - kOldHead) / kSlideSize;
  // Copies no more slides than the old block holds. With 512 bytes there is room for (512 - 152) /
  // 90 = 4; if the count says 6, 4 are copied and the remaining places stay zero.
  const int32_t slides = count < held ? count : held;
  // Sized by the stated count, not by the slides found. The slides start at 374, so 464 leaves one
  // cleared 90-byte place after the last.
  Handle fresh = mem::NewClearHandle(464 + kSlideSize * int32_t(count));
  if (!fresh) return nullptr;
  struct Move {
    int32_t from, to, bytes;
  };
  static const Move kMoves[] = {{0, 0, 2},    {36, 258, 2},  {134, 356, 2}, {42, 264, 2},  {136, 358, 2},
                                {138, 360, 2}, {140, 362, 2}, {2, 2, 33},    {38, 260, 4},  {44, 266, 20},
                                {64, 286, 54}, {118, 340, 16}};
  // Each entry moves one run of the old head to its new offset; bytes 64 to 117, for example, land
  // at 286 to 339. The furthest run ends at 364, short of the slides at 374, and what no run fills
  // stays zero.
  for (const Move& m : kMoves) std::memcpy(*fresh + m.to, *old + m.from, size_t(m.bytes));
  std::memcpy(*fresh + kNewHead, *old + kOldHead, size_t(slides) * kSlideSize);
  // The old record is disposed of only once everything is copied; the earlier returns of null
  // leave it with the caller.
  mem::DisposeHandle(old);
  return fresh;
}

namespace {

// The repairs that depend on where the file came from.
void FixupsByOrigin(Handle notebook, const QPIO::MFileHeaderStruct& h, bool windows) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  // Tested before the versions: a Windows file has version 5 and would otherwise fall into the
  // last branch, which frees runTimeHandle instead of just clearing it.
  if (windows) {
    head.optionalParts |= kHeadOptionalOutline;
    if (!IsValidHdl(nb->calcList)) nb->calcList = NewListHandle(1);
    ClearColorHandles(nb);
    nb->runTimeHandle = nullptr;
    nb->dataSheetCounter = h.numberOfSheets;
    nb->kept142[0] = h.numberOfDrawings;
    int16_t outliner = AddSheet(0, notebook, kAddOutlinerSheet);
    // Adding a sheet may move the notebook's block, so the pointer is taken again before
    // outlinerId is set. A negative result means no sheet was added and leaves the ID as it was.
    nb = NoteBookPtr(notebook);
    if (outliner >= 0) nb->outlinerId = outliner;
    DeleteHandle(nb->liveDataLinks);
    NoteBookPtr(notebook)->liveDataLinks = NewListHandle(1);
  } else if (h.fileVersion <= 2) {
    head.optionalParts |= kHeadOptionalOutline;
    ClearColorHandles(nb);
    nb->runTimeHandle = nullptr;
    // The sorter goes before the counters are set. Those come from the file header, so
    // dataSheetCounter still counts the sheet taken out here.
    RemoveOldSorter(notebook);
    nb = NoteBookPtr(notebook);
    nb->dataSheetCounter = h.numberOfSheets;
    nb->kept142[0] = h.numberOfDrawings;
  } else if (h.fileVersion == 6) {
    head.optionalParts |= kHeadOptionalOutline;
    nb->runTimeHandle = nullptr;
  } else {
    DeleteHandle(nb->runTimeHandle);
    NoteBookPtr(notebook)->runTimeHandle = nullptr;
  }
  nb = NoteBookPtr(notebook);
  // Later code can test these three for null, since a value that is not a valid handle is replaced
  // by null here.
  if (!IsValidHdl(nb->userColorValues)) nb->userColorValues = nullptr;
  if (!IsValidHdl(nb->userSpotColors)) nb->userSpotColors = nullptr;
  if (!IsValidHdl(nb->epsPdfData)) nb->epsPdfData = nullptr;
}

// Names unnamed pages, re-links every drawing's elements, and takes out the
// drawings that cannot be read.
void FixupDrawings(Handle notebook, bool windows) {
  int16_t pages = 0;
  // The index advances only past a drawing that is kept: after a removal the next drawing has
  // moved into the same place. The count is read afresh for the same reason.
  for (int16_t i = 0; i < NoteBookPtr(notebook)->drawingCount;) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    if (!d) break;
    if (d->kind == kDrawingPage) ++pages;
    if (d->name[0] == 0) {
      const char* format = GetCString(kUnnamedPageList, kUnnamedPageItem);
      // The number counts pages with names too: after two named pages, an unnamed third becomes
      // "Page 3" when the resource gives no format.
      SetName(d->name, sizeof d->name, NameWithNumber(format && *format ? format : "Page %d", pages));
    }
    if (!IsValidHdl(d->table)) {
      uint8_t name[64];
      // The name is saved before the removal, which overwrites the record, because the alert needs
      // it afterwards.
      std::memcpy(name, d->name, sizeof name);
      // A dropped page gives its number back, so the next unnamed page takes it.
      if (d->kind == kDrawingPage) --pages;
      RemoveDrawing(notebook, i);
      TellDrawingDropped(name);
      continue;
    }
    // A file keeps no window state record in the drawing: the slot holds
    // the library's stand-in until the drawing's window is made.
    if (!IsValidHdl(d->state)) d->state = Handle(kNoWindowState);
    Handle table = d->table;
    HookupRefValues(table);
    FixupTable(table, windows ? 1 : 0);
    // For a Windows file this replaces the header's drawing count, so the field ends as the number
    // of pages kept.
    if (windows && DrawingAtIndex(notebook, i)->kind == kDrawingPage) NoteBookPtr(notebook)->kept142[0] = pages;
    ++i;
  }
}

}  // namespace

int16_t StoredFormatVersion(const QPIO::MFileHeaderStruct& h) {
  return h.isCompoundFile == 0 && h.fileVersion <= 2 ? kVersion20Format : kCurrentFormat;
}

void DisposeReadNotebook(Handle notebook) {
  if (!IsValidHdl(notebook)) return;
  if (mem::GetSize(notebook) >= kNoteBookHeaderSize) {
    DisposeWindowRecords(notebook);
    NoteBookRec* nb = NoteBookPtr(notebook);
    Handle drawings = nb->drawings;
    if (IsValidHdl(drawings)) {
      // Goes by the size of the table, not by drawingCount, since a failed read can end up here
      // before FileToNotebook has matched the two.
      for (int32_t i = 0; i + 1 <= mem::GetSize(drawings) / kDrawingRecSize; ++i) {
        DrawingRec* d = reinterpret_cast<DrawingRec*>(*drawings + i * kDrawingRecSize);
        Handle table = d->table, other = d->otherInfo, state = d->state;
        if (IsValidHdl(table)) DisposeElemTable(table);
        DeleteHandle(other);
        if (HasWindowState(d)) DeleteHandle(state);
      }
    }
    DeleteSlot(notebook, offsetof(NoteBookRec, drawings));
    Handle eps = NoteBookPtr(notebook)->epsPdfData;
    if (IsValidHdl(eps) && mem::GetSize(eps) >= 4) {
      uint32_t count;
      std::memcpy(&count, *eps, 4);
      // The stored count is bounded by the block: with 24 bytes there are (24 - 16) / 4 = 2 slots,
      // so a count of 5 still frees two.
      for (uint32_t i = 0; i < count && 16 + 4 * (int64_t(i) + 1) <= mem::GetSize(eps); ++i) DeleteSlot(eps, 16 + 4 * i);
    }
    DeleteSlot(notebook, offsetof(NoteBookRec, epsPdfData));
    for (size_t at : kReadHeadSlots) DeleteSlot(notebook, at);
    // The sheets, too, are counted by the bytes after the head rather than by sheetCount.
    const int32_t records = (mem::GetSize(notebook) - kNoteBookHeaderSize) / kSheetRecSize;
    for (int32_t i = 0; i < records; ++i) {
      const size_t sheet = size_t(kNoteBookHeaderSize) + size_t(i) * kSheetRecSize;
      for (size_t at : {offsetof(SheetRec, data), offsetof(SheetRec, extra), offsetof(SheetRec, optional)})
        DeleteSlot(notebook, sheet + at);
    }
  }
  // A notebook the library still counts among its handles is freed through
  // it, so that it forgets it; any other, here.
  QPIO::QPIODisposeHandle(notebook);
  if (IsValidHdl(notebook)) mem::DisposeHandle(notebook);
}

int16_t FileToNotebook(FileRec* file) {
  files::Ref ref{};
  if (files::MakeRef(files::SpecPath(file->spec), &ref) != kNoErr) return 0;
  Handle notebook = nullptr, calcList = nullptr;
  QPIO::MFileHeaderStruct h{};
  int32_t error = WrapperRead(&notebook, &calcList, &h, ref);
  mem::Owned<Handle> owned(notebook, &DisposeReadNotebook);  // until it is the loaded notebook
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (nb && calcList && !IsValidHdl(nb->calcList)) {
    nb->calcList = calcList;
    // The notebook owns the list now; without this the DeleteHandle below would free it under the
    // notebook.
    calcList = nullptr;
  }
  DeleteHandle(calcList);  // a notebook that has its own list keeps it
  if (!IsValidHdl(notebook) || mem::GetSize(notebook) < kSmallestNotebook || !nb) {
    TellReadFailed(file, error);
    return 0;
  }
  Handle drawings = nb->drawings;
  int32_t tableBytes = IsValidHdl(drawings) ? mem::GetSize(drawings) : 0;
  // The table's size decides: a count that disagrees is replaced by the number of whole records
  // present.
  if (tableBytes != nb->drawingCount * kDrawingRecSize) nb->drawingCount = int16_t(tableBytes / kDrawingRecSize);
  GiveEmptyList(&nb->importLinks);
  GiveEmptyList(&nb->liveDataLinks);

  // An error fails the read outright for version 5 and older, while a later file that still gave a
  // usable notebook opens in part, with an alert.
  if (h.fileVersion <= 5) {
    if (error != 0) {
      TellReadFailed(file, error);
      return 0;
    }
    file->readOnly = 1;  // the first save asks for a new name
    UpgradeFilenameToQP6Filename(file->longName);
    if (showFileLibMsg) RunOldFileMessage(MakeOldFileMessage());
  } else if (error != 0) {
    ErrorNumAlert(kReadInPartMessage, int16_t(error));
  }
  uint8_t attributes = 0;
  if (GetFileFlags(file, &attributes) == kNoErr && (attributes & 1)) file->readOnly = 1;
  CopyHeader(h);
  file->version = StoredFormatVersion(h);
  // Done before the repairs by origin, which may add or remove a sheet; a reset after them would
  // wipe their index entries.
  InitIndexTable(notebook, -1);
  const bool windows = h.isCompoundFile == 1 && h.fileVersion == 5;
  FixupsByOrigin(notebook, h, windows);
  for (int16_t i = 0; i < NoteBookPtr(notebook)->sheetCount; ++i) {
    SheetRec* sheet = SheetAtIndex(notebook, i);
    if (!(sheet->flags & kSheetOutliner)) continue;
    Handle outline = sheet->extra;
    FixupOutline(notebook, i, &outline, sheet->data);
    SheetAtIndex(notebook, i)->extra = outline;
  }
  FixupDrawings(notebook, windows);
  nb = NoteBookPtr(notebook);
  // Comes after the sheets have been added or removed, when sheetCount is final.
  if (nb->currentSheetIndex >= nb->sheetCount || nb->currentSheetIndex < 0) nb->currentSheetIndex = 0;
  // Ends the guard's ownership. No return before this point has touched LoadedNoteBook.
  LoadedNoteBook = owned.Release();
  if (windows) {
    // The high half is the numerator and the low half the denominator, both signed; a zero
    // denominator gives 1:1.
    uint32_t ratio = nb->pageSize.ratio;
    int32_t num = int16_t(ratio >> 16), den = int16_t(ratio & 0xFFFF);
    if (den == 0) num = den = 1;
    // Works in 64 bits so that the product cannot overflow. A height of 102400 at ratio 1:2 gives
    // 102400 / 2 / 256 + 18 = 218. The result goes into the field where CopyWindowLocs keeps the
    // document window's rectangle.
    Rect r{0, 0, int16_t(int64_t(nb->pageSize.pageHeight) * num / den / 256 + 18),
           int16_t(int64_t(nb->pageSize.pageWidth) * num / den / 256 + 18)};
    std::memcpy(nb->kept36, &r, sizeof r);
  }
  return 1;
}

int16_t HookupRefValues(Handle table) {
  LoopRec loop;
  if (!IsValidHdl(table) || !StartLoop(0, table, &loop, true, 0)) return 0;
  int16_t ok = 1;
  Handle shared = reinterpret_cast<ElementTableHeader*>(*table)->polyList;
  do {
    ElementRec* e = loop.block.element;
    // A nested table is linked to itself and its own polyList, not to those of the table around
    // it.
    if (e->data && (e->flags & kElemDataIsTable)) HookupRefValues(e->data);
    // A stored handle value means nothing after a read, so the element gets the reference of the
    // table it now lies in, at byte 66.
    if (e->flags & kRefToOwnTable) std::memcpy(reinterpret_cast<uint8_t*>(e) + 66, &table.ref, 4);
    if (e->flags & kSecondIsShared) e->second = shared;
    // Selection is not carried over from the file.
    e->flags &= ~uint32_t(kElemSelected);
  } while (NextInLoop(&loop));
  EndLoop(&loop);
  return ok;
}

// Element kinds of older documents that a table read is renumbered from:
// kind 30 is now kind 1, and the old imported picture is a metafile in a
// document from Windows and a PDF otherwise.
constexpr int16_t kOldKind30 = 30, kOldKind30Now = 1, kOldImportedPicture = 55;

int16_t FixupTable(Handle table, uint8_t fromWindows) {
  LoopRec loop;
  if (!IsValidHdl(table) || !StartLoop(0, table, &loop, true, 0)) return 1;
  do {
    ElementRec* e = loop.block.element;
    // The origin is passed down, so a picture inside a group gets the same kind as one at the top
    // level. The new kinds are not among the old ones, so a second pass over a table changes
    // nothing.
    if (e->flags & kElemSecondIsTable) FixupTable(e->second, fromWindows);
    if (e->flags & kElemDataIsTable) FixupTable(e->data, fromWindows);
    if (e->kind == kOldKind30) e->kind = kOldKind30Now;
    else if (e->kind == kOldImportedPicture) e->kind = fromWindows ? int16_t(kKindMetaFile) : kKindPDF;
  } while (NextInLoop(&loop));
  EndLoop(&loop);
  return 1;
}

void ConvertColorSet(uint8_t* color) {
  if (!OldToNewColorMap) return;
  // The cast turns a map entry of -1 into 255, the mark for a colour without a counterpart, which
  // becomes colour 1.
  uint8_t mapped = uint8_t(OldToNewColorMap[*color]);
  *color = mapped == 255 ? 1 : mapped;
}

// The two colours of a text record are the bytes at 5 and 14. Call this once per record: a second
// call would map colours that are already new.
int16_t UpdateTextGraphicInfo(void* textRecord) {
  uint8_t* t = static_cast<uint8_t*>(textRecord);
  ConvertColorSet(t + 5);
  ConvertColorSet(t + 14);
  return 1;
}

void UpdateColorsGraphicInfo(void* graphicRecord) {
  uint8_t* g = static_cast<uint8_t*>(graphicRecord);
  for (int i = 2; i <= 5; ++i) ConvertColorSet(g + i);
}

int16_t ExpandTextInfo(const void* oldRecord, void* newRecord) {
  uint8_t* n = static_cast<uint8_t*>(newRecord);
  // Copied before anything else is written, since the two records may overlap and the writes from
  // byte 16 on could destroy old data. Bytes 20 to 23 are not set here.
  std::memmove(n, oldRecord, 16);
  n[16] = 1;
  n[17] = n[18] = 2;
  n[19] = 0;
  std::memset(n + 24, 0, 6);
  return UpdateTextGraphicInfo(n);
}

void ExpandGraphicInfo(const void* oldRecord, void* newRecord) {
  uint8_t* n = static_cast<uint8_t*>(newRecord);
  std::memmove(n, oldRecord, 16);
  const uint8_t fill[6] = {1, 0, 1, 5, 5, 0};
  std::memcpy(n + 16, fill, 6);
  std::memset(n + 24, 0, 4);
  // Runs last because the colours it maps, bytes 2 to 5, arrive with the copy above.
  UpdateColorsGraphicInfo(n);
}

void InstallStoredTableConversion() {
  // Drawings stored by a host of the other byte order are read through the
  // legacy conversion, and their old element kinds renumbered.
  StoredTableServices stored{};
  stored.swapIt = SwapIt;
  stored.fixupTable = FixupTable;
  SetStoredTableServices(&stored);
}

void InstallRecordExpanders() {
  // Static, so the address handed over stays valid after this function returns.
  static RecordExpanders expanders{};
  expanders.text = ExpandTextInfo;
  expanders.graphic = ExpandGraphicInfo;
  SetRecordExpanders(&expanders);
}
