// The status box of a document window: six static texts (signature 'stus')
// showing the selected object, the mouse location on the page, the ruler
// unit, the editing mode, the size of the selection or of what is being
// drawn out, and the zoom. The drawing window fills them as the mouse
// moves, as the selection changes, at every step of tracking and when it
// comes to the front; other code borrows the first field for messages.
//
// Fields are numbered 4 to 9 and live in controls 1 to 6 of the window's
// layout; a window without them shows nothing. Emphasised texts (the
// editing mode) are drawn in bold red.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windows/windows.h"

struct TrackerRec;

enum : int16_t {
  kStatusObject = 4, kStatusLocation = 5, kStatusUnit = 6, kStatusMode = 7, kStatusSize = 8, kStatusZoom = 9,
  kStatusTrackedSize = 0x20,   // with field 8: the size of the tracked element
};
constexpr uint32_t kStatusSignature = 0x73747573;   // 'stus'
enum : int16_t {
  kObjectKindNames = 1050, kSelectionNames = 1051, kMasterNames = 1052, kPlaceholderNames = 1053,
  kChartKindNameList = 1600, kUnitNames = 1774, kModeMessageList = 6060, kEditingModeNames = 6065,
};

// The control id of a field, 0 for none.
int32_t StatusControlId(int16_t field);

void SetBox(WindowRef window, int16_t field, const uint8_t* text, uint8_t emphasis, uint8_t redraw);
void UpdateStatusBox(WindowRef window, int16_t selector);
int16_t DrawDrawInfo(WindowRef window);
void ClearStatusBar(WindowRef window);
void DrawMessageText(const uint8_t* text, int32_t emphasis, uint8_t modeFlag);
void DrawStrMessage(int16_t listId, int16_t item);
// The editing mode in the status area's message field, once emphasised and
// then plain: with a mode, item 1 of the notebook texts (6060), else the
// item for the page or background being edited. No command shows it.
void DrawModeMessage(int16_t mode);
void DrawModeStatus();
void ShowSizeProc(WindowRef window, TrackerRec* tracker);
// Lays the six fields out in the strip above the page (where the data view
// keeps its edit line), making them the first time, and shows or hides
// them: a drawing page shows them while it is in front of an unsplit window.
void PlaceStatusBox(WindowRef window, bool shown);

// The texts of the fields, as UpdateStatusBox writes them.
std::string StatusLocationText(int16_t units, double x, double y);
std::string StatusSizeText(int16_t units, double width, double height);
// The text a field shows (UTF-8); empty without the control.
std::string StatusFieldText(WindowRef window, int16_t field);

// Makes UpdateStatusBox the window kit's status entry and ShowSizeProc the
// per-step feedback of tracking.
void InstallStatusBox();
