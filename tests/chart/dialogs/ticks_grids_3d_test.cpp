// The 3-D ticks and grids dialog and the cube pictures it and the 3-D
// option dialogs show: the edge a dialog starts on, the records its live
// and OK-time edits write, the wall grid bits, and how the pictures look.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chart/axes/axis_records.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/cube_diagrams.h"
#include "chart/dialogs/tick_length_diagram.h"
#include "chart/dialogs/ticks_grids_3d_dialog.h"
#include "chart/dialogs/labels_3d_dialog.h"
#include "chart/axes/axis_titles.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/gather.h"
#include "foundation/liststore.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/options_3d.h"
#include "chart/kinds/3d/edge_records.h"
#include "chart/kinds/3d/install_kinds.h"
#include "chart/kinds/3d/tick_label_lines.h"
#include "chart/kinds/3d/wall_grids.h"
#include "chart/objects/click_history.h"
#include "platform/controls/controls.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "tests/chart/dialogs/open_dialog_fixture.h"
#include "tests/support/reference_images.h"

namespace {

using chartdialogs::OpenDialogs;

// PixelAt's result is compared with these for equality, so a pixel blended between two shades
// counts as neither black nor grey.
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kGrey = 0x808080;

// How far a pixel lies from the projected cube's edge a-b, moved right by dh.
double FromEdge(int h, int v, int a, int b, int dh = 0) {
  // The corners come from a global that the diagram's own init call fills, so one of the
  // Init...Drawing calls must run before any distance is measured.
  const Point p = stc_theCubeStuff.corners[a], q = stc_theCubeStuff.corners[b];
  const double x0 = p.h + dh, y0 = p.v, dx = q.h - p.h, dy = q.v - p.v;
  const double length = dx * dx + dy * dy;
  // The clamp measures to the edge itself and not to the endless line through it: for an edge from
  // (0,0) to (10,0), pixel (13,4) gives t = 1.3, held to 1, and a distance of 5. Two corners
  // projected onto one point have length 0, and t = 0 avoids the division.
  const double t = length > 0 ? std::clamp(((h - x0) * dx + (v - y0) * dy) / length, 0.0, 1.0) : 0;
  return std::hypot(h - (x0 + t * dx), v - (y0 + t * dy));
}

// The pixels of the colour in the port's rectangle near (within 2.5, as far
// as a pen two pixels wide reaches) or beyond every edge given.
struct Counted {
  int near = 0, beyond = 0;
};
// Sorts each pixel of exactly this colour into one of two counts, by its distance to the nearest
// given edge. With no edges nothing can be near, so `beyond` alone is then the total for the
// colour. The rectangle's right and bottom are exclusive.
Counted Count(cairo_surface_t* s, uint32_t colour, const Rect& r, const std::vector<std::array<int, 2>>& edges,
              int dh = 0) {
  Counted c;
  for (int v = r.top; v < r.bottom; v++)
    for (int h = r.left; h < r.right; h++) {
      if (refimages::PixelAt(s, h, v) != colour) continue;
      bool near = false;
      for (const auto& e : edges) near = near || FromEdge(h, v, e[0], e[1], dh) <= 2.5;
      ++(near ? c.near : c.beyond);
    }
  return c;
}

// Fixture for a selected 3-D column chart. The dialogs take their axis, level and clicked object
// from globals, so SetUp gives these a known start and TearDown clears them again; otherwise one
// test's click or pressed face would decide how the next one opens.
struct Ticks3D : OpenDialogs {
  void SetUp() override {
    OpenDialogs::SetUp();
    // The 3-D kinds are installed before a chart of such a kind is selected, and TearDown removes
    // them only after the base fixture has finished with its dialogs.
    InstallThreeDimensionalKinds();
    SelectedChart(k3DColumnKind);
    gl_is3D = 1;
    // No edge in view and no recorded click is the neutral start; a test that cares about the
    // starting edge sets one of the two itself.
    SetVisibleEdges(0);
    ClickedOnChartInfo = ClickIdentity{};
  }
  void TearDown() override {
    OpenDialogs::TearDown();
    RemoveThreeDimensionalKinds();
    ClickedOnChartInfo = ClickIdentity{};
    gl_is3D = 0;
    gl_axisType = 0;
    gl_backplaneToHighlight = 0;
  }
  // The edges the chart's last build found in view, as the build stores them.
  static void SetVisibleEdges(uint32_t edges) {
    // Bit n of the word stands for edge n. The record calls in this fixture pass on zero or a
    // negative result, and only a positive one counts as failure.
    EXPECT_LE(SetFormat(kVisibleTickLinesItem, 0, 0, &edges, sizeof edges), 0);
  }
  // The axis reaches the init procedure through gl_currentOrientation, so it has to be set before
  // OpenDialog runs.
  bool OpenOn(int16_t axis) {
    gl_currentOrientation = axis;
    gl_currentLevel = 0;
    return OpenDialog(kTicksGrids3DDialog, InitTicksGridsDialog3D, DisposeTicksGridsDialog3D);
  }
  static t3dTick Tick(int16_t item, int16_t line) {
    t3dTick t{};
    EXPECT_LE(GetFormat(item, line, 0, &t, sizeof t), 0);
    return t;
  }
  // Reads the record first and writes it back whole, so the tick's length and other fields keep
  // their values while the flags are replaced outright, not merged.
  static void SetTickFlags(int16_t item, int16_t line, uint32_t flags) {
    t3dTick t = Tick(item, line);
    t.flags = flags;
    EXPECT_LE(SetFormat(item, line, 0, &t, sizeof t), 0);
  }
  static tOptions3d Options() {
    tOptions3d o{};
    EXPECT_LE(GetFormat(kOptions3dItem, 0, 0, &o, sizeof o), 0);
    return o;
  }
  static void SetOptionFlags(uint32_t flags) {
    tOptions3d o = Options();
    o.flags = flags;
    EXPECT_LE(SetFormat(kOptions3dItem, 0, 0, &o, sizeof o), 0);
  }
  // A checkbox clicked as the dialog kit clicks it: its value turned over,
  // then its procedure.
  void ClickBox(int16_t item) {
    // Only a value of 1 turns to 0; any other value turns to 1. The ASSERT below leaves just this
    // helper when no procedure is found, and the calling test goes on to its own checks.
    SetItemValue(items, item, ItemValueOf(items, item) == 1 ? 0 : 1);
    auto proc = reinterpret_cast<ItemClickProc>(procs::Lookup(ItemOf(items, item)->clickProc));
    ASSERT_TRUE(proc);
    proc(items, item, nullptr);
  }
};

TEST_F(Ticks3D, TheDialogStartsOnTheLowestVisibleEdgeOrTheOneDoubleClicked) {
  // Edges 5 and 7 are both in view, a mask of 0xA0, so the test can tell the lowest from any other
  // choice.
  SetVisibleEdges((1u << 5) | (1u << 7));
  ASSERT_TRUE(OpenOn(1));
  EXPECT_EQ(On(kT3LinePopup), 2) << "edge 5 is entry 2 of axis 1";
  Close();
  SetVisibleEdges(0);
  // With the mask cleared, only the click on edge 12 can lead to entry 3. Such a click also opens
  // the dialog in one-line mode, which the two radio values below confirm.
  ClickedOnChartInfo = ClickIdentity{-263, 12, 0};
  ASSERT_TRUE(OpenOn(3));
  EXPECT_EQ(On(kT3LinePopup), 3) << "edge 12 is entry 3 of axis 3";
  EXPECT_EQ(On(kT3OneLine), 1);
  EXPECT_EQ(On(kT3AllLines), 0);
}

// The length is the one setting here that ignores the mode: even with one line chosen, all four
// edges of the axis must receive it.
TEST_F(Ticks3D, ALengthGoesToAllFourMajorsInEitherMode) {
  const TickLines3d lines = TickLinesOf(5);
  for (int16_t mode : {kT3AllLines, kT3OneLine}) {
    ASSERT_TRUE(OpenOn(5));
    // Both radio items are written, so that exactly one of them is 1 when the save reads the mode.
    SetItemValue(items, kT3AllLines, mode == kT3AllLines);
    SetItemValue(items, kT3OneLine, mode == kT3OneLine);
    Set(kT3MajorLength, 12);
    ASSERT_EQ(SaveTicksGridsDialog3D(items, 1, Handle()), 1);
    // Lengths are stored in 256ths of a point: 12 * 256 = 3072. The unary plus hands the check a
    // promoted copy instead of a reference to the record's field.
    for (int16_t line : lines.lines) EXPECT_EQ(+Tick(lines.majorItem, line).length, 3072) << "edge " << line;
    Close();
  }
}

TEST_F(Ticks3D, TheFirstMajorGridBoxSetsItsBitOnFourWallsAndLeavesTheRest) {
  t3dGrid g{};
  ASSERT_LE(GetFormat(kMajorWallGridPart, 5, 0, &g, sizeof g), 0);
  // 0x40 is set on every wall beforehand as a marker. It must come through the save, which shows
  // that the box adds its own bit and does not rewrite the mask.
  for (uint16_t& w : g.faceMask) w = 0x40;
  ASSERT_LE(SetFormat(kMajorWallGridPart, 5, 0, &g, sizeof g), 0);
  ASSERT_TRUE(OpenOn(5));
  EXPECT_EQ(On(kT3MajorGrid1), 0);
  SetItemValue(items, kT3MajorGrid1, 1);
  ASSERT_EQ(SaveTicksGridsDialog3D(items, 1, Handle()), 1);
  ASSERT_LE(GetFormat(kMajorWallGridPart, 5, 0, &g, sizeof g), 0);
  // The box owns a different bit on each of its four walls: 0x02, 0x01, 0x08 and 0x04. Wall 1 thus
  // ends as 0x40 | 0x02 = 0x42, while walls 5 and 6 keep the bare 0x40.
  const uint16_t expected[6] = {0x42, 0x41, 0x48, 0x44, 0x40, 0x40};
  for (int wall = 0; wall < 6; wall++) EXPECT_EQ(g.faceMask[wall], expected[wall]) << "wall " << wall + 1;
}

TEST_F(Ticks3D, FlatTicksTakeTheirOwnDirectionBits) {
  SetOptionFlags(Options().flags | k3dFlatTicks);
  const TickLines3d lines = TickLinesOf(1);
  // The ticks start with the flat direction 0x400 and with 0x40 and 0x80 set as well. Choosing
  // entry 2 may only exchange 0x400 for 0x800, so 0x4C1 becomes 0x8C1 and the other bits stay.
  for (int16_t line : lines.lines) SetTickFlags(lines.majorItem, line, 0x1 | 0x400 | 0x40 | 0x80);
  ASSERT_TRUE(OpenOn(1));
  SetItemValue(items, kT3AllLines, 1);
  SetItemValue(items, kT3OneLine, 0);
  // Takes the flat pop-up when the ordinary direction item is off, so the click goes to the one
  // the dialog has in use.
  const int16_t direction = ItemIsOff(items, kT3Direction) ? kT3FlatDirection : kT3Direction;
  SetItemValue(items, direction, 2);
  auto proc = reinterpret_cast<ItemClickProc>(procs::Lookup(ItemOf(items, direction)->clickProc));
  ASSERT_TRUE(proc);
  // The click procedure writes the records at once. The test reads them back with no save in
  // between, so this covers the live edit and not the OK path.
  proc(items, direction, nullptr);
  for (int16_t line : lines.lines)
    EXPECT_EQ(+Tick(lines.majorItem, line).flags, uint32_t(0x1 | 0x800 | 0x40 | 0x80)) << "edge " << line;
}

TEST_F(Ticks3D, AMixedTickBoxShowsOffAndAClickTurnsItOnForEveryEdge) {
  const TickLines3d lines = TickLinesOf(3);
  SetTickFlags(lines.majorItem, lines.lines[0], 0x1);
  SetTickFlags(lines.majorItem, lines.lines[1], 0x1);
  SetTickFlags(lines.majorItem, lines.lines[2], 0);
  SetTickFlags(lines.majorItem, lines.lines[3], 0);
  ASSERT_TRUE(OpenOn(3));
  SetItemValue(items, kT3AllLines, 1);
  SetItemValue(items, kT3OneLine, 0);
  // The radios were set by value only, so the refresh that gathers the state of all four edges is
  // called by hand. Two edges with bit 0x1 and two without give the mixed value.
  ASSERT_EQ(Update3dTicksGridsDialogForAll(items), 1);
  EXPECT_EQ(+ItemOf(items, kT3MajorShown)->value, kMixedValue);
  // The mixed value is not 1, so the click makes it 1 and all four edges gain the bit, including
  // the two that had lacked it.
  ClickBox(kT3MajorShown);
  for (int16_t line : lines.lines) EXPECT_TRUE(Tick(lines.majorItem, line).flags & 0x1) << "edge " << line;
}

TEST_F(Ticks3D, ACategoryAxisKeepsItsGridTickFlag) {
  int16_t category = 0;
  for (int16_t axis : {1, 3, 5}) {
    Axis a = ReadAxis(axis);
    // The category axis is recognised by having neither 0x4 nor 0x8 in its options. The assertion
    // after the loop stops the test if no axis qualifies, as 0 is no axis number.
    if ((a.options & 0xC) == 0) category = axis;
  }
  ASSERT_NE(category, 0);
  GridTick g{};
  ASSERT_LE(GetFormat(-181, category, 0, &g, sizeof g), 0);
  g.placement |= 0x8;
  ASSERT_LE(SetFormat(-181, category, 0, &g, sizeof g), 0);
  ASSERT_TRUE(OpenOn(category));
  // The box is cleared on purpose. On this axis the save must not carry that into the record, so
  // bit 0x8, set above, is still there afterwards.
  SetItemValue(items, kT3MajorGridTick, 0);
  ASSERT_EQ(SaveTicksGridsDialog3D(items, 1, Handle()), 1);
  ASSERT_LE(GetFormat(-181, category, 0, &g, sizeof g), 0);
  EXPECT_TRUE(g.placement & 0x8);
}

TEST_F(Ticks3D, PressingABackPlaneBoxDrawsItsFaceHeavierAndTheRestGrey) {
  DialogItemListH list = nullptr;
  WindowRef w = Open(kTicksGrids3DDialog, &list);
  ASSERT_TRUE(w);
  // Item 8 stands in for the diagram: the cube fitted into it.
  DialogItem* diagram = ItemOf(list, 8);
  // The rectangle is set before the init call, because the cube is fitted to it then. The port is
  // ten pixels larger each way, so strokes reaching just past the item are still counted.
  diagram->rect = Rect{0, 0, 80, 80};
  ASSERT_EQ(InitBackPlaneDrawing(list, 8), 1);
  gfx::Port port = gfx::NewPort(90, 90);
  gfx::SetPort(port);
  const Rect all{0, 0, 90, 90};
  // Face 4 as a closed loop of corner pairs, 6-2-7-4 and back to 6.
  const std::vector<std::array<int, 2>> face4{{6, 2}, {2, 7}, {7, 4}, {4, 6}};
  const Point p0 = stc_theCubeStuff.corners[0];
  cairo_surface_t* s = gfx::GetPortSurface(port);
  // Face 4 pressed: its edges black, two pixels wide where no grey edge
  // lies over them; the rest grey, as corner P0 of faces 1 to 3.
  gl_backplaneToHighlight = 4;
  DrawBackPlanesDiagram(list, 8, nullptr);
  // Cairo may hold drawing back, and asks for a flush before a surface's pixels are read directly.
  cairo_surface_flush(s);
  const Counted black = Count(s, kBlack, all, face4), grey = Count(s, kGrey, all, face4);
  EXPECT_EQ(black.beyond, 0) << "black only on face 4";
  EXPECT_GT(black.near, 60);
  EXPECT_GT(grey.beyond, 60);
  EXPECT_EQ(refimages::PixelAt(s, p0.h, p0.v), kGrey);
  // None pressed: every edge black, none grey.
  gl_backplaneToHighlight = 0;
  // Drawn into the same port without clearing it here, so the new picture has to cover the grey
  // and the heavier lines of the last one; one grey pixel left over fails the next check.
  DrawBackPlanesDiagram(list, 8, nullptr);
  cairo_surface_flush(s);
  EXPECT_EQ(Count(s, kGrey, all, {}).beyond, 0);
  EXPECT_EQ(refimages::PixelAt(s, p0.h, p0.v), kBlack);
  // In the pressed picture grey edges cover part of face 4's black ones, so black and grey are
  // added to get all its ink before comparing with the thinner outline.
  EXPECT_LT(Count(s, kBlack, all, face4).near, black.near + grey.near) << "face 4's edges are thinner unpressed";
  // The reference picture shows the pressed state, so that state is drawn again over the unpressed
  // one.
  gl_backplaneToHighlight = 4;
  DrawBackPlanesDiagram(list, 8, nullptr);
  refimages::Difference d = refimages::CompareWithReference(gfx::GetPortSurface(port),
                                                            std::string(QP_TEST_DATA) + "/back_plane_pressed.png",
                                                            std::string(QP_BUILD_DIR) + "/back_plane_pressed.png", 64);
  EXPECT_LT(d.farFraction, 0.01);
  // The current port is unset before it is disposed of, so no later drawing can go to a port that
  // is gone.
  gfx::SetPort(nullptr);
  gfx::DisposePort(port);
  CloseADialog(w);
}

TEST_F(Ticks3D, TheEdgePopupDrawsTheEntrysEdgeHeavierWithTheFacesItJoins) {
  ASSERT_EQ(InitTickLineSelectionDrawing(nullptr, 0), 1);
  gl_currentOrientation = 3;
  gfx::Port port = gfx::NewPort(4 * 70, 70);
  gfx::SetPort(port);
  for (int16_t e = 1; e <= 4; e++) {
    // A Rect is top, left, bottom, right: entry 2 becomes {0, 70, 70, 140}, the same square that
    // is counted below with dh = 70.
    Rect r{0, int16_t((e - 1) * 70), 70, int16_t(e * 70)};
    DrawTicklineMenu(0, &r, e, 0);
  }
  cairo_surface_t* s = gfx::GetPortSurface(port);
  cairo_surface_flush(s);
  // Each entry is the cube moved right by the entry's left; edge P3-P5 is
  // two pixels wide in entry 2 and one in entry 1, and entry 2 draws the
  // edges of the faces the four edges join, as face 1's P6-P3.
  const Counted second = Count(s, kBlack, Rect{0, 70, 70, 140}, {{3, 5}}, 70);
  const Counted first = Count(s, kBlack, Rect{0, 0, 70, 70}, {{3, 5}});
  // Doubling the pen's width should about double the pixels; asking for more than one and a half
  // times leaves room for other edges that pass near this one in both entries.
  EXPECT_GT(second.near, first.near * 3 / 2);
  const Point p6 = stc_theCubeStuff.corners[6], p3 = stc_theCubeStuff.corners[3];
  // A line one pixel wide has at least one pixel for each step along its longer direction, so an
  // edge running 30 across and 12 down needs 30 or more. Fewer means the edge is absent or broken.
  EXPECT_GE(Count(s, kBlack, Rect{0, 70, 70, 140}, {{6, 3}}, 70).near,
            std::max(std::abs(p6.h - p3.h), std::abs(p6.v - p3.v)));
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/tick_line_popup.png",
                                                            std::string(QP_BUILD_DIR) + "/tick_line_popup.png", 64);
  EXPECT_LT(d.farFraction, 0.01);
  gfx::SetPort(nullptr);
  gfx::DisposePort(port);
}

