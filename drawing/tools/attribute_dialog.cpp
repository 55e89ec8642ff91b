// The attribute dialog and the contextual menu (see attribute_dialog.h).
#include "drawing/tools/attribute_dialog.h"

#include <cstdlib>
#include <string>

#include "document/notebook_services.h"
#include "drawing/tools/fill_dialog.h"
#include "drawing/tools/pen_dash_dialogs.h"
#include "drawing/tools/shadow_dialog.h"
#include "drawing/tools/text_choices.h"
#include "drawing/tools/tool_palette.h"
#include "drawing/window/attribute_changes.h"
#include "drawing/window/drawing_tools.h"
#include "drawing/window/draw_undo.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/split_window.h"
#include "drawkit/attribute_setters.h"
#include "drawkit/attrib_change.h"
#include "drawkit/colors.h"
#include "drawkit/element_table.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "foundation/handles.h"
#include "foundation/uitools.h"
#include "foundation/unitext.h"
#include "platform/controls/controls.h"
#include "platform/events/events.h"
#include "platform/events/input.h"
#include "platform/menus/menu_events.h"
#include "platform/graphics/port.h"
#include "platform/menus/menu_tracking.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/windows/quartz_glue.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"
#include "sheet/cell_entry.h"

// Keeps a working copy of the selection's graphic and text attributes, lets dialog controls edit
// it, and sends it to the window's elements on Show or OK. AttribDialog fills the working records
// and wires the items. Each click handler then edits those records and calls Changed, which
// collects the bits that SetGraphicAndTextInfo later applies. The state lives in file-level
// variables set up afresh at each opening, so the code serves one open dialog at a time. The
// functions at the end choose a contextual menu for the selection and turn the choice into a
// command event.
const uint8_t alignMenu[11] = {0, 0, 0x1, 0x2, 0x4, 0x80, 0, 0x8, 0x10, 0x20, 0x40};

namespace {

// kTextApply is kTextChange with 0x80000 added. The first is the mask sent with a text change; the
// second only gets collected in whichTextTypes.
constexpr uint32_t kTextChange = 0x40400000, kTextApply = 0x40480000, kTextShadowChange = 0x40800000;
// One bit for each graphic attribute, ORed together as the user edits. Changing the fill's fore
// colour and the line pattern gives 0x4 | 0x2 = 0x6, and that sum becomes the change mask.
constexpr uint32_t kFillFore = 0x4, kFillBack = 0x10, kFillPat = 0x1, kLineFore = 0x8, kLineBack = 0x20,
                   kLinePat = 0x2, kLineWidth = 0x40, kDashBit = 0x400000, kShadowBit = 0x800;
constexpr uint8_t kDiffers = 255;
constexpr int16_t kOtherItem = 11, kTitles = 4023, kTitleItem = 128, kAttributesUndo = 7;
constexpr int16_t kLineWidths[8] = {0, 256, 512, 768, 1024, 1280, 64, 128};
constexpr int16_t kLastStyleBox = 37;

WindowRef theWindow = 0;
// firstTime stays 1 until the undo state for this opening is saved. dirty means edits were made
// since the last Show. applied means at least one change was sent to the elements.
uint8_t firstTime = 1, dirty = 0, applied = 0;
uint32_t whichGraphicTypes = 0, whichTextTypes = 0;
// The temp records are what the controls edit. The copy records keep the values at opening and are
// only compared with them on OK.
GraphicElement tempGraphicInfo{}, copyGraphicInfo{};
TextElement tempTextInfo{}, copyTextInfo{};
uint32_t tempFontDescriptor = 0;
uint8_t attribIsTextOnly = 0, attribIsPDFText = 0;
int16_t otherTextSize = 12;
AttribChangeFlagProc gChangeFlag = nullptr;
AttribPopupMenus gPopupMenus{};

// An item's value lives in one of two places: in its control, or in the item itself for user
// items, colour pop-ups and items without a control. A missing item reads as 0.
int32_t Value(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  if (!it) return 0;
  return it->control && it->type != kItemUser && it->type != kItemColourPopup ? ctl::GetControlValue(it->control)
                                                                                : it->value;
}

// The class is chosen per window, because a split window needs a different one from DrawWindClass.
// The record is passed by address, so the handler can fill it in, as kMsgGetAttrib does.
int32_t Send(WindowRef window, int16_t message, AttribChangeRec* r) {
  return QPSendMessage(ChangeClassIfSplit(window, DrawWindClass), message, intptr_t(window), intptr_t(r));
}

// Returns null when the window has no info block or one too small to be OtherDrawData. The pointer
// goes straight into the handle's block, so fetch it again after calls that may move or resize
// that block.
const OtherDrawData* InfoOf(WindowRef window) {
  Handle h = WindowOtherInfo(window);
  return h && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData)) ? reinterpret_cast<const OtherDrawData*>(*h)
                                                                 : nullptr;
}

