// Journeys: the real program on a private X display with a window manager,
// driven by xdotool as a user drives it, and checked as a user checks: the
// desktop clipboard through xclip, a saved file read back through the file
// library, the screen against a loose reference image.
//
// Each test case has its own Xvfb, openbox and program, and a home folder
// that is removed at the end, whether CTest runs it alone or a process runs
// them all.
// Waits poll with a bound and never sleep a fixed time.
//
// Places are in the coordinates of a window's client area; Origin() turns
// them into the screen's. The data window's sheet and menu bar are laid out
// by the program itself, so their places are constants here (kSheet...,
// MenuTitleX); a change of that layout changes them.
#pragma once

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/reference_images.h"
#include "tests/support/x_display.h"

namespace journey {

// The data window's sheet: the middle of the row titles' column, the left
// edge of column A, a column's width, the middle of the title row and of
// row 1 and a row's height, from the client area's top left. The numbers
// are the sheet's own: row 0 is the title row and column 0 the row titles'
// column, so that A1 is column 1, row 1.
constexpr int kSheetTitleColumn = 84;
constexpr int kSheetTitleRow = 138;
constexpr int kSheetColumnA = 125;
constexpr int kSheetColumnWidth = 80;
constexpr int kSheetRow1 = 153;
constexpr int kSheetRowHeight = 15;
// The menu bar's middle, and the middle of a menu's first item below it.
constexpr int kMenuBarY = 11;
constexpr int kMenuFirstItemY = 31;
constexpr int kMenuItemHeight = 19;
constexpr int kMenuSeparatorHeight = 10;

struct Point {
  int x = 0, y = 0;
};

// The middle of a menu's title in the data window's menu bar (Draw: in a
// drawing page's); -1 for a title it does not have.
inline int MenuTitleX(const std::string& title) {
  static const std::pair<const char*, int> titles[] = {{"Quillplot", 44}, {"File", 100}, {"Edit", 143},
                                                       {"Text", 188},      {"View", 235}, {"Data", 284},
                                                       {"Window", 342},    {"Help", 400},  {"Draw", 388},
                                                       {"Chart", 336}};
  for (const auto& t : titles)
    if (title == t.first) return t.second;
  return -1;
}

// Where the items of the Text menu's submenus lie.
constexpr int kTextSubmenuX = 400;

// The middle of a menu's item, counted from 0 with the separators above it.
inline int MenuItemY(int item, int separatorsAbove = 0) {
  return kMenuFirstItemY + item * kMenuItemHeight + separatorsAbove * kMenuSeparatorHeight;
}

// The middle of a cell of the data window (column 1, row 1 is A1).
inline Point CellPlace(int column, int row) {
  return {column == 0 ? kSheetTitleColumn : kSheetColumnA + (column - 1) * kSheetColumnWidth + kSheetColumnWidth / 2,
          row == 0 ? kSheetTitleRow : kSheetRow1 + (row - 1) * kSheetRowHeight};
}

// In the tool palette's client area: the rectangle tool's button and the
// fills control's foreground swatch; the colour pop-up opens with its top
// left at the swatch's top right, and its red (item 11) lies at (67, 53) in it.
constexpr Point kPaletteRectangleTool{68, 150};
constexpr Point kPaletteFillSwatch{20, 308};
constexpr Point kPaletteRed{57 + 67, 303 + 53};

// The lines of a program's standard error in which the toolkit complains of
// how it was used.
inline std::vector<std::string> ToolkitComplaints(const std::string& errors) {
  std::vector<std::string> found;
  std::istringstream lines(errors);
  for (std::string line; std::getline(lines, line);)
    if (line.find("Gtk-CRITICAL") != std::string::npos || line.find("Gtk-WARNING") != std::string::npos)
      found.push_back(line);
  return found;
}

class Journey : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xclip", "import", "dbus-daemon"})
      if (!xtest::OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    // A desktop of its own for each journey, also when one process runs them
    // all: nothing a journey leaves (a clipboard owner, a window) meets the next.
    ownDisplay_ = std::make_unique<xtest::Display>(screenSize_);
    display_ = ownDisplay_.get();
    ASSERT_FALSE(display_->Name().empty()) << "Xvfb did not start";
    ASSERT_TRUE(display_->StartWindowManager()) << "openbox did not start";
    // A session bus of its own, named in this process's environment for
    // the program and for every client a journey starts (dbus-send, the
    // scripting client), and never the user's.
    ASSERT_TRUE(bus_.Start(display_->Environment())) << "the session bus (dbus-daemon) did not start";
    if (const char* outer = std::getenv("DBUS_SESSION_BUS_ADDRESS")) outerBus_ = outer, hadOuterBus_ = true;
    setenv("DBUS_SESSION_BUS_ADDRESS", bus_.address.c_str(), 1);
    home_ = ::testing::TempDir() + "journey_home_" + std::to_string(getpid());
    std::system(("rm -rf '" + home_ + "' && mkdir -p '" + home_ + "'").c_str());
    program_.errorsPath = home_ + "_stderr.txt";
    std::remove(program_.errorsPath.c_str());
  }
  void TearDown() override {
    program_.Stop();
    ownDisplay_.reset();
    bus_.daemon.Stop();
    if (hadOuterBus_)
      setenv("DBUS_SESSION_BUS_ADDRESS", outerBus_.c_str(), 1);
    else
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ExpectNoToolkitComplaints();
    if (!home_.empty()) std::system(("rm -rf '" + home_ + "'").c_str());
  }

