// Pass one over a gathered chart and the readers of values and categories.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "chart/engine/chart_list.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/format_list.h"
#include "foundation/liststore.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/gather.h"
#include "chart/engine/overlay.h"
#include "chart/engine/slick.h"
#include "foundation/cellgrid.h"
#include "foundation/chart_kinds.h"
#include "chart_fixture.h"

namespace {

// Each test builds a chart with Chart, which gathers the values and runs pass one, and then reads
// it back. A read answers 0 for a point to plot and 1 for a missing one; other answers are errors
// or the end of the series.
class DataAccess : public OneChartTest {
 protected:
  void Chart(const std::vector<std::vector<double>>& values, uint32_t flags = 0, ChartKind kind = kTestKind) {
    GatherAndPassOne(values, flags, kind);
  }
  // GetValue's answer and value for series s, category c.
  int16_t Value(int16_t s, int16_t c, double* v, const Axis* axis = nullptr) {
    // A new reader for every call, so the result does not depend on categories read before. If the
    // series cannot be opened, v is left as it was.
    DataAccessRec r{};
    int16_t err = InitGetValue(&r, 0x1000, s, axis);
    if (err) return err;
    tCell cell{};
    err = GetValue(&r, c, &cell);
    *v = cell.number.value;
    return err;
  }
};

// Marks an empty cell in the value lists. NaN is unequal even to itself, so results that may hold
// it are compared through isnan.
const double kEmpty = NAN;

TEST_F(DataAccess, PassOneFindsTheExtentsAndCounts) {
  Chart({{3, -2, 8}, {5, 1, 0.5, 7}});
  EXPECT_EQ(theNumSeries, 2);
  EXPECT_EQ(theNumCategories, 4);  // the longest series
  double lo, hi, pos;
  ASSERT_EQ(GetDataExtent(0x1000, 0, &lo, &hi, &pos), 0);
  EXPECT_EQ(lo, -2);
  EXPECT_EQ(hi, 8);
  // The smallest value above zero, kept apart from the minimum of -2.
  EXPECT_EQ(pos, 0.5);
  // The overlay's extent saw nothing.
  ASSERT_EQ(GetDataExtent(0x1000, 1, &lo, &hi, &pos), 0);
  // The starting values, minimum above maximum, so that the first value seen would replace both.
  // Finding them unchanged shows that no value was counted.
  EXPECT_EQ(lo, 1e300);
  EXPECT_EQ(hi, -1e300);
  EXPECT_EQ(theChart.dataTypeList, theDataTypeList);
}

TEST_F(DataAccess, MissingAndPastTheEnd) {
  Chart({{1, 2, kEmpty, 4, 5}});
  double v;
  EXPECT_EQ(Value(1, 1, &v), 0);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(Value(1, 3, &v), 1);  // an empty cell
  // 65535 is -1 read as unsigned. It tells the end of the series from a gap, which answers 1.
  EXPECT_EQ(uint16_t(Value(1, 6, &v)), 65535);
  DataAccessRec r{};
  EXPECT_EQ(InitGetValue(&r, 0x1000, 2, nullptr), 2003);  // no such series
}

TEST_F(DataAccess, PercentPlotsShares) {
  Chart({{2, 0}, {6, 0}}, 0x400);
  double v;
  ASSERT_EQ(Value(1, 1, &v), 0);
  // Each value is divided by its category's sum over the series: 2 / (2 + 6) = 0.25 and 6 / 8 =
  // 0.75.
  EXPECT_DOUBLE_EQ(v, 0.25);
  ASSERT_EQ(Value(2, 1, &v), 0);
  EXPECT_DOUBLE_EQ(v, 0.75);
  // A category summing to zero is a missing point, not NaN or infinity.
  EXPECT_EQ(Value(1, 2, &v), 1);
}

TEST_F(DataAccess, KindsRejectNonPositiveValues) {
  struct Case {
    ChartKind kind;
    uint32_t flags;
    int16_t expected;
  } cases[] = {{kPieKind, 0, 1}, {kTestKind, 0, 0}, {kTestKind, kGeneralStacked, 1},
               {kTestKind, kGeneralStacked | kGeneralStackedMayBeNegative, 0}};
  for (const Case& c : cases) {
    Chart({{-3, 4}}, c.flags, c.kind);
    double v;
    EXPECT_EQ(Value(1, 1, &v), c.expected) << StoredChartKind(c.kind) << " " << c.flags;
    // Drops the sums of a stacked case before the next chart is built with other flags.
    CleanStackedMax();
  }
}

TEST_F(DataAccess, LogarithmicAxisPlotsExponents) {
  Chart({{100, 0}});
  Axis log{};
  log.options = kAxisLog;
  double v;
  ASSERT_EQ(Value(1, 1, &v, &log), 0);
  // The logarithm is to base 10, so 100 is plotted at 2.
  EXPECT_DOUBLE_EQ(v, 2);
  EXPECT_EQ(Value(1, 2, &v, &log), 1) << "a zero has no logarithm: skipped, not plotted at infinity";
}

TEST_F(DataAccess, XSortOrdersCategoriesByDescendingX) {
  Chart({{3, 1, 2}}, 0x40000);
  DataAccessRec r{};
  ASSERT_EQ(InitGetCategory(&r, 0x1000, 1), 0);
  std::vector<double> got;
  for (int16_t c = 1; c <= 3; c++) {
    tCell cell;
    ASSERT_EQ(GetCategory(&r, c, &cell), 0);
    got.push_back(double(cell.number.value));
  }
  // Categories 1, 3, 2.
  EXPECT_EQ(got, (std::vector<double>{3, 2, 1}));
}

TEST_F(DataAccess, XSortReadsEveryOrderOfXByDescendingX) {
  const struct {
    std::vector<double> x, read;
  } cases[] = {
      {{1, 2, 3, 4}, {4, 3, 2, 1}}, {{1, 2, 2, 3}, {3, 2, 2, 1}}, {{4, 3, 2, 1}, {4, 3, 2, 1}},
      {{2, 1, 3}, {3, 2, 1}},       {{1, kEmpty, 3}, {3, 1, kEmpty}}, {{5}, {5}},
  };
  // The cases cover rising, falling and mixed orders, a single value, equal values, which must
  // both be kept, and an empty X, which goes last: 1, empty, 3 is read as 3, 1, empty.
  for (const auto& c : cases) {
    Chart({c.x}, 0x40000);
    DataAccessRec r{};
    ASSERT_EQ(InitGetCategory(&r, 0x1000, 1), 0);
    std::vector<double> got;
    for (int16_t k = 1; k <= int16_t(c.x.size()); k++) {
      tCell cell;
      ASSERT_EQ(GetCategory(&r, k, &cell), 0);
      // An empty cell is turned back into NaN here, so a stale number in the cell cannot pass for
      // a value.
      got.push_back(isOKNumber(&cell) ? double(cell.number.value) : kEmpty);
    }
    ASSERT_EQ(got.size(), c.read.size());
    for (size_t k = 0; k < got.size(); k++)
      EXPECT_TRUE(got[k] == c.read[k] || (std::isnan(got[k]) && std::isnan(c.read[k]))) << "place " << k;
  }
}

TEST_F(DataAccess, StackedSumsByCategory) {
  Chart({{2, -1}, {3, -4}}, kGeneralStacked | kGeneralStackedMayBeNegative);
  Handle sums;
  ASSERT_EQ(GetStackedMax2(&sums, 0), 0);
  const double* a = reinterpret_cast<const double*>(*sums);
  // Positive sums come first, one per category, and negative ones follow from index
  // theNumCategories. Category 1 gives 2 + 3 = 5, category 2 has no positives, and its negatives
  // -1 and -4 give -5 in the second half.
  EXPECT_EQ(a[0], 5);
  EXPECT_EQ(a[1], 0);
  EXPECT_EQ(a[theNumCategories + 1], -5);
  CleanStackedMax();
  // The floating stacked kinds leave the first series' negatives out.
  Chart({{2, -1}, {3, -4}}, kGeneralStacked | kGeneralStackedMayBeNegative, kFloatingStackedColumnKind);
  ASSERT_EQ(GetStackedMax2(&sums, 0), 0);
  // The pointer is taken again because the earlier sums were dropped and the chart rebuilt. Now
  // only the second series' -4 counts.
  a = reinterpret_cast<const double*>(*sums);
  EXPECT_EQ(a[theNumCategories + 1], -4);
}

TEST_F(DataAccess, SumSeriesAddsMagnitudes) {
  Chart({{2, -3, kEmpty, 4}});
  double sum;
  EXPECT_EQ(SumSeries(0x1000, 1, &sum), 0);
  // 2 + 3 + 4 = 9: the sign is dropped and the empty cell adds nothing.
  EXPECT_EQ(sum, 9);
  EXPECT_EQ(GetDataSheetID(), 1);
}

TEST_F(DataAccess, AreaChartsNeedTwoCategories) {
  Chart({{2}});
  // The kind is changed only after pass one has run, so the refusal is seen directly from
  // SetNumCategories. It is put back afterwards because it is global.
  theChartType = kAreaKind;
  EXPECT_EQ(SetNumCategories(), kTooFewCategories);
  theChartType = ChartKind(kTestKind);
}


// Reads categories 1 to count of series s one at a time and in one pass, and
// expects the same answers, values and reader left behind.
void ExpectOnePassReadsAsOneAtATime(int16_t s, int16_t count, const Axis* axis) {
  // Two readers of the same series, opened alike. Both must also end in the same state, since
  // later reads continue from what the reader remembers.
  DataAccessRec one{}, pass{};
  ASSERT_EQ(InitGetValue(&one, 0x1000, s, axis), 0);
  ASSERT_EQ(InitGetValue(&pass, 0x1000, s, axis), 0);
  SeriesValues read;
  ASSERT_TRUE(GetSeriesValues(&pass, count, &read));
  ASSERT_EQ(read.answer.size(), size_t(count));
  for (int16_t c = 1; c <= count; c++) {
    tCell cell{};
    const int16_t answer = GetValue(&one, c, &cell);
    EXPECT_EQ(read.answer[size_t(c - 1)], answer) << "series " << s << " category " << c;
    const double value = cell.number.value;  // a copy: the cell record is packed
    // Values are compared only for plotted points; with another answer the number carries no
    // meaning.
    if (answer == 0) {
      EXPECT_EQ(read.value[size_t(c - 1)], value) << "series " << s << " category " << c;
    }
  }
  // Goes over the reader's four remembered numbers as raw bytes. A NaN then matches itself, which
  // a comparison as doubles would never allow.
  for (auto slot : {&DataAccessRec::raw, &DataAccessRec::plotted, &DataAccessRec::previousRaw,
                    &DataAccessRec::previousPlotted})
    EXPECT_EQ(std::memcmp((one.*slot).bytes, (pass.*slot).bytes, sizeof(DoubleSlot)), 0) << "series " << s;
}

TEST_F(DataAccess, ASeriesReadInOnePassAnswersAsGetValueDoesForEachCategory) {
  Axis log{};
  log.options = kAxisLog;
  const struct {
    const char* what;
    uint32_t flags;
    ChartKind kind;
    const Axis* axis;
  } cases[] = {
      {"plain", 0, kTestKind, nullptr},
      {"percent", 0x400, kTestKind, nullptr},
      {"logarithmic", 0, kTestKind, &log},
      {"stacked", kGeneralStacked, kTestKind, nullptr},
      {"stacked, negatives kept", kGeneralStacked | kGeneralStackedMayBeNegative, kTestKind, nullptr},
      {"a pie", 0, kPieKind, nullptr},
      {"sorted by X", 0x40000, kTestKind, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Gaps, zeros, negatives, a category summing to zero, a sum beyond the
    // largest double and series of different lengths.
    Chart({{3, -2, kEmpty, 0, 8, 1e308, 5}, {5, 1, 0.5, kEmpty, 7}, {-1, 4, -0.5, 0, 0, 1e308, -3}}, c.flags,
          c.kind);
    // Reading two categories past the longest series compares the end answers as well: 7 + 2 = 9
    // here, while the second series already ends at 5. In category 6 two series hold 1e308, and
    // their sum of 2e308 is infinity in a double.
    for (int16_t s = 1; s <= 3; s++) ExpectOnePassReadsAsOneAtATime(s, int16_t(theNumCategories + 2), c.axis);
    CleanStackedMax();
  }
}

// A text whose stored flags also say value, as a damaged or foreign notebook
// brings it, is no point: its bytes are a text, not a number to plot.
TEST_F(DataAccess, ATextFlaggedAsAValueIsNoPoint) {
  Chart({{1, 2, 3}, {4, 5, 6}});
  DataAccessRec r{};
  // This reader is opened only to learn where series 2 lies in the slick; row + 1 is its second
  // category.
  ASSERT_EQ(InitGetValue(&r, 0x1000, 2, nullptr), 0);
  tCell text{};
  text.flags = kCellText;
  std::strcpy(text.text, "north of nine");
  ASSERT_EQ(CellSet(GetSlickCells(), &text, int16_t(r.form.row + 1), r.form.column), 0);
  // Fetched after CellSet, so the search runs over the cells with the text already in them. The
  // flags byte stands directly before the text, which is why a match at 0 is ruled out first.
  Handle cells = GetSlickCells();
  const std::string bytes(*cells, size_t(mem::GetSize(cells)));
  const size_t at = bytes.find("north of nine");
  ASSERT_NE(at, std::string::npos);
  ASSERT_GE(at, 1u);
  (*cells)[at - 1] = char(uint8_t((*cells)[at - 1]) | kCellValue);   // the stored flags byte
  double v = 0;
  EXPECT_EQ(Value(2, 2, &v), 1);
  // The neighbour still reads as 6, so only the damaged cell drops out and the series goes on
  // after it.
  EXPECT_EQ(Value(2, 3, &v), 0);
  EXPECT_EQ(v, 6);
  // Reading in one pass must refuse the same cell as reading one at a time.
  ExpectOnePassReadsAsOneAtATime(2, 3, nullptr);
}

}  // namespace

namespace {

// Every reading of the chart's value series, cell by cell: the answer, then
// the cell's flags, alignment and number or text.
std::vector<std::string> Readings(int16_t series) {
  std::vector<std::string> out;
  for (int16_t s = 1; s <= series; s++) {
    DataAccessRec r{};
    // A series that cannot be opened becomes a line of its own instead of a failure, so two
    // readings can still be compared whole.
    if (int16_t err = InitGetCategory(&r, 0x1000, s)) {
      out.push_back("init " + std::to_string(err));
      continue;
    }
    // One category past the end is read too, so the end answer is part of the comparison.
    for (int16_t c = 1; c <= r.form.count + 1; c++) {
      tCell cell{};
      const int16_t err = GetCategory(&r, c, &cell);
      std::string line = std::to_string(err) + " " + std::to_string(cell.flags) + " " + std::to_string(cell.alignment);
      if (cell.flags & kCellValue)
        line += " " + std::to_string(cell.number.value) + " " + std::to_string(cell.number.formatCode) + " " +
                std::to_string(cell.number.formatExtra);
      if (cell.flags & kCellText) line += std::string(" ") + cell.text;
      out.push_back(line);
    }
  }
  return out;
}

std::vector<FormEntry> ValueEntries(int16_t series) {
  std::vector<FormEntry> entries;
  for (int16_t s = 1; s <= series; s++) {
    // Series are numbered from 1 within the value list, so series 1 is entry 0x1001.
    FormEntry e{};
    EXPECT_EQ(GetFormEntry(s_slick.form, int16_t(0x1000 + s), &e), 0);
    entries.push_back(e);
  }
  return entries;
}

}  // namespace

TEST_F(DataAccess, ABuildsSlickReadsItsValueSeriesInTheSheetAsItsCopyDoes) {
  Chart({{3, kEmpty, 8, 1}, {5, 1, 0.5, 7, 2}, {kEmpty, 4}});
  // A text, a formatted value and an alignment among the numbers.
  SetText(2, 2, "n/a");
  // These cells change the sheet after Chart has built its slick, so nothing shows them until
  // InitSlick runs again below.
  tCell formatted{};
  formatted.flags = kCellValue | kCellFormat;
  formatted.number.value = 12.5;
  formatted.number.formatCode = 0x0203;
  formatted.number.formatExtra = 7;
  ASSERT_EQ(CellSet(Cells(), &formatted, 4, 1), 0);
  tCell aligned{};
  aligned.flags = kCellAlign;
  aligned.alignment = 2;
  ASSERT_EQ(CellSet(Cells(), &aligned, 2, 3), 0);

  ASSERT_EQ(InitSlick(1, 1), 0);
  // The readings and entries of a slick that copies its values are the reference for everything
  // after.
  const std::vector<std::string> copied = Readings(3);
  const std::vector<FormEntry> copiedEntries = ValueEntries(3);
  for (const FormEntry& e : copiedEntries) EXPECT_FALSE(e.flags & kFormInSheet);

  ASSERT_EQ(InitSlick(1, kSlickValuesInSheet), 0);
  // The slick points at the sheet's own cells and not at a copy of them.
  EXPECT_EQ(GetSlickSheetCells(), Cells());
  for (const FormEntry& e : ValueEntries(3)) EXPECT_TRUE(e.flags & kFormInSheet);
  CellRect all{0, 0, 100, 100};
  // The search is expected to fail, so a nonzero answer means that no cell in the rectangle holds
  // a value or a text.
  EXPECT_NE(CellLastInRect(s_slick.cells, kCellValue | kCellText, &all), 0) << "the slick's own cells hold no value";
  EXPECT_EQ(Readings(3), copied);
  // Pass one has to work without copies as well: 12.5 was only written into the sheet, and it
  // replaces 8 as the maximum.
  ASSERT_EQ(DoPass1(), 0);
  double lo, hi, pos;
  ASSERT_EQ(GetDataExtent(0x1000, 0, &lo, &hi, &pos), 0);
  EXPECT_EQ(lo, 0.5);
  EXPECT_EQ(hi, 12.5);

  // Copied into the slick's own layout, the handles kept.
  const SlickHandles before = s_slick;
  ASSERT_EQ(CopySlickSheetValues(), 0);
  EXPECT_EQ(s_slick.form, before.form);
  EXPECT_EQ(s_slick.cells, before.cells);
  const std::vector<FormEntry> entries = ValueEntries(3);
  // The entries must match the reference byte for byte. That covers their place in the slick too,
  // not just the in-sheet flag going away.
  for (size_t i = 0; i < entries.size(); i++)
    EXPECT_EQ(std::memcmp(&entries[i], &copiedEntries[i], sizeof(FormEntry)), 0) << i;
  EXPECT_EQ(Readings(3), copied);
  DeleteSlick();
  EXPECT_EQ(GetSlickSheetCells(), nullptr);
}

TEST_F(DataAccess, ASlickThatSumsSeriesSideBySideCopiesItsValues) {
  Chart({{3, 2}, {5, 1}}, kGeneralSeriesSummation);
  ASSERT_EQ(InitSlick(1, kSlickValuesInSheet), 0);
  // The request to leave values in the sheet is overruled without an error: the values are copied
  // and no sheet is remembered.
  for (const FormEntry& e : ValueEntries(2)) EXPECT_FALSE(e.flags & kFormInSheet);
  EXPECT_EQ(GetSlickSheetCells(), nullptr);
}

namespace {

// The top row of the first range of the gather's list 0x1000 (the one range
// of a text gather); -1 for a gather without that list, or no gather.
TEST_F(DataAccess, TheFirstRangesTopIsThatOfTheGathersFirstList) {
  Chart({{2, 3}, {4, 5}});
  EXPECT_EQ(GetFirstRangeTop(), -1) << "series lists begin at 0x1001";
  const int32_t gather = GatherOffsetOf(theGatherList, theChartID);
  // A list item is a 2-byte count followed by its ranges, here a single one. The range starts at
  // offset 2, so it is copied in bytewise.
  uint8_t item[2 + sizeof(Range)] = {};
  const int16_t count = 1;
  const Range range{1, kRangeText, 7, 0, 0, 0};
  std::memcpy(item, &count, 2);
  std::memcpy(item + 2, &range, sizeof range);
  ASSERT_EQ(SetListItem(theGatherList, gather, kGatherX, item, int32_t(sizeof item)), 0);
  EXPECT_EQ(GetFirstRangeTop(), 7);
  // The gather list is only set aside and must be put back, because the fixture still needs it
  // after the test.
  Handle kept = theGatherList;
  theGatherList = nullptr;
  EXPECT_EQ(GetFirstRangeTop(), -1);
  theGatherList = kept;
}

}  // namespace

namespace {

// The axis titles' texts walked axis by axis, one written on the way; a
// three-dimensional chart keeps them length-prefixed.
TEST_F(DataAccess, ChartTextsAreReadAxisByAxisAndWrittenOnTheWay) {
  Chart({{2, 3}});
  constexpr int16_t kTitles = -42;
  constexpr size_t kRecord = 182, kText = 38;
  auto title = [&](int16_t axis, const char* text, bool prefixed) {
    uint8_t rec[kRecord] = {};
    // Prefixed, "Months" is stored as a 6 at offset 38 with its letters from 39. Otherwise the
    // letters start at 38 and the zeroed record ends the text.
    if (prefixed) {
      rec[kText] = uint8_t(std::strlen(text));
      std::memcpy(rec + kText + 1, text, std::strlen(text));
    } else {
      std::memcpy(rec + kText, text, std::strlen(text));
    }
    ASSERT_LE(SetFormat(kTitles, axis, 0, rec, int32_t(kRecord)), 0);
  };
  auto text = [](Handle h) { return h ? std::string(static_cast<const char*>(*h)) : std::string("(none)"); };
  for (bool threeD : {false, true}) {
    SCOPED_TRACE(threeD ? "3-D" : "2-D");
    // The flag is set before the titles are written and read, because it decides how the reader
    // takes the bytes at the text's offset.
    theGeneral.flags = threeD ? kGeneral3d : 0;
    title(1, "Months", threeD);
    title(2, "Sales", threeD);
    // Item and axis are the cursor of the walk: from 0, 0 the first call moves to the titles and
    // axis 1. The handle starts null and is then reused by every call of this turn, until it is
    // disposed of at the end.
    int16_t item = 0, axis = 0;
    Handle h = nullptr;
    ASSERT_EQ(GetNextChartText(&item, &axis, 0, &h, 0), 0);
    EXPECT_EQ(item, kTitles);
    EXPECT_EQ(axis, 1);
    EXPECT_EQ(text(h), "Months");
    // "Units" becomes axis 1's title; the next title is read.
    const char units[] = "Units";
    ASSERT_EQ(mem::SetSize(h, sizeof units), 0);
    std::memcpy(*h, units, sizeof units);
    // With a last argument of 1 the handle's text is first written to the title the cursor stands
    // on, axis 1, and only then does the cursor move on. The size set above includes the closing
    // zero.
    ASSERT_EQ(GetNextChartText(&item, &axis, 0, &h, 1), 0);
    EXPECT_EQ(axis, 2);
    EXPECT_EQ(text(h), "Sales");
    EXPECT_EQ(GetNextChartText(&item, &axis, 0, &h, 0), -1) << "no title after the last";
    // Setting only the axis back restarts the walk within the titles, since item still names them.
    axis = 0;
    ASSERT_EQ(GetNextChartText(&item, &axis, 0, &h, 0), 0);
    EXPECT_EQ(text(h), "Units");
    // A text of 128 characters is refused and changes nothing.
    const std::string longer(128, 'x');
    ASSERT_EQ(mem::SetSize(h, int32_t(longer.size() + 1)), 0);
    std::memcpy(*h, longer.c_str(), longer.size() + 1);
    // Puts the cursor back on axis 1, so the refused text would have replaced "Units". Reading
    // from axis 0 again then shows that it did not.
    axis = 1;
    EXPECT_EQ(GetNextChartText(&item, &axis, 0, &h, 1), 4100);
    axis = 0;
    ASSERT_EQ(GetNextChartText(&item, &axis, 0, &h, 0), 0);
    EXPECT_EQ(text(h), "Units");
    uint8_t rec[kRecord] = {};
    ASSERT_EQ(GetFormat(kTitles, 1, 0, rec, int32_t(kRecord)), 0);
    // Checks the stored form itself: "Units" begins with its length 5 in a 3-D chart and with its
    // first letter otherwise.
    EXPECT_EQ(rec[kText], threeD ? 5 : 'U');
    mem::DisposeHandle(h);
  }
}

}  // namespace
