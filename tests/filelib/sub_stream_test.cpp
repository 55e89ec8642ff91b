// A sub-stream holder deletes the streams a parent made for a block, never
// the parent itself, and nothing it has released.
#include "filelib/streams/sub_stream.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/filelib/fixtures.h"

using namespace fixtures;

namespace {

int gDeleted = 0;

struct CountedStream : QPHandleStream {
  CountedStream() : QPHandleStream(Out(kPacking2), MacMem()) {}
  ~CountedStream() override { gDeleted++; }
};

TEST(SubStream, OwnsWhatTheParentMadeAndBorrowsTheParent) {
  gDeleted = 0;
  QPHandleStream parent(Out(kPacking2), MacMem());
  {
    SubStream sub(parent);
    sub.Hold(new CountedStream);
    sub.Hold(new CountedStream);  // the first goes now
    EXPECT_EQ(gDeleted, 1);
  }
  EXPECT_EQ(gDeleted, 2);

  {
    CountedStream self;  // a parent that translates a block in place
    {
      SubStream sub(self);
      sub.Hold(&self);
    }
    EXPECT_EQ(gDeleted, 2);
  }
  EXPECT_EQ(gDeleted, 3);

  std::unique_ptr<QPStream> finalized;
  {
    SubStream sub(parent);
    sub.Hold(new CountedStream);
    finalized.reset(sub.Release());
    EXPECT_FALSE(sub);
  }
  EXPECT_EQ(gDeleted, 3);
}

}  // namespace
