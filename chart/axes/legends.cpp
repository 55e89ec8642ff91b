// Legends. See legends.h.
#include "chart/axes/legends.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "chart/axes/axis_titles.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/label_records.h"
#include "chart/axes/part_elements.h"
#include "chart/engine/build_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/kind_table.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/format_list.h"
#include "chart/engine/options_3d.h"
#include "chart/engine/overlay.h"
#include "chart/engine/part_formats.h"
#include "drawing/elements/symbol_class.h"
#include "document/notebook_services.h"
#include "drawkit/dashes.h"
#include "drawkit/element_bounds.h"
#include "drawkit/element_loop.h"
#include "drawkit/patterns.h"
#include "drawkit/table_edit.h"
#include "formula/format_value.h"
#include "foundation/entry_call.h"

// Builds a chart's legends as elements in theEHH and keeps their stored records in step.
// BuildLegend works out the series of the chart's and the overlay's legend and hands them to
// BuildOneLegend, which measures the keys, builds the cells around height 0, lays them out in
// columns and moves them into place. During that run hCellSizes and CellSizeCount collect a height
// and width per cell, later replaced by row and column. A legend's offsets and size are what
// counts; its frame is derived from them. The frame readers and setters at the end serve later
// moves.
Handle hCellSizes;
int16_t CellSizeCount;

