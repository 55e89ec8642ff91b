// Text encodings: MacRoman, Mac Japanese, UTF-8 and UTF-16 in both byte
// orders, Windows Latin-1 (code page 1252), and the one-byte encodings of
// the Symbol and Zapf Dingbats fonts.
//
// Every conversion of text between encodings goes through here. A conversion
// either succeeds completely or fails and says where: nothing is ever dropped
// or replaced silently. Conversions run through iconv.
//
// Mac Japanese is Shift-JIS (JIS X 0201 and JIS X 0208, the glibc "SHIFT_JIS"
// table) with the single bytes the Mac adds: 0x80 backslash, 0xA0 no-break
// space, 0xFD copyright sign, 0xFE trade mark sign, 0xFF ellipsis; 0x5C reads
// as the yen sign and 0x7E as the tilde. The Windows table (CP932) is not used:
// it maps the JIS symbols to their full-width compatibility forms (0x8160 to
// U+FF5E instead of WAVE DASH U+301C, 0x817C to U+FF0D instead of MINUS SIGN
// U+2212), which is not how Mac text reads.
//
// The two symbol-font encodings read each byte as the sign the font draws at
// that position ('a' in Symbol is alpha, 'l' in Zapf Dingbats a black circle),
// from tables of our own; they are not iconv encodings.
#pragma once

#include <cstddef>
#include <string>

namespace enc {

enum class Encoding {
  kMacRoman,
  kMacJapanese,
  kUTF8,
  kUTF16BE,
  kUTF16LE,
  kMacSymbol,
  kMacDingbats,
  kWindowsLatin1,  // Windows code page 1252; its five unassigned bytes do not read
};

// Converts n bytes at in from one encoding to another into *out (replacing
// its contents). On failure answers false, leaves *out empty and, when
// badOffset is given, stores the byte offset in the input of the first
// character that could not be read or has no equivalent in the target
// encoding (an incomplete character at the end counts as unreadable).
bool Convert(const char* in, size_t n, Encoding from, Encoding to, std::string* out,
             size_t* badOffset = nullptr);

// Convenience forms to and from UTF-8.
bool ToUTF8(const std::string& in, Encoding from, std::string* out, size_t* badOffset = nullptr);
bool FromUTF8(const std::string& in, Encoding to, std::string* out, size_t* badOffset = nullptr);

// Whether the bytes are well-formed UTF-8 (the empty text is).
bool IsUTF8(const std::string& text);

// A readable name of the encoding, for messages ("MacRoman", "UTF-8" ...).
const char* Name(Encoding e);

// The guess for bytes of an older text that names no encoding: Mac Japanese
// when they read as it in fewer characters (UTF-16 units) than as MacRoman,
// or read only as it; else MacRoman (a tie, or neither reads).
Encoding MacRomanOrShiftJIS(const char* bytes, size_t length);

}  // namespace enc
