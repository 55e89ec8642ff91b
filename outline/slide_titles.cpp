// The slide list fields the outline keeps in step (see slide_titles.h).
#include "outline/slide_titles.h"

#include <cstring>

#include "document/notebook.h"
#include "document/sheet_tokens.h"
#include "foundation/handles.h"

namespace {

constexpr int32_t kCountOffset = 258;
constexpr int32_t kTitleIDOffset = 82;
constexpr int32_t kOrderKeyOffset = 86;

uint8_t* SlideBytes(Handle slides, int16_t i) {
  // With this test callers may pass an index past either end. Slide 2 starts at 374 + 2 * 90 =
  // 554, so its order key lies at 640.
  if (i < 0 || i >= SlideCount(slides)) return nullptr;
  return reinterpret_cast<uint8_t*>(*slides) + kSlideListHeaderSize + int32_t(i) * kSlideRecordSize;
}

}  // namespace

Handle SlideListOf(Handle notebook) {
  int16_t sorter = GetSorterID(notebook);
  const SheetRec* sheet = sorter > 0 ? SheetToPtr(notebook, sorter) : nullptr;
  if (!sheet) return nullptr;
  Handle slides = sheet->extra;
  int32_t size = 0;
  // The size is tested before the count is read, since the count lies inside the header.
  if (!ValidBlock(slides, &size) || size < kSlideListHeaderSize) return nullptr;
  int16_t count;
  std::memcpy(&count, *slides + kCountOffset, sizeof count);
  // The size must match exactly: three slides need 374 + 270 = 644 bytes. The other functions rely
  // on this when they step through the records.
  if (count < 0 || size != kSlideListHeaderSize + int32_t(count) * kSlideRecordSize) return nullptr;
  return slides;
}

int16_t SlideCount(Handle slides) {
  int16_t count = 0;
  // Only the header's presence is tested here, not that the records fit the count; SlideListOf
  // does that. A negative count reads as 0.
  if (IsValidHdl(slides) && mem::GetSize(slides) >= kSlideListHeaderSize)
    std::memcpy(&count, *slides + kCountOffset, sizeof count);
  return count > 0 ? count : 0;
}

uint16_t* SlideTitleID(Handle slides, int16_t i) {
  uint8_t* at = SlideBytes(slides, i);
  return at ? reinterpret_cast<uint16_t*>(at + kTitleIDOffset) : nullptr;
}

uint16_t* SlideOrderKey(Handle slides, int16_t i) {
  uint8_t* at = SlideBytes(slides, i);
  return at ? reinterpret_cast<uint16_t*>(at + kOrderKeyOffset) : nullptr;
}

bool SlideKeysInOrder(Handle slides) {
  const int16_t count = SlideCount(slides);
  // One slide or none is in order, and leaving here keeps the null address of an empty list from
  // being read.
  if (count < 2) return true;
  const uint8_t* first = SlideBytes(slides, 0);
  uint16_t previous = 0, key = 0;
  std::memcpy(&previous, first + kOrderKeyOffset, sizeof previous);
  for (int16_t i = 1; i < count; ++i, previous = key) {
    std::memcpy(&key, first + int32_t(i) * kSlideRecordSize + kOrderKeyOffset, sizeof key);
    // Keys are stored unsigned but compared signed, because drawings without a title have negative
    // keys: -5000 is stored as 60536 and must still come before 1. Equal keys count as in order.
    if (int16_t(previous) > int16_t(key)) return false;
  }
  return true;
}

void KeySlidesByPlace(Handle slides, const uint16_t* place) {
  const int16_t count = SlideCount(slides);
  // This is null for an empty list, but then the loop does not run.
  uint8_t* at = SlideBytes(slides, 0);
  for (int16_t i = 0; i < count; ++i, at += kSlideRecordSize) {
    uint16_t id;
    std::memcpy(&id, at + kTitleIDOffset, sizeof id);
    // With place[7] = 3, the slide whose title ID is 7 gets key 3. A place of 0 leaves the old key
    // as it was.
    if (const uint16_t key = place[id]) std::memcpy(at + kOrderKeyOffset, &key, sizeof key);
  }
}

void SwapSlides(Handle slides, int16_t a, int16_t b) {
  uint8_t* x = SlideBytes(slides, a);
  uint8_t* y = SlideBytes(slides, b);
  // Swapping a slide with itself ends here, as memcpy must not be given overlapping blocks.
  if (!x || !y || x == y) return;
  uint8_t held[kSlideRecordSize];
  std::memcpy(held, x, sizeof held);
  std::memcpy(x, y, sizeof held);
  std::memcpy(y, held, sizeof held);
}
