// The data window: its class messages, its size for a new notebook, view
// switching, the grid's labels and drawing, and how the window looks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data_window_fixture.h"
#include "document/drawing_table.h"
#include "document/notebook_records.h"
#include "drawing/elements/eps_class.h"
#include "drawkit/attrib_change.h"
#include "sheet/sheet_selection.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_geometry.h"
#include "sheet/sheet_setup.h"
#include "drawkit/color_records.h"
#include "foundation/handles.h"
#include "platform/graphics/port.h"
#include "tests/support/reference_images.h"

namespace {

using sheetfixture::DataWindow;
using DataWindowClass = DataWindow;

// Runs without the window fixture, so it opens and closes the application's resources itself.
// Column letters count in base 26 with no zero digit: 27 is 1 x 26 + 1, "AA"; 52 is 1 x 26 + 26,
// "AZ"; 53 is 2 x 26 + 1, "BA"; 255 is 9 x 26 + 21, "IU". Index 0 is the title row or column and
// gets a word instead.
TEST(SheetLabels, ColumnsByLettersRowsByNumbers) {
  ResFileRef file = res::OpenApplicationResources();
  ASSERT_NE(file, 0);
  struct Case {
    int16_t column;
    const char* label;
  };
  char text[256];
  for (Case c : {Case{1, "A"}, Case{26, "Z"}, Case{27, "AA"}, Case{52, "AZ"}, Case{53, "BA"}, Case{255, "IU"},
                 Case{0, "Title"}}) {
    // The answer is the label's length without its terminator, so it must agree with the text left
    // in the buffer.
    EXPECT_EQ(GetColumnLabel(c.column, text), int16_t(std::strlen(c.label)));
    EXPECT_STREQ(text, c.label) << c.column;
  }
  GetRowLabel(7, text);
  EXPECT_STREQ(text, "7");
  GetRowLabel(0, text);
  EXPECT_STREQ(text, "Title");
  res::Close(file);
}

// The PostScript pictures converted for the notebook's window are kept in
// its record and go with it when it closes.
TEST_F(DataWindowClass, ClosingTheNotebookFreesItsConvertedPictures) {
  std::vector<Handle> pdfs;
  for (int32_t k = 1; k <= 3; ++k) {
    pdfs.push_back(mem::NewHandle(64));
    // With -1 passed each time, the answers run 1, 2, 3: the indexes start at one, so index 2
    // below finds pdfs[1].
    ASSERT_EQ(SetPDFDataForEPSClass(window, pdfs.back(), -1), k);
  }
  // The handle is read while the window is open, because the notebook's record is no longer there
  // to read it from after the close message.
  const Handle cache = Handle(NoteBookPtr(notebook())->epsPdfData);
  ASSERT_TRUE(IsValidHdl(cache)) << "the cache is the notebook's";
  EXPECT_EQ(GetPDFDataForEPSClass(window, 2), pdfs[1]);
  SendWindowMessage(window, kMsgClose, 0);
  EXPECT_FALSE(IsValidHdl(cache));
  for (Handle pdf : pdfs) EXPECT_FALSE(IsValidHdl(pdf));
}

TEST_F(DataWindowClass, IdleAnswersZeroAndClearFollowsTheSelection) {
  EXPECT_EQ(SendWindowMessage(window, kMsgIdle, 0), 0);
  SheetCommandRecord clear{0, 0x636C6561};
  // Rows 1 to 4 and columns 1 to 3 of a sheet with no data: the command has nothing to clear and
  // the check answers 0.
  sheet()->selTop = 1, sheet()->selLeft = 1, sheet()->selBottom = 4, sheet()->selRight = 3;
  EXPECT_EQ(SendWindowMessage(window, kMsgMenuCheck, reinterpret_cast<intptr_t>(&clear)), 0);
  tCell cell{};
  cell.flags = kCellText;
  std::strcpy(cell.text, "x");
  // The grid has to reach the cell before it is stored. Row 4, column 3 is the last corner of the
  // selection, so the answer changing to 1 also shows that selBottom and selRight are inclusive.
  CellExpandSize(sheet()->data, 4, 3);
  CellFFSet(sheet()->data, &cell, 4, 3);
  EXPECT_EQ(SendWindowMessage(window, kMsgMenuCheck, reinterpret_cast<intptr_t>(&clear)), 1);
}

TEST_F(DataWindowClass, SheetSizeIsClampedWithABeep) {
  struct Case {
    int16_t by;
    uint8_t expected;
  };
  // From size 12, a change of -20 would give -8 and is held at 6; a change of 120 would give 132
  // and is held at 127.
  for (Case c : {Case{-20, 6}, Case{120, 127}}) {
    sheet()->size = 12;
    // The count is cleared for each case, so the one beep found below belongs to this change.
    ev::ResetBeepCount();
    AttribChangeRec change{};
    change.changeMask = kAttribSizeBy;
    // The field is an unsigned byte, so a signed step travels in two's complement: -20 is stored
    // as 236 and has to be read back as signed.
    change.text.size = uint8_t(int8_t(c.by));
    EXPECT_EQ(SendWindowMessage(window, kMsgSetAttrib, reinterpret_cast<intptr_t>(&change)), 1);
    EXPECT_EQ(sheet()->size, c.expected);
    EXPECT_EQ(ev::BeepCount(), 1);
  }
}

TEST_F(DataWindowClass, ANewNotebooksWindowIsItsPageAtThreeHalves) {
  // 612 x 792 points at 3/2 on a screen large enough for it.
  NoteBookRec* nb = NoteBookPtr(notebook());
  // Page measures are points times 256, so 612 points are stored as 156672. The page is set before
  // SetDocWindowSize, which works the window's size out from it.
  nb->pageSize.pageWidth = 612 * 256;
  nb->pageSize.pageHeight = 792 * 256;
  nb->pageSize.ratio = 0x00030002;
  SetDocWindowSize(true);
  Rect content;
  win::GetWindowBounds(window, win::kContentRgn, &content);
  // The page gives 612 x 3/2 = 918 across and 792 x 3/2 = 1188 down; the content area is 18 wider
  // and 17 taller than that.
  EXPECT_EQ(content.right - content.left, 936);
  EXPECT_EQ(content.bottom - content.top, 1205);
  // The row-range word the window's stored state carries behind the sheet ID.
  int16_t range = 0;
  ASSERT_TRUE(WindowStatePtr(window));
  std::memcpy(&range, WindowStatePtr(window)->further5, sizeof range);
  EXPECT_EQ(range, 1000);
  DocListEntry* e = DocEntryAt(GetDocumentIndexForQPDocWindow(window));
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->flags & kDocUntitled);
}

