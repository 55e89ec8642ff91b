// Mac sheet records, the block functors of linked sheet records and the
// sheet array between Mac memory and the common file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "filelib/core/memmanager.h"
#include "filelib/core/memory.h"
#include "filelib/records/cell_list.h"
#include "filelib/records/doc/sheet_array.h"
#include "filelib/records/doc/slide_records.h"
#include "filelib/records/outline_records.h"
#include "filelib/text/text_converter.h"
#include "foundation/cellgrid.h"
#include "record_fixtures.h"
#include "sheet_contents.h"
#include "tests/filelib/text_converters.h"

using namespace recfix;
using sheetfix::OutlineData;
using sheetfix::Put;
using sheetfix::SlideList;
using sheetfix::TextList;
using sheetfix::Transitions;

namespace {

// Sheet names are texts: the converters are installed as the application
// installs them before every read and write.
class Sheets : public ::testing::Test {
 protected:
  fixtures::CommonTextConverters converters_;
};

void SetName(StringArrayClass& name, const char* text) {
  std::strcpy(name.GetString(), text);
  name.ResetInputStringBytes();
}

MacDataSheet SampleSheet(const char* name, uint32_t flags, int16_t id) {
  MacDataSheet d;
  SetName(d.name, name);
  d.id = id;
  d.flags = flags;
  for (int32_t i = 0; i < kSheetColumnEdges; i++) d.columnEdges[i] = i * 25600;  // 100 points each
  d.rowHeight = 14 * 256;
  d.grid = 0x12345678;
  d.scroll = {3, 4};
  d.font = 21;
  d.size = 12;
  d.style = 1;
  d.byte1118 = -3;
  d.colour = 5;
  d.settings[0] = 7;
  d.settings[3] = -7;
  d.word1128 = 99;
  d.currentCell = {10, 2};
  d.selection = {10, 2, 20, 4};
  d.second = 0x0BADF00D;
  d.further = {1, 2, 3, 4};
  d.words1154[1] = 11;
  d.bytes1162[0] = 8;
  d.word1164 = -9;
  return d;
}

Bytes WriteSheet(const Rep& r, MacDataSheet d) {
  return Written(r, [&](QPStream& s) {
    SetSheetNameOutput(d.name, s.GetVPRInfo());
    s << d;
  });
}

MacDataSheet ReadSheet(const Rep& r, const Bytes& b, int32_t* consumed = nullptr) {
  Reader in(r, b);
  MacDataSheet d;
  SetSheetNameInput(d.name, in.stream.GetVPRInfo());
  in.stream >> d;
  if (consumed) *consumed = in.stream.GetMarker();
  return d;
}

TEST_F(Sheets, MacSheetRecordIsLaidOutAsInMemoryAndSurvivesTheCommonFile) {
  const MacDataSheet d = SampleSheet("Budget", kSheetData, 3);
  Bytes mem = WriteSheet(MacMem(), d);
  ASSERT_EQ(mem.size(), sizeof(SheetRec));
  EXPECT_EQ(Measured(MacMem(),
                     [&](QPStream& s) {
                       MacDataSheet named = d;
                       SetSheetNameOutput(named.name, s.GetVPRInfo());
                       s << named;
                     }),
            1166);

  SheetRec rec;
  std::memcpy(&rec, mem.data(), sizeof rec);
  EXPECT_EQ(+rec.name[0], 6);
  EXPECT_EQ(std::memcmp(rec.name + 1, "Budget", 6), 0);
  EXPECT_EQ(+rec.id, 3);
  EXPECT_EQ(+rec.flags, kSheetData);
  EXPECT_EQ(+rec.columnEdges[256], 256 * 25600);
  EXPECT_EQ(+rec.grid, 0x12345678u);
  EXPECT_EQ(+rec.font, 21);
  EXPECT_EQ(+rec.settings[3], -7);
  EXPECT_EQ(+rec.currentV, 10);
  EXPECT_EQ(+rec.selection[2], 20);
  EXPECT_EQ(+rec.second, 0x0BADF00Du);
  EXPECT_EQ(+rec.further[3], 4);
  EXPECT_EQ(+rec.notSaved, 0u);
  EXPECT_EQ(+rec.word1164, -9);

  // Through the common file and back, byte for byte but for the two
  // handle slots: a file says only that the sheet had them.
  Bytes common = WriteSheet(Common7(), ReadSheet(MacMem(), mem));
  int32_t consumed = 0;
  MacDataSheet back = ReadSheet(Common7(), common, &consumed);
  EXPECT_EQ(consumed, int32_t(common.size()));
  EXPECT_EQ(back.grid, 1u);
  EXPECT_EQ(back.second, 1u);
  back.grid = d.grid;
  back.second = d.second;
  EXPECT_EQ(WriteSheet(MacMem(), back), mem);

  // The linked form has the same Mac layout, but keeps no column edges in
  // the common file.
  auto linked = [&](const Rep& r) {
    return Measured(r, [&](QPStream& s) {
      MSheetDataClass::data l;
      SetName(l.name, "Budget");
      SetSheetNameOutput(l.name, s.GetVPRInfo());
      s << l;
    });
  };
  EXPECT_EQ(linked(MacMem()), 1166);
  EXPECT_EQ(linked(Common7()), int32_t(common.size()) - kSheetColumnEdges * 4);
}

TEST_F(Sheets, CommonFileKeepsWideCoordinatesAndWindowsFormsGetDefaultEdges) {
  MacDataSheet d = SampleSheet("Wide", kSheetData, 1);
  d.currentCell = {70000, 300};
  d.selection = {70000, 0, 80000, 255};
  MacDataSheet back = ReadSheet(Common7(), WriteSheet(Common7(), d));
  EXPECT_EQ(back.currentCell.v, 70000);
  EXPECT_EQ(back.selection.bottom, 80000);
  EXPECT_EQ(back.columnEdges[5], 5 * 25600);

  for (const Rep& r : {Win50(), WinMem()}) {
    SCOPED_TRACE(r.name);
    MacDataSheet w = ReadSheet(r, WriteSheet(r, d));
    EXPECT_STREQ(w.name.GetString(), "Wide");
    for (int32_t i : {0, 1, 2, 256}) EXPECT_EQ(w.columnEdges[i], i * 20480);
    EXPECT_EQ(w.rowHeight, d.rowHeight);
  }
  // The old Mac file keeps 32 bytes of name and 16-bit coordinates.
  d.currentCell = {10, 2};
  MacDataSheet old = ReadSheet(OldMacBE(), WriteSheet(OldMacBE(), d));
  EXPECT_EQ(old.columnEdges[7], 7 * 25600);
  EXPECT_EQ(old.currentCell.v, 10);
}

TEST_F(Sheets, FilesHoldOnlyWhetherASheetHadItsHandles) {
  MacDataSheet d = SampleSheet("Slots", kSheetData, 2);
  d.second = 0;
  for (const Rep& r : {Common7(), Win50(), OldMacBE()}) {
    SCOPED_TRACE(r.name);
    const Bytes b = WriteSheet(r, d);
    for (uint32_t handle : {d.grid, 0x0BADF00Du}) {
      for (size_t i = 0; i + 4 <= b.size(); i++) {
        uint32_t le, be;
        std::memcpy(&le, b.data() + i, 4);
        be = __builtin_bswap32(le);
        ASSERT_TRUE(le != handle && be != handle) << "a handle number at " << i;
      }
    }
    const MacDataSheet back = ReadSheet(r, b);
    EXPECT_EQ(back.grid, 1u);
    EXPECT_EQ(back.second, 0u);
  }
}

TEST(SheetFunctors, BlocksChosenBySheetKind) {
  const Rep v2 = {"version 2 file", VPRInfo(kVersion2, kPlatformMac, kRepresentationFile), kBigEndian,
                  kFloatExtended80, kPacking2};
  struct Case {
    const char* what;
    bool grid;  // the grid functor, else the second-handle functor
    uint32_t flags;
    Rep source;
    int16_t blockType;
    int32_t error;
  };
  const Case cases[] = {
      {"sorter grid, version 2: skipped", true, kSheetSorter, v2, 23, 0},
      {"sorter slides, version 2: skipped", false, kSheetSorter, v2, 24, 0},
      {"sorter transitions, newer: a count the block cannot hold", true, kSheetSorter, OldMacBE(), 23,
       kErrBadStoredSize},
      {"sorter slides, newer: a block too small for its header", false, kSheetSorter, OldMacBE(), 24,
       kErrBadStoredSize},
      {"page text list: a block too small for a list head", true, kSheetDrawingPage, OldMacBE(), 2,
       kErrBadStoredSize},
      {"data sheet's second handle: dropped", false, kSheetData, OldMacBE(), -2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reader src(c.source, Bytes(10, 0xAB));
    Writer dst(MacMem());
    TranslationData td;
    BlockInfo block;
    block.SetBlockSize(10);
    uint32_t flags = c.flags;
    int16_t type = -1;
    int32_t err = CodeOf([&] {
      if (c.grid) MSheetDataClass::ListDataFunctor().TranslateHandle(flags, block, src.stream, dst.stream, td, type);
      else MSheetDataClass::RectHandleFunctor().TranslateHandle(flags, block, src.stream, dst.stream, td, type);
    });
    EXPECT_EQ(err, c.error);
    EXPECT_EQ(type, c.blockType);
    EXPECT_TRUE(dst.bytes().empty());
    // Skipped or failed, the source stands at the block's end.
    if (c.blockType != -2) {
      EXPECT_EQ(src.stream.GetMarker(), 10);
    }
  }
}

// Mac memory holding the given sheet records one after the other.
Bytes MacSheetArray(const std::vector<MacDataSheet>& sheets) {
  Bytes all;
  for (const MacDataSheet& d : sheets) {
    Bytes one = WriteSheet(MacMem(), d);
    all.insert(all.end(), one.begin(), one.end());
  }
  return all;
}

TEST_F(Sheets, WindowsSheetsMadeFromMacSheetsGetTheDefaults) {
  Handle grid = CellNewHandle();
  MacDataSheet data1 = SampleSheet("Sales", kSheetData, 4);
  data1.grid = grid.ref;
  MacDataSheet data2 = SampleSheet("Costs", kSheetData, 6);
  data2.grid = grid.ref;

  Reader mem(MacMem(), MacSheetArray({data1, data2}));
  Writer file(Common7());
  MMemToPFileSheets sheets(file.stream);
  sheets.SetNumberOfSheets(2);
  sheets.SetCurrentSheetID(6);
  TranslationData td;
  sheets.Translate(mem.stream, file.stream, td);

  EXPECT_EQ(sheets.GetNumberOfSheets(), 2);
  const auto& d = sheets.GetSheetData();
  ASSERT_EQ(d.winSheets.size(), 2u);
  const WinDataSheet& w = d.winSheets[1];
  EXPECT_EQ(w.headerKind, 1);
  EXPECT_STREQ(w.name.GetString(), "Costs");
  EXPECT_EQ(w.columnCount, 255);
  EXPECT_EQ(w.rowCount, 500);
  EXPECT_EQ(w.origin.v, 1);
  EXPECT_EQ(w.origin.h, 1);
  const int32_t settings[9] = {1, 1, 38545, 1, 18, 0, 1, 40, 0};
  for (int i = 0; i < 9; i++) EXPECT_EQ(w.sheetSetting1to9[i], settings[i]) << i;
  EXPECT_EQ(w.specialColumns.size(), 255u);
  EXPECT_EQ(w.specialColumns[9].columnWidth, 100);
  EXPECT_EQ(w.macSheetId, 6);
  EXPECT_EQ(w.sheetIndex, 1);

  // Back to Mac memory: one record per Windows sheet, with the column edges
  // and row height the Mac sheets had and a grid handle each.
  Bytes stored = file.bytes();
  Reader in(Common7(), stored);
  Writer back(MacMem());
  PFileToMMemSheets reader(back.stream);
  reader.SetNumberOfSheets(2);
  reader.Translate(in.stream, back.stream, td);
  EXPECT_EQ(in.stream.GetMarker(), int32_t(stored.size()));
  EXPECT_EQ(reader.GetCurrentSheetID(), 6);
  Bytes records = back.bytes();
  ASSERT_EQ(records.size(), 2 * sizeof(SheetRec));
  SheetRec rec[2];
  std::memcpy(rec, records.data(), sizeof rec);
  EXPECT_EQ(std::memcmp(rec[1].name, "\x05" "Costs", 6), 0);
  EXPECT_EQ(+rec[1].id, 6);
  EXPECT_EQ(+rec[1].columnEdges[255], 255 * 25600);
  EXPECT_EQ(+rec[1].columnEdges[256], 255 * 25600 + 20480);
  EXPECT_EQ(+rec[1].rowHeight, 14 * 256);
  // A data sheet comes back with the scroll the Windows sheet keeps, an
  // empty extra handle and the usual row-number column.
  EXPECT_EQ(+rec[1].scrollV, 1);
  EXPECT_EQ(+rec[1].scrollH, 1);
  EXPECT_EQ(+rec[1].word1164, 47);
  EXPECT_EQ(+rec[1].bytes1162[0], 0);
  for (const SheetRec& r : rec) {
    ASSERT_NE(+r.grid, 0u);
    ASSERT_NE(+r.second, 0u);
    EXPECT_EQ(mem::GetSize(Handle(uint32_t(r.second))), 0);
    QPIODisposeHandle(Handle(uint32_t(r.grid)));
    QPIODisposeHandle(Handle(uint32_t(r.second)));
  }
  mem::DisposeHandle(grid);
}

// A Windows sheet in the common file whose counts and sizes claim more than
// the bytes that follow hold.
TEST_F(Sheets, WindowsSheetCountsAndSizesAreCheckedAgainstWhatRemains) {
  WinDataSheet sheet(Common7().vpr, Common7().Params(kOutputStream));
  SetName(sheet.name, "S");
  sheet.sheetSetting1to9[8] = 0x5A5A5A5A;
  const Bytes good = Written(Common7(), [&](QPStream& s) { s << sheet; });
  size_t mark = 0;
  while (U32LE(good, mark) != 0x5A5A5A5Au) mark++;
  const size_t specialColumns = mark + 4, specialRows = mark + 12;
  const size_t attachment1 = good.size() - 8, attachment2 = good.size() - 4;

  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
  };
  const Case cases[] = {
      {"special columns", specialColumns, 1000},
      {"special columns, negative", specialColumns, 0xFFFFFFFFu},
      {"special rows", specialRows, 1000},
      {"first attachment", attachment1, 5},
      {"second attachment", attachment2, 1},
      {"negative attachment", attachment2, 0x80000000u},
  };
  auto read = [](const Bytes& b) {
    Reader r(Common7(), b);
    WinDataSheet back(Common7().vpr, Common7().Params(kInputStream));
    r.stream >> back;
    QPIODisposeHandle(back.windowsCells);
    QPIODisposeHandle(back.attachment1);
    QPIODisposeHandle(back.attachment2);
  };
  EXPECT_EQ(CodeOf([&] { read(good); }), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bad = good;
    for (int i = 0; i < 4; i++) bad[c.at + size_t(i)] = uint8_t(c.value >> (8 * i));
    EXPECT_EQ(CodeOf([&] { read(bad); }), kErrBadStoredSize);
  }
}

}  // namespace

