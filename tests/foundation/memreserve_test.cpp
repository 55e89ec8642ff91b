#include "foundation/memreserve.h"

#include <gtest/gtest.h>

#include "foundation/handles.h"
#include "foundation/keywords.h"
#include "platform/graphics/gworld.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/text/port_text.h"
#include "tests/support/reference_images.h"

namespace {

struct BudgetGuard {
  ~BudgetGuard() { mem::SetBudget(SIZE_MAX); }
};

TEST(MemoryReserve, CheckGivesUpOnlyTheFirstReserve) {
  BudgetGuard guard;
  ASSERT_EQ(MemBoot(), 0);
  EXPECT_EQ(MemCheck(0), 0);
  EXPECT_EQ(MemStatus(), 0);

  mem::SetBudget(mem::BytesInUse() + 1000);
  EXPECT_EQ(MemCheck(500), 0);
  EXPECT_EQ(MemStatus(), 0);
  // 10000 bytes are found only by giving up the first reserve.
  EXPECT_EQ(MemCheck(10000), 0);
  EXPECT_EQ(MemStatus(), 1);
  EXPECT_EQ(*ReserveOne, nullptr);
  // With the first reserve gone a request too large fails; the others stay.
  EXPECT_EQ(MemCheck(100000), -1);
  EXPECT_NE(*ReserveTwo, nullptr);
  EXPECT_NE(*ReserveThree, nullptr);
  mem::SetBudget(mem::BytesInUse());
  EXPECT_EQ(MemOK(), 1);  // cannot regrow under the budget

  mem::SetBudget(SIZE_MAX);
  EXPECT_EQ(MemOK(), 0);
  EXPECT_EQ(MemStatus(), 0);
  EXPECT_NE(*ReserveOne, nullptr);
}

TEST(MemoryReserve, StateNamesTheHighestReserveNotRegrown) {
  BudgetGuard guard;
  ASSERT_EQ(MemBoot(), 0);
  mem::Empty(ReserveTwo);
  mem::Empty(ReserveThree);
  mem::SetBudget(mem::BytesInUse());
  EXPECT_EQ(MemInit(), 3);
  EXPECT_EQ(MemCheck(10), -1);  // state above 1 refuses outright
  mem::SetBudget(mem::BytesInUse() + kReserveSize);
  EXPECT_EQ(MemInit(), 2);
  mem::SetBudget(SIZE_MAX);
  EXPECT_EQ(GutsIdle(), 0);
  EXPECT_EQ(MemStatus(), 0);
}

TEST(MemoryReserve, ASecondBootKeepsTheReservesItFinds) {
  BudgetGuard guard;
  ASSERT_EQ(MemBoot(), 0);
  Handle one = ReserveOne, two = ReserveTwo, three = ReserveThree;
  size_t inUse = mem::BytesInUse();
  mem::Empty(ReserveTwo);
  ASSERT_EQ(MemBoot(), 0);
  EXPECT_EQ(ReserveOne, one);
  EXPECT_EQ(ReserveTwo, two);
  EXPECT_EQ(ReserveThree, three);
  EXPECT_NE(*ReserveTwo, nullptr);  // the emptied one is regrown
  EXPECT_EQ(mem::BytesInUse(), inUse);
  EXPECT_EQ(MemStatus(), 0);
}

int gStarted;
int16_t Ok() { gStarted++; return 0; }
int16_t Fails() { gStarted++; return 2997; }

TEST(ModuleStartUp, FirstFailingModuleEndsTheStartUp) {
  gStarted = 0;
  GutsStep steps[] = {{Ok, 6005}, {Ok, 6009}, {Fails, 6010}, {Ok, 6011}, {Ok, 6012}};
  EXPECT_EQ(RunGutsSteps(steps, 5), 6010);
  EXPECT_EQ(gStarted, 3);  // dirt and canonical formats never start
  EXPECT_EQ(GutsInit(), 0);
  EXPECT_EQ(MemStatus(), 0);
}

TEST(ModuleStartUp, StartsTheTokenStringsInTheSystemFont) {
  gfx::Port port = gfx::NewPort(10, 10);
  gfx::SetPort(port);
  gfx::TextFont(21);
  DeleteHandle(hTokenStrings);
  hTokenStrings = nullptr;
  EXPECT_EQ(GutsInit(), 0);
  EXPECT_EQ(gfx::GetPortRec(port)->txFont, 0);
  EXPECT_TRUE(hTokenStrings);
  gfx::DisposePort(port);
}

TEST(ModuleStartUp, RecordedPicturesReplayTheirText) {
  gfx::SetPictTextProc(nullptr);
  EXPECT_EQ(GutsInit(), 0);
  gfx::Port port = nullptr;
  const Rect frame = {0, 0, 40, 80};
  ASSERT_EQ(gfx::NewGWorld(&port, 32, frame), 0);
  gfx::SetPort(port);
  gfx::PicHandle pic = gfx::OpenPicture(frame);
  gfx::TextSize(18);
  gfx::MoveTo(4, 30);
  txt::DrawString(reinterpret_cast<const unsigned char*>("\x05Hello"));
  gfx::ClosePicture();
  gfx::EraseRect(frame);
  ASSERT_EQ(gfx::DrawPicture(pic, frame), 0);
  cairo_surface_t* s = gfx::GetPortSurface(port);
  cairo_surface_flush(s);
  EXPECT_NE(refimages::InkBounds(s, 0xFFFFFF).right, 0);  // the text came back
  gfx::KillPicture(pic);
  gfx::SetPictTextProc(nullptr);
  gfx::DisposePort(port);
}

}  // namespace
