// Export of a drawing page's selection: PDF and EPS through the file device
// (type and creator, the area plus 2 points, the page globals afterwards, a
// folder that cannot be written), nothing selected writing nothing, the
// raster road's size and resolution by preference, every still-image format
// read back by another program, the picture and PostScript data, an
// export over a file that replaces it only once written, and one cut short
// by a request to quit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "document/drawing_table.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/draw_window.h"
#include "drawing/elements/pdf_class.h"
#include "drawkit/handles.h"
#include "drawkit/table_update.h"
#include "drawkit/update_area.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "io/export_pages.h"
#include "io/pdf_eps_device.h"
#include "platform/events/termination.h"
#include "platform/files/files.h"
#include "platform/graphics/gworld.h"
#include "platform/graphics/image_files.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/port.h"
#include "platform/graphics/surface.h"
#include "prefs/prefs_file.h"
#include "tests/drawing/window/drawing_page_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/alert_texts.h"
#include "tests/support/command_output.h"

namespace {

std::string Shell(const std::string& command) { return commandoutput::Of(command); }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Exists(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0;
}

// The colour of a pixel of a PNG (0xRRGGBB), or -1.
int64_t PixelOf(const std::string& png, int x, int y) {
  cairo_surface_t* s = gfx::ReadSurfacePNG(png.c_str());
  if (!s) return -1;
  int64_t colour = -1;
  if (x < cairo_image_surface_get_width(s) && y < cairo_image_surface_get_height(s)) {
    const uint8_t* row = cairo_image_surface_get_data(s) + size_t(y) * size_t(cairo_image_surface_get_stride(s));
    colour = reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
  }
  cairo_surface_destroy(s);
  return colour;
}

// ImageMagick's width, height and whole dots an inch of an image.
std::string Identify(const std::string& path) {
  int w = 0, h = 0;
  double dpi = 0;
  std::sscanf(Shell("identify -units PixelsPerInch -format '%w %h %x' '" + path + "[0]'").c_str(), "%d %d %lf", &w, &h, &dpi);
  return std::to_string(w) + " " + std::to_string(h) + " " + std::to_string(int(dpi + 0.5));
}

// A file location for a file that need not exist yet.
bool SpecFor(const std::string& path, files::Spec* spec) {
  const OSErr err = files::SpecFromPath(path, spec);
  return err == kNoErr || err == files::kFileNotFoundErr;
}

struct ExportPages : drawfixture::DrawingPage {
  void SetUp() override {
    DrawingPage::SetUp();
    folder_ = std::string(QP_BUILD_DIR) + "/export_pages_" + std::to_string(getpid());
    mkdir(folder_.c_str(), 0700);
    if (!currentPrefs) {
      prefs_ = NewZeroHandle(int32_t(sizeof(PrefsRecord)));
      currentPrefs = HandleTo<PrefsRecord>(prefs_);
    }
    savedChoice_ = (*currentPrefs)->exportChoice;
    savedFlags_ = (*currentPrefs)->flags;
    savedQuiet_ = ShowNoWindows;
    ShowNoWindows = true;
  }
  void TearDown() override {
    (*currentPrefs)->exportChoice = savedChoice_;
    (*currentPrefs)->flags = savedFlags_;
    ShowNoWindows = savedQuiet_;
    if (prefs_) {
      currentPrefs = nullptr;
      mem::DisposeHandle(prefs_);
    }
    chmod(folder_.c_str(), 0700);
    (void)std::system(("rm -rf '" + folder_ + "'").c_str());
    DrawingPage::TearDown();
  }
  // A filled rectangle of 150 x 100 points at (100, 100), selected.
  void SelectedRect() {
    int16_t n = AddRect(100, 100, 200, 250, 5);
    Element(n)->flags |= kElemSelected;
  }
  int16_t Export(const std::string& name, bool eps) {
    file_ = FileRec{};
    EXPECT_TRUE(SpecFor(folder_ + "/" + name, &file_.spec));
    request_ = ExportRequest{};
    request_.fileRec = &file_;
    request_.selectedOnly = 1;
    return eps ? ExportPS(window, &request_, 0) : ExportToPDF(window, &request_, 0, 0);
  }
  int16_t ExportImage(const std::string& name, OSType type, int8_t resolution) {
    (*currentPrefs)->exportChoice = uint8_t(resolution);
    file_ = FileRec{};
    file_.fileType = type;
    request_ = ExportRequest{};
    request_.fileRec = &file_;
    request_.selectedOnly = 1;
    EXPECT_TRUE(SpecFor(folder_ + "/" + name, &request_.imageFile));
    return ExportToPDF(window, &request_, 1, 1);
  }
  std::string folder_;
  FileRec file_{};
  ExportRequest request_{};
  Handle prefs_ = nullptr;
  bool savedQuiet_ = false;
  uint8_t savedChoice_ = 0;
  uint32_t savedFlags_ = 0;
};

TEST_F(ExportPages, PdfAndEpsCoverTheSelectionPlusTwoPointsWithTheirTypes) {
  SelectedRect();
  const uint32_t zoom = page()->viewScale;
  ASSERT_EQ(Export("page.pdf", false), 1);
  files::FinderInfo info{};
  ASSERT_EQ(files::GetInfo(folder_ + "/page.pdf", &info), kNoErr);
  EXPECT_EQ(info.type, FourCC("PDF "));
  EXPECT_EQ(info.creator, FourCC("????"));
  // pdfinfo gives the page in points: the rectangle (its pen included) + 2 pt each side.
  const std::string pdfinfo = Shell("pdfinfo '" + folder_ + "/page.pdf' 2>/dev/null");
  double w = 0, h = 0;
  const size_t at = pdfinfo.find("Page size:");
  ASSERT_NE(at, std::string::npos) << pdfinfo;
  std::sscanf(pdfinfo.c_str() + at, "Page size: %lf x %lf", &w, &h);
  EXPECT_NEAR(w, 154, 2.5);
  EXPECT_NEAR(h, 104, 2.5);
  // Drawn: the middle is filled, the margin is white.
  ASSERT_EQ(std::system(("pdftoppm -r 72 -png -singlefile '" + folder_ + "/page.pdf' '" + folder_ + "/pdf'").c_str()), 0);
  EXPECT_NE(PixelOf(folder_ + "/pdf.png", int(w / 2), int(h / 2)), 0xFFFFFF);
  EXPECT_EQ(PixelOf(folder_ + "/pdf.png", 0, 0), 0xFFFFFF);

  ASSERT_EQ(Export("page.eps", true), 1);
  ASSERT_EQ(files::GetInfo(folder_ + "/page.eps", &info), kNoErr);
  EXPECT_EQ(info.type, FourCC("EPSF"));
  const std::string eps = ReadAll(folder_ + "/page.eps");
  int x0 = -1, y0 = -1, x1 = 0, y1 = 0;
  const size_t box = eps.find("%%BoundingBox:");
  ASSERT_NE(box, std::string::npos);
  std::sscanf(eps.c_str() + box, "%%%%BoundingBox: %d %d %d %d", &x0, &y0, &x1, &y1);
  EXPECT_EQ(x0, 0);
  EXPECT_EQ(y0, 0);
  EXPECT_NEAR(x1, 154, 3);
  EXPECT_NEAR(y1, 104, 3);
  // Ghostscript renders it.
  EXPECT_EQ(std::system(("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=png16m -r72 -sOutputFile='" + folder_ +
                         "/eps.png' '" + folder_ + "/page.eps' >/dev/null 2>&1").c_str()), 0);
  EXPECT_NE(PixelOf(folder_ + "/eps.png", x1 / 2, y1 / 2), 0xFFFFFF);

  // The page globals are put back far and wide.
  EXPECT_EQ(pageRect.top, -100000);
  EXPECT_EQ(pageRect.left, -100000);
  EXPECT_EQ(pageRect.bottom, 400000);
  EXPECT_EQ(pageRect.right, 400000);
  EXPECT_EQ(PrintingOrigin.v, 0);
  EXPECT_EQ(PrintingOrigin.h, 0);
  EXPECT_EQ(XPrintOffset.v, 0);
  EXPECT_EQ(XPrintOffset.h, 0);
  EXPECT_EQ(IAmPrinting, 0);
  EXPECT_EQ(MakingPicture, 0);
  EXPECT_EQ(page()->viewScale, zoom);   // the window's zoom, put back
}

TEST_F(ExportPages, NothingSelectedWritesNothingAndAReadOnlyFolderFailsLeavingNothing) {
  AddRect(100, 100, 200, 250, 5);   // not selected
  EXPECT_EQ(Export("none.pdf", false), 1);
  EXPECT_FALSE(Exists(folder_ + "/none.pdf"));
  EXPECT_EQ(MakePSData(window, 1), nullptr);
  EXPECT_EQ(MakePICTData(window, 1), nullptr);

  // A folder nobody can write to (root writes everywhere else).
  SelectedRect();
  chmod(folder_.c_str(), 0500);
  const std::string kept = folder_;
  if (geteuid() == 0) folder_ = "/proc";
  ShowNoWindows = false;
  alerttexts::Start();
  EXPECT_EQ(Export("locked.pdf", false), 0);
  EXPECT_EQ(ExportImage("locked.png", gfx::kImagePNG, 0), 0);
  alerttexts::Stop();
  ShowNoWindows = true;
  ASSERT_EQ(alerttexts::shown.size(), 2u);
  EXPECT_NE(alerttexts::shown[0].find("\u201Clocked.pdf\u201D could not be written"), std::string::npos)
      << alerttexts::shown[0];
  EXPECT_NE(alerttexts::shown[1].find("locked.png"), std::string::npos) << alerttexts::shown[1];
  EXPECT_FALSE(Exists(folder_ + "/locked.pdf"));
  folder_ = kept;
  chmod(folder_.c_str(), 0700);
  EXPECT_EQ(Shell("ls -A '" + folder_ + "'"), "");
}

// An export over a file the user chose to replace: the old file stays until
// the new one is whole (a refused export leaves it as it was), the dialog
// road asks once, and nothing but the file is left in the folder. The
// device's page that was never begun writes nothing.
TEST_F(ExportPages, AnExportOverAFileReplacesItOnlyOnceTheNewOneIsWritten) {
  SelectedRect();
  const std::string png = folder_ + "/chart.png", pdf = folder_ + "/chart.pdf";
  std::ofstream(png) << "old";
  std::ofstream(pdf) << "old";
  static int asked;
  static files::Spec chosen;
  asked = 0;
  ASSERT_TRUE(SpecFor(png, &chosen));
  ExportDialogServices dialog{};
  dialog.askImageFile = [](FileRec*, OSType* type, files::Spec* out) {   // the save dialog's stand-in
    ++asked;
    *type = gfx::kImagePNG;
    *out = chosen;
    return true;
  };
  const ExportDialogServices kept = ExportDialog();
  SetExportDialogServices(&dialog);
  file_ = FileRec{};
  request_ = ExportRequest{};
  request_.fileRec = &file_;
  request_.useGivenArea = 1;
  // A Letter page at 1200 dpi is refused: the old file is still there.
  request_.area = LargeRect{512, 512, 792 * 256 - 512, 612 * 256 - 512};
  (*currentPrefs)->exportChoice = 6;
  EXPECT_EQ(ExportToPDF(window, &request_, 1, 0), 0);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(ReadAll(png), "old");
  // At 72 dpi it is written: the file is the new PNG.
  (*currentPrefs)->exportChoice = 0;
  request_.area = LargeRect{100 * 256 + 512, 100 * 256 + 512, 200 * 256 - 512, 300 * 256 - 512};   // + 2 pt: 100 x 200
  EXPECT_EQ(ExportToPDF(window, &request_, 1, 0), 1);
  EXPECT_EQ(asked, 2);
  SetExportDialogServices(&kept);
  EXPECT_EQ(Identify(png), "200 100 72");
  // The vector road over the PDF.
  ASSERT_EQ(Export("chart.pdf", false), 1);
  EXPECT_EQ(ReadAll(pdf).compare(0, 5, "%PDF-"), 0);
  EXPECT_EQ(Shell("ls -A '" + folder_ + "'"), "chart.pdf\nchart.png\n");

  // The device's page image without a page begun: an error and no file.
  FileRec blank{};
  ASSERT_TRUE(SpecFor(folder_ + "/blank.pdf", &blank.spec));
  OutputRec out{};
  out.fileRec = &blank;
  out.documentFormat = kPDFFormat;
  out.pageArea = LargeRect{100 * 256, 100 * 256, 200 * 256, 300 * 256};
  out.paperRect = Rect{0, 0, 100, 200};
  ASSERT_EQ(OutputPDFOrEPSClass(kOutputStartDocument, window, &out), 0);
  OutputPDFOrEPSClass(kOutputOpenDocument, window, &out);
  OutputPDFOrEPSClass(kOutputImagePage, window, &out);
  EXPECT_NE(out.error, 0);
  OutputPDFOrEPSClass(kOutputCloseDocument, window, &out);
  OutputPDFOrEPSClass(kOutputDisposeDocument, window, &out);
  EXPECT_FALSE(Exists(folder_ + "/blank.pdf"));
  EXPECT_EQ(Shell("ls -A '" + folder_ + "'"), "chart.pdf\nchart.png\n");
}

TEST_F(ExportPages, TheResolutionPreferenceScalesTheImage) {
  // Preference 6 (1200 dpi) on a 100 x 200-point area.
  int32_t columns = 0, rows = 0;
  ScaledImageSize(200, 100, ExportResolutionScale(6), &columns, &rows);
  EXPECT_EQ(rows, 1666);
  EXPECT_EQ(columns, 3333);
  for (int8_t p : {int8_t(0), int8_t(7), int8_t(-1)}) EXPECT_EQ(ExportResolutionScale(p), 1.0) << int(p);
  EXPECT_NEAR(ExportResolutionScale(4) * 72, 300, 1e-6);

  SelectedRect();
  file_ = FileRec{};
  file_.fileType = gfx::kImagePNG;
  request_ = ExportRequest{};
  request_.fileRec = &file_;
  request_.useGivenArea = 1;
  request_.area = LargeRect{100 * 256 + 512, 100 * 256 + 512, 200 * 256 - 512, 300 * 256 - 512};   // + 2 pt: 100 x 200
  ASSERT_TRUE(SpecFor(folder_ + "/fine.png", &request_.imageFile));
  (*currentPrefs)->exportChoice = 6;
  ASSERT_EQ(ExportToPDF(window, &request_, 1, 1), 1);
  EXPECT_EQ(Identify(folder_ + "/fine.png"), "3333 1666 1200");
  for (int8_t p : {int8_t(7), int8_t(-1)}) {
    (*currentPrefs)->exportChoice = uint8_t(p);
    ASSERT_EQ(ExportToPDF(window, &request_, 1, 1), 1);
    EXPECT_EQ(Identify(folder_ + "/fine.png"), "200 100 72");
  }
  // A Letter page at 1200 dpi would be 10200 x 13200 pixels: refused with an
  // alert giving the size, and no file made.
  (*currentPrefs)->exportChoice = 6;
  request_.area = LargeRect{512, 512, 792 * 256 - 512, 612 * 256 - 512};
  ASSERT_TRUE(SpecFor(folder_ + "/huge.png", &request_.imageFile));
  ShowNoWindows = false;
  alerttexts::Start();
  EXPECT_EQ(ExportToPDF(window, &request_, 1, 1), 0);
  alerttexts::Stop();
  ShowNoWindows = true;
  ASSERT_EQ(alerttexts::shown.size(), 1u);
  EXPECT_NE(alerttexts::shown[0].find("10200 by 13200 pixels"), std::string::npos) << alerttexts::shown[0];
  EXPECT_FALSE(Exists(folder_ + "/huge.png"));
}

TEST_F(ExportPages, EveryImageFormatReadsBackInAnotherProgram) {
  SelectedRect();
  struct Case {
    OSType type;
    const char* name;
  };
  // 300 dpi (preference 4): the 154 x 104-point area is 641 x 433 pixels.
  for (const Case& c : {Case{gfx::kImagePNG, "a.png"}, Case{gfx::kImageTIFF, "a.tif"}, Case{gfx::kImageJPEG, "a.jpg"},
                        Case{gfx::kImageBMP, "a.bmp"}, Case{gfx::kImagePhotoshop, "a.psd"}}) {
    ASSERT_EQ(ExportImage(c.name, c.type, 4), 1) << c.name;
    const std::string path = folder_ + "/" + c.name;
    files::FinderInfo info{};
    ASSERT_EQ(files::GetInfo(path, &info), kNoErr);
    EXPECT_EQ(info.type, c.type) << c.name;
    EXPECT_EQ(info.creator, FourCC("prvw")) << c.name;
    int w = 0, h = 0, dpi = 0;
    std::sscanf(Identify(path).c_str(), "%d %d %d", &w, &h, &dpi);
    EXPECT_NEAR(w, 641, 12) << c.name;
    EXPECT_NEAR(h, 433, 12) << c.name;
    EXPECT_EQ(dpi, 300) << c.name;
    // ImageMagick's pixels against ours: the middle filled, a corner white.
    const std::string png = folder_ + "/back.png";
    ASSERT_EQ(std::system(("convert '" + path + "[0]' -type TrueColor 'png24:" + png + "' 2>/dev/null").c_str()), 0);
    const int64_t middle = PixelOf(png, w / 2, h / 2), corner = PixelOf(png, 1, 1);
    EXPECT_LT(middle & 0xFF, 0xF0) << c.name << std::hex << " " << middle;
    EXPECT_GT(corner & 0xFF, 0xF0) << c.name << std::hex << " " << corner;
  }
}

TEST_F(ExportPages, PictureDataIsThePictFileLessItsHeaderAndDrawsBack) {
  testscratch::PrivateTemporaryFolder own;
  SelectedRect();
  ASSERT_EQ(ExportImage("a.pict", gfx::kImagePICT, 0), 1);
  const std::string pict = ReadAll(folder_ + "/a.pict");
  Handle data = MakePICTData(window, 1);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(size_t(mem::GetSize(data)), pict.size() - 512);
  EXPECT_EQ(std::memcmp(*data, pict.data() + 512, pict.size() - 512), 0);
  // Drawn back: a filled middle.
  Rect frame = gfx::GetPictureFrame(data);
  EXPECT_NEAR(frame.right - frame.left, 154, 3);
  gfx::Port world = nullptr;
  ASSERT_EQ(gfx::NewGWorld(&world, 32, frame), 0);
  gfx::Port keep = gfx::GetPort();
  gfx::SetPort(world);
  EXPECT_EQ(gfx::DrawPicture(data, frame), 0);
  RGBColor c{};
  gfx::GetCPixel((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2, &c);
  EXPECT_LT(c.blue, 0xF000);
  gfx::SetPort(keep);
  gfx::DisposePort(world);
  mem::DisposeHandle(data);

  Handle eps = MakePSData(window, 1);
  ASSERT_NE(eps, nullptr);
  EXPECT_EQ(std::string(*eps, 11), "%!PS-Adobe-");
  mem::DisposeHandle(eps);
  // Their temporary files are gone.
  std::string temp;
  ASSERT_EQ(files::FindFolder(files::Folder::kTemporary, true, &temp), kNoErr);
  EXPECT_EQ(Shell("ls '" + temp + "' | grep -c '^quillplot' "), "0\n");
}

// With the print-background preference a page with a background exports its
// needed pages whole, + 2 points, with the background drawn at each page's
// place; nothing selected writes nothing.
TEST_F(ExportPages, TheBackgroundPreferenceExportsTheNeededPagesWithTheirBackground) {
  SetPageData(window, 2, 1);
  const int W = page()->pageWidth / 256, H = page()->pageHeight / 256;
  // A second drawing serves as the page's background layer.
  ASSERT_EQ(MakeNewDrawingWindow(notebook(), true, 0), 1);
  const int16_t backgroundId = int16_t(NoteBookPtr(notebook())->lastDrawingId);
  DisplaySheet(window, pageId, -1);   // the page in front (0 when it still is)
  DrawingRec layer;
  ASSERT_TRUE(IDtoDrawHandle(notebook(), backgroundId, &layer));
  Handle layerTable = Handle(layer.table);
  ASSERT_NE(layerTable, table());   // the page is in front, not its background
  int16_t b = MakeNewElement(window, &layerTable, kKindRect, procs::RefOf(RectClass));
  ASSERT_GE(b, 0);
  ElementRec* e = ElementAt(layerTable, b);
  SetLRect(&e->defining, 20 * 256, 20 * 256, 60 * 256, 60 * 256);   // page coordinates
  e->bounds = e->defining;
  e->attr.graphic.fillPattern = 3;
  e->attr.graphic.fillForeColor = 5;
  info()->backgroundId = backgroundId;
  int16_t n = AddRect(100, W + 100, 200, W + 250, 5);   // on the second page
  Element(n)->flags |= kElemSelected;

  (*currentPrefs)->flags |= 0x200;
  ASSERT_EQ(Export("pages.pdf", false), 1);
  const std::string pdfinfo = Shell("pdfinfo '" + folder_ + "/pages.pdf' 2>/dev/null");
  double w = 0, h = 0;
  const size_t at = pdfinfo.find("Page size:");
  ASSERT_NE(at, std::string::npos) << pdfinfo;
  std::sscanf(pdfinfo.c_str() + at, "Page size: %lf x %lf", &w, &h);
  EXPECT_NEAR(w, W + 4, 1);   // the second page only, + 2 pt each side
  EXPECT_NEAR(h, H + 4, 1);
  ASSERT_EQ(std::system(("pdftoppm -r 72 -png -singlefile '" + folder_ + "/pages.pdf' '" + folder_ + "/pages'").c_str()), 0);
  const std::string png = folder_ + "/pages.png";
  EXPECT_NE(PixelOf(png, 2 + 40, 2 + 40), 0xFFFFFF);     // the background, at the page's place
  EXPECT_NE(PixelOf(png, 2 + 175, 2 + 150), 0xFFFFFF);   // the page's own rectangle
  EXPECT_EQ(PixelOf(png, 2 + 300, 2 + 300), 0xFFFFFF);

  // Nothing selected: no page is needed, nothing is written.
  Element(n)->flags &= ~kElemSelected;
  ASSERT_EQ(Export("none.pdf", false), 1);
  EXPECT_FALSE(Exists(folder_ + "/none.pdf"));
  // Without the preference the selection's bounds are the area again.
  Element(n)->flags |= kElemSelected;
  (*currentPrefs)->flags &= ~0x200u;
  ASSERT_EQ(Export("bounds.pdf", false), 1);
  const std::string bounds = Shell("pdfinfo '" + folder_ + "/bounds.pdf' 2>/dev/null");
  ASSERT_NE(bounds.find("Page size:"), std::string::npos) << bounds;
  std::sscanf(bounds.c_str() + bounds.find("Page size:"), "Page size: %lf x %lf", &w, &h);
  EXPECT_NEAR(w, 154, 2.5);
}

// A request to quit while the export stops for one (a script's chart): the
// PDF, the EPS and the picture are cut short, their files are not made and
// no alert tells of it. The user's own export is not stopped by one.
TEST_F(ExportPages, ARequestToQuitCutsAStoppableExportShortAndMakesNoFile) {
  SelectedRect();
  ASSERT_TRUE(ev::WatchTerminationSignals([] {}));
  raise(SIGTERM);
  ShowNoWindows = false;
  alerttexts::Start();
  {
    StopDrawingOnQuit stop;
    EXPECT_EQ(Export("quit.pdf", false), 0);
    EXPECT_EQ(Export("quit.eps", true), 0);
    EXPECT_EQ(ExportImage("quit.png", gfx::kImagePNG, 0), 0);
  }
  alerttexts::Stop();
  ShowNoWindows = true;
  EXPECT_TRUE(alerttexts::shown.empty()) << alerttexts::shown.front();
  EXPECT_EQ(Shell("ls -A '" + folder_ + "'"), "");
  EXPECT_EQ(Export("kept.pdf", false), 1);
  EXPECT_EQ(Export("kept.eps", true), 1);
  EXPECT_EQ(ExportImage("kept.png", gfx::kImagePNG, 0), 1);
  ev::StopWatchingTerminationSignals();
  EXPECT_EQ(Shell("ls '" + folder_ + "' | tr '\\n' ' '"), "kept.eps kept.pdf kept.png ");
}

int gCountedDraws = 0;
int32_t CountingClass(int32_t message, intptr_t, intptr_t) {
  if (message == kMsgElementDraw) ++gCountedDraws;
  return 1;
}

// While window drawing is held, the page's elements and their selection
// handles leave the window's image as it was, and the files exported
// meanwhile are the ones made without the hold. Once it goes, the window is
// drawn into again.
TEST_F(ExportPages, HeldWindowDrawingLeavesTheWindowAndStillExportsThePage) {
  SelectedRect();
  ASSERT_EQ(Export("free.pdf", false), 1);
  ASSERT_EQ(Export("free.eps", true), 1);
  ASSERT_EQ(ExportImage("free.png", gfx::kImagePNG, 0), 1);
  const gfx::Port port = win::GetWindowPort(window);
  auto image = [&] {
    cairo_surface_t* s = gfx::GetPortSurface(port);
    cairo_surface_flush(s);
    return std::string(reinterpret_cast<const char*>(cairo_image_surface_get_data(s)),
                       size_t(cairo_image_surface_get_stride(s)) * size_t(cairo_image_surface_get_height(s)));
  };
  const gfx::Port savedPort = gfx::GetPort();
  const WindowRef savedWhat = whatWindow;
  gfx::SetPort(port);
  whatWindow = window;
  auto drawPage = [&] {
    EXPECT_EQ(UpdateATable(window, table()), 1);
    HiliteMany(window, table());
  };
  // The file without its creation date.
  auto undated = [&](const std::string& name) {
    std::istringstream in(ReadAll(folder_ + "/" + name));
    std::string kept, line;
    while (std::getline(in, line))
      if (line.find("CreationDate") == std::string::npos) kept += line + "\n";
    return kept;
  };
  const std::string before = image();
  {
    HoldWindowDrawing hold;
    drawPage();
    EXPECT_EQ(image(), before);
    ASSERT_EQ(Export("held.pdf", false), 1);
    ASSERT_EQ(Export("held.eps", true), 1);
    ASSERT_EQ(ExportImage("held.png", gfx::kImagePNG, 0), 1);
    EXPECT_EQ(image(), before);
  }
  EXPECT_EQ(undated("held.pdf"), undated("free.pdf"));
  EXPECT_EQ(undated("held.eps"), undated("free.eps"));
  EXPECT_EQ(ReadAll(folder_ + "/held.png"), ReadAll(folder_ + "/free.png"));
  // Output drawing (a chart's parts, a group's members) goes through the
  // table update too, and is not held.
  const int16_t counted = AddRect(100, 100, 200, 250);
  Element(counted)->classProc = procs::RefOf(CountingClass);
  gCountedDraws = 0;
  {
    HoldWindowDrawing hold;
    EXPECT_EQ(UpdateATable(window, table()), 1);
    EXPECT_EQ(gCountedDraws, 0);
    IAmPrinting = 1;
    EXPECT_EQ(UpdateATable(window, table()), 1);
    IAmPrinting = 0;
    EXPECT_EQ(gCountedDraws, 1);
  }
  EXPECT_EQ(UpdateATable(window, table()), 1);
  EXPECT_EQ(gCountedDraws, 2);
  // The handles draw into the window again.
  const std::string drawn = image();
  HiliteMany(window, table());
  EXPECT_NE(image(), drawn);
  gfx::SetPort(savedPort);
  whatWindow = savedWhat;
}

// The drawing elements' MakePDFData (clipboard, drags, scripting) is the
// export's PDF once start-up has installed it; without it there is none.
TEST_F(ExportPages, MakePDFDataIsTheExportOfTheSelection) {
  testscratch::PrivateTemporaryFolder own;
  SelectedRect();
  AddRect(300, 300, 320, 320, 5);
  EXPECT_EQ(MakePDFData(window, true), nullptr);   // no exporter installed
  InstallPDFDataExport();
  // The page size in points of the PDF in a handle (the handle disposed of).
  auto sizeOf = [&](Handle pdf, double* w, double* h) {
    std::ofstream(folder_ + "/clip.pdf", std::ios::binary).write(*pdf, mem::GetSize(pdf));
    mem::DisposeHandle(pdf);
    const std::string pdfinfo = Shell("pdfinfo '" + folder_ + "/clip.pdf' 2>/dev/null");
    const size_t at = pdfinfo.find("Page size:");
    ASSERT_NE(at, std::string::npos) << pdfinfo;
    std::sscanf(pdfinfo.c_str() + at, "Page size: %lf x %lf", w, h);
  };
  double w = 0, h = 0;
  Handle pdf = MakePDFData(window, true);
  ASSERT_NE(pdf, nullptr);
  sizeOf(pdf, &w, &h);
  EXPECT_NEAR(w, 154, 2.5);   // the selected rectangle only, + 2 pt each side
  EXPECT_NEAR(h, 104, 2.5);
  pdf = MakePDFData(window, false);   // the whole drawing
  ASSERT_NE(pdf, nullptr);
  sizeOf(pdf, &w, &h);
  EXPECT_NEAR(w, 224, 2.5);
  EXPECT_NEAR(h, 224, 2.5);
  for (int16_t n = TableHeader(table())->first; n >= 0; n = Element(n)->next) Element(n)->flags &= ~kElemSelected;
  EXPECT_EQ(MakePDFData(window, true), nullptr);   // nothing selected
  SetPDFDataServices(nullptr);
  std::string temp;
  ASSERT_EQ(files::FindFolder(files::Folder::kTemporary, true, &temp), kNoErr);
  EXPECT_EQ(Shell("ls '" + temp + "' | grep -c '^quillplot' "), "0\n");
}

// What a killed export left in the private temporary folder goes at the
// next start-up; a file changed in the last minute, or of another name, stays.
TEST_F(ExportPages, StaleExportTemporariesAreRemoved) {
  testscratch::PrivateTemporaryFolder own;
  std::string temp;
  ASSERT_EQ(files::FindFolder(files::Folder::kTemporary, true, &temp), kNoErr);
  const int64_t now = int64_t(time(nullptr));
  auto put = [&](const std::string& name, int64_t age) {
    const std::string path = temp + "/" + name;
    std::ofstream(path).flush();
    const timespec times[2] = {{time_t(now - age), 0}, {time_t(now - age), 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
  };
  put("quillplotpdf12345", 3600);
  put("quillplotps678", 3600);
  put("quillplotpdf999", 0);
  put("other-file", 3600);
  EXPECT_EQ(RemoveStaleVectorDataFiles(now - 60), 2);
  EXPECT_EQ(Shell("ls '" + temp + "' | sort | tr '\\n' ' '"), "other-file quillplotpdf999 ");
}

}  // namespace
