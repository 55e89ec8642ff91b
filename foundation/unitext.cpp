// String resources handed out as UTF-8, encoding guesses for foreign bytes,
// fitting with an ellipsis, and measuring and drawing through platform/text.
#include "foundation/unitext.h"

#include <unicode/ucsdet.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/cf/bundle.h"
#include "platform/cf/locale.h"
#include "platform/encoding/encoding.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/resources/resources.h"
#include "platform/text/owned_text.h"
#include "platform/text/port_text.h"

namespace {

constexpr ResType kStringType = res::FourCC("STR ");

int16_t gStartupScript = -1;  // not found yet
int16_t gOriginalFont = txt::kApplicationFont;
int16_t gOriginalFontScript = 0;

// The encoding the program's own texts are stored in.
enc::Encoding ResourceEncoding() {
  return IsKanjiVersion() ? enc::Encoding::kMacJapanese : enc::Encoding::kMacRoman;
}

// The platform table that reads an encoding; false for one it does not know.
// Shift-JIS is read through the Mac Japanese table, which is Shift-JIS plus
// the few single bytes the Mac adds.
bool TableFor(TextEncoding encoding, enc::Encoding* out) {
  switch (encoding) {
    case kTextEncodingMacRoman: *out = enc::Encoding::kMacRoman; return true;
    case kTextEncodingMacJapanese:
    case kTextEncodingShiftJIS: *out = enc::Encoding::kMacJapanese; return true;
    case kTextEncodingUTF8: *out = enc::Encoding::kUTF8; return true;
    default: return false;
  }
}

std::u16string FromUTF16LE(const std::string& bytes) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); i++)
    text[i] = char16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
  return text;
}

std::string ToUTF16LE(const std::u16string& text) {
  std::string bytes(text.size() * 2, '\0');
  for (size_t i = 0; i < text.size(); i++) {
    bytes[2 * i] = char(text[i] & 0xFF);
    bytes[2 * i + 1] = char(text[i] >> 8);
  }
  return bytes;
}

// The length of the longest prefix of at most max bytes that ends on a whole
// UTF-8 character.
size_t WholeCharacters(const std::string& utf8, size_t max) {
  if (utf8.size() <= max) return utf8.size();
  size_t n = max;
  while (n > 0 && (uint8_t(utf8[n]) & 0xC0) == 0x80) n--;  // utf8[n] starts the cut character
  return n;
}

void SetPString(StringPtr buffer, const std::string& bytes) {
  size_t n = WholeCharacters(bytes, 255);
  std::memcpy(buffer + 1, bytes.data(), n);
  buffer[0] = uint8_t(n);
}

std::string PBytes(ConstStringPtr p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

// The smallest Mac encoding that holds the text: MacRoman, else Mac Japanese.
bool BestMacEncoding(const std::u16string& text, TextEncoding* encoding, std::string* bytes) {
  for (TextEncoding e : {kTextEncodingMacRoman, kTextEncodingMacJapanese})
    if (EncodeText(text, e, bytes)) {
      *encoding = e;
      return true;
    }
  return false;
}

// The Mac encoding closest to a charset name of the detector, or MacRoman.
TextEncoding MacEncodingOfCharset(const char* name) {
  static const char* const kJapanese[] = {"Shift_JIS", "EUC-JP", "ISO-2022-JP"};
  for (const char* j : kJapanese)
    if (std::strcmp(name, j) == 0) return kTextEncodingMacJapanese;
  return kTextEncodingMacRoman;
}

// The detector's ranking of the bytes, best first, as Mac encodings other
// than MacRoman, each once; the Japanese sniffer of our own follows when the
// detector did not name it, so that short texts are tried too.
std::vector<TextEncoding> RankedNonRomanEncodings(const char* bytes, size_t length) {
  std::vector<TextEncoding> ranked;
  UErrorCode status = U_ZERO_ERROR;
  UCharsetDetector* detector = ucsdet_open(&status);
  if (U_SUCCESS(status) && length <= size_t(INT32_MAX)) {
    ucsdet_setText(detector, bytes, int32_t(length), &status);
    int32_t count = 0;
    const UCharsetMatch** matches = ucsdet_detectAll(detector, &count, &status);
    for (int32_t i = 0; U_SUCCESS(status) && i < count; i++) {
      const char* name = ucsdet_getName(matches[i], &status);
      if (!U_SUCCESS(status) || !name) break;
      TextEncoding e = MacEncodingOfCharset(name);
      if (e != kTextEncodingMacRoman && std::find(ranked.begin(), ranked.end(), e) == ranked.end())
        ranked.push_back(e);
    }
  }
  if (detector) ucsdet_close(detector);
  if (std::find(ranked.begin(), ranked.end(), kTextEncodingMacJapanese) == ranked.end())
    ranked.push_back(kTextEncodingMacJapanese);
  return ranked;
}

txt::TextRect ToTextRect(const Rect& r) { return txt::TextRect{double(r.left), double(r.top), double(r.right), double(r.bottom)}; }

Rect ToRect(const txt::TextRect& r) {
  return Rect{int16_t(std::lround(r.top)), int16_t(std::lround(r.left)), int16_t(std::lround(r.bottom)),
              int16_t(std::lround(r.right))};
}

// Lays a UTF-8 text out as a text box in the current port; false when it
// cannot be (no port, not UTF-8).
bool PortTextBox(const std::string& utf8, const Rect& box, const txt::TextBoxOptions& options,
                 txt::TextRect* bounds) {
  return txt::DrawTextBoxInPort(utf8.data(), utf8.size(), box, &options, bounds) == txt::kTextNoErr;
}

}  // namespace

