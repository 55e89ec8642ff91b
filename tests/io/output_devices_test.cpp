// The output devices on a drawing page: the page grid visited row by row
// with a recording device over the base class, pages without elements
// stepped over but counted, the 37-point margin that draws without making
// a page needed, the last page, template placeholders, and the print
// device printing only the needed tiles into the session's PDF.
#include <gtest/gtest.h>

#include <cairo.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "drawing/elements/postscript_comments.h"
#include "io/output_devices.h"
#include "platform/graphics/gworld.h"
#include "platform/memory/procs.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/surface.h"
#include "drawkit/colors.h"
#include "drawkit/dashes.h"
#include "drawkit/element_loop.h"
#include "drawkit/large_coords.h"
#include "drawkit/shadow_copies.h"
#include "drawkit/update_area.h"
#include "tests/drawing/window/drawing_page_fixture.h"
#include "tests/support/reference_images.h"

namespace {

struct Visit {
  int16_t row, column, pageNumber;
};
std::vector<Visit> gOpened;   // pages the base answered 1 for
int16_t gLastClose = -1;

// The print device, recording the pages it begins and its last close.
int16_t Recording(int16_t message, WindowRef window, OutputRec* out) {
  switch (message) {
    case kOutputOpenPage: {
      int16_t begun = OutputQDClass(message, window, out);
      if (begun) gOpened.push_back({out->currentPage.v, out->currentPage.h, out->pageNumber});
      return begun;
    }
    case kOutputClosePage: return gLastClose = OutputQDClass(message, window, out);
    case kOutputImagePage: return 1;
    default: return OutputQDClass(message, window, out);
  }
}

// The print device with each element of the page drawn in a context of its
// own, begun and ended for it: the page the kept context must reproduce.
int16_t ContextPerElement(int16_t message, WindowRef window, OutputRec* out) {
  if (message != kOutputImagePage) return OutputQDClass(message, window, out);
  Handle table = WindowElementTable(out->window);
  LUpdateRect = out->pageArea;
  for (int16_t n = TableHeader(table)->first; n >= 0;) {
    ElementRec* e = ElementAt(table, n);
    n = e->next;
    SendElementMessage(e, kMsgElementDraw, out->window, intptr_t(e));
    StandardGraphics(nullptr);
  }
  return 1;
}

struct OutputDevices : drawfixture::DrawingPage {
  void SetUp() override {
    DrawingPage::SetUp();
    gOpened.clear();
    gLastClose = -1;
    savedOptions_ = printOptions;
    printOptions |= kPrintCurrentDrawingOnly;
  }
  void TearDown() override {
    printOptions = savedOptions_;
    SetPrintServices(nullptr);
    DrawingPage::TearDown();
  }
  int32_t W() const { return page()->pageWidth / 256; }
  int32_t H() const { return page()->pageHeight / 256; }
  // Runs the drawing's print job with the device over the base class.
  int16_t Run(OutputDeviceProc device, prt::Session* session, int32_t last = 9999) {
    PrintServices services{device, OutputClass, nullptr, nullptr};
    SetPrintServices(&services);
    QPPrintInfo job{kPrintCurrent, session, prt::DefaultPageFormat(), {}, {}};
    if (session) prt::SetPageRange(session, 1, last);
    return DrawPrintProc(window, &job);
  }
  uint16_t savedOptions_ = 0;
};

TEST_F(OutputDevices, PagesRunAlongEachRowThenDownAndTheLastCloseEndsTheJob) {
  SetPageData(window, 2, 3);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 2; ++col) AddRect(row * H() + 100, col * W() + 100, row * H() + 150, col * W() + 150);
  prt::Session* s = prt::OpenSession("/dev/null", prt::DefaultPageFormat());
  EXPECT_EQ(Run(Recording, s), 1);
  prt::CloseSession(s);
  const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}};
  ASSERT_EQ(gOpened.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(gOpened[i].row, expected[i].first) << i;
    EXPECT_EQ(gOpened[i].column, expected[i].second) << i;
    EXPECT_EQ(gOpened[i].pageNumber, int16_t(i)) << i;
  }
  EXPECT_EQ(gLastClose, 0);
  EXPECT_EQ(currentOutput, nullptr);
  EXPECT_EQ(IAmPrinting, 0);
  EXPECT_EQ(whatWindow, WindowRef(0));   // the job's window is let go
}

