// comp arithmetic at the ends of the 64-bit range.
#include <gtest/gtest.h>

#include <cstdint>

#include "formula/comp_arithmetic.h"

namespace {

comp C(int64_t v) { return comp{int32_t(uint64_t(v) >> 32), uint32_t(uint64_t(v))}; }
int64_t V(comp c) { return int64_t((uint64_t(uint32_t(c.hi)) << 32) | c.lo); }

TEST(Comp, ProductsOfLongsAreExact) {
  struct {
    int32_t a, b;
  } cases[] = {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MAX},
               {INT32_MAX, -1},        {-65536, 65536},        {123456789, -987654},
               {0, INT32_MIN}};
  for (const auto& c : cases)
    EXPECT_EQ(V(longToCompMultiply(c.a, c.b)), int64_t(c.a) * int64_t(c.b)) << c.a << "*" << c.b;
  EXPECT_EQ(V(longToCompMultiply(INT32_MIN, INT32_MIN)), int64_t(1) << 62);
}

TEST(Comp, NegateSubtractAndCompareNearTheEnds) {
  EXPECT_EQ(V(compNegate(C(0))), 0);
  comp minusOne = compNegate(C(1));
  EXPECT_EQ(minusOne.hi, -1);
  EXPECT_EQ(minusOne.lo, 0xFFFFFFFFu);
  EXPECT_EQ(V(compNegate(C(INT64_MAX))), -INT64_MAX);
  EXPECT_EQ(V(compSub(C(INT64_MIN + 5), C(3))), INT64_MIN + 2);
  EXPECT_EQ(V(compSub(C(INT64_MAX), C(INT64_MAX - 1))), 1);
  EXPECT_EQ(V(compSub(C(0x100000000LL), C(1))), 0xFFFFFFFFLL);  // borrow from the low word
  EXPECT_TRUE(compLessThan(C(INT64_MIN), C(INT64_MAX)));
  EXPECT_TRUE(compLessThan(C(-1), C(0)));
  EXPECT_FALSE(compLessThan(C(0xFFFFFFFFLL), C(0xFFFFFFFELL)));
  EXPECT_TRUE(compLessThanEqual(C(INT64_MAX), C(INT64_MAX)));
  EXPECT_EQ(compZeroComp(C(INT64_MIN)), -1);
  EXPECT_EQ(compZeroComp(C(0)), 0);
  EXPECT_EQ(compZeroComp(C(1LL << 40)), 1);
  EXPECT_EQ(V(longToComp(-5)), -5);
  EXPECT_EQ(compToDouble(C(INT64_MIN)), -9223372036854775808.0);
  EXPECT_EQ(compToDouble(C((1LL << 53) + 1)), 9007199254740992.0);
  EXPECT_EQ(compToDouble(C(-4294967296LL)), -4294967296.0);
}

TEST(Comp, QuotientInZeroToOne) {
  struct {
    int64_t a, b;
    bool inside;
  } cases[] = {{0, -5, false}, {3, 3, true},  {-2, -4, true},  {0, 5, true},  {5, 3, false},
               {-1, 1, false}, {INT64_MIN, INT64_MIN, true},   {INT64_MIN + 1, INT64_MIN, true},
               {INT64_MIN, INT64_MIN + 1, false},              {INT64_MAX - 1, INT64_MAX, true}};
  for (const auto& c : cases)
    EXPECT_EQ(compDivideIsInZeroToOne(C(c.a), C(c.b)), c.inside) << c.a << "/" << c.b;
}

}  // namespace
