// Work is never lost. Four hundred characters typed into a cell and Return:
// an alert says the entry is 400 bytes long and a cell holds 255, and the
// sheet goes on answering: a click on another cell (the long entry given up,
// the alert not shown again) chooses it, and what is typed at once is
// stored there. Align
// Objects with "Left edges" is undone through the Edit menu, which names
// the step: the rectangles stand where they stood. Escape pressed in the
// sheet, then New Chart opened and cancelled, leave the Edit menu's "Undo
// Typing" as it was, and Undo still takes the typing back, whether the
// dialog is cancelled by its button or by Escape. After File > Save As the
// Edit menu has nothing to undo: the save kept the typing.
#include "tests/journeys/journey.h"
#include "tests/journeys/read_back.h"
#include "tests/journeys/tool_palette.h"

namespace {

using journey::Journey;
using journey::MenuTitleX;
using journey::Point;

using namespace journey::palette;  // the rectangle tool
constexpr Point kArea{240, 240};
constexpr int kAreaWidth = 280, kAreaHeight = 180;
constexpr Point kMenuArea{0, 0};
constexpr int kMenuWidth = 360, kMenuHeight = 140;
constexpr Point kNewChartCancel{420, 393};  // the New Chart dialog's Cancel button

struct Undo : Journey {
  // Opens the Edit menu and compares it with the reference: its first item
  // names what Undo would do. Escape closes it again.
  bool EditMenuLooksLike(const std::string& name) {
    const Point o = Origin(window_);
    if (!OpenMenuTitle(o, MenuTitleX("Edit"), "Edit")) return false;
    const bool looks = LooksLikeFrom(name, o, kMenuArea, kMenuWidth, kMenuHeight);
    Key("Escape");
    WaitUntilGone("Edit menu", 8);
    return looks;
  }
  // Waits for the alert, compares it with the reference (when one is named)
  // and answers it with Return.
  bool AnswerAlert(const char* reference) {
    const std::string alert = WaitForWindow("quillplot");
    if (alert.empty()) return false;
    int width = 0, height = 0;
    bool looks = true;
    if (reference) looks = Size(alert, &width, &height) && LooksLike(reference, alert, Point{0, 0}, width, height);
    Focus(alert);
    return Key("Return") == 0 && WaitUntilGone("quillplot") && looks;
  }
};

TEST_F(Undo, AFourHundredCharacterEntryIsRefusedWithAnAlertAndTheNextClickWorks) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ClickCell(2, 2), 0);
  for (int i = 0; i < 8; ++i) ASSERT_EQ(Type(std::string(50, 'w')), 0);  // key by key, in breaths
  ASSERT_EQ(Key("Return"), 0);
  EXPECT_TRUE(AnswerAlert("undo_long_entry_alert.png")) << "the alert gives the length and the limit";
  Focus(window_);
  // The click gives the entry up as the alert said, without the alert
  // coming back: the keys typed at once go into the clicked cell.
  ASSERT_EQ(ClickCell(3, 4), 0);
  ASSERT_EQ(Type("Elm"), 0);
  ASSERT_EQ(Key("Return"), 0);
  const std::string path = home_ + "/long.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 5, 4);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[4][3], "Elm") << "the clicked cell took the typing";
  EXPECT_EQ(saved.cells[2][2], "") << "the long entry was not stored";
}

TEST_F(Undo, AlignObjectsIsUndoneThroughTheEditMenu) {
  ASSERT_TRUE(Start());
  const std::string palette = NewDrawingPage();
  ASSERT_FALSE(palette.empty());
  for (const auto& [from, to] : {std::pair<Point, Point>{{260, 250}, {360, 290}}, {{320, 310}, {480, 350}},
                                 {{290, 370}, {350, 410}}}) {
    ASSERT_EQ(Click(palette, kRectangleTool), 0);
    ASSERT_EQ(Drag(window_, from, to), 0);
  }
  ASSERT_EQ(Click(window_, Point{600, 560}), 0);  // nothing selected
  EXPECT_TRUE(LooksLike("undo_rectangles.png", window_, kArea, kAreaWidth, kAreaHeight));
  Focus(window_);
  ASSERT_EQ(Key("ctrl+a"), 0);  // Select All
  ASSERT_EQ(Key("ctrl+k"), 0);  // Align Objects...
  const std::string dialog = WaitForWindow("Align Objects");
  ASSERT_FALSE(dialog.empty());
  ASSERT_EQ(Click(dialog, Point{40, 51}), 0);  // Left edges
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Align Objects", 10));
  EXPECT_TRUE(EditMenuLooksLike("undo_align_edit_menu.png")) << "the Edit menu offers to undo the move";
  ASSERT_EQ(ChooseFromMenu(window_, "Edit", 0), 0);  // Undo
  ASSERT_EQ(Click(window_, Point{600, 560}), 0);
  EXPECT_TRUE(LooksLike("undo_rectangles.png", window_, kArea, kAreaWidth, kAreaHeight))
      << "the rectangles stand where they stood";
}

