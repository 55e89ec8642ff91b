// Label records and inline text codes. See label_records.h.
#include "chart/axes/label_records.h"

#include <cstring>

#include "chart/axes/label_elements.h"
#include "drawing/elements/symbol_class.h"
#include "foundation/liststore.h"
#include "foundation/strings.h"
#include "foundation/unitext.h"
#include "platform/graphics/port.h"
#include "platform/text/fonts.h"
#include "platform/text/pen_text.h"
#include "platform/text/port_text.h"
#include "ui/windows/root_window.h"

// Turns label text with inline codes into plain characters with one shift byte each, and measures
// text. The byte, UTF-16 and string entry points all run StripPass and differ in where it writes
// and which ByteRules it follows. FindWords adds word marks to such shift bytes, and CalcWidth
// reads the raised and lowered bits from them. GetLabelRecord hands out a copy of a stored record,
// or builds one through CalcTextSize for a character symbol. StripCodes and CalcWidth read bytes
// by the current port's font, so the right port must be set first.
uint8_t gConfigScriptSize = 100;
bool gFullSizeScripts = false;

namespace {

// How a text's bytes are read: in Japanese (Mac Japanese) text the
// backslash byte is the yen sign, and a lead byte and the byte after it are
// one character whose second byte is never a code.
struct ByteRules {
  bool backslashEscapes = true;
  bool doubleBytes = false;
};

// The rules of byte text in the current port's font.
ByteRules PortFontRules() {
  const gfx::PortRec* port = gfx::GetPortRec(gfx::GetPort());
  // Without a port record the text counts as non-Japanese: the backslash escapes and each byte
  // stands alone.
  const bool japanese = port && txt::FamilyScript(port->txFont) == kJapaneseScript;
  return ByteRules{!japanese, japanese};
}

// One pass over text of any unit type; put(unit, shift byte) writes one
// output character.
template <typename Unit, typename Put>
int16_t StripPass(const Unit* text, int32_t length, bool returns, Put put, ByteRules rules = ByteRules{}) {
  uint8_t shift = 0;
  // Holds a break until a character is written to carry it: a, break code, b gives two characters
  // with kShiftBreakBefore on b. Two break codes in a row leave one mark, and one at the end of
  // the text leaves none.
  uint8_t pendingBreak = 0;
  int16_t percent = 0;
  bool escape = false;
  auto isEscape = [&](Unit c) { return c == Unit('|') || (c == Unit('\\') && rules.backslashEscapes); };
  auto write = [&](Unit c) {
    put(c, uint8_t(shift | pendingBreak));
    pendingBreak = 0;
  };
  for (int32_t i = 0; i < length; ++i) {
    Unit c = text[i];
    // Comes before the escape test because a second byte can have the value of the vertical bar.
    // The cast keeps the low eight bits, so doubleBytes must stay off for UTF-16 units.
    if (rules.doubleBytes && IsShiftJISLeadByte(static_cast<unsigned char>(c))) {
      // A two-byte character: both bytes as they are; a waiting escape goes.
      escape = false;
      write(c);
      if (i + 1 < length) write(text[++i]);
      continue;
    }
    if (!escape) {
      if (isEscape(c)) escape = true;
      else write(c);
      continue;
    }
    escape = false;
    switch (c) {
      case '+': shift = kShiftSuper; break;
      case '-': shift = kShiftSub; break;
      case '=': shift = 0; break;
      case 'r':
        if (returns) write(Unit(13));
        else pendingBreak = kShiftBreakBefore;
        break;
      default:
        if (c >= '0' && c <= '9') {
          // The first non-zero digit sets one size for the whole text: 5 gives 50, and a later 8
          // changes nothing. A 0 is consumed without effect.
          if (percent == 0 && c != '0') percent = int16_t((c - '0') * 10);
        } else if (isEscape(c)) {
          write(c);
        } else {
          // An unknown code is ordinary text: the escape, which is the unit just before, is
          // written back ahead of the character.
          write(text[i - 1]);
          write(c);
        }
    }
  }
  // A percent of 0 means no digit was met. An escape that ends the text has written nothing and is
  // dropped.
  return percent ? percent : DefaultScriptSizePercent();
}

// Strips into caller buffers of at least length + 1 units.
template <typename Unit>
int16_t StripInto(const Unit* text, int16_t length, Unit* out, uint8_t* shifts, int16_t* sizePercent, bool returns,
                  ByteRules rules = ByteRules{}) {
  int32_t n = 0;
  *sizePercent = StripPass(
      text, text ? length : 0, returns,
      [&](Unit c, uint8_t s) {
        // A code takes two units and writes at most two, so the output never outgrows the input
        // and needs one extra unit for the ending zero.
        out[n] = c;
        // Bits already in the byte survive, so a buffer that was not cleared would mix old shift
        // codes into the new ones.
        shifts[n++] |= s;
      },
      rules);
  out[n] = 0;
  return 1;
}

void ReadUnaligned(const ElementRec* e, Handle* table) {
  std::memcpy(&table->ref,
              reinterpret_cast<const uint8_t*>(e) + offsetof(ElementRec, attr) + offsetof(TextElement, ownerTable), 4);
}

}  // namespace

