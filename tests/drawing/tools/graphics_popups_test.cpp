// The graphics pop-ups' item procedures: the colour, pattern, line-weight
// and tool menus take their item counts and sizes, place their items, allow
// only the choosable ones, map items to values, mark the current value once
// per opening, and look as their reference shows.
#include "tests/drawing/tools/tools_fixture.h"

#include <cstring>

#include "drawkit/colors.h"

#include "platform/graphics/port.h"
#include "platform/menus/menu_defs.h"

namespace {

using toolsfixture::ToolsPage;

// Draws the menu at its size into a port of its own; the caller disposes it.
gfx::Port DrawMenu(MenuRef menu) {
  int16_t w = int16_t(menus::GetMenuWidth(menu)), h = int16_t(menus::GetMenuHeight(menu));
  gfx::Port port = gfx::NewPort(w, h);
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(port);
  menus::MenuDrawData d{};
  d.trackingData.menu = menu;
  d.trackingData.virtualMenuTop = 0;
  d.trackingData.virtualMenuBottom = h;
  d.context = port;
  Rect r{0, 0, h, w};
  menus::CallMenuDefinition(menu, menus::kMenuDrawMsg, &r, Point{0, 0}, reinterpret_cast<int16_t*>(&d));
  gfx::SetPort(saved);
  return port;
}

TEST_F(ToolsPage, EachPopUpTakesItsItemCountAndSize) {
  const struct { MenuRef menu; int items, width, height; } kMenus[] = {
      {colorMenu, 136, 176, 274}, {patternMenu, 66, 412, 88}, {lineMenu, 9, 180, 40},
      {rectMenu, 2, 88, 40},      {eyeMenu, 2, 88, 40}};
  for (const auto& m : kMenus) {
    EXPECT_EQ(menus::CountMenuItems(m.menu), m.items);
    EXPECT_EQ(menus::GetMenuWidth(m.menu), m.width);
    EXPECT_EQ(menus::GetMenuHeight(m.menu), m.height);
  }
}

TEST_F(ToolsPage, ItemsLieWhereTheirMenusPutThemAndOnlyValuesCanBeChosen) {
  Rect menu{100, 200, 374, 376}, r;
  const struct { int16_t item; Rect at; } kColours[] = {
      {1, {118, 316, 132, 372}},   // white, columns 8 to 11 of row 1
      {3, {132, 260, 146, 274}},   // the first colour square, row 2 column 4
      {18, {146, 358, 160, 372}},  // row 3 column 11
      {91, {300, 260, 314, 274}},  // the first user colour, row 14
      {123, {104, 260, 118, 372}}, // the title
      {136, {342, 204, 356, 260}}, // the second block's label
  };
  for (const auto& c : kColours) {
    ColorRect(colorMenu, &menu, &r, c.item);
    EXPECT_TRUE(r.top == c.at.top && r.left == c.at.left && r.bottom == c.at.bottom && r.right == c.at.right)
        << c.item << ": " << r.top << " " << r.left << " " << r.bottom << " " << r.right;
  }
  EXPECT_EQ(ColorEnable(colorMenu, 122), 1);
  EXPECT_EQ(ColorEnable(colorMenu, 123), 0);
  EXPECT_EQ(GetColorFromMenu(1), 0);
  EXPECT_EQ(GetColorFromMenu(122), 121);
  EXPECT_EQ(GetColorFromMenu(123), -1);
  EXPECT_EQ(ColorToMenu(0), 1);
  EXPECT_EQ(PatternEnable(patternMenu, 64), 1);
  EXPECT_EQ(PatternEnable(patternMenu, 65), 0);
  EXPECT_EQ(PatternEnable(patternMenu, 66), 0);
  const int16_t kWidths[] = {0, 256, 512, 768, 1024, 1280, 64, 128};
  for (int16_t item = 1; item <= 8; ++item) EXPECT_EQ(LineWeightOfMenuItem(item), kWidths[item - 1]) << item;
  EXPECT_EQ(LineWeightOfItem(9), -1) << "another width is asked in the pen dialog";
  Rect m{0, 0, 40, 180};
  LineRect(lineMenu, &m, &r, 8);
  EXPECT_TRUE(r.top == 20 && r.left == 60 && r.bottom == 40 && r.right == 120);
  // Item 9 (another width) shows its separator and its text.
  gfx::Port port = DrawMenu(lineMenu);
  cairo_surface_t* s = gfx::GetPortSurface(port);
  EXPECT_EQ(refimages::PixelAt(s, 150, 20), 0u) << "the separator";
  uint32_t background = refimages::PixelAt(s, 178, 38);
  refimages::Box ink = refimages::InkBounds(s, background, refimages::Box{122, 22, 178, 40});
  EXPECT_GT(ink.right - ink.left, 20) << "the text";
  gfx::DisposePort(port);
}

TEST_F(ToolsPage, TheCurrentColourIsMarkedOncePerOpening) {
  CurrentColor = 6;  // colour 5
  Rect cell;
  Rect menu{0, 0, 274, 176};
  ColorRect(colorMenu, &menu, &cell, 6);
  gfx::Port port = DrawMenu(colorMenu);
  cairo_surface_t* s = gfx::GetPortSurface(port);
  EXPECT_EQ(CurrentColor, 0x7FFF);
  EXPECT_EQ(HiliteItem, 6);
  EXPECT_EQ(refimages::PixelAt(s, cell.left, cell.top + 7), 0u) << "framed in black";
  EXPECT_EQ(refimages::PixelAt(s, cell.left + 2, cell.top + 7), 0xFFFFFFu) << "then white inside";
  gfx::DisposePort(port);
  // Drawn again without a new current colour: no mark.
  HiliteItem = 0;
  port = DrawMenu(colorMenu);
  s = gfx::GetPortSurface(port);
  EXPECT_EQ(HiliteItem, 0);
  EXPECT_NE(refimages::PixelAt(s, cell.left + 2, cell.top + 7), 0xFFFFFFu);
  gfx::DisposePort(port);
}

// On a 4-bit screen the colours of items 3 to 90 outside the sixteen of the
// colour map show white; the lower blocks' colours always show.
TEST_F(ToolsPage, OnAFourBitScreenOnlyTheMapsSixteenColoursShow) {
  const int16_t savedDepth = PixelDepth;
  uint8_t savedMap[16];
  std::memcpy(savedMap, Color16Map, sizeof savedMap);
  for (uint8_t i = 0; i < 16; ++i) Color16Map[i] = uint8_t(i + 4);   // colours 4 to 19
  const struct {
    int16_t item, depth;
    bool white;
  } kCases[] = {
      {6, 4, false},    // colour 5, in the map
      {41, 4, true},    // colour 40, not in it
      {41, 32, false},  // the same on a deeper screen
      {100, 4, false},  // colour 99 of the lower blocks
  };
  Rect menu{0, 0, 274, 176};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.item);
    PixelDepth = c.depth;
    Rect cell;
    ColorRect(colorMenu, &menu, &cell, c.item);
    gfx::Port port = DrawMenu(colorMenu);
    uint32_t p = refimages::PixelAt(gfx::GetPortSurface(port), (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    EXPECT_EQ(p == 0xFFFFFFu, c.white) << std::hex << p;
    gfx::DisposePort(port);
  }
  PixelDepth = savedDepth;
  std::memcpy(Color16Map, savedMap, sizeof savedMap);
}

TEST_F(ToolsPage, ThePopUpsLookAsTheirReferenceShows) {
  CurrentColor = 6;
  CurrentPattern = 10;
  CurrentLine = 512;
  ColorMenuTitle = 12;
  MenuRef all[] = {colorMenu, patternMenu, lineMenu, rectMenu, eyeMenu};
  const struct { int x, y; } kAt[] = {{0, 0}, {0, 284}, {186, 0}, {186, 50}, {284, 50}};
  cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 412, 372);
  cairo_t* cr = cairo_create(shot);
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_paint(cr);
  for (int i = 0; i < 5; ++i) {
    gfx::Port port = DrawMenu(all[i]);
    cairo_set_source_surface(cr, gfx::GetPortSurface(port), kAt[i].x, kAt[i].y);
    cairo_paint(cr);
    gfx::DisposePort(port);
  }
  cairo_destroy(cr);
  toolsfixture::ExpectLooksAsReference(shot, "swatch_popups");
  cairo_surface_destroy(shot);
}

}  // namespace
