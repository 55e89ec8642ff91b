// The pie, stacked pie and intensity scatter kinds: their defaults, the
// order in which the pie kinds run the round charts' builders, and the tick
// list the intensity kinds hand to the colour scale.
#include <cstring>
#include <string>

#include "chart/axes/part_elements.h"
#include "chart/axes/tick_list.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/2d/intensity_scatter_kinds.h"
#include "chart/kinds/2d/pie_kinds.h"
#include "chart/kinds/2d/scatter_range_kinds.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"
#include "tests/chart/kinds/2d/kinds_fixture.h"

namespace {

// Checks chart kinds from two sides, their default formats and their build functions. The default
// tests point a FormatRequest at a local buffer, call a kind's default function and read the
// result back by byte offset. The pie build tests swap the shared table from PieSteps() for
// recording functions, which leave their order in gRun and a copy of the build record in gSeen.
// The remaining tests run the intensity kinds against real axes and tick lists and read the stored
// formats back. Gathering comes before each build, because the build works on the global chart
// state.
constexpr uint32_t kDataOnly = 0x4000;

class RoundAndIntensityKinds : public KindsWithoutPipelineTest {};

int16_t I16(const uint8_t* r, size_t at) {
  int16_t v;
  std::memcpy(&v, r + at, 2);
  return v;
}
uint32_t U32(const uint8_t* r, size_t at) {
  uint32_t v;
  std::memcpy(&v, r + at, 4);
  return v;
}
// The bytes are copied because fields lie at offsets such as 14 and 38, where a double read
// through a cast pointer would be misaligned.
double Real(const uint8_t* r, size_t at) {
  double v;
  std::memcpy(&v, r + at, 8);
  return v;
}

TEST_F(RoundAndIntensityKinds, PieItemDefaultsByOffset) {
  uint8_t slice[40];
  // Filled with a nonzero pattern so that the zero expected at offset 36 must have been written by
  // the defaults.
  std::memset(slice, 0xEE, sizeof slice);
  FormatRequest r{33, 2, 0, slice, sizeof slice, 0, 1, 0};
  ASSERT_EQ(DefaultPieParts(&r), 0);
  uint8_t graphic[30] = {};
  // Asked for with the same number 2 as the request, so the check follows the default fills rather
  // than a fixed value.
  GetDefaultGraphic(graphic, 2);
  EXPECT_EQ(slice[0], graphic[0]);  // the requested series' fill
  EXPECT_EQ(slice[1], 3);
  EXPECT_EQ(slice[3], 1);
  EXPECT_EQ(I16(slice, 30), 1);
  EXPECT_EQ(U32(slice, 36), 0u);

  uint8_t fill[40] = {};
  FormatRequest s{36, 1, 0, fill, sizeof fill, 0, 1, 0};
  ASSERT_EQ(DefaultPieParts(&s), 0);  // answered as the stacked pie's
  EXPECT_EQ(fill[0], 1);
  EXPECT_EQ(fill[1], 3);

  theGeneral.flags = kGeneralSpecialColors;
  uint8_t text[52] = {};
  FormatRequest t{70, 0, 0, text, sizeof text, 0, 1, 0};
  // Both kinds answer into the same buffer, so byte 5 must be rewritten by the second call for the
  // last check to hold.
  ASSERT_EQ(DefaultPieParts(&t), 0);
  EXPECT_EQ(text[5], 110);
  EXPECT_EQ(text[15], 1);
  EXPECT_EQ(U32(text, 32), 2000u);
  ASSERT_EQ(DefaultStackedPieParts(&t), 0);
  EXPECT_NE(text[5], 110);  // the stacked pie keeps the plain text colour

  uint8_t labels[58] = {};
  FormatRequest l{77, 0, 0, labels, sizeof labels, 0, 1, 0};
  ASSERT_EQ(DefaultPieParts(&l), 0);
  EXPECT_EQ(labels[36], 3);
  EXPECT_EQ(labels[38], 1);
  EXPECT_EQ(U32(labels, 52), 1u);
  EXPECT_EQ(I16(labels, 56), 1);

  uint8_t depth[24];
  std::memset(depth, 0xEE, sizeof depth);
  FormatRequest d{95, 0, 0, depth, sizeof depth, 0, 1, 0};
  ASSERT_EQ(DefaultPieParts(&d), 0);
  EXPECT_EQ(Real(depth, 0), 0);
  EXPECT_EQ(Real(depth, 14), 50);
  ASSERT_EQ(DefaultStackedPieParts(&d), 0);
  EXPECT_EQ(I16(depth, 10), 2);

  Axis a{};
  // The second value is the axis number. Axis 3 is asked for while the record is still zero; the
  // request for axis 1 then fills the same record.
  FormatRequest x{2, 3, 0, &a, sizeof a, 0, 1, 0};
  ASSERT_EQ(DefaultPieParts(&x), 0);
  EXPECT_EQ(uint32_t(a.options), 0u);  // only axes 1 and 2 are value axes
  FormatRequest y{2, 1, 0, &a, sizeof a, 0, 1, 0};
  ASSERT_EQ(DefaultPieParts(&y), 0);
  EXPECT_EQ(uint32_t(a.options), 0x3C04u);
  EXPECT_EQ(a.maximum.get(), 10);
}

// Round-chart builders that note their order, the build record as the
// slices see it, and make one element of their part.
std::string gRun;
// The builders take no arguments and find their input in the shared record, so the slices' step
// copies it at the moment it runs.
PieBuildWords gSeen;
// Adds one element and marks it with the part number that LastPart reads back. A nonzero return
// ends the build under test.
int16_t Element(int16_t part) {
  int16_t n = -1;
  if (NewPartElement(kKindChartPolygon, &n)) return 4022;
  SetChartInfo(n, part, 1, 1);
  return 0;
}
int16_t Slices() {
  gSeen = PieBuildRecord();
  gRun += "slices ";
  return Element(70);
}
// The comma operator appends the name first and then returns 0, the result for success.
int16_t Tops() { return gRun += "tops ", 0; }
int16_t Labels() {
  // Puts the record's third word into the name, so the run shows how many series are labelled:
  // labels1 for a pie, labels3 for a stacked pie of three series.
  gRun += "labels" + std::to_string(PieBuildRecord().word[2]) + " ";
  return 0;
}
// Makes its element of part 33 after the slices made part 70. The table therefore ends in 33
// unless the build moves the text part to the end afterwards, which is what LastPart tells apart.
int16_t Depth() { return gRun += "depth ", Element(33); }
int16_t Hole() { return gRun += "hole ", 0; }
int16_t Sum() { return gRun += "sum ", 0; }
int16_t SeriesLabels() { return gRun += "series ", 0; }

// Installs the recording builders for one test at a time. The table is shared by the whole
// program, so the real steps are saved before they are overwritten and put back before the base
// fixture is torn down.
class PieBuilds : public RoundAndIntensityKinds {
 protected:
  void SetUp() override {
    RoundAndIntensityKinds::SetUp();
    kept_ = PieSteps();
    PieSteps() = PieBuildSteps{Slices, Tops, Labels, Depth, Hole, Sum, SeriesLabels};
    gRun.clear();
  }
  void TearDown() override {
    PieSteps() = kept_;
    RoundAndIntensityKinds::TearDown();
  }
  int16_t LastPart() { return Elements().empty() ? 0 : Elements().back()->partId; }

