// Attribute changes of chart pieces (see piece_attributes.h).
//
// A change record starts from the caller's mask for every piece: the piece
// branches below narrow or widen the mask for their own piece and the mask is
// put back before the next one. Graphic pieces take the change through their
// own class (message 57), label pieces as a text change (message 27); each
// stored change goes to ModFormat, which writes the part's format item or,
// with ExceptionFlag, the piece's 46-byte exception record.
#include "chart/objects/piece_attributes.h"

#include <cstdlib>
#include <cstring>

#include "chart/axes/legends.h"
#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/engine/part_formats.h"
#include "chart/engine/point_exceptions.h"
#include "chart/objects/chart_clicks.h"
#include "chart/objects/chart_elements.h"
#include "drawkit/element_loop.h"
#include "drawing/elements/fast_symbol_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/table_edit.h"
#include "drawkit/update_area.h"
#include "drawing/window/split_window.h"

namespace {

// One of these bits in a graphic change is enough to clear markDirty in ChangeChartTable, even
// beside bits outside the set: 0x802 clears it, 0x800 alone does not.
constexpr uint32_t kAppearanceOnly = 0x120403F;
constexpr uint32_t kFillChange = 0x4005;
constexpr uint32_t kNoFillChange = 0x1015;
// Takes the three mirror bits, kAttrNeverRebuild and kAttrTextChange out of a graphic piece's
// mask. A never-rebuild request still counts, because ChangeChartTable makes that decision on the
// caller's mask.
constexpr uint32_t kUnmirrored = 0x8cffffff;
constexpr uint32_t kPieceFlagLabel = 0x20;
constexpr uint32_t kPieceFlagRebuilds = 0x2;
constexpr int16_t kLegendEntry = 88;
// Large coordinates count 256ths of a window unit, so the margin is 37 units.
constexpr int32_t kInvalMargin = 37 * 256;

int16_t Abs(int16_t v) { return int16_t(v < 0 ? -v : v); }

bool TableLike(ChartKind kind) { return kind == kTable2Kind || kind == kMatrixSingleKind; }

// Null when the window has no such record or a shorter one. The pointer leads into the handle's
// block, so it should be used at once and not kept across calls that may move memory.
OtherDrawData* InfoOf(WindowRef window) {
  Handle h = WindowOtherInfo(window);
  return h && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData)) ? reinterpret_cast<OtherDrawData*>(*h) : nullptr;
}

Handle PartsOf(const ElementRec* chart) {
  return chart && (chart->flags & kElemDataIsTable) ? chart->data : Handle();
}

uint8_t* Bytes(void* record) { return reinterpret_cast<uint8_t*>(record); }

// Expects the part id without its sign. Parts 3 and 4 refuse a fill on the spider kind only.
bool NoFillPart(int16_t p, int16_t kind) {
  switch (p) {
    case 22: case 36: case 60: case 63: case 105: case 106: case 122: case 123: case 298: case 321: return true;
    case 3: case 4: return ChartKindOrNone(kind) == kSpiderKind;
    default: return false;
  }
}

// Step 2 of a change: a fill change offered to the label pieces too. Answers
// whether the mirror bits were set.
bool MirrorFill(AttributeMessageRecord* change) {
  // The background colour bit 0x10 is not part of kFillChange, so a background change alone is not
  // mirrored; it is carried over only beside one of the tested bits. A mask of 0x5 leaves here as
  // 0x3000005.
  if (!(change->mask & kFillChange)) return false;
  uint8_t* text = Bytes(&change->text);
  const GraphicElement& g = change->graphic;
  if (change->mask & kAttrFillPattern) {
    change->mask |= kAttrMirrorPattern;
    text[15] = g.fillPattern;
  }
  if (change->mask & kAttrFillFore) {
    change->mask |= kAttrMirrorFore;
    text[14] = g.fillForeColor;
  }
  if (change->mask & kAttrFillBack) {
    change->mask |= kAttrMirrorBack;
    text[25] = g.fillBackColor;
  }
  return true;
}

