// The shadow dialog (see shadow_dialog.h).
#include "drawing/tools/shadow_dialog.h"

#include <algorithm>
#include <cstring>

#include "drawing/tools/text_choices.h"
#include "drawing/tools/tool_settings.h"
#include "drawkit/colors.h"
#include "drawkit/patterns.h"
#include "foundation/handles.h"
#include "platform/controls/controls.h"
#include "platform/events/input.h"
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

namespace {

// Runs the shadow dialog on TheShadow, a working copy of one graphic's shadow bytes, and writes it
// back on OK. The items hold the choices: clicks, keys and drags change them, and drawing the
// example reads them into TheShadow through UpdateValues before it paints. The style byte is set
// apart from that, by ShadowPopupChanged and NoneBtnClick, and decides whether the third byte is a
// pattern or a blur. ShadowDialog fills the items, then hooks up the procedures, and reads the
// result before closing. This state belongs to the file, so it serves one open dialog at a time.
enum : int { kFore = 0, kBack = 1, kPatternOrBlur = 2, kOffsetH = 3, kOffsetV = 4, kStyle = 5 };
constexpr uint8_t kSharpBlur = 100, kHighestPattern = 56, kPlainPattern = 3;
constexpr int kShadowInset = 30, kBlurStep = 10;

// Offsets are signed but kept in unsigned bytes: -5 is stored as 251 and has to be read through
// int8_t. The last two bytes pass through unchanged.
uint8_t TheShadow[8];
bool stIsText = false, stIsPDFText = false;

// Colour pop-ups and user items are read from the item record even when they have a control; other
// items with a control give the control's value. A missing item gives 0.
int32_t Value(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  if (!it) return 0;
  return it->control && it->type != kItemUser && it->type != kItemColourPopup ? ctl::GetControlValue(it->control)
                                                                                : it->value;
}

ControlRef ById(DialogItemListH items, int16_t id) { return ItemControlByID(items, id); }

void ShowGroup(DialogItemListH items, int16_t id, bool show, bool active) {
  ControlRef c = ById(items, id);
  if (!c) return;
  if (active) ctl::ActivateControl(c);
  else ctl::DeactivateControl(c);
  ctl::SetControlVisibility(c, show);
}

void Inval(DialogItemListH items, int16_t item) {
  if (DialogItem* it = ItemOf(items, item)) win::InvalWindowRect((*items)->window, it->rect);
}

void SetStepCounter(DialogItemListH items, int16_t item, int16_t value) {
  CounterRecord params{};
  params.format = 0;
  params.value = value;
  params.increment = 1;
  params.maximum = 15;
  params.minimum = -15;
  InitCounter(items, item, &params);
}

void ShowCounter(DialogItemListH items, int16_t item, int16_t value) {
  double v = value;
  SetCounterValue(items, item, &v);
}

// Text without its own drawing of a soft shadow shows no blur.
bool BlurShown() { return !(stIsText && !stIsPDFText); }

// Fits the groups to the stored style as the dialog opens; ShadowPopupChanged does the same for
// later changes and has to agree with it. DrawSoftShadow uses neither colours nor pattern, so
// these give way to the blur slider.
void SetupPatternVsBlurSlider(DialogItemListH items) {
  if (TheShadow[kStyle] != 3) {
    ShowGroup(items, kShBlurGroup, false, false);
    return;
  }
  EnableAnItem(items, kShColour, false);
  EnableAnItem(items, kShBackColour, false);
  ShowGroup(items, kShPatternGroup, false, false);
  if (BlurShown()) ShowGroup(items, kShBlurGroup, true, true);
}

void BlurSliderAction(ControlRef slider, int16_t) {
  // The slider carries the item list's handle as its reference, put there by InitBlurSlider, since
  // the procedure is given just the control.
  DialogItemListH items(Handle(uint32_t(ctl::GetControlReference(slider))));
  if (!IsValidHdl(items)) return;
  TheShadow[kPatternOrBlur] = uint8_t(ctl::GetControlValue(slider));
  Inval(items, kShExample);
}

void InitBlurSlider(DialogItemListH items) {
  ControlRef slider = ById(items, kShBlurSlider);
  if (!slider) return;
  ctl::SetControlReference(slider, Handle(items).ref);
  ctl::SetControlAction(slider, procs::RefOf(BlurSliderAction));
  if (TheShadow[kStyle] == 3) ctl::SetControlValue(slider, TheShadow[kPatternOrBlur]);
}

void UpdatePopupsColors(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  if (!it) return;
  // Foreground, background, pattern and a zero. An item replaces just its own byte: with colour 4,
  // kShColour gets 4, 0, 3, 0.
  uint8_t word[4] = {1, 0, kPlainPattern, 0};
  if (item == kShColour) word[0] = TheShadow[kFore];
  if (item == kShBackColour) word[0] = TheShadow[kBack];
  if (item == kShPattern) word[2] = TheShadow[kPatternOrBlur];
  std::memcpy(it->dataBytes, word, 4);
  Inval(items, item);
}

// Takes all but the style from the items, so a colour or offset put into TheShadow alone is lost
// at the next drawing unless its item is set too. Pop-up entries count from 1 and colours from 0:
// entry 5 is colour 4.
void UpdateValues(DialogItemListH items) {
  TheShadow[kFore] = uint8_t(Value(items, kShColour) - 1);
  TheShadow[kBack] = uint8_t(Value(items, kShBackColour) - 1);
  ControlRef slider = ById(items, kShBlurSlider);
  // The style picks which control owns the shared byte, so it must be set before this runs.
  // Without a slider the blur stays as it was.
  if (TheShadow[kStyle] == 3) {
    if (slider) TheShadow[kPatternOrBlur] = uint8_t(ctl::GetControlValue(slider));
  } else {
    TheShadow[kPatternOrBlur] = uint8_t(Value(items, kShPattern));
  }
  double down = 0, right = 0;
  GetCounterValue(items, kShDown, &down);
  GetCounterValue(items, kShRight, &right);
  TheShadow[kOffsetV] = uint8_t(FixOffset(int(down)));
  TheShadow[kOffsetH] = uint8_t(FixOffset(int(right)));
}

void DoStyleChanges(DialogItemListH items) {
  bool offsets = Value(items, kShStyle) != 2;
  for (int16_t item : {kShDown, kShRight, kShOffsetLabel}) EnableAnItem(items, item, offsets);
}

void InitDialog(DialogItemListH items) {
  ControlRef all = ById(items, kShSettings);
  if (!all) return;
  if (Value(items, kShNone)) ctl::DeactivateControl(all);
  else ctl::ActivateControl(all);
}

// A recessed well behind the example; dimmed when switched off.
void DrawWell(const Rect& r, bool active) {
  gfx::PenNormal();
  gfx::RGBForeColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  gfx::PaintRect(r);
  gfx::RGBForeColor(active ? RGBColor{0x7000, 0x7000, 0x7000} : RGBColor{0xB000, 0xB000, 0xB000});
  gfx::FrameRect(r);
  gfx::RGBForeColor(RGBColor{0, 0, 0});
}

void PaintObject(const Rect& object) {
  StandardGraphics(nullptr);
  gfx::RGBForeColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  gfx::PaintRect(object);
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  gfx::FrameRect(object);
}

void DrawBars(const Rect& r, uint8_t pattern) {
  int mid = (r.top + r.bottom) / 2;
  Rect bar{int16_t(mid - 10), r.left, int16_t(mid + 10), r.right};
  gfx::InsetRect(&bar, 1, 0);
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  gfx::PaintRect(bar);
  Rect inner{int16_t(mid - 5), int16_t(r.left + 10), int16_t(mid + 5), int16_t(r.right - 10)};
  SetPatAndColor(pattern, TheShadow[kFore], TheShadow[kBack], nullptr);
  gfx::PaintRect(inner);
  StandardGraphics(nullptr);
}

void DrawSoftShadow(DialogItemListH items, const Rect& r, const Rect& object) {
  gfx::Port port = win::GetWindowPort((*items)->window);
  gfx::CGContextRef ctx;
  if (gfx::QDBeginCGContext(port, &ctx) != 0) return;
  Rect bounds = gfx::GetPortBounds(port);
  // Quartz measures y up from the bottom and QuickDraw down from the top: in a port 300 high, a
  // rectangle from 40 to 100 starts at y 200.
  double height = bounds.bottom - bounds.top;
  gfx::CGContextTranslateCTM(ctx, -bounds.left, bounds.top);
  gfx::CGContextClipToRect(ctx, gfx::CGRectMake(r.left, height - r.bottom, r.right - r.left, r.bottom - r.top));
  // Blur settings below 100 come from older files; they draw sharp.
  int blur = std::max(0, int(TheShadow[kPatternOrBlur]) - kSharpBlur) * kBlurStep;
  gfx::CGContextSetShadow(ctx, CGSize{CGFloat(int8_t(TheShadow[kOffsetH])), -CGFloat(int8_t(TheShadow[kOffsetV]))},
                          blur);
  // Inside the layer, fill and frame cast one shadow together; without it the frame would throw
  // its own shadow onto the fill.
  gfx::CGContextBeginTransparencyLayer(ctx);
  CGRect o = gfx::CGRectMake(object.left, height - object.bottom, object.right - object.left,
                             object.bottom - object.top);
  gfx::CGContextBeginPath(ctx);
  gfx::CGContextAddRect(ctx, o);
  SetPatAndColor(kPlainPattern, 0, 0, ctx);
  gfx::CGContextSetRGBStrokeColor(ctx, 0, 0, 0, 1);
  gfx::CGContextDrawPath(ctx, gfx::kCGPathFillStroke);
  gfx::CGContextEndTransparencyLayer(ctx);
  gfx::CGContextFlush(ctx);
  gfx::QDEndCGContext(port, &ctx);
  StandardGraphics(nullptr);
  gfx::PenNormal();
}

// RedrawNow passes the item number negated, and both signs mean the same item. The items are read
// into TheShadow even when the update rectangle misses the example.
void SpecialDraw(DialogItemListH items, int16_t item, const Rect* update) {
  if (item < 0) item = int16_t(-item);
  DialogItem* it = ItemOf(items, item);
  if (!it) return;
  UpdateValues(items);
  Rect r = ItemOf(items, item)->rect;
  Rect meet{};
  if (update && !gfx::SectRect(r, *update, &meet)) return;
  Rect shadow = r;
  gfx::InsetRect(&shadow, kShadowInset, kShadowInset);
  Rect object = shadow;
  // The shadow keeps its place and the object moves the other way: offsets of 5 and 5 put it 5
  // left and 5 up. For the soft style Quartz then casts the shadow back onto the fixed place.
  gfx::OffsetRect(&object, -int8_t(TheShadow[kOffsetH]), -int8_t(TheShadow[kOffsetV]));
  bool active = it->control && ctl::IsControlActive(it->control);
  switch (TheShadow[kStyle]) {
    case 2:
      DrawWell(r, active);
      DrawBars(r, TheShadow[kPatternOrBlur]);
      break;
    case 3:
      DrawWell(r, active);
      DrawSoftShadow(items, r, object);
      break;
    case 1:
      DrawWell(r, active);
      SetPatAndColor(TheShadow[kPatternOrBlur], TheShadow[kFore], TheShadow[kBack], nullptr);
      gfx::PaintRect(shadow);
      PaintObject(object);
      break;
    default: {
      // Switched off: the example at no offset, dimmed.
      DrawWell(r, false);
      if (Value(items, kShStyle) == 2) {
        DrawBars(r, kPlainPattern);
      } else {
        SetPatAndColor(kPlainPattern, TheShadow[kFore], TheShadow[kBack], nullptr);
        gfx::PaintRect(shadow);
        PaintObject(shadow);
      }
      break;
    }
  }
  StandardGraphics(nullptr);
  gfx::PenNormal();
}

// Paints at once, which the drag loop needs, as it does not return for updates while the button is
// down. Through SpecialDraw it also brings TheShadow up to date, and ShadowPopupChanged counts on
// that.
void RedrawNow(DialogItemListH items) {
  DialogItem* it = ItemOf(items, kShExample);
  if (!it) return;
  Rect r = it->rect;
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort((*items)->window));
  SpecialDraw(items, int16_t(-kShExample), &r);
  gfx::SetPort(saved);
  win::InvalWindowRect((*items)->window, r);
}

