// Copying slides between notebooks and into libraries (see slide_copy.h).
#include "presentation/slide_copy.h"
#include "platform/memory/owned_handle.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/drag_move.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/drawing_clipboard.h"
#include "drawing/window/drop_tracking.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/split_window.h"
#include "drawkit/element_table.h"
#include "drawkit/selection_edits.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "outline/outline_data.h"
#include "outline/outline_families.h"
#include "outline/outline_items.h"
#include "outline/outline_pages.h"
#include "outline/outline_texts.h"
#include "platform/graphics/port.h"
#include "presentation/outliner_class.h"
#include "presentation/slide_class.h"
#include "presentation/slide_list.h"
#include "presentation/sorter_class.h"
#include "sheet/cell_entry.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/window_state.h"
#include "chart/objects/chart_clipboard.h"

namespace {

// Copies the selected slides to another notebook, or one of them to a library, and builds slides
// from a library's parts. A slide travels as a text list for its outline family and as clipboard
// copies of its layout, background and page objects. CollectSlideData and CollectDrawing gather
// these from the current notebook; PutSlideInDoc, PutTempAndBackInDoc and PutCollectedInto rebuild
// them in whichever notebook is current then, in that order, because the page must exist before
// the rest can be attached. Collecting and pasting go through the window's front sheet, so
// HeldView restores what the window showed.
constexpr uint8_t kNoteIcon = 5, kChartTextIcon = 7;

// Empty until the library side sets its entries, so CopyDocToLib tests for storePage before it
// does anything.
SlideLibraryServices gLibrary = {};

// Gives null for an invalid handle or a record too short to hold the structure. The pointer goes
// into the handle's block, so it should be used before a call that can move memory.
OtherDrawData* InfoOf(Handle info) {
  return IsValidHdl(info) && mem::GetSize(info) >= int32_t(sizeof(OtherDrawData))
             ? reinterpret_cast<OtherDrawData*>(*info)
             : nullptr;
}

// The drawing's state record and its other-info record.
bool DrawingParts(Handle notebook, int16_t id, Handle* state, OtherDrawData** info) {
  DrawingRec* d = nullptr;
  if (!IDtoPDrawHandle(notebook, id, &d) || !d) return false;
  if (state) *state = Handle(d->state);
  if (info) *info = InfoOf(Handle(d->otherInfo));
  return true;
}

bool IsLibrary(WindowRef window) { return CallEntry(gLibrary, &SlideLibraryServices::isLibraryWindow, window); }

// Holds the window in a view for the length of a copy: the view it showed
// and its class come back when it ends.
class HeldView {
 public:
  // The class is read in the initialiser list, before the body replaces it with DrawWindClass.
  HeldView(WindowRef window, Handle notebook) : window_(window), notebook_(notebook), class_(GetWindowClassProc(window)) {
    GetFrontSheet(window, &front_);
    // The collecting and pasting code takes the window for a drawing window.
    SetWindowClassProc(window, DrawWindClass);
  }
  ~HeldView() {
    SetFrontSheet(window_, notebook_, front_);
    // Set after the front sheet, so that the saved class is the one left on the window whatever
    // the sheet switch did to it.
    SetWindowClassProc(window_, class_);
  }

 private:
  WindowRef window_;
  Handle notebook_;
  ClassProc class_;
  ASheetToken front_{-1, -1};
};

}  // namespace

void SetSlideLibraryServices(const SlideLibraryServices* services) {
  gLibrary = services ? *services : SlideLibraryServices{};
}
const SlideLibraryServices& SlideLibraryServicesNow() { return gLibrary; }

// --- the slide text list ---------------------------------------------------------

Handle NewSlideTextList() { return mem::NewHandle(0); }

