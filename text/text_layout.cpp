// Line layout of styled text: measuring characters, breaking and wrapping
// lines, tab stops, line metrics and bullet spacing.
#include "text/text_layout.h"

#include <cstring>
#include <vector>

#include "drawing/window/quartz_bracket.h"
#include "drawkit/colors.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "platform/graphics/port.h"
#include "platform/text/port_text.h"
#include "text/bullet_ruler.h"
#include "text/format_runs.h"
#include "text/text_drawing.h"
#include "text/text_selection.h"
#include "ui/windows/quartz_glue.h"
#include "ui/windows/window_state.h"

namespace {

// One character's measures in the metrics fill handle, behind its 8-byte
// header of first character offset and count.
typedef TxCharMetrics CharMetrics;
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

// The RGB of a colour-list index, the port's foreground left as it was.
txt::RGBColor16 ColourRGB(int16_t index) {
  RGBColor saved, rgb;
  gfx::GetForeColor(&saved);
  SetForeColor(index, 1, 1, nullptr);
  gfx::GetForeColor(&rgb);
  gfx::RGBForeColor(saved);
  return txt::RGBColor16{rgb.red, rgb.green, rgb.blue};
}

// The scale of text drawn into a window: 1, or while its scaling switch is
// on, the height of its target rectangle over that of its source.
double TextScale(WindowRef window) {
  const WStateData* s = WindowStatePtr(window);
  if (!s || !s->scaledDraw) return 1;
  int32_t target = s->destRect[2] - s->destRect[0], source = s->sourceRect[2] - s->sourceRect[0];
  return target != 0 && source != 0 ? double(target) / source : 1;
}

// The Quartz half of making a run current: the window's open Quartz record
// keeps a text style, cleared (made when missing) and set to the run.
void SetQuartzTextStyle(WindowRef window, const FmtRecord& run) {
  if (!window || !IsQuartzAvailable()) return;
  txt::StyleRef* slot = WindowQuartzTextStyle(window);
  if (!slot) return;
  if (!*slot || txt::ClearStyle(*slot) != txt::kTextNoErr) {
    *slot = txt::NewStyle();
    if (!*slot) return;
  }
  txt::FontRef font = 0;
  uint8_t intrinsic = 0;
  if (txt::FontForFamilyStyle(run.font, run.style, &font, &intrinsic) == txt::kTextNoErr ||
      txt::FontForFamilyStyle(run.font, 0, &font, &intrinsic) == txt::kTextNoErr)
    txt::SetStyleFont(*slot, font);
  txt::SetStyleSize(*slot, run.size * TextScale(window));
  txt::SetStyleColor(*slot, ColourRGB(run.color));
  txt::SetStyleFace(*slot, run.style & (1 | 2 | 4 | 32 | 64));
}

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
  SetQuartzTextStyle(WindowRef(work->rec.window), run);
}

TxCharMetrics* TXLineMetrics(TXWork* work, int32_t* count) {
  *count = EntryCount(work);
  return reinterpret_cast<TxCharMetrics*>(Entries(work));
}