// The kind the summary gives the one selected element (a chart's selected
// part when there is one); 0 for several or none.
int16_t SelectedKind(WindowRef window) {
  const OtherDrawData* info = InfoOf(window);
  if (!info || !info->oneSelected || info->severalSelected) return 0;
  Handle table = WindowElementTable(window);
  // A selected chart takes precedence over singleSelected; a negative selectedChart means there is
  // none.
  int16_t n = info->selectedChart >= 0 ? info->selectedChart : info->singleSelected;
  const ElementRec* e = ElementAt(table, n);
  if (!e) return 0;
  int16_t kind = e->kind;
  if ((kind == kKindChart || kind == kKindChart3D) && info->selectedPart >= 0)
    if (const ElementRec* part = ElementAt(e->data, info->selectedPart)) kind = part->kind;
  return kind;
}

// These kinds set both attribIsPDFText and attribIsTextOnly, while the kinds in IsLabelKind set
// only attribIsTextOnly. The two sets must not overlap if that difference is to hold.
bool IsTextKind(int16_t k) { return k == 34 || k == 49 || (k >= 100 && k <= 102) || (k >= 120 && k <= 122); }
bool IsLabelKind(int16_t k) { return k == 11 || k == 17 || k == 31 || k == 53; }

// Values the summary marks as differing become defaults the user can see.
void FixupGraphics(GraphicElement* g) {
  // Only the exact marker 255 is replaced, so real values pass through. The defaults are for
  // display: no change bit is set here, so an attribute the user leaves alone stays out of the
  // change mask.
  auto fix = [](uint8_t* b, uint8_t v) {
    if (*b == kDiffers) *b = v;
  };
  fix(&g->fillPattern, 2);
  fix(&g->linePattern, 3);
  fix(&g->fillForeColor, 0);
  fix(&g->lineForeColor, 1);
  fix(&g->fillBackColor, 0);
  fix(&g->lineBackColor, 0);
  fix(&g->shadow.foreColor, 1);
  fix(&g->shadow.backColor, 0);
  // The pen width is wider than a byte and marks differing values with -1 instead of 255.
  if (g->penWidth == -1) g->penWidth = 256;
}

// Packs what the item's drawing needs into its data bytes and invalidates its rectangle, so the
// new look appears at the next update. Colour swatches pass their colour with pattern 3; pattern
// swatches pass colour 1 with their own pattern.
void Swatch(DialogItemListH items, int16_t item, uint8_t fore, uint8_t pattern, uint8_t pen = 0) {
  DialogItem* it = ItemOf(items, item);
  if (!it) return;
  it->dataBytes[0] = fore;
  it->dataBytes[1] = 0;
  it->dataBytes[2] = pattern;
  it->dataBytes[3] = pen;
  win::InvalWindowRect((*items)->window, it->rect);
}

// Reduces a pen width to an index from 0 to 5. Listed widths give their position, except 64 and
// 128, which give 1. Others are divided by 256 and clamped: 700 gives 2, 100 gives 1 and 2000
// gives 5.
uint8_t WeightIndex(int16_t width) {
  for (int i = 0; i < 8; ++i)
    if (kLineWidths[i] == width) return uint8_t(i == 6 || i == 7 ? 1 : i);
  return uint8_t(std::min(5, std::max(1, width / 256)));
}

