// The sorter's thumbnail view in the running program: the grid and its
// cells, clicks on the exclude box, selection, drags with undo, keys, the
// thumbnails remade on entry, and printing the show.
#include <gtest/gtest.h>

#include "drawkit/offscreen.h"
#include <unistd.h>

#include <cstdio>
#include <utility>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/elements/edition_classes.h"
#include "drawing/elements/eps_class.h"
#include "drawing/elements/rect_class.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/print_drawing.h"
#include "drawkit/color_records.h"
#include "drawkit/element_table.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "foundation/memreserve.h"
#include "platform/alerts/alerts.h"
#include "platform/events/input.h"
#include "platform/memory/procs.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/print/print.h"
#include "platform/print/print_info.h"
#include "presentation/slide_class.h"
#include "presentation/slide_clicks.h"
#include "presentation/slide_drawing.h"
#include "presentation/slide_list.h"
#include "presentation/slide_pictures.h"
#include "presentation/slide_printing.h"
#include "presentation/sorter_class.h"
#include "presentation/sorter_drawing.h"
#include "prefs/prefs_file.h"
#include "sheet/sheet_popups.h"
#include "templates/applicator.h"
#include "sheet/sheet_selection.h"
#include "sorter_fixture.h"
#include "tests/support/pdf_pages.h"
#include "tests/support/reference_images.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"

namespace {

using Names = std::vector<std::string>;

class SlideView : public sortertest::SorterView {
 protected:
  void TearDown() override {
    whichSlideModified = -1;
    SorterView::TearDown();
  }
  // A notebook of pages pages, each with a filled rectangle, in the
  // thumbnail view.
  void OpenSlides(int pages) {
    Open(pages);
    for (int16_t i = 0; i < pages; ++i) AddRect(i, 40 + 30 * i, 60, 200 + 30 * i, 400, uint8_t(2 + i % 5));
    ASSERT_EQ(Command("GOTH"), ev::kNoErr);
    ASSERT_EQ(GetWindowClassProc(Window()), ClassProc(SlideClass));
  }
  void AddRect(int16_t slide, int top, int left, int bottom, int right, uint8_t colour) {
    AddRectTo(int16_t(SlideAt(gSorterList, slide)->pageID), top, left, bottom, right, colour);
  }
  // The same on any drawing: a page, a background or a layout.
  void AddRectTo(int16_t drawingID, int top, int left, int bottom, int right, uint8_t colour) {
    WindowRef w = Window();
    Handle notebook = GetCurrentNoteBook();
    ASheetToken front;
    GetFrontSheet(w, &front);
    SetFrontSheet(w, notebook, ASheetToken{drawingID, kTokenDrawing});
    // A drawing never shown keeps its table in its record alone.
    DrawingRec* d = nullptr;
    ASSERT_TRUE(IDtoPDrawHandle(notebook, drawingID, &d) && d);
    Handle t = Handle(d->table);
    int16_t n = MakeNewElement(w, &t, kKindRect, procs::RefOf(RectClass));
    if (IDtoPDrawHandle(notebook, drawingID, &d) && d) d->table = t;
    FillElementRect(ElementAt(t, n), top, left, bottom, right, colour);
    SetFrontSheet(w, notebook, front);
  }
  // A filled rectangle on the drawing shown as the token says (a page, a
  // background or a template's drawing).
  void AddRectTo(ASheetToken drawing, int top, int left, int bottom, int right, uint8_t colour) {
    WindowRef w = Window();
    Handle notebook = GetCurrentNoteBook();
    ASheetToken front;
    GetFrontSheet(w, &front);
    SetFrontSheet(w, notebook, drawing);
    Handle t = WindowElementTable(w);
    int16_t n = MakeNewElement(w, &t, kKindRect, procs::RefOf(RectClass));
    FillElementRect(ElementAt(t, n), top, left, bottom, right, colour);
    SetFrontSheet(w, notebook, front);
  }
  static void FillElementRect(ElementRec* e, int top, int left, int bottom, int right, uint8_t colour) {
    SetLRect(&e->defining, top * 256, left * 256, bottom * 256, right * 256);
    e->bounds = e->defining;
    e->attr.graphic.fillPattern = 3;
    e->attr.graphic.fillForeColor = colour;
  }
  // The picture drawn on white at its own size, as a new surface; the
  // picture is disposed of.
  static cairo_surface_t* PictureOnWhite(Handle picture, int* width, int* height) {
    const Rect frame = gfx::GetPictureFrame(picture);
    *width = frame.right - frame.left, *height = frame.bottom - frame.top;
    cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_RGB24, *width, *height);
    gfx::Port port = gfx::NewPortForSurface(shot, *width, *height);
    gfx::Port saved = gfx::GetPort();
    gfx::SetPort(port);
    gfx::EraseRect(Rect{0, 0, int16_t(*height), int16_t(*width)});
    gfx::DrawPicture(picture, Rect{0, 0, int16_t(*height), int16_t(*width)});
    gfx::SetPort(saved);
    gfx::DisposePort(port);
    DeleteHandle(picture);
    cairo_surface_flush(shot);
    return shot;
  }
  Rect Cell(int16_t index) const {
    Rect r;
    LargeRectToRect(Window(), &SlideAt(gSorterList, index)->frame, &r);
    return r;
  }
  Point Middle(int16_t index) const {
    Rect r = Cell(index);
    return Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
  }
  Point ExcludePoint(int16_t index) const {
    Rect box;
    SlideExcludeHitBox(Window(), index, &box);
    return Point{int16_t((box.top + box.bottom) / 2), int16_t((box.left + box.right) / 2)};
  }
  DrawingRec* Page(int16_t index) const {
    DrawingRec* d = nullptr;
    IDtoPDrawHandle(GetCurrentNoteBook(), int16_t(SlideAt(gSorterList, index)->pageID), &d);
    return d;
  }
  // Draws the grid as an update of the whole window would.
  void Draw() {
    gfx::SetPort(win::GetWindowPort(Window()));
    SendWindowMessage(Window(), kMsgDraw, 0);
  }
  void Resize(int16_t width, int16_t height) {
    win::SizeWindow(Window(), width, height, true);
    SendWindowMessage(Window(), kMsgSizeStructure, 0);
  }
};

