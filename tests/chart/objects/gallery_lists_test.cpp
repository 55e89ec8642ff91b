// The gallery's two lists: the icon grid filled column by column, the list
// view's header rows, and both views as drawn in the running dialog.
#include "chart/objects/gallery_interaction.h"
#include "chart/objects/gallery_lists.h"
#include "tests/chart/objects/gallery_fixture.h"
#include "tests/support/reference_images.h"
#include "tests/support/window_images.h"

namespace {

using galleryfixture::PressEscape;
using GalleryLists = galleryfixture::Gallery;

int16_t KindsOneToSeven(const TemplateDesc* t, intptr_t) { return t->kind() >= 1 && t->kind() <= 7; }
int16_t NoKind(const TemplateDesc*, intptr_t) { return 0; }

int32_t Number(const GalleryList* l, int16_t row, int16_t column) {
  int32_t n = 0;
  return LGetCellNumber(l, GalleryCell{row, column}, &n) ? n : 0;
}

TEST_F(GalleryLists, SevenTemplatesFillThreeIconColumnsLeavingTwoCellsEmpty) {
  ASSERT_EQ(LocalCollectAllChartTemplates(KindsOneToSeven, 0), 1);
  ChartCount = galleryfixture::GalleryInCatalogueOrder();
  InstallIconList();
  SetPlotIconList(PlotIconList, ChartCount);
  EXPECT_EQ(PlotIconList->columns, 3);
  EXPECT_EQ(PlotIconList->rows, 3);
  // Numbered row by row from 1; the last column below the seventh template is empty.
  const int32_t expected[3][3] = {{1, 2, 3}, {4, 5, 0}, {7, 8, 0}};
  for (int16_t r = 0; r < 3; ++r)
    for (int16_t c = 0; c < 3; ++c) EXPECT_EQ(Number(PlotIconList, r, c), expected[r][c]) << r << "," << c;
  EXPECT_EQ(CellToTemplatePtr(GalleryCell{0, 2}), GalleryTemplateAt(6));
  EXPECT_EQ(CellToTemplatePtr(GalleryCell{1, 2}), nullptr);
  // A refit to fewer templates drops columns from the front and returns to the first column.
  PlotIconList->leftColumn = 2;
  SetPlotIconList(PlotIconList, 2);
  EXPECT_EQ(PlotIconList->columns, 1);
  EXPECT_EQ(PlotIconList->leftColumn, 0);
  EXPECT_EQ(Number(PlotIconList, 2, 0), 0);
  SetPlotIconList(PlotIconList, 0);
  EXPECT_EQ(PlotIconList->columns, 0);
  DisposeGalleryLists();
}

TEST_F(GalleryLists, TheListViewAlwaysHasItsNineHeaderRows) {
  ASSERT_EQ(LocalCollectAllChartTemplates(KindsOneToSeven, 0), 1);
  ChartCount = galleryfixture::GalleryInCatalogueOrder();
  InstallScrollList();
  SetPlotScrollList(PlotScrollList, ChartCount);
  ASSERT_EQ(PlotScrollList->rows, ChartCount + 9);
  // Headers in order -7 to -15, each template under the header of its category.
  int16_t lastHeader = 0, templates = 0;
  for (int16_t r = 0; r < PlotScrollList->rows; ++r) {
    int32_t d = Number(PlotScrollList, r, 0);
    if (d < 0) {
      EXPECT_EQ(d, -(lastHeader ? lastHeader + 1 : 7)) << r;
      lastHeader = int16_t(-d);
    } else {
      ++templates;
      // The header code (7 to 15) each category's templates stand under;
      // none for categories 12 to 14.
      static const int16_t kCodes[15] = {0, 7, 7, 8, 9, 10, 11, 12, 13, 13, 14, 15, 0, 0, 0};
      const int16_t category = GalleryCategoryAt(int16_t(d - 1));
      const int16_t code = category >= 1 && category <= 14 ? kCodes[category] : 0;
      if (code) {
        EXPECT_EQ(code, lastHeader) << "row " << r;
      }
    }
  }
  EXPECT_EQ(lastHeader, 15);
  EXPECT_EQ(templates, ChartCount);
  st_currentValue = 6;
  EXPECT_EQ(CellToTemplatePtr(GalleryCell{0, 0}), nullptr);  // a header row
  st_currentValue = 5;

  // No templates: the nine header rows alone.
  TossAllTemplates();
  ASSERT_EQ(LocalCollectAllChartTemplates(NoKind, 0), 1);
  ChartCount = galleryfixture::GalleryInCatalogueOrder();
  ASSERT_EQ(ChartCount, 0);
  SetPlotScrollList(PlotScrollList, ChartCount);
  ASSERT_EQ(PlotScrollList->rows, 9);
  for (int16_t r = 0; r < 9; ++r) EXPECT_EQ(Number(PlotScrollList, r, 0), -(7 + r));
  DisposeGalleryLists();
}

// Renders the running dialog and compares it with its reference.
void LooksLike(WindowRef dialog, const std::string& name) {
  cairo_surface_t* image = winimages::RenderControls(dialog);
  refimages::Difference d = refimages::CompareWithReference(
      image, std::string(QP_TEST_DATA) + "/" + name, std::string(QP_BUILD_DIR) + "/" + name, 64);
  EXPECT_LT(d.farFraction, 0.01) << name;
}

TEST_F(GalleryLists, TheListViewShowsHeadersNamesAndThePreview) {
  ShowDataSheet();
  plotInfo.flags &= ~uint32_t(kPlotIconView);
  TemplateDesc request{};
  uint16_t options = 0;
  NewChart(
      [](WindowRef dialog, DialogItemListH, DialogItemListH panel) {
        ASSERT_TRUE(PlotScrollList);
        EXPECT_EQ(PlotList, PlotScrollList);
        // The category boxes give way to the preview.
        EXPECT_TRUE(ItemOf(panel, kItemFirstCategory)->flags & kItemHidden);
        EXPECT_FALSE(ItemOf(panel, kItemPreview)->flags & kItemHidden);
        SelectGalleryCell(panel, GalleryCell{2, 0});  // the first template under the first header
        ASSERT_TRUE(LastSelection);
        LooksLike(dialog, "gallery_list_view.png");
        // A name too long for its row ends in an ellipsis inside it: no ink
        // reaches the row's last pixels, where a cut letter would show.
        cairo_surface_t* image = winimages::RenderControls(dialog);
        const Rect view = PlotScrollList->view;
        for (int y = view.top; y < view.bottom; ++y)
          for (int x = view.right - 2; x < view.right; ++x) {
            const uint32_t p = refimages::PixelAt(image, x, y);
            EXPECT_FALSE(((p >> 16) & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && (p & 0xFF) < 0x80)
                << "ink at the right end of the row at " << x << "," << y;
          }
        PressEscape();
      },
      &request, &options);
  EXPECT_TRUE(stepRan);
  EXPECT_FALSE(PlotList);  // the lists go with the dialog
}

}  // namespace
