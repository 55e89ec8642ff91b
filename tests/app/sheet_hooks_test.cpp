// The notebook window as start-up leaves it: the button strip at the
// bottom, pages made and chosen from the sheet pop-ups with the title
// following, sheet labels, the corner box and the column-boundary cursor,
// and the shell's entries the data sheet and the toolbar reach.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <string>

#include "app/sheet_hooks.h"
#include "app/shell_kit_hooks.h"
#include "app/toolbar_items.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "file_commands_fixture.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/windows/windows.h"
#include "prefs/prefs_file.h"
#include "sheet/button_strip.h"
#include "sheet/cell_entry.h"
#include "sheet/sheet_popups.h"
#include "sheet/sheet_services.h"
#include "sheet/structure_edits.h"
#include "foundation/unitext.h"
#include "tests/support/dialog_script.h"
#include "tests/support/reference_images.h"
#include "ui/windows/help_tags.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_events.h"

namespace {

using filetest::Command;

class SheetHooks : public filetest::Files {
 protected:
  void SetUp() override {
    Files::SetUp();
    ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  }
  void TearDown() override {
    filetest::answers = {2};  // Don't Save
    if (Window()) { EXPECT_EQ(Command(FourCC("clos")), ev::kNoErr); }
    Files::TearDown();
  }
  static WindowRef Window() { return GetCurrentDocumentWindow(); }
  static ASheetToken Front() {
    ASheetToken token;
    GetFrontSheet(Window(), &token);
    return token;
  }
  static std::string Title() { return win::GetWindowTitle(Window()); }
  static std::string Suffix() {
    std::string t = Title();
    size_t colon = t.rfind(':');
    return colon == std::string::npos ? t : t.substr(colon + 1);
  }
  static int16_t Pages() {
    int16_t n = 0;
    Handle notebook = GetCurrentNoteBook();
    for (int16_t i = 0; i < NoteBookPtr(notebook)->drawingCount; ++i)
      if (!(DrawingAtIndex(notebook, i)->kind & kDrawingFamilyMask)) ++n;
    return n;
  }
  static void Redraw() {
    WindowRef w = Window();
    gfx::SetPort(win::GetWindowPort(w));
    win::InvalWindowRect(w, win::GetWindowPortBounds(w));
    UpdateWindow(w, false);
  }
  static void ExpectWindowLike(const std::string& name) {
    Redraw();
    cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(Window()));
    refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/" + name + ".png",
                                                              std::string(QP_BUILD_DIR) + "/" + name + ".png", 64);
    EXPECT_LT(d.farFraction, 0.01) << name;
  }
  static int32_t ContentClick(Point where, int32_t clicks = 1, uint16_t modifiers = 0) {
    WindowClickParams click{};
    click.where = MessagePoint{where.v, where.h};
    click.modifiers = modifiers;
    click.clickCount = clicks;
    return SendWindowMessage(Window(), kMsgContentClick, intptr_t(&click));
  }
};

// New pages come from the menu's command and are reached from the page
// pop-up of the strip's title button and of the toolbar; the window title
// names the page in front, and the data sheet again when it comes back.
TEST_F(SheetHooks, NewPagesAreMadeAndChosenFromThePopUpsAndTheTitleFollows) {
  EXPECT_EQ(Suffix(), "Data");
  const int16_t pages = Pages();
  ASSERT_TRUE(Enabled(FourCC("CVNS")));
  ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);
  ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);
  ASSERT_EQ(Pages(), pages + 2);
  EXPECT_EQ(Front().kind, kTokenDrawing);
  // The page keeps the strip's width beside its scroll bar, so that a click
  // on the strip reaches its buttons.
  EXPECT_GT(WindowStatePtr(Window())->scrollAreaH, 0);
  EXPECT_TRUE(Dirty());
  const int16_t second = Front().id;
  DrawingRec* d = nullptr;
  ASSERT_TRUE(IDtoPDrawHandle(GetCurrentNoteBook(), second, &d) && d);
  const std::string secondName(reinterpret_cast<const char*>(d->name + 1), d->name[0]);
  EXPECT_EQ(Suffix(), "Drawing") << Title();

  // The strip's page pop-up: item 1 is the first page.
  PickSheet(kMenuKindPage, 1);
  const int16_t first = Front().id;
  EXPECT_NE(first, second);
  EXPECT_EQ(Front().kind, kTokenDrawing);
  // The toolbar's page pop-up has its heading first: item 3 + n - 1 is page n.
  PickSheet(kMenuKindPage, int16_t(pages + 2));
  EXPECT_EQ(Front().id, second);
  EXPECT_EQ(NoteBookPtr(GetCurrentNoteBook())->lastPageId, second);

  PickSheet(kMenuKindData, 1);
  EXPECT_EQ(Front().kind, kTokenDataSheet);
  EXPECT_EQ(Suffix(), "Data");
  EXPECT_FALSE(secondName.empty());
}

