// The clipboard window: what it shows for each clipboard, damaged clipboard
// data, and its look, rendered to PNG and compared with a reference.
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "foundation/cellgrid.h"
#include "foundation/handles.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/quickdraw.h"
#include "tests/support/recorded_pictures.h"
#include "tests/support/reference_images.h"
#include "tests/ui/windows/window_kit_fixture.h"
#include "ui/windows/window_events.h"
#include "ui/windows/window_state.h"

namespace {

// What the window shows, as its pixels tell it.
enum class ClipShown { kNothing, kPDF, kText, kPicture };

// Fixture for the clipboard tests: with the kit set up, it makes the clipboard window and shows
// it. Tests put data on the scrap or into the private clip, call Redraw, and judge the result by
// colour, so the sample picture and the sample PDF must keep colours that Redraw can tell apart.
struct ClipboardWindow : kit::Fixture {
  void SetUp() override {
    kit::Fixture::SetUp();
    ASSERT_TRUE(MakeClipWindow());
    win::ShowWindow(ClipWindow);
  }
  // What the window shows once redrawn, told by its pixels: the PDF's red,
  // the picture's blue, other ink (text, the cells' summary), or nothing.
  static ClipShown Redraw() {
    // The refresh comes first so that the update has the present clipboard to draw; the pixels
    // read below would otherwise be those of the previous state.
    RefreshClipWindow();
    UpdateWindow(ClipWindow, false);
    cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(ClipWindow));
    // Cairo may hold drawing back, so the surface is flushed before its memory is read directly.
    cairo_surface_flush(s);
    const Rect area = WindowStatePtr(ClipWindow)->activeRect;
    const uint8_t* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const int width = cairo_image_surface_get_width(s), height = cairo_image_surface_get_height(s);
    bool red = false, blue = false, ink = false;
    // The scan stays inside both the active rectangle and the surface, so a rectangle reaching
    // past the port never leads to a read outside the pixel buffer.
    for (int y = std::max(0, int(area.top)); y < std::min(height, int(area.bottom)); ++y)
      for (int x = std::max(0, int(area.left)); x < std::min(width, int(area.right)); ++x) {
        // The stride counts bytes, so the row is found before the cast to 32-bit pixels. Cairo
        // stores a pixel as a native-endian word with red in bits 16 to 23, so the shifts work on
        // either byte order.
        const uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
        const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        // The PDF's fill of 0.8, 0.1, 0.1 comes to about 204, 26, 26, which passes the limits of
        // 160 and 96.
        red = red || (r > 0xA0 && g < 0x60 && b < 0x60);
        // The oval's 0x2000, 0x5000, 0xC000 comes to 32, 80, 192 in 8-bit channels, hence the
        // looser limit for green.
        blue = blue || (b > 0xA0 && r < 0x60 && g < 0x90);
        ink = ink || r < 0xC0 || g < 0xC0 || b < 0xC0;
      }
    // Red and blue pixels count as ink too, and the picture has a dark frame besides its oval, so
    // the colours must be asked before the ink.
    return red ? ClipShown::kPDF : blue ? ClipShown::kPicture : ink ? ClipShown::kText : ClipShown::kNothing;
  }
  // The window's pixels as they stand.
  static std::string Pixels() {
    cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(ClipWindow));
    cairo_surface_flush(s);
    // A copy, so that it can be compared after a later redraw has changed the surface. It takes
    // whole rows, with any padding at their ends.
    return std::string(reinterpret_cast<const char*>(cairo_image_surface_get_data(s)),
                       size_t(cairo_image_surface_get_stride(s)) * size_t(cairo_image_surface_get_height(s)));
  }
};

// A small picture: a framed rectangle and a filled oval, 120 x 60.
std::string PictureBytes() {
  return pictures::Record(Rect{0, 0, 60, 120}, [] {
    gfx::PenSize(2, 2);
    gfx::FrameRect(Rect{2, 2, 58, 118});
    gfx::RGBForeColor(RGBColor{0x2000, 0x5000, 0xC000});
    gfx::PaintOval(Rect{12, 30, 48, 90});
  });
}

// Cairo hands the PDF over in pieces, so each one is appended. Any other status than success would
// put the surface into an error state.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A one-page PDF 100 x 40 points with a filled rectangle.
std::string PDFBytes() {
  std::string bytes;
  // The surface writes into bytes through the pointer until it is finished, so the string has to
  // outlive it.
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, 100, 40);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
  cairo_rectangle(cr, 10, 10, 80, 20);
  cairo_fill(cr);
  cairo_destroy(cr);
  // Finishing writes the end of the PDF; before this the bytes are not a whole document.
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return bytes;
}

// Adds a flavor beside those already on the scrap. A test that wants one flavor alone has to clear
// the scrap first.
void Put(scrap::FlavorType type, const std::string& bytes) {
  QPPutScrap(int32_t(bytes.size()), type, bytes.data());
}

// Pixels whose channels differ by more than 64 of 255.
}  // namespace

// Nothing is cleared between the steps, so each new flavor has to win over those put before it.
TEST_F(ClipboardWindow, ShowsPDFBeforeTextAndTextBeforePictures) {
  Put(scrap::kPictureFlavor, PictureBytes());
  EXPECT_EQ(Redraw(), ClipShown::kPicture);
  Put(scrap::kTextFlavor, "hello");
  EXPECT_EQ(Redraw(), ClipShown::kText);
  Put(scrap::kPDFFlavor, PDFBytes());
  EXPECT_EQ(Redraw(), ClipShown::kPDF);
  EXPECT_EQ(gContextStackCount, 0);
  QPClearScrap();
  EXPECT_EQ(Redraw(), ClipShown::kNothing);
}

