// Finding the charts among a drawing's elements (see chart_scan.h).
#include "drawkit/chart_scan.h"

int16_t ScanForCharts(WindowRef window, Handle table, bool top, ChartScanRecord* record, bool selectedOnly) {
  const ElementTableHeader* t = TableHeader(table);
  if (!t || !record) return 0;
  int16_t count = 0;
  // At most allocated steps: a damaged chain cannot make the walk endless.
  int16_t n = t->first;
  for (int32_t steps = 0; n >= 0 && n < t->allocated && steps < t->allocated; steps++) {
    const ElementRec* r = ElementAt(table, n);
    const int16_t next = r->next;
    if (!(top && selectedOnly && !(r->flags & kElemSelected))) {
      record->scanned++;
      if (r->kind == kKindChart || r->kind == kKindChart3D || r->kind == kKindMultiChart) {
        count++;
        if (record->kept < kMaxScannedCharts) {
          record->element[record->kept] = n;
          record->table[record->kept] = table;
          record->kept++;
        }
      } else if (r->flags & kElemDataIsTable) {
        if (ScanForCharts(window, r->data, false, record, false) != 0) return -1;
      }
    }
    n = next;
  }
  return count;
}