// Seen from straight above with the vanishing point on the top face, the
// perspective cannot be drawn.
TEST_F(Ticks3D, AFailedProjectionKeepsTheDialogShut) {
  tOptions3d o = Options();
  // Only these three fields change and the rest stay as the chart had them, so a refusal to open
  // comes from this viewpoint.
  o.tilt = 90;
  o.perspective = 20;
  o.centreFraction = MakePoint3d(0.5, 0.5, 1);
  ASSERT_LE(SetFormat(kOptions3dItem, 0, 0, &o, sizeof o), 0);
  EXPECT_FALSE(OpenOn(1));
}

TEST_F(Ticks3D, TheDialogLooksRight) {
  ASSERT_TRUE(OpenOn(5));
  ExpectDialogLike(dialog, "ticks_grids_3d_dialog");
}

// --- the 3-D axis labels dialog -------------------------------------------------------------

struct Labels3D : Ticks3D {
  bool OpenLabels(int16_t axis) {
    gl_currentOrientation = axis;
    return OpenDialog(kLabels3DDialogId, Init3DLabelsDialog, Dispose3dLabelsDialog);
  }
  static t3dLabel Label(int16_t axis, int16_t entry) {
    t3dLabel l{};
    EXPECT_LE(GetFormat(LabelLinesOf(axis).labelItem, LabelLinesOf(axis).lines[entry - 1], 0, &l, sizeof l), 0);
    return l;
  }
  static void SetLabel(int16_t axis, int16_t entry, const t3dLabel& l) {
    EXPECT_LE(SetFormat(LabelLinesOf(axis).labelItem, LabelLinesOf(axis).lines[entry - 1], 0, &l, sizeof l), 0);
  }
  // Setting the radios does not refresh the other items, so the update is called to bring in mixed
  // boxes and emptied fields from the four edges.
  void AllLines() {
    SetItemValue(items, kL3AllLines, 1);
    SetItemValue(items, kL3OneLine, 0);
    ASSERT_EQ(Update3dLabelsDialogForAll(items), 1);
  }
  // Runs the click procedure alone and, unlike ClickBox, leaves the item's value as it is; the
  // caller sets the value first.
  void Press(int16_t item) {
    auto proc = reinterpret_cast<ItemClickProc>(procs::Lookup(ItemOf(items, item)->clickProc));
    ASSERT_TRUE(proc);
    proc(items, item, nullptr);
  }
};