namespace {

TEST(SheetArray, SheetCountsTheFileCannotHoldAreRefused) {
  TranslationData td;
  for (int16_t macSheets : {int16_t(100), int16_t(-1)}) {
    Reader src(Common7(), Bytes(16, 0));
    Writer dst(MacMem());
    PFileToMMemSheets sheets(dst.stream);
    sheets.SetNumberOfSheets(macSheets);
    EXPECT_EQ(CodeOf([&] { sheets.Translate(src.stream, dst.stream, td); }), kErrBadStoredSize) << macSheets;
  }
  // No Mac sheets and a Windows sheet count of a million.
  Reader src(Common7(), Bytes{0x40, 0x42, 0x0F, 0, 0, 0, 0, 0});
  Writer dst(MacMem());
  PFileToMMemSheets sheets(dst.stream);
  EXPECT_EQ(CodeOf([&] { sheets.Translate(src.stream, dst.stream, td); }), kErrBadStoredSize);
}

}  // namespace

// --- outliners and sorters through the common file -----------------------------

namespace {

// A data sheet of 80-pixel columns holding 2.5 at row 1, column 2.
MacDataSheet DataSheet(const char* name, int16_t id, Handle grid) {
  MacDataSheet d = SampleSheet(name, kSheetData, id);
  for (int32_t i = 0; i < kSheetColumnEdges; i++) d.columnEdges[i] = i * 20480;
  d.grid = grid.ref;
  d.second = 0;
  return d;
}

Handle ValueGrid() {
  Handle grid = CellNewHandle();
  tCell c;
  std::memset(&c, 0, sizeof c);
  c.flags = kCellValue;
  c.number.value = 2.5;
  EXPECT_EQ(CellNewSize(grid, 1, 2), 0);
  EXPECT_EQ(CellSet(grid, &c, 1, 2), 0);
  return grid;
}

double CellValue(uint32_t grid, int16_t row, int16_t column) {
  tCell c;
  if (CellGet(Handle(grid), &c, row, column) != 0) return -1;
  const double v = c.number.value;
  return v;
}

struct Notebook {
  Handle grid = ValueGrid();
  Handle textList = HandleOfBytes(TextList());
  Handle outline = HandleOfBytes(OutlineData());
  Handle slides = HandleOfBytes(SlideList());
  Handle transitions = HandleOfBytes(Transitions({1, 1, 5, 1}));
  ~Notebook() {
    for (Handle h : {grid, textList, outline, slides, transitions}) mem::DisposeHandle(h);
  }
  static Handle HandleOfBytes(const Bytes& b) { return mem::HandleFromBytes(b.data(), int32_t(b.size())); }

