// The quality-control chart options ('DLGI' 8009, kinds 57 to 60): the
// statistic shown, symbols, the show choices, the labels of the limit
// lines, and the five limit lines (format item 316) kept as an outer and an
// inner pair around a centre line, each pair placed by a multiple of the
// statistic's deviation or at values typed by the user.
#pragma once

#include <cstdint>

#include "chart/dialogs/chart_dialog_driver.h"
#include "platform/windows/windows.h"

enum : int16_t {
  kQCDialogId = 8009,
  kQOShow = 3, kQOStatistic = 5, kQOSymbols = 6, kQODataOnly = 7, kQOFrame = 8, kQOClip = 9, kQOSwitch = 10,
  kQOLabels = 12, kQOLegend = 13, kQONoLabels = 14, kQOLineValues = 15, kQOCentre = 16,
  kQOOuter = 18, kQOOuterByMultiple = 19, kQOOuterByValue = 20, kQOOuterMultiple = 21, kQOOuterUpper = 22,
  kQOOuterLower = 23,
  kQOInner = 25, kQOInnerByMultiple = 26, kQOInnerByValue = 27, kQOInnerMultiple = 28, kQOInnerUpper = 29,
  kQOInnerLower = 30,
  kQONegative = 31,
};
constexpr int16_t kQCStatisticMenu = 143, kQCStatisticTexts = 8009;

// The entry: level, chart window, overlay flag; the dialog's answer.
int16_t QCChartOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay);
int16_t InitQCChartOptionsDialog(DialogItemListH items);
int16_t SaveQCChartOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeQCChartOptionsDialog(DialogItemListH items);
void BeginQCChartOptions(WindowRef chartWindow, int16_t overlay);
