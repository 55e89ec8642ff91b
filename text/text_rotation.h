// The rotation of a text element's box: its unrotated rectangle and the
// rotation record (TxRotationInfo) that travels inside its packed text, or,
// on older elements, a quarter turn kept in its flags.
//
// A record holds the angle, the centre, the four turned corners and their
// bounding rectangle, which is the element's bounds. A positive angle turns
// clockwise on the page.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"
#include "platform/memory/memory.h"

// Rotation bits of a text element's flags.
enum : uint32_t {
  kElemQuarterTurnOnly = 0x00000002,   // with kElemRotated: a quarter turn, no record
  kElemRotated = 0x00000040,
  kElemQuarterTurnMask = 0x000C0000,
  kElemTurn90 = 0x00040000,
  kElemTurnMinus90 = 0x00080000,
  kElemRotationBits = 0x000C0042,
};

#pragma pack(push, 2)

// The rotation record (108 bytes), stored byte for byte in the packed text.
struct TxRotationInfo {
  LargeRect unrotated;
  int16_t angle;            // degrees, 0 to 359
  int16_t handleCorner;     // the corner being dragged, -1 none
  uint32_t flags;           // kRotSizing, kRotParked and the parked element bits
  double sine;
  uint8_t spare1[2];
  double cosine;
  uint8_t spare2[2];
  LargeRect bounds;         // of the turned corners
  LargePoint corners[4];    // top-left, top-right, bottom-right, bottom-left turned
  LargePoint centre;        // (0, 0): the unrotated rectangle's centre
  int32_t width;
  int32_t height;
};
static_assert(sizeof(TxRotationInfo) == 108, "TxRotationInfo is 108 bytes");

#pragma pack(pop)

enum : uint32_t { kRotSizing = 0x1, kRotParked = 0x4 };
constexpr int16_t kKeepAngle = -32768;

// Replaces rect (a copy of the element's bounds) by the element's unrotated
// rectangle: width and height swapped about the centre for a turn of 90 or
// -90 degrees, the rotation record's unrotated rectangle for a free rotation,
// unchanged otherwise.
void UnrotateLR(const ElementRec* element, LargeRect* rect);
// Whether the element is freely rotated (a record, not a quarter turn).
bool IsFreeRotated(const ElementRec* element);
// The record inside a version-3 packed text, read (false when there is none
// or it does not fit the block) or written back in place.
bool ReadPackedRotation(Handle packed, TxRotationInfo* out);
bool WritePackedRotation(Handle packed, const TxRotationInfo& info);

// Turns point about centre; a non-zero angle (degrees) gives the sine and
// cosine, else the ones given are used.
void RotateFirstPointAroundSecond(LargePoint* point, LargePoint centre, double sine, double cosine, int16_t angle);
// Fills the record for the rectangle turned by angle about the record's
// centre (the rectangle's centre when it is (0, 0)).
void RotateLargeRect(const LargeRect* rect, int16_t angle, TxRotationInfo* record);
// Maps the record's rectangle and centre from one rectangle to another and
// computes it again.
void MapTxRotationInfo(TxRotationInfo* record, const LargeRect* from, const LargeRect* to);
// The index of the corner within 4 points of point that lies nearest (the
// first on a tie), -1 for none.
int16_t ClosestCorner(LargePoint point, const LargePoint* corners, int16_t count);
// Makes or computes again the rotation record of the element's packed text
// for rect (null: the record's rectangle following the element's bounds) at
// angle (kKeepAngle: the record's). False, the element unchanged, when the
// text cannot be unpacked or packed, or when there is nothing to keep.
bool SetRotationInfo(uint32_t window, ElementRec* element, const LargeRect* rect, int16_t angle);
