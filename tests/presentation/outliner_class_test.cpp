// The outliner class as the other views use it: first page of an empty
// outline, deleting and duplicating families, the numbers column.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_list.h"
#include "chart/kinds/table-org/org_generate.h"
#include "chart/kinds/table-org/org_tree.h"
#include "chart/objects/chart_element.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "foundation/dispatch.h"
#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"
#include "outline/outline_data.h"
#include "outline/outline_org.h"
#include "outline/outline_texts.h"
#include "platform/events/input.h"
#include "platform/print/print.h"
#include "platform/print/print_info.h"
#include "presentation/outliner_class.h"
#include "sheet/sheet_display.h"
#include "presentation/slide_list.h"
#include "sorter_fixture.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/window_state.h"

namespace {

using sortertest::SorterView;
using Names = std::vector<std::string>;

// Every call goes to whichever window Window() names at that moment, so a test that changes the
// current document changes the target of Send too. Both helpers that read data return copies,
// which stay usable after the outline or the element table changes.
class Outliner : public SorterView {
 protected:
  int32_t Send(int16_t message, intptr_t parameter) { return QPSendMessage(OutlinerClass, message, Window(), parameter); }
  int16_t Pages() const { return int16_t(PageOrder().size()); }
  static std::string Text(int16_t itemID) {
    const char* text = nullptr;
    int16_t length = 0;
    // The text comes back as a pointer with a length, so the string is built from both and no
    // terminator is relied on. An item without text gives an empty string.
    JustGetText(gOut, itemID, &text, &length);
    return std::string(text ? text : "", text ? size_t(length) : 0);
  }
  // The organization charts on the page: each chart's ID and the page its
  // range record names.
  static std::vector<std::pair<int16_t, int16_t>> OrgCharts(int16_t pageID) {
    std::vector<std::pair<int16_t, int16_t>> out;
    DrawingRec* d = nullptr;
    if (!IDtoPDrawHandle(GetCurrentNoteBook(), pageID, &d) || !d) return out;
    Handle table = Handle(d->table);
    const ElementTableHeader* h = TableHeader(table);
    // The elements form a chain by index: it begins at the header's first and ends at a negative
    // next. A table without a header starts at -1, so the loop body does not run.
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(table, n)->next) {
      const ElementRec* e = ElementAt(table, n);
      if (!IsItAChart(e->kind) || ChartKindOrNone(e->category) != kOrgKind) continue;
      const uint8_t* range = GetRangeListPtr(e->seriesId, GetGatherList(), 0x1000);
      // A chart without a range record is still listed, with -1 as its page. The ID sits two bytes
      // into the record and is copied out with memcpy, which needs no alignment.
      int16_t named = -1;
      if (range) std::memcpy(&named, range + 2, sizeof named);
      out.emplace_back(e->seriesId, named);
    }
    return out;
  }
};

TEST_F(Outliner, AnEmptyOutlineGetsAPageAndItsTitle) {
  ASSERT_EQ(StartUp(), 0);
  ASSERT_EQ(Command("new "), ev::kNoErr);
  ASSERT_EQ(OutlineItemCount(gOut), 0);
  EXPECT_EQ(Send(kMsgNew, 0), 1);
  EXPECT_EQ(OutlineItemCount(gOut), 1);
  EXPECT_EQ(Titles(), (Names{"Page 1"}));
  EXPECT_EQ(Pages(), 1);
}

TEST_F(Outliner, DuplicateCopiesTheFamilyAfterItAndTheCopyOwnsTheNewPage) {
  Open(2);
  int16_t page = int16_t(SlideAt(gSorterList, 0)->pageID);
  // The answer is the ID of the copy's first item, neither a page ID nor a position, hence the
  // lookup that follows. With one item per page, the source stays at 0, the copy takes 1 and the
  // old second page moves to 2.
  int32_t id = Send(kMsgDuplicate, page);
  ASSERT_GT(id, 0);
  int16_t at = GetOutlineItemIndex(int16_t(id));
  ASSERT_EQ(at, 1) << "right after the source's family";
  const OutlineItemRec* copy = OutlineItemAt(gOut, at);
  EXPECT_NE(copy->pageID, uint16_t(page));
  DrawingRec* d = nullptr;
  EXPECT_TRUE(IDtoPDrawHandle(GetCurrentNoteBook(), int16_t(copy->pageID), &d));
  EXPECT_EQ(Pages(), 3);
  EXPECT_EQ(Send(kMsgDuplicate, 999), 0) << "no such page";
}

