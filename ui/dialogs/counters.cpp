// Counters (see counters.h).
#include "ui/dialogs/counters.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/handles.h"
#include "foundation/messages.h"
#include "platform/events/input.h"
#include "ui/dialogs/text_items.h"

namespace {

constexpr int16_t kCounterAlertMessage = 10;

CounterRecord* CounterOf(DialogItemListH list, int16_t item) {
  DialogItem* it = ItemOf(list, item);
  if (!it || it->type != kItemCounter) return nullptr;
  Handle h(it->dataHandle);
  if (!IsValidHdl(h) || mem::GetSize(h) < int32_t(sizeof(CounterRecord))) return nullptr;
  return reinterpret_cast<CounterRecord*>(*h);
}

bool Close(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::fmax(std::fabs(a), std::fabs(b)); }

std::string Format(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.10g", v);
  return buffer;
}

void Show(DialogItemListH list, int16_t item, double v, bool blank) {
  std::string text = blank ? std::string() : Format(v);
  unsigned char p[128];
  p[0] = uint8_t(text.size());
  std::memcpy(p + 1, text.data(), text.size());
  SetNewText(list, item, p);
  if (DialogItem* it = ItemOf(list, item)) {
    std::memcpy(it->text, p, size_t(p[0]) + 1);
    if (it->control) ctl::SetEditSelection(it->control, 0, 255);
  }
}

// The text as a number: false for anything that does not read whole.
bool Scan(const std::string& text, double* out) {
  if (text.empty()) return false;
  std::string t = text;
  for (char& c : t)
    if (c == ',') c = '.';
  char* end = nullptr;
  *out = std::strtod(t.c_str(), &end);
  return end && *end == '\0' && std::isfinite(*out);
}

}  // namespace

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
  if (!field) return;
  it->rect = ctl::GetControlBounds(field);
  ControlRef arrows = 0;
  if (ctl::GetControlByID(window, {ProcIDToSignature((*list)->dialogNumber), item + 1000}, &arrows) == ctl::kNoErr &&
      ctl::GetControlKind(arrows) == ctl::kLittleArrows) {
    ctl::SetControlMinimum(arrows, -100);
    ctl::SetControlMaximum(arrows, 100);
    ctl::SetControlReference(arrows, Handle(list).ref);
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
  bool number = Scan(text, &typed);
  if (!number) ev::SysBeep(1);
  CounterRecord* c = CounterOf(list, item);
  double step = direction > 0 ? c->increment : direction < 0 ? -c->increment : 0;
  bool valid = true;
  double v;
  if (!number) {
    if (text == "-") c->value = 0;
    else valid = false;
    v = c->value;
  } else {
    v = typed + step;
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

int16_t CheckCounter(DialogItemListH list, int16_t item) {
  if (!IsValidHdl(list) || (*list)->resultItem == 2) return 1;
  if (IncCounter(list, item, 0)) return 1;
  ev::SysBeep(1);
  OKAlert(kCounterAlertMessage);
  return 0;
}

int16_t CheckAllCounters(DialogItemListH list) {
  if (!IsValidHdl(list)) return 1;
  if ((*list)->resultItem == 2) return 1;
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
      ctl::SetControlMinimum(it->control, int32_t(*minimum));
      ctl::SetControlMaximum(it->control, int32_t(*maximum));
    }
}
