// The default record of every format item, built from the preferences, the
// chart's default tables and the program's default sequences.
#include "chart/engine/default_formats.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "prefs/prefs_file.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_item_ids.h"
#include "chart/engine/format_list.h"
#include "foundation/liststore.h"
#include "platform/memory/owned_handle.h"
#include "platform/resources/resources.h"
#include "platform/text/fonts.h"

// Supplies the record a format item reads as when the chart stores none, and writes items on a
// store request. Both go through FormatItem; reads pass on to the chart type's own defaults or to
// DefaultPart, which builds the record in a work buffer and copies out the size asked for. The
// builders draw on the chart's tables 293 and 294, the preferences and the flags in theGeneral.
// InitChartGlobals loads the program's sequences: GetDefaultSymbol takes the length of its cycle
// from one, and InitDefaultTables copies the others into a chart.
uint8_t gConfigSeriesFill;

namespace {

constexpr int16_t kPatternsItem = 293;
constexpr int16_t kColorsItem = 294;
constexpr int16_t kDefaultTextItem = 241;
constexpr int16_t kCurveFormulaList = 3100;

void Put16(uint8_t* p, int off, int16_t v) { std::memcpy(p + off, &v, 2); }
void Put32(uint8_t* p, int off, int32_t v) { std::memcpy(p + off, &v, 4); }
// Fills a ten-byte field: the eight bytes of the double, then two zero bytes. Neighbouring doubles
// in the records therefore lie 10 apart, as at 2, 12 and 22 in item 97.
void PutDouble(uint8_t* p, int off, double v) {
  std::memcpy(p + off, &v, 8);
  p[off + 8] = p[off + 9] = 0;
}
int16_t Get16(const uint8_t* p, int off) {
  int16_t v;
  std::memcpy(&v, p + off, 2);
  return v;
}

// Reads theGeneral, which FormatItem refreshes when it stores item 1, so a changed flag shows in
// the next default built.
bool Special() { return (theGeneral.flags & kGeneralSpecialColors) != 0; }

const PrefsRecord* Prefs() { return currentPrefs ? *currentPrefs : nullptr; }

// Entry i (from 0) of a table of an i16 count and i16 entries; the count of
// a table that holds none is 0.
int16_t TableCount(const uint8_t* t, int32_t size) {
  // A count larger than the bytes can hold is cut down: a count of 9 in 14 bytes gives (14 - 2) /
  // 2 = 6. Entries indexed below the result thus stay inside the table.
  if (!t || size < 2) return 0;
  int16_t n = Get16(t, 0);
  if (n < 0) return 0;
  return int16_t(n > (size - 2) / 2 ? (size - 2) / 2 : n);
}

// The chart's table item (293 or 294), read in place: its entries and their
// count (at most as many as 512 bytes hold), or null and 0 when the chart
// has none. Every default graphic asks for both tables, once per point of a
// series without point records, so nothing is copied.
const uint8_t* ChartTable(int16_t item, int16_t* count) {
  int32_t n = 0;
  // The pointer leads into the format list itself, so it must be used up before anything is stored
  // there. The 512-byte limit allows (512 - 2) / 2 = 255 entries.
  const Ptr at = GetListItemPtr(theFormatList, 0, item, 1, &n);
  *count = at ? TableCount(reinterpret_cast<const uint8_t*>(at), n < 512 ? n : 512) : 0;
  return at ? reinterpret_cast<const uint8_t*>(at) : nullptr;
}

Handle LoadTable(int16_t id) {
  Handle r = res::Get(res::FourCC("CLST"), id);
  if (!r) return nullptr;
  // The caller owns this copy, which outlives the release of the resource below.
  Handle copy = mem::Duplicate(r);
  res::Release(r);
  return copy;
}

void FillGraphicDefault(uint8_t* rec, int16_t series) { GetDefaultGraphic(rec, series); }

// The word lies at offset 30, just behind the 30 bytes of a graphic or text, so the order of this
// call and those builders does not matter.
void ShownWord(uint8_t* rec) { Put16(rec, 30, 1); }

// With special colours the pattern of the series 0 graphic stays and both colours are replaced.
// Otherwise the pattern becomes 2 and the first colour 0, while the second stays as
// GetDefaultGraphic set it.
void FrameGraphic(uint8_t* rec) {
  GetDefaultGraphic(rec, 0);
  if (Special()) {
    rec[2] = 106;
    rec[3] = 112;
  } else {
    rec[0] = 2;
    rec[2] = 0;
  }
}

void TextWithColour(uint8_t* rec, uint8_t special) {
  GetDefaultText(rec);
  if (Special()) rec[5] = special;
}

void TickLabelDefault(uint8_t* rec) {
  TextWithColour(rec, 110);
  ShownWord(rec);
  Put32(rec, 32, 0);
  Put32(rec, 36, 0);
}

}  // namespace

