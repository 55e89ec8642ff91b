// The series symbols and the legend from a user's seat: a line chart of
// two series made from typed values, Chart > Symbols…, every series
// selected, another symbol typed and a larger size chosen, OK: the points
// change, and a saved and reopened notebook keeps them. Chart > Legend…,
// wider keys typed, OK: the legend's keys widen. Chart > Show Values…,
// values above the points. Chart > Error Bars…, 10 %. Chart Options on a quality-control chart, its
// control limits off. A library's drawing chosen as the points' picture.
// A double click on a point or its symbol in the legend opens Symbols on
// its series alone, one on a name in the legend the legend's options, and
// one on a value or an error bar their dialogs again.
#include "chart/dialogs/symbol_dialog.h"
#include "tests/journeys/chart_page_journey.h"
#include "tests/journeys/read_back.h"
#include "tests/journeys/shapes_library.h"

namespace {

using journey::ChartPageJourney;
using journey::Point;

constexpr Point kPlotButton{313, 62};
// The drawing window's Chart menu: Legend… and Symbols… below two separators.
constexpr int kChartMenuX = 336;
constexpr int kLegendItem = 8, kShowValuesItem = 9, kSymbolsItem = 10;
// The symbol dialog: Select All, the key field, the size pop-up.
constexpr Point kSelectAll{62, 272};
constexpr Point kKeyField{363, 155};
constexpr Point kSizePopup{275, 122};
// Other…, the pop-up's last entry, five below the 12 a new chart shows;
// the size dialog it opens.
constexpr int kOtherBelow12 = 5;
constexpr int kOtherWidth = 300, kOtherHeight = 106;
constexpr Point kSymbolsOK{413, 306};
// South's point at Ash on the line chart, a little below where its lines
// meet, so that the press finds the symbol and not a line.
constexpr Point kSouthAtAsh{378, 349};
constexpr int kSymbolsWidth = 460, kSymbolsHeight = 330;
// Its Picture radio and the pop-up of the libraries' pictures below it.
constexpr Point kPictureRadio{230, 43}, kPicturePopup{300, 189};
// The Built-in radio above it.
constexpr Point kBuiltInRadio{230, 21};
// The one library's submenu opens beside the pop-up: its one cell.
constexpr Point kBoxCell{396, 222};
// The legend dialog, narrow without a second legend: its key width field.
constexpr Point kKeyWidthField{159, 85};
constexpr int kLegendWidth = 275, kLegendHeight = 262;
// The line chart's legend: South's name, North's symbol.
constexpr Point kSouthInTheLegend{682, 277}, kNorthInTheLegend{627, 242};
// Inside the legend's frame, right of the names and between the rows.
constexpr Point kLegendFrame{714, 259};
// The show values dialog's location pop-up (it shows None, the first entry).
constexpr Point kLocationPopup{160, 26};
constexpr int kShowValuesWidth = 380, kShowValuesHeight = 200;
// North's value above its point at Ash, once values show.
constexpr Point kNorthValueAtAsh{378, 413};
// Chart > Error Bars… (below three separators), its Percentage radio and field.
constexpr int kErrorBarsItem = 13;
constexpr Point kPercentRadio{77, 63}, kPercentField{166, 63};
constexpr int kErrorBarsWidth = 520, kErrorBarsHeight = 300;
// North's bar at Oak, below its point, once bars show.
constexpr Point kNorthBarAtOak{162, 398};
// The quality-control options' Control limits box.
constexpr Point kControlLimitsBox{300, 29};
constexpr int kQCWidth = 520, kQCHeight = 362;

class SymbolsAndLegend : public ChartPageJourney {
 protected:
  // The trees' values as a line chart, or a quality-control u and c chart
  // (the gallery offers no R and S chart).
  void NewLineChart(bool qualityControl = false) {
    TypeCell(2, 1, "North");
    TypeCell(3, 1, "South");
    const char* const kTrees[] = {"Oak", "Elm", "Ash", "Yew"};
    const char* const kValues[4][2] = {{"4", "6"}, {"5", "8"}, {"3", "5"}, {"6", "7"}};
    for (int r = 0; r < 4; ++r) {
      TypeCell(1, r + 2, kTrees[r]);
      for (int s = 0; s < 2; ++s) TypeCell(s + 2, r + 2, kValues[r][s]);
    }
    ASSERT_EQ(SelectCells(1, 1, 3, 5), 0);
    ASSERT_EQ(Click(window_, kPlotButton), 0);
    PickKindNamed(qualityControl ? "Quality Control, u and c" : "Line");
  }
  int ChooseChartMenuItem(int item, int separatorsAbove = 2) {
    const Point o = Origin(window_);
    return X({"xdotool", "mousemove", std::to_string(o.x + kChartMenuX), std::to_string(o.y + journey::kMenuBarY),
              "mousedown", "1", "sleep", "0.2", "mousemove", std::to_string(o.x + kChartMenuX + 10),
              std::to_string(o.y + journey::MenuItemY(item, separatorsAbove)), "sleep", "0.2", "mouseup", "1"});
  }
  // Chart > Symbols…, Select All: the dialog's window, or "" when it never
  // showed.
  std::string SymbolsOfEverySeries() {
    if (ChooseChartMenuItem(kSymbolsItem) != 0) return "";
    const std::string symbols = WaitForWindow("Symbols");
    if (symbols.empty() || Click(symbols, kSelectAll) != 0) return "";
    return symbols;
  }
  // Chart > Symbols…, Select All, "X" typed as the symbol, 24 points from
  // the size pop-up (three entries below the 12 it shows), OK.
  void ChangeTheSymbols(bool look) {
    const std::string symbols = SymbolsOfEverySeries();
    ASSERT_FALSE(symbols.empty());
    ASSERT_EQ(Click(symbols, kKeyField), 0);
    ASSERT_EQ(Type("X"), 0);
    ASSERT_EQ(ChooseSizeBelow(symbols, 3), 0);
    if (look) { EXPECT_TRUE(LooksLike("symbols_dialog.png", symbols, Point{0, 0}, kSymbolsWidth, kSymbolsHeight)); }
    // The key field swallows Return (it would become the symbol): OK by the mouse.
    ASSERT_EQ(Click(symbols, kSymbolsOK), 0);
    ASSERT_TRUE(WaitUntilGone("Symbols"));
    Focus(window_);
  }
  // The size pop-up pressed where it shows the size, released the given
  // number of entries below it (the menu opens with the shown size under the
  // mouse).
  int ChooseSizeBelow(const std::string& symbols, int entries) {
    const Point o = Origin(symbols);
    return X({"xdotool", "mousemove", std::to_string(o.x + kSizePopup.x), std::to_string(o.y + kSizePopup.y),
              "mousedown", "1", "sleep", "0.3", "mousemove", std::to_string(o.x + kSizePopup.x + 4),
              std::to_string(o.y + kSizePopup.y + entries * journey::kMenuItemHeight), "sleep", "0.3", "mouseup",
              "1"});
  }
  // A double click on the chart's part at this place opens the dialog of
  // this title, which looks like the reference; Escape closes it again.
  void ReopenAndCancel(Point part, const std::string& title, const std::string& reference, int width, int height) {
    ASSERT_EQ(Click(window_, part, 2), 0);
    const std::string dialog = WaitForWindow(title);
    ASSERT_FALSE(dialog.empty()) << title;
    EXPECT_TRUE(LooksLike(reference, dialog, Point{0, 0}, width, height));
    Focus(dialog);
    ASSERT_EQ(Key("Escape"), 0);
    ASSERT_TRUE(WaitUntilGone(title));
    Focus(window_);
  }
  // The legend dialog's key width: 60 points typed over it.
  void WidenTheKeys(const std::string& legend) {
    ASSERT_EQ(Click(legend, kKeyWidthField, 2), 0);
    ASSERT_EQ(Key("ctrl+a"), 0);
    ASSERT_EQ(Type("60"), 0);
  }
  bool ChartLooksLike(const std::string& name) {
    return LooksLike(name, window_, journey::kChartArea, journey::kChartWidth, journey::kChartHeight);
  }
};

TEST_F(SymbolsAndLegend, OtherSymbolsShowOnTheChartAndAreSaved) {
  ASSERT_TRUE(Start());
  NewLineChart();
  EXPECT_TRUE(ChartLooksLike("symbols_line_chart.png"));
  ChangeTheSymbols(true);
  EXPECT_TRUE(ChartLooksLike("symbols_changed.png"));
  const std::string path = home_ + "/symbols.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";

  ASSERT_TRUE(Start({path}, "symbols.qp7:Data"));
  Focus(window_);
  ASSERT_EQ(X({"sleep", "1"}), 0);
  ASSERT_EQ(Click(window_, journey::kChartButton), 0);
  ASSERT_EQ(X({"sleep", "1"}), 0);
  EXPECT_TRUE(ChartLooksLike("symbols_reopened.png"));
  ASSERT_EQ(Key("ctrl+q"), 0);
  EXPECT_EQ(WaitForEnd(), 0);
}

TEST_F(SymbolsAndLegend, WiderLegendKeysAndUndo) {
  ASSERT_TRUE(Start());
  NewLineChart();
  ASSERT_EQ(ChooseChartMenuItem(kLegendItem), 0);
  const std::string legend = WaitForWindow("Legend");
  ASSERT_FALSE(legend.empty());
  WidenTheKeys(legend);
  EXPECT_TRUE(LooksLike("legend_dialog.png", legend, Point{0, 0}, kLegendWidth, kLegendHeight));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Legend"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("legend_wide_keys.png"));
  ASSERT_EQ(Key("ctrl+z"), 0);
  EXPECT_TRUE(ChartLooksLike("symbols_line_chart.png"));
}

// A double click on one of South's points opens Symbols on South alone:
// 24 points from the size pop-up, OK. South's points grow, North's keep
// their size; Undo and Redo take the change back and again, and the saved
// notebook has it.
TEST_F(SymbolsAndLegend, ADoubleClickedPointOpensSymbolsOnItsSeries) {
  ASSERT_TRUE(Start());
  NewLineChart();
  ASSERT_EQ(Click(window_, kSouthAtAsh, 2), 0);
  const std::string symbols = WaitForWindow("Symbols");
  ASSERT_FALSE(symbols.empty());
  ASSERT_EQ(ChooseSizeBelow(symbols, 3), 0);
  EXPECT_TRUE(LooksLike("symbols_double_clicked.png", symbols, Point{0, 0}, kSymbolsWidth, kSymbolsHeight));
  ASSERT_EQ(Click(symbols, kSymbolsOK), 0);
  ASSERT_TRUE(WaitUntilGone("Symbols"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("symbols_south_larger.png"));
  // Undo puts every point back; Redo (the same key now) grows South again.
  ASSERT_EQ(Key("ctrl+z"), 0);
  EXPECT_TRUE(ChartLooksLike("symbols_line_chart.png"));
  ASSERT_EQ(Key("ctrl+z"), 0);
  EXPECT_TRUE(ChartLooksLike("symbols_south_larger.png"));
  const std::string path = home_ + "/south.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  const int kSizes[] = {12, 24};
  for (int series = 1; series <= 2; ++series) {
    const std::vector<unsigned char> symbol =
        journey::ReadSavedSeriesFormat(path, 1, kSeriesSymbol, series, kSymbolRecordBytes);
    ASSERT_EQ(symbol.size(), size_t(kSymbolRecordBytes)) << series;
    EXPECT_EQ(symbol[kSymSize], kSizes[series - 1]) << series;
  }
}

// A double click on North's symbol in the legend opens Symbols on North
// alone, as one on its points would.
TEST_F(SymbolsAndLegend, ADoubleClickedLegendSymbolOpensSymbolsOnItsSeries) {
  ASSERT_TRUE(Start());
  NewLineChart();
  ReopenAndCancel(kNorthInTheLegend, "Symbols", "symbols_from_legend.png", kSymbolsWidth, kSymbolsHeight);
  EXPECT_TRUE(ChartLooksLike("symbols_line_chart.png"));
}

// Chart > Symbols…, Select All, Other… at the foot of the size pop-up: the
// size dialog opens on 12. 200 typed over it is refused with a message and
// the dialog stays; 30 and Return take it, and both series are saved with
// points of 30.
TEST_F(SymbolsAndLegend, AnOtherSizeTypedAndReturnedGoesToEverySeries) {
  ASSERT_TRUE(Start());
  NewLineChart();
  const std::string symbols = SymbolsOfEverySeries();
  ASSERT_FALSE(symbols.empty());
  ASSERT_EQ(ChooseSizeBelow(symbols, kOtherBelow12), 0);
  const std::string other = WaitForWindow("Text Size");
  ASSERT_FALSE(other.empty());
  Focus(other);
  // 200 is too large: the program says so and the size dialog stays.
  ASSERT_EQ(Key("ctrl+a"), 0);
  ASSERT_EQ(Type("200"), 0);
  ASSERT_EQ(Key("Return"), 0);
  const std::string alert = WaitForWindow("quillplot", 10);
  ASSERT_FALSE(alert.empty()) << "says the size is out of range";
  int width = 0, height = 0;
  ASSERT_TRUE(Size(alert, &width, &height));
  EXPECT_TRUE(LooksLike("symbols_other_too_large.png", alert, Point{0, 0}, width, height));
  Focus(alert);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("quillplot", 10));
  ASSERT_FALSE(WaitForWindow("Text Size").empty());
  Focus(other);
  ASSERT_EQ(Key("ctrl+a"), 0);
  ASSERT_EQ(Type("30"), 0);
  EXPECT_TRUE(LooksLike("symbols_other_size.png", other, Point{0, 0}, kOtherWidth, kOtherHeight));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Text Size"));
  ASSERT_EQ(Click(symbols, kSymbolsOK), 0);
  ASSERT_TRUE(WaitUntilGone("Symbols"));
  Focus(window_);
  const std::string path = home_ + "/other.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  for (int series = 1; series <= 2; ++series) {
    const std::vector<unsigned char> symbol =
        journey::ReadSavedSeriesFormat(path, 1, kSeriesSymbol, series, kSymbolRecordBytes);
    ASSERT_EQ(symbol.size(), size_t(kSymbolRecordBytes)) << series;
    EXPECT_EQ(symbol[kSymSize], 30) << series;
  }
}

