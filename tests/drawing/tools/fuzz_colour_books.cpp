// Fuzz target: the same arbitrary bytes read as a colour book (the binary
// forms), as a PostScript palette and as a colour palette file; every
// swatch name read must be UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "drawing/picker/colour_books.h"
#include "drawing/tools/colour_palette_file.h"
#include "platform/encoding/encoding.h"

namespace {

void CheckNames(const SwatchList& list) {
  for (const SwatchEntry& e : list)
    if (!enc::IsUTF8(e.name)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxBookFileSize) return 0;
  const std::vector<uint8_t> bytes(data, data + size);
  SwatchList book, palette;
  if (ReadColourBook(bytes, &book)) CheckNames(book);
  if (ReadPostScriptPalette(std::string(bytes.begin(), bytes.end()), &palette)) CheckNames(palette);
  AColor colours[16] = {};
  ExtendedColorValue extended[16] = {};
  ExtendedPantoneColor spots[16] = {};
  ReadPaletteBytes(bytes, colours, extended, spots);
  return 0;
}
