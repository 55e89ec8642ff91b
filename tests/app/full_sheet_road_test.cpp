// Every chart kind made by New Chart from a full sheet: a title row and
// 31,999 rows of X, Y and Z numbers. Each kind either builds a chart whose
// parts lie at finite places, or refuses with an alert that names the limit
// the chart meets; none blames memory or damaged data, and none shows a
// bare error number.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/kind_table.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_general.h"
#include "chart/objects/template_collection.h"
#include "document/notebook.h"
#include "document/sheet_tokens.h"
#include "drawkit/element_table.h"
#include "foundation/chart_kinds.h"
#include "foundation/liststore.h"
#include "platform/clock/clock.h"
#include "platform/events/events.h"
#include "platform/events/input.h"
#include "tests/app/chart_road_fixture.h"
#include "tests/support/fake_clock.h"
#include "tests/support/patience.h"
#include "ui/dialogs/thermometer.h"

namespace {

using roadtest::NewChartRoad;

constexpr int16_t kRows = 32000;  // the full sheet: the title row and 31,999 rows of numbers

// QP_FULL_SHEET_KINDS (kind numbers with commas) chooses some kinds, to
// look at one by hand; every kind by default.
bool Chosen(int16_t kind) {
  const char* chosen = std::getenv("QP_FULL_SHEET_KINDS");
  if (!chosen || !*chosen) return true;
  const std::string list = "," + std::string(chosen) + ",";
  return list.find("," + std::to_string(kind) + ",") != std::string::npos;
}

// What New Chart left of one kind: a chart, or the alert it showed.
struct Outcome {
  bool built = false;
  std::string alert;
  int16_t error = 0;
  double seconds = 0;
  int32_t counted = 0;  // the pieces counted before the build
  int32_t parts = 0;    // the parts of the chart built
};

// "95,997", as the alerts write counts.
std::string Grouped(int32_t n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); i++) {
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

class FullSheet : public NewChartRoad {
 protected:
  // "X", "Y" and "Z" in row 1; below them X rising in steps that repeat
  // (a plane the XYZ kinds cover), and Y and Z smooth waves; rows 2 to the
  // last row given, selected with the titles.
  static void Fill(int16_t lastRow) {
    Handle cells = Sheet()->data;
    CellExpandSize(cells, lastRow, 3);
    static const char* const kTitles[] = {"X", "Y", "Z"};
    for (int16_t c = 1; c <= 3; c++) {
      tCell t{};
      t.flags = kCellText;
      std::snprintf(t.text, sizeof t.text, "%s", kTitles[c - 1]);
      ASSERT_EQ(CellSet(cells, &t, 1, c), 0);
    }
    const int16_t step = lastRow > 1000 ? 179 : 6;
    for (int16_t r = 2; r <= lastRow; r++) {
      const double values[] = {double(r / step), 50 + 40 * std::sin(r / 40.0), 20 + 10 * std::cos(r / (lastRow > 1000 ? 900.0 : 5.0))};
      for (int16_t c = 1; c <= 3; c++) {
        tCell v{};
        v.flags = kCellValue;
        v.number.value = values[c - 1];
        ASSERT_EQ(CellSet(cells, &v, r, c), 0);
      }
    }
    Select(1, 1, lastRow, 3);
  }
  // The same titles over scattered values in [-3, 3): as a surface line, a
  // rough comb whose hidden lines make tens of thousands of pieces.
  static void FillRough() {
    Handle cells = Sheet()->data;
    CellExpandSize(cells, kRows, 3);
    std::mt19937 random(3);
    std::uniform_real_distribution<double> at(-3, 3);
    for (int16_t r = 2; r <= kRows; r++)
      for (int16_t c = 1; c <= 3; c++) {
        tCell v{};
        v.flags = kCellValue;
        v.number.value = at(random);
        ASSERT_EQ(CellSet(cells, &v, r, c), 0);
      }
    Select(1, 1, kRows, 3);
  }


  // How soon after Control-period a build is over: five seconds of a
  // release build, stretched as every bound of the tests is (the sanitizer
  // build, several times slower, took seven at load 30).
  static inline const double kStopsWithin = 5.0 * xtest::Patience();

  // The user, played by an event source: presses Control-period once, as
  // soon as the progress window shows.
  static bool pressed;
  static std::chrono::steady_clock::time_point pressedAt;
  static void PressControlPeriodWhenTheWindowShows() {
    pressed = false;
    ev::SetEventSource([](EventTime) {
      if (pressed || !ThermIsUp) return false;
      ev::PostKeyDown(ev::kKeyCodePeriod, '.', ev::kCmdKey);
      pressed = true;
      pressedAt = std::chrono::steady_clock::now();
      return true;
    });
  }

  // New Chart of the kind on the selected cells; the page it made goes
  // again, so that the next kind starts from the sheet as this one did.
  static Outcome Build(int16_t kind, const std::string& what) {
    WindowRef window = Window();
    ASheetToken sheet;
    GetFrontSheet(window, &sheet);
    filetest::asked.clear();
    std::memset(&NewChartToPlot, 0, sizeof NewChartToPlot);
    NewChartToPlot.bytes[2] = kOriginBasic;
    NewChartToPlot.bytes[3] = uint8_t(kind);
    Outcome o;
    const auto start = std::chrono::steady_clock::now();
    const int16_t made = NewChart(0);
    o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    o.counted = thePiecesNeeded;
    ASheetToken front;
    GetFrontSheet(window, &front);
    const ElementRec* chart = front.kind == kTokenDrawing ? ChartOnFront() : nullptr;
    if (made && chart) {
      o.built = true;
      ExpectSoundParts(chart, what);
      const ElementTableHeader* h = TableHeader(chart->data);
      for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(chart->data, n)->next) o.parts++;
    } else {
      EXPECT_FALSE(filetest::asked.empty()) << what << ": neither a chart nor an alert (error " << LastChartError
                                             << ")";
      if (!filetest::asked.empty()) o.alert = filetest::asked.front();
      o.error = LastChartError;
    }
    if (front.kind == kTokenDrawing && front.id != sheet.id) DeleteAnySheetID(front.id, &front, kTokenDrawing);
    SetFrontSheet(window, GetCurrentNoteBook(), sheet);
    return o;
  }
};

