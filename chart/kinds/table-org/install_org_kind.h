// Installs the organization chart kind (31) in the chart-kind tables and
// its clicks in the chart click code.
#pragma once

void InstallOrgChartKind();
void RemoveOrgChartKind();
