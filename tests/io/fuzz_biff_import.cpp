// Fuzz target: a binary workbook of arbitrary bytes imported by the
// program's own reader.
#include "io/biff_import.h"
#include "tests/io/fuzz_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzimport::Import(data, size, 0, BiffImport);
  return 0;
}
