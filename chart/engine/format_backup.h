// A backup of one chart's format list and plot frame, taken when a chart
// dialog opens and put back when it is cancelled. One backup exists at a time.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"

extern ChartRec BackupChart;
extern uint16_t BackupID;  // 65535 none

// 1 when a backup of the chart exists afterwards.
int16_t SaveBackupFormat(int16_t chartId);
// 1 when the backup was put back into the chart's own format list handle.
// A backup that could not be put back is kept, so that a later try can.
int16_t RestoreFormat(int16_t chartId);
int16_t DeleteFormatBackup();
