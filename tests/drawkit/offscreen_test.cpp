// Offscreen worlds, pictures drawn through them, pixel maps and element images.
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "drawkit/handles.h"
#include "drawkit/object_image.h"
#include "drawkit/offscreen.h"
#include "drawkit/update_area.h"
#include "platform/graphics/gworld.h"
#include "platform/graphics/picture.h"
#include "tests/drawkit/drawing_window_fixture.h"
#include "tests/support/reference_images.h"

namespace {

// Follows one world from creation through lock, unlock and copy to release. The rectangle {10, 20,
// 40, 70} is 30 high and 50 wide, so its bounds become {0, 0, 30, 50}; the requested depth of 0
// yields 32.
TEST(OffWorld, CreateMovesBoundsToZeroAndErasesWhite) {
  OffWorldRec w;
  Rect r = {10, 20, 40, 70};
  ASSERT_EQ(CreateOffWorld(&w, &r, 0, Handle(), 0), 1);
  EXPECT_TRUE(gfx::EqualRect(w.bounds, Rect{0, 0, 30, 50}));
  EXPECT_EQ(w.depth, 32);
  EXPECT_EQ(w.zoomNumerator, 1);
  EXPECT_EQ(w.zoomDenominator, 1);

  gfx::Port before = gfx::NewPort(10, 10);
  gfx::SetPort(before);
  // Locking makes the world the current port and unlocking brings back the port that was current
  // before, so drawing meant for the world belongs between the two calls.
  LockOffWorld(&w, false, 0);
  EXPECT_EQ(gfx::GetPort(), w.world);
  // GetPixel takes h before v, so this is the last column and last row of the 50 by 30 world;
  // false means the erase reached the far corner.
  EXPECT_FALSE(gfx::GetPixel(49, 29));
  gfx::PaintRect(Rect{0, 0, 5, 5});
  UnlockOffWorld(&w, false, 0);
  EXPECT_EQ(gfx::GetPort(), before);

  // Copied at an offset, the world lands at its bounds moved by it.
  gfx::Port target = gfx::NewPort(100, 100);
  gfx::SetPort(target);
  // The offset is v = 20, h = 30, so the 5 by 5 square lands on h 30 to 34 and v 20 to 24. Pixel
  // (35, 25) is the first one past it on both axes.
  CopyFromOffWorld(&w, Point{20, 30}, gfx::srcCopy, 0);
  EXPECT_TRUE(gfx::GetPixel(30, 20));
  EXPECT_TRUE(gfx::GetPixel(34, 24));
  EXPECT_FALSE(gfx::GetPixel(35, 25));
  FreeOffWorld(&w, 0);
  EXPECT_FALSE(w.world);
  gfx::DisposePort(target);
  gfx::DisposePort(before);

  // A rectangle without area is refused with 0, and the record is left with a null world.
  Rect empty = {5, 5, 5, 5};
  EXPECT_EQ(CreateOffWorld(&w, &empty, 0, Handle(), 0), 0);
  EXPECT_FALSE(w.world);
}

// Setting a second world keeps the first one behind it, and setting null steps back to it. It
// takes as many null calls as there were worlds to clear the marker; leaving one set would carry a
// pointer to a local record out of the test.
TEST(OffWorld, GlobalMarkerHoldsOneLevel) {
  OffWorldRec a{}, b{};
  SetOffWorldGlobal(&a);
  SetOffWorldGlobal(&b);
  EXPECT_EQ(GetOffWorldGlobal(), &b);
  SetOffWorldGlobal(nullptr);
  EXPECT_EQ(GetOffWorldGlobal(), &a);
  SetOffWorldGlobal(nullptr);
  EXPECT_EQ(GetOffWorldGlobal(), nullptr);
}

TEST(OffWorld, PicturesDrawAndRecordThroughAWorld) {
  gfx::Port port = gfx::NewPort(100, 100);
  gfx::SetPort(port);
  Rect frame = {0, 0, 20, 20};
  gfx::PicHandle pic = gfx::OpenPicture(frame);
  // While the picture is open the drawing is recorded instead of shown, so the port is still blank
  // when ImagePICT draws below.
  gfx::PaintRect(Rect{5, 5, 10, 10});
  gfx::ClosePicture();

  // The target has the picture's own 20 by 20 size, so nothing is scaled: the square from 5 to 10
  // lands on 45 to 50, with 50 itself outside.
  Rect at = {40, 40, 60, 60};
  EXPECT_EQ(ImagePICT(0, pic, &at), 1);
  EXPECT_TRUE(gfx::GetPixel(45, 45));
  EXPECT_FALSE(gfx::GetPixel(44, 44));
  EXPECT_FALSE(gfx::GetPixel(50, 50));
  EXPECT_EQ(gfx::GetPort(), port);

  Rect unused;
  EXPECT_EQ(ImagePICT(32123, gfx::PicHandle(), &unused), 0);  // no such 'PICT'

  gfx::PicHandle copy;
  EXPECT_EQ(ImagePICTAsPICT(pic, &copy, &frame), 1);   // releases pic
  EXPECT_FALSE(mem::IsHandle(pic));
  ASSERT_TRUE(copy);
  EXPECT_TRUE(gfx::EqualRect(gfx::GetPictureFrame(copy), frame));
  // Clears what ImagePICT drew earlier, so the pixels checked next can come only from the copy.
  gfx::EraseRect(Rect{0, 0, 100, 100});
  EXPECT_EQ(gfx::DrawPicture(copy, Rect{0, 0, 20, 20}), 0);
  EXPECT_TRUE(gfx::GetPixel(7, 7));
  EXPECT_FALSE(gfx::GetPixel(12, 12));
  gfx::KillPicture(copy);
  gfx::DisposePort(port);
}

// Rows are padded to a multiple of 4 bytes. Ten pixels take 2 bytes at depth 1 and are padded to
// 4, 10 bytes at depth 8 padded to 12, and exactly 20 and 40 at the two greater depths. In the map
// itself the top bit of rowBytes is also set, except at depth 1: 12 is stored as 0x800C, while the
// value handed back to the caller stays 12.
TEST(PixMaps, RowBytesAndComponentsFollowTheDepth) {
  struct Case {
    int16_t depth, rowBytes, mapRowBytes, pixelType, cmpSize, cmpCount;
  } cases[] = {
      {1, 4, 4, 0, 1, 1},
      {8, 12, int16_t(0x800C), 0, 8, 1},
      {16, 20, int16_t(0x8014), 16, 5, 3},
      {32, 40, int16_t(0x8028), 16, 8, 3},
  };
  Handle table = mem::NewClearHandle(16);
  for (const Case& c : cases) {
    PixMapHandle map;
    int16_t rowBytes = 0;
    // The corners are top-left (v 5, h 0) and bottom-right (v 8, h 10), giving 3 rows of 10
    // pixels; at depth 8 the block is therefore 12 * 3 = 36 bytes.
    ASSERT_EQ(AllocatePixMap(&map, Point{5, 0}, Point{8, 10}, table, c.depth, &rowBytes, nullptr), 1);
    EXPECT_EQ(rowBytes, c.rowBytes) << c.depth;
    const PixMap* m = *map;
    EXPECT_EQ(m->rowBytes, c.mapRowBytes) << c.depth;
    EXPECT_EQ(m->pixelType, c.pixelType) << c.depth;
    EXPECT_EQ(m->pixelSize, c.depth);
    EXPECT_EQ(m->cmpSize, c.cmpSize) << c.depth;
    EXPECT_EQ(m->cmpCount, c.cmpCount) << c.depth;
    EXPECT_TRUE(gfx::EqualRect(m->bounds, Rect{5, 0, 8, 10}));
    EXPECT_NE(m->pmTable, table);   // a copy of its own
    EXPECT_EQ(mem::GetBlockSize(m->baseAddr), c.rowBytes * 3);
    // The colour table and the pixel block are reached through the map, so the map's own handle
    // has to go last.
    mem::DisposeHandle(m->pmTable);
    mem::DisposeBlock(m->baseAddr);
    mem::DisposeHandle(map);
  }
  mem::DisposeHandle(table);
}

// Locking stores the address the handle currently points to in base. A block that grows while
// unlocked may move, so an address taken during an earlier lock cannot be relied on after that.
TEST(PixMaps, LockStateIsRememberedAndRefreshesThePointer) {
  PixRecord r{mem::NewClearHandle(64), nullptr, 0};
  SetPixLock(&r, 1);
  EXPECT_EQ(r.base, *r.pixels);
  EXPECT_EQ(r.locked, 1);
  SetPixLock(&r, 1);   // nothing to do
  SetPixLock(&r, 0);
  EXPECT_EQ(r.locked, 0);
  EXPECT_EQ(mem::SetSize(r.pixels, 4096), kNoErr);   // unlocked: may grow
  mem::DisposeHandle(r.pixels);
}

// --- element images ---------------------------------------------------------------

struct SeenDuringDraw {
  // A copy, not a pointer: the window's view is changed only while the image is being made, and is
  // back to its old values when the test looks.
  LargeWindowView view;
  int16_t worldZoom = 0;
  uint16_t makingImage = 0;
};
SeenDuringDraw gSeen;

// Stands in for the bounds service: returns 1 with the union of the elements considered, or -1
// when there are none, in which case bounds is not written. With selectedOnly, unselected elements
// do not count.
int16_t UnionOfBounds(WindowRef, Handle table, LargeRect* bounds, bool selectedOnly) {
  int16_t found = -1;
  LoopRec loop;
  if (!StartLoop(0, table, &loop, true, 0)) return -1;
  do {
    const ElementRec* e = loop.block.element;
    // In a do-while loop, continue goes to the NextInLoop condition, so a skipped element still
    // advances the loop.
    if (selectedOnly && !(e->flags & kElemSelected)) continue;
    // The first match is copied, not united, because the caller's rectangle holds nothing
    // meaningful yet.
    if (found < 0) *bounds = e->bounds;
    else UnionLRect(&e->bounds, bounds);
    found = 1;
  } while (NextInLoop(&loop));
  EndLoop(&loop);
  return found;
}

// Records the view, the world's zoom and the image marker as a class sees them during the draw,
// then forwards so that the draw is counted and painted. A world zoom of 0 means no global world
// was set.
int32_t RecordingClass(int32_t message, intptr_t object, intptr_t parameter) {
  if (message == kMsgElementDraw) {
    gSeen.view = *GetWindowView(WindowRef(object));
    gSeen.worldZoom = GetOffWorldGlobal() ? GetOffWorldGlobal()->zoomNumerator : 0;
    gSeen.makingImage = MakingImage;
  }
  int32_t r = fixtures::TestElementClass(message, object, parameter);
  return r;
}

// Installs the bounds service and starts with a nonzero scroll (v 1000, h 2000) and offset (v 15,
// h 16), so a view that was not put back would show up in the checks.
struct ObjectImage : fixtures::DrawingWindow {
  void SetUp() override {
    DrawingWindow::SetUp();
    static const ObjectImageServices services = {UnionOfBounds, nullptr, nullptr};
    SetObjectImageServices(&services);
    gSeen = SeenDuringDraw{};
    view.scrollOrigin = LargePoint{1000, 2000};
    view.firstOffset = Point{15, 16};
  }
  void TearDown() override {
    SetObjectImageServices(nullptr);
    DrawingWindow::TearDown();
  }
};

// The 100-point width must fit 72 pixels: 23/32 gives 71.875 pixels, while 24/32 would give 75.
TEST_F(ObjectImage, FitsTheLongerSideAndCentresTheShorter) {
  // 100 x 50 points at (20, 10).
  int16_t n = AddElement(kKindRect, 10, 20, 60, 120);
  Element(n)->classProc = procs::RefOf(RecordingClass);
  // It lies inside the rectangle's bounds, so it cannot affect the fit; it would show in the draw
  // count.
  AddElement(kKindMovie, 20, 30, 40, 60);   // movies are left out of images
  gfx::Port before = gfx::NewPort(10, 10);
  gfx::SetPort(before);
  gfx::PicHandle pic = ConstructObjectImage(window, false, 72);
  ASSERT_TRUE(pic);
  EXPECT_EQ(fixtures::Elements().draws, 1);

  EXPECT_EQ(gSeen.view.zoomNumerator, 23);
  EXPECT_EQ(gSeen.view.zoomDenominator, 32);
  EXPECT_EQ(gSeen.worldZoom, 23);
  EXPECT_EQ(gSeen.makingImage, 1);
  // S = 589824 / 23 = 25644: 44 units to spare across, 12844 down.
  EXPECT_EQ(gSeen.view.scrollOrigin.h, 20 * 256 - (25644 - 25600) / 2);
  EXPECT_EQ(gSeen.view.scrollOrigin.v, 10 * 256 - (25644 - 12800) / 2);
  EXPECT_EQ(gSeen.view.firstOffset.h, 0);
  EXPECT_EQ(gSeen.view.firstOffset.v, 0);

  // The window's own view, the port and the flags are as they were.
  EXPECT_EQ(view.zoomNumerator, 1);
  EXPECT_EQ(view.scrollOrigin.v, 1000);
  EXPECT_EQ(view.firstOffset.h, 16);
  EXPECT_EQ(MakingImage, 0);
  EXPECT_EQ(GetOffWorldGlobal(), nullptr);
  EXPECT_EQ(gfx::GetPort(), before);

  // The picture: 72 pixels across, the ink centred vertically.
  EXPECT_TRUE(gfx::EqualRect(gfx::GetPictureFrame(pic), Rect{0, 0, 72, 72}));
  gfx::Port shot = gfx::NewPort(72, 72);
  gfx::SetPort(shot);
  ASSERT_EQ(gfx::DrawPicture(pic, Rect{0, 0, 72, 72}), 0);
  refimages::Box ink = refimages::InkBounds(gfx::GetPortSurface(shot), 0xFFFFFF);
  EXPECT_EQ(ink.left, 0);
  EXPECT_GE(ink.right, 71);
  // The 6422 units above the element are about 25.1 points, or 18 pixels at 23/32. The next check
  // allows one pixel of rounding between the space above and below.
  EXPECT_EQ(ink.top, 18);
  EXPECT_LE(std::abs((72 - ink.bottom) - ink.top), 1) << ink;
  std::string out = std::string(QP_BUILD_DIR) + "/drawing_object_image.png";
  std::string ref = std::string(QP_TEST_DATA) + "/drawing_object_image.png";
  EXPECT_LT(refimages::CompareWithReference(gfx::GetPortSurface(shot), ref, out, 64).farFraction, 0.01);
  gfx::SetPort(before);
  gfx::DisposePort(shot);
  gfx::DisposePort(before);
  gfx::KillPicture(pic);
}

// There are two ways to have nothing to draw: an empty table, and a table in which no element is
// selected. Both must return a null picture without sending a draw and without disturbing the view
// or port.
TEST_F(ObjectImage, NothingToShowGivesNoPictureAndKeepsTheView) {
  gfx::Port before = gfx::NewPort(10, 10);
  gfx::SetPort(before);
  EXPECT_FALSE(ConstructObjectImage(window, false, 72));   // no elements

  AddElement(kKindRect, 0, 0, 10, 10);                      // none selected
  EXPECT_FALSE(ConstructObjectImage(window, true, 72));
  EXPECT_EQ(fixtures::Elements().draws, 0);
  EXPECT_EQ(view.zoomNumerator, 1);
  EXPECT_EQ(view.zoomDenominator, 1);
  EXPECT_EQ(view.scrollOrigin.h, 2000);
  EXPECT_EQ(gfx::GetPort(), before);
  gfx::DisposePort(before);
}

// Selection is applied at two levels: to the elements of the window's table, and again to the
// members of a selected multi-chart. The second rectangle and two of the three members are
// unselected and must not be drawn.
TEST_F(ObjectImage, SelectedOnlyDrawsTheSelectionAndAMultiChartsSelectedMembers) {
  int16_t a = AddElement(kKindRect, 0, 0, 10, 10);
  AddElement(kKindRect, 20, 20, 30, 30);
  int16_t chart = AddElement(kKindMultiChart, 0, 0, 40, 40);
  Handle members;
  ASSERT_EQ(MakeNewElemTable(&members), 1);
  for (int i = 0; i < 3; ++i) {
    int16_t m = MakeNewElement(window, &members, kKindRect, procs::RefOf(fixtures::TestElementClass));
    ElementAt(members, m)->flags = i == 0 ? uint32_t(kElemSelected) : 0u;
  }
  Element(chart)->data = members;
  // kElemDataIsTable marks the data handle as an element table, which is what lets the members be
  // walked.
  Element(chart)->flags = kElemSelected | kElemDataIsTable;
  Element(a)->flags |= kElemSelected;

  gfx::PicHandle pic = ConstructObjectImage(window, true, 32);
  ASSERT_TRUE(pic);
  // The selected rectangle and the one selected member of the chart.
  EXPECT_EQ(fixtures::Elements().draws, 2);
  gfx::KillPicture(pic);
}

}  // namespace
