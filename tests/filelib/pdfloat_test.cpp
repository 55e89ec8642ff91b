#include "filelib/streams/pdfloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "filelib/streams/memory_streams.h"
#include "fixtures.h"

namespace {

using namespace QPIO;
using namespace fixtures;

const TranslationParams kMemory(kLittleEndian, kFloatDouble, kPacking2, kOutputStream);
const TranslationParams kExtLE(kLittleEndian, kFloatExtended80, kPacking8, kOutputStream);
const TranslationParams kExtBE(kBigEndian, kFloatExtended80, kPacking2, kOutputStream);

Bytes Written(double v, const TranslationParams& p, const VPRInfo& vpr = CommonFile()) {
  QPHandleStream s(p, vpr);
  s << PdFloatFromDouble(v);
  return Contents(s);
}

double ReadBack(const Bytes& stored, const TranslationParams& p, const VPRInfo& vpr = CommonFile()) {
  TranslationParams in(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), kInputStream);
  QPHandleStream s(HandleOf(stored), in, vpr);
  PdFloat f;
  s >> f;
  EXPECT_EQ(s.GetMarker(), 10);
  return PdFloatToDouble(f);
}

TEST(PdFloat, GoldenBytesOfOne) {
  EXPECT_EQ(Written(1.0, kExtBE), (Bytes{0x3F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Written(1.0, kExtLE), (Bytes{0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
  PdFloat slot = PdFloatFromDouble(1.0);
  slot.bytes[8] = 0x12;
  slot.bytes[9] = 0x34;
  QPHandleStream s(kMemory, MacMem());
  s << slot;
  EXPECT_EQ(Contents(s), (Bytes{0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0x12, 0x34}));
}

TEST(PdFloat, ValuesRoundTripThroughTheExtendedForm) {
  const double values[] = {0.0,     -0.0,   1.0,      -2.5,           0.1,        1.0 / 3.0,
                           1e-10,   123.25, 9.99e299, -9.99e299,      6.02214e23, 4.9406564584124654e-290,
                           65536.0, 1e15,   -7.5e-7,  2.2250738585e-300};
  for (const TranslationParams& p : {kExtLE, kExtBE}) {
    for (double v : values) {
      double expect = double(SetSignificantDigits(v, 13));
      double back = ReadBack(Written(v, p), p);
      EXPECT_EQ(back, expect) << v;
      EXPECT_EQ(std::signbit(back), std::signbit(expect)) << v;
    }
  }
  // Values with 13 significant digits or fewer come back exactly (when the
  // rounding scale is a power of ten a double holds exactly).
  for (double v : {0.1, 123.25, 1.0 / 4, 65536.0}) EXPECT_EQ(ReadBack(Written(v, kExtLE), kExtLE), v);
}

TEST(PdFloat, ThirteenDigitRounding) {
  struct Case {
    double in, out;
  } cases[] = {
      {123.456789012345678, 123.45678901235},   {456.789012345678901, 456.7890123457},
      {1.0 / 3.0, 0.3333333333333},              {0.000123456789012344, 0.00012345678901234},
      {-123.456789012345678, -123.45678901235}, {1e300, 1e300},
      {-1e301, -1e301},                          {9.99e299, 9.99e299},
      {2e-300, 2e-300},                          {std::numeric_limits<double>::infinity(), HUGE_VAL},
      {-std::numeric_limits<double>::infinity(), -HUGE_VAL}, {0.0, 0.0},
  };
  for (const Case& c : cases) EXPECT_EQ(double(SetSignificantDigits(c.in, 13)), c.out) << c.in;
  // Just above the lower limit the scale overflows; the value is kept.
  EXPECT_EQ(double(SetSignificantDigits(2.5e-300, 13)), 2.5e-300);
}

// Magnitudes beyond the rounding range are data like any other: every
// format change keeps them bit for bit, never as 0.
TEST(PdFloat, ValuesBeyondRoundingKeepTheirMagnitudeRatherThanBecomingZero) {
  using limits = std::numeric_limits<double>;
  for (const TranslationParams& p : {kExtLE, kExtBE}) {
    for (double v : {1e300, -1e301, limits::max(), -1e-300, 2e-300, limits::min(), -1e-310, limits::denorm_min(),
                     limits::infinity(), -limits::infinity(), -0.0}) {
      EXPECT_NE(Written(v, p), Written(0.0, p)) << v;
      const double back = ReadBack(Written(v, p), p);
      uint64_t want, got;
      std::memcpy(&want, &v, 8);
      std::memcpy(&got, &back, 8);
      EXPECT_EQ(got, want) << v;
    }
  }
  EXPECT_EQ(ReadBack(Written(9.99e299, kExtLE), kExtLE), 9.99e299);
}

// The missing value of the data sheets is a NaN: it must survive a save and
// a reopen as a NaN, in both byte orders, with its payload.
TEST(PdFloat, MissingValueStaysNaN) {
  uint64_t bits = 0x7FF8000000012345ull;
  double nan;
  std::memcpy(&nan, &bits, 8);
  for (const TranslationParams& p : {kExtLE, kExtBE}) {
    Bytes stored = Written(nan, p);
    Bytes exponent = p.GetEndian() == kLittleEndian ? Bytes{stored[9], stored[8]} : Bytes{stored[0], stored[1]};
    EXPECT_EQ(exponent, (Bytes{0x7F, 0xFF}));  // an extended NaN, not a zero
    double back = ReadBack(stored, p);
    uint64_t backBits;
    std::memcpy(&backBits, &back, 8);
    EXPECT_EQ(backBits, bits);
  }
  EXPECT_TRUE(std::isnan(double(SetSignificantDigits(nan, 13))));
}

TEST(PdFloat, ExtendedTailOfOneTenthIsRemoved) {
  // 0.1 to 64 significant bits, as an 80-bit extended value holds it.
  Bytes stored = {0x3F, 0xFB, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCD};
  EXPECT_EQ(ReadBack(stored, kExtBE), 0.1);
}

TEST(PdFloat, SlotAlignmentAndDoubleStreams) {
  // Inside a four-byte structure at offset 2: two pad bytes, then 10 bytes together.
  QPHandleStream s(TranslationParams(kLittleEndian, kFloatExtended80, kPacking4, kOutputStream), CommonFile());
  s.BeginStructIO(4);
  s << int16_t(7) << PdFloatFromDouble(1.0);
  s.EndStructIO();
  EXPECT_EQ(Contents(s), (Bytes{7, 0, 0xFB, 0xFB, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F, 0xBB, 0xBB}));
  QPHandleStream two(kExtBE, CommonFile());
  two.BeginStructIO(4);
  two << int16_t(7) << PdFloatFromDouble(1.0);
  two.EndStructIO();
  EXPECT_EQ(two.GetLength(), 12);

  // Double to double: all 10 bytes unchanged, no rounding.
  PdFloat slot = PdFloatFromDouble(123.456789012345678);
  slot.bytes[8] = 0xAB;
  slot.bytes[9] = 0xCD;
  QPHandleStream d(kMemory, MacMem());
  d << slot;
  QPHandleStream r(HandleOf(Contents(d)), TranslationParams(kLittleEndian, kFloatDouble, kPacking2, kInputStream),
                   MacMem());
  PdFloat back;
  r >> back;
  EXPECT_EQ(std::memcmp(back.bytes, slot.bytes, 10), 0);
}

TEST(PdFloat, WindowsFiveFileHoldsAPlainDouble) {
  VPRInfo win50(kVersion5, kPlatformWin, kRepresentationFile);
  Bytes stored = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0x11, 0x22};
  QPHandleStream s(HandleOf(stored), TranslationParams(kLittleEndian, kFloatExtended80, kPacking8, kInputStream),
                   win50);
  PdFloat f;
  s >> f;
  EXPECT_EQ(PdFloatToDouble(f), 1.0);
  EXPECT_EQ(f.bytes[8], 0x11);
  EXPECT_EQ(f.bytes[9], 0x22);
}

#if defined(__x86_64__) || defined(__i386__)
// On x86 the long double is the 80-bit extended format: our own conversions
// must agree with the hardware bit for bit, subnormals included.
TEST(PdFloat, ExtendedConversionsAgreeWithTheHardware) {
  std::mt19937_64 rng(11);
  for (int i = 0; i < 20000; i++) {
    uint64_t bits = rng();
    double d;
    std::memcpy(&d, &bits, 8);
    if (std::isnan(d)) continue;
    extended80 x;
    QPIO_dtox80(&x, &d);
    long double ld = d;
    EXPECT_EQ(std::memcmp(x.bytes, &ld, 10), 0) << d;

    // Narrowing: random extended values across the whole exponent range.
    unsigned char raw[16] = {};
    uint64_t sig = rng() | (uint64_t(1) << 63);
    uint16_t se = uint16_t((rng() % 0x7FFE) | (rng() & 0x8000));
    if (i % 4 == 0) se = uint16_t(15360 - 1100 + rng() % 150);  // near the subnormal range
    std::memcpy(raw, &sig, 8);
    std::memcpy(raw + 8, &se, 2);
    long double wide;
    std::memcpy(&wide, raw, sizeof wide < 16 ? sizeof wide : 16);
    extended80 in;
    std::memcpy(in.bytes, raw, 10);
    double mine = QPIO_x80tod(&in);
    double hw = double(wide);
    EXPECT_EQ(std::memcmp(&mine, &hw, 8), 0) << std::hex << se << " " << sig;
  }
}
#endif

TEST(PdFloat, ConverterIsOneInstance) {
  EXPECT_EQ(&TheFloatConverter(), &TheFloatConverter());
  EXPECT_EQ(TheFloatConverter().Native().GetFloatFormat(), kFloatDouble);
  EXPECT_EQ(TheFloatConverter().Native().GetEndian(), kLittleEndian);
}

}  // namespace

namespace {

// The 10 bytes of a memory slot written to a file form and read back.
Bytes MemoryThrough(const PdFloat& slot, const TranslationParams& file) {
  QPHandleStream out(file, CommonFile());
  out << slot;
  TranslationParams in(file.GetEndian(), file.GetFloatFormat(), file.GetAlignment(), kInputStream);
  QPHandleStream back(HandleOf(Contents(out)), in, CommonFile());
  PdFloat f;
  back >> f;
  return Bytes(f.bytes, f.bytes + 10);
}

}  // namespace

// A memory value read back from the extended form keeps its zero bytes 8-9;
// they never take the extended form's exponent.
TEST(PdFloat, MemoryThroughTheExtendedFormIsByteIdentical) {
  for (double v : {3.5e9, 1.0, -2.5, 0.1, 123.25, 0.0}) {
    const PdFloat slot = PdFloatFromDouble(v);
    const Bytes memory(slot.bytes, slot.bytes + 10);
    for (const TranslationParams& p : {kExtLE, kExtBE}) EXPECT_EQ(MemoryThrough(slot, p), memory) << v;
  }
}
