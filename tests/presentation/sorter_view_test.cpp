// The sorter's list view in the running program: its rows, selection,
// drags with undo, deletion, exclusion and list font size.
#include <gtest/gtest.h>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "platform/alerts/alerts.h"
#include "platform/events/input.h"
#include "drawkit/attrib_change.h"
#include "foundation/handles.h"
#include "foundation/memreserve.h"
#include "foundation/unitext.h"
#include "outline/outline_data.h"
#include "outline/outline_pages.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/port.h"
#include "platform/menus/menu_events.h"
#include "platform/menus/menu_tracking.h"
#include "platform/menus/menus.h"
#include "platform/text/port_text.h"
#include "presentation/slide_class.h"
#include "presentation/slide_list.h"
#include "presentation/slide_pictures.h"
#include "presentation/sorter_clicks.h"
#include "presentation/sorter_class.h"
#include "presentation/sorter_drawing.h"
#include "sheet/cell_entry.h"
#include "sheet/sheet_popups.h"
#include "sorter_fixture.h"
#include "tests/support/reference_images.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"

namespace {

using sortertest::SorterView;
using Names = std::vector<std::string>;

TEST_F(SorterView, ShowsARowPerPageInPageOrder) {
  Open(4);
  EXPECT_EQ(GetWindowClassProc(Window()), ClassProc(SorterClass));
  EXPECT_EQ(SlideSorterWindow, Window());
  EXPECT_EQ((Names{Name(0), Name(1), Name(2), Name(3)}), (Names{"Page 1", "Page 2", "Page 3", "Page 4"}));
  // Page 2 left out of the show, slides 1 and 3 selected.
  DrawingRec* d = nullptr;
  ASSERT_TRUE(IDtoPDrawHandle(GetCurrentNoteBook(), int16_t(SlideAt(gSorterList, 1)->pageID), &d));
  d->kind |= kDrawingExcluded;
  ClickAt(RowPoint(0));
  ClickAt(RowPoint(2), ev::kShiftKey);
  cairo_surface_t* shot = Render();
  // By hand: the name of row 1 is drawn in the name column.
  Rect row = SorterRowRect(Window(), 0);
  refimages::Box ink = refimages::InkBounds(shot, 0xFFFFFF, {row.left + 4, row.top + 3, row.left + 200, row.bottom - 3});
  EXPECT_GT(ink.right - ink.left, 20);
  const std::string name = "sorter_list_view.png";
  EXPECT_LT(refimages::CompareWithReference(shot, std::string(QP_TEST_DATA) + "/" + name,
                                            std::string(QP_BUILD_DIR) + "/" + name, 64)
                .farFraction,
            0.01);
  cairo_surface_destroy(shot);
}

TEST_F(SorterView, DraggingARowBelowAnotherMovesItsPageAndUndoAlternates) {
  Open(5);
  ClickAt(RowPoint(1));
  ASSERT_EQ(SlideAt(gSorterList, 1)->flags & kSlideHilited, kSlideHilited);
  DragFrom(RowPoint(1), Point{int16_t(RowPoint(3).v + 4), RowPoint(3).h});
  const Names moved{"Page 1", "Page 3", "Page 4", "Page 2", "Page 5"};
  EXPECT_EQ(Name(3), "Page 2");
  EXPECT_EQ(Titles(), moved);
  ASSERT_EQ(DoUndo(Window()), 1);
  EXPECT_EQ(Name(1), "Page 2");
  EXPECT_EQ(Titles(), (Names{"Page 1", "Page 2", "Page 3", "Page 4", "Page 5"}));
  ASSERT_EQ(DoUndo(Window()), 1);  // redo
  EXPECT_EQ(Titles(), moved);
  EXPECT_EQ(Name(3), "Page 2");
  SendWindowMessage(Window(), kMsgOut, 0);  // leaving the view orders the pages
  EXPECT_EQ(PageOrder(), moved);
}

// A button held for a number of polls and a clock that runs one tick a
// wait, in place of the mouse and the time; on the second poll the mouse
// may move to a point of its own.
struct HeldButton {
  static inline int polls = 0, holdFor = 0;
  static inline uint32_t ticks = 0;
  static inline bool moves = false;
  static inline Point movedTo{0, 0};
  static inline int32_t originAtRelease = 0;
  static inline WindowRef window = 0;
  static bool StillDown() {
    if (++polls == 2 && moves) ev::SetMouseState(win::LocalToGlobal(window, movedTo), true);
    if (polls <= holdFor) return true;
    if (const WStateData* s = WindowStatePtr(window)) originAtRelease = s->originV;
    return false;
  }
  static uint32_t Ticks() { return ticks; }
  static void Wait() { ++ticks; }
  // A press at local held for holdFor polls; answers the ticks it lasted.
  static uint32_t Press(WindowRef w, Point local, int hold) {
    polls = 0;
    holdFor = hold;
    ticks = 1000;
    window = w;
    static const SorterTracking tracking{StillDown, Ticks, Wait};
    SetSorterTracking(&tracking);
    ev::SetMouseState(win::LocalToGlobal(w, local), true);
    WindowClickParams click{};
    click.where = local;
    click.clickCount = 1;
    click.window = w;
    SendWindowMessage(w, kMsgContentClick, reinterpret_cast<intptr_t>(&click));
    SetSorterTracking(nullptr);
    ev::ResetInputState();
    moves = false;
    return ticks - 1000;
  }
};

// Held still on a chosen slide (the wait factor is 2 with one chosen), the
// press ends by itself after 40 ticks, well before the button is let go,
// and moves nothing.
TEST_F(SorterView, APressHeldStillForFortyTicksEndsWithoutMovingAnything) {
  Open(3);
  ClickAt(RowPoint(1));
  uint32_t lasted = HeldButton::Press(Window(), RowPoint(1), 500);
  EXPECT_LT(HeldButton::polls, 500) << "the loop ended before the button was let go";
  EXPECT_GE(lasted, 40u);
  EXPECT_LE(lasted, 42u);
  EXPECT_EQ(Titles(), (Names{"Page 1", "Page 2", "Page 3"}));
}

// Dragged above the list and held there, the list scrolls one row after
// 15 ticks at rest, and no sooner.
TEST_F(SorterView, RestingAboveTheListScrollsARowEveryFifteenTicks) {
  Open(60);
  WindowRef w = Window();
  for (int i = 0; i < 3; ++i) DragScroll(w, -1);
  const int32_t scrolled = WindowStatePtr(w)->originV;
  ASSERT_GT(scrolled, 0);
  const int32_t row = SorterHeader(gSorterList)->rowHeight;
  const int16_t index = SorterSlideAt(w, Point{int16_t(WindowStatePtr(w)->activeRect.top + 30), 60});
  ASSERT_GE(index, 0);
  ClickAt(RowPoint(index));
  struct Case {
    int hold;
    int32_t rowsUp;
  } cases[] = {{14, 0}, {18, 1}};
  for (const Case& c : cases) {
    WindowStatePtr(w)->originV = scrolled;
    HeldButton::moves = true;
    HeldButton::movedTo = Point{int16_t(WindowStatePtr(w)->activeRect.top - 10), RowPoint(index).h};
    HeldButton::Press(w, RowPoint(index), c.hold);
    EXPECT_EQ(scrolled - HeldButton::originAtRelease, c.rowsUp * row) << "held " << c.hold << " polls";
  }
}

// The thumbnail button held 30 ticks opens the thumbnail sizes, and the
// sizes dismissed keep the list view; let go sooner, the press goes to the
// thumbnails without them.
TEST_F(SorterView, TheThumbnailButtonHeldThirtyTicksOpensTheSizes) {
  Open(3);
  WindowRef w = Window();
  static MenuRef opened;
  opened = 0;
  struct EventMouseBack {
    ~EventMouseBack() { menus::InstallMenuEventHandlers(); }
  } back;
  // Up at once, away from every menu: whatever opened is dismissed.
  menus::SetMouseSource([](Point* where) {
    MenuRef menu = 0;
    Rect bounds;
    gfx::Port port = nullptr;
    if (menus::GetShownMenu(0, &menu, &bounds, &port)) opened = menu;
    *where = Point{-500, -500};
    return false;
  });
  const Point button{22, int16_t(gfx::GetPortBounds(win::GetWindowPort(w)).right - 7)};
  // The strip's sizes menu, not the menu bar's menu of the same ID.
  const MenuRef sizes = GetStripMenu(kThumbnailSizeMenu);
  ASSERT_TRUE(sizes);
  ASSERT_NE(sizes, menus::GetMenuHandle(kThumbnailSizeMenu));
  struct Case {
    int hold;
    MenuRef menu;
    ClassProc view;
  } cases[] = {{34, sizes, SorterClass}, {28, 0, SlideClass}};
  for (const Case& c : cases) {
    opened = 0;
    HeldButton::polls = 0;
    HeldButton::holdFor = c.hold;
    HeldButton::ticks = 1000;
    HeldButton::window = w;
    static const SorterTracking tracking{HeldButton::StillDown, HeldButton::Ticks, HeldButton::Wait};
    SetSorterTracking(&tracking);
    ev::SetMouseState(win::LocalToGlobal(w, button), true);
    SorterChange(w, button);
    SetSorterTracking(nullptr);
    ev::ResetInputState();
    EXPECT_EQ(opened, c.menu) << "held " << c.hold << " polls";
    EXPECT_EQ(GetWindowClassProc(w), c.view) << "held " << c.hold << " polls";
  }
}

TEST_F(SorterView, ClicksSelectFamiliesAndKeysMoveTheSelection) {
  Open(3);
  ClearHilites(Window(), 0);
  // Down arrow with nothing selected selects the first slide.
  ASSERT_TRUE(SorterKey(Window(), 125, 0));
  EXPECT_EQ(SlideAt(gSorterList, 0)->flags & kSlideHilited, kSlideHilited);
  ASSERT_TRUE(SorterKey(Window(), 126, 0));  // up on the first: nothing changes
  EXPECT_EQ(ActiveSlide(), 0);
  ClickAt(RowPoint(0));
  ClickAt(RowPoint(2), ev::kShiftKey);
  EXPECT_EQ(SlideAt(gSorterList, 0)->selectionOrder, 1);
  EXPECT_EQ(SlideAt(gSorterList, 2)->selectionOrder, 2);
  EXPECT_EQ(selectOrder, 3);
  SorterHeader(gSorterList)->currentSlide = 1;
  SelectAllSlides(Window(), 0);
  EXPECT_EQ(SorterHeader(gSorterList)->currentSlide, 1);
  EXPECT_EQ(SlideAt(gSorterList, 2)->selectionOrder, 3);
  EXPECT_FALSE(SorterKey(Window(), 0, 0));  // other keys go on
}

TEST_F(SorterView, DeleteRemovesSlidesWithTheirPagesButNeverTheLast) {
  Open(3);
  ClickAt(RowPoint(1));
  ASSERT_TRUE(SorterKey(Window(), 51, 0));
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(Titles(), (Names{"Page 1", "Page 3"}));
  EXPECT_EQ(PageOrder(), (Names{"Page 1", "Page 3"}));
  SelectAllSlides(Window(), 0);
  ASSERT_TRUE(SorterKey(Window(), 51, 0));
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Titles().size(), 1u);
}

