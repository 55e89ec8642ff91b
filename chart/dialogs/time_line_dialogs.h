// The two dialogs of a time-line chart. The options dialog ('DLGI' 5004)
// switches the date axis between horizontal and vertical, turns the
// automatic placement of the event labels on or off (remembered for each
// direction of the axis) and shows only the data parts. The event-tick
// dialog ('DLGI' 5001) chooses the side of the ticks and labels from a
// pop-up of two pictures and sets the near, mid and far lengths of the
// ticks in whole points, with a small diagram of the tick's shape.
#pragma once

#include <cstdint>

#include "platform/menus/menus.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kTimeLineOptionsDialog = 5004, kTimeLineOptionsTitle = 74;
constexpr int16_t kEventTickDialogId = 5001, kEventTickTitle = 86;
constexpr int16_t kWhichSideMenu = 91;
constexpr int16_t kSideIconsHorizontal = 5030, kSideIconsVertical = 5040;

// Items of 'DLGI' 5004.
enum : int16_t { kTLShow = 3, kTLDataOnly = 5, kTLVertical = 6, kTLAutoPlace = 7 };
// Items of 'DLGI' 5001.
enum : int16_t { kETShow = 3, kETSide = 5, kETFar = 7, kETMid = 8, kETNear = 9, kETDiagram = 10 };

// The lengths a counter takes, in points, typed or stepped.
constexpr double kTickLengthMaximum = 50;

extern int16_t gl_eventPopupNumber, gl_farCounterNumber, gl_midCounterNumber, gl_nearCounterNumber,
    gl_diagramNumber;

// 1 when the chart changed, 0 when not, or the dialog code to go on to.
int16_t TimeLineOptionsDialog(int16_t level, WindowRef chartWindow);
int16_t EventTickDialog(int16_t level, WindowRef chartWindow);

int16_t InitTimeLineOptionsDialog(DialogItemListH items);
int16_t SaveTimeLineOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeTimeLineOptionsDialog(DialogItemListH items);
int16_t InitEventTickDialog(DialogItemListH items);
int16_t SaveEventTickDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeEventTickDialog(DialogItemListH items);

void TextAutoMoveCheckboxSave(DialogItemListH items, int16_t item);
int16_t SaveTimeLineAxesSwitch(DialogItemListH items, int16_t item, int16_t overlay);
void IncrementEventTickLengthCounter(DialogItemListH items, int16_t item, int16_t direction);
void EventTickLengthTextAdjust(DialogItemListH items, int16_t item);
void DrawEventTickLengthDiagram(DialogItemListH items, int16_t item, const Rect* update);
void DrawWhichSidePopup(MenuRef menu, const Rect* rect, int16_t entry, intptr_t drawingData);
void GetWhichSidePopupSize(MenuRef menu, int16_t* count, int16_t* width, int16_t* height);
