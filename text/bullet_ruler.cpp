// The bullet ruler: its defaults, its checks, and its paragraph entries kept
// in step with inserted and deleted text.
#include "text/bullet_ruler.h"

#include <cstring>

#include "foundation/handles.h"
#include "text/text_defaults.h"

namespace {

// Sizes by level. MakeBulletDefaults puts them over the size from the preferences and keeps the
// other preferred attributes.
const int8_t FontSizeDefaults[kBulletLevels] = {12, 10, 10, 10, 10};
const char kLevelSymbols[kBulletLevels + 1] = "qtsur";

// The ruler handle of a TX whose ruler is a sound bullet ruler; null otherwise.
Handle SoundRuler(const TxRecord& rec) {
  Handle ruler(rec.ruler);
  return IsSoundBulletRuler(ruler) ? ruler : Handle(nullptr);
}

int32_t CountReturns(const char* text, int32_t from, int32_t to) {
  int32_t n = 0;
  for (int32_t i = from; i < to; i++)
    if (text[i] == '\r') n++;
  return n;
}

// The offset of a clamped into 0..length of the text actually held.
int32_t HeldOffset(const TxRecord& rec, int32_t offset) {
  int32_t held = IsValidHdl(Handle(rec.text)) ? mem::GetSize(Handle(rec.text)) : 0;
  // The shorter of the two lengths wins: with rec.length 10 but 8 bytes held, offset 12 becomes 8,
  // so the counting loops stay inside the block.
  int32_t length = rec.length < held ? rec.length : held;
  if (offset < 0) return 0;
  return offset < length ? offset : length;
}

}  // namespace

void SetDefaultBulletStyle(BulletStyle* style, int16_t level) {
  if (level < 0 || level >= kBulletLevels) level = 0;
  style->code = uint8_t(kLevelSymbols[level]);
  style->kind = -1;
  style->attributes[0] = 12;
  style->attributes[1] = 'x';
  style->spare = 0;
}

// Levels step by 9 * 256: level 0 has its bullet at 2304 and its text at 4608, level 2 at 6912 and
// 9216, so the text sits 2304 right of the bullet at every level. The block is built in locals and
// copied in with memcpy, so it needs no particular alignment.
void MakeBulletDefaults(void* block) {
  std::memset(block, 0, kBulletDefaultsSize);
  ABulletData data{};
  data.count = 1;
  data.mark = 1;
  TextElement text = DefaultTextAttributes();
  for (int16_t n = 0; n < kBulletLevels; n++) {
    LevelInfo& level = data.levels[n];
    level.bulletPosition = (9 + 9 * n) * 256;
    level.firstIndent = level.indent = (18 + 9 * n) * 256;
    SetDefaultBulletStyle(&level.style, n);
    level.text = text;
    level.text.size = uint8_t(FontSizeDefaults[n]);
    level.lineSpacing = 100;
  }
  data.trailingSize = 0;
  ABullet first;
  first.level = 0;
  SetDefaultBulletStyle(&first.style, 0);
  std::memcpy(block, &data, sizeof data);
  std::memcpy(static_cast<char*>(block) + sizeof data, &first, sizeof first);
}

bool IsSoundBulletRuler(Handle ruler) {
  int32_t size = 0;
  Ptr p = ValidBlock(ruler, &size);
  if (!p || size < kBulletEntriesOffset) return false;
  ABulletData data;
  std::memcpy(&data, p + kBulletDataOffset, sizeof data);
  // Summed in 64 bits so that a huge trailingSize cannot wrap round and pass. Three entries and
  // 100 trailing bytes need 382 + 30 + 100 = 512; a larger handle is accepted too.
  int64_t entries = int64_t(kBulletEntriesOffset) + int64_t(sizeof(ABullet)) * data.count;
  return data.trailingSize >= 0 && entries + data.trailingSize <= size;
}

bool MakeBulletText(TxHandle tx) {
  if (!IsValidHdl(tx)) return false;
  Handle ruler((*tx)->ruler);
  if (!IsValidHdl(ruler) || mem::SetSize(ruler, kNewBulletRulerSize) != kNoErr) return false;
  // Taken only after SetSize, because resizing can move the block.
  char* p = *ruler;
  MakeBulletDefaults(p + kBulletDataOffset);
  RuleRecord* head = reinterpret_cast<RuleRecord*>(p);
  head->tabCount = 0;
  head->leftIndent = reinterpret_cast<ABulletData*>(p + kBulletDataOffset)->levels[0].firstIndent;
  (*tx)->flags |= kTxBullet;
  return true;
}

ABulletData* BulletData(const TxRecord& rec) {
  Handle ruler = SoundRuler(rec);
  return ruler ? reinterpret_cast<ABulletData*>(*ruler + kBulletDataOffset) : nullptr;
}

ABullet* BulletEntries(const TxRecord& rec) {
  Handle ruler = SoundRuler(rec);
  return ruler ? reinterpret_cast<ABullet*>(*ruler + kBulletEntriesOffset) : nullptr;
}

LevelInfo* BulletLevelOf(const TxRecord& rec, int32_t paragraph) {
  ABulletData* data = BulletData(rec);
  if (!data) return nullptr;
  int16_t level = 0;
  if (data->count > 0) {
    if (paragraph < 0) paragraph = 0;
    if (paragraph >= data->count) paragraph = data->count - 1;
    level = BulletEntries(rec)[paragraph].level;
  }
  if (level < 0) level = 0;
  if (level >= kBulletLevels) level = kBulletLevels - 1;
  return &data->levels[level];
}

