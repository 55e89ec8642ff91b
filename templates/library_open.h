// Opening libraries into library windows, the libraries opened at start-up,
// the Open Library and New Library commands, and showing the library windows
// only while a drawing or slide is in front.
#pragma once

#include <cstdint>
#include <string>

#include "platform/menus/menus.h"
#include "platform/windows/windows.h"

// Messages of the library commands.
enum : int16_t {
  kLibraryNotMadeMessage = 74,    // "The library ^1 could not be made."
  kLibraryNotOpenedMessage = 75,  // "^1 could not be opened as a library ..."
  kLibraryOpenAlreadyMessage = 69,  // "The library ^1 is open already."
};

// The last component of a path.
std::string StripPath(const std::string& path);
// The title of a library's window: the path's last component, without the
// "._" of an AppleDouble companion file.
std::string LibraryTitle(const std::string& path);
// Whether a library window's title is the path's title (ignoring case).
bool IsLibraryOpen(const std::string& path);
// Opens the library file at path in a library window: 1 when it is open
// afterwards (also when a library of that name already was), 0 when it is
// not a library this program reads or is damaged. Quiet: no alert.
int16_t OpenALibrary(const std::string& path);
// Whether the walk at start-up opens the file: a library type (by the
// file's attributes, or the Finder information an AppleDouble companion
// `._name` keeps, or its name's ending) or a name ending in ".lbr".
bool IsLibraryFileForStartup(const std::string& path);
// Opens the libraries of the Libraries folders: the user's data folder, the
// system's data folders and the program's bundle, each walked without
// following links and at most kLibraryFolderDepth levels deep.
constexpr int kLibraryFolderDepth = 8;
int LoadAnyLibraries();
// Shows every library window that may be shown when show is non-zero and a
// drawing or slide window is in front; hides them all otherwise.
void HideShowLibraries(int16_t show);

// File > Open Library... ('OPLB') and File > New Library... ('NWLB'); a
// library open already (by its title) is not opened again: the user is told.
int16_t OpenLibraryDo(MenuCommand command);
// Open Library and New Library are on while a drawing, background, template
// or slide is in front of the current notebook: where a library window
// shows and its items can be dropped.
int16_t OpenLibraryCheck(MenuRef menu, MenuCommand command);
// The Open dialog for a library; 1 when one was opened.
int16_t OpenLibraryFromDialog();