  // What every start of the program in this case wrote on standard error is
  // passed on to ours; a complaint of the toolkit there (a Gtk-CRITICAL or
  // Gtk-WARNING line) is a fault of the display layer and fails the case.
  void ExpectNoToolkitComplaints() {
    if (program_.errorsPath.empty()) return;
    std::ifstream in(program_.errorsPath);
    std::string errors((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::remove(program_.errorsPath.c_str());
    if (!errors.empty()) std::fputs(errors.c_str(), stderr);
    const std::vector<std::string> complaints = ToolkitComplaints(errors);
    std::string said;
    for (const std::string& line : complaints) said += "\n  " + line;
    EXPECT_TRUE(complaints.empty()) << "the program's standard error holds complaints of the toolkit:" << said;
    // The program found the journey's session bus, as on a desktop.
    EXPECT_EQ(errors.find("no session bus"), std::string::npos) << "the program started without a session bus";
  }

  // Starts the program with these arguments in a home of its own and waits
  // until a window of that title shows; its id in window_.
  // The program has been started in that home before (its preferences are
  // there, as its first start left them), unless firstStart_ is set: a first
  // start opens the welcome notebook in place of "Notebook 1".
  bool Start(const std::vector<std::string>& args = {}, const std::string& title = "Notebook 1:Data",
             const std::vector<std::string>& environment = {}) {
    std::vector<std::string> env = {"HOME=" + home_, "XDG_CONFIG_HOME=" + home_ + "/.config",
                                    "XDG_DATA_HOME=" + home_ + "/.local/share", "LANG=C.UTF-8",
                                    "GSETTINGS_BACKEND=memory", "NO_AT_BRIDGE=1"};
    env.insert(env.end(), environment.begin(), environment.end());
    if (!firstStart_ && !StartedBefore(env)) return false;
    std::vector<std::string> argv = {std::string(QP_BUILD_DIR) + "/app/quillplot"};
    argv.insert(argv.end(), args.begin(), args.end());
    window_ = StartShowing(&program_, argv, env, title);
    if (window_.empty()) return false;
    Focus(window_);
    WaitUntilPlaced(window_);
    return true;
  }
  // Starts the program and waits until a window of the title shows (its
  // id), as a user waits: no longer once the program has ended or says it
  // runs headless, since no window will come then. When none shows, says
  // why on standard error: the program's end, its headless start, or the
  // windows it shows instead (an alert before the notebook).
  std::string StartShowing(xtest::Child* program, const std::vector<std::string>& argv,
                           const std::vector<std::string>& env, const std::string& title) {
    const size_t saidBefore = xtest::FileText(program->errorsPath).size();
    if (!program->Start(argv, display_->Environment(env))) {
      std::fprintf(stderr, "journey: %s could not be started\n", argv[0].c_str());
      return std::string();
    }
    std::string id;
    auto headless = [&] {
      return xtest::FileText(program->errorsPath).find("running headless", saidBefore) != std::string::npos;
    };
    xtest::WaitFor([&] { return !(id = Visible(title)).empty() || program->Ended() || headless(); }, 40);
    if (!id.empty()) return id;
    std::string why;
    if (program->Ended())
      why = "has ended, with status " + std::to_string(program->status);
    else if (headless())
      why = "runs headless";
    else if (const std::string shown = VisibleTitles(); !shown.empty())
      why = "runs on, showing " + shown;
    else
      why = "runs on, showing no window";
    std::fprintf(stderr, "journey: no window '%s' showed; the program %s\n", title.c_str(), why.c_str());
    return std::string();
  }
  // The titles of the visible windows that have one, quoted, for a report.
  std::string VisibleTitles() {
    std::string titles;
    for (const std::string& id : VisibleAll(".+")) {
      const std::string title = TitleOf(id);
      if (!title.empty()) titles += (titles.empty() ? "'" : ", '") + title + "'";
    }
    return titles;
  }
  // Waits until a window just shown stands where it will stay, at its own
  // size and drawn: a first click that comes while it is still being placed
  // or sized lands beside the point meant (the first cell typed into then
  // goes to the cell that was active).
  void WaitUntilPlaced(const std::string& id) {
    Point was{-1, -1};
    int wasWidth = -1, wasHeight = -1;
    xtest::WaitFor(
        [&] {
          const Point o = Origin(id);
          int width = 0, height = 0;
          Size(id, &width, &height);
          const bool same = o.x == was.x && o.y == was.y && width == wasWidth && height == wasHeight;
          was = o, wasWidth = width, wasHeight = height;
          if (!same) X({"xdotool", "sleep", "0.2"});
          return same;
        },
        10);
    int width = 0, height = 0;
    if (Size(id, &width, &height) && width > 0 && height > 0)
      WaitUntilSteady(id, {0, 0}, std::min(width, 400), std::min(height, 300), 10);
  }
  // Gives home_ the preferences folder a first start on this display makes,
  // kept once for this process and environment (and removed at the process's
  // exit): the program is started, its folder copied once its first window
  // shows, and the program ended unsaved, leaving nothing else of that start
  // in home_.
  bool StartedBefore(const std::vector<std::string>& env) {
    const std::string config = home_ + "/.config", data = home_ + "/.local";
    if (IsFolder(config)) return true;
    struct Kept {
      std::string path = ::testing::TempDir() + "journey_config_" + std::to_string(getpid());
      ~Kept() { std::system(("rm -rf '" + path + "'").c_str()); }
    };
    static const Kept kept;
    std::string key;  // the environment but for the paths into this test's home
    for (const std::string& e : env)
      if (e.find(home_) == std::string::npos) key += e + "\n";
    const std::string keptPath = kept.path + "/" + std::to_string(std::hash<std::string>{}(key));
    std::system(("mkdir -p '" + kept.path + "'").c_str());
    if (!IsFolder(keptPath)) {
      const bool hadData = IsFolder(data);
      xtest::Child first;
      first.errorsPath = program_.errorsPath;
      const bool shown = !StartShowing(&first, {std::string(QP_BUILD_DIR) + "/app/quillplot"}, env, ".*:.*").empty();
      first.Stop();
      if (!shown || std::system(("cp -a '" + config + "' '" + keptPath + "' && rm -rf '" + config + "'").c_str()))
        return false;
      if (!hadData) std::system(("rm -rf '" + data + "'").c_str());
      // The test's own start must not find the first start's window.
      if (!WaitUntilGone(".*:.*")) return SayWhatShows("the first start's window stayed after it ended");
    }
    return std::system(("cp -a '" + keptPath + "' '" + config + "'").c_str()) == 0;
  }
  static bool IsFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }

  // The id of a visible window whose title matches the pattern wholly
  // (a regular expression), waiting at most seconds; empty when none shows.
  std::string WaitForWindow(const std::string& title, double seconds = 20) {
    std::string id;
    xtest::WaitFor([&] { return !(id = Visible(title)).empty(); }, seconds);
    return id;
  }
  std::string Visible(const std::string& title) {
    std::vector<std::string> ids = VisibleAll(title);
    return ids.empty() ? std::string() : ids.front();
  }
  // Every visible window of the title, in the order xdotool finds them.
  std::vector<std::string> VisibleAll(const std::string& title) {
    std::string out;
    display_->Run({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"}, &out, 5);
    std::vector<std::string> ids;
    std::istringstream lines(out);
    for (std::string id; std::getline(lines, id);)
      if (!id.empty()) ids.push_back(id);
    return ids;
  }
  // A visible window of the title that is none of `before` (an alert among
  // other windows that bear the program's name), waiting at most seconds.
  std::string WaitForNewWindow(const std::string& title, const std::vector<std::string>& before,
                               double seconds = 20) {
    // A window the toolkit shows for a moment while it works (a busy
    // machine leaves it up long enough to be seen) is not the one waited
    // for: the one found must still be there at the next look.
    std::string found, seen;
    xtest::WaitFor(
        [&] {
          std::string now;
          for (const std::string& id : VisibleAll(title))
            if (std::find(before.begin(), before.end(), id) == before.end()) now = id;
          if (!now.empty() && now == seen) {
            found = now;
            return true;
          }
          seen = now;
          if (!now.empty()) X({"xdotool", "sleep", "0.2"});
          return false;
        },
        seconds);
    return found;
  }
  // Waits until the window of this id, shown under the title, shows no more.
  bool WaitUntilWindowGone(const std::string& id, const std::string& title, double seconds = 20) {
    return xtest::WaitFor(
        [&] {
          const std::vector<std::string> shown = VisibleAll(title);
          return std::find(shown.begin(), shown.end(), id) == shown.end();
        },
        seconds);
  }
  // Waits until no visible window has the title.
  bool WaitUntilGone(const std::string& title, double seconds = 20) {
    return xtest::WaitFor([&] { return Visible(title).empty(); }, seconds);
  }
  // The window's title.
  std::string TitleOf(const std::string& id) {
    std::string out;
    display_->Run({"xdotool", "getwindowname", id}, &out, 5);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  // Clicks the button strip's button at `button` until the window's title
  // holds `view` (":Data", ":Drawing"): a click that a busy window missed
  // (a notebook just opened takes a moment to settle) is made again, as a
  // user clicks again when the view does not change.
  bool ShowView(Point button, const std::string& view) {
    for (int click = 0; click < 3; ++click) {
      if (Click(window_, button) != 0) return false;
      if (xtest::WaitFor([&] { return TitleOf(window_).find(view) != std::string::npos; }, 10)) return true;
    }
    return false;
  }
  // The title of the window that has the keyboard focus.
  std::string FocusedTitle() {
    std::string out;
    display_->Run({"xdotool", "getwindowfocus", "getwindowname"}, &out, 5);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }

  // Where the window's client area starts on the screen (the window manager
  // puts a frame around it).
  Point Origin(const std::string& id) {
    std::string out;
    display_->Run({"xdotool", "mousemove", "--window", id, "0", "0", "getmouselocation", "--shell"}, &out, 5);
    Point p;
    size_t x = out.find("X="), y = out.find("Y=");
    if (x != std::string::npos) p.x = std::atoi(out.c_str() + x + 2);
    if (y != std::string::npos) p.y = std::atoi(out.c_str() + y + 2);
    return p;
  }
  bool Size(const std::string& id, int* width, int* height) {
    std::string out;
    if (display_->Run({"xdotool", "getwindowgeometry", id}, &out, 5) != 0) return false;
    size_t at = out.find("Geometry: ");
    return at != std::string::npos && std::sscanf(out.c_str() + at, "Geometry: %dx%d", width, height) == 2;
  }
  // Where the window stands on the screen and its size, found without
  // moving the pointer (Origin moves it, which takes a help tag away).
  bool Placed(const std::string& id, Point* at, int* width, int* height) {
    std::string out;
    if (display_->Run({"xdotool", "getwindowgeometry", id}, &out, 5) != 0) return false;
    const size_t position = out.find("Position: "), geometry = out.find("Geometry: ");
    return position != std::string::npos && geometry != std::string::npos &&
           std::sscanf(out.c_str() + position, "Position: %d,%d", &at->x, &at->y) == 2 &&
           std::sscanf(out.c_str() + geometry, "Geometry: %dx%d", width, height) == 2;
  }
  int Focus(const std::string& id) { return X({"xdotool", "windowactivate", "--sync", id}); }

  // Keys as xdotool names them ("Tab", "ctrl+c", "Return"), one after another.
  int Key(const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"xdotool", "key", "--delay", "60"};
    args.insert(args.end(), keys.begin(), keys.end());
    return X(args);
  }
  int Key(const std::string& key) { return Key(std::vector<std::string>{key}); }
  int Type(const std::string& text) { return X({"xdotool", "type", "--delay", "60", text}); }

  // Clicks the menu bar's title at x of the client area at o and waits until
  // its menu shows, clicking again when the click was missed: moves made
  // before the menu is up and following the pointer are lost.
  bool OpenMenuTitle(Point o, int x, const std::string& title) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (X({"xdotool", "mousemove", std::to_string(o.x + x), std::to_string(o.y + kMenuBarY), "click", "1"}) != 0)
        return false;
      if (!WaitForWindow(title + " menu", 8).empty()) return X({"xdotool", "sleep", "0.3"}) == 0;
      std::fprintf(stderr, "journey: the click on the %s title opened no menu (focus on '%s')\n", title.c_str(),
                   FocusedTitle().c_str());
    }
    return false;
  }

  // Opens Text and rests on its item, so that the item's submenu (Size is
  // item 1, Style item 2) shows beside it, its first item level with the item.
  bool OpenTextSubmenu(int item) {
    const Point o = Origin(window_);
    const int x = MenuTitleX("Text");
    if (!OpenMenuTitle(o, x, "Text")) return false;
    return X({"xdotool", "mousemove", std::to_string(o.x + x + 10), std::to_string(o.y + MenuItemY(item)), "sleep",
              "0.8"}) == 0;
  }
  // Text > the item's submenu > its subItem, crossing into the submenu
  // along the item's row as a hand does; its items lie at kTextSubmenuX.
  bool ChooseFromTextSubmenu(int item, int subItem) {
    if (!OpenTextSubmenu(item)) return false;
    const Point o = Origin(window_);
    const int y = o.y + MenuItemY(item);
    std::vector<std::string> moves = {"xdotool"};
    for (int x = MenuTitleX("Text") + 20; x <= kTextSubmenuX; x += 10)
      moves.insert(moves.end(), {"mousemove", std::to_string(o.x + x), std::to_string(y), "sleep", "0.02"});
    moves.insert(moves.end(), {"sleep", "0.3", "mousemove", std::to_string(o.x + kTextSubmenuX),
                               std::to_string(y + subItem * kMenuItemHeight), "sleep", "0.5", "click", "1"});
    return X(moves) == 0;
  }

  // Text > Show Fonts (Command-T) in window_ opens the font chooser on
  // Liberation Sans Bold at 18 points. Only the parts that show the choice
  // are compared: the list's selected face (its name in that face) and the
  // size field. The rest of the list is whatever fonts are there.
  void ExpectShowFontsOnBold18() {
    Focus(window_);
    ASSERT_EQ(Key("ctrl+t"), 0);
    const std::string fonts = WaitForWindow("Fonts");
    ASSERT_FALSE(fonts.empty()) << "the font chooser opens";
    constexpr Point kSelectedFace{12, 52}, kSizeField{266, 396};
    EXPECT_TRUE(LooksLike("text_marks_fonts_face.png", fonts, kSelectedFace, 400, 54))
        << "the chooser selects Liberation Sans Bold";
    EXPECT_TRUE(LooksLike("text_marks_fonts_size.png", fonts, kSizeField, 148, 36)) << "the chooser shows 18 points";
    ASSERT_EQ(Key("Escape"), 0);
    ASSERT_TRUE(WaitUntilGone("Fonts"));
  }

  // In the open New Chart dialog, the kind of this name picked as a user
  // picks it without counting places, in either view: the name typed (the
  // gallery selects the first kind whose name begins so) and Return. The
  // chart comes up on a new page.
  void PickKindNamed(const std::string& name) {
    const std::string dialog = WaitForWindow("New Chart");
    ASSERT_FALSE(dialog.empty());
    // The pointer out of the gallery first: resting there (after a click in
    // its Names view, say), the kind under it soon shows its help, and from
    // then on the gallery takes no typed name.
    ASSERT_EQ(X({"xdotool", "mousemove", "0", "0"}), 0);
    Focus(dialog);
    ASSERT_EQ(Type(name), 0);
    ASSERT_EQ(Key("Return"), 0);
    ASSERT_TRUE(WaitUntilGone("New Chart"));
    Focus(window_);
  }

  // A click (count 2: a double click) at a place of the window's client area.
  int Click(const std::string& id, Point at, int count = 1) {
    Point o = Origin(id);
    return X({"xdotool", "mousemove", std::to_string(o.x + at.x), std::to_string(o.y + at.y), "click", "--repeat",
              std::to_string(count), "--delay", "80", "1"});
  }
  // A drag as a hand makes it, in screen coordinates: press, move in small
  // steps with pauses (so that the windows under it follow), rest, release.
  int DragOnScreen(Point from, Point to) {
    std::vector<std::string> args = {"xdotool", "mousemove", std::to_string(from.x), std::to_string(from.y),
                                     "mousedown", "1", "sleep", "0.2"};
    for (int step = 1; step <= 12; ++step)
      args.insert(args.end(), {"mousemove", std::to_string(from.x + (to.x - from.x) * step / 12),
                               std::to_string(from.y + (to.y - from.y) * step / 12), "sleep", "0.1"});
    args.insert(args.end(), {"sleep", "0.5", "mouseup", "1"});
    return X(args);
  }
  // Press at one place, move to another in steps, release.
  int Drag(const std::string& id, Point from, Point to) {
    Point o = Origin(id);
    std::vector<std::string> args = {"xdotool", "mousemove", std::to_string(o.x + from.x),
                                     std::to_string(o.y + from.y), "mousedown", "1"};
    for (int step = 1; step <= 4; ++step)
      args.insert(args.end(), {"mousemove", std::to_string(o.x + from.x + (to.x - from.x) * step / 4),
                               std::to_string(o.y + from.y + (to.y - from.y) * step / 4), "sleep", "0.05"});
    args.insert(args.end(), {"mouseup", "1"});
    return X(args);
  }
  // Chooses a menu's item with the mouse as a user does: press on the
  // title, wait for its menu to show, drag to the item, release, and wait
  // for the menu to close. A move made before the menu shows may be lost to
  // it, and a click made while the menu is still up lands on the menu (its
  // window takes every press while it shows). Answers 0 when the menu came
  // and went, otherwise non-zero, having said why on standard error.
  int ChooseFromMenu(const std::string& id, const std::string& title, int item, int separatorsAbove = 0) {
    int x = MenuTitleX(title);
    if (x < 0) return -1;
    Point o = Origin(id);
    // The menu's window bears its menu's title (a page's bar may hold
    // another menu than the data window's at the same place).
    const std::string menus = "(.* )?menu";
    const std::vector<std::string> before = VisibleAll(menus);
    if (X({"xdotool", "mousemove", std::to_string(o.x + x), std::to_string(o.y + kMenuBarY), "mousedown", "1"}) != 0)
      return -1;
    const std::string menu = WaitForNewWindow(menus, before);
    if (menu.empty()) {
      X({"xdotool", "mouseup", "1"});
      std::fprintf(stderr, "journey: the press on the %s title showed no menu (focus on '%s')\n", title.c_str(),
                   FocusedTitle().c_str());
      return -1;
    }
    if (X({"xdotool", "mousemove", std::to_string(o.x + x + 10), std::to_string(o.y + MenuItemY(item, separatorsAbove)),
           "sleep", "0.2", "mouseup", "1"}) != 0)
      return -1;
    if (!WaitUntilWindowGone(menu, menus)) {
      std::fprintf(stderr, "journey: the %s menu stayed open after its item %d was chosen\n", title.c_str(), item);
      return -1;
    }
    return 0;
  }
  // The drawing window's Chart menu held open at an item (one separator
  // above it), the pointer taken across into its submenu and the
  // submenu's first entry clicked.
  void ChooseFirstOfChartSubmenu(int item) {
    constexpr int kChartMenuX = 336, kSubmenuX = 546;
    const Point o = Origin(window_);
    const int y = o.y + MenuItemY(item, 1);
    ASSERT_TRUE(OpenMenuTitle(o, kChartMenuX, "Chart"));
    std::vector<std::string> moves = {"xdotool", "mousemove", std::to_string(o.x + kChartMenuX + 10),
                                      std::to_string(y), "sleep", "0.2"};
    for (int x = kChartMenuX + 20; x <= kSubmenuX; x += 10)
      moves.insert(moves.end(), {"mousemove", std::to_string(o.x + x), std::to_string(y), "sleep", "0.02"});
    moves.insert(moves.end(), {"sleep", "0.3", "mousemove", std::to_string(o.x + kSubmenuX + 1), std::to_string(y),
                               "sleep", "0.4", "click", "1"});
    ASSERT_EQ(X(moves), 0);
  }
  // View > New Drawing Page: the Tools palette's id once the page shows it,
  // empty when it did not show.
  std::string NewDrawingPage() {
    if (ChooseFromMenu(window_, "View", 3) != 0) return "";
    return WaitForWindow("Tools");
  }
  // Clicks a cell of the data window.
  // A text made on the drawing page in front: the Tools palette's text
  // tool, a box dragged from one place of the window to another, the words
  // typed in the editor and OK.
  void MakeText(const std::string& words, Point from, Point to) {
    const std::string palette = WaitForWindow("Tools");
    ASSERT_FALSE(palette.empty());
    ASSERT_EQ(Click(palette, Point{68, 22}), 0);  // the text tool
    ASSERT_EQ(Drag(window_, from, to), 0);
    const std::string editor = WaitForWindow("Edit Text");
    ASSERT_FALSE(editor.empty());
    ASSERT_EQ(Type(words), 0);
    int w = 0, h = 0;
    ASSERT_TRUE(Size(editor, &w, &h));
    ASSERT_EQ(Click(editor, Point{w - 45, h - 30}), 0);  // OK
    ASSERT_TRUE(WaitUntilGone("Edit Text"));
  }
  int ClickCell(int column, int row, int count = 1) { return Click(window_, CellPlace(column, row), count); }
  // Clicks a cell, types into it and enters it with Return.
  void TypeCell(int column, int row, const std::string& text) {
    ASSERT_EQ(ClickCell(column, row), 0);
    ASSERT_EQ(Type(text), 0);
    ASSERT_EQ(Key("Return"), 0);
  }
  // Selects the cells from one corner to the other with a drag, as a user
  // does, and drags again while the far corner does not show selected: on a
  // busy machine the program may take the press after the button is up,
  // which selects the first cell alone.
  int SelectCells(int column, int row, int toColumn, int toRow) {
    int dragged = -1;
    for (int attempt = 0; attempt < 3; ++attempt) {
      dragged = Drag(window_, CellPlace(column, row), CellPlace(toColumn, toRow));
      if (dragged != 0 || ShowsSelected(toColumn, toRow, 5)) break;
      std::fprintf(stderr, "journey: the drag over the cells selected nothing; dragging again\n");
    }
    return dragged;
  }
  // Whether the data window's cell shows selected (filled dark), waiting at
  // most seconds for it.
  bool ShowsSelected(int column, int row, double seconds = 10) {
    const Point at = CellPlace(column, row), o = Origin(window_);
    return xtest::WaitFor(
        [&] {
          cairo_surface_t* shot = display_->Screenshot(o.x + at.x - 30, o.y + at.y, 1, 1);
          if (!shot) return false;
          const bool dark = (refimages::PixelAt(shot, 0, 0) & 0xFFFFFF) < 0x404040;
          cairo_surface_destroy(shot);
          return dark;
        },
        seconds);
  }

  // The desktop clipboard's text, as another program pastes it.
  std::string ClipboardText() {
    std::string out;
    display_->Run({"xclip", "-o", "-selection", "clipboard"}, &out, 10);
    return out;
  }
  // The kinds of data the desktop clipboard's owner offers, one a line.
  std::string ClipboardTargets() {
    std::string out;
    display_->Run({"xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"}, &out, 10);
    return out;
  }
  // Puts text on the desktop clipboard as another program copies it; xclip
  // stays to serve it until another owner takes the clipboard.
  bool PutOnClipboard(const std::string& text) {
    std::string file = home_ + "/clip.txt";
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
    } else {
      return false;
    }
    // xclip leaves a copy of itself behind to serve the text, and ends.
    return display_->Run({"xclip", "-i", "-selection", "clipboard", file}, nullptr, 10) == 0 &&
           xtest::WaitFor([&] { return ClipboardText() == text; }, 10);
  }

