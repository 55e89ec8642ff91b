// Movie elements: a short test movie imported becomes a selected element of
// the movie's size showing its poster, with an entry in its notebook's movie
// table and an alias of its file; a click activates it and shows the
// controller bar (rendered to PNG), deselecting shrinks it back; deleting
// removes exactly its own entry; the movies of a document being opened are
// found through their aliases, and one whose file no plug-in reads keeps its
// poster and says why once; the idle task and quitting reach the movies of
// every open notebook.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "drawing/elements/movie_alias.h"
#include "drawing/elements/movie_class.h"
#include "drawing/elements/movie_files.h"
#include "platform/scrap/scrap.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/window_services.h"
#include "tests/drawing/elements/element_fixture.h"
#include "tests/platform/media/test_movie.h"
#include "tests/support/alert_texts.h"

namespace {

using namespace elemfix;

std::vector<std::string>& gAlerts = alerttexts::shown;

// Two notebooks are open; the window belongs to the first unless told
// otherwise (the document list says whose it is).
Handle gNotebooks[2];
int16_t gWindowDoc = -1;
void WindowBelongsTo(int n) { DocEntryAt(gWindowDoc)->notebook = gNotebooks[n].ref; }
Handle NextOpenNotebook(int16_t* cursor) {
  if (*cursor >= 1) return nullptr;
  return gNotebooks[++*cursor];
}

std::string gDocument, gChosen;
int gChooserAsked = 0, gDirtied = 0;
std::string DocumentPath(WindowRef) { return gDocument; }
bool ChooseMovie(std::string* path) {
  ++gChooserAsked;
  if (gChosen.empty()) return false;
  *path = gChosen;
  return true;
}
void SetDirty(WindowRef) { ++gDirtied; }
std::string gSaveAs;
int gSaveAsked = 0;
bool ChooseNewMovie(WindowRef, const std::string& name, std::string* path) {
  ++gSaveAsked;
  EXPECT_FALSE(name.empty()) << "a default name is offered";
  if (gSaveAs.empty()) return false;
  *path = gSaveAs;
  return true;
}

struct MovieElements : ElementTest {
  std::string movie;

  void SetUp() override {
    ElementTest::SetUp();
    ASSERT_TRUE(EnterMovies());
    for (Handle& nb : gNotebooks) nb = mem::NewClearHandle(kNoteBookHeaderSize);
    InitDocHandles();
    gWindowDoc = AddNewDoc(window, gNotebooks[0]);
    ASSERT_GE(gWindowDoc, 0);
    static const MovieServices services = {NextOpenNotebook, nullptr, nullptr, nullptr};
    SetMovieServices(&services);
    static const MovieFileServices files = {DocumentPath, ChooseMovie, ChooseNewMovie, SetDirty};
    SetMovieFileServices(&files);
    alerttexts::Start();
    gDocument.clear();
    gChosen.clear();
    gChooserAsked = gDirtied = gSaveAsked = 0;
    gSaveAs.clear();
    movie = testmovie::ScratchPath("bars.ogv");
    ASSERT_TRUE(testmovie::MakeTestMovie(movie));
  }
  void TearDown() override {
    DeleteATable(window, table);
    ASSERT_EQ(MakeNewElemTable(&table), 1);
    for (Handle& nb : gNotebooks) {
      mem::DisposeHandle(MovieTableOf(nb));
      mem::DisposeHandle(nb);
    }
    alerttexts::Stop();
    SetMovieFileServices(nullptr);
    SetMovieServices(nullptr);
    TossDocument(gWindowDoc);
    SetWindowKitServices(nullptr);
    ExitMovies();
    std::remove(movie.c_str());
    ElementTest::TearDown();
  }

