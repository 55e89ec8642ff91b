// Whole Windows 5.0 files through ReadFile: two data sheets with text,
// value, date and formatted cells, a chart, and drawings among which the two
// blank ones the reader drops; sorter and outliner sheets that the file
// gives only as Windows sheets; damaged files that fail with the library's
// error and leave nothing allocated behind.
//
// The header, tag list, notebook head, sheet section and chart list are
// written byte by byte (fixture_writer.h). The draw array is produced by the
// library's own drawing writer into a stream of the Windows 5.0 form, less
// the two pad blocks that writer adds for the old Mac layout: the draw-array
// records are too large to restate by hand.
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
#include "filelib/files/tag_list.h"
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

uint32_t FileU32(const Bytes& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

const TranslationParams kWin50Out(kLittleEndian, kFloatExtended80, kPacking8, kOutputStream);
const VPRInfo kWin50(kVersion5, kPlatformWin, kRepresentationFile);

struct DrawingSpec {
  const char* name;
  bool rectangle;  // with one rectangle element, else no element list
};

// The draw array of the drawings given, written by the library from Mac
// memory into a block file of the Windows 5.0 form. That writer follows the
// old Mac layout and puts two 8-byte pad blocks behind the document
// window's block; a Windows 5.0 file has none, so they are cut out.
Bytes Win50DrawArray(const std::vector<DrawingSpec>& specs) {
  TempFolder dir;
  const std::string path = dir.File("draw");
  Handle state = mem::NewClearHandle(sizeof(MacWindowState));
  WindowRef window = 0;
  win::CreateNewWindow(win::kDocumentWindowClass, 0, ::Rect{100, 50, 300, 250}, &window);
  win::SetWRefCon(window, state.ref);

  std::vector<Handle> elementTables;
  Handle table = mem::NewClearHandle(int32_t(sizeof(MacDrawingRec) * specs.size()));
  for (size_t i = 0; i < specs.size(); i++) {
    MacDrawingRec drawing;
    std::memset(&drawing, 0, sizeof drawing);
    drawing.id = int16_t(i + 1);
    drawing.name[0] = uint8_t(std::strlen(specs[i].name));
    std::memcpy(drawing.name + 1, specs[i].name, drawing.name[0]);
    if (specs[i].rectangle) {
      Handle elements = mem::NewClearHandle(int32_t(sizeof(ElementTableHeader) + sizeof(ElementRec)));
      ElementTableHeader& head = *reinterpret_cast<ElementTableHeader*>(*elements);
      head.platform = 1;
      head.first = head.last = 0;
      head.freeHead = -1;
      head.allocated = head.used = 1;
      ElementRec& rect = *reinterpret_cast<ElementRec*>(*elements + sizeof(ElementTableHeader));
      rect.kind = 4;
      rect.bounds.top = 10;
      rect.bounds.right = int16_t(100 + i);
      rect.next = rect.previous = -1;
      drawing.elements = elements.ref;
      elementTables.push_back(elements);
    }
    std::memcpy(*table + i * sizeof(MacDrawingRec), &drawing, sizeof drawing);
  }
  {
    QPHandleStream mac(In(kPacking2), MacMem());
    QPMTypeFileStream file(TempFolder::RefOf(path), kWin50Out, kWin50);
    file.OpenDataFork(3);
    TranslationData td;
    td.documentWindow = window;
    LinkValue<Handle> array, drawings;
    drawings.SetValue(table);
    WinBlockDrawSequencer::Translate(array, drawings, int16_t(specs.size()), mac, file, td);
    file.CloseDataFork();
  }
  win::DisposeWindow(window);
  for (Handle h : elementTables) mem::DisposeHandle(h);
  mem::DisposeHandle(table);
  mem::DisposeHandle(state);

  const Bytes written = TempFolder::Read(path);
  const size_t firstEnd = 16 + FileU32(written, 12);
  const size_t padEnd = firstEnd + 2 * (16 + 8);
  EXPECT_EQ(FileU32(written, firstEnd), 0x54434854u) << "a block header follows the window block";
  Bytes out(written.begin(), written.begin() + long(firstEnd));
  out.insert(out.end(), written.begin() + long(padEnd), written.end());
  return out;
}

// A chart record: its format-list and data-type slots (both 0: no lists)
// around four longs.
Bytes ChartRecord() {
  ByteWriter w;
  w.U32(0).U32(11).U32(22).U32(33).U32(44).U32(0);
  return w.bytes();
}

const std::vector<DrawingSpec> kDrawings = {
    {"Blank Background", true}, {"Page", true}, {"Blank Layout", false}, {"Plan", false}};

// Two data sheets: "Sales" with a text, a value, a formatted number and a
// date; "Costs" with a currency value, its 255 columns 100 pixels wide.
std::vector<Win50Section> SheetsChartAndDrawings() {
  NotebookHead head;
  head.name = "Ledger";
  head.sheetCount = 2;
  head.frontSheetID = 2;
  head.drawingCount = int16_t(kDrawings.size());
  head.chartListLink = true;

  WinSheet sales;
  sales.name = "Sales";
  sales.rowHeight = 20;
  sales.scroll[0] = 5;
  sales.scroll[1] = 6;
  WinCell text;
  text.cellType = 1;
  text.text = "Region";
  WinCell plain;
  plain.cellType = 3;
  plain.row = 1;
  plain.value = 0.1 + 0.2;  // not rounded on the way: the file keeps a double
  WinCell formatted;
  formatted.row = 2;
  formatted.column = 1;
  formatted.value = -250;
  formatted.formatKind = 2;
  formatted.decimals = 2;
  formatted.extraLong = 0x01020304;
  WinCell date;
  date.cellType = 4;
  date.row = 3;
  date.value = 3.6e9;
  date.formatKind = 3;
  sales.cells = {text, plain, formatted, date};

  WinSheet costs;
  costs.name = "Costs";
  costs.columnWidths.assign(255, 100);
  WinCell currency;
  currency.cellType = 5;
  currency.column = 3;
  currency.value = 42.5;
  currency.formatKind = 9;
  currency.decimals = 2;
  costs.cells = {currency};

  WinMacSheet macSales;
  macSales.name = "Old name";
  macSales.id = 1;
  WinMacSheet macCosts;
  macCosts.name = "Costs";
  macCosts.id = 2;
  macCosts.font = 21;

  return {
      {kTagNotebook, Win50NotebookHead(head)},
      {kTagCellData, Win50SheetSection({macSales, macCosts}, {sales, costs}, 1)},
      {kTagChartList, Win50Block(4, 2, Win50List({{1, ChartRecord()}}))},
      {kTagDrawArray, Win50DrawArray(kDrawings)},
      {kTagPOCEList, {}},
  };
}

class Win50FileRead : public ::testing::Test {
 protected:
  int32_t Read(const Bytes& contents, Handle* notebook, MFileHeaderStruct* summary = nullptr) {
    const std::string path = dir_.File("win.qpw");
    EXPECT_TRUE(WriteContents(path, contents));
    MFileHeaderStruct ignored{};
    return ReadFile(notebook, summary ? summary : &ignored, TempFolder::RefOf(path));
  }
  void TearDown() override { TheMemManager().CleanUp(); }
  CommonTextConverters converters_;
  TempFolder dir_;
};

TEST_F(Win50FileRead, SheetsCellsChartAndKeptDrawingsReachTheNotebook) {
  Handle nb = Handle(nullptr);
  MFileHeaderStruct summary{};
  ASSERT_EQ(Read(Win50ContentsOf(2, SheetsChartAndDrawings()), &nb, &summary), 0);
  EXPECT_EQ(summary.fileVersion, 5);
  EXPECT_EQ(summary.isCompoundFile, 1);
  EXPECT_EQ(summary.numberOfSheets, 2);
  ASSERT_EQ(mem::GetSize(nb), 1908 + 2 * 1166);
  EXPECT_EQ(std::string(*nb + 1, size_t(uint8_t((*nb)[0]))), "Ledger");
  EXPECT_EQ(MemI16(nb, 1840), 2);  // sheetCount
  EXPECT_EQ(MemI16(nb, 1844), 2);  // frontSheetID
  EXPECT_EQ(MemI16(nb, 70), 2) << "the two blank drawings are not counted";

  const SheetView sales(nb, 0), costs(nb, 1);
  EXPECT_EQ(sales.name(), "Sales") << "the Windows sheet names the sheet";
  EXPECT_EQ(sales.id(), 1);
  EXPECT_EQ(sales.flags(), uint32_t(kSheetData));
  EXPECT_EQ(sales.edge(3), 3u * 20480) << "no column entries: 80-point columns";
  EXPECT_EQ(sales.rowHeight(), 20u * 256);
  ASSERT_TRUE(mem::IsHandle(sales.second()));
  EXPECT_EQ(mem::GetSize(sales.second()), 0) << "a data sheet gets an empty second handle";
  EXPECT_EQ(costs.name(), "Costs");
  EXPECT_EQ(costs.id(), 2);
  EXPECT_EQ(costs.edge(1), 100u * 256);
  EXPECT_EQ(costs.edge(255), 255u * 100 * 256);
  EXPECT_EQ(costs.edge(256), 255u * 100 * 256 + 20480);
  EXPECT_EQ(MemI16(nb, 1908 + 1166 + int32_t(offsetof(SheetRec, font))), 21) << "the Mac record's own fields stay";

  Handle grid = sales.grid();
  ASSERT_TRUE(mem::IsHandle(grid));
  const tCell text = CellOf(grid, 0, 0);
  EXPECT_EQ(text.flags & kCellText, kCellText);
  EXPECT_STREQ(text.text, "Region");
  const tCell plain = CellOf(grid, 1, 0);
  EXPECT_EQ(plain.flags & (kCellValue | kCellFormat), kCellValue);
  const double plainValue = plain.number.value;  // a packed field, read by value
  EXPECT_EQ(plainValue, 0.1 + 0.2);
  const tCell formatted = CellOf(grid, 2, 1);
  EXPECT_EQ(formatted.flags & kCellFormat, kCellFormat);
  EXPECT_DOUBLE_EQ(formatted.number.value, -250);
  EXPECT_EQ(formatted.number.formatCode, 0x0202);
  const tCell date = CellOf(grid, 3, 0);
  EXPECT_EQ(date.flags & (kCellValue | kCellDate | kCellFormat), kCellValue | kCellDate | kCellFormat);
  EXPECT_EQ(uint16_t(date.number.formatCode), 0x8300u);
  EXPECT_DOUBLE_EQ(date.number.value, 3.6e9);
  Handle grid2 = costs.grid();
  ASSERT_TRUE(mem::IsHandle(grid2));
  const tCell currency = CellOf(grid2, 0, 3);
  EXPECT_DOUBLE_EQ(currency.number.value, 42.5);
  EXPECT_EQ(currency.number.formatCode, 0x0102) << "a currency is format kind 1";

  Handle charts = Handle(MemU32(nb, 56));
  ASSERT_TRUE(mem::IsHandle(charts));
  EXPECT_EQ(MemI16(charts, 8), 1) << "one chart in the list";
  const Bytes want = {11, 0, 0, 0, 22, 0, 0, 0};
  const uint8_t* list = reinterpret_cast<const uint8_t*>(*charts);
  EXPECT_NE(std::search(list, list + mem::GetSize(charts), want.begin(), want.end()), list + mem::GetSize(charts));

  Handle drawings = Handle(MemU32(nb, 1860));
  ASSERT_TRUE(mem::IsHandle(drawings));
  ASSERT_EQ(mem::GetSize(drawings), int32_t(2 * sizeof(MacDrawingRec)));
  MacDrawingRec page, plan;
  std::memcpy(&page, *drawings, sizeof page);
  std::memcpy(&plan, *drawings + sizeof page, sizeof plan);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(page.name + 1), page.name[0]), "Page");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(plan.name + 1), plan.name[0]), "Plan");
  Handle elements = Handle(page.elements);
  ASSERT_TRUE(mem::IsHandle(elements));
  ElementRec rect;
  std::memcpy(&rect, *elements + sizeof(ElementTableHeader), sizeof rect);
  EXPECT_EQ(int(rect.kind), 4);
  EXPECT_EQ(int(rect.bounds.right), 101) << "the kept page's own element, not the blank background's";
  EXPECT_FALSE(mem::IsHandle(Handle(plan.elements)));
  Handle windows = Handle(MemU32(nb, 1852));
  ASSERT_TRUE(mem::IsHandle(windows));
  EXPECT_EQ(mem::GetSize(windows), 12) << "the document window's block and one per kept drawing";

  QPIODisposeHandle(nb);
  TheMemManager().CleanUp();
}

