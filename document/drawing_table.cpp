// The notebook's drawing table: appending, finding and removing DrawingRecs,
// deleting a drawing with what it owns, finding a neighbour of the same family,
// and unlinking backgrounds and templates (see drawing_table.h).
#include "document/drawing_table.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawkit/element_table.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "platform/events/input.h"
#include "platform/windows/windows.h"
#include "drawkit/table_edit.h"

// Keeps drawings as fixed-size records packed in one resizable block, addressed by index or by ID.
// A look-up by ID tries the notebook's byte index table, then a hint of places shared by the whole
// program, then the records themselves, and a hit counts only when the record there has the ID.
// Appending and removing resize the block, so a record pointer must not be kept across them, and
// SetIndexTable has to follow. Deleting a drawing unlinks its users, frees what it owns, closes
// the gap and then raises the flag declared here.
int16_t drawWindDeleted = 0;

namespace {

const NotebookServices& S() { return NotebookServicesNow(); }

// The family bits a token kind stands for.
uint16_t FamilyBits(int16_t kind) {
  if (kind == kTokenBackground) return kDrawingBackground;
  if (kind == kTokenTemplate) return kDrawingTemplate;
  // The other kinds give 0, which matches records with neither family bit set, so ordinary pages
  // form a family of their own.
  return 0;
}

// kNoWindowState is a marker and not a handle, so it is ruled out here before the reference is
// treated as one.
bool IsValidTable(Handle table) { return table.ref != 0 && table.ref != kNoWindowState; }

// The other-info record of a drawing, when it is one.
OtherDrawData* OtherInfoOf(const DrawingRec* d) {
  // A block smaller than the structure is taken as no info, which keeps callers from reading past
  // its end.
  if (!IsValidHdl(d->otherInfo) || mem::GetSize(d->otherInfo) < int32_t(sizeof(OtherDrawData)))
    return nullptr;
  return reinterpret_cast<OtherDrawData*>(*d->otherInfo);
}

constexpr int16_t kRemoveBackgroundsMessage = 8013;
constexpr int16_t kRemoveLayoutsMessage = 8014;

// Whether some drawing's other-info record names id as its background
// (family kDrawingBackground) or its layout.
bool IsLinked(Handle notebook, int16_t id, uint16_t family) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return false;
  for (int16_t i = 0; i < nb->drawingCount; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    if (!d || (d->kind & kDrawingNeedsWindow)) continue;  // not installed: no other-info yet
    const OtherDrawData* info = OtherInfoOf(d);
    // UnlinkABackOrTemp leaves -1 in these fields for "none", so id must be a real drawing's:
    // asking about -1 would match the unlinked drawings.
    if (info && (family == kDrawingBackground ? info->backgroundId : info->templateId) == id) return true;
  }
  return false;
}

