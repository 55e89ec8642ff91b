// Small string utilities: length-prefixed strings (a length byte and up to 255
// bytes), zero-terminated strings, and byte-order helpers.
//
// Every copy is bounded by the destination: Pappend stops at 255 bytes and
// BulkConcat takes the destination's size.
#pragma once

#include <cstdint>

typedef unsigned char* StringPtr;
typedef const unsigned char* ConstStringPtr;

void Pcopy(ConstStringPtr source, StringPtr destination, int16_t size);
void Pappend(ConstStringPtr source, StringPtr destination);
void CopyCtoP(const char* cString, StringPtr pString, int16_t size);
void CopyPtoC(ConstStringPtr pString, char* cString, int16_t size);
// Copies first and appends each further string up to a null argument, never
// writing more than size bytes (the NUL included).
void BulkConcat(char* destination, int32_t size, const char* first, ...);
void UpperCase(char* cString);
// Whether the byte starts a two-byte character of Shift-JIS (Mac Japanese).
bool IsShiftJISLeadByte(unsigned char byte);
// Shortens a string longer than maxLength (3 or more) and marks the cut with
// the ellipsis byte 0xC9; a string of two-byte text is cut at a character
// boundary and ends in "...".
int16_t ChopString(StringPtr pString, int16_t maxLength, bool twoByteScript = false);
uint32_t SwitchLongBytes(const unsigned char* bytes, uint32_t* out);
