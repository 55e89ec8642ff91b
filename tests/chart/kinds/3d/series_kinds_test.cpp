// The three-dimensional series kinds: the default formats, the painter's
// order, the copy of the data parts when only a title changed, the faces of
// the line and ribbon kinds, the order, drop lines and clipped lines of the
// scatter kinds, the wire-frame's lines, cells and ramp colours, and whole
// charts of the five kinds drawn to PNG and PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "chart/axes/axis_titles.h"
#include "chart/engine/build_pipeline.h"
#include "chart/engine/chart_copy.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/colour_ramps.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_change.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/3d/build_frame.h"
#include "chart/kinds/3d/install_kinds.h"
#include "chart/kinds/3d/line_chart.h"
#include "chart/kinds/3d/ribbon_chart.h"
#include "chart/kinds/3d/scatter_chart.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/series_kinds.h"
#include "chart/kinds/3d/wire_frame.h"
#include "drawing/elements/symbol_class.h"
#include "drawkit/poly_builder.h"
#include "prefs/prefs_file.h"
#include "tests/chart/kind_entries.h"
#include "tests/chart/kinds/3d/three_d_fixture.h"
#include "tests/support/reference_images.h"

namespace {

// Builds of a kind with the eye put where a test wants it after the back
// stage (the series builder then sees that eye).
ChartKind gKind = kNoChartKind;
// While this is off, BuildWithEye keeps the eye that the back stage left; gEye is read only when
// it is on.
bool gMoveEye = false;
Point3d gEye;
int16_t (*gBuilder)() = nullptr;

// Runs the three stages of a build itself, because the eye can be replaced only between the back
// stage and the series builder. The first nonzero error ends the build and is returned. gBuilder
// must be set before, which WithEye does.
int16_t BuildWithEye() {
  if (int16_t err = Build3dCommonBack()) return err;
  if (gMoveEye) userEye = gEye;
  if (int16_t err = gBuilder()) return err;
  return Build3dCommonFront();
}

// The series builder of a three-dimensional kind (the scatter line's for the
// others).
int16_t (*BuilderOf(ChartKind kind))() {
  if (kind == k3DLineKind) return Build3dLines;
  if (kind == k3DRibbonKind) return Build3dRibbons;
  if (kind == k3DWireFrameKind) return Build3dWireFrames;
  if (kind == k3DScatterKind) return BuildScatterData;
  return BuildScatterLines;
}

// Common ground of the tests of the five kinds. Prepare comes first, then the format and cell
// changes and, if wanted, WithEye; Build then makes `table`, and Rebuild makes `second` with
// `table` as the previous build. Tests that try several cases take the notebook down and set it up
// again between them.
class SeriesKinds : public ChartPagesTest {
 protected:
  // The eye override, TheOldChart and the kind entries are global and would outlive the test, so
  // they are reset here. Installing the kinds again replaces the entry that WithEye put in.
  void TearDown() override {
    gMoveEye = false;
    for (Handle t : {second})
      if (t) DisposeElemTable(t);
    TheOldChart = nullptr;
    InstallThreeDimensionalKinds();
    ChartPagesTest::TearDown();
  }
  // A chart of the kind; the scattered kinds take three columns a series.
  void Prepare(ChartKind kind, int16_t categories = 6, int16_t series = 3) {
    InstallThreeDimensionalKinds();
    gKind = kind;
    const int16_t columns = KindOneOf(kind, {k3DScatterKind, k3DScatterLineKind}) ? int16_t(3 * series) : series;
    ASSERT_EQ(notebook.Prepare(kind, 0, 0, categories, columns), 0);
    // The scatter lines in the series' line colours, two points wide.
    for (int16_t s = 1; kind == k3DScatterLineKind && s <= series; s++) {
      uint8_t record[32] = {};
      GraphicElement g{};
      g.fillPattern = 1;
      g.linePattern = 3;
      g.lineForeColor = kSeriesLine[(s - 1) % 3];
      g.penWidth = 512;
      // The graphic element fills the start of the record; the bytes after it stay zero.
      std::memcpy(record, &g, sizeof g);
      SetFormat(kScatterLine, s, 0, record, sizeof record);
    }
  }
  // From now on builds put the eye at (x, y, z).
  void WithEye(double x, double y, double z) {
    // Static, because its address is handed to SetChartKindEntry and must stay valid after this
    // method returns. The entry starts as a copy of the kind's own, so only the build function
    // differs. Call this after Prepare, which sets gKind and installs the ordinary entries.
    static ChartKindEntry entry;
    entry = KindEntryOf(gKind);
    entry.build = BuildWithEye;
    gBuilder = BuilderOf(gKind);
    SetChartKindEntry(gKind, &entry);
    gEye = MakePoint3d(x, y, z);
    gMoveEye = true;
  }
  void Build() {
    if (table) DisposeElemTable(table), table = nullptr;
    ASSERT_EQ(notebook.BuildTable(&table), 0);
  }
  // Rebuilds with `table` as the old chart, from which MakeOldChart may copy parts, so Build must
  // have run. The new table is set up by hand: it needs its polygon list started before the build,
  // and the finished list is stored afterwards. An earlier `second` has to be disposed of by the
  // caller, since the handle is overwritten.
  void Rebuild() {
    MakeNewElemTable(&second);
    TableHeader(second)->chartPartTable = 1;
    TableHeader(second)->polyList = StartPolyList();
    TheOldChart = table;
    ASSERT_EQ(MakeOldChart(1, 0, &second), 0);
    TableHeader(second)->polyList = EndPolyList();
    TheOldChart = nullptr;
  }
  // Fixes the value axis, item 5, with a major step of 1. The automatic bits have to go as well,
  // or the build would be free to choose other limits. The minor divisions stay as they are.
  void FixZ(double minimum, double maximum) {
    Axis a{};
    GetFormat(-2, 5, 0, &a, sizeof a);
    a.options &= ~uint32_t(kAxisAutoMin | kAxisAutoMax | kAxisAutoMajor | kAxisAutoMinor);
    a.minimum.set(minimum);
    a.maximum.set(maximum);
    a.majorStep.set(1);
    SetFormat(-2, 5, 0, &a, sizeof a);
  }
  // Sets the flag in the stored format and keeps the other flags, so it takes effect at the next
  // Build.
  void Clip() {
    General g{};
    GetFormat(1, 0, 0, &g, sizeof g);
    g.flags |= kGeneralClip;
    SetFormat(1, 0, 0, &g, sizeof g);
  }
  // Sheet cell of series s (1-based), category c.
  void Value(int16_t s, int16_t c, double v) { notebook.SetNumber(int16_t(c + 1), int16_t(s + 1), v); }
  // Empty text, and not 0, makes a gap; 0 would be an ordinary point.
  void Missing(int16_t s, int16_t c) { notebook.SetText(int16_t(c + 1), int16_t(s + 1), ""); }
  std::vector<const ElementRec*> Of(Handle t, int16_t part, int16_t series, int16_t category) {
    std::vector<const ElementRec*> out;
    for (const ElementRec* e : PartsOf(t, part))
      if (e->seriesId == series && e->category == category) out.push_back(e);
    return out;
  }
  Handle second = nullptr;
  // Whether every point of the polygon is the projection of one of the points.
  bool MadeOf(const ElementRec* e, std::initializer_list<Point3d> points) {
    // The match goes one way: each polygon point must lie within one unit of a given point, while
    // the order and given points left over don't count. The points are projected with the current
    // scene, so this belongs after Build.
    for (const LargePoint& p : PolyPoints(e)) {
      bool found = false;
      for (const Point3d& q : points) {
        LargePoint l;
        User3dToLarge(&q, &l);
        found = found || (std::abs(l.v - p.v) <= 1 && std::abs(l.h - p.h) <= 1);
      }
      if (!found) return false;
    }
    return true;
  }
};

// The defaults of the five kinds, as a table.
TEST_F(SeriesKinds, DefaultsFollowTheTable) {
  Prepare(k3DLineKind);
  struct Kind {
    ChartKind kind;
    DefaultPartsProc proc;
    // Expected option words of the general item, of axis 3 and of axis 1. The value axis, 5, has
    // just two variants and is checked without a column here.
    uint32_t general, axis3, other;
  };
  const Kind kinds[] = {{k3DLineKind, Default3DLineParts, 0x102004, 0x820000, 0x840008},
                        {k3DRibbonKind, Default3DRibbonParts, 0x2004, 0x800000, 0x840008},
                        {k3DWireFrameKind, Default3DWireFrameParts, 0x2004, 0x860000, 0x8E0008},
                        {k3DScatterKind, Default3DScatterParts, 0x102184, 0x1043C04, 0x1043C04},
                        {k3DScatterLineKind, Default3DScatterLineParts, 0x102184, 0x1043C04, 0x1043C04}};
  // Calls the default procedure itself instead of GetFormat, so formats stored by Prepare play no
  // part in the answer.
  auto ask = [](DefaultPartsProc proc, int16_t id, int16_t series, void* buffer, uint32_t size) {
    FormatRequest r{};
    r.id = id;
    r.series = series;
    r.buffer = buffer;
    r.size = size;
    return proc(&r);
  };
  for (const Kind& k : kinds) {
    General g{};
    ASSERT_EQ(ask(k.proc, 1, 0, &g, sizeof g), 0);
    EXPECT_EQ(g.kind, StoredChartKind(k.kind));
    // The unary plus makes a temporary value, so the macro binds its reference to that and not to
    // the record's field.
    EXPECT_EQ(+g.flags, +k.general) << StoredChartKind(k.kind);
    Axis z{}, series{}, other{};
    ask(k.proc, -2, 5, &z, sizeof z);
    ask(k.proc, -2, 3, &series, sizeof series);
    ask(k.proc, -2, 1, &other, sizeof other);
    const bool scattered = KindOneOf(k.kind, {k3DScatterKind, k3DScatterLineKind});
    EXPECT_EQ(+z.options, scattered ? 0x1043C04u : 0x43C04u) << StoredChartKind(k.kind);
    EXPECT_EQ(z.maximum.get(), 10.0);
    EXPECT_EQ(z.minimum.get(), 0.0);
    EXPECT_EQ(z.majorStep.get(), 2.0);
    EXPECT_EQ(z.minorDivisions, 4);
    EXPECT_EQ(+series.options, +k.axis3) << StoredChartKind(k.kind);
    EXPECT_EQ(+other.options, +k.other) << StoredChartKind(k.kind);
    EXPECT_EQ(z.present, 1);
    EXPECT_EQ(z.labelStep, 1);
    // For these kinds axis 3 runs over the series and axis 1 over the categories, so their maxima
    // are the two counts. The scattered kinds have numbers on all three axes, hence the same
    // option word for each.
    if (!scattered) {
      EXPECT_EQ(series.maximum.get(), double(theNumSeries));
      EXPECT_EQ(other.maximum.get(), double(theNumCategories));
      EXPECT_EQ(series.minorDivisions, 2);
    }
  }
  tOptions3dLine line{};
  ask(Default3DLineParts, kLineOptionsItem, 0, &line, sizeof line);
  EXPECT_EQ(line.depth.get(), 0.1);
  tOptions3dRibbon ribbon{};
  ask(Default3DRibbonParts, kRibbonOptionsItem, 0, &ribbon, sizeof ribbon);
  EXPECT_EQ(ribbon.depth.get(), 0.5);
  EXPECT_EQ(ribbon.thickness, 2560);
  tOptions3dWireFrame wire{};
  ask(Default3DWireFrameParts, kWireFrameOptionsItem, 0, &wire, sizeof wire);
  EXPECT_EQ(wire.flags, 0x2000);
  for (DefaultPartsProc proc : {Default3DScatterParts, Default3DScatterLineParts}) {
    PrefsRecord* prefs = *currentPrefs;
    // The preferences are shared, so the flags are kept here and put back after both settings of
    // bit 0x4 were tried. The checks in between are EXPECTs, which don't leave the test early.
    const uint32_t kept = prefs->flags;
    for (bool flat : {false, true}) {
      prefs->flags = flat ? kept | 0x4 : kept & ~0x4u;
      tOptions3d o{};
      ask(proc, kOptions3dItem, 0, &o, sizeof o);
      EXPECT_EQ(o.turn, 40);
      EXPECT_EQ(o.tilt, 25);
      // With the preference bit set, the options gain 0x60: 0x3C0E becomes 0x3C6E.
      EXPECT_EQ(o.flags, flat ? 0x3C6Eu : 0x3C0Eu);
      EXPECT_EQ(o.perspective, 100);
      for (int32_t length : {o.axis3Length, o.axis1Length, o.axis5Length, o.reference.v, o.reference.h})
        EXPECT_EQ(length, 55296);
      EXPECT_EQ(+o.centreFraction.x, 0.5);
      EXPECT_EQ(+o.centreFraction.y, 0.5);
      EXPECT_EQ(+o.centreFraction.z, 0.5);
      for (int32_t depth : {o.bottomDepth, o.westDepth, o.northDepth, o.topDepth, o.eastDepth, o.southDepth})
        EXPECT_EQ(depth, 5120);
    }
    prefs->flags = kept;
    uint8_t symbol[38] = {};
    ask(proc, -21, 1, symbol, sizeof symbol);
    int16_t w32, w34, w36;
    // The record is a plain byte array here, so its 16-bit fields are copied out by offset; this
    // needs no alignment.
    std::memcpy(&w32, symbol + 32, 2);
    std::memcpy(&w34, symbol + 34, 2);
    std::memcpy(&w36, symbol + 36, 2);
    EXPECT_EQ(w36, 12);
    EXPECT_EQ(w32, 5);
    EXPECT_EQ(w34, 7);
  }
  uint8_t scatterLine[32] = {};
  ask(Default3DScatterLineParts, -60, 2, scatterLine, sizeof scatterLine);
  EXPECT_EQ(scatterLine[0], 1);
  uint8_t cell[32] = {};
  ask(Default3DWireFrameParts, -87, 1, cell, sizeof cell);
  EXPECT_EQ(cell[0], 2);
  ContourRamp ramp{};
  ask(Default3DWireFrameParts, 232, 0, &ramp, sizeof ramp);
  EXPECT_EQ(ramp.startColour, 1);
  EXPECT_EQ(ramp.aboveColour, 1);
}

TEST_F(SeriesKinds, SeriesAndSegmentsGoFromEachEndTowardsTheEye) {
  const int16_t keptSeries = theNumSeries, keptCategories = theNumCategories;
  const Point3d keptEye = userEye;
  // The two order functions are tried without a build: the counts and the eye are set directly and
  // restored at the end.
  theNumSeries = 4;
  theNumCategories = 5;
  struct Case {
    double eye;
    std::vector<int16_t> order;
  };
  // Series s fills the space from s - 1 to s, so an eye at 2.5 is inside series 3: the order goes
  // 1, 2 from the low end, then 4, 3 from the high end, and the series nearest the eye is painted
  // last. An eye at 9 is beyond them all and gives rising order; at 0.5 it is in series 1 and the
  // order falls.
  for (const Case& c : {Case{2.5, {1, 2, 4, 3}}, Case{9, {1, 2, 3, 4}}, Case{0.5, {4, 3, 2, 1}}}) {
    userEye = MakePoint3d(c.eye, c.eye, 0);
    EXPECT_EQ(SeriesPaintOrder(), c.order) << c.eye;
    EXPECT_EQ(SegmentPaintOrder(), c.order) << c.eye;  // segments 1 to 4 of 5 categories
  }
  theNumSeries = keptSeries;
  theNumCategories = keptCategories;
  userEye = keptEye;
}

// A title edit leaves the data parts' items clean: the kinds that may copy
// their parts copy them from the previous build (a colour stored without
// dirt stays unseen), the line kind builds them again.
TEST_F(SeriesKinds, ATitleEditCopiesTheDataPartsExceptOfTheLineKind) {
  struct Kind {
    ChartKind kind;
    int16_t part;
  };
  for (const Kind k : {Kind{k3DRibbonKind, kTopFace}, Kind{k3DScatterKind, kScatterSymbol}, Kind{k3DScatterLineKind, kScatterLine}, Kind{k3DWireFrameKind, kWireCell},
                       Kind{k3DLineKind, kTopFace}}) {
    // Every case needs a fresh notebook, because formats and cells changed for one kind would
    // carry over to the next.
    notebook.TearDown();
    notebook.SetUp();
    if (second) DisposeElemTable(second), second = nullptr;
    Prepare(k.kind, 6, KindOneOf(k.kind, {k3DScatterKind, k3DScatterLineKind}) ? 2 : 3);
    if (k.kind == k3DWireFrameKind) {
      // Cells are looked for below, and the wire-frame makes them only with the filled option.
      tOptions3dWireFrame o{uint16_t(kWireFrameFilled)};
      SetFormat(kWireFrameOptionsItem, 0, 0, &o, sizeof o);
    }
    Build();
    const auto before = PartsOf(table, k.part);
    ASSERT_FALSE(before.empty()) << StoredChartKind(k.kind);
    // A colour of every data part changed without dirt, then the title.
    gSuppressDirty = 1;
    for (int16_t s = 1; s <= 3; s++)
      for (int16_t c = 0; c <= 6; c++) {
        uint8_t rec[38] = {};
        // The scatter symbol's record has 38 bytes and those of the other parts 32; the buffer
        // holds the larger.
        const int32_t size = k.part == kScatterSymbol ? 38 : 32;
        GetFormat(k.part, s, c, rec, size);
        rec[2] = rec[5] = 44;
        SetFormat(k.part, s, c, rec, size);
      }
    // Dirt is recorded again before the title changes, so the title is the one change the rebuild
    // is told about.
    gSuppressDirty = 0;
    AxisTitles title{};
    GetFormat(kAxisTitleItem, 5, 0, &title, sizeof title);
    std::strcpy(title.title, "Height");
    SetFormat(kAxisTitleItem, 5, 0, &title, sizeof title);
    Rebuild();
    const auto after = PartsOf(second, k.part);
    ASSERT_EQ(after.size(), before.size()) << StoredChartKind(k.kind);
    if (k.kind == k3DLineKind) {
      // The line kind's parts are built again and therefore read the new colour from the stored
      // format.
      EXPECT_EQ(after[0]->attr.graphic.fillForeColor, 44);
      continue;
    }
    // A part built again would carry colour 44 in its attributes, so bytes equal to the first
    // build's show that it was copied. Comparing by index also shows that the copy keeps the
    // order.
    for (size_t i = 0; i < after.size(); i++) {
      EXPECT_EQ(std::memcmp(&after[i]->attr, &before[i]->attr, sizeof after[i]->attr), 0) << StoredChartKind(k.kind);
      EXPECT_EQ(std::memcmp(&after[i]->bounds, &before[i]->bounds, sizeof(LargeRect)), 0) << StoredChartKind(k.kind);
      // Only polygons and polylines have a point list to compare; symbols and plain lines are
      // covered by their attributes and bounds.
      if (after[i]->kind == kKindChartPolygon || after[i]->kind == kKindChartPolyLine) {
        const auto a = PolyPoints(after[i]), b = PolyPoints(before[i]);
        ASSERT_EQ(a.size(), b.size());
        EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(LargePoint)), 0) << StoredChartKind(k.kind);
      }
    }
  }
}

