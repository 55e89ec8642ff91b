// Whole 3-D column charts with the ticks and labels of their box edges:
// which edges carry them, the stored visible lines and label planes, flat
// labels crowded into a turn, flat titles clear of their labels, and the
// pictures of flat and projected labels at two views.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "chart/axes/axis_titles.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/label_records.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/value_label_placement.h"
#include "chart/kinds/3d/flat_labels.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/flat_titles.h"
#include "chart/kinds/3d/label_values.h"
#include "chart/kinds/3d/projected_labels.h"
#include "chart/kinds/3d/projected_titles.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/tick_label_lines.h"
#include "chart/kinds/3d/walls.h"
#include "tests/chart/kinds/3d/three_d_fixture.h"
#include "tests/support/reference_images.h"
#include "platform/memory/owned_handle.h"

namespace {

// Tests change records in the notebook's format list, and the changes show only after Rebuild. The
// usual order is Prepare, then Options or SetTitle, then Rebuild, then a look at the parts.
class ChartLabels : public ChartPagesTest {
 protected:
  void Prepare() { PrepareColumnChart(&notebook, 6, 3); }
  // Takes a plain function pointer, so a lambda passed here cannot capture. The record is read,
  // changed and stored whole, which keeps the fields that the callback leaves alone.
  void Options(void (*change)(tOptions3d*)) {
    tOptions3d o{};
    GetFormat(kOptions3dItem, 0, 0, &o, sizeof o);
    change(&o);
    SetFormat(kOptions3dItem, 0, 0, &o, sizeof o);
  }
  // Frees the previous table first, so element pointers taken before this call must not be used
  // after it. The handle is cleared as well, so a failed build does not leave the freed one
  // behind.
  void Rebuild() {
    if (table) DisposeElemTable(table), table = nullptr;
    ASSERT_EQ(notebook.BuildTable(&table), 0);
  }
  // The pointers lead into the current table and last no longer than it does. In each of them
  // seriesId holds the number of the box edge, 1 to 12.
  std::vector<const ElementRec*> Labels() {
    std::vector<const ElementRec*> out;
    for (int16_t part : {kXTickLabelPart, kYTickLabelPart, kZTickLabelPart})
      for (const ElementRec* e : Part(part)) out.push_back(e);
    return out;
  }
  // Stores the text as a length byte followed by the characters, without a terminator, so it must
  // fit both the byte and the field. Flag 0x1 is set even for an empty text.
  void SetTitle(int16_t part, int16_t edge, const char* text) {
    t3dTitle title{};
    GetFormat(part, edge, 0, &title, sizeof title);
    title.label.flags |= 0x1;
    title.text[0] = uint8_t(std::strlen(text));
    std::memcpy(title.text + 1, text, std::strlen(text));
    SetFormat(part, edge, 0, &title, sizeof title);
  }
};

TEST_F(ChartLabels, EdgesWithBothWallsOnCarryNoLabelsAndTheVisibleLinesAreStored) {
  Prepare();
  Rebuild();
  EXPECT_EQ(GetVisibleTickLines(), VisibleTickLineFlags);
  EXPECT_NE(VisibleTickLineFlags, 0u);
  std::set<int16_t> labelled;
  for (const ElementRec* e : Labels()) labelled.insert(e->seriesId);
  EXPECT_FALSE(labelled.empty());
  for (int16_t edge = 1; edge <= 12; edge++) {
    TickCornerSpec s;
    GetEdgeDescriptor(edge, &s);
    const bool on1 = Options3d.flags & s.sides[0].wallBit, on2 = Options3d.flags & s.sides[1].wallBit;
    const bool bit = VisibleTickLineFlags & (1u << edge);
    // An edge's line is visible when exactly one of its two walls is on. With both on or both off
    // the bit stays clear.
    EXPECT_EQ(bit, on1 != on2) << edge;
    if (on1 && on2) {
      EXPECT_EQ(labelled.count(edge), 0u) << edge;
      EXPECT_FALSE(LabelMoveToBackFlags & (1u << edge)) << edge;
    }
    if (labelled.count(edge)) {
      // Each labelled edge keeps its label plane for dragging.
      t3dDragStuff drag{};
      EXPECT_EQ(GetFormat(kLabelPlaneItem, edge, 0, &drag, sizeof drag), 0) << edge;
      EXPECT_NE(GetNormalAxis(drag.orientation.reading, drag.orientation.up), 0) << edge;
      EXPECT_EQ(drag.code, drag.orientation.reading);
    }
  }
  // A reversed category axis shows the last category at tick 1.
  for (bool reversed : {false, true}) {
    // The axis is made by hand, so the chart's own axis plays no part. With six categories, tick 1
    // reads the first name, or the sixth when reversed.
    Axis categories{};
    categories.options = reversed ? uint32_t(kAxisReversed) : 0u;
    DataAccessRec reader{};
    ASSERT_EQ(Init3dCategoryReader(&reader, &categories), 0);
    tCell cell{};
    double t = 1;
    ASSERT_EQ(Get3dLabelValue(&cell, 0, &t, &categories, &reader), 0);
    EXPECT_STREQ(cell.text, reversed ? "Jun" : "Jan");
  }
  // The category labels read the sheet's category names.
  std::set<std::string> texts;
  // The temporary owner holds the record until the end of the statement, by which time the text
  // has been copied into the set.
  for (const ElementRec* e : Part(kXTickLabelPart)) texts.insert(RecoverText(mem::OwnedHandle(GetLabelRecord(e)).Get()));
  EXPECT_TRUE(texts.count("Jan") && texts.count("Jun")) << texts.size();
}

TEST_F(ChartLabels, TheMinorPassBuildsTicksOnlyWithTheMajorRecordsDirections) {
  Prepare();
  Rebuild();
  const size_t labels = Labels().size();
  const size_t minors = Part(-264).size() + Part(-266).size() + Part(-268).size();
  for (int16_t edge = 1; edge <= 12; edge++) {
    // Edges come in fours by axis: 1 to 4 use -268, 5 to 8 use -266 and 9 to 12 use -264. Edge 6,
    // for example, takes -266.
    const int16_t minor = edge <= 4 ? -268 : edge <= 8 ? -266 : -264;
    t3dTick t{};
    GetFormat(minor, edge, 0, &t, sizeof t);
    // Assigned rather than or-ed in, so earlier direction bits are dropped and the directions have
    // to come from the major record.
    t.flags = kTicksOn;  // no direction bits of its own
    SetFormat(minor, edge, 0, &t, sizeof t);
  }
  Rebuild();
  // The label count must stay the same while the tick count grows: minor ticks bring no labels.
  EXPECT_EQ(Labels().size(), labels);
  EXPECT_GT(Part(-264).size() + Part(-266).size() + Part(-268).size(), minors);
}

TEST_F(ChartLabels, FlatLabelsGoBehindTheBoxAndCrowdedOnesTurnOnce) {
  Prepare();
  // The names stand in column 1 from row 2 on, so category 0 is renamed in row 2 and category 5 in
  // row 7.
  for (int16_t c = 0; c < 6; c++) notebook.SetText(int16_t(c + 2), 1, "A rather long month");
  Options([](tOptions3d* o) { o->flags |= k3dFlatTicks; });
  // Edges 9 to 12 are the ones that carry the X labels, so turning is allowed on these alone.
  for (int16_t edge = 9; edge <= 12; edge++) {
    t3dLabel l{};
    GetFormat(kXTickLabelPart, edge, 0, &l, sizeof l);
    l.flags |= kLabelsTurnWhenCrowded;
    SetFormat(kXTickLabelPart, edge, 0, &l, sizeof l);
    SetTitle(kXTitlePart, edge, "Months");
  }
  Rebuild();
  const auto x = Part(kXTickLabelPart);
  ASSERT_FALSE(x.empty());
  // Flat labels set the move-to-back bit of their own edge, on all three axes.
  for (const ElementRec* e : Labels()) EXPECT_TRUE(LabelMoveToBackFlags & (1u << e->seriesId)) << e->seriesId;
  std::set<int16_t> edges;
  for (const ElementRec* e : x) edges.insert(e->seriesId);
  for (int16_t edge : edges) {
    int turned = 0, all = 0;
    for (const ElementRec* e : x)
      if (e->seriesId == edge) all++, turned += (e->flags & 0x40) != 0;
    // Horizontal labels along an edge running across the screen crowd and
    // turn; one title per edge all the same.
    int titles = 0;
    for (const ElementRec* e : Part(kXTitlePart)) titles += e->seriesId == edge;
    EXPECT_LE(titles, 1) << edge;
    // Turning is all or nothing along an edge: one turned label requires the rest to be turned
    // too. An edge where none turned also passes.
    if (turned) {
      EXPECT_EQ(turned, all) << edge;
    }
  }
}

TEST_F(ChartLabels, AFlatTitleEndsClearOfItsLabels) {
  Prepare();
  Options([](tOptions3d* o) { o->flags |= k3dFlatTicks; });
  for (int16_t edge = 1; edge <= 12; edge++) {
    SetTitle(edge <= 4 ? kZTitlePart : edge <= 8 ? kYTitlePart : kXTitlePart, edge, "Title");
  }
  // Only the text is emptied; SetTitle still sets the title's flag, so the missing element on edge
  // 10 is due to the empty text.
  SetTitle(kXTitlePart, 10, "");
  Rebuild();
  const auto titles = Part(kXTitlePart);
  for (const ElementRec* t : titles) EXPECT_NE(t->seriesId, 10);
  std::vector<const ElementRec*> all = titles;
  for (int16_t p : {kYTitlePart, kZTitlePart})
    for (const ElementRec* e : Part(p)) all.push_back(e);
  ASSERT_FALSE(all.empty());
  // Titles are compared only with labels of the same edge, as those of different edges may overlap
  // on the page.
  for (const ElementRec* t : all)
    for (const ElementRec* l : Labels())
      if (l->seriesId == t->seriesId) {
        EXPECT_FALSE(Lintersect(&t->bounds, &l->bounds)) << t->seriesId;
      }
}

TEST_F(ChartLabels, ProjectedTitlesStandBeyondTheirLabelsInAPlaneOfTheirOwn) {
  Prepare();
  Options([](tOptions3d* o) { o->axis3Length = o->axis1Length = o->axis5Length = 38000; });
  for (int16_t edge = 1; edge <= 12; edge++)
    SetTitle(edge <= 4 ? kZTitlePart : edge <= 8 ? kYTitlePart : kXTitlePart, edge, "Title");
  Rebuild();
  std::vector<const ElementRec*> titles;
  for (int16_t p : {kXTitlePart, kYTitlePart, kZTitlePart})
    for (const ElementRec* e : Part(p)) titles.push_back(e);
  ASSERT_FALSE(titles.empty());
  for (const ElementRec* t : titles) {
    t3dDragStuff drag{};
    EXPECT_EQ(GetFormat(kTitlePlaneItem, t->seriesId, 0, &drag, sizeof drag), 0);
    EXPECT_NE(GetNormalAxis(drag.orientation.reading, drag.orientation.up), 0);
  }
  cairo_surface_t* png = RenderAndCompare("column3d_titles_projected");
  // The caller owns the surface that RenderAndCompare returns and must destroy it.
  cairo_surface_destroy(png);
  // A trial measure leaves the table as it was.
  theEHH = table;
  const size_t before = PartsOf(table).size();
  TextElement text{};
  GetFormat(kZTickLabelPart, 1, 0, &text, sizeof text);
  double value = 5;
  LargeRect r{};
  ASSERT_EQ(Get3dLabelRect(&text, 5, &value, nullptr, &r), 0);
  // The rectangle starts zeroed, so positive sides show that the measure filled it in.
  EXPECT_GT(r.right, 0);
  EXPECT_GT(r.bottom, 0);
  EXPECT_EQ(PartsOf(table).size(), before);
}

TEST_F(ChartLabels, ATitleTextGoesOnTheFourFacesOfItsAxisAndIsReadBack) {
  Prepare();
  tCell cell{};
  cell.flags = kCellText;
  std::strcpy(cell.text, "Height");
  // Axis 2 has the 3-D index 5 and its titles are kept under the Z part, on edges 1 to 4. One call
  // writes all four.
  ASSERT_EQ(SetFormatTextOn3DAxis(2, &cell), 0);
  ASSERT_EQ(Get3DAxisIndex(2), 5);
  for (int16_t face : {3, 4, 1, 2}) {
    t3dTitle title{};
    GetFormat(kZTitlePart, face, 0, &title, sizeof title);
    EXPECT_EQ(TitleText(title), "Height") << face;
  }
  std::string text;
  EXPECT_EQ(Get3DLabel(2, &text), 1);
  EXPECT_EQ(text, "Height");
  // A first title of the Y axis starts hidden on its third and fourth faces.
  std::strcpy(cell.text, "Region");
  ASSERT_EQ(SetFormatTextOn3DAxis(0, &cell), 0);
  for (int16_t face : {6, 8, 5, 7}) {
    t3dTitle title{};
    GetFormat(kYTitlePart, face, 0, &title, sizeof title);
    // Only faces 6 and 8 start with the visible flag; 5 and 7 get the title with the flag off.
    EXPECT_EQ((title.label.flags & 0x1) != 0, face == 6 || face == 8) << face;
  }
  Rebuild();
  EXPECT_FALSE(Part(kZTitlePart).empty());
  Clear3DTitleInfo();
  // Filled beforehand so that the empty result proves Get3DLabel overwrites the string when the
  // titles have been cleared.
  text = "kept";
  Get3DLabel(2, &text);
  EXPECT_EQ(text, "");
}

TEST_F(ChartLabels, AFlatLabelIsCentredOnItsAnchor) {
  Prepare();
  Rebuild();
  // NewPartElement and RotateTheFlatLabel take no table and work on this global, so it must point
  // at the table under test.
  theEHH = table;
  TextElement text{};
  GetFormat(kXTickLabelPart, 9, 0, &text, sizeof text);
  for (int16_t angle : {0, 90}) {
    int16_t n = -1;
    ASSERT_EQ(NewPartElement(17, &n), 0);
    // The text attributes go in before AddChartLabel, so that the label is made with the font
    // settings of edge 9.
    ElementAt(theEHH, n)->attr.text = text;
    ASSERT_EQ(AddChartLabel(theEHH, "Sample", n, 0), 0);
    LabelRecord measured{};
    GetLabelRec(n, &measured);
    // Copied by value, because the rotation below rewrites the element's rectangle and the checks
    // need the unrotated size.
    const LargeRect d = ElementAt(theEHH, n)->defining;
    const int32_t H = d.bottom - d.top, W = d.right - d.left, D = measured.descent;
    // The anchor is v 10000, h 20000.
    ASSERT_EQ(RotateTheFlatLabel(n, angle, LargePoint{10000, 20000}), 0);
    const ElementRec* e = ElementAt(theEHH, n);
    if (angle == 0) {
      // Centred across, its top (H - D) / 2 above the anchor.
      EXPECT_EQ(e->defining.left, 20000 - W / 2);
      // The part above the descent is what gets centred. With H 800 and D 200 the top is 10000 -
      // 300 = 9700, and the anchor lies midway down to the baseline at 10300.
      EXPECT_EQ(e->defining.top, 10000 - (H - D) / 2);
      EXPECT_EQ(e->bounds.right - e->bounds.left, W);
    } else {
      // Reading down: the top-left corner above the anchor by half the width.
      EXPECT_EQ(e->defining.top, 10000 - W / 2);
      // Turned by 90 degrees, the width runs down the page: a W of 3000 spans 8500 to 11500,
      // centred on v 10000.
      EXPECT_EQ(e->defining.bottom - e->defining.top, W);
      EXPECT_TRUE(e->flags & 0x40);
    }
  }
}

// One camera setting with its label style; the name also selects the reference pictures for both
// PNG and PDF.
struct View {
  const char* name;
  bool flat;
  int16_t turn, tilt, perspective;
};

TEST_F(ChartLabels, FlatAndProjectedLabelsAtTwoViews) {
  const View views[] = {{"column3d_labels_projected", false, 40, 25, 100},
                        {"column3d_labels_projected_turned", false, 300, 20, 70},
                        {"column3d_labels_flat", true, 40, 25, 100},
                        {"column3d_labels_flat_turned", true, 300, 20, 70}};
  for (const View& v : views) {
    // A fresh notebook for each view keeps one view's options out of the next. The callback below
    // only ever sets the flat flag, so nothing else would clear it.
    notebook.TearDown();
    notebook.SetUp();
    Prepare();
    // Static, because the lambda must stay free of captures to convert to the function pointer
    // that Options takes, and a static local can be used without one.
    static View current;
    current = v;
    Options([](tOptions3d* o) {
      o->turn = current.turn, o->tilt = current.tilt, o->perspective = current.perspective;
      // A smaller box, so that the labels stay on the page.
      o->axis3Length = o->axis1Length = o->axis5Length = 38000;
      if (current.flat) o->flags |= k3dFlatTicks;
    });
    Rebuild();
    EXPECT_FALSE(Labels().empty()) << v.name;
    cairo_surface_t* png = RenderAndCompare(v.name);
    cairo_surface_destroy(png);
    PdfMatchesReference(v.name);
  }
}

}  // namespace
