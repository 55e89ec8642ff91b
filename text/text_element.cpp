// Unpacking a text element's text for the page, and the text of new
// elements.
#include "text/text_element.h"

#include <cstring>

#include "prefs/prefs_file.h"
#include "foundation/handles.h"
#include "text/bullet_text.h"
#include "text/packed_text.h"
#include "text/text_rotation.h"
#include "text/text_layout.h"
#include "text/text_defaults.h"

namespace {

// Converts text between the packed handle an element stores and an unpacked TX that can be
// measured and edited. ExtractTX unpacks and places the rectangles; NewPackTXHandle builds a TX
// from the default attributes and packs it. InitATXClassObject chains these steps: it packs a
// placeholder, unpacks it, sets the wanted text and stores the repacked result. Working TXs are
// disposed of here, except the one ExtractTX hands to its caller.
void SetRights(TxHandle tx, int32_t right) {
  (*tx)->rects.view.right = right;
  (*tx)->rects.dest.right = right;
}

}  // namespace

bool IsWidthFollowingPart(int16_t partId) {
  return partId == 169 || partId == -163 || partId == -166 || partId == -233;
}

bool IsValidPackedTXHandle(Handle handle) {
  int32_t size = 0;
  const char* p = ValidBlock(handle, &size);
  if (!p || size < 1) return false;
  uint8_t version = uint8_t(p[0]);
  // Version 3 needs 2 + 4 * 6 = 26 bytes and version 2 needs 22; any other version gives 0 words
  // and is refused.
  int32_t words = version == 3 ? 6 : (version == 2 ? 5 : 0);
  if (words == 0 || size < 2 + 4 * words) return false;
  for (int32_t i = 0; i < words; i++) {
    int32_t word;
    // The words start at offset 2, so they are copied out rather than read through an int32_t
    // pointer, which could be misaligned.
    std::memcpy(&word, p + 2 + 4 * i, 4);
    if (word < 0) return false;
  }
  return true;
}

TxHandle ExtractTX(uint32_t window, const ElementRec* element, bool withOffset) {
  if (!element) return nullptr;
  TxHandle tx = TXUnpack(window, element->data);
  if (!tx) return nullptr;
  if (withOffset) {
    LargeRect box = element->bounds;
    UnrotateLR(element, &box);
    int32_t dh = box.left, dv = box.top + element->origin.v;
    LargeRect view = (*tx)->rects.view, dest = (*tx)->rects.dest;
    OffsetLRect(&view, dh, dv);
    OffsetLRect(&dest, dh, dv);
    (*tx)->rects.view = view;
    (*tx)->rects.dest = dest;
    // Part 0 keeps its own width, merely moved; other parts end at the box's right edge.
    if (element->partId != 0) SetRights(tx, box.right);
  } else if (IsWidthFollowingPart(element->partId)) {
    SetRights(tx, element->bounds.right - element->bounds.left);
  }
  return tx;
}

Handle NewPackTXHandle(uint32_t window, const LargeRect* rect, const char* text) {
  TextElement attributes = DefaultTextAttributes();
  FmtRecord run = DefaultFmt;
  run.start = 0;
  run.font = attributes.font;
  run.size = int8_t(attributes.size);
  run.style = attributes.style;
  run.color = attributes.color;
  run.shadow = attributes.shadow;
  LargeRect box = {0, 0, rect->bottom - rect->top, rect->right - rect->left};
  TxRect rects = {box, box};
  // Clears the count in the shared DefaultRuler itself, not in a copy.
  DefaultRuler.tabCount = 0;
  TxHandle tx = TXNew(window, &rects, &run, &DefaultRuler);
  if (!tx) return nullptr;
  uint16_t flags = kTxDrawingSetUp;
  // The first matching bit wins, so an alignment of 6 centres.
  if (attributes.alignment & 2) flags |= kTxAlignCentre;
  else if (attributes.alignment & 4) flags |= kTxAlignRight;
  else if (attributes.alignment & 128) flags |= kTxAlignFull;
  (*tx)->flags |= flags;
  if (text && !TXSet(tx, text, int32_t(std::strlen(text)))) {
    TXDispose(tx);
    return nullptr;
  }
  Handle packed = TXPack(tx);
  TXDispose(tx);
  return packed;
}

bool InitATXClassObject(uint32_t window, Handle elementTable, int16_t elementNumber, const char* text) {
  ElementRec* element = ElementAt(elementTable, elementNumber);
  if (!element) return false;
  LargeRect bounds = element->bounds;
  Handle empty = NewPackTXHandle(window, &bounds, "empty");
  if (!empty) return false;
  TxHandle tx = TXUnpack(window, empty);
  DeleteHandle(empty);
  if (!tx) return false;
  // The text stays plain styled text here; a text element's text becomes
  // rich text when it is first edited.
  Handle packed = SetTextContents(tx, text ? text : "") ? TXPack(tx) : Handle(nullptr);
  TXDispose(tx);
  if (!packed) return false;
  // Looked up again because the allocations above could have moved the table's block, leaving the
  // earlier pointer stale.
  element = ElementAt(elementTable, elementNumber);
  element->origin.v = 0;
  Handle old = element->data;
  element->data = packed;
  // The old text is freed only once its replacement is stored, so every earlier failure leaves the
  // element intact.
  if (old != packed) DeleteHandle(old);
  return true;
}
