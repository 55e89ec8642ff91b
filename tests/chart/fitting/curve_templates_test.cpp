// Curve templates: the stored bytes of a curve file, reading back the parts
// asked for, and refusing files that do not fit their bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chart/fitting/curve_templates.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"

namespace {

std::vector<uint8_t> Bytes(Handle h) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(*h);
  return std::vector<uint8_t>(p, p + mem::GetSize(h));
}

Handle FromBytes(const std::vector<uint8_t>& bytes) {
  Handle h = mem::NewHandle(int32_t(bytes.size()));
  if (!bytes.empty()) std::memcpy(*h, bytes.data(), bytes.size());
  return h;
}

uint32_t Big32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
uint16_t Big16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] << 8 | b[at + 1]); }

CurveTemplateTexts Texts() {
  CurveTemplateTexts t;
  t.formula = "y=a*x";  // 5 bytes
  t.variable = std::string("\x01x", 2);
  t.parameters = "a = 1";
  t.report = "0:";
  return t;
}

// The file's bytes of the texts.
std::vector<uint8_t> FileOf(const CurveTemplateTexts& t) {
  Handle list = MakeCurveTemplate(t);
  EXPECT_TRUE(list);
  EXPECT_EQ(SwapUserCurve(list, 0), 0);
  std::vector<uint8_t> b = Bytes(list);
  DeleteHandle(list);
  return b;
}

TEST(CurveTemplates, TheFileHoldsABigEndianListWithTheHeaderItemFirst) {
  const std::vector<uint8_t> b = FileOf(Texts());
  ASSERT_GE(b.size(), 16u);
  EXPECT_EQ(Big32(b, 0), b.size());  // the list's size
  EXPECT_EQ(b[4], 1);                 // list type 1
  EXPECT_EQ(Big16(b, 6), 2);          // flags
  const uint16_t count = Big16(b, 8);
  EXPECT_EQ(count, 5);  // no constants item
  EXPECT_EQ(Big16(b, 10), 6);  // the highest id
  std::vector<int16_t> ids;
  for (uint16_t i = 0; i < count; i++) ids.push_back(int16_t(Big16(b, 16 + 6 * i)));
  EXPECT_EQ(ids, (std::vector<int16_t>{1, 2, 3, 5, 6}));
  const uint32_t header = Big32(b, 18), formula = Big32(b, 24), name = Big32(b, 30);
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + header, b.begin() + header + 6),
            (std::vector<uint8_t>{0xB9, 0xFD, 0x20, 0x64, 0x01, 0x00}));
  EXPECT_EQ(name - formula, 6u);  // 5 bytes made even with a space
  EXPECT_EQ(std::string(b.begin() + formula, b.begin() + formula + 6), "y=a*x ");
}

TEST(CurveTemplates, LoadingAppliesOnlyTheChosenPartsAndKeepsMissingOnes) {
  Handle list = FromBytes(FileOf(Texts()));
  ASSERT_EQ(SwapUserCurve(list, 1), 0);
  CurveTemplateTexts all;
  ASSERT_EQ(ReadCurveTemplate(list, kDefaultCurveLoadDoFlags, &all), 0);
  EXPECT_EQ(all.formula, "y=a*x ");
  EXPECT_EQ(all.variable, "x");
  EXPECT_EQ(all.parameters, "a = 1 ");
  EXPECT_FALSE(all.has[4]);  // no constants: the pane keeps its text
  CurveTemplateTexts formulaOnly;
  ASSERT_EQ(ReadCurveTemplate(list, DialogBitsToDoFlags(0x1) | 0x1, &formulaOnly), 0);
  EXPECT_TRUE(formulaOnly.has[2]);
  EXPECT_FALSE(formulaOnly.has[3] || formulaOnly.has[5] || formulaOnly.has[6]);
  DeleteHandle(list);
  // The dialog's boxes carry items 2 to 5; the header check and the report
  // do not pass through them.
  EXPECT_EQ(DoFlagsToDialogBits(0x3F), 0xFu);
  EXPECT_EQ(DialogBitsToDoFlags(0xF), 0x1Eu);
  EXPECT_EQ(DialogBitsToDoFlags(DoFlagsToDialogBits(0x4)), 0x4u);
}

TEST(CurveTemplates, DamagedFilesAreRefusedAndLeftAsTheyCame) {
  const std::vector<uint8_t> good = FileOf(Texts());
  struct { const char* what; std::vector<uint8_t> bytes; } cases[] = {
      {"empty", {}},
      {"short", std::vector<uint8_t>(good.begin(), good.begin() + 10)},
      {"cut", std::vector<uint8_t>(good.begin(), good.end() - 2)},
      {"count beyond the list", good},
      {"offset beyond the list", good},
      {"list type", good},
  };
  cases[3].bytes[8] = 0x7F;
  cases[4].bytes[18 + 6] = 0x7F;
  cases[5].bytes[4] = 2;
  for (const auto& c : cases) {
    Handle h = FromBytes(c.bytes);
    EXPECT_EQ(SwapUserCurve(h, 1), 4042) << c.what;
    EXPECT_EQ(Bytes(h), c.bytes) << c.what;
    DeleteHandle(h);
  }
  // A well-formed list whose header item has another magic.
  CurveTemplateTexts t = Texts();
  Handle list = MakeCurveTemplate(t);
  const uint8_t other[6] = {1, 2, 3, 4, 1, 0};
  ASSERT_EQ(SetListItem(list, 0, 1, other, 6), 0);
  CurveTemplateTexts out;
  EXPECT_EQ(ReadCurveTemplate(list, 0x1, &out), 4042);
  DeleteHandle(list);
}

}  // namespace
