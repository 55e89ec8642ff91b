// Rich-text strings: the characters of a text record that holds RTF
// (kTxRichText) replaced while its formatting is kept, and the rich text of
// such a record handed out.
#pragma once

#include <optional>

#include "platform/text/rich_text.h"
#include "text/styled_text.h"

// Replaces every character of the record's RTF by the UTF-8 text; the new
// characters take the attributes of the first old one. The record's text
// handle is then new: the RTF and one zero byte, its size the record's
// length. False, the record as it was, when the RTF cannot be read, the text
// is not UTF-8 or memory is short. The record's lock state is kept.
bool SetRTFChars(TxHandle tx, const char* utf8);
// Replaces the record's text by the RTF of the rich text (and one zero
// byte), marks the record rich and gives it the RTF's length. False, the
// record as it was, when memory is short.
bool SetRTFText(TxHandle tx, const txt::RichText& rt);
// The rich text of the record's RTF; none when it cannot be read.
std::optional<txt::RichText> CreateRTFString(TxHandle tx);
