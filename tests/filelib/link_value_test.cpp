#include "filelib/translate/link_value.h"

#include <gtest/gtest.h>

#include "fixtures.h"

namespace {

using namespace QPIO;
using namespace fixtures;

TEST(LinkValue, FinalValueOverwritesTheAlignedInteger) {
  for (EEndian e : {kLittleEndian, kBigEndian}) {
    QPHandleStream s(Out(kPacking4, e), CommonFile());
    LinkValue<int32_t> end;
    end.SetValue(0x11);
    s.BeginStructIO(4);
    s << int16_t(0x0202) << end;  // two pad bytes precede the integer
    s.EndStructIO();
    s << char(9);
    EXPECT_EQ(end.GetMark(), 4);
    end.WriteNewValue(0x01020304);
    EXPECT_EQ(end.GetValue(), 0x11);  // the held value stays as first written
    EXPECT_EQ(s.GetMarker(), 9);
    Bytes expect = e == kLittleEndian ? Bytes{2, 2, 0xFB, 0xFB, 4, 3, 2, 1, 9} : Bytes{2, 2, 0xFB, 0xFB, 1, 2, 3, 4, 9};
    EXPECT_EQ(Contents(s), expect);
  }
  LinkValue<int32_t> never;
  EXPECT_EQ(CodeOf([&] { never.WriteNewValue(1); }), kErrNotInitialized);
}

TEST(LinkValue, HandleSlotIsItsThirtyTwoBits) {
  QPHandleStream s(Out(kPacking2), MacMem());
  LinkValue<Handle> slot;
  slot.SetValue(Handle(0x40000008u));
  s << slot;
  EXPECT_EQ(Contents(s), (Bytes{8, 0, 0, 0x40}));
  QPHandleStream in(HandleOf(Contents(s)), In(kPacking2), MacMem());
  LinkValue<Handle> back;
  in >> back;
  EXPECT_EQ(back.GetValue(), Handle(0x40000008u));
}

TEST(LinkValue, HandleSlotInAFileSaysOnlyWhetherTheBlockExists) {
  QPHandleStream s(Out(kPacking4), CommonFile());
  LinkValue<Handle> present, absent;
  present.SetValue(Handle(0x40000008u));
  s << present << absent;
  EXPECT_EQ(Contents(s), (Bytes{1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(present.GetMark(), 0);
  EXPECT_EQ(absent.GetMark(), 4);
}

TEST(LinkValueArray, ListEntriesAreRewrittenInTheDestinationEncoding) {
  struct Case {
    EStructAlignment a;
    int32_t elementSize;
    Bytes first;
  } cases[] = {
      {kPacking2, 6, {0, 3, 0, 0, 0, 32}},
      {kPacking8, 8, {0, 3, 0xFB, 0xFB, 0, 0, 0, 32}},
  };
  for (const Case& c : cases) {
    QPHandleStream s(Out(c.a, kBigEndian), CommonFile());
    s << char(1);
    LinkValueArray<tListEntry> table(2);
    s << table;
    EXPECT_EQ(table.GetElementSize(), c.elementSize);
    EXPECT_EQ(table.GetMark(), 1);  // outside a structure: no leading padding
    table[0] = tListEntry{3, 32};
    table[1] = tListEntry{5, 44};
    s << char(2);
    table.RewriteValues();
    EXPECT_EQ(s.GetMarker(), 1 + 2 * c.elementSize + 1);
    Bytes b = Contents(s);
    EXPECT_EQ(Bytes(b.begin() + 1, b.begin() + 1 + c.elementSize), c.first);
    EXPECT_EQ(b[size_t(1 + c.elementSize + 1)], 5);
  }
}

TEST(LinkValueArray, OffsetTablesAndTheirChecks) {
  QPHandleStream s(Out(kPacking8), CommonFile());
  LinkValueArray<int32_t> empty(0);
  s << empty;
  empty.RewriteValues();  // moves the marker there and back
  EXPECT_EQ(s.GetMarker(), 0);

  LinkValueArray<int32_t> offsets(3);
  EXPECT_EQ(CodeOf([&] { offsets.RewriteValues(); }), kErrNotInitialized);
  s.BeginStructIO(4);
  s << int16_t(0) << offsets;
  s.EndStructIO();
  EXPECT_EQ(offsets.GetMark(), 4);
  EXPECT_EQ(offsets.GetElementSize(), 4);
  try {
    offsets.SetValueNativeToDest(1, 3, kLittleEndian);
    FAIL();
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), kErrIndexOutOfRange);
    EXPECT_STREQ(e.what(), "SetValueNativeToDest:  index out of range.");
  }
  EXPECT_EQ(CodeOf([&] { offsets.SetValueNativeToDest(1, -1, kLittleEndian); }), kErrIndexOutOfRange);
  offsets.SetValueNativeToDest(77, 2, kLittleEndian);
  offsets.SetValue(66, 0);
  EXPECT_EQ(offsets.GetValue(2), 77);
  offsets.RewriteValues();
  Bytes b = Contents(s);
  EXPECT_EQ(Bytes(b.begin() + 4, b.end()), (Bytes{66, 0, 0, 0, 0, 0, 0, 0, 77, 0, 0, 0}));
}

// A long offset table rewritten in place holds what a fresh write of the
// same values gives, in either byte order, and the marker comes back.
TEST(LinkValueArray, ALongOffsetTableRewrittenIsWhatAFreshWriteGives) {
  const int32_t count = 2500;  // more than one run of the rewrite
  for (EEndian e : {kLittleEndian, kBigEndian}) {
    SCOPED_TRACE(e);
    QPHandleStream fresh(Out(kPacking8, e), CommonFile()), rewritten(Out(kPacking8, e), CommonFile());
    LinkValueArray<int32_t> first(count), later(count);
    for (int32_t i = 0; i < count; i++) {
      first.SetValue(i * 7919 - 40000, i);
      later.SetValue(0, i);
    }
    fresh << char(1) << first << char(2);
    rewritten << char(1) << later << char(2);
    for (int32_t i = 0; i < count; i++) later.SetValue(i * 7919 - 40000, i);
    later.RewriteValues();
    EXPECT_EQ(rewritten.GetMarker(), fresh.GetMarker());
    EXPECT_EQ(Contents(rewritten), Contents(fresh));
  }
}

}  // namespace
