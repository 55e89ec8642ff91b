// The rotation record of text elements. See text_rotation.h.
#include "text/text_rotation.h"

#include <cmath>
#include <cstring>

#include "foundation/handles.h"
#include "text/packed_text.h"

namespace {

constexpr double kPiOver180 = 3.14159265358979323846 / 180.0;
constexpr int32_t kCornerReach = 1024;   // 4 points

// Where the record of a version-3 packed block lies, -1 when it has none.
int64_t RotationOffset(const char* p, int32_t size) {
  if (!p || size < kPackedHeadSize || uint8_t(p[0]) != kPackedTextVersion) return -1;
  TxPackedRecord head;
  std::memcpy(&head, p, sizeof head);
  if (head.rotationSize < int32_t(sizeof(TxRotationInfo)) || head.rulerSize < 0 || head.formatSize < 0 ||
      head.lineSize < 0)
    return -1;
  int64_t at = int64_t(kPackedHeadSize) + head.rulerSize + head.formatSize + head.lineSize;
  return at + int64_t(sizeof(TxRotationInfo)) > size ? -1 : at;
}

}  // namespace

bool ReadPackedRotation(Handle packed, TxRotationInfo* out) {
  int32_t size = 0;
  const char* p = ValidBlock(packed, &size);
  int64_t at = RotationOffset(p, size);
  if (at < 0) return false;
  std::memcpy(out, p + at, sizeof *out);
  return true;
}

bool WritePackedRotation(Handle packed, const TxRotationInfo& info) {
  int32_t size = 0;
  const char* p = ValidBlock(packed, &size);
  int64_t at = RotationOffset(p, size);
  if (at < 0) return false;
  std::memcpy(*packed + at, &info, sizeof info);
  return true;
}

bool IsFreeRotated(const ElementRec* element) {
  return (element->flags & kElemRotated) && !(element->flags & kElemQuarterTurnOnly);
}

void UnrotateLR(const ElementRec* element, LargeRect* rect) {
  uint32_t turn = element->flags & kElemQuarterTurnMask;
  if (turn == kElemTurn90 || turn == kElemTurnMinus90) {
    LargeRect r = *rect;
    int32_t hw = (r.right - r.left) / 2, hh = (r.bottom - r.top) / 2;
    int32_t cv = (r.bottom + r.top) / 2, ch = (r.right + r.left) / 2;
    *rect = {cv - hw, ch - hh, cv + hw, ch + hh};
    return;
  }
  TxRotationInfo info;
  if (IsFreeRotated(element) && ReadPackedRotation(Handle(element->data), &info)) *rect = info.unrotated;
}

void RotateFirstPointAroundSecond(LargePoint* point, LargePoint centre, double sine, double cosine, int16_t angle) {
  if (angle != 0) {
    sine = std::sin(angle * kPiOver180);
    cosine = std::cos(angle * kPiOver180);
  }
  double s = -sine, c = cosine;
  double x = double(point->h) - centre.h, y = double(centre.v) - point->v;
  double nx = std::trunc(x * c - y * s), ny = std::trunc(x * s + y * c);
  point->h = int32_t(centre.h + nx);
  point->v = int32_t(centre.v - ny);
}

void RotateLargeRect(const LargeRect* rect, int16_t angle, TxRotationInfo* record) {
  double sine = record->sine, cosine = record->cosine;
  if (angle != record->angle || (sine == 0 && cosine == 0)) {
    sine = std::sin(angle * kPiOver180);
    cosine = std::cos(angle * kPiOver180);
  }
  LargeRect r = *rect;
  LargePoint centre = record->centre;
  if (centre.v == 0 && centre.h == 0) centre = {r.top + (r.bottom - r.top) / 2, r.left + (r.right - r.left) / 2};
  LargePoint corners[4] = {{r.top, r.left}, {r.top, r.right}, {r.bottom, r.right}, {r.bottom, r.left}};
  // The angle is passed as 0 so that the kept sine and cosine serve.
  for (LargePoint& p : corners) RotateFirstPointAroundSecond(&p, centre, sine, cosine, 0);
  LargeRect bounds = {corners[0].v, corners[0].h, corners[0].v, corners[0].h};
  for (const LargePoint& p : corners) {
    if (p.v < bounds.top) bounds.top = p.v;
    if (p.v > bounds.bottom) bounds.bottom = p.v;
    if (p.h < bounds.left) bounds.left = p.h;
    if (p.h > bounds.right) bounds.right = p.h;
  }
  record->unrotated = r;
  record->angle = angle;
  record->sine = sine;
  record->cosine = cosine;
  record->bounds = bounds;
  std::memcpy(record->corners, corners, sizeof corners);
  record->centre = centre;
  record->width = r.right - r.left;
  record->height = r.bottom - r.top;
}

void MapTxRotationInfo(TxRotationInfo* record, const LargeRect* from, const LargeRect* to) {
  LargeRect r = record->unrotated;
  MapLRect(&r, from, to);
  MapLPoint(&record->centre, from, to);
  RotateLargeRect(&r, record->angle, record);
}

int16_t ClosestCorner(LargePoint point, const LargePoint* corners, int16_t count) {
  int16_t best = -1;
  int64_t bestDistance = 0;
  for (int16_t i = 0; i < count; i++) {
    int64_t x = int64_t(point.h) - corners[i].h, y = int64_t(point.v) - corners[i].v;
    if (x < -kCornerReach || x > kCornerReach || y < -kCornerReach || y > kCornerReach) continue;
    int64_t d = x * x + y * y;
    if (best < 0 || d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

bool SetRotationInfo(uint32_t window, ElementRec* element, const LargeRect* rect, int16_t angle) {
  TxHandle tx = TXUnpack(window, Handle(element->data));
  if (!tx) return false;
  TxRotationInfo old;
  Handle existing = Handle((*tx)->rotation);
  bool had = existing && mem::GetSize(existing) >= int32_t(sizeof old);
  if (had) std::memcpy(&old, *existing, sizeof old);
  if ((angle == kKeepAngle || !rect) && !had) {
    TXDispose(tx);
    return false;
  }
  if (angle == kKeepAngle) angle = old.angle;
  LargeRect r;
  if (rect) {
    r = *rect;
  } else {
    r = old.unrotated;
    MapLRect(&r, &old.bounds, &element->bounds);
  }
  if (!had) {
    existing = mem::NewHandle(sizeof(TxRotationInfo));
    if (!existing) {
      TXDispose(tx);
      return false;
    }
  }
  TxRotationInfo info;
  std::memset(&info, 0, sizeof info);
  RotateLargeRect(&r, angle, &info);
  std::memcpy(*existing, &info, sizeof info);
  (*tx)->rotation = existing.ref;
  Handle packed = TXPack(tx);
  TXDispose(tx);
  if (!packed) return false;
  Handle oldData = element->data;
  element->data = packed;
  DeleteHandle(oldData);
  return true;
}
