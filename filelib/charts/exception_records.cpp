// Per-point exception elements and the moves of their text attributes.
//
// An exception element holds either graphic or text attributes in one slot
// (flag 0x40000000 of its first field: text). The Windows forms keep a text
// exception's attributes in the shape of a graphic record; the Mac forms and
// the common file keep them in the shape of a text record. Translating
// between the two moves the attributes the exception overrides from one
// shape to the other, by the table below: byte positions in the Mac memory
// images of the two 30-byte records.
#include <cstring>
#include <vector>

#include "filelib/charts/chart_layouts.h"
#include "filelib/charts/counted_records.h"
#include "filelib/core/errors.h"
#include "filelib/core/memory.h"
#include "filelib/core/vprinfo.h"
#include "filelib/streams/memory_streams.h"
#include "filelib/streams/stream.h"

namespace QPIO {

namespace {

constexpr uint32_t kTextSlot = 0x40000000;
// The text record's byte that only the Windows order stores (after byte 28).
constexpr int8_t kWindowsTextByte = -1;

struct BytePiece {
  int8_t text;     // first byte in the text record
  int8_t graphic;  // first byte in the graphic record
  uint8_t length;
};

struct AttributeMove {
  uint32_t flag;
  uint8_t mask;   // 0: whole bytes; else only these bits of the one byte
  bool clear;     // byte 3 of the receiving record becomes 0
  BytePiece pieces[2];
};

// Applied in this order, each when its flag is set; a later row may
// overwrite what an earlier one moved.
const AttributeMove kAttributeMoves[] = {
    {0x400000, 0, false, {{0, 0, 6}, {16, 10, 4}}},
    {0x100, 0, false, {{0, 0, 2}}},
    {0x200, 0, false, {{2, 2, 1}}},
    {0x400, 0, false, {{5, 5, 1}}},
    {0x800, 0x01, false, {{3, 3, 1}}},
    {0x1000, 0x02, false, {{3, 3, 1}}},
    {0x2000, 0x04, false, {{3, 3, 1}}},
    {0x4000, 0x08, false, {{3, 3, 1}}},
    {0x8000, 0x10, false, {{3, 3, 1}}},
    {0x10000, 0x20, false, {{3, 3, 1}}},
    {0x20000, 0x40, false, {{3, 3, 1}}},
    {0x40000, 0, true, {}},
    {0x100000, 0, false, {{6, 6, 2}}},
    {0x1000000, 0, false, {{15, 9, 1}}},
    {0x2000000, 0, false, {{14, 8, 1}}},
    {0x10000000, 0, false, {{25, 17, 1}}},
    {0x800000, 0, false, {{16, 10, 4}}},
    {0x20, 0x02, false, {{24, 16, 1}}},
    {0x200000, 0, false, {{26, 18, 3}}},
    {0x4, 0, false, {{kWindowsTextByte, 21, 1}}},
};

// The row of the text record's image that holds its Windows-only byte.
constexpr int kWindowsTextByteRow = 18;

TranslationParams MacMemoryParams(EStreamUsage usage) {
  return TranslationParams(kLittleEndian, kFloatDouble, kPacking2, usage);
}
VPRInfo MacMemoryVPR() { return VPRInfo(kVersion7, kPlatformMac, kRepresentationMemory); }

std::vector<uint8_t> MacImage(const RecordDesc& desc, const RecordImage& image) {
  QPHandleStream s(MacMemoryParams(kOutputStream), MacMemoryVPR());
  WriteRecord(s, desc, image);
  Handle h = s.GetDataHandle();
  const uint8_t* p = reinterpret_cast<const uint8_t*>(*h);
  return std::vector<uint8_t>(p, p + s.GetLength());
}

// Reads the Mac memory bytes back into the image, keeping the rows the Mac
// order does not store.
void FromMacImage(const RecordDesc& desc, const std::vector<uint8_t>& bytes, RecordImage& image) {
  Handle copy = QPIOHandleFromBytes(bytes.data(), int32_t(bytes.size()));
  if (!copy) LException::Throw(kMemFullErr);
  QPHandleStream s(copy, MacMemoryParams(kInputStream), MacMemoryVPR());
  RecordImage fresh;
  ReadRecord(s, desc, fresh);
  for (size_t r = 0; r < fresh.rows.size() && r < image.rows.size(); r++)
    if (!fresh.rows[r].empty()) image.rows[r] = fresh.rows[r];
}

// Moves the overridden attributes into the receiving record.
void MoveAttributes(uint32_t flags, RecordImage& text, RecordImage& graphic, bool toText) {
  const RecordDesc& textDesc = RecordLayout("TextElementClass");
  const RecordDesc& graphicDesc = RecordLayout("GraphicElementClass");
  std::vector<uint8_t> t = MacImage(textDesc, text);
  std::vector<uint8_t> g = MacImage(graphicDesc, graphic);
  int64_t windowsByte = RowValue(text, kWindowsTextByteRow);
  for (const AttributeMove& m : kAttributeMoves) {
    if (!(flags & m.flag)) continue;
    if (m.clear) {
      (toText ? t : g)[3] = 0;
      continue;
    }
    for (const BytePiece& p : m.pieces) {
      for (int k = 0; k < p.length; k++) {
        uint8_t* gb = &g[size_t(p.graphic + k)];
        uint8_t tv = p.text == kWindowsTextByte ? uint8_t(windowsByte) : t[size_t(p.text + k)];
        uint8_t from = toText ? *gb : tv;
        uint8_t to = toText ? tv : *gb;
        uint8_t v = m.mask ? uint8_t((to & ~m.mask) | (from & m.mask)) : from;
        if (!toText) *gb = v;
        else if (p.text == kWindowsTextByte) windowsByte = v;
        else t[size_t(p.text + k)] = v;
      }
    }
  }
  if (toText) {
    FromMacImage(textDesc, t, text);
    SetRowValue(text, kWindowsTextByteRow, windowsByte);
  } else {
    FromMacImage(graphicDesc, g, graphic);
  }
}

}  // namespace

void TranslateXFormat(QPStream& src, QPStream& dst, TranslationData&) {
  const RecordDesc& textDesc = RecordLayout("TextElementClass");
  const RecordDesc& graphicDesc = RecordLayout("GraphicElementClass");
  const RecordDesc& pointDesc = RecordLayout("LargePointClass");
  RecordImage text, graphic, offset;
  int32_t flags, offsetFlags;
  src.BeginStructIO(4);
  src >> flags;
  if (flags & kTextSlot) {
    // The slot is read twice: as text attributes, then the same bytes as
    // graphic attributes.
    int32_t slot = src.GetMarker();
    ReadRecord(src, textDesc, text);
    src.SetMarker(slot, kFromStart);
  }
  ReadRecord(src, graphicDesc, graphic);
  src >> offsetFlags;
  ReadRecord(src, pointDesc, offset);
  src.EndStructIO();

  const VPRInfo& in = src.GetVPRInfo();
  const VPRInfo& out = dst.GetVPRInfo();
  bool graphicForm = false;
  bool hasText = (flags & kTextSlot) != 0;
  if (in.IsWinMem() || (in.IsWin50File() && out.IsMacMem())) {
    if (hasText) MoveAttributes(uint32_t(flags), text, graphic, true);
  } else if ((in.IsMFile() || in.IsCommonFile()) && out.IsWinMem()) {
    graphicForm = true;
    if (hasText) MoveAttributes(uint32_t(flags), text, graphic, false);
  }

  if (!dst.DataOutput()) return;
  dst.BeginStructIO(4);
  dst << flags;
  if (hasText && !graphicForm) WriteRecord(dst, textDesc, text);
  else WriteRecord(dst, graphicDesc, graphic);
  dst << offsetFlags;
  WriteRecord(dst, pointDesc, offset);
  dst.EndStructIO();
}

}  // namespace QPIO
