// The chart advisor's dialog: a short list of suggested chart templates
// with a preview of the one picked, and five groups of option buttons that
// steer the ranking (advisor_scoring.h). It is the second panel of the New
// Chart dialog and a dialog of its own ('DLGI' 8001 for both).
//
// The options live in a radio table kept for the whole run: set from the
// preferences at start-up, read into caData when the advisor is set up and
// on every click, derived from the data when the advisor opens, and saved
// in the preferences when the dialog of its own ends with a choice.
#pragma once

#include <cstdint>

#include "chart/objects/advisor_data.h"
#include "chart/objects/advisor_settings.h"
#include "chart/objects/gallery_records.h"  // ChartAdvisorSettings
#include "foundation/dispatch.h"             // WindowClickParams
#include "ui/dialogs/dialog_items.h"
#include "ui/dialogs/lister.h"

constexpr int16_t kAdvisorDialog = 8001;  // 'DLGI'
constexpr int16_t kAdvisorDefaultPicture = 1000;  // 'PICT': no suggestion

// Items of the advisor.
enum : int16_t {
  kAdvisorOK = 1, kAdvisorCancel = 2, kAdvisorUse = 3,
  kAdvisorOption1 = 7,   // four buttons
  kAdvisorOption2 = 12,  // three buttons each from here
  kAdvisorOption3 = 16,
  kAdvisorOption4 = 20,
  kAdvisorOption5 = 24,
  kAdvisorList = 28,
  kAdvisorPreview = 30,
};
constexpr int16_t kAdvisorRadioItems = 28;  // the table's entries, its end included

extern ChartAdvisorSettings caData;  // the advisor's settings, from the preferences
extern int16_t caRadioData[kAdvisorRadioItems];  // 0 no radio, 1 off, 2 on, -1 the end
extern DialogItemListH caDialogData;
extern WindowRef caWindow;  // the New Chart dialog while the advisor is its panel
extern ListerHandle caList;
extern int16_t lastSuggestedChartSelection;  // the slot shown in the preview, -1 none

// 1 when ready; 0 without rule data or usable data. Without items only the
// rule data and the data description are made (the gallery's use).
int16_t InitChartAdvisorDialog(DialogItemListH items, WindowRef dialog, int16_t restricted, int16_t asPanel);
// The dialog of its own; its result item (1 when it could not be made). On
// items 1 and 3 the chosen suggestion's class goes to CurrentClass and its
// position in the class to *currentItem (when given), and the options to
// the preferences.
int16_t RunChartAdvisorDialog(int16_t restricted, int16_t* currentItem);
int16_t DeleteChartAdvisorDialog(DialogItemListH items);
int16_t SaveChartAdvisorDialog(DialogItemListH items, void* panel);
int16_t UpdateChartAdvisorDialog(ChartAdvisorSettings* settings, int16_t fromData);
void InitSuggestedChartList(DialogItemListH items);
void DrawSuggestedChartList(ListerHandle lister, int16_t row);
void ClickAfterSuggestedChartList(ListerHandle lister, int16_t row);
void DrawChartType(ControlRef pane, int16_t part);
int16_t ClickChartType(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t AdvisorRadioClick(DialogItemListH items, int16_t item, WindowClickParams* click);
void SetChartAdvisorButton(int16_t value, int16_t firstItem);
int16_t ReadChartAdvisorButton(int16_t* value, int16_t firstItem);
int16_t ReadChartAdvisorSettings(ChartAdvisorSettings* settings);
void UpdateChartAdvisorPrefs(const ChartAdvisorSettings* settings);
// The chosen suggestion's menu class and its position within the class;
// false (both left alone) when no suggestion is selected.
bool GetClassAndItem(int16_t* menuClass, int16_t* item);
