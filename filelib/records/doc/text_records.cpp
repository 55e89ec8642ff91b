// Packed styled text and the records inside it.
#include "filelib/records/doc/text_records.h"

#include "filelib/core/errors.h"
#include "filelib/records/doc/bullet_records.h"
#include "filelib/streams/stream.h"
#include "filelib/translate/stored_size.h"

namespace QPIO {

namespace {

// The record is read whole into a default-built value before anything is written, so the source
// moves past it even when the destination takes no data: the << operators then return at once.
template <class Data>
void TranslateRecord(QPStream& source, QPStream& destination) {
  Data d;
  source >> d;
  destination << d;
}

// The byte is read in any case and written only if the destination has data output, so the source
// advances the same way in both situations.
void CopyByte(QPStream& source, QPStream& destination) {
  uint8_t b;
  source >> b;
  if (destination.DataOutput()) destination << b;
}

// Advances by reading, so the byte goes through the stream like any other and simply has no
// counterpart in the destination.
void DropByte(QPStream& source) {
  uint8_t b;
  source >> b;
}

}  // namespace

// --- small records ----------------------------------------------------------------

QPStream& operator<<(QPStream& s, const TxRectClass::data& d) {
  // Returning before BeginStructIO keeps the Begin/End pair balanced: a destination without data
  // output sees neither call. The other record writers here do the same.
  if (!s.DataOutput()) return s;
  s.BeginStructIO(4);
  s << d.bounds << d.layout;
  s.EndStructIO();
  return s;
}
QPStream& operator>>(QPStream& s, TxRectClass::data& d) {
  s.BeginStructIO(4);
  // Fields must be read in the order the << operator writes them; that sequence is the stored
  // layout.
  s >> d.bounds >> d.layout;
  s.EndStructIO();
  return s;
}
void TxRectClass::Translate(QPStream& source, QPStream& destination, TranslationData&) {
  TranslateRecord<data>(source, destination);
}

QPStream& operator<<(QPStream& s, const SelRecordClass::data& d) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(4);
  s << d.selStart << d.selEnd << d.caretShown << d.caretComputed << d.lastBlink << d.caret;
  s.EndStructIO();
  return s;
}
QPStream& operator>>(QPStream& s, SelRecordClass::data& d) {
  s.BeginStructIO(4);
  s >> d.selStart >> d.selEnd >> d.caretShown >> d.caretComputed >> d.lastBlink >> d.caret;
  s.EndStructIO();
  return s;
}
void SelRecordClass::Translate(QPStream& source, QPStream& destination, TranslationData&) {
  TranslateRecord<data>(source, destination);
}

QPStream& operator<<(QPStream& s, const FmtRecordClass::data& d) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(4);
  s << d.offset << d.font << d.size << d.style << d.byte9;
  for (int16_t w : d.words) s << w;
  s << d.shadow;
  s.EndStructIO();
  return s;
}
QPStream& operator>>(QPStream& s, FmtRecordClass::data& d) {
  s.BeginStructIO(4);
  s >> d.offset >> d.font >> d.size >> d.style >> d.byte9;
  for (int16_t& w : d.words) s >> w;
  s >> d.shadow;
  s.EndStructIO();
  // Bit 0x40 of the style is cleared on every read, so a translated format never carries it on: a
  // stored 0x41 is written as 0x01.
  d.style &= uint8_t(~0x40);
  return s;
}
void FmtRecordClass::Translate(QPStream& source, QPStream& destination, TranslationData&) {
  TranslateRecord<data>(source, destination);
}

QPStream& operator<<(QPStream& s, const LnRecordClass::data& d) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(4);
  s << d.offset << d.long4 << d.height << d.byte12 << d.paragraph;
  s.EndStructIO();
  return s;
}
QPStream& operator>>(QPStream& s, LnRecordClass::data& d) {
  s.BeginStructIO(4);
  s >> d.offset >> d.long4 >> d.height >> d.byte12 >> d.paragraph;
  s.EndStructIO();
  return s;
}
void LnRecordClass::Translate(QPStream& source, QPStream& destination, TranslationData&) {
  TranslateRecord<data>(source, destination);
}

