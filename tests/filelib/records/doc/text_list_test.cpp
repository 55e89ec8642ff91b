// The packed-text list of outliners and drawing pages: its head checked
// against the block, and a failing item leaving the source at the block's end.
#include <gtest/gtest.h>

#include <cstring>

#include "filelib/records/doc/text_list.h"
#include "tests/filelib/records/record_fixtures.h"

using namespace recfix;

namespace {

// A Mac memory sorted-id list of items of the given sizes, each filled with
// its id; itemCount overrides the head's count when not negative.
Bytes List(const std::vector<Bytes>& items, int itemCount = -1) {
  Bytes b(16, 0);
  b[4] = 1;
  Put(b, 8, uint16_t(itemCount < 0 ? items.size() : size_t(itemCount)));
  Put(b, 10, int16_t(1));
  size_t offset = 16 + 6 * items.size();
  for (size_t i = 0; i < items.size(); i++) {
    Put(b, 16 + 6 * i, int16_t(i + 1));
    Put(b, 18 + 6 * i, int32_t(offset));
    offset += items[i].size();
  }
  for (const Bytes& item : items) b.insert(b.end(), item.begin(), item.end());
  Put(b, 0, int32_t(b.size()));
  return b;
}

int32_t Translate(const Bytes& stored, int32_t size, int32_t* marker, Bytes* out = nullptr) {
  Reader src(MacMem(), stored);
  Writer dst(Common7());
  TranslationData td;
  const int32_t err = CodeOf([&] { TranslatePackedTextList(src.stream, dst.stream, size, td); });
  *marker = src.stream.GetMarker();
  if (out) *out = dst.bytes();
  return err;
}

}  // namespace

TEST(PackedTextList, ShortItemsAreCopiedAndTheSourceEndsAtTheBlock) {
  // Items below the packed-text minimum are copied byte for byte; an empty
  // item is left alone.
  const Bytes list = List({Bytes(10, 0x11), Bytes(), Bytes(4, 0x33)});
  Bytes stored = list;
  stored.insert(stored.end(), 6, 0xAA);  // the block holds more than the list
  int32_t marker = 0;
  Bytes common;
  ASSERT_EQ(Translate(stored, int32_t(stored.size()), &marker, &common), 0);
  EXPECT_EQ(marker, int32_t(stored.size()));
  Bytes back;
  Reader src(Common7(), common);
  Writer dst(MacMem());
  TranslationData td;
  TranslatePackedTextList(src.stream, dst.stream, int32_t(common.size()), td);
  EXPECT_EQ(dst.bytes(), list);
}

TEST(PackedTextList, BadHeadsAndItemsFailWithTheSourceAtTheBlockEnd) {
  // A packed text whose ruler reads beyond its 2-byte ruler block.
  Bytes badText(170, 0);
  badText[0] = 3;
  Put(badText, 6, int32_t(2));
  struct Case {
    const char* what;
    Bytes list;
    int32_t size;
    int32_t error;
  };
  const Bytes good = List({Bytes(10, 1)});
  const Case cases[] = {
      {"entry table beyond the list's end", List({Bytes(10, 1)}, 40), int32_t(good.size()), kErrBadStoredSize},
      {"list longer than its block", good, int32_t(good.size()) - 2, kErrBadStoredSize},
      {"block smaller than a list head", good, 12, kErrBadStoredSize},
      // The ruler is refused before it is read, as too small for its record.
      {"a packed text whose ruler does not fit its block", List({Bytes(4, 1), badText}),
       int32_t(List({Bytes(4, 1), badText}).size()), kErrBadStoredSize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes stored = c.list;
    stored.resize(stored.size() + 8, 0x55);
    int32_t marker = 0;
    EXPECT_EQ(Translate(stored, c.size, &marker), c.error);
    EXPECT_EQ(marker, c.size);
  }
}
