// Value-label text. See value_label_text.h.
#include "chart/axes/value_label_text.h"

#include <cmath>
#include <cstring>

#include "chart/axes/tick_labels.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/overlay.h"
#include "formula/format_value.h"
#include "formula/formatcodes.h"
#include "formula/formatengine.h"
#include "foundation/maths.h"
#include "platform/cf/locale.h"

namespace {

constexpr uint32_t kGeneralSecondValue = 0x80;
constexpr uint32_t kGeneralThirdValue = 0x100;
constexpr uint32_t kGeneralSortedByX = 0x40000;
Handle (*gSpiderCategory)(int16_t) = nullptr;

char ListSeparator() {
  if (Intl0Stuff && mem::GetSize(Intl0Stuff) >= int32_t(sizeof(cf::Intl0Rec)))
    return char(reinterpret_cast<const cf::Intl0Rec*>(*Intl0Stuff)->listSep);
  return ';';
}

std::string Formatted(double value, uint16_t code, uint32_t extra) {
  char text[256] = "";
  std::string whole;
  NewFormatANumber(&value, text, code, extra, &whole);
  return whole.empty() ? std::string(text) : whole;
}

}  // namespace

void SetSpiderCategoryProc(Handle (*proc)(int16_t)) { gSpiderCategory = proc; }
bool SpiderCategoryProcInstalled() { return gSpiderCategory != nullptr; }

void TackOnChar(std::string* text, char c) { text->push_back(c); }

void TackOnValue(std::string* text, double value, uint16_t code, uint32_t extra) {
  *text += Formatted(value, code, extra);
  *text += "|=";
}

void TackOnPercent(std::string* text, int16_t category, int16_t series, double value, uint16_t code,
                   int16_t dataType, double other1, double other2) {
  double percent;
  if (theChartType == kTernaryKind || theChartType == kTernary2Kind) {
    double sum = value + other1 + other2;
    // Three zeros have no shares; they show 0 rather than a division by zero.
    percent = IsClose(sum, 0.0) ? 0.0 : 100.0 * value / sum;
  } else {
    double total = 0;
    if (theChartType != kSpiderKind && (GetFirstSeries() == GetLastSeries() || theChartType == kMultiPieKind)) {
      SumSeries(dataType, series, &total);
    } else {
      Handle stacked;
      GetStackedMax(&stacked);
      int32_t n = stacked ? mem::GetSize(stacked) / int32_t(sizeof(double)) : 0;
      auto at = [&](int32_t i) {
        double d = 0;
        if (i >= 0 && i < n) std::memcpy(&d, *stacked + i * sizeof(double), sizeof d);
        return d;
      };
      if (theChartType == kCakeKind || theChartType == kStackedCakeKind) total = std::fabs(at(series));
      else total = std::fabs(at(theNumCategories + category - 1) + at(category - 1));
    }
    // A total of zero counts as 1, so a lone zero sum gives 100 x |value| per cent.
    if (IsClose(total, 0.0)) total = 1.0;
    percent = 100.0 * std::fabs(value) / total;
  }
  uint16_t percentCode = uint16_t(0x0600 | std::abs(int(int8_t(code & 0xFF))));
  *text += Formatted(percent, percentCode, 0);
  TackOnChar(text, '%');
}

void TackOnCategory(std::string* text, int16_t category, int16_t series) {
  if (theChartType == kSpiderKind) {
    Handle h = gSpiderCategory ? gSpiderCategory(category) : Handle();
    int32_t n = h ? mem::GetSize(h) : 0;
    if (n > 0) *text += std::string(*h, strnlen(*h, size_t(n)));
    return;
  }
  DataAccessRec reader{};
  tCell cell{};
  if (InitGetCategory(&reader, 0x2000, 0) != 0) return;
  int16_t keep = reader.series;
  if (theGeneral.flags & kGeneralSortedByX) reader.series = series;
  int16_t err = GetCategory(&reader, category, &cell);
  reader.series = keep;
  if (err) return;
  if (cell.flags & kCellValue) FormatNumber(&cell);
  *text += std::string(cell.text, strnlen(cell.text, sizeof cell.text));
}

void TackOnSeries(std::string* text, int16_t series) {
  std::string name;
  if (GetDataLabel(series, &name)) *text += name;
}

std::string MakeShowValueString(const double* v1, const double* v2, const TextElement& info,
                                const ShowValues& record, int16_t category, int16_t series, const double* v3) {
  std::string t;
  char sep = ListSeparator();
  uint16_t code = uint16_t(info.further);
  uint32_t extra = info.shadow.further;
  if (record.location == kPlaceMouseOver) code = 0x00FF;
  bool bubbleLike = theChartType == kBubbleKind || theChartType == kXYZContourLineKind;
  bool second = !bubbleLike && (theGeneral.flags & kGeneralSecondValue) && v2;
  bool third = !bubbleLike && (theChartType == kTernary2Kind || (theGeneral.flags & kGeneralThirdValue)) && v3;
  bool more = second || third;
  int16_t firstType = bubbleLike ? 0x1600 : 0x1000;
  double a = v1 ? *v1 : 0, b = v2 ? *v2 : 0, c = v3 ? *v3 : 0;
  auto open = [&] { t += " ("; };
  auto value = [&](double v) { TackOnValue(&t, v, code, extra); };
  auto p1 = [&] { TackOnPercent(&t, category, series, a, code, firstType, b, c); };
  auto p2 = [&] { TackOnPercent(&t, category, series, b, code, 0x1300, a, c); };
  auto p3 = [&] { TackOnPercent(&t, category, series, c, code, 0x1600, a, b); };
  // The percentages in brackets after a name: (P1[, P2[, P3]]).
  auto percents = [&] {
    open();
    p1();
    if (more) {
      TackOnChar(&t, sep);
      p2();
      if (third) {
        TackOnChar(&t, sep);
        p3();
      }
    }
    TackOnChar(&t, ')');
  };
  switch (record.content) {
    case 1: case 9:
      if (!more) {
        value(a);
        break;
      }
      open();
      value(a);
      TackOnChar(&t, sep);
      value(b);
      if (third) {
        TackOnChar(&t, sep);
        value(c);
      }
      TackOnChar(&t, ')');
      break;
    case 2:
      if (more) percents();
      else p1();
      break;
    case 3: TackOnCategory(&t, category, series); break;
    case 4: case 10:
      if (!more) {
        value(a);
        open();
        p1();
        TackOnChar(&t, ')');
        break;
      }
      open();
      value(a);
      open();
      p1();
      TackOnChar(&t, ')');
      TackOnChar(&t, sep);
      value(b);
      open();
      p2();
      TackOnChar(&t, ')');
      if (third) {
        TackOnChar(&t, sep);
        value(c);
        open();
        p3();
        TackOnChar(&t, ')');
      }
      TackOnChar(&t, ')');
      break;
    case 5:
      TackOnCategory(&t, category, series);
      percents();
      break;
    case 6: case 11:
      TackOnCategory(&t, category, series);
      open();
      value(a);
      if (more) {
        TackOnChar(&t, sep);
        value(b);
      }
      TackOnChar(&t, ')');
      break;
    case 7: TackOnSeries(&t, series); break;
    case 8:
      TackOnSeries(&t, series);
      percents();
      break;
    default: break;
  }
  return t;
}
