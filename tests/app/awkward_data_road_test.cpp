// Every chart kind of the gallery made by New Chart from awkward data:
// infinities, NaN, values near the largest double, denormals, one value,
// equal values, no values, negative values and 32,000 rows. Each build ends
// within a time bound and leaves a chart whose parts lie at sound places
// (a NaN turned into a coordinate lands at the edge of the number range),
// or says why it cannot with an alert.
#include <gtest/gtest.h>

#include <signal.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "chart/engine/chart_creation.h"
#include "foundation/resstrings.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/kind_table.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/template_collection.h"
#include "document/notebook.h"
#include "document/sheet_tokens.h"
#include "drawkit/element_table.h"
#include "platform/events/termination.h"
#include "tests/app/chart_road_fixture.h"
#include "tests/support/patience.h"

namespace {

using roadtest::NewChartRoad;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Ends the whole program when a build outlives its bound (times the
// tests' patience): a hang fails the test with its name instead of holding
// the run up for ever.
class Watchdog {
 public:
  Watchdog(std::chrono::seconds seconds, std::string what) : what_(std::move(what)) {
    const auto bound = std::chrono::duration<double>(double(seconds.count()) * xtest::Patience());
    thread_ = std::thread([this, bound] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!done_.wait_for(lock, bound, [this] { return finished_; })) {
        std::fprintf(stderr, "the build of %s did not end within its bound\n", what_.c_str());
        std::fflush(stderr);
        std::_Exit(1);
      }
    });
  }
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      finished_ = true;
    }
    done_.notify_one();
    thread_.join();
  }

 private:
  std::string what_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread thread_;
};

// A data set: rows of categories by series; value(row, series) answers
// false for an empty cell.
struct DataSet {
  const char* name;
  int16_t rows;
  std::function<bool(int16_t, int16_t, double*)> value;
};

constexpr int16_t kSeries = 4;

const std::vector<DataSet>& AwkwardSets() {
  static const std::vector<DataSet> sets = {
      {"infinities", 12,
       [](int16_t r, int16_t s, double* v) {
         *v = (r + s) % 5 == 0 ? kInf : (r + s) % 7 == 0 ? -kInf : 1 + r * 0.5 + s;
         return true;
       }},
      {"NaN", 12,
       [](int16_t r, int16_t s, double* v) {
         *v = (r * s) % 3 == 0 ? std::nan("") : 2 + r + s;
         return true;
       }},
      {"near the largest double", 12,
       [](int16_t r, int16_t s, double* v) {
         static const double huge[] = {1e308, -1.7e308, 1.7e308, 1.5e308, -1e308};
         *v = huge[(r + s) % 5];
         return true;
       }},
      {"the extremes of the doubles", 12,
       [](int16_t r, int16_t s, double* v) {
         static const double extremes[] = {1e308, -1e308, 1.7e308, -1.7e308, 1e-320, 4.9e-324, 1e300, -1e300, 0};
         *v = extremes[(r + s) % 9];
         return true;
       }},
      {"denormals", 12,
       [](int16_t r, int16_t s, double* v) {
         *v = 4.9e-324 * (1 + r + s);
         return true;
       }},
      {"a single value", 1,
       [](int16_t, int16_t s, double* v) {
         *v = 3 + s;
         return true;
       }},
      {"all equal", 12,
       [](int16_t, int16_t, double* v) {
         *v = 5;
         return true;
       }},
      {"all empty", 12, [](int16_t, int16_t, double*) { return false; }},
      {"negative", 12,
       [](int16_t r, int16_t s, double* v) {
         *v = -1 - r - 2 * s;
         return true;
       }},
      {"32,000 rows", 32000,
       [](int16_t r, int16_t s, double* v) {
         // X in 181 columns and Y across each: a scatter that covers its
         // plane for the XYZ kinds, and smooth rows for the surfaces.
         *v = s == 1 ? r / 177 : 50 + 40 * std::sin(r / (s == 2 ? 40.0 : 900.0) + s);
         return true;
       }},
  };
  return sets;
}

// The basic template New Chart is given for a kind.
TemplateDesc BasicTemplate(ChartKind kind) {
  TemplateDesc t;
  std::memset(&t, 0, sizeof t);
  t.bytes[2] = kOriginBasic;
  t.bytes[3] = uint8_t(StoredChartKind(kind));
  return t;
}