int16_t DefaultScriptSizePercent() {
  if (gFullSizeScripts) return 100;
  int16_t p = gConfigScriptSize;
  return p == 0 || p > 100 ? 100 : p;
}

int16_t StripCodes(const char* text, int16_t length, char* out, uint8_t* shifts, int16_t* sizePercent,
                   bool returns) {
  return StripInto(text, length, out, shifts, sizePercent, returns, PortFontRules());
}

int16_t StripUniCharCodes(const uint16_t* text, int16_t length, uint16_t* out, uint8_t* shifts,
                          int16_t* sizePercent, bool returns) {
  // The default rules apply whatever the port's font: the backslash is an escape and each unit is
  // read by itself.
  return StripInto(text, length, out, shifts, sizePercent, returns);
}

std::u16string StripUnicodeText(const std::u16string& text, std::vector<uint8_t>* shifts, int16_t* sizePercent,
                                bool returns) {
  std::u16string out;
  shifts->clear();
  *sizePercent = StripPass(text.data(), int32_t(text.size()), returns, [&](char16_t c, uint8_t s) {
    out.push_back(c);
    shifts->push_back(s);
  });
  return out;
}

// Only the count shrinks, down to 0 for a text of blanks alone. A tab stops the trimming, although
// FindWords takes it for a blank.
void StripBlanks(const char* text, int16_t* length) {
  while (*length > 0 && (text[*length - 1] == ' ' || text[*length - 1] == 13)) --*length;
}

void OffsetLabel(ElementRec* e, int32_t horizontal, int32_t vertical) {
  OffsetLRect(&e->bounds, horizontal, vertical);
  OffsetLRect(&e->defining, horizontal, vertical);
  e->origin.v += vertical;
  e->origin.h += horizontal;
}

Handle LabelOwnerTable(const ElementRec* e) {
  Handle table;
  ReadUnaligned(e, &table);
  return table;
}

void SetLabelOwnerTable(ElementRec* e, Handle table) {
  std::memcpy(reinterpret_cast<uint8_t*>(e) + offsetof(ElementRec, attr) + offsetof(TextElement, ownerTable),
              &table.ref, 4);
}

std::string SymbolCharacterText(uint8_t character) {
  std::u16string units;
  char byte = char(character);
  if (!DecodeText(&byte, 1, kTextEncodingMacRoman, &units)) return std::string();
  return UnicodeToUTF8(units);
}

Handle GetLabelRecord(const ElementRec* e) {
  if (e->kind == kKindSymbolLabel) {
    char text[2] = {char(e->attr.text.labelTextId & 0xFF), 0};
    // These start at 0 because CalcTextSize leaves them untouched when the character cannot be
    // decoded.
    int32_t width = 0, height = 0;
    CalcTextSize(SymbolCharacterText(uint8_t(text[0])).c_str(), e->attr.text, &width, &height);
    // The two extra bytes hold the character and its NUL; the NUL is there because the block comes
    // cleared.
    Handle h = mem::NewClearHandle(int32_t(sizeof(LabelRecord)) + 2);
    if (!h) return h;
    LabelRecord r{};
    r.width = width;
    r.height = height;
    r.descent = int32_t(e->data2);
    r.ascent = height - r.descent;
    r.textBytes = 1;
    r.lineCount = 1;
    std::memcpy(*h, &r, sizeof r);
    (*h)[sizeof r] = text[0];
    return h;
  }
  Handle table = LabelOwnerTable(e);
  const ElementTableHeader* t = TableHeader(table);
  Handle list = t ? t->labelTextList : Handle();
  int16_t id = e->attr.text.labelTextId;
  int32_t size = list ? GetItemSize(list, 0, id) : 0;
  Handle h = mem::NewClearHandle(size);
  // Failed allocation and a missing record both leave here, the first with a null handle, the
  // second with an empty one.
  if (!h || size == 0) return h;
  // The block must not move while GetListItem writes through the raw pointer.
  mem::Lock(h);
  GetListItem(list, 0, id, *h, size);
  mem::Unlock(h);
  return h;
}

