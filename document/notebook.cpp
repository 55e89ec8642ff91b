// The notebook record: a new notebook and its first sheets, default page
// set-up, adding and deleting sheets, the ID-to-index tables and the walks over
// sheets (see notebook.h). The drawing table is in drawing_table.cpp, tokens
// and the current sheet in sheet_tokens.cpp.
#include "document/notebook.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "document/drawing_table.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "foundation/cellgrid.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "foundation/resstrings.h"
#include "platform/text/pen_text.h"
#include "platform/windows/windows.h"

namespace {

// String lists of the notebook's texts.
constexpr int16_t kNotebookNameList = 997;   // item 1: name of a new notebook
constexpr int16_t kSheetNameList = 1299;     // 5 data, 25 text, 26 outliner, 27 sorter
constexpr int16_t kDataSheetNameItem = 5;
constexpr int16_t kTextSheetNameItem = 25;
constexpr int16_t kOutlinerNameItem = 26;
constexpr int16_t kSorterNameItem = 27;

constexpr int32_t kColumnWidth = 20480;      // 80 points
constexpr int32_t kSorterDataSize = 4;
constexpr int32_t kSlideListSize = 374;
constexpr int32_t kOutlineRecordSize = 26;
constexpr int32_t kPrintHeaderSize = 356;
constexpr uint32_t kUnsetPrintRef = 0xBBBBBBBBu;
constexpr uint32_t kPageRatio = 0x30002;

// Copies UTF-8 text into a length-prefixed field of `field` bytes, cut at the
// last whole character that fits.
void SetFieldName(unsigned char* out, int32_t field, const std::string& text) {
  // One byte of the field holds the length, so a field may be at most 256 bytes for the count to
  // fit. When the cut would fall inside a UTF-8 character, the loop steps back to its first byte:
  // a two-byte character with room for one byte is left out whole.
  size_t n = std::min(text.size(), size_t(field - 1));
  while (n > 0 && n < text.size() && (uint8_t(text[n]) & 0xC0) == 0x80) --n;
  out[0] = uint8_t(n);
  std::memcpy(out + 1, text.data(), n);
}

// The text of a string-list item with its "%d" (the first one) replaced by the
// number. The item is used as text, never as a printf format.
std::string NumberedName(int16_t list, int16_t item, int32_t number) {
  std::string text = GetCString(list, item);
  size_t at = text.find("%d");
  // An item without "%d" is returned unchanged, so the number is then not shown.
  if (at != std::string::npos) text.replace(at, 2, std::to_string(number));
  return text;
}

// The running document number when the open-document list does not keep one.
int32_t gLocalDocumentNumber = 0;

int32_t NextDocumentNumber() {
  if (HasNotebook(&NotebookServices::nextDocumentNumber)) return CallNotebook(&NotebookServices::nextDocumentNumber);
  // Counts up before returning, so the first notebook of a run gets number 1.
  return ++gLocalDocumentNumber;
}

void SmallFont(int16_t* family, int16_t* size) {
  *family = txt::kSystemFont;
  *size = 10;
  // The defaults are set before the call and stand when the service leaves them unchanged.
  CallNotebook(&NotebookServices::smallFont, family, size);
}

// The height of a font (ascent + descent + leading) in 1/256 point.
int32_t FontRowHeight(int16_t family, int16_t size, uint8_t style) {
  txt::PenTextState state;
  state.family = family;
  state.size = size;
  state.face = style;
  txt::QDFontInfo info = txt::FontInfoFor(state);
  // Whole points become 1/256 point: ascent 9, descent 3 and leading 0 give 12 * 256 = 3072.
  return int32_t(info.ascent + info.descent + info.leading) * 256;
}

// Frees everything a sheet record owns.
void FreeSheetHandles(SheetRec* sheet) {
  DeleteHandle(sheet->data);
  DeleteHandle(sheet->extra);
  DeleteHandle(sheet->optional);
  // The fields are cleared so that the record does not go on naming freed blocks.
  sheet->data = nullptr;
  sheet->extra = nullptr;
  sheet->optional = nullptr;
}

// Frees a notebook being made that could not be finished: the lists and sheets
// made so far and the block.
void DiscardNewNoteBook(Handle notebook) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return;
  // Sheet records lie inside the notebook block and the list handles in its header, so both are
  // freed before the block itself.
  for (int16_t i = 0; i < nb->sheetCount; ++i) FreeSheetHandles(SheetAtIndex(notebook, i));
  nb = NoteBookPtr(notebook);
  for (Handle h : {nb->liveDataLinks, nb->gatherList, nb->calcList, nb->importLinks,
                   nb->chartList, nb->drawings, nb->printHeader})
    DeleteHandle(h);
  DeleteHandle(notebook);
}

