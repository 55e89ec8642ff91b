// The outline and the pages kept in step (see outline_pages.h).
#include "outline/outline_pages.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/draw_window.h"
#include "drawkit/element_table.h"
#include "drawkit/update_area.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "foundation/handles.h"
#include "platform/memory/owned_handle.h"
#include "foundation/liststore.h"
#include "foundation/messages.h"
#include "outline/outline_current.h"
#include "outline/outline_data.h"
#include "outline/outline_delete.h"
#include "outline/outline_families.h"
#include "outline/outline_moves.h"
#include "outline/outline_org.h"
#include "outline/outline_texts.h"
#include "outline/slide_titles.h"
#include "platform/encoding/encoding.h"
#include "ui/windows/scroll_window.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"

namespace {

// Keeps the outline gOut and the notebook's pages consistent with each other. One group of
// functions links title items to pages: it makes missing pages, sets the pages' order keys and
// repairs or renumbers the item IDs that items and slides share. Another restores the outline's
// own rules after a change, where CleanOutlineLevels has to run before CleanOutlineFlags because
// types and icons follow from the levels. The flags pass also moves notes to the end of their
// title's family through MoveFamily. Much of the code reads gOut directly, so it must already name
// the outline being worked on.
OutlineServices gServices{};

constexpr int16_t kRepairedIDsMessage = 8006;
// The first drawing gets -5000, the second -4999 and so on, while a page claimed by a title item
// gets 1 or more. The default background's key lies one below this range.
constexpr int16_t kUnclaimedKey = -5000;
constexpr int16_t kDefaultBackgroundKey = -5001;
constexpr uint8_t kPageIcon = 8;           // asks for the icon the page earns
constexpr uint8_t kChartPageIcon = 9;
constexpr uint8_t kOtherPageIcon = 10;
constexpr uint8_t kOrgRootIcon = 4;
constexpr uint32_t kNotesOrChartText = kOutlineNotes | kOutlineChartText;
constexpr uint32_t kBulletOrOrgChart = kOutlineBullet | kOutlineOrgChart;

// Three icons repeat: steps 0, 1, 2, 3 give 1, 2, 3, 1. Adding 3 before the second remainder keeps
// negative steps in range, so -1 gives 3.
uint8_t BulletIcon(int32_t step) { return uint8_t(((step % 3) + 3) % 3 + 1); }

// Page ID 0 marks an item without a page, so it is not searched for and gives -1, as does an empty
// outline.
int16_t ItemOfPage(int16_t pageID) {
  const OutlineItemRec* first = OutlineItemAt(gOut, 0);
  return first && pageID ? GetAnIndex(&first->pageID, kOutlineItemSize, OutlineItemCount(gOut), pageID) : -1;
}

bool SomeItemHasPage(int16_t pageID) { return ItemOfPage(pageID) >= 0; }

// A chart among a page's elements, by element kind or placeholder role
// (master and placeholder roles are element kinds 100 to 105 and 120 to
// 125; titles, texts and bullets are never charts).
bool IsChartElement(int16_t kind) {
  switch (kind) {
    case 103: case 10: case 18: case 41: case 42: case 51: case 50: case 123: return true;
    default: return false;
  }
}

// Renumbers the items and slides through the old-to-new map of a squash.
void RenumberFromMap(Handle outline, Handle map, int16_t lastID) {
  // Entry id - 1 holds the new ID of an old one: with entries 1, 0, 2 the old ID 3 becomes 2. An
  // ID outside 1..lastID, or one whose entry is not positive, stays as it is.
  const int16_t* positions = reinterpret_cast<const int16_t*>(*map);
  auto renumber = [&](uint16_t id) -> uint16_t {
    if (id == 0 || int16_t(id) < 1 || int16_t(id) > lastID) return id;
    int16_t to = positions[id - 1];
    return to > 0 ? uint16_t(to) : id;
  };
  int16_t count = OutlineItemCount(outline);
  for (int16_t i = 0; i < count; ++i) {
    OutlineItemRec* item = OutlineItemAt(outline, i);
    item->itemID = renumber(item->itemID);
  }
  // Slides refer to title items by the same IDs, so they go through the same map; otherwise they
  // would point at other texts.
  Handle slides = SlideListOf(GetCurrentNoteBook());
  for (int16_t i = 0; i < SlideCount(slides); ++i) {
    uint16_t* id = SlideTitleID(slides, i);
    if (*id) *id = renumber(*id);
  }
}

// A page made for a title item is named after the item's text (the page's
// name is UTF-8, the outline's text MacRoman); an item that shows its
// default text, or only spaces, leaves the page its counted name.
void NamePageAfterItem(DrawingRec* page, const OutlineItemRec& item) {
  if (item.flags & kOutlineDefaultText) return;
  std::string roman = JustTheText(gOut, int16_t(item.itemID));
  while (!roman.empty() && (roman.back() == ' ' || roman.back() == '\r')) roman.pop_back();
  std::string name;
  if (roman.empty() || !enc::ToUTF8(roman, enc::Encoding::kMacRoman, &name) || name.empty()) return;
  // The first byte of name holds the length, so one byte less is left for the text. The loop below
  // steps back over UTF-8 continuation bytes, so a character that would not fit whole is dropped
  // whole.
  size_t n = std::min<size_t>(name.size(), sizeof page->name - 1);
  while (n > 0 && n < name.size() && (uint8_t(name[n]) & 0xC0) == 0x80) --n;
  page->name[0] = uint8_t(n);
  std::memcpy(page->name + 1, name.data(), n);
}

}  // namespace