// An entry is a level byte, an icon byte, the text and a closing zero. Level 1, icon 5 and "Hi"
// take 3 + 2 = 5 bytes: 1, 5, 'H', 'i', 0. The text must hold no zero itself, or SlideTextAt would
// split the entry. The block is dereferenced only after the resize, which may move it.
bool AppendSlideText(Handle list, uint8_t level, uint8_t icon, const char* text, int32_t length) {
  if (!list || length < 0) return false;
  int32_t at = mem::GetSize(list);
  if (mem::SetSize(list, at + 3 + length) != kNoErr) return false;
  uint8_t* p = reinterpret_cast<uint8_t*>(*list) + at;
  p[0] = level;
  p[1] = icon;
  if (length) std::memcpy(p + 2, text, size_t(length));
  p[2 + length] = 0;
  return true;
}

// Entries are counted from 1 and found by walking from the start. *text points into the list's
// block and is good only until the list is resized, moved or freed. When false is returned the
// outputs are untouched.
bool SlideTextAt(Handle list, int16_t n, uint8_t* level, uint8_t* icon, const char** text) {
  if (!list || n < 1) return false;
  const int32_t size = mem::GetSize(list);
  const uint8_t* base = reinterpret_cast<const uint8_t*>(*list);
  int32_t at = 0;
  for (int16_t k = 1;; ++k) {
    if (at + 3 > size) return false;
    // The search starts after the two leading bytes, so a level or icon of 0 is not taken for the
    // end of the text. A last entry without its zero is refused.
    const void* end = std::memchr(base + at + 2, 0, size_t(size - at - 2));
    if (!end) return false;
    if (k == n) {
      *level = base[at];
      *icon = base[at + 1];
      *text = reinterpret_cast<const char*>(base + at + 2);
      return true;
    }
    // The next entry starts after the zero: one at 0 holding "Hi" has its zero at 4, so the next
    // is at 5.
    at = int32_t(static_cast<const uint8_t*>(end) - base) + 1;
  }
}

// --- collecting --------------------------------------------------------------------

bool CollectDrawing(WindowRef window, int16_t drawingId, int16_t tokenKind, CollectedDrawing* out) {
  *out = CollectedDrawing{};
  Handle notebook = GetCurrentNoteBook();
  DrawingRec d;
  // An empty drawing is a success with a null copy, which PutCollectedInto later accepts as
  // nothing to do. False is kept for a drawing that doesn't exist or could not be copied.
  if (!IDtoDrawHandle(notebook, drawingId, &d)) return false;
  // Makes the drawing's elements the window's table. The window is left on this sheet, so callers
  // hold it in a HeldView.
  SetFrontSheet(window, notebook, ASheetToken{drawingId, tokenKind});
  Handle table = WindowElementTable(window);
  if (!table || CountTable(table, false) == 0) return true;
  LargeRect bounds;
  if (TableLRectWithShadows(window, table, &bounds, false, nullptr) < 0) return true;
  if (!HasEntry(DrawingClipServicesNow(), &DrawingClipServices::collectTable)) return false;
  out->copy = CallDrawingClip(&DrawingClipServices::collectTable, window, table);
  // Kept because pasting loses the position: PutCollectedInto moves the elements back to this
  // corner.
  out->topLeft = LargePoint{bounds.top, bounds.left};
  return out->copy != nullptr;
}

void TrashCollected(CollectedDrawing* drawing) {
  // The copy is nulled after it is freed, so a second call does nothing. CopyDocToDoc relies on
  // this when it clears all three drawings after each page, used or not.
  if (drawing->copy) TrashChartClip(drawing->copy);
  drawing->copy = nullptr;
}

