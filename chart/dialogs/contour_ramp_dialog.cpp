// The colour ramp dialog (see contour_ramp_dialog.h).
#include "chart/dialogs/contour_ramp_dialog.h"

#include <cstring>
#include <string>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "drawkit/blends.h"
#include "drawkit/colors.h"
#include "formula/formatcodes.h"
#include "foundation/entry_call.h"
#include "foundation/messages.h"
#include "platform/controls/controls.h"
#include "platform/graphics/quickdraw.h"
#include "platform/resources/resources.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/dialogs/text_items.h"

namespace {

// Edits one working copy of the ramp record, stc_ramp, and writes it back only when the dialog
// ends with OK. SetupContourRampDialog reads the record, fills the controls from it and installs
// the handlers; it has to succeed before the dialog is shown. While the dialog runs, colour
// choices, the secondary check and typing in the split item each change stc_ramp, and the samples
// are drawn from that copy. FinishContourRampDialog reads the split text once more and stores the
// record. RampClick is the way in from a button of another dialog.
constexpr int16_t kRampItem = 232, kBadNumber = 10;
constexpr double kLargest = 1e300;
// A left-to-right linear blend in the current form, stepped finely.
constexpr uint8_t kSampleBlend = 0x81, kSampleCentre = 0x7E, kSampleSteps = 64;

DialogItemListH stc_items;
// Shared by the handlers and both sample drawings, so there can be one such dialog at a time.
// Changes made here stay unsaved until FinishContourRampDialog runs with ok true.
ContourRamp stc_ramp{};

// Maps a pop-up item to the colour it edits. The Fore items edit the end colours and the Back
// items the start colours, although DrawSample puts the start colour in the fill's foreground.
// Swapping either side alone would reverse the samples against the pop-ups.
int16_t* FieldOf(int16_t item) {
  switch (item) {
    case kCRSecondaryFore: return &stc_ramp.lowerEndColour;
    case kCRSecondaryBack: return &stc_ramp.lowerStartColour;
    case kCRPrimaryFore: return &stc_ramp.endColour;
    case kCRPrimaryBack: return &stc_ramp.startColour;
    case kCRAbove: return &stc_ramp.aboveColour;
    case kCRBelow: return &stc_ramp.belowColour;
    default: return nullptr;
  }
}

// Menu entries count from 1 and colour indexes from 0, so colour 4 is shown as entry 5.
// ContourRampColourChosen takes the one off again, and the two must change together.
void SetColourPopup(DialogItemListH items, int16_t item, int16_t colour) {
  SetItemValue(items, item, int16_t(colour + 1));
  if (DialogItem* it = ItemOf(items, item)) {
    it->dataBytes[0] = uint8_t(colour);
    it->dataBytes[1] = 0;
    it->dataBytes[2] = 3;
    it->dataBytes[3] = 0;
    if (it->control) {
      MenuRef colours = menus::GetMenuHandle(it->shortValue);
      // The menu may not be in the menu list yet; the hook is then asked for it by the same id. If
      // neither gives a menu, the control keeps its old maximum.
      if (!colours) colours = CallEntry(GraphicPopupHooksNow(), &GraphicPopupHooks::graphicsMenu, it->shortValue);
      if (colours) ctl::SetControlMaximum(it->control, menus::CountMenuItems(colours));
    }
  }
}

void Invalidate(DialogItemListH items, int16_t item) {
  if (DialogItem* it = ItemOf(items, item))
    if ((*items)->window) win::InvalWindowRect((*items)->window, it->rect);
}

// Brings the controls into line with the kRampTwoParts flag. The flag in stc_ramp decides and the
// check box follows it, so call this after each change of the flag.
void SecondaryFollows(DialogItemListH items) {
  const bool on = (stc_ramp.flags & kRampTwoParts) != 0;
  SetItemValue(items, kCRUseSecondary, on ? 1 : 0);
  ActivateGroup(items, 105, on);
  // The two colour pop-ups get their flags set one by one besides the group, and are invalidated
  // so that they are redrawn in their new state.
  SetItemFlagsTo(items, kCRSecondaryFore, on ? 0 : kItemDisabled);
  SetItemFlagsTo(items, kCRSecondaryBack, on ? 0 : kItemDisabled);
  Invalidate(items, kCRSecondaryFore);
  Invalidate(items, kCRSecondaryBack);
}

int16_t ColourPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  // A click that the generic handler reports as 0 chose nothing, so the working copy is left
  // alone.
  if (!GenericPopupClick(items, item, click)) return 0;
  return ContourRampColourChosen(items, item);
}

