// An old chart format list converted in place: its items swapped and the
// series texts of item -42 made length-prefixed through the chart engine,
// the current chart left as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "docfiles/keyed_list_swap.h"
#include "docfiles/section_swap.h"
#include "docfiles/struct_swap.h"
#include "foundation/liststore.h"

namespace {

constexpr int16_t kVersion = 70;
constexpr int32_t kItemSize = 182, kTextAt = 38;


// The series and texts the list is made with, for the work procedures.
struct SeriesText {
  int16_t series;
  std::string text;
};
const SeriesText* gTexts = nullptr;
size_t gCount = 0;

int16_t StoreTexts(void*) {
  for (size_t i = 0; i < gCount; i++) {
    uint8_t item[kItemSize] = {};
    std::memcpy(item + kTextAt, gTexts[i].text.data(), gTexts[i].text.size());
    if (SetFormat(-42, gTexts[i].series, 0, item, kItemSize) > 0) return 1;
  }
  return 0;
}

// The answers and items of series 1 to 6, read from the list.
int16_t gFound[7];
uint8_t gItems[7][kItemSize];
int16_t ReadTexts(void*) {
  for (int16_t s = 1; s <= 6; s++) gFound[s] = GetFormat(-42, s, 0, gItems[s], kItemSize);
  return 0;
}

struct ChartFormatSwap : ::testing::Test {
  Handle current = nullptr;
  void SetUp() override {
    ASSERT_TRUE(SwapIt(kSwapBeginIndex, 0, 0, 0, kVersion));
    current = NewListHandle(kListSorted);
    theFormatList = current;
    theGeneral = General{};
    theGeneral.kind = 7;
    gSuppressDirty = 0;
  }
  void TearDown() override {
    // Ends every pass still open (an end without one is refused).
    for (int open = 0; open < 16 && SwapIt(kSwapEndIndex, 0, 0, 0, kVersion); ++open) {
    }
    theFormatList = nullptr;
    mem::DisposeHandle(current);
  }
  // A format list in stored order: General with these flags, and -42 items
  // for the series given (none: no -42 list); every other item is left to
  // the defaults.
  static Handle StoredList(uint32_t flags, const SeriesText* texts, size_t count) {
    Handle list = NewListHandle(kListSorted);
    General general{};
    general.flags = flags;
    EXPECT_EQ(SetListItem(list, 0, 1, &general, sizeof general), 0);
    gTexts = texts;
    gCount = count;
    EXPECT_EQ(WithFormatList(list, StoreTexts, nullptr), 0);
    // A stored nested list names its owner in its item 0.
    const int32_t nested = GetItemOffset(list, 0, -42);
    const int16_t heritage[2] = {1, -42};
    if (nested) { EXPECT_EQ(SetListItem(list, nested, 0, heritage, sizeof heritage), 0); }
    EXPECT_NE(SwapListInOut(list, 0, 1, SwapFormatTypes, false, kVersion), 0);
    return list;
  }
};

TEST_F(ChartFormatSwap, SeriesTextsBecomeLengthPrefixedAndTheCurrentChartStays) {
  const std::string full(128, 'x');  // no terminator: the text is cut to 127
  const SeriesText texts[] = {{2, "Sales"}, {5, full}};
  Handle list = StoredList(0x4, texts, 2);
  ASSERT_TRUE(SwapChartFormat(list, kVersion));
  EXPECT_EQ(theFormatList, current);
  EXPECT_EQ(gSuppressDirty, 0);
  EXPECT_EQ(theGeneral.kind, 7);
  EXPECT_EQ(GetItemSize(current, 0, -42), 0);  // nothing landed in the current chart

  WithFormatList(list, ReadTexts, nullptr);
  for (int16_t s : {1, 3, 4, 6}) EXPECT_EQ(gFound[s], -1) << s;  // still from defaults, not made
  ASSERT_EQ(gFound[2], 0);
  EXPECT_EQ(gItems[2][kTextAt], 5);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(gItems[2] + kTextAt + 1), 5), "Sales");
  EXPECT_EQ(gItems[2][kTextAt + 6], 0);
  ASSERT_EQ(gFound[5], 0);
  EXPECT_EQ(gItems[5][kTextAt], 127);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(gItems[5] + kTextAt + 1), 127), full.substr(0, 127));
  mem::DisposeHandle(list);
}

TEST_F(ChartFormatSwap, WithoutTheFlagTheTextsStayAndWithoutAGeneralRecordItFails) {
  const SeriesText texts[] = {{1, "Cost"}};
  Handle plain = StoredList(0, texts, 1);
  ASSERT_TRUE(SwapChartFormat(plain, kVersion));
  WithFormatList(plain, ReadTexts, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(gItems[1] + kTextAt)), "Cost");

  EXPECT_EQ(theFormatList, current);

  // No General record: the list fails.
  Handle bare = NewListHandle(kListSorted);
  EXPECT_FALSE(SwapChartFormat(bare, kVersion));
  for (Handle h : {plain, bare}) mem::DisposeHandle(h);
}

}  // namespace