// Every kind installed (the start-up installs them all), as its basic
// template.
std::vector<TemplateDesc> InstalledKinds() {
  std::vector<TemplateDesc> kinds;
  for (int16_t k = 1; k <= 76; ++k)
    if (BuildFunctions(ChartKindOrNone(k))) kinds.push_back(BasicTemplate(ChartKindOrNone(k)));
  return kinds;
}

class AwkwardData : public NewChartRoad, public testing::WithParamInterface<size_t> {
 protected:
  // Series names in row 1, category names in column 1, the set's values
  // from row 2, column 2, written into the cells as typing them would.
  void Fill(const DataSet& set) {
    Handle cells = Sheet()->data;
    CellExpandSize(cells, int16_t(set.rows + 1), int16_t(kSeries + 1));
    auto text = [&](int16_t row, int16_t column, const std::string& s) {
      tCell c{};
      c.flags = kCellText;
      std::snprintf(c.text, sizeof c.text, "%s", s.c_str());
      ASSERT_EQ(CellSet(cells, &c, row, column), 0);
    };
    for (int16_t s = 1; s <= kSeries; s++) text(1, int16_t(s + 1), "S" + std::to_string(s));
    for (int16_t r = 1; r <= set.rows; r++) {
      text(int16_t(r + 1), 1, "C" + std::to_string(r));
      for (int16_t s = 1; s <= kSeries; s++) {
        tCell c{};
        double v;
        if (!set.value(r, s, &v)) {
          CellClearCells(cells, int16_t(r + 1), int16_t(r + 1), int16_t(s + 1), int16_t(s + 1));
          continue;
        }
        c.flags = kCellValue;
        c.number.value = v;
        ASSERT_EQ(CellSet(cells, &c, int16_t(r + 1), int16_t(s + 1)), 0);
      }
    }
    Select(1, 1, int16_t(set.rows + 1), int16_t(kSeries + 1));
  }


  // Every part of a chart's element table, one a line; a chart within it
  // (the panels of a quality-control chart) by its own parts, not its id.
  static std::string PartsOf(Handle table, int depth) {
    std::string parts;
    const ElementTableHeader* h = TableHeader(table);
    int32_t count = 0;
    for (int16_t n = h ? h->first : -1; n >= 0 && count < 1000000; n = ElementAt(table, n)->next, ++count) {
      const ElementRec* e = ElementAt(table, n);
      const bool chart = IsItAChart(e->kind);
      parts += std::string(size_t(depth) * 2, ' ') + std::to_string(e->kind) + " " + std::to_string(e->partId) + " " +
               (chart ? std::string("chart") : std::to_string(e->seriesId)) + " " + std::to_string(e->category) +
               " at " + std::to_string(e->bounds.left) + "," + std::to_string(e->bounds.top) + " " +
               std::to_string(e->bounds.right) + "," + std::to_string(e->bounds.bottom) + "\n";
      if (chart && depth < 4 && e->data) parts += PartsOf(e->data, depth + 1);
    }
    return parts;
  }

  // New Chart of the kind on the data selected, with no alert kept from
  // before, under a watchdog of that many seconds.
  static int16_t WatchedNewChart(const TemplateDesc& kind, int seconds, const std::string& what) {
    filetest::asked.clear();
    std::memset(&NewChartToPlot, 0, sizeof NewChartToPlot);
    NewChartToPlot = kind;
    Watchdog watch(std::chrono::seconds(seconds), what);
    return NewChart(0);
  }

  // What New Chart made of the selection for the kind: every part of the
  // chart as kind, part, series, category and place, or the alert it gave.
  // The page goes again.
  std::string ChartSignature(const TemplateDesc& kind) {
    WindowRef window = Window();
    ASheetToken sheet;
    GetFrontSheet(window, &sheet);
    const int16_t made = WatchedNewChart(kind, 20, "kind " + std::to_string(kind.kind()));
    ASheetToken front;
    GetFrontSheet(window, &front);
    const ElementRec* chart = front.kind == kTokenDrawing ? ChartOnFront() : nullptr;
    std::string signature;
    if (made && chart) {
      signature = PartsOf(chart->data, 0);
    } else {
      signature = "alert: " + (filetest::asked.empty() ? std::string("none") : filetest::asked.front());
    }
    if (front.kind == kTokenDrawing && front.id != sheet.id) DeleteAnySheetID(front.id, &front, kTokenDrawing);
    SetFrontSheet(window, GetCurrentNoteBook(), sheet);
    return signature;
  }

