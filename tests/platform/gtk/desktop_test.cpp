// The display backend in this process on a private Xvfb display, driven by
// real X input (xdotool) and a real clipboard client (xclip): windows shown
// and moved both ways, keys into a dialog's edit text, menus chosen from a
// document window's strip by mouse and by command key, the clipboard in
// both directions, and quick drags of the program's own.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <sstream>

#include "platform/color/color_picker.h"
#include "platform/controls/controls.h"
#include "platform/drag/drag.h"
#include "platform/encoding/encoding.h"
#include "platform/events/input.h"
#include "platform/gtk/desktop.h"
#include "platform/memory/procs.h"
#include "platform/menus/menu_defs.h"
#include "platform/menus/menu_events.h"
#include "platform/menus/menus.h"
#include "platform/nav/nav.h"
#include "platform/print/print_dialog.h"
#include "platform/program/identity.h"
#include "platform/scrap/scrap.h"
#include "platform/text/font_panel.h"
#include "platform/text/fonts.h"
#include "platform/windows/windows.h"
#include "tests/support/reference_images.h"
#include "tests/support/x_display.h"

// Under the sanitizers every allocation's stack of this program is walked in
// full, through GLib and GTK too (built without frame pointers), as the
// journeys walk their programs': their own leaks are then known by their
// frames (tests/support/lsan.supp). Walked fast, a stack stops at g_malloc,
// and GLib's quark table, which GLib drops without freeing once a program
// has made more than 2,048 quarks (the file chooser's tests make them),
// failed this program now and then with a nameless 16 KB block. A leak's
// stack is kept 64 frames deep: what GTK allocates for a call of ours lies
// 8 to 16 frames above our frame (a callback of a file dialog's loop, a
// window being made), deeper still in a deep widget tree, and a report
// cut short of our frame cannot tell GTK's own leak from one of ours (a
// 150-byte block seen once under load, cut at 10 frames, lay wholly in
// GLib and GTK). The program takes about three times as long as with 12
// frames, measured side by side.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0:malloc_context_size=64"; }
#endif
#endif

namespace {

std::vector<OSType> gCommands;

OSStatus RecordCommand(ev::EventHandlerCallRef, ev::EventRef e, void*) {
  ev::Command c{};
  ev::GetEventParameter(e, ev::kParamDirectObject, ev::kTypeCommand, nullptr, sizeof c, nullptr, &c);
  gCommands.push_back(c.commandID);
  return ev::kNoErr;
}

// One turn of the program's loop: what the desktop sent is handled.
void Turn() {
  ev::EventRef e = nullptr;
  if (ev::ReceiveNextEvent(0, nullptr, 0.02, true, &e) == ev::kNoErr) {
    ev::DispatchEvent(e);
    ev::ReleaseEvent(e);
  }
}

constexpr scrap::FlavorType kOwnCells = 0x5150434C;  // 'QPCL', a flavour of the program's own

// The desktop's name of a flavour of the program's own.
std::string OwnTarget(const std::string& type) { return "application/x-" + program::GetIdentity().name + "-" + type; }

std::string Utf16(const std::string& utf8) {
  std::string out;
  enc::FromUTF8(utf8, enc::Encoding::kUTF16LE, &out);
  return out;
}

class Desktop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xtest::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    display_ = &xtest::Display::Shared();
    ASSERT_FALSE(display_->Name().empty()) << "Xvfb did not start";
    setenv("DISPLAY", display_->Name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("GSETTINGS_BACKEND", "memory", 1);  // the choosers keep their settings to themselves
    ASSERT_TRUE(desk::Start());
    menus::InstallMenuEventHandlers();
    MenuRef file = menus::NewMenu(129, "File");
    menus::AppendMenuItem(file, "Alpha", ev::Code("alph"));
    menus::SetItemCommandKey(file, 1, 'K');
    menus::AppendMenuItem(file, "Beta", ev::Code("beta"));
    MenuRef tools = menus::NewMenu(130, "Tools");
    menus::AppendMenuItem(tools, "Gamma", ev::Code("gamm"));
    MenuRef bar[] = {file, tools};
    ASSERT_TRUE(menus::SetMenuBar(menus::NewMenuBar(bar, 2)));
    static const ev::EventTypeSpec kCommand[] = {{ev::kClassCommand, ev::kCommandProcess}};
    ev::InstallEventHandler(ev::GetApplicationTarget(), RecordCommand, 1, kCommand, nullptr, &handler_);
    gCommands.clear();
  }
  void TearDown() override {
    if (handler_) ev::RemoveEventHandler(handler_);
    for (WindowRef w : windows_)
      if (win::IsValidWindow(w)) {
        ctl::DisposeWindowControls(w);
        win::DisposeWindow(w);
      }
    menus::ClearMenuBar();
    desk::Stop();
    ev::FlushEventQueue();
  }

  WindowRef Make(win::WindowClass cls, uint32_t attributes, const Rect& content, const std::string& title) {
    WindowRef w = 0;
    EXPECT_EQ(win::CreateNewWindow(cls, attributes, content, &w), ev::kNoErr);
    win::SetWindowTitle(w, title);
    windows_.push_back(w);
    return w;
  }

