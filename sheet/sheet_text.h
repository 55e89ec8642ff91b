// Text and cells: clipboard text turned into cells with a chosen delimiter,
// cells turned into the clipboard's tab-delimited text, the delimiter
// dialog, the built-in sample data, and a chart request that another
// program left on the clipboard.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/events/events.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

enum : char { kTabDelimiter = 9, kCommaDelimiter = 44, kSpaceDelimiter = 32 };

// A new cell grid of the text: fields end at the delimiter, rows at a
// carriage return or line feed (a CR LF pair is one row end); a field in
// double quotes loses them, a doubled quote inside standing for one; each
// field becomes a number, date, time or text. Null when there are no cells.
Handle TextToCell(std::string_view text, char delimiter);
// The cells as clipboard text: tabs between cells, carriage returns between
// rows, values in their display format; a text holding a tab or a line
// break (or opening with a double quote) in double quotes, its quotes
// doubled, so that reading it back gives the one cell. False for no grid.
bool CellsToText(Handle cells, std::u16string* out);
// A cell's text as a field of tab-delimited text: as it stands, or quoted
// as CellsToText quotes it.
std::string TextAsField(std::string_view text);
// The system clipboard's text made the program clipboard's cells, the text
// left on the system clipboard; 1 when done.
int16_t ConvertTextToCells(char delimiter);

// The delimiter dialog's state: its window and the radio group's choice.
struct DelimiterDialogState {
  WindowRef window;
  int16_t choice;
};
OSStatus dialogEventHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* state);
// The delimiter for a choice of the dialog's radio group (0 cancelled).
char DelimiterForChoice(int16_t choice);
// Asks for the delimiter: tab, comma or space, 0 when cancelled.
char ChooseDelimiter();

void PasteSampleData(int16_t resourceId, int16_t redraw);

// A chart request on the system clipboard: a first line of import
// parameters, then tab-delimited cells. Taken only when the user pastes;
// the header is checked strictly before anything is made. 1 when one was
// found and handed on.
int16_t CheckQPRH();