void StoreNotebookInWindow(WindowRef window, Handle notebook) {
  SheetViewState state{};
  // The whole state is read, one field changed and the whole written back, which keeps the
  // window's other view settings.
  if (!ReadViewState(window, &state)) return;
  state.notebook = notebook;
  WriteViewState(window, state);
}

bool IndexLookUp(const uint8_t* table, int16_t id, int16_t count, int16_t* index) {
  *index = 0;
  if (id < 0 || id >= kIndexTableSize) return false;
  uint8_t entry = table[id];
  // An entry at or past the count is left over from a longer table. One below it can be out of
  // date as well, so the caller still has to compare the ID.
  if (entry == kNoIndex || entry >= count) return false;
  *index = entry;
  return true;
}

// Removes the sheet at an index from the block, keeping the current sheet.
void RemoveSheetAt(Handle notebook, int16_t index) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  SheetRec* sheet = SheetAtIndex(notebook, index);
  if (sheet->id >= 0 && sheet->id < kIndexTableSize) nb->sheetIndex[sheet->id] = kNoIndex;
  FreeSheetHandles(sheet);
  int16_t count = nb->sheetCount;
  // Noted before the index is adjusted, as afterwards the same index stands for a different sheet.
  bool wasCurrent = nb->currentSheetIndex == index;
  // Removing a sheet in front of the current one moves that one down: with sheet 4 current and
  // sheet 2 removed, the current index becomes 3 and the current ID stays.
  if (nb->currentSheetIndex > index) --nb->currentSheetIndex;
  char* base = *notebook + kNoteBookHeaderSize;
  // The sheets behind the gap close up before the block shrinks, otherwise the last one would be
  // cut off. Removing index 1 of 5 moves 3 records.
  std::memmove(base + index * kSheetRecSize, base + (index + 1) * kSheetRecSize,
               size_t(count - index - 1) * kSheetRecSize);
  mem::SetSize(notebook, kNoteBookHeaderSize + (count - 1) * kSheetRecSize);  // shrinking
  nb = NoteBookPtr(notebook);
  nb->sheetCount = nb->sheetCountKept = int16_t(count - 1);
  // The current sheet itself went: its place passes to the sheet now there
  // (or the last one), so the current index never points past the array.
  if (nb->currentSheetIndex >= nb->sheetCount) nb->currentSheetIndex = int16_t(nb->sheetCount - 1);
  if (nb->currentSheetIndex < 0) nb->currentSheetIndex = 0;
  if (wasCurrent) {
    // The ID must follow the index to the sheet that took over the place; it is -1 when no sheet
    // is left.
    SheetRec* now = SheetAtIndex(notebook, nb->currentSheetIndex);
    nb->currentSheetId = now ? now->id : -1;
  }
  SetIndexTable(notebook);
}

// The sign tells the service what the ID belongs to: 1 for a sheet and -1 for a drawing, as
// ShowToken passes it.
void ShowView(WindowRef window, int16_t id, int16_t sign) {
  CallNotebook(&NotebookServices::displaySheet, window, id, sign);
}

void ShowToken(WindowRef window, ASheetToken token) {
  if (IsSheetTokenKind(token.kind))
    ShowView(window, token.id, 1);
  else if (IsDrawingTokenKind(token.kind))
    ShowView(window, token.id, -1);
}

}  // namespace

