// The table kinds' entries (see install_table_kinds.h).
#include "chart/kinds/table-org/install_table_kinds.h"

#include "chart/engine/format_revision.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/table-org/table_build.h"
#include "chart/kinds/table-org/table_formats.h"

// Fills one entry for each of the two table kinds and registers them along with the reviser for
// old table formats. The entries are static because the kind table is given their addresses;
// removal sets both kinds and the reviser back to null, undoing each registration.
void InstallTableChartKinds() {
  static ChartKindEntry table{};
  table.formatChart = FormatTable2Chart;
  table.defaultParts = DefaultTable2Parts;
  table.build = BuildTable2Chart;
  static ChartKindEntry matrix{};
  matrix.formatChart = FormatMatrixSingleChart;
  matrix.defaultParts = DefaultMatrixSingleParts;
  matrix.build = BuildMatrixSingleChart;
  SetChartKindEntry(kTable2Kind, &table);
  SetChartKindEntry(kMatrixSingleKind, &matrix);
  SetTableFormatReviser(UpdateOldTableFormats);
}

void RemoveTableChartKinds() {
  SetChartKindEntry(kTable2Kind, nullptr);
  SetChartKindEntry(kMatrixSingleKind, nullptr);
  SetTableFormatReviser(nullptr);
}
