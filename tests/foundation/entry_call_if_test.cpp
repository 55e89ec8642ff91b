#include "foundation/entry_call_if.h"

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

// A present entry that answers nothing or 0 is told from a missing one.
TEST(EntryCallIf, TellsAMissingEntryFromOneThatAnswersNothingOrZero) {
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
  EXPECT_EQ(*CallEntryIf(some, &Record::answer, int16_t(7), &calls), 7);
  EXPECT_EQ(calls, 3);
}

}  // namespace
