// How the program's dialogs look, at 100 % and on a window of backing scale
// 2 (200 %), against reference pictures.
#include <cairo.h>

#include <string>

#include "tests/support/reference_images.h"
#include "tests/ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/text_items.h"

namespace {

// Items take their text as a length byte followed by the characters: "48640" becomes 5 and five
// bytes. The buffer has room for 127 characters after that byte, which is the longest text a
// caller may pass.
void SetText(DialogItemListH list, int16_t item, const std::string& text) {
  unsigned char p[128];
  p[0] = uint8_t(text.size());
  std::memcpy(p + 1, text.data(), text.size());
  SetNewText(list, item, p);
}

// What a user sees in the document info dialog of a saved notebook.
void FillDocumentInfo(DialogItemListH list) {
  const char* facts[] = {"Sales 2026", "/home/ada/Documents/Reports/Sales 2026.qpn", "48640",
                         "3/14/26, 9:05 AM", "12/16/26, 4:41 PM", "12", "3", "1", "2", "0", "4"};
  // The order of the facts is the order of the items: the name goes to item 9, the last "4" to
  // item 19.
  for (int16_t i = 0; i < 11; ++i) SetText(list, int16_t(9 + i), facts[i]);
  ctl::DeactivateControl(ItemOf(list, 21)->control);  // no unused layouts
}

struct Looks : Dialogs {
  // Opens dialog number; panel index >= 0 opens the preferences on that panel.
  WindowRef OpenLook(int16_t number, int16_t panel) {
    WindowRef w = 0;
    if (panel >= 0) {
      // The table is detached from the resources before the dialog gets it, because the same table
      // is fetched again for the next preferences case.
      Handle table = res::Get(FourCC("PNEL"), 1000);
      res::Detach(table);
      EXPECT_EQ(GetAPanelDialog(number, table, panel, 0, &w), 1);
    } else {
      w = Open(number);
    }
    if (number == 1614) FillDocumentInfo(DialogItemsOf(w));
    return w;
  }
  // Needs the same panel value as OpenLook, since a dialog opened with a panel table has its own
  // closing call.
  void Close(WindowRef w, int16_t panel) {
    if (panel >= 0) CloseAPanelDialog(w);
    else CloseADialog(w);
  }
};

TEST_F(Looks, EveryDialogLooksAsItsReferenceShows) {
  // A panel of -1 stands for a plain dialog. The name serves twice, for the reference and for the
  // picture written to the build folder.
  const struct { int16_t number, panel; int scale; const char* name; } cases[] = {
      {2001, -1, 2, "sort_dialog_200.png"},
      {1776, -1, 1, "progress_dialog.png"},
      {1595, 0, 1, "preferences_chart_view.png"},
      {1595, 0, 2, "preferences_chart_view_200.png"},
      {1595, 1, 1, "preferences_drawing.png"},
      {1595, 2, 1, "preferences_export.png"},
      {1595, 3, 1, "preferences_chart.png"},
      {1595, 4, 1, "preferences_general.png"},
      {1595, 5, 1, "preferences_updates.png"},
      {1614, -1, 1, "document_info.png"},
      {1614, -1, 2, "document_info_200.png"},
      {6053, -1, 1, "curve_options.png"},
  };
  for (const auto& c : cases) {
    WindowRef w = OpenLook(c.number, c.panel);
    ASSERT_EQ(win::SetWindowBackingScale(w, c.scale), ev::kNoErr);
    ShowADialog(w);
    cairo_surface_t* s = Render(w);
    Rect port = win::GetWindowPortBounds(w);
    // The surface is measured in pixels and the port in window units: a port 380 wide gives 760
    // pixels at scale 2.
    EXPECT_EQ(cairo_image_surface_get_width(s), (port.right - port.left) * c.scale) << c.name;
    refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/" + c.name,
                                                              std::string(QP_BUILD_DIR) + "/" + c.name, 64);
    EXPECT_LT(d.farFraction, 0.01) << c.name;
    Close(w, c.panel);
  }
}

TEST_F(Looks, TwiceTheScaleDrawsTheSameItemsTwiceAsLarge) {
  refimages::Box ink[2];
  for (int scale : {1, 2}) {
    WindowRef w = Open(2001);
    ASSERT_EQ(win::SetWindowBackingScale(w, scale), ev::kNoErr);
    EXPECT_EQ(win::GetWindowBackingScale(w), scale);
    ShowADialog(w);
    cairo_surface_t* s = Render(w);
    Rect b = ctl::GetControlBounds(ItemOf(DialogItemsOf(w), 1)->control);  // the Sort button
    // The search box is in pixels, so the button's bounds and the margin of 4 are both scaled: a
    // left edge at 100 is searched from 96, or from 192 at scale 2.
    ink[scale - 1] = refimages::InkBounds(s, 0xFFFFFF, {(b.left - 4) * scale, (b.top - 4) * scale,
                                                        (b.right + 4) * scale, (b.bottom + 4) * scale});
    // Guards the comparisons below, which an empty picture would pass, as 0 is twice 0.
    EXPECT_GT(ink[scale - 1].right - ink[scale - 1].left, (b.right - b.left) * scale / 2) << scale;
    CloseADialog(w);
  }
  // Rounding may shift an edge slightly: a left edge at 50 may come out from 98 to 102. The height
  // depends on two edges and is allowed 3.
  EXPECT_NEAR(ink[1].left, 2 * ink[0].left, 2);
  EXPECT_NEAR(ink[1].right, 2 * ink[0].right, 2);
  EXPECT_NEAR(ink[1].bottom - ink[1].top, 2 * (ink[0].bottom - ink[0].top), 3);
  EXPECT_EQ(win::SetWindowBackingScale(0, 2), ev::kParamErr);
}

}  // namespace