// The table is copied, so the caller's need not outlive the call. Null resets it to an empty one.
void SetOutlineServices(const OutlineServices* services) { gServices = services ? *services : OutlineServices{}; }
const OutlineServices& OutlineServicesNow() { return gServices; }

int16_t UpdateDrawingList(Handle notebook) {
  if (!OutlineHeader(gOut) || !NoteBookPtr(notebook)) return 0;
  // The table and the outline are checked once, not at every record.
  int16_t drawings = NoteBookPtr(notebook)->drawingCount;
  if (drawings > 0 && DrawingAtIndex(notebook, int16_t(drawings - 1))) {
    DrawingRec* table = DrawingAtIndex(notebook, 0);
    // Every drawing first counts as unclaimed; the loop over the title items then overwrites the
    // keys of the pages they own.
    for (int16_t j = 0; j < drawings; ++j) table[j].orderKey = int16_t(kUnclaimedKey + j);
  }
  DrawingRec* background = nullptr;
  int16_t backgroundId = NoteBookPtr(notebook)->defaultBackgroundId;
  if (backgroundId >= 0 && IDtoPDrawHandle(notebook, backgroundId, &background))
    background->orderKey = kDefaultBackgroundKey;
  // The loop below keeps a plain pointer to the items, so the outline is locked while it runs.
  int8_t state = LockOutliner();
  int16_t count = OutlineItemCount(gOut);
  OutlineItemRec* items = OutlineItemAt(gOut, 0);
  PageFinder pages = FindPagesIn(notebook);
  for (int16_t i = 0; i < count; ++i) {
    OutlineItemRec* item = items + i;
    if (!(item->flags & kOutlineTitle)) continue;
    DrawingRec* page = nullptr;
    const bool made = item->pageID == 0;
    if (made)
      page = MakeNewEmptyDrawingWindow(notebook, 0, 0);
    else
      page = FindPage(pages, int16_t(item->pageID));
    // A title item whose page cannot be found or made is passed over and keeps its page ID.
    if (!page) continue;
    if (made) {   // a page was made: the outline and the table are found again
      count = OutlineItemCount(gOut);
      items = OutlineItemAt(gOut, 0);
      item = items + i;
      pages = FindPagesIn(notebook);
    }
    if (made) NamePageAfterItem(page, *item);
    item->pageID = uint16_t(page->id);
    // The key is the item's place plus one, so keys grow in outline order but have gaps: titles at
    // items 0 and 4 give 1 and 5.
    page->orderKey = int16_t(i + 1);
  }
  UnlockOutliner(state);
  return 1;
}

