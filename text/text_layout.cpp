// Line layout of styled text: measuring characters, breaking and wrapping
// lines, tab stops, line metrics and bullet spacing.
#include "text/text_layout.h"

#include <cstring>

#include "foundation/handles.h"
#include "platform/graphics/port.h"
#include "platform/text/port_text.h"
#include "text/bullet_ruler.h"

namespace {

// One character's measures in the metrics fill handle, behind its 8-byte
// header of first character offset and count.
struct CharMetrics {
  int32_t width;    // a running total from the line's start after TXSumWidths
  int32_t ascent;
  int32_t height;
  int32_t extra;    // height below the line
};
constexpr int32_t kMetricsHeader = 8;

CharMetrics* Entries(TXWork* work) {
  Handle h = GetFillHandleHandle(&work->metrics);
  return reinterpret_cast<CharMetrics*>(*h + work->metrics.frontOffset + kMetricsHeader);
}

int32_t EntryCount(TXWork* work) {
  Handle h = GetFillHandleHandle(&work->metrics);
  int32_t count;
  std::memcpy(&count, *h + work->metrics.frontOffset + 4, 4);
  return count;
}

void SetEntryCount(TXWork* work, int32_t count) {
  Handle h = GetFillHandleHandle(&work->metrics);
  std::memcpy(*h + work->metrics.frontOffset + 4, &count, 4);
}

// The text length the record can be read to: its length, within its handle.
int32_t TextLength(const TxRecord& rec) {
  int32_t size = 0;
  if (!ValidBlock(Handle(rec.text), &size)) return 0;
  return rec.length < size ? (rec.length < 0 ? 0 : rec.length) : size;
}

// The format runs the record holds, within their handle.
int16_t RunCount(const TxRecord& rec) {
  int32_t size = 0;
  if (!ValidBlock(Handle(rec.formats), &size)) return 0;
  int32_t held = size / int32_t(sizeof(FmtRecord));
  return int16_t(rec.formatCount < held ? (rec.formatCount < 0 ? 0 : rec.formatCount) : held);
}

// The ruler's header and its tab stops within the handle (none when it is
// shorter than a header).
const RuleRecord* Ruler(const TxRecord& rec, int32_t* tabs) {
  int32_t size = 0;
  Ptr p = ValidBlock(Handle(rec.ruler), &size);
  *tabs = 0;
  if (!p || size < kRuleHeaderSize) return &DefaultRuler;
  const RuleRecord* rule = reinterpret_cast<const RuleRecord*>(p);
  if (!(rec.flags & kTxBullet)) {
    int32_t held = (size - kRuleHeaderSize) / int32_t(sizeof(TabRecord));
    *tabs = rule->tabCount < 0 ? 0 : (rule->tabCount < held ? rule->tabCount : held);
  }
  return rule;
}

bool IsReturn(char c) { return c == '\r'; }
bool IsSpaceHyphenReturn(char c) { return c == ' ' || c == '-' || c == '\r'; }

// The port that layout measures in: the current one, or a small one of the
// engine's own for the time of the layout. Its text state is put back after.
class MeasuringPort {
 public:
  MeasuringPort() {
    port_ = gfx::GetPort();
    if (port_.ref == 0) {
      own_ = gfx::NewPort(16, 16);
      gfx::SetPort(own_);
      port_ = own_;
    }
    if (gfx::PortRec* rec = gfx::GetPortRec(port_)) {
      font_ = rec->txFont;
      size_ = rec->txSize;
      face_ = rec->txFace;
    }
  }
  ~MeasuringPort() {
    if (own_.ref != 0) {
      gfx::SetPort(nullptr);
      gfx::DisposePort(own_);
      return;
    }
    gfx::TextFont(font_);
    gfx::TextSize(size_);
    gfx::TextFace(face_);
  }