// A page whose family holds an organization under its title, and an
// organization chart made from it: the copy carries the whole family and its
// chart shows the copy's family, the source's chart still its own.
TEST_F(Outliner, DuplicatingAPageWithAnOrganizationCopiesTheFamilyAndRenamesItsChartsPage) {
  ASSERT_EQ(StartUp(), 0);
  ASSERT_EQ(Command("new "), ev::kNoErr);
  ASSERT_EQ(Command("CVNS"), ev::kNoErr);
  const int16_t page = int16_t(NoteBookPtr(GetCurrentNoteBook())->lastDrawingId);
  ASSERT_EQ(OutlineItemCount(gOut), 1);
  asdf(nullptr, 0, 0);  // the root and two boxes under the title
  ASSERT_EQ(OutlineItemCount(gOut), 4);
  // Coordinates are in 1/256 of a point, so 72 * 256 = 18432 stands for 72 points.
  const LargeRect bounds{72 * 256, 72 * 256, 300 * 256, 400 * 256};
  ASSERT_EQ(GenerateOrgChart(Window(), page, &bounds, 1), 1) << LastChartError;
  ASSERT_EQ(Command("CVNS"), ev::kNoErr);
  ASSERT_EQ(Command("GOLS"), ev::kNoErr);
  ASSERT_EQ(Count(), 2);

  const int32_t id = Send(kMsgDuplicate, page);
  ASSERT_GT(id, 0);
  ASSERT_EQ(GetOutlineItemIndex(int16_t(id)), 4) << "right after the source's four items";
  // Four source items, four copies and the single title of the second page make nine. That title
  // sat at index 4 before and is pushed to 8.
  ASSERT_EQ(OutlineItemCount(gOut), 9);
  for (int16_t k = 0; k < 4; ++k) {
    const OutlineItemRec* from = OutlineItemAt(gOut, k);
    const OutlineItemRec* copy = OutlineItemAt(gOut, int16_t(4 + k));
    EXPECT_EQ(copy->level, from->level) << k;
    // Only the type bits have to match; the mask leaves the other flags, such as selection, out of
    // the comparison.
    EXPECT_EQ(copy->flags & kOutlineTypeMask, from->flags & kOutlineTypeMask) << k;
    EXPECT_EQ(copy->icon, from->icon) << k;
    EXPECT_EQ(Text(int16_t(copy->itemID)), Text(int16_t(from->itemID))) << k;
    if (k > 0) { EXPECT_EQ(copy->pageID, 0) << "only the title owns a page"; }
  }
  const int16_t newPage = int16_t(OutlineItemAt(gOut, 4)->pageID);
  ASSERT_NE(newPage, page);
  const std::vector<std::pair<int16_t, int16_t>> source = OrgCharts(page), copied = OrgCharts(newPage);
  ASSERT_EQ(source.size(), 1u);
  ASSERT_EQ(copied.size(), 1u);
  EXPECT_NE(copied[0].first, source[0].first) << "the copy has a chart of its own";
  EXPECT_EQ(source[0].second, page);
  EXPECT_EQ(copied[0].second, newPage);
}