TEST_F(OutputDevices, AnEmptyPageIsSteppedOverButCountedAndTheMarginDoesNotMakeAPageNeeded) {
  SetPageData(window, 3, 1);
  AddRect(100, 100, 150, 150);                  // page 1
  AddRect(100, W() - 60, 150, W() - 20);        // page 1, 20 points short of page 2
  AddRect(100, 2 * W() + 100, 150, 2 * W() + 150);   // page 3
  prt::Session* s = prt::OpenSession("/dev/null", prt::DefaultPageFormat());
  EXPECT_EQ(Run(Recording, s), 1);
  prt::CloseSession(s);
  ASSERT_EQ(gOpened.size(), 2u);
  EXPECT_EQ(gOpened[0].column, 1);
  EXPECT_EQ(gOpened[1].column, 3);
  EXPECT_EQ(gOpened[1].pageNumber, 2);   // the empty page counted

  // Page 2: the element near its edge is sent the draw message there, but
  // does not make it needed.
  LargeRect second{0, W() * 256, H() * 256, 2 * W() * 256};
  EXPECT_EQ(PageNeeded(window, &second, table(), 0), 0);
  EXPECT_EQ(PrintTable(window, &second, table(), kMsgElementDraw, 0, 0), 1);
  // Edges that only touch do not overlap.
  LargeRect touching{0, (W() - 20) * 256, H() * 256, W() * 256};
  EXPECT_EQ(PageNeeded(window, &touching, table(), 0), 0);
}

TEST_F(OutputDevices, LastPageZeroOutputsOnlyTheFirstAndSelectedOnlyNeedsASelectedElement) {
  SetPageData(window, 2, 1);
  int16_t a = AddRect(100, 100, 150, 150);
  AddRect(100, W() + 100, 150, W() + 150);
  prt::Session* s = prt::OpenSession("/dev/null", prt::DefaultPageFormat());
  EXPECT_EQ(Run(Recording, s, 1), 1);   // the dialog's range 1 to 1: lastPage 0
  prt::CloseSession(s);
  EXPECT_EQ(gOpened.size(), 1u);

  LargeRect first{0, 0, H() * 256, W() * 256};
  EXPECT_EQ(PageNeeded(window, &first, table(), 1), 0);
  Element(a)->flags |= kElemSelected;
  EXPECT_EQ(PageNeeded(window, &first, table(), 1), 1);
  EXPECT_EQ(OutputClass(9, window, nullptr), 0);
  OutputRec out{};
  EXPECT_EQ(OutputClass(9, window, &out), 0);   // above 8: nothing
}

TEST_F(OutputDevices, TemplatePlaceholdersDrawOnlyWithATemplateInFront) {
  int16_t n = AddRect(100, 100, 150, 150);
  Element(n)->kind = kKindMaster;
  LargeRect first{0, 0, H() * 256, W() * 256};
  EXPECT_EQ(PrintTable(window, &first, table(), kMsgElementDraw, 0, 0), 0);
}

// Element draws a page sends, in order, as (page, record) pairs; an element
// of the mover class jumps to the last page's middle when it first draws.
std::vector<std::pair<int, int16_t>> gDrawn;
int gDrawingPage = 0;
Handle gDrawnTable = nullptr;
LargeRect gMoveTo{};
int32_t DrawRecorder(int32_t message, intptr_t object, intptr_t parameter) {
  if (message != kMsgElementDraw) return RectClass(message, object, parameter);
  const ElementRec* e = reinterpret_cast<const ElementRec*>(parameter);
  gDrawn.push_back({gDrawingPage, int16_t(e - ElementAt(gDrawnTable, 0))});
  return 1;
}
int32_t Mover(int32_t message, intptr_t object, intptr_t parameter) {
  if (message == kMsgElementDraw) {
    ElementRec* e = reinterpret_cast<ElementRec*>(parameter);
    DrawRecorder(message, object, parameter);
    e->bounds = e->defining = gMoveTo;
    e->classProc = procs::RefOf(DrawRecorder);
    return 1;
  }
  return RectClass(message, object, parameter);
}
// The print device, drawing each needed page's elements through the base.
int16_t DrawRecording(int16_t message, WindowRef window, OutputRec* out) {
  if (message == kOutputImagePage) {
    gDrawingPage = (out->currentPage.v - 1) * out->pageCount.h + out->currentPage.h;
    return OutputClass(message, window, out);
  }
  return Recording(message, window, out);
}

