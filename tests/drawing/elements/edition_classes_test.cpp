// Edition elements: the publisher draws only its border, 4 pixels outside
// its box, and none on undecorated views, in print or while a picture is
// recorded; the subscriber draws its picture with a border; a subscriber is
// deleted with its data. Finding and starting an application by creator.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "drawing/elements/edition_classes.h"
#include "drawing/large_coords.h"
#include "drawing/update_area.h"
#include "foundation/handles.h"
#include "platform/cf/launch.h"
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

// --- finding an application by its creator ------------------------------------
//
// GLib reads the desktop's data folders once per process, so the cases run
// in a fresh run of this test program whose folders hold only a test
// application: a copy of sleep, opening MathML, which the equation editors'
// creators stand for.

namespace {

constexpr const char* kFolderVariable = "QP_SIGNATURE_TEST_FOLDER";

void WriteFile(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr) << path;
  std::fputs(text.c_str(), f);
  std::fclose(f);
}

// The process the desktop started for the program, once it runs it.
int32_t WaitForProcess(const std::string& program) {
  for (int k = 0; k < 200; ++k) {
    if (int32_t pid = cf::FindProcessRunning(program)) return pid;
    usleep(10000);
  }
  return 0;
}

TEST(SignatureToApp, FindsAndStartsTheDesktopsApplicationForTheCreator) {
  std::string folder = std::string(QP_BUILD_DIR) + "/signature_" + std::to_string(getpid());
  std::string program = folder + "/qp-test-editor";
  std::filesystem::create_directories(folder + "/data/applications");
  std::filesystem::create_directories(folder + "/config");
  std::filesystem::create_directories(folder + "/system");
  std::filesystem::copy_file("/bin/sleep", program);
  WriteFile(folder + "/data/applications/qp-test-editor.desktop",
            "[Desktop Entry]\nType=Application\nName=Test Editor\nExec=" + program +
                " 30\nMimeType=application/mathml+xml;\n");
  WriteFile(folder + "/config/mimeapps.list",
            "[Default Applications]\napplication/mathml+xml=qp-test-editor.desktop\n");
  std::vector<std::string> env = {std::string(kFolderVariable) + "=" + folder, "XDG_DATA_HOME=" + folder + "/data",
                                  "XDG_DATA_DIRS=" + folder + "/system", "XDG_CONFIG_HOME=" + folder + "/config",
                                  "XDG_CONFIG_DIRS=" + folder + "/system"};
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "XDG_", 4) != 0) env.push_back(*e);
  std::vector<char*> envp, argv;
  for (std::string& s : env) envp.push_back(&s[0]);
  envp.push_back(nullptr);
  std::string self = std::filesystem::read_symlink("/proc/self/exe"), filter = "--gtest_filter=SignatureToAppInside.*";
  argv = {&self[0], &filter[0], nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the cases in the fresh run failed";
  std::filesystem::remove_all(folder);
}

TEST(SignatureToAppInside, Cases) {
  const char* folder = std::getenv(kFolderVariable);
  if (!folder) GTEST_SKIP() << "run by SignatureToApp.FindsAndStartsTheDesktopsApplicationForTheCreator";
  ResFileRef app = res::OpenApplicationResources();
  ASSERT_NE(app, 0);
  const std::string program = std::string(folder) + "/qp-test-editor";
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
  int32_t started = WaitForProcess(program);
  ASSERT_GT(started, 0) << "mode 2 starts the application";
  EXPECT_EQ(int32_t(psn.lowLongOfPSN), started);
  // Running, it is found and not started again.
  ProcessSerialNumber again = {};
  EXPECT_EQ(SignatureToApp(kEditor, "Equation Editor", &again, nullptr, &launched, 2, 0x4800), 0);
  EXPECT_EQ(launched, 0);
  EXPECT_EQ(int32_t(again.lowLongOfPSN), started);
  EXPECT_EQ(SignatureToApp(kEditor, "Equation Editor", nullptr, nullptr, nullptr, 0, kLaunchDontSwitch), 0);
  kill(started, SIGTERM);
  res::Close(app);
}

}  // namespace
