// The curve fit dialog run headless as a user runs it, through posted
// events, on a scatter chart of the fixture's 50 points on its page.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/label_records.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/fitting/curve_fit_dialog.h"
#include "chart/fitting/curve_pipeline.h"
#include "chart/fitting/curve_records.h"
#include "chart/fitting/formula_text.h"
#include "chart/kinds/2d/later_steps.h"
#include "chart/engine/chart_selection.h"
#include "chart/objects/chart_element.h"
#include "formula/formatcodes.h"
#include "platform/memory/procs.h"
#include "platform/scrap/scrap.h"
#include "tests/chart/dialogs/chart_dialog_fixture.h"
#include "tests/chart/fitting/polyfit_fixture.h"
#include "ui/dialogs/text_pane.h"
#include "ui/windows/clipboard.h"

namespace {

using chartdialogs::ChartDialogs;
using dialogscript::Step;

// Runs the fit dialog from lists of steps against one scatter chart and then checks the stored
// records, the formula text and the chart script. SetUp and TearDown connect and disconnect the
// curve builder, which lives in global step tables.
class CurveFitDialogRun : public ChartDialogs {
 protected:
  void SetUp() override {
    ChartDialogs::SetUp();
    // Both tables get the builder, and TearDown has to clear both.
    ScriptSteps().buildCurve = BuildCurve;
    LaterSteps().buildCurve = BuildCurve;
  }
  void TearDown() override {
    ScriptSteps().buildCurve = nullptr;
    LaterSteps().buildCurve = nullptr;
    ChartDialogs::TearDown();
  }
  // The fixture's points as the X and Y columns of a scatter chart.
  void ScatterChart() {
    FillSheet(2, kFixturePoints);
    for (int c = 0; c < kFixturePoints; c++) {
      // Row 1 is left to the headings: point 0 goes to row 2, with X in column 2 and Y in column
      // 3.
      SetValue(int16_t(c + 2), 2, kFixtureX[c]);
      SetValue(int16_t(c + 2), 3, kFixtureY[c]);
    }
    ASSERT_EQ(MakeChart(kScatterKind), 1);
    int16_t n = -1;
    ASSERT_TRUE(ChartElement(chartId, &n));
    // The dialog is called without a chart and GetFormat takes none, so both rely on the selection
    // and the format globals set here.
    SelectChart(window, PageTable(), n);
    ASSERT_EQ(SetFormatGlobals(chartId), 0);
  }
  // Typing into a counter as the kit hears it: the text, then the key's
  // release that the item's key-up procedure follows.
  static std::vector<Step> TypeInto(int16_t item, const std::string& text) {
    // Gives two steps, and the second captures the item number by value because it runs after this
    // function has returned.
    return {Type(item, text), [item](DialogItemListH items) {
              // The item holds a reference to its procedure that must be looked up before it can
              // be called. An item without one simply gets the text.
              if (DialogItem* it = ItemOf(items, item); it && it->keyUpProc)
                if (auto up = reinterpret_cast<ItemKeyUpProc>(procs::Lookup(it->keyUpProc))) up(items, item);
            }};
  }
  // Joins step lists end to end, so that the pairs made by TypeInto can stand between single
  // clicks.
  static std::vector<Step> Steps(std::initializer_list<std::vector<Step>> parts) {
    std::vector<Step> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  }
  static CurveInfo Info(int16_t series = 1) {
    CurveInfo info{};
    // EXPECT and not ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns one. After a failure the test goes on with whatever the record holds.
    EXPECT_LE(GetFormat(kCurveInfoItem, series, 0, &info, sizeof info), 0);
    return info;
  }
  static std::string Formula() {
    char buffer[kFormulaReadLimit + 1] = {};
    // One byte less than the buffer is offered, so the text always ends in a zero.
    GetFormat(kCurveFormulaItem, 1, 0, buffer, kFormulaReadLimit);
    return buffer;
  }
  static std::string Num(double v, int16_t digits) {
    char buffer[256] = {};
    // The digit count is added to the format code: 4 digits give 0x0304. A count of 0 passes the
    // plain code 0.
    NewFormatANumber(&v, buffer, digits ? uint16_t(0x0300 + digits) : 0, 0, nullptr);
    return buffer;
  }
  static std::string PaneText(DialogItemListH items) {
    DialogItem* it = ItemOf(items, kCFFormula);
    std::u16string text;
    // Cuts UTF-16 units down to single chars, which is enough for ASCII formulas; a missing pane
    // gives an empty string.
    if (it && it->control) mUPGetCFStringText(it->control, &text);
    return std::string(text.begin(), text.end());
  }
  // The curve counts as on when the chart's script holds an entry with op 13. A chart without a
  // script counts as off.
  static bool CurveStepOn() {
    Handle script = GetChartScriptHandle(StoredChartKind(theChartType), 0, 0);
    if (!script) return false;
    bool on = false;
    for (int32_t i = 0; i < ScriptCount(script); i++)
      if (ScriptEntries(script)[i].op == 13) on = true;
    // The script came as a handle of its own, and the result is taken from it before it is
    // released.
    mem::DisposeHandle(script);
    return on;
  }
};

TEST_F(CurveFitDialogRun, APolynomialOfDegreeThreeShowsNumpysCubicAndIsDrawn) {
  ScatterChart();
  std::string pane;
  Answer(Steps({{Click(kCFYofX), Click(kCFPolynomial)}, TypeInto(kCFDegree, "3"),
                {[&](DialogItemListH items) {
                   // The pane has to be read before Return closes the dialog; it is compared with
                   // the stored formula's expected text afterwards.
                   pane = PaneText(items);
                   ExpectDialogLike((*items)->window, "curve_fit_dialog");
                 },
                 PressReturn()}}),
         [&] { EXPECT_EQ(CurveFitDialog(0, window), 1); });
  const CurveInfo info = Info();
  EXPECT_EQ(info.fitKind, kFitPolynomial);
  EXPECT_EQ(info.degree, 3);
  EXPECT_EQ(info.inverse, 0);
  // The expected text uses the digits stored with the curve, so it doesn't depend on a fixed
  // default.
  const int16_t d = info.digits;
  // A negative coefficient after the first turns its " + " into " - ".
  auto then = [d](std::string before, double v) {
    // The joining text ends in "+ ", so the plus is the second character from the end. With -1.5,
    // " x + " becomes " x - 1.5".
    if (v < 0) before[before.size() - 2] = '-';
    return before + Num(v < 0 ? -v : v, d);
  };
  // The coefficients stand with the constant first: index 3 belongs to x^3 and index 0 to the
  // constant. The leading one keeps its own sign, so it goes through Num alone.
  const std::string want = "y = " + Num(kFixtureCubic[3], d) + then(" x^3 + ", kFixtureCubic[2]) +
                           then(" x^2 + ", kFixtureCubic[1]) + then(" x + ", kFixtureCubic[0]);
  // Compares just the beginning, so text after the polynomial is allowed.
  EXPECT_EQ(Formula().compare(0, want.size(), want), 0) << Formula() << "\nwanted " << want;
  EXPECT_EQ(pane.compare(0, want.size(), want), 0) << pane;
  EXPECT_TRUE(CurveStepOn());
  UShowTheChart(window, chartId, 1);
  EXPECT_EQ(Pieces(chartId, kCurveLineItem).size(), 1u);
  ExpectPageLike("curve_fit_page");
}

TEST_F(CurveFitDialogRun, TheSplineTakesANodePerPointAndExponentialDisablesForceThroughZero) {
  ScatterChart();
  bool nodesOff = false, forceOffForExponential = false, forceOnForLinear = false;
  // Each reading step follows the click whose effect it checks, and the spline is chosen again at
  // the end so that Return accepts it.
  Answer({Click(kCFSpline),
          [&](DialogItemListH items) { nodesOff = ItemIsOff(items, kCFNodes); },
          Click(kCFExponential),
          [&](DialogItemListH items) { forceOffForExponential = ItemIsOff(items, kCFForceZero); },
          Click(kCFLinear),
          [&](DialogItemListH items) { forceOnForLinear = !ItemIsOff(items, kCFForceZero); },
          Click(kCFSpline), PressReturn()},
         [&] { CurveFitDialog(0, window); });
  EXPECT_TRUE(nodesOff);
  EXPECT_TRUE(forceOffForExponential);
  // Going on to the linear fit must switch the item back on, not leave it as the exponential set
  // it.
  EXPECT_TRUE(forceOnForLinear);
  EXPECT_EQ(Info().fitKind, kFitSpline);
  // The node count follows from the data, one for each point, although the user can't type it.
  EXPECT_EQ(Info().nodeCount, kFixturePoints);
}

TEST_F(CurveFitDialogRun, NoneEverywhereTurnsTheCurveStepOffAndTypingADegreeChoosesPolynomial) {
  ScatterChart();
  // Puts a curve in place first; otherwise the check after None could pass without None having
  // done anything.
  Answer({Click(kCFLinear), PressReturn()}, [&] { CurveFitDialog(0, window); });
  EXPECT_TRUE(CurveStepOn());
  Answer({Click(kCFNone), PressReturn()}, [&] { CurveFitDialog(0, window); });
  EXPECT_FALSE(CurveStepOn());
  bool polynomial = false;
  // No kind is clicked here. The choice comes from the degree item's key-up procedure, which is
  // why TypeInto is used and not Type alone.
  Answer(Steps({TypeInto(kCFDegree, "4"),
                {[&](DialogItemListH items) { polynomial = ItemIsOn(items, kCFPolynomial); }, PressReturn()}}),
         [&] { CurveFitDialog(0, window); });
  EXPECT_TRUE(polynomial);
  EXPECT_EQ(Info().fitKind, kFitPolynomial);
  EXPECT_EQ(Info().degree, 4);
}

TEST_F(CurveFitDialogRun, ADigitsChangeClearsTheUnchangedMarkAndCopyPutsTheFormulaOnTheClipboard) {
  ScatterChart();
  CurveInfo info = Info();
  info.fitKind = kFitLinear;
  // The mark is set directly in the record, so if it is gone afterwards the dialog has cleared it.
  info.flags |= kCurveUserUnchanged;
  SetFormat(kCurveInfoItem, 1, 0, &info, sizeof info);
  Answer(Steps({TypeInto(kCFDigits, "3"), {Click(kCFCopy), PressReturn()}}), [&] { CurveFitDialog(0, window); });
  EXPECT_FALSE(Info().flags & kCurveUserUnchanged);
  EXPECT_EQ(Info().digits, 3);
  std::string text = Formula();
  ASSERT_FALSE(text.empty());
  // Checks that the flavor is present, not what the clipboard holds.
  EXPECT_TRUE(QPHasScrapFlavor(0x54455854));
}

// From any kind straight to the spline the spline's items switch off; the
// kind radios stand in item order, so a kind listed after the spline is
// the case a reading of the radios after the click got wrong.
TEST_F(CurveFitDialogRun, TheSplineSwitchesItsItemsOffFromEveryOtherKind) {
  ScatterChart();
  for (int16_t from : {kCFLinear, kCFPower, kCFUser}) {
    bool nodesOff = false, rangeOff = false, directionOff = false;
    // Escape leaves without accepting, so each round starts from the same stored curve.
    Answer({Click(from), Click(kCFSpline),
            [&](DialogItemListH items) {
              nodesOff = ItemIsOff(items, kCFNodes);
              rangeOff = ItemIsOff(items, kCFOverData);
              // Both direction radios must be off; one alone would not count.
              directionOff = ItemIsOff(items, kCFXofY) && ItemIsOff(items, kCFYofX);
            },
            PressEscape()},
           [&] { CurveFitDialog(0, window); });
    EXPECT_TRUE(nodesOff) << "from item " << from;
    EXPECT_TRUE(rangeOff) << "from item " << from;
    EXPECT_TRUE(directionOff) << "from item " << from;
  }
}

// A series without a curve opens on y as a function of x, and accepting
// that fits y from x.
TEST_F(CurveFitDialogRun, ANewCurveFitsYFromXAndANegativeTermReadsAsMinus) {
  ScatterChart();
  bool yOfX = false;
  // The first step runs before any click and so sees the state in which the dialog opens.
  Answer({[&](DialogItemListH items) { yOfX = ItemIsOn(items, kCFYofX) && !ItemIsOn(items, kCFXofY); },
          Click(kCFLinear), PressReturn()},
         [&] { CurveFitDialog(0, window); });
  EXPECT_TRUE(yOfX);
  EXPECT_EQ(Info().inverse, 0);
  EXPECT_EQ(Formula().compare(0, 4, "y = "), 0) << Formula();
  // A negative term must not be written as a plus followed by a signed number.
  EXPECT_EQ(Formula().find("+ -"), std::string::npos) << Formula();

  // After " + " a negative value turns the sign into a minus and is written without its own. After
  // "y = " there is no plus to turn, so the minus stays with the number.
  struct Case { const char* before; double value; const char* after; } cases[] = {
      {"y = 2 x + ", -1.96, "y = 2 x - 1.96"}, {"y = 2 x + ", 1.96, "y = 2 x + 1.96"}, {"y = ", -1.96, "y = -1.96"}};
  for (const Case& c : cases) {
    std::string text = c.before;
    TackOnFormulaValue(&text, &c.value, 0, 0);
    EXPECT_EQ(text, c.after);
  }
}

// A scatter series is its X column and its Y column; the pop-up names it by
// its Y column, as its legend does, so that two series measured against one
// X column (both named Day here) read apart.
TEST_F(CurveFitDialogRun, TheSeriesPopUpNamesEachScatterSeriesAsItsLegendDoes) {
  // Four columns make two scatter series: X in columns 2 and 4, Y in columns 3 and 5.
  FillSheet(4, 6);
  // Both X headings become the same word, so entries named after the X column could not be told
  // apart.
  Put(1, 2, "Day");
  Put(1, 4, "Day");
  ASSERT_EQ(MakeChart(kScatterKind), 1);
  int16_t n = -1;
  ASSERT_TRUE(ChartElement(chartId, &n));
  SelectChart(window, PageTable(), n);
  ASSERT_EQ(SetFormatGlobals(chartId), 0);
  std::vector<std::string> entries;
  Answer({[&](DialogItemListH) {
            // The menu is read while the dialog is open. Without a menu the list stays empty and
            // the comparison at the end fails.
            MenuRef menu = menus::GetMenuHandle(kCurveSeriesMenu);
            for (int16_t e = 1; menu && e <= menus::CountMenuItems(menu); e++)
              entries.push_back(menus::GetMenuItemText(menu, e));
          },
          PressEscape()},
         [&] { CurveFitDialog(0, window); });
  // The legend's texts, series by series.
  constexpr int16_t kLegendText = -46;
  std::vector<std::string> legend;
  for (int16_t s = 1; s <= 2; s++)
    for (int16_t piece : Pieces(chartId, kLegendText, s)) {
      Handle record = GetLabelRecord(ElementAt(Parts(chartId), piece));
      // The menu's entries begin with a space, so one is put before each legend text to make the
      // lists comparable.
      legend.push_back(" " + RecoverText(record));
      mem::DisposeHandle(record);
    }
  // The legend is checked against known names first; otherwise two empty lists would agree with
  // each other.
  EXPECT_EQ(legend, (std::vector<std::string>{" South", " West"}));
  EXPECT_EQ(entries, legend);
}

}  // namespace