// The strip is laid out and drawn at the window's foot, with the data view
// pressed; its help tags read the buttons laid out.
TEST_F(SheetHooks, TheWindowShowsItsButtonStripAndItsTagsReadIt) {
  win::SizeWindow(Window(), 600, 300, false);
  SendWindowMessage(Window(), kMsgSizeStructure, 0);
  ExpectWindowLike("sheet_hooks_strip");
  const ButtonTable& strip = SBarButtons();
  const Rect port = gfx::GetPortBounds(win::GetWindowPort(Window()));
  int16_t laidOut = 0;
  for (const SheetButton& b : strip.buttons) {
    if (b.id == kDataViewButton) { EXPECT_TRUE(b.state & kButtonPressed); }
    if (b.rect.right > 0 && b.rect.bottom == port.bottom + 1) ++laidOut;
  }
  EXPECT_GE(laidOut, 7);
  ASSERT_NE(WindowKit().buttonStrip, nullptr);
  Handle records = WindowKit().buttonStrip();
  ASSERT_TRUE(records);
  int16_t count = 0;
  std::memcpy(&count, *records, 2);
  EXPECT_EQ(count, laidOut);
  StripButton title{};
  bool found = false;
  for (int16_t i = 0; i < count; ++i) {
    std::memcpy(&title, *records + 2 + i * sizeof(StripButton), sizeof title);
    if ((found = title.id == kTitleButton)) break;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(title.helpIndex, 55);
  unsigned char text[256];
  QPGetIndString(text, kHelpTagStrings, title.helpIndex);
  EXPECT_GT(text[0], 0) << "the title button's tag has a text";
}

// Sheet Labels is offered over a data sheet, marks itself and shows row 0
// and column 0 as the labels.
TEST_F(SheetHooks, SheetLabelsShowsTheFirstRowAndColumnAsLabels) {
  Type(0, 1, "Height");
  Type(0, 2, "Weight");
  Type(1, 0, "Ann");
  Type(2, 0, "Bob");
  Type(1, 1, "1.62");
  Type(2, 2, "81");
  Select(1, 1, 1, 1);
  ASSERT_TRUE(Enabled(FourCC("LBLV")));
  win::SizeWindow(Window(), 600, 300, false);
  SendWindowMessage(Window(), kMsgSizeStructure, 0);
  ASSERT_EQ(Command(FourCC("LBLV")), ev::kNoErr);
  EXPECT_TRUE(NoteBookPtr(GetCurrentNoteBook())->flags & kNotebookLabels);
  ExpectWindowLike("sheet_hooks_labels");
  ASSERT_EQ(Command(FourCC("LBLV")), ev::kNoErr);
  EXPECT_FALSE(NoteBookPtr(GetCurrentNoteBook())->flags & kNotebookLabels);
  // Over a page the command is not offered.
  ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);
  EXPECT_FALSE(Enabled(FourCC("LBLV")));
}

