// The block of controls every 3-D option dialog carries at the same item
// numbers: 5 square grids (3-D flag 0x100), 6 ticks and labels in
// perspective, 8 the back-plane cube diagram, 9 to 14 the back planes, 16
// and 17 all walls or one wall, 18 the wall pop-up (menu 248), 19 the wall
// depth; and the dialogs' own box of 3-D flag 0x400. One init and one save
// for all of them, over format item 55.
#pragma once

#include <cstdint>

#include "chart/engine/options_3d.h"
#include "ui/dialogs/dialog_items.h"

struct WindowClickParams;

constexpr int16_t kWallsMenu = 248;
enum : int16_t { k3dSquareGrids = 5, k3dFlatTicksBox = 6, k3dBackPlaneDiagram = 8 };

// Installs the shared controls' procedures, loads the cube diagram and sets
// the controls from item 55; the box of flag 0x400 is outerItem (0: none).
// 0 when item 55 cannot be read or the cube cannot be projected.
int16_t Init3dShared(DialogItemListH items, int16_t outerItem);
// Reads item 55 and stores the controls in it: 0 (the dialog stays open)
// when it cannot be read or a wall depth is not valid; else writes it back
// and answers 1, with SetFormat's result in *writeResult (may be null).
int16_t Save3dShared(DialogItemListH items, int16_t outerItem, int16_t* writeResult);
// Takes the wall pop-up's menu out again (the dialogs' dispose).
void Dispose3dShared(DialogItemListH items);

// The handle drags of the 3-D dialogs' width diagrams: follows a press on
// the handle square along one direction (vertical or horizontal), kept
// inside the limit rectangle, and calls moved with the dragged square
// whenever the mouse moves and once more when the button goes up.
typedef void (*HandleMoved)(DialogItemListH items, const Rect& dragged);
void DragDiagramHandle(DialogItemListH items, Point start, const Rect& handle, const Rect& limit, bool vertical,
                       HandleMoved moved);
// The mouse in the dialog's coordinates.
Point DialogMouse(DialogItemListH items);
// The diagrams' bar: filled light grey and framed with the normal pen.
void FillLightGrey(const Rect& r);
// A counter's value as last stored, not read from its field (typed text out
// of range stays in the field until OK checks it), and the value set so.
double CounterHeld(DialogItemListH items, int16_t item);
void HoldCounter(DialogItemListH items, int16_t item, double value);
// The 10 x 10 handle square centred on (h, v).
Rect HandleSquare(int h, int v);
// A radio button of the group first..last: the kit's click, then it alone on.
void ChooseInGroup(DialogItemListH items, int16_t item, WindowClickParams* click, int16_t first, int16_t last);