  // The X window of a shown native window, found by its title.
  std::string XWindow(const std::string& title) {
    std::string id;
    xtest::WaitFor(
        [&] {
          std::string out;
          display_->Run({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"}, &out, 5, Turn);
          id = out.substr(0, out.find('\n'));
          return !id.empty();
        },
        10, Turn);
    return id;
  }

  // "x y" of a native window's client area on the screen.
  std::pair<int, int> Origin(const std::string& id) {
    std::string out;
    display_->Run({"xdotool", "getwindowgeometry", id}, &out, 5, Turn);
    int x = -1, y = -1;
    size_t at = out.find("Position: ");
    if (at != std::string::npos) std::sscanf(out.c_str() + at, "Position: %d,%d", &x, &y);
    return {x, y};
  }

  int X(const std::vector<std::string>& args) { return display_->Run(args, nullptr, 10, Turn); }

  ControlRef AddEditText(WindowRef w, const Rect& bounds) {
    ctl::ControlLayout layout;
    layout.kind = ctl::kEditText;
    layout.bounds = bounds;
    ControlRef field = 0;
    EXPECT_EQ(ctl::CreateControl(w, layout, &field), ctl::kNoErr);
    return field;
  }
  // Shows and selects the window and gives its native window the X focus.
  void ShowFocused(WindowRef w, const std::string& title) {
    win::ShowWindow(w);
    win::SelectWindow(w);
    std::string id = XWindow(title);
    ASSERT_FALSE(id.empty());
    ASSERT_EQ(X({"xdotool", "windowfocus", "--sync", id}), 0);
  }

  // The commands of a shell that wait (boundedly) until a window titled so
  // shows, as a user waits to see a menu or a dialog before going on.
  static std::string UntilShown(const std::string& title) {
    return "i=0; until [ -n \"$(xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null)\" ] || [ $i -ge " +
           std::to_string(int(200 * xtest::Patience())) + " ]; do sleep 0.05; i=$((i+1)); done; ";
  }
  // A client running the shell's script, stopped should it outlive a
  // test's longest wait.
  xtest::Child Client(const std::string& script) {
    xtest::Child c;
    EXPECT_TRUE(c.Start({"timeout", std::to_string(int(20 * xtest::Patience())), "sh", "-c", script},
                        display_->Environment()));
    return c;
  }
  // A client that waits (boundedly) for the dialog titled so, focuses it
  // and types the keys (xdotool commands; $w is the dialog's window), while
  // this process runs the dialog.
  xtest::Child KeysFor(const std::string& title, const std::string& keys) {
    const std::string find = "xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null | head -n 1";
    return Client("until w=$(" + find + ") && [ -n \"$w\" ] && xdotool windowfocus --sync $w 2>/dev/null; "
                  "do sleep 0.05; done; sleep 0.3; xdotool " + keys);
  }
  // Should the keys go astray, a dialog left up for 25 seconds (times the
  // patience of every wait) is cancelled
  // rather than holding the test for ever; each dialog is timed from when it
  // was first seen, so a slow machine's later dialogs keep their whole time.
  // Answers the guard's source, to remove.
  static guint GuardDialogs() {
    return g_timeout_add_seconds(1, [](gpointer) -> gboolean {
      const gint64 now = g_get_monotonic_time();
      GList* all = gtk_window_list_toplevels();
      for (GList* l = all; l; l = l->next) {
        if (!GTK_IS_DIALOG(l->data)) continue;
        // The time a dialog was first seen goes with the dialog itself.
        auto* since = static_cast<gint64*>(g_object_get_data(G_OBJECT(l->data), "guard-first-seen"));
        if (!since) {
          since = g_new(gint64, 1);
          *since = now;
          g_object_set_data_full(G_OBJECT(l->data), "guard-first-seen", since, g_free);
        }
        if (now - *since >= gint64(25 * xtest::Patience()) * G_USEC_PER_SEC)
          gtk_dialog_response(GTK_DIALOG(l->data), GTK_RESPONSE_CANCEL);
      }
      g_list_free(all);
      return G_SOURCE_CONTINUE;
    }, nullptr);
  }

  xtest::Display* display_ = nullptr;
  EventHandlerRef handler_ = 0;
  std::vector<WindowRef> windows_;
};

bool TakeAnyKey(ControlRef, char*, uint32_t) { return true; }

// Draws the window's content: blue, with a red square at (20, 20)-(60, 60).
OSStatus Paint(ev::EventHandlerCallRef, ev::EventRef, void* data) {
  WindowRef w = WindowRef(reinterpret_cast<uintptr_t>(data));
  cairo_t* cr = gfx::GetPortCairo(win::GetWindowPort(w));
  cairo_save(cr);
  cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_rectangle(cr, 20, 20, 40, 40);
  cairo_fill(cr);
  cairo_restore(cr);
  return ev::kNoErr;
}

TEST_F(Desktop, ADocumentWindowShowsItsPortBelowTheMenuBarAndMovesBothWays) {
  // The screens are the display's.
  Rect main = win::GetScreenBounds(win::GetMainScreen());
  EXPECT_EQ(main.right - main.left, 1024);
  EXPECT_EQ(main.bottom - main.top, 768);
  EXPECT_EQ(win::GetAvailableWindowPositioningBounds(0).top, win::GetMBarHeight());

  WindowRef w = Make(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{100, 60, 300, 460}, "Mirror");
  static const ev::EventTypeSpec kDraw[] = {{ev::kClassWindow, ev::kWindowDrawContent}};
  ev::InstallEventHandler(win::GetWindowEventTarget(w), Paint, 1, kDraw, reinterpret_cast<void*>(uintptr_t(w)),
                          nullptr);
  win::ShowWindow(w);
  win::SelectWindow(w);
  std::string id = XWindow("Mirror");
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(Origin(id), std::make_pair(60, 100 - win::GetMBarHeight()));

  // The port shows at its global place, the bar in the strip above it.
  cairo_surface_t* screen = nullptr;
  ASSERT_TRUE(xtest::WaitFor(
      [&] {
        if (screen) cairo_surface_destroy(screen);
        screen = display_->Screenshot(0, 0, 0, 0, Turn);
        return screen && refimages::PixelAt(screen, 60 + 40, 100 + 40) == 0xFF0000;
      },
      10, Turn));
  EXPECT_EQ(refimages::PixelAt(screen, 60 + 100, 100 + 100), refimages::ColourOf(0.2, 0.4, 0.8));
  cairo_surface_t* window = cairo_surface_create_for_rectangle(screen, 60, 100 - 22, 400, 222);
  cairo_surface_t* crop = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 222);
  cairo_t* cr = cairo_create(crop);
  cairo_set_source_surface(cr, window, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  refimages::Difference d = refimages::CompareWithReference(
      crop, std::string(QP_TEST_DATA) + "/document_window.png", ::testing::TempDir() + "document_window.png", 64);
  EXPECT_LT(d.farFraction, 0.02);
  cairo_surface_destroy(crop);
  cairo_surface_destroy(window);
  cairo_surface_destroy(screen);

  // The user moves and sizes it: the model follows.
  ASSERT_EQ(X({"xdotool", "windowmove", id, "200", "150"}), 0);
  EXPECT_TRUE(xtest::WaitFor(
      [&] {
        Rect r = win::GetWindowPortBounds(w);
        return r.left == 200 && r.top == 150 + win::GetMBarHeight();
      },
      10, Turn));
  ASSERT_EQ(X({"xdotool", "windowsize", id, "300", "150"}), 0);
  EXPECT_TRUE(xtest::WaitFor(
      [&] {
        Rect r = win::GetWindowPortBounds(w);
        return r.right - r.left == 300 && r.bottom - r.top == 150 - win::GetMBarHeight();
      },
      10, Turn));

  // The program moves it: the desktop follows.
  win::MoveWindow(w, 320, 300, false);
  EXPECT_TRUE(xtest::WaitFor([&] { return Origin(id) == std::make_pair(320, 300 - win::GetMBarHeight()); }, 10, Turn));

  // Hidden in the model, gone from the screen.
  win::HideWindow(w);
  EXPECT_TRUE(xtest::WaitFor(
      [&] {
        std::string out;
        display_->Run({"xdotool", "search", "--onlyvisible", "--name", "^Mirror$"}, &out, 5, Turn);
        return out.empty();
      },
      10, Turn));
}

// The native top-level of this process titled so, or null.
GtkWindow* Native(const std::string& title) {
  GtkWindow* found = nullptr;
  GList* all = gtk_window_list_toplevels();
  for (GList* l = all; l; l = l->next) {
    const char* t = gtk_window_get_title(GTK_WINDOW(l->data));
    if (t && title == t && gtk_widget_get_visible(GTK_WIDGET(l->data))) found = GTK_WINDOW(l->data);
  }
  g_list_free(all);
  return found;
}

TEST_F(Desktop, PalettesAndDialogsKeepToTheirDocumentAndClosingTheLastDocumentLeavesTheBar) {
  WindowRef doc = Make(win::kDocumentWindowClass, win::kAttrStandardDocument | win::kAttrStandardHandler,
                       Rect{100, 40, 300, 400}, "Doc");
  WindowRef palette = Make(win::kFloatingWindowClass, 0, Rect{100, 500, 200, 600}, "Tools");
  win::ShowWindow(doc);
  win::SelectWindow(doc);
  win::ShowWindow(palette);
  ASSERT_FALSE(XWindow("Doc").empty());
  ASSERT_FALSE(XWindow("Tools").empty());
  GtkWindow* nativeDoc = Native("Doc");
  GtkWindow* nativePalette = Native("Tools");
  ASSERT_TRUE(nativeDoc && nativePalette);
  EXPECT_EQ(gtk_window_get_type_hint(nativePalette), GDK_WINDOW_TYPE_HINT_UTILITY);
  EXPECT_EQ(gtk_window_get_transient_for(nativePalette), nativeDoc);

  WindowRef alert = Make(win::kMovableAlertWindowClass, 0, Rect{200, 200, 300, 500}, "Careful");
  win::ShowWindow(alert);
  win::SelectWindow(alert);
  ASSERT_FALSE(XWindow("Careful").empty());
  GtkWindow* nativeAlert = Native("Careful");
  ASSERT_TRUE(nativeAlert);
  EXPECT_TRUE(gtk_window_get_modal(nativeAlert));
  EXPECT_EQ(gtk_window_get_transient_for(nativeAlert), nativeDoc);
  win::DisposeWindow(alert);
  win::DisposeWindow(palette);

  // The desktop's close box asks the model, whose standard handling closes
  // the window; with no document left the bar keeps a window of its own.
  EXPECT_EQ(Native(program::GetIdentity().name), nullptr);
  gtk_window_close(nativeDoc);
  EXPECT_TRUE(xtest::WaitFor([&] { return !win::IsValidWindow(doc); }, 10, Turn));
  EXPECT_FALSE(XWindow(program::GetIdentity().name).empty());
}

TEST_F(Desktop, KeysTypedReachTheFocusedEditTextOfAModalDialog) {
  WindowRef dialog = Make(win::kMovableModalWindowClass, 0, Rect{200, 200, 300, 500}, "Ask");
  ControlRef root = 0, field = 0;
  ASSERT_EQ(ctl::CreateRootControl(dialog, gfx::Port{}, &root), ctl::kNoErr);
  field = AddEditText(dialog, Rect{20, 20, 44, 280});
  ASSERT_EQ(ctl::SetKeyboardFocus(dialog, field, ctl::kEditTextPart), ctl::kNoErr);
  ASSERT_NO_FATAL_FAILURE(ShowFocused(dialog, "Ask"));
  // Plain keys, Shift, and a character beyond ASCII composed by the input
  // method from a dead key, on a keyboard map that has dead keys.
  ASSERT_EQ(X({"xdotool", "type", "--delay", "20", "Hi 5"}), 0);
  ASSERT_EQ(X({"setxkbmap", "-layout", "us", "-variant", "intl"}), 0);
  ASSERT_EQ(X({"xdotool", "key", "--delay", "20", "dead_acute", "e"}), 0);
  EXPECT_TRUE(xtest::WaitFor([&] { return ctl::GetEditText(field) == "Hi 5\xC3\xA9"; }, 10, Turn))
      << ctl::GetEditText(field);
  ASSERT_EQ(X({"setxkbmap", "-layout", "us"}), 0);
  ASSERT_EQ(X({"xdotool", "key", "BackSpace"}), 0);
  EXPECT_TRUE(xtest::WaitFor([&] { return ctl::GetEditText(field) == "Hi 5"; }, 10, Turn)) << ctl::GetEditText(field);

  // A key held down repeats.
  ASSERT_EQ(X({"xdotool", "keydown", "x"}), 0);
  EXPECT_TRUE(xtest::WaitFor([&] { return ctl::GetEditText(field).size() >= std::string("Hi 5xxx").size(); }, 10, Turn))
      << ctl::GetEditText(field);
  ASSERT_EQ(X({"xdotool", "keyup", "x"}), 0);
  EXPECT_EQ(ctl::GetEditText(field).find_first_not_of('x', 4), std::string::npos) << ctl::GetEditText(field);
}

// Characters beyond Mac Roman typed on the desktop arrive as text: into a
// dialog's field as they are, and refused with a beep by a field that holds
// Mac Roman only.
TEST_F(Desktop, TextBeyondMacRomanReachesAnEditTextThroughTheInputMethod) {
  WindowRef dialog = Make(win::kMovableModalWindowClass, 0, Rect{200, 200, 330, 500}, "Name");
  ControlRef root = 0, field = 0, roman = 0;
  ASSERT_EQ(ctl::CreateRootControl(dialog, gfx::Port{}, &root), ctl::kNoErr);
  field = AddEditText(dialog, Rect{20, 20, 44, 280});
  roman = AddEditText(dialog, Rect{60, 20, 84, 280});
  ctl::SetEditKeyFilter(roman, procs::RefOf(&TakeAnyKey));
  ASSERT_EQ(ctl::SetKeyboardFocus(dialog, field, ctl::kEditTextPart), ctl::kNoErr);
  ASSERT_NO_FATAL_FAILURE(ShowFocused(dialog, "Name"));
  const std::string zhe = "\xD0\xB6", nichi = "\xE6\x97\xA5";
  // One character at a time, each awaited: xdotool lends a spare key to each
  // character beyond the keyboard and takes it back at once, so on a busy
  // machine the key can be gone before the program reads it, and nothing
  // arrives. A character that did not arrive is typed again; one that arrived
  // wrong fails.
  std::string typed;
  for (const std::string& c : {zhe, std::string("a"), nichi}) {
    const std::string before = typed;
    typed += c;
    bool arrived = false;
    for (int attempt = 0; attempt < 3 && !arrived; ++attempt) {
      ASSERT_EQ(X({"xdotool", "type", c}), 0);
      arrived = xtest::WaitFor([&] { return ctl::GetEditText(field) != before; }, 4, Turn);
    }
    ASSERT_TRUE(arrived) << "nothing arrived after " << before;
    EXPECT_EQ(ctl::GetEditText(field), typed);
  }

  ASSERT_EQ(ctl::SetKeyboardFocus(dialog, roman, ctl::kEditTextPart), ctl::kNoErr);
  ev::ResetBeepCount();
  // The character beyond Mac Roman is refused with a beep, awaited and typed
  // again should its spare key have gone astray, as above.
  bool refused = false;
  for (int attempt = 0; attempt < 3 && !refused; ++attempt) {
    ASSERT_EQ(X({"xdotool", "type", zhe}), 0);
    refused = xtest::WaitFor([&] { return ev::BeepCount() > 0; }, 4, Turn);
  }
  EXPECT_TRUE(refused) << "no beep for a character beyond Mac Roman";
  EXPECT_EQ(ctl::GetEditText(roman), "");
  ASSERT_EQ(X({"xdotool", "type", "b"}), 0);
  EXPECT_TRUE(xtest::WaitFor([&] { return ctl::GetEditText(roman) == "b"; }, 10, Turn)) << ctl::GetEditText(roman);
  EXPECT_EQ(ev::BeepCount(), 1u);
}

TEST_F(Desktop, AMenuIsChosenFromTheWindowsBarByMouseAndByItsCommandKey) {
  WindowRef w = Make(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{120, 40, 320, 440}, "Menus");
  win::ShowWindow(w);
  win::SelectWindow(w);
  std::string id = XWindow("Menus");
  ASSERT_FALSE(id.empty());
  auto [x, y] = Origin(id);
  Rect title = menus::GetMenuTitleRect(1);
  int tx = x + (title.left + title.right) / 2, ty = y + win::GetMBarHeight() / 2;
  // Press on File, drag down to its second item, release.
  int itemY = y + win::GetMBarHeight() + 19 + 10;
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(tx), std::to_string(ty), "mousedown", "1", "mousemove",
               std::to_string(tx), std::to_string(itemY), "mouseup", "1"}),
            0);
  EXPECT_TRUE(xtest::WaitFor([&] { return !gCommands.empty(); }, 10, Turn));
  EXPECT_EQ(gCommands, std::vector<OSType>{ev::Code("beta")});

  gCommands.clear();
  ASSERT_EQ(X({"xdotool", "windowfocus", "--sync", id}), 0);
  ASSERT_EQ(X({"xdotool", "key", "ctrl+k"}), 0);
  EXPECT_TRUE(xtest::WaitFor([&] { return !gCommands.empty(); }, 10, Turn));
  EXPECT_EQ(gCommands, std::vector<OSType>{ev::Code("alph")});
}

