// The text pane: its record, drawing, focus, keys, clicks, commands, undo and
// the encoded-text operations.
#include "ui/dialogs/text_pane.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "foundation/handles.h"
#include "foundation/unitext.h"
#include "platform/bytes/big_endian.h"
#include "platform/events/input.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "platform/menus/menu_events.h"
#include "platform/memory/owned_handle.h"
#include "platform/menus/menus.h"
#include "platform/scrap/scrap.h"
#include "platform/text/fonts.h"
#include "platform/text/text_flow.h"
#include "ui/windows/clip_window.h"

namespace {

// Turns a user pane control into a text editor with one font, a selection, scrolling and undo.
// Open builds a Pane record, files it in a map under an id kept as the control's reference, and
// installs the drawing and focus procedures and two event handlers; PaneOf finds the record again
// and mUPCloseControl takes it all down. Keys, typed text, pasting and the calls that set text go
// through Replace, which records the edit, while DoUndo and DoRedo change the text directly. These
// paths end in Reflow, which lays out, scrolls and redraws. Offsets count UTF-16 units.
constexpr OSStatus kPaneParamErr = -50, kPaneMemFullErr = -108, kNotHandled = ev::kEventNotHandledErr;
constexpr int16_t kTextInset = 2;
constexpr uint32_t kContentsMagic = FourCC("QPTX");
constexpr uint16_t kContentsVersion = 1;

// One edit: at start, removed gave way to inserted; the selection before it.
struct Edit {
  // Undo swaps the inserted units at start for the removed ones, and redo does the reverse. An
  // edit therefore fits just the text as it stood right after or right before it, and the two
  // stacks have to be worked strictly from the top.
  int32_t start;
  std::u16string removed, inserted;
  int32_t selStart, selEnd;
};

// Owned by the map. The flow, the background region and the handlers are released by
// mUPCloseControl, so erasing a map entry alone is not enough.
struct Pane {
  ControlRef control = 0;
  WindowRef window = 0;
  gfx::Port port;
  bool inFocus = false, active = true, textActive = false, readOnly = false;
  Rect textArea{}, focusRect{}, outline{};
  RgnHandle background;
  EventHandlerRef handler = 0, windowHandler = 0;
  // The text in UTF-16, with selStart <= selEnd, both within it and not between the halves of a
  // surrogate pair. Snap and Select keep this so.
  std::u16string text;
  int32_t selStart = 0, selEnd = 0;
  int16_t family = txt::kSystemFont, size = 12;
  RGBColor colour{0, 0, 0}, backColour{0xFFFF, 0xFFFF, 0xFFFF};
  // How far the text is moved up in the text area; Reflow keeps it at 0 or more.
  double scroll = 0;
  std::vector<Edit> undo, redo;
  txt::TextFlow* flow = nullptr;
};

std::map<uint32_t, std::unique_ptr<Pane>>& Panes() {
  static std::map<uint32_t, std::unique_ptr<Pane>> panes;
  return panes;
}
// Counts up, so a pane opened later gets a new id and not that of a closed one.
uint32_t nextPaneId = 0x7E000001;

int16_t PaneFocus(ControlRef control, int16_t part);

Pane* PaneOf(ControlRef c) {
  if (!ctl::IsValidControl(c)) return nullptr;
  auto found = Panes().find(ctl::GetControlReference(c));
  // The id alone is not trusted: the record must also name this control, in case another control's
  // reference happens to equal an id.
  return found != Panes().end() && found->second->control == c ? found->second.get() : nullptr;
}

void Invalidate(Pane* p) {
  if (win::IsValidWindow(p->window)) win::InvalWindowRect(p->window, p->focusRect);
}

// The rectangles are copies of the control's bounds and go stale when it moves; PaneDraw compares
// and calls this again. Bounds 100 wide give the flow a width of 96.
void SetRects(Pane* p) {
  Rect b = ctl::GetControlBounds(p->control);
  p->outline = p->focusRect = b;
  p->textArea = b;
  gfx::InsetRect(&p->textArea, kTextInset, kTextInset);
  gfx::RectRgn(p->background, p->outline);
  if (p->flow) txt::SetTextFlowWidth(p->flow, p->textArea.right - p->textArea.left);
}

void Reflow(Pane* p) {
  txt::SetTextFlowText(p->flow, p->text.data(), int32_t(p->text.size()));
  // Keep the caret in sight.
  txt::TextRect caret = txt::TextFlowCaret(p->flow, p->selEnd);
  // Works in the flow's coordinates. With a height of 40 and a caret from 50 to 62, scroll becomes
  // 22, which puts the caret on the last line. The top is tested second, so a caret taller than
  // the area shows its upper end.
  double height = p->textArea.bottom - p->textArea.top;
  if (caret.bottom - p->scroll > height) p->scroll = caret.bottom - height;
  if (caret.top < p->scroll) p->scroll = caret.top;
  if (p->scroll < 0) p->scroll = 0;
  Invalidate(p);
}

// Offsets are moved off the second half of a surrogate pair and into the text.
int32_t Snap(const Pane* p, int32_t offset) {
  int32_t n = int32_t(p->text.size());
  // In "A" followed by one surrogate pair the length is 3: offset 2 falls inside the pair and
  // becomes 1, 7 becomes 3 and -4 becomes 0.
  offset = std::max(0, std::min(offset, n));
  if (offset > 0 && offset < n && p->text[size_t(offset)] >= 0xDC00 && p->text[size_t(offset)] < 0xE000 &&
      p->text[size_t(offset - 1)] >= 0xD800 && p->text[size_t(offset - 1)] < 0xDC00)
    --offset;
  return offset;
}

// Replaces [start, end) by the text, remembering the edit for undo.
void Replace(Pane* p, int32_t start, int32_t end, const std::u16string& with, bool remember = true) {
  start = Snap(p, start);
  // An end before the start gives an empty range, so the call becomes a plain insertion at start.
  end = Snap(p, std::max(start, end));
  // Has to be built before the text changes, as it takes the units about to go and the old
  // selection.
  Edit e{start, p->text.substr(size_t(start), size_t(end - start)), with, p->selStart, p->selEnd};
  p->text.replace(size_t(start), size_t(end - start), with);
  p->selStart = p->selEnd = start + int32_t(with.size());
  if (remember) {
    p->undo.push_back(std::move(e));
    // A new edit makes the undone ones useless, since their offsets belong to a text that no
    // longer exists.
    p->redo.clear();
  }
  Reflow(p);
}

void ReplaceSelection(Pane* p, const std::u16string& with) { Replace(p, p->selStart, p->selEnd, with); }

// Takes the ends in either order. The text is unchanged, but Reflow is still needed to bring
// selEnd into view and redraw.
void Select(Pane* p, int32_t start, int32_t end) {
  p->selStart = Snap(p, std::min(start, end));
  p->selEnd = Snap(p, std::max(start, end));
  Reflow(p);
}

int32_t PreviousCharacter(const Pane* p, int32_t at) { return at <= 0 ? 0 : Snap(p, at - 1); }
// Steps over a surrogate pair as one character: from 1 in "A" plus a pair, 2 would snap back, so
// the answer is 3.
int32_t NextCharacter(const Pane* p, int32_t at) {
  int32_t n = int32_t(p->text.size());
  if (at >= n) return n;
  int32_t next = at + 1;
  return next < n && Snap(p, next) != next ? next + 1 : next;
}

bool DoUndo(Pane* p) {
  if (p->undo.empty()) return false;
  // Copied out before the pop, which destroys the stacked one.
  Edit e = p->undo.back();
  p->undo.pop_back();
  p->text.replace(size_t(e.start), e.inserted.size(), e.removed);
  // Undo brings back the selection from before the edit, whereas redo leaves the caret after the
  // inserted text.
  p->selStart = e.selStart;
  p->selEnd = e.selEnd;
  p->redo.push_back(std::move(e));
  Reflow(p);
  return true;
}

bool DoRedo(Pane* p) {
  if (p->redo.empty()) return false;
  Edit e = p->redo.back();
  p->redo.pop_back();
  p->text.replace(size_t(e.start), e.removed.size(), e.inserted);
  p->selStart = p->selEnd = e.start + int32_t(e.inserted.size());
  p->undo.push_back(std::move(e));
  Reflow(p);
  return true;
}

std::u16string Selection(const Pane* p) {
  return p->text.substr(size_t(p->selStart), size_t(p->selEnd - p->selStart));
}

void CopyToClipboard(Pane* p) {
  std::u16string s = Selection(p);
  scrap::Clear();
  // The length is in bytes, two for a UTF-16 unit.
  scrap::Put(scrap::Current(), scrap::kUnicodeTextFlavor, s.data(), int32_t(s.size() * 2));
  RefreshClipWindow();
}

bool PasteFromClipboard(Pane* p) {
  std::string bytes;
  if (!scrap::Has(scrap::kUnicodeTextFlavor) || scrap::Get(scrap::kUnicodeTextFlavor, &bytes) != 0) return false;
  // An odd last byte is dropped: 7 bytes give 3 units.
  std::u16string s(bytes.size() / 2, u'\0');
  std::memcpy(&s[0], bytes.data(), s.size() * 2);
  ReplaceSelection(p, s);
  return true;
}

// The edit commands; false for a command the pane does not carry out.
bool Command(Pane* p, OSType command) {
  // A read-only pane still carries out select all and copy. The false for the others lets
  // PaneCommandHandler pass the command on.
  bool userEdit = !p->readOnly;
  switch (command) {
    case ev::Code("undo"): return userEdit && DoUndo(p);
    case ev::Code("redo"): return userEdit && DoRedo(p);
    case ev::Code("sall"): Select(p, 0, int32_t(p->text.size())); return true;
    case ev::Code("copy"): CopyToClipboard(p); return true;
    case ev::Code("cut "):
      if (!userEdit) return false;
      CopyToClipboard(p);
      ReplaceSelection(p, u"");
      return true;
    case ev::Code("past"): return userEdit && PasteFromClipboard(p);
    case ev::Code("clea"):
      if (!userEdit) return false;
      ReplaceSelection(p, u"");
      return true;
    default: return false;
  }
}

// Whether a command can be carried out now, for the Edit menu.
bool CommandEnabled(const Pane* p, OSType command) {
  // Has to agree with Command: what is enabled here should be something Command would carry out.
  bool selection = p->selEnd > p->selStart;
  switch (command) {
    case ev::Code("undo"): return !p->readOnly && !p->undo.empty();
    case ev::Code("redo"): return !p->readOnly && !p->redo.empty();
    case ev::Code("sall"): return !p->text.empty();
    case ev::Code("past"): return !p->readOnly && scrap::Has(scrap::kUnicodeTextFlavor);
    case ev::Code("copy"): return selection;
    case ev::Code("cut "): case ev::Code("clea"): return !p->readOnly && selection;
    default: return false;
  }
}

// A key for the focused pane: answers whether the pane took it.
bool Key(Pane* p, uint16_t code, char ch, uint32_t modifiers) {
  // Left to others, so that menu shortcuts still work while the pane has the focus.
  if (modifiers & ev::kCmdKey) return false;
  bool extend = modifiers & ev::kShiftKey;
  // Unsigned, so that bytes from 128 up pass the test for 32 and above and are typed as letters.
  uint8_t c = uint8_t(ch);
  auto move = [&](int32_t to) {
    if (extend) Select(p, p->selStart, to);
    else Select(p, to, to);
    return true;
  };
  switch (c) {
    case '\t': return false;  // the window moves the focus on
    // Without Shift, an arrow over a selection just collapses it: with 2 to 5 selected, 28 puts
    // the caret at 2 and 29 at 5. With a bare caret it moves by one character.
    case 28: return move(p->selStart == p->selEnd || extend ? PreviousCharacter(p, p->selStart) : p->selStart);
    case 29: return move(p->selStart == p->selEnd || extend ? NextCharacter(p, p->selEnd) : p->selEnd);
    case 1: return move(0);
    case 4: return move(int32_t(p->text.size()));
    default: break;
  }
  // Other keys are swallowed without effect, except 27 and 3, which go on to the next handler.
  if (p->readOnly) return c != 27 && c != 3;
  if (c == 8 || c == 127) {
    if (p->selStart == p->selEnd) {
      // With a bare caret, 8 deletes the character before it and 127 the one after; both remove a
      // surrogate pair whole.
      int32_t from = c == 8 ? PreviousCharacter(p, p->selStart) : p->selStart;
      int32_t to = c == 8 ? p->selStart : NextCharacter(p, p->selStart);
      Replace(p, from, to, u"");
    } else {
      ReplaceSelection(p, u"");
    }
    return true;
  }
  // Return is let in as a line break; the remaining control codes are refused. One byte is read as
  // Mac Roman, so 0x8E becomes U+00E9.
  if (c == '\r' || c >= 32) {
    std::u16string s;
    if (!DecodeText(&ch, 1, kTextEncodingMacRoman, &s)) return false;
    ReplaceSelection(p, s);
    return true;
  }
  (void)code;
  return false;
}

// Text an input method committed, in any script, for the focused pane:
// replaces the selection with it, control characters left out. Answers
// whether the pane took it.
bool TypeText(Pane* p, const std::string& utf8) {
  if (p->readOnly) return false;
  std::u16string typed;
  if (!DecodeText(utf8.data(), utf8.size(), kTextEncodingUTF8, &typed)) return false;
  typed.erase(std::remove_if(typed.begin(), typed.end(), [](char16_t c) { return c < 0x20 || c == 0x7F; }),
              typed.end());
  // Text made up of control characters alone is not taken, which also avoids an undo step that
  // does nothing.
  if (typed.empty()) return false;
  ReplaceSelection(p, typed);
  return true;
}

void SetPart(ev::EventRef e, int16_t part) {
  ev::SetEventParameter(e, ctl::kParamControlPart, ev::kTypeSInt16, sizeof part, &part);
}

OSStatus PaneHandler(ev::EventHandlerCallRef, ev::EventRef e, void* data) {
  // The handler carries the control, not the record, so an event that comes after the pane is
  // closed finds no record instead of a freed one.
  Pane* p = PaneOf(ControlRef(uintptr_t(data)));
  if (!p) return kNotHandled;
  OSType cls = ev::GetEventClass(e);
  uint32_t kind = ev::GetEventKind(e);
  uint32_t modifiers = 0;
  ev::GetParamUInt32(e, ev::kParamKeyModifiers, ev::kTypeUInt32, &modifiers);
  if (cls == ev::kClassKeyboard && kind == ev::kRawKeyDown) {
    if (!p->inFocus) return kNotHandled;
    uint32_t code = 0;
    char ch = 0;
    ev::GetParamUInt32(e, ev::kParamKeyCode, ev::kTypeUInt32, &code);
    ev::GetEventParameter(e, ev::kParamKeyChar, ev::kTypeChar, nullptr, 1, nullptr, &ch);
    // A key the pane refuses, such as Tab, is reported as not handled, so the window can act on
    // it.
    if (!Key(p, uint16_t(code), ch, modifiers)) return kNotHandled;
    SetPart(e, 1);
    return ev::kNoErr;
  }
  if (cls == ev::kClassTextInput && kind == ev::kTextInputUnicodeText) {
    std::string utf8;
    if (!p->inFocus || !ev::GetUnicodeText(e, &utf8)) return kNotHandled;
    if (!TypeText(p, utf8)) return kNotHandled;
    SetPart(e, 1);
    return ev::kNoErr;
  }
  if (cls == ev::kClassControl && kind == ev::kControlClick) {
    Point where{0, 0};
    ev::GetParamPoint(e, ev::kParamWindowMouseLocation, &where);
    // The focus moves first, through PaneFocus, and the same click then places the caret.
    if (!p->inFocus) {
      ctl::ClearKeyboardFocus(p->window);
      ctl::SetKeyboardFocus(p->window, p->control, ctl::kUserPaneClickedPart);
    }
    // Turns the window position into one in the flow: with the area's top at 10, scroll 22 and the
    // mouse at 30, y is 42.
    double x = where.h - p->textArea.left, y = where.v - p->textArea.top + p->scroll;
    int32_t at = txt::TextFlowOffsetAt(p->flow, x, y);
    if (modifiers & ev::kShiftKey) Select(p, p->selStart, at);
    else Select(p, at, at);
    SetPart(e, ctl::kUserPaneClickedPart);
    return ev::kNoErr;
  }
  if (cls == ev::kClassControl && kind == ev::kControlSetCursor) {
    ev::SetThemeCursor(ev::kThemeIBeamCursor);
    return ev::kNoErr;
  }
  return kNotHandled;
}

// Commands reach the window; the pane answers those that come while it has
// the focus.
OSStatus PaneCommandHandler(ev::EventHandlerCallRef, ev::EventRef e, void* data) {
  Pane* p = PaneOf(ControlRef(uintptr_t(data)));
  // Panes in one window hang their handlers on the same target, so the one with the focus must
  // answer and the others must pass. Both the pane's own flag and the window's record have to
  // agree.
  if (!p || !p->inFocus || ctl::GetKeyboardFocus(p->window) != p->control) return kNotHandled;
  ev::Command cmd{};
  if (ev::GetEventParameter(e, ev::kParamDirectObject, ev::kTypeCommand, nullptr, sizeof cmd, nullptr, &cmd) !=
      ev::kNoErr)
    return kNotHandled;
  if (ev::GetEventKind(e) == ev::kCommandProcess) return Command(p, cmd.commandID) ? ev::kNoErr : kNotHandled;
  // From here on the event asks for a menu item's state, which needs a menu to act on.
  if (!(cmd.attributes & menus::kCommandFromMenu) || !cmd.menuRef) return kNotHandled;
  switch (cmd.commandID) {
    case ev::Code("undo"): case ev::Code("redo"): case ev::Code("sall"): case ev::Code("past"):
    case ev::Code("copy"): case ev::Code("cut "): case ev::Code("clea"):
      if (CommandEnabled(p, cmd.commandID)) {
        menus::EnableMenuItem(cmd.menuRef, cmd.menuItem);
        // Item 0 stands for the menu itself, which must be enabled for its items to be usable. The
        // other branch leaves it alone, as other items may still be enabled.
        menus::EnableMenuItem(cmd.menuRef, 0);
      } else {
        menus::DisableMenuItem(cmd.menuRef, cmd.menuItem);
      }
      return ev::kNoErr;
    default: return kNotHandled;
  }
}

void PaneDraw(ControlRef control, int16_t) {
  Pane* p = PaneOf(control);
  if (!p) return;
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(p->port);
  Rect b = ctl::GetControlBounds(control);
  // Catches a control moved or resized since the last drawing; a new width also breaks the lines
  // anew.
  if (!gfx::EqualRect(b, p->outline)) SetRects(p), Reflow(p);
  gfx::RGBForeColor(p->backColour);
  gfx::PaintRgn(p->background);
  const gfx::OwnedRgn clip = gfx::NewOwnedRgn();
  // Saved because the drawing of the text is clipped to the text area, while the frame and ring
  // lie outside it. The clip is put back before they are drawn.
  gfx::GetClip(clip.Get());
  gfx::ClipRect(p->textArea);
  const Rect& t = p->textArea;
  txt::RGBColor16 c{p->colour.red, p->colour.green, p->colour.blue};
  txt::DrawTextFlowInPort(p->flow, t.left, t.top - p->scroll, c, p->selStart, p->selEnd, p->active && p->inFocus);
  gfx::SetClip(clip.Get());
  // The edit-text frame, and the focus ring around it.
  gfx::RGBForeColor(p->active ? RGBColor{0x7373, 0x7373, 0x7373} : RGBColor{0xB3B3, 0xB3B3, 0xB3B3});
  gfx::FrameRect(p->outline);
  if (p->active && p->inFocus) {
    Rect ring = p->focusRect;
    // A negative inset enlarges: a left edge of 10 becomes 7. The pen of 2 covers 7 and 8, which
    // leaves one pixel free before the frame at 10.
    gfx::InsetRect(&ring, -3, -3);
    gfx::PenSize(2, 2);
    gfx::RGBForeColor(RGBColor{0x3B3B, 0x8282, 0xE3E3});
    gfx::FrameRect(ring);
    gfx::PenNormal();
  }
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  gfx::ApplyPortClip(p->port);  // the port's clip applies to what is drawn next
  gfx::SetPort(saved);
}

int16_t PaneHitTest(ControlRef control, Point where) {
  Pane* p = PaneOf(control);
  return p && gfx::PtInRect(where, p->outline) ? 1 : 0;
}

void PaneIdle(ControlRef control) {
  Pane* p = PaneOf(control);
  if (!p || !p->active) return;
  Point mouse{0, 0};
  ev::GetGlobalMouse(&mouse);
  // The mouse is global and the outline is in window coordinates, so the point is converted before
  // the test.
  bool over = gfx::PtInRect(win::GlobalToLocal(p->window, mouse), p->outline);
  ev::SetThemeCursor(p->inFocus && over ? ev::kThemeIBeamCursor : ev::kThemeArrowCursor);
}

void PaneActivate(ControlRef control, bool activating) {
  Pane* p = PaneOf(control);
  if (!p) return;
  p->active = activating;
  // The focus flag itself is kept while the window is inactive, so the ring and selection come
  // back on activation.
  p->textActive = p->active && p->inFocus;
  Invalidate(p);
}

int16_t PaneFocus(ControlRef control, int16_t part) {
  Pane* p = PaneOf(control);
  if (!p) return 0;
  // The pane has a single part that can take the focus, so a step forward or back either enters it
  // or leaves it.
  if (part == ctl::kFocusNextPart || part == ctl::kFocusPrevPart) p->inFocus = !p->inFocus;
  else p->inFocus = part == ctl::kUserPaneClickedPart;
  p->textActive = p->active && p->inFocus;
  Invalidate(p);
  return p->inFocus ? 1 : 0;
}

OSStatus Open(ControlRef control, bool readOnly) {
  if (!ctl::IsValidControl(control)) return kPaneParamErr;
  auto pane = std::make_unique<Pane>();
  Pane* p = pane.get();
  p->control = control;
  p->window = ctl::GetControlOwner(control);
  p->port = win::GetWindowPort(p->window);
  p->readOnly = readOnly;
  p->background = gfx::NewRgn();
  if (!p->background) return kPaneMemFullErr;
  // Made with width 0; SetRects gives it the real one, and so must follow.
  p->flow = txt::NewTextFlow(p->family, p->size, 0);
  SetRects(p);
  uint32_t id = nextPaneId++;
  // The map now owns the record. p stays good because moving the pointer doesn't move the Pane.
  Panes()[id] = std::move(pane);
  ctl::SetControlReference(control, id);
  ctl::UserPaneProcs procsOfPane{};
  procsOfPane.draw = procs::RefOf(PaneDraw);
  // The focus procedure set below doubles as the mark by which IsmUPControl knows a pane.
  procsOfPane.hitTest = procs::RefOf(PaneHitTest);
  procsOfPane.idle = procs::RefOf(PaneIdle);
  procsOfPane.activate = procs::RefOf(PaneActivate);
  procsOfPane.focus = procs::RefOf(PaneFocus);
  ctl::SetUserPaneProcs(control, procsOfPane);
  ctl::SetControlCommandID(control, 1);
  static const ev::EventTypeSpec kPaneEvents[] = {{ev::kClassKeyboard, ev::kRawKeyDown},
                                                  {ev::kClassTextInput, ev::kTextInputUnicodeText},
                                                  {ev::kClassControl, ev::kControlClick},
                                                  {ev::kClassControl, ev::kControlSetCursor}};
  static const ev::EventTypeSpec kCommands[] = {{ev::kClassCommand, ev::kCommandProcess},
                                                {ev::kClassCommand, ev::kCommandUpdateStatus}};
  void* data = reinterpret_cast<void*>(uintptr_t(control));
  OSStatus err = ev::InstallEventHandler(ctl::GetControlEventTarget(control), PaneHandler, 4, kPaneEvents, data,
                                         &p->handler);
  if (err == ev::kNoErr)
    err = ev::InstallEventHandler(win::GetWindowEventTarget(p->window), PaneCommandHandler, 2, kCommands, data,
                                  &p->windowHandler);
  if (err != ev::kNoErr) {
    // Works for a half-finished pane, since the record and the reference are already in place and
    // a handler that is still 0 is skipped.
    mUPCloseControl(control);
    return err;
  }
  Reflow(p);
  return ev::kNoErr;
}

// Answers null when no memory can be had, which the callers report as kPaneMemFullErr. The handle
// belongs to whoever asked for it.
Handle HandleOf(const void* data, size_t size) {
  Handle h = NewZeroHandle(int32_t(size));
  if (h && size) std::memcpy(*h, data, size);
  return h;
}

TextEncoding ApplicationEncoding() { return IsKanjiVersion() ? kTextEncodingMacJapanese : kTextEncodingMacRoman; }

int16_t ScriptOfEncoding(TextEncoding e) {
  // Every other encoding, UTF-8 included, counts as Roman here.
  return e == kTextEncodingMacJapanese || e == kTextEncodingShiftJIS ? kJapaneseScript : kRomanScript;
}

// The system font of a script: the interface font for Roman text, an
// installed Japanese family for Japanese (the interface font without one).
int16_t ScriptSystemFont(int16_t script) {
  if (script != kJapaneseScript) return txt::kSystemFont;
  for (const char* name : {"Noto Sans CJK JP", "IPAGothic", "VL Gothic", "Droid Sans Japanese"}) {
    // The names are tried in order and the first one installed is taken.
    int16_t family = txt::FindFamilyByName(name);
    if (family != txt::kInvalidFamily) return family;
  }
  return txt::kSystemFont;
}

}  // namespace

