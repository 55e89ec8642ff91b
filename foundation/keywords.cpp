// Keyword tables over string lists, and the token strings of formulas.
#include "foundation/keywords.h"

#include <unicode/ulocdata.h>
#include <unicode/unum.h>
#include <unicode/ustring.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/handles.h"
#include "foundation/maths.h"
#include "foundation/sorting.h"
#include "foundation/unitext.h"
#include "platform/encoding/encoding.h"
#include "platform/graphics/port.h"
#include "platform/resources/resources.h"

// Finds words in a string list through a separate index of offset and item pairs sorted by text,
// and builds the table of token texts. InitKeywords loads the list and takes or builds its index;
// lookups then go through KeyLoadCheck, which brings back whatever has been emptied, before they
// read either handle. The sort's procedures receive positions only, so SortSTRs passes them its
// handles in two file-wide variables and must not be entered again while it runs. Token texts live
// apart in hTokenStrings, which SKeyInit replaces and the Get and Cat calls read through
// TokenString.
Handle hTokenStrings = nullptr;

namespace {

constexpr ResType kIndexType = res::FourCC("STRx");

// Entries are copied byte for byte to and from the index, which may come straight from a 'STRx'
// resource, so the order and width of these fields are a stored format.
struct IndexEntry {
  uint16_t offset;  // of the string's length byte in the stored list
  uint16_t item;    // from 1
};
static_assert(sizeof(IndexEntry) == 4, "index entries are 4 bytes");

// The handles the sort's compare and swap procedures work on.
Handle gSortIndex = nullptr;
Handle gSortStrings = nullptr;

// 'STRx' is a run of 16-bit numbers.
int32_t FlipSTRx(ResType, ResType, int16_t, void* data, int32_t size, bool, void*) {
  if (size % 4 != 0) return res::kFlipperSizeErr;
  uint8_t* p = static_cast<uint8_t*>(data);
  // Swapping the two bytes of each number undoes itself when repeated, so one loop serves both
  // directions.
  for (int32_t i = 0; i + 1 < size; i += 2) std::swap(p[i], p[i + 1]);
  return kNoErr;
}

// The count is the list's first two bytes. A list too short to hold it, or a negative count, gives
// 0, so callers can size and loop with the answer directly.
int16_t StringCount(Handle strings) {
  if (mem::GetSize(strings) < 2) return 0;
  int16_t n;
  std::memcpy(&n, *strings, sizeof n);
  return n < 0 ? 0 : n;
}

int32_t EntryCount(Handle index) { return mem::GetSize(index) / int32_t(sizeof(IndexEntry)); }

// The handle is dereferenced afresh on each call, so no pointer is kept across a move of the
// block, and memcpy asks nothing of its alignment.
IndexEntry Entry(Handle index, int32_t i) {
  IndexEntry e;
  std::memcpy(&e, *index + i * sizeof(IndexEntry), sizeof e);
  return e;
}

void SetEntry(Handle index, int32_t i, const IndexEntry& e) {
  std::memcpy(*index + i * sizeof(IndexEntry), &e, sizeof e);
}

// The stored string at an offset of the list, as UTF-8; empty when the
// offset lies outside the list.
std::string StringAt(Handle strings, uint16_t offset) {
  int32_t size = mem::GetSize(strings);
  // Offsets 0 and 1 are the list's count, so no string can start there. Index entries left at zero
  // therefore read as empty strings.
  if (offset < 2 || offset >= size) return std::string();
  const uint8_t* p = reinterpret_cast<const uint8_t*>(*strings) + offset;
  int32_t n = p[0];
  // A length byte that runs past the list is cut to the bytes present: in a list of 10 bytes, a
  // length of 9 at offset 6 becomes 3.
  if (offset + 1 + n > size) n = size - offset - 1;
  std::string raw(reinterpret_cast<const char*>(p + 1), size_t(n)), utf8;
  enc::ToUTF8(raw, IsKanjiVersion() ? enc::Encoding::kMacJapanese : enc::Encoding::kMacRoman, &utf8);
  return utf8;
}

int16_t Compare(const std::string& a, const std::string& b) {
  return Intcmp(a.data(), int32_t(a.size()), b.data(), int32_t(b.size()));
}

// The lookups ignore letter case; the index's order serves them too.
int16_t CompareWord(const std::string& word, const std::string& keyword) {
  return IntcmpIgnoringCase(word.data(), int32_t(word.size()), keyword.data(),
                            int32_t(keyword.size()));
}

// Positions count from 0, as in Entry. Both strings are converted before comparing, so the order
// is that of the UTF-8 text and not of the stored bytes.
int16_t CompKtoK(int16_t a, int16_t b) {
  return Compare(StringAt(gSortStrings, Entry(gSortIndex, a).offset),
                 StringAt(gSortStrings, Entry(gSortIndex, b).offset));
}

// Whole entries trade places, so an item number stays with its string's offset; both are read
// before either is written.
void SwapK(int16_t a, int16_t b) {
  IndexEntry ea = Entry(gSortIndex, a), eb = Entry(gSortIndex, b);
  SetEntry(gSortIndex, a, eb);
  SetEntry(gSortIndex, b, ea);
}

// A handle whose block is gone or has no bytes counts as not loaded, which is what makes
// KeyLoadCheck fetch it again.
bool Holds(Handle h) { return h && IsValidHdl(h) && mem::GetSize(h) > 0; }

// The index is the table's own, emptied or not.
void FreeIndex(KeyControl* control) {
  // DeleteHandle would pass over an emptied index, because IsValidHdl wants a block behind the
  // handle.
  if (control->index && mem::IsHandle(control->index)) mem::DisposeHandle(control->index);
  control->index = nullptr;
}

// --- the default token strings --------------------------------------------------------

struct TokenText {
  int16_t token;
  const char* utf8;
};
// InitTokenStrings fills its texts from here before the locale may replace some, and returns here
// for a locale text that MacRoman cannot hold. Token numbers without a row, such as 2 to 5, end up
// with offset 0 in the table.
constexpr TokenText kTokenTexts[] = {
    {tokenWhite, " "},           {tokenNewLine, "\r"},          {tokenLeftParen, "("},
    {tokenRightParen, ")"},      {tokenLeftBracket, "["},       {tokenRightBracket, "]"},
    {tokenLeftCurly, "{"},       {tokenRightCurly, "}"},        {tokenLeftEnclose, "\u00AB"},
    {tokenRightEnclose, "\u00BB"}, {tokenPlus, "+"},            {tokenMinus, "-"},
    {tokenAsterisk, "*"},        {tokenDivide, "\u00F7"},       {tokenPlusMinus, "\u00B1"},
    {tokenSlash, "/"},           {tokenBackSlash, "\\"},        {tokenLess, "<"},
    {tokenGreat, ">"},           {tokenEqual, "="},             {tokenLessEqual2, "<="},
    {tokenLessEqual1, "\u2264"}, {tokenGreatEqual2, ">="},      {tokenGreatEqual1, "\u2265"},
    {token2Equal, "=="},         {tokenColonEqual, ":="},       {tokenNotEqual, "\u2260"},
    {tokenLessGreat, "<>"},      {tokenExclamEqual, "!="},      {tokenExclam, "!"},
    {tokenTilde, "~"},           {tokenComma, ","},             {tokenPeriod, "."},
    {tokenLeft2Quote, "\u201C"}, {tokenRight2Quote, "\u201D"},  {tokenLeft1Quote, "\u2018"},
    {tokenRight1Quote, "\u2019"}, {token2Quote, "\""},          {token1Quote, "'"},
    {tokenSemicolon, ";"},       {tokenPercent, "%"},           {tokenCaret, "^"},
    {tokenUnderline, "_"},       {tokenAmpersand, "&"},         {tokenAtSign, "@"},
    {tokenBar, "|"},             {tokenQuestion, "?"},          {tokenPi, "\u03C0"},
    {tokenRoot, "\u221A"},       {tokenSigma, "\u2211"},        {tokenIntegral, "\u222B"},
    {tokenMicro, "\u00B5"},      {tokenCapPi, "\u220F"},        {tokenInfinity, "\u221E"},
    {tokenColon, ":"},           {tokenHash, "#"},              {tokenDollar, "$"},
    {tokenNoBreakSpace, "\u00A0"}, {tokenFraction, "\u2044"},   {tokenIntlCurrency, "\u00A4"},
    {tokenLeftSingGuillemet, "\u2039"}, {tokenRightSingGuillemet, "\u203A"},
    {tokenPerThousand, "\u2030"}, {tokenEllipsis, "\u2026"},    {tokenCenterDot, "\u00B7"},
};

std::string ToUTF8(const UChar* text, int32_t length) {
  // One UTF-16 unit needs at most three UTF-8 bytes, and a surrogate pair needs four for its two
  // units; the extra byte is for the terminator.
  std::string utf8(size_t(length) * 3 + 1, '\0');
  int32_t n = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(&utf8[0], int32_t(utf8.size()), &n, text, length, &status);
  if (U_FAILURE(status)) return std::string();
  utf8.resize(size_t(n));
  return utf8;
}

// The texts of the current locale for the tokens it has data for.
void LocaleTokenTexts(std::vector<std::string>* texts) {
  UErrorCode status = U_ZERO_ERROR;
  const char* locale = uloc_getDefault();
  if (ULocaleData* data = ulocdata_open(locale, &status)) {
    static const struct {
      ULocaleDataDelimiterType type;
      int16_t token;
    } kQuotes[] = {{ULOCDATA_QUOTATION_START, tokenLeft2Quote},
                   {ULOCDATA_QUOTATION_END, tokenRight2Quote},
                   {ULOCDATA_ALT_QUOTATION_START, tokenLeft1Quote},
                   {ULOCDATA_ALT_QUOTATION_END, tokenRight1Quote}};
    for (const auto& q : kQuotes) {
      UChar text[16];
      // ICU calls do nothing when handed a failed status, so without this reset one missing
      // delimiter would suppress the ones after it.
      status = U_ZERO_ERROR;
      int32_t n = ulocdata_getDelimiter(data, q.type, text, 16, &status);
      // An empty text, or one too long for the buffer, leaves the default in place.
      if (U_SUCCESS(status) && n > 0) (*texts)[size_t(q.token)] = ToUTF8(text, n);
    }
    ulocdata_close(data);
  }
  status = U_ZERO_ERROR;
  if (UNumberFormat* format = unum_open(UNUM_DECIMAL, nullptr, 0, locale, nullptr, &status)) {
    static const struct {
      UNumberFormatSymbol symbol;
      int16_t token;
    } kSymbols[] = {{UNUM_PERCENT_SYMBOL, tokenPercent},     {UNUM_PERMILL_SYMBOL, tokenPerThousand},
                    {UNUM_PLUS_SIGN_SYMBOL, tokenPlus},      {UNUM_MINUS_SIGN_SYMBOL, tokenMinus},
                    {UNUM_INFINITY_SYMBOL, tokenInfinity}};
    for (const auto& s : kSymbols) {
      UChar text[16];
      status = U_ZERO_ERROR;
      int32_t n = unum_getSymbol(format, s.symbol, text, 16, &status);
      if (U_SUCCESS(status) && n > 0) (*texts)[size_t(s.token)] = ToUTF8(text, n);
    }
    unum_close(format);
  }
}

// The stored string of a token in the table; false outside it.
bool TokenString(int16_t token, std::string* out) {
  out->clear();
  if (!Holds(hTokenStrings) || token < 0) return false;
  const uint8_t* t = reinterpret_cast<const uint8_t*>(*hTokenStrings);
  int32_t size = mem::GetSize(hTokenStrings);
  int16_t last;
  std::memcpy(&last, t + 2, 2);
  // The token's offset field must lie wholly inside the table: token 16 occupies bytes 36 and 37,
  // so at least 38 bytes are needed.
  if (token > last || 4 + 2 * (token + 1) > size) return false;
  uint16_t offset;
  std::memcpy(&offset, t + 4 + 2 * token, 2);
  // Offset 0 marks a token without a text; real strings start behind the offset array.
  if (offset == 0 || offset >= size) return false;
  size_t n = t[offset];
  if (offset + 1 + int32_t(n) > size) return false;
  out->assign(reinterpret_cast<const char*>(t + offset + 1), n);
  return true;
}

void Append(char* text, int32_t size, const std::string& more) {
  if (size < 1) return;
  size_t used = strnlen(text, size_t(size - 1));
  // One byte stays reserved for the terminator: with size 10 and six characters present, only
  // three of five new bytes are copied and the zero lands at index 9.
  size_t n = std::min(more.size(), size_t(size - 1) - used);
  std::memcpy(text + used, more.data(), n);
  text[used + n] = 0;
}

}  // namespace

