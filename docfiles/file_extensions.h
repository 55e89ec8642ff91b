// The name extensions of the program's own files: documents (.qp7, .qp6),
// template libraries (.lb7, .lb6) and colour palettes (.qpl).
//
// The names are length-prefixed UTF-8 of at most 255 bytes, mended in place.
// Only the very end of a name is looked at and compared ignoring case: a
// version-6 save of Report.QP7 gives Report.qp6, and Plan.qp7.txt gives
// Plan.qp7.txt.qp6. A result that would not fit leaves the name unchanged
// and answers false.
#pragma once

#include <cstdint>
#include <string>

bool AddDocumentExtension(unsigned char* name, bool version6);
bool AddLibraryExtension(unsigned char* name, bool version6);
bool AddColorPaletteExtension(unsigned char* name);
// The same rule on an editable name of any length (the Save dialog's name
// while it is open).
void ChangeDocumentExtension(std::string* name, bool version6);
void ChangeLibraryExtension(std::string* name, bool version6);