// --- the Japanese edition, the start-up script, the keyboard's default font -------------

bool IsKanjiVersion() { return bundle::LocalizedString("Language") == "Japanese"; }

int16_t FindStartupScript() {
  const std::string& locale = cf::CurrentLocale();
  bool japaneseLocale = locale.substr(0, locale.find_first_of("_-@")) == "ja";
  gStartupScript = japaneseLocale || IsKanjiVersion() ? kJapaneseScript : kRomanScript;
  return gStartupScript;
}

int16_t StartupScript() { return gStartupScript < 0 ? FindStartupScript() : gStartupScript; }

// Fonts here are Unicode fonts serving every script; a font counts as the
// Japanese script's when the program runs as its Japanese edition.
void InitKeyboardDefaultFont(int16_t font) {
  gOriginalFont = font;
  gOriginalFontScript = IsKanjiVersion() ? kJapaneseScript : kRomanScript;
}
int16_t DefaultFontScript() { return gOriginalFontScript; }
int16_t GetOrigFont() { return gOriginalFont; }
void UseKeyboardDefaultFont() { gfx::TextFont(gOriginalFont); }
int16_t IntlSmallFont() { return DefaultFontScript() == kJapaneseScript ? 0 : 3; }
int16_t IntlSmallFontSize() { return DefaultFontScript() == kJapaneseScript ? 9 : 10; }

// --- string resources --------------------------------------------------------------------

void QPGetIndString(StringPtr buffer, int16_t listId, int16_t index) {
  buffer[0] = 0;
  std::string raw = res::GetIndexedString(listId, index), utf8;
  if (raw.empty()) return;
  enc::Encoding from = ResourceEncoding();
  if (enc::ToUTF8(raw, from, &utf8)) SetPString(buffer, utf8);
}

Handle QPGetString(int16_t id) {
  Handle resource = res::Get(kStringType, id);
  if (!resource) return nullptr;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(*resource);
  int32_t size = mem::GetSize(resource);
  std::string raw = size > 0 ? std::string(reinterpret_cast<const char*>(p + 1), std::min<int32_t>(p[0], size - 1)) : "";
  res::Release(resource);
  std::string utf8;
  enc::Encoding from = ResourceEncoding();
  if (!enc::ToUTF8(raw, from, &utf8)) return nullptr;
  unsigned char text[256];
  SetPString(text, utf8);
  Handle h = mem::NewHandle(text[0] + 1);
  if (!h) return nullptr;
  std::memcpy(*h, text, text[0] + 1u);
  return h;
}

void pStrcpy(StringPtr target, ConstStringPtr source) { std::memmove(target, source, source[0] + 1u); }

void pStrcat(StringPtr target, ConstStringPtr source) { Pappend(source, target); }

size_t UniCharStringLength(const char16_t* characters, size_t maximum) {
  size_t n = 0;
  while (n < maximum && characters[n] != 0) n++;
  return n;
}

// --- encodings -------------------------------------------------------------------------

