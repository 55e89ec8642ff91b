// The series symbol dialog (see symbol_dialog.h).
#include "chart/dialogs/symbol_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chart/dialogs/dialog_menus.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/dialogs/symbol_previews.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "chart/engine/pictographs.h"
#include "drawing/elements/symbol_glyphs.h"
#include "foundation/entry_call.h"
#include "foundation/entry_call_if.h"
#include "platform/encoding/encoding.h"
#include "drawing/window/arrange_dialogs.h"
#include "foundation/messages.h"
#include "platform/controls/controls.h"
#include "platform/events/events.h"
#include "platform/menus/menu_tracking.h"
#include "foundation/handles.h"
#include "platform/memory/owned_handle.h"
#include "platform/memory/procs.h"
#include "prefs/prefs_file.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/dialogs/text_items.h"

// Runs the dialog that edits the symbols of one or more series. Init builds a working list with
// one entry per series from the symbol records, and the series list decides which entries a
// control acts on. Handlers pass a small change function to ForEachSelected, which writes the
// record at once and keeps the entry in step, so OK has nothing left to store and Cancel works
// from the snapshot. The current symbol id chooses which record is read and written, so it must be
// set before the list is built and the list rebuilt when it changes. This state is shared by all
// the handlers and is valid for one open dialog at a time.
SymbolDialogState gSymbols;

namespace {

// Starts empty. Until services are installed, the picture pop-up's click counts as not handled.
SymbolPictureServices gPictures{};

constexpr int16_t kStoreFailed = 8;
constexpr int16_t kSizeDialog = 1022;
// Read only for bullet charts, whose row count comes from this record instead of theNumSeries.
constexpr int16_t kSeriesCountItem = 137;
constexpr char kReturn = 13, kTab = 9, kEscape = 27;

// One change to one series' record; false stops the handler.
typedef void (*SymbolChange)(int16_t series, SymbolRecord38* record, SymbolEntry* entry, intptr_t data);

// Applies the change to every selected series in list order: the record
// read, changed and written, the entry kept in step and the series' cell
// redrawn; the preview after the first. A failed read or write says so and
// stops there (the series done so far keep their change).
bool ForEachSelected(SymbolChange change, intptr_t data) {
  bool first = true;
  for (int16_t s = FirstSelected(); s; s = NextSelected(s)) {
    // The entry is checked before the record is read, and looked up again for the change and once
    // more after the write, so no pointer into the handle's block is kept across those calls.
    SymbolEntry* entry = EntryOf(s);
    SymbolRecord38 record{};
    if (!entry || !ReadSymbol(s, &record)) {
      ShowError(kStoreFailed, 0);
      return false;
    }
    change(s, &record, EntryOf(s), data);
    if (!WriteSymbol(s, record)) {
      ShowError(kStoreFailed, 0);
      return false;
    }
    // The type is worked out from the record just written, so change functions set shape bits and
    // never touch the entry's type themselves.
    EntryOf(s)->type = SymbolTypeOf(record);
    UpdateSelectedSeries(gSymbols.list, s, s);
    if (first) DrawItemNow(gSymbols.items, kSYPreview);
    first = false;
  }
  return true;
}

bool AnySelected() { return FirstSelected() != 0; }

// The key field shows the character as the series' font reads it.
void SetKeyText(DialogItemListH items, int16_t character) {
  // A Pascal string: the length byte comes first, then the UTF-8 bytes.
  unsigned char text[8] = {0};
  char16_t unit = 0;
  const SymbolEntry* e = EntryOf(FirstSelected());
  // A character outside 0 to 255 leaves the text empty. That is how -1, meaning no symbol or
  // differing characters, blanks the field.
  if (character >= 0 && character <= 255) {
    std::string utf8;
    // The font's own mapping is tried first. When there is no entry, no mapping, or the result is
    // a control code, the byte is read as Mac Roman instead: 0xA5 becomes a bullet, three bytes in
    // UTF-8, so text[0] is 3.
    if (!(e && SymbolCharacter(e->font, uint8_t(character), &unit)) || unit < 32) unit = 0;
    if (unit) {
      // The unit is laid out low byte first to match the little-endian encoding named in the
      // conversion.
      std::string utf16{char(unit & 0xFF), char(unit >> 8)};
      enc::Convert(utf16.data(), utf16.size(), enc::Encoding::kUTF16LE, enc::Encoding::kUTF8, &utf8);
    } else {
      const char byte = char(character);
      enc::ToUTF8(std::string(1, byte), enc::Encoding::kMacRoman, &utf8);
    }
    // Six bytes plus the length byte fit the eight-byte buffer.
    text[0] = uint8_t(std::min<size_t>(utf8.size(), 6));
    std::memcpy(text + 1, utf8.data(), text[0]);
  }
  SetChangedText(items, kSYKeyText, text);
}

// keyIsBlank after a choice of character: a picture in the selection.
void KeyBlankForPictures() {
  // Looks at the entries' types, so a handler that changes types has to call this after the
  // change.
  gSymbols.keyIsBlank = false;
  for (int16_t s = FirstSelected(); s; s = NextSelected(s))
    if (const SymbolEntry* e = EntryOf(s); e && e->type == kSymTypePicture) gSymbols.keyIsBlank = true;
}

// The colour pop-up's value and sample colour, drawn by the caller.
void SetColourValue(DialogItemListH items, int16_t colour) {
  // The pop-up's value is the colour plus one, which leaves 0 free to mean no single colour:
  // colour 0 is item 1, and SymbolColourChosen subtracts the one again.
  SetItemValue(items, kSYColour, int16_t(colour + 1));
  if (DialogItem* it = ItemOf(items, kSYColour)) {
    // The first byte is the sample colour. The third is 3 for a real colour, while
    // InitSymbolPopups puts 1 there for the no-value look.
    it->dataBytes[0] = uint8_t(colour);
    it->dataBytes[1] = 0;
    it->dataBytes[2] = 3;
    it->dataBytes[3] = 0;
  }
}

void SetColourPopup(DialogItemListH items, int16_t colour) {
  SetColourValue(items, colour);
  DrawItemNow(items, kSYColour);
}

// --- the working list -------------------------------------------------------------------

bool MakeWorkingList() {
  // Rebuilding frees the old list, so entry pointers taken earlier are invalid after this call.
  // Answers false when memory or a record cannot be had.
  if (gSymbols.entries) mem::DisposeHandle(gSymbols.entries);
  // At least one entry is allocated, so a chart without series still gets a valid handle.
  const int32_t bytes = int32_t(sizeof(SymbolEntry)) * (gSymbols.hiNum > 0 ? gSymbols.hiNum : 1);
  gSymbols.entries = mem::NewHandle(bytes);
  if (!gSymbols.entries) return false;
  std::memset(*gSymbols.entries, 0, size_t(bytes));
  for (int16_t s = 1; s <= gSymbols.hiNum; ++s) {
    SymbolRecord38 r{};
    if (!ReadSymbol(s, &r)) return false;
    SymbolEntry* e = EntryOf(s);
    e->type = SymbolTypeOf(r);
    // The size is read back as a signed byte, so 127 is the largest that comes back unchanged; the
    // size pop-up keeps to that limit.
    e->size = int8_t(r.bytes[kSymSize]);
    e->sizeItem = SizeMenuItem(e->size);
    e->character = Get16(r, kSymCharacter);
    e->colour = r.bytes[kSymColour];
    e->font = Get16(r, kSymFont);
    e->style = r.bytes[kSymStyle];
  }
  return true;
}

// --- handlers ---------------------------------------------------------------------------

int16_t ShowButtonClick(DialogItemListH items, int16_t, WindowClickParams*) {
  return ChartDialogShow(items, SaveSymbolDialog, gSymbols.chartWindow, &gSymbols.shownStatus);
}

// The controls from the first selected series: size, character, colour,
// no-symbol box and font name; then the preview and the pop-ups.
void ShowFirstSelected(DialogItemListH items) {
  int16_t first = FirstSelected();
  SymbolEntry* e = EntryOf(first);
  // Without a selection the controls keep what they show.
  if (!e) return;
  gSymbols.selectedItem = first;
  // Clears every check mark in the sizes menu, so none is left from the series shown before.
  if (MenuRef sizes = menus::GetMenuHandle(kSymbolSizesMenu))
    for (MenuItemIndex i = 1; i <= menus::CountMenuItems(sizes); ++i) menus::CheckMenuItem(sizes, i, false);
  SetItemValue(items, kSYSize, e->sizeItem);
  // The pop-up takes the low byte of the character, so -1 (no symbol) becomes 255 here; the box
  // below tells the two apart by testing for -1.
  SetItemValue(items, kSYKeyPopup, int16_t(e->character & 0xFF));
  // The pop-ups' set-up below gives the key text of any but a picture and
  // draws the colour pop-up.
  if (e->type == kSymTypePicture) SetKeyText(items, e->character);
  SetColourValue(items, e->colour);
  SetItemValue(items, kSYNone, e->character == -1 ? 1 : 0);
  DrawItemNow(items, kSYPreview);
  InitSymbolPopups(items);
}

void SymbolListClick(ListerHandle list, int16_t) {
  // A click that leaves nothing selected selects the list's first row, so the controls have a
  // series to show.
  if (!FirstSelected() && list) SetListerHilite(list, (*list)->firstRow);
  ShowFirstSelected(gSymbols.items);
}

int16_t SelectAllButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // The rows not yet selected take the selected look; the list needs no
  // other redrawing.
  SetListerHiliteRange(gSymbols.list, 1, gSymbols.hiNum);
  ShowFirstSelected(items);
  return 1;
}

