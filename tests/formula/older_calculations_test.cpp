// Older column calculations translated into formula code, and run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "formula/executor.h"
#include "formula/formula_code.h"
#include "formula/older_calculations.h"
#include "foundation/handles.h"
#include "formula_fixture.h"

namespace formula_test {
namespace {

class OlderCalculations : public FormulaSheet {
 protected:
  // A record of 64 bytes with its kind and the given fields.
  Handle Record(int16_t kind) {
    Handle h = NewZeroHandle(64);
    Put16(h, kCalcKindAt, kind);
    records_.push_back(h);
    return h;
  }
  static void Put16(Handle h, int32_t at, int16_t v) { std::memcpy(*h + at, &v, 2); }
  static void PutDouble(Handle h, int32_t at, double v) { std::memcpy(*h + at, &v, 8); }
  static void Source(Handle h, int16_t sheet, int16_t column) {
    Put16(h, kCalcSheetAt, sheet);
    Put16(h, kCalcColumnAt, column);
  }
  // The records of code up to and including its end word.
  static std::vector<uint16_t> Records(Handle code) {
    std::vector<uint16_t> words;
    for (int32_t at = 0;; at += 2) {
      uint16_t w;
      std::memcpy(&w, *code + at, 2);
      words.push_back(w);
      if (w == 0 && words.size() > 1 && words[words.size() - 2] == 0x8600) break;
    }
    return words;
  }
  void TearDown() override {
    for (Handle h : records_) DeleteHandle(h);
    FormulaSheet::TearDown();
  }
  std::vector<Handle> records_;
};

TEST_F(OlderCalculations, DegreesBecomeRadiansInsideTheFunction) {
  Handle r = Record(kCalcSinDegrees);
  Source(r, 1, A);
  Handle code = ConvertCalcToFormula(r, 1, B);
  ASSERT_NE(code, nullptr);
  double d180 = 180;
  uint16_t w180[4];
  std::memcpy(w180, &d180, 8);
  EXPECT_EQ(Records(code),
            (std::vector<uint16_t>{0xFFFF, 0x8A0D, 0x8310, 0x8800, 0x0502, 0x0002, A, 0x831A,
                                   0x8B42, 0x8204, 0x831D, 0x0501, 10, w180[0], w180[1], w180[2],
                                   w180[3], 0, 0x8205, 0x8311, 0x8901, 0x870D, 0x8600, 0}));
  SetColumn(A, {30, 90});
  ASSERT_EQ(ExecuteFormula(code, nullptr, nullptr, 1, B), 0);
  EXPECT_DOUBLE_EQ(Get(B, 1).value, 0.5);
  EXPECT_DOUBLE_EQ(Get(B, 2).value, 1.0);
  DeleteHandle(code);
}

TEST_F(OlderCalculations, ASumOfColumnsGroupsFromTheLeft) {
  Handle r = Record(kCalcSum);
  Put16(r, kCalcOperandCountAt, 3);
  for (int16_t i = 0; i < 3; i++) {
    Put16(r, kCalcOperandsAt + 8 * i, 1);
    Put16(r, kCalcOperandsAt + 8 * i + 2, int16_t(A + i));
  }
  Handle code = ConvertCalcToFormula(r, 1, D);
  ASSERT_NE(code, nullptr);
  std::vector<uint16_t> w = Records(code);
  // A, '+', B, add, '+', C, add.
  EXPECT_EQ(w, (std::vector<uint16_t>{0xFFFF, 0x0502, 2, A, 0x8318, 0x0502, 2, B, 0x8202,
                                       0x8318, 0x0502, 2, C, 0x8202, 0x8600, 0}));
  SetColumn(A, {1, 2});
  SetColumn(B, {10, 20});
  SetColumn(C, {100, 200});
  ASSERT_EQ(ExecuteFormula(code, nullptr, nullptr, 1, D), 0);
  EXPECT_EQ(Get(D, 2).value, 222);
  DeleteHandle(code);
  // A source on another sheet is written with its sheet.
  Put16(r, kCalcOperandsAt, 2);
  code = ConvertCalcToFormula(r, 1, D);
  EXPECT_EQ(Records(code)[1], 0x0503);
  DeleteHandle(code);
}

TEST_F(OlderCalculations, TranslationsOfTheOtherKinds) {
  Handle power = Record(kCalcPower);
  Source(power, 1, A);
  PutDouble(power, kCalcConstantAt, 2);
  Handle percent = Record(kCalcPercent);
  Source(percent, 1, A);
  Handle filter = Record(kCalcFilter);
  Source(filter, 1, A);
  Put16(filter, kCalcCondition1At, 2);  // A > 1
  PutDouble(filter, kCalcValue1At, 1);
  SetColumn(A, {1, 3});
  const struct {
    Handle record;
    double row2;
  } cases[] = {{power, 9}, {percent, 0.03}};
  for (const auto& c : cases) {
    Handle code = ConvertCalcToFormula(c.record, 1, B);
    ASSERT_NE(code, nullptr);
    ASSERT_EQ(ExecuteFormula(code, nullptr, nullptr, 1, B), 0);
    EXPECT_DOUBLE_EQ(Get(B, 2).value, c.row2);
    DeleteHandle(code);
  }
  // A filter with one condition is a two-argument call of function 21.
  Handle code = ConvertCalcToFormula(filter, 1, B);
  std::vector<uint16_t> w = Records(code);
  EXPECT_EQ(w[w.size() - 4], 0x8902);
  EXPECT_EQ(w[w.size() - 3], 0x8715);
  DeleteHandle(code);
  // Frequencies within bounds name the bounds option as a constant.
  Handle bounds = Record(kCalcFreqBounds);
  Put16(bounds, kCalcFlagsAt, kCalcBoundsOption);
  code = ConvertCalcToFormula(bounds, 1, B);
  w = Records(code);
  EXPECT_NE(std::find(w.begin(), w.end(), 0x8B26), w.end());
  DeleteHandle(code);
}

TEST_F(OlderCalculations, FaultyRecordsTranslateToNothingOrToRejectedCode) {
  Handle dates = Record(kCalcDateFill);
  Put16(dates, kCalcUnitAt, 8);
  EXPECT_EQ(ConvertCalcToFormula(dates, 1, B), nullptr);
  Handle badCondition = Record(kCalcFilter);
  Put16(badCondition, kCalcCondition1At, 7);
  EXPECT_EQ(ConvertCalcToFormula(badCondition, 1, B), nullptr);
  Handle shortRecord = NewZeroHandle(4);
  records_.push_back(shortRecord);
  Put16(shortRecord, kCalcKindAt, kCalcSinDegrees);
  EXPECT_EQ(ConvertCalcToFormula(shortRecord, 1, B), nullptr);
  // A kind outside 1 to 28: no operand, which the run rejects.
  Handle unknown = Record(29);
  Handle code = ConvertCalcToFormula(unknown, 1, B);
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(Records(code), (std::vector<uint16_t>{0xFFFF, 0x8600, 0}));
  EXPECT_EQ(ExecuteFormula(code, nullptr, nullptr, 1, B), 2851);
  DeleteHandle(code);
}

}  // namespace
}  // namespace formula_test
