// The version-7 library file and its items: the bytes of a new library and
// of an empty item, the header refused, IDs, moves and flags, a write and a
// read that give everything back, damaged files refused, and a change that
// cannot be saved taken back.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "filelib/core/errors.h"
#include "foundation/cellgrid.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "templates/item_conversion.h"
#include "templates/library_record.h"
#include "templates/resource_library.h"
#include "templates/stored_table.h"
#include "templates/v7_library.h"
#include "tests/support/fixtures.h"

namespace {

using fixtures::Bytes;

// A file that is missing or cannot be opened gives an empty string, not an error, so the tests
// that read a kept file first assert that it is not empty.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the next call reads it.
void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// A chart formats list of `charts` charts of kind 4.
Handle ChartList(int charts) {
  // The list is nested: rows 1 to `charts` of the outer list each hold the bytes of a whole inner
  // list, and row 1 of that inner list holds the chart's 58 general bytes with the kind in the
  // first two. The inner handle is disposed of after each round; the caller has the outer one.
  Handle list = NewListHandle(1);
  for (int c = 0; c < charts; c++) {
    Handle formats = NewListHandle(1);
    uint8_t general[58] = {};
    const int16_t kind = 4;
    std::memcpy(general, &kind, 2);
    SetListItem(formats, 0, 1, general, sizeof general);
    SetListItem(list, 0, int16_t(c + 1), *formats, mem::GetSize(formats));
    mem::DisposeHandle(formats);
  }
  return list;
}

// Each test works on one library file of its own and one open record, `library`. TearDown closes
// that record and then counts handles, so whatever else a test opens or receives it must close or
// dispose of itself. A handle given to a store call is not disposed of by the test, whether the
// store succeeds or fails, and the final count holds the library to that.
class V7Library : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test programs running at the same time out of each other's file.
    path = ::testing::TempDir() + "v7-" + std::to_string(getpid()) + ".lb7";
    handlesBefore = mem::LiveHandles();
  }
  void TearDown() override {
    // The record must be closed before the count below, as its own handles and the items' parts
    // are live until then. A test that closes the library midway puts a new record in `library`
    // for this line.
    if (library) CloseV7LibFile(library);
    std::remove(path.c_str());
    EXPECT_EQ(mem::LiveHandles(), handlesBefore) << "a handle was left behind";
  }
  // A new library file, opened and read.
  void Open() {
    // An ASSERT that fails in this helper leaves only the helper, not the test that called it.
    ASSERT_EQ(MakeNewV7Library(path), 1);
    library = NewLibraryRecord(0x5001, OpenLibraryFile(path));
    ASSERT_TRUE(library);
    ASSERT_TRUE(BuildNewLibraryStuff(library));
  }
  // The picture's bytes are the item's name, so a test can tell from a PICT part alone which item
  // it came from. A position past the end, such as the default 9999, appends; -1 puts the item
  // first.
  void Add(const std::string& name, int16_t position = 9999) {
    Handle picture = mem::HandleFromBytes(name.data(), int32_t(name.size()));
    ASSERT_EQ(NewStuffIntoLibrary(library, position, nullptr, picture, nullptr, nullptr, nullptr, nullptr, name, 0),
              1);
  }
  // The names come in the record's order, so one comparison checks the count, the names and the
  // positions together.
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (int16_t i = 0; i < LibHeader(library)->itemCount; i++) out.push_back(DescName(*LibDesc(library, i)));
    return out;
  }
  // Makes the next write fail: a folder stands where the file goes.
  void BlockWrites() {
    // The file itself is only set aside under another name and keeps its bytes. While the folder
    // stands at `path` the file cannot be read there either, so compare its bytes only after
    // UnblockWrites.
    ASSERT_EQ(std::rename(path.c_str(), (path + ".kept").c_str()), 0);
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
  }
  void UnblockWrites() {
    // Removing the folder succeeds only while it is empty, so this also checks that the failed
    // writes put nothing inside it.
    ASSERT_EQ(rmdir(path.c_str()), 0);
    ASSERT_EQ(std::rename((path + ".kept").c_str(), path.c_str()), 0);
  }
  std::string path;
  Handle library = nullptr;
  size_t handlesBefore = 0;
};

