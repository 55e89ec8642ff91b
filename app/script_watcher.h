// Two idle services on once-a-second timers for the life of the program:
// the script-code watcher, which redraws every window when the keyboard
// switches script (text is measured and drawn by script), and the movie
// idler, which gives playing movies their time.
//
// Each is one object holding its timer, made by its Initialize entry and
// deleted by its Destroy entry; both are started after start-up and
// stopped during shut-down.
#pragma once

#include <cstdint>

#include "platform/events/timers.h"

class CScriptCodeWatcher {
 public:
  CScriptCodeWatcher() = default;
  virtual ~CScriptCodeWatcher();
  void StartWatching();
  void StopWatching();
  // Notes the keyboard's script; a change sets twoByteScript for Japanese
  // and invalidates every program window.
  void CheckAndUpdateScriptCode();
  static void IdleTimer(EventLoopTimerRef timer, void* object);
  EventLoopTimerRef Timer() const { return fTimer; }

 private:
  EventLoopTimerRef fTimer = 0;
};

class CQuickTimeIdler {
 public:
  CQuickTimeIdler() = default;
  virtual ~CQuickTimeIdler();
  void StartIdling();
  void StopIdling();
  void IdleMovies();
  static void IdleTimer(EventLoopTimerRef timer, void* object);
  EventLoopTimerRef Timer() const { return fTimer; }

 private:
  EventLoopTimerRef fTimer = 0;
};

extern CScriptCodeWatcher* gScriptCodeWatcher;
extern CQuickTimeIdler* gQuickTimeIdler;

void ScriptCodeWatcher_Initialize();
void ScriptCodeWatcher_Destroy();
void QuickTimeIdler_Initialize();
void QuickTimeIdler_Destroy();
// The movie layer's idle task the idler calls each second (MyMoviesTask;
// null puts it back).
void SetMovieIdleTask(void (*task)(int16_t maxMilliseconds));