// How the user turns New Chart down: its Cancel button or Escape.
struct CancelRoad {
  const char* name;
  const char* key;  // none: the Cancel button is clicked
};

struct CancelledNewChart : Undo, ::testing::WithParamInterface<CancelRoad> {};

TEST_P(CancelledNewChart, KeepsTheUndoThatWasThere) {
  ASSERT_TRUE(Start());
  TypeCell(2, 1, "North");
  TypeCell(1, 2, "Oak");
  TypeCell(2, 2, "4");
  EXPECT_TRUE(EditMenuLooksLike("undo_typing_edit_menu.png")) << "Undo Typing";
  Focus(window_);
  ASSERT_EQ(Key("Escape"), 0);  // types nothing, so it keeps the Undo
  ASSERT_EQ(Key("ctrl+m"), 0);  // New Chart...
  const std::string dialog = WaitForWindow("New Chart");
  ASSERT_FALSE(dialog.empty());
  int width = 0, height = 0;
  ASSERT_TRUE(Size(dialog, &width, &height));
  ASSERT_TRUE(WaitUntilSteady(dialog, Point{0, 0}, width, height));
  if (GetParam().key) {
    Focus(dialog);
    ASSERT_EQ(Key(GetParam().key), 0);
  } else {
    ASSERT_EQ(Click(dialog, kNewChartCancel), 0);
  }
  ASSERT_TRUE(WaitUntilGone("New Chart"));
  Focus(window_);
  EXPECT_TRUE(EditMenuLooksLike("undo_typing_edit_menu.png")) << "still Undo Typing";
  ASSERT_EQ(ChooseFromMenu(window_, "Edit", 0), 0);  // Undo
  const std::string path = home_ + "/cancelled.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 3, 3);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[1][2], "North");
  EXPECT_EQ(saved.cells[2][1], "Oak");
  EXPECT_EQ(saved.cells[2][2], "") << "Undo took the last typing back";
}

// Typing offers its Undo until the notebook is saved; then the Edit menu
// says there is nothing to undo, Command-Z changes nothing (the program
// quits without asking to save) and the saved file holds the typing.
TEST_F(Undo, AfterSaveAsTheEditMenuHasNothingToUndo) {
  ASSERT_TRUE(Start());
  TypeCell(2, 1, "North");
  TypeCell(2, 2, "4");
  EXPECT_TRUE(EditMenuLooksLike("undo_typing_edit_menu.png")) << "Undo Typing";
  const std::string path = home_ + "/kept.qp7";
  Focus(window_);
  ASSERT_EQ(Key("ctrl+shift+s"), 0);
  ASSERT_TRUE(AnswerFileDialog("Save", path));
  ASSERT_FALSE(WaitForWindow("kept.qp7.*").empty());
  Focus(window_);
  EXPECT_TRUE(EditMenuLooksLike("undo_after_save_edit_menu.png")) << "Can't Undo";
  Focus(window_);
  ASSERT_EQ(Key("ctrl+z"), 0);
  ASSERT_EQ(Key("ctrl+q"), 0);
  ASSERT_EQ(WaitForEnd(), 0) << "nothing changed after the save, so nothing asks to be saved";
  journey::SavedSheet saved = journey::ReadSavedSheet(path, 3, 3);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[1][2], "North");
  EXPECT_EQ(saved.cells[2][2], "4");
}

INSTANTIATE_TEST_SUITE_P(Undo, CancelledNewChart,
                         ::testing::Values(CancelRoad{"CancelButton", nullptr}, CancelRoad{"Escape", "Escape"}),
                         [](const ::testing::TestParamInfo<CancelRoad>& info) { return info.param.name; });

}  // namespace
