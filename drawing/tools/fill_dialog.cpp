// The fill dialog (see fill_dialog.h).
#include "drawing/tools/fill_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "drawing/tools/text_choices.h"
#include "drawing/tools/tool_settings.h"
#include "drawkit/blends.h"
#include "drawkit/colors.h"
#include "drawkit/patterns.h"
#include "drawkit/shadings.h"
#include "platform/controls/controls.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quartz.h"
#include "platform/graphics/quickdraw.h"
#include "platform/menus/menus.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/windows/quartz_glue.h"
#include "ui/windows/window_events.h"

// The caller's own record, edited in place while the dialog runs. It is null outside a run, and
// the procedures below test for that before they use it.
GraphicElement* DialogGraphic = nullptr;
int16_t AddDialogBlend = 0;

// Blend kind for each item of the kind menu: item 1 is kind 1, item 2 is kind 12, item 9 is kind
// 13. The last four entries belong to the items removed when Quartz is not available. SetPopup
// searches the table the other way, from kind to item.
const uint8_t FillMenuMap[11] = {1, 12, 2, 3, 4, 5, 6, 0, 13, 14, 15};

namespace {

constexpr uint32_t kColourBit = 0x4, kBackColourBit = 0x10, kBlendBit = 0x200000;
// The blend byte holds the kind in its low seven bits, and the top bit tells that it uses the
// current coding: 0x8C is kind 12 in that coding.
constexpr uint8_t kCurrentCoding = 0x80, kKindBits = 0x7F;
// The centre packs two positions, down in the high four bits and across in the low four, so 0xEE
// is 14 down and 14 across.
constexpr uint8_t kProposedCentre = 0xEE, kProposedSteps = 40;
constexpr int16_t kQuartzMenuItems = 4;

WindowRef TheDrawWindow = 0;
uint32_t* Bits = nullptr;
// The steps field's text: keys that leave it as it was (Return and Escape,
// which end the dialog) change nothing.
std::string gStepsText;

// Most items with a control are read from it. User items and colour pop-ups keep their number in
// the item record. A missing item reads as 0.
int32_t Value(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  if (!it) return 0;
  return it->control && it->type != kItemUser && it->type != kItemColourPopup ? ctl::GetControlValue(it->control)
                                                                                : it->value;
}

// Adds to the caller's change bits, and does nothing when the caller passed none.
void Mark(uint32_t bits) {
  if (Bits) *Bits |= bits;
}

// The palette of the drawing window rebuilt with the dialog's blend.
void RebuildPalette() {
  // Raised only for the length of this call, so that other palette rebuilds leave the dialog's
  // blend out.
  AddDialogBlend = 1;
  RebuildWindowPalette(TheDrawWindow);
  AddDialogBlend = 0;
}

void SetStepCounter(DialogItemListH items, int16_t steps) {
  CounterRecord params{};
  params.format = 0;
  params.value = steps;
  params.increment = 8;
  params.maximum = 255;
  params.minimum = 0;
  InitCounter(items, kFillSteps, &params);
  ControlRef field = ItemControlByID(items, kFillSteps);
  // Taken after InitCounter has filled the field, so the first key is compared with the text
  // really shown.
  gStepsText = field ? ctl::GetEditText(field) : std::string();
}

void UpdatePopupsColors(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  if (!it || !DialogGraphic) return;
  uint8_t colour = item == kFillFirstColour ? DialogGraphic->fillForeColor
                   : item == kFillSecondColour ? DialogGraphic->fillBackColor : 1;
  it->dataBytes[0] = colour;
  it->dataBytes[1] = 0;
  it->dataBytes[2] = 3;
  it->dataBytes[3] = 0;
  win::InvalWindowRect((*items)->window, it->rect);
}

void SetupStepsItem(DialogItemListH items, int16_t kind) {
  WindowRef w = (*items)->window;
  ControlRef group = ItemControlByID(items, kFillStepsGroup);
  // Focus is dropped first, so that a field about to be deactivated does not go on receiving keys.
  // For the other kinds it is given back to the steps field below.
  ctl::ClearKeyboardFocus(w);
  if (IsAQuartzBlend(kind)) {
    if (group) ctl::DeactivateControl(group);
    return;
  }
  if (group) ctl::ActivateControl(group);
  ControlRef field = ItemControlByID(items, kFillSteps);
  if (field && ctl::GetKeyboardFocus(w) != field) ctl::SetKeyboardFocus(w, field, 1);
}

void SetPopup(DialogItemListH items, int16_t kind) {
  int16_t chosen = 0;
  DialogItem* it = ItemOf(items, kFillKind);
  // The control's maximum is the number of items in the menu, so a kind whose item was removed is
  // not found and chosen stays 0. With 11 items kind 13 gives item 9; with 7 it gives 0. The loop
  // is also held to the table's 11 entries.
  int16_t count = it && it->control ? int16_t(ctl::GetControlMaximum(it->control)) : 11;
  for (int16_t i = 0; i < std::min<int16_t>(count, 11); ++i)
    if (FillMenuMap[i] == kind) {
      chosen = int16_t(i + 1);
      break;
    }
  SetItemValue(items, kFillKind, chosen);
  SetupStepsItem(items, kind);
}

// Editing the blend means one is wanted, so the "no blend" box is cleared, its group enabled and
// the blend marked as changed.
void ChangeNoneBox(DialogItemListH items) {
  Mark(kBlendBit);
  SetItemValue(items, kFillNoBlend, 0);
  if (ControlRef group = ItemControlByID(items, kFillBlendGroup)) ctl::ActivateControl(group);
}

int16_t CtrClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  // Item numbers above 1000 stand for the item 1000 lower: 1012 is treated as 12.
  if (item > 1000) item = int16_t(item - 1000);
  if (CounterClick(items, item, click)) ChangeNoneBox(items);
  if (DialogItem* ex = ItemOf(items, kFillExample)) win::InvalWindowRect((*items)->window, ex->rect);
  return 1;
}

