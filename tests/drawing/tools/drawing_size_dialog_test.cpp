// The drawing size dialog on a drawing page: the counts and size it shows,
// a drag over its grid, and what OK and Cancel leave in the drawing and,
// with "Apply to all drawings", in every drawing of the notebook.
#include "tests/drawing/tools/tools_fixture.h"
#include "tests/drawing/tools/dialog_answer.h"

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/sheet_tokens.h"
#include "drawing/tools/drawing_size_dialog.h"
#include "drawing/window/draw_window.h"
#include "sheet/cell_entry.h"
#include "ui/windows/root_window.h"

namespace {

using dialoganswer::Cancel;
using dialoganswer::Ok;

// Each test here runs SetSizeDialog on the fixture's drawing window and lets a queued answer drag
// over the grid and press Return or Escape, except the first, which calls the text and grid
// arithmetic directly. The counts array picks the mode: with zeros the dialog starts from the
// window's own page counts and OK changes the drawing, with counts filled in it starts from those
// and OK only writes them back. The array holds down first and across second, while SetPageData
// takes across first. Results are read from the page record, the dirty flag and the window states
// of the notebook's drawings.
struct DrawingSize : toolsfixture::ToolsPage {
  dialoganswer::Answering answering;
  int16_t Run(dialoganswer::Answer a, int16_t counts[2]) {
    return answering.With(std::move(a), [&] { return SetSizeDialog(window, counts); });
  }
  // A drag in the grid from its first square to the square (row, column).
  static void DragTo(WindowRef dialog, DialogItemListH items, int row, int column) {
    // Squares are 10 units on a side and both ends of the drag lie at a square's centre: row 3
    // gives top + 30 - 5 = top + 25, the middle of the third square. Rows and columns count from
    // 1.
    Rect r = ItemOf(items, kSizeGrid)->rect;
    Point from = win::LocalToGlobal(dialog, Point{int16_t(r.top + 5), int16_t(r.left + 5)});
    Point to = win::LocalToGlobal(dialog, Point{int16_t(r.top + 10 * row - 5), int16_t(r.left + 10 * column - 5)});
    ev::PostMouseDown(from, 0);
    ev::PostMouseMoved(to, 0);
    ev::PostMouseUp(to, 0);
    // The three mouse events are only queued until here; running them now lets a caller read the
    // changed texts right after DragTo.
    ev::RunUntilIdle();
  }
  static std::string Text(DialogItemListH items, int16_t item) {
    return ctl::GetControlTitle(ItemOf(items, item)->control);
  }
};

TEST_F(DrawingSize, TheTextsGiveTheCountsAndTheSizeInInchesOrCentimetres) {
  struct Case {
    int16_t down, across;
    bool metric;
    const char* counts;
    const char* size;
  };
  // Page sizes are in 1/256 of a point, 72 points to the inch: 612 / 72 is 8.5 inches, so two
  // pages across give 17.00. In centimetres two pages down are 2 * 11 * 2.54 = 55.88.
  const int32_t letterHeight = 792 * 256, letterWidth = 612 * 256;
  for (Case c : {Case{1, 2, false, "2 across by 1 down", "17.00 by 11.00 inches"},
                 Case{1, 1, false, "1 across by 1 down", "8.50 by 11.00 inches"},
                 Case{2, 1, true, "1 across by 2 down", "21.59 by 55.88 centimetres"}}) {
    std::string counts, size;
    SizeTexts(c.down, c.across, letterHeight, letterWidth, c.metric, &counts, &size);
    EXPECT_EQ(counts, c.counts);
    EXPECT_EQ(size, c.size);
  }
  int16_t down, across;
  // Rect starts with top and left, Point with the vertical part. The point is 25 below the top and
  // 15 right of the left edge, so it falls in the third row and the second column.
  CountsAt(Rect{50, 30, 150, 130}, Point{50 + 25, 30 + 15}, &down, &across);
  EXPECT_EQ(down, 3);
  EXPECT_EQ(across, 2);
}

TEST_F(DrawingSize, ADragToRowThreeColumnTwoMakesThreeDownTwoAcross) {
  SetPageData(window, 1, 1);
  // Cleared after SetPageData, so that the dirty flag checked at the end can only come from the
  // dialog.
  SetDirty(0);
  int16_t counts[2] = {0, 0};
  EXPECT_EQ(Run(
                [&](WindowRef dialog, DialogItemListH items) {
                  EXPECT_EQ(Text(items, kSizeCounts), "1 across by 1 down");
                  DragTo(dialog, items, 3, 2);
                  EXPECT_EQ(Text(items, kSizeCounts), "2 across by 3 down");
                  toolsfixture::ExpectLooksAsReference(
                      [&] {
                        gfx::Port port = win::GetWindowPort(dialog);
                        cairo_t* cr = gfx::GetPortCairo(port);
                        // The port is painted white first because DrawControls draws just the
                        // controls, and the picture must not depend on what lay behind them.
                        cairo_set_source_rgb(cr, 1, 1, 1);
                        cairo_paint(cr);
                        ctl::DrawControls(dialog);
                        return gfx::GetPortSurface(port);
                      }(),
                      "drawing_size_dialog");
                  // Ok only posts the Return key; the dialog takes it from the queue once this
                  // answer has returned.
                  Ok();
                },
                counts),
            1);
  EXPECT_EQ(page()->pagesDown, 3);
  EXPECT_EQ(page()->pagesAcross, 2);
  EXPECT_EQ(page()->drawingWidth, 2 * page()->pageWidth);
  EXPECT_EQ(CheckIfDirty(), 1);
}

TEST_F(DrawingSize, CancelAndAnUnchangedOkLeaveTheDrawingAsItWas) {
  SetPageData(window, 2, 1);
  SetDirty(0);
  int16_t counts[2] = {0, 0};
  EXPECT_EQ(Run(
                [&](WindowRef dialog, DialogItemListH items) {
                  DragTo(dialog, items, 4, 4);
                  Cancel();
                },
                counts),
            0);
  // OK returns 1 even when nothing was changed, so the result tells which button ended the dialog,
  // not whether the drawing is different.
  EXPECT_EQ(Run([&](WindowRef, DialogItemListH) { Ok(); }, counts), 1);
  EXPECT_EQ(page()->pagesDown, 1);
  EXPECT_EQ(page()->pagesAcross, 2);
  // The flag was cleared before both runs, so this covers the cancelled drag and the unchanged OK
  // together.
  EXPECT_EQ(CheckIfDirty(), 0);
}

TEST_F(DrawingSize, CountsGivenAreOnlyWrittenBack) {
  SetPageData(window, 1, 1);
  int16_t counts[2] = {2, 3};
  EXPECT_EQ(Run(
                [&](WindowRef dialog, DialogItemListH items) {
                  EXPECT_EQ(Text(items, kSizeCounts), "3 across by 2 down");
                  DragTo(dialog, items, 5, 1);
                  Ok();
                },
                counts),
            1);
  EXPECT_EQ(counts[0], 5);
  EXPECT_EQ(counts[1], 1);
  EXPECT_EQ(page()->pagesDown, 1) << "the window keeps its own";
}

TEST_F(DrawingSize, AllDrawingsTakeTheCountsAndTheFrontSheetIsKept) {
  // A second drawing is needed, or applying to all would be no different from applying to one.
  ASSERT_EQ(MakeNewDrawingWindow(notebook(), true, 0), 1);
  ASSERT_GE(NoteBookPtr(notebook())->drawingCount, 2);
  ASheetToken before{};
  GetFrontSheet(window, &before);
  int16_t counts[2] = {0, 0};
  Run(
      [&](WindowRef dialog, DialogItemListH items) {
        DragTo(dialog, items, 2, 3);
        // ClickAt runs the queue itself, so the box is already ticked when the Return key is
        // posted.
        dialoganswer::ClickAt(dialog, Point{121, 170});   // Apply to all drawings
        Ok();
      },
      counts);
  ASheetToken after{};
  GetFrontSheet(window, &after);
  EXPECT_EQ(after.id, before.id);
  EXPECT_EQ(after.kind, before.kind);
  int withState = 0;
  for (int16_t i = 0; i < NoteBookPtr(notebook())->drawingCount; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook(), i);
    Handle state = d->state;
    // A drawing without a window state has no page counts to compare and is passed over.
    if (state.ref == 0 || state.ref == kNoWindowState) continue;
    ++withState;
    auto* s = reinterpret_cast<WStateData*>(*state);
    EXPECT_EQ(s->pagesDown, 2) << i;
    EXPECT_EQ(s->pagesAcross, 3) << i;
  }
  // Without this the test would pass even if the loop had skipped every drawing.
  EXPECT_GE(withState, 1);
}

}  // namespace