// --- keyword tables --------------------------------------------------------------------------

int16_t InitKeywords(KeyControl* control, int16_t id) {
  // The flipper has to be in place before an index is fetched, since Entry reads the numbers in
  // host byte order.
  res::InstallFlipper(res::kResourceDomain, kIndexType, FlipSTRx, nullptr);
  control->index = control->strings = nullptr;
  control->id = id;
  Handle strings = res::Get(res::kStringListType, id);
  if (!strings || res::LastError() != kNoErr) return kResourcesMissing;
  control->strings = strings;
  Handle index = res::Get(kIndexType, id);
  if (index) {
    // The index must hold exactly four bytes for each string, so 30 strings call for 120 bytes;
    // otherwise some items would be missing or entries would be surplus.
    if (mem::GetSize(index) != 4 * int32_t(StringCount(strings))) {
      res::Release(index);
      return kResourcesMissing;
    }
    // Detached, the index belongs to the table just as a built one does, and FreeIndex can dispose
    // of either.
    res::Detach(index);
  } else {
    index = IndexSTRs(strings);
    if (!index) return kResourcesMissing;
  }
  control->index = index;
  return 0;
}

Handle IndexSTRs(Handle strings) {
  int16_t count = StringCount(strings);
  Handle index = NewZeroHandle(int32_t(count) * int32_t(sizeof(IndexEntry)));
  if (!index) return nullptr;
  int32_t size = mem::GetSize(strings), offset = 2;
  // Strings follow the two-byte count, each behind its length byte: "ab" and "c" sit at offsets 2
  // and 5. If the list ends before its count is reached, the remaining entries stay zero.
  for (int16_t i = 0; i < count && offset < size; i++) {
    SetEntry(index, i, IndexEntry{uint16_t(offset), uint16_t(i + 1)});
    offset += 1 + uint8_t((*strings)[offset]);
  }
  SortSTRs(index, strings);
  return index;
}