// A double click on a name in the legend opens the legend's options; wider
// keys typed there widen the keys as from the menu.
TEST_F(SymbolsAndLegend, ADoubleClickedLegendOpensItsOptions) {
  ASSERT_TRUE(Start());
  NewLineChart();
  ASSERT_EQ(Click(window_, kSouthInTheLegend, 2), 0);
  const std::string legend = WaitForWindow("Legend");
  ASSERT_FALSE(legend.empty());
  WidenTheKeys(legend);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Legend"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("legend_wide_keys.png"));
}

// A double click on the legend itself, inside its frame away from the
// entries, opens the legend's options too.
TEST_F(SymbolsAndLegend, ADoubleClickOnTheLegendsFrameOpensItsOptions) {
  ASSERT_TRUE(Start());
  NewLineChart();
  ASSERT_EQ(Click(window_, kLegendFrame, 2), 0);
  const std::string legend = WaitForWindow("Legend");
  ASSERT_FALSE(legend.empty()) << "the legend dialog opens";
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_TRUE(WaitUntilGone("Legend"));
}

// Chart > Show Values…, Above from the location pop-up, OK: every point
// carries its value, and a double click on one reopens the dialog there.
TEST_F(SymbolsAndLegend, ValuesShowAboveThePoints) {
  ASSERT_TRUE(Start());
  NewLineChart();
  ASSERT_EQ(ChooseChartMenuItem(kShowValuesItem), 0);
  const std::string values = WaitForWindow("Show Values");
  ASSERT_FALSE(values.empty());
  Focus(values);
  const Point o = Origin(values);
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + kLocationPopup.x), std::to_string(o.y + kLocationPopup.y),
               "mousedown", "1", "sleep", "0.3", "mousemove", std::to_string(o.x + kLocationPopup.x + 4),
               std::to_string(o.y + kLocationPopup.y + journey::kMenuItemHeight), "sleep", "0.3", "mouseup", "1"}),
            0);
  EXPECT_TRUE(LooksLike("show_values_dialog.png", values, Point{0, 0}, kShowValuesWidth, kShowValuesHeight));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Show Values"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("show_values_above.png"));
  // A double click on a value opens the dialog again, on Above; Escape
  // leaves the values as they are.
  ReopenAndCancel(kNorthValueAtAsh, "Show Values", "show_values_dialog.png", kShowValuesWidth, kShowValuesHeight);
  EXPECT_TRUE(ChartLooksLike("show_values_above.png"));
}

