// EPS elements: finding the bounding box (DOS headers, line ends, keywords,
// the end of the comments), making elements, the conversion to PDF out of
// process and its sandbox, drawing fitted and turned, the cache and its
// repair after a notebook is read, deletion, and the document fonts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "document/notebook.h"
#include "document/notebook_records.h"
#include "foundation/handles.h"
#include "drawing/elements/eps_class.h"
#include "drawkit/fonts.h"
#include "drawkit/shadow_copies.h"
#include "drawkit/update_area.h"
#include "platform/alerts/alerts.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/surface.h"
#include "tests/drawing/elements/element_fixture.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/window_services.h"

// Under the sanitizers every allocation's stack of this program is walked in
// full, through cairo too (built without frame pointers): the leak cairo
// makes while it finishes a PostScript surface that embeds an EPS program is
// known by cairo's frame (tests/support/lsan.supp).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
#endif
#endif

namespace {

using namespace elemfix;

Handle Bytes(const std::string& s) {
  Handle h = mem::NewHandle(int32_t(s.size()));
  std::memcpy(*h, s.data(), s.size());
  return h;
}

// An EPS of a red box filling its 100 x 50 bounding box.
std::string RedBox(const std::string& extra = "") {
  return "%!PS-Adobe-3.0 EPSF-3.0\r%%BoundingBox: 0 0 100 50\r%%EndComments\r" + extra +
         "1 0 0 setrgbcolor 0 0 100 50 rectfill showpage\r";
}

// A DOS EPS header before the PostScript section (length 0: the section's own).
std::string WithDOSHeader(const std::string& ps, uint32_t offset, uint32_t length) {
  if (length == 0) length = uint32_t(ps.size());
  std::string h(30, '\0');
  const uint8_t magic[4] = {0xC5, 0xD0, 0xD3, 0xC6};
  std::memcpy(&h[0], magic, 4);
  for (int k = 0; k < 4; ++k) h[4 + k] = char(offset >> (8 * k)), h[8 + k] = char(length >> (8 * k));
  return h + ps;
}

TEST(AnalyzeEPS, FindsTheBoundingBox) {
  struct Case {
    const char* what;
    std::string data;
    bool found;
    int32_t width, height;
  } cases[] = {
      {"a letter page", "%!PS\r%%BoundingBox: 0 0 612 792\r%%EndComments\r", true, 612, 792},
      {"lower-case keyword", "%!PS\n%%boundingbox: 10 20 110 70\n%%EndComments\n", true, 100, 50},
      {"numbers at the end", "%!PS\r%%BoundingBox: (atend)\r%%EndComments\r%%BoundingBox: 0 0 5 5\r", false, 0, 0},
      {"after the end of the comments", "%!PS\r%%EndComments\r%%BoundingBox: 0 0 5 5\r", false, 0, 0},
      {"line feeds only", "%!PS\n%%BoundingBox: 0 0 30 40\n%%EndComments\n", true, 30, 40},
      {"not PostScript", "GIF89a\r%%BoundingBox: 0 0 5 5\r", false, 0, 0},
      {"a last line without a line end after it", "%!PS\r%%BoundingBox: 0 0 5 5\r", false, 0, 0},
      {"empty box", "%!PS\r%%BoundingBox: 0 0 0 50\r", false, 0, 0},
      {"DOS header", WithDOSHeader("%!PS\r%%BoundingBox: 0 0 8 9\r\r", 30, 0), true, 8, 9},
      {"DOS section past the end", WithDOSHeader("%!PS\r%%BoundingBox: 0 0 8 9\r", 30, 5000), false, 0, 0},
      {"DOS section wrapping round", WithDOSHeader("%!PS\r", 0xFFFFFFF0u, 0x20), false, 0, 0},
  };
  for (const Case& c : cases) {
    Handle h = Bytes(c.data);
    LargeRect b = {}, d = {};
    EXPECT_EQ(AnalyzeEPS(h, &b, &d), c.found) << c.what;
    if (c.found) {
      EXPECT_EQ(b.right - b.left, c.width * kPt) << c.what;
      EXPECT_EQ(b.bottom - b.top, c.height * kPt) << c.what;
    }
    mem::DisposeHandle(h);
  }
  Handle letter = Bytes("%!PS\r%%BoundingBox: 0 0 612 792\r%%EndComments\r");
  LargeRect b, d;
  ASSERT_TRUE(AnalyzeEPS(letter, &b, &d));
  EXPECT_EQ(d.top, 792 * kPt);
  EXPECT_EQ(d.left, 0);
  EXPECT_EQ(d.bottom, 0);
  EXPECT_EQ(d.right, 612 * kPt);
  mem::DisposeHandle(letter);
  // The DOS file is cut to its PostScript section.
  Handle dos = Bytes(WithDOSHeader("%!PS\r%%BoundingBox: 0 0 8 9\r\r", 30, 0));
  ASSERT_TRUE(AnalyzeEPS(dos, &b, &d));
  EXPECT_EQ(mem::GetSize(dos), 29);
  EXPECT_EQ(std::memcmp(*dos, "%!PS", 4), 0);
  mem::DisposeHandle(dos);
}

std::string gAlertText;
int16_t Answer(const alerts::AlertInfo& alert, void*) {
  for (const alerts::AlertItem& item : alert.items) gAlertText += item.text;
  return alert.defaultItem;
}

constexpr int kWidth = 300, kHeight = 200;
gfx::CGContextRef gPage = nullptr;
gfx::CGContextRef PageContext(WindowRef) { return gPage; }

// The cache a notebook's record holds.
Handle CacheOf(Handle notebook) { return Handle(NoteBookPtr(notebook)->epsPdfData); }
int32_t CacheCountOf(Handle notebook) {
  Handle cache = CacheOf(notebook);
  int32_t count = 0;
  if (cache) std::memcpy(&count, *cache, 4);
  return count;
}
// Frees the notebook's cache and its PDFs, as closing the notebook does.
void FreeCacheOf(Handle notebook) {
  Handle cache = CacheOf(notebook);
  for (int32_t k = 1; cache && k <= CacheCountOf(notebook); ++k) {
    uint32_t ref;
    std::memcpy(&ref, *cache + 16 + 4 * (k - 1), 4);
    if (IsValidHdl(Handle(ref))) mem::DisposeHandle(Handle(ref));
  }
  if (cache) mem::DisposeHandle(cache);
  NoteBookPtr(notebook)->epsPdfData = nullptr;
}

// The test window shows a notebook of its own, which keeps its pictures.
struct EPSElements : ElementTest {
  cairo_surface_t* page = nullptr;
  Handle notebook;
  int16_t document = -1;
  void SetUp() override {
    ElementTest::SetUp();
    static const WindowDrawingServices services = {nullptr, PageContext, nullptr};
    SetWindowDrawingServices(&services);
    alerts::SetAlertAnswerer(Answer, nullptr);
    gAlertText.clear();
    InitDocHandles();
    notebook = mem::NewClearHandle(kNoteBookHeaderSize);
    document = AddNewDoc(window, notebook);
    ASSERT_GE(document, 0);
    SwitchToDoc(document);
  }
  void TearDown() override {
    FreeCacheOf(notebook);
    TossDocument(document);
    mem::DisposeHandle(notebook);
    SetWindowKitServices(nullptr);
    alerts::SetAlertAnswerer(nullptr, nullptr);
    SetWindowDrawingServices(nullptr);
    if (page) cairo_surface_destroy(page);
    ElementTest::TearDown();
  }
  void Render() {
    if (page) cairo_surface_destroy(page);
    page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    RenderTableOn(window, table, page, kWidth, kHeight, &gPage);
  }
  uint32_t At(int h, int v) { return refimages::PixelAt(page, h, v); }
  // An EPS element of the PostScript with its box at (top, left) points.
  int16_t AddEPS(const std::string& ps, int top, int left) {
    EXPECT_EQ(MakeEPSObject(window, &table, Bytes(ps), nullptr, -1), 1);
    int16_t n = TableHeader(table)->last;
    ElementRec* e = Element(n);
    OffsetLRect(&e->bounds, left * kPt - e->bounds.left, top * kPt - e->bounds.top);
    return n;
  }
};

TEST_F(EPSElements, MakeEPSObjectRefusesAFileWithoutABoundingBox) {
  // The first alert loads texts that stay: one refusal before the count.
  MakeEPSObject(window, &table, Bytes("%!PS\r%%EndComments\r"), nullptr, -1);
  Handle eps = Bytes("%!PS\r%%EndComments\r"), preview = SolidPicture(RGBColor{0, 40000, 0}, 10, 20);
  const size_t live = mem::LiveHandles();
  EXPECT_EQ(MakeEPSObject(window, &table, eps, preview, -1), 0);
  EXPECT_FALSE(gAlertText.empty());
  EXPECT_EQ(TableHeader(table)->first, -1);
  EXPECT_EQ(mem::LiveHandles(), live - 2) << "the refused PostScript and its preview are freed";
}

TEST_F(EPSElements, DrawsThroughItsConvertedPDFFittedAndTurned) {
  int16_t n = AddEPS(RedBox(), 20, 30);
  LargeRect b = Element(n)->bounds;
  EXPECT_EQ(b.right - b.left, 100 * kPt);
  Render();
  ASSERT_EQ(At(80, 45), 0xFF0000u) << LastEPSConversionMessage();
  EXPECT_TRUE(Element(n)->flags & kElemPDFIndex);
  int32_t index = EPSIndex(Element(n));
  EXPECT_GT(index, 0);
  // Resized to half: the drawing follows the box; the cached PDF is reused.
  SetLRect(&Element(n)->bounds, 20 * kPt, 30 * kPt, 45 * kPt, 80 * kPt);
  Render();
  EXPECT_EQ(At(60, 30), 0xFF0000u);
  EXPECT_EQ(At(100, 30), 0xFFFFFFu);
  EXPECT_EQ(EPSIndex(Element(n)), index);
  // A quarter turn stands the box on end about its centre.
  SetLRect(&Element(n)->bounds, 100 * kPt, 100 * kPt, 150 * kPt, 200 * kPt);
  ElementMessageBlock blk = Block(n);
  blk.messageWord = 100 + 90;
  EXPECT_EQ(SendElementMessage(Element(n), kMsgRotate, window, intptr_t(&blk)), 1);
  Render();
  EXPECT_EQ(At(150, 80), 0xFF0000u) << "above the unturned box";
  EXPECT_EQ(At(105, 125), 0xFFFFFFu) << "its left end is left";
  EXPECT_EQ(SendElementMessage(Element(n), kMsgCanFlip, window, 0), 0);
}

TEST_F(EPSElements, PostScriptThatLeavesItsSandboxFailsAndTouchesNothing) {
  std::string outside = std::string(QP_BUILD_DIR) + "/eps_escape_" + std::to_string(getpid());
  struct Case {
    const char* what;
    std::string program;
  } cases[] = {
      {"reading", "(/etc/passwd) (r) file 100 string readstring pop pop\r"},
      {"writing", "(" + outside + ") (w) file (x) writestring\r"},
      {"deleting", "(" + outside + ") deletefile\r"},
  };
  FILE* keep = std::fopen((outside + ".kept").c_str(), "w");
  ASSERT_NE(keep, nullptr);
  std::fclose(keep);
  for (const Case& c : cases) {
    Handle h = Bytes(RedBox(c.program));
    ElementRec e = {};
    e.data = h;
    std::string message;
    EXPECT_FALSE(MakePDFFromEPS(window, &e, &message)) << c.what;
    EXPECT_NE(message.find("could not be converted"), std::string::npos) << c.what << ": " << message;
    EXPECT_EQ(e.flags & kElemPDFIndex, 0u);
    mem::DisposeHandle(h);
  }
  EXPECT_NE(access(outside.c_str(), F_OK), 0) << "no file was written outside";
  EXPECT_EQ(access((outside + ".kept").c_str(), F_OK), 0);
  std::remove((outside + ".kept").c_str());
  // A failed element without a preview shows the placeholder picture: a
  // framed page with a solid band at its top, white left transparent.
  int16_t n = AddEPS(RedBox(cases[0].program), 20, 30);
  Render();
  EXPECT_EQ(At(80, 26), 0x000000u) << "the band";
  EXPECT_EQ(At(80, 60), 0xFFFFFFu) << "between the lines";
  EXPECT_NE(At(80, 45), 0xFF0000u);
  EXPECT_FALSE(Element(n)->flags & kElemPDFIndex);
}

TEST_F(EPSElements, UnconvertedEPSShowsItsPreviewAndPrintsItsPostScript) {
  const std::string marker = "QuillplotMarker" + std::to_string(getpid());
  std::string ps = RedBox("(/etc/passwd) (r) file pop\r% " + marker + "\r");
  ASSERT_EQ(MakeEPSObject(window, &table, Bytes(ps), SolidPicture(RGBColor{0, 40000, 0}, 10, 20), -1), 1);
  int16_t n = TableHeader(table)->last;
  OffsetLRect(&Element(n)->bounds, 30 * kPt - Element(n)->bounds.left, 20 * kPt - Element(n)->bounds.top);
  Render();
  EXPECT_FALSE(Element(n)->flags & kElemPDFIndex);
  EXPECT_EQ(At(80, 45), 0x009C00u) << "the preview on screen";
  EXPECT_EQ(At(140, 45), 0xFFFFFFu);
  AddEPS(RedBox("(/etc/passwd) (r) file pop\r"), 100, 160);   // no preview: the placeholder picture
  Render();
  std::string png = std::string(QP_BUILD_DIR) + "/eps_fallback.png";
  std::string ref = std::string(QP_TEST_DATA) + "/eps_fallback.png";
  EXPECT_LT(refimages::CompareWithReference(page, ref, png, 64).farFraction, 0.01) << png;
  // PostScript output carries the program itself in the preview's place,
  // once: a shadow copy is the picture alone.
  ShadowRec& shadow = Element(n)->attr.graphic.shadow;
  shadow.kind = kShadowOffset, shadow.offsetH = shadow.offsetV = 4;
  std::string path = std::string(QP_BUILD_DIR) + "/eps_fallback_" + std::to_string(getpid()) + ".ps";
  cairo_surface_t* out = gfx::NewPostScriptSurface(path.c_str(), kWidth, kHeight);
  ASSERT_NE(out, nullptr);
  RenderTableOn(window, table, out, kWidth, kHeight, &gPage);
  ASSERT_EQ(gfx::FinishSurface(out), 0);
  std::string printed;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) printed.append(buf, got);
    std::fclose(f);
  }
  std::remove(path.c_str());
  EXPECT_NE(printed.find(marker), std::string::npos) << "the EPS is embedded";
  EXPECT_EQ(printed.find(marker), printed.rfind(marker)) << "once";
  EXPECT_NE(printed.find("0 0 100 50 rectfill"), std::string::npos);
  EXPECT_NE(printed.find("%!PS-Adobe-3.0 EPSF-3.0"), printed.rfind("%!PS-Adobe-3.0 EPSF-3.0")) << "both programs";
}

