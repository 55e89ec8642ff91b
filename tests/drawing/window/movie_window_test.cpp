// Movies in a drawing window: a movie on the clipboard pasted becomes a movie
// element in a file the user names; a selected movie copied or dragged
// carries the movie alone; a movie dropped while another program is in
// front waits and becomes an element when the window comes forward; the
// window's deactivation and activation turn its active movie's controller
// off and on; over a movie and its bar the cursor is the arrow whatever the
// tool; Import Movie with the file chosen makes an element; a selected
// placeholder is filled by the new movie; dropped movie files are known by
// the movie list's endings. The movies are short test movies made with
// GStreamer's test pattern, and the choosers are answered by the headless
// file dialogs.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "docfiles/window_linking.h"
#include "drawing/elements/movie_class.h"
#include "drawing/elements/pdf_class.h"
#include "drawing/elements/movie_files.h"
#include "drawing/window/drag_out.h"
#include "drawing/window/draw_clicks.h"
#include "drawing/window/drawing_tools.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/draw_window.h"
#include "ui/windows/doc_list.h"
#include "drawing/window/drop_receive.h"
#include "drawing/window/drop_tracking.h"
#include "drawing/window/drawing_clipboard.h"
#include "drawing/window/file_kinds.h"
#include "drawing/window/selection_summary.h"
#include "io/export_pages.h"
#include "platform/drag/drag.h"
#include "platform/files/files.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/nav/nav.h"
#include "platform/scrap/scrap.h"
#include "tests/drawing/window/drawing_page_fixture.h"
#include "tests/platform/media/test_movie.h"
#include "tests/support/alert_texts.h"
#include "tests/support/reference_images.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/window_events.h"

namespace {

constexpr scrap::FlavorType kMoov = 0x6D6F6F76, kPICT = 0x50494354, kPDF = 0x50444620;

std::vector<std::string>& gAlerts = alerttexts::shown;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Choose(const std::string& path) {
  nav::Reply reply;
  reply.accepted = true;
  reply.paths = {path};
  nav::PushHeadlessReply(reply);
}

struct MovieWindow : drawfixture::DrawingPage {
  std::string movie;
  std::vector<std::string> made;

  void SetUp() override {
    DrawingPage::SetUp();
    InstallDocumentFiles();   // the movie choosers are the document files' dialogs
    // The movies' view of the windows, as the program's start-up sets it.
    static MovieServices movies{};
    movies.nextOpenNotebook = movie_entry::NextOpenNotebook;
    movies.selectionChanged = movie_entry::SelectionChanged;
    movies.unhiliteAll = UnHiliteAll;
    movies.placeholderToFill = movie_entry::PlaceholderToFill;
    SetMovieServices(&movies);
    ASSERT_TRUE(EnterMovies());
    alerttexts::Start();
    nav::ClearHeadlessReplies();
    movie = Scratch("bars.ogv");
    ASSERT_TRUE(testmovie::MakeTestMovie(movie));
  }
  void TearDown() override {
    DeactivateAllMovies();
    DrawingPage::TearDown();
    ExitMovies();
    nav::ClearHeadlessReplies();
    alerttexts::Stop();
    SetMovieFileServices(nullptr);
    SetMovieServices(nullptr);
    for (const std::string& path : made) std::remove(path.c_str());
  }
  std::string Scratch(const std::string& name) {
    made.push_back(testmovie::ScratchPath(name));
    return made.back();
  }