bool DecodeText(const char* bytes, size_t length, TextEncoding encoding, std::u16string* out) {
  out->clear();
  enc::Encoding from;
  std::string utf16;
  if (!TableFor(encoding, &from) || !enc::Convert(bytes, length, from, enc::Encoding::kUTF16LE, &utf16))
    return false;
  *out = FromUTF16LE(utf16);
  return true;
}

bool EncodeText(const std::u16string& text, TextEncoding encoding, std::string* out) {
  out->clear();
  enc::Encoding to;
  std::string utf16 = ToUTF16LE(text);
  return TableFor(encoding, &to) && enc::Convert(utf16.data(), utf16.size(), enc::Encoding::kUTF16LE, to, out);
}

// Labels are converted between UTF-8 and UTF-16 as they are made, measured
// and drawn, and most are plain ASCII, whose characters are the same units
// in both: those are copied across without a converter.
std::u16string UTF8ToUnicode(const std::string& utf8) {
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return uint8_t(c) < 0x80; }))
    return std::u16string(utf8.begin(), utf8.end());
  std::u16string text;
  DecodeText(utf8.data(), utf8.size(), kTextEncodingUTF8, &text);
  return text;
}

std::string UnicodeToUTF8(const std::u16string& text) {
  if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; }))
    return std::string(text.begin(), text.end());
  std::string utf8;
  EncodeText(text, kTextEncodingUTF8, &utf8);
  return utf8;
}

int32_t CountTextChars(const std::u16string& text) {
  return int32_t(std::count_if(text.begin(), text.end(), [](char16_t c) { return c > u'?'; }));
}

// A candidate's features are its multi-byte characters in the bytes; it has
// errors when the bytes do not decode in it.
TextEncoding SniffTextForBestNonMacRomanEncoding(const char* bytes, size_t length, bool* plausible,
                                                 int32_t* features) {
  *plausible = false;
  *features = 0;
  if (!bytes || length == 0) return kTextEncodingMacRoman;
  for (TextEncoding candidate : RankedNonRomanEncodings(bytes, length)) {
    std::u16string text;
    if (!DecodeText(bytes, length, candidate, &text)) continue;
    *features = int32_t(length - text.size());
    *plausible = *features > 0;
    return candidate;
  }
  return kTextEncodingMacRoman;
}

// A credible candidate shows enough features for its characters and reads
// back to exactly the same bytes. Texts of any length are examined.
TextEncoding GetBestEncodingForText(const char* bytes, size_t length) {
  bool plausible = false;
  int32_t features = 0;
  TextEncoding candidate = SniffTextForBestNonMacRomanEncoding(bytes, length, &plausible, &features);
  if (!plausible) return kTextEncodingMacRoman;
  std::u16string text;
  if (!DecodeText(bytes, length, candidate, &text)) return kTextEncodingMacRoman;
  int32_t chars = CountTextChars(text);
  bool ownScript = StartupScript() == kJapaneseScript && candidate == kTextEncodingMacJapanese;
  int32_t factor = ownScript ? 3 : 4, minimum = ownScript ? 2 : 3;
  if (features < minimum && chars > features * factor) return kTextEncodingMacRoman;
  TextEncoding back;
  std::string again;
  if (!BestMacEncoding(text, &back, &again) || back != candidate || again.size() != length ||
      std::memcmp(again.data(), bytes, length) != 0)
    return kTextEncodingMacRoman;
  return candidate;
}

// --- fitting -------------------------------------------------------------------------

std::u16string CreateFitCFString(const std::u16string& text, int16_t width, int16_t mode) {
  std::u16string copy = text;
  if (mode < kFitRemoveStart || mode > kFitRemoveMiddle || width <= 0) return copy;
  const std::u16string ellipsis(1, kEllipsisChar);
  int32_t ellipsisWidth = TXNStringWidth(ellipsis);
  if (ellipsisWidth <= 0 || ellipsisWidth > width) return copy;
  int32_t copyWidth = TXNStringWidth(copy);
  if (copyWidth <= width) return copy;
  size_t point = 0;
  while (copyWidth + ellipsisWidth > width && text.size() > 1 && !copy.empty()) {
    size_t n = size_t(std::max<int32_t>(1, (copyWidth + ellipsisWidth - width) / ellipsisWidth));
    n = std::min(n, copy.size());
    point = mode == kFitRemoveStart ? 0 : mode == kFitRemoveEnd ? copy.size() - n : copy.size() / 2;
    n = std::min(n, copy.size() - point);
    copy.erase(point, n);
    copyWidth = TXNStringWidth(copy);
  }
  copy.insert(point, ellipsis);
  return copy;
}