OSStatus mUPOpenControl(ControlRef pane) { return Open(pane, false); }
OSStatus mUPOpenReadOnlyControl(ControlRef pane) { return Open(pane, true); }

OSStatus mUPCloseControl(ControlRef control) {
  auto found = Panes().find(ctl::IsValidControl(control) ? ctl::GetControlReference(control) : 0);
  // A control that is no pane, or was already closed, is not an error, so closing twice does
  // nothing the second time.
  if (found == Panes().end() || found->second->control != control) return ev::kNoErr;
  Pane* p = found->second.get();
  // The handlers go first, then what the record refers to, and the record last, since p is gone
  // after the erase.
  if (p->windowHandler) ev::RemoveEventHandler(p->windowHandler);
  if (p->handler) ev::RemoveEventHandler(p->handler);
  txt::DisposeTextFlow(p->flow);
  gfx::DisposeRgn(p->background);
  Panes().erase(found);
  ctl::SetControlReference(control, 0);
  return ev::kNoErr;
}

OSStatus mUPCreateControl(WindowRef window, const Rect& bounds, ControlRef* out) {
  ctl::ControlLayout layout;
  layout.kind = ctl::kUserPane;
  layout.bounds = bounds;
  ControlRef c = 0;
  OSStatus err = ctl::CreateControl(window, layout, &c);
  if (err != ctl::kNoErr) return err;
  // Disposes of the new control if opening the pane fails, so an error leaves none behind in the
  // window.
  mem::Owned<ControlRef> owned(c, &ctl::DisposeControl);
  err = mUPOpenControl(c);
  if (err != ev::kNoErr) return err;
  owned.Release();   // the window keeps it
  if (out) *out = c;
  return ev::kNoErr;
}

