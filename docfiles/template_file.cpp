// Template files. See template_file.h.
#include "docfiles/template_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "docfiles/naturalization.h"
#include "docfiles/open_dialog_rows.h"
#include "docfiles/struct_swap.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/notebook_records.h"
#include "drawing/fonttable/font_table.h"
#include "drawing/window/arrangement.h"
#include "drawing/window/draw_window.h"
#include "drawkit/color_records.h"
#include "drawkit/colors.h"
#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"
#include "foundation/dispatch.h"
#include "foundation/fileclass.h"
#include "foundation/fillhandle.h"
#include "foundation/messages.h"
#include "foundation/unitext.h"
#include "drawing/window/draw_update.h"
#include "document/sheet_tokens.h"
#include "platform/bytes/big_endian.h"
#include "platform/files/files.h"
#include "platform/graphics/picture.h"
#include "platform/resources/resource_format.h"
#include "presentation/slide_pictures.h"
#include "platform/memory/fourcc.h"
#include "platform/memory/owned_handle.h"
#include "platform/resources/resources.h"
#include "sheet/cell_entry.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_popups.h"
#include "templates/item_conversion.h"
#include "templates/page_size_change.h"
#include "templates/stored_table.h"
#include "templates/template_apply.h"
#include "templates/template_view.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_state.h"

