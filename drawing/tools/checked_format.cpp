// Texts with numbers (see checked_format.h).
#include "drawing/tools/checked_format.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

std::string FormatChecked(const std::string& format, std::initializer_list<double> values) {
  std::vector<double> left(values);
  size_t next = 0;
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    size_t j = i + 1;
    int precision = -1;
    if (j + 1 < format.size() && format[j] == '.' && std::isdigit(uint8_t(format[j + 1]))) {
      precision = format[j + 1] - '0';
      j += 2;
    }
    char kind = j < format.size() ? format[j] : 0;
    bool known = kind == 'd' || kind == 'i' || kind == 'f' || kind == 'g';
    if (!known || next >= left.size()) {
      out += '%';
      continue;
    }
    // Room for any double: %f writes up to 309 digits before the point.
    char text[400];
    double v = left[next++];
    // A whole number beyond a long long (or an infinity, or NaN) is written
    // from the double itself: converting it would be undefined.
    const bool fitsLong = v > -9.2e18 && v < 9.2e18;
    if ((kind == 'd' || kind == 'i') && fitsLong) std::snprintf(text, sizeof text, "%lld", static_cast<long long>(v));
    else if (kind == 'd' || kind == 'i') std::snprintf(text, sizeof text, "%.0f", std::trunc(v));
    else if (kind == 'f') std::snprintf(text, sizeof text, "%.*f", precision < 0 ? 6 : precision, v);
    else std::snprintf(text, sizeof text, "%.*g", precision < 0 ? 6 : precision, v);
    out += text;
    i = j;
  }
  return out;
}
