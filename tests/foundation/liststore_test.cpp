#include "foundation/liststore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>

#include "foundation/handles.h"

namespace {

tListHead Head(Handle h, int32_t list) {
  tListHead head;
  std::memcpy(&head, *h + list, sizeof head);
  return head;
}

void PutHead(Handle h, int32_t list, const tListHead& head) {
  std::memcpy(*h + list, &head, sizeof head);
}

int32_t BXEntry(Handle h, int32_t list, int i) {
  int32_t v;
  std::memcpy(&v, *h + list + 16 + 4 * i, 4);
  return v;
}

std::string Item(Handle h, int32_t list, int16_t id) {
  char buffer[256] = {};
  int32_t size = GetItemSize(h, list, id);
  if (!size || GetListItem(h, list, id, buffer, size)) return "<absent>";
  return std::string(buffer, strnlen(buffer, size_t(size)));
}

void Set(Handle h, int32_t list, int16_t id, const std::string& text) {
  ASSERT_EQ(SetListItem(h, list, id, text.data(), int32_t(text.size())), 0) << id;
}

TEST(ListStore, FirstItemOfAnEmptyRangeList) {
  Handle h = NewListHandle(kListRange);
  EXPECT_EQ(NewItemOffset(h, 0, 5, 3), 20);
  tListHead head = Head(h, 0);
  EXPECT_EQ(head.endOffset, 24);
  EXPECT_EQ(head.firstItemID, 5);
  EXPECT_EQ(head.itemCount, 1);
  EXPECT_EQ(GetItemSize(h, 0, 5), 4);
  EXPECT_EQ(NewItemOffset(h, 0, 5, 2), 0);
  EXPECT_EQ(ListError, kListItemExists);
  EXPECT_EQ(NewItemOffset(h, 0, 6, 0), 0);
  EXPECT_EQ(ListError, kListBadSize);
  DeleteHandle(h);
}

TEST(ListStore, RangeListExtendsAndTrimsItsTable) {
  Handle h = NewListHandle(kListRange);
  Set(h, 0, 5, "five");
  Set(h, 0, 6, "six!");
  Set(h, 0, 7, "7777");
  int32_t at5 = GetItemOffset(h, 0, 5);
  int32_t at6 = GetItemOffset(h, 0, 6);

  // Id 2 before the range: three entries at the front (3 and 4 absent).
  Set(h, 0, 2, "tw");
  EXPECT_EQ(Head(h, 0).firstItemID, 2);
  EXPECT_EQ(Head(h, 0).itemCount, 6);
  EXPECT_EQ(GetItemOffset(h, 0, 2), at5 + 12);
  EXPECT_EQ(GetItemOffset(h, 0, 6), at6 + 12 + 2);
  EXPECT_EQ(BXEntry(h, 0, 1), 0);
  EXPECT_EQ(GetItemOffset(h, 0, 3), 0);
  EXPECT_EQ(ListError, kListNoItem);
  EXPECT_EQ(Item(h, 0, 6), "six!");

  // Clearing 2 trims three entries; then with 6 gone clearing 5 trims two.
  ASSERT_EQ(ClearListItem(h, 0, 2), 0);
  EXPECT_EQ(Head(h, 0).firstItemID, 5);
  ASSERT_EQ(ClearListItem(h, 0, 6), 0);
  ASSERT_EQ(ClearListItem(h, 0, 5), 0);
  EXPECT_EQ(Head(h, 0).firstItemID, 7);
  EXPECT_EQ(Head(h, 0).itemCount, 1);
  EXPECT_EQ(Item(h, 0, 7), "7777");
  EXPECT_EQ(ListSanity(h, 0, true), 0);
  DeleteHandle(h);
}

TEST(ListStore, RangeListDeleteAndInsertRenumber) {
  Handle h = NewListHandle(kListRange);
  for (int16_t id = 1; id <= 4; id++) Set(h, 0, id, std::string(size_t(id), char('a' + id - 1)));
  ASSERT_EQ(DeleteListItem(h, 0, 2), 0);  // 3 and 4 move down
  EXPECT_EQ(Item(h, 0, 2), "ccc");
  EXPECT_EQ(Item(h, 0, 3), "dddd");
  ASSERT_EQ(InsertListItem(h, 0, 1, "new", 3), 0);  // everything moves up
  EXPECT_EQ(Item(h, 0, 1), "new");
  EXPECT_EQ(Item(h, 0, 2), "a");
  EXPECT_EQ(Item(h, 0, 4), "dddd");
  EXPECT_EQ(ListSanity(h, 0, true), 0);
  EXPECT_EQ(DeleteListItem(h, 0, 0), kListBadID);
  EXPECT_EQ(DeleteListItem(h, 0, 9), kListNoItem);
  DeleteHandle(h);
}

TEST(ListStore, SortedListClearedToEmptyStartsAfresh) {
  Handle h = NewListHandle(kListSorted);
  Set(h, 0, 9, "nine");
  Set(h, 0, 3, "th");
  EXPECT_EQ(GetLastID(h, 0), 9);
  ASSERT_EQ(ClearListItem(h, 0, 9), 0);
  EXPECT_EQ(GetLastID(h, 0), 3);
  ASSERT_EQ(ClearListItem(h, 0, 3), 0);
  tListHead head = Head(h, 0);
  EXPECT_EQ(head.endOffset - head.emptyBytes, 16);
  EXPECT_EQ(head.itemCount, 0);
  EXPECT_EQ(head.firstItemID, 0);
  EXPECT_EQ(NewItemOffset(h, 0, 4, 6), 22);
  EXPECT_EQ(GetItemSize(h, 0, 4), 6);
  DeleteHandle(h);
}

TEST(ListStore, OperationsRefusedByIdOrKind) {
  Handle bs = NewListHandle(kListSorted);
  Handle bx = NewListHandle(kListRange);
  Set(bs, 0, 1, "x");
  Set(bx, 0, 1, "x");
  std::string before(*bs, size_t(mem::GetSize(bs)));
  EXPECT_EQ(SetListItem(bs, 0, -1, "y", 1), kListBadID);
  EXPECT_EQ(std::string(*bs, size_t(mem::GetSize(bs))), before);
  EXPECT_EQ(DeleteListItem(bs, 0, 1), kListNotForSorted);
  EXPECT_EQ(InsertListItem(bs, 0, 1, "y", 1), kListNotForSorted);
  int16_t id = 0;
  EXPECT_EQ(GetNthOffset(bx, 0, 1, &id), 0);
  EXPECT_EQ(ListError, kListNotForRange);
  EXPECT_EQ(SquashTerminalIDs(bx, 0), kListNotForRange);
  EXPECT_EQ(NewListItem(bx, 0, kListRange, 3), 0);
  EXPECT_EQ(ListError, kListBadID);
  EXPECT_EQ(GetItemOffset(Handle(0x40000002u), 0, 1), 0);
  EXPECT_EQ(ListError, kListBadHandle);

  tListHead locked = Head(bx, 0);
  locked.flags = 1;
  PutHead(bx, 0, locked);
  EXPECT_EQ(SetListItem(bx, 0, 2, "long enough to grow", 19), kListLocked);
  DeleteHandle(bs);
  DeleteHandle(bx);
}

TEST(ListStore, SubListsNestAndIterate) {
  Handle h = NewListHandle(kListSorted);
  Set(h, 0, 1, "top");
  int32_t a = NewListItem(h, 0, kListRange, -1);
  ASSERT_GT(a, 0);
  EXPECT_EQ(GetListType(h, 0, -1), kListRange);
  Set(h, a, 2, "two");
  Set(h, a, 1, "one");
  // Iteration from 0 visits the positive ids only, never the heritage record.
  int16_t id = 0;
  std::string seen;
  while (int32_t off = GetNextOffset(h, a, &id)) seen += std::to_string(id) + ":" + std::string(*h + a + off, 3) + " ";
  EXPECT_EQ(seen, "1:one 2:two ");
  // From -32768 the sub-lists are visited too.
  int32_t b = a + NewListItem(h, a, kListSorted, -5);
  id = -32768;
  ASSERT_TRUE(GetNextOffset(h, a, &id));
  EXPECT_EQ(id, -5);

  // Five levels are allowed, a sixth is refused.
  int32_t level = b;
  for (int16_t depth = 3; depth <= 5; depth++) {
    int32_t off = NewListItem(h, level, kListSorted, int16_t(-depth));
    ASSERT_GT(off, 0) << depth;
    level += off;
  }
  EXPECT_EQ(NewListItem(h, level, kListSorted, -9), 0);
  EXPECT_EQ(ListError, kListTooDeep);
  EXPECT_EQ(Item(h, 0, 1), "top");
  EXPECT_EQ(ListSanity(h, 0, true), 0);
  DeleteHandle(h);
}

TEST(ListStore, DeepGrowthClimbsByBlockingUnitsWithOneResize) {
  Handle h = NewListHandle(kListSorted);
  int32_t a = NewListItem(h, 0, kListSorted, -1);
  int32_t b = a + NewListItem(h, a, kListSorted, -2);
  Set(h, b, 1, "abcdef");
  // Give the inner list 4 empty bytes and the others larger growth units.
  tListHead inner = Head(h, b);
  ASSERT_EQ(SetItemSize(h, b, 1, 10), 0);
  ASSERT_EQ(SetItemSize(h, b, 1, 6), 0);
  inner = Head(h, b);
  ASSERT_EQ(inner.emptyBytes, 4);
  SetListBlockingFactor(h, a, 64);
  SetListBlockingFactor(h, 0, 256);
  int32_t topEmpty = Head(h, 0).emptyBytes;
  int32_t sizeBefore = mem::GetSize(h);

  ASSERT_EQ(SetItemSize(h, b, 1, 16), 0);  // grows by 10 with 4 empty
  EXPECT_EQ(Head(h, b).endOffset, inner.endOffset + 6);
  EXPECT_EQ(Head(h, b).emptyBytes, 0);
  EXPECT_EQ(Head(h, a).emptyBytes, 64 - 6);
  EXPECT_EQ(mem::GetSize(h), sizeBefore + 256);
  EXPECT_EQ(Head(h, 0).emptyBytes, topEmpty + 256 - 64);
  EXPECT_EQ(std::string(*h + b + GetItemOffset(h, b, 1), 6), "abcdef");
  EXPECT_EQ(ListSanity(h, 0, true), 0);
  DeleteHandle(h);
}

TEST(ListStore, DataBehindTheTopListMovesWithIt) {
  Handle h = NewListHandle(kListSorted);
  const char trailer[] = "GRID";
  ASSERT_EQ(mem::AppendBytes(h, trailer, 4), kNoErr);
  Set(h, 0, 1, std::string(100, 'x'));
  int32_t end = Head(h, 0).endOffset;
  ASSERT_EQ(mem::GetSize(h), end + 4);
  EXPECT_EQ(std::string(*h + end, 4), "GRID");
  DeleteHandle(h);
}

TEST(ListStore, SquashRenumbersSortedIds) {
  Handle h = NewListHandle(kListSorted);
  for (int16_t id : {20, 3, 9}) Set(h, 0, id, "v" + std::to_string(id));
  Handle map = SquashSparseList(h, 0);
  ASSERT_TRUE(map);
  ASSERT_EQ(mem::GetSize(map), 40);
  const int16_t* slots = reinterpret_cast<const int16_t*>(*map);
  for (int i = 0; i < 20; i++) {
    int16_t expected = i == 2 ? 1 : i == 8 ? 2 : i == 19 ? 3 : 0;
    EXPECT_EQ(slots[i], expected) << i;
  }
  EXPECT_EQ(GetLastID(h, 0), 3);
  EXPECT_EQ(Item(h, 0, 1), "v3");
  EXPECT_EQ(Item(h, 0, 3), "v20");
  int16_t id;
  ASSERT_TRUE(GetNthOffset(h, 0, 2, &id));
  EXPECT_EQ(id, 2);
  DeleteHandle(map);

  Handle bx = NewListHandle(kListRange);
  Set(bx, 0, 3, "a");
  Set(bx, 0, 5, "b");
  std::string before(*bx, size_t(mem::GetSize(bx)));
  EXPECT_EQ(SquashSparseList(bx, 0), nullptr);
  EXPECT_EQ(std::string(*bx, size_t(mem::GetSize(bx))), before);
  DeleteHandle(h);
  DeleteHandle(bx);
}

int16_t CompareText(const void* key, const void* item) {
  return int16_t(std::strcmp(static_cast<const char*>(key), static_cast<const char*>(item)));
}

TEST(ListStore, BinarySearchAnswersIdOrInsertionPoint) {
  Handle h = NewListHandle(kListRange);
  for (int16_t id = 1; id <= 3; id++) Set(h, 0, id, std::string(1, char('b' + 2 * id)) + '\0');
  EXPECT_EQ(BSearchList(h, 0, CompareText, "f"), 2);
  EXPECT_EQ(BSearchList(h, 0, CompareText, "e"), -2);
  EXPECT_EQ(BSearchList(h, 0, CompareText, "z"), -4);
  DeleteHandle(h);
}

// The walk of a sorted list ends at the entry of its last id: what stands
// behind it is not read, so it passes however it looks.
TEST(ListStore, TheSanityWalkOfASortedListEndsAtItsLastId) {
  Handle h = NewListHandle(kListSorted);
  for (int16_t id : {5, 6, 7}) Set(h, 0, id, "item");
  tListHead x = Head(h, 0);
  x.firstItemID = 6;
  PutHead(h, 0, x);
  EXPECT_EQ(ListSanity(h, 0, true), 0);
  // The third entry's id made 3, out of order: behind the last id, unread.
  const int16_t three = 3;
  std::memcpy(*h + 16 + 2 * 6, &three, 2);
  EXPECT_EQ(ListSanity(h, 0, true), 0);
  DeleteHandle(h);
}

// Damage to stored fields is answered with the check's error number; nothing is
// read or written outside the block (the sanitizer build watches for that).
TEST(ListStore, DamagedListsAnswerTheirErrorNumbers) {
  struct Case {
    const char* what;
    uint8_t type;
    void (*damage)(Handle h);
    int16_t expected;
  } cases[] = {
      {"type byte", kListRange, [](Handle h) { (*h)[4] = 7; }, kListTypeBad},
      {"odd end", kListRange, [](Handle h) { tListHead x = Head(h, 0); x.endOffset -= 1; PutHead(h, 0, x); }, kListEndOdd},
      {"end beyond block", kListSorted, [](Handle h) { tListHead x = Head(h, 0); x.endOffset += 4000; PutHead(h, 0, x); }, kListEndBeyondBlock},
      {"empty bytes", kListSorted, [](Handle h) { tListHead x = Head(h, 0); x.emptyBytes = x.endOffset; PutHead(h, 0, x); }, kListEmptyNotBelowEnd},
      {"count", kListRange, [](Handle h) { tListHead x = Head(h, 0); x.itemCount = 5000; PutHead(h, 0, x); }, kBXTableTooLong},
      {"BX entry odd", kListRange, [](Handle h) { (*h)[20] += 1; }, kBXOffsetOdd},
      {"BX entry beyond", kListRange, [](Handle h) { int32_t v = 1 << 20; std::memcpy(*h + 20, &v, 4); }, kBXOffsetBeyondEnd},
      {"BS ids", kListSorted, [](Handle h) { int16_t v = 5; std::memcpy(*h + 22, &v, 2); }, kBSIDsNotIncreasing},
      {"BS entry in table", kListSorted, [](Handle h) { int32_t v = 18; std::memcpy(*h + 18, &v, 4); }, kBSOffsetInTable},
      {"BS id above the last", kListSorted, [](Handle h) { tListHead x = Head(h, 0); x.firstItemID = 4; PutHead(h, 0, x); }, kBSIDAboveLast},
  };
  for (const Case& c : cases) {
    Handle h = NewListHandle(c.type);
    Set(h, 0, 5, "five");
    Set(h, 0, 6, "six");
    ASSERT_EQ(ListSanity(h, 0, true), 0);
    c.damage(h);
    EXPECT_EQ(ListSanity(h, 0, true), c.expected) << c.what;
    char buffer[8];
    int16_t err = GetListItem(h, 0, 6, buffer, 8);
    if (err != 0) {
      EXPECT_EQ(ListError, err) << c.what;
    }
    SetListItem(h, 0, 6, "longer text here", 16);
    DeleteHandle(h);
  }
}

TEST(ListStore, ListOffsetOutsideTheBlockIsRefused) {
  Handle h = NewListHandle(kListSorted);
  Set(h, 0, 1, "x");
  EXPECT_EQ(GetItemOffset(h, 1 << 20, 1), 0);
  EXPECT_EQ(ListError, kListBadType);
  EXPECT_EQ(NewItemOffset(h, -16, 1, 4), 0);
  DeleteHandle(h);
}

// Random edits of lists and sub-lists against a plain model.
TEST(ListStore, RandomEditsMatchAModel) {
  std::mt19937 rng(1234);
  for (uint8_t type : {kListRange, kListSorted}) {
    Handle h = NewListHandle(kListSorted);
    int32_t sub = NewListItem(h, 0, type, -3);
    ASSERT_GT(sub, 0);
    std::map<int16_t, std::string> top, inner;
    for (int step = 0; step < 3000; step++) {
      bool inSub = rng() % 2;
      int32_t list = inSub ? GetItemOffset(h, 0, -3) : 0;
      auto& model = inSub ? inner : top;
      int16_t id = int16_t(1 + rng() % 40);
      if (rng() % 3 == 0) {
        int16_t err = ClearListItem(h, list, id);
        EXPECT_EQ(err, model.count(id) ? 0 : kListNoItem);
        model.erase(id);
      } else {
        std::string text(size_t(1 + rng() % 30), char('a' + rng() % 26));
        Set(h, list, id, text);
        model[id] = text;
      }
      ASSERT_EQ(ListSanity(h, 0, true), 0) << step;
    }
    int32_t list = GetItemOffset(h, 0, -3);
    for (auto& [id, text] : top) EXPECT_EQ(Item(h, 0, id), text);
    for (auto& [id, text] : inner) EXPECT_EQ(Item(h, list, id), text);
    EXPECT_EQ(GetLastID(h, list), inner.empty() ? 0 : inner.rbegin()->first);
    DeleteHandle(h);
  }
}

// Held appends leave the bytes that writing each item at once leaves: the
// same random edits (rising appends of odd and even sizes, rewrites at the
// same and at other sizes, clears that leave free bytes, data behind the
// list, a blocking factor that pads) go to a held list and a plain one, and
// every answer and, once written, every byte but the free ones agree.
TEST(ListStore, HeldAppendsLeaveTheBytesOfAppendsOneByOne) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    std::mt19937 rng(seed);
    Handle held = NewListHandle(kListSorted), plain = NewListHandle(kListSorted);
    if (seed == 3) {
      for (Handle h : {held, plain}) ASSERT_EQ(mem::AppendBytes(h, "GRID", 4), kNoErr);
    }
    if (seed == 4) {
      for (Handle h : {held, plain}) SetListBlockingFactor(h, 0, 64);
    }
    int16_t next = 1;
    for (int step = 0; step < 600; step++) {
      HoldListAppends(held);
      const unsigned what = rng() % 20;
      const int16_t old = int16_t(1 + rng() % next);
      if (what < 14 || next == 1) {
        std::string text(size_t(1 + rng() % 40), char('a' + step % 26));
        for (Handle h : {held, plain}) Set(h, 0, next, text);
        next++;
      } else if (what < 17) {
        const int32_t size = GetItemSize(plain, 0, old);
        const std::string text(size_t(what == 16 ? 1 + rng() % 40 : std::max(size - 1, 1)), 'R');
        for (Handle h : {held, plain}) SetListItem(h, 0, old, text.data(), int32_t(text.size()));
      } else if (what == 17) {
        EXPECT_EQ(ClearListItem(held, 0, old), ClearListItem(plain, 0, old));
      } else {
        EXPECT_EQ(GetLastID(held, 0), GetLastID(plain, 0));
      }
      EXPECT_EQ(Item(held, 0, old), Item(plain, 0, old)) << seed << " " << step;
      EXPECT_EQ(GetItemSize(held, 0, int16_t(next - 1)), GetItemSize(plain, 0, int16_t(next - 1)));
    }
    ASSERT_EQ(FlushListAppends(), 0);
    EXPECT_EQ(ListSanity(held, 0, true), 0);
    const tListHead a = Head(held, 0), b = Head(plain, 0);
    ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << seed;
    ASSERT_EQ(mem::GetSize(held), mem::GetSize(plain));
    const int32_t live = a.endOffset - a.emptyBytes;
    EXPECT_EQ(std::memcmp(*held, *plain, size_t(live)), 0) << seed;
    EXPECT_EQ(std::memcmp(*held + a.endOffset, *plain + a.endOffset, size_t(mem::GetSize(held) - a.endOffset)), 0);
    DeleteHandle(held);
    DeleteHandle(plain);
  }
}