TEST_F(Win50FileRead, SorterAndOutlinerSheetsWithoutMacRecordsAreRebuilt) {
  NotebookHead head;
  head.sheetCount = 1;
  head.frontSheetID = 1;
  head.drawingCount = 2;  // the two blank drawings alone
  WinSheet data;
  data.name = "Data";
  WinCell one;
  one.value = 1;
  data.cells = {one};
  WinSheet sorter;
  sorter.name = "Sorter";
  WinSheet outliner;
  outliner.name = "Outliner";
  WinSheet nearMiss;
  nearMiss.name = "Sorters";
  WinMacSheet mac;
  mac.name = "Data";
  const Bytes contents = Win50ContentsOf(
      1, {{kTagNotebook, Win50NotebookHead(head)},
          {kTagCellData, Win50SheetSection({mac}, {data, sorter, outliner, nearMiss}, 0)},
          {kTagDrawArray, Win50DrawArray({{"Blank Background", false}, {"Blank Layout", false}})}});

  Handle nb = Handle(nullptr);
  ASSERT_EQ(Read(contents, &nb), 0);
  ASSERT_EQ(mem::GetSize(nb), 1908 + 4 * 1166) << "one Mac sheet record per Windows sheet";
  struct {
    const char* name;
    uint32_t flags;
  } want[] = {{"Data", kSheetData}, {"Sorter", kSheetSorter}, {"Outliner", kSheetOutliner}, {"Sorters", kSheetData}};
  for (int i = 0; i < 4; i++) {
    SCOPED_TRACE(want[i].name);
    const SheetView sheet(nb, i);
    EXPECT_EQ(sheet.name(), want[i].name);
    EXPECT_EQ(sheet.flags(), want[i].flags);
    if (want[i].flags == kSheetSorter || want[i].flags == kSheetOutliner) {
      // A Windows 5.0 file keeps no transitions, slides, texts or outline
      // beside these sheets: both handles stay empty.
      EXPECT_EQ(sheet.grid().ref, 0u);
      EXPECT_EQ(sheet.second().ref, 0u);
    }
  }
  ASSERT_TRUE(mem::IsHandle(SheetView(nb, 0).grid()));
  EXPECT_DOUBLE_EQ(CellOf(SheetView(nb, 0).grid(), 0, 0).number.value, 1);
  EXPECT_EQ(MemI16(nb, 70), 0);

  QPIODisposeHandle(nb);
  TheMemManager().CleanUp();
}