// Runs after the piece's class has applied the change and before SetChartFormat. The forced
// pattern is therefore the last value written, and the added mask bits make it part of what is
// stored.
void TableLikeFixes(ElementRec* piece, int16_t p, AttributeMessageRecord* change) {
  switch (p) {
    case 11: case 78: case 79:
      piece->attr.graphic.fillPattern = 1;
      piece->attr.graphic.blend = 0;
      change->mask |= kAttrBlend | kAttrFillPattern;
      break;
    case 73: case 81: case 164: case 167: case 170: case 234:
      piece->attr.graphic.linePattern = 1;
      change->mask |= kAttrLinePattern;
      break;
    default: break;
  }
}

// Repaints the pieces (the selected ones when a piece is selected) without
// a rebuild.
void InvalidatePieces(WindowRef window, Handle parts, bool selectedOnly) {
  LargeRect area{};
  if (!TableLRect(window, parts, &area, selectedOnly)) return;
  if (IsWindowSplit(window)) {
    Rect pane{};
    // The pane's origin is in window units and the area in 256ths, hence the factor.
    if (GetSplitPaneRect(window, true, &pane)) OffsetLRect(&area, int32_t(pane.left) * 256, int32_t(pane.top) * 256);
  }
  // A negative inset enlarges the area on each side.
  InsetLRect(&area, -kInvalMargin, -kInvalMargin);
  InvalXRect(window, &area);
}

// Which series graphic a legend entry stands for, by the legend part and
// the chart kind: rows of {legend part, first kind, last kind, chart part}.
struct LegendPartRow {
  int16_t legend, first, last, chart;
};
// The kind bounds are inclusive and the first matching row wins: part 38 on kind 6 gives -24, on
// kind 5 it gives -11. The sign of the last column matters, since FormatFromLegend compares it
// with a piece's signed part id.
const LegendPartRow kLegendParts[] = {
    {38, 1, 2, -11}, {38, 5, 5, -11}, {38, 17, 18, -11}, {38, 63, 66, -11}, {38, 68, 73, -11},
    {38, 3, 4, -24}, {38, 6, 7, -24}, {38, 14, 14, -24}, {38, 41, 41, -24},
    {38, 11, 11, -33}, {38, 19, 19, -33}, {38, 38, 38, -33},
    {38, 39, 39, -152},
    {39, 3, 3, -21}, {39, 9, 10, -21}, {39, 14, 14, -21}, {39, 16, 16, -21}, {39, 22, 22, -21}, {39, 26, 28, -21},
    {39, 30, 30, -21}, {39, 57, 60, -21}, {39, 62, 62, -21}, {39, 75, 76, -21},
    {39, 12, 13, 8},
    {40, 3, 3, -22}, {40, 9, 9, -22}, {40, 14, 14, -22}, {40, 22, 22, -22}, {40, 26, 28, -22}, {40, 55, 55, -22},
    {40, 57, 61, -22}, {40, 75, 76, -22},
    {40, 10, 10, -66}, {40, 21, 21, -129}, {40, 44, 44, -272}, {40, 45, 46, -273},
    {88, 8, 8, -68}, {88, 12, 13, -68}, {88, 24, 25, -68}, {88, 29, 29, -68}, {88, 32, 36, -68},
    {88, 75, 76, -21},
    {289, 46, 46, -274}, {290, 46, 46, -275},
};

}  // namespace

// Parts 39, 289 and 290 have rows in the table above but are not entries by this test, so
// SetChartFormat stores a change to them under their own part id.
bool IsLegendEntryPart(int16_t partId) {
  const int16_t p = Abs(partId);
  return p == kLegendEntry || p == 38 || p == 40;
}

int16_t LegendToChartID(int16_t kind, int16_t legendPart) {
  const int16_t p = Abs(legendPart);
  for (const LegendPartRow& row : kLegendParts)
    if (row.legend == p && kind >= row.first && kind <= row.last) return row.chart;
  return 0;
}

