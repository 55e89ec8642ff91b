// Moving between the views of a notebook: the sheet pop-ups, previous and
// next, and the notebook window's button strip with how it looks.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <string>

#include "data_window_fixture.h"
#include "document/drawing_table.h"
#include "sheet/button_strip.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_popups.h"
#include "foundation/handles.h"
#include "platform/controls/color_icons.h"
#include "platform/graphics/port.h"
#include "tests/support/reference_images.h"

namespace {

struct Navigation : sheetfixture::DataWindow {
  void SetUp() override {
    DataWindow::SetUp();
    InstallButtonStrip();
    win::SizeWindow(window, 600, 300, false);
    SendWindowMessage(window, kMsgSizeStructure, 0);
  }
  int16_t AddPage(int16_t id, const char* name) {
    int16_t index = GetOpenDrawing(notebook());
    DrawingRec* d = DrawingAtIndex(notebook(), index);
    d->id = id;
    d->kind = 0;
    d->name[0] = uint8_t(std::strlen(name));
    std::memcpy(d->name + 1, name, d->name[0]);
    d->state = Handle(kNoWindowState);
    SetIndexTable(notebook());
    return id;
  }
  void Name(const char* name) {
    sheet()->name[0] = uint8_t(std::strlen(name));
    std::memcpy(sheet()->name + 1, name, sheet()->name[0]);
  }
};

TEST_F(Navigation, PagesAreListedByNumberAndNameWithTheShownOneChecked) {
  for (int16_t k = 0; k < NoteBookPtr(notebook())->drawingCount;) {
    DrawingRec* d = DrawingAtIndex(notebook(), k);
    if ((d->kind & kDrawingFamilyMask) == 0) RemoveDrawWindow(notebook(), d->id); else ++k;
  }
  AddPage(101, "Cover");
  AddPage(102, "Results");
  AddPage(103, "");
  MenuRef menu = GetSheetPopupMenuHandle();
  ASSERT_TRUE(menu);
  EXPECT_EQ(BuildASheetMenu(3, menu, 0), 3);
  ASSERT_EQ(menus::CountMenuItems(menu), 3);
  EXPECT_EQ(menus::GetMenuItemText(menu, 1), "1 - Cover");
  EXPECT_EQ(menus::GetMenuItemText(menu, 2), "2 - Results");
  EXPECT_EQ(menus::GetMenuItemText(menu, 3), "3 - ");
  EXPECT_EQ(PopupItemToDrawID(3, 2), 102);
  EXPECT_EQ(PopupItemToDrawID(3, 4), 0);
  // With a header: the kind's title and a separator come first.
  EXPECT_EQ(BuildASheetMenu(3, menu, 1), 1);
  EXPECT_EQ(menus::GetMenuItemText(menu, 1), "New Drawing Page");
  EXPECT_TRUE(menus::IsSeparator(menu, 2));
}

TEST_F(Navigation, ALongSheetNameEndsInAnEllipsisAndTheCurrentIsChecked) {
  Name("A sheet whose name runs to forty chars!!");
  MenuRef menu = GetSheetPopupMenuHandle();
  EXPECT_EQ(BuildASheetMenu(1, menu, 0), 1);
  std::string text = menus::GetMenuItemText(menu, 1);
  EXPECT_LE(text.size(), 31u + 3u);  // 31 bytes of the name and the ellipsis
  EXPECT_EQ(text.substr(text.size() - 3), "\u2026");
  EXPECT_NE(menus::GetItemMark(menu, 1), 0);
}

TEST_F(Navigation, TheTemplatePopUpEndsWithTheDefaultBackground) {
  MenuRef menu = GetSheetPopupMenuHandle();
  BuildASheetMenu(5, menu, 0);
  uint16_t n = menus::CountMenuItems(menu);
  ASSERT_GE(n, 2);
  EXPECT_TRUE(menus::IsSeparator(menu, MenuItemIndex(n - 1)));
  EXPECT_EQ(menus::GetMenuItemText(menu, n), "Master");
  int16_t background = NoteBookPtr(notebook())->defaultBackgroundId;
  EXPECT_EQ(PopupItemToDrawID(5, int16_t(n)), background);
  EXPECT_EQ(EditingBackground, 3);
  EditingBackground = 0;
}

TEST_F(Navigation, NextOnTheLastAndPreviousOnTheFirstDoNothing) {
  int16_t first = sheet()->id;
  PreviousOrNextSheet(-1);
  EXPECT_EQ(sheet()->id, first);
  PreviousOrNextSheet(1);
  EXPECT_EQ(sheet()->id, first);
}

TEST_F(Navigation, TheStripIsLaidOutFromTheWindowsSize) {
  EXPECT_EQ(SetScrollBarButtons(window), kStripLayoutEnd);
  ButtonTable& strip = SBarButtons();
  const SheetButton& split = strip.buttons[size_t(GetButtonNumber(strip, kSplitButton))];
  EXPECT_EQ(split.rect.left, 566);
  EXPECT_EQ(split.rect.right, 585);
  EXPECT_EQ(TitleBounds.left, 68);
  EXPECT_EQ(TitleBounds.right, 217);
  EXPECT_EQ(GetButtonNumber(strip, 4242), -1);
  EXPECT_EQ(SetScrollBarButtons(0), 0);
}

TEST_F(Navigation, TheViewButtonFollowsTheView) {
  SetScrollButton(window);
  ButtonTable& strip = SBarButtons();
  EXPECT_TRUE(strip.buttons[0].state & kButtonPressed);
  EXPECT_EQ(ReturnSheetButtonID(window), 1);  // the new-data-sheet button
  ResetPageScrollButton(window);
  EXPECT_FALSE(strip.buttons[0].state & kButtonPressed);
  EXPECT_TRUE(strip.buttons[1].state & kButtonPressed);
  SetScrollButton(window);
}

// Both views of the slide show, the list and the thumbnails, press the
// sorter's button; no other view button stays pressed.
int32_t ListViewClass(int32_t, intptr_t, intptr_t) { return 0; }
int32_t ThumbnailViewClass(int32_t, intptr_t, intptr_t) { return 0; }

TEST_F(Navigation, BothSlideViewsPressTheSortersButton) {
  const NotebookServices saved = NotebookServicesNow();
  NotebookServices n = saved;
  n.sorterClass = ListViewClass;
  n.slideClass = ThumbnailViewClass;
  SetNotebookServices(&n);
  const ClassProc data = GetWindowClassProc(window);
  ButtonTable& strip = SBarButtons();
  const int16_t sorter = GetButtonNumber(strip, kSorterButton);
  for (ClassProc view : {ClassProc(ListViewClass), ClassProc(ThumbnailViewClass)}) {
    SetWindowClassProc(window, view);
    SetScrollButton(window);
    for (int16_t i = 0; i < 4; ++i)
      EXPECT_EQ((strip.buttons[size_t(i)].state & kButtonPressed) != 0, i == sorter) << "button " << i;
  }
  SetWindowClassProc(window, data);
  SetNotebookServices(&saved);
  SetScrollButton(window);
}

TEST_F(Navigation, TheWindowWithItsStripLooksAsItsReference) {
  Name("Sales");
  Draw();
  cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(window));
  refimages::Difference d = refimages::CompareWithReference(
      s, std::string(QP_TEST_DATA) + "/data_window_strip.png", std::string(QP_BUILD_DIR) + "/data_window_strip.png", 64);
  EXPECT_LT(d.farFraction, 0.01);
  ButtonTable& strip = SBarButtons();
  // Each view button's control is on exactly while its record is pressed
  // (the data view's, in the data window).
  for (int16_t i = 0; i < 3; ++i) {
    const SheetButton& b = strip.buttons[size_t(i)];
    ControlRef control = FindAButton(b);
    ASSERT_NE(control, 0) << "button " << i;
    EXPECT_EQ(ctl::GetControlValue(control), (b.state & kButtonPressed) ? 1 : 0) << "button " << i;
    EXPECT_EQ((b.state & kButtonPressed) != 0, b.id == kDataViewButton) << "button " << i;
  }
  // The icons are drawn: ink inside the previous-sheet button.
  const Rect& r = strip.buttons[size_t(GetButtonNumber(strip, kPreviousSheetButton))].rect;
  refimages::Box ink = refimages::InkBounds(s, 0xFFFFFF, {r.left + 3, r.top + 3, r.right - 3, r.bottom - 3});
  EXPECT_GT(ink.right, ink.left);
}

