// The selection, caret and mouse tracking of styled text (see text_selection.h).
#include "text/text_selection.h"

#include <algorithm>

#include "drawing/window/quartz_bracket.h"
#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "foundation/handles.h"
#include "foundation/strings.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "platform/text/fonts.h"
#include "platform/windows/windows.h"
#include "text/text_drawing.h"
#include "text/text_keyboard.h"
#include "text/text_layout.h"
#include "ui/windows/quartz_glue.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_state.h"

namespace {

// The light blue a selected range is drawn on.
const RGBColor kHighlight = {0xB4B4, 0xD5D5, 0xFFFF};

bool Drawable(uint32_t window) { return window && win::IsValidWindow(WindowRef(window)); }

int16_t LineCount(const TxRecord& rec) {
  int32_t size = 0;
  if (!ValidBlock(Handle(rec.lines), &size)) return 0;
  int32_t held = size / int32_t(sizeof(LnRecord));
  return int16_t(rec.lineCount + 1 <= held ? rec.lineCount : (held > 0 ? held - 1 : 0));
}

// The end of line (the next line's start), within the text.
int32_t LineEnd(const TxRecord& rec, int16_t line) {
  int16_t count = LineCount(rec);
  if (count == 0) return rec.length;
  // Read as values: the line and text records are packed.
  if (line + 1 <= count) return int32_t(TXLines(rec)[line + 1].start);
  return int32_t(rec.length);
}

// The locked text of the working area's record, for the span of one call.
class LockedText {
 public:
  explicit LockedText(TXWork* work) : work_(work), handle_(work->rec.text) {
    if (work->textPtr || !IsValidHdl(handle_)) return;
    state_ = mem::GetState(handle_);
    mem::Lock(handle_);
    work->textPtr = *handle_;
    locked_ = true;
  }
  ~LockedText() {
    if (!locked_) return;
    mem::SetState(handle_, state_);
    work_->textPtr = nullptr;
  }
  bool ok() const { return work_->textPtr != nullptr; }

 private:
  TXWork* work_;
  Handle handle_;
  int8_t state_ = 0;
  bool locked_ = false;
};

// Measures a line as it is drawn: its characters' running widths (from the
// aligned start, justification included). Answers the aligned start.
int32_t MeasureLine(TXWork* work, int16_t line, int32_t* count) {
  const TxRecord& rec = work->rec;
  const LnRecord* lines = TXLines(rec);
  work->line = lines[line];
  work->lineStart = lines[line].start;
  int32_t n = LineEnd(rec, line) - lines[line].start;
  int32_t width = rec.rects.dest.right - rec.rects.dest.left;
  int16_t index = TXWhichFmt(rec, lines[line].start);
  TXMakeLine(work, lines[line].start, &index, width > 0 ? width : 1);
  TXTrimLine(work, n);
  TXCalcAlignWidth(work, lines[line].start);
  work->lineChars = int16_t(n);
  int32_t start = TXCalcTextStart(work, false);
  const char* text = work->textPtr + lines[line].start;
  bool endsWithReturn = n > 0 && text[n - 1] == '\r';
  bool lastLine = lines[line].start + n >= rec.length;
  if ((rec.flags & kTxAlignMask) == kTxAlignFull && !lastLine && !endsWithReturn && work->justifyExtra)
    TXPadSpaces(work);
  int32_t measured = 0;
  TXLineMetrics(work, &measured);
  *count = std::min(n, measured);
  return start;
}

// The position before character i of the line last measured.
int32_t PositionBefore(TXWork* work, int32_t start, int32_t i) {
  int32_t count = 0;
  const TxCharMetrics* m = TXLineMetrics(work, &count);
  if (i <= 0 || count == 0) return start;
  return start + m[std::min(i, count) - 1].width;
}

LargeRect ActiveArea(const TxRecord& rec) {
  LargeRect area = rec.rects.dest;
  if (Drawable(rec.window)) {
    Rect active;
    GetActiveRect(WindowRef(rec.window), &active, 0);
    LargeRect large;
    RectToLargeRect(WindowRef(rec.window), &active, &large);
    LargeRect meet;
    if (!SectLRect(&large, &rec.rects.dest, &meet)) return LargeRect{0, 0, 0, 0};
    area = meet;
  }
  return area;
}

void ToLocal(WindowRef window, LargeRect large, Rect* out) {  // by value: often a field of a packed record
  if (window) {
    LargeRectToRect(window, &large, out);
  } else {
    LRtoQR(&large, out);
  }
}

// Draws or inverts the region as the selection shows.
void ShowRegion(RgnHandle rgn, bool range) {
  if (!range) {
    gfx::InvertRgn(rgn);
    return;
  }
  RGBColor saved;
  gfx::GetForeColor(&saved);
  gfx::RGBForeColor(kHighlight);
  gfx::PaintRgn(rgn);
  gfx::RGBForeColor(saved);
}

}  // namespace

