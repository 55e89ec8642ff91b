// The table kinds' entries (see install_table_kinds.h).
#include "chart/kinds/table-org/install_table_kinds.h"

#include "chart/engine/format_revision.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/table-org/table_build.h"
#include "chart/kinds/table-org/table_formats.h"

void InstallTableChartKinds() {
  static const ChartKindEntry table{FormatTable2Chart, DefaultTable2Parts, BuildTable2Chart, nullptr};
  static const ChartKindEntry matrix{FormatMatrixSingleChart, DefaultMatrixSingleParts, BuildMatrixSingleChart,
                                     nullptr};
  SetChartKindEntry(kTable2Kind, &table);
  SetChartKindEntry(kMatrixSingleKind, &matrix);
  SetTableFormatReviser(UpdateOldTableFormats);
}

void RemoveTableChartKinds() {
  SetChartKindEntry(kTable2Kind, nullptr);
  SetChartKindEntry(kMatrixSingleKind, nullptr);
  SetTableFormatReviser(nullptr);
}