int16_t RemoveUnused(Handle notebook, bool ask, uint16_t family, int16_t message) {
  if (ask) {
    ev::SysBeep(1);
    if (!YesNoAlert(message, nullptr)) return 0;
  }
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return 1;
  std::vector<int16_t> unused;
  // The working list is made before anything is deleted; without it the
  // removal fails rather than reporting a success that deleted nothing.
  try {
    // Each index adds at most one ID, so this reservation covers the whole loop and push_back does
    // not have to allocate outside the try block.
    unused.reserve(size_t(std::max<int16_t>(nb->drawingCount, 0)));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  for (int16_t i = 0; i < nb->drawingCount; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    if (!d || !(d->kind & family)) continue;
    // The default background stays even when no drawing uses it, since nb->defaultBackgroundId
    // still names it.
    if (family == kDrawingBackground && d->id == nb->defaultBackgroundId) continue;
    // Links are judged before the first deletion. A background named only by another one that goes
    // in this same call still counts as used and stays.
    if (!IsLinked(notebook, d->id, family)) unused.push_back(d->id);
  }
  // Collected first: each deletion moves the records behind it.
  for (int16_t id : unused) DeleteDrawingSheetID(notebook, int16_t(std::abs(id)));
  return 1;
}

// Where each drawing was last seen, by ID, for the drawings the notebook's
// own index table cannot hold (IDs past it, places past 254). Only a hint:
// an entry is used when the record there still has the ID, and the whole
// hint is remade from the table when one misses, so a notebook of many
// pages is searched once after its table changes, not once a look-up.
std::vector<int16_t>& Places() {
  // One vector serves all notebooks. Entries left by another notebook do no harm, because HasIDAt
  // compares the ID in the notebook being searched before a place is used.
  static std::vector<int16_t> places;
  return places;
}

bool HasIDAt(Handle notebook, int16_t index, int16_t id) {
  const DrawingRec* d = index >= 0 ? DrawingAtIndex(notebook, index) : nullptr;
  return d && d->id == id;
}

int16_t FindDrawing(Handle notebook, int16_t id) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return -1;
  int16_t index;
  if (GetPageIndex(nb, id, &index)) return index;
  // A negative ID cannot subscript the vector, so it is looked for record by record.
  if (id < 0) {
    for (int16_t i = 0; i < nb->drawingCount; ++i)
      if (HasIDAt(notebook, i, id)) return i;
    return -1;
  }
  std::vector<int16_t>& places = Places();
  if (size_t(id) < places.size() && HasIDAt(notebook, places[size_t(id)], id)) return places[size_t(id)];
  // Resets the entries but keeps the length; the loop lengthens the vector as needed, so a drawing
  // with ID 600 makes it 601 entries long. An absent ID is not remembered, and each look-up of one
  // walks the table again.
  places.assign(places.size(), -1);
  for (int16_t i = 0; i < NoteBookPtr(notebook)->drawingCount; ++i) {
    const DrawingRec* d = DrawingAtIndex(notebook, i);
    if (!d || d->id < 0) continue;
    if (size_t(d->id) >= places.size()) places.resize(size_t(d->id) + 1, -1);
    if (places[size_t(d->id)] < 0) places[size_t(d->id)] = i;   // the first with the ID, as a scan finds
  }
  return size_t(id) < places.size() ? places[size_t(id)] : int16_t(-1);
}

}  // namespace

DrawingRec* DrawingAtIndex(Handle notebook, int16_t index) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb || index < 0 || index >= nb->drawingCount) return nullptr;
  Handle table = nb->drawings;
  // The count alone is not relied on: the block must really reach the end of this record, so index
  // 2 needs three full records.
  if (mem::GetSize(table) < (index + 1) * kDrawingRecSize) return nullptr;
  return reinterpret_cast<DrawingRec*>(*table + index * kDrawingRecSize);
}

int16_t GetOpenDrawing(Handle notebook) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return -1;
  int16_t count = nb->drawingCount;
  // The block grows before the count does, so a failure leaves the table as it was.
  if (!IsValidHdl(nb->drawings) || mem::SetSize(nb->drawings, (count + 1) * kDrawingRecSize) != kNoErr)
    return -1;
  // The count goes up before the new record is fetched, as DrawingAtIndex refuses an index at or
  // past it. The cleared record has ID 0 until the caller fills it in, and the caller then has to
  // run SetIndexTable.
  nb->drawingCount = int16_t(count + 1);
  std::memset(DrawingAtIndex(notebook, count), 0, kDrawingRecSize);
  return count;
}

int16_t GetPageIndex(const NoteBookRec* header, int16_t id, int16_t* index) {
  *index = 0;
  if (id < 0 || id >= kIndexTableSize) return 0;
  uint8_t entry = header->drawingIndex[id];
  // After deletions an entry can point past the last record, so it is checked against the count
  // before the record is read.
  if (entry == kNoIndex || entry >= header->drawingCount) return 0;
  if (mem::GetSize(header->drawings) < (entry + 1) * kDrawingRecSize) return 0;
  const DrawingRec* d = reinterpret_cast<const DrawingRec*>(*header->drawings + entry * kDrawingRecSize);
  if (d->id != id) return 0;  // a stale entry
  *index = entry;
  return 1;
}

int16_t IDtoPDrawHandle(Handle notebook, int16_t id, DrawingRec** out) {
  int16_t index = FindDrawing(notebook, id);
  DrawingRec* d = index >= 0 ? DrawingAtIndex(notebook, index) : nullptr;
  if (out) *out = d;
  // The result is one more than the index, so that record 0 gives 1 and 0 can mean "not found".
  return d ? int16_t(index + 1) : 0;
}

PageFinder FindPagesIn(Handle notebook) {
  PageFinder finder;
  NoteBookRec* nb = NoteBookPtr(notebook);
  // Finding the last record shows that the block holds all of them, which lets FindPage index the
  // table without size checks. An empty notebook returns the finder with a null table, and every
  // look-up in it gives null.
  if (!nb || nb->drawingCount <= 0 || !DrawingAtIndex(notebook, int16_t(nb->drawingCount - 1))) return finder;
  finder.notebook = notebook;
  finder.header = nb;
  finder.table = DrawingAtIndex(notebook, 0);
  finder.count = nb->drawingCount;
  return finder;
}

