// The organization chart built from a notebook through the chart engine:
// an outline family under a page's title item becomes boxes with their
// texts, stems and bars, the plot frame takes the tree's size, and the
// stored formats follow what is drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart/kinds/table-org/install_org_kind.h"
#include "chart/kinds/table-org/org_boxes.h"
#include "chart/kinds/table-org/org_defaults.h"
#include "chart/kinds/table-org/org_drags.h"
#include "chart/kinds/table-org/org_offsets.h"
#include "chart/kinds/table-org/org_tree.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "drawkit/tracking.h"
#include "drawkit/update_area.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "outline/outline_families.h"
#include "outline/outline_texts.h"
#include "platform/windows/windows.h"
#include "tests/chart/kinds/2d/chart_pages.h"
#include "tests/chart/kinds/table-org/org_notebook.h"
#include "text/elements/text_class.h"
#include "text/styled_text.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/quartz_glue.h"
#include "ui/windows/window_state.h"

namespace {

constexpr int32_t kPt = 256;
class OrgChartTest : public ChartPagesTest {
 protected:
  Handle state;
  orgtest::OrgNotebook org;
  void SetUp() override {
    ChartPagesTest::SetUp();
    TXInit();
    MakeUtilityTX();
    InstallTextElementClasses();
    InstallOrgChartKind();
    org.Install();
    initQuartzCFMDrawing();
    SetQuartzAvailable(true);
    state = mem::NewClearHandle(int32_t(sizeof(WStateData)));
    win::SetWRefCon(page.window, state.ref);
    LUpdateRect = LargeRect{0, 0, 1 << 20, 1 << 20};
  }
  void TearDown() override {
    org.Restore();
    RemoveOrgChartKind();
    SetQuartzAvailable(false);
    LUpdateRect = LargeEmptyRect;
    win::SetWRefCon(page.window, 0);
    mem::DisposeHandle(state);
    ChartPagesTest::TearDown();
  }
  void MakeChart(const std::vector<std::pair<int8_t, std::string>>& boxes) {
    ASSERT_EQ(org.MakeChart(notebook, boxes), 0);
  }
  std::vector<const ElementRec*> All() {
    std::vector<const ElementRec*> out;
    for (int16_t n = TableHeader(table)->first; n >= 0; n = ElementAt(table, n)->next)
      out.push_back(ElementAt(table, n));
    return out;
  }
};

TEST_F(OrgChartTest, AFamilyBecomesBoxesOnAPlotFrameOfTheTreesSize) {
  MakeChart({{0, "President"}, {1, "Sales"}, {1, "Research"}, {2, "Labs"}, {1, "Finance"}});
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  // Five boxes, each with its text; the root box and its text come last.
  const auto boxes = Part(-kOrgBoxItem);
  EXPECT_EQ(boxes.size(), 5u);
  EXPECT_EQ(Part(-kOrgTextItem).size(), 5u);
  const auto all = All();
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all.back()->partId, -kOrgTextItem);
  EXPECT_EQ(all.back()->category, 1);
  EXPECT_EQ(all[all.size() - 2]->partId, -kOrgBoxItem);
  EXPECT_EQ(all[all.size() - 2]->category, 1);
  // Two groups: each a bar, a stem and a hit rectangle.
  EXPECT_EQ(Part(-kOrgHitItem).size(), 2u);
  // Item 230 holds the tree's size, and the plot frame has that size.
  int32_t frame[2] = {};
  ASSERT_EQ(GetFormat(kOrgOldFrameItem, 0, 0, frame, sizeof frame), 0);
  ChartRec rec{};
  GetListItem(GetChartList(), 0, 1, &rec, sizeof rec);
  EXPECT_EQ(rec.plotFrame.bottom - rec.plotFrame.top, frame[0]);
  EXPECT_EQ(rec.plotFrame.right - rec.plotFrame.left, frame[1]);
  // Every box lies inside the frame.
  for (const ElementRec* b : boxes) {
    EXPECT_GE(b->bounds.top, rec.plotFrame.top);
    EXPECT_LE(b->bounds.right, rec.plotFrame.right);
  }
  // The options know the family.
  OrgOptions o{};
  GetFormat(kOrgOptionsItem, 0, 0, &o, sizeof o);
  EXPECT_EQ(o.itemCount, 5);
  EXPECT_EQ(o.levelCount, 3);
  EXPECT_EQ(o.firstItem, 1);
  // The tree structure is stored, one record per box in tree order.
  Handle tree = RetrieveTreeLevelInfo();
  ASSERT_TRUE(tree);
  EXPECT_EQ(mem::GetSize(tree), 5 * 40);
  DeleteHandle(tree);
  cairo_surface_destroy(RenderAndCompare("org_chart_page"));
}