// An open menu's window is named after the menu, never after the program:
// an alert's window bears the program's name, and a menu still closing when
// one comes up must not pass for it.
TEST_F(Desktop, AnOpenMenusWindowBearsTheMenusNameNotTheProgramsName) {
  WindowRef w = Make(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{120, 40, 320, 440}, "Named");
  win::ShowWindow(w);
  win::SelectWindow(w);
  std::string id = XWindow("Named");
  ASSERT_FALSE(id.empty());
  auto [x, y] = Origin(id);
  Rect title = menus::GetMenuTitleRect(1);
  std::string tx = std::to_string(x + (title.left + title.right) / 2), ty = std::to_string(y + win::GetMBarHeight() / 2);
  // File is clicked open; while it stays open the windows named after the
  // menu are counted, and those named after the program that came with it
  // (the desktop's hidden window of its drags, kept once one was carried,
  // bears the program's name from before); Escape closes it. The loop runs
  // here meanwhile, as the menu's tracking needs it.
  const std::string search = "xdotool search --onlyvisible --name ";
  const std::string named = search + "'^" + program::GetIdentity().name + "$' | wc -l";
  const std::string script = "before=$(" + named + "); xdotool mousemove " + tx + " " + ty + " click 1; " +
                             UntilShown("File menu") + "echo menu $(" + search + "'^File menu$' | wc -l); " +
                             "echo program $(($(" + named + ") - before)); xdotool key Escape";
  xtest::Child child = Client(script);
  EXPECT_TRUE(xtest::WaitFor([&] { return child.Ended(); }, 25, Turn));
  EXPECT_NE(child.output.find("menu 1\n"), std::string::npos) << child.output;
  EXPECT_NE(child.output.find("program 0\n"), std::string::npos) << child.output;
  EXPECT_TRUE(gCommands.empty());
}