DrawingRec* FindPage(const PageFinder& finder, int16_t id) {
  if (!finder.table) return nullptr;
  // The index table, then the places hint; each only where the record there
  // still has the ID, else the full look-up.
  // An ID the index table holds no place for (a place past its byte) is
  // looked for in the hint as well.
  int16_t at = -1;
  if (id >= 0 && id < kIndexTableSize && finder.header->drawingIndex[id] != kNoIndex)
    at = finder.header->drawingIndex[id];
  else if (id >= 0 && size_t(id) < Places().size())
    at = Places()[size_t(id)];
  // A miss in both quick places falls back to the full search, whose index is then applied to the
  // finder's table. That is why the table must not have changed since it was taken.
  if (at < 0 || at >= finder.count || finder.table[at].id != id) at = FindDrawing(finder.notebook, id);
  return at >= 0 && at < finder.count ? finder.table + at : nullptr;
}

int16_t IDtoDrawHandle(Handle notebook, int16_t id, DrawingRec* out) {
  DrawingRec* d;
  int16_t found = IDtoPDrawHandle(notebook, id, &d);
  // The copy stays usable after the table moves or the record is removed, which
  // DeleteDrawingSheetID depends on.
  if (found && out) std::memcpy(out, d, sizeof *d);
  return found;
}

// Takes out the record only. The handles in it are not freed, so the caller must hold a copy to
// dispose of them or to put the drawing back.
int16_t RemoveDrawWindow(Handle notebook, int16_t id) {
  int16_t index = FindDrawing(notebook, id);
  if (index < 0) return 0;
  NoteBookRec* nb = NoteBookPtr(notebook);
  int16_t count = int16_t(nb->drawingCount - 1);
  char* base = *nb->drawings;
  // count is already the new count, so count - index is the number of records behind the gap:
  // removing index 1 of 5 moves 3 records down.
  std::memmove(base + index * kDrawingRecSize, base + (index + 1) * kDrawingRecSize,
               size_t(count - index) * kDrawingRecSize);
  nb->drawingCount = count;
  mem::SetSize(nb->drawings, count * kDrawingRecSize);  // shrinking
  // The records behind the gap now lie one place lower, so their index entries have to be written
  // again.
  SetIndexTable(notebook);
  return 1;
}

int16_t PutBackDrawing(Handle notebook, const DrawingRec* d) {
  // A second record with the same ID would be hidden behind the first in look-ups by ID, so it is
  // refused.
  if (!d || FindDrawing(notebook, d->id) >= 0) return 0;
  int16_t index = GetOpenDrawing(notebook);
  if (index < 0) return 0;
  std::memcpy(DrawingAtIndex(notebook, index), d, sizeof *d);
  SetIndexTable(notebook);
  return 1;
}

void DeleteDrawingTable(WindowRef window, Handle table) { DeleteATable(window, table); }

// Frees the handles but leaves their values in the record, so the record must be dropped
// afterwards and not disposed of twice.
void DisposeDrawingParts(const DrawingRec* d) {
  if (IsValidTable(d->table) && IsValidHdl(d->table)) DeleteDrawingTable(d->window, d->table);
  DeleteHandle(d->otherInfo);
  if (HasWindowState(d) && IsValidHdl(d->state)) {
    if (HasNotebook(&NotebookServices::disposeViewState))
      CallNotebook(&NotebookServices::disposeViewState, d->state);
    else
      DeleteHandle(d->state);
  }
}

