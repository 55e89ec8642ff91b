// The template view: the class of a drawing window that shows a template,
// and the template menu (Page > Layouts, Define Layout, Show Template
// Tools). Leaving a template view brings every page that follows the
// template up to date with it.
#pragma once

#include <cstdint>

#include "platform/menus/menus.h"
#include "platform/windows/windows.h"

extern int16_t TempDirtyFlag;   // the template was redrawn after a change since view-in
extern bool HiddenTempTool;     // the user hid the template tool palette

int32_t TemplateWindClass(int32_t message, intptr_t object, intptr_t parameter);

int16_t TemplateMenuCheck(MenuRef menu, uint32_t command);
int16_t TemplateMenuDo(uint32_t command);
// The template submenu: 1 new template, 2 load a template file, 3 save one,
// 5 to count - 1 show template item - 4, the last the default background.
int16_t TemplateMenuGoTo(int16_t kind, int16_t item, int16_t itemCount);

// Chooses the template the applicator shows for the window's drawing.
void SetTemplateFloater(WindowRef window);

// Apply Layout: shows the applicator with the window's template.
int16_t LayoutDo(uint32_t command);
