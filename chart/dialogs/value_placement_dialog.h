// The value placement dialog ('DLGI' 4002): the sub-dialog of the value
// axis dialog that sets where a two-dimensional chart's value axis crosses
// its perpendicular partner (at the partner's minimum, its maximum or a
// value in the partner's units), which partner it crosses when the chart
// has an additional one, and the axis's length and offset.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kValuePlacementDialog = 4002;
constexpr int16_t kValuePlacementTitle = 5;

// Items of 'DLGI' 4002.
enum : int16_t {
  kVPShow = 3, kVPMinimum = 5, kVPMaximum = 6, kVPAtValue = 7, kVPValue = 8, kVPLengthUnits = 10,
  kVPLength = 11, kVPPartner = 12, kVPPartnerLabel = 13, kVPOffsetUnits = 14, kVPOffset = 15,
};

// 1 when OK stored a change, the shown flag when it answered 2, else 0.
int16_t ValuePlacementDialog(uint16_t orientation, uint16_t axis, uint16_t level, WindowRef chartWindow);

int16_t InitValuePlacementDialog(DialogItemListH items);
int16_t SaveValuePlacementDialog(DialogItemListH items, int16_t hitItem, Handle snapshot);
void DisposeValuePlacementDialog(DialogItemListH items);
int16_t PlacementValuesInit(DialogItemListH items, Axis* record, int16_t* partnerIsValueAxis, int16_t atOpening,
                            int16_t* offersAdditional);
int16_t SavePlacementValues(DialogItemListH items);
int16_t SaveVAxisSelectionPopup(DialogItemListH items);
void InitVAxisSelectionPopup(DialogItemListH items, const Axis* record, int16_t offersAdditional);
