// A sequencer asked to read that cannot refuses, and touches neither stream.
#include "filelib/entry/sequencers.h"

#include <gtest/gtest.h>

#include "../fixtures.h"
#include "filelib/translate/translator.h"

using namespace QPIO;
using namespace fixtures;

namespace {

TEST(Sequencers, ThoseThatCannotReadRefuseToRead) {
  MacMemToCommonFSequencer writer;
  Sequencer headerless;
  for (Sequencer* s : {static_cast<Sequencer*>(&writer), &headerless}) {
    QPHandleStream src(HandleOf(Bytes(64, 0x11)), In(kPacking8), CommonFile());
    QPHandleStream dst(Out(kPacking2), MacMem());
    TranslationData td;
    QPFileInfo info;
    EXPECT_EQ(CodeOf([&] { s->TranslateIn(src, dst, td, info); }), kErrNeverCalled);
    EXPECT_EQ(src.GetMarker(), 0);
    EXPECT_EQ(dst.GetLength(), 0);
  }
}

}  // namespace
