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

// Builds the text of one value label by appending pieces to a single string: values, shares of a
// total, category and series names. MakeShowValueString fills a ValueText from the record and the
// chart's flags, and the content code then picks one of its methods, which call the TackOn
// functions in reading order. The chart kind and flags come from chart globals, so they must be
// set up before a label is made. A name that cannot be looked up adds nothing, while the brackets
// and separators around it stay.
constexpr uint32_t kGeneralSecondValue = 0x80;
constexpr uint32_t kGeneralThirdValue = 0x100;
constexpr uint32_t kGeneralSortedByX = 0x40000;
Handle (*gSpiderCategory)(int16_t) = nullptr;

char ListSeparator() {
  // The size is tested first, so a handle shorter than the record is not read and the semicolon
  // stands in.
  if (Intl0Stuff && mem::GetSize(Intl0Stuff) >= int32_t(sizeof(cf::Intl0Rec)))
    return char(reinterpret_cast<const cf::Intl0Rec*>(*Intl0Stuff)->listSep);
  return ';';
}

std::string Formatted(double value, uint16_t code, uint32_t extra) {
  // The formatter gets both a fixed buffer and a string. The string wins when it is filled; the
  // buffer starts empty, so an untouched one gives no text.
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
    // The ternary kinds take the share of the point's own three values and keep its sign: 20 with
    // 30 and 50 gives 20 per cent. other1 and other2 are used only here.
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
      // An index outside the array, or a missing handle, reads as 0.
      auto at = [&](int32_t i) {
        double d = 0;
        if (i >= 0 && i < n) std::memcpy(&d, *stacked + i * sizeof(double), sizeof d);
        return d;
      };
      // The cake kinds look up one entry by series. The others add two entries per category: with
      // 4 categories, category 2 adds entries 5 and 1.
      if (theChartType == kCakeKind || theChartType == kStackedCakeKind) total = std::fabs(at(series));
      else total = std::fabs(at(theNumCategories + category - 1) + at(category - 1));
    }
    // A total of zero counts as 1, so a lone zero sum gives 100 x |value| per cent.
    if (IsClose(total, 0.0)) total = 1.0;
    // The sign is dropped here: -25 of a total of 200 gives 12.5.
    percent = 100.0 * std::fabs(value) / total;
  }
  // The low byte is read as signed and made positive, and the high byte becomes 06: 0x1202 gives
  // 0x0602, and 0x00FF, whose low byte is -1, gives 0x0601.
  uint16_t percentCode = uint16_t(0x0600 | std::abs(int(int8_t(code & 0xFF))));
  *text += Formatted(percent, percentCode, 0);
  TackOnChar(text, '%');
}

void TackOnCategory(std::string* text, int16_t category, int16_t series) {
  if (theChartType == kSpiderKind) {
    Handle h = gSpiderCategory ? gSpiderCategory(category) : Handle();
    int32_t n = h ? mem::GetSize(h) : 0;
    // The length is bounded by the handle's size, so a name without a terminator still ends there.
    if (n > 0) *text += std::string(*h, strnlen(*h, size_t(n)));
    return;
  }
  DataAccessRec reader{};
  tCell cell{};
  if (InitGetCategory(&reader, 0x2000, 0) != 0) return;
  // On a chart sorted by x the category is read through the point's own series. The reader gets
  // its series back before the error test, so both ways out leave it restored.
  int16_t keep = reader.series;
  if (theGeneral.flags & kGeneralSortedByX) reader.series = series;
  int16_t err = GetCategory(&reader, category, &cell);
  reader.series = keep;
  if (err) return;
  // A cell holding a number has to be turned into text before its text field is read.
  if (cell.flags & kCellValue) FormatNumber(&cell);
  *text += std::string(cell.text, strnlen(cell.text, sizeof cell.text));
}

void TackOnSeries(std::string* text, int16_t series) {
  std::string name;
  if (GetDataLabel(series, &name)) *text += name;
}

