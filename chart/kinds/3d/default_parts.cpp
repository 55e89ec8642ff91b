// Three-dimensional default parts (see default_parts.h).
#include "chart/kinds/3d/default_parts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "prefs/prefs_file.h"

namespace {

// Fills in default format records for the parts that three-dimensional charts share.
// Default3DParts picks a case by the absolute part id, lets small helpers write fields at fixed
// byte offsets in a work record, and copies the result to the caller; ids it does not know go on
// to DefaultPart. The series and category of a request change meaning with the part and may stand
// for an axis, a wall, a face or an edge. The special-colours flag in theGeneral alters several of
// the records.
constexpr uint32_t kPrefsFlat3dTicks = 0x4;
constexpr int32_t kWork = 1000;

bool Special() { return (theGeneral.flags & kGeneralSpecialColors) != 0; }

// These helpers go through memcpy because many of the offsets, such as 30 and 34, are not aligned
// for a 32-bit access.
void Put16(uint8_t* p, int at, int16_t v) { std::memcpy(p + at, &v, 2); }
void Put32(uint8_t* p, int at, uint32_t v) { std::memcpy(p + at, &v, 4); }
uint32_t Get32(const uint8_t* p, int at) {
  uint32_t v;
  std::memcpy(&v, p + at, 4);
  return v;
}
void Or16(uint8_t* p, int at, uint16_t bits) {
  uint16_t v;
  std::memcpy(&v, p + at, 2);
  v = uint16_t(v | bits);
  std::memcpy(p + at, &v, 2);
}

void Graphic(uint8_t* rec, uint8_t specialLine) {
  GetDefaultGraphic(rec, 0);
  if (Special()) rec[3] = specialLine;
}

void Text(uint8_t* rec, uint8_t colour, uint8_t box) {
  GetDefaultText(rec);
  if (Special()) {
    rec[5] = colour;
    // A box of 0 means that byte 16 keeps the value from the default text.
    if (box) rec[16] = box;
  }
}

// The series of item -56 that wall s, face c copies.
int16_t WallFaceSeries(int16_t wall, int16_t face) {
  static const int16_t kTable[3][3] = {{2, 4, 1}, {7, 3, 5}, {9, 8, 6}};
  if (wall < 1 || wall > 6 || face < 1 || face > 6) return 0;
  // Walls and faces are grouped in pairs, 1 with 2, 3 with 4 and 5 with 6. Wall 3 with face 5
  // reads row 1, column 2, which is 5.
  return kTable[(wall - 1) / 2][(face - 1) / 2];
}

// Wall masks from the flags of the 2-D grid record of the axis: the walls
// each flag reaches and the faces it gives them.
void GridMasks(uint8_t* rec, int16_t axis, uint32_t flags) {
  struct Rule {
    uint32_t flag;
    int16_t walls;  // 12: walls 1 and 2, 34: 3 and 4, 56: 5 and 6
    uint16_t faces;
  };
  static const Rule kZ[] = {{1, 12, 3}, {4, 34, 3}, {2, 34, 12}, {8, 12, 12}};
  static const Rule kX[] = {{1, 34, 12}, {4, 34, 48}, {2, 56, 48}, {8, 56, 12}};
  static const Rule kY[] = {{1, 56, 48}, {4, 56, 3}, {2, 12, 3}, {8, 12, 48}};
  const Rule* rules = axis == 5 ? kZ : axis == 3 ? kX : axis == 1 ? kY : nullptr;
  if (!rules) return;
  for (int k = 0; k < 4; k++) {
    if (!(flags & rules[k].flag)) continue;
    const int first = rules[k].walls / 10;
    // The six 16-bit masks start at byte 34, so wall 3 is at 38. The bits are combined because two
    // flags can reach the same wall: on axis 5, flags 4 and 2 give walls 3 and 4 the faces 3 | 12
    // = 15.
    for (int wall : {first, first + 1}) Or16(rec, 34 + 2 * (wall - 1), rules[k].faces);
  }
}

void WallGrid(uint8_t* rec, int16_t id, int16_t axis) {
  uint8_t twoD[36] = {};
  // Any nonzero result, negative ones included, selects the plain default. Item 254 then gets all
  // six faces on every wall, while 255 keeps the masks it started with.
  if (GetFormat(int16_t(id == 254 ? -48 : -49), axis, 0, twoD, sizeof twoD) != 0) {
    Graphic(rec, 112);
    if (id == 254)
      for (int wall = 0; wall < 6; wall++) Put16(rec, 34 + 2 * wall, 63);
    return;
  }
  std::memcpy(rec, twoD, 30);
  GridMasks(rec, axis, Get32(twoD, 30));
}

// Ticks 263 to 268: the part's edges and the edges that get bit 1.
void Tick(uint8_t* rec, int16_t id, int16_t edge) {
  Graphic(rec, 112);
  const bool major = id % 2 == 1;
  Put32(rec, 34, major ? 2000 : 1000);
  // Each pair of ids owns four edges: 263 and 264 have 9 to 12, 265 and 266 have 5 to 8, and 267
  // and 268 have 1 to 4. Odd ids are the major ticks. For 265, edges 6 and 8 get bit 1; for 267
  // all four do.
  const int16_t first = id <= 264 ? 9 : id <= 266 ? 5 : 1;
  if (edge < first || edge > first + 3) return;
  uint32_t flags = Get32(rec, 30) | 0xCC0;
  const bool everyEdge = first == 1;
  if (major && (everyEdge || (edge - first) % 2 == 1)) flags |= 1;
  Put32(rec, 30, flags);
}

void TickLabel(uint8_t* rec, int16_t id, int16_t edge) {
  Text(rec, 110, 111);
  rec[4] = 0;
  for (int at : {30, 34, 38}) Put32(rec, at, 0);
  for (int at : {42, 44, 46}) Put16(rec, at, 0);
  if (id == 271) {
    if (edge >= 1 && edge <= 4) Put32(rec, 30, Get32(rec, 30) | 21);
  } else {
    const int16_t first = id == 269 ? 9 : 5;
    // These are the same edges on which Tick sets bit 1 for major ticks: 10 and 12 for item 269, 6
    // and 8 for 270.
    if (edge == first + 1 || edge == first + 3) Put32(rec, 30, 21);
  }
}

}  // namespace