int16_t CalcTextSize(const char* text, const TextElement& info, int32_t* width, int32_t* height) {
  txt::PenTextState state;
  state.family = info.font;
  state.size = int8_t(info.size);
  state.face = info.style;
  txt::QDFontInfo metrics = txt::FontInfoFor(state);
  std::u16string units = UTF8ToUnicode(text ? text : "");
  // An empty string is still measured. No units from a non-empty text means it failed to decode,
  // and then, as for null, width and height keep the caller's values.
  if (!units.empty() || (text && !*text)) {
    LabelRecord header{};
    std::vector<int16_t> breaks;
    WrapUnicodeText(&header, &breaks, 0, units, info);
    *width = header.width;
    *height = header.ascent + header.descent;
  }
  return metrics.descent;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == 13 || c == '\t'; }

// The word at offset: the run of non-blanks that holds it, or, at a blank,
// the next one. Its start and end (one past its last byte); start is
// length when only blanks follow.
void WordAt(const char* text, int32_t length, int32_t offset, int32_t* start, int32_t* end) {
  int32_t s = offset;
  if (IsBlank(text[s])) {
    while (s < length && IsBlank(text[s])) ++s;
  } else {
    while (s > 0 && !IsBlank(text[s - 1])) --s;
  }
  int32_t e = s > offset ? s : offset;
  while (e < length && !IsBlank(text[e])) ++e;
  *start = s;
  *end = e;
}

}  // namespace

int16_t FindWords(const char* text, int16_t length, uint8_t* shifts) {
  if (!text || !shifts) return 1;
  for (int32_t offset = 0; offset < length;) {
    int32_t start = 0, end = 0;
    WordAt(text, length, offset, &start, &end);
    if (start >= length) break;
    shifts[start] |= kShiftWordStart;
    // The byte at end is a blank or lies past the text, so skipping it loses nothing. In "ab cd"
    // the first word ends at 2, the walk resumes at 3 and marks byte 3.
    offset = end + 1;
  }
  return 1;
}

int32_t CalcWidth(const char* text, int16_t length, int16_t sizePercent, const uint8_t* shifts) {
  if (!text || length <= 0) return 0;
  // The caller's value comes back after the loop; an exit added in between would have to restore
  // it too.
  const int16_t saved = Recalcing;
  Recalcing = 1;
  std::vector<int16_t> locs(size_t(length) + 1, 0);
  txt::MeasureText(length, text, locs.data());
  const ByteRules rules = PortFontRules();
  // At 50 per cent the factor is 32768, so a measured width of 10 (655360 in Fixed) becomes
  // 327680, or 1280 after the final shift by 8.
  const int64_t factor = (int64_t(sizePercent) << 16) / 100;  // Fixed
  int64_t sum = 0;
  for (int32_t i = 0; i < length; ++i) {
    int64_t w = int64_t(locs[size_t(i) + 1] - locs[size_t(i)]) << 16;
    const bool lead = rules.doubleBytes && IsShiftJISLeadByte(static_cast<unsigned char>(text[i]));
    if (lead && i + 1 < length) {
      // The character's second byte adds its width to the first's.
      w += int64_t(locs[size_t(i) + 2] - locs[size_t(i) + 1]) << 16;
      // The lead byte's shift code decides for the whole character, and the second byte's is not
      // read. A lead byte that ends the text is measured alone below.
      if (shifts && (shifts[i] & kShiftMask)) w = (w * factor) >> 16;
      sum += w;
      ++i;
      continue;
    }
    if (shifts && (shifts[i] & kShiftMask)) w = (w * factor) >> 16;
    sum += w;
  }
  Recalcing = saved;
  return int32_t(sum >> 8);
}
