// Importing text into the outline (see outline_import.h).
#include "outline/outline_import.h"

#include <algorithm>
#include <vector>

#include "chart/engine/data_dirt.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "foundation/memreserve.h"
#include "foundation/messages.h"
#include "foundation/uitools.h"
#include "foundation/unitext.h"
#include "outline/outline_current.h"
#include "outline/outline_data.h"
#include "outline/outline_items.h"
#include "outline/outline_moves.h"
#include "outline/outline_pages.h"
#include "outline/outline_texts.h"
#include "platform/encoding/encoding.h"
#include "platform/memory/owned_handle.h"
#include "sheet/cell_entry.h"
#include "text/packed_text.h"
#include "text/text_clipboard.h"
#include "text/text_selection.h"
#include "ui/windows/doc_list.h"

namespace {

constexpr char kCR = 13, kTab = 9;
constexpr int32_t kOnePoint = 0x100;
constexpr uint32_t kSheetItemsHilited = 0x8;
constexpr int16_t kMostItems = 32767;

// The window the refresh routines draw in: the outliner view only.
WindowRef RefreshWindow(WindowRef window, int16_t noRefresh) {
  return !noRefresh && window && ShowsOutliner(window) ? window : WindowRef();
}

const SheetRec* OutlinerSheet() {
  Handle notebook = GetCurrentNoteBook();
  const NoteBookRec* nb = NoteBookPtr(notebook);
  return nb ? SheetToPtr(notebook, nb->outlinerId) : nullptr;
}

TxHandle EditingText() {
  const OutlineDataRec* h = OutlineHeader(gOut);
  return h && h->editTX ? TxHandle(Handle(h->editTX)) : TxHandle();
}

int32_t StoredLength(int16_t index) {
  const OutlineItemRec* item = OutlineItemAt(gOut, index);
  if (!item) return 0;
  const char* text = nullptr;
  int16_t length = 0;
  JustGetText(gOut, int16_t(item->itemID), &text, &length);
  return length;
}

// The current row's height follows its editing text; the rows below move.
int32_t MassageOutline(WindowRef window, int32_t formerHeight) {
  TxHandle tx = EditingText();
  OutlineDataRec* h = OutlineHeader(gOut);
  if (!tx || !h) return 0;
  // The row is the text's height plus two points: a text 0x1400 high gives a row of 0x1600, and
  // from a former 0x1000 the rows below shift by 0x600.
  int32_t newHeight = CalcTotalHeight(tx) + 2 * kOnePoint;
  int32_t change = newHeight - formerHeight;
  if (change == 0) return 0;
  int16_t index = h->editIndex;
  OutlineItemRec* item = OutlineItemAt(gOut, index);
  if (!item) return 0;
  item->height = newHeight;
  ShiftItems(gOut, int16_t(index + 1), change);
  SetOutlineTotalHeight(window, gOut);
  if (window) InvalOutlineItems(window, index, int16_t(-(OutlineItemCount(gOut) - 1)));
  return change;
}

// Serves both ways of pasting: a formerHeight above 0 means text went into the current item, whose
// row is then resized and saved; 0 means new items, and the caret is put back unless noRefresh is
// set.
void UpdateWindowAfterPaste(WindowRef window, int16_t noRefresh, int16_t made, int32_t formerCaret,
                            int32_t formerHeight, int16_t first, int16_t last, int16_t lineMode) {
  WindowRef r = RefreshWindow(window, noRefresh);
  InitOutlineLeafFlags(gOut);
  SetOutlineTotalHeight(r, gOut);
  CleanOutlineLevels(r, gOut);
  CleanOutlineFlags(r, gOut, 0);
  if (OutlineHeader(gOut) && OutlineHeader(gOut)->editIndex != first) {
    DeSelectOutlineItem();
    SelectOutlineItem(gOut, first, false);
  }
  UnHiliteAllItems(r);
  // HilitePaste passes over items already selected, so the old marks have to be cleared first.
  for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) OutlineItemAt(gOut, i)->flags &= ~kOutlineSelected;
  if (formerHeight > 0) {
    MassageOutline(r, formerHeight);
    SaveOutlineItem();
  }
  TxHandle tx = EditingText();
  if (r && tx) CheckForScroll(r, tx, 0);
  if (formerHeight <= 0 && !noRefresh && tx) {
    // The current item may now have a shorter text than the one the caret came from, so the offset
    // is held within it.
    int32_t caret = std::min<int32_t>(formerCaret, std::max<int32_t>((*tx)->length - 1, 0));
    TXSetSelect(tx, caret, caret);
  }
  if (r) {
    TXWSetupDrawing(r, true);
    if (lineMode == 1) EraseOutlineItems(r, first, first);
    InvalOutlineItems(r, first, int16_t(-(OutlineItemCount(gOut) - 1)));
  }
  if (made) HilitePaste(r, first, last);
  if (r) TXWSetupDrawing(r, false);
}

}  // namespace