namespace {

// Saves a notebook's backgrounds and templates to a file of their own and joins such a file to a
// notebook. Writing builds the image in memory: a bare header, then tagged blocks for page size,
// fonts, names and drawings, and last a preview. Reading settles the byte order by the header's
// mark and takes the blocks in the same order. The drawings are collected as Incoming records
// before any joins the notebook, so a damaged file adds none; then name conflicts are settled, the
// drawings added and the colours installed.
constexpr uint32_t kBlockTag = FourCC("QPRH");
constexpr OSType kTemplateFileType = FourCC("QTP7"), kCreator = FourCC("QPM7");
constexpr int32_t kBlockHeaderSize = 8, kFontEntrySize = 68, kNameSize = 64, kOldNameSize = 32;
// The 16 scheme colours are entries 106 to 121 of the notebook's colour list.
constexpr int16_t kSchemeColors = 16, kFirstSchemeColor = 106;
constexpr uint8_t kWrittenItemForm = 70;
constexpr int16_t kSheetNames = 1299, kRenamePrefix = 30;
constexpr int16_t kFilePrompts = 7777, kSavePrompt = 8;
constexpr int16_t kClipboardTexts = 4000, kLoadPrompt = 33;
constexpr int16_t kNotebookTexts = 6060, kUnreadableVersion = 12;
// An old file's graphic master (104) is this program's graphic master 105.
constexpr int16_t kOldGraphicMaster = 104, kGraphicMaster = 105;

#pragma pack(push, 2)
// Packing and the size check fix the stored form: 12 bytes of 16-bit values, 256 of colours and 40
// reserved make 308. The mark also shows the byte order on reading.
struct TemplateFileHeader {
  uint16_t mark, version, fontCount, templateCount, backgroundCount, defaultBackground;
  AColor colors[kSchemeColors];
  uint32_t reserved[10];
};
// Both IDs are those of the notebook that wrote the file; AddIncoming translates them. A zoom of 0
// means that none was stored.
struct TemplateItemRecord {
  uint16_t backgroundId, drawingId;
  uint32_t zoom;
  RulerRec rulers;
  uint32_t reserved[6];
};
#pragma pack(pop)
static_assert(sizeof(TemplateFileHeader) == kTemplateFileHeaderSize, "the template file header is 308 bytes");
static_assert(sizeof(TemplateItemRecord) == kTemplateItemRecordSize, "a template item record is 62 bytes");

// SwapTemplatePart uses the same numbers, and 6 for a block header, so they cannot be changed here
// alone.
enum : int16_t { kPartHeader = 0, kPartPageSize = 1, kPartFonts = 2, kPartName = 3, kPartItem = 4, kPartObjects = 5 };

// The preview's resources, kept in the file's last block: 'PICT' 0 and,
// when one was made, 'clut' 0, each with an empty name.
constexpr ResType kPreviewPictType = FourCC("PICT"), kPreviewTableType = FourCC("clut");
constexpr int16_t kPreviewId = 0;
constexpr int32_t kPreviewFrame = 100 * 256;  // 100 points each way
constexpr int32_t kColorSpecSize = 8;

// ---- writing ----------------------------------------------------------------

// One part appended to the file image, converted for storage first, behind
// a block header unless it is the file header.
bool PutPart(std::string* out, int16_t part, const void* data, int32_t length) {
  // The conversion works in place, so it gets a copy and the caller's data stays native.
  std::vector<uint8_t> copy(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + length);
  if (!NaturalizeTemplatePart(part, copy.data(), length, kToFileForm)) return false;
  if (part != kPartHeader) {
    // An empty part still gets a header, with length 0. Tag and length go out in host order; a
    // reader of the other order finds that out from the file's mark.
    const uint32_t head[2] = {kBlockTag, uint32_t(length)};
    out->append(reinterpret_cast<const char*>(head), sizeof head);
  }
  out->append(reinterpret_cast<const char*>(copy.data()), copy.size());
  return true;
}

bool PutHandlePart(std::string* out, int16_t part, Handle h) {
  if (!h) return false;
  const int8_t state = mem::GetState(h);
  // Locked while PutPart reads through the address. The earlier state is put back, so a handle
  // that was already locked stays so.
  mem::Lock(h);
  const bool ok = PutPart(out, part, *h, mem::GetSize(h));
  mem::SetState(h, state);
  return ok;
}

template <typename Each>
void ForEachDrawing(uint16_t mask, Each each) {
  Handle nb = GetCurrentNoteBook();
  // Notebook and count are looked up again at each step, so no pointer to them is held across a
  // call of `each`. A false answer from `each` ends the walk.
  for (int16_t i = 0; NoteBookPtr(nb) && i < NoteBookPtr(nb)->drawingCount; ++i) {
    DrawingRec* d = DrawingAtIndex(nb, i);
    if (d && (d->kind & mask) && !each(d)) return;
  }
}

const OtherDrawData* InfoOf(Handle info) {
  return info && mem::GetSize(info) >= int32_t(sizeof(OtherDrawData)) ? reinterpret_cast<OtherDrawData*>(*info)
                                                                        : nullptr;
}

WStateData* StateOf(const DrawingRec* d) {
  Handle s = Handle(d->state);
  return s && mem::GetSize(s) >= int32_t(sizeof(WStateData)) ? reinterpret_cast<WStateData*>(*s) : nullptr;
}

bool SaveTorBsNames(std::string* out, uint16_t mask) {
  bool ok = true;
  // Names go out in drawing-table order, the same walk SaveTorBs makes with the same mask; the
  // reader pairs names with items by position alone.
  ForEachDrawing(mask, [&](DrawingRec* d) {
    uint8_t name[kNameSize];
    std::memcpy(name, d->name, kNameSize);
    return ok = PutPart(out, kPartName, name, kNameSize);
  });
  return ok;
}

bool SaveTorBs(std::string* out, uint16_t mask) {
  bool ok = true;
  ForEachDrawing(mask, [&](DrawingRec* d) {
    TemplateItemRecord item{};
    const OtherDrawData* info = InfoOf(Handle(d->otherInfo));
    // A drawing without info stores -1, which is 65535 in the unsigned field.
    item.backgroundId = uint16_t(info ? info->backgroundId : -1);
    item.drawingId = uint16_t(d->id);
    if (const WStateData* s = StateOf(d)) {
      item.zoom = s->viewScale;
      item.rulers = s->rulers;
    }
    Handle table = Handle(d->table);
    if (!PutPart(out, kPartItem, &item, sizeof item)) return ok = false;
    Handle stored = table ? StoreTable(table) : nullptr;
    const mem::OwnedHandle library(stored ? MakeALibraryObjectHandle(stored, kWrittenItemForm) : nullptr);
    // PutHandlePart refuses a null handle, so a drawing without a table, or one whose table cannot
    // be converted, fails the whole save.
    return ok = PutHandlePart(out, kPartObjects, library.Get());
  });
  return ok;
}

bool BuildTemplateFile(std::string* out) {
  Handle nbHandle = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(nbHandle);
  if (!nb) return false;
  const mem::OwnedHandle ownedFonts(SaveFonts());
  const Handle fonts = ownedFonts.Get();
  TemplateFileHeader header{};
  header.mark = kTemplateFileMark;
  header.version = kTemplateFileVersion;
  // 340 bytes of fonts, for example, are 340 / 68 = 5 entries.
  header.fontCount = uint16_t(fonts ? mem::GetSize(fonts) / kFontEntrySize : 0);
  int16_t templates = 0, backgrounds = 0;
  CountTemplatesBackgrounds(&templates, &backgrounds);
  header.templateCount = uint16_t(templates);
  header.backgroundCount = uint16_t(backgrounds);
  header.defaultBackground = uint16_t(nb->defaultBackgroundId);
  Handle list = Handle(nb->colorList);
  // A list too short for all its colours is not read, and the header's scheme colours then stay
  // zero.
  if (list && mem::GetSize(list) >= int32_t(2 + sizeof(AColor) * kNotebookColors))
    std::memcpy(header.colors, reinterpret_cast<AColorList*>(*list)->colors + kFirstSchemeColor, sizeof header.colors);
  const DrawingPageSize pageSize = nb->pageSize;
  bool ok = PutPart(out, kPartHeader, &header, sizeof header) && PutPart(out, kPartPageSize, &pageSize, sizeof pageSize);
  if (ok) {
    // The fonts block is written even without fonts, since readers expect it as the second block.
    if (fonts) ok = PutHandlePart(out, kPartFonts, fonts);
    else ok = PutPart(out, kPartFonts, "", 0);
  }
  // All names precede the first item, with backgrounds before templates in both groups. The reader
  // tells the two kinds apart by backgroundCount and this order; the blocks carry no mark of their
  // kind.
  return ok && SaveTorBsNames(out, kDrawingBackground) && SaveTorBsNames(out, kDrawingTemplate) &&
         SaveTorBs(out, kDrawingBackground) && SaveTorBs(out, kDrawingTemplate);
}

// ---- the preview -------------------------------------------------------------

// The ID of the first template of the drawing table; else, or when that ID
// is -1, the notebook's default background's.
int16_t getTitleLayoutID(Handle notebook) {
  int16_t id = -1;
  ForEachDrawing(kDrawingTemplate, [&](DrawingRec* d) {
    id = d->id;
    return false;
  });
  const NoteBookRec* nb = NoteBookPtr(notebook);
  return id != -1 || !nb ? id : nb->defaultBackgroundId;
}

// The colour table in its stored form: seed, flags, size, then per entry
// the value and the red, green and blue words, all big-endian.
std::string StoredColorTable(Handle table) {
  std::string out;
  const int32_t size = mem::GetSize(table);
  if (size < kColorTableHeaderSize) return out;
  const ColorTable* ct = reinterpret_cast<const ColorTable*>(*table);
  const int32_t room = (size - kColorTableHeaderSize) / kColorSpecSize;
  // ctSize is the index of the last entry, so 255 means 256 entries. The room in the handle limits
  // the count, so nothing past its end is read.
  const int32_t entries = std::min<int32_t>(room, int32_t(ct->ctSize) + 1);
  if (entries < 1) return out;
  be::Writer w(&out);
  w.I32(ct->ctSeed);
  w.I16(ct->ctFlags);
  w.I16(ct->ctSize);
  for (int32_t i = 0; i < entries; ++i) {
    w.I16(ct->ctTable[i].value);
    w.U16(ct->ctTable[i].rgb.red);
    w.U16(ct->ctTable[i].rgb.green);
    w.U16(ct->ctTable[i].rgb.blue);
  }
  return out;
}

// Renders the first template (or the default background) with its
// background into a 100 x 100 point picture, with the colour table it shows
// with; the notebook's front sheet and its hiding of backgrounds are as they
// were afterwards. False when there is nothing to render or rendering fails.
bool buildPict(Handle* picture, Handle* colourTable) {
  *picture = *colourTable = nullptr;
  Handle notebook = GetCurrentNoteBook();
  WindowRef window = GetCurrentDocumentWindow();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb || !window) return false;
  const int16_t id = getTitleLayoutID(notebook);
  if (id < 0) return false;
  const LargeRect page{0, 0, nb->pageSize.pageHeight, nb->pageSize.pageWidth};
  if (page.bottom <= 0 || page.right <= 0) return false;
  // Holds the flag bit if it was set and 0 if not, so OR-ing it back after rendering restores
  // either state.
  const uint32_t hidden = nb->flags & kNotebookHidesBackground;
  nb->flags &= ~kNotebookHidesBackground;
  // Showing another sheet changes the window's state, so the present one is kept and put back
  // whether or not the rendering works.
  Handle savedState = WindowState(window);
  SetFrontSheet(window, notebook, ASheetToken{id, kTokenDrawing});
  *colourTable = CreateShowColorTable(window);
  const int16_t made = MakeSorterPict(window, picture, SorterPictMode{true, true, false}, nullptr, page,
                                      LargeRect{0, 0, kPreviewFrame, kPreviewFrame});
  win::SetWRefCon(window, savedState.ref);
  // Looked up again, because the pointer from before the rendering may no longer hold.
  if ((nb = NoteBookPtr(notebook))) nb->flags |= hidden;
  if (made == 1 && *picture) return true;
  // On failure both results are disposed of and set to null, so the caller owns nothing.
  if (*picture) mem::DisposeHandle(*picture);
  if (*colourTable) mem::DisposeHandle(*colourTable);
  *picture = *colourTable = nullptr;
  return false;
}