void MakeBuiltIn(int16_t, SymbolRecord38* r, SymbolEntry*, intptr_t) {
  // Drawn set and picture clear is the combination SymbolTypeOf reads as built-in.
  r->bytes[kSymShape] = uint8_t((r->bytes[kSymShape] | kSymShapeDrawn) & ~kSymShapePicture);
  Put16(r, kSymSet, int16_t(uint16_t(Get16(*r, kSymSet)) | kSymInBuiltInSet));
}

int16_t QuillSymbolRadioClick(DialogItemListH items, int16_t, WindowClickParams*) {
  SetTypeRadios(items, kSYBuiltIn);
  DisableItems(items, {kSYPicture, kSYFont});
  EnableAnItem(items, kSYKeyPopup, true);
  EnableAnItem(items, kSYKeyText, true);
  // The records change first, because KeyBlankForPictures reads the types this call updates. If it
  // stops part way, a picture still in the selection keeps the key blank.
  ForEachSelected(MakeBuiltIn, 0);
  KeyBlankForPictures();
  DrawItemNow(items, kSYKeyPopup);
  DrawItemNow(items, kSYPicture);
  // The last argument asks for the blank font display, since a built-in symbol has no font of its
  // own to show.
  SetFontInfo(items, 0, 0, 0, true);
  return 1;
}

