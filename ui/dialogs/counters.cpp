// Counters (see counters.h).
#include "ui/dialogs/counters.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "formula/formatcodes.h"
#include "formula/strdata.h"
#include "foundation/handles.h"
#include "foundation/maths.h"
#include "foundation/messages.h"
#include "platform/events/input.h"
#include "ui/dialogs/text_items.h"
#include "ui/windows/window_state.h"

namespace {

constexpr int16_t kCounterAlertMessage = 10;
constexpr int16_t kArrowUpPart = 20;
constexpr int16_t kArrowDownPart = 21;
// The scanner's answers that are numbers (plain, scientific, percent).
constexpr int16_t kNumberKindFirst = 256, kNumberKindLast = 259;
// A date, a time, or both.
constexpr int16_t kDateKindFirst = 260, kDateKindLast = 262;
// Command, Shift or Option held: the key goes to the field untouched.
constexpr uint32_t kCounterPassModifiers = ev::kCmdKey | ev::kShiftKey | ev::kOptionKey;

CounterRecord* CounterOf(DialogItemListH list, int16_t item) {
  DialogItem* it = ItemOf(list, item);
  if (!it || it->type != kItemCounter) return nullptr;
  Handle h(it->dataHandle);
  if (!IsValidHdl(h) || mem::GetSize(h) < int32_t(sizeof(CounterRecord))) return nullptr;
  return reinterpret_cast<CounterRecord*>(*h);
}

bool Close(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::fmax(std::fabs(a), std::fabs(b)); }

// The value in the counter's number format; the general format when that
// gives nothing.
std::string Format(double v, uint16_t code) {
  char buffer[256];
  std::string text;
  NewFormatANumber(&v, buffer, code, 0, &text);
  if (text.empty() && GetGeneralString(buffer, &v) == 0) text = buffer;
  return text.size() > 127 ? text.substr(0, 127) : text;
}

void Show(DialogItemListH list, int16_t item, double v, bool blank) {
  CounterRecord* c = CounterOf(list, item);
  std::string text = blank || !c ? std::string() : Format(v, c->format);
  unsigned char p[128];
  p[0] = uint8_t(text.size());
  std::memcpy(p + 1, text.data(), text.size());
  SetNewText(list, item, p);
  if (DialogItem* it = ItemOf(list, item)) {
    std::memcpy(it->text, p, size_t(p[0]) + 1);
    if (it->control) ctl::SetEditSelection(it->control, 0, 255);
  }
}

// The text as a number, read by the program's own scanner in the current
// locale (its decimal separator and grouping), never by the C library,
// whose reading follows whatever locale the desktop toolkit set: false for
// a date, a time or anything else that is not a number.
bool Scan(const std::string& text, double* out, bool datesToo = false) {
  if (text.empty()) return false;
  char buffer[256] = {};
  std::memcpy(buffer, text.data(), std::min(text.size(), sizeof buffer - 1));
  int16_t kind = StrData(buffer, sizeof buffer);
  const bool number = kind >= kNumberKindFirst && kind <= kNumberKindLast;
  const bool date = kind >= kDateKindFirst && kind <= kDateKindLast;
  if (!number && !(datesToo && date)) return false;
  StrDataRec rec;
  std::memcpy(&rec, buffer, sizeof rec);
  if (!std::isfinite(rec.value)) return false;
  *out = rec.value;
  return true;
}

}  // namespace

bool ScanNumberText(const std::string& text, double* out) { return Scan(text, out); }

Handle MakeCounter(const uint8_t* text) {
  Handle h = NewZeroHandle(int32_t(sizeof(CounterRecord)));
  if (h && text) {
    auto* c = reinterpret_cast<CounterRecord*>(*h);
    size_t n = text[0] > 127 ? 127 : text[0];
    c->text[0] = uint8_t(n);
    std::memcpy(c->text + 1, text + 1, n);
  }
  return h;
}

