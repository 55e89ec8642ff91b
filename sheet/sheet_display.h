// Switching the document window between the views of its notebook (a data
// sheet, a text sheet, the outliner, the sorter, a drawing page, background
// or template), registering drawing windows, and laying the window out for
// the current sheet.
#pragma once

#include <cstdint>

#include "document/sheet_tokens.h"
#include "platform/windows/windows.h"

// The parameter block of the view-out message: the next view's ID and sign.
struct ViewOutParams {
  int32_t id;
  int32_t sign;
};

// Shows a sheet (sign 0 or more) or a drawing (negative) in the window; 1
// when the new view is in place.
int16_t DisplaySheet(WindowRef window, int16_t id, int16_t sign);
// Shows the view the token names in the current document window.
void DisplayToken(ASheetToken token);
// Registers a drawing window: kind 1 background, 2 template, else a page;
// an ID of -1 or below makes a new drawing. 1.
int16_t InstallDrawWindow(WindowRef window, int16_t kind, int16_t id);
// Sets the window up for the current sheet's font and layout.
void CalcSheetLooks(WindowRef window);
