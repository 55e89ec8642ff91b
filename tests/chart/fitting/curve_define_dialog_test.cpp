// The curve define dialog run headless as a user runs it, through posted
// events: Curve Fitting, User formula, Define, the texts typed, OK; the
// fitted curve on the chart's page; a curve file saved and loaded into
// another chart's dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/fitting/curve_define_dialog.h"
#include "chart/fitting/curve_definitions.h"
#include "chart/fitting/curve_fit_dialog.h"
#include "chart/fitting/curve_pipeline.h"
#include "chart/fitting/curve_records.h"
#include "chart/fitting/user_fit_records.h"
#include "chart/kinds/2d/later_steps.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/chart_selection.h"
#include "chart/objects/chart_element.h"
#include "formula/formula_code.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "foundation/unitext.h"
#include "platform/alerts/alerts.h"
#include "tests/chart/dialogs/chart_dialog_fixture.h"
#include "ui/dialogs/text_items.h"
#include "ui/dialogs/text_pane.h"

namespace {

using chartdialogs::ChartDialogs;
using dialogscript::Step;

// y = 2.5 e^(0.3 x) at x = 1 ... 10.
constexpr int kPoints = 10;
// The points lie on the curve itself, without noise, so a fit has to come back to 2.5 and 0.3. The
// first point is about 3.37 and the tenth about 50.2.
double ModelAt(int i) { return 2.5 * std::exp(0.3 * i); }

// Reads the whole file into a new handle. A missing or empty file gives a handle of size 0, for
// which the copy is skipped.
Handle FileHandle(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Handle h = mem::NewHandle(int32_t(bytes.size()));
  if (!bytes.empty()) std::memcpy(*h, bytes.data(), bytes.size());
  return h;
}

// The file services and the alert answerer are plain functions without access to the fixture, so
// what they share with the tests stands at file scope.
std::string s_savedPath;
// Truncates, so a second save replaces the first.
void SaveToTestFile(Handle bytes) {
  std::ofstream out(s_savedPath, std::ios::binary | std::ios::trunc);
  out.write(*bytes, mem::GetSize(bytes));
}
// Handed to the dialog together with the loaded file; it says which panes the load may replace. A
// test that loads sets it beforehand.
uint32_t s_loadBits = 0;
std::vector<std::string> s_alerts;
// Keeps the message for the test and answers 1 at once, so that no alert waits for a user.
int16_t RecordAlert(const alerts::AlertInfo& alert, void*) {
  s_alerts.push_back(alert.Message());
  return 1;
}
Handle LoadTestFile(uint32_t* bits) {
  *bits = s_loadBits;
  return FileHandle(s_savedPath);
}

// Runs the two nested dialogs from lists of steps. SetUp connects the curve builder, the file
// services and the alert recorder, and TearDown takes each of them away again, since they are
// global and would reach into other tests.
class CurveDefineDialogRun : public ChartDialogs {
 protected:
  void SetUp() override {
    ChartDialogs::SetUp();
    // The builder goes into both step tables, and TearDown has to clear both.
    ScriptSteps().buildCurve = BuildCurve;
    LaterSteps().buildCurve = BuildCurve;
    // The process id keeps test processes running at the same time from sharing one file.
    s_savedPath = ::testing::TempDir() + "curve_define_" + std::to_string(getpid()) + ".qcf";
    CurveFileServices files{LoadTestFile, SaveToTestFile};
    SetCurveFileServices(&files);
    s_alerts.clear();
    // Saved before it is changed, so that TearDown can restore the value it found and not a fixed
    // one.
    showNoWindowsWas_ = ShowNoWindows;
    ShowNoWindows = false;  // the alerts are answered by the recorder
    alerts::SetAlertAnswerer(RecordAlert, nullptr);
  }
  void TearDown() override {
    SetCurveFileServices(nullptr);
    alerts::SetAlertAnswerer(nullptr, nullptr);
    ShowNoWindows = showNoWindowsWas_;
    // Most tests save nothing; removing a missing file merely returns an error, which is ignored.
    std::remove(s_savedPath.c_str());
    ScriptSteps().buildCurve = nullptr;
    LaterSteps().buildCurve = nullptr;
    ChartDialogs::TearDown();
  }
  bool showNoWindowsWas_ = false;
  // Fills X into column 2 and Y into column 3, with point c in row c + 1: the first point is in
  // row 2 with x = 1.
  void ScatterChart() {
    FillSheet(2, kPoints);
    for (int c = 1; c <= kPoints; c++) {
      SetValue(int16_t(c + 1), 2, c);
      SetValue(int16_t(c + 1), 3, ModelAt(c));
    }
    ASSERT_EQ(MakeChart(kScatterKind), 1);
    int16_t n = -1;
    ASSERT_TRUE(ChartElement(chartId, &n));
    // CurveFitDialog is passed no chart, and GetFormat takes none either. The selection and the
    // format globals must therefore point at this chart before a dialog runs or a record is read.
    SelectChart(window, PageTable(), n);
    ASSERT_EQ(SetFormatGlobals(chartId), 0);
  }
  // The text is captured by value because the step runs later, when the caller's string may be
  // gone.
  static Step SetPane(int16_t item, const std::string& text) {
    return [item, text](DialogItemListH items) {
      SetNewTEText(items, item, text.data(), int32_t(text.size()), kTextEncodingUTF8);
      (*items)->changed = 1;
    };
  }
  // An item that is absent or has no control gives an empty string.
  static std::string Pane(DialogItemListH items, int16_t item) {
    DialogItem* it = ItemOf(items, item);
    std::u16string text;
    if (it && it->control) mUPGetCFStringText(it->control, &text);
    // Each UTF-16 unit is cut down to one char, which is right for the ASCII formulas typed here
    // but not for other text.
    return std::string(text.begin(), text.end());
  }
  // Looks up a fitted coefficient by name in the stored identifier table. A name that is not found
  // gives NAN, which fails every EXPECT_NEAR.
  static double Value(const char* name) {
    Handle table = GetFormatHandle(kUserIdentTableItem, 1, 0, 0, 0);
    double v = NAN;
    for (int16_t i = 0; i < IdentTableCount(table); i++) {
      const tFIdentRecord* r = reinterpret_cast<const tFIdentRecord*>(*table) + i;
      if (std::strcmp(r->name, name) == 0) std::memcpy(&v, &r->value, sizeof v);
    }
    // The table came as a handle of its own and is released after the value has been copied out.
    DeleteHandle(table);
    return v;
  }
  static std::string Formula() {
    // The extra zeroed byte keeps the string terminated even when the read fills the whole limit.
    char buffer[kFormulaReadLimit + 1] = {};
    GetFormat(kCurveFormulaItem, 1, 0, buffer, kFormulaReadLimit);
    return buffer;
  }
  // The user formula chosen and its definitions typed.
  std::vector<Step> Definition(const std::string& variable, const std::string& formula,
                               const std::string& parameters) {
    // The order matters: the kCD items exist only after the click on Define has opened the second
    // dialog. The list ends with both dialogs open, so a test has to append the steps that close
    // them, inner one first.
    return {Click(kCFYofX),
            Click(kCFUser),
            Click(kCFDefine),
            Type(kCDVariable, variable),
            Type(kCDMaxIterations, "100"),
            Type(kCDStopBelow, "1e-20"),
            SetPane(kCDFormula, formula),
            SetPane(kCDParameters, parameters)};
  }
};

TEST_F(CurveDefineDialogRun, TheUserFormulaIsFittedDrawnAndItsCoefficientsShown) {
  ScatterChart();
  std::string fitPane;
  std::vector<Step> steps = Definition("x", "y = a*exp(b*x)", "a = 1.5; b = 0.5");
  steps.push_back(Click(kCDShowPartials));
  // Compared while the define dialog is still in front, before Return closes it.
  steps.push_back([](DialogItemListH items) { ExpectDialogLike((*items)->window, "curve_define_dialog"); });
  steps.push_back(PressReturn());  // the define dialog's OK
  // Runs between the two Returns, when the fit dialog is in front again and shows the formula made
  // from the definition.
  steps.push_back([&](DialogItemListH items) {
    DialogItem* it = ItemOf(items, kCFFormula);
    std::u16string text;
    if (it && it->control) mUPGetCFStringText(it->control, &text);
    fitPane = std::string(text.begin(), text.end());
  });
  steps.push_back(PressReturn());  // the curve fit dialog's OK
  Answer(steps, [&] { EXPECT_EQ(CurveFitDialog(0, window), 1); });
  // The fit started from a = 1.5 and b = 0.5, so these values can't be the typed ones.
  EXPECT_NEAR(Value("a"), 2.5, 1e-6);
  EXPECT_NEAR(Value("b"), 0.3, 1e-6);
  // A search limited to position 0 asks whether the text begins with "y".
  EXPECT_EQ(fitPane.rfind("y", 0), 0u) << fitPane;
  EXPECT_NE(fitPane.find("exp("), std::string::npos) << fitPane;
  UShowTheChart(window, chartId, 1);
  EXPECT_EQ(Pieces(chartId, kCurveLineItem).size(), 1u);
  ExpectPageLike("user_formula_page");
}

TEST_F(CurveDefineDialogRun, ReopeningWithoutChangesReusesTheSavedFit) {
  ScatterChart();
  std::vector<Step> steps = Definition("x", "y = a*exp(b*x)", "a = 1.5; b = 0.5");
  steps.push_back(PressReturn());
  steps.push_back(PressReturn());
  Answer(steps, [&] { CurveFitDialog(0, window); });
  ASSERT_NEAR(Value("a"), 2.5, 1e-6);
  // A marker in place of the saved text shows whether the fit ran again.
  Handle marker = mem::NewHandle(6);
  // Six bytes: the five letters and the terminating zero.
  std::memcpy(*marker, "saved", 6);
  ASSERT_LE(SetFormatHandle(marker, kUserSavedFormulaItem, 1, 0, 0), 0);
  DeleteHandle(marker);
  Answer({Click(kCFDefine), PressReturn(), PressReturn()}, [&] { CurveFitDialog(0, window); });
  // The marker was put into the saved item but is read here from the curve's formula item. Reusing
  // the fit carries it across, whereas a new fit would have put a formula there.
  EXPECT_EQ(Formula(), "saved");
}

TEST_F(CurveDefineDialogRun, AConstantNamedLikeTheVariableKeepsTheDialogOpen) {
  ScatterChart();
  bool stillOpen = false;
  std::vector<Step> steps = Definition("x", "y = a*x", "a = 1");
  // The constant takes the name x, which is already the variable's.
  steps.push_back(SetPane(kCDConstants, "x = 2"));
  steps.push_back(PressReturn());
  // Return would have brought the fit dialog to the front had the definition been accepted, so the
  // dialog number tells the two outcomes apart.
  steps.push_back([&](DialogItemListH items) { stillOpen = (*items)->dialogNumber == kCurveDefineDialogId; });
  steps.push_back(PressEscape());
  steps.push_back(PressEscape());
  Answer(steps, [&] { CurveFitDialog(0, window); });
  EXPECT_TRUE(stillOpen);
  ASSERT_GE(s_alerts.size(), 1u);  // the compiler's message for the name, then 4026
  EXPECT_NE(s_alerts.back().find("could not be compiled"), std::string::npos) << s_alerts.back();
}

TEST_F(CurveDefineDialogRun, ReinitializeWritesOneLinePerParameter) {
  ScatterChart();
  std::string parameters;
  bool numbersOff = false;
  std::vector<Step> steps = Definition("x", "y = a*exp(b*x)", "a = 1.5; b = 0.5; c = 1");
  // Calculate fits without closing the dialog, so Reinitialize has fitted values to write into the
  // parameter pane.
  steps.push_back(Click(kCDCalculate));
  steps.push_back(Click(kCDReinitialize));
  steps.push_back([&](DialogItemListH items) {
    parameters = Pane(items, kCDParameters);
    // Either a missing item or its flag bit 2 counts as switched off.
    numbersOff = !ItemOf(items, kCDWithNumbers) || (ItemOf(items, kCDWithNumbers)->flags & 2) != 0;
  });
  steps.push_back(PressEscape());
  steps.push_back(PressEscape());
  Answer(steps, [&] { CurveFitDialog(0, window); });
  // The fitted a and b, and c (defined, not in the formula) as it was.
  ASSERT_EQ(parameters.rfind("a=", 0), 0u) << parameters;
  // The 2 skips "a=". The tolerance is wider than the 1e-6 used on stored coefficients, since this
  // value has been through text.
  EXPECT_NEAR(std::strtod(parameters.c_str() + 2, nullptr), 2.5, 1e-3) << parameters;
  // Lines in the pane are separated by a carriage return, so searching with it finds b only at the
  // start of a line.
  const size_t b = parameters.find("\rb=");
  ASSERT_NE(b, std::string::npos) << parameters;
  EXPECT_NEAR(std::strtod(parameters.c_str() + b + 3, nullptr), 0.3, 1e-3) << parameters;
  const size_t c = parameters.find("\rc=");
  ASSERT_NE(c, std::string::npos) << parameters;
  // Compared exactly, because c took no part in the fit.
  EXPECT_EQ(std::strtod(parameters.c_str() + c + 3, nullptr), 1) << parameters;
  // One semicolon for each of the three parameters, the last included.
  EXPECT_EQ(std::count(parameters.begin(), parameters.end(), ';'), 3) << parameters;
  EXPECT_TRUE(numbersOff);
}

TEST_F(CurveDefineDialogRun, ACurveFileSavedLoadsIntoAnotherChartsDialog) {
  ScatterChart();
  std::vector<Step> steps = Definition("t", "v = a*exp(b*t)", "a = 1.5; b = 0.5");
  steps.push_back(Click(kCDSave));
  steps.push_back(PressEscape());
  steps.push_back(PressEscape());
  Answer(steps, [&] { CurveFitDialog(0, window); });
  Handle file = FileHandle(s_savedPath);
  ASSERT_GT(mem::GetSize(file), 16);
  EXPECT_EQ(uint8_t((*file)[4]), 1);  // a list of type 1, big-endian head
  DeleteHandle(file);

  // Only the formula box checked: the other panes keep what they hold.
  s_loadBits = 0x1;
  std::string formula, parameters, variable;
  // The formula, variable and parameter typed here all differ from those in the file, so each pane
  // shows whether the load replaced it.
  std::vector<Step> load = Definition("x", "y = 1", "a = 2");
  load.push_back(Click(kCDLoad));
  load.push_back([&](DialogItemListH items) {
    formula = Pane(items, kCDFormula);
    parameters = Pane(items, kCDParameters);
    DialogItem* it = ItemOf(items, kCDVariable);
    // The item's text is a length byte followed by the characters.
    variable = std::string(reinterpret_cast<const char*>(it->text + 1), it->text[0]);
  });
  load.push_back(PressEscape());
  load.push_back(PressEscape());
  Answer(load, [&] { CurveFitDialog(0, window); });
  EXPECT_NE(formula.find("a*exp(b*t)"), std::string::npos) << formula;
  EXPECT_EQ(parameters, "a = 2");
  EXPECT_EQ(variable, "x");
  EXPECT_EQ(GetCurrentDoFlags(), 0x2u);

  // A damaged file is refused with its message and changes nothing.
  std::ofstream(s_savedPath, std::ios::binary | std::ios::trunc) << "not a curve file at all";
  // Emptied so that the count below covers this load alone.
  s_alerts.clear();
  std::vector<Step> bad = Definition("x", "y = 1", "a = 2");
  bad.push_back(Click(kCDLoad));
  bad.push_back([&](DialogItemListH items) { formula = Pane(items, kCDFormula); });
  bad.push_back(PressEscape());
  bad.push_back(PressEscape());
  Answer(bad, [&] { CurveFitDialog(0, window); });
  // The load bits still name the formula box, so an accepted file would have replaced this text.
  EXPECT_EQ(formula, "y = 1");
  ASSERT_EQ(s_alerts.size(), 1u);
  EXPECT_NE(s_alerts[0].find("not a curve definition file"), std::string::npos) << s_alerts[0];
}

}  // namespace