void InstallCounterItem(WindowRef window, DialogItemListH list, int16_t item, ControlRef field) {
  Handle record = MakeCounter(ItemOf(list, item)->text);
  DialogItem* it = ItemOf(list, item);
  it->dataHandle = record.ref;
  it->drawProc = procs::RefOf(CounterDraw);
  it->clickProc = procs::RefOf(CounterClick);
  if (!field) return;
  it->rect = ctl::GetControlBounds(field);
  static const ev::EventTypeSpec kCounterEvents[] = {{ev::kClassKeyboard, ev::kRawKeyDown},
                                                     {ev::kClassKeyboard, ev::kRawKeyUp},
                                                     {ev::kClassControl, ev::kControlClick},
                                                     {ev::kClassControl, ev::kControlSetFocusPart}};
  InstallItemHandler(field, CounterKeyHandler, 4, kCounterEvents, list);
  static const ev::EventTypeSpec kCursor[] = {{ev::kClassControl, ev::kControlSetCursor}};
  InstallItemHandler(field, EditTextCursorHandler, 1, kCursor, list);
  ControlRef arrows = 0;
  if (ctl::GetControlByID(window, {ProcIDToSignature((*list)->dialogNumber), item + 1000}, &arrows) == ctl::kNoErr &&
      ctl::GetControlKind(arrows) == ctl::kLittleArrows) {
    ctl::SetControlMinimum(arrows, -100);
    ctl::SetControlMaximum(arrows, 100);
    ctl::SetControlReference(arrows, Handle(list).ref);
    ctl::SetControlAction(arrows, procs::RefOf(CounterActionProc));
    it = ItemOf(list, item);
    it->flags = uint8_t((it->flags | kItemHasArrows) & ~(kItemDisabled | kItemEndsDialog));
    it->secondRef = arrows;
  }
  ItemOf(list, item)->handlerSlot = 0;
}

void InitCounter(DialogItemListH list, int16_t item, const CounterRecord* params) {
  CounterRecord* c = CounterOf(list, item);
  if (!c || !params) return;
  c->format = params->format;
  c->increment = params->increment;
  c->maximum = params->maximum;
  c->minimum = params->minimum;
  c->stepProc = params->stepProc;
  double v = params->value;
  SetCounterValue(list, item, &v);
}

void SetCounterValue(DialogItemListH list, int16_t item, double* value) {
  CounterRecord* c = CounterOf(list, item);
  if (!c || !value) return;
  if (*value == 0) *value = 0.0;
  bool blank = *value == kBlankCounter;
  c->value = blank ? 0 : *value;
  Show(list, item, c->value, blank);
}

int16_t GetCounterValue(DialogItemListH list, int16_t item, double* value) {
  int16_t valid = IncCounter(list, item, 0);
  if (CounterRecord* c = CounterOf(list, item)) *value = c->value;
  return valid;
}