Handle g_hColors;
Handle g_hPatterns;
Handle g_hSymbols;
// Read when InitSymbolTable loads the sequence; a later change has no effect until
// ForgetDefaultTables has dropped the loaded one.
int16_t DefaultSymbolList = 1002;

// A loaded table is kept. A failed load leaves null, so the next call tries again.
void InitColorTable() {
  if (!g_hColors) g_hColors = LoadTable(1000);
}
void InitPatternTable() {
  if (!g_hPatterns) g_hPatterns = LoadTable(1001);
}
void InitSymbolTable() {
  if (!g_hSymbols) g_hSymbols = LoadTable(DefaultSymbolList);
}

void ForgetDefaultTables() {
  for (Handle* h : {&g_hColors, &g_hPatterns, &g_hSymbols}) {
    if (*h) mem::DisposeHandle(*h);
    *h = nullptr;
  }
}

void InitChartGlobals() {
  InitFormatSizeTable();
  InitColorTable();
  InitPatternTable();
  InitSymbolTable();
  std::string font = res::GetIndexedString(12345, 1);
  // An empty font name counts as a missing font, and the lookup is then skipped.
  UsePictoSymbols = font.empty() || txt::FindFamilyByName(font) == txt::kInvalidFamily ? 1 : 0;
  gSuppressDirty = 0;
}

// A store walks down from the request's level, keyed by id, then series, then category, and writes
// the record at the first key that is not negative, or at level 3 whatever the key. A request
// without kFormatStore is answered with a default instead.
int16_t FormatItem(FormatRequest* r) {
  Handle list = theFormatList;
  if (r->flags & kFormatStore) {
    for (;;) {
      int32_t c = int32_t(r->container);
      int16_t key = r->level == 1 ? r->id : r->level == 2 ? r->series : r->category;
      // A negative key above level 3 stands for a nested list: it is made here, container moves on
      // by the offset returned, and the loop goes one level down. From level 1, id -2 with series
      // 1 makes a list under -2 and then stores the record in it under key 1.
      if (r->level < 3 && key < 0) {
        int32_t off = NewListItem(list, c, kListSorted, key);
        if (!off) return ListError;
        r->container += uint32_t(off);
        r->level++;
        continue;
      }
      if (int16_t err = SetListItem(list, c, key, r->buffer, int32_t(r->size))) return err;
      if (r->level == 1 && r->id == 1) {
        // theGeneral mirrors item 1. It is reset first so that a record shorter than General
        // leaves no old values behind its end.
        theGeneral = General{};
        std::memcpy(&theGeneral, r->buffer, r->size < sizeof theGeneral ? r->size : sizeof theGeneral);
      }
      return 0;
    }
  }
  // A chart type with its own defaults procedure answers for every item; DefaultPart is then
  // reached only if that procedure calls it.
  if (DefaultPartsProc kind = DefaultParts(theChartType)) return kind(r);
  return DefaultPart(r);
}

// Bytes 10 to 13 and 16 to 29 are not written, so the caller clears the record first. Series 0 or
// below takes the table's first pattern and the colours 0 and 1.
void GetDefaultGraphic(uint8_t* g, int16_t s) {
  int16_t nP, nC;
  const uint8_t* pats = ChartTable(kPatternsItem, &nP);
  const uint8_t* cols = ChartTable(kColorsItem, &nC);
  auto entry = [](const uint8_t* t, int16_t n, int16_t s) -> uint8_t {
    if (n <= 0) return 0;
    // Series count from 1 and wrap round the table: with six entries, series 8 gives (8 - 1) % 6 =
    // 1, the second entry.
    int i = s > 0 ? (s - 1) % n : 0;
    return uint8_t(Get16(t, 2 + 2 * i));
  };
  g[0] = s > 0 && nP > 0 ? entry(pats, nP, s) : nP > 0 ? uint8_t(Get16(pats, 2)) : 0;
  g[1] = 3;
  if (s > 0) {
    g[2] = g[3] = nC > 0 ? entry(cols, nC, s) : 0;
  } else {
    g[2] = 0;
    g[3] = 1;
  }
  // These overrides come last so that they replace the choice made above for any series, 0
  // included.
  if (gConfigSeriesFill == 1) g[0] = 3;
  if (gConfigSeriesFill == 2) g[2] = g[3] = 1;
  g[4] = g[5] = 0;
  Put16(g, 6, 256);
  g[8] = g[9] = 0;
  g[14] = g[15] = 0;
}

