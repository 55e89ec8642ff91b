// The alias of a movie file: how a movie element finds its file again when
// its document is opened. It keeps the file's path relative to the
// document's folder (when the document has a file) and its absolute path, so
// that a document moved together with its movies still finds them, and one
// moved alone finds them where they were.
//
// Stored form (big-endian): 'QPMA', a version word (1), then the relative
// and the absolute path, each a 16-bit length and its UTF-8 bytes. An alias
// read from a document is outside data: every length is checked against it.
#pragma once

#include <string>

#include "platform/memory/memory.h"

// A new alias of the file, relative to the document file when documentPath
// is not empty; null when memory runs out or the path is empty.
Handle NewMovieAlias(const std::string& filePath, const std::string& documentPath);
// The file the alias names: the relative path from the document's folder
// first, then the absolute path. False when neither is a file (or the alias
// is damaged); *path is then the best path the alias holds, or empty.
// *moved (when given) tells whether the file found lies elsewhere than the
// absolute path says (it moved with its document).
bool ResolveMovieAlias(Handle alias, const std::string& documentPath, std::string* path, bool* moved = nullptr);
