// The EPS element. See eps_class.h.
#include "drawing/elements/eps_class.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

#include "document/notebook.h"
#include "drawkit/element_loop.h"
#include "drawing/elements/element_class.h"
#include "drawing/elements/eps_converter.h"
#include "drawing/elements/image_elements.h"
#include "drawing/elements/pdf_class.h"
#include "drawkit/fonts.h"
#include "drawkit/hit_test.h"
#include "drawkit/large_coords.h"
#include "drawkit/shadow_copies.h"
#include "drawkit/table_edit.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "platform/graphics/quartz_documents.h"
#include "platform/memory/owned_handle.h"
#include "platform/memory/procs.h"
#include "platform/resources/resources.h"
#include "ui/windows/doc_list.h"

namespace {

// Draws and edits elements that hold PostScript. The data handle holds an optional preview picture
// followed by the program, and data2 is the length of the preview, so it is also where the program
// starts. MakeEPSObject reads the bounding box and builds the element; the first draw converts the
// program to a PDF, puts that in a cache kept per notebook, and stores its number in the element
// for later draws. When no PDF can be had, the preview or a placeholder is drawn. The bounds are
// the place on the page and the defining rectangle is the PostScript box, so the move and size
// handlers here change the bounds alone.
constexpr int16_t kNoBoundingBoxMessage = 29;
// A cache begins with 16 bytes, the first four holding the count, followed by one four-byte handle
// reference for each entry. The minimum is the header plus one entry.
constexpr int32_t kCacheHeader = 16, kCacheMinimum = 20;
// The header is searched through its first 256 line ends at most. A font name has 64 bytes, one of
// them for its length.
constexpr int kMaxLineEnds = 256, kMaxFonts = 12, kFontSlot = 64;
// Lies outside the valid numbers, which start at 1, so a reset element finds nothing in the cache
// and is converted again when it is next drawn.
constexpr int32_t kResetIndex = -2;
constexpr int16_t kEPSPlaceholderPicture = 900;

// The cache of the windows that show no notebook.
Handle gNoNotebookCache = nullptr;
// Text of the last failed conversion; a later success does not clear it.
std::string gLastMessage;
// Data handles whose conversion failed while this session runs: not tried again.
std::set<uint32_t> gFailed;

// Where a window's cache is kept: the field of its notebook's record, read
// and written through the notebook's handle each time (the record may
// move), or this module's own.
struct CacheSlot {
  Handle notebook;  // null: the windows of no notebook
};
// A window whose notebook has no record uses this module's own cache.
CacheSlot SlotOf(WindowRef window) {
  const Handle notebook = GetNoteBookForQPWindow(window);
  return CacheSlot{NoteBookPtr(notebook) ? notebook : Handle()};
}
Handle ReadSlot(CacheSlot slot) {
  return slot.notebook ? Handle(NoteBookPtr(slot.notebook)->epsPdfData) : gNoNotebookCache;
}
void WriteSlot(CacheSlot slot, Handle cache) {
  if (slot.notebook) NoteBookPtr(slot.notebook)->epsPdfData = cache;
  else gNoNotebookCache = cache;
}

// Put together byte by byte, so neither the machine's byte order nor the alignment of p matters.
uint32_t U32LE(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The stored count is limited to what the handle has room for: a cache of 24 bytes has room for 2,
// so a stored 9 answers 2, and a negative count answers 0.
int32_t CacheCount(Handle cache) {
  int32_t count;
  std::memcpy(&count, *cache, 4);
  int32_t room = (mem::GetSize(cache) - kCacheHeader) / 4;
  return count < 0 ? 0 : count > room ? room : count;
}
// Entries are numbered from 1, so entry 1 lies at byte 16 and entry 3 at byte 24. The caller must
// have checked the number against CacheCount.
Handle CacheEntry(Handle cache, int32_t index) {
  uint32_t h;
  std::memcpy(&h, *cache + kCacheHeader + 4 * (index - 1), 4);
  return Handle(h);
}
// Overwrites the reference alone; a PDF already in the entry must be disposed by the caller first.
void SetCacheEntry(Handle cache, int32_t index, Handle h) {
  uint32_t v = h.ref;
  std::memcpy(*cache + kCacheHeader + 4 * (index - 1), &v, 4);
}

// A live cache of at least the header and one entry's size whose stored
// count fits it and whose every entry holds a PDF.
bool IsWholeCache(Handle cache) {
  // Stricter than CacheCount: a count that doesn't fit is refused instead of cut down. An entry
  // emptied when its element was deleted also makes the cache count as not whole.
  if (!cache || !IsValidHdl(cache) || mem::GetSize(cache) < kCacheMinimum) return false;
  int32_t count;
  std::memcpy(&count, *cache, 4);
  if (count < 0 || count > (mem::GetSize(cache) - kCacheHeader) / 4) return false;
  for (int32_t k = 1; k <= count; ++k) {
    const Handle h = CacheEntry(cache, k);
    if (!h || !IsValidHdl(h) || mem::GetSize(h) <= 0) return false;
  }
  return true;
}

// --- analysis ----------------------------------------------------------------

struct Lines {
  // Points into the handle's block, so the handle must not be resized or moved while the lines are
  // in use.
  const uint8_t* bytes;
  int32_t size;
  std::vector<int32_t> ends;   // offsets of the line ends
};

// Carriage return, line feed and the pair of them all end a line, and for a pair the offset of the
// line feed is kept. In "ab", return, line feed, "cd" the offset is 3 and the next line starts at
// 4. The loop stops before the last byte so that the look at the following byte stays inside the
// data.
void GetLineEnds(Lines* l) {
  for (int32_t i = 0; i < l->size - 1 && int(l->ends.size()) < kMaxLineEnds; ++i) {
    uint8_t c = l->bytes[i];
    if (c == '\r') {
      if (l->bytes[i + 1] == '\n') ++i;
      l->ends.push_back(i);
    } else if (c == '\n') {
      l->ends.push_back(i);
    }
  }
}

// The keyword of the line from start to end: line feeds, "%" and blanks
// skipped, letters and digits collected, ":" or any other character ending
// it. *column is where the scan stopped.
std::string KeyWord(const Lines& l, int32_t start, int32_t end, int32_t* column) {
  std::string word;
  int32_t i = start;
  while (i < end && (l.bytes[i] == '\n' || l.bytes[i] == '%' || l.bytes[i] == ' ' || l.bytes[i] == '\t')) ++i;
  for (; i < end; ++i) {
    uint8_t c = l.bytes[i];
    if (c == ':' || !std::isalnum(c)) break;
    // Characters past 255 are dropped but still scanned, so the column ends up behind the whole
    // word.
    if (word.size() < 255) word.push_back(char(c));
  }
  *column = i;
  return word;
}

// Compares the beginning only, so a longer word that starts with the prefix matches too.
bool StartsWithNoCase(const std::string& word, const char* prefix) {
  size_t n = std::strlen(prefix);
  if (word.size() < n) return false;
  for (size_t k = 0; k < n; ++k)
    if (std::tolower(uint8_t(word[k])) != std::tolower(uint8_t(prefix[k]))) return false;
  return true;
}

bool GetBoundRect(const Lines& l, int32_t column, int32_t end, LargeRect* bounds, LargeRect* defining) {
  if (column < end && l.bytes[column] == ':') ++column;
  // Counts the line end character in as well, and is cut to 255 to leave room for the closing
  // zero.
  int32_t length = end - column + 1;
  if (length > 255) length = 255;
  if (length <= 0) return false;
  char line[256];
  std::memcpy(line, l.bytes + column, size_t(length));
  line[length] = 0;
  double llx, lly, urx, ury;
  // Four numbers are required, so a box announced as "(atend)" is refused here.
  if (std::sscanf(line, "%lf %lf %lf %lf", &llx, &lly, &urx, &ury) != 4) return false;
  // Fractions are cut off, and values are held to 8 million either way so that the product with
  // 256, at most 2,048,000,000, still fits in 32 bits.
  auto whole = [](double v) { return v > 8e6 ? 8000000 : v < -8e6 ? -8000000 : int32_t(v); };
  int32_t x0 = whole(llx) * 256, y0 = whole(lly) * 256, x1 = whole(urx) * 256, y1 = whole(ury) * 256;
  // An empty or reversed box is refused.
  if (x1 - x0 <= 0 || y1 - y0 <= 0) return false;
  SetLRect(bounds, 0, 0, y1 - y0, x1 - x0);
  // PostScript counts y upward, so the top of the defining rectangle is the larger number. A box
  // of 10 20 110 70 gives bounds of 50 by 100 points starting at 0, and a defining rectangle with
  // top 70, left 10, bottom 20 and right 110, all times 256. Ordering this rectangle would lose
  // that direction.
  SetLRect(defining, y1, x0, y0, x1);
  return true;
}

// A DOS EPS file is cut to its PostScript section; false when the section
// does not lie inside the data.
bool StripDOSHeader(Handle eps) {
  int32_t size = mem::GetSize(eps);
  const uint8_t* b = reinterpret_cast<const uint8_t*>(*eps);
  // Data without the DOS signature is left as it is and counts as good.
  if (size < 4 || !(b[0] == 0xC5 && b[1] == 0xD0 && b[2] == 0xD3 && b[3] == 0xC6)) return true;
  if (size < 12) return false;
  uint32_t offset = U32LE(b + 4), length = U32LE(b + 8);
  // The length is compared with what remains after the offset, because the sum of the two could
  // overflow and pass the test. The offset must lie behind the 12 bytes read here.
  if (offset < 12 || length == 0 || offset > uint32_t(size) || length > uint32_t(size) - offset) return false;
  // Source and target can overlap, hence memmove.
  std::memmove(*eps, *eps + offset, length);
  return mem::SetSize(eps, int32_t(length)) == 0;
}

// --- drawing -------------------------------------------------------------------

// Without a PDF: the preview picture, or the placeholder picture without
// one, drawn as an image that PostScript output replaces by the element's
// own PostScript. Nothing when either is missing or damaged.
void CGRenderEPS(gfx::CGContextRef ctx, CGRect box, const ElementRec* e) {
  int32_t n = int32_t(e->data2), size = mem::GetSize(e->data);
  // With no program behind the preview there is nothing to draw.
  if (n < 0 || n >= size) return;
  Handle placeholder = n > 0 ? nullptr : res::Get(res::FourCC("PICT"), kEPSPlaceholderPicture);
  Handle picture = n > 0 ? e->data : placeholder;
  int32_t length = n > 0 ? n : mem::GetSize(placeholder);
  // The picture is copied because the provider needs bytes that stay in place, which a handle's
  // block does not promise. DisposeBlockOnRelease frees the copy.
  Ptr block = length > 0 ? mem::NewBlock(length) : nullptr;
  if (block) {
    std::memcpy(block, *picture, size_t(length));
    gfx::CGDataProviderRef provider =
        gfx::CGDataProviderCreateWithData(nullptr, block, size_t(length), DisposeBlockOnRelease);
    if (gfx::QDPictRef p = provider ? gfx::QDPictCreateWithProvider(provider) : nullptr) {
      // The bounding box in points: the defining rectangle holds it top, left, bottom, right.
      LargeRect d = e->defining;
      CGRect bbox = gfx::CGRectMake(CGFloat(d.left / 256.0), CGFloat(d.bottom / 256.0),
                                    CGFloat((d.right - d.left) / 256.0), CGFloat((d.top - d.bottom) / 256.0));
      // A shadow copy is the picture alone: the program prints once, in the element's place.
      if (e->attr.graphic.shadow.kind == kShadowCopy) gfx::QDPictDrawToCGContext(ctx, box, p);
      else gfx::QDPictDrawWithEPS(ctx, box, p, reinterpret_cast<const uint8_t*>(*e->data) + n, size_t(size - n), bbox);
      gfx::QDPictRelease(p);
    }
    if (provider) gfx::CGDataProviderRelease(provider);
  }
  // Only the placeholder was fetched as a resource; the element's own data stays with the element.
  if (placeholder) res::Release(placeholder);
}

// The element's PDF: the cached one of the window's notebook, or a new
// conversion (tried once).
Handle ElementPDF(WindowRef window, ElementRec* e) {
  // A number without a PDF behind it falls through to a new conversion. The handle answered
  // belongs to the cache and must not be disposed by the caller.
  if ((e->flags & kElemPDFIndex) && EPSIndex(e) > 0)
    if (Handle pdf = GetPDFDataForEPSClass(window, EPSIndex(e))) return pdf;
  // Without this test a program that can't be converted would be run again at each redraw.
  if (gFailed.count(e->data.ref)) return nullptr;
  std::string message;
  if (!MakePDFFromEPS(window, e, &message)) return nullptr;
  return GetPDFDataForEPSClass(window, EPSIndex(e));
}

int16_t CGDrawProc(WindowRef window, intptr_t parameter) {
  ElementRec* e = reinterpret_cast<ElementRec*>(parameter);
  if (!e->data) return 1;
  if (e->attr.graphic.shadow.kind == kShadowOffset) ShadowCall(window, parameter, CGDrawProc, 1);
  // The box on the page is the bounds; the defining rectangle is the PostScript's.
  ElementRec onPage = *e;
  onPage.defining = e->bounds;
  ElementQuartz q;
  CGRect box;
  if (!BeginTurnedImage(window, &onPage, &q, &box)) return 1;
  // For the hit test the whole box is filled in black, so a click on a blank part of the drawing
  // counts too.
  if (IsPlain(e)) {
    gfx::CGContextSetRGBFillColor(q.context, 0, 0, 0, 1);
    gfx::CGContextFillRect(q.context, box);
    EndTurnedImage(&q);
    return 1;
  }
  // A shadow copy asks for no PDF, so it starts no conversion and is drawn from the picture.
  Handle pdf = e->attr.graphic.shadow.kind == kShadowCopy ? nullptr : ElementPDF(window, e);
  gfx::CGPDFDocumentRef doc = nullptr;
  if (pdf) {
    int32_t size = mem::GetSize(pdf);
    if (Ptr block = mem::NewBlock(size)) {
      // The document reads from a copy of its own, not from the cached handle, whose block may
      // move.
      std::memcpy(block, *pdf, size_t(size));
      doc = CreatePDFDocument(block, size_t(size));
    }
  }
  if (doc) {
    // The layer is ended only if it was begun, as BeginSoftShadow answers false for other kinds of
    // shadow.
    bool layer = BeginSoftShadow(window, e, q.context);
    gfx::CGContextDrawPDFDocument(q.context, box, doc, 1);
    if (layer) gfx::CGContextEndTransparencyLayer(q.context);
    gfx::CGPDFDocumentRelease(doc);
  } else {
    CGRenderEPS(q.context, box, e);
  }
  EndTurnedImage(&q);
  return 1;
}

// --- messages ------------------------------------------------------------------

int32_t DeleteProc(WindowRef window, intptr_t parameter) {
  auto* b = reinterpret_cast<ElementMessageBlock*>(parameter);
  ElementRec* e = b->element;
  // For a number inside the cache this disposes the PDF and empties its entry in place. The
  // entries behind it don't move up, so the numbers held by other elements stay valid.
  if (e && (e->flags & kElemPDFIndex) && EPSIndex(e) != 0) SetEPSIndex(e, SetPDFDataForEPSClass(window, nullptr, EPSIndex(e)));
  // Must come before the base class disposes the data: the reference may be given to a new handle
  // later, which would then be taken for a failed one.
  if (e) gFailed.erase(e->data.ref);
  return ElementClass(kMsgDelete, intptr_t(window), parameter);
}

// The names of a font line from pos to the line's carriage return, each at most 63 characters.
void ReadNames(const uint8_t* b, int32_t pos, int32_t cr, std::vector<std::string>* names) {
  while (pos < cr && int(names->size()) < kMaxFonts) {
    while (pos < cr && (b[pos] == ' ' || b[pos] == '\t')) ++pos;
    std::string name;
    while (pos < cr && b[pos] != ' ' && b[pos] != '\t') {
      // A name that is too long is cut at 63 characters, but read to its end so that the rest
      // isn't taken for another name.
      if (name.size() < kFontSlot - 1) name.push_back(char(b[pos]));
      ++pos;
    }
    if (!name.empty()) names->push_back(name);
  }
}

// Answers the offset of the first match that lies wholly before the end, or -1.
int32_t Find(const uint8_t* b, int32_t from, int32_t end, const char* what) {
  size_t n = std::strlen(what);
  for (int32_t i = from; i + int32_t(n) <= end; ++i)
    if (std::memcmp(b + i, what, n) == 0) return i;
  return -1;
}

// Reports the fonts named in the program's header comments. Missing data or a missing font line
// still answers 1, as there is simply nothing to report.
int32_t CollectProc(intptr_t parameter) {
  auto* blk = reinterpret_cast<ElementMessageBlock*>(parameter);
  const ElementRec* e = blk->element;
  if (!e || !e->data) return 1;
  // The search starts behind the preview, whose bytes could match by chance.
  int32_t size = mem::GetSize(e->data), start = int32_t(e->data2);
  if (start < 0 || start >= size) return 1;
  const uint8_t* b = reinterpret_cast<const uint8_t*>(*e->data);
  int32_t at = Find(b, start, size, "%%DocumentFonts:");
  if (at < 0) return 1;
  // The colon is the sixteenth character of the keyword, at offset 15, and the names begin right
  // after it.
  int32_t colon = at + 15, cr = Find(b, colon, size, "\r");
  if (cr < 0) return 1;
  std::vector<std::string> names;
  ReadNames(b, colon + 1, cr, &names);
  // Lines beginning with "%%+" continue the list. It ends at another kind of line, at one that
  // adds no name, or at twelve names.
  while (int(names.size()) < kMaxFonts && cr + 1 < size) {
    int32_t line = cr + 1;
    if (line < size && b[line] == '\n') ++line;
    if (line + 3 > size || std::memcmp(b + line, "%%+", 3) != 0) break;
    int32_t next = Find(b, line, size, "\r");
    if (next < 0) break;
    size_t before = names.size();
    ReadNames(b, line + 3, next, &names);
    if (names.size() == before) break;
    cr = next;
  }
  // The list of PostScript names is fetched once and kept for later calls.
  static Handle psNames = nullptr;
  if (!psNames) psNames = GetAllPSNames();
  for (const std::string& name : names) {
    // MatchPSFont takes a Pascal string, with the length in the first byte. At most 63 characters
    // follow, so the name fills the 64 bytes at most.
    uint8_t pascal[kFontSlot] = {uint8_t(name.size())};
    std::memcpy(pascal + 1, name.data(), name.size());
    int16_t family = 0;
    uint8_t style = 0;
    if (MatchPSFont(pascal, psNames, &family, &style)) AddFontStyle(family, style, 12);
  }
  return 1;
}

TrackerRec* Tracker(intptr_t parameter) { return reinterpret_cast<TrackerMessageRecord*>(parameter)->tracker; }
// Null when the table has no element of that number, which the handlers below answer with 0.
ElementRec* Tracked(intptr_t parameter) {
  auto* r = reinterpret_cast<TrackerMessageRecord*>(parameter);
  return ElementAt(r->table, r->elementNumber);
}

// Moves the bounds alone. Moving the defining rectangle too would falsify the PostScript box that
// is passed on for printing.
int32_t OffsetProc(intptr_t parameter) {
  ElementRec* e = Tracked(parameter);
  if (!e) return 0;
  TrackerRec* t = Tracker(parameter);
  OffsetLRect(&e->bounds, t->currentPoint.h - t->previousPoint.h, t->currentPoint.v - t->previousPoint.v);
  return 1;
}

int32_t ResizeProc(WindowRef window, intptr_t parameter) {
  ElementRec* e = Tracked(parameter);
  if (!e) return 0;
  TrackerRec* t = Tracker(parameter);
  NormalLRect(&t->feedback.defining);
  LargeRect old = e->bounds;
  // The dragged rectangle becomes the bounds directly, without UpdateLBounds, which would derive
  // them from the PostScript box.
  e->bounds = t->feedback.defining;
  InvalXRect(window, &old);
  InvalXRect(window, &e->bounds);
  return 1;
}

int32_t GroupResizeProc(intptr_t parameter) {
  ElementRec* e = Tracked(parameter);
  if (!e) return 0;
  TrackerRec* t = Tracker(parameter);
  // Maps the place on the page straight from the group's old rectangle to its new one.
  MapLRect(&e->bounds, &t->previousRect, &t->rect);
  return 1;
}

// Snaps the corners of the bounds, where the base class snaps those of the defining rectangle.
int32_t AlignToGridProc(WindowRef window, ElementRec* e) {
  InvalXRect(window, &e->bounds);
  LargePoint a = {e->bounds.top, e->bounds.left}, b = {e->bounds.bottom, e->bounds.right};
  LargeToGrid(window, &a);
  LargeToGrid(window, &b);
  SetLRect(&e->bounds, a.v, a.h, b.v, b.h);
  InvalXRect(window, &e->bounds);
  return 1;
}

// Rotation turns the drawing about the box's centre; the box stays the
// unturned page box, so that the drawing does not grow with each turn.
int32_t RotateProc(intptr_t parameter) {
  auto* b = reinterpret_cast<ElementMessageBlock*>(parameter);
  if (!b->element) return 0;
  b->element->rotation = RotatedWord(b->element->rotation, b->messageWord);
  return 1;
}

}  // namespace

// The cache number occupies the first four bytes of the second field, where other elements keep a
// handle. It means something only while kElemPDFIndex is set.
int32_t EPSIndex(const ElementRec* e) {
  int32_t v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(e) + offsetof(ElementRec, second), 4);
  return v;
}
// Stores the number only; whoever stores a valid one has to set kElemPDFIndex as well.
void SetEPSIndex(ElementRec* e, int32_t index) {
  std::memcpy(reinterpret_cast<uint8_t*>(e) + offsetof(ElementRec, second), &index, 4);
}

