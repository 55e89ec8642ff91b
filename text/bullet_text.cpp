// Setting a whole bullet text from tab-indented lines.
#include "text/bullet_text.h"

#include <cstring>
#include <vector>

#include "foundation/entry_call.h"
#include "foundation/handles.h"
#include "text/text_insert.h"
#include "text/text_layout.h"

namespace {

// Cuts the paragraph entries of a bullet text back to one at level 0, the
// trailing block moved behind it.
bool ResetParagraphTable(TxHandle tx) {
  if (!IsSoundBulletRuler(Handle((*tx)->ruler)) && !MakeBulletText(tx)) return false;
  Handle ruler((*tx)->ruler);
  ABulletData* data = reinterpret_cast<ABulletData*>(*ruler + kBulletDataOffset);
  int32_t trailing = data->trailingSize;
  char* entries = *ruler + kBulletEntriesOffset;
  // The trailing block moves down while the handle still has its old size. With three entries and
  // 100 trailing bytes it goes from offset 412 to 392, and the ruler then shrinks to 492 bytes.
  std::memmove(entries + sizeof(ABullet), entries + sizeof(ABullet) * data->count, trailing);
  data->count = 1;
  ABullet first;
  first.level = 0;
  first.style = data->levels[0].style;
  std::memcpy(entries, &first, sizeof first);
  mem::SetSize(ruler, kNewBulletRulerSize + trailing);
  (*tx)->flags |= kTxBullet;
  return true;
}

}  // namespace

// Walks the new text with k and the old one with j; tabs advance only k and are checked against
// the entry's level at each return. Old text A, return, B with levels 0 and 1 equals new text A,
// return, tab, B, return: the one tab before B matches level 1. SetBulletContents uses this to
// leave a TX alone when nothing would change.
bool TextEqual(const char* oldText, const char* newText, int32_t oldLength, int32_t newLength,
               const ABullet* entries, int32_t entryCount) {
  if (newLength < oldLength || entryCount < 1) return false;
  int32_t tabs = 0, paragraph = 0, j = 0;
  for (int32_t k = 0; k < newLength - 1; k++) {
    char c = newText[k];
    if (c == '\t') {
      tabs++;
      continue;
    }
    if (j >= oldLength || oldText[j] != c) return false;
    if (c == '\r') {
      if (tabs != entries[paragraph].level) return false;
      if (++paragraph >= entryCount) return false;
      tabs = 0;
    }
    j++;
  }
  return tabs == entries[paragraph].level;
}

// Works in place. A, return, tab, B, return (5 characters) loses the final return, then the tab,
// and comes out as 3 characters with counts 0 and 1. A tab after a line's first other character is
// kept, as lineStart is then false.
int32_t StripTabsAndMakeIndents(char* text, int32_t length, int16_t counts[kMaxIndentCounts]) {
  std::memset(counts, 0, sizeof(int16_t) * kMaxIndentCounts);
  if (length > 0 && text[length - 1] == '\r') length--;
  int32_t line = 0;
  bool lineStart = true;
  for (int32_t i = 0; i < length;) {
    if (lineStart && text[i] == '\t') {
      std::memmove(text + i, text + i + 1, length - i - 1);
      length--;
      if (line < kMaxIndentCounts && counts[line] < INT16_MAX) counts[line]++;
      continue;
    }
    lineStart = text[i] == '\r';
    if (lineStart) line++;
    i++;
  }
  return length;
}

void FixupIndents(TxHandle tx, const int16_t counts[kMaxIndentCounts]) {
  TxRecord rec = **tx;
  ABulletData* data = BulletData(rec);
  if (!data) return;
  ABullet* entries = BulletEntries(rec);
  // Paragraphs indented deeper than the last level stay at the last level.
  for (int32_t i = 0; i < data->count && i < kMaxIndentCounts; i++)
    entries[i].level = counts[i] < kBulletLevels ? counts[i] : int16_t(kBulletLevels - 1);
}

