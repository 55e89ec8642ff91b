// The plot and legend frames of the current chart.
#include "chart/engine/plot_frame.h"

#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "drawkit/large_coords.h"
#include "foundation/liststore.h"

// Places the legend by its fractions of the plot frame, then stores the General record. With a
// plot top of 100, a bottom of 300 and legendV 0.5, the legend's top is 200; its size comes from
// legendHeight and legendWidth and does not scale.
int16_t SetLegendFrame() {
  // Copies in and out: both frames stand at 2-byte offsets of packed records.
  const LargeRect p = theChart.plotFrame;
  LargeRect l = theGeneral.legendFrame;
  l.top = int32_t(p.top + double(p.bottom - p.top) * theGeneral.legendV.get());
  l.left = int32_t(p.left + double(p.right - p.left) * theGeneral.legendH.get());
  l.right = l.left + theGeneral.legendWidth;
  l.bottom = l.top + theGeneral.legendHeight;
  theGeneral.legendFrame = l;
  return SetListItem(theFormatList, 0, 1, &theGeneral, sizeof theGeneral);
}

int16_t SetPlotFrame(const LargeRect& frame) {
  Handle charts = GetChartList();
  if (!charts) return kChartNoChartList;
  ChartRec rec{};
  // The record is changed in a local copy, and theChart takes it only after the list has accepted
  // it, so an error up to there leaves the global unchanged.
  if (int16_t err = GetListItem(charts, 0, theChartID, &rec, sizeof rec)) return err;
  rec.plotFrame = frame;
  if (int16_t err = SetListItem(charts, 0, theChartID, &rec, sizeof rec)) return err;
  theChart = rec;
  if (int16_t err = SetGeneral()) return err;
  theGeneral.plotHeight = frame.bottom - frame.top;
  theGeneral.plotWidth = frame.right - frame.left;
  return SetListItem(theFormatList, 0, 1, &theGeneral, sizeof theGeneral);
}

int16_t SetNewPlotFrame(int16_t chartId, const LargeRect& source, const LargeRect& destination) {
  Handle charts = GetChartList();
  if (!charts) return kChartNoChartList;
  int16_t id = int16_t(chartId < 0 ? -chartId : chartId);
  // Reads straight into theChart, which therefore becomes chart |id| even if a later step fails.
  if (int16_t err = GetListItem(charts, 0, id, &theChart, sizeof theChart)) return err;
  LargeRect f = theChart.plotFrame;
  LargePoint topLeft{f.top, f.left}, bottomRight{f.bottom, f.right};
  // Mapping the two opposite corners moves and scales the frame together.
  MapLPoint(&topLeft, &source, &destination);
  MapLPoint(&bottomRight, &source, &destination);
  theChart.plotFrame = LargeRect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
  return SetListItem(charts, 0, id, &theChart, sizeof theChart);
}
