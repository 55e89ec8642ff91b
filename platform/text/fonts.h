// Font families by number and by name.
//
// The program refers to fonts by 16-bit family numbers and stores their
// family names in documents. This registry gives every family a number: the
// classic families keep their historic numbers (0 the system font, 1 the
// application font, 3 Geneva, 13 Zapf Dingbats, 20 Times, 21 Helvetica, 22
// Courier, 23 Symbol ...), every family that fontconfig knows gets a number
// from 1024 up, in name order.
//
// A classic family is installed when one of its stand-ins is: "Helvetica"
// lays out in Liberation Sans (metric-compatible), "Times" in Liberation
// Serif, "Courier" in Liberation Mono, "Symbol" and "Zapf Dingbats" in the
// URW fonts of the same designs; the interface families (system font,
// Geneva, New York, Monaco) fall back to DejaVu. A name that no installed
// font serves is not found, and callers substitute their own fallback.
//
// A font (one face of a family) is a 32-bit reference that encodes the family
// number and the face's own style bits, so records can hold it.
#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <vector>

namespace txt {

typedef int32_t Status;      // 0 success, negative error numbers below
typedef uint32_t FontRef;    // one face of a family; 0 is no font

enum : Status {
  kTextNoErr = 0,
  kTextParamErr = -50,             // missing text, style or layout
  kTextMemFullErr = -108,          // a buffer could not be had
  kFontFamilyNotFoundErr = -982,   // the family has no installed font
  kTextNotSetErr = -8801,          // an attribute or control was never set
  kLineBreakInWordErr = -8808,     // a line break falls inside a word
  kTextInvalidRefErr = -8790,      // a style or layout reference that is not live
};

// QuickDraw style bits.
enum : uint8_t {
  kStyleBold = 0x01,
  kStyleItalic = 0x02,
  kStyleUnderline = 0x04,
  kStyleOutline = 0x08,
  kStyleShadow = 0x10,
  kStyleCondense = 0x20,
  kStyleExtend = 0x40,
};

enum : int16_t {
  kSystemFont = 0,
  kApplicationFont = 1,
  kInvalidFamily = -1,
};

// The family number of a name (case ignored), or kInvalidFamily when no
// installed font serves it. Family 1 is never answered: it is an alias of the
// application font's own family.
int16_t FindFamilyByName(const std::string& name);

// The family's name (family 1 answers the application font's name). False
// for a number that is not in the registry.
bool GetFamilyName(int16_t family, std::string* name);

// True when the family number is in the registry and an installed font
// serves it.
bool IsFamilyInstalled(int16_t family);

// The fontconfig family that lays the family out ("Liberation Sans" for
// Helvetica); empty when the family is not installed.
std::string ResolvedFamilyName(int16_t family);

// The font of a family for QuickDraw style bits, and the style bits that the
// face carries by itself (bold and italic of a real bold or italic face).
// Answers kFontFamilyNotFoundErr for a family that is not installed.
Status FontForFamilyStyle(int16_t family, uint8_t style, FontRef* font, uint8_t* intrinsic);

// Family and intrinsic style of a font reference; false when it is not one.
bool FontFamilyAndStyle(FontRef font, int16_t* family, uint8_t* intrinsic);

// The PostScript name of a font ("LiberationSans-Bold"); false when unknown.
bool GetPostScriptName(FontRef font, std::string* name);

// Every installed family number, ascending (family 1 is not listed).
std::vector<int16_t> ListFamilies();

// The faces of an installed family: one font per available combination of
// bold and italic, plain first.
std::vector<FontRef> ListFamilyFonts(int16_t family);

// The style name the font file gives a face ("Regular", "Bold Italic" ...);
// false when it is not a font.
bool GetFontStyleName(FontRef font, std::string* style);

// The variation axes of a face (values 16.16 fixed point) and its named
// instances, from its font file; both empty for a face without variations.
struct FontAxis {
  uint32_t tag;
  int32_t minimum, defaultValue, maximum;
};
struct FontInstance {
  std::string name;
  std::vector<int32_t> values;   // one per axis
};
bool GetFontVariations(FontRef font, std::vector<FontAxis>* axes, std::vector<FontInstance>* instances);

// The name table of a face's font file: each entry's platform (0 Unicode,
// 1 Macintosh, 3 Windows), encoding (the script on the Macintosh platform),
// language and name code (1 family, 2 style ...), its bytes as stored and as
// UTF-8 (empty when they do not read).
struct FontNameEntry {
  uint16_t platform, encoding, language, nameCode;
  std::string bytes;
  std::string utf8;
};
bool GetFontNameTable(FontRef font, std::vector<FontNameEntry>* names);

// The script of a family's text bytes: 1 (Japanese, Shift-JIS) when its
// installed font covers Japanese, else 0 (Roman). Not installed: 0.
int16_t FamilyScript(int16_t family);

// Fontconfig's configuration and the installed fonts being read on another
// thread (platform/text/fonts_ahead.h): the first use of the registry waits
// for reading, rather than making a second one.
void ExpectFontsReadAhead(std::shared_future<void> reading);
// On that thread, once fontconfig is read: the registry built there, before
// the reading is marked done.
void BuildFontRegistryAhead();

}  // namespace txt
