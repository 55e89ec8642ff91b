// Edition elements: the publisher draws only its border, 4 pixels outside
// its box, and none on undecorated views, in print or while a picture is
// recorded; the subscriber draws its picture with a border; a subscriber is
// deleted with its data. Finding and starting an application by creator.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drawing/elements/edition_classes.h"
#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "foundation/handles.h"
#include "platform/cf/launch.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/quickdraw.h"
#include "tests/drawing/elements/element_fixture.h"
#include "tests/support/fake_desktop.h"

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

TEST_F(Editions, SubscriberDrawsItsPictureAndRefusesTheDeleteMessage) {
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
  EXPECT_EQ(SendElementMessage(Element(n), kMsgDelete, window, intptr_t(&b)), 0);
  EXPECT_TRUE(IsValidHdl(pict)) << "its picture stays";
  EXPECT_EQ(Element(n)->kind, kKindSubscriber);
}

// --- finding an application by its creator ------------------------------------

// The cases run in a fresh run whose desktop has one application, opening
// MathML, which the equation editors' creators stand for.
TEST(SignatureToApp, FindsAndStartsTheDesktopsApplicationForTheCreator) {
  std::string folder = fakedesktop::Make("application/mathml+xml");
  EXPECT_TRUE(fakedesktop::RunInFreshProcess("SignatureToAppInside.*", folder));
  std::filesystem::remove_all(folder);
}

TEST(SignatureToAppInside, Cases) {
  if (!fakedesktop::Folder()) GTEST_SKIP() << "run by SignatureToApp.FindsAndStartsTheDesktopsApplicationForTheCreator";
  ResFileRef app = res::OpenApplicationResources();
  ASSERT_NE(app, 0);
  const std::string program = fakedesktop::Program();
  const uint32_t kEditor = res::FourCC("QPEE");
  EXPECT_EQ(CreatorDocumentType(kEditor), "application/mathml+xml");

  ProcessSerialNumber psn = {7, 7};
  files::Spec spec = {};
  int16_t launched = 5;
  EXPECT_EQ(SignatureToApp(res::FourCC("ZZZZ"), "Nothing", &psn, &spec, &launched, 2, 0x4800), -43)
      << "a creator that stands for no kind";
  EXPECT_EQ(launched, 0);
  EXPECT_EQ(SignatureToApp(res::FourCC("XCEL"), "Sheets", &psn, nullptr, &launched, 2, 0x4800), -43)
      << "a kind no application opens";
  EXPECT_EQ(SignatureToApp(kEditor, "Equation Editor", &psn, &spec, &launched, 0, 0), kProcNotFoundErr)
      << "mode 0 looks only among running processes";
  EXPECT_EQ(SignatureToApp(kEditor, "Equation Editor", &psn, &spec, &launched, 1, 0), 0) << "mode 1 locates";
  EXPECT_EQ(files::SpecPath(spec), program);
  EXPECT_EQ(launched, 0);
  EXPECT_EQ(cf::FindProcessRunning(program), 0) << "and starts nothing";

  EXPECT_EQ(SignatureToApp(kEditor, "Equation Editor", &psn, &spec, &launched, 2, 0x4800), 0);
  EXPECT_EQ(launched, 1);
  int32_t started = fakedesktop::WaitForProgram();
  ASSERT_GT(started, 0) << "mode 2 starts the application";
  EXPECT_EQ(int32_t(psn.lowLongOfPSN), started);
  // Running, it is found and not started again, and comes to the front
  // unless the flags say not to switch.
  static std::vector<int32_t> fronted;
  fronted.clear();
  cf::SetFrontProcessBackend([](int32_t pid) { return fronted.push_back(pid), int32_t(0); });
  ProcessSerialNumber again = {};
  EXPECT_EQ(SignatureToApp(kEditor, "Equation Editor", &again, nullptr, &launched, 2, 0x4800), 0);
  EXPECT_EQ(launched, 0);
  EXPECT_EQ(int32_t(again.lowLongOfPSN), started);
  EXPECT_EQ(fronted, std::vector<int32_t>{started});
  EXPECT_EQ(SignatureToApp(kEditor, "Equation Editor", nullptr, nullptr, nullptr, 0, kLaunchDontSwitch), 0);
  EXPECT_EQ(fronted.size(), 1u) << "not switched to";
  cf::SetFrontProcessBackend([](int32_t) { return int32_t(kProcNotFoundErr); });
  EXPECT_EQ(SignatureToApp(kEditor, "Equation Editor", nullptr, nullptr, nullptr, 0, 0), kProcNotFoundErr)
      << "the answer of the switch";
  cf::SetFrontProcessBackend(nullptr);
  kill(started, SIGTERM);
  res::Close(app);
}

}  // namespace