int16_t CtrClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  CounterClick(items, item > 1000 ? int16_t(item - 1000) : item, click);
  RedrawNow(items);
  return 1;
}

void AfterKey(DialogItemListH items, int16_t) { Inval(items, kShExample); }

int16_t NoneBtnClick(DialogItemListH items, int16_t, WindowClickParams*) {
  // The box has turned itself over by the time the click reaches here.
  bool none = Value(items, kShNone) != 0;
  if (none) {
    TheShadow[kStyle] = 0;
  } else {
    // The pop-up keeps its entry while the shadow is off, so the last style comes back. The floor
    // of 1 keeps a switched-on shadow from having style 0.
    TheShadow[kStyle] = uint8_t(std::max<int32_t>(1, Value(items, kShStyle)));
    // A plain shadow at no offset would lie hidden behind the object, so 5 and 5 are proposed.
    // They go into the counters, and the redraw carries them into TheShadow.
    bool zero = TheShadow[kOffsetH] == 0 && TheShadow[kOffsetV] == 0;
    ShowCounter(items, kShRight, zero ? 5 : int8_t(TheShadow[kOffsetH]));
    ShowCounter(items, kShDown, zero ? 5 : int8_t(TheShadow[kOffsetV]));
  }
  Inval(items, kShExample);
  InitDialog(items);
  return 1;
}