TEST_F(Labels3D, TheStartingEdgeIsTheOneDoubleClickedOrTheHighestVisible) {
  // Edge 9 is entry 2 of axis 3. As no edge is marked visible, the click alone decides.
  ClickedOnChartInfo = ClickIdentity{-269, 9, 1};
  ASSERT_TRUE(OpenLabels(3));
  EXPECT_EQ(On(kL3LinePopup), 2);
  EXPECT_EQ(On(kL3OneLine), 1);
  Close();
  ClickedOnChartInfo = ClickIdentity{};
  // With edges 1 and 3 in view the higher one wins, where the ticks dialog would take the lower.
  // With none in view the dialog falls back to entry 1.
  struct Case { uint32_t visible; int16_t entry; } cases[] = {{(1u << 1) | (1u << 3), 3}, {0, 1}};
  for (const Case& c : cases) {
    SetVisibleEdges(c.visible);
    ASSERT_TRUE(OpenLabels(5));
    EXPECT_EQ(On(kL3LinePopup), c.entry) << c.visible;
    Close();
  }
}

TEST_F(Labels3D, AMixedShownBoxTurnsOverToOffThenOnForAllFourEdges) {
  for (int16_t e = 1; e <= 4; e++) {
    t3dLabel l = Label(5, e);
    // Entries 1 and 2 are shown and 3 and 4 hidden, which makes the box mixed once all lines are
    // in force.
    l.flags = e <= 2 ? (l.flags | 0x1) : (l.flags & ~0x1u);
    SetLabel(5, e, l);
  }
  ASSERT_TRUE(OpenLabels(5));
  AllLines();
  EXPECT_EQ(ItemOf(items, kL3LabelsShown)->value, 253);
  EXPECT_EQ(ctl::GetControlValue(ItemOf(items, kL3LabelsShown)->control), 0) << "drawn unchecked";
  // The item's value is set to 1 before both presses, yet the results must be 0 and then 1. The
  // procedure therefore has to work from its own earlier state and not from the value it finds.
  for (uint32_t expected : {0u, 1u}) {
    SetItemValue(items, kL3LabelsShown, 1);  // whatever the control made of the click
    Press(kL3LabelsShown);
    for (int16_t e = 1; e <= 4; e++) EXPECT_EQ(Label(5, e).flags & 0x1, expected) << "edge " << e;
  }
}

