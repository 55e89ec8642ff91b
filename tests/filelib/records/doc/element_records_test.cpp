// Element tables: the round trip of a drawing's elements through the common
// file, the record rules of the wide and old files, the spare block and the
// chain walk.
#include <gtest/gtest.h>

#include <cstring>

#include "drawkit/element_table.h"
#include "filelib/files/file_blocks.h"
#include "filelib/files/file_streams.h"
#include "filelib/records/doc/element_records.h"
#include "tests/filelib/records/doc/element_table_file.h"
#include "tests/filelib/file_fixtures.h"
#include "tests/filelib/fixtures.h"

using namespace QPIO;
using namespace fixtures;

namespace {

ElementTableHeader& HeadOf(Handle table) { return *reinterpret_cast<ElementTableHeader*>(*table); }
ElementRec& RecordOf(Handle table, int i) {
  return reinterpret_cast<ElementRec*>(*table + sizeof(ElementTableHeader))[i];
}

// A memory table of n records chained 0, 1, ... n-1, all in use.
Handle MakeTable(int n) {
  Handle t = HandleOf(Bytes(sizeof(ElementTableHeader) + sizeof(ElementRec) * size_t(n), 0));
  ElementTableHeader& h = HeadOf(t);
  h.platform = 1;
  h.first = n ? 0 : -1;
  h.last = int16_t(n - 1);
  h.freeHead = -1;
  h.allocated = int16_t(n);
  h.used = int16_t(n);
  for (int i = 0; i < n; i++) {
    ElementRec& r = RecordOf(t, i);
    r.next = int16_t(i + 1 < n ? i + 1 : -1);
    r.previous = int16_t(i - 1);
  }
  return t;
}

// One polygon in the memory form: a count and the points at offset 2.
Bytes PolyBytes(std::initializer_list<int32_t> coords) {
  Bytes b;
  Put(b, 0, uint16_t(coords.size() / 2));
  size_t at = 2;
  for (int32_t c : coords) Put(b, at, c), at += 4;
  return b;
}

ProcRef ClassOfType(uint16_t type) { return 1000u + type; }

void DisposeTable(Handle t);

void DisposeElementData(const ElementRec& r) {
  if (!r.data) return;
  if (r.flags & kElemFlagDataIsTable) DisposeTable(r.data);
  else if (r.kind == kDrawMovie) {
    Handle blocks[2];
    std::memcpy(&blocks[0].ref, *r.data + 90, 4);
    std::memcpy(&blocks[1].ref, *r.data + 98, 4);
    for (Handle b : blocks)
      if (b) mem::DisposeHandle(b);
    mem::DisposeHandle(r.data);
  } else {
    mem::DisposeHandle(r.data);
  }
}

void DisposeTable(Handle t) {
  ElementTableHeader& h = HeadOf(t);
  for (int i = 0; i < h.allocated; i++) DisposeElementData(RecordOf(t, i));
  if (h.polyList) mem::DisposeHandle(h.polyList);
  mem::DisposeHandle(t);
}

class ElementTableFile : public ::testing::Test {
 protected:
  void SetUp() override { SetElementClassBinder(&ClassOfType); }
  void TearDown() override { SetElementClassBinder(nullptr); }
};

}  // namespace

