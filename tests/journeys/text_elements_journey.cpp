// Text on a drawing page: the palette's text tool clicked on the page opens
// the text editor over a new box, the words typed there stay on the page
// after OK, Paste of text makes a second one with a word typed in bold after
// it, and the page saved and opened
// again shows both and reads back the same; turned 30 degrees, the text is
// drawn turned and comes back turned too. A box made by a click is resized
// by its handle and made bold from the keyboard; a text object of the old
// drawings in a file opens as a text.
#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::Journey;
using journey::Point;

constexpr Point kTextTool{68, 22};
// The text tool drags a box out on the page.
constexpr Point kClickAt{200, 260}, kDragTo{420, 320};
constexpr Point kArea{0, 80};
constexpr int kAreaWidth = 600, kAreaHeight = 300;
// The Draw menu's title in a drawing window's menu bar, and its Rotate…
// item (counted from 0, one separator above).
constexpr int kDrawTitleX = 388;
constexpr int kRotateAsk = 11;
// The data window's Chart button, which shows its drawing pages.
constexpr Point kDrawingButton{90, 45};

struct TextElementsJourney : Journey {
  int ChooseFromDraw(int item, int separatorsAbove) {
    Point o = Origin(window_);
    return X({"xdotool", "mousemove", std::to_string(o.x + kDrawTitleX), std::to_string(o.y + journey::kMenuBarY),
              "mousedown", "1", "sleep", "0.2", "mousemove", std::to_string(o.x + kDrawTitleX + 10),
              std::to_string(o.y + journey::MenuItemY(item, separatorsAbove)), "sleep", "0.2", "mouseup", "1"});
  }
  // A new drawing page with a text made by the text tool: dragged from one
  // point to the other (a click when they are the same), the words typed,
  // OK. The palette's id, empty when a step failed.
  std::string PageWithText(Point from, Point to, const std::string& words) {
    if (ChooseFromMenu(window_, "View", 3) != 0 || WaitForWindow("\\*Notebook 1:Drawing").empty()) return "";
    const std::string palette = WaitForWindow("Tools");
    if (palette.empty() || Click(palette, kTextTool) != 0) return "";
    if ((from.x == to.x && from.y == to.y ? Click(window_, from) : Drag(window_, from, to)) != 0) return "";
    const std::string editor = WaitForWindow("Edit Text");
    if (editor.empty() || Type(words) != 0 || ClickOK(editor) != 0 || !WaitUntilGone("Edit Text")) return "";
    return palette;
  }
  // Starts the program with the file and shows its drawing page.
  bool OpenOnItsPage(const std::string& path) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    if (!Start({path}, name + ".*") || X({"xdotool", "sleep", "1"}) != 0 || Click(window_, kDrawingButton) != 0)
      return false;
    return X({"xdotool", "sleep", "3"}) == 0;   // the redraw settles
  }
  // Draw > Rotate… with 30 degrees on the selection; false when a step failed.
  bool TurnThirtyDegrees() {
    if (ChooseFromDraw(kRotateAsk, 1) != 0 || WaitForWindow("Rotate").empty()) return false;
    return Key({"ctrl+a", "3", "0", "Return"}) == 0 && WaitUntilGone("Rotate");
  }
  // The editor's OK button sits at its bottom right.
  int ClickOK(const std::string& editor) {
    int w = 0, h = 0;
    if (!Size(editor, &w, &h)) return -1;
    return Click(editor, Point{w - 45, h - 30});
  }
};

