// The required events: open the application, open documents, print
// documents, quit. They arrive from the command line (documents named on it
// are opened; with --print they are printed) and from the session service
// of the same user; the shell hands them here as plain calls.
//
// Each document of an event gets a record of its own, made from its full
// path: an item that names no file never re-opens the one before it. A file
// that cannot be opened is named to the user with the reason, and the
// event goes on with the next one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

// Answers to the sender.
enum : int16_t {
  kEventNotHandledErr = -1708,
  kUserCanceledErr = -128,
  kCannotPrintYetErr = -4101,   // no printing in this program yet
  kNothingToPrint = -4102,      // the notebook has no drawing page to print
};

// What the events need of the application shell and the printing code. Null
// entries do without: no new document, no recent items, quit ends at once.
struct RequiredEventServices {
  bool (*dialogRunning)();               // a program dialog runs its modal loop
  void (*newDocument)();                 // the New command
  void (*openDialog)();                  // the Open command (Command key held)
  bool (*commandKeyDown)();
  // The Quit command; true when the program goes on (a save was cancelled).
  bool (*quitCommand)();
  void (*endEventLoop)();
  void (*addRecentItem)(const std::string& path);
  // Prints the current document; 0, kNothingToPrint or an error. Null:
  // printing is not there.
  int16_t (*printDocument)(bool fromFinder);
};
void InstallRequiredEvents(const RequiredEventServices* services);  // copied; null removes
const RequiredEventServices& RequiredEventServicesNow();

int16_t HandleOpenApp();
// Whether the file is a notebook (by its type or its name), not a text file
// or another kind that is imported.
bool IsNotebookFile(const std::string& path);
// The open and print documents events: each path in turn. 0 when the last
// document was handled, else the last error.
int16_t OpenDocuments(const std::vector<std::string>& paths);
int16_t PrintDocuments(const std::vector<std::string>& paths);
int16_t DoOpenOrPrint(const std::vector<std::string>& paths, bool print);
int16_t HandleQuit();
