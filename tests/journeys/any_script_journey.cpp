// Text in any script from a user's seat: Greek and Japanese typed through
// the desktop's input method (each character entered by its code, which the
// input method commits as text, not as a key) go whole into the formula
// dialog's pane, the sheet's edit line and its cells, the rich-text editor
// and its Find field. While the editor is open the tool palette is
// put away; it comes back once the editor closes.
#include "tests/journeys/input_method.h"
#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::Journey;
using journey::Point;

const std::string kGreek = "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1";  // Ωμέγα
const std::string kJapanese = "\xE6\x97\xA5\xE6\x9C\xAC";                // 日本

constexpr int kFormula = 12, kFormulaSeparators = 3;  // Data > Column Formula…
constexpr Point kFormulaPane{278, 69}, kFormulaCancel{428, 362};
constexpr Point kTextTool{68, 22}, kTextAt{200, 260};

class AnyScriptJourney : public Journey {
 protected:
  // Types the text through the desktop's input method, one character at a
  // time.
  void TypeCommitted(const std::string& text) {
    for (const std::vector<std::string>& keys : journey::InputMethodKeys(text)) ASSERT_EQ(Key(keys), 0);
  }
  // Select All and Copy in the front window: the desktop clipboard's text
  // once it holds what is expected, or what it holds after waiting.
  std::string CopyAll(const std::string& expected) {
    EXPECT_TRUE(PutOnClipboard("before"));
    EXPECT_EQ(Key(std::vector<std::string>{"ctrl+a", "ctrl+c"}), 0);
    xtest::WaitFor([&] { return ClipboardText() == expected; }, 10);
    return ClipboardText();
  }
  // Answers the alert that shows with Return.
  bool AnswerAlert() {
    const std::string alert = WaitForWindow("quillplot");
    if (alert.empty()) return false;
    Focus(alert);
    return Key("Return") == 0 && WaitUntilGone("quillplot");
  }
};

TEST_F(AnyScriptJourney, TheFormulaPaneTakesGreekAndJapaneseWhole) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(Click(window_, Point{journey::CellPlace(1, 0).x, journey::kSheetTitleRow - journey::kSheetRowHeight}),
            0);
  ASSERT_EQ(ChooseFromMenu(window_, "Data", kFormula, kFormulaSeparators), 0);
  const std::string dialog = WaitForWindow("Column Formula");
  ASSERT_FALSE(dialog.empty());
  ASSERT_EQ(Click(dialog, kFormulaPane), 0);
  TypeCommitted(kGreek + " " + kJapanese);
  EXPECT_EQ(CopyAll(kGreek + " " + kJapanese), kGreek + " " + kJapanese);
  ASSERT_EQ(Click(dialog, kFormulaCancel), 0);
  EXPECT_TRUE(WaitUntilGone("Column Formula"));
}

// The edit line holds text of any script, as the cells do: each entry is
// stored whole and the saved notebook reads it back so. What a cell cannot
// hold is refused: 86 Japanese characters are 258 bytes, beyond the 255 of
// a cell, and bring the alert that gives both lengths; a click on another
// cell then gives the entry up without the alert coming back, and what is
// typed at once goes into the clicked cell.
TEST_F(AnyScriptJourney, TheEditLineStoresGreekAndJapaneseCells) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ClickCell(1, 1), 0);
  TypeCommitted(kGreek);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_EQ(ClickCell(1, 2), 0);
  TypeCommitted(kJapanese);
  ASSERT_EQ(Key("Return"), 0);
  // 86 Japanese characters are 258 bytes, more than a cell holds.
  std::string tooLong;
  for (int i = 0; i < 86; ++i) tooLong += "\xE6\x97\xA5";  // 日
  ASSERT_EQ(ClickCell(1, 3), 0);
  TypeCommitted(tooLong);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(AnswerAlert()) << "an entry longer than a cell holds is refused with an alert";
  Focus(window_);
  ASSERT_EQ(ClickCell(2, 1), 0);
  TypeCommitted(kGreek);
  ASSERT_EQ(Key("Return"), 0);
  const std::string path = home_ + "/scripts.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  const journey::SavedSheet sheet = journey::ReadSavedSheet(path, 3, 2);
  ASSERT_TRUE(sheet.read);
  EXPECT_EQ(sheet.cells[1][1], kGreek);
  EXPECT_EQ(sheet.cells[2][1], kJapanese);
  EXPECT_EQ(sheet.cells[3][1], "") << "the long entry was not stored";
  EXPECT_EQ(sheet.cells[1][2], kGreek) << "the clicked cell took the typing";
}

// The rich-text editor over a new text: the palette goes while it is open,
// the typed words go in whole, the Find field finds the Japanese word and
// selects it, and the palette is back after OK; the page's text reads back.
TEST_F(AnyScriptJourney, TheTextEditorAndItsFindFieldTakeGreekAndJapanese) {
  ASSERT_TRUE(Start());
  const std::string palette = NewDrawingPage();
  ASSERT_FALSE(palette.empty());
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  ASSERT_EQ(Click(palette, kTextTool), 0);
  ASSERT_EQ(Click(window_, kTextAt), 0);
  const std::string editor = WaitForWindow("Edit Text");
  ASSERT_FALSE(editor.empty());
  EXPECT_TRUE(WaitUntilGone("Tools")) << "the palette is put away for the edit";
  TypeCommitted(kGreek + " " + kJapanese);
  // Find takes the Japanese word and selects it whole, so that what is typed
  // next replaces both characters.
  ASSERT_EQ(Key("ctrl+f"), 0);
  const std::string find = WaitForWindow("Find");
  ASSERT_FALSE(find.empty());
  TypeCommitted(kJapanese);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Find"));
  ASSERT_EQ(Type("!"), 0);

  int w = 0, h = 0;
  ASSERT_TRUE(Size(editor, &w, &h));
  ASSERT_EQ(Click(editor, Point{w - 45, h - 30}), 0);  // OK
  ASSERT_TRUE(WaitUntilGone("Edit Text"));
  EXPECT_FALSE(WaitForWindow("Tools").empty()) << "the palette is back after the edit";
  const std::string path = home_ + "/words.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  EXPECT_EQ(journey::ReadSavedTexts(path), std::vector<std::string>{kGreek + " !"});
}

}  // namespace
