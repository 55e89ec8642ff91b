// Text conversion through iconv.
//
// A conversion decodes the input into code points (UTF-32) and encodes those
// into the target. When the encoding step fails, the failing code point's
// index is turned back into a byte offset of the input by walking the input's
// character boundaries, which every encoding here defines simply.
//
// Mac Japanese rides on the Shift-JIS table; the few bytes where the Mac
// differs are handled here before and after iconv sees the text.

#include "platform/encoding/encoding.h"
#include "platform/encoding/symbol_tables.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

namespace enc {
namespace {

// By the order of Encoding; the symbol fonts are read by tables of our own.
const int kEncodingCount = 8;
const char* const kIconvNames[kEncodingCount] = {"MACINTOSH", "SHIFT_JIS", "UTF-8", "UTF-16BE",
                                                 "UTF-16LE",  "",          "",      "CP1252"};

// Code points in the internal form are little-endian UTF-32 bytes.
const char* const kInternal = "UTF-32LE";

// Open converters, kept per thread (an iconv descriptor carries state).
struct ConverterCache {
  iconv_t decoders[kEncodingCount];
  iconv_t encoders[kEncodingCount];
  ConverterCache() {
    for (int i = 0; i < kEncodingCount; i++) decoders[i] = encoders[i] = iconv_t(-1);
  }
  ~ConverterCache() {
    for (int i = 0; i < kEncodingCount; i++) {
      if (decoders[i] != iconv_t(-1)) iconv_close(decoders[i]);
      if (encoders[i] != iconv_t(-1)) iconv_close(encoders[i]);
    }
  }
};
thread_local ConverterCache gCache;

iconv_t Converter(Encoding e, bool decode) {
  int i = int(e);
  iconv_t* slot = decode ? &gCache.decoders[i] : &gCache.encoders[i];
  if (*slot == iconv_t(-1))
    *slot = decode ? iconv_open(kInternal, kIconvNames[i]) : iconv_open(kIconvNames[i], kInternal);
  else
    iconv(*slot, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  return *slot;
}

// Runs one iconv pass over in[0..n), appending to *out. Answers true on
// success; on failure stores the offset within in of the failing input and
// leaves in *out what was converted before it.
bool RunIconv(iconv_t cd, const char* in, size_t n, size_t maxOutPerInByte, std::string* out,
              size_t* bad) {
  if (cd == iconv_t(-1)) {
    *bad = 0;
    return false;
  }
  size_t start = out->size();
  out->resize(start + n * maxOutPerInByte + 16);
  char* src = const_cast<char*>(in);
  size_t srcLeft = n;
  char* dst = &(*out)[start];
  size_t dstLeft = out->size() - start;
  while (srcLeft > 0) {
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1)) break;
    if (errno == E2BIG) {
      size_t used = size_t(dst - out->data());
      out->resize(out->size() * 2);
      dst = &(*out)[used];
      dstLeft = out->size() - used;
      continue;
    }
    *bad = size_t(src - in);  // EILSEQ or EINVAL: src is at the offending character
    break;
  }
  out->resize(size_t(dst - out->data()));
  return srcLeft == 0;
}

void AppendCodePoint(std::string* u32, uint32_t c) {
  char b[4] = {char(c & 0xFF), char((c >> 8) & 0xFF), char((c >> 16) & 0xFF), char(c >> 24)};
  u32->append(b, 4);
}

uint32_t CodePointAt(const std::string& u32, size_t index) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(u32.data()) + 4 * index;
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// --- Mac Japanese ---------------------------------------------------------

bool IsShiftJISLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The code point of a single byte where the Mac reads differently from the
// Shift-JIS table, or 0.
uint32_t MacJapaneseSingle(unsigned char b) {
  switch (b) {
    case 0x7E: return 0x007E;  // tilde, not overline
    case 0x80: return 0x005C;  // backslash (0x5C is the yen sign)
    case 0xA0: return 0x00A0;
    case 0xFD: return 0x00A9;
    case 0xFE: return 0x2122;
    case 0xFF: return 0x2026;
    default: return 0;
  }
}

// The single Mac byte for a code point that the Shift-JIS table lacks, or 0.
unsigned char MacJapaneseByteFor(uint32_t c) {
  switch (c) {
    case 0x005C: return 0x80;
    case 0x00A0: return 0xA0;
    case 0x00A9: return 0xFD;
    case 0x2122: return 0xFE;
    default: return 0;
  }
}

bool DecodeMacJapanese(const char* in, size_t n, std::string* u32, size_t* bad) {
  iconv_t cd = Converter(Encoding::kMacJapanese, true);
  const unsigned char* b = reinterpret_cast<const unsigned char*>(in);
  size_t run = 0;  // start of the bytes not yet handed to iconv
  size_t i = 0;
  while (i < n) {
    if (IsShiftJISLead(b[i])) {
      i += 2;
      continue;
    }
    uint32_t c = MacJapaneseSingle(b[i]);
    if (c == 0) {
      i++;
      continue;
    }
    if (i > run && !RunIconv(cd, in + run, i - run, 4, u32, bad)) {
      *bad += run;
      return false;
    }
    AppendCodePoint(u32, c);
    run = ++i;
  }
  if (n > run && !RunIconv(cd, in + run, n - run, 4, u32, bad)) {
    *bad += run;
    return false;
  }
  return true;
}

bool EncodeMacJapanese(const std::string& u32, std::string* out, size_t* badIndex) {
  iconv_t cd = Converter(Encoding::kMacJapanese, false);
  size_t count = u32.size() / 4;
  size_t run = 0;
  for (size_t i = 0; i <= count; i++) {
    unsigned char single = i < count ? MacJapaneseByteFor(CodePointAt(u32, i)) : 0;
    if (i < count && single == 0) continue;
    if (i > run && !RunIconv(cd, u32.data() + 4 * run, 4 * (i - run), 1, out, badIndex)) {
      *badIndex = run + *badIndex / 4;
      return false;
    }
    if (i < count) out->push_back(char(single));
    run = i + 1;
  }
  return true;
}

// --- the symbol fonts -----------------------------------------------------

bool IsSymbolFont(Encoding e) { return e == Encoding::kMacSymbol || e == Encoding::kMacDingbats; }

bool DecodeSymbolFont(const char* in, size_t n, bool dingbats, std::string* u32, size_t* bad) {
  for (size_t i = 0; i < n; i++) {
    uint32_t c = SymbolFontCodePoint(dingbats, static_cast<unsigned char>(in[i]));
    if (c == 0) {
      *bad = i;
      return false;
    }
    AppendCodePoint(u32, c);
  }
  return true;
}

bool EncodeSymbolFont(const std::string& u32, bool dingbats, std::string* out, size_t* badIndex) {
  size_t count = u32.size() / 4;
  for (size_t i = 0; i < count; i++) {
    int b = SymbolFontByte(dingbats, CodePointAt(u32, i));
    if (b < 0) {
      *badIndex = i;
      return false;
    }
    out->push_back(char(b));
  }
  return true;
}

// --- the general path -----------------------------------------------------

bool Decode(const char* in, size_t n, Encoding from, std::string* u32, size_t* bad) {
  if (from == Encoding::kMacJapanese) return DecodeMacJapanese(in, n, u32, bad);
  if (IsSymbolFont(from)) return DecodeSymbolFont(in, n, from == Encoding::kMacDingbats, u32, bad);
  return RunIconv(Converter(from, true), in, n, 4, u32, bad);
}

bool Encode(const std::string& u32, Encoding to, std::string* out, size_t* badIndex) {
  if (to == Encoding::kMacJapanese) return EncodeMacJapanese(u32, out, badIndex);
  if (IsSymbolFont(to)) return EncodeSymbolFont(u32, to == Encoding::kMacDingbats, out, badIndex);
  if (!RunIconv(Converter(to, false), u32.data(), u32.size(), 1, out, badIndex)) {
    *badIndex /= 4;
    return false;
  }
  return true;
}

// The byte offset of the index-th character of text that decoded cleanly.
size_t OffsetOfCharacter(const char* in, size_t n, Encoding e, size_t index) {
  const unsigned char* b = reinterpret_cast<const unsigned char*>(in);
  size_t at = 0;
  for (size_t k = 0; k < index && at < n; k++) {
    switch (e) {
      case Encoding::kMacRoman:
      case Encoding::kWindowsLatin1:
      case Encoding::kMacSymbol:
      case Encoding::kMacDingbats: at += 1; break;
      case Encoding::kMacJapanese: at += IsShiftJISLead(b[at]) ? 2 : 1; break;
      case Encoding::kUTF8:
        at++;
        while (at < n && (b[at] & 0xC0) == 0x80) at++;
        break;
      case Encoding::kUTF16BE:
      case Encoding::kUTF16LE: {
        unsigned char high = e == Encoding::kUTF16BE ? b[at] : b[at + 1];
        at += (high & 0xFC) == 0xD8 ? 4 : 2;
        break;
      }
    }
  }
  return at;
}

// One-byte encodings read byte by byte, so their text turns into UTF-8 as
// the UTF-8 of each byte in turn. Each byte's form is made once per thread
// by the general path (empty when the byte does not read), which spares
// labels and character widths two iconv passes each.
struct ByteTable {
  bool made = false;
  std::string utf8[256];
};
thread_local ByteTable gByteTables[2];

const ByteTable& ByteTableOf(Encoding from) {
  ByteTable& t = gByteTables[from == Encoding::kMacRoman ? 0 : 1];
  if (!t.made) {
    for (int b = 0; b < 256; b++) {
      const char c = char(b);
      std::string u32;
      size_t bad = 0, badIndex = 0;
      if (Decode(&c, 1, from, &u32, &bad) && !Encode(u32, Encoding::kUTF8, &t.utf8[b], &badIndex)) t.utf8[b].clear();
    }
    t.made = true;
  }
  return t;
}

bool OneByteToUTF8(const char* in, size_t n, Encoding from, std::string* out, size_t* badOffset) {
  const ByteTable& t = ByteTableOf(from);
  out->reserve(n);
  for (size_t i = 0; i < n; i++) {
    const std::string& c = t.utf8[static_cast<unsigned char>(in[i])];
    if (c.empty()) {
      out->clear();
      if (badOffset) *badOffset = i;
      return false;
    }
    out->append(c);
  }
  return true;
}

}  // namespace

