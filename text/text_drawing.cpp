// Drawing of styled text: visible lines, aligned starts, pieces of runs,
// justification, text shadows, the Quartz path and bullet symbols.
#include "text/text_drawing.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "drawing/elements/symbol_class.h"
#include "drawing/window/quartz_bracket.h"
#include "drawkit/colors.h"
#include "drawkit/element_table.h"
#include "drawkit/fonts.h"
#include "drawkit/table_edit.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"
#include "foundation/handles.h"
#include "foundation/uitools.h"
#include "platform/encoding/encoding.h"
#include "platform/graphics/gworld.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "platform/text/fonts.h"
#include "platform/text/owned_text.h"
#include "platform/text/port_text.h"
#include "platform/text/text_layout.h"
#include "prefs/prefs_file.h"
#include "text/bullet_ruler.h"
#include "text/text_layout.h"
#include "text/text_selection.h"
#include "ui/windows/quartz_glue.h"
#include "ui/windows/root_window.h"

namespace {

// Puts laid-out styled text into the current port, line by line and piece by piece. TXDraw copies
// the record into a TXWork, finds the lines to draw through TXCalcUpdate and TXCalcVisLines, then
// remakes each one and hands it to TXDrawLine. That takes the start from TXCalcTextStart, cuts the
// line with TXNextRun and draws through DrawSpread and DrawPiece, which choose between a Quartz
// layout and the port's text. The TXWork carries the current line, its running widths, the
// justification extra and the run last set, so the order of these calls matters.
BulletPictureServices gPictures{};

// The family the default bullet codes ('q', 't', 's', 'u', 'r') are shapes of.
constexpr int16_t kBulletFamily = 13;

bool IsReturn(char c) { return c == '\r'; }

WindowRef WindowOf(const TXWork* work) { return WindowRef(work->rec.window); }

// The ruler's header (the default ruler when the handle holds none).
const RuleRecord* RulerOf(const TxRecord& rec) {
  // The size test comes before the cast, so a block too short for a ruler header is never read as
  // one. The result may point into the handle's block, so it is good only while that block stays
  // in place.
  int32_t size = 0;
  Ptr p = ValidBlock(Handle(rec.ruler), &size);
  return p && size >= kRuleHeaderSize ? reinterpret_cast<const RuleRecord*>(p) : &DefaultRuler;
}

// The count is held between 0 and what the block really contains: a record claiming 5 runs over a
// block of 3 gives 3. Loops that index TXFormats rely on this bound.
int16_t RunCount(const TxRecord& rec) {
  int32_t size = 0;
  if (!ValidBlock(Handle(rec.formats), &size)) return 0;
  int32_t held = size / int32_t(sizeof(FmtRecord));
  return int16_t(rec.formatCount < held ? (rec.formatCount < 0 ? 0 : rec.formatCount) : held);
}

// A line's end is read from the start of the record after it, so n lines need n + 1 records. With
// a lineCount of 4 and 5 records held the answer is 4; with only 3 held it is 2, and lines[i + 1]
// stays inside the block.
int16_t HeldLines(const TxRecord& rec) {
  int32_t size = 0;
  if (!ValidBlock(Handle(rec.lines), &size)) return 0;
  int32_t held = size / int32_t(sizeof(LnRecord));
  return int16_t(rec.lineCount + 1 <= held ? rec.lineCount : (held > 0 ? held - 1 : 0));
}

// All three conditions must hold: a window without an open Quartz record takes the port's text
// path even where Quartz is available.
bool QuartzText(const TXWork* work) {
  return IsQuartzAvailable() && WindowOf(work) && WindowQuartzRecord(WindowOf(work));
}

// True at offset 0 and after a return, so a line made by wrapping is not a paragraph start and
// gets neither the first-line indent nor a bullet.
bool ParagraphStart(const TXWork* work) {
  int32_t start = work->line.start;
  return start == 0 || (work->textPtr && IsReturn(work->textPtr[start - 1]));
}

// The piece's bytes as UTF-16 in the encoding of the current run's font.
std::u16string PieceCharacters(const TXWork* work, int32_t offset, int32_t length) {
  enc::Encoding encoding = enc::Encoding::kMacRoman;
  std::string name;
  if (txt::GetFamilyName(work->format.font, &name) && name.size() < 256) {
    // CheckForSpecialCaseFonts takes a Pascal string, whose length byte allows 255 characters; a
    // longer name therefore stays with Mac Roman.
    uint8_t pname[256];
    pname[0] = uint8_t(name.size());
    name.copy(reinterpret_cast<char*>(pname + 1), name.size());
    TextEncoding special = kTextEncodingMacRoman;
    CheckForSpecialCaseFonts(pname, &special);
    if (special == kSpecialCaseEncoding) {
      if (name == "Symbol") encoding = enc::Encoding::kMacSymbol;
      else if (name == "Zapf Dingbats") encoding = enc::Encoding::kMacDingbats;
    }
  }
  std::string bytes(work->textPtr + offset, size_t(length));
  // The conversion yields bytes, two to a UTF-16 unit, so 6 bytes become 3 units. A failed
  // conversion gives an empty string, on which atsuDrawTX draws nothing.
  std::string utf16;
  if (!enc::Convert(bytes.data(), bytes.size(), encoding, enc::Encoding::kUTF16LE, &utf16)) return u"";
  std::u16string out(utf16.size() / 2, u'\0');
  std::memcpy(&out[0], utf16.data(), out.size() * 2);
  return out;
}

// The reduction of a picture of the page being made (the smaller of its two
// axes' reductions), 1 when none is being made.
double PictureScale(WindowRef window) {
  const LargeWindowView* v = GetWindowView(window);
  if (!v || !v->pictoMode) return 1;
  const LargeRect &d = v->pictoDestination, &s = v->pictoSource;
  // An empty or inverted rectangle would give a zero divisor or a negative scale, so it counts as
  // no reduction. Otherwise a source 1000 high and 800 wide shown 250 high and 400 wide gives
  // min(0.25, 0.5) = 0.25.
  if (s.bottom <= s.top || s.right <= s.left || d.bottom <= d.top || d.right <= d.left) return 1;
  return std::min(double(d.bottom - d.top) / (s.bottom - s.top), double(d.right - d.left) / (s.right - s.left));
}

// Draws a piece (line offsets) with its baseline at the large point.
void DrawPiece(TXWork* work, int32_t offset, int32_t length, int32_t x, int32_t y) {
  if (length <= 0) return;
  WindowRef window = WindowOf(work);
  Point pen;
  LargeToLocal(window, LargePoint{y, x}, &pen);
  if (QuartzText(work)) {
    atsuDrawTX(work, work->line.start + offset, length, pen);
  } else {
    gfx::MoveTo(pen.h, pen.v);
    // In a picture of the page (a slide's thumbnail) the glyphs shrink with
    // the picture, as the pen positions do.
    const double scale = PictureScale(window);
    // Adding 0.5 before the cast rounds to the nearest whole size, and 1 is the least: size 24 at
    // scale 0.25 gives 6.5, so 6. The run's own size is put back after drawing, because TXDrawLine
    // does not set the format again for further pieces of the same run.
    if (scale < 1) gfx::TextSize(int16_t(std::max(1.0, work->format.size * scale + 0.5)));
    DrawTX(work->textPtr, work->line.start + offset, length);
    if (scale < 1) gfx::TextSize(work->format.size);
  }
}

// Draws a piece; on a justified line word by word at the padded widths.
void DrawSpread(TXWork* work, int32_t offset, int32_t length, int32_t startX, int32_t y) {
  int32_t count = 0;
  const TxCharMetrics* widths = TXLineMetrics(work, &count);
  // The widths are running totals, so character k starts where character k - 1 ends; k = 0 is the
  // line start itself.
  auto at = [&](int32_t k) { return startX + (k > 0 && k <= count ? widths[k - 1].width : 0); };
  if (work->justifyExtra == 0) {
    DrawPiece(work, offset, length, at(offset), y);
    return;
  }
  // The port draws a space at its natural width, so each word must be placed afresh to show the
  // padding. A part ends with its space or at the end of the piece: "a bc d" is drawn as "a ", "bc
  // " and "d", each at its own padded position.
  int32_t from = offset;
  for (int32_t k = offset; k < offset + length; k++) {
    if (work->textPtr[work->line.start + k] != ' ' && k + 1 < offset + length) continue;
    DrawPiece(work, from, k + 1 - from, at(from), y);
    from = k + 1;
  }
}

}  // namespace