namespace {

// The text of one value label as it is put together: the values, their
// percentages, the category and series names.
struct ValueText {
  std::string t;
  char sep;
  uint16_t code;
  uint32_t extra;
  bool more, third;
  int16_t firstType;
  double a, b, c;
  int16_t category, series;

  void Open() { t += " ("; }
  void Close() { TackOnChar(&t, ')'); }
  void Sep() { TackOnChar(&t, sep); }
  void Value(double v) { TackOnValue(&t, v, code, extra); }
  // Each share passes its own value first and the other two after it, so the ternary sum is the
  // same for all three.
  void P1() { TackOnPercent(&t, category, series, a, code, firstType, b, c); }
  void P2() { TackOnPercent(&t, category, series, b, code, 0x1300, a, c); }
  void P3() { TackOnPercent(&t, category, series, c, code, 0x1600, a, b); }
  void Category() { TackOnCategory(&t, category, series); }
  void Series() { TackOnSeries(&t, series); }
  // The percentages in brackets after a name: (P1[, P2[, P3]]).
  void Percents() {
    Open();
    P1();
    if (more) {
      Sep();
      P2();
      if (third) {
        Sep();
        P3();
      }
    }
    Close();
  }
  // The values: V1, or (V1, V2[, V3]).
  void Values() {
    if (!more) {
      Value(a);
      return;
    }
    Open();
    Value(a);
    Sep();
    Value(b);
    if (third) {
      Sep();
      Value(c);
    }
    Close();
  }
  // Each value with its percentage: V1 (P1), or (V1 (P1), V2 (P2)[, V3 (P3)]).
  void ValuesAndPercents() {
    if (!more) {
      Value(a);
      Open();
      P1();
      Close();
      return;
    }
    Open();
    Value(a);
    Open();
    P1();
    Close();
    Sep();
    Value(b);
    Open();
    P2();
    Close();
    if (third) {
      Sep();
      Value(c);
      Open();
      P3();
      Close();
    }
    Close();
  }
  // The category with its values: C (V1[, V2]).
  void CategoryAndValues() {
    // At most two values are written here, even when third is set.
    Category();
    Open();
    Value(a);
    if (more) {
      Sep();
      Value(b);
    }
    Close();
  }
};

}  // namespace

std::string MakeShowValueString(const double* v1, const double* v2, const TextElement& info,
                                const ShowValues& record, int16_t category, int16_t series, const double* v3) {
  ValueText x{};
  x.sep = ListSeparator();
  x.code = uint16_t(info.further);
  x.extra = info.shadow.further;
  // A mouse-over label replaces the record's format code, but keeps the extra format word.
  if (record.location == kPlaceMouseOver) x.code = 0x00FF;
  // These two kinds show a single value, whatever the flags say, and total its percentage over
  // data type 0x1600 instead of 0x1000.
  bool bubbleLike = theChartType == kBubbleKind || theChartType == kXYZContourLineKind;
  bool second = !bubbleLike && (theGeneral.flags & kGeneralSecondValue) && v2;
  x.third = !bubbleLike && (theChartType == kTernary2Kind || (theGeneral.flags & kGeneralThirdValue)) && v3;
  // A third value alone also sets more, so the second is then written too, as 0 when v2 is null.
  x.more = second || x.third;
  x.firstType = bubbleLike ? 0x1600 : 0x1000;
  x.a = v1 ? *v1 : 0, x.b = v2 ? *v2 : 0, x.c = v3 ? *v3 : 0;
  x.category = category;
  x.series = series;
  switch (record.content) {
    case 1: case 9: x.Values(); break;
    case 2:
      // A single percentage stands without brackets; two or three are bracketed as a list.
      if (x.more) x.Percents();
      else x.P1();
      break;
    case 3: x.Category(); break;
    case 4: case 10: x.ValuesAndPercents(); break;
    case 5:
      x.Category();
      x.Percents();
      break;
    case 6: case 11: x.CategoryAndValues(); break;
    case 7: x.Series(); break;
    case 8:
      x.Series();
      x.Percents();
      break;
    default: break;
  }
  return x.t;
}
