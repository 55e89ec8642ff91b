// The bullet master's levels: its text is a bullet text of one paragraph per
// level, a click on a line of the selected master selects that line's level
// (framed while the template is edited), and a pictograph pasted onto the
// master becomes the selected level's bullet.
//
// The pictographs are kept in the trailing block of the master's bullet
// ruler, each level's a stored element table; the ruler's spare bytes hold
// where each level's begins in that block and how long it is.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/graphics/region.h"

// The first and last selected level of the bullet master being edited; -1
// when none.
extern int16_t SelectedBulletClick[2];

// Where each level's pictograph lies in the trailing block (in the ruler's
// spare bytes).
struct BulletPictoDirectory {
  int32_t offsets[5];
  int32_t sizes[5];
};
// The directory of a sound bullet ruler whose offsets and sizes stay within
// its trailing block, in level order; false otherwise.
bool ReadPictoDirectory(Handle ruler, BulletPictoDirectory* out);

// Makes the text of a new bullet master: one paragraph per level. False
// when memory is short.
bool MakeBulletMasterText(WindowRef window, Handle table, int16_t n);

// The level of the master's line under the point; 0 when none.
int16_t ClickMasterItem(WindowRef window, const ElementRec* master, LargePoint at);
// The master's click (message 81): selects the level of the line under the
// point when the master is selected.
int16_t BulletMasterClick(WindowRef window, const ElementRec* master, LargePoint at);
// Clears the level selection, invalidating its frames in the window (none:
// nothing is invalidated).
void ClearBulletSelection(WindowRef window, const ElementRec* master);
// The frames of the selected levels' lines in window pixels, grown by 2; an
// empty region when no level is selected. The caller disposes of it.
RgnHandle GetSelectionRegion(WindowRef window, const ElementRec* master);
// Frames the selected levels' lines.
void DrawMasterSelection(WindowRef window, const ElementRec* master);

// Stores the pictograph table as the bullet of the selected level (level 0
// when none is selected). 1 when stored; 0 when memory is short or the
// master's stored pictographs are damaged, the master then unchanged.
int16_t CopyPictoToBulletMaster(WindowRef window, ElementRec* master, Handle pictographTable);
// A new element table of the level's pictograph in the bullet ruler; 0 when
// the level has none, the ruler is damaged or memory is short.
Handle ExtractLevelPicto(Handle ruler, int16_t level, WindowRef window);
