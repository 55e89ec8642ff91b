// The Text menu's attribute commands (see text_commands.h).
#include "app/text_commands.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/common_checks.h"
#include "drawkit/attrib_change.h"
#include "document/notebook_services.h"
#include "drawkit/element_table.h"
#include "document/notebook_records.h"
#include "document/sheet_tokens.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "platform/cf/bundle.h"
#include "platform/controls/controls.h"
#include "platform/text/font_panel.h"
#include "sheet/cell_entry.h"
#include "ui/menus/graphics_popups.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"

namespace {

// Carries out the Text menu's commands by turning each into an attribute change for the front
// document window. The tables map a command to the value and mask bits it sends, ChangeFor starts
// the record and SendChange delivers it to the window. The check functions ask the window for its
// current attributes, set the menu marks and return whether the item is enabled. Special
// characters take another path and go straight into the window's edit control.
struct StyleCommandBits {
  MenuCommand command;
  uint8_t style;
  uint32_t mask;
};
// Plain, superscript and subscript share style 0 and are told apart by their mask alone. TBLD
// sends style 1 with the mask 0x40000000 | 0x800 = 0x40000800.
const StyleCommandBits kStyleBits[] = {
    {FourCC("TBLD"), 1, 0x800},   {FourCC("TITC"), 2, 0x1000},  {FourCC("TUNR"), 4, 0x2000},
    {FourCC("TCDN"), 32, 0x10000}, {FourCC("TEXD"), 64, 0x20000}, {FourCC("TPLN"), 0, 0x40000},
    {FourCC("TSUP"), 0, 0x4000000}, {FourCC("TSUB"), 0, 0x8000000},
};

// The alignment value is both what the command sends and the bit tested for its check mark.
struct AlignCommandBits {
  MenuCommand command;
  uint8_t alignment;
  uint8_t needs;   // the allowed-set bit the command needs
};
// The markers of the special-character commands, two characters each; the
// empty marker is the superscript one.
struct SpecialCharCommand {
  MenuCommand command;
  const char* marker;
};
// The first entry also serves as the fallback in SpecialCharsDo.
const SpecialCharCommand kSpecialChars[] = {
    {FourCC("TISP"), "|+"}, {FourCC("TISB"), "|-"}, {FourCC("TINL"), "|="}, {FourCC("TILB"), "|r"},
};

const AlignCommandBits kAlignBits[] = {
    {FourCC("TALD"), 0, 1},  {FourCC("TALL"), 1, 2},  {FourCC("TALC"), 2, 2},  {FourCC("TALR"), 4, 2},
    {FourCC("TALJ"), 128, 4}, {FourCC("TALT"), 8, 8},  {FourCC("TALM"), 16, 8}, {FourCC("TALU"), 32, 8},
    {FourCC("TALB"), 64, 8},
};

// Indexed by menu position: position 3 gives 2 and position 5 gives 128.
const uint8_t kAlignMenu[] = {0, 0, 1, 2, 4, 128, 0, 8, 16, 32, 64};

constexpr uint32_t kFromCommandMask = 0x40000000;

// The record starts zeroed and the mask names what is to change, so a caller must fill the text
// fields that belong to its mask bits.
AttribChangeRec ChangeFor(WindowRef window, uint32_t mask) {
  AttribChangeRec r{};
  r.window = window;
  r.fromCommand = 1;
  r.changeMask = kFromCommandMask | mask;
  return r;
}

// The window receives a pointer to the caller's local record, valid only during the call. A null
// window gives 0, which lets callers pass the front window untested.
int16_t SendChange(AttribChangeRec* r) {
  WindowRef window = WindowRef(r->window);
  if (!window) return 0;
  return int16_t(SendWindowMessage(window, kMsgSetAttrib, reinterpret_cast<intptr_t>(r)));
}

// The window's current attributes (message 28); false when it has none.
bool CurrentAttributes(WindowRef window, TextElement* text) {
  if (!window) return false;
  AttribChangeRec r = ChangeFor(window, 0);
  // A query changes nothing, so the mask is cleared, including the command bit ChangeFor put in.
  r.changeMask = 0;
  if (!SendWindowMessage(window, kMsgGetAttrib, reinterpret_cast<intptr_t>(&r))) return false;
  *text = r.text;
  return true;
}

// The only selected element of a drawing window, or null.
const ElementRec* OnlySelected(WindowRef window) {
  Handle info = WindowOtherInfo(window);
  int32_t size = 0;
  // The block must be valid and large enough before it is read as drawing data.
  if (!ValidBlock(info, &size) || size < int32_t(sizeof(OtherDrawData))) return nullptr;
  const OtherDrawData* d = reinterpret_cast<const OtherDrawData*>(*info);
  if (!d->oneSelected || d->singleSelected < 0) return nullptr;
  return ElementAt(WindowElementTable(window), d->singleSelected);
}

}  // namespace

int16_t FontItemDo(MenuCommand) {
  WindowRef window = GetCurrentDocumentWindow();
  TextElement text{};
  if (!CurrentAttributes(window, &text)) return 1;
  txt::FontSelection selection;
  selection.family = text.font;
  selection.style = text.style;
  // A size of 0 opens the panel at 12.
  selection.size = text.size ? text.size : 12;
  std::string title;
  if (!bundle::FindLocalizedString("Fonts", std::string(), &title)) title = "Fonts";
  // Leaving the panel without a choice sends nothing.
  if (!txt::RunFontPanel(title, &selection)) return 1;
  // The text attributes keep a size in one byte.
  AttribChangeRec r = ChangeFor(window, 0x1 | 0x100 | 0x200);
  r.text.font = selection.family;
  // A size of 300 becomes 255; without the limit the cast would keep 300 - 256 = 44.
  r.text.size = uint8_t(std::min<int16_t>(selection.size, 255));
  r.text.style = selection.style;
  SendChange(&r);
  return 1;
}

