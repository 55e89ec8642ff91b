// The kind-table entries of the three-dimensional kinds.
#include "chart/kinds/3d/install_kinds.h"

#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/3d/column_chart.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/series_kinds.h"

// Fills one entry of format, default-parts and build procedures for each of the six
// three-dimensional kinds, puts the entries into the engine's kind table, and hooks Init3dGlobals
// in as the procedure that loads the scene. RemoveThreeDimensionalKinds undoes both by storing
// null for the same six kinds and for the hook, so a kind added here must be added to its list
// too.
void InstallThreeDimensionalKinds() {
  // The entries are static because the table is handed their addresses, which must stay valid
  // after this function returns.
  static ChartKindEntry column{};
  column.formatChart = Format3DColumnChart;
  column.defaultParts = Default3DColumnParts;
  column.build = Build3DColumnChart;
  SetChartKindEntry(k3DColumnKind, &column);
  static ChartKindEntry line{};
  line.formatChart = Format3DLineChart;
  line.defaultParts = Default3DLineParts;
  line.build = Build3DLineChart;
  static ChartKindEntry ribbon{};
  ribbon.formatChart = Format3DRibbonChart;
  ribbon.defaultParts = Default3DRibbonParts;
  ribbon.build = Build3DRibbonChart;
  static ChartKindEntry wire{};
  wire.formatChart = Format3DWireFrameChart;
  wire.defaultParts = Default3DWireFrameParts;
  wire.build = Build3DWireFrameChart;
  static ChartKindEntry scatter{};
  scatter.formatChart = Format3DScatterChart;
  scatter.defaultParts = Default3DScatterParts;
  scatter.build = Build3DScatterChart;
  static ChartKindEntry scatterLine{};
  scatterLine.formatChart = Format3DScatterLineChart;
  scatterLine.defaultParts = Default3DScatterLineParts;
  scatterLine.build = Build3DScatterLineChart;
  SetChartKindEntry(k3DLineKind, &line);
  SetChartKindEntry(k3DRibbonKind, &ribbon);
  SetChartKindEntry(k3DWireFrameKind, &wire);
  SetChartKindEntry(k3DScatterKind, &scatter);
  SetChartKindEntry(k3DScatterLineKind, &scatterLine);
  SetInit3dGlobalsProc(Init3dGlobals);
}

// The static entries themselves survive, so installing again simply refills and registers them.
void RemoveThreeDimensionalKinds() {
  for (ChartKind kind : {k3DColumnKind, k3DLineKind, k3DRibbonKind, k3DWireFrameKind, k3DScatterKind, k3DScatterLineKind})
    SetChartKindEntry(kind, nullptr);
  SetInit3dGlobalsProc(nullptr);
}
