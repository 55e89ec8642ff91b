// Sheet tokens and the current sheet: the token that names one view of a
// notebook (a sheet or a drawing, and its kind), the notebook's current sheet,
// and putting a view's state into the document window.
//
// One document window shows one view at a time. Sheet views share the state
// record kept at the notebook header's sheetState; each drawing has its own.
// The window's reference constant is the state record of the view it shows.
#pragma once

#include <cstdint>

#include "document/notebook_records.h"
#include "drawkit/large_coords.h"

// Token kinds.
enum : int16_t {
  kTokenDrawing = 0,      // drawing page       (drawing ID)
  kTokenBackground = 1,   // background         (drawing ID)
  kTokenDataSheet = 2,    // data sheet         (sheet ID)
  kTokenTextSheet = 3,    // text sheet         (sheet ID)
  kTokenSorter = 4,       // sorter or slides   (sheet ID)
  kTokenTemplate = 5,     // template           (drawing ID)
  kTokenOutliner = 6,     // outliner           (sheet ID)
};
constexpr uint16_t kSheetTokenKinds = 0x5C;    // kinds 2, 3, 4, 6
constexpr uint16_t kDrawingTokenKinds = 0x23;  // kinds 0, 1, 5

// A view: the sheet or drawing ID, then the kind. (-1, -1) is no view.
struct ASheetToken {
  int16_t id;
  int16_t kind;
};
static_assert(sizeof(ASheetToken) == 4, "ASheetToken is 4 bytes");

// Passed by value as one 32-bit number: the kind in the high half.
inline uint32_t TokenToLong(ASheetToken t) {
  return uint32_t(uint16_t(t.kind)) << 16 | uint16_t(t.id);
}
inline ASheetToken LongToToken(uint32_t v) {
  return ASheetToken{int16_t(uint16_t(v & 0xFFFF)), int16_t(uint16_t(v >> 16))};
}

bool IsSheetTokenKind(int16_t kind);
bool IsDrawingTokenKind(int16_t kind);
// -1 for drawing kinds; 0 for sheet kinds and invalid kinds.
int16_t TokenToType(ASheetToken token);
// 1 when the token's sheet or drawing exists in the current notebook.
int16_t ValidToken(ASheetToken token);
// 1 when the kind is neither 4 nor 6 and the token names (|id|, kind).
int16_t UseTheTestToken(int16_t id, const ASheetToken* token, int16_t kind);

// --- the current sheet -------------------------------------------------------------
SheetRec* CurrentSheet(Handle notebook);                 // null for a null notebook
// Makes a sheet current and gives the window the class of its view; 1 found.
int16_t SetCurrentSheet(WindowRef window, Handle notebook, int16_t id);
// Copies the window's scroll origin into the current notebook's current sheet.
void SaveCurrentSheet(WindowRef window);
SheetRec* SheetToPtr(Handle notebook, int16_t id);       // null none
Handle SheetToData(Handle notebook, int16_t id);         // the cell list, or 0

// --- the view in a window ------------------------------------------------------------
// The token of the view the window shows; (-1, -1) for no window.
void GetFrontSheet(WindowRef window, ASheetToken* token);
// Puts the view the token names into the window's state, without the leave and
// enter messages of a view switch.
void SetFrontSheet(WindowRef window, Handle notebook, ASheetToken token);