// --- access ----------------------------------------------------------------------

NoteBookRec* NoteBookPtr(Handle notebook) {
  // A block too small for the header counts as no notebook. The pointer leads into the block, so
  // it has to be fetched again after anything that may resize the notebook, such as AddSheet.
  if (!IsValidHdl(notebook) || mem::GetSize(notebook) < kNoteBookHeaderSize) return nullptr;
  return reinterpret_cast<NoteBookRec*>(*notebook);
}

SheetRec* SheetAtIndex(Handle notebook, int16_t index) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb || index < 0 || index >= nb->sheetCount) return nullptr;
  // Sheet records follow the header in the same block, so the block must reach the end of this
  // record whatever the count says.
  if (mem::GetSize(notebook) < kNoteBookHeaderSize + (index + 1) * kSheetRecSize) return nullptr;
  return reinterpret_cast<SheetRec*>(*notebook + kNoteBookHeaderSize + index * kSheetRecSize);
}

// --- making ------------------------------------------------------------------------

int16_t NewNoteBook(WindowRef window) {
  Handle notebook = NewZeroHandle(kNoteBookHeaderSize);
  if (!notebook) return 0;
  // The window gets the notebook before any sheet is made, so the steps below run with it in
  // place; the failure path takes it out again.
  StoreNotebookInWindow(window, notebook);

  std::string name = NumberedName(kNotebookNameList, 1, NextDocumentNumber());
  NoteBookRec* nb = NoteBookPtr(notebook);
  SetFieldName(nb->name, sizeof nb->name, name);
  // Copies the length byte together with the text, hence one byte more than the length.
  std::memcpy(nb->title, nb->name, nb->name[0] + 1);
  if (window && win::IsValidWindow(window))
    win::SetWindowTitle(window, std::string(reinterpret_cast<char*>(nb->title + 1), nb->title[0]));

  Handle live = NewListHandle(kListSorted), gather = NewListHandle(kListSorted);
  Handle calc = NewListHandle(kListSorted), links = NewListHandle(kListSorted);
  Handle drawings = mem::NewHandle(0);
  Handle charts = CallNotebook(&NotebookServices::initChList);
  nb = NoteBookPtr(notebook);
  // The handles are stored even when some are null, so that DiscardNewNoteBook finds and frees
  // those that were made.
  nb->liveDataLinks = live;
  nb->gatherList = gather;
  nb->calcList = calc;
  nb->importLinks = links;
  nb->chartList = charts;
  nb->drawings = drawings;
  // A missing chart list is a failure only when there is a service that should have made it.
  bool ok = live && gather && calc && links && drawings && (charts || !HasNotebook(&NotebookServices::initChList));
  nb->sheetCount = nb->sheetCountKept = 0;
  nb->nextSheetId = 1;
  nb->currentSheetId = -1;
  nb->currentSheetIndex = 0;
  nb->flags = 0;
  // Filled with kNoIndex because the block starts as zeros, and a 0 entry would mean the record at
  // index 0.
  std::memset(nb->sheetIndex, kNoIndex, sizeof nb->sheetIndex);
  std::memset(nb->drawingIndex, kNoIndex, sizeof nb->drawingIndex);
  nb->indexTableSize = kIndexTableSize;
  nb->sheetIndexOffset = offsetof(NoteBookRec, sheetIndex);
  nb->drawingIndexOffset = offsetof(NoteBookRec, drawingIndex);

  // IDs start at 1, so a positive result from AddSheet means success. The data sheet gets 1, and
  // without an outliner service the outliner gets 2 and the sorter 3.
  int16_t dataId = -1;
  if (ok) {
    InitDefaultPageStuff(window, notebook);
    nb = NoteBookPtr(notebook);
    SheetViewState state{};
    if (ReadViewState(window, &state)) {
      // The window's view state takes the sheet set-up, not the drawing set-up, because a data
      // sheet is what it will show first.
      state.printSettings = nb->sheetPrintSettings;
      state.pageFormat = nb->sheetPageFormat;
      WriteViewState(window, state);
    }
    dataId = AddSheet(window, notebook, kAddDataSheet);
    ok = dataId > 0;
  }
  if (ok) {
    // The service's success is judged by whether the notebook gained a sheet, so the count is
    // noted first.
    int16_t before = NoteBookPtr(notebook)->sheetCount;
    if (HasNotebook(&NotebookServices::getAnOutliner)) {
      CallNotebook(&NotebookServices::getAnOutliner, window, notebook);
    } else {
      int16_t outliner = AddSheet(window, notebook, kAddOutlinerSheet);
      if (outliner > 0) NoteBookPtr(notebook)->outlinerId = outliner;
    }
    ok = NoteBookPtr(notebook)->sheetCount > before;
  }
  if (ok) {
    int16_t sorter = AddSheet(window, notebook, kAddSorterSheet);
    ok = sorter > 0;
    if (ok) NoteBookPtr(notebook)->sorterId = sorter;
  }
  if (!ok) {
    // The window lets go of the notebook before the block is freed, so that it does not keep a
    // dead handle.
    StoreNotebookInWindow(window, nullptr);
    DiscardNewNoteBook(notebook);
    return 0;
  }
  nb = NoteBookPtr(notebook);
  nb->defaultBackgroundId = -1;
  nb->userColorValues = nullptr;
  nb->userSpotColors = nullptr;
  nb->epsPdfData = nullptr;
  nb->flags = kNotebookMadeNew;
  SetCurrentSheet(window, notebook, dataId);
  return 1;
}

