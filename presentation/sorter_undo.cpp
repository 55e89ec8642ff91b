// The undo of slide moves and duplications (see sorter_undo.h).
#include "presentation/sorter_undo.h"
#include "platform/memory/owned_handle.h"

#include <cstring>
#include <vector>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "foundation/memreserve.h"
#include "outline/outline_data.h"
#include "outline/outline_families.h"
#include "platform/graphics/port.h"
#include "platform/memory/procs.h"
#include "presentation/slide_list.h"
#include "presentation/sorter_class.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"

namespace {

#pragma pack(push, 2)
struct SorterUndoRecord {
  UndoRecord head;      // data: the slide list as it was
  uint32_t outline;     // the outline record as it was
  uint32_t parked;      // pages taken out by an undo, as DrawingRecs
};
#pragma pack(pop)

SorterUndoRecord* RecordOf(Handle undo) {
  if (!IsValidHdl(undo) || mem::GetSize(undo) < int32_t(sizeof(SorterUndoRecord))) return nullptr;
  return reinterpret_cast<SorterUndoRecord*>(*undo);
}

// A copy of the list whose slides hold no pictures, so that the copy and
// the list never free the same picture.
Handle CopyWithoutPictures(Handle list) {
  Handle copy = CloneHandle(list);
  if (!copy) return nullptr;
  for (int16_t i = 0; i < SlideListCount(copy); ++i) {
    SlideDataRec* s = SlideAt(copy, i);
    s->thumbnail = s->picture2 = 0;
  }
  return copy;
}

void FreeListPictures(Handle list) {
  for (int16_t i = 0; i < SlideListCount(list); ++i) {
    SlideDataRec* s = SlideAt(list, i);
    DeleteHandle(Handle(s->thumbnail));
    DeleteHandle(Handle(s->picture2));
    s->thumbnail = s->picture2 = 0;
  }
}

int16_t ParkedCount(Handle parked) {
  return IsValidHdl(parked) ? int16_t(mem::GetSize(parked) / int32_t(sizeof(DrawingRec))) : 0;
}

DrawingRec* ParkedAt(Handle parked, int16_t i) { return reinterpret_cast<DrawingRec*>(*parked) + i; }

int16_t TrashSorterUndo(Handle undo) {
  SorterUndoRecord* r = RecordOf(undo);
  if (!r) return 0;
  Handle list(r->head.data), outline(r->outline), parked(r->parked);
  r->head.data = r->outline = r->parked = 0;
  FreeListPictures(list);
  DeleteHandle(list);
  DeleteHandle(outline);
  // Pages an undone duplication made are gone for good.
  for (int16_t i = 0; i < ParkedCount(parked); ++i) DisposeDrawingParts(ParkedAt(parked, i));
  DeleteHandle(parked);
  return 1;
}

// The pages the outline's titles name, by page ID.
std::vector<bool> PagesNamedBy(Handle outline) {
  std::vector<bool> named(65536, false);
  for (int16_t i = 0; i < OutlineItemCount(outline); ++i) {
    const OutlineItemRec* item = OutlineItemAt(outline, i);
    if (item->flags & kOutlineTitle) named[item->pageID] = true;
  }
  return named;
}

// Before the live outline gives way to the one coming back: its pages that
// the coming one does not name leave the notebook for the record, and pages
// of the record that the coming one names go back. A duplication's pages go
// with its undo and come back with its redo. False when memory fails
// (nothing moved then).
bool ExchangePages(SorterUndoRecord* r, Handle live, Handle coming) {
  Handle notebook = GetCurrentNoteBook();
  const std::vector<bool> named = PagesNamedBy(coming);
  std::vector<DrawingRec> leaving;
  for (int16_t i = 0; i < OutlineItemCount(live); ++i) {
    const OutlineItemRec* item = OutlineItemAt(live, i);
    DrawingRec page;
    if ((item->flags & kOutlineTitle) && !named[item->pageID] &&
        IDtoDrawHandle(notebook, int16_t(item->pageID), &page))
      leaving.push_back(page);
  }
  Handle parked(r->parked);
  int16_t before = ParkedCount(parked);
  if (before == 0 && leaving.empty()) return true;
  // Room for every page first, so that no page leaves without a place.
  int32_t room = int32_t((before + leaving.size()) * sizeof(DrawingRec));
  if (!parked) {
    parked = mem::NewHandle(room);
    if (!parked) return false;
    r->parked = parked.ref;
  } else if (mem::SetSize(parked, room) != 0) {
    return false;
  }
  std::vector<DrawingRec> staying;
  for (int16_t i = 0; i < before; ++i) {
    const DrawingRec* page = ParkedAt(parked, i);
    if (page->id < 0 || !named[size_t(page->id)] || !PutBackDrawing(notebook, page)) staying.push_back(*page);
  }
  for (const DrawingRec& page : leaving) {
    ASheetToken self{page.id, kTokenDrawing};
    if (NoteBookPtr(notebook)->lastPageId == page.id) NoteBookPtr(notebook)->lastPageId = FindAnotherDrawSheet(&self);
    RemoveDrawWindow(notebook, page.id);
    staying.push_back(page);
  }
  if (!staying.empty()) std::memcpy(*parked, staying.data(), staying.size() * sizeof(DrawingRec));
  mem::SetSize(parked, int32_t(staying.size() * sizeof(DrawingRec)));  // shrinking
  return true;
}

// Exchanges the contents of two handles; false when memory fails (neither
// changed).
bool ExchangeContents(Handle a, Handle b) {
  const mem::OwnedHandle owned(CloneHandle(a), &DeleteHandle);
  const Handle held = owned.Get();
  if (!held) return false;
  int32_t sizeB = mem::GetSize(b);
  if (mem::SetSize(a, sizeB) != 0) return false;
  std::memcpy(*a, *b, size_t(sizeB));
  if (mem::SetSize(b, mem::GetSize(held)) == 0) std::memcpy(*b, *held, size_t(mem::GetSize(held)));
  return true;
}

}  // namespace