TEST_F(SlideView, SixSlidesShowFramedThumbnailsWithTagsBoxesAndNames) {
  OpenSlides(6);
  Resize(760, 560);
  Page(2)->kind |= kDrawingExcluded;
  Draw();
  ClickAt(Middle(4));
  // A slide whose page is not built yet: a plain tag and no picture.
  SlideDataRec* fifth = SlideAt(gSorterList, 5);
  uint32_t state = fifth->pageState;
  DeleteHandle(Handle(fifth->thumbnail));
  fifth->thumbnail = 0;
  fifth->pageState = 0;
  cairo_surface_t* shot = Render();
  SlideAt(gSorterList, 5)->pageState = state;
  const SorterDataRec* h = SorterHeader(gSorterList);
  EXPECT_GE(h->columns, 3);
  // By hand: each cell has its dark gray frame; a thumbnail's rectangle
  // shows inside the first cell's picture area.
  Rect c = Cell(0);
  cairo_surface_flush(shot);
  const uint8_t* px = cairo_image_surface_get_data(shot);
  int stride = cairo_image_surface_get_stride(shot);
  auto pixel = [&](int x, int y) { return *reinterpret_cast<const uint32_t*>(px + y * stride + x * 4) & 0xFFFFFF; };
  EXPECT_EQ(pixel(c.left + 1, (c.top + c.bottom) / 2), 0x444444u);
  refimages::Box ink = refimages::InkBounds(shot, 0xFFFFFF, {c.left + 27, c.top + 27, c.right - 27, c.bottom - 27});
  EXPECT_GT(ink.right - ink.left, 5);
  // The shadow right of and under the frame is black.
  Rect f = SlideFrameRect(Window(), SlideAt(gSorterList, 0)->frame);
  EXPECT_EQ(pixel(f.right, (f.top + f.bottom) / 2), 0x000000u);
  EXPECT_EQ(pixel((f.left + f.right) / 2, f.bottom), 0x000000u);
  // The corner above the fold is erased, over the frame.
  EXPECT_EQ(pixel(f.right - 1, f.top + 1), 0xFFFFFFu);
  // The sixth slide has no thumbnail: its picture area is erased but for a
  // dot at its corner.
  Rect p = SlideFrameRect(Window(), SlideAt(gSorterList, 5)->frame);
  gfx::InsetRect(&p, kSlidePictureInset, kSlidePictureInset);
  refimages::Box dot = refimages::InkBounds(shot, 0xFFFFFF, {p.left, p.top, p.right, p.bottom});
  EXPECT_EQ(dot.left, p.left);
  EXPECT_EQ(dot.top, p.top);
  EXPECT_EQ(dot.right - dot.left, 1);
  EXPECT_EQ(dot.bottom - dot.top, 1);
  // The excluded third slide's box holds the exclusion picture; the others' are empty.
  auto boxInk = [&](int16_t index) {
    Rect box;
    SlideExcludeBox(Window(), SlideFrameRect(Window(), SlideAt(gSorterList, index)->frame), int16_t(index + 1), &box);
    refimages::Box b = refimages::InkBounds(shot, 0xFFFFFF, {box.left, box.top, box.right, box.bottom});
    return b.right > b.left;
  };
  EXPECT_TRUE(boxInk(2));
  EXPECT_FALSE(boxInk(1));
  EXPECT_FALSE(boxInk(3));
  // The selection is outlined in blue inside the fifth cell, and the fourth
  // cell has no outline.
  auto outline = [&](int16_t index) {
    Rect r = Cell(index);
    gfx::InsetRect(&r, kSlideHiliteInset, kSlideHiliteInset);
    return pixel(r.left, (r.top + r.bottom) / 2);
  };
  EXPECT_EQ(outline(4), 0x0000FFu);
  EXPECT_EQ(outline(3), 0xFFFFFFu);
  // A slide whose page is built has a bold number: more ink than the plain one.
  auto tagInk = [](cairo_surface_t* s, const Rect& tag) {
    cairo_surface_flush(s);
    const uint8_t* data = cairo_image_surface_get_data(s);
    int rowBytes = cairo_image_surface_get_stride(s), dark = 0;
    for (int y = tag.top + 1; y < tag.bottom - 1; ++y)
      for (int x = tag.left + 1; x < tag.right - 1; ++x)
        dark += (*reinterpret_cast<const uint32_t*>(data + y * rowBytes + x * 4) & 0xFF) < 0x80;
    return dark;
  };
  // The sixth slide's number tag, laid out as the sorter draws it.
  Rect tag;
  const uint8_t six[] = {1, '6'};
  LayOutNumberTag(six, SlideFrameRect(Window(), SlideAt(gSorterList, 5)->frame), &tag,
                  WindowStatePtr(Window())->viewScale);
  int plain = tagInk(shot, tag);
  const std::string name = "slide_view_cells.png";
  EXPECT_LT(refimages::CompareWithReference(shot, std::string(QP_TEST_DATA) + "/" + name,
                                            std::string(QP_BUILD_DIR) + "/" + name, 64)
                .farFraction,
            0.01);
  cairo_surface_destroy(shot);
  cairo_surface_t* built = Render();
  EXPECT_GT(tagInk(built, tag), plain);
  EXPECT_GT(plain, 0);
  cairo_surface_destroy(built);
}

