// Variable error-bar amounts come from a column of the chart's data sheet
// that the chart kind does not gather by itself.
#include "chart/kinds/2d/error_bar_columns.h"

#include <cstring>

#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/gather.h"
#include "chart/engine/slick.h"
#include "chart/kinds/2d/slick_ranges.h"
#include "foundation/liststore.h"

namespace {
constexpr int16_t kToTheLastRow = 32000;
}  // namespace

// Falls back to row 1 when there is no gather list, no readable first range or a top below 1.
int16_t AHBGetTopORange() {
  Handle list = GetGatherList();
  Range first;
  if (!list || GetFirstRange(list, &first, GatherOffsetOf(list, theChartID)) != 0) return 1;
  return first.top < 1 ? int16_t(1) : first.top;
}

int16_t InitFakeError(int16_t customType, int16_t column) {
  Handle list = GetGatherList();
  const int32_t gather = list ? GatherOffsetOf(list, theChartID) : 0;
  // Offset 0 means the chart has no gather item. If ListError is clear, kListNoItem is returned so
  // that the failure is still reported.
  if (!gather) return ListError ? ListError : int16_t(kListNoItem);
  // One column wide: column 3 with top row 2 covers rows 2 to 32000 of column 3. The stored item
  // is a 2-byte range count of 1, then the range.
  const Range r{GetDataSheetID(), 1, AHBGetTopORange(), column, kToTheLastRow, column};
  uint8_t item[2 + sizeof r];
  const int16_t one = 1;
  std::memcpy(item, &one, 2);
  std::memcpy(item + 2, &r, sizeof r);
  if (int16_t err = SetListItem(list, gather, customType, item, sizeof item)) return err;
  return SetSlickFakeError(customType);
}
