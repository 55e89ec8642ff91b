// The store of item texts: packed texts under item IDs, read back whole or
// as their plain characters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/liststore.h"
#include "outline/outline_texts.h"
#include "outline_builder.h"
#include "text/packed_text.h"
#include "tests/support/fixtures.h"
#include "text/text_layout.h"

namespace {

class OutlineTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    TXInit();
    MakeUtilityTX();
    list = NewListHandle(kListSorted);
    outline = outline_test::MakeOutline({});
    OutlineHeader(outline)->textList = list.ref;
  }
  void TearDown() override {
    DeleteHandle(list);
    DeleteHandle(outline);
    TXShutdown();
  }
  // Stores a TX of the text under the ID.
  void Store(int16_t id, const std::string& text) {
    TxRect rects{{0, 0x1700, 0x7D0000, 0x18F00}, {0, 0x1700, 0x7D0000, 0x18F00}};
    TxHandle tx = TXNew(0, &rects, nullptr, nullptr);
    ASSERT_EQ(TXSet(tx, text.data(), int32_t(text.size())), 1);
    ASSERT_EQ(SetTxItem(id, tx, list), 1);
    TXDispose(tx);
  }
  std::string Plain(int16_t id) {
    const char* text = nullptr;
    int16_t length = -1;
    if (!JustGetText(outline, id, &text, &length)) {
      EXPECT_EQ(text, nullptr);
      EXPECT_EQ(length, 0);
      return "<none>";
    }
    return std::string(text, size_t(length));
  }

  Handle list = nullptr, outline = nullptr;
};

TEST_F(OutlineTexts, AStoredTextComesBackWhole) {
  Store(3, "Sales by region");
  TxHandle tx = GetTxItem(0, 3, list);
  ASSERT_TRUE(tx);
  TxRecord rec = **tx;
  EXPECT_EQ(int32_t(rec.length), 16);  // the closing space included
  EXPECT_EQ(std::string(*Handle(rec.text), size_t(rec.length)), "Sales by region ");
  EXPECT_EQ(int32_t(rec.rects.view.left), 0x1700);
  TXDispose(tx);
  EXPECT_FALSE(GetTxItem(0, 4, list));
  Store(3, "Costs");  // storing again replaces it
  EXPECT_EQ(Plain(3), "Costs");
}

TEST_F(OutlineTexts, PlainCharactersAreReadInPlace) {
  Store(1, "North");
  Store(2, "");
  EXPECT_EQ(Plain(1), "North");
  EXPECT_EQ(Plain(2), "");
  EXPECT_EQ(Plain(5), "<none>");
  EXPECT_EQ(Plain(0), "<none>");
  EXPECT_EQ(Plain(-1), "<none>");
}

TEST_F(OutlineTexts, OlderAndDamagedPackedTexts) {
  // Version 2: a 22-byte head and 98 bytes of record, the blocks from 120.
  fixtures::Bytes old(120, 0);
  old[0] = 2;
  fixtures::Put<int32_t>(old, 18, 4);  // text size
  const char text[] = "Old ";
  old.insert(old.end(), text, text + 4);
  ASSERT_EQ(SetListItem(list, 0, 7, old.data(), int32_t(old.size())), 0);
  EXPECT_EQ(Plain(7), "Old");

  Store(8, "Whole");
  Handle packed = GetListItemHandle(list, 0, 8);
  fixtures::Bytes bytes = fixtures::HandleBytes(packed);
  DeleteHandle(packed);
  struct Damage {
    size_t at;
    int32_t value;
  } damages[] = {{22, 1 << 20}, {22, -1}, {6, 1 << 30}, {6, -8}, {18, 0x7FFFFFFF}};
  for (const Damage& d : damages) {
    fixtures::Bytes broken = bytes;
    fixtures::Put<int32_t>(broken, d.at, d.value);
    ASSERT_EQ(SetListItem(list, 0, 9, broken.data(), int32_t(broken.size())), 0);
    EXPECT_EQ(Plain(9), "<none>") << d.at << " " << d.value;
  }
  fixtures::Bytes shortHead(bytes.begin(), bytes.begin() + 100);
  ASSERT_EQ(SetListItem(list, 0, 9, shortHead.data(), int32_t(shortHead.size())), 0);
  EXPECT_EQ(Plain(9), "<none>");
  fixtures::Bytes later = bytes;
  later[0] = 9;  // a version above 3
  ASSERT_EQ(SetListItem(list, 0, 9, later.data(), int32_t(later.size())), 0);
  EXPECT_EQ(Plain(9), "<none>");
}

}  // namespace