TEST_F(Outliner, DeleteMarksAndDeletesFamiliesWithTheirPages) {
  Open(3);
  // The IDs are taken before anything is deleted, because positions shift: once "Page 1" is gone,
  // "Page 2" stands at index 0, but its ID still finds it.
  int16_t first = int16_t(OutlineItemAt(gOut, 0)->itemID), second = int16_t(OutlineItemAt(gOut, 1)->itemID);
  // Marks for a later delete; a missing item leaves the earlier marks.
  OutlinerDelete mark{int16_t(-first), 4}, missing{-999, 4}, all{0, 4};
  EXPECT_EQ(Send(kMsgDelete, reinterpret_cast<intptr_t>(&mark)), 1);
  EXPECT_EQ(Send(kMsgDelete, reinterpret_cast<intptr_t>(&missing)), 1);
  EXPECT_EQ(OutlineItemAt(gOut, 0)->flags & kOutlineSelected, kOutlineSelected);
  EXPECT_EQ(Send(kMsgDelete, reinterpret_cast<intptr_t>(&all)), 1);
  EXPECT_EQ(Titles(), (Names{"Page 2", "Page 3"}));
  EXPECT_EQ(Pages(), 2);
  OutlinerDelete one{second, 0};
  EXPECT_EQ(Send(kMsgDelete, reinterpret_cast<intptr_t>(&one)), 1);
  EXPECT_EQ(Titles(), (Names{"Page 3"}));
  EXPECT_EQ(Pages(), 1);
  // An unknown ID also answers 1, so the answer does not tell whether anything was deleted; the
  // page count does.
  OutlinerDelete gone{999, 0};
  EXPECT_EQ(Send(kMsgDelete, reinterpret_cast<intptr_t>(&gone)), 1);
  EXPECT_EQ(Pages(), 1);
}

TEST_F(Outliner, AnOptionClickInTheNumbersColumnIsTakenAndBeeps) {
  Open(1);
  // The counter runs on across calls, so it starts from zero here and the later checks can expect
  // exactly one beep.
  ev::ResetBeepCount();
  // Point holds the vertical value first: 60 and 10 are the horizontal positions, outside and
  // inside the column.
  EXPECT_EQ(OutlinerInfo(Window(), Point{20, 60}, 0), 0) << "outside the column";
  EXPECT_EQ(OutlinerInfo(Window(), Point{20, 10}, 0), 0) << "without Option";
  const WStateData* s = WindowStatePtr(Window());
  int16_t top = int16_t(s->contentRect.top + 2);
  EXPECT_EQ(OutlinerInfo(Window(), Point{top, 10}, ev::kOptionKey), 1);
  EXPECT_EQ(ev::BeepCount(), 1u);
  // 30000 lies far below the only item. The click is still taken, but the count stays at 1 because
  // no second beep sounds.
  EXPECT_EQ(OutlinerInfo(Window(), Point{30000, 10}, ev::kOptionKey), 1) << "taken with no item under it";
  EXPECT_EQ(ev::BeepCount(), 1u);
}

// The outline view's menu: Clear, Copy and Cut always, Paste while the
// clipboard holds text, Select All not at all.
class OutlinerMenu : public Outliner {
 protected:
  void TearDown() override {
    // The clipboard is not part of the notebook, so text left by a test is cleared before the next
    // one can see it.
    QPClearScrap();
    Outliner::TearDown();
  }
  int32_t Check(const char (&command)[5]) {
    // The first character goes into the top byte: "past" becomes 0x70617374. Each char passes
    // through uint8_t so that a negative one cannot spread its sign over the higher bytes.
    const uint32_t code = uint32_t(uint8_t(command[0])) << 24 | uint32_t(uint8_t(command[1])) << 16 |
                          uint32_t(uint8_t(command[2])) << 8 | uint8_t(command[3]);
    // The command code travels in the second word of the record.
    const uint32_t record[2] = {0, code};
    return Send(kMsgMenuCheck, reinterpret_cast<intptr_t>(record));
  }
};

TEST_F(OutlinerMenu, PasteFollowsTheClipboardsText) {
  Open(1);
  ASSERT_EQ(DisplaySheet(Window(), NoteBookPtr(GetCurrentNoteBook())->outlinerId, 1), 1);
  QPClearScrap();
  EXPECT_EQ(Check("past"), 0);
  ASSERT_EQ(QPPutScrap(5, scrap::kTextFlavor, "Topic"), 0);
  EXPECT_EQ(Check("past"), 1);
  for (const char* always : {"clea", "copy", "cut "}) {
    // Check accepts only arrays of five chars, so the four letters are copied into a zeroed buffer
    // whose last byte stays the terminator.
    char command[5] = {};
    std::memcpy(command, always, 4);
    EXPECT_EQ(Check(reinterpret_cast<const char(&)[5]>(command)), 1) << always;
  }
  EXPECT_EQ(Check("sall"), 0);
}

