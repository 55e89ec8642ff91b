// Installs the organization chart kind (31) in the chart-kind tables.
#pragma once

void InstallOrgChartKind();
void RemoveOrgChartKind();