// A rectangle, a Quartz polygon in the spare block, a group holding a nested
// polygon element and a free record, and a movie. What the common file does
// not keep: the rectangle's origin, every class procedure (rebound by
// drawing type), the movie's run-time objects, and spare bytes before the
// first polygon that no element claims (the polygon's offset follows).
TEST_F(ElementTableFile, CommonFileRoundTripLosesOnlyRectOriginClassProcsMovieRuntimeAndUnclaimedSpareBytes) {
  for (EEndian endian : {kLittleEndian, kBigEndian}) {
    Handle table = MakeTable(4);
    ElementRec& rect = RecordOf(table, 0);
    rect.kind = 5;
    rect.classProc = 42;
    rect.rotation = 130;
    rect.bounds = {10 << 8, 20 << 8, 110 << 8, 220 << 8};
    rect.origin = {7, 9};
    rect.attr.graphic.penWidth = 512;
    rect.attr.graphic.transparency = 40;
    rect.seriesId = 3;

    // The spare block: 4 leading bytes no element claims, the polygon, 2 trailing bytes.
    Bytes spare = {0xA1, 0xA2, 0xA3, 0xA4};
    const Bytes poly = PolyBytes({1, 2, 3, 4, 5, 6});
    spare.insert(spare.end(), poly.begin(), poly.end());
    spare.push_back(0xEE);
    spare.push_back(0xEF);
    HeadOf(table).polyList = HandleOf(spare);
    ElementRec& quartz = RecordOf(table, 1);
    quartz.kind = kDrawQuartzPolygon;
    quartz.flags = kElemFlagSpareData;
    quartz.data2 = 4;
    quartz.origin = {11, 12};

    Handle inner = MakeTable(2);
    HeadOf(inner).used = 1;  // record 1 is free
    RecordOf(inner, 0).next = -1;
    RecordOf(inner, 0).kind = kDrawPolygon;
    Bytes points;
    for (int32_t c : {100, 200, 300, 400}) Put(points, points.size(), c);
    RecordOf(inner, 0).data = HandleOf(points);
    RecordOf(inner, 1).kind = 60;
    RecordOf(inner, 1).data = HandleOf(Bytes{1, 2, 3});  // free: never carried
    ElementRec& group = RecordOf(table, 2);
    group.kind = kDrawGroup;
    group.flags = kElemFlagDataIsTable;
    group.data = inner;

    Bytes movie(102, 0);
    Put(movie, 0, uint32_t(0x11111111));  // run-time objects
    Put(movie, 4, uint32_t(0x22222222));
    Put(movie, 8, int16_t(-5));
    Put(movie, 10, int16_t(777));
    Put(movie, 12, uint32_t(0x33333333));
    Put(movie, 16, int16_t(-1));
    Put(movie, 18, int32_t(0x01020304));
    movie[22] = 4;
    std::memcpy(&movie[23], "Clip", 4);
    const Bytes first = {9, 8, 7}, alias(70, 0x3C);
    Handle firstH = HandleOf(first), aliasH = HandleOf(alias);
    Put(movie, 86, uint32_t(99));  // stale: the handle's own size is stored
    Put(movie, 90, firstH.ref);
    Put(movie, 94, uint32_t(0));
    Put(movie, 98, aliasH.ref);
    ElementRec& film = RecordOf(table, 3);
    film.kind = kDrawMovie;
    film.data = HandleOf(movie);

    Handle back = ThroughCommonFile(table, endian);
    ASSERT_TRUE(mem::IsHandle(back));
    ASSERT_EQ(mem::GetSize(back), mem::GetSize(table));
    const ElementTableHeader& h = HeadOf(back);
    EXPECT_EQ(h.first, 0);
    EXPECT_EQ(h.used, 4);
    EXPECT_EQ(h.platform, 1);  // the byte-order flag of a little-endian memory image
    ASSERT_TRUE(mem::IsHandle(h.polyList));
    EXPECT_EQ(HandleBytes(h.polyList), Bytes(spare.begin() + 4, spare.end()));

    const ElementRec& r0 = RecordOf(back, 0);
    EXPECT_EQ(r0.origin.v, 0);  // dropped by the wide files
    EXPECT_EQ(r0.origin.h, 0);
    EXPECT_EQ(r0.classProc, ClassOfType(5));
    EXPECT_EQ(r0.rotation, 130);
    EXPECT_EQ(r0.bounds.right, 220 << 8);
    EXPECT_EQ(r0.attr.graphic.penWidth, 512);
    EXPECT_EQ(r0.attr.graphic.transparency, 40);
    EXPECT_EQ(r0.seriesId, 3);
    EXPECT_EQ(r0.second, Handle(nullptr));

    const ElementRec& r1 = RecordOf(back, 1);
    EXPECT_EQ(r1.origin.v, 11);  // kept for other kinds
    EXPECT_EQ(r1.data2, 0u);

    const ElementRec& r2 = RecordOf(back, 2);
    ASSERT_TRUE(mem::IsHandle(r2.data));
    EXPECT_EQ(HeadOf(r2.data).used, 1);
    EXPECT_EQ(HandleBytes(RecordOf(r2.data, 0).data), points);
    EXPECT_EQ(RecordOf(r2.data, 1).kind, 60);
    EXPECT_EQ(RecordOf(r2.data, 1).data, Handle(nullptr));

    const ElementRec& r3 = RecordOf(back, 3);
    ASSERT_TRUE(mem::IsHandle(r3.data));
    Bytes m = HandleBytes(r3.data);
    ASSERT_EQ(m.size(), 102u);
    Bytes expected = movie;
    Put(expected, 0, uint32_t(0));
    Put(expected, 4, uint32_t(0));
    Put(expected, 12, uint32_t(0));
    Put(expected, 86, uint32_t(3));
    Put(expected, 94, uint32_t(70));
    std::memcpy(&expected[90], &m[90], 4);
    std::memcpy(&expected[98], &m[98], 4);
    EXPECT_EQ(m, expected);
    Handle blocks[2];
    std::memcpy(&blocks[0].ref, &m[90], 4);
    std::memcpy(&blocks[1].ref, &m[98], 4);
    EXPECT_EQ(HandleBytes(blocks[0]), first);
    EXPECT_EQ(HandleBytes(blocks[1]), alias);

    DisposeTable(back);
    DisposeTable(table);
  }
}