// A submenu's item is chosen from the bar both ways: pressed on the title,
// dragged down to the submenu's item, across into the submenu and released;
// and clicked open, then clicked item by item.
TEST_F(Desktop, ASubmenusItemIsChosenByDragAndByClicks) {
  MenuRef file = menus::GetMenuBarMenu(1);
  MenuRef more = menus::NewMenu(131, "More");
  menus::AppendMenuItem(more, "Delta", ev::Code("delt"));
  menus::AppendMenuItem(more, "Epsilon", ev::Code("epsi"));
  menus::AppendMenuItem(file, "More", 0);
  menus::SetMenuItemHierarchicalMenu(file, 3, more);
  menus::CalcMenuSize(file);
  WindowRef w = Make(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{120, 40, 320, 440}, "Submenus");
  win::ShowWindow(w);
  win::SelectWindow(w);
  std::string id = XWindow("Submenus");
  ASSERT_FALSE(id.empty());
  auto [x, y] = Origin(id);
  Rect title = menus::GetMenuTitleRect(1);
  int tx = x + (title.left + title.right) / 2, ty = y + win::GetMBarHeight() / 2;
  // File's third item, and the submenu's second item beside it.
  int moreY = y + win::GetMBarHeight() + 2 * 19 + 10;
  int subX = x + title.left + menus::GetMenuWidth(file) + 20, epsilonY = moreY + 19;
  auto at = [](int h, int v) { return "xdotool mousemove " + std::to_string(h) + " " + std::to_string(v); };
  // Each menu is seen before the mouse goes into it, as a user sees it: the
  // desktop merges moves that queue up while the program is busy, so a
  // mouse that passed More before its submenu showed may never have been
  // seen on More.
  xtest::Child drag = Client(at(tx, ty) + " mousedown 1; " + UntilShown("File menu") + at(tx, moreY) + "; " +
                             UntilShown("More menu") + at(subX, moreY) + "; " + at(subX, epsilonY) + " mouseup 1");
  EXPECT_TRUE(xtest::WaitFor([&] { return drag.Ended() && !gCommands.empty(); }, 30, Turn)) << drag.output;
  EXPECT_EQ(gCommands, std::vector<OSType>{ev::Code("epsi")});

  gCommands.clear();
  xtest::Child clicks = Client(at(tx, ty) + " click 1; " + UntilShown("File menu") + at(tx, moreY) + " click 1; " +
                               UntilShown("More menu") + at(subX, moreY) + " click 1");
  EXPECT_TRUE(xtest::WaitFor([&] { return clicks.Ended() && !gCommands.empty(); }, 30, Turn)) << clicks.output;
  EXPECT_EQ(gCommands, std::vector<OSType>{ev::Code("delt")});
  menus::DisposeMenu(more);
}

// Where the last drop on the window of QuickDrops landed, and how many came.
Point gDropPoint{0, 0};
int gDrops = 0;

OSErr NoteDrop(WindowRef, void*, drag::DragRef d) {
  drag::GetDragMouse(d, &gDropPoint, nullptr);
  ++gDrops;
  return 0;
}

// Turns the desktop's loop one event at a time until a mouse event of the
// kind is queued, so that what the desktop sent after it stays unread.
bool QueuedFromTheDesktop(uint32_t kind) {
  const ev::EventTypeSpec spec{ev::kClassMouse, kind};
  return xtest::WaitFor([&] { return ev::FindQueuedEvent(1, &spec) != nullptr; }, 5, [] {
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
  });
}

// A drag of the program's own begun late, after the mouse had moved, drops
// where the button came up: when the release is already at the desktop as
// the drag begins but not yet taken in, and when it comes with the pointer
// still where the drag began (the desktop's drag then knows of no window
// under it).
TEST_F(Desktop, AQuickDragOfTheProgramsOwnDropsWhereTheButtonCameUp) {
  WindowRef w = Make(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{100, 60, 300, 460}, "QuickDrops");
  ShowFocused(w, "QuickDrops");
  ASSERT_EQ(drag::InstallReceiveHandler(NoteDrop, w, nullptr), 0);
  const Point from{150, 120}, to{240, 300};  // global
  auto s = [](int v) { return std::to_string(v); };
  // The pointer rests at the start before the press (a press hard on the
  // pointer's arrival, soon after the last drag, did not always reach the
  // window); the press, the move and the release then come with no pause.
  const std::vector<std::string> pressAndMove = {"xdotool", "mousemove", s(from.h), s(from.v), "sleep", "0.6",
                                                 "mousedown", "1", "mousemove", s(to.h), s(to.v)};
  for (bool releasedFirst : {true, false}) {
    SCOPED_TRACE(releasedFirst ? "the release waits at the desktop" : "the release comes later");
    gDrops = 0;
    xtest::Child late;
    if (releasedFirst) {
      // The whole flick reaches the desktop before the program looks; it
      // takes in the press and the move, and the release stays unread.
      std::vector<std::string> flick = pressAndMove;
      flick.insert(flick.end(), {"mouseup", "1"});
      ASSERT_EQ(display_->Run(flick), 0);
      ASSERT_TRUE(QueuedFromTheDesktop(ev::kMouseDragged));
      ev::EventRecord press;
      ASSERT_TRUE(ev::GetNextEvent(ev::kMouseDownMask, &press));
      const ev::EventTypeSpec moved{ev::kClassMouse, ev::kMouseMoved};
      ev::FlushEventsMatching(1, &moved);
    } else {
      ASSERT_EQ(X(pressAndMove), 0);
      ASSERT_TRUE(late.Start({"xdotool", "sleep", "0.5", "mouseup", "1"}, display_->Environment()));
    }
    Point now = from;
    while (ev::StillDown() && now.h == from.h && now.v == from.v) ev::GetGlobalMouse(&now);
    ASSERT_TRUE(ev::Button()) << "the drag begins with the button down, as the program saw it";
    drag::DragRef d = drag::NewDrag();
    drag::AddDragItemFlavor(d, 1, 0x54455854, "cells", 5, 0);  // 'TEXT'
    {
      // A desktop drag that waits for a release already gone is ended by Escape.
      xtest::Child guard;
      ASSERT_TRUE(guard.Start({"xdotool", "sleep", std::to_string(int(10 * xtest::Patience())), "key", "Escape"},
                              display_->Environment()));
      EXPECT_EQ(drag::TrackDrag(d, w), 0);
    }
    drag::DisposeDrag(d);
    EXPECT_EQ(gDrops, 1);
    EXPECT_EQ(gDropPoint.h, to.h);
    EXPECT_EQ(gDropPoint.v, to.v);
    EXPECT_TRUE(xtest::WaitFor([&] { return late.Ended(); }, 10, Turn));
    for (int i = 0; i < 10; ++i) Turn();
    ev::FlushEventQueue();
    ev::ResetInputState();
  }
  drag::RemoveReceiveHandler(NoteDrop, w);
}

