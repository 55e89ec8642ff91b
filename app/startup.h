// Start-up and shut-down: the program's fixed sequence of steps around the
// event loop.
//
// Start-up prepares the toolbox layer, installs the application's event
// handlers, learns the system's features, loads the configuration, opens
// the preferences file, builds the menus and palettes and starts the idle
// timers; shut-down stops the timers in a fixed order and releases what
// start-up made. Later steps read what earlier ones set, and a step that
// fails ends the process before anything after it runs.
//
// Each sequence is a table of steps. A step whose owner is not part of the
// program yet is an entry marked as not built, with its owner named; a step
// this platform has nothing to do for is marked as not needed, with the
// reason. Every step run, skipped or missing is recorded in the start-up
// trace with the time it took.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/region.h"
#include "platform/memory/memory.h"
#include "platform/resources/resources.h"
#include "foundation/fillhandle.h"
#include "app/startup_globals.h"

// --- globals start-up sets ----------------------------------------------------------

// --- the trace ------------------------------------------------------------------------
enum class StepState : uint8_t {
  kDone,       // ran and succeeded
  kFailed,     // ran and ended the process
  kSkipped,    // its condition did not hold
  kNotBuilt,   // its owner is not part of the program yet
  kNotNeeded,  // this platform has nothing to do for it
};
struct TraceEntry {
  std::string name;
  StepState state;
  std::string note;  // the owner of a step not built, the reason of one not needed
  double seconds;
};
const std::vector<TraceEntry>& StartupTrace();
void ClearStartupTrace();
// "name: state (note) time" lines, for the --trace-startup output.
std::string FormatTrace(const std::vector<TraceEntry>& trace);

// --- the sequences ---------------------------------------------------------------------
// Exit status of a start-up that ended the process.
constexpr int kExitStartupFailed = 1;

// Each answers 0 when start-up may go on, else the status to end with.
int InitToolbox();
int InitSystem();
int InitThisApp();
// The steps after InitThisApp up to the event loop: the splash, the locale
// tables, the idle timers, the recent items.
int StartIdleServices();
// Shut-down after the event loop: the timers stopped, then what start-up
// made released.
void ShutDown();

OSErr InitResourceFlippers();
OSErr InitResourceFiles();
void UseAppResFiles();
void Cleanup();

// The flipper installer (tests: one that fails; null restores the resource
// layer's).
typedef OSErr (*FlipperInstaller)(ResType domain, ResType type, res::FlipperProc proc, void* refCon);
void SetFlipperInstaller(FlipperInstaller installer);

// A Shell sort over a collection the caller holds: elements 0 to count - 1,
// -1 the temporary slot. move(from, to) copies an element; greater(k) answers
// non-zero when element k sorts after the temporary slot.
void ShellSort2(int32_t count, void (*move)(int32_t from, int32_t to), int16_t (*greater)(int32_t k));