OSStatus mUPDisposeControl(ControlRef control) {
  // Must come before the control is disposed of: the record is found through a valid control's
  // reference.
  mUPCloseControl(control);
  ctl::DisposeControl(control);
  return ev::kNoErr;
}

bool IsmUPControl(ControlRef control) {
  return ctl::IsValidControl(control) && ctl::GetUserPaneProcs(control).focus == procs::RefOf(PaneFocus);
}

OSStatus mUPSetText(ControlRef control, const char16_t* text, int32_t byteCount) {
  Pane* p = PaneOf(control);
  if (!p || byteCount < 0 || (!text && byteCount)) return kPaneParamErr;
  // Replaces the selection, not the whole text. byteCount is in bytes, so 7 gives 3 units.
  ReplaceSelection(p, std::u16string(text ? text : u"", size_t(byteCount / 2)));
  return ev::kNoErr;
}

OSStatus mUPSetAsciiText(ControlRef control, const char* bytes, int32_t count) {
  return mUPSetEncodedText(control, bytes, count, ApplicationEncoding());
}

OSStatus mUPSetCFStringText(ControlRef control, const std::u16string& text) {
  Pane* p = PaneOf(control);
  if (!p) return kPaneParamErr;
  ReplaceSelection(p, text);
  return ev::kNoErr;
}