// Three thumbnails made in the list view: a tall page and a page on its side
// fill one area, the cell less 25 points each side; the notebook's hidden
// background shows in them and its flags come back as they were; with no
// memory for the offscreen world, alert 72 and -2.
// With the notebook hiding backgrounds and layouts, a thumbnail shows the
// page's background all the same and leaves its layout out: a rectangle on
// the background at the top of the page has ink, one on the layout at its
// foot none, until the layout is shown.
TEST_F(SlideView, AThumbnailShowsAHiddenBackgroundButNotAHiddenLayout) {
  Open(1);
  Handle notebook = GetCurrentNoteBook();
  ASSERT_TRUE(MakeNewDrawingWindow(notebook, false, 1));
  const int16_t background = int16_t(NoteBookPtr(notebook)->lastDrawingId);
  ASSERT_TRUE(MakeNewDrawingWindow(notebook, false, 2));
  const int16_t layout = int16_t(NoteBookPtr(notebook)->lastDrawingId);
  ASSERT_EQ(Count(), 1) << "a background and a layout are no slides";
  AddRectTo(background, 40, 60, 300, 500, 2);
  AddRectTo(layout, 450, 60, 700, 500, 3);
  Handle info(Page(0)->otherInfo);
  ASSERT_TRUE(IsValidHdl(info));
  reinterpret_cast<OtherDrawData*>(*info)->backgroundId = background;
  reinterpret_cast<OtherDrawData*>(*info)->templateId = layout;
  UpdateSlideBounds();

  // The page's thumbnail drawn on white: whether its top and its foot have
  // ink, the notebook's flags as given.
  auto inked = [&](uint32_t flags) {
    NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
    const uint32_t kept = nb->flags;
    nb->flags = (kept & ~uint32_t(0x4 | 0x20)) | flags;
    Handle picture;
    EXPECT_EQ(MakeThumbNailPict(SlideAt(gSorterList, 0), &picture), 1);
    EXPECT_EQ(NoteBookPtr(GetCurrentNoteBook())->flags, (kept & ~uint32_t(0x4 | 0x20)) | flags) << "flags restored";
    NoteBookPtr(GetCurrentNoteBook())->flags = kept;
    int width = 0, height = 0;
    cairo_surface_t* shot = PictureOnWhite(picture, &width, &height);
    // Ink: anything but the page's paper, as its corner shows it.
    const uint32_t paper = refimages::PixelAt(shot, 1, 1);
    auto any = [](refimages::Box b) { return b.right > b.left; };
    const std::pair<bool, bool> ink{any(refimages::InkBounds(shot, paper, {2, 2, width - 2, height / 3})),
                                    any(refimages::InkBounds(shot, paper, {2, height * 2 / 3, width - 2, height - 2}))};
    if (!(flags & 0x20)) {
      const std::string name = "thumbnail_background_layout.png";
      EXPECT_LT(refimages::CompareWithReference(shot, std::string(QP_TEST_DATA) + "/" + name,
                                                std::string(QP_BUILD_DIR) + "/" + name, 64)
                    .farFraction,
                0.01);
    }
    cairo_surface_destroy(shot);
    return ink;
  };
  EXPECT_EQ(inked(0x4 | 0x20), std::make_pair(true, false));
  EXPECT_EQ(inked(0x4), std::make_pair(true, true));
}

// A page turned on its side in an upright notebook: its thumbnail shows the
// background's page rectangle (tinted under new preferences) over the
// whole page, at the page's own size rather than the notebook's, and the
// background keeps its rectangle as it was.
TEST_F(SlideView, ATurnedPagesThumbnailShowsItsWholeGround) {
  Open(1);
  Handle notebook = GetCurrentNoteBook();
  ASSERT_TRUE(MakeNewDrawingWindow(notebook, false, 1));
  const int16_t background = int16_t(NoteBookPtr(notebook)->lastDrawingId);
  AddRect(0, 40, 60, 200, 400, 2);
  Handle info(Page(0)->otherInfo);
  ASSERT_TRUE(IsValidHdl(info));
  reinterpret_cast<OtherDrawData*>(*info)->backgroundId = background;
  WStateData* turned = reinterpret_cast<WStateData*>(*Handle(Page(0)->state));
  std::swap(turned->pageHeight, turned->pageWidth);
  ASSERT_GT(turned->pageWidth, turned->pageHeight);
  UpdateSlideBounds();
  Handle picture;
  ASSERT_EQ(MakeThumbNailPict(SlideAt(gSorterList, 0), &picture), 1);
  int width = 0, height = 0;
  cairo_surface_t* shot = PictureOnWhite(picture, &width, &height);
  DeleteHandle(picture);
  // By hand: the tint inside every corner, and at the middle of the right
  // edge, where a ground of the notebook's upright page stops short.
  const std::pair<int, int> spots[] = {{3, 3}, {width - 4, 3}, {3, height - 4}, {width - 4, height - 4},
                                       {width - 4, height / 2}};
  for (const auto& [x, y] : spots)
    EXPECT_LE(refimages::ChannelDistance(refimages::PixelAt(shot, x, y), 0xF0F5FF), 2) << x << ", " << y;
  const std::string name = "thumbnail_turned_page.png";
  EXPECT_LT(refimages::CompareWithReference(shot, std::string(QP_TEST_DATA) + "/" + name,
                                            std::string(QP_BUILD_DIR) + "/" + name, 64)
                .farFraction,
            0.01);
  cairo_surface_destroy(shot);
  // The background's own rectangle is the notebook's page still.
  DrawingRec d;
  ASSERT_TRUE(IDtoDrawHandle(notebook, background, &d));
  Handle t(d.table);
  const ElementRec* ground = ElementAt(t, TableHeader(t)->first);
  ASSERT_TRUE(ground);
  EXPECT_EQ(+ground->defining.bottom, +NoteBookPtr(notebook)->pageSize.pageHeight);
  EXPECT_EQ(+ground->defining.right, +NoteBookPtr(notebook)->pageSize.pageWidth);
}

