// The set-all-text dialog (see set_all_text_dialog.h).
#include "drawing/tools/set_all_text_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "drawing/tools/attribute_dialog.h"
#include "drawing/tools/shadow_dialog.h"
#include "drawing/tools/text_choices.h"
#include "drawing/window/split_window.h"
#include "foundation/handles.h"
#include "platform/controls/controls.h"
#include "platform/graphics/port.h"
#include "platform/menus/menus.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"

namespace {

// Edits one set of text attributes in a modal dialog and returns them in the caller's change
// record. SetAllTextDialog copies the record into file-wide temporaries, attaches the click
// procedures and runs the dialog; the procedures change the temporaries and refresh the controls
// from them. OK copies the temporaries back, while Cancel leaves the record alone. Because this
// state is shared, only one such dialog can be in use at a time.
constexpr int16_t kOtherItem = 11;
constexpr uint32_t kShadowBit = 0x800;
// The two masks share no bits and together cover the whole byte, so one group can change while the
// other is kept. For example, 0x0A & kVertical leaves 0x08, and adding 0x04 gives 0x0C.
constexpr uint8_t kHorizontal = 0x87, kVertical = 0x78;

TextElement tempTextInfo{};
GraphicElement tempGraphicInfo{};
uint32_t tempFontDescriptor = 0;
// setAllIsPDF is set when the single selected element or chart part passes IsTextKind. Shadow
// edits then go to the graphic's shadow instead of the text's, and madeGraphicDropShadow records
// that one was accepted.
uint8_t setAllIsPDF = 0, madeGraphicDropShadow = 0;
int16_t alignBoth = 0, otherTextSize = 12;

// Reads the live control where there is one. The colour pop-up is the exception: its choice is
// taken from the item's own value.
int32_t Value(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  if (!it) return 0;
  return it->control && it->type != kItemColourPopup ? ctl::GetControlValue(it->control) : it->value;
}

// The size test keeps a short block from being read as a full record. The pointer leads into the
// handle's block, so do not keep it across changes to that handle.
const OtherDrawData* InfoOf(WindowRef window) {
  Handle h = WindowOtherInfo(window);
  return h && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData)) ? reinterpret_cast<const OtherDrawData*>(*h)
                                                                 : nullptr;
}

bool IsTextKind(int16_t k) { return k == 34 || k == 49 || (k >= 100 && k <= 102) || (k >= 120 && k <= 122); }

// Item 10 stands for style bit 0 and item 16 for bit 6. A style of 0x03 ticks items 10 and 11 and
// clears Plain, which is on just when no bit is set.
void SetCheckBoxes(DialogItemListH items) {
  SetItemValue(items, kSaPlain, tempTextInfo.style == 0 ? 1 : 0);
  for (int16_t item = kSaPlain + 1; item <= kSaExtend; ++item)
    SetItemValue(items, item, (tempTextInfo.style & (1 << (item - kSaPlain - 1))) ? 1 : 0);
}

void Swatch(DialogItemListH items) {
  if (DialogItem* it = ItemOf(items, kSaColour)) {
    it->dataBytes[0] = tempTextInfo.color;
    it->dataBytes[1] = 0;
    it->dataBytes[2] = 3;
    it->dataBytes[3] = 0;
    win::InvalWindowRect((*items)->window, it->rect);
  }
}

int16_t PopupClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (GenericPopupClick(items, item, click)) SetAllPopupChanged(items, item);
  return 1;
}

int16_t StyleClick(DialogItemListH items, int16_t item, WindowClickParams*) {
  if (item == kSaPlain) {
    tempTextInfo.style = 0;
  } else {
    uint8_t bit = uint8_t(1 << (item - kSaPlain - 1));
    // Item 15 toggles 0x20 and item 16 toggles 0x40. With 0x20 set, clicking item 16 gives 0x60;
    // the next step removes the bit that was not clicked and leaves 0x40.
    tempTextInfo.style ^= bit;
    // Condense and extend exclude each other: the one not clicked goes.
    if ((tempTextInfo.style & 0x60) == 0x60) tempTextInfo.style &= uint8_t(~(0x60 & ~bit));
  }
  // The boxes are rebuilt from the style byte, so an excluded partner loses its tick and Plain
  // comes on when the last style goes.
  SetCheckBoxes(items);
  return 1;
}

