// What the build's headless makers share: their start-up, commands and typing.
#include "app/headless_maker.h"

#include <stdlib.h>

#include <cstdio>

#include "app/chart_menu.h"
#include "app/command_routing.h"
#include "app/startup.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "document/notebook_services.h"
#include "platform/alerts/alerts.h"
#include "platform/controls/controls.h"
#include "platform/memory/fourcc.h"
#include "platform/menus/menu_events.h"
#include "sheet/sheet_keys.h"
#include "ui/windows/window_state.h"

namespace {

// Lets a build tool drive the program with nobody present: start-up redirects its folders and
// answers its alerts, and the command and typing helpers then act on the current document. The
// pointer is kept, not the text, so the name given at start-up must outlive every alert.
const char* gMakerName = "";

int16_t Refuse(const alerts::AlertInfo& alert, void*) {
  std::fprintf(stderr, "%s: %s\n", gMakerName, alert.Message().c_str());
  return alert.defaultItem;
}

}  // namespace

bool FolderArgument(int argc, char** argv, std::string* folder) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return false;
  }
  *folder = std::string(argv[1]) + "/";
  return true;
}

bool StartHeadlessMaker(const char* name, std::string* home) {
  gMakerName = name;
  std::string pattern = std::string("/tmp/") + name + "-XXXXXX";
  // mkdtemp fills in the X's in place. On failure home stays as the caller passed it, and
  // EndHeadlessMaker skips an empty one.
  if (!mkdtemp(&pattern[0])) return false;
  *home = pattern;
  // Set before InitThisApp so that start-up already sees the scratch folders; the 1 replaces
  // values the builder's environment has.
  setenv("XDG_CONFIG_HOME", home->c_str(), 1);
  setenv("XDG_DATA_HOME", home->c_str(), 1);
  alerts::SetAlertAnswerer(Refuse, nullptr);
  // Home is already set here, so a caller told false must still call EndHeadlessMaker.
  return InitThisApp() == 0 && StartIdleServices() == 0;
}

void EndHeadlessMaker(const std::string& home) {
  if (!home.empty()) std::system(("rm -rf '" + home + "'").c_str());
}

// The array type demands exactly four characters and a zero, hence the space in "new ".
OSStatus ChooseMenuCommand(const char (&code)[5]) {
  ChartMenuCheck();
  return HandleCommandFromMenu(ev::Command{menus::kCommandFromMenu, FourCC(code), 0, 1, 0});
}

bool TypeIntoCell(int16_t row, int16_t column, const std::string& text) {
  WindowRef window = GetCurrentDocumentWindow();
  SheetRec* s = CurrentSheet(GetCurrentNoteBook());
  if (!window || !s) return false;
  // Rows and columns count from 1. Selection and current cell are set together, before
  // EditSelection acts on them.
  s->currentRow = s->selTop = s->selBottom = row;
  s->currentColumn = s->selLeft = s->selRight = column;
  EditSelection();
  ctl::SetEditText(ControlRef(WindowStatePtr(window)->editText), text);
  return SheetKey(window, kKeyReturn, 0);
}