// The spare block's entries must ascend, and only polygon kinds keep data there.
TEST_F(ElementTableFile, SpareDataErrors) {
  struct Case {
    uint16_t secondKind;
    uint32_t secondOffset;
    int32_t code;
  } cases[] = {
      {kDrawQuartzPolygon, 0, kErrStreamPosition},  // the same offset twice
      {5, 26, kErrSpareDataType},                   // a rectangle cannot keep spare data
      {kDrawQuartzPolyline, 40, kErrSpareDataSize},  // beyond the block
  };
  for (const Case& c : cases) {
    Handle table = MakeTable(2);
    HeadOf(table).polyList = HandleOf(PolyBytes({1, 2, 3, 4, 5, 6}));
    RecordOf(table, 0).kind = kDrawQuartzPolygon;
    RecordOf(table, 0).flags = kElemFlagSpareData;
    RecordOf(table, 1).kind = int16_t(c.secondKind);
    RecordOf(table, 1).flags = kElemFlagSpareData;
    RecordOf(table, 1).data2 = c.secondOffset;
    EXPECT_EQ(CodeOf([&] { mem::DisposeHandle(ThroughCommonFile(table, kLittleEndian)); }), c.code)
        << c.secondKind;
    DisposeTable(table);
  }
}

// The walk follows at most used elements, and every element it reaches must
// be a record of the table.
TEST_F(ElementTableFile, ChainIsCutAfterUsedAndMustStayInTheTable) {
  Handle table = MakeTable(3);
  HeadOf(table).used = 2;
  for (int i = 0; i < 3; i++) {
    RecordOf(table, i).kind = 60;
    RecordOf(table, i).data = HandleOf(Bytes{uint8_t(i), 0xFE});
  }
  Handle back = ThroughCommonFile(table, kLittleEndian);
  EXPECT_EQ(HandleBytes(RecordOf(back, 1).data), (Bytes{1, 0xFE}));
  EXPECT_EQ(RecordOf(back, 2).data, Handle(nullptr));
  DisposeTable(back);

  RecordOf(table, 0).next = 7;
  EXPECT_EQ(CodeOf([&] { mem::DisposeHandle(ThroughCommonFile(table, kLittleEndian)); }), kErrIndexOutOfRange);
  DisposeTable(table);
}

// Record rules: an arc carries its version-7 rectangle as its defining
// rectangle in the older files and gets it back from there; a text element
// never keeps a spare offset; a memory copy keeps the class procedure.
TEST(ElementRecord, ArcTextAndClassProcedureRules) {
  TranslationData td;
  ElementTypeClass::data arc;
  arc.drawingType = kDrawArc;
  arc.classProc = 5;
  arc.defining = {1, 2, 3, 4};
  arc.v7Rect[0] = 10, arc.v7Rect[1] = 20, arc.v7Rect[2] = 30, arc.v7Rect[3] = 40;
  const VPRInfo win5(kVersion5, kPlatformWin, kRepresentationFile);
  QPHandleStream old(Out(kPacking2), win5);
  ElementTypeClass::WriteData(arc, 0, old, td);
  QPHandleStream oldIn(HandleOf(Contents(old)), In(kPacking2), win5);
  ElementTypeClass::data r;
  uint32_t flags;
  ElementTypeClass::ReadData(&r, flags, oldIn, td);
  EXPECT_EQ(r.defining.left, 10);
  EXPECT_EQ(r.defining.top, 20);
  EXPECT_EQ(r.defining.right, 30);
  EXPECT_EQ(r.defining.bottom, 40);
  EXPECT_EQ(r.v7Rect[0], 10);
  EXPECT_EQ(r.v7Rect[3], 40);
  EXPECT_EQ(r.classProc, 0u);  // no binder installed

  ElementTypeClass::data text;
  text.drawingType = kDrawText;
  text.classProc = 5;
  text.spareOffset.SetValue(123);
  QPHandleStream mem(Out(kPacking2), MacMem());
  ElementTypeClass::WriteData(text, 0, mem, td);
  EXPECT_EQ(mem.GetLength(), 128);
  QPHandleStream memIn(HandleOf(Contents(mem)), In(kPacking2), MacMem());
  ElementTypeClass::ReadData(&r, flags, memIn, td);
  EXPECT_EQ(r.spareOffset.GetValue(), 0);
  EXPECT_EQ(r.classProc, 5u);
}