TEST_F(Desktop, TheClipboardGoesToOtherProgramsAndComesFromThem) {
  WindowRef w = Make(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{120, 40, 220, 440}, "Clip");
  win::ShowWindow(w);
  ASSERT_FALSE(XWindow("Clip").empty());

  const std::string ours = "Gr\xC3\xBC\xC3\x9F" "e from the program";
  scrap::Clear();
  std::string utf16 = Utf16(ours);
  ASSERT_EQ(scrap::Put(scrap::Current(), scrap::kUnicodeTextFlavor, utf16.data(), int32_t(utf16.size())), kNoErr);
  const std::string pdf = "%PDF-1.4\n% a page\n";
  ASSERT_EQ(scrap::Put(scrap::Current(), scrap::kPDFFlavor, pdf.data(), int32_t(pdf.size())), kNoErr);
  Turn();
  std::string out;
  EXPECT_EQ(display_->Run({"xclip", "-selection", "clipboard", "-o"}, &out, 10, Turn), 0);
  EXPECT_EQ(out, ours);
  EXPECT_EQ(display_->Run({"xclip", "-selection", "clipboard", "-t", "application/pdf", "-o"}, &out, 10, Turn), 0);
  EXPECT_EQ(out, pdf);

  // Lines end as the desktop's do; a flavour of the program's own goes under
  // a name of the program's, as it is, for another copy of the program.
  const std::string own = OwnTarget("QPCL");
  const std::string bytes("\x04\0\0\0grid\r\0", 10);
  scrap::Clear();
  utf16 = Utf16("one\ttwo\rthree\r\nfour");
  ASSERT_EQ(scrap::Put(scrap::Current(), scrap::kUnicodeTextFlavor, utf16.data(), int32_t(utf16.size())), kNoErr);
  ASSERT_EQ(scrap::Put(scrap::Current(), kOwnCells, bytes.data(), int32_t(bytes.size())), kNoErr);
  Turn();
  EXPECT_EQ(display_->Run({"xclip", "-selection", "clipboard", "-o"}, &out, 10, Turn), 0);
  EXPECT_EQ(out, "one\ttwo\nthree\nfour");
  EXPECT_EQ(display_->Run({"xclip", "-selection", "clipboard", "-t", own, "-o"}, &out, 10, Turn), 0);
  EXPECT_EQ(out, bytes);

  // Another program takes the clipboard: the scrap becomes its text, in a
  // new generation.
  scrap::ScrapRef before = scrap::Current();
  ASSERT_EQ(X({"sh", "-c", "printf 'outside words' | xclip -selection clipboard -i"}), 0);
  std::string got;
  EXPECT_TRUE(xtest::WaitFor([&] { return scrap::Get(scrap::kUnicodeTextFlavor, &got) == kNoErr && got == Utf16("outside words"); },
                             10, Turn));
  EXPECT_NE(scrap::Current(), before);
  EXPECT_EQ(scrap::Get(scrap::kTextFlavor, &got), kNoErr);
  EXPECT_EQ(got, "outside words");
  EXPECT_FALSE(scrap::Has(scrap::kPDFFlavor));
  EXPECT_FALSE(scrap::Has(kOwnCells));

  // Another copy of the program offers its own flavour: it comes in as it is.
  ASSERT_EQ(X({"sh", "-c", "printf 'their grid' | xclip -selection clipboard -t " + own + " -i"}), 0);
  EXPECT_TRUE(xtest::WaitFor([&] { return scrap::Get(kOwnCells, &got) == kNoErr && got == "their grid"; }, 10, Turn));
}

// A read of the scrap just after another program took the clipboard waits
// for its contents, so that a paste at once pastes them, not what was before.
TEST_F(Desktop, TheScrapIsReadOnlyOnceAnotherProgramsClipboardIsIn) {
  WindowRef w = Make(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{120, 40, 220, 440}, "Late");
  win::ShowWindow(w);
  ASSERT_FALSE(XWindow("Late").empty());
  scrap::Clear();
  std::string utf16 = Utf16("ours");
  ASSERT_EQ(scrap::Put(scrap::Current(), scrap::kUnicodeTextFlavor, utf16.data(), int32_t(utf16.size())), kNoErr);
  Turn();
  std::string out;  // served to another program: the desktop has told of our own offer by now
  ASSERT_EQ(display_->Run({"xclip", "-selection", "clipboard", "-o"}, &out, 10, Turn), 0);
  ASSERT_EQ(out, "ours");

  bool ownerChanged = false;
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  gulong watch = g_signal_connect(clipboard, "owner-change", G_CALLBACK(+[](GtkClipboard*, GdkEvent*, gpointer seen) {
                                    *static_cast<bool*>(seen) = true;
                                  }), &ownerChanged);
  // Nothing of this process runs while the other program writes; then only
  // until the desktop has said the owner changed.
  ASSERT_EQ(display_->Run({"sh", "-c", "printf 'theirs at once' | xclip -selection clipboard -i"}), 0);
  EXPECT_TRUE(xtest::WaitFor([&] { return ownerChanged; }, 10, [] { g_main_context_iteration(nullptr, FALSE); }));
  g_signal_handler_disconnect(clipboard, watch);
  std::string got;
  EXPECT_EQ(scrap::Get(scrap::kUnicodeTextFlavor, &got), kNoErr);
  EXPECT_EQ(got, Utf16("theirs at once"));
}

