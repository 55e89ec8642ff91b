// The edit text control and keyboard focus: a single line of UTF-8 with a
// selection and caret, insertion at the caret, the edit commands, the key
// filter consulted before a typed character goes in, and the keyboard focus
// of a window moving between the controls that take it.
#include <algorithm>

#include <glib.h>

#include "platform/clock/clock.h"
#include "platform/controls/control_internal.h"
#include "platform/encoding/encoding.h"
#include "platform/scrap/scrap.h"

namespace ctl {
namespace {

constexpr uint32_t kShift = 0x200;
constexpr uint32_t kCommand = 0x100;

ControlRec* Edit(ControlRef c) {
  ControlRec* r = Rec(c);
  return r && r->kind == kEditText ? r : nullptr;
}

// The nearest character boundary at or before offset.
int32_t Boundary(const std::string& s, int32_t offset) {
  offset = std::clamp<int32_t>(offset, 0, int32_t(s.size()));
  while (offset > 0 && offset < int32_t(s.size()) && (uint8_t(s[offset]) & 0xC0) == 0x80) --offset;
  return offset;
}
int32_t Prev(const std::string& s, int32_t offset) { return offset <= 0 ? 0 : Boundary(s, offset - 1); }
int32_t Next(const std::string& s, int32_t offset) {
  if (offset >= int32_t(s.size())) return int32_t(s.size());
  ++offset;
  while (offset < int32_t(s.size()) && (uint8_t(s[offset]) & 0xC0) == 0x80) ++offset;
  return offset;
}

// Text that may go into a single line: valid UTF-8 (invalid bytes become
// U+FFFD) without line breaks or other control characters.
std::string CleanLine(const std::string& in) {
  gchar* valid = g_utf8_make_valid(in.data(), gssize(in.size()));
  std::string out;
  for (const char* p = valid; *p; ++p) {
    uint8_t ch = uint8_t(*p);
    if (ch < 0x20 || ch == 0x7F) continue;
    out += *p;
  }
  g_free(valid);
  return out;
}

// Puts UTF-8 text on a cleared clipboard as 'utxt' (UTF-16, native order).
void PutScrapText(const std::string& utf8) {
  glong units = 0;
  gunichar2* utf16 = g_utf8_to_utf16(utf8.data(), glong(utf8.size()), nullptr, &units, nullptr);
  if (!utf16) return;
  scrap::Clear();
  scrap::Put(scrap::Current(), scrap::kUnicodeTextFlavor, utf16, int32_t(units * 2));
  g_free(utf16);
}

// The selection runs from the anchor (the end that stays put) to the caret
// (the end that moves, where the caret is drawn); either may come first.
void Select(ControlRec* r, int32_t anchor, int32_t caret) {
  EditState& e = r->edit;
  e.anchor = e.selStart = Boundary(e.text, anchor);
  e.selEnd = Boundary(e.text, caret);
  // A moved caret shows at once and for a whole caret time.
  e.caretOn = true;
  e.lastBlink = clk::UptimeSeconds();
}

int32_t Lo(const EditState& e) { return std::min(e.selStart, e.selEnd); }
int32_t Hi(const EditState& e) { return std::max(e.selStart, e.selEnd); }

void Replace(ControlRec* r, const std::string& text) {
  EditState& e = r->edit;
  int32_t lo = Lo(e), hi = Hi(e);
  e.text.replace(size_t(lo), size_t(hi - lo), text);
  int32_t caret = lo + int32_t(text.size());
  Select(r, caret, caret);
  Redraw(r);
}

OSStatus MoveFocus(WindowRef window, bool forward) {
  WindowControls* ws = WindowState(window);
  if (!ws) return kNoRootControlErr;
  std::vector<ControlRef> all = AllControls(window);
  if (!forward) std::reverse(all.begin(), all.end());
  size_t start = 0;
  auto at = std::find(all.begin(), all.end(), ws->focus);
  if (at != all.end()) start = size_t(at - all.begin()) + 1;
  for (size_t i = 0; i < all.size(); ++i) {
    ControlRef c = all[(start + i) % all.size()];
    ControlRec* r = Rec(c);
    if (r && TakesFocus(r) && IsControlVisible(c) && IsControlActive(c)) {
      OSStatus err = SetKeyboardFocus(window, c, forward ? kFocusNextPart : kFocusPrevPart);
      if (r->kind == kEditText) EditSelectAll(c);
      return err;
    }
  }
  return kNoErr;
}

}  // namespace

int16_t StandardFocus(ControlRec* r, int16_t part) {
  if (r->kind == kUserPane) {
    // The procedure may dispose of the pane; the record is looked up again.
    ControlRef self = r->self;
    auto* f = procs::Get<int16_t(ControlRef, int16_t)>(r->pane.focus);
    int16_t held = f ? f(self, part) : kFocusNoPart;
    if (ControlRec* again = Rec(self)) again->focusPart = held;
    return held;
  }
  if (part == kFocusNoPart) {
    r->focusPart = kFocusNoPart;
  } else if (part == kFocusNextPart || part == kFocusPrevPart) {
    r->focusPart = r->focusPart ? kFocusNoPart : kEditTextPart;
  } else {
    r->focusPart = kEditTextPart;
  }
  return r->focusPart;
}

Rect EditTextArea(const ControlRec* r) {
  Rect a = r->bounds;
  gfx::InsetRect(&a, 4, 2);
  return a;
}

LabelStyle TextStyle(const ControlRec* r) {
  LabelStyle s;
  if (r->smallFont) s.size = 10.0;
  s.bold = r->bold;
  s.align = r->textAlign;
  return s;
}

// Edit text is laid out from its left edge; its alignment applies when drawn.
LabelStyle EditStyle(const ControlRec* r) {
  LabelStyle s = TextStyle(r);
  s.align = kAlignLeft;
  return s;
}

void EditPlaceCaret(ControlRec* r, Point where, bool extend) {
  Rect area = EditTextArea(r);
  EditState& e = r->edit;
  LabelStyle s = EditStyle(r);
  double caretX = LabelXOf(e.text, s, e.selEnd);
  double shift = std::max(0.0, caretX - (area.right - area.left - 2));
  int32_t at = LabelOffsetAt(e.text, s, where.h - area.left + shift);
  Select(r, extend ? e.anchor : at, at);
  Redraw(r);
}

std::string GetEditText(ControlRef c) {
  ControlRec* r = Edit(c);
  return r ? r->edit.text : std::string();
}

void SetEditText(ControlRef c, const std::string& utf8) {
  ControlRec* r = Edit(c);
  if (!r) return;
  r->edit.text = CleanLine(utf8);
  int32_t end = int32_t(r->edit.text.size());
  Select(r, end, end);
  Redraw(r);
}

void GetEditSelection(ControlRef c, int32_t* start, int32_t* end) {
  ControlRec* r = Edit(c);
  if (start) *start = r ? Lo(r->edit) : 0;
  if (end) *end = r ? Hi(r->edit) : 0;
}

void SetEditSelection(ControlRef c, int32_t start, int32_t end) {
  ControlRec* r = Edit(c);
  if (!r) return;
  Select(r, std::min(start, end), std::max(start, end));
  Redraw(r);
}

void EditInsert(ControlRef c, const std::string& utf8) {
  if (ControlRec* r = Edit(c)) Replace(r, CleanLine(utf8));
}

std::string GetEditSelectedText(ControlRef c) {
  ControlRec* r = Edit(c);
  if (!r) return std::string();
  return r->edit.text.substr(size_t(Lo(r->edit)), size_t(Hi(r->edit) - Lo(r->edit)));
}

std::string EditCopy(ControlRef c) {
  std::string text = GetEditSelectedText(c);
  if (Edit(c)) PutScrapText(text);
  return text;
}

std::string EditCut(ControlRef c) {
  std::string cut = EditCopy(c);
  if (ControlRec* r = Edit(c)) Replace(r, std::string());
  return cut;
}

bool EditPasteFromScrap(ControlRef c) {
  std::string utf16;
  if (!Edit(c) || scrap::Get(scrap::kUnicodeTextFlavor, &utf16) != kNoErr) return false;
  gchar* utf8 = g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(utf16.data()), glong(utf16.size() / 2),
                                nullptr, nullptr, nullptr);
  if (!utf8) return false;  // not UTF-16 text
  EditInsert(c, utf8);
  g_free(utf8);
  return true;
}