int16_t UseSecondaryCheck(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  // The flag is flipped here and SecondaryFollows then sets the box from it, so the two agree
  // whatever value the generic click left in the item.
  stc_ramp.flags ^= kRampTwoParts;
  SecondaryFollows(items);
  if (stc_ramp.flags & kRampTwoParts) SelectTextItem(items, kCRSplit, true);
  return 1;
}

// Saves the edited text into the item first, since the item's own copy may lag behind what was
// typed. The text is a Pascal string with its length in byte 0; a missing item gives an empty
// string.
std::string TextOf(DialogItemListH items, int16_t item) {
  SaveTextItem(items, item);
  DialogItem* it = ItemOf(items, item);
  return it ? std::string(reinterpret_cast<const char*>(it->text + 1), it->text[0]) : std::string();
}

// Typing the split value: a number is kept, limited to the largest value.
void ValueCounterSet(DialogItemListH items, int16_t item) {
  double v = 0;
  // Runs on each key-up, so half-typed text that is not yet a number is passed over quietly and
  // the last good value stays. FinishContourRampDialog is the one to report it.
  if (!ScanNumberText(TextOf(items, item), &v)) return;
  if (v > kLargest || v < -kLargest) {
    v = v > 0 ? kLargest : -kLargest;
    ShowError(kBadNumber, 0);
  }
  stc_ramp.middle.set(v);
}

void DrawSample(DialogItemListH items, int16_t item, int16_t start, int16_t end) {
  DialogItem* it = ItemOf(items, item);
  if (!it) return;
  const Rect r = it->rect;
  gfx::EraseRect(r);
  // A throwaway element that carries just the fill settings the blend needs; nothing of it is
  // stored in the chart.
  GraphicElement g{};
  g.fillPattern = 3;
  g.linePattern = 1;
  g.fillForeColor = uint8_t(start);
  g.fillBackColor = uint8_t(end);
  g.blend = kSampleBlend;
  g.blendCentre = kSampleCentre;
  g.blendSteps = kSampleSteps;
  RgnHandle region = gfx::NewRgn();
  gfx::RectRgn(region, r);
  GradClip(region, r, &g, false, 0x10001, nullptr);
  // The blend may leave the pen and colour changed, so both are set again before the frame. The
  // frame comes last because it lies inside the rectangle and would otherwise be painted over.
  gfx::PenNormal();
  StandardGraphics(nullptr);
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  gfx::FrameRect(r);
}

void DrawPrimaryDisplay(DialogItemListH items, int16_t item, const Rect*) {
  DrawSample(items, item, stc_ramp.startColour, stc_ramp.endColour);
}
void DrawSecondaryDisplay(DialogItemListH items, int16_t item, const Rect*) {
  DrawSample(items, item, stc_ramp.lowerStartColour, stc_ramp.lowerEndColour);
}

}  // namespace

const ContourRamp& ContourRampWorkingCopy() { return stc_ramp; }

int16_t ContourRampColourChosen(DialogItemListH items, int16_t item) {
  int16_t* field = FieldOf(item);
  if (!field) return 0;
  *field = int16_t(uint8_t(ItemValueOf(items, item) - 1));
  SetColourPopup(items, item, *field);
  if (item == kCRPrimaryFore || item == kCRPrimaryBack) Invalidate(items, kCRPrimarySample);
  if (item == kCRSecondaryFore || item == kCRSecondaryBack) Invalidate(items, kCRSecondarySample);
  return 1;
}

