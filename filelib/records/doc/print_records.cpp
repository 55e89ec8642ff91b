// Print records: the classic print record field by field, the print header,
// the opaque print object links and the EPS/PDF list.
#include "filelib/records/doc/print_records.h"

#include <cstring>
#include <vector>

#include "filelib/core/errors.h"
#include "filelib/core/memory.h"
#include "filelib/streams/memory_streams.h"
#include "filelib/streams/sub_stream.h"

namespace QPIO {

namespace {

// The fields of the classic print record in order: w a 16-bit word, b a
// byte, r a rectangle (four words), p a pointer that is never carried.
const char kTPrintFields[] =
    "wwww" "r" "r" "www" "bb" "www" "r" "wwwww" "bbbbbb" "www" "bb" "pp" "w" "bb"
    "wwwwwwwwwwwwwwwwwww";

template <class T>
T Load(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <class T>
void Store(uint8_t* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

// Every field of the record, read (in) or written (out) at its offset.
void TPrintFields(QPStream& s, uint8_t* image, bool in) {
  const EStructAlignment packing = s.GetAlignment();
  s.BeginStructIO(20, kPacking2);
  int32_t at = 0;
  for (const char* f = kTPrintFields; *f; f++) {
    const int words = *f == 'r' ? 4 : 0;
    if (*f == 'b') {
      int8_t v = in ? 0 : Load<int8_t>(image + at);
      if (in) s >> v, Store(image + at, v);
      else s << v;
      at += 1;
    } else if (*f == 'p') {
      uint32_t v = 0;
      if (in) s >> v, Store(image + at, uint32_t(0));  // dropped
      else s << v;
      at += 4;
    } else {
      for (int i = 0; i < (words ? words : 1); i++) {
        int16_t v = in ? 0 : Load<int16_t>(image + at);
        if (in) s >> v, Store(image + at, v);
        else s << v;
        at += 2;
      }
    }
  }
  s.EndStructIO(packing);
}

}  // namespace

QPStream& operator>>(QPStream& s, TPrint& p) {
  std::memset(p.bytes, 0, sizeof p.bytes);
  TPrintFields(s, p.bytes, true);
  return s;
}

QPStream& operator<<(QPStream& s, const TPrint& p) {
  if (!s.DataOutput()) return s;
  TPrint copy = p;
  TPrintFields(s, copy.bytes, false);
  return s;
}

void TPrintClass::Translate(QPStream& src, QPStream& dst, TranslationData&) {
  TPrint p;
  src >> p;
  dst << p;
}

// --- print header ------------------------------------------------------------

QPStream& operator>>(QPStream& s, PrintHeaderClass::data& d) {
  s.BeginStructIO(8);
  s >> d.options >> d.cell >> d.text;
  if (s.GetVPRInfo().IsWinMem()) d.title.SetInputParams(128, 2, kStringPlain);
  else d.title.SetInputParams(64, 1, kStringPlain);
  s.BeginArrayIO(1);
  s >> d.title;
  s.EndArrayIO();
  s.EndStructIO();
  return s;
}

QPStream& operator<<(QPStream& s, const PrintHeaderClass::data& d) {
  const VPRInfo& v = s.GetVPRInfo();
  if (!s.DataOutput() || !(v.IsCommonFile() || v.IsMacMem() || v.IsWinMem())) return s;
  s.BeginStructIO(8);
  s << d.options << d.cell << d.text;
  const bool winMem = v.IsWinMem();
  if (winMem) d.title.SetOutputParams(true, 128, 2, kStringPlain);
  else d.title.SetOutputParams(true, 64, 1, kStringPlain);
  s.BeginArrayIO(winMem ? 2 : 1);
  s << d.title;
  s.EndArrayIO();
  s.EndStructIO();
  return s;
}

void PrintHeaderClass::ReadData(data& d, QPStream& src, TranslationData&) { src >> d; }

void PrintHeaderClass::WriteData(const data& d, QPStream& dst, TranslationData&) { dst << d; }

void PrintHeaderClass::Translate(QPStream& src, QPStream& dst, TranslationData& td) {
  data d;
  ReadData(d, src, td);
  WriteData(d, dst, td);
}

// --- print objects ------------------------------------------------------------

// This platform has no print objects of its own: an object is a handle of
// its flattened bytes, the same for print settings and page formats.
OpaqueData* OpaqueDataLink::Flatten(Handle object) const {
  if (!mem::IsHandle(object)) return nullptr;
  const int32_t n = mem::GetSize(object);
  return OpaqueData::Create(n ? *object : nullptr, n);
}

Handle OpaqueDataLink::UnFlatten(const OpaqueData* data) const {
  if (!data || data->GetLength() == 0) return nullptr;  // an empty form stands for no object
  Handle h = QPIONewHandle(data->GetLength());
  if (!h) return nullptr;
  std::memcpy(*h, data->GetBytePtr(), size_t(data->GetLength()));
  return h;
}

int32_t OpaqueDataLink::ReleaseOpaqueData(Handle object) const {
  if (object) QPIODisposeHandle(object);
  return 0;
}

QPStream& operator>>(QPStream& s, OpaqueDataLink& link) {
  uint32_t raw = 0;
  int32_t n = 4;
  int32_t err = s.GetBytes(&raw, n);
  if (err) LException::Throw(err);
  link.value = Handle(raw);
  return s;
}

QPStream& operator<<(QPStream& s, const OpaqueDataLink& link) {
  // The mark is the slot itself: align first, as the 4-byte write will.
  link.destinationLink.SetMark(s.GetAlignedMarkForSize(4));
  uint32_t flag = link.value ? 1 : 0;
  int32_t n = 4;
  int32_t err = s.PutBytes(&flag, n);
  if (err) LException::Throw(err);
  return s;
}

namespace {

struct DataRef {
  OpaqueData* data;
  ~DataRef() {
    if (data) data->Release();
  }
};

}  // namespace

void OpaqueDataLink::TranslateOpaqueData(QPStream& src, QPStream& dst, TranslationData& td, int16_t blockType) {
  BlockInfo block;
  const int32_t start = src.GetMarker();
  // A memory source without an object writes the empty form, so that one
  // missing print object never fails the save and the blocks that follow
  // keep their order.
  DataRef ref{src.IsFileBased() ? OpaqueData::Create(nullptr, 0) : Flatten(value)};
  if (!ref.data) ref.data = OpaqueData::Create(nullptr, 0);

  // After a failure the holders delete the sub-streams Finalize never got.
  SubStream in(src), out(dst);
  in.Hold(src.CreateReadStreamForOpaqueDataType(ref.data, sourceLink, block, blockType, td));
  if (!in) LException::Throw(kErrNoOpaqueData);
  if (!block.GetBlockIsValid()) {
    src.Finalize(in.Release(), sourceLink, blockType, td);
    src.SetMarker(start, kFromStart);
    return;
  }
  out.Hold(dst.CreateWriteStreamForOpaqueDataType(ref.data, destinationLink, block, blockType, td));
  if (!out) LException::Throw(kErrNoOpaqueData);

  const int32_t size = block.GetBlockSize();
  if (size < 0 || size > in->GetLength() - in->GetMarker()) LException::Throw(kErrBadStoredSize);
  if (size > 0) {
    std::vector<uint8_t> buffer;
    try {
      buffer.assign(size_t(size), 0);
    } catch (const std::bad_alloc&) {
      LException::Throw(kMemFullErr);
    }
    int32_t n = size;
    int32_t err = in->GetBytesNoAlignment(buffer.data(), n);
    if (!err && n != size) err = kReadErr;
    if (err) LException::Throw(err);
    err = out->PutBytesNoAlignment(buffer.data(), n);
    if (err) LException::Throw(err);
  }
  if (!dst.IsFileBased()) value = UnFlatten(ref.data);
  if (destinationLink.GetMode() == handleWrite && destinationLink.IsMarkValid()) {
    const int32_t here = dst.GetMarker();
    dst.SetMarker(destinationLink.GetMark(), kFromStart);
    uint32_t raw = value.ref;
    int32_t n = 4;
    int32_t err = dst.PutBytesNoAlignment(&raw, n);
    dst.SetMarker(here, kFromStart);
    if (err) LException::Throw(err);
  }
  src.Finalize(in.Release(), sourceLink, blockType, td);
  dst.Finalize(out.Release(), destinationLink, blockType, td);
}

// --- EPS/PDF list --------------------------------------------------------------

void EPS_PDF_DataClass::Translate(QPStream& src, QPStream& dst, TranslationData& td) {
  BeginIO(src, dst, 4);
  uint32_t count = 0;
  src >> count;
  // One 4-byte slot per entry must fit what remains of the record.
  if (count > uint32_t(src.GetLength() - src.GetMarker()) / 4) LException::Throw(kErrBadStoredSize);
  if (dst.DataOutput()) dst << count;
  BeginArrayIO(src, dst, 4);
  for (int i = 0; i < 3; i++) {
    uint32_t reserved = 0;
    src >> reserved;
    if (dst.DataOutput()) dst << reserved;
  }
  EndArrayIO(src, dst);
  std::vector<BlindLinkHandle> entries(count);
  for (BlindLinkHandle& e : entries) {
    src >> static_cast<HandleLink&>(e);
    dst << static_cast<const HandleLink&>(e);
  }
  QPHandleStream* memory = dynamic_cast<QPHandleStream*>(&dst);
  for (BlindLinkHandle& e : entries) {
    if (!e.handle) continue;
    e.TranslateHandle(src, dst, td, 33);
    // An entry whose block was not there: its memory slot still holds the
    // placeholder, which names no handle.
    if (!e.IsCopied() && memory && e.destinationLink.IsMarkValid())
      memory->PutEmbeddedHandleAtMark(Handle(nullptr), e.destinationLink.GetMark());
  }
  EndIO(src, dst);
}

}  // namespace QPIO
