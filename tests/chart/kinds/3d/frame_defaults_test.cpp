// The build frame's reuse rule and tick information, and the default parts.
#include <gtest/gtest.h>

#include <cstring>

#include "chart/engine/build_pipeline.h"
#include "chart/engine/chart_copy.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/build_frame.h"
#include "chart/kinds/3d/column_chart.h"
#include "chart/kinds/3d/default_parts.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/walls.h"
#include "drawkit/poly_builder.h"
#include "foundation/liststore.h"
#include "prefs/prefs_file.h"
#include "tests/chart/kinds/3d/three_d_fixture.h"

namespace {

// Each test starts from a 3-D column chart already built into first. A test then changes formats
// and calls Rebuild, which fills second with first standing as the old chart, so the two tables
// can be compared part by part. Tests that only look at stored items never make second.
class Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    notebook.SetUp();
    PrepareColumnChart(&notebook);
    ASSERT_EQ(notebook.BuildTable(&first), 0);
  }
  void TearDown() override {
    // A table that was not made is still null and is skipped.
    for (Handle t : {first, second})
      if (t) DisposeElemTable(t);
    // A failed assertion in Rebuild returns before its own reset, so the global is cleared here
    // too; otherwise it would go on pointing at a disposed table.
    TheOldChart = nullptr;
    notebook.TearDown();
  }
  // Rebuilds chart 1 from the first build into the second table.
  void Rebuild() {
    MakeNewElemTable(&second);
    TableHeader(second)->chartPartTable = 1;
    // The header holds the opened polygon list during the build, and what EndPolyList returns
    // replaces it afterwards.
    TableHeader(second)->polyList = StartPolyList();
    TheOldChart = first;
    ASSERT_EQ(MakeOldChart(1, 0, &second), 0);
    TableHeader(second)->polyList = EndPolyList();
    TheOldChart = nullptr;
  }
  // A fill colour stored without any dirt, as if it had always been so.
  void QuietFill(int16_t id, int16_t series, int16_t category, uint8_t colour) {
    // The record is read first so that only byte 2, the fill colour, differs when it goes back.
    // Dirt is suppressed just around the store, so a later SetFormat in the same test still counts
    // as a change. A colour stored this way shows up in second only on parts that were really made
    // anew.
    uint8_t rec[32] = {};
    GetFormat(id, series, category, rec, sizeof rec);
    rec[2] = colour;
    gSuppressDirty = 1;
    SetFormat(id, series, category, rec, sizeof rec);
    gSuppressDirty = 0;
  }
  ChartNotebook notebook;
  Handle first = nullptr, second = nullptr;
};

// Two quiet colours act as probes: 44 on the column tops must not appear, since the tops are
// copied from first, while 45 on the floor must. The change to item -24 is stored with its dirt
// and still must not force the columns to be rebuilt.
TEST_F(Frame, WithNothingOfTheColumnsChangedTheyAreCopiedAndTheWallsRebuilt) {
  QuietFill(kColumnRisingEnd, 1, 0, 44);
  QuietFill(kWallFacePart, kBottomWall, 5, 45);
  uint8_t rec[32] = {};
  GetFormat(-24, 1, 0, rec, sizeof rec);  // a series colour of the other kinds
  rec[2] = 46;
  SetFormat(-24, 1, 0, rec, sizeof rec);
  Rebuild();
  // Bit 0 of this word stays clear when the columns are copied; ATurnRebuildsEveryPart expects it
  // set.
  EXPECT_FALSE(theDirty.words[4] & 1);
  for (const ElementRec* e : PartsOf(second, kColumnRisingEnd)) EXPECT_NE(e->attr.graphic.fillForeColor, 44);
  EXPECT_EQ(PartsOf(second, kColumnRisingEnd).size(), PartsOf(first, kColumnRisingEnd).size());
  // Starting from false makes the test fail as well when no such floor face is found.
  bool floor = false;
  for (const ElementRec* e : PartsOf(second, kWallFacePart))
    if (e->seriesId == kBottomWall && e->category == 5) floor = e->attr.graphic.fillForeColor == 45;
  EXPECT_TRUE(floor);
}

// The same quiet 44 as in the copying test, but here a changed turn must make the tops be drawn
// again, so the colour appears.
TEST_F(Frame, ATurnRebuildsEveryPart) {
  QuietFill(kColumnRisingEnd, 1, 0, 44);
  tOptions3d o{};
  GetFormat(kOptions3dItem, 0, 0, &o, sizeof o);
  o.turn = 30;
  SetFormat(kOptions3dItem, 0, 0, &o, sizeof o);
  Rebuild();
  EXPECT_TRUE(theDirty.words[4] & 1);
  bool recoloured = false;
  for (const ElementRec* e : PartsOf(second, kColumnRisingEnd))
    recoloured = recoloured || (e->seriesId == 1 && e->attr.graphic.fillForeColor == 44);
  EXPECT_TRUE(recoloured);
}

