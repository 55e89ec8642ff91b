// Arcs as Bezier chains. See arc_curves.h.
#include "drawkit/arc_curves.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "foundation/maths.h"
#include "platform/memory/memory.h"

namespace {

// 256 units a degree times 180 / pi, so dividing a large angle by it gives radians: 23040 becomes
// about 1.5708.
constexpr double kLargePerRadian = 14667.719555349075;
constexpr double kPi = 3.141592653589793;

struct Unit {
  double x, y;
};

// Where the tangents of the unit circle at (0, 1) and at the end of a piece
// of sweep phi meet; false when they are parallel.
bool TangentsMeet(double phi, Unit* out) {
  double x3 = std::sin(phi), y3 = std::cos(phi);
  const double m0 = 0, b0 = 1;   // the tangent at (0, 1) is level
  // After a quarter turn the end tangent is vertical and its slope would divide by zero; it meets
  // the level tangent at x3, 1.
  if (IsClose(y3, 0)) {
    *out = Unit{x3, m0 * x3 + b0};
    return true;
  }
  double m3 = -x3 / y3, b3 = y3 - m3 * x3;
  if (IsClose(m0, m3)) return false;
  *out = Unit{(b3 - b0) / (m0 - m3), (b0 * m3 - b3 * m0) / (m3 - m0)};
  return true;
}

}  // namespace

Handle CalcDrawSlice(LargeRect box, int32_t start, int32_t end, int32_t maxPiece) {
  double rx = (box.right - box.left) / 2.0 + 0.5, ry = (box.bottom - box.top) / 2.0 + 0.5;
  // The centre is halved in whole numbers: a box from 0 to 101 has its centre at 50, while the
  // radius is 51.
  double ch = (box.left + box.right) / 2, cv = (box.top + box.bottom) / 2;
  double remaining = 2 * kPi * ((end - start) / 256.0) / 360;
  double sofar = start / kLargePerRadian, most = maxPiece / kLargePerRadian;
  std::vector<LargePoint> points;
  auto add = [&](Unit u) {
    // The unit point is turned clockwise by sofar, so sofar may move on only after the points of
    // the piece are in.
    double s = sofar;
    points.push_back(LargePoint{int32_t(cv - (-u.x * std::sin(s) + u.y * std::cos(s)) * ry),
                                int32_t(ch + (u.x * std::cos(s) + u.y * std::sin(s)) * rx)});
  };
  bool first = true;
  for (;;) {
    double phi = std::min(remaining, most);
    remaining -= phi;
    Unit p0 = {0, 1}, p3 = {std::sin(phi), std::cos(phi)}, meet;
    if (!TangentsMeet(phi, &meet)) return Handle();
    // How far the control points lie from the ends towards the meeting point: about 0.555 of the
    // way for a piece of 90 degrees, 0.639 for 45.
    double t = 0.7229696464355106 - 0.0018625440321630548 * (phi * 180 / kPi);
    if (first) {
      add(Unit{0, 0});
      add(p0);
      first = false;
    }
    add(Unit{p0.x + t * (meet.x - p0.x), p0.y + t * (meet.y - p0.y)});
    add(Unit{p3.x + t * (meet.x - p3.x), p3.y + t * (meet.y - p3.y)});
    add(p3);
    sofar += phi;
    if (!(remaining > 1e-8)) break;
  }
  Handle h = mem::NewHandle(int32_t(points.size() * sizeof(LargePoint)));
  if (!h) return Handle();
  std::memcpy(*h, points.data(), points.size() * sizeof(LargePoint));
  return h;
}

// With a = 80000, b = 10000 and x = 5000, b is first raised to 102160, then both drop a turn to
// -12160 and 10000, and x lies between. A b exactly one turn below a ends one turn above it, which
// covers the whole circle.
bool IsCWBetween(int32_t a, int32_t x, int32_t b) {
  while (b - a < 0) b += (b - a == -kFullTurn) ? 2 * kFullTurn : kFullTurn;
  while (x < a || x >= a + kFullTurn) {
    int32_t step = x < a ? -kFullTurn : kFullTurn;
    a += step, b += step;
  }
  if (x == a || x == b) return true;
  if (a == b) return false;
  return a < x && x < b;
}