bool FullSheet::pressed = false;
std::chrono::steady_clock::time_point FullSheet::pressedAt;

// Each kind is made from a small sheet of the same shape first: the full
// sheet then builds where the small one does, or meets the one limit a
// chart has (its pieces) and says so; where the small sheet is refused,
// the full one is refused with the same alert. No alert blames memory or
// damaged data.
TEST_F(FullSheet, EveryKindBuildsOrNamesItsLimit) {
  std::vector<int16_t> kinds;
  for (int16_t k = 1; k <= 76; ++k)
    if (BuildFunctions(ChartKind(k)) && Chosen(k)) kinds.push_back(k);
  ASSERT_FALSE(kinds.empty());
  std::vector<Outcome> small;
  Fill(31);
  for (int16_t k : kinds) {
    small.push_back(Build(k, "kind " + std::to_string(k) + " from 30 rows"));
    // What is counted before a build is a floor of what the build makes.
    const ChartKindRow* row = ChartKindRowOf(ChartKind(k));
    if (small.back().built && row && row->pieces != kPiecesUncounted) {
      EXPECT_LE(small.back().counted, small.back().parts) << "kind " << k << " from 30 rows";
    }
  }
  Fill(kRows);
  for (size_t i = 0; i < kinds.size(); ++i) {
    const std::string what = "kind " + std::to_string(kinds[i]) + " from a full sheet";
    const Outcome o = Build(kinds[i], what);
    // One line a kind, which the full-sheet benchmark reads.
    std::fprintf(stderr, "kind %d: full %.4f s, small %.4f s: %s\n", kinds[i], o.seconds, small[i].seconds,
                 o.built ? "built" : (o.alert + " (" + std::to_string(o.error) + ")").c_str());
    EXPECT_EQ(o.alert.find("memory"), std::string::npos) << what << ": " << o.alert;
    EXPECT_EQ(o.alert.find("damaged"), std::string::npos) << what << ": " << o.alert;
    if (o.built) continue;
    if (small[i].built) {
      EXPECT_NE(o.alert.find("a chart holds at most 32,000."), std::string::npos) << what << ": " << o.alert;
      EXPECT_EQ(o.alert.find("(Error"), std::string::npos) << what << ": " << o.alert;
      // A chart whose pieces were counted past the limit is refused with
      // the count, before it builds; one not counted, with the limit met.
      const std::string need = o.counted > 32000 ? "needs at least " + Grouped(o.counted) + " pieces"
                                                 : "needs more than 32,000 pieces";
      EXPECT_NE(o.alert.find(need), std::string::npos) << what << ": " << o.alert;
    } else {
      EXPECT_EQ(o.alert, small[i].alert) << what;
    }
  }
  filetest::answers = {2};  // the notebook closes unsaved
}