// The layout is checked by offset on the raw file, not through the library's own reader, which
// could share a mistake with the writer.
TEST_F(V7Library, NewLibraryIsTheHeaderAndAnEmptyRecord) {
  Open();
  const std::string file = ReadAll(path);
  ASSERT_EQ(file.size(), 54u);
  // The bytes are copied to an unsigned type, because a plain char may be signed and 0xFF would
  // then compare as -1 instead of 255.
  const Bytes b(file.begin(), file.end());
  EXPECT_EQ(b[0], 255);
  EXPECT_EQ(fixtures::Get<uint32_t>(b, 8), 700u);
  EXPECT_EQ(fixtures::Get<uint32_t>(b, 12), 7u);
  EXPECT_EQ(b[17], 0xFF);
  EXPECT_EQ((Bytes(b.begin() + 26, b.begin() + 42)),
            (Bytes{0xb0, 0x01, 0x55, 0x20, 0x06, 0x94, 0x11, 0xe2, 0x89, 0x2e, 0x2e, 0x00, 0x20, 0x0c, 0x9a, 0x66}));
  // The record starts at 44 with a four-byte length that does not count itself: 48 + 6 = 54, the
  // size of the file.
  EXPECT_EQ((Bytes(b.begin() + 44, b.end())), (Bytes{6, 0, 0, 0, 0, 0, 0, 0, 0, 0xBB}));
  EXPECT_EQ(LibHeader(library)->itemCount, 0);
}

TEST_F(V7Library, EmptyItemHasTenZeroTagsAndEverythingSurvivesAWriteAndARead) {
  Open();
  TemplateDesc d{};
  SetDescItemID(d, 1);
  SetDescName(d, "Empty");
  // InsertIntoNewLibrary is used here instead of NewStuffIntoLibrary so that the test sets the
  // descriptor bytes itself; the same four values are looked for after the file is read back.
  d.bytes[0] = 0x44, d.bytes[2] = 5, d.bytes[40] = 1, d.bytes[41] = 70;
  LibItemBag bag{};
  // The descriptor and the entry of an item carry the same number. The tests that move items or
  // take changes back check that this pairing holds.
  bag.itemID = 1;
  ASSERT_TRUE(InsertIntoNewLibrary(library, 0, d, bag));
  ASSERT_TRUE(UpdateNewLibrary(library));
  const std::string file = ReadAll(path);
  const uint32_t tags = DescTagListOffset(*LibDesc(library, 0));
  // The 128 bytes are 8 at the head of the list and ten tags of 12 bytes each: 8 + 10 * 12 = 128.
  ASSERT_EQ(file.size(), tags + 128u) << "the tag list ends the file";
  const Bytes list(file.begin() + tags, file.end());
  EXPECT_EQ(fixtures::Get<int32_t>(list, 0), 10);
  // Tag t + 1 stands at 8 + 12 * t, followed by two words that are zero for an empty slot. The
  // third tag, for example, is at 32 and its words are at 36 and 40.
  for (int t = 0; t < 10; t++) {
    EXPECT_EQ(fixtures::Get<int32_t>(list, 8 + 12 * t), t + 1);
    EXPECT_EQ(fixtures::Get<uint32_t>(list, 12 + 12 * t), 0u);
    EXPECT_EQ(fixtures::Get<uint32_t>(list, 16 + 12 * t), 0u);
  }

  Add("Second");
  Handle charts = ChartList(2);
  // The name is 300 bytes long on purpose: 255 of them are expected back. The charts handle
  // belongs to the library from here on.
  ASSERT_EQ(NewStuffIntoLibrary(library, 9999, charts, nullptr, nullptr, nullptr, nullptr, nullptr,
                                std::string(300, 'x'), 1),
            1);
  // Closing the record and reading the file into a new one makes the checks below test what was
  // written, not what was still in memory.
  CloseV7LibFile(library);
  library = NewLibraryRecord(0x5002, OpenLibraryFile(path));
  ASSERT_TRUE(library);
  ASSERT_TRUE(BuildNewLibraryStuff(library));
  ASSERT_EQ(LibHeader(library)->itemCount, 3);
  const TemplateDesc& first = *LibDesc(library, 0);
  EXPECT_EQ(DescName(first), "Empty");
  EXPECT_EQ(DescItemID(first), 1);
  EXPECT_EQ((Bytes{first.bytes[0], first.bytes[2], first.bytes[40], first.bytes[41]}), (Bytes{0x44, 5, 1, 70}));
  EXPECT_EQ(LibHeader(library)->selectedItem, -1);
  // The handle returned is the caller's to dispose of, apart from the part the library keeps. The
  // number 2 is the item's ID, not its index, which is 1.
  Handle picture = GetV7LibHandle(library, FourCC("PICT"), 2);
  ASSERT_TRUE(picture);
  EXPECT_EQ(std::string(*picture, size_t(mem::GetSize(picture))), "Second");
  mem::DisposeHandle(picture);
  const TemplateDesc& chart = *LibDesc(library, 2);
  EXPECT_EQ(chart.bytes[0], kItemHasCharts | kItemManyCharts | kItemElaborate);
  EXPECT_EQ(chart.bytes[2], 3) << "charts only";
  EXPECT_EQ(chart.bytes[3], 4) << "the first chart's kind";
  EXPECT_EQ(DescName(chart).size(), 255u);
  Handle stored = GetV7LibHandle(library, FourCC("CHRT"), 3);
  EXPECT_TRUE(stored);
  mem::DisposeHandle(stored);
  // A part the item does not have gives null, and so does an item number the library does not
  // hold, as with 9 below.
  EXPECT_FALSE(GetV7LibHandle(library, FourCC("TEMP"), 3));
  EXPECT_FALSE(GetV7LibHandle(library, FourCC("BACK"), 3));
  EXPECT_FALSE(GetV7LibHandle(library, FourCC("PICT"), 9));
}

