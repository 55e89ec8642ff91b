// Element data blocks: fast symbols, movie instances, polygons and
// multi-polygons.
#include "filelib/records/doc/element_data.h"

#include <cstring>

#include "filelib/core/errors.h"
#include "filelib/core/finish_guard.h"
#include "filelib/core/memory.h"
#include "filelib/translate/stored_size.h"

namespace QPIO {

void CheckCountFits(QPStream& source, int64_t count, int32_t itemSize) {
  const int64_t remaining = int64_t(source.GetLength()) - source.GetMarker();
  if (count < 0 || count * itemSize > remaining) LException::Throw(kErrBadStoredSize);
}

// --- fast symbols -------------------------------------------------------------

QPStream& operator<<(QPStream& s, const FastSymbolRecordClass::data& d) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(4);
  s << d.reserved << d.chartInfo << d.position;
  s.EndStructIO();
  return s;
}

QPStream& operator>>(QPStream& s, FastSymbolRecordClass::data& d) {
  s.BeginStructIO(4);
  s >> d.reserved >> d.chartInfo >> d.position;
  s.EndStructIO();
  return s;
}

void FastSymbolRecordClass::Translate(QPStream& source, QPStream& destination, TranslationData&) {
  data d;
  source >> d;
  destination << d;
}

void FastSymbolClass::Translate(const BlockInfo& block, QPStream& source, QPStream& destination,
                                TranslationData& td) {
  BeginIO(source, destination, 4);
  int32_t header = 0;
  source >> header;
  if (destination.DataOutput()) destination << header;
  const int32_t record = StreamUtils::GetSizeForAlignment(FastSymbolRecordClass::data(),
                                                          source.GetTranslationParams(), source.GetVPRInfo());
  const uint32_t size = uint32_t(block.GetBlockSize());
  const uint32_t count = size < 4 || record <= 0 ? 0 : (size - 4) / uint32_t(record);
  BeginArrayIO(source, destination, 4);
  FastSymbolRecordClass symbol;
  for (uint32_t i = 0; i < count; i++) symbol.Translate(source, destination, td);
  EndArrayIO(source, destination);
  EndIO(source, destination);
}

// --- movie instance -------------------------------------------------------------

namespace {

bool IsFileForm(const QPStream& s) { return s.GetVPRInfo().IsRepresentationFile(); }

// Reads size bytes into a new handle; the size must fit what remains.
Handle ReadAttachedBlock(QPStream& source, uint32_t size) {
  CheckCountFits(source, size, 1);
  mem::OwnedHandle h = QPIOOwnedHandle(QPIONewHandle(int32_t(size)));
  if (!h) {
    OSErr err = mem::LastError();
    LException::Throw(err ? int32_t(err) : int32_t(kMemFullErr));
  }
  if (size) {
    mem::Lock(h.Get());
    int32_t n = int32_t(size);
    int32_t err = source.GetBytes(*h.Get(), n);
    mem::Unlock(h.Get());
    if (err) LException::Throw(err);
  }
  return h.Release();
}

uint32_t CurrentSize(Handle h) { return mem::IsHandle(h) ? uint32_t(mem::GetSize(h)) : 0; }

void WriteAttachedBlock(QPStream& destination, Handle h) {
  const int32_t size = int32_t(CurrentSize(h));
  if (!size) return;
  mem::Lock(h);
  int32_t n = size;
  int32_t err = destination.PutBytes(*h, n);
  mem::Unlock(h);
  if (err) LException::Throw(err);
}

// The file form's head: three dropped words around the two movie words,
// the movie file and the first size, big-endian, packed to two bytes.
void ReadFileHead(QPStream& s, MovieInstanceClass::MovieRecord& m) {
  const EStructAlignment packing = s.GetAlignment();
  s.BeginStructIO(4, kPacking2);
  uint32_t dropped;
  s >> dropped >> dropped >> m.word8 >> m.word10 >> dropped >> m.file >> m.size1;
  s.EndStructIO(packing);
}

void WriteFileHead(QPStream& s, const MovieInstanceClass::MovieRecord& m) {
  const EStructAlignment packing = s.GetAlignment();
  s.BeginStructIO(4, kPacking2);
  s << uint32_t(0) << uint32_t(0) << m.word8 << m.word10 << uint32_t(0) << m.file << m.size1;
  s.EndStructIO(packing);
}

// Runs f with the stream set to big-endian, restoring its parameters after.
template <class F>
void BigEndian(QPStream& s, F f) {
  const TranslationParams saved = s.GetTranslationParams();
  if (saved.GetEndian() != kBigEndian) {
    TranslationParams big = saved;
    big.SetEndian(kBigEndian);
    s.SetTranslationParams(big);
  }
  FinishGuard restore([&] { s.SetTranslationParams(saved); });
  f();
  restore.Done();
}

}  // namespace