// Line kind ---------------------------------------------------------------

class Lines : public SeriesKinds {
 protected:
  void Depth(double d) {
    tOptions3dLine o{};
    GetFormat(kLineOptionsItem, 0, 0, &o, sizeof o);
    o.depth.set(d);
    SetFormat(kLineOptionsItem, 0, 0, &o, sizeof o);
  }
};

TEST_F(Lines, DepthZeroGivesOneProfilePerSeriesInItsMiddlePlane) {
  Prepare(k3DLineKind);
  FixZ(0, 10);
  Depth(0);
  Build();
  for (int16_t s = 1; s <= 3; s++) {
    // Without depth the whole series is one element, filed under category 0. With depth, each
    // segment has its own faces, filed under the segment's number.
    const auto profile = Of(table, kSlabHighSide, s, 0);
    ASSERT_EQ(profile.size(), 1u) << s;
    LargePoint start;
    // The profile begins on the base below the first category, hence z = 0; series s has its
    // middle plane at y = s - 0.5.
    AxToLarge(SeriesCategoryX(1), s - 0.5, 0, &start);
    EXPECT_EQ(PolyPoints(profile[0])[0].v, start.v);
    EXPECT_EQ(PolyPoints(profile[0])[0].h, start.h);
  }
  EXPECT_TRUE(PartsOf(table, kTopFace).empty());
  EXPECT_TRUE(PartsOf(table, kLowXEnd).empty());
}

