// Window toolbars: the band between title bar and content, items asked of
// the owner in order, the saved order, and presses in the band reaching the
// items' buttons.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/cf/prefs.h"
#include "platform/clock/clock.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/toolbar/toolbar.h"
#include "platform/windows/windows.h"

namespace {

constexpr OSType kOne = ev::Code("ONE "), kTwo = ev::Code("TWO ");

struct Owner {
  std::vector<std::string> defaults{"one", tb::kFlexibleSpaceIdentifier, "two"};
  std::vector<std::string> allowed{"three", tb::kSeparatorIdentifier};
  std::vector<std::string> asked;  // the identifiers items were asked for
};

OSStatus OwnerHandler(ev::EventHandlerCallRef, ev::EventRef e, void* data) {
  Owner* o = static_cast<Owner*>(data);
  switch (ev::GetEventKind(e)) {
    case tb::kGetDefaultIdentifiers:
      for (const std::string& id : o->defaults) tb::GetIdentifierList(e)->push_back(id);
      return ev::kNoErr;
    case tb::kGetAllowedIdentifiers:
      for (const std::string& id : o->allowed) tb::GetIdentifierList(e)->push_back(id);
      return ev::kNoErr;
    case tb::kCreateItemWithIdentifier: {
      char text[64];
      uint32_t size = 0;
      ev::GetEventParameter(e, tb::kParamItemIdentifier, ev::kTypeUTF8Text, nullptr, sizeof text, &size, text);
      std::string id(text, size);
      o->asked.push_back(id);
      if (id == "three") return ev::kEventNotHandledErr;  // cannot be made: left out
      ToolbarItemRef item = 0;
      tb::CreateToolbarItem(id, 0, &item);
      tb::SetItemLabel(item, id);
      tb::SetItemCommandID(item, id == "one" ? kOne : kTwo);
      if (id == "two") {
        cairo_surface_t* icon = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
        tb::SetItemImage(item, icon);
        cairo_surface_destroy(icon);
      }
      ev::SetParamUInt32(e, tb::kParamToolbarItem, ev::kTypeUInt32, item);
      return ev::kNoErr;
    }
  }
  return ev::kEventNotHandledErr;
}

std::vector<OSType> gCommands;
OSStatus RecordCommand(ev::EventHandlerCallRef, ev::EventRef e, void*) {
  ev::Command c{};
  ev::GetEventParameter(e, ev::kParamDirectObject, ev::kTypeCommand, nullptr, sizeof c, nullptr, &c);
  gCommands.push_back(c.commandID);
  return ev::kNoErr;
}

class Toolbars : public ::testing::Test {
 protected:
  void SetUp() override {
    clk::SetFakeTime(3000000000.0, 100);
    ev::FlushEventQueue();
    ev::ResetInputState();
    gCommands.clear();
    identifier = std::string("test.") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "." +
                 std::to_string(getpid());
    ASSERT_EQ(win::CreateNewWindow(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{100, 50, 400, 650},
                                   &window),
              ev::kNoErr);
    win::ShowWindow(window);
    win::SelectWindow(window);
    toolbar = MakeToolbar(&owner);
    static const ev::EventTypeSpec kCommand = {ev::kClassCommand, ev::kCommandProcess};
    ev::InstallEventHandler(ev::GetApplicationTarget(), RecordCommand, 1, &kCommand, nullptr, &appHandler);
  }
  void TearDown() override {
    ev::RemoveEventHandler(appHandler);
    tb::ResetToolbars();
    win::DisposeWindow(window);
    prefs::Remove("Toolbar Items " + identifier);
    ev::FlushEventQueue();
    ev::ResetInputState();
    clk::UseRealTime();
  }
  ToolbarRef MakeToolbar(Owner* o) {
    ToolbarRef t = 0;
    EXPECT_EQ(tb::CreateToolbar(identifier, tb::kToolbarAutoSavesConfig, &t), ev::kNoErr);
    static const ev::EventTypeSpec kEvents[] = {{tb::kClassToolbar, tb::kGetDefaultIdentifiers},
                                                {tb::kClassToolbar, tb::kGetAllowedIdentifiers},
                                                {tb::kClassToolbar, tb::kCreateItemWithIdentifier}};
    ev::InstallEventHandler(tb::GetToolbarEventTarget(t), OwnerHandler, 3, kEvents, o, nullptr);
    return t;
  }
  void Show() {
    ASSERT_EQ(tb::SetWindowToolbar(window, toolbar), ev::kNoErr);
    ASSERT_EQ(tb::ShowHideWindowToolbar(window, true, false), ev::kNoErr);
  }
  std::vector<std::string> ShownIdentifiers() {
    std::vector<std::string> ids;
    for (ToolbarItemRef i : tb::GetToolbarItems(toolbar)) ids.push_back(tb::GetItemIdentifier(i));
    return ids;
  }
  static Rect Bounds(WindowRef w, uint16_t code) {
    Rect r{0, 0, 0, 0};
    win::GetWindowBounds(w, code, &r);
    return r;
  }