namespace {

constexpr int16_t kBoxPart = -38, kSymbolPart = -39, kLinePart = -40, kTextPart = -46;
constexpr int16_t kLegendLabelItem = -46, kSymbolItem = -21;
constexpr uint32_t kGeneral3D = 0x4, kGeneralNoSymbols = 0x10, kGeneralConnected = 0x1000;
constexpr uint32_t kGeneralLegendHidden = 0x2000, kGeneralReverse = 0x400000;
constexpr uint32_t kElemIntensityLegend = 0x20000000;
constexpr int32_t kCellInset = 2560, kLegendGap = 9216;
constexpr int16_t kNoElement = 4015;

// The record is packed: its fields are read as values, never bound to references.
void WidenSwatchColumn(tLegendInfo* l, int32_t width) {
  if (width > int32_t(l->swatchColumn)) l->swatchColumn = width;
}

// Asks theGeneral.kind rather than theChartType, so the answer follows the kind BuildALegendCell
// sets there while it builds an overlay cell.
bool Intensity() {
  const ChartKind kind = ChartKindOrNone(theGeneral.kind);
  return kind == kIntensityScatterKind || kind == kPairedIntensityScatterKind;
}
// BuildOneLegend sets 0x10 for its first pass, in which the key builders widen swatchColumn and
// make no elements. The second pass then gives all keys one column width.
bool Measuring(const tLegendInfo* l) { return (l->state & 0x10) != 0; }

// The offsets count from LegendReferenceCorner, so the legend moves along when that corner does.
// Call it again after height or width changes, or the frame keeps the old size.
void FrameFromOffsets(tLegendInfo* l) {
  LargePoint c = LegendReferenceCorner();
  l->frame.top = c.v + l->vOffset;
  l->frame.left = c.h + l->hOffset;
  l->frame.bottom = l->frame.top + l->height;
  l->frame.right = l->frame.left + l->width;
}

// A size of 1 is smaller than any padded cell, so GetLegendColumns stays with one column and
// GetLegendLocations raises height and width to what the cells need.
void CollapseToFit(tLegendInfo* l) {
  l->frame.bottom = l->frame.top + 1;
  l->frame.right = l->frame.left + 1;
  l->height = l->width = 1;
}

int32_t* CellAt(int16_t k) { return reinterpret_cast<int32_t*>(*hCellSizes) + 2 * k; }

// Reads a legend record: 0 stored, -1 made from defaults, or an error.
int16_t ReadLegend(int16_t item, tLegendInfo* l) {
  int16_t err = GetFormat(item, 0, 0, l, sizeof *l);
  if (err == kChartLegendDefault) {
    GetLegendDefaults(l, item);
    return -1;
  }
  return err;
}

int32_t Lookup(Handle h, int16_t k) {
  int32_t v = 0;
  if (h && mem::GetSize(h) >= int32_t(sizeof v) * (k + 1)) std::memcpy(&v, *h + sizeof v * size_t(k), sizeof v);
  return v;
}

void Store(Handle h, int16_t k, int32_t v) {
  if (h && mem::GetSize(h) >= int32_t(sizeof v) * (k + 1)) std::memcpy(*h + sizeof v * size_t(k), &v, sizeof v);
}

// The symbol record's shape word; 0xFFFF (or no record) is no symbol.
bool HasSymbol(const TextElement* symbol) { return symbol && uint16_t(symbol->labelTextId) != 0xFFFF; }

// The at rectangle chooses between two placements. Without width it is a point, the middle of a
// key line, and c stays as it is; with a width the symbol goes to the middle of the swatch column
// and c moves past that column.
int16_t BuildLegendSymbol(tLegendInfo* l, int16_t series, const LargeRect& at, LargeRect* c,
                          const TextElement* symbol) {
  if (!HasSymbol(symbol)) return 0;
  char shape[2] = {char(symbol->labelTextId & 0xFF), 0};
  TextElement plain = *symbol;
  plain.style = 0;
  int32_t w = 0, h = 0;
  // A picture is a square of the symbol's size, as at the points; its
  // character (left from an earlier symbol) may have no width at all.
  SymbolRecord record;
  std::memcpy(&record, symbol, sizeof record);
  if (record.flags & kSymbolPicture) w = h = int32_t(record.size) * 256;
  else CalcTextSize(shape, plain, &w, &h);
  if (Measuring(l)) {
    WidenSwatchColumn(l, w);
    return 0;
  }
  int16_t n;
  if (NewPartElement(31, &n)) return kNoElement;
  ElementRec* e = ElementAt(theEHH, n);
  e->attr.text = *symbol;
  e->flags |= kElemText | (Intensity() ? kElemIntensityLegend : 0);
  if (at.left != at.right) {
    e->origin = LargePoint{at.top, at.left + l->swatchColumn / 2};
    c->left += l->swatchColumn + kCellInset + l->gap;
  } else {
    e->origin = LargePoint{at.top, at.left};
  }
  // A character its font cannot measure (a built-in shape) still takes the
  // clicks of a square of the symbol's size, or the key's line beneath it
  // would take them.
  if (w <= 0 || h <= 0) w = h = int32_t(record.size) * 256;
  const LargePoint& o = e->origin;
  e->bounds = e->defining = LargeRect{o.v - h / 2, o.h - w / 2, o.v + h / 2, o.h + w / 2};
  SetChartInfo(n, kSymbolPart, series, 0);
  return LegendCellSize(int16_t(series - l->first + 1), h, 0, 0);
}

int16_t BuildLegendBox(tLegendInfo* l, int16_t series, LargeRect* c, GraphicElement graphic) {
  if (Measuring(l)) {
    WidenSwatchColumn(l, l->swatchWidth);
    return 0;
  }
  int16_t kind = (l->flags & 0x800) ? kKindOval : kKindRect;
  int16_t n;
  if (NewPartElement(kind, &n)) return kNoElement;
  // A swatch narrower than the column is centred in it: column 7680 and swatch 5120 give a shift
  // of 1280.
  int32_t shift = (l->swatchColumn - l->swatchWidth) / 2;
  LargeRect r{-l->swatchHeight / 2, c->left + shift, (l->swatchHeight + 1) / 2, c->left + l->swatchWidth + shift};
  ElementRec* e = ElementAt(theEHH, n);
  if (GetFillBits(&graphic, false) & 0x10) reinterpret_cast<uint8_t*>(&graphic)[15] &= uint8_t(~0x10);
  e->attr.graphic = graphic;
  SetRectPart(e, r);
  SetChartInfo(n, kBoxPart, series, 0);
  c->left += l->swatchWidth + kCellInset + l->gap;
  return LegendCellSize(int16_t(series - l->first + 1), l->swatchHeight, 0, 0);
}

int16_t BuildLegendLine(tLegendInfo* l, int16_t series, LargeRect* c, const GraphicElement& graphic,
                        const TextElement* symbol) {
  int32_t w = l->swatchWidth;
  if (int16_t style = graphic.dash & 0x0F) w = std::max(w, GetDashLength(style));
  // 512 times the size is twice the square a picture symbol takes, so the line shows on both
  // sides: size 10 gives a line of 5120 and a picture of 2560.
  if (HasSymbol(symbol)) w = std::max<int32_t>(w, 512 * symbol->size);
  if (Measuring(l)) {
    WidenSwatchColumn(l, w);
    return BuildLegendSymbol(l, series, LargeRect{0, 0, 0, 0}, c, symbol);
  }
  w = l->swatchColumn;
  int16_t n;
  if (NewPartElement(kKindLine, &n)) return kNoElement;
  ElementRec* e = ElementAt(theEHH, n);
  e->attr.graphic = graphic;
  SetLineEnds(e, LargePoint{0, c->left}, LargePoint{0, c->left + w});
  SetLineBounds(theEHH, n);
  SetChartInfo(n, kLinePart, series, 0);
  LegendCellSize(int16_t(series - l->first + 1), graphic.penWidth, 0, 0);
  // The rectangle without width centres the symbol on the line and leaves c alone, so c moves past
  // the column once, just below.
  int16_t err = BuildLegendSymbol(l, series, LargeRect{0, c->left + w / 2, 0, c->left + w / 2}, c, symbol);
  c->left += l->swatchColumn + kCellInset + l->gap;
  return err;
}

// The position of series i's name among the names read.
int16_t NameIndex(const tLegendInfo* l, int16_t i) {
  uint32_t g = theGeneral.flags;
  int16_t n;
  // A series may take several positions in the data, so the step between names varies; the first
  // of these tests that holds decides. With the 0x80000000 bit series 3 is at 5 * 2 + 1 = 11; with
  // 0x100 series 2 is at 4, or at 5 when the base kind is paired intensity scatter.
  if (l->flags & 0x1000) n = int16_t(2 * i);
  else if (g & 0x20000) n = int16_t(i + 1);
  else if (g & 0x80000000u) n = int16_t(5 * (i - 1) + 1);
  else if (g & 0x800000) n = int16_t(4 * (i - 1) + 1);
  else if (g & 0x100) n = int16_t(3 * (i - 1) + (sOv.baseKind == kPairedIntensityScatterKind ? 2 : 1));
  else if (g & 0x80) n = int16_t(2 * (i - 1) + (sOv.baseKind == kScatterKind || sOv.baseKind == kScatterLineKind ? 2 : 1));
  else n = i;
  if ((l->flags & 0x2) && (sOv.baseKind == kFloatingColumnKind || sOv.baseKind == kFloatingBarKind) && sOv.overlayKind == kLineKind)
    n = int16_t(n + l->division - 1);
  if (theChartType == kIntensityScatterKind) n = int16_t(2 * i);
  return n;
}

int16_t BuildLegendText(tLegendInfo* l, int16_t series, LargeRect* c, const TextElement& info, int16_t defaulted) {
  if (Measuring(l)) return 0;
  DataAccessRec reader{};
  tCell cell{};
  if (InitGetCategory(&reader, (l->flags & 0x80) ? 0x2000 : 0x4000, 0) != 0) return 0;
  // A name that cannot be read, or a cell with neither text nor value, leaves the key without a
  // label; that is no error and the legend goes on.
  if (GetCategory(&reader, NameIndex(l, series), &cell) != 0 || !(cell.flags & (kCellText | kCellValue))) return 0;
  if (cell.flags & kCellValue) FormatNumber(&cell);
  std::string text(cell.text, strnlen(cell.text, sizeof cell.text));
  int16_t n;
  if (NewPartElement(kKindLabel, &n)) return kNoElement;
  ElementRec* e = ElementAt(theEHH, n);
  e->attr.text = info;
  e->attr.text.alignment = 1;
  e->flags |= kElemText | (Intensity() ? kElemIntensityLegend : 0);
  if (int16_t err = AddChartLabel(theEHH, text.c_str(), n, theFirstTime)) return err;
  theFirstTime = 0;
  // AddChartLabel works on the table e points into, so e is looked up again before its size is
  // read; the same follows RewrapLabel.
  e = ElementAt(theEHH, n);
  int32_t room = c->right - c->left;
  // A label wider than the room left in its cell is wrapped, unless the legend is defaulted or
  // marked to grow instead. The wrap width is at least twice the text size, so a very narrow
  // legend cannot ask for a zero or negative width.
  if (e->defining.right - e->defining.left > room && defaulted == 0 && !(l->flags & kLegendNoRewrap)) {
    RewrapLabel(theEHH, n, std::max<int32_t>(room, 2 * info.size));
    l->flags |= kLegendRewrapped;
    e = ElementAt(theEHH, n);
  }
  SetChartInfo(n, kTextPart, series, 0);
  int32_t h = e->defining.bottom - e->defining.top;
  // The label starts beyond the swatch column and two gaps, however wide this cell's own key is,
  // so the names in a column line up. Half the height goes above 0.
  OffsetLRect(&e->defining, l->swatchColumn + 2 * (l->gap + kCellInset), -(h / 2));
  SetRectBounds(theEHH, n);
  c->left = ElementAt(theEHH, n)->defining.right;
  return LegendCellSize(int16_t(series - l->first + 1), h, 0, 0);
}

}  // namespace

