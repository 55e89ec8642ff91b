// The shared check procedures (see common_checks.h).
#include "app/common_checks.h"

#include <cstring>

#include "ui/menus/graphics_popups.h"
#include "app/menu_bars.h"
#include "app/view_commands.h"
#include "platform/text/font_panel.h"
#include "document/notebook_services.h"
#include "sheet/cell_entry.h"
#include "foundation/dispatch.h"
#include "foundation/memreserve.h"
#include "platform/cf/bundle.h"
#include "platform/menus/menu_defs.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"

namespace {

// Decides whether shared menu commands may run, and sets check marks, an item's text and the
// colour menu's state on the way. The text checks go through GetSelectionTextAttributes, which
// sends the current document window a request and copies the text element from its reply; the
// size, style and colour checks then read that copy. The save and print checks look at the
// notebook's flags and the window's class instead. The scale check follows the front document
// window, and falls back on LoadedDocCheck when there is none.
constexpr uint32_t kNotebookReadOnly = 0x80;  // the file could only be opened read-only

struct ScaleCommand {
  int16_t numerator, denominator;
  MenuCommand command;
};
const ScaleCommand kScales[] = {
    {1, 4, FourCC("SC25")}, {1, 2, FourCC("SCL5")}, {2, 3, FourCC("SCL6")}, {3, 4, FourCC("SCL7")},
    {1, 1, FourCC("SCL1")}, {3, 2, FourCC("SC15")}, {2, 1, FourCC("SCL2")}, {4, 1, FourCC("SCL4")},
};

struct SizeCommand {
  int16_t size;
  MenuCommand command;
};
// The order matters: getSizeMark gives each row the next bit, so moving a row changes the bits of
// others. Ten rows use 1 to 512; an eleventh would take 1024, the answer for unlisted sizes.
const SizeCommand kSizes[] = {
    {9, FourCC("TS09")},  {10, FourCC("TS10")}, {12, FourCC("TS12")}, {14, FourCC("TS14")}, {18, FourCC("TS18")},
    {24, FourCC("TS24")}, {28, FourCC("TS28")}, {36, FourCC("TS36")}, {48, FourCC("TS48")}, {72, FourCC("TS72")},
};

struct StyleCommand {
  MenuCommand command;
  uint8_t bit;  // 0: plain
};
const StyleCommand kStyles[] = {
    {FourCC("TPLN"), 0}, {FourCC("TBLD"), 1}, {FourCC("TITC"), 2}, {FourCC("TUNR"), 4}, {FourCC("TCDN"), 0x20}, {FourCC("TEXD"), 0x40},
};
constexpr int16_t kSuperscript = 999;

// A null class matches nothing, so a service that was not supplied cannot match a window whose
// class is null too.
bool HasClass(WindowRef window, ClassProc proc) { return proc && GetWindowClassProc(window) == proc; }

bool IsDrawOrBackWindow(WindowRef window) {
  return CallWindowKitOr(IsDrawingWindow(window) || HasClass(window, NotebookServicesNow().backgroundWindClass),
                         &WindowKitServices::isDrawOrBackWindow, window);
}

uint8_t Mark(bool on) { return on ? menus::kCheckMark : menus::kNoMark; }

MenuCommand SizeCommandOf(int16_t size) {
  for (const SizeCommand& s : kSizes)
    if (s.size == size) return s.command;
  // An unlisted size such as 11 belongs to 'TSZ?', so no listed size is marked for it.
  return FourCC("TSZ?");
}

}  // namespace

int16_t SizeOfCommand(MenuCommand command) {
  for (const SizeCommand& s : kSizes)
    if (s.command == command) return s.size;
  return 0;
}

int16_t AlwaysTrue(MenuRef, MenuCommand) { return 1; }
int16_t AlwaysFalse(MenuRef, MenuCommand) { return 0; }
int16_t DoNothing(MenuCommand) { return 1; }

int16_t LoadedDocCheck(MenuRef, MenuCommand) { return GetCurrentDocumentWindow() ? 1 : 0; }

int16_t SaveItemCheck(MenuRef, MenuCommand) {
  if (!GetCurrentDocumentWindow()) return 0;
  if (!CheckIfDirty()) return 0;
  Handle notebook = GetCurrentNoteBook();
  // The length is tested before the flags are copied, since a handle shorter than the record would
  // be read past its end.
  if (!notebook || mem::GetSize(notebook) < int32_t(sizeof(NoteBookRec))) return 0;
  uint32_t flags;
  std::memcpy(&flags, *notebook + offsetof(NoteBookRec, flags), sizeof flags);
  return (flags & kNotebookReadOnly) ? 0 : 1;
}

int16_t PageSetupItemCheck(MenuRef, MenuCommand) {
  WindowRef w = GetCurrentDocumentWindow();
  if (!w) return 0;
  const NotebookServices& ns = NotebookServicesNow();
  return IsDrawOrBackWindow(w) || IsDataWindow(w) || HasClass(w, ns.textWindClass) ||
                 HasClass(w, ns.outlinerClass) || HasClass(w, ns.sorterClass) || HasClass(w, ns.slideClass)
             ? 1
             : 0;
}

int16_t PrintItemCheck(MenuRef menu, MenuCommand command) {
  // Memory is asked about only after the window passes, and a MemOK of zero is the result that
  // permits printing.
  return PageSetupItemCheck(menu, command) && MemOK() == 0 ? 1 : 0;
}

