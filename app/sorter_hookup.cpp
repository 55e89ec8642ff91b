// The sorter's entries for the shell (see sorter_hookup.h).
#include "app/sorter_hookup.h"

#include <cstring>

#include "app/common_checks.h"
#include "app/print_commands.h"
#include "app/sorter_services.h"
#include "app/view_commands.h"
#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "outline/outline_data.h"
#include "outline/outline_pages.h"
#include "platform/print/print_dialog.h"
#include "presentation/handout_dialog.h"
#include "presentation/slide_class.h"
#include "presentation/slide_list.h"
#include "presentation/slide_pictures.h"
#include "presentation/sorter_clicks.h"
#include "presentation/sorter_class.h"
#include "presentation/sorter_undo.h"
#include "sheet/sheet_services.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"

namespace {

const SlideDataRec* Slide(int16_t index) { return SlideAt(gSorterList, index); }

uint32_t heldState = 0;            // the sorter window's own state while it takes a slide's

int16_t FindTitleItem(int16_t pageId) {
  for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) {
    const OutlineItemRec* item = OutlineItemAt(gOut, i);
    if (item->level == 0 && item->pageID == uint16_t(pageId)) return i;
  }
  return -1;
}

void InstallSorterServices() {
  SorterServices s = Sorter();
  s.sorterWindow = [] { return SlideSorterWindow; };
  s.hasSlideList = [] { return SorterHeader(gSorterList) != nullptr; };
  s.listFlags = []() -> uint16_t { return SorterHeader(gSorterList) ? SorterHeader(gSorterList)->flags : 0; };
  s.slideCount = [] { return SlideListCount(gSorterList); };
  s.currentSlide = []() -> int16_t {
    const SorterDataRec* h = SorterHeader(gSorterList);
    return h && h->currentSlide >= 0 && h->currentSlide < SlideListCount(gSorterList) ? h->currentSlide : -1;
  };
  s.commitUndo = [] { CommitUndo(SlideSorterWindow); };
  // The thumbnail scale as a reduction: its divisor the scale's numerator,
  // its steps the denominator.
  s.reduction = []() -> uint32_t {
    const SorterDataRec* h = SorterHeader(gSorterList);
    return h ? MakeReduction(h->scaleNumerator, h->scaleDenominator) : kDefaultReduction;
  };
  s.setReduction = [](uint32_t reduction) {
    if (SorterDataRec* h = SorterHeader(gSorterList)) {
      h->scaleNumerator = int16_t(reduction & 0xFFFF);
      h->scaleDenominator = int16_t(reduction >> 16);
    }
  };
  s.scaleSorterSlides = [](int16_t, int16_t, uint32_t reduction) {
    ScaleSorterSlides(int16_t(reduction & 0xFFFF), int16_t(reduction >> 16));
  };
  s.setSlideName = [](int16_t i, const unsigned char* name) {
    if (SlideDataRec* slide = SlideAt(gSorterList, i)) {
      uint8_t length = name[0] > 32 ? 32 : name[0];
      slide->name[0] = length;
      std::memcpy(slide->name + 1, name + 1, length);
    }
  };
  s.slideFlags = [](int16_t i) -> uint16_t { return Slide(i) ? Slide(i)->flags : 0; };
  s.slidePageId = [](int16_t i) -> int16_t { return Slide(i) ? int16_t(Slide(i)->pageID) : 0; };
  s.makeThumbNailPict = [](int16_t i) {
    SlideDataRec* slide = SlideAt(gSorterList, i);
    if (!slide) return;
    Handle picture(slide->thumbnail);
    MakeThumbNailPict(slide, &picture);
    if ((slide = SlideAt(gSorterList, i))) slide->thumbnail = picture.ref;
  };
  s.invalSlide = [](int16_t i, int16_t form) { InvalSlide(SlideSorterWindow, i, i, form); };
  s.selectOrder = [] { return int16_t(selectOrder - 1); };
  s.setCurrentSlide = [](int16_t i) {
    if (SorterDataRec* h = SorterHeader(gSorterList)) h->currentSlide = i;
  };
  s.noteModifiedSlide = [](int16_t i) { whichSlideModified = i; };
  s.useSlideState = [](int16_t i) {
    const SlideDataRec* slide = Slide(i);
    if (!slide || !SlideSorterWindow || !slide->pageState || slide->pageState == kNoWindowState) return;
    heldState = win::GetWRefCon(SlideSorterWindow);
    win::SetWRefCon(SlideSorterWindow, slide->pageState);
  };
  s.restoreState = [] {
    if (SlideSorterWindow && heldState) win::SetWRefCon(SlideSorterWindow, heldState);
    heldState = 0;
  };
  s.findTitleItem = FindTitleItem;
  s.titlePageId = [](int16_t item) -> int16_t {
    const OutlineItemRec* r = OutlineItemAt(gOut, item);
    return r ? int16_t(r->pageID) : 0;
  };
  s.setTitlePageId = [](int16_t item, int16_t pageId) {
    if (OutlineItemRec* r = OutlineItemAt(gOut, item)) r->pageID = uint16_t(pageId);
  };
  s.getPageTitle = [](int16_t pageId, unsigned char* title) { GetOutlinerPTitle(title, 64, pageId); };
  s.setPageTitle = [](int16_t pageId, const unsigned char* title) { SetOutlinerPTitle(title, 64, pageId); };
  SetSorterServices(&s);
}

}  // namespace

int16_t ViewMenuSorterCheck(MenuRef menu, MenuCommand command) {
  return LoadedDocCheck(menu, command) ? 1 : 0;
}

int16_t ViewMenuSorter(MenuCommand command) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window) return 1;
  GotoSorterView(window);
  ClassProc now = GetWindowClassProc(window);
  if (now != SorterClass && now != ClassProc(SlideClass)) return 1;
  SwitchSorterView(window, command == FourCC("GOTH") ? ClassProc(SlideClass) : SorterClass);
  return 1;
}

void InstallSorterHookup() {
  InstallSorterServices();
  DataSheetServices sheet = DataSheet();
  // The strip's sorter pop-up: its first item the thumbnails, its second
  // the list.
  sheet.viewMenuSorter = [](int16_t item) { ViewMenuSorter(item == 1 ? FourCC("GOTH") : FourCC("GOLS")); };
  SetDataSheetServices(&sheet);
  // The print dialog of a sorter view offers the handout settings.
  static const prt::PrintDialogButton handout{kSlideContextPrefix, "Handout\u2026", [] { HandoutSetupDlg(); }};
  prt::SetPrintDialogButton(&handout);
}