  MacDataSheet Outliner() const {
    MacDataSheet d = SampleSheet("Outliner", kSheetOutliner, 2);
    d.grid = textList.ref;
    d.second = outline.ref;
    return d;
  }
  MacDataSheet Sorter() const {
    MacDataSheet d = SampleSheet("Sorter", kSheetSorter, 3);
    d.grid = transitions.ref;
    d.second = slides.ref;
    return d;
  }
};

Bytes ToCommon(const std::vector<MacDataSheet>& sheets, int16_t* kept = nullptr) {
  Reader mem(MacMem(), MacSheetArray(sheets));
  Writer file(Common7());
  MMemToPFileSheets writer(file.stream);
  writer.SetNumberOfSheets(int16_t(sheets.size()));
  writer.SetCurrentSheetID(1);
  TranslationData td;
  writer.Translate(mem.stream, file.stream, td);
  if (kept) *kept = writer.GetNumberOfSheets();
  return file.bytes();
}

// The Mac sheet records read back from a common file, with their handles.
std::vector<SheetRec> FromCommon(const Bytes& file, int16_t macSheets) {
  Reader in(Common7(), file);
  Writer back(MacMem());
  PFileToMMemSheets reader(back.stream);
  reader.SetNumberOfSheets(macSheets);
  TranslationData td;
  reader.Translate(in.stream, back.stream, td);
  EXPECT_EQ(in.stream.GetMarker(), int32_t(file.size()));
  const Bytes records = back.bytes();
  std::vector<SheetRec> out(records.size() / sizeof(SheetRec));
  if (!out.empty()) std::memcpy(out.data(), records.data(), out.size() * sizeof(SheetRec));
  return out;
}

void ReleaseHandles(const std::vector<SheetRec>& records) {
  for (const SheetRec& r : records) {
    QPIODisposeHandle(Handle(uint32_t(r.grid)));
    QPIODisposeHandle(Handle(uint32_t(r.second)));
  }
}

}  // namespace

