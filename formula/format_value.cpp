// FormatValue and FormatNumber (see format_value.h).
#include "formula/format_value.h"

#include <cstring>

#include "formula/formatcodes.h"
#include "formula/formatengine.h"

namespace {

void Format(double value, uint16_t code, uint32_t localeID, char* text) {
  text[0] = 0;
  if (NewFormatANumber(&value, text, code, localeID, nullptr) != 0 || text[0] == 0) GetGeneralString(text, &value);
}

}  // namespace

void FormatValue(double value, uint16_t formatCode, char* text) { Format(value, formatCode, 0, text); }

void FormatNumber(tCell* record) {
  const double value = record->number.value;
  const uint16_t code = uint16_t(record->number.formatCode);
  const uint32_t localeID = record->number.formatExtra;
  char text[256];
  Format(value, code, localeID, text);
  std::memcpy(record->text, text, sizeof text);
}
