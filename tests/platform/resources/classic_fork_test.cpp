// Resource forks of the old platform: a good fork read bare and inside
// AppleDouble and AppleSingle files, never opened for writing, the file type
// of a container, and a table of damaged forks and containers, each refused
// whole.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/resources/classic_fork.h"
#include "platform/resources/resources.h"
#include "tests/support/classic_fork_maker.h"

namespace {

constexpr ResType kText = res::FourCC("TEXT"), kNote = res::FourCC("NOTE");
constexpr uint32_t kLibraryType = res::FourCC("LBR6"), kCreator = res::FourCC("QPM7");

std::vector<classicfork::Resource> GoodResources() {
  return {{kText, 128, "first", "Alpha"},
          {kNote, -5, "", ""},
          {kText, 7, std::string("\x00\x01\x02", 3), ""},
          {kNote, 1000, "a longer note of the file", "Notes"}};
}

class ClassicFork : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = ::testing::TempDir() + "classic-" + std::to_string(getpid()) + ".rsrc";
    saved_ = res::CurrentFile();
  }
  void TearDown() override {
    res::UseFile(saved_);
    std::remove(path_.c_str());
  }
  std::string Data(Handle h) const { return std::string(*h, size_t(mem::GetSize(h))); }

  std::string path_;
  ResFileRef saved_ = 0;
};

TEST_F(ClassicFork, AGoodForkReadsBareAndInAppleDoubleAndAppleSingleAndNeverOpensWritable) {
  const std::string fork = classicfork::MakeFork(GoodResources());
  struct Case {
    const char* what;
    std::string bytes;
    uint32_t type;
  } cases[] = {{"bare", fork, 0},
               {"AppleDouble", classicfork::Wrap(fork, classicfork::kAppleDouble, kLibraryType, kCreator), kLibraryType},
               {"AppleSingle", classicfork::Wrap(fork, classicfork::kAppleSingle, kLibraryType, kCreator), kLibraryType}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(classicfork::WriteFile(path_, c.bytes));
    EXPECT_EQ(res::FileTypeInContainer(path_.c_str()), c.type);

    EXPECT_EQ(res::Open(path_.c_str(), true), 0);
    EXPECT_EQ(res::LastError(), res::kWritePermissionErr);
    const ResFileRef f = res::Open(path_.c_str());
    ASSERT_NE(f, 0) << res::LastError();
    EXPECT_TRUE(res::IsClassicFile(f));
    EXPECT_EQ(res::Count1(kText), 2);
    EXPECT_EQ(res::Count1(kNote), 2);
    Handle h = res::Get1(kText, 128);
    ASSERT_TRUE(h);
    EXPECT_EQ(Data(h), "first");
    h = res::Get1(kText, 7);
    ASSERT_TRUE(h);
    EXPECT_EQ(Data(h), std::string("\x00\x01\x02", 3));
    h = res::Get1(kNote, -5);
    ASSERT_TRUE(h);
    EXPECT_EQ(mem::GetSize(h), 0);
    h = res::Get1(kNote, 1000);
    ASSERT_TRUE(h);
    EXPECT_EQ(Data(h), "a longer note of the file");
    EXPECT_FALSE(res::Get1(kText, 129));

    // Nothing changes such a file.
    Handle added = mem::NewHandle(4);
    res::Add(added, kText, 300, "");
    EXPECT_EQ(res::LastError(), res::kWritePermissionErr);
    mem::DisposeHandle(added);
    res::MarkChanged(res::Get1(kText, 128));
    EXPECT_EQ(res::LastError(), res::kWritePermissionErr);
    res::Close(f);
  }

  // An empty fork, as a new file of that platform, opens with nothing in it.
  ASSERT_TRUE(classicfork::WriteFile(path_, classicfork::MakeFork({})));
  const ResFileRef f = res::Open(path_.c_str());
  ASSERT_NE(f, 0);
  EXPECT_EQ(res::Count1(kText), 0);
  res::Close(f);
}

