// Print records of a document: the classic 120-byte print record, the
// document's print header (header and footer settings), the flattened print
// settings and page formats of the printing system, and the list of PDF
// conversions of the document's EPS elements.
//
// The document extra data (extra_data.h) holds links to all of them. Old
// print records and the print header travel as linked records of block
// type 7; print settings
// and page formats as opaque byte strings in blocks of type 34, which are
// never byte-swapped; the EPS/PDF list as a record of block type 32 whose
// entries are blind blocks of type 33.
//
// A print object in memory is a handle holding its flattened bytes: this
// platform has no print objects of its own, so the bytes are kept exactly
// as they were read and written back unchanged.
#pragma once

#include <cstdint>

#include "filelib/records/basic_values.h"
#include "filelib/records/cell_records.h"
#include "filelib/streams/stream.h"
#include "filelib/text/string_fields.h"
#include "filelib/translate/handle_links.h"
#include "filelib/translate/translator.h"

namespace QPIO {

// The classic print record, in the host's byte order, laid out with two-byte
// packing as the printing system published it.
struct TPrint {
  uint8_t bytes[120];
};
static_assert(sizeof(TPrint) == 120, "the classic print record is 120 bytes");

QPStream& operator>>(QPStream& s, TPrint& p);
QPStream& operator<<(QPStream& s, const TPrint& p);

// One classic print record; its idle-procedure and spool-file-name
// pointers are never carried (read as 0, written as 0).
class TPrintClass : public FixedDataTranslator {
 public:
  void Translate(QPStream& src, QPStream& dst, TranslationData& td) override;
};

// The document's print header: the header and footer options, a data-sheet
// cell (a new document puts the date and time in it), the text attributes
// and a text of up to 64 characters. 356 bytes in Mac memory.
//
// The reader takes the same layout from every representation, the text as
// 64 bytes of 8-bit characters (128 bytes of 16-bit characters in Windows
// memory). The writer writes only to the common file, Mac memory and
// Windows memory: the old Mac file and the Windows 5.0 file get nothing.
class PrintHeaderClass : public FixedDataTranslator {
 public:
  static constexpr int32_t kMacMemBytes = 356;
  static constexpr uint32_t kNewDocumentOptions = 0x00180141;

  struct data {
    uint32_t options = 0;
    tCellClass::data cell;
    TextElementClass::data text;
    mutable StringArrayClass title;
  };

  void Translate(QPStream& src, QPStream& dst, TranslationData& td) override;
  static void ReadData(data& d, QPStream& src, TranslationData& td);
  static void WriteData(const data& d, QPStream& dst, TranslationData& td);
};
QPStream& operator>>(QPStream& s, PrintHeaderClass::data& d);
QPStream& operator<<(QPStream& s, const PrintHeaderClass::data& d);

// The two kinds of print object a document keeps.
enum EPrintObjectKind : int32_t { kPrintSettings = 0, kPageFormat = 1 };

// A link whose content is a print object stored as its flattened bytes.
class OpaqueDataLink {
 public:
  explicit OpaqueDataLink(EPrintObjectKind kind = kPrintSettings) : kind_(kind) {}

  LinkInfo sourceLink;
  LinkInfo destinationLink;
  Handle value = nullptr;  // memory: the object; read from a file: the stored flag

  EPrintObjectKind GetKind() const { return kind_; }
  void ClearOpaqueValue() { value = nullptr; }

  // Platform side. Flatten: new data holding the object's flattened form,
  // null when there is none (the caller releases it). UnFlatten: a new
  // object from such data, null when none can be made. ReleaseOpaqueData:
  // releases an object that is not null; answers 0.
  OpaqueData* Flatten(Handle object) const;
  Handle UnFlatten(const OpaqueData* data) const;
  int32_t ReleaseOpaqueData(Handle object) const;
  // Phase 2: the flattened bytes as one block of blockType.
  void TranslateOpaqueData(QPStream& src, QPStream& dst, TranslationData& td, int16_t blockType);

 private:
  EPrintObjectKind kind_;
};

// The 4-byte slot: read as it stands; written 1 or 0 in host order, the
// destination link's mark at the slot.
QPStream& operator>>(QPStream& s, OpaqueDataLink& link);
QPStream& operator<<(QPStream& s, const OpaqueDataLink& link);

// The list of PDF conversions of EPS elements: a count, three reserved
// words and one blind link per entry, then each present entry's bytes as a
// block of type 33. A count larger than the record can hold is refused
// (kErrBadStoredSize); an entry whose block is not there comes out as 0.
class EPS_PDF_DataClass : public VarDataTranslator {
 public:
  void Translate(QPStream& src, QPStream& dst, TranslationData& td) override;
};

}  // namespace QPIO