// The library picture last chosen, as a new pictograph of the chart, on
// every selected series.
void MakePicture(int16_t, SymbolRecord38* r, SymbolEntry* e, intptr_t picto) {
  // Both bits are needed: without the drawn bit, SymbolTypeOf would read the series as a font
  // character whatever the picture bit says.
  r->bytes[kSymShape] |= kSymShapeDrawn | kSymShapePicture;
  // The pictograph number has one byte in the record, which fits the limit of 255 per chart.
  r->bytes[kSymPicto] = uint8_t(picto);
  r->bytes[kSymPicto27] = 0;
  r->bytes[kSymPicto28] = 180;
  // The size comes from the entry, so the picture takes the size the dialog holds for that series.
  if (e) r->bytes[kSymSize] = uint8_t(e->size);
  Put16(r, kSymSet, int16_t(uint16_t(Get16(*r, kSymSet)) & ~kSymInBuiltInSet));
}

void ApplyChosenPicture(DialogItemListH items) {
  const mem::OwnedHandle table(CallEntry(gPictures, &SymbolPictureServices::chosenTable, gSymbols.chartWindow));
  if (!table) return;
  // The picture is installed once, before the loop, so all the selected series share a single
  // pictograph number.
  int16_t picto = InstallPicto(table.Get());
  // With all 255 pictographs in use the series stay as they are.
  if (picto <= 0) return;
  ForEachSelected(MakePicture, picto);
  gSymbols.customIsBlank = false;
  DrawItemNow(items, kSYPicture);
}

int16_t CustomSymbolRadioClick(DialogItemListH items, int16_t, WindowClickParams*) {
  SetTypeRadios(items, kSYCustom);
  // The pop-up is enabled even if no picture is applied, so the user can go on to choose one.
  EnableAnItem(items, kSYPicture, true);
  DisableItems(items, {kSYKeyPopup, kSYKeyText, kSYFont});
  ApplyChosenPicture(items);
  SetFontInfo(items, 0, 0, 0, true);
  return 1;
}

int16_t FontSymbolRadioClick(DialogItemListH items, int16_t, WindowClickParams*) {
  SetTypeRadios(items, kSYFontChar);
  for (int16_t i : {kSYFont, kSYKeyPopup, kSYKeyText}) EnableAnItem(items, i, true);
  EnableAnItem(items, kSYPicture, false);
  ChangeFontSym(items);
  // The entry is looked up after ChangeFontSym, so the font line shows what the series holds once
  // that call is done.
  gSymbols.selectedItem = FirstSelected();
  if (SymbolEntry* e = EntryOf(gSymbols.selectedItem)) SetFontInfo(items, e->font, e->style, e->size, false);
  return 1;
}

int16_t PictoPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (ItemIsOff(items, item)) return 0;
  // Without the pictograph pop-up the click is not handled.
  const auto chosen = CallEntryIf(gPictures, &SymbolPictureServices::click, items, item, click);
  // An empty result means there is no pop-up to ask and the click is refused. A result of false
  // means the click was dealt with but no picture was chosen, so the series stay as they are.
  if (!chosen) return 0;
  if (!*chosen) return 1;
  ApplyChosenPicture(items);
  return 1;
}

// The high, low and middle radios: the symbol kind edited.
int16_t KindRadioClick(DialogItemListH items, int16_t item, WindowClickParams*) {
  const int16_t id = item == kSYHigh ? kHighSymbol : item == kSYLow ? kLowSymbol : kSeriesSymbol;
  for (int16_t r : {kSYHigh, kSYLow, kSYMiddle}) SetItemValue(items, r, r == item ? 1 : 0);
  // Clicking the radio already in force stops here and keeps the working list.
  if (id == gSymbols.currentSymbolId) return 1;
  gSymbols.currentSymbolId = id;
  // The working list holds the records of one symbol kind, so it is rebuilt for the new id.
  // Nothing is lost, because edits to the old kind went into its records as they were made.
  if (!MakeWorkingList()) {
    ShowError(kStoreFailed, 0);
    return 1;
  }
  InitSymbolPopups(items);
  SetKeyText(items, int16_t(ItemValueOf(items, kSYKeyPopup)));
  DrawItemNow(items, kSYList);
  DrawItemNow(items, kSYPreview);
  if (SymbolEntry* e = EntryOf(FirstSelected())) SetColourPopup(items, e->colour);
  return 1;
}

// The no-symbol box: no character, or the series' default one back.
void SetNoSymbol(int16_t series, SymbolRecord38* r, SymbolEntry* e, intptr_t on) {
  int16_t character = -1;
  // The default record has the same layout as a series' own, so the character is copied out at the
  // same offset.
  if (!on) {
    uint8_t defaults[kSymbolRecordBytes] = {};
    GetDefaultSymbol(defaults, series);
    std::memcpy(&character, defaults + kSymCharacter, 2);
  }
  if (e) e->character = character;
  // Both bits are cleared whether the box goes on or off, so the series becomes a font character.
  // Turning the box off restores the default character but not an earlier picture or built-in
  // shape.
  r->bytes[kSymShape] &= uint8_t(~(kSymShapeDrawn | kSymShapePicture));
  Put16(r, kSymCharacter, character);
}

int16_t NoSymbolCheckboxClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  const bool on = ItemIsOn(items, item);
  ForEachSelected(SetNoSymbol, on ? 1 : 0);
  // The controls are reloaded from the first selected entry, which now holds -1 or the default
  // character.
  if (SymbolEntry* e = EntryOf(FirstSelected())) {
    SetKeyText(items, e->character);
    SetItemValue(items, kSYKeyPopup, int16_t(e->character & 0xFF));
  }
  DrawItemNow(items, kSYKeyPopup);
  return 1;
}

