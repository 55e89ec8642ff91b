// Formatting a million values and scanning a million numeric texts, against
// the ICU calls beneath them made directly in the same run.
//
// Floors: the ICU formatter configured as the format code configures it,
// formatting into its own UTF-16 string (BM_Icu*), and the same plus the one
// conversion to UTF-8 that any caller of a UTF-8 system makes (BM_Icu*Utf8).
// Scanning is measured against ICU parsing the same texts (converted from
// UTF-8 once) and, for plain numbers, against strtod (which reads no
// grouping separators; the grouped quarter of the texts it reads in part).
#include <benchmark/benchmark.h>

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "formula/formatcodes.h"
#include "formula/strdata.h"
#include "platform/cf/locale.h"
#include "platform/resources/resources.h"

namespace {

constexpr int kCount = 1000000;
constexpr uint16_t kFixedTwo = 0x0602;
constexpr uint16_t kAutomatic = 0x00FF;

void Start() {
  static bool started = false;
  if (started) return;
  started = true;
  res::OpenApplicationResources();
  cf::SetCurrentLocale("en_US");
  MyFormatInit();
  StrDataInit();
  InitGetAToken();
  NPartsInit();
}

double ValueOf(int i) { return i * 1.25 - 250000.0; }

// An ICU formatter of the style as the platform makes one (en_US).
std::unique_ptr<icu::DecimalFormat> IcuParser(UNumberFormatStyle style) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> nf(
      icu::NumberFormat::createInstance(icu::Locale("en_US"), style, status));
  std::unique_ptr<icu::DecimalFormat> f(dynamic_cast<icu::DecimalFormat*>(nf.release()));
  f->setParseNoExponent(style != UNUM_SCIENTIFIC);
  f->setLenient(false);
  return f;
}

// The same set up as the format codes set up theirs.
std::unique_ptr<icu::DecimalFormat> Icu(UNumberFormatStyle style, int minimum, int maximum) {
  std::unique_ptr<icu::DecimalFormat> f = IcuParser(style);
  f->setGroupingUsed(false);
  f->setGroupingSize(3);
  f->setSecondaryGroupingSize(3);
  f->setMaximumFractionDigits(maximum);
  if (minimum >= 0) f->setMinimumFractionDigits(minimum);
  if (style == UNUM_SCIENTIFIC) {
    f->setMaximumIntegerDigits(1);
    f->setMinimumIntegerDigits(1);
    icu::DecimalFormatSymbols symbols(*f->getDecimalFormatSymbols());
    symbols.setSymbol(icu::DecimalFormatSymbols::kExponentialSymbol, u"x10|+");
    f->setDecimalFormatSymbols(symbols);
  }
  return f;
}

// The ICU calls of one value in the automatic form: the general form, and
// the times-ten form when that is longer than six characters.
struct Automatic {
  std::unique_ptr<icu::DecimalFormat> general = Icu(UNUM_DECIMAL, -1, 24);
  std::unique_ptr<icu::DecimalFormat> timesTen = Icu(UNUM_SCIENTIFIC, 3, 3);

  void Format(double v, icu::UnicodeString* out) const {
    out->remove();
    general->format(v, *out);
    if (out->countChar32() > 6) {
      out->remove();
      timesTen->format(v, *out);
    }
  }
};

// Skips the benchmark when the floor does not format as the format code does.
bool SameAsIcu(benchmark::State& state, uint16_t code,
               void (*icu)(double, icu::UnicodeString*)) {
  for (int i : {0, 7, 123456, 999999}) {
    double v = ValueOf(i);
    char text[256];
    NewFormatANumber(&v, text, code, 0, nullptr);
    icu::UnicodeString u;
    icu(v, &u);
    std::string floor;
    u.toUTF8String(floor);
    // The times-ten form gains the plus of its exponent after ICU.
    if (code == kAutomatic && floor.find("x10|+") != std::string::npos &&
        floor.find("x10|+-") == std::string::npos)
      floor.insert(floor.find("x10|+") + 5, "+");
    if (floor != text) {
      state.SkipWithError(("the floor formats " + floor + ", the code " + text).c_str());
      return false;
    }
  }
  return true;
}

const icu::DecimalFormat& FixedTwo() {
  static auto f = Icu(UNUM_DECIMAL, 2, 2);
  return *f;
}
const Automatic& AutomaticForm() {
  static Automatic a;
  return a;
}
void IcuFixedTwo(double v, icu::UnicodeString* out) {
  out->remove();
  FixedTwo().format(v, *out);
}
void IcuAutomatic(double v, icu::UnicodeString* out) { AutomaticForm().Format(v, out); }