void UpdateSwatches(DialogItemListH items) {
  Swatch(items, kAtFillFore, tempGraphicInfo.fillForeColor, 3);
  Swatch(items, kAtFillBack, tempGraphicInfo.fillBackColor, 3);
  Swatch(items, kAtFillPattern, 1, tempGraphicInfo.fillPattern);
  Swatch(items, kAtLineFore, tempGraphicInfo.lineForeColor, 3);
  Swatch(items, kAtLineBack, tempGraphicInfo.lineBackColor, 3);
  Swatch(items, kAtLinePattern, 1, tempGraphicInfo.linePattern);
  Swatch(items, kAtLineWidth, 1, 3, WeightIndex(tempGraphicInfo.penWidth));
  Swatch(items, kAtTextColour, tempTextInfo.color, 3);
}

ControlRef StyleBox(DialogItemListH items, int16_t id) { return ItemControlByID(items, id); }

// The style byte from the boxes: 0 with plain on, else a bit per box.
void UpdateTextStyle(DialogItemListH items) {
  ControlRef plain = StyleBox(items, kAtPlain);
  if (!plain) return;
  // Plain overrides the other boxes, whatever they hold.
  if (ctl::GetControlValue(plain)) {
    tempTextInfo.style = 0;
    return;
  }
  // Box 31 is bit 0 and box 37 is bit 6, so boxes 31 and 33 together give 0x01 | 0x04 = 0x05.
  uint8_t style = 0;
  for (int16_t id = kAtPlain + 1; id <= kLastStyleBox; ++id)
    if (ControlRef c = StyleBox(items, id); c && ctl::GetControlValue(c)) style |= uint8_t(1 << (id - kAtPlain - 1));
  tempTextInfo.style = style;
}

// The reverse of UpdateTextStyle, to be called whenever the style changes other than through a
// box. A disabled box still gets its value, so a style bit the user can't edit here is read back
// unchanged.
void SynchStyleBoxes(DialogItemListH items) {
  for (int16_t id = kAtPlain; id <= kLastStyleBox; ++id) {
    ControlRef c = StyleBox(items, id);
    if (!c) continue;
    bool on = id == kAtPlain ? tempTextInfo.style == 0 : (tempTextInfo.style & (1 << (id - kAtPlain - 1))) != 0;
    ctl::SetControlValue(c, on ? 1 : 0);
    // Outline and shadow styles do not exist in the text Quartz draws.
    bool usable = !(QuartzIsAvailable && (id == 34 || id == 35));
    if (usable) {
      ctl::ActivateControl(c);
      ctl::EnableControl(c);
    } else {
      ctl::DeactivateControl(c);
      ctl::DisableControl(c);
    }
  }
}

// The masks only grow while the dialog is open. Show clears dirty but not the masks, so a later
// apply sends the earlier attributes again along with the new ones.
void Changed(uint32_t graphicBits, uint32_t textBits) {
  dirty = 1;
  whichGraphicTypes |= graphicBits;
  whichTextTypes |= textBits;
}

void SetGraphicAndTextInfo(DialogItemListH items);

int16_t ShowButtonClick(DialogItemListH items, int16_t, WindowClickParams*) {
  // Cleared so that OK straight after Show does not apply the same values a second time.
  dirty = 0;
  SetGraphicAndTextInfo(items);
  return 1;
}

int16_t PopupClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  // When the generic handler reports no choice, the click still counts as handled but no attribute
  // is marked as changed.
  if (!GenericPopupClick(items, item, click)) return 1;
  AttribPopupChanged(items, item);
  return 1;
}

int16_t LineDashButtonClick(DialogItemListH, int16_t, WindowClickParams*) {
  // The dialog edits a 16-bit local because the record holds the dash as a byte. On cancel the
  // record and the masks stay untouched.
  int16_t dash = tempGraphicInfo.dash;
  if (!DashDialog(&dash, tempGraphicInfo.penWidth)) return 0;
  tempGraphicInfo.dash = uint8_t(dash);
  Changed(kDashBit, 0);
  return 1;
}