void InitDefaultPageStuff(WindowRef, Handle notebook) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return;
  // The marker value and 1 both become 0, so the set-up step below can treat a nonzero reference
  // as one already made.
  auto unset = [](uint32_t ref) { return ref == kUnsetPrintRef || ref == 1 ? 0u : ref; };
  nb->sheetPrintSettings = unset(nb->sheetPrintSettings);
  nb->sheetPageFormat = unset(nb->sheetPageFormat);
  nb->drawPrintSettings = unset(nb->drawPrintSettings);
  nb->drawPageFormat = unset(nb->drawPageFormat);

  auto setUp = [&](bool drawing) {
    nb = NoteBookPtr(notebook);
    uint32_t settings = drawing ? nb->drawPrintSettings : nb->sheetPrintSettings;
    uint32_t format = drawing ? nb->drawPageFormat : nb->sheetPageFormat;
    // Both parts must be present; if either is missing the pair is requested anew.
    if (settings && format) return;
    Handle old = drawing ? nb->oldDrawPrint : nb->oldSheetPrint;
    uint8_t paper[20];
    // The name is copied out of the block, so the pointer given to the service stays good even if
    // the notebook moves during the call.
    std::memcpy(paper, drawing ? nb->drawPaperName : nb->sheetPaperName, sizeof paper);
    bool named = paper[0] != 0;
    // An old print record is preferred over the paper name. The name is passed only when there is
    // no valid record and its length byte is not 0; otherwise the service gets neither and chooses
    // by itself.
    if (!CallNotebook(&NotebookServices::defaultPrintSetup, drawing, IsValidHdl(old) ? old : Handle(nullptr),
                      IsValidHdl(old) || !named ? nullptr : paper, &settings, &format))
      return;
    nb = NoteBookPtr(notebook);
    if (drawing) {
      nb->drawPrintSettings = settings;
      nb->drawPageFormat = format;
    } else {
      nb->sheetPrintSettings = settings;
      nb->sheetPageFormat = format;
    }
  };
  // Drawings come first or second without effect on the sheets, but they must be done before the
  // page size below, which may be worked out from drawPageFormat.
  setUp(true);
  setUp(false);

  CallNotebook(&NotebookServices::initPrintRecords, notebook);
  nb = NoteBookPtr(notebook);
  // A height of 0 means that no page size has been set; an existing size is left alone. The
  // preferred size is asked for first, and the page format is measured only when there is none.
  if (nb->pageSize.pageHeight == 0) {
    DrawingPageSize preferred{};
    Rect page{};
    if (CallNotebook(&NotebookServices::preferredPageSize, &preferred)) {
      nb->pageSize = preferred;
      nb->pageSize.ratio = kPageRatio;
    } else if (CallNotebook(&NotebookServices::pageRect, nb->drawPageFormat, &page)) {
      // 1/256 point, rounded down to a multiple of 4 points.
      nb->pageSize.pageHeight = (int32_t(page.bottom - page.top) * 256) & ~1023;
      // Clearing the low 10 bits rounds down to 1024, or 4 points: a width of 595 points is
      // 152320, which becomes 151552, or 592 points.
      nb->pageSize.pageWidth = (int32_t(page.right - page.left) * 256) & ~1023;
      nb->pageSize.ratio = kPageRatio;
      nb->pageSize.word180 = 1;
    }
  }
  if (!IsValidHdl(nb->printHeader)) {
    Handle header = NewZeroHandle(kPrintHeaderSize);
    // The notebook pointer is fetched again because of the allocation just before. Without memory
    // the field holds null and the header is not set up.
    NoteBookPtr(notebook)->printHeader = header;
    if (header) CallNotebook(&NotebookServices::initDefaultPrintHeader, header);
  }
}

