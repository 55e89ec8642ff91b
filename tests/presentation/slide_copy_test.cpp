// Slides copied from one notebook's thumbnail view to another notebook: the
// pages arrive in slide order with their elements, outline families,
// layouts and backgrounds; a text list's levels and icons become the
// family's; only windows that take slides take a drop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/elements/rect_class.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/drawing_clipboard.h"
#include "platform/drag/drag.h"
#include "drawkit/element_table.h"
#include "drawkit/selection_edits.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "outline/outline_data.h"
#include "outline/outline_items.h"
#include "outline/outline_texts.h"
#include "platform/memory/procs.h"
#include "presentation/slide_class.h"
#include "presentation/slide_copy.h"
#include "presentation/slide_list.h"
#include "sorter_fixture.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/window_state.h"

namespace {

struct Item {
  int level;
  uint32_t type;
  std::string text;
  bool operator==(const Item& o) const { return level == o.level && type == o.type && text == o.text; }
};
std::ostream& operator<<(std::ostream& out, const Item& i) {
  return out << "{" << i.level << ", 0x" << std::hex << i.type << std::dec << ", " << i.text << "}";
}

class SlideCopy : public sortertest::SorterView {
 protected:
  // The source: a notebook of three pages, each with a rectangle, the
  // second with a bullet under its title, in the thumbnail view; then a
  // second notebook (one page), in its thumbnail view and current.
  void OpenTwo() {
    Open(3);
    source_ = Window();
    for (int16_t i = 0; i < 3; ++i) AddRect(PageOf(i), 40 + 30 * i, 60, 200, 400);
    AddItem(1, 1, "A point");
    ASSERT_EQ(Command("GOTH"), ev::kNoErr);
    ASSERT_EQ(Command("new "), ev::kNoErr);
    target_ = Window();
    ASSERT_NE(target_, source_);
    ASSERT_EQ(Command("GOTH"), ev::kNoErr);
    ASSERT_EQ(GetWindowClassProc(target_), ClassProc(SlideClass));
  }
  void Current(WindowRef w) { SwitchToDoc(GetDocumentIndexForQPDocWindow(w)); }
  static int16_t PageOf(int16_t slide) { return int16_t(SlideAt(gSorterList, slide)->pageID); }
  static void SelectAll() {
    for (int16_t i = 0; i < SlideListCount(gSorterList); ++i) SlideAt(gSorterList, i)->flags |= kSlideHilited;
  }
  void AddRect(int16_t page, int top, int left, int bottom, int right, int16_t kind = kTokenDrawing) {
    WindowRef w = Window();
    Handle notebook = GetCurrentNoteBook();
    ASheetToken front;
    GetFrontSheet(w, &front);
    SetFrontSheet(w, notebook, ASheetToken{page, kind});
    Handle t = WindowElementTable(w);
    int16_t n = MakeNewElement(w, &t, kKindRect, procs::RefOf(RectClass));
    ElementRec* e = ElementAt(t, n);
    SetLRect(&e->defining, top * 256, left * 256, bottom * 256, right * 256);
    e->bounds = e->defining;
    SetFrontSheet(w, notebook, front);
  }
  // A new item at the level after the title of the slide's family.
  static void AddItem(int16_t slide, int level, const char* text) {
    int16_t at = -1;
    for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
      if (OutlineItemAt(gOut, i)->pageID == SlideAt(gSorterList, slide)->pageID) at = i;
    ASSERT_GE(at, 0);
    const OutlineItemRec title = *OutlineItemAt(gOut, at);
    SheetRec sheet = *SheetToPtr(GetCurrentNoteBook(), NoteBookPtr(GetCurrentNoteBook())->outlinerId);
    NewItemRequest request;
    SetNewItem(&request, &sheet, int16_t(at + 1), title.top + title.height, int16_t(level));
    request.text = text;
    request.length = uint32_t(std::strlen(text));
    ASSERT_TRUE(InsertNewOutlineItem(0, &request));
    OutlineItemAt(gOut, int16_t(at + 1))->flags |= kOutlineBullet;
    FixupOutlineStarts(gOut);
  }
  static std::vector<Item> Outline(int16_t from = 0) {
    std::vector<Item> out;
    for (int16_t i = from; i < OutlineItemCount(gOut); ++i) {
      const OutlineItemRec* item = OutlineItemAt(gOut, i);
      const char* text = nullptr;
      int16_t length = 0;
      JustGetText(gOut, int16_t(item->itemID), &text, &length);
      out.push_back(Item{item->level, item->flags & (kOutlineTitle | kOutlineBullet | kOutlineNotes | kOutlineChartText),
                         std::string(text ? text : "", size_t(length))});
    }
    return out;
  }
  static const OtherDrawData* Info(int16_t page) {
    DrawingRec d;
    if (!IDtoDrawHandle(GetCurrentNoteBook(), page, &d) || !IsValidHdl(Handle(d.otherInfo))) return nullptr;
    return reinterpret_cast<const OtherDrawData*>(*Handle(d.otherInfo));
  }
  static int16_t Elements(int16_t drawing) {
    DrawingRec d;
    return IDtoDrawHandle(GetCurrentNoteBook(), drawing, &d) ? CountTable(Handle(d.table), false) : -1;
  }
  // A new layout with a rectangle of its own, followed by the slide's page:
  // its ID, or 0.
  int16_t GiveLayout(int16_t slide) {
    Handle notebook = GetCurrentNoteBook();
    if (!MakeNewDrawingWindow(notebook, false, 2)) return 0;
    const int16_t layout = int16_t(NoteBookPtr(notebook)->lastDrawingId);
    AddRect(layout, 10, 10, 30, 300, kTokenTemplate);
    DrawingRec page, layoutRec;
    if (!IDtoDrawHandle(notebook, PageOf(slide), &page) || !IDtoDrawHandle(notebook, layout, &layoutRec)) return 0;
    reinterpret_cast<OtherDrawData*>(*Handle(page.otherInfo))->templateId = layout;
    reinterpret_cast<OtherDrawData*>(*Handle(page.otherInfo))->templateWindow = Handle(layoutRec.state);
    return layout;
  }
  WindowRef source_ = 0, target_ = 0;
};

TEST_F(SlideCopy, ThreeSelectedSlidesBecomeThreePagesInSlideOrderWithTheirElementsAndFamilies) {
  OpenTwo();
  // The second slide follows a layout with an element of its own.
  Current(source_);
  const int16_t layout = GiveLayout(1);
  ASSERT_GE(layout, 1);
  // The pages' background (the notebook's default one) has a rectangle too.
  const int16_t sourceBackground = Info(PageOf(0))->backgroundId;
  AddRect(sourceBackground, 500, 10, 520, 300, kTokenBackground);
  const int16_t backgroundElements = Elements(sourceBackground);
  SelectAll();

  Current(target_);
  const int16_t before = SlideListCount(gSorterList);
  const int16_t drawingsBefore = NoteBookPtr(GetCurrentNoteBook())->drawingCount;
  Current(source_);
  EXPECT_EQ(CopySlide(source_, target_), 1);
  EXPECT_EQ(GetCurrentDocumentWindow(), source_) << "the source is current again";
  EXPECT_EQ(GetWindowClassProc(source_), ClassProc(SlideClass));

  Current(target_);
  EXPECT_EQ(GetWindowClassProc(target_), ClassProc(SlideClass));
  ASSERT_EQ(SlideListCount(gSorterList), before + 3) << "the view shows the new slides";
  EXPECT_EQ(Outline(1), (std::vector<Item>{{0, kOutlineTitle, "Page 1"},
                                           {0, kOutlineTitle, "Page 2"},
                                           {1, kOutlineBullet, "A point"},
                                           {0, kOutlineTitle, "Page 3"}}));
  // Three pages, three backgrounds (one each) and one layout were made.
  EXPECT_EQ(NoteBookPtr(GetCurrentNoteBook())->drawingCount, drawingsBefore + 7);
  std::vector<int16_t> backgrounds;
  for (int16_t i = 0; i < 3; ++i) {
    const int16_t page = PageOf(int16_t(before + i));
    EXPECT_EQ(Elements(page), 1) << "slide " << i;
    ASSERT_NE(Info(page), nullptr);
    const int16_t background = Info(page)->backgroundId;
    DrawingRec b;
    ASSERT_TRUE(IDtoDrawHandle(GetCurrentNoteBook(), background, &b)) << "slide " << i;
    EXPECT_TRUE(b.kind & kDrawingBackground);
    EXPECT_EQ(Elements(background), backgroundElements);
    EXPECT_EQ(Info(page)->backgroundWindow, Handle(b.state));
    backgrounds.push_back(background);
    if (i != 1) { EXPECT_LT(Info(page)->templateId, 1) << "slide " << i; }
  }
  EXPECT_NE(backgrounds[0], backgrounds[1]);
  EXPECT_NE(backgrounds[1], backgrounds[2]);
  const int16_t copiedLayout = Info(PageOf(int16_t(before + 1)))->templateId;
  ASSERT_GE(copiedLayout, 1);
  DrawingRec made;
  ASSERT_TRUE(IDtoDrawHandle(GetCurrentNoteBook(), copiedLayout, &made));
  EXPECT_TRUE(made.kind & kDrawingTemplate);
  EXPECT_EQ(Elements(copiedLayout), 1);
  EXPECT_EQ(Info(copiedLayout)->backgroundId, backgrounds[1]) << "the layout has the page's background";
  // The elements stand where they stood on the source page.
  DrawingRec third;
  IDtoDrawHandle(GetCurrentNoteBook(), PageOf(int16_t(before + 2)), &third);
  const ElementRec* e = ElementAt(Handle(third.table), TablePile(Handle(third.table)).front());
  EXPECT_EQ(e->defining.top, 100 * 256);
  EXPECT_EQ(e->defining.left, 60 * 256);

  // The same slide again: a second layout, none shared.
  Current(source_);
  for (int16_t i = 0; i < SlideListCount(gSorterList); ++i)
    if (i != 1) SlideAt(gSorterList, i)->flags &= uint16_t(~kSlideHilited);
  EXPECT_EQ(CopySlide(source_, target_), 1);
  Current(target_);
  const int16_t again = Info(PageOf(int16_t(SlideListCount(gSorterList) - 1)))->templateId;
  EXPECT_GE(again, 1);
  EXPECT_NE(again, copiedLayout);
}

// A slide that cannot be collected (its page is gone) stops the copy there:
// the slides before it stay copied, the answer is 0 and the user is told.
TEST_F(SlideCopy, ACopyThatStopsEarlyKeepsWhatWasCopiedAnswersNoAndSaysSo) {
  OpenTwo();
  Current(target_);
  const int16_t before = SlideListCount(gSorterList);
  Current(source_);
  SelectAll();
  const uint16_t page = SlideAt(gSorterList, 1)->pageID;
  SlideAt(gSorterList, 1)->pageID = 500;  // no such page
  const size_t alerts = shelltest::alertsShown.size();
  EXPECT_EQ(CopySlide(source_, target_), 0);
  SlideAt(gSorterList, 1)->pageID = page;
  ASSERT_EQ(shelltest::alertsShown.size(), alerts + 1);
  EXPECT_NE(shelltest::alertsShown.back().find("Not every slide could be copied"), std::string::npos)
      << shelltest::alertsShown.back();
  Current(target_);
  EXPECT_EQ(SlideListCount(gSorterList), before + 1) << "the first slide only";
}

// Every drawing collected for a copy (pages, backgrounds and a layout) is
// freed once it has been put into the other notebook, after a copy that
// succeeds as after one that stops early.
namespace collected {
DrawingClipServices real{};
std::vector<Handle> made;
Handle Collect(WindowRef window, Handle table) {
  Handle copy = real.collectTable(window, table);
  if (copy) made.push_back(copy);
  return copy;
}
}  // namespace collected

TEST_F(SlideCopy, EveryDrawingCollectedForACopyIsFreedOnceItIsPut) {
  OpenTwo();
  Current(source_);
  ASSERT_GE(GiveLayout(0), 1);
  AddRect(Info(PageOf(0))->backgroundId, 500, 10, 520, 300, kTokenBackground);

  collected::real = DrawingClipServicesNow();
  ASSERT_TRUE(collected::real.collectTable);
  DrawingClipServices counting = collected::real;
  counting.collectTable = collected::Collect;
  struct Restore {
    ~Restore() {
      SetDrawingClipServices(&collected::real);
      collected::made.clear();
    }
  } restore;
  SetDrawingClipServices(&counting);

  for (bool stopEarly : {false, true}) {
    SCOPED_TRACE(stopEarly ? "a copy that stops at the second slide" : "a copy of all three");
    collected::made.clear();
    Current(source_);
    SelectAll();
    const uint16_t second = SlideAt(gSorterList, 1)->pageID;
    if (stopEarly) SlideAt(gSorterList, 1)->pageID = 500;  // no such page
    EXPECT_EQ(CopySlide(source_, target_), stopEarly ? 0 : 1);
    Current(source_);
    SlideAt(gSorterList, 1)->pageID = second;
    // Three pages, the first page's layout and the backgrounds.
    EXPECT_GE(collected::made.size(), stopEarly ? 3u : 5u);
    for (Handle copy : collected::made) EXPECT_FALSE(IsValidHdl(copy));
  }
}

TEST_F(SlideCopy, ATextListsLevelsCountFromItsTitleAndItsIconsGiveTheTypes) {
  OpenTwo();
  Current(target_);
  const int16_t count = OutlineItemCount(gOut);
  Handle texts = NewSlideTextList();
  ASSERT_TRUE(AppendSlideText(texts, 2, 1, "Title", 5));
  ASSERT_TRUE(AppendSlideText(texts, 3, 5, "Said", 4));
  ASSERT_TRUE(AppendSlideText(texts, 3, 7, "Chart words", 11));
  ASSERT_TRUE(AppendSlideText(texts, 4, 2, "Deeper", 6));
  int16_t page = 0;
  ASSERT_EQ(PutSlideInDoc(target_, texts, &page), 1);
  EXPECT_EQ(Outline(count), (std::vector<Item>{{0, kOutlineTitle, "Title"},
                                               {1, kOutlineNotes, "Said"},
                                               {1, kOutlineChartText, "Chart words"},
                                               {2, kOutlineBullet, "Deeper"}}));
  EXPECT_EQ(OutlineItemAt(gOut, count)->pageID, page);
  EXPECT_EQ(NoteBookPtr(GetCurrentNoteBook())->lastPageId, page);
  // Without layout or background data the page has the default background.
  CollectedDrawing none{}, alsoNone{};
  ASSERT_EQ(PutTempAndBackInDoc(target_, page, &none, &alsoNone), 1);
  EXPECT_EQ(Info(page)->backgroundId, NoteBookPtr(GetCurrentNoteBook())->defaultBackgroundId);
  EXPECT_LT(Info(page)->templateId, 1);
}

TEST_F(SlideCopy, OnlySlideViewsListViewsDrawingsAndLibrariesTakeSlidesAndNothingChosenCopiesNothing) {
  OpenTwo();
  EXPECT_TRUE(TakesDroppedSlides(target_));
  Current(target_);
  ASSERT_EQ(Command("GOLS"), ev::kNoErr);
  EXPECT_TRUE(TakesDroppedSlides(target_)) << "the list view";
  ASSERT_EQ(Command("CVNS"), ev::kNoErr);
  EXPECT_TRUE(TakesDroppedSlides(target_)) << "a drawing page";
  ASSERT_EQ(Command("DVNS"), ev::kNoErr);
  EXPECT_FALSE(TakesDroppedSlides(target_)) << "the data sheet";
  ASSERT_EQ(Command("GOTH"), ev::kNoErr);
  const int16_t count = OutlineItemCount(gOut);
  Current(source_);
  for (int16_t i = 0; i < SlideListCount(gSorterList); ++i) SlideAt(gSorterList, i)->flags &= uint16_t(~kSlideHilited);
  EXPECT_EQ(CopyDocToDoc(source_, target_), 0);
  Current(target_);
  EXPECT_EQ(OutlineItemCount(gOut), count);
}

TEST_F(SlideCopy, ASlideDraggedOntoTheOtherNotebooksWindowIsCopiedThereAndStaysInPlaceHere) {
  OpenTwo();
  // The two windows side by side, the source in front.
  win::MoveWindow(source_, 0, 40, false);
  win::SizeWindow(source_, 600, 500, true);
  SendWindowMessage(source_, kMsgSizeStructure, 0);
  win::MoveWindow(target_, 700, 40, false);
  Current(source_);
  win::SelectWindow(source_);
  const std::vector<std::string> titles = Titles();
  Current(target_);
  const int16_t before = SlideListCount(gSorterList);
  Current(source_);
  Rect cell;
  LargeRectToRect(source_, &SlideAt(gSorterList, 0)->frame, &cell);
  const Point from{int16_t((cell.top + cell.bottom) / 2), int16_t((cell.left + cell.right) / 2)};
  const Point into = win::GlobalToLocal(source_, win::LocalToGlobal(target_, Point{150, 150}));
  // Over the other window the drag is the platform's, which carries it to
  // where the button comes up.
  drag::PostedPath carried;
  carried.points = {win::LocalToGlobal(source_, from), win::LocalToGlobal(target_, Point{150, 150})};
  drag::PostDragPath(carried);
  DragFrom(from, into);
  drag::ClearPostedPaths();
  Current(source_);
  EXPECT_EQ(Titles(), titles) << "nothing moved in the source";
  Current(target_);
  ASSERT_EQ(SlideListCount(gSorterList), before + 1);
  EXPECT_EQ(Outline(OutlineItemCount(gOut) - 1), (std::vector<Item>{{0, kOutlineTitle, "Page 1"}}));
}

}  // namespace