int16_t TXByteType(const TxRecord& rec, int32_t offset, int16_t script) {
  if (script != kTxJapaneseScript || offset <= 0) return 0;
  int32_t size = 0;
  const char* text = ValidBlock(Handle(rec.text), &size);
  int32_t length = std::min(int32_t(rec.length), size);  // a value: the record is packed
  if (!text || offset >= length) return 0;
  // Walk whole characters from the start of the offset's line, where no
  // character straddles.
  int32_t i = rec.lineCount > 0 && TXLines(rec) ? TXLines(rec)[TXWhichLine(rec, offset)].start : 0;
  if (i > offset) i = 0;
  while (i < offset) {
    bool lead = IsShiftJISLeadByte(uint8_t(text[i])) && i + 1 < length;
    if (lead && i + 1 == offset) return 1;
    i += lead ? 2 : 1;
  }
  return (i == offset && IsShiftJISLeadByte(uint8_t(text[i])) && i + 1 < length) ? -1 : 0;
}

int16_t TXScriptBefore(const TxRecord& rec, int32_t offset) {
  int32_t size = 0;
  if (!ValidBlock(Handle(rec.formats), &size) || rec.formatCount < 1) return kTxRomanScript;
  int16_t run = offset <= 0 ? 0 : TXWhichFmt(rec, offset - 1);
  if (run < 0 || run >= rec.formatCount) run = 0;
  return txt::FamilyScript(TXFormats(rec)[run].font) == 1 ? kTxJapaneseScript : kTxRomanScript;
}

int16_t TxGetScriptCodeForInsertion(TxHandle tx, int32_t offset) {
  if (!IsValidHdl(tx)) return kTxRomanScript;
  return TXScriptBefore(**tx, offset);
}

int16_t TXWhichLine(const TxRecord& rec, int32_t offset) {
  int16_t count = LineCount(rec);
  if (count == 0) return 0;
  if (offset < 0) offset = 0;
  const LnRecord* lines = TXLines(rec);
  int16_t line = 0;
  while (line + 1 < count && lines[line + 1].start <= offset) line++;
  return line;
}

int16_t TXPointToLine(const TxRecord& rec, int32_t v) {
  int16_t count = LineCount(rec);
  if (count == 0) return 0;
  const LnRecord* lines = TXLines(rec);
  int32_t bottom = rec.rects.dest.top;
  for (int16_t i = 0; i < count; i++) {
    bottom += lines[i].height;
    if (bottom >= v) return i;
  }
  return int16_t(count - 1);
}

void TXCharToScreen(TXWork* work, int32_t offset, TxCharBox* box) {
  *box = TxCharBox{};
  const TxRecord& rec = work->rec;
  if (LineCount(rec) == 0) return;
  LockedText locked(work);
  if (!locked.ok()) return;
  int16_t line = TXWhichLine(rec, offset);
  LargeRect bound;
  TXLineBound(rec, line, &bound);
  int32_t count = 0;
  int32_t start = MeasureLine(work, line, &count);
  int32_t i = offset - TXLines(rec)[line].start;
  box->top = bound.top;
  box->bottom = bound.bottom;
  box->left = PositionBefore(work, start, i);
  box->right = i < count ? PositionBefore(work, start, i + 1) : box->left;
  box->line = line;
  box->offset = i;
}

