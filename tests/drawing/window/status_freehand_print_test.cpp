// The status box in centimetres, a straight freehand stroke and a click
// without movement, and printing a drawing of three by two pages tile by
// tile into a PDF.
#include <gtest/gtest.h>

#include "sheet/sheet_popups.h"

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <unistd.h>

#include "document/drawing_table.h"
#include "drawkit/large_coords.h"
#include "drawkit/table_update.h"
#include "drawkit/tracking.h"
#include "drawkit/update_area.h"
#include "drawing/window/draw_clicks.h"
#include "drawing/window/drawing_tools.h"
#include "drawing/window/print_drawing.h"
#include "drawing/window/rulers.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/status_box.h"
#include "drawing_page_fixture.h"
#include "platform/controls/controls.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/surface.h"
#include "tests/support/reference_images.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_state.h"

namespace {

using drawfixture::DrawingPage;
using StatusBox = DrawingPage;
using Freehand = DrawingPage;
using Printing = DrawingPage;

// The assertion sits in a function of its own, so a failure is recorded but the calling test goes
// on.
void MakeStatusControls(WindowRef window) { ASSERT_EQ(drawfixture::MakeStatusControls(window).size(), 6u); }

// Location and size follow different rules in the same unit: 7.62 and 5.08 are shown as 8 and 5,
// while the size keeps two decimals.
TEST_F(StatusBox, InCentimetresTheLocationIsWholeAndTheSizeHasTwoDecimals) {
  MakeStatusControls(window);
  page()->viewScale = kScale100;
  page()->rulers.units = kUnitsCentimetres;
  int16_t n = AddRect(0, 0, 36, 72);   // 1.27 by 2.54 cm
  Element(n)->flags |= kElemSelected;
  GetSelectedInfo(window);
  DrawDrawInfo(window);
  // Width comes first: 72 points are 2.54 cm and 36 are 1.27 cm, although the rectangle was given
  // with its height first.
  EXPECT_EQ(StatusFieldText(window, kStatusSize), "2.54 X 1.27");
  Point local = Local(144, 216);   // 3 inches, 2 inches: 7.62 cm and 5.08 cm
  // The location field reads the mouse's present position, which is held in global coordinates, so
  // the local point is converted first.
  ev::SetMouseState(win::LocalToGlobal(window, local), false);
  UpdateStatusBox(window, kStatusLocation);
  EXPECT_EQ(StatusFieldText(window, kStatusLocation), "X:8 Y:5");
  // Nothing selected: a single space in the object and size fields.
  Element(n)->flags &= ~kElemSelected;
  // Clearing the flag doesn't touch the summary; it has to be gathered again before the box is
  // drawn from it.
  GetSelectedInfo(window);
  DrawDrawInfo(window);
  EXPECT_EQ(StatusFieldText(window, kStatusObject), " ");
  EXPECT_EQ(StatusFieldText(window, kStatusSize), " ");
}

// The page shown makes its status box in the strip of the window's edit
// line and fills it.
TEST_F(StatusBox, ThePageShownFillsTheUnitAndAnEmphasisedTextIsBold) {
  // The message itself makes the controls, so this test doesn't call MakeStatusControls.
  SendWindowMessage(window, kMsgIn, 0);
  for (int16_t field = kStatusObject; field <= kStatusZoom; ++field) {
    ControlRef c = 0;
    ASSERT_EQ(ctl::GetControlByID(window, ctl::ControlID{kStatusSignature, StatusControlId(field)}, &c), 0);
    EXPECT_TRUE(ctl::IsControlVisible(c)) << "field " << field;
  }
  page()->viewScale = kScale100;
  // Sent a second time so that the box is filled from the zoom just set.
  SendWindowMessage(window, kMsgIn, 0);
  EXPECT_EQ(StatusFieldText(window, kStatusZoom), "100%");
  EXPECT_NE(StatusFieldText(window, kStatusUnit), "");
  // A string with its length in front: 7, then seven letters. The literal is split because \x07E
  // would be read as a single hexadecimal escape.
  const uint8_t mode[] = "\x07" "Editing";
  SetBox(window, kStatusMode, mode, 1, 1);
  ControlRef c = 0;
  ctl::GetControlByID(window, ctl::ControlID{kStatusSignature, StatusControlId(kStatusMode)}, &c);
  ASSERT_NE(c, 0u);
  EXPECT_TRUE(ctl::IsControlTextBold(c));
  // The same text with the first flag 0 must take the bold off again, so the style follows the
  // latest call.
  SetBox(window, kStatusMode, mode, 0, 1);
  EXPECT_FALSE(ctl::IsControlTextBold(c));
}

// The mode message names the mode, else what is being edited, and is left
// plain.
TEST_F(StatusBox, TheModeMessageNamesWhatIsBeingEdited) {
  SendWindowMessage(window, kMsgIn, 0);
  // DrawModeMessage is given no window, so the test first makes sure that its own window is the
  // current document.
  ASSERT_EQ(GetCurrentDocumentWindow(), window);
  ControlRef c = 0;
  ctl::GetControlByID(window, ctl::ControlID{kStatusSignature, StatusControlId(kStatusObject)}, &c);
  ASSERT_NE(c, 0u);
  // EditingBackground is a global; its value is kept here and put back after the loop so that
  // other tests don't inherit the last case.
  const int16_t editing = EditingBackground;
  struct Case {
    int16_t mode, background;
    const char* text;
  } cases[] = {{1, 0, "Editing the master page"}, {0, 0, "Editing the drawing"},
               {0, 1, "Choose a template for the new page, or close the palette."}};
  for (const Case& k : cases) {
    EditingBackground = k.background;
    DrawModeMessage(k.mode);
    EXPECT_EQ(StatusFieldText(window, kStatusObject), k.text) << k.mode << " " << k.background;
    EXPECT_FALSE(ctl::IsControlTextBold(c));
  }
  EditingBackground = editing;
}

// The value 1.5 shows the difference: whole fields round it up to 2, the others write 1.50.
// Centimetres are the mixed case, with a whole location but a size with two decimals.
TEST_F(StatusBox, EachUnitWritesItsOwnPrecision) {
  struct Case {
    int16_t units;
    const char *location, *size;
  } cases[] = {{kUnitsInches, "X:1.50 Y:2.00", "1.50 X 2.00"}, {kUnitsCentimetres, "X:2 Y:2", "1.50 X 2.00"},
               {kUnitsPoints, "X:2 Y:2", "2 X 2"},              {kUnitsPicas, "X:1.50 Y:2.00", "1.50 X 2.00"}};
  for (const Case& c : cases) {
    EXPECT_EQ(StatusLocationText(c.units, 1.5, 2.0), c.location);
    EXPECT_EQ(StatusSizeText(c.units, 1.5, 2.0), c.size);
  }
}

// The fields start without a measured size, and nothing here asks for an update, so a text with
// the X between two numbers comes from the drag itself.
TEST_F(StatusBox, TrackingADrawnOutRectangleShowsItsSizeAtEveryStep) {
  MakeStatusControls(window);
  page()->viewScale = kScale100;
  page()->rulers.units = kUnitsPoints;
  page()->tool = 5;   // the rectangle tool
  Point a = Local(100, 100), b = Local(150, 200);
  ev::PostMouseDown(win::LocalToGlobal(window, a), 0);
  ev::PostMouseMoved(win::LocalToGlobal(window, b), 0);
  ev::PostMouseUp(win::LocalToGlobal(window, b), 0);
  ev::RunUntilIdle();
  std::string size = StatusFieldText(window, kStatusSize);
  EXPECT_NE(size.find(" X "), std::string::npos) << size;   // written by the tracking steps
}

// Plays one whole gesture: press at the first point, a move to each later one, release at the
// last. The list must not be empty. All events are queued before they run, because tracking takes
// the moves and the release from the queue.
void Stroke(WindowRef window, const std::vector<Point>& locals) {
  ev::PostMouseDown(win::LocalToGlobal(window, locals.front()), 0);
  for (size_t i = 1; i < locals.size(); ++i) ev::PostMouseMoved(win::LocalToGlobal(window, locals[i]), 0);
  ev::PostMouseUp(win::LocalToGlobal(window, locals.back()), 0);
  ev::RunUntilIdle();
}

TEST_F(Freehand, AStraightStrokeReachesTheFitterAsItsTwoEndPoints) {
  page()->viewScale = kScale100;
  page()->tool = kToolFreehand;
  std::vector<Point> line;
  // Makes 41 samples on one horizontal line, from 100 to 300 points across.
  for (int i = 0; i <= 40; ++i) line.push_back(Local(100, 100 + 5 * i));   // 200 points, many samples
  Stroke(window, line);
  const ElementTableHeader* h = TableHeader(table());
  ASSERT_TRUE(h && h->last >= 0);
  const ElementRec* e = Element(h->last);
  EXPECT_EQ(e->kind, kKindBezier);
  EXPECT_TRUE(e->flags & kElemSelected);
  // Two anchors, each with its two controls.
  ASSERT_EQ(mem::GetSize(e->data), int32_t(6 * sizeof(LargePoint)));
  // The points come in threes, control, anchor, control, so the anchors are numbers 1 and 4. They
  // must be the ends of the stroke, 100 and 300 points across.
  const LargePoint* p = reinterpret_cast<const LargePoint*>(*e->data);
  EXPECT_EQ(p[1].h, 100 * 256);
  EXPECT_EQ(p[4].h, 300 * 256);
  EXPECT_EQ(p[4].v, 100 * 256);
}

TEST_F(Freehand, AClickWithoutMovementMakesNothing) {
  page()->tool = kToolFreehand;
  Stroke(window, {Local(100, 100), Local(100, 100)});
  // A last element of -1 means that the table is empty: the click left no element behind.
  EXPECT_EQ(TableHeader(table())->last, -1);
}

// A device that tiles the drawing into the session's PDF pages: each tile
// shows the drawing moved by its page, and a frame.
struct TileDevice {
  // The tile being printed and the number of tiles. They are static because Device and Base share
  // them and are handed over as plain functions; Base sets them when the document opens.
  static int32_t tile, tiles;
  // Answers the print loop's messages: 1 means go on and 0 means stop or failed. After a page
  // closes, 1 means that another tile follows.
  static int16_t Device(int16_t message, WindowRef window, OutputRec* out) {
    const WStateData* s = WindowStatePtr(window);
    switch (message) {
      case kOutputOpenPage:
        if (tile > out->lastTile || tile >= tiles) return 0;
        return prt::OpenPage(out->job->session) == 0 ? 1 : 0;
      case kOutputImagePage: {
        // Tiles run along a row first. With three pages across, tile 4 is in row 1, column 1, so
        // the drawing moves up by one page height and left by one page width.
        int32_t across = s->pagesAcross;
        XPrintOffset = LargePoint{-(tile / across) * s->pageHeight, -(tile % across) * s->pageWidth};
        // The tile is the area to draw, whatever the screen last updated.
        SetLRect(&LUpdateRect, -XPrintOffset.v, -XPrintOffset.h, s->pageHeight - XPrintOffset.v,
                 s->pageWidth - XPrintOffset.h);
        UpdateATable(window, WindowElementTable(window));
        // Drawn straight into the port, so unlike the drawing it isn't moved by the offset and
        // lands at the same place on every tile.
        gfx::FrameRect(Rect{4, 4, 60, 60});
        return 1;
      }
      case kOutputClosePage:
        prt::ClosePage(out->job->session);
        // Steps to the next tile and then tests it, so the answer is about the page to come. With
        // six tiles it is 0 after tile 5.
        return ++tile <= out->lastTile && tile < tiles ? 1 : 0;
      case kOutputStartDocument: IAmPrinting = 1; return 1;   // printing from here to the dispose message
      case kOutputDisposeDocument: IAmPrinting = 0; return 1;
      case kOutputOpenDocument: return prt::OpenDocument(out->job->session) == 0 ? 1 : 0;
      case kOutputCloseDocument: return prt::CloseDocument(out->job->session) == 0 ? 1 : 0;
      default: return 1;
    }
  }
  // Sets up the count when the document opens: three by two pages give tiles 0 to 5. Any other
  // message moves on one tile and tells whether it is still in range.
  static int16_t Base(int16_t message, WindowRef window, OutputRec* out) {
    const WStateData* s = WindowStatePtr(window);
    if (message == kOutputOpenDocument) {
      tiles = int32_t(s->pagesAcross) * s->pagesDown;
      out->firstTile = 0, out->lastTile = tiles - 1, tile = 0;
      return 1;
    }
    return ++tile <= out->lastTile && tile < tiles ? 1 : 0;
  }
};
int32_t TileDevice::tile, TileDevice::tiles;

// The pages of a PDF at 72 dots an inch, side by side in rows of `across`.
cairo_surface_t* RenderTiles(const std::string& pdf, int pages, int across) {
  // Cuts off the four characters of ".pdf", so the path must end in them. The page images are
  // written beside the PDF under the same stem.
  std::string stem = pdf.substr(0, pdf.size() - 4);
  std::string command = "pdftoppm -png -r 72 '" + pdf + "' '" + stem + "'";
  // A null result also covers a machine where pdftoppm can't be run; the caller asserts on it.
  if (std::system(command.c_str()) != 0) return nullptr;
  cairo_surface_t* sheet = nullptr;
  cairo_t* cr = nullptr;
  for (int n = 1; n <= pages; ++n) {
    // The page number has no leading zeros, which matches the tool's file names for documents of
    // fewer than ten pages.
    std::string png = stem + "-" + std::to_string(n) + ".png";
    cairo_surface_t* page = gfx::ReadSurfacePNG(png.c_str());
    std::remove(png.c_str());
    if (!page) continue;
    int w = cairo_image_surface_get_width(page), h = cairo_image_surface_get_height(page);
    if (!sheet) {
      // The sheet takes its cell size from the first page read. The rows are rounded up: 6 pages
      // at 3 across give (6 + 2) / 3 = 2, and 7 would give 3.
      sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w * across, h * ((pages + across - 1) / across));
      cr = cairo_create(sheet);
    }
    // Pages count from 1: page 5 of three across goes to column 1, row 1.
    cairo_set_source_surface(cr, page, (n - 1) % across * w, (n - 1) / across * h);
    cairo_paint(cr);
    cairo_surface_destroy(page);
  }
  if (cr) cairo_destroy(cr);
  // The sheet is handed to the caller, who has to destroy it.
  return sheet;
}

