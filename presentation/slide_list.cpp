// The slide list of the sorter sheet (see slide_list.h).
#include "presentation/slide_list.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "foundation/memreserve.h"
#include "foundation/unitext.h"
#include "outline/outline_data.h"
#include "outline/outline_families.h"
#include "outline/outline_pages.h"
#include "platform/graphics/port.h"
#include "platform/text/port_text.h"
#include "presentation/outliner_class.h"
#include "sheet/cell_entry.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/window_state.h"
#include "drawing/window/draw_window.h"

// A starting value that holds until MeasureListFont measures the list's real font.
int16_t gCharWidth = 6;
// The order number after the last one given out: MoveSlides looks for 1 up to selectOrder - 1, so
// 1 means that no slide has an order.
int16_t selectOrder = 1;
WindowRef SlideSorterWindow = 0;

namespace {

constexpr int16_t kSheetNameList = 1299, kSorterSheetName = 27;
constexpr int16_t kTransName = 3, kTransSecondName = 5;

SheetRec* SorterSheetOf(Handle notebook) {
  int16_t id = GetSorterID(notebook);
  return id > 0 ? SheetToPtr(notebook, id) : nullptr;
}

void FreePictures(SlideDataRec* slide) {
  DeleteHandle(Handle(slide->thumbnail));
  DeleteHandle(Handle(slide->picture2));
  // Cleared at once, so that a second call on the same record cannot free the handles twice.
  slide->thumbnail = slide->picture2 = 0;
}

// The page's size in whole points from its window state record; false when
// it has none.
bool PageSize(uint32_t state, int32_t* height, int32_t* width) {
  // Both 0 and kNoWindowState stand for a page without a window state. The size is checked too,
  // since the block is read as a WStateData next; on false the outputs are left untouched.
  Handle h(state);
  if (state == 0 || state == kNoWindowState || !IsValidHdl(h) || mem::GetSize(h) < int32_t(sizeof(WStateData)))
    return false;
  // The values stay in large coordinates; callers divide them by kLargeOnePoint to get points.
  const WStateData* s = reinterpret_cast<const WStateData*>(*h);
  *height = s->pageHeight;
  *width = s->pageWidth;
  return true;
}

// The width of a row of the window's list.
int32_t RowWidth(WindowRef window) {
  const WStateData* s = WindowStatePtr(window);
  return s ? s->drawingWidth : 0;
}

void CopyPString(uint8_t* dest, const uint8_t* source, int16_t max) {
  // dest needs room for max + 1 bytes, as the length byte comes first. A name of 40 characters
  // with max 32 is cut to 32, and the length byte says so.
  uint8_t length = std::min<uint8_t>(source[0], uint8_t(max));
  dest[0] = length;
  std::memcpy(dest + 1, source + 1, length);
}

void PutListString(uint8_t* dest, int16_t list, int16_t item, int16_t max) {
  // The buffer starts as an empty string, so a lookup that writes nothing gives an empty name.
  uint8_t text[256] = {0};
  QPGetIndString(text, list, item);
  CopyPString(dest, text, max);
}

// Keeps the transition count within the entries the handle holds and gives
// an empty list its one default entry.
void InitTransitions(Handle trans) {
  if (!IsValidHdl(trans)) return;
  if (mem::GetSize(trans) < kTransHeadSize && mem::SetSize(trans, kTransHeadSize) != 0) return;
  int16_t count;
  std::memcpy(&count, *trans + 2, sizeof count);
  // Only whole entries count. A stored count of 5 in a handle with room for 3 becomes 3, and a
  // negative one becomes 0.
  int32_t held = (mem::GetSize(trans) - kTransHeadSize) / int32_t(sizeof(SlideTransRec));
  if (count < 0 || count > held) count = int16_t(std::min<int32_t>(std::max<int16_t>(count, 0), held));
  if (count == 0) {
    // The handle grows before anything is written, so a failure leaves it as it was.
    if (mem::SetSize(trans, kTransHeadSize + int32_t(sizeof(SlideTransRec))) != 0) return;
    SlideTransRec entry{};
    PutListString(entry.name, kSorterStrings, kTransName, 32);
    const uint16_t settings[5] = {110, 1, 1, 10, 0};
    std::memcpy(entry.settings, settings, sizeof settings);
    PutListString(entry.name2, kSorterStrings, kTransSecondName, 32);
    // The block's address is taken only after the resize, which may have moved it.
    Ptr list = *trans;
    if (!list) return;
    std::memcpy(list + kTransHeadSize, &entry, sizeof entry);
    count = 1;
  }
  std::memcpy(*trans + 2, &count, sizeof count);
}


}  // namespace