  std::string identifier;
  WindowRef window = 0;
  Owner owner;
  ToolbarRef toolbar = 0;
  EventHandlerRef appHandler = 0;
};

TEST_F(Toolbars, ShowingPutsTheBandBetweenTitleBarAndContentAndHidingTakesItAway) {
  Rect structure = Bounds(window, win::kStructureRgn), content = Bounds(window, win::kContentRgn);
  Show();
  WindowRef band = tb::GetToolbarBandWindow(window);
  ASSERT_NE(band, 0u);
  EXPECT_EQ(win::GetWindowToolbarBand(window), band);
  EXPECT_FALSE(win::IsWindowVisible(band));
  Rect shown = Bounds(window, win::kContentRgn);
  EXPECT_EQ(Bounds(window, win::kStructureRgn).top, structure.top);  // the top stays, the content moves down
  EXPECT_EQ(shown.top, content.top + tb::kBandHeight);
  EXPECT_EQ(shown.bottom - shown.top, content.bottom - content.top);
  Rect b = Bounds(band, win::kContentRgn);
  EXPECT_EQ(b.top, content.top);
  EXPECT_EQ(b.bottom, shown.top);
  EXPECT_EQ(b.left, shown.left);
  EXPECT_EQ(b.right, shown.right);
  WindowRef hit = 0;
  EXPECT_EQ(win::FindWindow(Point{int16_t(b.top + 5), int16_t(b.left + 5)}, &hit), win::kInToolbar);
  EXPECT_EQ(hit, window);
  EXPECT_EQ(win::FindWindow(Point{int16_t(structure.top + 5), int16_t(b.left + 100)}, &hit), win::kInDrag);

  // Moved and resized, the band stays over the content.
  win::MoveWindow(window, 80, 200, false);
  win::SizeWindow(window, 500, 250, true);
  shown = Bounds(window, win::kContentRgn);
  b = Bounds(band, win::kContentRgn);
  EXPECT_EQ(b.bottom, shown.top);
  EXPECT_EQ(b.left, 80);
  EXPECT_EQ(b.right, 580);

  ASSERT_EQ(tb::ShowHideWindowToolbar(window, false, false), ev::kNoErr);
  EXPECT_FALSE(tb::IsWindowToolbarVisible(window));
  EXPECT_EQ(win::GetWindowToolbarBand(window), 0u);
  EXPECT_FALSE(win::IsValidWindow(band));
  EXPECT_EQ(Bounds(window, win::kContentRgn).top, shown.top - tb::kBandHeight);
}

TEST_F(Toolbars, ItemsAreAskedInOrderAndTheFlexibleSpacePushesTheRestRight) {
  Show();
  EXPECT_EQ(ShownIdentifiers(), (std::vector<std::string>{"one", tb::kFlexibleSpaceIdentifier, "two"}));
  EXPECT_EQ(owner.asked, (std::vector<std::string>{"one", "two"}));  // standard items are the layer's
  std::vector<ToolbarItemRef> items = tb::GetToolbarItems(toolbar);
  ControlRef one = tb::GetItemView(window, items[0]), two = tb::GetItemView(window, items[2]);
  ASSERT_TRUE(one && two);
  Rect r1 = ctl::GetControlBounds(one), r2 = ctl::GetControlBounds(two);
  EXPECT_EQ(r1.right - r1.left, tb::kItemSize);
  EXPECT_EQ(r1.bottom - r1.top, tb::kItemSize);
  EXPECT_LT(r1.right, 80);
  Rect band = win::GetWindowPortBounds(tb::GetToolbarBandWindow(window));
  EXPECT_GT(r2.left, band.right - band.left - 80);  // at the right edge of a 600-wide band
  EXPECT_EQ(tb::GetItemView(window, items[1]), 0u);   // a space has no view
}

// "two" shows an icon: a button with an image takes presses like any other.
TEST_F(Toolbars, APressOnAnItemSendsItsCommandAndAPressInAnInactiveWindowOnlySelectsIt) {
  Show();
  ControlRef two = tb::GetItemView(window, tb::GetToolbarItems(toolbar)[2]);
  WindowRef band = tb::GetToolbarBandWindow(window);
  Rect r = ctl::GetControlBounds(two);
  Point at = win::LocalToGlobal(band, Point{int16_t(r.top + 20), int16_t(r.left + 20)});
  ev::PostMouseDown(at, 0);
  ev::PostMouseUp(at, 0);
  ev::RunUntilIdle();
  EXPECT_EQ(gCommands, std::vector<OSType>{kTwo});

  WindowRef other = 0;
  ASSERT_EQ(win::CreateNewWindow(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{500, 700, 600, 900},
                                 &other),
            ev::kNoErr);
  win::ShowWindow(other);
  win::SelectWindow(other);
  ev::PostMouseDown(at, 0);
  ev::PostMouseUp(at, 0);
  ev::RunUntilIdle();
  EXPECT_EQ(gCommands.size(), 1u);
  EXPECT_EQ(win::GetActiveWindow(), window);
  win::DisposeWindow(other);
}

// "two" disabled: its button and label show dimmed (the icon faded to the
// band's face), a press sends nothing; enabled again, a press sends its
// command.
TEST_F(Toolbars, ADisabledItemIsDrawnDimmedAndTakesNoPress) {
  ToolbarItemRef item = tb::GetToolbarItems(toolbar)[2];
  // A red icon: full red while enabled, red faded into the face disabled.
  cairo_surface_t* red = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
  cairo_t* cr = cairo_create(red);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  tb::SetItemImage(item, red);
  cairo_surface_destroy(red);
  Show();
  ControlRef two = tb::GetItemView(window, item);
  WindowRef band = tb::GetToolbarBandWindow(window);
  Rect r = ctl::GetControlBounds(two);
  auto Middle = [&] {
    cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(band));
    cairo_surface_flush(s);
    const int scale = std::max(1, win::GetWindowBackingScale(band));
    const unsigned char* p = cairo_image_surface_get_data(s) +
                             size_t((r.top + 20) * scale) * cairo_image_surface_get_stride(s) +
                             size_t((r.left + 20) * scale) * 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
  };
  EXPECT_EQ(Middle(), 0xFF0000u);
  tb::SetItemViewEnabled(window, item, false);
  EXPECT_FALSE(tb::IsItemViewEnabled(window, item));
  EXPECT_FALSE(ctl::IsControlActive(two));
  const uint32_t faded = Middle();
  EXPECT_GT(faded & 0xFF, 0x80u) << std::hex << faded;  // blue and green of the face come through
  EXPECT_GT(faded >> 16, 0xC0u) << std::hex << faded;
  Point at = win::LocalToGlobal(band, Point{int16_t(r.top + 20), int16_t(r.left + 20)});
  ev::PostMouseDown(at, 0);
  ev::PostMouseUp(at, 0);
  ev::RunUntilIdle();
  EXPECT_TRUE(gCommands.empty());

