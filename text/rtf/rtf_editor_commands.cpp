// The rich-text editor's commands and events: the style, colour, undo,
// spelling, find and font-panel commands forwarded to the controller with
// their menu items kept up to date, OK and Cancel, a close taken as Cancel,
// the font panel's choice, and the keys, text and clicks of the text area.
#include "text/rtf/rtf_editor.h"

#include <algorithm>

#include "platform/cf/bundle.h"
#include "platform/encoding/encoding.h"
#include "platform/events/input.h"
#include "platform/memory/fourcc.h"
#include "platform/menus/menus.h"
#include "platform/text/font_panel.h"
#include "platform/text/fonts.h"
#include "platform/text/spelling.h"
#include "platform/windows/windows.h"
#include "text/rtf/rtf_attributes.h"

namespace {

constexpr OSStatus kHandled = 0;
constexpr OSStatus kNotHandled = ev::kEventNotHandledErr;
constexpr uint8_t kCheckMark = 0x12;

bool IsColorCommand(int32_t id) { return id >= kFirstColorCommand && id <= kLastColorCommand; }

// Every menu item of the bar with the command: enabled or not, marked or not.
void SetCommandState(MenuCommand command, bool enabled, bool marked) {
  for (uint16_t m = 1; MenuRef menu = menus::GetMenuBarMenu(m); m++) {
    if (enabled)
      menus::EnableMenuCommand(menu, command);
    else
      menus::DisableMenuCommand(menu, command);
    menus::SetMenuCommandMark(menu, command, marked ? kCheckMark : 0);
  }
}

// The first item of the bar with the command.
bool FindItem(MenuCommand command, MenuRef* menu, MenuItemIndex* item) {
  for (uint16_t m = 1; MenuRef candidate = menus::GetMenuBarMenu(m); m++)
    if (menus::GetIndMenuItemWithCommandID(candidate, command, 1, menu, item)) return true;
  return false;
}

OSStatus UpdateStatus(CRTFTextEditor* editor, OSType id) {
  TextViewController* c = editor->controller;
  txt::RichTextView* undoer = c->getTextViewUndoer();
  const bool canUndo = undoer && txt::RichViewCanUndo(*undoer), canRedo = undoer && txt::RichViewCanRedo(*undoer);
  bool enabled = false, marked = false;
  if (!canRedo && id == FourCC("redo")) {
    MenuRef menu = 0;
    MenuItemIndex item = 0;
    if (FindItem(FourCC("redo"), &menu, &item)) menus::SetMenuItemCommandID(menu, item, FourCC("undo"));
    id = FourCC("undo");
  }
  const TextFormat f = (id >> 24) == 'T' ? c->getSelectedTextFormat() : TextFormat();
  switch (id) {
    case FourCC("undo"):
    case FourCC("redo"):
      if (undoer) {
        MenuRef menu = 0;
        MenuItemIndex item = 0;
        const std::string title = undoer->undoTitle.empty() ? std::string("Typing") : undoer->undoTitle;
        if (FindItem(id, &menu, &item))
          menus::SetMenuItemText(menu, item, (canRedo ? "Redo " : "Undo ") + title);
        enabled = canUndo || canRedo;
      }
      break;
    case FourCC("TPLN"): enabled = true, marked = f.style == 0; break;
    case FourCC("TBLD"): enabled = c->canBold(), marked = f.style & 1; break;
    case FourCC("TITC"): enabled = c->canItalic(), marked = f.style & 2; break;
    case FourCC("TUNR"): enabled = true, marked = f.style & 4; break;
    case FourCC("TCDN"): enabled = c->canCondense(), marked = f.style & 0x20; break;
    case FourCC("TEXD"): enabled = c->canExtend(), marked = f.style & 0x40; break;
    case FourCC("TSUP"): enabled = true, marked = f.superscript; break;
    case FourCC("TSUB"): enabled = true, marked = f.subscript; break;
    case FourCC("TNBL"): enabled = true, marked = !f.superscript && !f.subscript; break;
    case FourCC("TEXC"): case FourCC("TSMC"): case FourCC("SPMC"): enabled = true; break;
    case FourCC("cksp"): case FourCC("SRCH"): enabled = true; break;
    case FourCC("aspc"): enabled = true, marked = c->checkSpellingAsYouType(); break;
    case FourCC("shfp"): {
      enabled = true;
      MenuRef menu = 0;
      MenuItemIndex item = 0;
      if (FindItem(id, &menu, &item))
        menus::SetMenuItemText(menu, item, bundle::LocalizedString(txt::FontPanelShowing() ? "Hide Fonts" : "Show Fonts"));
      break;
    }
    default: break;
  }
  if (IsColorCommand(int32_t(id))) enabled = true;
  SetCommandState(id, enabled, marked);
  return kHandled;
}

// The font panel, shown over the editor: its choice comes back to the window
// as a font selection event, as the desktop's panel sends it.
void ShowFontPanel(CRTFTextEditor* editor) {
  const txt::RichAttrs font = editor->controller->currentFont();
  txt::FontSelection sel;
  uint8_t face = 0;
  sel.family = txt::RichFontFamily(font.fontName, &face);
  if (sel.family == txt::kInvalidFamily) sel.family = txt::FindFamilyByName("Helvetica");
  sel.style = txt::RichFontTraits(font);
  sel.size = int16_t(font.size);
  const bool chosen = txt::RunFontPanel("Fonts", &sel);
  if (!chosen) return;
  ev::EventRef e = nullptr;
  if (ev::CreateEvent(ev::kClassFont, 2, 0, &e) != ev::kNoErr) return;
  ev::SetEventParameter(e, FourCC("fmfm"), ev::kTypeSInt16, sizeof sel.family, &sel.family);
  const int16_t style = sel.style, size = sel.size;
  ev::SetEventParameter(e, FourCC("fmst"), ev::kTypeSInt16, sizeof style, &style);
  ev::SetEventParameter(e, FourCC("fmsz"), ev::kTypeSInt16, sizeof size, &size);
  ev::SendEventToTarget(e, win::GetWindowEventTarget(editor->window));
  ev::ReleaseEvent(e);
}

OSStatus Process(CRTFTextEditor* editor, OSType id) {
  TextViewController* c = editor->controller;
  txt::RichTextView* undoer = c->getTextViewUndoer();
  if (IsColorCommand(int32_t(id))) {
    c->setTextColor(DocumentColor(int16_t(int32_t(id) + 255)));
    editor->Redraw();
    return kHandled;
  }
  if (id == FourCC("undo") || id == FourCC("redo")) {
    if (!undoer) return kNotHandled;
    if (txt::RichViewCanRedo(*undoer))
      txt::RichViewRedo(undoer);
    else if (txt::RichViewCanUndo(*undoer))
      txt::RichViewUndo(undoer);
    editor->Redraw();
    return kHandled;
  }
  const TextFormat f = c->getSelectedTextFormat();
  switch (id) {
    case FourCC("TPLN"): c->plain(); break;
    case FourCC("TBLD"): c->bold(); break;
    case FourCC("TITC"): c->italic(); break;
    case FourCC("TUNR"): c->underline(); break;
    case FourCC("TCDN"): c->condense(); break;
    case FourCC("TEXD"): c->extend(); break;
    case FourCC("TSUP"): if (!f.superscript) c->superscript(); break;
    case FourCC("TSUB"): if (!f.subscript) c->subscript(); break;
    case FourCC("TNBL"): c->unscript(); break;
    case FourCC("cksp"): c->checkSpelling(); break;
    case FourCC("aspc"): c->toggleCheckSpellingAsYouType(); break;
    case FourCC("SRCH"): c->showFindPanel(); break;
    case FourCC("shfp"): ShowFontPanel(editor); c->showHideFontPanel(); break;
    case FourCC("not!"): editor->cancelled = 1; editor->EndEdit(); return kHandled;
    case FourCC("ok  "): editor->EndEdit(); return kHandled;
    default: return kNotHandled;
  }
  editor->Redraw();
  return kHandled;
}

}  // namespace

