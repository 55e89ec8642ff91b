// Making a new chart's format list.
#include "chart/engine/new_chart_format.h"

#include "chart/engine/build_state.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/format_list.h"
#include "chart/engine/format_revision.h"
#include "chart/engine/kind_table.h"
#include "foundation/entry_fallback.h"
#include "foundation/liststore.h"

// Builds the format list in the global theFormatList and hands it to the chart record only once
// each step has returned 0. The steps are chained through err, so the first failure skips the
// rest, frees the list and leaves chart's own fields as they were. SetUsesSpecialColors is one of
// those steps and also leaves the General record it stored in theGeneral.
int16_t InitChFormat(ChartKind kind, ChartRec* chart) {
  theFormatList = nullptr;
  theDataTypeList = nullptr;
  theChartType = kind;
  FormatChartProc format = FormatCharts(theChartType);
  const bool scripts = HasEntry(BuildSteps(), &ChartBuildSteps::initChartFromScript);
  // Refused before the list is allocated: a kind needs a table row, and either a format procedure
  // or an installed script step with a script entry for the kind.
  if (kind == kNoChartKind || !ChartKindRowOf(kind) || (!format && !(scripts && GetScriptEntryPtr(StoredChartKind(kind)))))
    return kChartBadKind;
  theFormatList = NewListHandle(kListSorted);
  if (!theFormatList) return ListError ? ListError : int16_t(kChartNoMemory);
  int16_t err = AddDirtyItem();
  if (!err) err = SetUsesSpecialColors();
  if (!err) err = SetDefaultText();
  if (!err) err = InitNewDefPatColors();
  // A kind with a chart script makes the script's format items; the kind's
  // format procedure runs only for a kind without one.
  if (!err && CallEntryOr(BuildSteps(), int16_t(1), &ChartBuildSteps::initChartFromScript, StoredChartKind(kind),
                          int16_t(0)) == 1)
    err = format ? format() : int16_t(kChartBadKind);
  if (!err) err = SetGeneral();
  if (!err) err = InitRevisionNewFormat();
  if (err) {
    mem::DisposeHandle(theFormatList);
    theFormatList = nullptr;
    return err;
  }
  chart->formatList = theFormatList;
  chart->dataTypeList = nullptr;
  return 0;
}

int16_t SetUsesSpecialColors() {
  General g{};
  int16_t err = GetFormat(1, 0, 0, &g, sizeof g);
  // A positive result is an error; after -1 the work goes on with g, which started as zeros.
  if (err > 0) return err;
  if (PrefsChartGeneralFlag())
    g.flags |= kGeneralSpecialColors;
  else
    g.flags &= ~kGeneralSpecialColors;
  theGeneral = g;
  err = SetFormat(1, 0, 0, &g, sizeof g);
  return err == -1 ? 0 : err;
}
