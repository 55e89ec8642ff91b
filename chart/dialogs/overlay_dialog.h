// The overlay dialog (item list 4020): splits a chart's series into a base
// part and an overlay part drawn as another chart kind, chosen from the
// chart template catalogue as the kind chooser offers it; chooses the first
// overlay series (or lets it be chosen automatically) and gives the overlay
// axes of its own. It edits the overlay record (format item 108) and the
// overlay's axis records.
#pragma once

#include <cstdint>

#include "chart/engine/template_desc.h"
#include "ui/dialogs/dialog_items.h"

enum : int16_t {
  kOverlayDialog = 4020,
  kODShow = 3, kODExample = 4, kODKindLabel = 5, kODTemplates = 6, kODNone = 7, kODOverlay = 8,
  kODFirstLabel = 9, kODFirstSeries = 10, kODAutomatic = 11, kODOwnFirstAxis = 13, kODOwnSecondAxis = 14,
  kODOwnLegend = 15, kODSeriesGroup = 111,
};

// The entry: level and chart window; 1 when the chart changed (its format
// list then marked for a full rebuild).
int16_t OverlayDialog(int16_t level, WindowRef chartWindow);
int16_t InitOverlayDialog(DialogItemListH items);
int16_t SaveOverlayDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeOverlayDialog(DialogItemListH items);

// The catalogue filter: the templates an overlay of a base chart of the
// kind may take (theGeneral's axes-switched flag counts for the column
// group). Nonzero offers the template.
int16_t DisableChartTypes(const TemplateDesc* candidate, intptr_t baseKind);
// The automatic first overlay series of n series.
int16_t AutomaticFirstSeries(int16_t n);