TEST_F(OrgChartTest, DefaultsOfANewChart) {
  MakeChart({{0, "Boss"}});
  TreeBoxGraphic box{};
  EXPECT_EQ(GetFormat(-kOrgBoxItem, 1, 1, &box, sizeof box), -1);
  EXPECT_EQ(box.graphic[0], 3);
  EXPECT_EQ(box.graphic[2], 0);
  EXPECT_EQ(+box.height, 36 * kPt);
  EXPECT_EQ(+box.width, 90 * kPt);
  OrgOptions o{};
  GetFormat(kOrgOptionsItem, 0, 0, &o, sizeof o);
  EXPECT_EQ(o.flags, 0x420u);
  EXPECT_EQ(o.spacing, 4608);
  EXPECT_DOUBLE_EQ(OrgReal(o.spacingReal), 4608.0);
  // Older options: their flags gain rotate boxes, the reals follow them.
  uint8_t old[104] = {};
  const uint32_t flags = 0x20;
  const int32_t spacing = 9216, margin = 1000;
  std::memcpy(old, &flags, 4);
  std::memcpy(old + 4, &spacing, 4);
  std::memcpy(old + 18, &margin, 4);
  std::memcpy(old + 22, &margin, 4);
  ASSERT_LE(SetFormat(kOrgOldOptionsItem, 0, 0, old, sizeof old), 0);
  o = OrgOptions{};
  GetFormat(kOrgOptionsItem, 0, 0, &o, sizeof o);
  EXPECT_EQ(o.flags, 0x420u);
  EXPECT_EQ(o.spacing, 9216);
  EXPECT_DOUBLE_EQ(OrgReal(o.spacingReal), 9216.0);
  EXPECT_DOUBLE_EQ(OrgReal(o.marginVReal), 1000.0);
  // Item 139 leaves the buffer as it is.
  uint8_t tree[8] = {7, 7, 7, 7, 7, 7, 7, 7};
  FormatRequest r{kOrgOldTreeItem, 0, 0, tree, sizeof tree, 0, 1, 0};
  EXPECT_EQ(DefaultOrgParts(&r), 0);
  EXPECT_EQ(tree[3], 7);
}