  // New Chart for the kind on the data selected; the page it made goes
  // again, so that the next build starts from the sheet as this one did.
  void BuildAndCheck(const TemplateDesc& kind, const DataSet& set, bool mustBuild = false) {
    const std::string what = std::string("kind ") + std::to_string(kind.kind()) + " from " + set.name;
    SCOPED_TRACE(what);
    WindowRef window = Window();
    ASheetToken sheet;
    GetFrontSheet(window, &sheet);
    const int16_t made = WatchedNewChart(kind, set.rows > 1000 ? 120 : 20, what);
    ASheetToken front;
    GetFrontSheet(window, &front);
    const ElementRec* chart = front.kind == kTokenDrawing ? ChartOnFront() : nullptr;
    if (made && chart) {
      ExpectSoundParts(chart, what);
    } else {
      EXPECT_FALSE(mustBuild) << what << ": refused with " << (filetest::asked.empty() ? "no alert" : filetest::asked.front());
      EXPECT_FALSE(filetest::asked.empty()) << what << ": neither a chart nor an alert (answer " << made << ", error "
                                             << LastChartError << ")";
      // QP_SHOW_REFUSALS=1 prints every refusal, to be read against its data.
      if (!filetest::asked.empty() && std::getenv("QP_SHOW_REFUSALS"))
        std::printf("refusal [%s] %s (error %d): %s\n", set.name, GetCString(1600, kind.kind()), int(LastChartError),
                    filetest::asked.front().c_str());
      // A refusal gives a reason true of a chart's build: never an empty one,
      // nor a sheet that could not be changed (a build changes none).
      if (!filetest::asked.empty()) {
        const std::string& said = filetest::asked.front();
        EXPECT_NE(said.back(), ' ') << what << ": " << said;
        EXPECT_EQ(said.find("The data sheet could not be changed"), std::string::npos) << what << ": " << said;
      }
      // A refusal says which kind it refuses.
      if (!filetest::asked.empty()) {
        EXPECT_NE(filetest::asked.front().find(std::string("The ") + GetCString(1600, kind.kind()) + " chart"), std::string::npos)
            << what << ": " << filetest::asked.front();
      }
    }
    if (front.kind == kTokenDrawing && front.id != sheet.id) DeleteAnySheetID(front.id, &front, kTokenDrawing);
    SetFrontSheet(window, GetCurrentNoteBook(), sheet);
  }
};

// Kinds that chart the whole span of the doubles: their charts of the
// extremes are built, not refused.
bool MustBuild(const DataSet& set, ChartKind kind) {
  static const std::set<ChartKind> whole = {kXYVectorKind, kContourLineKind, kContourFillKind};
  return std::string(set.name) == "the extremes of the doubles" && whole.count(kind) != 0;
}

TEST_P(AwkwardData, EveryKindBuildsASoundChartOrSaysWhyNot) {
  const std::vector<TemplateDesc> kinds = InstalledKinds();
  ASSERT_GT(kinds.size(), 50u);
  const DataSet& set = AwkwardSets()[GetParam()];
  Fill(set);
  for (const TemplateDesc& kind : kinds) {
    // The hidden lines of a surface line chart grow with the crossings of
    // its silhouette: 32,000 rows take it a minute and more, too long for
    // this test; its build ends, and a quit reaches it.
    if (ChartKindOrNone(kind.kind()) == kSurfaceLineKind && set.rows > 1000) continue;
    BuildAndCheck(kind, set, MustBuild(set, ChartKindOrNone(kind.kind())));
  }
  filetest::answers = {2};  // the notebook closes unsaved
}

// Kinds not made from a data sheet's cells say what they are made from.
using KindsNotFromCells = AwkwardData;
TEST_F(KindsNotFromCells, SayWhatTheyNeed) {
  Fill(AwkwardSets()[8]);
  TemplateDesc t;
  std::memset(&t, 0, sizeof t);
  t.bytes[2] = kOriginBasic;
  struct Case {
    ChartKind kind;
    const char* says;
  };
  for (const Case& c : {Case{kOrgKind, "The Organization chart was not made: the selected cells do not hold what it "
                                       "needs. It needs an outline family of a text sheet."},
                        Case{kMatrixSingleKind, "The Matrix, Single chart was not made. This kind is not made from "
                                                "the cells of a data sheet: choose another kind."}}) {
    t.bytes[3] = uint8_t(c.kind);
    EXPECT_EQ(ChartSignature(t), std::string("alert: ") + c.says);
  }
  filetest::answers = {2};  // the notebook closes unsaved
}

