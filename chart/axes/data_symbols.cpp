// Data symbols of data points. See data_symbols.h.
#include "chart/axes/data_symbols.h"

#include <cstring>
#include <optional>

#include "chart/axes/symbol_values.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "drawing/elements/fast_symbol_class.h"

namespace {

constexpr uint32_t kGeneralNoSymbols = 0x10;
constexpr uint32_t kGeneralSecond = 0x80;
constexpr int16_t kNoSymbol = -1;

// The fast-symbol builder lends its element for placing each point.
struct Placer {
  SymbolBuildState* state;
};

int16_t PlacePoint(void* builder, int16_t element) {
  SymbolBuildState* s = static_cast<Placer*>(builder)->state;
  const int16_t kept = s->labelElement;
  s->labelElement = element;
  const int16_t clipped = CalcSymbolRect(s);
  s->labelElement = kept;
  return clipped;
}

SymbolRecord SymbolPart(const SymbolBuildState* s) {
  SymbolRecord r;
  std::memcpy(&r, s->symbol, sizeof r);
  return r;
}

int16_t SymbolCode(const SymbolBuildState* s) {
  int16_t code;
  std::memcpy(&code, s->symbol + 8, sizeof code);
  return code;
}

// The series' own symbol record, against which the points are compared.
SymbolRecord SeriesSymbol(int16_t partId, int16_t series) {
  uint8_t record[38] = {};
  GetFormat(partId, series, 0, record, sizeof record);
  SymbolRecord r;
  std::memcpy(&r, record, sizeof r);
  return r;
}

}  // namespace

int16_t BuildBrokenSymbols(SymbolBuildState* s) {
  if (AmIAnOverlay() && (sOv.baseKind == kFloatingColumnKind || sOv.baseKind == kFloatingBarKind) && sOv.overlayKind == kLineKind) {
    formatIDTable[1] = -21;
    theGeneral.flags |= kGeneralSecond;
    s->subSeriesCount = 2;
  }
  Placer placer{s};
  for (s->series = GetFirstSeries(); s->series <= GetLastSeries(); ++s->series) {
    InitSymbolSeries(s);
    if (!s->seriesReady) continue;
    for (s->subSeries = 0; s->subSeries < s->subSeriesCount; ++s->subSeries) {
      const int16_t partId = formatIDTable[s->subSeries];
      FastSymbolBuild build;
      int16_t element = -1;
      if (int16_t err = InitFastSymbol(&build, theChartWindow, &theEHH, theNumCategories,
                                       SeriesSymbol(partId, s->series), partId, s->series, &element))
        return err;
      int16_t err = 0;
      s->fastSymbol =
          theChartType == kIntensityScatterKind || theChartType == kPairedIntensityScatterKind ? element : int16_t(-1);
      s->firstPoint = true;
      // Every point of the series without a symbol of its own reads the same
      // default symbol (intensity points store their series' symbol as they go).
      std::optional<KeptDefaultSymbolScope> kept;
      if (s->fastSymbol < 0) kept.emplace();
      for (s->category = 1; s->category <= theNumCategories && !err; ++s->category) {
        if ((err = Stop()) != 0) break;
        if ((err = InitSymbolCat(s)) > 0) break;
        err = 0;
        if (!s->pointReady) continue;
        if (SymbolCode(s) == kNoSymbol && theChartType != kBubbleKind) continue;
        if (!(theGeneral.flags & kGeneralNoSymbols))
          err = DoFastSymbol(&build, SymbolPart(s), s->category, PlacePoint, &placer);
      }
      // The element is finished (or removed when empty) even after an error.
      const int16_t cleaned = CleanupFastSymbol(&build);
      if (err) return err;
      if (cleaned) return cleaned;
    }
  }
  return 0;
}

int16_t BuildSymbols(int16_t switched) {
  SymbolBuildState s;
  int16_t err = InitSymbols(&s);
  if (err) return err == 1 ? 0 : err;
  s.switched = switched;
  return RunSymbolSegments(&s, BuildBrokenSymbols);
}
