// Colour-scale legends: the frame, bands, labels and outline of the bar made
// from the ticks of axis 5, its size for a new chart, its order of colours
// and labels, and the bar drawn to PNG and PDF.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chart/axes/colour_scale_legend.h"
#include "chart/axes/label_records.h"
#include "chart/axes/legends.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/colour_ramps.h"
#include "chart/engine/format_list.h"
#include "drawkit/element_table.h"
#include "drawkit/poly_builder.h"
#include "foundation/liststore.h"
#include "platform/memory/memory.h"
#include "tests/chart/axes/frame_chart_fixture.h"
#include "tests/support/reference_images.h"
#include "platform/memory/owned_handle.h"

namespace {

class ColourScale : public OneChartTest {
 protected:
  void SetUp() override {
    OneChartTest::SetUp();
    ASSERT_EQ(MakeNewElemTable(&table), 1);
    TableHeader(table)->chartPartTable = 1;
    TableHeader(table)->polyList = StartPolyList();
    theEHH = table;
    theFirstTime = 1;
    theChart.plotFrame = LargeRect{40 * 256, 40 * 256, 340 * 256, 340 * 256};
    // The chart stays of the test kind, whose defaults serve every item.
    General g{};
    GetFormat(1, 0, 0, &g, sizeof g);
    theGeneral = g;
    ContourRamp ramp{};
    // From black at the first tick to white at the last, grey beyond the ends.
    ramp.startColour = 1, ramp.endColour = 0, ramp.belowColour = 6, ramp.aboveColour = 3;
    SetFormat(232, 0, 0, &ramp, sizeof ramp);
    // The outline's graphic, which the colour-scale kinds make with their charts.
    GraphicElement outline{};
    outline.fillPattern = 1, outline.linePattern = 3, outline.lineForeColor = 1, outline.penWidth = 256;
    SetFormat(106, 0, 0, &outline, sizeof outline);
    GraphicElement frame = outline;
    frame.fillPattern = 3, frame.fillForeColor = 0, frame.fillBackColor = 0;
    SetFormat(kLegendFramePart, 0, 0, &frame, sizeof frame);
    tLegendInfo legend{};
    legend.hOffset = 320 * 256;
    legend.vOffset = 0;
    legend.width = 36 * 256;
    legend.height = 288 * 256;
    legend.gap = 0;
    SetFormat(kLegendItem, 0, 0, &legend, sizeof legend);
  }
  void TearDown() override {
    TableHeader(table)->polyList = EndPolyList();
    theEHH = nullptr;
    if (theTickList) mem::DisposeHandle(theTickList);
    theTickList = nullptr;
    DisposeElemTable(table);
    OneChartTest::TearDown();
  }
  // Axis 5's ticks: value and whether major.
  void SetTicks(const std::vector<std::pair<double, int16_t>>& ticks) {
    if (!theTickList) theTickList = NewListHandle(kListSorted);
    std::vector<uint8_t> bytes(2 + 12 * ticks.size());
    uint16_t n = uint16_t(ticks.size());
    std::memcpy(bytes.data(), &n, 2);
    for (size_t i = 0; i < ticks.size(); i++) {
      std::memcpy(&bytes[2 + 12 * i], &ticks[i].first, 8);
      std::memcpy(&bytes[2 + 12 * i + 10], &ticks[i].second, 2);
    }
    ASSERT_EQ(SetListItem(theTickList, 0, 5, bytes.data(), int32_t(bytes.size())), 0);
    Axis a{};
    GetFormat(-2, 5, 0, &a, sizeof a);
    a.present = 1;
    a.minimum.set(ticks.front().first);
    a.maximum.set(ticks.back().first);
    SetFormat(-2, 5, 0, &a, sizeof a);
  }
  std::vector<const ElementRec*> Part(int16_t part) {
    std::vector<const ElementRec*> out;
    for (int16_t n = TableHeader(table)->first; n >= 0; n = ElementAt(table, n)->next)
      if (ElementAt(table, n)->partId == part) out.push_back(ElementAt(table, n));
    return out;
  }
  std::string Text(const ElementRec* e) {
    const mem::OwnedHandle record(GetLabelRecord(e));
    return record ? std::string(*record.Get() + 20) : "";
  }
  Handle table = nullptr;
};

TEST_F(ColourScale, ANewScaleIsVerticalAndTall) {
  ClearFormatItem(kLegendItem, 0, 0);
  SetTicks({{0, 1}, {50, 1}, {100, 1}});
  ASSERT_EQ(BuildCLegend(), 0);
  tLegendInfo l{};
  GetFormat(kLegendItem, 0, 0, &l, sizeof l);
  EXPECT_EQ(l.flags & 0x100, 0u);
  EXPECT_EQ(int32_t(l.height), 288 * 256);
  EXPECT_GE(int32_t(l.width), 36 * 256);
  EXPECT_EQ(int16_t(l.first), 1);
  EXPECT_EQ(int16_t(l.last), 32767);
  ASSERT_EQ(Part(kLegendFramePart).size(), 1u);
  EXPECT_EQ(Part(kLegendFramePart)[0]->defining.bottom - Part(kLegendFramePart)[0]->defining.top, 288 * 256);
}

TEST_F(ColourScale, MinorTicksMakeBandsAndTheOrderRunsFromTheLastMajor) {
  SetTicks({{0, 1}, {25, 0}, {50, 1}, {75, 0}, {100, 1}});
  ASSERT_EQ(BuildCLegend(), 0);
  std::vector<const ElementRec*> bands = Part(-88), labels = Part(-46);
  ASSERT_EQ(bands.size(), 7u);  // two end bands and one per tick
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(bands.front()->seriesId, 6);  // the first end band takes the highest colour index
  EXPECT_EQ(bands.back()->seriesId, 1);
  EXPECT_EQ(bands[1]->defining.top, bands[1]->defining.bottom);  // the first tick's band is empty
  // The topmost label is the text of the last major tick.
  const ElementRec* top = labels[0];
  for (const ElementRec* e : labels)
    if (e->defining.top < top->defining.top) top = e;
  EXPECT_EQ(Text(top), "100");
  EXPECT_EQ(Part(106).size(), 1u);
}

TEST_F(ColourScale, HiddenLegendsAndSingleTicksBuildSafely) {
  theGeneral.flags |= 0x2000;
  EXPECT_EQ(BuildCLegend(), 0);
  EXPECT_TRUE(Part(kLegendFramePart).empty());
  theGeneral.flags &= ~0x2000u;
  SetTicks({{5, 1}});  // one tick: no scale to divide by
  EXPECT_EQ(BuildCLegend(), 0);
  EXPECT_EQ(Part(-88).size(), 3u);
}

// Placing each label reads its record; a rebuild leaves no copy of one behind.
TEST_F(ColourScale, ARebuildLeavesNoLabelRecordsBehind) {
  SetTicks({{0, 1}, {25, 1}, {50, 1}, {75, 1}, {100, 1}});
  ASSERT_EQ(BuildCLegend(), 0);
  const size_t afterFirst = mem::LiveHandles();
  ASSERT_EQ(BuildCLegend(), 0);
  EXPECT_EQ(mem::LiveHandles(), afterFirst);
}

TEST_F(ColourScale, DrawnToPngAndPdf) {
  SetTicks({{0, 1}, {10, 0}, {20, 1}, {30, 0}, {40, 1}, {50, 0}, {60, 1}});
  ASSERT_EQ(BuildCLegend(), 0);
  ScopedFramePage page;
  // The bands run from black at the first tick to white at the last.
  page.page.ExpectRenderedLike(table, "colour_scale", [](cairo_surface_t* png) {
    EXPECT_LT(refimages::ChannelDistance(refimages::PixelAt(png, 747, 580), 0x000000), 24);
    EXPECT_LT(refimages::ChannelDistance(refimages::PixelAt(png, 747, 410), 0x666666), 24);
    EXPECT_LT(refimages::ChannelDistance(refimages::PixelAt(png, 747, 160), 0xFFFFFF), 24);
  });
}

}  // namespace