int16_t BlendButtonClick(DialogItemListH items, int16_t, WindowClickParams*) {
  // The dialog works on a copy, so cancelling loses nothing. On OK it reports its own change bits,
  // and just the blend fields and the two fill colours are taken back.
  GraphicElement copy = tempGraphicInfo;
  uint32_t bits = 0;
  if (!FillDialog(theWindow, &copy, &bits, 0)) return 0;
  Changed(bits, 0);
  tempGraphicInfo.blend = copy.blend;
  tempGraphicInfo.blendCentre = copy.blendCentre;
  tempGraphicInfo.blendSteps = copy.blendSteps;
  tempGraphicInfo.fillForeColor = copy.fillForeColor;
  tempGraphicInfo.fillBackColor = copy.fillBackColor;
  // Colour pop-ups count from 1 and the record from 0, so colour 4 is shown as entry 5.
  SetItemValue(items, kAtFillFore, int16_t(copy.fillForeColor + 1));
  SetItemValue(items, kAtFillBack, int16_t(copy.fillBackColor + 1));
  UpdateSwatches(items);
  return 1;
}

int16_t ShadowButtonClick(DialogItemListH, int16_t, WindowClickParams*) {
  // One shadow dialog serves both records: it starts from the graphic shadow, and its result is
  // written to the graphic shadow and, field by field, to the text shadow.
  GraphicElement copy = tempGraphicInfo;
  if (!ShadowDialog(&copy, attribIsTextOnly, attribIsPDFText)) return 0;
  Changed(kShadowBit, kTextShadowChange);
  tempGraphicInfo.shadow = copy.shadow;
  tempTextInfo.shadow.color = copy.shadow.foreColor;
  tempTextInfo.shadow.offsetH = copy.shadow.offsetH;
  tempTextInfo.shadow.offsetV = copy.shadow.offsetV;
  tempTextInfo.shadow.kind = copy.shadow.kind;
  return 1;
}

int16_t FontButtonClick(DialogItemListH items, int16_t, WindowClickParams*) {
  // The panel's choice, as a selection in it.
  if (!ChooseTextFont(&tempTextInfo)) return 1;
  SetItemValue(items, kAtSize, PointToIndex(tempTextInfo.size));
  // Needed for more than display. SetGraphicAndTextInfo reads the style back from the boxes, so
  // stale boxes would overwrite the style just chosen.
  SynchStyleBoxes(items);
  ShowFontName(items, kAtFontName, tempTextInfo);
  Changed(0, kTextChange);
  return 1;
}

OSStatus DoStyleCheckboxClick(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  DialogItemListH items = ListOfData(data);
  // The handler's data is the dialog's item list handle, checked before use. An event without a
  // valid list or control is passed on as not handled.
  if (!IsValidHdl(items)) return ev::kEventNotHandledErr;
  uint32_t raw = 0;
  ev::GetParamUInt32(event, ev::kParamDirectObject, ev::kTypeControlRef, &raw);
  ControlRef hit = raw;
  if (!hit) return ev::kEventNotHandledErr;
  Changed(0, kTextChange);
  int16_t id = int16_t(ctl::GetControlID(hit).id);
  // The box has turned itself over by the time the hit reaches here.
  bool nowOn = ctl::GetControlValue(hit) != 0;
  ControlRef plain = StyleBox(items, kAtPlain);
  if (id == kAtPlain) {
    // Clicking plain while it is on has just turned it off, so it is forced back on. Some state
    // must always show, and no style at all is plain.
    ctl::SetControlValue(hit, 1);
    for (int16_t other = kAtPlain + 1; other <= kLastStyleBox; ++other)
      if (ControlRef c = StyleBox(items, other)) ctl::SetControlValue(c, 0);
  } else {
    // Boxes 36 and 37 exclude each other. Only turning one on clears its partner; turning one off
    // leaves the other alone.
    if (nowOn && (id == 36 || id == 37))
      if (ControlRef partner = StyleBox(items, id == 36 ? 37 : 36)) ctl::SetControlValue(partner, 0);
    int on = 0;
    for (int16_t other = kAtPlain + 1; other <= kLastStyleBox; ++other)
      if (ControlRef c = StyleBox(items, other); c && ctl::GetControlValue(c)) ++on;
    // Plain follows the count. Turning on box 31 from plain gives a count of 1 and clears plain;
    // turning it off again gives 0 and sets plain.
    if (plain) ctl::SetControlValue(plain, on == 0 ? 1 : 0);
  }
  UpdateTextStyle(items);
  return ev::kNoErr;
}