void MovieInstanceClass::Translate(QPStream& source, QPStream& destination, TranslationData&) {
  const bool fromFile = IsFileForm(source), toFile = IsFileForm(destination);
  if (fromFile == toFile) return;  // file to file, memory to memory: the block stays empty
  MovieRecord m;
  if (fromFile) {
    BigEndian(source, [&] {
      ReadFileHead(source, m);
      mem::OwnedHandle block1 = QPIOOwnedHandle(ReadAttachedBlock(source, m.size1));
      source >> m.size2;
      m.block2 = ReadAttachedBlock(source, m.size2);
      m.block1 = block1.Release();
    });
    if (!destination.DataOutput()) return;
    destination.BeginStructIO(4);
    destination << uint32_t(0) << uint32_t(0) << m.word8 << m.word10 << uint32_t(0) << m.file << m.size1
                << m.block1 << m.size2 << m.block2;
    destination.EndStructIO();
    return;
  }
  source.BeginStructIO(4);
  uint32_t dropped;
  source >> dropped >> dropped >> m.word8 >> m.word10 >> dropped >> m.file >> m.size1 >> m.block1 >> m.size2 >>
      m.block2;
  source.EndStructIO();
  if (!destination.DataOutput()) return;
  m.size1 = CurrentSize(m.block1);
  m.size2 = CurrentSize(m.block2);
  BigEndian(destination, [&] {
    WriteFileHead(destination, m);
    WriteAttachedBlock(destination, m.block1);
    destination << m.size2;
    WriteAttachedBlock(destination, m.block2);
  });
}

// --- polygons -------------------------------------------------------------------

void PolyPointsClass::ReadBaseData(BaseData& base, QPStream& source, TranslationData&) {
  PolyBase& b = static_cast<PolyBase&>(base);
  source >> b.count;
  if (IsWindowsLayout(source.GetVPRInfo())) {
    uint16_t filler16;
    uint32_t filler32;
    source >> filler16 >> filler32;
  }
}

void PolyPointsClass::WriteBaseData(BaseData& base, QPStream& destination, TranslationData&) {
  if (!destination.DataOutput()) return;
  destination << static_cast<PolyBase&>(base).count;
  if (IsWindowsLayout(destination.GetVPRInfo())) destination << uint16_t(0xCCCC) << uint32_t(0xCCCCCCCCu);
}

void PolyPointsClass::Translate(QPStream& source, QPStream& destination, TranslationData& td) {
  BeginIO(source, destination, 4);
  PolyBase base;
  ReadBaseData(base, source, td);
  CheckCountFits(source, base.count, LargePointClass::GetSizeForAlignment(source.GetAlignment()));
  WriteBaseData(base, destination, td);
  BeginArrayIO(source, destination, 4);
  LargePointClass point;
  for (uint32_t i = 0; i < base.count; i++) point.Translate(source, destination, td);
  EndArrayIO(source, destination);
  EndIO(source, destination);
}

void MultiPolyClass::ReadBaseData(BaseData& base, QPStream& source, TranslationData&) {
  MultiPolyBase& b = static_cast<MultiPolyBase&>(base);
  source >> b.byteSize >> b.polyCount;
}

void MultiPolyClass::WriteBaseData(BaseData& base, QPStream& destination, TranslationData&) {
  if (!destination.DataOutput()) return;
  MultiPolyBase& b = static_cast<MultiPolyBase&>(base);
  destination << b.byteSize << b.polyCount;
}

void MultiPolyClass::Translate(QPStream& source, QPStream& destination, TranslationData& td) {
  BeginIO(source, destination, 4);
  MultiPolyBase base;
  ReadBaseData(base, source, td);
  // Each polygon holds at least its 2-byte count.
  CheckCountFits(source, base.polyCount, 2);
  WriteBaseData(base, destination, td);
  BeginArrayIO(source, destination, 4);
  PolyPointsClass poly;
  for (int32_t i = 0; i < base.polyCount; i++) poly.Translate(source, destination, td);
  EndArrayIO(source, destination);
  EndIO(source, destination);
}

}  // namespace QPIO
