// The tick-list looper over a tick list of known entries.
#include <gtest/gtest.h>

#include <vector>

#include "chart/engine/chart_state.h"
#include "chart/kinds/3d/tick_looper.h"
#include "foundation/liststore.h"
#include "tests/chart/kinds/3d/three_d_fixture.h"

namespace {

class Looper : public TickListTest {
 protected:
  // Walks the list twice, with a reset between, and expects the same indices, so each case also
  // checks that a reset returns to the start. Walk returns indices into the stored item, not
  // positions among the entries that passed the filter.
  std::vector<int32_t> Walk(uint32_t flags, int16_t axis, int16_t skip, int16_t start, int16_t spacing) {
    TickListLooper l;
    EXPECT_EQ(InitTickListLooper(&l, flags, axis, skip, start, spacing), 0);
    std::vector<int32_t> out;
    TickListEntry e;
    for (int32_t i; (i = GetNextTickListEntry(&l, &e)) >= 0;) {
      // Store gives entry i the value i, so this shows that the entry copied out belongs to the
      // index returned.
      EXPECT_EQ(e.value.get(), double(i));
      out.push_back(i);
    }
    ResetTickListLooper(&l);
    std::vector<int32_t> again;
    for (int32_t i; (i = GetNextTickListEntry(&l, &e)) >= 0;) again.push_back(i);
    EXPECT_EQ(again, out);
    return out;
  }
};

TEST_F(Looper, FiltersHandOutWhatWasAskedFor) {
  Store(5, std::vector<bool>(7, true));
  Store(3, {true, false, true, false, true});
  struct Case {
    uint32_t flags;
    int16_t axis, skip, start, spacing;
    std::vector<int32_t> want;
  };
  // Start and skip count entries that pass the filter: on axis 3, start 1 passes over the major at
  // 0 and begins at 2. kLoopNotFirst drops entry 0 without shifting the pattern, so skip 1 gives
  // 2, 4, 6 and not 1, 3, 5.
  const Case cases[] = {
      {kLoopMajor, 3, 1, 0, 0, {0, 4}},                  // majors m0 m1 m2 at 0 2 4: m0, m2
      {kLoopMajor, 3, 0, 1, 0, {2, 4}},
      {kLoopMajor | kLoopMinor, 3, 0, 0, 0, {0, 1, 2, 3, 4}},
      {kLoopMinor, 3, 0, 0, 0, {1, 3}},
      {kLoopMajor, 5, 1, 0, 0, {0, 2, 4, 6}},
      {kLoopMajor, 5, 1, 1, 0, {1, 3, 5}},
      {kLoopMajor, 5, 0, 0, 3, {0, 3, 6}},
      {kLoopMajor | kLoopNotFirst, 5, 1, 0, 0, {2, 4, 6}},
      {kLoopMajor | kLoopNotLast, 5, 0, 0, 0, {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) EXPECT_EQ(Walk(c.flags, c.axis, c.skip, c.start, c.spacing), c.want) << c.flags;
}

TEST_F(Looper, EmptyAndMissingItemsAndTheDirectReads) {
  Store(5, {});
  TickListLooper l;
  ASSERT_EQ(InitTickListLooper(&l, kLoopMajor, 5, 0, 0, 0), 0);
  TickListEntry e{};
  EXPECT_EQ(GetNextTickListEntry(&l, &e), -1);
  EXPECT_EQ(GetFirstTickEntry(&l, &e), -1);
  // Nothing is stored for axis 1 yet, which is an error, while the empty item above initialises
  // and merely yields no entries.
  EXPECT_NE(InitTickListLooper(&l, kLoopMajor, 1, 0, 0, 0), 0);

  Store(1, {true, false, true});
  ASSERT_EQ(InitTickListLooper(&l, kLoopMajor, 1, 0, 0, 0), 0);
  // The top is the last index, not the count: 2 for three entries.
  EXPECT_EQ(GetTickEntryTop(&l), 2);
  EXPECT_EQ(GetLastTickEntry(&l, &e), 2);
  EXPECT_EQ(e.value.get(), 2);
  // Entry 1 is minor, yet a looper set to majors returns it: direct reads ignore the filter and
  // check only the range 0 to 2.
  EXPECT_EQ(GetTickEntry(&l, &e, 1), 1);
  EXPECT_EQ(GetTickEntry(&l, &e, 3), -1);
  EXPECT_EQ(GetTickEntry(&l, &e, -1), -1);
}

TEST_F(Looper, AScatterKindWalksTheOtherHorizontalItem) {
  Store(1, {true, true});
  Store(3, {true, true, true});
  theGeneral.kind = 16;
  TickListLooper l;
  ASSERT_EQ(InitTickListLooper(&l, kLoopMajor, 3, 0, 0, 0), 0);
  // Axis 3 was asked for, but top 1 matches the two entries of axis 1; axis 3's own three would
  // give 2.
  EXPECT_EQ(GetTickEntryTop(&l), 1);
}

}  // namespace