void SetBulletPictureServices(const BulletPictureServices* services) {
  // The table is copied, so the caller's structure need not outlive the call.
  gPictures = services ? *services : BulletPictureServices{};
}

const BulletPictureServices& BulletPictures() { return gPictures; }

Handle ExtractAPicto(Handle ruler, int16_t index) {
  return CallEntry(gPictures, &BulletPictureServices::extractAPicto, ruler, index);
}

void EraseLRect(WindowRef window, const LargeRect* rect) {
  if (!window || !rect) return;
  Rect r;
  LargeRectToRect(window, rect, &r);
  gfx::EraseRect(r);
}

void DrawTX(const char* text, int32_t offset, int32_t length) {
  if (!text || length <= 0) return;
  txt::DrawText(text, int16_t(offset), int16_t(length > 0x7FFF ? 0x7FFF : length));
}

void TXSetColor(TXWork* work, int16_t colourIndex) {
  SetForeColor((work->rec.flags & kTxColourOne) ? 1 : colourIndex, 1, 1, nullptr);
  if (!QuartzText(work)) return;
  if (txt::StyleRef* style = WindowQuartzTextStyle(WindowOf(work))) {
    if (!*style) return;
    // The port serves as the converter from colour index to RGB: its colour is saved, set to the
    // index, read back and restored, so that only the style keeps the result.
    RGBColor saved, rgb;
    gfx::GetForeColor(&saved);
    SetForeColor(colourIndex, 1, 1, nullptr);
    gfx::GetForeColor(&rgb);
    gfx::RGBForeColor(saved);
    txt::SetStyleColor(*style, txt::RGBColor16{rgb.red, rgb.green, rgb.blue});
  }
}

