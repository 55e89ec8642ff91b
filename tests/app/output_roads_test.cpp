// What the screen shows of a page against every road out of the program:
// a page holding a turned chart, a turned group and a turned text, drawn in
// its window, printed, exported as PDF, EPS and PNG, copied (the clipboard's
// PDF and picture), and drawn as a slide's thumbnail. Each output, cropped to its ink, is compared loosely with the
// screen's page cropped the same way, beside a hand check of the ink's box.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/export_commands.h"
#include "drawing/elements/rect_class.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/selection_summary.h"
#include "drawkit/rotation.h"
#include "drawkit/selection_edits.h"
#include "foundation/handles.h"
#include "platform/graphics/picture.h"
#include "presentation/slide_pictures.h"
#include "tests/app/chart_road_fixture.h"
#include "tests/support/pdf_pages.h"
#include "text/elements/text_class.h"
#include "text/text_element.h"
#include "platform/memory/owned_handle.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/scroll_window.h"

namespace {

using filetest::Command;
using refimages::Box;
using roadtest::NewChartRoad;

constexpr int32_t kPt = 256;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kPageWidth = 612, kPageHeight = 792;

// A copy of the part of the image inside the box.
cairo_surface_t* Crop(cairo_surface_t* s, const Box& b) {
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, b.right - b.left),
                                                    std::max(1, b.bottom - b.top));
  cairo_t* cr = cairo_create(out);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_surface(cr, s, -b.left, -b.top);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(out);
  return out;
}

// The image at the scale, on white.
cairo_surface_t* Scaled(cairo_surface_t* s, double scale) {
  const int w = int(cairo_image_surface_get_width(s) * scale + 0.5), h = int(cairo_image_surface_get_height(s) * scale + 0.5);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(out);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(out);
  return out;
}

// Pixels that are nearly white count as paper: the roads antialias alike
// but not to the bit.
Box InkOf(cairo_surface_t* s) {
  Box ink;
  bool any = false;
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (refimages::ChannelDistance(refimages::PixelAt(s, x, y), kWhite) < 48) continue;
      if (!any) ink = Box{x, y, x + 1, y + 1};
      ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x + 1);
      ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y + 1);
      any = true;
    }
  return ink;
}

class OutputRoads : public NewChartRoad {
 protected:
  void TearDown() override {
    if (currentPrefs) (*currentPrefs)->exportChoice = savedChoice_;
    NewChartRoad::TearDown();
  }
  uint8_t savedChoice_ = currentPrefs ? (*currentPrefs)->exportChoice : 0;

  static Handle Table() { return WindowElementTable(Window()); }
  static int16_t AddRect(int top, int left, int bottom, int right, uint8_t colour) {
    Handle t = Table();
    const int16_t n = MakeNewElement(Window(), &t, kKindRect, procs::RefOf(RectClass));
    ElementRec* e = ElementAt(t, n);
    SetLRect(&e->defining, top * kPt, left * kPt, bottom * kPt, right * kPt);
    e->bounds = e->defining;
    e->attr.graphic.fillPattern = 3;
    e->attr.graphic.fillForeColor = colour;
    return n;
  }
  static int16_t AddText(const char* text, int top, int left, int bottom, int right) {
    Handle t = Table();
    const int16_t n = MakeNewElement(Window(), &t, kKindText, procs::RefOf(TXClass));
    ElementRec* e = ElementAt(t, n);
    SetLRect(&e->bounds, top * kPt, left * kPt, bottom * kPt, right * kPt);
    e->defining = e->bounds;
    e->flags = (e->flags | kElemText) & ~kElemSelected;
    EXPECT_TRUE(InitATXClassObject(uint32_t(Window()), t, n, text));
    return n;
  }
  static void SelectOnly(std::initializer_list<int16_t> kinds) {
    Handle t = Table();
    for (int16_t n = TableHeader(t)->first; n >= 0; n = ElementAt(t, n)->next) {
      ElementRec* e = ElementAt(t, n);
      e->flags &= ~kElemSelected;
      for (int16_t k : kinds)
        if (e->kind == k) e->flags |= kElemSelected;
    }
    GetSelectedInfo(Window());
  }
  static void SelectAll() {
    Handle t = Table();
    for (int16_t n = TableHeader(t)->first; n >= 0; n = ElementAt(t, n)->next) ElementAt(t, n)->flags |= kElemSelected;
    GetSelectedInfo(Window());
  }

