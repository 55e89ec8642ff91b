// The handout setup dialog (see handout_dialog.h).
#include "presentation/handout_dialog.h"

#include <algorithm>
#include <cstring>

#include "document/notebook_services.h"
#include "presentation/slide_list.h"
#include "drawing/tools/set_all_text_dialog.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/memory/procs.h"
#include "platform/resources/resources.h"
#include "sheet/cell_entry.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"
#include "ui/windows/doc_list.h"

// Runs the handout settings dialog on a working copy of the slide list's settings. HandoutSetupDlg
// opens the window, HandoutDlgSetup loads handOutInfo and the items, and the item procedures then
// handle clicks until the dialog ends. Layout and text style changes go straight into handOutInfo,
// while check boxes and the heading stay in their items until HandoutDlgDone collects them.
// Nothing reaches the slide list before that last step, so ending without OK leaves the stored
// settings alone.
HandoutInfo handOutInfo = {};

namespace {

// Geometry of the layout picture in pixels: five cells per row, two rows. Cells are narrower than
// their pitch, which leaves gaps of 18 across and 7 down.
constexpr int16_t kCellWidth = 23, kCellHeight = 33, kPitch = 41, kRowStep = 40;
constexpr int16_t kTextOptions = 0x602F, kTextAlign = 1;

// Pairs one option bit with its check box. The same table serves loading and collecting, so both
// directions agree. kHoUnder has no entry because it is derived as the opposite of bit 32.
struct FlagItem {
  uint8_t bit;
  int16_t item;
};
constexpr FlagItem kFlagItems[] = {{8, kHoNumber}, {1, kHoPrintHeading}, {16, kHoDate},
                                   {2, kHoFrame},  {4, kHoNotes},        {32, kHoBeside}};

// An item that is not found reads as 0, the same as an unchecked one.
int16_t Value(DialogItemListH items, int16_t item) {
  const DialogItem* it = ItemOf(items, item);
  return it ? int16_t(it->value) : 0;
}

Point PickerCorner(DialogItemListH items) {
  const DialogItem* it = ItemOf(items, kHoPicker);
  return it ? Point{it->rect.top, it->rect.left} : Point{0, 0};
}

void SetClick(DialogItemListH items, int16_t item, ItemClickProc proc) {
  if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(proc);
}

// Items 7 and 8 go with item 6, item 12 with item 11; their values stay.
void EnableGroups(DialogItemListH items) {
  EnableAnItem(items, kHoUnder, Value(items, kHoNumber) != 0);
  EnableAnItem(items, kHoBeside, Value(items, kHoNumber) != 0);
  EnableAnItem(items, kHoDate, Value(items, kHoPrintHeading) != 0);
}

// The current notebook's slide list: the document window is not active
// while the dialog is up, so the sorter's own list may be unset.
SorterDataRec* Header() { return SorterHeader(SorterListOf(GetCurrentNoteBook())); }

}  // namespace

// Layouts count from 1, row by row. Layout 7 gives k = 6, so column 1 and row 1: its cell starts
// 41 right of and 40 below the corner.
void GetLayRect(Point corner, int16_t layout, Rect* rect) {
  int16_t k = int16_t(layout - 1);
  int16_t x = int16_t(corner.h + (k % 5) * kPitch), y = int16_t(corner.v + (k / 5) * kRowStep);
  *rect = Rect{y, x, int16_t(y + kCellHeight), int16_t(x + kCellWidth)};
}

int16_t InWhichLayout(Point corner, Point where) {
  for (int16_t layout = 1; layout <= 10; ++layout) {
    Rect r;
    GetLayRect(corner, layout, &r);
    if (gfx::PtInRect(where, r)) return layout;
  }
  // A point in a gap between cells belongs to no layout.
  return 0;
}

// Inverting is its own undo, so a second call with the same layout removes the frame. The cell is
// widened by one pixel on each side first.
void HiliteLayout(Point corner) {
  if (handOutInfo.layout < 1 || handOutInfo.layout > 10) return;
  Rect r;
  GetLayRect(corner, handOutInfo.layout, &r);
  gfx::InsetRect(&r, -1, -1);
  gfx::InvertRect(r);
}

void HOSpclDraw(DialogItemListH items, int16_t item, const Rect* update) {
  const DialogItem* it = ItemOf(items, item);
  if (!it) return;
  Rect shown = it->rect, meet;
  if (update && !gfx::SectRect(shown, *update, &meet)) return;
  Handle pict = res::Get(FourCC("PICT"), kHandoutLayoutsPicture);
  if (!pict) return;
  // The picture must come before the highlight, which inverts the pixels already there.
  gfx::DrawPicture(pict, shown);
  HiliteLayout(Point{shown.top, shown.left});
}

int16_t HOSpclClick(DialogItemListH items, int16_t, WindowClickParams* click) {
  if (!click) return 0;
  Point corner = PickerCorner(items);
  int16_t layout = InWhichLayout(corner, click->where);
  if (layout == 0) return 0;
  // The inversion draws in the current port, so the dialog's port has to be set first.
  if (WindowRef w = (*items)->window) gfx::SetPort(win::GetWindowPort(w));
  // The old highlight is removed while handOutInfo.layout still names it; changing the layout
  // first would leave the old cell inverted. Clicking the chosen layout again inverts twice and
  // leaves it highlighted.
  HiliteLayout(corner);
  handOutInfo.layout = uint8_t(layout);
  HiliteLayout(corner);
  return 1;
}

