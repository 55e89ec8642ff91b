// Alerts from 'ALRT' and 'DITL' resources: reading the templates, parameter
// substitution, the alert window and its modal loop, and answering an alert
// headless (answerer, the run-without-windows switch).
//
// Stored forms (big-endian): 'ALRT' is the rectangle (top, left, bottom,
// right), the 'DITL' id, the default item and the cancel item, seven 16-bit
// numbers. 'DITL' is a 16-bit item count, then per item a kind byte, an
// enabled byte, the rectangle and a length-prefixed text.
#include "platform/alerts/alerts.h"

#include <cstring>

#include "platform/bytes/big_endian.h"
#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "platform/resources/flippers.h"
#include "platform/windows/modal_loops.h"
#include "platform/windows/windows.h"

namespace alerts {
namespace {

std::string gParams[4];
enc::Encoding gParamEncoding = enc::Encoding::kMacRoman;
bool gWithoutWindows = false;
AlertAnswerer gAnswerer = nullptr;
void* gAnswererRefCon = nullptr;
uint32_t gShown = 0;

constexpr int32_t kAlertSize = 14;

std::string FromPString(const unsigned char* p) {
  return p ? std::string(reinterpret_cast<const char*>(p + 1), p[0]) : std::string();
}

std::string TemplateText(const std::string& macRoman) {
  std::string utf8;
  return enc::ToUTF8(macRoman, enc::Encoding::kMacRoman, &utf8) ? utf8 : std::string();
}

// Walks the items of a DITL in host or stored order; false when the size
// does not match what the data says.
bool WalkItems(unsigned char* data, int32_t size, bool swap) {
  if (size < 2) return false;
  int16_t count;
  std::memcpy(&count, data, 2);
  if (swap) count = be::Reader(data, 2).I16();
  if (count < 0) return false;
  int32_t at = 2;
  for (int16_t i = 0; i < count; ++i) {
    if (at + 11 > size) return false;
    int32_t next = at + 11 + data[at + 10];
    if (next > size) return false;
    at = next;
  }
  if (at != size) return false;
  return true;
}

// What a shown alert's buttons report to its loop.
struct AlertRun {
  WindowRef window = 0;
  int16_t hit = 0;
};

OSStatus ButtonHit(ev::EventHandlerCallRef, ev::EventRef e, void* data) {
  auto* run = static_cast<AlertRun*>(data);
  uint32_t control = 0;
  ev::GetParamUInt32(e, ev::kParamDirectObject, ev::kTypeControlRef, &control);
  run->hit = int16_t(ctl::GetControlID(control).id);
  win::QuitAppModalLoopForWindow(run->window);
  return ev::kNoErr;
}

// Shows the alert as a movable modal window centred on the main screen, its
// items as push buttons and static texts, and runs an application-modal loop
// until a button is hit (Return and Enter press the default button, Escape
// and Command-period the cancel button). A headless loop that runs dry
// answers the default button.
// While an alert is up the program waits for it: a press in the menu bar
// beeps and a command key does nothing (Command-period, which cancels, still
// reaches the alert's handlers), so no command runs under the alert.
OSStatus HoldMenus(ev::EventHandlerCallRef, ev::EventRef e, void*) {
  if (ev::GetEventClass(e) == ev::kClassMouse) {
    uint32_t part = 0;
    ev::GetParamUInt32(e, ev::kParamWindowPartCode, ev::kTypeUInt32, &part);
    if (part != uint32_t(win::kInMenuBar)) return ev::kEventNotHandledErr;
    ev::SysBeep(1);
    return ev::kNoErr;
  }
  char ch = 0;
  uint32_t modifiers = 0;
  ev::GetEventParameter(e, ev::kParamKeyChar, ev::kTypeChar, nullptr, 1, nullptr, &ch);
  ev::GetParamUInt32(e, ev::kParamKeyModifiers, ev::kTypeUInt32, &modifiers);
  return (modifiers & ev::kCmdKey) && ch != '.' ? OSStatus(ev::kNoErr) : OSStatus(ev::kEventNotHandledErr);
}

// The menus held for as long as the object lives.
struct MenusHeld {
  EventHandlerRef handler = 0;
  MenusHeld() {
    static const ev::EventTypeSpec kTypes[] = {{ev::kClassMouse, ev::kMouseDown},
                                               {ev::kClassKeyboard, ev::kRawKeyDown}};
    ev::InstallEventHandler(ev::GetApplicationTarget(), &HoldMenus, 2, kTypes, nullptr, &handler);
  }
  ~MenusHeld() {
    if (handler) ev::RemoveEventHandler(handler);
  }
  MenusHeld(const MenusHeld&) = delete;
  MenusHeld& operator=(const MenusHeld&) = delete;
};

int16_t RunAlertWindow(const AlertInfo& info) {
  Rect screen = win::GetScreenBounds(win::GetMainScreen());
  int width = info.bounds.right - info.bounds.left, height = info.bounds.bottom - info.bounds.top;
  int left = screen.left + (screen.right - screen.left - width) / 2;
  int top = screen.top + (screen.bottom - screen.top - height) / 3;
  Rect content{int16_t(top), int16_t(left), int16_t(top + height), int16_t(left + width)};
  AlertRun run;
  if (win::CreateNewWindow(win::kMovableModalWindowClass, 0, content, &run.window) != ev::kNoErr)
    return info.defaultItem;
  ctl::CreateRootControl(run.window, nullptr, nullptr);
  static const ev::EventTypeSpec kHit = {ev::kClassControl, ev::kControlHit};
  for (size_t i = 0; i < info.items.size(); ++i) {
    const AlertItem& item = info.items[i];
    ctl::ControlLayout l;
    l.kind = item.kind == kButtonItem ? ctl::kPushButton : ctl::kStaticText;
    l.bounds = item.bounds;
    l.id = {kAlertControlSignature, int32_t(i + 1)};
    l.title = item.text;
    // A static text that is not enabled only takes no clicks; it is not grey.
    if (!item.enabled && l.kind == ctl::kPushButton) l.flags |= ctl::kLayoutDisabled;
    if (l.kind == ctl::kPushButton && int16_t(i + 1) == info.defaultItem) l.flags |= ctl::kLayoutDefault;
    if (l.kind == ctl::kPushButton && int16_t(i + 1) == info.cancelItem) l.flags |= ctl::kLayoutCancel;
    ControlRef c = 0;
    if (ctl::CreateControl(run.window, l, &c) != ctl::kNoErr) continue;
    if (l.kind == ctl::kPushButton)
      ev::InstallEventHandler(ctl::GetControlEventTarget(c), &ButtonHit, 1, &kHit, &run, nullptr);
  }
  win::ShowWindow(run.window);
  win::SelectWindow(run.window);
  bool cancelled = false;
  {
    const MenusHeld held;
    cancelled = win::RunAppModalLoopForWindow(run.window) == win::kModalLoopCancelledErr;
  }
  ctl::DisposeWindowControls(run.window);
  win::DisposeWindow(run.window);
  // Ended from outside: the cancel button, where there is one.
  if (cancelled && !run.hit && info.cancelItem > 0) return info.cancelItem;
  return run.hit ? run.hit : info.defaultItem;
}

}  // namespace

int16_t AlertInfo::ButtonNamed(const std::string& titleUtf8) const {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].kind == kButtonItem && items[i].text == titleUtf8) return int16_t(i + 1);
  return 0;
}