TEST_F(TextElementsJourney, TextTypedOnAPageIsSavedOpenedAgainAndTurned) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  const std::string palette = WaitForWindow("Tools");
  ASSERT_FALSE(palette.empty());

  ASSERT_EQ(Click(palette, kTextTool), 0);
  ASSERT_EQ(Drag(window_, kClickAt, kDragTo), 0);
  std::string editor = WaitForWindow("Edit Text");
  ASSERT_FALSE(editor.empty()) << "the text tool's click opens the editor";
  ASSERT_EQ(Type("Quarterly results"), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "3"}), 0);   // the redraw settles
  EXPECT_TRUE(LooksLike("text_elements_editor.png", editor, {0, 0}, 240, 130));
  ASSERT_EQ(ClickOK(editor), 0);
  ASSERT_TRUE(WaitUntilGone("Edit Text"));

  ASSERT_TRUE(PutOnClipboard("Pasted words"));
  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "Edit", 3, 1), 0);   // Paste
  editor = WaitForWindow("Edit Text");
  ASSERT_FALSE(editor.empty()) << "Paste of text opens the editor with it";
  // A word typed after it in bold (Text > Bold, Command-B).
  ASSERT_EQ(Key("ctrl+b"), 0);
  ASSERT_EQ(Type(" now"), 0);
  ASSERT_EQ(ClickOK(editor), 0);
  ASSERT_TRUE(WaitUntilGone("Edit Text"));
  ASSERT_EQ(X({"xdotool", "sleep", "3"}), 0);   // the redraw settles
  EXPECT_TRUE(LooksLike("text_elements_page.png", window_, kArea, kAreaWidth, kAreaHeight));

  const std::string path = home_ + "/texts.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path)) << "saved, and nothing is left to save";
  EXPECT_EQ(journey::ReadSavedTexts(path), (std::vector<std::string>{"Quarterly results", "Pasted words now"}));

  ASSERT_TRUE(OpenOnItsPage(path));
  EXPECT_TRUE(LooksLike("text_elements_page.png", window_, kArea, kAreaWidth, kAreaHeight)) << "opened again";

  // Turned 30 degrees with Draw > Rotate…, saved and opened again.
  // A click on the first text, below the pasted one's box, selects it.
  ASSERT_EQ(Click(window_, Point{kClickAt.x + 40, kClickAt.y + 10}), 0);
  ASSERT_TRUE(TurnThirtyDegrees());
  ASSERT_EQ(X({"xdotool", "sleep", "3"}), 0);   // the redraw settles
  EXPECT_TRUE(LooksLike("text_elements_turned.png", window_, kArea, kAreaWidth, kAreaHeight));
  const std::string turned = home_ + "/turned.qp7";
  Focus(window_);
  ASSERT_EQ(Key("ctrl+shift+s"), 0);
  ASSERT_TRUE(AnswerFileDialog("Save", turned));

  ASSERT_EQ(Key("ctrl+q"), 0);
  ASSERT_EQ(WaitForEnd(), 0);
  EXPECT_EQ(journey::ReadSavedTexts(turned), (std::vector<std::string>{"Quarterly results", "Pasted words now"}));
  ASSERT_TRUE(OpenOnItsPage(turned));
  EXPECT_TRUE(LooksLike("text_elements_turned.png", window_, kArea, kAreaWidth, kAreaHeight)) << "turned again";
}

// A click without a drag gives a box 375 points wide and 60 high; selected
// with the arrow, the box is pulled narrower and taller by its lower right
// handle, the text wraps inside it, and Command-B makes the whole text bold.
// The file saved keeps the new box and the bold text.
TEST_F(TextElementsJourney, ATextBoxIsResizedByItsHandleAndMadeBold) {
  constexpr Point kAt{100, 200};
  // The page shows a point as 1.5 pixels. The box's lower right corner,
  // 375 points right and 60 down from the click, and where its handle is
  // pulled to: 200 points wide, 100 high.
  constexpr Point kCorner{kAt.x + 375 * 3 / 2, kAt.y + 60 * 3 / 2}, kPulledTo{kAt.x + 300, kAt.y + 150};
  ASSERT_TRUE(Start());
  ASSERT_FALSE(PageWithText(kAt, kAt, "Sales rose in every region this quarter").empty())
      << "the text tool's click opens the editor";

  // Back on the arrow: a click on the text selects it, its handle is pulled.
  ASSERT_EQ(Click(window_, Point{kAt.x + 30, kAt.y + 8}), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "0.5"}), 0);
  ASSERT_EQ(Drag(window_, kCorner, kPulledTo), 0);
  ASSERT_EQ(Key("ctrl+b"), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "3"}), 0);   // the redraw settles
  EXPECT_TRUE(LooksLike("text_elements_resized.png", window_, kArea, kAreaWidth, kAreaHeight));

  const std::string path = home_ + "/resized.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  const std::vector<journey::SavedTextBox> boxes = journey::ReadSavedTextBoxes(path);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Sales rose in every region this quarter");
  EXPECT_NEAR(boxes[0].width, 200, 2);
  EXPECT_NEAR(boxes[0].height, 100, 2);
  EXPECT_TRUE(boxes[0].allBold) << "Command-B on the selected box makes all its text bold";
}

