// Byte-order flippers of the program's resource types that hold counted
// records, the types that are passed through unflipped, and the small record
// flippers used on big-endian data read elsewhere (pictures, colour palette
// files, picture comments).
//
// The type flippers have the contract of res::FlipperProc: they decline
// (res::kFlipperDeclined) data of another domain or type, check the size
// against the count the data holds (read in native order) and answer
// res::kFlipperSizeErr on a mismatch before anything is changed; otherwise
// they swap in place and answer 0.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"
#include "platform/resources/resources.h"

#define QP_FLIPPER_ARGS \
  ResType domain, ResType type, int16_t id, void* data, int32_t size, bool currentlyNative, void* refCon

int32_t FlipCLST(QP_FLIPPER_ARGS);  // count n, then n 16-bit values
int32_t FlipCOLL(QP_FLIPPER_ARGS);  // count n, then n 16-byte colour records
int32_t FlipSRVC(QP_FLIPPER_ARGS);  // 32-bit count n, then n 66-byte entries
int32_t FlipPCL(QP_FLIPPER_ARGS);   // 'PCL#': a spot-colour list of 78-byte entries
int32_t FlipCMAP(QP_FLIPPER_ARGS);  // nothing to flip
int32_t FlipLNDX(QP_FLIPPER_ARGS);  // a run of 16-bit values
int32_t FlipHEXA(QP_FLIPPER_ARGS);  // id 8001 only: 46-byte records of 23 16-bit values
// The types stored as bytes or converted by their own readers: declined.
int32_t FlipUnflipped(QP_FLIPPER_ARGS);

// Record flippers: a null pointer is left alone. The rectangle and colour
// flippers answer the last swapped value.
int16_t FlipRect(void* rect, bool currentlyNative = false);
int16_t FlipRsrcHeader(void* head, bool currentlyNative = false);
int16_t FlipAColor(void* color, bool currentlyNative = false);
int16_t SwapCMColor(void* color);
int16_t SwapExtendedPantoneColor(void* color);  // 82 bytes: name kept, nine values at 64
// Colour blocks in a handle (at most 32 colours, as many as the handle
// holds); -50 for a null handle.
OSErr SwapExtendedColors(Handle colors);
OSErr SwapPantoneColors(Handle colors);
OSErr SwapEpsPDFList(Handle list);
int16_t FlipRotTextRec(void* rec, bool currentlyNative = false);
int16_t FlipRotCenter(void* rec, bool currentlyNative = false);

#undef QP_FLIPPER_ARGS
