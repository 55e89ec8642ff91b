// The Text menu on a drawing page: a selected chart's texts become bold with
// Command-B and plain again with Command-Shift-T, and take the family chosen
// in the font chooser that Text > Show Fonts (Command-T) opens. On the data
// sheet, Text > Special Characters types its markers into the cell being
// edited, and the saved file keeps them. On a page with a text, Text >
// Apply to All Text makes it bold; Window > Hide Tool Palette hides the
// palette and Show Tool Palette brings it back; View > Data Sheets and
// Drawing Pages list the notebook's sheets and show the one chosen.
#include "tests/journeys/chart_page_journey.h"
#include "tests/journeys/read_back.h"

namespace {

using namespace journey;
// Text > Special Characters (counted from 0, one separator above), and the
// x where its submenu opens to the right of the Text menu.
constexpr int kSpecialCharsItem = 7;
constexpr int kSpecialSubmenuX = 188 + 180;

// A drawing page: the palette's text tool, the box it drags out, Window's
// title in the page's menu bar, and the page's part the checks look at.
constexpr Point kTextTool{68, 22};
constexpr Point kBoxFrom{200, 260}, kBoxTo{420, 320};
constexpr int kPageWindowTitleX = 448;
constexpr Point kTextArea{0, 80};
constexpr int kTextAreaWidth = 600, kTextAreaHeight = 300;
// Apply to All Text (counted from 0, one separator above) and its dialog's
// Bold box.
constexpr int kApplyToAllItem = 6;
constexpr Point kBoldBox{118, 134};
// Where the View menu's submenus open.
constexpr int kViewSubmenuX = 235 + 200;

struct TextMenu : ChartPageJourney {
  // A new drawing page with "Sales" typed in a text box; the palette's id.
  std::string PageWithText() {
    if (ChooseFromMenu(window_, "View", 3) != 0 || WaitForWindow("\\*Notebook 1:Drawing").empty()) return "";
    const std::string palette = WaitForWindow("Tools");
    if (palette.empty() || Click(palette, kTextTool) != 0 || Drag(window_, kBoxFrom, kBoxTo) != 0) return "";
    const std::string editor = WaitForWindow("Edit Text");
    int w = 0, h = 0;
    if (editor.empty() || Type("Sales") != 0 || !Size(editor, &w, &h)) return "";
    // The editor's OK button sits at its bottom right.
    if (Click(editor, Point{w - 45, h - 30}) != 0 || !WaitUntilGone("Edit Text")) return "";
    return palette;
  }
  // View > Data Sheets (0) or Drawing Pages (1) > the submenu's item
  // (counted from 0, with the separators above it).
  int ChooseSheet(int viewItem, int item, int separatorsAbove) {
    const Point o = Origin(window_);
    const int viewX = MenuTitleX("View"), y = o.y + MenuItemY(viewItem);
    std::vector<std::string> moves = {"xdotool", "mousemove", std::to_string(o.x + viewX),
                                      std::to_string(o.y + kMenuBarY), "click", "1", "sleep", "1.0",
                                      "mousemove", std::to_string(o.x + viewX + 10), std::to_string(y), "sleep", "0.3"};
    for (int x = viewX + 20; x <= kViewSubmenuX; x += 10)
      moves.insert(moves.end(), {"mousemove", std::to_string(o.x + x), std::to_string(y), "sleep", "0.02"});
    const int itemY = y + item * kMenuItemHeight + separatorsAbove * kMenuSeparatorHeight;
    moves.insert(moves.end(), {"sleep", "0.4", "mousemove", std::to_string(o.x + kViewSubmenuX + 30),
                               std::to_string(itemY), "sleep", "0.4", "click", "1"});
    return X(moves);
  }
  // Window > its first item, in a drawing page's menu bar.
  int ChooseToolPaletteItem() {
    const Point o = Origin(window_);
    return X({"xdotool", "mousemove", std::to_string(o.x + kPageWindowTitleX), std::to_string(o.y + kMenuBarY),
              "mousedown", "1", "sleep", "0.2", "mousemove", std::to_string(o.x + kPageWindowTitleX + 10),
              std::to_string(o.y + MenuItemY(0)), "sleep", "0.2", "mouseup", "1"});
  }
  // Text > Special Characters > the submenu's item (counted from 0): down
  // the Text menu to the item, across into the submenu, down to its item.
  int ChooseSpecialChar(int item, Point o) {
    const int textX = MenuTitleX("Text");
    const int y = o.y + MenuItemY(kSpecialCharsItem, 1);
    std::vector<std::string> moves = {"xdotool", "mousemove", std::to_string(o.x + textX),
                                      std::to_string(o.y + kMenuBarY), "click", "1", "sleep", "1.0",
                                      "mousemove", std::to_string(o.x + textX + 10), std::to_string(y), "sleep", "0.3"};
    for (int x = textX + 20; x <= kSpecialSubmenuX; x += 10)
      moves.insert(moves.end(), {"mousemove", std::to_string(o.x + x), std::to_string(y), "sleep", "0.02"});
    const int itemY = y + item * kMenuItemHeight;
    moves.insert(moves.end(), {"sleep", "0.4", "mousemove", std::to_string(o.x + kSpecialSubmenuX + 20),
                               std::to_string(itemY), "sleep", "0.4", "click", "1"});
    return X(moves);
  }
};

TEST_F(TextMenu, BoldMakesTheSelectedChartsTextsBold) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_EQ(Key("ctrl+b"), 0);
  EXPECT_TRUE(LooksLike("text_menu_bold_chart.png", window_, kChartArea, kChartWidth, kChartHeight));
  // Plain again (Command-Shift-T) gives the chart as it was made.
  ASSERT_EQ(Key("ctrl+shift+t"), 0);
  EXPECT_TRUE(LooksLike("charts_column_chart.png", window_, kChartArea, kChartWidth, kChartHeight));
}

