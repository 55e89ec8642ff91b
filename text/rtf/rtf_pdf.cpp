// Rich text rendered as PDF: the RTF is read, laid out at the view's width and
// drawn on a PDF page the size of the capture rectangle.
#include "text/rtf/rtf_pdf.h"

#include "drawkit/element_table.h"
#include "platform/text/fonts.h"
#include "platform/text/rich_text_view.h"
#include "text/rtf/rtf.h"
#include "text/rtf/rtf_attributes.h"

#include <cstring>

PDFCapture CaptureRectForSize(Point size) {
  return PDFCapture{1.0, 1.0, double(size.h) - 1.0, double(size.v) - 1.0};
}

Handle GetPDFDataForRTF(Handle rtf, Point size) {
  if (!rtf || !mem::IsHandle(rtf) || mem::GetSize(rtf) == 0) return Handle();
  txt::RichText rt;
  ReadRTFHandle(rtf, &rt);
  // Laid out as the editor's view lays it out, inside its inset.
  const double inset = txt::RichTextView().inset;
  const PDFCapture c = CaptureRectForSize(size);
  std::string pdf = txt::RichTextPDF(rt, size.h - 2 * inset, c.left - inset, c.top - inset, c.width, c.height);
  if (pdf.empty()) return Handle();
  return mem::HandleFromBytes(pdf.data(), int32_t(pdf.size()));
}

Handle GetPDFDataForRTFShadow(Handle rtf, Point size, uint16_t colour) {
  if (!rtf || !mem::IsHandle(rtf)) return Handle();
  Handle copy = mem::Duplicate(rtf);
  if (!copy) return Handle();
  TextElement record{};
  record.color = uint8_t(colour & 0xFF);
  Handle pdf;
  Point ignored = size;
  if (SetRTFTextAttributes(&record, nullptr, 0x400, &copy, &ignored)) pdf = GetPDFDataForRTF(copy, size);
  mem::DisposeHandle(copy);
  return pdf;
}

std::string GetStandardFontName(const std::string& familyName) {
  int16_t family = txt::FindFamilyByName(familyName);
  txt::FontRef font = 0;
  uint8_t intrinsic = 0;
  std::string name;
  if (family == txt::kInvalidFamily || txt::FontForFamilyStyle(family, 0, &font, &intrinsic) != txt::kTextNoErr ||
      !txt::GetPostScriptName(font, &name))
    return std::string();
  return name;
}
