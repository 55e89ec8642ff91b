// Family and group look-ups in the current outline (see outline_families.h).
#include "outline/outline_families.h"

#include <algorithm>
#include <vector>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "foundation/sorting.h"
#include "outline/outline_data.h"
#include "outline/outline_pages.h"
#include "outline/slide_titles.h"
#include "platform/events/input.h"

namespace {

// The notebook and slide list the sort procedures work on.
Handle sortNotebook = nullptr;
// DoShellSort's procedures get bare positions, so they find their tables here; both are set just
// for the sort and cleared after it.
Handle sortSlides = nullptr;

// The family the last mode-0 look-up found.
int16_t rememberedStart = 0, rememberedStop = -1;

// The first title item of the page, or with page ID 0 the level-0 item at or
// before from; -1 none.
int16_t FindTitle(int16_t pageID, int16_t from) {
  int16_t count = OutlineItemCount(gOut);
  if (pageID != 0) {
    const OutlineItemRec* first = OutlineItemAt(gOut, 0);
    // The search compares the page ID field of the records, stepping by the record size; an empty
    // outline has no first record and gives -1.
    return first ? GetAnIndex(&first->pageID, kOutlineItemSize, count, pageID) : -1;
  }
  for (int16_t i = std::min<int16_t>(from, int16_t(count - 1)); i >= 0; --i)
    if (OutlineItemAt(gOut, i)->level == 0) return i;
  return -1;
}

int16_t FamilyEnd(int16_t start) {
  int16_t stop = int16_t(OutlineItemCount(gOut) - 1);
  GetFamily(&start, &stop);
  return stop;
}

// The n-th item (from 1) after the remembered family's first item, up to its
// last, whose flags share a bit with mask and whose level is wanted (any
// level when wanted is negative); -1 none.
int16_t NthInRemembered(int16_t n, uint32_t mask, int16_t wanted) {
  int16_t seen = 0;
  for (int16_t i = int16_t(rememberedStart + 1); i <= rememberedStop; ++i) {
    const OutlineItemRec* item = OutlineItemAt(gOut, i);
    // The remembered range may be older than the outline, so an index past the end stops the
    // search.
    if (!item) break;
    if ((item->flags & mask) && (wanted < 0 || item->level == wanted) && ++seen == n) return i;
  }
  return -1;
}

}  // namespace

void GetFamily(int16_t* start, int16_t* stop) {
  // stop comes in as the limit and goes out as the result: with levels 0 1 2 0, start 0 and stop
  // 3, it becomes 2.
  if (*start + 1 > *stop) return;
  const OutlineItemRec* head = OutlineItemAt(gOut, *start);
  if (!head) return;
  int16_t last = *start;
  for (int16_t i = int16_t(*start + 1); i <= *stop; ++i) {
    const OutlineItemRec* item = OutlineItemAt(gOut, i);
    if (!item || item->level <= head->level) break;
    last = i;
  }
  *stop = last;
}

int16_t GetFamilyRange(int16_t pageID, int16_t mode, int16_t n, int16_t* start, int16_t* stop) {
  int16_t found;
  switch (mode) {
    case kFamilyOfTitle:
      // start is read before it is written: with page ID 0 it says where the search begins.
      found = FindTitle(pageID, *start);
      if (found < 0) return 0;
      *start = rememberedStart = found;
      *stop = rememberedStop = FamilyEnd(found);
      return 1;
    case kFamilyOfOrgChart:
      found = NthInRemembered(n, kOutlineOrgChart | kOutlineTitle, 1);
      if (found < 0) return 0;
      *start = found;
      *stop = rememberedStop;
      // The remembered last item is the limit, so the result cannot run past the title's family.
      GetFamily(start, stop);
      return 1;
    case kFamilyOfChartText:
      found = NthInRemembered(n, kOutlineChartText, -1);
      if (found < 0) return 0;
      *start = *stop = found;
      return 1;
    default:
      return 0;
  }
}

