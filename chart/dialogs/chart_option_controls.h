// Controls the chart option dialogs share: the wall-depth counter with its
// all-walls and one-wall choice and walls pop-up, the back-plane and flat
// ticks checkboxes of the 3-D options record, the statistics controls of
// the histogram, ogive and Pareto dialogs, the stack-from radio pair, and
// small text routines and key filters. Fixed item numbers are part of the
// contract with the dialogs' item lists.
#pragma once

#include <cstdint>

#include "chart/engine/options_3d.h"
#include "platform/menus/menus.h"
#include "ui/dialogs/dialog_items.h"

struct WindowClickParams;

// The six wall depths of the 3-D options record (1/256 point), in their
// stored order: the depth fields 1 to 6 the wall controls read and write.
constexpr int32_t tOptions3d::*kWallDepthFields[6] = {&tOptions3d::bottomDepth, &tOptions3d::westDepth,
                                                       &tOptions3d::northDepth,  &tOptions3d::topDepth,
                                                       &tOptions3d::eastDepth,   &tOptions3d::southDepth};

enum : uint32_t {
  kWallWest = 0x2, kWallNorth = 0x4, kWallBottom = 0x8, kFlatTicks = 0x20, kFlatLabels = 0x40,
  kWallSouth = 0x800, kWallTop = 0x1000, kWallEast = 0x2000,
};
// Items of the wall depth controls.
enum : int16_t { kWallsAll = 16, kWallsOne = 17, kWallsPopup = 18, kWallDepth = 19 };
constexpr int16_t kAllWalls = 7;
// The deepest wall the counter offers, in points: ×256 still fits 32 bits.
constexpr double kDeepestWall = 8388607;

// Wall depth.
int16_t FindWhichWall(DialogItemListH items, const tOptions3d* record, int16_t init);
void SetPreviousWall(int16_t wall);
void InitWallDepthCounters(DialogItemListH items, const tOptions3d* record, int16_t wall, int16_t full);
int16_t SaveWallDepthCounters(DialogItemListH items, tOptions3d* record, int16_t wall);
int16_t WallSelectionClick(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t WallPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click);

// Back planes and flat ticks and labels.
int16_t BackPlaneInit(DialogItemListH items, const tOptions3d* record);
int16_t BackPlaneSave(DialogItemListH items, tOptions3d* record);
int16_t FlatTicksLabelsInit(DialogItemListH items, const tOptions3d* record);
int16_t FlatTicksLabelsSave(DialogItemListH items, tOptions3d* record);

// Statistics controls (flag bits: 0x4 percentage, 0x2 ogive, 0x1 cumulative sum).
int16_t InitStatisticalPercentageCheckBox(DialogItemListH items, int16_t item, uint32_t flags);
int16_t SaveStatisticalPercentageCheckBox(DialogItemListH items, int16_t item, uint32_t* flags);
int16_t WidthCounterSave(DialogItemListH items, int16_t item, double* width);
int16_t InitShowOgive(DialogItemListH items, int16_t item, uint32_t flags);
int16_t SaveShowOgive(DialogItemListH items, int16_t item, uint32_t* flags);
int16_t ShowOgiveClick(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t InitOgiveSumPopup(DialogItemListH items, int16_t regularItem, int16_t switchedItem, uint32_t flags);
int16_t SaveOgiveSumPopup(DialogItemListH items, int16_t item, uint32_t* flags);
int16_t OgiveSumPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t OgiveSwitchAxesClick(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t InitParetoSortPopup(DialogItemListH items);
int16_t SaveParetoSortPopup(DialogItemListH items, int16_t item);

// Stack from zero (the zero item) or from the axis (zero item - 1).
int16_t InitStackFrom(DialogItemListH items, int16_t zeroItem, int16_t axisItem);
int16_t SaveStackFrom(DialogItemListH items, int16_t zeroItem, int16_t axisItem);
int16_t ClickStackFromZero(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t ClickStackFromAxis(DialogItemListH items, int16_t item, WindowClickParams* click);

// Pop-up draw procedures (items' draw procedures: list, item, update):
// a data-sheet column's label (column = value + gl_firstItemOffset + 1 of
// sheet gl_sheetId), a series' label (a divider entry after the base
// series when there is an overlay), and a custom graphics menu's entry.
void DrawCustomTextPopup(DialogItemListH items, int16_t item, const Rect* update);
void DrawCustomTextPopupToo(DialogItemListH items, int16_t item, const Rect* update);
void DrawGraphicsPopup(DialogItemListH items, int16_t item, const Rect* update);
// A picture pop-up whole: its box and arrow the item wide, the chosen
// entry's picture in it.
void DrawPicturePopup(DialogItemListH items, int16_t item, const Rect* update);

// Text routines.
void ChangeBorderText(DialogItemListH items, int16_t stringIndex, int16_t item);
void ChangeRadioText(DialogItemListH items, int16_t stringIndex, int16_t item);
// Key filter of numeric text items: 1 for the digits, else 0.
int16_t IntegerTextFilter(DialogItemListH items, int16_t item, char character);
// Enable procedure of the scrollable custom menus.
int16_t GeneralEnableItem(MenuRef menu, int16_t item);
