// The chart element translator, the format list adapters and the chart list.
#include <gtest/gtest.h>

#include <cstring>

#include "filelib/charts/chart_list.h"
#include "filelib/charts/counted_records.h"
#include "filelib/charts/element_translator.h"
#include "filelib/charts/format_adapters.h"
#include "filelib/records/doc/element_records.h"
#include "filelib/core/memmanager.h"
#include "chart_fixtures.h"

using namespace chartfix;

namespace {

TEST(ChartElementTable, ClassesAndTestsById) {
  struct Case { int16_t id; const char* cls; ChartItemTest test; };
  const Case cases[] = {
      {1, "GeneralClass", kTestMinimum},    {2, "AxisClass", kTestMinimum},
      {9, "GridTickClass", kTestMinimum},   {181, "GridTickClass", kTestExact},
      {168, "BoxClass", kTestNone},         {183, "GraphicElementClass", kTestNone},
      {77, "ShowValuesClass", kTestShowValues}, {99, "StringArrayClass", kTestText},
      {164, "Table2GenericCellClass", kTestTableCell}, {212, "FormulaTokensClass", kTestSizePassed},
      {231, "TickListItemClass", kTestTickList}, {16, "Pictures North", kTestByteRun},
      {296, "Matrix Cell Info", kTestByteRun}, {313, "Drawn Ticks 3D Info", kTestLongRun},
      {320, "PieSkirtClass", kTestMinimum},  {308, "GraphicElementClass", kTestMinimum},
  };
  for (const Case& c : cases) {
    const ChartElementEntry* e = FindChartElement(c.id);
    ASSERT_NE(e, nullptr) << c.id;
    EXPECT_STREQ(e->recordClass, c.cls) << c.id;
    EXPECT_EQ(e->test, c.test) << c.id;
  }
  for (int16_t id : {213, 322, 323}) EXPECT_EQ(FindChartElement(id)->test, kTestNoClass) << id;
  EXPECT_EQ(FindChartElement(0), nullptr);
  EXPECT_EQ(FindChartElement(324), nullptr);
  // Every id from 1 to 323 has exactly one entry.
  for (int16_t id = 1; id <= 323; id++) EXPECT_NE(FindChartElement(id), nullptr) << id;
}

Bytes Element(int16_t id, const Bytes& in, Form from = kMacMem, Form to = kMacMem, int32_t* used = nullptr) {
  auto src = Reader(from, in);
  auto dst = Writer(to);
  TranslationData td;
  TranslateChartElement(id, int32_t(in.size()), *src, *dst, td);
  if (used) *used = src->GetMarker();
  return Contents(*dst);
}

TEST(ChartElement, SizeTestsAndRuns) {
  int32_t used = 0;
  EXPECT_TRUE(Element(2, Iota(100), kMacMem, kMacMem, &used).empty());  // too small for an axis
  EXPECT_EQ(used, 100);
  EXPECT_EQ(Element(16, Iota(7)), Iota(7));  // byte run, unchanged
  EXPECT_EQ(Element(313, Iota(6), kMacMem, kMacFile, &used), (Bytes{4, 3, 2, 1}));
  EXPECT_EQ(used, 4);
  for (int16_t id : {0, 213, 322, 323, 324}) EXPECT_TRUE(Element(id, Iota(8), kMacMem, kMacMem, &used).empty());
  EXPECT_EQ(Element(181, Iota(36)).size(), 36u);  // a grid record
  EXPECT_EQ(Element(181, Iota(40)).size(), 30u);  // another size: a graphic record
}

template <class T>
void PutAt(Bytes& b, size_t at, T v) {
  std::memcpy(&b[at], &v, sizeof v);
}

// A drawing element table in packed form, Mac memory: its length, the
// 20-byte header and one rectangle element.
Bytes PackedRectangleTable() {
  Bytes b(4 + 20 + 128, 0);
  PutAt(b, 0, int32_t(148));
  b[4 + 4] = 1;  // little-endian
  PutAt(b, 4 + 6, int16_t(0));   // first
  PutAt(b, 4 + 8, int16_t(0));   // last
  PutAt(b, 4 + 10, int16_t(-1));  // no free record
  PutAt(b, 4 + 16, int16_t(1));  // allocated
  PutAt(b, 4 + 18, int16_t(1));  // used
  const size_t r = 24;
  PutAt(b, r, uint16_t(5));  // a rectangle
  PutAt(b, r + 2, uint16_t(0x0102));
  PutAt(b, r + 4, uint32_t(0x03040506));
  for (size_t i = 0; i < 8; i++) PutAt(b, r + 16 + 4 * i, int32_t(256 * (i + 1)));  // bounds, defining
  for (size_t i = 0; i < 4; i++) b[r + 56 + i] = uint8_t(0x61 + i);  // fill and line patterns
  b[r + 78] = b[r + 79] = 0xCC;  // the shadow's reserved word
  PutAt(b, r + 86, int16_t(7));
  PutAt(b, r + 104, int16_t(-1));  // next
  PutAt(b, r + 106, int16_t(-1));  // previous
  PutAt(b, r + 108, uint32_t(0x0A0B0C0D));
  for (size_t i = 0; i < 4; i++) PutAt(b, r + 112 + 4 * i, int32_t(512 * (i + 1)));
  return b;
}

// The items whose classes the document records provide: a packed drawing
// element table (147) and a bullet level (300) come back from the common
// file as they were; a level item too small for its record is skipped.
TEST(ChartElement, DocumentRecordItemsRoundTripThroughTheCommonFile) {
  Bytes level = Iota(58);
  level[49] = 0;               // the text attributes' last byte: Mac order only
  level[56] = level[57] = 0;   // the level's last int16: Mac order only
  for (const auto& c : {std::make_pair(int16_t(147), PackedRectangleTable()), std::make_pair(int16_t(300), level)}) {
    int32_t used = 0;
    const Bytes common = Element(c.first, c.second, kMacMem, kCommonFile, &used);
    EXPECT_EQ(used, int32_t(c.second.size())) << c.first;
    EXPECT_NE(common, c.second) << c.first;
    EXPECT_EQ(Element(c.first, common, kCommonFile, kMacMem), c.second) << c.first;
  }
  int32_t used = 0;
  EXPECT_TRUE(Element(300, Bytes(57, 1), kMacMem, kCommonFile, &used).empty());
  EXPECT_EQ(used, 57);
}

TEST(ChartElement, OldValueLabelBecomesTheCurrentLayout) {
  // Old layout, Mac memory: text attributes, i16, i32, three i8, pad, 4 x i32.
  Bytes old(56, 0);
  old[36] = 2;      // location
  old[37] = 4;      // text
  old[38] = 2;      // old rotation
  old[52] = 0x2;    // flags
  old[44] = 9;      // field 8
  Bytes out = Element(75, old);
  ASSERT_EQ(out.size(), 58u);
  EXPECT_EQ(out[52], 0x3);        // flags with 0x1
  EXPECT_EQ(out[56], 2);          // rotation from field 6
  EXPECT_EQ(out[44], 9);          // field 8 kept
  old[52] = 0x4;                  // flags 0x5 are out of range: 1, fields 8 and 9 cleared
  out = Element(75, old);
  EXPECT_EQ(out[52], 1);
  EXPECT_EQ(out[44], 0);
  // Item 77 repairs its choices; 75 keeps them.
  Bytes bad(58, 0);
  bad[36] = 1;
  out = Element(77, bad);
  EXPECT_EQ((Bytes{out[36], out[37], out[38], out[56]}), (Bytes{3, 3, 1, 1}));
  out = Element(75, bad);
  EXPECT_EQ((Bytes{out[36], out[37], out[38], out[56]}), (Bytes{1, 0, 0, 0}));
  EXPECT_EQ(CodeOf([] { Element(75, Bytes(57, 0)); }), kErrBadStoredSize);
}

TEST(ChartElement, SixteenBitFieldsAreCheckedAtBothBounds) {
  for (int32_t v : {40000, -40000}) {
    auto w = Writer(kWinMem);
    w->BeginStructIO(4);
    *w << uint16_t(0) << int32_t(v) << int32_t(1) << int32_t(2) << int32_t(0);
    w->EndStructIO();
    Bytes win = Contents(*w);
    auto src = Reader(kWinMem, win);
    auto dst = Writer(kMacMem);
    TranslationData td;
    EXPECT_EQ(CodeOf([&] { TranslateRecord("FormEntryClass", *src, *dst, td); }), kErrValueOverflow) << v;
  }
}

// A Mac memory list block with sorted ids.
Bytes MacList(const std::vector<std::pair<int16_t, Bytes>>& items) {
  auto s = Writer(kMacMem);
  int32_t offset = 16 + 6 * int32_t(items.size());
  int32_t end = offset;
  for (const auto& it : items) end += int32_t(it.second.size());
  s->BeginStructIO(4);
  *s << end << int8_t(1) << int8_t(0) << uint16_t(2) << uint16_t(items.size())
     << int16_t(items.empty() ? 0 : items[0].first) << int32_t(0);
  s->EndStructIO();
  for (const auto& it : items) {
    s->BeginStructIO(4);
    *s << it.first << offset;
    s->EndStructIO();
    offset += int32_t(it.second.size());
  }
  for (const auto& it : items) s->WriteBlock(it.second.data(), int32_t(it.second.size()));
  return Contents(*s);
}

bool Holds(const Bytes& hay, const Bytes& needle) {
  return std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) != hay.end();
}

