// Inserting text at the selection start of a TX.
#include "text/text_insert.h"

#include <cstring>
#include <vector>

#include "foundation/handles.h"
#include "text/bullet_ruler.h"

// Inserts in two stages: the checks, the new run list and all growth of the blocks come first,
// then the bytes and counts are written. A step that fails in the first stage puts back the sizes
// already changed. The caller's selection start is clamped to the text for the insertion, but the
// record's own value is not rewritten.
int16_t TXInsert(TxHandle tx, const char* bytes, int32_t count) {
  if (!IsValidHdl(tx) || count < 0 || (count > 0 && !bytes)) return 0;
  if (count == 0) return 1;
  TxRecord rec = **tx;
  Handle text(rec.text), formats(rec.formats);
  int32_t textSize = 0, formatSize = 0;
  if (!ValidBlock(text, &textSize) || !ValidBlock(formats, &formatSize)) return 0;
  int32_t length = rec.length < textSize ? rec.length : textSize;
  // Summed in 64 bits so that a huge count cannot wrap past the limit.
  if (length < 0 || int64_t(length) + count > kMaxTextLength) return 0;
  int32_t p = rec.selStart < 0 ? 0 : (rec.selStart > length ? length : rec.selStart);
  int32_t runCount = rec.formatCount;
  if (runCount < 1 || runCount > formatSize / int32_t(sizeof(FmtRecord))) return 0;

  // The runs are worked on in a copy, so that a failure changes nothing.
  std::vector<FmtRecord> runs(runCount);
  std::memcpy(runs.data(), *formats, runCount * sizeof(FmtRecord));
  bool bullet = rec.flags & kTxBullet;
  bool pending = rec.flags & kTxPendingFormat;
  const char* old = *text;
  bool afterReturn = p > 0 && old[p - 1] == '\r';
  int16_t atP = 0;
  while (atP + 1 < runCount && runs[atP + 1].start <= p) atP++;
  FmtRecord splitRun = runs[atP];
  // Run 0 is skipped, so the first run keeps its start.
  for (int32_t i = 1; i < runCount; i++) {
    if (runs[i].start < p) continue;
    // In bullet text after a return, a run starting at p = 10 stays at 10 and formats the new
    // bytes; otherwise it moves to 10 + count and the run before it covers them.
    if (runs[i].start == p && bullet && afterReturn && !pending) continue;
    runs[i].start += count;
  }
  if (pending) {
    // The run at p splits: the pending format (the closing run's) formats the
    // new bytes, and the old run goes on after them.
    FmtRecord fresh = runs[runCount - 1];
    fresh.start = p;
    std::vector<FmtRecord> split(runs.begin(), runs.begin() + atP + 1);
    split.push_back(fresh);
    if (p + count < length + count - 1) {
      FmtRecord rest = splitRun;
      rest.start = p + count;
      split.push_back(rest);
    }
    split.insert(split.end(), runs.begin() + atP + 1, runs.end());
    runs.swap(split);
  }

  if (mem::SetSize(text, length + count) != kNoErr) return 0;
  int32_t runBytes = int32_t(runs.size() * sizeof(FmtRecord));
  if (runBytes > formatSize && mem::SetSize(formats, runBytes) != kNoErr) {
    mem::SetSize(text, length);
    return 0;
  }
  if (bullet && !InsertBulletRecs(tx, bytes, count)) {
    mem::SetSize(text, length);
    mem::SetSize(formats, formatSize);
    return 0;
  }
  // Fetched again because resizing may have moved the block, so the earlier pointer no longer
  // counts.
  char* t = *text;
  // The tail moves first: with length 5, p 2 and count 3, bytes 2 to 4 go to 5 to 7, freeing 2 to
  // 4.
  std::memmove(t + p + count, t + p, length - p);
  std::memmove(t + p, bytes, count);
  std::memcpy(*formats, runs.data(), runs.size() * sizeof(FmtRecord));
  (*tx)->length = length + count;
  (*tx)->formatCount = int16_t(runs.size());
  if (pending) (*tx)->flags = uint16_t((*tx)->flags & ~kTxPendingFormat);
  return 1;
}