  // Answers a file dialog that shows under this title: types the whole path
  // into its name field and presses Return.
  bool AnswerFileDialog(const std::string& title, const std::string& path) {
    std::string dialog = WaitForWindow(title, 20);
    if (dialog.empty()) return SayWhatShows("no '" + title + "' dialog showed");
    Focus(dialog);
    if (Key("ctrl+a") != 0 || Type(path) != 0 || Key("Return") != 0) return false;
    // Under load the first Return may only take the field's completion.
    if (!WaitUntilGone(title, 3) && Key("Return") != 0) return false;
    return WaitUntilGone(title, 20) || SayWhatShows("the '" + title + "' dialog stayed");
  }
  // Says on standard error what went wrong, which windows show and where
  // the screen's picture is kept; answers false.
  bool SayWhatShows(const std::string& what) {
    static int said = 0;
    const std::string picture = ::testing::TempDir() + "screen-when-" + std::to_string(getpid()) + "-" +
                                std::to_string(++said) + ".png";
    if (cairo_surface_t* shot = display_->Screenshot()) {
      cairo_surface_write_to_png(shot, picture.c_str());
      cairo_surface_destroy(shot);
    }
    std::fprintf(stderr, "journey: %s; showing %s, focus on '%s' (the screen: %s)\n", what.c_str(),
                 VisibleTitles().c_str(), FocusedTitle().c_str(), picture.c_str());
    return false;
  }

