// A movie element in a saved notebook: after closing and opening the
// notebook again, the element is there with its poster and its file
// reference, its movie open again (and inactive) from the file found
// through its alias; a notebook moved together with its movie finds the
// movie beside it and is marked changed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "document/drawing_table.h"
#include "docfiles/required_events.h"
#include "docfiles/window_linking.h"
#include "document_files_fixture.h"
#include "drawkit/element_table.h"
#include "drawing/elements/movie_alias.h"
#include "drawing/elements/movie_class.h"
#include "drawing/elements/movie_files.h"
#include "drawing/elements/tool_to_class.h"
#include "filelib/records/doc/element_records.h"
#include "foundation/handles.h"
#include "platform/files/file_records.h"
#include "platform/graphics/picture.h"
#include "ui/windows/doc_list.h"
#include "tests/platform/media/test_movie.h"

namespace {

using namespace filesfixture;

constexpr LargeRect kBox{2560, 5120, 2560 + 48 * 256, 5120 + 64 * 256};

struct MovieReopen : DocumentFiles {
  void SetUp() override {
    DocumentFiles::SetUp();
    QPIO::SetElementClassBinder(ToolToClass);   // as start-up binds them
    // The movies' view of the open notebooks, as start-up sets it.
    static MovieServices movies{};
    movies.nextOpenNotebook = movie_entry::NextOpenNotebook;
    SetMovieServices(&movies);
    ASSERT_TRUE(EnterMovies());
  }
  void TearDown() override {
    DeactivateAllMovies();   // as quitting does: the notebook reopened is still open
    ExitMovies();
    QPIO::SetElementClassBinder(nullptr);
    SetMovieServices(nullptr);
    DocumentFiles::TearDown();
  }
  // A drawing holding one movie element of the file, as an import leaves it
  // (the poster taken from the movie, an alias relative to the document).
  void AddMovieDrawing(const std::string& movie, const std::string& documentPath) {
    Handle table = nullptr;
    ASSERT_EQ(MakeNewElemTable(&table), 1);
    int16_t n = MakeNewElement(0, &table, kKindMoov, procs::RefOf(MoovClass));
    ElementRec* e = ElementAt(table, n);
    e->bounds = e->defining = kBox;
    Handle record = NewZeroHandle(sizeof(MovieRecord));
    MovieRecord* r = reinterpret_cast<MovieRecord*>(*record);
    media::Movie m = 0;
    ASSERT_EQ(media::OpenMovie(movie, &m, nullptr), 0);
    r = reinterpret_cast<MovieRecord*>(*record);
    r->poster = media::GetMoviePosterPict(m);
    media::DisposeMovie(m);
    files::Spec spec{};
    ASSERT_EQ(files::SpecFromPath(movie, &spec), 0);
    r->file = spec;
    r->alias = NewMovieAlias(movie, documentPath);
    ElementAt(table, n)->data = record;

    int16_t index = GetOpenDrawing(notebook());
    ASSERT_GE(index, 0);
    DrawingRec* d = DrawingAtIndex(notebook(), index);
    d->id = 1;
    d->name[0] = 6;
    std::memcpy(d->name + 1, "Page 1", 6);
    d->table = table;
    d->otherInfo = mem::NewClearHandle(sizeof(OtherDrawData));
    d->window = window;
  }
  const ElementRec* TheMovie() {
    Handle table = DrawingAtIndex(notebook(), 0)->table;
    return ElementAt(table, TableHeader(table)->first);
  }
  MovieRecord Record() {
    MovieRecord r;
    std::memcpy(&r, *TheMovie()->data, sizeof r);
    return r;
  }
};

TEST_F(MovieReopen, TheElementKeepsItsPosterAndFileAndItsMovieOpensAgain) {
  const std::string movie = folder + "/harbour.ogv", path = folder + "/film.qp7";
  ASSERT_TRUE(testmovie::MakeTestMovie(movie));
  AddMovieDrawing(movie, path);
  ASSERT_EQ(SaveAs(path), 1);
  CloseCurrent();

  ASSERT_EQ(OpenDocuments({path}), 0);
  ASSERT_EQ(NoteBookPtr(notebook())->drawingCount, 1);
  const ElementRec* e = TheMovie();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, kKindMoov);
  EXPECT_EQ(e->classProc, procs::RefOf(MoovClass));
  EXPECT_EQ(std::memcmp(&e->bounds, &kBox, sizeof kBox), 0);
  MovieRecord r = Record();
  EXPECT_EQ(MovieFilePath(e->data), movie);
  ASSERT_TRUE(IsValidHdl(r.poster));
  Rect frame = gfx::GetPictureFrame(r.poster);
  EXPECT_EQ(frame.right - frame.left, 64);
  std::string found;
  EXPECT_TRUE(ResolveMovieAlias(r.alias, path, &found));
  EXPECT_EQ(found, movie);
  // Opened again from its file, not yet active; and in the movie table.
  ASSERT_TRUE(media::IsMovie(r.movie));
  EXPECT_FALSE(media::GetMovieActive(r.movie));
  ASSERT_EQ(MovieTableCount(notebook()), 1);
  EXPECT_EQ(MovieTableEntry(notebook(), 0), e->data);
  EXPECT_TRUE(alertLog.texts.empty()) << alertLog.texts[0];
  EXPECT_FALSE(Dirty());
  std::remove(movie.c_str());
}

TEST_F(MovieReopen, ANotebookMovedWithItsMovieFindsItBesideItAndIsChanged) {
  const std::string movie = folder + "/tide.ogv", path = folder + "/film.qp7";
  ASSERT_TRUE(testmovie::MakeTestMovie(movie));
  AddMovieDrawing(movie, path);
  ASSERT_EQ(SaveAs(path), 1);
  CloseCurrent();
  const std::string moved = folder + "/moved";
  ASSERT_EQ(files::CreateFolder(moved), 0);
  ASSERT_EQ(std::rename(movie.c_str(), (moved + "/tide.ogv").c_str()), 0);
  ASSERT_EQ(std::rename(path.c_str(), (moved + "/film.qp7").c_str()), 0);

  ASSERT_EQ(OpenDocuments({moved + "/film.qp7"}), 0);
  EXPECT_EQ(MovieFilePath(TheMovie()->data), moved + "/tide.ogv");
  EXPECT_TRUE(media::IsMovie(Record().movie));
  EXPECT_TRUE(alertLog.texts.empty());
  EXPECT_TRUE(Dirty());
  std::remove((moved + "/tide.ogv").c_str());
}

}  // namespace