// A second new window steps down and right from one already shown where
// it would go, and its frame still ends inside the screen's area.
TEST_F(DataWindowClass, ANewWindowStepsAwayFromAShownOneAndStaysOnTheScreen) {
  // Rectangles run top, left, bottom, right: a screen 1024 wide and 768 high whose usable area
  // begins at 22, which is why the frame's top is held to at least 22 below.
  win::ScreenInfo small{Rect{0, 0, 768, 1024}, Rect{22, 0, 768, 1024}, 32};
  win::SetScreens(&small, 1);
  NoteBookRec* nb = NoteBookPtr(notebook());
  // At 3/2 this page is 864 by 1134, which fits the screen's width but not its height, so the
  // window has to be cut down to stay on the screen.
  nb->pageSize.pageWidth = 576 * 256;
  nb->pageSize.pageHeight = 756 * 256;
  nb->pageSize.ratio = 0x00030002;
  SetDocWindowSize(true);
  Rect first = win::GetWindowPortBounds(window);
  Rect frame;
  win::GetWindowBounds(window, win::kStructureRgn, &frame);
  EXPECT_LE(frame.bottom, 768);
  EXPECT_LE(frame.right, 1024);
  EXPECT_GE(frame.top, 22);

  WindowRef earlier = 0;
  // The earlier window takes exactly the bounds the first sizing chose, so the second sizing finds
  // its place occupied.
  ASSERT_EQ(win::CreateNewWindow(win::kDocumentWindowClass, win::kAttrStandardDocument, first, &earlier), 0);
  win::ShowWindow(earlier);
  SetDocWindowSize(true);
  Rect second = win::GetWindowPortBounds(window);
  EXPECT_EQ(second.top, first.top + 22);
  EXPECT_EQ(second.left, first.left + 22);
  // The frame is measured again after the step: a window already cut to the screen's height would
  // pass the bottom edge if it moved 22 down at the same height.
  win::GetWindowBounds(window, win::kStructureRgn, &frame);
  EXPECT_LE(frame.bottom, 768);
  EXPECT_LE(frame.right, 1024);
  win::DisposeWindow(earlier);
}