TEST_F(Lines, ClippedSegmentsShowTheirCapAtTheTopAndNothingBelow) {
  Prepare(k3DLineKind, 6, 1);
  Clip();
  FixZ(1, 4);
  Value(1, 1, 8), Value(1, 2, 9);      // segment 1 above the range
  Value(1, 4, 0), Value(1, 5, 0.5);    // segment 4 below it, below the base too
  WithEye(3, -10, 100);
  Build();
  // The default depth of 0.1 is centred on the middle plane of series 1, so the slab runs from
  // 0.45 to 0.55.
  const double y0 = 0.45, y1 = 0.55, x = SeriesCategoryX(1);
  const auto above = Of(table, kTopFace, 1, 1);
  ASSERT_EQ(above.size(), 1u);
  // The values are 8 and 9, yet the cap lies flat at 4, the axis's maximum.
  EXPECT_TRUE(MadeOf(above[0], {MakePoint3d(x, y0, 4), MakePoint3d(x + 1, y0, 4), MakePoint3d(x, y1, 4),
                                MakePoint3d(x + 1, y1, 4)}));
  EXPECT_TRUE(Of(table, kUnderside, 1, 1).empty());
  // Below: no top and no cap; the base face on the floor is all there is.
  const auto below = Of(table, kTopFace, 1, 4);
  ASSERT_EQ(below.size(), 1u);
  EXPECT_TRUE(MadeOf(below[0], {MakePoint3d(x + 3, y0, 1), MakePoint3d(x + 4, y0, 1), MakePoint3d(x + 3, y1, 1),
                                MakePoint3d(x + 4, y1, 1)}));
  EXPECT_TRUE(Of(table, kUnderside, 1, 4).empty());
}