int16_t LegendIDToChartID(int16_t chartId, int16_t legendPart, int16_t series) {
  SetFormatGlobals(chartId);
  int16_t kind = theGeneral.kind;
  if (IsThereAnOverlay()) {
    OverlayInfo overlay{};
    if (GetFormat(kOverlayInfoItem, 0, 0, &overlay, sizeof overlay) > 0) return 0;
    // With a main kind of 1 and an overlay of kind 3 from series 4 on, legend part 38 gives -11
    // for series 2 and -24 for series 4.
    if (overlay.kind != StoredChartKind(kNoChartKind) && series >= overlay.firstSeries) kind = overlay.kind;
  }
  return LegendToChartID(kind, Abs(legendPart));
}

void SetChartFormat(WindowRef, ElementRec* piece, AttributeMessageRecord* change, int16_t chartId, int16_t,
                    int16_t markDirty) {
  const int16_t p = Abs(piece->partId);
  if (p == 146 || p == 251) return;
  // The piece lends its part id to the store: it is rewritten below so that ModFormat files the
  // change under the series graphic, then put back at the end. A return placed between the two
  // must restore it as well.
  const int16_t keptPart = piece->partId;
  SetFormatGlobals(chartId);
  if (IsLegendEntryPart(p)) {
    // An overlay series' entry stands for a graphic of the overlay's kind.
    const int16_t series = LegendIDToChartID(chartId, p, piece->seriesId);
    if (!series) return;
    piece->partId = series;
  } else if (p == 250) {
    piece->partId = -226;
  }
  uint32_t mask = change->mask;
  // In a text change the size bit is handed on as 0x200, as in FormatChartTX: 0x40000008 becomes
  // 0x40000200.
  if ((mask & kAttrTextChange) && (mask & kAttrTextSize)) mask = (mask & ~kAttrTextSize) | 0x200;
  const ElementRec* stored = piece;
  ElementRec chosen;
  Handle symbols = piece->data;
  const int32_t size = symbols && mem::IsHandle(symbols) ? mem::GetSize(symbols) : 0;
  const uint32_t n = piece->data2;
  // data2 is the one-based number of the chosen symbol. The length is checked in 64 bits before
  // the read: for n = 3 the data must hold the header and three members, and the third starts two
  // members after the header.
  if (piece->kind == kKindFastSymbol && (piece->flags & kElemOneMember) && n >= 1 && (p == 21 || p == 64 || p == 65) &&
      int64_t(kFastSymbolHeader) + int64_t(n) * int64_t(sizeof(FastSymbolMember)) <= size) {
    FastSymbolMember m;
    std::memcpy(&m, *symbols + kFastSymbolHeader + (n - 1) * sizeof m, sizeof m);
    // A copy takes the member's ids, so the change is stored for that one symbol while the piece
    // keeps its own.
    chosen = *piece;
    chosen.partId = m.partId, chosen.seriesId = m.series, chosen.category = m.category;
    stored = &chosen;
    if (ExceptionFlag) {
      uint32_t flags;
      std::memcpy(&flags, *symbols, 4);
      // The symbol data's own marks of a per-point text colour and shadow.
      if (mask & kAttrTextColour) flags |= 0x2;
      if (mask & (0x8000 | kAttrForceRedraw)) flags |= 0x1;
      std::memcpy(*symbols, &flags, 4);
    }
  }
  // A store that fails leaves the piece as its class changed it; the next
  // rebuild shows what the format holds.
  ModFormat(chartId, stored, mask, ExceptionFlag, markDirty);
  piece->partId = keptPart;
}

int16_t FormatChartTX(int16_t chartId, ElementRec* textPiece, AttributeMessageRecord* change, int16_t exception,
                      int16_t markDirty) {
  // Works on a scratch record, so the text piece itself is left as it was and only the format list
  // receives the change.
  ElementRec record{};
  record.partId = textPiece->partId;
  record.seriesId = textPiece->seriesId;
  record.category = textPiece->category;
  // The piece's own text record stands for the first run of its text.
  record.attr.text = textPiece->attr.text;
  uint32_t mask = change->mask;
  // The fill pattern and foreground bits and their mirrors (0x3000005) are kept out of the copy,
  // yet they stay in the mask given to ModFormat.
  CopyMaskedAttributes(&record.attr.text, &change->text, mask & ~uint32_t(0x3000005));
  if (mask & kAttrTextSize) mask = (mask & ~kAttrTextSize) | 0x200;
  ModFormat(chartId, &record, mask, exception, markDirty);
  return 1;
}

