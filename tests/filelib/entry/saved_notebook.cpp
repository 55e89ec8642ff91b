// The saved notebook of the document tests, built record by record.
#include "saved_notebook.h"

#include <dirent.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "../fixtures.h"
#include "drawkit/element_table.h"
#include "filelib/entry/document_file.h"
#include "filelib/entry/notebook_record.h"
#include "filelib/files/storage_stream.h"
#include "filelib/records/doc/drawing_records.h"
#include "filelib/records/doc/element_records.h"
#include "filelib/records/doc/mac_sheet_records.h"
#include "filelib/records/doc/window_records.h"
#include "foundation/cellgrid.h"
#include "notebook_reads.h"
#include "tests/filelib/file_fixtures.h"
#include "tests/filelib/records/sheet_contents.h"

namespace fixtures {

namespace {

// Builds a notebook in Mac memory, saves it with WriteFile and offers helpers to look at what a
// save left on disk. MacNotebook streams the head and then the sheet records into one handle, and
// afterwards patches in the handles of the chart list and the drawing table. What the notebook
// refers to is collected in owned, while the notebook handle itself goes to the caller, so a user
// frees both, as SaveMacNotebook does. DocumentWindow supplies the window that the save and the
// drawing record need.
tCell TextCell(const char* text) {
  tCell c;
  std::memset(&c, 0, sizeof c);
  c.flags = kCellText;
  std::strcpy(c.text, text);
  return c;
}

tCell NumberCell(double v, int16_t format, uint8_t flags = kCellValue | kCellFormat) {
  tCell c;
  // Clears the whole cell, so fields not set below are zero rather than leftover stack bytes.
  std::memset(&c, 0, sizeof c);
  c.flags = flags;
  c.number.value = v;
  c.number.formatCode = format;
  c.number.formatExtra = 3;
  return c;
}

// A Mac memory list of sorted ids, each item its bytes.
Bytes MacList(const std::vector<std::pair<int16_t, Bytes>>& items) {
  QPHandleStream s(Out(kPacking2), MacMem());
  // The list head takes 16 bytes and an index entry 6, a 2-byte id and a 4-byte offset, so the
  // first item's bytes start after the whole index. For the one item {109, {1, 0}} that is offset
  // 22, and end is 24.
  int32_t offset = 16 + 6 * int32_t(items.size());
  int32_t end = offset;
  for (const auto& it : items) end += int32_t(it.second.size());
  s.BeginStructIO(4);
  // Reads items[0], so the list must not be empty. Nothing here sorts: the caller passes the ids
  // in ascending order.
  s << end << int8_t(1) << int8_t(0) << uint16_t(2) << uint16_t(items.size()) << items[0].first << int32_t(0);
  s.EndStructIO();
  for (const auto& it : items) {
    s.BeginStructIO(4);
    s << it.first << offset;
    s.EndStructIO();
    offset += int32_t(it.second.size());
  }
  // The bytes go out in the same order as the index entries, which is what makes the offsets
  // written above true.
  for (const auto& it : items) s.WriteBlock(it.second.data(), int32_t(it.second.size()));
  return Contents(s);
}

Handle Owned(std::vector<Handle>& owned, const Bytes& b) {
  // From here the handle belongs to owned and is freed by DisposeAll; callers keep only the
  // reference.
  owned.push_back(mem::HandleFromBytes(b.data(), int32_t(b.size())));
  return owned.back();
}

// The drawing table of one drawing: two rectangles, the first with a data
// block of its own, its other-info record and its window state.
Handle Drawings(std::vector<Handle>& owned, WindowRef window) {
  Bytes elements(sizeof(ElementTableHeader) + 2 * sizeof(ElementRec), 0);
  ElementTableHeader& h = *reinterpret_cast<ElementTableHeader*>(elements.data());
  h.platform = 1;
  // The two elements form a doubly linked list by index: 0 has next 1 and previous -1, 1 has next
  // -1 and previous 0.
  h.first = 0;
  h.last = 1;
  h.freeHead = -1;
  h.allocated = h.used = 2;
  const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
  for (int i = 0; i < 2; i++) {
    ElementRec& r = reinterpret_cast<ElementRec*>(elements.data() + sizeof(ElementTableHeader))[i];
    r.kind = 4;
    // 3004, which the class binder has to know while the notebook is written and read.
    r.classProc = ClassOfType(4);
    r.bounds.top = 10 * i;
    r.bounds.right = 100 + i;
    r.next = int16_t(i == 0 ? 1 : -1);
    // The shadow's reserved word, as the records write it in every form
    // but the old Mac file.
    r.attr.graphic.shadow.reserved[0] = r.attr.graphic.shadow.reserved[1] = 0xCC;
    r.previous = int16_t(i - 1);
    if (i == 0) r.data = Owned(owned, Bytes(bytes, bytes + 6));
  }
  Bytes info(sizeof(OtherDrawData), 0);
  reinterpret_cast<OtherDrawData*>(info.data())->selectedChartId = 7;
  Bytes state(sizeof(MacWindowState), 0);
  reinterpret_cast<MacWindowState*>(state.data())->viewScale = 0x20001;
  MacDrawingRec r{};
  r.window = window;
  r.id = 1;
  r.name[0] = 6;
  std::memcpy(r.name + 1, "Page 1", 6);
  // Turned into a handle only now, when the loop has filled in both elements and the data
  // reference of the first.
  r.elements = Owned(owned, elements).ref;
  r.otherInfo = Owned(owned, info).ref;
  r.windowState = Owned(owned, state).ref;
  return Owned(owned, Bytes(reinterpret_cast<uint8_t*>(&r), reinterpret_cast<uint8_t*>(&r) + sizeof r));
}

}  // namespace

Handle MacNotebook(std::vector<Handle>& owned, WindowRef window) {
  V4NoteBookData nb;
  nb.record.notebookName.SetOutputParams(true, 32, 1, kStringLengthPrefixed);
  std::strcpy(nb.record.notebookName.GetString(), "Quarterly");
  nb.record.notebookName.ResetInputStringBytes();
  nb.record.notebookFlags = 0x00040001;
  nb.record.notebookRect = {10, 20, 500, 700};
  nb.record.sheetCount = kSheets;
  nb.record.sheetRecordCount = kSheets;
  // The sheets below take ids 1 to 5, so 6 is the first free one.
  nb.record.nextSheetID = kSheets + 1;
  nb.record.drawingCount = 1;
  // An id, not an index: sheet 2 is "Costs".
  nb.record.frontSheetID = 2;
  nb.record.pageFormatRecord1.words[0] = 612;
  nb.record.pageFormatRecord2.words[0] = 792;

  Bytes font(68, 0);
  const char fontName[] = "\x09Helvetica";
  // A length byte of 9 and the nine letters; the literal's closing zero is left out. The escape
  // stops after 09 because H is not a hex digit.
  std::memcpy(font.data(), fontName, sizeof fontName - 1);
  font[64] = 3;
  nb.record.fontTable.SetValue(mem::HandleFromBytes(font.data(), int32_t(font.size())));
  owned.push_back(nb.record.fontTable.GetValue());

  // The application's notebooks always carry an extended colour table.
  Bytes colours(256);
  // Wraps at 256, so entry 86 holds 2. As 3 is odd, each byte value occurs exactly once, and a
  // shifted or swapped entry would show.
  for (size_t i = 0; i < colours.size(); i++) colours[i] = uint8_t(i * 3);
  nb.record.extra.extendedColors.SetValue(mem::HandleFromBytes(colours.data(), int32_t(colours.size())));
  owned.push_back(nb.record.extra.extendedColors.GetValue());

  // One chart: its format list and its data-type list.
  const Bytes format = MacList({{109, {1, 0}}});
  const Bytes dataTypes = MacList({{1, Bytes(60, 7)}});
  Handle f = mem::HandleFromBytes(format.data(), int32_t(format.size()));
  Handle d = mem::HandleFromBytes(dataTypes.data(), int32_t(dataTypes.size()));
  QPHandleStream chart(Out(kPacking2), MacMem());
  chart.BeginStructIO(4);
  // The format list and the data-type list go in as handles, around four longs in steps of 1/256:
  // 100 is stored as 25600.
  chart << f << int32_t(100 << 8) << int32_t(50 << 8) << int32_t(400 << 8) << int32_t(300 << 8) << d;
  chart.EndStructIO();
  const Bytes chartList = MacList({{1, Contents(chart)}});
  nb.record.chartList.handle = mem::HandleFromBytes(chartList.data(), int32_t(chartList.size()));
  owned.insert(owned.end(), {f, d, nb.record.chartList.handle});

  QPHandleStream out(Out(kPacking2), MacMem());
  // The head must be written first: sheet i then lies at 1908 + 1166 * i, where readers of the
  // notebook look for it.
  readfix::WriteMacNotebookHead(nb, out);

  const char* names[] = {"Sales", "Costs", "Dates", "Outliner", "Sorter"};
  const uint32_t kinds[] = {kSheetData, kSheetData, kSheetData, kSheetOutliner, kSheetSorter};
  for (int16_t i = 0; i < kSheets; i++) {
    MacDataSheet sheet;
    std::strcpy(sheet.name.GetString(), names[i]);
    sheet.name.ResetInputStringBytes();
    SetSheetNameOutput(sheet.name, MacMem());
    sheet.id = int16_t(i + 1);
    sheet.flags = kinds[i];
    for (int32_t e = 0; e < kSheetColumnEdges; e++) sheet.columnEdges[e] = e * 72 * 256;
    sheet.rowHeight = 15 * 256;
    sheet.scroll = {1, 1};
    sheet.font = 3;
    sheet.size = 10;
    sheet.currentCell = {2, 1};
    sheet.selection = {2, 1, 3, 1};
    // The kind decides what grid and second refer to: a text list and outline data for the
    // outliner, transitions and a slide list for the sorter, a cell grid and an empty block for a
    // data sheet.
    if (kinds[i] == kSheetOutliner) {
      sheet.grid = Owned(owned, sheetfix::TextList()).ref;
      sheet.second = Owned(owned, sheetfix::OutlineData()).ref;
    } else if (kinds[i] == kSheetSorter) {
      sheet.grid = Owned(owned, sheetfix::Transitions({1, 2, 5, 3})).ref;
      sheet.second = Owned(owned, sheetfix::SlideList()).ref;
    } else {
      Handle grid = CellNewHandle();
      owned.push_back(grid);
      if (CellNewSize(grid, 4, 2) != 0) std::abort();
      // Numbers vary with the sheet, so sheets mixed up on reading would differ: the first number
      // is 1.5, 2.5 and 3.5, and the dates are 86400 seconds, one day, apart. The last cell has a
      // value but no format flag.
      tCell cells[] = {TextCell(names[i]), NumberCell(1.5 + i, 0x0202), NumberCell(-2e9, 0x0100),
                       NumberCell(3.0e9 + i * 86400, int16_t(0x8500), kCellValue | kCellDate | kCellFormat),
                       TextCell("caf\xC3\xA9"), NumberCell(0.25, 0, kCellValue)};
      const int16_t at[][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 0}, {4, 1}};
      // cells and at are matched by index, so both need six entries in the same order.
      for (int c = 0; c < 6; c++)
        if (CellSet(grid, &cells[c], at[c][0], at[c][1]) != 0) std::abort();
      sheet.grid = grid.ref;
      sheet.second = Owned(owned, Bytes()).ref;
      sheet.word1164 = 47;
    }
    out << sheet;
  }
  // Taken out of the stream, so that it outlives out and passes to the caller.
  Handle h = out.DetachDataHandle();
  // 7738 bytes for five sheets. Any other size means the layout has moved, and the patches below
  // would write to the wrong places.
  if (mem::GetSize(h) != 1908 + kSheets * 1166) std::abort();
  // A list link in memory holds the list's handle (the writer above leaves
  // a placeholder for a linked block that follows); so do the drawing
  // table and the window block array.
  std::memcpy(*h + 56, &nb.record.chartList.handle.ref, 4);
  const uint32_t table = Drawings(owned, window).ref;
  std::memcpy(*h + kDrawingTableAt, &table, 4);
  return h;
}