TEST(ChartFormatList, SkippedAndShortItemsDoNotMisplaceTheNext) {
  Bytes list = MacList({{2, Iota(10)},                // too small for an axis: skipped
                        {109, {0x34, 0x12}},          // revision
                        {188, {0x77, 0x07, 0xEE}},  // one record and a spare byte
                        {213, Iota(6, 0x50)},          // no class
                        {400, Iota(4, 0x60)}});        // beyond the table
  Bytes out = Carry(kMacMem, list, kMacFile, [](QPStream& s, QPStream& d, TranslationData& td) {
    ListClass<ChartFormatAdapter>().Translate(s, d, td);
  });
  EXPECT_TRUE(Holds(out, {0x12, 0x34}));
  EXPECT_TRUE(Holds(out, {0x07, 0x77}));
  EXPECT_FALSE(Holds(out, {0xEE}));
  EXPECT_FALSE(Holds(out, {0x50, 0x51}));
  EXPECT_FALSE(Holds(out, {0x60, 0x61}));
}

TEST(ChartFormatList, LevelCountsAndTableCells) {
  // Item 215 of three levels: three bare int16, each swapped on its own.
  Bytes counts = Carry(kMacMem, MacList({{215, {1, 0, 2, 0, 3, 0}}}), kMacFile,
                       [](QPStream& s, QPStream& d, TranslationData& td) {
                         ListClass<ChartFormatAdapter>().Translate(s, d, td);
                       });
  EXPECT_TRUE(Holds(counts, {0, 1, 0, 2, 0, 3}));
  // A table cell item of a graphic record's size is a graphic record; of the
  // cell record's size it keeps its trailing 16-bit field.
  EXPECT_EQ(Element(164, Iota(30), kMacMem, kCommonFile).size(), 32u);
  Bytes cell = Iota(32);
  Bytes out = Element(164, cell, kMacMem, kCommonFile);
  ASSERT_EQ(out.size(), 34u);
  EXPECT_EQ((Bytes{out[32], out[33]}), (Bytes{31, 32}));
}