bool Convert(const char* in, size_t n, Encoding from, Encoding to, std::string* out,
             size_t* badOffset) {
  out->clear();
  if (to == Encoding::kUTF8 && (from == Encoding::kMacRoman || from == Encoding::kWindowsLatin1))
    return OneByteToUTF8(in, n, from, out, badOffset);
  std::string u32;
  size_t bad = 0;
  size_t badIndex = 0;
  bool decoded = Decode(in, n, from, &u32, &bad);
  // The text read before an unreadable character may hold an earlier
  // character that the target lacks: that one is reported first.
  bool encoded = Encode(u32, to, out, &badIndex);
  if (decoded && encoded) return true;
  out->clear();
  if (badOffset) *badOffset = encoded ? bad : OffsetOfCharacter(in, n, from, badIndex);
  return false;
}

bool ToUTF8(const std::string& in, Encoding from, std::string* out, size_t* badOffset) {
  return Convert(in.data(), in.size(), from, Encoding::kUTF8, out, badOffset);
}

bool FromUTF8(const std::string& in, Encoding to, std::string* out, size_t* badOffset) {
  return Convert(in.data(), in.size(), Encoding::kUTF8, to, out, badOffset);
}

bool IsUTF8(const std::string& text) {
  // Plain ASCII, the most texts, is well-formed without a decoder.
  if (std::all_of(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; }))
    return true;
  std::string u32;
  size_t bad = 0;
  return text.empty() || Decode(text.data(), text.size(), Encoding::kUTF8, &u32, &bad);
}

const char* Name(Encoding e) {
  switch (e) {
    case Encoding::kMacRoman: return "MacRoman";
    case Encoding::kMacJapanese: return "Mac Japanese";
    case Encoding::kUTF8: return "UTF-8";
    case Encoding::kUTF16BE: return "UTF-16BE";
    case Encoding::kUTF16LE: return "UTF-16LE";
    case Encoding::kMacSymbol: return "Symbol";
    case Encoding::kMacDingbats: return "Zapf Dingbats";
    case Encoding::kWindowsLatin1: return "Windows Latin-1";
  }
  return "?";
}

Encoding MacRomanOrShiftJIS(const char* bytes, size_t length) {
  std::string roman, japanese;
  bool romanOK = Convert(bytes, length, Encoding::kMacRoman, Encoding::kUTF16LE, &roman);
  bool japaneseOK = Convert(bytes, length, Encoding::kMacJapanese, Encoding::kUTF16LE, &japanese);
  if (japaneseOK && (!romanOK || japanese.size() < roman.size())) return Encoding::kMacJapanese;
  return Encoding::kMacRoman;
}

}  // namespace enc
