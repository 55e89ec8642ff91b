// Rich-text strings: the characters of a text record that holds RTF
// (kTxRichText) replaced while its formatting is kept, and the rich text of
// such a record handed out.
#pragma once

#include <optional>

#include "platform/text/rich_text.h"
#include "text/styled_text.h"

// Replaces every character of the record's RTF by the UTF-8 text; the new
// characters take the attributes of the first old one. The record's text
// handle is then new: the RTF and one zero byte. False, the record as it
// was, when the RTF cannot be read, the text is not UTF-8 or memory is short.
// The record's and the text's lock states are kept.
bool SetRTFChars(TxHandle tx, const char* utf8);
// The rich text of the record's RTF; none when it cannot be read.
std::optional<txt::RichText> CreateRTFString(TxHandle tx);