void MeasureListFont(WindowRef window, SorterDataRec* h) {
  // The port is changed and not put back here; a caller that needs its own port saves it first, as
  // InitNewSorter does. The current port must be the window's, because font measurements are made
  // in it.
  gfx::SetPort(win::GetWindowPort(window));
  gfx::TextFont(h->font);
  gfx::TextSize(h->size);
  gfx::TextFace(h->style);
  txt::QDFontInfo info{};
  txt::GetFontInfo(&info);
  h->ascent = info.ascent, h->descent = info.descent, h->widMax = info.widMax, h->leading = info.leading;
  // At least 1, so the width can be used as a divisor.
  gCharWidth = std::max<int16_t>(1, txt::CharWidth('n'));
}

SorterDataRec* SorterHeader(Handle list) {
  // The pointer leads into the handle's block and is good only until the list is resized. Null
  // means that there is no usable list.
  if (!IsValidHdl(list) || mem::GetSize(list) < kSorterHeaderSize) return nullptr;
  return reinterpret_cast<SorterDataRec*>(*list);
}

int16_t SlideListCount(Handle list) {
  const SorterDataRec* h = SorterHeader(list);
  if (!h || h->count <= 0) return 0;
  // Never past what the handle holds.
  int32_t held = (mem::GetSize(list) - kSorterHeaderSize) / kSlideSize;
  // A header that claims 10 slides in a handle with room for 8 gives 8.
  return int16_t(std::min<int32_t>(h->count, held));
}

SlideRecords SlidesOf(Handle list) {
  int32_t size = 0;
  Ptr block = ValidBlock(list, &size);
  // A null first means no list, while an empty list has a first and a count of 0; AppendSlide
  // needs the difference to add the first slide.
  if (!block || size < kSorterHeaderSize) return SlideRecords{nullptr, 0};
  const int16_t count = reinterpret_cast<const SorterDataRec*>(block)->count;
  const int32_t held = (size - kSorterHeaderSize) / kSlideSize;
  return SlideRecords{reinterpret_cast<SlideDataRec*>(block + kSorterHeaderSize),
                      int16_t(count <= 0 ? 0 : std::min<int32_t>(count, held))};
}

SlideDataRec* SlideAt(Handle list, int16_t index) {
  // The check covers a missing list as well, whose count is 0. As with the header, the pointer
  // must be taken again after a slide is added or deleted.
  if (index < 0 || index >= SlideListCount(list)) return nullptr;
  return reinterpret_cast<SlideDataRec*>(*list + kSorterHeaderSize + int32_t(index) * kSlideSize);
}

Handle SorterListOf(Handle notebook) {
  SheetRec* sheet = SorterSheetOf(notebook);
  return sheet && SorterHeader(sheet->extra) ? Handle(sheet->extra) : nullptr;
}

void InitDefaultHandoutInfo(HandoutInfo* dest) {
  std::memset(dest, 0, sizeof *dest);
  dest->layout = 8;
  dest->options = 43;
  const uint8_t sizes[3] = {9, 18, 12}, further[3] = {34, 10, 34};
  for (int i = 0; i < 3; ++i) dest->styles[i] = HandoutStyle{21, sizes[i], 0, further[i], 1};
}