TEST_F(Labels3D, DifferingEdgesLeaveTheRotationEmptyAndNameTheTitlesDifferent) {
  t3dLabel l = Label(1, 2);
  l.projectedRotation = 45;
  SetLabel(1, 2, l);
  t3dTitle t{};
  const LabelLines3d lines = LabelLinesOf(1);
  ASSERT_LE(GetFormat(lines.titleItem, lines.lines[3], 0, &t, sizeof t), 0);
  // The title is a length-prefixed string: byte 0 holds the count 3 and the letters follow without
  // a terminator.
  t.text[0] = 3, std::memcpy(t.text + 1, "Top", 3);
  ASSERT_LE(SetFormat(lines.titleItem, lines.lines[3], 0, &t, sizeof t), 0);
  ASSERT_TRUE(OpenLabels(1));
  EXPECT_EQ(On(kL3OneLine), 1) << "the edges differ";
  AllLines();
  // Byte 0 is the length, so 0 means an empty field: one rotation of 45 among four edges leaves no
  // common number to show.
  EXPECT_EQ(ItemOf(items, kL3LabelRotation)->text[0], 0) << "empty field";
  EXPECT_EQ(ctl::GetEditText(ItemOf(items, kL3Title)->control), "(differing titles)");
}

TEST_F(Labels3D, TwistAndRotationEditsActOnTheLinesInForce) {
  for (int16_t e = 1; e <= 4; e++) {
    t3dLabel l = Label(3, e);
    // Sets all the flags that the two edits are expected to clear: 0x10 and 0x20 by the twist, 0x4
    // by the typed rotation.
    l.flags |= 0x10 | 0x20 | 0x4;
    SetLabel(3, e, l);
  }
  ASSERT_TRUE(OpenLabels(3));
  AllLines();
  // Entry 4 of the twist pop-up stands for 90 degrees, the value each edge's record must hold
  // afterwards.
  SetItemValue(items, kL3LabelTwist, 4);
  Press(kL3LabelTwist);
  Set(kL3LabelRotation, 30);
  auto key = reinterpret_cast<ItemKeyUpProc>(procs::Lookup(ItemOf(items, kL3LabelRotation)->keyUpProc));
  ASSERT_TRUE(key);
  key(items, kL3LabelRotation);
  for (int16_t e = 1; e <= 4; e++) {
    const t3dLabel l = Label(3, e);
    EXPECT_EQ(l.twist, 90) << "edge " << e;
    EXPECT_EQ(l.flags & 0x30, 0u) << "edge " << e;
    EXPECT_EQ(l.flags & 0x4, 0u) << "a typed rotation is no longer automatic";
    EXPECT_EQ(l.projectedRotation, 30);
  }
}

