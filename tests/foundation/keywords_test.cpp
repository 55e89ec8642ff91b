#include "foundation/keywords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "resource_fixture.h"

namespace {

const std::vector<std::string> kWords = {"SUM", "average", "Cos", "max", "Abs", "min", "LOG", "exp"};

// A stored 'STRx' for kWords: byte offsets and item numbers in sorted order.
std::string SortedIndex(const std::vector<int>& order) {
  std::vector<int> offsets;
  int at = 2;
  for (const std::string& w : kWords) {
    offsets.push_back(at);
    at += 1 + int(w.size());
  }
  std::string data;
  for (int item : order) {
    int offset = offsets[size_t(item - 1)];
    data += {char(offset >> 8), char(offset & 0xFF), char(item >> 8), char(item & 0xFF)};
  }
  return data;
}

std::string P(const std::string& s) { return char(s.size()) + s; }
const unsigned char* U(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

TEST(Keywords, WordsAnswerTheirItemNumbers) {
  // 700 has its index built; 701 carries a sorted index; 702 one of the wrong size.
  fixture::ResourceFile file(
      "keywords.rsrc",
      {{res::kStringListType, 700, "", fixture::StringList(kWords)},
       {res::kStringListType, 701, "", fixture::StringList(kWords)},
       {res::FourCC("STRx"), 701, "", SortedIndex({5, 2, 3, 8, 7, 4, 6, 1})},
       {res::kStringListType, 702, "", fixture::StringList(kWords)},
       {res::FourCC("STRx"), 702, "", SortedIndex({5, 2, 3})}});
  for (int16_t id : {700, 701}) {
    SCOPED_TRACE(id);
    KeyControl table;
    ASSERT_EQ(InitKeywords(&table, id), 0);
    for (size_t i = 0; i < kWords.size(); i++) EXPECT_EQ(ResKeyword(&table, U(P(kWords[i]))), int16_t(i + 1));
    EXPECT_EQ(ResKeyword(&table, U(P("LOG"))), 7);
    EXPECT_EQ(ResKeyword(&table, U(P("sum"))), 1);  // letter case is no difference
    EXPECT_EQ(TokenKeyword(&table, "AVERAGE", 7), 2);
    EXPECT_EQ(ResKeyword(&table, U(P("median"))), 0);
    EXPECT_EQ(ResKeyword(&table, U(P(""))), 0);
    EXPECT_EQ(TokenKeyword(&table, "maxima", 3), 4);
    EXPECT_EQ(TokenKeyword(&table, "\0max", 4), 0);

    char buffer[256];
    EXPECT_EQ(GetKeyString(&table, buffer, 3), 0);
    EXPECT_STREQ(buffer, "Cos");
    EXPECT_EQ(GetKeyString(&table, buffer, 0), kResourcesMissing);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetKeyString(&table, buffer, 9), kResourcesMissing);
    DestroyKeywords(&table);
    EXPECT_FALSE(table.index);
  }
  KeyControl table;
  EXPECT_EQ(InitKeywords(&table, 702), kResourcesMissing);
  EXPECT_EQ(InitKeywords(&table, 703), kResourcesMissing);
  EXPECT_EQ(ResKeyword(&table, U(P("SUM"))), 0);
}

TEST(Keywords, EmptiedListsAndIndexesAreLoadedAgain) {
  fixture::ResourceFile file("reload.rsrc", {{res::kStringListType, 704, "", fixture::StringList(kWords)},
                                             {res::kStringListType, 705, "", fixture::StringList(kWords)},
                                             {res::FourCC("STRx"), 705, "", SortedIndex({5, 2, 3, 8, 7, 4, 6, 1})}});
  for (int16_t id : {704, 705}) {
    SCOPED_TRACE(id);
    KeyControl table;
    ASSERT_EQ(InitKeywords(&table, id), 0);
    Handle strings = table.strings, index = table.index;
    mem::Empty(strings);
    EXPECT_EQ(ResKeyword(&table, U(P("LOG"))), 7);
    ASSERT_TRUE(table.strings && *table.strings);
    EXPECT_FALSE(mem::IsHandle(strings));  // the emptied copy was given back
    mem::Empty(index);
    EXPECT_EQ(TokenKeyword(&table, "exp", 3), 8);
    ASSERT_TRUE(table.index && *table.index);
    EXPECT_FALSE(mem::IsHandle(index));
    char buffer[256];
    mem::Empty(table.strings);
    mem::Empty(table.index);
    EXPECT_EQ(GetKeyString(&table, buffer, 1), 0);
    EXPECT_STREQ(buffer, "SUM");
    DestroyKeywords(&table);
  }
}

TEST(Keywords, TokenStrings) {
  ASSERT_EQ(SKeyInit(), 0);
  ASSERT_TRUE(hTokenStrings);
  char buffer[256];
  EXPECT_EQ(GetIUTokenString(buffer, tokenLeftParen), 0);
  EXPECT_STREQ(buffer, "(");
  GetIUTokenString(buffer, tokenGreatEqual2);
  EXPECT_STREQ(buffer, ">=");
  GetIUTokenString(buffer, kLastToken + 1);  // outside the table
  EXPECT_STREQ(buffer, "");
  GetIUTokenString(buffer, -3);
  EXPECT_STREQ(buffer, "");

  char text[8] = "x";
  EXPECT_EQ(CatIUTokenString(text, sizeof text, tokenPi), 1);
  EXPECT_STREQ(text, "x\xB9");  // MacRoman pi
  std::strcpy(text, "2");
  CatUTF8TokenString(text, sizeof text, tokenPi);
  EXPECT_STREQ(text, "2\xCF\x80");
  CatUTF8TokenString(text, 7, tokenLessEqual2);
  CatUTF8TokenString(text, 7, tokenLessEqual2);  // bounded by the size
  EXPECT_STREQ(text, "2\xCF\x80<=<");
}

}  // namespace
