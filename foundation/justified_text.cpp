// Justified, wrapped text in a box.
#include "foundation/justified_text.h"

#include <algorithm>

#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "platform/text/port_text.h"

namespace {

// Lays text out one line at a time: the drawing loop asks BreakLine for the bytes of the next
// line, leaves trailing blanks undrawn, places the rest by the justification and moves on by the
// full count. All measuring goes through the current port's font. The clip is narrowed for the
// loop and put back after it.
constexpr int32_t kLineBreakChunk = 32767;

int16_t Width(const char* text, int32_t count) { return txt::TextWidth(text, 0, int16_t(count)); }

// The bytes of the next line: as many whole words as fit, at least one
// character; a line break ends a line.
int32_t BreakLine(const char* text, int32_t length, int16_t width) {
  // Width and DrawText get their count as an int16_t, so a line never exceeds what that type
  // holds; longer text continues in the caller's next pass.
  length = std::min(length, kLineBreakChunk);
  int32_t lastBreak = -1;
  for (int32_t i = 0; i < length; ++i) {
    if (text[i] == '\r' || text[i] == '\n') return i + 1;
    if (Width(text, i + 1) > width) {
      // With "ab cd" and room for four equally wide characters, i = 4 overflows, lastBreak is 3
      // and "ab " is the line.
      if (lastBreak > 0) return lastBreak;
      // A word too wide for the box is cut before the overflowing character. Answering at least 1
      // keeps the caller's loop moving.
      return i > 0 ? i : 1;
    }
    if (text[i] == ' ') lastBreak = i + 1;
  }
  return length;
}

}  // namespace

int16_t GetActualJustification(int16_t justification) {
  // The system's direction is left to right, whose justification is the default.
  return justification;
}

int16_t DrawWithJustification(const char* text, int32_t length, const Rect& box, int16_t justification,
                              bool lead) {
  if (!text || length <= 0 || !gfx::GetPort()) return 0;
  txt::QDFontInfo info{};
  txt::GetFontInfo(&info);
  int lineHeight = info.ascent + info.descent + info.leading;
  int baseline = box.top + info.ascent + (lead ? info.leading : 0);
  const gfx::OwnedRgn ownedSaved = gfx::NewOwnedRgn(), ownedClip = gfx::NewOwnedRgn(), ownedBox = gfx::NewOwnedRgn();
  const RgnHandle saved = ownedSaved.Get(), clip = ownedClip.Get(), boxRgn = ownedBox.Get();
  gfx::GetClip(saved);
  gfx::RectRgn(boxRgn, box);
  // Intersecting with the caller's clip keeps the box from uncovering anything already clipped
  // away.
  gfx::SectRgn(saved, boxRgn, clip);
  gfx::SetClip(clip);
  int16_t width = int16_t(box.right - box.left), lines = 0;
  int16_t just = GetActualJustification(justification);
  while (length > 0 && baseline <= box.bottom && lineHeight > 0) {
    int32_t count = BreakLine(text, length, width);
    int32_t shown = count;
    while (shown > 0 && (text[shown - 1] == ' ' || text[shown - 1] == '\r' || text[shown - 1] == '\n')) --shown;
    int16_t lineWidth = Width(text, shown);
    int x = box.left;
    if (just == kJustRight) x = box.right - lineWidth;
    else if (just == kJustCentre) x = box.left + (width - lineWidth) / 2;
    gfx::MoveTo(x, baseline);
    txt::DrawText(text, 0, int16_t(shown));
    ++lines;
    text += count;
    length -= count;
    baseline += lineHeight;
  }
  gfx::SetClip(saved);
  return lines;
}