  // Opens Preferences with Control-comma, clicks a panel's tab and then a
  // box or radio button of that panel (places in the dialog's client area),
  // and keeps the choice with OK; answers whether the dialog went away.
  bool ChoosePreference(Point tab, Point choice) {
    constexpr Point kPreferencesOK{478, 304};
    if (Key("ctrl+comma") != 0) return false;
    const std::string dialog = WaitForWindow("Preferences");
    return !dialog.empty() && Click(dialog, tab) == 0 && Click(dialog, choice) == 0 &&
           Click(dialog, kPreferencesOK) == 0 && WaitUntilGone("Preferences");
  }

  // File > Import of the file at path: the Open dialog's location field
  // (Control-L) takes the path and one Return, pressed as soon as it is
  // typed, opens it; answers whether the dialog went away.
  bool ImportThroughDialog(const std::string& path) {
    constexpr int kImportItem = 9, kImportSeparators = 2;
    if (ChooseFromMenu(window_, "File", kImportItem, kImportSeparators) != 0) return false;
    const std::string open = WaitForWindow("Import Data");
    if (open.empty()) return false;
    Focus(open);
    if (Key("ctrl+l") != 0 || Type(path) != 0 || Key("Return") != 0) return false;
    return WaitUntilGone("Import Data") || SayWhatShows("the 'Import Data' dialog stayed after Return");
  }

