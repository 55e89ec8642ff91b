// The two questions of the arrangement commands: the Align dialog ('DLGI'
// 1097), which gives the align flags, and the one-counter value dialog
// ('DLGI' 1023 asks for an angle of Rotate by Angle).
#pragma once

#include <cstdint>

#include "ui/dialogs/dialog_items.h"

constexpr int16_t kAlignDialog = 1097;
constexpr int16_t kAngleDialog = 1023;

// Items of the Align dialog: OK, Cancel, Align to Grid, and the six boxes.
enum : int16_t {
  kAlOK = 1, kAlCancel = 2, kAlToGrid = 5, kAlLeft = 6, kAlTop = 7, kAlRight = 8, kAlBottom = 9,
  kAlCentreV = 10, kAlCentreH = 11,
};
// The counter of the value dialog.
constexpr int16_t kValueCounter = 4;

// Runs the Align dialog: the align flags chosen (Align to Grid adds 64),
// 0 when cancelled, when nothing was chosen or the dialog could not be made.
int16_t AlignDialog();
// The flags the Align dialog's boxes hold now.
int16_t AlignState();
// Shows the flags in the six boxes.
void SetChecks(DialogItemListH items);
// The boxes' click: a box chooses its flag in place of the other two of its
// direction, and a second click on a chosen box clears it.
int16_t CheckBoxProc(DialogItemListH items, int16_t item, WindowClickParams* click);

// Runs the value dialog number with its counter from minimum to maximum,
// starting at *value: true on OK, with the counter's value in *value.
bool OtherDialog(int16_t dialogId, int16_t minimum, int16_t maximum, int16_t* value);

// The drawing window's hooks: the Align dialog for 'ALGN' and the angle,
// 0 to 359, for 'ROTO'.
bool AlignDialogForWindow(WindowRef window, int16_t* flags);
bool AskRotationAngle(WindowRef window, int16_t start, int16_t* angle);
