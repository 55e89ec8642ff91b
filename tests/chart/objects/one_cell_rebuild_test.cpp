// A line chart rebuilt after one cell of its data changed, as the sheet's
// edit leaves it (the changed column recorded, UpdateAll), draws the very
// pixels of a full rebuild of the same chart (its format marked changed,
// UpdateOne): for a change inside the value axis' range and for one that
// moves the range. Whatever parts a rebuild takes over from the chart's old
// part table, the page must not tell.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "chart/axes/axis_records.h"
#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_changes.h"
#include "chart/engine/data_dirt.h"
#include "chart/engine/format_list.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_updating.h"
#include "sheet/cell_entry.h"
#include "tests/chart/objects/chart_page_fixture.h"

namespace {

using chartpage::ChartOnPage;

constexpr int16_t kSeries = 8, kPoints = 60;

// A change of one cell: its value, and whether it moves the value axis.
struct CellChange {
  const char* what;
  int16_t row, column;
  double value;
  bool axisMoves;
};

struct OneCellRebuild : ChartOnPage {
  void SetUp() override {
    ChartOnPage::SetUp();
    FillSheet(kSeries, kPoints);
    ASSERT_EQ(MakeChart(kLineKind), 1);
  }
  // The largest value of the chart's value axis, as its last build scaled it.
  double ValueAxisMaximum() {
    theChartID = -1;
    SetFormatGlobals(chartId);
    for (int16_t id = 1; id <= 4; id++) {
      Axis a{};
      if (GetFormat(kAxisItem, id, 0, &a, sizeof a) == 0 && (a.options & kAxisValue)) return a.maximum.get();
    }
    return 0;
  }
  // The cell rewritten as the sheet's edit leaves it, and the charts reading
  // its column brought up to date.
  void ChangeCell(int16_t row, int16_t column, double value) {
    SetValue(row, column, value);
    ASSERT_EQ(NewDirt(sheet()->id, column, column), 0);
    ASSERT_EQ(UpdateAll(1, 0), 1);
  }
  void FullRebuild() {
    MakeChartFormatDirty(chartId);
    ASSERT_EQ(UpdateOne(window, chartId, 0), 1);
  }
  // Each change in turn: the page after it against the page after a full
  // rebuild.
  void ExpectDrawnAsFullRebuilds(const std::vector<CellChange>& changes);
  // The page after change and UpdateAll against the page after a full
  // rebuild; the slick's take-over of that UpdateAll in taken. shows: the
  // page must differ from the one before.
  void ExpectUpdateDrawnAsFullRebuild(const std::function<void()>& change, SlickTakeOver* taken = nullptr,
                                      bool shows = true);
};

void OneCellRebuild::ExpectUpdateDrawnAsFullRebuild(const std::function<void()>& change, SlickTakeOver* taken,
                                                    bool shows) {
  const std::vector<unsigned char> before = Picture();
  change();
  ASSERT_EQ(UpdateAll(1, 0), 1);
  if (taken) *taken = LastSlickTakeOver();
  const std::vector<unsigned char> afterChange = Picture();
  if (shows) { EXPECT_NE(afterChange, before) << "the change does not show"; }
  FullRebuild();
  const std::vector<unsigned char> full = Picture();
  ASSERT_FALSE(full.empty());
  EXPECT_TRUE(afterChange == full) << "the rebuild after the change draws other pixels than a full rebuild";
}

void OneCellRebuild::ExpectDrawnAsFullRebuilds(const std::vector<CellChange>& changes) {
  for (const CellChange& c : changes) {
    SCOPED_TRACE(c.what);
    const std::vector<unsigned char> before = Picture();
    const double maximum = ValueAxisMaximum();
    ChangeCell(c.row, c.column, c.value);
    const std::vector<unsigned char> afterCell = Picture();
    const double cellMaximum = ValueAxisMaximum();
    if (c.axisMoves)
      EXPECT_NE(cellMaximum, maximum);
    else
      EXPECT_EQ(cellMaximum, maximum);
    EXPECT_NE(afterCell, before) << "the change does not show";
    FullRebuild();
    EXPECT_EQ(ValueAxisMaximum(), cellMaximum);
    const std::vector<unsigned char> full = Picture();
    ASSERT_FALSE(full.empty());
    EXPECT_TRUE(afterCell == full) << "the rebuild after one cell draws other pixels than a full rebuild";
  }
}

TEST_F(OneCellRebuild, DrawsAsAFullRebuildWhetherTheValueAxisMovesOrNot) {
  ExpectDrawnAsFullRebuilds({
      {"a point inside the range", 20, 4, 5.5, false},
      {"a point far above the range", 31, 7, 60, true},
      {"that point back inside it", 31, 7, 4.5, true},
  });
}

// A series with a symbol of its own: whatever a rebuild keeps of the clean
// series, the changed one and its neighbours keep their own formats.
TEST_F(OneCellRebuild, DrawsAsAFullRebuildWhenOneSeriesHasItsOwnSymbol) {
  constexpr int16_t kSymbolItem = -21, kOwnSeries = 3;
  const std::vector<unsigned char> shared = Picture();
  theChartID = -1;
  ASSERT_EQ(SetFormatGlobals(chartId), 0);
  uint8_t symbol[38] = {};
  ASSERT_LE(GetFormat(kSymbolItem, kOwnSeries, 0, symbol, sizeof symbol), 0);
  symbol[2] = uint8_t(symbol[2] * 2 + 4);  // its size
  symbol[5] = uint8_t(symbol[5] + 5);      // its colour
  ASSERT_LE(SetFormat(kSymbolItem, kOwnSeries, 0, symbol, sizeof symbol), 0);
  FullRebuild();
  ASSERT_NE(Picture(), shared) << "the series' own symbol does not show";
  ExpectDrawnAsFullRebuilds({
      {"a point of the series with its own symbol", 12, kOwnSeries + 1, 7.5, false},
      {"a point of its neighbour", 12, kOwnSeries + 2, 2.5, false},
      {"a point of that series far above the range", 40, kOwnSeries + 1, 80, true},
  });
}

// A one-cell change takes over the slick of the last build and copies only
// the changed column again; a full rebuild gathers afresh.
TEST_F(OneCellRebuild, CopiesOnlyTheChangedColumnIntoTheSlickOfTheLastBuild) {
  ChangeCell(10, 3, 9.25);
  EXPECT_TRUE(LastSlickTakeOver().tookOver);
  EXPECT_EQ(LastSlickTakeOver().cellsCopied, kPoints + 1) << "the series' name and values";
  FullRebuild();
  EXPECT_FALSE(LastSlickTakeOver().tookOver);
}

// A caller whose chart is never built again keeps no slick: the build's
// copy goes at its end, and a later change still draws as a full rebuild.
struct OneCellRebuildKeepingNoSlick : OneCellRebuild {
  void SetUp() override {
    SetBuildSlicksKept(false);
    OneCellRebuild::SetUp();
  }
  void TearDown() override {
    SetBuildSlicksKept(true);
    OneCellRebuild::TearDown();
  }
};

TEST_F(OneCellRebuildKeepingNoSlick, GathersAfreshAndDrawsAsAFullRebuild) {
  SlickTakeOver taken;
  ExpectUpdateDrawnAsFullRebuild([&] {
    SetValue(10, 3, 9.25);
    NewDirt(sheet()->id, 3, 3);
  }, &taken);
  EXPECT_FALSE(taken.tookOver) << "the build kept its copy of the data";
}

// A change still waiting to be matched when a build starts is matched
// first: the build copies its column, not every cell, and shows it.
TEST_F(OneCellRebuild, AChangeWaitingToBeMatchedIsCopiedByTheBuildThatStarts) {
  const std::vector<unsigned char> before = Picture();
  SetValue(25, 6, 8.75);
  ASSERT_EQ(NewDirt(sheet()->id, 6, 6), 0);
  ASSERT_EQ(UpdateOne(window, chartId, 0), 1);
  EXPECT_TRUE(LastSlickTakeOver().tookOver);
  EXPECT_EQ(LastSlickTakeOver().cellsCopied, kPoints + 1);
  const std::vector<unsigned char> afterCell = Picture();
  EXPECT_NE(afterCell, before);
  FullRebuild();
  EXPECT_TRUE(afterCell == Picture());
}

// A second batch of changes that meets a gather marked already by the first
// still has its columns copied.
TEST_F(OneCellRebuild, TwoBatchesOfChangesBeforeOneBuildBothShow) {
  SlickTakeOver taken{};
  ExpectUpdateDrawnAsFullRebuild(
      [this] {
        SetValue(8, 2, 1.5);
        ASSERT_EQ(NewDirt(sheet()->id, 2, 2), 0);
        DirtUpdate(0);
        SetValue(40, 8, 9.5);
        ASSERT_EQ(NewDirt(sheet()->id, 8, 8), 0);
        DirtUpdate(0);
      },
      &taken);
  EXPECT_TRUE(taken.tookOver);
  EXPECT_EQ(taken.cellsCopied, 2 * (kPoints + 1));
}

// A number format or an alignment given to a series' cells tells the charts
// that read them: their rebuild copies those cells again and draws as a full
// rebuild does.
TEST_F(OneCellRebuild, ANumberFormatOrAlignmentGivenToCellsIsCopiedAgain) {
  constexpr uint16_t kPercent = 0x0200;
  constexpr uint8_t kRight = 3;
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a number format", [this] { ChangeCellFormat(window, kPercent, 0); }},
      {"an alignment", [this] { ChangeCellJust(window, kRight); }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.first);
    SlickTakeOver taken{};
    ExpectUpdateDrawnAsFullRebuild(
        [&] {
          SelectBlock(2, 4, int16_t(kPoints + 1), 4);
          change.second();
        },
        &taken, false);
    EXPECT_TRUE(taken.tookOver);
    EXPECT_EQ(taken.cellsCopied, kPoints + 1);
  }
}

