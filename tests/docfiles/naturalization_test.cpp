// Naturalization of 80-bit slots: the rounding to 13 digits, the layouts'
// slot positions, the counted index and the bounded special kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "docfiles/naturalization.h"
#include "foundation/messages.h"

namespace {

std::vector<uint8_t> ExtendedSlot(double v) {
  std::vector<uint8_t> slot(10);
  DoubleToExtended80(v, slot.data());
  return slot;
}

double ToNative(double stored) {
  std::vector<uint8_t> slot = ExtendedSlot(stored);
  EXPECT_TRUE(NaturalizeDouble(slot.data(), kToNative));
  double d;
  std::memcpy(&d, slot.data(), 8);
  return d;
}

struct Published : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(Naturalization(1));
    ASSERT_TRUE(LockNaturalization(1));
  }
  void TearDown() override {
    EXPECT_TRUE(LockNaturalization(0));
    EXPECT_TRUE(Naturalization(0));
  }
};

TEST(Naturalize, RoundsStoredValuesToThirteenDigits) {
  EXPECT_EQ(ToNative(1.0), 1.0);
  EXPECT_EQ(ToNative(1.0 / 3.0), 0.3333333333333);
  EXPECT_EQ(ToNative(123456.789), 123456.789);
  EXPECT_EQ(ToNative(2.0 / 3.0 * 1e5), 66666.66666667);  // log10 4.82 rounds to 5
  EXPECT_EQ(ToNative(-0.1), -0.1);
}