OSStatus mUPSetEncodedText(ControlRef control, const char* bytes, int32_t count, TextEncoding encoding) {
  Pane* p = PaneOf(control);
  if (!p || count < 0) return kPaneParamErr;
  if (count && encoding == kApplicationEncoding) encoding = ApplicationEncoding();
  std::u16string s;
  // A count of 0 needs no decoding and simply deletes the selection.
  bool made = count == 0 || DecodeText(bytes, size_t(count), encoding, &s);
  bool wholeSelected = false;
  if (made) {
    // Must be worked out before the replacement, which changes both text and selection. An empty
    // pane counts as wholly selected, as 0 <= 0.
    wholeSelected = int32_t(p->text.size()) <= p->selEnd - p->selStart;
    ReplaceSelection(p, s);
  }
  // When all the text is new, the font follows the script of its encoding; a text put among others
  // keeps the pane's font. Bytes that can't be decoded are not inserted, but the font still
  // changes and the answer is noErr.
  if (count && (wholeSelected || !made)) {
    mUPSetTextFont(control, ScriptSystemFont(ScriptOfEncoding(encoding)));
    return ev::kNoErr;
  }
  return made ? OSStatus(ev::kNoErr) : kPaneParamErr;
}

OSStatus mUPGetText(ControlRef control, Handle* out) {
  Pane* p = PaneOf(control);
  if (!p || !out) return kPaneParamErr;
  *out = HandleOf(p->text.data(), p->text.size() * 2);
  return *out ? OSStatus(ev::kNoErr) : kPaneMemFullErr;
}