void FormatFromLegend(WindowRef window, Handle parts, const ElementRec* entry, int16_t kind) {
  // The chart is taken from the global theChartID, so the entry's chart must be the current one on
  // entry.
  const int16_t series = LegendIDToChartID(theChartID, entry->partId, entry->seriesId);
  const ElementTableHeader* t = TableHeader(parts);
  if (!series || !t) return;
  const GraphicElement g = entry->attr.graphic;
  const int16_t entrySeries = entry->seriesId;
  for (int16_t n = t->first; n >= 0; n = ElementAt(parts, n)->next) {
    ElementRec* e = ElementAt(parts, n);
    if (e->partId != series) continue;
    if (ChartKindOrNone(kind) == kIntensityScatterKind || ChartKindOrNone(kind) == kPairedIntensityScatterKind) {
      uint8_t* b = Bytes(&e->attr.graphic);
      // On these two kinds the entry's series number selects a fill instead of a series: entry 3
      // matches the pieces whose byte 14 is 2. Just two bytes of their graphic change, where other
      // kinds receive the whole record.
      if (b[14] != uint8_t(entrySeries - 1)) continue;
      b[5] = b[25] = g.fillForeColor;
    } else {
      if (e->seriesId != entrySeries) continue;
      e->attr.graphic = g;
    }
    InvalXRect(window, &e->bounds);
  }
}

void SetChartShadow(WindowRef window, ElementRec* chart, AttributeMessageRecord* change) {
  Handle parts = PartsOf(chart);
  const ElementTableHeader* t = TableHeader(parts);
  if (!t) return;
  // The chart element keeps its chart id in seriesId and its kind in category.
  const int16_t chartId = chart->seriesId, kind = chart->category;
  const bool threeD = chart->kind == kKindChart3D;
  const int16_t keptRedraw = change->redraw;
  change->redraw = 1;
  for (int16_t n = t->first; n >= 0; n = ElementAt(parts, n)->next) {
    ElementRec* e = ElementAt(parts, n);
    if (e->flags & kPieceFlagLabel) continue;
    bool takes = false;
    switch (Abs(e->partId)) {
      case 41: case 226: case 250: takes = true; break;
      case 9: case 56: case 73: case 81: takes = !threeD && e->kind != kKindChartPolyLine; break;
      default: break;
    }
    if (!takes) continue;
    change->element = e;
    SendElementMessage(e, kMsgSetAllGraphics, window, intptr_t(change));
    // The piece is looked up again by index, because e points into the table's block and the
    // message may have moved it.
    SetChartFormat(window, ElementAt(parts, n), change, chartId, kind, 0);
  }
  change->redraw = keptRedraw;
}