LargePoint LegendReferenceCorner() {
  // A three-dimensional chart's legend keeps its place beside the box: its
  // offsets count from the point the projected box is placed at.
  if (theGeneral.flags & kGeneral3D) {
    tOptions3d options{};
    if (GetFormat(kOptions3dItem, 0, 0, &options, sizeof options) <= 0) return options.reference;
  }
  return LargePoint{theChart.plotFrame.top, theChart.plotFrame.left};
}

// Cells count from 1. The larger value wins, so the parts of a cell report separately and pass 0
// for a side they do not set: a swatch 5120 high and a text 3072 high make a cell 5120 high. A
// cell out of range answers 1, which BuildALegendCell takes as an error when a builder passes it
// on.
int16_t LegendCellSize(int16_t cell, int32_t height, int32_t width, int16_t) {
  if (cell < 1 || cell > CellSizeCount || !hCellSizes) return 1;
  int32_t* p = CellAt(int16_t(cell - 1));
  p[0] = std::max(p[0], height);
  p[1] = std::max(p[1], width);
  return 0;
}

int16_t GetLegendDefaults(tLegendInfo* l, int16_t) {
  *l = tLegendInfo{};
  l->height = l->width = 1;
  l->flags = kLegendAutoPlace | kLegendSizeToFit;
  l->swatchWidth = l->swatchHeight = 5120;
  LargeRect all = theChart.plotFrame;
  if (theEHH) TableLRect(theChartWindow, theEHH, &all, false);
  l->frame.left = std::max(all.right, theChart.plotFrame.right) + kLegendGap;
  l->frame.top = (theGeneral.flags & kGeneral3D) ? all.top : theChart.plotFrame.top;
  LargePoint c = LegendReferenceCorner();
  l->vOffset = l->frame.top - c.v;
  l->hOffset = l->frame.left - c.h;
  l->frame.bottom = l->frame.top + 1;
  l->frame.right = l->frame.left + 1;
  return 0;
}

int16_t InitLegendFlags(tLegendInfo* l) {
  // Bits 16 to 23 are kept from the record; the rest is worked out anew from the current kind,
  // since BuildLegendCells calls this again when it goes over to the overlay.
  l->flags &= 0x00FF0000;
  uint32_t reverse = theGeneral.flags;
  if (theChartType == kIntensityScatterKind || theChartType == kPairedIntensityScatterKind) {
    General overlay{};
    if (int16_t err = GetFormat(kOverlayGeneralItem, 0, 0, &overlay, sizeof overlay); err > 0) return err;
    reverse = overlay.flags;
  }
  if (reverse & kGeneralReverse) l->flags |= 0x400;
  bool noSymbols = (theGeneral.flags & kGeneralNoSymbols) != 0;
  uint32_t symbols = noSymbols ? 0 : 0x4;
  uint32_t f = KindFact(theChartType, &ChartKindRow::legendStyle);
  const uint32_t connected = (theGeneral.flags & kGeneralConnected) ? 0x2 : 0;
  switch (KindFact(theChartType, &ChartKindRow::legendMarks)) {
    case kMarksFixed: break;
    case kMarksSymbols: f |= symbols; break;
    case kMarksConnected: f |= symbols | connected; break;
    case kMarksCurve: {
      uint32_t curve = 0;
      if (int16_t err = GetFormat(297, 0, 0, &curve, sizeof curve); err > 0) return err;
      // 0x2000021 asks for a box (0x1) with the look of item -24 (0x20) and the pen of the line
      // record (0x2000000); otherwise the key is a line, with a symbol unless symbols are off.
      f = (curve & 0x1) ? 0x2000021 : 0x2 | symbols;
      break;
    }
    case kMarksSpider: {
      uint8_t spider[20] = {};
      if (int16_t err = GetFormat(172, 0, 0, spider, sizeof spider); err > 0) return err;
      uint32_t flags;
      std::memcpy(&flags, spider, sizeof flags);
      // Without 0x40 the key is a box from item -24. With it the key is a symbol, unless symbols
      // are off, plus a line from that same item unless 0x80 is set.
      f = (flags & 0x40) ? symbols | ((flags & 0x80) ? 0 : 0x4004002) : 0x21;
      break;
    }
    case kMarksSymbolOrSwatch: f = noSymbols ? 0x1 : 0x4; break;
  }
  l->flags |= f;
  return 0;
}

int16_t InitSetCellSize(const tLegendInfo* l) {
  // InitLegendFlags must have run, as 0x80 comes from it. With an overlay the count is the range
  // set for this legend, so series 3 to 5 take 3 cells.
  if (l->flags & 0x80) CellSizeCount = theNumCategories;
  else if (l->state & 0x1) CellSizeCount = int16_t(l->last - l->first + 1);
  else CellSizeCount = theNumSeries;
  if (CellSizeCount < 0) CellSizeCount = 0;
  hCellSizes = mem::NewClearHandle(8 * CellSizeCount);
  return hCellSizes ? 0 : int16_t(kChartNoMemory);
}

// Made before the cells, when the final size is not known yet; MoveLegendElements sets the
// rectangle again once it is.
int16_t BuildLegendFrame(const LargeRect* frame, int16_t part) {
  GraphicElement graphic{};
  if (int16_t err = GetFormat(part, 0, 0, &graphic, sizeof graphic); err > 0) return err;
  int16_t n;
  if (NewPartElement(kKindRect, &n)) return kNoElement;
  ElementRec* e = ElementAt(theEHH, n);
  e->attr.graphic = graphic;
  SetRectPart(e, *frame);
  if (Intensity()) e->flags |= kElemIntensityLegend;
  SetChartInfo(n, part, 0, 0);
  return 0;
}