// A surface line of a full rough sheet needs more pieces than a chart
// holds; its pieces are counted before the hidden-line pass (each cut
// against the whole silhouette) and the chart is refused from the count,
// with the alert that names the limit, before the pass fills the part
// table. The sheet is in front again, as before.
TEST_F(FullSheet, ASurfaceLineOfARoughFullSheetIsRefusedFromItsCount) {
  Fill(kRows);
  FillRough();
  ASheetToken sheet;
  GetFrontSheet(Window(), &sheet);
  const int16_t pages = NoteBookPtr(GetCurrentNoteBook())->drawingCount;
  const Outcome o = Build(StoredChartKind(kSurfaceLineKind), "a surface line of a rough full sheet");
  filetest::answers = {2};  // the notebook closes unsaved
  EXPECT_FALSE(o.built);
  EXPECT_EQ(o.error, kChartTooManyParts);
  EXPECT_NE(o.alert.find("needs more than 32,000 pieces"), std::string::npos) << o.alert;
  EXPECT_NE(o.alert.find("a chart holds at most 32,000."), std::string::npos) << o.alert;
  EXPECT_FALSE(thePartTableFilled) << "the pass ran until the part table was full";
  ASheetToken front;
  GetFrontSheet(Window(), &front);
  EXPECT_EQ(front.id, sheet.id);
  EXPECT_EQ(NoteBookPtr(GetCurrentNoteBook())->drawingCount, pages);
}

// A chart of a full sheet that builds (a line), changed to a kind its
// pieces do not fit (a column): the rebuild says the limit with the count,
// never memory.
TEST_F(FullSheet, AChangeOfKindThatMeetsTheLimitSaysTheLimit) {
  Fill(kRows);
  ASheetToken sheet;
  GetFrontSheet(Window(), &sheet);
  std::memset(&NewChartToPlot, 0, sizeof NewChartToPlot);
  NewChartToPlot.bytes[2] = kOriginBasic;
  NewChartToPlot.bytes[3] = uint8_t(kLineKind);
  filetest::answers = {2};  // the notebook closes unsaved
  ASSERT_EQ(NewChart(0), 1);
  ASheetToken front;
  GetFrontSheet(Window(), &front);
  ASSERT_EQ(front.kind, kTokenDrawing);
  Handle t = WindowElementTable(Window());
  const ElementTableHeader* h = TableHeader(t);
  for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(t, n)->next)
    if (ElementAt(t, n)->kind == kKindChart) SelectChart(Window(), t, n);
  ChartMenuCheck();
  ASSERT_TRUE(Enabled(FourCC("CHTP")));
  filetest::asked.clear();
  EventLoopTimerRef timer = 0;
  ev::InstallEventLoopTimer(
      0, 0,
      [](EventLoopTimerRef, void*) {
        if (!win::GetModalWindow()) return;
        roadtest::SelectedChartRoad::ChooseTemplateOfKind(kColumnKind);
        ev::PostKeyDown(36, '\r', 0);
        ev::PostKeyUp(36, '\r', 0);
      },
      nullptr, &timer);
  filetest::Command(FourCC("CHTP"));
  ev::RemoveEventLoopTimer(timer);
  ev::FlushEventQueue();
  ASSERT_EQ(filetest::asked.size(), 1u);
  const std::string& alert = filetest::asked.front();
  EXPECT_NE(alert.find("This chart needs at least 95,997 pieces to show its 31,999 categories of 3 series; a chart "
                       "holds at most 32,000."),
            std::string::npos)
      << alert;
  EXPECT_EQ(alert.find("memory"), std::string::npos) << alert;
  EXPECT_EQ(win::GetModalWindow(), WindowRef(0));
  // The page goes and the sheet is in front again, as after the other
  // full-sheet charts.
  GetFrontSheet(Window(), &front);
  if (front.kind == kTokenDrawing) DeleteAnySheetID(front.id, &front, kTokenDrawing);
  SetFrontSheet(Window(), GetCurrentNoteBook(), sheet);
  filetest::answers = {2};
}

