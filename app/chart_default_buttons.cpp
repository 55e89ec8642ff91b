// The chart-default buttons of the Preferences dialog (see
// chart_default_buttons.h).
#include "app/chart_default_buttons.h"

#include <cstring>

#include "chart/dialogs/symbol_dialog.h"
#include "chart/dialogs/ticks_grids_dialog.h"
#include "chart/engine/new_chart_format.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/format_list.h"
#include "foundation/liststore.h"
#include "document/notebook_services.h"
#include "platform/memory/memory.h"
#include "prefs/prefs_file.h"

namespace {

constexpr int16_t kListedSeries = 21;
constexpr int16_t kDefaultSymbols = 20;
constexpr uint8_t kKeptShapeFlags = 0x1C;  // the shape flags a default carries
constexpr ChartKind kTickGridKind = kColumnKind;  // its value axis
constexpr int16_t kValueAxis = 1;
constexpr int16_t kTickLengthsItem = -62;
constexpr int16_t kGeneralRecordItem = 1;
constexpr int16_t kGridTickItems[4] = {kMajorGridItem, kMinorGridItem, kMajorTicksItem, kMinorTicksItem};

// The current chart as the button found it.
struct KeptChart {
  Handle formatList, dataTypeList;
  ChartKind kind;
  int16_t numSeries;
  General general;
};

KeptChart Keep() { return {theFormatList, theDataTypeList, theChartType, theNumSeries, theGeneral}; }

void PutBack(const KeptChart& k) {
  theFormatList = k.formatList;
  theDataTypeList = k.dataTypeList;
  theChartType = k.kind;
  theNumSeries = k.numSeries;
  theGeneral = k.general;
}

// Series 1 to 20 of the temporary chart into the preferences' symbol
// table; false, with the table as it was, when a record cannot be read.
bool TakeSymbols(PrefsRecord* p) {
  SymbolRecord38 records[kDefaultSymbols];
  for (int16_t s = 1; s <= kDefaultSymbols; ++s)
    if (GetFormat(int16_t(-kSeriesSymbol), s, 0, records[s - 1].bytes, kSymbolRecordBytes) > 0) return false;
  for (int16_t s = 1; s <= kDefaultSymbols; ++s) {
    const SymbolRecord38& r = records[s - 1];
    p->symbolFonts[s - 1] = Get16(r, kSymFont);
    const int16_t symbol = Get16(r, kSymCharacter);
    std::memcpy(p->symbols + 2 * s, &symbol, 2);
    p->symbolSizes[s - 1] = r.bytes[kSymSize];
    p->symbolStyles[s] = uint8_t(r.bytes[kSymShape] & kKeptShapeFlags);
  }
  return true;
}

// The preferences' grids, ticks and tick lengths as the value axis's format
// items of the current (temporary) chart; false when one cannot be stored.
bool GiveGridTicks(const PrefsRecord& p) {
  for (int k = 0; k < 4; ++k)
    if (SetFormat(kGridTickItems[k], kValueAxis, 0, p.gridTicks[k], sizeof p.gridTicks[k]) > 0) return false;
  return SetFormat(kTickLengthsItem, kValueAxis, 0, p.item62, sizeof p.item62) <= 0;
}

// The value axis's items back into the preferences; false, with them as
// they were, when one cannot be read.
bool TakeGridTicks(PrefsRecord* p) {
  uint8_t records[4][sizeof p->gridTicks[0]];
  uint8_t lengths[sizeof p->item62];
  for (int k = 0; k < 4; ++k)
    if (GetFormat(kGridTickItems[k], kValueAxis, 0, records[k], sizeof records[k]) > 0) return false;
  if (GetFormat(kTickLengthsItem, kValueAxis, 0, lengths, sizeof lengths) > 0) return false;
  std::memcpy(p->gridTicks, records, sizeof records);
  std::memcpy(p->item62, lengths, sizeof lengths);
  return true;
}

}  // namespace

int16_t TickGridPrefButton() {
  if (!currentPrefs || mem::GetSize(currentPrefs) != kPrefsSize) return 0;
  const KeptChart kept = Keep();
  int16_t taken = 0;
  theFormatList = NewListHandle(kListSorted);
  theDataTypeList = nullptr;
  if (theFormatList) {
    theChartType = kTickGridKind;
    if (AddDirtyItem() == 0 && SetFormat(kGeneralRecordItem, 0, 0, &theGeneral, sizeof theGeneral) <= 0 &&
        currentPrefs && GiveGridTicks(**currentPrefs) &&
        ValueTicksGridsDialog(kValueAxis, 1, GetCurrentDocumentWindow()) == 1 && currentPrefs)
      taken = TakeGridTicks(*currentPrefs) ? 1 : 0;
    mem::DisposeHandle(theFormatList);
  }
  PutBack(kept);
  theChartType = kNoChartKind;
  return taken;
}

int16_t SymbolPrefButton() {
  if (!currentPrefs || mem::GetSize(currentPrefs) != kPrefsSize) return 0;
  const KeptChart kept = Keep();
  ChartRec temporary{};
  int16_t taken = 0;
  if (InitChFormat(kScatterKind, &temporary) == 0) {
    theNumSeries = kListedSeries;
    if (SymbolDialog(GetCurrentDocumentWindow(), 0, 0, 1) == 1 && currentPrefs)
      taken = TakeSymbols(*currentPrefs) ? 1 : 0;
    mem::DisposeHandle(theFormatList);
  }
  PutBack(kept);
  return taken;
}