int16_t BuildALegendCell(tLegendInfo* l, int16_t i, const LargeRect* r, int16_t defaulted) {
  LargeRect c = *r;
  uint8_t label[44] = {};
  int16_t err = GetFormat(kLegendLabelItem, i, 0, label, sizeof label);
  if (err > 0) return err;
  TextElement info;
  std::memcpy(&info, label, sizeof info);
  int16_t kind = theGeneral.kind;
  // theGeneral.kind shows the overlay's kind while one of its cells is built. From here on every
  // return goes through done, which puts the kind back and turns answers below 0, such as a
  // default, into 0.
  if (l->state & 0x2) theGeneral.kind = l->overlayKind;
  auto done = [&](int16_t e) {
    theGeneral.kind = kind;
    return e > 0 ? e : int16_t(0);
  };
  if (l->flags & 0x1) {
    int16_t g = (l->flags & 0x20) ? 24 : (l->flags & 0x40) ? 33 : (l->flags & 0x800) ? 152 : 11;
    uint8_t box[32] = {};
    if ((err = GetFormat(int16_t(-g), i, 0, box, sizeof box)) > 0) return done(err);
    GraphicElement graphic;
    std::memcpy(&graphic, box, sizeof graphic);
    if (l->flags & 0x2000000) {
      GraphicElement line{};
      if ((err = GetFormat(-22, i, 0, &line, sizeof line)) > 0) return done(err);
      graphic.linePattern = line.linePattern;
      graphic.lineForeColor = line.lineForeColor;
      graphic.lineBackColor = line.lineBackColor;
      graphic.penWidth = line.penWidth;
      graphic.dash = line.dash;
    }
    if ((err = BuildLegendBox(l, i, &c, graphic)) > 0) return done(err);
  }
  TextElement symbol{};
  bool withSymbol = false;
  if (l->flags & 0x4) {
    if ((err = GetFormat(kSymbolItem, i, 0, &symbol, sizeof symbol)) > 0) return done(err);
    if (Intensity()) symbol.color = 1;
    withSymbol = HasSymbol(&symbol);
  }
  if (l->flags & 0x2) {
    int16_t g = (l->flags & 0x200) ? 66 : (l->flags & 0x1000) ? 129 : (l->flags & 0x8000) ? 273
                : (l->flags & 0x1000000) ? 272 : (l->flags & 0x2000) ? 60 : (l->flags & 0x4000000) ? 24 : 22;
    GraphicElement line{};
    if ((err = GetFormat(int16_t(-g), i, 0, &line, sizeof line)) > 0) return done(err);
    FixLegendForCurve(i, reinterpret_cast<uint8_t*>(&line));
    if ((err = BuildLegendLine(l, i, &c, line, withSymbol ? &symbol : nullptr)) > 0) return done(err);
  } else if (withSymbol) {
    // c is passed both as at and as the rectangle to advance, so BuildLegendSymbol has to finish
    // reading at before it changes c->left.
    if ((err = BuildLegendSymbol(l, i, c, &c, &symbol)) > 0) return done(err);
  }
  if ((err = BuildLegendText(l, i, &c, info, defaulted)) > 0) return done(err);
  LegendCellSize(int16_t(i - l->first + 1), 0, c.left - r->left, 0);
  return done(0);
}

int16_t BuildLegendCells(tLegendInfo* l, int16_t defaulted) {
  if (int16_t err = InitLegendFlags(l)) return err;
  // The cells are built in a strip around height 0, inset on both sides: a width of 20480 gives
  // 2560 to 17920.
  LargeRect r{0, kCellInset, 0, l->width - kCellInset};
  if (l->flags & 0x80) l->last = theNumCategories;
  for (int16_t i = l->first; i <= l->last; ++i) {
    // In a legend shared with the overlay, division is the overlay's first series, and from there
    // the flags are the overlay's. An overlay's own legend starts at its division, so it switches
    // before its first cell.
    if (i == l->division && (l->state & 0x1) && !Intensity()) {
      l->state |= 0x2;
      SwitchInOverlay();
      if (int16_t err = InitLegendFlags(l)) return err;
    }
    if (int16_t err = BuildALegendCell(l, i, &r, defaulted)) return err;
  }
  // The measuring and the building pass both start from the chart's side, so the switch is undone
  // after a pass. An overlay's own legend (0x8) keeps bit 0x2 and the overlay's flags, which the
  // layout still reads.
  if ((l->state & 0x2) && !Intensity()) {
    SwitchOutOverlay();
    if (!(l->state & 0x8)) {
      l->state &= ~0x2;
      return InitLegendFlags(l);
    }
  }
  return 0;
}

void OrderCellSize(const tLegendInfo* l) {
  // Bit 0x400 puts the last series first, so the sizes are mirrored here and MoveLegendElements
  // mirrors its index the same way.
  if (l->flags & 0x400)
    for (int16_t a = 0, b = int16_t(CellSizeCount - 1); a < b; ++a, --b)
      for (int k = 0; k < 2; ++k) std::swap(CellAt(a)[k], CellAt(b)[k]);
  for (int16_t k = 0; k < CellSizeCount; ++k) {
    CellAt(k)[0] += kCellInset;
    CellAt(k)[1] += kCellInset;
  }
}

// Cells fill column by column, and the last columns may be one row short: 7 cells in 3 columns
// give rows = 3 and full = 1, so the columns hold 3, 2 and 2. A trial's width is the sum of its
// columns' widest cells. The search stops at the first count that is too wide and keeps the one
// before; one column is accepted whatever its width.
int16_t GetLegendColumns(const tLegendInfo* l, LegendLayout* layout) {
  int16_t count = CellSizeCount, columns = 1;
  for (int16_t k = 2; k <= count; ++k) {
    int16_t rows = int16_t((count - 1) / k + 1), full = int16_t(count - rows * k + k);
    int32_t trial = 0;
    int16_t cell = 0;
    for (int16_t c = 1; c <= k && cell < count; ++c) {
      int32_t widest = 0;
      for (int16_t n = 0; n < (c <= full ? rows : rows - 1) && cell < count; ++n, ++cell)
        widest = std::max(widest, CellAt(cell)[1]);
      trial += widest;
    }
    if (trial > l->width) break;
    columns = k;
  }
  // An empty legend gets 0 rows and 0 columns, which GetLegendLocations tests before it divides.
  layout->columns = count > 0 ? columns : 0;
  layout->rows = count > 0 ? int16_t((count - 1) / columns + 1) : 0;
  layout->fullColumns = int16_t(count - layout->rows * layout->columns + layout->columns);
  return 0;
}

