// The gathered data types of a chart, read from its item of the notebook's
// gather list: one copied into the current slick on demand, and the sheet
// rectangles behind a value.
#include "chart/kinds/2d/slick_ranges.h"

#include <cstring>
#include <vector>

#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/gather.h"
#include "chart/engine/slick.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "foundation/chart_kinds.h"
#include "foundation/liststore.h"

namespace {

constexpr size_t kRangeSize = sizeof(Range);

// The ranges of a data type of a gather item: an i16 count, then the ranges;
// empty when the item is missing or shorter than its count says.
std::vector<uint8_t> RangeList(Handle list, int32_t gather, int16_t type) {
  const int32_t at = GetItemOffset(list, gather, type);
  const int32_t size = GetItemSize(list, gather, type);
  if (at <= 0 || size < 2) return {};
  std::vector<uint8_t> bytes(*list + gather + at, *list + gather + at + size);
  int16_t n;
  std::memcpy(&n, bytes.data(), 2);
  if (n < 0 || size_t(size) < 2 + kRangeSize * size_t(n)) return {};
  return bytes;
}

Range RangeAt(const std::vector<uint8_t>& list, int16_t i) {
  Range r;
  std::memcpy(&r, list.data() + 2 + kRangeSize * size_t(i), sizeof r);
  return r;
}

void AppendRect(Handle rects, int16_t top, int16_t left, int16_t bottom, int16_t right) {
  const int16_t rect[4] = {top, left, bottom, right};
  mem::AppendBytes(rects, rect, sizeof rect);  // a handle that cannot grow keeps what it had
}

}  // namespace

int16_t SetSlickFakeError(int16_t dataType) {
  Handle form = GetSlickForm();
  Handle cells = form ? GetSlickCells() : nullptr;
  Handle list = GetGatherList();
  // The new run is placed by the cells already in the copy.
  if (!cells || !list || CopySlickSheetValues() != 0) return kSlickBadColumn;
  const int32_t gather = GatherOffsetOf(list, theChartID);
  Range first;
  if (!gather || GetFirstRange(list, &first, gather) != 0) return kSlickBadColumn;
  Handle sheetCells = SheetToData(GetCurrentNoteBook(), first.sheet);
  std::vector<uint8_t> ranges = RangeList(list, gather, dataType);
  int16_t header[2] = {0, 0};
  if (!sheetCells || ranges.empty() || GetListItem(form, 0, kGatherHeader, header, sizeof header) != 0)
    return kSlickBadColumn;
  if (AddCellsAndForm(cells, form, sheetCells, dataType, ranges.data(), header[0], true) != 0) return kSlickBadColumn;
  return 0;
}

void GetRangeRectForSeriesAndCategory(int16_t chartId, ChartKind chartKind, int16_t series, int16_t category,
                                      Handle rects) {
  if (chartKind == kPieKind || chartKind == kStackedPieKind || chartKind == kMultiPieKind) {
    const int16_t index = series;
    series = category ? category : 1;
    category = index;
  }
  Handle list = GetGatherList();
  const int32_t gather = list ? GatherOffsetOf(list, chartId) : 0;
  if (!gather || !rects) return;
  std::vector<int16_t> types;
  for (int16_t n = 1; n <= int16_t(GetListCount(list, gather)); n++) {
    int16_t id;
    if (GetNthOffset(list, gather, n, &id) && id != kGatherHeader && (id & 0xFF) == series) types.push_back(id);
  }
  for (int16_t type : types) {
    const std::vector<uint8_t> ranges = RangeList(list, gather, type);
    if (ranges.empty()) continue;
    int16_t n, before = 0;
    std::memcpy(&n, ranges.data(), 2);
    for (int16_t i = 0; i < n; i++) {
      const Range r = RangeAt(ranges, i);
      const bool down = r.left == r.right;
      const int16_t count = int16_t(down ? r.bottom - r.top + 1 : r.right - r.left + 1);
      if (category == 0) {
        AppendRect(rects, r.top, r.left, r.bottom, r.right);
      } else if (category > before && category <= before + count) {
        const int16_t k = int16_t(category - before - 1);
        if (down)
          AppendRect(rects, int16_t(r.top + k), r.left, int16_t(r.top + k), r.right);
        else
          AppendRect(rects, r.top, int16_t(r.left + k), r.bottom, int16_t(r.left + k));
      }
      before = int16_t(before + count);
    }
  }
}