// A new character: the entry's always, the record's unless the series has
// a picture.
void SetCharacter(int16_t, SymbolRecord38* r, SymbolEntry* e, intptr_t character) {
  if (e) e->character = int16_t(character);
  // The test uses the record as it stands before the write, so a picture series keeps the
  // character stored in its record.
  if (SymbolTypeOf(*r) != kSymTypePicture) Put16(r, kSymCharacter, int16_t(character));
}

void ChooseCharacter(DialogItemListH items, int16_t character) {
  KeyBlankForPictures();
  SetItemValue(items, kSYKeyPopup, character);
  SetKeyText(items, character);
  ForEachSelected(SetCharacter, character);
  // Choosing a character ends the no-symbol state, so the box is cleared along with it.
  SetItemValue(items, kSYNone, 0);
  DrawItemNow(items, kSYKeyPopup);
}

int16_t SymbolKeyPopupClick(DialogItemListH items, int16_t item, WindowClickParams*) {
  // Refused while the pop-up is disabled, as for a selection made up of pictures alone, or when
  // the menu was not created.
  if (ItemIsOff(items, item) || !gSymbols.symbolMenu) return 0;
  SymbolRecord38 r{};
  const bool builtInFlag = ReadSymbol(gSymbols.selectedItem, &r) && (uint16_t(Get16(r, kSymSet)) & kSymInBuiltInSet);
  // True only while the menu is tracked, and reset right after. It applies when the built-in radio
  // is on, or when there is no default symbol font and the series' record is marked as in the
  // built-in set.
  SpecialFontPopupGlobal = ItemIsOn(items, kSYBuiltIn) || (DefaultSymbolFont == 0 && builtInFlag);
  CalcGivenFont(gSymbols.selectedItem);
  const int16_t current = int16_t(ItemValueOf(items, item));
  stc_CurrentSymbol = current;
  DialogItem* it = ItemOf(items, item);
  // The menu call wants screen coordinates, while the item's rectangle is in the window's.
  Point corner = win::LocalToGlobal((*items)->window, Point{it->rect.top, it->rect.left});
  int32_t choice = menus::PopUpMenuSelect(gSymbols.symbolMenu, corner.v, corner.h, uint16_t(current));
  SpecialFontPopupGlobal = false;
  // The low word is the menu item, and the item number is the character code itself: item 65 gives
  // the letter A. Zero means the menu was left without a choice.
  const int16_t chosen = int16_t(choice & 0xFFFF);
  if (chosen <= 0 || !AnySelected()) return 1;
  if (chosen > 255) return 1;
  ChooseCharacter(items, chosen);
  return 1;
}

// The key field: a click starts a new count of typed keys.
int16_t SymbolKeyTextClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  gSymbols.numKeyCharacters = 0;
  SetItemValue(items, kSYNone, 0);
  return GenericItemClick(items, item, click);
}

}  // namespace

// Every key typed counts; Return, and any key after the first since the
// field was clicked, is swallowed. A key with a series selected becomes
// the symbol at once and the count starts again, so the next key replaces
// it; without a selection the field takes one character.
// Control keys (Escape, Tab, Delete and the like) print nothing and are
// never a symbol: they are swallowed here, uncounted, and the field's key
// handler leaves Escape and Tab to the dialog.
int16_t KeyTextFilter(DialogItemListH items, int16_t, char character) {
  // Answers 1 to let the field take the key and 0 to swallow it. With a series selected, typing A
  // makes the count 1, applies character 65 and resets the count, so a following B is applied too.
  // Without a selection, A is let through, and B makes the count 2 and is swallowed.
  if (character != kReturn && (uint8_t(character) < 0x20 || uint8_t(character) == 0x7F)) return 0;
  ++gSymbols.numKeyCharacters;
  if (character == kReturn || gSymbols.numKeyCharacters > 1) return 0;
  if (!AnySelected()) return 1;
  // The cast through an unsigned byte keeps characters above 127 positive; a negative code would
  // blank the key field.
  ChooseCharacter(items, int16_t(uint8_t(character)));
  gSymbols.numKeyCharacters = 0;
  return 0;
}