int16_t GetLegendLocations(tLegendInfo* l, LegendLayout* layout, int16_t defaulted) {
  int16_t rows = layout->rows, columns = layout->columns;
  layout->centres = mem::NewClearHandle(4 * (rows + 1));
  layout->edges = mem::NewClearHandle(4 * (columns + 1));
  if (!layout->centres || !layout->edges) return kNoElement;
  std::vector<int32_t> heights(size_t(rows + 1), 0), widths(size_t(columns + 1), 0);
  std::vector<std::pair<int16_t, int16_t>> places;
  int16_t cell = 0;
  for (int16_t c = 1; c <= columns; ++c)
    for (int16_t r = 1; r <= (c <= layout->fullColumns ? rows : rows - 1) && cell < CellSizeCount; ++r, ++cell) {
      heights[size_t(r)] = std::max(heights[size_t(r)], CellAt(cell)[0]);
      widths[size_t(c)] = std::max(widths[size_t(c)], CellAt(cell)[1]);
      places.push_back({r, c});
    }
  int32_t H = 0, W = 0;
  for (int16_t r = 1; r <= rows; ++r) H += heights[size_t(r)];
  for (int16_t c = 1; c <= columns; ++c) W += widths[size_t(c)];
  // Height to spare is shared among the rows: 10240 for 3 rows that need 7168 adds 1024 to each. A
  // legend that is too low, empty or defaulted takes the height its rows need.
  int32_t extra = l->height - H;
  if (extra < 0 || rows == 0 || defaulted) l->height = H;
  else
    for (int16_t r = 1; r <= rows; ++r) heights[size_t(r)] += extra / rows;
  int32_t y = l->frame.top;
  for (int16_t r = 1; r <= rows; ++r) {
    Store(layout->centres, int16_t(r - 1), y + heights[size_t(r)] / 2);
    y += heights[size_t(r)];
  }
  extra = l->width - W - kCellInset;
  int32_t e = 0;
  if (extra >= 0 && columns > 0) {
    e = extra / columns;
    for (int16_t c = 1; c <= columns; ++c) widths[size_t(c)] += e;
  } else {
    l->width = W + kCellInset;
  }
  // Half of a column's share of the spare width goes before the first column, so the room is split
  // on both sides of the cells. Edge c is the left side of column c + 1.
  int32_t x = l->frame.left + e / 2;
  for (int16_t c = 0; c <= columns; ++c) {
    if (c > 0) x += widths[size_t(c)];
    Store(layout->edges, c, x);
  }
  // From here a cell's pair holds its row and column, counted from 1, instead of height and width,
  // so sizes cannot be read after this.
  for (int16_t k = 0; k < int16_t(places.size()); ++k) {
    CellAt(k)[0] = places[size_t(k)].first;
    CellAt(k)[1] = places[size_t(k)].second;
  }
  return 0;
}

int16_t MoveLegendElements(const LegendLayout* layout, const tLegendInfo* l) {
  const ElementTableHeader* t = TableHeader(theEHH);
  bool overlay = (l->state & 0x8) != 0;
  for (int16_t n = t ? t->first : -1; n >= 0; n = ElementAt(theEHH, n)->next) {
    ElementRec* e = ElementAt(theEHH, n);
    int16_t p = int16_t(std::abs(e->partId)), s = e->seriesId;
    if (p == (overlay ? kOverlayFramePart : kLegendFramePart) && e->partId == p) {
      SetRectPart(e, l->frame);
      continue;
    }
    // The chart's and the overlay's legend use the same part ids; the series range keeps one from
    // moving the other's parts.
    if ((p != 38 && p != 39 && p != 40 && p != 46) || s < l->first || s > l->last) continue;
    // BuildLegendText marks its labels on an intensity chart with this flag; an unmarked label
    // there was made elsewhere and stays put.
    if (Intensity() && p == 46 && !(e->flags & kElemIntensityLegend)) continue;
    // Mirrored order: with 5 cells from series 1, series 2 takes index 5 - 2 = 3 instead of 1.
    int16_t k = (l->flags & 0x400) ? int16_t(CellSizeCount - (s - l->first + 1)) : int16_t(s - l->first);
    if (k < 0 || k >= CellSizeCount) continue;
    int16_t row = int16_t(CellAt(k)[0]), column = int16_t(CellAt(k)[1]);
    int32_t dh = Lookup(layout->edges, int16_t(column - 1)), dv = Lookup(layout->centres, int16_t(row - 1));
    if (p == 39) {
      e->origin.v += dv;
      e->origin.h += dh;
    } else {
      OffsetLRect(&e->defining, dh, dv);
    }
    OffsetLRect(&e->bounds, dh, dv);
  }
  return 0;
}

// The order of steps is fixed: the flags decide the cell count, the measuring pass sets the column
// width the building pass uses, and the layout needs the built cells' sizes. An error skips the
// later steps but still reaches the cleanup.
int16_t BuildOneLegend(tLegendInfo* l, int16_t defaulted) {
  LegendLayout layout{};
  int16_t err = InitLegendFlags(l);
  if (!err) err = InitSetCellSize(l);
  if (!err) {
    FrameFromOffsets(l);
    err = BuildLegendFrame(&l->frame, (l->state & 0x8) ? kOverlayFramePart : kLegendFramePart);
  }
  if (!err) {
    l->swatchColumn = 0;
    l->state |= 0x10;
    err = BuildLegendCells(l, defaulted);
  }
  if (!err) {
    // The measuring pass builds no text, so a rewrapped mark seen here came with the stored
    // record. Without that mark, a size-to-fit legend lets long names widen it. The mark is then
    // cleared for the building pass to set again.
    if ((l->flags & kLegendSizeToFit) && !(l->flags & kLegendRewrapped)) l->flags |= kLegendNoRewrap;
    else l->flags &= ~kLegendNoRewrap;
    l->flags &= ~kLegendRewrapped;
    l->state &= ~0x10;
    err = BuildLegendCells(l, defaulted);
  }
  if (!err) {
    OrderCellSize(l);
    GetLegendColumns(l, &layout);
    err = GetLegendLocations(l, &layout, defaulted);
  }
  if (!err) {
    // GetLegendLocations may have changed height and width, so the frame is made again before the
    // frame part takes it.
    FrameFromOffsets(l);
    MoveLegendElements(&layout, l);
  }
  mem::DisposeHandle(hCellSizes);
  hCellSizes = Handle();
  CellSizeCount = 0;
  for (Handle h : {layout.edges, layout.centres})
    if (h) mem::DisposeHandle(h);
  return err;
}