TEST_F(Sheets, DataSheetOutlinerAndSorterSurviveTheCommonFile) {
  Notebook nb;
  int16_t kept = 0;
  const Bytes file = ToCommon({DataSheet("Budget", 1, nb.grid), nb.Outliner(), nb.Sorter()}, &kept);
  EXPECT_EQ(kept, 3);

  const std::vector<SheetRec> back = FromCommon(file, kept);
  ASSERT_EQ(back.size(), 3u);
  const SheetRec& data = back[0];
  const SheetRec& outliner = back[1];
  const SheetRec& sorter = back[2];

  EXPECT_EQ(+data.flags, kSheetData);
  EXPECT_EQ(CellValue(data.grid, 1, 2), 2.5);
  for (int k : {0, 1, 100, 255, 256}) EXPECT_EQ(+data.columnEdges[k], k * 20480) << k;

  EXPECT_EQ(+outliner.flags, kSheetOutliner);
  EXPECT_EQ(+outliner.id, 2);
  EXPECT_EQ(std::memcmp(outliner.name, "\x08" "Outliner", 9), 0);
  EXPECT_EQ(HandleBytes(Handle(uint32_t(outliner.grid))), TextList());
  EXPECT_EQ(HandleBytes(Handle(uint32_t(outliner.second))), OutlineData());

  EXPECT_EQ(+sorter.flags, kSheetSorter);
  EXPECT_EQ(+sorter.id, 3);
  EXPECT_EQ(+sorter.font, 21);
  EXPECT_EQ(HandleBytes(Handle(uint32_t(sorter.second))), SlideList());
  // The repeated first transition numbers are renumbered on the way.
  EXPECT_EQ(HandleBytes(Handle(uint32_t(sorter.grid))), Transitions({1, 2, 5, 3}));
  ReleaseHandles(back);
}

