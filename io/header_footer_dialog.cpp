// The header and footer dialog (see header_footer_dialog.h).
#include "io/header_footer_dialog.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawing/tools/set_all_text_dialog.h"
#include "drawing/tools/text_choices.h"
#include "drawing/window/split_window.h"
#include "drawkit/colors.h"
#include "foundation/unitext.h"
#include "platform/clock/clock.h"
#include "platform/controls/controls.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/memory/procs.h"
#include "platform/menus/menus.h"
#include "sheet/cell_entry.h"
#include "sheet/sheet_geometry.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/dialogs/radio_groups.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/window_state.h"

// Edits the header and footer settings on one working UserSignature held at file scope, so one
// dialog can be open at a time. InitUserSignatureDialog fills the record and the items from the
// window's print header and hooks up the click and draw procedures. Clicks change the items, the
// working record, lastLocation or workingStyle and invalidate the preview, which FromItems feeds
// with all of these merged into a copy. On OK, ReadUserSignatureData makes that merge lasting and
// writes it to the print header. EndUserSignatureDialog has to come last, since after Cancel it
// drops the working record.
const uint8_t kSignatureDateStyles[] = {1, 4, 5, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 255};
// The date entries fit the low four bits and the time entries bits 4 to 6, so one of each can be
// added under the top bit: 0x80 + 4 + 0x30 = 0xB4.
const uint8_t kSignatureTimeStyles[] = {0x50, 0x10, 0x20, 0x30, 0x40, 0x60, 255};

