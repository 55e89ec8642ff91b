// Work is never lost, through the shell's commands: every command that
// changes a notebook can be undone, and after Undo the notebook saves to the
// very bytes it saved to before the command; a cancelled New Chart keeps the
// step Undo had; an entry too long for a cell is refused with an alert that
// gives its length and the limit, and the next click on a cell still works.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/sort_dialog.h"
#include "document/drawing_table.h"
#include "drawing/elements/rect_class.h"
#include "drawing/window/arrangement.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/split_window.h"
#include "drawing/window/window_commands.h"
#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"
#include "foundation/strings.h"
#include "foundation/handles.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/panels.h"
#include "sheet/sheet_popups.h"
#include "sheet/sheet_selection.h"
#include "platform/menus/menus.h"
#include "tests/app/chart_road_fixture.h"
#include "ui/windows/undo.h"

namespace {

using filetest::Command;

constexpr int16_t kFirstPageInPopUp = 3;  // New Chart's destination pop-up: the first page

class UndoRoad : public roadtest::NewChartRoad {
 public:
  using NewChartRoad::ChangeToLine;
  using NewChartRoad::MakeTheColumnChart;

 protected:
  void TearDown() override {
    SetAlignDialogProc(nullptr);
    SetSortDialogHook(nullptr);
    NewChartRoad::TearDown();
  }
  // The notebook's bytes as a save writes them; a save itself would commit
  // the step Undo has.
  static std::string SavedBytes() { return filetest::NotebookBytes(); }
  // The text the Edit menu's first item shows now.
  static std::string UndoItemText() {
    SetUndoMessage(Window());
    MenuRef menu = 0;
    MenuItemIndex item = 0;
    if (!menus::GetIndMenuItemWithCommandID(0, FourCC("undo"), 1, &menu, &item)) return "";
    return menus::GetMenuItemText(menu, item);
  }
  // A new drawing page in front with three rectangles, all selected.
  static void PageWithThreeRectangles() {
    ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);
    WindowRef w = Window();
    for (int i = 0; i < 3; ++i) {
      Handle t = WindowElementTable(w);
      int16_t n = MakeNewElement(w, &t, kKindRect, procs::RefOf(RectClass));
      ASSERT_GE(n, 0);
      ElementRec* e = ElementAt(t, n);
      SetLRect(&e->defining, (60 + 50 * i) * 256, (40 + 30 * i) * 256, (90 + 50 * i) * 256, (140 + 45 * i) * 256);
      e->bounds = e->defining;
      e->attr.graphic.fillPattern = 3;
      e->flags |= kElemSelected;
    }
    GetSelectedInfo(w);
  }
  static void SelectAllOnThePage() {
    Handle t = WindowElementTable(Window());
    for (int16_t n = TableHeader(t)->first; n >= 0; n = ElementAt(t, n)->next) ElementAt(t, n)->flags |= kElemSelected;
    GetSelectedInfo(Window());
  }
  // New Chart answered with the first page chosen in its destination pop-up.
  static void ChooseFirstPageAndOK(EventLoopTimerRef, void*) {
    WindowRef dialog = win::GetModalWindow();
    if (!dialog) return;
    DialogItemListH main = DialogItemsOf(dialog);
    Handle panels = main ? (*main)->panelTable : Handle();
    if (IsValidHdl(panels)) {
      const auto* header = reinterpret_cast<const PanelTableHeader*>(*panels);
      auto* entries = reinterpret_cast<PanelEntry*>(*panels + sizeof(PanelTableHeader));
      for (int16_t i = 0; i < header->count; ++i)
        if (entries[i].dialogNumber == kGalleryPanel && entries[i].items)
          SetItemValue(DialogItemListH(Handle(entries[i].items)), kItemDestination, kFirstPageInPopUp);
    }
    ev::PostKeyDown(36, '\r', 0);
    ev::PostKeyUp(36, '\r', 0);
  }
  static OSStatus NewChartOntoTheFirstPage() { return NewChartAnswered(ChooseFirstPageAndOK); }
  // The front page's pile as the user sees it: each element's kind and box;
  // the sheet's cells when a data sheet is in front.
  static std::vector<std::string> PageAndCells() {
    std::vector<std::string> seen;
    Handle t = IsDrawWindow(Window()) ? WindowElementTable(Window()) : Handle();
    for (int16_t n = TableHeader(t) ? TableHeader(t)->first : -1; n >= 0; n = ElementAt(t, n)->next) {
      const ElementRec* e = ElementAt(t, n);
      seen.push_back(std::to_string(e->kind) + " " + std::to_string(e->bounds.top) + "," +
                     std::to_string(e->bounds.left) + "," + std::to_string(e->bounds.bottom) + "," +
                     std::to_string(e->bounds.right));
    }
    for (int16_t row = 0; row < 10; ++row)
      for (int16_t column = 0; column < 6; ++column) seen.push_back(Text(row, column));
    return seen;
  }
  static int16_t Elements() {
    Handle t = WindowElementTable(Window());
    int16_t count = 0;
    for (int16_t n = TableHeader(t) ? TableHeader(t)->first : -1; n >= 0; n = ElementAt(t, n)->next) ++count;
    return count;
  }
};

