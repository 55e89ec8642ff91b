// Bullet records: the bullet ruler, the bullet data with its pictures, the
// bullet levels, the bullets and the picture table.
#include "filelib/records/doc/bullet_records.h"

#include "filelib/core/errors.h"
#include "filelib/records/doc/element_records.h"
#include "filelib/streams/stream.h"
#include "filelib/translate/stored_size.h"

namespace QPIO {

namespace {

// Null until SetBulletWarningProc installs a callback. The bullet data translation tests it before
// calling, so running without one is allowed and merely drops the warning.
BulletWarningProc gBulletWarning = nullptr;

// Picks the field order of a record, not its byte order. Each reader and writer asks its own
// stream, so a record read in one order and written in the other is rearranged on its way through
// the data struct.
bool WindowsOrder(const QPStream& s) {
  const VPRInfo& vpr = s.GetVPRInfo();
  return vpr.IsWinMem() || vpr.IsWin50FileOrCommonFile();
}

// Bytes copied unchanged keep their meaning only between streams of the same
// byte order, float format and packing.
bool SameStoredForm(const QPStream& a, const QPStream& b) {
  const TranslationParams& pa = a.GetTranslationParams();
  const TranslationParams& pb = b.GetTranslationParams();
  return pa.GetEndian() == pb.GetEndian() && pa.GetFloatFormat() == pb.GetFloatFormat() &&
         pa.GetAlignment() == pb.GetAlignment();
}

// Measures a default-constructed record under the parameters of the given stream, because
// sizeof(Data) would ignore that stream's packing and field order. A bullet, for example, is six
// bytes of reserved words longer in the Windows order.
template <class Data>
int32_t StoredSize(const QPStream& like) {
  return StreamUtils::GetSizeForAlignment(Data(), like.GetTranslationParams(), like.GetVPRInfo());
}

// Reads the half-open range from..to-1 and leaves the other elements as they were, so a caller
// whose stream stores fewer elements must set the rest itself.
template <class T, size_t N>
void ReadArray(QPStream& s, T (&a)[N], size_t from, size_t to, uint32_t align) {
  s.BeginArrayIO(align);
  for (size_t i = from; i < to; i++) s >> a[i];
  s.EndArrayIO();
}

template <class T, size_t N>
void WriteArray(QPStream& s, const T (&a)[N], size_t from, size_t to, uint32_t align) {
  s.BeginArrayIO(align);
  for (size_t i = from; i < to; i++) s << a[i];
  s.EndArrayIO();
}

}  // namespace

void SetBulletWarningProc(BulletWarningProc proc) { gBulletWarning = proc; }
bool BulletWarningProcInstalled() { return gBulletWarning != nullptr; }

// --- bullet style -------------------------------------------------------------------

QPStream& operator<<(QPStream& s, const BulletStyleClass::data& d) {
  // A destination without data output gets nothing, not even an opened structure. The Translate
  // methods still read the source, so its position advances either way.
  if (!s.DataOutput()) return s;
  s.BeginStructIO(2);
  s << d.character << d.kind << d.byte4 << d.byte5 << d.word6;
  s.EndStructIO();
  return s;
}
QPStream& operator>>(QPStream& s, BulletStyleClass::data& d) {
  s.BeginStructIO(2);
  s >> d.character >> d.kind >> d.byte4 >> d.byte5 >> d.word6;
  s.EndStructIO();
  return s;
}
void BulletStyleClass::ReadData(data& d, QPStream& s, TranslationData&) { s >> d; }
void BulletStyleClass::WriteData(const data& d, QPStream& s, TranslationData&) { s << d; }
// The conversion happens between these two calls: the record is read in the source's form into d
// and written from d in the destination's form.
void BulletStyleClass::Translate(QPStream& source, QPStream& destination, TranslationData& td) {
  data d;
  ReadData(d, source, td);
  WriteData(d, destination, td);
}

// --- bullet level --------------------------------------------------------------------

QPStream& operator<<(QPStream& s, const LevelInfoClass::data& d) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(4);
  // The Windows order puts style and text before the indents and ends in three words; the other
  // order starts with the indents and ends in a single word. The trailing words are not converted
  // into each other.
  if (WindowsOrder(s)) {
    s << d.style << d.text;
    for (int32_t v : d.indents) s << v;
    for (int16_t v : d.words) s << v;
    WriteArray(s, d.winWords, 0, 3, 2);
  } else {
    for (int32_t v : d.indents) s << v;
    s << d.style << d.text;
    for (int16_t v : d.words) s << v;
    s << d.macWord;
  }
  s.EndStructIO();
  return s;
}
QPStream& operator>>(QPStream& s, LevelInfoClass::data& d) {
  s.BeginStructIO(4);
  if (WindowsOrder(s)) {
    s >> d.style >> d.text;
    for (int32_t& v : d.indents) s >> v;
    for (int16_t& v : d.words) s >> v;
    ReadArray(s, d.winWords, 0, 3, 2);
    // The field this order does not store is cleared, so a reused record carries no old value into
    // a later write. A level going from one order to the other therefore gets zeros in its
    // trailing words.
    d.macWord = 0;
  } else {
    for (int32_t& v : d.indents) s >> v;
    s >> d.style >> d.text;
    for (int16_t& v : d.words) s >> v;
    s >> d.macWord;
    d.winWords[0] = d.winWords[1] = d.winWords[2] = 0;
  }
  s.EndStructIO();
  return s;
}
void LevelInfoClass::ReadData(data& d, QPStream& s, TranslationData&) { s >> d; }
void LevelInfoClass::WriteData(const data& d, QPStream& s, TranslationData&) { s << d; }
void LevelInfoClass::Translate(QPStream& source, QPStream& destination, TranslationData& td) {
  data d;
  ReadData(d, source, td);
  WriteData(d, destination, td);
}

