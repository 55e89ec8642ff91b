// Building, restoring and resolving document font tables. See font_table.h.
#include "drawing/fonttable/font_table.h"

#include <cstring>
#include <string>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawkit/element_loop.h"
#include "drawkit/fonts.h"
#include "foundation/entry_call.h"
#include "foundation/fillhandle.h"
#include "foundation/unitext.h"
#include "platform/cf/bundle.h"
#include "platform/encoding/encoding.h"
#include "platform/text/fonts.h"

// Message 78 passes an element its loop block but not the font table, so the table being applied
// has to be reachable from here. It is null after RestoreFonts.
Handle textFontHandle = nullptr;

namespace {

// The one table under construction. AddAFont is handed to the services as a plain function pointer
// without a context argument, so the build state has to live here, and two builds cannot run at
// once.
tFillHandleControl fontControl{};
FontTableServices gServices{};

struct MacWinPair {
  char mac[16];
  char win[16];
};
// The order matters: SubstituteFontName takes the first row that matches, so "Modern" gives "Avant
// Garde" and not "Los Angeles", and it refers to rows 1 and 2 by number.
const MacWinPair MacWinFonts[13] = {
    {"Lucida Grande", "System"}, {"Helvetica", "Helv"},    {"Times", "Times"},
    {"Helvetica", "Helv"},       {"Venice", "Script"},     {"London", "Roman"},
    {"Courier", "Courier"},      {"Symbol", "Symbol"},     {"Avant Garde", "Modern"},
    {"Cairo", "Wingdings"},      {"Los Angeles", "Modern"}, {"Calligr.", "Script"},
    {"QuillSymbol", "QuillSymbol"}};

FontTableEntry* Entries(Handle table) { return reinterpret_cast<FontTableEntry*>(*table); }

// The length goes in the first byte, so max must stay below 256 and below the size of the field.
// Callers pass 63 for the 64-byte name; longer text is cut, and bytes after the name are left as
// they were.
void SetName(uint8_t* name, const std::string& text, size_t max) {
  size_t n = text.size() < max ? text.size() : max;
  name[0] = uint8_t(n);
  std::memcpy(name + 1, text.data(), n);
}

// The table a notebook's fields lead to while it is built.
bool StartTable() {
  // Whatever an earlier build left behind is released before a new one starts.
  DestroyFillHandle(&fontControl);
  fontControl = tFillHandleControl{};
  return InitFillHandle(&fontControl, 1024) != nullptr;
}

Handle FinishTable() {
  Handle h = EndFillHandle(&fontControl);
  if (!h && fontControl.handle) {   // an empty table is a handle of size 0
    h = fontControl.handle;
    mem::SetSize(h, 0);
  }
  // Clearing the control hands the handle to the caller; otherwise the next StartTable would
  // destroy a table that is already in use elsewhere.
  fontControl = tFillHandleControl{};
  return h;
}

// The local family number of a stored one, or the fallback.
int16_t LocalOrDefault(int16_t stored, Handle table) {
  // A number missing from the table becomes the default font here, whereas FixAFont keeps such a
  // number as it is.
  const FontTableEntry* e = MatchFont(stored, table);
  return e ? e->local : DefaultFontNumber;
}

void WalkDrawing(Handle notebook, int16_t index, void (*each)(WindowRef, Handle)) {
  DrawingRec* d = DrawingAtIndex(notebook, index);
  if (!d) return;
  Handle elements = d->table;
  uint32_t window = d->window;
  if (elements) each(WindowRef(window), elements);
}

}  // namespace

void SetFontTableServices(const FontTableServices* services) { gServices = services ? *services : FontTableServices{}; }
const FontTableServices& FontTableServicesNow() { return gServices; }

int16_t FontTableCount(Handle table) {
  if (!table || !mem::IsHandle(table)) return 0;
  // Integer division drops a partial last entry: 150 bytes hold two entries and 14 bytes that are
  // ignored.
  return int16_t(mem::GetSize(table) / int32_t(sizeof(FontTableEntry)));
}

// --- building -------------------------------------------------------------------