// Where two saved notebooks first differ, for the failure's message.
std::string Difference(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return a == b ? "none" : "at byte " + std::to_string(i) + " of " + std::to_string(a.size()) + " and " +
                               std::to_string(b.size());
}

struct UndoCase {
  const char* name;
  std::function<void(UndoRoad*)> before;   // what the notebook holds first
  std::function<void(UndoRoad*)> command;  // the change, as the user makes it
  std::function<void(UndoRoad*)> back = nullptr;  // what the user does after Undo, if anything
  // A command that makes elements: the page is also compared as the user
  // sees it, element by element.
  bool makes = false;
};

// Sort answered with the selection's first column as the first key, and OK.
void SortByTheFirstColumn(WindowRef dialog) {
  ctl::SetControlValue(ItemControlByID(DialogItemsOf(dialog), kSortFirstKeyItem), 2);
  ev::PostKeyDown(36, '\r', 0);
  ev::PostKeyUp(36, '\r', 0);
}

// Align Objects answered with the flags, as its dialog's OK gives them.
int16_t gAlignFlags = 0;
bool AnswerAlign(WindowRef, int16_t* flags) {
  *flags = gAlignFlags;
  return true;
}

TEST_F(UndoRoad, AfterEveryChangingCommandUndoGivesBackTheSavedBytes) {
  auto data = [](UndoRoad* t) {
    t->TypeTheData();
    t->SelectTheBlock();
  };
  auto align = [](int16_t flags) {
    return [flags](UndoRoad*) {
      SelectAllOnThePage();
      gAlignFlags = flags;
      SetAlignDialogProc(AnswerAlign);
      EXPECT_EQ(Command(FourCC("ALGN")), ev::kNoErr);
    };
  };
  // A command of the page with everything selected, or the first or the
  // last rectangle of the pile alone: a drawing page's commands answer
  // "not handled" on to the next handler, so only what they did counts.
  auto page = [](OSType code) {
    return [code](UndoRoad*) {
      SelectAllOnThePage();
      EXPECT_TRUE(Enabled(code));
      Command(code);
    };
  };
  auto one = [](OSType code, bool first) {
    return [code, first](UndoRoad*) {
      Handle t = WindowElementTable(Window());
      ElementAt(t, first ? TableHeader(t)->first : TableHeader(t)->last)->flags |= kElemSelected;
      GetSelectedInfo(Window());
      EXPECT_TRUE(Enabled(code));
      Command(code);
    };
  };
  auto first = [one](OSType code) { return one(code, true); };
  auto last = [one](OSType code) { return one(code, false); };
  // The next step of the user commits the undone one, as any command does.
  auto goOn = [](UndoRoad*) { CommitUndo(Window()); };
  const UndoCase cases[] = {
      // Undo selects the cells it gives back: the selection before is theirs.
      {"typing a cell",
       [data](UndoRoad* t) {
         data(t);
         Select(3, 3, 3, 3);
       },
       [](UndoRoad*) { Type(3, 3, "12.5"); }},
      {"clearing cells", data, [](UndoRoad*) { EXPECT_EQ(Command(FourCC("clea")), ev::kNoErr); }},
      {"cutting cells", data, [](UndoRoad*) { EXPECT_EQ(Command(FourCC("cut ")), ev::kNoErr); }},
      {"pasting cells",
       [data](UndoRoad* t) {
         data(t);
         EXPECT_EQ(Command(FourCC("copy")), ev::kNoErr);
         Select(9, 2, 15, 5);
       },
       [](UndoRoad*) { EXPECT_EQ(Command(FourCC("past")), ev::kNoErr); }},
      {"Sort",
       data,
       [](UndoRoad*) {
         SetSortDialogHook(SortByTheFirstColumn);
         EXPECT_EQ(Command(FourCC("SORT")), ev::kNoErr);
       }},
      {"Align Objects, left edges", [](UndoRoad*) { PageWithThreeRectangles(); }, align(kAlignLeft)},
      {"Align Objects, centres", [](UndoRoad*) { PageWithThreeRectangles(); }, align(kAlignCentreH | kAlignCentreV)},
      {"Align Objects, to the grid", [](UndoRoad*) { PageWithThreeRectangles(); },
       align(kAlignGridFirst | kAlignBottom)},
      {"Clear on a page", [](UndoRoad*) { PageWithThreeRectangles(); }, page(FourCC("clea"))},
      {"Cut on a page", [](UndoRoad*) { PageWithThreeRectangles(); }, page(FourCC("cut "))},
      {"Paste on a page",
       [](UndoRoad*) {
         PageWithThreeRectangles();
         Command(FourCC("copy"));  // a page answers "not handled" on
       },
       page(FourCC("past")), goOn, true},
      {"Duplicate", [](UndoRoad*) { PageWithThreeRectangles(); }, page(FourCC("DUPL")), goOn, true},
      {"Bring to Front", [](UndoRoad*) { PageWithThreeRectangles(); }, first(FourCC("MVFT"))},
      {"Send to Back", [](UndoRoad*) { PageWithThreeRectangles(); }, last(FourCC("MVBK"))},
      {"Bring Forward", [](UndoRoad*) { PageWithThreeRectangles(); }, first(FourCC("MVUP"))},
      {"Send Backward", [](UndoRoad*) { PageWithThreeRectangles(); }, last(FourCC("MVDN"))},
      {"Rotate Right", [](UndoRoad*) { PageWithThreeRectangles(); }, page(FourCC("ROTR"))},
      {"Lock", [](UndoRoad*) { PageWithThreeRectangles(); }, page(FourCC("LOCK"))},
      {"Unlock",
       [](UndoRoad*) {
         PageWithThreeRectangles();
         Command(FourCC("LOCK"));
       },
       page(FourCC("UNLK"))},
      {"Flip Vertically", [](UndoRoad*) { PageWithThreeRectangles(); }, page(FourCC("FLPV"))},
      // From the data sheet onto an empty page made before; the user goes
      // back to the sheet afterwards, which commits the undone step.
      {"New Chart on a page",
       [data](UndoRoad* t) {
         data(t);
         ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);
         PickSheet(kMenuKindData, 1);
       },
       [](UndoRoad*) {
         const int16_t pages = NoteBookPtr(GetCurrentNoteBook())->drawingCount;
         plotInfo.cell = roadtest::kColumnCell;
         EXPECT_EQ(NewChartOntoTheFirstPage(), ev::kNoErr);
         EXPECT_EQ(NoteBookPtr(GetCurrentNoteBook())->drawingCount, pages);
         EXPECT_EQ(Elements(), 1) << "the chart is on the page";

       },
       [](UndoRoad*) {
         EXPECT_EQ(Elements(), 0) << "Undo took the chart away";
         PickSheet(kMenuKindData, 1);
       },
       true},
      // A column chart made and kept, then turned into a line chart.
      {"Change Chart Type",
       [data](UndoRoad* t) {
         data(t);
         t->MakeTheColumnChart();
         CommitUndo(Window());
       },
       [](UndoRoad* t) { t->ChangeToLine(Seen(TheChart())); }},
  };
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.before(this);
    const std::string before = SavedBytes();
    const std::vector<std::string> seen = PageAndCells();
    ASSERT_FALSE(before.empty());
    c.command(this);
    EXPECT_NE(UndoItemText(), "Can\u2019t Undo");
    EXPECT_TRUE(SavedBytes() != before) << "the command changed the notebook";
    ASSERT_EQ(Command(FourCC("undo")), ev::kNoErr);
    if (c.back) c.back(this);
    const std::string after = SavedBytes();
    if (c.makes) {
      EXPECT_EQ(PageAndCells(), seen) << "Undo took the new elements away";
    }
    EXPECT_TRUE(after == before) << "Undo gave the notebook back; difference " << Difference(before, after);
    filetest::answers = {2};  // Don't Save
    CloseTheNotebook();
    ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  }
}

