// The data window of the sheet tests (see data_window_fixture.h).
#include "data_window_fixture.h"

#include <cstring>

#include "formula/formatcodes.h"
#include "formula/recognition.h"
#include "foundation/memreserve.h"
#include "platform/cf/locale.h"
#include "platform/graphics/port.h"
#include "ui/windows/quartz_glue.h"
#include "tests/sheet/sheet_notebook.h"

namespace sheetfixture {

// Service tables are emptied first and filled again before the window is made, so nothing
// installed by an earlier test carries over.
void DataWindow::SetUp() {
  clk::SetFakeTime(3000000000.0, 100);
  ev::FlushEventQueue();
  ev::ResetInputState();
  ev::ResetBeepCount();
  win::ScreenInfo big{Rect{0, 0, 1600, 2560}, Rect{22, 0, 1600, 2560}, 32};
  win::SetScreens(&big, 1);
  resources = res::OpenApplicationResources();
  ASSERT_NE(resources, 0);
  // Locale and format setup runs once per process; later tests reuse it.
  static bool formats = false;
  if (!formats) {
    cf::SetCurrentLocale("en_US");
    InstallFormatStartup();
    ASSERT_EQ(GutsInit(), 0);
    InitQPLocaleStuff();
    formats = true;
  }
  ctl::InstallNibControlFactory();
  SetNotebookServices(nullptr);
  SetWindowKitServices(nullptr);
  SetDataSheetServices(nullptr);
  InitWindowStorage();
  initQuartzCFMDrawing();
  InitDocHandles();
  InstallDataWindow();
  NotebookServices entries{};
  AddSheetNotebookEntries(entries);
  SetNotebookServices(&entries);
  InstallNotebookColors();
  InitTheColors();
  InitDirt();
  // The sheet tells the charts' dirt store of changed columns, as start-up
  // installs it.
  DataSheetServices services = DataSheet();
  // Only these two entries change; the rest of the table that DataSheet() returned is passed back
  // as it was.
  services.newDirt = NewDirt;
  services.chartColumnCheck = ChartColumnCheck;
  SetDataSheetServices(&services);
  NewWindowParams p{};
  p.kind = kKindDocumentClass;
  p.drawingHeight = p.drawingWidth = 2000 * 256;
  // The new window comes back through p, whose address travels as the message's integer argument.
  ASSERT_EQ(DataWindClass(kMsgNew, 0, reinterpret_cast<intptr_t>(&p)), 1);
  window = p.window;
  ASSERT_TRUE(sheet());
}

void DataWindow::TearDown() {
  // A test may have closed the window itself, so the close message goes out only while a notebook
  // still belongs to it.
  if (window && GetNoteBookForQPWindow(window)) SendWindowMessage(window, kMsgClose, 0);
  // Each pass asks for the first window again, so the loop ends only because disposal removes it.
  while (WindowRef w = win::GetNextWindow(0)) {
    ctl::DisposeWindowControls(w);
    win::DisposeWindow(w);
  }
  SetDataSheetServices(nullptr);
  SetWindowKitServices(nullptr);
  SetNotebookServices(nullptr);
  win::ResetScreens();
  res::Close(resources);
}

// Writes the record directly and shrinks the selection to one cell; the edit line is not
// refreshed.
void DataWindow::SelectCell(int16_t row, int16_t column) {
  SheetRec* s = sheet();
  s->currentRow = s->selTop = s->selBottom = row;
  s->currentColumn = s->selLeft = s->selRight = column;
}

// Takes the typed-entry path: 0 means stored, while a refusal such as kEntryTooLong leaves the
// edit pending.
int16_t DataWindow::Enter(int16_t row, int16_t column, const std::string& text) {
  SelectCell(row, column);
  ctl::SetEditText(editLine(), text);
  MakeEditDirty();
  return MoveEditToCell(window);
}

// Bypasses entry parsing, so "12" stays text and line breaks go in raw.
void DataWindow::Put(int16_t row, int16_t column, const char* text) {
  tCell cell{};
  cell.flags = kCellText;
  // The zeroed cell supplies the terminator when longer text is cut.
  std::strncpy(cell.text, text, sizeof cell.text - 1);
  CellExpandSize(sheet()->data, row, column);
  CellSet(sheet()->data, &cell, row, column);
}

// CellGet's result is dropped, so callers testing for absence use CellGetIfThereIsOne.
tCell DataWindow::Cell(int16_t row, int16_t column) const {
  tCell cell{};
  CellGet(sheet()->data, &cell, row, column);
  return cell;
}

void DataWindow::Draw() {
  gfx::SetPort(win::GetWindowPort(window));
  // Invalidating the full bounds makes the update cover the whole window.
  win::InvalWindowRect(window, win::GetWindowPortBounds(window));
  UpdateWindow(window, false);
}

}  // namespace sheetfixture
