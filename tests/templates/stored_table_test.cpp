// The stored element table: what is written, in what order, what a read
// gives back (native and big-endian), and damaged streams refused whole.
#include <gtest/gtest.h>

#include <cstring>

#include "docfiles/notebook_read.h"
#include "docfiles/struct_swap.h"
#include "drawkit/element_table.h"
#include "templates/stored_table.h"
#include "tests/support/fixtures.h"

namespace {

using fixtures::Bytes;

// Fixture for all the tests here. It installs the byte-swapping and fix-up services and then
// counts the live handles; the teardown compares that count again, so a test passes only if it
// disposes every handle it made or was given.
class StoredTable : public ::testing::Test {
 protected:
  void SetUp() override {
    const StoredTableServices services{SwapIt, FixupTable};
    SetStoredTableServices(&services);
    // Counted after the services are set, so the baseline holds whatever was live before the test
    // body and nothing the body makes.
    handlesBefore = mem::LiveHandles();
  }
  void TearDown() override {
    SetStoredTableServices(nullptr);
    EXPECT_EQ(mem::LiveHandles(), handlesBefore) << "a handle was left behind";
  }
  size_t handlesBefore = 0;
};

// Makes an empty table that the caller must dispose. The check inside is an EXPECT, so a failure
// is reported but the test goes on with whatever handle came back.
Handle NewTable() {
  Handle t = nullptr;
  EXPECT_TRUE(MakeNewElemTable(&t));
  return t;
}

// Packs two 32-bit words in host order into a new 8-byte handle. Once assigned to an element's
// data it belongs to that element and goes with its table.
Handle Bytes4(uint32_t a, uint32_t b) {
  const uint32_t v[2] = {a, b};
  return mem::HandleFromBytes(v, sizeof v);
}

// The lengths of the stored handles of a stream, in order.
std::vector<uint32_t> Lengths(Handle stored) {
  std::vector<uint32_t> out;
  const Bytes b = fixtures::HandleBytes(stored);
  // Each stored handle is a 4-byte length followed by that many bytes, so a 24-byte stream gives
  // one length of 20 and the walk ends at 24. The length is read in host order, which suits only
  // streams written on this host.
  for (size_t at = 0; at + 4 <= b.size();) {
    const uint32_t n = fixtures::Get<uint32_t>(b, at);
    out.push_back(n);
    at += 4 + n;
  }
  return out;
}

TEST_F(StoredTable, EmptyTableStoresAsOneHandleAndReadsBackEmpty) {
  Handle t = NewTable();
  // A fresh table has room for records; an empty one has none.
  ASSERT_EQ(mem::SetSize(t, kTableHeaderSize), kNoErr);
  // The handle was just cut down to its header, so the header must stop describing records: none
  // allocated, and -1 for an empty free list.
  TableHeader(t)->allocated = 0;
  TableHeader(t)->freeHead = -1;
  Handle stored = StoreTable(t);
  ASSERT_TRUE(stored);
  // 4 bytes of length word plus the 20-byte table header.
  EXPECT_EQ(mem::GetSize(stored), 24);
  EXPECT_EQ(Lengths(stored), std::vector<uint32_t>{20});
  Handle back = MakeTableFromHandle(stored, 0, 0);
  ASSERT_TRUE(back);
  EXPECT_EQ(mem::GetSize(stored), 0) << "the stream is consumed from its front";
  EXPECT_EQ(TableHeader(back)->first, -1);
  EXPECT_EQ(CountTable(back, false), 0);
  DisposeElemTable(back);
  DisposeElemTable(t);
  mem::DisposeHandle(stored);
}

TEST_F(StoredTable, ListsAndDataStoreInOrderAndComeBackAttached) {
  Handle t = NewTable();
  const int16_t poly = MakeNewElement(0, &t, kKindChartPolygon, 0);
  const int16_t label = MakeNewElement(0, &t, kKindLabel, 0);
  // Fetched only after both elements exist, because MakeNewElement takes the table by address and
  // may change it as it adds a record.
  ElementTableHeader* h = TableHeader(t);
  // Marks the table as a chart's part table. Without the mark a stored table with lists is refused
  // on reading, as the last two damaged cases below show.
  h->chartPartTable = 1;
  h->polyList = mem::HandleFromBytes("polypolypoly", 12);
  h->labelTextList = mem::HandleFromBytes("labels", 6);
  ElementAt(t, poly)->flags |= 0x2000 | kElemSelected;
  ElementAt(t, poly)->data2 = 4;
  // The element shares the header's poly list instead of owning a copy. The list is therefore
  // stored once, and the reader has to redirect this field to the list it makes.
  ElementAt(t, poly)->second = TableHeader(t)->polyList;
  ElementAt(t, label)->flags |= 0x400 | kElemText;
  ElementAt(t, label)->data = Bytes4(7, 9);
  Handle stored = StoreTable(t);
  ASSERT_TRUE(stored);
  // The image covers every allocated record, not only the two in use, so the expected size comes
  // from the allocated count.
  const int32_t image = kTableHeaderSize + kElementSize * TableHeader(t)->allocated;
  // The order is table image, poly list, label texts, then element data. The polygon adds no entry
  // of its own since its points are in the shared list; the final 8 is the label's data.
  EXPECT_EQ(Lengths(stored), (std::vector<uint32_t>{uint32_t(image), 12, 6, 8}));
  // Something behind the table stays in the stream for the caller.
  ASSERT_EQ(mem::AppendBytes(stored, "tail", 4), kNoErr);

  Handle back = MakeTableFromHandle(stored, 0, 0);
  ASSERT_TRUE(back);
  EXPECT_EQ(fixtures::HandleBytes(stored), (Bytes{'t', 'a', 'i', 'l'}));
  const ElementTableHeader* b = TableHeader(back);
  ASSERT_TRUE(b->polyList && b->labelTextList);
  EXPECT_NE(b->polyList, TableHeader(t)->polyList);
  EXPECT_EQ(std::memcmp(*b->polyList, "polypolypoly", 12), 0);
  EXPECT_EQ(std::memcmp(*b->labelTextList, "labels", 6), 0);
  const ElementRec* p = ElementAt(back, poly);
  EXPECT_EQ(p->second, b->polyList) << "points kept in the poly list point at the new one";
  EXPECT_EQ(p->flags & kElemSelected, 0u) << "every element comes back unselected";
  const ElementRec* l = ElementAt(back, label);
  ASSERT_TRUE(l->data);
  EXPECT_NE(l->data, ElementAt(t, label)->data);
  EXPECT_EQ(fixtures::HandleBytes(l->data), fixtures::HandleBytes(ElementAt(t, label)->data));
  const Handle owner = l->attr.text.ownerTable;
  EXPECT_EQ(owner, back) << "a label's owner is the new table";
  DisposeElemTable(back);
  DisposeElemTable(t);
  mem::DisposeHandle(stored);
}

TEST_F(StoredTable, GroupRestoresWithItsOwnTableAndCopyTakesTheSelection) {
  Handle members = NewTable();
  for (int i = 0; i < 2; i++) MakeNewElement(0, &members, kKindRect, 0);
  Handle t = NewTable();
  const int16_t group = MakeNewElement(0, &t, kKindGroup, 0);
  ElementAt(t, group)->flags |= kElemDataIsTable | kElemSelected;
  // The group now owns the member table. Nothing below disposes it separately: it goes when the
  // outer table is disposed, and the handle count in the teardown would show it if it did not.
  ElementAt(t, group)->data = members;
  const int16_t oval = MakeNewElement(0, &t, kKindOval, 0);
  ElementAt(t, oval)->data = Bytes4(1, 2);

  Handle stored = StoreTable(t);
  ASSERT_TRUE(stored);
  Handle back = MakeTableFromHandle(stored, 0, 0);
  ASSERT_TRUE(back);
  const ElementRec* g = ElementAt(back, group);
  ASSERT_TRUE(g->data);
  EXPECT_NE(g->data, members);
  EXPECT_EQ(CountTable(g->data, false), 2);
  EXPECT_EQ(ElementAt(g->data, 0)->kind, kKindRect);
  EXPECT_NE(ElementAt(back, group)->classProc, 0u) << "class procedures are attached again";
  EXPECT_EQ(fixtures::HandleBytes(ElementAt(back, oval)->data), fixtures::HandleBytes(ElementAt(t, oval)->data));
  DisposeElemTable(back);
  mem::DisposeHandle(stored);

  // The group carries the selected flag and the oval does not, so a copy limited to the selection
  // holds one element. The result is in the same stream form and is read back by the same
  // function.
  Handle copy = SaveTable2(0, t, true, kCopyPassThrough);
  ASSERT_TRUE(copy);
  back = MakeTableFromHandle(copy, 0, 0);
  ASSERT_TRUE(back);
  EXPECT_EQ(CountTable(back, false), 1) << "only the selected group was copied";
  // Found through the head of the drawing order, so the test does not depend on the copied group
  // keeping its old record number.
  EXPECT_EQ(ElementAt(back, TableHeader(back)->first)->kind, kKindGroup);
  DisposeElemTable(back);
  mem::DisposeHandle(copy);
  DisposeElemTable(t);
}

// --- streams written by hand -------------------------------------------------

// Writes 16- and 32-bit values in either byte order.
struct Writer {
  // When set, values are byte-swapped before being stored, which gives big-endian bytes on a
  // little-endian host.
  bool big;
  Bytes b;
  void U16(size_t at, uint16_t v) {
    // For example 0x1234 becomes 0x3412; the cast drops the bits that the left shift pushes above
    // 16.
    if (big) v = uint16_t(v >> 8 | v << 8);
    fixtures::Put(b, at, v);
  }
  void U32(size_t at, uint32_t v) {
    // For example 0x11223344 becomes 0x44332211.
    if (big) v = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
    fixtures::Put(b, at, v);
  }
};

// One table image of `count` records linked 0, 1, ... in order, each of
// `kind` and `flags` with a data mark when `withData`; the platform byte
// says which host wrote it.
Bytes TableImage(bool big, int count, int16_t kind, uint32_t flags, bool withData) {
  // Everything not written below stays zero, including the list marks at header offsets 0 and 12,
  // so the image announces no label texts and no poly list.
  Writer w{big, Bytes(size_t(kTableHeaderSize + kElementSize * count), 0)};
  w.b[4] = big ? 0 : 1;
  w.U16(6, uint16_t(count ? 0 : -1));
  // With no records this gives -1, matching the empty value of the first link above.
  w.U16(8, uint16_t(count - 1));
  w.U16(10, uint16_t(-1));
  w.U16(16, uint16_t(count));
  w.U16(18, uint16_t(count));
  for (int i = 0; i < count; i++) {
    const size_t e = size_t(kTableHeaderSize + kElementSize * i);
    w.U16(e + 0, uint16_t(kind));
    w.U32(e + 8, 0xDEADBEEF);       // the writer's class procedure
    w.U32(e + 12, flags);
    w.U32(e + 16, uint32_t(10 * (i + 1)));  // bounds.top
    w.U32(e + 20, 0x1400);                  // bounds.left
    w.U16(e + 56 + 6, 256);                 // pen width
    // Any nonzero value here only says that a data handle follows in the stream; the number itself
    // is never a usable handle on reading.
    w.U32(e + 92, withData ? 0x12345678 : 0);
    // Next and previous links, with -1 at the ends. Three records get next 1, 2, -1 and previous
    // -1, 0, 1.
    w.U16(e + 104, uint16_t(i + 1 < count ? i + 1 : -1));
    w.U16(e + 106, uint16_t(i - 1));
  }
  return w.b;
}

// Adds one stored handle: its length word in the chosen byte order, then the bytes as they are.
// The contents must already be in that order. The writer starts with an empty buffer and relies on
// Put to grow it.
void Append(Bytes& stream, bool big, const Bytes& handle) {
  Writer w{big, {}};
  w.U32(0, uint32_t(handle.size()));
  stream.insert(stream.end(), w.b.begin(), w.b.end());
  stream.insert(stream.end(), handle.begin(), handle.end());
}

Handle ToHandle(const Bytes& b) { return mem::HandleFromBytes(b.data(), int32_t(b.size())); }

TEST_F(StoredTable, BigEndianTableReadsConvertedAndUnselected) {
  // Two polygons, selected, each with two points as data.
  Bytes stream;
  Append(stream, true, TableImage(true, 2, kKindPolygon, kElemSelected, true));
  for (int i = 0; i < 2; i++) {
    Writer points{true, {}};
    // Four 32-bit coordinates make 16 bytes. Element 1 gets 100 to 103, so a mix-up between the
    // two elements' data shows as well as a missed swap.
    for (int k = 0; k < 4; k++) points.U32(size_t(4 * k), uint32_t(100 * i + k));
    Append(stream, true, points.b);
  }
  Handle h = ToHandle(stream);
  Handle back = MakeTableFromHandle(h, 0, 0);
  ASSERT_TRUE(back);
  EXPECT_EQ(mem::GetSize(h), 0);
  const ElementTableHeader* t = TableHeader(back);
  // The image was written with platform byte 0; after conversion the table must be marked as
  // native, or its values would look foreign to a later reader.
  EXPECT_EQ(t->platform, 1);
  EXPECT_EQ(t->allocated, 2);
  EXPECT_EQ(t->first, 0);
  EXPECT_EQ(t->last, 1);
  for (int16_t n = 0; n < 2; n++) {
    const ElementRec* e = ElementAt(back, n);
    EXPECT_EQ(e->kind, kKindPolygon);
    EXPECT_EQ(e->flags & kElemSelected, 0u);
    EXPECT_EQ(e->bounds.top, 10 * (n + 1));
    EXPECT_EQ(e->bounds.left, 0x1400);
    EXPECT_EQ(e->attr.graphic.penWidth, 256);
    ASSERT_TRUE(e->data);
    const Bytes d = fixtures::HandleBytes(e->data);
    ASSERT_EQ(d.size(), 16u);
    // Offset 12 is the fourth coordinate, so element 1 must give 103 here.
    EXPECT_EQ(fixtures::Get<int32_t>(d, 12), 100 * n + 3);
  }
  DisposeElemTable(back);
  mem::DisposeHandle(h);
}

TEST_F(StoredTable, NestedGroupsReadToTheLimitAndNoDeeper) {
  for (int depth : {3, kMaxStoredNesting + 2}) {
    Bytes stream;
    // Each group's data is the next table image in the stream, so appending them one after another
    // nests them, with the rectangle's table innermost.
    for (int i = 0; i < depth; i++) Append(stream, false, TableImage(false, 1, kKindGroup, kElemDataIsTable, true));
    Append(stream, false, TableImage(false, 1, kKindRect, 0, false));
    Handle h = ToHandle(stream);
    Handle back = MakeTableFromHandle(h, 0, 0);
    if (depth == 3) {
      ASSERT_TRUE(back);
      Handle inner = back;
      // Three steps down from the outer table pass the three groups and arrive at the rectangle's
      // table.
      for (int i = 0; i < depth; i++) inner = ElementAt(inner, 0)->data;
      EXPECT_EQ(ElementAt(inner, 0)->kind, kKindRect);
    } else {
      EXPECT_FALSE(back);
    }
    DisposeElemTable(back);
    mem::DisposeHandle(h);
  }
}

// Damaged streams: each is refused with nothing left allocated (the fixture
// counts handles), also under the sanitizers.
TEST_F(StoredTable, DamagedStreamsAreRefusedWhole) {
  struct Case {
    const char* what;
    // Edits the finished stream in place. Offsets count from its start: 4 bytes of length word, 20
    // of table header, then 128 per record, so the next link of record 2 is at 4 + 20 + 256 + 104
    // = 384.
    void (*damage)(Bytes& stream);
  };
  const Case cases[] = {
      {"a length that wraps in 32 bits", [](Bytes& s) { fixtures::Put<uint32_t>(s, 0, 0xFFFFFFF0u); }},
      {"data that ends early", [](Bytes& s) { s.resize(s.size() - 3); }},
      {"a link cycle", [](Bytes& s) { fixtures::Put<int16_t>(s, 4 + 20 + 128 * 2 + 104, 0); }},
      {"a link to itself", [](Bytes& s) { fixtures::Put<int16_t>(s, 4 + 20 + 104, 0); }},
      {"a link past the records", [](Bytes& s) { fixtures::Put<int16_t>(s, 4 + 20 + 104, 40); }},
      {"first outside the records", [](Bytes& s) { fixtures::Put<int16_t>(s, 4 + 6, 3); }},
      {"last that the chain never meets", [](Bytes& s) { fixtures::Put<int16_t>(s, 4 + 8, 1); }},
      {"more records than the image", [](Bytes& s) { fixtures::Put<int16_t>(s, 4 + 16, 4); }},
      {"fewer in use than linked", [](Bytes& s) { fixtures::Put<int16_t>(s, 4 + 18, 2); }},
      {"a negative record count", [](Bytes& s) { fixtures::Put<int16_t>(s, 4 + 16, -1); }},
      {"a free list into the drawing order",
       [](Bytes& s) { fixtures::Put<int16_t>(s, 4 + 10, 1); }},
      {"a table image shorter than its header",
       [](Bytes& s) { fixtures::Put<uint32_t>(s, 0, 12); }},
      // Complete streams, but only a chart's part table owns lists: another
      // table would never free them.
      {"a poly list on a table of no chart's parts",
       [](Bytes& s) {
         fixtures::Put<uint32_t>(s, 4 + 12, 1);
         // Inserted directly behind the table image, where a poly list belongs and ahead of the
         // elements' data. The stream stays complete, so only the rule about who may own lists can
         // refuse it.
         s.insert(s.begin() + 4 + 20 + 128 * 3, {8, 0, 0, 0, 'p', 'o', 'l', 'y', 'p', 'o', 'l', 'y'});
       }},
      {"label texts on a table of no chart's parts",
       [](Bytes& s) {
         fixtures::Put<uint32_t>(s, 4 + 0, 1);
         s.insert(s.begin() + 4 + 20 + 128 * 3, {6, 0, 0, 0, 'l', 'a', 'b', 'e', 'l', 's'});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes stream;
    Append(stream, false, TableImage(false, 3, kKindOval, 0, true));
    for (int i = 0; i < 3; i++) Append(stream, false, Bytes(8, uint8_t(i)));
    c.damage(stream);
    Handle h = ToHandle(stream);
    // Only the stream is disposed afterwards, so whatever was built before the damage was found
    // must be freed by the reader itself.
    EXPECT_FALSE(MakeTableFromHandle(h, 0, 0));
    mem::DisposeHandle(h);
  }
  // The undamaged stream reads.
  Bytes stream;
  // The control for the cases above: the same stream without damage must be accepted, which ties
  // each refusal to its damage.
  Append(stream, false, TableImage(false, 3, kKindOval, 0, true));
  for (int i = 0; i < 3; i++) Append(stream, false, Bytes(8, uint8_t(i)));
  Handle h = ToHandle(stream);
  Handle back = MakeTableFromHandle(h, 0, 0);
  EXPECT_TRUE(back);
  DisposeElemTable(back);
  mem::DisposeHandle(h);
}

TEST_F(StoredTable, ForeignTableWithoutTheConversionIsRefusedBeforeAnythingIsTaken) {
  SetStoredTableServices(nullptr);
  Bytes stream;
  Append(stream, true, TableImage(true, 1, kKindRect, 0, false));
  Handle h = ToHandle(stream);
  EXPECT_FALSE(MakeTableFromHandle(h, 0, 0));
  // The full size must remain: the missing conversion has to be noticed before the first handle is
  // taken off the stream.
  EXPECT_EQ(size_t(mem::GetSize(h)), stream.size());
  mem::DisposeHandle(h);
}

TEST_F(StoredTable, MakeHandleTakesOneHandleOffTheFront) {
  Bytes stream;
  Append(stream, true, Bytes{1, 2, 3});
  Append(stream, true, Bytes{4});
  Handle h = ToHandle(stream);
  Handle first = MakeHandle(h, true);
  ASSERT_TRUE(first);
  EXPECT_EQ(fixtures::HandleBytes(first), (Bytes{1, 2, 3}));
  // The first handle took 4 + 3 bytes, leaving the second one's length word and its single byte.
  EXPECT_EQ(mem::GetSize(h), 5);
  mem::DisposeHandle(first);
  mem::SetSize(h, 4);  // the length word asks for one byte more than remains
  EXPECT_FALSE(MakeHandle(h, true));
  // A refused handle leaves the stream as it was, length word included.
  EXPECT_EQ(mem::GetSize(h), 4);
  mem::DisposeHandle(h);
}

}  // namespace