void FormatThroughCode(benchmark::State& state, uint16_t code) {
  Start();
  char text[256];
  for (auto _ : state) {
    for (int i = 0; i < kCount; i++) {
      double v = ValueOf(i);
      NewFormatANumber(&v, text, code, 0, nullptr);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void FormatThroughIcu(benchmark::State& state, uint16_t code,
                      void (*icu)(double, icu::UnicodeString*), bool utf8) {
  Start();
  if (!SameAsIcu(state, code, icu)) return;
  icu::UnicodeString u;
  std::string s;
  for (auto _ : state) {
    for (int i = 0; i < kCount; i++) {
      icu(ValueOf(i), &u);
      if (utf8) {
        s.clear();
        u.toUTF8String(s);
        benchmark::DoNotOptimize(s.data());
      }
      benchmark::DoNotOptimize(&u);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_FormatFixedTwo(benchmark::State& state) { FormatThroughCode(state, kFixedTwo); }
void BM_IcuFixedTwo(benchmark::State& state) {
  FormatThroughIcu(state, kFixedTwo, IcuFixedTwo, false);
}
void BM_IcuFixedTwoUtf8(benchmark::State& state) {
  FormatThroughIcu(state, kFixedTwo, IcuFixedTwo, true);
}
void BM_FormatAutomatic(benchmark::State& state) { FormatThroughCode(state, kAutomatic); }
void BM_IcuAutomatic(benchmark::State& state) {
  FormatThroughIcu(state, kAutomatic, IcuAutomatic, false);
}
void BM_IcuAutomaticUtf8(benchmark::State& state) {
  FormatThroughIcu(state, kAutomatic, IcuAutomatic, true);
}

// Plain numbers ("-5089.17", "1,234,567.5"), the common case, and numbers
// it does not take: with an exponent ("4.5E7", read by the scientific
// formatter after the decimal one stops at the E) or without a digit before
// the decimal point (".25").
std::string Grouped(int n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); i++) {
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::vector<std::string> PlainTexts() {
  std::vector<std::string> texts;
  for (int i = 0; i < 1000; i++) {
    std::string sign = i % 3 ? "" : "-";
    if (i % 4 == 3)
      texts.push_back(sign + Grouped(1000 + i * 7919) + ".5");
    else
      texts.push_back(sign + std::to_string(i * 7) + "." + std::to_string(i % 100));
  }
  return texts;
}

std::vector<std::string> OtherTexts() {
  std::vector<std::string> texts;
  for (int i = 0; i < 1000; i++)
    texts.push_back(i % 4 == 3 ? "." + std::to_string(i) : std::to_string(i % 90 + 1) + ".5E7");
  return texts;
}

void ScanThroughStrData(benchmark::State& state, const std::vector<std::string>& texts) {
  Start();
  char buffer[256];
  for (auto _ : state) {
    for (int i = 0; i < kCount; i++) {
      const std::string& t = texts[size_t(i % 1000)];
      std::memcpy(buffer, t.c_str(), t.size() + 1);
      if (StrData(buffer) == 0) {
        state.SkipWithError(("not recognised: " + t).c_str());
        return;
      }
      benchmark::DoNotOptimize(buffer);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

// The parses StrData's number search makes, in its order, until one reads
// the whole text.
void ScanThroughIcu(benchmark::State& state, const std::vector<std::string>& texts) {
  Start();
  std::unique_ptr<icu::DecimalFormat> formats[] = {IcuParser(UNUM_DECIMAL),
                                                    IcuParser(UNUM_SCIENTIFIC)};
  for (auto _ : state) {
    for (int i = 0; i < kCount; i++) {
      icu::UnicodeString u = icu::UnicodeString::fromUTF8(texts[size_t(i % 1000)]);
      bool read = false;
      for (auto& f : formats) {
        icu::Formattable result;
        icu::ParsePosition position(0);
        f->parse(u, result, position);
        UErrorCode status = U_ZERO_ERROR;
        benchmark::DoNotOptimize(result.getDouble(status));
        if (position.getIndex() == u.length()) {
          read = true;
          break;
        }
      }
      if (!read) {
        state.SkipWithError(("ICU does not read " + texts[size_t(i % 1000)]).c_str());
        return;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_ScanPlain(benchmark::State& state) { ScanThroughStrData(state, PlainTexts()); }
void BM_IcuScanPlain(benchmark::State& state) { ScanThroughIcu(state, PlainTexts()); }
void BM_StrtodPlain(benchmark::State& state) {
  std::vector<std::string> texts = PlainTexts();
  char buffer[256];
  for (auto _ : state) {
    for (int i = 0; i < kCount; i++) {
      const std::string& t = texts[size_t(i % 1000)];
      std::memcpy(buffer, t.c_str(), t.size() + 1);
      char* end;
      benchmark::DoNotOptimize(std::strtod(buffer, &end));
      benchmark::DoNotOptimize(end);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
void BM_ScanOther(benchmark::State& state) { ScanThroughStrData(state, OtherTexts()); }
void BM_IcuScanOther(benchmark::State& state) { ScanThroughIcu(state, OtherTexts()); }

#define FORMAT_BENCHMARK(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(1)

FORMAT_BENCHMARK(BM_FormatFixedTwo);
FORMAT_BENCHMARK(BM_IcuFixedTwo);
FORMAT_BENCHMARK(BM_IcuFixedTwoUtf8);
FORMAT_BENCHMARK(BM_FormatAutomatic);
FORMAT_BENCHMARK(BM_IcuAutomatic);
FORMAT_BENCHMARK(BM_IcuAutomaticUtf8);
FORMAT_BENCHMARK(BM_ScanPlain);
FORMAT_BENCHMARK(BM_IcuScanPlain);
FORMAT_BENCHMARK(BM_StrtodPlain);
FORMAT_BENCHMARK(BM_ScanOther);
FORMAT_BENCHMARK(BM_IcuScanOther);

}  // namespace