// A cell written behind the sheet's back, as an axis title is, is copied
// again by the next build that takes over the slick.
TEST_F(OneCellRebuild, ACellWrittenWithoutMarkingTheChartsIsCopiedAtTheNextBuild) {
  ExpectUpdateDrawnAsFullRebuild([this] {
    SetValue(15, 5, 0.25);
    NoteSheetCellsWritten(sheet()->id, 5, 5);
    SetValue(30, 2, 6.5);
    ASSERT_EQ(NewDirt(sheet()->id, 2, 2), 0);
  });
}

// Series along rows: a changed column holds one cell of every series.
struct OneCellRebuildAlongRows : OneCellRebuild {
  static constexpr int16_t kRowSeries = 4, kColumnPoints = 40;
  void SetUp() override {
    ChartOnPage::SetUp();
    static const char* const kNames[] = {"North", "South", "East", "West"};
    for (int16_t s = 0; s < kRowSeries; s++) Put(int16_t(s + 2), 1, kNames[s]);
    for (int16_t c = 0; c < kColumnPoints; c++) {
      const std::string name = "P" + std::to_string(c + 1);
      Put(1, int16_t(c + 2), name.c_str());
      for (int16_t s = 0; s < kRowSeries; s++) SetValue(int16_t(s + 2), int16_t(c + 2), 2 + s + (c % 7) * 0.5);
    }
    SelectBlock(1, 1, kRowSeries + 1, kColumnPoints + 1);
    ASSERT_EQ(MakeChart(kLineKind), 1);
  }
};

TEST_F(OneCellRebuildAlongRows, DrawsAsAFullRebuild) {
  SlickTakeOver taken{};
  ExpectUpdateDrawnAsFullRebuild(
      [this] {
        SetValue(3, 12, 7.5);
        ASSERT_EQ(NewDirt(sheet()->id, 12, 12), 0);
      },
      &taken);
  EXPECT_TRUE(taken.tookOver);
  EXPECT_EQ(taken.cellsCopied, kRowSeries + 1) << "the column's cell of each series and its category name";
  ExpectUpdateDrawnAsFullRebuild([this] {
    SetValue(5, 30, 40);
    ASSERT_EQ(NewDirt(sheet()->id, 30, 30), 0);
  });
}

}  // namespace