bool GetSelectionTextAttributes(TextElement* out) {
  WindowRef w = GetCurrentDocumentWindow();
  if (!w) return false;
  // One record carries both question and answer: the window fills in the text field during the
  // call. On failure the caller's out is left untouched, so it must not be read.
  AttribChangeRec request{};
  request.window = w;
  request.fromCommand = 1;
  request.changeMask = 0;
  if (!SendWindowMessage(w, kMsgGetAttrib, reinterpret_cast<intptr_t>(&request))) return false;
  if (out) std::memcpy(out, &request.text, sizeof *out);
  return true;
}

int16_t FontItemCheck(MenuRef, MenuCommand) {
  bool visible = txt::FontPanelShowing();
  const char* key = visible ? "Hide Fonts" : "Show Fonts";
  std::string text;
  if (!bundle::FindLocalizedString(key, std::string(), &text)) text = key;
  MenuRef holder = 0;
  MenuItemIndex item = 0;
  // The item's text is set before the window is looked up, so it follows the font panel even when
  // no document is open.
  if (menus::GetIndMenuItemWithCommandID(0, FourCC("shfp"), 1, &holder, &item))
    menus::SetMenuItemText(holder, item, text);
  WindowRef w = GetCurrentDocumentWindow();
  if (!w) return 0;
  SendWindowMessage(w, kMsgCalcText, 0);
  return GetSelectionTextAttributes(nullptr) ? 1 : 0;
}

int16_t SizeItemCheck(MenuRef menu, MenuCommand command) {
  TextElement text;
  if (!GetSelectionTextAttributes(&text)) return 0;
  menus::SetMenuCommandMark(menu, command, Mark(command == SizeCommandOf(int8_t(text.size))));
  return 1;
}

int16_t StyleItemCheck(MenuRef, MenuCommand command) {
  TextElement text;
  if (!GetSelectionTextAttributes(&text)) return 0;
  bool on = false;
  bool styleCommand = false;
  for (const StyleCommand& s : kStyles) {
    if (command != s.command) continue;
    styleCommand = true;
    // Plain needs the whole style to be zero, the others only their own bit: style 0x21 marks both
    // 'TBLD' and 'TCDN', but not 'TPLN'.
    on = s.bit ? (text.style & s.bit) != 0 : text.style == 0;
  }
  int16_t shift = text.further;
  // Superscript and subscript are exact shifts of 999 and -999; any other shift marks neither.
  if (command == FourCC("TSUP")) on = shift == kSuperscript;
  if (command == FourCC("TSUB")) on = shift == -kSuperscript;
  menus::SetMenuCommandMark(0, command, Mark(on));
  if (styleCommand) return 1;
  // Commands outside the style table, such as 'TSUP' and 'TSUB', are refused in a data window even
  // though its selection has text attributes.
  return IsDataWindow(GetCurrentDocumentWindow()) ? 0 : 1;
}

int16_t TextColorItemCheck(MenuRef, MenuCommand) {
  if (gTextColorMenu) menus::CalcMenuSize(gTextColorMenu);
  TextElement text;
  if (!GetSelectionTextAttributes(&text)) return 0;
  ColorMenuTitle = 14;
  CurrentColor = int16_t(text.color + 1);
  return 1;
}

int16_t SetAllItemCheck(MenuRef, MenuCommand) { return GetSelectionTextAttributes(nullptr) ? 1 : 0; }

MenuCommand ScaleToCommandNumber(uint32_t viewScale) {
  int16_t n = ScaleNumerator(viewScale), d = ScaleDenominator(viewScale);
  // Both halves must match a row as they stand: 0x00030002 gives 3 and 2, hence 'SC15', while 2
  // and 4 would give 'SCLF', not 'SCL5'.
  for (const ScaleCommand& s : kScales)
    if (s.numerator == n && s.denominator == d) return s.command;
  return FourCC("SCLF");
}

int16_t getSizeMark(const TextElement& text) {
  // The size is read as a signed byte, so 0xC8 becomes -56 and answers 0. Size 12, in the third
  // row, shifts the bit twice and answers 4.
  int16_t size = int8_t(text.size);
  if (size <= 0) return 0;
  int16_t bit = 1;
  for (const SizeCommand& s : kSizes) {
    if (s.size == size) return bit;
    bit = int16_t(bit << 1);
  }
  return 1024;
}

int16_t ScaleViewCommandCheck(MenuRef menu, MenuCommand command) {
  int16_t answer = LoadedDocCheck(menu, command);
  WindowRef w = win::GetFrontWindowOfClass(win::kDocumentWindowClass, true);
  if (!w) return answer;
  bool slide = IsSlideWindow(w);
  answer = IsDrawOrBackWindow(w) || slide ? 1 : 0;
  if (slide) {
    static const MenuCommand kNotOnSlides[] = {FourCC("SCL6"), FourCC("SCLF"), FourCC("SC25"), FourCC("SCL4"),
                                               FourCC("SCL7")};
    for (MenuCommand c : kNotOnSlides)
      if (command == c) answer = 0;
    // The mark is set even for a command just refused, and a reduction command of 0 marks nothing.
    MenuCommand current = shell_entry::SorterReductionCommand();
    menus::SetMenuCommandMark(menu, command, Mark(current != 0 && command == current));
    return answer;
  }
  if (IsDataWindow(w)) return 0;
  if (IsDrawingWindow(w)) {
    const WStateData* state = WindowStatePtr(w);
    // A window without state counts as 1:1, which marks 'SCL1'.
    uint32_t scale = state ? uint32_t(state->viewScale) : 0x10001;
    menus::SetMenuCommandMark(menu, command, Mark(command == ScaleToCommandNumber(scale)));
    return 1;
  }
  return answer;
}
