// The document extra data: what belongs to a notebook as a whole rather
// than to one sheet (creation stamp, remembered sheet and drawing IDs, the
// page-size record, the print records, the title, and links to colours and
// EPS/PDF data).
//
// It is one nested structure of the notebook record. The record stores a
// 4-byte slot for each linked object; the objects themselves travel in the
// separate steps below, which the document sequencers call at fixed places:
// TranslatePrintDataHandles (old print records and the print header),
// TranslateCarbonPrintData (the four flattened print objects) and, for old
// Mac files, TranslateHandles (link locations, extended and Pantone colours,
// EPS/PDF list). 488 bytes in Mac memory, 456 in a Windows 5.0 file.
#pragma once

#include <cstdint>

#include "filelib/records/doc/print_records.h"
#include "filelib/streams/stream.h"
#include "filelib/text/string_fields.h"
#include "filelib/translate/handle_links.h"
#include "filelib/translate/link_value.h"
#include "filelib/translate/list_entries.h"
#include "filelib/translate/translator.h"

namespace QPIO {

class DocSerialNumberClass : public FixedDataTranslator {
 public:
  struct data {
    uint32_t creationSeconds = 0;
    uint32_t creationTicks = 0;
  };
  void Translate(QPStream& src, QPStream& dst, TranslationData& td) override;
};
QPStream& operator>>(QPStream& s, DocSerialNumberClass::data& d);
QPStream& operator<<(QPStream& s, const DocSerialNumberClass::data& d);

class PageSizeRecClass : public FixedDataTranslator {
 public:
  struct data {
    uint8_t pageByte1 = 0;
    uint8_t pageByte2 = 0;
    uint16_t pageWord1 = 0;
    int16_t pageWord2 = 0;
    int16_t pageWord3 = 0;
    int32_t pageExtent[2] = {0, 0};  // width, height in 1/256 point
    int32_t pagePair = 0;
  };
  void Translate(QPStream& src, QPStream& dst, TranslationData& td) override;
};
// Read from a Windows 5.0 file, the two halves of pagePair are exchanged.
QPStream& operator>>(QPStream& s, PageSizeRecClass::data& d);
QPStream& operator<<(QPStream& s, const PageSizeRecClass::data& d);

// One link location, an element of the list the extra data links to
// (block type 28): a fixed record of the chart records' layout table. The
// old Mac file's trailing step and the common file's link-location section
// both translate the list with it.
class LinkLocationClass {
 public:
  const char* GetName() const { return "LinkLocationClass"; }
  void Translate(QPStream& src, QPStream& dst, TranslationData& td);
};

class V4DocumentExtraData : public FixedDataTranslator {
 public:
  struct data {
    data();
    DocSerialNumberClass::data serialNumber;
    int16_t docWord1_5[5] = {0, 0, 0, 0, 0};
    int16_t lastDrawingID = 0;
    int16_t outlinerSheetID = 0;  // -1 in a Windows 5.0 file
    int16_t sorterSheetID = 0;
    LinkHandle<TPrintClass> printRecord[5];
    LinkHandle<PrintHeaderClass> printHeader;
    int16_t lastSheetID = 0;
    int16_t docWord6 = 0;
    PageSizeRecClass::data pageSize;
    int16_t masterTemplateID = 0;
    int16_t docWord7 = 0;
    NoSaveHandle<ZeroAlways> unsaved1, unsaved2;
    int16_t docWord8_10[3] = {0, 0, 0};
    int16_t sheetToken[2] = {0, 0};  // kind, ID
    NoSaveHandle<ZeroAlways> unsaved3;
    uint8_t textField1[20] = {};
    uint32_t textField1Word = 0;
    int16_t docWord11 = 0;
    uint8_t textField2[72] = {};
    NoSaveHandle<ZeroAlways> unsaved4, unsaved5;
    mutable StringArrayClass documentTitle;
    HandleLink linkLocations;
    LinkValue<Handle> extendedColors;
    HandleLink pantoneColors;
    LinkHandle<EPS_PDF_DataClass> epsPdfData;
    NoSaveHandle<ZeroAlways> unsaved6;
    OpaqueDataLink printSettings1{kPrintSettings}, pageFormat1{kPageFormat};
    OpaqueDataLink printSettings2{kPrintSettings}, pageFormat2{kPageFormat};
  };

  void Translate(QPStream& src, QPStream& dst, TranslationData& td) override;

  // The old print records (block type 7), by the source's form.
  static void TranslatePrintDataHandles(data& d, QPStream& src, QPStream& dst, TranslationData& td);
  // The four print objects, block type 34 each.
  static void TranslateCarbonPrintData(data& d, QPStream& src, QPStream& dst, TranslationData& td);
  // The old Mac file's trailing step: link locations (block type 28), an
  // empty placeholder block, then, while the source has bytes left and is a
  // Mac file, the extended colours, the Pantone table (31) and, unless the
  // destination is Windows memory, the EPS/PDF list (32). An end of file
  // inside that group ends the step quietly.
  static void TranslateHandles(data& d, QPStream& src, QPStream& dst, TranslationData& td);

  data record;
};

QPStream& operator>>(QPStream& s, V4DocumentExtraData::data& d);
QPStream& operator<<(QPStream& s, const V4DocumentExtraData::data& d);

}  // namespace QPIO