TEST(ChartFormatList, ContourContextItemIsOneRecordOfItsFirstBytes) {
  // The program stores 402 bytes of its contour context; the record is 342.
  Bytes out = Carry(kMacMem, MacList({{124, Bytes(402, 0)}, {109, {0x34, 0x12}}}), kMacFile,
                    [](QPStream& s, QPStream& d, TranslationData& td) {
                      ListClass<ChartFormatAdapter>().Translate(s, d, td);
                    });
  EXPECT_TRUE(Holds(out, {0x12, 0x34}));
  EXPECT_FALSE(Holds(out, Bytes(343, 0)));
}

TEST(ChartFormatList, ARecordReadingPastItsItemIsRefused) {
  // Item 168 (no size test) of 10 bytes: its box record would read 32.
  Bytes list = MacList({{168, Iota(10)}, {109, {1, 0}}});
  EXPECT_EQ(CodeOf([&] {
              Carry(kMacMem, list, kMacMem, [](QPStream& s, QPStream& d, TranslationData& td) {
                ListClass<ChartFormatAdapter>().Translate(s, d, td);
              });
            }),
            kErrChartItemSize);
}

// Each item is copied into a library handle of its own, which is freed when
// the item is done; memory that cannot hold the copy is the memory error,
// not an item of the wrong size.
TEST(ChartFormatList, AnItemsCopyIsFreedAndRunningOutOfMemoryIsTheMemoryError) {
  auto reads = [](QPStream& item, QPStream&, int32_t size, int16_t, int16_t, int16_t, TranslationData&) {
    Bytes b(static_cast<size_t>(size));
    int32_t n = size;
    if (item.GetBytesNoAlignment(b.data(), n) != 0 || n != size) LException::Throw(kReadErr);
  };
  auto src = Reader(kMacMem, Iota(96));
  auto dst = Writer(kMacMem);
  TranslationData td;
  const size_t handlesBefore = mem::LiveHandles(), trackedBefore = TheMemManager().TrackedHandleCount();
  EXPECT_EQ(CodeOf([&] { TranslateWithinItem(*src, *dst, 40, 109, 0, 0, td, reads); }), 0);
  EXPECT_EQ(mem::LiveHandles(), handlesBefore);
  EXPECT_EQ(TheMemManager().TrackedHandleCount(), trackedBefore);
  mem::SetBudget(mem::BytesInUse() + 39);
  const int32_t code = CodeOf([&] { TranslateWithinItem(*src, *dst, 40, 109, 0, 0, td, reads); });
  mem::SetBudget(SIZE_MAX);
  EXPECT_EQ(code, kMemFullErr);
}