// The corner box selects the used cells; a column boundary shows the
// column-width cursor and elsewhere the arrow.
TEST_F(SheetHooks, TheCornerBoxSelectsAllAndABoundaryShowsTheWidthCursor) {
  Type(1, 1, "1");
  Type(4, 3, "2");
  Select(2, 2, 2, 2);
  const WStateData* s = WindowStatePtr(Window());
  const Rect active = s->activeRect;
  ContentClick(Point{int16_t(active.top - s->topHeader / 2), int16_t(active.left - s->leftHeader / 2)});
  const SheetRec* sheet = Sheet();
  EXPECT_EQ(sheet->selTop, 0);
  EXPECT_EQ(sheet->selLeft, 0);
  EXPECT_EQ(sheet->selBottom, 4);
  EXPECT_EQ(sheet->selRight, 3);

  win::SelectWindow(Window());
  const int16_t labelRow = int16_t(active.top - s->topHeader / 2);
  int16_t boundary = -1;
  for (int16_t h = int16_t(active.left + 4); h < active.right && boundary < 0; ++h)
    if (IsCursorOnLine(Window(), Point{labelRow, h})) boundary = h;
  ASSERT_GE(boundary, 0);
  auto Hover = [](Point local) {
    Point global = win::LocalToGlobal(Window(), local);
    SendWindowMessage(Window(), kMsgMouseMoved, intptr_t(&global));
    return ev::GetCursorState();
  };
  ev::CursorState on = Hover(Point{labelRow, boundary});
  EXPECT_TRUE(on.fromResource);
  EXPECT_EQ(on.number, 1001);
  ev::CursorState off = Hover(Point{int16_t(active.top + 30), int16_t(boundary + 20)});
  EXPECT_FALSE(off.fromResource);
  EXPECT_EQ(off.number, ev::kThemeArrowCursor);
}

// What the sheet and the toolbar reach of the shell is there: new pages,
// the strip's text-button checks, the formula entry, the cell drag, and
// the toolbar's chart option menus; Update Charts runs over a data sheet.
TEST_F(SheetHooks, StartUpGivesTheSheetItsShellEntries) {
  const DataSheetServices& d = DataSheet();
  EXPECT_NE(d.makeNewDrawingWindow, nullptr);
  EXPECT_NE(d.addSheetDo, nullptr);
  EXPECT_NE(d.appendNewOutlineItem, nullptr);
  EXPECT_NE(d.formulaItemDo, nullptr);
  EXPECT_NE(d.dragStuff, nullptr);
  EXPECT_NE(d.shellCommandCheck, nullptr);
  // A new background made through the sheet's entry answers its ID.
  const int16_t id = d.makeNewDrawingWindow(GetCurrentNoteBook(), 1);
  ASSERT_GT(id, 0);
  DrawingRec* made = nullptr;
  ASSERT_TRUE(IDtoPDrawHandle(GetCurrentNoteBook(), id, &made) && made);
  EXPECT_TRUE(made->kind & kDrawingBackground);
  // A new data sheet from the strip's new button is shown at once.
  const int16_t sheets = NoteBookPtr(GetCurrentNoteBook())->sheetCount;
  EXPECT_EQ(ChooseNewSheet(kMenuKindData), 1);
  EXPECT_EQ(NoteBookPtr(GetCurrentNoteBook())->sheetCount, sheets + 1);
  EXPECT_EQ(Front().kind, kTokenDataSheet);
  EXPECT_EQ(Front().id, Sheet()->id);

  EXPECT_FALSE(Enabled(FourCC("UPDT")));  // a notebook without charts has nothing to update
  // The data view's sort and transpose buttons follow their commands' checks.
  const SheetButton sort{10256, 0, kPushButton, 0, {}, 0}, transpose{10257, 0, kPushButton, 0, {}, 0};
  EXPECT_EQ(SendWindowMessage(Window(), kMsgCheckButton, intptr_t(&sort)), 1);
  EXPECT_EQ(SendWindowMessage(Window(), kMsgCheckButton, intptr_t(&transpose)), 1);
  ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);
  EXPECT_FALSE(Enabled(FourCC("UPDT")));  // charts are updated from their data
  EXPECT_EQ(d.shellCommandCheck(10256), 0);
}

