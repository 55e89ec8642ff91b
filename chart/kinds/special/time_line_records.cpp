// The time-line chart's shared records and helpers (see time_line_records.h).
#include "chart/kinds/special/time_line_records.h"

#include <cstring>

#include "chart/axes/tick_labels.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"

// Maps each event's series and category to one slot of a flat matrix and back, and derives the
// date axis's direction, centre line and walking order from the shared chart state. Matrix reads
// and writes go through one bounds check, so a bad index never touches memory.
int16_t oneLabelExists = 0;

void DefaultTimeLineOptions(TimeLineOptions* o) {
  *o = TimeLineOptions{};
  // At 256 units a point, 0x600 is 6 points and 0xC00 is 12.
  o->nearLength = 0x600;
  o->midLength = 0xC00;
  o->farLength = 0x600;
  o->labelSpacing = 0xA00;
  o->innerMargin = 0x600;
  o->flags = 15;
}

// Row by row from 0: with 4 categories, series 2, category 3 gives 2 + 1 * 4 = 6.
int32_t Hai(int16_t series, int16_t category) {
  return int32_t(category - 1) + int32_t(series - 1) * int32_t(theNumCategories);
}

namespace {

int16_t* MatrixEntry(int32_t index, Handle matrix) {
  if (!matrix || index < 0 || int64_t(index) * 2 + 2 > mem::GetSize(matrix)) return nullptr;
  return reinterpret_cast<int16_t*>(*matrix) + index;
}

}  // namespace

// Returns 1 even when the index is out of range and nothing is stored.
int16_t StoreF(int16_t series, int16_t category, int16_t value, Handle matrix) {
  if (int16_t* p = MatrixEntry(Hai(series, category), matrix)) *p = value;
  return 1;
}

int16_t ReadF(int16_t series, int16_t category, Handle matrix) { return ReadFAt(Hai(series, category), matrix); }

int16_t ReadFAt(int32_t index, Handle matrix) {
  const int16_t* p = MatrixEntry(index, matrix);
  return p ? *p : int16_t(-1);
}

bool DateAxisVertical() { return (theGeneral.flags & kGeneralAxesSwitched) != 0; }
int16_t DateAxis() { return DateAxisVertical() ? 1 : 3; }
int16_t OppositeAxis(int16_t axis) { return axis == 1 ? 3 : 1; }
bool IsTickInside(const TimeLineOptions& o) { return (o.flags & kTLInside) != 0; }

int32_t CentreLine() {
  const LargeRect& f = theChart.plotFrame;
  return DateAxisVertical() ? (f.left + f.right) / 2 : (f.top + f.bottom) / 2;
}

// On a read error *angle is left unset; orientation 2 gives 90.
int16_t EventLabelAngle(int16_t* angle) {
  LabelInfo info{};
  int16_t err = GetFormat(kTimeLineLabelInfoItem, OppositeAxis(DateAxis()), 0, &info, sizeof info);
  if (err > 0) return err;
  int16_t orientation = info.tickRotation == 5 ? 1 : info.tickRotation;
  *angle = int16_t((orientation - 1) * 90);
  return 0;
}

// Entries are places in state.sorted, not matrix indexes; three events on a vertical axis give 2,
// 1, 0.
std::vector<int32_t> WalkOrder(const TimeLineBuildState& state) {
  std::vector<int32_t> order(state.sorted.size());
  const size_t n = order.size();
  for (size_t i = 0; i < n; i++) order[i] = int32_t(DateAxisVertical() ? n - 1 - i : i);
  return order;
}

// Inverse of Hai; the divisor is at least 1, so an empty chart cannot divide by zero.
void SeriesAndCategory(int32_t index, int16_t* series, int16_t* category) {
  const int32_t categories = theNumCategories > 0 ? theNumCategories : 1;
  *series = int16_t(index / categories + 1);
  *category = int16_t(index % categories + 1);
}
