// Writing the current notebook (see notebook_save.h).
#include "docfiles/notebook_save.h"
#include "docfiles/save_road.h"

#include <cstring>
#include <string>

#include "document/drawing_table.h"
#include "docfiles/document_translation.h"
#include "docfiles/file_alerts.h"
#include "docfiles/file_object.h"
#include "docfiles/legacy_sections.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawing/fonttable/font_table.h"
#include "foundation/cellgrid.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "foundation/messages.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"
#include "platform/windows/windows.h"

namespace {

constexpr OSType kCreator = 0x51504D37;   // 'QPM7'
constexpr OSType kType7 = 0x51505537;     // 'QPU7'
constexpr OSType kType6 = 0x51505536;     // 'QPU6'
constexpr int16_t kSaveFailedMessage = 4;
constexpr uint8_t kAnyContent = 0xF0;     // format, value, text, date

void StoreRect(uint8_t* field, const Rect& r) { std::memcpy(field, &r, sizeof r); }

// Cuts a grid to its last row and column holding anything; a grid without
// cells keeps one position.
void TrimGrid(Handle grid) {
  int32_t size = CellGetSize(grid);
  CellRect used{0, 0, CellSizeRows(size), CellSizeColumns(size)};
  if (CellLastInRect(grid, kAnyContent, &used) != 0) used.bottom = used.right = 0;
  CellNewSize(grid, used.bottom, used.right);
  CellCompact(grid);
}

}  // namespace

void InitIndexTable(Handle notebook, int32_t fill) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return;
  nb->indexTableSize = kIndexTableSize;
  nb->sheetIndexOffset = int16_t(offsetof(NoteBookRec, sheetIndex));
  nb->drawingIndexOffset = int16_t(offsetof(NoteBookRec, drawingIndex));
  std::memset(nb->sheetIndex, fill == 0 ? 0 : 0xFF, sizeof nb->sheetIndex);
  std::memset(nb->drawingIndex, fill == 0 ? 0 : 0xFF, sizeof nb->drawingIndex);
  if (fill != 0 && fill != -1) {  // any other word, byte for byte
    for (size_t i = 0; i + 4 <= 2 * kIndexTableSize; i += 4) std::memcpy(nb->sheetIndex + i, &fill, 4);
  }
}

int16_t CopyWindowLocs() {
  Handle notebook = GetCurrentNoteBook();
  WindowRef window = GetCurrentDocumentWindow();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return 1;
  Rect r;
  if (window && win::GetWindowBounds(window, win::kStructureRgn, &r) == kNoErr) StoreRect(nb->kept36, r);
  for (int16_t i = 0; i < NoteBookPtr(notebook)->drawingCount; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    if (!d) break;
    // A drawing whose window was closed names the document window; it keeps
    // the rectangle of its own last window.
    if (d->window && d->window != window && win::GetWindowBounds(d->window, win::kStructureRgn, &r) == kNoErr)
      StoreRect(d->kept6, r);
  }
  return 1;
}

Handle MakeTrimmedCopy(Handle notebook) {
  Handle copy = CloneHandle(notebook);
  if (!copy) return nullptr;
  const int16_t sheets = NoteBookPtr(copy)->sheetCount;
  for (int16_t i = 0; i < sheets; ++i) {
    SheetRec* live = SheetAtIndex(notebook, i);
    SheetRec* mine = SheetAtIndex(copy, i);
    if (!live || !mine) break;
    if (!IsDataSheet(live) || !IsValidHdl(live->data)) {
      continue;
    }
    Handle grid = CloneHandle(live->data);
    if (!grid) {
      DisposeTrimmedCopy(notebook, copy);
      return nullptr;
    }
    TrimGrid(grid);
    SheetAtIndex(copy, i)->data = grid;
  }
  return copy;
}

void DisposeTrimmedCopy(Handle notebook, Handle copy) {
  if (!NoteBookPtr(copy)) return;
  for (int16_t i = 0; i < NoteBookPtr(copy)->sheetCount; ++i) {
    SheetRec* live = SheetAtIndex(notebook, i);
    SheetRec* mine = SheetAtIndex(copy, i);
    if (mine && live && mine->data != Handle(live->data)) DeleteHandle(mine->data);
  }
  DeleteHandle(copy);
}

int16_t NotebookToFile(FileRec* file) {
  Handle notebook = GetCurrentNoteBook();
  WindowRef window = GetCurrentDocumentWindow();
  if (!NoteBookPtr(notebook)) {
    ErrorNumAlert(kSaveFailedMessage, kNilHandleErr);
    return 0;
  }
  InitIndexTable(notebook, 0);
  CopyWindowLocs();
  if (!IsValidHdl(NoteBookPtr(notebook)->importLinks)) {
    Handle links = NewListHandle(1);
    NoteBookPtr(notebook)->importLinks = links;
  }
  // The fonts the document uses by name, so that opening it elsewhere can
  // renumber them to that system's families.
  Handle fonts = SaveFonts();
  if (fonts) {
    DeleteHandle(NoteBookPtr(notebook)->fontTable);
    NoteBookPtr(notebook)->fontTable = fonts;
  }

  const bool version6 = (file->formatFlags & kFileVersion6Document) != 0;
  std::string path = FileRecPath(file);
  // The save's own pending file is written in place; any other is made here.
  OSErr err = path.empty()                     ? OSErr(files::kBadNameErr)
              : files::IsOpenPendingFile(path) ? OSErr(kNoErr)
                                               : files::Create(path, kCreator, version6 ? kType6 : kType7);
  if (err == kNoErr) {
    files::SpecFromPath(path, &file->spec);
    files::FinderInfo info{};
    info.type = version6 ? kType6 : kType7;
    info.creator = kCreator;
    err = files::SetInfo(path, info);
  }
  files::Ref ref{};
  if (err == kNoErr) err = files::MakeRef(path, &ref);
  if (err == kNoErr) {
    Handle copy = MakeTrimmedCopy(notebook);
    if (!copy) {
      err = kMemFullErr;
    } else {
      // The old block writer is made ready as for an old whole-file write,
      // though nothing of the compound document goes through it; its buffer
      // goes with the save, so that none outlives it.
      BeginLegacyWrite();
      NoteBookRec* nb = NoteBookPtr(copy);
      int32_t result = WrapperWrite(copy, nb->calcList, window, ref, nb->sheetCount, nb->drawingCount, true, version6);
      EndLegacyWrite();
      DisposeTrimmedCopy(notebook, copy);
      err = OSErr(result & 0xFFFF);
      if (err == kNoErr && result != 0) err = kMemFullErr;  // a code whose low half is 0 is still a failure
    }
  }
  if (err != kNoErr) {
    TellWriteFailure(SavingToPath.empty() ? files::SpecPath(file->spec) : SavingToPath, err);
    return 0;
  }
  return 1;
}
