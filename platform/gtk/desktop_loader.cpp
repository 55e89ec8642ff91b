// The program's side of the display backend: desktop.h's procedures, which
// load the backend's module the first time the program starts on a desktop
// and hand every call on to it. Until then (and always in a headless
// program) the backend is not running: Running and ProgramInFront answer
// false, PresentWindow fails and Stop does nothing.
//
// The module is looked for beside the program (the build tree), then in the
// program's own library folder of an installed tree (bin/../lib/quillplot).
// Once loaded it stays: GTK cannot be unloaded.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/files/files.h"
#include "platform/gtk/desktop_module.h"

namespace desk {
namespace {

const ModuleProcs* gProcs = nullptr;
DropProc gDropProc = nullptr;

constexpr const char* kModuleName = "quillplot-desktop.so";

// The module's table, loading it if it is not yet; null (with the reason
// on standard error) when it cannot be loaded.
const ModuleProcs* Module() {
  if (gProcs) return gProcs;
  std::string folder;
  files::FindFolder(files::Folder::kApplication, false, &folder);
  std::string reasons;
  for (const std::string& path : {folder + "/" + kModuleName, folder + "/../lib/quillplot/" + kModuleName}) {
    if (access(path.c_str(), R_OK) != 0) continue;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      const char* why = dlerror();
      reasons += std::string(reasons.empty() ? "" : "; ") + (why ? why : path);
      continue;
    }
    auto entry = reinterpret_cast<const ModuleProcs* (*)()>(dlsym(module, QP_DESKTOP_MODULE_ENTRY));
    if (entry) gProcs = entry();
    if (gProcs) return gProcs;
    reasons += std::string(reasons.empty() ? "" : "; ") + path + " has no entry";
  }
  std::fprintf(stderr, "the desktop module cannot be loaded: %s\n",
               reasons.empty() ? (std::string(kModuleName) + " not found beside the program").c_str() : reasons.c_str());
  return nullptr;
}

}  // namespace

bool Start() {
  const ModuleProcs* m = Module();
  if (!m) return false;
  m->setDropProc(gDropProc);
  return m->start();
}

void Stop() {
  if (gProcs) gProcs->stop();
}

bool Running() { return gProcs && gProcs->running(); }

void CancelSystemDialogs() {
  if (gProcs) gProcs->cancelSystemDialogs();
}

void SetDropProc(DropProc proc) {
  gDropProc = proc;
  if (gProcs) gProcs->setDropProc(proc);
}

bool ProgramInFront() { return gProcs && gProcs->programInFront(); }

bool PresentWindow(WindowRef window) { return gProcs && gProcs->presentWindow(window); }

}  // namespace desk