int16_t AddSheet(WindowRef window, Handle notebook, int16_t kind) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return -1;
  // The sheet is put together in a local record, and the notebook is not changed until its block
  // has grown. A failed add therefore uses up neither an ID nor a number for a name.
  SheetRec sheet{};
  sheet.id = nb->nextSheetId;
  int16_t family, size;
  SmallFont(&family, &size);
  sheet.textColor = 1;
  int16_t dataCounter = nb->dataSheetCounter, textCounter = nb->textSheetCounter;
  std::string name;
  Handle data = nullptr, extra = nullptr;
  bool made;
  if (kind == kAddDataSheet) {
    sheet.flags = kSheetData;
    // 257 edges bound 256 columns, with edge i at the left of column i: edge 1 is 20480 and edge
    // 256 is 5242880.
    for (int i = 0; i <= 256; ++i) sheet.columnEdges[i] = i * kColumnWidth;
    data = NewListHandle(kListSorted);
    // A data sheet counts as made only when its list exists, the cell store is set up and the grid
    // has its first 2 by 2 cells.
    made = data && CellInit(data) == 0 && CellSetSize(data, 2, 2) == 0;
    extra = mem::NewHandle(0);
    name = NumberedName(kSheetNameList, kDataSheetNameItem, ++dataCounter);
  } else if (kind == kAddSorterSheet) {
    sheet.flags = kSheetSorter;
    data = NewZeroHandle(kSorterDataSize);
    extra = NewZeroHandle(kSlideListSize);
    made = bool(data);
    name = GetCString(kSheetNameList, kSorterNameItem);
  } else {
    // Outliner and text sheets use 12 points in place of the small font's size, but keep its
    // family.
    size = 12;
    data = NewListHandle(kListSorted);
    extra = NewZeroHandle(kOutlineRecordSize);
    made = bool(data);
    if (kind == kAddOutlinerSheet) {
      sheet.flags = kSheetOutliner;
      name = GetCString(kSheetNameList, kOutlinerNameItem);
    } else {
      sheet.flags = kSheetText;
      name = NumberedName(kSheetNameList, kTextSheetNameItem, ++textCounter);
    }
  }
  sheet.font = family;
  sheet.size = uint8_t(size);
  sheet.data = data;
  sheet.extra = extra;
  SetFieldName(sheet.name, sizeof sheet.name, name);
  // Either block may be missing at this point, and the one that was made is freed with the record.
  if (!made || !extra) {
    FreeSheetHandles(&sheet);
    return -1;
  }

  int16_t count = nb->sheetCount;
  if (mem::SetSize(notebook, kNoteBookHeaderSize + (count + 1) * kSheetRecSize) != kNoErr) {
    FreeSheetHandles(&sheet);
    return -1;
  }
  // Growing the block may have moved it, so the earlier pointer is not used again.
  nb = NoteBookPtr(notebook);
  // The count is raised before the copy, since SheetAtIndex refuses the new index until then.
  nb->sheetCount = nb->sheetCountKept = int16_t(count + 1);
  nb->nextSheetId = int16_t(sheet.id + 1);
  nb->dataSheetCounter = dataCounter;
  nb->textSheetCounter = textCounter;
  std::memcpy(SheetAtIndex(notebook, count), &sheet, sizeof sheet);
  SetIndexTable(notebook);

  int16_t id = sheet.id;
  if (kind == kAddDataSheet) CallNotebook(&NotebookServices::getLastSheetFontStuff, notebook, 0, id);
  // The three fixed kinds are excluded, so this covers text sheets; the argument 1 marks them
  // where data sheets pass 0.
  if (kind != kAddDataSheet && kind != kAddSorterSheet && kind != kAddOutlinerSheet)
    CallNotebook(&NotebookServices::getLastSheetFontStuff, notebook, 1, id);
  SheetRec* added = SheetToPtr(notebook, id);
  // Worked out after the font services have run and from the stored record, not the local one, so
  // a font they set there decides the row height.
  if (added) added->rowHeight = FontRowHeight(added->font, added->size, added->style);
  if (kind == kAddSorterSheet) {
    CallNotebook(&NotebookServices::initNewSorter, window, notebook, id, 1);
  } else if (kind != kAddDataSheet) {
    CallNotebook(&NotebookServices::initOutline, window, notebook, id);
  }
  return id;
}

