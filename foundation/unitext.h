// String resources and Unicode text: the bridge between the program's stored
// texts (length-prefixed strings in MacRoman, or Mac Japanese in the
// Japanese edition) and the Unicode text services of the platform.
//
// String-list items are handed out as UTF-8 length-prefixed strings in a
// caller's 256-byte buffer. Foreign bytes (pasted, imported, names from older
// files) have their encoding guessed. Strings are fitted to a width or a byte
// length with an ellipsis, and UTF-8 text is measured and drawn in the
// current port through text boxes and layouts of platform/text.
//
// The platform's string object is a UTF-16 string (std::u16string here):
// lengths and removal points count UTF-16 units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/strings.h"
#include "platform/graphics/geometry.h"
#include "platform/memory/memory.h"
#include "platform/text/text_box.h"
#include "platform/text/text_layout.h"

typedef uint32_t TextEncoding;
enum : TextEncoding {
  kTextEncodingMacRoman = 0,
  kTextEncodingMacJapanese = 1,
  kTextEncodingShiftJIS = 0x0A01,
  kTextEncodingUTF8 = 0x08000100,
};

// The ellipsis character.
constexpr char16_t kEllipsisChar = 0x2026;

// --- the Japanese edition, the start-up script, the keyboard's default font -------
// Whether the program runs as its Japanese edition (texts in Mac Japanese):
// the bundle's localized "Language" string is exactly "Japanese".
bool IsKanjiVersion();
// The script the program started in: Japanese under a Japanese locale or in
// the Japanese edition, else Roman. StartupScript answers the script found
// by the last FindStartupScript, finding it on first use.
enum : int16_t { kRomanScript = 0, kJapaneseScript = 1 };
int16_t FindStartupScript();
int16_t StartupScript();
void InitKeyboardDefaultFont(int16_t font);  // remembers the font and its script
int16_t DefaultFontScript();                 // 1 Japanese, 0 Roman
int16_t GetOrigFont();
void UseKeyboardDefaultFont();               // makes it the current port's font
// The font and size of small interface text: the system font in 9 points
// for the Japanese script, else the small system font (3) in 10.
int16_t IntlSmallFont();
int16_t IntlSmallFontSize();

// --- string resources ---------------------------------------------------------------
// Item index (from 1) of 'STR#' listId as a UTF-8 length-prefixed string in
// buffer (256 bytes); empty when the item is missing, empty or does not
// convert. A UTF-8 form longer than 255 bytes is cut at the last whole
// character that fits.
void QPGetIndString(StringPtr buffer, int16_t listId, int16_t index);
// 'STR ' id as a new handle holding the UTF-8 length-prefixed string (length
// + 1 bytes); null when the resource is missing or does not convert.
Handle QPGetString(int16_t id);
void pStrcpy(StringPtr target, ConstStringPtr source);
// Appends source's characters; the sum is kept within 255 bytes.
void pStrcat(StringPtr target, ConstStringPtr source);
// UTF-16 units before the first zero unit, at most maximum.
size_t UniCharStringLength(const char16_t* characters, size_t maximum);

// --- encodings -------------------------------------------------------------------
// Text of bytes in one of the encodings above as UTF-16; false when the bytes
// do not decode.
bool DecodeText(const char* bytes, size_t length, TextEncoding encoding, std::u16string* out);
// UTF-16 text as bytes of an encoding; false when a character has no form in it.
bool EncodeText(const std::u16string& text, TextEncoding encoding, std::string* out);
std::u16string UTF8ToUnicode(const std::string& utf8);  // empty when not UTF-8
std::string UnicodeToUTF8(const std::u16string& text);

// The encoding to read foreign bytes with: MacRoman unless a sniffed
// encoding is credible.
TextEncoding GetBestEncodingForText(const char* bytes, size_t length);
// UTF-16 units above '?' (63).
int32_t CountTextChars(const std::u16string& text);
// The best Mac encoding other than MacRoman that the sniffers rank for the
// bytes and that decodes them; *plausible tells whether it showed features
// and no errors, *features its feature count. MacRoman when none.
TextEncoding SniffTextForBestNonMacRomanEncoding(const char* bytes, size_t length, bool* plausible,
                                                 int32_t* features);

// --- fitting ------------------------------------------------------------------------
enum : int16_t { kFitWhole = 0, kFitRemoveStart = 1, kFitRemoveEnd = 2, kFitRemoveMiddle = 3 };
// A copy shortened to width pixels (current port's font) with an ellipsis
// where characters were removed.
std::u16string CreateFitCFString(const std::u16string& text, int16_t width, int16_t mode);
// A length-prefixed string decoded with encoding (or the best guess when that
// fails) and shortened so that it re-encodes in fewer than maxBytes - 1
// bytes, ending in the ellipsis when shortened. False when it cannot be
// decoded; maxBytes <= 0 gives an empty string.
bool CreateEllipsisCFString(ConstStringPtr pstring, int16_t maxBytes, TextEncoding encoding,
                            std::u16string* out);

// --- measuring and drawing in the current port ----------------------------------
// Default text-box options: set flush, set justification, font fallback, no
// wrap; flushness, justification and rotation 0.
txt::TextBoxOptions DefaultTextBoxOptions();
int16_t TXNStringWidth(const std::u16string& text, const txt::TextBoxOptions* options = nullptr);
Rect TXNStringBounds(const std::u16string& text, const txt::TextBoxOptions* options = nullptr);
// Width of a UTF-8 length-prefixed string: the text-box width when it is
// UTF-8, else the QuickDraw width of the bytes.
int16_t UTF8StringWidth(ConstStringPtr pstring);
// Erases rect and draws the UTF-8 string in it as a text box.
void DrawStringWithTNXDrawString(const Rect& rect, ConstStringPtr pstring, double flushness,
                                 double justification, double rotation, bool wrap, Rect* outRect);
// The system's script direction: 1 when the current locale's script runs
// right to left, else 0.
int16_t GetSysDirection();
// Text alignment codes: 0 default (the system direction's side), 1 centre,
// -1 right, -2 left.
double FlushnessForAlignment(int16_t alignment);
void DrawUTF8PStringInQDRect(ConstStringPtr pstring, const Rect& rect, int16_t alignment, bool wrap,
                             Rect* outRect);
// Draws UTF-8 bytes fitted to the rectangle's width (removing at the end);
// the rectangle is not erased. Nothing is drawn when the bytes are not UTF-8.
void DrawUTF8TextInQDRect(const char* bytes, size_t length, const Rect& rect, int16_t alignment,
                          bool wrap, Rect* outRect);

// --- Unicode layouts ----------------------------------------------------------------
// A style of the family and QuickDraw style bits (bold 1, italic 2,
// underline 4, condensed 32, extended 64) at size points (0: the style's
// default), coloured when color is given. 0 or the text layer's error.
int32_t MakeSimpleATSUIStyle(int16_t family, double size, uint8_t qdStyle,
                             const txt::RGBColor16* color, txt::StyleRef* style);
// Draws text at (x, y) in the current port; with a line width, broken into
// lines of at most that width, one line height (ascent + descent) apart.
int32_t RenderCFString(const std::u16string* text, txt::StyleRef style, double x, double y,
                       double lineWidth);
int32_t RenderUnicodeString(const char16_t* characters, int32_t length, txt::StyleRef style,
                            double x, double y, double lineWidth);
// Width, ascent and descent of the text in the style (all 0 on failure).
int32_t GetTextSizeMetrics(const char16_t* characters, int32_t length, txt::StyleRef style,
                           double* width, double* ascent, double* descent);
