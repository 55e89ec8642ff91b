// Edition elements: the publisher draws only its border, 4 pixels outside
// its box, and none on undecorated views, in print or while a picture is
// recorded; the subscriber draws its picture with a border; a subscriber is
// deleted with its data.
#include <gtest/gtest.h>

#include "drawing/elements/edition_classes.h"
#include "drawing/large_coords.h"
#include "drawing/update_area.h"
#include "foundation/handles.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/quickdraw.h"
#include "tests/drawing/elements/element_fixture.h"

namespace {

using namespace elemfix;

bool gUndecorated = false;
bool Undecorated(WindowRef) { return gUndecorated; }

struct Editions : ElementTest {
  void SetUp() override {
    ElementTest::SetUp();
    gUndecorated = false;
    SetEditionDecorationTest(Undecorated);
  }
  void TearDown() override {
    SetEditionDecorationTest(nullptr);
    ElementTest::TearDown();
  }
};

TEST_F(Editions, PublisherDrawsOnlyItsBorderWhenDecorated) {
  int16_t n = Add(kKindPublisher, 50, 50, 100, 150);
  Element(n)->attr.graphic.fillPattern = 3;   // a fill it never draws
  Element(n)->attr.graphic.penWidth = 0;
  EXPECT_EQ(Draw(n), 1);
  EXPECT_TRUE(Inked(100, 46)) << "the border 4 pixels above the box";
  EXPECT_FALSE(Inked(100, 75)) << "nothing inside";
  EXPECT_FALSE(Inked(100, 40));
  gfx::EraseRect(Rect{0, 0, 200, 300});
  gUndecorated = true;
  Draw(n);
  EXPECT_FALSE(Inked(100, 46)) << "no border on a thumbnail";
  gUndecorated = false;
  IAmPrinting = 1;
  Draw(n);
  IAmPrinting = 0;
  EXPECT_FALSE(Inked(100, 46)) << "nor in print";
}

TEST_F(Editions, SubscriberDrawsItsPictureAndIsDeletedWithItsData) {
  gfx::PicHandle pict = gfx::OpenPicture(Rect{0, 0, 10, 10});
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  gfx::PaintRect(Rect{0, 0, 10, 10});
  gfx::ClosePicture();
  int16_t n = Add(kKindSubscriber, 50, 50, 100, 150);
  Element(n)->attr.graphic.linePattern = 1;
  Element(n)->data = pict;
  EXPECT_EQ(Draw(n), 1);
  EXPECT_TRUE(Inked(100, 75)) << "the picture";
  EXPECT_TRUE(Inked(100, 46)) << "the border";
  ElementMessageBlock b = Block(n);
  EXPECT_EQ(SendElementMessage(Element(n), kMsgDelete, window, intptr_t(&b)), 1);
  EXPECT_FALSE(IsValidHdl(pict)) << "its data went with it";
  EXPECT_EQ(Element(n)->kind, kFreeKind);
}

}  // namespace
