// The legacy block writer and reader: buffering, pieces of 16384 bytes,
// round trips through the 80-bit form, and damaged files refused safely.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "docfiles/legacy_sections.h"
#include "docfiles/naturalization.h"
#include "drawkit/element_table.h"
#include "foundation/messages.h"
#include "platform/files/files.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The test name and the process id keep tests that run at the same time from sharing a file.
// Without TEST_TMPDIR the file goes to /tmp.
std::string ScratchPath() {
  const char* dir = std::getenv("TEST_TMPDIR");
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string(dir ? dir : "/tmp") + "/legacy_" + info->name() + "_" + std::to_string(getpid());
}

// A file that cannot be opened gives the same empty result as an empty file. The character is kept
// in an int so that a stored 0xFF byte is not taken for EOF.
Bytes FileBytes(const std::string& path) {
  Bytes out;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    int c;
    while ((c = std::fgetc(f)) != EOF) out.push_back(uint8_t(c));
    std::fclose(f);
  }
  return out;
}

// A block as the writer lays it down on this host.
void AppendBlock(Bytes& file, int16_t type, int32_t number, const Bytes& data) {
  // The head is 14 bytes: marker at 0, type at 4, number at 6 and data size at 10. Tests below
  // patch damaged values in at these offsets.
  LegacyBlockHead h{kLegacyMagic, type, number, int32_t(data.size())};
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&h);
  file.insert(file.end(), p, p + 14);
  file.insert(file.end(), data.begin(), data.end());
}

// Gives each test an open, empty scratch file and a begun naturalization. TearDown ends both, and
// calls EndLegacyWrite even after tests that only read, so no write state passes to the next test.
struct LegacyFile : ::testing::Test {
  std::string path;
  FileRec rec{};

  void SetUp() override {
    ShowNoWindows = true;
    path = ScratchPath();
    files::Delete(path);
    ASSERT_EQ(files::Create(path, kLegacyMagic, FourCC("TEST")), kNoErr);
    Open();
    ASSERT_TRUE(Naturalization(1));
  }
  void TearDown() override {
    files::Close(rec.refNum);
    files::Delete(path);
    EndLegacyWrite();
    EXPECT_TRUE(Naturalization(0));
  }
  void Open() {
    rec = FileRec{};
    rec.quiet = 1;
    ASSERT_EQ(files::Open(path, files::kPermAny, &rec.refNum), kNoErr);
  }
  // Starts over with a cleared record, so that a test can read from the first block what it has
  // just written.
  void Reopen() {
    files::Close(rec.refNum);
    Open();
  }
  // Replaces the whole file behind the record's back, so the old reference is closed first and a
  // new one opened afterwards. Storing the same bytes again therefore also serves to start reading
  // from the first block.
  void Store(const Bytes& bytes) {
    files::Close(rec.refNum);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    Open();
  }
};

// Neighbouring bytes differ and the pattern (7, 38, 69, ...) repeats only after 256 bytes, so
// shifted data shows up in a comparison. The caller disposes of the handle.
Handle Filled(int32_t size) {
  Handle h = mem::NewHandle(size);
  for (int32_t i = 0; i < size; i++) (*h)[i] = char(i * 31 + 7);
  return h;
}

TEST_F(LegacyFile, SmallBlocksWaitInTheBuffer) {
  ASSERT_EQ(BeginLegacyWrite(), kNoErr);
  ASSERT_TRUE(WriteHandle(&rec, 0, Handle()));  // an empty section: the header alone
  Handle small = Filled(100);
  ASSERT_TRUE(WriteHandle(&rec, 6, small));
  // Two heads and 100 data bytes wait, 128 in all; the empty section added just its 14-byte head.
  EXPECT_EQ(buffIndex, 14 + 14 + 100);
  EXPECT_TRUE(FileBytes(path).empty());  // nothing written yet
  ASSERT_TRUE(FlushBuffer(&rec));
  EXPECT_EQ(buffIndex, 0);
  Bytes expected;
  AppendBlock(expected, 0, 1, {});
  // The second block carries number 2: the writer counts blocks from 1 after BeginLegacyWrite,
  // empty sections included.
  AppendBlock(expected, 6, 2, Bytes(*small, *small + 100));
  EXPECT_EQ(FileBytes(path), expected);
  mem::DisposeHandle(small);
}