int16_t InitNewSorter(WindowRef window, Handle notebook, int16_t sheetID, int16_t clear) {
  // Each path returns 0, so the result does not tell whether it worked; callers ask SorterListOf
  // for the list instead.
  SheetRec* sheet = SheetToPtr(notebook, sheetID);
  if (!sheet) return 0;
  Handle list = sheet->extra;
  if (!IsValidHdl(list) || mem::GetSize(list) < kSorterHeaderSize) {
    // A sheet without a usable list gets a fresh one.
    DeleteHandle(list);
    list = mem::NewClearHandle(kSorterHeaderSize);
    if (!list) return 0;
    // The sheet is looked up again, so that no pointer from before the allocation is written
    // through.
    SheetToPtr(notebook, sheetID)->extra = list;
    clear = 1;
  }
  // The new list becomes the current one here, even if the notebook given is not the current
  // notebook.
  gSorterList = list;
  SorterDataRec* h = SorterHeader(list);
  // Clearing the header sets the count to 0, which drops the slides. Without clear the slides stay
  // and only the settings below go back to their defaults.
  if (clear) std::memset(h, 0, kSorterHeaderSize);
  h->flags = kNewSlideListFlags;
  h->scaleNumerator = 1, h->scaleDenominator = 8;
  h->currentSlide = 0;
  h->columns = 1;
  h->printChoices = 2;
  h->font = uint16_t(IntlSmallFont());
  h->size = uint8_t(IntlSmallFontSize());
  h->colour = 1;
  // Without a valid window the font cannot be measured, and the row height keeps its value, which
  // is 0 in a cleared header.
  if (window && win::IsValidWindow(window)) {
    gfx::Port saved = gfx::GetPort();
    MeasureListFont(window, h);
    gfx::SetPort(saved);
    // An ascent of 9 and a descent of 2 give rows of 16 points, in large coordinates. The sheet
    // and the list header must hold the same height.
    int32_t row = int32_t(h->ascent + h->descent + 5) * kLargeOnePoint;
    h->rowHeight = row;
    SheetToPtr(notebook, sheetID)->rowHeight = row;
  }
  InitDefaultHandoutInfo(&h->handout);
  InitTransitions(SheetToPtr(notebook, sheetID)->data);
  return 0;
}

int16_t GetASorter(int16_t create) {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return 0;
  int16_t id = GetSorterID(notebook);
  if (id <= 0) {
    // AddSheet initialises the new sorter's list itself; once is enough.
    id = AddSheet(GetCurrentDocumentWindow(), notebook, kAddSorterSheet);
    if (id > 0 && create && !SorterListOf(notebook)) InitNewSorter(GetCurrentDocumentWindow(), notebook, id, 1);
    if (id > 0) {
      if (SheetRec* sheet = SheetToPtr(notebook, id)) {
        uint8_t name[256] = {0};
        QPGetIndString(name, kSheetNameList, kSorterSheetName);
        // An empty string from the resources leaves the sheet the name it already has.
        if (name[0]) CopyPString(sheet->name, name, 63);
      }
    }
  }
  // The notebook pointer is taken anew after AddSheet. A failed id is stored as well; the next
  // call sees that it is not positive and tries again.
  NoteBookPtr(notebook)->sorterId = id;
  return id > 0 ? id : 0;
}

Handle GetSorterHandle() {
  Handle notebook = GetCurrentNoteBook();
  Handle list = SorterListOf(notebook);
  if (!list && NoteBookPtr(notebook)) {
    int16_t id = GetASorter(1);
    list = SorterListOf(notebook);
    // GetASorter returns an existing sheet's ID without looking at its list, so a sorter sheet
    // with no usable list gets one here.
    if (!list && id > 0) {
      InitNewSorter(GetCurrentDocumentWindow(), notebook, id, 1);
      list = SorterListOf(notebook);
    }
  }
  return list;
}

// Adding, deleting, moving and updating slides all work on gSorterList, so this has to run after
// the current notebook changes. The list is null when the notebook has no sorter.
void SetSorterGlobals(WindowRef) { gSorterList = SorterListOf(GetCurrentNoteBook()); }

void FixUpSorters(Handle notebook) {
  SheetRec* sheet = SorterSheetOf(notebook);
  if (!sheet) return;
  Handle list = sheet->extra;
  if (!IsValidHdl(list) || mem::GetSize(list) < kSorterHeaderSize) {
    // An invalid handle is only forgotten, as it cannot be freed; a valid one that is too short
    // for the header is freed first.
    if (list && !IsValidHdl(list)) sheet->extra = nullptr;
    else if (list) {
      DeleteHandle(list);
      SorterSheetOf(notebook)->extra = nullptr;
    }
    return;
  }
  SorterDataRec* h = SorterHeader(list);
  int32_t held = (mem::GetSize(list) - kSorterHeaderSize) / kSlideSize;
  if (h->count < 0) h->count = 0;
  if (h->count > held) h->count = int16_t(held);
  // Bytes beyond the last slide are cut off, so the handle's size and the count agree from here
  // on.
  mem::SetSize(list, kSorterHeaderSize + int32_t(SorterHeader(list)->count) * kSlideSize);
  for (int16_t i = 0; i < SlideListCount(list); ++i) {
    SlideDataRec* s = SlideAt(list, i);
    // Cleared, not freed: the values count as stale, and DrawOneSlide makes a new thumbnail where
    // it finds 0. Run on a list with live pictures, this would lose their handles.
    s->thumbnail = s->picture2 = 0;
  }
  InitTransitions(SorterSheetOf(notebook)->data);
}