int16_t IncCounter(DialogItemListH list, int16_t item, int16_t direction) {
  if (!IsValidHdl(list) || item == 0) return 1;
  DialogItem* it = ItemOf(list, item);
  if (!it || !CounterOf(list, item)) return 1;
  if (direction != 0 && (it->flags & kItemDisabled)) return 0;
  SaveTextItem(list, item);
  it = ItemOf(list, item);
  std::string text(reinterpret_cast<const char*>(it->text + 1), it->text[0]);
  if (direction == 0 && text.empty()) text = "0";
  double typed = 0;
  // A counter whose format writes dates or times (the ends of a time
  // scale) reads back the dates and times it shows: its own text stands for
  // its value as it is (a short year would read in another century), a
  // date or time typed in is read as one.
  const CounterRecord* shown = CounterOf(list, item);
  double probe = 0;
  const std::string ownText = shown->format != 0 ? Format(shown->value, shown->format) : std::string();
  const bool datesToo = !ownText.empty() && !Scan(ownText, &probe);
  bool number = datesToo && text == ownText;
  if (number) typed = shown->value;
  else number = Scan(text, &typed, datesToo);
  if (!number) ev::SysBeep(1);
  CounterRecord* c = CounterOf(list, item);
  double step = direction > 0 ? c->increment : direction < 0 ? -c->increment : 0;
  bool stepped = false;
  if (direction != 0 && number && c->stepProc) {
    // The step procedure leaves the stepped value in the counter.
    c->value = typed;
    if (auto proc = reinterpret_cast<CounterStepProc>(procs::Lookup(c->stepProc))) {
      proc(list, item, int16_t(direction > 0 ? 1 : -1));
      stepped = true;
    }
    c = CounterOf(list, item);
    if (!c) return 0;
  }
  bool valid = true;
  double v;
  if (!number) {
    if (text == "-") c->value = 0;
    else valid = false;
    v = c->value;
  } else {
    v = stepped ? c->value : typed + step;
  }
  if (!Close(v, c->maximum) && v > c->maximum) {
    v = c->maximum;
    valid = false;
  } else if (!Close(v, c->minimum) && v < c->minimum) {
    v = c->minimum;
    valid = false;
  }
  c->value = v;
  if (!valid || direction != 0) Show(list, item, v, false);
  return valid ? 1 : 0;
}

namespace {

// Cancelled: the list's result item is 2, or, for a panel's list, the
// dialog's own.
bool Cancelled(DialogItemListH list) {
  if ((*list)->resultItem == 2) return true;
  DialogItemListH own = DialogItemsOf((*list)->window);
  return own && own != list && (*own)->resultItem == 2;
}

}  // namespace

int16_t CheckCounter(DialogItemListH list, int16_t item) {
  if (!IsValidHdl(list) || Cancelled(list)) return 1;
  if (IncCounter(list, item, 0)) return 1;
  ev::SysBeep(1);
  OKAlert(kCounterAlertMessage);
  return 0;
}

int16_t CheckAllCounters(DialogItemListH list) {
  if (!IsValidHdl(list) || Cancelled(list)) return 1;
  for (int16_t i = 1; i <= (*list)->itemCount; ++i)
    if (ItemOf(list, i)->type == kItemCounter && !CheckCounter(list, i)) return 0;
  return 1;
}

void SetCounterRange(DialogItemListH list, int16_t item, const double* maximum, const double* minimum) {
  CounterRecord* c = CounterOf(list, item);
  if (!c) return;
  c->maximum = *maximum;
  c->minimum = *minimum;
  if (DialogItem* it = ItemOf(list, item))
    if (it->control) {
      ctl::SetControlMinimum(it->control, SaturatedLong(*minimum));
      ctl::SetControlMaximum(it->control, SaturatedLong(*maximum));
    }
}

void SetCounterInc(DialogItemListH list, int16_t item, const double* increment, ProcRef stepProc) {
  CounterRecord* c = CounterOf(list, item);
  if (!c || !increment) return;
  c->increment = *increment;
  c->stepProc = stepProc;
}

int16_t CounterClick(DialogItemListH list, int16_t item, WindowClickParams*) {
  DialogItem* it = ItemOf(list, item);
  if (!it || (it->flags & kItemDisabled)) return 0;
  SelectTextItem(list, item, false);
  return 1;
}

void CounterDraw(DialogItemListH, int16_t, const Rect*) {}

void CounterActionProc(ControlRef arrows, int16_t part) {
  DialogItemListH list(Handle(uint32_t(ctl::GetControlReference(arrows))));
  if (!IsValidHdl(list)) return;
  int32_t id = ctl::GetControlID(arrows).id;
  if (id < 1001) return;
  int16_t item = int16_t(id - 1000);
  if (!ItemOf(list, item)) return;
  CounterClick(list, item, nullptr);
  (*list)->changed = 1;
  if (part == kArrowUpPart) IncCounter(list, item, 1);
  else if (part == kArrowDownPart) IncCounter(list, item, -1);
  else ev::SysBeep(1);
  DialogItem* it = ItemOf(list, item);
  if (!it) return;
  if (auto proc = reinterpret_cast<ItemClickProc>(procs::Lookup(it->clickProc))) {
    WindowClickParams click{};
    click.window = (*list)->window;
    proc(list, item, &click);
  }
}

