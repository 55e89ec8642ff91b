// The text module's slow first work begun on a thread of its own, for a
// start-up that has other work before its first text: fontconfig's
// configuration and the installed fonts, then the shared Pango context
// (whose font map lists every family when its resolution is set), then the
// fonts the first text will ask for.
#pragma once

#include <cstdint>
#include <vector>

namespace txt {

// A font the first text will ask for: family number, size in points and
// QuickDraw style bits.
struct FontToRead {
  int16_t family = 0;
  double size = 12;
  uint8_t style = 0;
};

// Begins the work; the registry's first use waits for the fonts, the
// shared context's first use for the context and the fonts named, each
// read as its first use would read it (its font search made once, in the
// context's font map). A font search is the slow part of a first text.
void ReadInstalledFontsAhead(std::vector<FontToRead> first = {});
// Waits until the work begun ahead is done: for the program's end, so that
// no text work runs on while the process ends.
void FinishFontsAhead();

}  // namespace txt
