// Mouse selection in the data sheet's grid, setting a sheet's selection,
// the further selection ranges, and the default enabling and handling of
// the notebook window's button commands.
#pragma once

#include <cstdint>

#include "document/notebook_records.h"
#include "foundation/cellgrid.h"
#include "foundation/dispatch.h"
#include "platform/graphics/geometry.h"
#include "platform/windows/windows.h"

// A button of the notebook window's strip: its ID is the command number and
// its rectangle places the pop-ups.
#pragma pack(push, 2)
struct SheetButton {
  int16_t id;
  uint8_t state;     // kButtonPressed, kButtonGapAfter, kButtonTitled
  uint8_t kind;      // kPushButton, kImmediateButton, kToggleButton
  int16_t help;
  Rect rect;
  uint32_t title;    // a length-prefixed string, or 0 for an icon button
};
#pragma pack(pop)
static_assert(sizeof(SheetButton) == 18, "a strip button record is 18 bytes");

enum : uint8_t { kButtonPressed = 0x1, kButtonGapAfter = 0x2, kButtonTitled = 0x10 };
enum : uint8_t { kPushButton = 0, kImmediateButton = 1, kToggleButton = 2 };

// Sheet-menu kinds of a window's front view.
enum : int16_t {
  kMenuKindNone = 0,
  kMenuKindData = 1,
  kMenuKindText = 2,
  kMenuKindPage = 3,
  kMenuKindBackground = 4,
  kMenuKindTemplate = 5,
  kMenuKindTemplates2 = 7,  // the templates again, in the pop-up's second form
};

int16_t CellSelection(WindowRef window, const WindowClickParams* click);
int16_t MoreThanOneCellSelected(const CellRect* rect);
int16_t SetCellSelection(SheetRec* sheet, int16_t top, int16_t left, int16_t bottom, int16_t right);
void AddToSelection(Handle ranges, const CellRect* rect, int16_t append);
Rect GetEditorRect(WindowRef window);
int16_t ReturnSheetItemType(WindowRef window);
int16_t DefaultCheckButton(WindowRef window, const SheetButton* button);
int16_t DefaultDoButton(WindowRef window, const SheetButton* button);