// A header never straddles a flush, and big sections go out in pieces of
// exactly 16384 bytes.
TEST_F(LegacyFile, HeadersAndPiecesAtTheBufferSize) {
  ASSERT_EQ(BeginLegacyWrite(), kNoErr);
  // The filler and its own head leave exactly 14 bytes of the buffer free: 16384 - 28 of data plus
  // 14 make 16370. The next head would fill the buffer to the last byte, and the writer flushes
  // before it even so.
  Handle filler = Filled(kLegacyBufferSize - 14 - 14);
  ASSERT_TRUE(WriteHandle(&rec, 0, filler));
  EXPECT_EQ(buffIndex, kLegacyBufferSize - 14);
  ASSERT_TRUE(WriteHandle(&rec, 0, Handle()));
  EXPECT_EQ(FileBytes(path).size(), size_t(kLegacyBufferSize - 14));  // flushed before the header
  EXPECT_EQ(buffIndex, 14);

  // The second size leaves a last piece of a single byte, which must not stay behind in the
  // buffer.
  for (int32_t size : {kLegacyBufferSize, kLegacyBufferSize + 1}) {
    // On the first turn this is 16370 bytes in the file plus the 14 of the waiting head, 16384
    // together. On the second turn nothing waits.
    const size_t before = FileBytes(path).size() + size_t(buffIndex);  // what waits goes out first
    Handle big = Filled(size);
    ASSERT_TRUE(WriteHandle(&rec, 0, big));
    EXPECT_EQ(buffIndex, 0) << size;  // every piece, the last one too, went out at once
    EXPECT_EQ(FileBytes(path).size(), before + 14 + size_t(size));
    mem::DisposeHandle(big);
  }
  mem::DisposeHandle(filler);
}

TEST_F(LegacyFile, WindowRecordTravelsInTheExtendedForm) {
  ASSERT_EQ(BeginLegacyWrite(), kNoErr);
  // The double takes 8 bytes of a 10-byte slot at offset 6. The slot's other two bytes are zero
  // here, and the stored form needs them.
  Handle window = mem::NewClearHandle(126);
  const double value = 0.1;
  std::memcpy(*window + 6, &value, 8);
  const Bytes inMemory(*window, *window + 126);
  ASSERT_TRUE(WriteHandle(&rec, 18, window));
  ASSERT_TRUE(FlushBuffer(&rec));
  // The conversion to the 80-bit form must not show in the caller's handle, which is still in use
  // after a save.
  EXPECT_EQ(Bytes(*window, *window + 126), inMemory);  // the caller's data is unchanged
  Bytes stored = FileBytes(path);
  ASSERT_EQ(stored.size(), 14u + 126u);
  Bytes slot(10);
  DoubleToExtended80(value, slot.data());
  EXPECT_EQ(Bytes(stored.begin() + 14 + 6, stored.begin() + 14 + 16), slot);

  Reopen();
  Handle back = mem::NewHandle(0);
  ASSERT_TRUE(ReadHandle(&rec, 18, back, 0, 35));
  double read;
  std::memcpy(&read, *back + 6, 8);
  // Exact equality holds although reading rounds to 13 digits, because 0.1 needs only one.
  EXPECT_EQ(read, value);
  mem::DisposeHandle(back);
  mem::DisposeHandle(window);
}

TEST_F(LegacyFile, ReaderChecksKindAndConvertsNothingForNegativeKinds) {
  Bytes file;
  AppendBlock(file, 7, 1, {1, 2, 3});
  AppendBlock(file, 18, 2, Bytes(10, 0xEE));
  Store(file);
  Handle h = mem::NewHandle(0);
  // The sign only asks for the bytes as stored; the block itself still carries the positive kind
  // 7.
  ASSERT_TRUE(ReadHandle(&rec, -7, h, 0, 35));
  EXPECT_EQ(mem::GetSize(h), 3);
  ASSERT_TRUE(ReadHandle(&rec, -18, h, 0, 35));
  EXPECT_EQ(Bytes(*h, *h + 10), Bytes(10, 0xEE));  // not naturalized

  // Puts the reader back at the first block, which the two reads above had passed.
  Store(file);
  EXPECT_FALSE(ReadHandle(&rec, 8, h, 0, 35));  // the block is of kind 7
  mem::DisposeHandle(h);
}

