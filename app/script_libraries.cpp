// Template libraries opened and closed from outside (see script_libraries.h).
#include "app/script_libraries.h"

#include "foundation/bundle_folders.h"
#include "foundation/dispatch.h"
#include "platform/cf/locale.h"
#include "platform/files/file_records.h"
#include "templates/library_open.h"
#include "templates/library_window.h"

// Places a plain library name beside the application package, and opens or closes library windows
// by it. An absolute or empty name comes back unchanged; any other replaces the last part of the
// package path, so with /opt/App the name Set gives /opt/Set.
std::string ScriptLibraryPath(const std::string& name) {
  if (name.empty() || name[0] == '/') return name;
  files::Spec package{};
  if (GetAppPackageFSSpec(&package) != kNoErr) return std::string();
  const std::string path = files::SpecPath(package);
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  return path.substr(0, slash + 1) + name;
}

int16_t OpenScriptLibrary(const std::string& name) {
  const std::string path = ScriptLibraryPath(name);
  // An empty path, from an empty name or no package folder, answers 0 without trying to open.
  return path.empty() ? int16_t(0) : OpenALibrary(path);
}

void CloseALibrary(const std::string& name) {
  const std::string title = LibraryTitle(name);
  if (title.empty()) return;
  for (WindowRef w : LibraryWindows())
    if (cf::EqualIgnoringCase(win::GetWindowTitle(w), title)) {
      LibClass(kMsgClose, intptr_t(w), 0);
      return;
    }
}