// The missing value and the far ends of the range are data, not noise.
TEST(Naturalize, KeepsNaNInfinitiesAndExtremeMagnitudes) {
  EXPECT_TRUE(std::isnan(ToNative(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(ToNative(HUGE_VAL), HUGE_VAL);
  EXPECT_EQ(ToNative(-HUGE_VAL), -HUGE_VAL);
  EXPECT_EQ(ToNative(5e-301), 5e-301);
  EXPECT_EQ(ToNative(2e300), 2e300);
  EXPECT_EQ(ToNative(0.0), 0.0);
}

TEST(Naturalize, FileFormRoundTripKeepsTheBytes) {
  for (double v : {1.0, -2.5, 1e-310, 3.0e200}) {
    std::vector<uint8_t> stored = ExtendedSlot(v);
    std::vector<uint8_t> slot = stored;
    NaturalizeDouble(slot.data(), kToNative);
    NaturalizeDouble(slot.data(), kToFileForm);
    EXPECT_EQ(slot, stored) << v;
  }
  // The known encoding of 1.0: significand 0x8000..., exponent 0x3FFF.
  EXPECT_EQ(ExtendedSlot(1.0), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
}

// A layout converts exactly the slots listed for it: a walk in file form
// must equal converting those offsets one by one.
TEST_F(Published, LayoutsConvertTheirSlotsAndNothingElse) {
  struct Case {
    int16_t code;
    int32_t size;
    std::vector<int32_t> slots;
  };
  const Case cases[] = {
      {-101, 60, {0, 10, 20, 30, 40, 50}},
      {-107, 166, {38, 48, 58, 70, 96, 106, 120, 146, 156}},
      {-110, 56, {12, 22, 32, 42}},
      {-115, 58, {26, 36, 46}},
      {-123, 66, {2, 12, 22, 34, 44, 54}},
      {-124, 206, {2, 12, 22, 34, 44, 54, 68, 78, 88, 100, 110, 120, 134, 144, 154, 166, 176, 186}},
      {-130, 402, {10, 20, 30, 42, 66, 146, 292, 302, 312, 322, 332, 342, 352, 372, 382, 392}},
      {-133, 92, {18}},
      {-135, 130, {16, 26}},
      {-139, 20, {8}},
      {-141, 94, {38, 48, 58, 70}},
      {-102, 126, {6, 16, 40, 50}},
      {-102, 50, {6, 16}},  // a short window record: only as far as it reaches
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> walked(size_t(c.size));
    for (size_t i = 0; i < walked.size(); i++) walked[i] = uint8_t(i * 7 + 1);
    std::vector<uint8_t> expected = walked;
    for (int32_t at : c.slots) NaturalizeDouble(expected.data() + at, kToFileForm);
    EXPECT_TRUE(NaturalizeStructure(walked.data(), c.size, c.code, kToFileForm)) << c.code;
    EXPECT_EQ(walked, expected) << c.code << " size " << c.size;
  }
}

TEST_F(Published, AxisRecordConvertsExactlyNineSlots) {
  std::vector<uint8_t> axis(166, 0xA5);
  const int32_t slots[] = {38, 48, 58, 70, 96, 106, 120, 146, 156};
  for (int32_t at : slots) DoubleToExtended80(at + 0.5, axis.data() + at);
  std::vector<uint8_t> before = axis;
  ASSERT_TRUE(NaturalizeAxisFormat(axis.data(), kToNative));
  int32_t changedSlots = 0;
  for (int32_t at : slots) {
    double d;
    std::memcpy(&d, axis.data() + at, 8);
    EXPECT_EQ(d, at + 0.5);
    changedSlots++;
    std::memcpy(axis.data() + at, before.data() + at, 10);  // leave only untouched bytes to compare
  }
  EXPECT_EQ(changedSlots, 9);
  EXPECT_EQ(axis, before);
}

TEST_F(Published, DataChecksCountsAndMultiples) {
  std::vector<uint8_t> two(120, 0);
  EXPECT_TRUE(NaturalizeData(two.data(), 120, -101, kToFileForm));
  EXPECT_FALSE(NaturalizeData(two.data(), 130, -101, kToFileForm));  // two elements, not a multiple of 60
  EXPECT_FALSE(NaturalizeData(two.data(), 20, -150, kToFileForm));   // no such code
  EXPECT_EQ(NaturalDataSize(-1), 10);
  EXPECT_EQ(NaturalDataSize(-106), 1220);
  EXPECT_EQ(NaturalDataSize(-142), 0);
}

TEST(NaturalizeIndex, CountsItsUsers) {
  EXPECT_FALSE(Naturalization(0));  // an end with no begin
  ASSERT_TRUE(Naturalization(1));
  ASSERT_TRUE(Naturalization(1));
  ASSERT_TRUE(Naturalization(0));
  ASSERT_TRUE(LockNaturalization(1));  // the index is still there
  EXPECT_FALSE(LockNaturalization(1));
  EXPECT_EQ(NaturalDataSize(-107), 166);
  ASSERT_TRUE(LockNaturalization(0));
  EXPECT_FALSE(LockNaturalization(0));
  ASSERT_TRUE(Naturalization(0));
  EXPECT_FALSE(LockNaturalization(1));  // released
  EXPECT_EQ(NaturalDataSize(-107), -1);
  EXPECT_FALSE(Naturalization(0));
  ASSERT_TRUE(Naturalization(1));  // rebuilt
  EXPECT_TRUE(LockNaturalization(1));
  EXPECT_TRUE(LockNaturalization(0));
  EXPECT_TRUE(Naturalization(0));
}

// One constant token (sub-kind 1, opcode 5, 10 operand bytes), an operator
// without operands and the end token.
std::vector<uint8_t> TokenStreamBytes(double constant) {
  std::vector<uint8_t> s = {1, 5, 10, 0};
  std::vector<uint8_t> slot = ExtendedSlot(constant);
  s.insert(s.end(), slot.begin(), slot.end());
  s.insert(s.end(), {0, 0x83, 0, 0});
  return s;
}

TEST_F(Published, TokenStreamsConvertConstantsAndStayInBounds) {
  std::vector<uint8_t> s = TokenStreamBytes(0.25);
  uint8_t* p = s.data();
  ASSERT_TRUE(NaturalizeFormulaTokens(&p, s.data() + s.size(), kToNative));
  EXPECT_EQ(p, s.data() + 17);  // one byte past the end token's start
  double d;
  std::memcpy(&d, s.data() + 4, 8);
  EXPECT_EQ(d, 0.25);

  std::vector<uint8_t> whole = TokenStreamBytes(0.25);
  for (size_t cut = 0; cut < 17; cut++) {
    std::vector<uint8_t> part(whole.begin(), whole.begin() + long(cut));
    part.shrink_to_fit();
    uint8_t* q = part.data();
    EXPECT_FALSE(NaturalizeFormulaTokens(&q, part.data() + part.size(), kToNative)) << cut;
  }
  std::vector<uint8_t> huge = {2, 7, 0xFF, 0xFF, 0};  // a length past the end
  uint8_t* q = huge.data();
  EXPECT_FALSE(NaturalizeFormulaTokens(&q, huge.data() + huge.size(), kToNative));
}

TEST_F(Published, SpecialKindsCheckTheirCounts) {
  std::vector<uint8_t> shorts = {3, 0, 1, 0, 2, 0};  // count 3 needs 8 bytes
  EXPECT_FALSE(NaturalizeData(shorts.data(), int32_t(shorts.size()), kNaturalCountedShorts, kToNative));
  shorts.insert(shorts.end(), {3, 0});
  EXPECT_TRUE(NaturalizeData(shorts.data(), int32_t(shorts.size()), kNaturalCountedShorts, kToNative));
  std::vector<uint8_t> negative = {0xFF, 0xFF};
  EXPECT_FALSE(NaturalizeData(negative.data(), 2, kNaturalCountedPairs, kToNative));

  std::vector<uint8_t> pairs = {2, 0};
  for (double v : {1.5, -7.0}) {
    std::vector<uint8_t> slot = ExtendedSlot(v);
    pairs.insert(pairs.end(), slot.begin(), slot.end());
    pairs.insert(pairs.end(), {9, 9});
  }
  ASSERT_TRUE(NaturalizeData(pairs.data(), int32_t(pairs.size()), kNaturalCountedPairs, kToNative));
  double second;
  std::memcpy(&second, pairs.data() + 14, 8);
  EXPECT_EQ(second, -7.0);
  EXPECT_EQ(pairs[24], 9);

  std::vector<uint8_t> chart(2857, 0);
  EXPECT_FALSE(NaturalizeData(chart.data(), 2857, kNaturalChartRecord, kToNative));
}

// A stream with a constant and two empty ones after the 20-byte head; bytes
// after a stream are skipped up to a zero byte, and the skip after the last
// stream runs to the end of the data and stops there.
TEST_F(Published, TokenTripleSkipsFillerWithinItsData) {
  std::vector<uint8_t> data(20, 0);
  data.insert(data.end(), {1, 5, 10, 0});
  std::vector<uint8_t> slot = ExtendedSlot(2.5);
  data.insert(data.end(), slot.begin(), slot.end());
  data.insert(data.end(), {5, 0x80, 0, 0, 0x33, 0x44});  // end token, two empty streams, filler
  data.shrink_to_fit();
  ASSERT_TRUE(NaturalizeData(data.data(), int32_t(data.size()), kNaturalTokenTriple, kToNative));
  double constant;
  std::memcpy(&constant, data.data() + 24, 8);
  EXPECT_EQ(constant, 2.5);
  EXPECT_FALSE(NaturalizeData(data.data(), 19, kNaturalTokenTriple, kToNative));
  EXPECT_FALSE(NaturalizeData(data.data(), 30, kNaturalTokenTriple, kToNative));  // first stream cut
}

// A packed text of version 3 with a rotation record after its three parts;
// version 2, no rotation, or sizes that point past the data.
TEST_F(Published, PackedTextRotationSlots) {
  auto text = [](uint8_t version, int32_t rotation, int32_t ruler) {
    std::vector<uint8_t> t(128 + 8 + 44, 0);
    t[0] = version;
    std::memcpy(&t[6], &ruler, 4);
    std::memcpy(&t[18], &rotation, 4);
    DoubleToExtended80(0.75, &t[128 + 8 + 24]);
    DoubleToExtended80(-3.0, &t[128 + 8 + 34]);
    return t;
  };
  std::vector<uint8_t> t = text(3, 44, 8);
  ASSERT_TRUE(NaturalizeData(t.data(), int32_t(t.size()), kNaturalPackedText, kToNative));
  double a, b;
  std::memcpy(&a, &t[128 + 8 + 24], 8);
  std::memcpy(&b, &t[128 + 8 + 34], 8);
  EXPECT_EQ(a, 0.75);
  EXPECT_EQ(b, -3.0);
  for (const std::vector<uint8_t>& same : {text(2, 44, 8), text(3, 0, 8)}) {
    std::vector<uint8_t> copy = same;
    EXPECT_TRUE(NaturalizeData(copy.data(), int32_t(copy.size()), kNaturalPackedText, kToNative));
    EXPECT_EQ(copy, same);
  }
  for (int32_t ruler : {9, -1, 0x7FFFFFFF}) {
    std::vector<uint8_t> bad = text(3, 44, ruler);
    EXPECT_FALSE(NaturalizeData(bad.data(), int32_t(bad.size()), kNaturalPackedText, kToNative)) << ruler;
  }
}

// A cell grid of two rows and one column: the first cell empty, the second
// a value behind the data start.
std::vector<uint8_t> CellGrid(int16_t maxRow, uint32_t secondCell) {
  std::vector<uint8_t> g(46, 0);
  const int32_t head = 4, dataStart = 26;
  std::memcpy(&g[0], &head, 4);
  const int16_t maxColumn = 0;
  std::memcpy(&g[4], &maxRow, 2);
  std::memcpy(&g[6], &maxColumn, 2);
  std::memcpy(&g[10], &dataStart, 4);
  std::memcpy(&g[26], &secondCell, 4);
  g[32 + 3] = 0x40;  // a value
  DoubleToExtended80(0.2, &g[36]);
  return g;
}

TEST(NaturalizeParts, CellGridsStayInsideTheirData) {
  ShowNoWindows = true;
  ASSERT_TRUE(Naturalization(1));
  std::vector<uint8_t> g = CellGrid(1, 2);
  Handle h = mem::HandleFromBytes(g.data(), int32_t(g.size()));
  ASSERT_TRUE(NaturalizeFileSection(2, h, 0, kToNative));
  double d;
  std::memcpy(&d, *h + 36, 8);
  EXPECT_EQ(d, 0.2);
  mem::DisposeHandle(h);
  struct Bad {
    int16_t maxRow;
    uint32_t cell;
  };
  for (const Bad& b : {Bad{0x7FFF, 2}, Bad{-2, 2}, Bad{1, 0x00FFFFFF}, Bad{1, 6}}) {
    std::vector<uint8_t> bad = CellGrid(b.maxRow, b.cell);
    Handle damaged = mem::HandleFromBytes(bad.data(), int32_t(bad.size()));
    EXPECT_FALSE(NaturalizeFileSection(2, damaged, 0, kToNative)) << b.maxRow << " " << b.cell;
    mem::DisposeHandle(damaged);
  }
  EXPECT_TRUE(Naturalization(0));
}

TEST(NaturalizeParts, TemplatePartsAndPreferences) {
  ShowNoWindows = true;
  ASSERT_TRUE(Naturalization(1));
  std::vector<uint8_t> part(62, 0);
  DoubleToExtended80(2.5, &part[18]);  // the nested record's first slot
  ASSERT_TRUE(NaturalizeTemplatePart(4, part.data(), 62, kToNative));
  double d;
  std::memcpy(&d, &part[18], 8);
  EXPECT_EQ(d, 2.5);
  EXPECT_TRUE(NaturalizeTemplatePart(5, part.data(), 62, kToNative));
  EXPECT_FALSE(NaturalizeTemplatePart(6, part.data(), 62, kToNative));

  Handle prefs = mem::NewClearHandle(1810);  // cut short: only the first slot is whole
  const int16_t version = 22;
  std::memcpy(*prefs, &version, 2);
  DoubleToExtended80(4.0, reinterpret_cast<uint8_t*>(*prefs) + 1794);
  ASSERT_TRUE(NaturalizePreferences(prefs, kToNative));
  std::memcpy(&d, *prefs + 1794, 8);
  EXPECT_EQ(d, 4.0);
  mem::DisposeHandle(prefs);
  EXPECT_TRUE(Naturalization(0));
}

// A host-order sorted list of one item of `id` holding `item`.
std::vector<uint8_t> OneItemList(int16_t id, const std::vector<uint8_t>& item) {
  std::vector<uint8_t> l(22, 0);
  const int32_t end = 22 + int32_t(item.size()), offset = 22;
  const int16_t count = 1;
  std::memcpy(&l[0], &end, 4);
  l[4] = 1;
  std::memcpy(&l[8], &count, 2);
  std::memcpy(&l[16], &id, 2);
  std::memcpy(&l[18], &offset, 4);
  l.insert(l.end(), item.begin(), item.end());
  return l;
}

TEST(NaturalizeParts, ChartListsAndLibraryChartData) {
  ShowNoWindows = true;
  ASSERT_TRUE(Naturalization(1));
  // A chart's format list: item 2 is an axis record with nine slots.
  std::vector<uint8_t> axis(166, 0);
  DoubleToExtended80(0.5, &axis[156]);
  std::vector<uint8_t> formats = OneItemList(2, axis);
  Handle h = mem::HandleFromBytes(formats.data(), int32_t(formats.size()));
  ASSERT_TRUE(NaturalizeFileSection(5, h, 1, kToNative));
  double d;
  std::memcpy(&d, *h + 22 + 156, 8);
  EXPECT_EQ(d, 0.5);
  mem::DisposeHandle(h);
  // Its chart data list: six slots per item.
  std::vector<uint8_t> values(60, 0);
  DoubleToExtended80(3.0, &values[50]);
  std::vector<uint8_t> data = OneItemList(4, values);
  h = mem::HandleFromBytes(data.data(), int32_t(data.size()));
  ASSERT_TRUE(NaturalizeFileSection(5, h, 0, kToNative));
  std::memcpy(&d, *h + 22 + 50, 8);
  EXPECT_EQ(d, 3.0);
  mem::DisposeHandle(h);
  // Library chart data: a list of cell grids.
  std::vector<uint8_t> library = OneItemList(1, CellGrid(1, 2));
  h = mem::HandleFromBytes(library.data(), int32_t(library.size()));
  ASSERT_TRUE(NaturalizeLibraryType(FourCC("CHDA"), h, kToNative));
  std::memcpy(&d, *h + 22 + 36, 8);
  EXPECT_EQ(d, 0.2);
  EXPECT_TRUE(NaturalizeLibraryType(FourCC("PICT"), h, kToNative));
  EXPECT_FALSE(NaturalizeLibraryType(FourCC("ZZZZ"), h, kToNative));
  mem::DisposeHandle(h);
  // A format item of an owner beyond the table fails.
  std::vector<uint8_t> beyond = OneItemList(400, std::vector<uint8_t>(8, 0));
  h = mem::HandleFromBytes(beyond.data(), int32_t(beyond.size()));
  EXPECT_FALSE(NaturalizeFileSection(5, h, 1, kToNative));
  mem::DisposeHandle(h);
  EXPECT_TRUE(Naturalization(0));
}

}  // namespace