int16_t SizeItemDo(MenuCommand command) {
  WindowRef window = GetCurrentDocumentWindow();
  const int16_t size = SizeOfCommand(command);
  TextElement text{};
  if (size <= 0 || !CurrentAttributes(window, &text)) return 1;
  AttribChangeRec r = ChangeFor(window, 0x1 | 0x100 | 0x200);
  // The mask covers font, size and style together, so the current font and style are sent along;
  // otherwise the record's zeros would go out in their place.
  r.text.font = text.font;
  r.text.style = text.style;
  r.text.size = uint8_t(size);
  SendChange(&r);
  return 1;
}

int16_t StyleItemDo(MenuCommand command) {
  // The menu's own check is repeated here, so a command that is not available ends without a
  // change.
  if (!StyleItemCheck(0, command)) return 1;
  for (const StyleCommandBits& s : kStyleBits) {
    if (s.command != command) continue;
    AttribChangeRec r = ChangeFor(GetCurrentDocumentWindow(), s.mask);
    r.text.style = s.style;
    return SendChange(&r);
  }
  return 1;
}

// Positions outside the table give 0.
uint8_t getAlignItem(int16_t item) {
  return item >= 0 && item < int16_t(sizeof kAlignMenu) ? kAlignMenu[item] : 0;
}

int16_t AlignmentItemCheck(MenuRef menu, MenuCommand command) {
  WindowRef window = GetCurrentDocumentWindow();
  uint8_t allowed = 0;
  TextElement text{};
  // The attributes are asked for last, after the window kinds without alignment commands are ruled
  // out. If this fails, allowed stays 0: no command is enabled or marked.
  if (window && !IsSorterWindow(window) && !IsOutlinerWindow(window) && !IsTextWindow(window) &&
      CurrentAttributes(window, &text)) {
    allowed = 2;
    if (IsDrawingWindow(window)) {
      // A single selected element of part 47 or 40 allows 2 + 8 + 4 = 14, of part 31 or 37 it
      // allows 6, and another part 3. Without a single selection a drawing allows 6.
      if (const ElementRec* e = OnlySelected(window)) {
        if (e->partId == 47 || e->partId == 40) allowed |= 8 | 4;
        else if (e->partId == 31 || e->partId == 37) allowed |= 4;
        else allowed |= 1;
      } else {
        allowed |= 4;
      }
    } else {
      allowed |= 1;
    }
  }
  for (const AlignCommandBits& a : kAlignBits) {
    if (a.command != command) continue;
    // TALD has alignment 0 and so is never marked. A text alignment of 2 marks TALC.
    bool marked = a.alignment != 0 && (text.alignment & a.alignment) != 0 && allowed != 0;
    menus::SetMenuCommandMark(menu, command, marked ? menus::kCheckMark : menus::kNoMark);
    return (allowed & a.needs) ? 1 : 0;
  }
  return 0;
}

// An alignment command missing from the table returns 1 and sends nothing.
int16_t AlignmentItemDo(MenuCommand command) {
  for (const AlignCommandBits& a : kAlignBits) {
    if (a.command != command) continue;
    AttribChangeRec r = ChangeFor(GetCurrentDocumentWindow(), 0x80000);
    r.text.alignment = a.alignment;
    return SendChange(&r);
  }
  return 1;
}

int16_t TextColorItemDo(int16_t menuItem) {
  int16_t index = GetColorFromMenu(menuItem);
  // A negative index means the menu item gave no colour, and nothing is sent.
  if (index < 0) return 1;
  AttribChangeRec r = ChangeFor(GetCurrentDocumentWindow(), 0x400);
  r.text.color = uint8_t(index);
  return SendChange(&r);
}

int16_t HideTextCheck(MenuRef menu, MenuCommand command) {
  WindowRef window = GetCurrentDocumentWindow();
  TextElement text{};
  if (!window || !IsDrawingWindow(window) || !CurrentAttributes(window, &text)) return 0;
  // The mark follows the window's attributes even when the item is then disabled for want of a
  // single selected element.
  menus::SetMenuCommandMark(menu, command, (text.attributes & 2) ? menus::kCheckMark : menus::kNoMark);
  return OnlySelected(window) ? 1 : 0;
}

int16_t HideTextDo(MenuCommand) {
  AttribChangeRec r = ChangeFor(GetCurrentDocumentWindow(), 0x20);
  // The same bit that HideTextCheck tests, sent whatever the current state is.
  r.text.attributes = 2;
  return SendChange(&r);
}

int16_t SpecialCharsCheck(MenuRef, MenuCommand) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window || !IsDataWindow(window)) return 0;
  const SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
  // Enabled only while the current sheet's edit flag is set.
  return sheet && (sheet->flags & kSheetEditDirty) ? 1 : 0;
}

int16_t SpecialCharsDo(MenuCommand command) {
  WindowRef window = GetCurrentDocumentWindow();
  const WStateData* state = window ? WindowStatePtr(window) : nullptr;
  ControlRef edit = state ? ControlRef(state->editText) : ControlRef();
  // The control comes from the window's stored state, so it is checked for validity before use.
  if (!edit || !ctl::IsValidControl(edit)) return 1;
  const char* marker = kSpecialChars[0].marker;
  for (const SpecialCharCommand& s : kSpecialChars)
    if (s.command == command) marker = s.marker;
  ctl::EditInsert(edit, marker);
  // The text was inserted by code rather than typed, so the edit is marked as changed here.
  MakeEditDirty();
  return 1;
}
