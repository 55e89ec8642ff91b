// Document extra data: the field order of each stored form, the print steps
// that carry the linked print records and print objects, and the old Mac
// file's trailing step.
#include "filelib/records/doc/extra_data.h"

#include "filelib/core/errors.h"
#include "filelib/records/doc/colour_font_tables.h"
#include "filelib/records/doc/document_layouts.h"
#include "filelib/records/doc/drawing_records.h"
#include "platform/files/files.h"

namespace QPIO {

namespace {

// The common file is neither a Mac nor a Windows form under these two tests, so code that branches
// on them must give it a case of its own or let it fall to the else branch.
bool IsMacForm(const VPRInfo& v) { return v.IsMFile() || v.IsMacMem(); }
bool IsWinForm(const VPRInfo& v) { return v.IsWin50File() || v.IsWinMem(); }

// The caller keeps count within N, since the loop doesn't check it. A smaller count leaves the
// remaining entries as they were.
template <class T, size_t N>
void ReadArray(QPStream& s, T (&a)[N], int32_t count = int32_t(N)) {
  for (int32_t i = 0; i < count; i++) s >> a[i];
}
template <class T, size_t N>
void WriteArray(QPStream& s, const T (&a)[N], int32_t count = int32_t(N)) {
  for (int32_t i = 0; i < count; i++) s << a[i];
}

// Must run before the title is extracted, because it tells the title how its stored bytes are laid
// out. Characters are 2 bytes wide in Windows memory and 1 byte in the other fixed-array forms.
void TitleInput(StringArrayClass& title, const VPRInfo& v) {
  if (v.IsCommonFile()) {
    title.SetInputParamsForCommonFile();
    return;
  }
  title.SetInputParams(StringArrayClass::CalculateIOBytesForFixedArray(512, 256, 256, 256, v),
                       v.IsWinMem() ? 2 : 1, kStringLengthPrefixed);
}

void TitleOutput(StringArrayClass& title, const VPRInfo& v) {
  if (v.IsCommonFile()) {
    title.SetOutputParamsForCommonFile();
    return;
  }
  title.SetOutputParams(true, StringArrayClass::CalculateIOBytesForFixedArray(512, 256, 256, 256, v),
                        v.IsWinMem() ? 2 : 1, kStringLengthPrefixed);
}

}  // namespace

// --- creation stamp and page size ----------------------------------------------

QPStream& operator>>(QPStream& s, DocSerialNumberClass::data& d) {
  s.BeginStructIO(4);
  s >> d.creationSeconds >> d.creationTicks;
  s.EndStructIO();
  return s;
}

QPStream& operator<<(QPStream& s, const DocSerialNumberClass::data& d) {
  // Returning ahead of BeginStructIO keeps the Begin and End calls paired when the stream takes no
  // data.
  if (!s.DataOutput()) return s;
  s.BeginStructIO(4);
  s << d.creationSeconds << d.creationTicks;
  s.EndStructIO();
  return s;
}

void DocSerialNumberClass::Translate(QPStream& src, QPStream& dst, TranslationData&) {
  data d;
  src >> d;
  dst << d;
}

QPStream& operator>>(QPStream& s, PageSizeRecClass::data& d) {
  s.BeginStructIO(4);
  s >> d.pageByte1 >> d.pageByte2 >> d.pageWord1 >> d.pageWord2 >> d.pageWord3;
  s.BeginStructIO(4);
  s >> d.pageExtent[0] >> d.pageExtent[1];
  s.EndStructIO();
  s >> d.pagePair;
  s.EndStructIO();
  // A Windows 5.0 file holds the two 16-bit halves of this value in the opposite order. Stored
  // 0x00010002 becomes 0x00020001. The unsigned copy matters for negative values: 0xFFFF0002 gives
  // 0x0002FFFF, whereas an arithmetic right shift would fill the upper half with ones.
  if (s.GetVPRInfo().IsWin50File()) {
    const uint32_t p = uint32_t(d.pagePair);
    d.pagePair = int32_t(p << 16 | p >> 16);
  }
  return s;
}

QPStream& operator<<(QPStream& s, const PageSizeRecClass::data& d) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(4);
  s << d.pageByte1 << d.pageByte2 << d.pageWord1 << d.pageWord2 << d.pageWord3;
  s.BeginStructIO(4);
  s << d.pageExtent[0] << d.pageExtent[1];
  s.EndStructIO();
  s << d.pagePair;
  s.EndStructIO();
  return s;
}

void PageSizeRecClass::Translate(QPStream& src, QPStream& dst, TranslationData&) {
  data d;
  src >> d;
  dst << d;
}

// --- link locations -------------------------------------------------------------

void LinkLocationClass::Translate(QPStream& src, QPStream& dst, TranslationData& td) {
  TranslateRecord(DocumentRecordLayout("LinkLocationClass"), src, dst, td);
}