TEST_F(ClassicFork, DamagedForksAndContainersAreRefusedWhole) {
  classicfork::ForkLayout at{};
  const std::string good = classicfork::MakeFork(GoodResources(), &at);
  const uint32_t map = at.mapOffset, firstRef = map + at.firstReference;
  using Damage = std::function<void(std::string*)>;
  const auto container = [&](uint32_t magic) { return classicfork::Wrap(good, magic, kLibraryType, kCreator); };
  struct Case {
    const char* what;
    std::string base;
    Damage damage;
  } cases[] = {
      {"truncated header", good, [](std::string* b) { b->resize(10); }},
      {"data offset past the end", good, [](std::string* b) { classicfork::PutU32(b, 0, uint32_t(b->size() + 1)); }},
      {"data offset inside the header", good, [](std::string* b) { classicfork::PutU32(b, 0, 8); }},
      {"data length wrapping in 32 bits", good, [](std::string* b) { classicfork::PutU32(b, 8, 0xFFFFFFF0u); }},
      {"map offset past the end", good, [](std::string* b) { classicfork::PutU32(b, 4, 0xFFFFFFFFu); }},
      {"map length past the end", good, [](std::string* b) { classicfork::PutU32(b, 12, uint32_t(b->size())); }},
      {"map too short for its header", good, [](std::string* b) { classicfork::PutU32(b, 12, 20); }},
      {"map lying over the data", good, [&](std::string* b) { classicfork::PutU32(b, 4, at.dataOffset + 4); }},
      {"type count too big", good, [&](std::string* b) { classicfork::PutU16(b, map + at.typeList, 0x0100); }},
      {"type list past the map", good, [&](std::string* b) { classicfork::PutU16(b, map + 24, 0xFFF0); }},
      {"reference count too big", good, [&](std::string* b) { classicfork::PutU16(b, map + at.typeList + 6, 0x7000); }},
      {"reference list past the map", good, [&](std::string* b) { classicfork::PutU16(b, map + at.typeList + 8, 0xFFF0); }},
      {"reference list over the type list", good, [&](std::string* b) { classicfork::PutU16(b, map + at.typeList + 8, 0); }},
      {"two types sharing one reference list", good,
       [&](std::string* b) { classicfork::PutU16(b, map + at.typeList + 16, uint16_t(at.firstReference - at.typeList)); }},
      {"reference count reaching into the next type's", good,
       [&](std::string* b) { classicfork::PutU16(b, map + at.typeList + 6, 2); }},
      {"resource offset past the data", good,
       [&](std::string* b) { classicfork::PutU16(b, firstRef + 6, uint16_t(map - at.dataOffset)); }},
      {"resource length past the data", good, [&](std::string* b) { classicfork::PutU32(b, at.dataOffset, 4096); }},
      {"resource length wrapping in 32 bits", good,
       [&](std::string* b) { classicfork::PutU32(b, at.dataOffset, 0xFFFFFFFEu); }},
      {"name offset out of range", good, [&](std::string* b) { classicfork::PutU16(b, firstRef + 2, 0x7FFF); }},
      {"name list past the map", good, [&](std::string* b) { classicfork::PutU16(b, map + 26, 0xFFFE); }},
      {"name running past the map", good, [](std::string* b) { (*b)[b->size() - 6] = char(0xFF); }},
      {"two resources of one type and id",
       classicfork::MakeFork({{kText, 128, "one", ""}, {kNote, 1, "", ""}, {kText, 128, "two", ""}}), [](std::string*) {}},
      {"not a fork at all", "plain text, not a resource file, long enough to hold a header", [](std::string*) {}},
      {"container entry past the file", container(classicfork::kAppleDouble),
       [](std::string* b) { classicfork::PutU32(b, 26 + 12 + 8, uint32_t(b->size())); }},
      {"container entry count too big", container(classicfork::kAppleDouble),
       [](std::string* b) { classicfork::PutU16(b, 24, 0x4000); }},
      {"container of an unknown version", container(classicfork::kAppleSingle),
       [](std::string* b) { classicfork::PutU32(b, 4, 0x00030000u); }},
      {"container without a resource fork", container(classicfork::kAppleDouble),
       [](std::string* b) { classicfork::PutU32(b, 26 + 12, 1); }},
      {"container with two resource forks", container(classicfork::kAppleDouble),
       [](std::string* b) { classicfork::PutU32(b, 26, 2); }},
      {"fork cut short inside its container", container(classicfork::kAppleDouble),
       [](std::string* b) { classicfork::PutU32(b, 26 + 12 + 8, 40); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = c.base;
    c.damage(&bytes);
    std::vector<res::StoredResource> index;
    std::string reason;
    EXPECT_FALSE(res::ParseClassicFork(bytes.data(), bytes.size(), &index, &reason));
    EXPECT_TRUE(index.empty());
    EXPECT_FALSE(reason.empty());
    ASSERT_TRUE(classicfork::WriteFile(path_, bytes));
    EXPECT_EQ(res::Open(path_.c_str()), 0);
    EXPECT_EQ(res::LastError(), res::kResFileDamaged);
    EXPECT_EQ(res::CurrentFile(), saved_);
  }
  // Only the Finder information of a sound container counts.
  EXPECT_EQ(res::ContainerFileType(good.data(), good.size()), 0u);
  std::string unknown = container(classicfork::kAppleDouble);
  classicfork::PutU32(&unknown, 4, 0x00030000u);
  EXPECT_EQ(res::ContainerFileType(unknown.data(), unknown.size()), 0u);
}

// Each shorter copy of a good fork, bare and in its container, is refused,
// and every one-byte change of the fork either reads or is refused: neither
// reads past the copy, which is held in a block of exactly its size.
TEST_F(ClassicFork, EveryTruncationIsRefusedAndNoChangedByteReadsPastTheEnd) {
  const std::string fork = classicfork::MakeFork(GoodResources());
  const auto parse = [](const std::string& bytes) {
    std::unique_ptr<char[]> exact(new char[bytes.size()]);
    std::memcpy(exact.get(), bytes.data(), bytes.size());
    std::vector<res::StoredResource> index;
    std::string reason;
    return res::ParseClassicFork(exact.get(), bytes.size(), &index, &reason);
  };
  for (const std::string& whole :
       {fork, classicfork::Wrap(fork, classicfork::kAppleDouble, kLibraryType, kCreator)}) {
    ASSERT_TRUE(parse(whole));
    for (size_t n = 0; n < whole.size(); n++) EXPECT_FALSE(parse(whole.substr(0, n))) << n << " bytes";
  }
  for (size_t i = 0; i < fork.size(); i++)
    for (const unsigned char value : {0x00, 0x7F, 0x80, 0xFF}) {
      std::string changed = fork;
      changed[i] = char(value);
      parse(changed);
    }
}

}  // namespace
