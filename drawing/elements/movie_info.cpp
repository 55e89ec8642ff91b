// The movie information dialog. See movie_info.h.
#include "drawing/elements/movie_info.h"

#include <cstring>
#include <string>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawing/elements/movie_class.h"
#include "foundation/handles.h"
#include "foundation/unitext.h"
#include "platform/files/file_records.h"
#include "platform/graphics/port.h"
#include "platform/memory/owned_handle.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/text_items.h"

namespace {

// Each row of the dialog's list sits in one growing block, kept in the lister's ownerData, and
// refers to a second handle of its own that holds the folder path. InitQTListers attaches the
// empty block before BuildQTLister walks the notebook's drawings and lets AddRows fill it. Drawing
// and clicking then read rows back by number through RowAt. GetQuickTimeInfo spans the whole life
// of this data: it has the rows built, runs the dialog, and frees the paths before the block that
// refers to them.
constexpr int32_t kRowSize = int32_t(sizeof(MovieInfoRow));
constexpr int32_t kFirstPathSize = 300;

Handle RowsOf(ListerHandle lister) { return lister ? Handle((*lister)->ownerData) : Handle(); }

// No count is stored: it follows from the block's size, so 204 bytes are 3 rows. A missing block
// counts as no rows.
int16_t RowCount(Handle rows) { return IsValidHdl(rows) ? int16_t(mem::GetSize(rows) / kRowSize) : 0; }

// Rows are numbered from 1, so row 3 is copied from byte 136. The copy's path still names the
// handle that belongs to the row, so a reader must not free it.
bool RowAt(Handle rows, int16_t row, MovieInfoRow* out) {
  if (row < 1 || row > RowCount(rows)) return false;
  std::memcpy(out, *rows + kRowSize * (row - 1), sizeof *out);
  return true;
}

// Appends the movie rows of one element table, front to back.
void AddRows(Handle table, Handle rows) {
  if (!TableHeader(table)) return;
  for (int16_t n = TableHeader(table)->first; n >= 0;) {
    const ElementRec* e = ElementAt(table, n);
    if (!e) return;
    Handle record = e->data;
    if (e->kind == kKindMoov && IsValidHdl(record) && mem::GetSize(record) >= int32_t(sizeof(MovieRecord))) {
      MovieRecord r;
      std::memcpy(&r, *record, sizeof r);
      MovieInfoRow row{};
      std::memcpy(row.name, r.file.name, sizeof row.name);
      // The field has room for 63 characters after its length byte.
      row.name[0] = std::min<uint8_t>(row.name[0], 63);
      // Until Release is reached this owner frees the path, so a failed append leaves no stray
      // handle behind. If the path cannot be allocated the row is still added.
      mem::OwnedHandle path(NewZeroHandle(kFirstPathSize), &DeleteHandle);
      if (path) QP_GetFullPath(r.file.parID, r.file.vRefNum, r.file.name, path.Get());
      row.path = path.Get().ref;
      if (mem::AppendBytes(rows, &row, kRowSize) == 0) path.Release();  // the row holds it now
    }
    // The element is looked up anew because memory was allocated since e was fetched; if it is
    // gone, -1 ends the walk.
    e = ElementAt(table, n);
    n = e ? e->next : -1;
  }
}

void DrawRow(ListerHandle lister, int16_t row) { DrawQTListItem(lister, row); }
void ClickRow(ListerHandle lister, int16_t row) { QTListClick(lister, row); }

}  // namespace

void QP_GetFullPath(int32_t dirID, int16_t, const uint8_t*, Handle h) {
  if (!IsValidHdl(h)) return;
  std::string text;
  int32_t size = mem::GetSize(h);
  // Back to front, one folder a step, up to the root.
  for (int guard = 0; guard < 1024; ++guard) {
    // The bounded loop also ends on a chain of parents that never reaches the root.
    std::string name;
    int32_t parent = 0;
    if (files::DescribeFolder(dirID, &name, &parent) != 0) break;
    if (dirID == files::kRootFolderId) {
      text.insert(0, "/");
      break;
    }
    // Each parent goes in front of what was found so far: "Movies/" becomes "Media/Movies/", and
    // the root finally adds the leading slash.
    text.insert(0, name + "/");
    while (int32_t(text.size()) + 2 >= size) size *= 2;
    dirID = parent;
  }
  if (mem::SetSize(h, std::max<int32_t>(size, int32_t(text.size()) + 2)) != 0) return;
  std::memset(*h, 0, size_t(mem::GetSize(h)));
  std::memcpy(*h, text.data(), text.size());
  // The block is cut to the text plus two zero bytes, the first of which ends the string for
  // QTListClick.
  mem::SetSize(h, int32_t(text.size()) + 2);
}

