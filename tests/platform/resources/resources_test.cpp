// The resource layer: files compiled from sources, lookup by type and id,
// string lists, the file chain, release and detach, and damaged files.

#include "platform/resources/resources.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/resources/flippers.h"
#include "platform/resources/resource_format.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr ResType kTest = res::FourCC("TEST");

int16_t Word(Handle h, int offset) {
  int16_t v;
  std::memcpy(&v, *h + offset, 2);
  return v;
}

// Writes the bytes as the file name in the test's scratch folder.
std::string WriteTemp(const testscratch::Folder& scratch, const std::string& name, const std::string& bytes) {
  std::string path = scratch.File(name);
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return path;
}

std::string BuildFile(std::vector<res::ResourceToWrite> resources) {
  std::string bytes, reason;
  EXPECT_TRUE(res::BuildResourceFile(std::move(resources), &bytes, &reason)) << reason;
  return bytes;
}

// Opens the test file for one test and closes it afterwards.
class ResourceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = res::Open(QP_TEST_RSRC);
    ASSERT_NE(file_, 0) << res::LastError();
  }
  void TearDown() override { res::Close(file_); }
  ResFileRef file_ = 0;
};

TEST_F(ResourceFileTest, StringListLoadsFlippedAndYieldsItsItems) {
  Handle list = res::Get(res::kStringListType, 1000);
  ASSERT_TRUE(list);
  EXPECT_EQ(res::LastError(), kNoErr);
  EXPECT_TRUE(mem::GetState(list) & kHandleResource);
  EXPECT_EQ(Word(list, 0), 4);  // the count, in host order
  EXPECT_EQ(res::GetIndexedString(1000, 1), "First");
  EXPECT_EQ(res::GetIndexedString(1000, 2), "");
  EXPECT_EQ(res::GetIndexedString(1000, 3), "caf\x8E");  // stored in MacRoman
  EXPECT_EQ(res::GetIndexedString(1000, 4), "Last item");
  for (int16_t beyond : {0, 5, -1}) {
    EXPECT_EQ(res::GetIndexedString(1000, beyond), "") << beyond;
    EXPECT_EQ(res::LastError(), kNoErr);
  }
  EXPECT_EQ(res::GetIndexedString(1001, 1), "");
}

TEST_F(ResourceFileTest, PatternListYieldsItsPatternsByNumberAndNothingBeyond) {
  Pattern p{};
  ASSERT_TRUE(res::GetIndexedPattern(1000, 2, &p));
  EXPECT_EQ(p.pat[0], 0xF0);
  EXPECT_EQ(p.pat[7], 0x80);
  ASSERT_TRUE(res::GetIndexedPattern(1000, 1, &p));
  EXPECT_EQ(p.pat[7], 0x08);
  // Outside the list, a list cut short, or no list: the empty pattern.
  const struct {
    int16_t list, index;
  } missing[] = {{1000, 0}, {1000, 3}, {1000, -1}, {1001, 2}, {999, 1}};
  for (const auto& m : missing) {
    std::memset(p.pat, 0xEE, sizeof p.pat);
    EXPECT_FALSE(res::GetIndexedPattern(m.list, m.index, &p)) << m.list << " " << m.index;
    for (uint8_t row : p.pat) EXPECT_EQ(row, 0) << m.list << " " << m.index;
  }
  ASSERT_TRUE(res::GetIndexedPattern(1001, 1, &p));
  EXPECT_EQ(p.pat[0], 0xFF);
}

TEST_F(ResourceFileTest, MissingResourceAnswersNullWithTheError) {
  EXPECT_EQ(res::Get(res::kStringListType, 999), nullptr);
  EXPECT_EQ(res::LastError(), res::kResNotFound);
  EXPECT_EQ(res::Get1(res::FourCC("NONE"), 1000), nullptr);
  EXPECT_EQ(res::LastError(), res::kResNotFound);
  EXPECT_EQ(res::GetIndexedString(999, 1), "");
  EXPECT_EQ(res::LastError(), res::kResNotFound);
}

TEST_F(ResourceFileTest, LoadedResourceIsSharedUntilReleasedOrDetached) {
  Handle a = res::Get(kTest, 1);
  ASSERT_TRUE(a);
  EXPECT_EQ(res::Get(kTest, 1), a);
  res::Release(a);
  EXPECT_EQ(res::LastError(), kNoErr);
  EXPECT_FALSE(mem::IsHandle(a));

  Handle b = res::Get(kTest, 1);
  ASSERT_TRUE(b);
  res::Detach(b);
  EXPECT_EQ(res::LastError(), kNoErr);
  EXPECT_FALSE(res::IsResource(b));
  EXPECT_FALSE(mem::GetState(b) & kHandleResource);
  Handle c = res::Get(kTest, 1);  // a fresh copy; b is the caller's now
  EXPECT_NE(c, b);
  res::Close(file_);
  file_ = 0;
  EXPECT_FALSE(mem::IsHandle(c));  // closing frees what is still attached
  EXPECT_TRUE(mem::IsHandle(b));   // but not what was detached
  mem::DisposeHandle(b);

  res::Release(b);  // not a resource (any more)
  EXPECT_EQ(res::LastError(), res::kResNotFound);
  file_ = res::Open(QP_TEST_RSRC);
}