  int16_t Last() const { return TableHeader(table())->last; }
  // Import Movie with the movie chosen in the dialog: the new element, or -1.
  int16_t Import(const std::string& path) {
    int16_t before = Last();
    Choose(path);
    EXPECT_EQ(ImportMoovDo(window, std::string()), 0);
    return Last() == before ? int16_t(-1) : Last();
  }
  MovieRecord& Record(int16_t n) const { return *reinterpret_cast<MovieRecord*>(*Element(n)->data); }
  Rect LocalBounds(int16_t n) const {
    Rect r;
    LargeRectToRect(window, &Element(n)->bounds, &r);
    return r;
  }
  uint32_t PixelAt(Point p) const {
    return refimages::PixelAt(gfx::GetPortSurface(win::GetWindowPort(window)), p.h, p.v) & 0xFFFFFF;
  }
  // The play triangle's ink: black while the controller is active, grey while not.
  uint32_t PlayInk(int16_t n) {
    Draw();
    Rect play = media::ControllerPlayButton(Record(n).controller);
    return PixelAt(Point{int16_t((play.top + play.bottom) / 2), int16_t(play.left + (play.right - play.left) / 2)});
  }
  ev::CursorState CursorAt(Point local) {
    Point global = win::LocalToGlobal(window, local);
    EXPECT_EQ(SendWindowMessage(window, kMsgMouseMoved, intptr_t(&global)), 1);
    return ev::GetCursorState();
  }
};

TEST_F(MovieWindow, AMovieOnTheClipboardPastesAsAMovieElementInTheFileTheUserNames) {
  const std::string bytes = ReadAll(movie);
  ASSERT_FALSE(bytes.empty());
  QPClearScrap();
  QPPutScrap(int32_t(bytes.size()), kMoov, bytes.data());

  // Cancelling the file name makes nothing and says nothing.
  EXPECT_TRUE(PasteDraw(window));
  EXPECT_EQ(Last(), -1);
  EXPECT_TRUE(gAlerts.empty());

  const std::string saved = Scratch("pasted.ogv");
  Choose(saved);
  EXPECT_TRUE(PasteDraw(window));
  int16_t n = Last();
  ASSERT_GE(n, 0) << (gAlerts.empty() ? "" : gAlerts[0]);
  EXPECT_EQ(Element(n)->kind, kKindMovie);
  EXPECT_TRUE(Element(n)->flags & kElemSelected);
  EXPECT_TRUE(media::IsMovie(Record(n).movie));
  EXPECT_EQ(MovieFilePath(Element(n)->data), saved);
  EXPECT_EQ(ReadAll(saved), bytes);
  EXPECT_EQ(nav::LastHeadlessSaveRequest().name, "Movie.ogv");
  EXPECT_EQ(info()->oneSelected, 1) << "the selection summary knows the new movie";
  EXPECT_EQ(info()->singleSelected, n);
}

TEST_F(MovieWindow, AMovieDroppedFromBehindBecomesAnElementWhenTheWindowComesForward) {
  static bool front;
  static int broughtForward;
  front = false;
  broughtForward = 0;
  DropServices services{};
  services.isFrontProcess = [] { return front; };
  services.bringToFront = [](WindowRef) { ++broughtForward; };
  services.makeMovieElement = [](WindowRef w, Handle bytes, Point at) { MakeMovieObjectFromScrap(w, bytes, at); };
  SetDropServices(&services);
  InstallDragWindowHandlers(window);
  drag::DragRef d = drag::NewDrag();
  const std::string bytes = ReadAll(movie);
  drag::AddDragItemFlavor(d, 1, kFlavorMovie, bytes.data(), int32_t(bytes.size()), 0);
  drag::PostDragPath({{win::LocalToGlobal(window, Local(150, 150))}, 0, 0, ""});
  EXPECT_EQ(drag::DeliverDrag(d), 0);
  EXPECT_EQ(pasteDraggedMovie, 1) << "another program is in front: the movie waits";
  EXPECT_EQ(Last(), -1);
  // The program asks once to come forward, however often it is asked to finish.
  myLiveReceiveHandler();
  EXPECT_EQ(broughtForward, 1);
  EXPECT_EQ(pasteDraggedMovie, 1);

  front = true;
  const std::string saved = Scratch("dropped.ogv");
  Choose(saved);
  ActivateTheWindow(window, kMsgActivate, 0);
  EXPECT_EQ(pasteDraggedMovie, 0);
  int16_t n = Last();
  ASSERT_GE(n, 0) << (gAlerts.empty() ? "" : gAlerts[0]);
  EXPECT_EQ(Element(n)->kind, kKindMovie);
  EXPECT_EQ(ReadAll(saved), bytes);

  // An empty movie ends the drop with the movie layer's error.
  drag::DisposeDrag(d);
  d = drag::NewDrag();
  drag::AddDragItemFlavor(d, 1, kFlavorMovie, "", 0, 0);
  drag::PostDragPath({{win::LocalToGlobal(window, Local(150, 150))}, 0, 0, ""});
  EXPECT_EQ(drag::DeliverDrag(d), media::kCantReadMovieErr);
  EXPECT_EQ(pasteDraggedMovie, 0);

  drag::DisposeDrag(d);
  RemoveDragWindowHandlers(window);
  SetDropServices(nullptr);
}

TEST_F(MovieWindow, WithoutMoviesAPastedMovieFallsBackToTheClipboardsPicture) {
  ExitMovies();
  gfx::PicHandle pict = gfx::OpenPicture(Rect{0, 0, 20, 30});
  gfx::PaintRect(Rect{0, 0, 20, 30});
  gfx::ClosePicture();
  ASSERT_TRUE(pict);
  QPClearScrap();
  const std::string bytes = ReadAll(movie);
  QPPutScrap(int32_t(bytes.size()), kMoov, bytes.data());
  QPPutScrap(mem::GetSize(pict), kPICT, *pict);
  gfx::KillPicture(pict);

  EXPECT_TRUE(PasteDraw(window));
  ASSERT_GE(Last(), 0);
  EXPECT_NE(Element(Last())->kind, kKindMovie);
  EXPECT_TRUE(gAlerts.empty());
}

TEST_F(MovieWindow, CopyingOrDraggingTheOnlySelectedMovieCarriesTheMovieAlone) {
  int16_t n = Import(movie);
  ASSERT_GE(n, 0);
  ASSERT_EQ(info()->oneSelected, 1);
  EXPECT_EQ(CopyDraw(window), 1);
  std::string copied;
  ASSERT_EQ(scrap::Get(kMoov, &copied), 0);
  EXPECT_EQ(copied, ReadAll(movie));
  EXPECT_FALSE(QPHasScrapFlavor(kPDF)) << "a movie is copied as the movie alone";

  drag::DragRef d = drag::NewDrag();
  EXPECT_EQ(makeDragData(d, window), 0);
  std::string dragged;
  EXPECT_EQ(drag::GetFlavorData(d, 1, kFlavorMovie, &dragged), 0);
  EXPECT_EQ(dragged, copied);
  uint32_t flags = 0;
  EXPECT_EQ(drag::GetFlavorFlags(d, 1, kFlavorPDF, &flags), drag::kFlavorNotFoundErr);
  drag::DisposeDrag(d);
  // A movie whose file went away cannot be dragged: a beep and the error.
  ASSERT_EQ(std::rename(movie.c_str(), (movie + ".away").c_str()), 0);
  made.push_back(movie + ".away");
  d = drag::NewDrag();
  uint32_t beeps = ev::BeepCount();
  EXPECT_EQ(makeDragData(d, window), files::kIOErr);
  EXPECT_EQ(ev::BeepCount(), beeps + 1);
  drag::DisposeDrag(d);

  // With a rectangle selected too the selection is copied as drawing objects.
  int16_t r = AddRect(200, 200, 240, 260);
  Element(r)->flags |= kElemSelected;
  GetSelectedInfo(window);
  InstallPDFDataExport();  // the clipboard's PDF, as start-up installs it
  EXPECT_EQ(CopyDraw(window), 1);
  SetPDFDataServices(nullptr);
  EXPECT_FALSE(QPHasScrapFlavor(kMoov));
  EXPECT_TRUE(QPHasScrapFlavor(kPDF));
}

TEST_F(MovieWindow, TheWindowsDeactivationTurnsItsActiveMoviesControllerOffAndActivationOn) {
  int16_t n = Import(movie);
  ASSERT_GE(n, 0);
  DoMovieActivate(window, Element(n));
  ASSERT_TRUE(media::GetMovieActive(Record(n).movie));
  EXPECT_EQ(PlayInk(n), 0x000000u);

  SendWindowMessage(window, kMsgDeactivate, 0);
  EXPECT_EQ(PlayInk(n), 0x808080u) << "an inactive window's controller is greyed";
  EXPECT_TRUE(media::GetControllerVisible(Record(n).controller));
  cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(window));
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/movie_inactive_window.png",
                                                            std::string(QP_BUILD_DIR) + "/movie_inactive_window.png", 64);
  EXPECT_LT(d.farFraction, 0.01);

  SendWindowMessage(window, kMsgActivate, 0);
  EXPECT_EQ(PlayInk(n), 0x000000u);
}