// A text sheet (flag 2) keeps its items through the common file, between
// the other sheets and in its place; a flag-2 record stored with cells and
// no outline block, as earlier files hold them, is still read as a data
// sheet.
TEST_F(Sheets, ATextSheetSurvivesTheCommonFileAndOlderFlagTwoSheetsReadAsBefore) {
  Notebook nb;
  MacDataSheet text = SampleSheet("Text 1", kSheetDrawingPage, 4);
  text.grid = nb.textList.ref;
  text.second = nb.outline.ref;
  int16_t kept = 0;
  const Bytes file = ToCommon({DataSheet("Budget", 1, nb.grid), text, nb.Outliner()}, &kept);
  EXPECT_EQ(kept, 3) << "the text sheet is written";

  const std::vector<SheetRec> back = FromCommon(file, kept);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(CellValue(back[0].grid, 1, 2), 2.5);
  const SheetRec& page = back[1];
  EXPECT_EQ(+page.flags, kSheetDrawingPage);
  EXPECT_EQ(+page.id, 4);
  EXPECT_EQ(std::memcmp(page.name, "\x06" "Text 1", 7), 0);
  EXPECT_EQ(+page.font, 21);
  EXPECT_EQ(HandleBytes(Handle(uint32_t(page.grid))), TextList());
  EXPECT_EQ(HandleBytes(Handle(uint32_t(page.second))), OutlineData());
  EXPECT_EQ(+back[2].flags, kSheetOutliner);
  EXPECT_EQ(HandleBytes(Handle(uint32_t(back[2].second))), OutlineData());
  ReleaseHandles(back);

  // The older form: a flag-2 Mac record over a Windows sheet of cells.
  MacDataSheet older = DataSheet("Old", 1, nb.grid);
  const Bytes full = ToCommon({older});
  const size_t dataBytes = WriteSheet(Common7(), older).size();
  older.flags = kSheetDrawingPage;
  Bytes stored = WriteSheet(Common7(), older);
  stored.insert(stored.end(), full.begin() + long(dataBytes), full.end());
  const std::vector<SheetRec> read = FromCommon(stored, 1);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(+read[0].flags, kSheetDrawingPage);
  EXPECT_EQ(CellValue(read[0].grid, 1, 2), 2.5);
  EXPECT_EQ(mem::GetSize(Handle(uint32_t(read[0].second))), 0);
  ReleaseHandles(read);
}

