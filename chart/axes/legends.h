// Legends: a framed block of cells, one per series (or per category for
// pie-like kinds), each with a swatch of the series' graphic -- a box, a
// line, a symbol, or a line with a symbol -- and the series name from the
// data sheet, laid out in rows and columns inside the stored legend frame.
// A chart may have a base legend (item 96) and a legend of its overlay
// (item 116). Built at the end of every chart build; the chart objects move
// and resize legends through SetLegendRect.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

#pragma pack(push, 2)
// Format items 96 (base legend) and 116 (overlay legend).
struct tLegendInfo {
  int32_t vOffset;        // frame top minus the reference corner's v
  int32_t hOffset;
  int32_t height;
  int32_t width;
  LargeRect frame;        // 16: recomputed from the four above at every build
  uint32_t flags;         // 32: cell and layout flags
  int32_t gap;            // 36: extra room between swatch and text
  int16_t state;          // 40: 0x1 overlay, 0x2 overlay switched in, 0x4 separate overlay legend,
                          //     0x8 this is the overlay legend, 0x10 measuring pass
  int32_t swatchColumn;   // 42: the widest swatch
  int16_t first, last;    // 46, 48: series (or categories) shown
  int16_t division;       // 50: first series of the overlay
  int16_t overlayKind;    // 52
  int32_t swatchWidth;    // 54
  int32_t swatchHeight;   // 58
};
#pragma pack(pop)
static_assert(sizeof(tLegendInfo) == 62, "tLegendInfo is 62 bytes");

// Persistent layout flags.
enum : uint32_t {
  kLegendRewrapped = 0x10000,
  kLegendSizeToFit = 0x20000,
  kLegendNoRewrap = 0x40000,
  kLegendAutoPlace = 0x80000,
};
enum : int16_t { kLegendItem = 96, kOverlayLegendItem = 116, kLegendFramePart = 41, kOverlayFramePart = 118 };

// The cells being laid out: height and width of each, later its row and column.
extern Handle hCellSizes;
extern int16_t CellSizeCount;

struct LegendLayout {
  int16_t rows, columns, fullColumns;
  Handle edges;    // columns + 1 left edges
  Handle centres;  // rows + 1 row centres
};

// The size legend of the bubble kinds, which keeps its frame in the kinds'
// options; the round chart kinds install it (null: none).
struct SizeLegendServices {
  int16_t (*buildSizeLegend)(const LargePoint* corner, uint16_t autoAllowed);
  void (*setBubbleLegendFrame)(const LargeRect* oldFrame, const LargeRect* newFrame, uint16_t byUser);
};
void SetSizeLegendServices(const SizeLegendServices* services);
const SizeLegendServices& SizeLegendServicesNow();

// The glyph legend of the whisker, candle and volume-whisker kinds, which
// keeps its frame in their options (parts 286 and 287); the special chart
// kinds install it (null: none).
struct WhiskerLegendServices {
  int16_t (*buildWhiskerLegend)(const LargePoint* corner, uint16_t keepOffset);
  void (*setWhiskerLegendRect)(const LargeRect* oldFrame, const LargeRect* newFrame, uint16_t byUser);
};
void SetWhiskerLegendServices(const WhiskerLegendServices* services);
const WhiskerLegendServices& WhiskerLegendServicesNow();

int16_t BuildLegend();
int16_t BuildOneLegend(tLegendInfo* legend, int16_t defaulted);
int16_t GetLegendDefaults(tLegendInfo* legend, int16_t item);
int16_t GetLegendSeriesRange(int16_t chartId, int16_t partId, int16_t* first, int16_t* last);
int16_t GetOneLegendFrame(LargeRect* frame, int16_t legend);
int16_t SetOneLegendFrame(const LargeRect* frame, int16_t legend);
int16_t SetLegendRect(int16_t chartId, const LargeRect* frame, int16_t partId, int16_t byUser, const LargeRect* old);
// A stored legend whose offsets or frame lie far from the plot frame (an
// older notebook's, or one spoilt) is implausible; the repair takes the
// frame from where the front page's chart drew its legend.
int16_t BadLegendOffset(const LargeRect* frame, const tLegendInfo* legend);
int16_t FixBadLegendOffsets(tLegendInfo* legend, int16_t partId);
// The corner a legend's offsets count from: the three-dimensional origin of
// a 3-D chart's options, else the plot frame's top-left.
LargePoint LegendReferenceCorner();

int16_t InitLegendFlags(tLegendInfo* legend);
int16_t InitSetCellSize(const tLegendInfo* legend);
int16_t BuildLegendFrame(const LargeRect* frame, int16_t partId);
int16_t BuildLegendCells(tLegendInfo* legend, int16_t defaulted);
int16_t BuildALegendCell(tLegendInfo* legend, int16_t series, const LargeRect* cell, int16_t defaulted);
void OrderCellSize(const tLegendInfo* legend);
int16_t GetLegendColumns(const tLegendInfo* legend, LegendLayout* layout);
int16_t GetLegendLocations(tLegendInfo* legend, LegendLayout* layout, int16_t defaulted);
int16_t MoveLegendElements(const LegendLayout* layout, const tLegendInfo* legend);
int16_t LegendCellSize(int16_t cell, int32_t height, int32_t width, int16_t defaulted);
