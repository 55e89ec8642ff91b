// The movie element (kind 43): a rectangle of a drawing page showing a movie
// from a movie file. Inactive it shows the movie's poster picture; a click
// activates it, which shows the controller bar under the movie, and the
// movie then plays in the page. The movie itself is never stored: the
// element keeps the file's location (a file record and an alias) and
// the poster, and the movie is opened again from the file when the document
// is opened (movie_files.h).
//
// Every notebook keeps a movie table (header offset 202): a handle of 4-byte
// entries, each the handle of one movie record whose movie is open, in the
// order the movies were made. The idle task, window activation, the cursor
// test and quitting walk it.
//
// Until EnterMovies (start-up) finds the media library, and where it does
// not start, the class still draws the poster; clicks only select.
#pragma once

#include <cstdint>
#include <string>

#include "document/notebook_records.h"
#include "drawkit/element_table.h"
#include "platform/files/file_records.h"
#include "platform/graphics/geometry.h"
#include "platform/media/movie.h"
#include "platform/media/movie_controller.h"

#pragma pack(push, 2)
// The movie record, the element's data handle (102 bytes). The file library
// stores bytes 8 to 85 and the two handles' contents; the movie, window and
// controller mean nothing once stored.
struct MovieRecord {
  uint32_t movie;          // 0: the movie file did not open (the poster alone shows)
  uint32_t window;         // the window the movie and its controller draw in
  uint16_t volume;         // saved when made and when deactivated
  uint16_t reserved;
  uint32_t controller;     // 0 none
  files::Spec file;        // the movie file
  uint32_t posterSize;     // filled when read from a document
  PackedHandle poster;     // a picture
  uint32_t aliasSize;      // filled when read from a document
  PackedHandle alias;      // the movie file's alias, relative to the document file
};
#pragma pack(pop)
static_assert(sizeof(MovieRecord) == 102, "the movie record is 102 bytes");

constexpr int16_t kKindMoov = kKindMovie;   // 43

// Start-up's movie entry: movies play from now on when the media library
// starts. Answers whether it did; ExitMovies turns them off again.
bool EnterMovies();
void ExitMovies();
bool MoviesPlay();

// What the movie code needs of the windows above it. Null entries: no
// notebook is open, nothing to update.
struct MovieServices {
  // The open notebooks one after another: start with *cursor = -1; null at the end.
  Handle (*nextOpenNotebook)(int16_t* cursor);
  void (*selectionChanged)(WindowRef window);            // the window's selection summary
  void (*unhiliteAll)(WindowRef window, Handle table);   // removes every selection highlight
  int16_t (*placeholderToFill)();                        // element number, -1 none
};
void SetMovieServices(const MovieServices* services);   // copied; null removes them
const MovieServices& MovieServicesNow();

int32_t MoovClass(int32_t message, intptr_t object, intptr_t parameter);

// The notebook's movie table (null when it has none) and the record handles in it.
Handle MovieTableOf(Handle notebook);
int32_t MovieTableCount(Handle notebook);
Handle MovieTableEntry(Handle notebook, int32_t index);   // null outside the table
// Removes the record's entry (the entries behind it move up); none: no change.
void RemoveMovieEntry(Handle notebook, Handle record);

// A new movie element for a record whose movie is open (isNew), or an
// existing element completed after its movie was opened again (element
// given, !isNew). offset: the drop point in window pixels, or null.
// Answers 0, -108 when memory runs out, or the movie's error.
int16_t MakeMoovObject(WindowRef window, ElementRec* element, Handle record, bool isNew, const Point* offset);
// The record's controller over box; *controllerRect its bounds with the bar.
// 0, -50 for no record, -108 when no controller could be made.
int16_t MakeMovieControls(Handle record, const Rect& box, Rect* controllerRect);
// The controller's action filter: play (8) with Shift or Control held loops,
// with Control back and forth. Never keeps an action from the controller.
bool MyPlayerFilter(media::MovieController controller, int16_t action, intptr_t parameter);

// Prepares the record's movie for drawing in the window: finds its element
// (1) or not (0: none, or the element is taken out of the drawing) and fits
// the movie and bar to the element's rectangle. *selected and *active, when
// given, receive the element's selection and the movie's activity. The
// drawing set-up begun here is left to the caller to clean up unless clean.
int16_t SetUpMovieDraw(WindowRef window, Handle record, bool clean, bool* selected, bool* active);
// The element of the window's table whose data is the record (*out unchanged when none).
void GetMovieElement(WindowRef window, Handle record, ElementRec** out);
void DoMovieActivate(WindowRef window, ElementRec* element);
void DoMovieDeactivate(WindowRef window, ElementRec* element);
void DoMovieUpdate(WindowRef window, Handle record);

// The record's file, as a path (empty when the record names no file).
std::string MovieFilePath(Handle record);