// Only the kind flags make a sorter or outliner of a sheet the file gives a
// Mac record; names decide only for Windows sheets without one, and then
// only the whole name.
TEST_F(Sheets, SorterAndOutlinerAreKnownByKindFlagsThenByExactName) {
  Notebook nb;
  const char* names[] = {"XSorter", "Sorter2", "Sorter", "Outliner", "AOutliner"};
  std::vector<MacDataSheet> sheets;
  for (int16_t i = 0; i < 5; i++) sheets.push_back(DataSheet(names[i], int16_t(i + 1), nb.grid));
  const std::vector<SheetRec> back = FromCommon(ToCommon(sheets), 5);
  ASSERT_EQ(back.size(), 5u);
  for (size_t i = 0; i < back.size(); i++) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(+back[i].flags, kSheetData);
    EXPECT_EQ(CellValue(back[i].grid, 1, 2), 2.5);
  }
  ReleaseHandles(back);

  // A file whose Windows sheets outnumber its Mac records: the second and
  // third have none.
  MacDataSheet lead = DataSheet("Lead", 1, nb.grid);
  MacDataSheet xsorter = DataSheet("XSorter", 3, nb.grid);
  const Bytes full = ToCommon({lead, nb.Sorter(), xsorter});
  size_t macBytes = 0;
  for (const MacDataSheet& m : {lead, nb.Sorter(), xsorter}) macBytes += WriteSheet(Common7(), m).size();
  const size_t leadBytes = WriteSheet(Common7(), lead).size();
  Bytes file(full.begin(), full.begin() + long(leadBytes));
  file.insert(file.end(), full.begin() + long(macBytes), full.end());

  const std::vector<SheetRec> partial = FromCommon(file, 1);
  ASSERT_EQ(partial.size(), 3u);
  EXPECT_EQ(+partial[0].flags, kSheetData);
  EXPECT_EQ(+partial[1].flags, kSheetSorter);
  EXPECT_EQ(HandleBytes(Handle(uint32_t(partial[1].second))), SlideList());
  EXPECT_EQ(+partial[2].flags, kSheetData);
  EXPECT_EQ(CellValue(partial[2].grid, 1, 2), 2.5);
  ReleaseHandles(partial);
}