// Printed, the outline view gives one empty page per page of its items: an
// item that does not fit starts the next page, one taller than a page has a
// page of its own, and the pages end with the items.
TEST_F(SorterView, PrintingTheOutlineViewGivesAPageForEachPageOfItems) {
  // The heights bracket the page: 300 points fit on one page, 1000 do not. In the last case the
  // 1000-point item fills page one alone and the two of 100 share page two.
  struct Case {
    const char* name;
    std::vector<int32_t> heights;  // points
    int32_t pages;
  } cases[] = {
      {"all on one page", {100, 100, 100}, 1},
      {"the second does not fit", {500, 500}, 2},
      {"a tall item alone", {1000, 100, 100}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Open(int(c.heights.size())));
    ASSERT_EQ(DisplaySheet(Window(), NoteBookPtr(GetCurrentNoteBook())->outlinerId, 1), 1);
    ASSERT_EQ(OutlineItemCount(gOut), int16_t(c.heights.size()));
    int32_t top = 0;
    for (size_t i = 0; i < c.heights.size(); ++i) {
      OutlineItemRec* item = OutlineItemAt(gOut, int16_t(i));
      // Positions are laid out by hand, each top being the sum of the heights before it. For {500,
      // 500} the tops are 0 and 128000, in 1/256 of a point.
      item->top = top;
      item->height = c.heights[i] * 256;
      top += item->height;
    }
    // Kept by value, since printing works on the same window state and the two rectangles are
    // compared afterwards.
    const Rect active = WindowStatePtr(Window())->activeRect;
    // The process ID keeps test processes running at the same time from writing to one file.
    const std::string pdf = ::testing::TempDir() + "outline_print_" + std::to_string(getpid()) + ".pdf";
    QPPrintInfo job;
    job.session = prt::OpenSession(pdf, job.format);
    ASSERT_TRUE(job.session);
    EXPECT_EQ(QPSendMessage(OutlinerClass, kMsgPrint, Window(), reinterpret_cast<intptr_t>(&job)), 1);
    // The page count is read while the session is still open.
    EXPECT_EQ(prt::PagesPrinted(job.session), c.pages);
    prt::CloseSession(job.session);
    std::remove(pdf.c_str());
    const Rect after = WindowStatePtr(Window())->activeRect;
    EXPECT_EQ(std::memcmp(&after, &active, sizeof after), 0) << "the view is put back";
    EXPECT_EQ(IAmPrinting, 0);
    // Each case gets a fresh fixture. The last SetUp leaves one standing for the TearDown that the
    // framework runs itself.
    TearDown();
    SetUp();
  }
}

}  // namespace

namespace {

using sortertest::SorterView;

// Shown in the window and left again, the outline view keeps the pages in
// step.
TEST_F(SorterView, TheOutlineViewComesAndGoesInStepWithThePages) {
  Open(2);
  Handle notebook = GetCurrentNoteBook();
  ASSERT_EQ(DisplaySheet(Window(), NoteBookPtr(notebook)->outlinerId, 1), 1);
  EXPECT_EQ(GetWindowClassProc(Window()), ClassProc(OutlinerClass));
  EXPECT_EQ(QPSendMessage(OutlinerClass, kMsgDraw, Window(), 0), 1);
  ASSERT_EQ(Command("GOLS"), ev::kNoErr);
  // Coming in again sets the outline's scroll setting, which the size
  // message carries to the horizontal maximum too, and lets drawing go on.
  WStateData* s = WindowStatePtr(Window());
  // 7 and the 1 below are deliberately wrong starting values, so the 1000s and the 0 checked later
  // can only come from showing the view again.
  s->scrollMaxV = s->scrollMaxH = 7;
  waitUntilDraw = 1;
  ASSERT_EQ(DisplaySheet(Window(), NoteBookPtr(notebook)->outlinerId, 1), 1);
  // The state is looked up again after the switch instead of relying on the earlier pointer.
  s = WindowStatePtr(Window());
  EXPECT_EQ(s->scrollMaxV, 1000);
  EXPECT_EQ(s->scrollMaxH, 1000);
  EXPECT_EQ(waitUntilDraw, 0);
  ASSERT_EQ(Command("GOLS"), ev::kNoErr);
  // Two visits to the outline view have neither added, dropped nor reordered a page.
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(PageOrder(), (std::vector<std::string>{"Page 1", "Page 2"}));
}

}  // namespace
