// The kind-table entries of the three-dimensional kinds.
#include "chart/kinds/3d/install_kinds.h"

#include "chart/engine/chart_state.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/3d/column_chart.h"
#include "chart/kinds/3d/scene.h"

void InstallThreeDimensionalKinds() {
  static const ChartKindEntry column{Format3DColumnChart, Default3DColumnParts, Build3DColumnChart, nullptr};
  SetChartKindEntry(5, &column);
  SetInit3dGlobalsProc(Init3dGlobals);
}

void RemoveThreeDimensionalKinds() {
  SetChartKindEntry(5, nullptr);
  SetInit3dGlobalsProc(nullptr);
}