// Walks down the line heights from the top of the destination. With three lines of 100 from top 0
// and an area from 150 to 250, the first line ends at 100 and is passed, the second ends at 200
// and becomes first, and the third ends at 300 and becomes last; updateRect then runs from 100 to
// 300, covering whole lines.
int16_t TXCalcVisLines(TXWork* work, const LargeRect* area) {
  const TxRecord& rec = work->rec;
  if (rec.length < 2 && !(rec.flags & kTxBullet)) return 0;
  int16_t count = HeldLines(rec);
  const LnRecord* lines = TXLines(rec);
  int32_t top = rec.rects.dest.top, firstTop = 0, bottom = 0;
  int16_t first = -1, last = -1;
  for (int16_t i = 0; i < count; i++) {
    bottom = top + lines[i].height;
    if (first < 0 && bottom >= area->top) {
      first = i;
      firstTop = top;
    }
    if (first >= 0 && bottom >= area->bottom) {
      last = i;
      break;
    }
    top = bottom;
  }
  if (first < 0) return 0;
  // The text ended before the area did, so the last line closes the range; bottom already holds
  // that line's lower edge.
  if (last < 0) last = int16_t(count - 1);
  work->updateRect = LargeRect{firstTop, area->left, bottom, area->right};
  work->firstVisible = first;
  work->lastVisible = last;
  work->line = lines[first];
  return 1;
}

// The meeting rectangle is a local copy, so the caller's area is unchanged; TXDraw still clips to
// the area it was given.
int16_t TXCalcUpdate(TXWork* work, const LargeRect* area) {
  LargeRect meet;
  if (!SectLRect(area, &LUpdateRect, &meet)) return 0;
  return TXCalcVisLines(work, &meet);
}