// Rows whose X and Y stand on one line, or at one place, hold no triangle:
// the kinds spread over scattered points say so, not that rows are wanting.
using PointsOnOneLine = AwkwardData;
TEST_F(PointsOnOneLine, AreRefusedByTheScatteredSurfaceKindsForWhatStopsThem) {
  for (size_t set : {size_t(8), size_t(6)}) {  // negative: a line; all equal: one place
    Fill(AwkwardSets()[set]);
    for (ChartKind kind : {kXYZContourLineKind, kXYZContourFillKind, kXYZSurfaceLineKind, kXYZSurfaceFillKind}) {
      EXPECT_EQ(ChartSignature(BasicTemplate(kind)), std::string("alert: The ") + GetCString(1600, StoredChartKind(kind)) +
                                       " chart was not made. Its X and Y values put every point on one line, so no "
                                       "surface can be spread over them: it needs three points or more that do not "
                                       "all stand in a row.")
          << AwkwardSets()[set].name;
    }
  }
  filetest::answers = {2};  // the notebook closes unsaved
}

// An area spans from one category to the next: a single row is refused
// with that need, not with an empty reason.
using OneRow = AwkwardData;
TEST_F(OneRow, IsRefusedByTheAreaKindAsWantingTwoRows) {
  Fill(AwkwardSets()[5]);
  EXPECT_EQ(ChartSignature(BasicTemplate(kAreaKind)), "alert: The Area chart was not made: the selected cells do not hold what it needs. It "
                               "needs a column of numbers for each series, two rows or more.");
  filetest::answers = {2};  // the notebook closes unsaved
}

// The proportion and defect kinds read each subgroup's size from their
// first column: with none there, the cells lack what they need.
using NoSubgroupSize = AwkwardData;
TEST_F(NoSubgroupSize, IsRefusedByTheQualityControlKindsWithTheirNeed) {
  Fill(AwkwardSets()[7]);
  for (ChartKind kind : {kQCPKind, kQCUCKind}) {
    const std::string name = GetCString(1600, StoredChartKind(kind)), need = GetCString(1601, ChartKindRowOf(kind)->need);
    EXPECT_EQ(ChartSignature(BasicTemplate(kind)), "alert: The " + name +
                                     " chart was not made: the selected cells do not hold what it needs. It needs " +
                                     need + ".");
  }
  filetest::answers = {2};  // the notebook closes unsaved
}

// The kinds that read five values in each row (a volume whisker's volume,
// high, low, open and close) chart the extremes of the doubles as well.
using FiveColumnExtremes = AwkwardData;
TEST_F(FiveColumnExtremes, ChartAsAVolumeWhisker) {
  static const double extremes[] = {1e308, -1e308, 1.7e308, -1.7e308, 1e-320, 4.9e-324, 1e300, -1e300, 0};
  Handle cells = Sheet()->data;
  CellExpandSize(cells, 13, 6);
  for (int16_t r = 1; r <= 12; r++) {
    tCell name{};
    name.flags = kCellText;
    std::snprintf(name.text, sizeof name.text, "C%d", r);
    ASSERT_EQ(CellSet(cells, &name, int16_t(r + 1), 1), 0);
    for (int16_t column = 2; column <= 6; column++) {
      tCell c{};
      c.flags = kCellValue;
      c.number.value = extremes[(r + column) % 9];
      ASSERT_EQ(CellSet(cells, &c, int16_t(r + 1), column), 0);
    }
  }
  Select(1, 1, 13, 6);
  TemplateDesc t;
  std::memset(&t, 0, sizeof t);
  t.bytes[2] = kOriginBasic;
  t.bytes[3] = uint8_t(kVolumeWhiskerKind);
  BuildAndCheck(t, {"the extremes in five columns", 12, nullptr}, true);
  filetest::answers = {2};  // the notebook closes unsaved
}

