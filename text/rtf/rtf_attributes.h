// The attributes of RTF text read as a text-attribute record, and a record
// applied, under an attribute change mask, to the whole of an RTF text. The
// RTF handle holds the document, followed by one zero byte after a change.
#pragma once

#include "drawkit/element_table.h"
#include "platform/graphics/geometry.h"
#include "platform/memory/memory.h"
#include "platform/text/rich_text.h"
#include "text/format_runs.h"

#include <cstdint>

// A font chosen beside the record; when given it takes precedence over the
// record's font number.
struct RTFFontDescriptor {
  std::string fontName;
  double size = 12;
  bool bold = false, italic = false;
  int16_t weightSteps = 0;
};

// The masks' bits that apply to RTF text: those of format_runs.h and these.
enum : uint32_t {
  kAttrEverything = 0x400000,
};

// The attributes of the first character (of an empty text: those its next
// typed text would get). A null or empty handle touches nothing; bytes that are
// not RTF read as colour 1 and left alignment, the descriptor untouched.
void GetRTFTextAttributes(TextElement* out, RTFFontDescriptor* descriptorOut, Handle rtf);
// The same without the descriptor: the styled-text engine's reader of rich
// text (GetSelAttrib).
void ReadRTFTextAttributes(Handle rtf, TextElement* out);
// Applies the record under mask to the whole text; the size is left as it is.
// False only when the change could not be made at all.
bool SetRTFTextAttributes(const TextElement* record, const RTFFontDescriptor* descriptor, long mask, Handle* rtf,
                          Point* size);

// The document colour index of a colour: the first equal one of indexes 0 to
// 121, else the first within 0.15 in every component, else 1.
int ColorToIndex(const txt::RichColor& colour);
bool EqualColors(const float* a, const float* b, int n);
bool ColorWithinTolerance(const float* a, const float* b, int n);
// The document colour of an index in the colour model drawing is done in.
txt::RichColor DocumentColor(int16_t index);

// RTF bytes of a handle read into rich text (a trailing zero ends them).
bool ReadRTFHandle(Handle rtf, txt::RichText* out);
// The text's RTF into the handle, followed by a zero byte; false when the
// handle cannot take it (it is then left as it was).
bool StoreRTFHandle(const txt::RichText& rt, Handle rtf);

// Font changes shared with the text view's controller: a font made from the
// descriptor or the record's family at a size (false when neither gives one),
// and a font converted to have or not have a face trait (bold or italic):
// false when the family has no such face and nothing changed.
bool MakeRecordFont(const TextElement* record, const RTFFontDescriptor* descriptor, txt::RichAttrs* a);
bool ConvertFontTrait(txt::RichAttrs* a, uint8_t trait, bool on);