void TXScreenToChar(TXWork* work, int32_t v, int32_t h, TxCharBox* box) {
  *box = TxCharBox{};
  const TxRecord& rec = work->rec;
  if (LineCount(rec) == 0) return;
  LockedText locked(work);
  if (!locked.ok()) return;
  int16_t line = TXPointToLine(rec, v);
  int32_t lineStart = TXLines(rec)[line].start;
  int32_t count = 0;
  int32_t start = MeasureLine(work, line, &count);
  int32_t taking = (rec.flags & kTxAlignMask) == 0 ? count : std::min<int32_t>(count, work->alignChars);
  int32_t hit = -1;
  for (int32_t i = 0; i < taking; i++) {
    int32_t p = PositionBefore(work, start, i), q = PositionBefore(work, start, i + 1);
    if (h <= (p + q) / 2) {
      hit = i;
      break;
    }
  }
  int32_t lineLength = LineEnd(rec, line) - lineStart;
  if (hit < 0) hit = lineLength > 0 ? lineLength - 1 : 0;
  int16_t run = TXWhichFmt(rec, lineStart + hit);
  int16_t script = txt::FamilyScript(TXFormats(rec)[run].font) == 1 ? kTxJapaneseScript : kTxRomanScript;
  if (TXByteType(rec, lineStart + hit, script) == 1) hit = hit + 1 < lineLength ? hit + 1 : hit - 1;
  LargeRect bound;
  TXLineBound(rec, line, &bound);
  box->top = bound.top;
  box->bottom = bound.bottom;
  box->left = PositionBefore(work, start, hit);
  box->right = PositionBefore(work, start, hit + 1);
  box->line = line;
  box->offset = lineStart + hit;
}

int16_t TXCalcVis(TXWork* work) {
  LargeRect area = ActiveArea(work->rec);
  if (area.bottom <= area.top || area.right <= area.left) return 0;
  return TXCalcVisLines(work, &area);
}

void TXMakeSelRgn(TXWork* work) {
  RgnHandle rgn = work->selectionRgn;
  gfx::SetEmptyRgn(rgn);
  const TxRecord& rec = work->rec;
  if (LineCount(rec) == 0) return;
  const LnRecord* lines = TXLines(rec);
  int32_t firstStart = lines[work->firstVisible].start;
  int32_t lastEnd = LineEnd(rec, work->lastVisible);
  int16_t s = int16_t(rec.selStart), e = int16_t(rec.selEnd);
  if (e < firstStart || s >= lastEnd) return;
  WindowRef window = Drawable(rec.window) ? WindowRef(rec.window) : WindowRef(0);
  TxCharBox from, to;
  TXCharToScreen(work, s, &from);
  TXCharToScreen(work, e, &to);
  auto add = [&](int32_t top, int32_t left, int32_t bottom, int32_t right) {
    Rect r;
    ToLocal(window, LargeRect{top, left, bottom, right}, &r);
    if (r.right <= r.left) r.right = int16_t(r.left + 1);
    const gfx::OwnedRgn piece = gfx::NewOwnedRgn();
    gfx::RectRgn(piece.Get(), r);
    gfx::UnionRgn(rgn, piece.Get(), rgn);
  };
  if (from.line == to.line) {
    add(from.top, from.left, from.bottom, to.left);
    return;
  }
  add(from.top, from.left, from.bottom, rec.rects.dest.right);
  if (to.top > from.bottom) add(from.bottom, rec.rects.dest.left, to.top, rec.rects.dest.right);
  add(to.top, rec.rects.dest.left, to.bottom, to.left);
}

void SetColorForInvert(const TxRecord& rec, int32_t start, int32_t end) {
  (void)start;
  (void)end;
  if (Drawable(rec.window)) SendWindowMessage(WindowRef(rec.window), kMsgOutlineColours, 0);
}

void TXCaret(TXWork* work, int16_t recalcing) {
  int16_t before = Recalcing;
  Recalcing = recalcing;
  if (TXCalcVis(work)) {
    TXMakeSelRgn(work);
    SetColorForInvert(work->rec, work->rec.selStart, work->rec.selEnd);
    // A window that draws its text through Quartz shows no inversion.
    bool quartz = IsQuartzAvailable() && Drawable(work->rec.window) &&
                  WindowQuartzRecord(WindowRef(work->rec.window));
    if (!quartz) ShowRegion(work->selectionRgn, work->rec.selStart != work->rec.selEnd);
    gfx::CopyRgn(work->selectionRgn, work->hiliteRgn);
  }
  Recalcing = before;
}

void TXCalcCaret(TxHandle tx) {
  if (!IsValidHdl(tx)) return;
  TxRecord rec = **tx;
  if (rec.selStart != rec.selEnd) return;
  TXWork* work = TXNewWork();
  if (!work) return;
  work->rec = rec;
  TxCharBox box;
  TXCharToScreen(work, rec.selStart, &box);
  TXDisposeWork(work);
  (*tx)->caretRect = LargeRect{box.top, box.left, box.bottom, box.left};
}