std::string AlertInfo::Message() const {
  for (const AlertItem& item : items)
    if (item.kind == kStaticTextItem) return item.text;
  return std::string();
}

int32_t FlipALRT(ResType domain, ResType type, int16_t, void* data, int32_t size, bool, void*) {
  if (domain != res::kResourceDomain || type != kAlertType) return res::kFlipperDeclined;
  if (size != kAlertSize) return res::kFlipperSizeErr;
  auto* p = static_cast<unsigned char*>(data);
  for (int k = 0; k < 7; ++k) SwapBytes16(p + 2 * k);
  return kNoErr;
}

int32_t FlipDITL(ResType domain, ResType type, int16_t, void* data, int32_t size,
                 bool currentlyNative, void*) {
  if (domain != res::kResourceDomain || type != kItemListType) return res::kFlipperDeclined;
  auto* p = static_cast<unsigned char*>(data);
  if (!WalkItems(p, size, !currentlyNative)) return res::kFlipperSizeErr;
  SwapBytes16(p);
  int32_t at = 2;
  while (at < size) {
    for (int k = 0; k < 4; ++k) SwapBytes16(p + at + 2 + 2 * k);
    at += 11 + p[at + 10];
  }
  return kNoErr;
}

void InstallAlertFlippers() {
  res::InstallFlipper(res::kResourceDomain, kAlertType, FlipALRT, nullptr);
  res::InstallFlipper(res::kResourceDomain, kItemListType, FlipDITL, nullptr);
}