// Appends the preview block: a resource file of our own form holding the
// preview's picture and colour table. A preview that cannot be made leaves
// the file without one.
void savePreviewPict(std::string* out) {
  Handle picture = nullptr, colourTable = nullptr;
  if (!buildPict(&picture, &colourTable)) return;
  // From here both handles belong to this function and go when it returns; their bytes are copied
  // into the resources before that.
  const mem::OwnedHandle ownedPicture(picture), ownedTable(colourTable);
  std::vector<res::ResourceToWrite> resources;
  resources.push_back({kPreviewPictType, kPreviewId, "",
                       std::string(reinterpret_cast<const char*>(*picture), size_t(mem::GetSize(picture)))});
  if (colourTable) {
    std::string stored = StoredColorTable(colourTable);
    if (!stored.empty()) resources.push_back({kPreviewTableType, kPreviewId, "", std::move(stored)});
  }
  std::string block, reason;
  // Nothing has been added to the image yet, so returning here leaves it whole, just without a
  // preview.
  if (!res::BuildResourceFile(std::move(resources), &block, &reason)) return;
  const uint32_t head[2] = {kBlockTag, uint32_t(block.size())};
  out->append(reinterpret_cast<const char*>(head), sizeof head);
  out->append(block);
}

// ---- reading ----------------------------------------------------------------

