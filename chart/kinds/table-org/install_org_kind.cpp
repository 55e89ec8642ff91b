// The organization chart kind's entries (see install_org_kind.h).
#include "chart/kinds/table-org/install_org_kind.h"

#include "chart/engine/kind_table.h"
#include "chart/kinds/table-org/org_clicks.h"
#include "chart/kinds/table-org/org_defaults.h"
#include "chart/kinds/table-org/org_tree.h"
#include "chart/objects/chart_drag_services.h"

// Registers the format, default and build entries of the organization chart together with its
// click handlers. Both records are static, so the addresses handed over stay valid after the call;
// removal passes null in their place.
void InstallOrgChartKind() {
  static ChartKindEntry org{};
  org.formatChart = FormatOrgChart;
  org.defaultParts = DefaultOrgParts;
  org.build = BuildOrgChart;
  SetChartKindEntry(kOrgKind, &org);
  static ChartDragServices clicks{};
  clicks.clickOrg = ClickOrg;
  clicks.reselectOrg = ReselectOrg;
  SetChartDragServices(&clicks);
}

void RemoveOrgChartKind() {
  SetChartKindEntry(kOrgKind, nullptr);
  SetChartDragServices(nullptr);
}
