// The watch over a long chart build. A build that has taken a second shows
// the progress window (the thermometer), and Control-period, or the
// window's Stop button, ends it: the build's loops ask Stop() between their
// steps (display_scaling.h), which asks WatchBuild(); at most ten times a
// second that lets the desktop post what the user did, shows the window
// once its time has come, and looks for the stop (the user's, or a script
// that gave up waiting for the chart). Once stopped, every later
// ask answers the stop, so each loop ends and the build fails; its maker
// then takes away what it made.
#pragma once

#include <cstdint>

// Watches the builds made while it lives. A watch begun while another
// lives is the same watch: the outer one times the whole and ends it.
struct BuildWatch {
  BuildWatch();
  ~BuildWatch();
  BuildWatch(const BuildWatch&) = delete;
  BuildWatch& operator=(const BuildWatch&) = delete;

 private:
  bool outer_;
};

// kChartUserStopped once the user stopped the build being watched, else 0
// (also when no build is watched).
int16_t WatchBuild();
// Whether the user stopped the build being watched, or the last one.
bool BuildStoppedByUser();
// The amount of work the build has, in pieces, which the window's bar
// measures the pieces made against; 0 while it is not known.
void SetBuildWatchWork(int32_t pieces);
