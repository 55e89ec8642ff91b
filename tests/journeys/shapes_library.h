// Library files for journeys that need one: one drawing item, "Box", or
// outlined rectangles under the names given; and a library file's names read
// back.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "drawing/fonttable/font_table.h"
#include "templates/library_record.h"
#include "templates/v7_library.h"
#include "tests/support/rectangle_drawing.h"

namespace journey {

// The font list the item is stored with: none; an empty one, as a page
// without text gives; or one font (Helvetica), as a page with text gives.
enum class ShapesFonts { kNone, kEmpty, kOne };

// A library file with one item: an outlined rectangle 60 by 40 points, no
// picture, and the font list asked for.
inline bool MakeShapesLibrary(const std::string& path, ShapesFonts withFonts = ShapesFonts::kNone) {
  Handle objects = rectangledrawing::StoredRectangle();
  if (!objects || MakeNewV7Library(path) != 1) return false;
  Handle fonts = nullptr;
  if (withFonts == ShapesFonts::kEmpty) {
    fonts = mem::NewHandle(0);
    if (!fonts) return false;
  } else if (withFonts == ShapesFonts::kOne) {
    FontTableEntry helvetica{};
    const std::string name = "Helvetica";
    helvetica.name[0] = uint8_t(name.size());
    std::memcpy(helvetica.name + 1, name.data(), name.size());
    helvetica.stored = 21;
    fonts = mem::NewHandle(sizeof helvetica);
    if (!fonts) return false;
    std::memcpy(*fonts, &helvetica, sizeof helvetica);
  }
  Handle library = NewLibraryRecord(0, OpenLibraryFile(path));
  const bool made = BuildNewLibraryStuff(library) &&
                    NewStuffIntoLibrary(library, 0, nullptr, nullptr, objects, nullptr, nullptr, fonts, "Box", 0);
  CloseV7LibFile(library);
  return made;
}

// A library of outlined rectangles, one an item name.
inline bool MakeLibraryOf(const std::string& path, const std::vector<std::string>& names) {
  if (MakeNewV7Library(path) != 1) return false;
  Handle library = NewLibraryRecord(0, OpenLibraryFile(path));
  bool made = BuildNewLibraryStuff(library);
  for (const std::string& name : names)
    made = made && NewStuffIntoLibrary(library, 9999, nullptr, nullptr, rectangledrawing::StoredRectangle(), nullptr,
                                       nullptr, nullptr, name, 0) == 1;
  CloseV7LibFile(library);
  return made;
}

// The names of a library file's items, in order.
inline std::vector<std::string> LibraryItemNames(const std::string& path) {
  std::vector<std::string> names;
  Handle library = NewLibraryRecord(0, OpenLibraryFile(path));
  if (BuildNewLibraryStuff(library))
    for (int16_t i = 0; i < LibHeader(library)->itemCount; i++) names.push_back(DescName(*LibDesc(library, i)));
  CloseV7LibFile(library);
  return names;
}

}  // namespace journey