// Besides the title flag the item gets the page's window record, and CleanOutlineFlags makes a
// title of an item with a non-zero one whatever its level. The answer is 1 whether or not an item
// has the page.
int16_t UpdateOutliner(int16_t pageID, uint32_t windowRecord) {
  int16_t index = ItemOfPage(pageID);
  if (OutlineItemRec* item = OutlineItemAt(gOut, index)) {
    item->flags |= kOutlineTitle;
    item->pageWindowRecord = windowRecord;
    SetOutlinerDirty(1);
  }
  return 1;
}

int16_t FixupOutliner(WindowRef window, Handle notebook) {
  int16_t outliner = GetAnOutliner(window, notebook);
  if (outliner < 0) return 0;
  // This call also sets gOut, which the page look-ups below read, so it has to come first.
  if (!FixSquashSparseListBug(notebook, outliner)) return 0;
  int16_t drawings = NoteBookPtr(notebook)->drawingCount;
  int16_t j = 0;
  // The number of passes is fixed at the start. j moves past a page that is kept, while after a
  // conversion the converter's answer says where to go on, so the loop ends even if j stays the
  // same.
  for (int16_t pass = 0; pass < drawings; ++pass) {
    const DrawingRec* d = DrawingAtIndex(notebook, j);
    if (!d) break;
    if (SomeItemHasPage(d->id) || (d->kind & kDrawingFamilyMask) ||
        !HasEntry(gServices, &OutlineServices::convertOldPage)) {
      ++j;
      continue;
    }
    // A page no title item claims belongs to a version-2.0 notebook.
    j = CallEntry(gServices, &OutlineServices::convertOldPage, window, notebook, *d, j);
  }
  // The count is read afresh because converting pages may have changed it.
  for (int16_t k = 0; k < NoteBookPtr(notebook)->drawingCount; ++k) {
    const DrawingRec* d = DrawingAtIndex(notebook, k);
    UpdateOutliner(d->id, d->window);
  }
  return 1;
}

int16_t FixSquashSparseListBug(Handle notebook, int16_t outlinerIndex) {
  gOut = GetOutlineHandleV2(notebook, outlinerIndex);
  int16_t count = OutlineItemCount(gOut);
  if (count == 0) return 1;
  std::vector<uint16_t> seen;
  bool damaged = false;
  for (int16_t i = 0; i < count && !damaged; ++i) {
    uint16_t id = OutlineItemAt(gOut, i)->itemID;
    // An ID below 1 or one used by two items counts as damage. The search stops at the first case,
    // since the repair below goes over the whole outline anyway.
    damaged = int16_t(id) < 1 || std::find(seen.begin(), seen.end(), id) != seen.end();
    seen.push_back(id);
  }
  if (!damaged) return 1;

  OKAlert(kRepairedIDsMessage);
  Handle list(OutlineHeader(gOut)->textList);
  int16_t last = GetLastID(list, 0);
  const mem::OwnedHandle map(last > 0 ? MakeSparseList(list, 0) : nullptr, &DeleteHandle);
  if (!map) return 1;
  std::vector<int16_t> positions(static_cast<size_t>(last), 0), marks(static_cast<size_t>(last), 0);
  std::memcpy(positions.data(), *map.Get(), positions.size() * sizeof(int16_t));
  // An ID has a text when its entry in the map is positive. The range is tested first because the
  // ID is used as an index.
  auto hasText = [&](uint16_t id) { return int16_t(id) >= 1 && int16_t(id) <= last && positions[id - 1] > 0; };
  // The first user of a present text keeps it; later users lose the ID.
  for (int16_t i = 0; i < count; ++i) {
    OutlineItemRec* item = OutlineItemAt(gOut, i);
    if (!hasText(item->itemID)) continue;
    int16_t& mark = marks[item->itemID - 1];
    if (mark) item->itemID = 0;
    else mark = int16_t(item->itemID);
  }
  int16_t start = 0;
  for (int16_t i = 0; i < count; ++i) {
    OutlineItemRec* item = OutlineItemAt(gOut, i);
    if (int16_t(item->itemID) >= 1 && hasText(item->itemID)) continue;
    // An item without a usable ID takes over a text that no item has claimed. The answer is a
    // zero-based index, so the ID is one higher, and the next search starts just behind it.
    int16_t free = GetNextUnusedID(positions.data(), marks.data(), start, last);
    if (free < 0) {
      start = 0;
      continue;
    }
    item->itemID = uint16_t(free + 1);
    start = int16_t(free + 1);
  }
  Handle slides = SlideListOf(notebook);
  int16_t k = 0;
  // Slides are matched to title items by order: the first title item gives its ID to the first
  // slide, and so on until either runs out.
  for (int16_t i = 0; i < count && k < SlideCount(slides); ++i) {
    const OutlineItemRec* item = OutlineItemAt(gOut, i);
    if (item->flags & kOutlineTitle) *SlideTitleID(slides, k++) = item->itemID;
  }
  int8_t state = LockOutliner();
  // A change of 0 leaves the indent alone but lays the text out again, since an item may now have
  // a different text with another height. The starts are fixed only after that.
  for (int16_t i = 0; i < count; ++i) AdjustTxLevel(WindowRef(0), gOut, i, int16_t(OutlineItemAt(gOut, i)->itemID), 0);
  FixupOutlineStarts(gOut);
  UnlockOutliner(state);
  return 1;
}

