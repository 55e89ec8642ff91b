// The slide commands (see slide_commands.h).
#include "app/slide_commands.h"

#include <cstring>
#include <string>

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

constexpr uint32_t kPrefsSlideExport = 0x200;
constexpr int16_t kNoSlide = -1;

const SorterServices& S() { return Sorter(); }
bool SlidesUsable() {
  return CallSorter(&SorterServices::sorterWindow) && CallSorter(&SorterServices::hasSlideList) &&
         !(S().listFlags() & kSlideCommandsOff) && S().slideCount() > 0;
}
int16_t Current() { return CallSorterOr(kNoSlide, &SorterServices::currentSlide); }
void Commit() { CallSorter(&SorterServices::commitUndo); }
std::string PText(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

}  // namespace

int16_t SlideInSelected(MenuRef, MenuCommand) { return SlidesUsable() && Current() != kNoSlide ? 1 : 0; }

int16_t RebuildChk(MenuRef, MenuCommand command) {
  if (!SlidesUsable() || !SlideWindow(GetCurrentDocumentWindow())) return 0;
  if (command == FourCC("RBPG") && !(CallSorter(&SorterServices::selectOrder) >= 1)) return 0;
  return 1;
}

int16_t FamilyDoubleClick(int16_t pageId) {
  if (!HasSorter(&SorterServices::findTitleItem)) return 1;
  int16_t item = CallSorter(&SorterServices::findTitleItem, pageId);
  if (item < 0) return 1;
  WindowRef window = GetCurrentDocumentWindow();
  for (int attempt = 0; attempt < 2; ++attempt) {
    int16_t page = S().titlePageId(item);
    if (page <= 0) {
      DrawingRec* d = MakeNewEmptyDrawingWindow(GetCurrentNoteBook(), 0, 0);
      if (!d) return 0;
      page = d->id;
      S().setTitlePageId(item, page);
    }
    if (DisplaySheet(window, page, -1)) return 1;
    // The title named a page that is gone: once more with a new one.
    S().setTitlePageId(item, 0);
  }
  return 0;
}

int16_t EditSlideDo(MenuCommand) {
  int16_t slide = Current();
  if (slide == kNoSlide || !HasSorter(&SorterServices::slidePageId)) return 1;
  int16_t page = CallSorter(&SorterServices::slidePageId, slide);
  if (!DisplaySheet(GetCurrentDocumentWindow(), page, -1)) FamilyDoubleClick(page);
  CallSorter(&SorterServices::noteModifiedSlide, slide);
  return 1;
}

int16_t RebuildSlideDo(MenuCommand command) {
  Commit();
  if (command == FourCC("RBPG")) {
    int16_t slide = Current();
    if (slide != kNoSlide && HasSorter(&SorterServices::makeThumbNailPict)) {
      CallSorter(&SorterServices::makeThumbNailPict, slide);
      CallSorter(&SorterServices::invalSlide, slide, int16_t(2));
    }
  } else if (command == FourCC("RBAL") && HasSorter(&SorterServices::reduction)) {
    CallSorter(&SorterServices::scaleSorterSlides, int16_t(2), int16_t(1), CallSorter(&SorterServices::reduction));
  }
  return 1;
}

int16_t NameSlideDo(MenuCommand) {
  Commit();
  int16_t slide = Current();
  if (slide == kNoSlide || !HasSorter(&SorterServices::getPageTitle) || !HasSorter(&SorterServices::setPageTitle))
    return 1;
  int16_t page = S().slidePageId(slide);
  unsigned char title[64] = {0};
  CallSorter(&SorterServices::getPageTitle, page, title);
  if (!NameDialog(kSlideNameDialog, title, sizeof title)) return 1;
  CallSorter(&SorterServices::setPageTitle, page, title);
  unsigned char name[33];
  name[0] = uint8_t(std::min<int>(title[0], 32));
  std::memcpy(name + 1, title + 1, name[0]);
  CallSorter(&SorterServices::setSlideName, slide, name);
  if (HasSorter(&SorterServices::invalSlide))
    CallSorter(&SorterServices::invalSlide, slide, int16_t((S().listFlags() & kSlideViewMode) ? 2 : 1));
  SetDirty(1);
  return 1;
}

int16_t DoSlideExport(MenuCommand command) {
  const bool eps = command == FourCC("EEPS"), pdf = command == FourCC("EPDF"), other = command == FourCC("EOTR");
  if (!(eps || pdf || other) || !HasSlideExport(&SlideExportServices::askSavePath) ||
      !HasSorter(&SorterServices::slideCount))
    return 0;
  uint32_t savedFlags = currentPrefs ? (*currentPrefs)->flags : 0;
  if (currentPrefs) (*currentPrefs)->flags |= kPrefsSlideExport;
  Slide_Pict = 1;
  StringPtr promptText = GetPString(kSlidePromptList, kSlideExportPrompt);
  const std::string prompt = promptText ? PText(promptText) : std::string();
  WindowRef window = CallSorter(&SorterServices::sorterWindow);
  int16_t result = 0;
  std::string destination;
  for (int16_t i = 0; i < S().slideCount(); ++i) {
    if (!(S().slideFlags(i) & kSlideSelected)) continue;
    unsigned char title[64] = {0};
    if (HasSorter(&SorterServices::getPageTitle)) CallSorter(&SorterServices::getPageTitle, S().slidePageId(i), title);
    std::string name = PText(title);
    std::string ext = CallSlideExport(&SlideExportServices::extensionFor, eps ? FourCC("EPSF") : FourCC("PDF "));
    if (!other && !ext.empty()) name += "." + ext;
    std::string path;
    if (other && !destination.empty()) {
      path = destination;
    } else if (!CallSlideExport(&SlideExportServices::askSavePath, prompt, name, &path)) {
      result = 0;
      break;
    }
    CallSorter(&SorterServices::useSlideState, i);
    int16_t err = eps ? CallSlideExportOr(int16_t(-1), &SlideExportServices::exportPS, window, path)
                      : CallSlideExportOr(int16_t(-1), &SlideExportServices::exportPDF, window, path,
                                          int16_t(other ? 1 : 0));
    CallSorter(&SorterServices::restoreState);
    if (other) destination = path;
    result = err == 0 ? 1 : 0;
    if (!result) break;
  }
  if (currentPrefs) (*currentPrefs)->flags = savedFlags;
  Slide_Pict = 0;
  return result;
}
