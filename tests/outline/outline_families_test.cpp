// Families and level-1 groups of the current outline.
#include <gtest/gtest.h>

#include "outline/outline_families.h"
#include "platform/events/input.h"
#include "outline_builder.h"

namespace {

using outline_test::MakeOutline;

class OutlineFamilies : public ::testing::Test {
 protected:
  void TearDown() override {
    DeleteHandle(gOut);
    gOut = nullptr;
  }
};

constexpr uint32_t T = kOutlineTitle, B = kOutlineBullet, N = kOutlineNotes, O = kOutlineOrgChart, C = kOutlineChartText;

TEST_F(OutlineFamilies, TitleFamiliesByPageOrByPosition) {
  gOut = MakeOutline({{1, 0, T, 5}, {2, 0, T, 6}, {3, 1, B}, {4, 2, B}, {5, 0, T, 7}});
  int16_t start = 0, stop = 0;
  ASSERT_EQ(GetFamilyRange(5, kFamilyOfTitle, 0, &start, &stop), 1);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(stop, 0);  // a title with nothing deeper is its family alone
  ASSERT_EQ(GetFamilyRange(6, kFamilyOfTitle, 0, &start, &stop), 1);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(stop, 3);
  start = 3;  // page ID 0: the title at or before the index
  ASSERT_EQ(GetFamilyRange(0, kFamilyOfTitle, 0, &start, &stop), 1);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(stop, 3);
  EXPECT_EQ(GetFamilyRange(8, kFamilyOfTitle, 0, &start, &stop), 0);
  EXPECT_EQ(GetFamilyRange(6, 3, 0, &start, &stop), 0);  // no such mode
}

TEST_F(OutlineFamilies, OrgChartsAndChartTextInsideTheRememberedFamily) {
  gOut = MakeOutline({{1, 0, T, 5}, {2, 1, B}, {3, 1, O}, {4, 2, O}, {5, 1, O}, {6, 2, O}, {7, 1, C},
                      {8, 0, T, 6}, {9, 1, C}});
  int16_t start = 0, stop = 0;
  ASSERT_EQ(GetFamilyRange(5, kFamilyOfTitle, 0, &start, &stop), 1);
  ASSERT_EQ(GetFamilyRange(0, kFamilyOfOrgChart, 2, &start, &stop), 1);
  EXPECT_EQ(start, 4);
  EXPECT_EQ(stop, 5);
  EXPECT_EQ(GetFamilyRange(0, kFamilyOfOrgChart, 3, &start, &stop), 0);
  ASSERT_EQ(GetFamilyRange(0, kFamilyOfChartText, 1, &start, &stop), 1);
  EXPECT_EQ(start, 6);
  EXPECT_EQ(stop, 6);
  // Chart text is looked for in page 5's family until another mode-0 call.
  ASSERT_EQ(GetFamilyRange(0, kFamilyOfChartText, 1, &start, &stop), 1);
  EXPECT_EQ(start, 6);
  ASSERT_EQ(GetFamilyRange(6, kFamilyOfTitle, 0, &start, &stop), 1);
  ASSERT_EQ(GetFamilyRange(0, kFamilyOfChartText, 1, &start, &stop), 1);
  EXPECT_EQ(start, 8);
}

TEST_F(OutlineFamilies, LevelOneGroupsOfAPage) {
  // Groups: 1 bullets 1-3, 2 notes 4, 3 bullets 5, 4 bullets 6-7 (a new
  // group by its flag), 5 organization chart 8-9.
  gOut = MakeOutline({{1, 0, T, 5},
                      {2, 1, B}, {3, 2, B}, {4, 1, B},
                      {5, 1, N},
                      {6, 1, B},
                      {7, 1, B | kOutlineNewGroup}, {8, 1, B},
                      {9, 1, O}, {10, 2, O},
                      {11, 0, T, 6}});
  struct Case {
    int16_t group, start, stop;
    uint32_t type;
  } cases[] = {{0, 0, 9, T}, {1, 1, 3, B}, {2, 4, 4, N}, {3, 5, 5, B}, {4, 6, 7, B}, {5, 8, 9, O}};
  for (const Case& c : cases) {
    int16_t start = 0, stop = 0;
    uint32_t type = 0;
    ASSERT_EQ(GetAbsItemInfo(5, c.group, &type, &start, &stop), 1) << c.group;
    EXPECT_EQ(start, c.start) << c.group;
    EXPECT_EQ(stop, c.stop) << c.group;
    EXPECT_EQ(type, c.type) << c.group;
  }
  int16_t start = 0, stop = 0;
  uint32_t type = 0;
  EXPECT_EQ(GetAbsItemInfo(5, 6, &type, &start, &stop), 0);
  EXPECT_EQ(GetAbsItemInfo(6, 1, &type, &start, &stop), 0);  // a title alone has no groups
  EXPECT_EQ(GetAbsItemInfo(7, 0, &type, &start, &stop), 0);
  start = 4;  // page ID 0: from the index back to its title
  ASSERT_EQ(GetAbsItemInfo(0, 2, &type, &start, &stop), 1);
  EXPECT_EQ(start, 4);
}

TEST_F(OutlineFamilies, AnItemsOwnRangeAndWithCommandItsGroup) {
  gOut = MakeOutline({{1, 0, T, 5}, {2, 1, B}, {3, 2, B}, {4, 1, B}, {5, 1, N}, {6, 2, B}, {7, 1, B}, {8, 0, T, 6}});
  struct Case {
    int16_t index;
    bool command;
    int16_t start, stop, group;
  } cases[] = {
      {0, false, 0, 6, 0},   // a title: its page's family
      {1, false, 1, 2, -1},  // the item and what is deeper
      {4, false, 4, 4, -1},  // notes alone, even with deeper items after
      {3, true, 1, 3, 1},    // the bullet run it belongs to
      {4, true, 4, 5, 2},    // the notes group holds what is deeper
      {6, true, 6, 6, 3},    // a new bullet run after the notes
  };
  for (const Case& c : cases) {
    ev::SetKeyState(ev::kKeyCodeCommand, c.command);
    int16_t pageID = -1, group = -1, start = -1, stop = -1;
    uint32_t type = 0;
    ASSERT_EQ(GetItemInfo(c.index, &pageID, &type, &group, &start, &stop), 1) << c.index;
    EXPECT_EQ(start, c.start) << c.index;
    EXPECT_EQ(stop, c.stop) << c.index;
    EXPECT_EQ(group, c.group) << c.index;
    if (c.group >= 0) { EXPECT_EQ(pageID, 5) << c.index; }
    EXPECT_EQ(type, OutlineItemAt(gOut, c.index)->flags & kOutlineTypeMask) << c.index;
  }
  ev::ResetInputState();
  int16_t start = -1, stop = -1;
  ASSERT_EQ(GetOutlinerRange(1, &start, &stop), 1);
  EXPECT_EQ(stop, 2);
}

}  // namespace
