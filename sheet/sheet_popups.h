// The sheet pop-up menus and choosing sheets: the menu of one family of
// sheets or drawings (pop-up kinds 1 data sheets, 2 text sheets, 3 drawing
// pages, 4 backgrounds, 5 and 7 templates, 6 sorter sheets), choosing an
// item, the remembered sheet of a family, the previous and next sheet, new
// sheets, the small pop-ups of the button strip, and the sheet-labels
// command.
#pragma once

#include <cstdint>

#include "document/sheet_tokens.h"
#include "platform/graphics/geometry.h"
#include "platform/menus/menus.h"
#include "platform/windows/windows.h"

constexpr MenuID kSheetPopupMenu = 68;
constexpr MenuID kScaleMenu = 73;
constexpr MenuID kSorterMenu = 130;
constexpr MenuID kThumbnailMenu = 131;
constexpr int16_t kPopupTitleList = 1300;
constexpr int16_t kDefaultBackgroundItem = 8;
constexpr uint32_t kHeldPressTicks = 15;
// Waits while the button stays down, up to the held-press time; true when
// it was released in that time (a click), false for a press held.
bool QuickClick();

// The background editor's state: 0 when no background or template is being
// edited, the view to return to, and the page and background being edited.
extern int16_t EditingBackground;
extern ASheetToken fromSheet;
extern int16_t PageID;
extern int16_t BackgroundID;
extern int16_t PromptingForTemplate;

MenuRef GetSheetPopupMenuHandle();
// The strip's own menus (73 scale, 130 sorter, 131 thumbnails); 0 missing.
MenuRef GetStripMenu(MenuID id);
int16_t BuildASheetMenu(int16_t kind, MenuRef menu, int16_t header);
int16_t BuildReturnMenu(MenuRef menu, ASheetToken token);
int16_t AdjustPickPopUp(MenuRef menu, Point* point);
void DoPickSheetMenusUp(int16_t kind, Point point);
void PickSheet(int16_t kind, int16_t item);
int16_t PopupItemToSheetID(int16_t kind, int16_t item);
int16_t PopupItemToDrawID(int16_t kind, int16_t item);
// name: length-prefixed UTF-8.
int16_t DoPickSheetByName(int16_t kind, const unsigned char* name);
void DoPickSheetMenus(int16_t kind);
void DoSorterPopUp(int16_t kind, Point point);
int16_t DoScalePopUp(WindowRef window, Point point, const Rect& buttonRect);
int16_t DoSeriesPopUp(WindowRef window, Point point);
int16_t DoImportPopUp(WindowRef window, Point point, int16_t flag);
int16_t ChooseNewSheet(int16_t kind);
int16_t PreviousOrNextSheet(int16_t direction);
int16_t ShowSheetLabelsCheck(MenuRef menu, uint32_t command);
int16_t ToggleShowSheetLabels(uint32_t command);