// A chart label's owner-table word is a handle of the session: a file keeps
// 0 there (reading points it at the table read), so that a chart rebuilt
// into a new table is stored as the same bytes; a memory copy keeps it, and
// so does a file for a text element that is not a label.
TEST(ElementRecord, AChartLabelsOwnerTableIsNotStoredInAFile) {
  const struct {
    const char* name;
    uint32_t flags;
    VPRInfo vpr;
    int32_t kept;
  } cases[] = {
      {"a label in a common file", kElemFlagTextAttributes | kElemFlagRefToOwnTable, CommonFile(), 0},
      {"a label in memory", kElemFlagTextAttributes | kElemFlagRefToOwnTable, MacMem(), 0x40002124},
      {"another text in a common file", kElemFlagTextAttributes, CommonFile(), 0x40002124},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TranslationData td;
    ElementTypeClass::data label;
    label.drawingType = 17;
    label.flags = c.flags;
    label.text.long10 = 0x40002124;
    label.text.word8 = 7;  // its label text
    QPHandleStream out(Out(kPacking2), c.vpr);
    ElementTypeClass::WriteData(label, c.flags, out, td);
    QPHandleStream in(HandleOf(Contents(out)), In(kPacking2), c.vpr);
    ElementTypeClass::data r;
    uint32_t flags = 0;
    ElementTypeClass::ReadData(&r, flags, in, td);
    EXPECT_EQ(flags, c.flags);
    EXPECT_EQ(r.text.long10, c.kept);
    EXPECT_EQ(r.text.word8, 7);
  }
}

// The table's byte-order flag names the byte order of the stream it is in.
TEST(ElementTableHeader, ByteOrderFlagFollowsTheDestination) {
  for (EEndian endian : {kLittleEndian, kBigEndian}) {
    Handle table = MakeTable(0);
    HeadOf(table).platform = 7;
    QPHandleStream mac(table, In(kPacking2), MacMem());
    QPHandleStream out(Out(kPacking8, endian), CommonFile());
    TranslationData td;
    ElementHeadClass().Translate(mac, out, td);
    Bytes b = Contents(out);
    ASSERT_EQ(b.size(), 24u);
    EXPECT_EQ(b[4], endian == kBigEndian ? 0 : 1);
  }
}

// A packed table is read in the byte order its own flag names, whatever the
// surrounding stream's, and the stream's byte order is the same afterwards.
TEST(PackedElementTable, ReadInItsOwnByteOrder) {
  Bytes packed;
  Put(packed, 0, int32_t(24));  // the length, little-endian like the table
  Put(packed, 4, uint32_t(0));  // label list: none
  packed.push_back(1);          // byte-order flag: little-endian
  packed.push_back(0);
  Put(packed, packed.size(), int16_t(-1));
  Put(packed, packed.size(), int16_t(-1));
  Put(packed, packed.size(), int16_t(-1));
  Put(packed, packed.size(), uint32_t(0));  // spare block: none
  Put(packed, packed.size(), int16_t(0));
  Put(packed, packed.size(), int16_t(0));
  Put(packed, packed.size(), uint32_t(0xCCCCCCCCu));
  ASSERT_EQ(packed.size(), 28u);
  QPHandleStream src(HandleOf(packed), In(kPacking8, kBigEndian), CommonFile());
  QPHandleStream dst(Out(kPacking2), MacMem());
  TranslationData td;
  PackedElementHeadClass().Translate(src, dst, td);
  EXPECT_EQ(src.GetMarker(), 28);
  EXPECT_EQ(src.GetEndian(), kBigEndian);
  Bytes out = Contents(dst);
  ASSERT_EQ(out.size(), 4u + 20);
  int16_t first;
  std::memcpy(&first, &out[4 + 6], 2);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(out[4 + 4], 1);
}