TEST_F(ResourceFileTest, HandleFreedBehindTheLayersBackIsLoadedAgain) {
  Handle a = res::Get(kTest, 2);
  ASSERT_TRUE(a);
  mem::DisposeHandle(a);
  Handle b = res::Get(kTest, 2);
  ASSERT_TRUE(b);
  EXPECT_TRUE(mem::IsHandle(b));
  EXPECT_EQ(mem::GetSize(b), 4);
}

TEST_F(ResourceFileTest, OutOfMemoryAnswersNullWithTheMemoryError) {
  size_t budget = mem::GetBudget();
  mem::SetBudget(mem::BytesInUse());
  EXPECT_EQ(res::Get(res::kStringListType, 1000), nullptr);
  EXPECT_EQ(res::LastError(), kMemFullErr);
  mem::SetBudget(budget);
  EXPECT_TRUE(res::Get(res::kStringListType, 1000));
}

TEST_F(ResourceFileTest, ChainSearchesFromTheCurrentFileDownward) {
  const testscratch::Folder scratch("resources");
  std::string path = WriteTemp(scratch, "chain.rsrc", BuildFile({
      {kTest, 1, "", std::string("\0\0\0\x07", 4)},  // hides the test file's TEST 1
      {kTest, 3, "", std::string("\0\0\0\x09", 4)},
  }));
  ResFileRef top = res::Open(path.c_str());
  ASSERT_NE(top, 0);
  EXPECT_EQ(res::CurrentFile(), top);
  EXPECT_EQ(res::Count1(kTest), 2);
  EXPECT_EQ((*res::Get(kTest, 1))[3], 7);
  EXPECT_TRUE(res::Get(kTest, 2));    // found in the older file
  EXPECT_FALSE(res::Get1(kTest, 2));  // not in the current one
  EXPECT_EQ(res::Open(path.c_str()), top);  // already open

  res::UseFile(file_);  // the older file does not see the newer one
  EXPECT_EQ((*res::Get(kTest, 1))[3], 4);
  EXPECT_FALSE(res::Get(kTest, 3));
  res::UseFile(0);  // the system file is empty
  EXPECT_FALSE(res::Get(kTest, 1));
  res::UseFile(12345);
  EXPECT_EQ(res::LastError(), res::kResFileNotOpen);

  res::UseFile(top);
  res::Close(top);
  EXPECT_EQ(res::CurrentFile(), file_);
  res::Close(top);
  EXPECT_EQ(res::LastError(), res::kResFileNotOpen);
}

TEST_F(ResourceFileTest, FlipperResultDecidesTheLoad) {
  auto refuse = [](ResType, ResType, int16_t, void*, int32_t, bool, void*) -> int32_t {
    return res::kFlipperSizeErr;
  };
  auto decline = [](ResType, ResType, int16_t, void*, int32_t, bool, void*) -> int32_t {
    return res::kFlipperDeclined;
  };
  auto swap = [](ResType, ResType, int16_t, void* data, int32_t, bool, void*) -> int32_t {
    SwapBytes32(data);
    return kNoErr;
  };
  EXPECT_EQ(res::InstallFlipper(res::FourCC("data"), kTest, swap, nullptr), kParamErr);

  ASSERT_EQ(res::InstallFlipper(res::kResourceDomain, kTest, refuse, nullptr), kNoErr);
  EXPECT_EQ(res::Get(kTest, 2), nullptr);
  EXPECT_EQ(res::LastError(), res::kFlipperSizeErr);

  res::InstallFlipper(res::kResourceDomain, kTest, decline, nullptr);
  Handle stored = res::Get(kTest, 2);
  ASSERT_TRUE(stored);
  EXPECT_EQ(std::string(*stored, 4), std::string("\xFF\xFF\xFF\xFE", 4));
  res::Release(stored);

  res::InstallFlipper(res::kResourceDomain, kTest, swap, nullptr);
  Handle host = res::Get(kTest, 1);
  ASSERT_TRUE(host);
  int32_t v;
  std::memcpy(&v, *host, 4);
  EXPECT_EQ(v, 0x01020304);
  res::Release(host);
  res::InstallFlipper(res::kResourceDomain, kTest, nullptr, nullptr);
}

