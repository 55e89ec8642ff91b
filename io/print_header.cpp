// The print header and footer (see print_header.h).
#include "io/print_header.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawing/window/print_drawing.h"
#include "drawkit/colors.h"
#include "formula/format_value.h"
#include "foundation/unitext.h"
#include "platform/clock/clock.h"
#include "platform/graphics/port.h"
#include "platform/text/port_text.h"
#include "sheet/sheet_services.h"
#include "ui/windows/doc_list.h"

namespace {

// Translates between the stored print header block, whose choices are flag bits, and a
// UserSignature with a field per choice, and composes and draws the line of date, file name and
// page number. Drawing goes from the window's notebook to its block, into a signature, through
// ComposeUserSignature to a Pascal string of at most 255 bytes, then to a position from
// SignatureBand and SignatureStart. Whether the line shows at all is a flag of the notebook, kept
// apart from the block.
constexpr uint8_t kNewCellFlags = 64, kNewCellAlignment = 36;
constexpr int16_t kBandGap = 5;
constexpr int16_t kLineMax = 255;

struct FlagValue {
  uint32_t bit;
  int16_t value;
};
// Places count 1 to 9 along three rows of three; 5, the middle of the page, has no bit.
constexpr FlagValue kLocations[] = {{0x1000, 1}, {0x2000, 2},  {0x4000, 3},  {0x8000, 4},
                                    {0x10000, 6}, {0x20000, 7}, {0x40000, 8}, {0x80000, 9}};
constexpr FlagValue kDateSources[] = {{0x100000, 0}, {0x400000, 1}, {0x200000, 2}, {0x800000, 3}};

// Matches the masked bits as a whole, so with none or two of them set it fails and leaves *value
// untouched.
bool Lookup(const FlagValue* table, size_t count, uint32_t bits, int16_t* value) {
  for (size_t i = 0; i < count; ++i)
    if (table[i].bit == bits) {
      *value = table[i].value;
      return true;
    }
  return false;
}

uint32_t BitOf(const FlagValue* table, size_t count, int16_t value) {
  for (size_t i = 0; i < count; ++i)
    if (table[i].value == value) return table[i].bit;
  return 0;
}

// The block, locked for the time a copy takes, its state restored after.
class HeldHeader {
 public:
  // A null or too short handle is held as null, so test the object before using -> or *.
  explicit HeldHeader(Handle header)
      : header_(mem::IsHandle(header) && mem::GetSize(header) >= int32_t(sizeof(PrintHeaderRec)) ? header
                                                                                                  : nullptr) {
    if (!header_) return;
    // The earlier state is kept so that a block already locked by an outer holder stays locked
    // when this one ends.
    state_ = mem::GetState(header_);
    mem::Lock(header_);
  }
  ~HeldHeader() {
    if (header_) mem::SetState(header_, state_);
  }
  PrintHeaderRec* operator->() const { return reinterpret_cast<PrintHeaderRec*>(*header_); }
  PrintHeaderRec& operator*() const { return *operator->(); }
  explicit operator bool() const { return header_ != nullptr; }