TEST_F(OrgChartTest, AClampedOffsetIsStoredReducedAndATallerTextGrowsItsBox) {
  MakeChart({{0, "Chief"}, {1, "One"}, {1, "Two"}});
  // A first build stores the levels the per-box formats are keyed by.
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  DisposeElemTable(table);
  table = nullptr;
  // Node 1 (series 2, category 2) dragged toward its manager by more than
  // its distance allows.
  ElementRec e{};
  e.partId = -kOrgNodeOffsetItem;
  e.seriesId = 2;
  e.category = 2;
  const int32_t up[2] = {-50 * kPt, 0};
  ASSERT_LE(SetXOffset(&e, up, 1), 0);
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  int32_t offset[2] = {};
  GetFormat(-kOrgNodeOffsetItem, 2, 2, offset, sizeof offset);
  EXPECT_EQ(offset[0], 0);
  // A second build clamps nothing more.
  DisposeElemTable(table);
  table = nullptr;
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  GetFormat(-kOrgNodeOffsetItem, 2, 2, offset, sizeof offset);
  EXPECT_EQ(offset[0], 0);
  // With automatic sizes the box follows its text: a second line makes
  // it taller, and its stored height is the new one.
  TreeBoxGraphic before{};
  GetFormat(-kOrgBoxItem, 2, 3, &before, sizeof before);
  ASSERT_TRUE(orgtest::OrgNotebook::StoreText(4, "Two\nand a half"));
  DisposeElemTable(table);
  table = nullptr;
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  TreeBoxGraphic after{};
  GetFormat(-kOrgBoxItem, 2, 3, &after, sizeof after);
  EXPECT_GT(+after.height, +before.height);
  const ElementRec* box = nullptr;
  for (const ElementRec* b : Part(-kOrgBoxItem))
    if (b->category == 3) box = b;
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->bounds.bottom - box->bounds.top, +after.height);
}

TEST_F(OrgChartTest, StoredFramesFollowTheTreeFromBuildToBuild) {
  MakeChart({{0, "Chief"}, {1, "One"}, {1, "Two"}});
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  DisposeElemTable(table);
  table = nullptr;
  // The second box of the group gets rounded corners in the stored tree.
  Handle tree = RetrieveTreeLevelInfo();
  ASSERT_TRUE(tree);
  ASSERT_EQ(mem::GetSize(tree), 3 * 40);
  reinterpret_cast<TreeLevelInfo*>(*tree)[2].frame = 2;
  ASSERT_LE(SetFormatHandle(tree, -kOrgTreeLevelItem, 1, 0, 0), 0);
  DeleteHandle(tree);
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  int16_t kinds[4] = {};
  for (const ElementRec* b : Part(-kOrgBoxItem)) kinds[b->category] = b->kind;
  EXPECT_EQ(kinds[3], 7);  // kept from its own record
  EXPECT_EQ(kinds[2], 5);  // the first of its group takes its depth's first record
  EXPECT_EQ(kinds[1], 5);
}

TEST_F(OrgChartTest, AChartWithoutItsFamilyAnswersNoData) {
  MakeChart({{0, "Alone"}});
  Handle gathers = GetGatherList();
  const int32_t gather = GatherOffsetOf(gathers, 1);
  const int32_t at = GetItemOffset(gathers, gather, kGatherX);
  const int16_t ordinal = 2;  // the page has one organization family
  std::memcpy(*gathers + gather + at + 6, &ordinal, 2);
  EXPECT_EQ(notebook.BuildTable(&table), kOrgNoData);
}

}  // namespace

