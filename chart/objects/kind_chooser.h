// The chart-kind chooser: the small modal dialog ('DLGI' 1498) in which an
// existing chart's kind is changed. A pop-up (menu 46, one item per menu
// class) opens a grid submenu of template pictures for each class (menu
// 200 + class); the chosen template is shown as an example beside it, a
// check box keeps a three-dimensional chart's view, and a button asks the
// chart advisor.
//
// The catalogue (template_collection.h) and the menus exist only while the
// chooser, or the overlay options dialog that shares this machinery, is
// open: ConstructChartMenu builds both, TossChartMenu frees both. The
// current template (CurrentClass, CurrentItem) and the remembered choices
// of each selector last for the run of the program.
#pragma once

#include <cstdint>

#include "chart/engine/chart_creation.h"  // TemplateDesc
#include "foundation/chart_kinds.h"
#include "chart/objects/template_collection.h"
#include "platform/menus/menus.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/dialog_items.h"

// What the chooser needs of the application shell and of the chart
// advisor. Each may be null.
struct KindChooserServices {
  // Makes menu a grid of rows x columns template pictures with count items;
  // the cells are drawn from ReturnInfo.
  void (*makePictureMenu)(MenuRef menu, int16_t rows, int16_t columns, int16_t count);
  // Lets go of what makePictureMenu gave the menu, before it is disposed of.
  void (*releasePictureMenu)(MenuRef menu);
  // The chart advisor dialog (text data when textData is set): 3 or more
  // when it left its choice in CurrentClass and CurrentItem. Null: the
  // advisor's own dialog, and its data freed when the chooser closes.
  int16_t (*runAdvisor)(int16_t textData);
  // Whether a window of the window table is a template library window other
  // than the standard library window.
  bool (*isUserLibraryWindow)(WindowRef window);
};
void SetKindChooserServices(const KindChooserServices* services);  // null removes them
const KindChooserServices& KindChooserServicesNow();

constexpr int16_t kChooserDialog = 1498;  // 'DLGI'
constexpr int16_t kClassMenu = 46;
constexpr int16_t kClassSubmenuBase = 200;  // submenu of class c: 200 + c

// Items of the chooser.
enum : int16_t {
  kChooserOK = 1,
  kChooserExample = 4,
  kChooserPopup = 6,
  kChooserRotation = 9,
  kChooserAdvisor = 10,
};

// Selectors of the remembered choice.
enum : int16_t {
  kRememberTextPlot = 1,
  kRememberDataChange = 2,
  kRememberTextChange = 3,
  kRememberNothing = 4,
  kRememberDataPlot = 5,  // and any other value
};

extern int16_t CurrentItem;  // position of the current template in its class, from 0
extern ChartKind OldChartType;
extern DialogItemListH DialogData;
extern uint32_t ClassEnable;  // bit (class - 1) for every class with templates

// 1 when a template was chosen (OK, or through the advisor) and copied to
// *result; *rotation becomes 1 when the rotation option was enabled and on,
// and is not touched otherwise. 0 when cancelled or the chooser could not
// open (fewer than two templates pass the filter, no dialog).
int16_t ChangeChartTypeDialog(int16_t kind, TemplateDesc* result, int16_t* rotation);

// The catalogue through the filter, sorted and indexed, with all menus
// built: 1; 0 when collecting fails (nothing to toss then).
int16_t ConstructChartMenu(TemplateFilter filter, intptr_t argument);
void TossChartMenu();
int16_t BuildAllMenus();
int16_t MakeAMenu(int16_t menuId);
int16_t SetLibMenuNames(MenuRef menu, int16_t firstItem, int16_t count);
void TossAllMenus();
void TossMyMenu(int16_t menuId);
// Copies the descriptor of the template at position (from 0) of the class
// of submenu menuId; 1, or 0 when there is no such template.
int16_t ReturnInfo(int16_t menuId, int16_t position, TemplateDesc* out);

void SetInitialChart(int16_t selector, int16_t kind);
void SaveInitialChart(const TemplateDesc* descriptor, int16_t selector);
// Finds the entry named name (letter case ignored, accents significant) of
// library file saveResFileID; with none and saveResFileID 0, the first
// entry. 1 with *out and *position (within its class) filled, else 0.
int16_t ScanChartNames(const uint8_t* name, TemplateDesc* out, int16_t* position);
// Forgets every remembered choice (a new run of the program).
void ForgetInitialCharts();

// The chooser's catalogue filter: the templates a chart of kind may change to.
int16_t FilterChanges(const TemplateDesc* descriptor, intptr_t kind);

int16_t HPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t APopupClick(DialogItemListH items, int16_t item, WindowClickParams* click);
void DrawTypePopup(DialogItemListH items, int16_t item, const Rect* update);
void DrawExample(DialogItemListH items, int16_t item, const Rect* update);
void DoRotateCheck();
