// The thermometer's dialog, throttled drawing and Stop polling.
#include "ui/dialogs/thermometer.h"

#include <cstring>
#include <string>

#include "foundation/handles.h"
#include "foundation/messages.h"
#include "foundation/unitext.h"
#include "platform/clock/clock.h"
#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "platform/memory/owned_handle.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"

bool ThermIsUp = false;
ThermHandle thermHdl;

namespace {

constexpr int16_t kThermDialog = 1776;
constexpr int16_t kStopItem = 1, kMessageItem = 2, kBarItem = 3;
constexpr uint32_t kFullBarPause = 15;  // ticks the full bar stays in sight
constexpr int16_t kTimeLeftStrings = 1777;  // seconds left, minutes left
const Rect kTimeLeftLine{62, 16, 80, 280};

// "About 5 seconds left": item 1 (seconds) or 2 (minutes) with the number as ^0.
std::string TimeLeftText(int32_t ticks) {
  if (ticks <= 0) return std::string();
  int32_t seconds = (ticks + 59) / 60;
  int16_t index = seconds < 60 ? 1 : 2;
  int32_t amount = seconds < 60 ? (seconds < 1 ? 1 : seconds) : (seconds + 59) / 60;
  unsigned char text[256];
  QPGetIndString(text, kTimeLeftStrings, index);
  std::string s(reinterpret_cast<const char*>(text + 1), text[0]);
  size_t at = s.find("^0");
  if (at != std::string::npos) s.replace(at, 2, std::to_string(amount));
  return s;
}

void ShowTimeLeft(ThermHandle therm) {
  ControlRef line = (*therm)->timeLeft;
  if (!ctl::IsValidControl(line)) return;
  std::string text = TimeLeftText(ThermTimeLeft(therm));
  if (text == ctl::GetControlTitle(line)) return;
  ctl::SetControlTitle(line, text);
  ctl::DrawOneControl(line);
}

bool Valid(ThermHandle therm) {
  return IsValidHdl(therm) && mem::GetSize(therm) >= int32_t(sizeof(ThermometerRecord));
}

DialogItemListH ListOf(ThermHandle therm) { return DialogItemsOf((*therm)->dialog); }

// Copies at most 127 bytes of the message into the item's text and the control.
void SetMessage(ThermHandle therm, const unsigned char* message) {
  DialogItemListH list = ListOf(therm);
  DialogItem* it = ItemOf(list, kMessageItem);
  if (!it || !message) return;
  uint8_t n = message[0] > 127 ? 127 : message[0];
  it->text[0] = n;
  std::memcpy(it->text + 1, message + 1, n);
  unsigned char text[128];
  std::memcpy(text, ItemOf(list, kMessageItem)->text, size_t(n) + 1);
  SetNewText(list, kMessageItem, text);
}

void DrawBarNow(ThermHandle therm) {
  DialogItemListH list = ListOf(therm);
  if (DialogItem* it = ItemOf(list, kBarItem)) {
    Rect r = it->rect;
    DrawTherm(list, kBarItem, &r);
  }
}

// A press waiting in the queue is handed to the dialog's items when it lies
// in the dialog's content, as the busy-loop press handler does; a press
// anywhere else beeps. The rest of the queue waits.
void PollForStop(ThermHandle therm) {
  ev::EventRecord record;
  if (!ev::EventAvail(ev::kMouseDownMask, &record)) return;
  static const ev::EventTypeSpec kDown[] = {{ev::kClassMouse, ev::kMouseDown}};
  ev::EventRef press = ev::FindQueuedEvent(1, kDown);
  if (!press) return;
  ev::RetainEvent(press);
  ev::RemoveQueuedEvent(press);
  WindowRef under = 0;
  WindowRef dialog = (*therm)->dialog;
  if (win::FindWindow(record.where, &under) == win::kInContent && under == dialog) {
    ev::DispatchEvent(press);
    // The release that ends the Stop button's tracking.
    static const ev::EventTypeSpec kUp[] = {{ev::kClassMouse, ev::kMouseUp}};
    if (ev::EventRef up = ev::FindQueuedEvent(1, kUp)) {
      ev::RetainEvent(up);
      ev::RemoveQueuedEvent(up);
      ev::DispatchEvent(up);
      ev::ReleaseEvent(up);
    }
  } else {
    ev::SysBeep(1);
  }
  ev::ReleaseEvent(press);
  DialogItemListH list = Valid(therm) ? ListOf(therm) : DialogItemListH();
  if (list && (*list)->running == 0) (*therm)->cancelled = 1;
}

}  // namespace

