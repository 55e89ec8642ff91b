// The chart gallery panel of the New Chart dialog: its settings record
// PlotRec (kept in the preferences at byte 1060), the set-up when the panel
// is entered, the click procedure of its items, reading the settings back,
// saving on OK and releasing on exit, and the destination pop-up (menu 71).
//
// The gallery shows the template catalogue (template_collection.h) in
// catalogue order. A gallery cell is (row, column) of the icon grid, three
// rows high, filled column by column: position = column * 3 + row.
#pragma once

#include <cstdint>

#include "chart/engine/chart_creation.h"  // TemplateDesc
#include "chart/objects/gallery_records.h"
#include "chart/objects/plot_info_prefs.h"
#include "platform/menus/menus.h"
#include "ui/dialogs/dialog_items.h"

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

// What the panel needs of other subsystems; each may be null.
struct NewChartDialogServices {
  // Opens a template library through the Open dialog; 1 when one was opened.
  int16_t (*openLibrary)();
  // Shows the library windows again, or hides them.
  void (*hideShowLibraries)(int16_t show);
};
void SetNewChartDialogServices(const NewChartDialogServices* services);  // null removes them
const NewChartDialogServices& NewChartDialogServicesNow();
