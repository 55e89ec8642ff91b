// Fuzz target: a resource-file library of arbitrary bytes opened and read;
// whatever it answers, every item name read is UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/handles.h"
#include "platform/encoding/encoding.h"
#include "templates/library_record.h"
#include "templates/resource_library.h"
#include "templates/v7_library.h"
#include "tests/support/fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const std::string path = fuzzscratch::Write(data, size, ".lb6");
  if (path.empty()) return 0;
  const int16_t ref = OpenLibraryFile(path);
  Handle library = NewLibraryRecord(0, ref);
  if (!library) return 0;
  LibHeader(library)->isResourceLibrary = 1;
  bool converted = false;
  if (BuildResourceLibraryStuff(library, &converted))
    for (int16_t i = 0; i < LibHeader(library)->itemCount; i++)
      if (!enc::IsUTF8(DescName(*LibDesc(library, i)))) std::abort();
  CloseV7LibFile(library);
  return 0;
}
