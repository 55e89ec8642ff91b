// Unrotating a text element's box.
#include "text/text_rotation.h"

#include <cstring>

#include "foundation/handles.h"
#include "text/packed_text.h"

void UnrotateLR(const ElementRec* element, LargeRect* rect) {
  uint32_t flags = element->flags;
  uint32_t turn = flags & kElemQuarterTurnMask;
  if (turn == kElemTurn90 || turn == kElemTurnMinus90) {
    LargeRect r = *rect;
    int32_t hw = (r.right - r.left) / 2, hh = (r.bottom - r.top) / 2;
    int32_t cv = (r.bottom + r.top) / 2, ch = (r.right + r.left) / 2;
    *rect = {cv - hw, ch - hh, cv + hw, ch + hh};
    return;
  }
  if (!(flags & kElemRotated) || (flags & kElemQuarterTurnOnly)) return;
  // The record lies behind the head, ruler, runs and lines of a version-3
  // packed text; its first 16 bytes are the unrotated rectangle.
  int32_t size = 0;
  const char* p = ValidBlock(Handle(element->data), &size);
  if (!p || size < kPackedHeadSize || uint8_t(p[0]) != kPackedTextVersion) return;
  TxPackedRecord head;
  std::memcpy(&head, p, sizeof head);
  if (head.rotationSize < int32_t(sizeof(LargeRect)) || head.rulerSize < 0 || head.formatSize < 0 ||
      head.lineSize < 0)
    return;
  int64_t at = int64_t(kPackedHeadSize) + head.rulerSize + head.formatSize + head.lineSize;
  if (at + int64_t(sizeof(LargeRect)) > size) return;
  std::memcpy(rect, p + at, sizeof(LargeRect));
}