// Logs the length of every linked block the destination finishes.
class BlockLog : public QPHandleStream {
 public:
  BlockLog() : QPHandleStream(ParamsOf(kMacMem, kOutputStream), VprOf(kMacMem)) {}
  void Finalize(QPStream* link, const LinkInfo& info, int16_t type, TranslationData& td) override {
    blocks.push_back({type, link->GetLength()});
    QPHandleStream::Finalize(link, info, type, td);
  }
  std::vector<std::pair<int16_t, int32_t>> blocks;
};

TEST(ChartList, ThreeChartsGiveFormatAndDataBlocksInTurn) {
  const Bytes format = MacList({{109, {1, 0}}});
  const Bytes dataTypes = MacList({{1, Bytes(60, 0)}});
  std::vector<Handle> owned;
  auto chart = [&](std::vector<uint8_t>& out) {
    Handle f = mem::HandleFromBytes(format.data(), int32_t(format.size()));
    Handle d = mem::HandleFromBytes(dataTypes.data(), int32_t(dataTypes.size()));
    owned.push_back(f);
    owned.push_back(d);
    auto s = Writer(kMacMem);
    s->BeginStructIO(4);
    *s << f << int32_t(1) << int32_t(2) << int32_t(3) << int32_t(4) << d;
    s->EndStructIO();
    Bytes b = Contents(*s);
    out = b;
  };
  Bytes c1, c2, c3;
  chart(c1);
  chart(c2);
  chart(c3);
  Bytes list = MacList({{1, c1}, {2, {}}, {3, c2}, {4, c3}});
  auto src = Reader(kMacMem, list);
  BlockLog dst;
  TranslationData td;
  ListClass<ChartClassAdapter>().Translate(*src, dst, td);
  ASSERT_EQ(dst.blocks.size(), 6u);
  for (size_t i = 0; i < 6; i++) {
    EXPECT_EQ(dst.blocks[i].first, kChartListBlockType);
    EXPECT_EQ(dst.blocks[i].second, int32_t(i % 2 == 0 ? format.size() : dataTypes.size())) << i;
  }
  for (Handle h : owned) mem::DisposeHandle(h);
}