namespace {

OSStatus KeyFieldHandler(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  // The item list comes back from the handler's data. A list or window that is gone makes the
  // event unhandled rather than being used.
  DialogItemListH items = ListOfData(data);
  if (!IsValidHdl(items) || !(*items)->window) return ev::kEventNotHandledErr;
  // The control's id is its item number in this dialog, and anything outside the list's range is
  // left to other handlers.
  ControlRef focus = ctl::GetKeyboardFocus((*items)->window);
  int16_t item = focus ? int16_t(ctl::GetControlID(focus).id) : 0;
  if (item < 1 || item > (*items)->itemCount) return ev::kEventNotHandledErr;
  const uint32_t kind = ev::GetEventKind(event);
  OSStatus answer = ev::kEventNotHandledErr;
  if (kind == ev::kRawKeyDown) {
    char ch = 0;
    ev::GetEventParameter(event, ev::kParamKeyChar, ev::kTypeChar, nullptr, 1, nullptr, &ch);
    if (ch == kEscape || ch == kTab) return ev::kEventNotHandledErr;  // Cancel, the next field
    // Selecting the field's text first makes a key that is let through replace the old character
    // instead of joining it.
    SelectTextItem(items, item, true);
    // A swallowed key is reported as handled, which keeps the field from inserting it as well.
    if (!KeyTextFilter(items, item, ch)) answer = ev::kNoErr;
  } else if (kind == ev::kRawKeyRepeat) {
    answer = ev::kNoErr;
  }
  // The list is checked again after the key has been dealt with, before it is used for drawing.
  if (IsValidHdl(items)) DrawItemNow(items, kSYKeyPopup);
  return answer;
}

void SetSize(int16_t, SymbolRecord38* r, SymbolEntry* e, intptr_t size) {
  if (e) {
    e->size = int16_t(size);
    // Item and size are set together, because the controls show the stored item without working it
    // out again.
    e->sizeItem = SizeMenuItem(int16_t(size));
  }
  r->bytes[kSymSize] = uint8_t(size);
}

int16_t SymbolSizePopupClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericItemClick(items, item, click);
  const int16_t chosen = int16_t(ItemValueOf(items, item));
  // The starting size for the other-size dialog comes from the series last shown, or from the last
  // size typed when there is none.
  SymbolEntry* current = EntryOf(gSymbols.selectedItem);
  int16_t size = 0;
  if (chosen == kSymbolSizeOther) {
    int16_t value = current ? current->size : gSymbols.otherTextSize;
    // On Cancel the pop-up goes back to the series' stored item, because the click above has
    // already moved it.
    if (!OtherDialog(kSizeDialog, 3, 127, &value)) {
      if (current) SetItemValue(items, item, current->sizeItem);
      return 1;
    }
    size = value;
    gSymbols.otherTextSize = value;
  } else {
    MenuRef sizes = menus::GetMenuHandle(kSymbolSizesMenu);
    // The size is read from the chosen item's text, so the menu can change without a table here.
    // Text that does not start with a number from 1 to 127 falls back to the last other size.
    std::string text = sizes ? menus::GetMenuItemText(sizes, MenuItemIndex(chosen)) : std::string();
    char* end = nullptr;
    long scanned = std::strtol(text.c_str(), &end, 10);
    size = end != text.c_str() && scanned > 0 && scanned <= 127 ? int16_t(scanned) : gSymbols.otherTextSize;
  }
  ForEachSelected(SetSize, size);
  // The item is looked up from the size, not taken from the click, so a typed 12 shows the listed
  // 12 if the menu has one.
  SetItemValue(items, item, SizeMenuItem(size));
  gSymbols.sizeIsBlank = false;
  if (SymbolEntry* e = EntryOf(FirstSelected())) gSymbols.otherTextSize = e->size;
  DrawItemNow(items, item);
  return 1;
}

void SetColour(int16_t, SymbolRecord38* r, SymbolEntry* e, intptr_t colour) {
  if (e) e->colour = int16_t(colour);
  r->bytes[kSymColour] = uint8_t(colour);
}

int16_t SymbolColorPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericPopupClick(items, item, click)) return 0;
  SymbolColourChosen(items);
  return 1;
}

void RadiosForKind(DialogItemListH items) {
  const ChartKind kind = theChartType;
  auto show = [&](int16_t item, bool on) {
    // An item that is not shown is disabled too, so it cannot react while hidden.
    SetItemFlagsTo(items, item, on ? 0 : uint8_t(kItemHidden | kItemDisabled));
  };
  const int16_t pre = gSymbols.symbolID;
  if (kind == kHiLoKind || kind == kRangeKind) {
    const bool range = kind == kRangeKind;
    // High-low and range charts have separate symbols for the high and low points. The middle
    // radio, which edits the series symbol, is offered for range charts only.
    for (int16_t i : {kSYHigh, kSYLow, kSYKindLabel}) show(i, true);
    show(kSYMiddle, range);
    int16_t on = pre == kLowSymbol ? kSYLow : (range && pre == kSeriesSymbol) ? kSYMiddle : kSYHigh;
    for (int16_t i : {kSYHigh, kSYLow, kSYMiddle}) SetItemValue(items, i, i == on ? 1 : 0);
    // This must agree with the radio chosen above: an id the kind does not offer falls back to the
    // high symbol in both places.
    gSymbols.currentSymbolId = pre == kHighSymbol || pre == kLowSymbol || (range && pre == kSeriesSymbol)
                                   ? pre : kHighSymbol;
  } else {
    for (int16_t i : {kSYHigh, kSYLow, kSYMiddle, kSYKindLabel}) show(i, false);
    // A zero id stands for the series' own symbol, the case SymbolDialog creates for id 39.
    gSymbols.currentSymbolId = pre ? pre : kSeriesSymbol;
  }
}

}  // namespace

void SymbolColourChosen(DialogItemListH items) {
  const int16_t colour = int16_t(ItemValueOf(items, kSYColour) - 1);
  // An item value of 0 is the no-value look of differing colours. It gives -1 here, so nothing is
  // recoloured.
  if (colour < 0) return;
  ForEachSelected(SetColour, colour);
  SetColourPopup(items, colour);
}

void SetSymbolPictureServices(const SymbolPictureServices* services) {
  // The services are kept as a copy, and null goes back to the empty set.
  gPictures = services ? *services : SymbolPictureServices{};
}
const SymbolPictureServices& SymbolPictureServicesNow() { return gPictures; }

int16_t Get16(const SymbolRecord38& r, int16_t offset) {
  // Copying bytes avoids an unaligned read, since the fields lie at byte offsets in a raw record.
  int16_t v;
  std::memcpy(&v, r.bytes + offset, 2);
  return v;
}

void Put16(SymbolRecord38* r, int16_t offset, int16_t value) { std::memcpy(r->bytes + offset, &value, 2); }