// Clear is offered whatever the list holds; with no slide chosen it does
// nothing, and it never takes the last slide.
TEST_F(SorterView, ClearIsAlwaysOfferedAndDoesNothingWhereItDoesNotApply) {
  Open(3);
  const uint32_t clear[2] = {0, FourCC("clea")};
  auto offered = [&] { return SendWindowMessage(Window(), kMsgMenuCheck, reinterpret_cast<intptr_t>(clear)); };
  auto choose = [&] { return SendWindowMessage(Window(), kMsgMenuCommand, reinterpret_cast<intptr_t>(clear)); };
  ClearHilites(Window(), 0);
  EXPECT_EQ(offered(), 1);
  EXPECT_EQ(choose(), 1);
  EXPECT_EQ(Count(), 3);
  ClickAt(RowPoint(1));
  EXPECT_EQ(choose(), 1);
  EXPECT_EQ(Titles(), (Names{"Page 1", "Page 3"}));
  SelectAllSlides(Window(), 0);
  EXPECT_EQ(choose(), 1);
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(offered(), 1);
  SelectAllSlides(Window(), 0);
  EXPECT_EQ(choose(), 1);
  EXPECT_EQ(Titles(), (Names{"Page 3"}));
}

// Every slide chosen, Delete marks all but the last: the first two go with
// their pages, and the show keeps one slide.
TEST_F(SorterView, DeleteWithAllThreeChosenRemovesTwo) {
  Open(3);
  SelectAllSlides(Window(), 0);
  ASSERT_TRUE(SorterKey(Window(), 51, 0));
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Titles(), (Names{"Page 3"}));
  EXPECT_EQ(PageOrder(), (Names{"Page 3"}));
}

