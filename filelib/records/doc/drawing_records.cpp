// Drawing records, the other-info record and its link, and the dummy block.
#include "filelib/records/doc/drawing_records.h"

#include <cstring>

#include "filelib/core/errors.h"
#include "filelib/core/memory.h"
#include "filelib/files/file_blocks.h"
#include "filelib/streams/memory_streams.h"

namespace QPIO {

namespace {

bool IsMacForm(const VPRInfo& v) { return v.IsMFile() || v.IsMacMem(); }

int32_t DrawingNameBytes(const VPRInfo& v) {
  if (v.IsWinMem()) return 128;
  if (v.IsMFile()) return 32;
  return 64;  // Mac memory, Windows 5.0 file
}

}  // namespace

// --- marked handle slot --------------------------------------------------------

QPStream& operator<<(QPStream& s, const NoSaveHandle<ZeroIfZero>& h) {
  uint32_t v = ZeroIfZero::DoZero(h.ref);
  s.WriteBlock(&v, 4);
  return s;
}

QPStream& operator>>(QPStream& s, NoSaveHandle<ZeroIfZero>& h) {
  uint32_t stored;
  s.ReadBlock(&stored, 4);
  h.ref = ZeroIfZero::DoZero(stored);
  return s;
}

// --- other-info record -----------------------------------------------------------

QPStream& operator>>(QPStream& s, OtherDrawDataClass::data& d) {
  d = OtherDrawDataClass::data();
  const bool mac = IsMacForm(s.GetVPRInfo());
  s.BeginStructIO(4);
  if (!mac) s >> d.word134;
  for (int16_t& w : d.words) s >> w;
  for (int8_t& b : d.bytes) s >> b;
  s >> d.selectionGraphic >> d.selectionText >> d.currentGraphic >> d.currentText;
  if (mac) s >> d.word134;
  for (NoSaveHandle<ZeroAlways>& h : d.unsaved) s >> h;
  s >> d.word148 >> d.word150 >> d.marked >> d.word156;
  if (mac) {
    s.BeginArrayIO(1);
    s >> d.lastBytes[0] >> d.lastBytes[1];
    s.EndArrayIO();
  } else {
    s >> d.winWord >> d.winUnsaved >> d.winLong;
    s.BeginArrayIO(4);
    for (int32_t& v : d.winLongs) s >> v;
    s.EndArrayIO();
  }
  s.EndStructIO();
  return s;
}

QPStream& operator<<(QPStream& s, const OtherDrawDataClass::data& d) {
  if (!s.DataOutput()) return s;
  const bool mac = IsMacForm(s.GetVPRInfo());
  s.BeginStructIO(4);
  if (!mac) s << d.word134;
  for (int16_t w : d.words) s << w;
  for (int8_t b : d.bytes) s << b;
  s << d.selectionGraphic << d.selectionText << d.currentGraphic << d.currentText;
  if (mac) s << d.word134;
  for (const NoSaveHandle<ZeroAlways>& h : d.unsaved) s << h;
  s << d.word148 << d.word150 << d.marked << d.word156;
  if (mac) {
    s.BeginArrayIO(1);
    s << d.lastBytes[0] << d.lastBytes[1];
    s.EndArrayIO();
  } else {
    s << d.winWord << d.winUnsaved << d.winLong;
    s.BeginArrayIO(4);
    for (int32_t v : d.winLongs) s << v;
    s.EndArrayIO();
  }
  s.EndStructIO();
  return s;
}

void OtherDrawDataClass::Translate(QPStream& src, QPStream& dst, TranslationData&) {
  data d;
  src >> d;
  dst << d;
}

// --- other-info link ---------------------------------------------------------------

namespace {

[[noreturn]] void ThrowMemoryError() {
  OSErr err = mem::LastError();
  LException::Throw(err ? int32_t(err) : int32_t(kMemFullErr));
}

// A null slot read from a file: an empty block of the link's type may still
// stand here and is consumed; anything else is left for the next reader.
void ConsumeEmptyBlock(HandleLink& link, QPStream& src, TranslationData& td, int16_t blockType) {
  const int32_t pos = src.GetMarker();
  const bool firstBlockSeen = FileBlockClass::IsFirstBlockProcessed();
  const mem::OwnedHandle scratch = QPIOOwnedHandle(QPIONewHandle(0));
  if (!scratch) ThrowMemoryError();
  BlockInfo block;
  bool opened = false;
  try {
    QPStream* sub = src.CreateReadStreamForHandle(scratch.Get(), link.sourceLink, block, blockType, td);
    opened = true;
    src.Finalize(sub, link.sourceLink, blockType, td);
  } catch (const LException&) {
  }
  const int32_t size = block.GetBlockSize();
  if (opened && block.GetBlockIsValid() && size < 1 && size != -1) return;
  src.SetMarker(pos, kFromStart);
  if (!firstBlockSeen) FileBlockClass::ResetFirstBlockProcessed();
}

}  // namespace

void LinkHandle<OtherDrawDataClass>::TranslateHandle(QPStream& src, QPStream& dst, TranslationData& td,
                                                     int16_t blockType) {
  if (!handle) {
    if (src.IsFileBased()) ConsumeEmptyBlock(*this, src, td, blockType);
    return;
  }
  const bool fileSource = src.IsFileBased();
  const int32_t headerStart = src.GetMarker();
  BlockInfo block;
  QPStream* in = nullptr;
  QPStream* out = nullptr;
  int32_t bodyStart = 0;
  try {
    in = src.CreateReadStreamForHandle(handle, sourceLink, block, blockType, td);
    bodyStart = in->GetMarker();
    out = dst.CreateWriteStreamForHandle(handle, destinationLink, blockType, td);
    const int32_t size = block.GetBlockSize();
    if (size != 0) {
      OtherDrawDataClass().Translate(*in, *out, td);
      if (fileSource && size > 0 && in->GetMarker() - bodyStart > size) LException::Throw(kErrBadStoredSize);
    }
  } catch (const LException&) {
    // The drawing goes on without its other-info record; a memory
    // destination gets an empty one rather than half a record.
    handle = nullptr;
    if (!out) out = dst.CreateWriteStreamForHandle(handle, destinationLink, blockType, td);
    if (QPHandleStream* memory = dynamic_cast<QPHandleStream*>(out)) {
      memory->SetMarker(0, kFromStart);
      if (memory->GetLength() > 0) memory->SetDataHandle(QPIONewHandle(0));
    }
    if (fileSource && !in) src.SetMarker(headerStart, kFromStart);
  }
  // A file source stands at the end of the record's block, whatever the
  // record read of it.
  if (fileSource && in && block.GetBlockSize() >= 0) in->SetMarker(bodyStart + block.GetBlockSize(), kFromStart);
  if (in) src.Finalize(in, sourceLink, blockType, td);
  if (out) dst.Finalize(out, destinationLink, blockType, td);
}

// --- drawing record -------------------------------------------------------------------

void SetDrawingNameInput(StringArrayClass& name, const VPRInfo& v) {
  if (v.IsCommonFile()) name.SetInputParamsForCommonFile();
  else name.SetInputParams(DrawingNameBytes(v), v.IsWinMem() ? 2 : 1, kStringLengthPrefixed);
}

void SetDrawingNameOutput(StringArrayClass& name, const VPRInfo& v) {
  if (v.IsCommonFile()) name.SetOutputParamsForCommonFile();
  else name.SetOutputParams(true, DrawingNameBytes(v), v.IsWinMem() ? 2 : 1, kStringLengthPrefixed);
}

QPStream& operator>>(QPStream& s, NewDrawingsClass::data& d) {
  const VPRInfo& v = s.GetVPRInfo();
  s.BeginStructIO(4);
  s >> d.flags;
  Handle window;
  s >> window;  // 4 raw bytes
  d.window = v.IsRepresentationMemory() ? window.ref : 0;
  s >> d.rect >> d.elements >> d.otherInfo >> d.name >> d.unsaved >> d.word90 >> d.id >> d.point >> d.windowState;
  s.BeginArrayIO(1);
  for (int8_t& b : d.bytes) s >> b;
  s.EndArrayIO();
  if (!IsMacForm(v)) s >> d.winValue;
  else d.winValue = 0;
  s.EndStructIO();
  return s;
}

// The window is written to files as 0; the window state slot always as
// 0xFFFFFFFF (the handle goes to the caller through the handle data).
QPStream& operator<<(QPStream& s, const NewDrawingsClass::data& d) {
  if (!s.DataOutput()) return s;
  const VPRInfo& v = s.GetVPRInfo();
  s.BeginStructIO(4);
  s << d.flags << Handle(v.IsRepresentationMemory() ? d.window : 0u);
  s << d.rect << d.elements << d.otherInfo << d.name << d.unsaved << d.word90 << d.id << d.point;
  s << uint32_t(0xFFFFFFFFu);
  s.BeginArrayIO(1);
  for (int8_t b : d.bytes) s << b;
  s.EndArrayIO();
  if (!IsMacForm(v)) s << d.winValue;
  s.EndStructIO();
  return s;
}

void NewDrawingsClass::Translate(QPStream& src, QPStream& dst, TranslationData& td) {
  std::shared_ptr<NewDrawingsHandleData> unused;
  Translate(unused, src, dst, td);
}

void NewDrawingsClass::Translate(std::shared_ptr<NewDrawingsHandleData>& out, QPStream& src, QPStream& dst,
                                 TranslationData& td) {
  const VPRInfo& sv = src.GetVPRInfo();
  const VPRInfo& dv = dst.GetVPRInfo();
  data d;
  SetDrawingNameInput(d.name, sv);
  SetDrawingNameOutput(d.name, dv);
  src >> d;

  out = std::make_shared<NewDrawingsHandleData>();
  NewDrawingsHandleData& h = *out;

  if (sv.IsWin50File() && d.name.GetInputStringBytes() >= 63 && std::strlen(d.name.GetString()) < 63)
    d.name.ResetInputStringBytes();

  // A drawing read from a file is shown in the document window of this
  // translation; the file's window reference meant nothing here.
  if (sv.IsRepresentationFile() && dv.IsRepresentationMemory()) d.window = td.documentWindow;

  if (sv.IsWinFile() && sv.IsVersionSameOrNewerThan(5) && dv.IsMacMem()) {
    if (sv.IsVersionSameOrNewerThan(6) && (uint16_t(d.flags) & (kDrawingWindowsOnly1 | kDrawingWindowsOnly2)))
      h.notKept = true;
    else if (d.name.IsEqualTo("Blank Background", 17) || d.name.IsEqualTo("Blank Layout", 13))
      h.notKept = true;
  }
  if (!h.notKept) dst << d;

  h.elements = d.elements;
  h.otherInfo = d.otherInfo;
  h.windowState = d.windowState;
  h.window = d.window;
}

// --- dummy block -------------------------------------------------------------------------

void SkipOrPadBlock(bool read, bool write, LinkInfo& readLink, LinkInfo& writeLink, QPStream& src, QPStream& dst,
                    TranslationData& td, int16_t blockType, int32_t length) {
  Handle none(nullptr);
  BlockInfo block;
  QPStream* in = nullptr;
  QPStream* out = nullptr;
  if (read) in = src.CreateReadStreamForHandle(none, readLink, block, blockType, td);
  if (write) out = dst.CreateWriteStreamForHandle(none, writeLink, blockType, td);
  if (in) in->SetMarker(length, kFromMark);
  if (out) out->WritePadBytes(length);
  if (in) src.Finalize(in, readLink, blockType, td);
  if (out) dst.Finalize(out, writeLink, blockType, td);
}

}  // namespace QPIO