TEST_F(TextMenu, ShowFontsPutsTheChosenFontOnTheSelectedChart) {
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  ASSERT_EQ(Key("ctrl+t"), 0);
  const std::string chooser = WaitForWindow("Fonts");
  ASSERT_FALSE(chooser.empty());
  // The chooser's search finds the family; its first face is chosen.
  ASSERT_EQ(Type("Liberation Serif"), 0);
  ASSERT_EQ(Key("Down"), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Fonts"));
  Focus(window_);
  EXPECT_TRUE(LooksLike("text_menu_serif_chart.png", window_, kChartArea, kChartWidth, kChartHeight));
}

TEST_F(TextMenu, ApplyToAllTextMakesThePagesTextBold) {
  ASSERT_TRUE(Start());
  ASSERT_FALSE(PageWithText().empty());
  ASSERT_EQ(ChooseFromMenu(window_, "Text", kApplyToAllItem, 1), 0);
  const std::string dialog = WaitForWindow("Apply to All Text");
  ASSERT_FALSE(dialog.empty()) << "Text > Apply to All Text opens its dialog";
  ASSERT_EQ(Click(dialog, kBoldBox), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Apply to All Text"));
  ASSERT_EQ(X({"xdotool", "sleep", "2"}), 0);   // the redraw settles
  EXPECT_TRUE(LooksLike("text_menu_all_bold.png", window_, kTextArea, kTextAreaWidth, kTextAreaHeight));
  const std::string path = home_ + "/bold.qp7";
  Focus(window_);
  ASSERT_TRUE(SaveAsAndQuit(path));
  ASSERT_TRUE(Start({path}, "bold.qp7.*"));
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  ASSERT_EQ(Click(window_, kChartButton), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "3"}), 0);   // the redraw settles
  EXPECT_TRUE(LooksLike("text_menu_all_bold.png", window_, kTextArea, kTextAreaWidth, kTextAreaHeight))
      << "opened again";
}

TEST_F(TextMenu, WindowMenuHidesAndShowsTheToolPalette) {
  ASSERT_TRUE(Start());
  ASSERT_FALSE(PageWithText().empty());
  ASSERT_EQ(ChooseToolPaletteItem(), 0);   // Hide Tool Palette
  EXPECT_TRUE(WaitUntilGone("Tools")) << "Window > Hide Tool Palette hides it";
  ASSERT_EQ(ChooseToolPaletteItem(), 0);   // Show Tool Palette
  const std::string palette = WaitForWindow("Tools");
  ASSERT_FALSE(palette.empty()) << "Window > Show Tool Palette brings it back";
  // It works again: its text tool makes a second text.
  ASSERT_EQ(Click(palette, kTextTool), 0);
  ASSERT_EQ(Drag(window_, Point{200, 400}, Point{420, 440}), 0);
  EXPECT_FALSE(WaitForWindow("Edit Text").empty());
}

TEST_F(TextMenu, TheViewMenusSheetListsShowTheSheetChosen) {
  ASSERT_TRUE(Start());
  ASSERT_FALSE(PageWithText().empty());
  ASSERT_EQ(ChooseSheet(0, 1, 1), 0);   // Data Sheets > Data 1
  EXPECT_FALSE(WaitForWindow("\\*Notebook 1:Data").empty()) << "View > Data Sheets > Data 1 shows the data sheet";
  ASSERT_EQ(X({"xdotool", "sleep", "2"}), 0);   // the redraw settles
  EXPECT_TRUE(LooksLike("text_menu_data_sheet.png", window_, kTextArea, kTextAreaWidth, kTextAreaHeight));
  ASSERT_EQ(ChooseSheet(1, 1, 1), 0);   // Drawing Pages > Page 1
  EXPECT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty()) << "View > Drawing Pages > Page 1 shows the page";
  ASSERT_EQ(X({"xdotool", "sleep", "2"}), 0);   // the redraw settles
  Focus(window_);
  EXPECT_TRUE(LooksLike("text_menu_sales_page.png", window_, kTextArea, kTextAreaWidth, kTextAreaHeight));
}

TEST_F(TextMenu, SpecialCharactersTypeTheirMarkersIntoTheCellBeingEdited) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ClickCell(1, 1), 0);
  ASSERT_EQ(Type("m"), 0);
  const Point o = Origin(window_);
  ASSERT_EQ(ChooseSpecialChar(0, o), 0);   // Superscript Marker
  ASSERT_EQ(Type("2"), 0);
  ASSERT_EQ(ChooseSpecialChar(2, o), 0);   // Normal Marker
  ASSERT_EQ(Type("s"), 0);
  ASSERT_EQ(Key("Return"), 0);
  // Not editing any more: the markers are disabled, and choosing one types
  // nothing into the next cell.
  ASSERT_EQ(ChooseSpecialChar(1, o), 0);
  ASSERT_EQ(Key("Escape"), 0);
  const std::string path = home_ + "/markers.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  const SavedSheet saved = ReadSavedSheet(path, 2, 1);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[1][1], "m|+2|=s");
  EXPECT_EQ(saved.cells[2][1], "");
}

}  // namespace