QPStream& operator<<(QPStream& s, const TabRecordClass::data& d) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(4);
  s << d.position << d.kind << d.byte5;
  s.EndStructIO();
  return s;
}
QPStream& operator>>(QPStream& s, TabRecordClass::data& d) {
  s.BeginStructIO(4);
  s >> d.position >> d.kind >> d.byte5;
  s.EndStructIO();
  return s;
}
void TabRecordClass::Translate(QPStream& source, QPStream& destination, TranslationData&) {
  TranslateRecord<data>(source, destination);
}

QPStream& operator<<(QPStream& s, const TxRotationInfoClass::data& d) {
  if (!s.DataOutput()) return s;
  // This record is framed with 8 where the other records use 4; reader and writer must pass the
  // same value.
  s.BeginStructIO(8);
  s << d.unrotated << d.angle << d.word18 << d.long20 << d.sine << d.cosine << d.rotatedBounds;
  for (const LargePointClass::data& p : d.corners) s << p;
  s << d.width << d.height;
  s.EndStructIO();
  return s;
}
QPStream& operator>>(QPStream& s, TxRotationInfoClass::data& d) {
  s.BeginStructIO(8);
  s >> d.unrotated >> d.angle >> d.word18 >> d.long20 >> d.sine >> d.cosine >> d.rotatedBounds;
  for (LargePointClass::data& p : d.corners) s >> p;
  s >> d.width >> d.height;
  s.EndStructIO();
  return s;
}
void TxRotationInfoClass::Translate(QPStream& source, QPStream& destination, TranslationData&) {
  TranslateRecord<data>(source, destination);
}

// --- ruler ------------------------------------------------------------------------------

void RuleRecordClass::ReadBaseData(BaseData& base, QPStream& source, TranslationData&) {
  // The caller must pass a RuleBase, since the cast is unchecked. The tab count comes last and
  // tells Translate how many tab records follow.
  RuleBase& b = static_cast<RuleBase&>(base);
  source >> b.firstIndent >> b.leftIndent >> b.rightIndent >> b.paragraphSpacing >> b.minLineHeight >> b.tabCount;
}

void RuleRecordClass::WriteBaseData(BaseData& base, QPStream& destination, TranslationData&) {
  if (!destination.DataOutput()) return;
  RuleBase& b = static_cast<RuleBase&>(base);
  destination << b.firstIndent << b.leftIndent << b.rightIndent << b.paragraphSpacing << b.minLineHeight
              << b.tabCount;
}

// With no stored size given, everything left in the source serves as the limit for the tab stops.
void RuleRecordClass::Translate(QPStream& source, QPStream& destination, TranslationData& td) {
  Translate(source, destination, source.GetLength() - source.GetMarker(), td);
}

// Here available counts from the source's position on entry, so start is taken before BeginIO and
// whatever the framing and header consume is deducted from the room for tabs.
void RuleRecordClass::Translate(QPStream& source, QPStream& destination, int32_t available, TranslationData& td) {
  const int32_t start = source.GetMarker();
  BeginIO(source, destination, 4);
  RuleBase base;
  ReadBaseData(base, source, td);
  // The tab stops must lie within the ruler's bytes: a count read from a
  // damaged file is not followed past them.
  const int32_t tabSize = StreamUtils::GetSizeForAlignment(TabRecordClass::data(), source.GetTranslationParams(),
                                                           source.GetVPRInfo());
  // With 40 bytes available and 16 used, 24 remain: at a tab size of 8, three tabs pass and four
  // throw. The product is formed in 64 bits so that a large count cannot wrap round and slip
  // through.
  if (int64_t(base.tabCount) * tabSize > int64_t(available) - (source.GetMarker() - start))
    LException::Throw(kErrBadStoredSize, "tab count beyond the stored size");
  // The header goes out only after the count has passed the check, so a rejected count is never
  // written.
  WriteBaseData(base, destination, td);
  BeginArrayIO(source, destination, 4);
  TabRecordClass tab;
  for (int32_t i = 0; i < base.tabCount; i++) tab.Translate(source, destination, td);
  EndArrayIO(source, destination);
  EndIO(source, destination);
}

// --- styled-text record -----------------------------------------------------------------