namespace {

constexpr int16_t kDateMenu = 66, kTimeMenu = 67;
// The range runs from the place picker to the first-page box. The show box, item 4, lies outside
// it and so can still be clicked when the rest is disabled.
constexpr int16_t kFirstControlled = 5, kLastControlled = 22;
const RGBColor kPlaceRed{0xDD6B, 0x08C2, 0x06A2};

std::optional<UserSignature> working;  // kept after OK, dropped after Cancel
int16_t lastLocation = 9;              // for the program's run
uint8_t workingStyle = 0;              // the high byte of the format code being edited
WindowRef dialogDocument = 0;          // the window the dialog edits
int16_t radioTable[24];

// A control's own value counts before the one stored in the item; a missing item reads as 0.
int16_t Value(DialogItemListH items, int16_t item) {
  const DialogItem* it = ItemOf(items, item);
  if (!it) return 0;
  return int16_t(it->control ? ctl::GetControlValue(it->control) : it->value);
}

void SetClick(DialogItemListH items, int16_t item, ItemClickProc proc) {
  if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(proc);
}

void Redraw(DialogItemListH items, int16_t item) {
  if (const DialogItem* it = ItemOf(items, item))
    if ((*items)->window) win::InvalWindowRect((*items)->window, it->rect);
}

// Entry i of the table is menu item i + 2, as item 1 stands for none: date style 4 is entry 1 and
// so item 3. A style not in the table shows as none.
int16_t MenuItemOf(const uint8_t* table, uint8_t style) {
  for (int16_t i = 0; table[i] != 255; ++i)
    if (table[i] == style) return int16_t(i + 2);
  return 1;
}

// The inverse of MenuItemOf: item 3 gives date style 4. Item 1 and items past the table's end give
// 0, which adds nothing to the style byte.
uint8_t EntryOf(const uint8_t* table, int16_t menuItem) {
  if (menuItem <= 1) return 0;
  for (int16_t i = 0; table[i] != 255; ++i)
    if (i == menuItem - 2) return table[i];
  return 0;
}

// Places are numbered 1 to 9 row by row from the top left, so 9 gives (9 - 1) % 3 = 2, the right
// column. The result also serves as the text alignment of the line.
int16_t ColumnOf(int16_t location) { return int16_t((location - 1) % 3); }

void EnableControlled(DialogItemListH items, bool on) {
  for (int16_t item = kFirstControlled; item <= kLastControlled; ++item) EnableAnItem(items, item, on);
}

// The name the preview shows: the front drawing's, else the current sheet's.
std::string PreviewPageName() {
  WindowRef window = dialogDocument;
  if (window && IsDrawWindow(window)) {
    DrawingRec* d = nullptr;
    const WStateData* s = WindowStatePtr(window);
    if (s && IDtoPDrawHandle(GetNoteBookForQPWindow(window), s->sheetID, &d) && d)
      return std::string(reinterpret_cast<const char*>(d->name + 1), d->name[0]);
  }
  if (const SheetRec* sheet = CurrentDataSheet())
    return std::string(reinterpret_cast<const char*>(sheet->name + 1), sheet->name[0]);
  return std::string();
}

// The place picker: a sketch of the page with a red bar where the line goes.
void DrawPlace(DialogItemListH items, int16_t item, const Rect*) {
  const DialogItem* it = ItemOf(items, item);
  if (!it) return;
  Rect r = it->rect;
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  gfx::PenNormal();
  gfx::EraseRect(r);
  gfx::FrameRect(r);
  gfx::InsetRect(&r, 3, 3);
  // With an item of 66 x 86 at 0, 0 the inset leaves 3..63 by 3..83 and a third is 20. Place 9 is
  // column 2, row 2: left is 43, v is 81, and the bar runs from 43 to 61 at height 80.
  const int16_t third = int16_t((r.right - r.left) / 3);
  const int16_t column = ColumnOf(lastLocation), row = int16_t((lastLocation - 1) / 3);
  const int16_t left = int16_t(r.left + column * third);
  const int16_t v = row == 0 ? int16_t(r.top + 1) : row == 1 ? int16_t(r.top + (r.bottom - r.top) / 2)
                                                             : int16_t(r.bottom - 2);
  gfx::RGBForeColor(kPlaceRed);
  gfx::PenSize(2, 2);
  gfx::MoveTo(left, v - 1);
  gfx::LineTo(left + third - 2, v - 1);
  gfx::PenNormal();
  gfx::RGBForeColor(RGBColor{0, 0, 0});
}

// The working record as the items now stand, for the preview and for OK.
UserSignature FromItems(DialogItemListH items) {
  // Starts from a copy, so that what has no item here, such as the text attributes, is carried
  // over. The working record must exist; both callers check that first.
  UserSignature s = *working;
  s.show = Value(items, kHfShow) ? 1 : 0;
  s.location = lastLocation;
  s.showFileName = Value(items, kHfFileName) ? 1 : 0;
  s.onFirstPage = Value(items, kHfFirstPage) ? 1 : 0;
  s.showPageNumber = Value(items, kHfPageNumber) ? 1 : 0;
  s.numberAfter = Value(items, kHfNumberAfter) ? 1 : 0;
  // Taken from workingStyle, which StyleClick keeps up to date, and not from the pop-ups; the low
  // byte stays 0.
  s.dateFormat = uint16_t(workingStyle << 8);
  return s;
}

void DrawPreview(DialogItemListH items, int16_t item, const Rect*) {
  const DialogItem* it = ItemOf(items, item);
  if (!it || !working) return;
  Rect r = it->rect;
  gfx::OffsetRect(&r, 0, 2);
  gfx::EraseRect(r);
  gfx::InsetRect(&r, 3, 4);
  UserSignature s = FromItems(items);
  // Source 0 is the print date, so the preview is composed with it whichever date button is on.
  s.dateSource = 0;
  const std::string name = PreviewPageName();
  uint8_t pageName[256];
  // The name becomes a length-prefixed string, and its length has to fit one byte.
  pageName[0] = uint8_t(std::min<size_t>(name.size(), 255));
  std::memcpy(pageName + 1, name.data(), pageName[0]);
  uint8_t line[256];
  ComposeUserSignature(s, clk::Now1904(), 1, pageName, line);
  gfx::TextFont(s.textAttributes.font);
  gfx::TextSize(s.textAttributes.size);
  gfx::TextFace(s.textAttributes.style);
  SetForeColor(s.textAttributes.color, 1.0f, 1.0f, nullptr);
  DrawUTF8TextInQDRect(reinterpret_cast<const char*>(line + 1), line[0], r, 0, false, nullptr);
  gfx::TextFont(0);
  gfx::TextSize(0);
  gfx::TextFace(0);
  gfx::RGBForeColor(RGBColor{0, 0, 0});
}

int16_t ShowClick(DialogItemListH items, int16_t, WindowClickParams*) {
  EnableControlled(items, Value(items, kHfShow) != 0);
  Redraw(items, kHfPlace);
  Redraw(items, kHfPreview);
  return 1;
}

int16_t PreviewedClick(DialogItemListH items, int16_t, WindowClickParams*) {
  Redraw(items, kHfPreview);
  return 1;
}

int16_t NumberPlaceClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  // The group has to switch first, because the preview reads the buttons when it is drawn.
  RadioButtonClick(items, item, click);
  Redraw(items, kHfPreview);
  return 1;
}

int16_t StyleClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  // When the pop-up reports no choice, the style stays as it was.
  if (!GenericPopupClick(items, item, click)) return 1;
  const int16_t chosen = Value(items, item);
  // Each pop-up replaces its own bits and keeps the other's. With 0x31, picking date item 3 gives
  // 0xB1 & 0xF0 = 0xB0, plus 4 = 0xB4; picking item 1 clears only the date bits.
  const uint8_t byte = uint8_t(workingStyle | 0x80);
  if (item == kHfDateStyle) workingStyle = uint8_t((byte & 0xF0) + EntryOf(kSignatureDateStyles, chosen));
  else workingStyle = uint8_t((byte & 0x8F) + EntryOf(kSignatureTimeStyles, chosen));
  Redraw(items, kHfPreview);
  return 1;
}

