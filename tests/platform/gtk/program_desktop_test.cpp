// The program on a private Xvfb display as a user meets it: it shows its
// first notebook with the menu bar above it, takes keys into the edit line,
// opens a new notebook from the File menu chosen with the mouse, and quits
// with exit status 0 on Command-Q (Control-Q on this keyboard).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/support/reference_images.h"
#include "tests/support/x_display.h"

namespace {

class ProgramOnDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xtest::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    display_ = &xtest::Display::Shared();
    ASSERT_FALSE(display_->Name().empty()) << "Xvfb did not start";
    home_ = ::testing::TempDir() + "desktop_home_" + std::to_string(getpid());
    std::system(("rm -rf '" + home_ + "' && mkdir -p '" + home_ + "'").c_str());
  }
  void TearDown() override {
    program_.Stop();
    if (!home_.empty()) std::system(("rm -rf '" + home_ + "'").c_str());
  }

  // The program as a user meets it after its first start (which opens the
  // welcome notebook in place of "Notebook 1"): a headless start in the same
  // home leaves the preferences, and is ended once it has.
  bool StartProgram(const std::vector<std::string>& environment = {}) {
    std::vector<std::string> env = {"HOME=" + home_, "XDG_CONFIG_HOME=" + home_, "LANG=C.UTF-8",
                                    "GSETTINGS_BACKEND=memory"};
    env.insert(env.end(), environment.begin(), environment.end());
    const std::string preferences = home_ + "/quillplot/Quillplot Preferences";
    if (std::FILE* f = std::fopen(preferences.c_str(), "rb")) {
      std::fclose(f);
    } else {
      xtest::Child first;
      if (!first.Start({std::string(QP_BUILD_DIR) + "/app/quillplot", "--headless"}, display_->Environment(env)))
        return false;
      const bool made = xtest::WaitFor(
          [&] {
            std::FILE* g = std::fopen(preferences.c_str(), "rb");
            if (g) std::fclose(g);
            return g != nullptr;
          },
          20);
      usleep(300000);  // the file is written whole before the start goes on
      first.Stop();
      if (!made) return false;
    }
    return program_.Start({std::string(QP_BUILD_DIR) + "/app/quillplot"}, display_->Environment(env));
  }

  // Waits until the screen's area matches the reference loosely, then
  // compares it once more for the record. A run that updates references
  // takes the area once it is drawn and stays the same between two looks.
  bool LooksLike(const std::string& name, int x, int y, int width, int height) {
    const std::string reference = std::string(QP_TEST_DATA) + "/" + name;
    cairo_surface_t* previous = nullptr;
    bool matched = xtest::WaitFor(
        [&] {
          cairo_surface_t* shot = display_->Screenshot(x, y, width, height);
          if (!shot) return false;
          cairo_surface_t* want = cairo_image_surface_create_from_png(reference.c_str());
          bool ready = cairo_surface_status(want) == CAIRO_STATUS_SUCCESS &&
                       refimages::Compare(shot, want, 64).farFraction < 0.01;
          cairo_surface_destroy(want);
          if (refimages::UpdatingReferences())
            ready = previous && refimages::Compare(previous, shot, 0).worst == 0 &&
                    refimages::PixelAt(shot, width / 2, height / 2) != 0;
          if (previous) cairo_surface_destroy(previous);
          previous = cairo_surface_reference(shot);
          if (ready) {
            refimages::Difference d =
                refimages::CompareWithReference(shot, reference, ::testing::TempDir() + name, 64);
            EXPECT_LT(d.farFraction, 0.01);
            ready = true;
          }
          cairo_surface_destroy(shot);
          return ready;
        },
        20);
    if (previous) cairo_surface_destroy(previous);
    return matched;
  }

  std::string Visible(const std::string& title) {
    std::string out;
    display_->Run({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"}, &out, 5);
    return out.substr(0, out.find('\n'));
  }

  int X(const std::vector<std::string>& args) { return display_->Run(args); }

  // The place and size of an X window: x, y, width, height.
  bool Geometry(const std::string& id, int* x, int* y, int* width, int* height) {
    std::string out;
    if (display_->Run({"xdotool", "getwindowgeometry", id}, &out, 5) != 0) return false;
    size_t at = out.find("Position: "), size = out.find("Geometry: ");
    return at != std::string::npos && size != std::string::npos &&
           std::sscanf(out.c_str() + at, "Position: %d,%d", x, y) == 2 &&
           std::sscanf(out.c_str() + size, "Geometry: %dx%d", width, height) == 2;
  }

  // Chooses an item of a menu with the mouse: press on the title at title_x
  // in the strip of the window at (x, y), drag down to the item's line.
  int ChooseWithMouse(int x, int y, int title_x, int item_y) {
    return X({"xdotool", "mousemove", std::to_string(x + title_x), std::to_string(y + 11), "mousedown", "1",
              "mousemove", std::to_string(x + title_x + 10), std::to_string(y + item_y), "sleep", "0.2", "mouseup",
              "1"});
  }

  xtest::Display* display_ = nullptr;
  xtest::Child program_;
  std::string home_;
};

// The display stays as it is between one client and the next: a server
// that reset itself whenever its last client left refused a program that
// connected meanwhile, which then ran headless. A name given to the root
// window by one client is still there for the next.
TEST_F(ProgramOnDesktop, TheDisplayKeepsItsStateWhenItsLastClientLeaves) {
  std::string out;
  ASSERT_EQ(display_->Run({"xdotool", "getmouselocation", "--shell"}, &out), 0);
  const size_t at = out.find("WINDOW=");
  ASSERT_NE(at, std::string::npos) << out;
  const std::string root = out.substr(at + 7, out.find('\n', at) - at - 7);
  ASSERT_EQ(X({"xdotool", "set_window", "--name", "kept between clients", root}), 0);
  ASSERT_EQ(display_->Run({"xdotool", "getwindowname", root}, &out), 0);
  EXPECT_EQ(out, "kept between clients\n");
}

TEST_F(ProgramOnDesktop, ShowsItsNotebookTakesKeysAndMenusAndQuitsWithStatusZero) {
  ASSERT_TRUE(StartProgram());
  std::string id;
  ASSERT_TRUE(xtest::WaitFor([&] { return !(id = Visible("Notebook 1:Data")).empty(); }, 30));

  // Made larger by the user, it draws its sheet in the new size; the edit
  // line takes the keys typed.
  ASSERT_EQ(X({"xdotool", "windowsize", id, "480", "300"}), 0);
  ASSERT_EQ(X({"xdotool", "windowfocus", "--sync", id}), 0);
  ASSERT_EQ(X({"xdotool", "type", "--delay", "20", "42.5"}), 0);
  std::string geometry;
  display_->Run({"xdotool", "getwindowgeometry", id}, &geometry);
  int x = 0, y = 0;
  ASSERT_EQ(std::sscanf(geometry.c_str() + geometry.find("Position: "), "Position: %d,%d", &x, &y), 2) << geometry;
  EXPECT_TRUE(LooksLike("first_notebook.png", x, y, 480, 300)) << "the screen never matched its reference";

  // File > New with the mouse: press on the title, drag to the first item.
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(x + 100), std::to_string(y + 11), "mousedown", "1", "mousemove",
               std::to_string(x + 110), std::to_string(y + 22 + 10), "mouseup", "1"}),
            0);
  EXPECT_TRUE(xtest::WaitFor([&] { return !Visible("Notebook 2:Data").empty(); }, 20));

  // The typed entry left the first notebook changed: quitting asks about it,
  // and Don't Save (the alert's left button) lets the program go on to end.
  ASSERT_EQ(X({"xdotool", "key", "ctrl+q"}), 0);
  int asked = 0;
  EXPECT_TRUE(xtest::WaitFor(
      [&] {
        if (program_.Ended()) return true;
        // An alert is the program's window without a title of its own.
        std::string alerts;
        display_->Run({"xdotool", "search", "--onlyvisible", "--name", "^quillplot$"}, &alerts, 5);
        std::istringstream lines(alerts);
        for (std::string alert; std::getline(lines, alert);) {
          std::string geometry;
          if (display_->Run({"xdotool", "getwindowgeometry", alert}, &geometry, 5) != 0) continue;
          int ax = 0, ay = 0, w = 0, h = 0;
          if (std::sscanf(geometry.c_str() + geometry.find("Position: "), "Position: %d,%d", &ax, &ay) != 2 ||
              std::sscanf(geometry.c_str() + geometry.find("Geometry: "), "Geometry: %dx%d", &w, &h) != 2 ||
              w < 200 || h < 100)
            continue;
          X({"xdotool", "mousemove", std::to_string(ax + 119), std::to_string(ay + 105), "click", "1"});
          ++asked;
        }
        return false;
      },
      30));
  EXPECT_GE(asked, 1) << "quitting with a changed notebook asked nothing";
  EXPECT_EQ(program_.status, 0);
}