// A class standing in for another view: it logs its messages and may refuse
// to leave.
std::vector<int16_t> gViewMessages;
// What OtherView answers to kMsgOut: 0 refuses to leave, 1 agrees. A test that sets it to 0 has to
// put 1 back, since the variable outlives the test.
int16_t gOutAnswer = 1;
// A class procedure is a plain function with no object behind it, so the log and the answer are
// globals. The message is logged before it is answered, so refused ones are in the log too.
int32_t OtherView(int32_t message, intptr_t, intptr_t) {
  gViewMessages.push_back(int16_t(message));
  if (message == kMsgOut) return gOutAnswer;
  if (message == kMsgCheckForSplit) return 0;
  return 1;
}

TEST_F(DataWindowClass, ViewSwitching) {
  // The services in force are copied and then changed, so the entries not replaced here keep
  // working.
  NotebookServices services = NotebookServicesNow();
  services.sorterClass = services.outlinerClass = services.drawWindClass = OtherView;
  SetNotebookServices(&services);
  NoteBookRec* nb = NoteBookPtr(notebook());
  int16_t dataId = sheet()->id, sorterId = nb->sorterId, outlinerId = nb->outlinerId;

  // The sorter or outliner asked for while in front: no messages.
  SetWindowClassProc(window, OtherView);
  // The log is emptied here so that the check below speaks of the two DisplaySheet calls alone.
  gViewMessages.clear();
  // Both requests leave the view as it is, but they answer differently: 1 for the sorter, 0 for
  // the outliner.
  EXPECT_EQ(DisplaySheet(window, sorterId, 1), 1);
  EXPECT_EQ(DisplaySheet(window, outlinerId, 1), 0);
  EXPECT_TRUE(gViewMessages.empty());

  // A view that refuses to leave stays.
  gOutAnswer = 0;
  EXPECT_EQ(DisplaySheet(window, dataId, 1), 0);
  // After a refusal DisplaySheet answers 0 and the window must keep its class; a half-made switch
  // would show up here.
  EXPECT_EQ(GetWindowClassProc(window), OtherView);
  gOutAnswer = 1;
  EXPECT_EQ(DisplaySheet(window, dataId, 1), 1);
  EXPECT_EQ(GetWindowClassProc(window), DataWindClass);
  // Coming back to the data sheet also records it as the notebook's last one shown.
  EXPECT_EQ(NoteBookPtr(notebook())->lastDataSheetId, dataId);
}

TEST_F(DataWindowClass, ASheetsScrollSurvivesATripToADrawing) {
  NotebookServices services = NotebookServicesNow();
  services.drawWindClass = OtherView;
  SetNotebookServices(&services);
  // A drawing with a state record of its own.
  Handle drawState = NewZeroHandle(sizeof(WStateData));
  reinterpret_cast<WStateData*>(*drawState)->classProc = ClassProcRef(OtherView);
  // The record gets its id and its state before SetIndexTable runs, and only then is the drawing
  // asked for by its id, 5.
  int16_t index = GetOpenDrawing(notebook());
  DrawingRec* d = DrawingAtIndex(notebook(), index);
  d->id = 5;
  d->state = drawState;
  SetIndexTable(notebook());

  // The scroll is kept in pixels, so 40 rows are 40 times the row height.
  state()->originV = 40 * sheet()->rowHeight;
  int16_t dataId = sheet()->id;
  EXPECT_EQ(DisplaySheet(window, 5, -1), 1);
  // While the drawing is in front, the window's reference value is the drawing's state record, so
  // the sheet's scroll has to survive somewhere other than the record the window points to.
  EXPECT_EQ(win::GetWRefCon(window), drawState.ref);
  EXPECT_EQ(DisplaySheet(window, dataId, 1), 1);
  EXPECT_EQ(state()->originV, 40 * sheet()->rowHeight);
  // The drawing leaves the notebook before its state is deleted, so the notebook is never left
  // with a record whose state handle is gone. The test made the handle and deletes it.
  RemoveDrawWindow(notebook(), 5);
  DeleteHandle(drawState);
}