// Chart > Error Bars…, 10 % of every value, OK: the points carry bars, and
// a double click on one reopens the dialog on them.
TEST_F(SymbolsAndLegend, TenPercentErrorBars) {
  ASSERT_TRUE(Start());
  NewLineChart();
  ASSERT_EQ(ChooseChartMenuItem(kErrorBarsItem, 3), 0);
  const std::string bars = WaitForWindow("Error Bars");
  ASSERT_FALSE(bars.empty());
  Focus(bars);
  ASSERT_EQ(Click(bars, kPercentRadio), 0);
  ASSERT_EQ(Click(bars, kPercentField, 2), 0);
  ASSERT_EQ(Key("ctrl+a"), 0);
  ASSERT_EQ(Type("10"), 0);
  EXPECT_TRUE(LooksLike("error_bars_dialog.png", bars, Point{0, 0}, kErrorBarsWidth, kErrorBarsHeight));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Error Bars"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("error_bars_ten_percent.png"));
  // A double click on a bar opens the dialog again on its 10 %; Escape
  // leaves the bars.
  ReopenAndCancel(kNorthBarAtOak, "Error Bars", "error_bars_reopened.png", kErrorBarsWidth, kErrorBarsHeight);
  EXPECT_TRUE(ChartLooksLike("error_bars_ten_percent.png"));
}