// Changes the handle it is given, since a DOS header is cut off for good. On false the rectangles
// may already hold an earlier box, so they count only when the answer is true.
bool AnalyzeEPS(Handle eps, LargeRect* bounds, LargeRect* defining) {
  if (!eps || !StripDOSHeader(eps)) return false;
  Lines l = {reinterpret_cast<const uint8_t*>(*eps), mem::GetSize(eps), {}};
  // The program must begin with "%!", checked after the DOS header is gone.
  if (l.size < 2 || l.bytes[0] != '%' || l.bytes[1] != '!') return false;
  GetLineEnds(&l);
  bool found = false;
  // Starting at 1 skips the first line, the one with the "%!"; each later line runs from behind
  // the previous line end to its own.
  for (size_t k = 1; k < l.ends.size(); ++k) {
    int32_t column;
    std::string word = KeyWord(l, l.ends[k - 1] + 1, l.ends[k], &column);
    if (StartsWithNoCase(word, "EndComments")) break;
    if (StartsWithNoCase(word, "BoundingBox")) {
      LargeRect b, d;
      // The last box line before EndComments decides, so an unreadable one cancels a good one
      // found earlier.
      if (GetBoundRect(l, column, l.ends[k], &b, &d)) *bounds = b, *defining = d, found = true;
      else found = false;
    }
  }
  return found;
}