// How the user turns New Chart down once its loop runs: a click on its
// Cancel button, or Escape.
void ClickCancel(EventLoopTimerRef, void*) {
  WindowRef dialog = win::GetModalWindow();
  ControlRef cancel = dialog ? ctl::GetWindowCancelButton(dialog) : ControlRef();
  if (!cancel) return;
  const Rect b = ctl::GetControlBounds(cancel);
  const Point global =
      win::LocalToGlobal(dialog, Point{int16_t((b.top + b.bottom) / 2), int16_t((b.left + b.right) / 2)});
  ev::PostMouseDown(global, 0);
  ev::PostMouseUp(global, 0);
}
void PressEscape(EventLoopTimerRef, void*) {
  if (!win::GetModalWindow()) return;
  ev::PostKeyDown(53, 0x1b, 0);
  ev::PostKeyUp(53, 0x1b, 0);
}
// Command-period first: the gallery keeps every Command key for its own
// shortcuts, so the dialog stays, and Escape then turns it down.
bool gStayedAfterCommandPeriod = false;
void PressCommandPeriodThenEscape(EventLoopTimerRef timer, void*) {
  static int step = 0;
  if (!win::GetModalWindow()) return;
  if (step++ % 2 == 0) {
    ev::PostKeyDown(47, '.', ev::kCmdKey);
    ev::PostKeyUp(47, '.', ev::kCmdKey);
    ev::SetEventLoopTimerNextFireTime(timer, 0.05);
    return;
  }
  gStayedAfterCommandPeriod = true;
  PressEscape(timer, nullptr);
}