// The program is in front while one of its windows has the focus: focus
// moving between its windows posts nothing, focus going to another
// program's window posts the application's deactivation, and coming back
// its activation.
TEST_F(Desktop, TheProgramGoesBehindAndComesBackWithTheFocus) {
  static std::vector<uint32_t> seen;
  seen.clear();
  // What the test made goes when it ends, however it ends.
  struct Made {
    EventHandlerRef recorder = 0;
    GdkDisplay* other = nullptr;
    GdkWindow* theirs = nullptr;
    ~Made() {
      if (theirs) gdk_window_destroy(theirs);
      if (other) gdk_display_close(other);
      if (recorder) ev::RemoveEventHandler(recorder);
    }
  } made;
  static const ev::EventTypeSpec kApp[] = {{ev::kClassApplication, ev::kAppActivated},
                                           {ev::kClassApplication, ev::kAppDeactivated}};
  ev::InstallEventHandler(ev::GetApplicationTarget(), [](ev::EventHandlerCallRef, ev::EventRef e, void*) -> OSStatus {
    seen.push_back(ev::GetEventKind(e));
    return ev::kNoErr;
  }, 2, kApp, nullptr, &made.recorder);
  WindowRef a = Make(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{120, 40, 220, 340}, "Front A");
  WindowRef b = Make(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{300, 400, 400, 700}, "Front B");
  win::ShowWindow(b);
  ShowFocused(a, "Front A");
  std::string idB = XWindow("Front B");
  ASSERT_FALSE(idB.empty());
  auto settle = [] { xtest::WaitFor([] { return false; }, 0.5, Turn); };
  settle();
  seen.clear();

  ASSERT_EQ(X({"xdotool", "windowfocus", "--sync", idB}), 0);
  settle();
  EXPECT_TRUE(seen.empty()) << "focus between the program's own windows";

  // Another program's window: one of a second connection to the display.
  GdkDisplay* other = made.other = gdk_display_open(display_->Name().c_str());
  ASSERT_TRUE(other);
  GdkWindowAttr attributes{};
  attributes.width = 100;
  attributes.height = 80;
  attributes.x = 600;
  attributes.y = 100;
  attributes.wclass = GDK_INPUT_OUTPUT;
  attributes.window_type = GDK_WINDOW_TOPLEVEL;
  GdkWindow* theirs = made.theirs = gdk_window_new(gdk_screen_get_root_window(gdk_display_get_default_screen(other)), &attributes,
                                     GDK_WA_X | GDK_WA_Y);
  gdk_window_set_title(theirs, "Another program");
  gdk_window_show(theirs);
  gdk_display_sync(other);
  const std::string theirId = XWindow("Another program");
  ASSERT_FALSE(theirId.empty());
  ASSERT_EQ(X({"xdotool", "windowfocus", "--sync", theirId}), 0);
  EXPECT_TRUE(xtest::WaitFor([] { return seen.size() >= 1; }, 10, Turn));
  EXPECT_EQ(seen, std::vector<uint32_t>{ev::kAppDeactivated});
  EXPECT_FALSE(desk::ProgramInFront());
  ASSERT_EQ(X({"xdotool", "windowfocus", "--sync", idB}), 0);
  EXPECT_TRUE(xtest::WaitFor([] { return seen.size() >= 2; }, 10, Turn));
  EXPECT_EQ(seen, (std::vector<uint32_t>{ev::kAppDeactivated, ev::kAppActivated}));
  EXPECT_TRUE(desk::ProgramInFront());
  // Presenting asks for a shown window only.
  EXPECT_TRUE(desk::PresentWindow(a));
  EXPECT_FALSE(desk::PresentWindow(0));
}

// The system dialogs are the desktop's: the file chooser for open and save,
// the colour chooser for the colour picker. Keys come from a client that
// waits for the dialog to be shown while this process runs it.
TEST_F(Desktop, OpenSaveAndColourDialogsAreTheDesktopsChoosers) {
  WindowRef w = Make(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{100, 40, 300, 400}, "Owner");
  win::ShowWindow(w);
  win::SelectWindow(w);
  ASSERT_FALSE(XWindow("Owner").empty());
  const std::string folder = ::testing::TempDir() + "chooser-" + std::to_string(getpid());
  ASSERT_EQ(std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "' && touch '" + folder +
                         "/Sales.qp7' '" + folder + "/notes.txt'")
                            .c_str()),
            0);
  auto keysFor = [&](const std::string& title, const std::string& keys) { return KeysFor(title, keys); };
  guint guard = GuardDialogs();

  // Save: the proposed name in the folder given, accepted with Return.
  {
    xtest::Child keys = keysFor("Save the notebook", "key Return");
    nav::SaveRequest save;
    save.prompt = "Save the notebook";
    save.folder = folder;
    save.name = "Budget.qp7";
    save.types = {{"Notebooks", {"qp7", "qp6"}}, {"Text", {"txt"}}};
    nav::Reply reply = nav::RunSaveDialog(save);
    EXPECT_TRUE(xtest::WaitFor([&] { return keys.Ended(); }, 10));
    EXPECT_TRUE(reply.accepted);
    EXPECT_EQ(reply.paths, std::vector<std::string>{folder + "/Budget.qp7"});
    EXPECT_EQ(reply.typeIndex, 0);
  }
  // Open: a file typed into the location, of the notebook type; Escape cancels.
  {
    xtest::Child keys = keysFor("Open a notebook", "key ctrl+l type --delay 10 '" + folder + "/Sales.qp7'; xdotool key Return");
    nav::OpenRequest open;
    open.prompt = "Open a notebook";
    open.folder = folder;
    open.types = {{"Notebooks", {"qp7", "qp6"}}};
    nav::Reply reply = nav::RunOpenDialog(open);
    EXPECT_TRUE(xtest::WaitFor([&] { return keys.Ended(); }, 10));
    EXPECT_TRUE(reply.accepted);
    EXPECT_EQ(reply.paths, std::vector<std::string>{folder + "/Sales.qp7"});
  }
  {
    xtest::Child keys = keysFor("Open a notebook", "key Escape");
    nav::OpenRequest open;
    open.prompt = "Open a notebook";
    nav::Reply reply = nav::RunOpenDialog(open);
    EXPECT_TRUE(xtest::WaitFor([&] { return keys.Ended(); }, 10));
    EXPECT_FALSE(reply.accepted);
    EXPECT_TRUE(reply.paths.empty());
  }
  // The colour picker: Escape cancels; Select takes the colour shown.
  cms::ProfileRef srgb;
  ASSERT_EQ(cms::OpenBuiltInSRGB(&srgb), 0);
  cms::PickerInfo info{};
  info.initial = cms::PickerColor{srgb, cms::Color{{65535, 0, 0, 0}}};
  info.prompt = "Line colour";
  cms::PickerResult result{};
  {
    xtest::Child keys = keysFor("Line colour", "key Escape");
    EXPECT_EQ(cms::PickColor(info, &result), cms::kCMUserCancelled);
    EXPECT_TRUE(xtest::WaitFor([&] { return keys.Ended(); }, 10));
    EXPECT_FALSE(result.newColorChosen);
  }
  info.prompt = "Fill colour";
  {
    xtest::Child keys = keysFor("Fill colour", "key alt+s");
    EXPECT_EQ(cms::PickColor(info, &result), 0);
    EXPECT_TRUE(xtest::WaitFor([&] { return keys.Ended(); }, 10));
    EXPECT_TRUE(result.newColorChosen);
    EXPECT_GT(result.chosen.color.w[0], 60000);
    EXPECT_LT(result.chosen.color.w[1], 5000);
    if (result.chosen.profile) cms::CloseProfile(result.chosen.profile);
  }
  cms::CloseProfile(srgb);
  g_source_remove(guard);
  std::system(("rm -rf '" + folder + "'").c_str());
}

// The chooser's check buttons report a click at once: the event procedure
// renames the save while the dialog is open; the Open dialog's filter
// procedure decides which files the chooser's filter admits.
// An Open chooser given no folder starts in its Recent view, where the
// location field is hidden: the first "/" typed brings it out, and a path
// typed quickly after it reaches the field whole, not lost to a field that
// is still coming into view. Return until the chooser goes (a first Return
// may only take the field's completion).
TEST_F(Desktop, APathTypedQuicklyIntoARecentViewReachesTheLocationField) {
  WindowRef w = Make(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{100, 40, 300, 400}, "Owner");
  win::ShowWindow(w);
  win::SelectWindow(w);
  ASSERT_FALSE(XWindow("Owner").empty());
  const std::string folder = ::testing::TempDir() + "typed-" + std::to_string(getpid());
  ASSERT_EQ(std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "' && touch '" + folder + "/Sales.qp7'").c_str()),
            0);
  guint guard = GuardDialogs();
  const std::string shown = "xdotool search --onlyvisible --name '^Open a notebook$' >/dev/null 2>&1";
  xtest::Child keys = KeysFor("Open a notebook", "type --delay 0 '" + folder + "/Sales.qp7'; while " + shown +
                                                     "; do xdotool key Return; sleep 1; done");
  nav::OpenRequest open;
  open.prompt = "Open a notebook";
  nav::Reply reply = nav::RunOpenDialog(open);
  EXPECT_TRUE(xtest::WaitFor([&] { return keys.Ended(); }, 15));
  g_source_remove(guard);
  EXPECT_TRUE(reply.accepted);
  EXPECT_EQ(reply.paths, std::vector<std::string>{folder + "/Sales.qp7"});
  std::system(("rm -rf '" + folder + "'").c_str());
}