void SetGraphicAndTextInfo(DialogItemListH items) {
  // The undo state must be saved before the first change and only once per opening. Saving again
  // at a second Show would make Cancel return to the first Show's result instead of the state at
  // opening.
  if (firstTime) {
    SaveDrawUndo(theWindow, kAttributesUndo);
    firstTime = 0;
  }
  Handle table = WindowElementTable(theWindow);
  AttribChangeRec r{};
  r.window = theWindow;
  r.fromCommand = 1;
  if (whichTextTypes) {
    UpdateTextStyle(items);
    r.changeMask = kTextApply;
    r.text = tempTextInfo;
    r.fontDescriptor = tempFontDescriptor;
    ChangeTextInfo(theWindow, table, &r, 1);
  }
  if (whichGraphicTypes) {
    // Unlike the text mask, this one names just the attributes edited since the dialog opened.
    r.changeMask = whichGraphicTypes;
    r.graphic = tempGraphicInfo;
    ChangeGraphicInfo(theWindow, table, &r, 1);
    // A blend with any of its low seven bits set needs the window's palette rebuilt after the
    // change.
    if (tempGraphicInfo.blend & 0x7F) RebuildWindowPalette(theWindow);
  }
  if (whichTextTypes || whichGraphicTypes) {
    applied = 1;
    // The elements have changed, so the selection summary is recomputed first and the tool palette
    // is then updated.
    GetSelectedInfo(theWindow);
    UpdatePaletteFor(theWindow);
  }
}

void AttachMenu(DialogItemListH items, int16_t item, MenuRef menu) {
  DialogItem* it = ItemOf(items, item);
  if (!it || !it->control || !menu) return;
  ctl::SetControlMenu(it->control, menu);
  // The maximum must match the menu's length, or later entries could not become the control's
  // value.
  ctl::SetControlMaximum(it->control, menus::CountMenuItems(menu));
}

void MarkSizes(MenuRef menu) {
  if (!menu) return;
  // PointToIndex falls back to the last entry, so that one gets the check mark when the size is
  // not listed.
  int16_t shown = PointToIndex(tempTextInfo.size);
  for (MenuItemIndex i = 1; i <= menus::CountMenuItems(menu); ++i)
    menus::CheckMenuItem(menu, i, i == shown);
}

}  // namespace

// PointToIndex finds the size menu by its ID, so these menus must be installed before it is used.
// AttribDialog installs and removes the same two IDs itself.
void InstallTextMenus() {
  InstallDialogMenu(kAttribSizeMenu, "Attribute Sizes");
  InstallDialogMenu(kAttribAlignMenu, "Attribute Alignments");
}

void RemoveTextMenus() {
  RemoveDialogMenu(kAttribSizeMenu);
  RemoveDialogMenu(kAttribAlignMenu);
}

// Passing null removes the callback; AttribDialog tests for that before calling it.
void SetAttribChangeFlagProc(AttribChangeFlagProc proc) { gChangeFlag = proc; }
bool AttribChangeFlagProcInstalled() { return gChangeFlag != nullptr; }

// Compares the entry's text with the size in decimal, so 12 matches only an entry reading exactly
// "12". Returns 0 when the menu is not installed or is empty.
int16_t PointToIndex(int16_t size) {
  MenuRef menu = menus::GetMenuHandle(kAttribSizeMenu);
  if (!menu) return 0;
  int16_t count = int16_t(menus::CountMenuItems(menu));
  const std::string text = std::to_string(size);
  for (int16_t i = 1; i <= count; ++i)
    if (menus::GetMenuItemText(menu, MenuItemIndex(i)) == text) return i;
  return count;
}

// Alignments are bits, and the first entry sharing a bit wins. 0x80 is at index 5 and gives entry
// 6, which AttribPopupChanged maps back through alignMenu[5]. Zero or an unknown bit gives entry
// 1.
int16_t PointToAlignIndex(uint8_t alignment) {
  if (alignment == 0) return 1;
  for (int16_t i = 2; i <= 10; ++i)
    if (alignMenu[i] & alignment) return int16_t(i + 1);
  return 1;
}