OSStatus EditorWindowCommands(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  auto* editor = static_cast<CRTFTextEditor*>(data);
  if (!editor || !editor->controller) return kNotHandled;
  ev::Command command{};
  if (ev::GetEventParameter(event, ev::kParamDirectObject, ev::kTypeCommand, nullptr, sizeof command, nullptr,
                            &command) != ev::kNoErr)
    return kNotHandled;
  if (ev::GetEventKind(event) == ev::kCommandUpdateStatus) return UpdateStatus(editor, command.commandID);
  return Process(editor, command.commandID);
}

OSStatus EditorWindowEventHandler(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  auto* editor = static_cast<CRTFTextEditor*>(data);
  if (!editor || !editor->controller) return kNotHandled;
  const OSType cls = ev::GetEventClass(event);
  const uint32_t kind = ev::GetEventKind(event);
  if (cls == ev::kClassFont && kind == 2) {
    int16_t family = 0, style = 0, size = 0;
    if (ev::GetEventParameter(event, FourCC("fmfm"), ev::kTypeSInt16, nullptr, sizeof family, nullptr, &family) ||
        ev::GetEventParameter(event, FourCC("fmst"), ev::kTypeSInt16, nullptr, sizeof style, nullptr, &style) ||
        ev::GetEventParameter(event, FourCC("fmsz"), ev::kTypeSInt16, nullptr, sizeof size, nullptr, &size))
      return kNotHandled;
    std::string name;
    if (txt::GetFamilyName(family, &name)) {
      txt::RichAttrs font = editor->controller->currentFont();
      font.fontName = name;
      font.size = size > 0 ? size : 12;
      font.bold = (style & txt::kStyleBold) != 0;
      font.italic = (style & txt::kStyleItalic) != 0;
      font.weightSteps = 0;
      editor->controller->applyFont(font);
      editor->Redraw();
    }
    return kHandled;
  }
  if (cls == ev::kClassWindow && kind == ev::kWindowClose) {
    // The window goes only through OK or Cancel; a close is Cancel.
    editor->cancelled = 1;
    editor->EndEdit();
    return kHandled;
  }
  return kNotHandled;
}