ThermHandle NewThermometer(const unsigned char* message, int32_t maximum) {
  if (ShowNoWindows) return ThermHandle();
  mem::OwnedHandle owned(NewZeroHandle(int32_t(sizeof(ThermometerRecord))), &DeleteHandle);
  if (!owned) return ThermHandle();
  ThermHandle therm(owned.Get());
  (*therm)->redrawInterval = 10;
  (*therm)->pollInterval = 30;
  (*therm)->savedPort = gfx::GetPort();
  WindowRef dialog = 0;
  if (!GetADialog(kThermDialog, &dialog)) return ThermHandle();
  (*therm)->dialog = dialog;
  DialogItemListH list = DialogItemsOf(dialog);
  if (DialogItem* bar = ItemOf(list, kBarItem)) {
    bar->secondRef = Handle(therm).ref;
    bar->drawProc = procs::RefOf(DrawTherm);
    if (bar->control) {
      ctl::SetControlMinimum(bar->control, 0);
      ctl::SetControlMaximum(bar->control, 1000);
    }
  }
  SetMessage(therm, message);
  (*therm)->maximum = maximum;
  (*therm)->startTime = ev::TickCount();
  ctl::ControlLayout line;
  line.kind = ctl::kStaticText;
  line.bounds = kTimeLeftLine;
  line.flags = ctl::kLayoutSmallFont;
  ControlRef timeLeft = 0;
  if (ctl::CreateControl(dialog, line, &timeLeft) == ctl::kNoErr) (*therm)->timeLeft = timeLeft;
  ThermIsUp = true;
  gfx::SetPort((*therm)->savedPort);
  owned.Release();
  return therm;
}

int16_t PutUpThermometer(ThermHandle therm, uint32_t delay) {
  if (!Valid(therm)) return 0;
  uint32_t now = ev::TickCount();
  if (delay) {
    (*therm)->showTime = now + delay;
    return 0;
  }
  (*therm)->showTime = 0;
  DialogItemListH list = ListOf(therm);
  if ((*therm)->noStop) SetItemFlagEX(list, kStopItem, kItemHidden, 2);
  gfx::Port saved = gfx::GetPort();
  ShowADialog((*therm)->dialog);
  // The worker keeps control, so no update event reaches the dialog while
  // it works: its items are drawn now, the message with them.
  ctl::DrawControls((*therm)->dialog);
  if (list) (*list)->running = 1;
  (*therm)->nextRedraw = now + (*therm)->redrawInterval;
  (*therm)->nextPoll = now + (*therm)->pollInterval;
  gfx::SetPort(saved);
  return 0;
}

int16_t UpdateThermometer(ThermHandle therm, const unsigned char* message, bool redraw, bool final) {
  if (!Valid(therm)) return 0;
  gfx::Port saved = gfx::GetPort();
  if (message) {
    static const unsigned char kEmpty[1] = {0};
    SetMessage(therm, kEmpty);
    SetMessage(therm, message);
  }
  if (final && !(*therm)->cancelled) {
    (*therm)->value = (*therm)->maximum;
    if (win::IsWindowVisible((*therm)->dialog)) {
      DrawBarNow(therm);
      clk::Delay(kFullBarPause);
    }
    gfx::SetPort(saved);
    return 0;
  }
  uint32_t now = ev::TickCount();
  if ((*therm)->showTime && now >= (*therm)->showTime) PutUpThermometer(therm, 0);
  if (now >= (*therm)->nextRedraw) {
    if (redraw && win::IsWindowVisible((*therm)->dialog)) DrawBarNow(therm);
    (*therm)->nextRedraw = now + (*therm)->redrawInterval;
  }
  if (win::IsWindowVisible((*therm)->dialog) && now >= (*therm)->nextPoll) {
    if (!(*therm)->noStop) PollForStop(therm);
    if (Valid(therm)) (*therm)->nextPoll = ev::TickCount() + (*therm)->pollInterval;
  }
  gfx::SetPort(saved);
  return Valid(therm) && (*therm)->cancelled ? kThermStopped : 0;
}