// Typing leaves "Undo Typing"; New Chart opened and turned down, each way,
// leaves it, and Undo still takes the typing back.
TEST_F(UndoRoad, CancelInNewChartKeepsTheUndoThatWasThere) {
  const struct {
    const char* name;
    ev::EventLoopTimerProc cancel;
  } ways[] = {{"Cancel", ClickCancel}, {"Escape", PressEscape}, {"Command-period, then Escape", PressCommandPeriodThenEscape}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    Type(1, 2, "North");
    Type(2, 1, "Oak");
    Type(2, 2, "4");
    const std::string undo = UndoItemText();
    EXPECT_EQ(undo, "Undo Typing");
    EXPECT_EQ(NewChartAnswered(way.cancel), ev::kNoErr);
    EXPECT_EQ(win::GetModalWindow(), WindowRef()) << "the dialog was turned down";
    EXPECT_EQ(UndoItemText(), undo);
    ASSERT_EQ(Command(FourCC("undo")), ev::kNoErr);
    tCell cell{};
    CellGet(Sheet()->data, &cell, 2, 2);
    EXPECT_EQ(cell.flags & (kCellValue | kCellText), 0) << "the last typed value went with Undo";
    EXPECT_EQ(Text(2, 1), "Oak");
    SaveAs(home_ + "/Undo.qp7");
    CloseTheNotebook();
    ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  }
  EXPECT_TRUE(gStayedAfterCommandPeriod) << "Command-period left the dialog open";
}

// Undo takes the new chart off its page, Redo puts it back, and the Edit
// menu names the step both ways.
TEST_F(UndoRoad, ANewChartUndoneComesBackWithRedo) {
  TypeTheData();
  SelectTheBlock();
  plotInfo.cell = roadtest::kColumnCell;
  ASSERT_EQ(NewChartAnswered(), ev::kNoErr);
  ASSERT_EQ(Elements(), 1);
  EXPECT_EQ(UndoItemText(), "Undo New Chart");
  ASSERT_EQ(Command(FourCC("undo")), ev::kNoErr);
  EXPECT_EQ(Elements(), 0);
  EXPECT_EQ(UndoItemText(), "Redo New Chart");
  ASSERT_EQ(Command(FourCC("undo")), ev::kNoErr);
  ASSERT_EQ(Elements(), 1);
  const ElementRec* chart = TheChart();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(Seen(chart).kind, kColumnKind);
  EXPECT_EQ(UndoItemText(), "Undo New Chart");
  SaveAs(home_ + "/Redone.qp7");
  CloseTheNotebook();
}