int16_t SetDefaultText() {
  uint8_t rec[30] = {};
  if (const PrefsRecord* p = Prefs()) {
    const uint8_t* t = reinterpret_cast<const uint8_t*>(&p->chartText);
    std::memcpy(rec, t, 4);  // font, size, style
    rec[5] = t[5];
    std::memcpy(rec + 16, t + 16, 4);
  }
  if (Special()) rec[16] = 111;
  // The kept symbol was built on the old default text, so it must not be served again.
  ForgetKeptDefaultSymbol();
  return SetListItem(theFormatList, 0, kDefaultTextItem, rec, sizeof rec);
}

// Writes bytes 0 to 7 and 14 to 19 and leaves the rest of out alone, so callers clear it
// beforehand. Font, size, style, byte 5 and bytes 16 to 19 come from item 241; the others are
// fixed.
void GetDefaultText(uint8_t* out) {
  uint8_t rec[30] = {};
  // Read in place when the chart has it, as the default symbol of every point asks.
  int32_t n = 0;
  if (const Ptr at = GetListItemPtr(theFormatList, 0, kDefaultTextItem, 1, &n)) {
    std::memcpy(rec, at, size_t(n < int32_t(sizeof rec) ? n : int32_t(sizeof rec)));
  } else if (GetFormat(kDefaultTextItem, 0, 0, rec, sizeof rec) == -1) {
    // Makes the text item from the preferences, stores it in the chart and reads it back.
    SetDefaultText();
    GetFormat(kDefaultTextItem, 0, 0, rec, sizeof rec);
  }
  std::memcpy(out, rec, 4);
  out[5] = rec[5];
  std::memcpy(out + 16, rec + 16, 4);
  out[4] = 2;
  Put16(out, 6, 0);
  out[14] = 0;
  out[15] = 1;
}

// out must come in cleared, because bytes 24 and 36 are ORed into rather than set. The symbol is a
// default text whose byte 5 is replaced by the series' second colour.
void GetDefaultSymbol(uint8_t* out, int16_t s) {
  GetDefaultText(out);
  uint8_t g[30] = {};
  GetDefaultGraphic(g, s);
  out[5] = g[3];
  int16_t n = g_hSymbols ? TableCount(reinterpret_cast<const uint8_t*>(*g_hSymbols), mem::GetSize(g_hSymbols)) : 0;
  // An empty list serves symbol 1 rather than dividing by zero.
  int i = n > 0 && s > 0 ? (s - 1) % n + 1 : 1;
  if (const PrefsRecord* p = Prefs()) {
    // Places 1 to 21 have preferences; beyond them the font and size of the default text stand.
    // With 10 symbols, series 12 gets i = 11 % 10 + 1 = 2, which reads symbolFonts[1] and
    // symbolSizes[1] but symbolStyles[2].
    if (i <= 21) {
      Put16(out, 0, p->symbolFonts[i - 1]);
      int16_t symbol;
      std::memcpy(&symbol, p->symbols + 2 * i, 2);
      Put16(out, 8, symbol);
      out[2] = p->symbolSizes[i - 1];
      out[24] |= p->symbolStyles[i];
    }
  }
  if (UsePictoSymbols) out[24] |= 0x4;
  Put16(out, 36, int16_t(Get16(out, 36) | 0x10));
  out[19] = 0;
}