TEST_F(LegacyFile, ReaderSwapsHeadersOfTheOtherByteOrder) {
  Bytes file;
  LegacyBlockHead h{kLegacyMagic, 6, 1, 2};
  // Only the head is turned round. The two data bytes are expected back in their stored order even
  // though the read asks for swapping with its fourth argument.
  SwapLegacyBlockHead(&h);
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&h);
  file.insert(file.end(), p, p + 14);
  file.insert(file.end(), {0xAB, 0xCD});
  Store(file);
  Handle data = mem::NewHandle(0);
  ASSERT_TRUE(ReadHandle(&rec, 6, data, 1, 35));
  EXPECT_EQ(Bytes(*data, *data + 2), (Bytes{0xAB, 0xCD}));
  // Copied to a local first because EXPECT_EQ binds references, and the number lies unaligned at
  // offset 6 of the head.
  const int32_t number = blockHead.blockNumber;
  EXPECT_EQ(number, 1);
  mem::DisposeHandle(data);
}

// Damaged files: every cut of a small file, and sizes and markers set to
// 0, -1 and huge, fail without reading past the data or allocating for it.
TEST_F(LegacyFile, DamagedFilesFailCleanly) {
  Bytes good;
  AppendBlock(good, 0, 1, Bytes(40, 1));
  AppendBlock(good, 13, 2, {});
  // The whole file is 14 + 40 + 14 = 68 bytes, and the cuts run from 0 to 66, so at least one
  // block is always incomplete. A cut at 54 falls exactly between the blocks: the first read may
  // succeed and the second finds no head.
  for (size_t cut = 0; cut < good.size(); cut += 3) {
    Store(Bytes(good.begin(), good.begin() + long(cut)));
    Handle h = mem::NewHandle(0);
    const int16_t first = ReadHandle(&rec, 0, h, 0, 35);
    const int16_t second = first ? ReadHandle(&rec, 13, h, 0, 35) : 0;
    EXPECT_FALSE(first && second) << "cut at " << cut;
    mem::DisposeHandle(h);
  }
  // 41 is the nearest miss, one byte more than the file holds; the two negative sizes must not
  // turn into large unsigned ones.
  for (int32_t size : {-1, 0x7FFFFFFF, 41, int32_t(0x80000000)}) {
    Bytes bad;
    AppendBlock(bad, 0, 1, Bytes(40, 1));
    std::memcpy(&bad[10], &size, 4);
    Store(bad);
    Handle h = mem::NewHandle(0);
    EXPECT_FALSE(ReadHandle(&rec, 0, h, 0, 35)) << size;
    // The handle keeps its size of 0, so the stored size was refused before the handle was grown
    // to it.
    EXPECT_EQ(mem::GetSize(h), 0) << size;
    mem::DisposeHandle(h);
  }
  Bytes noMarker;
  AppendBlock(noMarker, 0, 1, {});
  noMarker[0] = 0;
  Store(noMarker);
  EXPECT_FALSE(ReadHandle(&rec, 0, Handle(), 0, 35));
}

// A calculation list: a keyed list of token streams. Damaged heads fail and
// leave the items as they were.
Bytes CalcList(uint8_t kind, int16_t count, int32_t itemOffset) {
  // A constant token in host order: sub-kind 1, opcode 5, length 10 and the 80-bit slot, then a
  // two-byte end token. The item is 16 bytes long.
  Bytes item = {1, 5, 10, 0};
  Bytes slot(10);
  DoubleToExtended80(0.5, slot.data());
  item.insert(item.end(), slot.begin(), slot.end());
  item.insert(item.end(), {0, 0});
  Bytes list(16 + 6, 0);
  // The list's head takes 16 bytes and its single index entry 6, so the item starts at 22 and the
  // list ends at 38. An itemOffset of 22 is thus the only correct one.
  const int32_t end = int32_t(list.size() + item.size());
  std::memcpy(&list[0], &end, 4);
  list[4] = kind;
  std::memcpy(&list[8], &count, 2);
  const int16_t id = 1;
  std::memcpy(&list[16], &id, 2);
  std::memcpy(&list[18], &itemOffset, 4);
  list.insert(list.end(), item.begin(), item.end());
  return list;
}

