// Running program dialogs: making the window and its item list, showing,
// the modal loop, closing, remembered corners, the dialog window class and
// the handlers that route the controls' events back to the item list.
#pragma once

#include <cstdint>

#include "foundation/dispatch.h"
#include "platform/events/events.h"
#include "foundation/messages.h"
#include "ui/dialogs/dialog_class.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/dialogs/item_handlers.h"

extern bool inOurDialog;
extern bool dialogTrashed;
extern int16_t numDialogsOpen;
extern int16_t okButton[10];
extern int16_t showButton[10];
extern Handle DialogCorners;  // count, then {number, v, h} entries

// 1 and the hidden dialog in *out; 0 when the window or its item list cannot
// be made (a missing 'DLGI' makes no dialog).
int16_t GetADialog(int16_t number, WindowRef* out, int16_t ignored = 0);
int16_t ShowADialog(WindowRef window);
void RunDialog(WindowRef window);
int16_t CloseADialog(WindowRef window);
void SetDialogCorner(int16_t number, Point topLeft);
int16_t GetDialogCorner(int16_t number, Point* out);
// Forgets every corner (a new run of the program).
void ClearDialogCorners();

void ClickDialogItems(WindowRef window, DialogItemListH list, WindowClickParams* click, int16_t ignored = 0);

// The dialog's own cursor: over a control, the cursor the control sets,
// else the arrow.
OSStatus DialogCursorHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* window);
