// The append-data window and its titles view, headless: the layout, the
// titles button by chart kind, cancel, a window that cannot be made, the
// title buttons over a selection, and how both views look.
#include <string>

#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_state.h"
#include "chart/objects/append_window.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_updating.h"
#include "chart/objects/plot_panel.h"
#include "chart/objects/titles_window.h"
#include "platform/graphics/quickdraw.h"
#include "tests/chart/objects/gallery_fixture.h"
#include "tests/support/reference_images.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_storage.h"

namespace {

// Holds the set-up shared by the window tests. The append state lives in globals that outlast a
// test, so SetUp puts them back to "no append under way" and shows the data sheet whose selection
// the window works on. TearDown closes the window and clears the titles while the notebook still
// exists, then lets the gallery fixture go. The titles view builds on it.
struct AppendWindow : galleryfixture::Gallery {
  void SetUp() override {
    Gallery::SetUp();
    AppendingType = 0;
    AppendingData = 0;
    AppendingNew = 0;
    AppendingChartID = -1;
    AppendingWP = 0;
    theChartID = -1;
    theGeneral.kind = 2;
    ShowDataSheet();
  }
  void TearDown() override {
    CancelAppendWind();
    if (SheetRec* s = sheet()) ClearTitles(s, kClearTitlesButton);
    Gallery::TearDown();
  }
  // Opens the window for a new chart.
  void OpenForNewChart() {
    // The page and the type 3 must be in place before the window opens: they say that a new chart
    // is being made and where it belongs.
    ChartProtoSheetID = pageId;
    AppendingType = 3;
    ASSERT_EQ(OpenAppendWindow(), 1);
    ASSERT_TRUE(AppDataWindow);
  }
  void Select(int16_t top, int16_t left, int16_t bottom, int16_t right) {
    SheetRec* s = sheet();
    s->selTop = top, s->selLeft = left, s->selBottom = bottom, s->selRight = right;
    // The current cell moves to the top left corner along with the selection, so the two agree.
    s->currentRow = top, s->currentColumn = left;
  }
  static Rect Bounds(int16_t reference) { return ctl::GetControlBounds(AppendButton(reference)); }
  static cairo_surface_t* Render() {
    gfx::Port port = win::GetWindowPort(AppDataWindow);
    cairo_t* cr = gfx::GetPortCairo(port);
    // White is painted first so that nothing from an earlier drawing shows through. The surface is
    // flushed at the end because cairo may hold back drawing until then, and the comparison reads
    // the pixels.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    SendWindowMessage(AppDataWindow, kMsgDraw, 0);
    cairo_surface_t* s = gfx::GetPortSurface(port);
    cairo_surface_flush(s);
    return s;
  }
  static void ExpectLike(const std::string& name) {
    refimages::Difference d = refimages::CompareWithReference(
        Render(), std::string(QP_TEST_DATA) + "/" + name, std::string(QP_BUILD_DIR) + "/" + name, 64);
    // Less than one percent of the picture may be far off, which leaves room for small differences
    // in drawing.
    EXPECT_LT(d.farFraction, 0.01) << name;
  }
};

TEST_F(AppendWindow, ThreeButtonsBelowThePromptAndTheTitleButtonsOutOfSight) {
  OpenForNewChart();
  EXPECT_TRUE(win::IsWindowVisible(AppDataWindow));
  EXPECT_EQ(AppRsrcID, kNewChartTexts);
  const Rect accept = Bounds(kAppendAccept), titles = Bounds(kAppendTitles), cancel = Bounds(kAppendCancel);
  // All positions follow from the button width w and gaps of 7. With w = 70, for example, the
  // buttons start at 7, 84 and 161, the box is 3 * 70 + 14 = 224 wide and the window 224 + 21 =
  // 245.
  const int16_t w = int16_t(accept.right - accept.left);
  EXPECT_EQ(accept.left, 7);
  EXPECT_EQ(titles.left, 7 + w + 7);
  EXPECT_EQ(cancel.left, 7 + 2 * (w + 7));
  EXPECT_EQ(accept.bottom - accept.top, 20);
  EXPECT_EQ(AppBoxWidth, 3 * w + 14);
  const Rect port = win::GetWindowPortBounds(AppDataWindow);
  EXPECT_EQ(port.right - port.left, AppBoxWidth + 21);
  EXPECT_EQ(port.bottom - port.top, AppWindowHeight);
  EXPECT_EQ(accept.top, AppBoxHeight + 7);
  // The title buttons exist from the start but lie past the right edge until the titles view
  // widens the window.
  for (int16_t r = kFirstTitleButton; r <= kClearTitlesButton; ++r)
    EXPECT_GE(Bounds(r).left, port.right - port.left) << r;
  EXPECT_EQ(ctl::GetControlHilite(AppendButton(kAppendTitles)), 0);
  ExpectLike("append_window.png");
}

TEST_F(AppendWindow, KindsWithoutTitlesDimTheTitlesButton) {
  struct Case {
    int16_t kind;
    uint8_t hilite;
  } cases[] = {{11, 255}, {21, 255}, {40, 255}, {56, 255}, {2, 0}, {3, 0}, {0, 0}};
  // The kind is set before each opening, and the window is closed again at the end of the round so
  // that the next one starts afresh. A hilite of 255 is a dimmed control, 0 an active one.
  for (const Case& c : cases) {
    theGeneral.kind = c.kind;
    OpenForNewChart();
    EXPECT_EQ(ctl::GetControlHilite(AppendButton(kAppendTitles)), c.hilite) << c.kind;
    EXPECT_EQ(CancelAppendWind(), 1);
  }
}

TEST_F(AppendWindow, CancelOfANewChartClosesTheWindowAndForgetsThePage) {
  OpenForNewChart();
  // The result is 1 when a window was closed and 0 when there was none, so a second cancel does no
  // harm.
  EXPECT_EQ(CancelAppendWind(), 1);
  EXPECT_FALSE(AppDataWindow);
  EXPECT_EQ(AppendingType, 0);
  EXPECT_EQ(ChartProtoSheetID, kNoChartProto);
  EXPECT_EQ(CancelAppendWind(), 0);  // nothing left to close
}

TEST_F(AppendWindow, AWindowThatCannotBeMadeLeavesNoAppendUnderWay) {
  // An append of data to chart 4 that gets no window.
  AppendingData = 1;
  AppendingType = 1;
  AppendingChartID = 4;
  const size_t budget = mem::GetBudget();
  // With the budget lowered to what is already in use, the next allocation fails. The old budget
  // returns before the checks, so that they and the teardown can allocate again.
  mem::SetBudget(mem::BytesInUse());
  int16_t opened = OpenAppendWindow();
  mem::SetBudget(budget);
  EXPECT_EQ(opened, 0);
  EXPECT_FALSE(AppDataWindow);
  EXPECT_EQ(AppendingData, 0);
  EXPECT_EQ(AppendingType, 0);
  EXPECT_EQ(AppendingChartID, -1);
  EXPECT_EQ(ChartProtoSheetID, kNoChartProto);
}

TEST_F(AppendWindow, ANewChartFromTheOutlinerShowsTheLastDataSheet) {
  Handle nb = notebook();
  // The data sheet's id is read before the page is displayed, since that changes the current
  // sheet.
  const int16_t data = NoteBookPtr(nb)->currentSheetId;
  ASSERT_EQ(DisplaySheet(window, pageId, -1), 1);
  ASSERT_GT(GetOutlinerID(nb), 0);
  // The notebook is made to look as if the outliner were in front, with the data sheet remembered
  // as the last one. The window must go back to that sheet, not to the drawing page.
  NoteBookPtr(nb)->currentSheetId = GetOutlinerID(nb);
  NoteBookPtr(nb)->lastDataSheetId = data;
  // Cleared first, so that the 1 found later must come from the call.
  NewChartToPlotOptions = 0;
  EXPECT_EQ(CheckForChartAppend(1), 1);
  ASSERT_TRUE(AppDataWindow);
  EXPECT_EQ(AppendingType, 3);
  EXPECT_EQ(NewChartToPlotOptions, 1);  // a quick chart builds at once
  ASheetToken front;
  GetFrontSheet(window, &front);
  EXPECT_EQ(front.kind, kTokenDataSheet);
  EXPECT_EQ(front.id, data);
}

TEST_F(AppendWindow, AcceptWaitsWhileAnotherDocumentIsInFront) {
  OpenForNewChart();
  WindowRef other = 0;
  ASSERT_TRUE(GetANewWindow(128, kKindDocumentClass, &other));
  win::ShowWindow(other);
  win::SelectWindow(other);
  // Makes sure the other document really came to the front; without that the dimmed button would
  // prove nothing.
  ASSERT_NE(win::GetFrontWindowOfClass(win::kDocumentWindowClass, true), window);
  SendWindowMessage(AppDataWindow, kMsgDocDeactivated, 0);
  EXPECT_EQ(ctl::GetControlHilite(AppendButton(kAppendAccept)), 255);
  // The other window goes away and the notebook is selected before the message is sent, so that
  // the message finds the right document in front.
  DisposeOfAWindow(other);
  win::SelectWindow(window);
  SendWindowMessage(AppDataWindow, kMsgDocActivated, 0);
  EXPECT_EQ(ctl::GetControlHilite(AppendButton(kAppendAccept)), 0);
}

// --- the titles view ---------------------------------------------------------

struct TitlesView : AppendWindow {
  void OpenTitles() {
    OpenForNewChart();
    // The titles view is no window of its own: the message for a new one goes to the window
    // already open, which must therefore exist.
    ASSERT_EQ(TitleWindClass(kMsgNew, AppDataWindow, 0), 1);
  }
  // Hands out a copy, so a record taken before a button is pressed does not show the change. The
  // sheet must already have its title record.
  TitleRecord Titles() { return *TitlesOf(sheet()); }
};

TEST_F(TitlesView, TheViewWidensTheWindowAndHoldsTheUser) {
  Select(2, 2, 7, 4);
  OpenForNewChart();
  const Rect before = win::GetWindowPortBounds(AppDataWindow);
  const int16_t w = int16_t(Bounds(kAppendAccept).right - Bounds(kAppendAccept).left);
  ASSERT_EQ(TitleWindClass(kMsgNew, AppDataWindow, 0), 1);
  const Rect after = win::GetWindowPortBounds(AppDataWindow);
  // The view adds two button widths and a gap of 7: with w = 70 a window of 245 grows by 147 to
  // 392.
  EXPECT_EQ(after.right - after.left, before.right - before.left + 2 * w + 7);
  EXPECT_EQ(AppendingType, 4);
  // The type from before the view is kept here while AppendingType is 4.
  EXPECT_EQ(SaveAppendingType, 3);
  EXPECT_TRUE(LockOut);
  EXPECT_FALSE(ctl::IsControlVisible(AppendButton(kAppendTitles)));
  for (int16_t r = kFirstTitleButton; r <= kClearTitlesButton; ++r)
    EXPECT_LT(Bounds(r).right, after.right - after.left) << r;
  for (int16_t i = 0; i < 3; ++i) EXPECT_EQ(Titles().titles[i].kind, 0) << i;
}

TEST_F(TitlesView, TitleButtonsTakeTheSelectionAndTheFollowingCells) {
  struct Cell4 {
    int16_t top, left, bottom, right;
  };
  // Title n gets kind n + 1, and 0 means no title. A title button gives its own title the whole
  // selection; the later titles start further along and keep its end. Cells 2 to 4 of row 1 with
  // title 1 give 2 to 4, 3 to 4 and 4. The square has a second cell on its diagonal but no third,
  // so title 3 stays empty.
  struct Case {
    const char* what;
    Cell4 selection;
    int16_t button;
    int16_t kinds[3];
    Cell4 cells[3];
  } cases[] = {
      {"three in a row, title 1", {1, 2, 1, 4}, 4, {2, 3, 4}, {{1, 2, 1, 4}, {1, 3, 1, 4}, {1, 4, 1, 4}}},
      {"two in a column, title 2", {3, 1, 4, 1}, 5, {0, 3, 4}, {{0, 0, 0, 0}, {3, 1, 4, 1}, {4, 1, 4, 1}}},
      {"a square, title 1", {1, 1, 2, 2}, 4, {2, 3, 0}, {{1, 1, 2, 2}, {2, 2, 2, 2}, {0, 0, 0, 0}}},
      {"a block, title 3", {1, 1, 3, 5}, 6, {0, 0, 4}, {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 3, 5}}},
  };
  OpenTitles();
  for (const Case& c : cases) {
    // Titles left by the case before would otherwise show up where this one expects none.
    ClearTitles(sheet(), kClearTitlesButton);
    Select(c.selection.top, c.selection.left, c.selection.bottom, c.selection.right);
    EXPECT_EQ(HandleTitleButtons(c.button), 1);
    const TitleRecord t = Titles();
    for (int16_t i = 0; i < 3; ++i) {
      EXPECT_EQ(t.titles[i].kind, c.kinds[i]) << c.what << " " << i;
      if (!c.kinds[i]) continue;
      const CellRect got = t.titles[i].cells;
      EXPECT_EQ(got.top, c.cells[i].top) << c.what << " " << i;
      EXPECT_EQ(got.left, c.cells[i].left) << c.what << " " << i;
      EXPECT_EQ(got.bottom, c.cells[i].bottom) << c.what << " " << i;
      EXPECT_EQ(got.right, c.cells[i].right) << c.what << " " << i;
    }
  }
}