// On success the caller owns *texts and both drawings. On failure *texts is null and whatever was
// collected has been freed.
int16_t CollectSlideData(WindowRef window, int16_t pageId, Handle* texts, CollectedDrawing* layout,
                         CollectedDrawing* background) {
  *texts = nullptr;
  *layout = *background = CollectedDrawing{};
  int16_t start = 0, stop = 0;
  if (!gOut || !GetFamilyRange(pageId, kFamilyOfTitle, 0, &start, &stop)) return 0;
  mem::OwnedHandle owned(NewSlideTextList());
  const Handle list = owned.Get();
  if (!list) return 0;
  for (int16_t i = start; i <= stop; ++i) {
    // The item is copied, not referenced, so it stays good if fetching the text moves the outline.
    const OutlineItemRec item = *OutlineItemAt(gOut, i);
    const char* stored = nullptr;
    int16_t length = 0;
    JustGetText(gOut, int16_t(item.itemID), &stored, &length);
    std::string text(stored ? stored : "", stored ? size_t(length) : 0);
    // Zeros end an entry in the text list, so any inside the text are taken out first.
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    if (!AppendSlideText(list, uint8_t(item.level), item.icon, text.data(), int32_t(text.size()))) return 0;
  }
  Handle notebook = GetCurrentNoteBook();
  OtherDrawData* info = nullptr;
  int16_t layoutId = -1, backgroundId = -1;
  if (DrawingParts(notebook, pageId, nullptr, &info) && info) {
    layoutId = info->templateId;
    backgroundId = info->backgroundId;
  }
  DrawingRec d;
  // A page without a layout or background, or with an ID the notebook no longer knows, still
  // counts as collected. Only a drawing that exists and can't be copied fails the slide.
  bool made = (layoutId < 1 || !IDtoDrawHandle(notebook, layoutId, &d) ||
               CollectDrawing(window, layoutId, kTokenTemplate, layout)) &&
              (backgroundId < 1 || !IDtoDrawHandle(notebook, backgroundId, &d) ||
               CollectDrawing(window, backgroundId, kTokenBackground, background));
  if (!made) {
    TrashCollected(layout);
    TrashCollected(background);
    return 0;
  }
  *texts = owned.Release();
  return 1;
}

// --- rebuilding ----------------------------------------------------------------------

bool PutCollectedInto(WindowRef window, int16_t drawingId, int16_t tokenKind, CollectedDrawing* drawing) {
  if (!drawing->copy) return true;
  Handle notebook = GetCurrentNoteBook();
  SetFrontSheet(window, notebook, ASheetToken{drawingId, tokenKind});
  bool put = PasteChartClip(window, drawing->copy);
  Handle table = WindowElementTable(window);
  if (table && CountTable(table, true) > 0) {
    // Pasting centres the elements in the view: they go back where they stood.
    TableTo(window, table, true, drawing->topLeft.v, drawing->topLeft.h);
    UnHiliteAll(window, table);
  }
  TrashCollected(drawing);
  return put;
}