void TXDrawBar(TxHandle tx) {
  if (!IsValidHdl(tx)) return;
  TxRecord rec = **tx;
  if (rec.selStart != rec.selEnd) return;
  Rect r;
  ToLocal(Drawable(rec.window) ? WindowRef(rec.window) : WindowRef(0), rec.caretRect, &r);
  r.right = int16_t(r.left + 1);
  gfx::InvertRect(r);
}

void TXIdle(TxHandle tx) {
  if (!IsValidHdl(tx)) return;
  TxRecord rec = **tx;
  if (rec.selStart != rec.selEnd) return;
  WindowRef before = CurrentWindowDrawn;
  CurrentWindowDrawn = WindowRef(rec.window);
  if (!rec.caretPlaced) {
    TXCalcCaret(tx);
    (*tx)->caretPlaced = 1;
  }
  uint32_t now = ev::TickCount();
  if (now - (*tx)->lastBlink >= ev::GetCaretTime()) {
    bool setUp = !(rec.flags & kTxDrawingSetUp) && Drawable(rec.window);
    if (setUp) SetupDrawing(WindowRef(rec.window), false);
    (*tx)->caretShown ^= 1;
    if (setUp || (rec.flags & kTxDrawingSetUp)) TXDrawBar(tx);
    (*tx)->lastBlink = now;
    if (setUp) CleanupDrawing();
  }
  CurrentWindowDrawn = before;
}

int16_t TXMoveCaret(TxHandle tx, int32_t offset) {
  if (!IsValidHdl(tx)) return 0;
  TxRecord rec = **tx;
  bool setUp = !(rec.flags & kTxDrawingSetUp) && Drawable(rec.window);
  if (setUp) SetupDrawing(WindowRef(rec.window), false);
  if (rec.caretShown) {
    if (rec.selStart == offset && rec.selEnd == offset && rec.caretPlaced && (setUp || (rec.flags & kTxDrawingSetUp)))
      TXDrawBar(tx);
    else if (GlobalWorkPtr)
      gfx::SetEmptyRgn(GlobalWorkPtr->hiliteRgn);
    (*tx)->caretShown ^= 1;
  }
  (*tx)->selStart = (*tx)->selEnd = offset;
  TXCalcCaret(tx);
  if (setUp) CleanupDrawing();
  return 1;
}

void TXSetSelect(TxHandle tx, int32_t start, int32_t end) {
  if (!IsValidHdl(tx)) return;
  TxRecord rec = **tx;
  WindowRef before = CurrentWindowDrawn;
  CurrentWindowDrawn = WindowRef(rec.window);
  Recalcing = 0;
  int32_t last = rec.length > 0 ? rec.length - 1 : 0;
  auto clamp = [&](int32_t x) {
    if (x < 0) x = 0;
    if (x >= rec.length) x = last;
    // Never inside a double-byte character: on to the next one.
    if (TXByteType(rec, x, TXScriptBefore(rec, x)) == 1 && x < last) x++;
    return x;
  };
  start = clamp(start);
  end = clamp(end);
  (*tx)->selStart = start;
  (*tx)->selEnd = end;
  (*tx)->caretPlaced = 1;
  if (start == end) TXCalcCaret(tx);
  if (rec.flags & kTxEditing) {
    int16_t script = TxGetScriptCodeForInsertion(tx, start);
    if (script != TXKeyboardScript()) TXSetKeyboardScript(script);
    (*tx)->caretShown = 1;
  }
  if (Drawable(rec.window)) {
    bool setUp = !(rec.flags & kTxDrawingSetUp);
    if (setUp) SetupDrawing(WindowRef(rec.window), false);
    if (gfx::GetPort().ref != 0) {
      EraseLRect(WindowRef(rec.window), &rec.rects.dest);
      TxRecord now = **tx;
      TXDraw(tx, &now.rects.dest);
    }
    if (setUp) CleanupDrawing();
  }
  Recalcing = 0;
  CurrentWindowDrawn = before;
}

bool IsWordBreakChar(char c) { return c == ' ' || c == '\r' || c == '\t'; }

