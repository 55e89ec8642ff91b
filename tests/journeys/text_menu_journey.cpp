// The Text menu on a drawing page: a selected chart's texts become bold with
// Command-B and plain again with Command-Shift-T, and take the family chosen
// in the font chooser that Text > Show Fonts (Command-T) opens. On the data
// sheet, Text > Special Characters types its markers into the cell being
// edited, and the saved file keeps them. On a page with a text, Text >
// Apply to All Text makes it bold; Window > Hide Tool Palette hides the
// palette and Show Tool Palette brings it back; View > Data Sheets and
// Drawing Pages list the notebook's sheets and show the one chosen. A text
// on a page is opened again in the text editor with the text tool, words
// typed at its end stay after OK, and the file saved and opened again shows
// and reads back the edited text. In the editor, Text > Text Colour opens
// the program's colour menu in the page's menu bar; the colour clicked
// there colours the selected text, on the page and in the file.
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
// On the first line of the text, inside its box.
constexpr Point kOnTheText{215, 268};
constexpr int kPageWindowTitleX = 448;
constexpr Point kTextArea{0, 80};
constexpr int kTextAreaWidth = 600, kTextAreaHeight = 300;
// Apply to All Text (counted from 0, one separator above) and its dialog's
// Bold box.
constexpr int kApplyToAllItem = 6;
constexpr Point kBoldBox{118, 134};
// Where the View menu's submenus open.
constexpr int kViewSubmenuX = 235 + 200;
// The editor's menu bar in the page's strip: its Text title, Text Colour
// (counted from 0, three separators above), where the colour menu opens,
// and in that menu the middle of a red's cell (colour 12, the third of the
// second row of reds), from the menu's top left.
constexpr int kEditorTextTitleX = 76;
constexpr int kEditorColourItem = 10, kEditorColourSeparators = 3;
constexpr int kEditorColourMenuX = 210;
constexpr Point kRedInColourMenu{95, 53};

struct TextMenu : ChartPageJourney {
  // A new drawing page with "Sales" typed in a text box; the palette's id.
  std::string PageWithText() {
    if (ChooseFromMenu(window_, "View", 3) != 0 || WaitForWindow("\\*Notebook 1:Drawing").empty()) return "";
    const std::string palette = WaitForWindow("Tools");
    if (palette.empty() || Click(palette, kTextTool) != 0 || Drag(window_, kBoxFrom, kBoxTo) != 0) return "";
    const std::string editor = WaitForWindow("Edit Text");
    if (editor.empty() || Type("Sales") != 0 || ClickEditorOK(editor) != 0 || !WaitUntilGone("Edit Text")) return "";
    return palette;
  }
  // A menu's item that has a submenu (counted from 0, with the separators
  // above it), then the submenu's item: down the menu to the item, across
  // into the submenu that opens at submenuX, down to its item.
  int ChooseFromSubmenu(Point o, const std::string& title, int item, int separators, int submenuX, int subItem,
                        int subSeparators) {
    const int titleX = MenuTitleX(title), y = o.y + MenuItemY(item, separators);
    if (!OpenMenuTitle(o, titleX, title)) return -1;
    std::vector<std::string> moves = {"xdotool", "mousemove", std::to_string(o.x + titleX + 10), std::to_string(y),
                                      "sleep", "0.3"};
    for (int x = titleX + 20; x <= submenuX; x += 10)
      moves.insert(moves.end(), {"mousemove", std::to_string(o.x + x), std::to_string(y), "sleep", "0.02"});
    const int subY = y + subItem * kMenuItemHeight + subSeparators * kMenuSeparatorHeight;
    moves.insert(moves.end(), {"sleep", "0.4", "mousemove", std::to_string(o.x + submenuX + 20),
                               std::to_string(subY), "sleep", "0.4", "click", "1"});
    return X(moves);
  }
  // View > Data Sheets (0) or Drawing Pages (1) > the submenu's item.
  int ChooseSheet(int viewItem, int item, int separatorsAbove) {
    return ChooseFromSubmenu(Origin(window_), "View", viewItem, 0, kViewSubmenuX, item, separatorsAbove);
  }
  // Text > Special Characters > the submenu's item (counted from 0).
  int ChooseSpecialChar(int item, Point o) {
    return ChooseFromSubmenu(o, "Text", kSpecialCharsItem, 1, kSpecialSubmenuX, item, 0);
  }
  // Opens the saved notebook again and shows its drawing page.
  bool OpenAgainOnItsPage(const std::string& path) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    return Start({path}, name + ".*") && X({"xdotool", "sleep", "1"}) == 0 && Click(window_, kChartButton) == 0 &&
           X({"xdotool", "sleep", "3"}) == 0;   // the redraw settles
  }
  // The editor's OK button sits at its bottom right.
  int ClickEditorOK(const std::string& editor) {
    int w = 0, h = 0;
    return Size(editor, &w, &h) ? Click(editor, Point{w - 45, h - 30}) : -1;
  }
  // In the editor, Text > Text Colour > the colour at `cell` of the colour
  // menu (from its top left): the title clicked, the menu left open, down
  // to the item, across into the colour menu, a click on the cell.
  int ChooseEditorColour(Point cell) {
    const Point o = Origin(window_);
    const int y = o.y + MenuItemY(kEditorColourItem, kEditorColourSeparators);
    if (!OpenMenuTitle(o, kEditorTextTitleX, "Text")) return -1;
    std::vector<std::string> moves = {"xdotool", "mousemove", std::to_string(o.x + kEditorTextTitleX + 10),
                                      std::to_string(y), "sleep", "0.3"};
    for (int x = kEditorTextTitleX + 20; x <= kEditorColourMenuX + 10; x += 10)
      moves.insert(moves.end(), {"mousemove", std::to_string(o.x + x), std::to_string(y), "sleep", "0.02"});
    const int top = y - kMenuItemHeight / 2;   // the colour menu's, level with its item's
    moves.insert(moves.end(), {"sleep", "0.6"});
    moves.insert(moves.end(), {"mousemove", std::to_string(o.x + kEditorColourMenuX + cell.x),
                               std::to_string(top + cell.y), "sleep", "0.4", "click", "1"});
    return X(moves);
  }
  // Window > its first item, in a drawing page's menu bar.
  int ChooseToolPaletteItem() {
    const Point o = Origin(window_);
    return X({"xdotool", "mousemove", std::to_string(o.x + kPageWindowTitleX), std::to_string(o.y + kMenuBarY),
              "mousedown", "1", "sleep", "0.2", "mousemove", std::to_string(o.x + kPageWindowTitleX + 10),
              std::to_string(o.y + MenuItemY(0)), "sleep", "0.2", "mouseup", "1"});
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
  ASSERT_TRUE(OpenAgainOnItsPage(path));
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

TEST_F(TextMenu, ATextOnAPageIsEditedAgainSavedAndOpenedAgain) {
  ASSERT_TRUE(Start());
  const std::string palette = PageWithText();
  ASSERT_FALSE(palette.empty());
  ASSERT_EQ(Click(palette, kTextTool), 0);
  ASSERT_EQ(Click(window_, kOnTheText), 0);
  const std::string editor = WaitForWindow("Edit Text");
  ASSERT_FALSE(editor.empty()) << "the text tool's click on the text opens the editor";
  ASSERT_EQ(Key("Down"), 0);   // to the end of the text
  ASSERT_EQ(Type(" rose"), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "2"}), 0);   // the redraw settles
  EXPECT_TRUE(LooksLike("rich_text_editor_again.png", editor, {0, 0}, 240, 130));
  ASSERT_EQ(ClickEditorOK(editor), 0);
  ASSERT_TRUE(WaitUntilGone("Edit Text"));
  ASSERT_EQ(X({"xdotool", "sleep", "3"}), 0);   // the redraw settles
  EXPECT_TRUE(LooksLike("rich_text_editor_page.png", window_, kTextArea, kTextAreaWidth, kTextAreaHeight));

  const std::string path = home_ + "/edited.qp7";
  Focus(window_);
  ASSERT_TRUE(SaveAsAndQuit(path));
  EXPECT_EQ(ReadSavedTexts(path), (std::vector<std::string>{"Sales rose"}));
  ASSERT_TRUE(OpenAgainOnItsPage(path));
  EXPECT_TRUE(LooksLike("rich_text_editor_page.png", window_, kTextArea, kTextAreaWidth, kTextAreaHeight))
      << "opened again";
}