int16_t ResetBulletFormats(TxHandle tx) {
  if (!IsValidHdl(tx)) return 0;
  TxRecord rec = **tx;
  ABulletData* data = BulletData(rec);
  Handle formats(rec.formats);
  int32_t held = 0;
  if (!data || !ValidBlock(formats, &held) || rec.formatCount < 1 ||
      rec.formatCount > held / int32_t(sizeof(FmtRecord)))
    return 0;
  // The last format run is a closing one that starts at the text's end. Its values also seed each
  // new run, so fields that CopyDefaultToFormat does not set carry over from it.
  FmtRecord closing = TXFormats(rec)[rec.formatCount - 1];
  std::vector<FmtRecord> runs;
  int32_t lineCount = rec.lineCount;
  int32_t lineBytes = 0;
  if (!ValidBlock(Handle(rec.lines), &lineBytes) || (lineCount + 1) * int32_t(sizeof(LnRecord)) > lineBytes)
    lineCount = 0;
  int32_t previous = -1;
  for (int32_t i = 0; i < lineCount; i++) {
    LnRecord line = TXLines(rec)[i];
    // A wrapped paragraph has several lines, and only its first one starts a run. Paragraphs
    // starting at 0 and 2 in a text of length 3 give runs at 0 and 2 and the closing run at 3, so
    // formatCount is 3.
    if (line.paragraph == previous) continue;
    previous = line.paragraph;
    data = BulletData(rec);
    if (line.paragraph >= data->count) break;
    ABullet* entry = &BulletEntries(rec)[line.paragraph];
    int16_t level = entry->level < 0 ? 0 : (entry->level >= kBulletLevels ? kBulletLevels - 1 : entry->level);
    FmtRecord run = closing;
    CopyDefaultToFormat(data, &run, level);
    run.start = line.start;
    runs.push_back(run);
    entry->style = data->levels[level].style;
  }
  closing.start = rec.length;
  runs.push_back(closing);
  // Without usable lines only the closing run is there, so the old first run is put before it to
  // keep at least two.
  if (runs.size() < 2) runs.insert(runs.begin(), TXFormats(rec)[0]);
  runs.front().start = 0;
  if (mem::SetSize(formats, int32_t(runs.size() * sizeof(FmtRecord))) != kNoErr) return 0;
  std::memcpy(*formats, runs.data(), runs.size() * sizeof(FmtRecord));
  (*tx)->formatCount = int16_t(runs.size());
  return 1;
}

int16_t SetBulletContents(TxHandle tx, const char* text, int32_t length) {
  if (!IsValidHdl(tx) || length < 0 || (length > 0 && !text)) return 0;
  if (length > 0) {
    TxRecord rec = **tx;
    const ABulletData* data = BulletData(rec);
    int32_t held = 0;
    if (data && ValidBlock(Handle(rec.text), &held) && rec.length <= held &&
        TextEqual(*Handle(rec.text), text, rec.length, length, BulletEntries(rec), data->count))
      return 1;
  }
  (*tx)->flags |= kTxNoDrawOnLayout;
  int16_t done = TXSet(tx, "", 0) && ResetParagraphTable(tx);
  if (done && length > 0) {
    // Stripping works in place, so it runs on a copy and the caller's text stays unchanged.
    std::vector<char> stripped(text, text + length);
    int16_t counts[kMaxIndentCounts];
    int32_t kept = StripTabsAndMakeIndents(stripped.data(), length, counts);
    done = TXInsert(tx, stripped.data(), kept);
    if (done) {
      FixupIndents(tx, counts);
      // The order matters: ResetBulletFormats walks the line records, so the new text must be laid
      // out first. The runs it writes change the attributes that layout was measured with, so a
      // second layout follows.
      TXRewrap(tx, nullptr);
      done = ResetBulletFormats(tx);
      TXRewrap(tx, nullptr);
    } else {
      TXSet(tx, "", 0);
    }
  }
  (*tx)->flags = uint16_t((*tx)->flags & ~kTxNoDrawOnLayout);
  return done;
}

namespace {
RichTextCharsServices gRichChars{};
}  // namespace

void SetRichTextCharsServices(const RichTextCharsServices* services) {
  gRichChars = services ? *services : RichTextCharsServices{};
}

const RichTextCharsServices& RichTextCharsServicesNow() { return gRichChars; }

int16_t SetTextContents(TxHandle tx, const char* text) {
  if (!IsValidHdl(tx)) return 0;
  if ((*tx)->flags & kTxRichText) {
    if (!CallEntry(gRichChars, &RichTextCharsServices::setRTFChars, tx, text ? text : "")) return 0;
    (*tx)->firstRecalcLine = -1;
    TXRewrap(tx, nullptr);
    return 1;
  }
  (*tx)->flags |= kTxNoDrawOnLayout;
  // With null text the call ends after this step, the TX emptied, and answers as TXSet did.
  int16_t done = TXSet(tx, "", 0);
  if (done && text) {
    done = TXInsert(tx, text, int32_t(std::strlen(text)));
    TXRewrap(tx, nullptr);
  }
  (*tx)->flags = uint16_t((*tx)->flags & ~kTxNoDrawOnLayout);
  return done;
}
