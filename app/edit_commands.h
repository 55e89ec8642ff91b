// The Edit menu's commands and the quit path: undo and redo, cut, copy,
// paste, paste delimited text, clear, select all and duplicate, which the
// current document window carries out for what is selected in it (window
// messages 19 and 20 with a menu command record), the clipboard window's
// Show and Hide, and asking every changed document whether to save it
// before it is closed or the program quits.
//
// The text style, alignment and special-character commands, the tool
// palette and the layout palette come with the text engine, the drawing
// tools and the templates: their rows in the command table stay unbuilt, so
// their items show disabled. Insert Equation is equation_editor.h.
#pragma once

#include <cstdint>

#include "foundation/dispatch.h"
#include "platform/menus/menus.h"

constexpr int16_t kEditMenuTexts = 1004;  // 3 show, 4 hide the clipboard

// Message 19 to the current document window for the command; its answer, 0
// without a document window.
int16_t GenericMenuDo(MenuCommand command);
// Message 20 with the record (its window set to the current document
// window); its answer, 0 without a document window.
int16_t GenericMenuCheck(MenuCommandRecord* record);

int16_t UndoItemCheck(MenuRef menu, MenuCommand command);
int16_t UndoItemDo(MenuCommand command);
// 'cut ', 'copy', 'past', 'PSTD', 'clea', 'sall': the document window's answer.
int16_t EditItemCheck(MenuRef menu, MenuCommand command);
// 'DUPL': also not in a text window, and not while memory is short.
int16_t DuplicateCheck(MenuRef menu, MenuCommand command);
int16_t DuplicateDo(MenuCommand command);
// 'SCLP': always; the item reads Show or Hide Clipboard.
int16_t ClipboardItemCheck(MenuRef menu, MenuCommand command);
int16_t ClipboardItemDo(MenuCommand command);

// Asks whether to save the current document's changes: 1 to go on (saved,
// not to be saved, or unchanged), 0 when the user cancelled or the save
// did not happen.
int16_t RequestSaving(bool quitting);
// The quit command: the clipboard handed to the system, every changed
// document asked about in list order (the Shift key changes nothing: no
// document is discarded unasked), the preferences saved. 1 when the program
// may end; 0 when the user cancelled, with the current document as before.
int16_t QuitItemDo(MenuCommand command);

// The command table's names for the forwarded commands. The paste commands
// first drop a private clip that another program's clipboard has outdated.
int16_t CutItemCheck(MenuRef menu, MenuCommand command);
int16_t CopyItemCheck(MenuRef menu, MenuCommand command);
int16_t PasteItemCheck(MenuRef menu, MenuCommand command);
int16_t PasteDelimitedItemCheck(MenuRef menu, MenuCommand command);
int16_t ClearItemCheck(MenuRef menu, MenuCommand command);
int16_t SelectAllItemCheck(MenuRef menu, MenuCommand command);
int16_t CutItemDo(MenuCommand command);
int16_t CopyItemDo(MenuCommand command);
int16_t PasteItemDo(MenuCommand command);
int16_t PasteDelimitedItemDo(MenuCommand command);
int16_t ClearItemDo(MenuCommand command);
int16_t SelectAllItemDo(MenuCommand command);