constexpr uint32_t kDoubleSize = 0x00020001;   // two pixels a point: printing takes 1/1

// Follows a print job from page setup to the finished PDF, then measures the ink of each rendered
// tile, so a wrong offset, order or scale shows.
TEST_F(Printing, TheCurrentDrawingOfThreeByTwoPagesPrintsSixTilesEachWithItsPart) {
  PrintServices services{TileDevice::Device, TileDevice::Base, nullptr, nullptr};
  SetPrintServices(&services);
  SetPageData(window, 3, 2);
  // The page size is kept in 1/256 point, while AddRect takes points.
  int32_t w = page()->pageWidth / 256, h = page()->pageHeight / 256;
  // Each page gets one rectangle, 100 points in from its top and left. The heights 50, 100 and 150
  // differ by column, so tiles swapped within a row would be noticed.
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col)
      AddRect(row * h + 100, col * w + 100, row * h + 100 + 50 * (col + 1), col * w + 300, 5);
  // Set to double size on purpose: the rectangles must still print at their true size, and the
  // zoom must be back afterwards.
  page()->viewScale = kDoubleSize;
  std::string path = std::string(QP_BUILD_DIR) + "/print_tiles_" + std::to_string(getpid()) + ".pdf";
  QPPrintInfo job{kPrintCurrent, prt::OpenSession(path, prt::DefaultPageFormat()), prt::DefaultPageFormat(), {}, {}};
  // The options are global, so the bit is taken out again right after the job.
  printOptions |= kPrintCurrentDrawingOnly;
  EXPECT_EQ(DrawPrintProc(window, &job), 1);
  printOptions &= ~kPrintCurrentDrawingOnly;
  // Read while the session is still open, since it is closed next.
  EXPECT_EQ(prt::PagesPrinted(job.session), 6);
  prt::CloseSession(job.session);
  SetPrintServices(nullptr);
  // No drawing keeps the mark, the zoom is back and the window maps as before.
  for (int16_t i = 0; i < NoteBookPtr(notebook())->drawingCount; ++i)
    EXPECT_FALSE(DrawingAtIndex(notebook(), i)->kind & kDrawingPrintMark);
  EXPECT_EQ(uint32_t(page()->viewScale), kDoubleSize);
  EXPECT_EQ(GetWindowView(window)->printMap, kPrintMapNone);

  cairo_surface_t* tiles = RenderTiles(path, 6, 3);
  ASSERT_TRUE(tiles);
  int pw = cairo_image_surface_get_width(tiles) / 3, ph = cairo_image_surface_get_height(tiles) / 2;
  // Each tile holds its own rectangle, 200 points wide and 50 more for each
  // page across, at the same place below the device's frame.
  refimages::Box first;
  for (int n = 0; n < 6; ++n) {
    int x = n % 3 * pw, y = n / 3 * ph;
    // The search starts 80 points in, past the frame that the device draws up to 60, so the ink
    // found is the rectangle's.
    refimages::Box ink = refimages::InkBounds(tiles, 0xFFFFFF, {x + 80, y + 80, x + pw, y + ph});
    SCOPED_TRACE(n);
    if (n == 0) first = ink;
    EXPECT_EQ(ink.left - x, first.left);
    EXPECT_EQ(ink.top - y, first.top);
    EXPECT_NEAR(ink.right - ink.left, 200, 2);
    // Tile 5 is in column 2, so its height is 50 * 3 = 150, give or take 2 for the outline.
    EXPECT_NEAR(ink.bottom - ink.top, 50 * (n % 3 + 1), 2);
  }
  EXPECT_NEAR(first.left, 100, 20);   // the page's margin lies between
  refimages::Difference d = refimages::CompareWithReference(tiles, std::string(QP_TEST_DATA) + "/print_tiles.png",
                                                            std::string(QP_BUILD_DIR) + "/print_tiles.png", 64);
  EXPECT_LT(d.farFraction, 0.01);
  cairo_surface_destroy(tiles);
  std::remove(path.c_str());
}