TEST(ChartList, ChartRecordNeedsItsHandleData) {
  ChartClass c;
  auto src = Reader(kMacMem, Bytes(24, 0));
  auto dst = Writer(kMacMem);
  TranslationData td;
  EXPECT_EQ(CodeOf([&] { c.Translate(*src, *dst, td); }), kErrNeverCalled);
}

TEST(LinkList, AliasSizeMustFitTheItem) {
  // Alias header: type, size 8; two more bytes; then the link record.
  Bytes item = {'a', 'l', 'i', 's', 0, 8, 0xA1, 0xA2};
  Bytes link(544, 'x');
  item.insert(item.end(), link.begin(), link.end());
  item.insert(item.end(), {7, 8, 9});
  int32_t size = int32_t(item.size());
  Bytes out = Carry(kMacMem, item, kMacMem, [&](QPStream& s, QPStream& d, TranslationData& td) {
    LinkClassAdapter().Translate(s, d, size, 1, 1, 0, td);
  });
  ASSERT_EQ(out.size(), item.size());
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 8), Bytes(item.begin(), item.begin() + 8));
  EXPECT_EQ(Bytes(out.end() - 3, out.end()), (Bytes{7, 8, 9}));
  EXPECT_EQ(out[8 + 14 + 255], 0);  // the path ends inside its field
  for (uint8_t hi : {uint8_t(0x7F), uint8_t(0x00)}) {
    Bytes bad = item;
    bad[4] = hi;
    bad[5] = hi ? 0xFF : 2;  // larger than the item, or smaller than its own header
    EXPECT_EQ(CodeOf([&] {
                Carry(kMacMem, bad, kMacMem, [&](QPStream& s, QPStream& d, TranslationData& td) {
                  LinkClassAdapter().Translate(s, d, size, 1, 1, 0, td);
                });
              }),
              kErrChartItemSize);
  }
}

}  // namespace

namespace {

// A one-line label in Mac memory: header, the text and its terminator.
Bytes MacLabel(const char* text) {
  auto w = Writer(kMacMem);
  w->BeginStructIO(4);
  *w << int32_t(100) << int32_t(20) << int32_t(15) << int32_t(5) << int16_t(std::strlen(text)) << int16_t(1);
  w->EndStructIO();
  w->WriteBlock(text, int32_t(std::strlen(text)) + 1);
  return Contents(*w);
}

Bytes Label(Form from, const Bytes& in, Form to) {
  return Carry(from, in, to, [&](QPStream& s, QPStream& d, TranslationData& td) {
    TranslateAnyListLabelRec(s, d, int32_t(in.size()), td);
  });
}

TEST(LabelRecords, TextKeepsItsLengthThroughSaveAndReopen) {
  Bytes mac = MacLabel("Hello");
  Bytes common = Label(kMacMem, mac, kCommonFile);
  // Common file: header with its uint32, then the text with its terminator,
  // counted in the length.
  ASSERT_GE(common.size(), 30u);
  EXPECT_EQ(common[16], 6);
  EXPECT_EQ(Bytes(common.begin() + 24, common.begin() + 30), (Bytes{'H', 'e', 'l', 'l', 'o', 0}));
  Bytes again = mac;
  for (int round = 0; round < 3; round++) {
    again = Label(kCommonFile, Label(kMacMem, again, kCommonFile), kMacMem);
    EXPECT_EQ(again, mac) << round;
  }
}

TEST(LabelRecords, WindowsMemoryTextIsCountedInCharacters) {
  Bytes win = Label(kMacMem, MacLabel("Hello"), kWinMem);
  // Header (24 bytes), an int16 0, then 5 two-byte characters.
  ASSERT_GE(win.size(), 36u);
  EXPECT_EQ(win[16], 5);
  EXPECT_EQ(win[24], 0);
  EXPECT_EQ(win[26], 'H');
  EXPECT_EQ(win[27], 0);
  EXPECT_EQ(Label(kWinMem, win, kMacMem), MacLabel("Hello"));
}

}  // namespace

