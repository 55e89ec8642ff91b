// The lister: visible rows and the scroll bar as the row count changes, the
// click table, scrolling by arrows and pages, and how a list looks.
#include <cairo.h>

#include <string>
#include <vector>

#include "platform/events/input.h"
#include "platform/graphics/quickdraw.h"
#include "tests/support/reference_images.h"
#include "tests/ui/dialogs/lister_fixture.h"

namespace {

using Rows = std::vector<int16_t>;

// The bar takes the rightmost 16 pixels of the pane (210 - 16 = 194) and stays one pixel inside
// its top and bottom, hence 11 and 169.
TEST_F(Listers, RowCountsFixTheVisibleRowsAndTheScrollBar) {
  Make(16, Rect{10, 10, 170, 210});  // 160 pixels: 10 rows a page
  ASSERT_EQ((*lister)->pageRows, 10);
  ControlRef bar = (*lister)->scrollBar;
  EXPECT_EQ(ctl::GetControlID(bar).id, 1001);
  Rect b = ctl::GetControlBounds(bar);
  EXPECT_EQ(b.left, 194);
  EXPECT_EQ(b.top, 11);
  EXPECT_EQ(b.bottom, 169);

  // When the rows overflow the page, the bar's maximum is the highest first row that still fills
  // it: 30 - 10 + 1 = 21. When they all fit, minimum and maximum are both 0. No rows gives last 0
  // below first 1, an empty range. The steps run on one lister, so 8 after 30 also tests
  // shrinking.
  const struct { int16_t rows, first, last, min, max; } steps[] = {
      {0, 1, 0, 0, 0},     // nothing to show
      {30, 1, 10, 1, 21},  // the bar is needed from here
      {8, 1, 8, 0, 0},     // not any more
  };
  for (const auto& s : steps) {
    EXPECT_EQ(SetListerSize(lister, s.rows), 1);
    EXPECT_EQ(First(), s.first) << s.rows;
    EXPECT_EQ(Last(), s.last) << s.rows;
    EXPECT_EQ(ctl::GetControlMinimum(bar), s.min) << s.rows;
    EXPECT_EQ(ctl::GetControlMaximum(bar), s.max) << s.rows;
  }
  Rect r;
  SetListerSize(lister, 30);
  GetListerRect(lister, 3, &r);
  // Row 3 lies two row heights below the pane's top plus the one-pixel frame: 10 + 32 + 1 = 43,
  // ending at 59. Its right edge stops where the scroll bar begins.
  EXPECT_EQ(r.top, 10 + 16 * 2 + 1);
  EXPECT_EQ(r.bottom, r.top + 16);
  EXPECT_EQ(r.left, 11);
  EXPECT_EQ(r.right, 194);
}

TEST_F(Listers, APageOfManyRowsKeepsItsCount) {
  // 2000 pixels of 4-pixel rows: 500 rows a page, more than 8 bits hold.
  Make(4, Rect{0, 0, 2000, 200});
  EXPECT_EQ((*lister)->pageRows, 500);
  SetListerSize(lister, 1200);
  EXPECT_EQ(First(), 1);
  EXPECT_EQ(Last(), 500);
  // 1200 - 500 + 1 = 701, the first row that puts row 1200 at the bottom of the page.
  EXPECT_EQ(ctl::GetControlMaximum((*lister)->scrollBar), 701);
  SetListerSize(lister, 300);
  EXPECT_EQ(Last(), 300);
}

// Row 25 no longer exists once the count drops to 6, so the selection moves to row 6 instead of
// vanishing.
TEST_F(Listers, ShrinkingPastTheSelectionSelectsTheLastVisibleRow) {
  Make(16, Rect{10, 10, 170, 210});
  SetListerSize(lister, 30);
  SetListerHilite(lister, 25);
  SetListerSize(lister, 6);
  EXPECT_EQ(Selected(), Rows({6}));
  EXPECT_EQ(GetNextSelected(lister, 6), 0);  // nothing after the last row
  // A row beyond the count and an empty lister handle both answer 0. Rows are numbered from 1, so
  // 0 can mean "none", and it is what ends the loop in Selected().
  EXPECT_EQ(GetNextSelected(lister, 30), 0);
  EXPECT_EQ(GetFirstSelected(ListerHandle()), 0);
}

// Each case gets a new window and lister, plays its clicks in order and compares the selection and
// the current row. The current row is the anchor for shift-clicks. Dropping a row with a
// command-click sets it to 0, and a shift-click then selects nothing, as the fourth case shows.
// With check marks a plain click acts as a shift-click, so it too selects nothing without an
// anchor.
TEST_F(Listers, ClicksSelectAsTheClickTableSays) {
  const uint32_t shift = ev::kShiftKey, cmd = ev::kCmdKey;
  struct Click { int16_t row; uint32_t modifiers; };
  const struct {
    const char* name;
    uint8_t flags;
    std::vector<Click> clicks;
    Rows selected;
    int16_t current;
  } cases[] = {
      {"plain clicks move the selection", kListerMultiple, {{2, 0}, {4, 0}}, {4}, 4},
      {"shift-click selects the range down", kListerMultiple, {{2, 0}, {5, shift}}, {2, 3, 4, 5}, 5},
      {"shift-click selects the range up", kListerMultiple, {{5, 0}, {3, shift}}, {3, 4, 5}, 3},
      {"shift-click without a current row", kListerMultiple, {{2, cmd}, {2, cmd}, {5, shift}}, {}, 0},
      {"command-click adds a row", kListerMultiple, {{2, 0}, {6, cmd}}, {2, 6}, 6},
      {"command-click on a selected row drops it", kListerMultiple, {{2, 0}, {6, cmd}, {6, cmd}}, {2}, 0},
      {"single selection: shift is a plain click", 0, {{2, 0}, {5, shift}}, {5}, 5},
      {"single selection: command is a plain click", 0, {{2, 0}, {5, cmd}}, {5}, 5},
      {"check marks count as shifted", kListerMultiple | kListerCheckMarks, {{3, 0}}, {}, 0},
  };
  for (const auto& c : cases) {
    Make(16, Rect{10, 10, 170, 210}, c.flags);
    SetListerSize(lister, 12);
    // A click that changes nothing still returns 1, because the item took it. Every row clicked is
    // at most 6 and the page holds 10, so the middle of each row lies inside the pane.
    for (const Click& k : c.clicks) EXPECT_EQ(ClickRow(k.row, k.modifiers), 1) << c.name;
    EXPECT_EQ(Selected(), c.selected) << c.name;
    EXPECT_EQ(Current(), c.current) << c.name;
    DisposeItems(list);
    // The items are gone, so the handle is emptied. Otherwise TearDown would dispose of the last
    // case's list a second time.
    list = DialogItemListH();
  }
}

std::vector<std::pair<int16_t, uint8_t>> heard;
// The flags are copied during the call because the double-click bit is cleared once the procedure
// returns; reading them later would miss it.
void HearClick(ListerHandle lister, int16_t row) { heard.push_back({row, (*lister)->flags}); }

TEST_F(Listers, ADoubleClickKeepsTheSelectionAndTellsTheOwner) {
  Make(16, Rect{10, 10, 170, 210}, kListerMultiple);
  SetListerSize(lister, 12);
  (*lister)->clickProc = procs::RefOf(HearClick);
  heard.clear();
  ClickRow(4);
  // A click count of 2 sets the double-click flag for the owner's procedure while row 4 stays
  // selected.
  ClickRow(4, 0, 2);
  EXPECT_EQ(Selected(), Rows({4}));
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].second & kListerDoubleClick, 0);
  EXPECT_EQ(heard[1].first, 4);
  EXPECT_NE(heard[1].second & kListerDoubleClick, 0);
  EXPECT_EQ((*lister)->flags & kListerDoubleClick, 0);  // cleared after the owner heard it
  // Hidden or disabled items and clicks between rows take nothing.
  EXPECT_EQ(ClickAt(Point{300, 300}), 1);
  EXPECT_EQ(Selected(), Rows({4}));
  ItemOf(list, 1)->flags |= kItemDisabled;
  // A disabled item answers 0, whereas the click outside the rows above answered 1 and left the
  // selection alone.
  EXPECT_EQ(ClickRow(5), 0);
}

