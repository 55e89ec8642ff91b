// The editor's find dialog: the text to find, asked in the small window
// "Find" of the editor's layouts; Find answers it, Cancel answers nothing.
#include "text/rtf/rtf_find_dialog.h"

#include "platform/controls/control_layouts.h"
#include "platform/controls/controls.h"
#include "platform/memory/fourcc.h"
#include "platform/nib/nib.h"
#include "platform/nib/nib_windows.h"
#include "platform/text/rich_text.h"
#include "platform/windows/windows.h"

namespace {

// Runs the find window as a modal loop and hands back the typed text. AskFindText builds the
// window, installs FindCommands on it and blocks in the loop. The handler notes in the shared
// FindDialog which command came and quits the loop, after which AskFindText reads the field and
// takes the window down.
struct FindDialog {
  WindowRef window = 0;
  bool found = false;
};

OSStatus FindCommands(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  auto* d = static_cast<FindDialog*>(data);
  ev::Command c{};
  if (ev::GetEventParameter(event, ev::kParamDirectObject, ev::kTypeCommand, nullptr, sizeof c, nullptr, &c))
    return ev::kEventNotHandledErr;
  if (c.commandID != FourCC("ok  ") && c.commandID != FourCC("not!")) return ev::kEventNotHandledErr;
  // Both commands quit the loop in the same way, so this flag alone tells them apart afterwards.
  d->found = c.commandID == FourCC("ok  ");
  win::QuitAppModalLoopForWindow(d->window);
  return ev::kNoErr;
}

}  // namespace

bool AskFindText(std::u16string* text) {
  nib::NibRef nib = 0;
  if (nib::Open("CarbonTextEdit", &nib) != 0) return false;
  ctl::InstallNibControlFactory();
  FindDialog d;
  OSStatus err = nib::CreateWindowFromLayout(nib, "Find", &d.window);
  nib::Close(nib);
  if (err != 0 || !d.window) return false;
  static const ev::EventTypeSpec kCommands = {ev::kClassCommand, ev::kCommandProcess};
  EventHandlerRef handler = 0;
  ev::InstallEventHandler(win::GetWindowEventTarget(d.window), FindCommands, 1, &kCommands, &d, &handler);
  ControlRef field = 0;
  ctl::GetControlByID(d.window, {FourCC("find"), 1}, &field);
  win::ShowWindow(d.window);
  win::SelectWindow(d.window);
  if (field) ctl::SetKeyboardFocus(d.window, field, 1);
  ctl::DrawControls(d.window);
  const OSStatus ended = win::RunAppModalLoopForWindow(d.window);
  // A loop error, a cancel and a missing field all count as no answer, and *text then keeps its
  // old value.
  const bool ok = ended == 0 && d.found && field;
  if (ok) *text = txt::PlainRich(ctl::GetEditText(field)).text;
  // The handler holds a pointer to the local d, so it is removed before the function returns.
  if (handler) ev::RemoveEventHandler(handler);
  ctl::DisposeWindowControls(d.window);
  win::DisposeWindow(d.window);
  return ok && !text->empty();
}
