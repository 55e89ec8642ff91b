// Importing a plain text file into the outline: each line becomes an item,
// its leading tabs giving its depth below the current item's level. A file
// of one line without tabs goes into the current item's text instead (in
// the outline view; the slide views make it a slide).
//
// Lines end at a carriage return; a line feed (alone or after a carriage
// return) ends a line too, as text files written here do. A file that is
// valid UTF-8 is read as UTF-8 and stored in the outline's encoding;
// other bytes are taken as they stand.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/fileclass.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

constexpr int16_t kImportTooMuchMessage = 7;  // no memory, or no item could be made
constexpr int16_t kImportDeepestLevel = 16;

// Reads the record's file into the outline of the current notebook; 1 when
// the file was read (whatever was made of it), 0 when it could not be
// opened or read, which is reported unless the record is quiet.
int16_t ImportIntoOutline(WindowRef window, FileRec* file);
// Makes the last title current with its family selected, so that an
// import goes after every slide (the slide views have no current item).
void ImportAfterLastFamily();
// The file's bytes as outline text: line ends made carriage returns and a
// valid UTF-8 text converted to the outline's encoding.
std::string OutlineTextFromFile(const std::string& bytes);

// Pastes the text into the outline at the current item (line mode 1: each
// carriage return ends an item); refresh 0 leaves the window alone. A
// single line without tabs goes into the current item's text, unless the
// window is a slide view. 1.
int16_t PasteSomeText(WindowRef window, const std::string& text, int16_t noRefresh, int16_t lineMode);
// The index of the first carriage return at or after start, or last + 1.
int32_t FindCR(const std::string& text, int32_t start, int32_t last);
int32_t GetNextPasteString(const std::string& text, int32_t start, int32_t last, int16_t lineMode);
// The tabs in a row from start.
int16_t CountTabs(const std::string& text, int32_t start, int32_t last);
// Makes an item of the text after the item at the index, at most one level
// deeper than it; non-zero when it was made.
int16_t MakeAnotherItem(WindowRef window, Handle outline, int16_t follow, const char* text, int32_t length,
                        int16_t level);
// Marks the items first to last that are shown and not yet selected as
// selected (inverting their symbol boxes in the window).
void HilitePaste(WindowRef window, int16_t first, int16_t last);
