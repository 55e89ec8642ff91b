// Fill handles: the growable arrays that most variable-length lists are built in,
// and the process-wide junk pointer.
//
// The control record lives in the caller's memory (documents embed it, so its
// six 32-bit fields keep their order and widths); only the data live in the
// handle. Records are appended, taken from either end (queue or stack),
// inserted, kept sorted, and finally trimmed. Growth is by the blocking factor
// the buffer was made with.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/memory/memory.h"

struct tFillHandleControl {
  Handle handle;           // the data; null when never made or destroyed
  int32_t fillEnd;         // one past the last live byte, from the handle's start
  int32_t allocatedSize;   // the size the handle was last set to
  int32_t blockingFactor;  // growth unit; the initial size
  int32_t frontOffset;     // first live byte; bytes below are a free reserve
  int32_t recordCount;     // records put in minus records taken out
};
static_assert(sizeof(tFillHandleControl) == 24, "stored in documents: 24 bytes");

// A control record that a packed stored record keeps at a 2-byte boundary,
// where a tFillHandleControl (its handle 4-byte aligned, and made null when
// constructed) must not be made, bound or have its fields taken by pointer:
// the same 24 bytes, read and written whole as a tFillHandleControl. A
// PackedFillControl made with {} is all zero, a control with no handle.
struct PackedFillControl {
  uint8_t bytes[24];

  PackedFillControl() = default;
  PackedFillControl(const tFillHandleControl& control) { std::memcpy(bytes, &control, sizeof bytes); }
  operator tFillHandleControl() const {
    tFillHandleControl control;
    std::memcpy(&control, bytes, sizeof bytes);
    return control;
  }
};
static_assert(sizeof(PackedFillControl) == 24 && alignof(PackedFillControl) == 1, "the same 24 bytes");

// Error numbers of the fill-handle calls.
enum : int16_t {
  kFillNoData = -1,      // fewer live bytes than asked for
  kFillNoMemory = 2000,  // no handle, or the resize failed
};

// The caller's order of a sorted buffer: with a key, negative when the key sorts
// before record number index, positive after, 0 equal; with a null key, the
// byte offset of record number index (index == count: the end).
typedef int32_t (*FillCompareProc)(Handle h, const void* key, int16_t index);

Handle InitFillHandle(tFillHandleControl* control, int32_t size);
void DestroyFillHandle(tFillHandleControl* control);
int16_t EmptyFillHandle(tFillHandleControl* control);
int16_t FillHandle(tFillHandleControl* control, const void* source, int32_t length);
int16_t FillFromHandle(tFillHandleControl* control, Handle source, int32_t sourceOffset,
                       int32_t length);
int16_t FillHandleAtBottom(tFillHandleControl* control, const void* source, int32_t length);
int16_t InsertInHandle(tFillHandleControl* control, const void* source, int32_t length,
                       int32_t offset);
int16_t OrderedInsertInHandle(tFillHandleControl* control, const void* record, int32_t length,
                              FillCompareProc compare, int16_t equalAllowed);
int16_t EmptyHandleFifo(tFillHandleControl* control, void* target, int32_t length);
int16_t EmptyHandleLifo(tFillHandleControl* control, void* target, int32_t length);
int32_t GetFillHandleCount(const tFillHandleControl* control);
int32_t GetFillHandleOffset(const tFillHandleControl* control);
Handle GetFillHandleHandle(const tFillHandleControl* control);
Handle EndFillHandle(tFillHandleControl* control);

// A fill a scope builds and frees: its handle is destroyed when the holder
// goes unless Release() handed it on. It moves and never copies.
class OwnedFill {
 public:
  OwnedFill() = default;
  OwnedFill(OwnedFill&& other) noexcept : control_(other.control_) { other.control_ = tFillHandleControl{}; }
  OwnedFill& operator=(OwnedFill&& other) noexcept {
    if (this != &other) {
      DestroyFillHandle(&control_);
      control_ = other.control_;
      other.control_ = tFillHandleControl{};
    }
    return *this;
  }
  OwnedFill(const OwnedFill&) = delete;
  OwnedFill& operator=(const OwnedFill&) = delete;
  ~OwnedFill() { DestroyFillHandle(&control_); }

  tFillHandleControl* Get() { return &control_; }
  // Trims the fill and hands its handle on, leaving the holder empty; null,
  // with the fill still held (and freed with the holder), when there was
  // nothing to trim or trimming failed.
  Handle Release() {
    Handle h = EndFillHandle(&control_);
    if (h) control_ = tFillHandleControl{};
    return h;
  }

 private:
  tFillHandleControl control_ = {};
};

// The scratch block that serves as the byte source when a store opens a gap.
// A held block smaller than size is replaced by one of size bytes, so the
// answer always holds at least size bytes (null when memory is short).
Ptr GetAJunkPtr(int32_t size);
void DoneWithJunkPtr();
