// Text > Special Characters on a data window: enabled only while a cell is
// being edited in the edit line, each command types its marker at the
// caret, and the entry stores it in the cell.
#include <gtest/gtest.h>

#include <string>

#include "app/command_table.h"
#include "app/text_commands.h"
#include "tests/sheet/data_window_fixture.h"

namespace {

MenuCommand Code(const char* c) {
  return MenuCommand(uint8_t(c[0])) << 24 | MenuCommand(uint8_t(c[1])) << 16 | MenuCommand(uint8_t(c[2])) << 8 |
         MenuCommand(uint8_t(c[3]));
}

class SpecialChars : public sheetfixture::DataWindow {
 protected:
  static int16_t Check(const char* c) {
    const AppCommandEntry* row = FindCommandRow(Code(c));
    EXPECT_TRUE(row && IsRowBuilt(*row)) << c;
    return row && row->check ? row->check(0, Code(c)) : -1;
  }
  static int16_t Do(const char* c) {
    const AppCommandEntry* row = FindCommandRow(Code(c));
    return row && row->doProc ? row->doProc(Code(c)) : -1;
  }
};

TEST_F(SpecialChars, EnabledOnlyWhileTheEditLineIsBeingEdited) {
  ASSERT_EQ(GetCurrentDocumentWindow(), window);
  sheet()->flags &= ~uint32_t(kSheetEditDirty);
  for (const char* c : {"TISP", "TISB", "TINL", "TILB", "TEBL"}) EXPECT_EQ(Check(c), 0) << c;
  MakeEditDirty();
  for (const char* c : {"TISP", "TISB", "TINL", "TILB", "TEBL"}) EXPECT_EQ(Check(c), 1) << c;
  // A stored entry ends the editing.
  ASSERT_EQ(Enter(1, 1, "5"), 0);
  EXPECT_EQ(Check("TISP"), 0);
}

TEST_F(SpecialChars, EachCommandTypesItsMarkerAtTheCaret) {
  struct Case {
    const char* command;
    const char* wanted;
  };
  // The empty marker is the superscript one.
  const Case cases[] = {{"TISP", "ab|+cd"}, {"TISB", "ab|-cd"}, {"TINL", "ab|=cd"}, {"TILB", "ab|rcd"},
                        {"TEBL", "ab|+cd"}};
  for (const Case& c : cases) {
    SelectCell(1, 1);
    ctl::SetEditText(editLine(), "abcd");
    ctl::SetEditSelection(editLine(), 2, 2);
    MakeEditDirty();
    EXPECT_EQ(Do(c.command), 1) << c.command;
    EXPECT_EQ(ctl::GetEditText(editLine()), c.wanted) << c.command;
    int32_t start = 0, end = 0;
    ctl::GetEditSelection(editLine(), &start, &end);
    EXPECT_EQ(start, 4) << "the caret follows the marker: " << c.command;
    EXPECT_EQ(end, 4) << c.command;
  }
  // A selection is replaced, and the entry keeps the marker in the cell.
  ctl::SetEditText(editLine(), "H20");
  ctl::SetEditSelection(editLine(), 1, 2);
  MakeEditDirty();
  Do("TISB");
  EXPECT_EQ(ctl::GetEditText(editLine()), "H|-0");
  EXPECT_EQ(MoveEditToCell(window), 0);
  EXPECT_STREQ(Cell(1, 1).text, "H|-0");
}

TEST_F(SpecialChars, WithoutAnEditLineNothingIsTyped) {
  WStateData* s = state();
  uint32_t edit = s->editText;
  s->editText = 0;
  EXPECT_EQ(Do("TISP"), 1);
  s->editText = edit;
  EXPECT_EQ(ctl::GetEditText(editLine()), "");
}

}  // namespace