namespace {

SizeLegendServices gSizeLegend{};
WhiskerLegendServices gWhiskerLegend{};

bool WhiskerLegendKind() {
  return theChartType == kWhiskerKind || theChartType == kCandleKind || theChartType == kVolumeWhiskerKind;
}

bool BubbleLegendKind() { return KindHas(theChartType, kSizeLegend); }

// The legend of the kind beside the others: below the legends built, or at
// their corner when none shows.
int16_t BuildExtraLegend(const tLegendInfo& B, const tLegendInfo* O, bool overlayHidden) {
  const bool bubble = BubbleLegendKind();
  if (!bubble && !WhiskerLegendKind()) return 0;
  LargeRect u = B.frame;
  if (O) UnionPtLRect(O->frame.top, O->frame.left, &u), UnionPtLRect(O->frame.bottom, O->frame.right, &u);
  LargePoint corner{u.top, u.left};
  // With a legend showing, the extra one starts 9216 below the lowest edge: a bottom of 40000
  // gives 49216. overlayHidden is also true when the overlay has no legend of its own.
  if (!((theGeneral.flags & kGeneralLegendHidden) && overlayHidden)) corner = LargePoint{u.bottom + kLegendGap, u.left};
  const uint16_t keep = (B.flags & kLegendAutoPlace) ? 0 : 1;
  return bubble ? CallEntry(gSizeLegend, &SizeLegendServices::buildSizeLegend, &corner, keep)
                : CallEntry(gWhiskerLegend, &WhiskerLegendServices::buildWhiskerLegend, &corner, keep);
}

}  // namespace

// The struct is copied, so the caller's need not live on; null empties the table.
void SetSizeLegendServices(const SizeLegendServices* services) {
  gSizeLegend = services ? *services : SizeLegendServices{};
}
const SizeLegendServices& SizeLegendServicesNow() { return gSizeLegend; }
void SetWhiskerLegendServices(const WhiskerLegendServices* services) {
  gWhiskerLegend = services ? *services : WhiskerLegendServices{};
}
const WhiskerLegendServices& WhiskerLegendServicesNow() { return gWhiskerLegend; }

namespace {

// The chart's legend and the overlay's, read with their defaults; the
// defaults' answers (-1 a default) in bDefault and oDefault, or an error.
int16_t ReadLegendPair(tLegendInfo* B, tLegendInfo* O, int16_t* bDefault, int16_t* oDefault) {
  *bDefault = ReadLegend(kLegendItem, B);
  if (*bDefault > 0) return *bDefault;
  // A record with any of bits 21 to 23 or 27 to 31 set has its flags replaced as a whole.
  if (B->flags & 0xF8E00000u) B->flags = 0xE0001;
  if (B->swatchWidth < 0) B->swatchWidth = 5120;
  if (B->swatchHeight < 0) B->swatchHeight = 5120;
  *oDefault = ReadLegend(kOverlayLegendItem, O);
  if (*oDefault > 0) return *oDefault;
  if (O->swatchWidth < 0) O->swatchWidth = 5120;
  if (O->swatchHeight < 0) O->swatchHeight = 5120;
  return 0;
}

// The series the chart's legend names: up to the overlay's first when the
// overlay has a legend of its own; a floating chart with a line overlay
// counts its series twice, a floating stacked one starts a series later.
void SetLegendSeries(tLegendInfo* B, int16_t s, const OverlayInfo& info) {
  B->state = s;
  B->first = 1;
  // Series before the overlay count once and those from it on twice. With 5 series and an overlay
  // from series 3 this is 2 * 5 - 2 = 8.
  if ((theChartType == kFloatingColumnKind || theChartType == kFloatingBarKind) && (s & 1) &&
      B->overlayKind == StoredChartKind(kLineKind) && !(s & 4))
    theNumSeries = int16_t(2 * theNumSeries - (info.firstSeries - 1));
  B->last = (s & 4) ? int16_t(info.firstSeries - 1) : theNumSeries;
  // The range shifts by one: 1 to 4 becomes 2 to 5. When the overlay has its own legend the end
  // stays at the series before the overlay's first.
  if (theChartType == kFloatingStackedColumnKind || theChartType == kFloatingStackedBarKind) {
    B->first += 1;
    if (!(s & 4)) B->last += 1;
  }
}

// The colour-scale legend of an intensity chart holds item 96; only the
// symbol legend is built, as the overlay's.
void SetIntensitySymbolLegend(tLegendInfo* O, int16_t* s, int16_t* division, int16_t* overlayKind) {
  *s = 5;
  O->flags = 6;
  // State 5 stands for an overlay with its own legend, so BuildLegend goes on to
  // BuildOverlayLegend even when the chart has no overlay. Starting at 1 covers all series.
  O->state = 5;
  O->first = O->division = 1;
  O->last = theNumSeries;
  O->overlayKind = StoredChartKind(theChartType);
  *division = 1;
  *overlayKind = StoredChartKind(theChartType);
}

// The chart's own legend, sized to fit or cut to its series, built unless
// hidden and stored; 0 or the error.
int16_t BuildChartLegend(tLegendInfo* B, int16_t bDefault, int16_t oDefault, int16_t s, int16_t division) {
  if (B->flags & kLegendSizeToFit) {
    CollapseToFit(B);
  } else if (oDefault == -1 && (s & 4) && theNumSeries > 0) {
    // The overlay's legend has no record yet, so the height its series took is cut off here. A
    // height of 50000, 5 series and division 3 give d = 10000 * 3 - 1 = 29999, which leaves 20001
    // for series 1 and 2.
    int32_t d = ((B->frame.bottom - B->frame.top) / theNumSeries) * division - 1;
    B->frame.bottom -= d;
    B->height -= d;
  }
  int16_t err = 0;
  if (!(theGeneral.flags & kGeneralLegendHidden))
    if ((err = BuildOneLegend(B, bDefault))) return err;
  if ((err = SetFormat(kLegendItem, 0, 0, B, sizeof *B)) > 0) return err;
  return 0;
}

// The overlay's legend, placed beside (intensity) or below the chart's when
// both place themselves, with the overlay's series, built and stored; 0 or
// the error.
int16_t BuildOverlayLegend(tLegendInfo* O, const tLegendInfo& B, int16_t oDefault, int16_t s, int16_t division,
                           int16_t overlayKind, bool intensity) {
  if (oDefault == -1 || ((O->flags & kLegendAutoPlace) && (B.flags & kLegendAutoPlace))) {
    O->frame = B.frame;
    O->vOffset = B.vOffset;
    O->hOffset = B.hOffset;
    if (intensity) {
      // Frame and offset move together, since BuildOneLegend derives the frame from the offset
      // again.
      O->frame.left += B.width + kLegendGap;
      O->frame.right += B.width + kLegendGap;
      O->hOffset += B.width + kLegendGap;
    } else {
      O->frame.top += B.height + kLegendGap;
      O->frame.bottom += B.height + kLegendGap;
      O->vOffset += B.height + kLegendGap;
    }
  }
  if (O->flags & kLegendSizeToFit) CollapseToFit(O);
  // 0x8 marks the overlay's own legend, and 0x2 makes its cells use the overlay's kind.
  s |= 0xA;
  if (s & 1) {
    O->first = division;
    O->last = theNumSeries;
  }
  O->state = s;
  O->division = division;
  O->overlayKind = overlayKind;
  if ((s & 1) && overlayKind == StoredChartKind(kLineKind) &&
      (theChartType == kFloatingColumnKind || theChartType == kFloatingBarKind)) {
    // The same double count as in SetLegendSeries. With division 3 and 5 series, t is 2: first and
    // division stay 3 and last becomes 2 * 5 - 2 = 8.
    int16_t t = int16_t(division - 1);
    O->first = int16_t(2 * O->first - t - 1);
    O->last = int16_t(2 * O->last - t);
    O->division = int16_t(2 * O->division - t - 1);
  }
  if (theChartType == kFloatingStackedColumnKind || theChartType == kFloatingStackedBarKind) O->last += 1;
  int16_t err = 0;
  if ((err = BuildOneLegend(O, oDefault))) return err;
  if ((err = SetFormat(kOverlayLegendItem, 0, 0, O, sizeof *O)) > 0) return err;
  return 0;
}

}  // namespace

