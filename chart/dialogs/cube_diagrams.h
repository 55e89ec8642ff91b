// The small pictures of a chart's box in the 3-D dialogs, and the tick-mark
// pop-up of the tick dialogs:
// - the back-plane diagram: a wire cube whose six faces are the walls; while
//   a back-plane checkbox (items 9 to 14) is pressed its face (item - 8) is
//   drawn black and heavier and the others grey;
// - the tick-line pop-up (menu 99): four 70 x 70 entries, each the cube with
//   one of the four edges along the current axis drawn heavier;
// - the ticks pop-up: four tick-mark icons ('SICN' 4003 for the east-west
//   axes 3 and 4, 4011 for the others).
// The cube's corners come from the 3-D kinds' projection (dialog_lines.h).
#pragma once

#include <cstdint>

#include "chart/kinds/3d/dialog_lines.h"
#include "platform/menus/menus.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/menus/custom_menus.h"

struct WindowClickParams;

constexpr int16_t kTickLineMenu = 99;
constexpr int16_t kTickIconsEastWest = 4003, kTickIconsOther = 4011;
constexpr int16_t kProjectionFailed = 39;

// The cube state both pictures share, and the pen sizes and highlighted face.
extern tDialogLines3d stc_theCubeStuff;
extern int16_t normalSize, selectedSize;
extern int16_t gl_backplaneToHighlight;

// The faces (1 to 6) by their corners in drawing order.
extern const int16_t kCubeFaces[6][4];

// --- the back-plane diagram --------------------------------------------------------
// 0 when the 3-D options cannot be read or the projection fails (reported).
int16_t InitBackPlaneDrawing(DialogItemListH items, int16_t diagramItem);
void DrawBackPlanesDiagram(DialogItemListH items, int16_t diagramItem, const Rect* update);
int16_t BackPlanesCheckboxClick(DialogItemListH items, int16_t item, WindowClickParams* click);

// --- the tick-line pop-up ------------------------------------------------------------
int16_t InitTickLineSelectionDrawing(DialogItemListH items, int16_t item);
// The 3-D dialogs' tick-line pop-up: the menu box with its arrow, the whole
// item wide, the chosen edge in it.
void DrawTickLinePopup(DialogItemListH items, int16_t item, const Rect* update);
int16_t TicklineMenuInit(DialogItemListH items, int16_t item);
MenuTypeHandle InstallTicklineMenu(MenuRef menu);
void GetTicklineMenuSize(MenuRef menu, int16_t* count, int16_t* width, int16_t* height);
void DrawTicklineMenu(MenuRef menu, const Rect* rect, int16_t entry, intptr_t drawingData);
void DrawTickLineSelectionItemUD(const Rect* rect, int16_t entry);
void DrawTickLineSelectionItemEW(const Rect* rect, int16_t entry);
void DrawTickLineSelectionItemNS(const Rect* rect, int16_t entry);
// Takes menu 99 out of the menu list and disposes of it.
void RemoveTicklineMenu();

// --- the ticks pop-up ----------------------------------------------------------------------
MenuTypeHandle InstallTicksMenu(MenuRef menu);
void GetTicksMenuSize(MenuRef menu, int16_t* count, int16_t* width, int16_t* height);
void DrawTicksMenu(MenuRef menu, const Rect* rect, int16_t entry, intptr_t drawingData);