// Wrapping lays buttons out in rows: width - 1 apart, 8 more after a gap,
// a new row 24 lower where the next would reach the right edge; in a
// rectangle narrower than two buttons each row after a gap drops another
// half width - 2. The rectangle's bottom follows the last row.
TEST(WrapButtons, RowsFollowTheWidthAndTheGaps) {
  auto table = [](std::initializer_list<uint8_t> states) {
    ButtonTable t{19, 16, {}};
    int16_t id = 1;
    for (uint8_t state : states) t.buttons.push_back(SheetButton{id++, state, kPushButton, 1, Rect{}, 0});
    t.buttons.push_back(SheetButton{0, 0, 0, 0, Rect{}, 0});
    return t;
  };
  auto lefts = [](const ButtonTable& t) {
    std::vector<std::pair<int, int>> out;
    for (int16_t i = 0; i < CountButtons(t); ++i) out.emplace_back(t.buttons[size_t(i)].rect.top, t.buttons[size_t(i)].rect.left);
    return out;
  };
  using Places = std::vector<std::pair<int, int>>;
  ButtonTable wide = table({0, kButtonGapAfter, 0, 0});
  Rect r{10, 0, 0, 100};
  WrapButtons(wide, &r);
  // 4, 22, then 40 + 8; the fourth (66 + 19 = 85) still fits, a fifth would not.
  EXPECT_EQ(lefts(wide), (Places{{12, 4}, {12, 22}, {12, 48}, {12, 66}}));
  EXPECT_EQ(wide.buttons[3].rect.right, 85);
  EXPECT_EQ(r.bottom, 12 + 16 + 2);

  ButtonTable rows = table({0, 0, 0, 0, 0});
  r = Rect{0, 0, 0, 58};
  WrapButtons(rows, &r);
  EXPECT_EQ(lefts(rows), (Places{{2, 4}, {2, 22}, {26, 4}, {26, 22}, {50, 4}}));
  EXPECT_EQ(r.bottom, 50 + 16 + 2);

  ButtonTable narrow = table({kButtonGapAfter, 0, 0});
  r = Rect{0, 0, 0, 30};
  WrapButtons(narrow, &r);
  // One a row; the row after the gap button drops a further 19 / 2 - 2 = 7.
  EXPECT_EQ(lefts(narrow), (Places{{2, 4}, {33, 4}, {57, 4}}));
  EXPECT_EQ(r.bottom, 57 + 16 + 2);

  ButtonTable none = table({});
  r = Rect{0, 0, 5, 30};
  WrapButtons(none, &r);
  EXPECT_EQ(r.bottom, 5) << "an empty table leaves the rectangle";
}

TEST(ColorIcons, AShortOrMalformedIconIsRefused) {
  ResFileRef file = res::OpenApplicationResources();
  ASSERT_NE(file, 0);
  Handle h = res::Get(ctl::kColorIconType, kNextSheetButton);
  ASSERT_TRUE(h);
  int32_t size = mem::GetSize(h);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*h);
  cairo_surface_t* image = ctl::DecodeColorIcon(bytes, size);
  ASSERT_TRUE(image);
  EXPECT_EQ(cairo_image_surface_get_width(image), 12);
  cairo_surface_destroy(image);
  EXPECT_EQ(ctl::DecodeColorIcon(bytes, size - 1), nullptr);
  EXPECT_EQ(ctl::DecodeColorIcon(bytes, 60), nullptr);
  res::Release(h);
  res::Close(file);
}

}  // namespace
