// Sequencers: a whole document translated section by section.
//
// A sequencer walks the tag list of a document and lets the record class of
// each section read it from the source stream and write it to the
// destination. Three read a file into the application's memory image (the
// old Mac file, the Windows 5.0 file and the common file); one writes the
// memory image as a common file. Each works on a local notebook record that
// the notebook section fills and the later sections reach the notebook's
// links through. The entry points (document_file.h) make the sequencer that
// fits the identified file and call it once.
#pragma once

#include <cstdint>

#include "filelib/entry/sequencer_sections.h"
#include "filelib/files/file_headers.h"
#include "filelib/files/tag_list.h"

namespace QPIO {

class QPStream;
class TranslationData;
class V4NoteBookData;

class Sequencer {
 public:
  virtual ~Sequencer() = default;

  // The header this sequencer reads; none for the base.
  virtual Header* GetHeader() { return nullptr; }
  // A file into memory: the header through GetHeader, its tag list, and each
  // entry handed to the section operation of its id. Without a header it
  // throws kErrNeverCalled.
  virtual void TranslateIn(QPStream& src, QPStream& dst, TranslationData& td, QPFileInfo& info);
  // Memory into a file: each entry of tags handed to the section operation
  // of its id, with the entry's offset and size filled from what it wrote.
  virtual void TranslateOut(QPStream& src, QPStream& dst, TranslationData& td, CommonFileHeader& header,
                            QPTagList& tags);

  // The section operations, one per tag. Each decides from the destination
  // whether it reads a file into memory or writes memory into a file.
  virtual void serializeNotebook(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                 QPFileInfo& info, const QPTagItem& item);
  virtual void serializeCellData(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                 QPFileInfo& info, const QPTagItem& item);
  virtual void serializeGatherList(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                   QPFileInfo& info, const QPTagItem& item);
  virtual void serializeChartList(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                  QPFileInfo& info, const QPTagItem& item);
  virtual void serializePrintData(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                  QPFileInfo& info, const QPTagItem& item);
  virtual void serializeDrawArray(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                  QPFileInfo& info, const QPTagItem& item);
  virtual void serializeFonts(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                              QPFileInfo& info, const QPTagItem& item);
  virtual void serializeColors(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                               QPFileInfo& info, const QPTagItem& item);
  virtual void serializePOCElist(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                 QPFileInfo& info, const QPTagItem& item);
  virtual void serializePlatformData(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                     QPFileInfo& info, const QPTagItem& item);
  virtual void serializeStateData(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                  QPFileInfo& info, const QPTagItem& item);
  virtual void serializeCalcList(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                 QPFileInfo& info, const QPTagItem& item);
  virtual void serializeMacCarbonPrintInfo(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                           QPFileInfo& info, const QPTagItem& item);
  virtual void serializeExtendedColorData(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                          QPFileInfo& info, const QPTagItem& item);
  virtual void serializePantoneColorData(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                         QPFileInfo& info, const QPTagItem& item);
  virtual void serializeLinkData(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td,
                                 QPFileInfo& info, const QPTagItem& item);

 protected:
  // Hands one entry to the section operation of its id; unknown ids do
  // nothing. Tag 16 (link locations) has no operation slot of its own and
  // is translated here.
  void DispatchSection(QPStream& src, QPStream& dst, V4NoteBookData& nb, TranslationData& td, QPFileInfo& info,
                       const QPTagItem& item);

  // What the sheet section wrote, for the writer.
  int16_t sheetsWritten_ = 0;
  // The number of drawings the drawing section translated.
  int16_t drawingsWritten_ = 0;
};

// The old Mac file: the notebook record reads the rest of the file itself.
// src stands after the file header and the first block header.
class MFileToMacMemSequencer : public Sequencer {
 public:
  void TranslateIn(QPStream& src, QPStream& dst, TranslationData& td, QPFileInfo& info) override;
};

// The Windows 5.0 file, from the start of its "Contents" stream.
class PFileToMacMemSequencer : public Sequencer {
 public:
  Header* GetHeader() override { return &pHeader_; }
  const PFileHeader& GetPFileHeader() const { return pHeader_; }
  void TranslateIn(QPStream& src, QPStream& dst, TranslationData& td, QPFileInfo& info) override;
  // Translates one section. sheetDataMark is shared by the calls of one
  // read: where the sheet section begins once the notebook is read.
  virtual void HandleTag(const QPTagItem& item, V4NoteBookData& nb, QPStream& src, QPStream& dst,
                         TranslationData& td, int32_t& sheetDataMark, QPFileInfo& info);

 protected:
  // The walk shared with the common file, over entries already read.
  void ReadSections(const std::vector<QPTagItem>& items, QPStream& src, QPStream& dst, TranslationData& td,
                    QPFileInfo& info);

 private:
  PFileHeader pHeader_;
};

// The common file (versions 6 and 7), from the start of "Contents".
class CommonFToMacMemSequencer : public PFileToMacMemSequencer {
 public:
  Header* GetHeader() override { return &cHeader_; }
  const CommonFileHeader& GetCommonFileHeader() const { return cHeader_; }
  void TranslateIn(QPStream& src, QPStream& dst, TranslationData& td, QPFileInfo& info) override;
  // Tags 13 to 17 here, each only when its section is not empty; every
  // other id as the Windows 5.0 file has it.
  void HandleTag(const QPTagItem& item, V4NoteBookData& nb, QPStream& src, QPStream& dst, TranslationData& td,
                 int32_t& sheetDataMark, QPFileInfo& info) override;

 private:
  CommonFileHeader cHeader_;
};

// Mac memory into a common file. src is the memory stream over the
// notebook handle, dst the file stream standing after the provisional tag
// list; the sections follow in tag order.
class MacMemToCommonFSequencer : public Sequencer {
 public:
  // It only writes: reading with it throws kErrNeverCalled, and neither
  // stream is touched.
  void TranslateIn(QPStream& src, QPStream& dst, TranslationData& td, QPFileInfo& info) override;
  void TranslateOut(QPStream& src, QPStream& dst, TranslationData& td, CommonFileHeader& header,
                    QPTagList& tags) override;

  int16_t GetSheetsWritten() const { return sheetsWritten_; }
  // The number of drawings the drawing section wrote; the header's drawing
  // count is patched with it.
  int16_t GetDrawingsWritten() const { return drawingsWritten_; }
  int32_t GetSheetCountMark() const { return sheetCountMark_; }
  int32_t GetSheetRecordCountMark() const { return sheetRecordCountMark_; }

 private:
  int32_t sheetCountMark_ = 0;
  int32_t sheetRecordCountMark_ = 0;
};

}  // namespace QPIO