int16_t DeleteDrawingSheetID(Handle notebook, int16_t id) {
  // Works from a copy, because the table record is overwritten or cut off before the function
  // ends.
  DrawingRec d;
  if (!IDtoDrawHandle(notebook, id, &d)) return 0;
  NoteBookRec* nb = NoteBookPtr(notebook);
  int16_t kind = (d.kind & kDrawingBackground) ? kTokenBackground
                 : (d.kind & kDrawingTemplate) ? kTokenTemplate
                                               : kTokenDrawing;
  ASheetToken self{id, kind};
  // The neighbour is looked for while the drawing is still in the table, since the search spreads
  // out from its place. It is -1 when the family has no other member, and that is then stored as
  // the last page or template.
  int16_t replacement = FindAnotherDrawSheet(&self);
  if (kind == kTokenDrawing) nb->lastPageId = replacement;
  if (kind == kTokenTemplate) nb->lastTemplateId = replacement;
  // Cleared here because SetIndexTable writes entries for the drawings present but does not wipe
  // the drawing table's old ones.
  if (id >= 0 && id < kIndexTableSize) nb->drawingIndex[id] = kNoIndex;
  if (kind != kTokenDrawing) UnlinkABackOrTemp(notebook, id);

  DisposeDrawingParts(&d);
  RemoveDrawWindow(notebook, id);
  drawWindDeleted = 1;
  if (kind != kTokenDrawing) QPSendMessage(S().tempApplicClass, kMsgSetup, 0, 0);
  return 1;
}

int16_t GetFirstDrawing(uint16_t kindBits) {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return -1;
  for (int16_t i = 0; i < nb->drawingCount; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    if (d && HasWindowState(d) && (d->kind & kDrawingFamilyMask) == kindBits) return d->id;
  }
  return -1;
}

int16_t FindAnotherDrawSheet(const ASheetToken* token) {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb || !token || nb->drawingCount < 2) return -1;
  uint16_t wanted = FamilyBits(token->kind);
  // When the token's drawing is not in the table this is -1: the forward loop then covers the
  // table from index 0 and the backward loop does not run.
  int16_t at = FindDrawing(notebook, token->id);
  auto fits = [&](int16_t i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    return d && HasWindowState(d) && (d->kind & kDrawingFamilyMask) == wanted;
  };
  // Later drawings are tried before earlier ones, nearest first in both directions. From index 2
  // of three pages of one family the answer is the page at index 1.
  for (int16_t i = int16_t(at + 1); i < nb->drawingCount; ++i)
    if (fits(i)) return DrawingAtIndex(notebook, i)->id;
  for (int16_t i = int16_t(at - 1); i >= 0; --i)
    if (fits(i)) return DrawingAtIndex(notebook, i)->id;
  return -1;
}

void UnlinkABackOrTemp(Handle notebook, int16_t id) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return;
  WindowRef window = GetCurrentDocumentWindow();
  ASheetToken front;
  GetFrontSheet(window, &front);
  bool frontChanged = false;
  for (int16_t i = 0; i < nb->drawingCount; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    OtherDrawData* info = d ? OtherInfoOf(d) : nullptr;
    if (!info) continue;
    bool changed = false;
    if (info->backgroundId == id) {
      info->backgroundId = -1;
      info->backgroundWindow = nullptr;
      changed = true;
    } else if (info->templateId == id) {
      info->templateId = -1;
      info->templateWindow = nullptr;
      changed = true;
    }
    if (changed && IsDrawingTokenKind(front.kind) && front.id == d->id) frontChanged = true;
  }
  // The window is redrawn once after the walk, and only when the drawing in front lost its
  // background or layout. The rectangle takes nearly the whole 16-bit range, so it covers any
  // window content.
  if (frontChanged && window && win::IsValidWindow(window)) {
    Rect all{-32767, -32767, 32767, 32767};
    win::InvalWindowRect(window, all);
  }
}

bool IsBackgroundLinked(Handle notebook, int16_t id) { return IsLinked(notebook, id, kDrawingBackground); }
bool IsLayoutLinked(Handle notebook, int16_t id) { return IsLinked(notebook, id, kDrawingTemplate); }

int16_t RemoveUnusedBackgrounds(Handle notebook, bool ask) {
  return RemoveUnused(notebook, ask, kDrawingBackground, kRemoveBackgroundsMessage);
}
int16_t RemoveUnusedLayouts(Handle notebook, bool ask) {
  return RemoveUnused(notebook, ask, kDrawingTemplate, kRemoveLayoutsMessage);
}

int16_t WindowToWindowID(WindowRef window) {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  // Window 0 is refused first, as a newly appended record is all zeros and would otherwise match
  // it.
  if (!nb || window == 0) return -1;
  for (int16_t i = 0; i < nb->drawingCount; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    if (d && d->window == window) return d->id;
  }
  return -1;
}

Handle WindowIDToWindow(Handle notebook, int16_t id) {
  DrawingRec* d;
  if (!IDtoPDrawHandle(notebook, id, &d) || !HasWindowState(d)) return nullptr;
  return d->state;
}
