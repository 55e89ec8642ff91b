// The notebook record: the head of every document (1908 bytes in memory).
//
// It is stored in three parts: the pre block (name, flags, the list links,
// the drawing count), a region of exactly 1740 bytes holding the XDrawings
// record and the document extra data, and the post block (colour list,
// font table, sheet counters, link list, draw arrays, window data and, in
// memory and the common file, two page formats). The post block always
// begins 1740 bytes after the end of the pre block, whatever the strings
// inside the region take.
//
// This record translates its own fields and slots; the sequencers translate
// the linked lists through its link members afterwards, and rewrite the
// two sheet counters at the marks the post-block writer records. An old Mac
// file is the exception: its body is the head, the sheet records, their
// linked blocks and then the notebook's linked blocks, and Translate reads
// all of it into memory itself.
#pragma once

#include <cstdint>

#include "filelib/records/doc/extra_data.h"
#include "filelib/streams/stream.h"
#include "filelib/text/string_fields.h"
#include "filelib/translate/handle_links.h"
#include "filelib/translate/link_value.h"
#include "filelib/translate/list_entries.h"

namespace QPIO {

// Page format of the notebook: eight words, a landscape flag, a word.
struct PageFormatRecord {
  int16_t words[8] = {};
  bool landscape = false;
  int16_t last = 0;
};
QPStream& operator>>(QPStream& s, PageFormatRecord& p);
QPStream& operator<<(QPStream& s, const PageFormatRecord& p);

class V4NoteBookData {
 public:
  static constexpr int32_t kRegionBytes = 1740;

  struct data {
    data();
    // pre block
    mutable StringArrayClass notebookName;
    uint32_t notebookFlags = 0;
    Rect notebookRect = {};
    int16_t notebookToken[2] = {0, 0};
    NoSaveHandle<ZeroAlways> colorTableHandle;
    HandleLink gatherList;
    HandleLink chartList;
    NoSaveHandle<ZeroAlways> unsavedHandle1;
    HandleLink calcList;
    int16_t notebookWord1 = 0;
    int16_t drawingCount = 0;
    // XDrawings
    int16_t xFlags = 0;
    uint8_t xWindow[4] = {};
    Rect xRect = {};
    NoSaveHandle<ZeroAlways> xElementTable, xOtherDrawData;
    uint8_t xText[32] = {};
    NoSaveHandle<ZeroAlways> xHandle;
    // the document extra data
    V4DocumentExtraData::data extra;
    // post block
    int16_t notebookWord2 = 0;
    NoSaveHandle<ZeroAlways> unsavedHandle2, unsavedHandle3;
    HandleLink colorList;
    NoSaveHandle<ZeroAlways> unsavedHandle4, unsavedHandle5;
    LinkValue<Handle> fontTable;
    int16_t sheetRecordCount = 0;
    int16_t sheetCount = 0;
    int16_t nextSheetID = 0;
    int16_t frontSheetID = 0;
    int16_t currentSheetIndex = 0;
    HandleLink linkList;
    LinkValue<Handle> drawArray;
    BlindLinkHandle blindData;
    LinkValue<Handle> drawingTable;
    HandleLink windowData;
    NoSaveHandle<ZeroAlways> unsavedHandle6, unsavedHandle7;
    PageFormatRecord pageFormatRecord1, pageFormatRecord2;
  };

  // The head from source to destination. A sheet count below 1 throws
  // kErrNoSheets. From an old Mac file into Mac memory it goes on with the
  // sheet records (two phases: every record, then every sheet's linked
  // blocks) and then TranslateHandles; a sheet count larger than the sheet
  // records the file can still hold throws kErrBadStoredSize. An old Mac
  // file into Windows memory, a form nothing in the system makes, throws
  // kErrNeverCalled.
  void Translate(QPStream& src, QPStream& dst, TranslationData& td);

  // The old Mac file's linked blocks behind the sheets, in file order:
  // colour list (16), link list (17), gather list (3), chart list (4), the
  // old print records (7), calc list (13), the draw arrays, the font table
  // (14), the blind data (20) and the extra data's trailing step.
  static void TranslateHandles(data& d, V4DocumentExtraData::data& extra, QPStream& src, QPStream& dst,
                               TranslationData& td);

  // The old Mac file's draw arrays, one of the linked blocks that follow
  // its sheets: the window block array and the drawing table, stored into
  // drawArray and drawingTable (WinBlockDrawSequencer).
  void TranslateDrawArrays(QPStream& src, QPStream& dst, TranslationData& td);

  void ReadPre_1740_DataBlock(QPStream& s);
  void WritePre_1740_DataBlock(QPStream& s);
  void ReadXDrawings(QPStream& s);
  void WriteXDrawings(QPStream& s);
  void ReadPost_1740_DataBlock(QPStream& s);
  void WritePost_1740_DataBlock(QPStream& s);

  int32_t GetSheetRecordCountMark() const { return sheetRecordCountMark; }
  int32_t GetSheetCountMark() const { return sheetCountMark; }

  data record;

 private:
  int32_t sheetRecordCountMark = 0;
  int32_t sheetCountMark = 0;
};

}  // namespace QPIO