namespace {

// The one kept default symbol and everything its bytes were made from.
struct KeptSymbol {
  int depth = 0;  // open scopes
  bool valid = false;
  int16_t series = 0;
  Handle list = Handle();
  const PrefsRecord* prefs = nullptr;
  Handle symbols = Handle();
  uint32_t flags = 0;
  uint8_t seriesFill = 0;
  uint16_t picto = 0;
  uint8_t bytes[38] = {};
};
// Holds one series at a time: an answer for another series replaces it.
KeptSymbol gKept;

// Compares the inputs that can change without a store in the format list; changes inside the list
// are covered by ForgetKeptDefaultSymbol.
bool KeptMatches(int16_t s) {
  return gKept.valid && gKept.series == s && gKept.list == theFormatList && gKept.prefs == Prefs() &&
         gKept.symbols == g_hSymbols && gKept.flags == theGeneral.flags && gKept.seriesFill == gConfigSeriesFill &&
         gKept.picto == UsePictoSymbols;
}

void DefaultSymbolOf(uint8_t* out, int16_t s) {
  if (gKept.depth > 0 && KeptMatches(s)) {
    std::memcpy(out, gKept.bytes, sizeof gKept.bytes);
    return;
  }
  GetDefaultSymbol(out, s);
  if (gKept.depth <= 0) return;
  // Set after the build, not before, since GetDefaultSymbol may store the default text on its way
  // and so clear valid.
  gKept.valid = true;
  gKept.series = s;
  gKept.list = theFormatList;
  gKept.prefs = Prefs();
  gKept.symbols = g_hSymbols;
  gKept.flags = theGeneral.flags;
  gKept.seriesFill = gConfigSeriesFill;
  gKept.picto = UsePictoSymbols;
  std::memcpy(gKept.bytes, out, sizeof gKept.bytes);
}

}  // namespace

KeptDefaultSymbolScope::KeptDefaultSymbolScope() { gKept.depth++; }
KeptDefaultSymbolScope::~KeptDefaultSymbolScope() {
  // Scopes nest; the slot is emptied when the outermost one ends.
  if (--gKept.depth <= 0) gKept = KeptSymbol{};
}
// depth is left alone, so within an open scope the next symbol built is kept again.
void ForgetKeptDefaultSymbol() { gKept.valid = false; }

// Axis 0 is built from the series 0 graphic. Other axes copy one of four preference records: 0 for
// major and every-entry grid lines, 1 for minor grid lines, 2 for major and every-entry ticks, 3
// for minor ticks. Without preferences out keeps the caller's bytes, apart from the adjustments
// after the copy.
void GetDefaultGridTick(int16_t kind, int16_t axis, uint8_t* out) {
  if (axis != 0) {
    const PrefsRecord* p = Prefs();
    int which = kind == kMinorGridLines                                   ? 1
                : kind == kMajorTickMarks || kind == kEveryEntryTickMarks ? 2
                : kind == kMinorTickMarks                                 ? 3
                                                                          : 0;
    if (p) std::memcpy(out, p->gridTicks[which], 36);
    if (kind == kMinorGridLines) out[1] = 3;
    // Even axes get a zero word at 30 for grid lines, whatever the preferences say; tick marks
    // keep theirs.
    if ((kind == kMajorGridLines || kind == kMinorGridLines || kind == kEveryEntryGridLines) && axis % 2 == 0)
      Put32(out, 30, 0);
    return;
  }
  Put16(out, 34, 1);
  GetDefaultGraphic(out, 0);
  if (Special()) out[3] = 112;
  switch (kind) {
    case kMajorTickMarks: case kEveryEntryTickMarks: Put32(out, 30, 0x1); Put16(out, 6, 128); break;
    case kMinorTickMarks: Put32(out, 30, 0x1); Put16(out, 6, 64); break;
    case kMinorGridLines: Put32(out, 30, 0); out[1] = 3; Put16(out, 6, 64); break;
    default: Put32(out, 30, 0x8); Put16(out, 6, 128); break;
  }
}

// lengths stays untouched for another axis when there are no preferences or the id is not 62 or
// -62, so the caller starts from zeros.
void GetDefaultTickLength(int16_t id, int16_t axis, int32_t* lengths) {
  if (axis == 0) {
    lengths[0] = 1536;
    lengths[1] = 768;
    lengths[2] = 1024;
  } else if (std::abs(int(id)) == 62) {
    if (const PrefsRecord* p = Prefs()) std::memcpy(lengths, p->item62, 12);
  }
}

void GetDefaultDepth(int32_t* vh) {
  vh[0] = -2560;
  vh[1] = 2560;
}

