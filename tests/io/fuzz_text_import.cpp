// Fuzz target: a text file of arbitrary bytes imported; the first byte
// picks the layout (tabs, spaces, commas, a delimiter of the user's, ...).
#include "io/text_import.h"
#include "tests/io/fuzz_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int16_t layout = int16_t(data[0] % 12);
  fuzzimport::Import(data + 1, size - 1, layout, TextImport);
  return 0;
}
