// Text items (see text_items.h).
#include "ui/dialogs/text_items.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/handles.h"
#include "platform/events/input.h"
#include "ui/windows/window_state.h"

namespace {

// Moves the keyboard focus between the edit fields of a dialog and keeps their texts in step with
// a length-prefixed copy in the item. What the user types stays in the control until SaveTextItem
// copies it back, so code that reads the item's text needs a save first. SetNewText goes the other
// way and changes the control alone. Text panes hold longer texts: SetNewTEText and GetTEText
// reach them through PaneOf, which turns away other items.
std::string ItemText(const DialogItem* it) { return std::string(reinterpret_cast<const char*>(it->text + 1), it->text[0]); }

}  // namespace

void SelectTextItem(DialogItemListH list, int16_t item, bool selectAll) {
  DialogItem* it = ItemOf(list, item);
  if (!it || !it->control) return;
  WindowRef w = (*list)->window;
  ControlRef c = it->control;
  // A field that already has the focus keeps its selection, so the user's caret doesn't jump.
  if (ctl::GetKeyboardFocus(w) == c) return;
  ctl::SetKeyboardFocus(w, c, ctl::kEditTextPart);
  // 255 lies past the 127 bytes an item can hold, so the whole saved text is covered.
  if (selectAll) ctl::SetEditSelection(c, 0, 255);
  else ctl::SetEditSelection(c, 0, 0);
  win::InvalWindowRect(w, ctl::GetControlBounds(c));
}

int16_t SelectFirstTextItem(DialogItemListH list) {
  if (!IsValidHdl(list)) return 0;
  for (int16_t i = 1; i <= (*list)->itemCount; ++i) {
    DialogItem* it = ItemOf(list, i);
    // A field inside a dimmed group is as unusable as one disabled itself.
    const bool usable = !(it->flags & (kItemHidden | kItemDisabled)) && (!it->control || ctl::IsControlActive(it->control));
    if ((it->type == kItemEditText || it->type == kItemCounter) && usable) {
      SelectTextItem(list, i, true);
      return 1;
    }
  }
  return 0;
}

void SaveCurrentTextItem(DialogItemListH list) {
  if (IsValidHdl(list)) SaveTextItem(list, GetCurrentTextItem(list));
}

void SaveTextItem(DialogItemListH list, int16_t item) {
  DialogItem* it = ItemOf(list, item);
  if (!it || !it->control || ctl::GetControlKind(it->control) != ctl::kEditText) return;
  std::string text = ctl::GetEditText(it->control);
  // Asked for again after the control call, so that the pointer written through is a fresh one.
  it = ItemOf(list, item);
  // The limit counts bytes, not characters: 42 characters of three bytes make 126 and fit, 43 make
  // 129 and are refused. The item's text is still untouched here, which is why it can be put back
  // into the control.
  if (text.size() > 127) {
    ev::SysBeep(1);
    ctl::SetEditText(it->control, ItemText(it));
    return;
  }
  it->text[0] = uint8_t(text.size());
  std::memcpy(it->text + 1, text.data(), text.size());
}

void CloseCurrentTextItem(DialogItemListH list) {
  if (!IsValidHdl(list)) return;
  int16_t current = GetCurrentTextItem(list);
  if (current <= 0) return;
  // The save comes before the focus is taken away, while the field is still the current one.
  SaveTextItem(list, current);
  WindowRef focus = win::GetUserFocusWindow();
  const WStateData* s = focus ? WindowStatePtr(focus) : nullptr;
  ControlRef edit = s ? ControlRef(s->editText) : ControlRef(0);
  if (edit && ctl::IsValidControl(edit) && ctl::GetKeyboardFocus(focus) == edit) {
    ctl::ClearKeyboardFocus(focus);
    win::InvalWindowRect(focus, ctl::GetControlBounds(edit));
  }
}

namespace {

// The text pane control of a pane item, or 0.
ControlRef PaneOf(DialogItemListH list, int16_t item) {
  const DialogItem* it = IsValidHdl(list) ? ItemOf(list, item) : nullptr;
  // The flag alone is not enough: the control must also carry the pane's own focus procedure.
  if (!it || !(it->flags & kItemTextPane) || !it->control || !IsmUPControl(it->control)) return 0;
  return it->control;
}

}  // namespace

void SetNewTEText(DialogItemListH list, int16_t item, const char* bytes, int32_t count, TextEncoding encoding) {
  ControlRef pane = PaneOf(list, item);
  if (!pane) return;
  // mUPSetEncodedText replaces the selection, so everything is selected first. Null bytes then
  // empty the pane.
  mUPSelectAll(pane);
  mUPSetEncodedText(pane, bytes ? bytes : "", bytes ? count : 0, encoding);
}

OSStatus GetTEText(DialogItemListH list, int16_t item, Handle* text, const TextEncoding* preferred,
                   TextEncoding* used) {
  // Cleared first, so that the early returns leave the caller no stale handle.
  if (text) *text = nullptr;
  ControlRef pane = PaneOf(list, item);
  if (!pane || !text) return 0;
  if (GetCurrentTextItem(list) == item) SaveTextItem(list, item);
  TextEncoding encoding = 0;
  OSStatus err = mUPGetEncodedText(pane, text, &encoding, preferred);
  // Holds 0 when the call failed, since the encoding is written on success alone; for an item that
  // is no pane it isn't touched.
  if (used) *used = encoding;
  return err;
}

void SetNewText(DialogItemListH list, int16_t item, const unsigned char* text, uint8_t) {
  if (!IsValidHdl(list) || !text) return;
  DialogItem* it = ItemOf(list, item);
  // An item that is not in the list is looked up by its control ID instead.
  ControlRef c = it ? it->control : ItemControlByID(list, item);
  if (!c) return;
  std::string utf8(reinterpret_cast<const char*>(text + 1), text[0]);
  if (ctl::GetControlKind(c) == ctl::kEditText) ctl::SetEditText(c, utf8);
  else ctl::SetControlTitle(c, utf8);
  win::InvalWindowRect((*list)->window, ctl::GetControlBounds(c));
}

void SetChangedText(DialogItemListH list, int16_t item, const unsigned char* text) {
  if (!IsValidHdl(list) || !text) return;
  DialogItem* it = ItemOf(list, item);
  ControlRef c = it ? it->control : ItemControlByID(list, item);
  if (!c) return;
  // Compares with what the control shows, not with the item's saved copy, so unsaved typing counts
  // as a difference.
  const std::string shown = ctl::GetControlKind(c) == ctl::kEditText ? ctl::GetEditText(c) : ctl::GetControlTitle(c);
  if (shown != std::string(reinterpret_cast<const char*>(text + 1), text[0])) SetNewText(list, item, text);
}

OSStatus EditTextCursorHandler(ev::EventHandlerCallRef, ev::EventRef event, void*) {
  uint32_t c = 0;
  ev::GetParamUInt32(event, ev::kParamDirectObject, ev::kTypeControlRef, &c);
  if (!c) return ev::kEventNotHandledErr;
  // An inactive field takes no typing: the arrow over it, not the I-beam.
  ev::SetThemeCursor(ctl::IsControlActive(ControlRef(c)) ? ev::kThemeIBeamCursor : ev::kThemeArrowCursor);
  return ev::kNoErr;
}
