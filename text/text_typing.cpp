// Typing into styled text and moving its caret (see text_typing.h).
#include "text/text_typing.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/handles.h"
#include "text/bullet_ruler.h"
#include "text/text_insert.h"
#include "text/text_keyboard.h"
#include "text/text_layout.h"
#include "text/text_selection.h"

// TXKey sets this to 1 once it has a complete character and clears it after the layout, so the
// deletion, insertion and layout it calls all run with it set.
int16_t doingKeyStroke = 0;

namespace {

// The lead byte of a double-byte character typed on a Japanese keyboard,
// waiting for its second key.
bool gLeadWaiting = false;
char gLeadByte = 0;

// The line block holds one record more than there are lines, and the extra one's start closes the
// last line. The count is cut to fit the block, so index line + 1 stays readable: a lineCount of 5
// with only 4 records held gives 3.
int16_t LineCount(const TxRecord& rec) {
  int32_t size = 0;
  if (!ValidBlock(Handle(rec.lines), &size)) return 0;
  int32_t held = size / int32_t(sizeof(LnRecord));
  return int16_t(rec.lineCount + 1 <= held ? rec.lineCount : (held > 0 ? held - 1 : 0));
}

int32_t LineStart(const TxRecord& rec, int16_t line) {
  return LineCount(rec) == 0 ? 0 : TXLines(rec)[line].start;
}

// One past the line's last byte, which is also the start of the next line; without usable lines it
// is the text's length.
int32_t LineEnd(const TxRecord& rec, int16_t line) {
  int16_t count = LineCount(rec);
  return (count == 0 || line + 1 > count) ? rec.length : TXLines(rec)[line + 1].start;
}

// The runs of a TX as a vector, and back (the handle resized to fit).
std::vector<FmtRecord> ReadRuns(const TxRecord& rec) {
  int32_t size = 0;
  const char* p = ValidBlock(Handle(rec.formats), &size);
  int32_t count = p ? std::min<int32_t>(rec.formatCount, size / int32_t(sizeof(FmtRecord))) : 0;
  std::vector<FmtRecord> runs(size_t(std::max(count, 0)));
  if (count > 0) std::memcpy(runs.data(), p, size_t(count) * sizeof(FmtRecord));
  return runs;
}

void WriteRuns(TxHandle tx, const std::vector<FmtRecord>& runs) {
  Handle formats((*tx)->formats);
  int32_t bytes = int32_t(runs.size() * sizeof(FmtRecord));
  // The block grows before the copy and shrinks only after it. When it cannot grow, the old runs
  // and their count stay.
  if (mem::GetSize(formats) < bytes && mem::SetSize(formats, bytes) != kNoErr) return;
  std::memcpy(*formats, runs.data(), size_t(bytes));
  if (mem::GetSize(formats) > bytes) mem::SetSize(formats, bytes);
  (*tx)->formatCount = int16_t(runs.size());
}

// A caret's place moved off the second byte of a double-byte character.
int32_t WholeCharacter(const TxRecord& rec, int32_t p, bool forward) {
  if (TXByteType(rec, p, TXScriptBefore(rec, p)) == 1) p += forward ? 1 : -1;
  return p;
}

// A caret stops before the text's last byte: in a text of 10 bytes the greatest offset is 9, and
// in an empty one it is 0.
int32_t ClampOffset(const TxRecord& rec, int32_t p) {
  int32_t last = rec.length > 0 ? rec.length - 1 : 0;
  return p < 0 ? 0 : (p > last ? last : p);
}

// The offset lines away from p, in the same column but at most on the
// target line's last character.
int32_t LineMove(const TxRecord& rec, int32_t p, int32_t lines) {
  int16_t count = LineCount(rec);
  if (count == 0) return p;
  int16_t line = TXWhichLine(rec, p);
  int32_t column = p - LineStart(rec, line);
  int32_t target = std::max(0, std::min<int32_t>(count - 1, line + lines));
  int32_t start = LineStart(rec, int16_t(target));
  // With a target line of bytes 40 to 47, last is 7, and a caret from column 12 lands on 47.
  int32_t last = LineEnd(rec, int16_t(target)) - start - 1;
  return start + std::max(0, std::min(column, last));
}

}  // namespace

