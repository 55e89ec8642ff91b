// The Draw menu's object commands and the page commands on a drawing page,
// run through their command-table rows as the menus run them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/command_table.h"
#include "app/drawing_object_commands.h"
#include "document/drawing_table.h"
#include "drawing/tools/set_all_text_dialog.h"
#include "drawing/tools/shadow_dialog.h"
#include "drawing/window/pictograph_commands.h"
#include "text/elements/text_class.h"
#include "text/text_element.h"
#include "drawing/window/selection_summary.h"
#include "platform/graphics/quickdraw.h"
#include "platform/memory/fourcc.h"
#include "tests/support/dialog_script.h"
#include "ui/dialogs/dialog_items.h"
#include "tests/support/recorded_pictures.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/undo.h"
#include "tests/drawing/window/drawing_page_fixture.h"
#include "tests/support/dialog_flippers.h"

namespace {

// Runs drawing commands by looking up a four-character code in the command table and calling that
// row's check and action procedures directly, with no menu choice made. The tests put elements on
// a page, select them, ask whether a command is offered, run it, then read back the element table,
// notebook flags or menu marks. Selection lives in two places, the element flag and the window's
// summary, so a test that changes the flag calls GetSelectedInfo before it relies on the next
// check.
class DrawingObjects : public drawfixture::DrawingPage {
 protected:
  void SetUp() override {
    DrawingPage::SetUp();
    InstallDialogFlippers();  // as the program's start-up does
  }
  // Packs the first character into the highest byte, so "MVFT" gives 0x4D564654. The uint8_t casts
  // stop a negative char from spreading into the higher bytes. The string needs at least four
  // characters.
  static MenuCommand Code(const char* c) {
    return MenuCommand(uint8_t(c[0])) << 24 | MenuCommand(uint8_t(c[1])) << 16 | MenuCommand(uint8_t(c[2])) << 8 |
           MenuCommand(uint8_t(c[3]));
  }
  // Returns the row's own answer, or -1 when the row or its check is absent, which matches neither
  // the 0 nor the 1 the tests expect. EXPECT_TRUE does not stop the function, hence the second
  // test of row. Pass a menu when the check's marks or title matter.
  static int16_t Check(const char* c, MenuRef menu = 0) {
    const AppCommandEntry* row = FindCommandRow(Code(c));
    EXPECT_TRUE(row && IsRowBuilt(*row)) << c;
    return row && row->check ? row->check(menu, Code(c)) : -1;
  }
  // Does not call the check first, so a test can run a command that its check has just refused.
  static int16_t Do(const char* c) {
    const AppCommandEntry* row = FindCommandRow(Code(c));
    return row && row->doProc ? row->doProc(Code(c)) : -1;
  }
  // Adds to the selection and never clears it; deselecting means clearing kElemSelected by hand.
  // The summary is refreshed once, after the last flag is set.
  void Select(std::initializer_list<int16_t> elements) {
    for (int16_t n : elements) Element(n)->flags |= kElemSelected;
    GetSelectedInfo(window);
  }
  // Walks the chain from the header's first element until a negative index, giving element numbers
  // in stacking order rather than in order of creation.
  std::vector<int16_t> Pile() const {
    std::vector<int16_t> order;
    for (int16_t n = TableHeader(table())->first; n >= 0; n = Element(n)->next) order.push_back(n);
    return order;
  }
  uint32_t NotebookFlags() const { return NoteBookPtr(notebook())->flags; }
};

TEST_F(DrawingObjects, StackingCommandsDoNothingWithOneElement) {
  int16_t only = AddRect(10, 10, 50, 50);
  Select({only});
  for (const char* c : {"MVFT", "MVBK", "MVUP", "MVDN"}) {
    EXPECT_EQ(Check(c), 0) << c;
    // The handler itself must return 0 here, not merely be disabled in the menu.
    EXPECT_EQ(Do(c), 0) << c;
  }
  EXPECT_EQ(Pile(), (std::vector<int16_t>{only}));

  int16_t second = AddRect(60, 60, 90, 90);
  GetSelectedInfo(window);
  EXPECT_EQ(Check("MVFT"), 1);
  EXPECT_EQ(Do("MVFT"), 1);
  // The element brought to the front comes last in the chain, so the list runs from back to front.
  EXPECT_EQ(Pile(), (std::vector<int16_t>{second, only}));
}

TEST_F(DrawingObjects, BulletTextAndMastersCannotBeRotated) {
  struct Case {
    int16_t kind;
    bool turns;
  } cases[] = {{kKindRect, true}, {49, false}, {102, false}, {15, false}, {122, false}};
  for (const Case& c : cases) {
    int16_t n = AddRect(10, 10, 50, 50);
    // Only the kind changes on an otherwise identical rectangle, so a differing answer can come
    // from nothing else.
    Element(n)->kind = c.kind;
    Select({n});
    EXPECT_EQ(Check("ROTR"), c.turns) << c.kind;
    EXPECT_EQ(Check("ROTO"), c.turns) << c.kind;
    if (!c.turns) {
      EXPECT_EQ(Check("FLPH"), 0) << c.kind;
    }
    // Elements of earlier rounds stay in the table, so each is deselected to leave the next round
    // with a single selection.
    Element(n)->flags &= ~kElemSelected;
    GetSelectedInfo(window);
  }
}

TEST_F(DrawingObjects, PaperBoundsAndHideMarksFollowTheNotebookAndFlipIt) {
  MenuRef menu = menus::NewMenu(135, "Draw");
  struct Case {
    const char* command;
    uint32_t flag;
  } cases[] = {{"SHWP", kNotebookPaperBounds}, {"SHLI", kNotebookHidesTemplates},
               {"HSLY", kNotebookHidesTemplates}, {"HSBG", kNotebookHidesBackgrounds}};
  for (const Case& c : cases) menus::AppendMenuItem(menu, c.command, Code(c.command));
  for (const Case& c : cases) {
    const char* code = c.command;
    MenuItemIndex item = 0;
    MenuRef m = 0;
    ASSERT_TRUE(menus::GetIndMenuItemWithCommandID(menu, Code(c.command), 1, &m, &item));
    // The starting state is read, not assumed. If the flag is clear, the mark goes from none to a
    // check mark after the first Do, and the second Do clears the flag again. Two rows share
    // kNotebookHidesTemplates, and this round trip leaves it as it was for the next one.
    bool was = NotebookFlags() & c.flag;
    EXPECT_EQ(Check(code, menu), 1) << c.command;
    EXPECT_EQ(menus::GetItemMark(menu, item), was ? menus::kCheckMark : menus::kNoMark) << c.command;
    EXPECT_EQ(Do(code), 1);
    EXPECT_EQ(bool(NotebookFlags() & c.flag), !was) << c.command;
    // Called for its effect on the menu: the check sets the mark, so it must run again after the
    // flag flips.
    Check(code, menu);
    EXPECT_EQ(menus::GetItemMark(menu, item), was ? menus::kNoMark : menus::kCheckMark) << c.command;
    Do(code);
    EXPECT_EQ(bool(NotebookFlags() & c.flag), was) << c.command;
  }
  menus::DisposeMenu(menu);
}

TEST_F(DrawingObjects, InsertEquationIsOfferedOnADrawingPage) { EXPECT_EQ(Check("INSE"), 1); }

TEST_F(DrawingObjects, ExcludeAndIncludeMarkAndChangeThePageShown) {
  MenuRef menu = menus::NewMenu(140, "Slides");
  MenuItemIndex exclude = menus::AppendMenuItem(menu, "Exclude", FourCC("EXCP"));
  MenuItemIndex include = menus::AppendMenuItem(menu, "Include", FourCC("INCP"));
  DrawingRec* page = nullptr;
  // Fetches the page record again on each call, so the answer reflects the command just run. A
  // null record counts as not excluded.
  auto Excluded = [&] {
    IDtoPDrawHandle(notebook(), pageId, &page);
    return page && (page->kind & kDrawingExcludedFromShow);
  };
  EXPECT_FALSE(Excluded());
  EXPECT_EQ(Check("EXCP", menu), 1);
  EXPECT_EQ(Check("INCP", menu), 1);
  EXPECT_EQ(menus::GetItemMark(menu, exclude), menus::kNoMark);
  EXPECT_EQ(menus::GetItemMark(menu, include), menus::kCheckMark);
  EXPECT_EQ(Do("EXCP"), 1);
  EXPECT_TRUE(Excluded());
  Check("EXCP", menu);
  Check("INCP", menu);
  EXPECT_EQ(menus::GetItemMark(menu, exclude), menus::kCheckMark);
  EXPECT_EQ(menus::GetItemMark(menu, include), menus::kNoMark);
  EXPECT_EQ(Do("INCP"), 1);
  EXPECT_FALSE(Excluded());
  menus::DisposeMenu(menu);
}

TEST_F(DrawingObjects, GroupingNeedsTwoAndMakesOneGroup) {
  int16_t a = AddRect(10, 10, 50, 50), b = AddRect(60, 60, 90, 90);
  Select({a});
  EXPECT_EQ(Check("GRUP"), 0);
  // The first element is still selected from the step before, so this brings the count to two.
  Select({a, b});
  EXPECT_EQ(Check("GRUP"), 1);
  EXPECT_EQ(Do("GRUP"), 1);
  std::vector<int16_t> pile = Pile();
  // Both rectangles leave the top-level chain and the group alone takes their place.
  ASSERT_EQ(pile.size(), 1u);
  EXPECT_EQ(Element(pile[0])->kind, kKindGroup);
}

TEST_F(DrawingObjects, DialogCommandsAreOfferedForASelectionAndCancelChangesNothing) {
  int16_t n = AddRect(10, 10, 50, 50);
  Element(n)->kind = kKindPolygon;
  for (const char* c : {"OBJA", "SHDW", "BLND", "DASH"}) EXPECT_EQ(Check(c), 0) << c << " with nothing selected";
  Select({n});
  for (const char* c : {"OBJA", "SHDW", "BLND", "DASH", "CNPG", "SNPO"}) EXPECT_EQ(Check(c), 1) << c;
  // A copy by value, since Element(n) gives access to the live record that the commands could
  // change.
  const ElementRec before = *Element(n);
  struct Case {
    const char* command;
    dialogscript::Step answer;
  } const kCases[] = {{"DASH", dialogscript::PressEscape()},
                      {"SHDW", dialogscript::Click(kShCancel)},
                      {"BLND", dialogscript::PressEscape()}};
  for (const Case& c : kCases) {
    // Starts at -1 so that the 0 expected below must come from the command having run and reported
    // a cancel.
    int16_t done = -1;
    dialogscript::Answer({c.answer}, [&] { done = Do(c.command); });
    EXPECT_EQ(done, 0) << c.command << " cancelled";
    EXPECT_EQ(std::memcmp(&Element(n)->attr, &before.attr, sizeof before.attr), 0) << c.command;
  }

  // Editing a polygon's points needs no dialog and is titled for polygons.
  MenuRef menu = menus::NewMenu(135, "Draw");
  MenuItemIndex item = menus::AppendMenuItem(menu, "Edit", FourCC("EDTP"));
  // The check also rewrites the item's text, which was appended as plain "Edit".
  EXPECT_EQ(Check("EDTP", menu), 1);
  EXPECT_EQ(menus::GetMenuItemText(menu, item), "Edit Polygon Points");
  EXPECT_EQ(Do("EDTP"), 1);
  EXPECT_NE(Element(n)->flags & kElemEditingPoints, 0u);
  menus::DisposeMenu(menu);
}

TEST_F(DrawingObjects, APictureOnTheClipboardPastesAsThePictographOfOneSelectedShape) {
  int16_t a = AddRect(10, 10, 50, 50), b = AddRect(60, 60, 90, 90);
  QPClearScrap();
  Select({a});
  EXPECT_EQ(Check("PSTP"), 0) << "nothing to paste";
  std::string pict = pictures::Record(Rect{0, 0, 20, 20}, [] { gfx::PaintRect(Rect{2, 2, 18, 18}); });
  QPPutScrap(int32_t(pict.size()), scrap::kPictureFlavor, pict.data());
  EXPECT_EQ(Check("PSTP"), 1);
  Select({a, b});
  EXPECT_EQ(Check("PSTP"), 0) << "two selected";
  // Back to one selected shape, with the summary refreshed to match.
  Element(b)->flags &= ~kElemSelected;
  GetSelectedInfo(window);

  EXPECT_EQ(Check("PCTO"), 0) << "no pictograph yet";
  EXPECT_EQ(Do("PSTP"), 1);
  EXPECT_NE(Element(a)->flags & kElemSecondIsTable, 0u);
  EXPECT_NE(TableHeader(Element(a)->second), nullptr);
  Element(a)->attr.graphic.blend = 179;
  GetSelectedInfo(window);
  // The options are a dialog; without one the command is not offered.
  EXPECT_EQ(Check("PCTO"), 0) << "no options dialog";
  PictoCommandServices picto{};
  // PCTO is only checked, never run, in this test, so the stub has to exist but its answer is not
  // used.
  picto.pictoDialog = [](WindowRef, GraphicElement*, int16_t, Handle, int16_t*) { return false; };
  SetPictoCommandServices(&picto);
  EXPECT_EQ(Check("PCTO"), 1);
  // Withdraws the services before the local picto goes out of scope, so no later test finds this
  // dialog.
  SetPictoCommandServices(nullptr);
  QPClearScrap();
}

}  // namespace

