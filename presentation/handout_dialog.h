// The handout setup dialog: the handout settings kept in the slide list's
// header (page layout, numbering, heading, frames, notes and three text
// styles), edited in a working copy and written back only with OK. The
// print dialog's Handout button opens it while a sorter view prints.
#pragma once

#include <cstdint>

#include "platform/graphics/geometry.h"
#include "presentation/slide_list.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kHandoutDialog = 1611;
constexpr int16_t kHandoutLayoutsPicture = 143;
constexpr int16_t kHandoutHeadingMax = 31;
enum : int16_t {
  kHoOK = 1, kHoPicker = 4, kHoNumber = 6, kHoUnder = 7, kHoBeside = 8, kHoHeading = 9, kHoPrintHeading = 11,
  kHoDate = 12, kHoFrame = 13, kHoNotes = 14, kHoStyle1 = 16, kHoStyle2 = 17, kHoStyle3 = 18, kHoText = 19,
};

// The working copy the dialog edits.
extern HandoutInfo handOutInfo;

// Runs the dialog on the current slide list; true when confirmed with OK.
bool HandoutSetupDlg();
// Fills the items from the slide list's settings (into handOutInfo) and
// installs the item procedures.
void HandoutDlgSetup(DialogItemListH items);
// The option flags the items show.
uint8_t SetHandoutFlags(DialogItemListH items);
// After the dialog ended with item: OK stores the working copy (flags and
// heading from the items) in the slide list and marks the document changed.
void HandoutDlgDone(DialogItemListH items, int16_t item);

int16_t HOChkClick(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t HORadioClick(DialogItemListH items, int16_t item, WindowClickParams* click);
void HOSpclDraw(DialogItemListH items, int16_t item, const Rect* update);
int16_t HOSpclClick(DialogItemListH items, int16_t item, WindowClickParams* click);
// The layout (1 to 10) whose cell holds the point, 0 none; a layout's cell.
int16_t InWhichLayout(Point itemTopLeft, Point where);
void GetLayRect(Point itemTopLeft, int16_t layout, Rect* rect);
void HiliteLayout(Point itemTopLeft);
// Edits the text style the radio buttons choose; true when confirmed.
bool SetHOTxtInfo(DialogItemListH items);
