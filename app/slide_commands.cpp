// The slide commands (see slide_commands.h).
#include "app/slide_commands.h"

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "app/sorter_hookup.h"
#include "app/sorter_services.h"
#include "app/view_commands.h"
#include "document/notebook_services.h"
#include "drawing/tools/name_dialog.h"
#include "drawing/window/draw_window.h"
#include "foundation/resstrings.h"
#include "prefs/prefs_file.h"
#include "sheet/cell_entry.h"
#include "sheet/sheet_display.h"

namespace {

// Runs the slide sorter's commands: editing, rebuilding, naming and exporting slides, with the
// checks that enable them. Apart from export, which walks the selected slides, and rebuilding all,
// they act on the sorter's current slide and reach its drawing through the page ID. Rebuilding and
// naming first commit the pending undo. Export switches a preference bit and Slide_Pict on for its
// duration, so its way out must put both back.
constexpr uint32_t kPrefsSlideExport = 0x200;
constexpr int16_t kNoSlide = -1;

// The order matters: flags and count are asked for only once a sorter window and a slide list are
// known to exist.
bool SlidesUsable() {
  return sorter::SorterWindow() && sorter::HasSlideList() &&
         !(sorter::ListFlags() & kSlideCommandsOff) && sorter::SlideCount() > 0;
}
int16_t Current() { return sorter::CurrentSlide(); }
void Commit() { sorter::CommitUndo(); }
std::string PText(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

constexpr int kMostNameTries = 1000;

// Where a further slide of an export to another graphics format goes: the
// folder and the extension of the file the first slide was saved as, named
// after the slide. A name is never one this export wrote already nor a file
// that is there (" 2", " 3" ... follow the name), and a slash in a slide's
// name stays in the name, so the file stays in the folder. Empty when no
// free name is found.
std::string FurtherSlidePath(const std::string& chosen, std::string name, int16_t slide,
                             const std::set<std::string>& written) {
  namespace fs = std::filesystem;
  const fs::path first(chosen);
  const std::string extension = first.extension().string();
  // A slash would be taken as a folder separator when the path is joined, so "Q1/Q2" becomes
  // "Q1-Q2".
  for (char& c : name)
    if (c == '/' || c == '\0') c = '-';
  // Names that cannot serve as a file name fall back to the slide's position counted from 1: index
  // 2 gives "Slide 3".
  if (name.empty() || name == "." || name == "..") name = "Slide " + std::to_string(slide + 1);
  for (int n = 1; n <= kMostNameTries; ++n) {
    const std::string stem = n == 1 ? name : name + " " + std::to_string(n);
    const std::string path = (first.parent_path() / (stem + extension)).string();
    std::error_code error;
    // A path whose existence cannot be determined counts as taken, so an error moves on to the
    // next number.
    if (!written.count(path) && !fs::exists(path, error) && !error) return path;
  }
  return std::string();
}

}  // namespace

int16_t SlideInSelected(MenuRef, MenuCommand) { return SlidesUsable() && Current() != kNoSlide ? 1 : 0; }

int16_t RebuildChk(MenuRef, MenuCommand command) {
  if (!SlidesUsable() || !SlideWindow(GetCurrentDocumentWindow())) return 0;
  // Rebuilding one slide also needs a SelectOrder of at least 1; rebuilding all does not.
  if (command == FourCC("RBPG") && !(sorter::SelectOrder() >= 1)) return 0;
  return 1;
}

int16_t FamilyDoubleClick(int16_t pageId) {
  int16_t item = sorter::FindTitleItem(pageId);
  // A page without a title entry answers 1 although nothing is shown; 0 is kept for a page that
  // could not be made or displayed.
  if (item < 0) return 1;
  WindowRef window = GetCurrentDocumentWindow();
  // If the first display fails, the title's ID is cleared, which makes the second pass create a
  // fresh page. Two failures end the attempt.
  for (int attempt = 0; attempt < 2; ++attempt) {
    int16_t page = sorter::TitlePageId(item);
    if (page <= 0) {
      DrawingRec* d = MakeNewEmptyDrawingWindow(GetCurrentNoteBook(), 0, 0);
      if (!d) return 0;
      page = d->id;
      sorter::SetTitlePageId(item, page);
    }
    if (DisplaySheet(window, page, -1)) return 1;
    // The title named a page that is gone: once more with a new one.
    sorter::SetTitlePageId(item, 0);
  }
  return 0;
}

int16_t EditSlideDo(MenuCommand) {
  int16_t slide = Current();
  if (slide == kNoSlide) return 1;
  int16_t page = sorter::SlidePageId(slide);
  // When the slide's page cannot be displayed, its title entry is used to find or make one.
  if (!DisplaySheet(GetCurrentDocumentWindow(), page, -1)) FamilyDoubleClick(page);
  // The slide is noted as modified on opening, whether or not an edit follows.
  sorter::NoteModifiedSlide(slide);
  return 1;
}

int16_t RebuildSlideDo(MenuCommand command) {
  // The undo is committed for whatever command arrives, even one that matches neither branch.
  Commit();
  if (command == FourCC("RBPG")) {
    int16_t slide = Current();
    if (slide != kNoSlide) {
      sorter::MakeThumbNailPict(slide);
      sorter::InvalSlide(slide, int16_t(2));
    }
  } else if (command == FourCC("RBAL")) {
    sorter::ScaleSorterSlides(int16_t(2), int16_t(1), sorter::Reduction());
  }
  return 1;
}

int16_t NameSlideDo(MenuCommand) {
  Commit();
  int16_t slide = Current();
  if (slide == kNoSlide)
    return 1;
  int16_t page = sorter::SlidePageId(slide);
  unsigned char title[64] = {0};
  sorter::GetPageTitle(page, title);
  // Cancelling leaves both names alone, but the pending undo has already been committed.
  if (!NameDialog(kSlideNameDialog, title, sizeof title)) return 1;
  sorter::SetPageTitle(page, title);
  unsigned char name[33];
  // The page title holds up to 63 bytes, the slide's own name only 32. A 40-byte title is stored
  // whole for the page and cut to its first 32 bytes here.
  name[0] = uint8_t(std::min<int>(title[0], 32));
  std::memcpy(name + 1, title + 1, name[0]);
  sorter::SetSlideName(slide, name);
  sorter::InvalSlide(slide, int16_t((sorter::ListFlags() & kSlideViewMode) ? 2 : 1));
  SetDirty(1);
  return 1;
}

int16_t DoSlideExport(MenuCommand command) {
  const bool eps = command == FourCC("EEPS"), pdf = command == FourCC("EPDF"), other = command == FourCC("EOTR");
  if (!(eps || pdf || other) || !HasSlideExport(&SlideExportServices::askSavePath))
    return 0;
  // The whole flags word is saved and put back after the loop, so any other flag changed meanwhile
  // is lost too. From here on, failures leave the loop by break, not return, to reach that
  // restore.
  uint32_t savedFlags = currentPrefs ? (*currentPrefs)->flags : 0;
  if (currentPrefs) (*currentPrefs)->flags |= kPrefsSlideExport;
  Slide_Pict = 1;
  StringPtr promptText = GetPString(kSlidePromptList, kSlideExportPrompt);
  const std::string prompt = promptText ? PText(promptText) : std::string();
  WindowRef window = sorter::SorterWindow();
  // Stays 0 when no slide is selected. A cancel or failure on a later slide also answers 0, though
  // files already written remain.
  int16_t result = 0;
  std::string destination;
  std::set<std::string> written;
  for (int16_t i = 0; i < sorter::SlideCount(); ++i) {
    if (!(sorter::SlideFlags(i) & kSlideSelected)) continue;
    unsigned char title[64] = {0};
    sorter::GetPageTitle(sorter::SlidePageId(i), title);
    std::string name = PText(title);
    std::string ext = CallSlideExport(&SlideExportServices::extensionFor, eps ? FourCC("EPSF") : FourCC("PDF "));
    // For another format no extension is added, since the file chosen in the dialog decides it.
    if (!other && !ext.empty()) name += "." + ext;
    std::string path;
    // EPS and PDF ask for a path for each slide; another format asks only for the first.
    if (other && !destination.empty()) {
      // One file a slide: the first slide's choice names the folder and the
      // format of the rest.
      path = FurtherSlidePath(destination, PText(title), i, written);
      if (path.empty()) {
        result = 0;
        break;
      }
    } else if (!CallSlideExport(&SlideExportServices::askSavePath, prompt, name, &path)) {
      result = 0;
      break;
    }
    // The path chosen for the first slide is recorded too, so a later slide of the same name gets
    // a numbered one.
    written.insert(path);
    sorter::UseSlideState(i);
    // A missing exporter answers -1 and so counts as a failure.
    int16_t err = eps ? CallSlideExportOr(int16_t(-1), &SlideExportServices::exportPS, window, path)
                      : CallSlideExportOr(int16_t(-1), &SlideExportServices::exportPDF, window, path,
                                          int16_t(other ? 1 : 0));
    // Restored before the result is looked at, so a failed export does not leave the slide's state
    // in use.
    sorter::RestoreState();
    if (other && destination.empty()) destination = path;
    result = err == 0 ? 1 : 0;
    if (!result) break;
  }
  if (currentPrefs) (*currentPrefs)->flags = savedFlags;
  Slide_Pict = 0;
  return result;
}