// The buffer is written only on success: the legend code, kChartNoDefault and a failed nested
// GetFormat all return before the copy at the end.
int16_t DefaultPart(FormatRequest* r) {
  // Defaults are built whole in a work record and cut to the asked size.
  // Every default lies in the record's first 256 bytes, so no more than
  // those, or than the size asked for, is cleared.
  uint8_t rec[1000];
  // An item kept under a negative id shares the default of the positive one, so -115 is built by
  // case 115. Widening to int keeps abs defined for -32768.
  int16_t id = int16_t(std::abs(int(r->id)));
  int16_t s = r->series;
  const size_t asked = r->size < sizeof rec ? r->size : sizeof rec;
  if (id == 21 || id == 64 || id == 65) {
    // The symbol items, asked once a point, are built in a record of their own size.
    uint8_t symbol[38] = {};
    DefaultSymbolOf(symbol, s);
    const size_t n = asked < sizeof symbol ? asked : sizeof symbol;
    std::memcpy(r->buffer, symbol, n);
    std::memset(static_cast<uint8_t*>(r->buffer) + n, 0, asked - n);
    return 0;
  }
  std::memset(rec, 0, asked > 256 ? asked : 256);
  switch (id) {
    case 3: case 4: case 5: case 6: case 7: case 8: GetDefaultGridTick(id, s, rec); break;
    case 11: case 12: case 14: case 321:
      FillGraphicDefault(rec, s);
      // Item 321 keeps the series' own colour in byte 3.
      if (id != 321) rec[3] = 1;
      ShownWord(rec);
      break;
    case 22: case 66: case 103: case 104: case 111: case 112: case 113: case 114:
      FillGraphicDefault(rec, s);
      ShownWord(rec);
      break;
    case 122: case 123: case 185: case 186: FillGraphicDefault(rec, s); break;
    case 23: case 24: case 25: case 26: case 27: case 61:
      FillGraphicDefault(rec, s);
      rec[1] = 3;
      rec[3] = 1;
      ShownWord(rec);
      break;
    case 41: case 73: case 118: case 260: FrameGraphic(rec); break;
    case 42: TextWithColour(rec, 108); break;
    case 43: case 44: case 69: case 130: case 242: case 317: TickLabelDefault(rec); break;
    case 45: case 261:
      TextWithColour(rec, 121);
      rec[14] = 0;
      rec[15] = 2;
      break;
    case 70:
      GetDefaultText(rec);
      ShownWord(rec);
      Put32(rec, 32, 2000);
      break;
    case 75: case 76: case 243: case 244:
      rec[36] = rec[37] = rec[38] = 1;
      Put32(rec, 52, 1);
      Put16(rec, 56, 1);
      break;
    case 46:
      TextWithColour(rec, 110);
      if (Special()) rec[16] = 111;
      break;
    case 62: {
      int32_t l[3] = {};
      GetDefaultTickLength(id, s, l);
      std::memcpy(rec, l, sizeof l);
      break;
    }
    case 71: {
      int32_t vh[2];
      GetDefaultDepth(vh);
      std::memcpy(rec, vh, sizeof vh);
      break;
    }
    case 72: case 119:
      Put16(rec, 0, (theGeneral.flags & kGeneralStacked) ? -100 : 0);
      Put16(rec, 2, 100);
      break;
    case 96: case 116: return kChartLegendDefault;
    case 97:
      PutDouble(rec, 2, 1.0);
      PutDouble(rec, 12, 1.0);
      PutDouble(rec, 22, 1.0);
      Put16(rec, 32, 1);
      break;
    case 98:
      Put32(rec, 0, 12);
      Put16(rec, 4, 5);
      Put16(rec, 6, 5);
      break;
    case 100:
      Put16(rec, 2, 1);
      Put16(rec, 4, 25);
      Put16(rec, 6, 3);
      Put16(rec, 8, 6);
      Put32(rec, 14, -1);
      break;
    // The default of these items is the cleared record. They must be listed, or they would fall
    // through to kChartNoDefault.
    case 101: case 107: case 117: case 147: case 131: case 156: case 187: case 299: case 188: case 297:
    case 312: case 310: case 311:
      break;
    case 102: {
      // At most five bytes are taken, and the cleared record leaves zeros behind them.
      std::string text = res::GetIndexedString(kCurveFormulaList, 1).substr(0, 5);
      std::memcpy(rec, text.data(), text.size());
      break;
    }
    case 105:
      FillGraphicDefault(rec, s);
      rec[0] = 1;
      break;
    case 108:
      Put32(rec, 0, 4);
      // Half the series rounded up, plus one: 5 series give 6 / 2 + 1 = 4, and 4 series give 5 / 2
      // + 1 = 3.
      Put16(rec, 6, int16_t((theNumSeries + 1) / 2 + 1));
      break;
    case 109: Put16(rec, 0, 33); break;
    case 110: {
      int16_t err = GetFormat(-115, int16_t(std::abs(int(s))), 0, rec, 206);
      if (err > 0) return err;
      // The record holds three 66-byte parts, laid out as in case 115; each has its flag word at
      // 64 from its start.
      for (int off : {64, 130, 196}) Put16(rec, off, int16_t(Get16(rec, off) | 0x2));
      break;
    }
    case 115: {
      uint8_t bar[66] = {};
      int16_t err = GetFormat(-97, s, 0, bar, sizeof bar);
      if (err > 0) return err;
      // Three copies of the item 97 record fill bytes 0 to 197, and the fields of item 115 itself
      // follow from 198.
      for (int k = 0; k < 3; k++) {
        std::memcpy(rec + 66 * k, bar, sizeof bar);
        Put16(rec, 66 * k + 64, int16_t(Get16(rec, 66 * k + 64) | 0x2));
      }
      Put16(rec, 198, 0);
      Put32(rec, 200, 1842);
      Put16(rec, 204, 0);
      break;
    }
    case 146:
      GetDefaultGraphic(rec, 0);
      rec[0] = rec[1] = 1;
      break;
    case 181: case 182:
      GetDefaultGraphic(rec, 0);
      Put16(rec, 34, 1);
      if (Special()) rec[3] = 112;
      Put32(rec, 30, 0);
      if (id == 181) {
        Put16(rec, 6, 128);
      } else {
        rec[1] = 3;
        Put16(rec, 6, 64);
      }
      break;
    case 205:
      Put16(rec, 0, 1);
      Put16(rec, 2, 5);
      PutDouble(rec, 6, 0.1);
      break;
    case 241: {
      // Reading this default also stores it in the chart; the answer is then fetched straight from
      // the list.
      SetDefaultText();
      GetListItem(theFormatList, 0, kDefaultTextItem, rec, 30);
      break;
    }
    case 285:
      rec[2] = rec[3] = 255;
      break;
    case 318: {
      Put32(rec, 30, 3);
      PutDouble(rec, 70, 0.5);
      Put32(rec, 80, 1843);
      Put16(rec, 86, 2);
      Put32(rec, 88, 1843);
      uint8_t g[30] = {};
      GetDefaultGraphic(g, 0);
      std::memcpy(rec, g, sizeof g);
      break;
    }
    default:
      if (id >= 189 && id <= 204) {
        FillGraphicDefault(rec, s);
        break;
      }
      return kChartNoDefault;
  }
  std::memcpy(r->buffer, rec, r->size < sizeof rec ? r->size : sizeof rec);
  return 0;
}