void Default3dOptions(tOptions3d* o) {
  *o = tOptions3d{};
  o->turn = 40;
  o->tilt = 25;
  o->perspective = 100;
  o->flags = k3dDefaultFlags;
  // Both the handle and the record it points to are checked, so the options keep their built-in
  // flags when no preferences are loaded.
  const PrefsRecord* prefs = currentPrefs ? *currentPrefs : nullptr;
  if (prefs && (prefs->flags & kPrefsFlat3dTicks)) o->flags |= k3dFlatTicks | k3dFlatLabels;
  o->axis3Length = o->axis1Length = o->axis5Length = 55296;
  o->reference = LargePoint{55296, 55296};
  o->centreFraction = MakePoint3d(0.5, 0.5, 0.5);
  o->bottomDepth = o->westDepth = o->northDepth = o->topDepth = o->eastDepth = o->southDepth = 5120;
}

int16_t Default3dInitParts() {
  struct Item {
    int16_t id, series;
    int32_t size;
  };
  // Creation stops at the first failure, and parts already set up by then are not undone here.
  for (const Item& i : {Item{1, 0, 58}, Item{-2, 3, 166}, Item{-2, 1, 166}, Item{-2, 5, 166},
                        Item{kOptions3dItem, 0, int32_t(sizeof(tOptions3d))}})
    if (int16_t err = InitPartFormat(i.id, i.series, 0, i.size)) return err;
  return 0;
}

int16_t Default3DParts(FormatRequest* r) {
  const int16_t id = int16_t(std::abs(int(r->id)));
  const int16_t s = r->series, c = r->category;
  // The default is made whole in a work record over the caller's bytes and
  // cut to the asked size, so no part writes past the caller's buffer.
  uint8_t rec[kWork] = {};
  const size_t size = std::min<size_t>(r->size, sizeof rec);
  // Starting from the caller's bytes means that fields a case does not set come back unchanged.
  std::memcpy(rec, r->buffer, size);
  switch (id) {
    case 23: case 24: case 25: case 26: case 27: case 61:
      GetDefaultGraphic(rec, s);
      rec[3] = 1;
      break;
    case 41: case 56:
      GetDefaultGraphic(rec, 0);
      if (Special()) {
        rec[3] = 112;
        rec[2] = 106;
      } else {
        rec[2] = 0;
        rec[0] = 2;
      }
      break;
    case 42: {
      Text(rec, 108, 111);
      // Axes 5 and 3 set the fields at 30 and 34, other axes those at 32 and 36; the remaining
      // pair is zero.
      const bool across = s == 5 || s == 3;
      Put16(rec, 34, across ? -1 : 0);
      Put16(rec, 36, across ? 0 : -1);
      Put16(rec, 30, across ? -1 : 0);
      Put16(rec, 32, across ? 0 : -1);
      rec[38] = 0;
      for (int at : {166, 170, 174, 178}) Put32(rec, at, 0);
      break;
    }
    case 46:
      Text(rec, 121, 0);
      for (int at : {30, 36, 40}) Put32(rec, at, 0);
      break;
    case 48: case 49:
      // The flags can be written before the graphic because the graphic takes up no more than the
      // first 30 bytes.
      Put32(rec, 30, id == 48 ? 15 : 0);
      Graphic(rec, 112);
      break;
    case kOptions3dItem: {
      tOptions3d o;
      Default3dOptions(&o);
      std::memcpy(rec, &o, sizeof o);
      break;
    }
    case 96: case 116:
      // This returns before the final copy, so the caller's buffer is left as it was.
      return kChartLegendDefault;
    // Grid lines on columns start off: the defaults follow no key held at
    // the moment of the request.
    case 181: case 182:
      // Clearing the word also clears bit 0x8, which BuildBoxGrids and BuildCylinderGrids test
      // before drawing a line.
      Put32(rec, 30, 0);
      Graphic(rec, 112);
      break;
    case 253:
      // For this part the series is the wall and the category is the face.
      GetFormat(-56, WallFaceSeries(s, c), 0, rec, 30);
      break;
    case 254: case 255:
      WallGrid(rec, id, s);
      break;
    case 263: case 264: case 265: case 266: case 267: case 268:
      Tick(rec, id, s);
      break;
    case 269: case 270: case 271:
      TickLabel(rec, id, s);
      break;
    case 301: case 302: case 303:
      Text(rec, 108, 111);
      rec[4] = 0;
      Put32(rec, 30, 21);
      Put32(rec, 34, 0);
      Put32(rec, 38, 0);
      for (int at : {42, 44, 46}) Put16(rec, at, 0);
      break;
    default:
      // DefaultPart works on the request itself, and the work record is dropped.
      return DefaultPart(r);
  }
  std::memcpy(r->buffer, rec, size);
  return 0;
}