namespace {

// AddSlide with the row width given: a pass that adds many slides takes the
// window's width once, not once a slide.
int16_t AppendSlide(int16_t slideID, int32_t width) {
  Handle list = gSorterList;
  const SlideRecords held = SlidesOf(list);
  // While MemState is not 0 the list is not grown at all; callers take -1 as no memory and leave
  // the slide for later.
  if (!held.first || MemState != 0) return -1;
  const int16_t count = held.count;
  // The count is raised only after the handle has grown, so a failure leaves the list unchanged.
  // The header and slide pointers are taken after this call, since it may move the block.
  if (mem::SetSize(list, kSorterHeaderSize + int32_t(count + 1) * kSlideSize) != 0) return -1;
  SorterDataRec* h = reinterpret_cast<SorterDataRec*>(*list);
  h->count = int16_t(count + 1);
  SlideDataRec* s = reinterpret_cast<SlideDataRec*>(*list + kSorterHeaderSize + int32_t(count) * kSlideSize);
  std::memset(s, 0, sizeof *s);
  if (slideID) {
    s->slideID = uint16_t(slideID);
    // Keeps nextSlideID above each ID in use: with 5 as the next one, adding 9 makes it 10, and
    // adding 3 makes it 6.
    h->nextSlideID = int16_t(std::max(h->nextSlideID, slideID) + 1);
  } else {
    s->slideID = uint16_t(h->nextSlideID);
    h->nextSlideID = int16_t(h->nextSlideID + 1);
  }
  // The frame has only the row's size at the list's top; UpdateSorterBounds, AdjustSlideHeight or
  // UpdateSlideBounds puts it in place.
  s->frame = LargeRect{0, 0, h->rowHeight, width};
  return count;
}

}  // namespace

// Returns the new slide's index or -1. A slideID of 0 takes the list's next free ID. An ID already
// in the list is not looked for, so callers check with GetSlideIndex first where it may be there.
int16_t AddSlide(WindowRef window, int16_t slideID) { return AppendSlide(slideID, RowWidth(window)); }

int16_t GetSlideIndex(int16_t slideID) {
  // IDs are stored unsigned and passed signed, so the cast is needed to find those above 32767. If
  // two slides share an ID, the first is found.
  for (int16_t i = 0; i < SlideListCount(gSorterList); ++i)
    if (SlideAt(gSorterList, i)->slideID == uint16_t(slideID)) return i;
  return -1;
}

int16_t ActiveSlide() {
  for (int16_t i = 0; i < SlideListCount(gSorterList); ++i)
    if (SlideAt(gSorterList, i)->flags & kSlideHilited) {
      // Asking for the active slide also makes it the current one. When none is selected,
      // currentSlide keeps its value.
      SorterHeader(gSorterList)->currentSlide = i;
      return i;
    }
  return -1;
}

int16_t DeleteSlide(int16_t index) {
  Handle list = gSorterList;
  int16_t count = SlideListCount(list);
  // 1 means that nothing was deleted; a deletion returns -1.
  if (count == 0 || index < 0 || index >= count) return 1;
  // The pictures must be freed before the records close up, since the move overwrites the only
  // references to them.
  FreePictures(SlideAt(list, index));
  uint8_t* base = reinterpret_cast<uint8_t*>(*list) + kSorterHeaderSize;
  // Deleting slide 2 of 5 moves slides 3 and 4 down by one; for the last slide the length is 0.
  std::memmove(base + int32_t(index) * kSlideSize, base + int32_t(index + 1) * kSlideSize,
               size_t(count - index - 1) * kSlideSize);
  // The handle's state is kept across the resize, so a lock set by a caller is still there
  // afterwards.
  int8_t state = mem::GetState(list);
  mem::SetSize(list, kSorterHeaderSize + int32_t(count - 1) * kSlideSize);
  mem::SetState(list, state);
  SorterDataRec* h = SorterHeader(list);
  h->count = int16_t(count - 1);
  h->laidOutCount = std::min(h->laidOutCount, h->count);
  h->currentSlide = -1;
  return -1;
}

