// The fill dialog (Draw > Gradient Fill): the blend of one graphic record --
// its kind from the kind pop-up (menu 79), its two colours, its steps and,
// by a click in the live example, its centre or direction -- or no blend.
//
// The record is edited in place even when the user cancels, so callers pass
// a copy and use it only on OK. On OK the tool settings take the blend too,
// so the blend tool applies it next. The mask reports what changed: 0x4 and
// 0x10 the fill colours, 0x200000 the blend.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kFillDialog = 1301, kBlendKindMenu = 79;

// Items of the fill dialog.
enum : int16_t {
  kFillOK = 1, kFillCancel = 2, kFillKind = 3, kFillFirstColour = 4, kFillSecondColour = 5, kFillSteps = 6,
  kFillNoBlend = 7, kFillExample = 8,
};
// Controls found by ID: the blend group and the steps group.
constexpr int16_t kFillBlendGroup = 100, kFillStepsGroup = 106;

// The attributes the open dialog edits (null while it is closed), and 1 while
// the window's palette is rebuilt with them included.
extern GraphicElement* DialogGraphic;
extern int16_t AddDialogBlend;

// Blend kinds of the kind menu's items 1 to 11.
extern const uint8_t FillMenuMap[11];
bool IsAQuartzBlend(int16_t kind);

// True on OK. bits: the caller's mask (set to 0 by the caller first).
// fromMenu: called by the menu command rather than another dialog.
bool FillDialog(WindowRef window, GraphicElement* graphic, uint32_t* bits, int16_t fromMenu);

// On 8-bit screens only: on holds window updates to the window, off lets
// every window redraw. Nothing at other depths.
void SilenceWindows(int16_t on, WindowRef window);

// The steps of the dialog: the record's blend as the dialog opens it (old
// codes mapped, or the proposed blend when there is none).
void NormaliseDialogBlend(GraphicElement* graphic);
// The centre a click at point in the example of rect chooses for kind.
uint8_t BlendCentreForClick(const Rect& rect, Point point, int16_t kind);
// Sets up the open dialog from the record, as FillDialog does.
void SetupFillDialog(DialogItemListH items, WindowRef window, GraphicElement* graphic, uint32_t* bits);
// The values the controls hold now, into the record.
void UpdateFillValues(DialogItemListH items);
// The item procedures of the open dialog (exposed for the dialog's tests).
int16_t FillNoneClick(DialogItemListH items, int16_t item, WindowClickParams* click);
int16_t FillPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click);
// What a choice in pop-up item 3, 4 or 5 does once the pop-up holds it.
void FillPopupChanged(DialogItemListH items, int16_t item);
int16_t FillSpecialClick(DialogItemListH items, int16_t item, WindowClickParams* click);
// Ends the dialog's run as FillDialog does after the loop: OK or not.
bool FinishFillDialog(DialogItemListH items, bool ok);
