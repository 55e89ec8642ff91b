// The document window's toolbars through the shell: the lists of each view's
// toolbar, a new notebook's window with its data toolbar, the switch to a
// drawing page, the sorter toolbar for any other identifier, an option
// button with no chart, and both windows as a person sees them.
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "app/toolbar_items.h"
#include "app/toolbars.h"
#include "document/notebook.h"
#include "sheet/sheet_display.h"
#include "drawing/window/draw_window.h"
#include "drawkit/large_coords.h"
#include "file_commands_fixture.h"
#include "platform/graphics/port.h"
#include "tests/support/reference_images.h"
#include "ui/windows/window_events.h"

namespace {

using filetest::Command;
using Ids = std::vector<std::string>;

const char* const kSpace = tb::kSpaceIdentifier;
const Ids kBaseDefaults = {kDataViewItem, kChartViewItem, kSorterViewItem};
const Ids kBaseAllowed = {kNewDocumentItem, kSaveDocumentItem,           kOpenDocumentItem,
                          tb::kPrintIdentifier, tb::kSeparatorIdentifier, tb::kFontsIdentifier,
                          tb::kFlexibleSpaceIdentifier, kSpace};

Ids Join(Ids a, const Ids& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}


class Toolbars : public filetest::Files {
 protected:
  void SetUp() override {
    Files::SetUp();
    ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
    window = GetCurrentDocumentWindow();
    ASSERT_NE(window, 0u);
    dataSheet = NoteBookPtr(GetCurrentNoteBook())->currentSheetId;
  }
  void TearDown() override {
    // The fixture closes notebooks through the class of the sheet in front.
    if (win::IsValidWindow(window)) DisplaySheet(window, dataSheet, 0);
    Files::TearDown();
  }
  // A new drawing page shown in the notebook's window.
  void ShowNewPage() {
    ASSERT_EQ(MakeNewDrawingWindow(GetCurrentNoteBook(), true, 0), 1);
    ASSERT_EQ(DisplaySheet(window, int16_t(NoteBookPtr(GetCurrentNoteBook())->lastDrawingId), -1), 1);
  }
  ToolbarItemRef ItemOf(CCarbonToolbar* toolbar, const char* identifier) {
    for (ToolbarItemRef i : tb::GetToolbarItems(toolbar->GetToolbar()))
      if (tb::GetItemIdentifier(i) == identifier) return i;
    return 0;
  }
  // Presses and releases the mouse in the middle of an item's button.
  void Press(ToolbarItemRef item) {
    ControlRef view = tb::GetItemView(window, item);
    ASSERT_NE(view, 0u);
    Rect r = ctl::GetControlBounds(view);
    Point at = win::LocalToGlobal(tb::GetToolbarBandWindow(window),
                                  Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)});
    WindowRef hit = 0;
    int16_t part = win::FindWindow(at, &hit);
    EXPECT_EQ(part, win::kInToolbar);
    EXPECT_EQ(hit, window);
    EXPECT_EQ(win::GetActiveWindow(), window);
    ev::PostMouseDown(at, 0);
    ev::PostMouseUp(at, 0);
    ev::RunUntilIdle();
  }
  // The band above the window's content, as the desktop shows them.
  cairo_surface_t* Snapshot() {
    gfx::SetPort(win::GetWindowPort(window));
    win::InvalWindowRect(window, win::GetWindowPortBounds(window));
    UpdateWindow(window, false);
    cairo_surface_t* band = gfx::GetPortSurface(win::GetWindowPort(tb::GetToolbarBandWindow(window)));
    cairo_surface_t* content = gfx::GetPortSurface(win::GetWindowPort(window));
    int width = cairo_image_surface_get_width(content);
    int bandHeight = cairo_image_surface_get_height(band);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width,
                                                    bandHeight + cairo_image_surface_get_height(content));
    cairo_t* cr = cairo_create(s);
    cairo_set_source_surface(cr, band, 0, 0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, content, 0, bandHeight);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
  }
  void ExpectLike(const std::string& name) {
    cairo_surface_t* s = Snapshot();
    refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/" + name + ".png",
                                                              std::string(QP_BUILD_DIR) + "/" + name + ".png", 64);
    EXPECT_LT(d.farFraction, 0.01) << name;
    cairo_surface_destroy(s);
  }

  WindowRef window = 0;
  int16_t dataSheet = -1;
};

