// A text already on a page edited again: the text tool's click on it opens
// the text editor with its words, words typed at their end stay after OK, and
// the page saved and opened again shows and reads back the edited text.
#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"

namespace {

using journey::Journey;
using journey::Point;

constexpr Point kTextTool{68, 22};
constexpr Point kBoxFrom{200, 260}, kBoxTo{420, 320};
// On the first line of the text, inside its box.
constexpr Point kOnTheText{215, 268};
constexpr Point kArea{0, 80};
constexpr int kAreaWidth = 600, kAreaHeight = 300;
// The data window's Chart button, which shows its drawing pages.
constexpr Point kDrawingButton{90, 45};

struct RichTextEditorJourney : Journey {
  // The editor's OK button sits at its bottom right.
  int ClickOK(const std::string& editor) {
    int w = 0, h = 0;
    if (!Size(editor, &w, &h)) return -1;
    return Click(editor, Point{w - 45, h - 30});
  }
};

TEST_F(RichTextEditorJourney, AClickedTextIsEditedSavedAndOpenedAgain) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  const std::string palette = WaitForWindow("Tools");
  ASSERT_FALSE(palette.empty());
  ASSERT_EQ(Click(palette, kTextTool), 0);
  ASSERT_EQ(Drag(window_, kBoxFrom, kBoxTo), 0);
  std::string editor = WaitForWindow("Edit Text");
  ASSERT_FALSE(editor.empty());
  ASSERT_EQ(Type("Sales"), 0);
  ASSERT_EQ(ClickOK(editor), 0);
  ASSERT_TRUE(WaitUntilGone("Edit Text"));

  ASSERT_EQ(Click(palette, kTextTool), 0);
  ASSERT_EQ(Click(window_, kOnTheText), 0);
  editor = WaitForWindow("Edit Text");
  ASSERT_FALSE(editor.empty()) << "the text tool's click on the text opens the editor";
  ASSERT_EQ(Key("Down"), 0);   // to the end of the text
  ASSERT_EQ(Type(" rose"), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "2"}), 0);   // the redraw settles
  EXPECT_TRUE(LooksLike("rich_text_editor_again.png", editor, {0, 0}, 240, 130));
  ASSERT_EQ(ClickOK(editor), 0);
  ASSERT_TRUE(WaitUntilGone("Edit Text"));
  ASSERT_EQ(X({"xdotool", "sleep", "3"}), 0);   // the redraw settles
  EXPECT_TRUE(LooksLike("rich_text_editor_page.png", window_, kArea, kAreaWidth, kAreaHeight));

  const std::string path = home_ + "/edited.qp7";
  Focus(window_);
  ASSERT_TRUE(SaveAsAndQuit(path));
  EXPECT_EQ(journey::ReadSavedTexts(path), (std::vector<std::string>{"Sales rose"}));
  ASSERT_TRUE(Start({path}, "edited.qp7.*"));
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  ASSERT_EQ(Click(window_, kDrawingButton), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "3"}), 0);   // the redraw settles
  EXPECT_TRUE(LooksLike("rich_text_editor_page.png", window_, kArea, kAreaWidth, kAreaHeight)) << "opened again";
}

}  // namespace
