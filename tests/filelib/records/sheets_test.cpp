// Mac sheet records, the block functors of linked sheet records and the
// sheet array between Mac memory and the common file.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "filelib/core/memory.h"
#include "filelib/records/doc/sheet_array.h"
#include "filelib/text/text_converter.h"
#include "foundation/cellgrid.h"
#include "record_fixtures.h"
#include "tests/filelib/text_converters.h"

using namespace recfix;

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

  // Through the common file and back, byte for byte.
  Bytes common = WriteSheet(Common7(), ReadSheet(MacMem(), mem));
  int32_t consumed = 0;
  MacDataSheet back = ReadSheet(Common7(), common, &consumed);
  EXPECT_EQ(consumed, int32_t(common.size()));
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
      {"sorter grid, newer: not translated yet", true, kSheetSorter, OldMacBE(), 23, kErrNeverCalled},
      {"page text list: not translated yet", true, kSheetDrawingPage, OldMacBE(), 2, kErrNeverCalled},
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
    if (!c.error && c.blockType != -2) {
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
  MacDataSheet page = SampleSheet("Page 1", kSheetDrawingPage, 5);
  MacDataSheet data2 = SampleSheet("Costs", kSheetData, 6);
  data2.grid = grid.ref;

  Reader mem(MacMem(), MacSheetArray({data1, page, data2}));
  Writer file(Common7());
  MMemToPFileSheets sheets(file.stream);
  sheets.SetNumberOfSheets(3);
  sheets.SetCurrentSheetID(6);
  TranslationData td;
  sheets.Translate(mem.stream, file.stream, td);

  EXPECT_EQ(sheets.GetNumberOfSheets(), 2) << "the drawing page is dropped";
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
  for (const SheetRec& r : rec) {
    ASSERT_NE(+r.grid, 0u);
    QPIODisposeHandle(Handle(uint32_t(r.grid)));
  }
  for (const WinDataSheet& s : reader.GetSheetData().winSheets) {
    QPIODisposeHandle(s.attachment1);
    QPIODisposeHandle(s.attachment2);
  }
  mem::DisposeHandle(grid);
}

TEST(SheetArray, OldMacSheetsIntoWindowsMemoryAreNotTranslatedYet) {
  Reader src(OldMacBE(), Bytes(8, 0));
  Writer dst(WinMem());
  MFileToPMemSheets sheets(dst.stream);
  TranslationData td;
  EXPECT_EQ(CodeOf([&] { sheets.Translate(src.stream, dst.stream, td); }), kErrNeverCalled);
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