bool FontThere(int16_t family, Handle table, int16_t count) {
  if (!table) return false;
  const int16_t have = int16_t(mem::GetSize(table) / int32_t(sizeof(FontTableEntry)));
  // A count larger than the table is cut to what the handle holds, so the loop cannot run past its
  // end.
  if (count > have) count = have;
  for (int16_t i = 0; i < count; ++i)
    if (Entries(table)[i].stored == family) return true;
  return false;
}

void AddAFont(int16_t family) {
  Handle h = GetFillHandleHandle(&fontControl);
  if (!h) return;
  // The count comes from the filled length, not from the handle's size, since the handle is
  // allocated ahead of what has been written. A family already present is not added again, so
  // collectors may report the same font repeatedly.
  const int16_t count = int16_t(fontControl.fillEnd / int32_t(sizeof(FontTableEntry)));
  for (int16_t i = 0; i < count; ++i)
    if (Entries(h)[i].stored == family) return;
  FontTableEntry e{};
  std::string name;
  txt::GetFamilyName(family, &name);
  std::string roman;
  if (!enc::FromUTF8(name, enc::Encoding::kMacRoman, &roman)) roman = name;
  SetName(e.name, roman, 63);
  e.stored = family;
  e.local = 0;
  FillHandle(&fontControl, &e, sizeof e);   // a failed append leaves the font out
}

void SaveDataFonts() {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return;
  const int16_t count = nb->sheetCount;
  for (int16_t i = 0; i < count; ++i)
    if (SheetRec* s = SheetAtIndex(notebook, i)) AddAFont(s->font);
}

void SaveDrawingFonts() {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return;
  const int16_t count = nb->drawingCount;
  for (int16_t i = 0; i < count; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    if (!d || (d->kind & kDrawingNeedsWindow)) continue;
    CallEntry(gServices, &FontTableServices::collectDrawingFonts, notebook, i, AddAFont);
  }
}

// The steps share the table opened by StartTable, and FinishTable must close it. Null means that
// no table could be started, while a notebook without fonts still gives an empty handle. The
// caller owns the result.
Handle SaveFonts() {
  if (!StartTable()) return nullptr;
  SaveDataFonts();
  SaveDrawingFonts();
  CallEntry(gServices, &FontTableServices::saveChartFonts, AddAFont);
  return FinishTable();
}

// Sheet fonts are left out of a template's table, and chart fonts go in only when asked for.
Handle SaveTemplateFonts(WindowRef, int16_t charts) {
  if (!StartTable()) return nullptr;
  SaveDrawingFonts();
  if (charts) CallEntry(gServices, &FontTableServices::saveChartFonts, AddAFont);
  return FinishTable();
}

// --- restoring --------------------------------------------------------------------

const FontTableEntry* MatchFont(int16_t stored, Handle table) {
  // The first entry with the number wins. The pointer leads into the handle's block, so use it
  // before anything can move, resize or dispose of the table.
  const int16_t count = FontTableCount(table);
  for (int16_t i = 0; i < count; ++i)
    if (Entries(table)[i].stored == stored) return &Entries(table)[i];
  return nullptr;
}

int16_t FixAFont(int16_t stored, Handle table) {
  const FontTableEntry* e = MatchFont(stored, table);
  return e ? e->local : stored;
}

void FixupOldFonts(Handle table) {
  const int16_t count = FontTableCount(table);
  for (int16_t i = 0; i < count; ++i) {
    FontTableEntry& e = Entries(table)[i];
    // The length byte may come from a file. Without the cut, a value such as 200 would make the
    // name lookup read beyond the 64-byte field.
    if (e.name[0] > 63) e.name[0] = 63;
    int16_t family = 0;
    e.local = GetFontNumber(e.name, &family) ? family : DefaultFontNumber;
  }
}

void SetDataFonts(Handle table) {
  // With an empty table every lookup would miss and each sheet would be set to the default font,
  // so the sheets' numbers are left alone instead.
  if (FontTableCount(table) == 0) return;
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return;
  const int16_t count = nb->sheetCount;
  for (int16_t i = 0; i < count; ++i)
    if (SheetRec* s = SheetAtIndex(notebook, i)) s->font = LocalOrDefault(s->font, table);
}