// --- picture table ----------------------------------------------------------------------

QPStream& operator<<(QPStream& s, const PictoOffsetsClass::data& d) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(4);
  s << d.total;
  WriteArray(s, d.offsets, 0, PictoOffsetsClass::kSlots, 4);
  WriteArray(s, d.sizes, 0, PictoOffsetsClass::kSlots, 4);
  // The Windows order stores one extra long, the other order two. The second is lost on the way
  // through a Windows stream and reads back as zero.
  WriteArray(s, d.extra, 0, WindowsOrder(s) ? 1 : 2, 4);
  s.EndStructIO();
  return s;
}
QPStream& operator>>(QPStream& s, PictoOffsetsClass::data& d) {
  s.BeginStructIO(4);
  s >> d.total;
  ReadArray(s, d.offsets, 0, PictoOffsetsClass::kSlots, 4);
  ReadArray(s, d.sizes, 0, PictoOffsetsClass::kSlots, 4);
  const bool windows = WindowsOrder(s);
  ReadArray(s, d.extra, 0, windows ? 1 : 2, 4);
  if (windows) d.extra[1] = 0;
  s.EndStructIO();
  return s;
}
void PictoOffsetsClass::ReadData(data& d, QPStream& s, TranslationData&) { s >> d; }
void PictoOffsetsClass::WriteData(const data& d, QPStream& s, TranslationData&) { s << d; }
void PictoOffsetsClass::Translate(QPStream& source, QPStream& destination, TranslationData& td) {
  data d;
  ReadData(d, source, td);
  WriteData(d, destination, td);
}

// --- one bullet ------------------------------------------------------------------------

QPStream& operator<<(QPStream& s, const ABulletClass::data& d) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(4);
  s << d.level;
  if (WindowsOrder(s)) {
    // Only the Windows order has these three reserved words between level and style. They are
    // written as zero whatever the source held, one alone and two as an array, matching how the
    // reader takes them.
    const uint16_t reserved[2] = {0, 0};
    s << uint16_t(0);
    WriteArray(s, reserved, 0, 2, 2);
  }
  s << d.style;
  s.EndStructIO();
  return s;
}
QPStream& operator>>(QPStream& s, ABulletClass::data& d) {
  s.BeginStructIO(4);
  s >> d.level;
  if (WindowsOrder(s)) {
    uint16_t reserved[3];
    s >> reserved[0];
    ReadArray(s, reserved, 1, 3, 2);
  }
  s >> d.style;
  s.EndStructIO();
  return s;
}
void ABulletClass::ReadData(data& d, QPStream& s, TranslationData&) { s >> d; }
void ABulletClass::WriteData(const data& d, QPStream& s, TranslationData&) { s << d; }
void ABulletClass::Translate(QPStream& source, QPStream& destination, TranslationData& td) {
  data d;
  ReadData(d, source, td);
  WriteData(d, destination, td);
}