TEST_F(ClipboardWindow, PrivateCellsShowTheirSize) {
  Handle cells = CellNewHandle();
  ASSERT_TRUE(cells);
  ASSERT_EQ(CellSetSize(cells, 2, 1), 0);  // 3 rows, 2 columns
  SetOurClip(kClipCells, cells, 0);
  Put(scrap::kTextFlavor, "ignored while cells are held");
  EXPECT_EQ(Redraw(), ClipShown::kText) << "the cells' summary";
  // The summary and plain text both count as kText for Redraw, so the pixels are kept to tell one
  // from the other below.
  const std::string summary = Pixels();
  // Columns come first here, while CellSetSize takes the highest row first and counts from zero:
  // its 2, 1 is this 2, 3.
  EXPECT_EQ(CellClipSummary(2, 3), "2 columns by 3 rows of cells");
  SetOurClip(kClipNone, nullptr, 0);
  EXPECT_EQ(Redraw(), ClipShown::kText);
  EXPECT_TRUE(Pixels() != summary) << "the text, once the cells are let go";
}

TEST_F(ClipboardWindow, DamagedClipboardDataShowsNothing) {
  std::string pict = PictureBytes();
  // A picture starts with a 2-byte size, then top, left, bottom and right as big-endian 16-bit
  // numbers. Six bytes therefore end inside the frame; exchanging bytes 2 and 3 with 6 and 7 swaps
  // top and bottom; and 0x8000 at byte 4 makes left -32768, which gives a width of 120 + 32768 =
  // 32888, more than 16 signed bits hold.
  struct Case {
    const char* what;
    std::string bytes;
  } pictures[] = {
      {"too short", pict.substr(0, 6)},
      {"upside-down frame", [&] { std::string b = pict; std::swap(b[2], b[6]); std::swap(b[3], b[7]); return b; }()},
      {"frame wider than a port", [&] { std::string b = pict; b[4] = char(0x80); b[5] = 0; return b; }()},
      {"truncated opcodes", pict.substr(0, pict.size() / 2)},
  };
  for (const Case& c : pictures) {
    QPClearScrap();
    Put(scrap::kPictureFlavor, c.bytes);
    EXPECT_EQ(Redraw(), ClipShown::kNothing) << c.what;
  }
  QPClearScrap();
  // The signature is right but no document follows. The text beside it is not shown instead: a PDF
  // that cannot be read leaves the window empty.
  Put(scrap::kPDFFlavor, "%PDF-1.4 not really");
  Put(scrap::kTextFlavor, "text beside");
  EXPECT_EQ(Redraw(), ClipShown::kNothing);
  EXPECT_EQ(gContextStackCount, 0);  // the error path left the context stack as it was
}

TEST_F(ClipboardWindow, CloseHidesTheWindowAndRefreshesStillReachIt) {
  EXPECT_EQ(SendWindowMessage(ClipWindow, kMsgClose, 0), 1);
  EXPECT_TRUE(win::IsValidWindow(ClipWindow));
  EXPECT_FALSE(win::IsWindowVisible(ClipWindow));
  RefreshClipWindow();
  win::ShowWindow(ClipWindow);
  // Takes away the update that showing the window left pending, so that the one found below can
  // come only from the change of the clip.
  win::ValidWindowRect(ClipWindow, Rect{-32000, -32000, 32000, 32000});
  SetOurClip(kClipNone, nullptr, 0);  // any change of the clip redraws the window
  EXPECT_TRUE(win::IsWindowUpdatePending(ClipWindow));
  // Clears just the variable. The window itself lives on, which is why the window list still
  // yields it below.
  ClipWindow = 0;
  RefreshClipWindow();  // before the window exists: nothing happens
  EXPECT_EQ(GetWindowClassProc(win::GetNextWindow(0)), &ClipWindClass);
  EXPECT_EQ(win::GetWindowTitle(win::GetNextWindow(0)), "Clipboard");
}

TEST_F(ClipboardWindow, TextAndPictureLookAsTheReferenceShows) {
  win::SizeWindow(ClipWindow, 360, 110, true);
  gfx::Port port = win::GetWindowPort(ClipWindow);
  // Room for two shots of 360 x 110, the text above the picture, so that one reference image
  // covers both.
  cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 360, 220);
  cairo_t* cr = cairo_create(shot);
  Put(scrap::kTextFlavor, "Quarterly sales 1998\tnorth\teast\nclipboard text wraps at the window's edge");
  ASSERT_EQ(Redraw(), ClipShown::kText);
  cairo_set_source_surface(cr, gfx::GetPortSurface(port), 0, 0);
  cairo_paint(cr);
  // Text wins over a picture, so it has to go before the picture can show.
  QPClearScrap();
  Put(scrap::kPictureFlavor, PictureBytes());
  ASSERT_EQ(Redraw(), ClipShown::kPicture);
  cairo_set_source_surface(cr, gfx::GetPortSurface(port), 0, 110);
  cairo_paint(cr);
  cairo_destroy(cr);

  std::string out = std::string(QP_BUILD_DIR) + "/clip_window.png";
  std::string ref = std::string(QP_TEST_DATA) + "/clip_window.png";
  // Passes while fewer than 1 pixel in 100 is far from the reference, which leaves room for small
  // differences in text rendering.
  EXPECT_LT(refimages::CompareWithReference(shot, ref, out, 64).farFraction, 0.01)
      << "rendered " << out << " differs from " << ref;
  cairo_surface_destroy(shot);
}