namespace {

// A per-point exception in Windows memory: flags, the 32-byte slot, the
// offset flags and the offset.
Bytes WinException(uint32_t flags) {
  auto w = Writer(kWinMem);
  w->BeginStructIO(4);
  *w << flags;
  for (uint8_t b : Iota(32, 0x41)) *w << char(b);
  *w << int32_t(1) << int32_t(2) << int32_t(3);
  w->EndStructIO();
  return Contents(*w);
}

Bytes Exception(Form from, const Bytes& in, Form to) {
  return Carry(from, in, to, [](QPStream& s, QPStream& d, TranslationData& td) { TranslateXFormat(s, d, td); });
}

TEST(ExceptionRecords, TextAttributesMoveBetweenTheTwoShapes) {
  constexpr uint32_t kText = 0x40000000;
  // Windows memory keeps the text attributes in the graphic shape: blend
  // (byte 8) and dash (byte 9) become the text record's bytes 14 and 15,
  // which its Windows order stores at 10 and 11.
  Bytes common = Exception(kWinMem, WinException(kText | 0x2000000 | 0x1000000), kCommonFile);
  ASSERT_EQ(common.size(), 48u);
  EXPECT_EQ((Bytes{common[4 + 10], common[4 + 11]}), (Bytes{0x41 + 8, 0x41 + 9}));
  // Without those flags the text record keeps what it read there.
  common = Exception(kWinMem, WinException(kText), kCommonFile);
  EXPECT_EQ((Bytes{common[4 + 10], common[4 + 11]}), (Bytes{0x41 + 10, 0x41 + 11}));
  // Back into Windows memory they return to the graphic shape.
  Bytes win = WinException(kText | 0x2000000 | 0x1000000);
  Bytes again = Exception(kCommonFile, Exception(kWinMem, win, kCommonFile), kWinMem);
  ASSERT_EQ(again.size(), win.size());
  EXPECT_EQ((Bytes{again[12], again[13]}), (Bytes{win[12], win[13]}));
  // 0x40000 clears byte 3 of the receiving record.
  common = Exception(kWinMem, WinException(kText | 0x40000), kCommonFile);
  EXPECT_EQ(common[4 + 3], 0);
  // A graphic exception moves nothing in any direction.
  Bytes graphic = WinException(0x2000000 | 0x1000000 | 0x40000);
  EXPECT_EQ(Exception(kWinMem, graphic, kCommonFile), Carry(kWinMem, graphic, kCommonFile,
            [](QPStream& s, QPStream& d, TranslationData& td) { TranslateRecord("tXFormatClass", s, d, td); }));
  // The graphic record's reserved words are written 0 and 0xCCCC.
  Bytes reserved = graphic;
  std::fill(reserved.begin() + 4 + 20, reserved.begin() + 4 + 24, 0);
  std::fill(reserved.begin() + 4 + 30, reserved.begin() + 4 + 32, 0xCC);
  EXPECT_EQ(Exception(kCommonFile, Exception(kWinMem, graphic, kCommonFile), kWinMem), reserved);
}

// The offset flags and the offset follow the slot whichever shape it holds,
// so a text exception keeps them through every form.
TEST(ExceptionRecords, TextExceptionKeepsItsOffsetThroughTheForms) {
  auto tail = [](const Bytes& b) { return Bytes(b.end() - 12, b.end()); };
  Bytes common = Exception(kWinMem, WinException(0x40000000 | 0x2000000), kCommonFile);
  ASSERT_EQ(common.size(), 48u);
  EXPECT_EQ(tail(common), (Bytes{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}));
  for (Form via : {kMacMem, kMacFile, kWinMem}) {
    Bytes there = Exception(kCommonFile, common, via);
    EXPECT_EQ(int32_t(there.size()), StoredRecordSize("tXFormatClass", *Writer(via))) << via;
    EXPECT_EQ(tail(Exception(via, there, kCommonFile)), tail(common)) << via;
  }
}

}  // namespace