 private:
  Handle header_;
  int8_t state_ = 0;
};

NoteBookRec* NotebookOf(WindowRef window) { return window ? NoteBookPtr(GetNoteBookForQPWindow(window)) : nullptr; }

// The bytes up to at most room, not splitting a UTF-8 character.
size_t CharacterCut(const std::string& text, size_t room) {
  if (text.size() <= room) return text.size();
  // Steps back over continuation bytes: a three-byte character starting at byte 254 does not fit a
  // room of 255, so the cut falls at 254.
  size_t n = room;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

void ToPascal(const std::string& text, uint8_t* out) {
  const size_t n = CharacterCut(text, kLineMax);
  out[0] = uint8_t(n);
  std::memcpy(out + 1, text.data(), n);
}

std::string FromPascal(const uint8_t* text) {
  return text ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}

// 0 is left, 1 centre, 2 right: place 4 gives 0, place 9 gives 2.
int16_t ColumnJustification(int16_t location) { return int16_t((location - 1) % 3); }

}  // namespace

// A choice whose bits are unset or contradictory leaves its field as it was, so the caller presets
// the signature.
void CopyPrintHeaderInfoToUserSignature(Handle header, UserSignature* signature) {
  HeldHeader h(header);
  if (!h || !signature) return;
  const uint32_t flags = h->flags;
  Lookup(kLocations, std::size(kLocations), flags & kHeaderLocationMask, &signature->location);
  Lookup(kDateSources, std::size(kDateSources), flags & kHeaderDateSourceMask, &signature->dateSource);
  switch (flags & kHeaderFileNameMask) {
    case 0x100: case 0x200: signature->showFileName = 1; break;
    case 0x400: signature->showFileName = 0; break;
    default: break;
  }
  switch (flags & kHeaderPageNumberMask) {
    case 0x1: case 0x2: case 0x4: case 0x8: signature->showPageNumber = 1; break;
    case 0x10: signature->showPageNumber = 0; break;
    default: break;
  }
  signature->numberAfter = (flags & kHeaderNumberAfter) ? 1 : 0;
  signature->onFirstPage = (flags & kHeaderOnFirstPage) ? 1 : 0;
  signature->textAttributes = h->text;
  signature->dateFormat = uint16_t(h->cell.number.formatCode);
  const double stored = h->cell.number.value;
  // Converting a double outside the 32-bit range is undefined, so such a date, or a NaN, becomes
  // 0.
  signature->date = stored > 0 && stored < 4294967296.0 ? uint32_t(stored) : 0;
}

void CopyUserSignatureToPrintHeader(const UserSignature* signature, Handle header) {
  HeldHeader h(header);
  if (!h || !signature) return;
  // The flags are rebuilt from nothing, so bits the signature has no field for are lost; a place
  // such as 5 or -1 sets none.
  uint32_t flags = BitOf(kLocations, std::size(kLocations), signature->location);
  flags |= BitOf(kDateSources, std::size(kDateSources), signature->dateSource);
  flags |= signature->showFileName ? kHeaderFileNameOn : kHeaderFileNameOff;
  flags |= signature->showPageNumber ? kHeaderPageNumberOn : kHeaderPageNumberOff;
  if (signature->numberAfter) flags |= kHeaderNumberAfter;
  if (signature->onFirstPage) flags |= kHeaderOnFirstPage;
  h->flags = flags;
  h->text = signature->textAttributes;
  h->cell.number.value = double(signature->date);
  h->cell.number.formatCode = int16_t(signature->dateFormat);
}

Handle WindowPrintHeader(WindowRef window) {
  NoteBookRec* nb = NotebookOf(window);
  return nb ? Handle(nb->printHeader) : nullptr;
}

bool ShouldShowHeaderFooter(WindowRef window) {
  const NoteBookRec* nb = NotebookOf(window);
  return nb && (nb->flags & kNotebookPrintsHeaderFooter);
}

void SetShouldShowHeaderFooter(WindowRef window, bool on) {
  if (NoteBookRec* nb = NotebookOf(window)) {
    if (on) nb->flags |= kNotebookPrintsHeaderFooter;
    else nb->flags &= ~kNotebookPrintsHeaderFooter;
  }
}

// -1 covers a header switched off, a missing block and place bits that match no single place.
int16_t GetHeaderFooterLocation(WindowRef window) {
  if (!ShouldShowHeaderFooter(window)) return -1;
  HeldHeader h(WindowPrintHeader(window));
  int16_t location = -1;
  if (h) Lookup(kLocations, std::size(kLocations), h->flags & kHeaderLocationMask, &location);
  return location;
}

// An allowance from the text size alone, 12 + 5 = 17 for a new header; DrawUserSignature measures
// the font itself.
int16_t GetHeaderFooterHeight(WindowRef window) {
  if (!ShouldShowHeaderFooter(window)) return 0;
  HeldHeader h(WindowPrintHeader(window));
  return h ? int16_t(h->text.size + kBandGap) : 0;
}

int16_t InitDefaultPrintHeader(Handle header) {
  HeldHeader h(header);
  if (!h) return 0;
  *h = PrintHeaderRec{};
  h->flags = kNewHeaderFlags;
  h->cell.flags = kNewCellFlags;
  h->cell.alignment = kNewCellAlignment;
  h->cell.number.value = double(clk::SecondsSince1904());
  h->cell.number.formatCode = int16_t(kNewHeaderDateFormat);
  // Comes before the size and alignment, so that these two stand whatever it fills in.
  InitDefaults(nullptr, &h->text);
  h->text.size = 12;
  int16_t location = 9;
  Lookup(kLocations, std::size(kLocations), kNewHeaderFlags & kHeaderLocationMask, &location);
  h->text.alignment = uint8_t(ColumnJustification(location));
  return 0;
}

// text brings the date in and takes the joined line out, so it needs 256 bytes. Page Sheet, title
// Budget and date May give "Sheet:Budget   May"; past 255 bytes the end is cut.
void ConcatFileNDate(int16_t, uint8_t* text, const uint8_t* pageName) {
  if (!text) return;
  std::string title;
  if (const NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook())) title = FromPascal(nb->title);
  std::string line;
  if (pageName && pageName[0]) line = FromPascal(pageName) + ":";
  line += title + "   " + FromPascal(text);
  ToPascal(line, text);
}

