// The section swappers of the legacy sectioned file on small stored
// fixtures: what each converts, what it must leave, and the counts and
// offsets from the data that it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "docfiles/section_swap.h"
#include "docfiles/struct_swap.h"
#include "drawing/elements/fast_symbol_class.h"

namespace {

using Bytes = std::vector<uint8_t>;

void PutStored16(Bytes& b, size_t at, int32_t v) {
  b[at] = uint8_t(v >> 8);
  b[at + 1] = uint8_t(v);
}

void PutStored32(Bytes& b, size_t at, int32_t v) {
  PutStored16(b, at, int32_t(uint32_t(v) >> 16));
  PutStored16(b, at + 2, v & 0xFFFF);
}

int16_t Host16(Handle h, size_t at) {
  int16_t v;
  std::memcpy(&v, *h + at, 2);
  return v;
}

int32_t Host32(Handle h, size_t at) {
  int32_t v;
  std::memcpy(&v, *h + at, 4);
  return v;
}

Handle HandleOf(const Bytes& b) { return mem::HandleFromBytes(b.data(), int32_t(b.size())); }
Bytes BytesOf(Handle h) { return Bytes(*h, *h + mem::GetSize(h)); }

struct SectionSwap : ::testing::Test {
  std::vector<Handle> handles;
  void SetUp() override {
    ASSERT_TRUE(SwapIt(kSwapBeginIndex, 0, 0, 0, 70));
  }
  void TearDown() override {
    for (Handle h : handles) mem::DisposeHandle(h);
    // Ends every pass still open (an end without one is refused).
    for (int open = 0; open < 16 && SwapIt(kSwapEndIndex, 0, 0, 0, 70); ++open) {
    }
  }
  Handle Keep(const Bytes& b) {
    handles.push_back(HandleOf(b));
    return handles.back();
  }
};

TEST_F(SectionSwap, NotebookSheetsByVersion) {
  Bytes stored(1908 + 2 * 1166, 0xAB);
  for (int sheet = 0; sheet < 2; sheet++) {
    PutStored16(stored, 1908 + 1166 * sheet + 64, 100 + sheet);
    PutStored16(stored, 1908 + 1166 * sheet + 1164, 7);
  }
  PutStored32(stored, 32, 0x10000000);
  for (int16_t version : {32, 33}) {
    SCOPED_TRACE(version);
    Handle h = Keep(stored);
    ASSERT_TRUE(SwapNotebook(h, 2, version));
    EXPECT_EQ(Host32(h, 32), 0x10000000);
    for (int sheet = 0; sheet < 2; sheet++) {
      const size_t s = 1908 + 1166 * size_t(sheet);
      EXPECT_EQ(Host16(h, s + 64), 100 + sheet);
      EXPECT_EQ(Host16(h, s + 1164), version < 33 ? 0 : 7);
      EXPECT_EQ(Bytes(*h + s + 1146, *h + s + 1156), Bytes(10, 0));
    }
  }
  // A sheet count the data cannot hold is refused, the bytes untouched.
  for (int32_t count : {3, -1, 0x7FFFFFFF}) {
    Handle h = Keep(stored);
    EXPECT_FALSE(SwapNotebook(h, count, 33));
    EXPECT_EQ(BytesOf(h), stored);
  }
}

TEST_F(SectionSwap, ElementTablesTellTextFromGraphicAttributes) {
  Bytes stored(20 + 2 * 128, 0);
  PutStored16(stored, 16, 2);
  PutStored16(stored, 20 + 0, 34);             // a text element, flag 0x20
  PutStored32(stored, 20 + 12, 0x20);
  PutStored16(stored, 20 + 56, 0x0102);        // a text record starts with a 16-bit value
  PutStored16(stored, 20 + 128 + 0, 3);        // a rectangle
  PutStored16(stored, 20 + 128 + 56, 0x0102);  // a graphic record starts with bytes
  Handle h = Keep(stored);
  ASSERT_TRUE(SwapFileSection(10, h, 0, 1, 40));
  EXPECT_EQ(Host16(h, 16), 2);
  EXPECT_EQ((*h)[4], 1);
  EXPECT_EQ(Host16(h, 20 + 56), 0x0102);
  EXPECT_EQ(uint8_t((*h)[20 + 128 + 56]), 0x01);
  EXPECT_EQ(Host16(h, 20 + 128), 3);
  // More records than the table holds.
  PutStored16(stored, 16, 3);
  Handle tooMany = Keep(stored);
  EXPECT_FALSE(SwapFileSection(10, tooMany, 0, 1, 40));
  EXPECT_EQ(BytesOf(tooMany), stored);
}

TEST_F(SectionSwap, ElementDataByKind) {
  uint8_t element[128] = {};
  const int16_t old = 36;
  std::memcpy(element, &old, 2);
  Handle data = Keep(Bytes{1, 2, 3, 4});
  ASSERT_TRUE(SwapFileSection(10, data, intptr_t(element), 0, 40));
  int16_t kind;
  std::memcpy(&kind, element, 2);
  EXPECT_EQ(kind, 13);
  EXPECT_EQ(BytesOf(data), (Bytes{1, 2, 3, 4}));
  EXPECT_FALSE(SwapFileSection(10, data, 0, 0, 40));  // no element
  // A poly-polygon whose group count reaches past the data.
  Bytes poly(8 + 2 + 8, 0);
  PutStored32(poly, 4, 2);
  PutStored16(poly, 8, 1);
  const int16_t multi = 48;
  std::memcpy(element, &multi, 2);
  EXPECT_FALSE(SwapFileSection(10, Keep(poly), intptr_t(element), 0, 40));
  PutStored32(poly, 4, 1);
  Handle one = Keep(poly);
  ASSERT_TRUE(SwapFileSection(10, one, intptr_t(element), 0, 40));
  EXPECT_EQ(Host32(one, 4), 1);
  EXPECT_EQ(Host16(one, 8), 1);
}

// A fast-symbol element's data: the header's flags and each whole member
// (highlight, part, series, category, anchor) in host order; an element
// with no members converts too.
TEST_F(SectionSwap, FastSymbolDataConvertsItsHeaderAndEveryMember) {
  uint8_t element[128] = {};
  const int16_t kind = kKindFastSymbol;
  std::memcpy(element, &kind, 2);
  Bytes stored(kFastSymbolHeader + 2 * sizeof(FastSymbolMember), 0);
  PutStored32(stored, 0, kFastShadowed | kFastOwnFormats);
  const FastSymbolMember want[2] = {{1, -42, 2, 5, 1000, -2000}, {0, -43, 3, 300, -70000, 65536}};
  for (size_t i = 0; i < 2; ++i) {
    const size_t at = kFastSymbolHeader + 16 * i;
    PutStored16(stored, at, want[i].flags);
    PutStored16(stored, at + 2, want[i].partId);
    PutStored16(stored, at + 4, want[i].series);
    PutStored16(stored, at + 6, want[i].category);
    PutStored32(stored, at + 8, want[i].anchorV);
    PutStored32(stored, at + 12, want[i].anchorH);
  }
  Handle data = Keep(stored);
  ASSERT_TRUE(SwapFileSection(10, data, intptr_t(element), 0, 40));
  EXPECT_EQ(uint32_t(Host32(data, 0)), kFastShadowed | kFastOwnFormats);
  ASSERT_EQ(GetNumberOfFastSymbols(data), 2);
  for (size_t i = 0; i < 2; ++i) {
    FastSymbolMember got;
    std::memcpy(&got, *data + kFastSymbolHeader + 16 * i, sizeof got);
    EXPECT_EQ(got.flags, want[i].flags) << i;
    EXPECT_EQ(got.partId, want[i].partId) << i;
    EXPECT_EQ(got.series, want[i].series) << i;
    EXPECT_EQ(got.category, want[i].category) << i;
    EXPECT_EQ(got.anchorV, want[i].anchorV) << i;
    EXPECT_EQ(got.anchorH, want[i].anchorH) << i;
  }
  Handle none = Keep(Bytes{0, 0, 0, 1});
  ASSERT_TRUE(SwapFileSection(10, none, intptr_t(element), 0, 40));
  EXPECT_EQ(Host32(none, 0), 1);
}

TEST_F(SectionSwap, PrintRecordsBySize) {
  struct Case {
    size_t size;
    bool ok;
  } cases[] = {{119, false}, {120, true}, {179, false}, {180, true}, {200, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    Bytes b(c.size, 0);
    PutStored16(b, 4, 0x1234);
    Handle h = Keep(b);
    EXPECT_EQ(SwapFileSection(7, h, 0, 0, 40) != 0, c.ok);
    if (c.ok) { EXPECT_EQ(Host16(h, 4), 0x1234); }
  }
}

TEST_F(SectionSwap, FontNamesOfTheOtherPlatformAreMapped) {
  Bytes table(2 * 68, 0);
  std::memcpy(table.data(), "Helv", 4);
  std::memcpy(table.data() + 68, "Zz Unknown Face", 15);
  PutStored16(table, 64, 21);
  Handle h = Keep(table);
  ASSERT_TRUE(SwapFileSection(14, h, 0, 0, 40));
  EXPECT_STREQ(reinterpret_cast<const char*>(*h), "Helvetica");
  EXPECT_STREQ(reinterpret_cast<const char*>(*h + 68), "Helvetica");
  EXPECT_EQ(Host16(h, 64), 21);
}

TEST_F(SectionSwap, PackedTextsOfVersionTwoStartTheirRulerAt120) {
  Bytes text(120 + 22 + 14, 0);
  text[0] = 2;
  PutStored32(text, 6, 22);     // the ruler: five values and no tab stops
  PutStored32(text, 14, 14);    // one line record
  PutStored32(text, 120, 0x01020304);
  Handle h = Keep(text);
  ASSERT_TRUE(SwapPackedText(reinterpret_cast<uint8_t*>(*h), int32_t(text.size()), 40));
  EXPECT_EQ(Host32(h, 120), 0x01020304);
  EXPECT_EQ(Host32(h, 6), 22);
  // Sizes that reach past the text are refused.
  PutStored32(text, 14, 0x40000000);
  Handle bad = Keep(text);
  EXPECT_FALSE(SwapPackedText(reinterpret_cast<uint8_t*>(*bad), int32_t(text.size()), 40));
  EXPECT_EQ(BytesOf(bad), text);
}

TEST_F(SectionSwap, CountsAndOffsetsFromTheDataAreBounded) {
  Bytes sorter(374 + 90, 0);
  PutStored16(sorter, 258, 2);
  EXPECT_FALSE(SwapFileSection(21, Keep(sorter), 0, 1, 40));
  PutStored16(sorter, 258, 1);
  EXPECT_TRUE(SwapFileSection(21, Keep(sorter), 0, 1, 40));
  // A cell grid whose rows and columns reach past the data.
  Bytes grid(4 + 18 + 4, 0);
  PutStored32(grid, 0, 4);
  PutStored16(grid, 4, 100);
  EXPECT_FALSE(SwapFileSection(2, Keep(grid), 0, 0, 40));
  // One cell whose offset lies past the data.
  PutStored16(grid, 4, 0);
  PutStored32(grid, 4 + 18, 0x00FFFFF0);
  EXPECT_FALSE(SwapFileSection(2, Keep(grid), 0, 0, 40));
  PutStored32(grid, 4 + 18, 0);
  EXPECT_TRUE(SwapFileSection(2, Keep(grid), 0, 0, 40));
  Bytes colours = {0x40, 0x00, 1, 2};
  EXPECT_FALSE(SwapFileSection(16, Keep(colours), 0, 0, 40));
  EXPECT_FALSE(SwapFileSection(23, Keep(colours), 0, 0, 40));
  EXPECT_TRUE(SwapFileSection(6, Keep(colours), 0, 0, 40));
  EXPECT_FALSE(SwapDrawSpare(Keep(Bytes{0, 9, 0, 0}), 0, 24, 40));
  EXPECT_FALSE(SwapDrawSpare(Keep(Bytes{0, 0}), 0, 27, 40));
}

}  // namespace