 private:
  gfx::Port port_ = nullptr;
  gfx::Port own_ = nullptr;
  int16_t font_ = 0, size_ = 0;
  uint8_t face_ = 0;
};

}  // namespace

int16_t IsBreakChar(char c) {
  if (c == '\t') return 2;
  return IsSpaceHyphenReturn(c) ? 1 : 0;
}

int32_t GrabAWord(const char* text, int32_t position, int32_t last) {
  if (text[position] == '\t') return 1;
  for (int32_t i = position; i <= last; i++) {
    if (IsSpaceHyphenReturn(text[i])) return i - position + 1;
    if (text[i] == '\t') return i - position;
  }
  return last - position + 1;
}

int32_t WordWidth(TXWork* work, int32_t index, int32_t length) {
  const CharMetrics* entries = Entries(work);
  int32_t width = 0;
  for (int32_t i = index; i < index + length; i++) width += entries[i].width;
  return width;
}

int32_t SpyTheDecimal(const char* word, int32_t length) {
  for (int32_t i = 0; i < length; i++)
    if (word[i] == '.') return i == 0 ? length : i;
  return length;
}

int32_t TXScan(TXWork* work, int32_t position, int32_t count, char c) {
  if (!work->textPtr) return 0;
  int32_t n = 0;
  for (int32_t i = position; i < position + count; i++)
    if (work->textPtr[i] == c) n++;
  return n;
}

int16_t TXWhichFmt(const TxRecord& rec, int32_t offset) {
  int16_t count = RunCount(rec);
  const FmtRecord* runs = TXFormats(rec);
  int16_t n = 0;
  while (n < count && runs[n].start <= offset) n++;
  return int16_t(n > 0 ? n - 1 : 0);
}

void TXGetMetrics(TXWork* work) {
  txt::QDFontInfo info = {0, 0, 0, 0};
  txt::GetFontInfo(&info);
  work->ascent = info.ascent * 256;
  work->height = (info.ascent + info.descent + info.leading) * 256;
  work->scale = 0x10000;
}

void TXSetFormatByPtr(TXWork*, const FmtRecord* run) {
  gfx::TextFont(run->font);
  gfx::TextSize(run->size);
  gfx::TextFace(run->style);
}

void TXSetFormat(TXWork* work, int16_t index) {
  const FmtRecord* runs = TXFormats(work->rec);
  work->format = (index >= 0 && index < RunCount(work->rec)) ? runs[index] : DefaultFmt;
  FmtRecord run = work->format;
  TXSetFormatByPtr(work, &run);
  work->formatIndex = index;
  TXGetMetrics(work);
}

int32_t TXGetCharWidth(TXWork*, const char* text, int32_t offset) {
  char c = text[offset];
  if (IsReturn(c)) return 0;
  return int32_t(txt::CharWidth(c)) * 256;
}

int32_t TXGetWidths(TXWork* work, int32_t start, int32_t maxWidth) {
  const TxRecord& rec = work->rec;
  int32_t length = TextLength(rec);
  int16_t runs = RunCount(rec);
  const char* text = work->textPtr;
  EmptyFillHandle(&work->metrics);
  int32_t header[2] = {start, 0};
  if (FillHandle(&work->metrics, header, sizeof header) != 0) return start < length ? start + 1 : length;
  TXSetFormat(work, work->formatIndex);
  int32_t total = 0, stored = 0, i = start;
  for (; i < length; i++) {
    int16_t index = work->formatIndex;
    while (index + 1 < runs && TXFormats(rec)[index + 1].start <= i) index++;
    if (index != work->formatIndex) TXSetFormat(work, index);
    CharMetrics m = {TXGetCharWidth(work, text, i), work->ascent, work->height, 0};
    FmtRecord run = work->format;
    if (run.baseline > 0) {
      m.ascent += run.baseline;
      m.height += run.baseline;
    } else if (run.baseline < 0) {
      m.extra = -run.baseline;
    }
    if (run.shadow.kind) {
      int32_t v = run.shadow.offsetV * -256;
      if (v > 0) {
        m.ascent += v;
        m.height += v;
      } else {
        m.extra = -v;
      }
    }
    if (i == length - 1) {
      m.width = 0;
      if (i != start) m.ascent = m.height = 0;
    }
    if (total + m.width >= maxWidth && i != start) break;
    total += m.width;
    if (FillHandle(&work->metrics, &m, sizeof m) != 0) break;
    stored++;
    if (IsReturn(text[i])) {
      i++;
      break;
    }
  }
  if (total > work->widestLine) work->widestLine = total;
  SetEntryCount(work, stored);
  return start + stored;
}