namespace {

// A press in the text area: a click places the caret, a double click takes
// the word under it, Shift extends the selection from its far end; while
// the button stays down the selection follows the mouse from that anchor,
// word by word after a double click.
void TrackTextClick(CRTFTextEditor* editor, const Rect& area, Point where, bool words, bool extend) {
  txt::RichTextView* view = editor->controller->textView();
  auto hitAt = [&](Point local, int32_t* start, int32_t* end) {
    const int32_t at = txt::RichViewOffsetAt(*view, local.h - area.left, local.v - area.top);
    if (words) txt::RichViewWordAt(*view, at, start, end);
    else *start = *end = at;
  };
  int32_t anchorStart = 0, anchorEnd = 0;
  hitAt(where, &anchorStart, &anchorEnd);
  if (extend && !words) {
    const int32_t far = anchorStart < view->selStart ? view->selEnd : view->selStart;
    anchorStart = anchorEnd = far;
  }
  int32_t shownStart = -1, shownEnd = -1;
  auto show = [&](int32_t start, int32_t end) {
    const int32_t s = std::min(anchorStart, start), e = std::max(anchorEnd, end);
    if (s == shownStart && e == shownEnd) return;
    shownStart = s;
    shownEnd = e;
    txt::RichViewSelect(view, s, e);
    editor->Redraw();
  };
  int32_t start = 0, end = 0;
  hitAt(where, &start, &end);
  show(start, end);
  // Bounded by the input: each poll takes the next queued move or the release.
  while (ev::StillDown()) {
    Point global{};
    ev::GetGlobalMouse(&global);
    const Point local = win::GlobalToLocal(editor->window, global);
    hitAt(local, &start, &end);
    show(start, end);
  }
}

}  // namespace

OSStatus EditorWindowInputHandler(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  auto* editor = static_cast<CRTFTextEditor*>(data);
  if (!editor || !editor->controller) return kNotHandled;
  txt::RichTextView* view = editor->controller->textView();
  const OSType cls = ev::GetEventClass(event);
  uint32_t modifiers = 0;
  ev::GetEventParameter(event, ev::kParamKeyModifiers, ev::kTypeUInt32, nullptr, sizeof modifiers, nullptr, &modifiers);
  if (cls == ev::kClassTextInput) {
    std::string utf8;
    if (!ev::GetUnicodeText(event, &utf8)) return kNotHandled;
    txt::RichViewInsert(view, txt::PlainRich(utf8).text);
    txt::RichViewScrollToCaret(view);
    if (view->continuousSpelling) view->misspelled = txt::FindMisspelledWords(view->text.text);
    editor->Redraw();
    return kHandled;
  }
  if (cls == ev::kClassKeyboard) {
    if (modifiers & ev::kCmdKey) return kNotHandled;   // menu keys
    char c = 0;
    if (ev::GetEventParameter(event, ev::kParamKeyChar, ev::kTypeChar, nullptr, 1, nullptr, &c)) return kNotHandled;
    if (c == 3) return kNotHandled;   // enter: the default button
    unsigned char byte = static_cast<unsigned char>(c);
    char16_t unit = byte;
    if (byte >= 0x80) {
      std::string utf16;
      if (enc::Convert(&c, 1, enc::Encoding::kMacRoman, enc::Encoding::kUTF16LE, &utf16) && utf16.size() >= 2)
        unit = char16_t(uint8_t(utf16[0]) | (uint8_t(utf16[1]) << 8));
    }
    txt::RichViewKey(view, unit, (modifiers & ev::kShiftKey) != 0);
    txt::RichViewScrollToCaret(view);
    if (view->continuousSpelling) view->misspelled = txt::FindMisspelledWords(view->text.text);
    editor->Redraw();
    return kHandled;
  }
  if (cls == ev::kClassMouse && ev::GetEventKind(event) == ev::kMouseWheelMoved) {
    int32_t delta = 0;
    ev::GetEventParameter(event, ev::kParamMouseWheelDelta, ev::kTypeSInt32, nullptr, sizeof delta, nullptr, &delta);
    txt::RichViewScroll(view, -delta);
    editor->Redraw();
    return kHandled;
  }
  if (cls == ev::kClassMouse) {
    Point where{};
    if (ev::GetEventParameter(event, ev::kParamWindowMouseLocation, ev::kTypePoint, nullptr, sizeof where, nullptr,
                              &where))
      return kNotHandled;
    const Rect area = editor->TextArea();
    if (where.v < area.top || where.v >= area.bottom || where.h < area.left || where.h >= area.right)
      return kNotHandled;
    uint32_t clicks = 1;
    ev::GetEventParameter(event, ev::kParamClickCount, ev::kTypeUInt32, nullptr, sizeof clicks, nullptr, &clicks);
    TrackTextClick(editor, area, where, clicks >= 2, (modifiers & ev::kShiftKey) != 0);
    return kHandled;
  }
  return kNotHandled;
}