int16_t InitDefaultTables(int16_t id, Handle table) {
  // A chart that already has the table keeps it, so these set-up calls can be repeated, and the
  // first one to store decides.
  if (GetItemSize(theFormatList, 0, id) != 0) return 0;
  if (!table) return kChartCannotStore;
  // The list is given a duplicate, so the program-wide table is not the handle passed on.
  const mem::OwnedHandle copy(mem::Duplicate(table));
  if (!copy) return kChartNoMemory;
  return SetFormatHandle(copy.Get(), id, 0, 0, 0);
}

int16_t InitDefaultPatterns() {
  InitPatternTable();
  return InitDefaultTables(kPatternsItem, g_hPatterns);
}

int16_t InitDefaultColors() {
  InitColorTable();
  return InitDefaultTables(kColorsItem, g_hColors);
}

int16_t InitNewDefColors() {
  // The count comes first, then the six colours, in the layout TableCount and GetDefaultGraphic
  // read.
  const int16_t table[7] = {6, 114, 115, 116, 117, 118, 119};
  const mem::OwnedHandle h(mem::HandleFromBytes(table, sizeof table));
  if (!h) return kChartCannotStore;
  return InitDefaultTables(kColorsItem, h.Get());
}

int16_t InitNewDefPatColors() {
  // A failure here returns before the colours are tried, so the chart may be left with neither
  // table.
  if (int16_t err = InitDefaultPatterns()) return err;
  return Special() ? InitNewDefColors() : InitDefaultColors();
}

int16_t InitOldDefPatColors() {
  if (int16_t err = InitDefaultColors()) return err;
  return InitDefaultPatterns();
}

bool PrefsChartGeneralFlag() {
  const PrefsRecord* p = Prefs();
  return p && (p->flags & kPrefsSpecialColours) != 0;
}