int16_t MakeEPSObject(WindowRef window, Handle* table, Handle eps, Handle preview, int16_t placeholder) {
  // Both handles belong to this function from here on, whatever the outcome, and the early returns
  // dispose them.
  mem::OwnedHandle ownedEps(eps), ownedPreview(preview);
  LargeRect bounds, defining;
  if (!AnalyzeEPS(eps, &bounds, &defining)) {
    OKAlert(kNoBoundingBoxMessage);
    return 0;
  }
  uint32_t n = 0;
  // JoinPreview takes over both handles and gives back one, with the length of the preview in n.
  mem::OwnedHandle data(JoinPreview(ownedPreview.Release(), ownedEps.Release(), &n));
  if (!data) return 0;
  // A placeholder that is filled keeps its bounds, and so its place on the page; only a newly made
  // element is placed by the size of the box.
  ElementRec* e = FillPlaceholder(*table, placeholder, kKindEPS, procs::RefOf(EPSClass));
  if (!e) {
    int16_t k = MakeNewElement(window, table, kKindEPS, procs::RefOf(EPSClass));
    if (k < 0) {
      OKAlert(kImageNoMemoryMessage);
      return 0;
    }
    e = ElementAt(*table, k);
    PlaceImageRect(window, &bounds, nullptr);
    e->bounds = bounds;
    e->flags = kElemSelected;
  }
  e->defining = defining;
  // Handed over only now that an element exists, so each failure above still disposes the data.
  e->data = data.Release();
  e->data2 = n;
  // Zero means not converted yet; the conversion waits until the element is drawn.
  SetEPSIndex(e, 0);
  e->attr.graphic.fillPattern = 1;
  e->attr.graphic.linePattern = 1;
  InvalXRect(window, &e->bounds);
  return 1;
}

