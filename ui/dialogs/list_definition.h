// The program's one list definition procedure for scrolling lists of cells:
// each cell drawn as its text centred in the cell, selected cells inverted
// in the highlight colour, unless a draw and a highlight procedure have been
// plugged in. The plug-ins are process-wide, so one list with drawing of its
// own can be shown at a time; the close message of any list resets both.
#pragma once

#include <cstdint>

#include "platform/graphics/geometry.h"
#include "platform/memory/memory.h"
#include "platform/memory/procs.h"

// What the definition reads of a list: the cells' data (the bytes of every
// cell, one after another) and the list's selection flags byte.
struct ListRec {
  Handle cells;
  uint8_t selFlags;
};

// Messages of a list definition.
enum : int16_t { kLInitMsg = 0, kLDrawMsg = 1, kLHiliteMsg = 2, kLCloseMsg = 3 };

typedef void (*LDEFDrawProc)(bool selected, const Rect* cell, int16_t offset, int16_t length, ListRec* list);
typedef void (*LDEFHiliteProc)(const Rect* cell, uint8_t selFlags);
typedef void (*ListDefProc)(int16_t message, bool selected, const Rect* rect, Point cell, int16_t offset,
                            int16_t length, ListRec* list);

// The definition procedure as a registered procedure id (made on first call).
ProcRef GetGeneralLDEFUPP();
void DisposeLDEFUPP();

void GeneralLDEF(int16_t message, bool selected, const Rect* rect, Point cell, int16_t offset, int16_t length,
                 ListRec* list);

// Loads 'LDEF' number, keeps it unpurgeable, writes the definition's id into
// its bytes 2 to 5 and sets both plug-ins; 1, or 0 when the resource is missing.
int16_t InitLDEF(int16_t number, LDEFDrawProc draw, LDEFHiliteProc hilite);
void SetLDEFDrawNHiliteProc(LDEFDrawProc draw, LDEFHiliteProc hilite);