// A save keeps what the notebook holds: Save, Save As and a Save As turned
// down in its dialog each commit the step Undo had, the Edit menu then says
// there is nothing to undo, and Undo leaves the typed cell as it is.
TEST_F(UndoRoad, ASaveCommitsTheStepUndoHad) {
  const std::string path = home_ + "/Kept.qp7";
  const struct {
    const char* name;
    std::function<void()> save;
  } roads[] = {
      {"Save of a named notebook",
       [path] {
         EXPECT_EQ(Command(FourCC("save")), ev::kNoErr);
         EXPECT_FALSE(Dirty());
       }},
      {"Save As", [path] { SaveAs(path); }},
      {"Save As cancelled in its dialog",
       [] {
         nav::PushHeadlessReply({false, {}, 0, -1, {}, {}});  // Cancel
         Command(FourCC("svas"));  // a Save As turned down answers "not done"
         EXPECT_TRUE(Dirty()) << "nothing was saved";
       }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    SaveAs(path);
    Type(2, 2, "North");
    ASSERT_EQ(UndoItemText(), "Undo Typing");
    road.save();
    EXPECT_EQ(UndoItemText(), "Can\u2019t Undo");
    EXPECT_FALSE(Enabled(FourCC("undo")));
    Command(FourCC("undo"));
    EXPECT_EQ(Text(2, 2), "North") << "the saved entry stays";
    filetest::answers = {2};  // Don't Save
    CloseTheNotebook();
    ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  }
}

// 400 characters typed into a cell and Return: an alert gives the entry's
// length and the limit, the cell stays as it was and the text stays in the
// edit line; Return again only beeps. A click on another cell then chooses
// it, the entry given up without the alert coming back, and typing there
// works. A long entry never refused before is given up on a click with the
// alert, once.
TEST_F(UndoRoad, ALongEntryIsRefusedWithItsLengthAndTheSheetGoesOnAnswering) {
  const std::string longText(400, 'w');
  Type(2, 2, longText);
  ASSERT_FALSE(filetest::asked.empty()) << "an alert says why";
  EXPECT_NE(filetest::asked.back().find("400"), std::string::npos) << filetest::asked.back();
  EXPECT_NE(filetest::asked.back().find("255"), std::string::npos) << filetest::asked.back();
  EXPECT_EQ(Text(2, 2), "");
  EXPECT_EQ(Sheet()->currentRow, 2);
  EXPECT_EQ(ctl::GetEditText(ControlRef(WindowStatePtr(Window())->editText)), longText);

  const size_t alerts = filetest::asked.size();
  const uint32_t beeps = ev::BeepCount();
  ASSERT_TRUE(SheetKey(Window(), kKeyReturn, 0));
  EXPECT_EQ(filetest::asked.size(), alerts) << "refused again: no second alert";
  EXPECT_EQ(ev::BeepCount(), beeps + 1) << "but a beep";

  ClickCell(5, 3);
  EXPECT_EQ(filetest::asked.size(), alerts) << "the click gives the entry up without the alert again";
  EXPECT_EQ(Sheet()->currentRow, 5);
  EXPECT_EQ(Sheet()->currentColumn, 3);
  EXPECT_EQ(ctl::GetEditText(ControlRef(WindowStatePtr(Window())->editText)), "");
  Type(5, 3, "Elm");
  EXPECT_EQ(Text(5, 3), "Elm");
  EXPECT_EQ(Text(2, 2), "") << "the long entry was given up";

  // Typed long and clicked away at once: told once, on the click.
  ClickCell(6, 3);
  ctl::SetEditText(ControlRef(WindowStatePtr(Window())->editText), longText);
  MakeEditDirty();
  ClickCell(7, 3);
  EXPECT_EQ(filetest::asked.size(), alerts + 1);
  EXPECT_EQ(Sheet()->currentRow, 7);
  EXPECT_EQ(Text(6, 3), "");
}

}  // namespace
