// Label records: every piece of chart text is a label element whose text and
// measured size live in a label record, an item of the label list that the
// element table's header holds (sub-list 0, keyed by the label id).
//
// A label's text is UTF-8 and may carry inline codes: an escape (vertical bar
// or backslash) and one character switch the following characters to
// superscript (+), subscript (-) or plain (=), break the line (r), set the
// size of raised and lowered characters (a digit: tens of per cent) or write
// the escape itself (a second escape). Stripping removes the codes and gives
// one shift-code byte per character written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawkit/element_table.h"

#pragma pack(push, 2)
// The header of a label record; the text and a NUL follow it.
struct LabelRecord {
  int32_t width;      // the widest line, large units
  int32_t height;     // (ascent + descent) x line count
  int32_t ascent;     // of one line
  int32_t descent;
  int16_t textBytes;  // bytes of the stored text, codes included; 0 for a text of codes only
  int16_t lineCount;  // 1 + soft line breaks
};
#pragma pack(pop)
static_assert(sizeof(LabelRecord) == 20, "the label record header is 20 bytes");

// Bits of a shift-code byte.
enum : uint8_t {
  kShiftMask = 0x03,       // 0 plain, 1 superscript, 2 subscript
  kShiftSuper = 1,
  kShiftSub = 2,
  kShiftBreakBefore = 0x04,  // a line break falls before this character
  kShiftWordStart = 0x08,
};

// The default size of raised and lowered characters: 100 per cent when
// gFullSizeScripts is set (the preferences' flag 0x8), else
// gConfigScriptSize (byte 4 of the configuration record); 0 or above 100
// counts as 100.
extern uint8_t gConfigScriptSize;
extern bool gFullSizeScripts;
int16_t DefaultScriptSizePercent();

// Strips the codes from byte text of length bytes, read in the script of the
// current port's font: in a Japanese font the backslash byte is the yen
// sign, not an escape, and a two-byte character passes whole, a waiting
// escape before it dropped. out receives at most
// length bytes and a NUL, shifts (cleared by the caller) one byte per byte
// written; both must hold length + 1. With returns a line-break code writes a
// carriage return, otherwise it marks the next character written. Answers 1.
int16_t StripCodes(const char* text, int16_t length, char* out, uint8_t* shifts, int16_t* sizePercent,
                   bool returns);
// The same over UTF-16 units; out is ended by a zero unit.
int16_t StripUniCharCodes(const uint16_t* text, int16_t length, uint16_t* out, uint8_t* shifts,
                          int16_t* sizePercent, bool returns);
// The same into strings of their own, for any length.
std::u16string StripUnicodeText(const std::u16string& text, std::vector<uint8_t>* shifts, int16_t* sizePercent,
                                bool returns);

// Lowers length past trailing spaces and carriage returns.
void StripBlanks(const char* text, int16_t* length);

// Marks with kShiftWordStart the first byte of each word of byte text
// (shifts holds a byte per byte): from offset 0, the word at the offset (a
// run of non-blanks; at a blank the next such run) is marked and the walk
// goes on one byte past its end. Answers 1.
int16_t FindWords(const char* text, int16_t length, uint8_t* shifts);
// The width in large units of byte text in the current port's font, its
// raised and lowered characters (shift codes from shifts, a byte per byte,
// or none) at sizePercent of their width.
int32_t CalcWidth(const char* text, int16_t length, int16_t sizePercent, const uint8_t* shifts);

// Moves a label element by a large vector.
void OffsetLabel(ElementRec* element, int32_t horizontal, int32_t vertical);

// A new handle with a copy of the element's label record (the caller disposes
// it); empty when the label id has no record, null without memory. A
// character symbol's record is made from its character.
Handle GetLabelRecord(const ElementRec* element);

// The character of a character symbol (a byte of the application text
// encoding) as UTF-8 text.
std::string SymbolCharacterText(uint8_t character);

// The table that owns a label element's record (stored unaligned).
Handle LabelOwnerTable(const ElementRec* element);
void SetLabelOwnerTable(ElementRec* element, Handle table);

// Width and height of one line of a text (codes allowed) in large units,
// left unchanged for text that is not UTF-8; answers the font's descent in
// points.
int16_t CalcTextSize(const char* text, const TextElement& info, int32_t* width, int32_t* height);
