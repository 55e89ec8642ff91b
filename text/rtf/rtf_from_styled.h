// Styled text turned into RTF in place: the record's text handle afterwards
// holds an RTF document (UTF-8 bytes) and flag kTxRichText marks the record.
// The framing texts come from the "RTF" strings table.
#pragma once

#include "text/styled_text.h"

#include <cstdint>
#include <string>

// Replaces the record's text by its RTF; true when the text handle was
// rewritten (and the flag set). Only the text handle and the flag change;
// a text handle that cannot take the whole RTF is left as it was (false).
bool MakeRTFFromTXHandle(TxHandle tx);
// The document start with its font and colour tables for the record's runs.
std::string CreateStreamHeader(TxHandle tx, int16_t charset);
// A colour word (0..10000) as 0..255.
int16_t Make8BitColor(int16_t word);
// Loads the texts of the strings table once.
void InitStrings();
