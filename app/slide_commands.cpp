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
  return S().sorterWindow && S().sorterWindow() && S().hasSlideList && S().hasSlideList() &&
         !(S().listFlags() & kSlideCommandsOff) && S().slideCount() > 0;
}
int16_t Current() { return S().currentSlide ? S().currentSlide() : kNoSlide; }
void Commit() {
  if (S().commitUndo) S().commitUndo();
}
std::string PText(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

}  // namespace

int16_t SlideInSelected(MenuRef, MenuCommand) { return SlidesUsable() && Current() != kNoSlide ? 1 : 0; }

int16_t RebuildChk(MenuRef, MenuCommand command) {
  if (!SlidesUsable() || !SlideWindow(GetCurrentDocumentWindow())) return 0;
  if (command == FourCC("RBPG") && !(S().selectOrder && S().selectOrder() >= 1)) return 0;
  return 1;
}

int16_t FamilyDoubleClick(int16_t pageId) {
  if (!S().findTitleItem) return 1;
  int16_t item = S().findTitleItem(pageId);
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
  if (slide == kNoSlide || !S().slidePageId) return 1;
  int16_t page = S().slidePageId(slide);
  if (!DisplaySheet(GetCurrentDocumentWindow(), page, -1)) FamilyDoubleClick(page);
  if (S().noteModifiedSlide) S().noteModifiedSlide(slide);
  return 1;
}

int16_t RebuildSlideDo(MenuCommand command) {
  Commit();
  if (command == FourCC("RBPG")) {
    int16_t slide = Current();
    if (slide != kNoSlide && S().makeThumbNailPict) {
      S().makeThumbNailPict(slide);
      if (S().invalSlide) S().invalSlide(slide, 2);
    }
  } else if (command == FourCC("RBAL") && S().scaleSorterSlides && S().reduction) {
    S().scaleSorterSlides(2, 1, S().reduction());
  }
  return 1;
}

int16_t NameSlideDo(MenuCommand) {
  Commit();
  int16_t slide = Current();
  if (slide == kNoSlide || !S().getPageTitle || !S().setPageTitle) return 1;
  int16_t page = S().slidePageId(slide);
  unsigned char title[64] = {0};
  S().getPageTitle(page, title);
  if (!NameDialog(kSlideNameDialog, title, sizeof title)) return 1;
  S().setPageTitle(page, title);
  unsigned char name[33];
  name[0] = uint8_t(std::min<int>(title[0], 32));
  std::memcpy(name + 1, title + 1, name[0]);
  if (S().setSlideName) S().setSlideName(slide, name);
  if (S().invalSlide) S().invalSlide(slide, (S().listFlags() & kSlideViewMode) ? 2 : 1);
  SetDirty(1);
  return 1;
}

int16_t DoSlideExport(MenuCommand command) {
  const SlideExportServices& x = SlideExport();
  const bool eps = command == FourCC("EEPS"), pdf = command == FourCC("EPDF"), other = command == FourCC("EOTR");
  if (!(eps || pdf || other) || !x.askSavePath || !S().slideCount) return 0;
  uint32_t savedFlags = currentPrefs ? (*currentPrefs)->flags : 0;
  if (currentPrefs) (*currentPrefs)->flags |= kPrefsSlideExport;
  Slide_Pict = 1;
  StringPtr promptText = GetPString(kSlidePromptList, kSlideExportPrompt);
  const std::string prompt = promptText ? PText(promptText) : std::string();
  WindowRef window = S().sorterWindow ? S().sorterWindow() : 0;
  int16_t result = 0;
  std::string destination;
  for (int16_t i = 0; i < S().slideCount(); ++i) {
    if (!(S().slideFlags(i) & kSlideSelected)) continue;
    unsigned char title[64] = {0};
    if (S().getPageTitle) S().getPageTitle(S().slidePageId(i), title);
    std::string name = PText(title);
    std::string ext = x.extensionFor ? x.extensionFor(eps ? FourCC("EPSF") : FourCC("PDF ")) : std::string();
    if (!other && !ext.empty()) name += "." + ext;
    std::string path;
    if (other && !destination.empty()) {
      path = destination;
    } else if (!x.askSavePath(prompt, name, &path)) {
      result = 0;
      break;
    }
    if (S().useSlideState) S().useSlideState(i);
    int16_t err = eps ? (x.exportPS ? x.exportPS(window, path) : -1)
                      : (x.exportPDF ? x.exportPDF(window, path, other ? 1 : 0) : -1);
    if (S().restoreState) S().restoreState();
    if (other) destination = path;
    result = err == 0 ? 1 : 0;
    if (!result) break;
  }
  if (currentPrefs) (*currentPrefs)->flags = savedFlags;
  Slide_Pict = 0;
  return result;
}