 private:
  PieBuildSteps kept_{};
};

TEST_F(PieBuilds, APieRunsTheRoundBuildersInOrder) {
  Gather({{3, 5, 2}, {4, 2, 1}}, 0x8, kPieKind);
  ASSERT_EQ(BuildFunctions(kPieKind)(), 0);
  EXPECT_EQ(gRun, "slices tops labels1 depth hole sum ");
  // Without this the comparisons with theNumSeries below could hold for an empty chart.
  ASSERT_GE(theNumSeries, 1);
  EXPECT_EQ(gSeen.word[0], -1);
  EXPECT_EQ(gSeen.word[1], theNumSeries);
  EXPECT_EQ(gSeen.word[2], 1);
  EXPECT_EQ(gSeen.word[3], theNumSeries);
  EXPECT_EQ(LastPart(), 70);
}

TEST_F(PieBuilds, DataOnlyLeavesOutTheLabels) {
  Gather({{3, 5}}, 0x8 | kDataOnly, kPieKind);
  theGeneral.flags |= kDataOnly;
  ASSERT_EQ(BuildFunctions(kPieKind)(), 0);
  // The sum is left out along with the labels.
  EXPECT_EQ(gRun, "slices tops depth hole ");
  EXPECT_EQ(LastPart(), 33);  // the text part is not moved either

  gRun.clear();
  theNumSeries = 0;
  ASSERT_EQ(BuildFunctions(kPieKind)(), 0);
  EXPECT_EQ(gRun, "");  // nothing to build
}

TEST_F(PieBuilds, AStackedPieLabelsEverySeriesAndMovesItsTextLast) {
  Gather({{3, 5}, {4, 2}, {1, 1}}, 0, kStackedPieKind);
  ASSERT_EQ(BuildFunctions(kStackedPieKind)(), 0);
  EXPECT_EQ(gRun, "slices tops labels3 depth series ");
  EXPECT_EQ(LastPart(), 70);
  gRun.clear();
  // Set without gathering again, so the change in the second run comes from the build reading the
  // general flags.
  theGeneral.flags |= kDataOnly;
  ASSERT_EQ(BuildFunctions(kStackedPieKind)(), 0);
  EXPECT_EQ(gRun, "slices tops depth ");
  // Unlike the pie, which ends in part 33 here, the stacked pie moves its text part even when only
  // data are wanted.
  EXPECT_EQ(LastPart(), 70);
}

TEST_F(PieBuilds, AFailingBuilderEndsTheBuild) {
  // Replaces one step only and notes nothing, so the run stops after the tops; TearDown restores
  // the table.
  PieSteps().buildPieLabels = [] { return int16_t(4022); };
  Gather({{3, 5}}, 0x8, kPieKind);
  EXPECT_EQ(BuildFunctions(kPieKind)(), 4022);
  EXPECT_EQ(gRun, "slices tops ");
}

TEST_F(RoundAndIntensityKinds, TheIntensityKindsHandAxisFivesTicksToTheColourScale) {
  Gather({{1, 2}, {3, 4}, {5, 6}}, 0x30188, kIntensityScatterKind);
  theGeneral.kind = 75;
  SetAxis(1, 0, 10);
  SetAxis(3, 0, 10);
  ASSERT_EQ(theTickList, nullptr);
  EXPECT_NE(BuildFunctions(kIntensityScatterKind)(), 0);  // no ticks on axis 5

  // A step of 2 from 0 to 10 gives the six ticks counted below. The lists must be made before the
  // build, which otherwise fails as above.
  SetAxis(5, 0, 10, 2);
  MakeTickLists();
  int16_t count = 0;
  ASSERT_NE(TickEntriesOf(5, &count), nullptr);
  ASSERT_EQ(BuildFunctions(kPairedIntensityScatterKind)(), 0);
  // Room for the leading two-byte count and 16 entries of 12 bytes; six entries need 2 + 12 * 6 =
  // 74 bytes.
  uint8_t stored[2 + 12 * 16] = {};
  ASSERT_EQ(GetFormat(kIntensityTicksItem, 5, 0, stored, sizeof stored), 0);
  EXPECT_EQ(I16(stored, 0), count);
  EXPECT_EQ(count, 6);  // 0, 2, ... 10
  EXPECT_FALSE(Elements().empty());  // and then the scatter chart
}

TEST_F(RoundAndIntensityKinds, IntensityItemDefaults) {
  Axis a{};
  FormatRequest r{2, 5, 0, &a, sizeof a, 0, 1, 0};
  ASSERT_EQ(DefaultIntensityScatterParts(&r), 0);
  EXPECT_EQ(uint32_t(a.options), 0x41C14u);
  EXPECT_EQ(int32_t(a.minorDivisions), 2);
  EXPECT_EQ(int32_t(a.labelStep), 1);
  // Reuses the record that axis 5 filled, so the options and the axis number must both be
  // overwritten.
  FormatRequest y{2, 1, 0, &a, sizeof a, 0, 1, 0};
  ASSERT_EQ(DefaultPairedIntensityScatterParts(&y), 0);
  EXPECT_EQ(uint32_t(a.options), 0x3C04u);  // the scatter axis
  EXPECT_EQ(int32_t(a.axisId), 1);

  uint8_t ramp[46] = {};
  FormatRequest c{127, 0, 0, ramp, sizeof ramp, 0, 1, 0};
  ASSERT_EQ(DefaultIntensityScatterParts(&c), 0);
  EXPECT_EQ(U32(ramp, 0), 5u);
  EXPECT_EQ(Real(ramp, 16), 4);
  EXPECT_EQ(I16(ramp, 36), 768);
  // The last field ends at 38 + 8 = 46, exactly the size of the buffer.
  EXPECT_EQ(Real(ramp, 38), 0.125);
  uint8_t scale[26] = {};
  FormatRequest s{232, 0, 0, scale, sizeof scale, 0, 1, 0};
  ASSERT_EQ(DefaultIntensityScatterParts(&s), 0);
  EXPECT_EQ(I16(scale, 4), 114);
  EXPECT_EQ(I16(scale, 6), 115);
  EXPECT_EQ(I16(scale, 24), 1);
  uint8_t outline[30] = {};
  FormatRequest o{128, 0, 0, outline, sizeof outline, 0, 1, 0};
  ASSERT_EQ(DefaultIntensityScatterParts(&o), 0);
  EXPECT_EQ(I16(outline, 6), 64);
}

TEST_F(RoundAndIntensityKinds, OnlyTheIntensityKindsFormatAxisFive) {
  for (int16_t kind : {9, 75, 76}) {
    theGeneral.kind = kind;
    theChartType = ChartKind(kind);
    // Removes the stored axes before each kind; otherwise the axis 5 stored for kind 75 could
    // answer for kind 76.
    DeleteListItem(theFormatList, 0, -2);
    ASSERT_EQ(FormatScatterChart(), 0);
    Axis a{};
    EXPECT_EQ(GetFormat(-2, 5, 0, &a, sizeof a) == 0, kind != 9) << kind;
  }
}

}  // namespace
