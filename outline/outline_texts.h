// The store of outline item texts: the text list of an outline's sheet, a
// list store whose item n holds the packed text (packed_text.h) of the
// outline item whose ID is n. An item's text is read by unpacking a copy and
// written by packing; the plain characters can also be read in place.
#pragma once

#include <string>

#include <cstdint>

#include "platform/memory/memory.h"
#include "platform/windows/windows.h"
#include "text/styled_text.h"

// Packs the text record and stores it under the item ID; 1, or 0 when
// packing or storing failed.
int16_t SetTxItem(int16_t itemID, TxHandle tx, Handle textList);
// The text stored under the item ID unpacked into a new record for the
// window (0 for none); null when the ID has no text or it cannot be
// unpacked.
TxHandle GetTxItem(WindowRef window, int16_t itemID, Handle textList);
// The item's plain characters inside the outline's text list, without the
// closing space every stored text ends with; 1, or 0 with a null text and
// length 0 when the ID is below 1, has no text, or the stored text does not
// hold together. The pointer is valid until the list next moves.
int16_t JustGetText(Handle outline, int16_t itemID, const char** text, int16_t* length);
// The same characters as a string, without the returns that end them; empty
// when JustGetText finds none.
std::string JustTheText(Handle outline, int16_t itemID);