// A damaged extra block fails the read; what the failed sheet made is freed
// and the error is the size check's.
TEST_F(Sheets, DamagedSlideListInTheCommonFileIsAnError) {
  Notebook nb;
  Bytes slides = SlideList();
  Put(slides, 258, int16_t(30));  // slides the list cannot hold
  mem::DisposeHandle(nb.slides);
  nb.slides = Notebook::HandleOfBytes(slides);
  int32_t err = CodeOf([&] { ToCommon({DataSheet("Budget", 1, nb.grid), nb.Sorter()}); });
  EXPECT_EQ(err, kErrBadStoredSize);
}

// A sheet that cannot be read frees what was already made for it: a sorter
// whose slide list is damaged in the file keeps no handle of its
// transitions.
TEST_F(Sheets, ASorterWhoseSlidesAreDamagedInTheFileFreesItsTransitions) {
  Notebook nb;
  Bytes file = ToCommon({nb.Sorter()});
  // The slide list's count stands behind its first word and 256 bytes.
  Bytes head(258, 0);
  head.push_back(2);
  head.push_back(0);
  const auto at = std::search(file.begin(), file.end(), head.begin(), head.end());
  ASSERT_NE(at, file.end());
  Put(file, size_t(at - file.begin()) + 258, int16_t(30));  // slides the list cannot hold
  const size_t tracked = TheMemManager().TrackedHandleCount();
  EXPECT_EQ(CodeOf([&] { FromCommon(file, 1); }), kErrBadStoredSize);
  EXPECT_EQ(TheMemManager().TrackedHandleCount(), tracked);
}

