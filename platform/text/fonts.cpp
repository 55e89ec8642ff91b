// Font family registry over fontconfig: numbers, names, stand-ins and faces.
// Built on first use from the fonts fontconfig lists; see fonts.h.
#include "platform/text/fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <algorithm>
#include <atomic>
#include <cstring>
#include <future>
#include <map>
#include <set>

namespace txt {
namespace {

// A classic family with its historic number and the installed families that
// stand in for it, best first. The name itself is always tried first.
struct ClassicFamily {
  int16_t number;
  const char* name;
  const char* standIns[5];
};

const ClassicFamily kClassic[] = {
    {0, "Lucida Grande", {"DejaVu Sans", "Liberation Sans", nullptr}},
    {2, "New York", {"DejaVu Serif", "Liberation Serif", nullptr}},
    {3, "Geneva", {"DejaVu Sans", "Liberation Sans", nullptr}},
    {4, "Monaco", {"DejaVu Sans Mono", "Liberation Mono", nullptr}},
    {13, "Zapf Dingbats", {"D050000L", "Dingbats", "DejaVu Sans", nullptr}},
    {20, "Times", {"Liberation Serif", "Nimbus Roman", "TeX Gyre Termes", "Tinos", nullptr}},
    {21, "Helvetica", {"Liberation Sans", "Nimbus Sans", "TeX Gyre Heros", "Arimo", nullptr}},
    {22, "Courier", {"Liberation Mono", "Nimbus Mono PS", "TeX Gyre Cursor", "Cousine", nullptr}},
    {23, "Symbol", {"Standard Symbols PS", "OpenSymbol", "DejaVu Sans", nullptr}},
};

// Names documents from other systems use, laid out in metric-compatible
// families when the name itself is not installed.
const ClassicFamily kAliases[] = {
    {0, "Arial", {"Liberation Sans", "Arimo", nullptr}},
    {0, "Times New Roman", {"Liberation Serif", "Tinos", nullptr}},
    {0, "Courier New", {"Liberation Mono", "Cousine", nullptr}},
};

// Above every number in kClassic, so a numbered-on-the-spot family never takes a classic one's
// place.
constexpr int16_t kFirstDynamicFamily = 1024;
// A FontRef is this tag in the top byte, the family number in bits 8 to 23 and the bold/italic
// combination in bits 0 and 1. Family 21 in bold is 0x01001501.
constexpr FontRef kFontTag = 0x01000000u;

struct Family {
  std::string name;       // the name the program knows it by
  std::string resolved;   // the fontconfig family that lays it out; empty: not installed
};

struct Registry {
  bool built = false;
  std::map<int16_t, Family> byNumber;
  std::map<std::string, int16_t> byLowerName;
  // Bit n stands for combination n: 0 plain, 1 bold, 2 italic, 3 both. A family with a plain and a
  // bold face has mask 1 | 2 = 3.
  std::map<std::string, unsigned> faces;  // resolved family -> mask of (bold | italic << 1) combos
};

Registry gRegistry;

// Folds ASCII letters only, whatever the locale; bytes of UTF-8 sequences pass unchanged. Keys and
// lookups both go through here, so they agree.
std::string Lower(const std::string& s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

// Reads every installed family name and the bold/italic combinations of its faces.
void ReadInstalledFaces(std::map<std::string, unsigned>* faces) {
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  if (set) {
    for (int i = 0; i < set->nfont; i++) {
      // These defaults stand when the pattern gives no single integer for the property, so such a
      // face counts as plain.
      int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
      FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &weight);
      FcPatternGetInteger(set->fonts[i], FC_SLANT, 0, &slant);
      // Weights below bold, semibold among them, count as not bold, and oblique counts as italic
      // because it is not roman.
      unsigned combo = (weight >= FC_WEIGHT_BOLD ? 1u : 0u) | (slant != FC_SLANT_ROMAN ? 2u : 0u);
      FcChar8* family = nullptr;
      // A font can carry several family names, for instance in different languages; each one is
      // entered with the face's combination.
      for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; n++)
        (*faces)[reinterpret_cast<const char*>(family)] |= 1u << combo;
    }
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
}

// The installed family of that name, with its own spelling; empty when none.
std::string InstalledName(const std::map<std::string, unsigned>& faces, const std::string& name) {
  std::string lower = Lower(name);
  for (const auto& f : faces)
    if (Lower(f.first) == lower) return f.first;
  return std::string();
}

std::string FirstInstalled(const std::map<std::string, unsigned>& faces, const ClassicFamily& c) {
  std::string found = InstalledName(faces, c.name);
  for (int i = 0; found.empty() && c.standIns[i]; i++) found = InstalledName(faces, c.standIns[i]);
  return found;
}

// What fontconfig would choose for a generic name: the last resort of the
// interface families, which must always lay out.
std::string GenericMatch(const char* generic) {
  std::string out;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(generic));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* family = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
    out = reinterpret_cast<const char*>(family);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return out;
}

// The name map keeps the first number given to a name, while the number map takes the last entry.
// BuildRegistry passes each name and number once, so the two maps stay in step.
void Add(Registry* r, int16_t number, const std::string& name, const std::string& resolved) {
  r->byNumber[number] = Family{name, resolved};
  r->byLowerName.emplace(Lower(name), number);
}

// The reading of fontconfig's configuration and font caches begun ahead on
// a thread of its own; invalid when none was begun.
std::shared_future<void>& FontsAhead() {
  static std::shared_future<void> ahead;
  return ahead;
}

// Set once the registry is whole: read without a lock by every thread after.
std::atomic<bool> gRegistryBuilt{false};

// Numbers the classic families first, then gathers the rest by lower-case name, and publishes the
// registry last. The order decides who owns a name: a classic entry wins over an installed family,
// and an installed family over an alias.
void BuildRegistry() {
  Registry& r = gRegistry;
  if (r.built) return;
  r.built = true;
  ReadInstalledFaces(&r.faces);

  std::set<std::string> taken;
  for (const ClassicFamily& c : kClassic) {
    std::string resolved = FirstInstalled(r.faces, c);
    // Only these two get the generic fallback. Other classic families may end with an empty
    // resolved name: they keep their number and name, but do not count as installed.
    if (resolved.empty() && (c.number == kSystemFont || c.number == 3)) {
      resolved = GenericMatch("sans-serif");
      if (resolved.empty()) resolved = "sans-serif";
    }
    Add(&r, c.number, c.name, resolved);
    // Taken even when nothing resolved, so a classic name never gets a second number among the
    // dynamic families.
    taken.insert(Lower(c.name));
  }

  // Every other installed family, and the aliases whose stand-ins are
  // installed, numbered from 1024 in name order.
  std::map<std::string, std::string> dynamic;  // lower name -> (name, resolved) below
  std::map<std::string, std::string> resolvedOf;
  for (const auto& f : r.faces) {
    std::string lower = Lower(f.first);
    // Names differing only in case share one number; the spelling that sorts first in the faces
    // map is kept.
    if (taken.count(lower) || dynamic.count(lower)) continue;
    dynamic[lower] = f.first;
    resolvedOf[lower] = f.first;
  }
  for (const ClassicFamily& a : kAliases) {
    std::string lower = Lower(a.name);
    if (taken.count(lower) || dynamic.count(lower)) continue;
    std::string resolved = FirstInstalled(r.faces, a);
    if (resolved.empty()) continue;
    dynamic[lower] = a.name;
    resolvedOf[lower] = resolved;
  }
  // An int, so that it can step past 32767 and be caught by the test below instead of wrapping.
  // Numbers depend on the set of installed families: adding a font can shift those that sort after
  // it.
  int number = kFirstDynamicFamily;
  for (const auto& d : dynamic) {
    if (number > 32767) break;
    Add(&r, int16_t(number++), d.second, resolvedOf[d.first]);
  }
  // The release store pairs with the acquire load in Reg(): a thread that sees true also sees the
  // finished maps. It must stay the last step.
  gRegistryBuilt.store(true, std::memory_order_release);
}

Registry& Reg() {
  if (gRegistryBuilt.load(std::memory_order_acquire)) return gRegistry;
  // Waiting for a reading begun ahead (which builds the registry), rather
  // than making a second one.
  if (FontsAhead().valid()) FontsAhead().wait();
  BuildRegistry();
  return gRegistry;
}

const Family* Find(int16_t family) {
  Registry& r = Reg();
  // The application font has no entry of its own; it is looked up as family 3, Geneva.
  if (family == kApplicationFont) family = 3;
  auto it = r.byNumber.find(family);
  return it == r.byNumber.end() ? nullptr : &it->second;
}

}  // namespace

