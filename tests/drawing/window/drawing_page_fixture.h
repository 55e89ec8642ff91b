// A notebook's document window showing a new drawing page, headless: the
// data window fixture with the drawing window installed, one page made by
// the drawing window class and displayed, and helpers that add rectangles
// of the rectangle class and post clicks through the event queue.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "document/drawing_table.h"
#include "sheet/sheet_display.h"
#include "drawkit/element_table.h"
#include "drawing/elements/element_drawing.h"
#include "drawing/elements/rect_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/selection_edits.h"
#include "drawkit/update_area.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/pictographs_fill.h"
#include "drawing/window/rotation_commands.h"
#include "drawing/window/rulers.h"
#include "drawing/window/status_box.h"
#include "foundation/dispatch.h"
#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "tests/sheet/data_window_fixture.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_state.h"
#include "tests/drawing/window/drawing_notebook.h"

namespace drawfixture {

struct DrawingPage : sheetfixture::DataWindow {
  int16_t pageId = -1;

  void SetUp() override {
    sheetfixture::DataWindow::SetUp();
    LUpdateRect = LargeEmptyRect;   // no update area left behind by an earlier test
    DuplicateOffset = LargePoint{0, 0};   // nor a duplicate step of its selection
    InstallDrawingWindow();
    NotebookServices entries = NotebookServicesNow();
    AddDrawingNotebookEntries(entries);
    SetNotebookServices(&entries);
    // The drawing window's rotate entries, as the program's start-up sets them.
    static RotateServices rotate{};
    rotate.askAngle = rotate_entry::AskAngle;
    rotate.saveUndo = rotate_entry::SaveRotateUndo;
    SetRotateServices(&rotate);
    // And its element drawing entries: pictograph fills, the poly-line
    // preference and the last chart.
    static ElementDrawServices drawing{};
    drawing.drawPicto = DrawPicto;
    drawing.joinPolyLines = element_draw_entry::JoinPolyLines;
    drawing.setLastChart = element_draw_entry::SetLastChart;
    SetElementDrawServices(&drawing);
    NoteBookRec* nb = NoteBookPtr(notebook());
    nb->pageSize.pageWidth = 612 * 256;
    nb->pageSize.pageHeight = 792 * 256;
    SetDocWindowSize(true);   // the window of a notebook with this page
    ASSERT_EQ(MakeNewDrawingWindow(notebook(), true, 0), 1);

    pageId = int16_t(NoteBookPtr(notebook())->lastDrawingId);
    ASSERT_EQ(DisplaySheet(window, pageId, -1), 1);
  }

  void TearDown() override {
    // Closing the notebook disposes of its window without its controls; the
    // window server reuses window references, so they would be found again.
    if (window) ctl::DisposeWindowControls(window);
    DuplicateOffset = LargePoint{0, 0};
    SetRotateServices(nullptr);
    SetElementDrawServices(nullptr);
    sheetfixture::DataWindow::TearDown();
  }

  WStateData* page() const { return WindowStatePtr(window); }
  Handle table() const { return WindowElementTable(window); }
  OtherDrawData* info() const { return reinterpret_cast<OtherDrawData*>(*WindowOtherInfo(window)); }

  // A rectangle of the rectangle class, in points, filled with the pattern and colour.
  int16_t AddRect(int top, int left, int bottom, int right, uint8_t fillColour = 0) {
    Handle t = table();
    int16_t n = MakeNewElement(window, &t, kKindRect, procs::RefOf(RectClass));
    ElementRec* e = ElementAt(t, n);
    SetLRect(&e->defining, top * 256, left * 256, bottom * 256, right * 256);
    e->bounds = e->defining;
    e->attr.graphic.fillPattern = 3;
    e->attr.graphic.fillForeColor = fillColour;
    return n;
  }
  ElementRec* Element(int16_t n) const { return ElementAt(table(), n); }

  // Set up outside a test (a benchmark): at 100 per cent, one page, no
  // guides, the window sized to width by height.
  void OpenForBenchmark(int16_t width, int16_t height) {
    SetUp();
    page()->viewScale = kScale100;
    page()->rulers.guideFlags = 0;
    SetPageData(window, 1, 1);
    win::SizeWindow(window, width, height, false);
    SendWindowMessage(window, kMsgSizeStructure, 0);
  }

  // The local point of a large point of the page.
  Point Local(int32_t vPoints, int32_t hPoints) const {
    Point p;
    LargeToLocal(window, LargePoint{vPoints * 256, hPoints * 256}, &p);
    return p;
  }
  void ClickAt(Point local, uint32_t modifiers = 0) {
    Point g = win::LocalToGlobal(window, local);
    ev::PostMouseDown(g, modifiers);
    ev::PostMouseUp(g, modifiers);
    ev::RunUntilIdle();
  }
};

// The six status texts, as the document window's layout places them; the
// controls made (six unless the control layer refused one).
inline std::vector<ControlRef> MakeStatusControls(WindowRef window) {
  std::vector<ControlRef> made;
  for (int16_t field = kStatusObject; field <= kStatusZoom; ++field) {
    ctl::ControlLayout layout;
    layout.kind = ctl::kStaticText;
    layout.bounds = Rect{0, int16_t(field * 60), 14, int16_t(field * 60 + 58)};
    layout.id = ctl::ControlID{kStatusSignature, StatusControlId(field)};
    ControlRef c = 0;
    if (ctl::CreateControl(window, layout, &c) == 0) made.push_back(c);
  }
  return made;
}

}  // namespace drawfixture