TEST_F(DataWindowClass, AShortColourListIsFilledFromTheDefaults) {
  Handle list = NoteBookPtr(notebook())->colorList;
  ASSERT_TRUE(list);
  AColorList* l = reinterpret_cast<AColorList*>(*list);
  // Copied by value before the list is cut: entry 50 lies beyond the 40 colours that are kept, so
  // it has to come back from the defaults.
  AColor expected = l->colors[50];
  // The list is a two-byte count followed by its colours. Block and count are shortened together,
  // so the list stays consistent, merely short.
  ASSERT_EQ(mem::SetSize(list, 2 + 40 * int32_t(sizeof(AColor))), kNoErr);
  reinterpret_cast<AColorList*>(*list)->count = 40;
  SetupColorTable();
  // The handle is fetched and followed again because filling the list makes it grow, and a pointer
  // taken before that may no longer be good.
  list = NoteBookPtr(notebook())->colorList;
  l = reinterpret_cast<AColorList*>(*list);
  EXPECT_EQ(l->count, 122);
  EXPECT_EQ(std::memcmp(&l->colors[50], &expected, sizeof expected), 0);
}

TEST_F(DataWindowClass, RangeEmptyLooksAtTheSelectionRectangleOnly) {
  sheet()->selTop = 1, sheet()->selLeft = 1, sheet()->selBottom = 1, sheet()->selRight = 1;
  EXPECT_EQ(isRangeEmpty(), 1);
  Enter(5, 5, "3");
  // The selection is put back on cell 1,1, which leaves the filled cell 5,5 outside it, and the
  // range still counts as empty. Stretched to row 5 and column 5 it takes the cell in, and the
  // answer becomes 0.
  sheet()->selTop = sheet()->selLeft = sheet()->selBottom = sheet()->selRight = 1;
  EXPECT_EQ(isRangeEmpty(), 1);
  sheet()->selBottom = sheet()->selRight = 5;
  EXPECT_EQ(isRangeEmpty(), 0);
}

// --- drawing ---------------------------------------------------------------------

cairo_surface_t* Surface(WindowRef w) { return gfx::GetPortSurface(win::GetWindowPort(w)); }

// Ink of a cell's inside, in the window's pixels.
refimages::Box CellInk(WindowRef w, int16_t row, int16_t column) {
  Rect r;
  CellToRect(w, SheetCell{row, column}, &r);
  // The box is drawn in from the cell's edges so that lines running along them are not taken for
  // the cell's own ink.
  return refimages::InkBounds(Surface(w), 0xFFFFFF, {r.left + 2, r.top + 2, r.right - 2, r.bottom - 1});
}

// A window of fixed size, 560 by 300, for the tests that read pixels. The size message follows
// SizeWindow so that the view lays itself out anew before anything is measured.
struct SheetDrawing : DataWindow {
  void SetUp() override {
    DataWindow::SetUp();
    win::SizeWindow(window, 560, 300, false);
    SendWindowMessage(window, kMsgSizeStructure, 0);
    SelectCell(1, 1);
  }
};

TEST_F(SheetDrawing, NumbersRightTextLeftAndEmptyTitleCellsFramed) {
  Enter(1, 1, "12");
  Enter(2, 1, "word");
  Enter(3, 1, "1/2/2003");
  // The selection moves to a cell that is not measured, so its marking cannot be counted as ink of
  // the three cells above.
  SelectCell(5, 4);
  Draw();
  Rect r1, r2;
  CellToRect(window, SheetCell{1, 1}, &r1);
  refimages::Box number = CellInk(window, 1, 1), text = CellInk(window, 2, 1), date = CellInk(window, 3, 1);
  int middle = (r1.left + r1.right) / 2;
  // A short number must lie wholly in the right half and a short word wholly in the left. The date
  // may be wider than half the cell, so only its right end is checked.
  EXPECT_GT(number.left, middle) << number;
  EXPECT_LT(text.right, middle) << text;
  EXPECT_GT(date.right, middle) << date;
  // Row 0, column 2 holds nothing and is framed in the label colour.
  CellToRect(window, SheetCell{0, 2}, &r2);
  uint32_t frame = refimages::PixelAt(Surface(window), (r2.left + r2.right) / 2, r2.top + 1);
  EXPECT_EQ(frame, 0x7F7F7Fu);
}

// The edit line is framed eight pixels outside its field.
TEST_F(SheetDrawing, TheEditLineIsFramedOutsideItsField) {
  Draw();
  const Rect frame = GetEditorRect(window);
  // An empty rectangle would make the comparisons below meaningless, so the test stops here if
  // there is no frame.
  ASSERT_FALSE(gfx::EmptyRect(frame));
  const Rect field = ctl::GetControlBounds(editLine());
  EXPECT_EQ(frame.left, field.left - 8);
  EXPECT_EQ(frame.bottom, field.bottom + 8);
  cairo_surface_t* s = Surface(window);
  // The edges are sampled at their middles, away from the corners.
  const int x = (frame.left + frame.right) / 2;
  EXPECT_EQ(refimages::PixelAt(s, x, frame.top), 0u) << "the frame's top edge";
  EXPECT_EQ(refimages::PixelAt(s, frame.left, (frame.top + frame.bottom) / 2), 0u) << "its left edge";
}