// A build that takes past a second shows the progress window; a
// Control-period pressed while it is up ends the build: no chart, no page,
// no alert, the notebook's pages, charts and gathers as before, the window
// gone and the key taken. The desktop's part is played by an event source
// that presses Control-period once the window shows, as a user would.
TEST_F(FullSheet, ControlPeriodWhileTheProgressWindowShowsStopsTheBuild) {
  Fill(kRows);
  WindowRef window = Window();
  ASheetToken sheet;
  GetFrontSheet(window, &sheet);
  const int16_t pages = NoteBookPtr(GetCurrentNoteBook())->drawingCount;
  const uint16_t charts = GetListCount(GetChartList(), 0), gathers = GetListCount(GetGatherList(), 0);
  PressControlPeriodWhenTheWindowShows();
  filetest::asked.clear();
  std::memset(&NewChartToPlot, 0, sizeof NewChartToPlot);
  NewChartToPlot.bytes[2] = kOriginBasic;
  NewChartToPlot.bytes[3] = uint8_t(kSurfaceLineKind);  // builds a full sheet in seconds
  clk::UseRealTime();  // the window waits for a second of the build's own time
  const int16_t made = NewChart(0);
  fixtures::StartFakeClockAfterEarlierTests();
  const double afterPress = std::chrono::duration<double>(std::chrono::steady_clock::now() - pressedAt).count();
  ev::SetEventSource(nullptr);
  filetest::answers = {2};  // the notebook closes unsaved
  ASSERT_TRUE(pressed) << "the progress window never showed";
  EXPECT_EQ(made, 0);
  EXPECT_EQ(LastChartError, kChartUserStopped);
  EXPECT_LT(afterPress, kStopsWithin) << "the build went on after Control-period";
  EXPECT_TRUE(filetest::asked.empty()) << filetest::asked.front();
  EXPECT_FALSE(ThermIsUp);
  ASheetToken front;
  GetFrontSheet(window, &front);
  EXPECT_EQ(front.id, sheet.id);
  EXPECT_EQ(front.kind, kTokenDataSheet);
  EXPECT_EQ(NoteBookPtr(GetCurrentNoteBook())->drawingCount, pages);
  EXPECT_EQ(GetListCount(GetChartList(), 0), charts);
  EXPECT_EQ(GetListCount(GetGatherList(), 0), gathers);
  static const ev::EventTypeSpec kKeys[] = {{ev::kClassKeyboard, ev::kRawKeyDown}};
  EXPECT_EQ(ev::FindQueuedEvent(1, kKeys), ev::EventRef(nullptr)) << "the key stayed in the queue";
}

