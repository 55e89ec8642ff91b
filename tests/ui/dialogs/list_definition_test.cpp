// The general list definition: centred cell text, highlighting, the
// plug-ins and the stub resource it patches.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/handles.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/resources/resources.h"
#include "tests/support/reference_images.h"
#include "ui/dialogs/list_definition.h"

namespace {

// Each test draws into a current port 200 pixels wide and 40 high and passes messages straight to
// GeneralLDEF, then reads pixels back from the port's surface. The list's cell data is the six
// bytes "Apples", and a test picks its cell text by the offset and length it passes. SetUp clears
// both plug-ins, since they are set apart from the list and could otherwise carry over from an
// earlier test.
struct ListDefinition : ::testing::Test {
  gfx::Port port;
  ListRec list{};
  ResFileRef resources = 0;
  void SetUp() override {
    port = gfx::NewPort(200, 40);
    gfx::SetPort(port);
    list.cells = NewHandleFromData("Apples", 6);
    SetLDEFDrawNHiliteProc(nullptr, nullptr);
    resources = res::OpenApplicationResources();
  }
  void TearDown() override {
    DeleteHandle(list.cells);
    gfx::DisposePort(port);
    res::Close(resources);
  }
  // Copies n bytes with no terminator, so the length passed to GeneralLDEF has to say where the
  // text ends. The caller owns the handle.
  static Handle NewHandleFromData(const char* bytes, int32_t n) {
    Handle h = NewZeroHandle(n);
    std::memcpy(*h, bytes, size_t(n));
    return h;
  }
  cairo_surface_t* Surface() { return gfx::GetPortSurface(port); }
};

int draws = 0, hilites = 0;
void CountDraw(bool, const Rect*, int16_t, int16_t, ListRec*) { ++draws; }
void CountHilite(const Rect*, uint8_t) { ++hilites; }

TEST_F(ListDefinition, DrawsTheCellTextCentredAndInvertsASelectedCell) {
  Rect cell{0, 0, 20, 200};
  GeneralLDEF(kLDrawMsg, false, &cell, Point{0, 0}, 0, 6, &list);
  refimages::Box ink = refimages::InkBounds(Surface(), 0xFFFFFF, {0, 0, 200, 20});
  ASSERT_GT(ink.right, ink.left);
  // Rect lists top, left, bottom, right, so the cell is 200 wide and 20 high and its centre is x
  // 100, y 10. The tolerances leave room for the shapes of the letters.
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 3);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 10, 4);
  Rect second{20, 0, 40, 200};
  GeneralLDEF(kLDrawMsg, true, &second, Point{1, 0}, 0, 6, &list);
  EXPECT_EQ(refimages::PixelAt(Surface(), 5, 22), 0x000000u);  // inverted background
}

TEST_F(ListDefinition, AnEmptyCellIsErasedButNeverHighlighted) {
  Rect cell{0, 0, 20, 200};
  // The cell starts out black, so a white pixel afterwards can only come from the erase.
  gfx::PaintRect(cell);
  GeneralLDEF(kLDrawMsg, false, &cell, Point{0, 0}, 0, 0, &list);
  EXPECT_EQ(refimages::PixelAt(Surface(), 100, 10), 0xFFFFFFu);
  GeneralLDEF(kLHiliteMsg, true, &cell, Point{0, 0}, 0, 0, &list);
  EXPECT_EQ(refimages::PixelAt(Surface(), 100, 10), 0xFFFFFFu);
  // The same message with length 6 does invert. The handle held "Apples" throughout, so it is the
  // length argument that makes a cell count as empty.
  GeneralLDEF(kLHiliteMsg, true, &cell, Point{0, 0}, 0, 6, &list);
  EXPECT_EQ(refimages::PixelAt(Surface(), 100, 10), 0x000000u);
}

TEST_F(ListDefinition, PlugInsServeUntilAListCloses) {
  Rect cell{0, 0, 20, 200};
  draws = hilites = 0;
  ASSERT_EQ(InitLDEF(1000, CountDraw, CountHilite), 1);
  Handle stub = res::Get(FourCC("LDEF"), 1000);
  ProcRef written;
  // The procedure reference sits 2 bytes into the stub, and memcpy reads it without needing an
  // aligned address.
  std::memcpy(&written, *stub + 2, sizeof written);
  EXPECT_EQ(written, GetGeneralLDEFUPP());
  GeneralLDEF(kLDrawMsg, true, &cell, Point{0, 0}, 0, 6, &list);
  GeneralLDEF(kLHiliteMsg, true, &cell, Point{0, 0}, 0, 6, &list);
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(hilites, 1);
  EXPECT_EQ(refimages::PixelAt(Surface(), 100, 10), 0xFFFFFFu);  // nothing of the built-in drawing
  // Closing a list drops both plug-ins, so the draw that follows leaves the counter at 1 and puts
  // ink in the port.
  GeneralLDEF(kLCloseMsg, false, &cell, Point{0, 0}, 0, 0, &list);
  GeneralLDEF(kLDrawMsg, false, &cell, Point{0, 0}, 0, 6, &list);
  EXPECT_EQ(draws, 1);
  EXPECT_GT(refimages::InkBounds(Surface(), 0xFFFFFF).right, 0);  // the built-in text again
  EXPECT_EQ(InitLDEF(1001, CountDraw, CountHilite), 0);           // no such stub
}

}  // namespace