// The file's bytes and the reading position; nothing is read past the end.
struct Reader {
  std::vector<uint8_t> bytes;
  size_t at = 0;
  bool swap = false;
  // The position must not pass the end, or the unsigned difference would wrap to a huge number.
  // BlockLength checks each length before its caller moves on.
  size_t Left() const { return bytes.size() - at; }
};

// Reads one block header: the length of its data, or -1 when the tag is
// wrong or the data runs past the end of the file.
int64_t BlockLength(Reader* r) {
  if (r->Left() < size_t(kBlockHeaderSize)) return -1;
  uint32_t head[2];
  std::memcpy(head, r->bytes.data() + r->at, sizeof head);
  if (r->swap && !SwapTemplatePart(6, head, sizeof head)) return -1;
  if (head[0] != kBlockTag) return -1;
  // Leaves the position at the first data byte; the caller must add the returned length to reach
  // the next block. The 64-bit result keeps every 32-bit length apart from -1.
  r->at += kBlockHeaderSize;
  if (head[1] > r->Left()) return -1;
  return head[1];
}

// One block into a fixed record: a shorter block is padded with zeros, the
// surplus of a longer one skipped.
bool GetPtr(Reader* r, void* dest, int32_t expected, int16_t part) {
  const int64_t length = BlockLength(r);
  if (length < 0) return false;
  // For a 62-byte record, a block of 50 gives 50 bytes and 12 zeros; one of 80 gives its first 62,
  // and the position still moves on by 80.
  std::memset(dest, 0, size_t(expected));
  std::memcpy(dest, r->bytes.data() + r->at, size_t(std::min<int64_t>(length, expected)));
  r->at += size_t(length);
  // Byte order comes first, so NaturalizeTemplatePart gets host order whichever way the file was
  // written.
  if (r->swap && !SwapTemplatePart(part, dest, expected)) return false;
  return NaturalizeTemplatePart(part, dest, expected, kToNative) != 0;
}

// One block into a new handle of its length.
Handle GetHandle(Reader* r, int16_t part) {
  const int64_t length = BlockLength(r);
  if (length < 0) return nullptr;
  // Owned here until Release, so a conversion that fails disposes of the handle.
  mem::OwnedHandle owned(mem::NewHandle(int32_t(length)));
  const Handle h = owned.Get();
  if (!h) return nullptr;
  std::memcpy(*h, r->bytes.data() + r->at, size_t(length));
  r->at += size_t(length);
  if ((r->swap && !SwapTemplatePart(part, *h, int32_t(length))) ||
      !NaturalizeTemplatePart(part, *h, int32_t(length), kToNative))
    return nullptr;
  return owned.Release();
}

// Reads past count blocks; false when one is damaged.
bool SkipBlocks(Reader* r, uint64_t count) {
  for (uint64_t i = 0; i < count; ++i) {
    const int64_t length = BlockLength(r);
    if (length < 0) return false;
    r->at += size_t(length);
  }
  return true;
}

// The header of a readable file, its byte order settled in r.
bool ReadHeader(Reader* r, TemplateFileHeader* header) {
  if (r->Left() < size_t(kTemplateFileHeaderSize)) return false;
  std::memcpy(header, r->bytes.data(), sizeof *header);
  r->at = kTemplateFileHeaderSize;
  // A mark that does not match may be in the other byte order: the whole header is swapped and the
  // mark compared again. If it matches then, the swap flag stays on for the blocks that follow.
  if (header->mark != kTemplateFileMark) {
    r->swap = true;
    if (!SwapTemplatePart(kPartHeader, header, sizeof *header) || header->mark != kTemplateFileMark) return false;
  }
  return true;
}

// A stored colour table (StoredColorTable) in host order; null when damaged.
Handle ColorTableFromStored(const char* data, size_t size) {
  be::Reader r(data, size);
  const int32_t seed = int32_t(r.U32());
  // Declarators are initialized from left to right, so the flags are read before the last index,
  // as they are stored.
  const int16_t flags = r.I16(), last = r.I16();
  // The size must fit exactly: a last index of 255 needs 8 + 256 x 8 = 2056 bytes. A negative
  // index would mean no entries and is refused.
  if (r.Overrun() || last < 0 || size != size_t(kColorTableHeaderSize) + size_t(last + 1) * kColorSpecSize)
    return nullptr;
  mem::OwnedHandle owned(mem::NewClearHandle(kColorTableHeaderSize + (int32_t(last) + 1) * kColorSpecSize));
  if (!owned) return nullptr;
  ColorTable* ct = reinterpret_cast<ColorTable*>(*owned.Get());
  ct->ctSeed = seed;
  ct->ctFlags = flags;
  ct->ctSize = last;
  for (int32_t i = 0; i <= last; ++i) {
    ct->ctTable[i].value = r.I16();
    ct->ctTable[i].rgb.red = r.U16();
    ct->ctTable[i].rgb.green = r.U16();
    ct->ctTable[i].rgb.blue = r.U16();
  }
  return r.Overrun() ? nullptr : owned.Release();
}

