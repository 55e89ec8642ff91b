// Template libraries opened and closed from outside: by the scripting
// suite's OpenLibrary and CloseLibrary, by a scripted chart run that names a
// library, and by a chart request that names one. A library is named by a
// full path, or by a plain name looked up beside the application package.
#pragma once

#include <string>

// The file a library name stands for: a full path as it is, a plain name
// beside the application package; empty when there is no package for it.
std::string ScriptLibraryPath(const std::string& name);
// Opens the library file in a library window (1), or answers 0 when it is
// missing, damaged or not a library. An open library of the same title
// counts as opened.
int16_t OpenScriptLibrary(const std::string& name);
// Closes the first library window whose title is the name's last component
// (letter case aside, accents counting); none matching closes nothing.
void CloseALibrary(const std::string& name);
