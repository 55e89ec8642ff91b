// Old window records (see window_records.h).
#include "docfiles/window_records.h"

#include <cmath>
#include <cstring>

#include "document/drawing_table.h"
#include "platform/memory/owned_handle.h"
#include "ui/windows/doc_list.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "foundation/handles.h"
#include "prefs/prefs_file.h"
#include "ui/windows/window_state.h"
#include "drawing/window/draw_window.h"

namespace {

// Offsets in an old window record.
enum : int32_t {
  kRecFlags = 0,
  kRecCustomPage = 4,      // 22 bytes
  // The sizes start at offsets 6 and 16, so their doubles are not aligned in the block; they are
  // moved with memcpy, never read through a double pointer.
  kRecSizesValid = 5,
  kRecPageWidth = 6,       // inches, a double
  kRecPageHeight = 16,
  kRecPageCounts = 26,     // two 16-bit counts
  kRecRulers = 30,         // 30 bytes
  kRecWords = 60,          // two 32-bit words
  kRecBounds = 68,         // the window's structure rectangle
  kRecZoom = 76,           // denominator low, numerator high
  kRecSignature = 80,      // 46 bytes
};
constexpr double kLargestGrid = 184320;  // 720 points in 24.8 fixed
constexpr uint32_t kDocumentZoom = 0x00030002;

// The list's handles, as 32-bit references.
uint32_t* ListRefs(Handle list) { return reinterpret_cast<uint32_t*>(*list); }

// The list handle is kept in the notebook as a plain 32-bit number with 0 for none. It is checked
// again at each use, so a value that is no longer a handle reads as no list.
Handle RecordList(Handle notebook) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb || !nb->kept1852) return nullptr;
  Handle list = Handle(nb->kept1852);
  return IsValidHdl(list) ? list : nullptr;
}

// The preferences' ruler and grid block, from a record of version 22 or
// later; false when there is none.
bool PrefsRulers(uint8_t* rulers) {
  if (!currentPrefs || (*currentPrefs)->version < 22) return false;
  std::memcpy(rulers, &(*currentPrefs)->rulers, sizeof(RulerRec));
  return true;
}

// Looks at the two doubles at offsets 10 and 20 of the ruler block. The sign is ignored and
// exactly 184320 still passes, so only a spacing beyond 720 points in either direction counts.
bool GridTooWide(const uint8_t* rulers) {
  for (int32_t at : {10, 20}) {
    double spacing;
    std::memcpy(&spacing, rulers + at, sizeof spacing);
    if (std::fabs(spacing) > kLargestGrid) return true;
  }
  return false;
}

}  // namespace

int16_t WindowRecordCount(Handle notebook) {
  Handle list = RecordList(notebook);
  // Each reference takes 4 bytes: a 12-byte list holds 3 records.
  return list ? int16_t(mem::GetSize(list) / 4) : 0;
}

Handle WindowRecordAt(Handle notebook, int16_t n) {
  if (n < 0 || n >= WindowRecordCount(notebook)) return nullptr;
  Handle list = RecordList(notebook);
  Handle record = Handle(ListRefs(list)[n]);
  if (!IsValidHdl(record)) return nullptr;
  const int32_t size = mem::GetSize(record);
  if (size < kOldWindowRecordSize) {
    // The size is changed first and the block reached through *record afterwards, as resizing may
    // move it. A 100-byte record gets bytes 100 to 125 cleared; a zoom that falls in the cleared
    // part has numerator 0, which UpdateWindRecord ignores.
    if (mem::SetSize(record, kOldWindowRecordSize) != kNoErr) return nullptr;
    std::memset(*record + size, 0, size_t(kOldWindowRecordSize - size));
  }
  return record;
}

void DisposeWindowRecords(Handle notebook) {
  Handle list = RecordList(notebook);
  if (list) {
    // The records go before the list, because their references are stored in it. The list keeps
    // its size during the loop, so the count does not change.
    for (int16_t i = 0; i < WindowRecordCount(notebook); ++i) DeleteHandle(Handle(ListRefs(list)[i]));
    DeleteHandle(list);
  }
  if (NoteBookRec* nb = NoteBookPtr(notebook)) nb->kept1852 = 0;
}

