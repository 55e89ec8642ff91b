// Window set-up steps of a notebook (see sheet_setup.h).
#include "sheet/sheet_setup.h"
#include "platform/memory/owned_handle.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "sheet/sheet_geometry.h"
#include "sheet/sheet_services.h"
#include "drawkit/colors.h"
#include "drawkit/element_table.h"
#include "foundation/handles.h"
#include "foundation/resstrings.h"
#include "platform/clock/clock.h"
#include "platform/events/input.h"

namespace {

// Prepares a notebook record for use by filling in what it lacks and keeping what it already has.
// The colour step builds a full list from the stored one and the defaults, then derives the colour
// table from it. The master template step stores the default background's id, which the link step
// reads to point drawings at that background, so the links need an id already in place. Records
// are looked up again by handle after calls that allocate, because a pointer taken earlier may no
// longer hold.
constexpr int32_t kFullListSize = 2 + kNotebookColors * int32_t(sizeof(AColor));
constexpr int16_t kFirstFixedEntry = 82, kFixedEntries = 8, kFirstAddedEntry = 106;
constexpr int32_t kUserValuesSize = 256, kSpotRecordsSize = 2624;

AColor* Entries(Handle list) { return reinterpret_cast<AColorList*>(*list)->colors; }
int16_t CountOf(Handle list) { return reinterpret_cast<AColorList*>(*list)->count; }

}  // namespace

// The rectangle's bounds are inclusive. A cell that cannot be read or whose flags are zero counts
// as empty, and the scan stops at the first filled one. Without a current sheet the answer is also
// 1.
int16_t isRangeEmpty() {
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet) return 1;
  tCell cell{};
  for (int16_t c = sheet->selLeft; c <= sheet->selRight; ++c)
    for (int16_t r = sheet->selTop; r <= sheet->selBottom; ++r)
      if (CellGetIfThereIsOne(sheet->data, &cell, r, c) == 0 && cell.flags != 0) return 0;
  return 1;
}

void SetupColorTable() {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return;
  // The handle is made first and the record looked up afterwards, so the store does not go through
  // a pointer taken before the allocation.
  if (!nb->userColorValues) {
    Handle h = NewZeroHandle(kUserValuesSize);
    NoteBookPtr(notebook)->userColorValues = h;
  }
  if (!NoteBookPtr(notebook)->userSpotColors) {
    Handle h = NewZeroHandle(kSpotRecordsSize);
    NoteBookPtr(notebook)->userSpotColors = h;
  }
  const mem::OwnedHandle ownedDefaults(LoadDefaultColorList());
  const Handle defaults = ownedDefaults.Get();
  // Without defaults the stored list and table stay as they are; the two handles made above
  // remain.
  if (!defaults) return;
  int16_t available = CountOf(defaults);
  Handle list = NoteBookPtr(notebook)->colorList;
  bool had = IsValidHdl(list);
  if (!had) {
    list = mem::Duplicate(defaults);
    NoteBookPtr(notebook)->colorList = list;
  }
  if (list) {
    // Taken before the list can grow, because the beep below compares the size as stored with that
    // of the defaults.
    int32_t oldSize = mem::GetSize(list);
    int16_t count = CountOf(list);
    if (count < kNotebookColors && mem::SetSize(list, kFullListSize) == kNoErr) {
      // Every entry the stored list lacks comes from the defaults; beyond
      // entry 106 the defaults replace whatever the list held.
      int16_t from = std::min<int16_t>(std::max<int16_t>(count, 0), kFirstAddedEntry);
      // A stored count of 90 starts the copy at entry 90, a negative one at 0. Entries past the
      // end of the defaults get a plain filler colour.
      for (int16_t i = from; i < kNotebookColors; ++i)
        Entries(list)[i] = i < available ? Entries(defaults)[i] : AColor{0, 0, 0, 0, 0, 0, 10000, kPlainColor};
      reinterpret_cast<AColorList*>(*list)->count = kNotebookColors;
    }
    if (had) {
      if (oldSize != mem::GetSize(defaults)) ev::SysBeep(1);
      // Entries 82 to 89 are reset to the defaults in a list the notebook brought along; a fresh
      // copy already has them.
      for (int16_t i = kFirstFixedEntry; i < kFirstFixedEntry + kFixedEntries && i < available; ++i)
        Entries(list)[i] = Entries(defaults)[i];
    }
    Handle table = ColorListToColorTable(list);
    nb = NoteBookPtr(notebook);
    Handle old = nb->colorTable;
    nb->colorTable = table;
    // The old table goes after the new one is stored, and stays if the conversion returned the
    // same handle.
    if (old && old != table) DeleteHandle(old);
  }
}

