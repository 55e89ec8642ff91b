// The byte swappers of the sections of the legacy sectioned file and of the
// records the table-driven swap hands on: the notebook and its sheets, cell
// data, the outline, colours, print records, the window record, drawings,
// other drawing data, element tables and element data, spare element data,
// the font table, the slide sorter and transitions, packed text, and the
// chart lists.
//
// Each converts one handle's bytes in place from stored (big-endian) order
// into host order and answers non-zero on success. Counts and offsets read
// from the data (sheet count, element records, slide count, cell offsets,
// list offsets) are checked against the handle's size before they are used;
// a section that does not hold what it says fails. The layouts that nest
// records need a swap pass (SwapIt 36) to be under way.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

// The dispatcher of section kinds 0 to 33 (SwapIt's codes 0 to 33); a failure
// shows the format message (context 51).
int16_t SwapFileSection(int16_t kind, Handle h, intptr_t p2, intptr_t p3, int16_t version);

bool SwapNotebook(Handle h, int32_t sheetCount, int16_t version);
bool SwapCellData(Handle h, bool textList, int16_t version);
bool SwapOutline(Handle h);
bool SwapColors(Handle h);
bool SwapPrintData(Handle h, int16_t version);
bool SwapWindow(Handle h);
bool SwapDrawing(Handle h, int32_t count, int16_t version);
bool SwapOtherData(Handle h, int16_t version);
bool SwapDrawElements(uint8_t* p, int32_t size, int16_t version);
// `element` is the 128-byte record of the element the data belongs to (host
// order); a kind-36 element becomes kind 13.
bool SwapDrawData(Handle h, uint8_t* element, int16_t version);
bool SwapDrawSpare(Handle h, int32_t offset, int16_t kind, int16_t version);
// 68-byte entries: the name, the stored and the local font number; each
// entry's local number is looked up again by name, an unknown name mapped
// to a known one.
bool SwapFonts(Handle h, int16_t version);
bool SwapSlideSorter(Handle h);
bool SwapSlideTrans(Handle h);
bool SwapPackedText(uint8_t* p, int32_t size, int16_t version);
// A chart's format list: its items swapped, then, when bit 0x4 of the
// General record's value at byte 2 is set, the 128-byte text at byte 38 of
// format item -42 of series 1 to 6 made length-prefixed (items served from
// defaults are left alone). The text is read and stored through the chart
// engine's format items. The current chart is left as it was.
bool SwapChartFormat(Handle h, int16_t version);