namespace {

// A shadow given by Draw > Shadow or with Apply to All Text is one undo
// step for the graphic and the text shadow together.
TEST_F(DrawingObjects, AShadowIsOneUndoStep) {
  int16_t n = AddRect(10, 10, 50, 50);
  Select({n});
  using namespace dialogscript;
  int16_t done = -1;
  // The shadow dialog: a shadow instead of none, then OK.
  Answer({Click(kShNone), PressReturn()}, [&] { done = Do("SHDW"); });
  ASSERT_EQ(done, 1);
  EXPECT_EQ(Element(n)->attr.graphic.shadow.kind, 1);
  DoUndo(window);
  EXPECT_EQ(Element(n)->attr.graphic.shadow.kind, 0) << "one Undo takes the shadow back";

  // Text > Apply to All Text on a selected text, its drop shadow turned
  // over in the shadow dialog: the text and its shadow change together.
  Element(n)->flags &= ~kElemSelected;
  Handle t = table();
  const int16_t text = MakeNewElement(window, &t, kKindText, procs::RefOf(TXClass));
  // Coordinates are scaled by 256, so 60 is stored as 15360.
  SetLRect(&Element(text)->bounds, 60 * 256, 10 * 256, 80 * 256, 90 * 256);
  Element(text)->defining = Element(text)->bounds;
  Element(text)->flags |= kElemText;
  ASSERT_TRUE(InitATXClassObject(uint32_t(window), t, text, "Sales"));
  Select({text});
  const TextElement before = Element(text)->attr.text;
  // Four steps for two nested dialogs: open the shadow dialog, flip its "none" setting, accept it
  // with the first Return, then accept the outer dialog with the second.
  Answer({Click(kSaDropShadow), Click(kShNone), PressReturn(), PressReturn()}, [&] { done = Do("TEXA"); });
  ASSERT_EQ(done, 1);
  EXPECT_NE(Element(text)->attr.text.shadow.kind, before.shadow.kind);
  DoUndo(window);
  // Compares the whole text attribute byte for byte, so a single undo must restore every field,
  // not just the shadow.
  EXPECT_EQ(std::memcmp(&Element(text)->attr.text, &before, sizeof before), 0) << "one Undo takes it all back";
}

}  // namespace