TEST_F(TextMenu, TheEditorsTextColourMenuColoursTheTextOnThePage) {
  ASSERT_TRUE(Start());
  const std::string palette = PageWithText();
  ASSERT_FALSE(palette.empty());
  ASSERT_EQ(Click(palette, kTextTool), 0);
  ASSERT_EQ(Click(window_, kOnTheText), 0);
  const std::string editor = WaitForWindow("Edit Text");
  ASSERT_FALSE(editor.empty()) << "the text tool's click on the text opens the editor";
  ASSERT_EQ(Key("Up"), 0);         // to the start of the text
  ASSERT_EQ(Key("shift+Down"), 0);  // and the whole text selected
  ASSERT_EQ(ChooseEditorColour(kRedInColourMenu), 0);
  ASSERT_EQ(Key("Right"), 0);      // the selection off the text, to see its colour
  // The page itself stays blocked while the editor runs: a click on it
  // leaves the editor up and its text as it was.
  ASSERT_EQ(Click(window_, Point{520, 460}), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  EXPECT_FALSE(Visible("Edit Text").empty()) << "a click on the page leaves the editor up";
  ASSERT_EQ(X({"xdotool", "sleep", "2"}), 0);   // the redraw settles
  EXPECT_TRUE(LooksLike("rich_text_editor_red.png", editor, {0, 0}, 240, 130));
  ASSERT_EQ(ClickEditorOK(editor), 0);
  ASSERT_TRUE(WaitUntilGone("Edit Text")) << "OK ends the edit: the menus did not leave it stuck";
  ASSERT_EQ(X({"xdotool", "sleep", "3"}), 0);   // the redraw settles
  EXPECT_TRUE(LooksLike("rich_text_editor_red_page.png", window_, kTextArea, kTextAreaWidth, kTextAreaHeight));

  const std::string path = home_ + "/red.qp7";
  Focus(window_);
  ASSERT_TRUE(SaveAsAndQuit(path));
  EXPECT_EQ(ReadSavedTexts(path), (std::vector<std::string>{"Sales"}));
  ASSERT_TRUE(OpenAgainOnItsPage(path));
  EXPECT_TRUE(LooksLike("rich_text_editor_red_page.png", window_, kTextArea, kTextAreaWidth, kTextAreaHeight))
      << "opened again";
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