// At a device scale of 2 the window is twice as large in pixels and its
// content drawn as densely: sharp, not magnified.
TEST_F(ProgramOnDesktop, AtTwiceTheDeviceScaleTheNotebookIsDrawnWithTwiceThePixels) {
  ASSERT_TRUE(StartProgram({"GDK_SCALE=2"}));
  std::string id;
  ASSERT_TRUE(xtest::WaitFor([&] { return !(id = Visible("Notebook 1:Data")).empty(); }, 30));
  ASSERT_EQ(X({"xdotool", "windowsize", id, "800", "500"}), 0);
  std::string geometry;
  display_->Run({"xdotool", "getwindowgeometry", id}, &geometry);
  int x = 0, y = 0;
  ASSERT_EQ(std::sscanf(geometry.c_str() + geometry.find("Position: "), "Position: %d,%d", &x, &y), 2) << geometry;
  EXPECT_TRUE(LooksLike("first_notebook_200.png", x, y, 420, 220)) << "the screen never matched its reference";
}

// A new notebook's window has its page's size, limited to the screen and
// wholly on it; File > New puts the next one down and to the right of it;
// and with nothing typed into either, Command-Q quits at once, asking
// nothing, with exit status 0.
TEST_F(ProgramOnDesktop, NewNotebooksOpenAtPageSizeStaggeredAndUntouchedOnesQuitWithoutAsking) {
  ASSERT_TRUE(StartProgram());
  std::string first, second;
  ASSERT_TRUE(xtest::WaitFor([&] { return !(first = Visible("Notebook 1:Data")).empty(); }, 30));
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(xtest::WaitFor([&] { return Geometry(first, &x, &y, &w, &h) && w > 400; }, 10))
      << "the first notebook's window is " << w << " x " << h;
  EXPECT_GT(h, 400);
  EXPECT_LE(x + w, 1024);
  EXPECT_LE(y + h, 768);
  // Its windows come from the desktop module, drawn without OpenGL.
  std::ifstream maps("/proc/" + std::to_string(program_.pid) + "/maps");
  std::string line;
  bool module = false, gl = false;
  while (std::getline(maps, line)) {
    module = module || line.find("quillplot-desktop.so") != std::string::npos;
    gl = gl || line.find("libGL") != std::string::npos;
  }
  EXPECT_TRUE(module);
  EXPECT_FALSE(gl);

  ASSERT_EQ(ChooseWithMouse(x, y, 100, 22 + 10), 0);  // File > New
  ASSERT_TRUE(xtest::WaitFor([&] { return !(second = Visible("Notebook 2:Data")).empty(); }, 20));
  int x2 = 0, y2 = 0, w2 = 0, h2 = 0;
  ASSERT_TRUE(xtest::WaitFor([&] { return Geometry(second, &x2, &y2, &w2, &h2) && (x2 != x || y2 != y); }, 10))
      << "the second notebook opened on top of the first, at " << x2 << "," << y2;
  EXPECT_GT(x2, x);
  EXPECT_GT(y2, y);
  EXPECT_LE(x2 + w2, 1024);
  EXPECT_LE(y2 + h2, 768);

  ASSERT_EQ(X({"xdotool", "key", "ctrl+q"}), 0);
  EXPECT_TRUE(xtest::WaitFor([&] { return program_.Ended(); }, 20)) << "the program asked or did not quit";
  EXPECT_EQ(program_.status, 0);
}

