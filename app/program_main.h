// The program itself: its command line, and the run from start-up through
// the event loop to shut-down.
//
// Without a display backend the program runs headless: the same start-up,
// loop and shut-down with no screen, alerts written to standard error and
// answered by their default button. SIGTERM and SIGINT post the quit event.
// The documents named are opened after start-up (printed with --print); one
// that cannot be opened is named with the reason, and the run goes on.
#pragma once

#include <string>
#include <vector>

struct ProgramOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool traceStartup = false;
  bool print = false;  // print the documents instead of opening them
  std::vector<std::string> documents;
  std::string error;  // a command line that cannot be used, with why
};

ProgramOptions ParseArguments(int argc, const char* const* argv);
std::string UsageText(const std::string& programName);
std::string VersionText(const std::string& programName);

// Runs the program as the options say; answers the exit status.
int RunQuillplot(const ProgramOptions& options);