namespace {

// Turning a chart: the stored offsets turn with it, row offsets move in
// groups whose order flips, and the next build draws the tree the new way.
class OrgDirectionTest : public OrgChartTest {
 protected:
  static void AddOffset(int16_t series, int16_t category, int32_t v, int32_t h) {
    ElementRec e{};
    e.partId = -kOrgNodeOffsetItem;
    e.seriesId = series;
    e.category = category;
    const int32_t amount[2] = {v, h};
    ASSERT_LE(SetXOffset(&e, amount, 1), 0);
  }
  static std::pair<int32_t, int32_t> Offset(int16_t series, int16_t category) {
    int32_t pair[2] = {0, 0};
    GetFormat(-kOrgNodeOffsetItem, series, category, pair, sizeof pair);
    return {pair[0], pair[1]};
  }
  // The direction changed as the options dialog's save changes it.
  static int16_t Turn(int16_t from, int16_t to) {
    Handle tree = RetrieveTreeLevelInfo();
    int16_t old = from;
    const int16_t answer = UpdateOffsets(tree, &old, to);
    DeleteHandle(tree);
    OrgOptions o{};
    GetFormat(kOrgOptionsItem, 0, 0, &o, sizeof o);
    o.direction = to;
    SetFormat(kOrgOptionsItem, 0, 0, &o, sizeof o);
    return answer;
  }
  const ElementRec* Box(int16_t category) {
    for (const ElementRec* b : Part(-kOrgBoxItem))
      if (b->category == category) return b;
    return nullptr;
  }
};

TEST_F(OrgDirectionTest, DownToUpTurnsOffsetsAndTheTree) {
  MakeChart({{0, "Chief"}, {1, "One"}, {1, "Two"}, {1, "Three"}});
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_LT(Box(1)->bounds.top, Box(2)->bounds.top) << "downward: the chief on top";
  AddOffset(2, 2, 512, 768);
  AddOffset(2, 4, 256, 0);
  ASSERT_EQ(Turn(1, 2), 1);
  // Every offset turned half round; in the reversed row the second box
  // takes the first's row offset, negated; the first keeps its own.
  EXPECT_EQ(Offset(2, 2), std::make_pair(-512, -768));
  EXPECT_EQ(Offset(2, 3), std::make_pair(0, 768));
  EXPECT_EQ(Offset(2, 4), std::make_pair(-256, 0));
  Handle tree = RetrieveTreeLevelInfo();
  EXPECT_EQ(reinterpret_cast<TreeLevelInfo*>(*tree)[1].mgrAngle, 180);
  DeleteHandle(tree);
  DisposeElemTable(table);
  table = nullptr;
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_GT(Box(1)->bounds.top, Box(2)->bounds.bottom) << "upward: the chief below";
}

TEST_F(OrgDirectionTest, DownToRightAndAChangeWithoutATurn) {
  MakeChart({{0, "Chief"}, {1, "One"}, {1, "Two"}});
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  AddOffset(2, 2, 512, 256);
  EXPECT_EQ(Turn(0, 1), 1) << "0 and 1 both point down: nothing to do, the dialog may close";
  EXPECT_EQ(Offset(2, 2), std::make_pair(512, 256));
  ASSERT_EQ(Turn(1, 3), 1);
  EXPECT_EQ(Offset(2, 2), std::make_pair(-256, 512)) << "(v, h) becomes (-h, v)";
  // The row flips at 90: the other box takes the first's row part, negated.
  EXPECT_EQ(Offset(2, 3), std::make_pair(256, 0));
  DisposeElemTable(table);
  table = nullptr;
  ASSERT_EQ(notebook.BuildTable(&table), 0);
  EXPECT_LT(Box(1)->bounds.right, Box(2)->bounds.left) << "to the right: the chief at the left";
  // A whole turn leaves a pair alone.
  int32_t h = 5, v = 7;
  RotateLargeVec(&h, &v, 360);
  EXPECT_EQ(h, 5);
  EXPECT_EQ(v, 7);
  EXPECT_TRUE(ChartIsRotated(4, 0));
  EXPECT_FALSE(ChartIsRotated(6, -90));
}

}  // namespace

