// The chart being built, as the parts of a build share it: its tick lists,
// the first-time flag the labels read, and the steps other subsystems
// install into every build (MakeChart, build_pipeline.h, runs them).
#pragma once

#include <cstdint>

#include "foundation/entry_call.h"
#include "platform/memory/memory.h"

// The tick lists of the chart being built (a list keyed by axis number).
extern Handle theTickList;
// Set before the parts are built; the label elements read it.
extern int16_t theFirstTime;

// The build steps of the axes, the kinds and the chart scripts: one
// installer fills them all (InstallChartBuildSteps, with the kinds). A step
// that is not installed answers 0 (false for the questions), the script
// steps answer 1 (no script: the kind's own procedures format and build)
// and the legend builds nothing.
struct ChartBuildSteps {
  int16_t (*setAxisTitles)();
  bool (*processDataNeedsStart)();
  int16_t (*startProcessData)();
  bool (*processDataRequested)();
  bool (*processDataStarted)();
  int16_t (*doProcessData)();
  bool (*makeChartNeedsRefresh)();
  void (*cleanProcess)();
  int16_t (*setStandardThings)();
  int16_t (*makeSpiderAxisFormats)();
  int16_t (*setTickList)();
  void (*moveToLast)(int16_t partId);
  int16_t (*buildLegend)();
  int16_t (*buildChartFromScript)(int16_t kind, int16_t overlay);
  // Makes a new chart's format items from its kind's script; 1 without one.
  int16_t (*initChartFromScript)(int16_t kind, int16_t overlay);
  // Builds the data parts of the line chart's series GetFirstSeries to
  // GetLastSeries as its build makes them (filled lines, lines, error bars,
  // curves, symbols, values); a rebuild after a change of some series'
  // values makes only theirs again with it.
  int16_t (*buildLineSeries)(int16_t switched);
};
ChartBuildSteps& BuildSteps();
// Calls a build step installed: a missing step does nothing and answers 0
// (false for the questions).
template <class Answer, class... Params>
auto CallBuildStep(Answer (*ChartBuildSteps::*step)(Params...), EntryArg<Params>... args) {
  return CallEntry(BuildSteps(), step, std::forward<Params>(args)...);
}
