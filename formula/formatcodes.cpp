// NewFormatANumber with its fallback chain, and the canonical list of the
// built-in format strings.
#include "formula/formatcodes.h"

#include <cstring>
#include <utility>

#include "formula/localeformat.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "foundation/memreserve.h"
#include "formula/lexer.h"
#include "formula/strdata.h"
#include "foundation/resstrings.h"
#include "platform/resources/resources.h"

int16_t gIsMetric = 0;
Handle hCanonList = nullptr;

namespace {

// The longest prefix of at most 255 bytes that ends on a character boundary.
void CopyUtf8(const std::string& s, char* text) {
  size_t n = s.size();
  if (n > 255) {
    n = 255;
    while (n > 0 && (uint8_t(s[n]) & 0xC0) == 0x80) n--;
  }
  s.copy(text, n);  // the library's copy: a short text is not worth an inlined block move
  text[n] = 0;
}

// The text of a date code, or of the default number form when the date
// gives none. Dates ignore the decimals; a negative byte formats as its
// magnitude.
std::string DateText(double v, const std::string& locale, uint16_t code, uint32_t localeID) {
  int8_t decimals = int8_t(code & 0xFF);
  uint16_t magnitude = uint16_t((code & 0xFF00) | uint8_t(decimals < 0 ? -decimals : decimals));
  std::string s = CreateStringForDateTime(v, locale, magnitude);
  if (s.empty()) s = CreateStringForNumber(v, locale, kDefaultFormat, localeID);
  return s;
}

}  // namespace

int16_t NewFormatANumber(const double* value, char* text, uint16_t code, uint32_t localeID,
                         std::string* stringOut) {
  if (stringOut) stringOut->clear();
  const double v = *value;
  const std::string& locale = cf::CurrentLocale();
  std::string s = (code & 0x8000) ? DateText(v, locale, code, localeID)
                                  : CreateStringForNumber(v, locale, code, localeID);
  if (s.empty()) s = CreateStringForNumber(v, locale, kDefaultFormat, localeID);
  if (s.empty()) s = "NAN";
  CopyUtf8(s, text);
  if (stringOut) *stringOut = std::move(s);
  return 0;
}

int16_t InitFormats() {
  cf::Intl0Rec intl0;
  if (!cf::GetIntl0(cf::CurrentLocale(), &intl0)) return 1;
  gIsMetric = intl0.metricSys ? 1 : 0;
  return 0;
}

int16_t CanonizeStr(const char* text, CanonRec* canon) {
  if (std::strlen(text) > 255) return kFormatTooLong;
  return MyCanonStr(text, canon);
}

int16_t SetFormatStr(Handle list, const char* text, int16_t id) {
  CanonRec canon;
  int16_t r = CanonizeStr(text, &canon);
  if (r != 1 && r != 2) return 0;
  if (id < 1) id = int16_t(GetLastID(list, 0) + 1);
  if (SetListItem(list, 0, id, &canon, canon.length) != 0) return 0;
  return id;
}

void InstallFormatStartup() {
  SetGutsStart(6005, MyFormatInit);
  SetGutsStart(6007, StrDataInit);
  SetGutsStart(6008, InitGetAToken);
  SetGutsStart(6010, NPartsInit);
  SetGutsStart(6012, [] { return GetCoreCanon(0); });
}

int16_t GetCoreCanon(int16_t resFile) {
  InitFormats();
  DeleteHandle(hCanonList);
  hCanonList = NewListHandle(kListRange);
  if (!hCanonList) return 1;
  int16_t listId = kBuiltInFormats;
  if (GetCountryCode(resFile) == 2) {
    Handle japan = res::Get(res::kStringListType, kBuiltInFormatsJapan);
    if (japan) {
      res::Release(japan);
      listId = kBuiltInFormatsJapan;
    }
  }
  for (int16_t i = 1;; i++) {
    std::string item = GetCString(listId, i);
    if (item.empty()) break;
    SetFormatStr(hCanonList, item.c_str(), 0);
  }
  return 0;
}