int32_t TXWrapLine(TXWork* work, int32_t start, int32_t end) {
  if (end >= TextLength(work->rec)) return end;
  const char* text = work->textPtr;
  for (int32_t k = end - 1; k >= start; k--) {
    int16_t kind = IsBreakChar(text[k]);
    if (kind == 1) return k + 1;
    if (kind == 2) return (k == start || !IsSpaceHyphenReturn(text[k - 1])) ? end : k;
  }
  return end;
}

int32_t TXMakeTabs(TXWork* work, int32_t start, int32_t end, int32_t maxWidth) {
  const TxRecord& rec = work->rec;
  int32_t tabCount = 0;
  const RuleRecord* rule = Ruler(rec, &tabCount);
  const TabRecord* stops = reinterpret_cast<const TabRecord*>(rule + 1);
  const char* text = work->textPtr;
  int32_t length = TextLength(rec);
  bool paragraphStart = start == 0 || IsReturn(text[start - 1]);
  int32_t leftEdge = rule->leftIndent + (paragraphStart ? rule->firstIndent : 0);
  int32_t last = end >= length ? length - 2 : end - 1;
  CharMetrics* entries = Entries(work);

  int32_t p = 0, next = 0;
  int pending = 0;              // 1 centre, 2 right, 3 decimal
  int32_t pendingTab = 0, tabStart = 0, gap = 0, words = 0;
  for (int32_t pos = start; pos <= last;) {
    int32_t len = GrabAWord(text, pos, last);
    if (text[pos] == '\t') {
      pending = 0;
      int32_t distance = 0;
      for (;; next++) {
        if (next >= tabCount) return pos;
        distance = int32_t(stops[next].position) - leftEdge;
        if (distance > p) break;
      }
      int32_t width = distance - p;
      if (p + width > maxWidth) return pos;
      entries[pos - start].width = width;
      tabStart = p;
      gap = width;
      words = 0;
      p += width;
      uint8_t kind = stops[next++].kind;
      if (kind >= 1 && kind <= 3) {
        pending = kind;
        pendingTab = pos;
      }
    } else if (pending) {
      int32_t w = WordWidth(work, pos - start, len);
      int32_t shrink = w;
      bool done = false;
      if (pending == 1) {
        shrink = w / 2;
      } else if (pending == 3) {
        int32_t dot = SpyTheDecimal(text + pos, len);
        if (dot < len) {
          shrink = WordWidth(work, pos - start, dot);
          done = true;
        } else if (text[pos] == '.') {
          shrink = 0;
          done = true;
        }
      }
      int32_t newGap = gap - shrink < 0 ? 0 : gap - shrink;
      int32_t newP = tabStart + newGap + words + w;
      if (newP > maxWidth) return pos;
      gap = newGap;
      words += w;
      p = newP;
      entries[pendingTab - start].width = gap;
      if (done) pending = 0;
    } else {
      int32_t w = WordWidth(work, pos - start, len);
      if (p + w > maxWidth) return pos;
      p += w;
    }
    pos += len;
  }
  return end;
}

void TXSumWidths(TXWork* work) {
  CharMetrics* entries = Entries(work);
  int32_t count = EntryCount(work), total = 0;
  for (int32_t i = 0; i < count; i++) {
    total += entries[i].width;
    entries[i].width = total;
  }
}

