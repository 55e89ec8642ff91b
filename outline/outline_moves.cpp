// Moving and re-levelling outline families (see outline_moves.h).
#include "outline/outline_moves.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "document/drawing_table.h"
#include "document/notebook_services.h"
#include "outline/outline_current.h"
#include "outline/outline_data.h"
#include "outline/outline_families.h"
#include "outline/outline_pages.h"
#include "outline/outline_texts.h"
#include "text/packed_text.h"
#include "text/text_layout.h"

namespace {

// Moves a family of items to another place in the outline and changes the level of a branch,
// keeping levels, types, text indents and heights in step. MoveFamily works on the current outline
// gOut: it moves the raw records first and then lets ShiftBranch bring them to the target level.
// ShiftBranch checks and limits the change, has ShiftBranchItems apply it item by item, and
// AdjustTxLevel wraps each text again at its new indent. Derived data such as leaf flags and
// starts is rebuilt after the records have settled, before the window is invalidated.
constexpr int32_t kItemGap = 0x200;  // a row is 2.0 taller than its text
constexpr int16_t kDeepestIndent = 5;
constexpr uint32_t kNotesOrChartText = kOutlineNotes | kOutlineChartText;
constexpr uint32_t kBulletOrOrgChart = kOutlineBullet | kOutlineOrgChart;
// The type bits are kept a second time, 12 bits higher in the flags, so that ShiftBranch can bring
// the type back when an item leaves level 0.
constexpr int kSavedTypeShift = 12;
constexpr uint32_t kSavedTypeMask = uint32_t(kOutlineTypeMask) << kSavedTypeShift;

uint8_t* ItemBytes(Handle outline, int16_t index) {
  return reinterpret_cast<uint8_t*>(*outline) + kOutlineHeaderSize + int32_t(index) * kOutlineItemSize;
}

}  // namespace

int16_t MoveFamily(WindowRef window, int16_t from, int16_t to, int16_t targetLevel) {
  Handle outline = gOut;
  int16_t count = OutlineItemCount(outline);
  // The first item has nothing above it to belong to, so it can only be at level 0.
  if (to == 0 && targetLevel > 0) return 0;
  if (from == to || from < 0 || from >= count || to < 0 || to >= count) return 0;
  int16_t start = from, stop = from;
  // The range can begin before the item asked for, so from becomes the start of the range; without
  // a range the item moves alone.
  if (GetOutlinerRange(from, &start, &stop)) from = start;
  else stop = from;
  if (from == to) return 0;
  if (!(OutlineItemAt(outline, from)->flags & kOutlineNotes) && (OutlineItemAt(outline, to)->flags & kOutlineNotes))
    return 0;
  int16_t n = int16_t(stop - from + 1);
  // A family cannot be moved to a place inside itself.
  if (to >= from && to <= from + n - 1) return 0;

  std::vector<uint8_t> family;
  try {
    family.resize(size_t(n) * kOutlineItemSize);
  } catch (const std::bad_alloc&) {
    return 0;  // the outline stays as it was
  }
  // Done before the records move, since the header names the item being edited by its index.
  if (window) DeSelectOutlineItem();
  std::memcpy(family.data(), ItemBytes(outline, from), family.size());
  int16_t first;
  if (from <= to) {
    // Moving down, the items after the family close the gap and the family ends at to. With from
    // 1, n 2 and to 4, items 3 and 4 go to 1 and 2, and the family starts at 3.
    std::memmove(ItemBytes(outline, from), ItemBytes(outline, int16_t(from + n)), size_t(to - from - n + 1) * kOutlineItemSize);
    first = int16_t(to - n + 1);
  } else {
    // Moving up, the items in between make room and the family starts at to. With from 4, n 2 and
    // to 1, items 1 to 3 go to 3 to 5.
    std::memmove(ItemBytes(outline, int16_t(to + n)), ItemBytes(outline, to), size_t(from - to) * kOutlineItemSize);
    first = to;
  }
  std::memcpy(ItemBytes(outline, first), family.data(), family.size());

  // The result is 0 when the level already fits or the change is refused. The move stands all the
  // same, and the flags are then cleaned here from the lowest index touched, which ShiftBranch
  // would otherwise have done from first.
  int16_t shifted = ShiftBranch(window, outline, first, int16_t(targetLevel - OutlineItemAt(outline, first)->level),
                                int16_t(first + n - 1));
  InitOutlineLeafFlags(outline);
  CleanOutlineLevels(window, outline);
  int16_t lower = std::min(from, to);
  if (!shifted) CleanOutlineFlags(window, outline, lower);
  FixupOutlineStarts(outline);
  if (window) {
    InvalOutlineItems(window, lower, int16_t(OutlineItemCount(outline) - 1));
    SelectOutlineItem(outline, first, false);
  }
  SetOutlinerDirty(1);
  return 1;
}