void AttribPopupChanged(DialogItemListH items, int16_t item) {
  int16_t v = int16_t(Value(items, item));
  switch (item) {
    case kAtFillFore: tempGraphicInfo.fillForeColor = uint8_t(v - 1); Changed(kFillFore, 0); break;
    case kAtFillBack: tempGraphicInfo.fillBackColor = uint8_t(v - 1); Changed(kFillBack, 0); break;
    case kAtFillPattern: tempGraphicInfo.fillPattern = uint8_t(v); Changed(kFillPat, 0); break;
    case kAtLineFore: tempGraphicInfo.lineForeColor = uint8_t(v - 1); Changed(kLineFore, 0); break;
    case kAtLineBack: tempGraphicInfo.lineBackColor = uint8_t(v - 1); Changed(kLineBack, 0); break;
    case kAtLinePattern: tempGraphicInfo.linePattern = uint8_t(v); Changed(kLinePat, 0); break;
    case kAtLineWidth: {
      int16_t width = tempGraphicInfo.penWidth;
      if (v == 9) {
        // Entry 9 asks for a width. Cancelling returns at once, so neither the width nor its
        // change bit is touched.
        if (!PenDialog(&width)) return;
      } else if (v >= 1 && v <= 8) {
        width = kLineWidths[v - 1];
      }
      tempGraphicInfo.penWidth = width;
      Changed(kLineWidth, 0);
      break;
    }
    case kAtTextColour: tempTextInfo.color = uint8_t(v - 1); Changed(0, kTextChange); break;
    case kAtAlign:
      // Entries count from 1 and the table from 0; a value outside 1 to 11 keeps the current
      // alignment.
      if (v >= 1 && v <= 11) tempTextInfo.alignment = alignMenu[v - 1];
      Changed(0, kTextChange);
      break;
    case kAtSize: {
      MenuRef menu = menus::GetMenuHandle(kAttribSizeMenu);
      int16_t size = SizeOfEntry(menu, v, kOtherItem, tempTextInfo.size, &otherTextSize);
      Changed(0, kTextChange);
      tempTextInfo.size = uint8_t(size);
      // The size may equal a listed one even when it came from the Other entry, so the pop-up is
      // moved to the entry that matches. An index of 0 means there is no menu to show it in.
      if (int16_t shown = PointToIndex(size)) SetItemValue(items, kAtSize, shown);
      MarkSizes(menu);
      break;
    }
    default: return;
  }
  UpdateSwatches(items);
}