int16_t FindFamilyByName(const std::string& name) {
  Registry& r = Reg();
  auto it = r.byLowerName.find(Lower(name));
  if (it == r.byLowerName.end() || r.byNumber[it->second].resolved.empty()) return kInvalidFamily;
  return it->second;
}

bool GetFamilyName(int16_t family, std::string* name) {
  const Family* f = Find(family);
  if (!f) return false;
  if (name) *name = f->name;
  return true;
}

bool IsFamilyInstalled(int16_t family) {
  const Family* f = Find(family);
  return f && !f->resolved.empty();
}

std::string ResolvedFamilyName(int16_t family) {
  const Family* f = Find(family);
  return f ? f->resolved : std::string();
}

// Picks the nearest face the family really has and reports its style in intrinsic, so the caller
// can tell which requested bits the face lacks. Style bits other than bold and italic are ignored.
Status FontForFamilyStyle(int16_t family, uint8_t style, FontRef* font, uint8_t* intrinsic) {
  const Family* f = Find(family);
  if (!f || f->resolved.empty()) return kFontFamilyNotFoundErr;
  // A family resolved through the generic fallback may have no entry among the listed faces; it is
  // then treated as having the plain face alone.
  unsigned mask = Reg().faces.count(f->resolved) ? Reg().faces[f->resolved] : 1u;
  unsigned want = style & (kStyleBold | kStyleItalic);
  unsigned got = 0;
  // Bold is preferred to italic when both are wanted but not together: want 3 with mask 7 (plain,
  // bold, italic) gives 1, bold. With no usable face, got stays 0.
  if (mask & (1u << want))
    got = want;
  else if ((want & kStyleBold) && (mask & 2u))
    got = kStyleBold;
  else if ((want & kStyleItalic) && (mask & 4u))
    got = kStyleItalic;
  if (font) *font = kFontTag | (FontRef(uint16_t(family)) << 8) | got;
  if (intrinsic) *intrinsic = uint8_t(got);
  return kTextNoErr;
}