Handle GetPDFDataForEPSClass(WindowRef window, int32_t index) {
  const CacheSlot slot = SlotOf(window);
  Handle cache = ReadSlot(slot);
  if (!cache || !IsValidHdl(cache)) return nullptr;
  // A cache too short for one entry is thrown away and its slot cleared, so the next store starts
  // a new one.
  if (mem::GetSize(cache) < kCacheMinimum) {
    mem::DisposeHandle(cache);
    WriteSlot(slot, nullptr);
    return nullptr;
  }
  // Also turns away 0 and the reset number, neither of which names an entry.
  if (index < 1 || index > CacheCount(cache)) return nullptr;
  Handle h = CacheEntry(cache, index);
  if (h && IsValidHdl(h) && mem::GetSize(h) > 0) return h;
  // A dead or empty handle is removed from its entry, so later lookups don't meet it again.
  SetCacheEntry(cache, index, nullptr);
  return nullptr;
}

// Replaces the entry when the number is inside the cache and appends otherwise, answering the
// number used. On 0 nothing was stored and the data still belongs to the caller.
int32_t SetPDFDataForEPSClass(WindowRef window, Handle data, int32_t index) {
  const CacheSlot slot = SlotOf(window);
  Handle cache = ReadSlot(slot);
  if (cache && IsValidHdl(cache) && mem::GetSize(cache) >= kCacheMinimum && index >= 1 && index <= CacheCount(cache)) {
    Handle old = CacheEntry(cache, index);
    // The PDF being replaced has no other owner, so it would be lost if it weren't disposed here.
    if (old && IsValidHdl(old)) mem::DisposeHandle(old);
    SetCacheEntry(cache, index, data);
    return index;
  }
  if (!cache || !IsValidHdl(cache)) {
    cache = mem::NewClearHandle(kCacheMinimum);
    if (!cache) return 0;
    WriteSlot(slot, cache);
  } else if (mem::GetSize(cache) < kCacheMinimum) {
    mem::SetSize(cache, kCacheMinimum);
    std::memset(*cache, 0, kCacheMinimum);
  }
  // A fresh cache is all zero and so has count 0: its first entry needs 16 + 4 = 20 bytes, which
  // it already has, and the second makes it 24.
  int32_t count = CacheCount(cache) + 1;
  // The count is written only after the handle has grown, so it doesn't promise an entry there is
  // no room for.
  if (mem::SetSize(cache, kCacheHeader + 4 * count) != 0) return 0;
  std::memcpy(*cache, &count, 4);
  SetCacheEntry(cache, count, data);
  return count;
}