// A file whose page holds a text object of the old drawings: opened, the
// page shows it as a text, and the file saved again holds a text element
// with the same words.
TEST_F(TextElementsJourney, AnOldTextObjectOpensAsAText) {
  ASSERT_TRUE(Start());
  ASSERT_FALSE(PageWithText(kClickAt, kDragTo, "Words of an old page").empty());
  const std::string path = home_ + "/old.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  ASSERT_TRUE(journey::MakeSavedTextsOld(path)) << "the page's text stored as an old text object";

  ASSERT_TRUE(OpenOnItsPage(path));
  EXPECT_TRUE(LooksLike("text_elements_old.png", window_, kArea, kAreaWidth, kAreaHeight));
  const std::string converted = home_ + "/converted.qp7";
  Focus(window_);
  ASSERT_TRUE(SaveAsAndQuit(converted));
  const std::vector<journey::SavedTextBox> boxes = journey::ReadSavedTextBoxes(converted);
  ASSERT_EQ(boxes.size(), 1u);
  // A plain text of the engine ends with its closing space.
  EXPECT_EQ(boxes[0].text, "Words of an old page ");
  // The old box's width: the dragged pixels at 1.5 a point.
  EXPECT_NEAR(boxes[0].width, (kDragTo.x - kClickAt.x) / 1.5, 1);
}

// File > Document Info…, then Fonts…: the fonts of the page's text, one a
// line, in a list that closes with OK.
TEST_F(TextElementsJourney, DocumentInfoListsTheFontsOfTheText) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  const std::string palette = WaitForWindow("Tools");
  ASSERT_FALSE(palette.empty());
  ASSERT_EQ(Click(palette, kTextTool), 0);
  ASSERT_EQ(Drag(window_, kClickAt, kDragTo), 0);
  const std::string editor = WaitForWindow("Edit Text");
  ASSERT_FALSE(editor.empty());
  ASSERT_EQ(Type("Plain "), 0);
  ASSERT_EQ(Key("ctrl+b"), 0);
  ASSERT_EQ(Type("bold"), 0);
  ASSERT_EQ(ClickOK(editor), 0);
  ASSERT_TRUE(WaitUntilGone("Edit Text"));

  ASSERT_EQ(ChooseFromMenu(window_, "File", 12, 3), 0);  // Document Info…
  const std::string info = WaitForWindow("Document Info");
  ASSERT_FALSE(info.empty());
  ASSERT_EQ(Click(info, Point{182, 330}), 0);             // Fonts…
  const std::string fonts = WaitForWindow("Fonts in This Document");
  ASSERT_FALSE(fonts.empty()) << "the Fonts button opens the font list";
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  EXPECT_TRUE(LooksLike("text_elements_fonts.png", fonts, {0, 0}, 400, 300));
  ASSERT_EQ(Click(fonts, Point{349, 276}), 0);             // OK
  ASSERT_TRUE(WaitUntilGone("Fonts in This Document"));
}

}  // namespace