int16_t SSaveSlideUndo(WindowRef window, int16_t action) {
  CommitUndo(window);
  if (MemState != 0 || !SorterHeader(gSorterList)) return 0;
  Handle undo = NewUndo(window, sizeof(SorterUndoRecord));
  if (!undo) return 1;
  mem::OwnedHandle list(CopyWithoutPictures(gSorterList), &DeleteHandle);
  mem::OwnedHandle outline(gOut ? CloneHandle(gOut) : nullptr, &DeleteHandle);
  SorterUndoRecord* r = RecordOf(undo);
  if (!list || (gOut && !outline) || !r) {
    CommitUndo(window);
    return 0;
  }
  r->head.state = action;
  r->head.disposeProc = procs::RefOf(TrashSorterUndo);
  r->head.undoProc = r->head.redoProc = procs::RefOf(DoSorterUndo);
  r->head.data = list.Release().ref;
  r->outline = outline.Release().ref;
  return 1;
}

void FixSlidePICTs(Handle swappedOut, Handle restored) {
  int16_t out = SlideListCount(swappedOut), in = SlideListCount(restored);
  if (out >= in) {
    for (int16_t i = in; i < out; ++i) {
      SlideDataRec* s = SlideAt(swappedOut, i);
      DeleteHandle(Handle(s->thumbnail));
      DeleteHandle(Handle(s->picture2));
      s->thumbnail = s->picture2 = 0;
    }
    return;
  }
  for (int16_t i = 0; i < in; ++i) {
    const SlideDataRec* a = SlideAt(swappedOut, i);
    SlideDataRec* b = SlideAt(restored, i);
    if (!a || a->slideID != b->slideID) {
      b->thumbnail = b->picture2 = 0;
      return;
    }
  }
}

int16_t DoSorterUndo(Handle undo) {
  SorterUndoRecord* r = RecordOf(undo);
  if (!r) return 0;
  Handle notebook = GetCurrentNoteBook();
  int16_t sorter = GetSorterID(notebook);
  SheetRec* sheet = sorter > 0 ? SheetToPtr(notebook, sorter) : nullptr;
  if (!sheet) return 1;
  Handle live = sheet->extra, saved(r->head.data);
  if (!SorterHeader(saved)) return 1;
  // The pictures belong to the live list; the saved one gets them only
  // where its slides are the same.
  Handle savedCopy = CopyWithoutPictures(live);
  if (!savedCopy) return 1;
  for (int16_t i = 0; i < SlideListCount(saved) && i < SlideListCount(live); ++i) {
    SlideDataRec* a = SlideAt(live, i);
    SlideDataRec* b = SlideAt(saved, i);
    if (a->slideID == b->slideID) {
      b->thumbnail = a->thumbnail, b->picture2 = a->picture2;
      a->thumbnail = a->picture2 = 0;
    }
  }
  FreeListPictures(live);
  DeleteHandle(live);
  SheetToPtr(notebook, sorter)->extra = saved;
  gSorterList = saved;
  r = RecordOf(undo);
  r->head.data = savedCopy.ref;
  // The outline order goes back with the slide order, and the pages with
  // their titles.
  Handle outline(r->outline);
  if (gOut && IsValidHdl(outline)) {
    ExchangePages(r, gOut, outline);
    r = RecordOf(undo);
    ExchangeContents(gOut, Handle(r->outline));
  }
  SortSlides();
  DeleteInvalidSlides();
  WindowRef window = GetCurrentDocumentWindow();
  if (window && GetWindowClassProc(window) == SorterClass) UpdateSorterBounds();
  SendWindowMessage(window, kMsgSizeStructure, 0);
  win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
  return 1;
}
