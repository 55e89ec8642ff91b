// The chart gallery panel of the New Chart dialog: its settings record
// PlotRec (kept in the preferences at byte 1060), the set-up when the panel
// is entered, the click procedure of its items, reading the settings back,
// saving on OK and releasing on exit, and the destination pop-up (menu 71).
//
// The gallery shows the template catalogue (template_collection.h) in
// catalogue order. A gallery cell is (row, column) of the icon grid, three
// rows high, filled column by column: position = column * 3 + row.
#pragma once

#include <cstddef>
#include <cstdint>

#include "chart/engine/chart_creation.h"  // TemplateDesc
#include "chart/kinds/2d/histogram_binning.h"  // BinInfoRec
#include "chart/objects/plot_info_prefs.h"
#include "platform/menus/menus.h"
#include "ui/dialogs/dialog_items.h"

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

extern PlotRec plotInfo;
extern ChartAdvisorSettings Cas;
extern int16_t PltDlgSettings[29];  // by item number 5 to 28
extern int16_t PltDlgRadioData[31];
extern DialogItemListH PlotDialogData;
extern WindowRef DialogWindow;
extern int16_t FrontToken;
extern int16_t MenuStartItem;
extern TemplateDesc* LastSelection;
extern GalleryCell LastCell, OldCell;
extern int16_t FirstTime, ResetTime;
extern int16_t st_currentValue;  // 5 icon view, 6 list view
extern int16_t CurrentClass;     // shared with the chart-kind chooser; 1 at start

// A fresh PlotRec: the default flags, no cell, every other byte 0.
void DefaultPlotRec(PlotRec* out);
// The preferences' copy in and out (the prefs file's chart services). A
// template of a template library is dropped on the way in: its library file
// reference belonged to the run that saved it.
void TakePlotInfo(const uint8_t (&stored)[314]);
void GivePlotInfo(uint8_t (&stored)[314]);

int16_t InitPlotDialog(DialogItemListH items, WindowRef dialogWindow, int16_t hosted);
int16_t ClickAfterProc(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t SetPlotDialogSettings(DialogItemListH items);
int16_t ReadPlotDialogSettings(DialogItemListH items);
int16_t CheckSettings(DialogItemListH items, int16_t first, int16_t limit, int16_t changed);
void SetChartAdvisorData();
int16_t SavePlotDialog(DialogItemListH items, void* panel);
int16_t DeletePlotDialog(DialogItemListH items, int16_t final);
int16_t SetShellButtons(int16_t enable, int16_t special);
MenuRef LocalBuildChartWindowMenu(int16_t menuId);
int16_t PlotChartDescription();

// The gallery: the chart type list filtered and ordered by Cas, answering
// the number of entries that pass; the catalogue entry and the gallery
// category (the base record's) of a gallery position.
int16_t SortGallery();
TemplateDesc* GalleryTemplateAt(int16_t position);
int16_t GalleryCategoryAt(int16_t position);
// The template a gallery cell or a cell number (from 0) shows; null none.
TemplateDesc* CellToTemplatePtr(GalleryCell cell);
TemplateDesc* IndexToTemplatePtr(int16_t n);

// What the panel needs of other subsystems; each may be null.
struct NewChartDialogServices {
  // Opens a template library through the Open dialog; 1 when one was opened.
  int16_t (*openLibrary)();
  // Shows the library windows again, or hides them.
  void (*hideShowLibraries)(int16_t show);
};
void SetNewChartDialogServices(const NewChartDialogServices* services);  // null removes them
const NewChartDialogServices& NewChartDialogServicesNow();