namespace {

// A box made by a click turned 30 degrees with Draw > Rotate…, then pulled
// narrower by its turned lower right handle, so that its words wrap: Undo
// brings it back turned as it was, at its old size.
TEST_F(TextElementsJourney, UndoOfAResizeKeepsATurnedTextTurned) {
  constexpr Point kAt{100, 300};
  // The box, 375 by 60 points (1.5 pixels a point), turned about its middle:
  // its lower right corner lands below and left of where it stood.
  constexpr Point kMiddle{kAt.x + 281, kAt.y + 45};
  constexpr Point kTurnedCorner{kMiddle.x + 221, kMiddle.y + 179};
  ASSERT_TRUE(Start());
  ASSERT_FALSE(PageWithText(kAt, kAt, "Sales rose in every region this quarter").empty());
  ASSERT_EQ(Click(window_, Point{kAt.x + 30, kAt.y + 8}), 0);
  ASSERT_TRUE(TurnThirtyDegrees());
  Focus(window_);
  EXPECT_TRUE(LooksLike("text_elements_turned_box.png", window_, kArea, kAreaWidth, kAreaHeight + 260));

  ASSERT_EQ(Drag(window_, kTurnedCorner, Point{kTurnedCorner.x - 200, kTurnedCorner.y - 100}), 0);
  EXPECT_TRUE(LooksLike("text_elements_turned_smaller.png", window_, kArea, kAreaWidth, kAreaHeight + 260));
  ASSERT_EQ(Key("ctrl+z"), 0);
  EXPECT_TRUE(LooksLike("text_elements_turned_box.png", window_, kArea, kAreaWidth, kAreaHeight + 260))
      << "turned as before, at its old size";
}

}  // namespace

namespace {

// Back on the arrow, a double click on a text opens it for editing with
// the text tool, and what is typed there goes into its words.
TEST_F(TextElementsJourney, ADoubleClickWithTheArrowEditsTheText) {
  constexpr Point kAt{100, 200};
  ASSERT_TRUE(Start());
  ASSERT_FALSE(PageWithText(kAt, kAt, "First words").empty());
  ASSERT_EQ(Click(window_, Point{kAt.x + 300, kAt.y + 200}), 0);  // nothing selected
  ASSERT_EQ(Click(window_, Point{kAt.x + 30, kAt.y + 8}, 2), 0);
  const std::string editor = WaitForWindow("Edit Text");
  ASSERT_FALSE(editor.empty()) << "the double click opens the text for editing";
  ASSERT_EQ(Type("New "), 0);
  ASSERT_EQ(ClickOK(editor), 0);
  ASSERT_TRUE(WaitUntilGone("Edit Text"));
  const std::string path = home_ + "/edited.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  EXPECT_EQ(journey::ReadSavedTexts(path), std::vector<std::string>{"New First words"});
}

}  // namespace