// The item is a 2-byte count followed by 12-byte entries, each beginning with the tick's value as
// a double. With 11 ticks it is 11 * 12 + 2 = 134 bytes long, and the last value starts at 2 + 12
// * 10 = 122.
TEST_F(Frame, TickInformationHoldsTheZTickList) {
  const int32_t container = GetItemOffset(theFormatList, 0, kTickInfoItem);
  ASSERT_GT(container, 0);
  const int32_t size = GetItemSize(theFormatList, container, 5);
  ASSERT_GT(size, 2);
  std::vector<uint8_t> info(static_cast<size_t>(size));
  // The inner offset is relative to the container, so both are added to the list's start. Values
  // are copied out with memcpy because they lie at offsets not aligned for a double.
  std::memcpy(info.data(), *theFormatList + container + GetItemOffset(theFormatList, container, 5), size_t(size));
  int16_t count = 0;
  std::memcpy(&count, info.data(), 2);
  EXPECT_EQ(size, count * 12 + 2);
  double firstValue, lastValue;
  std::memcpy(&firstValue, info.data() + 2, 8);
  std::memcpy(&lastValue, info.data() + 2 + 12 * (count - 1), 8);
  EXPECT_EQ(firstValue, AxisZ.minimum.get());
  EXPECT_EQ(lastValue, AxisZ.maximum.get());
}

TEST_F(Frame, DefaultParts) {
  // Asks the default routine directly, with no stored format in between; the lambda returns its
  // result code.
  auto ask = [](int16_t id, int16_t s, int16_t c, void* buffer, uint32_t size) {
    FormatRequest r{id, s, c, buffer, size, 0, 1, 0};
    return Default3DColumnParts(&r);
  };
  PrefsRecord* prefs = *currentPrefs;
  const uint32_t kept = prefs->flags;
  // The flags expected below are those given with this preference bit set. The old flags are put
  // back straight after the request, before the values are checked.
  prefs->flags |= 0x4;
  tOptions3d o{};
  ASSERT_EQ(ask(kOptions3dItem, 0, 0, &o, sizeof o), 0);
  prefs->flags = kept;
  EXPECT_EQ(o.flags, 0x3C6Eu);
  EXPECT_EQ(o.axis3Length, 55296);
  EXPECT_EQ(o.bottomDepth, 5120);

  // The default of a wall face comes from another item: the face of series 5, category 6 takes the
  // fill colour stored in item -56 under 6, so the category is what selects the source.
  uint8_t wall[30] = {};
  wall[2] = 77;
  SetFormat(-56, 6, 0, wall, sizeof wall);
  uint8_t face[30] = {};
  ASSERT_EQ(ask(kWallFacePart, 5, 6, face, sizeof face), 0);
  EXPECT_EQ(face[2], 77);

  struct Tick {
    int16_t id, edge;
    uint32_t flags;
    int32_t length;
  };
  // The ids are written positive and negated in the request. The edge matters as well as the id:
  // 263 gives 0xCC0 at edge 9 but 0xCC1 at edge 10.
  for (const Tick& t : {Tick{263, 9, 0xCC0, 2000}, Tick{263, 10, 0xCC1, 2000}, Tick{264, 10, 0xCC0, 1000},
                        Tick{267, 2, 0xCC1, 2000}, Tick{265, 9, 0, 2000}}) {
    uint8_t rec[38] = {};
    ASSERT_EQ(ask(int16_t(-t.id), t.edge, 0, rec, sizeof rec), 0);
    uint32_t flags;
    int32_t length;
    // Flags and length follow the first 30 bytes of the record, at 30 and 34, which makes the 38
    // bytes asked for.
    std::memcpy(&flags, rec + 30, 4);
    std::memcpy(&length, rec + 34, 4);
    EXPECT_EQ(flags, t.flags) << t.id << "/" << t.edge;
    EXPECT_EQ(length, t.length) << t.id << "/" << t.edge;
  }
  // The record is cut to the size asked: nothing beyond 30 bytes is written.
  uint8_t small[31];
  std::memset(small, 0xAB, sizeof small);
  ASSERT_EQ(ask(42, 5, 0, small, 30), 0);
  EXPECT_EQ(small[30], 0xAB);
  uint8_t columnGrid[36] = {};
  ASSERT_EQ(ask(-181, 5, 0, columnGrid, sizeof columnGrid), 0);
  EXPECT_EQ(columnGrid[30], 0);
  tOptions3dColumn column{};
  ASSERT_EQ(ask(kColumnOptionsItem, 0, 0, &column, sizeof column), 0);
  EXPECT_EQ(column.widthX.get(), 0.5);
  EXPECT_EQ(column.capHeight, 4608);
  // Here the result code is what counts; the buffer is not looked at.
  EXPECT_EQ(ask(96, 0, 0, small, 30), kChartLegendDefault);
}

}  // namespace
