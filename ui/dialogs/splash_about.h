// The splash and about window: one borderless picture-shaped window (the
// window definition of window_definition.h, pictures 450 and 451) with the
// program's version drawn in white over its picture. The splash goes by
// itself two seconds after start-up; the about panel is application-modal
// and any click inside it dismisses it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/events/timers.h"
#include "platform/windows/windows.h"

extern bool openWelcomeDB;
extern EventLoopTimerRef splashTimerRef;

class CQPCustomWindow {
 public:
  // At most five text lines; the first is the version line.
  explicit CQPCustomWindow(const std::vector<std::u16string>& texts);
  virtual ~CQPCustomWindow();
  void ShowSplash();
  void ShowAbout();
  WindowRef Window() const { return window_; }

 private:
  EventHandlerRef handler_ = 0;
  std::vector<std::u16string> texts_;
  std::vector<ControlRef> lines_;
  WindowRef window_ = 0;
};

// The version line: item 12 of 'STR#' 1136 and the bundle's short version.
std::u16string VersionLine();
// Start-up: remembers whether this is the first run, shows the splash; 1.
int16_t PutUpSplash(bool firstRun);
// The About command: the about panel until a click dismisses it.
void TheAboutBox();
// Shut-down: a splash still shown goes at once, its timer with it.
void TakeDownSplash();
