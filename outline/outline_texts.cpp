// Outline item texts in the text list (see outline_texts.h).
#include "outline/outline_texts.h"

#include <cstring>
#include <string>

#include "foundation/handles.h"
#include "platform/memory/owned_handle.h"
#include "foundation/liststore.h"
#include "outline/outline_data.h"
#include "text/packed_text.h"

namespace {

// Where the characters of a packed text of size bytes lie; false when its
// head or block sizes do not fit.
bool PackedTextRange(const uint8_t* packed, int32_t size, int32_t* offset, int32_t* length) {
  // The first byte, read below, tells the version, so an empty block must be turned away first.
  if (size < 1) return false;
  int64_t blocks, text;
  int32_t start;
  // The version byte picks the head's layout: the current head also counts a rotation block, the
  // older one does not. A higher version is refused.
  if (packed[0] == kPackedTextVersion) {
    if (size < kPackedHeadSize) return false;
    TxPackedRecord head;
    std::memcpy(&head, packed, sizeof head);
    if (head.rulerSize < 0 || head.formatSize < 0 || head.lineSize < 0 || head.rotationSize < 0 ||
        head.textSize < 0)
      return false;
    // The characters come after these blocks. The sum is 64-bit because four large 32-bit sizes
    // could overflow and then pass the size test.
    blocks = int64_t(head.rulerSize) + head.formatSize + head.lineSize + head.rotationSize;
    text = head.textSize;
    start = kPackedHeadSize;
  } else if (packed[0] < kPackedTextVersion) {
    if (size < kOldPackedHeadSize) return false;
    TxPackedRecordV2 head;
    std::memcpy(&head, packed, sizeof head);
    if (head.rulerSize < 0 || head.formatSize < 0 || head.lineSize < 0 || head.textSize < 0) return false;
    blocks = int64_t(head.rulerSize) + head.formatSize + head.lineSize;
    text = head.textSize;
    start = kOldPackedHeadSize;
  } else {
    return false;
  }
  // Once this holds, the start and the length both fit in the 32-bit size, so the casts that
  // follow lose nothing.
  if (start + blocks + text > size) return false;
  *offset = int32_t(start + blocks);
  *length = int32_t(text);
  return true;
}

}  // namespace

int16_t SetTxItem(int16_t itemID, TxHandle tx, Handle textList) {
  // The packed handle is deleted on every way out, whether or not the list took the text.
  const mem::OwnedHandle packed(TXPack(tx), &DeleteHandle);
  if (!packed) return 0;
  return SetListItemHandle(textList, 0, itemID, packed.Get()) == 0 ? 1 : 0;
}

TxHandle GetTxItem(WindowRef window, int16_t itemID, Handle textList) {
  const mem::OwnedHandle packed(GetListItemHandle(textList, 0, itemID), &DeleteHandle);
  if (!packed) return TxHandle(nullptr);
  return TXUnpack(window, packed.Get());
}

int16_t JustGetText(Handle outline, int16_t itemID, const char** text, int16_t* length) {
  *text = nullptr;
  *length = 0;
  const OutlineDataRec* header = OutlineHeader(outline);
  // The list is not asked for IDs below 1; the outputs are already null and 0 here.
  if (!header || itemID < 1) return 0;
  Handle list(header->textList);
  int32_t size = GetItemSize(list, 0, itemID);
  // This points into the list itself and not to a copy, so the text handed out lasts only as long
  // as the block stays where it is.
  const uint8_t* packed = reinterpret_cast<const uint8_t*>(GetListItemPtr(list, 0, itemID, 1));
  int32_t offset = 0, count = 0;
  if (!packed || !PackedTextRange(packed, size, &offset, &count)) return 0;
  // Every stored text ends with its closing space, which is no character of
  // the item's.
  if (count > 0 && packed[offset + count - 1] == ' ') --count;
  // The length is handed back in 16 bits, so a longer text is cut to its first 32767 characters
  // and still counts as found.
  if (count > INT16_MAX) count = INT16_MAX;
  *text = reinterpret_cast<const char*>(packed + offset);
  *length = int16_t(count);
  return 1;
}

std::string JustTheText(Handle outline, int16_t itemID) {
  const char* text = nullptr;
  int16_t length = 0;
  // A text that is only its closing space is found with length 0 and gives an empty string here.
  if (!JustGetText(outline, itemID, &text, &length) || !text || length <= 0) return {};
  // The copy stays good when the list moves. The closing space is already gone, so the returns now
  // stand last: a stored "Plan\r\r " arrives as "Plan\r\r" and leaves as "Plan".
  std::string s(text, size_t(length));
  while (!s.empty() && s.back() == '\r') s.pop_back();
  return s;
}