TEST_F(Lines, AGapGetsTheCapsTheEyeSees) {
  struct Case {
    double eyeX;
    size_t endCaps, startCaps;
  };
  // The gap lies between categories 2 and 4. An eye at 2.75 is inside it and sees both caps; from
  // -10 only the cap facing -X shows, from 20 only the one facing +X.
  for (const Case& c : {Case{2.75, 1, 1}, Case{-10, 0, 1}, Case{20, 1, 0}}) {
    notebook.TearDown();
    notebook.SetUp();
    Prepare(k3DLineKind, 6, 1);
    Missing(1, 3);
    WithEye(c.eyeX, -10, 100);
    Build();
    EXPECT_EQ(Of(table, kHighXEnd, 1, 2).size(), c.endCaps) << c.eyeX;  // before the gap, facing +X
    EXPECT_EQ(Of(table, kLowXEnd, 1, 3).size(), c.startCaps) << c.eyeX;  // after it, facing -X
  }
}

TEST_F(Lines, BaseFacesFollowTheEyesHeightAndAValueOnTheBaseIsAbove) {
  struct Case {
    double v1, v2, eyeZ;
    size_t tops;
  };
  // Below the base seen from above: the base face; from the base's height:
  // nothing. A value on the base and one above: the top face alone.
  for (const Case& c : {Case{-2, -3, 100, 1}, Case{-2, -3, 0, 0}, Case{0, 0.5, 100, 1}}) {
    notebook.TearDown();
    notebook.SetUp();
    Prepare(k3DLineKind, 6, 1);
    // With the range starting at -5, the base at 0 lies inside it and there is room for values
    // below the base.
    FixZ(-5, 10);
    Value(1, 1, c.v1), Value(1, 2, c.v2);
    WithEye(3, -10, c.eyeZ);
    Build();
    EXPECT_EQ(Of(table, kTopFace, 1, 1).size(), c.tops) << c.v1 << " " << c.eyeZ;
    if (c.eyeZ == 0) {
      EXPECT_TRUE(Of(table, kUnderside, 1, 1).empty());
    }
  }
}

