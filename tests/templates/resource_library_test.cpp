// Libraries in resource files: the new file's one resource, items added,
// read back, moved and deleted with every resource of theirs, the index and
// the descriptors disagreeing, descriptors of older versions and of the other
// byte order, and an item whose drawing cannot be stored leaving nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/handles.h"
#include "platform/resources/resources.h"
#include "templates/library_record.h"
#include "templates/resource_library.h"
#include "templates/v7_library.h"

namespace {

// Each test works on a real library file in the temporary directory, made empty before the test
// and removed after it. Items get into it either through the library calls, by Add on an open
// library, or as raw descriptor and index bytes, by Write and Desc before Open reads them. Open
// drops the record in memory and builds a new one from the file, so a check after a second Open
// covers what was stored and not just what was remembered. Count looks at the file's resources
// directly, which shows leftovers that the item list would not.
class ResourceLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process ID keeps test processes running at the same time off each other's file.
    path = ::testing::TempDir() + "res-" + std::to_string(getpid()) + ".lb6";
    ASSERT_EQ(MakeNewResourceLibrary(path), 1);
  }
  void TearDown() override {
    Close();
    std::remove(path.c_str());
  }
  void Open() {
    Close();
    library = NewLibraryRecord(0, OpenLibraryFile(path));
    ASSERT_TRUE(library);
    // Set by hand before the build, since the record is made here directly from the opened file.
    LibHeader(library)->isResourceLibrary = 1;
    ASSERT_TRUE(BuildResourceLibraryStuff(library, &converted));
  }
  void Close() {
    // The null test and the reset below let Open, TearDown and the tests call this whether or not
    // a library is open.
    if (library) CloseV7LibFile(library);
    library = nullptr;
  }
  // The picture's bytes are the item's name, so a test can tell whose picture it reads back. The
  // default position, far past the end, appends; -1 puts the item first.
  void Add(const std::string& name, int16_t position = 9999) {
    Handle picture = mem::HandleFromBytes(name.data(), int32_t(name.size()));
    ASSERT_EQ(StuffIntoLibrary(library, position, nullptr, picture, nullptr, nullptr, nullptr, nullptr, name, 0), 1);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (int16_t i = 0; i < LibHeader(library)->itemCount; i++) out.push_back(DescName(*LibDesc(library, i)));
    return out;
  }
  // Counts of resources of a type in the file.
  int16_t Count(ResType type) const {
    const ResFileRef saved = res::CurrentFile();
    const ResFileRef f = res::Open(path.c_str());
    // A file that cannot be opened gives -1, which no expected count matches, so it cannot pass
    // for a file with no such resources. The current file is put back afterwards because resource
    // calls depend on it.
    const int16_t n = f ? res::Count1(type) : -1;
    if (f) res::Close(f);
    res::UseFile(saved);
    return n;
  }
  // Writes resources straight into the file: descriptors and the index.
  void Write(const std::vector<std::pair<int16_t, std::vector<uint8_t>>>& descs, const std::vector<int16_t>& index) {
    const ResFileRef saved = res::CurrentFile();
    const ResFileRef f = res::Open(path.c_str(), true);
    ASSERT_TRUE(f);
    for (const auto& [id, bytes] : descs)
      res::Add(mem::HandleFromBytes(bytes.data(), int32_t(bytes.size())), FourCC("DESC"), id, "");
    Handle lndx = res::Get1(FourCC("LNDX"), kLibraryIndexID);
    ASSERT_TRUE(lndx);
    // The index is a bare array of 16-bit IDs, replaced whole: five IDs make it 10 bytes. It must
    // be marked changed before the update for the new contents to be written.
    mem::SetSize(lndx, int32_t(index.size() * 2));
    std::memcpy(*lndx, index.data(), index.size() * 2);
    res::MarkChanged(lndx);
    ASSERT_EQ(res::Update(f), 0);
    res::Close(f);
    res::UseFile(saved);
  }
  // Builds a descriptor byte by byte, so that tests can make forms other than the current one.
  // Platform 1 stores the ID low byte first and platform 0 high byte first: 300 is 2C 01 or 01 2C.
  // The short name is a length byte at 4 and text from 5, so more than 31 bytes would run into the
  // ID at 36. Only a size of 298 or more also gets the name at 42.
  static std::vector<uint8_t> Desc(int16_t id, uint8_t platform, uint8_t version, const std::string& shortName,
                                   size_t size = 298) {
    std::vector<uint8_t> d(size, 0);
    d[0] = 0x01;
    d[36] = platform == 1 ? uint8_t(id) : uint8_t(id >> 8);
    d[37] = platform == 1 ? uint8_t(id >> 8) : uint8_t(id);
    d[40] = platform;
    d[41] = version;
    d[4] = uint8_t(shortName.size());
    std::memcpy(&d[5], shortName.data(), shortName.size());
    if (size >= 298) {
      d[42] = uint8_t(shortName.size());
      std::memcpy(&d[43], shortName.data(), shortName.size());
    }
    return d;
  }
  std::string path;
  Handle library = nullptr;
  bool converted = false;
};