int16_t PutSlideInDoc(WindowRef window, Handle texts, int16_t* newPage) {
  *newPage = 0;
  // The list belongs to this method from here on and is freed on every return, also on failure.
  // That is why CopyDocToDoc sets its own handle to null after the call.
  const mem::OwnedHandle owned(texts);
  Handle notebook = GetCurrentNoteBook();
  uint8_t level = 0, icon = 0;
  const char* text = nullptr;
  const SheetRec* outliner = NoteBookPtr(notebook) ? SheetToPtr(notebook, NoteBookPtr(notebook)->outlinerId) : nullptr;
  if (!texts || !gOut || !outliner || !SlideTextAt(texts, 1, &level, &icon, &text) ||
      !MakeNewDrawingWindow(notebook, false, 0))
    return 0;
  const int16_t page = int16_t(NoteBookPtr(notebook)->lastDrawingId);
  DrawingRec* d = nullptr;
  if (!IDtoPDrawHandle(notebook, page, &d) || !d) return 0;
  *newPage = page;
  // The page takes the slide's title as its name.
  d->name[0] = uint8_t(std::min<size_t>(std::strlen(text), 63));
  std::memcpy(d->name + 1, text, d->name[0]);
  SheetRec sheet = *outliner;
  SetDefaultFormat(&sheet);
  // Levels are kept relative to the title: a family at levels 2, 3, 3 arrives as 0, 1, 1. An item
  // above the title's level is held at 0.
  const uint8_t baseLevel = level;
  for (int16_t n = 1; SlideTextAt(texts, n, &level, &icon, &text); ++n) {
    const int16_t count = OutlineItemCount(gOut);
    const OutlineItemRec* last = count > 0 ? OutlineItemAt(gOut, int16_t(count - 1)) : nullptr;
    // The text is copied out: the list may move while the item is made.
    std::string words(text);
    NewItemRequest request;
    // The item goes after the last one, starting where that one ends. With 4 items in the outline
    // the new one is then found at index 4, the count taken before the insertion.
    SetNewItem(&request, &sheet, int16_t(-count), last ? last->top + last->height : 0,
               int16_t(std::max(0, int(level) - int(baseLevel))));
    // The request points into words, which therefore has to live until the item has been inserted.
    request.text = words.empty() ? nullptr : words.data();
    request.length = uint32_t(words.size());
    if (!InsertNewOutlineItem(0, &request)) break;
    OutlineItemRec* added = OutlineItemAt(gOut, count);
    if (!added) break;
    added->icon = icon;
    const uint32_t type = icon == kNoteIcon ? kOutlineNotes : icon == kChartTextIcon ? kOutlineChartText : kOutlineBullet;
    // The icon decides the item's type: 5 gives notes, 7 chart text, anything else a bullet.
    // Selection and editing marks are cleared so that the new item arrives in neither state.
    added->flags = (added->flags & ~(kOutlineTypeMask | kOutlineSelected | kOutlineEditing)) | type;
    // Only the title item is tied to the page; the items below it carry 0. The drawing record is
    // looked up again because inserting may have moved the table since the page was made.
    if (n == 1) {
      IDtoPDrawHandle(notebook, page, &d);
      added->pageID = uint16_t(page);
      added->pageWindowRecord = d ? d->state.ref() : 0;
    } else {
      added->pageID = 0;
      added->pageWindowRecord = 0;
    }
  }
  NoteBookPtr(notebook)->lastPageId = page;
  // The leaf flags and starts are worked out over the whole outline, so this waits until all the
  // items are in.
  InitOutlineLeafFlags(gOut);
  FixupOutlineStarts(gOut);
  CleanOutlineFlags(0, gOut, 0);
  // This mark makes the thumbnail view rebuild its slide list when UpdateTheToDocWindow sends it
  // kMsgIn; without it the new page would not show up there.
  SetOutlinerDirty(1);
  SetFrontSheet(window, notebook, ASheetToken{page, kTokenDrawing});
  return 1;
}

// Makes a background or layout drawing and fills it from the copy. It returns the new ID, or 0 if
// no drawing could be made. The copy is used up in both cases.
int16_t SetUpNewWindow(WindowRef window, int16_t kind, CollectedDrawing* drawing) {
  Handle notebook = GetCurrentNoteBook();
  if (!MakeNewDrawingWindow(notebook, false, kind)) {
    TrashCollected(drawing);
    return 0;
  }
  const int16_t id = int16_t(NoteBookPtr(notebook)->lastDrawingId);
  if (drawing->copy) {
    // A new background is born with its page rectangle; the copied
    // drawing brings its own.
    SetFrontSheet(window, notebook, ASheetToken{id, kind == kBackgroundDrawing ? kTokenBackground : kTokenTemplate});
    Handle table = WindowElementTable(window);
    // The table is passed by address, so that a deletion may replace the handle.
    for (int16_t n : TablePile(table)) DeleteAnElement(&table, n);
  }
  // The copy is freed whether or not every element could be put there.
  PutCollectedInto(window, id, kind == kBackgroundDrawing ? kTokenBackground : kTokenTemplate, drawing);
  return id;
}

