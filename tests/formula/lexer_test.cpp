// The shared lexer under the option sets of its users.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/lexer.h"
#include "locale_fixture.h"
#include "tests/foundation/edition_fixture.h"

namespace {

constexpr uint16_t kFormulaOptions = 0x723;
constexpr uint16_t kScannerOptions = 0x209;

struct Tok {
  int16_t kind;
  std::string text;
  bool operator==(const Tok& o) const { return kind == o.kind && text == o.text; }
};

std::ostream& operator<<(std::ostream& os, const Tok& t) {
  return os << "{" << t.kind << " '" << t.text << "'}";
}

// Every token up to the end of the text; the start's error in *error.
std::vector<Tok> Lexed(std::string& text, uint16_t options, int capacity = 100,
                       int16_t* error = nullptr) {
  std::vector<LexToken> list(static_cast<size_t>(capacity));
  Lex.block.source = text.data();
  Lex.block.sourceLength = int32_t(text.size());
  Lex.block.tokenList = list.data();
  Lex.block.tokenLength = capacity;
  Lex.block.tokenCount = 0;
  int16_t err = StartGetAToken(options);
  if (error) *error = err;
  std::vector<Tok> out;
  for (int guard = 0; guard < 10000 && Lex.current.kind != kTokEndOfText; guard++) {
    if (Lex.current.kind < kTokNone) break;
    out.push_back({Lex.current.kind, std::string(Lex.current.position, size_t(Lex.current.length))});
    GetAToken();
  }
  return out;
}

std::vector<Tok> Lexed(const char* text, uint16_t options) {
  std::string s = text;
  return Lexed(s, options);
}

TEST(Lexer, NumbersWithDecimalsAndExponents) {
  StartFormatsIn("en_US");
  EXPECT_EQ(Lexed("1.5E-3", kFormulaOptions), (std::vector<Tok>{{200, "1.5E-3"}}));
  EXPECT_EQ(Lexed("15E+3", kFormulaOptions), (std::vector<Tok>{{200, "15E+3"}}));
  EXPECT_EQ(Lexed("15e+3", kFormulaOptions), (std::vector<Tok>{{200, "15e+3"}}));  // any case
  EXPECT_EQ(Lexed(".5", kFormulaOptions), (std::vector<Tok>{{12, ".5"}}));
  EXPECT_EQ(Lexed("12+3.25", kFormulaOptions),
            (std::vector<Tok>{{5, "12"}, {24, "+"}, {12, "3.25"}}));
  EXPECT_EQ(Lexed("2E-x", kFormulaOptions), (std::vector<Tok>{{0, "2E-x"}}));
  EXPECT_EQ(Lexed("a<=b<>c", kFormulaOptions),
            (std::vector<Tok>{{4, "a"}, {34, "<="}, {4, "b"}, {31, "<"}, {32, ">"}, {4, "c"}}));
  EXPECT_EQ(Lexed("&|", kFormulaOptions), (std::vector<Tok>{{0, "&"}, {0, "|"}}));
}

TEST(Lexer, CommaIsTheDecimalTokenInGerman) {
  StartFormatsIn("de_DE");
  EXPECT_EQ(decimalToken, 45);
  EXPECT_EQ(Lexed("1,5", kFormulaOptions), (std::vector<Tok>{{12, "1,5"}}));
  EXPECT_EQ(Lexed("a , b", 0), (std::vector<Tok>{{4, "a"}, {45, ","}, {4, "b"}}));
  StartFormatsIn("en_US");
  EXPECT_EQ(decimalToken, 46);
}

TEST(Lexer, IdentifiersAndFunctionNames) {
  StartFormatsIn("en_US");
  EXPECT_EQ(Lexed("a_1' + f (x)", kLexIdentifiers),
            (std::vector<Tok>{{4, "a_1'"}, {24, "+"}, {202, "f"}, {16, "("}, {4, "x"},
                              {17, ")"}}));
  EXPECT_EQ(Lexed("#abc #", 0x0008), (std::vector<Tok>{{203, "#abc"}, {69, "#"}}));
}

TEST(Lexer, LiteralsTabsAndWhiteSpace) {
  StartFormatsIn("en_US");
  EXPECT_EQ(Lexed("\"ab c\"", kScannerOptions),
            (std::vector<Tok>{{2, "\""}, {9, "ab c"}, {3, "\""}}));
  std::string open = "x 'abc";
  int16_t err = 0;
  Lexed(open, kLexApostropheLiterals, 100, &err);
  EXPECT_EQ(err, kLexOpenLiteral);
  // Streaming: the tokens before the literal, then the error as a kind.
  std::vector<Tok> tokens = Lexed(open, kFormulaOptions, 100, &err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(tokens, (std::vector<Tok>{{4, "x"}}));  // the identifier takes up the blank
  EXPECT_EQ(Lex.current.kind, -kLexOpenLiteral);
  EXPECT_EQ(Lexed("a\t\t b", 0x0002),
            (std::vector<Tok>{{4, "a"}, {206, "\t\t "}, {206, "\t\t "}, {4, "b"}}));
  std::string tabs = "a\tb";
  EXPECT_EQ(Lexed(tabs, 0x0005), (std::vector<Tok>{{4, "a"}, {1, " "}, {4, "b"}}));
  EXPECT_EQ(tabs, "a b");
}

TEST(Lexer, StreamingRefillsAFullTokenList) {
  StartFormatsIn("en_US");
  std::string text;
  for (int i = 0; i < 401; i++) text += "a+";
  text += "z";
  std::vector<Tok> tokens = Lexed(text, kFormulaOptions, 400);
  ASSERT_EQ(tokens.size(), 803u);
  EXPECT_EQ(tokens[400], (Tok{4, "a"}));
  EXPECT_EQ(tokens[401], (Tok{24, "+"}));
  EXPECT_EQ(tokens.back(), (Tok{4, "z"}));
  EXPECT_EQ(ResetGetAToken(0), kLexResetStreaming);
}

TEST(Lexer, PlatformTokenizerGivesNewlinesEscapesAndLiterals) {
  StartFormatsIn("en_US");
  EXPECT_EQ(Lexed("dd\\-'x'\n#", 0x0941),
            (std::vector<Tok>{{4, "dd"}, {10, "\\"}, {25, "-"}, {2, "'"}, {9, "x"}, {3, "'"},
                              {6, "\n"}, {69, "#"}}));
  EXPECT_EQ(Lexed("a & b // note", 0x4800),
            (std::vector<Tok>{{4, "a"}, {57, "&"}, {4, "b"}}));
}

// "表" in Shift-JIS: its second byte is a backslash.
TEST(Lexer, DoubleByteCharactersOnlyInTheJapaneseScript) {
  StartFormatsIn("en_US");
  const char kWord[] = "\x95\x5C" "a+1";
  EXPECT_FALSE(IsDBCSLeadByte(kWord, 0));
  EXPECT_EQ(Lexed(kWord, 0),
            (std::vector<Tok>{{0, "\x95"}, {0, "\\"}, {4, "a"}, {24, "+"}, {5, "1"}}));
  fixture::JapaneseEdition edition;
  EXPECT_TRUE(IsDBCSLeadByte(kWord, 0));
  EXPECT_FALSE(IsDBCSLeadByte(kWord, 1));
  EXPECT_FALSE(IsDBCSLeadByte("\xA0", 0));  // a one-byte kana range byte
  EXPECT_EQ(Lexed(kWord, 0), (std::vector<Tok>{{4, "\x95\x5C" "a"}, {24, "+"}, {5, "1"}}));
}

TEST(Lexer, StringsAreBounded) {
  char out[256] = "";
  std::string big(300, 'x');
  LexToken t{4, big.data(), 300, 0};
  TokenToString(out, &t);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(AppendToString(out, &t), 1);
  EXPECT_EQ(std::string(out).size(), 255u);
}

}  // namespace