// A job asks each page only the elements that may meet it: the pages it
// begins and the elements each one draws, in order, are those that asking
// every element gives, for elements just inside and outside the margins,
// on edges, across pages, inverted, everywhere, hidden, and one that moves
// to another page as it draws.
TEST_F(OutputDevices, AJobDrawsOnEachPageWhatAskingEveryElementDraws) {
  SetPageData(window, 3, 3);
  const int h = H(), w = W();
  struct Placed {
    int top, left, bottom, right;
  };
  const Placed placed[] = {
      {h + 100, w + 100, h + 150, w + 150},             // the middle page
      {h + 100, w - 60, h + 150, w - 30},               // 30 points left of it
      {h - 80, w + 100, h - 30, w + 150},               // 30 points above it: drawn on it
      {h + 100, 2 * w + 40, h + 150, 2 * w + 80},       // 40 points right of it: not
      {100, 100, 150, 3 * w - 100},                     // across the top row
      {h + 150, w + 300, h + 100, w + 250},             // inverted, on the middle page
      {2 * h, 2 * w - 50, 2 * h + 20, 2 * w},           // touching the middle page's corner
      {-(1 << 22), -(1 << 22), 1 << 22, 1 << 22},       // over every page
      {2 * h + 100, 100, 2 * h + 150, 150},             // bottom left, hidden
      {-300, -300, -200, -200},                         // off the grid, above and left
  };
  std::vector<int16_t> n;
  for (const Placed& r : placed) {
    n.push_back(AddRect(r.top, r.left, r.bottom, r.right));
    ElementRec* e = Element(n.back());
    e->bounds = LargeRect{r.top * 256, r.left * 256, r.bottom * 256, r.right * 256};
    e->classProc = procs::RefOf(DrawRecorder);
  }
  Element(n[8])->flags |= 0x100;   // hidden
  gDrawnTable = table();

  auto expected = [&](std::vector<int>* needed) {
    std::vector<std::pair<int, int16_t>> drawn;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        LargeRect area{r * h * 256, c * w * 256, (r + 1) * h * 256, (c + 1) * w * 256};
        if (!PageNeeded(window, &area, table(), 0)) continue;
        needed->push_back(r * 3 + c + 1);
        gDrawingPage = r * 3 + c + 1;
        gDrawn.clear();
        PrintTable(window, &area, table(), kMsgElementDraw, 0, 0);
        drawn.insert(drawn.end(), gDrawn.begin(), gDrawn.end());
      }
    return drawn;
  };
  std::vector<int> neededWhole;
  const auto drawnWhole = expected(&neededWhole);
  EXPECT_EQ(neededWhole, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

  gDrawn.clear();
  prt::Session* s = prt::OpenSession("/dev/null", prt::DefaultPageFormat());
  EXPECT_EQ(Run(DrawRecording, s), 1);
  prt::CloseSession(s);
  EXPECT_EQ(gDrawn, drawnWhole);
  const std::pair<int, int16_t> middleAbove{5, n[2]}, rightOfMiddle{5, n[3]};
  EXPECT_NE(std::find(gDrawn.begin(), gDrawn.end(), middleAbove), gDrawn.end());
  EXPECT_EQ(std::find(gDrawn.begin(), gDrawn.end(), rightOfMiddle), gDrawn.end());

  // Everything off the grid but the mover: it draws on the first page,
  // goes to the last, and is drawn there too, which it makes needed.
  for (int16_t k : n) Element(k)->bounds = LargeRect{-300 * 256, -300 * 256, -200 * 256, -200 * 256};
  ElementRec* mover = Element(n[0]);
  mover->bounds = LargeRect{100 * 256, 100 * 256, 150 * 256, 150 * 256};
  mover->classProc = procs::RefOf(Mover);
  gMoveTo = LargeRect{(2 * h + 100) * 256, (2 * w + 100) * 256, (2 * h + 150) * 256, (2 * w + 150) * 256};
  gDrawn.clear();
  gOpened.clear();
  s = prt::OpenSession("/dev/null", prt::DefaultPageFormat());
  EXPECT_EQ(Run(DrawRecording, s), 1);
  prt::CloseSession(s);
  EXPECT_EQ(gDrawn, (std::vector<std::pair<int, int16_t>>{{1, n[0]}, {9, n[0]}}));
  ASSERT_EQ(gOpened.size(), 2u);
  EXPECT_EQ(gOpened[1].pageNumber, 8);
}