// Finds the next entry that has a text and no mark, and marks it as taken. With positions 1, 0, 2
// and marks 1, 0, 0 the search from 0 skips the marked first and the empty second entry and
// answers 2, setting that mark to 3.
int16_t GetNextUnusedID(const int16_t* positions, int16_t* marks, int16_t start, int16_t count) {
  for (int16_t i = std::max<int16_t>(start, 0); i < count; ++i) {
    if (positions[i] > 0 && marks[i] == 0) {
      marks[i] = int16_t(i + 1);
      return i;
    }
  }
  return -1;
}

void CheckForSquashSparseList(Handle outline) {
  const OutlineDataRec* header = OutlineHeader(outline);
  if (!header) return;
  Handle list(header->textList);
  int32_t entries = GetListCount(list, 0);
  int32_t last = GetLastID(list, 0);
  // With 120 entries the list is squashed when its last ID is 400, as 360 is less than 400, but
  // not when it is 360. Lists of up to 100 entries are left alone unless the last ID is above
  // 9999.
  if ((entries <= 100 || 3 * entries >= last) && last <= 9999) return;
  SquashItemIDs(outline);
}

int16_t SquashItemIDs(Handle outline) {
  const OutlineDataRec* header = OutlineHeader(outline);
  if (!header) return 0;
  Handle list(header->textList);
  // Read before the squash, because the map is indexed by the old IDs and this is the highest of
  // them.
  int16_t last = GetLastID(list, 0);
  if (last < 1) {
    OutlineHeader(outline)->nextItemID = 1;  // no texts: every ID is free
    return 1;
  }
  const mem::OwnedHandle map(SquashSparseList(list, 0), &DeleteHandle);
  // Without a map nothing has been renumbered and the header's next ID is unchanged.
  if (!map) return 0;
  // Texts no item owns any more keep their places too, so new items start
  // past every entry the list holds.
  OutlineHeader(outline)->nextItemID = int16_t(GetListCount(list, 0) + 1);
  RenumberFromMap(outline, map.Get(), last);
  return 1;
}

void CleanOutlineLevels(WindowRef window, Handle outline) {
  // Starting at -1 makes the limit for the first item 0, whatever its type.
  int16_t previous = -1;
  bool setUp = false;
  int16_t count = OutlineItemCount(outline);
  for (int16_t i = 0; i < count; ++i) {
    OutlineItemRec* item = OutlineItemAt(outline, i);
    const OutlineItemRec* before = OutlineItemAt(outline, int16_t(i - 1));
    int16_t level = item->level, ruled = level;
    uint32_t f = item->flags;
    if ((f & kOutlineTitle) && level > 0) {
      ruled = 0;
    } else if ((f & kNotesOrChartText) && level > 1) {
      ruled = 1;
    } else if ((f & kOutlineOrgChart) && level > 1) {
      // Directly behind a level-1 bullet or organization item, a deeper organization item becomes
      // a bullet of that family and may keep its depth. Elsewhere it stays an organization item
      // and is raised to level 1.
      if (before && (before->flags & kBulletOrOrgChart) && before->level == 1)
        item->flags = (f & ~uint32_t(kOutlineOrgChart)) | kOutlineBullet;
      else
        ruled = 1;
    } else if ((f & kOutlineBullet) && level > 1 && before && !(before->flags & kBulletOrOrgChart)) {
      ruled = 1;
    }
    // The limit uses the corrected level of the item before, so one correction carries on down. A
    // title at 0 followed by bullets at 2 and 3 ends as 0, 1, 2.
    int16_t final = std::min<int16_t>(ruled, int16_t(previous + 1));
    if (final != level) {
      // Drawing is set up at the first change only, and the matching cleanup after the loop runs
      // only if that succeeded.
      if (window && !setUp) setUp = SetupDrawing(window, false) != 0;
      item->level = int8_t(final);
      // The text's indent follows the level, with a window or without.
      AdjustTxLevel(window, outline, i, int16_t(item->itemID), int16_t(final - level));
      InvalOutlineItems(window, i, i);
    }
    previous = final;
  }
  if (setUp) CleanupDrawing();
}