// Besides answering the start, this sets work->justifyExtra anew on each call, so it must run
// before TXPadSpaces and after the line's visibleWidth and alignChars are known.
int32_t TXCalcTextStart(TXWork* work, bool keepExtra) {
  const TxRecord& rec = work->rec;
  const RuleRecord* rule = RulerOf(rec);
  const LevelInfo* level = (rec.flags & kTxBullet) ? BulletLevelOf(rec, work->line.paragraph) : nullptr;
  int32_t left, right = rec.rects.dest.right - rule->rightIndent;
  // A bullet level's indent takes the place of the ruler's left indent and is not added to it.
  if (level) left = rec.rects.dest.left + level->indent;
  else left = rec.rects.dest.left + rule->leftIndent;
  int32_t v = work->visibleWidth, start;
  uint16_t align = rec.flags & kTxAlignMask;
  if (align == kTxAlignRight) {
    start = right - v;
  } else if (align == kTxAlignCentre) {
    // With left 1000, right 9000 and a visible width of 2000, the start is 1000 + (8000 - 2000) /
    // 2 = 4000.
    start = left + (right - left - v) / 2;
  } else if (ParagraphStart(work)) {
    // The two first indents have different bases: a level's counts from the destination's edge,
    // the ruler's from its left indent. Full-justified lines also come through here, as they start
    // like left-aligned ones.
    start = level ? rec.rects.dest.left + level->firstIndent : left + rule->firstIndent;
  } else {
    start = left;
  }
  work->justifyExtra = 0;
  if (align == kTxAlignFull && work->textPtr) {
    const char* line = work->textPtr + work->line.start;
    int32_t spaces = 0;
    bool hasReturn = false;
    // Spaces count only within alignChars, the part that gets drawn, while the return is looked
    // for in the whole line. A line that ends its paragraph or the text keeps its natural width.
    // The extra carries 8 fraction bits: a slack of 3000 over 4 spaces gives 192000, which
    // TXPadSpaces turns into 750 a space.
    for (int32_t i = 0; i < work->alignChars; i++) spaces += line[i] == ' ';
    for (int32_t i = 0; i < work->lineChars; i++) hasReturn = hasReturn || IsReturn(line[i]);
    bool lastLine = work->line.start + work->lineChars >= rec.length;
    if (spaces > 0 && !hasReturn && !lastLine)
      work->justifyExtra = int32_t(int64_t(right - start - v) * 256 / spaces);
  }
  (void)keepExtra;   // the extra goes into the running widths (TXPadSpaces), not into the port
  return start;
}

int32_t TXFindTab(TXWork* work, int32_t offset, int32_t length) {
  const char* line = work->textPtr + work->line.start;
  // The tab belongs to the piece it ends: in "ab<tab>c" from offset 0 the answer is 3. This lets
  // the caller step past the tab, and the next piece starts at the width that includes it.
  for (int32_t i = offset; i < offset + length; i++)
    if (line[i] == '\t') return i - offset + 1;
  return length;
}

// Each character moves by the extra of all spaces up to and including itself: with 750 a space, "a
// b c" gains 0, 750, 750, 1500 and 1500. The widths are changed in place, so a second call without
// remaking the line would pad them twice.
void TXPadSpaces(TXWork* work) {
  int32_t count = 0;
  TxCharMetrics* widths = TXLineMetrics(work, &count);
  const char* line = work->textPtr + work->line.start;
  int64_t extra = work->justifyExtra / 256;   // 16.16 points to large units
  int32_t spaces = 0;
  for (int32_t i = 0; i < count; i++) {
    spaces += line[i] == ' ';
    widths[i].width += int32_t(extra * spaces);
  }
}

int32_t TXNextRun(TXWork* work, int32_t offset, int16_t* formatIndex, LargePoint* pieceOffset) {
  if (offset >= work->alignChars) return 0;
  const TxRecord& rec = work->rec;
  int32_t end = work->alignChars;
  if (*formatIndex + 1 < RunCount(rec)) {
    // Run starts count from the start of the text and piece offsets from the start of the line.
    // With the line at 100 and the next run at 108 the piece ends at 8 at the latest; a tab at 5
    // shortens it to 6 characters.
    int32_t runEnd = TXFormats(rec)[*formatIndex + 1].start - work->line.start;
    if (runEnd < end) end = runEnd;
  }
  // Reached when the next run starts at or before offset. The caller must first advance the format
  // index, as TXDrawLine does, or its loop stops here.
  if (end <= offset) return 0;
  int32_t length = TXFindTab(work, offset, end - offset);
  int32_t count = 0;
  const TxCharMetrics* widths = TXLineMetrics(work, &count);
  pieceOffset->h = offset > 0 && offset <= count ? widths[offset - 1].width : 0;
  pieceOffset->v = 0;
  return length;
}

