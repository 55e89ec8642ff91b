// Fuzz target: a chart data file of arbitrary bytes imported.
#include "io/cricket_import.h"
#include "tests/io/fuzz_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzimport::Import(data, size, 0, Cricket3Import);
  return 0;
}