void CleanOutlineFlags(WindowRef window, Handle outline, int16_t index) {
  int16_t count = OutlineItemCount(outline);
  // The helpers called below work on gOut, so another outline is not touched.
  if (count == 0 || outline != gOut) return;
  int8_t state = LockOutliner();
  index = std::clamp<int16_t>(index, 0, int16_t(count - 1));
  // The pass starts at the level-0 item at or above the index, because base and org depend on the
  // items before.
  int16_t start = index;
  while (start > 0 && OutlineItemAt(outline, start)->level != 0) --start;
  int16_t stop = int16_t(count - 1);
  // From item 0 the pass covers the whole outline. From a later start it ends before the next
  // level-0 item that is not a bullet; a level-0 bullet stays in the range and is turned into a
  // title below.
  if (start != 0) {
    for (int16_t j = int16_t(start + 1); j < count; ++j) {
      const OutlineItemRec* item = OutlineItemAt(outline, j);
      if (item->level == 0 && !(item->flags & kOutlineBullet)) {
        stop = int16_t(j - 1);
        break;
      }
    }
  }
  // This may move items, so it comes before the walk takes pointers to them.
  CleanNoteFlags(start);
  int16_t base = 0;
  bool org = false;
  for (int16_t i = start; i <= stop; ++i) {
    OutlineItemRec* item = OutlineItemAt(outline, i);
    uint8_t icon = item->icon;
    if (!(item->flags & kOutlineTypeMask)) item->flags |= kOutlineBullet;
    // This copy holds the type before the branches below may change it, and the later tests on f
    // mean that earlier type.
    uint32_t f = item->flags;
    // base is the level from which bullet steps are counted. An item at or above it pulls it down
    // to one less than its own level, so its icon step is 0.
    if (item->level != 0 && item->level <= base) base = int16_t(item->level - 1);
    if ((item->level == 0 && (!(f & kOutlineTitle) || icon < kPageIcon)) || item->pageWindowRecord) {
      SetItemFlags(window, i, kPageIcon, kOutlineTitle);
    } else {
      // org is true while the walk is inside an organization family. The first item at level 1 or
      // above ends it, and if that item is an organization item itself, a new family starts below.
      bool member = org && CleanOrgFlags(window, i, 1, 1);
      org = member;
      item = OutlineItemAt(outline, i);
      if (!member && (f & kOutlineOrgChart)) {
        item->level = 1;
        item->icon = kOrgRootIcon;
        org = true;
      } else if (!member && (f & kOutlineBullet)) {
        // With base 0 a bullet at level 1 gets icon 1, one at level 2 icon 2, and one at level 4
        // icon 1 again.
        item->icon = BulletIcon(item->level - base - 1);
      } else if ((f & kOutlineChartText) && item->level > base + 1) {
        item->level = int8_t(base + 1);
        InvalOutlineItems(window, i, i);
      }
    }
    item = OutlineItemAt(outline, i);
    if (f & kOutlineTitle) base = item->level;
    else if (item->level < base) base = std::max<int16_t>(int16_t(item->level - 1), 0);
    if (item->icon != icon) InvalOutlineIcon(window, i);
    // Done last, because the default text is chosen by the item's type and level, which are
    // settled by now.
    if (item->flags & kOutlineDefaultText) SetDefaultOutlineText(outline, item, i);
  }
  UnlockOutliner(state);
}