bool FontFamilyAndStyle(FontRef font, int16_t* family, uint8_t* intrinsic) {
  // Rejects references without the tag, and those with any of bits 2 to 7 set, which
  // FontForFamilyStyle leaves zero.
  if ((font & 0xFF000000u) != kFontTag || (font & 0xFCu) != 0) return false;
  int16_t number = int16_t(uint16_t(font >> 8));
  if (!IsFamilyInstalled(number)) return false;
  if (family) *family = number;
  if (intrinsic) *intrinsic = uint8_t(font & 3u);
  return true;
}

namespace {

// The fontconfig match of a face, or null; the caller destroys it.
FcPattern* MatchFace(FontRef font) {
  int16_t family;
  uint8_t style;
  if (!FontFamilyAndStyle(font, &family, &style)) return nullptr;
  std::string resolved = ResolvedFamilyName(family);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(resolved.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, (style & kStyleBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, (style & kStyleItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Fontconfig expects both substitutions before a match: the first applies the configuration's
  // rules, the second fills in properties still unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  // The match is a pattern of its own, so the request can be destroyed while the caller keeps the
  // result.
  FcPatternDestroy(pattern);
  return match;
}

// An SFNT name entry as UTF-8 (Unicode and Windows entries are UTF-16BE,
// Macintosh Roman ones one byte a character); empty when it reads as neither.
std::string NameText(const FT_SfntName& n) {
  std::string out;
  bool wide = n.platform_id == TT_PLATFORM_APPLE_UNICODE || n.platform_id == TT_PLATFORM_MICROSOFT;
  if (wide) {
    // Takes whole two-byte units, high byte first; an odd last byte is dropped. The unit 00 E9 is
    // written as the UTF-8 bytes C3 A9.
    for (FT_UInt i = 0; i + 1 < n.string_len; i += 2) {
      unsigned c = (unsigned(n.string[i]) << 8) | n.string[i + 1];
      if (c < 0x80) out += char(c);
      else if (c < 0x800) { out += char(0xC0 | (c >> 6)); out += char(0x80 | (c & 0x3F)); }
      else { out += char(0xE0 | (c >> 12)); out += char(0x80 | ((c >> 6) & 0x3F)); out += char(0x80 | (c & 0x3F)); }
    }
  } else if (n.platform_id == TT_PLATFORM_MACINTOSH && n.encoding_id == TT_MAC_ID_ROMAN) {
    for (FT_UInt i = 0; i < n.string_len; i++)
      if (n.string[i] < 0x80) out += char(n.string[i]);
  }
  return out;
}

// Answers the first record with this id that decodes to some text, whatever its language; records
// that decode to nothing are passed over.
std::string NameOfId(FT_Face face, FT_UInt nameId) {
  FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  for (FT_UInt i = 0; i < count; i++) {
    FT_SfntName n;
    if (FT_Get_Sfnt_Name(face, i, &n) == 0 && n.name_id == nameId) {
      std::string text = NameText(n);
      if (!text.empty()) return text;
    }
  }
  return std::string();
}

}  // namespace

bool GetFontStyleName(FontRef font, std::string* style) {
  FcPattern* match = MatchFace(font);
  if (!match) return false;
  FcChar8* name = nullptr;
  bool ok = FcPatternGetString(match, FC_STYLE, 0, &name) == FcResultMatch;
  // The string belongs to the match, so it is copied before the match is destroyed. A face without
  // a style name still succeeds, as "Regular".
  if (style) *style = ok ? reinterpret_cast<const char*>(name) : "Regular";
  FcPatternDestroy(match);
  return true;
}

namespace {

// The font file of a face opened with FreeType; false when it cannot be.
bool OpenFace(FontRef font, FT_Library* library, FT_Face* face) {
  FcPattern* match = MatchFace(font);
  if (!match) return false;
  FcChar8* file = nullptr;
  int index = 0;
  bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  // Copied because the file name lives inside the match, which goes away on the next line.
  std::string path = ok ? reinterpret_cast<const char*>(file) : "";
  FcPatternDestroy(match);
  if (!ok || FT_Init_FreeType(library) != 0) return false;
  // Fontconfig keeps the face index in the low 16 bits and a variable font's named instance above
  // them; the mask opens the face itself. On failure the library is released here, so the caller
  // has something to free only after true, the face first and then the library.
  if (FT_New_Face(*library, path.c_str(), index & 0xFFFF, face) != 0) {
    FT_Done_FreeType(*library);
    return false;
  }
  return true;
}

}  // namespace

bool GetFontNameTable(FontRef font, std::vector<FontNameEntry>* names) {
  names->clear();
  FT_Library library;
  FT_Face face;
  if (!OpenFace(font, &library, &face)) return false;
  FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  for (FT_UInt i = 0; i < count; i++) {
    FT_SfntName n;
    if (FT_Get_Sfnt_Name(face, i, &n) != 0) continue;
    // Keeps both the raw bytes and the decoded text, which is empty for encodings NameText does
    // not read.
    names->push_back(FontNameEntry{n.platform_id, n.encoding_id, n.language_id, n.name_id,
                                   std::string(reinterpret_cast<const char*>(n.string), n.string_len), NameText(n)});
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return true;
}

// A font without variation axes is a success with both lists empty; false means that the font
// could not be opened.
bool GetFontVariations(FontRef font, std::vector<FontAxis>* axes, std::vector<FontInstance>* instances) {
  axes->clear();
  instances->clear();
  FT_Library library;
  FT_Face face;
  if (!OpenFace(font, &library, &face)) return false;
  FT_MM_Var* mm = nullptr;
  if (FT_HAS_MULTIPLE_MASTERS(face) && FT_Get_MM_Var(face, &mm) == 0) {
    // Axis values are kept in FreeType's 16.16 fixed point: a weight of 400 is stored as 400 *
    // 65536 = 26214400.
    for (FT_UInt a = 0; a < mm->num_axis; a++)
      axes->push_back(FontAxis{uint32_t(mm->axis[a].tag), int32_t(mm->axis[a].minimum),
                               int32_t(mm->axis[a].def), int32_t(mm->axis[a].maximum)});
    for (FT_UInt i = 0; i < mm->num_namedstyles; i++) {
      FontInstance instance;
      instance.name = NameOfId(face, mm->namedstyle[i].strid);
      // One coordinate for each axis, in the order of the axes list, so values[a] belongs to
      // axes[a].
      for (FT_UInt a = 0; a < mm->num_axis; a++) instance.values.push_back(int32_t(mm->namedstyle[i].coords[a]));
      instances->push_back(instance);
    }
    // Freed through the library that allocated it, hence before FT_Done_FreeType.
    FT_Done_MM_Var(library, mm);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return true;
}

// Unlike GetFontStyleName there is no substitute: without a PostScript name it answers false and
// leaves *name alone.
bool GetPostScriptName(FontRef font, std::string* name) {
  FcPattern* match = MatchFace(font);
  if (!match) return false;
  bool ok = false;
  FcChar8* ps = nullptr;
  if (FcPatternGetString(match, FC_POSTSCRIPT_NAME, 0, &ps) == FcResultMatch) {
    if (name) *name = reinterpret_cast<const char*>(ps);
    ok = true;
  }
  FcPatternDestroy(match);
  return ok;
}

// In ascending order of number, so the classic families come first and the dynamic ones follow by
// lower-case name.
std::vector<int16_t> ListFamilies() {
  std::vector<int16_t> out;
  for (const auto& f : Reg().byNumber)
    if (!f.second.resolved.empty()) out.push_back(f.first);
  return out;
}

// Builds the same references as FontForFamilyStyle: family 1024 with mask 3 gives 0x01040000 and
// 0x01040001.
std::vector<FontRef> ListFamilyFonts(int16_t family) {
  std::vector<FontRef> out;
  const Family* f = Find(family);
  if (!f || f->resolved.empty()) return out;
  unsigned mask = Reg().faces.count(f->resolved) ? Reg().faces[f->resolved] : 1u;
  for (unsigned combo = 0; combo < 4; combo++)
    if (mask & (1u << combo)) out.push_back(kFontTag | (FontRef(uint16_t(family)) << 8) | combo);
  return out;
}

int16_t FamilyScript(int16_t family) {
  const Family* f = Find(family);
  if (!f || f->resolved.empty()) return 0;
  // Keyed by the resolved name, so families laid out by the same installed one share an answer and
  // fontconfig is asked once for it.
  static std::map<std::string, int16_t> known;
  auto it = known.find(f->resolved);
  if (it != known.end()) return it->second;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(f->resolved.c_str()));
  FcObjectSet* objects = FcObjectSetBuild(FC_LANG, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  int16_t script = 0;
  if (set) {
    // One face that covers Japanese is enough to answer 1, and the search stops there; otherwise
    // the script is 0.
    for (int i = 0; i < set->nfont && script == 0; i++) {
      FcLangSet* langs = nullptr;
      if (FcPatternGetLangSet(set->fonts[i], FC_LANG, 0, &langs) == FcResultMatch &&
          FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual)
        script = 1;
    }
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  known[f->resolved] = script;
  return script;
}

// Has to be called before the first lookup to be of use, since Reg() waits only on a future it
// finds here.
void ExpectFontsReadAhead(std::shared_future<void> reading) { FontsAhead() = std::move(reading); }

// Calls BuildRegistry directly, not Reg(): run as the work behind the future, Reg() would wait for
// that same work to end and never return.
void BuildFontRegistryAhead() { BuildRegistry(); }

}  // namespace txt