int16_t SpecialClick(DialogItemListH items, int16_t, WindowClickParams* click) {
  if (TheShadow[kStyle] == 2 || Value(items, kShNone) || !click) return 1;
  WindowRef w = (*items)->window;
  Point last{int16_t(click->where.v), int16_t(click->where.h)};
  // Offsets are worked out in int: a long drag must not wrap round.
  int h = int8_t(TheShadow[kOffsetH]), v = int8_t(TheShadow[kOffsetV]);
  while (ev::StillDown()) {
    Point now{};
    ev::GetGlobalMouse(&now);
    now = win::GlobalToLocal(w, now);
    if (now.h == last.h && now.v == last.v) continue;
    // The object moves against the offset: from 5, a drag of 3 to the right gives 2. As last
    // follows the mouse even at the limit, turning back changes the offset at once.
    int newH = FixOffset(h - (now.h - last.h)), newV = FixOffset(v - (now.v - last.v));
    last = now;
    if (newH != h) ShowCounter(items, kShRight, int16_t(newH));
    if (newV != v) ShowCounter(items, kShDown, int16_t(newV));
    h = newH;
    v = newV;
    RedrawNow(items);
  }
  return 0;
}

MenuRef InstallStyleMenu() { return InstallDialogMenu(kShadowStyleMenu, "Shadow Styles"); }