TEST_F(MovieWindow, OverAMovieAndItsBarTheCursorIsTheArrowWhateverTheTool) {
  int16_t n = Import(movie);
  ASSERT_GE(n, 0);
  DoMovieActivate(window, Element(n));
  Rect box = LocalBounds(n);
  page()->tool = kToolText;
  Point inMovie{int16_t(box.top + 10), int16_t(box.left + 10)};
  Point onBar{int16_t(box.bottom - 4), int16_t(box.left + 30)};
  Point away{int16_t(box.bottom + 40), int16_t(box.right + 40)};
  ASSERT_TRUE(media::PtInController(Record(n).controller, onBar));
  for (Point p : {inMovie, onBar}) {
    ev::SetCursorResource(1003);   // whatever was shown before
    ev::CursorState c = CursorAt(p);
    EXPECT_FALSE(c.fromResource);
    EXPECT_EQ(c.number, ev::kThemeArrowCursor) << p.v << "," << p.h;
  }
  EXPECT_EQ(CursorAt(away).number, ev::kThemeIBeamCursor);
  EXPECT_EQ(PtInActiveMovie(window, win::LocalToGlobal(window, away)), 0);
}

TEST_F(MovieWindow, ImportMovieWithTheFileChosenMakesASelectedMovieElement) {
  int16_t r = AddRect(10, 10, 40, 40);
  Element(r)->flags |= kElemSelected;
  int16_t n = Import(movie);
  ASSERT_GE(n, 0) << (gAlerts.empty() ? "" : gAlerts[0]);
  EXPECT_EQ(Element(n)->kind, kKindMovie);
  EXPECT_EQ(MovieFilePath(Element(n)->data), movie);
  EXPECT_FALSE(Element(r)->flags & kElemSelected) << "the selection was cleared first";
  EXPECT_EQ(info()->singleSelected, n);
  EXPECT_EQ(MovieTableCount(GetCurrentNoteBook()), 1);

  // A cancelled chooser imports nothing.
  EXPECT_EQ(ImportMoovDo(window, std::string()), 0);
  EXPECT_EQ(Last(), n);
}