int16_t ShiftBranch(WindowRef window, Handle outline, int16_t index, int16_t change, int16_t last) {
  OutlineItemRec* item = OutlineItemAt(outline, index);
  if (change == 0 || !item) return 0;
  int16_t level = item->level;
  int16_t before = index > 0 ? OutlineItemAt(outline, int16_t(index - 1))->level : 0;
  if (index == 0 && level + change > 0) return 0;
  // An item already deeper than the one above it cannot go deeper still, or a level would be
  // skipped.
  if (change > 0 && (level > before || level >= kDeepestIndent)) return 0;
  if (change < 0 && level == 0) return 0;
  // The change is cut to what fits: level 2 with change -5 becomes -2, and level 0 below a level 0
  // item with change 3 becomes 1.
  if (level + change < 0) change = int16_t(-level);
  if (level + change > before + 1) change = int16_t(before - level + 1);
  if (change == 0) return 0;
  int16_t newLevel = int16_t(level + change);
  // A title tied to a page has to stay at the top level.
  if ((item->flags & kOutlineTitle) && newLevel != 0 && (item->pageID || item->pageWindowRecord)) return 0;
  if ((item->flags & kOutlineBullet) && item->pageID && !item->pageWindowRecord &&
      !IDtoPDrawHandle(GetCurrentNoteBook(), int16_t(item->pageID), nullptr)) {
    item->pageID = 0;  // names no drawing any more; a page being built keeps its ID
  }
  if ((item->flags & kNotesOrChartText) && newLevel > 1) return 0;

  last = std::min<int16_t>(last, int16_t(OutlineItemCount(outline) - 1));
  ShiftBranchItems(window, outline, index, last, change);
  // Fetched again, as the pointer leads into the outline's block and the calls before worked on
  // texts and memory.
  item = OutlineItemAt(outline, index);
  if (level == 0 && item->level > 0) {
    uint32_t restored = (item->flags >> kSavedTypeShift) & kOutlineGroupTypes;
    item->flags = (item->flags & ~uint32_t(kOutlineTypeMask)) | restored;
    item->icon = GetIconIndex(item->flags, 0);
  }
  // The saved copy is refreshed after any restoring, so it matches the type the item has now.
  item->flags = (item->flags & ~kSavedTypeMask) | ((item->flags & kOutlineTypeMask) << kSavedTypeShift);

  InitOutlineLeafFlags(outline);
  FixupOutlineStarts(outline);
  SetOutlineTotalHeight(window, outline);
  CleanOutlineLevels(window, outline);
  CleanOutlineFlags(window, outline, index);
  SetOutlinerDirty(1);
  if (window) InvalOutlineItems(window, index, int16_t(OutlineItemCount(outline) - 1));
  return 1;
}

int32_t ShiftBranchItems(WindowRef window, Handle outline, int16_t first, int16_t last, int16_t change) {
  int32_t delta = 0;
  for (int16_t i = first; i <= last; ++i) {
    OutlineItemRec* item = OutlineItemAt(outline, i);
    if (!item) break;
    int16_t level = int16_t(item->level + change);
    // Notes and chart text that would pass level 1 keep their level while the rest of the branch
    // moves on.
    if ((item->flags & kNotesOrChartText) && level > 1) continue;
    if ((item->flags & kOutlineOrgChart) && i != 0 && level > 1) {
      // An organization chart going below level 1 turns into a bullet if the item above is a
      // bullet or such a chart, and otherwise keeps its level. The item above may itself have just
      // been turned into a bullet, so a run of charts converts one after the other.
      if (!(OutlineItemAt(outline, int16_t(i - 1))->flags & kBulletOrOrgChart)) continue;
      item->flags = (item->flags & ~uint32_t(kOutlineOrgChart)) | kOutlineBullet;
    }
    item->level = int8_t(level);
    delta = AdjustTxLevel(window, outline, i, int16_t(item->itemID), change);
  }
  return delta;
}

int32_t AdjustTxLevel(WindowRef window, Handle outline, int16_t index, int16_t itemID, int16_t change) {
  OutlineDataRec* header = OutlineHeader(outline);
  if (!header) return 0;
  // The text being edited is changed in its live record, which stays with the editor; any other is
  // unpacked from the list, stored again and disposed of.
  bool editing = header->editIndex == index && header->editTX;
  TxHandle tx = editing ? TxHandle(Handle(header->editTX)) : GetTxItem(window, itemID, Handle(header->textList));
  if (!tx) return 0;
  int32_t indent = int32_t(change) * kOutlineLevelStep;
  (*tx)->rects.view.left += indent;
  (*tx)->rects.dest.left += indent;
  int16_t lines = (*tx)->lineCount;
  int32_t oldHeight = (*tx)->rects.view.bottom - (*tx)->rects.view.top;
  // Drawing is held off during the rewrap, and the flag then returns to what the caller had set.
  uint16_t quiet = (*tx)->flags & kTxNoDrawOnLayout;
  (*tx)->flags |= kTxNoDrawOnLayout;
  TXRewrap(tx, nullptr);
  (*tx)->flags = uint16_t(((*tx)->flags & ~kTxNoDrawOnLayout) | quiet);
  int32_t delta = 0;
  // Only a new line count gives a height change: 2 lines of 12.0 wrapping into 3 return 12.0, or
  // 0xC00.
  if ((*tx)->lineCount != lines) {
    const LnRecord* line = TXLines(**tx);
    int32_t sum = 0;
    for (int16_t i = 0; i < (*tx)->lineCount; ++i) sum += line[i].height;
    delta = sum - oldHeight;
  }
  SetItemDepth(outline, tx, index);
  if (!editing) {
    SetTxItem(itemID, tx, Handle(OutlineHeader(outline)->textList));
    TXDispose(tx);
  }
  return delta;
}

// Sets the item's height from its text but leaves the tops of the items below alone, so the caller
// has to bring those up to date.
void SetItemDepth(Handle outline, TxHandle tx, int16_t index) {
  int32_t height = CalcTotalHeight(tx);
  TxRecord& rec = **tx;
  rec.rects.view.bottom = rec.rects.view.top + height;
  rec.rects.dest.bottom = rec.rects.dest.top + height;
  if (OutlineItemRec* item = OutlineItemAt(outline, index)) item->height = height + kItemGap;
}

// A negative first starts at the first item, and a negative amount moves the items up.
void ShiftItems(Handle outline, int16_t first, int32_t amount) {
  int16_t count = OutlineItemCount(outline);
  for (int16_t i = std::max<int16_t>(first, 0); i < count; ++i) OutlineItemAt(outline, i)->top += amount;
}