int16_t NewOrEmptySheet() {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return -1;
  for (int16_t i = 0; i < nb->sheetCount; ++i) {
    SheetRec* sheet = SheetAtIndex(notebook, i);
    if (!IsDataSheet(sheet)) continue;
    int32_t size = CellGetSize(sheet->data);
    CellRect all{0, 0, CellSizeRows(size), CellSizeColumns(size)};
    // The whole grid is examined, and a result of 1 is what this function takes for an empty
    // sheet. The first such sheet is reused, and a new one is added only when there is none.
    if (CellLastInRect(sheet->data, 0xF8, &all) == 1) return sheet->id;
  }
  return AddSheet(GetCurrentDocumentWindow(), notebook, kAddDataSheet);
}

// --- walks and look-ups ----------------------------------------------------------------

int16_t FirstSheet(Handle notebook) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return -1;
  for (int16_t i = 0; i < nb->sheetCount; ++i) {
    SheetRec* sheet = SheetAtIndex(notebook, i);
    if (IsDataSheet(sheet)) return sheet->id;
  }
  return -1;
}

int16_t NextDataOrTextSheet(Handle notebook, int16_t id, int16_t wrap) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return -1;
  // An ID that is not found is treated as index 0, so the search starts at index 1.
  int16_t from = std::max<int16_t>(SheetToIndex(notebook, id), 0);
  for (int16_t i = int16_t(from + 1); i < nb->sheetCount; ++i) {
    SheetRec* sheet = SheetAtIndex(notebook, i);
    if (IsDataSheet(sheet)) return sheet->id;
  }
  if (!wrap) return -1;
  // Wrapping does not start over at the front: it goes backward from the given sheet. From index 3
  // with data sheets at 0 to 3 the answer is the sheet at 2. The given sheet itself is not
  // returned.
  for (int16_t i = int16_t(from - 1); i >= 0; --i) {
    SheetRec* sheet = SheetAtIndex(notebook, i);
    if (IsDataSheet(sheet)) return sheet->id;
  }
  return -1;
}

int16_t NextSheet() {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb || nb->sheetCount == 0) return -1;
  // Steps through sheets of every kind in block order, outliner and sorter included; after the
  // last comes index 0.
  int16_t next = int16_t(nb->currentSheetIndex + 1);
  if (next >= nb->sheetCount) next = 0;
  return SheetAtIndex(notebook, next)->id;
}

