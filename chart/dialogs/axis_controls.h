// Controls the axis dialogs and the chart option dialogs share: reading the
// axis records an axis dialog works on and writing the current one back,
// counters set up from a value and its limits, the label-frequency and
// tick-count counters, the reverse-order and data-on-axis checkboxes, the
// overlay-axis checkboxes, the show-option checkboxes (data only, frame,
// axes only) with their exclusive clicks, and the axes-switch checkbox.
//
// They work under the driver's protocol (gl_currentOrientation, gl_is3D)
// on the current chart's format items.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "ui/dialogs/dialog_items.h"

struct WindowClickParams;

// --- axis records -----------------------------------------------------------------------
// Stores the record as the Axis of gl_currentOrientation; the store's
// result (a failure reported).
int16_t SetAxisRecord(const Axis* record);
// The edited axis, its partner and (3-D) a third axis: 0 when a read
// failed, -1 when the edited axis came from defaults, else 1.
int16_t GetOriginalValueAxisFormats(Axis* record, Axis* partner, Axis* third);
// The edited additional axis and its partner (axis 1 for orientation 4,
// else 3), answered as above.
int16_t GetExtraValueAxisFormats(Axis* record, Axis* partner);

// --- counters ---------------------------------------------------------------------------------
void SetCatPlacementCounter(DialogItemListH items, const double* value, const double* maximum,
                            const double* minimum, const double* increment, int16_t item);
int16_t InitLabelCounter(DialogItemListH items, const Axis* record, int16_t item);
void InitNTicksCounter(DialogItemListH items, int16_t item, const Axis* record);
void InitNthTickCounter(DialogItemListH items, int16_t item, const Axis* record);
void SaveNTicksCounter(DialogItemListH items, int16_t item, Axis* record);
void SaveNthTickCounter(DialogItemListH items, int16_t item, Axis* record);

// --- axis checkboxes -----------------------------------------------------------------------------
int16_t SaveReverseOrderCheck(DialogItemListH items, Axis* record, const Axis* other, int16_t item);
void InitDataOnAxisCheck(DialogItemListH items, uint32_t flags, int16_t item);
void SaveDataOnAxisCheck(DialogItemListH items, Axis* record, int16_t item);

// --- overlay axes ----------------------------------------------------------------------------------
int16_t ItIsANSOverlayAxis(int16_t axis);
// 0, or 1 when a format item cannot be read or stored.
int16_t InitOverlayAxes(DialogItemListH items, int16_t item, int16_t axis);
int16_t SaveOverlayAxes(DialogItemListH items, int16_t item, int16_t axis);

// --- show options ------------------------------------------------------------------------------------
void InitShowOptions(DialogItemListH items, int16_t dataOnlyItem, int16_t frameItem);
void InitSymbolShowOptions(DialogItemListH items, int16_t dataOnlyItem, int16_t frameItem, int16_t thirdItem);
int16_t SaveShowOptions(DialogItemListH items, int16_t dataOnlyItem, int16_t frameItem, int16_t overlay);
int16_t SaveSymbolShowOptions(DialogItemListH items, int16_t dataOnlyItem, int16_t frameItem, int16_t thirdItem,
                              int16_t overlay);
int16_t SaveShowOptionsToo(DialogItemListH items, int16_t dataOnlyItem, int16_t overlay);
// The show choices kept exclusive: data only at n, frame at n + 1, axes
// only at n + 10.
int16_t GenericShowDataOnlyClick(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t ShowFrameClick(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t ShowFrameClickToo(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t ShowAxesOnlyClick(DialogItemListH items, int16_t item, WindowClickParams* click);

// --- axes switch ----------------------------------------------------------------------------------------
int16_t InitAxesSwitch(DialogItemListH items, int16_t item);
// 0 when the axes could not be swapped (everything as it was, the dialog
// stays open), else 1.
int16_t SaveAxesSwitch(DialogItemListH items, int16_t item, int16_t overlay);
