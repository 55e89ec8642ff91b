// The text module's slow first work begun on a thread of its own, for a
// start-up that has other work before its first text: fontconfig's
// configuration and the installed fonts, then the shared Pango context
// (whose font map lists every family when its resolution is set).
#pragma once

namespace txt {

// Begins the work; the registry's first use waits for the fonts, the
// shared context's first use for the context.
void ReadInstalledFontsAhead();
// Waits until the work begun ahead is done: for the program's end, so that
// no text work runs on while the process ends.
void FinishFontsAhead();

}  // namespace txt
