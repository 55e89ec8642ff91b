// Reading per-point exceptions, and the entries their writers install.
#include "chart/engine/point_exceptions.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "foundation/entry_call_if.h"
#include "chart/engine/tree_exceptions.h"
#include "foundation/liststore.h"

namespace {

// Empty until SetAttributeCopyProcs is called; passing null there empties it again.
AttributeCopyProcs gCopy;

// Where an item keeps the label offset an exception adds: the byte of the
// horizontal and of the vertical offset (-1 none), and whether the
// horizontal one is replaced rather than added.
struct OffsetPlace {
  int16_t h, v;
  bool replace;
};

// Takes the item id without its sign. An item not listed gives -1 twice, and AddAt then does
// nothing.
OffsetPlace OffsetPlaceOf(int16_t n) {
  switch (n) {
    case 33: return {36, -1, true};
    case 42: case 120: case 121: return {170, 166, false};
    case 43: case 44: case 69: case 130: case 317: return {36, 32, false};
    case 45: case 70: case 216: case 217: case 221: case 222: return {44, 48, false};
    case 58: case 59: return {44, 40, false};
    case 225: return {4, -1, false};
    case 226: case 240: case 247: case 250: return {34, 30, false};
    case 227: case 248: return {4, 0, false};
    case 269: case 270: case 271: case 301: case 302: case 303: return {38, 34, false};
    default: return {-1, -1, false};
  }
}

void AddAt(FormatRequest* r, int16_t at, int32_t value, bool replace) {
  // A read too short to hold the offset is left alone: a value at byte 36 needs a request of at
  // least 40 bytes.
  if (at < 0 || uint32_t(at) + 4 > r->size) return;
  uint8_t* p = static_cast<uint8_t*>(r->buffer) + at;
  int32_t old;
  std::memcpy(&old, p, 4);
  int32_t now = replace ? value : int32_t(uint32_t(old) + uint32_t(value));
  std::memcpy(p, &now, 4);
}

}  // namespace

// The sign of the id does not matter. Bullet charts have tree parts too, 11 and 142.
int16_t IsTreeID(int16_t id, ChartKind kind) {
  int16_t n = int16_t(std::abs(id));
  if (kind == kOrgKind) {
    for (int16_t t : {145, 225, 226, 227, 228, 240, 247, 248, 250, 251})
      if (n == t) return 1;
  }
  if (kind == kBulletKind) return n == 11 || n == 142 ? 1 : 0;
  return 0;
}

void SetAttributeCopyProcs(const AttributeCopyProcs* procs) { gCopy = procs ? *procs : AttributeCopyProcs{}; }
const AttributeCopyProcs& AttributeCopyProcsNow() { return gCopy; }

void CopyMaskedAttributes(void* destination, const void* source, uint32_t mask) {
  // The installed copiers copy; without either, the bytes are moved whole.
  const bool text = CallEntryIf(gCopy, &AttributeCopyProcs::copyTextInfo, destination, source, mask);
  // Both copiers are tried, since one mask can name text and graphic attributes together.
  const bool graphic = CallEntryIf(gCopy, &AttributeCopyProcs::setGraphicInfo, destination, source, mask);
  if (text || graphic) return;
  // The two high bits alone copy nothing: mask 0x40000000 leaves the destination as it is, while
  // 0x40000001 moves all 30 bytes.
  if (mask & ~(kMaskText | kXHasOffset)) std::memmove(destination, source, 30);
}


void SetOtherXInfo(FormatRequest* r, const tXFormat& e) {
  OffsetPlace p = OffsetPlaceOf(int16_t(std::abs(r->id)));
  AddAt(r, p.h, e.offsetH, p.replace);
  AddAt(r, p.v, e.offsetV, false);
}

// Serves only negative ids with a series and a nonzero category. Outside the tree parts it answers
// 0 even when no exception is found, and the record then keeps its series values.
int16_t GetXFormat(FormatRequest* r, int32_t item) {
  if (r->id >= 0 || r->series < 0 || r->category == 0) return 0;
  if (IsTreeID(r->id, ChartKindOrNone(theGeneral.kind))) return GetTreeXFormat(r);
  Handle list = theFormatList;
  if (!item) item = GetItemOffset(list, 0, r->id);
  if (!item) return 0;
  // The offset found is relative to the container, hence item + sub below. Series 3 is looked up
  // as -3.
  int32_t sub = GetItemOffset(list, item, int16_t(-r->series));
  if (!sub) return 0;
  tXFormat e{};
  if (GetListItem(list, item + sub, r->category, &e, sizeof e)) return 0;
  // A request under 30 bytes has no room for the attribute block and skips it. The offset bit is
  // masked out because it names no attribute.
  if (r->size >= 30) CopyMaskedAttributes(r->buffer, e.attributes, e.flags & ~kXHasOffset);
  // Offsets need both the flag and the valid bit, and go in after the attributes.
  if ((e.flags & kXHasOffset) && (e.offsetState & 1)) SetOtherXInfo(r, e);
  return 0;
}
