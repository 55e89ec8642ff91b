/*
 * Adds the program's entries to the Help menu and opens the document, or starts the update check,
 * that a chosen entry stands for. InstallHelpProc appends the entries and registers
 * HandleHelpMenu, which takes menu commands and the dialogs' help event and sends them on by
 * command code. The document paths end in OpenBundleDocument, which turns a string key into a
 * localized file name. The update check is a shared pointer, so SetUpdateCheckProc must run before
 * InstallHelpProc for its entry to appear.
 */
#include "ui/dialogs/help_menu.h"

#include <string>

#include "platform/cf/bundle.h"
#include "platform/cf/launch.h"
#include "platform/menus/menus.h"
#include "ui/windows/float_window.h"

namespace {

constexpr OSType kUserGuideCommand = ev::Code("help");
constexpr OSType kAddendumCommand = ev::Code("o6am");
constexpr OSType kReadMeCommand = ev::Code("orme");
constexpr OSType kUpdateCommand = ev::Code("ckup");

// Non-zero while the handler is installed; InstallHelpProc tests it so that the application target
// never gets a second one.
EventHandlerRef gHandler = 0;
UpdateCheckProc gUpdateCheck = nullptr;

// "Not Available", compared ignoring character width: full-width letters and
// the ideographic space count as their ASCII forms.
bool IsNotAvailable(const std::string& text) {
  std::string narrow;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The size test keeps a sequence cut off at the end from being read past it; its bytes are
    // then copied as they are. Example: EF BC AE gives 0xFF2E, and 0xFF2E - 0xFF01 + 0x21 is 0x4E,
    // 'N'.
    if (c == 0xEF && i + 2 < text.size()) {  // U+FF01 to U+FF5E
      unsigned code = ((c & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
      if (code >= 0xFF01 && code <= 0xFF5E) {
        narrow += char(code - 0xFF01 + 0x21);
        i += 3;
        continue;
      }
    }
    if (c == 0xE3 && i + 2 < text.size() && uint8_t(text[i + 1]) == 0x80 && uint8_t(text[i + 2]) == 0x80) {
      narrow += ' ';  // U+3000
      i += 3;
      continue;
    }
    narrow += char(c);
    ++i;
  }
  return narrow == "Not Available";
}

// Opens the bundle resource the localized string of key names; nothing when
// the name is missing, an alert when the document cannot be shown.
void OpenBundleDocument(const char* key) {
  std::string name;
  if (!bundle::FindLocalizedString(key, std::string(), &name) || name.empty()) return;
  DisplayBundleDocument(name);
}

}  // namespace

OSStatus DisplayHelpPage(ev::EventHandlerCallRef, ev::EventRef, void*) {
  OpenBundleDocument("Quillplot Users Guide.pdf");
  return 0;
}

OSStatus DisplayAddendum(ev::EventHandlerCallRef, ev::EventRef, void*) {
  OpenBundleDocument("QP7JAddendum.pdf");
  return 0;
}

OSStatus HandleHelpMenu(ev::EventHandlerCallRef call, ev::EventRef event, void* data) {
  // Command events carry their command as the direct object.
  ev::Command command{};
  // The second parameter is read only when the direct object yields no command.
  bool hasCommand = ev::GetEventParameter(event, ev::kParamDirectObject, ev::kTypeCommand, nullptr, sizeof command,
                                          nullptr, &command) == 0 ||
                    ev::GetEventParameter(event, ev::kParamCommand, ev::kTypeCommand, nullptr, sizeof command,
                                          nullptr, &command) == 0;
  // An event without a command, such as a dialog's help event, opens the user guide.
  if (!hasCommand || command.commandID == kUserGuideCommand) return DisplayHelpPage(call, event, data);
  switch (command.commandID) {
    case kAddendumCommand: return DisplayAddendum(call, event, data);
    case kReadMeCommand: DisplayReadMe(); return 0;
    case kUpdateCommand:
      // Answering "not handled" lets the event travel on to other handlers.
      if (!gUpdateCheck) return ev::kEventNotHandledErr;
      // False marks the check as asked for by the user, not automatic.
      gUpdateCheck(false);
      return 0;
    default: return ev::kEventNotHandledErr;
  }
}

OSStatus InstallHelpProc() {
  MenuItemIndex first = 0;
  MenuRef menu = menus::GetHelpMenu(&first);
  if (!menu) return -108;
  std::string title;
  if (bundle::FindLocalizedString("Quillplot User Guide", std::string(), &title)) {
    MenuItemIndex item = menus::AppendMenuItem(menu, title, kUserGuideCommand);
    menus::SetItemCommandKey(menu, item, '/');
  }
  if (bundle::FindLocalizedString("Open Quillplot 7 User Guide Addendum", std::string(), &title) &&
      !IsNotAvailable(title))
    menus::AppendMenuItem(menu, title, kAddendumCommand);
  if (bundle::FindLocalizedString("Open Read Me", std::string(), &title))
    menus::AppendMenuItem(menu, title, kReadMeCommand);
  // Check for Updates is offered only when the program has an update check.
  if (gUpdateCheck && bundle::FindLocalizedString("Check for Updates", std::string(), &title)) {
    menus::AppendSeparator(menu);
    menus::AppendMenuItem(menu, title, kUpdateCommand);
  }
  if (gHandler) return 0;
  const ev::EventTypeSpec types[] = {{ev::kClassCommand, ev::kCommandProcess}, {kHelpEventClass, kHelpEventKind}};
  return ev::InstallEventHandler(ev::GetApplicationTarget(), HandleHelpMenu, 2, types, nullptr, &gHandler);
}

void SetUpdateCheckProc(UpdateCheckProc proc) { gUpdateCheck = proc; }
bool UpdateCheckProcInstalled() { return gUpdateCheck != nullptr; }

void RemoveHelpProc() {
  if (gHandler) ev::RemoveEventHandler(gHandler);
  // Clearing the reference lets a later InstallHelpProc register the handler again.
  gHandler = 0;
}
