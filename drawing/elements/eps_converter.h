// The conversion of PostScript to PDF for EPS elements. Outside PostScript
// is untrusted: it is never run in this process. Ghostscript runs as a child
// without a shell, in its safe mode, in a private temporary folder that
// holds only its input and output, with limits on time, memory and output
// size; a program that tries to read or write outside that sandbox fails
// the conversion.
#pragma once

#include <string>
#include <vector>

// The PDF of the PostScript; false with a message (never empty) when the
// converter is missing, refuses the program, runs out of its limits, or
// writes no PDF.
bool ConvertPostScriptToPDF(const std::vector<uint8_t>& postscript, std::vector<uint8_t>* pdf, std::string* message);