TEST_F(EPSElements, AfterReadingAWholeCacheIsKeptAndAnyOtherDropped) {
  int16_t n = AddEPS(RedBox(), 20, 30);
  Render();
  ASSERT_TRUE(Element(n)->flags & kElemPDFIndex);
  ASSERT_EQ(EPSIndex(Element(n)), 1);
  // As read from a file: a whole cache stays, and the element draws the
  // PDF kept for it without converting again.
  Handle field = CacheOf(notebook);
  const Handle pdf = GetPDFDataForEPSClass(window, 1);
  EXPECT_FALSE(FixupEPSPDFList(&field, &table, 1));
  EXPECT_EQ(field, CacheOf(notebook));
  EXPECT_EQ(EPSIndex(Element(n)), 1);
  Render();
  EXPECT_EQ(At(80, 45), 0xFF0000u);
  EXPECT_EQ(GetPDFDataForEPSClass(window, 1), pdf) << "the kept PDF is drawn";
  EXPECT_EQ(CacheCountOf(notebook), 1);

  // Any other is dropped, what it held of live handles freed, and every
  // converted element converted again on its next drawing.
  struct Case {
    const char* what;
    std::function<Handle()> make;
    bool dropped;
    size_t freed;   // live handles the drop frees
  } cases[] = {
      {"no handle", [] { return Handle(); }, false, 0},
      {"a stale handle",
       [] {
         Handle h = mem::NewClearHandle(20);
         mem::DisposeHandle(h);
         return h;
       },
       true, 0},
      {"too short", [] { return mem::NewClearHandle(12); }, true, 1},
      {"a count beyond its size",
       [] {
         Handle h = mem::NewClearHandle(20);
         const int32_t count = 2;
         std::memcpy(*h, &count, 4);
         return h;
       },
       true, 1},
      {"an empty entry beside a PDF",
       [] {
         Handle h = mem::NewClearHandle(24), pdf = mem::NewHandle(8);
         const int32_t count = 2;
         const uint32_t ref = pdf.ref;
         std::memcpy(*h, &count, 4);
         std::memcpy(*h + 16, &ref, 4);
         return h;
       },
       true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetEPSIndex(Element(n), 1);
    Handle read = c.make();
    const size_t live = mem::LiveHandles();
    EXPECT_EQ(FixupEPSPDFList(&read, &table, 1), c.dropped);
    EXPECT_EQ(read, nullptr);
    EXPECT_EQ(mem::LiveHandles(), live - c.freed);
    EXPECT_EQ(EPSIndex(Element(n)), -2);
  }
  FreeCacheOf(notebook);
  Render();
  EXPECT_EQ(At(80, 45), 0xFF0000u);
  EXPECT_EQ(EPSIndex(Element(n)), 1);
}

TEST_F(EPSElements, DeletingReleasesItsPDF) {
  int16_t n = AddEPS(RedBox(), 20, 30);
  Render();
  int32_t index = EPSIndex(Element(n));
  ASSERT_NE(GetPDFDataForEPSClass(window, index), nullptr);
  ElementMessageBlock blk = Block(n);
  SendElementMessage(Element(n), kMsgDelete, window, intptr_t(&blk));
  EXPECT_EQ(GetPDFDataForEPSClass(window, index), nullptr);
}

// Two notebooks, each with its own window and page: each keeps its own
// pictures, and a window draws those of its own notebook whichever
// notebook is in front, also when it redraws behind the other.
TEST_F(EPSElements, EachNotebookKeepsAndDrawsItsOwnPictures) {
  WindowRef other = 0;
  ASSERT_EQ(win::CreateNewWindow(win::kDocumentWindowClass, 0, Rect{100, 100, 300, 400}, &other), ev::kNoErr);
  Handle otherTable, otherNotebook = mem::NewClearHandle(kNoteBookHeaderSize);
  ASSERT_EQ(MakeNewElemTable(&otherTable), 1);
  const int16_t otherDocument = AddNewDoc(other, otherNotebook);
  ASSERT_GE(otherDocument, 0);
  // The fixture's view and table serve the window being drawn.
  const WindowRef own = window;
  const Handle ownTable = table;
  auto as = [&](WindowRef w, const std::function<void()>& step) {
    current = window = w;
    table = w == own ? ownTable : otherTable;
    step();
    if (w != own) otherTable = table;
    current = window = own;
    table = ownTable;
  };
  const std::string blue = "%!PS-Adobe-3.0 EPSF-3.0\r%%BoundingBox: 0 0 100 50\r%%EndComments\r"
                           "0 0 1 setrgbcolor 0 0 100 50 rectfill showpage\r";
  int16_t red = AddEPS(RedBox(), 20, 30), blueOne = -1;
  as(other, [&] { blueOne = AddEPS(blue, 20, 30); });

  SwitchToDoc(document);   // the first in front
  Render();
  EXPECT_EQ(At(80, 45), 0xFF0000u) << LastEPSConversionMessage();
  as(other, [&] { Render(); });
  EXPECT_EQ(At(80, 45), 0x0000FFu) << "the window behind draws its own picture";
  EXPECT_EQ(EPSIndex(Element(red)), 1);
  EXPECT_EQ(EPSIndex(ElementAt(otherTable, blueOne)), 1) << "each in its own notebook's cache";
  EXPECT_EQ(CacheCountOf(notebook), 1);
  EXPECT_EQ(CacheCountOf(otherNotebook), 1);

  // The other in front: both redraw from their caches, each its own.
  SwitchToDoc(otherDocument);
  const Handle redPDF = GetPDFDataForEPSClass(own, 1), bluePDF = GetPDFDataForEPSClass(other, 1);
  ASSERT_TRUE(redPDF && bluePDF);
  EXPECT_NE(redPDF, bluePDF);
  Render();
  EXPECT_EQ(At(80, 45), 0xFF0000u) << "the window behind draws its own picture";
  as(other, [&] { Render(); });
  EXPECT_EQ(At(80, 45), 0x0000FFu);
  EXPECT_EQ(CacheCountOf(notebook), 1) << "nothing converted again";
  EXPECT_EQ(CacheCountOf(otherNotebook), 1);

  // Deleting an element releases its PDF from its own notebook's cache only.
  ElementMessageBlock blk = Block(red);
  SendElementMessage(Element(red), kMsgDelete, own, intptr_t(&blk));
  EXPECT_EQ(GetPDFDataForEPSClass(own, 1), nullptr);
  EXPECT_EQ(GetPDFDataForEPSClass(other, 1), bluePDF);

  FreeCacheOf(otherNotebook);
  TossDocument(otherDocument);
  mem::DisposeHandle(otherNotebook);
  DisposeElemTable(otherTable);
  win::DisposeWindow(other);
}

TEST_F(EPSElements, CollectsUpToTwelveDocumentFonts) {
  std::string names = "%%DocumentFonts: LiberationSans LiberationSerif\r%%+ DejaVuSans\r";
  std::string ps = "%!PS\r%%BoundingBox: 0 0 10 10\r" + names + "%%EndComments\r";
  int16_t n = AddEPS(ps, 0, 0);
  ASSERT_TRUE(StartFontScan());
  ElementMessageBlock blk = Block(n);
  EXPECT_EQ(SendElementMessage(Element(n), kMsgCollect, window, intptr_t(&blk)), 1);
  Handle scan = EndFontScan();
  ASSERT_TRUE(scan);
  EXPECT_EQ(mem::GetSize(scan), int32_t(3 * sizeof(FontScanEntry)));
  mem::DisposeHandle(scan);
  // Fourteen names, one of them longer than a slot: no more than twelve are looked up.
  std::string many = "%%DocumentFonts: " + std::string(200, 'A');
  for (int k = 0; k < 6; ++k) many += " LiberationSans";
  many += "\r%%+ LiberationSans LiberationSans LiberationSans LiberationSans LiberationSans\r"
          "%%+ DejaVuSans DejaVuSerif\r";
  int16_t m = AddEPS("%!PS\r%%BoundingBox: 0 0 10 10\r" + many, 0, 0);
  ASSERT_TRUE(StartFontScan());
  ElementMessageBlock mb = Block(m);
  SendElementMessage(Element(m), kMsgCollect, window, intptr_t(&mb));
  scan = EndFontScan();
  ASSERT_TRUE(scan);
  EXPECT_EQ(mem::GetSize(scan), int32_t(sizeof(FontScanEntry))) << "DejaVu names are the 13th and 14th";
  mem::DisposeHandle(scan);
  // Lines ended by line feeds alone collect nothing.
  int16_t lf = AddEPS("%!PS\n%%BoundingBox: 0 0 10 10\n%%DocumentFonts: LiberationSans\n", 0, 0);
  ASSERT_TRUE(StartFontScan());
  ElementMessageBlock lb = Block(lf);
  SendElementMessage(Element(lf), kMsgCollect, window, intptr_t(&lb));
  scan = EndFontScan();
  EXPECT_TRUE(!scan || mem::GetSize(scan) == 0);
  if (scan) mem::DisposeHandle(scan);
}

}  // namespace