  tb::SetItemViewEnabled(window, item, true);
  EXPECT_TRUE(tb::IsItemViewEnabled(window, item));
  ev::PostMouseDown(at, 0);
  ev::PostMouseUp(at, 0);
  ev::RunUntilIdle();
  EXPECT_EQ(gCommands, std::vector<OSType>{kTwo});
}

TEST_F(Toolbars, TheOrderSetIsSavedAndComesBackWithoutWhatIsNoLongerOffered) {
  EXPECT_EQ(tb::SetToolbarIdentifiers(toolbar, {"two", "nine"}), ev::kParamErr);  // "nine" is not offered
  EXPECT_EQ(tb::GetToolbarIdentifiers(toolbar), owner.defaults);
  ASSERT_EQ(tb::SetToolbarIdentifiers(toolbar, {"two", tb::kSeparatorIdentifier, "three", "one"}), ev::kNoErr);
  // "three" cannot be made and is left out of the items.
  EXPECT_EQ(ShownIdentifiers(), (std::vector<std::string>{"two", tb::kSeparatorIdentifier, "one"}));

  tb::DisposeToolbar(toolbar);
  Owner fewer;
  fewer.allowed = {tb::kSeparatorIdentifier};  // "three" is no longer offered
  toolbar = MakeToolbar(&fewer);
  EXPECT_EQ(tb::GetToolbarIdentifiers(toolbar), (std::vector<std::string>{"two", tb::kSeparatorIdentifier, "one"}));
}

TEST_F(Toolbars, OneToolbarOnTwoWindowsShowsTheSameItemsAndAChangeShowsInBoth) {
  WindowRef other = 0;
  ASSERT_EQ(win::CreateNewWindow(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{500, 50, 700, 650},
                                 &other),
            ev::kNoErr);
  Show();
  ASSERT_EQ(tb::SetWindowToolbar(other, toolbar), ev::kNoErr);
  ASSERT_EQ(tb::ShowHideWindowToolbar(other, true, false), ev::kNoErr);
  EXPECT_EQ(tb::GetWindowToolbar(other), tb::GetWindowToolbar(window));
  ASSERT_EQ(tb::SetToolbarIdentifiers(toolbar, {"two"}), ev::kNoErr);
  ToolbarItemRef only = tb::GetToolbarItems(toolbar)[0];
  EXPECT_NE(tb::GetItemView(window, only), 0u);
  EXPECT_NE(tb::GetItemView(other, only), 0u);
  EXPECT_EQ(ctl::GetSubControls(ctl::GetRootControl(tb::GetToolbarBandWindow(other))).size(), 2u);  // button, label
  win::DisposeWindow(other);
  // A window that went is forgotten with its band.
  ASSERT_EQ(tb::ShowHideWindowToolbar(window, false, false), ev::kNoErr);
  EXPECT_EQ(tb::GetWindowToolbar(other), 0u);
}

}  // namespace
