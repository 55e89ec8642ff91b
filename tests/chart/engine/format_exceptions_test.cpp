// Exceptions of single points, outline nodes and values: how they are
// stored, read back through GetFormat, routed from attribute changes and
// cleared again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_list.h"
#include "chart/engine/part_formats.h"
#include "chart_fixture.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"

namespace {

int32_t Long(const uint8_t* p, int at) {
  int32_t v;
  std::memcpy(&v, p + at, 4);
  return v;
}

class Exceptions : public OneChartTest {
 protected:
  void TearDown() override {
    theGeneral.kind = StoredChartKind(kTestKind);
    OneChartTest::TearDown();
  }
  static ElementRec Piece(int16_t part, int16_t series, int16_t category, uint8_t fill = 0) {
    ElementRec e{};
    e.partId = part;
    e.seriesId = series;
    e.category = category;
    e.attr.graphic.fillPattern = fill;
    return e;
  }
  // Gives axis 5 its stored tick values (item -231, key 5).
  void StoreTicks(const std::vector<double>& ticks) {
    std::vector<uint8_t> bytes(2 + 12 * ticks.size());
    uint16_t n = uint16_t(ticks.size());
    std::memcpy(bytes.data(), &n, 2);
    for (size_t i = 0; i < ticks.size(); i++) std::memcpy(&bytes[2 + 12 * i], &ticks[i], 8);
    Handle h = mem::HandleFromBytes(bytes.data(), int32_t(bytes.size()));
    ASSERT_EQ(SetFormatHandle(h, -231, 5, 0, 0), 0);
    mem::DisposeHandle(h);
  }
  std::vector<byValueFormat> Entries(int16_t id) {
    int32_t size = GetItemSize(theFormatList, 0, id);
    std::vector<byValueFormat> out(size_t(size) / sizeof(byValueFormat));
    if (!out.empty()) GetListItem(theFormatList, 0, id, out.data(), size);
    return out;
  }
  bool HasEntry(int16_t part, int16_t series, int16_t category) {
    int32_t item = GetItemOffset(theFormatList, 0, part);
    int32_t sub = item ? GetItemOffset(theFormatList, item, int16_t(-series)) : 0;
    return sub && GetItemOffset(theFormatList, item + sub, category);
  }
  bool HasSeries(int16_t part, int16_t series) {
    int32_t item = GetItemOffset(theFormatList, 0, part);
    return item && GetItemOffset(theFormatList, item, int16_t(-series));
  }
};

TEST_F(Exceptions, APointOverrideIsReadOverItsSeriesAndGoesWithItsLastOverride) {
  uint8_t line[32] = {};
  line[0] = 4;
  ASSERT_LE(SetFormat(-22, 1, 0, line, sizeof line), 0);
  ElementRec e = Piece(-22, 1, 3, 9);
  ASSERT_EQ(SetXFormat(&e, 0x1, 1), 0);
  uint8_t read[32];
  ASSERT_EQ(GetFormat(-22, 1, 3, read, sizeof read), 0);
  EXPECT_EQ(read[0], 9);
  ASSERT_EQ(GetFormat(-22, 1, 2, read, sizeof read), 0);
  EXPECT_EQ(read[0], 4);
  uint32_t flags = 0;
  EXPECT_EQ(GetXFlags(&flags, -22, 1, 3), 1);
  EXPECT_EQ(flags, 0x1u);
  EXPECT_EQ(GetXFlags(&flags, -22, 1, 2), 0);
  ASSERT_EQ(SetXFormat(&e, 0x1, 0), 0);
  EXPECT_FALSE(HasEntry(-22, 1, 3));
  EXPECT_FALSE(HasSeries(-22, 1));  // its last entry took the sub-container with it
}

TEST_F(Exceptions, ADragAndItsReturnLeaveNoOffset) {
  uint8_t labels[58] = {};
  ASSERT_LE(SetFormat(-45, 1, 0, labels, sizeof labels), 0);
  ElementRec e = Piece(-45, 1, 2);
  const int32_t there[2] = {5, 3}, back[2] = {-5, -3};
  ASSERT_EQ(SetXOffset(&e, there, 1), 0);
  uint8_t read[58];
  ASSERT_EQ(GetFormat(-45, 1, 2, read, sizeof read), 0);
  EXPECT_EQ(Long(read, 44), 3);  // horizontal
  EXPECT_EQ(Long(read, 48), 5);  // vertical
  ASSERT_EQ(SetXOffset(&e, back, 1), 0);
  EXPECT_FALSE(HasEntry(-45, 1, 2));
  // With an override beside it, the entry stays in its short form.
  ASSERT_EQ(SetXFormat(&e, 0x1, 1), 0);
  ASSERT_EQ(SetXOffset(&e, there, 1), 0);
  ASSERT_EQ(SetXOffset(&e, back, 1), 0);
  int32_t item = GetItemOffset(theFormatList, 0, -45);
  int32_t sub = item + GetItemOffset(theFormatList, item, -1);
  EXPECT_EQ(GetItemSize(theFormatList, sub, 2), 34);
  EXPECT_EQ(SetXOffset(&e, there, 0), 0);  // without the apply flag nothing happens
  EXPECT_EQ(GetItemSize(theFormatList, sub, 2), 34);
}

TEST_F(Exceptions, Item33KeepsOnlyTheHorizontalOffsetAndReplacesIt) {
  uint8_t face[40] = {};
  ASSERT_LE(SetFormat(-33, 1, 0, face, sizeof face), 0);
  ElementRec e = Piece(-33, 1, 2);
  const int32_t first[2] = {7, 100}, second[2] = {9, 40};
  ASSERT_EQ(SetXOffset(&e, first, 1), 0);
  ASSERT_EQ(SetXOffset(&e, second, 1), 0);
  int32_t item = GetItemOffset(theFormatList, 0, -33);
  int32_t sub = item + GetItemOffset(theFormatList, item, -1);
  tXFormat x{};
  ASSERT_EQ(GetListItem(theFormatList, sub, 2, &x, sizeof x), 0);
  EXPECT_EQ(int32_t(x.offsetH), 40);
  EXPECT_EQ(int32_t(x.offsetV), 0);
  uint8_t read[40];
  ASSERT_EQ(GetFormat(-33, 1, 2, read, sizeof read), 0);
  EXPECT_EQ(Long(read, 36), 40);
}

class TreeExceptions : public Exceptions {
 protected:
  void SetUp() override {
    Exceptions::SetUp();
    const int16_t levels[] = {1, 2, 2, 1, 2, 3, 2};
    ASSERT_EQ(SetListItem(theFormatList, 0, 215, levels, sizeof levels), 0);
    theGeneral.kind = 31;  // organization chart
  }
  int32_t NodeSlots() {
    int32_t item = GetItemOffset(theFormatList, 0, -225);
    int32_t sub = item + GetItemOffset(theFormatList, item, -1);
    return GetItemSize(theFormatList, sub, 1) / 6;
  }
};

TEST_F(TreeExceptions, OutlineLevelsGiveEachNodeItsPath) {
  struct Case {
    int16_t node;
    std::vector<int16_t> path;
  };
  const Case cases[] = {{1, {1}}, {3, {1, 2}}, {4, {2}}, {5, {2, 1}}, {6, {2, 1, 1}}, {7, {2, 2}}, {99, {2, 2}}};
  for (const Case& c : cases) {
    int16_t path[kTreePathMax];
    ASSERT_EQ(GetTreeXPath(0, c.node, path), 0);
    std::vector<int16_t> got;
    for (int i = 0; path[i]; i++) got.push_back(path[i]);
    EXPECT_EQ(got, c.path) << c.node;
  }
  ClearListItem(theFormatList, 0, 215);
  int16_t path[kTreePathMax];
  EXPECT_EQ(GetTreeXPath(0, 1, path), kNoOutline);
}

// A node's path as a walk of the levels from the top gives it.
std::vector<int16_t> WalkedPath(const std::vector<int16_t>& levels, int node) {
  std::vector<int16_t> path(kTreePathMax, 0);
  int d = 0;
  for (int i = 0; i < std::min<int>(node, int(levels.size())); i++) {
    if (levels[i] == d + 1 && d < kTreePathMax - 1) {
      path[d++] = 1;
    } else if (levels[i] >= 1 && levels[i] <= d) {
      d = levels[i];
      path[levels[i] - 1]++;
    }
  }
  path[d] = 0;
  return path;
}

TEST_F(TreeExceptions, PathsAndTheirExceptionsFollowTheTreeAsItChanges) {
  // Five levels, with jumps the walk skips (1 to 3) and a level 0 it ignores.
  std::vector<int16_t> levels;
  for (int a = 0; a < 3; a++)
    for (int16_t l : {1, 2, 3, 4, 5, 3, 2, 3, 5, 0, 3, 4}) levels.push_back(l);
  const int16_t kPart = -225;
  uint8_t plain[40] = {};
  ASSERT_LE(SetFormat(kPart, 1, 0, plain, sizeof plain), 0);
  auto expectFound = [&](const std::vector<int16_t>& tree, const char* when) {
    ASSERT_EQ(SetListItem(theFormatList, 0, 215, tree.data(), int32_t(2 * tree.size())), 0);
    const int n = int(tree.size());
    // Asked out of order, as redraws of single boxes do, and past the end.
    for (int step = 0; step <= n + 2; step++) {
      const int node = (step * 7) % (n + 3);
      int16_t path[kTreePathMax];
      ASSERT_EQ(GetTreeXPath(0, int16_t(node), path), 0);
      const std::vector<int16_t> walked = WalkedPath(tree, node);
      ASSERT_EQ(std::vector<int16_t>(path, path + kTreePathMax), walked) << when << " node " << node;
      // GetFormat reads the exception the walked path leads to, or none.
      const int32_t at = GetTreeXOffset(kPart, walked.data());
      uint8_t box[40] = {};
      GetFormat(kPart, 1, int16_t(node), box, sizeof box);
      EXPECT_EQ(box[0], at ? uint8_t((*theFormatList)[at + 4]) : 0) << when << " node " << node;
    }
  };
  expectFound(levels, "first");
  for (int16_t node = 1; node <= int16_t(levels.size()); node++) {
    ElementRec e = Piece(kPart, 0, node, uint8_t(node));
    ASSERT_EQ(SetTreeXFormat(&e, 0x1, nullptr, 1), 0) << node;
  }
  expectFound(levels, "with exceptions");
  std::vector<int16_t> changed = levels;
  changed[4] = 2;  // same size, a node moved up
  expectFound(changed, "one level changed");
  changed.insert(changed.begin() + 1, int16_t(2));  // a new second node
  expectFound(changed, "one node more");
  changed.resize(7);
  expectFound(changed, "cut short");
  expectFound(levels, "back again");
}

TEST_F(TreeExceptions, NodesAreMadeAlongThePathAndTheSixthGrowsTheTable) {
  for (int16_t node = 1; node <= 5; node++) {
    ElementRec e = Piece(-225, 0, node, uint8_t(20 + node));
    ASSERT_EQ(SetTreeXFormat(&e, 0x1, nullptr, 1), 0) << node;
  }
  EXPECT_EQ(NodeSlots(), 6);  // header and five
  ElementRec sixth = Piece(-225, 0, 6, 26);
  ASSERT_EQ(SetTreeXFormat(&sixth, 0x1, nullptr, 1), 0);
  EXPECT_EQ(NodeSlots(), 11);
  // Each node reads its own look back through GetFormat.
  uint8_t boxes[40] = {};
  ASSERT_LE(SetFormat(-225, 1, 0, boxes, sizeof boxes), 0);
  for (int16_t node = 1; node <= 6; node++) {
    uint8_t box[40] = {};
    GetFormat(-225, 1, node, box, sizeof box);
    EXPECT_EQ(box[0], 20 + node) << node;
  }
  int16_t path[kTreePathMax];
  ASSERT_EQ(GetTreeXPath(0, 7, path), 0);
  EXPECT_EQ(GetTreeXOffset(-225, path), 0);  // node 7 has no entry
}

TEST_F(TreeExceptions, ALinkBeyondTheNodeTableFindsNothing) {
  ElementRec e = Piece(-225, 0, 1, 5);
  ASSERT_EQ(SetTreeXFormat(&e, 0x1, nullptr, 1), 0);
  int32_t item = GetItemOffset(theFormatList, 0, -225);
  int32_t sub = item + GetItemOffset(theFormatList, item, -1);
  int32_t nodes = sub + GetItemOffset(theFormatList, sub, 1);
  int16_t wild = 3000;
  std::memcpy(*theFormatList + nodes + 2, &wild, 2);  // the header's first child
  int16_t path[kTreePathMax];
  ASSERT_EQ(GetTreeXPath(0, 1, path), 0);
  EXPECT_EQ(GetTreeXOffset(-225, path), 0);
  uint32_t flags = 7;
  EXPECT_EQ(GetXFlags(&flags, -225, 1, 1), 0);
}

class ByValue : public Exceptions {
 protected:
  void SetUp() override {
    Exceptions::SetUp();
    StoreTicks({0, 10, 20, 30});
  }
};

// By part, and for symbols by the chart's kind: only an intensity chart's
// symbols are coloured by value; a line chart's symbols keep their fill,
// their pictograph too, in their series format.
TEST_F(ByValue, AttributeChangesAreRoutedByPart) {
  struct Case {
    int16_t part;
    uint32_t mask;
    int16_t kind;
    int16_t answer;
    size_t entries;  // of the by-value item afterwards (0: no item)
  };
  const Case cases[] = {
      {68, 0x1, StoredChartKind(kTestKind), -1, 2},   // a band's fill: one range entry
      {-68, 0x8, StoredChartKind(kTestKind), -1, 0},  // a line colour on a band is ignored
      {21, 0x8, 75, 0, 0},           // stored as an ordinary series change
      {21, 0x4, 75, -1, 2},          // an intensity symbol's fill colour
      {-21, 0x1, 76, -1, 2},         // the same of the other intensity kind
      {-21, 0x1, 3, 0, 0},           // a line chart's symbols: stored as a series change
      {-21, 0x200000, 9, 0, 0},      // a scatter chart's, a pictograph
      {-122, 0x8, StoredChartKind(kTestKind), -1, 2}, // a contour line, whatever the mask
      {-22, 0x1, StoredChartKind(kTestKind), 0, 0},   // any other part
  };
  for (const Case& c : cases) {
    const int16_t n = int16_t(c.part < 0 ? -c.part : c.part);
    ClearListItem(theFormatList, 0, n);
    theGeneral.kind = c.kind;
    ElementRec e = Piece(c.part, 2, 0, 5);
    EXPECT_EQ(ModRampFormat(1, &e, c.mask, 1, 1), c.answer) << c.part << " of kind " << c.kind;
    EXPECT_EQ(Entries(n).size(), c.entries) << c.part << " of kind " << c.kind;
  }
}

TEST_F(ByValue, TheLaterOfTwoEqualRangesWinsAndHalfIsNotEnough) {
  ElementRec first = Piece(68, 3, 0, 7), second = Piece(68, 3, 0, 8);
  ASSERT_EQ(ModRangeFormat(&first), -1);
  ASSERT_EQ(ModRangeFormat(&second), -1);
  std::vector<byValueFormat> item = Entries(68);
  ASSERT_EQ(item.size(), 3u);
  EXPECT_EQ(item[0].high.get(), 3.0);
  EXPECT_EQ(item[1].low.get(), 10.0);
  EXPECT_EQ(item[1].high.get(), 20.0);
  uint8_t g[30] = {};
  g[24] = 0x1;
  EXPECT_EQ(SetValueRangeException(g, 3, 68), 1);
  EXPECT_EQ(g[0], 8);
  EXPECT_EQ(g[24] & 0x1, 0);
  // An entry over half of band 4 (20 to 30) alone does not take it.
  byValueFormat half{};
  half.attributes[0] = 9;
  half.flags = kByValueRange;
  half.low.set(25);
  half.high.set(40);
  item.push_back(half);
  item[0].high.set(4.0);
  ASSERT_EQ(SetListItem(theFormatList, 0, 68, item.data(), int32_t(item.size() * sizeof half)), 0);
  EXPECT_EQ(SetValueRangeException(g, 4, 68), 0);
  // A covering entry without fill never applies.
  item[3].low.set(20);
  item[3].attributes[0] = 1;
  ASSERT_EQ(SetListItem(theFormatList, 0, 68, item.data(), int32_t(item.size() * sizeof half)), 0);
  EXPECT_EQ(SetValueRangeException(g, 4, 68), 0);
  EXPECT_EQ(SetValueRangeException(g, 9, 68), 0);  // outside the ticks
}

TEST_F(ByValue, AHeaderCountBeyondTheItemIsCutToItsEntries) {
  ElementRec band = Piece(68, 2, 0, 6);
  ASSERT_EQ(ModRangeFormat(&band), -1);
  std::vector<byValueFormat> item = Entries(68);
  item[0].high.set(5000.0);
  ASSERT_EQ(SetListItem(theFormatList, 0, 68, item.data(), int32_t(item.size() * sizeof item[0])), 0);
  uint8_t g[30] = {};
  EXPECT_EQ(SetValueRangeException(g, 2, 68), 1);
  EXPECT_EQ(g[0], 6);
  ASSERT_EQ(ModRangeFormat(&band), -1);  // appends behind the real entries
  EXPECT_EQ(Entries(68).size(), 3u);
}

TEST_F(ByValue, AValueEntryOverridesItsValueAndIsFreedWhenCleared) {
  ElementRec line = Piece(-122, 3, 0, 4);  // tick index 3: the value 10
  ASSERT_EQ(ModValueFormat(&line, 1, 0x1), -1);
  ElementRec common = Piece(-122, 2, 0, 2);
  ASSERT_EQ(ModValueFormat(&common, 0, 0x4), -1);  // every value takes it
  uint8_t record[30] = {};
  EXPECT_EQ(SetValueException(record, 3, 122), 1);
  EXPECT_EQ(record[0], 4);
  std::memset(record, 0, sizeof record);
  EXPECT_EQ(SetValueException(record, 2, 122), 1);
  EXPECT_EQ(record[0], 2);  // the common look alone
  ASSERT_EQ(ModValueFormat(&line, 0, 0x1), -1);
  std::vector<byValueFormat> item = Entries(122);
  ASSERT_EQ(item.size(), 2u);
  EXPECT_TRUE(item[1].flags & kByValueFree);
  EXPECT_EQ(SetValueException(record, 9, 122), 0);
  byValueFormat e{};
  EXPECT_EQ(GetTickByValueValues(&e, 1, 0), 1);
  EXPECT_EQ(GetTickByValueValues(&e, 5, 0), 0);
  EXPECT_EQ(GetTickByValueValues(&e, 5, 1), 1);
}

TEST_F(Exceptions, ClearingOffsetsKeepsOverrides) {
  uint8_t labels[58] = {};
  ASSERT_LE(SetFormat(-45, 2, 0, labels, sizeof labels), 0);
  ElementRec e = Piece(-45, 2, 1);
  const int32_t drag[2] = {4, 6};
  ASSERT_EQ(SetXOffset(&e, drag, 1), 0);
  ASSERT_EQ(SetXFormat(&e, 0x1, 1), 0);
  ASSERT_EQ(ZeroSeriesXOffsets(theFormatList, -45, 2), 0);
  int32_t item = GetItemOffset(theFormatList, 0, -45);
  int32_t sub = item + GetItemOffset(theFormatList, item, -2);
  tXFormat x{};
  ASSERT_EQ(GetListItem(theFormatList, sub, 1, &x, sizeof x), 0);
  EXPECT_EQ(int32_t(x.offsetH), 0);
  EXPECT_EQ(uint32_t(x.flags), 0x1u);
}

}  // namespace

namespace {

// Through ModFormat, as the attribute dialogs reach them.
class InstalledExceptions : public ByValue {};

TEST_F(InstalledExceptions, AttributeChangesReachPointsAndBands) {
  uint8_t line[32] = {};
  line[0] = 4;
  ASSERT_LE(SetFormat(-22, 2, 0, line, sizeof line), 0);
  ElementRec point = Piece(-22, 2, 5, 8);
  ASSERT_EQ(ModFormat(1, &point, 0x1, 1, 1), 0);
  uint8_t read[32];
  ASSERT_EQ(GetFormat(-22, 2, 5, read, sizeof read), 0);
  EXPECT_EQ(read[0], 8);
  ASSERT_EQ(GetFormat(-22, 2, 0, read, sizeof read), 0);
  EXPECT_EQ(read[0], 4);  // the series keeps its own look
  ElementRec band = Piece(-68, 2, 0, 6);
  ASSERT_EQ(ModFormat(1, &band, 0x1, 0, 1), 0);
  EXPECT_EQ(Entries(68).size(), 2u);
  uint8_t g[30] = {};
  EXPECT_EQ(SetValueRangeException(g, 2, 68), 1);
  EXPECT_EQ(g[0], 6);
}

}  // namespace