TEST_F(MovieWindow, AMovieMadeWhileAPlaceholderIsSelectedFillsIt) {
  int16_t p = AddRect(100, 50, 220, 250);
  Element(p)->kind = 123;
  Element(p)->flags |= kElemSelected;
  HiliteMany(window, table());
  ASSERT_EQ(ProtoChartToUse, p);
  const LargeRect place = Element(p)->bounds;

  Choose(movie);
  EXPECT_EQ(ImportMoovDo(window, std::string()), 0);
  ASSERT_EQ(CountTable(table(), false), 1) << "no new element: the placeholder became the movie";
  const ElementRec* e = Element(p);
  EXPECT_EQ(e->kind, kKindMovie);
  EXPECT_TRUE(e->flags & 0x20000);
  EXPECT_EQ(e->origin.h & 0xFF, 123 - 20);
  EXPECT_EQ(e->bounds.top, place.top);
  EXPECT_EQ(e->bounds.left, place.left);
  EXPECT_EQ(e->bounds.bottom, place.bottom);
  EXPECT_EQ(e->bounds.right, place.right);
  Rect box = media::GetMovieBox(Record(p).movie), local = LocalBounds(p);
  EXPECT_EQ(box.right - box.left, local.right - local.left) << "the movie fills the placeholder";
  EXPECT_EQ(box.bottom - box.top, local.bottom - local.top);

  // The filled placeholder is a movie now: the next movie is an element of its own.
  int16_t next = Import(movie);
  EXPECT_NE(next, p);
  EXPECT_EQ(CountTable(table(), false), 2);
  EXPECT_EQ(Element(p)->kind, kKindMovie);
}

TEST(MovieFileDrops, MovieFilesAreKnownByTheEndingsOfTheMovieList) {
  struct Case {
    const char* path;
    int16_t service;
  } cases[] = {{"/m/a.mov", kServiceMovie},   {"/m/IMG_1.MOV", kServiceMovie}, {"/m/clip.mp4", kServiceMovie},
               {"/m/clip.webm", kServiceMovie}, {"/m/clip.ogv", kServiceMovie},  {"/m/clip.mkv", kServiceMovie},
               {"/m/clip.Mov", kServiceNone},   {"/m/clip.xmov", kServiceNone},  {"/m.mov/clip", kServiceNone}};
  for (const Case& c : cases) {
    FileFlavor f{0, 0, 0, c.path};
    EXPECT_EQ(getFileAndServiceTypeFromExtentsion(&f, kMovieTypeList), c.service) << c.path;
    EXPECT_EQ(f.fileType, c.service ? FourCC("MooV") : 0u) << c.path;
  }
}

}  // namespace