int16_t DeleteCurrentSlide() {
  SorterDataRec* h = SorterHeader(gSorterList);
  // The last remaining slide is not deleted this way.
  if (!h || SlideListCount(gSorterList) < 2) return 1;
  int16_t index = h->currentSlide;
  // A current index outside the list, such as the -1 that DeleteSlide leaves, is replaced by the
  // first selected slide.
  if (index < 0 || index >= SlideListCount(gSorterList)) index = ActiveSlide();
  if (index < 0) return -1;
  return DeleteSlide(index);
}

bool DeleteInvalidSlides() {
  Handle notebook = GetCurrentNoteBook();
  const int16_t count = SlideListCount(gSorterList);
  SlideDataRec* slides = SlideAt(gSorterList, 0);
  const PageFinder pages = FindPagesIn(notebook);
  for (int16_t i = 0; i < count; ++i) {
    SlideDataRec* s = slides + i;
    const DrawingRec* d = s->pageID ? FindPage(pages, int16_t(s->pageID)) : nullptr;
    // The page state is refreshed for each slide, even when none is deleted afterwards. The plain
    // pointer is good throughout this loop, as nothing in it resizes the list.
    s->pageState = d ? d->state.ref() : 0;
  }
  // One entry for each possible 16-bit ID, so an ID can be used as an index unchecked.
  std::vector<bool> inOutline(65536, false);
  const int16_t items = OutlineItemCount(gOut);
  if (const OutlineItemRec* item = OutlineItemAt(gOut, 0))
    for (int16_t i = 0; i < items; ++i) inOutline[item[i].itemID] = true;
  // Slides are deleted one by one only when there is one to delete.
  bool any = false;
  for (int16_t i = 0; i < count && !any; ++i) any = slides[i].pageID == 0 || !inOutline[slides[i].slideID];
  if (!any) return false;
  bool deleted = false;
  for (int16_t i = 0; i < SlideListCount(gSorterList);) {
    const SlideDataRec* s = SlideAt(gSorterList, i);
    // A slide goes when it has no page ID or its ID is not in the outline. A page that cannot be
    // found only clears pageState and does not remove the slide.
    if (s->pageID == 0 || !inOutline[s->slideID]) {
      // The index stays where it is, because the next slide has just moved into this place.
      DeleteSlide(i);
      deleted = true;
    } else {
      ++i;
    }
  }
  if (deleted) {
    SetOutlinerDirty(1);
    SetDirty(1);
  }
  return deleted;
}

int16_t MoveSlide(int16_t from, int16_t to) {
  Handle list = gSorterList;
  int16_t count = SlideListCount(list);
  if (count == 0 || from < 0 || to < 0 || from >= count || to >= count || from == to) return 1;
  // The record is copied out first, as closing the gap overwrites it.
  SlideDataRec moved = *SlideAt(list, from);
  uint8_t* base = reinterpret_cast<uint8_t*>(*list) + kSorterHeaderSize;
  if (from < to)
    std::memmove(base + int32_t(from) * kSlideSize, base + int32_t(from + 1) * kSlideSize, size_t(to - from) * kSlideSize);
  else
    std::memmove(base + int32_t(to + 1) * kSlideSize, base + int32_t(to) * kSlideSize, size_t(from - to) * kSlideSize);
  *SlideAt(list, to) = moved;
  SorterHeader(list)->currentSlide = to;
  // The result is where the next slide of a block goes. Moving slide 3 of A B C D E to 1 gives A D
  // B C E and returns 2, the place right after D.
  return from < to ? to : int16_t(to + 1);
}