// A face whose edge is level has no slope to divide by: its grid line at
// the face's height keeps the corners' X.
TEST_F(Lines, ALevelFaceGetsItsGridLineWhereItsCornersAre) {
  Prepare(k3DLineKind, 6, 1);
  FixZ(0, 10);
  Depth(0.5);
  uint8_t grid[36] = {};
  GetFormat(kFaceMajorGrid, 5, 0, grid, sizeof grid);
  const uint32_t on = 0x8;
  // The options are four bytes at offset 30, which is no multiple of four, so they are copied
  // bytewise. Bit 0x8 turns the grid lines on.
  std::memcpy(grid + 30, &on, 4);
  SetFormat(kFaceMajorGrid, 5, 0, grid, sizeof grid);
  for (int16_t c = 1; c <= 6; c++) Value(1, c, 4);
  WithEye(-10, -10, 100);
  Build();
  const double x = SeriesCategoryX(1);
  const auto lines = PartsOf(table, kFaceMajorGrid);
  for (int16_t c = 1; c <= 5; c++) {
    LargePoint from, to;
    // A depth of 0.5 puts the face between y = 0.25 and 0.75, and x + c is the edge where segment
    // c ends. With a major step of 1 from 0, the level 4 has a grid line, and it falls exactly on
    // the face.
    AxToLarge(x + c, 0.25, 4, &from);
    AxToLarge(x + c, 0.75, 4, &to);
    bool found = false;
    for (const ElementRec* e : lines)
      found = found || (e->defining.top == from.v && e->defining.left == from.h && e->defining.bottom == to.v &&
                        e->defining.right == to.h);
    EXPECT_TRUE(found) << c;
  }
}

// Ribbon kind -------------------------------------------------------------

class Ribbons : public SeriesKinds {
 protected:
  void Thickness(int32_t t) {
    tOptions3dRibbon o{};
    GetFormat(kRibbonOptionsItem, 0, 0, &o, sizeof o);
    o.thickness = t;
    SetFormat(kRibbonOptionsItem, 0, 0, &o, sizeof o);
  }
  // The elements of segment (series, category) of every face part.
  size_t FacesOf(int16_t series, int16_t category, int16_t only = 0) {
    // Zero for `only` means all six face parts together; otherwise the one named part is counted.
    size_t n = 0;
    for (int16_t part : {kSlabLowSide, kSlabHighSide, kHighXEnd, kLowXEnd, kTopFace, kUnderside})
      if (!only || part == only) n += Of(table, part, series, category).size();
    return n;
  }
};

TEST_F(Ribbons, NoThicknessLeavesTheTopAloneWhateverTheEye) {
  for (double eyeZ : {100.0, -100.0}) {
    notebook.TearDown();
    notebook.SetUp();
    Prepare(k3DRibbonKind, 6, 2);
    Thickness(0);
    WithEye(-10, -10, eyeZ);
    Build();
    for (int16_t s = 1; s <= 2; s++)
      for (int16_t c = 1; c <= 5; c++) {
        // One face in all and one top face: together the two checks rule out sides, ends and
        // undersides. From below, the single sheet is still filed as a top face.
        EXPECT_EQ(FacesOf(s, c), 1u);
        EXPECT_EQ(FacesOf(s, c, kTopFace), 1u) << eyeZ;
      }
  }
}

TEST_F(Ribbons, AMissingValueEndsTheRibbonWithOneEndFace) {
  for (double eyeX : {-10.0, 20.0}) {
    notebook.TearDown();
    notebook.SetUp();
    Prepare(k3DRibbonKind, 6, 1);
    Missing(1, 3);
    WithEye(eyeX, -10, 100);
    Build();
    // Segments 2 and 3 both touch the missing category 3, so they have no ribbon piece and the end
    // face is all they hold, from whichever side the eye looks. The part ids run opposite to the
    // line kind's: here the end before the gap is kLowXEnd.
    EXPECT_EQ(FacesOf(1, 2), 1u);
    EXPECT_EQ(FacesOf(1, 2, kLowXEnd), 1u) << eyeX;  // the end at category 2
    EXPECT_EQ(FacesOf(1, 3), 1u);
    EXPECT_EQ(FacesOf(1, 3, kHighXEnd), 1u) << eyeX;  // the start at category 4
  }
}

TEST_F(Ribbons, ASegmentThroughTheTopSeenFromAboveIsClosedByItsCut) {
  Prepare(k3DRibbonKind, 6, 1);
  Clip();
  FixZ(0, 100);
  // Gentle enough for the view to see the top.
  Value(1, 1, 97), Value(1, 2, 103);
  WithEye(3, -10, 1000);
  Build();
  const auto tops = Of(table, kTopFace, 1, 1);
  ASSERT_EQ(tops.size(), 2u);  // the top up to the crossing and the cut at Zmax
  // Half the default thickness, 1280 of 2560, is turned into axis units by the value axis's
  // factor.
  const double xL = SeriesCategoryX(1), h = 1280 / AxisFactors[8];
  // The ribbon's middle climbs 6 per category and meets 100 at xL + 0.5. The top edge, h higher,
  // gets there h / 6 earlier and the bottom edge h / 6 later; the flat cut spans the stretch
  // between.
  const double xTop = xL + (100 - (97 + h)) / 6, xBottom = xL + (100 - (97 - h)) / 6;
  // The default ribbon depth of 0.5, centred on 0.5.
  const double y0 = 0.25, y1 = 0.75;
  EXPECT_TRUE(MadeOf(tops[0], {MakePoint3d(xL, y0, 97 + h), MakePoint3d(xL, y1, 97 + h), MakePoint3d(xTop, y0, 100),
                               MakePoint3d(xTop, y1, 100)}));
  EXPECT_TRUE(MadeOf(tops[1], {MakePoint3d(xTop, y0, 100), MakePoint3d(xTop, y1, 100), MakePoint3d(xBottom, y0, 100),
                               MakePoint3d(xBottom, y1, 100)}));
}