int16_t TextClick(DialogItemListH items, int16_t, WindowClickParams*) {
  AttribChangeRec change{};
  change.text = working->textAttributes;
  // The alignment is not chosen in the text dialog but follows from the place: it goes in as 0 and
  // is set again from the column on OK. On Cancel the working record is untouched, as only the
  // copy was edited.
  change.text.alignment = 0;
  if (SetAllTextDialog(dialogDocument, &change, kSaNoDefaultAlign, kSaNoShadow)) {
    working->textAttributes = change.text;
    working->textAttributes.alignment = uint8_t(ColumnOf(lastLocation));
  }
  Redraw(items, kHfPreview);
  return 1;
}

void AttachMenu(DialogItemListH items, int16_t item, int16_t menuId) {
  DialogItem* it = ItemOf(items, item);
  MenuRef menu = menus::GetMenuHandle(menuId);
  // A menu that is not installed leaves the pop-up as it is, so InstallDialogMenu has to run
  // before this.
  if (!it || !it->control || !menu) return;
  ctl::SetControlMenu(it->control, menu);
  ctl::SetControlMaximum(it->control, menus::CountMenuItems(menu));
}

}  // namespace

int16_t SignaturePlaceClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  const DialogItem* it = ItemOf(items, item);
  if (!it || !click || !working) return 0;
  const int16_t width = int16_t(it->rect.right - it->rect.left), height = int16_t(it->rect.bottom - it->rect.top);
  // Keeps the divisions below from dividing by zero.
  if (width <= 0 || height <= 0) return 0;
  // Multiplying before dividing keeps the thirds exact: in a picker 60 wide, a click 45 from the
  // left gives 45 * 3 / 60 = 2, the right column.
  const int16_t column = int16_t((click->where.h - it->rect.left) * 3 / width);
  const int16_t row = int16_t((click->where.v - it->rect.top) * 3 / height);
  // A click exactly on the bottom right corner gives row 3 and column 3, thus 13, which is held to
  // 9.
  const int16_t location = std::clamp<int16_t>(int16_t(row * 3 + column + 1), 1, 9);
  // The centre of the page is no place for the line. Such a click counts as handled but changes
  // nothing, as does one on the current place.
  if (location == 5 || location == lastLocation) return 1;
  lastLocation = location;
  working->textAttributes.alignment = uint8_t(ColumnOf(location));
  Redraw(items, kHfPlace);
  Redraw(items, kHfPreview);
  return 1;
}