TEST_F(Sheets, OldMacDataSheetsGoToWindowsMemoryAndTheOthersAreDropped) {
  Notebook nb;
  // The grid as the old Mac file keeps it.
  const Bytes oldGrid = Convert(MacMem(), HandleBytes(nb.grid), OldMacBE(),
                                [](QPStream& src, QPStream& dst, TranslationData& td) {
                                  CellListClass().Translate(src, dst, td);
                                });
  Handle grid = Notebook::HandleOfBytes(oldGrid);
  // Names of an even byte count: Windows memory keeps 16-bit characters.
  MacDataSheet first = DataSheet("Sheet1", 1, grid);
  first.rowHeight = 4607;  // 17.996 pixels
  MacDataSheet second = DataSheet("Sheet2", 4, grid);
  second.rowHeight = 20 * 256;
  Bytes stored;
  for (const MacDataSheet& m : {first, nb.Sorter(), second}) {
    Bytes one = WriteSheet(OldMacBE(), m);
    // The file's slot says only that the sheet has a grid. A memory stream
    // stands in for the file here, and its linked blocks are handles: the
    // slot is given the grid's handle, as a file stream would give the
    // block that follows.
    const size_t slot = 32 + 2 + 4 + 4 * kSheetColumnEdges + 4;
    EXPECT_EQ(one[slot + 3], m.grid ? 1 : 0);
    for (int b = 0; b < 4; b++) one[slot + size_t(b)] = uint8_t(m.grid >> (24 - 8 * b));
    stored.insert(stored.end(), one.begin(), one.end());
  }

  Reader src(OldMacBE(), stored);
  Writer dst(WinMem());
  MFileToPMemSheets sheets(dst.stream);
  sheets.SetNumberOfSheets(3);
  sheets.SetCurrentSheetID(4);
  TranslationData td;
  sheets.Translate(src.stream, dst.stream, td);
  EXPECT_EQ(sheets.GetNumberOfSheets(), 2);

  Reader out(WinMem(), dst.bytes());
  int32_t count = 0;
  out.stream >> count;
  ASSERT_EQ(count, 2);
  const char* names[] = {"Sheet1", "Sheet2"};
  const int32_t rowHeights[] = {18, 20};
  for (int32_t i = 0; i < count; i++) {
    SCOPED_TRACE(names[i]);
    WinDataSheet w(WinMem().vpr, WinMem().Params(kInputStream));
    out.stream >> w;
    EXPECT_STREQ(w.name.GetString(), names[i]);
    EXPECT_EQ(w.headerKind, 1);
    EXPECT_EQ(w.sheetIndex, i);
    EXPECT_EQ(w.defaultRowHeight, rowHeights[i]);
    EXPECT_TRUE(w.specialColumns.empty());
    EXPECT_EQ(w.sheetSetting10to13[2], 500);
    ASSERT_EQ(w.occupiedCells.size(), 1u);
    EXPECT_EQ(w.occupiedCells[0].row, 1);
    EXPECT_EQ(w.occupiedCells[0].column, 2);
    QPIODisposeHandle(w.windowsCells);
    QPIODisposeHandle(w.attachment1);
    QPIODisposeHandle(w.attachment2);
  }
  int32_t current = -1;
  out.stream >> current;
  EXPECT_EQ(current, 0);
  EXPECT_EQ(out.stream.GetMarker(), int32_t(dst.bytes().size()));
  mem::DisposeHandle(grid);
}
