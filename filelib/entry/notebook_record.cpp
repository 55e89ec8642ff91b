// The notebook record: its three stored parts and the fixed region between
// them.
#include "filelib/entry/notebook_record.h"

#include <cstring>

#include <memory>
#include <vector>

#include "filelib/charts/chart_list.h"
#include "filelib/charts/format_adapters.h"
#include "filelib/core/errors.h"
#include "filelib/records/basic_values.h"
#include "filelib/records/doc/colour_font_tables.h"
#include "filelib/records/doc/draw_blocks.h"
#include "filelib/records/doc/mac_sheet_records.h"
#include "filelib/translate/stored_size.h"

namespace QPIO {

namespace {

// Carries the notebook head from one stream to another through a single record: each reader fills
// it and the matching writer sends the same fields out in the destination's form. Translate runs
// the steps in stored order, pre block, XDrawings, extra data, post block. The pre-block calls
// open a struct that the post-block calls close, so on a stream they belong together and in that
// order. From an old Mac file into Mac memory the same call goes on with the sheets and the linked
// blocks, while for the tagged forms it stops after the head.
bool IsMacForm(const VPRInfo& v) { return v.IsMFile() || v.IsMacMem(); }
bool IsWinForm(const VPRInfo& v) { return v.IsWin50File() || v.IsWinMem(); }
bool HasPageFormats(const VPRInfo& v) { return v.IsRepresentationMemory() || v.IsCommonFile(); }

// The width in bytes of the stored name field. A common file must not come here: NameInput and
// NameOutput branch off for it first, and it would otherwise fall through to 32.
int32_t NameBytes(const VPRInfo& v) {
  if (v.IsWinMem()) return 128;
  if (v.IsWin50File()) return 64;
  return 32;  // Mac memory, old Mac file
}

void NameInput(StringArrayClass& name, const VPRInfo& v) {
  if (v.IsCommonFile()) name.SetInputParamsForCommonFile();
  else name.SetInputParams(NameBytes(v), v.IsWinMem() ? 2 : 1, kStringLengthPrefixed);
}

void NameOutput(StringArrayClass& name, const VPRInfo& v) {
  if (v.IsCommonFile()) name.SetOutputParamsForCommonFile();
  else name.SetOutputParams(true, NameBytes(v), v.IsWinMem() ? 2 : 1, kStringLengthPrefixed);
}

template <class Adapter>
void TranslateList(HandleLink& link, QPStream& src, QPStream& dst, TranslationData& td, int16_t blockType) {
  TranslateLinkedList(link, src, dst, td, blockType, [](QPStream& s, QPStream& d, TranslationData& t) {
    ListClass<Adapter>().Translate(s, d, t);
  });
}

// The stored size of one sheet record in the source's form, measured on
// an empty record.
int32_t StoredSheetSize(const QPStream& src) {
  MSheetDataClass::data sheet;
  // Input and output are both set to the source's form, because the name's width is part of the
  // size being measured.
  SetSheetNameInput(sheet.name, src.GetVPRInfo());
  SetSheetNameOutput(sheet.name, src.GetVPRInfo());
  return StreamUtils::GetSizeForAlignment(sheet, src.GetTranslationParams(), src.GetVPRInfo());
}

// Every sheet record, then every sheet's linked blocks, in file order.
void TranslateSheets(int16_t sheetCount, QPStream& src, QPStream& dst, TranslationData& td) {
  // Multiplied in 64 bits, so a large count cannot wrap. With records of 100 bytes and 250 bytes
  // left, 3 sheets need 300 and throw, while 2 go on. The linked blocks are not counted, so this
  // is a lower bound, tested before anything is allocated per sheet.
  const int64_t remaining = int64_t(src.GetLength()) - src.GetMarker();
  if (int64_t(sheetCount) * StoredSheetSize(src) > remaining)
    LException::Throw(kErrBadStoredSize, "Sheet count beyond the end of the file");
  std::vector<std::shared_ptr<MSheetDataClass::privateHandleData>> sheets(static_cast<size_t>(sheetCount));
  MSheetDataClass sheet;
  // The first pass must finish before the second starts: the file holds all the records together,
  // and mixing the passes would read linked blocks as sheet records. The handles gathered here are
  // what the second pass works from.
  for (auto& handles : sheets) sheet.Translate(handles, src, dst, td);
  for (auto& handles : sheets) sheet.TranslateHandles(handles, src, dst, td);
}

// Reads the next block header and passes over its content.
void SkipBlock(QPStream& src, TranslationData& td) {
  LinkInfo link;
  BlockInfo block;
  QPStream* in = src.CreateReadStreamForHandle(Handle(nullptr), link, block, -1, td);
  // Moves from the current position by the block's own size; a size of 0 or less leaves the marker
  // alone. Finalize then takes back the stream and the link that the create call was given.
  if (block.GetBlockSize() > 0) in->SetMarker(block.GetBlockSize(), kFromMark);
  src.Finalize(in, link, -1, td);
}

}  // namespace

QPStream& operator>>(QPStream& s, PageFormatRecord& p) {
  s.BeginStructIO(2);
  for (int16_t& w : p.words) s >> w;
  s >> p.landscape >> p.last;
  s.EndStructIO();
  // A negative last word is taken as 0, so a stored -1 becomes 0 in the record. The writer makes
  // no such change.
  if (p.last < 0) p.last = 0;
  return s;
}

QPStream& operator<<(QPStream& s, const PageFormatRecord& p) {
  // Returns before the struct is opened, so begin and end stay balanced when nothing is written.
  if (!s.DataOutput()) return s;
  s.BeginStructIO(2);
  for (int16_t w : p.words) s << w;
  s << p.landscape << p.last;
  s.EndStructIO();
  return s;
}

V4NoteBookData::data::data() {}

void V4NoteBookData::ReadPre_1740_DataBlock(QPStream& s) {
  data& d = record;
  const VPRInfo& v = s.GetVPRInfo();
  s.BeginStructIO(4);  // stays open until the end of the post block
  s >> d.notebookName >> d.notebookFlags >> d.notebookRect;
  s.BeginStructIO(2);
  s >> d.notebookToken[0] >> d.notebookToken[1];
  s.EndStructIO();
  s >> d.colorTableHandle >> d.gatherList >> d.chartList >> d.unsavedHandle1;
  // The Windows forms have no slot for the calc list. Reading one here would shift notebookWord1
  // and drawingCount, which follow it.
  if (IsWinForm(v)) d.calcList.handle = nullptr;
  else s >> d.calcList;
  // The calc list never travels from a memory image through this link.
  if (v.IsRepresentationMemory()) d.calcList.handle = nullptr;
  s >> d.notebookWord1 >> d.drawingCount;
}

void V4NoteBookData::WritePre_1740_DataBlock(QPStream& s) {
  data& d = record;
  const VPRInfo& v = s.GetVPRInfo();
  // Done before the output test, so the record loses its calc list even when nothing is written. A
  // common file still gets the slot, holding null; the Windows forms get none.
  if (!v.IsMacMem()) d.calcList.handle = nullptr;
  if (!s.DataOutput()) return;
  s.BeginStructIO(4);
  s << d.notebookName << d.notebookFlags << d.notebookRect;
  s.BeginStructIO(2);
  s << d.notebookToken[0] << d.notebookToken[1];
  s.EndStructIO();
  s << d.colorTableHandle << d.gatherList << d.chartList << d.unsavedHandle1;
  if (!IsWinForm(v)) s << d.calcList;
  s << d.notebookWord1 << d.drawingCount;
}

void V4NoteBookData::ReadXDrawings(QPStream& s) {
  data& d = record;
  s.BeginStructIO(4);
  s >> d.xFlags;
  int32_t n = 4;
  int32_t err = s.GetBytes(d.xWindow, n);  // copied as it stands
  if (err) LException::Throw(err);
  s >> d.xRect >> d.xElementTable >> d.xOtherDrawData;
  s.BeginArrayIO(1);
  for (uint8_t& c : d.xText) s >> c;
  s.EndArrayIO();
  s >> d.xHandle;
  s.EndStructIO();
}

// Must keep the field order of ReadXDrawings. What it writes counts towards the 1740 bytes that
// Translate fills up afterwards.
void V4NoteBookData::WriteXDrawings(QPStream& s) {
  const data& d = record;
  if (!s.DataOutput()) return;
  s.BeginStructIO(4);
  s << d.xFlags;
  int32_t n = 4;
  int32_t err = s.PutBytes(d.xWindow, n);
  if (err) LException::Throw(err);
  s << d.xRect << d.xElementTable << d.xOtherDrawData;
  s.BeginArrayIO(1);
  for (uint8_t c : d.xText) s << c;
  s.EndArrayIO();
  s << d.xHandle;
  s.EndStructIO();
}

void V4NoteBookData::ReadPost_1740_DataBlock(QPStream& s) {
  data& d = record;
  const VPRInfo& v = s.GetVPRInfo();
  s >> d.notebookWord2 >> d.unsavedHandle2 >> d.unsavedHandle3 >> d.colorList >> d.unsavedHandle4 >>
      d.unsavedHandle5 >> d.fontTable >> d.sheetRecordCount >> d.sheetCount >> d.nextSheetID >> d.frontSheetID >>
      d.currentSheetIndex;
  // The two layouts differ in order as well as content: the Mac forms put the link list before the
  // draw array, the others, the common file among them, put it behind and add two unsaved slots.
  if (IsMacForm(v)) {
    s >> d.linkList >> d.drawArray >> d.blindData >> d.drawingTable >> d.windowData;
  } else {
    s >> d.drawArray >> d.linkList >> d.unsavedHandle6 >> d.unsavedHandle7 >> d.drawingTable >> d.windowData;
    d.blindData.handle = nullptr;  // not stored in these forms
  }
  if (HasPageFormats(v)) {
    s >> d.pageFormatRecord1 >> d.pageFormatRecord2;
    // A first word of 0 marks the second format as empty, and the whole record is replaced, its
    // landscape flag included.
    if (d.pageFormatRecord2.words[0] == 0) d.pageFormatRecord2 = d.pageFormatRecord1;
  }
  s.EndStructIO();
}

void V4NoteBookData::WritePost_1740_DataBlock(QPStream& s) {
  const data& d = record;
  const VPRInfo& v = s.GetVPRInfo();
  if (!s.DataOutput()) return;
  s << d.notebookWord2 << d.unsavedHandle2 << d.unsavedHandle3 << d.colorList << d.unsavedHandle4
    << d.unsavedHandle5 << d.fontTable;
  // Each mark is taken just before its count goes out, so that the count can be rewritten there
  // later. Without data output this is never reached and the marks keep their former values, 0 in
  // a new object.
  sheetRecordCountMark = s.GetAlignedMarkForSize(2);
  s << d.sheetRecordCount;
  sheetCountMark = s.GetAlignedMarkForSize(2);
  s << d.sheetCount << d.nextSheetID << d.frontSheetID << d.currentSheetIndex;
  // The window blocks travel in the draw-array section, never through this
  // slot: a file holds none there, also when the notebook still holds the
  // window block array a read left it, so that a notebook read and saved
  // unchanged keeps the bytes of its record.
  const LinkValue<Handle> noDrawArray;
  const LinkValue<Handle>& drawArray = v.IsRepresentationFile() ? noDrawArray : d.drawArray;
  if (IsMacForm(v)) {
    s << d.linkList << drawArray << d.blindData << d.drawingTable << d.windowData;
  } else {
    s << drawArray << d.linkList << d.unsavedHandle6 << d.unsavedHandle7 << d.drawingTable << d.windowData;
  }
  if (HasPageFormats(v)) s << d.pageFormatRecord1 << d.pageFormatRecord2;
  s.EndStructIO();
}

void V4NoteBookData::Translate(QPStream& src, QPStream& dst, TranslationData& td) {
  const VPRInfo sv = src.GetVPRInfo();
  const VPRInfo dv = dst.GetVPRInfo();
  data& d = record;

  // Has to come before the pre block is read, since the name is its first field.
  NameInput(d.notebookName, sv);
  ReadPre_1740_DataBlock(src);
  const int32_t srcRegion = src.GetMarker();
  ReadXDrawings(src);

  NameOutput(d.notebookName, dv);
  if (sv.IsWin50File() && dv.IsMacMem()) {
    // A Windows 5.0 notebook counts its two blank drawings, which memory
    // does not keep; a notebook counting fewer keeps none, never a
    // negative count.
    d.drawingCount = int16_t(d.drawingCount < 2 ? 0 : d.drawingCount - 2);
  }
  WritePre_1740_DataBlock(dst);
  const int32_t dstRegion = dst.GetMarker();
  WriteXDrawings(dst);

  src >> d.extra;
  dst << d.extra;

  // Counted from the end of the pre block, not from where the extra data stopped: with the pre
  // block ending at 100, the post block is read from 1840.
  src.SetMarker(srcRegion + kRegionBytes, kFromStart);
  if (dst.DataOutput()) {
    // Pads the destination to the same fixed length. If the region began at 100 and the marker is
    // at 1500, 1400 bytes are written and 340 follow as padding. A negative rest means the fields
    // overran the region, and the post block could no longer stand at its place.
    const int32_t rest = kRegionBytes - (dst.GetMarker() - dstRegion);
    if (rest < 0) LException::Throw(kErrStreamPosition);
    if (rest > 0) dst.WritePadBytes(rest);
  }

  ReadPost_1740_DataBlock(src);
  // Tested before the post block is written and before the count sizes anything in
  // TranslateSheets.
  if (d.sheetCount < 1) LException::Throw(kErrNoSheets, "Sheet handles less than 1");
  if (sv.IsCommonFile() || sv.IsWin50File() || dv.IsCommonFile()) {
    WritePost_1740_DataBlock(dst);  // the sequencer translates the rest tag by tag
  } else if (sv.IsMFile() && dv.IsMacMem()) {
    WritePost_1740_DataBlock(dst);
    TranslateSheets(d.sheetCount, src, dst, td);
    TranslateHandles(d, d.extra, src, dst, td);
  } else if (sv.IsMFile() && dv.IsWinMem()) {
    LException::Throw(kErrNeverCalled, "An old Mac file is read into Mac memory only");
  }
}

void V4NoteBookData::TranslateHandles(data& d, V4DocumentExtraData::data& extra, QPStream& src, QPStream& dst,
                                      TranslationData& td) {
  // From here on each step starts where the one before left the source, so the order of the calls
  // is the file's order and cannot be changed.
  TranslateLinkedRecord(d.colorList, src, dst, td, 16, [](QPStream& s, QPStream& t, TranslationData& c) {
    AColorListClass().Translate(s, t, c);
  });
  TranslateList<LinkClassAdapter>(d.linkList, src, dst, td, 17);
  TranslateList<GatherAdapter>(d.gatherList, src, dst, td, 3);
  TranslateList<ChartClassAdapter>(d.chartList, src, dst, td, 4);
  V4DocumentExtraData::TranslatePrintDataHandles(extra, src, dst, td);
  const VPRInfo& sv = src.GetVPRInfo();
  if (sv.IsMFile() && dst.GetVPRInfo().IsWinMem()) {
    // The block must still be passed over, or the draw arrays would be read from the start of the
    // calc list.
    SkipBlock(src, td);  // the calc list is not carried into Windows memory
  } else if (sv.IsMFile() || sv.IsMacMem()) {
    TranslateList<FormulaTokensAdapter>(d.calcList, src, dst, td, 13);
  }
  WinBlockDrawSequencer::Translate(d.drawArray, d.drawingTable, d.drawingCount, src, dst, td);
  FontsSequencer::Translate(d.fontTable, 0, src, dst, td);
  d.blindData.TranslateHandle(src, dst, td, 20);
  V4DocumentExtraData::TranslateHandles(extra, src, dst, td);
}

void V4NoteBookData::TranslateDrawArrays(QPStream& src, QPStream& dst, TranslationData& td) {
  // Takes the drawing count from the record, so the head must have been read into it first.
  WinBlockDrawSequencer::Translate(record.drawArray, record.drawingTable, record.drawingCount, src, dst, td);
}

}  // namespace QPIO
