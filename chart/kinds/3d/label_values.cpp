// Tick label texts of three-dimensional charts (see label_values.h).
#include "chart/kinds/3d/label_values.h"

#include <cmath>
#include <cstring>

#include "chart/axes/axis_records.h"
#include "chart/engine/chart_state.h"
#include "formula/format_value.h"
#include "formula/formatcodes.h"

namespace {
// Turns a tick position into cell text. Value axes format the number itself; other axes work out a
// one-based category or series number and read that item's cell through a reader, which
// Init3dCategoryReader must have set up first.
constexpr int16_t kCategoryReader = 0x2000, kSeriesReader = 0x4000;
}

int16_t Init3dCategoryReader(DataAccessRec* reader, const Axis* axis) {
  return InitGetCategory(reader, (axis->options & kAxisSeries) ? kSeriesReader : kCategoryReader, 0);
}

int16_t Get3dLabelValue(tCell* cell, uint16_t formatCode, double* value, const Axis* axis, DataAccessRec* reader) {
  if (axis->options & kAxisValue) {
    if (axis->options & kAxisLog) *value = std::pow(10.0, *value);
    uint16_t code = formatCode;
    if ((axis->options & kAxisDateTime) && !(code & 0x8000)) code = 0x8000;
    NewFormatANumber(value, cell->text, code, 0, nullptr);
    cell->flags = kCellValue;
    return 0;
  }
  const double t = *value;
  const int32_t count = (axis->options & kAxisSeries) ? theNumSeries : theNumCategories;
  const bool onAxis = (axis->options & kAxisDataOnAxis) != 0, reversed = (axis->options & kAxisReversed) != 0;
  double n;
  // With 5 items, t = 1 gives item 1, or 5 - trunc(0.5) = 5 reversed. With data on the axis the
  // positions start at 0, so t = 1 gives item 2, or 4 reversed.
  if (!onAxis) n = reversed ? count - std::trunc(t - 0.5) : std::trunc(t + 0.5);
  else n = reversed ? count - std::trunc(t) : std::trunc(t + 1.0);
  tCell got{};
  // Read into a local cell, so an error leaves the caller's cell untouched.
  if (int16_t err = GetCategory(reader, int16_t(n), &got)) return err;
  if (got.flags & kCellValue) {
    FormatNumber(&got);
    *cell = got;
  } else if (got.flags & kCellText) {
    *cell = got;
  } else {
    cell->flags = 0;
  }
  return 0;
}