void AfterKey(DialogItemListH items, int16_t) {
  ControlRef field = ItemControlByID(items, kFillSteps);
  std::string now = field ? ctl::GetEditText(field) : std::string();
  if (now == gStepsText) return;
  // Remembered at once, so the next key is compared with this text.
  gStepsText = now;
  ChangeNoneBox(items);
  if (DialogItem* ex = ItemOf(items, kFillExample)) win::InvalWindowRect((*items)->window, ex->rect);
}

// The example: the record's blend over the item's rectangle, framed.
void SpecialDraw(DialogItemListH items, int16_t item, const Rect* update) {
  DialogItem* it = ItemOf(items, item);
  if (!it || !DialogGraphic) return;
  // Pulls the controls into the record first, so the example shows the kind and steps as they
  // stand now. Kind changes and typed steps reach the record through this call.
  UpdateFillValues(items);
  Rect r = ItemOf(items, item)->rect;
  WindowRef w = (*items)->window;
  // Without an update rectangle nothing is painted; the item is invalidated and drawn in a later
  // update.
  if (!update) {
    win::InvalWindowRect(w, r);
    return;
  }
  if (r.left >= update->right || update->left >= r.right || r.top >= update->bottom || update->top >= r.bottom)
    return;
  gfx::PenNormal();
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  gfx::PaintRect(r);
  // Drawn from a copy, so the drawing code cannot alter the record being edited.
  GraphicElement g = *DialogGraphic;
  if (QuartzIsAvailable) {
    gfx::Port port = win::GetWindowPort(w);
    gfx::CGContextRef ctx;
    if (gfx::QDBeginCGContext(port, &ctx) == 0) {
      Rect bounds = gfx::GetPortBounds(port);
      double height = bounds.bottom - bounds.top;
      gfx::CGContextTranslateCTM(ctx, -bounds.left, bounds.top);
      gfx::CGContextBeginPath(ctx);
      // Quartz counts upward from the bottom, QuickDraw downward from the top. In a port 400 high,
      // an item from 100 to 160 starts at 400 - 100 - 60 = 240.
      gfx::CGContextAddRect(ctx, gfx::CGRectMake(r.left, height - r.top - (r.bottom - r.top), r.right - r.left,
                                                 r.bottom - r.top));
      CGGradClip(ctx, &g);
      gfx::CGContextFlush(ctx);
      gfx::QDEndCGContext(port, &ctx);
    }
  } else {
    RgnHandle region = gfx::NewRgn();
    gfx::RectRgn(region, r);
    GradClip(region, r, &g, false, 0x10001, nullptr);
  }
  // Pen and colour are set again, so the frame does not depend on what the blend left behind.
  gfx::PenNormal();
  StandardGraphics(nullptr);
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  gfx::FrameRect(r);
}

}  // namespace

