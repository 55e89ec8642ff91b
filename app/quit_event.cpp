// The quit event's handler (see quit_event.h).
#include "app/quit_event.h"

#include "prefs/prefs_file.h"
#include "docfiles/required_events.h"
#include "platform/events/termination.h"
#include "platform/windows/modal_loops.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/windows/clipboard.h"

namespace {

QuitCommandProc gQuitCommand = nullptr;
bool gQuitting = false;        // the quit command is asking the documents
bool gFromOutside = false;     // a quit asked for by a signal is on its way
bool gNoOneToAsk = false;      // ... and no one can answer its questions

// What the quit command does beside asking the documents.
int16_t QuitWithoutDocuments(uint32_t) {
  ClipToScrap(true);
  if (currentPrefs) SavePrefsFile();
  return 1;
}

}  // namespace

void SetQuitCommand(QuitCommandProc proc) { gQuitCommand = proc; }

void QuitLeavingDocuments() {
  QuitWithoutDocuments(FourCC("quit"));
  ev::QuitApplicationEventLoop();
}

int16_t RunQuitCommand() {
  QuitCommandProc quit = gQuitCommand ? gQuitCommand : QuitWithoutDocuments;
  return quit(FourCC("quit"));
}

OSStatus HandleQuitEvent(ev::EventHandlerCallRef, ev::EventRef, void*) {
  if (gFromOutside && (inOurDialog || win::InModalLoop())) {
    // The dialogs in the way end as cancelled, and the quit comes again
    // once they have returned.
    win::CancelModalLoops();
    PostQuitEvent();
    return ev::kNoErr;
  }
  // The quit a signal asked for begins: what it asks and saves runs whole.
  if (gFromOutside) ev::EndTerminationRequest();
  const bool unasked = gFromOutside && gNoOneToAsk;
  gFromOutside = false;
  gQuitting = true;
  OSStatus result = 0;
  if (unasked) {
    QuitWithoutDocuments(FourCC("quit"));
    ev::QuitApplicationEventLoop();
  } else {
    result = HandleQuit();
  }
  // A quit the user cancelled leaves the program running: a later signal
  // asks again rather than ending it at once.
  if (result == kErrUserCanceled) ev::ForgetTerminationSignals();
  gQuitting = false;
  return result;
}

bool QuitFromOutside(bool canAsk) {
  if (gQuitting) {
    // The documents are being asked already: the quit under way answers.
    ev::EndTerminationRequest();
    return false;
  }
  gFromOutside = true;
  gNoOneToAsk = !canAsk;
  win::CancelModalLoops();
  // A quit that cannot be posted never begins: nothing is to end early for it.
  if (PostQuitEvent() != ev::kNoErr) ev::EndTerminationRequest();
  return true;
}

OSStatus PostQuitEvent() {
  ev::EventRef e = nullptr;
  OSStatus err = ev::CreateEvent(kEventClassRequired, kEventQuitApplication, 0, &e);
  if (err != ev::kNoErr) return err;
  err = ev::PostEvent(e, ev::kPriorityStandard);
  ev::ReleaseEvent(e);
  return err;
}
