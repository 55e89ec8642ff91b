// The View menu's commands: the view scale of drawing windows (and the
// thumbnail size of the sorter's slide view), going to the drawing, data and
// sorter views, going to a numbered sheet, the previous and next sheet or
// view group, and the small window tests the save question and the print
// dialog use.
//
// A view scale is a 32-bit ratio: numerator in the high 16 bits,
// denominator in the low 16 bits (0x10001 is 100 %, -1 fits the page to
// the window). A slide reduction keeps a divisor (1 or 3) in its low 16 bits
// and a step count in its high 16 bits; it stands for the thumbnail size
// 8 x divisor / steps.
#pragma once

#include <cstdint>

#include "platform/menus/menus.h"
#include "platform/windows/windows.h"
#include "sheet/sheet_services.h"

constexpr int16_t kGoToSheetDialog = 1605;
constexpr uint32_t kDefaultReduction = 0x40001;  // divisor 1, 4 steps

// Items 1 to 7 of the scale menu (menu 73).
extern const uint32_t MenuScales[7];

uint32_t ScaleCommandToScale(MenuCommand command);
uint32_t ScaleCommandToReduction(MenuCommand command);
MenuCommand ReductionToCommandNumber(uint32_t reduction);
inline uint32_t MakeReduction(int16_t divisor, int16_t steps) { return (uint32_t(uint16_t(steps)) << 16) | uint16_t(divisor); }

// The scale commands ('SCL1' ... 'SCLF'): the slide view takes the
// command's reduction, a drawing window its scale; 1.
int16_t DoScaleView(MenuCommand command);
// The sorter's slide view takes the reduction (nothing when it has it).
void SetSlideViewScale(uint32_t reduction);
// The size pop-up of the slide views and its check.
int16_t ChangeViewSize(int16_t item);
int16_t ViewSizeChk(MenuRef menu);
// The scale pop-up of the drawing window's strip: item n takes entry n - 1
// of MenuScales; the check marks the item of the window's scale (8 when
// none) and answers it, 0 when the window has no view scale.
int16_t ScaleItemDo(int16_t item);
int16_t ScaleItemCheck(MenuRef menu, MenuCommand command);

// The views of a notebook, as the window classes switch between them; 1.
int16_t GotoDrawView(WindowRef window);
int16_t GotoDataView(WindowRef window);
int16_t GotoSorterView(WindowRef window);

// Go to Sheet or Page: the number dialog over the sheets of the front
// sheet's kind (1 data, 3 pages); negative kinds skip bringing the page
// order up to date. The count, with the front one's position in *current.
int16_t CountGotoItems(WindowRef window, int16_t kind, int16_t* current);
int16_t ViewMenuGoToCheck(MenuRef menu, MenuCommand command);
int16_t ViewMenuGoTo(MenuCommand command);
// Previous and Next Group ('PGRP', 'NGRP'), Previous and Next Sheet
// ('PSHT', 'NSHT').
int16_t ViewMenuChangeGroupCheck(MenuRef menu, MenuCommand command);
int16_t ViewMenuChangeGroup(MenuCommand command);
int16_t ViewMenuChangeSheetCheck(MenuRef menu, MenuCommand command);
int16_t ViewMenuChangeSheet(MenuCommand command);

bool SlideWindow(WindowRef window);
bool IsSorterTypeWindow(WindowRef window);
// A window title is the notebook name, ":" and the view name: cuts the
// length-prefixed title in place before its view name.
void FixWindowTitle(unsigned char* title);


// Entries of the DataSheetServices this file defines.
namespace sheet_entry {
int16_t ViewMenuGoTo();
void ScaleItemCheck(MenuRef menu);
void ViewSizeChk(MenuRef menu);

}  // namespace sheet_entry

// What the shell calls in this file.
namespace shell_entry {
MenuCommand SorterReductionCommand();
}  // namespace shell_entry
