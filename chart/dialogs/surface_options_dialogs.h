// The options of the surface kinds (34, 35, 25, 29; 'DLGI' 4045): the shared
// 3-D controls, floors, the skirt and the colour ramp; of the contour fill
// kinds (36, 32; 'DLGI' 4044): show options, squared cells, the colour ramp
// and clipping; and of the wire frame (kind 8; 'DLGI' 4021): the shared 3-D
// controls and colouring by value with its ramp. The contour options record
// is format item 127, the wire frame's item 92.
#pragma once

#include <cstdint>

#include "foundation/chart_kinds.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kSurfaceOptionsDialog = 4045, kContourFillOptionsDialog = 4044, kWireFrameOptionsDialog = 4021;
enum : int16_t {
  kSFFlag10 = 20, kSFRamp = 22, kSFFloorGroup = 23, kSFNoFloor = 24, kSFFloor40 = 25, kSFFloor20 = 26,
  kSFOuter = 27, kSFSkirt = 28, kSFFlag200 = 29, kSFClip = 30,
};
enum : int16_t { kCFDataOnly = 5, kCFFrame = 6, kCFSquare = 7, kCFRamp = 8, kCFClip = 9 };
enum : int16_t { kWFFilled = 20, kWFOuter = 21, kWFByValue = 22, kWFRamp = 23 };
// Bits of the contour options the dialogs bind.
enum : uint32_t {
  kContourFillSquare = 0x8, kSurfaceFlag10 = 0x10, kSurfaceFloor20 = 0x20, kSurfaceFloor40 = 0x40,
  kSurfaceSkirt = 0x100, kSurfaceFlag200 = 0x200,
};

int16_t Contour3DOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay);
int16_t ContourFillOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay);
int16_t WireFrame3DOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay);
int16_t SurfaceTitleIndex(ChartKind kind);
int16_t InitContour3DOptionsDialog(DialogItemListH items);
int16_t SaveContour3DOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeContour3DOptionsDialog(DialogItemListH items);
int16_t InitContourFillOptionsDialog(DialogItemListH items);
int16_t SaveContourFillOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
int16_t InitWireFrame3DOptionsDialog(DialogItemListH items);
int16_t SaveWireFrame3DOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeWireFrame3DOptionsDialog(DialogItemListH items);
