// The shell's side of the required events (see required_event_services.h).
#include "app/required_event_services.h"

#include "app/file_commands.h"
#include "app/new_document.h"
#include "app/print_commands.h"
#include "app/recent_items.h"
#include "app/quit_event.h"
#include "docfiles/required_events.h"
#include "platform/events/input.h"
#include "ui/dialogs/dialog_run.h"

namespace {

// Fits the shell's own functions to the entries of RequiredEventServices, so that the document
// files reach the dialogs, commands and main loop through one table. InstallShellRequiredEvents
// fills the table and hands it over in a single call.
bool DialogRunning() { return inOurDialog; }
void NewDocument() { NewItemDo(FourCC("new ")); }
bool CommandKeyDown() { return (ev::GetCurrentKeyModifiers() & ev::kCmdKey) != 0; }
// True when the program goes on: the quit command was cancelled.
bool QuitCancelled() { return RunQuitCommand() == 0; }
void EndEventLoop() { ev::QuitApplicationEventLoop(); }
void OpenDialog() { OpenItemDo(FourCC("open")); }
void AddRecent(const std::string& path) { AddRecentItem(path); }

}  // namespace

void InstallShellRequiredEvents() {
  // Value-initialised, so an entry not assigned below is null rather than garbage.
  RequiredEventServices services{};
  services.dialogRunning = DialogRunning;
  services.newDocument = NewDocument;
  services.openDialog = OpenDialog;
  services.commandKeyDown = CommandKeyDown;
  services.quitCommand = QuitCancelled;
  services.endEventLoop = EndEventLoop;
  services.addRecentItem = AddRecent;
  // Goes in directly, while the other entries use the small functions above.
  services.printDocument = PrintFinderDocument;
  InstallRequiredEvents(&services);
}