// The kept file holds a library of every kind of item: each of the ten
// slots filled, an item without content, a slot holding an empty handle,
// names that leave each of the four fills of a stored descriptor (one cut
// to 255 bytes, one not ASCII), every descriptor byte the file carries,
// item numbers of every width and a path name whose record needs no fill.
TEST_F(V7Library, EveryKindOfItemIsWrittenByteForByteAsTheKeptFileHoldsIt) {
  Open();
  const std::string pathName = "Disk:Libraries:Kept";
  // The path name is stored as a length byte followed by the characters, here 19 and then 19
  // bytes.
  LibHeader(library)->libPathName[0] = uint8_t(pathName.size());
  std::memcpy(LibHeader(library)->libPathName + 1, pathName.data(), pathName.size());
  struct Item {
    std::string name;
    int16_t id;
    uint8_t flags, kind, chartKind, platform, form;
    std::vector<int32_t> tags;  // slots filled; a negative tag holds an empty handle
  };
  const Item items[] = {
      {"", 1, 0, 0, 0, 1, 70, {}},
      {"a", 2, kItemHasPicture, 0, 0, 1, 70, {2}},
      {"ab", 300, kItemHasCharts | kItemManyCharts | kItemHasData, 3, 4, 1, 70, {1, 4, 5}},
      {"abc", 32767, kItemHasObjects | kItemElaborate, 5, 0, 0, 38, {3, -6}},
      {"abcd", -2, 0x7F, 4, 12, 1, 70, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {std::string(300, 'n'), 7, kItemHasFonts, 0, 0, 1, 70, {6, 10}},
      {"Pr\xC3\xA9vision \xE2\x80\x94 \xC3\xA9t\xC3\xA9", 8, kItemHasPicture, 0, 0, 1, 70, {-2, 7}},
  };
  // The items go in directly with their own numbers, such as -2 and 32767, which the library would
  // not pick for itself in a file this small.
  for (const Item& it : items) {
    TemplateDesc d{};
    SetDescItemID(d, it.id);
    SetDescName(d, it.name);
    d.bytes[0] = it.flags, d.bytes[2] = it.kind, d.bytes[3] = it.chartKind, d.bytes[40] = it.platform,
    d.bytes[41] = it.form;
    LibItemBag bag{};
    // For tag 5 of the item "ab" with number 300 the size is 3 * 5 + 2 = 17 bytes and the letter
    // is 'A' + 5 + 6 = 'L', since 300 % 7 is 6. A part written to the wrong slot or item therefore
    // shows up as a difference.
    for (int32_t tag : it.tags) {
      // Odd sizes, and bytes that tell the item and the slot apart.
      const std::string bytes =
          tag < 0 ? std::string() : std::string(size_t(3 * tag + it.name.size() % 5), char('A' + tag + it.id % 7));
      // A negative tag fills its slot with a handle of no bytes, which is another case than a slot
      // left null: tag -6 gives slot 6 an empty handle.
      SetBagSlot(bag, tag < 0 ? -tag : tag, mem::HandleFromBytes(bytes.data(), int32_t(bytes.size())));
    }
    ASSERT_TRUE(InsertIntoNewLibrary(library, 9999, d, bag));
  }
  ASSERT_TRUE(UpdateNewLibrary(library));
  const std::string file = ReadAll(path);
  // With this variable set, the kept file is overwritten by the file just made and the comparison
  // below compares it with itself. Set it only when the layout is meant to change, and look at the
  // new file before keeping it.
  if (getenv("QP_WRITE_KEPT_TEMP")) WriteAll(std::string(QP_TEST_DATA) + "/v7_library_every_kind.lb7", file);
  const std::string kept = ReadAll(std::string(QP_TEST_DATA) + "/v7_library_every_kind.lb7");
  ASSERT_FALSE(kept.empty());
  // The sizes must agree before the comparison, because std::mismatch is given no end for the
  // second range and would read past a shorter kept file.
  ASSERT_EQ(file.size(), kept.size());
  const auto differ = std::mismatch(file.begin(), file.end(), kept.begin());
  EXPECT_EQ(differ.first, file.end()) << "first difference at byte " << (differ.first - file.begin());
}

// A file read into a record that already holds items replaces them, and
// their parts go with them.
TEST_F(V7Library, AFileReadAgainIntoItsRecordFreesTheItemsItHeld) {
  Open();
  const std::string kept = ReadAll(std::string(QP_TEST_DATA) + "/v7_library_every_kind.lb7");
  ASSERT_EQ(ParseV7LibraryImage(kept, library), 0);
  // The count is taken after the first reading, when the record already holds the seven items. A
  // second reading that left the old parts behind would raise it, and one that appended would give
  // 14 items.
  const size_t once = mem::LiveHandles();
  ASSERT_EQ(ParseV7LibraryImage(kept, library), 0);
  EXPECT_EQ(mem::LiveHandles(), once);
  EXPECT_EQ(LibHeader(library)->itemCount, 7);
}

// A refused image frees its bytes once: nothing is left behind and nothing
// is disposed of a second time.
TEST_F(V7Library, ARefusedImageIsFreedExactlyOnce) {
  Open();
  const size_t before = mem::LiveHandles();
  EXPECT_NE(ParseV7LibraryImage(std::string(64, 'x'), library), 0);
  EXPECT_EQ(mem::LastError(), kNoErr);
  EXPECT_EQ(mem::LiveHandles(), before);
}

// A record or entry table shorter than its item count says, and a library
// whose file would pass 2 GB (one large part standing in every slot of a
// few items), are refused before anything is written: the file stays.
// A damaged library whose item name is not UTF-8 is refused, and leaves
// the record and its handles as they were; a UTF-8 name beyond ASCII reads.
TEST_F(V7Library, AnItemNameNotInUTF8IsRefused) {
  Open();
  const std::string damaged = ReadAll(std::string(QP_TEST_DATA) + "/v7-name-not-utf8.lb7");
  ASSERT_FALSE(damaged.empty());
  // The error code is checked exactly, and the record must still be empty: items read before the
  // bad name may not stay in it.
  EXPECT_EQ(ParseV7LibraryImage(damaged, library), kLibReadError);
  EXPECT_EQ(LibHeader(library)->itemCount, 0);
  Add("Caf\xC3\xA9");
  CloseV7LibFile(library);
  library = NewLibraryRecord(0x5001, OpenLibraryFile(path));
  ASSERT_TRUE(library);
  ASSERT_TRUE(BuildNewLibraryStuff(library));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Caf\xC3\xA9"}));
}

// The record is put out of step by hand in two ways, each with only one table too short, and then
// made too large for the file format. Both the file writer and the image builder must refuse it.
TEST_F(V7Library, ARecordThatCannotBeLaidOutLeavesTheFileAsItWas) {
  Open();
  for (const char* n : {"a", "b"}) Add(n);
  const std::string before = ReadAll(path);
  const int16_t ref = LibHeader(library)->libRefNum;
  std::string image;
  Handle entries = LibHeader(library)->itemBags;
  // Shrinking the entry table below cuts off the second item's entry, which holds its part
  // handles. This copy puts it back, so that closing the library can free them.
  const std::string kept(*entries, size_t(2 * kItemBagSize));
  ASSERT_EQ(mem::SetSize(entries, 3 * kItemBagSize), kNoErr);
  // The entry table gets a zeroed third entry to match the count of 3, which leaves the
  // descriptors as the only table that is short.
  std::memset(*entries + 2 * kItemBagSize, 0, kItemBagSize);
  LibHeader(library)->itemCount = 3;
  EXPECT_EQ(WriteV7LibraryFile(ref, library), kNilHandleErr) << "descriptors short";
  EXPECT_EQ(BuildV7LibraryImage(library, &image), kNilHandleErr);
  LibHeader(library)->itemCount = 2;
  ASSERT_EQ(mem::SetSize(entries, kItemBagSize), kNoErr);
  EXPECT_EQ(WriteV7LibraryFile(ref, library), kNilHandleErr) << "entries short";
  ASSERT_EQ(mem::SetSize(entries, 2 * kItemBagSize), kNoErr);
  std::memcpy(*entries, kept.data(), kept.size());
  EXPECT_EQ(ReadAll(path), before);

  const int32_t part = 32 << 20;
  Handle large = mem::NewHandle(part);
  ASSERT_TRUE(large);
  // The division rounds up to the first number of items that passes the limit. One item counts 10
  // * 32 MB = 320 MB, so 2048 / 320 = 6.4 becomes 7 items, or 2240 MB.
  const int items = int((int64_t(INT32_MAX) + part * kLibraryTagCount - 1) / (int64_t(part) * kLibraryTagCount));
  for (int i = 0; i < items; i++) {
    TemplateDesc d{};
    SetDescItemID(d, int16_t(100 + i));
    LibItemBag bag{};
    // One handle stands in all 70 slots, so the test needs 32 MB of memory for a file that would
    // take over 2 GB.
    for (int32_t tag = 1; tag <= kLibraryTagCount; tag++) SetBagSlot(bag, tag, large);
    ASSERT_TRUE(InsertIntoNewLibrary(library, 9999, d, bag));
  }
  EXPECT_EQ(WriteV7LibraryFile(ref, library), QPIO::kWriteErr);
  EXPECT_EQ(BuildV7LibraryImage(library, &image), QPIO::kWriteErr);
  EXPECT_EQ(ReadAll(path), before);
  // The shared handle has to leave every slot before the library is closed, or it would be
  // disposed of once for each slot. Items 0 and 1 are skipped because they own their parts.
  for (int16_t i = 2; i < LibHeader(library)->itemCount; i++)
    for (int32_t tag = 1; tag <= kLibraryTagCount; tag++) SetBagSlot(*LibBag(library, i), tag, nullptr);
  mem::DisposeHandle(large);
}

TEST_F(V7Library, IdsAreReusedAndItemsMoveBeforeTheirTarget) {
  Open();
  for (const char* n : {"a", "b", "c"}) Add(n);
  EXPECT_EQ(DescItemID(*LibDesc(library, 2)), 3);
  // Index 1 is "b" with ID 2. That leaves 1 and 3 in use, and "d" gets 2 although it is appended
  // at the end.
  ASSERT_EQ(DeleteItemInNewLib(library, 1), 1);
  Add("d");
  EXPECT_EQ(DescItemID(*LibDesc(library, 2)), 2) << "the freed ID comes back";
  Add("front", -1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"front", "a", "c", "d"}));

  // The moves build on each other: `after` is the order once this move and those before it are
  // done.
  struct Move {
    int16_t from, to;
    std::vector<std::string> after;
  };
  // The target index is counted before the item is taken out. Moving 0 to 3 in front, a, c, d puts
  // "front" before "d", so it ends at index 2.
  const Move moves[] = {
      {0, 3, {"a", "c", "front", "d"}},
      {3, 0, {"d", "a", "c", "front"}},
  };
  for (const Move& m : moves) {
    ASSERT_EQ(RearrangeItemsInNewLib(library, m.from, m.to), 1);
    EXPECT_EQ(Names(), m.after);
    for (int16_t i = 0; i < 4; i++)
      EXPECT_EQ(LibBag(library, i)->itemID, DescItemID(*LibDesc(library, i))) << "entries follow their items";
  }
  // The test never asks for a write, so reading the same file into a second record shows that each
  // change saved itself. TearDown knows only `library`, so this record is closed here.
  Handle back = NewLibraryRecord(0x5003, OpenLibraryFile(path));
  ASSERT_TRUE(BuildNewLibraryStuff(back));
  EXPECT_EQ(LibHeader(back)->itemCount, 4);
  EXPECT_EQ(DescName(*LibDesc(back, 0)), "d");
  CloseV7LibFile(back);
}