TEST_F(Win50FileRead, ANotebookCountingFewerThanItsBlankDrawingsKeepsNone) {
  // Every Windows 5.0 notebook counts its two blank drawings, which memory
  // does not keep; one that counts fewer must not leave a negative count.
  NotebookHead head;
  head.sheetCount = 1;
  head.frontSheetID = 1;
  head.drawingCount = 1;
  WinSheet data;
  data.name = "Data";
  WinMacSheet mac;
  mac.name = "Data";
  Handle nb = Handle(nullptr);
  ASSERT_EQ(Read(Win50ContentsOf(1, {{kTagNotebook, Win50NotebookHead(head)},
                                     {kTagCellData, Win50SheetSection({mac}, {data}, 0)}}),
                 &nb),
            0);
  EXPECT_EQ(MemI16(nb, 70), 0);
  QPIODisposeHandle(nb);
  TheMemManager().CleanUp();
}

TEST_F(Win50FileRead, DamagedFilesFailWithTheLibraryErrorAndFreeEverything) {
  const std::vector<Win50Section> sections = SheetsChartAndDrawings();
  const Bytes good = Win50ContentsOf(2, sections);
  // Tag entry i: id at 24 + 16 + 8 + 12 i, offset 4 bytes on, size 8 on.
  auto entrySize = [](size_t i) { return size_t(24 + 16 + 8 + 12 * i + 8); };
  auto setU32 = [](Bytes& b, size_t at, uint32_t v) {
    for (int k = 0; k < 4; k++) b[at + size_t(k)] = uint8_t(v >> (8 * k));
  };

  Bytes drawArrayBeyondEnd = good;
  setU32(drawArrayBeyondEnd, entrySize(3), uint32_t(sections[3].bytes.size() + 4096));
  Bytes notebookBeyondEnd = good;
  setU32(notebookBeyondEnd, entrySize(0), 0x100000);
  Bytes chartOverReads = good;
  setU32(chartOverReads, entrySize(2), 20);  // the chart list block is longer
  Bytes tooManyCells = good;
  {
    // The first Windows sheet claims 0xFFFF + a million occupied cells.
    WinSheet probe;
    probe.name = "Sales";
    const Bytes sheet = Win50WindowsSheet(probe);
    const size_t at = Win50SectionOffset(sections, 1) + 2 * 160 + 4 + sheet.size() - 2;
    ASSERT_EQ(tooManyCells[at], 4) << "the occupied-cell count of the first sheet";
    tooManyCells.insert(tooManyCells.begin() + long(at) + 2, {0x40, 0x42, 0x0F, 0x00});
    tooManyCells[at] = 0xFF;
    tooManyCells[at + 1] = 0xFF;
  }

  struct {
    const char* name;
    Bytes bytes;
    int32_t code;
  } cases[] = {
      {"a tag entry beyond the stream", drawArrayBeyondEnd, kErrBadStoredSize},
      {"the notebook entry beyond the stream", notebookBeyondEnd, kErrBadStoredSize},
      {"a section that over-reads its entry", chartOverReads, kErrStreamPosition},
      {"more occupied cells than the sheet holds", tooManyCells, kErrBadStoredSize},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Handle untouched = Handle(uint32_t(0x7AB1E5));
    Handle nb = untouched;
    EXPECT_EQ(Read(c.bytes, &nb), c.code);
    EXPECT_EQ(nb.ref, untouched.ref);
    EXPECT_EQ(TheMemManager().TrackedHandleCount(), 0u) << "what the failed read allocated is freed";
  }
}

}  // namespace