  int16_t Import(const std::string& path) {
    int16_t before = TableHeader(table)->last;
    EXPECT_EQ(ImportMoovDo(window, path), 0);
    int16_t n = TableHeader(table)->last;
    return n == before ? -1 : n;
  }
  MovieRecord& Record(int16_t n) { return *reinterpret_cast<MovieRecord*>(*Element(n)->data); }
  Rect Local(int16_t n) {
    Rect r;
    LargeRectToRect(window, &Element(n)->bounds, &r);
    return r;
  }
  // A click at (v, h) pixels with the click count, through message 4.
  int32_t Click(int16_t n, int v, int h, int32_t count = 1) {
    ElementMessageBlock b = Block(n);
    b.point = LargePoint{v * kPt, h * kPt};
    WindowClickParams click{};
    click.where = Point{int16_t(v), int16_t(h)};
    click.clickCount = count;
    std::memcpy(b.clickBlock, &click, sizeof b.clickBlock);
    return SendClassMessage(b.classProc, kMsgClick, window, intptr_t(&b));
  }
  void Deselect(int16_t n) {
    ElementMessageBlock b = Block(n);
    SendClassMessage(b.classProc, kMsgUnHilite, window, intptr_t(&b));
    Element(n)->flags &= ~kElemSelected;
  }
  // Element n as a document read back holds it: no movie, sizes filled in.
  void AsReadFromDocument(int16_t n) {
    MovieRecord& r = Record(n);
    RemoveMovieEntry(gNotebooks[0], Element(n)->data);
    media::DisposeMovieController(r.controller);
    media::DisposeMovie(r.movie);
    r.movie = r.controller = r.window = 0;
    r.posterSize = uint32_t(mem::GetSize(r.poster));
    r.aliasSize = uint32_t(mem::GetSize(r.alias));
  }
};

TEST_F(MovieElements, AnImportedMovieIsASelectedElementOfItsSizeShowingItsPoster) {
  int16_t n = Import(movie);
  ASSERT_GE(n, 0) << (gAlerts.empty() ? "" : gAlerts[0]);
  const ElementRec* e = Element(n);
  EXPECT_EQ(e->kind, kKindMoov);
  EXPECT_EQ(e->classProc, procs::RefOf(MoovClass));
  EXPECT_TRUE(e->flags & kElemSelected);
  EXPECT_EQ(e->bounds.bottom - e->bounds.top, 48 * kPt);
  EXPECT_EQ(e->bounds.right - e->bounds.left, 64 * kPt);
  EXPECT_EQ(int(e->attr.graphic.fillPattern), 1);

  ASSERT_EQ(MovieTableCount(gNotebooks[0]), 1);
  EXPECT_EQ(MovieTableEntry(gNotebooks[0], 0), e->data);
  EXPECT_EQ(MovieFilePath(e->data), movie);
  std::string found;
  ASSERT_TRUE(ResolveMovieAlias(Record(n).alias, "", &found));
  EXPECT_EQ(found, movie);
  EXPECT_TRUE(Record(n).poster);
  EXPECT_FALSE(media::GetMovieActive(Record(n).movie)) << "a new movie waits for a click";

  Draw(n);
  uint32_t grey = Pixel(4, 20), yellow = Pixel(13, 20);
  EXPECT_GT(grey & 0xFF, 0xA0u) << std::hex << grey;
  EXPECT_LT(yellow & 0xFF, 0x40u) << std::hex << yellow;
  EXPECT_GT((yellow >> 16) & 0xFF, 0xA0u) << std::hex << yellow;
  EXPECT_TRUE(gAlerts.empty());
}

TEST_F(MovieElements, AClickActivatesTheMovieAndShowsItsControllerBar) {
  int16_t n = Import(movie);
  ASSERT_GE(n, 0);
  Deselect(n);
  EXPECT_EQ(Click(n, 20, 20), 1);
  MovieRecord& r = Record(n);
  EXPECT_TRUE(media::GetMovieActive(r.movie));
  EXPECT_EQ(Local(n).bottom - Local(n).top, 48 + media::kControllerBarHeight);

  gfx::SetPort(win::GetWindowPort(window));
  gfx::EraseRect(Rect{0, 0, 200, 300});
  Draw(n);
  cairo_surface_t* s = Surface();
  std::string out = std::string(QP_BUILD_DIR) + "/movie_controller.png";
  std::string ref = std::string(QP_TEST_DATA) + "/movie_controller.png";
  EXPECT_LT(refimages::CompareWithReference(s, ref, out, 64).farFraction, 0.02) << out << " against " << ref;
  // The bar lies under the movie: its frame is black, its face light grey.
  EXPECT_EQ(Pixel(0, 48), 0x000000u);
  EXPECT_EQ(Pixel(30, 48 + 1) & 0xFFFFFF, 0xDDDDDDu);

  // Its play button plays; a click in the movie of the selected element stops it.
  Element(n)->flags |= kElemSelected;
  Rect play = media::ControllerPlayButton(r.controller);
  EXPECT_EQ(Click(n, play.top + 4, play.left + 4), 1);
  EXPECT_TRUE(media::IsPlaying(r.movie));
  MyMoviesTask(0);
  EXPECT_EQ(Click(n, 20, 20), 1);
  EXPECT_FALSE(media::IsPlaying(r.movie));
  EXPECT_EQ(Click(n, 20, 20, 2), 1) << "a double click plays";
  EXPECT_TRUE(media::IsPlaying(r.movie));

  // Deselected, it is its movie's box again.
  Deselect(n);
  EXPECT_FALSE(media::GetMovieActive(Record(n).movie));
  EXPECT_EQ(Local(n).bottom - Local(n).top, 48);
}

TEST_F(MovieElements, DeletingAMovieRemovesExactlyItsOwnTableEntry) {
  int16_t first = Import(movie), second = Import(movie);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  Handle kept = Element(second)->data;
  ElementMessageBlock b = Block(first);
  EXPECT_EQ(SendClassMessage(b.classProc, kMsgDelete, window, intptr_t(&b)), 1);
  ASSERT_EQ(MovieTableCount(gNotebooks[0]), 1);
  EXPECT_EQ(MovieTableEntry(gNotebooks[0], 0), kept);
  // One without an entry leaves the table as it was.
  RemoveMovieEntry(gNotebooks[0], kept);
  b = Block(second);
  SendClassMessage(b.classProc, kMsgDelete, window, intptr_t(&b));
  EXPECT_EQ(MovieTableCount(gNotebooks[0]), 0);
}

TEST_F(MovieElements, AFileNoPlugInReadsMakesNoElementAndIsToldWithItsReason) {
  const std::string text = testmovie::ScratchPath("notes.ogv");
  { std::ofstream(text) << "no movie here\n"; }
  EXPECT_LT(Import(text), 0);
  ASSERT_EQ(gAlerts.size(), 1u);
  EXPECT_NE(gAlerts[0].find("notes.ogv"), std::string::npos) << gAlerts[0];
  EXPECT_EQ(MovieTableCount(gNotebooks[0]), 0);
  std::remove(text.c_str());
}

TEST_F(MovieElements, ReopeningFindsTheMovieOrKeepsThePosterAndSaysWhyOnce) {
  int16_t n = Import(movie);
  ASSERT_GE(n, 0);
  Handle poster = Record(n).poster;
  AsReadFromDocument(n);

  // Found through the alias: opened again, in the table, no movie active.
  EXPECT_EQ(resolveMoviesInTable(table, window, false), 1);
  EXPECT_TRUE(media::IsMovie(Record(n).movie));
  EXPECT_FALSE(media::GetMovieActive(Record(n).movie));
  EXPECT_EQ(MovieTableCount(gNotebooks[0]), 1);
  EXPECT_TRUE(gAlerts.empty());
  EXPECT_EQ(gDirtied, 0);

  // The file now holds what no plug-in reads: the poster stays, told once.
  AsReadFromDocument(n);
  poster = Record(n).poster;
  { std::ofstream(movie, std::ios::trunc) << "damaged\n"; }
  resolveMoviesInTable(table, window, false);
  EXPECT_EQ(Record(n).movie, 0u);
  EXPECT_EQ(Record(n).poster, poster);
  ASSERT_EQ(gAlerts.size(), 1u);
  EXPECT_NE(gAlerts[0].find("bars.ogv"), std::string::npos) << gAlerts[0];
  for (int k = 0; k < 3; ++k) Draw(n);
  EXPECT_EQ(gAlerts.size(), 1u) << "drawing the poster says nothing more";
  EXPECT_GT(Pixel(4, 20) & 0xFF, 0xA0u);

  // Gone: message 66, then the movie file dialog; cancelled, the poster stays.
  std::remove(movie.c_str());
  gAlerts.clear();
  resolveMoviesInTable(table, window, false);
  ASSERT_EQ(gAlerts.size(), 1u);
  EXPECT_EQ(gChooserAsked, 1);
  EXPECT_EQ(Record(n).movie, 0u);

  // Chosen elsewhere: the record takes the new file and the document is changed.
  gChosen = testmovie::ScratchPath("elsewhere.ogv");
  ASSERT_TRUE(testmovie::MakeTestMovie(gChosen));
  resolveMoviesInTable(table, window, false);
  EXPECT_TRUE(media::IsMovie(Record(n).movie));
  EXPECT_EQ(MovieFilePath(Element(n)->data), gChosen);
  EXPECT_EQ(gDirtied, 1);
  std::remove(gChosen.c_str());
}

TEST_F(MovieElements, IdleAndQuittingReachTheMoviesOfEveryOpenNotebook) {
  int16_t first = Import(movie);
  WindowBelongsTo(1);
  int16_t second = Import(movie);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  EXPECT_EQ(MovieTableCount(gNotebooks[0]), 1);
  EXPECT_EQ(MovieTableCount(gNotebooks[1]), 1);
  // The first notebook's movie plays to its end under the idle task alone.
  WindowBelongsTo(0);
  Deselect(first);
  Click(first, 20, 20);
  media::StartMovie(Record(first).movie);
  for (int k = 0; k < 150 && media::IsPlaying(Record(first).movie); ++k) {
    MyMoviesTask(0);
    usleep(20000);
  }
  EXPECT_FALSE(media::IsPlaying(Record(first).movie));
  EXPECT_EQ(DeactivateAllMovies(), 1);
  EXPECT_EQ(Record(first).movie, 0u);
  EXPECT_EQ(Record(second).movie, 0u);
  EXPECT_EQ(Record(second).controller, 0u);
}

TEST_F(MovieElements, APastedMovieIsSavedToAFileTheUserNamesBeforeItsElementIsMade) {
  std::ifstream in(movie, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  scrap::Clear();
  ASSERT_EQ(scrap::Put(scrap::Current(), 0x6D6F6F76, bytes.data(), int32_t(bytes.size())), 0);
  // Cancelling the name makes nothing and says nothing.
  EXPECT_EQ(MakeMovieObjectFromScrap(window, nullptr, Point{0, 0}), 0);
  EXPECT_EQ(gSaveAsked, 1);
  EXPECT_EQ(TableHeader(table)->first, -1);
  // Named, the movie goes into the file and the element refers to it, at the drop point.
  gSaveAs = testmovie::ScratchPath("pasted.ogv");
  { std::ofstream(gSaveAs) << "an older file of that name\n"; }
  EXPECT_EQ(MakeMovieObjectFromScrap(window, nullptr, Point{20, 30}), 0);
  int16_t n = TableHeader(table)->last;
  ASSERT_GE(n, 0) << (gAlerts.empty() ? "" : gAlerts[0]);
  EXPECT_EQ(MovieFilePath(Element(n)->data), gSaveAs);
  EXPECT_EQ(Local(n).top, 20);
  EXPECT_EQ(Local(n).left, 30);
  std::ifstream saved(gSaveAs, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>()), bytes);
  EXPECT_TRUE(gAlerts.empty());
  // Copied back, the clipboard holds the movie file's bytes.
  scrap::Clear();
  EXPECT_EQ(CopyMovieToScrap(window), 1);
  std::string copied;
  ASSERT_EQ(scrap::Get(0x6D6F6F76, &copied), 0);
  EXPECT_EQ(copied, bytes);
  std::remove(gSaveAs.c_str());
}

TEST(MovieAliases, ARelativeAliasFollowsItsDocumentAndDamagedOnesFail) {
  Handle alias = NewMovieAlias("/data/film/a.ogv", "/data/docs/book.qp7");
  ASSERT_TRUE(alias);
  std::string found;
  EXPECT_FALSE(ResolveMovieAlias(alias, "/nowhere/book.qp7", &found));
  EXPECT_EQ(found, "/data/film/a.ogv") << "the best path it holds";
  // Lengths running past the data are refused.
  for (int32_t cut : {4, 7, mem::GetSize(alias) - 1}) {
    Handle part = mem::HandleFromBytes(*alias, cut);
    EXPECT_FALSE(ResolveMovieAlias(part, "", &found)) << cut;
    EXPECT_TRUE(found.empty()) << cut;
    mem::DisposeHandle(part);
  }
  mem::DisposeHandle(alias);
  EXPECT_FALSE(NewMovieAlias("relative/a.ogv", ""));
}

}  // namespace
