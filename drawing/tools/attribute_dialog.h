// The attribute dialog (Draw > Object Attributes): every graphic and text
// attribute of a drawing window's selection in one place -- fill and line
// colours and patterns, line width and dash, blend and shadow through their
// own dialogs, and the text's font, size, alignment, colour and style. Show
// applies the changes so far; OK applies the rest, and everything one
// opening applied is one undo step; Cancel takes back what Show applied.
//
// The same file holds the drawing window's contextual menu, which offers
// the chart menu for a chart and the object menu for any other element.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/menus/menus.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kAttribDialog = 1613, kAttribSizeMenu = 82, kAttribAlignMenu = 83;

// Items of the attribute dialog; the style boxes and the font's name are
// controls found by ID.
enum : int16_t {
  kAtOK = 1, kAtCancel = 2, kAtShow = 3, kAtFillFore = 5, kAtFillBack = 6, kAtFillPattern = 7, kAtLineFore = 9,
  kAtLineBack = 10, kAtLinePattern = 11, kAtLineWidth = 12, kAtDash = 13, kAtFont = 15, kAtSize = 16,
  kAtAlign = 18, kAtTextColour = 19, kAtBlend = 22, kAtShadow = 23, kAtFontName = 24, kAtPlain = 30,
};

// 1 when closed with OK. The window's selection summary must be current.
int16_t AttribDialog(WindowRef window);
// The Draw menu's form (Draw > Object Attributes).
void AttribDialogForCommand(WindowRef window);

// The size and alignment menus of the text pop-ups, while a dialog is up.
void InstallTextMenus();
void RemoveTextMenus();
// The entry of the size menu that shows the size: the first whose text is
// the size, else the last (Other…).
int16_t PointToIndex(int16_t size);
// The alignment menu's values, entry by entry, and the entry that shows an
// alignment.
extern const uint8_t alignMenu[11];
int16_t PointToAlignIndex(uint8_t alignment);
// What a choice in one of the pop-ups does once the pop-up holds it.
void AttribPopupChanged(DialogItemListH items, int16_t item);

// The chart dialogs' change flag, set on OK from whether anything differs.
typedef void (*AttribChangeFlagProc)(int16_t changed);
void SetAttribChangeFlagProc(AttribChangeFlagProc proc);
bool AttribChangeFlagProcInstalled();

// The contextual menu: the menus the shell made, and the check that
// prepares the chart menus for the selected chart.
struct AttribPopupMenus {
  MenuRef* chartMenu;
  MenuRef* objectMenu;
  int16_t (*chartMenuCheck)();
};
void SetAttribPopupMenus(const AttribPopupMenus& menus);
bool AttribPopupMenusInstalled();
// The front drawing window's contextual menu at the global point; a beep
// where there is none (nothing or several elements selected, a placeholder
// chart).
void HandleAttribPopup(WindowRef window, Point globalWhere);
// The window kit's hook: the front document window's menu.
void AttribPopupAt(Point globalWhere);
// The menu HandleAttribPopup would show, or 0 (for its tests).
MenuRef AttribPopupMenuFor(WindowRef window);