// A press and release at a point of the scroll bar, the button up at once.
Point InBar(ListerHandle lister, int16_t fromTop) {
  // The result is in the window's local coordinates, vertical first, as ClickAt expects.
  Rect b = ctl::GetControlBounds((*lister)->scrollBar);
  return Point{int16_t(b.top + fromTop), int16_t((b.left + b.right) / 2)};
}

// 30 rows with 10 on a page let the first row run from 1 to 21. The bar's value follows the first
// row, an arrow moves by one row and a page by ten. The steps build on each other, so changing one
// shifts the numbers expected after it.
TEST_F(Listers, ArrowsAndPagesScrollTheRows) {
  Make(16, Rect{10, 10, 170, 210});
  SetListerSize(lister, 30);
  Rect b = ctl::GetControlBounds((*lister)->scrollBar);
  const int16_t height = int16_t(b.bottom - b.top);
  ClickAt(InBar(lister, height - 4));  // the down arrow, twice
  ClickAt(InBar(lister, height - 4));
  EXPECT_EQ(First(), 3);
  EXPECT_EQ(Last(), 12);
  EXPECT_EQ(ctl::GetControlValue((*lister)->scrollBar), 3);
  ClickAt(InBar(lister, 4));  // the up arrow
  EXPECT_EQ(First(), 2);
  ClickAt(InBar(lister, 4));
  // An up arrow at row 1 has to leave the rows where they are.
  ClickAt(InBar(lister, 4));  // already at the top
  EXPECT_EQ(First(), 1);
  ClickAt(InBar(lister, height - 24));  // page down, below the thumb
  EXPECT_EQ(First(), 11);
  EXPECT_EQ(Last(), 20);
  // Eight arrow clicks bring the first row from 11 to 3, less than a page from the top, which sets
  // up the page-up case below.
  for (int i = 0; i < 8; ++i) ClickAt(InBar(lister, 4));
  EXPECT_EQ(First(), 3);
  EXPECT_EQ(Last(), 12);
  ClickAt(InBar(lister, 19));  // page up from rows 3 to 12
  // 3 - 10 would be -7, so the page up stops at row 1 and still shows a full page.
  EXPECT_EQ(First(), 1);
  EXPECT_EQ(Last(), 10);
}