TEST_F(Ribbons, GridRingsNeedTheirItemsOption) {
  struct Case {
    uint32_t major, minor;
  };
  for (const Case& c : {Case{0, 0}, Case{0x8, 0}, Case{0, 0x8}}) {
    notebook.TearDown();
    notebook.SetUp();
    Prepare(k3DRibbonKind, 6, 1);
    FixZ(0, 10);
    for (int16_t id : {kFaceMajorGrid, kFaceMinorGrid}) {
      uint8_t grid[36] = {};
      GetFormat(id, 5, 0, grid, sizeof grid);
      // Both option words are written in every case, zero included, so the items' defaults don't
      // decide the result. This replaces all four bytes, not just bit 0x8.
      std::memcpy(grid + 30, id == kFaceMajorGrid ? &c.major : &c.minor, 4);
      SetFormat(id, 5, 0, grid, sizeof grid);
    }
    Build();
    EXPECT_EQ(PartsOf(table, kFaceMajorGrid).empty(), c.major == 0);
    EXPECT_EQ(PartsOf(table, kFaceMinorGrid).empty(), c.minor == 0);
  }
}

// Scatter kinds ------------------------------------------------------------

class Scatters : public SeriesKinds {
 protected:
  // Replaces the two bytes at offset 36, the last of the symbol record, so no bit set there before
  // remains.
  void DropBits(int16_t bits) {
    uint8_t rec[38] = {};
    GetFormat(-21, 1, 0, rec, sizeof rec);
    std::memcpy(rec + 36, &bits, 2);
    SetFormat(-21, 1, 0, rec, sizeof rec);
  }
  // All three axes hold numbers in the scattered kinds, so each gets the same fixed range; with
  // the automatic bits left on, the limits could change in the build.
  void FixAll(double lo, double hi) {
    for (int16_t axis : {1, 3, 5}) {
      Axis a{};
      GetFormat(-2, axis, 0, &a, sizeof a);
      a.options &= ~uint32_t(kAxisAutoMin | kAxisAutoMax | kAxisAutoMajor | kAxisAutoMinor);
      a.minimum.set(lo);
      a.maximum.set(hi);
      a.majorStep.set(2);
      SetFormat(-2, axis, 0, &a, sizeof a);
    }
  }
  // Point c of series 1 in the sheet's three columns.
  void Point(int16_t c, double x, double y, double z) {
    Value(1, c, x), Value(2, c, y), Value(3, c, z);
  }
  std::vector<LargeRect> DropLines() {
    std::vector<LargeRect> out;
    for (const ElementRec* e : PartsOf(table, kDropLine)) out.push_back(e->defining);
    // Byte order has no meaning as geometry, but it is the same for every build, so two sets of
    // lines can be compared whatever order they were painted in.
    std::sort(out.begin(), out.end(), [](const LargeRect& a, const LargeRect& b) {
      return std::memcmp(&a, &b, sizeof a) < 0;
    });
    return out;
  }
};

bool Same(const std::vector<LargeRect>& a, const std::vector<LargeRect>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(LargeRect)) == 0;
}

TEST_F(Scatters, AllDropBitsDrawOnlyTheLineToTheFloor) {
  std::map<int16_t, std::vector<LargeRect>> lines;
  // 7 is the bits 4, 2 and 1 together. It gives the same six lines as 4 alone, one for each point,
  // whereas 1 alone gives six different ones.
  for (int16_t bits : {4, 7, 1}) {
    notebook.TearDown();
    notebook.SetUp();
    Prepare(k3DScatterKind, 6, 1);
    DropBits(bits);
    Build();
    lines[bits] = DropLines();
    EXPECT_EQ(lines[bits].size(), 6u);
    EXPECT_EQ(PartsOf(table, kScatterSymbol).size(), 6u);
  }
  EXPECT_TRUE(Same(lines[7], lines[4]));
  EXPECT_FALSE(Same(lines[1], lines[4]));
}

TEST_F(Scatters, PointsAtOrAboveTheEyeComeFirstFromTheLargestDown) {
  Prepare(k3DScatterKind, 6, 2);
  Build();
  // Set after Build, because a build places the eye itself.
  userEye.x = 4.5;
  std::vector<ScatterOrderRec> order;
  ASSERT_TRUE(GetScatterOrder(&order, 3));
  ASSERT_EQ(order.size(), 12u);
  size_t n = 0;
  // First come the keys at or above the eye, falling, then those below it, rising, so both groups
  // run towards the eye. Keys 1, 3, 5 and 8 with the eye at 4.5 would come as 8, 5, 1, 3.
  for (; n < order.size() && order[n].key >= 4.5; n++)
    if (n > 0) {
      EXPECT_LE(+order[n].key, +order[n - 1].key);
    }
  for (size_t m = n; m < order.size(); m++) {
    EXPECT_LT(+order[m].key, 4.5);
    EXPECT_TRUE(order[m].flags & kEyeAbove);
    if (m > n) {
      EXPECT_GE(+order[m].key, +order[m - 1].key);
    }
  }
  // Both groups must have members, or one of the loops above would have checked nothing.
  EXPECT_GT(n, 0u);
  EXPECT_LT(n, order.size());
}

