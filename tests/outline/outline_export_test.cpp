// Outline text export and the items of printed pages.
#include <gtest/gtest.h>

#include <string>

#include "notebook_outline.h"
#include "drawkit/update_area.h"
#include "outline/outline_export.h"
#include "outline_builder.h"

namespace {

constexpr uint32_t T = kOutlineTitle, B = kOutlineBullet, S = kOutlineSelected;

class OutlineExport : public outline_test::NotebookOutline {
 protected:
  std::string Export(bool all, int16_t* first = nullptr, int16_t* last = nullptr) {
    int16_t a = -1, b = -1;
    Handle text = CopyPageToText(0, all, 0, &a, &b);
    if (first) *first = a;
    if (last) *last = b;
    std::string out(*text, size_t(mem::GetSize(text)));
    DeleteHandle(text);
    return out;
  }
};

TEST_F(OutlineExport, ItemsBecomeTabIndentedLines) {
  Build({{"A", 0, T}, {"B", 1, B}, {"C", 2, B}});
  EXPECT_EQ(Export(true), "A\r\tB\r\t\tC\r");
  OutlineItemAt(gOut, 2)->level = 40;
  EXPECT_EQ(Export(true), "A\r\tB\r" + std::string(31, '\t') + "C\r");
  Handle page = CopyTextPage(0, OutlinerId(), 0);
  EXPECT_EQ(mem::GetSize(page), 2 + 3 + 33);
  DeleteHandle(page);
}

TEST_F(OutlineExport, TheSelectedRunAndItsDeeperItems) {
  Build({{"one", 0, T}, {"two", 0, T}, {"three", 0, T | S}, {"four", 1, B}, {"five", 0, T}});
  int16_t first = -1, last = -1;
  EXPECT_EQ(Export(false, &first, &last), "three\r\tfour\r");
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 3);
  EXPECT_EQ(GetSelectedFamily(), 2);
}

class OutlinePaging : public ::testing::Test {
 protected:
  void TearDown() override {
    DeleteHandle(gOut);
    gOut = nullptr;
  }
  // The items of page n of 100-point pages: first and last, or -1, -1.
  std::pair<int, int> PageItems(int16_t n) {
    Rect page{0, 0, 100, 200};
    int16_t first = -1, last = -1;
    int16_t none = GetOutlineItems(0, n, &page, &first, &last);
    return none ? std::pair<int, int>{-1, -1} : std::pair<int, int>{first, last};
  }
};

TEST_F(OutlinePaging, PagesTakeTheItemsThatFitAndEveryItemIsPrintedOnce) {
  const int32_t pt = 0x100;
  // Heights 40, 40, 250, 30, 50 (hidden), 30: the third is taller than a page.
  gOut = outline_test::MakeOutline({{1, 0, T, 0, 40 * pt}, {2, 1, B, 0, 40 * pt}, {3, 0, T, 0, 250 * pt},
                                     {4, 1, B, 0, 30 * pt}, {5, 2, B | kOutlineHidden, 0, 50 * pt},
                                     {6, 1, B, 0, 30 * pt}});
  EXPECT_EQ(PageItems(1), (std::pair<int, int>{0, 1}));
  // The tall item is alone on its page, which starts at its top.
  EXPECT_EQ(PageItems(2), (std::pair<int, int>{2, 2}));
  EXPECT_EQ(LUpdateRect.top, 80 * pt);
  // The items after it are not lost behind it.
  EXPECT_EQ(PageItems(3), (std::pair<int, int>{3, 5}));
  EXPECT_EQ(LUpdateRect.top, 330 * pt);
  EXPECT_EQ(PageItems(4), (std::pair<int, int>{-1, -1}));  // past the end
  EXPECT_EQ(PageItems(9), (std::pair<int, int>{-1, -1}));

  // A page rectangle whose top falls inside an item starts with that item.
  LargeRect page{60 * pt, 0, 160 * pt, 200 * pt};
  int16_t first = -1, last = -1;
  ASSERT_EQ(GetItemsForPage(gOut, &first, &last, &page), 1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(page.top, 40 * pt);
  EXPECT_EQ(last, 1);
}

}  // namespace