// --- the record ----------------------------------------------------------------

V4DocumentExtraData::data::data() {}

// One sequence serves the stored forms, with branches where they differ. A field moved or added
// here needs the same change in the writer below, or fields after it are read from the wrong
// place.
QPStream& operator>>(QPStream& s, V4DocumentExtraData::data& d) {
  const VPRInfo& v = s.GetVPRInfo();
  TitleInput(d.documentTitle, v);
  s.BeginStructIO(4);
  s >> d.serialNumber;
  ReadArray(s, d.docWord1_5);
  s >> d.lastDrawingID >> d.outlinerSheetID >> d.sorterSheetID;
  s >> d.printRecord[0] >> d.printRecord[1];
  // The position of the print header depends on the form. Windows forms keep it here after two
  // print records; the common file and Mac memory have five records here and the header at the
  // end; an M file stores five records and no header.
  if (IsWinForm(v)) s >> d.printHeader;
  if (v.IsMFile() || v.IsCommonFile() || v.IsMacMem()) s >> d.printRecord[2] >> d.printRecord[3] >> d.printRecord[4];
  s >> d.lastSheetID >> d.docWord6 >> d.pageSize >> d.masterTemplateID >> d.docWord7 >> d.unsaved1 >> d.unsaved2;
  ReadArray(s, d.docWord8_10);
  s.BeginStructIO(2);
  s >> d.sheetToken[0] >> d.sheetToken[1];
  s.EndStructIO();
  s >> d.unsaved3;
  // Mac forms store no word ahead of this text, so it is set to 72, which gives a later write to a
  // non-Mac form a value to put out. The other forms store the word and 16 entries, so text beyond
  // the sixteenth entry isn't carried into them.
  if (IsMacForm(v)) {
    d.textField1Word = 72;
    s.BeginArrayIO(1);
    ReadArray(s, d.textField1);
    s.EndArrayIO();
  } else {
    s >> d.textField1Word;
    s.BeginArrayIO(1);
    ReadArray(s, d.textField1, 16);
    s.EndArrayIO();
  }
  s >> d.docWord11;
  s.BeginArrayIO(1);
  ReadArray(s, d.textField2);
  s.EndArrayIO();
  s >> d.unsaved4 >> d.unsaved5 >> d.documentTitle;
  if (IsMacForm(v)) {
    s >> d.linkLocations >> d.extendedColors >> d.pantoneColors >> d.epsPdfData;
    // The links are read first, so that the stream moves past them, and then cleared, so that
    // files this old bring no colour or EPS/PDF links into the later steps.
    if (v.IsRepresentationFile() && v.IsVersionSameOrOlderThan(4)) {
      d.extendedColors.SetValue(nullptr);
      d.pantoneColors.handle = nullptr;
      d.epsPdfData.handle = nullptr;
    }
  } else if (v.IsCommonFile()) {
    s >> d.linkLocations >> d.extendedColors >> d.pantoneColors >> d.unsaved6;
  } else if (v.IsWin50File()) {
    // Forms without a given link set it to null, so nothing left in the record from before can be
    // taken for a link of this source.
    d.linkLocations.handle = nullptr;
    s >> d.extendedColors;
    d.pantoneColors.handle = nullptr;
    s >> d.unsaved6;
  } else {
    d.linkLocations.handle = nullptr;
    s >> d.extendedColors >> d.pantoneColors >> d.unsaved6;
  }
  if (v.IsCommonFile() || v.IsMacMem()) {
    s >> d.printHeader >> d.printSettings1 >> d.pageFormat1 >> d.printSettings2 >> d.pageFormat2;
  }
  s.EndStructIO();
  return s;
}