void TXDrawLine(TXWork* work, int16_t* formatIndex, int32_t lineHeight) {
  (void)lineHeight;
  const TxRecord& rec = work->rec;
  int16_t runs = RunCount(rec);
  bool paragraphStart = ParagraphStart(work);
  int32_t startX = TXCalcTextStart(work, false);
  int32_t ascent = work->line.ascent ? work->line.ascent : work->ascent;
  int32_t baseline = work->lineRect.top + ascent;
  // The Japanese script's fonts without leading sit 2 points lower; every
  // font here is of the Roman script.
  const char* line = work->textPtr + work->line.start;
  bool endsWithReturn = work->lineChars > 0 && IsReturn(line[work->lineChars - 1]);
  bool lastLine = work->line.start + work->lineChars >= rec.length;
  if ((rec.flags & kTxAlignMask) == kTxAlignFull && !lastLine && !endsWithReturn && work->justifyExtra)
    TXPadSpaces(work);
  else
    work->justifyExtra = 0;

  int32_t firstAscent = -1;
  int32_t offset = 0;
  while (offset < work->alignChars) {
    // A loop and not a single test, so that runs which start at or before this position are all
    // passed and the last of them applies.
    while (*formatIndex + 1 < runs && TXFormats(rec)[*formatIndex + 1].start <= work->line.start + offset) {
      ++*formatIndex;
      TXSetFormat(work, *formatIndex);
      TXSetColor(work, work->format.color);
    }
    // Catches a work record that has another run's font set, or none, as after DrawBulletSymbol,
    // which leaves formatIndex at -1.
    if (work->formatIndex != *formatIndex) {
      TXSetFormat(work, *formatIndex);
      TXSetColor(work, work->format.color);
    }
    LargePoint at;
    int32_t length = TXNextRun(work, offset, formatIndex, &at);
    if (length <= 0) break;
    // The tab is left undrawn, but offset still advances by the full length. A piece that is only
    // a tab has nothing to draw, and DrawPiece returns on its zero length.
    int32_t drawn = line[offset + length - 1] == '\t' ? length - 1 : length;
    // Vertical coordinates grow downwards, so a positive baseline shift raises the piece.
    int32_t y = baseline - work->format.baseline;
    if (firstAscent < 0) firstAscent = work->ascent;
    const TextShadowRec& shadow = work->format.shadow;
    // The shadow goes first so that the characters cover it. Its offsets are scaled by 256 to
    // large units, so 2 becomes 512, and the run's colour must be set again before the text
    // itself.
    if (shadow.kind) {
      TXSetColor(work, shadow.color);
      DrawSpread(work, offset, drawn, startX + shadow.offsetH * 256, y + shadow.offsetV * 256);
      TXSetColor(work, work->format.color);
    }
    if (rec.flags & kTxShadowOnly) break;
    DrawSpread(work, offset, drawn, startX, y);
    offset += length;
  }
  // DrawSpread goes word by word whenever this is nonzero, so it must not outlast the line. The
  // bullet follows the text and takes the first piece's ascent as its size; a line without a piece
  // leaves firstAscent at -1 and gets no bullet.
  work->justifyExtra = 0;
  if ((rec.flags & kTxBullet) && paragraphStart && firstAscent >= 0 && !(rec.flags & kTxShadowOnly))
    DrawBulletSymbol(work, firstAscent);
}