// Chart Options (Control-Y) on a quality-control chart: the control limits
// turned off, OK: their lines leave the chart.
TEST_F(SymbolsAndLegend, QualityControlLimitsTurnOff) {
  ASSERT_TRUE(Start());
  NewLineChart(true);
  EXPECT_TRUE(ChartLooksLike("qc_chart.png"));
  ASSERT_EQ(Key("ctrl+y"), 0);
  const std::string options = WaitForWindow("Quality Control Options");
  ASSERT_FALSE(options.empty());
  Focus(options);
  ASSERT_EQ(Click(options, kControlLimitsBox), 0);
  EXPECT_TRUE(LooksLike("qc_options_dialog.png", options, Point{0, 0}, kQCWidth, kQCHeight));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Quality Control Options"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("qc_chart_without_control_limits.png"));
}

// Chart > Symbols…, Select All, Built-in, OK: the points and the legend
// keys show the built-in shapes, and the saved symbols are built-in ones.
TEST_F(SymbolsAndLegend, BuiltInShapesShowOnTheChartAndAreSaved) {
  ASSERT_TRUE(Start());
  NewLineChart();
  const std::string symbols = SymbolsOfEverySeries();
  ASSERT_FALSE(symbols.empty());
  ASSERT_EQ(Click(symbols, kBuiltInRadio), 0);
  ASSERT_EQ(Click(symbols, kSymbolsOK), 0);
  ASSERT_TRUE(WaitUntilGone("Symbols"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("symbols_built_in_chart.png"));
  const std::string path = home_ + "/built_in.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  for (int series = 1; series <= 2; ++series) {
    const std::vector<unsigned char> symbol =
        journey::ReadSavedSeriesFormat(path, 1, kSeriesSymbol, series, kSymbolRecordBytes);
    ASSERT_EQ(symbol.size(), size_t(kSymbolRecordBytes)) << series;
    EXPECT_EQ(symbol[kSymShape] & (kSymShapeDrawn | kSymShapePicture), kSymShapeDrawn) << series;
  }
}

