// Projected tick labels: the labels of a box edge laid in a plane of the
// chart's space, like print on a wall, and drawn through the projection
// (with perspective when it is on). For one edge and one direction the
// builder makes a label per tick, works out once for the edge the plane the
// labels lie in (orientation and axial twist) and their turn inside it
// (rotation), wraps labels too wide for the room between ticks, lays each
// out in plane coordinates and maps its corners through the projection, and
// stores the edge's label plane (item -258) for dragging.
//
// Plane coordinates are large units, h to the right and v downwards, around
// a plane origin: point (h, v) is the origin + h along the reading direction
// - v along the up direction.
#pragma once

#include <cstdint>

#include "chart/engine/options_3d.h"
#include "chart/kinds/3d/builders.h"
#include "chart/kinds/3d/label_values.h"
#include "chart/kinds/3d/tick_directions.h"
#include "drawkit/large_coords.h"

constexpr int16_t kLabelPlaneItem = -258;
constexpr int16_t kParallelOrientation = 2702;

// A label plane: the reading direction, then the up direction (codes 5 to 10).
struct tOrientation {
  int16_t reading;
  int16_t up;
};

#pragma pack(push, 2)
// The label plane of an edge (item -258, series = edge), for dragging.
struct t3dDragStuff {
  uint32_t flags;         // 0
  double plane;           // 4: the anchor's coordinate along the plane's normal
  uint16_t planeSpare;
  tOrientation orientation;  // 14
  int16_t code;           // 18
};
#pragma pack(pop)
static_assert(sizeof(t3dDragStuff) == 20, "t3dDragStuff is 20 bytes");

// 0 or an error (2000 without an element, 2702 for a plane along the axis,
// the format list's, the looper's and the label layer's).
int16_t BuildProjectedLabelLine(int16_t axis, const PartSpec* label, const t3dTick* tick, const Point3d* anchor,
                                int16_t code, uint32_t flags);
// The plane and rotation of an edge's labels (or title) from its record:
// the twist and rotation chosen or as stored; the plane is stored as
// planeItem for dragging. 0, 2702 for a plane along the axis, or the format
// list's error.
int16_t PlaceLabelPlane(const t3dLabel& record, int16_t axis, const Point3d* anchor, int16_t code, int16_t fits,
                        int16_t preferAlong, int16_t planeItem, int16_t edge, tOrientation* orientation,
                        int16_t* rotation);
// q moved out along code by distance (user units), then by the user's drag
// offset: h along code, v along the axis (large units).
Point3d PlaneOrigin(Point3d q, int16_t axis, int16_t code, double distance, LargePoint offset);
void Base3dOrientation(tOrientation* out, int16_t axis, const Point3d* anchor, int16_t code);
// The direction of second x first, 0 when they are parallel.
int16_t GetNormalDirection(int16_t first, int16_t second);
// The axis number of that normal, 0 when there is none.
int16_t GetNormalAxis(int16_t first, int16_t second);
// How the view depth changes 72 points along the plane's normal from p.
double OrientationZ(const tOrientation* o, const Point3d* p);
// The twist in degrees; the orientation chosen is written out.
int16_t Auto3dTwist(tOrientation* out, int16_t axis, const Point3d* anchor, int16_t code, uint32_t flags);
// The rotation in degrees (0, 90, 180, 270).
int16_t Auto3dRotation(const tOrientation* o, int16_t axis, const Point3d* anchor, int16_t fits,
                       int16_t preferAlong);
// Lays a measured label out at the rotation around centre (plane units).
int16_t RotateTheProjectedLabel(int16_t element, int16_t rotation, LargePoint centre);
// Maps a plane point to the page; 1 when it lies at or behind the eye.
int16_t PerspectiviseAPoint(const tOrientation* o, const Point3d* origin, LargePoint* point);
// Maps the label's three corners and bounds from the plane to the page; 0.
int16_t PerspectiviseALabel(int16_t element, const tOrientation* o, const Point3d* origin);