void TXDraw(TxHandle tx, const LargeRect* area) {
  if (!IsValidHdl(tx)) return;
  // Works on a copy of the record, so the flags and rectangles tested below stay the same
  // throughout the drawing.
  TxRecord rec = **tx;
  if (rec.length == 0) return;
  WindowRef window = WindowRef(rec.window);
  WindowRef drawnBefore = CurrentWindowDrawn;
  CurrentWindowDrawn = window;
  Recalcing = 1;
  // An owner that has already set up drawing says so in the flags; setup and cleanup are then both
  // left to it.
  bool setUp = !(rec.flags & kTxDrawingSetUp) && window;
  if (setUp) SetupDrawing(window, false);
  // Drawn into the current port: the window's, a printer's or an image's.
  bool keepClip = (rec.flags & kTxKeepClip) || IAmPrinting;
  RgnHandle savedClip = nullptr;
  if (!keepClip) SaveClip(&savedClip);

  TXWork* work = TXNewWork();
  if (work) {
    work->rec = rec;
    Handle textH(rec.text);
    // textPtr is a bare pointer into the text block, so the block stays locked while it is in use.
    // The earlier state is restored rather than simply unlocked, in case the caller had locked it
    // too.
    int8_t state = mem::GetState(textH);
    mem::Lock(textH);
    work->textPtr = *textH;
    LargeRect bounds = area ? *area : rec.rects.dest;
    if (TXCalcUpdate(work, &bounds)) {
      if (!keepClip) {
        Rect r;
        LargeRectToRect(window, &bounds, &r);
        const gfx::OwnedRgn clip = gfx::NewOwnedRgn();
        gfx::RectRgn(clip.Get(), r);
        // Meeting the old clip with the area can only narrow it, so nothing appears where the
        // caller had already clipped drawing away.
        gfx::SectRgn(clip.Get(), savedClip, clip.Get());
        gfx::SetClip(clip.Get());
      }
      if ((rec.flags & kTxEditing) && rec.caretShown) {
        // The selection of an edited text goes under its characters.
        LargeRect update = work->updateRect;
        int16_t first = work->firstVisible, last = work->lastVisible;
        TXCaret(work, 1);
        work->updateRect = update;
        work->firstVisible = first;
        work->lastVisible = last;
      }
      // Starts with no height at the top of the first visible line; each pass sets the bottom from
      // the line's height and then moves the top down to it.
      work->lineRect = LargeRect{work->updateRect.top, rec.rects.dest.left, work->updateRect.top,
                                 rec.rects.dest.right};
      work->indent = RulerOf(rec)->firstIndent;
      const LnRecord* lines = TXLines(rec);
      int32_t width = rec.rects.dest.right - rec.rects.dest.left;
      for (int16_t i = work->firstVisible; i <= work->lastVisible; i++) {
        lines = TXLines(work->rec);
        work->line = lines[i];
        work->lineStart = lines[i].start;
        int32_t count = lines[i + 1].start - lines[i].start;
        int16_t index = TXWhichFmt(work->rec, lines[i].start);
        TXMakeLine(work, lines[i].start, &index, width > 0 ? width : 1);
        TXTrimLine(work, count);
        TXCalcAlignWidth(work, lines[i].start);
        work->lineChars = int16_t(count);
        // TXMakeLine receives the index by address and may leave it at a later run, so the run at
        // the line's start is looked up again before drawing.
        index = TXWhichFmt(work->rec, lines[i].start);
        TXSetFormat(work, index);
        TXSetColor(work, work->format.color);
        work->lineRect.bottom = work->lineRect.top + lines[i].height;
        TXDrawLine(work, &index, lines[i].height);
        if (rec.flags & kTxShadowOnly) break;
        work->lineRect.top = work->lineRect.bottom;
      }
    }
    mem::SetState(textH, state);
    work->textPtr = nullptr;
    TXDisposeWork(work);
  }
  if (!keepClip) RestoreClip(savedClip);
  Recalcing = 0;
  CurrentWindowDrawn = drawnBefore;
  if (setUp) CleanupDrawing();
}

// Unlike DrawPiece, this takes its offset from the start of the whole text. It draws nothing when
// the record, the style or the converted characters are lacking.
void atsuDrawTX(TXWork* work, int32_t offset, int32_t length, Point pen) {
  WindowRef window = WindowOf(work);
  const QuartzDrawingRec* q = WindowQuartzRecord(window);
  txt::StyleRef* style = WindowQuartzTextStyle(window);
  if (!q || !style || !*style || length <= 0) return;
  std::u16string characters = PieceCharacters(work, offset, length);
  if (characters.empty()) return;
  const uint16_t* units = reinterpret_cast<const uint16_t*>(characters.data());
  int32_t count = int32_t(characters.size());
  txt::OwnedLayout owned(txt::NewLayout(units, 0, count, count, *style));
  txt::LayoutRef layout = owned.Get();
  if (!layout) return;
  gfx::DrawContext* cr = gfx::CGContextCairo(q->context);
  txt::SetLayoutContext(layout, cr);
  txt::SetFontFallback(layout, true);
  txt::LayoutControls controls;
  controls.options = txt::kLayoutNoAdjustments | txt::kLayoutNoHangingPunctuation;
  // If the layout refuses the first set of options, they are set again without
  // kLayoutNoAdjustments.
  if (txt::SetLayoutControls(layout, controls) != txt::kTextNoErr) {
    controls.options = txt::kLayoutNoHangingPunctuation;
    txt::SetLayoutControls(layout, controls);
  }
  // The context is not zoomed: the text is, about its pen point.
  double zoom = 1;
  if (const LargeWindowView* v = GetWindowView(window))
    if (v->zoomNumerator > 0 && v->zoomDenominator > 0) zoom = double(v->zoomNumerator) / v->zoomDenominator;
  double height = q->portBounds.bottom - q->portBounds.top;
  // Quartz counts upwards from the bottom, the port downwards from the top: in a port from 0 to
  // 600, a pen at 100 lies at 500.
  double x = pen.h - q->portBounds.left, y = height - (pen.v - q->portBounds.top);
  gfx::CGContextSaveGState(q->context);
  // Moving the origin to the pen before scaling keeps the baseline start fixed: at zoom 2 the
  // glyphs double in size but still begin at the pen, as the layout is drawn at 0, 0.
  gfx::CGContextTranslateCTM(q->context, CGFloat(x), CGFloat(y));
  gfx::CGContextScaleCTM(q->context, CGFloat(zoom), CGFloat(zoom));
  txt::DrawLayoutText(layout, cr, 0, count, 0, 0);
  gfx::CGContextRestoreGState(q->context);
}