TEST_F(SorterView, TheExclusionCellTogglesThePageAndMarksTheDocumentChanged) {
  Open(2);
  Rect cell;
  GetSorterExcludeRect(Window(), 1, &cell);
  WindowStatePtr(Window())->dirty = 0;
  ClickAt(Point{int16_t((cell.top + cell.bottom) / 2), int16_t((cell.left + cell.right) / 2)});
  EXPECT_TRUE(SlideExcluded(1));
  EXPECT_FALSE(SlideExcluded(0));
  EXPECT_EQ(WindowStatePtr(Window())->dirty, 1) << "the show changed";
  ClickAt(Point{int16_t((cell.top + cell.bottom) / 2), int16_t((cell.left + cell.right) / 2)});
  EXPECT_FALSE(SlideExcluded(1));
}

}  // namespace

namespace {

using sortertest::SorterView;

TEST_F(SorterView, ThumbnailsFitTheCellAndRescalingDoublesThem) {
  Open(2);
  // Pages of 612 by 792 points: at 1/8 a frame of 76.5 by 99, a cell of
  // 126.5 by 149.
  for (int16_t i = 0; i < Count(); ++i) {
    Handle state(SlideAt(gSorterList, i)->pageState);
    ASSERT_TRUE(IsValidHdl(state));
    reinterpret_cast<WStateData*>(*state)->pageHeight = 792 * 256;
    reinterpret_cast<WStateData*>(*state)->pageWidth = 612 * 256;
  }
  UpdateSlideBounds();
  EXPECT_EQ(SorterHeader(gSorterList)->cell.bottom, 149 * 256);
  EXPECT_EQ(SorterHeader(gSorterList)->cell.right, 126 * 256 + 128);
  const SlideDataRec* s = SlideAt(gSorterList, 0);
  int32_t height = s->pageRect[2], width = s->pageRect[3];
  ASSERT_EQ(height, 792);
  ASSERT_EQ(width, 612);
  // One eighth of the page, on the 24.8 values; the cell 50 points larger.
  EXPECT_EQ(s->frame.bottom - s->frame.top, SorterHeader(gSorterList)->cell.bottom);
  EXPECT_EQ(SorterHeader(gSorterList)->cell.bottom, height * 256 / 8 + 50 * 256);
  EXPECT_EQ(SorterHeader(gSorterList)->cell.right, width * 256 / 8 + 50 * 256);
  Handle picture;
  ASSERT_EQ(MakeThumbNailPict(s, &picture), 1);
  Rect frame = gfx::GetPictureFrame(picture);
  EXPECT_EQ(frame.bottom - frame.top, (height * 256 / 8 + 255) / 256);
  EXPECT_EQ(frame.right - frame.left, (width * 256 / 8 + 255) / 256);
  DeleteHandle(picture);
  SlideDataRec none = *SlideAt(gSorterList, 0);
  none.pageState = 0;
  EXPECT_EQ(MakeThumbNailPict(&none, &picture), 0) << "a slide without its page gets none";
  int32_t before = SorterHeader(gSorterList)->cell.bottom - 50 * 256;
  ScaleSorterSlides(1, 4);
  EXPECT_EQ(SorterHeader(gSorterList)->cell.bottom - 50 * 256, 2 * before);
  EXPECT_NE(+SlideAt(gSorterList, 1)->thumbnail, 0u);
}

}  // namespace