void TXCalcLineAscent(TXWork* work, int32_t start, int32_t end) {
  const CharMetrics* entries = Entries(work);
  int32_t count = EntryCount(work);
  int32_t ascent = 0, height = 0, extra = 0;
  for (int32_t i = 0; i < count; i++) {
    if (entries[i].ascent > ascent) ascent = entries[i].ascent;
    if (entries[i].height > height) height = entries[i].height;
    if (entries[i].extra > extra) extra = entries[i].extra;
  }
  height += extra;
  int32_t tabs = 0;
  const RuleRecord* rule = Ruler(work->rec, &tabs);
  if (rule->minLineHeight > height) height = rule->minLineHeight;
  if (end > start && IsReturn(work->textPtr[end - 1])) height += rule->spaceAfter;
  work->lineAscent = ascent;
  work->lineHeight = height;
}

void TXCalcAlignWidth(TXWork* work, int32_t start) {
  const CharMetrics* entries = Entries(work);
  int32_t count = EntryCount(work);
  int32_t aligned = count;
  while (aligned > 0) {
    char c = work->textPtr[start + aligned - 1];
    if (c != '\r' && c != '\t' && c != ' ') break;
    aligned--;
  }
  work->lineChars = int16_t(count);
  work->alignChars = int16_t(aligned);
  work->visibleWidth = aligned > 0 ? entries[aligned - 1].width : 0;
}

void AdjustBulletSpacing(TXWork* work, bool paragraphStart, bool endsWithReturn) {
  LevelInfo* level = BulletLevelOf(work->rec, work->line.paragraph);
  if (!level) return;
  if (level->lineSpacing == 0) level->lineSpacing = 100;
  int64_t h = work->lineHeight;
  int64_t s = level->lineSpacing;
  int64_t b = paragraphStart ? level->spaceBefore : 0;
  int64_t a = endsWithReturn ? level->spaceAfter : 0;
  work->lineHeight = int32_t(h * s / 100 + h * b / 100 + h * a / 100);
  work->lineAscent = int32_t(work->lineAscent + h * s / 100 - h + h * b / 100);
}

int32_t TXMakeLine(TXWork* work, int32_t start, int16_t* formatIndex, int32_t maxWidth) {
  int32_t length = TextLength(work->rec);
  work->formatIndex = *formatIndex;
  int32_t end = TXGetWidths(work, start, maxWidth);
  end = TXWrapLine(work, start, end);
  int32_t tabs = 0;
  Ruler(work->rec, &tabs);
  if (tabs > 0 && TXScan(work, start, end - start, '\t') > 0) {
    end = TXMakeTabs(work, start, end, maxWidth);
    if (end == start && start < length) end = start + 1;
  }
  SetEntryCount(work, end - start);
  *formatIndex = TXWhichFmt(work->rec, end);
  TXSumWidths(work);
  TXCalcLineAscent(work, start, end);
  return end;
}