namespace chooser {
std::vector<std::string> gNames;  // the name shown after each click
GtkFileChooser* OpenChooser() {
  GtkFileChooser* found = nullptr;
  GList* all = gtk_window_list_toplevels();
  for (GList* l = all; l; l = l->next)
    if (GTK_IS_FILE_CHOOSER_DIALOG(l->data) && gtk_widget_get_visible(GTK_WIDGET(l->data))) found = GTK_FILE_CHOOSER(l->data);
  g_list_free(all);
  return found;
}
GtkWidget* FirstCheckButton(GtkFileChooser* c) {
  GtkWidget* extra = gtk_file_chooser_get_extra_widget(c);
  if (!extra || !GTK_IS_CONTAINER(extra)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(extra));
  GtkWidget* first = children ? GTK_WIDGET(children->data) : nullptr;
  g_list_free(children);
  return first;
}
void Rename(const nav::Event&, nav::Dialog& dialog, void*) {
  dialog.SetSaveName(dialog.CheckBoxValue(0) ? "Budget.qp6" : "Budget.qp7");
}
bool OnlyNotes(const nav::FilterItem& item, void*) { return item.path.find("notes") != std::string::npos; }
bool gAdmitsNotes = false, gAdmitsSales = true;
}  // namespace chooser

TEST_F(Desktop, ChooserReportsClicksAndAsksTheFilter) {
  WindowRef w = Make(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{100, 40, 300, 400}, "Owner");
  win::ShowWindow(w);
  win::SelectWindow(w);
  const std::string folder = ::testing::TempDir() + "chooser-live-" + std::to_string(getpid());
  ASSERT_EQ(std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "' && touch '" + folder +
                         "/Sales.qp7' '" + folder + "/notes.txt'").c_str()), 0);
  guint guard = GuardDialogs();
  chooser::gNames.clear();
  // Clicks the box three times, noting the name after the first two, then
  // saves; the chooser holds back the answer until it has loaded the
  // folder, so it is asked again until it closes.
  static bool gClicked;
  gClicked = false;
  g_timeout_add(300, [](gpointer) -> gboolean {
    GtkFileChooser* c = chooser::OpenChooser();
    GtkWidget* box = c ? chooser::FirstCheckButton(c) : nullptr;
    if (!box) return gClicked ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
    if (!gClicked) {
      for (int i = 0; i < 3; i++) {
        gtk_button_clicked(GTK_BUTTON(box));
        gchar* name = gtk_file_chooser_get_current_name(c);
        if (i < 2) chooser::gNames.push_back(name ? name : "");
        g_free(name);
      }
      gClicked = true;
    }
    gtk_dialog_response(GTK_DIALOG(c), GTK_RESPONSE_ACCEPT);
    return G_SOURCE_CONTINUE;
  }, nullptr);
  nav::SaveRequest save;
  save.prompt = "Save live";
  save.folder = folder;
  save.name = "Budget.qp7";
  save.checkBox = "Older format";
  save.eventProc = chooser::Rename;
  nav::Reply reply = nav::RunSaveDialog(save);
  EXPECT_EQ(chooser::gNames, (std::vector<std::string>{"Budget.qp6", "Budget.qp7"}));
  EXPECT_TRUE(reply.accepted);
  EXPECT_EQ(reply.checkBox, 1);
  EXPECT_EQ(reply.paths, std::vector<std::string>{folder + "/Budget.qp6"});

  // The Open dialog's filter: asked through the chooser's own filter.
  static std::string gFolder;
  gFolder = folder;
  g_timeout_add(300, [](gpointer) -> gboolean {
    GtkFileChooser* c = chooser::OpenChooser();
    GtkFileFilter* filter = c ? gtk_file_chooser_get_filter(c) : nullptr;
    if (!filter) return G_SOURCE_CONTINUE;
    auto admits = [&](const std::string& name) {
      const std::string path = gFolder + "/" + name;
      GtkFileFilterInfo info{};
      info.contains = GTK_FILE_FILTER_FILENAME;
      info.filename = path.c_str();
      return gtk_file_filter_filter(filter, &info) != FALSE;
    };
    chooser::gAdmitsNotes = admits("notes.txt");
    chooser::gAdmitsSales = admits("Sales.qp7");
    gtk_dialog_response(GTK_DIALOG(c), GTK_RESPONSE_CANCEL);
    return G_SOURCE_REMOVE;
  }, nullptr);
  nav::OpenRequest open;
  open.prompt = "Open filtered";
  open.folder = folder;
  open.filter = chooser::OnlyNotes;
  EXPECT_FALSE(nav::RunOpenDialog(open).accepted);
  EXPECT_TRUE(chooser::gAdmitsNotes);
  EXPECT_FALSE(chooser::gAdmitsSales);
  g_source_remove(guard);
  std::system(("rm -rf '" + folder + "'").c_str());
}

// The choose-folder dialog is the chooser in its folder mode, its default
// button bearing the label asked for; it answers the folder it shows.
TEST_F(Desktop, TheFolderDialogIsTheChoosersFolderMode) {
  WindowRef w = Make(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{100, 40, 300, 400}, "Owner");
  win::ShowWindow(w);
  win::SelectWindow(w);
  static std::string gFolder, gLabel;
  static GtkFileChooserAction gAction;
  gFolder = ::testing::TempDir() + "chooser-folder-" + std::to_string(getpid());
  gLabel.clear();
  gAction = GTK_FILE_CHOOSER_ACTION_OPEN;
  ASSERT_EQ(std::system(("rm -rf '" + gFolder + "' && mkdir -p '" + gFolder + "/Inner'").c_str()), 0);
  guint guard = GuardDialogs();
  // Goes to the folder, then accepts once the chooser shows it (it loads a
  // folder in the background).
  g_timeout_add(200, [](gpointer) -> gboolean {
    GtkFileChooser* c = chooser::OpenChooser();
    if (!c) return G_SOURCE_CONTINUE;
    if (gLabel.empty()) {
      gAction = gtk_file_chooser_get_action(c);
      GtkWidget* accept = gtk_dialog_get_widget_for_response(GTK_DIALOG(c), GTK_RESPONSE_ACCEPT);
      const gchar* label = accept && GTK_IS_BUTTON(accept) ? gtk_button_get_label(GTK_BUTTON(accept)) : nullptr;
      gLabel = label ? label : "(none)";
      gtk_file_chooser_set_current_folder(c, gFolder.c_str());
      return G_SOURCE_CONTINUE;
    }
    gchar* shown = gtk_file_chooser_get_current_folder(c);
    const bool there = shown && gFolder == shown;
    g_free(shown);
    if (!there) return G_SOURCE_CONTINUE;
    gtk_dialog_response(GTK_DIALOG(c), GTK_RESPONSE_ACCEPT);
    return G_SOURCE_REMOVE;
  }, nullptr);
  nav::FolderRequest request;
  request.prompt = "Choose the data folder";
  request.acceptLabel = "Use Folder";
  nav::Reply reply = nav::RunFolderDialog(request);
  EXPECT_EQ(gAction, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER);
  EXPECT_EQ(gLabel, "Use Folder");
  EXPECT_TRUE(reply.accepted);
  EXPECT_EQ(reply.paths, std::vector<std::string>{gFolder});
  // Escape cancels.
  {
    xtest::Child keys = KeysFor("Choose the data folder", "key Escape");
    nav::Reply cancelled = nav::RunFolderDialog(request);
    EXPECT_TRUE(xtest::WaitFor([&] { return keys.Ended(); }, 10));
    EXPECT_FALSE(cancelled.accepted);
    EXPECT_TRUE(cancelled.paths.empty());
  }
  g_source_remove(guard);
  std::system(("rm -rf '" + gFolder + "'").c_str());
}

