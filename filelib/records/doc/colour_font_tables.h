// The document-wide tables kept in handles of their own: the font table (one
// 68-byte entry per document font, block type 14), the extended colour
// table (32 entries of four 16-bit values, block type 29) and the Pantone
// table (32 named spot colours, block type 31).
//
// The font and colour sequencers carry a table between a file block and a
// memory handle through the link value that names the handle's field in the
// notebook record; on a memory destination the new handle is stored there.
#pragma once

#include <cstdint>

#include "filelib/streams/stream.h"
#include "filelib/translate/link_value.h"
#include "filelib/translate/translator.h"

namespace QPIO {

// One font table entry: the name (a length byte and characters), a word the
// Windows forms hold in the name's last two bytes, the font number stored
// in the document and the one on this system.
class FileFontListClass : public FixedDataTranslator {
 public:
  struct data {
    int8_t name[64] = {};
    int16_t winWord = 0;
    int16_t documentFont = 0;
    int16_t systemFont = 0;
  };
  void Translate(QPStream& src, QPStream& dst, TranslationData& td) override;
};
QPStream& operator>>(QPStream& s, FileFontListClass::data& d);
QPStream& operator<<(QPStream& s, const FileFontListClass::data& d);

// The two sequencers share one contract. size is the table's byte count as
// the caller knows it (a section's length, a handle's size, or 0 from an old
// Mac file); a file block of the table's type and a memory handle give
// their own. On a memory destination the new handle is stored at the link
// value's mark. An absent table (a memory source whose link holds no
// handle, or an empty section of a Windows 5.0 or common file) is written
// in its absent form: no block in a file, a null handle in memory.
namespace FontsSequencer {
// Block type 14. In an old Mac file a block of another type yields an empty
// table and is passed over.
void Translate(LinkValue<Handle> fontTable, int32_t size, QPStream& src, QPStream& dst, TranslationData& td);
// A byte count that is not a whole number of entries throws kErrBadStoredSize.
void TranslateFonts(int32_t size, QPStream& src, QPStream& dst, TranslationData& td);
}  // namespace FontsSequencer

namespace POCEColorSequencer {
// Block type 29. From an old Mac file a table that cannot be read (no
// header, a block of another type, a wrong size) is dropped: the destination
// gets an empty block or handle and the source goes on behind the block.
// From any other source the failure passes on.
void Translate(LinkValue<Handle> extendedColors, int32_t size, QPStream& src, QPStream& dst, TranslationData& td);
// 0 bytes translate nothing; any count but 256 throws kErrStreamPosition.
void TranslatePOCEColorData(int32_t size, QPStream& src, QPStream& dst);
}  // namespace POCEColorSequencer

class PantoneColorClass : public VarDataTranslator {
 public:
  void Translate(QPStream& src, QPStream& dst, TranslationData& td) override;
};

// 32 Pantone colours of 82 bytes, 2624 bytes at every packing.
class PantoneDataClass : public VarDataTranslator {
 public:
  void Translate(QPStream& src, QPStream& dst, TranslationData& td) override;
};

}  // namespace QPIO