int16_t MoveSlides(int16_t clicked, int16_t target) {
  Handle list = gSorterList;
  const SlideDataRec* c = SlideAt(list, clicked);
  const SlideDataRec* t = SlideAt(list, target);
  if (!c || !t) return 0;
  // The target is remembered by ID, because gathering the selected slides changes the indexes.
  uint16_t targetID = t->slideID;
  int16_t last = int16_t(SlideListCount(list) - 1);
  // The selected slides go to the end one by one in the order they were selected, and so form a
  // block there. With B then D selected, A B C D E becomes A C E B D.
  for (int16_t k = 1; k < selectOrder; ++k) {
    for (int16_t i = 0; i <= last; ++i)
      if (SlideAt(list, i)->selectionOrder == uint16_t(k)) {
        MoveSlide(i, last);
        break;
      }
  }
  int16_t block = -1, at = -1;
  for (int16_t i = 0; i <= last; ++i) {
    if (block < 0 && SlideAt(list, i)->selectionOrder) block = i;
    if (SlideAt(list, i)->slideID == targetID) at = i;
  }
  // In that example a drop on C has block 3 and at 1, and gives A B D C E. A drop on E, the last
  // slide before the block, leaves the block after it; so does a drop on a selected slide.
  if (block >= 0 && at >= 0 && at <= block - 2) {
    // The block goes in front of the target, keeping its order.
    int16_t to = at;
    for (int16_t i = block; i <= last; ++i) to = MoveSlide(i, to);
  }
  // Every moved family follows in the outline, not only the clicked one's:
  // the outline decides the order at the next sort, so the block stays a
  // block. Each slide's family in turn goes to the end of the outline.
  for (int16_t i = 0; i < SlideListCount(list); ++i) {
    // The last title is searched for again for each slide, as the move before has changed the end
    // of the outline. A family that is already last is not moved.
    int16_t lastTitle = -1;
    for (int16_t k = int16_t(OutlineItemCount(gOut) - 1); k >= 0 && lastTitle < 0; --k)
      if (OutlineItemAt(gOut, k)->level == 0) lastTitle = int16_t(OutlineItemAt(gOut, k)->itemID);
    int16_t id = int16_t(SlideAt(list, i)->slideID);
    if (lastTitle >= 0 && id != lastTitle) MoveOutlinerItems(id, lastTitle);
  }
  if (SorterDataRec* h = SorterHeader(list)) h->currentSlide = target;
  return 1;
}

int16_t DuplicateSlide(WindowRef window) {
  int16_t count = SlideListCount(gSorterList), firstSource = -1;
  // count is the number from before the loop, so the copies added at the end are not duplicated in
  // turn.
  for (int16_t i = 0; i < count; ++i) {
    const SlideDataRec* s = SlideAt(gSorterList, i);
    if (!s || !(s->flags & kSlideHilited)) continue;
    int16_t pageID = int16_t(s->pageID);
    int16_t newID = int16_t(QPSendMessage(OutlinerClass, kMsgDuplicate, window, pageID));
    if (!newID) continue;
    int16_t at = AddSlide(window, newID);
    if (at < 0) continue;  // memory is short: the new slide is made at the next view entry
    // The source is looked up again, as AddSlide resized the list and s may point into the old
    // block.
    SlideDataRec copy = *SlideAt(gSorterList, i);
    copy.flags &= uint16_t(~kSlideHilited);
    copy.selectionOrder = 0;
    // The copy must not share the source's picture handles: deleting either slide would free them
    // for both.
    copy.thumbnail = copy.picture2 = 0;
    copy.slideID = uint16_t(newID);
    copy.level = 0;
    *SlideAt(gSorterList, at) = copy;
    if (firstSource < 0) firstSource = i;
  }
  // Nothing was selected or no copy got a slide, so the view is left as it is.
  if (firstSource < 0) return 0;
  SendWindowMessage(window, kMsgSizeStructure, 0);
  SendWindowMessage(window, kMsgIn, 0);
  win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
  SetDirty(1);
  return 1;
}

namespace {

// The slide at index brought up to date with its title's page: the page is
// found once, and found again (with the table taken anew) only when its
// window had to be made. Whether a window was made.
bool UpdateSlideAt(PageFinder* pages, int16_t index, int16_t pageID, int16_t level) {
  DrawingRec* d = FindPage(*pages, pageID);
  bool made = false;
  if (d && (d->kind & kDrawingNeedsWindow)) {
    // The record is copied out of the page table, because making the window may change the table;
    // the finder and d are taken anew right after.
    DrawingRec copy = *d;
    InstallNewDrawWindow(&copy);
    *pages = FindPagesIn(pages->notebook);
    d = FindPage(*pages, pageID);
    made = true;
  }
  // The list is read only now, after a window may have been made, so that s points into the
  // present block.
  const SlideRecords slides = SlidesOf(gSorterList);
  if (index < 0 || index >= slides.count) return made;
  SlideDataRec* s = slides.first + index;
  // The page's name as the outline gives it (at most 63 characters), cut to
  // what the slide holds.
  uint8_t title[65] = {0};
  if (d) {
    title[0] = std::min<uint8_t>(d->name[0], 63);
    std::memcpy(title + 1, d->name + 1, title[0]);
  }
  CopyPString(s->name, title, 32);
  s->level = uint8_t(level);
  s->pageID = uint16_t(pageID);
  if (d && HasWindowState(d)) {
    s->pageState = d->state.ref();
    int32_t height = 0, width = 0;
    if (PageSize(s->pageState, &height, &width)) {
      s->pageRect[0] = s->pageRect[1] = 0;
      s->pageRect[2] = int16_t(height / kLargeOnePoint);
      s->pageRect[3] = int16_t(width / kLargeOnePoint);
    }
  }
  // The selection is dropped with each update; UpdateSorterList sets it again for the current
  // slide when it is done.
  s->flags &= uint16_t(~kSlideHilited);
  return made;
}

// Each slide's index by its ID (the first slide with it), -1 for none.
std::vector<int16_t> SlideIndexes() {
  std::vector<int16_t> indexes(65536, -1);
  // Going from the end, an earlier slide overwrites a later one with the same ID, which gives the
  // same answer as GetSlideIndex.
  for (int16_t i = int16_t(SlideListCount(gSorterList) - 1); i >= 0; --i) indexes[SlideAt(gSorterList, i)->slideID] = i;
  return indexes;
}

}  // namespace