int16_t HOChkClick(DialogItemListH items, int16_t item, WindowClickParams*) {
  if (item == kHoText) SetHOTxtInfo(items);
  else EnableGroups(items);
  return 1;
}

// The three styles exclude one another. Under and Beside only switch each other off when set, so a
// click that leaves one at 0 does not touch the other.
int16_t HORadioClick(DialogItemListH items, int16_t item, WindowClickParams*) {
  if (item >= kHoStyle1 && item <= kHoStyle3) {
    for (int16_t other = kHoStyle1; other <= kHoStyle3; ++other) SetItemValue(items, other, other == item ? 1 : 0);
  } else if (item == kHoBeside && Value(items, kHoBeside)) {
    SetItemValue(items, kHoUnder, 0);
  } else if (item == kHoUnder && Value(items, kHoUnder)) {
    SetItemValue(items, kHoBeside, 0);
  }
  return 1;
}

bool SetHOTxtInfo(DialogItemListH items) {
  // The first style is also the fallback when no style button is set.
  int16_t which = Value(items, kHoStyle2) ? 1 : Value(items, kHoStyle3) ? 2 : 0;
  HandoutStyle* style = &handOutInfo.styles[which];
  AttribChangeRec change{};
  // A handout style is the first bytes of a text's attributes.
  std::memcpy(static_cast<void*>(&change.text), style, sizeof *style);
  if (!SetAllTextDialog(GetCurrentDocumentWindow(), &change, kTextOptions, kTextAlign)) return false;
  // Only a confirmed edit is copied back, and only into the working copy.
  std::memcpy(style, &change.text, sizeof *style);
  return true;
}

// Number, date and frame checked give 8 + 16 + 2 = 26. A disabled item still counts, since its
// value is kept.
uint8_t SetHandoutFlags(DialogItemListH items) {
  uint8_t flags = 0;
  for (const FlagItem& f : kFlagItems)
    if (Value(items, f.item)) flags |= f.bit;
  return flags;
}

void HandoutDlgSetup(DialogItemListH items) {
  if (const SorterDataRec* h = Header()) handOutInfo = h->handout;
  else InitDefaultHandoutInfo(&handOutInfo);
  for (int16_t item : {kHoNumber, kHoPrintHeading, kHoDate, kHoFrame, kHoNotes, kHoText})
    SetClick(items, item, HOChkClick);
  for (int16_t item : {kHoUnder, kHoBeside, kHoStyle1, kHoStyle2, kHoStyle3}) SetClick(items, item, HORadioClick);
  SetClick(items, kHoPicker, HOSpclClick);
  if (DialogItem* it = ItemOf(items, kHoPicker)) it->drawProc = procs::RefOf(HOSpclDraw);
  uint8_t flags = handOutInfo.options;
  for (const FlagItem& f : kFlagItems) SetItemValue(items, f.item, (flags & f.bit) ? 1 : 0);
  SetItemValue(items, kHoUnder, (flags & 32) ? 0 : 1);
  SetItemValue(items, kHoStyle1, 1);
  SetItemValue(items, kHoStyle2, 0);
  SetItemValue(items, kHoStyle3, 0);
  // Must follow the value settings, because enabling depends on the number and heading boxes.
  EnableGroups(items);
  uint8_t heading[32];
  // Byte 0 holds the length. Limiting it to 31 keeps the copy within the 32-byte buffer.
  heading[0] = uint8_t(std::min<int>(handOutInfo.heading[0], kHandoutHeadingMax));
  std::memcpy(heading + 1, handOutInfo.heading + 1, heading[0]);
  SetNewText(items, kHoHeading, heading);
  SaveTextItem(items, kHoHeading);
}

void HandoutDlgDone(DialogItemListH items, int16_t item) {
  // Any other ending leaves edits in handOutInfo, but the next setup overwrites them.
  if (item != kHoOK) return;
  handOutInfo.options = SetHandoutFlags(items);
  SaveTextItem(items, kHoHeading);
  const unsigned char* typed = ItemOf(items, kHoHeading)->text;
  // Clearing first keeps the tail of a longer old heading out of the stored settings.
  std::memset(handOutInfo.heading, 0, sizeof handOutInfo.heading);
  handOutInfo.heading[0] = uint8_t(std::min<int>(typed[0], kHandoutHeadingMax));
  std::memcpy(handOutInfo.heading + 1, typed + 1, handOutInfo.heading[0]);
  if (SorterDataRec* h = Header()) {
    h->handout = handOutInfo;
    SetDirty(1);
  }
}

bool HandoutSetupDlg() {
  gfx::Port saved = gfx::GetPort();
  WindowRef dialog = 0;
  if (!GetADialog(kHandoutDialog, &dialog)) {
    gfx::SetPort(saved);
    return false;
  }
  DialogItemListH items = DialogItemsOf(dialog);
  HandoutDlgSetup(items);
  ShowADialog(dialog);
  RunDialog(dialog);
  // The result and the items are read before the dialog is closed.
  int16_t result = (*items)->resultItem;
  HandoutDlgDone(items, result);
  CloseADialog(dialog);
  gfx::SetPort(saved);
  return result == kHoOK;
}