namespace {

template <class Adapter>
Bytes AdapterItem(Form from, const Bytes& in, Form to, int16_t id, int32_t* used = nullptr, int32_t size = -1) {
  auto src = Reader(from, in);
  auto dst = Writer(to);
  TranslationData td;
  Adapter().Translate(*src, *dst, size < 0 ? int32_t(in.size()) : size, id, id, 0, td);
  if (used) *used = src->GetMarker();
  return Contents(*dst);
}

TEST(GatherList, HeadsAndRangeListsWithinTheirItems) {
  int32_t used = 0;
  // A gather head of its measured size (4 bytes in Mac memory, 8 in the
  // common file).
  EXPECT_EQ(AdapterItem<GatherAdapter>(kMacMem, {1, 0, 2, 0}, kCommonFile, 1).size(), 8u);
  EXPECT_EQ(CodeOf([] { AdapterItem<GatherAdapter>(kMacMem, {1, 0}, kCommonFile, 1); }), kErrChartItemSize);
  // A list of no ranges with two spare bytes: the spare bytes are passed over.
  Bytes out = AdapterItem<GatherAdapter>(kMacMem, {0, 0, 0xEE, 0xEE}, kMacMem, 2, &used);
  EXPECT_EQ(out, (Bytes{0, 0}));
  EXPECT_EQ(used, 4);
  // A list that claims more ranges than its item holds is refused.
  EXPECT_EQ(CodeOf([] { AdapterItem<GatherAdapter>(kMacMem, {5, 0, 0, 0}, kMacMem, 2); }), kErrChartItemSize);
}

TEST(FormulaTokenList, WalkedTokensThenTheRestUnchanged) {
  int32_t used = 0;
  // An empty formula is one byte; the rest of the item is copied as it is.
  EXPECT_EQ(AdapterItem<FormulaTokensAdapter>(kMacMem, {0x00, 0x55, 0x66}, kMacFile, 1, &used),
            (Bytes{0x00, 0x55, 0x66}));
  EXPECT_EQ(used, 3);
  // A token stream longer than its item is refused.
  const Bytes eight = {0xFF, 0xFF, 0x00, 0x01, 0x2C, 0x01, 0x00, 0x00};
  EXPECT_EQ(AdapterItem<FormulaTokensAdapter>(kMacMem, eight, kMacMem, 1, &used).size(), 8u);
  EXPECT_EQ(CodeOf([&] { AdapterItem<FormulaTokensAdapter>(kMacMem, eight, kMacMem, 1, nullptr, 4); }),
            kErrFormulaTokenSize);
  // Format item 212 passes its size: the same rule inside the format list;
  // item 206 is one token stream and the rest of its item is dropped.
  Bytes sized = Carry(kMacMem, MacList({{212, {0x00, 0x55, 0x66}}}), kMacMem,
                      [](QPStream& s, QPStream& d, TranslationData& td) {
                        ListClass<ChartFormatAdapter>().Translate(s, d, td);
                      });
  EXPECT_TRUE(Holds(sized, {0x00, 0x55, 0x66}));
  Bytes plain = Carry(kMacMem, MacList({{206, {0x00, 0x55, 0x66}}}), kMacMem,
                      [](QPStream& s, QPStream& d, TranslationData& td) {
                        ListClass<ChartFormatAdapter>().Translate(s, d, td);
                      });
  EXPECT_FALSE(Holds(plain, {0x55, 0x66}));
}


}  // namespace
