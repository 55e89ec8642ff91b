// Clicks inside the selected chart: a click on a piece selects it with the
// pieces that belong with it (its series, a legend entry and its series), a
// second click on a selected piece selects it alone as a per-piece
// exception, Command-click adds another group; double clicks open the
// piece's dialog (click_history.h), and presses on selected axes, slices,
// labels and legends start their drags.
#pragma once

#include <cstdint>

#include "foundation/chart_kinds.h"
#include "drawkit/element_table.h"
#include "foundation/dispatch.h"

constexpr int16_t kFilteredPart = -68;

int16_t ClickChart(WindowRef window, Handle table, int32_t v, int32_t h, WindowClickParams* click);
int16_t ReselectMultiChartPiece(WindowRef window, Handle table, int32_t v, int32_t h, WindowClickParams* click);
int16_t SpecialClicks(WindowRef window, Handle chartTable, Handle parts, int16_t piece, int32_t v, int32_t h,
                      ChartKind kind);
bool FilteredOut(WindowRef window, Handle parts, int16_t piece);
int16_t ExceptionTry(WindowRef window, Handle parts, int16_t piece, int32_t v, int32_t h, ChartKind kind);
int16_t UnHiliteSubs(WindowRef window, Handle parts, int16_t setup, int16_t keepFlags);
int16_t HiliteSubs(WindowRef window, Handle parts, int16_t setup);
void MatchSubs(WindowRef window, Handle parts, int16_t piece, int16_t kind, int16_t chartId);
void MatchSubs2(WindowRef window, Handle parts, int16_t kind, int16_t chartId, const int16_t identity[3]);
// One row of the match tables: part id, counterpart, match by series.
struct SeriesMatchRow {
  int16_t part, counterpart, bySeries;
};
extern const SeriesMatchRow SeriesMatch[];
extern const SeriesMatchRow LegendSeriesMatch[];
// The counterpart of a part (-1 and by-series 0 when no row holds it).
SeriesMatchRow MakeMatch(const SeriesMatchRow* table, int16_t part);
void ReselectPieces(WindowRef window);
