// The styled-text record: making, setting and freeing a TX, working areas.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/text/text_fixture.h"
#include "text/packed_text.h"
#include "text/text_layout.h"

namespace {

class StyledTextTest : public TextEngineTest {};

TEST_F(StyledTextTest, NewTextHasTwoRunsOfItsFormatAndACopyOfItsRuler) {
  TxRect rects = {{0, 0, 2560, 25600}, {0, 0, 2560, 25600}};
  // The tabs must follow the 22-byte header with no gap, since TXNew gets a pointer to the header
  // alone and finds them through the tab count of 2. The copy is then 22 + 2 * 6 = 34 bytes.
  struct {
    RuleRecord head;
    TabRecord tabs[2];
  } ruler = {{256, 512, 0, 0, 4096, 2}, {{100 * 256, 2, 0}, {200 * 256, 0, 0}}};
  FmtRecord format = Run(0, 3, 18, 1);
  TxHandle tx = TXNew(77, &rects, &format, &ruler.head);
  ASSERT_TRUE(tx);
  TxRecord rec = Record(tx);
  EXPECT_EQ(uint32_t(rec.window), 77u);
  EXPECT_EQ(int(rec.flags), kTxEraseOnLayout);
  EXPECT_EQ(int32_t(rec.length), 0);
  EXPECT_EQ(int(rec.lineCount), 0);
  // One line record is allocated even though the line count is 0.
  EXPECT_EQ(mem::GetSize(Handle(rec.lines)), int32_t(sizeof(LnRecord)));
  EXPECT_EQ(uint32_t(rec.rotation), 0u);
  auto runs = Runs(tx);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].start, 0);
  // The second run of a new record starts at 3 although the text is empty; TXSet later moves the
  // closing run to the real length.
  EXPECT_EQ(runs[1].start, 3);
  EXPECT_EQ(runs[1].size, 18);
  EXPECT_EQ(mem::GetSize(Handle(rec.ruler)), 22 + 12);
  EXPECT_EQ(std::memcmp(*Handle(rec.ruler), &ruler, 34), 0);
  TXDispose(tx);
}

TEST_F(StyledTextTest, NewTextWithoutFormatOrRulerTakesTheDefaults) {
  // The shared default is spoiled on purpose. TXNew must reset its tab count before copying, or
  // the new ruler would be sized for five tabs, 52 bytes instead of 22.
  DefaultRuler.tabCount = 5;
  TxHandle tx = TXNew(0, nullptr, nullptr, nullptr);
  ASSERT_TRUE(tx);
  EXPECT_EQ(DefaultRuler.tabCount, 0);
  TxRecord rec = Record(tx);
  EXPECT_EQ(mem::GetSize(Handle(rec.ruler)), 22);
  EXPECT_EQ(reinterpret_cast<const RuleRecord*>(*Handle(rec.ruler))->minLineHeight, 16 * 256);
  EXPECT_EQ(Runs(tx)[0].size, DefaultFmt.size);
  TXDispose(tx);
}

TEST_F(StyledTextTest, SetAddsTheClosingSpaceAndCollapsesOrKeepsTheRuns) {
  TxHandle tx = TXNew(0, nullptr, nullptr, nullptr);
  ASSERT_TRUE(tx);
  SetRuns(tx, {Run(0, 3, 12, 0), Run(1, 3, 14, 1), Run(2, 3, 18, 2), Run(3, 3, 9, 0)});
  (*tx)->selStart = 2;
  (*tx)->selEnd = 3;

  // A negative length means the same three characters with the runs kept. Only the closing run
  // moves, from 3 to 4, to take in the added space.
  ASSERT_EQ(TXSet(tx, "abc", -3), 1);
  auto kept = Runs(tx);
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(kept[1].start, 1);
  EXPECT_EQ(kept[2].start, 2);
  EXPECT_EQ(kept[3].start, 4);

  // A positive length cuts the runs down to two: the first covers the text and the second becomes
  // the closing run at 4. The selection of 2 to 3 is reset as well.
  ASSERT_EQ(TXSet(tx, "abc", 3), 1);
  EXPECT_EQ(Text(tx), "abc ");
  TxRecord rec = Record(tx);
  EXPECT_EQ(int32_t(rec.length), 4);
  EXPECT_EQ(int32_t(rec.selStart), 0);
  EXPECT_EQ(int32_t(rec.selEnd), 0);
  EXPECT_EQ(int(rec.firstRecalcLine), -1);
  auto runs = Runs(tx);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].start, 0);
  EXPECT_EQ(runs[0].size, 12);
  EXPECT_EQ(runs[1].start, 4);
  EXPECT_EQ(runs[1].size, 14) << "the second run keeps its own attributes";

  ASSERT_EQ(TXSet(tx, "", 0), 1);
  EXPECT_EQ(Text(tx), " ");
  TXDispose(tx);
}

TEST_F(StyledTextTest, SetRefusesATextLongerThanTheEngineHolds) {
  TxHandle tx = TXNew(0, nullptr, nullptr, nullptr);
  ASSERT_TRUE(tx);
  ASSERT_EQ(TXSet(tx, "ab", 2), 1);
  // A text of exactly the maximum length is already too long, and the refusal must come before the
  // old text is touched.
  std::string huge(kMaxTextLength, 'x');
  EXPECT_EQ(TXSet(tx, huge.data(), int32_t(huge.size())), 0);
  EXPECT_EQ(Text(tx), "ab ");
  TXDispose(tx);
}

TEST_F(StyledTextTest, DisposeToleratesNullAndStaleHandles) {
  TXDispose(nullptr);
  TxHandle tx = TXNew(0, nullptr, nullptr, nullptr);
  ASSERT_TRUE(tx);
  TXDispose(tx);
  // The handle is stale by now. Nothing is asserted; the test passes if the call returns without
  // harm.
  TXDispose(tx);
}

TEST_F(StyledTextTest, ASecondWorkAreaIsItsOwnAndTheSharedOneIsClearedOnReturn) {
  TXWork* shared = TXNewWork();
  ASSERT_EQ(shared, GlobalWorkPtr);
  EXPECT_EQ(shared->formatIndex, -1);
  // These values are marks: they must not show up in the nested area, and they must be gone once
  // the shared one is returned.
  shared->rec.length = 99;
  shared->widestLine = 5;
  size_t regions = gfx::LiveRegionCount();
  // The shared area is still in use, so this call has to allocate a separate one, with two regions
  // that are freed along with it.
  TXWork* nested = TXNewWork();
  ASSERT_NE(nested, nullptr);
  EXPECT_NE(nested, shared);
  EXPECT_EQ(int32_t(nested->rec.length), 0);
  EXPECT_EQ(nested->formatIndex, -1);
  EXPECT_NE(nested->metrics.handle, shared->metrics.handle);
  EXPECT_EQ(gfx::LiveRegionCount(), regions + 2);
  TXDisposeWork(nested);
  EXPECT_EQ(gfx::LiveRegionCount(), regions);
  // Returning the shared area clears it and marks it free but does not deallocate it, so
  // GlobalWorkPtr stays valid for the checks below.
  TXDisposeWork(shared);
  EXPECT_FALSE(GlobalWorkInUse);
  EXPECT_EQ(int32_t(GlobalWorkPtr->rec.length), 0);
  EXPECT_EQ(GlobalWorkPtr->widestLine, 0);
  EXPECT_TRUE(GlobalWorkPtr->metrics.handle) << "the shared area keeps its fill handles";
}

}  // namespace
