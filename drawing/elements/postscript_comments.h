// PostScript carried in picture output: a fragment of PostScript put into
// the current port's picture (or PostScript output) as the begin, handle and
// end picture comments, so that a PostScript device runs it at that point
// and every other reader skips it. The pictograph fills bracket their clip
// with "gsave\r" and "grestore\r" this way.
#pragma once

#include <cstdint>

enum : int16_t { kPostScriptEnd = 191, kPostScriptHandle = 192, kPostScriptBeginNoSave = 196 };

// Emits the text (without its terminating zero, at most 32767 bytes; longer
// text is refused whole) verbatim: the caller supplies its line ends.
void StickCommentInOutput(const char* text);
