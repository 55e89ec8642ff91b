// Format runs of styled text: finding, changing, splitting, merging and
// cleaning the runs that give every byte of a TX its font, size, style,
// colour, baseline shift and text shadow; the pending format typed text
// takes at a caret; the text-info record of the drawing layer and its
// attribute mask; alignment; runs built from label text with inline codes;
// and the ruler's tab stops.
//
// A format change is a source run and a 32-bit mask (kFmt... below) naming
// what the change copies from the source or toggles in the destination.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "text/styled_text.h"

// Bits of a format-change mask, applied in the order of TXModFmtRec.
enum : uint32_t {
  kFmtFont = 0x1,
  kFmtSize = 0x2,
  kFmtCopyStyle = 0x4,       // the style bits below are copied; without it they toggle
  kFmtScript = 0x8,
  kFmtColor = 0x10,
  kFmtBaseline = 0x20,
  kFmtFurther = 0x40,
  kFmtBold = 0x80,
  kFmtItalic = 0x100,
  kFmtUnderline = 0x200,
  kFmtOutline = 0x400,
  kFmtShadowStyle = 0x800,
  kFmtExtend = 0x1000,
  kFmtCondense = 0x2000,
  kFmtSuperscript = 0x4000,
  kFmtSubscript = 0x8000,
  kFmtPlain = 0x10000,
  kFmtTextShadow = 0x20000,
  kFmtRelativeSize = 0x40000,
  kFmtAllButShadow = 0x3FFF,
};

// Bits of the text-info attribute mask that ConvertAttribToTX translates.
enum : uint32_t {
  kAttrRelativeSize = 0x8,
  kAttrFont = 0x100,
  kAttrSize = 0x200,
  kAttrColor = 0x400,
  kAttrBold = 0x800,
  kAttrItalic = 0x1000,
  kAttrUnderline = 0x2000,
  kAttrOutline = 0x4000,
  kAttrShadowStyle = 0x8000,
  kAttrCondense = 0x10000,
  kAttrExtend = 0x20000,
  kAttrPlain = 0x40000,
  kAttrTextShadow = 0x800000,
  kAttrSuperscript = 0x4000000,
  kAttrSubscript = 0x8000000,
};

// Two further bits of the mask, which rich text reads and changes: the whole
// style byte and the alignment.
enum : uint32_t {
  kAttrStyleByte = 0x1,
  kAttrAlignment = 0x80000,
};

// What the chart text layer provides: the code stripper of label text. Null
// until start-up installs it; text is then taken as it stands.
struct TextCodeServices {
  // Strips the codes from length bytes: out (length + 1 bytes) receives the
  // plain text and a NUL, shifts one byte per byte written (bit 1 raised,
  // bit 2 lowered), *sizePercent the size of raised and lowered characters.
  int16_t (*stripCodes)(const char* text, int16_t length, char* out, uint8_t* shifts, int16_t* sizePercent,
                        bool returns);
};
void SetTextCodeServices(const TextCodeServices* services);   // null removes them
const TextCodeServices& TextCodes();
// Strips through the installed stripper, or copies the text with no shifts
// and 100 per cent when none is installed. Answers the plain length.
int32_t StripTextCodes(const char* text, int32_t length, char* out, uint8_t* shifts, int16_t* sizePercent,
                       bool returns);

// Changes one run by the mask.
void TXModFmtRec(FmtRecord* destination, const FmtRecord* source, uint32_t mask);
// Applies a change to the selection (or, at a caret, to the pending format)
// and lays the text out again when the selection was not empty.
void TXModFormat(TxHandle tx, const FmtRecord* source, uint32_t mask);
// Applies a change to the runs of a non-empty selection; 1, or 0 when the
// runs cannot grow.
int16_t ModManyFmt(TXWork* work, TxHandle tx, const FmtRecord* source, uint32_t mask);
// Inserts a copy of run index before it; 0 when the handle cannot grow.
int16_t TXInsFmtRec(TxHandle tx, int16_t index);
// Removes run index; 0 when it cannot.
int16_t TXDelFmtRec(TxHandle tx, int16_t index);
// Adds n to the start of every run after the first that starts at or after
// offset, the closing run included.
void TXIncFmt(TxHandle tx, int32_t offset, int32_t n);
// Removes the runs that format nothing (at most 255 in one call), when there
// are more than two.
void ZapBumFormats(TXWork* work, TxHandle tx);

// A run from a text-info record and the format-change mask of an attribute mask.
void ConvertAttribToTX(const TextElement* info, uint32_t attributeMask, FmtRecord* run, uint32_t* txMask);
// The attributes at the selection as a text-info record; *mask is set to 0.
// A rich text keeps its attributes in its RTF, not in its runs: the reader
// of the rich-text layer answers for it (those of its first character) and
// the mask names what it read (font, size, style byte, colour, alignment);
// without a reader installed the record stays clear and the mask 0.
void GetSelAttrib(TxHandle tx, TextElement* info, uint32_t* mask);
typedef void (*RichTextAttributesProc)(Handle rtf, TextElement* out);
void SetRichTextAttributesProc(RichTextAttributesProc proc);
RichTextAttributesProc RichTextAttributesReader();
// Alignment from and into the text-info alignment byte (1, 2, 4, 128).
void TXSetAlign(TxHandle tx, const TextElement* info);
void TXGetAlign(TxHandle tx, TextElement* info);

// Sets the text from label text with inline codes: raised and lowered
// characters get runs of their own. Lays the text out without drawing; 1.
int16_t TXSetWithCodes(TxHandle tx, const char* text, int32_t length);

// Inserts a tab stop at a position from the destination's left edge, after
// the stops at the same or a smaller position; answers the number of stops.
int16_t TXNewTab(TxHandle tx, uint8_t kind, int32_t position);
// Removes tab stop index of a ruler.
void TXRemoveTab(Handle ruler, int16_t index);