namespace {

// Moves and resizes with the arrow tool, as stored: each is written into the
// chart's offsets and sizes and the next build draws it.
class OrgDragTest : public OrgChartTest {
 protected:
  OrgLevels levels;
  void TearDown() override {
    DeleteHandle(levels.records);
    OrgChartTest::TearDown();
  }
  void Build() {
    if (table) DisposeElemTable(table);
    table = nullptr;
    ASSERT_EQ(notebook.BuildTable(&table), 0);
    DeleteHandle(levels.records);
    levels.records = RetrieveTreeLevelInfo();
    ASSERT_TRUE(levels.records);
    levels.count = int16_t(mem::GetSize(levels.records) / int32_t(sizeof(TreeLevelInfo)));
  }
  int16_t BoxNumber(int16_t category, int16_t part = -kOrgBoxItem) {
    for (int16_t n = TableHeader(table)->first; n >= 0; n = ElementAt(table, n)->next)
      if (ElementAt(table, n)->partId == part && ElementAt(table, n)->category == category) return n;
    return -1;
  }
  LargeRect Box(int16_t category) {
    const int16_t n = BoxNumber(category);
    EXPECT_GE(n, 0) << "box " << category;
    return n >= 0 ? ElementAt(table, n)->bounds : LargeRect{};
  }
  static std::pair<int32_t, int32_t> Stored(int16_t part, int16_t series, int16_t category) {
    int32_t pair[2] = {0, 0};
    GetFormat(part, series, category, pair, sizeof pair);
    return {pair[0], pair[1]};
  }
  // Sets the layout of every group of level series (as the options dialog does).
  void SetGrouping(int16_t series, int16_t type) {
    TreeLevelInfo* r = reinterpret_cast<TreeLevelInfo*>(*levels.records);
    for (int16_t k = 0; k < levels.count; k++)
      if (r[k].level == series) r[k].mgrType = type;
    ASSERT_LE(SetFormatHandle(levels.records, -kOrgTreeLevelItem, 1, 0, 0), 0);
  }
};

// The layout's rule would push a manager with a user distance on by that
// distance again: a dragged box would land twice as far as it was dropped,
// which is a plainly wrong result of the drag; it lands where dropped.
TEST_F(OrgDragTest, ABoxDraggedLandsWhereDroppedNotPushedAgainAndKeepsItFromBuildToBuild) {
  MakeChart({{0, "Chief"}, {1, "One"}, {1, "Two"}, {2, "Under"}, {1, "Three"}});
  Build();
  const LargeRect one = Box(2), two = Box(3), under = Box(4), three = Box(5);
  ASSERT_EQ(StoreOrgMove(levels, table, BoxNumber(3), 10 * kPt, 20 * kPt, kOrgNodeMode), 0);
  Build();
  EXPECT_EQ(Box(3).top - two.top, 20 * kPt) << "further from the chief by the drag, not twice that";
  EXPECT_EQ(Box(4).top - under.top, 20 * kPt) << "its subordinate comes along";
  EXPECT_EQ((Box(3).left - Box(2).left) - (two.left - one.left), 10 * kPt) << "the gap in front grew";
  EXPECT_EQ(Box(2).top, one.top);
  EXPECT_EQ(Box(5).top, three.top) << "the others keep their distance";
  // The distance is the box's own offset, the row move its holder's gap.
  EXPECT_EQ(Stored(-kOrgNodeOffsetItem, 2, 3).first, 20 * kPt);
  EXPECT_NE(Stored(-kOrgNodeOffsetItem, 2, 2).second, 0);
  const LargeRect moved = Box(3);
  Build();
  const LargeRect again = Box(3);
  EXPECT_TRUE(EqualLargeRect(&moved, &again)) << "a second build clamps nothing";
}

TEST_F(OrgDragTest, LimitsOfAMove) {
  MakeChart({{0, "Chief"}, {1, "One"}, {1, "Two"}});
  Build();
  LargeRect limit{};
  // The root does not move; a box not nearer its manager than its distance,
  // nor sideways past the gap in front of it; a level only along the distance.
  const ElementRec root = *ElementAt(table, BoxNumber(1));
  ASSERT_EQ(GetOrgDragRect(levels, root, &limit, kOrgNodeMode), 0);
  EXPECT_TRUE(EqualLargeRect(&limit, &root.bounds));
  const ElementRec two = *ElementAt(table, BoxNumber(3));
  const TreeLevelInfo& r = levels.At(levels.TreePosOf(3));
  ASSERT_EQ(GetOrgDragRect(levels, two, &limit, kOrgNodeMode), 0);
  EXPECT_EQ(limit.top, two.bounds.top - r.userDist);
  EXPECT_EQ(r.dragType, 2);
  EXPECT_EQ(limit.left, two.bounds.left - r.dragRef);
  EXPECT_GT(limit.right, two.bounds.right + 10000 * kPt);
  // The tracked rectangle pulled far up and to the left is held at the limit, keeping its size.
  TrackerRec tracker{};
  tracker.feedback.defining = two.bounds;
  OffsetLRect(&tracker.feedback.defining, -1000 * kPt, -1000 * kPt);
  OrgBoxLimiter(&tracker);
  const LargeRect held{limit.top, limit.left, limit.top + (two.bounds.bottom - two.bounds.top),
                       limit.left + (two.bounds.right - two.bounds.left)};
  EXPECT_TRUE(EqualLargeRect(&tracker.feedback.defining, &held));
  ASSERT_EQ(GetOrgDragRect(levels, two, &limit, kOrgLevelMode), 0);
  EXPECT_EQ(limit.left, two.bounds.left);
  EXPECT_EQ(limit.right, two.bounds.right);
  // A box of a bullet list cannot be dragged at all.
  reinterpret_cast<TreeLevelInfo*>(*levels.records)[levels.TreePosOf(3) - 1].mgrType = 6;
  ASSERT_EQ(GetOrgDragRect(levels, two, &limit, kOrgNodeMode), 0);
  EXPECT_TRUE(EqualLargeRect(&limit, &two.bounds));
  // Margins turn with the group: a quarter turn of (top, left, bottom, right).
  const LargeRect turned = RotateRect(-270, -1, -2, 3, 4);
  const LargeRect quarter{-4, -1, 2, 3};
  EXPECT_TRUE(EqualLargeRect(&turned, &quarter));
}

TEST_F(OrgDragTest, ALevelDragMovesTheLevelAndTheOtherHalfOfATwoSidedLayoutTheOtherWay) {
  MakeChart({{0, "Chief"}, {1, "One"}, {1, "Two"}});
  Build();
  const LargeRect one = Box(2), two = Box(3);
  ASSERT_EQ(StoreOrgMove(levels, table, BoxNumber(2), 0, 30 * kPt, kOrgLevelMode), 0);
  Build();
  EXPECT_EQ(Box(2).top - one.top, 30 * kPt);
  EXPECT_EQ(Box(3).top - two.top, 30 * kPt);
  // The level's group bars: every group of the level takes the move.
  ASSERT_GE(BoxNumber(2, -kOrgHitItem), 0);
  ASSERT_EQ(StoreOrgMove(levels, table, BoxNumber(2, -kOrgHitItem), 0, 4 * kPt, kOrgLevelMode), 0);
  EXPECT_EQ(Stored(-kOrgGroupOffsetItem, 2, 2), std::make_pair(4 * kPt, 0));

  MakeChart({{0, "Chief"}, {1, "Mid"}, {2, "A"}, {2, "B"}, {2, "C"}, {2, "D"}});
  Build();
  SetGrouping(3, 4);
  Build();
  ASSERT_EQ(StoreOrgMove(levels, table, BoxNumber(3), 5 * kPt, 7 * kPt, kOrgLevelMode), 0);
  EXPECT_EQ(Stored(-kOrgNodeOffsetItem, 3, 3), std::make_pair(7 * kPt, 5 * kPt));
  EXPECT_EQ(Stored(-kOrgNodeOffsetItem, 3, 4), std::make_pair(7 * kPt, 5 * kPt));
  EXPECT_EQ(Stored(-kOrgNodeOffsetItem, 3, 5), std::make_pair(-7 * kPt, -5 * kPt));
  EXPECT_EQ(Stored(-kOrgNodeOffsetItem, 3, 6), std::make_pair(-7 * kPt, -5 * kPt));
  // One box of a two-sided layout takes its twin along the row; the twin keeps its distance.
  EXPECT_EQ(GetTwin(levels, levels.TreePosOf(3)), levels.TreePosOf(5));
  EXPECT_EQ(GetTwin(levels, levels.TreePosOf(6)), levels.TreePosOf(4));
  // The pair stands either side of a downward stem: the distance runs
  // across the page, the row down it.
  const auto twinBefore = Stored(-kOrgNodeOffsetItem, 3, 5);
  ASSERT_EQ(StoreOrgMove(levels, table, BoxNumber(3), 6 * kPt, 0, kOrgNodeMode), 0);
  EXPECT_EQ(Stored(-kOrgNodeOffsetItem, 3, 3), std::make_pair(7 * kPt, 11 * kPt));
  EXPECT_EQ(Stored(-kOrgNodeOffsetItem, 3, 5), twinBefore) << "the twin keeps its distance";
  ASSERT_EQ(StoreOrgMove(levels, table, BoxNumber(3), 0, 9 * kPt, kOrgNodeMode), 0);
  EXPECT_EQ(Stored(-kOrgNodeOffsetItem, 3, 3), std::make_pair(16 * kPt, 11 * kPt));
  EXPECT_EQ(Stored(-kOrgNodeOffsetItem, 3, 5), std::make_pair(twinBefore.first + 9 * kPt, twinBefore.second))
      << "the twin follows along the row";
}

TEST_F(OrgDragTest, ResizesKeepTenPointsAndFixTheSizes) {
  MakeChart({{0, "Chief"}, {1, "One"}, {1, "Two"}});
  Build();
  const LargeRect two = Box(3);
  const ElementRec e = *ElementAt(table, BoxNumber(3));
  ASSERT_EQ(StoreOrgResize(levels, e, 20 * kPt, -(two.bottom - two.top) - 50 * kPt, kOrgNodeMode), 0);
  OrgOptions o{};
  ASSERT_EQ(ReadOrgOptions(&o), 0);
  EXPECT_TRUE(o.flags & kOrgFixedSizes);
  Build();
  EXPECT_EQ(Box(3).bottom - Box(3).top, 10 * kPt) << "never below 10 points";
  EXPECT_EQ(Box(3).right - Box(3).left, two.right - two.left + 20 * kPt);
  EXPECT_EQ(Box(2).right - Box(2).left, two.right - two.left) << "only that box";
  // With the level selected the per-box sizes go and the level takes the size.
  const ElementRec one = *ElementAt(table, BoxNumber(2));
  ASSERT_EQ(StoreOrgResize(levels, one, 10 * kPt, 0, kOrgLevelMode), 0);
  Build();
  EXPECT_EQ(Box(2).right - Box(2).left, two.right - two.left + 10 * kPt);
  EXPECT_EQ(Box(3).right - Box(3).left, two.right - two.left + 10 * kPt);
  EXPECT_EQ(Box(3).bottom - Box(3).top, two.bottom - two.top);
  // One box of a bullet list: every box of the list takes the width, the
  // clicked one alone the height.
  auto size = [](int16_t category) {
    TreeBoxGraphic g{};
    GetFormat(-kOrgBoxItem, 2, category, &g, sizeof g);
    return std::make_pair(+g.height, +g.width);
  };
  TreeLevelInfo* r = reinterpret_cast<TreeLevelInfo*>(*levels.records);
  r[1].mgrType = r[2].mgrType = 6;
  const auto oneBefore = size(2), twoBefore = size(3);
  ASSERT_EQ(StoreOrgResize(levels, *ElementAt(table, BoxNumber(3)), 4 * kPt, 3 * kPt, kOrgNodeMode), 0);
  EXPECT_EQ(size(2), std::make_pair(oneBefore.first, oneBefore.second + 4 * kPt));
  EXPECT_EQ(size(3), std::make_pair(twoBefore.first + 3 * kPt, twoBefore.second + 4 * kPt));
  EXPECT_EQ(CheckMinimumSize(100, 3000, -2900), 2560 - 3000);
  EXPECT_EQ(CheckMinimumSize(4000, 3000, 1000), 1000);
}

}  // namespace