TEST_F(ResourceLibrary, NewLibraryIsOneEmptyIndexAndItemsKeepTheirOrderAndParts) {
  EXPECT_EQ(Count(FourCC("LNDX")), 1);
  EXPECT_EQ(Count(FourCC("DESC")), 0);
  EXPECT_TRUE(IsResourceLibraryFile(path));
  Open();
  EXPECT_EQ(LibHeader(library)->itemCount, 0);
  Add("b");
  Add("c");
  Add("a", -1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
  for (int16_t i = 0; i < 3; i++) {
    const int16_t id = DescItemID(*LibDesc(library, i));
    // New IDs start at 128 and stay out of 1000 to 1077.
    EXPECT_TRUE(id >= 128 && (id < 1000 || id > 1077)) << id;
    EXPECT_EQ(DescFormatVersion(*LibDesc(library, i)), 38);
  }
  // The target is a gap counted before the item is taken out: moving item 0 of a, b, c to 2 puts
  // it ahead of c, giving b, a, c.
  EXPECT_EQ(RearrangeLibraryItems(library, 0, 2), 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a", "c"}));
  TemplateDesc renamed = *LibDesc(library, 2);
  SetDescName(renamed, "see");
  EXPECT_EQ(RenameLibraryItem(library, renamed), 1);
  // The ID is read before the delete, as index 0 then belongs to another item.
  const int16_t gone = DescItemID(*LibDesc(library, 0));
  EXPECT_EQ(DeleteLibraryItem(library, 0), 1);

  Open();  // what the file holds
  EXPECT_FALSE(converted);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "see"}));
  EXPECT_EQ(Count(FourCC("DESC")), 2);
  EXPECT_EQ(Count(FourCC("PICT")), 2) << "the deleted item's picture went with it";
  EXPECT_EQ(LibraryPart(library, FourCC("PICT"), gone), nullptr);
  Handle picture = LibraryPart(library, FourCC("PICT"), DescItemID(*LibDesc(library, 0)));
  ASSERT_TRUE(picture);
  EXPECT_EQ(std::string(*picture, size_t(mem::GetSize(picture))), "a");
  mem::DisposeHandle(picture);
}

TEST_F(ResourceLibrary, TheShorterOfIndexAndDescriptorsCounts) {
  struct Case {
    int descriptors, indexed;
  } cases[] = {{7, 5}, {5, 7}};
  for (const Case& c : cases) {
    // The second case needs a fresh file: descriptors 205 and 206 left from the first would match
    // its seven index entries and give 7 items, not 5.
    Close();
    ASSERT_EQ(MakeNewResourceLibrary(path), 1);
    std::vector<std::pair<int16_t, std::vector<uint8_t>>> descs;
    std::vector<int16_t> index;
    for (int i = 0; i < c.descriptors; i++) descs.push_back({int16_t(200 + i), Desc(int16_t(200 + i), 1, 38, "n")});
    for (int i = 0; i < c.indexed; i++) index.push_back(int16_t(200 + i));
    Write(descs, index);
    Open();
    EXPECT_EQ(LibHeader(library)->itemCount, 5) << c.descriptors << " over " << c.indexed;
  }
}

TEST_F(ResourceLibrary, OlderAndForeignDescriptorsAreReadWithTheirNamesInUTF8) {
  const std::string shiftJis = "\x93\xfa\x96\x7b";  // two Japanese characters
  // One difference for each item: 300 has the other byte order, 301 an older version and a name in
  // Shift-JIS, and 302 is 290 bytes long, too short for the second name.
  Write({{300, Desc(300, 0, 38, "Big")}, {301, Desc(301, 1, 37, shiftJis)}, {302, Desc(302, 1, 38, "Short", 290)}},
        {300, 301, 302});
  Open();
  ASSERT_EQ(LibHeader(library)->itemCount, 3);
  // Read without swapping, the bytes 01 2C would give 11265.
  EXPECT_EQ(DescItemID(*LibDesc(library, 0)), 300) << "swapped from the other byte order";
  EXPECT_EQ(DescPlatform(*LibDesc(library, 0)), 0) << "its parts are still in the other order";
  EXPECT_EQ(DescName(*LibDesc(library, 1)), "\xe6\x97\xa5\xe6\x9c\xac");
  EXPECT_EQ(DescName(*LibDesc(library, 2)), "Short") << "rebuilt from the short name";
  EXPECT_TRUE(converted);
  EXPECT_TRUE(LibHeader(library)->isReadOnly);
  Handle picture = mem::HandleFromBytes("p", 1);
  // A library opened read-only takes no new item, even with a valid picture.
  EXPECT_EQ(StuffIntoLibrary(library, 0, nullptr, picture, nullptr, nullptr, nullptr, nullptr, "new", 0), 0);
}

