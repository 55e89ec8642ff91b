// Alerts laid out as windows (see alert_displayer.h).
#include "app/alert_displayer.h"

#include <cctype>

#include "platform/cf/launch.h"
#include "platform/controls/control_layouts.h"
#include "platform/controls/controls.h"
#include "platform/memory/fourcc.h"
#include "platform/nib/nib.h"
#include "platform/nib/nib_windows.h"

namespace {
// Shows a named nib window as a modal alert and answers its link and its OK command through one
// static handler. The constructor opens the nib, makes the window and installs the handler with
// the object itself as its data, so the object must outlive the handlers. Display then blocks in
// the modal loop until the handler quits that loop on the OK command. A failed construction leaves
// window_ at 0, which Display and the destructor test.
constexpr OSType kLinkSignature = FourCC("link");
constexpr OSType kOKCommand = FourCC("ok  ");

// The link's look: underlined green text, bold too while pressed.
ctl::ControlFontStyle LinkStyle(bool pressed) {
  ctl::ControlFontStyle style;
  style.underline = true;
  style.bold = pressed;
  style.hasColour = true;
  style.colour = {0, 32767, 0};
  return style;
}

// An address worth handing to the desktop: a scheme, ":" and more.
bool LooksLikeURL(const std::string& text) {
  // Text is needed on both sides of the colon: "http:x" passes with the colon at 4 and a size of
  // 6, while ":x" and "http:" fail.
  size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
  for (size_t i = 0; i < colon; ++i) {
    char c = text[i];
    // The cast matters because isalnum is undefined for the negative values that bytes above 127
    // have where char is signed.
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.')) return false;
  }
  return text.find_first_of(" \t\r\n") == std::string::npos;
}
}  // namespace

CAlertDisplayer::CAlertDisplayer(const std::string& name) {
  nib::NibRef nib = 0;
  if (nib::Open(name, &nib) != 0) return;
  ctl::InstallNibControlFactory();
  OSStatus err = nib::CreateWindowFromLayout(nib, name, &window_);
  // Closed before the error test, so that the failure path releases the nib as well.
  nib::Close(nib);
  if (err != 0 || !window_) {
    window_ = 0;
    return;
  }
  ControlRef link = 0;
  // A layout without a link is accepted: linkHandler_ then stays 0 and the destructor skips it.
  if (ctl::GetControlByID(window_, {kLinkSignature, 0}, &link) == 0 && link) {
    ctl::ActivateControl(link);
    ctl::EnableControl(link);
    ctl::SetControlFontStyle(link, LinkStyle(false));
    static const ev::EventTypeSpec kHit = {ev::kClassControl, ev::kControlHit};
    ev::InstallEventHandler(ctl::GetControlEventTarget(link), HandleDialogEvent, 1, &kHit, this, &linkHandler_);
  }
  static const ev::EventTypeSpec kCommand = {ev::kClassCommand, ev::kCommandProcess};
  ev::InstallEventHandler(win::GetWindowEventTarget(window_), HandleDialogEvent, 1, &kCommand, this,
                          &windowHandler_);
}

CAlertDisplayer::~CAlertDisplayer() {
  // The handlers go before the window whose targets they are installed on.
  if (linkHandler_) ev::RemoveEventHandler(linkHandler_);
  if (windowHandler_) ev::RemoveEventHandler(windowHandler_);
  if (window_) win::DisposeWindow(window_);
}

void CAlertDisplayer::Display() {
  if (!window_) return;
  win::ShowWindow(window_);
  win::RunAppModalLoopForWindow(window_);
  win::HideWindow(window_);
}

OSStatus CAlertDisplayer::HandleDialogEvent(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  auto* self = static_cast<CAlertDisplayer*>(data);
  if (ev::GetEventClass(event) == ev::kClassControl) {
    uint32_t control = 0;
    ev::GetParamUInt32(event, ev::kParamDirectObject, ev::kTypeControlRef, &control);
    if (control && ctl::GetControlID(control).signature == kLinkSignature) {
      // A short flash: pressed, then normal again.
      ctl::SetControlFontStyle(control, LinkStyle(true));
      // Draws while the pressed style is still set, since the next line replaces it.
      ctl::DrawControls(self->window_);
      ctl::SetControlFontStyle(control, LinkStyle(false));
      std::string text = ctl::GetControlTitle(control);
      if (LooksLikeURL(text)) cf::OpenURL(text);
    }
    return ev::kEventNotHandledErr;  // the standard click handling goes on
  }
  ev::Command c{};
  if (ev::GetEventParameter(event, ev::kParamDirectObject, ev::kTypeCommand, nullptr, sizeof c, nullptr, &c))
    return ev::kEventNotHandledErr;
  // Other commands are passed on unhandled, and the modal loop keeps running.
  if (c.commandID != kOKCommand) return ev::kEventNotHandledErr;
  win::QuitAppModalLoopForWindow(self->window_);
  return ev::kNoErr;
}

int16_t DisplayAlert(const std::string& name) {
  CAlertDisplayer alert(name);
  alert.Display();
  return 0;
}
