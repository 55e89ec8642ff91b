// The Symbols button of the Preferences dialog (see symbol_defaults_button.h).
#include "app/symbol_defaults_button.h"

#include <cstring>

#include "chart/dialogs/symbol_dialog.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "document/notebook_services.h"
#include "platform/memory/memory.h"
#include "prefs/prefs_file.h"

namespace {

constexpr int16_t kTemporaryKind = 9;     // a scatter chart: one symbol per series
constexpr int16_t kListedSeries = 21;
constexpr int16_t kDefaultSymbols = 20;
constexpr uint8_t kKeptShapeFlags = 0x1C;  // the shape flags a default carries

// The current chart as the button found it.
struct KeptChart {
  Handle formatList, dataTypeList;
  int16_t kind, numSeries;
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

}  // namespace

int16_t SymbolPrefButton() {
  if (!currentPrefs || mem::GetSize(currentPrefs) != kPrefsSize) return 0;
  const KeptChart kept = Keep();
  ChartRec temporary{};
  int16_t taken = 0;
  if (InitChFormat(kTemporaryKind, &temporary) == 0) {
    theNumSeries = kListedSeries;
    if (SymbolDialog(GetCurrentDocumentWindow(), 0, 0, 1) == 1 && currentPrefs)
      taken = TakeSymbols(*currentPrefs) ? 1 : 0;
    mem::DisposeHandle(theFormatList);
  }
  PutBack(kept);
  return taken;
}