// A store given an item to replace puts the new item in that item's place,
// and the old item's resources go with it; a store that fails keeps the old
// item whole.
TEST_F(ResourceLibrary, AReplacingStoreTakesTheOldItemsPlaceOrKeepsIt) {
  Open();
  for (const char* n : {"a", "b", "c"}) Add(n);
  const int16_t oldID = DescItemID(*LibDesc(library, 1));
  // Finds the picture through the item's current ID, so it follows whichever item now stands at
  // that index. A missing part reads as "(none)" and fails the comparison with a message.
  auto picture = [this](int16_t index) {
    Handle part = LibraryPart(library, FourCC("PICT"), DescItemID(*LibDesc(library, index)));
    const std::string bytes = part ? std::string(*part, size_t(mem::GetSize(part))) : "(none)";
    DeleteHandle(part);
    return bytes;
  };
  Handle damaged = mem::HandleFromBytes("\xff\xff\xff\xff garbage", 12);
  // The last argument, 1, is the index of the item to replace. The picture is good and only the
  // drawing is damaged, so the failure must not let the new picture through either.
  EXPECT_EQ(StuffIntoLibrary(library, 0, nullptr, mem::HandleFromBytes("new b", 5), damaged, nullptr, nullptr,
                             nullptr, "b", 0, 1),
            0);
  Open();  // what the file holds
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(DescItemID(*LibDesc(library, 1)), oldID);
  EXPECT_EQ(picture(1), "b");

  EXPECT_EQ(StuffIntoLibrary(library, 0, nullptr, mem::HandleFromBytes("new b", 5), nullptr, nullptr, nullptr,
                             nullptr, "b", 0, 1),
            1);
  // Position 0 is passed, yet the new item stands at index 1: the replaced item's place wins. The
  // order is checked in memory here and from the file after the reopening.
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
  Open();
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(picture(1), "new b");
  EXPECT_EQ(Count(FourCC("DESC")), 3);
  EXPECT_EQ(Count(FourCC("PICT")), 3) << "the old item's picture went";
  // The new item has an ID of its own, so nothing may remain under the old one.
  EXPECT_EQ(LibraryPart(library, FourCC("PICT"), oldID), nullptr);
}

TEST_F(ResourceLibrary, AnItemWhoseDrawingCannotBeStoredLeavesNothing) {
  Open();
  Add("kept");
  Handle picture = mem::HandleFromBytes("p", 1);
  Handle damaged = mem::HandleFromBytes("\xff\xff\xff\xff garbage", 12);
  EXPECT_EQ(StuffIntoLibrary(library, 0, nullptr, picture, damaged, nullptr, nullptr, nullptr, "new", 0), 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"kept"}));
  EXPECT_EQ(Count(FourCC("DESC")), 1);
  // The one picture is that of "kept"; a second would be the failed item's.
  EXPECT_EQ(Count(FourCC("PICT")), 1);
  EXPECT_EQ(Count(FourCC("OBJT")), 0);
}

// A damaged library whose current item's name is not UTF-8 is refused, as
// any other damage is: no name the program promises as UTF-8 is read so.
TEST_F(ResourceLibrary, AnItemNameNotInUTF8IsRefused) {
  Close();
  std::ifstream in(std::string(QP_TEST_DATA) + "/lb6-name-not-utf8.lb6", std::ios::binary);
  ASSERT_TRUE(in);
  // The stream is a temporary, closed at the end of this statement, so the copy is complete before
  // the library is opened.
  std::ofstream(path, std::ios::binary) << in.rdbuf();
  // Open's steps are repeated here because Open asserts that the build succeeds, and this one must
  // fail.
  library = NewLibraryRecord(0, OpenLibraryFile(path));
  ASSERT_TRUE(library);
  LibHeader(library)->isResourceLibrary = 1;
  EXPECT_FALSE(BuildResourceLibraryStuff(library, &converted));
  // A current item named in UTF-8 beyond ASCII still reads.
  Close();
  std::remove(path.c_str());
  ASSERT_EQ(MakeNewResourceLibrary(path), 1);
  Open();
  // The literal is split before the "e", which is a hex digit and would otherwise be taken into
  // the \x9F escape.
  Add("Gr\xC3\xBC\xC3\x9F" "e");
  Open();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Gr\xC3\xBC\xC3\x9F" "e"}));
}

}  // namespace
