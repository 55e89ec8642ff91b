// The quit event's handler (see quit_event.h).
#include "app/quit_event.h"

#include "prefs/prefs_file.h"
#include "docfiles/required_events.h"
#include "ui/windows/clipboard.h"

namespace {

QuitCommandProc gQuitCommand = nullptr;

// What the quit command does beside asking the documents.
int16_t QuitWithoutDocuments(uint32_t) {
  ClipToScrap(true);
  if (currentPrefs) SavePrefsFile();
  return 1;
}

}  // namespace

void SetQuitCommand(QuitCommandProc proc) { gQuitCommand = proc; }

int16_t RunQuitCommand() {
  QuitCommandProc quit = gQuitCommand ? gQuitCommand : QuitWithoutDocuments;
  return quit(FourCC("quit"));
}

OSStatus HandleQuitEvent(ev::EventHandlerCallRef, ev::EventRef, void*) { return HandleQuit(); }

OSStatus PostQuitEvent() {
  ev::EventRef e = nullptr;
  OSStatus err = ev::CreateEvent(kEventClassRequired, kEventQuitApplication, 0, &e);
  if (err != ev::kNoErr) return err;
  err = ev::PostEvent(e, ev::kPriorityStandard);
  ev::ReleaseEvent(e);
  return err;
}