// A publisher shows only its screen frame on the page; a thumbnail is no
// screen, so the page's picture holds nothing of it, and the page shows its
// frames again afterwards.
TEST_F(SlideView, AThumbnailLeavesOutThePagesScreenFrames) {
  Open(1);
  WindowRef w = Window();
  Handle notebook = GetCurrentNoteBook();
  const int16_t page = int16_t(SlideAt(gSorterList, 0)->pageID);
  SetFrontSheet(w, notebook, ASheetToken{page, kTokenDrawing});
  Handle t = WindowElementTable(w);
  const int16_t n = MakeNewElement(w, &t, kKindPublisher, procs::RefOf(PublisherClass));
  FillElementRect(ElementAt(t, n), 100, 100, 600, 500, 2);
  SetFrontSheet(w, notebook, ASheetToken{NoteBookPtr(notebook)->sorterId, kTokenSorter});
  UpdateSlideBounds();
  Handle picture;
  ASSERT_EQ(MakeThumbNailPict(SlideAt(gSorterList, 0), &picture), 1);
  int width = 0, height = 0;
  cairo_surface_t* shot = PictureOnWhite(picture, &width, &height);
  const refimages::Box ink = refimages::InkBounds(shot, refimages::PixelAt(shot, 1, 1), {1, 1, width - 1, height - 1});
  EXPECT_EQ(ink.right, ink.left) << "no frame in the picture";
  cairo_surface_destroy(shot);
  EXPECT_EQ(reinterpret_cast<const OtherDrawData*>(*Handle(Page(0)->otherInfo))->screenUndecorated, 0);
}

// An EPS picture first converted while its page renders for a thumbnail
// keeps that conversion: the renderings after it convert nothing more, and
// the notebook's cache holds one PDF.
TEST_F(SlideView, AnEPSPictureRenderedForThumbnailsIsConvertedOnce) {
  Open(1);
  WindowRef w = Window();
  Handle notebook = GetCurrentNoteBook();
  ASheetToken front;
  GetFrontSheet(w, &front);
  // The slide view comes back to the front however the test ends: closing
  // the notebook with its page in front does not end.
  struct FrontBack {
    WindowRef w;
    Handle notebook;
    ASheetToken front;
    ~FrontBack() { SetFrontSheet(w, notebook, front); }
  } back{w, notebook, front};
  SetFrontSheet(w, notebook, ASheetToken{int16_t(SlideAt(gSorterList, 0)->pageID), kTokenDrawing});
  const std::string ps = "%!PS-Adobe-3.0 EPSF-3.0\r%%BoundingBox: 0 0 100 50\r%%EndComments\r"
                         "1 0 0 setrgbcolor 0 0 100 50 rectfill showpage\r";
  Handle t = WindowElementTable(w);
  const int16_t n = MakeNewElement(w, &t, kKindEPS, procs::RefOf(EPSClass));
  ASSERT_GE(n, 0);
  Handle data = mem::NewHandle(int32_t(ps.size()));
  std::memcpy(*data, ps.data(), ps.size());
  ElementRec* e = ElementAt(t, n);
  SetLRect(&e->bounds, 100 * 256, 100 * 256, 150 * 256, 200 * 256);
  SetLRect(&e->defining, 50 * 256, 0, 0, 100 * 256);
  e->data = data;
  const WStateData* s = WindowStatePtr(w);
  const LargeRect source{0, 0, s->pageHeight, s->pageWidth};
  const LargeRect destination{0, 0, s->pageHeight / 4, s->pageWidth / 4};
  for (int k = 0; k < 3; ++k) {
    Handle picture;
    ASSERT_EQ(MakeSorterPict(w, &picture, SorterPictMode{true, true, false}, nullptr, source, destination), 1);
    DeleteHandle(picture);
  }
  const Handle cache = Handle(NoteBookPtr(notebook)->epsPdfData);
  ASSERT_TRUE(IsValidHdl(cache)) << LastEPSConversionMessage();
  int32_t count = 0;
  std::memcpy(&count, *cache, 4);
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(ElementAt(WindowElementTable(w), n)->flags & kElemPDFIndex);
  EXPECT_EQ(EPSIndex(ElementAt(WindowElementTable(w), n)), 1);
}

// The renderer's three forms: a picture of the world's pixels, a picture of
// the drawing recorded again, and the world alone, kept for the caller
// (with a picture given drawn over it). Each shows the page's rectangle in
// the same place.
TEST_F(SlideView, ThePageRendersAsPixelsAsRecordedDrawingOrIntoAKeptWorld) {
  Open(1);
  AddRect(0, 100, 100, 400, 300, 3);
  WindowRef w = Window();
  Handle notebook = GetCurrentNoteBook();
  ASheetToken front;
  GetFrontSheet(w, &front);
  SetFrontSheet(w, notebook, ASheetToken{int16_t(SlideAt(gSorterList, 0)->pageID), kTokenDrawing});
  const WStateData* s = WindowStatePtr(w);
  const LargeRect source{0, 0, s->pageHeight, s->pageWidth};
  const LargeRect destination{0, 0, s->pageHeight / 4, s->pageWidth / 4};
  auto inkOf = [](cairo_surface_t* shot, int width, int height) {
    return refimages::InkBounds(shot, refimages::PixelAt(shot, 1, 1), {1, 1, width - 1, height - 1});
  };
  Handle pixels, recorded;
  ASSERT_EQ(MakeSorterPict(w, &pixels, SorterPictMode{true, true, false}, nullptr, source, destination), 1);
  ASSERT_EQ(MakeSorterPict(w, &recorded, SorterPictMode{true, false, false}, nullptr, source, destination), 1);
  int width = 0, height = 0;
  cairo_surface_t* shot = PictureOnWhite(pixels, &width, &height);
  const refimages::Box fromPixels = inkOf(shot, width, height);
  cairo_surface_destroy(shot);
  EXPECT_GT(fromPixels.right, fromPixels.left);
  // The rectangle (100, 100)-(300, 400) at a quarter.
  EXPECT_NEAR(fromPixels.left, 25, 2);
  EXPECT_NEAR(fromPixels.bottom, 100, 2);
  shot = PictureOnWhite(recorded, &width, &height);
  const refimages::Box fromDrawing = inkOf(shot, width, height);
  cairo_surface_destroy(shot);
  EXPECT_NEAR(fromDrawing.left, fromPixels.left, 1);
  EXPECT_NEAR(fromDrawing.top, fromPixels.top, 1);
  EXPECT_NEAR(fromDrawing.right, fromPixels.right, 1);
  EXPECT_NEAR(fromDrawing.bottom, fromPixels.bottom, 1);

  OffWorldRec world{};
  ASSERT_EQ(MakeSorterPict(w, nullptr, SorterPictMode{false, false, true}, &world, source, destination), 1);
  ASSERT_TRUE(world.world) << "the world is kept";
  EXPECT_EQ(world.bounds.right, s->pageWidth / 4 / 256);
  cairo_surface_t* kept = gfx::GetPortSurface(world.world);
  cairo_surface_flush(kept);
  const refimages::Box inWorld = inkOf(kept, world.bounds.right, world.bounds.bottom);
  EXPECT_NEAR(inWorld.left, fromPixels.left, 1);
  EXPECT_NEAR(inWorld.bottom, fromPixels.bottom, 1);
  // Again into the same record: the world it held goes first.
  ASSERT_EQ(MakeSorterPict(w, nullptr, SorterPictMode{false, false, false}, &world, source, destination), 1);
  EXPECT_FALSE(world.world) << "not kept this time";
  SetFrontSheet(w, notebook, front);
}

