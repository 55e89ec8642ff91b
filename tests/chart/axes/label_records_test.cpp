/*
 * Checks how inline codes are stripped from label text, with the shift codes and size percentage
 * they yield. One table of cases runs through both the byte and the UTF-16 routine, wrapped by
 * helpers that return the same structure, so the two must agree. The remaining tests cover the
 * default percentage, the output bounds and trailing blanks.
 */
#include "chart/axes/label_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Stripped {
  std::string text;
  std::vector<uint8_t> shifts;
  int16_t percent;
};

Stripped StripBytes(const std::string& in, bool returns) {
  // One element more than the input leaves room for the terminator; the X filling keeps a missing
  // one from passing as an empty text.
  std::vector<char> out(in.size() + 1, 'X');
  std::vector<uint8_t> shifts(in.size() + 1, 0);
  int16_t percent = -1;
  EXPECT_EQ(StripCodes(in.data(), int16_t(in.size()), out.data(), shifts.data(), &percent, returns), 1);
  std::string text(out.data());
  // One shift code per character kept, so the spare elements are cut off before comparing.
  shifts.resize(text.size());
  return {text, shifts, percent};
}

Stripped StripUnits(const std::string& in, bool returns) {
  std::u16string units(in.begin(), in.end());
  std::vector<uint16_t> out(units.size() + 1, 'X');
  std::vector<uint8_t> shifts(units.size() + 1, 0);
  int16_t percent = -1;
  StripUniCharCodes(reinterpret_cast<const uint16_t*>(units.data()), int16_t(units.size()), out.data(),
                    shifts.data(), &percent, returns);
  std::string text;
  for (size_t i = 0; out[i]; ++i) text.push_back(char(out[i]));
  shifts.resize(text.size());
  return {text, shifts, percent};
}

struct LabelCodes : ::testing::Test {
  void SetUp() override {
    // A default of 70 can be told apart from both full size and the percentages set by codes.
    gConfigScriptSize = 70;
    gFullSizeScripts = false;
  }
  void TearDown() override { gConfigScriptSize = 100; }
};

TEST_F(LabelCodes, StripToTextShiftsAndPercent) {
  // In the first case |- lowers the 2 (shift 2), |= returns to 0, |r becomes a return and |+
  // raises the 12 (shift 1). Without returns, |r writes no character but marks the next one with
  // 4, or nothing at the end of the text. The first nonzero digit sets the percentage: |3|7 gives
  // 30 and |0|4 gives 40, while |0 alone keeps 70.
  struct Case {
    const char* in;
    bool returns;
    const char* text;
    std::vector<uint8_t> shifts;
    int16_t percent;
  } cases[] = {
      {"H|-2|=O|r|+12", true, "H2O\r12", {0, 2, 0, 0, 1, 1}, 70},
      {"A|", false, "A", {0}, 70},
      {"a||b", false, "a|b", {0, 0, 0}, 70},
      {"a|\\b", false, "a\\b", {0, 0, 0}, 70},
      {"|x", false, "|x", {0, 0}, 70},
      {"|r", true, "\r", {0}, 70},
      {"|3|7x", false, "x", {0}, 30},
      {"|0x", false, "x", {0}, 70},
      {"|0|4x", false, "x", {0}, 40},
      {"x|+2|=3", false, "x23", {0, 1, 0}, 70},
      {"ab|rcd", false, "abcd", {0, 0, 4, 0}, 70},
      {"ab|r", false, "ab", {0, 0}, 70},
      {"|+|x", false, "|x", {1, 1}, 70},
      {"", false, "", {}, 70},
  };
  for (const Case& c : cases) {
    for (bool unicode : {false, true}) {
      Stripped s = unicode ? StripUnits(c.in, c.returns) : StripBytes(c.in, c.returns);
      EXPECT_EQ(s.text, c.text) << c.in << (unicode ? " as UTF-16" : "");
      EXPECT_EQ(s.shifts, c.shifts) << c.in;
      EXPECT_EQ(s.percent, c.percent) << c.in;
    }
  }
}

TEST_F(LabelCodes, DefaultPercentOutsideOneToHundredIsFull) {
  // Zero and values above 100 fall back to 100; 101 tests the upper edge.
  for (uint8_t config : {0, 150, 101}) {
    gConfigScriptSize = config;
    EXPECT_EQ(DefaultScriptSizePercent(), 100) << int(config);
  }
  gConfigScriptSize = 60;
  EXPECT_EQ(DefaultScriptSizePercent(), 60);
  gFullSizeScripts = true;
  EXPECT_EQ(DefaultScriptSizePercent(), 100);
  gFullSizeScripts = false;
}

TEST_F(LabelCodes, StripNeverWritesPastTheInputLength) {
  // A text of one long run of escapes and characters: the output and the
  // shift codes fit in the input's length plus the terminator.
  std::string in;
  // |q is not a code, so both characters stay and the output is as long as the input, 600 bytes,
  // the longest possible.
  for (int i = 0; i < 300; ++i) in += "|q";
  std::vector<char> out(in.size() + 2, '#');
  std::vector<uint8_t> shifts(in.size() + 2, 0xEE);
  // Elements 0 to 600 cover the text and its terminator; element 601 keeps its guard value in both
  // buffers.
  for (size_t i = 0; i <= in.size(); ++i) shifts[i] = 0;
  int16_t percent;
  StripCodes(in.data(), int16_t(in.size()), out.data(), shifts.data(), &percent, false);
  EXPECT_EQ(out[in.size() + 1], '#');
  EXPECT_EQ(shifts[in.size() + 1], 0xEE);
  EXPECT_EQ(std::string(out.data()), in);
}

TEST(LabelBlanks, TrailingSpacesAndReturnsAreNotCounted) {
  const char text[] = "ab \r \r";
  // The last four of the six characters are blanks or returns, which leaves 2. A length of 0 must
  // stay 0 and not step back before the text.
  int16_t length = 6;
  StripBlanks(text, &length);
  EXPECT_EQ(length, 2);
  length = 0;
  StripBlanks(text, &length);
  EXPECT_EQ(length, 0);
}

}  // namespace