// A page holds the window's view while it draws and lets it go after,
// handing on an area its drawing made invalid; a view a device holds
// already (the export's, at 1:1) stays its own.
int32_t Invalidating(int32_t message, intptr_t object, intptr_t parameter) {
  if (message != kMsgElementDraw) return RectClass(message, object, parameter);
  const LargeRect r{256, 512, 768, 1024};
  InvalLRect(WindowRef(object), &r);
  return 1;
}

TEST_F(OutputDevices, APageHoldsTheViewItDrawsWithAndLeavesADevicesHoldAlone) {
  Element(AddRect(100, 100, 150, 150))->classProc = procs::RefOf(Invalidating);
  LargeRect first{0, 0, H() * 256, W() * 256};
  GetWindowView(window)->pendingInvalid = 0;
  EXPECT_EQ(PrintTable(window, &first, table(), kMsgElementDraw, 0, 0), 1);
  EXPECT_FALSE(WindowViewHeld(window));
  const LargeWindowView* live = GetWindowView(window);
  EXPECT_EQ(live->pendingInvalid, 1);
  const LargeRect invalid{256, 512, 768, 1024};
  EXPECT_TRUE(EqualLargeRect(&live->pendingRect, &invalid));

  LargeWindowView* held = HoldWindowView(window);
  ASSERT_TRUE(held);
  held->zoomNumerator = 77;
  EXPECT_EQ(PrintTable(window, &first, table(), kMsgElementDraw, 0, 0), 1);
  EXPECT_TRUE(WindowViewHeld(window));
  EXPECT_EQ(GetWindowView(window), held);
  EXPECT_EQ(held->zoomNumerator, 77);
  ReleaseWindowView();
  EXPECT_NE(GetWindowView(window)->zoomNumerator, 77);
}

TEST_F(OutputDevices, ThePrintDeviceBeginsAPdfPageOnlyForTheNeededTiles) {
  SetPageData(window, 2, 2);
  AddRect(100, 100, 200, 300, 5);
  AddRect(H() + 100, W() + 100, H() + 200, W() + 300, 5);
  const std::string pdf = std::string(QP_BUILD_DIR) + "/output_devices_" + std::to_string(getpid()) + ".pdf";
  prt::Session* s = prt::OpenSession(pdf, prt::DefaultPageFormat());
  EXPECT_EQ(Run(OutputQDClass, s), 1);
  EXPECT_EQ(prt::PagesPrinted(s), 2);
  prt::CloseSession(s);
  std::string command = "pdfinfo '" + pdf + "' 2>/dev/null | grep -q '^Pages: *2$'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  // The second printed page shows the lower right page's rectangle where it
  // lies on that page, and nothing where the page's own grid is empty.
  const std::string png = pdf.substr(0, pdf.size() - 4);
  ASSERT_EQ(std::system(("pdftoppm -r 72 -png -f 2 -l 2 -singlefile '" + pdf + "' '" + png + "'").c_str()), 0);
  cairo_surface_t* page = gfx::ReadSurfacePNG((png + ".png").c_str());
  ASSERT_TRUE(page);
  // A point of the printed page on the paper, inside its margins.
  const prt::PageFormat format = prt::DefaultPageFormat();
  auto at = [&](int v, int h) {
    const int x = h + int(format.left), y = v + int(format.top);
    const uint8_t* row = cairo_image_surface_get_data(page) + size_t(y) * size_t(cairo_image_surface_get_stride(page));
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
  };
  EXPECT_NE(at(150, 200), 0xFFFFFFu);
  EXPECT_EQ(at(300, 400), 0xFFFFFFu);
  EXPECT_EQ(at(20, 20), 0xFFFFFFu);
  cairo_surface_destroy(page);
  std::remove((png + ".png").c_str());
  std::remove(pdf.c_str());
}

