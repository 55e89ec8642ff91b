// The sequencers: the reading walks of the three file kinds and the writer
// of the common file, over the section operations.
#include "filelib/entry/sequencers.h"

#include "filelib/core/errors.h"
#include "filelib/entry/document_sections.h"
#include "filelib/entry/notebook_record.h"
#include "filelib/files/file_blocks.h"
#include "filelib/records/doc/draw_blocks.h"
#include "filelib/records/doc/sheet_array.h"
#include "filelib/streams/stream.h"

namespace QPIO {

namespace {

// A section operation reads a file into memory when the destination is the
// memory image, and writes memory into a file otherwise.
bool IntoMemory(const QPStream& dst) { return dst.GetVPRInfo().IsRepresentationMemory(); }

// Fills the header or throws, so the callers can use its tag list and sheet count without a test
// of their own.
void ReadHeader(Header& header, QPStream& src) {
  // Identification accepted this header already; one that no longer reads
  // means the file changed under us.
  if (header.InitFromStream(src) != 0) LException::Throw(kErrFileNotIdentified, "File Type Not Identified");
}

}  // namespace

// --- the base: section operations and the generic walks -------------------------------

void Sequencer::serializeNotebook(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                  QPFileInfo& info, const QPTagItem& item) {
  // The destination alone decides the direction. The entry and the gathered counts matter only to
  // the reading side.
  if (IntoMemory(dst)) ReadNotebookSection(src, dst, nb, td, info, item);
  else WriteNotebookSection(src, dst, nb, td);
}

void Sequencer::serializeCellData(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                  QPFileInfo& info, const QPTagItem&) {
  if (IntoMemory(dst)) {
    // The sheets begin where the notebook section left the sheet-data mark.
    src.SetMarker(info.GetSheetDataMark(), kFromStart);
    // The number of sheets comes from the file's header, through info, and not from the notebook
    // record.
    PFileToMMemSheets sheets(dst);
    sheets.SetNumberOfSheets(info.GetNumberOfSheets());
    sheets.Translate(src, dst, td);
    // The mark is used up here; the copy that the file readers keep between entries becomes 0 with
    // it.
    info.SetSheetDataMark(0);
    return;
  }
  // Writing relies on the notebook section having filled the record already. A new record counts 0
  // sheets, so a list with the cell data first would throw here.
  const int16_t sheetCount = nb.record.sheetCount;
  if (sheetCount < 1) LException::Throw(kErrNoSheets, "Sheet handles less than 1");
  MMemToPFileSheets sheets(dst);
  sheets.SetNumberOfSheets(sheetCount);
  // Handed on as one less than the front sheet's ID: 1 becomes 0, and 3 becomes 2.
  sheets.SetCurrentSheetID(int16_t(nb.record.frontSheetID - 1));
  sheets.Translate(src, dst, td);
  // Asked of the sheet writer after its work, not copied from the count it was given.
  sheetsWritten_ = sheets.GetNumberOfSheets();
}

void Sequencer::serializeGatherList(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                    QPFileInfo&, const QPTagItem&) {
  SerializeGatherList(src, dst, nb, td, IntoMemory(dst));
}

void Sequencer::serializeChartList(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                   QPFileInfo&, const QPTagItem&) {
  SerializeChartList(src, dst, nb, td);
}

void Sequencer::serializePrintData(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                   QPFileInfo&, const QPTagItem&) {
  SerializePrintData(src, dst, nb, td);
}

void Sequencer::serializeDrawArray(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                   QPFileInfo& info, const QPTagItem&) {
  // Also depends on the notebook section having run first, as it is the record that counts the
  // drawings.
  const int16_t drawings = nb.record.drawingCount;
  if (IntoMemory(dst)) info.SetNumberOfDrawings(drawings);
  WinBlockDrawSequencer::Translate(nb.record.drawArray, nb.record.drawingTable, drawings, src, dst, td);
  // The section translates every drawing the notebook counts, or throws.
  drawingsWritten_ = drawings;
}

void Sequencer::serializeFonts(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                               QPFileInfo&, const QPTagItem& item) {
  // Reading, the entry tells how long the section is. Writing, the entry's size is set only after
  // this call returns, so the length has to come from the linked handle.
  const int32_t size = IntoMemory(dst) ? int32_t(item.size) : LinkedHandleSize(nb.record.fontTable);
  SerializeFonts(src, dst, nb, td, size);
}

void Sequencer::serializeColors(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                QPFileInfo&, const QPTagItem&) {
  SerializeColors(src, dst, nb, td);
}

// Tags 9 to 12 are not written: the writer leaves them empty (column
// formulas travel with the sheets).
void Sequencer::serializePOCElist(QPStream& src, QPStream& dst, V4NoteBookData&, TranslationData&, QPFileInfo&,
                                  const QPTagItem& item) {
  // Steps over the entry's declared bytes; a size beyond the end of the stream throws kReadErr.
  if (IntoMemory(dst)) SkipSection(src, item);
}

void Sequencer::serializePlatformData(QPStream& src, QPStream& dst, V4NoteBookData&, TranslationData&, QPFileInfo&,
                                      const QPTagItem& item) {
  // The bytes are consumed to keep the stream in step, but nothing of them reaches the notebook.
  if (IntoMemory(dst)) ReadSectionIntoTemporaryHandle(src, item);
}

void Sequencer::serializeStateData(QPStream& src, QPStream& dst, V4NoteBookData&, TranslationData&, QPFileInfo&,
                                   const QPTagItem& item) {
  if (IntoMemory(dst)) ReadSectionIntoTemporaryHandle(src, item);
}

void Sequencer::serializeCalcList(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                  QPFileInfo&, const QPTagItem& item) {
  // An empty entry must not be read: the next section starts at this same position, and the list
  // reader would take its bytes.
  if (IntoMemory(dst) && item.size > 0) SerializeCalcList(src, dst, nb, td);
}

void Sequencer::serializeMacCarbonPrintInfo(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                            QPFileInfo&, const QPTagItem&) {
  SerializeMacCarbonPrintInfo(src, dst, nb, td);
}

void Sequencer::serializeExtendedColorData(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                           QPFileInfo&, const QPTagItem& item) {
  // The size is chosen as for the fonts: the entry's when reading, the linked handle's when
  // writing.
  const int32_t size =
      IntoMemory(dst) ? int32_t(item.size) : LinkedHandleSize(nb.record.extra.extendedColors);
  SerializeExtendedColorData(src, dst, nb, td, size);
}

void Sequencer::serializePantoneColorData(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                          QPFileInfo&, const QPTagItem&) {
  SerializePantoneColorData(src, dst, nb, td);
}

void Sequencer::serializeLinkData(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                  QPFileInfo&, const QPTagItem&) {
  SerializeLinkData(src, dst, nb, td);
}

void Sequencer::DispatchSection(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                QPFileInfo& info, const QPTagItem& item) {
  // Carries out one entry of the tag list in either direction. The sections share nb, so one that
  // needs a count or a link from the notebook record works only after the notebook's own entry.
  switch (item.id) {
    case kTagNotebook: serializeNotebook(src, dst, nb, td, info, item); break;
    case kTagCellData: serializeCellData(src, dst, nb, td, info, item); break;
    case kTagGatherList: serializeGatherList(src, dst, nb, td, info, item); break;
    case kTagChartList: serializeChartList(src, dst, nb, td, info, item); break;
    case kTagPrintData: serializePrintData(src, dst, nb, td, info, item); break;
    case kTagDrawArray: serializeDrawArray(src, dst, nb, td, info, item); break;
    case kTagFonts: serializeFonts(src, dst, nb, td, info, item); break;
    case kTagColours: serializeColors(src, dst, nb, td, info, item); break;
    case kTagPOCEList: serializePOCElist(src, dst, nb, td, info, item); break;
    case kTagPlatformData: serializePlatformData(src, dst, nb, td, info, item); break;
    case kTagStateData: serializeStateData(src, dst, nb, td, info, item); break;
    case kTagCalcList: serializeCalcList(src, dst, nb, td, info, item); break;
    case kTagCarbonPrintInfo: serializeMacCarbonPrintInfo(src, dst, nb, td, info, item); break;
    case kTagExtendedColours: serializeExtendedColorData(src, dst, nb, td, info, item); break;
    case kTagPantoneColours: serializePantoneColorData(src, dst, nb, td, info, item); break;
    case kTagLinkLocations: SerializeLinkLocations(src, dst, nb, td); break;
    case kTagLinks: serializeLinkData(src, dst, nb, td, info, item); break;
    // Nothing is consumed or written. When reading, ReadTagSections then decides whether to pass
    // over the bytes or to throw; when writing, the entry ends up with size 0.
    default: break;
  }
}

void Sequencer::TranslateIn(QPStream& src, QPStream& dst, TranslationData& td, QPFileInfo& info) {
  // The header comes from the sequencer itself, and one that has none stops here before the source
  // is touched.
  Header* header = GetHeader();
  if (!header) LException::Throw(kErrNeverCalled, "a sequencer without a header cannot read");
  ReadHeader(*header, src);
  std::vector<QPTagItem> items;
  // Read straight after the header, from where that left the source. The walk then begins at the
  // marker behind the list; the entries' offsets are not used to find the sections.
  header->ReadTagList(src, items);
  info.SetNumberOfSheets(header->GetNumberOfSheets());
  V4NoteBookData nb;
  // This state belongs to the class and not to an object, so it is reset before each walk;
  // otherwise an earlier translation would still show in this one.
  FileBlockClass::ResetFirstBlockProcessed();
  info.SetSheetDataMark(0);
  ReadTagSections(src, items, [&](const QPTagItem& item) { DispatchSection(src, dst, nb, td, info, item); });
}

void Sequencer::TranslateOut(QPStream& src, QPStream& dst, TranslationData& td, CommonFileHeader& header,
                             QPTagList& tags) {
  V4NoteBookData nb;
  QPFileInfo info;
  // The list is changed in place: after the walk its entries hold the offsets and sizes of the
  // sections just written.
  WriteTagSections(dst, tags.getTagList(),
                   [&](const QPTagItem& item) { DispatchSection(src, dst, nb, td, info, item); });
  // Has to follow the walk, because the draw-array section is what sets the number.
  header.SetNumberOfDrawings(drawingsWritten_);
}

// --- old Mac file ------------------------------------------------------------------------

void MFileToMacMemSequencer::TranslateIn(QPStream& src, QPStream& dst, TranslationData& td, QPFileInfo&) {
  // This kind has no tag list to walk: Translate reads the head, the sheets and the linked blocks
  // in one go. The file info is left as the caller passed it.
  V4NoteBookData nb;
  nb.Translate(src, dst, td);
}

// --- Windows 5.0 file ---------------------------------------------------------------------

void PFileToMacMemSequencer::HandleTag(const QPTagItem& item, V4NoteBookData& nb, QPStream& src, QPStream& dst,
                                       TranslationData& td, int32_t& sheetDataMark, QPFileInfo& info) {
  // The mark is put into info before the entry and taken back after it, so it lasts from one entry
  // to the next. If the notebook section sets 2048, the cell data entry finds 2048 again; that
  // section sets it to 0, and later entries see 0.
  info.SetSheetDataMark(sheetDataMark);
  switch (item.id) {
    case kTagNotebook:
    case kTagCellData:
    case kTagGatherList:
    case kTagChartList:
    case kTagPrintData:
    case kTagDrawArray:
    case kTagFonts:
    case kTagColours:
    case kTagPOCEList:
    case kTagPlatformData:
    case kTagStateData:
    case kTagCalcList: DispatchSection(src, dst, nb, td, info, item); break;
    default: break;  // 0, the common file's tags 13 to 17 and unknown ids
  }
  sheetDataMark = info.GetSheetDataMark();
}

void PFileToMacMemSequencer::ReadSections(const std::vector<QPTagItem>& items, QPStream& src, QPStream& dst,
                                          TranslationData& td, QPFileInfo& info) {
  // One record and one mark serve the whole walk. The common-file reader comes through here as
  // well, once it has read its own header and tag list.
  V4NoteBookData nb;
  FileBlockClass::ResetFirstBlockProcessed();
  int32_t sheetDataMark = 0;
  ReadTagSections(src, items,
                  [&](const QPTagItem& item) { HandleTag(item, nb, src, dst, td, sheetDataMark, info); });
}

void PFileToMacMemSequencer::TranslateIn(QPStream& src, QPStream& dst, TranslationData& td, QPFileInfo& info) {
  ReadHeader(pHeader_, src);
  std::vector<QPTagItem> items;
  pHeader_.ReadTagList(src, items);
  // Must be set before the walk, since the cell data section asks info for the number of sheets.
  info.SetNumberOfSheets(pHeader_.GetNumberOfSheets());
  ReadSections(items, src, dst, td, info);
}

// --- common file -----------------------------------------------------------------------------

void CommonFToMacMemSequencer::HandleTag(const QPTagItem& item, V4NoteBookData& nb, QPStream& src, QPStream& dst,
                                         TranslationData& td, int32_t& sheetDataMark, QPFileInfo& info) {
  switch (item.id) {
    case kTagCarbonPrintInfo:
    case kTagExtendedColours:
    case kTagPantoneColours:
    case kTagLinkLocations:
    case kTagLinks:
      // These sections are left alone when empty, as their readers do not all look at the size and
      // could run into the next section. None of the five needs the sheet-data mark, so it is not
      // passed through info here.
      if (item.size > 0) DispatchSection(src, dst, nb, td, info, item);
      break;
    default: PFileToMacMemSequencer::HandleTag(item, nb, src, dst, td, sheetDataMark, info); break;
  }
}

void CommonFToMacMemSequencer::TranslateIn(QPStream& src, QPStream& dst, TranslationData& td, QPFileInfo& info) {
  ReadHeader(cHeader_, src);
  std::vector<QPTagItem> items;
  // The list is read as plain 32-bit values and its count checked against the stream, in place of
  // the header's own list reader used for the Windows 5.0 file.
  ReadCommonTagList(src, items);
  info.SetNumberOfSheets(cHeader_.GetNumberOfSheets());
  ReadSections(items, src, dst, td, info);
}

// --- writing the common file ----------------------------------------------------------------

void MacMemToCommonFSequencer::TranslateIn(QPStream&, QPStream&, TranslationData&, QPFileInfo&) {
  LException::Throw(kErrNeverCalled, "the common-file writer cannot read a file");
}

void MacMemToCommonFSequencer::TranslateOut(QPStream& src, QPStream& dst, TranslationData& td,
                                            CommonFileHeader& header, QPTagList& tags) {
  V4NoteBookData nb;
  QPFileInfo info;
  WriteTagSections(dst, tags.getTagList(), [&](const QPTagItem& item) {
    DispatchSection(src, dst, nb, td, info, item);
    // The marks are copied out while nb is alive, since it ends with this call. They are known
    // only once the notebook section is written, which is why this stands behind the dispatch.
    if (item.id == kTagNotebook) {
      sheetCountMark_ = nb.GetSheetCountMark();
      sheetRecordCountMark_ = nb.GetSheetRecordCountMark();
    } else if (item.id == kTagDrawArray) {
      // Set as soon as the draw arrays are written, when drawingsWritten_ holds this document's
      // number.
      header.SetNumberOfDrawings(drawingsWritten_);
    }
  });
}

}  // namespace QPIO