TEST_F(TitlesView, ThreeCellsAndTitleButtonOneLabelTheirFirstCells) {
  OpenTitles();
  Select(1, 2, 1, 4);
  HandleTitleButtons(kFirstTitleButton);
  // Column 2 of row 1 reads B:1. Title 1 holds all three cells, yet its label names just the
  // first.
  EXPECT_EQ(TitleLabel(0), "B:1");
  EXPECT_EQ(TitleLabel(1), "C:1");
  EXPECT_EQ(TitleLabel(2), "D:1");
  ExpectLike("titles_window.png");
  HandleTitleButtons(kClearTitlesButton);
  for (int16_t i = 0; i < 3; ++i) EXPECT_EQ(TitleLabel(i), "No cells") << i;
  EXPECT_EQ(sheet()->selRight, 4);  // the clear button leaves the selection
}

// Stands outside the test so that the tracking functions, which capture nothing, can read it.
Point gReleasedAt{0, 0};
TEST_F(TitlesView, CancelDropsTheTitlesAndGivesBackTheDataSelection) {
  // Selected before the view opens: this is the data selection that cancel has to bring back after
  // a title cell has replaced it.
  Select(2, 1, 7, 4);
  OpenTitles();
  Select(1, 2, 1, 2);
  HandleTitleButtons(kFirstTitleButton);
  TitleWindClass(kMsgClick, AppDataWindow, 0);  // no click record: nothing happens
  ASSERT_TRUE(AppDataWindow);
  // The cancel button, clicked and released inside.
  const Rect cancel = Bounds(kAppendCancel);
  gReleasedAt = Point{int16_t(cancel.top + 5), int16_t(cancel.left + 5)};
  // The button reads as already up, so tracking ends at once at the point inside the cancel
  // button. The click itself is given in global coordinates.
  ctl::SetTrackingInput({[] { return false; }, [](WindowRef) { return gReleasedAt; }});
  WindowClickParams click{};
  click.where = win::LocalToGlobal(AppDataWindow, gReleasedAt);
  EXPECT_EQ(SendWindowMessage(AppDataWindow, kMsgClick, reinterpret_cast<intptr_t>(&click)), 0);
  ctl::SetTrackingInput({nullptr, nullptr});
  EXPECT_FALSE(AppDataWindow);
  EXPECT_FALSE(LockOut);
  EXPECT_EQ(AppendingType, 0);
  EXPECT_EQ(Titles().titles[0].kind, 0);
  EXPECT_EQ(sheet()->selTop, 2);
  EXPECT_EQ(sheet()->selBottom, 7);
  EXPECT_EQ(sheet()->selRight, 4);
}

}  // namespace