namespace {

// A text turned 30 degrees, opened with the text tool and confirmed with no
// change, stays turned 30 degrees about the middle of its box, on screen
// and in the saved notebook.
TEST_F(TextElementsJourney, EditingATurnedTextKeepsItTurned) {
  constexpr Point kAt{100, 300};
  constexpr Point kMiddle{kAt.x + 281, kAt.y + 45};
  ASSERT_TRUE(Start());
  const std::string palette = PageWithText(kAt, kAt, "Sales rose in every region this quarter");
  ASSERT_FALSE(palette.empty());
  ASSERT_EQ(Click(window_, Point{kAt.x + 30, kAt.y + 8}), 0);
  ASSERT_TRUE(TurnThirtyDegrees());
  Focus(window_);
  EXPECT_TRUE(LooksLike("text_elements_turned_box.png", window_, kArea, kAreaWidth, kAreaHeight + 260));

  ASSERT_EQ(Click(palette, kTextTool), 0);
  ASSERT_EQ(Click(window_, kMiddle), 0);
  const std::string editor = WaitForWindow("Edit Text");
  ASSERT_FALSE(editor.empty()) << "the text tool's click opens the turned text";
  ASSERT_EQ(ClickOK(editor), 0);
  ASSERT_TRUE(WaitUntilGone("Edit Text"));
  Focus(window_);
  EXPECT_TRUE(LooksLike("text_elements_turned_box.png", window_, kArea, kAreaWidth, kAreaHeight + 260))
      << "turned as before, about the same middle";

  const std::string path = home_ + "/turned.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  const std::vector<journey::SavedTextBox> boxes = journey::ReadSavedTextBoxes(path);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].angle, 30);
}

}  // namespace
namespace {

constexpr Point kMenusArea{160, 0};
constexpr int kMenusWidth = 320, kMenusHeight = 270;

using TextMarksJourney = TextElementsJourney;

// A text on a page made bold with Command-B and 18 points with Text > Size:
// selected, its Size submenu marks 18 Point, its Style submenu Bold, and the
// font chooser opens on its font, bold, at 18 points.
TEST_F(TextMarksJourney, TheTextMenuMarksTheSelectedTextsSizeAndStyle) {
  constexpr Point kAt{100, 200};
  ASSERT_TRUE(Start());
  ASSERT_FALSE(PageWithText(kAt, kAt, "Bold words").empty());
  Focus(window_);
  ASSERT_EQ(Key("ctrl+b"), 0);
  ASSERT_TRUE(ChooseFromTextSubmenu(1, 4));   // 18 Point

  ASSERT_TRUE(OpenTextSubmenu(1));
  EXPECT_TRUE(LooksLike("text_marks_size.png", window_, kMenusArea, kMenusWidth, kMenusHeight)) << "18 Point marked";
  ASSERT_EQ(Key("Escape"), 0);
  ASSERT_TRUE(OpenTextSubmenu(2));
  EXPECT_TRUE(LooksLike("text_marks_style.png", window_, kMenusArea, kMenusWidth, kMenusHeight)) << "Bold marked";
  ASSERT_EQ(Key("Escape"), 0);

  // Text > Show Fonts opens the font chooser on the text's bold 18 points.
  ExpectShowFontsOnBold18();

  const std::string path = home_ + "/marks.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  const std::vector<journey::SavedTextBox> boxes = journey::ReadSavedTextBoxes(path);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].allBold);
}

}  // namespace

namespace {

// A text of an older notebook, opened with the text tool: in the editor a
// click before its first word places the caret there, a word typed goes in,
// a double click selects a word and Backspace takes it away; the notebook
// saved holds the edited words (with the closing space a plain text keeps).
TEST_F(TextElementsJourney, AnOldTextIsEditedByClicksAndKeys) {
  constexpr Point kAt{100, 200};
  ASSERT_TRUE(Start());
  ASSERT_FALSE(PageWithText(kAt, kAt, "Words of an old page").empty());
  const std::string path = home_ + "/old.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  ASSERT_TRUE(journey::MakeSavedTextsOld(path));
  ASSERT_TRUE(OpenOnItsPage(path));
  const std::string palette = WaitForWindow("Tools");
  ASSERT_FALSE(palette.empty());
  ASSERT_EQ(Click(palette, kTextTool), 0);
  ASSERT_EQ(Click(window_, Point{kAt.x + 30, kAt.y + 8}), 0);
  const std::string editor = WaitForWindow("Edit Text");
  ASSERT_FALSE(editor.empty()) << "the text tool's click opens the old text";
  // The editor shows the words on one line near its top, from its left.
  constexpr Point kBeforeTheWords{3, 70}, kSecondWord{60, 70};
  ASSERT_EQ(Click(editor, kBeforeTheWords), 0);
  ASSERT_EQ(Type("New "), 0);
  ASSERT_EQ(Click(editor, kSecondWord, 2), 0);
  EXPECT_TRUE(LooksLike("text_elements_word_selected.png", editor, Point{0, 40}, 300, 50));
  ASSERT_EQ(Key("BackSpace"), 0);
  ASSERT_EQ(ClickOK(editor), 0);
  ASSERT_TRUE(WaitUntilGone("Edit Text"));

  const std::string edited = home_ + "/edited.qp7";
  Focus(window_);
  ASSERT_TRUE(SaveAsAndQuit(edited));
  EXPECT_EQ(journey::ReadSavedTexts(edited), std::vector<std::string>{"New  of an old page "});
}

}  // namespace