// Elements that leave colour, dashes, alpha and shadow layers behind print
// as they do when each begins its own context.
TEST_F(OutputDevices, APagePrintsAsItDoesWithAContextPerElement) {
  const GraphicElement plain = Element(AddRect(40, 40, 90, 140, 5))->attr.graphic;
  auto styled = [&](int top, int left, auto style) {
    ElementRec* e = Element(AddRect(top, left, top + 50, left + 100, 7));
    style(e->attr.graphic);
  };
  styled(40, 200, [](GraphicElement& g) { g.dash = 2 | kDashRoundEnds, g.penWidth = 4 * 256; });
  styled(120, 40, [](GraphicElement& g) { g.transparency = 60; });
  styled(120, 200, [](GraphicElement& g) {
    g.shadow.kind = kShadowSoft, g.shadow.offsetH = g.shadow.offsetV = 6, g.shadow.pattern = 103;
  });
  styled(200, 40, [](GraphicElement& g) { g.linePattern = 8, g.penWidth = 6 * 256; });
  styled(200, 200, [](GraphicElement& g) { g.shadow.kind = kShadowOffset, g.transparency = 30; });
  AddRect(280, 40, 330, 140, 5);   // after them all, plain again
  EXPECT_EQ(Element(AddRect(280, 200, 330, 300, 5))->attr.graphic.dash, plain.dash);

  const std::string base = std::string(QP_BUILD_DIR) + "/kept_context_" + std::to_string(getpid());
  cairo_surface_t* pages[2];
  for (int kept = 0; kept < 2; ++kept) {
    const std::string pdf = base + std::to_string(kept) + ".pdf", png = base + std::to_string(kept);
    prt::Session* s = prt::OpenSession(pdf, prt::DefaultPageFormat());
    EXPECT_EQ(Run(kept ? OutputQDClass : ContextPerElement, s), 1);
    prt::CloseSession(s);
    ASSERT_EQ(std::system(("pdftoppm -r 144 -png -singlefile '" + pdf + "' '" + png + "'").c_str()), 0);
    pages[kept] = gfx::ReadSurfacePNG((png + ".png").c_str());
    ASSERT_TRUE(pages[kept]);
    std::remove(pdf.c_str());
    std::remove((png + ".png").c_str());
  }
  const refimages::Difference d = refimages::Compare(pages[0], pages[1], 0);
  EXPECT_EQ(d.worst, 0);
  const prt::PageFormat format = prt::DefaultPageFormat();   // the first rectangle is on the page
  EXPECT_NE(refimages::PixelAt(pages[1], 2 * (60 + int(format.left)), 2 * (60 + int(format.top))) & 0xFFFFFF,
            0xFFFFFFu);
  for (cairo_surface_t* page : pages) cairo_surface_destroy(page);
}

// A picture made with PostScript text in it (as pictograph fills write
// their clip brackets) and pasted or printed: the devices pass the comments
// over, so it draws what it shows without them, and no text is run.
TEST(DevicePictureComments, APictureWithPostScriptTextDrawsAsItDoesWithout) {
  const Rect frame{0, 0, 40, 40};
  gfx::Port saved = gfx::GetPort(), recorder;
  ASSERT_EQ(gfx::NewGWorld(&recorder, 32, frame), 0);
  gfx::SetPort(recorder);
  auto record = [&](bool comments) {
    gfx::PicHandle pic = gfx::OpenPicture(frame);
    if (comments) StickCommentInOutput("0 0 moveto 40 40 lineto stroke (hidden) show\r");
    gfx::PaintRect(Rect{10, 10, 30, 30});
    if (comments) StickCommentInOutput("grestore\r");
    gfx::ClosePicture();
    return pic;
  };
  gfx::PicHandle with = record(true), without = record(false);
  gfx::SetPort(saved);
  gfx::DisposePort(recorder);
  InstallOutputDevices();
  ASSERT_TRUE(gfx::PicCommentProcInstalled());
  for (int16_t h : {5, 20}) {
    bool seen[2];
    for (int i = 0; i < 2; ++i) {
      gfx::Port world;
      ASSERT_EQ(gfx::NewGWorld(&world, 32, frame), 0);
      gfx::SetPort(world);
      EXPECT_EQ(gfx::DrawPicture(i ? with : without, frame), 0);
      seen[i] = gfx::GetPixel(h, h);
      gfx::SetPort(saved);
      gfx::DisposePort(world);
    }
    EXPECT_EQ(seen[0], seen[1]) << h;
    EXPECT_EQ(seen[1], h == 20);
  }
  gfx::SetPicCommentProc(nullptr);
  SetPrintServices(nullptr);
  gfx::KillPicture(with);
  gfx::KillPicture(without);
}

}  // namespace