bool MakePDFFromEPS(WindowRef window, ElementRec* e, std::string* message) {
  int32_t size = e->data ? mem::GetSize(e->data) : 0, start = int32_t(e->data2);
  if (start < 0 || start >= size) {
    *message = "The element holds no PostScript.";
    return false;
  }
  const uint8_t* b = reinterpret_cast<const uint8_t*>(*e->data);
  // The converter gets a copy of the program without the preview, so it doesn't depend on the
  // handle's block staying in place.
  std::vector<uint8_t> postscript(b + start, b + size), pdf;
  bool ok = ConvertPostScriptToPDF(postscript, &pdf, message) && pdf.size() <= size_t(INT32_MAX);
  mem::OwnedHandle owned(ok ? mem::NewHandle(int32_t(pdf.size())) : nullptr);
  const Handle h = owned.Get();
  if (ok && !h) *message = "No memory for the converted PostScript.";
  if (!h) {
    // ElementPDF looks here before converting; a direct call to this function tries again
    // regardless.
    gFailed.insert(e->data.ref);
    gLastMessage = *message;
    return false;
  }
  std::memcpy(*h, pdf.data(), pdf.size());
  // The number -1 is never in range, so the PDF is appended.
  int32_t index = SetPDFDataForEPSClass(window, h, -1);
  if (index <= 0) {
    *message = "No memory for the converted PostScript.";
    gLastMessage = *message;
    // The data is not marked as failed in this case, so a later draw tries again, and the owner
    // disposes the PDF on the way out.
    return false;
  }
  owned.Release();  // the cache holds it now
  SetEPSIndex(e, index);
  // Number and flag belong together: without the flag the number is ignored by drawing and
  // deletion.
  e->flags |= kElemPDFIndex;
  return true;
}

