// The quit event's handler (see quit_event.h).
#include "app/quit_event.h"

#include "app/prefs_file.h"
#include "platform/events/input.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/windows/clipboard.h"

namespace {

QuitCommandProc gQuitCommand = nullptr;

// Quitting while no document can be open: what the quit command does beside
// asking the documents.
int16_t QuitWithoutDocuments(uint32_t) {
  ClipToScrap(true);
  if (currentPrefs) SavePrefsFile();
  return 1;
}

}  // namespace

void SetQuitCommand(QuitCommandProc proc) { gQuitCommand = proc; }

OSStatus HandleQuitEvent(ev::EventHandlerCallRef, ev::EventRef, void*) {
  if (inOurDialog) {
    ev::SysBeep(1);
    return kErrEventNotHandled;
  }
  QuitCommandProc quit = gQuitCommand ? gQuitCommand : QuitWithoutDocuments;
  if (!quit(FourCC("quit"))) return kErrUserCanceled;
  ev::QuitApplicationEventLoop();
  return ev::kNoErr;
}

OSStatus PostQuitEvent() {
  ev::EventRef e = nullptr;
  OSStatus err = ev::CreateEvent(kEventClassRequired, kEventQuitApplication, 0, &e);
  if (err != ev::kNoErr) return err;
  err = ev::PostEvent(e, ev::kPriorityStandard);
  ev::ReleaseEvent(e);
  return err;
}