// Must run before the text goes in, since it counts returns in the text as it stands. With 3
// entries, the selection in paragraph 1 and two returns arriving, p is 2: entry 2 moves to 4,
// entries 2 and 3 become copies of entry 1, the count is 5 and NumParaDiff 2. Text without a
// return changes nothing and answers 1.
int16_t InsertBulletRecs(TxHandle tx, const char* text, int32_t length) {
  if (!IsValidHdl(tx) || !text || length <= 0) return 1;
  int32_t n = CountReturns(text, 0, length);
  if (n == 0) return 1;
  TxRecord rec = **tx;
  Handle ruler = SoundRuler(rec);
  if (!ruler) return 0;
  ABulletData data;
  std::memcpy(&data, *ruler + kBulletDataOffset, sizeof data);
  if (data.count == 0 || data.count + n > kMaxBulletParagraphs) return 0;
  int32_t before = CountReturns(*Handle(rec.text), 0, HeldOffset(rec, rec.selStart));
  int32_t p = 1 + before;
  if (p > data.count) p = data.count;
  int32_t size = mem::GetSize(ruler);
  // The handle grows before anything is moved, so a failure here leaves the entries and the count
  // as they were.
  if (mem::SetSize(ruler, size + 10 * n) != kNoErr) return 0;
  char* entries = *ruler + kBulletEntriesOffset;
  const int32_t entry = sizeof(ABullet);
  // Entries from p and the trailing block move up n places together.
  std::memmove(entries + (p + n) * entry, entries + p * entry,
               (data.count - p) * entry + data.trailingSize);
  for (int32_t i = p; i < p + n; i++) std::memmove(entries + i * entry, entries + (p - 1) * entry, entry);
  reinterpret_cast<ABulletData*>(*ruler + kBulletDataOffset)->count = uint8_t(data.count + n);
  NumParaDiff = int16_t(n);
  return 1;
}

// Must run while the text is still there. With A, B and C on three lines, a selection from offset
// 1 to 4 covers both returns: p is 1, n is 2, and entries 1 and 2 go while entry 0 stays for the
// joined paragraph. A caret at offset 2 removes entry 1, that of B; a caret that follows no return
// removes none.
int16_t DeleteBulletRecs(TxHandle tx) {
  if (!IsValidHdl(tx)) return 1;
  TxRecord rec = **tx;
  Handle ruler = SoundRuler(rec);
  if (!ruler) return 1;
  const char* text = *Handle(rec.text);
  int32_t start = HeldOffset(rec, rec.selStart);
  int32_t end = HeldOffset(rec, rec.selEnd);
  if (end < start) end = start;
  bool empty = start == end;
  if (empty && (start == 0 || text[start - 1] != '\r')) return 1;
  int32_t p = 1 + CountReturns(text, 0, start);
  int32_t n;
  if (empty) {
    p -= 1;
    n = 1;
  } else {
    n = CountReturns(text, start, end);
  }
  ABulletData data;
  std::memcpy(&data, *ruler + kBulletDataOffset, sizeof data);
  // There may be fewer entries than returns in the text; the cut keeps the move inside the block.
  if (p + n > data.count) n = data.count - p;
  if (n <= 0) return 1;
  char* entries = *ruler + kBulletEntriesOffset;
  const int32_t entry = sizeof(ABullet);
  // The later entries and the trailing block slide down before SetSize cuts the end off; in the
  // other order the last bytes would be lost.
  std::memmove(entries + p * entry, entries + (p + n) * entry,
               (data.count - p - n) * entry + data.trailingSize);
  mem::SetSize(ruler, mem::GetSize(ruler) - 10 * n);
  reinterpret_cast<ABulletData*>(*ruler + kBulletDataOffset)->count = uint8_t(data.count - n);
  NumParaDiff = int16_t(-n);
  return 1;
}

void FixupBulletStyles(TxHandle tx) {
  if (!IsValidHdl(tx)) return;
  TxRecord rec = **tx;
  ABulletData* data = BulletData(rec);
  if (!data) return;
  ABullet* entries = BulletEntries(rec);
  for (int32_t i = 0; i < data->count; i++) {
    int16_t level = entries[i].level;
    if (level < 0 || level >= kBulletLevels) continue;
    const BulletStyle& style = data->levels[level].style;
    entries[i].style.code = style.code;
    entries[i].style.kind = style.kind;
    entries[i].style.attributes[0] = style.attributes[0];
    entries[i].style.attributes[1] = style.attributes[1];
  }
}

// Leaves run->start alone, so the caller has to place the run, as ResetBulletFormats does. A level
// out of range leaves the whole run as it was.
void CopyDefaultToFormat(const ABulletData* block, FmtRecord* run, int16_t level) {
  if (level < 0 || level >= kBulletLevels) return;
  const TextElement& text = block->levels[level].text;
  run->font = text.font;
  run->size = int8_t(text.size);
  run->style = text.style;
  run->color = text.color;
  run->shadow = text.shadow;
  run->script = 0;
  run->baseline = 0;
  run->further = 0;
}

// The reverse of CopyDefaultToFormat for the five attributes copied both ways; script, baseline
// and further are not carried over. The colour is cut to its low 8 bits.
void CopyFormatToDefault(const FmtRecord* run, ABulletData* block, int16_t level) {
  if (level < 0 || level >= kBulletLevels) return;
  TextElement& text = block->levels[level].text;
  text.font = run->font;
  text.size = uint8_t(run->size);
  text.style = run->style;
  text.color = uint8_t(run->color);
  text.shadow = run->shadow;
}
