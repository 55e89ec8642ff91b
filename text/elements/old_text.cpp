// Old text objects. See old_text.h.
#include "text/elements/old_text.h"

#include <cstring>

#include "drawing/window/shadow_fill.h"
#include "drawkit/colors.h"
#include "drawkit/element_loop.h"
#include "foundation/handles.h"
#include "text/elements/text_class.h"
#include "text/packed_text.h"
#include "text/text_element.h"
#include "text/text_layout.h"

namespace {

// Turns old text blocks into packed text elements while walking an element table and its nested
// groups. ConvertOldStuff finds the old elements, ConvertTextToTX rebuilds each one through a
// temporary unpacked text, and SetupPtrs checks the block before its contents are used. The old
// block must outlive the building of the new text, because the extracted parts point into it.
constexpr int32_t kPt = 256;
constexpr uint32_t kExtraByte = 0x1;

// The text pointer refers to the old block itself, so the parts are usable only while that block
// exists.
struct OldTextParts {
  LargeRect box;       // in large units, from block 0
  const char* text;
  int32_t length;
  int16_t font, size;
  uint8_t style;
  RGBColor colour;
};

int16_t Word(const char* p) {
  int16_t w;
  std::memcpy(&w, p, 2);
  return w;
}

// The parts of a locked old block, checked against its size.
bool SetupPtrs(const char* p, int32_t size, OldTextParts* out) {
  if (!p || size < kOldTextHeaderSize) return false;
  uint32_t flags;
  int32_t sizes[6];
  std::memcpy(&flags, p, 4);
  std::memcpy(sizes, p + 4, sizeof sizes);
  // Offsets are summed in 64 bits, so six large sizes cannot wrap round and pass the check against
  // the block size. With sizes 8, 11, 18, 0, 0 and 4, the blocks start at 40, 48, 59, 77, 77 and
  // 77 and end at 81.
  int64_t starts[6], at = kOldTextHeaderSize;
  for (int i = 0; i < 6; i++) {
    if (sizes[i] < 0) return false;
    starts[i] = at;
    at += sizes[i];
  }
  if (at > size || sizes[0] < 8 || sizes[5] < 4 || sizes[2] < kOldStyleSize) return false;
  // With the extra-byte flag set, a text block of 11 bytes holds 10 characters. An empty block
  // with the flag set gives -1 and is refused below.
  int32_t length = sizes[1] - ((flags & kExtraByte) ? 1 : 0);
  if (length < 0 || length > kMaxTextLength - 1) return false;
  int16_t index = Word(p + starts[5] + 2);
  // The whole style record must lie inside block 2: index 1 needs at least 36 bytes there.
  if (index < 0 || int64_t(index + 1) * kOldStyleSize > sizes[2]) return false;
  const char* box = p + starts[0];
  const char* style = p + starts[2] + int64_t(index) * kOldStyleSize;
  // Points become large units, 256 to the point, so a top of 10 is stored as 2560.
  out->box = {Word(box) * kPt, Word(box + 2) * kPt, Word(box + 4) * kPt, Word(box + 6) * kPt};
  out->text = p + starts[1];
  out->length = length;
  out->font = Word(style + 6);
  out->style = uint8_t(style[8]);
  out->size = Word(style + 10);
  std::memcpy(&out->colour, style + 12, 6);
  return true;
}

}  // namespace

bool ConvertTextToTX(WindowRef window, ElementRec* e) {
  Handle block = e->data;
  e->data = Handle();
  // In an old object data2 holds alignment bits. They are read here because the field is cleared
  // at the end, where a text element keeps the reference of its open text.
  uint32_t alignment = e->data2;
  int32_t size = 0;
  const char* p = ValidBlock(block, &size);
  OldTextParts parts;
  Handle packed = nullptr;
  if (SetupPtrs(p, size, &parts)) {
    FmtRecord run;
    std::memset(&run, 0, sizeof run);
    run.font = parts.font;
    run.size = parts.size;
    run.style = parts.style;
    run.color = MatchRGB(parts.colour);
    run.shadow.color = 1;
    int32_t h = parts.box.bottom - parts.box.top, w = parts.box.right - parts.box.left;
    // The text's rectangles are relative to the element, not the page: top 0, and a left edge 4
    // points in. A box 100 points wide runs from 1024 to 25600.
    LargeRect r = {0, 4 * kPt, h, w};
    TxRect rects = {r, r};
    RuleRecord ruler;
    std::memset(&ruler, 0, sizeof ruler);
    if (TxHandle tx = TXNew(window, &rects, &run, &ruler)) {
      (*tx)->flags |= kTxDrawingSetUp | kTxNoDrawOnLayout;
      if (TXSet(tx, parts.text, parts.length)) {
        int32_t total = CalcTotalHeight(tx);
        (*tx)->rects.view.bottom = (*tx)->rects.view.top + total;
        (*tx)->rects.dest.bottom = (*tx)->rects.dest.top + total;
        (*tx)->flags &= uint16_t(~kTxNoDrawOnLayout);
        // Centring wins when both bits are set; with neither, no alignment flag is added.
        if (alignment & 2) (*tx)->flags |= kTxAlignCentre;
        else if (alignment & 4) (*tx)->flags |= kTxAlignRight;
        packed = TXPack(tx);
        if (packed) {
          e->bounds.bottom = e->bounds.top + total + 2 * kPt;
          e->defining.bottom = e->defining.top + total + 2 * kPt;
        }
      }
      TXDispose(tx);
    }
  }
  // A block that does not hold up, or a text that cannot be made, leaves an
  // empty text in the object's box rather than a hole in the drawing.
  if (!packed) packed = NewPackTXHandle(window, &e->bounds, nullptr);
  e->data = packed;
  e->data2 = 0;
  // Freed only now, since TXSet read the characters straight from this block.
  DeleteHandle(block);
  e->flags &= ~kElemOldText;
  return bool(packed);
}

// A table whose loop cannot start counts as success. A failed element only turns the answer to 0,
// and the walk goes on.
int16_t ConvertOldStuff(WindowRef window, Handle table) {
  LoopRec loop;
  if (!StartLoop(window, table, &loop, true, 0)) return 1;
  int16_t answer = 1;
  do {
    ElementRec* e = loop.block.element;
    if (!e) break;
    if (e->kind == kKindOldText) {
      if (ConvertTextToTX(window, e)) {
        e->kind = kKindText;
        e->classProc = procs::RefOf(TXClass);
        e->origin = {0, 0};
        e->flags &= ~kElemOldText;
      } else {
        answer = 0;
      }
    } else if ((e->flags & kElemDataIsTable) && e->data) {
      if (!ConvertOldStuff(window, e->data)) answer = 0;
    } else if (e->kind == kKindText && !(e->flags & kElemOldText)) {
      e->origin = {0, 0};
    }
    // Comes after the conversion, which may have changed the height of the bounds.
    AutoExpandPages(window, &e->bounds);
  } while (NextInLoop(&loop));
  EndLoop(&loop);
  return answer;
}
