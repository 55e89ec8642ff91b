// Damaged legacy sections: stored fixtures of the counted sections, cut at
// every length of a coarse grid and with their counts and offsets set to 0,
// -1 and huge values. Each is refused or converted within its bytes; under
// the sanitizer build nothing reads or writes outside them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "docfiles/naturalization.h"
#include "docfiles/section_swap.h"
#include "docfiles/struct_swap.h"
#include "foundation/messages.h"
#include "tests/docfiles/legacy_damage.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Stored {
  Bytes b;
  explicit Stored(size_t n = 0) : b(n, 0) {}
  Stored& At16(size_t at, int32_t v) {
    b[at] = uint8_t(v >> 8);
    b[at + 1] = uint8_t(v);
    return *this;
  }
  Stored& At32(size_t at, int32_t v) {
    At16(at, int32_t(uint32_t(v) >> 16));
    return At16(at + 2, v & 0xFFFF);
  }
};

// A section, its kind and selector, and the places of its counts and
// offsets (width 2 or 4).
struct Fixture {
  const char* name;
  int16_t kind;
  intptr_t p3;
  Bytes bytes;
  std::vector<std::pair<size_t, int>> counts;
};

std::vector<Fixture> Fixtures() {
  std::vector<Fixture> out;
  // A gather list of one item: a count of one rectangle entry.
  Stored gather(16 + 6 + 14);
  gather.At32(0, 36).At16(8, 1).At16(10, 2).At16(16, 2).At32(18, 22).At16(22, 1);
  gather.b[4] = 1;
  out.push_back({"gather list", 3, 0, gather.b, {{0, 4}, {8, 2}, {12, 4}, {18, 4}, {22, 2}}});
  // A cell grid of one row and two columns, one cell holding a value.
  // The head at 4, the cells from 4 + 26; the second cell at offset 1 there.
  Stored grid(4 + 18 + 8 + 1 + 14);
  grid.At32(0, 4).At16(4, 0).At16(6, 1).At32(10, 26).At32(22 + 4, 1);
  grid.b[4 + 26 + 1] = 0x40;  // the cell's flags byte (stored first): a value follows
  out.push_back({"cell grid", 2, 0, grid.b, {{0, 4}, {4, 2}, {6, 2}, {10, 4}, {22, 4}, {26, 4}}});
  // An element table of one record.
  Stored table(20 + 128);
  table.At16(16, 1).At16(20, 3);
  out.push_back({"element table", 10, 1, table.b, {{16, 2}, {12, 4}}});
  // The slide sorter with one slide, the transitions with one entry.
  Stored sorter(374 + 90);
  sorter.At16(258, 1);
  out.push_back({"slide sorter", 21, 1, sorter.b, {{258, 2}}});
  Stored transitions(4 + 100);
  transitions.At16(2, 1);
  out.push_back({"slide transitions", 21, 0, transitions.b, {{2, 2}}});
  // A notebook of one sheet.
  Stored notebook(1908 + 1166);
  out.push_back({"notebook", 1, 1, notebook.b, {}});
  // An outline of two version-2 entries, a colour list of one colour.
  Stored outline(26 + 44);
  outline.At16(24, 2);
  out.push_back({"outline", 19, 0, outline.b, {{24, 2}}});
  Stored colours(2 + 16);
  colours.At16(0, 1);
  out.push_back({"colours", 16, 0, colours.b, {{0, 2}}});
  // A calculation list of one empty token stream.
  Stored calc(16 + 6 + 1);
  calc.At32(0, 23).At16(8, 1).At16(16, 1).At32(18, 22);
  calc.b[4] = 1;
  out.push_back({"calculation list", 13, 0, calc.b, {{0, 4}, {8, 2}, {18, 4}}});
  return out;
}

struct DamagedSections : ::testing::Test {
  void SetUp() override {
    ShowNoWindows = true;
    ASSERT_TRUE(Naturalization(1));
    ASSERT_TRUE(SwapIt(kSwapBeginIndex, 0, 0, 0, 70));
  }
  void TearDown() override {
    // Ends every pass still open (an end without one is refused).
    for (int open = 0; open < 16 && SwapIt(kSwapEndIndex, 0, 0, 0, 70); ++open) {
    }
    EXPECT_TRUE(Naturalization(0));
  }
  static int16_t Swap(const Fixture& f, const Bytes& bytes) {
    Handle h = mem::HandleFromBytes(bytes.data(), int32_t(bytes.size()));
    const int16_t ok = SwapIt(f.kind, SwapHandleArg(h), 0, f.p3, 35);
    mem::DisposeHandle(h);
    ConvertEveryWay(bytes.data(), bytes.size());
    return ok;
  }
};

TEST_F(DamagedSections, TheFixturesThemselvesConvert) {
  for (const Fixture& f : Fixtures()) EXPECT_TRUE(Swap(f, f.bytes)) << f.name;
}

TEST_F(DamagedSections, EveryCutOnACoarseGridIsHandled) {
  for (const Fixture& f : Fixtures()) {
    const size_t step = f.bytes.size() / 16 + 1;
    for (size_t cut = 0; cut < f.bytes.size(); cut += step) {
      const Bytes cutShort(f.bytes.begin(), f.bytes.begin() + long(cut));
      const int16_t ok = Swap(f, cutShort);
      if (cut < 2) { EXPECT_FALSE(ok) << f.name << " cut at " << cut; }
    }
  }
}

TEST_F(DamagedSections, CountsAndOffsetsOfZeroMinusOneAndHugeAreHandled) {
  for (const Fixture& f : Fixtures())
    for (const auto& place : f.counts)
      for (int32_t value : {0, -1, 0x7FFF, 0x7FFFFFFF, int32_t(0x80000000)}) {
        Stored damaged;
        damaged.b = f.bytes;
        if (place.second == 2) damaged.At16(place.first, value);
        else damaged.At32(place.first, value);
        const int16_t ok = Swap(f, damaged.b);
        // A count of -1 or one far beyond the data is refused (an outline
        // lowers a count its data cannot hold instead).
        const bool lowers = f.kind == 19 && value == 0x7FFF;
        if ((value == -1 || value == 0x7FFF) && place.second == 2 && f.kind != 3 && f.kind != 13 && !lowers) {
          EXPECT_FALSE(ok) << f.name << " at " << place.first << " " << value;
        }
      }
  // The sheet count comes from the file header: beyond the data it is refused.
  for (intptr_t sheets : {intptr_t(2), intptr_t(-1), intptr_t(0x7FFF)}) {
    Fixture notebook = Fixtures()[5];
    notebook.p3 = sheets;
    EXPECT_FALSE(Swap(notebook, notebook.bytes)) << sheets;
  }
}

}  // namespace