void EditClear(ControlRef c) {
  if (ControlRec* r = Edit(c)) Replace(r, std::string());
}
void EditSelectAll(ControlRef c) {
  if (ControlRec* r = Edit(c)) {
    Select(r, 0, int32_t(r->edit.text.size()));
    Redraw(r);
  }
}
void SetEditKeyFilter(ControlRef c, ProcRef filter) {
  if (ControlRec* r = Edit(c)) r->edit.keyFilter = filter;
}
void SetEditTakesWideText(ControlRef c, bool wide) {
  if (ControlRec* r = Edit(c)) r->edit.wideText = wide;
}

// --- focus ----------------------------------------------------------------------

OSStatus SetKeyboardFocus(WindowRef window, ControlRef control, int16_t part) {
  WindowControls* ws = WindowState(window);
  if (!ws) return kNoRootControlErr;
  ControlRec* r = Rec(control);
  if (!r || r->window != window) return kInvalidControlErr;
  if (part == kFocusNoPart) {
    if (ws->focus == control) return ClearKeyboardFocus(window);
    return kNoErr;
  }
  if (!TakesFocus(r) || !IsControlVisible(control) || !IsControlActive(control)) return kParamErr;
  if (ws->focus != control) ClearKeyboardFocus(window);
  if (!(r = Rec(control))) return kInvalidControlErr;
  // A control asked to move through its parts that gives the focus up keeps
  // none; the window's focus is then empty.
  ws->focus = SendFocusPart(control, part) != kFocusNoPart ? control : 0;
  if (!(r = Rec(control))) {
    ws->focus = 0;
    return kInvalidControlErr;
  }
  Redraw(r);
  return kNoErr;
}