std::string OutlineTextFromFile(const std::string& bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '\n') {
      // A line feed after a carriage return is dropped, and a lone one becomes a return: a CR LF b
      // LF c turns into a CR b CR c.
      if (i == 0 || bytes[i - 1] != kCR) text += kCR;
      continue;
    }
    text += c;
  }
  // Pure ASCII needs no conversion. Text with other bytes is converted if it reads as UTF-8;
  // otherwise its bytes are kept as they are.
  bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return uint8_t(c) < 0x80; });
  if (!ascii && !UTF8ToUnicode(text).empty()) text = FromUTF8Lenient(text, enc::Encoding::kMacRoman);
  return text;
}

// With no return the answer is last + 1, which lets callers treat the text's end like a line end;
// for 5 characters without a return it is 5.
int32_t FindCR(const std::string& text, int32_t start, int32_t last) {
  for (int32_t i = std::max<int32_t>(start, 0); i <= last && i < int32_t(text.size()); ++i)
    if (text[size_t(i)] == kCR) return i;
  return last + 1;
}

int32_t GetNextPasteString(const std::string& text, int32_t start, int32_t last, int16_t lineMode) {
  (void)lineMode;  // every mode here ends a string at a carriage return
  return FindCR(text, start, last);
}

int16_t CountTabs(const std::string& text, int32_t start, int32_t last) {
  int16_t tabs = 0;
  for (int32_t i = start; i <= last && i < int32_t(text.size()) && text[size_t(i)] == kTab; ++i) ++tabs;
  return tabs;
}

// Answers 0 when the memory check fails, the outline is full or empty, there is no outliner sheet
// or the insertion fails. An empty outline is refused because the new item takes its position and
// type from the one before.
int16_t MakeAnotherItem(WindowRef window, Handle outline, int16_t follow, const char* text, int32_t length,
                        int16_t level) {
  if (MemOK() != 0) return 0;
  int16_t count = OutlineItemCount(outline);
  if (count >= kMostItems || count == 0) return 0;
  follow = std::min<int16_t>(follow, int16_t(count - 1));
  // A copy, since its type bits and icon are still needed after the insertion, which may move the
  // records.
  const OutlineItemRec before = *OutlineItemAt(outline, follow);
  // An item may be at most one level deeper than the one before: after level 1, a wanted 4 becomes
  // 2.
  level = std::min<int16_t>(level, int16_t(before.level + 1));
  const SheetRec* sheet = OutlinerSheet();
  if (!sheet) return 0;
  SetDefaultFormat(sheet);
  int16_t at = int16_t(follow + 1);
  NewItemRequest request;
  SetNewItem(&request, sheet, at < count ? at : int16_t(-1), before.top + before.height, level);
  // An empty line is stored as one space; PasteSomeText likewise counts a text of up to one
  // character as empty.
  static const char kSpace[] = " ";
  request.text = length > 0 ? text : kSpace;
  request.length = uint32_t(length > 0 ? length : 1);
  if (!InsertNewOutlineItem(window, &request)) return 0;
  if (OutlineItemRec* made = OutlineItemAt(outline, at)) {
    made->flags = (made->flags & ~kOutlineTypeMask) | (before.flags & kOutlineTypeMask);
    made->icon = before.icon;
  }
  return 1;
}