int16_t TXRecalc(TXWork* work) {
  TxRecord& rec = work->rec;
  MeasuringPort port;
  int32_t length = TextLength(rec);
  Handle textH(rec.text);
  int8_t textState = mem::GetState(textH);
  if (length > 0) mem::Lock(textH);
  work->textPtr = length > 0 ? *textH : nullptr;
  Recalcing = 1;
  work->widestLine = 0;
  EmptyFillHandle(&work->lineFill);

  bool bullet = rec.flags & kTxBullet;
  int32_t tabs = 0;
  const RuleRecord* rule = Ruler(rec, &tabs);
  int32_t destWidth = rec.rects.dest.right - rec.rects.dest.left;
  int32_t firstWidth = 0, otherWidth = 0;
  uint8_t paragraph = 0;
  auto levelWidths = [&]() {
    if (const LevelInfo* level = bullet ? BulletLevelOf(rec, paragraph) : nullptr) {
      firstWidth = destWidth - rule->rightIndent - level->firstIndent;
      otherWidth = destWidth - (level->indent + rule->rightIndent);
      work->indent = level->firstIndent;
    } else {
      otherWidth = destWidth - (rule->leftIndent + rule->rightIndent);
      firstWidth = otherWidth - rule->firstIndent;
      work->indent = rule->firstIndent;
    }
  };
  levelWidths();

  bool ok = true;
  int16_t formatIndex = 0;
  bool paragraphStart = true;
  LnRecord line = {0, 0, 0, 0, 0};
  for (int32_t pos = 0; pos < length && ok;) {
    int32_t end = TXMakeLine(work, pos, &formatIndex, paragraphStart ? firstWidth : otherWidth);
    TXCalcAlignWidth(work, pos);
    bool endsWithReturn = IsReturn(work->textPtr[end - 1]);
    line = {pos, work->lineAscent, work->lineHeight, 0, paragraph};
    work->line = line;
    if (bullet) AdjustBulletSpacing(work, paragraphStart, endsWithReturn);
    line.ascent = work->lineAscent;
    line.height = work->lineHeight;
    ok = end > pos && FillHandle(&work->lineFill, &line, sizeof line) == 0;
    paragraphStart = endsWithReturn;
    if (endsWithReturn && bullet && paragraph < 255) {
      paragraph++;
      levelWidths();
    }
    pos = end;
  }
  int32_t lines = GetFillHandleCount(&work->lineFill);
  line.start = length;
  ok = ok && lines < 0x7FFF && FillHandle(&work->lineFill, &line, sizeof line) == 0;

  if (ok) {
    Handle linesH(rec.lines);
    int32_t bytes = (lines + 1) * int32_t(sizeof(LnRecord));
    if (!IsValidHdl(linesH)) {
      linesH = mem::NewHandle(bytes);
      if (linesH) rec.lines = linesH.ref;
    }
    ok = linesH && mem::SetSize(linesH, bytes) == kNoErr;
    if (ok) {
      Handle fill = GetFillHandleHandle(&work->lineFill);
      std::memcpy(*linesH, *fill + work->lineFill.frontOffset, bytes);
      rec.lineCount = int16_t(lines);
    }
  }
  if (length > 0) mem::SetState(textH, textState);
  work->textPtr = nullptr;
  Recalcing = 0;
  NumParaDiff = 0;
  return ok ? 1 : 0;
}

void TXRewrap(TxHandle tx, const LargeRect*) {
  if (!IsValidHdl(tx)) return;
  TXWork* work = TXNewWork();
  if (!work) return;
  work->rec = **tx;
  work->rec.lineCount = 0;
  work->rec.firstRecalcLine = -1;
  work->drawWhileLaying = (work->rec.flags & kTxNoDrawOnLayout) ? 0 : 1;
  TXRecalc(work);
  work->rec.caretPlaced = 0;
  **tx = work->rec;
  TXDisposeWork(work);
  Recalcing = 0;
}

void TXLineBound(const TxRecord& rec, int16_t line, LargeRect* rect) {
  int32_t size = 0;
  const LnRecord* lines = reinterpret_cast<const LnRecord*>(ValidBlock(Handle(rec.lines), &size));
  int32_t held = lines ? size / int32_t(sizeof(LnRecord)) : 0;
  if (line < 0) line = 0;
  if (line >= held) line = int16_t(held > 0 ? held - 1 : 0);
  int32_t top = rec.rects.dest.top;
  for (int16_t i = 0; i < line; i++) top += lines[i].height;
  int32_t tabs = 0;
  const RuleRecord* rule = Ruler(rec, &tabs);
  rect->top = top;
  rect->bottom = top + (held > 0 ? lines[line].height : 0);
  rect->left = rec.rects.dest.left + rule->leftIndent;
  rect->right = rec.rects.dest.right + rule->rightIndent;
}