OSStatus ClearKeyboardFocus(WindowRef window) {
  WindowControls* ws = WindowState(window);
  if (!ws) return kNoRootControlErr;
  ControlRef old = ws->focus;
  ws->focus = 0;
  if (ControlRec* r = Rec(old)) {
    SendFocusPart(old, kFocusNoPart);
    if ((r = Rec(old))) Redraw(r);
  }
  return kNoErr;
}

ControlRef GetKeyboardFocus(WindowRef window) {
  WindowControls* ws = WindowState(window);
  return ws && Rec(ws->focus) ? ws->focus : 0;
}

OSStatus AdvanceKeyboardFocus(WindowRef window) { return MoveFocus(window, true); }
OSStatus ReverseKeyboardFocus(WindowRef window) { return MoveFocus(window, false); }

// --- keys -------------------------------------------------------------------------

int16_t StandardKey(ControlRef control, uint16_t, char charCode, uint32_t modifiers) {
  ControlRec* r = Edit(control);
  if (!r || !IsControlActive(control)) return kNoPart;
  EditState& e = r->edit;
  uint8_t ch = uint8_t(charCode);
  bool extend = (modifiers & kShift) != 0;
  switch (ch) {
    case 8:  // Backspace
      if (e.selStart == e.selEnd) Select(r, Prev(e.text, e.selEnd), e.selEnd);
      Replace(r, std::string());
      return kEditTextPart;
    case 127:  // forward Delete
      if (e.selStart == e.selEnd) Select(r, e.selEnd, Next(e.text, e.selEnd));
      Replace(r, std::string());
      return kEditTextPart;
    case 28:  // left arrow
    case 29: {  // right arrow
      int32_t caret = e.selEnd;
      if (!extend && e.selStart != e.selEnd) {
        caret = ch == 28 ? Lo(e) : Hi(e);
      } else {
        caret = ch == 28 ? Prev(e.text, caret) : Next(e.text, caret);
      }
      Select(r, extend ? e.anchor : caret, caret);
      Redraw(r);
      return kEditTextPart;
    }
    case 1:  // Home
    case 4: {  // End
      int32_t caret = ch == 1 ? 0 : int32_t(e.text.size());
      Select(r, extend ? e.anchor : caret, caret);
      Redraw(r);
      return kEditTextPart;
    }
    default: break;
  }
  // Command keys and other control characters (Return, Tab, Escape) are not
  // the field's: the window and its default buttons have them.
  if ((modifiers & kCommand) || ch < 0x20) return kNoPart;
  char c = charCode;
  if (auto* filter = procs::Get<bool(ControlRef, char*, uint32_t)>(e.keyFilter)) {
    if (!filter(control, &c, modifiers)) return kEditTextPart;  // taken and refused
    if (!(r = Edit(control))) return kNoPart;
  }
  // A key carries one byte of the keyboard's Mac Roman text.
  std::string text;
  if (!enc::ToUTF8(std::string(1, c), enc::Encoding::kMacRoman, &text)) return kNoPart;
  Replace(r, text);
  return kEditTextPart;
}

}  // namespace ctl