int16_t UpdateOneSorterItem(WindowRef window, int16_t slideID, int16_t pageID, int16_t level) {
  int16_t index = GetSlideIndex(slideID);
  // A slide not yet in the list is added under the outline item's ID, which links the two from
  // then on.
  if (index < 0) index = AddSlide(window, slideID);
  if (index < 0) return 1;  // no memory for it: skipped, made at the next entry
  PageFinder pages = FindPagesIn(GetCurrentNoteBook());
  UpdateSlideAt(&pages, index, pageID, level);
  return 1;
}

int16_t UpdateSorterList() {
  Handle notebook = GetCurrentNoteBook();
  UpdateDrawingList(notebook);
  WindowRef window = GetCurrentDocumentWindow();
  // The outline stays locked while items points into it, and each run must reach UnlockOutliner
  // with this saved state.
  int8_t state = LockOutliner();
  // The slides are found by ID through one table kept in step with the
  // list, not a search of the list for each item.
  std::vector<int16_t> indexes = SlideIndexes();
  // The outline, the page table and the row width are taken once, and again
  // where a page's window was made (only that may change them).
  int16_t count = OutlineItemCount(gOut);
  const OutlineItemRec* items = OutlineItemAt(gOut, 0);
  PageFinder pages = FindPagesIn(notebook);
  int32_t width = RowWidth(window);
  for (int16_t i = 0; i < count; ++i) {
    // Copied, because making a page's window below may leave items pointing at an old block.
    OutlineItemRec item = items[i];
    int16_t at = indexes[item.itemID];
    if (item.flags & kOutlineTitle) {
      if (at < 0 && (at = AppendSlide(int16_t(item.itemID), width)) >= 0) indexes[item.itemID] = at;
      // else no memory: made at the next entry
      if (at >= 0 && UpdateSlideAt(&pages, at, int16_t(item.pageID), item.level)) {
        width = RowWidth(window);
        count = OutlineItemCount(gOut);
        items = OutlineItemAt(gOut, 0);
      }
    } else if (at >= 0) {
      DeleteSlide(at);
      // A deletion moves all later slides down by one, so the whole table is built again. Slides
      // whose item has left the outline are not met in this loop; DeleteInvalidSlides removes
      // those.
      indexes = SlideIndexes();
    }
  }
  UnlockOutliner(state);
  SorterDataRec* h = SorterHeader(gSorterList);
  // UpdateSlideAt has cleared the selection of each slide it touched, so the current slide is
  // selected again here. After a deletion currentSlide is -1 and none is selected.
  if (h && h->currentSlide >= 0)
    if (SlideDataRec* current = SlideAt(gSorterList, h->currentSlide)) current->flags |= kSlideHilited;
  return 1;
}

void UpdateSorterBounds() {
  SorterDataRec* h = SorterHeader(gSorterList);
  if (!h) return;
  int32_t row = h->rowHeight, width = RowWidth(GetCurrentDocumentWindow());
  const SlideRecords slides = SlidesOf(gSorterList);
  // With rows of 16 points, slide 2 runs from 32 to 48 points.
  for (int16_t i = 0; i < slides.count; ++i) slides.first[i].frame = LargeRect{i * row, 0, (i + 1) * row, width};
}

