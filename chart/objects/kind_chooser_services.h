// What the chart-kind chooser needs of the application shell and of the
// chart advisor. Kept apart from kind_chooser.h, which brings the chart
// engine's template descriptor, so that the shell's picture menus can
// install themselves without it.
#pragma once

#include <cstdint>

#include "platform/menus/menus.h"
#include "platform/windows/windows.h"

// Each may be null.
struct KindChooserServices {
  // Makes menu a grid of rows x columns template pictures with count items;
  // the cells are drawn from ReturnTemplateBytes.
  void (*makePictureMenu)(MenuRef menu, int16_t rows, int16_t columns, int16_t count);
  // Lets go of what makePictureMenu gave the menu, before it is disposed of.
  void (*releasePictureMenu)(MenuRef menu);
  // The chart advisor dialog (text data when textData is set): 3 or more
  // when it left its choice in CurrentClass and CurrentItem. Null: the
  // advisor's own dialog, and its data freed when the chooser closes.
  int16_t (*runAdvisor)(int16_t textData);
  void (*deleteAdvisor)();
  // Whether a window of the window table is a template library window other
  // than the standard library window.
  bool (*isUserLibraryWindow)(WindowRef window);
};
void SetKindChooserServices(const KindChooserServices* services);  // null removes them
const KindChooserServices& KindChooserServicesNow();

// ReturnInfo into 302 bytes: the template at position (from 0) of submenu
// menuId; 1, or 0 when there is none.
int16_t ReturnTemplateBytes(int16_t menuId, int16_t position, void* out);