void TXFindWord(TXWork* work, int32_t offset, int32_t* start, int32_t* end) {
  const TxRecord& rec = work->rec;
  int32_t size = 0;
  const char* text = ValidBlock(Handle(rec.text), &size);
  int32_t length = std::min(int32_t(rec.length), size);  // a value: the record is packed
  *start = *end = offset;
  if (!text || offset < 0 || offset >= length) return;
  if (IsWordBreakChar(text[offset])) {
    *end = offset + 1;
    return;
  }
  int32_t s = offset;
  while (s > 0 && !IsWordBreakChar(text[s - 1])) s--;
  int32_t e = offset;
  while (e < length - 1 && !IsWordBreakChar(text[e])) e++;
  *start = s;
  *end = e;
}

int16_t TXClick(TxHandle tx, int32_t v, int32_t h, const TxClickInfo* click) {
  if (!IsValidHdl(tx)) return 0;
  TxRecord rec = **tx;
  if (rec.flags & kTxRichText) return 1;
  WindowRef window = Drawable(rec.window) ? WindowRef(rec.window) : WindowRef(0);
  bool setUp = !(rec.flags & kTxDrawingSetUp) && window;
  if (setUp) SetupDrawing(window, false);
  // The selection is redrawn through TXSetSelect, which sets drawing up
  // itself: it is told the owner has.
  uint16_t flagsBefore = (*tx)->flags;
  if (setUp) (*tx)->flags = uint16_t(flagsBefore | kTxDrawingSetUp);
  Recalcing = 1;
  bool doubleClick = click && click->clickCount >= 2;
  bool extend = click && (click->modifiers & ev::kShiftKey) && !doubleClick;

  int32_t anchorStart = -1, anchorEnd = -1;

  TXWork* work = TXNewWork();
  if (!work) {
    (*tx)->flags = flagsBefore;
    if (setUp) CleanupDrawing();
    Recalcing = 0;
    return 1;
  }
  int32_t lastStart = -1, lastEnd = -1;
  int32_t textEnd = rec.length > 0 ? rec.length - 1 : 0;
  auto hitAt = [&](int32_t pv, int32_t ph, int32_t* s, int32_t* e) {
    work->rec = **tx;
    TxCharBox box;
    TXScreenToChar(work, pv, ph, &box);
    *s = *e = box.offset;
    if (doubleClick && box.offset < textEnd) TXFindWord(work, box.offset, s, e);
  };
  if (extend) {
    // The anchor is the far end of the old selection.
    int32_t s, e;
    hitAt(v, h, &s, &e);
    if (s < rec.selStart) anchorStart = anchorEnd = rec.selEnd;
    else anchorStart = anchorEnd = rec.selStart;
  }
  int32_t pv = v, ph = h;
  bool first = true;
  for (;;) {
    int32_t s, e;
    hitAt(pv, ph, &s, &e);
    if (first || s != lastStart || e != lastEnd) {
      if (anchorStart < 0) {
        anchorStart = s;
        anchorEnd = e;
      }
      int32_t selS, selE;
      if (s >= anchorStart) {
        selS = anchorStart;
        selE = e;
      } else {
        selS = s;
        selE = anchorEnd;
      }
      TxRecord now = **tx;
      if (first || now.selStart != selS || now.selEnd != selE) TXSetSelect(tx, selS, selE);
      lastStart = s;
      lastEnd = e;
      first = false;
    }
    if (!ev::StillDown()) break;
    Point mouse;
    ev::GetGlobalMouse(&mouse);
    if (window) {
      mouse = win::GlobalToLocal(window, mouse);
      LargePoint large;
      LocalToLarge(window, mouse, &large);
      pv = large.v;
      ph = large.h;
    }
  }
  TXDisposeWork(work);
  TxRecord now = **tx;
  if (now.selStart == now.selEnd) {
    TXSetSelect(tx, now.selStart, now.selEnd);
  }
  // The selection (or the caret bar) is on screen now; the blink goes on
  // from there.
  (*tx)->caretShown = 1;
  (*tx)->flags = uint16_t(((*tx)->flags & ~(kTxPendingFormat | kTxDrawingSetUp)) | (flagsBefore & kTxDrawingSetUp));
  (*tx)->caretPlaced = 0;
  if (setUp) CleanupDrawing();
  Recalcing = 0;
  if (click && click->window) SendWindowMessage(click->window, kMsgTextClicked, 0);
  return 1;
}
