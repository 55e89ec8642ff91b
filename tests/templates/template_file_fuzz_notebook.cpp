// The notebook of the template file fuzz target. See
// template_file_fuzz_notebook.h.
#include "tests/templates/template_file_fuzz_notebook.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/command_routing.h"
#include "app/startup.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawing/tools/tool_palette.h"
#include "platform/alerts/alerts.h"
#include "platform/cf/locale.h"
#include "platform/events/events.h"
#include "platform/memory/fourcc.h"
#include "platform/menus/menu_events.h"
#include "prefs/prefs_file.h"
#include "sheet/cell_entry.h"

namespace templatefuzz {
namespace {

std::string home;

int16_t DefaultButton(const alerts::AlertInfo& alert, void*) { return alert.defaultItem; }

bool Command(const char (&command)[5]) {
  return HandleCommandFromMenu(ev::Command{menus::kCommandFromMenu, FourCC(command), 0, 1, 0}) == ev::kNoErr;
}

bool NewNotebook() { return Command("new ") && Command("CVNS") && GetCurrentDocumentWindow(); }

void CloseNotebooks() {
  for (int tries = 0; tries < 4 && GetCurrentDocumentWindow(); ++tries) {
    SetDirty(0);
    Command("clos");
  }
}

// At exit the program is shut down as a test's fixture shuts it down, so
// that the leak checker finds only what a load left behind.
void ShutDownAndRemoveHome() {
  CloseNotebooks();
  ShutDown();
  DisposeToolPaletteForTests();
  alerts::SetAlertAnswerer(nullptr, nullptr);
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
}

}  // namespace

bool StartNotebook() {
  const char* tmp = std::getenv("TEST_TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp/") + "/fuzz-template-file-XXXXXX";
  if (!mkdtemp(pattern.data())) return false;
  home = pattern;
  setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
  cf::SetCurrentLocale("en_US");
  alerts::SetAlertAnswerer(DefaultButton, nullptr);
  const bool started = InitThisApp() == 0;
  gFirstTimeThrough = false;
  // A notebook opened, closed and opened again makes what the program keeps
  // for the life of the process; registered after that, the shut-down at
  // exit runs before any of it is destroyed.
  const bool ready = started && NewNotebook() && FreshNotebook();
  std::atexit(ShutDownAndRemoveHome);
  return ready;
}

bool FreshNotebook() {
  CloseNotebooks();
  return !GetCurrentDocumentWindow() && NewNotebook();
}

const std::string& ScratchFile() {
  static const std::string path = home + "/input.qlo";
  return path;
}

}  // namespace templatefuzz
