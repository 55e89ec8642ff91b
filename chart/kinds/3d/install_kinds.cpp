// The kind-table entries of the three-dimensional kinds.
#include "chart/kinds/3d/install_kinds.h"

#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/3d/column_chart.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/series_kinds.h"

void InstallThreeDimensionalKinds() {
  static const ChartKindEntry column{Format3DColumnChart, Default3DColumnParts, Build3DColumnChart, nullptr};
  SetChartKindEntry(k3DColumnKind, &column);
  static const ChartKindEntry line{Format3DLineChart, Default3DLineParts, Build3DLineChart, nullptr};
  static const ChartKindEntry ribbon{Format3DRibbonChart, Default3DRibbonParts, Build3DRibbonChart, nullptr};
  static const ChartKindEntry wire{Format3DWireFrameChart, Default3DWireFrameParts, Build3DWireFrameChart, nullptr};
  static const ChartKindEntry scatter{Format3DScatterChart, Default3DScatterParts, Build3DScatterChart, nullptr};
  static const ChartKindEntry scatterLine{Format3DScatterLineChart, Default3DScatterLineParts,
                                          Build3DScatterLineChart, nullptr};
  SetChartKindEntry(k3DLineKind, &line);
  SetChartKindEntry(k3DRibbonKind, &ribbon);
  SetChartKindEntry(k3DWireFrameKind, &wire);
  SetChartKindEntry(k3DScatterKind, &scatter);
  SetChartKindEntry(k3DScatterLineKind, &scatterLine);
  SetInit3dGlobalsProc(Init3dGlobals);
}

void RemoveThreeDimensionalKinds() {
  for (int16_t kind : {k3DColumnKind, k3DLineKind, k3DRibbonKind, k3DWireFrameKind, k3DScatterKind, k3DScatterLineKind})
    SetChartKindEntry(kind, nullptr);
  SetInit3dGlobalsProc(nullptr);
}