int16_t FontButtonClick(DialogItemListH items, int16_t, WindowClickParams*) {
  // An accepted choice can change size and style as well as the font, so all three displays are
  // refreshed.
  if (!ChooseTextFont(&tempTextInfo)) return 1;
  SetItemValue(items, kSaSize, PointToIndex(tempTextInfo.size));
  SetCheckBoxes(items);
  ShowFontName(items, kSaFontName, tempTextInfo);
  return 1;
}

int16_t DropShadowButtonClick(DialogItemListH, int16_t, WindowClickParams*) {
  // ShadowDialog edits a graphic, so the text's shadow is carried in through tempGraphicInfo and
  // copied back after OK. Cancel returns before the copy back, leaving the text's shadow
  // unchanged.
  if (!setAllIsPDF) {
    tempGraphicInfo.shadow.foreColor = tempTextInfo.shadow.color;
    tempGraphicInfo.shadow.offsetH = tempTextInfo.shadow.offsetH;
    tempGraphicInfo.shadow.offsetV = tempTextInfo.shadow.offsetV;
    tempGraphicInfo.shadow.kind = tempTextInfo.shadow.kind;
  }
  if (!ShadowDialog(&tempGraphicInfo, true, setAllIsPDF)) return 1;
  if (!setAllIsPDF) {
    tempTextInfo.shadow.color = tempGraphicInfo.shadow.foreColor;
    tempTextInfo.shadow.offsetH = tempGraphicInfo.shadow.offsetH;
    tempTextInfo.shadow.offsetV = tempGraphicInfo.shadow.offsetV;
    tempTextInfo.shadow.kind = tempGraphicInfo.shadow.kind;
  } else {
    madeGraphicDropShadow = 1;
  }
  return 1;
}

}  // namespace

void SetAllPopupChanged(DialogItemListH items, int16_t item) {
  int16_t v = int16_t(Value(items, item));
  // Menu entries count from 1 and colours from 0, so entry 1 is colour 0. The opening code adds
  // the 1 back.
  if (item == kSaColour) {
    tempTextInfo.color = uint8_t(v - 1);
    Swatch(items);
  } else if (item == kSaAlign && v >= 1 && v <= 11) {
    uint8_t value = alignMenu[v - 1];
    // Without alignBoth the choice replaces the whole byte. With it, entries 1 to 5 replace the
    // horizontal bits and entries 6 to 11 the vertical ones.
    if (!alignBoth) tempTextInfo.alignment = value;
    else if (v < 6) tempTextInfo.alignment = uint8_t((tempTextInfo.alignment & kVertical) | value);
    else tempTextInfo.alignment = uint8_t((tempTextInfo.alignment & kHorizontal) | value);
  } else if (item == kSaSize) {
    MenuRef menu = menus::GetMenuHandle(kAttribSizeMenu);
    int16_t size = SizeOfEntry(menu, v, kOtherItem, tempTextInfo.size, &otherTextSize);
    tempTextInfo.size = uint8_t(size);
    // The pop-up is set again from the resulting size, which may belong to a different entry from
    // the one picked.
    SetItemValue(items, kSaSize, PointToIndex(size));
  }
}

