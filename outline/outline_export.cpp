// Outline text export and outline paging (see outline_export.h).
#include "outline/outline_export.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/split_window.h"
#include "drawkit/update_area.h"
#include "foundation/handles.h"
#include "outline/outline_data.h"
#include "outline/outline_families.h"
#include "outline/outline_texts.h"
#include "ui/windows/window_state.h"

namespace {

constexpr int16_t kMostTabs = 31;
constexpr char kTab = 9, kReturn = 13;

// Without a window a pixel counts as 256 large units, so 10 pixels give 2560.
int32_t PixelsToLarge(WindowRef window, int16_t pixels) {
  return window ? QDtoLCS(window, pixels) : int32_t(pixels) * 256;
}

}  // namespace

Handle CopyTextPage(WindowRef window, int16_t outlinerId, int16_t orgFamily) {
  // Away from a drawing page the outliner is the notebook's current sheet
  // while the text is made; the window keeps its view.
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  // An outliner missing from the notebook gives a negative index, and then the current sheet stays
  // as it is.
  const bool switched = nb && !IsDrawWindow(window) && SheetToIndex(notebook, outlinerId) >= 0;
  const int16_t formerId = nb ? nb->currentSheetId : -1, formerIndex = nb ? nb->currentSheetIndex : -1;
  if (switched) {
    nb->currentSheetIndex = SheetToIndex(notebook, outlinerId);
    nb->currentSheetId = outlinerId;
  }
  int16_t first = -1, last = -1;
  Handle text = CopyPageToText(window, true, orgFamily, &first, &last);
  // The pointer is fetched again, since the allocations in CopyPageToText may have moved the
  // notebook.
  if (switched && (nb = NoteBookPtr(notebook))) nb->currentSheetId = formerId, nb->currentSheetIndex = formerIndex;
  return text;
}

// The range starts as the whole outline, may narrow to the selected run, and is replaced by an org
// family if one is found, even when all is set. An empty outline gives the range 0..-1 and an
// empty text.
Handle CopyPageToText(WindowRef window, bool all, int16_t orgFamily, int16_t* first, int16_t* last) {
  int8_t state = LockOutliner();
  int16_t count = OutlineItemCount(gOut);
  int16_t start = 0, stop = int16_t(count - 1);
  int16_t selected = GetSelectedFamily();
  if (!all && selected >= 0) {
    start = stop = selected;
    int16_t level = OutlineItemAt(gOut, selected)->level;
    while (stop + 1 < count) {
      const OutlineItemRec* next = OutlineItemAt(gOut, int16_t(stop + 1));
      // The run goes on over deeper items and over further selected ones: from a selected item at
      // level 1, the levels 2, 1 (selected) and 2 are taken, and the next unselected 1 ends it.
      if (next->level <= level && !(next->flags & kOutlineSelected)) break;
      ++stop;
    }
  }
  ASheetToken front{-1, -1};
  if (window) GetFrontSheet(window, &front);
  if (front.kind == kTokenDrawing && orgFamily > 0) {
    int16_t a = 0, b = 0;
    // The title look-up must come first: it remembers the family in which the second call counts.
    // If either fails, the range stays as it was.
    if (GetFamilyRange(front.id, kFamilyOfTitle, 0, &a, &b) && GetFamilyRange(front.id, kFamilyOfOrgChart, orgFamily, &a, &b)) {
      start = a;
      stop = b;
    }
  }
  std::string text;
  for (int16_t i = start; i <= stop; ++i) {
    const OutlineItemRec* item = OutlineItemAt(gOut, i);
    text.append(size_t(std::clamp<int16_t>(item->level, 0, kMostTabs)), kTab);
    const char* chars = nullptr;
    int16_t length = 0;
    // An item without text still gives its tabs and its return.
    if (JustGetText(gOut, int16_t(item->itemID), &chars, &length)) text.append(chars, size_t(length));
    text.push_back(kReturn);
  }
  *first = start;
  *last = stop;
  UnlockOutliner(state);
  Handle out = NewZeroHandle(int32_t(text.size()));
  if (out && !text.empty()) std::memcpy(*out, text.data(), text.size());
  return out;
}

int16_t GetSelectedFamily() {
  for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
    if (OutlineItemAt(gOut, i)->flags & kOutlineSelected) return i;
  return -1;
}

int16_t GetOutlineItems(WindowRef window, int16_t pageNumber, const Rect* pageRect, int16_t* first, int16_t* last) {
  int32_t height = PixelsToLarge(window, int16_t(pageRect->bottom - pageRect->top));
  int32_t width = PixelsToLarge(window, int16_t(pageRect->right - pageRect->left));
  // Each page starts where the one before it ended, so that every item is
  // printed once: a page holding a tall item, or ending early before an
  // item that does not fit, moves the pages after it.
  LargeRect page{0, 0, height, width};
  bool found = false;
  *first = *last = -1;
  for (int16_t n = 1; n <= pageNumber; ++n) {
    if (n > 1) {
      const OutlineItemRec* end = OutlineItemAt(gOut, *last);
      // With a page height of 1000 and a last item ending at 900, page 2 covers 900 to 1900.
      page.top = end ? end->top + end->height : page.bottom;
      page.bottom = page.top + height;
    }
    found = GetItemsForPage(gOut, first, last, &page) != 0;
    if (!found) break;
  }
  LUpdateRect = page;
  if (WStateData* state = window ? WindowStatePtr(window) : nullptr) {
    Rect shown{0, 0, int16_t(pageRect->bottom - pageRect->top), int16_t(pageRect->right - pageRect->left)};
    updateRect = shown;
    state->activeRect = shown;
  }
  // Here 0 means that items were found, the reverse of GetItemsForPage's answer.
  return found && *first >= 0 && *last >= 0 ? 0 : 1;
}

int16_t GetItemsForPage(Handle outline, int16_t* first, int16_t* last, LargeRect* page) {
  int16_t count = OutlineItemCount(outline);
  *first = *last = -1;
  for (int16_t i = 0; i < count; ++i) {
    const OutlineItemRec* item = OutlineItemAt(outline, i);
    if (item->flags & kOutlineHidden) continue;
    // An item ending exactly at the page's top belongs to the page before, so it is passed over
    // here.
    if (item->top + item->height <= page->top) continue;  // wholly above the page
    // Both edges move by the same amount, which keeps the page height: with a page of 1000..2000
    // and an item that starts at 950, the page becomes 950..1950.
    if (item->top < page->top) {
      int32_t up = page->top - item->top;
      page->top -= up;
      page->bottom -= up;
    }
    *first = i;
    break;
  }
  if (*first < 0) return 0;
  *last = int16_t(count - 1);
  // The last visible item that ended at or above the page's bottom; hidden items neither take room
  // nor end a page.
  int16_t fits = *first;
  for (int16_t i = *first; i < count; ++i) {
    const OutlineItemRec* item = OutlineItemAt(outline, i);
    if (item->flags & kOutlineHidden) continue;
    if (item->top + item->height > page->bottom) {
      // An item taller than a page gets a page of its own.
      *last = i == *first ? *first : fits;
      break;
    }
    fits = i;
  }
  return 1;
}
