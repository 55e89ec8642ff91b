// Deleting outline items and branches: removing a run of item records with
// their texts, deleting one branch (an item and the items deeper than it
// that follow) with the repairs after it, and deleting every selected
// branch after asking for each title item's page.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

// Removes the items first..last and their texts; the handle keeps exactly
// 26 + 22 x count bytes. 1 when items remain, 0 when the outline is empty.
int16_t DeleteOutlineItems(Handle outline, int16_t first, int16_t last);
// Deletes the branch of the item at the index. When the outline becomes
// empty while the outliner is shown, a new page with its title item takes
// its place. 1.
int16_t DeleteBranch(WindowRef window, Handle outline, int16_t index, bool scroll);
// Deletes the selected branches of the current outline, after asking
// (message 8001) whether each selected title item's page may be deleted
// too; those pages are deleted first. 1 when deleted; -1 when the user
// refused a page (nothing deleted); 0 when a page could not be deleted
// (the items of pages already deleted go too) or, without confirm, fewer
// than two items were selected.
int16_t MultipleDeleteBranch(WindowRef window, bool confirm, int16_t undoKind, int16_t sheetKind);