  // Answers the import question (where the cells go) with Return, which
  // takes the default place; the question is first compared with the
  // reference when one is named. Answers whether the question came and went.
  bool AnswerImportQuestion(const char* reference = nullptr) {
    const std::string ask = WaitForWindow("Place Imported Data");
    if (ask.empty()) return false;
    Focus(ask);
    if (reference) { EXPECT_TRUE(LooksLike(reference, ask, {0, 0}, 400, 140)); }
    return Key("Return") == 0 && WaitUntilGone("Place Imported Data");
  }

  // Saves the notebook under a new path with Save As, waits until a window
  // bears the new name, quits, and answers whether the program ended
  // cleanly, with nothing left to save.
  bool SaveAsAndQuit(const std::string& path) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    return Key("ctrl+shift+s") == 0 && AnswerFileDialog("Save", path) && !WaitForWindow(name + ".*").empty() &&
           Key("ctrl+q") == 0 && WaitForEnd() == 0;
  }

  // Sends the program a signal; waits for its end and answers its status
  // (-1 when it did not end in time).
  int Signal(int signal, double seconds = 15) {
    if (program_.pid > 0) kill(program_.pid, signal);
    return WaitForEnd(seconds);
  }
  int WaitForEnd(double seconds = 15) { return xtest::WaitFor([&] { return program_.Ended(); }, seconds) ? program_.status : -1; }

  // Waits until the part at/size of the window's client area holds still:
  // two pictures a moment apart the same (a desktop dialog may still be
  // filling itself in when it first shows). Answers whether it did.
  bool WaitUntilSteady(const std::string& id, Point at, int width, int height, double seconds = 20) {
    return WaitUntilSteadyFrom(Origin(id), at, width, height, seconds);
  }
  // The same from a client area's origin found before (finding it moves
  // the pointer, which would move a drag held over the window).
  bool WaitUntilSteadyFrom(Point o, Point at, int width, int height, double seconds = 20) {
    cairo_surface_t* previous = nullptr;
    const bool steady = xtest::WaitFor(
        [&] {
          cairo_surface_t* shot = display_->Screenshot(o.x + at.x, o.y + at.y, width, height);
          if (!shot) return false;
          const bool same = previous && refimages::Compare(previous, shot, 0).worst == 0;
          if (previous) cairo_surface_destroy(previous);
          previous = shot;
          if (!same) X({"xdotool", "sleep", "0.3"});
          return same;
        },
        seconds);
    if (previous) cairo_surface_destroy(previous);
    return steady;
  }

  // Runs the step and waits until the part at/size of the window's client
  // area shows other than it did before: a busy program takes a step late
  // (another sheet or page brought to the front), and the next input made
  // before the window shows it lands on what was in front.
  bool StepShowsChange(const std::string& id, Point at, int width, int height, const std::function<bool()>& step,
                       double seconds = 60) {
    const Point o = Origin(id);
    cairo_surface_t* before = display_->Screenshot(o.x + at.x, o.y + at.y, width, height);
    if (!before) return false;
    const bool changed = step() && xtest::WaitFor(
                                       [&] {
                                         cairo_surface_t* now = display_->Screenshot(o.x + at.x, o.y + at.y, width, height);
                                         if (!now) return false;
                                         const bool other = refimages::Compare(before, now, 0).worst != 0;
                                         cairo_surface_destroy(now);
                                         return other;
                                       },
                                       seconds);
    cairo_surface_destroy(before);
    return changed;
  }
  // The same for the page in front of the notebook window, as the strip at
  // its foot names it: the step brings another page (or sheet) to the front.
  bool StepShowsAnotherPage(const std::function<bool()>& step) {
    int width = 0, height = 0;
    return Size(window_, &width, &height) && StepShowsChange(window_, {0, height - 16}, 300, 16, step);
  }

  // The screen's area of the window (or of its client area's part at/size)
  // as an image, for a loose compare with a reference in tests/journeys.
  bool LooksLike(const std::string& name, const std::string& id, Point at, int width, int height) {
    return LooksLikeFrom(name, Origin(id), at, width, height);
  }
  // The same from a client area's origin found before: finding it moves the
  // pointer, which would close a menu held open or move its selection.
  // A name with a folder in it is a path from tests/journeys; the picture
  // taken is written under its last part.
  bool LooksLikeFrom(const std::string& name, Point o, Point at, int width, int height) {
    const std::string reference = std::string(QP_TEST_DATA) + "/" + name;
    const std::string taken = name.substr(name.find_last_of('/') + 1);
    bool matched = false, compared = false;
    int shots = 0, missed = 0;
    cairo_surface_t* previous = nullptr;
    xtest::WaitFor(
        [&] {
          cairo_surface_t* shot = display_->Screenshot(o.x + at.x, o.y + at.y, width, height);
          if (!shot) return ++missed, false;
          ++shots;
          bool steady = previous && refimages::Compare(previous, shot, 0).worst == 0;
          if (previous) cairo_surface_destroy(previous);
          previous = shot;
          if (!steady) return false;
          compared = true;
          refimages::Difference d =
              refimages::CompareWithReference(shot, reference, ::testing::TempDir() + taken, 64);
          matched = d.farFraction < 0.02;
          return matched || refimages::UpdatingReferences();
        },
        20);
    // A picture that never held still, or a screen that could not be read,
    // says so, with the last picture kept beside the rendered ones.
    if (!compared) {
      const std::string last = ::testing::TempDir() + "unsteady-" + taken;
      if (previous) cairo_surface_write_to_png(previous, last.c_str());
      ADD_FAILURE() << name << ": " << shots << " screenshots never the same twice running, " << missed
                    << " could not be taken; the last is " << last;
    }
    if (previous) cairo_surface_destroy(previous);
    return matched || refimages::UpdatingReferences();
  }

  int X(const std::vector<std::string>& args) { return display_->Run(args); }

  std::unique_ptr<xtest::Display> ownDisplay_;
  xtest::Display* display_ = nullptr;
  xtest::SessionBus bus_;  // the program's session bus, one a case
  std::string outerBus_;   // the process's own setting, put back at the end
  bool hadOuterBus_ = false;
  xtest::Child program_;
  std::string home_;
  bool firstStart_ = false;  // Start() as the program's first start in home_
  std::string screenSize_ = "1024x768";  // the screen's width x height, set before SetUp
  std::string window_;  // the first window Start() waited for
};

}  // namespace journey
