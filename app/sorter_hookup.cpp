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

// Callers test the result for null, which stands for no such record.
const SlideDataRec* Slide(int16_t index) { return SlideAt(gSorterList, index); }

// Zero means nothing is held, so RestoreState then leaves the window alone.
uint32_t heldState = 0;            // the sorter window's own state while it takes a slide's

}  // namespace

namespace sorter {

WindowRef SorterWindow() { return SlideSorterWindow; }
bool HasSlideList() { return SorterHeader(gSorterList) != nullptr; }
uint16_t ListFlags() { return SorterHeader(gSorterList) ? SorterHeader(gSorterList)->flags : 0; }
int16_t SlideCount() { return SlideListCount(gSorterList); }
int16_t CurrentSlide() {
  const SorterDataRec* h = SorterHeader(gSorterList);
  // The stored index is checked against the list's present length: with 5 slides, 0 to 4 pass,
  // while 5 or a negative value answers -1.
  return h && h->currentSlide >= 0 && h->currentSlide < SlideListCount(gSorterList) ? h->currentSlide : -1;
}
// The leading :: reaches the global function; inside this namespace the plain name would find this
// wrapper.
void CommitUndo() { ::CommitUndo(SlideSorterWindow); }
// The thumbnail scale as a reduction: its divisor the scale's numerator,
// its steps the denominator.
uint32_t Reduction() {
  const SorterDataRec* h = SorterHeader(gSorterList);
  return h ? MakeReduction(h->scaleNumerator, h->scaleDenominator) : kDefaultReduction;
}
// The low half goes to the numerator and the high half to the denominator: 0x00040001 stores 1 and
// 4. Only the header changes here; nothing is laid out or redrawn.
void SetReduction(uint32_t reduction) {
  if (SorterDataRec* h = SorterHeader(gSorterList)) {
    h->scaleNumerator = int16_t(reduction & 0xFFFF);
    h->scaleDenominator = int16_t(reduction >> 16);
  }
}
// Mode and redraw are ignored; the reduction is split as in SetReduction and its two halves are
// passed on.
void ScaleSorterSlides(int16_t, int16_t, uint32_t reduction) {
  ::ScaleSorterSlides(int16_t(reduction & 0xFFFF), int16_t(reduction >> 16));
}
uint16_t SlideFlags(int16_t index) { return Slide(index) ? Slide(index)->flags : 0; }
int16_t SlidePageId(int16_t index) { return Slide(index) ? int16_t(Slide(index)->pageID) : 0; }
void SetSlideName(int16_t index, const unsigned char* name) {
  if (SlideDataRec* slide = SlideAt(gSorterList, index)) {
    // A name of 40 characters is stored as its first 32, with 32 as the length byte; bytes after a
    // shorter name keep their old content.
    uint8_t length = name[0] > 32 ? 32 : name[0];
    slide->name[0] = length;
    std::memcpy(slide->name + 1, name + 1, length);
  }
}
void MakeThumbNailPict(int16_t index) {
  SlideDataRec* slide = SlideAt(gSorterList, index);
  if (!slide) return;
  Handle picture(slide->thumbnail);
  ::MakeThumbNailPict(slide, &picture);
  // The record is looked up again after the drawing call, so the store does not depend on the list
  // having stayed in place.
  if ((slide = SlideAt(gSorterList, index))) slide->thumbnail = picture.ref;
}
void InvalSlide(int16_t index, int16_t form) { ::InvalSlide(SlideSorterWindow, index, index, form); }
// The counter runs one ahead of the selection: 4 means three slides are selected.
int16_t SelectOrder() { return int16_t(selectOrder - 1); }
void NoteModifiedSlide(int16_t index) { whichSlideModified = index; }
void UseSlideState(int16_t index) {
  const SlideDataRec* slide = Slide(index);
  // On any of these exits heldState is untouched, so a following RestoreState has nothing to put
  // back.
  if (!slide || !SlideSorterWindow || !slide->pageState || slide->pageState == kNoWindowState) return;
  // There is room for one state only, so RestoreState must come before the next UseSlideState;
  // otherwise a slide's state would replace the window's own.
  heldState = win::GetWRefCon(SlideSorterWindow);
  win::SetWRefCon(SlideSorterWindow, slide->pageState);
}
void RestoreState() {
  if (SlideSorterWindow && heldState) win::SetWRefCon(SlideSorterWindow, heldState);
  // Cleared so that a second call does not set an old state again.
  heldState = 0;
}
int16_t FindTitleItem(int16_t pageId) {
  for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) {
    const OutlineItemRec* item = OutlineItemAt(gOut, i);
    // The record's page ID is unsigned, so the argument is cast to match: -2 is compared as 65534.
    // The first matching title wins.
    if (item->level == 0 && item->pageID == uint16_t(pageId)) return i;
  }
  return -1;
}
int16_t TitlePageId(int16_t item) {
  const OutlineItemRec* r = OutlineItemAt(gOut, item);
  return r ? int16_t(r->pageID) : 0;
}
void SetTitlePageId(int16_t item, int16_t pageId) {
  if (OutlineItemRec* r = OutlineItemAt(gOut, item)) r->pageID = uint16_t(pageId);
}
// The caller's buffer must hold 64 bytes.
void GetPageTitle(int16_t pageId, unsigned char* title) { GetOutlinerPTitle(title, 64, pageId); }
void SetPageTitle(int16_t pageId, const unsigned char* title) { SetOutlinerPTitle(title, 64, pageId); }

}  // namespace sorter

int16_t ViewMenuSorterCheck(MenuRef menu, MenuCommand command) {
  return LoadedDocCheck(menu, command) ? 1 : 0;
}

int16_t ViewMenuSorter(MenuCommand command) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window) return 1;
  GotoSorterView(window);
  // The class is read after the move to the sorter view, so a window that did not arrive there is
  // not switched.
  ClassProc now = GetWindowClassProc(window);
  if (now != SorterClass && now != ClassProc(SlideClass)) return 1;
  SwitchSorterView(window, command == FourCC("GOTH") ? ClassProc(SlideClass) : SorterClass);
  return 1;
}

namespace sheet_entry {

// The strip's sorter pop-up: its first item the thumbnails, its second
// the list.
void ViewMenuSorter(int16_t item) { ::ViewMenuSorter(item == 1 ? FourCC("GOTH") : FourCC("GOLS")); }

}  // namespace sheet_entry