// A page's picture colour table: the page's palette of 256 entries, all of
// them counted, each valued by its index, flagged 0x4000.
TEST_F(SlideView, APagesShowColourTableCountsAllItsEntriesByIndex) {
  Open(1);
  AddRect(0, 40, 60, 200, 400, 3);
  WindowRef w = Window();
  Handle notebook = GetCurrentNoteBook();
  ASheetToken front;
  GetFrontSheet(w, &front);
  SetFrontSheet(w, notebook, ASheetToken{int16_t(SlideAt(gSorterList, 0)->pageID), kTokenDrawing});
  Handle table = CreateShowColorTable(w);
  SetFrontSheet(w, notebook, front);
  ASSERT_TRUE(IsValidHdl(table));
  ASSERT_GE(mem::GetSize(table), kColorTableHeaderSize + 256 * int32_t(sizeof(ColorSpec)));
  const ColorTable* ct = reinterpret_cast<const ColorTable*>(*table);
  EXPECT_EQ(ct->ctSize, 255);
  EXPECT_TRUE(ct->ctFlags & 0x4000);
  for (int16_t i = 0; i < 256; ++i) ASSERT_EQ(ct->ctTable[i].value, i);
  mem::DisposeHandle(table);
}

TEST_F(SlideView, ThreeThumbnailsShareOneAreaAndLeaveTheNotebookFlags) {
  Open(3);
  AddRect(0, 40, 60, 300, 400, 2);
  AddRect(1, 300, 100, 560, 700, 3);
  AddRect(2, 500, 50, 740, 560, 4);
  WStateData* side = reinterpret_cast<WStateData*>(*Handle(Page(1)->state));
  std::swap(side->pageHeight, side->pageWidth);
  UpdateSlideBounds();
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  const uint32_t flags = nb->flags;
  nb->flags |= 0x4 | 0x20;   // background and layout hidden on the pages
  Handle pictures[3];
  for (int16_t i = 0; i < 3; ++i) ASSERT_EQ(MakeThumbNailPict(SlideAt(gSorterList, i), &pictures[i]), 1) << i;
  EXPECT_EQ(NoteBookPtr(GetCurrentNoteBook())->flags, flags | 0x4 | 0x20);
  NoteBookPtr(GetCurrentNoteBook())->flags = flags;
  const LargeRect cell = SorterHeader(gSorterList)->cell;
  const int width = (cell.right - cell.left - 50 * 256 + 255) / 256, height = (cell.bottom - cell.top - 50 * 256 + 255) / 256;
  for (Handle p : pictures) {
    Rect frame = gfx::GetPictureFrame(p);
    EXPECT_EQ(frame.right - frame.left, width);
    EXPECT_EQ(frame.bottom - frame.top, height);
  }
  // The three side by side on white, 10 pixels apart, each outlined.
  const int shotWidth = 3 * (width + 10) + 10, shotHeight = height + 20;
  cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_RGB24, shotWidth, shotHeight);
  gfx::Port port = gfx::NewPortForSurface(shot, shotWidth, shotHeight);
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(port);
  gfx::EraseRect(Rect{0, 0, int16_t(shotHeight), int16_t(shotWidth)});
  for (int i = 0; i < 3; ++i) {
    Rect at{10, int16_t(10 + i * (width + 10)), int16_t(10 + height), int16_t(10 + i * (width + 10) + width)};
    gfx::DrawPicture(pictures[i], at);
    gfx::FrameRect(Rect{int16_t(at.top - 1), int16_t(at.left - 1), int16_t(at.bottom + 1), int16_t(at.right + 1)});
    DeleteHandle(pictures[i]);
  }
  gfx::SetPort(saved);
  gfx::DisposePort(port);
  cairo_surface_flush(shot);
  // By hand: each thumbnail shows its rectangle.
  for (int i = 0; i < 3; ++i) {
    int left = 10 + i * (width + 10);
    refimages::Box ink = refimages::InkBounds(shot, 0xFFFFFF, {left + 1, 11, left + width - 1, 9 + height});
    EXPECT_GT(ink.right - ink.left, 5) << i;
  }
  const std::string name = "sorter_three_thumbnails.png";
  EXPECT_LT(refimages::CompareWithReference(shot, std::string(QP_TEST_DATA) + "/" + name,
                                            std::string(QP_BUILD_DIR) + "/" + name, 64)
                .farFraction,
            0.01);
  cairo_surface_destroy(shot);
  // No world: the alert, -2, and no picture.
  Handle none;
  const size_t alerts = shelltest::alertsShown.size();
  MemState = 1;
  int16_t made = MakeThumbNailPict(SlideAt(gSorterList, 0), &none);
  MemState = 0;
  EXPECT_EQ(made, -2);
  EXPECT_FALSE(none);
  EXPECT_EQ(shelltest::alertsShown.size(), alerts + 1);
}