void UpdateWindRecord(WindowRef window, Handle record) {
  WStateData* s = WindowStatePtr(window);
  // A short record is ignored, not widened, so callers pass what WindowRecordAt returned.
  if (!s || !IsValidHdl(record) || mem::GetSize(record) < kOldWindowRecordSize) return;
  const uint8_t* r = reinterpret_cast<const uint8_t*>(*record);
  uint32_t flags;
  std::memcpy(&flags, r + kRecFlags, 4);
  if (flags & 1) s->flags |= kWindowFlagFromOldRecord;
  std::memcpy(s->windRecordA, r + kRecCustomPage, sizeof s->windRecordA);
  // Copies both 16-bit counts at once, which relies on the second lying directly after pagesDown
  // in WStateData. The 8-byte copy to pageHeight relies on its neighbour in the same way.
  std::memcpy(&s->pagesDown, r + kRecPageCounts, 4);
  std::memcpy(&s->rulers, r + kRecRulers, sizeof s->rulers);
  std::memcpy(&s->pageHeight, r + kRecWords, 8);
  std::memcpy(s->windRecordB, r + kRecSignature, sizeof s->windRecordB);
  uint32_t zoom;
  std::memcpy(&zoom, r + kRecZoom, 4);
  // The high half is the numerator: 0x00030002 is 3/2 and is taken, while a numerator of 0 leaves
  // the window's present scale alone.
  if (zoom >> 16) s->viewScale = zoom;
  uint8_t rulers[sizeof(RulerRec)];
  std::memcpy(rulers, &s->rulers, sizeof rulers);
  // PrefsRulers writes into the local copy only when it succeeds, so without suitable preferences
  // the record's own wide grid stays in the state.
  if (GridTooWide(rulers) && PrefsRulers(rulers))
    std::memcpy(&WindowStatePtr(window)->rulers, rulers, sizeof rulers);
}

void UpdateWindPage(Handle notebook, Handle record) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb || !IsValidHdl(record) || mem::GetSize(record) < kOldWindowRecordSize) return;
  const uint8_t* r = reinterpret_cast<const uint8_t*>(*record);
  if (r[kRecSizesValid] == 0) return;
  double width, height;
  std::memcpy(&width, r + kRecPageWidth, 8);
  std::memcpy(&height, r + kRecPageHeight, 8);
  // Points as 16-bit integers; a size beyond them is no page size.
  const double w = width * 72, h = height * 72;
  // The test is a negated "less than" so that NaN, which fails every comparison, is refused too.
  // It also keeps the conversions to int16_t below within range.
  if (!(std::fabs(w) < 32768 && std::fabs(h) < 32768)) return;
  // Dividing by 4 drops the remainder and 1024 is 4 points in 1/256 point. A height of 11.69
  // inches is 841.68 points, cut to 841, then 210 * 1024 = 215040, which is 840 points.
  nb->pageSize.pageHeight = int32_t(int16_t(h) / 4) * 1024;
  nb->pageSize.pageWidth = int32_t(int16_t(w) / 4) * 1024;
  nb->pageSize.ratio = kDocumentZoom;
  nb->pageSize.word180 = 1;
}

Handle MakeWindRecord(int16_t drawingId) {
  Handle notebook = GetCurrentNoteBook();
  const WindowRef docWindow = GetCurrentDocumentWindow();
  WindowRef window = 0;
  Handle state = nullptr;
  if (drawingId < 0) {
    window = docWindow;
    state = WindowState(window);
  } else {
    DrawingRec* d = nullptr;
    if (!IDtoPDrawHandle(notebook, drawingId, &d) || !d) return nullptr;
    if ((d->kind & kDrawingNeedsWindow)) {
      DrawingRec copy = *d;
      InstallNewDrawWindow(&copy);
      // The record is looked up again because installing a window may change the table; the
      // installer was given a local copy, not a pointer into it.
      if (!IDtoPDrawHandle(notebook, drawingId, &d) || !d) return nullptr;
    }
    // A drawing shown in the document window has no window of its own: its
    // settings live on in its own state record, its place is the document
    // window's.
    window = d->window ? WindowRef(d->window) : docWindow;
    if (HasWindowState(d)) state = d->state;
    else if (window != docWindow) state = WindowState(window);
  }
  if (!IsValidHdl(state) || mem::GetSize(state) < int32_t(sizeof(WStateData))) return nullptr;
  // The owner frees the block on an early return, and Release hands it to the caller at the end.
  // Clearing it gives the flags word, which is not written below, the value 0.
  mem::OwnedHandle record(mem::NewClearHandle(kOldWindowRecordSize));
  if (!record) return nullptr;
  const WStateData* s = reinterpret_cast<const WStateData*>(*state);
  uint8_t* r = reinterpret_cast<uint8_t*>(*record.Get());
  if (!s || !r) return nullptr;
  std::memcpy(r + kRecCustomPage, s->windRecordA, sizeof s->windRecordA);
  std::memcpy(r + kRecPageCounts, &s->pagesDown, 4);
  std::memcpy(r + kRecRulers, &s->rulers, sizeof s->rulers);
  std::memcpy(r + kRecWords, &s->pageHeight, 8);
  std::memcpy(r + kRecSignature, s->windRecordB, sizeof s->windRecordB);
  // The document window is stored at a fixed 3/2 whatever its state says; a drawing keeps its own
  // scale.
  const uint32_t zoom = drawingId < 0 ? kDocumentZoom : s->viewScale;
  std::memcpy(r + kRecZoom, &zoom, 4);
  Rect bounds{};
  win::GetWindowBounds(window, win::kStructureRgn, &bounds);
  std::memcpy(r + kRecBounds, &bounds, sizeof bounds);
  return record.Release();
}