int16_t UpdateThermValue(ThermHandle therm, int32_t value) {
  if (!Valid(therm)) return 0;
  if (value > 0) (*therm)->value = value;
  else if (value < 0) (*therm)->value += -value;
  return UpdateThermometer(therm, nullptr, value != 0, false);
}

void SetThermoField(ThermHandle therm, int16_t selector, int32_t value) {
  if (!Valid(therm)) return;
  ThermometerRecord* t = *therm;
  switch (selector) {
    case 0: t->maximum = value; break;
    case 1: t->value = value; break;
    case 2: t->redrawInterval = uint32_t(value); break;
    case 3: t->pollInterval = uint32_t(value); break;
    case 4: t->noStop = int16_t(value != 0); break;
    default: break;
  }
}

int16_t DrawTherm(DialogItemListH list, int16_t item, const Rect*) {
  DialogItem* it = ItemOf(list, item);
  if (!it) return 1;
  ThermHandle therm(Handle(it->secondRef));
  if (!Valid(therm)) return 1;
  ControlRef bar = it->control;
  if (!ctl::IsValidControl(bar)) {
    ev::SysBeep(1);
    return 1;
  }
  int32_t maximum = (*therm)->maximum, value = (*therm)->value;
  if (value > maximum) value = maximum;
  double fraction = maximum > 0 ? double(value) / double(maximum) : 0.0;
  if (fraction < 0) fraction = 0;
  gfx::SetPort(win::GetWindowPort((*therm)->dialog));
  ctl::SetControlValue(bar, int32_t(fraction * 1000));
  ctl::DrawOneControl(bar);
  ShowTimeLeft(therm);
  return 1;
}

int32_t ThermTimeLeft(ThermHandle therm) {
  if (!Valid(therm)) return -1;
  const ThermometerRecord* t = *therm;
  if (t->value <= 0 || t->maximum <= 0) return -1;
  if (t->value >= t->maximum) return 0;
  double elapsed = double(ev::TickCount() - t->startTime);
  return int32_t(elapsed * double(t->maximum - t->value) / double(t->value) + 0.5);
}

void DisposeThermometer(ThermHandle therm) {
  if (!Valid(therm)) return;
  if (DialogItem* bar = ItemOf(ListOf(therm), kBarItem)) {
    bar->secondRef = 0;
    if (bar->control) ctl::SetControlReference(bar->control, 0);
  }
  if (ThermIsUp) {
    CloseADialog((*therm)->dialog);
    gfx::SetPort((*therm)->savedPort);
    DeleteHandle(therm);
    ThermIsUp = false;
  }
}

void InitThermometer(const unsigned char* message, int16_t listId, int16_t index, int32_t maximum, bool noStop,
                     uint32_t delay) {
  if (Valid(thermHdl)) return;
  unsigned char text[256] = {0};
  if (message && message[0]) std::memcpy(text, message, size_t(message[0]) + 1);
  else QPGetIndString(text, listId, index);
  thermHdl = NewThermometer(text, maximum);
  if (!thermHdl) return;
  SetThermoField(thermHdl, 4, noStop);
  PutUpThermometer(thermHdl, delay);
}

int16_t SetThermometer(int32_t value, const unsigned char* message, bool redraw, bool final) {
  if (!Valid(thermHdl)) return 0;
  SetThermoField(thermHdl, 1, value);
  return UpdateThermometer(thermHdl, message, redraw, final);
}

void TrashThermometer() {
  DisposeThermometer(thermHdl);
  thermHdl = ThermHandle();
}
