// Short movies made for the tests: GStreamer's test pattern (colour bars)
// encoded as Theora in an Ogg file, with the plug-ins of the base set.
#pragma once

#include <string>

namespace testmovie {

// Writes a movie of the given size and frame count at 10 frames a second to
// path; false (with the reason on standard error) when it cannot be made.
bool MakeTestMovie(const std::string& path, int width = 64, int height = 48, int frames = 10);

// A fresh path in the tests' scratch folder, unique per test and process.
std::string ScratchPath(const std::string& name);

}  // namespace testmovie