// The other scrolling test hands clicks directly to the item. This one posts them to the event
// queue in global coordinates, so it also covers the route from the window through the dialog
// toolkit to the lister.
TEST_F(Listers, AClickOnTheScrollBarReachesTheListerItem) {
  Make(16, Rect{10, 10, 170, 210});
  SetListerSize(lister, 30);
  ctl::ShowControl((*lister)->scrollBar);
  Rect b = ctl::GetControlBounds((*lister)->scrollBar);
  Point g = win::LocalToGlobal(w, Point{int16_t(b.bottom - 4), int16_t((b.left + b.right) / 2)});
  ev::PostMouseDown(g, 0);
  ev::PostMouseUp(g, 0);
  ev::RunUntilIdle();
  EXPECT_EQ(First(), 2);
  // A double click on a row comes through with its count.
  (*lister)->clickProc = procs::RefOf(HearClick);
  heard.clear();
  Rect r;
  // The list has scrolled by one row, so the rectangle is fetched now; one taken earlier would
  // point at a different row.
  GetListerRect(lister, 3, &r);
  g = win::LocalToGlobal(w, Point{int16_t(r.top + 4), int16_t(r.left + 20)});
  // Two presses at the same point with no pause between them are counted as a double click, so the
  // second call to HearClick carries the flag.
  for (int i = 0; i < 2; ++i) {
    ev::PostMouseDown(g, 0);
    ev::PostMouseUp(g, 0);
  }
  ev::RunUntilIdle();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_NE(heard[1].second & kListerDoubleClick, 0);
  EXPECT_EQ(Selected(), Rows({3}));
}

// Builds a string with its length in the first byte: row 4 gives "Series 4", so p[0] is 8 and the
// characters start at p[1]. No 16-bit row number can bring the text near 64 bytes.
void DrawRowText(ListerHandle lister, int16_t row) {
  std::string s = "Series " + std::to_string(row);
  unsigned char p[64];
  p[0] = uint8_t(s.size());
  std::copy(s.begin(), s.end(), p + 1);
  DrawListerText(lister, p, row);
}

// Draws the same list twice, once with inverted rows and once with check marks. The pixel tests
// pin down the selection before the whole picture is compared. 12 rows against 7 on a page keep
// the scroll bar visible.
TEST_F(Listers, AListLooksAsItsReferenceShows) {
  for (uint8_t flags : {uint8_t(kListerMultiple), uint8_t(kListerMultiple | kListerCheckMarks)}) {
    Make(18, Rect{10, 10, 136, 190}, flags);  // 7 rows a page
    (*lister)->rowProc = procs::RefOf(DrawRowText);
    SetListerSize(lister, 12);
    SetListerHilite(lister, 2);
    // In a multiple-selection list this adds row 4 and keeps row 2. Row 3 between them stays plain
    // and serves as the white comparison.
    SetListerHilite(lister, 4);
    cairo_surface_t* s = Render(w);
    Rect row2;
    GetListerRect(lister, 2, &row2);
    if (!(flags & kListerCheckMarks)) {
      // A selected row is inverted: black where an unselected row is white.
      EXPECT_EQ(refimages::PixelAt(s, row2.right - 3, row2.top + 2), 0x000000u);
    } else {
      // The check mark's corner pixel (row 7, column 1) is inverted.
      EXPECT_EQ(refimages::PixelAt(s, row2.left + 1, row2.top + 7), 0x000000u);
    }
    Rect row3;
    GetListerRect(lister, 3, &row3);
    EXPECT_EQ(refimages::PixelAt(s, row3.right - 3, row3.top + 2), 0xFFFFFFu);
    EXPECT_TRUE(ctl::IsControlVisible((*lister)->scrollBar));
    std::string name = flags & kListerCheckMarks ? "lister_checks.png" : "lister.png";
    // The crop covers the pane with a 10-pixel margin: 190 + 10 wide and 136 + 10 high. A cairo
    // sub-surface is not an image surface, so it is painted into one before the comparison.
    cairo_surface_t* crop = cairo_surface_create_for_rectangle(s, 0, 0, 200, 146);
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 146);
    cairo_t* cr = cairo_create(img);
    cairo_set_source_surface(cr, crop, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    refimages::Difference d = refimages::CompareWithReference(img, std::string(QP_TEST_DATA) + "/" + name,
                                                              std::string(QP_BUILD_DIR) + "/" + name, 64);
    EXPECT_LT(d.farFraction, 0.01) << name;
    cairo_surface_destroy(img);
    cairo_surface_destroy(crop);
    DisposeItems(list);
    list = DialogItemListH();
  }
}

}  // namespace