namespace {

using sortertest::SorterView;

TEST_F(SorterView, TheListSizeStaysBetweenSixAndOneHundredTwentySeven) {
  Open(2);
  struct Case { uint8_t asked, got; uint32_t beeps; };
  for (Case c : {Case{3, 6, 1}, Case{200, 127, 1}, Case{14, 14, 0}}) {
    ev::ResetBeepCount();
    AttribChangeRec change{};
    change.window = Window();
    change.changeMask = 0x200;  // the size
    change.text.size = c.asked;
    ASSERT_EQ(SendWindowMessage(Window(), kMsgSetAttrib, reinterpret_cast<intptr_t>(&change)), 1);
    EXPECT_EQ(SorterHeader(gSorterList)->size, c.got) << int(c.asked);
    EXPECT_EQ(ev::BeepCount(), c.beeps) << int(c.asked);
  }
  // The rows follow the font.
  EXPECT_EQ(+SorterHeader(gSorterList)->rowHeight,
            (2 * SorterHeader(gSorterList)->ascent + SorterHeader(gSorterList)->leading) * 256);
}

}  // namespace

namespace {

using sortertest::SorterView;

TEST_F(SorterView, DuplicateCopiesTheChosenSlideWithItsPageAfterIt) {
  Open(2);
  ClickAt(RowPoint(0));
  ASSERT_EQ(Command("DUPL"), ev::kNoErr);
  EXPECT_EQ(Count(), 3);
  EXPECT_EQ(PageOrder().size(), 3u);
  EXPECT_EQ(Titles().size(), 3u);
  EXPECT_EQ(+SlideAt(gSorterList, 1)->thumbnail, 0u) << "the copy holds no picture of the source's";
}

// With memory short a slide cannot be added: AddSlide answers -1 and the
// view entry's step for a title without a slide skips it, the list neither
// grown nor written; the next entry, with memory back, lists the slide.
TEST_F(SorterView, WithMemoryShortAMissingSlideIsSkippedAndListedAtTheNextEntry) {
  Open(2);
  const SlideDataRec second = *SlideAt(gSorterList, 1);
  ASSERT_EQ(DeleteSlide(1), -1);  // the outline keeps its title
  ASSERT_EQ(Count(), 1);
  const int32_t size = mem::GetSize(gSorterList);
  struct ShortMemory {
    int16_t kept = MemState;
    ShortMemory() { MemState = 2; }
    ~ShortMemory() { MemState = kept; }
  };
  {
    ShortMemory shortMemory;
    EXPECT_EQ(AddSlide(Window(), 0), -1);
    EXPECT_EQ(UpdateOneSorterItem(Window(), int16_t(second.slideID), int16_t(second.pageID), 0), 1);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(mem::GetSize(gSorterList), size) << "nothing written past the list";
  }
  SendWindowMessage(Window(), kMsgIn, 0);
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(SlideAt(gSorterList, 1)->slideID, second.slideID);
  EXPECT_EQ(Name(1), "Page 2");
}

// Undo leaves the notebook as it was before the duplication: no copy in the
// list, the outline or the pages; redo brings the same copy back, page and
// all; a later action lets the undone copy go for good.
TEST_F(SorterView, UndoingADuplicationTakesItsPageAwayAndRedoBringsItBack) {
  Open(2);
  const std::vector<std::string> pages = PageOrder(), titles = Titles();
  ClickAt(RowPoint(0));
  ASSERT_EQ(Command("DUPL"), ev::kNoErr);
  const std::vector<std::string> duplicated = PageOrder();
  ASSERT_EQ(duplicated.size(), 3u);
  const int16_t copyPage = int16_t(SlideAt(gSorterList, 1)->pageID);
  ASSERT_EQ(DoUndo(Window()), 1);
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(PageOrder(), pages);
  EXPECT_EQ(Titles(), titles);
  EXPECT_EQ(IDtoPDrawHandle(GetCurrentNoteBook(), copyPage, nullptr), 0) << "the copy's page is not in the notebook";
  ASSERT_EQ(DoUndo(Window()), 1);  // redo
  EXPECT_EQ(Count(), 3);
  EXPECT_EQ(Titles().size(), 3u);
  EXPECT_NE(IDtoPDrawHandle(GetCurrentNoteBook(), copyPage, nullptr), 0) << "the same page is back";
  EXPECT_EQ(int16_t(SlideAt(gSorterList, 1)->pageID), copyPage);
  EXPECT_EQ(PageOrder().size(), 3u);
  // Undone again, then committed as leaving the view does: the copy stays
  // gone.
  ASSERT_EQ(DoUndo(Window()), 1);
  SendWindowMessage(Window(), kMsgOut, 0);
  EXPECT_EQ(PageOrder(), pages);
  EXPECT_EQ(Titles(), titles);
  EXPECT_EQ(IDtoPDrawHandle(GetCurrentNoteBook(), copyPage, nullptr), 0);
}

}  // namespace