// Printing is the desktop's: a job exported by a print operation into a
// PDF that pdftoppm renders, and the page set-up and print dialogs.
TEST_F(Desktop, PrintJobsGoThroughThePrintOperationAndItsDialogs) {
  if (!xtest::OnPath("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  WindowRef w = Make(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{100, 40, 300, 400}, "Owner");
  win::ShowWindow(w);
  win::SelectWindow(w);
  ASSERT_FALSE(XWindow("Owner").empty());
  const std::string base = ::testing::TempDir() + "print-" + std::to_string(getpid());
  prt::PrintSettings settings;
  settings.outputPath = base + ".pdf";
  prt::PageFormat format = prt::DefaultPageFormat();
  format.left = 72, format.top = 72;
  prt::Session* s = prt::OpenPrinterSession(format, settings);
  ASSERT_TRUE(s);
  ASSERT_EQ(prt::OpenDocument(s), prt::kNoErr);
  for (int page = 0; page < 2; ++page) {
    ASSERT_EQ(prt::OpenPage(s), prt::kNoErr);
    cairo_t* cr = gfx::GetPortCairo(prt::PagePort(s));
    cairo_set_source_rgb(cr, page ? 1 : 0, 0, page ? 0 : 1);
    cairo_rectangle(cr, 0, 0, 144, 72);  // two inches by one at the margins
    cairo_fill(cr);
    ASSERT_EQ(prt::ClosePage(s), prt::kNoErr);
  }
  EXPECT_EQ(prt::CloseDocument(s), prt::kNoErr);
  prt::CloseSession(s);
  // At 36 dots an inch: the paper 306 x 396, the box from (36, 36) to (108, 72).
  ASSERT_EQ(std::system(("pdftoppm -r 36 -png '" + base + ".pdf' '" + base + "'").c_str()), 0);
  const std::string kinds[] = {"-1.png", "-2.png"};
  const uint32_t ink[] = {refimages::ColourOf(0, 0, 1), refimages::ColourOf(1, 0, 0)};
  for (int page = 0; page < 2; ++page) {
    cairo_surface_t* png = cairo_image_surface_create_from_png((base + kinds[page]).c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << "page " << page + 1;
    EXPECT_EQ(cairo_image_surface_get_width(png), 306);
    EXPECT_EQ(cairo_image_surface_get_height(png), 396);
    EXPECT_EQ(refimages::PixelAt(png, 40, 40), ink[page]);
    EXPECT_EQ(refimages::PixelAt(png, 104, 68), ink[page]);
    EXPECT_EQ(refimages::PixelAt(png, 32, 40), refimages::ColourOf(1, 1, 1));
    EXPECT_EQ(refimages::PixelAt(png, 112, 40), refimages::ColourOf(1, 1, 1));
    if (page == 0) cairo_surface_write_to_png(png, (::testing::TempDir() + "printed_page.png").c_str());
    cairo_surface_destroy(png);
    std::remove((base + kinds[page]).c_str());
  }
  std::remove((base + ".pdf").c_str());

  // Each dialog has a title of its own, so that a client never finds the
  // one before it, still going away.
  guint guard = GuardDialogs();
  {
    xtest::Child keys = KeysFor("Page Setup", "key Escape");
    prt::PageFormat kept = format;
    EXPECT_FALSE(prt::RunPageSetupDialog("Page Setup", &kept));
    EXPECT_TRUE(xtest::WaitFor([&] { return keys.Ended(); }, 10));
    EXPECT_EQ(kept.left, 72);
  }
  {
    // Apply, clicked: the dialog takes no key for it.
    xtest::Child keys = KeysFor("Paper", "mousemove --window $w 386 206 click 1");
    prt::PageFormat chosen = format;
    EXPECT_TRUE(prt::RunPageSetupDialog("Paper", &chosen));
    EXPECT_TRUE(xtest::WaitFor([&] { return keys.Ended(); }, 10));
    EXPECT_GT(chosen.paperWidth, 500);
    EXPECT_LT(chosen.left, chosen.right);
  }
  {
    xtest::Child keys = KeysFor("Print Sales", "key Escape");
    prt::PrintSettings kept;
    kept.copies = 3;
    EXPECT_FALSE(prt::RunPrintDialog("Print Sales", &kept, &format));
    EXPECT_TRUE(xtest::WaitFor([&] { return keys.Ended(); }, 10));
    EXPECT_EQ(kept.copies, 3);
  }
  {
    // Print stays off until a printer is chosen: its row is clicked, and
    // Return on it prints. The list fills in once the print backends have
    // answered, which a loaded machine takes time for: while the dialog
    // stays, the row is clicked again.
    const std::string choose = "mousemove --window $w 80 86 click 1 sleep 0.5 key Return";
    xtest::Child keys = KeysFor("Print Budget", choose + "; while sleep 2 && "
                                                "xdotool search --onlyvisible --name '^Print Budget$' >/dev/null; "
                                                "do xdotool " + choose + "; done");
    prt::PrintSettings chosen;
    chosen.copies = 2, chosen.first = 2, chosen.last = 3;
    EXPECT_TRUE(prt::RunPrintDialog("Print Budget", &chosen, &format));
    EXPECT_TRUE(xtest::WaitFor([&] { return keys.Ended(); }, 10)) << keys.output;
    EXPECT_EQ(chosen.copies, 2);
    EXPECT_EQ(chosen.first, 2);
    EXPECT_EQ(chosen.last, 3);
    EXPECT_FALSE(chosen.printer.empty());
  }
  g_source_remove(guard);
}

// The font panel is the desktop's font chooser; a classic family shown by
// the font that lays it out stays that family when chosen again.
TEST_F(Desktop, TheFontPanelIsTheDesktopsFontChooser) {
  WindowRef w = Make(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{100, 40, 300, 400}, "Owner");
  win::ShowWindow(w);
  win::SelectWindow(w);
  ASSERT_FALSE(XWindow("Owner").empty());
  const int16_t helvetica = txt::FindFamilyByName("Helvetica");
  ASSERT_TRUE(txt::IsFamilyInstalled(helvetica));
  guint guard = GuardDialogs();
  {
    xtest::Child keys = KeysFor("Axis font", "key Escape");
    txt::FontSelection kept{helvetica, 0, 9};
    EXPECT_FALSE(txt::RunFontPanel("Axis font", &kept));
    EXPECT_TRUE(xtest::WaitFor([&] { return keys.Ended(); }, 10));
    EXPECT_EQ(kept.size, 9);
  }
  {
    xtest::Child keys = KeysFor("Label font", "key alt+s");
    txt::FontSelection chosen{helvetica, uint8_t(txt::kStyleBold | txt::kStyleUnderline), 14};
    EXPECT_TRUE(txt::RunFontPanel("Label font", &chosen));
    EXPECT_TRUE(xtest::WaitFor([&] { return keys.Ended(); }, 10));
    EXPECT_EQ(chosen.family, helvetica);
    EXPECT_EQ(chosen.style, txt::kStyleBold | txt::kStyleUnderline);
    EXPECT_EQ(chosen.size, 14);
  }
  g_source_remove(guard);
}

}  // namespace