void UpdateSlideBounds() {
  Handle list = gSorterList;
  SorterDataRec* h = SorterHeader(list);
  if (!h || h->scaleDenominator == 0) return;
  int32_t tallest = 0, widest = 0;
  Handle notebook = GetCurrentNoteBook();
  for (int16_t i = 0; i < SlideListCount(list); ++i) {
    SlideDataRec* s = SlideAt(list, i);
    if (!s->pageState) continue;
    // The page has no window yet: updating the slide has one made where the page asks for it. That
    // update can add to the list and clears the slide's selection, so s is taken again; a slide
    // still without a state is left out of the measuring.
    if (s->pageState == kNoWindowState) {
      UpdateOneSorterItem(GetCurrentDocumentWindow(), int16_t(s->slideID), int16_t(s->pageID), s->level);
      s = SlideAt(list, i);
      if (s->pageState == kNoWindowState) continue;
    }
    int32_t height = 0, width = 0;
    if (!PageSize(s->pageState, &height, &width)) continue;
    s->pageRect[0] = s->pageRect[1] = 0;
    s->pageRect[2] = int16_t(height / kLargeOnePoint);
    s->pageRect[3] = int16_t(width / kLargeOnePoint);
    h = SorterHeader(list);
    // The product is formed in 64 bits, as a large-coordinate height times the numerator may not
    // fit in 32. At 1 to 8 a page 792 points high becomes 99.
    int32_t sh = int32_t(int64_t(height) * h->scaleNumerator / h->scaleDenominator);
    int32_t sw = int32_t(int64_t(width) * h->scaleNumerator / h->scaleDenominator);
    s->frame = LargeRect{0, 0, sh, sw};
    tallest = std::max(tallest, sh);
    widest = std::max(widest, sw);
  }
  (void)notebook;
  h = SorterHeader(list);
  // All cells have one size, that of the largest slide plus 50 points, which leaves
  // kSlidePictureInset, 25, on each side of the picture.
  h->cell.bottom = tallest + 50 * kLargeOnePoint;
  h->cell.right = widest + 50 * kLargeOnePoint;
  int16_t columns = std::max<int16_t>(1, h->columns);
  int32_t cellH = h->cell.bottom - h->cell.top, cellW = h->cell.right - h->cell.left;
  for (int16_t i = 0; i < SlideListCount(list); ++i) {
    LargeRect cell = SorterHeader(list)->cell;
    // With 3 columns slide 7 stands in row 2, column 1, both from 0. DrawSlides works out the same
    // grid from the header's cell, so the two must be changed together.
    int32_t dv = (i / columns) * cellH, dh = (i % columns) * cellW;
    SlideAt(list, i)->frame = LargeRect{cell.top + dv, cell.left + dh, cell.bottom + dv, cell.right + dh};
  }
}

int32_t AdjustSlideHeight() {
  int32_t top = 0;
  for (int16_t i = 0; i < SlideListCount(gSorterList); ++i) {
    // The frame lies in a packed record: changed through its fields.
    auto* slide = SlideAt(gSorterList, i);
    const int32_t height = slide->frame.bottom - slide->frame.top;
    slide->frame.top = top;
    slide->frame.bottom = top + height;
    // The slides are stacked without gaps: heights of 10 and 20 put the tops at 0 and 10 and
    // return 30, the height of the whole list.
    top = slide->frame.bottom;
  }
  return top;
}

int16_t DeleteSelectedItemsInOutliner(WindowRef window) {
  InitFlags(gOut);
  int16_t count = SlideListCount(gSorterList), marked = 0;
  // One slide is always left over: with all 5 slides selected, the loop stops after 4.
  for (int16_t i = 0; i < count && marked < count - 1; ++i) {
    const SlideDataRec* s = SlideAt(gSorterList, i);
    if (!(s->flags & kSlideHilited)) continue;
    // The selected slides are sent one at a time by negated ID, and a single request with 0
    // follows the last. If one of them fails, 0 is returned and that closing request is not sent.
    OutlinerDelete request{int16_t(-int16_t(s->slideID)), 4};
    if (!QPSendMessage(OutlinerClass, kMsgDelete, window, reinterpret_cast<intptr_t>(&request))) return 0;
    ++marked;
  }
  OutlinerDelete all{0, 4};
  return QPSendMessage(OutlinerClass, kMsgDelete, window, reinterpret_cast<intptr_t>(&all)) ? 1 : 0;
}

namespace notebook_entry {

// Passes the call on to the function of the same name outside the namespace; without the leading
// :: it would call itself. The result is dropped, since it is 0 in each case.
void InitNewSorter(WindowRef window, Handle notebook, int16_t sheetId, int16_t clear) {
  ::InitNewSorter(window, notebook, sheetId, clear);
}

}  // namespace notebook_entry
