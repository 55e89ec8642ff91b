// Fuzz target: a version-7 library file of arbitrary bytes parsed into a
// library record; whatever it answers, every item name read is UTF-8 and
// nothing of the read stays allocated once the record is gone.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/handles.h"
#include "platform/encoding/encoding.h"
#include "templates/library_record.h"
#include "templates/v7_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const size_t handlesBefore = mem::LiveHandles();
  Handle library = NewLibraryRecord(0, 0);
  if (!library) return 0;
  const std::string image(reinterpret_cast<const char*>(data), size);
  if (ParseV7LibraryImage(image, library) == 0)
    for (int16_t i = 0; i < LibHeader(library)->itemCount; i++)
      if (!enc::IsUTF8(DescName(*LibDesc(library, i)))) std::abort();
  DisposeV7Library(library);
  if (mem::LiveHandles() != handlesBefore) std::abort();
  return 0;
}
