#include "foundation/entry_fallback.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct Record {
  int16_t (*answer)(int16_t value, int* calls);
  void (*note)(int* calls);
};

int16_t Echo(int16_t value, int* calls) {
  ++*calls;
  return value;
}
void Note(int* calls) { ++*calls; }

TEST(EntryFallback, AMissingEntryAnswersTheCallersValueAndAPresentOneItsOwn) {
  int calls = 0;
  const Record none{};
  EXPECT_EQ(CallEntryOr(none, &Record::answer, -1, int16_t(5), &calls), -1);
  EXPECT_EQ(calls, 0);
  const Record some{Echo, Note};
  // A present entry's own 0 is its answer, not the fallback.
  EXPECT_EQ(CallEntryOr(some, &Record::answer, -1, int16_t(0), &calls), 0);
  EXPECT_EQ(calls, 1);
}

TEST(EntryFallback, CallEntryIfTellsAMissingEntryFromOneThatAnswersNothing) {
  int calls = 0;
  const Record none{};
  EXPECT_FALSE(CallEntryIf(none, &Record::note, &calls));
  EXPECT_FALSE(CallEntryIf(none, &Record::answer, int16_t(0), &calls).has_value());
  EXPECT_EQ(calls, 0);

  const Record some{Echo, Note};
  EXPECT_TRUE(CallEntryIf(some, &Record::note, &calls));
  const auto zero = CallEntryIf(some, &Record::answer, int16_t(0), &calls);
  ASSERT_TRUE(zero.has_value());
  EXPECT_EQ(*zero, 0);
  EXPECT_EQ(calls, 2);
}

}  // namespace
