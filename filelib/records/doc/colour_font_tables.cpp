// Font table, extended colour table and Pantone table.
#include "filelib/records/doc/colour_font_tables.h"

#include <memory>

#include "filelib/core/errors.h"
#include "filelib/streams/memory_streams.h"
#include "filelib/streams/sub_stream.h"
#include "filelib/translate/stored_size.h"

namespace QPIO {

namespace {

bool IsMacForm(const VPRInfo& v) { return v.IsMFile() || v.IsMacMem(); }

EStructAlignment PackingOf(int32_t packValue) {
  switch (packValue) {
    case 0: return kPackingNone;
    case 4: return kPacking4;
    case 8: return kPacking8;
    default: return kPacking2;
  }
}

template <class T>
void Copy(QPStream& src, QPStream& dst) {
  T v = 0;
  src >> v;
  if (dst.DataOutput()) dst << v;
}

// One table block: a read side over the handle the link value holds and a
// write side whose Finalize stores the new handle at the link value's mark.
class TableBlock {
 public:
  TableBlock(LinkValue<Handle>& value, int16_t type, QPStream& src, QPStream& dst, TranslationData& td)
      : value_(value), type_(type), src_(src), dst_(dst), td_(td), in_(src), out_(dst) {}

  // No table to read: a memory source whose link holds no handle, or a
  // section of a Windows 5.0 or common file that holds no bytes (the
  // sequencers pass the section's length; it has no block to read).
  bool SourceIsAbsent(int32_t size) const {
    if (!src_.IsFileBased()) return !value_.GetValue();
    return size == 0 && src_.GetVPRInfo().IsWin50FileOrCommonFile();
  }
  // The absent table: no block in a file, a null handle in memory.
  void WriteAbsent() {
    QPHandleStream* memory = dynamic_cast<QPHandleStream*>(&dst_);
    if (memory && dst_.DataOutput()) memory->PutEmbeddedHandleAtMark(Handle(nullptr), value_.GetMark());
  }

  QPStream* OpenRead() {
    in_.Hold(src_.CreateReadStreamForHandle(value_.GetValue(), readLink_, block_, type_, td_));
    if (!in_) LException::Throw(kErrNoStream);
    if (src_.IsFileBased() && block_.GetBlockSize() >= 0) blockEnd_ = src_.GetMarker() + block_.GetBlockSize();
    return in_.Get();
  }
  QPStream* OpenWrite() {
    Handle none = nullptr;
    out_.Hold(dst_.CreateWriteStreamForHandle(none, writeLink_, type_, td_));
    if (!out_) LException::Throw(kErrNoStream);
    return out_.Get();
  }
  bool WriteOpen() const { return bool(out_); }
  const BlockInfo& Block() const { return block_; }

  // The byte count to translate: a block of the table's type, or any memory
  // handle, gives its own size; a headerless first block of a section and a
  // block of another type take the count given.
  int32_t StoredSize(int32_t given) const {
    if (!src_.IsFileBased() || block_.GetBlockIsValid()) return block_.GetBlockSize();
    return given;
  }
  // A file block whose header was read and whose body the table did not
  // take whole (another type, or a damaged table): the source goes on
  // behind it, so that the next block is read from its own header.
  void SkipToBlockEnd() {
    if (blockEnd_ >= 0 && src_.GetMarker() != blockEnd_) src_.SetMarker(blockEnd_, kFromStart);
  }
  bool HeaderRead() const { return blockEnd_ >= 0; }

  void Close() {
    if (in_) src_.Finalize(in_.Release(), readLink_, type_, td_);
    QPStream* out = out_.Release();
    writeLink_.SetMark(value_.GetMark());
    dst_.Finalize(out, writeLink_, type_, td_);
  }

