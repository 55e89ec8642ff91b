// The user-formula curve from a user's seat: X and Y typed and charted as a
// scatter, Chart > Curve Fitting, User formula, Define, the formula and its
// parameters typed, OK; the chart shows the fitted curve. The definition is
// saved to a curve file, read back, and loaded into a second chart's
// dialog, whose curve is drawn the same.
#include <fstream>
#include <iterator>

#include "tests/journeys/gallery_journey.h"
#include "tests/journeys/input_method.h"

namespace {

using journey::GalleryJourney;
using journey::Point;

constexpr const char kScatter[] = "Scatter";
constexpr int kChartMenuX = 336;
constexpr int kCurveFitItem = 12, kSeparatorsAboveCurveFit = 3;
// The curve fit dialog: Y as a function of X, User formula, Define, OK.
constexpr Point kYofX{300, 215}, kUserFormula{60, 225}, kDefine{195, 225}, kFitOK{470, 398}, kCopyFormula{72, 372};
// The define dialog: the variable, the formula and parameter panes, the
// iteration limit, Load, Save and OK.
constexpr Point kVariable{230, 21}, kFormulaPane{200, 85}, kParametersPane{200, 240}, kMaxIterations{570, 93};
constexpr Point kLoad{458, 282}, kSave{556, 282}, kDefineOK{584, 526};

class UserFormulaJourney : public GalleryJourney {
 protected:
  int ChooseCurveFitting() {
    const Point o = Origin(window_);
    return X({"xdotool", "mousemove", std::to_string(o.x + kChartMenuX), std::to_string(o.y + journey::kMenuBarY),
              "mousedown", "1", "sleep", "0.2", "mousemove", std::to_string(o.x + kChartMenuX + 10),
              std::to_string(o.y + journey::MenuItemY(kCurveFitItem, kSeparatorsAboveCurveFit)), "sleep", "0.2",
              "mouseup", "1"});
  }
  // Curve Fitting with the user formula chosen and Define pressed: the
  // define dialog's id.
  std::string OpenDefine(std::string* fit) {
    Focus(window_);
    EXPECT_EQ(ChooseCurveFitting(), 0);
    *fit = WaitForWindow("Curve Fitting");
    EXPECT_FALSE(fit->empty());
    if (fit->empty()) return "";
    EXPECT_EQ(Click(*fit, kYofX), 0);
    EXPECT_EQ(Click(*fit, kUserFormula), 0);
    EXPECT_EQ(Click(*fit, kDefine), 0);
    const std::string define = WaitForWindow("Define Curve");
    EXPECT_FALSE(define.empty());
    if (!define.empty()) Focus(define);
    return define;
  }
  void TypeInto(const std::string& dialog, Point at, const std::string& text) {
    ASSERT_EQ(Click(dialog, at), 0);
    ASSERT_EQ(Key("ctrl+a"), 0);
    ASSERT_EQ(Type(text), 0);
  }
  // OK in both dialogs: the fitted coefficients, as Copy Formula puts them
  // on the clipboard, and the curve on the chart.
  void OKAndLookAtTheCurve(const std::string& define, const std::string& fit) {
    ASSERT_EQ(Click(define, kDefineOK), 0);
    ASSERT_TRUE(WaitUntilGone("Define Curve"));
    ASSERT_TRUE(PutOnClipboard("before"));
    Focus(fit);
    ASSERT_EQ(Click(fit, kCopyFormula), 0);
    EXPECT_TRUE(xtest::WaitFor([&] { return ClipboardText().find("2.4999") != std::string::npos; }, 10))
        << ClipboardText();
    EXPECT_NE(ClipboardText().find("exp(3.000"), std::string::npos) << ClipboardText();  // 0.3
    ASSERT_EQ(Click(fit, kFitOK), 0);
    ASSERT_TRUE(WaitUntilGone("Curve Fitting"));
    Focus(window_);
    EXPECT_TRUE(LooksLike("user_formula_curve.png", window_, journey::kChartArea, journey::kChartWidth,
                          journey::kChartHeight));
  }
  static std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST_F(UserFormulaJourney, TheFittedFormulaIsDrawnSavedAndLoadedIntoAnotherChart) {
  ASSERT_TRUE(Start());
  // y = 2.5 e^(0.3 x) at x = 1 ... 8, to four places.
  TypeNumberColumns(1, {"X", "Y"}, {{1, 2, 3, 4, 5, 6, 7, 8}, {3.3746, 4.5553, 6.149, 8.3003, 11.204, 15.124, 20.415, 27.558}});
  MakeChart(kScatter);
  std::string fit;
  std::string define = OpenDefine(&fit);
  ASSERT_FALSE(define.empty());
  TypeInto(define, kVariable, "x");
  TypeInto(define, kFormulaPane, "y = a*exp(b*x)");
  TypeInto(define, kParametersPane, "a = 1.5; b = 0.5");
  TypeInto(define, kMaxIterations, "100");
  OKAndLookAtTheCurve(define, fit);

  // Save the definition to a curve file and read it back.
  define = OpenDefine(&fit);
  ASSERT_FALSE(define.empty());
  const std::string path = home_ + "/growth.qcf";
  ASSERT_EQ(Click(define, kSave), 0);
  ASSERT_TRUE(AnswerFileDialog("Save Curve Definition", path));
  // The dialog goes before the file is written.
  std::string bytes;
  ASSERT_TRUE(xtest::WaitFor([&] { return (bytes = FileText(path)).size() > 16; }, 20)) << bytes.size();
  EXPECT_EQ(bytes[4], 1);  // a list of type 1
  EXPECT_NE(bytes.find(std::string("\xB9\xFD\x20\x64\x01\x00", 6)), std::string::npos);
  EXPECT_NE(bytes.find("a*exp(b*x)"), std::string::npos);
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_TRUE(WaitUntilGone("Define Curve"));
  Focus(fit);
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_TRUE(WaitUntilGone("Curve Fitting"));

  // A second chart of the same columns takes the definition from the file.
  Focus(window_);
  ASSERT_EQ(Click(window_, journey::kDataButton), 0);
  ASSERT_EQ(SelectCells(1, 1, 2, 9), 0);
  MakeChart(kScatter);
  define = OpenDefine(&fit);
  ASSERT_FALSE(define.empty());
  ASSERT_EQ(Click(define, kLoad), 0);
  ASSERT_TRUE(AnswerFileDialog("Load Curve Definition", path));
  Focus(define);
  TypeInto(define, kMaxIterations, "100");
  OKAndLookAtTheCurve(define, fit);
}

// Greek and Japanese typed into the formula pane through the input method,
// which commits them, read back whole through Select All and Copy.
TEST_F(UserFormulaJourney, TheFormulaPaneTakesGreekAndJapaneseWhole) {
  ASSERT_TRUE(Start());
  TypeNumberColumns(1, {"X", "Y"}, {{1, 2, 3}, {2, 4, 6}});
  MakeChart(kScatter);
  std::string fit;
  const std::string define = OpenDefine(&fit);
  ASSERT_FALSE(define.empty());
  const std::string words = "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 \xE6\x97\xA5\xE6\x9C\xAC";  // Ωμέγα 日本
  ASSERT_EQ(Click(define, kFormulaPane), 0);
  for (const std::vector<std::string>& keys : journey::InputMethodKeys(words)) ASSERT_EQ(Key(keys), 0);
  ASSERT_TRUE(PutOnClipboard("before"));
  ASSERT_EQ(Key("ctrl+a"), 0);
  ASSERT_EQ(Key("ctrl+c"), 0);
  EXPECT_TRUE(xtest::WaitFor([&] { return ClipboardText() == words; }, 10)) << ClipboardText();
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_TRUE(WaitUntilGone("Define Curve"));
  Focus(fit);
  ASSERT_EQ(Key("Escape"), 0);
  EXPECT_TRUE(WaitUntilGone("Curve Fitting"));
}

}  // namespace
