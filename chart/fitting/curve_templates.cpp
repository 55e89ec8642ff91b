// Curve templates (see curve_templates.h).
#include "chart/fitting/curve_templates.h"

#include <cstring>

#include "chart/fitting/curve_define_dialog.h"
#include "chart/fitting/user_fit.h"
#include "chart/fitting/user_fit_records.h"
#include "foundation/entry_call.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "foundation/unitext.h"
#include "platform/memory/owned_handle.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/dialogs/text_items.h"

namespace {

// Turns the define dialog's texts into a sorted list store and back, with the shell's services
// moving the bytes to and from curve files. Saving builds the list, swaps its head and index in
// place to file order and hands it on; loading swaps back first and only then reads the items. The
// swap is also where a file's structure is checked, so it must come before any list call on loaded
// bytes. The services and the chosen load parts are kept in two statics that last between dialogs.
CurveFileServices s_services{};
uint32_t s_doFlags = kDefaultCurveLoadDoFlags;

constexpr int16_t kHeaderItem = 1;
constexpr int16_t kHeaderSize = 6;

void Swap16(uint8_t* p) { std::swap(p[0], p[1]); }
void Swap32(uint8_t* p) {
  std::swap(p[0], p[3]);
  std::swap(p[1], p[2]);
}
// Both readers assemble the value byte by byte, so neither alignment nor the machine's order
// matters. The bytes 00 1C give 28 when big is set and 7168 when it is not.
uint16_t Read16(const uint8_t* p, bool big) { return big ? uint16_t(p[0] << 8 | p[1]) : uint16_t(p[1] << 8 | p[0]); }
uint32_t Read32(const uint8_t* p, bool big) {
  return big ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
             : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// Whether the list's head and index, read in the given order, fit its bytes:
// the size is the whole list, the type 1, the index inside it, the items in
// ascending id order at even ascending offsets behind the index, the last
// ending where the unused bytes begin.
bool ListFits(const uint8_t* b, int32_t size, bool big) {
  // The head takes 16 bytes; a shorter block must be refused before any field is read.
  if (size < 16) return false;
  const int32_t end = int32_t(Read32(b, big));
  const uint8_t type = b[4];
  const int32_t count = Read16(b + 8, big);
  const int32_t unused = int32_t(Read32(b + 12, big));
  if (type != kListSorted || end != size || unused < 0 || unused > end || (end & 1)) return false;
  // Each index entry is 6 bytes, a 2-byte id and a 4-byte offset, so two items put the end of the
  // table at 28. Checking this before the loop keeps the index reads inside the block.
  const int32_t tableEnd = 16 + 6 * count;
  if (tableEnd > end - unused) return false;
  int32_t lastOffset = tableEnd;
  // One below the smallest 16-bit id, so that a first id of -32768 still counts as ascending.
  int32_t lastId = -32769;
  for (int32_t i = 0; i < count; i++) {
    const int16_t id = int16_t(Read16(b + 16 + 6 * i, big));
    const int32_t at = int32_t(Read32(b + 18 + 6 * i, big));
    // Ids must strictly rise, which rules out duplicates, while equal offsets pass, since an empty
    // item takes no room.
    if (id <= lastId || at < lastOffset || at > end - unused || (at & 1)) return false;
    lastId = id, lastOffset = at;
  }
  return true;
}

int16_t AddSavedText(Handle list, int16_t id, const std::string& bytes) {
  // An empty text counts as success, so the caller's loop goes on to the next item.
  if (bytes.empty()) return 0;
  std::string even = bytes;
  // Five bytes become six. Items of even length keep the next one at an even offset, as ListFits
  // demands.
  if (even.size() & 1) even.push_back(' ');
  return SetListItem(list, 0, id, even.data(), int32_t(even.size()));
}

std::string ItemText(Handle list, int16_t id) {
  // The item's handle is owned here and deleted on return. A null handle gives an empty string,
  // which ReadCurveTemplate takes as an item that is not there.
  const mem::OwnedHandle h(GetListItemHandle(list, 0, id), &DeleteHandle);
  return h ? std::string(*h.Get(), size_t(mem::GetSize(h.Get()))) : std::string();
}

}  // namespace

void SetCurveFileServices(const CurveFileServices* services) { s_services = services ? *services : CurveFileServices{}; }
const CurveFileServices& CurveFileServicesNow() { return s_services; }

Handle MakeCurveTemplate(const CurveTemplateTexts& texts) {
  // Owned until Release, so the early return after a failed item frees the half-built list; on
  // success the caller must delete it.
  mem::OwnedHandle ownedList(NewListHandle(kListSorted), &DeleteHandle);
  const Handle list = ownedList.Get();
  if (!list) return nullptr;
  uint8_t header[kHeaderSize];
  const uint32_t magic = kCurveTemplateMagic;
  const uint16_t version = 1;
  std::memcpy(header, &magic, 4);  // the machine's own order, as it is compared
  std::memcpy(header + 4, &version, 2);
  int16_t err = SetListItem(list, 0, kHeaderItem, header, kHeaderSize);
  // Entry k - 2 belongs to item k. ReadCurveTemplate uses the same order, and the two must change
  // together.
  const std::string* parts[] = {&texts.formula, &texts.variable, &texts.constants, &texts.parameters, &texts.report};
  for (int16_t k = 2; k <= 6 && !err; k++) err = AddSavedText(list, k, *parts[k - 2]);
  if (err) return nullptr;

  return ownedList.Release();
}

// Stops at the first bad item and may leave out partly filled, so the texts are to be used only
// when 0 comes back.
int16_t ReadCurveTemplate(Handle list, uint32_t doFlags, CurveTemplateTexts* out) {
  std::string* parts[] = {&out->formula, &out->variable, &out->constants, &out->parameters, &out->report};
  for (int16_t k = 1; k <= 6; k++) {
    if (!(doFlags & (1u << (k - 1)))) continue;
    if (k == kHeaderItem) {
      uint8_t header[kHeaderSize] = {};
      if (GetItemSize(list, 0, kHeaderItem) != kHeaderSize) return kUserBadCurveFile;
      if (int16_t err = GetListItem(list, 0, kHeaderItem, header, kHeaderSize)) return err;
      uint32_t magic;
      std::memcpy(&magic, header, 4);
      if (magic != kCurveTemplateMagic) return kUserBadCurveFile;
      continue;
    }
    std::string text = ItemText(list, k);
    if (text.empty()) continue;
    if (k == 3) {
      // The length-prefixed name, with the padding byte after it.
      const size_t n = uint8_t(text[0]);
      // The prefix must not reach past the item. A two-letter name is stored as 3 bytes plus one
      // of padding; n is 2, and substr(1, 2) drops both the prefix and the padding.
      if (n + 1 > text.size()) return kUserBadCurveFile;
      text = text.substr(1, n);
    } else {
      while (!text.empty() && text.back() == '\0') text.pop_back();
    }
    *parts[k - 2] = text;
    out->has[k] = true;
  }
  return 0;
}

int16_t SwapUserCurve(Handle list, int16_t direction) {
  if (!IsValidHdl(list)) return kUserBadCurveFile;
  uint8_t* b = reinterpret_cast<uint8_t*>(*list);
  const int32_t size = mem::GetSize(list);
  const bool fromFile = direction == 1;
  if (!ListFits(b, size, fromFile)) return kUserBadCurveFile;
  // Read before the swaps below, because they reverse the count's own bytes.
  const int32_t count = Read16(b + 8, fromFile);
  Swap32(b);
  Swap16(b + 6);
  Swap16(b + 8);
  Swap16(b + 10);
  Swap32(b + 12);
  for (int32_t i = 0; i < count; i++) {
    Swap16(b + 16 + 6 * i);
    Swap32(b + 18 + 6 * i);
  }
  // ListSanity reads the list in the machine's order, so it can run only after the swap. The call
  // back with direction 0 cannot recurse again, as this test needs fromFile.
  if (fromFile && ListSanity(list, 0, false) != 0) {
    SwapUserCurve(list, 0);  // back as it came
    return kUserBadCurveFile;
  }
  return 0;
}

// Do flag bits 1 to 4 (items 2 to 5) become dialog bits 0 to 3. Bits 0 and 5 have no counterpart,
// so 0x3F gives 0xF.
uint32_t DoFlagsToDialogBits(uint32_t doFlags) {
  uint32_t bits = 0;
  for (int k = 1; k <= 4; k++)
    if (doFlags & (1u << k)) bits |= 1u << (k - 1);
  return bits;
}

// The shift the other way: 0xF gives 0x1E. Bit 0 comes back clear, which is why LoadCurveTemplate
// adds 0x1 before reading.
uint32_t DialogBitsToDoFlags(uint32_t bits) {
  uint32_t flags = 0;
  for (int k = 0; k <= 3; k++)
    if (bits & (1u << k)) flags |= 1u << (k + 1);
  return flags;
}

void SetCurrentDoFlags(uint32_t flags) { s_doFlags = flags; }
uint32_t GetCurrentDoFlags() { return s_doFlags; }

int16_t SaveCurveTemplate(DialogItemListH dialog) {
  CurveTemplateTexts texts = CurveDefineTemplateTexts(dialog);
  const mem::OwnedHandle list(MakeCurveTemplate(texts), &DeleteHandle);
  if (!list) return 0;
  // The list is swapped in place, so after this it is no longer usable as a list here. The service
  // gets a borrowed handle that is deleted on return.
  if (SwapUserCurve(list.Get(), 0) == 0) CallEntry(s_services, &CurveFileServices::saveCurve, list.Get());
  return 0;
}

int16_t LoadCurveTemplate(DialogItemListH dialog) {
  uint32_t bits = DoFlagsToDialogBits(GetCurrentDoFlags());
  int16_t err = 0;
  CurveTemplateTexts texts;
  {
    const mem::OwnedHandle list(CallEntry(s_services, &CurveFileServices::loadCurve, &bits), &DeleteHandle);
    // Leaving here keeps the remembered parts as they were, because they are updated only once a
    // file has been handed over.
    if (!list) return 0;
    // The header is always checked: bit 0 does not pass through the dialog.
    const uint32_t flags = DialogBitsToDoFlags(bits);
    SetCurrentDoFlags(flags);
    err = SwapUserCurve(list.Get(), 1);
    if (!err) err = ReadCurveTemplate(list.Get(), flags | 0x1, &texts);
  }
  // Whatever the error, the user sees the same bad-file message, and the dialog is not touched.
  if (err) {
    ShowCurveError(kUserBadCurveFile);
    return 0;
  }
  CurveDefineApplyTemplate(dialog, texts);
  UpdateDialogCleanCurrent(dialog);
  return 0;
}