bool IsAQuartzBlend(int16_t kind) { return kind >= 13 && kind <= 15; }

// Matters only at 8 bits a pixel, where pixels are palette indexes and a palette change alters
// colours already on the screen. Turning it on limits UpdateOnly to one window; turning it off
// invalidates every window and lifts the limit.
void SilenceWindows(int16_t on, WindowRef window) {
  if (PixelDepth != 8) return;
  if (on) {
    UpdateOnly = window;
    return;
  }
  for (WindowRef w = win::FrontWindow(); w; w = win::GetNextWindow(w))
    win::InvalWindowRect(w, gfx::GetPortBounds(win::GetWindowPort(w)));
  UpdateOnly = 0;
}

// Must run before SetupFillDialog, which strips the coding bit tested here. A record with both a
// kind and steps keeps its blend, mapped first if it is in the old coding. Otherwise it gets the
// proposal: 0x80 with 10 steps has kind 0, so it becomes kind 1 with 40 steps.
void NormaliseDialogBlend(GraphicElement* g) {
  if ((g->blend & kKindBits) && g->blendSteps) {
    if (!(g->blend & kCurrentCoding)) MapOldSpecialFills(&g->blend, &g->blendCentre, &g->blendSteps);
    return;
  }
  g->blendCentre = kProposedCentre;
  g->blendSteps = kProposedSteps;
  g->blend = kCurrentCoding | 1;
}

uint8_t BlendCentreForClick(const Rect& r, Point p, int16_t kind) {
  // Scales a coordinate to 0 to 15. In a range from 0 to 61 the span is 60, so a click at 30 gives
  // 7.5, cut to 7. Points on or before the near edge, and ranges too small to divide, give 0.
  auto position = [](int at, int from, int to) {
    int span = to - from - 1;
    if (at - from <= 0 || span <= 0) return 0;
    return std::clamp(int(double(at - from) / span * 15.0), 0, 15);
  };
  int h = position(p.h, r.left, r.right), v = position(p.v, r.top, r.bottom);
  // FillSpecialClick passes the whole blend byte, so the coding bit has to go before the kinds are
  // compared.
  kind &= kKindBits;
  // Three stops along each axis: 0 to 4 give 0, 5 to 9 give 7, 10 to 15 give 14.
  auto snap3 = [](int x) { return x < 5 ? 0 : x < 10 ? 7 : 14; };
  if (kind == kBlendLinear || kind == kBlendMirroredLinear) {
    h = snap3(h);
    v = snap3(v);
  } else if (kind == kBlendArc) {
    // An arc's centre is pulled to the nearest edge along the closer axis. With h 3 and v 8 the
    // distances are 3 and 6, so h becomes 0 and the result is 8 * 16 + 0 = 128. When the distances
    // are equal, neither moves.
    int eh = std::min(h, std::abs(14 - h)), ev = std::min(v, std::abs(14 - v));
    if (eh < ev) h = h < 7 ? 0 : 14;
    else if (ev < eh) v = v < 7 ? 0 : 14;
  }
  return uint8_t(v * 16 + h);
}

// Copies the controls into the record, all but the centre, which comes from clicks in the example.
// The palette is rebuilt last, so it sees the new values.
void UpdateFillValues(DialogItemListH items) {
  if (!DialogGraphic) return;
  int32_t kindItem = Value(items, kFillKind);
  // With nothing valid chosen in the pop-up, the record keeps the kind it has.
  if (kindItem > 0 && kindItem <= 11) DialogGraphic->blend = FillMenuMap[kindItem - 1];
  DialogGraphic->blend |= kCurrentCoding;
  double steps = 0;
  GetCounterValue(items, kFillSteps, &steps);
  // The count is stored in one byte, so values above 255 are held to it. A negative count becomes
  // 2.
  DialogGraphic->blendSteps = steps < 0 ? 2 : uint8_t(std::min(steps, 255.0));
  // Pop-up items count from 1 and colours from 0; SetupFillDialog adds the 1 that is taken off
  // here.
  DialogGraphic->fillForeColor = uint8_t(Value(items, kFillFirstColour) - 1);
  DialogGraphic->fillBackColor = uint8_t(Value(items, kFillSecondColour) - 1);
  RebuildPalette();
}