bool CreateEllipsisCFString(ConstStringPtr pstring, int16_t maxBytes, TextEncoding encoding,
                            std::u16string* out) {
  out->clear();
  if (maxBytes <= 0) return true;
  const char* bytes = reinterpret_cast<const char*>(pstring + 1);
  size_t length = pstring[0];
  std::u16string text;
  if (!DecodeText(bytes, length, encoding, &text) &&
      !DecodeText(bytes, length, GetBestEncodingForText(bytes, length), &text))
    return false;
  if (length > size_t(maxBytes)) {
    std::string again;
    while (!text.empty()) {
      text.pop_back();
      if (EncodeText(text, encoding, &again) && again.size() < size_t(maxBytes - 1)) break;
    }
    text.push_back(kEllipsisChar);
  }
  *out = text;
  return true;
}

// --- measuring and drawing -----------------------------------------------------------

txt::TextBoxOptions DefaultTextBoxOptions() { return txt::TextBoxOptions(); }

Rect TXNStringBounds(const std::u16string& text, const txt::TextBoxOptions* options) {
  txt::TextBoxOptions o = options ? *options : DefaultTextBoxOptions();
  o.bits |= txt::kBoxDoNotDraw;
  txt::TextRect bounds{0, 0, 0, 0};
  if (!PortTextBox(UnicodeToUTF8(text), Rect{0, 0, 0, 0}, o, &bounds)) return Rect{0, 0, 0, 0};
  return ToRect(bounds);
}

int16_t TXNStringWidth(const std::u16string& text, const txt::TextBoxOptions* options) {
  if (text.empty()) return 0;
  Rect r = TXNStringBounds(text, options);
  return int16_t(r.right - r.left);
}

int16_t UTF8StringWidth(ConstStringPtr pstring) {
  std::u16string text;
  std::string bytes = PBytes(pstring);
  if (DecodeText(bytes.data(), bytes.size(), kTextEncodingUTF8, &text)) return TXNStringWidth(text);
  return txt::StringWidth(pstring);
}

void DrawStringWithTNXDrawString(const Rect& rect, ConstStringPtr pstring, double flushness,
                                 double justification, double rotation, bool wrap, Rect* outRect) {
  gfx::EraseRect(rect);
  txt::TextBoxOptions o;
  o.bits = txt::kBoxSetFlush | txt::kBoxSetJustification | txt::kBoxFontFallback;
  if (!wrap) o.bits |= txt::kBoxDoNotWrap;
  if (rotation != 0) o.bits |= txt::kBoxRotate;
  o.flush = flushness;
  o.justification = justification;
  o.rotation = rotation;
  txt::TextRect bounds = ToTextRect(rect);
  if (PortTextBox(PBytes(pstring), rect, o, &bounds) && outRect) *outRect = ToRect(bounds);
}

int16_t GetSysDirection() { return cf::LocaleIsRightToLeft(cf::CurrentLocale()) ? 1 : 0; }

// -2 flush left, 1 centred, -1 flush right; the default follows the system
// direction.
double FlushnessForAlignment(int16_t alignment) {
  switch (alignment) {
    case -2: return 0.0;
    case 1: return 0.5;
    case -1: return 1.0;
    default: return GetSysDirection() ? 1.0 : 0.0;
  }
}

void DrawUTF8PStringInQDRect(ConstStringPtr pstring, const Rect& rect, int16_t alignment, bool wrap,
                             Rect* outRect) {
  DrawStringWithTNXDrawString(rect, pstring, FlushnessForAlignment(alignment), 0, 0, wrap, nullptr);
  if (outRect) *outRect = rect;
}

void DrawUTF8TextInQDRect(const char* bytes, size_t length, const Rect& rect, int16_t alignment,
                          bool wrap, Rect* outRect) {
  std::u16string text;
  if (!bytes || !DecodeText(bytes, length, kTextEncodingUTF8, &text)) return;
  std::u16string fitted = CreateFitCFString(text, int16_t(rect.right - rect.left), kFitRemoveEnd);
  txt::TextBoxOptions o;
  o.bits = txt::kBoxSetFlush | txt::kBoxSetJustification | txt::kBoxFontFallback;
  if (!wrap) o.bits |= txt::kBoxDoNotWrap;
  o.flush = FlushnessForAlignment(alignment);
  txt::TextRect bounds = ToTextRect(rect);
  if (PortTextBox(UnicodeToUTF8(fitted), rect, o, &bounds) && outRect) *outRect = ToRect(bounds);
}

