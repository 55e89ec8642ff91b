// The element pass of a drawing's update: a long pass polled for the user's
// interrupts, the masters hidden with the template, and the border controls
// of the element being edited drawn over the elements.
#include <gtest/gtest.h>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawkit/table_update.h"
#include "drawing/window/draw_update.h"
#include "drawing_page_fixture.h"
#include "foundation/uitools.h"
#include "platform/clock/clock.h"
#include "platform/memory/procs.h"
#include "tests/support/fake_clock.h"
#include "ui/windows/scroll_window.h"

namespace {

int gDrawn = 0, gBorders = 0, gPostAt = -1;

// Each draw takes a third of a second; the one numbered gPostAt presses Command-X.
int32_t SlowClass(int32_t message, intptr_t, intptr_t) {
  if (message == kMsgElementDraw) {
    if (++gDrawn == gPostAt) ev::PostKeyDown(7, 'x', ev::kCmdKey);
    clk::AdvanceFake(1.0 / 3);
    return 1;
  }
  if (message == kMsgTableBorderDraw) ++gBorders;
  return 0;
}

struct TableUpdate : drawfixture::DrawingPage {
  void SetUp() override {
    drawfixture::DrawingPage::SetUp();
    fixtures::StartFakeClockAfterEarlierTests();
    gDrawn = gBorders = 0;
    gPostAt = -1;
  }
  void TearDown() override {
    LookForInterrupt = 0;
    gAllowInterrupt = 0;
    ev::FlushEvents(0xFFFF);
    drawfixture::DrawingPage::TearDown();
  }
  int16_t AddSlow(int16_t kind = kKindRect) {
    int16_t n = AddRect(10, 10, 20, 20);
    Element(n)->classProc = procs::RefOf(SlowClass);
    Element(n)->kind = kind;
    return n;
  }
};

TEST_F(TableUpdate, AKeyPressedDuringALongPassStampsTheWindowAndStopsIt) {
  for (int i = 0; i < 8; ++i) AddSlow();
  gAllowInterrupt = 1;
  LookForInterrupt = 1;
  gPostAt = 2;
  page()->updateState = 0;
  EXPECT_EQ(UpdateATable(window, table()), 1);   // interrupted counts as drawn
  EXPECT_GE(gDrawn, 2);
  EXPECT_LT(gDrawn, 8);
  EXPECT_NE(uint32_t(page()->updateState), 0u);

  // Not interruptible (not the front update): every element is drawn.
  ev::FlushEvents(0xFFFF);
  gDrawn = 0;
  LookForInterrupt = 0;
  EXPECT_EQ(UpdateATable(window, table()), 1);
  EXPECT_EQ(gDrawn, 8);
}

TEST_F(TableUpdate, MastersAreLeftOutWhileTheNotebookHidesItsTemplate) {
  AddSlow();
  AddSlow(kKindMaster);
  EXPECT_EQ(UpdateATable(window, table()), 1);
  EXPECT_EQ(gDrawn, 2);
  NoteBookPtr(GetCurrentNoteBook())->flags |= kNotebookHidesTemplate;
  gDrawn = 0;
  EXPECT_EQ(UpdateATable(window, table()), 1);
  EXPECT_EQ(gDrawn, 1);
  NoteBookPtr(GetCurrentNoteBook())->flags &= ~kNotebookHidesTemplate;
}

TEST_F(TableUpdate, TheElementBeingEditedDrawsItsBorderControls) {
  int16_t n = AddSlow();
  UpdateDrawing(window);
  EXPECT_EQ(gBorders, 0);   // none is being edited
  info()->selectedChart = n;
  UpdateDrawing(window);
  EXPECT_EQ(gBorders, 1);
  info()->selectedChart = -1;
}

}  // namespace