void TXTrimLine(TXWork* work, int32_t count) {
  if (count >= 0 && count < EntryCount(work)) SetEntryCount(work, count);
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

namespace {

// Whether a window can be drawn into: a live window of the server.
bool Drawable(uint32_t window) { return window && win::IsValidWindow(WindowRef(window)); }

// The old line records of the record (lines + 1 of them, within the handle).
std::vector<LnRecord> OldLines(const TxRecord& rec) {
  int32_t size = 0;
  const LnRecord* lines = reinterpret_cast<const LnRecord*>(ValidBlock(Handle(rec.lines), &size));
  int32_t held = lines ? size / int32_t(sizeof(LnRecord)) : 0;
  int32_t count = rec.lineCount + 1 < held ? rec.lineCount + 1 : held;
  if (count < 0) count = 0;
  return std::vector<LnRecord>(lines, lines + count);
}

// Sends message 109 and erases the area (across the view's width when
// asked) or invalidates it.
void ClearArea(TXWork* work, LargeRect area, bool erase, bool acrossView) {
  WindowRef window = WindowRef(work->rec.window);
  if (area.bottom <= area.top) return;
  SendWindowMessage(window, kMsgSetOutlineColors, 0);
  if (erase) {
    if (acrossView) {
      area.left = work->rec.rects.view.left;
      area.right = work->rec.rects.view.right;
    }
    EraseLRect(window, &area);
  } else {
    InvalLRect(window, &area);
  }
}

// The old lines during a partial layout (TXLineSync and TXCopyLineArray
// read them), and the first of them that starts after the edit: the lines up
// to the edited one start before it, so moving them by the change would
// meet a new line end by chance.
std::vector<LnRecord>* gOldLines = nullptr;
int32_t gFirstAfterEdit = 0;

}  // namespace

int16_t TXLineSync(TXWork* work, int32_t position) {
  if (!gOldLines) return -1;
  const std::vector<LnRecord>& old = *gOldLines;
  // The closing record is no line to meet.
  int32_t lines = int32_t(old.size()) - 1;
  int32_t from = work->savedFirstLine < 0 ? 0 : work->savedFirstLine;
  if (from < gFirstAfterEdit) from = gFirstAfterEdit;
  for (int32_t k = from; k < lines; k++) {
    int32_t moved = old[size_t(k)].start + work->lengthChange;
    if (moved == position) return int16_t(k);
    if (moved > position) return -1;
  }
  return -1;
}

int16_t TXCopyLineArray(TXWork* work, int16_t line) {
  if (!gOldLines) return 0;
  const std::vector<LnRecord>& old = *gOldLines;
  for (size_t k = size_t(line); k < old.size(); k++) {
    LnRecord r = old[k];
    r.start += work->lengthChange;
    if (work->rec.flags & kTxBullet) r.paragraph = uint8_t(r.paragraph + NumParaDiff);
    if (FillHandle(&work->lineFill, &r, sizeof r) != 0) return 0;
  }
  NumParaDiff = 0;
  return 1;
}

namespace {

// What one layout carries from line to line.
struct LayoutPass {
  bool drawing = false;  // drawing while laying out
  int32_t length = 0;
  const char* text = nullptr;
  std::vector<LnRecord> old;  // the old lines, with their closing record
  int32_t oldCount = 0;
  int32_t first = 0;  // the first line laid out again
  bool partial = false, steppedBack = false;
  bool bullet = false;
  const RuleRecord* rule = nullptr;
  int32_t destWidth = 0, firstWidth = 0, otherWidth = 0;
  uint8_t paragraph = 0;
  LargeRect visible = LargeEmptyRect;
  bool ok = true, matched = false, linesMoved = false;
  LnRecord line = {0, 0, 0, 0, 0};
};

// A partial layout keeps the old lines before its first line and meets the
// old lines again after the edit.
void StartPartialLayout(TXWork* work, LayoutPass* p) {
  p->old = OldLines(work->rec);
  p->oldCount = int32_t(p->old.size()) - 1;
  p->first = work->rec.firstRecalcLine;
  p->partial = p->first != -1 && p->oldCount > 0 && p->first >= 0;
  if (p->partial) {
    if (p->first > p->oldCount - 1) p->first = p->oldCount - 1;
    if (work->stepBack && p->first > 0) {
      p->first--;
      p->steppedBack = true;
    }
  }
  work->savedFirstLine = int16_t(p->partial ? p->first : -1);
  gOldLines = p->partial ? &p->old : nullptr;
  gFirstAfterEdit = p->partial ? p->first + (p->steppedBack ? 2 : 1) : 0;
}

// The widths of a paragraph's first and other lines, and its first indent,
// by its bullet level or the ruler.
void LevelWidths(TXWork* work, LayoutPass* p) {
  const RuleRecord* rule = p->rule;
  if (const LevelInfo* level = p->bullet ? BulletLevelOf(work->rec, p->paragraph) : nullptr) {
    p->firstWidth = p->destWidth - rule->rightIndent - level->firstIndent;
    p->otherWidth = p->destWidth - (level->indent + rule->rightIndent);
    work->indent = level->firstIndent;
  } else {
    p->otherWidth = p->destWidth - (rule->leftIndent + rule->rightIndent);
    p->firstWidth = p->otherWidth - rule->firstIndent;
    work->indent = rule->firstIndent;
  }
}

// The old lines before the first laid out again, kept; the position the
// layout starts at, and the height of the lines kept in keptHeight.
int32_t KeepLinesBefore(TXWork* work, LayoutPass* p, int32_t* keptHeight) {
  if (!p->partial) return 0;
  for (int32_t k = 0; k < p->first && p->ok; k++) {
    p->ok = FillHandle(&work->lineFill, &p->old[size_t(k)], sizeof(LnRecord)) == 0;
    *keptHeight += p->old[size_t(k)].height;
  }
  int32_t pos = p->old[size_t(p->first)].start;
  if (pos > p->length) pos = p->length;
  p->paragraph = p->old[size_t(p->first)].paragraph;
  return pos;
}

// The line just made, drawn across the view when it meets the visible part,
// unless it is the stepped-back line and ends where it ended before.
void DrawLaidLine(TXWork* work, const LayoutPass& p, int32_t pos, int32_t end, int32_t made) {
  TxRecord& rec = work->rec;
  LargeRect meet;
  if (!p.ok || !p.drawing || !SectLRect(&work->lineRect, &p.visible, &meet)) return;
  bool unchanged = p.steppedBack && made == 0 && p.first + 1 <= p.oldCount && end == p.old[size_t(p.first + 1)].start;
  if (unchanged) return;
  int16_t index = TXWhichFmt(rec, pos);
  TXSetFormat(work, index);
  SendWindowMessage(WindowRef(rec.window), kMsgSetOutlineColors, 0);
  TXSetColor(work, work->format.color);
  LargeRect wipe = work->lineRect;
  wipe.left = rec.rects.view.left;
  wipe.right = rec.rects.view.right;
  EraseLRect(WindowRef(rec.window), &wipe);
  work->lineRect.left = rec.rects.dest.left;
  work->lineRect.right = rec.rects.dest.right;
  TXDrawLine(work, &index, p.line.height);
}

// After a line of a partial layout: whether the old lines are met again at
// pos, in which case the rest are copied, moved by the edit.
bool MeetOldLines(TXWork* work, LayoutPass* p, int32_t pos) {
  if (!p->partial || !p->ok) return false;
  int16_t k = TXLineSync(work, pos);
  if (k < 0) return false;
  LargeRect oldBound;
  TXLineBound(work->rec, k, &oldBound);
  if (oldBound.top != work->lineRect.top) {
    p->linesMoved = true;
    p->partial = false;  // the lines below moved: counted as whole
  }
  p->ok = TXCopyLineArray(work, k) != 0;
  p->matched = true;
  return true;
}

// The lines from pos to the end of the text (or to where the old lines are
// met again), each made, measured, kept and drawn when drawing.
void LayOutLines(TXWork* work, LayoutPass* p, int32_t pos) {
  TxRecord& rec = work->rec;
  int16_t formatIndex = TXWhichFmt(rec, pos);
  bool paragraphStart = pos == 0 || (p->text && IsReturn(p->text[pos - 1]));
  int32_t made = 0;
  while (pos < p->length && p->ok) {
    int32_t end = TXMakeLine(work, pos, &formatIndex, paragraphStart ? p->firstWidth : p->otherWidth);
    TXCalcAlignWidth(work, pos);
    bool endsWithReturn = IsReturn(p->text[end - 1]);
    LnRecord& line = p->line;
    line = {pos, work->lineAscent, work->lineHeight, 0, p->paragraph};
    work->line = line;
    if (p->bullet) AdjustBulletSpacing(work, paragraphStart, endsWithReturn);
    line.ascent = work->lineAscent;
    line.height = work->lineHeight;
    work->line = line;
    work->lineStart = pos;
    p->ok = end > pos && FillHandle(&work->lineFill, &line, sizeof line) == 0;
    work->lineRect.bottom = work->lineRect.top + line.height;
    DrawLaidLine(work, *p, pos, end, made);
    work->lineRect.top += line.height;
    made++;
    if (p->bullet && endsWithReturn && p->paragraph < 255) p->paragraph++;
    if (endsWithReturn) LevelWidths(work, p);
    paragraphStart = endsWithReturn;
    pos = end;
    if (MeetOldLines(work, p, pos)) break;
  }
}

// The lines laid out become the record's line records; false when there is
// no memory for them.
bool StoreLines(TXWork* work, int32_t lines) {
  TxRecord& rec = work->rec;
  Handle linesH(rec.lines);
  int32_t bytes = (lines + 1) * int32_t(sizeof(LnRecord));
  if (!IsValidHdl(linesH)) {
    linesH = mem::NewHandle(bytes);
    if (linesH) rec.lines = linesH.ref;
  }
  if (!linesH || mem::SetSize(linesH, bytes) != kNoErr) return false;
  Handle fill = GetFillHandleHandle(&work->lineFill);
  std::memcpy(*linesH, *fill + work->lineFill.frontOffset, bytes);
  rec.lineCount = int16_t(lines);
  return true;
}

}  // namespace

int16_t TXRecalc(TXWork* work) {
  TxRecord& rec = work->rec;
  LayoutPass p;
  // Drawing while laying out draws into the current port, as TXDraw does.
  p.drawing = work->drawWhileLaying && !(rec.flags & kTxNoDrawOnLayout) && Drawable(rec.window) &&
              gfx::GetPort().ref != 0;
  MeasuringPort port;
  p.length = TextLength(rec);
  Handle textH(rec.text);
  int8_t textState = mem::GetState(textH);
  if (p.length > 0) mem::Lock(textH);
  work->textPtr = p.length > 0 ? *textH : nullptr;
  p.text = work->textPtr;
  Recalcing = 1;
  work->widestLine = 0;
  EmptyFillHandle(&work->lineFill);

  StartPartialLayout(work, &p);
  p.bullet = rec.flags & kTxBullet;
  int32_t tabs = 0;
  p.rule = Ruler(rec, &tabs);
  p.destWidth = rec.rects.dest.right - rec.rects.dest.left;
  int32_t keptHeight = 0;
  const int32_t pos = KeepLinesBefore(work, &p, &keptHeight);
  LevelWidths(work, &p);

  // Drawing while laying out: the line rectangle runs down the destination
  // from below the kept lines, and only lines meeting the visible part draw.
  work->lineRect = rec.rects.dest;
  work->lineRect.top = rec.rects.dest.top + keptHeight;
  if (p.drawing && !SectLRect(&rec.rects.dest, &LUpdateRect, &p.visible)) p.visible = LargeEmptyRect;

  LayOutLines(work, &p, pos);
  int32_t lines = GetFillHandleCount(&work->lineFill) - (p.matched ? 1 : 0);
  if (!p.matched) {
    p.line.start = p.length;
    p.ok = p.ok && lines < 0x7FFF && FillHandle(&work->lineFill, &p.line, sizeof p.line) == 0;
    NumParaDiff = 0;
  }
  if (p.drawing && p.ok && (!p.partial || lines < p.oldCount)) {
    LargeRect rest = rec.rects.dest;
    rest.top = work->lineRect.top;
    ClearArea(work, rest, (rec.flags & kTxEraseOnLayout) && !p.linesMoved, true);
  }
  gOldLines = nullptr;

  if (p.ok) p.ok = StoreLines(work, lines);
  rec.firstRecalcLine = -1;
  if (p.length > 0) mem::SetState(textH, textState);
  work->textPtr = nullptr;
  Recalcing = 0;
  NumParaDiff = 0;
  return p.ok ? 1 : 0;
}

namespace {

// A layout of the TX again in a working area: drawing set up for its window
// unless its owner has (flag 0x0010), the area (may be null) cleared first,
// lines from firstLine on (-1 every line) after a change of the length.
void LayOutAgain(TxHandle tx, const LargeRect* area, int16_t firstLine, int32_t change, bool showCaret) {
  if (!IsValidHdl(tx)) return;
  TxRecord rec = **tx;
  bool setUp = !(rec.flags & kTxDrawingSetUp) && Drawable(rec.window);
  if (setUp) SetupDrawing(WindowRef(rec.window), false);
  if (TXWork* work = TXNewWork()) {
    work->rec = rec;
    if (area && Drawable(rec.window) && gfx::GetPort().ref != 0)
      ClearArea(work, *area, rec.flags & kTxEraseOnLayout, false);
    if (firstLine == -1) work->rec.lineCount = 0;
    work->rec.firstRecalcLine = firstLine;
    work->lengthChange = change;
    work->stepBack = (firstLine != -1 && change != 0 && change != 1) ? 1 : 0;
    work->drawWhileLaying = (rec.flags & kTxNoDrawOnLayout) ? 0 : 1;
    TXRecalc(work);
    // After an edit the caret is shown again where the layout drew.
    if (showCaret && work->drawWhileLaying && Drawable(rec.window) && gfx::GetPort().ref != 0 &&
        work->rec.selStart == work->rec.selEnd && (work->rec.flags & kTxEditing)) {
      Recalcing = 1;
      TXCaret(work, 1);
    }
    work->rec.caretPlaced = 0;
    if (showCaret) work->rec.caretShown = 1;
    **tx = work->rec;
    TXDisposeWork(work);
  }
  if (setUp) CleanupDrawing();
  Recalcing = 0;
}

}  // namespace

void TXRewrap(TxHandle tx, const LargeRect* area) { LayOutAgain(tx, area, -1, 0, false); }

void TXPartialCalc(TxHandle tx, int16_t firstLine, int32_t change) {
  LayOutAgain(tx, nullptr, firstLine, change, true);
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
  // Inside the destination: the right indent comes off the right edge.
  rect->right = rec.rects.dest.right - rule->rightIndent;
}

void TXNoWrapCalc(TXNoWrapParams* params) {
  params->height = params->width = 0;
  if (!params->text || params->length < 0 || !params->runs || params->runCount < 1) return;
  MeasuringPort port;
  int32_t maxWidth = params->maxWidth < 1 ? 23040 * 256 : params->maxWidth;
  // The stripped text is sized to the text.
  std::vector<char> plain(size_t(params->length) + 1, 0);
  std::vector<uint8_t> shifts(size_t(params->length) + 1, 0);
  TXSetFormatByPtr(nullptr, &params->runs[0]);
  int16_t percent = 100;
  int32_t n = StripTextCodes(params->text, params->length, plain.data(), shifts.data(), &percent,
                             params->stripSwitch != 0);
  TXWork work{};
  work.scale = 0x10000;
  int16_t run = 0;
  TXSetFormatByPtr(&work, &params->runs[0]);
  TXGetMetrics(&work);
  int32_t lineWidth = 0, lineHeight = 0, total = 0, widest = 0;
  auto endLine = [&]() {
    if (lineWidth > widest) widest = lineWidth + 256;
    total += lineHeight;
    lineWidth = lineHeight = 0;
  };
  for (int32_t i = 0; i <= n; i++) {
    bool atEnd = i == n;
    while (run + 1 < params->runCount && params->runs[run + 1].start <= i) {
      run++;
      TXSetFormatByPtr(&work, &params->runs[run]);
      TXGetMetrics(&work);
    }
    char c = atEnd ? 0 : plain[size_t(i)];
    int32_t w = (atEnd || c == ' ') ? 0 : TXGetCharWidth(&work, plain.data(), i);
    bool full = lineWidth + w >= maxWidth;
    if (full && lineWidth > 0) endLine();   // the character starts the next line
    lineWidth += w;
    if (work.height > lineHeight) lineHeight = work.height;
    if (atEnd || IsReturn(c) || lineWidth >= maxWidth) endLine();
  }
  params->height = total;
  params->width = widest;
}

int16_t TXSet(TxHandle tx, const char* bytes, int32_t length) {
  if (!IsValidHdl(tx)) return 0;
  int32_t count = length < 0 ? -length : length;
  if (count >= kMaxTextLength || (count > 0 && !bytes)) return 0;
  TxRecord rec = **tx;
  Handle text(rec.text);
  Handle formats(rec.formats);
  if (!IsValidHdl(text) || !IsValidHdl(formats) || mem::GetSize(formats) < 2 * int32_t(sizeof(FmtRecord)))
    return 0;
  if (mem::SetSize(text, count + 1) != kNoErr) return 0;
  if (count > 0) std::memmove(*text, bytes, count);
  (*text)[count] = ' ';
  rec.length = count + 1;

  int32_t runCount = rec.formatCount;
  int32_t runsHeld = mem::GetSize(formats) / int32_t(sizeof(FmtRecord));
  if (length >= 0 || runCount < 2 || runCount > runsHeld) {
    // The first run keeps its attributes from 0; the second, with its own,
    // becomes the closing run.
    mem::SetSize(formats, 2 * sizeof(FmtRecord));
    FmtRecord* runs = reinterpret_cast<FmtRecord*>(*formats);
    runs[0].start = 0;
    runs[1].start = count + 1;
    rec.formatCount = 2;
  } else {
    FmtRecord* runs = reinterpret_cast<FmtRecord*>(*formats);
    runs[runCount - 1].start = count + 1;
  }

  rec.lineCount = 0;
  rec.firstRecalcLine = -1;
  rec.selStart = 0;
  rec.selEnd = 0;
  rec.caretShown = 0;
  rec.caretPlaced = 0;
  **tx = rec;

  TXWork* work = TXNewWork();
  if (!work) return 0;
  work->rec = **tx;
  work->drawWhileLaying = 0;
  int16_t laidOut = TXRecalc(work);
  **tx = work->rec;
  TXDisposeWork(work);
  return laidOut;
}
