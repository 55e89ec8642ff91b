// Font numbers, PostScript names, the font-scan list and the special-case
// fonts. See fonts.h.
#include "drawkit/fonts.h"

#include <cctype>
#include <cstring>
#include <string>
#include <unordered_set>

#include "foundation/fillhandle.h"
#include "foundation/memreserve.h"
#include "platform/encoding/encoding.h"
#include "platform/text/fonts.h"

namespace {

// Moves between family numbers, family names and PostScript names, comparing length-prefixed
// MacRoman bytes while the font registry works in UTF-8. A font scan runs as StartFontScan, then
// AddFontStyle for the fonts met, then EndFontScan, with this one control as the state they share,
// so two scans cannot overlap. GetAllPSNames builds a separate list, which MatchPSFont searches
// later.
tFillHandleControl gFontScan{};

std::string Text(const uint8_t* name) { return std::string(reinterpret_cast<const char*>(name + 1), name[0]); }

// A MacRoman name as UTF-8 for the font registry (ASCII as it is).
std::string RegistryName(const uint8_t* name) {
  std::string utf8;
  return enc::ToUTF8(Text(name), enc::Encoding::kMacRoman, &utf8) ? utf8 : Text(name);
}

// A UTF-8 name as a length-prefixed MacRoman string of at most max bytes.
void ToMacRomanName(const std::string& utf8, uint8_t* out, size_t max) {
  std::string roman;
  if (!enc::FromUTF8(utf8, enc::Encoding::kMacRoman, &roman)) roman = utf8;
  // Cuts to max characters; out needs max + 1 bytes because of the length byte in front.
  if (roman.size() > max) roman.resize(max);
  out[0] = uint8_t(roman.size());
  std::memcpy(out + 1, roman.data(), roman.size());
}

// The base letter of a MacRoman letter with a diacritic, so that names
// compare with diacritics ignored.
uint8_t BaseLetter(uint8_t c) {
  static const char kAccented[] = "AACENOUaaaaaaceeeeiiiinooooouuuu";   // 0x80 to 0x9F
  if (c >= 0x80 && c <= 0x9F) return uint8_t(kAccented[c - 0x80]);
  switch (c) {
    case 0xCB: case 0xCC: case 0xE5: case 0xE7: return 'A';
    case 0xCD: case 0xEE: case 0xEF: case 0xF1: return 'O';
    case 0xE6: case 0xE8: case 0xE9: return 'E';
    case 0xEA: case 0xEB: case 0xEC: case 0xED: return 'I';
    case 0xF2: case 0xF3: case 0xF4: return 'U';
    case 0xD8: return 'y';
    case 0xD9: return 'Y';
    default: return c;
  }
}

bool SameIgnoringDiacritics(const uint8_t* a, const uint8_t* b, bool ignoreCase) {
  // Comparing lengths first is enough even with diacritics, since an accented MacRoman letter
  // takes one byte, like its base letter.
  if (a[0] != b[0]) return false;
  for (int i = 1; i <= a[0]; ++i) {
    uint8_t x = BaseLetter(a[i]), y = BaseLetter(b[i]);
    // Only ASCII goes through tolower, so high bytes without a base letter have to match exactly.
    if (ignoreCase && x < 0x80 && y < 0x80) x = uint8_t(std::tolower(x)), y = uint8_t(std::tolower(y));
    if (x != y) return false;
  }
  return true;
}

}  // namespace

void CheckForSpecialCaseFonts(const uint8_t* name, TextEncoding* encoding) {
  uint8_t item[256];
  for (int16_t i = 1;; ++i) {
    QPGetIndString(item, kSpecialCaseFontList, i);
    // The first empty item ends the search, so an empty string inside the list would hide the
    // items after it.
    if (item[0] == 0) return;
    if (item[0] == name[0] && std::memcmp(item + 1, name + 1, name[0]) == 0) {
      *encoding = kSpecialCaseEncoding;
      return;
    }
  }
}

bool GetFontNumber(uint8_t* name, int16_t* family) {
  const void* nul = std::memchr(name + 1, 0, name[0]);
  if (nul) name[0] = uint8_t(static_cast<const uint8_t*>(nul) - (name + 1));
  *family = 0;
  const int16_t found = txt::FindFamilyByName(RegistryName(name));
  txt::FontRef font;
  uint8_t intrinsic;
  // Family 0 does not count as found here; it can only be accepted by the comparison with the
  // system font's name below.
  if (found > 0 && txt::FontForFamilyStyle(found, 0, &font, &intrinsic) == txt::kTextNoErr) {
    *family = found;
    return true;
  }
  std::string systemName;
  if (!txt::GetFamilyName(txt::kSystemFont, &systemName)) return false;
  uint8_t system[256];
  ToMacRomanName(systemName, system, 255);
  return SameIgnoringDiacritics(name, system, true);
}

