// The draw-array section of a notebook: for each drawing its record in the
// drawing table, its window block (the drawing window's state) and its
// other-draw-data block with the drawing's element list.
//
// WinBlockDrawSequencer carries the whole section between any two forms
// (Mac memory, the common file, the Windows files, the old Mac file). It
// is called with the notebook record's link values for the draw array and
// the drawing table, so that on a memory destination the new handles are
// stored in the notebook record.
#pragma once

#include <cstdint>

#include "filelib/streams/stream.h"
#include "filelib/translate/link_value.h"
#include "filelib/translate/translator.h"

namespace QPIO {

class WinBlockDrawSequencer {
 public:
  // From a file source it consumes exactly the section's bytes.
  static void Translate(LinkValue<Handle> drawArray, LinkValue<Handle> drawingTable, int16_t drawingCount,
                        QPStream& source, QPStream& destination, TranslationData& td);
};

}  // namespace QPIO