int16_t ReadSymbol(int16_t series, SymbolRecord38* record) {
  // The record lives under the negated symbol id, so currentSymbolId alone decides whether the
  // high, low or series symbol is read. Turns GetFormat's positive error into 0 and success into
  // 1.
  return GetFormat(int16_t(-gSymbols.currentSymbolId), series, 0, record->bytes, kSymbolRecordBytes) > 0 ? 0 : 1;
}

int16_t WriteSymbol(int16_t series, const SymbolRecord38& record) {
  return SetFormat(int16_t(-gSymbols.currentSymbolId), series, 0, record.bytes, kSymbolRecordBytes) > 0 ? 0 : 1;
}

int16_t SymbolTypeOf(const SymbolRecord38& r) {
  const uint8_t f = r.bytes[kSymShape];
  // The drawn bit is tested first: without it the picture bit is ignored and the symbol is a font
  // character.
  if (!(f & kSymShapeDrawn)) return kSymTypeFont;
  return (f & kSymShapePicture) ? kSymTypePicture : kSymTypeBuiltIn;
}

SymbolEntry* EntryOf(int16_t series) {
  // Series numbers start at 1, so series 1 is entry 0. A null result covers no list, no selection
  // (0) and numbers past hiNum. The pointer aims into the handle's block and must not be kept
  // across a rebuild.
  if (!gSymbols.entries || series < 1 || series > gSymbols.hiNum) return nullptr;
  return reinterpret_cast<SymbolEntry*>(*gSymbols.entries) + (series - 1);
}

int16_t SizeMenuItem(int16_t size) {
  // The sizes the menu lists, read once per menu (every series asks).
  static MenuRef known = 0;
  static std::vector<int16_t> listed;
  MenuRef sizes = menus::GetMenuHandle(kSymbolSizesMenu);
  if (!sizes) return kSymbolSizeOther;
  const int16_t count = int16_t(menus::CountMenuItems(sizes));
  // The cached sizes are read again when the menu or its number of items differs from last time; a
  // change of item text alone is not noticed.
  if (sizes != known || int16_t(listed.size()) != count) {
    known = sizes;
    listed.assign(size_t(count), 0);
    for (int16_t i = 1; i < count; ++i) listed[size_t(i - 1)] = int16_t(std::atoi(menus::GetMenuItemText(sizes, MenuItemIndex(i)).c_str()));
  }
  // The last item is not a size but the other choice, so the search stops before it. With 9 items,
  // a size found in item 4 answers 4, and one not listed answers 9.
  for (int16_t i = 1; i < count; ++i)
    if (listed[size_t(i - 1)] == size) return i;
  return count;
}

// Rows count from 1, so 0 ends the loops over the selection; it is also the answer when the list
// does not exist.
int16_t FirstSelected() { return gSymbols.list ? GetFirstSelected(gSymbols.list) : 0; }
int16_t NextSelected(int16_t row) { return gSymbols.list ? GetNextSelected(gSymbols.list, row) : 0; }

void SetTypeRadios(DialogItemListH items, int16_t on) {
  for (int16_t i : {kSYBuiltIn, kSYCustom, kSYFontChar}) SetItemValue(items, i, i == on ? 1 : 0);
}

void InitSymbolPopups(DialogItemListH items) {
  SetItemValue(items, kSYPicture, 1);
  EnableAnItem(items, kSYFont, true);
  const int16_t first = FirstSelected();
  // The first selected series sets the type the controls follow. With nothing selected the font
  // type is assumed and the key controls are switched off below.
  const int16_t type = EntryOf(first) ? EntryOf(first)->type : int16_t(kSymTypeFont);
  bool mixed = false, fontsDiffer = false, sizesDiffer = false, charsDiffer = false, coloursDiffer = false;
  int16_t count = 0;
  const SymbolEntry* e1 = EntryOf(first);
  for (int16_t s = first; s; s = NextSelected(s)) {
    ++count;
    const SymbolEntry* e = EntryOf(s);
    if (!e || !e1) continue;
    // Each field is compared with the first entry only, which is enough to find a difference:
    // sizes 10, 10 and 12 set sizesDiffer at the third.
    if (e->type != type) mixed = true;
    if (e->font != e1->font || e->style != e1->style) fontsDiffer = true;
    if (e->size != e1->size) sizesDiffer = true;
    if (e->character != e1->character) charsDiffer = true;
    if (e->colour != e1->colour) coloursDiffer = true;
  }
  // This counts in a mixed selection that starts with a picture, where the key controls stay
  // enabled: it makes the key field blank even if the stored characters are equal.
  if (type == kSymTypePicture && count > 1) charsDiffer = true;
  gSymbols.keyIsBlank = type == kSymTypePicture || charsDiffer;
  // A mixed selection leaves the type radios as they were, since no single one of them would be
  // right.
  if (mixed) {
    gSymbols.customIsBlank = true;
    DrawItemNow(items, kSYPicture);
  } else if (type == kSymTypeFont) {
    SetTypeRadios(items, kSYFontChar);
    EnableAnItem(items, kSYFont, true);
    EnableAnItem(items, kSYPicture, false);
    gSymbols.customIsBlank = true;
  } else if (type == kSymTypeBuiltIn) {
    SetTypeRadios(items, kSYBuiltIn);
    DisableItems(items, {kSYFont, kSYPicture});
    gSymbols.customIsBlank = true;
  } else {
    SetTypeRadios(items, kSYCustom);
    EnableAnItem(items, kSYPicture, true);
    EnableAnItem(items, kSYFont, false);
    gSymbols.customIsBlank = false;
  }
  // The font line is filled only when all the selected series are font characters that agree in
  // font and style; otherwise it is blanked.
  if (type == kSymTypeFont && !mixed && e1 && !fontsDiffer) SetFontInfo(items, e1->font, e1->style, e1->size, false);
  else SetFontInfo(items, 0, 0, 0, true);
  // The key controls are off when every selected symbol is a picture, or when nothing is selected.
  const bool keyOff = (type == kSymTypePicture && !mixed) || !first;
  EnableAnItem(items, kSYKeyPopup, !keyOff);
  EnableAnItem(items, kSYKeyText, !keyOff);
  if (!keyOff) {
    if (charsDiffer) {
      SetItemValue(items, kSYKeyPopup, 0);
      SetKeyText(items, -1);
      gSymbols.keyIsBlank = true;
    } else if (e1) {
      SetItemValue(items, kSYKeyPopup, int16_t(e1->character & 0xFF));
      SetKeyText(items, e1->character);
    }
  }
  if (e1) {
    if (coloursDiffer) {
      // Value 0 cannot be confused with a colour, because real colours start at item 1.
      SetItemValue(items, kSYColour, 0);
      if (DialogItem* it = ItemOf(items, kSYColour)) it->dataBytes[2] = 1;  // the no-value look
    } else {
      SetColourValue(items, e1->colour);
    }
  }
  gSymbols.sizeIsBlank = sizesDiffer;
  if (!sizesDiffer && e1) SetItemValue(items, kSYSize, e1->sizeItem);
  for (int16_t i : {kSYSize, kSYKeyPopup, kSYColour, kSYPicture, kSYFontName}) DrawItemNow(items, i);
  // Comes last because the branches above may have enabled the picture pop-up. Away from level 0,
  // and for the intensity kinds, colour and picture cannot be chosen whatever the selection.
  if (gSymbols.level != 0) DisableItems(items, {kSYColour, kSYPicture});
  else if (IntensityKind(theChartType)) DisableItems(items, {kSYColour, kSYPicture});
}

