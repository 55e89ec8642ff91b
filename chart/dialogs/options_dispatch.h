// The chart menu's options commands by chart kind: Chart Options and Base
// Options (codes 44 and 45) open the options dialog of the chart's own
// kind, Overlay Options (46) that of the overlay's kind with the overlay
// flag. A kind without a dialog answers 0.
#pragma once

#include <cstdint>

#include "foundation/chart_kinds.h"
#include "platform/windows/windows.h"

// An options dialog entry: level, chart window, overlay flag.
typedef int16_t (*OptionsDialogEntry)(int16_t level, WindowRef window, int16_t overlay);

// The entry for a kind, null when the kind has no options dialog.
OptionsDialogEntry OptionsDialogFor(ChartKind kind);
// Runs the options dialog for the code on the window's selected chart (its
// kind and its overlay's kind as the chart menu found them); the dialog's
// answer, 0 for a kind without a dialog.
int16_t DoOptionsDialogs(int16_t code, ChartKind kind, ChartKind overlayKind, WindowRef window);
