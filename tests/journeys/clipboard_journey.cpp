// Cells through the desktop clipboard: text another program copied pastes
// into cells, split at its tabs and line ends; cells copied in the program
// are on the desktop clipboard at once, as text for any program and in the
// program's own form; and Paste takes whatever was copied last, in the
// program or outside it; a cell of two lines goes out quoted and comes back
// as the one cell, shown in the edit line with a mark where its line breaks.
#include <sstream>

#include "tests/journeys/journey.h"

namespace {

using journey::Journey;

// Items of the Edit menu, counted from 0; a separator stands below Undo.
constexpr int kCopy = 2, kPaste = 3, kSelectAll = 7;

class CellsOnTheClipboard : public Journey {
 protected:
  int Edit(int item) { return ChooseFromMenu(window_, "Edit", item, 1); }
  // Starts the program with the keys on the sheet rather than in the edit
  // line (a Tab from A1 hands them over), so that the Edit menu acts on the
  // cells.
  bool StartOnTheSheet() { return Start() && ChooseCell(1, 1) == 0 && Key("Tab") == 0; }
  // Clicks the cell and waits until it shows selected (filled dark).
  int ChooseCell(int column, int row) {
    if (int r = ClickCell(column, row)) return r;
    return ShowsSelected(column, row) ? 0 : -1;
  }
  // Select All and Copy; the desktop clipboard's text then. The edit line
  // may have taken the keys back meanwhile (its Edit commands are its own):
  // a Tab hands them to the sheet again for a second try.
  std::string CopyAll(const std::string& expected) {
    std::string text;
    // On a loaded machine the program may still be taking in the other
    // program's clipboard when Copy comes: a later try finds it done.
    for (int attempt = 0; attempt < 5 && text != expected; ++attempt) {
      if (attempt) {
        usleep(1000000);
        Key("Tab");
      }
      if (Edit(kSelectAll) || Edit(kCopy)) return std::string();
      text = ClipboardBecomes(expected);
    }
    return text;
  }
  // The clipboard's text once it is the expected one (another program reads
  // it while the program is still at the command), else as it last was.
  std::string ClipboardBecomes(const std::string& expected) {
    std::string text;
    xtest::WaitFor([&] { return (text = ClipboardText()) == expected; }, 10);
    return text;
  }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// 1 2 3 4 pasted from another program into A1:D1; Select All and Copy: the
// desktop clipboard holds the sheet as tab-separated lines (the empty title
// row first, each line starting with the row's empty title), and offers the
// program's own form beside the text.
TEST_F(CellsOnTheClipboard, CopiedCellsAreOnTheDesktopClipboardAtOnce) {
  ASSERT_TRUE(StartOnTheSheet());
  ASSERT_TRUE(PutOnClipboard("1\t2\t3\t4"));
  ASSERT_EQ(ChooseCell(1, 1), 0);
  ASSERT_EQ(Edit(kPaste), 0);
  const std::string text = CopyAll("\t\t\t\t\n\t1\t2\t3\t4");
  EXPECT_EQ(Lines(text), (std::vector<std::string>{"\t\t\t\t", "\t1\t2\t3\t4"})) << text;
  EXPECT_NE(ClipboardTargets().find("application/x-quillplot-QPCL"), std::string::npos) << ClipboardTargets();
}

// The program's own copy is older than the text another program copied
// after it: Paste takes that text, rows and columns as they were.
TEST_F(CellsOnTheClipboard, PasteTakesTextCopiedInAnotherProgramOverOlderCells) {
  ASSERT_TRUE(StartOnTheSheet());
  ASSERT_TRUE(PutOnClipboard("1\t2"));
  ASSERT_EQ(ChooseCell(1, 1), 0);
  ASSERT_EQ(Edit(kPaste), 0);
  ASSERT_EQ(CopyAll("\t\t\n\t1\t2"), "\t\t\n\t1\t2");

  ASSERT_TRUE(PutOnClipboard("x\ty\nz\tw"));
  ASSERT_EQ(ChooseCell(1, 5), 0);
  ASSERT_EQ(Edit(kPaste), 0);
  // Copied back out of the program, A5:B6 hold the other program's text.
  const std::string sheet = "\t\t\n\t1\t2\n\t\t\n\t\t\n\t\t\n\tx\ty\n\tz\tw";
  EXPECT_EQ(CopyAll(sheet), sheet);
}

// Another program's text with a quoted field of two lines pastes into one
// cell (A1), which the edit line shows with a mark at its line break;
// copied, the desktop clipboard holds that field quoted, and the text
// pasted back at A3 (its empty title row and column first) gives the same
// cell again, at B4.
TEST_F(CellsOnTheClipboard, ACellOfTwoLinesGoesOutQuotedAndComesBackWhole) {
  ASSERT_TRUE(StartOnTheSheet());
  ASSERT_TRUE(PutOnClipboard("\"first line\nsecond line\"\t5"));
  ASSERT_EQ(ChooseCell(1, 1), 0);
  ASSERT_EQ(Edit(kPaste), 0);
  const std::string sheet = "\t\t\n\t\"first line\nsecond line\"\t5";
  ASSERT_EQ(CopyAll(sheet), sheet) << "the field is quoted, its line break inside";
  ASSERT_EQ(ClickCell(1, 1), 0);
  EXPECT_TRUE(LooksLike("clipboard_two_lines_edit_line.png", window_, {0, 84}, 600, 24))
      << "the edit line shows first line, a return mark, second line";

  ASSERT_TRUE(PutOnClipboard(ClipboardText()));
  ASSERT_EQ(ChooseCell(1, 3), 0);
  ASSERT_EQ(Edit(kPaste), 0);
  const std::string twice =
      "\t\t\t\n\t\"first line\nsecond line\"\t5\t\n\t\t\t\n\t\t\t\n\t\t\"first line\nsecond line\"\t5";
  EXPECT_EQ(CopyAll(twice), twice) << "the text read back is the same cells";
}

}  // namespace