// Each of the four kinds of change is tried while the file cannot be written. A result of 0 is not
// enough: the names, the pairing of descriptors and entries, and the file must all be as before.
TEST_F(V7Library, ChangesThatCannotBeSavedAreTakenBack) {
  Open();
  for (const char* n : {"a", "b", "c"}) Add(n);
  const std::string before = ReadAll(path);
  BlockWrites();
  Handle picture = mem::HandleFromBytes("x", 1);
  EXPECT_EQ(NewStuffIntoLibrary(library, 0, nullptr, picture, nullptr, nullptr, nullptr, nullptr, "new", 0), 0);
  EXPECT_EQ(DeleteItemInNewLib(library, 1), 0);
  EXPECT_EQ(RearrangeItemsInNewLib(library, 0, 2), 0);
  // The descriptor is a copy, so the new name is not in the record until the library puts it
  // there, and the check of the names tests the library alone.
  TemplateDesc renamed = *LibDesc(library, 0);
  SetDescName(renamed, "renamed");
  EXPECT_EQ(RenameItemInNewLib(library, renamed), 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
  for (int16_t i = 0; i < 3; i++) EXPECT_EQ(LibBag(library, i)->itemID, DescItemID(*LibDesc(library, i)));
  UnblockWrites();
  EXPECT_EQ(ReadAll(path), before);
}

// A store given an item to replace puts the new item in that item's place
// in one write; when the write fails the old item, its parts and the file
// stay as they were.
TEST_F(V7Library, AReplacingStoreTakesTheOldItemsPlaceOrKeepsIt) {
  Open();
  for (const char* n : {"a", "b", "c"}) Add(n);
  const int16_t oldID = DescItemID(*LibDesc(library, 1));
  // The part is looked up by the number the item has now, because a replaced item does not keep
  // its old one. "(none)" tells a missing part from an empty one.
  auto picture = [this](int16_t index) {
    Handle part = GetV7LibHandle(library, FourCC("PICT"), DescItemID(*LibDesc(library, index)));
    const std::string bytes = part ? std::string(*part, size_t(mem::GetSize(part))) : "(none)";
    DeleteHandle(part);
    return bytes;
  };
  const std::string before = ReadAll(path);
  BlockWrites();
  // The last argument is the index of the item to replace, here 1 for "b".
  EXPECT_EQ(NewStuffIntoLibrary(library, 9999, nullptr, mem::HandleFromBytes("new b", 5), nullptr, nullptr, nullptr,
                                nullptr, "b", 0, 1),
            0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(DescItemID(*LibDesc(library, 1)), oldID);
  EXPECT_EQ(picture(1), "b");
  for (int16_t i = 0; i < 3; i++) EXPECT_EQ(LibBag(library, i)->itemID, DescItemID(*LibDesc(library, i)));
  UnblockWrites();
  EXPECT_EQ(ReadAll(path), before);

  // Stored: in the old item's place, whatever position was asked.
  EXPECT_EQ(NewStuffIntoLibrary(library, 9999, nullptr, mem::HandleFromBytes("new b", 5), nullptr, nullptr, nullptr,
                                nullptr, "b", 0, 1),
            1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(picture(1), "new b");
  // The new item must also have another number than the old one, or this lookup would find the new
  // picture.
  EXPECT_EQ(GetV7LibHandle(library, FourCC("PICT"), oldID), nullptr) << "the old item's parts went with it";
  // Three items have the indexes 0 to 2, so 3 is the first that does not exist. The call fails
  // without appending the item instead.
  EXPECT_EQ(NewStuffIntoLibrary(library, 0, nullptr, mem::HandleFromBytes("x", 1), nullptr, nullptr, nullptr, nullptr,
                                "x", 0, 3),
            0)
      << "no item 3 to replace";
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
  CloseV7LibFile(library);
  library = NewLibraryRecord(0x5001, OpenLibraryFile(path));
  ASSERT_TRUE(BuildNewLibraryStuff(library));
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(picture(1), "new b");
}

// Copying goes from the first library to a second and then back, and the way back is made to fail.
TEST_F(V7Library, AnItemCopiedFromAnotherLibraryKeepsItsPartsUnderAFreeNumber) {
  Open();
  for (const char* n : {"a", "b"}) Add(n);
  const std::string otherPath = path + "-other.lb7";
  ASSERT_EQ(MakeNewV7Library(otherPath), 1);
  Handle other = NewLibraryRecord(0x5004, OpenLibraryFile(otherPath));
  ASSERT_TRUE(BuildNewLibraryStuff(other));
  Handle picture = mem::HandleFromBytes("x", 1);
  // The receiving library holds an item of its own, so the copy cannot rely on the numbers there
  // being free.
  ASSERT_EQ(NewStuffIntoLibrary(other, 9999, nullptr, picture, nullptr, nullptr, nullptr, nullptr, "x", 0), 1);

  EXPECT_EQ(CopyLibraryItem(library, 1, other, 0), 1);
  EXPECT_EQ(LibHeader(other)->itemCount, 2);
  EXPECT_EQ(DescName(*LibDesc(other, 0)), "b");
  const int16_t id = DescItemID(*LibDesc(other, 0));
  EXPECT_NE(id, DescItemID(*LibDesc(other, 1)));
  Handle copied = GetV7LibHandle(other, FourCC("PICT"), id);
  ASSERT_TRUE(copied);
  EXPECT_EQ(std::string(*copied, size_t(mem::GetSize(copied))), "b");
  mem::DisposeHandle(copied);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"})) << "the source keeps its item";

  // A copy the file cannot take leaves the receiving library as it was.
  const std::string before = ReadAll(path);
  // Only the first library's file is blocked. The copy is therefore read from a sound source and
  // fails at the receiving end.
  BlockWrites();
  EXPECT_EQ(CopyLibraryItem(other, 1, library, 0), 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
  UnblockWrites();
  EXPECT_EQ(ReadAll(path), before);
  EXPECT_EQ(CopyLibraryItem(other, 5, library, 0), 0) << "no such item";
  CloseV7LibFile(other);

  // The copy is looked for in the file as well, since the checks above saw only the record in
  // memory.
  Handle back = NewLibraryRecord(0x5005, OpenLibraryFile(otherPath));
  ASSERT_TRUE(BuildNewLibraryStuff(back));
  EXPECT_EQ(LibHeader(back)->itemCount, 2);
  EXPECT_EQ(DescName(*LibDesc(back, 0)), "b");
  CloseV7LibFile(back);
  // TearDown removes only `path`, so the second file has to be removed here.
  std::remove(otherPath.c_str());
}

// The cells of a chart item keep every number through the library's
// extended form: the far ends of the double range, subnormals, infinities,
// the missing value (a NaN with its payload) and a negative zero come back
// bit for bit from the file; ordinary values as before.
TEST_F(V7Library, SheetCellsKeepEveryNumberThroughTheFile) {
  using limits = std::numeric_limits<double>;
  // The value is set by its bits because the low ones, 0x12345, are the payload that must come
  // back; an ordinary NaN constant would not test them.
  uint64_t missingBits = 0x7FF8000000012345ull;
  double missing;
  std::memcpy(&missing, &missingBits, 8);
  const struct Case {
    const char* what;
    double value;
  } cases[] = {
      {"1e300", 1e300},
      {"-1e-300", -1e-300},
      {"the largest double", limits::max()},
      {"minus the largest double", -limits::max()},
      {"2e-300, the lower end of rounding", 2e-300},
      {"the smallest normal", limits::min()},
      {"a subnormal", -1e-310},
      {"the smallest subnormal", limits::denorm_min()},
      {"infinity", limits::infinity()},
      {"minus infinity", -limits::infinity()},
      {"the missing value", missing},
      {"negative zero", -0.0},
      {"3", 3},
      {"0.1", 0.1},
      {"123456.789", 123456.789},
      {"9.99e299", 9.99e299},
  };
  const int16_t rows = int16_t(sizeof cases / sizeof cases[0]);
  Handle grid = CellNewHandle();
  ASSERT_TRUE(grid);
  for (int16_t row = 0; row < rows; row++) {
    tCell c{};
    c.flags = kCellValue;
    c.number.value = cases[row].value;
    CellExpandSize(grid, row, 1);
    ASSERT_EQ(CellSet(grid, &c, row, 1), 0) << cases[row].what;
  }
  Handle data = NewListHandle(1);
  // The grid goes into row 1 of the data list, and the same row is read back at the end. The list
  // keeps its own bytes, as the grid is disposed of right after.
  ASSERT_EQ(SetListItem(data, 0, 1, *grid, mem::GetSize(grid)), 0);
  mem::DisposeHandle(grid);

  Open();
  ASSERT_EQ(NewStuffIntoLibrary(library, 9999, ChartList(1), nullptr, nullptr, data, nullptr, nullptr, "Cells", 0),
            1);
  CloseV7LibFile(library);
  library = NewLibraryRecord(0x5006, OpenLibraryFile(path));
  ASSERT_TRUE(library);
  ASSERT_TRUE(BuildNewLibraryStuff(library));
  // The descriptor is copied out, and its format version and platform tell the conversion below
  // how the stored numbers are laid out.
  const TemplateDesc d = *LibDesc(library, 0);
  ASSERT_EQ(DescFormatVersion(d), kV7ItemForm);
  Handle back = MakeANativeDataHandle(LibraryPart(library, FourCC("CHDA"), DescItemID(d)), DescFormatVersion(d),
                                      DescPlatform(d) != kThisPlatform);
  ASSERT_TRUE(back) << LastItemConversionError();
  Handle cells = GetListItemHandle(back, 0, 1);
  ASSERT_TRUE(cells);
  for (int16_t row = 0; row < rows; row++) {
    tCell c{};
    CellGet(cells, &c, row, 1);
    EXPECT_EQ(c.flags & kCellValue, kCellValue) << cases[row].what;
    // The bits are compared, not the values: a NaN is not equal to itself, and -0.0 equals 0.0, so
    // == would fail on the first and miss a lost sign on the second.
    uint64_t want, got;
    std::memcpy(&want, &cases[row].value, 8);
    std::memcpy(&got, &c.number.value, 8);
    EXPECT_EQ(got, want) << cases[row].what << ": " << c.number.value;
  }
  mem::DisposeHandle(cells);
  mem::DisposeHandle(back);
}

// Each case damages one place of a sound file and reads it into the record that still holds "a"
// and "b". A refused file must not change that record.
TEST_F(V7Library, DamagedFilesAreRefusedAndTheRecordKept) {
  Open();
  Add("a");
  Add("b");
  const std::string good = ReadAll(path);
  // The offset is taken from the record while it matches the good file, so the cases need no fixed
  // position for the second item's tags.
  const uint32_t secondTags = DescTagListOffset(*LibDesc(library, 1));
  struct Case {
    const char* what;
    size_t at;
    std::vector<uint8_t> bytes;
    int32_t code;  // 0: any failure
  };
  // The patches are written low byte first: 0x58, 0x02 is 0x0258, or 600, where 700 belongs, and
  // 0xFF, 0x7F makes a tag count of 32767 instead of 10. The first item's descriptor starts at 48
  // + 6 = 54, and its tag list offset is 12 bytes into it.
  const Case cases[] = {
      {"format number 600", 8, {0x58, 0x02, 0, 0}, kLibNotV7},
      {"another identifier", 30, {0xAA}, kLibNotV7},
      {"a negative item count", 50, {0xFF, 0xFF}, 0},
      {"a record length past the end", 44, {0xFF, 0xFF, 0xFF, 0x0F}, 0},
      {"a tag list past the end", 48 + 6 + 12, {0xFF, 0xFF, 0xFF, 0x7F}, 0},
      {"tag content past the end", secondTags + 8 + 12 + 4, {0xF0, 0xFF, 0xFF, 0xFF}, 0},
      {"a tag count larger than the file", secondTags, {0xFF, 0x7F, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts again from the good bytes, so no damage carries over into the next.
    std::string bad = good;
    ASSERT_LE(c.at + c.bytes.size(), bad.size());
    std::memcpy(&bad[c.at], c.bytes.data(), c.bytes.size());
    WriteAll(path, bad);
    const int32_t code = ReadV7LibraryFile(library);
    if (c.code) EXPECT_EQ(code, c.code);
    else EXPECT_NE(code, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"})) << "the record is as it was";
  }
  // One missing byte at the end must be enough for a refusal, though every header and table before
  // it is whole.
  WriteAll(path, good.substr(0, good.size() - 1));
  EXPECT_NE(ReadV7LibraryFile(library), 0) << "content cut short";
}

}  // namespace
