// An element's cached PDF rendering (see cached_pdf.h).
#include "drawkit/cached_pdf.h"

#include <cstring>

#include "foundation/handles.h"

// A cache counts only while the flag is set and the second handle names a live block of more than
// four bytes that starts with %PDF.
Handle CachedPDF(const ElementRec* e) {
  if (!(e->flags & kElemPDFValid)) return Handle();
  Handle pdf = e->second;
  int32_t size = 0;
  const char* p = ValidBlock(pdf, &size);
  return p && size > 4 && std::memcmp(p, "%PDF", 4) == 0 ? pdf : Handle();
}

void DiscardCachedPDF(ElementRec* e) {
  // A handle that fails the check is only forgotten, not freed, since it may name some other
  // block.
  if (Handle pdf = CachedPDF(e)) DeleteHandle(pdf);
  if (e->flags & kElemPDFValid) e->second = Handle();
  e->flags &= ~kElemPDFValid;
}