  // The page as its window shows it at 100 per cent, nothing selected: the
  // window's pixels of the page's rectangle, inside its edge.
  static cairo_surface_t* ScreenPage() {
    WindowRef w = Window();
    UnHiliteAll(w, Table());
    EXPECT_EQ(Command(FourCC("SCL1")), ev::kNoErr);   // View > 100%
    win::SizeWindow(w, 900, 1000, false);
    SendWindowMessage(w, kMsgSizeStructure, 0);
    gfx::SetPort(win::GetWindowPort(w));
    win::InvalWindowRect(w, win::GetWindowPortBounds(w));
    UpdateWindow(w, false);
    const LargeRect page{0, 0, kPageHeight * kPt, kPageWidth * kPt};
    Rect shown, onPage;
    LargeRectToRect(w, &page, &shown);
    // Only the part of the page the window's drawing area shows.
    if (const LargeWindowView* v = GetWindowView(w); v && gfx::SectRect(shown, v->drawingArea, &onPage)) shown = onPage;
    cairo_surface_t* port = gfx::GetPortSurface(win::GetWindowPort(w));
    return Crop(port, Box{shown.left + 2, shown.top + 2, shown.right - 2, shown.bottom - 2});
  }

  // A slide's thumbnail: the page reduced to half into a picture, as the
  // sorter makes it, drawn back inside its edge. Null when none was made.
  static cairo_surface_t* Thumbnail() {
    UnHiliteAll(Window(), Table());
    Handle made = nullptr;
    const LargeRect source{0, 0, kPageHeight * kPt, kPageWidth * kPt};
    const LargeRect half{0, 0, kPageHeight * kPt / 2, kPageWidth * kPt / 2};
    if (MakeSorterPict(Window(), &made, SorterPictMode{true, true, false}, nullptr, source, half) != 1 || !made)
      return nullptr;
    const mem::OwnedHandle picture(made, &DeleteHandle);
    const mem::Owned<gfx::Port> port{gfx::NewPort(kPageWidth / 2, kPageHeight / 2), &gfx::DisposePort};
    gfx::Port kept = gfx::GetPort();
    gfx::SetPort(port.Get());
    gfx::DrawPicture(gfx::PicHandle(picture.Get()), Rect{0, 0, kPageHeight / 2, kPageWidth / 2});
    gfx::SetPort(kept);
    return Crop(gfx::GetPortSurface(port.Get()), Box{1, 1, kPageWidth / 2 - 1, kPageHeight / 2 - 1});
  }
  // The first page of a PDF at its own size in points.
  static cairo_surface_t* PdfPage(const std::string& pdf) {
    double w = 0, h = 0;
    const std::string info = commandoutput::Of("pdfinfo '" + pdf + "'");
    const size_t at = info.find("Page size:");
    if (at == std::string::npos) return nullptr;
    std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &w, &h);
    return pdfpages::ReadFirstPage(pdf, int(w + 0.5), int(h + 0.5));
  }

  // The output, cropped to its ink, against the screen's ink: the same box
  // to a few pixels, and the same picture, loosely.
  static void ExpectAsOnScreen(cairo_surface_t* screen, cairo_surface_t* output, const std::string& name,
                               int slack) {
    const Box a = InkOf(screen), b = InkOf(output);
    EXPECT_NEAR(a.right - a.left, b.right - b.left, slack) << name << ": ink " << a << " on screen, " << b;
    EXPECT_NEAR(a.bottom - a.top, b.bottom - b.top, slack) << name << ": ink " << a << " on screen, " << b;
    cairo_surface_t* inkA = Crop(screen, a);
    cairo_surface_t* inkB = Crop(output, Box{b.left, b.top, b.left + (a.right - a.left), b.top + (a.bottom - a.top)});
    cairo_surface_write_to_png(inkA, (std::string(QP_BUILD_DIR) + "/output_roads_screen.png").c_str());
    const refimages::Difference d =
        refimages::CompareWithReference(inkB, std::string(QP_TEST_DATA) + "/output_roads_" + name + ".png",
                                        std::string(QP_BUILD_DIR) + "/output_roads_" + name + ".png", 96);
    EXPECT_LT(d.farFraction, 0.04) << name;
    const refimages::Difference fromScreen = refimages::Compare(inkA, inkB, 96);
    EXPECT_LT(fromScreen.farFraction, 0.08) << name << " against the screen";
    cairo_surface_destroy(inkA);
    cairo_surface_destroy(inkB);
  }
};