void MakeMasterTemplate() {
  Handle notebook = GetCurrentNoteBook();
  if (!NoteBookPtr(notebook)) return;
  int16_t id = CallDataSheetOr(int16_t(-1), &DataSheetServices::makeNewDrawingWindow, notebook, int16_t(1));
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (id < 0 || !nb) return;
  // Stored before the name is set, so the background counts even if its drawing record cannot be
  // found.
  nb->defaultBackgroundId = id;
  DrawingRec* d = nullptr;
  if (!IDtoPDrawHandle(notebook, id, &d) || !d) return;
  std::string name = GetCString(kMasterTemplateNameList, kMasterTemplateNameItem);
  // The name is a length byte followed by at most 63 bytes: a 70-byte name is stored with length
  // 63.
  d->name[0] = uint8_t(std::min<size_t>(name.size(), 63));
  std::memcpy(d->name + 1, name.data(), d->name[0]);
}

void FixupBackgroundLinks() {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  DrawingRec* background = nullptr;
  if (!nb || !IDtoPDrawHandle(notebook, nb->defaultBackgroundId, &background) || !background) return;
  int16_t id = background->id;
  Handle state = background->state;
  for (int16_t i = 0; i < NoteBookPtr(notebook)->drawingCount; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    // Backgrounds take no background themselves, and drawings still marked as needing a window are
    // passed over.
    if ((d->kind & kDrawingBackground) || (d->kind & kDrawingNeedsWindow)) continue;
    Handle info = d->otherInfo;
    if (!IsValidHdl(info) || mem::GetSize(info) < int32_t(sizeof(OtherDrawData))) continue;
    OtherDrawData* o = reinterpret_cast<OtherDrawData*>(*info);
    // If either half of the link is missing, both are written, so id and window stay a matching
    // pair. A drawing with both keeps its own background.
    if (o->backgroundId == -1 || !o->backgroundWindow) {
      o->backgroundId = id;
      o->backgroundWindow = state;
    }
  }
}

void FixAColumnWidthBug() {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  for (int16_t i = 0; nb && i < nb->sheetCount; ++i) {
    SheetRec* s = SheetAtIndex(notebook, i);
    if (!(s->flags & kSheetText)) s->columnEdges[256] = kLastColumnEdge;
  }
}

void MakeNewSerialNumber(uint32_t serial[2]) {
  // The notebook's serial sits at a 2-byte boundary: copied, not loaded.
  uint32_t s[2];
  std::memcpy(s, serial, sizeof s);
  if (s[1] != 0) return;
  s[0] = clk::SecondsSince1904();
  s[1] = clk::Ticks();
  // A zero second word means no serial yet, so a tick count of 0 becomes 1; otherwise the next
  // call would replace the serial.
  if (s[1] == 0) s[1] = 1;
  std::memcpy(serial, s, sizeof s);
}

int16_t SetLastSelectedPageID(Handle notebook) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  for (int16_t i = 0; nb && i < nb->drawingCount; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    // The first drawing with no family bit set is taken. When there is none, the stored page id is
    // left alone.
    if (!(d->kind & kDrawingFamilyMask)) {
      NoteBookPtr(notebook)->lastPageId = d->id;
      return 1;
    }
  }
  return 0;
}