void RemoveStyleMenu() { RemoveDialogMenu(kShadowStyleMenu); }

}  // namespace

int8_t FixOffset(int offset) { return int8_t(std::clamp(offset, -15, 15)); }

int16_t ShadowPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (item != kShStyle && !GenericPopupClick(items, item, click)) return 1;
  ShadowPopupChanged(items, item);
  return 0;
}

void ShadowPopupChanged(DialogItemListH items, int16_t item) {
  if (item != kShStyle) {
    // The redraw comes first because it reads the new choice into TheShadow; the other way round
    // the pop-up would be given the old one.
    RedrawNow(items);
    UpdatePopupsColors(items, item);
    return;
  }
  int16_t chosen = int16_t(Value(items, kShStyle));
  uint8_t old = TheShadow[kStyle];
  if (chosen == old) return;
  TheShadow[kStyle] = uint8_t(chosen);
  // Going into or out of style 2 swaps the colours: 1 to 2 and 2 to 3 do, 1 to 3 does not. The
  // pop-ups are set too, or UpdateValues would read the old order back.
  if ((old == 2) != (chosen == 2)) {
    std::swap(TheShadow[kFore], TheShadow[kBack]);
    SetItemValue(items, kShColour, int16_t(TheShadow[kFore] + 1));
    SetItemValue(items, kShBackColour, int16_t(TheShadow[kBack] + 1));
    UpdatePopupsColors(items, kShColour);
    UpdatePopupsColors(items, kShBackColour);
  }
  // A blur such as 103 is above the highest pattern, 56, and cannot serve as one.
  if (chosen != 3 && TheShadow[kPatternOrBlur] > kHighestPattern) {
    TheShadow[kPatternOrBlur] = kPlainPattern;
    SetItemValue(items, kShPattern, kPlainPattern);
  }
  // Comes before the blur is put into the same byte below, so the pop-up is given a pattern
  // number.
  UpdatePopupsColors(items, kShPattern);
  if (chosen == 3 && old != 3) {
    EnableAnItem(items, kShColour, false);
    EnableAnItem(items, kShBackColour, false);
    ShowGroup(items, kShPatternGroup, false, false);
    if (BlurShown()) ShowGroup(items, kShBlurGroup, true, true);
    if (ControlRef slider = ById(items, kShBlurSlider)) TheShadow[kPatternOrBlur] = uint8_t(ctl::GetControlValue(slider));
  } else if (old == 3 && chosen != 3) {
    EnableAnItem(items, kShColour, true);
    EnableAnItem(items, kShBackColour, !stIsText);
    ShowGroup(items, kShBlurGroup, false, false);
    ShowGroup(items, kShPatternGroup, true, !stIsText);
  }
  DoStyleChanges(items);
  for (int16_t i : {kShExample, kShColour, kShBackColour}) Inval(items, i);
}