// One background or template of the file, read whole before anything joins
// the notebook.
struct Incoming {
  bool isTemplate = false;
  uint8_t name[kNameSize] = {};
  TemplateItemRecord item{};
  // Belongs to this record until FillDrawing hands it to a drawing and clears it; DisposeIncoming
  // frees what is left.
  Handle table;          // native element table, or null when not loaded
  int16_t replaces = -1; // the existing template it replaces
};

void DisposeIncoming(std::vector<Incoming>* all) {
  for (Incoming& in : *all)
    if (in.table) DisposeElemTable(in.table);
  all->clear();
}

void ConvertGraphicMasters(Handle table) {
  const ElementTableHeader* h = TableHeader(table);
  // Follows the elements' next indexes until a negative one. A table without a header starts at -1
  // and is left alone.
  for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(table, n)->next)
    if (ElementAt(table, n)->kind == kOldGraphicMaster) ElementAt(table, n)->kind = kGraphicMaster;
}

// Reads the whole file into header and incoming drawings; false for a file
// that is short, damaged or of an unreadable version (*badVersion then).
bool ReadTemplateFile(Reader* r, TemplateFileHeader* header, DrawingPageSize* pageSize,
                      std::vector<Incoming>* all, bool* badVersion) {
  if (!ReadHeader(r, header)) return false;
  if (header->version < 7 || header->version > kTemplateFileVersion) {
    *badVersion = true;
    return false;
  }
  // Version 7 names fill 32 bytes and later ones 64. The object form follows the version too; 70,
  // for version 9, is the form SaveTorBs writes.
  const bool old = header->version < 8;
  const int32_t nameSize = old ? kOldNameSize : kNameSize;
  const uint8_t form = header->version == 9 ? 70 : header->version == 8 ? 38 : 36;
  // Each drawing takes at least two block headers and its name block: a count
  // the file cannot hold is refused before anything is made for it.
  const uint64_t count = uint64_t(header->backgroundCount) + header->templateCount;
  // With 64-byte names a drawing needs 24 + 64 + 62 = 150 bytes, so 100 drawings need 15000 bytes
  // still unread.
  if (count * uint64_t(3 * kBlockHeaderSize + nameSize + kTemplateItemRecordSize) > r->Left()) return false;
  if (!GetPtr(r, pageSize, sizeof *pageSize, kPartPageSize)) return false;
  // The fonts part is read past: nothing here uses it.
  if (!mem::OwnedHandle(GetHandle(r, kPartFonts))) return false;
  all->resize(size_t(count));
  for (size_t i = 0; i < all->size(); ++i) {
    Incoming& in = (*all)[i];
    in.isTemplate = i >= header->backgroundCount;
    uint8_t name[kNameSize] = {};
    if (!GetPtr(r, name, nameSize, kPartName)) return false;
    // A length byte beyond the field is cut to what the field holds.
    name[0] = uint8_t(std::min<int>(name[0], nameSize - 1));
    // Copies the length byte and that many characters. The rest of the 64 bytes stays zero, so old
    // 32-byte names end up in the same form.
    std::memcpy(in.name, name, size_t(name[0]) + 1);
  }
  WindowRef window = GetCurrentDocumentWindow();
  for (Incoming& in : *all) {
    if (!GetPtr(r, &in.item, sizeof in.item, kPartItem)) return false;
    mem::OwnedHandle objects(GetHandle(r, kPartObjects));
    if (!objects) return false;
    const bool wanted = whatLayoutPartsToLoad & (in.isTemplate ? kLoadTemplates : kLoadBackgrounds);
    // The blocks of an unwanted drawing are still read, to keep the position right; its null table
    // makes the later steps pass over it.
    if (!wanted) continue;
    // SwapTemplatePart leaves the objects part alone, so the swap flag goes along here with the
    // form.
    const mem::OwnedHandle native(MakeANativeObjectHandle(objects.Release(), form, r->swap, false));
    if (!native) return false;
    in.table = MakeTableFromHandle(native.Get(), window, 0);
    // Tables made for earlier drawings stay in the list on failure, and the caller must dispose of
    // them.
    if (!in.table) return false;
    FindAndFixFonts(window, in.table);
    if (in.isTemplate && header->version < 9) ConvertGraphicMasters(in.table);
  }
  return true;
}

// Names start with a length byte. An empty name matches nothing, so unnamed drawings cause no
// conflict, and the comparison is case-sensitive.
bool SameName(const uint8_t* a, const uint8_t* b) { return a[0] && a[0] == b[0] && !std::memcmp(a + 1, b + 1, a[0]); }

std::string NameText(const uint8_t* name) { return std::string(reinterpret_cast<const char*>(name + 1), name[0]); }

