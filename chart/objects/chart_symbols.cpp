// The symbol elements' view of the chart being drawn.
#include "chart/objects/chart_symbols.h"

#include <cstring>

#include "chart/axes/label_elements.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/format_list.h"
#include "chart/objects/chart_being_drawn.h"
#include "drawing/elements/symbol_class.h"
#include "foundation/liststore.h"

namespace {

constexpr int16_t kGeneralItem = 1;
constexpr int16_t kChartUnreadable = 4000;

// WithFormatList passes its callback a single pointer, so the arguments of GetFormat travel in
// this record, which lives on the caller's stack for the length of the call.
struct FormatRead {
  int16_t item, series, category;
  void* buffer;
  int16_t length;
};

int16_t ReadOne(void* data) {
  const FormatRead* r = static_cast<const FormatRead*>(data);
  return GetFormat(r->item, r->series, r->category, r->buffer, r->length);
}

}  // namespace

// An id of 0 or below, or a chart without a format list, answers 4000, which is positive and so
// falls under the errors.
int16_t ReadChartFormat(int16_t chartId, int16_t item, int16_t series, int16_t category, void* buffer,
                        int16_t length) {
  Handle charts = GetChartList();
  ChartRec chart{};
  if (chartId <= 0 || !charts || GetListItem(charts, 0, chartId, &chart, sizeof chart) != 0 || !chart.formatList)
    return kChartUnreadable;
  FormatRead r{item, series, category, buffer, length};
  return WithFormatList(chart.formatList, ReadOne, &r);
}

// Only a positive answer counts as failure: -1 means a default was filled in, and its kind is used
// like a stored one.
ChartKind DrawnChartKind(int16_t chartId) {
  General general;
  std::memset(&general, 0, sizeof general);
  if (ReadChartFormat(chartId, kGeneralItem, 0, 0, &general, int16_t(sizeof general)) > 0) return kNoChartKind;
  return ChartKindOrNone(general.kind);
}

void InstallChartSymbols() {
  // Static, so that the address handed over stays good after the return. The functions read
  // ChartIDBeingDrawn when called, so one installation serves every chart drawn later.
  static ChartSymbolServices services{};
  services.labelClass = LabelClassRef();
  services.chartKind = [] { return DrawnChartKind(ChartIDBeingDrawn); };
  services.getFormat = [](int16_t item, int16_t series, int16_t category, void* buffer, int16_t length) {
    return ReadChartFormat(ChartIDBeingDrawn, item, series, category, buffer, length);
  };
  SetChartSymbolServices(&services);
}