int16_t SetAllTextDialog(WindowRef window, AttribChangeRec* change, int16_t alignChoice, int16_t options) {
  if (!change) return 0;
  setAllIsPDF = 0;
  madeGraphicDropShadow = 0;
  bool drawing = window && IsDrawWindow(window);
  if (drawing)
    if (const OtherDrawData* info = InfoOf(window)) {
      tempGraphicInfo = info->selectionGraphic;
      if (info->oneSelected && !info->severalSelected) {
        Handle table = WindowElementTable(window);
        // A selected chart takes precedence over the single selected element. If a part of it is
        // selected, that part's kind, looked up in the chart's own table, decides instead.
        int16_t n = info->selectedChart >= 0 ? info->selectedChart : info->singleSelected;
        if (const ElementRec* e = ElementAt(table, n)) {
          int16_t kind = e->kind;
          if ((kind == kKindChart || kind == kKindChart3D) && info->selectedPart >= 0)
            if (const ElementRec* part = ElementAt(e->data, info->selectedPart)) kind = part->kind;
          setAllIsPDF = IsTextKind(kind);
        }
      }
    }
  gfx::Port saved = gfx::GetPort();
  // The menus must exist before attach looks them up, and each later way out has to remove them
  // and restore the port.
  InstallTextMenus();
  WindowRef dialog = 0;
  if (!GetADialog(kSetAllTextDialog, &dialog)) {
    RemoveTextMenus();
    gfx::SetPort(saved);
    return 0;
  }
  DialogItemListH items = DialogItemsOf(dialog);
  tempTextInfo = change->text;
  tempFontDescriptor = change->fontDescriptor;
  if (options & kSaBlackText) tempTextInfo.color = 1;
  otherTextSize = 12;
  // The menu is returned even when the item has no control, so its entries can still be enabled or
  // disabled.
  auto attach = [&](int16_t item, int16_t menuId) {
    DialogItem* it = ItemOf(items, item);
    MenuRef menu = menus::GetMenuHandle(menuId);
    if (!it || !it->control || !menu) return menu;
    ctl::SetControlMenu(it->control, menu);
    ctl::SetControlMaximum(it->control, menus::CountMenuItems(menu));
    return menu;
  };
  attach(kSaSize, kAttribSizeMenu);
  SetItemValue(items, kSaSize, PointToIndex(tempTextInfo.size));
  SetItemValue(items, kSaColour, int16_t(tempTextInfo.color + 1));
  Swatch(items);
  MenuRef aligns = attach(kSaAlign, kAttribAlignMenu);
  SetItemValue(items, kSaAlign, PointToAlignIndex(tempTextInfo.alignment));
  bool anyAlign = false;
  if (aligns)
    for (MenuItemIndex i = 1; i <= menus::CountMenuItems(aligns) && i <= 11; ++i) {
      // Entry 1 depends on its own option; the others are offered when their alignment value
      // shares a bit with alignChoice. A value of 0x08 is offered for a choice of 0x09, but not
      // for 0x01.
      bool usable = i == 1 ? !(alignChoice & kSaNoDefaultAlign) : (alignMenu[i - 1] & alignChoice) != 0;
      if (i > 1 && usable) anyAlign = true;
      if (usable) menus::EnableMenuItem(aligns, i);
      else menus::DisableMenuItem(aligns, i);
    }
  // Entry 1 does not count as a real choice. If nothing else is usable, or the menu is missing,
  // the whole pop-up is disabled.
  if (!anyAlign) EnableAnItem(items, kSaAlign, false);
  SetCheckBoxes(items);
  auto click = [&](int16_t item, ItemClickProc proc) {
    if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(proc);
  };
  click(kSaFont, FontButtonClick);
  for (int16_t item : {kSaSize, kSaColour, kSaAlign}) click(item, PopupClick);
  click(kSaDropShadow, DropShadowButtonClick);
  // Items 13 and 14 get the procedure too but are disabled just below. Style bits 0x08 and 0x10
  // already in the text are kept unless Plain is clicked.
  for (int16_t item = kSaPlain; item <= kSaExtend; ++item) click(item, StyleClick);
  // Outline and shadow styles are not drawn by our text.
  EnableAnItem(items, kSaPlain + 4, false);
  EnableAnItem(items, kSaPlain + 5, false);
  if (options & kSaNoShadow) EnableAnItem(items, kSaDropShadow, false);
  if (options & kSaBlackText) EnableAnItem(items, kSaColour, false);
  // Must be set before the dialog runs, since SetAllPopupChanged reads it on each alignment
  // choice.
  alignBoth = alignChoice & kSaAlignBoth;
  ShowFontName(items, kSaFontName, tempTextInfo);
  ShowADialog(dialog);
  RunDialog(dialog);
  bool ok = (*items)->resultItem == kSaOK;
  if (ok) {
    change->text = tempTextInfo;
    // Text is returned for any window, the graphic for drawing windows alone. The shadow bit is
    // added to the mask, so bits the caller set stay.
    if (drawing) change->graphic = tempGraphicInfo;
    change->fontDescriptor = tempFontDescriptor;
    if (madeGraphicDropShadow) change->changeMask |= kShadowBit;
  }
  if (DialogItem* it = ItemOf(items, kSaColour)) it->control = 0;
  CloseADialog(dialog);
  RemoveTextMenus();
  gfx::SetPort(saved);
  return ok ? 1 : 0;
}
