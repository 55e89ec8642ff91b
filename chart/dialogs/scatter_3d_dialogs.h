// The options of the 3-D scatter (kind 16; 'DLGI' 4023) and scatter-line
// (kind 23; 'DLGI' 4032) charts: the shared 3-D controls and the clip box;
// the scatter dialog also sets the drop lines and the symbol shape of every
// series (the series symbol records, format item -21).
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kScatter3DOptionsDialog = 4023, kScatterLine3DOptionsDialog = 4032;
enum : int16_t {
  kS3DropZ = 22, kS3DropX = 23, kS3DropY = 24, kS3DropNone = 25, kS3Shape1 = 27, kS3Shape2 = 28, kS3Shape3 = 29,
  kS3Outer = 30, kS3Clip = 31, kSL3Outer = 20, kSL3Clip = 21,
};
// The series symbol record's fields the scatter dialog edits.
constexpr int16_t kSymbolShapeA = 32, kSymbolShapeB = 34, kSymbolFlags = 36;
enum : uint16_t { kDropZ = 0x4, kDropX = 0x1, kDropY = 0x2 };

int16_t Scatter3DOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay);
int16_t ScatterLine3DOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay);
int16_t InitScatter3DOptionsDialog(DialogItemListH items);
int16_t InitScatterLine3DOptionsDialog(DialogItemListH items);
int16_t SaveScatter3DOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
int16_t SaveScatterLine3DOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeScatter3DOptionsDialog(DialogItemListH items);

// The shape item (27 to 29) a stored shape pair shows.
int16_t ShapeItemOf(int16_t a, int16_t b);
