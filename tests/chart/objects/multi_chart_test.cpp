// Multi-charts of two column sub-charts: the layout of the sub-charts in
// the multi-chart's plot frame, the element's bounds 10 points outside
// them, attribute changes of one selected sub-chart, and a copy whose
// sub-charts belong to the copied multi-chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_info.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart/engine/new_chart_format.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_general.h"
#include "chart/objects/multi_chart.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_messages.h"
#include "drawkit/large_coords.h"
#include "drawkit/table_edit.h"
#include "chart/objects/chart_undo.h"
#include "foundation/liststore.h"
#include "platform/memory/memory.h"
#include "tests/chart/objects/chart_page_fixture.h"

namespace {

using chartpage::ChartOnPage;

constexpr int32_t P = 256;
// The sub-chart list keys its items by the sub-chart's stored kind.
constexpr int16_t kColumns = StoredChartKind(kColumnKind), kAreas = StoredChartKind(kAreaKind);

LargeRect R(int32_t top, int32_t left, int32_t bottom, int32_t right) {
  return LargeRect{top * P, left * P, bottom * P, right * P};
}
bool Same(const LargeRect& a, const LargeRect& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Multi : ChartOnPage {
  void SetUp() override {
    ChartOnPage::SetUp();
    FillSheet();
    ASSERT_EQ(MakeChart(), 1);
  }
  void TearDown() override {
    SetElementCopyServices(nullptr);
    ChartOnPage::TearDown();
  }
  // A multi-chart reading the column chart's data, with new sub-charts of
  // the kinds given (a negative id where the kind's item is ignored).
  int16_t MakeMulti(const LargeRect& frame, std::vector<std::pair<int16_t, int16_t>> items) {
    int16_t id = 0;
    EXPECT_TRUE(GetNewChart(&id));
    Handle gathers = GetGatherList();
    EXPECT_TRUE(NewGatherItem(gathers, int16_t(-id)));
    CopyGather(chartId, id);
    ChartRec rec{};
    theChartID = -1;
    EXPECT_EQ(InitChFormat(kColumnKind, &rec), 0);
    if (!rec.formatList) rec.formatList = theFormatList;
    General g{};
    GetListItem(rec.formatList, 0, 1, &g, sizeof g);
    g.flags |= kGeneralMultiChart;
    SetListItem(rec.formatList, 0, 1, &g, sizeof g);
    const int32_t list = NewListItem(rec.formatList, 0, kListSorted, kSubChartList);
    EXPECT_NE(list, 0);
    for (auto [kind, value] : items)
      SetListItem(rec.formatList, GetItemOffset(rec.formatList, 0, kSubChartList), kind, &value, sizeof value);
    rec.plotFrame = frame;
    SetListItem(GetChartList(), 0, id, &rec, sizeof rec);
    Handle members = Handle();
    EXPECT_EQ(MakeNewChartElementTable(&members, 1), 0);
    ChartMakeRec r{window, members, &rec, nullptr, -1, id};
    EXPECT_EQ(MultiChartClass(kMsgNew, intptr_t(window), intptr_t(&r)), 0);
    EXPECT_GT(InstallTheChart(id, r.table, kColumnKind, 0), 0);
    // The column chart whose data the multi-chart took leaves the page.
    int16_t n = -1;
    if (ChartElement(chartId, &n)) {
      ElementMessageBlock b{};
      b.window = window, b.table = PageTable(), b.elementNumber = n, b.element = ElementAt(PageTable(), n);
      ChartClass(kMsgDelete, intptr_t(window), intptr_t(&b));
    }
    return id;
  }
  std::vector<int16_t> SubCharts(int16_t multiId) {
    std::vector<int16_t> ids;
    for (int16_t n : Members(multiId)) ids.push_back(ElementAt(ChartElement(multiId)->data, n)->seriesId);
    return ids;
  }
  std::vector<int16_t> Members(int16_t multiId) {
    std::vector<int16_t> out;
    Handle members = ChartElement(multiId)->data;
    for (int16_t n = TableHeader(members)->first; n >= 0; n = ElementAt(members, n)->next) out.push_back(n);
    return out;
  }
  LargeRect FrameOf(int16_t id) {
    LargeRect r{};
    GetAPlotFrame(id, &r);
    return r;
  }
  LargeRect MembersUnion(int16_t multiId) {
    LargeRect u{};
    TableLRect(window, ChartElement(multiId)->data, &u, false);
    InsetLRect(&u, -kMultiChartMargin, -kMultiChartMargin);
    return u;
  }
};

TEST_F(Multi, TwoSubChartsSplitALandscapeFrameAroundItsMiddle) {
  const LargeRect frame = R(100, 40, 300, 400);
  const int16_t id = MakeMulti(frame, {{kColumns, 0}, {kAreas, 0}, {StoredChartKind(kScatterKind), -5}});
  const std::vector<int16_t> subs = SubCharts(id);
  ASSERT_EQ(subs.size(), 2u);  // the negative item is ignored
  const int32_t middle = (frame.left + frame.right) / 2;
  const LargeRect first = FrameOf(subs[0]), second = FrameOf(subs[1]);
  EXPECT_EQ(first.left, frame.left);
  EXPECT_EQ(first.right, middle - 20 * P);
  EXPECT_EQ(second.left, middle + 32 * P);
  EXPECT_EQ(second.right - second.left, first.right - first.left);
  EXPECT_EQ(first.top, frame.top);
  EXPECT_EQ(second.bottom, frame.bottom);
  // Each sub-chart names the multi-chart, and the list names the sub-charts.
  for (size_t i = 0; i < subs.size(); i++) {
    ChartDataRec info{};
    ASSERT_TRUE(GetChartData(int16_t(-subs[i]), &info));
    EXPECT_EQ(info.multiChart, id);
    theChartID = -1;
    SetFormatGlobals(subs[i]);
    int16_t owner = 0;
    EXPECT_EQ(GetFormat(kOwnerItem, 0, 0, &owner, sizeof owner), 0);
    EXPECT_EQ(owner, id);
    EXPECT_EQ(theGeneral.kind, i == 0 ? kColumns : kAreas);
  }
  const ElementRec* e = ChartElement(id);
  EXPECT_EQ(e->kind, kKindMultiChart);
  EXPECT_EQ(e->classProc, procs::RefOf(MultiChartClass));
  EXPECT_TRUE(Same(e->bounds, MembersUnion(id)));
  EXPECT_TRUE(Same(e->defining, e->bounds));
  ExpectPageLike("multi_chart");
}

TEST_F(Multi, APortraitFrameSplitsAboveAndBelowItsMiddle) {
  const LargeRect frame = R(100, 100, 700, 400);
  const int16_t id = MakeMulti(frame, {{kColumns, 0}, {kAreas, 0}});
  const std::vector<int16_t> subs = SubCharts(id);
  ASSERT_EQ(subs.size(), 2u);
  const int32_t middle = (frame.top + frame.bottom) / 2;
  const LargeRect first = FrameOf(subs[0]), second = FrameOf(subs[1]);
  EXPECT_EQ(first.bottom, middle - 28 * P);
  EXPECT_EQ(second.top, middle + 20 * P);
  EXPECT_EQ(second.bottom - second.top, first.bottom - first.top);
  // A third position keeps the frame.
  LargeRect third = frame;
  EXPECT_EQ(CalcDisplayRect(&third, 3, subs[1]), 0);
  EXPECT_TRUE(Same(third, frame));
}

TEST_F(Multi, TheBoundsStayTenPointsOutsideAfterAGroupResizeAndARebuild) {
  const int16_t id = MakeMulti(R(150, 100, 450, 700), {{kColumns, 0}, {kAreas, 0}});
  int16_t n = -1;
  ElementRec* e = ChartElement(id, &n);
  TrackerRec t;
  NewTrackerObject(&t);
  t.rect = e->bounds;
  t.rect.bottom += 100 * P;
  TrackerMessageRecord r{&t, PageTable(), n, LargePoint{}};
  ASSERT_EQ(MultiChartClass(kMsgGroupResize, intptr_t(window), intptr_t(&r)), 1);
  EXPECT_TRUE(Same(ChartElement(id)->bounds, MembersUnion(id)));
  EXPECT_GT(ChartElement(id)->bounds.bottom, R(0, 0, 450, 0).bottom + 50 * P);
  ASSERT_NE(ChartClass(kMsgShowChart, intptr_t(window), id), 0);
  EXPECT_EQ(SubCharts(id).size(), 2u);
  EXPECT_TRUE(Same(ChartElement(id)->bounds, MembersUnion(id)));
  // A move keeps the defining rectangle on the bounds, and the multi-chart's
  // own plot frame moves as its sub-charts' do.
  const LargeRect own = FrameOf(id), sub = FrameOf(SubCharts(id)[0]);
  t.previousPoint = LargePoint{0, 0};
  t.currentPoint = LargePoint{20 * P, 30 * P};
  ASSERT_EQ(MultiChartClass(kMsgOffset, intptr_t(window), intptr_t(&r)), 1);
  EXPECT_TRUE(Same(ChartElement(id)->bounds, MembersUnion(id)));
  EXPECT_TRUE(Same(ChartElement(id)->defining, ChartElement(id)->bounds));
  LargeRect moved = own;
  OffsetLRect(&moved, FrameOf(SubCharts(id)[0]).left - sub.left, FrameOf(SubCharts(id)[0]).top - sub.top);
  EXPECT_NE(FrameOf(SubCharts(id)[0]).top, sub.top);
  EXPECT_TRUE(Same(FrameOf(id), moved));
}

TEST_F(Multi, AnAttributeChangeReachesOnlyTheSelectedSubChartUnlessNoneOrAllAre) {
  const int16_t id = MakeMulti(R(150, 100, 450, 700), {{kColumns, 0}, {kAreas, 0}});
  Handle members = ChartElement(id)->data;
  const std::vector<int16_t> m = Members(id);
  struct Case {
    bool first, second;
    bool firstChanges, secondChanges;
  };
  for (const Case& c : {Case{true, false, true, false}, Case{false, true, false, true},
                        Case{false, false, true, true}, Case{true, true, true, true}}) {
    for (int i = 0; i < 2; i++) {
      ElementRec* e = ElementAt(members, m[i]);
      e->flags = (i == 0 ? c.first : c.second) ? (e->flags | kElemSelected) : (e->flags & ~kElemSelected);
    }
    EXPECT_EQ(SubChartGetsChange(members, m[0]), c.firstChanges) << c.first << c.second;
    EXPECT_EQ(SubChartGetsChange(members, m[1]), c.secondChanges) << c.first << c.second;
  }
}

TEST_F(Multi, ACopyGetsSubChartsOfItsOwn) {
  const int16_t id = MakeMulti(R(150, 100, 450, 700), {{kColumns, 0}, {kAreas, 0}});
  const std::vector<int16_t> subs = SubCharts(id);
  ElementCopyServices copies{};
  copies.duplicateChart = DuplicateChartRecords;
  SetElementCopyServices(&copies);
  int16_t n = -1;
  ChartElement(id, &n);
  Handle table = PageTable();
  const int16_t copy = CloneElement(window, table, n, &table, kCopyWithOwnCharts);
  ASSERT_GE(copy, 0);
  const int16_t copyId = ElementAt(table, copy)->seriesId;
  ASSERT_NE(copyId, id);
  std::vector<int16_t> copied;
  Handle members = ElementAt(table, copy)->data;
  for (int16_t m = TableHeader(members)->first; m >= 0; m = ElementAt(members, m)->next)
    copied.push_back(ElementAt(members, m)->seriesId);
  ASSERT_EQ(copied.size(), 2u);
  theChartID = -1;
  SetFormatGlobals(copyId);
  const int32_t list = GetItemOffset(theFormatList, 0, kSubChartList);
  int16_t first = 0, second = 0;
  GetListItem(theFormatList, list, kColumns, &first, sizeof first);
  GetListItem(theFormatList, list, kAreas, &second, sizeof second);
  EXPECT_EQ(first, copied[0]);
  EXPECT_EQ(second, copied[1]);
  for (int16_t sub : copied) {
    EXPECT_EQ(std::count(subs.begin(), subs.end(), sub), 0);
    ChartDataRec info{};
    ASSERT_TRUE(GetChartData(int16_t(-sub), &info));
    EXPECT_EQ(info.multiChart, copyId);
    theChartID = -1;
    SetFormatGlobals(sub);
    int16_t owner = 0;
    GetFormat(kOwnerItem, 0, 0, &owner, sizeof owner);
    EXPECT_EQ(owner, copyId);
  }
}

}  // namespace

namespace {

// A multi-chart of the new sub-chart items given, ready to build: the
// request for MultiChartClass.
struct PendingMulti {
  ChartRec rec{};
  ChartMakeRec make{};
};

void PrepareMulti(Multi* t, const std::vector<int16_t>& subKinds, PendingMulti* out) {
  int16_t id = 0;
  ASSERT_TRUE(GetNewChart(&id));
  ASSERT_TRUE(NewGatherItem(GetGatherList(), int16_t(-id)));
  CopyGather(t->chartId, id);
  theChartID = -1;
  ASSERT_EQ(InitChFormat(kColumnKind, &out->rec), 0);
  General g{};
  GetListItem(out->rec.formatList, 0, 1, &g, sizeof g);
  g.flags |= kGeneralMultiChart;
  SetListItem(out->rec.formatList, 0, 1, &g, sizeof g);
  ASSERT_NE(NewListItem(out->rec.formatList, 0, kListSorted, kSubChartList), 0);
  const int16_t fresh = 0;
  for (int16_t kind : subKinds)
    SetListItem(out->rec.formatList, GetItemOffset(out->rec.formatList, 0, kSubChartList), kind, &fresh,
                sizeof fresh);
  out->rec.plotFrame = R(100, 40, 300, 400);
  SetListItem(GetChartList(), 0, id, &out->rec, sizeof out->rec);
  Handle members = Handle();
  ASSERT_EQ(MakeNewChartElementTable(&members, 1), 0);
  out->make = ChartMakeRec{t->window, members, &out->rec, nullptr, -1, id};
}

// A new multi-chart refused at any depth, of its own build or of a
// sub-chart's (no room for a sub-chart's format list or its part table, a
// sub-chart's build refused at its start, in its data pass or as it makes
// its parts), and then removed as New Chart removes it, leaves nothing
// behind: no handle and no chart-list entry. Sub-charts built before the
// refusal go too: their entries with their lists, and their part tables with
// the members' table, which the caller disposes of.
TEST_F(Multi, ARefusedMultiChartLeavesNothingBehind) {
  struct Case {
    std::vector<int16_t> subKinds;
    std::vector<int16_t> refusalsMet;
  };
  const Case cases[] = {
      {{kColumns}, {1, kChartNoMemory, kChartCannotStore}},
      // Also the second sub-chart refused after the first was built.
      {{kColumns, kAreas}, {1, kChartNoMemory, kChartCannotStore}},
  };
  const size_t budget = mem::GetBudget();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subKinds.size());
    bool built = false;
    std::set<int16_t> refusals;
    bool secondRefused = false;
    for (size_t extra = 0; extra < (1u << 20) && !built; extra += 256) {
      // The current chart's slick is a cache that the next build replaces.
      ForgetCurrentChart();
      const size_t handles = mem::LiveHandles();
      const uint16_t entries = GetListCount(GetChartList(), 0);
      PendingMulti m;
      ASSERT_NO_FATAL_FAILURE(PrepareMulti(this, c.subKinds, &m));
      mem::SetBudget(mem::BytesInUse() + extra);
      const int16_t err = int16_t(MultiChartClass(kMsgNew, intptr_t(window), intptr_t(&m.make)));
      mem::SetBudget(budget);
      built = err == 0;
      if (built) break;
      refusals.insert(err);
      secondRefused = secondRefused || TableHeader(m.make.table)->used > 0;
      DisposeElemTable(m.make.table);
      RemoveNewChart(m.make.chartId);
      EXPECT_EQ(mem::LiveHandles(), handles) << "refused with " << err << " at " << extra;
      EXPECT_EQ(GetListCount(GetChartList(), 0), entries) << "refused with " << err << " at " << extra;
    }
    EXPECT_TRUE(built);
    for (int16_t err : c.refusalsMet) EXPECT_TRUE(refusals.count(err)) << "no refusal " << err << " met";
    if (c.subKinds.size() > 1) {
      EXPECT_TRUE(secondRefused);
    }
  }
}

}  // namespace