// Without a window the items are marked but no symbol box is drawn. Hidden items stay unmarked,
// and last may lie beyond the outline's end.
void HilitePaste(WindowRef window, int16_t first, int16_t last) {
  if (window) TXWSetupDrawing(window, true);
  UnHiliteAllItems(window);
  for (int16_t i = std::max<int16_t>(first, 0); i <= last && i < OutlineItemCount(gOut); ++i) {
    OutlineItemRec* item = OutlineItemAt(gOut, i);
    if (item->flags & (kOutlineHidden | kOutlineSelected)) continue;
    item->flags |= kOutlineSelected;
    if (window) HiliteSymbolBox(window, i, true, item);
  }
  if (window) TXWSetupDrawing(window, false);
  Handle notebook = GetCurrentNoteBook();
  if (const NoteBookRec* nb = NoteBookPtr(notebook))
    if (SheetRec* sheet = SheetToPtr(notebook, nb->outlinerId)) sheet->flags |= kSheetItemsHilited;
}

// A single unindented line goes into the current item's text if that is being edited; otherwise
// each line becomes an item after the current one and its selected followers. The answer is 1 even
// when an item could not be made; the user has been told by then.
int16_t PasteSomeText(WindowRef window, const std::string& text, int16_t noRefresh, int16_t lineMode) {
  OutlineDataRec* h = OutlineHeader(gOut);
  if (!h || text.empty()) return 1;
  if (h->editIndex < 0 || !h->editTX) SelectOutlineItem(gOut, std::max<int16_t>(h->editIndex, 0), false);
  h = OutlineHeader(gOut);
  if (!h || h->editIndex < 0) return 1;
  const int32_t last = int32_t(text.size()) - 1;
  const int32_t end = GetNextPasteString(text, 0, last, lineMode);
  const int16_t firstTabs = CountTabs(text, 0, last);
  TxHandle tx = EditingText();
  const int32_t formerCaret = tx ? (*tx)->selEnd : 0;

  // One line goes into the current item's text where its selection is; the
  // slide views show no caret, so there it is a new item like any other.
  if (end > last && firstTabs == 0 && tx && (!window || ShowsOutliner(window))) {
    OutlineItemRec* item = OutlineItemAt(gOut, h->editIndex);
    const int32_t formerHeight = item->height;
    item->flags &= ~kOutlineDefaultText;
    int32_t start = (*tx)->selStart, stop = (*tx)->selEnd;
    // The last value is the change in length: 5 characters over a selection of 2 give 3.
    TXSpellPaste(tx, text.data(), int32_t(text.size()), start, stop, int32_t(text.size()) - (stop - start));
    TXSetSelect(tx, start + int32_t(text.size()), start + int32_t(text.size()));
    SaveOutlineItem();
    UpdateWindowAfterPaste(window, noRefresh, 0, formerCaret, formerHeight, h->editIndex, h->editIndex, lineMode);
    return 1;
  }

  const int16_t current = h->editIndex;
  const int16_t baseLevel = OutlineItemAt(gOut, current)->level;
  int16_t follow = current, first = current;
  bool keepEmpty = StoredLength(current) <= 1;
  if (!keepEmpty) {
    OutlineItemAt(gOut, current)->flags &= ~kOutlineSelected;
    // The new items go after the whole run of selected or edited items: with 3 current and 4 and 5
    // selected, the first is 6.
    while (follow + 1 < OutlineItemCount(gOut) &&
           (OutlineItemAt(gOut, int16_t(follow + 1))->flags & (kOutlineSelected | kOutlineEditing)))
      ++follow;
    first = int16_t(follow + 1);
  }
  SaveOutlineItem();
  SetWatch();
  int16_t made = 0, lastMade = first;
  // Every line is taken, the last one too (even of a single character); a
  // final carriage return makes no empty item.
  for (int32_t start = 0; start <= last;) {
    int32_t stop = GetNextPasteString(text, start, last, lineMode);
    int16_t tabs = CountTabs(text, start, stop - 1);
    // Levels count from the first line's tabs: with 1 tab there and a current level of 1, a line
    // with 3 tabs gets 3, and one with none stays at 1.
    int32_t level = std::max<int32_t>(tabs - firstTabs, 0) + baseLevel;
    level = std::min<int32_t>(level, kImportDeepestLevel);
    int32_t from = start + tabs;
    made = MakeAnotherItem(window, gOut, follow, text.data() + from, stop - from, int16_t(level));
    // The paste ends at the first line that fails; the items made before it stay.
    if (!made) {
      OKAlert(kImportTooMuchMessage);
      break;
    }
    ++follow;
    lastMade = follow;
    // Replaces all the flags, so the type copied from the item before is dropped; a level-0 item
    // keeps it.
    if (level > 0) OutlineItemAt(gOut, follow)->flags = kOutlineBullet;
    start = stop + 1;
  }
  if (first > lastMade) first = lastMade;
  UpdateWindowAfterPaste(window, noRefresh, made || lastMade > first ? 1 : 0, formerCaret, 0,
                         keepEmpty ? current : first, lastMade, lineMode);
  SetOutlinerDirty(1);
  return 1;
}