TEST_F(LegacyFile, CalculationListsConvertTheirConstants) {
  // Taking the lock shows that the index is there; it is given back at once because it cannot be
  // taken twice.
  ASSERT_TRUE(LockNaturalization(1));
  ASSERT_TRUE(LockNaturalization(0));
  Bytes good = CalcList(1, 1, 22);
  Handle h = mem::HandleFromBytes(good.data(), int32_t(good.size()));
  ASSERT_TRUE(NaturalizeFileSection(13, h, 0, kToNative));
  double d;
  // The constant lies behind the four bytes of sub-kind, opcode and length at the start of the
  // item.
  std::memcpy(&d, *h + 22 + 4, 8);
  EXPECT_EQ(d, 0.5);
  mem::DisposeHandle(h);

  struct Bad {
    uint8_t kind;
    int16_t count;
    int32_t offset;
  };
  // In order: an unknown kind, a negative count, a count whose index would need 32767 * 6 bytes in
  // a 38-byte list, an offset before the list, one far past it, and one inside the list's own
  // head.
  for (const Bad& b : {Bad{3, 1, 22}, Bad{1, -1, 22}, Bad{1, 0x7FFF, 22}, Bad{1, 1, -1}, Bad{1, 1, 0x7FFFFFFF},
                       Bad{1, 1, 4}}) {
    Bytes bad = CalcList(b.kind, b.count, b.offset);
    Handle damaged = mem::HandleFromBytes(bad.data(), int32_t(bad.size()));
    EXPECT_FALSE(NaturalizeFileSection(13, damaged, 0, kToNative)) << int(b.kind) << " " << b.count;
    EXPECT_EQ(Bytes(*damaged, *damaged + bad.size()), bad);
    mem::DisposeHandle(damaged);
  }
}