// The background is settled before the layout, because the layout's record has to name it too.
// Page and layout end up with the same background ID and state. A page without a copied layout
// keeps the templateId it has.
int16_t PutTempAndBackInDoc(WindowRef window, int16_t pageId, CollectedDrawing* layout, CollectedDrawing* background) {
  Handle notebook = GetCurrentNoteBook();
  // Noted at the start, since SetUpNewWindow empties the copies and they could no longer tell what
  // was there.
  const bool hasLayout = layout->copy != nullptr, madeBackground = background->copy != nullptr;
  int16_t backgroundId = madeBackground ? SetUpNewWindow(window, 1, background) : NoteBookPtr(notebook)->defaultBackgroundId;
  Handle backgroundState;
  // A missing default is tolerated and becomes -1 with a null state, but a copied background that
  // could not be made fails the call and frees the layout, which has not been used yet.
  if (backgroundId < 1 || !DrawingParts(notebook, backgroundId, &backgroundState, nullptr)) {
    // A notebook without a default background gives the page none.
    if (madeBackground) {
      TrashCollected(layout);
      return 0;
    }
    backgroundId = -1;
    backgroundState = Handle();
  }
  int16_t layoutId = 0;
  Handle layoutState;
  if (hasLayout) {
    layoutId = SetUpNewWindow(window, 2, layout);
    OtherDrawData* info = nullptr;
    if (!layoutId || !DrawingParts(notebook, layoutId, &layoutState, &info)) return 0;
    if (info) info->backgroundId = backgroundId, info->backgroundWindow = backgroundState;
  }
  OtherDrawData* info = nullptr;
  // The page's record is fetched after the new drawings are made, because adding them may move the
  // records and an earlier pointer would then be stale.
  if (!DrawingParts(notebook, pageId, nullptr, &info) || !info) return 0;
  info->backgroundId = backgroundId;
  info->backgroundWindow = backgroundState;
  if (hasLayout) info->templateId = layoutId, info->templateWindow = layoutState;
  SetFrontSheet(window, notebook, ASheetToken{pageId, kTokenDrawing});
  return 1;
}

// Must run after the target's HeldView has ended. While it lasts the window has DrawWindClass, so
// none of the view branches would match and the new slides would not be listed.
void UpdateTheToDocWindow(WindowRef window) {
  const ClassProc proc = GetWindowClassProc(window);
  if (proc == SlideClass) {
    // Every slide without a picture gets one, the new ones too.
    whichSlideModified = -1;
    SendWindowMessage(window, kMsgIn, 0);
  } else if (proc == SorterClass) {
    SendWindowMessage(window, kMsgIn, 0);
  } else if (proc == OutlinerClass) {
    SendWindowMessage(window, kMsgIn, 0);
    if (const WStateData* s = WindowStatePtr(window)) {
      Rect r = s->contentRect;
      // Widened to the window's left edge, so that the strip beside the outline's content is
      // redrawn too.
      r.left = 0;
      win::InvalWindowRect(window, r);
    }
  }
  if (const WStateData* s = WindowStatePtr(window)) win::InvalWindowRect(window, s->contentRect);
}

// --- the three directions ------------------------------------------------------------

bool TakesDroppedSlides(WindowRef window) {
  if (!window || !win::IsValidWindow(window)) return false;
  const ClassProc proc = GetWindowClassProc(window);
  // Outline windows are not among the takers, though page, list and thumbnail views of a notebook
  // are.
  return proc == SlideClass || proc == SorterClass || IsDrawWindow(window) || IsLibrary(window);
}

int16_t CopySlide(WindowRef source, WindowRef target) {
  return IsLibrary(target) ? CopyDocToLib(source, target) : CopyDocToDoc(source, target);
}