// Makes the last title current and marks everything after it as selected, so that PasteSomeText,
// for a title with text, passes over the family and puts the new items at the end.
void ImportAfterLastFamily() {
  int16_t count = OutlineItemCount(gOut), title = -1;
  for (int16_t i = 0; i < count; ++i)
    if (OutlineItemAt(gOut, i)->level == 0) title = i;
  if (title < 0) return;
  DeSelectOutlineItem();
  SelectOutlineItem(gOut, title, false);
  for (int16_t i = int16_t(title + 1); i < count; ++i) OutlineItemAt(gOut, i)->flags |= kOutlineSelected;
}

// Answers the read's result, 0 when there is no outline or the file does not open, and 1 after a
// memory shortage that the user has been told of.
int16_t ImportIntoOutline(WindowRef window, FileRec* file) {
  if (!file || !gOut) return 0;
  file->formatFlags = 1;
  if (!FileClass(kMsgOpen, 0, reinterpret_cast<intptr_t>(file))) return 0;
  const mem::OwnedHandle ownedData(mem::NewHandle(std::max<int32_t>(file->eof, 0)));
  const Handle data = ownedData.Get();
  if (!data) {
    OKAlert(kImportTooMuchMessage);
    FileClass(kMsgFileClose, 0, reinterpret_cast<intptr_t>(file));
    return 1;
  }
  file->data = data;
  file->isHandle = 1;
  // count goes in as the file's size and is read again after the call as the number of bytes to
  // take.
  file->count = file->eof;
  int16_t read = int16_t(FileClass(kMsgRead, 0, reinterpret_cast<intptr_t>(file)));
  if (read) {
    std::string bytes(*data, *data + std::max<int32_t>(file->count, 0));
    PasteSomeText(window, OutlineTextFromFile(bytes), 0, 1);
    if (const SheetRec* sheet = OutlinerSheet()) NewDirt(sheet->id, 0, 0);
    SetDirty(1);
  }
  // The handle belongs to ownedData and ends with this call, so the file record must let go of it.
  file->data = nullptr;
  FileClass(kMsgFileClose, 0, reinterpret_cast<intptr_t>(file));
  return read;
}
