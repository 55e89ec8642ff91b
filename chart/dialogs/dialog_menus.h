// The menus the chart dialogs' pop-ups share, made from the layouts of the
// nib "chartdialogs" by menu id: 72 the length units, 90 the time units,
// 98 label rotations, 236 spider label orientations, 237 break marks,
// 5016 the pivot of a vector, 5017 the data of an X-Y vector.
// Installed among the hierarchical menus while a dialog needs them.
#pragma once

#include <cstdint>

#include "platform/menus/menus.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kLengthUnitsMenu = 72, kTimeUnitsMenu = 90;
// The label rotations, the spider label orientations and the break marks.
// The last two stand apart from the menu bar's own ids (128 is the
// application menu, 148 the Scale menu): the menu list holds one menu per id,
// and a dialog removes its menus when it closes.
constexpr int16_t kLabelRotationMenu = 98, kSpiderLabelMenu = 236, kBreakMarksMenu = 237;
constexpr int16_t kPivotPointMenu = 5016, kVectorDataTypeMenu = 5017;

// The menu of that id in the menu list, made and inserted when it is not
// there yet; 0 when the layout is missing.
MenuRef InstallChartDialogMenu(int16_t id);
// Takes the menu out of the menu list and disposes of it; nothing when absent.
void RemoveChartDialogMenu(int16_t id);
// Gives a pop-up item's control the menu, with its item count as maximum;
// a picture or colour pop-up also keeps it as the menu its click pops up.
void AttachPopupMenu(DialogItemListH items, int16_t item, MenuRef menu);