TEST_F(Labels3D, FlatLabelsEditTheirOwnFlagAndRotation) {
  SetOptionFlags(Options().flags | k3dFlatLabels);
  ASSERT_TRUE(OpenLabels(5));
  EXPECT_TRUE(Disabled(kL3LabelTwist));
  EXPECT_TRUE(Disabled(kL3TitleTwist));
  SetItemValue(items, kL3OneLine, 1);
  SetItemValue(items, kL3AllLines, 0);
  const int16_t entry = int16_t(On(kL3LinePopup));
  // Flat labels have their own automatic flag, 0x2. The projected one, 0x4, is noted before the
  // click so the test can show that it stays whatever it was.
  const uint32_t projected = Label(5, entry).flags & 0x4;
  SetItemValue(items, kL3LabelsAuto, 1);
  Press(kL3LabelsAuto);
  EXPECT_TRUE(Label(5, entry).flags & 0x2);
  EXPECT_EQ(Label(5, entry).flags & 0x4, projected);
}

TEST_F(Labels3D, CancelPutsTheEditsBack) {
  // The whole format list is compared byte by byte, so an edit left behind in any record fails the
  // test, not just one in the title.
  const std::vector<uint8_t> before = FormatBytes();
  Answer({Type(kL3Title, "Depth"), PressEscape()}, [&] { EXPECT_EQ(Labels3DDialog(window, 0, 1), 0); });
  EXPECT_EQ(FormatBytes(), before);
}