int16_t FindDataSheetByName(Handle notebook, const unsigned char* name) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb || !name) return -1;
  for (int16_t i = 0; i < nb->sheetCount; ++i) {
    SheetRec* sheet = SheetAtIndex(notebook, i);
    // The lengths are compared first, so memcmp runs only over bytes that both names have. The
    // match is exact, upper and lower case included.
    if (IsDataSheet(sheet) && sheet->name[0] == name[0] &&
        std::memcmp(sheet->name + 1, name + 1, name[0]) == 0)
      return sheet->id;
  }
  return -1;
}

int16_t GetSheetIndex(const NoteBookRec* header, int16_t id, int16_t* index) {
  if (!IndexLookUp(header->sheetIndex, id, header->sheetCount, index)) return 0;
  // The records are reached from the header's own address, so header must point into the notebook
  // block and not at a copy of the header.
  const SheetRec* sheets = reinterpret_cast<const SheetRec*>(
      reinterpret_cast<const char*>(header) + kNoteBookHeaderSize);
  if (sheets[*index].id != id) {  // a stale entry
    *index = 0;
    return 0;
  }
  return 1;
}

int16_t SheetToIndex(Handle notebook, int16_t id) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return -1;
  int16_t index;
  if (GetSheetIndex(nb, id, &index)) return index;
  // Catches what the byte table cannot answer: IDs outside its range, records at index 255 or
  // later and entries gone out of date.
  for (int16_t i = 0; i < nb->sheetCount; ++i)
    if (SheetAtIndex(notebook, i)->id == id) return i;
  return -1;
}

void SetIndexTable(Handle notebook) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return;
  // The sheet entries are wiped and written anew. The drawing entries are only overwritten, and
  // GetPageIndex turns down an old one by comparing the ID in the record.
  std::memset(nb->sheetIndex, kNoIndex, sizeof nb->sheetIndex);
  // An index of 255 or more cannot be held in a byte entry: such records are
  // found by the scan.
  for (int16_t i = 0; i < nb->sheetCount && i < kNoIndex; ++i) {
    int16_t id = SheetAtIndex(notebook, i)->id;
    if (id >= 0 && id < kIndexTableSize) nb->sheetIndex[id] = uint8_t(i);
  }
  for (int16_t i = 0; i < nb->drawingCount && i < kNoIndex; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    if (d && d->id >= 0 && d->id < kIndexTableSize) nb->drawingIndex[d->id] = uint8_t(i);
  }
}

int16_t GetOutlinerIndex(Handle notebook) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return -1;
  int16_t index;
  // The stored ID is tried first; when it leads nowhere, the first sheet flagged as an outliner is
  // taken.
  if (GetSheetIndex(nb, nb->outlinerId, &index)) return index;
  for (int16_t i = 0; i < nb->sheetCount; ++i)
    if (SheetAtIndex(notebook, i)->flags & kSheetOutliner) return i;
  return -1;
}

int16_t GetOutlinerID(Handle notebook) {
  // With no outliner the index is -1, for which SheetAtIndex gives null, so no separate test is
  // needed.
  SheetRec* sheet = SheetAtIndex(notebook, GetOutlinerIndex(notebook));
  return sheet ? sheet->id : -1;
}

int16_t GetSorterID(Handle notebook) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return 0;
  for (int16_t i = 0; i < nb->sheetCount; ++i) {
    SheetRec* sheet = SheetAtIndex(notebook, i);
    if (sheet->flags & kSheetSorter) return sheet->id;
  }
  // None is 0 here and not -1; sheet IDs begin at 1, so 0 is not a sheet of a new notebook.
  return 0;
}

// --- deleting ----------------------------------------------------------------------

