// The movie information dialog (1612): every movie element of the current
// notebook by the name of its movie file, and for the selected row the
// folder that holds the file. It tells which movie files a document uses and
// where they lie. The document info dialog's Movies button opens it.
//
// Rows come drawing by drawing in the notebook's order, and within a drawing
// front to back; every movie element with a movie record is listed, whether
// its movie opened or not (its folder is then the one its record keeps).
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/dialogs/lister.h"

enum : int16_t {
  kMovieInfoDialog = 1612,
  kMovieInfoList = 2,   // the lister of movie files
  kMovieInfoPath = 5,   // the selected row's folder
};

// One row of the lister's row data (68 bytes, in memory only).
#pragma pack(push, 2)
struct MovieInfoRow {
  uint8_t name[64];   // the file's name, length-prefixed
  uint32_t path;      // handle of the folder's path, NUL-terminated
};
#pragma pack(pop)
static_assert(sizeof(MovieInfoRow) == 68, "a movie row is 68 bytes");

// Shows and runs the dialog until it is closed. 1.
int16_t GetQuickTimeInfo(int16_t ignored);
// Installs the row and click procedures and builds the rows; BuildQTLister's result.
int16_t InitQTListers(DialogItemListH list);
// The rows of the current notebook's movie elements; row 1 selected when there is one. 1.
int16_t BuildQTLister(ListerHandle lister, DialogItemListH list);
// Shows the selected row's folder in item 5. 1.
int16_t QTListClick(ListerHandle lister, int16_t row);
// Draws a row's file name in the small interface font. 1.
int16_t DrawQTListItem(ListerHandle lister, int16_t row);
void DisposePathNameHandles(int16_t count, Handle rows);
// Writes the path of folder dirID into h (grown by doubling as needed),
// from the root down, each folder followed by '/'. A folder that cannot be
// described ends the walk: h then holds what was found below it.
void QP_GetFullPath(int32_t dirID, int16_t vRefNum, const uint8_t* name, Handle h);