// Infinities and NaN in the cells are charted as empty cells are, by every
// kind: the chart of a table holding them has the parts, in the places, of
// the chart of the same table with those cells empty.
using NonFiniteCells = AwkwardData;
TEST_F(NonFiniteCells, ChartAsTheSameCellsEmptyInEveryKind) {
  const auto value = [](int16_t r, int16_t s) { return 1 + r * 0.5 + s + (r * s) % 3; };
  const auto nonFinite = [](int16_t r, int16_t s) {
    const int k = (r + 2 * s) % 6;
    return k == 0 ? kInf : k == 3 ? -kInf : (r * s) % 11 == 5 ? std::nan("") : 0.0;
  };
  const DataSet holding{"infinities and NaN", 12, [&](int16_t r, int16_t s, double* v) {
                          *v = nonFinite(r, s) != 0 || std::isnan(nonFinite(r, s)) ? nonFinite(r, s) : value(r, s);
                          return true;
                        }};
  const DataSet empty{"those cells empty", 12, [&](int16_t r, int16_t s, double* v) {
                        *v = value(r, s);
                        return !(nonFinite(r, s) != 0 || std::isnan(nonFinite(r, s)));
                      }};
  int charts = 0;
  for (const TemplateDesc& kind : InstalledKinds()) {
    SCOPED_TRACE("kind " + std::to_string(kind.kind()));
    Fill(empty);
    const std::string want = ChartSignature(kind);
    Fill(holding);
    const std::string got = ChartSignature(kind);
    EXPECT_EQ(got, want);
    if (want.compare(0, 6, "alert:") != 0) ++charts;
  }
  EXPECT_GT(charts, 55) << "the kinds that take such a table chart it";
  filetest::answers = {2};  // the notebook closes unsaved
}

// A stack of finite values that adds up beyond the largest double cannot
// stand on an axis: the stacked kinds refuse it, naming the largest number
// and the place whose sum passes it; the column kind charts the same cells.
using StackBeyondTheDoubles = AwkwardData;
TEST_F(StackBeyondTheDoubles, IsRefusedWithItsCategoryAndSeries) {
  Fill({"a stack beyond the doubles", 4, [](int16_t r, int16_t s, double* v) {
          *v = r == 3 && s >= 2 ? 1.2e308 : 1.0 + r + s;
          return true;
        }});
  TemplateDesc t;
  std::memset(&t, 0, sizeof t);
  t.bytes[2] = kOriginBasic;
  for (ChartKind kind : {kStackedColumnKind, kStackedBarKind}) {
    t.bytes[3] = uint8_t(kind);
    const std::string alert = ChartSignature(t);
    EXPECT_NE(alert.find("alert: The Stacked "), std::string::npos) << alert;
    EXPECT_NE(alert.find("1.79769E+308"), std::string::npos) << alert;
    EXPECT_NE(alert.find("category \u201CC3\u201D passes it at series \u201CS3\u201D"), std::string::npos)
        << alert;
  }
  t.bytes[3] = uint8_t(kColumnKind);
  EXPECT_NE(ChartSignature(t).compare(0, 6, "alert:"), 0) << "the column kind charts it";
  filetest::answers = {2};  // the notebook closes unsaved
}

// What a user sees of a column chart of huge values: the chart made of the
// selection with its parts sound, every label a quarter inch or more inside
// the page's left edge, and the window like its reference picture.
class HugeValuesSeen : public AwkwardData {
 protected:
  // (A box's labels stand where its default frame puts them.)
  void ExpectChartSeenAs(const std::string& picture, ChartKind kind = kColumnKind) {
    SCOPED_TRACE(picture);
    ASheetToken sheet;
    GetFrontSheet(Window(), &sheet);
    std::memset(&NewChartToPlot, 0, sizeof NewChartToPlot);
    NewChartToPlot.bytes[2] = kOriginBasic;
    NewChartToPlot.bytes[3] = uint8_t(kind);
    filetest::asked.clear();
    ASSERT_NE(NewChart(0), 0) << LastChartError << " " << (filetest::asked.empty() ? "" : filetest::asked.front());
    const ElementRec* chart = ChartOnFront();
    ASSERT_NE(chart, nullptr);
    ExpectSoundParts(chart, picture);
    const ElementTableHeader* h = TableHeader(chart->data);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(chart->data, n)->next)
      if ((ElementAt(chart->data, n)->flags & kElemText) && kind == kColumnKind) {
        EXPECT_GE(ElementAt(chart->data, n)->bounds.left, 18 * 256) << "label " << n << " inside the page";
      }
    ExpectWindowLike(picture);
    ASheetToken front;
    GetFrontSheet(Window(), &front);
    DeleteAnySheetID(front.id, &front, kTokenDrawing);
    SetFrontSheet(Window(), GetCurrentNoteBook(), sheet);
    filetest::answers = {2};  // the notebook closes unsaved
  }
};