// start is also an input when the page ID is 0. When the answer is 0, none of the outputs has been
// written, so the caller's values stand.
int16_t GetAbsItemInfo(int16_t pageID, int16_t group, uint32_t* type, int16_t* start, int16_t* stop) {
  int16_t title = FindTitle(pageID, *start);
  if (title < 0) return 0;
  int16_t end = FamilyEnd(title);
  if (group == 0) {
    *start = title;
    *stop = end;
    *type = OutlineItemAt(gOut, title)->flags & kOutlineTypeMask;
    return 1;
  }
  int16_t number = 0;
  bool bulletGroup = false;
  for (int16_t i = int16_t(title + 1); i <= end; ++i) {
    const OutlineItemRec* item = OutlineItemAt(gOut, i);
    if (item->level != 1) continue;
    bool bullet = (item->flags & kOutlineBullet) != 0;
    // Bullet, bullet, notes, bullet at level 1 fall into groups 1, 1, 2 and 3. An item without a
    // group type is passed over and does not end a bullet group.
    bool continues = bullet && bulletGroup && !(item->flags & kOutlineNewGroup);
    if (continues || !(item->flags & kOutlineGroupTypes)) continue;
    ++number;
    bulletGroup = bullet;
    // A group's end shows when the next one starts, so the loop runs one group further and takes
    // the item before that start, deeper ones included.
    if (number == group) {
      *start = i;
      *type = item->flags & kOutlineTypeMask;
    } else if (number == group + 1) {
      *stop = int16_t(i - 1);
      return 1;
    }
  }
  // The page's last group has no successor and runs to the end of the family.
  if (number < group) return 0;
  *stop = end;
  return 1;
}

int16_t GetItemInfo(int16_t index, int16_t* pageID, uint32_t* type, int16_t* group, int16_t* start, int16_t* stop) {
  const OutlineItemRec* item = OutlineItemAt(gOut, index);
  if (!item) return 0;
  *type = item->flags & kOutlineTypeMask;
  if (item->level == 0) {
    *pageID = int16_t(item->pageID);
    *group = 0;
    *start = index;
    // The index was put in start beforehand because a page ID of 0 makes the look-up search from
    // there. The call also changes the remembered title family.
    return GetFamilyRange(int16_t(item->pageID), kFamilyOfTitle, 0, start, stop);
  }
  // The key is read at the time of the call, so the same item may give its group now and its own
  // family later.
  if (item->level == 1 && (ev::GetCurrentKeyModifiers() & ev::kCmdKey)) {
    // Count the groups back to the title: a new run starts wherever the
    // level-1 type changes and at every notes, org-chart or chart-text item.
    constexpr uint32_t kAlwaysNew = kOutlineNotes | kOutlineOrgChart | kOutlineChartText;
    uint32_t run = item->flags & kOutlineGroupTypes;
    // A bullet item counts its own run at once, as the loop adds one for it just on a change. For
    // bullet, bullet, notes, bullet, the last one starts at 1, the notes item makes 2 and the
    // earlier bullets make 3.
    int16_t number = (item->flags & kOutlineBullet) ? 1 : 0;
    int16_t title = index;
    for (; title >= 0 && OutlineItemAt(gOut, title)->level != 0; --title) {
      const OutlineItemRec* at = OutlineItemAt(gOut, title);
      if (at->level != 1) continue;
      uint32_t types = at->flags & kOutlineGroupTypes;
      if (types != run || (at->flags & kAlwaysNew)) {
        ++number;
        run = types;
      }
    }
    *pageID = title >= 0 ? int16_t(OutlineItemAt(gOut, title)->pageID) : 0;
    *group = number;
    *start = title >= 0 ? title : 0;
    // Taken separately so that type keeps the bits of the item itself, not those of the group's
    // first item.
    uint32_t groupType = 0;
    return GetAbsItemInfo(*pageID, number, &groupType, start, stop);
  }
  *start = index;
  *stop = index;
  if (!(item->flags & (kOutlineNotes | kOutlineChartText))) *stop = FamilyEnd(index);
  return 1;
}

