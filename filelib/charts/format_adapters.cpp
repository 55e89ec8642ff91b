// The chart format list adapter, the gather, link, process data and
// formula token adapters.
#include "filelib/charts/format_adapters.h"

#include <cstdlib>
#include <vector>

#include "filelib/charts/chart_layouts.h"
#include "filelib/charts/counted_records.h"
#include "filelib/charts/element_translator.h"
#include "filelib/core/errors.h"
#include "filelib/core/memory.h"
#include "filelib/records/formula_tokens.h"
#include "filelib/records/ranges.h"
#include "filelib/streams/memory_streams.h"
#include "filelib/streams/stream.h"
#include "filelib/translate/stored_size.h"
#include "foundation/chart_kinds.h"

namespace QPIO {

bool isSpecialLevel1Format(int16_t id) {
  return id == 68 || id == 122 || id == 123 || id == 128 || id == 136 || id == 245;
}

bool isSpecialLevel3Format(int16_t id) {
  return !(id == 110 || id == 212 || id == 233 || id == 234 || id == 235 || id == 239);
}

bool isTreeID(int16_t id, ChartKind kind) {
  int a = std::abs(int(id));
  if (kind == kBulletKind) return a == 11 || a == 142;
  if (kind == kOrgKind)
    return a == 145 || a == 225 || a == 226 || a == 227 || a == 228 || a == 240 || a == 247 || a == 248 ||
           a == 250 || a == 251;
  return false;
}

void TranslateWithinItem(QPStream& src, QPStream& dst, int32_t size, int16_t id, int16_t owner, int16_t level,
                         TranslationData& td, ItemProc translate) {
  if (size < 0 || int64_t(size) > int64_t(src.GetLength()) - src.GetMarker()) LException::Throw(kErrBadStoredSize);
  std::vector<uint8_t> bytes(size_t(size) + 1);
  int32_t n = size;
  if (src.GetBytesNoAlignment(bytes.data(), n) != 0 || n != size) LException::Throw(kReadErr);
  // A library handle, so that the item stream's release frees it.
  Handle copy = QPIOHandleFromBytes(bytes.data(), size);
  if (!copy) LException::Throw(kMemFullErr);
  QPHandleStream item(copy, src.GetTranslationParams(), src.GetVPRInfo());
  try {
    translate(item, dst, size, id, owner, level, td);
  } catch (const LException& e) {
    if (e.GetErrorCode() == kReadErr) LException::Throw(kErrChartItemSize);
    throw;
  }
}

namespace {

int32_t SizeOf(const char* cls, const QPStream& s) { return StoredRecordSize(cls, s); }

void ExceptionArray(QPStream& src, QPStream& dst, int32_t size, int16_t id, int16_t owner, TranslationData& td) {
  if (id == 1 && (isTreeID(owner, kBulletKind) || isTreeID(owner, kOrgKind))) {
    int32_t one = SizeOf("tXTreeNodeClass", src);
    for (int32_t i = 0; one > 0 && i < size / one; i++) TranslateRecord("tXTreeNodeClass", src, dst, td);
    return;
  }
  int32_t full = SizeOf("tXFormatClass", src);
  int32_t brief = SizeOf("tXShortFormatClass", src);
  if (full > 0 && size % full == 0) {
    for (int32_t i = 0; i < size / full; i++) TranslateXFormat(src, dst, td);
  } else if (brief > 0 && size % brief == 0) {
    for (int32_t i = 0; i < size / brief; i++) TranslateRecord("tXShortFormatClass", src, dst, td);
  } else {
    TranslateRecord("SymbolClass", src, dst, td);
  }
}

void FormatItem(QPStream& src, QPStream& dst, int32_t size, int16_t id, int16_t owner, int16_t level,
                TranslationData& td) {
  int depth = level + 1;
  if (depth == 1 && isSpecialLevel1Format(owner)) {
    int32_t start = src.GetMarker();
    TranslateRecord("byValueFormatClass", src, dst, td);
    int32_t one = src.GetMarker() - start;
    for (int32_t i = 1; one > 0 && i < size / one; i++) TranslateRecord("byValueFormatClass", src, dst, td);
    return;
  }
  if (depth == 3 && isSpecialLevel3Format(owner)) {
    ExceptionArray(src, dst, size, id, owner, td);
    return;
  }
  if (owner == 285) {
    if (id == 1) {
      ListClass<ProcessDataAdapter>().Translate(src, dst, td);
      return;
    }
    if (id != 285) LException::Throw(kErrChartItemSize);
  }
  if (owner >= kLastChartElementId) return;  // the item's bytes are dropped
  int32_t start = src.GetMarker();
  TranslateChartElement(owner, size, src, dst, td);
  int32_t used = src.GetMarker() - start;
  if (used >= 2 && used < size) {
    for (int32_t i = 0; i < (size - used) / used; i++) TranslateChartElement(owner, size, src, dst, td);
  }
}

void ProcessDataItem(QPStream& src, QPStream& dst, int32_t size, int16_t id, int16_t, int16_t,
                     TranslationData& td) {
  TranslateRecord(id == 1 ? "FormHeaderClass" : "FormEntryClass", src, dst, td);
  if (int16_t(src.GetMarker()) != size) LException::Throw(kErrChartItemSize);
}

// One gather item: a range list, or (id 1) the gather head, plain or
// extended with its data rectangles as its stored size tells.
void GatherItem(QPStream& src, QPStream& dst, int32_t size, int16_t id, int16_t, int16_t, TranslationData& td) {
  if (id != 1) {
    RangeListClass().Translate(src, dst, td);
    return;
  }
  int16_t head = int16_t(StreamUtils::GetSizeForAlignment(RangeHeadClass::data(), src.GetTranslationParams(),
                                                          src.GetVPRInfo()));
  if (size < head) LException::Throw(kErrChartItemSize);
  if (size == head) RangeHeadClass().Translate(src, dst, td);
  else XRangeHeadClass().Translate(src, dst, td);
}

}  // namespace

void ChartFormatAdapter::Translate(QPStream& src, QPStream& dst, int32_t size, int16_t id, int16_t owner,
                                   int16_t level, TranslationData& td) {
  if (size == 0) return;
  TranslateWithinItem(src, dst, size, id, owner, level, td, &FormatItem);
}

void GatherAdapter::Translate(QPStream& src, QPStream& dst, int32_t size, int16_t id, int16_t owner, int16_t level,
                              TranslationData& td) {
  if (size == 92) {
    for (int32_t i = 0; i < 92; i++) {
      char c;
      src >> c;
      if (dst.DataOutput()) dst << c;
    }
    return;
  }
  // Within the item's own bytes: a record that reads past them is refused,
  // one that leaves some unread is followed by the next item at its start.
  TranslateWithinItem(src, dst, size, id, owner, level, td, &GatherItem);
}

namespace {
// Bytes written as they are, without alignment or swapping.
void PutRaw(QPStream& dst, const uint8_t* bytes, int32_t count) {
  if (count <= 0) return;
  int32_t n = count;
  if (dst.PutBytesNoAlignment(bytes, n) != 0 || n != count) LException::Throw(kWriteErr);
}
void GetRaw(QPStream& src, uint8_t* bytes, int32_t count) {
  if (count <= 0) return;
  int32_t n = count;
  if (src.GetBytesNoAlignment(bytes, n) != 0 || n != count) LException::Throw(kReadErr);
}
}  // namespace

int32_t AliasSizeOf(const uint8_t* bytes, int32_t count) {
  if (count < 6) return -1;
  return int32_t(bytes[4]) << 8 | bytes[5];
}

void LinkClassAdapter::Translate(QPStream& src, QPStream& dst, int32_t size, int16_t, int16_t, int16_t,
                                 TranslationData& td) {
  const RecordDesc& link = RecordLayout("LinkClassAdapter::tLink");
  if (size < 0 || int64_t(size) > int64_t(src.GetLength()) - src.GetMarker()) LException::Throw(kErrBadStoredSize);
  int32_t start = src.GetMarker();
  std::vector<uint8_t> buffer(static_cast<size_t>(size));
  GetRaw(src, buffer.data(), size);
  // The alias must hold its own header and leave room for the link record.
  int32_t alias = AliasSizeOf(buffer.data(), size);
  int32_t linkSize = StoredRecordSize(link, src.GetTranslationParams(), src.GetVPRInfo());
  if (alias < 6 || int64_t(alias) + linkSize > size) LException::Throw(kErrChartItemSize);
  src.SetMarker(start + alias, kFromStart);
  RecordImage rec;
  ReadRecord(src, link, rec);
  // The source path is untrusted text: it ends inside its field.
  for (int row : {4, 5}) {
    std::vector<uint8_t>& path = rec.rows[size_t(row - 1)][0].bytes;
    if (!path.empty()) path.back() = 0;
  }
  int32_t rest = size - (src.GetMarker() - start);
  std::vector<uint8_t> tail(size_t(rest > 0 ? rest : 0));
  GetRaw(src, tail.data(), rest);
  if (rest < 0) LException::Throw(kErrChartItemSize);
  PutRaw(dst, buffer.data(), alias);
  WriteRecord(dst, link, rec);
  PutRaw(dst, tail.data(), rest);
  (void)td;
}

void ProcessDataAdapter::Translate(QPStream& src, QPStream& dst, int32_t size, int16_t id, int16_t owner,
                                   int16_t level, TranslationData& td) {
  if (size == 0) return;
  TranslateWithinItem(src, dst, size, id, owner, level, td, &ProcessDataItem);
}

void FormulaTokensAdapter::Translate(QPStream& src, QPStream& dst, int32_t size, int16_t, int16_t, int16_t,
                                     TranslationData& td) {
  if (size == 0) return;
  int32_t start = src.GetMarker();
  FormulaTokensClass().Translate(src, dst, td);
  int32_t used = src.GetMarker() - start;
  if (used > size) LException::Throw(kErrFormulaTokenSize);
  for (int32_t i = used; i < size; i++) {
    char c;
    src >> c;
    dst << c;
  }
}

}  // namespace QPIO
