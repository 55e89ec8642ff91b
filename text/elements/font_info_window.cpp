// The document font information window. See font_info_window.h.
#include "text/elements/font_info_window.h"

#include <cstring>
#include <stdexcept>

#include "document/notebook_services.h"
#include "drawing/tools/font_usage.h"
#include "drawkit/fonts.h"
#include "foundation/handles.h"
#include "platform/controls/control_layouts.h"
#include "platform/memory/owned_handle.h"
#include "platform/menus/menu_events.h"
#include "platform/menus/menus.h"
#include "platform/events/input.h"
#include "platform/nib/nib.h"
#include "platform/nib/nib_windows.h"
#include "ui/dialogs/document_info.h"
#include "ui/dialogs/text_pane.h"

namespace {

// Builds a modal window whose read-only pane lists the fonts found by a scan of the current
// document. The constructor loads the layout, fills the pane and installs two sets of event
// handlers, each given the object itself as its context; the static handlers cast it back and
// forward to the member versions. ShowFontInfo then runs the modal loop, which the OK command
// ends, and the destructor takes everything down. A layout or window error travels as a Failure
// exception to the free ShowFontInfo, which drops it.
constexpr OSType kListSignature = ev::Code("7000");
constexpr int32_t kListID = 3;
constexpr uint32_t kHelpTopic = 7000;
constexpr OSType kHelpClass = ev::Code("help");

struct Failure : std::runtime_error {
  explicit Failure(OSStatus e) : std::runtime_error("font window"), err(e) {}
  OSStatus err;
};
void ThrowIfError(OSStatus err) {
  if (err != 0) throw Failure(err);
}

}  // namespace

// The entry count is the block size divided by the entry size, so a partial entry at the end is
// ignored: 20 bytes give two 8-byte entries. A handle without a valid block gives an empty string.
std::string FontNamesOf(Handle scan) {
  std::string list;
  int32_t size = 0;
  const char* p = ValidBlock(scan, &size);
  int32_t count = p ? size / int32_t(sizeof(FontScanEntry)) : 0;
  for (int32_t i = 0; i < count; i++) {
    FontScanEntry entry;
    // The block is looked up again for each entry and the entry copied out, so no pointer into the
    // handle is held across GetPSFntName.
    std::memcpy(&entry, ValidBlock(scan, &size) + i * sizeof entry, sizeof entry);
    uint8_t name[256] = {};
    if (!GetPSFntName(entry.family, entry.style, name)) continue;
    // The name comes back as a Pascal string: byte 0 is the length and the characters start at
    // byte 1. An entry whose name cannot be found adds nothing, not even a separator.
    std::string one(reinterpret_cast<const char*>(name + 1), name[0]);
    if (i + 1 < count) {
      // A name that already fills 255 characters gives up its last one to the carriage return, so
      // one entry never adds more than 255 characters. Shorter names are lengthened by one.
      if (one.size() == 255) one.back() = '\r';
      else one += '\r';
    }
    list += one;
  }
  return list;
}

std::string CollectFontNames() {
  // The scan belongs to this function and is deleted on return, after the names have been copied
  // into the string.
  const mem::OwnedHandle scan(CollectRangeTextUsage(GetCurrentDocumentWindow(), 1), &DeleteHandle);
  return FontNamesOf(scan.Get());
}

CFontInfoShower::CFontInfoShower() {
  nib::NibRef nibRef = 0;
  // If the layout cannot be opened there is nothing to release yet. Once it is open it must be
  // closed before any throw, which is why the result of making the window is kept and tested only
  // after Close.
  ThrowIfError(nib::Open("7000", &nibRef));
  ctl::InstallNibControlFactory();
  OSStatus made = nib::CreateWindowFromLayout(nibRef, "7000", &window);
  nib::Close(nibRef);
  // A throwing constructor does not run the destructor, so nothing that needs releasing may be
  // held at the throw below.
  if (made != 0) window = 0;
  ThrowIfError(made);
  ctl::ControlID id{kListSignature, kListID};
  // A layout without the list control still gives a working window: the pane and its key handler
  // are skipped, and only the command handler is installed.
  if (ctl::GetControlByID(window, id, &list) != 0) list = 0;
  if (list) {
    std::string names = CollectFontNames();
    mUPOpenReadOnlyControl(list);
    mUPSetAsciiText(list, names.data(), int32_t(names.size()));
    // The list has the keys, so that Copy and Select All reach it.
    ctl::SetKeyboardFocus(window, list, ctl::kUserPaneClickedPart);
    static const ev::EventTypeSpec kKeys[] = {{ev::kClassKeyboard, ev::kRawKeyDown},
                                              {ev::kClassTextInput, ev::kTextInputUnicodeText},
                                              {ev::kClassCommand, ev::kCommandUpdateStatus}};
    ev::InstallEventHandler(win::GetWindowEventTarget(window), HandleKeys, 3, kKeys, this, &keyHandler);
  }
  static const ev::EventTypeSpec kCommands[] = {{ev::kClassCommand, ev::kCommandProcess}};
  ev::InstallEventHandler(win::GetWindowEventTarget(window), DialogWindowEventHandler, 1, kCommands, this,
                          &windowHandler);
}