namespace {

using sortertest::SorterView;

// The view buttons above the vertical scroll bar: a click on the second
// goes to the thumbnails, on the first back to the list.
TEST_F(SorterView, TheViewButtonsSwitchBetweenTheListAndTheThumbnails) {
  Open(3);
  WindowRef w = Window();
  const int16_t right = gfx::GetPortBounds(win::GetWindowPort(w)).right;
  auto click = [&](int16_t button) {
    Point local{int16_t(button * 15 + 7), int16_t(right - 7)};
    ev::SetMouseState(win::LocalToGlobal(w, local), true);
    ev::PostMouseUp(win::LocalToGlobal(w, local), 0);
    SorterChange(w, local);
    ev::FlushEvents(ev::kEveryEvent);
    ev::ResetInputState();
  };
  click(1);
  EXPECT_EQ(GetWindowClassProc(w), ClassProc(SlideClass));
  click(0);
  EXPECT_EQ(GetWindowClassProc(w), ClassProc(SorterClass));
}

// A click chooses the slide with the slides under it (deeper levels that
// follow); Shift-click on it lets the same family go.
TEST_F(SorterView, AClickChoosesTheSlidesFamilyAndShiftClickLetsItGo) {
  Open(5);
  const uint8_t levels[] = {1, 1, 2, 3, 1};
  for (int16_t i = 0; i < 5; ++i) SlideAt(gSorterList, i)->level = levels[i];
  ClearHilites(Window(), 0);
  SetHilites(Window(), 1, 0, false);
  auto chosen = [] {
    std::vector<int> out;
    for (int16_t i = 0; i < SlideListCount(gSorterList); ++i)
      if (SlideAt(gSorterList, i)->flags & kSlideHilited) out.push_back(i);
    return out;
  };
  EXPECT_EQ(chosen(), (std::vector<int>{1, 2, 3}));
  SetHilites(Window(), 1, 0, true);
  EXPECT_EQ(chosen(), (std::vector<int>{}));
}

// Rows are twice the list font's ascent and its leading high; the label
// column the row height, four widths of the number heading and 2.
TEST_F(SorterView, RowsAndTheLabelColumnFollowTheListFont) {
  Open(2);
  const SorterDataRec* h = SorterHeader(gSorterList);
  const WStateData* s = WindowStatePtr(Window());
  EXPECT_EQ(+h->rowHeight, (2 * h->ascent + h->leading) * 256);
  int16_t row = int16_t(h->rowHeight / 256);
  EXPECT_EQ(s->topHeader, row);
  // The label column: the row height, four widths of the number heading, 2.
  uint8_t heading[256] = {0};
  QPGetIndString(heading, kSorterStrings, kNumberHeading);
  ASSERT_GT(heading[0], 0) << "the number heading is in the list's strings";
  gfx::SetPort(win::GetWindowPort(Window()));
  gfx::TextFont(h->font);
  gfx::TextSize(h->size);
  gfx::TextFace(h->style);
  EXPECT_EQ(s->leftHeader, row + 4 * txt::StringWidth(heading) + 2);
}

// File > Close from either sorter view asks about the changed notebook as
// from a page: Cancel keeps it open, Don't Save closes the window, and the
// program goes on.
int16_t answer = 0;
int16_t Answer(const alerts::AlertInfo& alert, void*) {
  shelltest::alertsShown.push_back(alert.Message());
  return answer;
}

class Closing : public SorterView {
 protected:
  void TearDown() override {
    alerts::SetAlertAnswerer(shelltest::RecordAlert, nullptr);
    SorterView::TearDown();
  }
  // The titles of the installed bar's menus that not every bar has.
  static std::vector<std::string> BarTitles() {
    std::vector<std::string> titles;
    for (uint16_t i = 1; i <= menus::CountMenuBarMenus(); ++i) {
      std::string title = menus::GetMenuTitle(menus::GetMenuBarMenu(i));
      for (const char* own : {"Page", "Slides", "Data", "Chart", "Draw", "Template"})
        if (title == own) titles.push_back(title);
    }
    return titles;
  }
  void CloseFrom(const char (&view)[5]) {
    Open(3);
    ASSERT_EQ(Command(view), ev::kNoErr);
    WindowRef window = Window();
    SetDirty(1);
    alerts::SetAlertAnswerer(Answer, nullptr);
    shelltest::alertsShown.clear();
    answer = 3;  // Cancel
    Command("clos");
    EXPECT_EQ(shelltest::alertsShown.size(), 1u);
    ASSERT_EQ(GetCurrentDocumentWindow(), window) << "Cancel keeps the notebook";
    EXPECT_EQ(BarTitles(), (std::vector<std::string>{"Page", "Slides"}));
    answer = 2;  // Don't Save
    EXPECT_EQ(Command("clos"), ev::kNoErr);
    EXPECT_EQ(shelltest::alertsShown.size(), 2u);
    EXPECT_FALSE(GetCurrentDocumentWindow());
    EXPECT_FALSE(win::IsValidWindow(window));
    EXPECT_EQ(BarTitles(), (std::vector<std::string>{"Data"})) << "the last notebook leaves the data sheet's bar";
    // A new notebook opens and closes as before.
    alerts::SetAlertAnswerer(shelltest::RecordAlert, nullptr);
    ASSERT_EQ(Command("new "), ev::kNoErr);
    SetDirty(0);
    EXPECT_EQ(Command("clos"), ev::kNoErr);
    EXPECT_FALSE(GetCurrentDocumentWindow());
  }
};

TEST_F(Closing, FileCloseFromTheSlideViewAsksAndClosesTheNotebook) { CloseFrom("GOTH"); }
TEST_F(Closing, FileCloseFromTheListViewAsksAndClosesTheNotebook) { CloseFrom("GOLS"); }

}  // namespace

