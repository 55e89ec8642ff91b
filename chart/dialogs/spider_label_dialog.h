// The spider label options dialog ('DLGI' 4046): how three kinds of labels
// of a spider chart are turned, one pop-up each: the spokes' maximums, the
// spoke names and the group names (format items -216, -217 and -221,
// series 1).
#pragma once

#include <cstdint>

#include "ui/dialogs/dialog_items.h"

constexpr int16_t kSpiderLabelDialogId = 4046, kSpiderLabelTitle = 96;

// Items of 'DLGI' 4046.
enum : int16_t { kSLShow = 3, kSLFirst = 5, kSLSecond = 6, kSLThird = 7 };

// The entry: level 1 as a sub-dialog. The next chart-menu code, or 1 when
// the chart changed and 0 when it did not.
int16_t SpiderLabelOptions(uint16_t level, WindowRef chartWindow);
int16_t InitSpiderLabels(DialogItemListH items);
int16_t SaveSpiderLabels(DialogItemListH items, int16_t hitItem, Handle snapshot);
void DisposeSpiderLabels(DialogItemListH items);
// One record's turned orientation into its pop-up, and back: 1, or 0 when
// the record cannot be read or stored.
int16_t InitSpiderRotation(DialogItemListH items, int16_t item, int16_t formatId);
int16_t SaveSpiderRotation(DialogItemListH items, int16_t item, int16_t formatId);