OSStatus CounterKeyHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* data) {
  DialogItemListH list = ListOfData(data);
  if (!IsValidHdl(list) || !(*list)->window) return ev::kEventNotHandledErr;
  WindowRef w = (*list)->window;
  OSType cls = ev::GetEventClass(event);
  uint32_t kind = ev::GetEventKind(event);
  uint32_t raw = 0;
  ev::GetParamUInt32(event, ev::kParamDirectObject, ev::kTypeControlRef, &raw);
  ControlRef target = raw;
  if (cls == ev::kClassControl && kind == ev::kControlSetFocusPart) {
    // The window's focus is already gone when its field hears of it.
    int16_t part = -1;
    ev::GetEventParameter(event, ctl::kParamControlPart, ev::kTypeSInt16, nullptr, 2, nullptr, &part);
    if (part == 0 && target && WindowState(w)) CheckCounter(list, int16_t(ctl::GetControlID(target).id));
    return ev::kEventNotHandledErr;
  }
  ControlRef focus = ctl::GetKeyboardFocus(w);
  if (!focus) return ev::kEventNotHandledErr;
  int16_t item = int16_t(ctl::GetControlID(focus).id);
  if (cls == ev::kClassKeyboard && (kind == ev::kRawKeyDown || kind == ev::kRawKeyUp)) {
    char ch = 0;
    uint32_t modifiers = 0;
    ev::GetEventParameter(event, ev::kParamKeyChar, ev::kTypeChar, nullptr, 1, nullptr, &ch);
    ev::GetParamUInt32(event, ev::kParamKeyModifiers, ev::kTypeUInt32, &modifiers);
    if (modifiers & kCounterPassModifiers) return ev::kEventNotHandledErr;
    DialogItem* it = ItemOf(list, item);
    if (!it) return ev::kEventNotHandledErr;
    unsigned char c = static_cast<unsigned char>(ch);
    bool numeric = (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ',';
    if (c >= 32 && c <= 126 && !numeric && it->handlerSlot == 0) {
      if (kind == ev::kRawKeyUp) ev::SysBeep(1);
      return ev::kNoErr;  // the field never sees the key
    }
    // The item's own key filter may refuse a printable key as well.
    if (c >= 32 && c <= 126 && it->keyDownProc) {
      auto filter = reinterpret_cast<ItemKeyFilterProc>(procs::Lookup(it->keyDownProc));
      if (filter && !filter(list, item, char(c))) {
        if (kind == ev::kRawKeyUp) ev::SysBeep(1);
        return ev::kNoErr;
      }
      it = ItemOf(list, item);
      if (!it) return ev::kNoErr;
    }
    if (kind == ev::kRawKeyDown || c <= 13) return ev::kEventNotHandledErr;
    ev::CallNextEventHandler(call, event);
    it = ItemOf(list, item);
    if (it)
      if (auto up = reinterpret_cast<ItemKeyUpProc>(procs::Lookup(it->keyUpProc))) up(list, item);
    if (IsValidHdl(list)) (*list)->changed = 1;
    return ev::kNoErr;
  }
  if (cls == ev::kClassControl && kind == ev::kControlClick) {
    DialogItem* it = ItemOf(list, item);
    if (target && ctl::IsControlActive(target) && (!it || it->control != target)) {
      SaveCurrentTextItem(list);
      SelectTextItem(list, int16_t(ctl::GetControlID(target).id), false);
    }
  }
  return ev::kEventNotHandledErr;
}
