// The data window class: the class function of a notebook's document window
// while it shows a data sheet. It also makes the document window of every
// notebook (messages 0 and 37), hands the notebook to the file layer
// (messages 34 and 35) and closes the whole document (message 1), whichever
// view is in front. Messages it does not handle go to the scrolling window
// class.
//
// Above the grid sits the edit line, a single-line edit text that shows the
// current cell; typing into it marks the entry pending until it is stored.
#pragma once

#include <cstdint>

#include "foundation/fileclass.h"
#include "platform/windows/windows.h"

int32_t DataWindClass(int32_t message, intptr_t object, intptr_t parameter);

// The command record of the menu check (message 20).
struct SheetCommandRecord {
  uint32_t menuItem;
  uint32_t command;         // four characters
};

// Messages 27 and 28 take the attribute change record (AttribChangeRec,
// drawkit/attrib_change.h) that the Text and Data commands send: its change
// mask, and the font, size, style, alignment, colour, format code (the text
// record's field at 6) and locale (at 20) of its text record.
enum : uint32_t {
  kAttribStyleSet = 0x1,          // the style replaces the sheet's
  kAttribSizeBy = 0x8,            // size is added to the current one
  kAttribFont = 0x100,
  kAttribSize = 0x200,
  kAttribColor = 0x400,
  kAttribStyleBits = 0x3F800,     // toggle these style bits
  kAttribPlain = 0x40000,
  kAttribJustification = 0x80000,
  kAttribFormat = 0x100000,
  kAttribEverything = 0xFFF00,
};

constexpr int16_t kSmallestSheetSize = 6;
constexpr int16_t kLargestSheetSize = 127;
constexpr int16_t kColumnCursor = 1001;          // 'CURS' on a column boundary
constexpr uint32_t kDataViewFlag = 0x20000;      // a data sheet with its edit line is in front

// Set while a document is being opened; the new window then shows its first
// data sheet.
extern bool stOpeningDoc;
// Set when the data view must redraw its content on its next view-in.
extern bool DataWindowDirty;

// The size and place of a notebook's window when it is made.
void SetDocWindowSize(bool isNew);
void GetFilingProc(FileRec* file);
// Gives the sheet its cells as text and the check for another program's
// chart request at resume.
void InstallDataWindow();