// A dialog of the program shows its items: File > Document Info draws its
// labels and buttons, not an empty white area.
TEST_F(ProgramOnDesktop, DocumentInfoShowsItsItems) {
  ASSERT_TRUE(StartProgram());
  std::string id;
  ASSERT_TRUE(xtest::WaitFor([&] { return !(id = Visible("Notebook 1:Data")).empty(); }, 30));
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(Geometry(id, &x, &y, &w, &h));
  // Document Info is the File menu's 13th item, below 12 items of 19
  // pixels and 3 separators of 10.
  ASSERT_EQ(ChooseWithMouse(x, y, 100, 22 + 12 * 19 + 3 * 10 + 9), 0);
  std::string dialog;
  ASSERT_TRUE(xtest::WaitFor([&] { return !(dialog = Visible("Document Info")).empty(); }, 20)) << "no dialog came";
  int dx = 0, dy = 0, dw = 0, dh = 0;
  ASSERT_TRUE(Geometry(dialog, &dx, &dy, &dw, &dh));
  // Dark pixels are text and frames; an empty dialog has none.
  int dark = 0;
  EXPECT_TRUE(xtest::WaitFor(
      [&] {
        cairo_surface_t* shot = display_->Screenshot(dx, dy, dw, dh);
        if (!shot) return false;
        dark = 0;
        for (int py = 0; py < dh; py += 2)
          for (int px = 0; px < dw; px += 2) {
            uint32_t p = refimages::PixelAt(shot, px, py);
            if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 128) ++dark;
          }
        cairo_surface_destroy(shot);
        return dark > 200;
      },
      20))
      << "the dialog shows " << dark << " dark pixels";
}

}  // namespace