// --- bullet data -----------------------------------------------------------------------

void ABulletDataClass::ReadBaseData(BaseData& base, QPStream& s, TranslationData&) {
  // The caller must pass a BulletBase, since the cast is not checked.
  BulletBase& b = static_cast<BulletBase&>(base);
  s >> b.count >> b.byte1;
  if (WindowsOrder(s)) {
    s >> b.word;
    ReadArray(s, b.words, 0, 2, 2);
    // The Windows order stores two of the seven words; the other five become zero so that a write
    // in the other order has defined values.
    for (size_t i = 2; i < 7; i++) b.words[i] = 0;
    ReadArray(s, b.levels, 0, kLevels, 4);
    s >> b.pictures;
  } else {
    ReadArray(s, b.levels, 0, kLevels, 4);
    s >> b.pictures >> b.word;
    ReadArray(s, b.words, 0, 7, 2);
  }
}

// Translate calls this twice at the same position, the second time over the first. Both passes
// must take the same number of bytes, so only fixed-size fields, such as the picture offsets and
// sizes, may change in between.
void ABulletDataClass::WriteBaseData(BaseData& base, QPStream& s, TranslationData&) {
  if (!s.DataOutput()) return;
  const BulletBase& b = static_cast<const BulletBase&>(base);
  s << b.count << b.byte1;
  if (WindowsOrder(s)) {
    s << b.word;
    WriteArray(s, b.words, 0, 2, 2);
    WriteArray(s, b.levels, 0, kLevels, 4);
    s << b.pictures;
  } else {
    WriteArray(s, b.levels, 0, kLevels, 4);
    s << b.pictures << b.word;
    WriteArray(s, b.words, 0, 7, 2);
  }
}

// Without a block size from the caller, everything left in the source counts as available.
void ABulletDataClass::Translate(QPStream& source, QPStream& destination, TranslationData& td) {
  Translate(source, destination, source.GetLength() - source.GetMarker(), td);
}