int16_t BuildLegend() {
  if (theNumSeries <= 0 || theNumCategories <= 0) return 0;
  // The series count is lowered (kinds 72, 73) or raised (70, 71 with a
  // line overlay) while the legends are built, and given back afterwards:
  // the chart stays current after its build, and the series dialogs and
  // clicks that read the count next would miss a series or reach past the
  // last one.
  struct SeriesCount {
    int16_t kept = theNumSeries;
    ~SeriesCount() { theNumSeries = kept; }
  } restore;
  bool intensity = Intensity();
  switch (KindFact(theChartType, &ChartKindRow::seriesLegend)) {
    case kSeriesLegendAll: break;
    case kSeriesLegendAllButLast: --theNumSeries; break;
    case kSeriesLegendNone: return 0;  // colour-scale legends and kinds without a legend
  }
  General overlayGeneral{};
  int16_t err = GetFormat(kOverlayGeneralItem, 0, 0, &overlayGeneral, sizeof overlayGeneral);
  if (err > 0) return err;
  int16_t s = 0;
  OverlayInfo info{};
  if (IsThereAnOverlay()) {
    if ((err = GetFormat(kOverlayInfoItem, 0, 0, &info, sizeof info)) > 0) return err;
    s |= 1;
    if (info.flags & kOverlayLegend) s |= 4;
  }
  tLegendInfo B{}, O{};
  int16_t bDefault = 0, oDefault = 0;
  if ((err = ReadLegendPair(&B, &O, &bDefault, &oDefault))) return err;
  SetLegendSeries(&B, s, info);
  int16_t division = info.firstSeries, overlayKind = info.kind;
  if (s & 1) {
    B.division = division;
    B.overlayKind = overlayKind;
  }
  if (intensity)
    SetIntensitySymbolLegend(&O, &s, &division, &overlayKind);
  else if ((err = BuildChartLegend(&B, bDefault, oDefault, s, division)))
    return err;
  bool overlayBuilt = false;
  if (!(overlayGeneral.flags & kGeneralLegendHidden) && (s & 4)) {
    if ((err = BuildOverlayLegend(&O, B, oDefault, s, division, overlayKind, intensity))) return err;
    overlayBuilt = true;
  }
  return BuildExtraLegend(B, overlayBuilt ? &O : nullptr, (overlayGeneral.flags & kGeneralLegendHidden) || !(s & 4));
}

// A part that is no legend frame answers 0 and leaves both ends at -1, so a caller has to look at
// the ends too.
int16_t GetLegendSeriesRange(int16_t chartId, int16_t part, int16_t* first, int16_t* last) {
  *first = *last = -1;
  if (part != kLegendFramePart && part != kOverlayFramePart) return 0;
  if (int16_t err = SetFormatGlobals(chartId); err > 0) return err;
  tLegendInfo l{};
  int16_t err = ReadLegend(part == kLegendFramePart ? kLegendItem : kOverlayLegendItem, &l);
  if (err > 0) return err;
  *first = l.first;
  *last = l.last;
  return 0;
}

// The limit is the frame grown on each side by three times its longer side: a frame 100 wide and
// 60 high at 0, 0 allows -300 to 400 across and -300 to 360 down.
int16_t BadLegendOffset(const LargeRect* frame, const tLegendInfo* l) {
  int32_t m = std::max(frame->right - frame->left, frame->bottom - frame->top);
  LargeRect g = *frame;
  InsetLRect(&g, -3 * m, -3 * m);
  LargePoint offset{l->vOffset, l->hOffset}, tl{l->frame.top, l->frame.left}, br{l->frame.bottom, l->frame.right};
  return !LPtInRect(&g, offset) || !LPtInRect(&g, tl) || !LPtInRect(&g, br) ? 1 : 0;
}

