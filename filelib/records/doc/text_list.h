// The packed-text list: the list block of an outliner or a drawing page,
// whose items are packed texts (text_records.h), one per outline entry.
//
// The common list walk (list_translation.h) carries the block; this adapter
// hands each item of non-zero size to a fresh TxPackedRecordClass with the
// item's stored size. A failing item leaves the source at the item's end,
// and a failing list at the block's end, so the reader never stands in the
// middle of either.
#pragma once

#include <cstdint>

#include "filelib/records/doc/text_records.h"
#include "filelib/translate/list_translation.h"

namespace QPIO {

class PackedTextAdapter : public SimpleAdapter<TxPackedRecordClass, SizeTranslateAPI> {
 public:
  void Translate(QPStream& src, QPStream& dst, int32_t size, int16_t id, int16_t parent, int16_t level,
                 TranslationData& td) override;
};

typedef ListClass<PackedTextAdapter> PackedTextListClass;

// One packed-text list block of size stored bytes. A head whose entry table
// or end offset does not fit the block throws kErrBadStoredSize.
void TranslatePackedTextList(QPStream& source, QPStream& destination, int32_t size, TranslationData& context);

}  // namespace QPIO