// Puts the rename prefix ("%s copy") around the name, within 63 bytes.
void FixName(uint8_t* name) {
  uint8_t pattern[256];
  QPGetIndString(pattern, kSheetNames, kRenamePrefix);
  std::string format(reinterpret_cast<const char*>(pattern + 1), pattern[0]);
  // A pattern without a place for the name gets one in front; the size sum and the replacement
  // below rely on those two characters.
  if (format.find("%s") == std::string::npos) format = "%s " + format;
  const size_t extra = format.size() - 2;
  std::string base = NameText(name);
  // With "%s copy" the added text is 7 - 2 = 5 bytes, so a 60-byte name is cut to 58 and the
  // result is exactly 63.
  if (base.size() + extra > size_t(kNameSize - 1)) base.resize(size_t(kNameSize - 1) - extra);
  std::string text = format;
  text.replace(text.find("%s"), 2, base);
  name[0] = uint8_t(text.size());
  std::memcpy(name + 1, text.data(), text.size());
}

// Settles incoming templates named like existing ones, asking once: 0 when
// the user cancels.
int16_t LookForNameConflicts(std::vector<Incoming>* all) {
  // Zero until the first conflict, after which the answer holds for the later ones too: 2 cancels,
  // 3 renames, anything else replaces.
  int16_t answer = 0;
  ForEachDrawing(kDrawingTemplate, [&](DrawingRec* d) {
    if (!d->name[0]) return true;
    for (Incoming& in : *all) {
      // A template that already replaces one is passed over, so it is not given to two drawings;
      // the break below stops at the first match for each existing drawing.
      if (!in.isTemplate || !in.table || in.replaces >= 1 || !SameName(in.name, d->name)) continue;
      if (!answer) {
        uint8_t p[256];
        std::memcpy(p, d->name, size_t(d->name[0]) + 1);
        ParamPtrs[0] = p;
        ParamPtrs[1] = ParamPtrs[2] = Zero;
        answer = DoAlert(kTemplateNameConflictAlert, kTemplateNameConflictMessage);
        // The parameter pointed at the local buffer, so it is reset before the buffer goes out of
        // scope.
        ParamPtrs[0] = Zero;
      }
      if (answer == 2) return false;
      if (answer == 3) FixName(in.name);
      else in.replaces = d->id;
      break;
    }
    return true;
  });
  return answer == 2 ? 0 : 1;
}

void InstallTemplateColors(const TemplateFileHeader& header) {
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  Handle list = nb ? Handle(nb->colorList) : nullptr;
  if (!list || mem::GetSize(list) < int32_t(2 + sizeof(AColor) * kNotebookColors)) return;
  std::memcpy(reinterpret_cast<AColorList*>(*list)->colors + kFirstSchemeColor, header.colors, sizeof header.colors);
  // The colour table is derived from the list, so it is made anew after the copy. If that fails,
  // the old table stays in use.
  if (Handle table = ColorListToColorTable(list)) {
    nb = NoteBookPtr(GetCurrentNoteBook());
    Handle old = Handle(nb->colorTable);
    nb->colorTable = table;
    if (old) mem::DisposeHandle(old);
  }
}

// Gives a drawing of the notebook the incoming table, name and view.
void FillDrawing(DrawingRec* d, Incoming* in) {
  const NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (Handle old = Handle(d->table)) DisposeElemTable(old);
  d->table = in->table;
  std::memcpy(d->name, in->name, kNameSize);
  if (WStateData* s = StateOf(d)) {
    // The view state keeps its own reference to the table; without this line it would still name
    // the one just disposed of.
    s->elementTable = in->table.ref;
    s->pageHeight = s->drawingHeight = nb->pageSize.pageHeight;
    s->pageWidth = s->drawingWidth = nb->pageSize.pageWidth;
    // A zoom of 0 was never set, so the drawing keeps its own scale.
    if (in->item.zoom) s->viewScale = in->item.zoom;
    s->rulers = in->item.rulers;
  }
  // The drawing owns the table now; clearing it here keeps DisposeIncoming from freeing it.
  in->table = nullptr;
}

// A new drawing of the kind (1 background, 2 template): its record, or null.
DrawingRec* NewDrawing(int16_t kind) {
  Handle nb = GetCurrentNoteBook();
  if (!MakeNewDrawingWindow(nb, false, kind)) return nullptr;
  DrawingRec* d = nullptr;
  // The new drawing is found by the notebook's last ID, so no other drawing may be made between
  // the two calls.
  return IDtoPDrawHandle(nb, int16_t(NoteBookPtr(nb)->lastDrawingId), &d) ? d : nullptr;
}