int16_t GetOutlinerRange(int16_t index, int16_t* start, int16_t* stop) {
  int16_t pageID = 0, group = 0;
  uint32_t type = 0;
  return GetItemInfo(index, &pageID, &type, &group, start, stop);
}

int16_t DoCompare(int16_t a, int16_t b) { return a < b ? -1 : a > b ? 1 : 0; }

namespace {

// True when the drawing table is in key order, read in one pass: the pages
// mostly are when a view is entered again, and are then not sorted.
bool DrawingsInOrder(Handle notebook) {
  const int16_t count = NoteBookPtr(notebook)->drawingCount;
  // The records are read as one array below, so the last one is looked up first; if it is missing,
  // the table counts as out of order.
  if (count < 2 || !DrawingAtIndex(notebook, int16_t(count - 1))) return count < 2;
  const DrawingRec* table = DrawingAtIndex(notebook, 0);
  for (int16_t i = 1; i < count; ++i)
    if (table[i - 1].orderKey > table[i].orderKey) return false;
  return true;
}

}  // namespace

int16_t DrawingOrderCompare(int16_t i, int16_t j) {
  return DoCompare(DrawingAtIndex(sortNotebook, i)->orderKey, DrawingAtIndex(sortNotebook, j)->orderKey);
}

// Whole records change places, so a pointer or position kept from before the sort may name another
// drawing.
void DrawingOrderSwap(int16_t i, int16_t j) {
  DrawingRec* a = DrawingAtIndex(sortNotebook, i);
  DrawingRec* b = DrawingAtIndex(sortNotebook, j);
  DrawingRec held = *a;
  *a = *b;
  *b = held;
}

int16_t SSCompare(int16_t i, int16_t j) {
  return DoCompare(int16_t(*SlideOrderKey(sortSlides, i)), int16_t(*SlideOrderKey(sortSlides, j)));
}

void SSSwap(int16_t i, int16_t j) { SwapSlides(sortSlides, i, j); }

void SortOutlines() {
  Handle notebook = GetCurrentNoteBook();
  if (!NoteBookPtr(notebook) || !UpdateDrawingList(notebook)) return;
  sortNotebook = notebook;
  if (!DrawingsInOrder(notebook)) DoShellSort(NoteBookPtr(notebook)->drawingCount, DrawingOrderCompare, DrawingOrderSwap);
  sortNotebook = nullptr;
  SetIndexTable(notebook);
}

void SortSlides() {
  Handle notebook = GetCurrentNoteBook();
  if (!NoteBookPtr(notebook)) return;
  Handle slides = SlideListOf(notebook);
  // Each title's place, by item ID, in one pass; then each slide its key.
  std::vector<uint16_t> place(65536, 0);
  const int16_t count = OutlineItemCount(gOut);
  const OutlineItemRec* items = OutlineItemAt(gOut, 0);
  const PageFinder pages = FindPagesIn(notebook);
  for (int16_t i = 0; i < count; ++i) {
    const OutlineItemRec* item = items + i;
    if (!item->pageID) continue;
    // Places count from 1, leaving 0 for IDs without a page: the title at index 4 gets 5.
    place[item->itemID] = uint16_t(i + 1);
    // If several items name the same page, the last of them sets its key.
    if (DrawingRec* page = FindPage(pages, int16_t(item->pageID))) page->orderKey = int16_t(i + 1);
  }
  KeySlidesByPlace(slides, place.data());
  sortNotebook = notebook;
  if (!DrawingsInOrder(notebook)) DoShellSort(NoteBookPtr(notebook)->drawingCount, DrawingOrderCompare, DrawingOrderSwap);
  sortNotebook = nullptr;
  sortSlides = slides;
  if (slides && !SlideKeysInOrder(slides)) DoShellSort(SlideCount(slides), SSCompare, SSSwap);
  sortSlides = nullptr;
  SetIndexTable(notebook);
}