const std::string& LastEPSConversionMessage() { return gLastMessage; }

// Follows the chain from the first element through next and goes down into nested tables in both
// handle fields, so elements inside groups are reached too.
void ResetPDFEPSLinks(WindowRef window, Handle table) {
  if (!table || !IsValidHdl(table)) return;
  for (int16_t n = TableHeader(table)->first; n >= 0;) {
    ElementRec* e = ElementAt(table, n);
    if (!e) break;
    if (e->flags & kElemPDFIndex) {
      ElementMessageBlock b = {};
      b.window = window, b.table = table, b.element = e, b.elementNumber = n;
      // Sent as a message so that each class resets its own field: EPS stores the reset number,
      // the base class clears the handle.
      SendElementMessage(e, kMsgResetPDFIndex, window, intptr_t(&b));
    }
    if (e->flags & kElemSecondIsTable) ResetPDFEPSLinks(window, e->second);
    if (e->flags & kElemDataIsTable) ResetPDFEPSLinks(window, e->data);
    // The element is looked up again because the message or the nested calls may have moved the
    // table.
    n = ElementAt(table, n) ? ElementAt(table, n)->next : -1;
  }
}

// Drops a damaged cache and resets the links in the given tables, which must therefore include all
// that hold numbers into it. Answers true only if there was a cache to drop; with none the links
// are reset as well, but the answer is false.
bool FixupEPSPDFList(Handle* cacheField, const Handle* tables, int count) {
  const Handle cache = *cacheField;
  if (IsWholeCache(cache)) return false;
  if (cache && IsValidHdl(cache)) {
    // The PDFs go before the cache, which holds the only references to them. The entries are read
    // only if the cache is long enough to have any.
    if (mem::GetSize(cache) >= kCacheMinimum)
      for (int32_t k = 1; k <= CacheCount(cache); ++k)
        if (Handle h = CacheEntry(cache, k); h && IsValidHdl(h)) mem::DisposeHandle(h);
    mem::DisposeHandle(cache);
  }
  *cacheField = nullptr;
  for (int k = 0; k < count; ++k) ResetPDFEPSLinks(0, tables[k]);
  return bool(cache);
}

