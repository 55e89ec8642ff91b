// The show values dialog ('DLGI' 4026): where a chart's value labels sit
// against their points, how they turn and what they say, for the base chart
// or its overlay. The location choices and the format item that keeps the
// settings depend on the chart kind (the location table).
#pragma once

#include <cstdint>

#include "chart/dialogs/chart_dialog_driver.h"
#include "foundation/chart_kinds.h"
#include "platform/windows/windows.h"

enum : int16_t {
  kShowValuesDialogId = 4026,
  kSVShow = 3, kSVLocation = 5, kSVRotation = 6, kSVText = 7, kSVStackOption = 8,
};
constexpr int16_t kRotationMenu = 96, kValueTextMenu = 97, kTableTextMenu = 127;
constexpr int8_t kLastLocation = 20;

// One row of the location table: the choices, the record id of the base
// chart and of the overlay, the location menu. False for a kind without
// value labels.
struct ValueLocations {
  int16_t choices, baseRecord, overlayRecord, menu;
};
bool DefineTypeSpecificItems(ChartKind kind, bool overlay, ValueLocations* out);

// The entry: level, chart window, overlay flag; the dialog's answer.
int16_t ShowValuesDialog(int16_t level, WindowRef chartWindow, int16_t overlay);
int16_t InitShowValuesDialog(DialogItemListH items);
int16_t SaveShowValuesDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeShowValuesDialog(DialogItemListH items);
// The entry's statics for a test of the procedures.
void BeginShowValues(WindowRef chartWindow, int16_t overlay);
// The record id the open dialog edits.
int16_t ShowValuesRecordId();
// The text menu item of a stored text code, and the code of an item: from
// item 7 on the code is the item plus 2.
int16_t TextItemOfCode(int16_t code);
int16_t TextCodeOfItem(int16_t item);