 private:
  LinkValue<Handle>& value_;
  int16_t type_;
  QPStream& src_;
  QPStream& dst_;
  TranslationData& td_;
  LinkInfo readLink_, writeLink_;
  BlockInfo block_;
  SubStream in_, out_;  // deleted here when a failure kept them from Close
  int32_t blockEnd_ = -1;
};

}  // namespace

// --- font table ----------------------------------------------------------------

QPStream& operator>>(QPStream& s, FileFontListClass::data& d) {
  const int32_t pack = s.GetPackValue();
  const bool mac = IsMacForm(s.GetVPRInfo());
  d = FileFontListClass::data();
  s.SetPackValue(kPacking2);
  s.BeginStructIO(2);
  s.BeginArrayIO(1);
  for (int i = 0; i < (mac ? 64 : 62); i++) s >> d.name[i];
  s.EndArrayIO();
  if (!mac) s >> d.winWord;
  s >> d.documentFont >> d.systemFont;
  s.EndStructIO();
  s.SetPackValue(PackingOf(pack));
  return s;
}

QPStream& operator<<(QPStream& s, const FileFontListClass::data& d) {
  if (!s.DataOutput()) return s;
  const int32_t pack = s.GetPackValue();
  const bool mac = IsMacForm(s.GetVPRInfo());
  s.SetPackValue(kPacking2);
  s.BeginStructIO(2);
  s.BeginArrayIO(1);
  for (int i = 0; i < (mac ? 64 : 62); i++) s << d.name[i];
  s.EndArrayIO();
  if (!mac) s << d.winWord;
  s << d.documentFont << d.systemFont;
  s.EndStructIO();
  s.SetPackValue(PackingOf(pack));
  return s;
}

void FileFontListClass::Translate(QPStream& src, QPStream& dst, TranslationData&) {
  data d;
  src >> d;
  dst << d;
}

void FontsSequencer::TranslateFonts(int32_t size, QPStream& src, QPStream& dst, TranslationData& td) {
  const int32_t entry = StreamUtils::GetSizeForAlignment(FileFontListClass::data(), src.GetTranslationParams(),
                                                         src.GetVPRInfo());
  if (size < 0 || entry <= 0 || size % entry != 0) LException::Throw(kErrBadStoredSize);
  FileFontListClass font;
  for (int32_t i = 0; i < size / entry; i++) font.Translate(src, dst, td);
}

void FontsSequencer::Translate(LinkValue<Handle> fontTable, int32_t size, QPStream& src, QPStream& dst,
                               TranslationData& td) {
  TableBlock table(fontTable, 14, src, dst, td);
  if (table.SourceIsAbsent(size)) {
    table.WriteAbsent();
    return;
  }
  QPStream* in = table.OpenRead();
  QPStream* out = table.OpenWrite();
  const bool foreign = src.IsFileBased() && !table.Block().GetBlockIsValid() && table.HeaderRead();
  TranslateFonts(table.StoredSize(size), *in, *out, td);
  // An old Mac file gives no count of its own: a block of another type
  // there yields an empty table and is passed over.
  if (foreign && size == 0) table.SkipToBlockEnd();
  table.Close();
}

// --- extended colours ----------------------------------------------------------

void POCEColorSequencer::TranslatePOCEColorData(int32_t size, QPStream& src, QPStream& dst) {
  if (size == 0) return;
  if (size != 32 * 8) LException::Throw(kErrStreamPosition);
  for (int i = 0; i < 32; i++) {
    uint16_t v[4];
    for (uint16_t& x : v) src >> x;
    if (dst.DataOutput())
      for (uint16_t x : v) dst << x;
  }
}

void POCEColorSequencer::Translate(LinkValue<Handle> extendedColors, int32_t size, QPStream& src, QPStream& dst,
                                   TranslationData& td) {
  TableBlock table(extendedColors, 29, src, dst, td);
  if (table.SourceIsAbsent(size)) {
    table.WriteAbsent();
    return;
  }
  if (src.GetVPRInfo().IsMFile()) {
    // An old file's damaged table is dropped: the destination still gets
    // its block (empty, or as far as it was written), and the source goes
    // on behind the block, or where it stood when no header was there.
    const int32_t start = src.GetMarker();
    try {
      QPStream* in = table.OpenRead();
      if (!table.Block().GetBlockIsValid()) LException::Throw(kErrStreamPosition);
      QPStream* out = table.OpenWrite();
      TranslatePOCEColorData(table.Block().GetBlockSize(), *in, *out);
    } catch (const LException&) {
      if (!table.WriteOpen()) table.OpenWrite();
      if (table.HeaderRead()) table.SkipToBlockEnd();
      else src.SetMarker(start, kFromStart);
    }
    table.Close();
    return;
  }
  QPStream* in = table.OpenRead();
  QPStream* out = table.OpenWrite();
  TranslatePOCEColorData(table.StoredSize(size), *in, *out);
  table.Close();
}

// --- Pantone colours -----------------------------------------------------------

void PantoneColorClass::Translate(QPStream& src, QPStream& dst, TranslationData&) {
  BeginArrayIO(src, dst, 1);
  for (int i = 0; i < 64; i++) Copy<uint8_t>(src, dst);
  EndArrayIO(src, dst);
  BeginIO(src, dst, 2);
  for (int i = 0; i < 3; i++) Copy<uint16_t>(src, dst);
  EndIO(src, dst);
  BeginIO(src, dst, 2);
  for (int i = 0; i < 4; i++) Copy<uint16_t>(src, dst);
  EndIO(src, dst);
  Copy<uint16_t>(src, dst);
  Copy<uint16_t>(src, dst);
}

void PantoneDataClass::Translate(QPStream& src, QPStream& dst, TranslationData& td) {
  BeginIO(src, dst, 2);
  BeginArrayIO(src, dst, 64);
  PantoneColorClass colour;
  for (int i = 0; i < 32; i++) colour.Translate(src, dst, td);
  EndArrayIO(src, dst);
  EndIO(src, dst);
}

}  // namespace QPIO