TEST_F(OutputRoads, TurnedChartGroupAndTextLeaveEveryRoadAsTheScreenShowsThem) {
  TypeTheData();
  SelectTheBlock();
  MakeTheColumnChart();
  // The chart smaller, at the top of the page; a group of two boxes and a
  // text below it; each turned by its own angle.
  ElementRec* chart = const_cast<ElementRec*>(TheChart());
  ASSERT_TRUE(chart);
  const int16_t a = AddRect(520, 80, 570, 190, 5), b = AddRect(550, 150, 650, 220, 7);
  SelectOnly({});
  ElementAt(Table(), a)->flags |= kElemSelected;
  ElementAt(Table(), b)->flags |= kElemSelected;
  GetSelectedInfo(Window());
  ASSERT_EQ(Command(FourCC("GRUP")), ev::kNoErr);
  RotateSelected(Window(), Table(), int16_t(kRotateFree + 25), nullptr);
  AddText("Turned words on the page", 560, 320, 600, 560);
  SelectOnly({kKindText});
  RotateSelected(Window(), Table(), int16_t(kRotateFree + 40), nullptr);
  SelectOnly({kKindChart});
  RotateSelected(Window(), Table(), int16_t(kRotateFree + 20), nullptr);
  chart = const_cast<ElementRec*>(TheChart());
  EXPECT_GT(chart->rotation, 100);

  cairo_surface_t* screen = ScreenPage();
  ASSERT_TRUE(screen);
  cairo_surface_write_to_png(screen, (std::string(QP_BUILD_DIR) + "/output_roads_screen_page.png").c_str());
  const Box ink = InkOf(screen);
  // The turned chart reaches above and left of its unturned corner.
  EXPECT_GT(ink.bottom - ink.top, 300) << ink;

  // Copied: the clipboard's PDF and its picture.
  {
    // Edit > Select All and Edit > Copy, as the menu runs them (they answer
    // what the window's class answers, not the command's status).
    ASSERT_TRUE(Enabled(FourCC("sall")));
    Command(FourCC("sall"));
    ASSERT_TRUE(Enabled(FourCC("copy")));
    Command(FourCC("copy"));
    const mem::OwnedHandle pdf(mem::NewHandle(0));
    ASSERT_GT(QPGetScrap(pdf.Get(), scrap::kPDFFlavor), 0);
    const std::string path = home_ + "/copied.pdf";
    std::ofstream(path, std::ios::binary).write(*pdf.Get(), mem::GetSize(pdf.Get()));
    cairo_surface_t* copied = PdfPage(path);
    ASSERT_TRUE(copied);
    ExpectAsOnScreen(screen, copied, "copied_pdf", 4);
    cairo_surface_destroy(copied);

    const mem::OwnedHandle pict(mem::NewHandle(0));
    ASSERT_GT(QPGetScrap(pict.Get(), scrap::kPictureFlavor), 0);
    const Rect frame = gfx::GetPictureFrame(gfx::PicHandle(pict.Get()));
    const int pw = frame.right - frame.left, ph = frame.bottom - frame.top;
    ASSERT_GT(pw, 0);
    const mem::Owned<gfx::Port> port{gfx::NewPort(pw, ph), &gfx::DisposePort};
    gfx::Port kept = gfx::GetPort();
    gfx::SetPort(port.Get());
    gfx::DrawPicture(gfx::PicHandle(pict.Get()), Rect{0, 0, int16_t(ph), int16_t(pw)});
    gfx::SetPort(kept);
    cairo_surface_t* picture = Crop(gfx::GetPortSurface(port.Get()), Box{0, 0, pw, ph});
    ExpectAsOnScreen(screen, picture, "copied_picture", 4);
    cairo_surface_destroy(picture);
  }
  // Printed: the page whole.
  {
    const std::string pdf = home_ + "/printed.pdf";
    PrintedText(pdf);
    cairo_surface_t* printed = pdfpages::ReadFirstPage(pdf, kPageWidth, kPageHeight);
    ASSERT_TRUE(printed);
    cairo_surface_write_to_png(printed, (std::string(QP_BUILD_DIR) + "/output_roads_printed_page.png").c_str());
    ExpectAsOnScreen(screen, printed, "printed", 4);
    cairo_surface_destroy(printed);
  }
  SelectAll();
  // Exported as PDF: the selection.
  {
    const std::string pdf = home_ + "/Page.pdf";
    ChooseInDialog(pdf);
    ASSERT_EQ(Command(FourCC("EPDF")), ev::kNoErr);
    cairo_surface_t* exported = PdfPage(pdf);
    ASSERT_TRUE(exported);
    ExpectAsOnScreen(screen, exported, "pdf", 4);
    cairo_surface_destroy(exported);
  }
  // Exported as EPS, drawn by Ghostscript at 72 dpi.
  {
    const std::string eps = home_ + "/Page.eps", png = home_ + "/Page-eps.png";
    ChooseInDialog(eps);
    ASSERT_EQ(Command(FourCC("EEPS")), ev::kNoErr);
    ASSERT_EQ(std::system(("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r72 -dEPSCrop -sOutputFile='" + png +
                           "' '" + eps + "' >/dev/null 2>&1")
                              .c_str()),
              0);
    cairo_surface_t* exported = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(exported), CAIRO_STATUS_SUCCESS) << png;
    cairo_surface_t* flat = Scaled(exported, 1.0);
    ExpectAsOnScreen(screen, flat, "eps", 4);
    cairo_surface_destroy(flat);
    cairo_surface_destroy(exported);
  }
  // Exported as a PNG at 72 dpi.
  {
    ASSERT_NE(currentPrefs, nullptr);
    (*currentPrefs)->exportChoice = 0;
    const std::string png = home_ + "/Page.png";
    ChooseInDialog(png);
    ASSERT_EQ(Command(FourCC("EOTR")), ev::kNoErr);
    cairo_surface_t* exported = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(exported), CAIRO_STATUS_SUCCESS) << png;
    cairo_surface_t* flat = Scaled(exported, 1.0);
    ExpectAsOnScreen(screen, flat, "png", 4);
    cairo_surface_destroy(flat);
    cairo_surface_destroy(exported);
  }
  // A slide's thumbnail: the page reduced to half into a picture, as the
  // sorter makes it, against the screen reduced alike.
  {
    cairo_surface_t* thumbnail = Thumbnail();
    ASSERT_TRUE(thumbnail);
    cairo_surface_t* small = Scaled(screen, 0.5);
    ExpectAsOnScreen(small, thumbnail, "thumbnail", 3);
    cairo_surface_destroy(small);
    cairo_surface_destroy(thumbnail);
  }
  cairo_surface_destroy(screen);
  filetest::answers = {2};   // Don't Save
  CloseTheNotebook();
}

