// The series pop-up menu (see series_popup.h).
#include "chart/fitting/series_popup.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "chart/axes/tick_labels.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/engine/kind_table.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"

namespace {

bool HasErrorBars(ChartKind kind) { return KindHas(kind, kSeriesErrorBars) || ItIsAQCChart(kind); }

}  // namespace

int16_t SetUpBaseOverlayMenuLine() {
  OverlayInfo info{};
  // A result of 1 or more leaves gl_baseOverlayDivision at its earlier value.
  if (GetFormat(kOverlayInfoItem, 0, 0, &info, sizeof info) >= 1) return 0;
  gl_baseOverlayDivision = info.kind != StoredChartKind(kNoChartKind) ? info.firstSeries : 0;
  return 1;
}

int16_t GetCurveFitMenuString(MenuRef, int16_t, int16_t index, uint8_t* buffer) {
  // The sign of the index carries no meaning here; AddCurveFitMenuItems passes negative ones.
  const int16_t i = int16_t(std::abs(index));
  std::string text;
  if (gl_baseOverlayDivision != 0 && i >= gl_baseOverlayDivision) {
    // With the division at 3 and four series, entries 1 and 2 show series 1 and 2, entry 3 is the
    // separator, and entries 4 and 5 show series 3 and 4.
    if (i == gl_baseOverlayDivision) text = "-";
    else GetDataLabel(int16_t(i - 1), &text);
  } else {
    GetDataLabel(i, &text);
  }
  // The length has to fit the single byte in front of the text.
  if (text.size() > 255) text.resize(255);
  buffer[0] = uint8_t(text.size());
  std::memcpy(buffer + 1, text.data(), text.size());
  return 0;
}

void AddCurveFitMenuItems(MenuRef menu) {
  const int16_t n = int16_t(theNumSeries + (gl_baseOverlayDivision != 0 ? 1 : 0));
  for (int16_t i = 1; i <= n; i++) {
    uint8_t text[256];
    GetCurveFitMenuString(menu, 0, int16_t(-i), text);
    const MenuItemIndex entry = menus::AppendMenuItem(menu, " ");
    menus::SetMenuItemText(menu, entry, " " + std::string(reinterpret_cast<char*>(text + 1), text[0]));
  }
}

int16_t SeriesOfCurveFitEntry(int16_t entry) {
  // With the division at 3, entry 5 gives series 4. The separator, entry 3, gives 3, the same
  // series as entry 4.
  return gl_baseOverlayDivision != 0 && entry > gl_baseOverlayDivision ? int16_t(entry - 1) : entry;
}

int16_t EnableErrorBarsMenuItem(MenuRef menu, int16_t entry) {
  if (entry < 0 || entry > menus::CountMenuItems(menu)) return 0;
  // The separator can never be chosen, whatever the chart kinds allow.
  if (gl_baseOverlayDivision != 0 && entry == gl_baseOverlayDivision) return 0;
  if (gl_baseOverlayDivision == 0 || entry < gl_baseOverlayDivision) return HasErrorBars(theChartType) ? 1 : 0;
  int16_t overlayGeneral[2] = {};
  GetFormat(kOverlayGeneralItem, 0, 0, overlayGeneral, sizeof overlayGeneral);
  return HasErrorBars(ChartKindOrNone(overlayGeneral[0])) ? 1 : 0;
}