TEST_F(SlideView, TheGridKeepsOneColumnWhenNarrowAndAnEmptyListDrawsNothing) {
  OpenSlides(3);
  Resize(120, 400);
  EXPECT_EQ(SorterHeader(gSorterList)->columns, 1);
  Resize(2000, 400);
  EXPECT_EQ(SorterHeader(gSorterList)->columns, 3) << "never more columns than slides";
  // A list with no slides: one column, no rows, nothing drawn.
  SorterHeader(gSorterList)->count = 0;
  SendWindowMessage(Window(), kMsgSizeStructure, 0);
  EXPECT_EQ(SorterHeader(gSorterList)->columns, 1);
  EXPECT_EQ(WindowStatePtr(Window())->drawingHeight, 0);
  LUpdateRect = LargeRect{0, 0, 100000, 100000};
  EXPECT_EQ(DrawSlides(Window()), 0);
  SorterHeader(gSorterList)->count = 3;
  // Folds: an eighth of the smaller side, none under 8 pixels.
  struct Fold { Rect frame; int16_t d; };
  for (Fold f : {Fold{{0, 0, 100, 80}, 10}, Fold{{0, 0, 7, 200}, 0}, Fold{{10, 10, 26, 90}, 2}})
    EXPECT_EQ(SlideFoldSize(f.frame), f.d);
}

TEST_F(SlideView, TheExcludeBoxTogglesOnlyTheExclusionAndMarksTheDocument) {
  OpenSlides(3);
  Draw();
  ClearHilites(Window(), kSlideHiliteInset);
  WindowStatePtr(Window())->dirty = 0;
  uint16_t before = Page(1)->kind;
  ClickAt(ExcludePoint(1));
  EXPECT_EQ(Page(1)->kind, uint16_t(before ^ kDrawingExcluded));
  EXPECT_EQ(SlideAt(gSorterList, 1)->flags & kSlideHilited, 0) << "no selection";
  EXPECT_EQ(WindowStatePtr(Window())->dirty, 1) << "the show changed";
  ClickAt(ExcludePoint(1));
  EXPECT_EQ(Page(1)->kind, before);
  // Outside every cell: nothing.
  WindowClickParams click{};
  click.where = Point{int16_t(WindowStatePtr(Window())->activeRect.bottom + 40), 5};
  EXPECT_EQ(SlideClick(Window(), &click), 0);
}

TEST_F(SlideView, ShiftClickDeselectsAndArrowsStopAtTheEnds) {
  OpenSlides(3);
  Draw();
  ClickAt(Middle(1));
  EXPECT_EQ(SlideAt(gSorterList, 1)->flags & kSlideHilited, kSlideHilited);
  ClickAt(Middle(1), ev::kShiftKey);
  EXPECT_EQ(SlideAt(gSorterList, 1)->flags & kSlideHilited, 0);
  EXPECT_EQ(Titles(), (Names{"Page 1", "Page 2", "Page 3"})) << "no drag";
  ClearHilites(Window(), kSlideHiliteInset);
  ASSERT_TRUE(SlideKey(Window(), 123, 0));   // left with none selected: nothing
  EXPECT_EQ(ActiveSlide(), -1);
  ASSERT_TRUE(SlideKey(Window(), 124, 0));   // right: the first
  EXPECT_EQ(ActiveSlide(), 0);
  ASSERT_TRUE(SlideKey(Window(), 126, 0));   // up on the first: unchanged
  EXPECT_EQ(ActiveSlide(), 0);
  ClickAt(Middle(2));
  ASSERT_TRUE(SlideKey(Window(), 125, 0));   // down on the last: unchanged
  EXPECT_EQ(ActiveSlide(), 2);
  EXPECT_FALSE(SlideKey(Window(), 0, 0));
}

TEST_F(SlideView, TheMouseOverASlidesNameShowsTheNameCursor) {
  OpenSlides(2);
  Draw();
  Rect name;
  SlideNameBox(Window(), 1, &name);
  auto moved = [&](Point local) {
    Point global = win::LocalToGlobal(Window(), local);
    return SendWindowMessage(Window(), kMsgMouseMoved, reinterpret_cast<intptr_t>(&global));
  };
  EXPECT_EQ(moved(Point{int16_t((name.top + name.bottom) / 2), int16_t((name.left + name.right) / 2)}), kSlideNameCursor);
  EXPECT_EQ(gCursor, kSlideNameCursor);
  EXPECT_EQ(moved(Middle(1)), 0);
  EXPECT_EQ(gCursor, 0);
}

TEST_F(SlideView, DraggingSlideFourOntoSlideOneMovesItAndUndoRestores) {
  OpenSlides(4);
  Draw();
  ClickAt(Middle(3));
  DragFrom(Middle(3), Middle(0));
  EXPECT_EQ(Titles(), (Names{"Page 4", "Page 1", "Page 2", "Page 3"}));
  EXPECT_EQ(PageOrder(), (Names{"Page 4", "Page 1", "Page 2", "Page 3"}));
  ASSERT_EQ(DoUndo(Window()), 1);
  EXPECT_EQ(Titles(), (Names{"Page 1", "Page 2", "Page 3", "Page 4"}));
  // Two selected (the second by a Shift-press that drags) move as a block
  // before the target.
  Draw();
  ClickAt(Middle(2));
  DragFrom(Middle(3), Middle(0), ev::kShiftKey);
  EXPECT_EQ(Titles(), (Names{"Page 3", "Page 4", "Page 1", "Page 2"}));
  // Released on its own cell: nothing moves.
  Draw();
  ClickAt(Middle(1));
  DragFrom(Middle(1), Point{int16_t(Middle(1).v + 10), int16_t(Middle(1).h + 10)});
  EXPECT_EQ(Titles(), (Names{"Page 3", "Page 4", "Page 1", "Page 2"}));
}