// Walks nested tables by calling itself for an element's second table and for its data table. An
// element whose data is a table gets no font message itself; its children get theirs in the inner
// walk. EndLoop is due only when StartLoop succeeded, and the early break still reaches it.
void FindAndFixFonts(WindowRef window, Handle elementTable) {
  LoopRec loop;
  if (!StartLoop(window, elementTable, &loop, true, 0)) return;
  do {
    ElementRec* e = loop.block.element;
    if (!e) break;
    const uint32_t flags = e->flags;
    if ((flags & kElemSecondIsTable) && e->second) FindAndFixFonts(window, e->second);
    if ((flags & kElemDataIsTable) && e->data) {
      FindAndFixFonts(window, e->data);
    } else if ((flags & kElemText) || e->kind == kKindText || e->kind == kKindBulletText) {
      SendElementMessage(e, kSetFontsMessage, window, intptr_t(&loop.block));
    }
  } while (NextInLoop(&loop));
  EndLoop(&loop);
}

void SetDrawingFonts(Handle) {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return;
  const int16_t count = nb->drawingCount;
  for (int16_t i = 0; i < count; ++i) WalkDrawing(notebook, i, FindAndFixFonts);
}

void RestoreFonts() {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return;
  textFontHandle = nb->fontTable;
  if (FontTableCount(textFontHandle) > 0) {
    // This must come first: the steps after it read the local numbers, which are stored as 0 while
    // a table is built.
    FixupOldFonts(textFontHandle);
    SetDataFonts(textFontHandle);
    SetDrawingFonts(textFontHandle);
    CallEntry(gServices, &FontTableServices::setChartFonts, textFontHandle);
  }
  if (textFontHandle && mem::IsHandle(textFontHandle)) mem::DisposeHandle(textFontHandle);
  // The notebook's pointer is fetched again because the calls above may have moved its record. The
  // field is cleared so that it does not keep a disposed handle, which also makes a second call
  // find no table.
  if ((nb = NoteBookPtr(notebook))) nb->fontTable = nullptr;
  textFontHandle = nullptr;
}

std::string SubstituteFontName(const std::string& stored, bool japanese) {
  int row = -1;
  const std::string head = stored.substr(0, 14);
  for (int r = 0; r < 13 && row < 0; ++r)
    if (head == std::string(MacWinFonts[r].win).substr(0, 14)) row = r;
  // Of the names found in the table, only "Helv" and "Times" turn into "Osaka"; "Script" still
  // gives "Venice" under Japanese.
  if (japanese && (row < 0 || row == 1 || row == 2)) return "Osaka";
  return row >= 0 ? MacWinFonts[row].mac : MacWinFonts[1].mac;
}

Handle ResolveFontReferences(Handle table) {
  const int16_t count = FontTableCount(table);
  const bool japanese = bundle::Language() == "ja";
  for (int16_t i = 0; i < count; ++i) {
    FontTableEntry& e = Entries(table)[i];
    if (e.name[0] > 63) e.name[0] = 63;
    std::string name(reinterpret_cast<const char*>(e.name + 1), e.name[0]);
    std::string utf8;
    const int16_t found = txt::FindFamilyByName(enc::ToUTF8(name, enc::Encoding::kMacRoman, &utf8) ? utf8 : name);
    if (found >= 0 && txt::IsFamilyInstalled(found)) {
      e.local = found;
      continue;
    }
    // The substitute replaces the name in the entry itself, so the lookup by name in
    // FixupOldFonts, which follows in ResolveItemFonts, searches for the substitute and not for
    // the missing font.
    SetName(e.name, SubstituteFontName(name, japanese), 63);
    int16_t family = 0;
    uint8_t lookup[64];
    std::memcpy(lookup, e.name, sizeof lookup);
    // A failed lookup leaves 0 here; in ResolveItemFonts the FixupOldFonts pass then replaces it
    // with the default font.
    e.local = GetFontNumber(lookup, &family) ? family : 0;
  }
  return table;
}

void ResolveItemFonts(Handle table) {
  if (FontTableCount(table) == 0) return;
  ResolveFontReferences(table);
  FixupOldFonts(table);
}

void MatchItemFonts(WindowRef window, Handle elementTable, Handle fonts) {
  if (!elementTable || FontTableCount(fonts) == 0) return;
  // The earlier table is put back afterwards, so an item can be matched while another restore is
  // under way. The item's table is not disposed of here.
  Handle saved = textFontHandle;
  textFontHandle = fonts;
  FindAndFixFonts(window, elementTable);
  textFontHandle = saved;
}