// Copies one page at a time, switching to the source to collect and to the target to rebuild. It
// stops at the first page that fails; pages copied before it stay, and the result is 0. Each slide
// brings its own layout and background, so two slides that share a background leave two copies of
// it in the target.
int16_t CopyDocToDoc(WindowRef source, WindowRef target) {
  const int16_t from = GetDocumentIndexForQPDocWindow(source), to = GetDocumentIndexForQPDocWindow(target);
  if (from < 0 || to < 0) return 0;
  SwitchToDoc(from);
  Handle sourceBook = GetCurrentNoteBook();
  // The page IDs are gathered before the first switch, because gSorterList may be bound to the
  // other notebook's list afterwards.
  std::vector<int16_t> pages;
  for (int16_t i = 0; i < SlideListCount(gSorterList); ++i)
    if (SlideAt(gSorterList, i)->flags & kSlideHilited) pages.push_back(int16_t(SlideAt(gSorterList, i)->pageID));
  if (pages.empty()) return 0;
  gfx::Port port = gfx::GetPort();
  SaveCurrentSheet(source);
  bool every = true;
  {
    HeldView held(source, sourceBook);
    for (int16_t pageId : pages) {
      SwitchToDoc(from);
      gfx::SetPort(win::GetWindowPort(source));
      Handle texts = nullptr;
      CollectedDrawing layout{}, background{}, objects{};
      bool done = CollectSlideData(source, pageId, &texts, &layout, &background) &&
                  CollectDrawing(source, pageId, kTokenDrawing, &objects);
      SwitchToDoc(to);
      gfx::SetPort(win::GetWindowPort(target));
      {
        HeldView into(target, GetCurrentNoteBook());
        int16_t page = 0;
        if (done) {
          done = PutSlideInDoc(target, texts, &page);
          // PutSlideInDoc has freed the list, even if it failed. The handle is still set further
          // down only when collecting the page's objects failed after its texts had been
          // collected.
          texts = nullptr;
        }
        done = done && PutTempAndBackInDoc(target, page, &layout, &background);
        done = done && PutCollectedInto(target, page, kTokenDrawing, &objects);
        // The target is changed as soon as the page exists, so it is marked even when a later step
        // failed. This has to happen while the target is the current document.
        if (page) SetDirty(1);
      }
      if (texts) mem::DisposeHandle(texts);
      for (CollectedDrawing* c : {&layout, &background, &objects}) TrashCollected(c);
      UpdateTheToDocWindow(target);
      if (!done) {
        every = false;
        break;
      }
    }
    // The source is made current again before held ends, so that its view is restored with its own
    // notebook bound.
    SwitchToDoc(from);
  }
  gfx::SetPort(port);
  if (!every) OKAlert(kSlidesNotCopiedMessage);
  // The notebook the slides went to comes to the front, as a drop of page
  // elements on another notebook's page does.
  win::SelectWindow(target);
  return every ? 1 : 0;
}

// Takes over all the parts: the texts go to PutSlideInDoc and both drawings are emptied before the
// return, whatever the outcome. *newPage is 0 unless the whole slide was built.
int16_t CopyLibToDoc(WindowRef window, Handle texts, CollectedDrawing* layout, CollectedDrawing* background,
                     int16_t* newPage) {
  Handle notebook = GetCurrentNoteBook();
  int16_t done = PutSlideInDoc(window, texts, newPage);
  // The notebook's current page (the new one now) stays so while the layout
  // and background are made; without either, the page keeps the default
  // background it was made with.
  if (done && (layout->copy || background->copy)) {
    const int16_t shown = NoteBookPtr(notebook)->lastPageId;
    done = PutTempAndBackInDoc(window, *newPage, layout, background);
    NoteBookPtr(notebook)->lastPageId = shown;
  }
  TrashCollected(layout);
  TrashCollected(background);
  if (!done) *newPage = 0;
  return done;
}

int16_t CopyDocToLib(WindowRef source, WindowRef library) {
  if (!HasEntry(gLibrary, &SlideLibraryServices::storePage)) return 0;
  Handle notebook = GetCurrentNoteBook();
  int16_t page = -1;
  // The search ends at the first selected slide, so one page is stored even when several are
  // selected.
  for (int16_t i = 0; i < SlideListCount(gSorterList) && page < 0; ++i)
    if (SlideAt(gSorterList, i)->flags & kSlideHilited) page = int16_t(SlideAt(gSorterList, i)->pageID);
  if (page < 0) return 0;
  int16_t stored = 0;
  {
    HeldView held(source, notebook);
    // storePage is given the window and no page ID, so the page has to be the window's front sheet
    // when it is called.
    SetFrontSheet(source, notebook, ASheetToken{page, kTokenDrawing});
    stored = CallEntry(gLibrary, &SlideLibraryServices::storePage, source, library, libraryItem);
  }
  // Runs after the HeldView has ended, so the redraw shows the sorter view again and not the page
  // that was in front for the copy.
  if (const WStateData* s = WindowStatePtr(source)) win::InvalWindowRect(source, s->contentRect);
  return stored ? 1 : 0;
}
