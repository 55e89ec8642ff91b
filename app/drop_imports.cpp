// Dropped files and movies (see drop_imports.h).
#include "app/drop_imports.h"

#include "app/import_commands.h"
#include "app/startup_globals.h"
#include "app/suspend.h"
#include "drawing/elements/movie_files.h"
#include "drawing/elements/movie_info.h"
#include "drawing/window/drop_receive.h"
#include "drawing/window/file_kinds.h"
#include "platform/gtk/desktop.h"
#include "templates/library_items.h"
#include "templates/library_window.h"
#include "templates/templates_install.h"
#include "text/elements/font_info_window.h"
#include "ui/dialogs/document_info.h"

namespace {

// The import driver the drop code hands dropped files to; movie files are
// taken by the movie import instead while movies run.
void ImportDroppedFile(WindowRef window, int16_t service, const FileFlavor& file) {
  if (service == kServiceMovie && QuickTimeAvail) {
    ImportMoovDo(window, file.path);
    return;
  }
  ImportDroppedData(window, service, file);
}

bool IsFrontProcess() { return gSuspendEvtReceived == 0; }
// The desktop (its window manager) raises the program with the window in front.
void PresentOnDesktop(WindowRef window) { desk::PresentWindow(window); }
void MakeMovieElement(WindowRef window, Handle movie, Point at) { MakeMovieObjectFromScrap(window, movie, at); }
void ShowMovieList() { GetQuickTimeInfo(0); }
void ReselectStartItem(WindowRef library) {
  if (IsLibraryWindow(library) && StartLibItem >= 0) SelectLibItem(library, StartLibItem);
}

}  // namespace

void InstallDropServices() {
  static DropServices s{};
  s.doImports = ImportDroppedFile;
  s.libraryDrop = LibraryDrop;
  s.isFrontProcess = IsFrontProcess;
  s.librarySlide = drop_entry::LibrarySlide;
  // Dropped movies become movie elements only while movies run.
  s.makeMovieElement = QuickTimeAvail ? MakeMovieElement : nullptr;
  s.bringToFront = PresentOnDesktop;
  s.reselectStartItem = ReselectStartItem;
  SetDropServices(&s);
}

void InstallDocumentInfoServices() {
  static DocumentInfoServices s{};
  // The movie list comes with movies.
  s.showMovieList = QuickTimeAvail ? ShowMovieList : nullptr;
  s.showFontList = ShowFontInfo;
  SetDocumentInfoServices(&s);
}