int16_t AttribDialog(WindowRef window) {
  const OtherDrawData* info = InfoOf(window);
  if (!info) return 0;
  theWindow = window;
  AttribChangeRec got{};
  got.window = window;
  Send(window, kMsgCalcText, &got);
  Send(window, kMsgGetAttrib, &got);
  gfx::Port saved = gfx::GetPort();
  firstTime = 1;
  dirty = 0;
  applied = 0;
  whichTextTypes = whichGraphicTypes = 0;
  // Fetched again because the pointer from before the two messages may no longer point at the
  // current block.
  info = InfoOf(window);
  tempGraphicInfo = info->selectionGraphic;
  FixupGraphics(&tempGraphicInfo);
  tempTextInfo = got.text;
  tempFontDescriptor = got.fontDescriptor;
  int16_t kind = SelectedKind(window);
  attribIsPDFText = IsTextKind(kind);
  attribIsTextOnly = attribIsPDFText || IsLabelKind(kind);
  // Taken after FixupGraphics, so the defaults it fills in do not count as differences when OK
  // compares the records.
  copyTextInfo = tempTextInfo;
  copyGraphicInfo = tempGraphicInfo;
  // Installed before the dialog is loaded, and before PointToIndex below looks up the size menu.
  MenuRef sizes = InstallDialogMenu(kAttribSizeMenu, "Attribute Sizes");
  MenuRef aligns = InstallDialogMenu(kAttribAlignMenu, "Attribute Alignments");
  WindowRef dialog = 0;
  if (!GetADialog(kAttribDialog, &dialog)) {
    // Failing to load must still remove both menus and restore the port, as the normal exit does.
    RemoveDialogMenu(kAttribSizeMenu);
    RemoveDialogMenu(kAttribAlignMenu);
    gfx::SetPort(saved);
    return 0;
  }
  DialogItemListH items = DialogItemsOf(dialog);
  // These four items are flagged as hidden, but their values, swatches and click handlers are
  // still set up below.
  for (int16_t item : {kAtLineFore, kAtLineBack, kAtLinePattern, kAtLineWidth})
    SetItemFlagEX(items, item, kItemHidden, 3);
  otherTextSize = 12;
  AttachMenu(items, kAtSize, sizes);
  AttachMenu(items, kAtAlign, aligns);
  SetItemValue(items, kAtSize, PointToIndex(tempTextInfo.size));
  MarkSizes(sizes);
  SetItemValue(items, kAtAlign, PointToAlignIndex(tempTextInfo.alignment));
  if (aligns)
    for (MenuItemIndex i = 1; i <= menus::CountMenuItems(aligns) && i <= 11; ++i) {
      // 0x87 covers 0x80, 0x4, 0x2 and 0x1, which are entries 3 to 6. Together with entry 1 these
      // can be chosen; entries 2 and 7 to 11 are disabled.
      bool usable = i == 1 || (alignMenu[i - 1] & 0x87);
      if (usable) menus::EnableMenuItem(aligns, i);
      else menus::DisableMenuItem(aligns, i);
    }
  SynchStyleBoxes(items);
  static const ev::EventTypeSpec kHit[] = {{ev::kClassControl, ev::kControlHit}};
  for (int16_t id = kAtPlain; id <= kLastStyleBox; ++id)
    if (ControlRef c = StyleBox(items, id)) InstallItemHandler(c, DoStyleCheckboxClick, 1, kHit, items);
  SetItemValue(items, kAtTextColour, int16_t(tempTextInfo.color + 1));
  SetItemValue(items, kAtFillFore, int16_t(tempGraphicInfo.fillForeColor + 1));
  SetItemValue(items, kAtFillBack, int16_t(tempGraphicInfo.fillBackColor + 1));
  SetItemValue(items, kAtLineFore, int16_t(tempGraphicInfo.lineForeColor + 1));
  SetItemValue(items, kAtLineBack, int16_t(tempGraphicInfo.lineBackColor + 1));
  SetItemValue(items, kAtFillPattern, tempGraphicInfo.fillPattern);
  SetItemValue(items, kAtLinePattern, tempGraphicInfo.linePattern);
  SetItemValue(items, kAtLineWidth, WeightIndex(tempGraphicInfo.penWidth));
  UpdateSwatches(items);
  auto click = [&](int16_t item, ItemClickProc proc) {
    if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(proc);
  };
  click(kAtShow, ShowButtonClick);
  for (int16_t item : {kAtFillFore, kAtFillBack, kAtFillPattern, kAtLineFore, kAtLineBack, kAtLinePattern,
                       kAtLineWidth, kAtSize, kAtAlign, kAtTextColour})
    click(item, PopupClick);
  click(kAtDash, LineDashButtonClick);
  click(kAtFont, FontButtonClick);
  click(kAtBlend, BlendButtonClick);
  click(kAtShadow, ShadowButtonClick);
  ShowFontName(items, kAtFontName, tempTextInfo);
  win::SetWindowTitle(dialog, res::GetIndexedString(kTitles, kTitleItem));
  ShowADialog(dialog);
  RunDialog(dialog);
  // Read before CloseADialog, while the item list still exists.
  int16_t result = (*items)->resultItem;
  if (result == kAtOK) {
    if (dirty) SetGraphicAndTextInfo(items);
    // Nothing applied leaves the document as it was.
    if (applied) SetDirty(1);
    if (gChangeFlag)
      gChangeFlag(CheckInfo(reinterpret_cast<const uint8_t*>(&copyTextInfo), reinterpret_cast<const uint8_t*>(&tempTextInfo),
                            reinterpret_cast<const uint8_t*>(&copyGraphicInfo),
                            reinterpret_cast<const uint8_t*>(&tempGraphicInfo)));
  } else if (!firstTime) {
    // One undo takes back every Show, since the state was saved before the first. With firstTime
    // still 1 nothing was saved, and undoing would hit an earlier action.
    DoUndo(theWindow);
  }
  // Must come before CloseADialog, which then finds no control in these eight items. The size and
  // alignment items keep theirs.
  for (int16_t item : {kAtFillFore, kAtFillBack, kAtFillPattern, kAtLineFore, kAtLineBack, kAtLinePattern,
                       kAtLineWidth, kAtTextColour})
    if (DialogItem* it = ItemOf(items, item)) it->control = 0;
  CloseADialog(dialog);
  RemoveDialogMenu(kAttribSizeMenu);
  RemoveDialogMenu(kAttribAlignMenu);
  gfx::SetPort(saved);
  return result == kAtOK ? 1 : 0;
}

