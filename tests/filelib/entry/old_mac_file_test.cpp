// Whole old Mac files through ReadFile: two data sheets with cells, a chart
// and a drawing with an element, in both byte orders, and damaged files that
// fail with the library's error and leave nothing allocated behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "../file_fixtures.h"
#include "../fixtures.h"
#include "drawkit/element_table.h"
#include "filelib/core/errors.h"
#include "filelib/core/memmanager.h"
#include "filelib/core/memory.h"
#include "filelib/entry/document_file.h"
#include "filelib/files/file_streams.h"
#include "filelib/records/doc/draw_blocks.h"
#include "filelib/records/doc/drawing_records.h"
#include "filelib/records/doc/mac_sheet_records.h"
#include "filelib/records/doc/window_records.h"
#include "fixture_writer.h"
#include "notebook_reads.h"
#include "foundation/cellgrid.h"
#include "foundation/cellpack.h"
#include "platform/files/files.h"
#include "platform/windows/windows.h"
#include "tests/filelib/text_converters.h"

using namespace QPIO;
using namespace fixtures;
using namespace readfix;

namespace {

// Builds whole old Mac files as bytes, writes them to a scratch folder and reads them back through
// ReadDocument. TwoSheetsChartAndDrawing describes the notebook, OldMacFile puts the file header
// and a block header before its body, and the fixture's Read takes the bytes through the disk. The
// chart and header bytes follow big, while the drawing blocks are written by the library's own
// sequencer under endian and vpr. These fields of a form must therefore agree, or one file would
// mix two byte orders.
struct OldForm {
  const char* name;
  bool big;
  uint16_t storedVersion;  // 36: version 5 big-endian, 4 little-endian; 34: version 2
  int32_t fileVersion;
  EEndian endian;
  VPRInfo vpr;
};

const OldForm kForms[] = {
    {"big-endian, version 5", true, 36, 5, kBigEndian, VPRInfo(kVersion5, kPlatformMac, kRepresentationFile)},
    {"big-endian, version 2", true, 34, 2, kBigEndian, VPRInfo(kVersion2, kPlatformMac, kRepresentationFile)},
    {"little-endian, version 4", false, 36, 4, kLittleEndian,
     VPRInfo(kVersion4, kPlatformWin, kRepresentationFile)},
};

// A chart record of the old Mac file: its format-list and data-type slots
// (both 0: no lists) around four longs.
Bytes ChartRecord(bool big) {
  ByteWriter w(big);
  // Six 4-byte values, 24 bytes. 11 and 22 are distinct so that the read test can find them again
  // in memory's byte order.
  w.U32(0).U32(11).U32(22).U32(33).U32(44).U32(0);
  return w.bytes();
}

// The draw-array blocks of one drawing with one rectangle, as the library
// writes them from Mac memory into a block file of the form.
Bytes DrawArraysOfOneDrawing(const OldForm& form) {
  TempFolder dir;
  const std::string path = dir.File("draw");
  Handle state = mem::NewClearHandle(sizeof(MacWindowState));
  WindowRef window = 0;
  win::CreateNewWindow(win::kDocumentWindowClass, 0, ::Rect{100, 50, 300, 250}, &window);
  // The window state travels as the window's refCon, so the state handle has to outlive the
  // window.
  win::SetWRefCon(window, state.ref);

  Handle elements = mem::NewClearHandle(int32_t(sizeof(ElementTableHeader) + sizeof(ElementRec)));
  ElementTableHeader& head = *reinterpret_cast<ElementTableHeader*>(*elements);
  head.platform = 1;
  // A list of one element: entry 0 is both first and last, its own links are -1 at either end, and
  // freeHead -1 says no entry is free.
  head.first = head.last = 0;
  head.freeHead = -1;
  head.allocated = head.used = 1;
  ElementRec& rect = *reinterpret_cast<ElementRec*>(*elements + sizeof(ElementTableHeader));
  rect.kind = 4;
  rect.bounds.top = 10;
  rect.bounds.right = 120;
  rect.next = rect.previous = -1;

  Handle table = mem::NewClearHandle(sizeof(MacDrawingRec));
  MacDrawingRec& drawing = *reinterpret_cast<MacDrawingRec*>(*table);
  drawing.id = 1;
  // A length byte, then the characters with no closing zero.
  drawing.name[0] = 4;
  std::memcpy(drawing.name + 1, "Page", 4);
  // The record holds only the reference, so the elements must stay allocated until Translate has
  // followed it.
  drawing.elements = elements.ref;

  {
    // The inner scope ends both streams before the window and the handles they work from are
    // disposed, and before the file is read back.
    QPHandleStream mac(In(kPacking2), MacMem());
    QPMTypeFileStream file(TempFolder::RefOf(path), TranslationParams(form.endian, kFloatExtended80, kPacking2,
                                                                      kOutputStream),
                           form.vpr);
    file.OpenDataFork(3);
    TranslationData td;
    td.documentWindow = window;
    LinkValue<Handle> array, drawings;
    drawings.SetValue(table);
    WinBlockDrawSequencer::Translate(array, drawings, 1, mac, file, td);
    file.CloseDataFork();
  }
  win::DisposeWindow(window);
  mem::DisposeHandle(elements);
  mem::DisposeHandle(table);
  mem::DisposeHandle(state);
  return TempFolder::Read(path);
}

OldMacNotebook TwoSheetsChartAndDrawing(const OldForm& form) {
  OldMacNotebook nb;
  // Must match the one drawing DrawArraysOfOneDrawing writes; OldMacFile copies the same count
  // into the file header.
  nb.head.drawingCount = 1;
  nb.head.frontSheetID = 2;
  OldSheet first;
  first.name = "Sales";
  first.id = 1;
  // The greatest indices in use, not counts: the cells reach row 2 and column 1. The second sheet
  // likewise has 0 and 3 for its single cell in the fourth column.
  first.maxRow = 2;
  first.maxColumn = 1;
  first.cells = {{0, 0, "Region"}, {1, 0, "", 1.5}, {2, 1, "", -250, 0x0202}};
  OldSheet second;
  second.name = "Costs";
  second.id = 2;
  second.maxRow = 0;
  second.maxColumn = 3;
  second.cells = {{0, 3, "", 42}};
  nb.sheets = {first, second};
  nb.chartList = OldMacList(form.big, {{1, ChartRecord(form.big)}});
  nb.drawArrays = DrawArraysOfOneDrawing(form);
  return nb;
}

Bytes OldMacFile(const OldForm& form, const OldMacNotebook& nb) {
  OldHeader h;
  h.bigEndian = form.big;
  h.storedVersion = form.storedVersion;
  // Both counts are taken from the notebook, so the header cannot disagree with the body.
  h.sheets = int16_t(nb.sheets.size());
  h.drawings = nb.head.drawingCount;
  const Bytes body = OldMacNotebookBody(form.big, nb);
  ByteWriter w(form.big);
  // The block's size covers the 1868-byte head and the 1134-byte sheet records only: 4136 for two
  // sheets. The grids and the other blocks follow it with headers of their own.
  w.Raw(OldMacHeader(h)).Raw(BlockHeader(form.big, true, 0, 1, 1868 + 1134 * int32_t(nb.sheets.size())));
  w.Raw(body);
  return w.bytes();
}

class OldMacFileRead : public ::testing::Test {
 protected:
  ReadResult Read(const Bytes& bytes) {
    const std::string path = dir_.File("old.qpc");
    WritePlainFile(path, bytes);
    return ReadDocument(path);
  }
  CommonTextConverters converters_;
  TempFolder dir_;
};

TEST_F(OldMacFileRead, SheetsCellsChartAndDrawingReachTheNotebook) {
  for (const OldForm& form : kForms) {
    SCOPED_TRACE(form.name);
    const ReadResult r = Read(OldMacFile(form, TwoSheetsChartAndDrawing(form)));
    ASSERT_EQ(r.code, 0);
    const Handle nb = r.notebook;
    EXPECT_EQ(r.summary.fileVersion, form.fileVersion);
    // In memory the head is 1908 bytes and a sheet record 1166, against 1868 and 1134 in the file,
    // so the 4136 bytes stored become 4240. An ASSERT, because the checks below read at fixed
    // offsets in this handle.
    ASSERT_EQ(mem::GetSize(nb), 1908 + 2 * 1166);
    EXPECT_EQ(MemI16(nb, 1840), 2);  // sheetCount
    EXPECT_EQ(MemI16(nb, 1844), 2);  // frontSheetID

    const SheetView sales(nb, 0), costs(nb, 1);
    EXPECT_EQ(sales.name(), "Sales");
    EXPECT_EQ(costs.name(), "Costs");
    EXPECT_EQ(costs.id(), 2);
    EXPECT_EQ(sales.flags(), 64u);
    EXPECT_EQ(sales.edge(2), 2u * 20480);
    EXPECT_EQ(sales.second().ref, 0u) << "a data sheet keeps no second handle";

    Handle grid = sales.grid();
    ASSERT_TRUE(mem::IsHandle(grid));
    tCell text = CellOf(grid, 0, 0);
    // Only the text bit is tested; other flags may be set beside it.
    EXPECT_EQ(text.flags & kCellText, kCellText);
    EXPECT_STREQ(text.text, "Region");
    EXPECT_DOUBLE_EQ(CellOf(grid, 1, 0).number.value, 1.5);
    tCell formatted = CellOf(grid, 2, 1);
    EXPECT_DOUBLE_EQ(formatted.number.value, -250);
    EXPECT_EQ(formatted.number.formatCode, 0x0202);
    Handle grid2 = costs.grid();
    ASSERT_TRUE(mem::IsHandle(grid2));
    EXPECT_DOUBLE_EQ(CellOf(grid2, 0, 3).number.value, 42);

    Handle charts = Handle(MemU32(nb, 56));
    ASSERT_TRUE(mem::IsHandle(charts));
    // The item count is at byte 8 of a memory list, after the 4-byte end, two single bytes and a
    // 2-byte field, the layout MacList in saved_notebook.cpp writes.
    EXPECT_EQ(MemI16(charts, 8), 1) << "one chart in the list";
    const Bytes want = {11, 0, 0, 0, 22, 0, 0, 0};  // the chart's longs, now in memory's order
    const uint8_t* list = reinterpret_cast<const uint8_t*>(*charts);
    // Searched for rather than read at an offset, so the test does not depend on where the list
    // puts its items. std::search answers the end of the range when the bytes are absent, as they
    // would be if a big-endian chart kept its order.
    EXPECT_NE(std::search(list, list + mem::GetSize(charts), want.begin(), want.end()), list + mem::GetSize(charts));

    Handle drawings = Handle(MemU32(nb, 1860));
    ASSERT_TRUE(mem::IsHandle(drawings));
    ASSERT_EQ(mem::GetSize(drawings), int32_t(sizeof(MacDrawingRec)));
    MacDrawingRec page;
    std::memcpy(&page, *drawings, sizeof page);
    EXPECT_EQ(int16_t(page.id), 1);
    Handle elements = Handle(page.elements);
    ASSERT_TRUE(mem::IsHandle(elements));
    ElementTableHeader head;
    std::memcpy(&head, *elements, sizeof head);
    EXPECT_EQ(int16_t(head.used), 1);
    ElementRec rect;
    std::memcpy(&rect, *elements + sizeof(ElementTableHeader), sizeof rect);
    EXPECT_EQ(int(rect.kind), 4);
    EXPECT_EQ(int(rect.bounds.right), 120);
    Handle windows = Handle(MemU32(nb, 1852));
    ASSERT_TRUE(mem::IsHandle(windows));
    // Two entries of 4 bytes.
    EXPECT_EQ(mem::GetSize(windows), 8) << "the document window's block and the drawing's";

    QPIODisposeHandle(nb);
    TheMemManager().CleanUp();
  }
}

TEST_F(OldMacFileRead, DamagedFilesFailWithTheLibraryErrorAndFreeEverything) {
  // The big-endian form, which the patches below rely on: the lower address holds the high byte.
  const OldForm& form = kForms[0];
  const Bytes good = OldMacFile(form, TwoSheetsChartAndDrawing(form));
  // File header 100, block header 14, notebook head 1868: the sheet records start at 1982, and the
  // first grid's block header follows the two of them at 4250.
  const size_t sheetsStart = 100 + 14 + 1868;
  const size_t firstGrid = sheetsStart + 2 * 1134;  // the first sheet's grid block header

  Bytes oversized = good;
  // The size is the last four bytes of the 14-byte block header. Setting its upper two to 00 10
  // makes it at least 0x100000, or 1048576, whatever the lower two hold.
  oversized[firstGrid + 10] = 0x00;
  oversized[firstGrid + 11] = 0x10;  // the grid's size: about a megabyte, far beyond the end
  Bytes tooManySheets = good;
  // Only the high byte changes, so the count 2 becomes 0x4002, 16386 sheets, whose records alone
  // would take over 18 million bytes. The field two bytes before gets the same high byte, while
  // the file header still says two sheets.
  tooManySheets[100 + 14 + 1840] = 0x40;  // sheetCount 0x4002
  tooManySheets[100 + 14 + 1838] = 0x40;

  struct {
    const char* name;
    Bytes bytes;
    int32_t code;
  } cases[] = {
      {"cut inside the sheet records", Bytes(good.begin(), good.begin() + long(sheetsStart + 1500)),
       kErrBadStoredSize},
      {"cut inside the notebook's blocks", Bytes(good.begin(), good.end() - 20), files::kEofErr},
      {"a block size beyond the end", oversized, kErrBadStoredSize},
      {"more sheets than the file holds", tooManySheets, kErrBadStoredSize},
  };
  // The loop does no clean-up of its own between cases, so a handle one failed read left tracked
  // would show in the count at the end of its pass.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadResult r = Read(c.bytes);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.notebook.ref, kUntouched.ref);
    EXPECT_EQ(TheMemManager().TrackedHandleCount(), 0u) << "what the failed read allocated is freed";
  }
}

}  // namespace