QPStream& operator<<(QPStream& s, const V4DocumentExtraData::data& d) {
  const VPRInfo& v = s.GetVPRInfo();
  // Set ahead of the output check, so the title gets the destination's layout even when no data is
  // written.
  TitleOutput(d.documentTitle, v);
  if (!s.DataOutput()) return s;
  s.BeginStructIO(4);
  s << d.serialNumber;
  WriteArray(s, d.docWord1_5);
  s << d.lastDrawingID;
  // The common file's sheet array keeps outliner and sorter sheets with
  // their IDs, so their IDs are kept too; a Windows 5.0 file has no such
  // sheets and says so with -1.
  if (v.IsWin50File()) s << int16_t(-1) << int16_t(-1);
  else s << d.outlinerSheetID << d.sorterSheetID;
  s << d.printRecord[0] << d.printRecord[1];
  if (IsWinForm(v)) s << d.printHeader;
  if (v.IsMFile() || v.IsCommonFile() || v.IsMacMem()) s << d.printRecord[2] << d.printRecord[3] << d.printRecord[4];
  s << d.lastSheetID << d.docWord6 << d.pageSize << d.masterTemplateID << d.docWord7 << d.unsaved1 << d.unsaved2;
  WriteArray(s, d.docWord8_10);
  s.BeginStructIO(2);
  s << d.sheetToken[0] << d.sheetToken[1];
  s.EndStructIO();
  s << d.unsaved3;
  if (IsMacForm(v)) {
    s.BeginArrayIO(1);
    WriteArray(s, d.textField1);
    s.EndArrayIO();
  } else {
    s << d.textField1Word;
    s.BeginArrayIO(1);
    WriteArray(s, d.textField1, 16);
    s.EndArrayIO();
  }
  s << d.docWord11;
  s.BeginArrayIO(1);
  WriteArray(s, d.textField2);
  s.EndArrayIO();
  s << d.unsaved4 << d.unsaved5 << d.documentTitle;
  if (IsMacForm(v)) {
    s << d.linkLocations << d.extendedColors << d.pantoneColors << d.epsPdfData;
  } else if (v.IsCommonFile()) {
    s << d.linkLocations << d.extendedColors << d.pantoneColors << d.unsaved6;
  } else if (v.IsWinMem()) {
    s << d.extendedColors << d.pantoneColors << d.unsaved6;
  } else {
    // The Windows 5.0 form holds no Pantone link: its reader takes none.
    s << d.extendedColors << d.unsaved6;
  }
  if (v.IsCommonFile() || v.IsMacMem()) {
    s << d.printHeader << d.printSettings1 << d.pageFormat1 << d.printSettings2 << d.pageFormat2;
  }
  s.EndStructIO();
  return s;
}

// Handles just the fixed part. The links stay in the member record after the write, and the steps
// below carry the blocks they refer to.
void V4DocumentExtraData::Translate(QPStream& src, QPStream& dst, TranslationData&) {
  src >> record;
  dst << record;
}

// What is carried depends on the source alone. An M file brings all five print records, a Windows
// 5.0 file brings two and the print header, and any other source brings the header only. The calls
// follow the field order of the record.
void V4DocumentExtraData::TranslatePrintDataHandles(data& d, QPStream& src, QPStream& dst, TranslationData& td) {
  const VPRInfo& v = src.GetVPRInfo();
  if (v.IsMFile() || v.IsWin50File()) {
    d.printRecord[0].TranslateHandle(src, dst, td, 7);
    d.printRecord[1].TranslateHandle(src, dst, td, 7);
  }
  if (v.IsMFile()) {
    for (int i = 2; i < 5; i++) d.printRecord[i].TranslateHandle(src, dst, td, 7);
  } else {
    d.printHeader.TranslateHandle(src, dst, td, 7);
  }
}

// The source form isn't tested here, although the reader fills these four links only from the
// common file and Mac memory.
void V4DocumentExtraData::TranslateCarbonPrintData(data& d, QPStream& src, QPStream& dst, TranslationData& td) {
  d.printSettings1.TranslateOpaqueData(src, dst, td, 34);
  d.pageFormat1.TranslateOpaqueData(src, dst, td, 34);
  d.printSettings2.TranslateOpaqueData(src, dst, td, 34);
  d.pageFormat2.TranslateOpaqueData(src, dst, td, 34);
}

void V4DocumentExtraData::TranslateHandles(data& d, QPStream& src, QPStream& dst, TranslationData& td) {
  TranslateLinkedList(d.linkLocations, src, dst, td, 28, [](QPStream& s, QPStream& t, TranslationData& c) {
    ListClass<SimpleAdapter<LinkLocationClass, StandardTranslateAPI>>().Translate(s, t, c);
  });
  // No field of the record belongs to this handle, yet it takes its turn between the link
  // locations and the colour tables.
  DummyHandle<ReadIfFile, WriteIfFile>().TranslateHandle(src, dst, td, 0, 0);
  // Files of older versions end before this group.
  if (src.GetMarker() >= src.GetLength() || !src.GetVPRInfo().IsPlatformMac()) return;
  // A source that ends partway through this group is accepted: what was translated before the end
  // stays, and the remaining steps are skipped.
  try {
    POCEColorSequencer::Translate(d.extendedColors, 0, src, dst, td);
    TranslateLinkedRecord(d.pantoneColors, src, dst, td, 31, [](QPStream& s, QPStream& t, TranslationData& c) {
      PantoneDataClass().Translate(s, t, c);
    });
    // The Windows memory form of the record has no field for this link, so its data is left out
    // there.
    if (!dst.GetVPRInfo().IsWinMem()) d.epsPdfData.TranslateHandle(src, dst, td, 32);
  } catch (const LException& e) {
    // The code is narrowed to 16 bits before the comparison. Any other error goes on to the caller
    // as the original exception.
    if (int16_t(e.GetErrorCode()) != files::kEofErr) throw;
  }
}

}  // namespace QPIO