// Escape with the key field in hand cancels the dialog as it does any other:
// it never becomes an invisible symbol, and the points keep theirs.
TEST_F(SymbolsAndLegend, EscapeInTheKeyFieldCancelsAndTheSymbolsStay) {
  ASSERT_TRUE(Start());
  NewLineChart();
  const std::string symbols = SymbolsOfEverySeries();
  ASSERT_FALSE(symbols.empty());
  ASSERT_EQ(Click(symbols, kKeyField), 0);
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_TRUE(WaitUntilGone("Symbols"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("symbols_line_chart.png"));
}

// A library of one drawing without text (stored with an empty font list, as
// a page of shapes is) in the user's Libraries folder: Chart >
// Symbols…, Select All, Picture, the library's drawing from the picture
// pop-up (the library's entry, then its one cell), OK. The points carry the
// drawing, and the saved notebook's series symbols are pictures.
TEST_F(SymbolsAndLegend, ALibraryDrawingBecomesThePointsPicture) {
  const std::string folder = home_ + "/.local/share/quillplot/Libraries";
  ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
  ASSERT_TRUE(journey::MakeShapesLibrary(folder + "/Shapes.lb7", journey::ShapesFonts::kEmpty));
  ASSERT_TRUE(Start());
  NewLineChart();
  const std::string symbols = SymbolsOfEverySeries();
  ASSERT_FALSE(symbols.empty());
  ASSERT_EQ(Click(symbols, kPictureRadio), 0);
  ASSERT_EQ(X({"sleep", "1"}), 0);
  EXPECT_TRUE(LooksLike("symbols_picture_enabled.png", symbols, Point{0, 0}, kSymbolsWidth, kSymbolsHeight));
  const Point o = Origin(symbols);
  const Point press{o.x + kPicturePopup.x, o.y + kPicturePopup.y};
  const Point cell{o.x + kBoxCell.x, o.y + kBoxCell.y};
  // Along the library's entry to its submenu, then down into the cell.
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(press.x), std::to_string(press.y), "mousedown", "1", "sleep",
               "0.5", "mousemove", std::to_string(cell.x), std::to_string(press.y), "sleep", "0.3", "mousemove",
               std::to_string(cell.x), std::to_string(cell.y), "sleep", "0.5"}),
            0);
  EXPECT_TRUE(LooksLikeFrom("symbols_picture_menu.png", o, Point{0, 0}, kSymbolsWidth, kSymbolsHeight));
  ASSERT_EQ(X({"xdotool", "mouseup", "1"}), 0);
  EXPECT_TRUE(LooksLike("symbols_picture_chosen.png", symbols, Point{0, 0}, kSymbolsWidth, kSymbolsHeight));
  ASSERT_EQ(Click(symbols, kSymbolsOK), 0);
  ASSERT_TRUE(WaitUntilGone("Symbols"));
  Focus(window_);
  EXPECT_TRUE(ChartLooksLike("symbols_picture_chart.png"));
  const std::string path = home_ + "/pictures.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  for (int series = 1; series <= 2; ++series) {
    const std::vector<unsigned char> symbol =
        journey::ReadSavedSeriesFormat(path, 1, kSeriesSymbol, series, kSymbolRecordBytes);
    ASSERT_EQ(symbol.size(), size_t(kSymbolRecordBytes)) << series;
    EXPECT_EQ(symbol[kSymShape] & (kSymShapeDrawn | kSymShapePicture), kSymShapeDrawn | kSymShapePicture) << series;
    EXPECT_GT(symbol[kSymPicto], 0) << series;
  }
}

}  // namespace