TEST_F(Labels3D, CancelPutsBackATitleCellTheTitleEditWrote) {
  // Axis 1's title carried by the chart's gather (a title-cell record).
  struct Record {
    uint16_t reserved;
    int16_t sheet;
    uint16_t count;
    int16_t kind;
    int16_t top, left, bottom, right;
    char carried[128];
  } r{};
  // The carried title is an ordinary zero-terminated string, unlike the length-prefixed text of a
  // t3dTitle.
  r.count = 1, r.kind = 5;
  std::strcpy(r.carried, "Depth");
  const int32_t gather = GatherOffsetOf(GetGatherList(), theChartID);
  ASSERT_NE(gather, 0);
  ASSERT_EQ(SetListItem(GetGatherList(), gather, int16_t(kGatherCorner + 1 + SeriesIDToIndex(1)), &r, sizeof r), 0);
  // Cancel runs first and must leave "Depth", so the OK case starts from the same title. In the
  // other order the cell would already read "Height" and Cancel would have nothing to put back.
  struct Case { bool ok; const char* kept; } cases[] = {{false, "Depth"}, {true, "Height"}};
  for (const Case& c : cases) {
    // Typed into the title field: the field's key procedure hears it.
    const dialogscript::Step typeTitle = [](DialogItemListH list) {
      Type(kL3Title, "Height")(list);
      auto key = reinterpret_cast<ItemKeyUpProc>(procs::Lookup(ItemOf(list, kL3Title)->keyUpProc));
      if (key) key(list, kL3Title);
    };
    Answer({typeTitle, c.ok ? PressReturn() : PressEscape()},
           [&] { Labels3DDialog(window, 0, 1); });
    std::string text;
    EXPECT_EQ(GetCellAxisTitle(1, &text), 1);
    EXPECT_EQ(text, c.kept) << (c.ok ? "OK" : "Cancel");
  }
  // Empties the same slot that was filled above, so the title cell does not outlive the test.
  ClearListItem(GetGatherList(), gather, int16_t(kGatherCorner + 1 + SeriesIDToIndex(1)));
}

TEST_F(Labels3D, TheAllEdgesModeWithAMixedBoxLooksRight) {
  for (int16_t e = 1; e <= 4; e++) {
    t3dLabel l = Label(5, e);
    // One edge shown and three hidden keeps the box mixed, the state this picture is meant to
    // show.
    l.flags = e == 1 ? (l.flags | 0x1) : (l.flags & ~0x1u);
    SetLabel(5, e, l);
  }
  ASSERT_TRUE(OpenLabels(5));
  AllLines();
  ExpectDialogLike(dialog, "labels_3d_dialog");
}

}  // namespace