TEST_F(SlideView, EnteringRemakesOnlyTheEditedSlideElseEveryStaleOne) {
  OpenSlides(3);
  auto pictures = [] {
    std::vector<uint32_t> out;
    for (int16_t i = 0; i < SlideListCount(gSorterList); ++i) out.push_back(+SlideAt(gSorterList, i)->thumbnail);
    return out;
  };
  auto reenter = [&] {
    ASSERT_EQ(Command("GOLS"), ev::kNoErr);
    ASSERT_EQ(Command("GOTH"), ev::kNoErr);
  };
  std::vector<uint32_t> before = pictures();
  ASSERT_NE(before[0], 0u);
  // The page of slide 2 was edited: only its thumbnail is remade, also
  // though slide 3's page says it changed.
  whichSlideModified = 1;
  reinterpret_cast<WStateData*>(*Handle(SlideAt(gSorterList, 2)->pageState))->dirty = 1;
  reenter();
  std::vector<uint32_t> after = pictures();
  EXPECT_EQ(after[0], before[0]);
  EXPECT_NE(after[1], before[1]);
  EXPECT_EQ(after[2], before[2]);
  EXPECT_EQ(whichSlideModified, -1);
  // Named by none: every stale or missing one.
  reenter();
  std::vector<uint32_t> again = pictures();
  EXPECT_EQ(again[0], after[0]);
  EXPECT_EQ(again[1], after[1]);
  EXPECT_NE(again[2], after[2]);
}

int16_t AnswerNo(const alerts::AlertInfo& alert, void*) {
  shelltest::alertsShown.push_back(alert.Message());
  return 2;
}

// Printed into a file, the show goes into the file's name with "Slides"
// before its extension; the preferences come back as they were.
TEST_F(SlideView, AShowPrintedToAFileIsNamedAsSlides) {
  OpenSlides(2);
  const std::string stem = std::string(QP_BUILD_DIR) + "/show_" + std::to_string(getpid());
  const uint32_t flags = (*currentPrefs)->flags;
  QPPrintInfo job;
  job.printKind = kPrintRange;
  job.settings.outputPath = stem + ".pdf";
  job.session = prt::OpenPrinterSession(job.format, job.settings);
  ASSERT_TRUE(job.session);
  EXPECT_EQ(SendWindowMessage(Window(), kMsgPrint, reinterpret_cast<intptr_t>(&job)), 1);
  prt::CloseSession(job.session);
  EXPECT_EQ(access((stem + " Slides.pdf").c_str(), F_OK), 0);
  EXPECT_NE(access((stem + ".pdf").c_str(), F_OK), 0);
  std::remove((stem + " Slides.pdf").c_str());
  EXPECT_EQ(+(*currentPrefs)->flags, flags);
}

// The template applicator belongs to the thumbnail view: switched to the
// list it goes, and back it comes.
TEST_F(SlideView, TheApplicatorShowsWithTheThumbnailViewOnly) {
  OpenSlides(1);
  ASSERT_TRUE(TheTemplateFloater);
  const bool hidden = HiddenApplicator;
  HiddenApplicator = false;   // the user has it out
  SwitchSorterView(Window(), SorterClass);
  EXPECT_FALSE(win::IsWindowVisible(TheTemplateFloater));
  SwitchSorterView(Window(), SlideClass);
  EXPECT_TRUE(win::IsWindowVisible(TheTemplateFloater));
  // Put away by the user, it stays away.
  HiddenApplicator = true;
  SwitchSorterView(Window(), SorterClass);
  SwitchSorterView(Window(), SlideClass);
  EXPECT_FALSE(win::IsWindowVisible(TheTemplateFloater));
  HiddenApplicator = hidden;
}

// The page layout button (10259) serves the thumbnail view, not the list.
TEST_F(SlideView, ThePageLayoutButtonServesTheThumbnailViewOnly) {
  OpenSlides(1);
  SheetButton button{};
  button.id = 10259;
  EXPECT_EQ(SendWindowMessage(Window(), kMsgCheckButton, reinterpret_cast<intptr_t>(&button)), 1);
  ASSERT_EQ(Command("GOLS"), ev::kNoErr);
  ASSERT_EQ(GetWindowClassProc(Window()), ClassProc(SorterClass));
  EXPECT_EQ(SendWindowMessage(Window(), kMsgCheckButton, reinterpret_cast<intptr_t>(&button)), 0);
}

