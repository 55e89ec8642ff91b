// The organization chart kind's entries (see install_org_kind.h).
#include "chart/kinds/table-org/install_org_kind.h"

#include "chart/engine/kind_table.h"
#include "chart/kinds/table-org/org_defaults.h"
#include "chart/kinds/table-org/org_tree.h"

void InstallOrgChartKind() {
  static const ChartKindEntry org{FormatOrgChart, DefaultOrgParts, BuildOrgChart, nullptr};
  SetChartKindEntry(kOrgKind, &org);
}

void RemoveOrgChartKind() { SetChartKindEntry(kOrgKind, nullptr); }