void ParamText(const unsigned char* p0, const unsigned char* p1, const unsigned char* p2,
               const unsigned char* p3) {
  const unsigned char* p[4] = {p0, p1, p2, p3};
  for (int k = 0; k < 4; ++k) gParams[k] = FromPString(p[k]);
}

void SetParamEncoding(enc::Encoding encoding) { gParamEncoding = encoding; }

std::string SubstituteParams(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '^' && i + 1 < utf8.size() && utf8[i + 1] >= '0' && utf8[i + 1] <= '3') {
      std::string param;
      // A parameter that is not text of its encoding shows as nothing.
      if (!enc::ToUTF8(gParams[utf8[i + 1] - '0'], gParamEncoding, &param)) param.clear();
      out += param;
      ++i;
    } else {
      out += utf8[i];
    }
  }
  return out;
}

bool LoadAlert(int16_t alertId, AlertInfo* out) {
  InstallAlertFlippers();
  Handle alrt = res::Get(kAlertType, alertId);
  if (!alrt || mem::GetSize(alrt) != kAlertSize) return false;
  int16_t f[7];
  std::memcpy(f, *alrt, sizeof f);
  Handle ditl = res::Get(kItemListType, f[4]);
  if (!ditl) return false;
  auto* p = reinterpret_cast<unsigned char*>(*ditl);
  int32_t size = mem::GetSize(ditl);
  if (!WalkItems(p, size, false)) return false;
  AlertInfo info;
  info.alertId = alertId;
  info.kind = kNoteAlert;
  info.bounds = Rect{f[0], f[1], f[2], f[3]};
  info.defaultItem = f[5];
  info.cancelItem = f[6];
  int16_t count;
  std::memcpy(&count, p, 2);
  int32_t at = 2;
  for (int16_t i = 0; i < count; ++i) {
    AlertItem item;
    item.kind = p[at];
    item.enabled = p[at + 1] != 0;
    std::memcpy(&item.bounds, p + at + 2, sizeof item.bounds);
    std::string raw(reinterpret_cast<const char*>(p + at + 11), p[at + 10]);
    item.text = SubstituteParams(TemplateText(raw));
    info.items.push_back(item);
    at += 11 + p[at + 10];
  }
  *out = info;
  return true;
}

int16_t RunAlert(int16_t alertId, AlertKind kind) {
  AlertInfo info;
  if (!LoadAlert(alertId, &info)) return kAlertMissing;
  info.kind = kind;
  if (gWithoutWindows) return info.defaultItem;
  ++gShown;
  int16_t hit = gAnswerer ? gAnswerer(info, gAnswererRefCon) : RunAlertWindow(info);
  bool isButton = hit >= 1 && hit <= int16_t(info.items.size()) &&
                  info.items[hit - 1].kind == kButtonItem && info.items[hit - 1].enabled;
  return isButton ? hit : info.defaultItem;
}

void SetRunWithoutWindows(bool on) { gWithoutWindows = on; }

void SetAlertAnswerer(AlertAnswerer proc, void* refCon) {
  gAnswerer = proc;
  gAnswererRefCon = refCon;
}

uint32_t AlertsShown() { return gShown; }

}  // namespace alerts
