// The applicator palette: what it lists and shows, its pop-up's choices,
// its narrowest width, and its picture.
#include "template_fixture.h"

#include "presentation/slide_list.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_popups.h"
#include "templates/applicator.h"
#include "templates/template_view.h"

namespace templatetest {
namespace {

// Drives the palette through layout commands, pop-up choices and window messages, then checks the
// shared state they leave: the current drawing's ID, the list of drawings, the window's size and
// the pages' template IDs. Each test works on the notebook window from the base fixture and on the
// global TheTemplateFloater. The fixture has the same name as the function that returns the
// palette's record, so the tests write ::Applicator() to get past the class name.
class Applicator : public Notebook {
 protected:
  // EditingBackground is a global, and the double-click test leaves it at 3; without the reset
  // that value would carry into the next test in the process.
  void TearDown() override {
    EditingBackground = 0;
    Notebook::TearDown();
  }
  void Look(const std::string& name) { LookAt(TheTemplateFloater, name); }
};

TEST_F(Applicator, WithoutTemplatesItShowsACrossedFrameUnderNoTemplate) {
  ASSERT_TRUE(TheTemplateFloater);
  ASSERT_EQ(LayoutDo(FourCC("ALYO")), 1);
  EXPECT_TRUE(win::IsWindowVisible(TheTemplateFloater));
  EXPECT_EQ(::Applicator()->currentID, kNoApplicatorDrawing);
  Look("applicator_empty.png");
}

TEST_F(Applicator, ItShowsTheTemplateAndItsMasters) {
  // Read before ChooseNewSheet, which changes the drawing the window shows; DisplaySheet needs
  // this ID to go back to the page.
  int16_t pageId = ShownDrawingID(window);
  ASSERT_TRUE(ChooseNewSheet(5));
  int16_t temp = ShownDrawingID(window);
  Handle table = WindowElementTable(window);
  AddText(&table, "Title", 40, 40, 100, 560, kMasterTitle, procs::RefOf(MasterClass));
  AddText(&table, "Text", 140, 40, 600, 560, kMasterText, procs::RefOf(MasterClass));
  DisplaySheet(window, pageId, -1);
  ASSERT_EQ(LayoutDo(FourCC("ALYO")), 1);
  EXPECT_EQ(::Applicator()->currentID, temp);
  EXPECT_EQ(IDToIndex(temp), 2);
  Look("applicator_template.png");
  // The pop-up's last item shows the default background, and the list is
  // of backgrounds from then on.
  int16_t def = NoteBookPtr(GetCurrentNoteBook())->defaultBackgroundId;
  ChangeSelection(5, 5);
  EXPECT_EQ(::Applicator()->currentID, def);
  std::vector<int16_t> listed = ApplicatorListed();
  // An assertion rather than an expectation, since front() on an empty vector is undefined.
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed.front(), def);
  // Item 1 shows nothing.
  ChangeSelection(1, 5);
  EXPECT_EQ(::Applicator()->currentID, kNoApplicatorDrawing);
}

TEST_F(Applicator, ItIsNeverNarrowerThan78Pixels) {
  WindowRef w = TheTemplateFloater;
  ASSERT_TRUE(w);
  // A width of 40 is below the minimum, and the bounds are read only after the size message has
  // been sent.
  win::SizeWindow(w, 40, 120, false);
  SendWindowMessage(w, kMsgJustChangedSize, 0);
  Rect r = gfx::GetPortBounds(win::GetWindowPort(w));
  EXPECT_EQ(r.right - r.left, kApplicatorMinWidth);
}

TEST_F(Applicator, ADoubleClickOnTheDefaultBackgroundStartsEditingIt) {
  ASSERT_EQ(LayoutDo(FourCC("ALYO")), 1);
  int16_t def = NoteBookPtr(GetCurrentNoteBook())->defaultBackgroundId;
  SetPickerToID(def);
  Rect picture = gfx::GetPortBounds(win::GetWindowPort(TheTemplateFloater));
  // Point takes the vertical coordinate first. Bounds of 0 to 120 down and 0 to 78 across would
  // give (60, 39), which is then turned into global coordinates.
  WindowClickParams click{};
  click.where = win::LocalToGlobal(TheTemplateFloater, Point{int16_t((picture.top + picture.bottom) / 2),
                                                              int16_t((picture.left + picture.right) / 2)});
  click.clickCount = 2;
  SendWindowMessage(TheTemplateFloater, kMsgClick, intptr_t(&click));
  EXPECT_EQ(EditingBackground, 3);
  EXPECT_EQ(ShownDrawingID(window), def);
}

// Dropped on the slide view, the template goes to the pages of the selected
// slides only, and the slide view stays in front.
TEST_F(Applicator, OnTheSlideViewItGoesToTheSelectedSlidesPages) {
  ASSERT_EQ(Command("CVNS"), ev::kNoErr);  // a second page
  ASSERT_TRUE(ChooseNewSheet(5));
  int16_t temp = ShownDrawingID(window);
  Handle table = WindowElementTable(window);
  AddText(&table, "Title", 40, 40, 100, 560, kMasterTitle, procs::RefOf(MasterClass));
  ASSERT_EQ(Command("GOTH"), ev::kNoErr);
  ASSERT_EQ(SlideListCount(gSorterList), 2);
  for (int16_t i = 0; i < 2; ++i) {
    // Sets the highlight bit on the second slide and clears it on the first, leaving the other
    // flag bits as they were.
    SlideDataRec* s = SlideAt(gSorterList, i);
    s->flags = uint16_t(i == 1 ? s->flags | kSlideHilited : s->flags & ~kSlideHilited);
  }
  const int16_t first = int16_t(SlideAt(gSorterList, 0)->pageID), second = int16_t(SlideAt(gSorterList, 1)->pageID);
  ASSERT_TRUE(ApplyToSelectedSlides(window, temp, false));
  // Looks the drawing up afresh on each call, so it also sees what the later call changes. ASSERT
  // macros cannot be used in a lambda that returns a value.
  auto templateOf = [&](int16_t page) {
    DrawingRec d;
    EXPECT_TRUE(IDtoDrawHandle(GetCurrentNoteBook(), page, &d));
    const OtherDrawData* info = reinterpret_cast<const OtherDrawData*>(*Handle(d.otherInfo));
    return info->templateId;
  };
  EXPECT_EQ(templateOf(second), temp);
  EXPECT_NE(templateOf(first), temp);
  ASheetToken front{};
  GetFrontSheet(window, &front);
  EXPECT_EQ(front.kind, kTokenSorter);
  // With "apply to all", every page.
  ASSERT_TRUE(ApplyToSelectedSlides(window, temp, true));
  // The test never highlighted this page's slide, so the change comes from passing true.
  EXPECT_EQ(templateOf(first), temp);
}

}  // namespace
}  // namespace templatetest