int16_t ChangeChartTable(WindowRef window, ElementRec* chart, AttributeMessageRecord* change, bool isText) {
  Handle parts = PartsOf(chart);
  const ElementTableHeader* t = TableHeader(parts);
  if (!t) return 1;
  const OtherDrawData* info = InfoOf(window);
  // Without a window record, or with selectedPart at -1, the change goes to the chart as a whole.
  const bool pieceSelected = info && info->selectedPart != -1;
  const int16_t chartId = chart->seriesId, kind = chart->category;
  const bool linked = chart->partId != 0;
  SetFormatGlobals(chartId);
  int16_t markDirty = 1;
  if ((!isText && (change->mask & kAppearanceOnly)) || (isText && (change->mask & kAttrTextColour))) markDirty = 0;
  const uint32_t callerMask = change->mask;
  // MirrorFill widens change->mask, so callerMask is taken before it and pieceMask after it.
  const bool mirrored = pieceSelected && MirrorFill(change);
  const uint32_t pieceMask = change->mask;
  const int16_t keptRedraw = change->redraw;
  bool rebuild = false;
  int16_t counted = 0;
  for (int16_t n = t->first; n >= 0; n = ElementAt(parts, n)->next) {
    ElementRec* e = ElementAt(parts, n);
    if (pieceSelected && !(e->flags & kElemSelected)) continue;
    if (!isText && e->kind == kKindText) continue;
    const int16_t p = Abs(e->partId);
    // A change to a whole chart whose own part id is 0 passes over parts 68 and 88.
    if (!pieceSelected && !linked && (p == 68 || p == kLegendEntry)) continue;
    if (!isText && p == 247 && !(e->flags & kPieceFlagLabel)) continue;
    counted++;
    // Pieces stay quiet while the loop runs, since the whole area is repainted or rebuilt once at
    // the end; part 88 alone is switched back to redrawing itself.
    change->redraw = 0;
    change->element = e;
    change->mask = pieceMask;
    if (e->kind == kKindText) {
      if (isText) FormatChartTX(chartId, e, change, ExceptionFlag, markDirty);
    } else if (e->flags & kPieceFlagLabel) {
      if (isText || mirrored) {
        // The fill reaches a label through the mirror bits, so the plain foreground bit is
        // dropped: a change of 0x4 arrives as 0x2000004 and is sent as 0x42000000.
        change->mask = (change->mask & ~uint32_t(kAttrFillFore | 0x4000)) | kAttrTextChange;
        SendElementMessage(e, kMsgSetAttrib, window, intptr_t(change));
        SetChartFormat(window, e, change, chartId, kind, markDirty);
      }
    } else if (!isText) {
      // Only the fill bits go; other changes in the same mask still apply, so 0x7 becomes 0x2.
      if (NoFillPart(p, kind)) change->mask &= ~kNoFillChange;
      if (p == kLegendEntry) change->redraw = 1;
      if (mirrored) change->mask &= kUnmirrored;
      SendElementMessage(e, kMsgSetAllGraphics, window, intptr_t(change));
      e = ElementAt(parts, n);
      if (TableLike(ChartKindOrNone(kind))) TableLikeFixes(e, p, change);
      SetChartFormat(window, e, change, chartId, kind, markDirty);
      if (pieceSelected && IsLegendEntryPart(p)) {
        if (change->mask & kAttrFillPattern) {
          rebuild = true;
        } else if (change->mask & kAttrFillFore) {
          // A new foreground is shown on the series at once, without waiting for a rebuild. These
          // writes follow SetChartFormat, so the pattern 3 and background 0 set here are not part
          // of what that call stored.
          e->flags &= ~kElemSelected;
          e->attr.graphic.fillPattern = 3;
          e->attr.graphic.fillBackColor = 0;
          Bytes(&e->attr.graphic)[25] = 0;
          FormatFromLegend(window, parts, e, kind);
          if (e->flags & kPieceFlagRebuilds) rebuild = true;
        }
      }
    }
  }
  // The record belongs to the caller, so its mask and redraw flag are put back before any return
  // that follows.
  change->mask = callerMask;
  change->redraw = keptRedraw;
  if (!counted) return 1;
  bool rebuilds;
  // The order of these tests is the priority. A graphic mask of 0xC00000 only repaints, because
  // the redraw request is seen first; the same mask in a text change rebuilds. A pie fill of 0x4
  // rebuilds although markDirty is 0.
  if (!isText && (callerMask & kAttrForceRedraw)) rebuilds = false;
  else if (callerMask & kAttrForceRebuild) rebuilds = true;
  else if (ChartKindOrNone(kind) == kPieKind && !isText) rebuilds = true;
  else if ((ChartKindOrNone(kind) == kOrgKind || TableLike(ChartKindOrNone(kind))) && isText) rebuilds = true;
  else if (rebuild) rebuilds = true;
  else rebuilds = markDirty != 0;
  // Comes last so that it overrides every reason to rebuild, a forced one included.
  if (callerMask & kAttrNeverRebuild) rebuilds = false;
  if (rebuilds) {
    UShowTheChart(window, chartId, 0);
    // Selection marks sit on the pieces, so they are set again after the chart has been rebuilt.
    if (pieceSelected) ReselectPieces(window);
  } else {
    InvalidatePieces(window, parts, pieceSelected);
  }
  return 1;
}