// What the header and footer entry was called with, tile by tile.
struct Signature {
  int32_t page;
  bool first;
  std::string name;
  Rect pageRect;
};
// Global because the entry that fills it is a lambda without captures; the test empties it before
// printing.
std::vector<Signature> gSignatures;

TEST_F(Printing, EveryTileGetsTheHeaderAndFooterWithTheDrawingsName) {
  PrintServices services{TileDevice::Device, TileDevice::Base, [](WindowRef) { return true; },
                         [](WindowRef, const Rect* page, int16_t, int32_t number, bool first, const uint8_t* name) {
                           // The name has its length in front, so the text starts at the second
                           // byte; a null name becomes an empty string. The rectangle is copied,
                           // so it can be read after the job.
                           gSignatures.push_back({number, first, name ? std::string(name + 1, name + 1 + name[0]) : "",
                                                  *page});
                         }};
  SetPrintServices(&services);
  SetPageData(window, 2, 1);
  DrawingRec* d = nullptr;
  ASSERT_TRUE(IDtoPDrawHandle(notebook(), pageId, &d) && d);
  const uint8_t name[] = "\x05Sales";
  // Copies 7 bytes: the length, five letters and the literal's closing zero.
  std::memcpy(d->name, name, sizeof name);
  gSignatures.clear();
  std::string path = std::string(QP_BUILD_DIR) + "/print_signature_" + std::to_string(getpid()) + ".pdf";
  QPPrintInfo job{kPrintCurrent, prt::OpenSession(path, prt::DefaultPageFormat()), prt::DefaultPageFormat(), {}, {}};
  printOptions |= kPrintCurrentDrawingOnly;
  EXPECT_EQ(DrawPrintProc(window, &job), 1);
  printOptions &= ~kPrintCurrentDrawingOnly;
  prt::CloseSession(job.session);
  SetPrintServices(nullptr);
  std::remove(path.c_str());
  // Asserted, not just expected, because the lines below index both entries.
  ASSERT_EQ(gSignatures.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    // Header pages count from 1, although tiles count from 0, and the first mark is set on page 1
    // alone.
    EXPECT_EQ(gSignatures[i].page, int32_t(i + 1));
    EXPECT_EQ(gSignatures[i].first, i == 0);
    EXPECT_EQ(gSignatures[i].name, "Sales");
  }
  // The page rectangle in window coordinates: the adjusted page from its top left.
  Rect adjusted = prt::AdjustedPageRect(prt::DefaultPageFormat());
  // Height and width are compared as differences, so the rectangle's position in the window
  // doesn't matter.
  EXPECT_EQ(gSignatures[0].pageRect.bottom - gSignatures[0].pageRect.top, adjusted.bottom);
  EXPECT_EQ(gSignatures[0].pageRect.right - gSignatures[0].pageRect.left, adjusted.right);
}

// The last page is capped at the largest 16-bit number, 32767, while the first passes through
// unchanged.
TEST_F(Printing, ALastPageAbove32767IsTaken32767) {
  // The session writes to the null device, so no file is left to remove.
  prt::Session* s = prt::OpenSession("/dev/null", prt::DefaultPageFormat());
  prt::SetPageRange(s, 2, 40000);
  int32_t first, last;
  PrintDialogRange(s, &first, &last);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 32767);
  prt::CloseSession(s);
}

// The job has no session either, so the call has to give up with 0 before it needs one.
TEST_F(Printing, WithoutAnOutputDeviceNothingPrintsAndTheJobFails) {
  SetPrintServices(nullptr);
  QPPrintInfo job{kPrintCurrent, nullptr, prt::DefaultPageFormat(), {}, {}};
  EXPECT_EQ(DrawPrintProc(window, &job), 0);
}

}  // namespace
