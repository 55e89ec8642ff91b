// The Rulers and Grids dialog ('DLGI' 4012): the ruler units, whether the
// rulers show, and for each direction the grid spacing, whether its grid
// lines show and whether objects snap to it. It edits a ruler record in
// place and stores it only on OK. The Rulers and Grids command runs it on
// the current document window.
#pragma once

#include <cstdint>

#include "ui/dialogs/dialog_items.h"
#include "ui/windows/window_state.h"

constexpr int16_t kRulersGridsDialog = 4012;
constexpr int16_t kRulersGridsTitles = 4023;   // 'STR#': item 16 the title
constexpr int16_t kRulersGridsTitle = 16;

// Items of the dialog.
enum : int16_t {
  kRGOK = 1, kRGCancel = 2, kRGUnits = 4, kRGRulers = 5, kRGHSpacing = 12, kRGVGrid = 13, kRGHSnap = 14,
  kRGVSpacing = 15, kRGHGrid = 16, kRGVSnap = 17,
};

// A length in a ruler unit (1 inch to 5 cicero) in large units; 0 for any other unit.
double UnitsToMicroPoints(int16_t unit, double value);

// Runs the dialog on the record: true when the user pressed OK.
bool RulersGridsDialog(int16_t level, RulerRec* ruler);
// The result item, 0 when the dialog could not be made.
int16_t DoRulersGridsDialog(int16_t dialogId, int16_t titleIndex, RulerRec* ruler);

bool InitRulersGridsDialog(DialogItemListH items, const RulerRec* ruler);
// True when the dialog may end: any result but OK stores nothing; OK with
// an invalid counter answers false.
bool SaveRulersGridsDialog(DialogItemListH items, int16_t resultItem, RulerRec* ruler);
// The counter's spacing shown in the unit (0 to 4) with the unit's range and step.
void SetGridSize(DialogItemListH items, int16_t item, int16_t unit, double spacing);
// A new unit (menu item, 1-based) puts both counters at the unit's starting value.
void UnitChangeUpdate(DialogItemListH items, int16_t item, int16_t unitMenuItem);
int16_t RulerUnitsPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click);

// The Rulers and Grids command on the current document window: 1 when the
// dialog was confirmed and the window took the settings.
int16_t RulerDo(uint32_t command);
