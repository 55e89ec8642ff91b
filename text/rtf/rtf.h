// RTF (Rich Text Format) read into rich text and written from it.
//
// The reader takes RTF from this program and from others: it keeps the
// attributes rich text holds (fonts of the font table, sizes, bold, italic,
// underline and its colour, colours of the colour table, superscript and
// subscript, horizontal scaling, obliqueness, alignment, indents and tab
// stops), decodes \u, \' and plain bytes by the document's code page or the
// font's character set, and skips what it does not know: unknown control
// words, and groups that start with \* or hold a destination it does not
// read (style sheets, information, pictures, headers). A zero byte ends the
// document. The writer writes a document that it reads back the same.
#pragma once

#include "platform/text/rich_text.h"

#include <string>

// The rich text of RTF bytes; false (and an empty text) when the bytes are not
// RTF (they do not start with "{\rtf").
bool ReadRTF(const char* bytes, size_t length, txt::RichText* out);
inline bool ReadRTF(const std::string& bytes, txt::RichText* out) { return ReadRTF(bytes.data(), bytes.size(), out); }

// The RTF of a rich text (7-bit ASCII).
std::string WriteRTF(const txt::RichText& rt);