namespace {

using sortertest::SorterView;
using Names = std::vector<std::string>;

// Entering the list view of many pages (past the page table's byte index and
// its ID table) whose outline was reordered while the list was away: every
// title is one slide, in outline order, a row each, with its page's name,
// level and size, the pages follow the outline, and the selection count
// matches the slides chosen. Both with the list made anew and with the list
// kept (its choices kept).
TEST_F(SorterView, EnteringAListOfManyPagesLaysOutEverySlideInOutlineOrder) {
  Open(700);
  WindowRef w = Window();
  auto titles = [] {
    std::vector<OutlineItemRec> out;
    for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
      if (OutlineItemAt(gOut, i)->flags & kOutlineTitle) out.push_back(*OutlineItemAt(gOut, i));
    return out;
  };
  for (bool anew : {true, false}) {
    SCOPED_TRACE(anew ? "made anew" : "kept");
    SendWindowMessage(w, kMsgOut, 0);
    std::vector<OutlineItemRec> before = titles();
    const int16_t moves[][2] = {{5, 699}, {300, 10}, {650, 2}, {0, 400}};
    for (const auto& m : moves)
      MoveOutlinerItems(int16_t(before[size_t(m[0])].itemID), int16_t(before[size_t(m[1])].itemID));
    const std::vector<int16_t> chosen = {3, 260, 600, 699};
    if (anew) {
      mem::SetSize(gSorterList, kSorterHeaderSize);
      SorterHeader(gSorterList)->count = 0;
      SorterHeader(gSorterList)->currentSlide = -1;
      SetOutlinerDirty(1);
    } else {
      for (int16_t i = 0; i < Count(); ++i) SlideAt(gSorterList, i)->flags &= uint16_t(~kSlideHilited);
      for (int16_t i : chosen) SlideAt(gSorterList, i)->flags |= kSlideHilited;
      SetOutlinerDirty(0);
    }
    SendWindowMessage(w, kMsgIn, 0);
    const std::vector<OutlineItemRec> after = titles();
    ASSERT_EQ(Count(), int16_t(after.size()));
    const int32_t row = SorterHeader(gSorterList)->rowHeight, width = WindowStatePtr(w)->drawingWidth;
    Handle notebook = GetCurrentNoteBook();
    std::vector<const DrawingRec*> pages;
    for (int16_t i = 0; i < NoteBookPtr(notebook)->drawingCount; ++i)
      if (!(DrawingAtIndex(notebook, i)->kind & kDrawingFamilyMask)) pages.push_back(DrawingAtIndex(notebook, i));
    ASSERT_EQ(pages.size(), after.size());
    int selected = 0;
    for (int16_t i = 0; i < Count(); ++i) {
      const SlideDataRec* s = SlideAt(gSorterList, i);
      const OutlineItemRec& item = after[size_t(i)];
      ASSERT_EQ(s->slideID, item.itemID) << i;
      EXPECT_EQ(s->pageID, item.pageID) << i;
      EXPECT_EQ(s->level, item.level) << i;
      const DrawingRec* page = pages[size_t(i)];
      EXPECT_EQ(page->id, int16_t(s->pageID)) << "page " << i << " in outline order";
      EXPECT_EQ(Name(i), std::string(reinterpret_cast<const char*>(page->name + 1), std::min<uint8_t>(page->name[0], 32)));
      const WStateData* size = reinterpret_cast<const WStateData*>(*Handle(page->state.ref()));
      EXPECT_EQ(s->pageRect[2], size->pageHeight / 256) << i;
      EXPECT_EQ(s->pageRect[3], size->pageWidth / 256) << i;
      EXPECT_TRUE(s->frame.top == i * row && s->frame.bottom == (i + 1) * row && s->frame.left == 0 &&
                  s->frame.right == width)
          << "row " << i;
      if (s->flags & kSlideHilited) ++selected;
    }
    EXPECT_EQ(selectOrder, selected + 1);
    EXPECT_EQ(selected, anew ? 0 : int(chosen.size()));
  }
}

}  // namespace