OSStatus mUPGetSelectedText(ControlRef control, Handle* out) {
  Pane* p = PaneOf(control);
  if (!p || !out) return kPaneParamErr;
  std::u16string s = Selection(p);
  *out = HandleOf(s.data(), s.size() * 2);
  return *out ? OSStatus(ev::kNoErr) : kPaneMemFullErr;
}

namespace {
OSStatus AsciiOf(const std::u16string& s, Handle* out) {
  std::string bytes;
  // When the application's encoding can't take the text, the caller's handle is left as it was.
  if (!EncodeText(s, ApplicationEncoding(), &bytes)) return kPaneParamErr;
  *out = HandleOf(bytes.data(), bytes.size());
  return *out ? OSStatus(ev::kNoErr) : kPaneMemFullErr;
}
}  // namespace

OSStatus mUPGetAsciiText(ControlRef control, Handle* out) {
  Pane* p = PaneOf(control);
  if (!p || !out) return kPaneParamErr;
  return AsciiOf(p->text, out);
}

OSStatus mUPGetSelectedAsciiText(ControlRef control, Handle* out) {
  Pane* p = PaneOf(control);
  if (!p || !out) return kPaneParamErr;
  return AsciiOf(Selection(p), out);
}

OSStatus mUPGetCFStringText(ControlRef control, std::u16string* out) {
  Pane* p = PaneOf(control);
  if (!p || !out) return kPaneParamErr;
  *out = p->text;
  return ev::kNoErr;
}