void AttribDialogForCommand(WindowRef window) { AttribDialog(window); }

// --- the contextual menu -------------------------------------------------------------------

void SetAttribPopupMenus(const AttribPopupMenus& menus) { gPopupMenus = menus; }
bool AttribPopupMenusInstalled() {
  return gPopupMenus.chartMenu && gPopupMenus.objectMenu && HasEntry(gPopupMenus, &AttribPopupMenus::chartMenuCheck);
}

// The menu pointers are read at each call, so a menu stored after SetAttribPopupMenus is picked
// up. In the chart case the check runs before the menu is returned, so even asking for the menu
// has that effect.
MenuRef AttribPopupMenuFor(WindowRef window) {
  const OtherDrawData* info = window ? InfoOf(window) : nullptr;
  if (!info || !info->oneSelected || info->severalSelected) return 0;
  if (info->selectedChartId != -1) {
    const ElementRec* chart = ElementAt(WindowElementTable(window), info->selectedChart);
    // A chart placeholder (an unchart element) has no menu; a chart of any kind has its menu.
    const int16_t kind = chart ? chart->kind : 0;
    if (kind == kKindUnchart || kind == kKindUnchart3D || kind == kKindUnMultiChart) return 0;
    CallEntry(gPopupMenus, &AttribPopupMenus::chartMenuCheck);
    return gPopupMenus.chartMenu ? *gPopupMenus.chartMenu : MenuRef(0);
  }
  return gPopupMenus.objectMenu ? *gPopupMenus.objectMenu : MenuRef(0);
}

void HandleAttribPopup(WindowRef window, Point where) {
  MenuRef menu = AttribPopupMenuFor(window);
  if (!menu) {
    ev::SysBeep(1);
    return;
  }
  int32_t choice = menus::PopUpMenuSelect(menu, where.v, where.h, 0);
  // The low 16 bits hold the item and the high 16 the menu's ID: 0x00640003 is item 3 of menu 100.
  // Zero means nothing was chosen.
  int16_t item = int16_t(choice & 0xFFFF);
  if (item <= 0) return;
  ev::EventRef cmd = nullptr;
  if (ev::CreateEvent(ev::kClassCommand, ev::kCommandProcess, 0, &cmd) != ev::kNoErr) return;
  // Built like a choice from the menu bar, so the application's ordinary command handler carries
  // it out.
  ev::Command record{menus::kCommandFromMenu, menus::GetMenuItemCommandID(menu, MenuItemIndex(item)), menu,
                     uint16_t(item), 0};
  ev::SetEventParameter(cmd, ev::kParamDirectObject, ev::kTypeCommand, sizeof record, &record);
  ev::SendEventToTarget(cmd, ev::GetApplicationTarget());
  // The event was created here and sending it does not give up that reference, so it is released
  // here.
  ev::ReleaseEvent(cmd);
}

void AttribPopupAt(Point where) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window || !IsDrawWindow(window)) {
    ev::SysBeep(1);
    return;
  }
  // A Control-click with the arrow is the page's own click: it selects what
  // is under the mouse when that is not selected yet, then shows the menu.
  const WStateData* s = WindowStatePtr(window);
  const uint16_t keys = GetModKeys();
  if (s && s->tool == kToolArrow && (keys & ev::kControlKey) && !(keys & ev::kShiftKey)) {
    // Only the Control key is passed on, whatever other keys are down. With Shift held, this
    // branch is skipped and the menu is shown directly.
    WindowClickParams click{};
    click.where = MessagePoint{where.v, where.h};
    click.modifiers = ev::kControlKey;
    click.window = window;
    click.clickCount = 1;
    click.event.what = ev::kMouseDownEvt;
    click.event.where = click.where;
    gfx::Port saved = gfx::GetPort();
    gfx::SetPort(win::GetWindowPort(window));
    SendWindowMessage(window, kMsgClick, reinterpret_cast<intptr_t>(&click));
    gfx::SetPort(saved);
    // The click shows the menu itself, so going on to HandleAttribPopup would open a second one.
    return;
  }
  HandleAttribPopup(window, where);
}
