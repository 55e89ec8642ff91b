// The records of the New Chart dialog's gallery panel: its settings record
// PlotRec (kept in the preferences at byte 1060) with the advisor's settings
// and the chart titles around it, the panel's items and option flags, and a
// gallery cell. The panel itself is in new_chart_dialog.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "chart/engine/chart_creation.h"       // TemplateDesc
#include "chart/kinds/2d/histogram_binning.h"  // BinInfoRec

constexpr int16_t kGalleryPanel = 8008;   // 'DLGI' of the panel
constexpr int16_t kChartPageMenu = 71;    // the destination pop-up's menu
constexpr int16_t kPlotInfoOffset = 1060;  // of the preferences record

// Option flags of PlotRec.
enum : uint32_t {
  kPlotCategoryBoxes = 0xFF800000,  // items 7 to 15: item n is bit 38 - n
  kPlotIconView = 0x00200000,       // radio 5 (clear: list view, radio 6)
  kPlotFirstOrdering = 0x00100000,  // radio 17 (clear: radio 18)
  kPlotBuildAtOnce = 0x00040000,    // item 22
  kPlotWholeSheetFlag = 0x00020000,  // item 23
  kPlotSampleData = 0x00010000,     // item 24
  kPlotAdvisorA = 0x00008000,       // item 26
  kPlotAdvisorB = 0x00004000,       // item 27
  kPlotDefaultFlags = 0xFFB4C000,
};

// Items of the panel.
enum : int16_t {
  kItemIconView = 5, kItemListView = 6,
  kItemFirstCategory = 7, kItemLastCategory = 15,
  kItemOrdering1 = 17, kItemOrdering2 = 18,
  kItemPreview = 19,
  kItemDestination = 21,
  kItemBuildAtOnce = 22, kItemWholeSheet = 23, kItemSampleData = 24,
  kItemAdvisorA = 26, kItemAdvisorB = 27,
  kItemShowAll = 28, kItemGallery = 29, kItemTemplateName = 30,
  kItemOpenLibrary = 33,
  kItemNoCategories = 40,  // pseudo item: all category boxes off
};

// A gallery cell: row, then column; (-1, -1) none.
struct GalleryCell {
  int16_t row;
  int16_t column;
};

#pragma pack(push, 2)
struct PlotRec {
  uint32_t flags;
  GalleryCell cell;
  TemplateDesc chosen;
  uint16_t optionWord;   // 1 build at once, 2 the whole data sheet
  int16_t destination;   // 1 a new page, 3 and up the pages in menu order
};
// The gallery's ordering and filter settings: five words and a category
// mask (bit c is gallery category c).
struct ChartAdvisorSettings {
  int16_t words[5];
  uint32_t categories;
};
struct CAttrRec {
  uint8_t titles[4][128];  // length-prefixed; the second to fourth are chart titles
};
struct PlotInfoRec {
  PlotRec plot;
  CAttrRec attributes;
  BinInfoRec bins;
  ChartAdvisorSettings advisor;
};
#pragma pack(pop)
static_assert(sizeof(PlotRec) == 314, "PlotRec is 314 bytes");
static_assert(sizeof(ChartAdvisorSettings) == 14, "ChartAdvisorSettings is 14 bytes");
static_assert(sizeof(PlotInfoRec) == 876, "PlotInfoRec is 876 bytes");
static_assert(offsetof(PlotInfoRec, bins) == 826, "the binning settings follow the titles");