void InitUserSignatureDialog(DialogItemListH items, WindowRef window) {
  dialogDocument = window;
  // Defaults are needed only on the first run or after a Cancel; after an OK the record is still
  // there.
  if (!working) {
    working = UserSignature{};
    working->location = 9;
    InitDefaults(nullptr, &working->textAttributes);
  }
  CopyPrintHeaderInfoToUserSignature(WindowPrintHeader(window), &*working);
  working->show = ShouldShowHeaderFooter(window) ? 1 : 0;
  // A stored place that is out of range or the centre is passed over, and the dialog shows the
  // last place used in this run.
  if (working->location >= 1 && working->location <= 9 && working->location != 5) lastLocation = working->location;
  working->textAttributes.alignment = uint8_t(ColumnOf(lastLocation));
  workingStyle = uint8_t(working->dateFormat >> 8);
  InstallDialogMenu(kDateMenu, "Date Kinds");
  InstallDialogMenu(kTimeMenu, "Time Kinds");
  AttachMenu(items, kHfDateStyle, kDateMenu);
  AttachMenu(items, kHfTimeStyle, kTimeMenu);
  SetItemValue(items, kHfDateStyle, MenuItemOf(kSignatureDateStyles, workingStyle & 0x0F));
  SetItemValue(items, kHfTimeStyle, MenuItemOf(kSignatureTimeStyles, workingStyle & 0x70));

  std::memset(radioTable, 0, sizeof radioTable);
  // The slot for an item is its number less one: 2 marks the button that is on, 1 one that is off,
  // 0 an item that is no radio button. The -1 closes the table, past the slot of the last
  // controlled item.
  radioTable[23] = -1;
  // Held to the three date buttons, so that exactly one of them is marked as on.
  const int16_t source = std::clamp<int16_t>(working->dateSource, 0, 2);
  for (int16_t item : {kHfPrintDate, kHfSavedDate, kHfStoredDate})
    radioTable[item - 1] = item - kHfPrintDate == source ? 2 : 1;
  radioTable[kHfNumberBefore - 1] = working->numberAfter ? 1 : 2;
  radioTable[kHfNumberAfter - 1] = working->numberAfter ? 2 : 1;
  for (int16_t item : {kHfPrintDate, kHfSavedDate, kHfStoredDate, kHfNumberBefore, kHfNumberAfter})
    SetItemValue(items, item, 0);
  InitRadioButtons(items, radioTable);
  // The third source shows only for a document that has it.
  if (source == 2)
    if (DialogItem* it = ItemOf(items, kHfStoredDate)) {
      it->flags &= uint8_t(~kItemHidden);
      if (it->control) ctl::ShowControl(it->control);
    }
  // These wrappers call RadioButtonClick themselves, so the pair still switches as a group while
  // the preview follows.
  SetClick(items, kHfNumberBefore, NumberPlaceClick);
  SetClick(items, kHfNumberAfter, NumberPlaceClick);

  SetItemValue(items, kHfShow, working->show ? 1 : 0);
  SetItemValue(items, kHfFileName, working->showFileName ? 1 : 0);
  SetItemValue(items, kHfPageNumber, working->showPageNumber ? 1 : 0);
  SetItemValue(items, kHfFirstPage, working->onFirstPage ? 1 : 0);
  SetClick(items, kHfShow, ShowClick);
  for (int16_t item : {kHfFileName, kHfPageNumber, kHfFirstPage}) SetClick(items, item, PreviewedClick);
  SetClick(items, kHfDateStyle, StyleClick);
  SetClick(items, kHfTimeStyle, StyleClick);
  SetClick(items, kHfText, TextClick);
  SetClick(items, kHfPlace, SignaturePlaceClick);
  if (DialogItem* it = ItemOf(items, kHfPlace)) it->drawProc = procs::RefOf(DrawPlace);
  if (DialogItem* it = ItemOf(items, kHfPreview)) it->drawProc = procs::RefOf(DrawPreview);
  if (!working->show) EnableControlled(items, false);
}

void ReadUserSignatureData(DialogItemListH items, WindowRef window) {
  if (!working) return;
  UserSignature s = FromItems(items);
  // Stays 0, the print date, if none of the three buttons is on.
  s.dateSource = 0;
  for (int16_t item : {kHfPrintDate, kHfSavedDate, kHfStoredDate})
    if (Value(items, item)) s.dateSource = int16_t(item - kHfPrintDate);
  s.date = clk::SecondsSince1904();
  const uint8_t date = EntryOf(kSignatureDateStyles, Value(items, kHfDateStyle));
  const uint8_t time = EntryOf(kSignatureTimeStyles, Value(items, kHfTimeStyle));
  // Built anew from the pop-ups, replacing what FromItems gave: the top bit is then set even if
  // neither pop-up was touched. Date 4 and time 0x30 give 0xB400, both set to none 0x8000.
  s.dateFormat = uint16_t((0x80 + date + time) << 8);
  *working = s;
  // Stored for whichever window of the document the dialog ran on.
  if (Handle header = WindowPrintHeader(window)) {
    CopyUserSignatureToPrintHeader(&s, header);
    SetShouldShowHeaderFooter(window, s.show != 0);
  }
  SetDirty(1);
}

void EndUserSignatureDialog(bool confirmed) {
  if (!confirmed) working.reset();
  RemoveDialogMenu(kDateMenu);
  RemoveDialogMenu(kTimeMenu);
  // The radio data and the document window are of use only while the dialog is open, so neither is
  // left set for the next one.
  radioData = nullptr;
  dialogDocument = 0;
}

int16_t UserSignatureDialog(WindowRef window) {
  gfx::Port saved = gfx::GetPort();
  WindowRef dialog = 0;
  // Nothing has been set up yet at this point, so a failure only has to put the port back.
  if (!GetADialog(kHeaderFooterDialog, &dialog)) {
    gfx::SetPort(saved);
    return 0;
  }
  DialogItemListH items = DialogItemsOf(dialog);
  InitUserSignatureDialog(items, window);
  ShowADialog(dialog);
  RunDialog(dialog);
  const bool ok = (*items)->resultItem == kHfOK;
  // The items belong to the dialog and the working record may go in EndUserSignatureDialog, so the
  // settings are read before either is released.
  if (ok) ReadUserSignatureData(items, window);
  EndUserSignatureDialog(ok);
  CloseADialog(dialog);
  gfx::SetPort(saved);
  return ok ? 1 : 0;
}

int16_t UserSignatureItemDo(uint32_t) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window) return 0;
  UserSignatureDialog(window);
  return 1;
}