bool ShadowDialog(GraphicElement* graphic, bool isText, bool isPDFText) {
  if (!graphic) return false;
  stIsText = isText;
  stIsPDFText = isPDFText;
  std::memcpy(TheShadow, &graphic->shadow, 8);
  gfx::Port saved = gfx::GetPort();
  // From here each way out has to remove the menu and restore the port.
  InstallStyleMenu();
  WindowRef dialog = 0;
  if (!GetADialog(kShadowDialog, &dialog)) {
    RemoveStyleMenu();
    gfx::SetPort(saved);
    return false;
  }
  DialogItemListH items = DialogItemsOf(dialog);
  if (DialogItem* it = ItemOf(items, kShStyle))
    if (it->control)
      if (MenuRef menu = menus::GetMenuHandle(kShadowStyleMenu)) {
        ctl::SetControlMenu(it->control, menu);
        ctl::SetControlMaximum(it->control, menus::CountMenuItems(menu));
        if (isText) menus::DisableMenuItem(menu, 2);
      }
  SetItemValue(items, kShNone, TheShadow[kStyle] == 0 ? 1 : 0);
  SetStepCounter(items, kShDown, int8_t(TheShadow[kOffsetV]));
  SetStepCounter(items, kShRight, int8_t(TheShadow[kOffsetH]));
  if (isText) {
    if (!isPDFText) ShowGroup(items, kShBlurGroup, false, false);
    EnableAnItem(items, kShBackColour, false);
    EnableAnItem(items, kShPattern, false);
    if (TheShadow[kFore] == 0) TheShadow[kFore] = 1;
    if (TheShadow[kStyle] != 3) TheShadow[kPatternOrBlur] = kPlainPattern;
  } else {
    // Offsets kept in a switched-off record show as 0, and once these are read back NoneBtnClick
    // finds no offset and proposes 5.
    if (TheShadow[kStyle] == 0) {
      ShowCounter(items, kShDown, 0);
      ShowCounter(items, kShRight, 0);
    }
    if (TheShadow[kFore] == 0 && TheShadow[kBack] == 0) TheShadow[kFore] = 1;
    if (TheShadow[kPatternOrBlur] == 0) TheShadow[kPatternOrBlur] = kPlainPattern;
  }
  SetupPatternVsBlurSlider(items);
  InitBlurSlider(items);
  SetItemValue(items, kShColour, int16_t(TheShadow[kFore] + 1));
  SetItemValue(items, kShBackColour, int16_t(TheShadow[kBack] + 1));
  SetItemValue(items, kShPattern, TheShadow[kPatternOrBlur]);
  // Style 0 has no entry of its own and shows entry 1, which NoneBtnClick takes up when the shadow
  // is switched on.
  SetItemValue(items, kShStyle, TheShadow[kStyle] > 1 ? TheShadow[kStyle] : 1);
  UpdatePopupsColors(items, kShColour);
  if (!isText) {
    UpdatePopupsColors(items, kShBackColour);
    UpdatePopupsColors(items, kShPattern);
  }
  auto click = [&](int16_t item, ItemClickProc proc) {
    if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(proc);
  };
  for (int16_t item : {kShColour, kShBackColour, kShPattern, kShStyle}) click(item, ShadowPopupClick);
  click(kShDown, CtrClick);
  click(kShRight, CtrClick);
  click(kShNone, NoneBtnClick);
  click(kShExample, SpecialClick);
  for (int16_t item : {kShDown, kShRight})
    if (DialogItem* it = ItemOf(items, item)) it->keyUpProc = procs::RefOf(AfterKey);
  // Drawing reads the items into TheShadow, so this comes after they have been filled; sooner,
  // unset items could overwrite the bytes copied from the record.
  if (DialogItem* it = ItemOf(items, kShExample)) it->drawProc = procs::RefOf(SpecialDraw);
  DoStyleChanges(items);
  ShowADialog(dialog);
  InitDialog(items);
  RunDialog(dialog);
  bool ok = (*items)->resultItem == kShOK;
  if (ok) {
    if (!Value(items, kShNone)) {
      UpdateValues(items);
      std::memcpy(&graphic->shadow, TheShadow, 8);
      if (toolSettings) std::memcpy(&toolSettings->shadow, TheShadow, 8);
    } else {
      // Just the style is cleared: the record keeps its colours and offset, and the tool settings
      // their last shadow.
      graphic->shadow.kind = 0;
    }
  }
  // Value falls back to the item record once the control is gone, so all reading has to be done by
  // now.
  for (int16_t item : {kShExample, kShColour, kShBackColour, kShPattern})
    if (DialogItem* it = ItemOf(items, item)) it->control = 0;
  CloseADialog(dialog);
  RemoveStyleMenu();
  gfx::SetPort(saved);
  return ok;
}
