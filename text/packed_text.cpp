// Packing a TX into one block and rebuilding it, in every stored version.
#include "text/packed_text.h"

#include <cstring>
#include <initializer_list>

#include "foundation/handles.h"
#include "platform/memory/owned_handle.h"
#include "text/bullet_ruler.h"
#include "text/format_runs.h"

namespace {

constexpr int32_t kOldRunSize = 16;
constexpr int32_t kOldRuleHeaderSize = 14;
constexpr int32_t kOldRecordSize = 98;

// The sizes a packed head gives, whatever its version.
struct PackedSizes {
  int32_t ruler, formats, lines, rotation, text;
};

int32_t HandleSize(uint32_t ref) {
  Handle h(ref);
  return IsValidHdl(h) ? mem::GetSize(h) : 0;
}

int16_t ReadInt16(const char* p) {
  int16_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Reads the head of a block of size bytes: its record (the rotation handle
// null before version 3), its sizes and where its blocks start. False when the
// block is too short for its head or a size is negative or the blocks overrun.
bool ReadHead(const char* p, int32_t size, TxRecord* rec, PackedSizes* sizes, int32_t* blocks) {
  if (size < 1) return false;
  uint8_t version = uint8_t(p[0]);
  if (version > kPackedTextVersion) return false;
  std::memset(rec, 0, sizeof *rec);
  if (version == kPackedTextVersion) {
    if (size < kPackedHeadSize) return false;
    TxPackedRecord head;
    std::memcpy(&head, p, sizeof head);
    *sizes = {head.rulerSize, head.formatSize, head.lineSize, head.rotationSize, head.textSize};
    *rec = head.record;
    *blocks = kPackedHeadSize;
  } else {
    if (size < kOldPackedHeadSize) return false;
    TxPackedRecordV2 head;
    std::memcpy(&head, p, sizeof head);
    *sizes = {head.rulerSize, head.formatSize, head.lineSize, 0, head.textSize};
    std::memcpy(rec, p + sizeof head, kOldRecordSize);
    rec->rotation = 0;
    *blocks = kOldPackedHeadSize;
  }
  const int32_t all[] = {sizes->ruler, sizes->formats, sizes->lines, sizes->rotation, sizes->text};
  int64_t total = *blocks;
  for (int32_t s : all) {
    if (s < 0) return false;
    total += s;
  }
  return total <= size;
}

// Whether the record's counts and length and the ruler's tab count fit the
// blocks that hold them.
bool CountsFit(const char* p, uint8_t version, const TxRecord& rec, const PackedSizes& sizes,
               int32_t blocks) {
  int32_t runSize = version == 0 ? kOldRunSize : int32_t(sizeof(FmtRecord));
  if (rec.formatCount < 0 || int64_t(rec.formatCount) * runSize > sizes.formats) return false;
  if (rec.lineCount < 0) return false;
  if (rec.lineCount > 0 && (int64_t(rec.lineCount) + 1) * int64_t(sizeof(LnRecord)) > sizes.lines)
    return false;
  if (rec.length < 0 || rec.length > sizes.text) return false;
  int32_t ruleHead = version <= 1 ? kOldRuleHeaderSize : kRuleHeaderSize;
  if (sizes.ruler < ruleHead) return false;
  int16_t tabs = ReadInt16(p + blocks + ruleHead - 2);
  return tabs >= 0 && ruleHead + 6 * int32_t(tabs) <= sizes.ruler;
}

// Widens version-0 runs (16 bytes) to today's 24: shadow colour 1, no shadow.
bool TxFixFormats(Handle formats, int32_t count) {
  if (count == 0) return true;
  if (mem::SetSize(formats, count * int32_t(sizeof(FmtRecord))) != kNoErr) return false;
  char* p = *formats;
  for (int32_t i = count - 1; i >= 0; i--) {
    std::memmove(p + i * sizeof(FmtRecord), p + i * kOldRunSize, kOldRunSize);
    FmtRecord* run = reinterpret_cast<FmtRecord*>(p + i * sizeof(FmtRecord));
    run->shadow.color = 1;
    run->shadow.offsetH = 0;
    run->shadow.offsetV = 0;
    run->shadow.kind = 0;
    run->shadow.further = 0;
  }
  return true;
}

// Widens a ruler with the 14-byte header of versions 0 and 1: its tab count
// and stops move from 12 to 20, and space after and minimum line height come
// from the default ruler.
bool TxFixRuler(Handle ruler) {
  int32_t size = mem::GetSize(ruler);
  if (mem::SetSize(ruler, size + 8) != kNoErr) return false;
  char* p = *ruler;
  std::memmove(p + 20, p + 12, size - 12);
  std::memcpy(p + 12, &DefaultRuler.spaceAfter, 4);
  std::memcpy(p + 16, &DefaultRuler.minLineHeight, 4);
  return true;
}

// Sets a handle of StaticTX to size bytes, making or freeing it as needed.
bool SizeStaticHandle(uint32_t* ref, int32_t size, bool optional) {
  Handle h(*ref);
  if (optional && size == 0) {
    if (h) DeleteHandle(h);
    *ref = 0;
    return true;
  }
  if (!IsValidHdl(h)) {
    h = mem::NewHandle(size);
    if (!h) return false;
    *ref = h.ref;
    return true;
  }
  return mem::SetSize(h, size) == kNoErr;
}

void CopyBlock(uint32_t ref, const char* from, int32_t size) {
  if (size > 0) std::memcpy(*Handle(ref), from, size);
}

}  // namespace

Handle TXPack(TxHandle tx) {
  if (!IsValidHdl(tx)) return nullptr;
  TxRecord rec = **tx;
  TxPackedRecord head;
  std::memset(&head, 0, sizeof head);
  head.record = rec;
  head.version = kPackedTextVersion;
  head.zero = 0;
  head.rulerSize = HandleSize(rec.ruler);
  head.formatSize = HandleSize(rec.formats);
  head.lineSize = HandleSize(rec.lines);
  head.rotationSize = rec.rotation ? HandleSize(rec.rotation) : 0;
  head.textSize = HandleSize(rec.text);
  head.totalHeight = CalcTotalHeight(tx);
  int64_t total = int64_t(kPackedHeadSize) + head.rulerSize + head.formatSize + head.lineSize +
                  head.rotationSize + head.textSize;
  if (total > INT32_MAX) return nullptr;
  Handle packed = mem::NewHandle(int32_t(total));
  if (!packed) return nullptr;
  char* p = *packed;
  std::memcpy(p, &head, sizeof head);
  p += sizeof head;
  const uint32_t refs[] = {rec.ruler, rec.formats, rec.lines, rec.rotation, rec.text};
  const int32_t sizes[] = {head.rulerSize, head.formatSize, head.lineSize, head.rotationSize, head.textSize};
  for (int i = 0; i < 5; i++) {
    if (sizes[i] > 0) std::memcpy(p, *Handle(refs[i]), sizes[i]);
    p += sizes[i];
  }
  return packed;
}

TxHandle TXUnpack(uint32_t window, Handle packed) {
  MakeUtilityTX();
  int32_t size = 0;
  if (!packed || !ValidBlock(packed, &size)) return nullptr;
  TxRecord rec;
  PackedSizes sizes;
  int32_t blocks = 0;
  if (!ReadHead(*packed, size, &rec, &sizes, &blocks)) return nullptr;
  uint8_t version = uint8_t((*packed)[0]);
  if (!CountsFit(*packed, version, rec, sizes, blocks)) return nullptr;

  TxHandle tx = nullptr;
  if (StaticTXIsOK && !StaticTXInUse && StaticTX && IsValidHdl(StaticTX)) {
    TxRecord kept = **StaticTX;
    uint32_t ruler = kept.ruler, formats = kept.formats, lines = kept.lines;
    uint32_t rotation = kept.rotation, text = kept.text;
    bool sized = SizeStaticHandle(&ruler, sizes.ruler, false) &&
                 SizeStaticHandle(&formats, sizes.formats, false) &&
                 SizeStaticHandle(&lines, sizes.lines, false) &&
                 SizeStaticHandle(&rotation, sizes.rotation, true) &&
                 SizeStaticHandle(&text, sizes.text, false);
    // Whatever was made or freed stays with the utility record.
    (*StaticTX)->ruler = ruler;
    (*StaticTX)->formats = formats;
    (*StaticTX)->lines = lines;
    (*StaticTX)->rotation = rotation;
    (*StaticTX)->text = text;
    if (!sized) return nullptr;
    rec.ruler = ruler;
    rec.formats = formats;
    rec.lines = lines;
    rec.rotation = rotation;
    rec.text = text;
    rec.spare = kept.spare;
    StaticTXInUse = true;
    tx = StaticTX;
  } else {
    Handle record = mem::NewHandle(sizeof(TxRecord));
    Handle ruler = mem::NewHandle(sizes.ruler);
    Handle formats = mem::NewHandle(sizes.formats);
    Handle lines = mem::NewHandle(sizes.lines);
    Handle rotation = sizes.rotation ? mem::NewHandle(sizes.rotation) : Handle(nullptr);
    Handle text = mem::NewHandle(sizes.text);
    if (!record || !ruler || !formats || !lines || !text || (sizes.rotation && !rotation)) {
      for (Handle h : {record, ruler, formats, lines, rotation, text}) DeleteHandle(h);
      return nullptr;
    }
    rec.ruler = ruler.ref;
    rec.formats = formats.ref;
    rec.lines = lines.ref;
    rec.rotation = rotation.ref;
    rec.text = text.ref;
    rec.spare = 0;
    tx = TxHandle(record);
  }

  const char* from = *packed + blocks;
  CopyBlock(rec.ruler, from, sizes.ruler);
  from += sizes.ruler;
  CopyBlock(rec.formats, from, sizes.formats);
  from += sizes.formats;
  CopyBlock(rec.lines, from, sizes.lines);
  from += sizes.lines;
  CopyBlock(rec.rotation, from, sizes.rotation);
  from += sizes.rotation;
  CopyBlock(rec.text, from, sizes.text);

  // Runs and rulers of the oldest versions are widened in place; a text that
  // cannot be widened would be read with the wrong layout, so it is refused.
  bool widened = (version != 0 || TxFixFormats(Handle(rec.formats), rec.formatCount)) &&
                 (version > 1 || TxFixRuler(Handle(rec.ruler)));
  // Bullet text reads its paragraph entries and levels from the ruler.
  bool sound = !(rec.flags & kTxBullet) || IsSoundBulletRuler(Handle(rec.ruler));
  rec.window = window;
  **tx = rec;
  if (!widened || !sound) {
    TXDispose(tx);
    return nullptr;
  }
  return tx;
}

bool TXScanPackedFormats(Handle packed, TextElement* info) {
  *info = {};
  int32_t size = 0;
  if (!packed || !ValidBlock(packed, &size)) return false;
  TxRecord rec;
  PackedSizes sizes;
  int32_t blocks = 0;
  const char* p = *packed;
  if (!ReadHead(p, size, &rec, &sizes, &blocks)) return false;
  bool old = uint8_t(p[0]) == 0;
  int32_t runSize = old ? kOldRunSize : int32_t(sizeof(FmtRecord));
  if (sizes.formats < runSize) return false;
  if ((rec.flags & kTxRichText) && RichTextAttributesReader()) {
    const int64_t at = int64_t(blocks) + sizes.ruler + sizes.formats + sizes.lines + sizes.rotation;
    const mem::OwnedHandle rtf(mem::HandleFromBytes(p + at, sizes.text));
    if (!rtf) return false;
    RichTextAttributesReader()(rtf.Get(), info);
    return true;
  }
  FmtRecord run;
  std::memset(&run, 0, sizeof run);
  std::memcpy(&run, p + blocks + sizes.ruler, runSize);
  info->font = run.font;
  info->size = uint8_t(run.size);
  info->style = run.style;
  switch (rec.flags & kTxAlignMask) {
    case kTxAlignRight: info->alignment = 4; break;
    case kTxAlignCentre: info->alignment = 2; break;
    case kTxAlignFull: info->alignment = 128; break;
    default: info->alignment = 1; break;
  }
  info->color = uint8_t(run.color);
  info->shadow = run.shadow;
  return true;
}

int32_t CalcTotalHeight(TxHandle tx) {
  if (!IsValidHdl(tx)) return 0;
  TxRecord rec = **tx;
  int32_t held = HandleSize(rec.lines) / int32_t(sizeof(LnRecord));
  int32_t count = rec.lineCount < held ? rec.lineCount : held;
  if (count <= 0) return 0;
  const LnRecord* lines = TXLines(rec);
  int32_t total = 0;
  for (int32_t i = 0; i < count - 1; i++) total += lines[i].height;
  const LnRecord& last = lines[count - 1];
  // Every font is of the Roman script here, never Japanese.
  bool closingOnly = false;
  if (rec.length >= 2 && last.start == rec.length - 1 && HandleSize(rec.text) >= rec.length) {
    const char* text = *Handle(rec.text);
    closingOnly = text[rec.length - 2] != '\r';
  }
  if (!closingOnly) total += last.height;
  return total;
}