void TxRecordClass::ReadData(data& d, QPStream& s, uint8_t version, TranslationData&) {
  s.BeginStructIO(4);
  s >> d.window >> d.flags >> d.word6 >> d.rects >> d.selection >> d.textLength >> d.text >> d.lineCount >>
      d.lines >> d.formatCount >> d.formats >> d.ruler >> d.optional;
  // Records below version 3 hold no rotation field; d.rotation then keeps the value it had.
  if (version >= 3) s >> d.rotation;
  s.EndStructIO();
  // Sources reporting IsWin50File get flag bit 0x0001 set whatever was stored, and the written
  // record carries it.
  if (s.GetVPRInfo().IsWin50File()) d.flags |= 0x0001;
}

// The version must suit the version byte the destination gets, because it alone decides whether
// the rotation field is written.
void TxRecordClass::WriteData(const data& d, QPStream& s, uint8_t version, TranslationData&) {
  if (!s.DataOutput()) return;
  s.BeginStructIO(4);
  s << d.window << d.flags << d.word6 << d.rects << d.selection << d.textLength << d.text << d.lineCount
    << d.lines << d.formatCount << d.formats << d.ruler << d.optional;
  if (version >= 3) s << d.rotation;
  s.EndStructIO();
}

void TxRecordClass::Translate(QPStream& source, QPStream& destination, uint8_t version, TranslationData& td) {
  data d;
  ReadData(d, source, version, td);
  WriteData(d, destination, version, td);
}

// --- packed text ------------------------------------------------------------------------

void TxPackedRecordClass::ReadBaseData(BaseData& base, QPStream& s, TranslationData& td) {
  PackedBase& b = static_cast<PackedBase&>(base);
  s >> b.version >> b.flags >> b.height >> b.rulerSize >> b.formatSize >> b.lineSize;
  if (b.version >= 3) s >> b.rotationSize;
  else b.rotationSize.SetValue(0);
  s >> b.textSize;
  TxRecordClass::ReadData(b.record, s, b.version, td);
}

void TxPackedRecordClass::WriteBaseData(BaseData& base, QPStream& s, TranslationData& td) {
  if (!s.DataOutput()) return;
  PackedBase& b = static_cast<PackedBase&>(base);
  const VPRInfo& vpr = s.GetVPRInfo();
  uint8_t version = b.version;
  // Version 4 is written as 3 for IsMacMem or IsMFile destinations, and versions below 3 as 4 for
  // IsWinMem. Other combinations keep their number.
  if ((vpr.IsMacMem() || vpr.IsMFile()) && version == 4) version = 3;
  else if (version < 3 && vpr.IsWinMem()) version = 4;
  s << version << b.flags << b.height << b.rulerSize << b.formatSize << b.lineSize;
  // The layout must follow the version byte just written. A version 2 text going to IsWinMem is
  // written as 4, so it gains a rotation size of 0 here and a rotation field in the record below;
  // going elsewhere it gains neither.
  if (b.version >= 3 || vpr.IsWinMem()) s << b.rotationSize;
  s << b.textSize;
  TxRecordClass::WriteData(b.record, s, vpr.IsWinMem() ? uint8_t(4) : b.version, td);
}

// A packed text can only be bounded by its stored size, so the overload without one always throws.
void TxPackedRecordClass::Translate(QPStream&, QPStream&, TranslationData&) { LException::Throw(kErrNeverCalled); }

namespace {

// One block of records: what the records leave of the block is copied or
// dropped; reading past the block is an error. The slot gets the block's
// size in the destination.
template <class F>
void TranslateBlock(QPStream& source, QPStream& destination, const LinkValue<int32_t>& slot, bool copyRest, F f) {
  const int32_t size = slot.GetValue();
  // An absent block has size 0: f is not called, and the slot is left as WriteBaseData wrote it.
  if (size <= 0) return;
  const int32_t s0 = source.GetMarker(), d0 = destination.GetMarker();
  f();
  const int32_t used = source.GetMarker() - s0;
  if (used > size) LException::Throw(kErrStreamPosition);
  // If the block holds 50 bytes and the records read 44, the last 6 are copied or dropped. Either
  // way the source ends exactly at the block's end, where the next block starts.
  for (int32_t i = used; i < size; i++) copyRest ? CopyByte(source, destination) : DropByte(source);
  // The destination size is measured rather than computed, so it includes the copied rest as well
  // as any change in record size.
  if (destination.DataOutput()) slot.WriteNewValue(destination.GetMarker() - d0);
}

}  // namespace