// Held items are written before any call that needs the list as it is,
// which ends the hold, and holding another block writes the first block's.
TEST(ListStore, HeldItemsAreWrittenBeforeTheListIsUsedOtherwise) {
  Handle a = NewListHandle(kListSorted), b = NewListHandle(kListSorted);
  HoldListAppends(a);
  Set(a, 0, 1, "one");
  Set(a, 0, 2, "two");
  EXPECT_EQ(Head(a, 0).itemCount, 0);  // held
  EXPECT_EQ(Item(a, 0, 2), "two");
  EXPECT_EQ(GetLastID(a, 0), 2);
  EXPECT_EQ(GetListCount(a, 0), 2);  // written first
  EXPECT_EQ(Head(a, 0).itemCount, 2);
  Set(a, 0, 3, "three");
  EXPECT_EQ(Head(a, 0).itemCount, 3);  // the hold has ended
  HoldListAppends(a);
  Set(a, 0, 4, "four");
  HoldListAppends(b);
  EXPECT_EQ(Head(a, 0).itemCount, 4);
  Set(b, 0, 5, "five");
  EXPECT_EQ(ListSanity(b, 0, true), 0);
  EXPECT_EQ(Head(b, 0).itemCount, 1);
  EXPECT_EQ(FlushListAppends(), 0);
  EXPECT_EQ(Item(a, 0, 4), "four");
  EXPECT_EQ(Item(b, 0, 5), "five");
  DeleteHandle(a);
  DeleteHandle(b);
}

}  // namespace