// --- Unicode layouts ---------------------------------------------------------------------

int32_t MakeSimpleATSUIStyle(int16_t family, double size, uint8_t qdStyle,
                             const txt::RGBColor16* color, txt::StyleRef* style) {
  *style = 0;
  txt::FontRef font = 0;
  uint8_t intrinsic = 0;
  txt::Status err = txt::FontForFamilyStyle(family, qdStyle, &font, &intrinsic);
  if (err != txt::kTextNoErr) err = txt::FontForFamilyStyle(family, 0, &font, &intrinsic);
  if (err != txt::kTextNoErr) return err;
  txt::OwnedStyle owned(txt::NewStyle());
  txt::StyleRef s = owned.Get();
  if (!s) return txt::kTextMemFullErr;
  const uint8_t kFaces = txt::kStyleBold | txt::kStyleItalic | txt::kStyleUnderline |
                         txt::kStyleCondense | txt::kStyleExtend;
  err = txt::SetStyleFont(s, font);
  if (!err) err = txt::SetStyleFace(s, qdStyle & kFaces);
  if (!err && size != 0) err = txt::SetStyleSize(s, size);
  if (!err && color) err = txt::SetStyleColor(s, *color);
  if (err) return err;
  *style = owned.Release();
  return 0;
}

int32_t RenderCFString(const std::u16string* text, txt::StyleRef style, double x, double y,
                       double lineWidth) {
  if (!text || !style) return txt::kTextParamErr;
  if (text->empty()) return 0;
  std::vector<char16_t> characters(text->begin(), text->end());
  return RenderUnicodeString(characters.data(), int32_t(characters.size()), style, x, y, lineWidth);
}

int32_t RenderUnicodeString(const char16_t* characters, int32_t length, txt::StyleRef style,
                            double x, double y, double lineWidth) {
  if (!characters || !style) return txt::kTextParamErr;
  if (length <= 0) return 0;
  const uint16_t* units = reinterpret_cast<const uint16_t*>(characters);
  txt::OwnedLayout owned(txt::NewLayout(units, 0, length, length, style));
  txt::LayoutRef layout = owned.Get();
  if (!layout) return txt::kTextMemFullErr;
  gfx::DrawContext* cr = gfx::GetPortCairo(gfx::GetPort());
  txt::Status err = txt::kTextNoErr;
  if (lineWidth <= 0) {
    err = txt::DrawLayoutText(layout, cr, txt::kFromTextStart, txt::kToTextEnd, x, y);
  } else {
    double width = 0, ascent = 0, descent = 0;
    err = txt::MeasureLayoutText(layout, txt::kFromTextStart, txt::kToTextEnd, &width, &ascent, &descent);
    for (int32_t start = 0, line = 0; !err && start < length && line < length; line++) {
      int32_t end = start;
      err = txt::BreakLine(layout, start, lineWidth, false, &end);
      if (err == txt::kLineBreakInWordErr) err = txt::kTextNoErr;  // a break inside a word is accepted
      if (err || end <= start) break;
      err = txt::DrawLayoutText(layout, cr, start, end - start, x, y + line * (ascent + descent));
      start = end;
    }
  }
  return err;
}

int32_t GetTextSizeMetrics(const char16_t* characters, int32_t length, txt::StyleRef style,
                           double* width, double* ascent, double* descent) {
  *width = *ascent = *descent = 0.0;
  if (!characters || !style) return txt::kTextParamErr;
  if (length <= 0) return 0;
  const uint16_t* units = reinterpret_cast<const uint16_t*>(characters);
  txt::OwnedLayout owned(txt::NewLayout(units, 0, length, length, style));
  txt::LayoutRef layout = owned.Get();
  if (!layout) return txt::kTextMemFullErr;
  txt::Status err = txt::MeasureLayoutText(layout, txt::kFromTextStart, txt::kToTextEnd, width, ascent, descent);
  if (err) *width = *ascent = *descent = 0.0;
  return err;
}