// A page of see-through and flipped elements: a box half see-through over
// another, the two flipped, and a flipped text; print and a slide's
// thumbnail show them as the screen does.
TEST_F(OutputRoads, SeeThroughAndFlippedElementsLeaveEveryRoadAsTheScreenShowsThem) {
  ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);   // View > New Drawing Page
  const int16_t under = AddRect(100, 100, 300, 300, 5), over = AddRect(200, 200, 400, 400, 7);
  ElementAt(Table(), over)->attr.graphic.transparency = 50;
  const int16_t text = AddText("Flipped words", 450, 100, 490, 300);
  SelectOnly({kKindText});
  RotateSelected(Window(), Table(), kFlipHorizontal, nullptr);
  SelectOnly({});
  ElementAt(Table(), under)->flags |= kElemSelected;
  ElementAt(Table(), over)->flags |= kElemSelected;
  GetSelectedInfo(Window());
  RotateSelected(Window(), Table(), kFlipVertical, nullptr);
  (void)text;

  cairo_surface_t* screen = ScreenPage();
  ASSERT_TRUE(screen);
  cairo_surface_write_to_png(screen, (std::string(QP_BUILD_DIR) + "/output_roads_clear_screen_page.png").c_str());
  {
    const std::string pdf = home_ + "/printed.pdf";
    PrintedText(pdf);
    cairo_surface_t* printed = pdfpages::ReadFirstPage(pdf, kPageWidth, kPageHeight);
    ASSERT_TRUE(printed);
    cairo_surface_write_to_png(printed, (std::string(QP_BUILD_DIR) + "/output_roads_clear_printed_page.png").c_str());
    ExpectAsOnScreen(screen, printed, "clear_printed", 4);
    // The see-through box alone, at page point (350, 350), is the colour the
    // screen shows there.
    EXPECT_LT(refimages::ChannelDistance(refimages::PixelAt(printed, 350, 350), refimages::PixelAt(screen, 348, 348)), 24);
    cairo_surface_destroy(printed);
  }
  {
    cairo_surface_t* thumbnail = Thumbnail();
    ASSERT_TRUE(thumbnail);
    cairo_surface_t* small = Scaled(screen, 0.5);
    ExpectAsOnScreen(small, thumbnail, "clear_thumbnail", 3);
    EXPECT_LT(refimages::ChannelDistance(refimages::PixelAt(thumbnail, 174, 174), refimages::PixelAt(screen, 348, 348)), 24)
        << "a slide's thumbnail shows the box see-through";
    cairo_surface_destroy(small);
    cairo_surface_destroy(thumbnail);
  }
  cairo_surface_destroy(screen);
  filetest::answers = {2};   // Don't Save
  CloseTheNotebook();
}

}  // namespace
