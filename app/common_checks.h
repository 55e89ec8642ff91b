// The check procedures that many commands share, and the two trivial do
// procedures.
//
// A check procedure is asked with the command's menu (null when there is no
// menu item to adjust) and the command; it answers non-zero when the
// command may run, and may set marks or texts of menu items on the way.
// These answer whether a document is open, whether it can be saved, set up
// for printing or printed, and mark the font size, style and view scale of
// the current selection. The font, size, style and colour checks learn the
// selection's text attributes by asking the current document window
// (message 28).
#pragma once

#include <cstdint>

#include "drawkit/attrib_change.h"
#include "platform/menus/menus.h"

typedef int16_t (*CommandCheckProc)(MenuRef menu, MenuCommand command);
typedef int16_t (*CommandDoProc)(MenuCommand command);

int16_t AlwaysTrue(MenuRef menu, MenuCommand command);
int16_t AlwaysFalse(MenuRef menu, MenuCommand command);
int16_t DoNothing(MenuCommand command);  // answers 1

int16_t LoadedDocCheck(MenuRef menu, MenuCommand command);
int16_t SaveItemCheck(MenuRef menu, MenuCommand command);
int16_t PageSetupItemCheck(MenuRef menu, MenuCommand command);
int16_t PrintItemCheck(MenuRef menu, MenuCommand command);
int16_t FontItemCheck(MenuRef menu, MenuCommand command);
int16_t SizeItemCheck(MenuRef menu, MenuCommand command);
// The size a Size command stands for ('TS09' 9 ... 'TS72' 72); 0 for any
// other command.
int16_t SizeOfCommand(MenuCommand command);
int16_t StyleItemCheck(MenuRef menu, MenuCommand command);
int16_t TextColorItemCheck(MenuRef menu, MenuCommand command);
int16_t SetAllItemCheck(MenuRef menu, MenuCommand command);
int16_t ScaleViewCommandCheck(MenuRef menu, MenuCommand command);

// The view-scale command of a window's view scale (numerator in the high 16
// bits): 'SC25' 1:4 ... 'SCL4' 4:1; 'SCLF' for fit (-1) and every other scale.
MenuCommand ScaleToCommandNumber(uint32_t viewScale);
// The size bit of a text size: 9 -> 1, 10 -> 2 ... 72 -> 512, any other
// positive size 1024, 0 or less 0.
int16_t getSizeMark(const TextElement& text);

// The text attributes of the current document window's selection; false
// when there is no document window or it has none.
bool GetSelectionTextAttributes(TextElement* out);
