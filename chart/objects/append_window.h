// The append-data window: while a chart waits for data the user has still
// to select in a data sheet, a small floating window says what to do and
// offers three buttons: accept the selection, cancel, and (for chart kinds
// with titles) the titles view of titles_window.h. The appending type says
// what the accept builds:
//
//   1  new data for an existing chart (AppendData)
//   2  data for a chart just pasted, dropped or copied in (AppendData, new)
//   3  the data of a new chart asked for with a drawing page in front
//   4  the titles view
//
// Only one window exists at a time; AppendingData is set while an append is
// under way, and the menus refuse conflicting commands meanwhile.
#pragma once

#include "chart/objects/chart_updating.h"
#include <cstdint>
#include <string>

#include "platform/controls/controls.h"
#include "platform/windows/windows.h"
#include "sheet/sheet_services.h"

extern WindowRef AppDataWindow;  // 0 when closed
extern int16_t AppRsrcID;
extern int16_t AppBoxWidth, AppBoxHeight, AppWindowHeight;

// The string lists of the window's texts.
enum : int16_t {
  kTitlesTexts = 1496,
  kAppendTexts = 1497,
  kPlacedChartTexts = 1498,
  kNewChartTexts = 1499,
};
// The window's buttons (control ids).
enum : int16_t {
  kAppendAccept = 1,
  kAppendTitles = 2,
  kAppendCancel = 3,
  kFirstTitleButton = 4,  // 4 to 6 set titles 1 to 3
  kClearTitlesButton = 7,
};
constexpr uint32_t kAppendSignature = 0x41707044;  // 'AppD'

// Shows the notebook's current sheet (the last data sheet, found or made,
// when that is the outliner or the sorter), and opens the window for a new
// chart (type 3); quick makes the chart build at once. 1.
int16_t CheckForChartAppend(int16_t quick);
// Opens the window for the current appending type. 1 when it opened; when
// it cannot be made, the whole appending state is reset and 0 answered.
int16_t OpenAppendWindow();
int32_t AppDataWindClass(int32_t message, intptr_t window, intptr_t parameter);
// Closes the window: 1 when one was open.
int16_t TossAppendWind();
// Closes the window and drops the append: 1 when a window was closed.
int16_t CancelAppendWind();
// Builds the new chart from the selection (accepted) on the notebook's
// chart page; the append is over either way. 0.
int16_t ChartAppend(int16_t accepted);
// Rebuilds the appended chart from the selection: 1 done, 0 when it could
// not be rebuilt (the caller opens the window again).
int16_t ReviseLibraryAppend(int16_t accepted);
void SelectChartAfterRevise(int16_t chartId);
void SetRsrcID();
// Item index of one of the window's string lists, as UTF-8.
std::string AppendText(int16_t listId, int16_t index);
// The control of one of the window's buttons; 0 when there is none.
ControlRef AppendButton(int16_t reference);
// Draws the buttons and the prompt box.
void DrawAppendWindow(WindowRef window);
// The button under a click and its tracking: the reference, 0 for none.
int16_t TrackAppendButton(WindowRef window, Point local);

// Makes the window the window kit's append-data window and the New Chart
// dialog's and the chart rebuild's way to it.
void InstallAppendWindow();

// Entries of the DataSheetServices this file defines.
namespace sheet_entry {
bool TossAppendWind();

}  // namespace sheet_entry