// Works in place like ConcatFileNDate, but on a C string, which also needs room for 256 bytes.
void ConcatPageNum(int32_t pageNumber, char* text, bool after) {
  if (!text) return;
  const std::string number = std::to_string(pageNumber);
  const std::string line = after ? std::string(text) + "   " + number : number + "   " + text;
  const size_t n = CharacterCut(line, kLineMax);
  std::memcpy(text, line.data(), n);
  text[n] = 0;
}

void ComposeUserSignature(const UserSignature& signature, double now, int32_t pageNumber, const uint8_t* pageName,
                          uint8_t out[256]) {
  char date[256] = {0};
  // Only the high byte counts, and its top bit alone selects no format: 0x0512 is used as 0x0500,
  // 0x8000 prints no date.
  const uint16_t code = uint16_t(signature.dateFormat & 0xFF00);
  if ((code >> 8) & 0x7F) FormatValue(signature.dateSource == 0 ? now : double(signature.date), code, date);
  std::string line = date;
  uint8_t text[256];
  ToPascal(line, text);
  if (signature.showFileName) ConcatFileNDate(0, text, pageName);
  char joined[256];
  std::memcpy(joined, text + 1, text[0]);
  joined[text[0]] = 0;
  if (signature.showPageNumber) ConcatPageNum(pageNumber, joined, signature.numberAfter != 0);
  ToPascal(joined, out);
}

// The row is (location + 2) / 3. On a page from 0 to 800 with h 16, place 1 gives 5 to 21, place 4
// gives 392 to 408 and place 9 gives 784 to 800.
void SignatureBand(const Rect& page, int16_t location, int16_t h, int16_t* top, int16_t* bottom) {
  switch ((location + 2) / 3) {
    case 1: *top = int16_t(page.top + kBandGap); break;
    case 2: *top = int16_t(page.top + (page.bottom - page.top) / 2 - h / 2); break;
    default: *top = int16_t(page.bottom - h); break;
  }
  *bottom = int16_t(*top + h);
}

int16_t SignatureStart(const Rect& page, int16_t justification, int16_t w) {
  switch (justification) {
    case 1: return int16_t(page.left + ((page.right - page.left) / 2 - w / 2));
    // Keeps a tenth of the width clear at the right: right edge 600 and w 100 start at 490.
    case 2: return int16_t(page.right - w - w / 10);
    default: return page.left;
  }
}

int16_t DrawUserSignature(WindowRef window, const Rect* page, int16_t, int32_t pageNumber, bool isFirstPage,
                          const uint8_t* pageName) {
  UserSignature signature{};
  // Stays -1 when the block is missing or names no place, and the test below then draws nothing.
  signature.location = -1;
  CopyPrintHeaderInfoToUserSignature(WindowPrintHeader(window), &signature);
  signature.show = ShouldShowHeaderFooter(window) ? 1 : 0;
  if (!page || !signature.show || signature.location < 1) return 1;
  if (isFirstPage && !signature.onFirstPage) return 1;
  uint8_t line[256];
  ComposeUserSignature(signature, clk::Now1904(), pageNumber, pageName, line);
  const TextElement& text = signature.textAttributes;
  // The font must be in the port before the metrics and the width are measured.
  gfx::TextFont(text.font);
  gfx::TextSize(text.size);
  gfx::TextFace(text.style);
  SetForeColor(text.color, 1.0f, 1.0f, nullptr);
  txt::QDFontInfo info{};
  txt::GetFontInfo(&info);
  const int16_t h = int16_t(info.ascent + info.descent + info.leading);
  const int16_t w = UTF8StringWidth(line);
  // A justification outside left, centre and right follows the place's column.
  const int16_t justification = text.alignment <= 2 ? int16_t(text.alignment) : ColumnJustification(signature.location);
  int16_t top, bottom;
  SignatureBand(*page, signature.location, h, &top, &bottom);
  const int16_t x = SignatureStart(*page, justification, w);
  // Drawn over what the page holds, not erasing it: the band of a sheet's
  // page is only the text size plus 5 high.
  DrawUTF8TextInQDRect(reinterpret_cast<const char*>(line + 1), line[0],
                       Rect{top, int16_t(x - 1), bottom, int16_t(x + w + 1)}, 0, false, nullptr);
  // Sets fixed defaults, not the values the port had before, so callers must set their own text
  // state again.
  gfx::TextMode(0);
  gfx::TextFont(0);
  gfx::TextSize(0);
  gfx::TextFace(0);
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  return 1;
}

namespace notebook_entry {

// The leading :: reaches the global function; without it the call would be to itself.
void InitDefaultPrintHeader(Handle header) { ::InitDefaultPrintHeader(header); }

}  // namespace notebook_entry

namespace sheet_entry {

void DrawUserSignature(WindowRef window, const Rect* page, int16_t field, int32_t pageNumber, bool firstPage, const uint8_t* name) {
  ::DrawUserSignature(window, page, field, pageNumber, firstPage, name);
}

}  // namespace sheet_entry
