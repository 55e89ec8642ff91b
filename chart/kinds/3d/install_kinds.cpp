// The kind-table entries of the three-dimensional kinds.
#include "chart/kinds/3d/install_kinds.h"

#include "chart/engine/chart_state.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/3d/column_chart.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/series_kinds.h"

void InstallThreeDimensionalKinds() {
  static const ChartKindEntry column{Format3DColumnChart, Default3DColumnParts, Build3DColumnChart, nullptr};
  SetChartKindEntry(5, &column);
  static const ChartKindEntry line{Format3DLineChart, Default3DLineParts, Build3DLineChart, nullptr};
  static const ChartKindEntry ribbon{Format3DRibbonChart, Default3DRibbonParts, Build3DRibbonChart, nullptr};
  static const ChartKindEntry wire{Format3DWireFrameChart, Default3DWireFrameParts, Build3DWireFrameChart, nullptr};
  static const ChartKindEntry scatter{Format3DScatterChart, Default3DScatterParts, Build3DScatterChart, nullptr};
  static const ChartKindEntry scatterLine{Format3DScatterLineChart, Default3DScatterLineParts,
                                          Build3DScatterLineChart, nullptr};
  SetChartKindEntry(6, &line);
  SetChartKindEntry(7, &ribbon);
  SetChartKindEntry(8, &wire);
  SetChartKindEntry(16, &scatter);
  SetChartKindEntry(23, &scatterLine);
  SetInit3dGlobalsProc(Init3dGlobals);
}

void RemoveThreeDimensionalKinds() {
  for (int16_t kind : {5, 6, 7, 8, 16, 23}) SetChartKindEntry(kind, nullptr);
  SetInit3dGlobalsProc(nullptr);
}
