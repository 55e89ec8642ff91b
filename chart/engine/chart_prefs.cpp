// The chart defaults that the preferences set-up copies into a new
// preferences record.
#include <cstring>

#include "prefs/prefs_file.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "foundation/resource_flippers.h"
#include "platform/resources/flippers.h"
#include "platform/resources/resources.h"

namespace {

// Kind 2's defaults of the grids, ticks, tick lengths and symbol list.
bool FillChartDefaults(PrefsRecord* prefs, bool generalFlag) {
  InitSymbolTable();
  General saved = theGeneral;
  theGeneral.flags = generalFlag ? uint32_t(kGeneralSpecialColors) : 0u;
  for (int16_t kind = 3; kind <= 6; kind++) {
    uint8_t rec[36] = {};
    GetDefaultGridTick(kind, 0, rec);
    std::memcpy(prefs->gridTicks[kind - 3], rec, sizeof rec);
  }
  int32_t lengths[3] = {};
  GetDefaultTickLength(62, 0, lengths);
  std::memcpy(prefs->item62, lengths, sizeof lengths);
  theGeneral = saved;
  std::memset(prefs->symbols, 0, sizeof prefs->symbols);
  if (!g_hSymbols) return false;
  int32_t size = mem::GetSize(g_hSymbols);
  int16_t count = 0;
  if (size >= 2) std::memcpy(&count, *g_hSymbols, 2);
  if (count < 0) count = 0;
  if (count > 21) count = 21;
  if (2 + 2 * count > size) count = int16_t((size - 2) / 2);
  std::memcpy(prefs->symbols, &count, 2);
  std::memcpy(prefs->symbols + 2, *g_hSymbols + 2, size_t(2 * count));
  return true;
}

PrefsChartServices gServices = [] {
  PrefsChartServices r{};
  r.fillChartDefaults = FillChartDefaults;
  return r;
}();

}  // namespace

void InstallChartPrefsServices() {
  // The default sequences are read before start-up's flipper table may be in place.
  res::InstallFlipper(res::kResourceDomain, res::FourCC("CLST"), FlipCLST, nullptr);
  SetPrefsChartServices(&gServices);
}

void SetPlotInfoPrefs(void (*take)(const uint8_t (&)[314]), void (*give)(uint8_t (&)[314])) {
  gServices.takePlotInfo = take;
  gServices.givePlotInfo = give;
  SetPrefsChartServices(&gServices);
}