bool GetPSFntName(int16_t family, int16_t style, uint8_t* name) {
  std::string familyName, psName;
  if (!txt::GetFamilyName(family, &familyName)) return false;
  // The number is turned into a name and back, so the font comes from the family the registry
  // finds under that name. Here 0 is accepted, unlike in GetFontNumber.
  const int16_t again = txt::FindFamilyByName(familyName);
  txt::FontRef font;
  uint8_t intrinsic;
  if (again < 0 || txt::FontForFamilyStyle(again, uint8_t(style), &font, &intrinsic) != txt::kTextNoErr) return false;
  if (!txt::GetPostScriptName(font, &psName) || psName.empty()) return false;
  ToMacRomanName(psName, name, 255);
  return true;
}

Handle StartFontScan() {
  // A list left from an earlier scan has to be released before the control is cleared, or its
  // handle would be lost.
  DestroyFillHandle(&gFontScan);
  gFontScan = tFillHandleControl{};
  return InitFillHandle(&gFontScan, 400);
}

Handle EndFontScan() { return EndFillHandle(&gFontScan); }

int16_t AddFontStyle(int16_t family, int16_t style, int16_t size) {
  Handle h = GetFillHandleHandle(&gFontScan);
  if (h) {
    // The entries lie between frontOffset and fillEnd: 24 bytes in use are 3 entries.
    const int32_t count = (gFontScan.fillEnd - gFontScan.frontOffset) / int32_t(sizeof(FontScanEntry));
    FontScanEntry* e = reinterpret_cast<FontScanEntry*>(*h + gFontScan.frontOffset);
    for (int32_t i = 0; i < count; ++i)
      if (e[i].family == family && e[i].style == style) {
        if (size > e[i].size) e[i].size = size;
        return 1;
      }
  }
  const FontScanEntry entry{family, style, size, 65535};
  return FillHandle(&gFontScan, &entry, sizeof entry);
}

Handle GetAllPSNames() {
  if (MemState > 0) return nullptr;
  OwnedFill owned;
  tFillHandleControl& list = *owned.Get();
  if (!InitFillHandle(&list, 512)) return nullptr;
  int16_t count = 0;
  // A zero count reserves the first two bytes; the real count is written over it once the entries
  // are in.
  bool full = FillHandle(&list, &count, sizeof count) != 0;
  std::unordered_set<std::string> seen;
  for (int16_t family : txt::ListFamilies()) {
    if (full) break;
    for (txt::FontRef font : txt::ListFamilyFonts(family)) {
      std::string ps;
      int16_t f;
      uint8_t style = 0;
      // Faces without a PostScript name are left out.
      if (!txt::GetPostScriptName(font, &ps) || ps.empty()) continue;
      txt::FontFamilyAndStyle(font, &f, &style);
      PSNameEntry e{};
      e.family = family;
      e.style = style;
      ToMacRomanName(ps, e.name, 60);
      // The key is the name as stored, after conversion and the cut to 60 characters. Two long
      // names that differ only after that collapse into the first one met.
      if (!seen.insert(Text(e.name)).second) continue;
      if (FillHandle(&list, &e, sizeof e) != 0) {
        full = true;   // the list ends with what was appended so far
        break;
      }
      // Counted only after the append succeeded, so the count never exceeds the entries present.
      ++count;
    }
  }
  Handle h = owned.Release();
  if (h) std::memcpy(*h, &count, sizeof count);
  return h;
}

bool MatchPSFont(const uint8_t* name, Handle list, int16_t* family, uint8_t* style) {
  if (!list || mem::GetSize(list) < 2) return false;
  int16_t count;
  std::memcpy(&count, *list, sizeof count);
  // The stored count is limited to what the handle can hold: with 130 bytes, (130 - 2) / 64 allows
  // 2 entries even if the count says 5. A negative count leaves the loop unentered.
  const int32_t room = (mem::GetSize(list) - 2) / int32_t(sizeof(PSNameEntry));
  if (count > room) count = int16_t(room);
  for (int16_t i = 0; i < count; ++i) {
    PSNameEntry e;
    std::memcpy(&e, *list + 2 + i * int32_t(sizeof e), sizeof e);
    // A length over 60 would make the comparison read past the 61-byte name field.
    if (e.name[0] > 60) continue;
    if (SameIgnoringDiacritics(name, e.name, false)) {
      *family = e.family;
      *style = e.style;
      return true;
    }
  }
  return false;
}
