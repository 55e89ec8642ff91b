// The script-code watcher and the movie idler (see script_watcher.h).
#include "app/script_watcher.h"

#include "app/features.h"
#include "app/suspend.h"
#include "drawing/elements/movie_files.h"
#include "foundation/unitext.h"
#include "ui/windows/window_storage.h"

// Runs two repeating timers, one per global object. Each timer hands its object back to a static
// callback, which calls the instance's work method; the destructor removes the timer first, so
// that no tick is sent to a deleted object. The watcher compares the keyboard's script with the
// shared currentScript, and the idler calls through gMovieIdleTask.
CScriptCodeWatcher* gScriptCodeWatcher = nullptr;
CQuickTimeIdler* gQuickTimeIdler = nullptr;

namespace {
constexpr EventTime kIdleInterval = 1.0;
void (*gMovieIdleTask)(int16_t) = MyMoviesTask;
}  // namespace

CScriptCodeWatcher::~CScriptCodeWatcher() { StopWatching(); }

void CScriptCodeWatcher::StartWatching() {
  // A second start keeps the running timer; overwriting fTimer would leave the first one with no
  // way to remove it.
  if (fTimer) return;
  ev::InstallEventLoopTimer(0, kIdleInterval, IdleTimer, this, &fTimer);
}

void CScriptCodeWatcher::StopWatching() {
  if (fTimer) ev::RemoveEventLoopTimer(fTimer);
  fTimer = 0;
}

void CScriptCodeWatcher::IdleTimer(EventLoopTimerRef, void* object) {
  if (object) static_cast<CScriptCodeWatcher*>(object)->CheckAndUpdateScriptCode();
}

void CScriptCodeWatcher::CheckAndUpdateScriptCode() {
  int16_t script = KeyboardScript();
  // While the script is unset, the first look adopts the keyboard's, so it counts as no change and
  // nothing is redrawn.
  if (currentScript == kScriptUnset) currentScript = script;
  if (script == currentScript) return;
  currentScript = script;
  if (Features) Features->twoByteScript = script == kJapaneseScript ? 1 : 0;
  InvalidateAllWindows();
}

CQuickTimeIdler::~CQuickTimeIdler() { StopIdling(); }

void CQuickTimeIdler::StartIdling() {
  if (fTimer) return;
  ev::InstallEventLoopTimer(0, kIdleInterval, IdleTimer, this, &fTimer);
}

void CQuickTimeIdler::StopIdling() {
  if (fTimer) ev::RemoveEventLoopTimer(fTimer);
  fTimer = 0;
}

void CQuickTimeIdler::IdleTimer(EventLoopTimerRef, void* object) {
  if (object) static_cast<CQuickTimeIdler*>(object)->IdleMovies();
}

void CQuickTimeIdler::IdleMovies() {
  gMovieIdleTask(0);
}

// A seam for tests: the movies' idle task is watched without a movie playing.
void SetMovieIdleTask(void (*task)(int16_t)) { gMovieIdleTask = task ? task : MyMoviesTask; }

void ScriptCodeWatcher_Initialize() {
  if (!gScriptCodeWatcher) gScriptCodeWatcher = new CScriptCodeWatcher;
  gScriptCodeWatcher->StartWatching();
}

void ScriptCodeWatcher_Destroy() {
  // Deletion stops the timer through the destructor, and a null pointer makes it a no-op.
  delete gScriptCodeWatcher;
  gScriptCodeWatcher = nullptr;
}

void QuickTimeIdler_Initialize() {
  if (!gQuickTimeIdler) gQuickTimeIdler = new CQuickTimeIdler;
  gQuickTimeIdler->StartIdling();
}

void QuickTimeIdler_Destroy() {
  delete gQuickTimeIdler;
  gQuickTimeIdler = nullptr;
}