OSStatus mUPGetEncodedText(ControlRef control, Handle* out, TextEncoding* encoding, const TextEncoding* preferred) {
  Pane* p = PaneOf(control);
  if (!p || !out || !encoding) return kPaneParamErr;
  std::string bytes;
  TextEncoding chosen = 0;
  bool done = false;
  // The caller's preferred encoding is tried first, then the application's, then UTF-8. Without a
  // preference, text that Mac Roman can't hold comes back as UTF-8, so the caller has to look at
  // *encoding.
  if (preferred && EncodeText(p->text, *preferred, &bytes)) {
    chosen = *preferred;
    done = true;
  }
  for (TextEncoding e : {ApplicationEncoding(), TextEncoding(kTextEncodingUTF8)}) {
    if (done) break;
    if (EncodeText(p->text, e, &bytes)) {
      chosen = e;
      done = true;
    }
  }
  if (!done) return kPaneParamErr;
  *out = HandleOf(bytes.data(), bytes.size());
  if (!*out) return kPaneMemFullErr;
  *encoding = chosen;
  return ev::kNoErr;
}

OSStatus mUPGetSelection(ControlRef control, int32_t* start, int32_t* end) {
  Pane* p = PaneOf(control);
  if (!p) return kPaneParamErr;
  if (start) *start = p->selStart;
  if (end) *end = p->selEnd;
  return ev::kNoErr;
}