void ABulletDataClass::Translate(QPStream& source, QPStream& destination, int32_t available, TranslationData& td) {
  const int32_t s0 = source.GetMarker();
  BeginIO(source, destination, 4);
  BulletBase b;
  ReadBaseData(b, source, td);
  // The check below multiplies in 64 bits, so a huge count cannot wrap around. Records that
  // exactly fill the block pass: with 40 bytes left and 8-byte records, a count of 5 is accepted
  // and 6 throws.
  const int32_t n = b.count;
  // The bullet records must lie within the block: a count read from a
  // damaged file is not followed past it.
  if (int64_t(n) * StoredSize<ABulletClass::data>(source) > int64_t(available) - (source.GetMarker() - s0))
    LException::Throw(kErrBadStoredSize, "bullet count beyond the stored size");
  bool picturesInUse = false;  // a bullet shows one of the five pictures

  const bool output = destination.DataOutput();
  // The base goes out first to reserve its place, because the picture offsets and sizes it holds
  // are known only after the pictures are written. This position is kept for the rewrite at the
  // end.
  const int32_t d0 = destination.GetMarker();
  WriteBaseData(b, destination, td);

  BeginArrayIO(source, destination, 2);
  for (int32_t i = 0; i < n; i++) {
    ABulletClass::data bullet;
    ABulletClass::ReadData(bullet, source, td);
    ABulletClass::WriteData(bullet, destination, td);
    // For a picture bullet the character field is the picture's slot number. A slot out of range
    // does not count as a use, though the bullet itself is still written unchanged.
    const int16_t slot = bullet.style.character;
    if (bullet.style.kind == BulletStyleClass::kPictureBullet && slot >= 0 && slot < PictoOffsetsClass::kSlots)
      picturesInUse = true;
  }
  EndArrayIO(source, destination);

  PictoOffsetsClass::data& table = b.pictures;
  bool stored = false;  // a slot holds a picture
  for (int32_t size : table.sizes) stored = stored || size != 0;
  bool translate = picturesInUse;
  // A first offset other than zero stops the pictures from being translated. After the warning,
  // control reaches the branch below, which throws if pictures are stored and the two streams
  // differ in form.
  if (picturesInUse && table.offsets[0] != 0) {
    if (gBulletWarning) gBulletWarning();
    translate = false;
  }
  if (translate) {
    // Offsets count from here, the end of the bullets, not from the start of the record.
    const int32_t d1 = destination.GetMarker();
    for (int k = 0; k < PictoOffsetsClass::kSlots; k++) {
      if (table.sizes[k] == 0) continue;
      const int32_t at = destination.GetMarker();
      // Each picture starts where the one before it ended in the
      // destination, also behind an empty slot.
      table.offsets[k] = at - d1;
      // The source is read straight on without seeking to the stored offsets, so the pictures must
      // follow the bullets in slot order.
      PackedElementHeadClass().Translate(source, destination, td);
      table.sizes[k] = destination.GetMarker() - at;
      // Gives the next slot an offset even if it is empty. With pictures of 100 and 60 bytes in
      // slots 0 and 2 and none in slot 1, the offsets become 0, 100, 100, and slot 3 gets 160.
      if (k < PictoOffsetsClass::kSlots - 1) table.offsets[k + 1] = destination.GetMarker() - d1;
    }
  } else if (stored && !SameStoredForm(source, destination)) {
    // Pictures left untranslated would be copied byte for byte behind the
    // bullets, in a layout the destination cannot read.
    LException::Throw(kErrStreamPosition, "bullet pictures cannot be copied to another form");
  }

  if (output) {
    const int32_t e = destination.GetMarker();
    // Writes the base again with the new offsets and sizes, then returns to the end so that EndIO
    // and later output continue behind the pictures.
    destination.SetMarker(d0, kFromStart);
    WriteBaseData(b, destination, td);
    destination.SetMarker(e, kFromStart);
  }
  EndIO(source, destination);
}

// --- bullet ruler ----------------------------------------------------------------------

QPStream& operator<<(QPStream& s, const BulletRuleRecordClass::data& d) {
  // Opens no structure of its own, unlike the other records here: Translate puts one structure
  // around the ruler and the bullet data that follows it.
  if (!s.DataOutput()) return s;
  s << d.firstIndent << d.leftIndent << d.rightIndent << d.paragraphSpacing << d.minLineHeight << d.tabCount;
  return s;
}
QPStream& operator>>(QPStream& s, BulletRuleRecordClass::data& d) {
  s >> d.firstIndent >> d.leftIndent >> d.rightIndent >> d.paragraphSpacing >> d.minLineHeight >> d.tabCount;
  return s;
}
void BulletRuleRecordClass::ReadData(data& d, QPStream& s, TranslationData&) { s >> d; }
void BulletRuleRecordClass::WriteData(const data& d, QPStream& s, TranslationData&) { s << d; }

void BulletRuleRecordClass::Translate(QPStream& source, QPStream& destination, TranslationData& td) {
  Translate(source, destination, source.GetLength() - source.GetMarker(), td);
}

void BulletRuleRecordClass::Translate(QPStream& source, QPStream& destination, int32_t available,
                                      TranslationData& td) {
  // Taken before the structure opens, so all bytes the ruler uses are charged to the block. With
  // 200 available and 20 used, the bullet data may take 180.
  const int32_t s0 = source.GetMarker();
  source.BeginStructIO(4);
  // Begin and end on the destination hang on the same condition, which keeps them paired when
  // there is no output.
  if (destination.DataOutput()) destination.BeginStructIO(4);
  data d;
  ReadData(d, source, td);
  WriteData(d, destination, td);
  ABulletDataClass().Translate(source, destination, available - (source.GetMarker() - s0), td);
  source.EndStructIO();
  if (destination.DataOutput()) destination.EndStructIO();
}

}  // namespace QPIO