void SortSTRs(Handle index, Handle strings) {
  gSortIndex = index;
  gSortStrings = strings;
  DoShellSort(int16_t(EntryCount(index)), CompKtoK, SwapK);
  gSortIndex = gSortStrings = nullptr;
}

// An emptied list is still the loaded resource, and the resource layer would
// hand the same empty handle back: it is released first, so that the list is
// read from its file again. An emptied index is ours and is freed.
int16_t KeyLoadCheck(KeyControl* control) {
  if (!Holds(control->strings)) {
    if (control->strings && res::IsResource(control->strings)) res::Release(control->strings);
    control->strings = res::Get(res::kStringListType, control->id);
    if (!Holds(control->strings)) return kResourcesMissing;
  }
  // The list is restored first because the index may have to be built from it. A list without
  // strings rightly has an empty index, which must not be taken for a lost one.
  if (!Holds(control->index) && StringCount(control->strings) > 0) {
    FreeIndex(control);
    Handle index = res::Get(kIndexType, control->id);
    if (index) res::Detach(index);
    else index = IndexSTRs(control->strings);
    if (!index) return kResourcesMissing;
    control->index = index;
  }
  return 0;
}

int16_t ResKeyword(KeyControl* control, const unsigned char* word) {
  if (KeyLoadCheck(control) != 0) return 0;
  std::string text(reinterpret_cast<const char*>(word + 1), word[0]);
  // The bounds count from 1 and Entry from 0, hence middle - 1 below. An empty index gives high =
  // 0 and the loop is skipped. With five entries the first probe is the third, and at most three
  // are read.
  int32_t low = 1, high = EntryCount(control->index);
  while (low <= high) {
    int32_t middle = (low + high) / 2;
    IndexEntry e = Entry(control->index, middle - 1);
    int16_t order = CompareWord(text, StringAt(control->strings, e.offset));
    // The answer is the string's place in the original list, not its place in the sorted index.
    if (order == 0) return int16_t(e.item);
    if (order < 0)
      high = middle - 1;
    else
      low = middle + 1;
  }
  return 0;
}

