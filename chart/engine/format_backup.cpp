// The format backup of the chart dialogs.
#include "chart/engine/format_backup.h"

#include <cstring>

#include "chart/engine/chart_list.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"

// Holds one copied format list, with the record of its chart, to be written back later.
// SaveBackupFormat clones the list, and RestoreFormat copies the bytes into the chart's own handle
// and then frees the clone. BackupChart and BackupID are set and cleared together.
ChartRec BackupChart{};
uint16_t BackupID = 65535;

int16_t DeleteFormatBackup() {
  Handle list = BackupChart.formatList;
  if (list && mem::IsHandle(list)) mem::DisposeHandle(list);
  BackupChart = ChartRec{};
  BackupID = 65535;
  return 1;
}

int16_t SaveBackupFormat(int16_t chartId) {
  // A second save for the same chart keeps the first backup, so edits made in between can still be
  // undone.
  if (BackupID == uint16_t(chartId) && BackupChart.formatList) return 1;
  DeleteFormatBackup();
  Handle charts = GetChartList();
  ChartRec rec{};
  if (!charts || GetListItem(charts, 0, chartId, &rec, sizeof rec)) return 0;
  Handle clone = CloneHandle(rec.formatList);
  if (!clone) return 0;
  // The backup must own its list: DeleteFormatBackup disposes of it.
  rec.formatList = clone;
  BackupChart = rec;
  BackupID = uint16_t(chartId);
  return 1;
}

int16_t RestoreFormat(int16_t chartId) {
  if (BackupID != uint16_t(chartId) || !BackupChart.formatList) {
    DeleteFormatBackup();
    return 0;
  }
  Handle charts = GetChartList();
  ChartRec rec{};
  if (!charts || GetListItem(charts, 0, chartId, &rec, sizeof rec)) return 0;
  Handle target = rec.formatList, backup = BackupChart.formatList;
  int32_t size = mem::GetSize(backup);
  // The chart's handle is resized and kept, so other holders of it stay valid.
  if (!target || mem::SetSize(target, size) != kNoErr) return 0;
  std::memcpy(*target, *backup, size_t(size));
  rec.plotFrame = BackupChart.plotFrame;
  if (SetListItem(charts, 0, chartId, &rec, sizeof rec)) return 0;
  DeleteFormatBackup();
  return 1;
}
