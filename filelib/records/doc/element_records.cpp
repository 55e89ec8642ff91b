// Element tables: the header, the element records, the spare block and the
// walk that carries every block an element reaches.
#include "filelib/records/doc/element_records.h"

#include <algorithm>
#include <string>
#include <vector>

#include "filelib/core/errors.h"
#include "filelib/core/finish_guard.h"
#include "filelib/records/doc/document_layouts.h"
#include "filelib/records/doc/element_data.h"
#include "filelib/records/doc/text_records.h"
#include "filelib/streams/envelope.h"
#include "filelib/streams/memory_streams.h"
#include "filelib/translate/stored_size.h"
#include "platform/encoding/encoding.h"

namespace QPIO {

namespace {

ElementClassBinder gBinder = nullptr;

// Copies count bytes unchanged.
void CopyBytes(QPStream& source, QPStream& destination, int32_t count) {
  if (count <= 0) return;
  std::vector<uint8_t> buffer(size_t(count), 0);
  int32_t n = count;
  int32_t err = source.GetBytes(buffer.data(), n);
  if (err) LException::Throw(err);
  if (!destination.DataOutput()) return;
  err = destination.PutBytes(buffer.data(), n);
  if (err) LException::Throw(err);
}

bool IsPackedTextType(uint16_t type) {
  return type == kDrawText || type == kDrawBulletText || (type >= 100 && type <= 105) ||
         (type >= 120 && type <= 125);
}

// Drawing types whose origin the Windows and common files do not keep.
bool DropsOriginInWideFiles(uint16_t type) { return type == 0 || type == 3 || type == 4 || type == 5 || type == 7; }

// An element number of the chain must name a record of the table.
void CheckElementNumber(int32_t e, int32_t allocated) {
  if (e < 0 || e >= allocated) LException::Throw(kErrIndexOutOfRange, "element number outside its table");
}

template <class Point>
void TranslatePoints(const BlockInfo& block, int32_t each, QPStream& source, QPStream& destination,
                     TranslationData& td) {
  const int32_t count = block.GetBlockSize() / each;
  Point p;
  for (int32_t i = 0; i < count; i++) p.Translate(source, destination, td);
}

}  // namespace

void SetElementClassBinder(ElementClassBinder binder) { gBinder = binder; }

// --- element records -------------------------------------------------------------

void ElementTypeClass::ReadData(data* r, uint32_t& flags, QPStream& source, TranslationData&) {
  const VPRInfo& vpr = source.GetVPRInfo();
  source.BeginStructIO(4);
  source >> r->drawingType;
  if (vpr.IsWin50FileOrCommonFile() || (vpr.IsRepresentationMemory() && vpr.IsVersion(7))) {
    source >> r->word2 >> r->long4;
  } else {
    r->word2 = 0;
    r->long4 = 0;
  }
  source >> r->classProc >> r->flags >> r->bounds >> r->defining >> r->origin;
  if (vpr.IsWin50FileOrCommonFile() && DropsOriginInWideFiles(r->drawingType)) r->origin = LargePointClass::data();
  if (vpr.IsRepresentationFile()) r->classProc = gBinder ? gBinder(r->drawingType) : 0;
  flags = r->flags;
  if (flags & kElemFlagTextAttributes) source >> r->text;
  else source >> r->graphic;
  source >> r->chartInfo >> r->elementData >> r->spareOffset;
  if (r->drawingType == kDrawText) r->spareOffset.SetValue(0);
  r->secondValue = 0;
  if (flags & kElemFlagSecondIsTable) source >> r->nestedTable;
  else if (flags & kElemFlagSecondIsValue) source >> r->secondValue;
  else source >> r->spareSlot;
  source >> r->next >> r->previous;
  if (vpr.IsVersion(7)) {
    source >> r->v7Word;
    for (int32_t& v : r->v7Rect) source >> v;
  } else {
    r->v7Word = 0;
    r->v7Rect[0] = r->defining.left;
    r->v7Rect[1] = r->defining.top;
    r->v7Rect[2] = r->defining.right;
    r->v7Rect[3] = r->defining.bottom;
  }
  source.EndStructIO();
}

void ElementTypeClass::WriteData(const data& r, uint32_t flags, QPStream& destination, TranslationData&) {
  if (!destination.DataOutput()) return;
  const VPRInfo& vpr = destination.GetVPRInfo();
  destination.BeginStructIO(4);
  destination << r.drawingType;
  if (vpr.IsWin50FileOrCommonFile() || vpr.IsRepresentationMemory()) destination << r.word2 << r.long4;
  destination << (vpr.IsRepresentationFile() ? uint32_t(0) : r.classProc) << r.flags << r.bounds;
  if (vpr.IsVersionOlderThan(7) && r.drawingType == kDrawArc) {
    LargeRectClass::data arc;
    arc.left = r.v7Rect[0];
    arc.top = r.v7Rect[1];
    arc.right = r.v7Rect[2];
    arc.bottom = r.v7Rect[3];
    destination << arc;
  } else {
    destination << r.defining;
  }
  destination << r.origin;
  if (flags & kElemFlagTextAttributes) {
    // A chart label's owner is the table that holds it, a handle of this
    // session that every rebuild of the chart replaces; reading points it at
    // the table read, so a file keeps 0 there and the same chart is stored
    // as the same bytes.
    TextElementClass::data text = r.text;
    if (vpr.IsRepresentationFile() && (flags & kElemFlagRefToOwnTable)) text.long10 = 0;
    destination << text;
  } else {
    destination << r.graphic;
  }
  destination << r.chartInfo << r.elementData << r.spareOffset;
  if (flags & kElemFlagSecondIsTable) {
    destination << r.nestedTable;
  } else if (flags & kElemFlagSecondIsValue) {
    destination << r.secondValue;
  } else if (vpr.IsRepresentationMemory()) {
    // Its content is never carried: a memory image gets no handle here.
    HandleLink none;
    destination << none;
    r.spareSlot.destinationLink.SetMark(none.destinationLink.GetMark());
  } else {
    destination << r.spareSlot;
  }
  destination << r.next << r.previous;
  if (vpr.IsVersion(7) || vpr.IsRepresentationMemory()) {
    destination << r.v7Word;
    for (int32_t v : r.v7Rect) destination << v;
  }
  destination.EndStructIO();
}

void ElementTypeClass::Translate(ElementHandleInfo& info, QPStream& source, QPStream& destination,
                                 TranslationData& td) {
  data r;
  uint32_t flags = 0;
  ReadData(&r, flags, source, td);
  info.flags = r.flags;
  info.drawingType = r.drawingType;
  info.next = r.next;
  WriteData(r, r.flags, destination, td);
  info.spareOffset = r.spareOffset;
  info.elementData = r.elementData;
  if (r.flags & kElemFlagSecondIsTable) info.nestedTable = r.nestedTable;
}

void ElementTypeClass::Translate(QPStream& source, QPStream& destination, TranslationData& td) {
  ElementHandleInfo info;
  Translate(info, source, destination, td);
}

// --- element data ------------------------------------------------------------------

void ElementTypeClass::DrawDataFunctor::TranslateHandle(HTypeData& type, const BlockInfo& block, QPStream& source,
                                                        QPStream& destination, TranslationData& td,
                                                        int16_t& blockType) {
  blockType = kBlockElementData;
  if (type.dataIsTable) {
    ElementHeadClass().Translate(source, destination, td);
    return;
  }
  TranslateDrawData(uint16_t(type.drawingType), block, source, destination, td);
}

void ElementTypeClass::TranslateDrawData(uint16_t type, const BlockInfo& block, QPStream& source,
                                         QPStream& destination, TranslationData& td) {
  const int32_t start = source.GetMarker();
  const EStructAlignment alignment = source.GetAlignment();
  switch (type) {
    case kDrawBezier:
    case kDrawPolygon:
      TranslatePoints<LargePointClass>(block, LargePointClass::GetSizeForAlignment(alignment), source,
                                       destination, td);
      break;
    case kDrawPolyline:
      TranslatePoints<LargeRectClass>(block, LargeRectClass::GetSizeForAlignment(alignment), source,
                                      destination, td);
      break;
    case kDrawChart:
    case kDrawGroup:
    case kDrawChart3D:
    case kDrawMultiChart:
      ElementHeadClass().Translate(source, destination, td);
      break;
    case kDrawMovie:
      MovieInstanceClass().Translate(source, destination, td);
      break;
    case kDrawMultiPoly:
      MultiPolyClass().Translate(source, destination, td);
      break;
    case kDrawFastSymbols:
      FastSymbolClass().Translate(block, source, destination, td);
      break;
    default:
      if (IsPackedTextType(type)) {
        TxPackedRecordClass().Translate(source, destination, block.GetBlockSize(), td);
        break;
      }
      // Image data and every other kind: the bytes unchanged.
      CopyBytes(source, destination, block.GetBlockSize());
      return;
  }
  const int32_t rest = block.GetBlockSize() - (source.GetMarker() - start);
  if (rest > 0) source.SetMarker(rest, kFromMark);
}

// --- spare block ----------------------------------------------------------------------

void SpareDataFunctor::TranslateHandle(SpareQueue& queue, const BlockInfo& block, QPStream& source,
                                       QPStream& destination, TranslationData& td, int16_t& blockType) {
  blockType = kBlockSpare;
  const int32_t s0 = source.GetMarker(), d0 = destination.GetMarker();
  while (!queue.empty()) {
    const OffsetInSpareInfo entry = queue.top();
    queue.pop();
    const int32_t o = entry.GetOffsetValue();
    if (o > block.GetBlockSize()) LException::Throw(kErrSpareDataSize, "spare offset beyond the spare block");
    entry.SetOffsetValue(destination.GetMarker() - d0);
    const int32_t gap = o - (source.GetMarker() - s0);
    if (gap < 0) LException::Throw(kErrStreamPosition, "spare data overlaps");
    if (gap > 0) source.SetMarker(gap, kFromMark);
    TranslateSpareData(entry.GetDrawingType(), source, destination, td);
  }
  const int32_t rest = block.GetBlockSize() - (source.GetMarker() - s0);
  if (rest < 0) LException::Throw(kErrSpareDataSize);
  for (int32_t i = 0; i < rest; i++) {
    uint8_t b;
    source >> b;
    if (destination.DataOutput()) destination << b;
  }
}

void SpareDataFunctor::TranslateSpareData(uint16_t type, QPStream& source, QPStream& destination,
                                          TranslationData& td) {
  switch (type) {
    case kDrawQuartzPolyline:
    case kDrawQuartzPolygon:
    case kDrawQuartzBezier:
      PolyPointsClass().Translate(source, destination, td);
      break;
    case kDrawQuartzMultiPoly:
      MultiPolyClass().Translate(source, destination, td);
      break;
    default:
      LException::Throw(kErrSpareDataType);
  }
}

// --- label records ---------------------------------------------------------------------

// The text of a label is kept without a terminator in the internal form; Mac
// memory stores it with one zero byte behind the counted characters, and the
// common file counts its terminator in the text length. Trailing zero bytes
// read from any form are not part of the text, so a label keeps its length
// through any number of saves and reopenings.
namespace {

// Common files saved before label records were reshaped hold each label
// record as the bytes of its Mac memory form (a 20-byte little-endian
// header, the text and its terminator). A record of the common file form
// has a 24-byte header and a text length that counts the terminator, so
// its stored size is at least 24 plus that length; a Mac memory record is
// smaller than that and at least 20 plus its own length. Answers the bytes
// of such a record, left unread, or nothing.
std::vector<uint8_t> MacMemoryLabelInCommonFile(QPStream& src, int32_t size) {
  const VPRInfo& in = src.GetVPRInfo();
  if (!in.IsCommonFile() || size < 20 || size > src.GetLength() - src.GetMarker()) return {};
  const int32_t start = src.GetMarker();
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  int32_t count = size;
  const int32_t err = src.GetBytesNoAlignment(bytes.data(), count);
  src.SetMarker(start, kFromStart);
  if (err != 0 || count != size) return {};
  const int32_t asStored = int16_t(src.ShouldSwap() ? bytes[16] << 8 | bytes[17] : bytes[17] << 8 | bytes[16]);
  const int32_t asMacMemory = int16_t(bytes[17] << 8 | bytes[16]);
  const bool commonForm = size >= 24 + std::max(asStored, 0);
  const bool macForm = asMacMemory >= 0 && size >= 20 + asMacMemory && size < 24 + asMacMemory;
  if (commonForm || !macForm) return {};
  return bytes;
}

}  // namespace

void TranslateAnyListLabelRec(QPStream& src, QPStream& dst, int32_t size, TranslationData& td) {
  const VPRInfo& in = src.GetVPRInfo();
  const VPRInfo& out = dst.GetVPRInfo();
  const std::vector<uint8_t> macMemory = MacMemoryLabelInCommonFile(src, size);
  if (!macMemory.empty()) {
    // Read as the Mac memory record it is, and consumed whole.
    QPHandleStream mac(mem::HandleFromBytes(macMemory.data(), size),
                       TranslationParams(kLittleEndian, kFloatDouble, kPacking2, kInputStream),
                       VPRInfo(kVersion7, kPlatformMac, kRepresentationMemory));
    TranslateAnyListLabelRec(mac, dst, size, td);
    src.SetMarker(size, kFromMark);
    return;
  }
  int32_t srcStart = src.GetMarker();
  int32_t dstStart = dst.GetMarker();
  const RecordDesc& head = DocumentRecordLayout("AnyListLabelRecHead");
  RecordImage h;
  ReadRecord(src, head, h);
  if (in.IsVersionOlderThan(6) && out.IsMacMem()) SetRowValue(h, 1, RowValue(h, 1) + 256);
  int16_t length = int16_t(RowValue(h, 5));
  int16_t lines = int16_t(RowValue(h, 6));
  int32_t lengthMark = -1;
  if (dst.DataOutput()) {
    // Field 5 lies after four int32 in every form: its place is known.
    WriteRecord(dst, head, h);
    lengthMark = dstStart + 16;
  }
  int16_t newLength = 0;
  if (lines >= 1) {
    if (lines > 1 && in.IsVersionOlderThan(6)) {
      for (int16_t i = 0; i < lines; i++) { int16_t skip; src >> skip; }
    } else if (in.IsVersionOlderThan(6) || in.IsWinMem()) {
      int16_t skip;
      src >> skip;
      if (in.IsWinMem()) src.SetMarker(skip, kFromMark);
    }
    if (out.IsWinMem() && dst.DataOutput()) dst << int16_t(0);
    if (length < 0) LException::Throw(kErrBadStoredSize);
    // The characters: 1-byte forms carry the library's text bytes as they
    // are; Windows memory holds UTF-16 units, converted from and to the
    // UTF-8 of the other forms (a text that is not UTF-8 goes out byte by
    // byte, one unit each, as it was read in).
    std::string text;
    const bool wideIn = in.IsWinMem(), wideOut = out.IsWinMem();
    if (wideIn) {
      std::string units;
      for (int16_t i = 0; i < length; i++) {
        uint16_t unit;
        src >> unit;
        if (unit == 0) break;
        units += char(unit & 0xFF), units += char(unit >> 8);
      }
      for (int16_t i = int16_t(units.size() / 2); i < length; i++) { uint16_t unit; src >> unit; }
      if (!enc::Convert(units.data(), units.size(), enc::Encoding::kUTF16LE, enc::Encoding::kUTF8, &text)) {
        text.clear();
        for (size_t i = 0; i + 1 < units.size(); i += 2) text += units[i + 1] ? '?' : units[i];
      }
    } else {
      for (int16_t i = 0; i < length; i++) {
        unsigned char c;
        src >> c;
        text += char(c);
      }
    }
    while (!text.empty() && text.back() == 0) text.pop_back();
    std::string wide;
    if (wideOut && !enc::Convert(text.data(), text.size(), enc::Encoding::kUTF8, enc::Encoding::kUTF16LE, &wide)) {
      wide.clear();
      for (char c : text) wide += c, wide += char(0);
    }
    if (dst.DataOutput()) {
      if (wideOut) {
        for (size_t i = 0; i + 1 < wide.size(); i += 2)
          dst << uint16_t(uint8_t(wide[i]) | uint16_t(uint8_t(wide[i + 1])) << 8);
      } else {
        for (char c : text) dst << c;
      }
      if (out.IsCommonFile() || out.IsMacMem()) dst << char(0);
    }
    // The common file counts its terminator; Mac memory keeps one uncounted.
    newLength = int16_t(wideOut ? wide.size() / 2 : text.size() + (out.IsCommonFile() ? 1 : 0));
  }
  if (lengthMark >= 0) {
    int32_t here = dst.GetMarker();
    dst.SetMarker(lengthMark, kFromStart);
    int16_t v = newLength;
    if (dst.ShouldSwap()) v = int16_t(uint16_t(v) << 8 | uint16_t(v) >> 8);
    int32_t two = 2;
    dst.PutBytesNoAlignment(&v, two);
    dst.SetMarker(here, kFromStart);
  }
  while (src.GetMarker() - srcStart < size) { char c; src >> c; }
  if (dst.DataOutput() && ((dst.GetMarker() - dstStart) & 1)) dst << char(0);
}

void ElementLabelRecClass::Translate(QPStream& source, QPStream& destination, int32_t size, TranslationData& td) {
  TranslateAnyListLabelRec(source, destination, size, td);
}

// --- the table ---------------------------------------------------------------------------

void ElementHeadClass::ReadBaseData(BaseData& base, QPStream& source, TranslationData&) {
  HeadData& h = static_cast<HeadData&>(base);
  source >> h.labels >> h.byteOrder >> h.byte5 >> h.first >> h.last >> h.freeHead >> h.spare >> h.allocated >>
      h.used;
  if (IsWindowsLayout(source.GetVPRInfo())) {
    uint32_t filler;
    source >> filler;
  }
}

void ElementHeadClass::WriteBaseData(BaseData& base, QPStream& destination, TranslationData&) {
  if (!destination.DataOutput()) return;
  HeadData& h = static_cast<HeadData&>(base);
  destination << h.labels << h.byteOrder << h.byte5 << h.first << h.last << h.freeHead << h.spare << h.allocated
              << h.used;
  if (IsWindowsLayout(destination.GetVPRInfo())) destination << uint32_t(0xCCCCCCCCu);
}

void ElementHeadClass::Translate(QPStream& source, QPStream& destination, TranslationData& td) {
  HeadData h;
  BeginIO(source, destination, 4);
  ReadBaseData(h, source, td);
  if (h.allocated < 0) LException::Throw(kErrBadStoredSize, "negative element count");
  const int32_t allocated = h.allocated, used = h.used;
  h.byteOrder = destination.GetEndian() != kBigEndian ? 1 : 0;
  WriteBaseData(h, destination, td);

  std::vector<ElementTypeClass::ElementHandleInfo> info(static_cast<size_t>(allocated));
  BeginArrayIO(source, destination, 4);
  ElementTypeClass element;
  for (int32_t i = 0; i < allocated; i++) element.Translate(info[size_t(i)], source, destination, td);
  EndArrayIO(source, destination);
  EndIO(source, destination);

  // The chain in drawing order, at most used elements.
  std::vector<int32_t> chain;
  for (int32_t e = h.first, k = 0; e != -1 && k < used; k++) {
    CheckElementNumber(e, allocated);
    chain.push_back(e);
    e = info[size_t(e)].GetNextIndex();
  }

  SpareQueue queue;
  for (int32_t e : chain) {
    const ElementTypeClass::ElementHandleInfo& el = info[size_t(e)];
    if (el.GetFlags() & kElemFlagSpareData) queue.push(OffsetInSpareInfo(el.GetDrawingType(), el.GetOffsetInSpare()));
  }
  h.spare.Translate(queue, source, destination, td);
  h.labels.TranslateHandle(source, destination, td, kBlockLabelList);

  for (int32_t e : chain) {
    ElementTypeClass::ElementHandleInfo& el = info[size_t(e)];
    ElementTypeClass::HTypeData type;
    type.drawingType = el.GetDrawingType();
    type.dataIsTable = (el.GetFlags() & kElemFlagDataIsTable) != 0;
    MixedHandle<ElementTypeClass::HTypeData, ElementTypeClass::DrawDataFunctor> data = el.GetElementDataHandle();
    data.Translate(type, source, destination, td);
    if (el.GetFlags() & kElemFlagSecondIsTable) el.nestedTable.TranslateHandle(source, destination, td, kBlockElementData);
  }
  ClearUnreachedSlots(info, chain, destination);
}

// Records outside the chain keep no blocks: in a memory image their slots
// would still hold the placeholder written with the record.
void ElementHeadClass::ClearUnreachedSlots(const std::vector<ElementTypeClass::ElementHandleInfo>& info,
                                           const std::vector<int32_t>& chain, QPStream& destination) {
  QPHandleStream* memory = dynamic_cast<QPHandleStream*>(&destination);
  if (!memory || !destination.GetVPRInfo().IsRepresentationMemory()) return;
  std::vector<bool> reached(info.size(), false);
  for (int32_t e : chain) reached[size_t(e)] = true;
  for (size_t i = 0; i < info.size(); i++) {
    if (reached[i]) continue;
    for (const LinkInfo* link : {&info[i].elementData.destinationLink, &info[i].nestedTable.destinationLink})
      if (link->IsMarkValid()) memory->PutEmbeddedHandleAtMark(Handle(nullptr), link->GetMark());
  }
}

// --- packed tables ------------------------------------------------------------------------

namespace {

// The element head inside the packed wrappers of the two streams.
void TranslatePackedHead(QPStream& source, QPStream& destination, TranslationData& td) {
  QPPackedDataStreamWrapper packedSource(source), packedDestination(destination);
  BlockInfo block;
  LinkInfo sourceLink, destinationLink;
  QPStream* from = packedSource.CreateReadStreamForHandle(nullptr, sourceLink, block, -1, td);
  QPStream* to = packedDestination.CreateWriteStreamForHandle(nullptr, destinationLink, -1, td);
  ElementHeadClass().Translate(*from, *to, td);
  packedSource.Finalize(from, sourceLink, -1, td);
  packedDestination.Finalize(to, destinationLink, -1, td);
}

}  // namespace

void PackedElementHeadClass::Translate(QPStream& source, QPStream& destination, TranslationData& td) {
  const int32_t start = source.GetMarker();
  int32_t length = 0, labels = 0;
  uint8_t byteOrder = 0;
  source >> length >> labels >> byteOrder;
  source.SetMarker(start, kFromStart);

  const TranslationParams saved = source.GetTranslationParams();
  const EEndian wanted = (byteOrder & 1) ? kLittleEndian : kBigEndian;
  const bool changed = saved.GetEndian() != wanted;
  if (changed) {
    TranslationParams params = saved;
    params.SetEndian(wanted);
    source.SetTranslationParams(params);
  }
  FinishGuard restore([&] {
    if (changed) source.SetTranslationParams(saved);
  });
  TranslatePackedHead(source, destination, td);
  restore.Done();
}

}  // namespace QPIO
