// The title index of the axis dialogs (see title_index.h).
#include "chart/dialogs/title_index.h"

#include <cstring>

#include "chart/engine/current_chart.h"
#include "chart/engine/kind_table.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_records.h"
#include "chart/objects/chart_element.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"

namespace {

// Picks the title number for an axis dialog from the chart kind, the axis and its type.
// FindTitleIndex makes the selected chart current, TitleIndexForCurrentChart reads the axis
// record, and Rule returns the numbers for the ticks, labels and axis dialogs together, of which
// one is handed back. Zero stands for no title, both for failures and for cases without an entry.
struct Triple {
  int16_t ticks, labels, axis;
};
constexpr Triple kNone{0, 0, 0};
constexpr int16_t kAxisItemId = -2, kTernaryCornersItem = 132;
constexpr uint32_t kGeneralValuesBothWays = 0x10000;

// The first two bytes of the record hold the arrangement, copied out in the machine's byte order.
// Arrangement 2 with o = 3 picks row 1, column 1, which is C, so the ticks title is 102.
Triple Ternary(int16_t o) {
  uint8_t corners[6] = {};
  if (GetFormat(kTernaryCornersItem, 0, 0, corners, sizeof corners) > 0) return kNone;
  int16_t arrangement;
  std::memcpy(&arrangement, corners, 2);
  constexpr Triple A{103, 100, 10}, B{104, 101, 10}, C{102, 99, 10};
  // By arrangement 1 to 6: the triples of o = 1, o = 3 and any other o.
  static const Triple kTable[6][3] = {{A, B, C}, {B, C, A}, {C, A, B}, {C, B, A}, {B, A, C}, {A, C, B}};
  if (arrangement < 1 || arrangement > 6) return kNone;
  return kTable[arrangement - 1][o == 1 ? 0 : o == 3 ? 1 : 2];
}

// The first match wins, so the order of the tests matters: the special kinds come before the
// general flag, and that comes before the polar kind and the plain rules by type.
Triple Rule(int16_t o, int16_t type, ChartKind kind, uint32_t general) {
  if (kind == kSpiderKind) return Triple{6, 0, 10};
  if (kind == kTernaryKind || kind == kTernary2Kind) return Ternary(o);
  if (KindHas(kind, kGridFamily)) {
    if (type == 1) return Triple{56, 57, 58};
    if (type == 3) return Triple{41, 47, 11};
    if (type == 2) return Triple{40, 46, 12};
    return kNone;
  }
  if (kind == kXYZContourLineKind || kind == kXYZContourFillKind) {
    if (o == 1) return Triple{43, 49, 53};
    if (o == 3) return Triple{42, 48, 52};
    return Triple{56, 57, 58};
  }
  if (KindHas(kind, kXYZSpaceFamily)) {
    if (o == 1) return Triple{42, 48, 52};
    if (o == 3) return Triple{43, 49, 53};
    return Triple{56, 57, 58};
  }
  if (general & kGeneralValuesBothWays) {
    bool switched = (general & kGeneralAxesSwitched) != 0;
    if ((o == 1 && switched) || (o == 3 && !switched)) return Triple{42, 48, 52};
    if ((o == 3 && switched) || (o == 1 && !switched)) return Triple{43, 49, 53};
    if ((o == 2 && switched) || (o == 4 && !switched)) return Triple{61, 65, 9};
    if ((o == 4 && switched) || (o == 2 && !switched)) return Triple{62, 66, 15};
    if (o == 5) return Triple{56, 57, 58};
    return Triple{88, 89, 87};
  }
  if (kind == kPolarKind) return type == 4 ? Triple{45, 51, 54} : Triple{44, 50, 55};
  if (type == 3) return Triple{41, 47, 11};
  if (type == 1) {
    if (o == 5 && KindHas(kind, kSegmentationFamily))
      return Triple{143, 144, 142};
    if (o == 1 || o == 3 || o == 5) return Triple{6, 37, 10};
    return Triple{38, 63, 7};
  }
  if (o == 1 || o == 3 || o == 5) return Triple{40, 46, 12};
  return Triple{39, 64, 8};
}

}  // namespace

// The tests are ranked: a series flag outweighs the others, and the value flag counts only after
// the two bits above it. With none set the result is 2.
int16_t FindAxisType(uint32_t flags) {
  if (flags & kAxisSeries) return 3;
  if (flags & 0x200000) return 5;
  if (flags & 0x100000) return 4;
  if (flags & kAxisValue) return 1;
  return 2;
}

// Expects theChartType and theGeneral to describe the wanted chart already. Here kind names the
// dialog, not the chart kind, and an unknown one gives 0.
int16_t TitleIndexForCurrentChart(int16_t orientation, int16_t kind) {
  Axis axis{};
  if (GetFormat(kAxisItemId, orientation, 0, &axis, sizeof axis) > 0) return 0;
  Triple t = Rule(orientation, FindAxisType(axis.options), theChartType, theGeneral.flags);
  return kind == kTitleTicksGrids ? t.ticks : kind == kTitleLabels ? t.labels : kind == kTitleAxis ? t.axis : 0;
}

int16_t FindTitleIndex(int16_t orientation, WindowRef chartWindow, int16_t kind) {
  int16_t chart = GetSelectedChart(chartWindow);
  // SetFormatGlobals has to succeed first, because the lookup that follows works on the current
  // chart's globals.
  if (chart < 0 || SetFormatGlobals(chart) != 0) return 0;
  return TitleIndexForCurrentChart(orientation, kind);
}