// Only enables or disables the blend group. The record is left alone, as FinishFillDialog reads
// the box when the dialog ends.
int16_t FillNoneClick(DialogItemListH items, int16_t, WindowClickParams*) {
  ControlRef group = ItemControlByID(items, kFillBlendGroup);
  if (!group) return 0;
  // The box has turned itself over by the time the click reaches here.
  bool on = Value(items, kFillNoBlend) != 0;
  if (on) ctl::DeactivateControl(group);
  else ctl::ActivateControl(group);
  return 1;
}

int16_t FillPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (GenericPopupClick(items, item, click)) FillPopupChanged(items, item);
  return 1;
}

void FillPopupChanged(DialogItemListH items, int16_t item) {
  SetItemValue(items, kFillNoBlend, 0);
  if (ControlRef group = ItemControlByID(items, kFillBlendGroup)) ctl::ActivateControl(group);
  if (DialogItem* ex = ItemOf(items, kFillExample)) win::InvalWindowRect((*items)->window, ex->rect);
  if (item == kFillKind) {
    ChangeNoneBox(items);
    int32_t chosen = Value(items, kFillKind);
    // An invalid choice counts as kind 0, which is not a Quartz blend, so the steps stay enabled.
    SetupStepsItem(items, chosen > 0 && chosen <= 11 ? FillMenuMap[chosen - 1] : 0);
  } else {
    // The record has to be updated first, because UpdatePopupsColors takes the colour from it and
    // not from the control.
    UpdateFillValues(items);
    UpdatePopupsColors(items, item);
    Mark(item == kFillFirstColour ? kColourBit : kBackColourBit);
  }
}

int16_t FillSpecialClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  DialogItem* it = ItemOf(items, item);
  if (!it || !click || !DialogGraphic) return 1;
  ChangeNoneBox(items);
  // Brings the record's kind up to date before the click is converted, since the kind decides how
  // the centre snaps.
  UpdateFillValues(items);
  Point p{int16_t(click->where.v), int16_t(click->where.h)};
  DialogGraphic->blendCentre = BlendCentreForClick(it->rect, p, DialogGraphic->blend);
  win::InvalWindowRect((*items)->window, it->rect);
  return 1;
}

void SetupFillDialog(DialogItemListH items, WindowRef window, GraphicElement* graphic, uint32_t* bits) {
  // Set before anything else, because the helpers called below work on these three and take no
  // record of their own.
  TheDrawWindow = window;
  DialogGraphic = graphic;
  Bits = bits;
  // No blend starts on unless the record fills with its blend.
  bool blendFill = GetFillBits(graphic, false) == kFillBlend;
  SetItemValue(items, kFillNoBlend, blendFill ? 0 : 1);
  if (ControlRef group = ItemControlByID(items, kFillBlendGroup)) {
    if (blendFill) ctl::ActivateControl(group);
    else ctl::DeactivateControl(group);
  }
  int16_t kind = graphic->blend & kKindBits;
  // Only the kind is left in the byte for now; UpdateFillValues puts the coding bit back.
  graphic->blend = uint8_t(kind);
  SetStepCounter(items, graphic->blendSteps);
  SetItemValue(items, kFillFirstColour, int16_t(graphic->fillForeColor + 1));
  SetItemValue(items, kFillSecondColour, int16_t(graphic->fillBackColor + 1));
  UpdatePopupsColors(items, kFillFirstColour);
  UpdatePopupsColors(items, kFillSecondColour);
  MenuRef menu = menus::GetMenuHandle(kBlendKindMenu);
  if (DialogItem* it = ItemOf(items, kFillKind))
    if (it->control && menu) {
      ctl::SetControlMenu(it->control, menu);
      // The menu and its maximum must be in place before SetPopup, which uses the maximum to limit
      // its search.
      ctl::SetControlMaximum(it->control, menus::CountMenuItems(menu));
    }
  SetPopup(items, kind);
  auto set = [&](int16_t item, ItemClickProc click) {
    if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(click);
  };
  set(kFillNoBlend, FillNoneClick);
  set(kFillKind, FillPopupClick);
  set(kFillFirstColour, FillPopupClick);
  set(kFillSecondColour, FillPopupClick);
  set(kFillSteps, CtrClick);
  set(kFillExample, FillSpecialClick);
  if (DialogItem* it = ItemOf(items, kFillSteps)) it->keyUpProc = procs::RefOf(AfterKey);
  if (DialogItem* it = ItemOf(items, kFillExample)) it->drawProc = procs::RefOf(SpecialDraw);
  RebuildPalette();
}

