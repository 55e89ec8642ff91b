// comp arithmetic in two 32-bit words, carries and borrows by hand, so that the
// results are exact over the whole 64-bit range.
#include "formula/comp_arithmetic.h"

// The exact value, rounded once to the nearest double. (The wide-to-double
// conversion of stored dates counts the high word in units of 2^32 - 1 and
// would be off by up to 2^31 here.)
double compToDouble(comp c) {
  return double(int64_t((uint64_t(uint32_t(c.hi)) << 32) | c.lo));
}

comp longToComp(int32_t n) { return comp{n < 0 ? -1 : 0, uint32_t(n)}; }

int16_t compZeroComp(comp c) {
  if (c.hi < 0) return -1;
  return (c.hi == 0 && c.lo == 0) ? 0 : 1;
}

comp compNegate(comp c) {
  uint32_t lo = ~c.lo + 1u;
  uint32_t hi = ~uint32_t(c.hi) + (lo == 0 ? 1u : 0u);
  return comp{int32_t(hi), lo};
}

bool compLessThan(comp a, comp b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }

bool compLessThanEqual(comp a, comp b) { return !compLessThan(b, a); }

comp compSub(comp a, comp b) {
  uint32_t lo = a.lo - b.lo;
  uint32_t borrow = a.lo < b.lo ? 1u : 0u;
  uint32_t hi = uint32_t(a.hi) - uint32_t(b.hi) - borrow;
  return comp{int32_t(hi), lo};
}

comp longToCompMultiply(int32_t a, int32_t b) {
  uint32_t ua = a < 0 ? 0u - uint32_t(a) : uint32_t(a);
  uint32_t ub = b < 0 ? 0u - uint32_t(b) : uint32_t(b);
  uint32_t a0 = ua & 0xFFFF, a1 = ua >> 16, b0 = ub & 0xFFFF, b1 = ub >> 16;
  uint32_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  // Column sums in 16-bit digits, each carrying into the next.
  uint32_t d0 = p00 & 0xFFFF;
  uint32_t c1 = (p00 >> 16) + (p01 & 0xFFFF) + (p10 & 0xFFFF);
  uint32_t d1 = c1 & 0xFFFF;
  uint32_t c2 = (c1 >> 16) + (p01 >> 16) + (p10 >> 16) + (p11 & 0xFFFF);
  uint32_t d2 = c2 & 0xFFFF;
  uint32_t c3 = (c2 >> 16) + (p11 >> 16);
  comp product{int32_t((c3 << 16) | d2), (d1 << 16) | d0};
  return ((a < 0) != (b < 0)) ? compNegate(product) : product;
}

bool compDivideIsInZeroToOne(comp a, comp b) {
  bool aNegative = a.hi < 0, bNegative = b.hi < 0;
  if (aNegative != bNegative) return false;
  if (aNegative) {
    a = compNegate(a);
    b = compNegate(b);
    // The most negative value has no positive form: compare as unsigned.
    uint32_t ah = uint32_t(a.hi), bh = uint32_t(b.hi);
    return ah != bh ? ah < bh : a.lo <= b.lo;
  }
  return compLessThanEqual(a, b);
}