int16_t SymbolDialog(WindowRef chartWindow, int16_t series, int16_t symbolId, int16_t level) {
  // These fields are filled before the driver starts, because init reads the level, the series and
  // the symbol id from them.
  gSymbols.shownStatus = 0;
  gSymbols.level = level;
  gSymbols.chartWindow = chartWindow;
  gl_thingsHaveChanged = 0;
  gSymbols.seriesNum = series;
  gSymbols.symbolID = symbolId == 39 ? 0 : symbolId;
  static const OptionDialogProcs kProcs{InitSymbolDialog, SaveSymbolDialog, DisposeSymbolDialog, kSymbolDialogId};
  // From the preferences the dialog runs on the temporary chart already current.
  if (level == 0) CurrentOptionKind(chartWindow, 0);
  // Init may set theNumSeries to 1. Saving it here as well as in init gives the restore below a
  // valid value even if the driver returns without reaching init.
  gSymbols.savedNumSeries = theNumSeries;
  const int16_t result = OptionDialogEntry(kProcs, level, chartWindow, 0, 13, &gSymbols.shownStatus);
  theNumSeries = gSymbols.savedNumSeries;
  return result;
}

int16_t InitSymbolDialog(DialogItemListH items) {
  gSymbols.items = items;
  // The handles start empty so that, if init fails early, dispose releases only what was created.
  gSymbols.list = ListerHandle();
  gSymbols.entries = Handle();
  gSymbols.otherTextSize = 12;
  gSymbols.sizeIsBlank = gSymbols.keyIsBlank = false;
  gSymbols.customIsBlank = true;
  gSymbols.currentFontStyle = txt::FontSelection{};
  MenuRef sizes = InstallChartDialogMenu(kSymbolSizesMenu);
  gSymbols.savedNumSeries = theNumSeries;
  // These kinds show a single row, so the series count is lowered while the dialog runs;
  // SymbolDialog puts it back afterwards.
  if (ItIsAQCChart(theChartType) || theChartType == kBoxKind) theNumSeries = 1;
  if (theChartType == kBulletKind) {
    uint8_t counted[50] = {};
    if (GetFormat(kSeriesCountItem, 0, 0, counted, sizeof counted) > 0) return 0;
    int16_t n;
    // The count sits at byte 22 of the record and one is taken off: a stored 4 gives three rows. A
    // stored 0 gives -1, which is raised to 0 below.
    std::memcpy(&n, counted + 22, 2);
    gSymbols.hiNum = int16_t(n - 1);
  } else {
    gSymbols.hiNum = theNumSeries;
  }
  if (gSymbols.hiNum < 0) gSymbols.hiNum = 0;
  AttachPopupMenu(items, kSYSize, sizes);
  gSymbols.symbolMenu = menus::NewMenu(kSymbolMenu, "");
  if (!gSymbols.symbolMenu) return 0;
  // The items are added blank to give the menu its full length before MakeSymbolMenu works on it.
  for (int16_t i = 0; i < kSymbolMenuItems; ++i) menus::AppendMenuItem(gSymbols.symbolMenu, " ");
  MakeSymbolMenu(gSymbols.symbolMenu);
  // A menu has to be in the menu list as a hierarchical one before PopUpMenuSelect can track it.
  menus::InsertMenu(gSymbols.symbolMenu, menus::kInsertHierarchicalMenu);
  SetTypeRadios(items, kSYFontChar);
  // Must come before the working list is made, because it sets currentSymbolId and the reads
  // depend on that.
  RadiosForKind(items);
  if (!MakeWorkingList()) return 0;
  InstallClick(items, kSYShow, ShowButtonClick);
  InstallClick(items, kSYFont, FontButtonClick);
  InstallClick(items, kSYSize, SymbolSizePopupClick);
  InstallClick(items, kSYKeyPopup, SymbolKeyPopupClick);
  InstallClick(items, kSYKeyText, SymbolKeyTextClick);
  InstallClick(items, kSYNone, NoSymbolCheckboxClick);
  for (int16_t i : {kSYHigh, kSYLow, kSYMiddle}) InstallClick(items, i, KindRadioClick);
  InstallClick(items, kSYSelectAll, SelectAllButtonClick);
  InstallClick(items, kSYColour, SymbolColorPopupClick);
  InstallClick(items, kSYPicture, PictoPopupClick);
  InstallClick(items, kSYBuiltIn, QuillSymbolRadioClick);
  InstallClick(items, kSYCustom, CustomSymbolRadioClick);
  InstallClick(items, kSYFontChar, FontSymbolRadioClick);
  InstallDraw(items, kSYPreview, DrawSymbolDiagram);
  InstallDraw(items, kSYKeyPopup, DrawSymbolGraphicsPopup);
  InstallDraw(items, kSYSize, DrawSizePopup);
  InstallDraw(items, kSYPicture, DrawCustomPopup);
  gSymbols.list = ListerOfItem(items, kSYList);
  // The rows and the selection all depend on the list control, so init fails without it.
  if (!gSymbols.list) return 0;
  (*gSymbols.list)->rowProc = procs::RefOf(DrawSeriesList);
  (*gSymbols.list)->clickProc = procs::RefOf(SymbolListClick);
  (*gSymbols.list)->flags |= kListerMultiple;
  SetListerSize(gSymbols.list, gSymbols.hiNum);
  gSymbols.numKeyCharacters = 0;
  if (DialogItem* key = ItemOf(items, kSYKeyText); key && key->control) {
    static const ev::EventTypeSpec kKeys[] = {{ev::kClassKeyboard, ev::kRawKeyDown},
                                              {ev::kClassKeyboard, ev::kRawKeyRepeat},
                                              {ev::kClassKeyboard, ev::kRawKeyUp}};
    // The handler receives the item list as its data and gets the keys before the field does, so
    // it can swallow them.
    InstallItemHandler(key->control, KeyFieldHandler, 3, kKeys, items);
  }
  // The sign of the series number is dropped: with five rows, -3 selects row 3, while 0 or 9 falls
  // back to the first row.
  const int16_t pre = int16_t(std::abs(gSymbols.seriesNum));
  ClearListerItems(gSymbols.list);
  SetListerHilite(gSymbols.list, pre >= 1 && pre <= gSymbols.hiNum ? pre : (*gSymbols.list)->firstRow);
  gSymbols.selectedItem = FirstSelected();
  // The colour pop-up must be bound to the program's colour menu.
  DialogItem* colour = ItemOf(items, kSYColour);
  MenuRef colours = 0;
  if (colour) {
    // The item holds the menu's id. The menu manager is asked first and the graphics hook next;
    // without a menu from either, init fails.
    colours = menus::GetMenuHandle(colour->shortValue);
    if (!colours) colours = CallEntry(GraphicPopupHooksNow(), &GraphicPopupHooks::graphicsMenu, colour->shortValue);
  }
  if (!colours) return 0;
  if (colour->control) ctl::SetControlMaximum(colour->control, menus::CountMenuItems(colours));
  if (SymbolEntry* e = EntryOf(gSymbols.selectedItem)) SetColourPopup(items, e->colour);
  InitSymbolPopups(items);
  // Sets the key text for a picture as well, which InitSymbolPopups leaves out.
  if (SymbolEntry* e = EntryOf(gSymbols.selectedItem)) SetKeyText(items, e->character);
  if (gSymbols.level != 0) {
    // Away from level 0 the show button and the kind radios are hidden, and the no-symbol box is
    // disabled.
    SetItemFlagsTo(items, kSYShow, kItemHidden);
    EnableAnItem(items, kSYNone, false);
    for (int16_t i : {kSYHigh, kSYLow, kSYMiddle}) SetItemFlagsTo(items, i, kItemHidden);
    DisableItems(items, {kSYColour, kSYPicture});
  } else if (IntensityKind(theChartType)) {
    DisableItems(items, {kSYColour, kSYPicture});
  }
  return 1;
}

int16_t SaveSymbolDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  gl_transferItem = 1;
  // Handlers write as the user clicks, so leaving without OK or the show button has to go through
  // the snapshot to take those changes back.
  if (item != 1 && item != kSYShow) return OptionCancel(snapshot, gSymbols.shownStatus);
  // Every change is in the format list already.
  ForgetShowWhenUntouched(items, &gSymbols.shownStatus);
  return 1;
}

void DisposeSymbolDialog(DialogItemListH items) {
  if (gSymbols.symbolMenu) {
    // The menu is taken out of the menu list before it is released, so the list never refers to a
    // disposed menu.
    menus::DeleteMenu(kSymbolMenu);
    menus::DisposeMenu(gSymbols.symbolMenu);
    gSymbols.symbolMenu = 0;
  }
  RemoveChartDialogMenu(kSymbolSizesMenu);
  if (gSymbols.entries) mem::DisposeHandle(gSymbols.entries);
  // With the handles emptied, EntryOf answers null and FirstSelected 0, so a late call finds
  // nothing instead of released memory.
  gSymbols.entries = Handle();
  gSymbols.list = ListerHandle();
  gSymbols.items = DialogItemListH();
  (void)items;
}