// Turns the final state of the controls into the result. On Cancel the tool settings and the
// change bits are not touched here, but the procedures are still cut off from the record.
bool FinishFillDialog(DialogItemListH items, bool ok) {
  if (ok && DialogGraphic) {
    // Copied before the box is looked at, so with "no blend" on the tool settings still keep the
    // blend while the record loses it.
    if (toolSettings) *toolSettings = *DialogGraphic;
    if (Value(items, kFillNoBlend)) {
      DialogGraphic->blend = 0;
      // Replaces the bits instead of adding to them, so colour changes marked earlier are not
      // reported when the blend is removed.
      if (Bits) *Bits = kBlendBit;
    } else {
      Mark(kBlendBit);
      // Takes in values that have not been drawn yet, such as steps typed just before OK. The
      // blend fields are then copied to the tool settings again, as the first copy came before
      // this.
      UpdateFillValues(items);
      if (toolSettings) {
        toolSettings->blend = DialogGraphic->blend;
        toolSettings->blendCentre = DialogGraphic->blendCentre;
        toolSettings->blendSteps = DialogGraphic->blendSteps;
      }
    }
  }
  for (int16_t item : {kFillFirstColour, kFillSecondColour, kFillExample})
    if (DialogItem* it = ItemOf(items, item)) it->control = 0;
  // Drawing while the dialog closes must not pull the controls again.
  DialogGraphic = nullptr;
  return ok;
}

namespace {

MenuRef InstallBlendKindMenu() {
  if (MenuRef there = menus::GetMenuHandle(kBlendKindMenu)) return there;
  MenuRef menu = InstallDialogMenu(kBlendKindMenu, "Blend Kinds");
  if (menu && !QuartzIsAvailable)
    for (int16_t i = 0; i < kQuartzMenuItems; ++i) menus::DeleteMenuItem(menu, menus::CountMenuItems(menu));
  return menu;
}

void RemoveBlendKindMenu() { RemoveDialogMenu(kBlendKindMenu); }

}  // namespace

// Runs the dialog from start to end: menu, proposal, setup, run, finish and clean-up. The record
// is edited in place while the dialog is open, so after a false result the caller cannot take it
// as unchanged.
bool FillDialog(WindowRef window, GraphicElement* graphic, uint32_t* bits, int16_t fromMenu) {
  if (!graphic) return false;
  gfx::Port saved = gfx::GetPort();
  InstallBlendKindMenu();
  NormaliseDialogBlend(graphic);
  bool ok = false;
  WindowRef dialog = 0;
  if (GetADialog(kFillDialog, &dialog)) {
    // Comes before setup, because SetupFillDialog already rebuilds the palette.
    SilenceWindows(1, dialog);
    DialogItemListH items = DialogItemsOf(dialog);
    SetupFillDialog(items, window, graphic, bits);
    ShowADialog(dialog);
    RunDialog(dialog);
    ok = FinishFillDialog(items, (*items)->resultItem == kFillOK);
    CloseADialog(dialog);
    // From the menu, the other windows are invalidated as the limit is lifted; otherwise it is
    // lifted without a redraw.
    if (fromMenu) SilenceWindows(0, 0);
    else UpdateOnly = 0;
  }
  TheDrawWindow = 0;
  DialogGraphic = nullptr;
  Bits = nullptr;
  // The menu goes only after the dialog, whose pop-up uses it, has been closed.
  RemoveBlendKindMenu();
  gfx::SetPort(saved);
  return ok;
}