OSStatus mUPSetSelection(ControlRef control, int32_t start, int32_t end) {
  Pane* p = PaneOf(control);
  if (!p) return kPaneParamErr;
  // Swapped or out-of-range ends are put right by Select.
  Select(p, start, end);
  return ev::kNoErr;
}

// The large end is clamped to the text's length by Snap.
OSStatus mUPSelectAll(ControlRef control) { return mUPSetSelection(control, 0, 0x7FFFFFFF); }

OSStatus mUPSetTextFont(ControlRef control, int16_t family) {
  Pane* p = PaneOf(control);
  if (!p) return kPaneParamErr;
  p->family = family;
  txt::SetTextFlowFont(p->flow, p->family, p->size);
  // A new font changes line breaks and heights, so the text is laid out again; a change of colour
  // needs just a redraw.
  Reflow(p);
  return ev::kNoErr;
}

OSStatus mUPSetTextSize(ControlRef control, int16_t points) {
  Pane* p = PaneOf(control);
  if (!p || points <= 0) return kPaneParamErr;
  p->size = points;
  txt::SetTextFlowFont(p->flow, p->family, p->size);
  Reflow(p);
  return ev::kNoErr;
}

OSStatus mUPSetTextColor(ControlRef control, const RGBColor& colour) {
  Pane* p = PaneOf(control);
  if (!p) return kPaneParamErr;
  p->colour = colour;
  Invalidate(p);
  return ev::kNoErr;
}