int16_t BuildQTLister(ListerHandle lister, DialogItemListH) {
  Handle rows = RowsOf(lister);
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  for (int16_t i = 0; nb && i < NoteBookPtr(notebook)->drawingCount; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    if (!d) break;
    AddRows(d->table, rows);
  }
  int16_t n = RowCount(rows);
  SetListerSize(lister, n);
  if (n >= 1) SetListerHilite(lister, 1);
  return 1;
}

// A result of 0 means there is no lister or no memory for the rows, and GetQuickTimeInfo then
// closes the dialog without running it. The block must be in ownerData before BuildQTLister is
// called, which finds it there.
int16_t InitQTListers(DialogItemListH list) {
  ListerHandle lister = ListerOfItem(list, kMovieInfoList);
  if (!lister) return 0;
  Handle rows = NewZeroHandle(0);
  if (!rows) return 0;
  (*lister)->rowProc = procs::RefOf(DrawRow);
  (*lister)->clickProc = procs::RefOf(ClickRow);
  (*lister)->ownerData = rows.ref;
  return BuildQTLister(lister, list);
}

int16_t QTListClick(ListerHandle lister, int16_t) {
  DialogItemListH list = DialogItemsOf(win::FrontWindow());
  // The lister's selection decides, not the row passed in. With nothing selected RowAt fails and
  // the path item keeps its text.
  int16_t row = GetFirstSelected(lister);
  MovieInfoRow r;
  if (!list || !RowAt(RowsOf(lister), row, &r)) return 1;
  Handle path = Handle(r.path);
  unsigned char text[256] = {0};
  if (IsValidHdl(path)) {
    size_t length = strnlen(reinterpret_cast<const char*>(*path), size_t(mem::GetSize(path)));
    // The text is length-prefixed, so a path of 300 bytes shows its first 255.
    text[0] = uint8_t(std::min<size_t>(length, 255));
    std::memcpy(text + 1, *path, text[0]);
  }
  SetNewText(list, kMovieInfoPath, text);
  return 1;
}

int16_t DrawQTListItem(ListerHandle lister, int16_t row) {
  MovieInfoRow r;
  if (!RowAt(RowsOf(lister), row, &r)) return 1;
  gfx::TextFont(IntlSmallFont());
  gfx::TextSize(IntlSmallFontSize());
  DrawListerText(lister, r.name, row);
  gfx::TextFont(0);
  gfx::TextSize(12);
  return 1;
}

void DisposePathNameHandles(int16_t count, Handle rows) {
  for (int16_t i = 1; i <= count; ++i) {
    MovieInfoRow r;
    if (RowAt(rows, i, &r)) DeleteHandle(Handle(r.path));
  }
}

int16_t GetQuickTimeInfo(int16_t) {
  gfx::Port saved = gfx::GetPort();
  WindowRef dialog = 0;
  if (!GetADialog(kMovieInfoDialog, &dialog)) {
    gfx::SetPort(saved);
    return 1;
  }
  DialogItemListH list = DialogItemsOf(dialog);
  if (InitQTListers(list)) {
    ShowADialog(dialog);
    ListerHandle lister = ListerOfItem(list, kMovieInfoList);
    QTListClick(lister, 1);
    RunDialog(dialog);
    Handle rows = RowsOf(lister);
    // The count comes from the block's size, so the paths have to go while the block still exists.
    DisposePathNameHandles(RowCount(rows), rows);
    DeleteHandle(rows);
    (*lister)->ownerData = 0;
  }
  if (ItemOf(list, kMovieInfoList)) ctl::SetControlReference(ItemOf(list, kMovieInfoList)->control, 0);
  CloseADialog(dialog);
  gfx::SetPort(saved);
  return 1;
}