void DisposeAll(std::vector<Handle>& owned) {
  for (Handle h : owned) mem::DisposeHandle(h);
  // Emptied so that a second call cannot free the same handles again.
  owned.clear();
}


int32_t SaveMacNotebook(WindowRef window, const std::string& path) {
  std::vector<Handle> owned;
  Handle notebook = MacNotebook(owned, window);
  // The counts repeat the notebook's five sheets and one drawing, and the final false selects
  // version 7. The code is kept rather than acted on, so a failed save frees its handles too.
  const int32_t written = WriteFile(notebook, window, TempFolder::RefOf(path), kSheets, 1, true, false);
  mem::DisposeHandle(notebook);
  DisposeAll(owned);
  return written;
}

int CountNamed(const std::string& folder, const std::string& prefix) {
  int n = 0;
  // A folder that cannot be opened counts as 0. A name shorter than the prefix does not match, and
  // an empty prefix would match every entry.
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) n += std::string(e->d_name).compare(0, prefix.size(), prefix) == 0;
    closedir(d);
  }
  return n;
}

Bytes ContentsOf(const std::string& path) {
  try {
    QPStructuredStorageStream in(TempFolder::RefOf(path), WriteFileParams(true), WriteFileVPRInfo(false));
    in.OpenDataFork(1);
    Bytes b(size_t(in.GetLength()));
    int32_t n = int32_t(b.size());
    // n goes in as the length wanted and comes back as the length read. A short read clears the
    // buffer, so a caller gets the whole stream or nothing; a stream of length 0 looks the same as
    // a failure.
    if (in.GetBytesNoAlignment(b.data(), n) != 0 || n != int32_t(b.size())) b.clear();
    in.CloseDataFork();
    return b;
  } catch (const LException&) {
    return Bytes();
  }
}

DocumentWindow::DocumentWindow() : state_(mem::NewClearHandle(sizeof(MacWindowState))) {
  reinterpret_cast<MacWindowState*>(*state_)->viewScale = kViewScaleOneToOne;
  win::CreateNewWindow(win::kDocumentWindowClass, 0, ::Rect{40, 30, 440, 630}, &window);
  // Stores the reference of state_, which is why the destructor disposes the window first and the
  // state after it.
  win::SetWRefCon(window, state_.ref);
}

DocumentWindow::~DocumentWindow() {
  win::DisposeWindow(window);
  mem::DisposeHandle(state_);
}

}  // namespace fixtures