TEST_F(Toolbars, EachViewsToolbarOffersItsDefaultAndAllowedItemsOfFortyByForty) {
  struct Case {
    CCarbonToolbar* toolbar;
    const char* identifier;
    Ids defaults, allowed;
  } cases[] = {
      {CCarbonToolbar::GetDataToolbar(), kDataToolbarIdentifier,
       Join(kBaseDefaults, {kImportDataItem, kUpdateChartsItem, kPlotChartItem, kRecalcFormulasItem, kSpace,
                            kFormulaBuilderItem, kFormatItem, kSortItem, kSpace, kTransposeItem}),
       kBaseAllowed},
      {CCarbonToolbar::GetDrawToolbar(), kDrawToolbarIdentifier,
       Join(kBaseDefaults,
            {kSpace, kLibraryItem, kPlotChartItem, kSpace, kAxisOptionsItem, kTickOptionsItem, kLabelOptionsItem}),
       Join(kBaseAllowed, {kReviseDataItem, kGoToDataItem, kChartOptionsItem, kCurveFitItem, kErrorBarsItem,
                           kAxisOptionsItem, kTickOptionsItem, kLabelOptionsItem})},
      {CCarbonToolbar::GetSorterToolbar(), kSorterToolbarIdentifier, kBaseDefaults, kBaseAllowed},
  };
  for (const Case& c : cases) {
    ToolbarRef t = c.toolbar->GetToolbar();
    EXPECT_EQ(tb::GetToolbarIdentifier(t), c.identifier);
    EXPECT_EQ(tb::CopyDefaultIdentifiers(t), c.defaults) << c.identifier;
    EXPECT_EQ(tb::CopyAllowedIdentifiers(t), c.allowed) << c.identifier;
    // Every default item is made, each view 40 by 40 at least and at most.
    std::vector<ToolbarItemRef> items = tb::GetToolbarItems(t);
    EXPECT_EQ(items.size(), c.defaults.size()) << c.identifier;
    for (ToolbarItemRef i : items) {
      Point least{0, 0}, most{0, 0};
      tb::GetItemConstraints(i, &least, &most);
      EXPECT_TRUE(least.h == 40 && least.v == 40 && most.h == 40 && most.v == 40) << tb::GetItemIdentifier(i);
    }
  }
  // Every allowed item can be made too, labelled from the string tables.
  CCarbonToolbar* draw = CCarbonToolbar::GetDrawToolbar();
  ASSERT_EQ(tb::SetToolbarIdentifiers(draw->GetToolbar(), Join(kBaseAllowed, tb::CopyAllowedIdentifiers(
                                                                                 draw->GetToolbar()))),
            ev::kNoErr);
  EXPECT_EQ(tb::GetToolbarItems(draw->GetToolbar()).size(), 2 * kBaseAllowed.size() + 8);
  EXPECT_EQ(tb::GetItemLabel(ItemOf(draw, kCurveFitItem)), "Curve Fit");
  EXPECT_EQ(tb::GetItemCommandID(ItemOf(draw, kSaveDocumentItem)), FourCC("save"));
  EXPECT_NE(tb::GetItemImage(ItemOf(draw, kSaveDocumentItem)), nullptr);
}

TEST_F(Toolbars, ANewWindowShowsTheDataToolbarAndTheDrawingPageSwapsItKeepingItShown) {
  CCarbonToolbar* data = CCarbonToolbar::GetDataToolbar();
  CCarbonToolbar* draw = CCarbonToolbar::GetDrawToolbar();
  EXPECT_EQ(tb::GetWindowToolbar(window), data->GetToolbar());
  EXPECT_TRUE(tb::IsWindowToolbarVisible(window));
  WindowRef band = tb::GetToolbarBandWindow(window);
  // Installing the toolbar the window has changes nothing.
  EXPECT_EQ(InstallToolbar(window, kDataToolbarIdentifier, 0, 0), 0);
  EXPECT_EQ(tb::GetToolbarBandWindow(window), band);

  ShowNewPage();
  EXPECT_EQ(tb::GetWindowToolbar(window), draw->GetToolbar());
  EXPECT_TRUE(tb::IsWindowToolbarVisible(window));
  EXPECT_NE(tb::GetItemView(window, ItemOf(draw, kAxisOptionsItem)), 0u);

  // Hidden on the page, it stays hidden back on the data sheet.
  ASSERT_EQ(tb::ShowHideWindowToolbar(window, false, false), ev::kNoErr);
  ASSERT_EQ(DisplaySheet(window, dataSheet, 0), 1);
  EXPECT_EQ(tb::GetWindowToolbar(window), data->GetToolbar());
  EXPECT_FALSE(tb::IsWindowToolbarVisible(window));
}

TEST_F(Toolbars, AnIdentifierNeitherDataNorDrawingGetsTheSorterToolbar) {
  for (const char* id : {"com.hollowmere.quillplot.sortertoolbar", "com.example.other", "", (const char*)nullptr}) {
    InstallToolbar(window, kDataToolbarIdentifier, 0, 0);
    EXPECT_EQ(InstallToolbar(window, id, 0, 0), 0);
    EXPECT_EQ(tb::GetWindowToolbar(window), CCarbonToolbar::GetSorterToolbar()->GetToolbar()) << (id ? id : "null");
    EXPECT_TRUE(tb::IsWindowToolbarVisible(window));  // shown because the data toolbar was
  }
}

TEST_F(Toolbars, AnOptionButtonWithNoChartBeepsAndShowsNoMenu) {
  ShowNewPage();
  ToolbarItemRef axes = ItemOf(CCarbonToolbar::GetDrawToolbar(), kAxisOptionsItem);
  ASSERT_NE(axes, 0u);
  // The chart menus find no chart selected.
  ev::ResetBeepCount();
  Press(axes);
  EXPECT_EQ(ev::BeepCount(), 1u);
  EXPECT_EQ(ctl::GetBevelMenuChoice(tb::GetItemView(window, axes)), 0);
}

TEST_F(Toolbars, TheDataSheetAndTheDrawingPageShowTheirToolbarsAboveTheirContent) {
  ExpectLike("toolbar_data_sheet");
  ShowNewPage();
  ExpectLike("toolbar_drawing_page");
  // By hand: under new preferences the page's empty ground, 200 points in
  // from its top-left corner, is the special colours' tint.
  Point at;
  LargeToLocal(window, LargePoint{200 * 256, 200 * 256}, &at);
  EXPECT_EQ(refimages::PixelAt(gfx::GetPortSurface(win::GetWindowPort(window)), at.h, at.v), 0xF0F5FFu);
}

}  // namespace
