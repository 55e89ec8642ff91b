// Where movie elements come from and how their movies live: a movie on the
// clipboard or dropped on a drawing (saved first into a movie file the user
// names), a movie file imported, and the movies of a document being opened,
// found again through their aliases. Also the copy of a selected movie to
// the clipboard, the controllers' activation with their window, the cursor
// test, the idle task that gives playing movies their time, and the shut-down
// of every movie when the program quits.
//
// A movie on the clipboard ('moov') or in a drop is the bytes of a movie
// file; saving it writes those bytes into the new file, which is then opened
// as the element's movie.
//
// The idle task, the shut-down and deletion work on the movies of every open
// notebook (MovieServices::nextOpenNotebook), not only the current one's, so
// that a movie of a notebook in the background neither stalls nor outlives
// the program.
//
// Everything here does nothing until EnterMovies (movie_class.h) succeeded.
#pragma once

#include <cstdint>
#include <string>

#include "drawkit/element_table.h"
#include "platform/graphics/geometry.h"

// The alert messages of the movie code.
enum : int16_t {
  kMovieNoMemoryMessage = 7,
  kMovieUnreadableMessage = 65,   // ^1 the file's name, ^2 why
  kMovieMissingMessage = 66,      // ^1 the file's name
  kMovieFailedMessage = 92,       // ^1 the error number, ^2 why
};
// String 29 of list 6022: the default name of a saved movie file.
constexpr int16_t kMovieStringList = 6022;
constexpr int16_t kMovieDefaultName = 29;

// What the movie files need of the file side above them. Null entries: no
// document file, the dialogs are cancelled, nothing is marked.
struct MovieFileServices {
  // The path of the file of the window's document; empty while never saved.
  std::string (*documentPath)(WindowRef window);
  // The open dialog for movie files ('MooV'); false when cancelled.
  bool (*chooseMovieFile)(std::string* path);
  // The save dialog for a new movie file, offering the name; false when cancelled.
  bool (*chooseNewMovieFile)(WindowRef window, const std::string& name, std::string* path);
  void (*setDirty)(WindowRef window);
};
void SetMovieFileServices(const MovieFileServices* services);   // copied; null removes them
const MovieFileServices& MovieFileServicesNow();

// A movie element from the clipboard (movie null) or from a dropped movie
// (its bytes, taken over), at the drop point in window pixels. 1 when an
// error was told to the user, else 0 (also when nothing was made).
int16_t MakeMovieObjectFromScrap(WindowRef window, Handle movie, Point offset);
// Asks for a file name and writes the movie's bytes into a new movie file
// (one of that name is replaced). 0 saved, 1 cancelled, or the write error.
int16_t SaveTheMovie(WindowRef window, Handle movie, std::string* path);
// Imports the movie file (empty: the user chooses it) as a movie element.
// Always 0; errors are told to the user.
int16_t ImportMoovDo(WindowRef window, const std::string& path);
// The open dialog for movie files: 0 with the file, 1 cancelled.
int16_t MovieGetFile(std::string* path);
// The bytes of the record's movie file, as a movie on the clipboard or in a
// drag carries them; null when the record has no open movie or the file
// cannot be read. The caller frees them.
Handle MovieFileBytes(Handle record);
// Puts the movie of the window's single selected movie element on the clipboard. 1.
int16_t CopyMovieToScrap(WindowRef window);

// After a document is loaded: the movie table starts empty and the movies
// of every drawing of the current notebook are opened again. 1.
int16_t GetAllQuickTimeObjects();
// Opens the movies of one element table again; 1 when the table could be walked.
int16_t resolveMoviesInTable(Handle table, WindowRef window, bool activate);

// The window was activated (true) or deactivated: its selected movies'
// controllers become active, its active movies' inactive. 1.
int16_t ActivateMovies(WindowRef window, bool activate);
// 1 when the global point lies over an open movie in the drawing window under it.
int16_t PtInActiveMovie(WindowRef window, Point global);
// The idle task: every open movie of every open notebook gets its time.
void MyMoviesTask(int16_t ignored);
// Quitting: every movie and controller of every open notebook is disposed of. 1.
int16_t DeactivateAllMovies();
