// The File menu's commands that open and close documents: Open, the end of
// an open shared with the Open Recent menu, Close, Revert to Saved, and the
// Save and Save As commands as the menus run them (the save itself is the
// document files' save road; the commands add the saved file to the recent
// items). Also the escapes of a typed import delimiter.
//
// The commands whose owners come later (import, export, the library
// commands, header and footer) are not here (Page Setup and Print are in
// print_commands.h): their
// rows in the command table stay unbuilt, so their items show disabled.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/fileclass.h"
#include "platform/menus/menus.h"

constexpr int16_t kFilePromptList = 7777;    // 1 open a document, 6 open a library, 7 new library
constexpr int16_t kRevertCannotOpenMessage = 7005;

// 'abou': the about box; 1.
int16_t AboutItemDo(MenuCommand command);
// 'open': the Open dialog for the documents the data window reads; 0 when
// cancelled, else the answer of OpenItemDoEnd.
int16_t OpenItemDo(MenuCommand command);
// Opens the record's file as a notebook (or brings its window to the front)
// and adds it to the recent items; 1 opened.
int16_t OpenItemDoEnd(FileRec* file);
// Close: asks whether to save the current document's changes, then closes
// it (window message 1 with the parameter); 0 when the user cancelled or the
// save failed.
int16_t CloseNotebookDo(int32_t parameter);
int16_t CloseItemDo(MenuCommand command);  // 'clos'
// 'rvrt': a document saved before that has changes since.
int16_t RevertItemCheck(MenuRef menu, MenuCommand command);
// Asks, closes the document without saving and opens its file again; 1
// reopened, 0 declined or failed (the document then stays as it was).
int16_t RevertItemDo(MenuCommand command);
// 'save' and 'svas' as the menus run them: the save road's Save and Save
// As, and on success the file at the top of the recent items.
int16_t SaveCommandDo(MenuCommand command);
int16_t SaveAsCommandDo(MenuCommand command);

// The escapes of a typed delimiter: a backslash followed by three decimal
// digits is the byte of that value, for the values 1 to 255 except 13 (which
// stays as typed, as do 0 and values above 255); anything else is copied.
// The output, at most outSize - 1 bytes, is zero-terminated.
void SpecialConvert(const char* text, char* out, size_t outSize);
