// Colour ramps over the ticks of axis 5, the chart's pictographs and the
// stored tick positions of the picture chart kinds.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/colour_ramps.h"
#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_list.h"
#include "chart/engine/pictographs.h"
#include "chart/engine/stored_ticks.h"
#include "chart_fixture.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"

namespace {

// theTickList is global and made by the first SetTicks. TearDown disposes of it and nulls the
// pointer, so each test begins without ticks, a state that some of them check first.
class Ramps : public OneChartTest {
 protected:
  void TearDown() override {
    if (theTickList) mem::DisposeHandle(theTickList);
    theTickList = nullptr;
    OneChartTest::TearDown();
  }
  // Gives axis the ticks (all positioned) and, for axis 5, the ends.
  void SetTicks(int16_t axis, const std::vector<double>& ticks, double minimum, double maximum) {
    if (!theTickList) theTickList = NewListHandle(kListSorted);
    // A 2-byte count, then 12 bytes per tick: the value in the first 8, two bytes left zero, and
    // the kind at offset 10. Four ticks take 50 bytes, the second starting at 14 with its kind at
    // 24. Values lie unaligned, hence memcpy.
    std::vector<uint8_t> bytes(2 + 12 * ticks.size());
    uint16_t n = uint16_t(ticks.size());
    std::memcpy(bytes.data(), &n, 2);
    for (size_t i = 0; i < ticks.size(); i++) {
      std::memcpy(&bytes[2 + 12 * i], &ticks[i], 8);
      int16_t kind = 1;
      std::memcpy(&bytes[2 + 12 * i + 10], &kind, 2);
    }
    ASSERT_EQ(SetListItem(theTickList, 0, axis, bytes.data(), int32_t(bytes.size())), 0);
    // The axis is read before it is changed, so settings other than its presence and ends survive
    // the write.
    Axis a{};
    GetFormat(-2, axis, 0, &a, sizeof a);
    a.present = 1;
    a.minimum.set(minimum);
    a.maximum.set(maximum);
    SetFormat(-2, axis, 0, &a, sizeof a);
  }
};

TEST_F(Ramps, TheTickIndexIsTheLastTickAtOrBelowTheValue) {
  EXPECT_EQ(GetTickIndex(5), 1);  // no tick list
  SetTicks(5, {0, 10, 20, 30}, 0, 30);
  // Below the first tick the index is -1, and past the last it stays on the last. 20 - 1e-12
  // counts as 20, so rounding error does not drop a value one band, while 9.99 is too far from 10
  // for that tolerance.
  const std::pair<double, int16_t> cases[] = {{-5, -1}, {0, 0}, {9.99, 0}, {10, 1}, {35, 3}, {20 - 1e-12, 2}};
  for (auto [value, index] : cases) EXPECT_EQ(GetTickIndex(value), index) << value;
  SetTicks(5, {0, 10, 20, 30}, 7, 7);  // equal ends: no division by zero
  EXPECT_EQ(GetTickIndex(25), 2);
  EXPECT_EQ(GetTickIndex(-1), -1);
}

struct Band {
  uint8_t fore, back, steps, index, flags;
};

// One variable, first, runs through all the calls, so the bands are asked for in rising order; the
// first band of a ramp gets other flags than those after it. Band t ends up at index t - 1.
std::vector<Band> Bands(const ContourRamp& ramp, int16_t count) {
  std::vector<Band> out;
  int16_t first = 1;
  for (int16_t t = 1; t <= count; t++) {
    uint8_t g[30];
    SetupRampFormat(20, g, &ramp, t, &first, 1);
    out.push_back({g[kGraphicFillFore], g[kGraphicFillBack], g[kGraphicRampSteps], g[kGraphicRampIndex],
                   g[kGraphicRampFlags]});
  }
  return out;
}

TEST_F(Ramps, AOnePartRampStepsThroughTheBands) {
  SetTicks(5, {0, 10, 20, 30, 40}, 0, 40);
  ContourRamp ramp{};
  ramp.startColour = 7, ramp.endColour = 8, ramp.belowColour = 2, ramp.aboveColour = 3;
  // Five ticks make six bands: band 1 lies below the first tick, bands 2 to 5 between ticks and
  // band 6 above the last. The outer two take the below and above colours instead of the ramp.
  std::vector<Band> bands = Bands(ramp, 6);
  EXPECT_EQ(bands[0].fore, 2);
  EXPECT_EQ(bands[0].back, 2);
  EXPECT_EQ(bands[5].fore, 3);
  for (int t = 2; t <= 5; t++) {
    EXPECT_EQ(bands[t - 1].fore, 7);
    EXPECT_EQ(bands[t - 1].back, 8);
    EXPECT_EQ(bands[t - 1].steps, 4);
    EXPECT_EQ(bands[t - 1].index, t - 1);
    EXPECT_EQ(bands[t - 1].flags, t == 2 ? 0x3 : 0x1) << t;
  }
}

TEST_F(Ramps, ATwoPartRampSplitsAtItsMiddleValue) {
  SetTicks(5, {0, 10, 20, 30, 40}, 0, 40);
  ContourRamp ramp{};
  ramp.flags = kRampTwoParts;
  ramp.startColour = 7, ramp.endColour = 8, ramp.lowerStartColour = 9, ramp.lowerEndColour = 10;
  ramp.middle.set(20);
  std::vector<Band> bands = Bands(ramp, 5);
  // The split at 20 leaves bands 2 and 3 (0 to 20) to the lower colours and bands 4 and 5 to the
  // upper ones. Each part counts its index from 0 and carries the extra 0x2 flag on its own first
  // band.
  const Band want[] = {{9, 10, 1, 0, 0x3}, {9, 10, 1, 1, 0x1}, {7, 8, 1, 0, 0x3}, {7, 8, 1, 1, 0x1}};
  for (int t = 2; t <= 5; t++) {
    const Band& b = bands[t - 1];
    const Band& w = want[t - 2];
    EXPECT_EQ(b.fore, w.fore) << t;
    EXPECT_EQ(b.back, w.back) << t;
    EXPECT_EQ(b.steps, w.steps) << t;
    EXPECT_EQ(b.index, w.index) << t;
    EXPECT_EQ(b.flags, w.flags) << t;
  }
}

TEST_F(Ramps, ARangeExceptionTakesTheBandAndWithoutTicksNothingChanges) {
  ContourRamp ramp{};
  ramp.startColour = 7;
  uint8_t g[30] = {};
  g[kGraphicFillFore] = 42;
  int16_t first = 1;
  SetupRampFormat(20, g, &ramp, 3, &first, 0);  // no tick list
  EXPECT_EQ(g[kGraphicFillFore], 42);
  SetTicks(5, {0, 10, 20, 30, 40}, 0, 40);
  // Band 3 (10 to 20) of the intensity symbols has a range exception of its
  // own, over the stored tick values of axis 5.
  std::vector<uint8_t> stored(2 + 12 * 5);
  // The same layout as in SetTicks, but only the values are filled in; the kinds stay zero.
  uint16_t n = 5;
  std::memcpy(stored.data(), &n, 2);
  for (int i = 0; i < 5; i++) {
    double v = 10.0 * i;
    std::memcpy(&stored[2 + 12 * i], &v, 8);
  }
  Handle ticks = mem::HandleFromBytes(stored.data(), int32_t(stored.size()));
  ASSERT_EQ(SetFormatHandle(ticks, -231, 5, 0, 0), 0);
  mem::DisposeHandle(ticks);
  ElementRec band{};
  band.partId = 21;
  // For a range exception the series id is the band number, here band 3.
  band.seriesId = 3;
  band.attr.graphic.fillPattern = 3;
  band.attr.graphic.fillForeColor = 99;
  // The expected answer is -1, which is not a failure here.
  ASSERT_EQ(ModRangeFormat(&band), -1);
  first = 1;
  SetupRampFormat(21, g, &ramp, 3, &first, 1);
  // The exception's colour replaces the ramp's 7, and the step bit must be off so that the band is
  // filled plainly.
  EXPECT_EQ(g[kGraphicFillFore], 99);
  EXPECT_EQ(g[kGraphicRampFlags] & kRampStep, 0);
  EXPECT_EQ(first, 1);  // intensity symbols fill the ramp state afresh
  SetupRampFormat(21, g, &ramp, 4, &first, 1);
  // The buffer still holds 99 from band 3, so this also shows that the ramp's colour is written
  // again and not left over.
  EXPECT_EQ(g[kGraphicFillFore], 7);  // the next band keeps the ramp
}

TEST_F(Ramps, The256thPictureIsRefused) {
  Handle picture = mem::NewHandle(6);
  std::memcpy(*picture, "PICT01", 6);
  // Equal pictures are not shared: the same handle is installed 255 times and gets a new number
  // each time, starting at 1. That leaves 0 free to mean refused.
  for (int16_t n = 1; n <= 255; n++) ASSERT_EQ(InstallPicto(picture), n);
  EXPECT_EQ(InstallPicto(picture), 0);
  // The handle answered is the caller's own and is disposed of below, apart from the one that was
  // installed.
  Handle copy = GetPictoHandle(200);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::memcmp(*copy, "PICT01", 6), 0);
  mem::DisposeHandle(copy);
  EXPECT_EQ(GetPictoHandle(256), nullptr);
  mem::DisposeHandle(picture);
}