int16_t DeleteTextOrData(int16_t id) {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  // A new notebook has three sheets, so its one data sheet can be deleted, leaving the outliner
  // and the sorter.
  if (!nb || nb->sheetCount < 3) return 0;
  int16_t index = SheetToIndex(notebook, id);
  SheetRec* sheet = SheetAtIndex(notebook, index);
  // The outliner and the sorter stay for the life of the notebook.
  if (!sheet || (sheet->flags & (kSheetOutliner | kSheetSorter))) return 0;
  RemoveSheetAt(notebook, index);
  return 1;
}

int16_t DeleteAnySheetID(int16_t id, const ASheetToken* token, int16_t kind) {
  Handle notebook = GetCurrentNoteBook();
  if (!NoteBookPtr(notebook)) return 0;
  WindowRef window = GetCurrentDocumentWindow();
  // The ID may come in negative. The sign is dropped for the comparison and the deletion, while
  // the original value goes to UseTheTestToken.
  int16_t absId = int16_t(id < 0 ? -id : id);
  ASheetToken front;
  GetFrontSheet(window, &front);
  bool inFront = (id >= 1 || UseTheTestToken(id, &front, kind)) && front.id == absId &&
                 front.kind == kind;
  ASheetToken self{absId, kind};
  int16_t result = 0;

  if (kind == kTokenDrawing || kind == kTokenBackground || kind == kTokenTemplate) {
    if (inFront) {
      // The window is switched to something else before the deletion, so that it is not left
      // showing a drawing that is gone. The caller's token goes first, then a neighbour of the
      // same family, then a data sheet, then the outliner.
      int16_t replacement = FindAnotherDrawSheet(&self);
      if (token) {
        ShowToken(window, *token);
      } else if (replacement >= 1) {
        ShowView(window, replacement, -1);
      } else {
        NoteBookPtr(notebook)->lastPageId = -1;
        int16_t data = FirstSheet(notebook);
        // The outliner is the last resort, as DeleteTextOrData refuses to delete it.
        ShowView(window, data >= 0 ? data : GetOutlinerID(notebook), 1);
      }
    }
    result = DeleteDrawingSheetID(notebook, absId);
  } else if (kind == kTokenDataSheet || kind == kTokenTextSheet) {
    // A positive answer from the chart check for columns 0 to 255 stops the deletion before the
    // view has changed.
    if (CallNotebook(&NotebookServices::chartColumnCheck, absId, 0, 255) > 0) return 0;
    if (NoteBookPtr(notebook)->sheetCount < 2) return 0;
    if (inFront) {
      int16_t replacement = NextDataOrTextSheet(notebook, absId, 1);
      if (token) {
        ShowToken(window, *token);
      } else if (replacement >= 0) {
        ShowView(window, replacement, 1);
      } else {
        NoteBookPtr(notebook)->lastDataSheetId = -1;
        int16_t page = NoteBookPtr(notebook)->lastPageId;
        DrawingRec* d = nullptr;
        // With no other data sheet the last page shown is used, but only if it is still in the
        // table; otherwise the outliner is shown.
        if (page > 0 && IDtoPDrawHandle(notebook, page, &d))
          ShowView(window, page, -1);
        else
          ShowView(window, GetOutlinerID(notebook), 1);
      }
    }
    result = DeleteTextOrData(absId);
  } else {
    return 0;
  }
  // The document is marked as changed only when something was deleted; a refused deletion leaves
  // that mark alone.
  if (result) CallNotebook(&NotebookServices::setDirty, 1);
  return result;
}

void CalcPadSize(const SheetRec* sheet, LargePoint* pad) {
  // The product is formed in 64 bits because 32000 rows can exceed an int32_t: a row height of
  // 67109, about 262 points, already does, and the result is then held at INT32_MAX.
  int64_t height = int64_t(sheet->rowHeight) * 32000;
  pad->v = int32_t(std::min<int64_t>(height, INT32_MAX));
  // Edge 255 is the right side of the 255th column; with default widths that is 255 * 20480 =
  // 5222400, or 20400 points.
  pad->h = sheet->columnEdges[255];
}