bool IsLeadByte(uint8_t c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Clearing the flag is enough, as the stored byte is read only while the flag is set.
void TXForgetLeadByte() { gLeadWaiting = false; }

void TXDeleteText(TxHandle tx) {
  if (!IsValidHdl(tx)) return;
  TxRecord rec = **tx;
  Handle text(rec.text);
  int32_t size = 0;
  if (!ValidBlock(text, &size)) return;
  int32_t length = std::min(int32_t(rec.length), size);
  int32_t s = std::max(0, std::min(int32_t(rec.selStart), length));
  int32_t e = std::max(s, std::min(int32_t(rec.selEnd), length));
  int32_t n = e - s;
  if (n <= 0) {
    (*tx)->selEnd = (*tx)->selStart;
    return;
  }
  // Called while the record still has its old length and selection, before any byte moves.
  if (rec.flags & kTxBullet) DeleteBulletRecs(tx);
  char* t = *text;
  // The tail moves down before the block shrinks, or its last n bytes would be cut off. The two
  // ranges may overlap, hence memmove.
  std::memmove(t + s, t + e, size_t(length - e));
  mem::SetSize(text, length - n);
  // Deleting 4 to 10 from runs at 0, 5, 8, 12 and a closing 20 leaves 0, 4, 6 and 14: the run at 5
  // held only deleted bytes, the one at 8 still formats 10 and 11 and so starts at 4, and the
  // later ones move down by 6.
  std::vector<FmtRecord> runs = ReadRuns(rec), kept;
  for (size_t i = 0; i < runs.size(); i++) {
    FmtRecord run = runs[i];
    bool closing = i + 1 == runs.size();
    if (run.start >= e) {
      run.start -= n;
    } else if (run.start >= s && !closing) {
      if (runs[i + 1].start <= e) continue;   // it formats only deleted bytes
      run.start = s;
    }
    kept.push_back(run);
  }
  WriteRuns(tx, kept);
  (*tx)->length = length - n;
  (*tx)->selStart = s;
  (*tx)->selEnd = s;
}

int16_t TXBackspace(TxHandle tx) {
  if (!IsValidHdl(tx)) return 0;
  TxRecord rec = **tx;
  Handle text(rec.text);
  int32_t size = 0;
  if (!ValidBlock(text, &size)) return 0;
  int32_t length = std::min(int32_t(rec.length), size);
  int32_t p = std::min(int32_t(rec.selStart), length);
  // A text's last remaining byte is never removed.
  if (length <= 1 || p <= 0) return 0;
  if (rec.flags & kTxBullet) {
    (*tx)->selEnd = (*tx)->selStart;
    DeleteBulletRecs(tx);
  }
  char* t = *text;
  std::memmove(t + p - 1, t + p, size_t(length - p));
  mem::SetSize(text, length - 1);
  std::vector<FmtRecord> runs = ReadRuns(rec);
  for (size_t i = 1; i < runs.size(); i++)
    if (runs[i].start >= p) runs[i].start -= 1;
  // The run of the deleted byte goes when it formats nothing now.
  for (size_t i = 0; i + 1 < runs.size(); i++) {
    // With p at 5, a run of just byte 4 now starts where its successor does and is dropped. More
    // than two entries are required, so a run and the closing entry always remain.
    if (runs[i].start == runs[i + 1].start && runs[i].start == p - 1 && runs.size() > 2) {
      runs.erase(runs.begin() + long(i));
      break;
    }
  }
  WriteRuns(tx, runs);
  (*tx)->length = length - 1;
  (*tx)->selStart = p - 1;
  (*tx)->selEnd = p - 1;
  return 1;
}

// Expects a caret: both ends advance by one, so a selection would shift rather than collapse.
// TXKey deletes the selection first.
int16_t TXAddKey(TxHandle tx, char c) {
  int16_t ok = TXInsert(tx, &c, 1);
  if (ok) {
    (*tx)->selStart += 1;
    (*tx)->selEnd += 1;
  }
  return ok;
}

int16_t TXKey(TxHandle tx, char c) {
  if (!IsValidHdl(tx)) return 1;
  char pair[2];
  bool doubleByte = false;
  if (TXKeyboardScript() == kTxJapaneseScript) {
    if (gLeadWaiting) {
      pair[0] = gLeadByte;
      pair[1] = c;
      doubleByte = true;
      gLeadWaiting = false;
    } else if (IsLeadByte(uint8_t(c))) {
      gLeadByte = c;
      gLeadWaiting = true;
      // Nothing in the text has changed yet; the next key completes the pair.
      return 0;
    }
  }
  doingKeyStroke = 1;
  TxRecord rec = **tx;
  int32_t change = 0;
  bool deleted = false;
  if (rec.selStart != rec.selEnd) {
    // The net change in bytes, handed to the layout: typing one byte over three selected ones
    // gives -3 + 1 = -2.
    change = -std::abs(rec.selEnd - rec.selStart);
    TXDeleteText(tx);
    deleted = true;
  }
  if (doubleByte) {
    if (TXInsert(tx, pair, 2)) {
      (*tx)->selStart += 2;
      (*tx)->selEnd += 2;
      change += 2;
    }
  } else if (c != 8) {
    if (TXAddKey(tx, c)) change += 1;
  } else if (!deleted && (*tx)->selStart > 0) {
    // A whole character goes: its second byte, then its lead byte.
    for (;;) {
      // The byte's type is read before it is deleted, since afterwards it can no longer tell
      // whether a lead byte must follow it.
      TxRecord now = **tx;
      int32_t before = now.selStart - 1;
      int16_t type = TXByteType(now, before, TXScriptBefore(now, before));
      if (!TXBackspace(tx)) break;
      change -= 1;
      if (type != 1 || (*tx)->selStart <= 0) break;
    }
  }
  (*tx)->flags = uint16_t((*tx)->flags & ~kTxPendingFormat);
  (*tx)->caretPlaced = 0;
  (*tx)->caretShown = 1;
  if ((*tx)->flags & kTxBullet) FixupBulletStyles(tx);
  if (change != 0) {
    TxRecord now = **tx;
    // Layout restarts from the line of the byte before the caret, as the caret itself may already
    // stand at the start of the next line.
    int16_t line = TXWhichLine(now, now.selStart - 1);
    TXPartialCalc(tx, line, change);
  }
  doingKeyStroke = 0;
  return 1;
}

void TXMoveSelect(TxHandle tx, int32_t characters, int32_t lines) {
  if (!IsValidHdl(tx)) return;
  TxRecord rec = **tx;
  // A selection collapses from the side it moves towards: from 5 to 9, -1 gives 4 and +1 gives 10.
  // A move by lines then starts from that offset.
  int32_t p = (characters < 0 ? rec.selStart : rec.selEnd) + characters;
  p = ClampOffset(rec, p);
  if (lines != 0) p = LineMove(rec, p, lines);
  bool forward = lines != 0 ? lines > 0 : characters >= 0;
  // Stepping forward off a second byte can pass the last allowed offset, so the result is clamped
  // again.
  p = ClampOffset(rec, WholeCharacter(rec, p, forward));
  TXSetSelect(tx, p, p);
}

int16_t TXNavigation(TxHandle tx, char key, bool extend) {
  if (!IsValidHdl(tx)) return 0;
  TxRecord rec = **tx;
  int32_t p;
  bool backward;
  switch (key) {
    case 28: p = rec.selStart - 1; backward = true; break;
    case 29: p = rec.selEnd + 1; backward = false; break;
    case 1: p = LineStart(rec, TXWhichLine(rec, rec.selStart)); backward = true; break;
    case 4: {
      int16_t line = TXWhichLine(rec, rec.selEnd);
      // LineEnd itself would already be on the next line, so the caret goes one byte before it: a
      // line from 20 with the next at 35 gives 34.
      p = line + 1 < LineCount(rec) ? LineEnd(rec, line) - 1 : rec.length - 1;
      backward = false;
      break;
    }
    case 30: p = LineMove(rec, rec.selStart, -1); backward = true; break;
    case 31: p = LineMove(rec, rec.selEnd, 1); backward = false; break;
    case 11: p = LineMove(rec, rec.selStart, -5); backward = true; break;
    case 12: p = LineMove(rec, rec.selEnd, 5); backward = false; break;
    default: return 0;
  }
  p = ClampOffset(rec, p);
  p = ClampOffset(rec, WholeCharacter(rec, p, !backward));
  // Extending moves one end and keeps the other: from 5 to 9, key 28 gives 4 to 9 and key 29 gives
  // 5 to 10.
  if (!extend) TXSetSelect(tx, p, p);
  else if (p < rec.selStart) TXSetSelect(tx, p, rec.selEnd);
  else TXSetSelect(tx, rec.selStart, p);
  return 1;
}
