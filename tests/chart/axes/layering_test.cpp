// Moving every element of a part to the end or the start of the list.
#include "chart/axes/layering.h"
#include "chart/engine/chart_state.h"
#include "tests/chart/axes/axes_fixture.h"

namespace {

using Layering = AxesTest;

TEST_F(Layering, APartMovesToTheEndInItsOrderAndTheRestKeepTheirs) {
  const int16_t parts[] = {-11, -45, -11, 45, -11, -45};
  for (int16_t i = 0; i < 6; i++) {
    int16_t n = NewElement(0, &theEHH);
    ElementAt(theEHH, n)->partId = parts[i];
    // The creation index goes into seriesId, so the order can be read back even among elements
    // that share a part.
    ElementAt(theEHH, n)->seriesId = i;
  }
  auto order = [&] {
    std::vector<int16_t> s;
    for (const ElementRec* e : Elements()) s.push_back(e->seriesId);
    return s;
  };
  // The sign of the part is ignored: elements 1, 3 and 5 carry -45, 45 and -45, and all three move
  // as one block.
  MoveToLast(45);
  EXPECT_EQ(order(), (std::vector<int16_t>{0, 2, 4, 1, 3, 5}));
  MoveToFirst(45);
  EXPECT_EQ(order(), (std::vector<int16_t>{1, 3, 5, 0, 2, 4}));
  // No element carries 99, so the list keeps its order.
  MoveToLast(99);
  EXPECT_EQ(order(), (std::vector<int16_t>{1, 3, 5, 0, 2, 4}));
}

TEST_F(Layering, AnEmptyListStaysEmpty) {
  MoveToLast(45);
  MoveToFirst(45);
  EXPECT_TRUE(Elements().empty());
}

}  // namespace