TEST_F(Scatters, ALonePointBetweenGapsIsATwoPointLine) {
  Prepare(k3DScatterLineKind, 6, 1);
  // Column 1 holds the x values, and emptying x alone is enough to drop the point, though its y
  // and z remain.
  Missing(1, 2);
  Missing(1, 4);
  Build();
  size_t lone = 0;
  for (const ElementRec* e : PartsOf(table, kScatterLine)) {
    const auto points = PolyPoints(e);
    // A single point is drawn as a line from the point to itself, so both ends are equal.
    if (points.size() == 2 && points[0].v == points[1].v && points[0].h == points[1].h) lone++;
  }
  EXPECT_EQ(lone, 2u);  // categories 1 and 3
  // The gaps leave three runs: category 1, category 3, and 5 to 6.
  EXPECT_EQ(PartsOf(table, kScatterLine).size(), 3u);
}

TEST_F(Scatters, SegmentsOutsideAtBothEndsAreCutOrLeftOut) {
  Prepare(k3DScatterLineKind, 3, 1);
  Clip();
  FixAll(0, 10);
  Point(1, -5, -5, -5);  // below every minimum
  Point(2, 15, 15, 15);  // beyond every maximum: the segment crosses the box
  Point(3, 20, 20, 20);  // beyond the same sides: nothing
  Build();
  const auto parts = PartsOf(table, kScatterLine);
  // The segment from -5 to 15 runs along the box's diagonal and is cut to the part from 0 to 10;
  // the one from 15 to 20 never enters the box. The cut piece is stored as a plain line, not as a
  // polyline.
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0]->kind, kKindLine);
}

TEST(ClipToVolume, EntersWhereTheSegmentMeetsTheBoxAndMissesWhereItPassesBy) {
  ASSERT_EQ(SetScene(0, 10, 0, 10, 0, 10), 0);
  // Filled with 99 so that a miss can be seen to leave the result untouched.
  Point3d r = MakePoint3d(99, 99, 99);
  // Outside the X minimum and the Z maximum, passing the box's edge by.
  const Point3d a = MakePoint3d(-3, 5, 8), b = MakePoint3d(3, 5, 14);
  // The segment reaches x = 0 halfway, but z is 11 there, above the box's 10, so there is no entry
  // point.
  EXPECT_EQ(ClipToVolume(0x1, &a, &b, &r), 0);
  EXPECT_EQ(r.x, 99);
  const Point3d c = MakePoint3d(-2, 5, 2), d = MakePoint3d(12, 5, 9);
  // The first point is the one outside, and the code names the side it is beyond: 0x1 the X
  // minimum, 0x2 the X maximum. From x = -2 to 12 the plane x = 0 is met after 2 of 14 units,
  // where z is 2 + 7 / 7 = 3.
  ASSERT_EQ(ClipToVolume(0x1, &c, &d, &r), 1);
  EXPECT_NEAR(r.x, 0, 1e-12);
  EXPECT_NEAR(r.z, 3, 1e-12);
  // The same segment from its other end, which lies beyond x = 10.
  ASSERT_EQ(ClipToVolume(0x2, &d, &c, &r), 1);
  EXPECT_NEAR(r.x, 10, 1e-12);
}

// Wire-frame kind ----------------------------------------------------------

class WireFrames : public SeriesKinds {
 protected:
  // Stores a whole new record, so flags not passed are off.
  void Options(uint16_t flags) {
    tOptions3dWireFrame o{flags};
    SetFormat(kWireFrameOptionsItem, 0, 0, &o, sizeof o);
  }
  void View(int16_t turn, int16_t perspective) {
    tOptions3d o{};
    GetFormat(kOptions3dItem, 0, 0, &o, sizeof o);
    o.turn = turn;
    o.perspective = perspective;
    SetFormat(kOptions3dItem, 0, 0, &o, sizeof o);
  }
};

TEST_F(WireFrames, AMissingValueBreaksItsLinesAndDropsItsCells) {
  Prepare(k3DWireFrameKind, 6, 3);
  Missing(2, 3);
  Build();
  // Series 1 and 3 whole, series 2 in two; categories whole but the third,
  // which keeps a point above and below the gap.
  EXPECT_EQ(PartsOf(table, kWireLine).size(), 4u + 5u + 2u);
  notebook.TearDown();
  notebook.SetUp();
  Prepare(k3DWireFrameKind, 6, 3);
  Missing(2, 3);
  Options(kWireFrameFilled);
  Build();
  const auto cells = PartsOf(table, kWireCell);
  // Six categories by three series give 5 x 2 = 10 cells. The missing point is a corner of four of
  // them, those of categories 2 and 3 in series 1 and 2.
  EXPECT_EQ(cells.size(), 10u - 4u);
  for (const ElementRec* e : cells)
    EXPECT_FALSE((e->category == 2 || e->category == 3) && (e->seriesId == 1 || e->seriesId == 2));
}

TEST_F(WireFrames, RampCellsTakeTheBandOfTheirCornersMean) {
  Prepare(k3DWireFrameKind, 3, 2);
  FixZ(0, 10);
  Options(kWireFrameFilled | kWireFrameRamp);
  const double v[2][3] = {{0, 10, 2}, {4, 6, 9}};
  for (int16_t s = 0; s < 2; s++)
    for (int16_t c = 0; c < 3; c++) Value(int16_t(s + 1), int16_t(c + 1), v[s][c]);
  Build();
  const auto cells = PartsOf(table, kWireRampCell);
  ASSERT_EQ(cells.size(), 2u);
  // The value axis has a tick every quarter (4 minor divisions of 1).
  for (const ElementRec* e : cells) {
    // On a reversed axis the cells are numbered from the other end: with three categories, cell 1
    // then covers the data columns 1 and 2 (counted from 0) instead of 0 and 1.
    const int c = (AxisX.options & kAxisReversed) ? theNumCategories - e->category - 1 : e->category - 1;
    const double mean = (v[0][c] + v[0][c + 1] + v[1][c] + v[1][c + 1]) / 4;
    // A ramp cell carries its band in seriesId instead of a series. The corners 0, 10, 4 and 6
    // average 5, which is 20 quarters and gives 22; 10, 2, 6 and 9 average 6.75, which is 27
    // quarters and gives 29.
    EXPECT_EQ(e->seriesId, int(std::floor(mean / 0.25)) + 2) << mean;
  }
  EXPECT_NE(cells[0]->seriesId, cells[1]->seriesId);
}

