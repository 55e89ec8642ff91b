// Compiling formula text into code: the records written, the grammar's
// grouping, and the compile errors with their report.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "formula/compiler.h"
#include "formula/formatengine.h"
#include "formula/formula_code.h"
#include "foundation/fillhandle.h"
#include "foundation/handles.h"
#include "formula_fixture.h"
#include "locale_fixture.h"

namespace formula_test {
namespace {

using W = std::vector<uint16_t>;

class Compiler : public FormulaSheet {};

TEST_F(Compiler, WritesPostfixRecordsWithTheTokensAsWritten) {
  EXPECT_EQ(Words(Compile("A+B*C")),
            (W{0xFFFF, 0x0502, 0x0002, 0x0001, 0x8318, 0x0502, 0x0002, 0x0002, 0x831A,
                   0x0502, 0x0002, 0x0003, 0x8204, 0x8202, 0x8600, 0x0000}));
  // The space after the word A is taken up by the word; the one after '+' is
  // recorded as white space.
  EXPECT_EQ(Words(Compile("A + B")),
            (W{0xFFFF, 0x0502, 0x0002, 0x0001, 0x8318, 0x8401, 0x0502, 0x0002, 0x0002,
                   0x8202, 0x8600, 0x0000}));
  EXPECT_EQ(Words(Compile("A ==  b")),
            (W{0xFFFF, 0x0502, 0x0002, 0x0001, 0x8326, 0x8402, 0x0502, 0x0002, 0x0002,
                   0x8210, 0x8600, 0x0000}));
}

TEST_F(Compiler, EmptyTextGivesNoCodeAndNoReport) {
  for (const char* text : {"", "   ", " \t "}) {
    EXPECT_EQ(Compile(text), nullptr) << "'" << text << "'";
    EXPECT_EQ(Report(), nullptr);
  }
  EXPECT_TRUE(alerts_.empty());
}

TEST_F(Compiler, ColumnNamesAndOperandRecords) {
  // AA is column 27, ZZ 702; the keyword of column 0; a number constant.
  W aa = Words(Compile("aa"));
  ASSERT_EQ(aa.size(), 6u);
  EXPECT_EQ(aa[3], 27);
  EXPECT_EQ(Words(Compile("ZZ"))[3], 702);
  EXPECT_EQ(Words(Compile("Title"))[3], 0);
  W five = Words(Compile("5"));
  ASSERT_EQ(five.size(), 10u);
  EXPECT_EQ(five[1], 0x0501);
  EXPECT_EQ(five[2], 10);
  double v;
  std::memcpy(&v, &five[3], 8);
  EXPECT_EQ(v, 5.0);
  // A reference to the other sheet: sheet 2, column B.
  W other = Words(Compile("Data 2:B"));
  ASSERT_GE(other.size(), 5u);
  EXPECT_EQ(other[1], 0x0503);
  EXPECT_EQ(other[2], 4);
  EXPECT_EQ(other[3], 2);
  EXPECT_EQ(other[4], B);
  W quoted = Words(Compile("Data \"Data 1\":A"));
  ASSERT_GE(quoted.size(), 5u);
  EXPECT_EQ(quoted[3], 1);
}

TEST_F(Compiler, FunctionCallsRecordTheirArgumentLists) {
  // sin(A, B): start record 10, '(', list start, A, separator, B, ')', list
  // end with 2, then the long class 7 record pointing back at the start.
  W w = Words(Compile("sin(A,B)"));
  EXPECT_EQ(w, (W{0xFFFF, 0x8A0D, 0x8310, 0x8800, 0x0502, 0x0002, 0x0001, 0x9301, 0x0502,
                      0x0002, 0x0002, 0x8311, 0x8902, 0x070D, 0x0004, 0x0002, 0x0000, 0x8600,
                      0x0000}));
  // The second name of the secant, and a user function with its name.
  EXPECT_EQ(Words(Compile("sec(A)"))[1], 0x8A35);
  W user = Words(Compile("myfn()"));
  EXPECT_EQ(user[1], 0x14FF);
  EXPECT_EQ(user[2], 4);
}

TEST_F(Compiler, NamedConstantsAndDates) {
  W pi = Words(Compile("#pi"));
  EXPECT_EQ(pi[1], 0x8B42);
  EXPECT_EQ(Words(Compile("#sec"))[1], 0x8B18);
  W date = Words(Compile("@'1/2/2004'"));
  ASSERT_GE(date.size(), 7u);
  EXPECT_EQ(date[1], 0x0504);
  double seconds;
  std::memcpy(&seconds, &date[3], 8);
  EXPECT_EQ(seconds, Seconds1904(2004, 1, 2));
}

struct CompileError {
  const char* text;
  int16_t error;
  int32_t position;
};

TEST_F(Compiler, EachErrorIsReportedWithItsToken) {
  const std::string longNumber(300, '1');
  const CompileError cases[] = {
      {"A[1", 2821, 3},          {")", 2822, 0},           {"A+*B", 2822, 2},
      {"(A+B", 2824, 4},         {"x1", 2826, 0},          {"A = B", 2827, 2},
      {"A B", 2827, 2},          {"#foo", 2828, 1},        {"sin(A B)", 2830, 6},
      {"sin(A,)", 2830, 6},      {"Data \"Nope\":A", 2832, 11},
      {"Data 1 A", 2832, 7},     {"@5", 2833, 1},          {"@'hello'", 2834, 2},
      {"'open", 2822, 0},
  };
  for (const CompileError& c : cases) {
    alerts_.clear();
    EXPECT_EQ(Compile(c.text), nullptr) << c.text;
    const FormulaMessage* report = Report();
    ASSERT_NE(report, nullptr) << c.text;
    EXPECT_EQ(report->error, c.error) << c.text;
    EXPECT_EQ(int32_t(report->position), c.position) << c.text;
    EXPECT_EQ(int32_t(report->kind), kReportCompiling);
    EXPECT_EQ(report->sheet, 1);
    EXPECT_STRNE(report->message, "") << c.text;
    EXPECT_EQ(alerts_.size(), 1u) << c.text;
  }
  EXPECT_EQ(Compile(longNumber), nullptr);
  EXPECT_EQ(Report()->error, 2825);
}

// A word the compiler could not read is named in the message, and the
// message says how columns are named.
TEST_F(Compiler, AWordThatIsNotReadIsNamed) {
  const struct {
    const char* text;
    const char* word;
  } cases[] = {{"c3 = c1 * c2", "c3"}, {"A * zz9 + 1", "zz9"}, {"sin(A) / Speed2", "Speed2"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Compile(c.text), nullptr) << c.text;
    const FormulaMessage* report = Report();
    ASSERT_NE(report, nullptr) << c.text;
    EXPECT_EQ(report->error, 2826) << c.text;
    const std::string message = report->message;
    EXPECT_NE(message.find(std::string("\u201C") + c.word + "\u201D is not a column"), std::string::npos) << message;
    EXPECT_NE(message.find("letters"), std::string::npos) << message;
  }
  // What the columns' letters say computes.
  EXPECT_NE(Compile("C * B"), nullptr);
}

TEST_F(Compiler, NestingTooDeepIsAnErrorNotACrash) {
  EXPECT_NE(Compile(std::string(200, '(') + "A" + std::string(200, ')')), nullptr);
  EXPECT_EQ(Compile(std::string(300, '(') + "A" + std::string(300, ')')), nullptr);
  EXPECT_EQ(Report()->error, 2820);
  EXPECT_EQ(Compile(std::string(5000, '-') + "A"), nullptr);
  EXPECT_EQ(Report()->error, 2820);
  std::string powers = "2";
  for (int i = 0; i < 5000; i++) powers += "^2";
  EXPECT_EQ(Compile(powers), nullptr);
  EXPECT_EQ(Report()->error, 2820);
}

TEST_F(Compiler, TextTheEncodingCannotHoldIsAnErrorAtThatCharacter) {
  // U+4E00 has no MacRoman form: an error at its place, never the prefix.
  EXPECT_EQ(Compile("A+\xE4\xB8\x80"), nullptr);
  ASSERT_NE(Report(), nullptr);
  EXPECT_EQ(Report()->error, 2822);
  EXPECT_EQ(int32_t(Report()->position), 2);
  // Text MacRoman holds is compiled: the sheet "Donn\u00E9es" is found by its name.
  SheetRec* sheet = SheetAtIndex(GetCurrentNoteBook(), 1);
  const char name[] = "Donn\xC3\xA9" "es";
  sheet->name[0] = uint8_t(sizeof name - 1);
  std::memcpy(sheet->name + 1, name, sizeof name - 1);
  W w = Words(Compile(std::string("Data \"") + name + "\":B"));
  ASSERT_GE(w.size(), 4u);
  EXPECT_EQ(w[3], 2);
}

TEST_F(Compiler, MoreThan255ArgumentsAreRefused) {
  std::string args = "A";
  for (int i = 1; i < 255; i++) args += ",A";
  Handle code = Compile("sin(" + args + ")");
  ASSERT_NE(code, nullptr);
  DeleteHandle(code);
  EXPECT_EQ(Compile("sin(" + args + ",A)"), nullptr);
  EXPECT_EQ(Report()->error, 2841);
}

TEST_F(Compiler, ArgumentsAreSeparatedBySpacesWhereTheThousandsSeparatorIsOne) {
  StartFormatsIn("fr_FR");
  if (Intl0Byte(1) != ' ') GTEST_SKIP() << "no space separator in this locale's data";
  // 1,5 is one number; the space separates the arguments.
  W w = Words(Compile("sin(1,5 A)"));
  ASSERT_GE(w.size(), 15u);
  EXPECT_NE(std::find(w.begin(), w.end(), 0x8902), w.end());
  W three = Words(Compile("sin(A B C)"));
  EXPECT_NE(std::find(three.begin(), three.end(), 0x8903), three.end());
  StartFormatsIn("en_US");
}

class CurveFormulas : public FormulaSheet {
 protected:
  void SetUp() override {
    FormulaSheet::SetUp();
    ASSERT_NE(InitFillHandle(&table_, 92 * 4), nullptr);
  }
  void TearDown() override {
    DestroyFillHandle(&table_);
    FormulaSheet::TearDown();
  }
  tFIdentTable table_{};
};

TEST_F(CurveFormulas, AssignmentsDeclareTheirNames) {
  Handle code = Compile("p = 2; q = p*A", &table_, kIdentNumberKind);
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(IdentCount(&table_), 2);
  EXPECT_EQ(GetIdentIndex(&table_, "q"), 1);
  EXPECT_EQ(IdentAt(&table_, 0)->kind, kIdentNumberKind);
  std::vector<uint16_t> w = Words(code);
  // class 16 with the offset of its class 17 record, class 13, '='.
  EXPECT_EQ(w[1], 0x1000);
  int32_t end;
  std::memcpy(&end, &w[3], 4);
  EXPECT_EQ(w[size_t(end / 2)], 0x9100);
  EXPECT_EQ(w[5], 0x8D00);
  EXPECT_EQ(w[6], 0x8321);
  // A declared name is an identifier in a later formula: x1 is no column.
  EXPECT_EQ(Compile("x1"), nullptr);
  ASSERT_GE(IdentDeclare(&table_, "x1", 0), 0);
  W read = Words(Compile("x1 + 1", &table_));
  EXPECT_EQ(read[1], 0x8C02);
}

TEST_F(CurveFormulas, CurveModeErrors) {
  const struct {
    const char* text;
    int16_t error;
  } cases[] = {
      {"a = 1; a = 2", 2835}, {"1 = 2", 2837}, {"a = 1 b = 2", 2838}, {"a 1", 2840},
      {"a = sin(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21)", 2841},
      {"a = 1; 2", 2837},
  };
  for (const auto& c : cases) {
    EmptyFillHandle(&table_);
    EXPECT_EQ(Compile(c.text, &table_, 1), nullptr) << c.text;
    ASSERT_NE(Report(), nullptr) << c.text;
    EXPECT_EQ(Report()->error, c.error) << c.text;
  }
  EmptyFillHandle(&table_);
  EXPECT_EQ(Compile(std::string(64, 'n') + " = 1", &table_, 1), nullptr);
  EXPECT_EQ(Report()->error, 2836);
}

TEST_F(CurveFormulas, MoreThan256NamesAreRefused) {
  std::string text;
  for (int i = 0; i < 257; i++) text += (i ? ";v" : "v") + std::to_string(i) + "=1";
  EXPECT_EQ(Compile(text, &table_, 1), nullptr);
  EXPECT_EQ(Report()->error, 2839);
}

}  // namespace
}  // namespace formula_test