int16_t TokenKeyword(KeyControl* control, const char* text, int32_t length) {
  // The length has to fit the single length byte in front of the word, which also bounds the copy
  // into the 256-byte array.
  if (!text || length <= 0 || text[0] == 0 || length > 255) return 0;
  unsigned char word[256];
  word[0] = uint8_t(length);
  std::memcpy(word + 1, text, size_t(length));
  return ResKeyword(control, word);
}

int16_t GetKeyString(KeyControl* control, char* buffer, int16_t number) {
  buffer[0] = 0;
  if (number <= 0 || KeyLoadCheck(control) != 0) return kResourcesMissing;
  // The index is ordered by text, so finding an item number takes a walk through the entries.
  for (int32_t i = 0, n = EntryCount(control->index); i < n; i++) {
    IndexEntry e = Entry(control->index, i);
    if (e.item != uint16_t(number)) continue;
    std::string text = StringAt(control->strings, e.offset);
    // A stored string has at most 255 bytes but can grow when converted to UTF-8; the limit leaves
    // room for the terminator in a 256-byte buffer.
    size_t length = text.size() < 255 ? text.size() : 255;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = 0;
    return 0;
  }
  return kResourcesMissing;
}

void DestroyKeywords(KeyControl* control) {
  if (control->index) {
    FreeIndex(control);
    if (control->strings && res::IsResource(control->strings)) res::Release(control->strings);
  }
  // With both handles null, a second call does nothing.
  control->index = control->strings = nullptr;
}