CFontInfoShower::~CFontInfoShower() {
  // The pane is closed while its control still exists, and the handlers, which hold a pointer to
  // this object, are removed before the window goes. Each step tests its own field because the
  // list and key handler may never have been set.
  if (list) mUPCloseControl(list);
  if (keyHandler) ev::RemoveEventHandler(keyHandler);
  if (windowHandler) ev::RemoveEventHandler(windowHandler);
  if (window) {
    ctl::DisposeWindowControls(window);
    win::DisposeWindow(window);
  }
}

void CFontInfoShower::ShowFontInfo() {
  win::ShowWindow(window);
  // Does not return until HandleDialogEvent quits the loop, so the window is hidden only after OK.
  win::RunAppModalLoopForWindow(window);
  win::HideWindow(window);
}

OSStatus CFontInfoShower::HandleKeys(ev::EventHandlerCallRef, ev::EventRef event, void* shower) {
  return static_cast<CFontInfoShower*>(shower)->HandleKeyEvent(event);
}

OSStatus CFontInfoShower::DialogWindowEventHandler(ev::EventHandlerCallRef, ev::EventRef event, void* shower) {
  return static_cast<CFontInfoShower*>(shower)->HandleDialogEvent(event);
}

OSStatus CFontInfoShower::HandleKeyEvent(ev::EventRef event) {
  OSType cls = ev::GetEventClass(event);
  if (cls == ev::kClassKeyboard || cls == ev::kClassTextInput) {
    // The list is read only, but a Command key is a menu's, Return and Enter
    // the OK button's, and the arrows move through the list.
    uint32_t modifiers = 0;
    ev::GetParamUInt32(event, ev::kParamKeyModifiers, ev::kTypeUInt32, &modifiers);
    char key = 0;
    ev::GetEventParameter(event, ev::kParamKeyChar, ev::kTypeChar, nullptr, 1, nullptr, &key);
    // Key codes 3 and 27 are Enter and Escape, and 28 to 31 are the arrows. Returning not handled
    // lets the event travel on; returning no error swallows it. So Command-C and the arrows pass,
    // a plain letter stops here, and text input events are swallowed whatever their key.
    bool passes = (modifiers & ev::kCmdKey) || key == '\r' || key == 3 || key == 27 || (key >= 28 && key <= 31);
    return passes && cls == ev::kClassKeyboard ? ev::kEventNotHandledErr : ev::kNoErr;
  }
  ev::Command command{};
  if (ev::GetEventParameter(event, ev::kParamDirectObject, ev::kTypeCommand, nullptr, sizeof command, nullptr,
                            &command) != ev::kNoErr ||
      !(command.attributes & menus::kCommandFromMenu) || !command.menuRef)
    return ev::kEventNotHandledErr;
  // Only menu items whose status is being updated get here. The editing commands that would change
  // the text are greyed out; the others, such as Copy, go on to the next handler.
  switch (command.commandID) {
    case ev::Code("undo"): case ev::Code("redo"): case ev::Code("cut "): case ev::Code("past"):
    case ev::Code("clea"):
      menus::DisableMenuItem(command.menuRef, command.menuItem);
      return ev::kNoErr;
    default: return ev::kEventNotHandledErr;
  }
}

OSStatus CFontInfoShower::HandleDialogEvent(ev::EventRef event) {
  ev::Command command{};
  if (ev::GetEventParameter(event, ev::kParamDirectObject, ev::kTypeCommand, nullptr, sizeof command, nullptr,
                            &command) != ev::kNoErr)
    return ev::kEventNotHandledErr;
  if (command.commandID == ev::Code("help")) {
    ev::EventRef help = 0;
    if (ev::CreateEvent(kHelpClass, ev::Code("help"), 0, &help) == ev::kNoErr && help) {
      ev::SetParamUInt32(help, ev::Code("help"), ev::kTypeUInt32, kHelpTopic);
      ev::SendEventToTarget(help, ev::GetApplicationTarget());
      ev::ReleaseEvent(help);
    }
    // The command is reported as not handled even after the help event has been sent, so later
    // handlers still see it.
    return ev::kEventNotHandledErr;
  }
  if (command.commandID == ev::Code("ok  ")) {
    win::QuitAppModalLoopForWindow(window);
    return ev::kNoErr;
  }
  return ev::kEventNotHandledErr;
}

void ShowFontInfo() {
  try {
    CFontInfoShower shower;
    shower.ShowFontInfo();
  } catch (const Failure&) {
    // The window could not be made: the command ends quietly.
  }
}