TEST_F(WireFrames, RowsComeFromTheFarSideAndWithPerspectiveByDistance) {
  std::vector<int16_t> firstRows;
  // The two turns are 180 degrees apart, so the row that is farthest in one view is nearest in the
  // other.
  for (int16_t turn : {40, 220}) {
    notebook.TearDown();
    notebook.SetUp();
    Prepare(k3DWireFrameKind, 6, 4);
    Options(kWireFrameFilled);
    View(turn, 100);
    Build();
    const auto cells = PartsOf(table, kWireCell);
    // Six categories by four series make 5 x 3 cells.
    ASSERT_EQ(cells.size(), 15u);
    firstRows.push_back(cells.front()->seriesId);
    EXPECT_NE(cells.front()->seriesId, cells.back()->seriesId);
  }
  EXPECT_NE(firstRows[0], firstRows[1]);
  notebook.TearDown();
  notebook.SetUp();
  Prepare(k3DWireFrameKind, 6, 4);
  Options(kWireFrameFilled);
  View(40, 40);
  Build();
  ASSERT_TRUE(PerspectiveOn);
  // Larger than any distance here, so the first cell passes.
  double last = 1e300;
  for (const ElementRec* e : PartsOf(table, kWireCell)) {
    const int c = (AxisX.options & kAxisReversed) ? theNumCategories - e->category : e->category;
    const int s = (AxisY.options & kAxisReversed) ? theNumSeries - e->seriesId : e->seriesId;
    // Distances are measured to the cell's centre on the floor of the box, not at the height of
    // its values. On reversed axes the indices are mirrored first, so that c and s are positions
    // in the scene.
    const Point3d centre = MakePoint3d(c - 0.5, s - 0.5, AxisZ.minimum.get());
    double d = 0;
    DistanceToEye(&centre, &d);
    // Equal distances are allowed, and the small slack covers rounding between them.
    EXPECT_LE(d, last + 1e-9);
    last = d;
  }
}

TEST_F(WireFrames, LessThanTwoByTwoIsTooLittleData) {
  Prepare(k3DWireFrameKind, 6, 3);
  const int16_t kept = theNumCategories;
  // Only the count is lowered, after the sheet was prepared; with one category no cell can be
  // formed. It is put back because it is global.
  theNumCategories = 1;
  EXPECT_EQ(Build3DWireFrameChart(), kTooLittleData);
  theNumCategories = kept;
}

// Whole charts ---------------------------------------------------------------

TEST_F(SeriesKinds, EachKindDrawsItsChart) {
  struct Picture {
    const char* name;
    ChartKind kind;
    int16_t series;
    uint16_t wire;
  };
  for (const Picture& p : {Picture{"series3d_line", k3DLineKind, 3, 0}, Picture{"series3d_ribbon", k3DRibbonKind, 3, 0},
                           Picture{"series3d_wire_frame", k3DWireFrameKind, 4, 0},
                           Picture{"series3d_wire_filled", k3DWireFrameKind, 4, kWireFrameFilled | kWireFrameRamp},
                           Picture{"series3d_scatter", k3DScatterKind, 2, 0}, Picture{"series3d_scatter_line", k3DScatterLineKind, 2, 0}}) {
    notebook.TearDown();
    notebook.SetUp();
    Prepare(p.kind, 6, p.series);
    // Zero leaves the kind's default options in place.
    if (p.wire) {
      tOptions3dWireFrame o{p.wire};
      SetFormat(kWireFrameOptionsItem, 0, 0, &o, sizeof o);
    }
    Build();
    cairo_surface_t* png = RenderAndCompare(p.name);
    // The returned surface belongs to the caller and has to be destroyed after each comparison.
    cairo_surface_destroy(png);
    PdfMatchesReference(p.name);
    // A title edit and the rebuild from this build give the same picture.
    AxisTitles title{};
    GetFormat(kAxisTitleItem, 5, 0, &title, sizeof title);
    std::strcpy(title.title, "Height");
    SetFormat(kAxisTitleItem, 5, 0, &title, sizeof title);
    // In later rounds this handle holds the table swapped out below, and Rebuild would overwrite
    // it.
    if (second) DisposeElemTable(second), second = nullptr;
    Rebuild();
    // The comparison draws `table`, so the rebuilt chart is moved there; the first build goes to
    // `second` and is disposed of later. Both are held against the same reference picture.
    std::swap(table, second);
    png = RenderAndCompare(p.name);
    cairo_surface_destroy(png);
    PdfMatchesReference(p.name);
  }
}

// Chart > Change Chart Kind: a 3-D column chart becomes each series kind
// and is built as that kind.
TEST_F(SeriesKinds, AColumnChartChangedToEachKindBuildsAsIt) {
  struct Change {
    ChartKind kind;
    int16_t part;
  };
  // Each kind is recognised by a part it draws with its default options; for the wire-frame these
  // are the lines, since cells need the filled option.
  for (const Change& c : {Change{k3DLineKind, kSlabHighSide}, Change{k3DRibbonKind, kTopFace}, Change{k3DWireFrameKind, kWireLine}}) {
    notebook.TearDown();
    notebook.SetUp();
    Prepare(k3DColumnKind);
    ASSERT_EQ(ChangeChartType(1, c.kind), 0) << StoredChartKind(c.kind);
    Build();
    EXPECT_EQ(theChartType, c.kind);
    EXPECT_FALSE(PartsOf(table, c.part).empty()) << StoredChartKind(c.kind);
    EXPECT_TRUE(PartsOf(table, -14).empty()) << StoredChartKind(c.kind);  // no column tops left
  }
}

}  // namespace