// Adds the drawings read: backgrounds first, then templates pointed at
// their backgrounds' new IDs. The replaced templates' IDs go to replaced.
void AddIncoming(const TemplateFileHeader& header, const DrawingPageSize& filePage, std::vector<Incoming>* all,
                 std::vector<int16_t>* replaced) {
  Handle nbHandle = GetCurrentNoteBook();
  const DrawingPageSize here = NoteBookPtr(nbHandle)->pageSize;
  // A stored page size without a positive height and width, such as one padded with zeros, counts
  // as unchanged.
  const bool pageSizeChanged =
      filePage.pageHeight > 0 && filePage.pageWidth > 0 &&
      (filePage.pageHeight != here.pageHeight || filePage.pageWidth != here.pageWidth);
  // Filled by backgrounds and read by templates, which works because the list holds all
  // backgrounds first.
  std::vector<std::pair<uint16_t, int16_t>> mapper;  // file ID -> ID here
  for (Incoming& in : *all) {
    if (!in.table) continue;
    DrawingRec* d = nullptr;
    const int16_t defaultHere = NoteBookPtr(nbHandle)->defaultBackgroundId;
    // A replaced template and the default background are filled in place and keep their IDs, so
    // references to those IDs still hold; the others become new drawings.
    if (in.isTemplate && in.replaces >= 1) IDtoPDrawHandle(nbHandle, in.replaces, &d);
    else if (!in.isTemplate && in.item.drawingId == header.defaultBackground && defaultHere >= 1)
      IDtoPDrawHandle(nbHandle, defaultHere, &d);
    else d = NewDrawing(in.isTemplate ? 2 : 1);
    if (!d) continue;
    if (pageSizeChanged) {
      const LargeRect from{0, 0, filePage.pageHeight, filePage.pageWidth}, to{0, 0, here.pageHeight, here.pageWidth};
      AdjustForNewPageSize(GetCurrentDocumentWindow(), in.table, !in.isTemplate, from, from, to);
    }
    FillDrawing(d, &in);
    const int16_t id = d->id;
    if (!in.isTemplate) {
      mapper.emplace_back(in.item.drawingId, id);
      continue;
    }
    if (in.replaces >= 1) replaced->push_back(id);
    for (const auto& [fileId, here] : mapper) {
      // In this loop `here` is the background's new ID and hides the page size of that name. If no
      // entry matches, the template keeps the background it has.
      if (fileId != in.item.backgroundId) continue;
      DrawingRec back;
      Handle info = Handle(d->otherInfo);
      if (info && mem::GetSize(info) >= int32_t(sizeof(OtherDrawData)) && IDtoDrawHandle(nbHandle, here, &back)) {
        // The ID and the state handle must name the same background, so they are set together.
        reinterpret_cast<OtherDrawData*>(*info)->backgroundId = here;
        reinterpret_cast<OtherDrawData*>(*info)->backgroundWindow = Handle(back.state);
      }
      break;
    }
  }
}

void TellFile(int16_t message, const std::string& path) {
  // Without a slash find_last_of gives npos, and adding 1 wraps to 0, so the whole path becomes
  // the name.
  const std::string name = path.substr(path.find_last_of('/') + 1);
  uint8_t p[256];
  p[0] = uint8_t(std::min<size_t>(name.size(), 255));
  std::memcpy(p + 1, name.data(), p[0]);
  OK3Alert(message, p, nullptr, nullptr);
}

}  // namespace

void CountTemplatesBackgrounds(int16_t* templates, int16_t* backgrounds) {
  *templates = *backgrounds = 0;
  ForEachDrawing(kDrawingFamilyMask, [&](DrawingRec* d) {
    if (d->kind & kDrawingTemplate) ++*templates;
    if (d->kind & kDrawingBackground) ++*backgrounds;
    return true;
  });
}

int16_t AnyTemplatesToSave() {
  int16_t templates = 0, backgrounds = 0;
  CountTemplatesBackgrounds(&templates, &backgrounds);
  return int16_t(templates + backgrounds);
}

bool SaveThem(const std::string& path) {
  std::string image;
  if (!Naturalization(1)) return false;
  const bool built = BuildTemplateFile(&image);
  // Closes what Naturalization(1) opened before the result is looked at, so a failed build ends it
  // too.
  Naturalization(0);
  if (!built) return false;
  savePreviewPict(&image);
  // Written to a pending file of its own beside the old one, which it
  // replaces only when complete.
  return files::WriteWholeFile(path, image.data(), image.size(), kCreator, kTemplateFileType) == kNoErr;
}

int16_t LoadTemplateFile(const std::string& path) {
  Handle nbHandle = GetCurrentNoteBook();
  if (!NoteBookPtr(nbHandle)) return 0;
  if (EditingBackground == 3) DisplayToken(fromSheet);
  Reader r;
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      TellFile(kTemplateFileDamagedMessage, path);
      return 0;
    }
    r.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  TemplateFileHeader header{};
  DrawingPageSize pageSize{};
  std::vector<Incoming> all;
  bool badVersion = false;
  bool read = Naturalization(1);
  if (read) {
    read = ReadTemplateFile(&r, &header, &pageSize, &all, &badVersion);
    Naturalization(0);
  }
  if (!read) {
    DisposeIncoming(&all);
    if (badVersion) {
      uint8_t text[256];
      QPGetIndString(text, kNotebookTexts, kUnreadableVersion);
      ContinueAlert(std::string(reinterpret_cast<const char*>(text + 1), text[0]).c_str());
    } else {
      TellFile(kTemplateFileDamagedMessage, path);
    }
    return 0;
  }
  // Cancelling frees the drawings read and returns 1, since it is no failure; a file that cannot
  // be read returns 0.
  if ((whatLayoutPartsToLoad & kLoadTemplates) && !LookForNameConflicts(&all)) {
    DisposeIncoming(&all);
    return 1;
  }
  std::vector<int16_t> replaced;
  AddIncoming(header, pageSize, &all, &replaced);
  DisposeIncoming(&all);
  SetDirty(1);
  // Runs after all drawings are in, so the replaced templates already have their new tables and
  // backgrounds.
  for (int16_t id : replaced) FixupAllPages(id);
  if (whatLayoutPartsToLoad & kLoadSchemeColors) InstallTemplateColors(header);
  if (WindowRef window = GetCurrentDocumentWindow()) {
    Rect active;
    GetActiveRect(window, &active, 1);
    win::InvalWindowRect(window, active);
    SetTemplateFloater(window);
  }
  return 1;
}