// A rebuild is watched as a new chart is: a chart of a full sheet that
// builds at once (a surface fill) changed to a kind that takes seconds (a
// surface line) shows the progress window, and a Control-period pressed
// while it is up stops the rebuild with no alert. Nothing is lost: the
// chart keeps the parts it had, and its format the kind it had.
TEST_F(FullSheet, ControlPeriodStopsARebuildAndTheChartStaysAsItWas) {
  Fill(kRows);
  WindowRef window = Window();
  ASheetToken sheet;
  GetFrontSheet(window, &sheet);
  std::memset(&NewChartToPlot, 0, sizeof NewChartToPlot);
  NewChartToPlot.bytes[2] = kOriginBasic;
  NewChartToPlot.bytes[3] = uint8_t(kSurfaceFillKind);
  filetest::answers = {2};  // the notebook closes unsaved
  ASSERT_EQ(NewChart(0), 1);
  Handle t = WindowElementTable(window);
  const ElementTableHeader* h = TableHeader(t);
  int16_t element = -1;
  for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(t, n)->next)
    if (IsChartKind(ElementAt(t, n)->kind)) element = n;
  ASSERT_GE(element, 0);
  SelectChart(window, t, element);
  const int16_t chartId = ElementAt(t, element)->seriesId;
  const int16_t partCount = TableHeader(ElementAt(t, element)->data)->used;
  const LargeRect bounds = ElementAt(t, element)->bounds;
  ChartMenuCheck();
  ASSERT_TRUE(Enabled(FourCC("CHTP")));
  static bool chosen;
  chosen = false;
  EventLoopTimerRef timer = 0;
  ev::InstallEventLoopTimer(
      0, 0,
      [](EventLoopTimerRef, void*) {
        if (chosen || !win::GetModalWindow()) return;
        chosen = roadtest::SelectedChartRoad::ChooseTemplateOfKind(kSurfaceLineKind);
        ev::PostKeyDown(36, '\r', 0);
        ev::PostKeyUp(36, '\r', 0);
        // Once the kind is chosen the rebuild runs on the real clock (the
        // window waits for a second of the build's own time), and the
        // user presses Control-period as soon as the window shows.
        clk::UseRealTime();
        PressControlPeriodWhenTheWindowShows();
      },
      nullptr, &timer);
  filetest::asked.clear();
  filetest::Command(FourCC("CHTP"));
  fixtures::StartFakeClockAfterEarlierTests();
  const double afterPress = std::chrono::duration<double>(std::chrono::steady_clock::now() - pressedAt).count();
  ev::RemoveEventLoopTimer(timer);
  ev::SetEventSource(nullptr);
  ev::FlushEventQueue();
  ASSERT_TRUE(chosen);
  ASSERT_TRUE(pressed) << "the progress window never showed";
  EXPECT_LT(afterPress, kStopsWithin) << "the rebuild went on after Control-period";
  EXPECT_TRUE(filetest::asked.empty()) << filetest::asked.front();
  EXPECT_FALSE(ThermIsUp);
  t = WindowElementTable(window);
  ASSERT_TRUE(IsChartKind(ElementAt(t, element)->kind));
  EXPECT_EQ(TableHeader(ElementAt(t, element)->data)->used, partCount);
  EXPECT_EQ(std::memcmp(&ElementAt(t, element)->bounds, &bounds, sizeof bounds), 0);
  EXPECT_EQ(ChartKindOrNone(ElementAt(t, element)->category), kSurfaceFillKind);
  General g{};
  ASSERT_TRUE(ReadGeneral(chartId, &g));
  EXPECT_EQ(ChartKindOrNone(g.kind), kSurfaceFillKind);
  ASheetToken front;
  GetFrontSheet(window, &front);
  if (front.kind == kTokenDrawing) DeleteAnySheetID(front.id, &front, kTokenDrawing);
  SetFrontSheet(window, GetCurrentNoteBook(), sheet);
  filetest::answers = {2};
}

}  // namespace