namespace {

// The dragged outline comes under a click near a slide's edge: centred on
// it in the thumbnail view, moved only up or down in the list view; a click
// in the middle leaves it where the slide is.
TEST(SlideDragOutline, ComesUnderAClickOutsideTheSlidesMiddle) {
  const Rect slide{100, 200, 160, 300};
  Rect inner = slide;
  gfx::InsetRect(&inner, 1, 1);
  struct Case {
    Point click;
    bool thumbnails;
    Rect region;
  };
  const Case cases[] = {
      {{130, 250}, true, inner},                         // the middle: no move
      {{102, 203}, true, {73, 154, 131, 252}},           // the top-left corner: centred there
      {{102, 203}, false, {73, 201, 131, 299}},          // the list: only vertically
      {{158, 250}, true, {129, 201, 187, 299}},          // the bottom edge
  };
  for (const Case& c : cases) {
    Rect region = inner;
    AdjustDragRgn(&region, slide, c.click, c.thumbnails);
    EXPECT_EQ((std::vector<int>{region.top, region.left, region.bottom, region.right}),
              (std::vector<int>{c.region.top, c.region.left, c.region.bottom, c.region.right}))
        << c.click.v << "," << c.click.h << (c.thumbnails ? " thumbnails" : " list");
  }
}

}  // namespace