TEST_F(SlideView, PrintingLeavesOutExcludedPagesAndAsksOnceAboutOrientation) {
  OpenSlides(4);
  Page(1)->kind |= kDrawingExcluded;
  std::string path = std::string(QP_BUILD_DIR) + "/slide_show_" + std::to_string(getpid()) + ".pdf";
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  const DrawingPageSize page = nb->pageSize;
  auto print = [&] {
    QPPrintInfo job{kPrintRange, prt::OpenSession(path, prt::DefaultPageFormat()), prt::DefaultPageFormat(), {}, {}};
    EXPECT_EQ(SendWindowMessage(Window(), kMsgPrint, reinterpret_cast<intptr_t>(&job)), 1);
    int printed = prt::PagesPrinted(job.session);
    prt::CloseSession(job.session);
    return printed;
  };
  EXPECT_EQ(print(), 3);
  // The first printed page is page 1 with its rectangle, full size.
  if (cairo_surface_t* first = pdfpages::ReadFirstPage(path, 612, 792)) {
    const std::string name = "slide_show_page1.png";
    EXPECT_LT(refimages::CompareWithReference(first, std::string(QP_TEST_DATA) + "/" + name,
                                              std::string(QP_BUILD_DIR) + "/" + name, 64)
                  .farFraction,
              0.01);
    cairo_surface_destroy(first);
  } else {
    ADD_FAILURE() << "no PDF at " << path;
  }
  for (int16_t i = 0; i < NoteBookPtr(GetCurrentNoteBook())->drawingCount; ++i)
    EXPECT_FALSE(DrawingAtIndex(GetCurrentNoteBook(), i)->kind & kDrawingPrintMark);
  nb = NoteBookPtr(GetCurrentNoteBook());
  EXPECT_EQ(+nb->pageSize.pageHeight, +page.pageHeight);
  EXPECT_EQ(nb->pageSize.word180, page.word180);
  // A landscape notebook on a portrait printer: No prints nothing and marks
  // nothing; Yes prints and is not asked again.
  const auto height = nb->pageSize.pageHeight;
  nb->pageSize.pageHeight = nb->pageSize.pageWidth;
  nb->pageSize.pageWidth = height;
  nb->pageSize.word180 &= uint16_t(~kOrientationAnswered);
  alerts::SetAlertAnswerer(AnswerNo, nullptr);
  shelltest::alertsShown.clear();
  EXPECT_EQ(print(), 0);
  EXPECT_EQ(shelltest::alertsShown.size(), 1u);
  EXPECT_FALSE(NoteBookPtr(GetCurrentNoteBook())->pageSize.word180 & kOrientationAnswered);
  for (int16_t i = 0; i < NoteBookPtr(GetCurrentNoteBook())->drawingCount; ++i)
    EXPECT_FALSE(DrawingAtIndex(GetCurrentNoteBook(), i)->kind & kDrawingPrintMark);
  alerts::SetAlertAnswerer(shelltest::RecordAlert, nullptr);
  shelltest::alertsShown.clear();
  EXPECT_EQ(print(), 3);
  EXPECT_EQ(print(), 3);
  EXPECT_EQ(shelltest::alertsShown.size(), 1u) << "asked once";
  nb = NoteBookPtr(GetCurrentNoteBook());
  EXPECT_TRUE(nb->pageSize.word180 & kOrientationAnswered);
  EXPECT_EQ(+nb->pageSize.pageWidth, +page.pageHeight) << "the page record is restored";
  std::remove(path.c_str());
}

// What the drawing print images, page by page: the drawing in front and
// the notebook's page size at that moment.
struct Imaged {
  ASheetToken drawing;
  int32_t pageHeight, pageWidth;
};
std::vector<Imaged> imaged;
OutputDeviceProc programDevice = nullptr;
int16_t RecordingDevice(int16_t message, WindowRef window, OutputRec* out) {
  if (message == kOutputImagePage) {
    Imaged page{};
    GetFrontSheet(window, &page.drawing);
    const NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
    page.pageHeight = nb->pageSize.pageHeight;
    page.pageWidth = nb->pageSize.pageWidth;
    imaged.push_back(page);
  }
  return programDevice(message, window, out);
}

// The show is its pages only: the notebook's backgrounds and layouts, each
// holding a rectangle, print no page of their own. The pages print at the
// printable area cut down to whole steps of 4 points.
TEST_F(SlideView, BackgroundsAndLayoutsPrintNoPageAndThePageIsCutToWholeFourPoints) {
  OpenSlides(3);
  ASSERT_EQ(ChooseNewSheet(4), 1) << "a background";
  ASSERT_EQ(ChooseNewSheet(5), 1) << "a layout";
  ASSERT_EQ(Command("GOTH"), ev::kNoErr);
  ASSERT_EQ(GetWindowClassProc(Window()), ClassProc(SlideClass));
  ASSERT_EQ(Count(), 3) << "neither is a slide";
  Handle notebook = GetCurrentNoteBook();
  int layers = 0;
  for (int16_t i = 0; i < NoteBookPtr(notebook)->drawingCount; ++i) {
    const DrawingRec* d = DrawingAtIndex(notebook, i);
    if (!(d->kind & kDrawingFamilyMask)) continue;
    ++layers;
    AddRectTo(ASheetToken{d->id, int16_t(d->kind & kDrawingBackground ? kTokenBackground : kTokenTemplate)}, 100,
              100, 300, 300, 6);
  }
  ASSERT_GE(layers, 3) << "the default background, and the two made";
  const DrawingPageSize page = NoteBookPtr(notebook)->pageSize;

  // A printable area of 575 by 755 points: 572 by 752 once cut.
  prt::PageFormat format = prt::DefaultPageFormat();
  format.right = format.left + 575;
  format.bottom = format.top + 755;
  std::string path = std::string(QP_BUILD_DIR) + "/slide_show_cut_" + std::to_string(getpid()) + ".pdf";
  PrintServices services = PrintServicesNow();
  ASSERT_TRUE(services.device);
  programDevice = services.device;
  services.device = RecordingDevice;
  SetPrintServices(&services);
  imaged.clear();
  QPPrintInfo job{kPrintRange, prt::OpenSession(path, format), format, {}, {}};
  EXPECT_EQ(SendWindowMessage(Window(), kMsgPrint, reinterpret_cast<intptr_t>(&job)), 1);
  const int printed = prt::PagesPrinted(job.session);
  prt::CloseSession(job.session);
  services.device = programDevice;
  SetPrintServices(&services);
  std::remove(path.c_str());

  EXPECT_EQ(printed, 3);
  ASSERT_EQ(imaged.size(), 3u);
  for (int16_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(imaged[size_t(i)].drawing.kind, kTokenDrawing);
    EXPECT_EQ(imaged[size_t(i)].drawing.id, int16_t(SlideAt(gSorterList, i)->pageID)) << "in slide order";
    EXPECT_EQ(imaged[size_t(i)].pageWidth, 572 * 256);
    EXPECT_EQ(imaged[size_t(i)].pageHeight, 752 * 256);
  }
  const NoteBookRec* nb = NoteBookPtr(notebook);
  EXPECT_EQ(+nb->pageSize.pageHeight, +page.pageHeight) << "the page record is restored";
  EXPECT_EQ(+nb->pageSize.pageWidth, +page.pageWidth);
  EXPECT_EQ(nb->pageSize.word180, page.word180);
}

}  // namespace