TEST_F(Ramps, TickPositionsAreStoredForPictureKindsOnly) {
  theChart.plotFrame = LargeRect{1000, 2000, 41000, 52000};
  SetTicks(1, {0, 5, 10}, 0, 10);
  SetTicks(3, {0, 1, 2}, 0, 2);
  for (int16_t axis : {1, 3}) {
    Axis a{};
    GetFormat(-2, axis, 0, &a, sizeof a);
    // A position is value * scale + offset, less the frame's edge. Vertically 5 gives 5 * -4000 +
    // 41000 = 21000, less the top 1000 = 20000. Horizontally 1 gives 25000 + 2000 = 27000, less
    // the left 2000 = 25000. The vertical scale is negative because positions grow downwards.
    a.displayScale.set(axis == 1 ? -4000 : 25000);
    a.displayOffset.set(axis == 1 ? 41000 : 2000);
    SetFormat(-2, axis, 0, &a, sizeof a);
  }
  // The pie comes first, while nothing is stored yet. The call succeeds and the missing list is a
  // null handle, not an error.
  theChartType = kPieKind;  // pie
  ASSERT_EQ(SetLCSTickList(), 0);
  EXPECT_EQ(GetLCSTickList(1), nullptr);
  theChartType = kColumnKind;
  ASSERT_EQ(SetLCSTickList(), 0);
  Handle vertical = GetLCSTickList(1), horizontal = GetLCSTickList(3);
  ASSERT_NE(vertical, nullptr);
  ASSERT_NE(horizontal, nullptr);
  ASSERT_EQ(mem::GetSize(vertical), 12);
  std::vector<int32_t> v(3), h(3);
  std::memcpy(v.data(), *vertical, 12);
  std::memcpy(h.data(), *horizontal, 12);
  EXPECT_EQ(v, (std::vector<int32_t>{40000, 20000, 0}));
  EXPECT_EQ(h, (std::vector<int32_t>{0, 25000, 50000}));
  mem::DisposeHandle(vertical);
  mem::DisposeHandle(horizontal);
}

}  // namespace