void CleanNoteFlags(int16_t index) {
  int16_t title = index;
  while (title > 0 && OutlineItemAt(gOut, title) && OutlineItemAt(gOut, title)->level != 0) --title;
  const OutlineItemRec* head = OutlineItemAt(gOut, title);
  if (!head) return;
  int16_t start = title, stop = title;
  if (!GetFamilyRange(int16_t(head->pageID), kFamilyOfTitle, 0, &start, &stop)) return;
  // k counts the notes already at the end of the family. With a family at 3..7 and notes at 4 and
  // 6, the first round moves 6 to 7 and the second moves 4 to 6, so the notes keep their order.
  for (int16_t k = 0;; ++k) {
    int16_t end = int16_t(stop - k);
    int16_t j = end;
    while (j > start && !(OutlineItemAt(gOut, j)->flags & kOutlineNotes)) --j;
    if (j <= start) return;
    if (j != end) {
      // The move is given no window and changes only data, so the affected rows are invalidated
      // here, and the selection is dropped before the items change places.
      InvalOutlineItems(GetCurrentDocumentWindow(), j, end);
      DeSelectOutlineItem();
      MoveFamily(WindowRef(0), j, end, 1);
    }
  }
}

void SetItemFlags(WindowRef window, int16_t index, uint8_t icon, uint32_t type) {
  OutlineItemRec* item = OutlineItemAt(gOut, index);
  if (!item) return;
  bool changed = !(icon == item->icon && (item->flags & kOutlineTypeMask) == type);
  item->flags = (item->flags & ~uint32_t(kOutlineTypeMask)) | type;
  // For a page the icon passed in is only a request; the page's contents decide which one is
  // stored. Other values below 1 become 1.
  if (icon == kPageIcon) {
    icon = GetSlideIconIndex(window, item);
    changed = icon != item->icon;
  } else if (icon < 1) {
    icon = 1;
  }
  item->icon = icon;
  if (!changed) return;
  if (item->flags & kOutlineDefaultText) {
    SetDefaultOutlineText(gOut, item, index);
    InvalOutlineItems(window, index, index);
  }
  InvalOutlineIcon(window, index);
}

// The answer tells the caller whether the item belongs to the organization family above it. An
// item deeper than baseLevel becomes a bullet whose icon counts from level 2: levels 2, 3, 4, 5
// give 1, 2, 3, 1.
int16_t CleanOrgFlags(WindowRef, int16_t index, int16_t baseLevel, int16_t) {
  OutlineItemRec* item = OutlineItemAt(gOut, index);
  if (!item || item->level <= baseLevel) return 0;
  item->flags = (item->flags & ~uint32_t(kOutlineTypeMask)) | kOutlineBullet;
  item->icon = BulletIcon(item->level - 2);
  return 1;
}

// The general page icon stands for a page that is missing, still needs its window or has no
// elements. Otherwise one chart is enough for the chart icon, and the third icon means elements
// without a chart.
uint8_t GetSlideIconIndex(WindowRef, const OutlineItemRec* item) {
  DrawingRec* page = nullptr;
  if (!item || !IDtoPDrawHandle(GetCurrentNoteBook(), int16_t(item->pageID), &page) ||
      (page->kind & kDrawingNeedsWindow))
    return kPageIcon;
  Handle table = page->table;
  const ElementTableHeader* header = TableHeader(table);
  if (!header || header->first < 0) return kPageIcon;
  // The element links are followed at most as many times as the table has places, so links that
  // form a ring cannot keep the loop running.
  int16_t guard = header->allocated;
  for (int16_t n = header->first; n >= 0 && guard-- > 0;) {
    const ElementRec* e = ElementAt(table, n);
    if (!e) break;
    if (IsChartElement(e->kind)) return kChartPageIcon;
    n = e->next;
  }
  return kOtherPageIcon;
}

void InvalOutlineIcon(WindowRef window, int16_t index) {
  if (!IsOutlinerWindow(window) || !OutlineItemAt(gOut, index)) return;
  LargeRect box{};
  GetSymbolBox(index, &box);
  InvalLRect(window, &box);
}

