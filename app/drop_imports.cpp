// Dropped files and movies (see drop_imports.h).
#include "app/drop_imports.h"

#include "app/import_commands.h"
#include "app/shell_services.h"
#include "app/startup.h"
#include "app/suspend.h"
#include "drawing/elements/movie_files.h"
#include "drawing/elements/movie_info.h"
#include "drawing/window/drop_receive.h"
#include "drawing/window/file_kinds.h"
#include "platform/gtk/desktop.h"
#include "ui/dialogs/document_info.h"

namespace {

// The import driver the drop code hands dropped files to; movie files are
// taken by the movie import instead while movies run.
void (*stOtherImports)(WindowRef, int16_t, const FileFlavor&) = nullptr;
void ImportDroppedFile(WindowRef window, int16_t service, const FileFlavor& file) {
  if (service == kServiceMovie && QuickTimeAvail) {
    ImportMoovDo(window, file.path);
    return;
  }
  if (stOtherImports) stOtherImports(window, service, file);
}

bool IsFrontProcess() { return gSuspendEvtReceived == 0; }
void BringToFront(WindowRef window) { desk::PresentWindow(window); }
void MakeMovieElement(WindowRef window, Handle movie, Point at) { MakeMovieObjectFromScrap(window, movie, at); }
void ShowMovieList() { GetQuickTimeInfo(0); }

}  // namespace

void InstallDropImports() {
  stOtherImports = ImportDroppedData;
  DropServices drops = DropServicesNow();
  drops.doImports = ImportDroppedFile;
  drops.isFrontProcess = IsFrontProcess;
  drops.bringToFront = BringToFront;
  SetDropServices(&drops);
}

void InstallMovieImports() {
  DropServices drops = DropServicesNow();
  drops.makeMovieElement = MakeMovieElement;
  if (drops.doImports != ImportDroppedFile) stOtherImports = drops.doImports;
  drops.doImports = ImportDroppedFile;
  SetDropServices(&drops);
  DocumentInfoServices info{};
  info.showMovieList = ShowMovieList;
  SetDocumentInfoServices(&info);
}