// Handles what differs for a picture with its own coordinate box; other messages, such as create,
// click and highlight, go to the base class.
int32_t EPSClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgElementDraw: return CGDrawProc(window, parameter);
    case kMsgDelete: return DeleteProc(window, parameter);
    // Answered as done without changing any attribute.
    case kMsgSetAllGraphics: return 1;
    case kMsgCollect: return CollectProc(parameter);
    case kMsgOffset: return OffsetProc(parameter);
    case kMsgSizeSetup: return ImageSizeSetup(window, parameter, false);
    case kMsgResize: return ResizeProc(window, parameter);
    case kMsgGroupResize: return GroupResizeProc(parameter);
    case kMsgAlignToGrid: return AlignToGridProc(window, reinterpret_cast<ElementRec*>(parameter));
    case kMsgRotate: return RotateProc(parameter);
    case kMsgResetPDFIndex: {
      ElementRec* e = reinterpret_cast<ElementMessageBlock*>(parameter)->element;
      // The flag stays set and only the number becomes invalid, so the next draw converts again
      // and stores a new number.
      if (e && (e->flags & kElemPDFIndex)) SetEPSIndex(e, kResetIndex);
      return 1;
    }
    // The base class answers 1 here; an EPS element refuses to be flipped.
    case kMsgCanFlip: return 0;
    default: return ElementClass(message, object, parameter);
  }
}