bool ReadTemplatePreview(const std::string& path, Handle* picture, Handle* colourTable) {
  *picture = *colourTable = nullptr;
  Reader r;
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    r.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  TemplateFileHeader header{};
  if (!ReadHeader(&r, &header) || header.version < 7 || header.version > kTemplateFileVersion) return false;
  // Past the page size, the fonts, the names and every item with its objects.
  const uint64_t drawings = uint64_t(header.backgroundCount) + header.templateCount;
  // Two blocks for page size and fonts, then three for each drawing: 2 backgrounds and 3 templates
  // make 17 to skip.
  if (!SkipBlocks(&r, 2 + 3 * drawings)) return false;
  const int64_t length = BlockLength(&r);
  // In a file without a preview nothing is left here, so BlockLength gives -1.
  if (length <= 0) return false;
  const char* block = reinterpret_cast<const char*>(r.bytes.data() + r.at);
  std::vector<res::StoredResource> stored;
  std::string reason;
  if (!res::ParseResourceFile(block, size_t(length), &stored, &reason)) return false;
  mem::OwnedHandle ownedPicture, ownedTable;
  for (const res::StoredResource& one : stored) {
    if (one.id != kPreviewId) continue;
    // The first picture with ID 0 is taken and later ones are ignored. A damaged colour table
    // gives a null handle, and the preview then succeeds without one.
    if (one.type == kPreviewPictType && !ownedPicture) {
      ownedPicture = mem::OwnedHandle(mem::NewHandle(int32_t(one.length)));
      if (!ownedPicture) return false;
      std::memcpy(*ownedPicture.Get(), block + one.offset, one.length);
    } else if (one.type == kPreviewTableType && !ownedTable) {
      ownedTable = mem::OwnedHandle(ColorTableFromStored(block + one.offset, one.length));
    }
  }
  // A picture whose frame cannot be read is no preview.
  if (!ownedPicture || gfx::EmptyRect(gfx::GetPictureFrame(gfx::PicHandle(ownedPicture.Get())))) return false;
  *picture = ownedPicture.Release();
  *colourTable = ownedTable.Release();
  return true;
}

int16_t SaveTemplatesToFile() {
  // Moves on once a file has been chosen, so cancelling the dialog offers the same number again.
  static int untitled = 1;
  FileRec file{};
  file.window = GetCurrentDocumentWindow();
  file.quiet = 1;
  QPGetIndString(file.prompt, kFilePrompts, kSavePrompt);
  file.creator = kCreator;
  file.fileType = kTemplateFileType;
  const std::string suggested = "Untitled Layout File #" + std::to_string(untitled) + ".qlo";
  file.longName[0] = uint8_t(suggested.size());
  std::memcpy(file.longName + 1, suggested.data(), suggested.size());
  if (FileClass(kMsgPutFile, 0, reinterpret_cast<intptr_t>(&file)) == 0 || !file.fileChosen) return 1;
  ++untitled;
  const std::string path = files::SpecPath(file.spec);
  // A failed write is reported to the user here; the return value is 1 either way.
  if (!SaveThem(path)) TellFile(kTemplateFileNotWrittenMessage, path);
  return 1;
}

int16_t LoadTemplates() {
  FileRec file{};
  file.window = GetCurrentDocumentWindow();
  QPGetIndString(file.prompt, kClipboardTexts, kLoadPrompt);
  file.creator = kCreator;
  file.fileType = kTemplateFileType;
  // These types are for the dialog; LoadTemplateFile itself goes by the mark and version in the
  // header.
  file.typeCount = 3;
  file.typeList[0] = kTemplateFileType;
  file.typeList[1] = FourCC("QTP6");
  file.typeList[2] = FourCC("QTPL");
  if (FileClass(kMsgGetFile, 0, reinterpret_cast<intptr_t>(&file)) == 0 || !file.fileChosen) return 0;
  return LoadTemplateFile(files::SpecPath(file.spec));
}

// Selector 1 loads; any other value saves.
int16_t DoTemplates(int16_t selector) { return selector == 1 ? LoadTemplates() : SaveTemplatesToFile(); }
