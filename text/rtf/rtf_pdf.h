// Rich text rendered as PDF, for drawing RTF-based text elements: the PDF of
// an RTF text at the size of its text area, and the same in one document
// colour for the text's shadow. Also the standard (PostScript) name of a
// family, which the RTF written from styled text names its fonts by.
#pragma once

#include "platform/graphics/geometry.h"
#include "platform/memory/memory.h"

#include <cstdint>
#include <string>

// A new handle holding a PDF of the RTF laid out in a view of size (width in
// h, height in v), captured one point inside the view's edges; null for a
// null or empty RTF. The RTF handle is not changed.
Handle GetPDFDataForRTF(Handle rtf, Point size);
// The same with every character in the document colour of colour's low byte
// and in the first character's font.
Handle GetPDFDataForRTFShadow(Handle rtf, Point size, uint16_t colour);
// The PostScript name of the plain face of a family; empty when no installed
// font serves the family.
std::string GetStandardFontName(const std::string& familyName);

// The capture rectangle of a view of a size: one point inside at the top
// left, one point smaller (left, top, width, height).
struct PDFCapture {
  double left, top, width, height;
};
PDFCapture CaptureRectForSize(Point size);