void DrawBulletSymbol(TXWork* work, int32_t size) {
  WindowRef window = WindowOf(work);
  const TxRecord& rec = work->rec;
  ABullet* entries = BulletEntries(rec);
  ABulletData* data = BulletData(rec);
  if (!entries || !data || data->count == 0) return;
  const QuartzDrawingRec* q = QuartzText(work) ? WindowQuartzRecord(window) : nullptr;
  if (q) gfx::CGContextSaveGState(q->context);
  // Paragraphs beyond the stored entries share the last one: with 3 entries, paragraph 5 uses
  // entry 2. The count of 0 has been ruled out above.
  int32_t paragraph = work->line.paragraph < data->count ? work->line.paragraph : data->count - 1;
  ABullet entry = entries[paragraph];
  const LevelInfo* level = BulletLevelOf(rec, paragraph);

  ElementRec e{};
  e.kind = kKindChartSymbol;
  // The symbol's lower edge lies a tenth of the ascent below the baseline: an ascent of 1000 puts
  // it 1100 below the line's top.
  int32_t bottom = work->lineRect.top + int32_t(int64_t(work->line.ascent) * 110 / 100);
  int32_t centreH = work->lineRect.left + level->bulletPosition;
  // The right edge is the left edge plus size, so an odd size loses nothing to the halving: size 5
  // centred on 100 runs from 98 to 103.
  e.bounds = LargeRect{bottom - size, centreH - size / 2, bottom, centreH - size / 2 + size};
  e.defining = e.bounds;
  e.origin = LargePoint{bottom - size / 2, centreH};
  SymbolRecord symbol;
  std::memset(&symbol, 0, sizeof symbol);
  // The symbol kind chooses the font: the symbol font for -3, the bullet
  // shapes' own for the default.
  symbol.font = entry.style.kind == -3 ? DefaultSymbolFont : kBulletFamily;
  symbol.size = int8_t(entry.style.attributes[0]);
  symbol.color = entry.style.attributes[1];
  symbol.symbol = entry.style.code;
  Handle picture;
  bool draw = true;
  if (entry.style.kind == -1) {
    e.flags |= 4;
  } else if (entry.style.kind == -2) {
    e.flags |= 0x34;
    // For a pictograph the entry's code is its index in the ruler. If none comes back the symbol
    // is not drawn, though the state below is still restored.
    picture = ExtractAPicto(Handle(rec.ruler), int16_t(entry.style.code));
    e.data = picture;
    symbol.flags = kSymbolPicture | kSymbolOwnPicture;
    draw = bool(picture);
  }
  SetSymbolOf(&e, symbol);
  if (draw) NSymbolClass(kMsgElementDraw, intptr_t(window), intptr_t(&e));
  // The element refers to this table while it is drawn, so the table may be deleted only
  // afterwards.
  if (picture) DeleteATable(window, picture);
  work->formatIndex = -1;   // the symbol set the port's font
  if (q) gfx::CGContextRestoreGState(q->context);
}

Rect DoScrollWindow(WindowRef window, const Rect* rect, int16_t dv) {
  Rect uncovered = {0, 0, 0, 0};
  if (!window || !rect) return uncovered;
  RgnHandle saved = nullptr;
  SaveClip(&saved);
  // The clip confines the scroll to the rectangle and is restored only after the uncovered region
  // has been invalidated and measured.
  gfx::ClipRect(*rect);
  SendWindowMessage(window, kMsgSetOutlineColors, 0);
  const gfx::OwnedRgn update = gfx::NewOwnedRgn();
  gfx::ScrollRect(*rect, 0, dv, update.Get());
  win::InvalWindowRgn(window, update.Get());
  uncovered = gfx::GetRegionBounds(update.Get());
  RestoreClip(saved);
  return uncovered;
}
