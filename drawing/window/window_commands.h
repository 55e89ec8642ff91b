// The edit commands of a drawing window (messages 20, check, and 19, do):
// Cut, Copy, Clear, Paste, Duplicate, Insert and Select All; and the
// arrangement and rotation commands of the command table, which act on the
// current document window's drawing.
#pragma once

#include <cstdint>

#include "platform/menus/menus.h"
#include "platform/windows/windows.h"

// Message 20: 1 when the command is allowed in the window.
int32_t CheckProc(WindowRef window, uint32_t command);
// Message 19: carries the command out; 0.
int32_t MenuProc(WindowRef window, uint32_t command);
// Paste as a pictograph into the selection (the pictographs install it):
// the clipboard's picture fills the selected placeholder or element.
typedef int16_t (*PastePictoProc)(WindowRef window, int16_t flag);
void SetPastePictoProc(PastePictoProc proc);
bool PastePictoProcInstalled();

struct SheetButton;
// Message 99: whether a button of the window's button bar is enabled. The
// chart buttons (10242 to 10280) ask the chart menu's checks, which are not
// part of the drawing window: they are off, except 10259 (a drawing is
// shown). Every other button takes the data window's default.
int32_t CheckButtonProc(WindowRef window, const SheetButton* button);
// Message 100: commits the pending undo, then the default button action.
int32_t DoButtonProc(WindowRef window, const SheetButton* button);

// The one selected element is a graphic placeholder (kind 125, or a
// rectangle flagged 0x20000).
bool GraphicTemplateSelected(WindowRef window);

// Command table procedures on the current document window when it shows a
// drawing: the pile ('MVFT', 'MVBK', 'MVUP', 'MVDN'), ungrouping ('UNGP'),
// locking ('LOCK', 'UNLK'), alignment ('ALGN') and rotation ('ROTR', 'ROTL', 'FLPV', 'FLPH',
// 'ROTO').
int16_t SendItemCheck(MenuRef menu, MenuCommand command);
int16_t SendItemDo(MenuCommand command);
int16_t UngroupItemCheck(MenuRef menu, MenuCommand command);
int16_t UngroupItemDo(MenuCommand command);
int16_t LockItemCheck(MenuRef menu, MenuCommand command);
int16_t LockItemDo(MenuCommand command);
int16_t UnlockItemDo(MenuCommand command);
// 'ALGN': the Align dialog (arrange_dialogs.h, installed by the drawing
// window with SetAlignDialogProc; false when cancelled) gives the flags,
// then the selection aligns.
typedef bool (*AlignDialogProc)(WindowRef window, int16_t* flags);
void SetAlignDialogProc(AlignDialogProc proc);
bool AlignDialogProcInstalled();
int16_t AlignItemCheck(MenuRef menu, MenuCommand command);
int16_t AlignItemDo(MenuCommand command);
int16_t RotateItemCheck(MenuRef menu, MenuCommand command);
int16_t RotateItemDo(MenuCommand command);