// --- token strings ----------------------------------------------------------------------

int16_t SKeyInit() {
  if (hTokenStrings) DeleteHandle(hTokenStrings);
  // The result is 0 even when no table could be built; hTokenStrings is then null and TokenString
  // answers false.
  hTokenStrings = InitTokenStrings();
  return 0;
}

// The table is built in host byte order, as a flipped resource would be.
Handle InitTokenStrings() {
  if (gfx::GetPort()) gfx::TextFont(0);
  std::vector<std::string> texts(size_t(kLastToken) + 1);
  for (const TokenText& t : kTokenTexts) texts[size_t(t.token)] = t.utf8;
  LocaleTokenTexts(&texts);
  std::string strings;
  std::vector<uint16_t> offsets(texts.size(), 0);
  // The head is two 16-bit numbers and one offset for each token number, token 0 included.
  const int32_t head = 4 + 2 * int32_t(texts.size());
  for (size_t token = 0; token < texts.size(); token++) {
    std::string roman;
    if (texts[token].empty()) continue;
    if (!enc::FromUTF8(texts[token], enc::Encoding::kMacRoman, &roman) || roman.size() > 255) {
      // a locale text MacRoman cannot hold: keep the default
      bool found = false;
      for (const TokenText& t : kTokenTexts)
        if (t.token == int16_t(token)) found = enc::FromUTF8(t.utf8, enc::Encoding::kMacRoman, &roman);
      if (!found) continue;
    }
    // Taken before the string is added, so it points at the length byte. The white space text
    // fills two bytes at head, which puts the new line text at head + 2.
    offsets[token] = uint16_t(head + int32_t(strings.size()));
    strings += char(roman.size());
    strings += roman;
  }
  int32_t size = head + int32_t(strings.size());
  // The block need not be cleared: the copies below cover the two numbers, the offsets and the
  // strings, which together make up size.
  Handle table = mem::NewHandle(size);
  if (!table) return nullptr;
  uint8_t* p = reinterpret_cast<uint8_t*>(*table);
  int16_t length = int16_t(size), last = kLastToken;
  std::memcpy(p, &length, 2);
  std::memcpy(p + 2, &last, 2);
  std::memcpy(p + 4, offsets.data(), 2 * offsets.size());
  std::memcpy(p + head, strings.data(), strings.size());
  return table;
}

int16_t GetIUTokenString(char* buffer, int16_t token) {
  std::string text;
  // The answer can be ignored because TokenString clears the text before it can fail. A length
  // byte allows at most 255 characters, so the terminator still fits.
  TokenString(token, &text);
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = 0;
  return 0;
}

int16_t CatIUTokenString(char* text, int32_t size, int16_t token) {
  std::string more;
  TokenString(token, &more);
  Append(text, size, more);
  return 1;
}

int16_t CatUTF8TokenString(char* text, int32_t size, int16_t token) {
  std::string more, utf8;
  // The table is built in MacRoman in every edition, so the conversion does not depend on
  // IsKanjiVersion as it does in StringAt.
  if (TokenString(token, &more)) enc::ToUTF8(more, enc::Encoding::kMacRoman, &utf8);
  Append(text, size, utf8);
  return 1;
}