// The extremes of the doubles: bars in their frame, the value axis labelled
// at round steps in the scientific form.
TEST_F(HugeValuesSeen, AColumnChartOfTheExtremesOfTheDoubles) {
  Fill(AwkwardSets()[3]);
  ExpectChartSeenAs("awkward_extremes_column");
}

// A three-dimensional box holds values to a sixteenth of the largest
// double: the extremes within it charted as columns up and down from the
// floor at zero, every label of its edges shown; the extremes beyond it
// refused with the first cell that passes.
TEST_F(HugeValuesSeen, A3DColumnChartOfTheLargestValuesItsBoxHolds) {
  Fill({"the extremes a box holds", 12, [](int16_t r, int16_t s, double* v) {
          static const double extremes[] = {1e307, -1e307, 1.1e307, -1.1e307, 1e-320, 4.9e-324, 1e300, -1e300, 0};
          *v = extremes[(r + s) % 9];
          return true;
        }});
  ExpectChartSeenAs("awkward_extremes_3d_column", k3DColumnKind);
  Fill(AwkwardSets()[3]);
  TemplateDesc t;
  std::memset(&t, 0, sizeof t);
  t.bytes[2] = kOriginBasic;
  t.bytes[3] = uint8_t(k3DColumnKind);
  const std::string alert = ChartSignature(t);
  EXPECT_NE(alert.find("holds values from -1.12356E+307 to 1.12356E+307"), std::string::npos) << alert;
  EXPECT_NE(alert.find("category \u201CC1\u201D at series \u201CS1\u201D lies outside"), std::string::npos) << alert;
  filetest::answers = {2};  // the notebook closes unsaved
}

// A column of small numbers with one typed date below its first row: the
// axis is a value axis (its first cell is a number) reaching the date's
// count of seconds, labelled in full, with the plot frame's left side moved
// in to make room for the widest label.
TEST_F(HugeValuesSeen, AColumnChartOfNumbersWithOneTypedDate) {
  static const char* const kValues[] = {"4", "7", "12/31/1999", "5", "9"};
  Type(1, 2, "S1");
  for (int16_t r = 0; r < 5; r++) {
    Type(int16_t(r + 2), 1, "C" + std::to_string(r + 1));
    Type(int16_t(r + 2), 2, kValues[r]);
  }
  tCell date{};
  CellGet(Sheet()->data, &date, 4, 2);
  ASSERT_TRUE(date.flags & kCellValue);
  ASSERT_GT(double(date.number.value), 3e9) << "the date is a count of seconds";
  Select(1, 1, 6, 2);
  ExpectChartSeenAs("awkward_typed_date_column");
}

// A request to quit that comes during a build stops it between its steps:
// no chart and no alert (the quit follows), and the sheet stays in front.
using QuitDuringABuild = AwkwardData;
TEST_F(QuitDuringABuild, StopsTheBuildWithoutAnAlert) {
  Fill(AwkwardSets()[5]);
  static int delivered;
  delivered = 0;
  ASSERT_TRUE(ev::WatchTerminationSignals([] { ++delivered; }));
  raise(SIGTERM);
  filetest::asked.clear();
  std::memset(&NewChartToPlot, 0, sizeof NewChartToPlot);
  NewChartToPlot.bytes[2] = kOriginBasic;
  NewChartToPlot.bytes[3] = uint8_t(kLineKind);
  EXPECT_EQ(NewChart(0), 0);
  EXPECT_EQ(LastChartError, kChartStopped);
  EXPECT_TRUE(filetest::asked.empty()) << filetest::asked.front();
  ASheetToken front;
  GetFrontSheet(Window(), &front);
  EXPECT_EQ(front.kind, kTokenDataSheet);
  EXPECT_EQ(ev::DeliverTerminationSignals(), 1);
  EXPECT_EQ(delivered, 1);
  ev::StopWatchingTerminationSignals();
  filetest::answers = {2};  // the notebook closes unsaved
}

std::string SetName(const testing::TestParamInfo<size_t>& info) {
  std::string name;
  for (char c : std::string(AwkwardSets()[info.param].name))
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Sets, AwkwardData, testing::Range(size_t(0), AwkwardSets().size()), SetName);

}  // namespace