TEST_F(SheetDrawing, WithLabelsOnAWordInRowZeroNamesItsColumn) {
  Enter(0, 3, "Sales");
  NoteBookPtr(notebook())->flags |= kNotebookLabels;
  Draw();
  Rect cell;
  CellToRect(window, SheetCell{0, 3}, &cell);
  // The column-label strip above column 3 carries the wider word, not "C".
  refimages::Box label = refimages::InkBounds(
      Surface(window), 0xCCCCCC,
      {cell.left + 2, state()->activeRect.top - state()->topHeader + 2, cell.right - 2, state()->activeRect.top - 2});
  // A lone "C" would be narrower than 20 pixels, so the width alone tells which of the two labels
  // was drawn.
  EXPECT_GT(label.right - label.left, 20) << label;
}

TEST_F(SheetDrawing, GridLinesReachTheEndOfATallWindow) {
  win::SizeWindow(window, 300, 3300, false);
  SendWindowMessage(window, kMsgSizeStructure, 0);
  Draw();
  Rect cell;
  CellToRect(window, SheetCell{1, 1}, &cell);
  int x = cell.right;  // the grid line right of column 1
  // The grey line inks every other pixel.
  for (int y : {3150, 3250}) {
    // Two neighbouring pixels are read because either one may fall in a gap of the pattern.
    bool inked = refimages::PixelAt(Surface(window), x, y) != 0xFFFFFFu ||
                 refimages::PixelAt(Surface(window), x, y + 1) != 0xFFFFFFu;
    EXPECT_TRUE(inked) << "no grid line at y = " << y;
  }
}

// A data window as a user sees it: the edit line, numbers, dates, text, a
// title row of labels, and a selection.
void FillSample(DataWindow& w) {
  w.Enter(0, 1, "Region");
  w.Enter(0, 2, "Sales");
  w.Enter(0, 3, "Date");
  const char* regions[] = {"North", "South", "East", "West"};
  const char* sales[] = {"1,234.5", "987", "12.5%", "-42.25"};
  const char* dates[] = {"12/31/1999", "1/2/2003", "3:45 PM", "7/4/1776"};
  for (int16_t i = 0; i < 4; ++i) {
    w.Enter(int16_t(i + 1), 1, regions[i]);
    w.Enter(int16_t(i + 1), 2, sales[i]);
    w.Enter(int16_t(i + 1), 3, dates[i]);
  }
  NoteBookPtr(w.notebook())->flags |= kNotebookLabels;
  SheetRec* s = w.sheet();
  // The selection is set after the entries, which go through the current cell and would move it.
  // MoveCellToEdit then brings the edit line into step with cell 2,2, which holds "987".
  s->currentRow = 2, s->currentColumn = 2;
  s->selTop = 2, s->selLeft = 2, s->selBottom = 3, s->selRight = 3;
  MoveCellToEdit(w.window);
}

TEST_F(SheetDrawing, LooksAsItsReferenceAt100Percent) {
  FillSample(*this);
  Draw();
  refimages::Difference d = refimages::CompareWithReference(
      Surface(window), std::string(QP_TEST_DATA) + "/data_window.png", std::string(QP_BUILD_DIR) + "/data_window.png", 64);
  // Up to one pixel in a hundred may be far from the reference, which leaves room for small
  // differences in how text is rendered.
  EXPECT_LT(d.farFraction, 0.01);
}

TEST_F(SheetDrawing, LooksAsItsReferenceAt200Percent) {
  FillSample(*this);
  // The scale is set before drawing, so the window is drawn at double density and not enlarged
  // afterwards. The surface is then 2 x 560 = 1120 pixels wide.
  ASSERT_TRUE(gfx::SetPortBackingScale(win::GetWindowPort(window), 2));
  Draw();
  refimages::Difference d = refimages::CompareWithReference(Surface(window), std::string(QP_TEST_DATA) + "/data_window@2x.png",
                                                            std::string(QP_BUILD_DIR) + "/data_window@2x.png", 64);
  EXPECT_LT(d.farFraction, 0.01);
  EXPECT_EQ(cairo_image_surface_get_width(Surface(window)), 1120);
}

}  // namespace