int16_t SetupContourRampDialog(DialogItemListH items) {
  stc_items = items;
  if (WindowRef w = (*items)->window) {
    const ChartKind kind = ChartKindOrNone(theGeneral.kind);
    const int16_t list =
        kind == kIntensityScatterKind || kind == kPairedIntensityScatterKind ? kIntensityRampTitles : kRampTitles;
    const std::string title = res::GetIndexedString(list, 1);
    if (!title.empty()) win::SetWindowTitle(w, title);
  }
  // Only a positive result counts as a failure. It returns before any handler is installed, and
  // ContourRampDialog then closes the dialog without showing it.
  if (GetFormat(kRampItem, 0, 0, &stc_ramp, sizeof stc_ramp) > 0) return 0;
  // FieldOf is dereferenced without a check here, so each item in this list needs its own case
  // there.
  for (int16_t item : {kCRSecondaryFore, kCRSecondaryBack, kCRPrimaryFore, kCRPrimaryBack, kCRAbove, kCRBelow}) {
    SetColourPopup(items, item, int16_t(uint8_t(*FieldOf(item))));
    InstallClick(items, item, ColourPopupClick);
  }
  InstallClick(items, kCRUseSecondary, UseSecondaryCheck);
  InstallDraw(items, kCRPrimarySample, DrawPrimaryDisplay);
  InstallDraw(items, kCRSecondarySample, DrawSecondaryDisplay);
  InstallKeyUp(items, kCRSplit, ValueCounterSet);
  SecondaryFollows(items);
  char buffer[256];
  std::string text;
  const double middle = stc_ramp.middle.get();
  NewFormatANumber(&middle, buffer, 0, 0, &text);
  // The Pascal string has 128 bytes: one for the length and at most 127 for the text. Without the
  // cut, a longer number would overrun p in the copy below.
  if (text.size() > 127) text.resize(127);
  unsigned char p[128];
  p[0] = uint8_t(text.size());
  std::memcpy(p + 1, text.data(), text.size());
  SetNewText(items, kCRSplit, p);
  return 1;
}

int16_t FinishContourRampDialog(DialogItemListH items, bool ok) {
  if (ok) {
    double v = 0;
    // The text is read again rather than relying on the key-up handler, which keeps the old value
    // when the text is not a number. Here such text is reported and 0 is stored; 1e305 is reported
    // and stored as 1e300.
    if (!ScanNumberText(TextOf(items, kCRSplit), &v)) {
      ShowError(kBadNumber, 0);
      v = 0;
    } else if (v > kLargest || v < -kLargest) {
      v = v > 0 ? kLargest : -kLargest;
      ShowError(kBadNumber, 0);
    }
    stc_ramp.middle.set(v);
    if (SetFormat(kRampItem, 0, 0, &stc_ramp, sizeof stc_ramp) > 0) return 0;
  }
  return 1;
}

int16_t ContourRampDialog() {
  WindowRef dialog = 0;
  if (!GetADialog(kContourRampDialog, &dialog)) return 1;
  DialogItemListH items = DialogItemsOf(dialog);
  if (!SetupContourRampDialog(items)) {
    CloseADialog(dialog);
    return 0;
  }
  ShowADialog(dialog);
  // Without a secondary ramp the split value is not in use, so the dialog opens with no item
  // holding the keyboard.
  if (!(stc_ramp.flags & kRampTwoParts)) ctl::ClearKeyboardFocus(dialog);
  RunDialog(dialog);
  // The result item and the split text live in the dialog's items, so they must be read before
  // CloseADialog. Item 1 is OK; any other result leaves the stored record as it was.
  const int16_t r = FinishContourRampDialog(items, (*items)->resultItem == 1);
  CloseADialog(dialog);
  stc_items = DialogItemListH();
  return r;
}

int16_t RampClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (ItemIsOff(items, item)) return 0;
  GenericButtonClick(items, item, click);
  // The dialog draws in its own port, so the caller's port is put back afterwards. The click
  // counts as handled whatever the dialog returned.
  gfx::Port saved = gfx::GetPort();
  ContourRampDialog();
  gfx::SetPort(saved);
  return 1;
}
