#include "foundation/maths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "foundation/uitools.h"
#include "platform/clock/clock.h"
#include "tests/support/fake_clock.h"

namespace {

TEST(Maths, MissingValueClassification) {
  EXPECT_EQ(NaNCheck(0.0), 0);
  EXPECT_EQ(NaNCheck(Nan(5)), 1);
  EXPECT_EQ(NaNCheck(HUGE_VAL), 256);
  EXPECT_EQ(NaNCheck(-HUGE_VAL), -256);
  EXPECT_EQ(NaNCheck(ASECH(2.0)), 1);
  EXPECT_EQ(NaNCheck(ACOTH(0.5)), 1);
}

TEST(Maths, ToleranceCompare) {
  EXPECT_TRUE(IsClose(1.0 + 1e-9, 1.0));
  EXPECT_FALSE(IsClose(1.0 + 1e-7, 1.0));
  EXPECT_TRUE(IsClose(1e-301, 0.0));
  EXPECT_FALSE(IsClose(1e-299, 0.0));
  EXPECT_FALSE(IsClose(0.0, 1e-301));  // relative to b
}

TEST(Maths, PowersAndRounding) {
  EXPECT_EQ(TenPower(30), 1e30);
  EXPECT_EQ(TenPower(-30), 1e-30);
  EXPECT_EQ(TenPower(0), 1.0);
  EXPECT_DOUBLE_EQ(TenPower(31), 1e31);
  EXPECT_EQ(ROUND(-2.5), -3.0);
  EXPECT_EQ(TRUNCATE(-2.7), -2.0);
  double x = 0.1 + 0.2;
  WKSAdjust(&x);
  EXPECT_EQ(x, 0.3);
  double nan = Nan(1);
  WKSAdjust(&nan);
  EXPECT_TRUE(std::isnan(nan));
}

// Integer powers square the base, or its reciprocal for a negative exponent,
// as the formula engine's IPower does, so both give these values bit for
// bit: subnormal results stay (10^-320, 2^-1074) where the reciprocal of the
// overflowed positive power gave 0.
TEST(Maths, IntegerPowersSquareTheReciprocalOfTheBase) {
  const struct {
    double base;
    int32_t exponent;
    double result;
  } cases[] = {
      {10, -320, 0x0.00000000007e8p-1022}, {2, -1074, 0x0.0000000000001p-1022}, {2, -1075, 0.0},
      {10, -323, 0x0.0000000000002p-1022}, {2, -1022, 0x1p-1022},               {10, -31, 0x1.039d66589688fp-103},
      {10, -45, 0x1.6d601ad376ad9p-150},   {3, -7, 0x1.df75680feb65ep-12},      {-10, -31, -0x1.039d66589688fp-103},
      {-2, -3, -0.125},                    {10, 31, 0x1.f8def8808b024p+102},    {10, 308, 0x1.1ccf385ebc8a3p+1023},
      {10, 309, HUGE_VAL},                 {0.5, 1074, 0x0.0000000000001p-1022}, {0, -1, HUGE_VAL},
      {0, 0, 1},                           {7, 0, 1},                           {1.5, -100, 0x1.6afb1df2eff7bp-59},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntExp(c.base, c.exponent), c.result) << c.base << "^" << c.exponent;
  }
  // TenPower takes the same road past its table of exact powers.
  EXPECT_EQ(TenPower(-31), IntExp(10, -31));
  EXPECT_EQ(TenPower(-320), 0x0.00000000007e8p-1022);
  EXPECT_EQ(TenPower(-30), 1e-30);
}

TEST(Maths, NumberScanning) {
  struct Case { const char* text; int16_t answer; double value; } cases[] = {
      {"3.25", 0, 3.25}, {"-1e3xyz", 3, -1000.0}, {"  7", 0, 7.0}, {"12x", 1, 12.0}};
  for (const Case& c : cases) {
    char text[32];
    std::strcpy(text, c.text);
    double v;
    EXPECT_EQ(str2ext(text, &v), c.answer) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  char none[] = "abc";
  double v;
  str2ext(none, &v);
  EXPECT_TRUE(std::isnan(v));

  char comma[] = "3,5";
  EXPECT_EQ(Str2ExtWithSeparator(comma, &v, ','), 0);
  EXPECT_EQ(v, 3.5);
  EXPECT_STREQ(comma, "3.5");

  struct Short { const char* text; int16_t answer; } shorts[] = {
      {"32767", 0}, {"-32768", 1}, {"12x", 1}, {"-5.9", 0}};
  for (const Short& c : shorts) {
    char text[16];
    std::strcpy(text, c.text);
    int16_t s = 0;
    EXPECT_EQ(str2short(text, &s), c.answer) << c.text;
    if (c.answer == 0) {
      EXPECT_EQ(s, int16_t(std::trunc(std::atof(c.text)))) << c.text;
    }
  }
}

TEST(TextCompare, CollationOrdersAndIdenticalTextsAreEqual) {
  EXPECT_EQ(CIntcmp("apple", "apple"), 0);
  EXPECT_EQ(CIntcmp("apple", "banana"), -1);
  EXPECT_EQ(CIntcmp("banana", "apple"), 1);
  EXPECT_EQ(CIntcmp("a", "B"), -1);  // by the collation, not by byte value
  const unsigned char p1[] = "\x03" "abc";
  const unsigned char p2[] = "\x02" "ab";
  EXPECT_EQ(PIntcmp(p1, p2), 1);
  char upper[] = "mixed Case 9";
  MyUprString(upper);
  EXPECT_STREQ(upper, "MIXED CASE 9");
}

int gPolls = 0;
bool gHeld = false;
bool CountingCommandPeriod() {
  gPolls++;
  return gHeld;
}

TEST(UserBreak, PollsTheKeyboardAtMostOnceASecond) {
  fixtures::StartFakeClockAfterEarlierTests(0.0);  // past every earlier poll
  SetCommandPeriodTest(CountingCommandPeriod);
  gPolls = 0;
  gHeld = false;
  EXPECT_EQ(TermCheck(), 0);
  EXPECT_EQ(TermCheck(), 0);
  clk::AdvanceFake(0.9);
  EXPECT_EQ(TermCheck(), 0);
  EXPECT_EQ(gPolls, 1);
  clk::AdvanceFake(0.2);
  gHeld = true;
  EXPECT_EQ(TermCheck(), 1);
  EXPECT_EQ(TermCheck(), 1);  // a break does not put off the next poll
  EXPECT_EQ(gPolls, 3);
  SetCommandPeriodTest(CommandPeriod);  // back to the keyboard
  clk::UseRealTime();
}

TEST(Bytes, AppendHandleAnswersTwoWhenTheTargetCannotGrow) {
  Handle a = mem::HandleFromBytes("ab", 2), b = mem::HandleFromBytes("cde", 3);
  EXPECT_EQ(AppendHandle(a, b), 0);
  ASSERT_EQ(mem::GetSize(a), 5);
  EXPECT_EQ(std::memcmp(*a, "abcde", 5), 0);
  std::string big(1 << 16, 'x');
  Handle large = mem::HandleFromBytes(big.data(), int32_t(big.size()));
  mem::SetBudget(mem::BytesInUse());
  EXPECT_EQ(AppendHandle(a, large), 2);
  mem::SetBudget(SIZE_MAX);
  EXPECT_EQ(mem::GetSize(a), 5);
  EXPECT_EQ(AppendHandle(Handle(0x12345678u), b), 2);
  mem::DisposeHandle(a);
  mem::DisposeHandle(b);
  mem::DisposeHandle(large);
}

}  // namespace
