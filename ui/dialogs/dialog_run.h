// Running program dialogs: making the window and its item list, showing,
// the modal loop, closing, remembered corners, the dialog window class and
// the handlers that route the controls' events back to the item list.
#pragma once

#include <cstdint>

#include "foundation/dispatch.h"
#include "platform/events/events.h"
#include "foundation/messages.h"
#include "ui/dialogs/dialog_items.h"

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

// The item list of a dialog window (null for another window).
DialogItemListH DialogItemsOf(WindowRef window);

int32_t DialogWindClass(int32_t message, intptr_t window, intptr_t parameter);
void ClickDialogItems(WindowRef window, DialogItemListH list, WindowClickParams* click, int16_t ignored = 0);

OSStatus GenericClickHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* list);
OSStatus GenericKeyHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* list);
// Edit commands (select all, cut, copy, paste) in the list's focused text
// item; the cursor over the dialog's controls (the arrow where none sets
// one), and the I-beam over active text fields.
OSStatus CutCopyPasteHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* list);
OSStatus DialogCursorHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* window);
OSStatus EditTextCursorHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* list);
void InstallTabHandler(ControlRef tabs, DialogItemListH list);

// The item list behind a handler's user data.
inline DialogItemListH ListOfData(void* data) { return DialogItemListH(Handle(uint32_t(uintptr_t(data)))); }
