// The font-usage scans: text inside groups is reached, EPS elements are
// asked, plain shapes never; the range scan puts the front sheet back.
#include "tests/drawing/tools/tools_fixture.h"

#include <algorithm>
#include <vector>

#include "document/sheet_tokens.h"
#include "drawing/tools/font_usage.h"
#include "drawkit/element_loop.h"
#include "drawkit/fonts.h"

namespace {

using toolsfixture::ToolsPage;

// Elements made with NotingClass record their kind here when a font scan sends them the collect
// message, which shows whom the scan asked. The first test builds a table with a group inside it
// and compares the kinds noted; the second compares the front sheet before and after a range scan.
// The list outlives a test, so it is cleared before use.
std::vector<int16_t> gAsked;
int32_t NotingClass(int32_t message, intptr_t object, intptr_t parameter) {
  if (message == kMsgCollect) {
    gAsked.push_back(reinterpret_cast<ElementMessageBlock*>(parameter)->element->kind);
    // Adds a style of its own, so the scan has something to return.
    AddFontStyle(3, 1, 12);
    return 1;
  }
  // Other messages get a rectangle's behaviour, whatever the element's kind.
  return RectClass(message, object, parameter);
}

TEST_F(ToolsPage, TheFontScanReachesTextInGroupsAndAsksEPSButNotShapes) {
  gAsked.clear();
  Handle t = table();
  ProcRef noting = procs::RefOf(NotingClass);
  MakeNewElement(window, &t, kKindRect, noting);
  MakeNewElement(window, &t, 14, noting);  // EPS
  int16_t g = MakeNewElement(window, &t, kKindGroup, noting);
  Handle members = nullptr;
  ASSERT_EQ(MakeNewElemTable(&members), 1);
  MakeNewElement(window, &members, kKindText, noting);
  MakeNewElement(window, &members, kKindOval, noting);
  ElementAt(t, g)->data = members;
  // Marks the group's data as an element table, which the scan must enter.
  ElementAt(t, g)->flags |= kElemDataIsTable;
  Handle list = CollectTextUsage(window, 1);
  ASSERT_TRUE(list);
  EXPECT_EQ(FontListCollecting, nullptr);
  // Sorted because the order of asking is not under test.
  std::sort(gAsked.begin(), gAsked.end());
  EXPECT_EQ(gAsked, (std::vector<int16_t>{14, kKindText}));
  mem::DisposeHandle(list);
}

TEST_F(ToolsPage, TheRangeScanPutsTheFrontSheetBack) {
  ASheetToken before{}, after{};
  GetFrontSheet(window, &before);
  Handle list = CollectRangeTextUsage(window, 1);
  GetFrontSheet(window, &after);
  EXPECT_EQ(after.id, before.id);
  EXPECT_EQ(after.kind, before.kind);
  if (list) mem::DisposeHandle(list);
}

}  // namespace