// Rename names the sheet or page in front: the strip's title button shows
// the new name and the notebook is changed; a cancel changes nothing.
TEST_F(SheetHooks, RenameNamesTheSheetOrPageInFrontAndTheStripShowsIt) {
  constexpr int16_t kNameField = 4;
  win::SizeWindow(Window(), 600, 300, false);
  auto rename = [](const std::string& name, bool ok) {
    dialogscript::Answer({dialogscript::Type(kNameField, name),
                          ok ? dialogscript::PressReturn() : dialogscript::PressEscape()},
                         [] { EXPECT_EQ(Command(FourCC("VNPG")), ev::kNoErr); });
  };
  auto name = [](const uint8_t* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); };
  ASSERT_TRUE(Enabled(FourCC("VNPG")));
  SetDirty(0);
  rename("Heights", true);
  EXPECT_EQ(name(Sheet()->name), "Heights");
  Redraw();
  EXPECT_EQ(StripTitle(), "Heights");
  EXPECT_TRUE(Dirty());

  ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);
  const int16_t page = Front().id;
  SetDirty(0);
  rename("Summary", false);
  EXPECT_FALSE(Dirty());
  rename("Summary", true);
  DrawingRec* d = nullptr;
  ASSERT_TRUE(IDtoPDrawHandle(GetCurrentNoteBook(), page, &d) && d);
  EXPECT_EQ(name(d->name), "Summary");
  Redraw();
  EXPECT_EQ(StripTitle(), "Summary");
  EXPECT_TRUE(Dirty());
}

// A new sheet takes the font of the notebook's latest sheet of its family:
// data sheets from data sheets, text sheets from text sheets and the outline.
TEST_F(SheetHooks, ANewSheetTakesTheFontOfTheLatestSheetOfItsFamily) {
  Handle notebook = GetCurrentNoteBook();
  SheetRec* data = Sheet();
  data->font = 21, data->size = 14, data->style = 1, data->textColor = 3;
  ASSERT_EQ(ChooseNewSheet(kMenuKindData), 1);
  const SheetRec* made = Sheet();
  EXPECT_EQ(made->font, 21);
  EXPECT_EQ(made->size, 14);
  EXPECT_EQ(made->style, 1);
  EXPECT_EQ(made->textColor, 3);
  // The newest data sheet wins over the older one; a text sheet is no data
  // sheet's model.
  SheetRec* newest = Sheet();
  newest->font = 22;
  const int16_t newestId = newest->id;
  SheetRec* other = nullptr;
  for (int16_t i = 0; i < NoteBookPtr(notebook)->sheetCount; ++i)
    if (SheetAtIndex(notebook, i)->id != newestId && !(SheetAtIndex(notebook, i)->flags & kSheetNotDataMask))
      other = SheetAtIndex(notebook, i);
  ASSERT_NE(other, nullptr);
  other->font = 23;
  ASSERT_EQ(ChooseNewSheet(kMenuKindData), 1);
  EXPECT_EQ(Sheet()->font, 22);
}

// The Data Series pop-up's items set the series orientation; the window
// kit's services answer from the preferences.
TEST_F(SheetHooks, StartUpFillsTheSmallerServicesOfTheSheetAndTheKit) {
  const DataSheetServices& d = DataSheet();
  ASSERT_NE(d.seriesItemDo, nullptr);
  EXPECT_EQ(d.seriesItemDo(2), 1);
  EXPECT_EQ(Sheet()->flags & 0x40u, 0u);
  EXPECT_EQ(d.seriesItemDo(1), 1);
  EXPECT_NE(Sheet()->flags & 0x40u, 0u);
  EXPECT_EQ(d.seriesItemDo(3), 0);
  ASSERT_NE(d.undoItemCheck, nullptr);
  EXPECT_EQ(d.undoItemCheck(), 0);  // nothing typed yet

  const WindowKitServices& kit = WindowKit();
  ASSERT_NE(kit.preferenceFlags, nullptr);
  ASSERT_TRUE(currentPrefs);
  const uint32_t flags = (*currentPrefs)->flags;
  (*currentPrefs)->flags = flags | kPrefsHideRulers;
  EXPECT_EQ(kit.preferenceFlags() & kPrefsHideRulers, kPrefsHideRulers);
  (*currentPrefs)->flags = flags;
  ASSERT_NE(kit.noteFrontSheet, nullptr);
  kit.noteFrontSheet(Window());
  ASheetToken noted;
  std::memcpy(&noted, &NoteBookPtr(GetCurrentNoteBook())->runTime1814, sizeof noted);
  EXPECT_EQ(noted.kind, Front().kind);
  EXPECT_EQ(noted.id, Front().id);
}

}  // namespace