OSStatus mUPSetBackgroundColor(ControlRef control, const RGBColor& colour) {
  Pane* p = PaneOf(control);
  if (!p) return kPaneParamErr;
  p->backColour = colour;
  Invalidate(p);
  return ev::kNoErr;
}

OSStatus mUPDoEditCommand(ControlRef control, int16_t command) {
  Pane* p = PaneOf(control);
  if (!p) return kPaneParamErr;
  // Indexed by the command number, so the order must match kPaneCut to kPaneClear. Entry 0 is a
  // filler.
  static const OSType kCommands[] = {0, ev::Code("cut "), ev::Code("copy"), ev::Code("past"), ev::Code("clea")};
  // The result is dropped: a command refused by a read-only pane still answers noErr.
  if (command >= kPaneCut && command <= kPaneClear) Command(p, kCommands[command]);
  return ev::kNoErr;
}

OSStatus mUPGetContents(ControlRef control, Handle* out) {
  Pane* p = PaneOf(control);
  if (!p || !out) return kPaneParamErr;
  std::string bytes;
  // Writes a big-endian block: 20 bytes of head, with the text's length in units last, then 2
  // bytes a unit. A text of three units gives 26 bytes. mUPSetContents reads the fields in the
  // same order, so the two must change together.
  be::Writer w(&bytes);
  w.U32(kContentsMagic);
  w.U16(kContentsVersion);
  w.U16(uint16_t(p->family));
  w.U16(uint16_t(p->size));
  w.U16(p->colour.red);
  w.U16(p->colour.green);
  w.U16(p->colour.blue);
  w.U32(uint32_t(p->text.size()));
  for (char16_t c : p->text) w.U16(c);
  *out = HandleOf(bytes.data(), bytes.size());
  return *out ? OSStatus(ev::kNoErr) : kPaneMemFullErr;
}

OSStatus mUPSetContents(ControlRef control, Handle contents) {
  Pane* p = PaneOf(control);
  if (!p || !IsValidHdl(contents)) return kPaneParamErr;
  be::Reader r(*contents, size_t(mem::GetSize(contents)));
  if (r.U32() != kContentsMagic || r.U16() != kContentsVersion) return kPaneParamErr;
  int16_t family = r.I16(), size = r.I16();
  RGBColor colour;
  colour.red = r.U16();
  colour.green = r.U16();
  colour.blue = r.U16();
  uint32_t n = r.U32();
  // The count comes from the block, so it is checked against the bytes left before memory is taken
  // for it: 6 bytes left allow 3 units. Dividing what is left avoids the overflow that doubling n
  // could cause.
  if (r.Overrun() || n > r.Left() / 2) return kPaneParamErr;
  std::u16string s(n, u'\0');
  for (uint32_t i = 0; i < n; ++i) s[i] = char16_t(r.U16());
  // Reached after the checks, so a bad block leaves the pane as it was.
  p->family = family;
  p->size = size > 0 ? size : 12;
  p->colour = colour;
  txt::SetTextFlowFont(p->flow, p->family, p->size);
  // Font, size and colour apply to the whole pane, but the text replaces just the selection. Undo
  // brings back the old text, not the old font, size or colour, as an Edit doesn't hold them.
  ReplaceSelection(p, s);
  return ev::kNoErr;
}

