// The Draw menu's object commands and the page commands of the front
// drawing window: when each may run and how it is handed on to the drawing
// window, its element classes and the attribute dialogs.
//
// Grouping, the page size, the paper bounds, hiding layouts and backgrounds
// and a page's place in the slide show are done here. The attribute
// dialogs (fill, dash, shadow, object attributes, arrow heads, drawing
// size, text for all) are the drawing tools' own. The stacking, locking
// and rotation commands are the drawing window's own
// (drawing/window/window_commands.h).
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/menus/menus.h"
#include "platform/windows/windows.h"

// Notebook flags these commands flip.
enum : uint32_t {
  kNotebookHidesBackgrounds = 0x4,
  kNotebookHidesTemplates = 0x20,
  kNotebookPaperBounds = 0x40,
};
// A drawing record's flag: the page is left out of the slide show.
constexpr uint16_t kDrawingExcludedFromShow = 0x100;
// Element flag: the element's points are being edited.
constexpr uint32_t kElemEditingPoints = 0x10000;

// 1 for a drawing window, template window or background window.
int16_t DrawOrBackwindow(WindowRef window);
// 1 when a selected element of the table, or a selected part inside a
// chart's part table (searched through nested tables), has the part id
// (either sign); 0 at once unless one item is selected.
int16_t ElementTypeSelected(WindowRef window, Handle table, int16_t partId);
// The drawing id the window shows, -1 none.
int16_t GetWindowID(WindowRef window);
// Edits the arrow heads of one chart part: 1 when changed.
int16_t EditChartArrow(WindowRef window, Handle partTable, int16_t part);

// --- check procedures ---------------------------------------------------------------
int16_t OneItemSelected(MenuRef menu, MenuCommand command);
int16_t TwoItemSelected(MenuRef menu, MenuCommand command);
int16_t UnlockItemCheck(MenuRef menu, MenuCommand command);
int16_t SpecialPenItemCheck(MenuRef menu, MenuCommand command);
int16_t GradFillItemCheck(MenuRef menu, MenuCommand command);
int16_t EditObjectCheck(MenuRef menu, MenuCommand command);
int16_t DrawingSizeCheck(MenuRef menu, MenuCommand command);
int16_t ShowPaperBoundsCheck(MenuRef menu, MenuCommand command);
int16_t HideTemplateCheck(MenuRef menu, MenuCommand command);
int16_t HideBackgroundCheck(MenuRef menu, MenuCommand command);
int16_t IncludeInShowCheck(MenuRef menu, MenuCommand command);
int16_t ApplyTemplateCheck(MenuRef menu, MenuCommand command);
// 'PSTP': one element or chart selected that can take a pictograph, and the
// program's elements or a picture on the clipboard.
int16_t PastePictoCheck(MenuRef menu, MenuCommand command);
// 'PCTO': the one selected element or chart part has a pictograph fill (the
// drawing window's PictoCheck on the front drawing).
int16_t PictoCommandCheck(MenuRef menu, MenuCommand command);

// --- do procedures --------------------------------------------------------------------
int16_t GroupItemDo(MenuCommand command);
// Pastes the clipboard's picture as the pictograph of the selection. 1.
int16_t PastePictoDo(MenuCommand command);
// The pictograph options of the selected pictograph (the drawing window's
// PictoDo); 0 when a chart's pictograph cannot be read.
int16_t PictoCommandDo(MenuCommand command);
int16_t GradFillItemDo(MenuCommand command);
int16_t SpecialPenItemDo(MenuCommand command);
int16_t ObjectShadowDo(MenuCommand command);
int16_t ObjectAttributesDo(MenuCommand command);
// 'TEXA': the set-all-text dialog, then its text (and drop shadow) to all
// text of the current document window.
int16_t SetAllStylesDo(MenuCommand command);
int16_t EditObjectDo(MenuCommand command);
int16_t DrawingSizeDo(MenuCommand command);
int16_t DrawingSizeToOneDo(MenuCommand command);
int16_t ToggleShowPaperBounds(MenuCommand command);
int16_t HideTemplateDo(MenuCommand command);
int16_t HideBackgroundDo(MenuCommand command);
int16_t IncludeInShowDo(MenuCommand command);