void TxPackedRecordClass::Translate(QPStream& source, QPStream& destination, int32_t size, TranslationData& td) {
  // An empty packed text touches neither stream.
  if (size == 0) return;
  const int32_t start = source.GetMarker();
  try {
    TranslatePacked(source, destination, size, td);
  } catch (const LException&) {
    // A packed text that fails leaves its source behind its stored bytes.
    if (size > 0 && start + int64_t(size) <= source.GetLength()) source.SetMarker(start + size, kFromStart);
    // The caller still gets the original error; moving the source only lets it continue behind
    // this item. When the stored end lies outside the source, the position is left where the
    // failure happened.
    throw;
  }
}

// Works in three ways. Data too short for a header is copied byte by byte; data whose block sizes
// exceed the stored size gets its header translated and the rest copied; otherwise the ruler,
// format, line and rotation blocks are translated in stored order, followed by the text.
void TxPackedRecordClass::TranslatePacked(QPStream& source, QPStream& destination, int32_t size,
                                          TranslationData& td) {
  const int32_t start = source.GetMarker();
  const uint32_t stored = uint32_t(size);
  BeginIO(source, destination, 4);
  if (stored < kMinPackedTextSize) {
    EndIO(source, destination);
  } else {
    PackedBase b;
    ReadBaseData(b, source, td);
    // The header's text size overrides the length inside the record before writing, so both agree
    // in the destination.
    b.record.textLength = b.textSize;
    WriteBaseData(b, destination, td);
    // Summed in 64 bits, since several large sizes from the file could overflow 32. Negative sizes
    // are left out so they cannot offset an oversized one.
    int64_t sum = b.textSize > 0 ? b.textSize : 0;
    for (const LinkValue<int32_t>* v : {&b.rulerSize, &b.formatSize, &b.lineSize, &b.rotationSize})
      if (v->GetValue() > 0) sum += v->GetValue();
    if (sum > int64_t(stored)) {
      EndIO(source, destination);
    } else {
      // This flag selects the ruler's record type; both types are read from the same block under
      // the same size limit.
      const bool bulleted = (b.record.flags & TxRecordClass::kFlagBulleted) != 0;
      TranslateBlock(source, destination, b.rulerSize, true, [&] {
        if (bulleted) BulletRuleRecordClass().Translate(source, destination, b.rulerSize.GetValue(), td);
        else RuleRecordClass().Translate(source, destination, b.rulerSize.GetValue(), td);
      });
      TranslateBlock(source, destination, b.formatSize, false, [&] {
        FmtRecordClass fmt;
        for (int32_t i = 0; i < b.record.formatCount; i++) fmt.Translate(source, destination, td);
      });
      TranslateBlock(source, destination, b.lineSize, false, [&] {
        LnRecordClass line;
        // The block holds one line record more than lineCount: a count of 3 reads four records. If
        // they do not fit the line size, TranslateBlock throws.
        for (int32_t i = 0; i < b.record.lineCount + 1; i++) line.Translate(source, destination, td);
      });
      TranslateBlock(source, destination, b.rotationSize, false,
                     [&] { TxRotationInfoClass().Translate(source, destination, td); });
      // The record framing is closed before the text, which gets its own array framing with 1.
      EndIO(source, destination);
      if (b.textSize <= 0) return;
      BeginArrayIO(source, destination, 1);
      int64_t consumed = source.GetMarker() - start;
      // Checked before the first character is copied: with 200 bytes stored and 150 consumed, a
      // text of 50 passes and one of 51 throws.
      if (consumed + b.textSize > int64_t(stored)) LException::Throw(kErrStreamPosition);
      for (int32_t i = 0; i < b.textSize; i++) CopyByte(source, destination);
      consumed += b.textSize;
      // One byte directly behind the text, if the stored size has room for it, is copied within
      // the same array framing. Anything further is left to the loop at the end.
      if (consumed < int64_t(stored)) CopyByte(source, destination);
      EndArrayIO(source, destination);
    }
  }
  // Measured afresh from the marker, so that any movement by the closing calls is counted.
  int64_t consumed = source.GetMarker() - start;
  for (; consumed < int64_t(stored); consumed++) CopyByte(source, destination);
  // The loop stops at the stored size, so a difference here means that reading had already gone
  // beyond it.
  if (consumed != int64_t(stored)) LException::Throw(kErrStreamPosition);
}

}  // namespace QPIO
