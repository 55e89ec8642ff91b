// The three-dimensional axis labels dialog ('DLGI' 4027): for one axis of a
// 3-D chart, the tick labels and the title along each of the four box
// edges beside it -- shown or not, automatic rotation, rotation, twist and
// the title's text -- for all four edges at once or one chosen in the edge
// pop-up. Every change is written at once; Cancel puts the format list
// (and a title cell of the data sheet the dialog wrote) back.
#pragma once

#include <cstdint>

#include "chart/kinds/3d/edge_records.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/windows/window_state.h"

constexpr int16_t kLabels3DDialogId = 4027;
constexpr int16_t kLabelTwistMenu = 247;
constexpr int16_t kDifferingTitles = 30;  // string of list 4021

// Items of 'DLGI' 4027.
enum : int16_t {
  kL3Show = 3, kL3Title = 5, kL3AllLines = 7, kL3OneLine = 8, kL3LinePopup = 9, kL3LabelsShown = 11,
  kL3LabelsAuto = 12, kL3LabelRotation = 13, kL3LabelTwist = 14, kL3TitleShown = 16, kL3TitleAuto = 17,
  kL3TitleRotation = 18, kL3TitleTwist = 19, kL3FromCells = 20,
};

struct LabelLines3d {
  int16_t lines[4];
  int16_t labelItem, titleItem;
};
LabelLines3d LabelLinesOf(int16_t axis);

// 1 when the chart changed, 0 when not, or the chart-menu code to go on to.
int16_t Labels3DDialog(WindowRef chartWindow, int16_t chartId, int16_t axis);

int16_t Init3DLabelsDialog(DialogItemListH items);
int16_t Save3dLabelsDialog(DialogItemListH items, int16_t hitItem, Handle snapshot);
void Dispose3dLabelsDialog(DialogItemListH items);
int16_t Update3dLabelsDialogForOne(DialogItemListH items);
int16_t Update3dLabelsDialogForAll(DialogItemListH items);
// The twist pop-up's entry for a record: 1 and 2 the twist modes, else the
// twist's quarter turns + 3.
int16_t TwistEntry(uint32_t flags, int16_t twist);