TEST_F(ResourceFileTest, DamagedStringListYieldsNothingBeyondItsData) {
  const testscratch::Folder scratch("resources");
  // The count claims 5 items, the data holds 2 and half of a third.
  std::string data("\x00\x05\x02" "ab" "\x01" "c" "\x09" "xy", 10);
  std::string path = WriteTemp(scratch, "damaged-list.rsrc", BuildFile({{res::kStringListType, 7, "", data}}));
  ResFileRef f = res::Open(path.c_str());
  ASSERT_NE(f, 0);
  EXPECT_EQ(res::GetIndexedString(7, 2), "c");
  EXPECT_EQ(res::GetIndexedString(7, 3), "");
  EXPECT_EQ(res::GetIndexedString(7, 5), "");
  res::Close(f);
}

TEST(ResourceFile, DamagedFilesAreRefused) {
  const testscratch::Folder scratch("resources");
  const std::string good = BuildFile({{kTest, 1, "one", "abcd"}, {kTest, 2, "", "efgh"}});
  auto with = [&](size_t at, std::string bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  // Index entries start at 16; entry 0's name offset at 24, data offset at
  // 28 and length at 32; entry 1's id at 40.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() - 1)},
      {"trailing bytes", good + "x"},
      {"header only", good.substr(0, 16)},
      {"wrong magic", with(0, "QPRX")},
      {"unknown version", with(4, std::string("\0\x02", 2))},
      {"entry count past the end", with(8, std::string("\0\0\x10\0", 4))},
      {"data past the end", with(32, std::string("\0\0\0\x40", 4))},
      {"data offset past the end", with(28, std::string("\x7F\xFF\xFF\xFF", 4))},
      {"data inside the index", with(28, std::string("\0\0\0\x10", 4))},
      {"name past the end", with(24, std::string("\0\0\x10\0", 4))},
      {"duplicate entry", with(40, std::string("\0\x01", 2))},
  };
  for (const auto& c : cases) {
    std::string path = WriteTemp(scratch, "damaged.rsrc", c.bytes);
    EXPECT_EQ(res::Open(path.c_str()), 0) << c.name;
    EXPECT_EQ(res::LastError(), res::kResFileDamaged) << c.name;
  }
  std::string path = WriteTemp(scratch, "good.rsrc", good);
  ResFileRef f = res::Open(path.c_str());
  EXPECT_NE(f, 0);
  res::Close(f);
  EXPECT_EQ(res::Open("/nonexistent/Localizable.rsrc"), 0);
  EXPECT_EQ(res::LastError(), res::kFileNotFoundErr);
}

TEST(ApplicationResources, FoundFromTheExecutableWithTheStartUpResources) {
  EXPECT_EQ(res::BundleFolder(), std::string(QP_BUILD_DIR) + "/bundle");
  ResFileRef app = res::OpenApplicationResources();
  ASSERT_NE(app, 0) << res::LastError();
  EXPECT_EQ(res::GetIndexedString(12345, 1), "Symbol");

  ASSERT_EQ(res::InstallFlipper(res::kResourceDomain, res::FourCC("CNFG"), FlipCNFG, nullptr), kNoErr);
  ASSERT_EQ(res::InstallFlipper(res::kResourceDomain, res::FourCC("DASH"), FlipDASH, nullptr), kNoErr);
  Handle config = res::Get(res::FourCC("CNFG"), 128);
  ASSERT_TRUE(config);
  EXPECT_EQ(mem::GetSize(config), 8);
  EXPECT_EQ((*config)[4], 70);  // size of raised and lowered characters
  Handle dashes = res::Get(res::FourCC("DASH"), 128);
  ASSERT_TRUE(dashes);
  int16_t styles = Word(dashes, 0);
  EXPECT_GE(styles, 1);
  EXPECT_LE(styles, 15);
  EXPECT_EQ(mem::GetSize(dashes), 2 + 7 * styles);
  for (int k = 0; k < styles; k++) EXPECT_LE((*dashes)[2 + 7 * k], 6) << "style " << k + 1;
  res::InstallFlipper(res::kResourceDomain, res::FourCC("CNFG"), nullptr, nullptr);
  res::InstallFlipper(res::kResourceDomain, res::FourCC("DASH"), nullptr, nullptr);
  res::Close(app);

  ResFileRef explicitFile = res::OpenApplicationResources(QP_TEST_RSRC);
  EXPECT_NE(explicitFile, 0);
  EXPECT_TRUE(res::Get(kTest, 1));
  res::Close(explicitFile);
}

}  // namespace