// A calculation list as a big-endian machine stored it: swapped, then its
// constant naturalized.
TEST_F(LegacyFile, StoredCalculationListIsSwappedAndNaturalized) {
  const Bytes list = {0, 0, 0, 38, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0,  // head: end 38, kind 1, one item
                      0, 9, 0, 0, 0, 22,                                 // item 9 at 22
                      5, 1, 0, 10, 0x3F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // 1.0, then the end
  // The size is set in host order and the head swapped afterwards, while the list bytes are
  // already big-endian and go in as they are.
  LegacyBlockHead h{kLegacyMagic, 13, 1, int32_t(list.size())};
  SwapLegacyBlockHead(&h);
  Bytes file(reinterpret_cast<const uint8_t*>(&h), reinterpret_cast<const uint8_t*>(&h) + 14);
  file.insert(file.end(), list.begin(), list.end());
  Store(file);
  Handle data = mem::NewHandle(0);
  ASSERT_TRUE(ReadHandle(&rec, 13, data, 1, 35));
  double d;
  // Both steps show in this value: swapping reverses the slot to 0, ..., 0x80, 0xFF, 0x3F, and
  // naturalization then turns it into a host double.
  std::memcpy(&d, *data + 22 + 4, 8);
  EXPECT_EQ(d, 1.0);

  Bytes chartList = file;
  // Byte 5 is the low half of the big-endian type at offset 4, so 13 becomes 4 and the rest of the
  // head stays valid.
  chartList[5] = 4;  // the same bytes as a chart list: its item is a chart entry
  Store(chartList);
  EXPECT_TRUE(ReadHandle(&rec, 4, data, 1, 35));
  Bytes unknown = file;
  unknown[5] = 25;  // a kind without a stored layout is refused
  Store(unknown);
  EXPECT_FALSE(ReadHandle(&rec, 25, data, 1, 35));
  mem::DisposeHandle(data);
}

// An element table of `count` linked records, their data handles given.
Handle TableOf(const std::vector<std::pair<Handle, uint32_t>>& elements) {
  // The table only borrows the data handles. The test that made them disposes of them, separately
  // from the table.
  const int32_t n = int32_t(elements.size());
  Handle table = mem::NewClearHandle(int32_t(sizeof(ElementTableHeader)) + n * kElementSize);
  auto* head = reinterpret_cast<ElementTableHeader*>(*table);
  // Links are record indexes and -1 ends the chain in both directions. An empty table gets -1 for
  // first and, from n - 1, for last.
  head->first = n ? 0 : -1;
  head->last = int16_t(n - 1);
  head->allocated = head->used = int16_t(n);
  for (int32_t i = 0; i < n; i++) {
    ElementRec e{};
    e.kind = 3;
    e.data = elements[size_t(i)].first;
    e.flags = elements[size_t(i)].second;
    e.next = int16_t(i + 1 < n ? i + 1 : -1);
    e.previous = int16_t(i - 1);
    std::memcpy(*table + sizeof(ElementTableHeader) + size_t(i) * kElementSize, &e, sizeof e);
  }
  return table;
}

// The (type, number, size) of every block of a written file.
std::vector<std::vector<int32_t>> Blocks(const Bytes& file) {
  std::vector<std::vector<int32_t>> out;
  // Steps from head to head by 14 plus the stored size, so a 5-byte block moves on 19. Fewer than
  // 14 bytes left over end the walk.
  for (size_t at = 0; at + 14 <= file.size();) {
    LegacyBlockHead h;
    std::memcpy(&h, &file[at], 14);
    out.push_back({h.type, h.blockNumber, h.size});
    at += 14 + size_t(h.size);
  }
  return out;
}

TEST_F(LegacyFile, SaveTableWritesNestedTablesInDrawingOrder) {
  Handle innerData = Filled(12), outerData = Filled(7), poly = Filled(5);
  Handle inner = TableOf({{innerData, 0}});
  // The flag makes SaveTable treat the first element's data as a table of its own; the second
  // element's data is written as plain bytes.
  Handle outer = TableOf({{inner, kElemDataIsTable}, {outerData, 0}});
  Handle placeholder = Handle();
  reinterpret_cast<ElementTableHeader*>(*outer)->polyList = poly;
  ASSERT_EQ(BeginLegacyWrite(), kNoErr);
  ASSERT_TRUE(SaveTable(outer, &rec));
  ASSERT_TRUE(FlushBuffer(&rec));
  const int32_t table2 = int32_t(sizeof(ElementTableHeader)) + 2 * kElementSize;
  const int32_t table1 = int32_t(sizeof(ElementTableHeader)) + kElementSize;
  // The polygon list follows its table directly as type 12. The nested table and its 12 data bytes
  // come next, before the outer table's second element with 7. Tables and element data share type
  // 10.
  EXPECT_EQ(Blocks(FileBytes(path)), (std::vector<std::vector<int32_t>>{
                                         {10, 1, table2}, {12, 2, 5}, {10, 3, table1}, {10, 4, 12}, {10, 5, 7}}));
  // A drawing order that runs in a circle is walked once round.
  reinterpret_cast<ElementRec*>(*inner + sizeof(ElementTableHeader))->next = 0;
  // Empties the file before the next write begins; the table's only element now names itself as
  // its successor.
  Store({});
  ASSERT_EQ(BeginLegacyWrite(), kNoErr);
  EXPECT_TRUE(SaveTable(inner, &rec));
  // A movie cannot be stored.
  reinterpret_cast<ElementRec*>(*inner + sizeof(ElementTableHeader))->kind = 43;
  EXPECT_FALSE(SaveTable(inner, &rec));
  EXPECT_FALSE(SaveTable(placeholder, &rec));
  for (Handle h : {innerData, outerData, poly, inner, outer}) mem::DisposeHandle(h);
}

}  // namespace
