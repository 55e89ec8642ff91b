// The kind-table entries of the table chart (kind 40) and of the matrix
// single kind (47) that shares its defaults, and the table's own step of
// the format revision; installed at start-up.
#pragma once

void InstallTableChartKinds();
void RemoveTableChartKinds();