namespace {

// The part table of the current chart's element on the front document's
// page: the chart being worked on.
Handle CurrentChartParts() {
  Handle page = WindowElementTable(GetCurrentDocumentWindow());
  const ElementTableHeader* t = TableHeader(page);
  // The step limit ends the walk even if the list's links run in a ring.
  for (int16_t n = t ? t->first : -1, steps = 0; n >= 0 && steps < kMaxElements; ++steps) {
    const ElementRec* e = ElementAt(page, n);
    if (!e) break;
    if (IsChartKind(e->kind) && e->seriesId == theChartID && TableHeader(e->data)) return e->data;
    n = e->next;
  }
  return Handle();
}

}  // namespace

// Fills the caller's copy from the legend's element on the page; the stored record is not changed
// here. The answer is 1 whether or not an element was found, and l stays as it was when none was.
int16_t FixBadLegendOffsets(tLegendInfo* l, int16_t part) {
  Handle parts = CurrentChartParts();
  if (!parts) return 1;
  LoopRec loop{};
  if (!StartLoop(GetCurrentDocumentWindow(), parts, &loop, true, 0)) return 1;
  do {
    const ElementRec* e = loop.block.element;
    // Inside do-while, continue goes to the NextInLoop test, so the walk carries on with the next
    // element.
    if (std::abs(e->partId) != part) continue;
    const LargeRect b = e->bounds;
    l->frame = b;
    l->hOffset = b.left - theChart.plotFrame.left;
    l->vOffset = b.top - theChart.plotFrame.top;
    l->height = b.bottom - b.top;
    l->width = b.right - b.left;
    break;
  } while (NextInLoop(&loop));
  EndLoop(&loop);
  return 1;
}

// Legend 1 is the chart's, 2 the overlay's and 3 the size or whisker legend. Any answer but 0
// leaves the frame unwritten: 1 when the kind has no such legend, -1 when legend 1 or 2 has no
// stored record, or a read error.
int16_t GetOneLegendFrame(LargeRect* frame, int16_t legend) {
  if (legend == 3) {
    // The size legend of bubble kinds and the whisker legend keep their
    // frames in the kinds' options.
    bool bubble = theChartType == kBubbleKind || theChartType == kXYVectorKind || theChartType == kRTVectorKind;
    bool whisker = WhiskerLegendKind();
    if (!bubble && !whisker) return 1;
    uint8_t options[68] = {};
    // size is the length of the options record and at the byte where its frame starts; memcpy is
    // used because byte 30 need not be aligned for the frame's fields.
    int16_t size = bubble ? 64 : 68, at = bubble ? 30 : 4;
    if (int16_t err = GetFormat(bubble ? 150 : 282, 0, 0, options, size); err > 0) return err;
    std::memcpy(frame, options + at, sizeof *frame);
    return 0;
  }
  if (legend != 1 && legend != 2) return 1;
  tLegendInfo l{};
  int16_t err = GetFormat(legend == 1 ? kLegendItem : kOverlayLegendItem, 0, 0, &l, sizeof l);
  if (err) return err == kChartLegendDefault ? int16_t(-1) : err;
  if (legend == 1 && BadLegendOffset(&theChart.plotFrame, &l)) FixBadLegendOffsets(&l, kLegendFramePart);
  *frame = l.frame;
  return 0;
}

// The same frame goes in as old and new with byUser 0, so a chart or overlay legend that follows
// its plot frame keeps its self-placing and size-to-fit flags.
int16_t SetOneLegendFrame(const LargeRect* frame, int16_t legend) {
  if (legend == 3 && (theChartType == kBubbleKind || theChartType == kXYVectorKind || theChartType == kRTVectorKind)) {
    CallEntry(gSizeLegend, &SizeLegendServices::setBubbleLegendFrame, frame, frame, uint16_t(0));
    return 0;
  }
  if (legend == 3 && WhiskerLegendKind()) {
    CallEntry(gWhiskerLegend, &WhiskerLegendServices::setWhiskerLegendRect, frame, frame, uint16_t(0));
    return 0;
  }
  if (legend != 1 && legend != 2) return 1;
  return SetLegendRect(theChartID, frame, legend == 1 ? kLegendFramePart : kOverlayFramePart, 0, frame);
}

int16_t SetLegendRect(int16_t chartId, const LargeRect* frame, int16_t part, int16_t byUser, const LargeRect* old) {
  if (int16_t err = SetFormatGlobals(chartId); err > 0) return err;
  if (part == 237 || part == 238) {
    CallEntry(gSizeLegend, &SizeLegendServices::setBubbleLegendFrame, old, frame, uint16_t(byUser));
    return 0;
  }
  if (part == 286 || part == 287) {
    CallEntry(gWhiskerLegend, &WhiskerLegendServices::setWhiskerLegendRect, old, frame, uint16_t(byUser));
    return 0;
  }
  if (part != kLegendFramePart && part != kOverlayFramePart) return 0;
  int16_t item = part == kLegendFramePart ? kLegendItem : kOverlayLegendItem;
  tLegendInfo l{};
  int16_t err = GetFormat(item, 0, 0, &l, sizeof l);
  // Without a stored record there is nothing to update; ReadLegend works out the defaults when the
  // legend is next built.
  if (err == kChartLegendDefault || err == -1) return 0;
  if (err) return err;
  int32_t height = frame->bottom - frame->top, width = frame->right - frame->left;
  LargePoint c = LegendReferenceCorner();
  // A user's resize gives up size-to-fit and a move of the top left corner gives up self-placing,
  // so later builds keep what the user chose. Without byUser, old is not read here.
  if (byUser) {
    if (height != l.height || width != l.width) l.flags &= ~kLegendSizeToFit;
    if (frame->top != old->top || frame->left != old->left) l.flags &= ~kLegendAutoPlace;
  }
  // The offsets are taken from the same corner FrameFromOffsets adds them to, so the stored frame
  // comes out as asked.
  l.vOffset = frame->top - c.v;
  l.hOffset = frame->left - c.h;
  l.height = height;
  l.width = width;
  FrameFromOffsets(&l);
  err = SetFormat(item, 0, 0, &l, sizeof l);
  return err > 0 ? err : 0;
}