int16_t MoveOutlinerItems(int16_t movedID, int16_t targetID) {
  int16_t moved = GetOutlineItemIndex(movedID), target = GetOutlineItemIndex(targetID);
  if (moved < 0 || target < 0) return 1;
  int16_t start = target, stop = target;
  if (!GetFamilyRange(int16_t(OutlineItemAt(gOut, target)->pageID), kFamilyOfTitle, 0, &start, &stop)) return 1;
  // MoveFamily takes the new end when moving down and the new start when moving up. A later target
  // therefore gives the last item of its family, so the moved family lands behind it whole, and an
  // earlier one gives its first item.
  int16_t to = moved < target ? stop : start;
  MoveFamily(WindowRef(0), moved, to, OutlineItemAt(gOut, moved)->level);
  WindowRef window = GetCurrentDocumentWindow();
  CleanOutlineLevels(window, gOut);
  // Cleaning starts from the upper of the two old places, after the levels have been corrected.
  CleanOutlineFlags(window, gOut, std::min(moved, target));
  return 1;
}

int16_t GetOutlinerPTitle(uint8_t* buffer, int16_t size, int16_t pageID) {
  DrawingRec* page = nullptr;
  if (!IDtoPDrawHandle(GetCurrentNoteBook(), pageID, &page) || size < 1) return 0;
  // One byte of the buffer goes to the length, and at most 63 bytes of text are copied however
  // large it is. A size of 10 allows 9, and a size of 1 gives an empty title.
  size_t n = std::min<size_t>(page->name[0], size_t(std::min<int16_t>(size, 64) - 1));
  buffer[0] = uint8_t(n);
  std::memcpy(buffer + 1, page->name + 1, n);
  return 1;
}

int16_t SetOutlinerPTitle(const uint8_t* title, int16_t size, int16_t pageID) {
  DrawingRec* page = nullptr;
  if (!IDtoPDrawHandle(GetCurrentNoteBook(), pageID, &page) || size < 1) return 0;
  // The shortest of three lengths wins: the title's own, what size leaves after the length byte,
  // and what the page's name field can hold.
  size_t n = std::min<size_t>({title[0], size_t(size - 1), sizeof page->name - 1});
  page->name[0] = uint8_t(n);
  std::memcpy(page->name + 1, title + 1, n);
  return 1;
}

void SetOutlinerToPage(int16_t pageID) {
  const OutlineItemRec* item = OutlineItemAt(gOut, ItemOfPage(pageID));
  WindowRef window = GetCurrentDocumentWindow();
  WStateData* state = window ? WindowStatePtr(window) : nullptr;
  if (!item || !state) return;
  // Making the item's top the vertical origin brings it to the top of the view; the scroll bar is
  // then set to match.
  state->originV = item->top;
  SetAScrollBar(window, 1, 0);
}

int16_t DeleteChartTextItemFromOutliner(int16_t pageID, Handle table, int16_t element) {
  const ElementTableHeader* header = TableHeader(table);
  if (!header) return 1;
  int16_t n = 0, guard = header->allocated;
  for (int16_t e = header->first; e >= 0 && guard-- > 0;) {
    const ElementRec* rec = ElementAt(table, e);
    if (!rec) break;
    // Texts are counted before the test for the wanted element, so the element itself is included:
    // the third text of the page leads to the third chart text item. It must still be linked in
    // the table when this is called.
    if (rec->kind == kKindText) ++n;
    if (e == element) break;
    e = rec->next;
  }
  int16_t start = 0, stop = 0;
  if (n == 0 || !GetFamilyRange(pageID, kFamilyOfTitle, 0, &start, &stop) ||
      !GetFamilyRange(pageID, kFamilyOfChartText, n, &start, &stop))
    return 1;
  // The item is deleted only if it is still chart text, and just that one item. Leaf flags and
  // starts are then worked out again for the items that remain.
  if (OutlineItemAt(gOut, start)->flags & kOutlineChartText) {
    DeleteOutlineItems(gOut, start, start);
    InitOutlineLeafFlags(gOut);
    FixupOutlineStarts(gOut);
  }
  return 1;
}
