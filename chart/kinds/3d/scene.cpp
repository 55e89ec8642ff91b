// The three-dimensional scene: loading it from the current chart, the view
// matrix, projection to large coordinates and back, the eye and the plane
// side test (see scene.h).
#include "chart/kinds/3d/scene.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "chart/engine/kind_table.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/builders.h"
#include "foundation/maths.h"

Axis AxisX, AxisY, AxisZ;
tOptions3d Options3d;
double AxisFactors[11];
tMatrix3d PMatrix;
uint16_t PerspectiveOn = 0;
double EyeDistance = 0, publicEyeDistance = 0;
int32_t Xfo = 0, Yfo = 0;
Point3d userEye;
Point3d TP;
uint32_t LabelMoveToBackFlags = 0;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int16_t kAxisItem = -2;
constexpr uint32_t kAxisCategorySkip = 0x800000;

typedef double Matrix[4][4];

// An axis's span, in the wider type: the span of an axis from -1.7e308 to
// 1.7e308 passes the largest double, and the lengths per unit, the centre
// and the eye are worked out from it without overflow.
long double AxisSpan(const Axis& a) { return static_cast<long double>(a.maximum.get()) - a.minimum.get(); }

// A point beyond the far end of an axis, as far again as the axis is long;
// past the largest double it is at infinity, where the eye of a parallel
// view is.
double Beyond(double far, double near) {
  const long double e = 2.0L * far - near;
  return e > std::numeric_limits<double>::max()    ? std::numeric_limits<double>::infinity()
         : e < -std::numeric_limits<double>::max() ? -std::numeric_limits<double>::infinity()
                                                   : double(e);
}

// A point kept in a stored record is finite: infinity becomes the largest
// double of its sign.
double Stored(double d) {
  return std::isinf(d) ? std::copysign(std::numeric_limits<double>::max(), d) : d;
}

// M becomes T times M.
void LeftMultiply(Matrix m, const Matrix t) {
  Matrix r;
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) {
      double sum = 0;
      for (int k = 0; k < 4; k++) sum += t[i][k] * m[k][j];
      r[i][j] = sum;
    }
  std::memcpy(m, r, sizeof r);
}

void Identity(Matrix m) {
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) m[i][j] = i == j ? 1 : 0;
}

void Store(const Matrix m) {
  PMatrix.flag = 0;
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) {
      PMatrix.set(i, j, m[i][j]);
      std::memset(PMatrix.m[i * 4 + j].spare, 0, 4);
    }
}

// An angle brought into 0 to 360 for the choice of corner and eye side; the
// stored angle stays as it is.
int NormalTurn(int turn) {
  int t = turn % 360;
  if (t < 0) t += 360;
  return t == 0 && turn != 0 ? 360 : t;
}

// The quadrant of the turn: 0 up to 90, 1 up to 180, 2 up to 270, 3 above.
int Quadrant(int16_t turn) {
  int t = NormalTurn(turn);
  return t <= 90 ? 0 : t <= 180 ? 1 : t <= 270 ? 2 : 3;
}

bool Finite(const Matrix m) {
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++)
      if (!std::isfinite(m[i][j])) return false;
  return true;
}

int16_t ReadAxis(int16_t id, Axis* out) {
  int16_t err = GetFormat(kAxisItem, id, 0, out, sizeof *out);
  return err > 0 ? err : 0;
}

double Det3(double a, double b, double c, double d, double e, double f, double g, double h, double i) {
  return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

}  // namespace

bool Is3dScatterKind(ChartKind kind) {
  return KindHas(kind, kXYZSpaceFamily);
}

int32_t TruncLarge(double d) { return SaturatedLong(d); }

int16_t Init3dGlobals() {
  const bool scatter = Is3dScatterKind(theChartType);
  // The walls, ticks and labels of a box stand beyond the ends of its axes,
  // as far again as an axis is long and more: its values keep to a
  // sixteenth of the largest double, so that every such place is a number.
  if (theGeneral.flags & kGeneral3d) {
    theBoxLimit = std::numeric_limits<double>::max() / 16;
    if (FindValueBeyond({0x1000, 0x1300, 0x1600}, theBoxLimit, &theValueBeyondBox)) return kChartBeyondBox;
  }
  Axis three{}, one{};
  if (int16_t err = ReadAxis(3, &three)) return err;
  if (int16_t err = ReadAxis(1, &one)) return err;
  if (int16_t err = ReadAxis(5, &AxisZ)) return err;
  AxisX = scatter ? one : three;
  AxisY = scatter ? three : one;

  tOptions3d stored{};
  int16_t err = GetFormat(kOptions3dItem, 0, 0, &stored, sizeof stored);
  if (err > 0) return err;
  Options3d = stored;
  tOptions3d& o = Options3d;
  for (int32_t* length : {&o.axis3Length, &o.axis1Length, &o.axis5Length})
    if (*length < kMinBoxLength) *length = kMinBoxLength;
  const long double rangeX = AxisSpan(AxisX), rangeY = AxisSpan(AxisY), rangeZ = AxisSpan(AxisZ);
  // Proportional X and Y need both ranges; an empty range keeps the lengths.
  if ((o.flags & k3dProportionalXY) && rangeX != 0 && rangeY != 0 && std::isfinite(rangeY / rangeX)) {
    const long double rX = o.axis3Length / rangeX, rY = o.axis1Length / rangeY;
    if (rY > rX)
      o.axis1Length = TruncLarge(o.axis3Length * (rangeY / rangeX));
    else
      o.axis3Length = TruncLarge(o.axis1Length / (rangeY / rangeX));
  }
  o.rotationCentre.x = double(AxisX.minimum.get() + rangeX * o.centreFraction.x);
  o.rotationCentre.y = double(AxisY.minimum.get() + rangeY * o.centreFraction.y);
  o.rotationCentre.z = double(AxisZ.minimum.get() + rangeZ * o.centreFraction.z);
  // The base is kept inside the axes (the packed record's doubles are read
  // and written as values).
  double base[3] = {o.base.x, o.base.y, o.base.z};
  const Axis* axes[3] = {&AxisX, &AxisY, &AxisZ};
  for (int k = 0; k < 3; k++) {
    if (base[k] < axes[k]->minimum.get()) base[k] = axes[k]->minimum.get();
    if (base[k] > axes[k]->maximum.get()) base[k] = axes[k]->maximum.get();
  }
  o.base.x = base[0], o.base.y = base[1], o.base.z = base[2];
  for (Point3d* p : {&o.base, &o.rotationCentre, &o.centreFraction}) p->spareX = p->spareY = p->spareZ = 0;
  // Only a change is written: an unchanged store would still mark the item
  // dirty, and the next build could then never copy its columns.
  if (err != 0 || std::memcmp(&o, &stored, sizeof o) != 0) {
    err = SetFormat(kOptions3dItem, 0, 0, &o, sizeof o);
    if (err > 0) return err;
  }

  auto factor = [](int32_t length, long double range) { return range != 0 ? double(length / range) : 0.0; };
  const double fX = factor(o.axis3Length, rangeX), fY = factor(o.axis1Length, rangeY),
               fZ = factor(o.axis5Length, rangeZ);
  auto ratio = [](double a, double b) { return b != 0 ? a / b : 0.0; };
  const double table[9] = {ratio(fX, fY), ratio(fX, fZ), fX, ratio(fY, fX), ratio(fY, fZ),
                           fY,            ratio(fZ, fX), ratio(fZ, fY), fZ};
  std::memcpy(AxisFactors, table, sizeof table);

  struct Skip {
    Axis* axis;
    int32_t length;
  };
  for (Skip s : {Skip{&AxisX, o.axis3Length}, Skip{&AxisY, o.axis1Length}}) {
    if (!(s.axis->options & kAxisCategorySkip) || (s.axis->options & kAxisValue)) continue;
    const int32_t count = TruncLarge(s.axis->maximum.get() * 2048 / s.length) - 1;
    s.axis->thinning = int16_t(count < 1 ? 0 : count > 32767 ? 32767 : count);
  }
  return 0;
}

namespace {

// The parallel view's matrix: the rotation centre moved to the origin, the
// axes scaled to their lengths, Y and Z traded, turned, tilted and flipped
// to the page's downward Y.
void ParallelView(const tOptions3d& o, long double rangeX, long double rangeY, long double rangeZ, Matrix m) {
  Matrix t;
  Identity(m);
  Identity(t);
  t[0][3] = -o.rotationCentre.x;
  t[1][3] = -o.rotationCentre.y;
  t[2][3] = -o.rotationCentre.z;
  LeftMultiply(m, t);
  Identity(t);
  t[0][0] = double(o.axis3Length / rangeX);
  t[1][1] = double(o.axis1Length / rangeY);
  t[2][2] = double(o.axis5Length / rangeZ);
  LeftMultiply(m, t);
  Identity(t);
  t[1][1] = t[2][2] = 0;
  t[1][2] = t[2][1] = 1;
  LeftMultiply(m, t);
  const double turn = o.turn * kPi / 180, tilt = o.tilt * kPi / 180;
  Identity(t);
  t[0][0] = std::cos(turn), t[0][2] = -std::sin(turn);
  t[2][0] = std::sin(turn), t[2][2] = std::cos(turn);
  LeftMultiply(m, t);
  Identity(t);
  t[1][1] = std::cos(tilt), t[1][2] = -std::sin(tilt);
  t[2][1] = std::sin(tilt), t[2][2] = std::cos(tilt);
  LeftMultiply(m, t);
  Identity(t);
  t[1][1] = t[2][2] = -1;
  LeftMultiply(m, t);
}

// The eye set back from the box's nearest corner by the perspective, and the
// view scaled so that the seen frame is no larger than the parallel one;
// kViewError for a view that cannot be drawn.
int16_t AddPerspective(const tOptions3d& o, Matrix m) {
  Matrix t;
  const int q = Quadrant(o.turn);
  const double x = q <= 1 ? AxisX.maximum.get() : AxisX.minimum.get();
  const double y = q == 0 || q == 3 ? AxisY.maximum.get() : AxisY.minimum.get();
  const double z = o.tilt >= 0 ? AxisZ.maximum.get() : AxisZ.minimum.get();
  LargePoint ignored;
  Point3d nearest = MakePoint3d(x, y, z);
  User3dToLarge(&nearest, &ignored);
  const double z0 = TP.z;
  if (!(-z0 > 0)) return kViewError;
  const double P = o.perspective;
  const double E = P * (-z0) / (100 - P);
  Identity(t);
  t[2][3] = -z0 + E;
  LeftMultiply(m, t);
  Store(m);
  EyeDistance = publicEyeDistance = E;

  LargeRect parallel{}, seen{};
  GetFramBound(&parallel);
  PerspectiveOn = 1;
  GetFramBound(&seen);
  // A corner the eye cannot see in front of it projects to the limit of
  // the large coordinates: such a view cannot be drawn. The sizes are
  // taken in doubles, where no difference of bounds overflows.
  auto atLimit = [](int32_t c) { return c == INT32_MAX || c == INT32_MIN; };
  if (atLimit(seen.left) || atLimit(seen.top) || atLimit(seen.right) || atLimit(seen.bottom)) return kViewError;
  const double a = (double(parallel.right) - parallel.left) / (double(seen.right) - seen.left);
  const double b = (double(parallel.bottom) - parallel.top) / (double(seen.bottom) - seen.top);
  if (std::isnan(a) || std::isnan(b)) return kViewError;
  const double s = std::min(a, b);
  if (!(s > 0) || !std::isfinite(s)) return kViewError;
  Identity(t);
  t[0][0] = t[1][1] = s;
  LeftMultiply(m, t);
  Store(m);
  return 0;
}

// The eye of a parallel view: beyond the box's corner nearest the viewer.
void SetParallelEye(const tOptions3d& o) {
  const int q = Quadrant(o.turn);
  const double xMax = AxisX.maximum.get(), xMin = AxisX.minimum.get();
  const double yMax = AxisY.maximum.get(), yMin = AxisY.minimum.get();
  const double zMax = AxisZ.maximum.get(), zMin = AxisZ.minimum.get();
  userEye = MakePoint3d(q <= 1 ? Beyond(xMax, xMin) : Beyond(xMin, xMax),
                        q == 0 || q == 3 ? Beyond(yMax, yMin) : Beyond(yMin, yMax),
                        o.tilt >= 0 ? Beyond(zMax, zMin) : Beyond(zMin, zMax));
}

}  // namespace

int16_t MakeUser3dView(tTransform3d* out) {
  const tOptions3d& o = Options3d;
  const long double rangeX = AxisSpan(AxisX), rangeY = AxisSpan(AxisY), rangeZ = AxisSpan(AxisZ);
  if (!(rangeX != 0 && rangeY != 0 && rangeZ != 0) || !std::isfinite(rangeX + rangeY + rangeZ)) return kViewError;
  const bool perspective = o.perspective < 100;
  Matrix m;
  ParallelView(o, rangeX, rangeY, rangeZ, m);
  if (!Finite(m)) return kViewError;
  Store(m);
  Xfo = Yfo = 0;
  PerspectiveOn = 0;
  if (perspective)
    if (int16_t err = AddPerspective(o, m)) return err;

  LargeRect bounds{};
  GetFramBound(&bounds);
  const int32_t cv = int32_t((int64_t(bounds.top) + bounds.bottom) / 2);
  const int32_t ch = int32_t((int64_t(bounds.left) + bounds.right) / 2);
  Yfo = o.reference.v - cv;
  Xfo = o.reference.h - ch;

  if (PerspectiveOn) {
    if (!InitUserEye()) return kViewError;
  } else {
    SetParallelEye(o);
  }

  *out = tTransform3d{};
  out->matrix = PMatrix;
  out->eyeDistance = publicEyeDistance;
  out->centreV = cv;
  out->centreH = ch;
  out->one = 1;
  out->eye = MakePoint3d(Stored(userEye.x), Stored(userEye.y), Stored(userEye.z));
  MatrixTo80(&out->matrix);
  return 0;
}

int16_t InitUser3dToLarge() {
  tTransform3d record;
  if (int16_t err = MakeUser3dView(&record)) return err;
  SetFormat(kTransform3dItem, 0, 0, &record, sizeof record);
  return 0;
}

int32_t User3dToLarge(const Point3d* p, LargePoint* out) {
  const tMatrix3d& m = PMatrix;
  const double x = p->x, y = p->y, z = p->z;
  const double X = m.at(0, 0) * x + m.at(0, 1) * y + m.at(0, 2) * z + m.at(0, 3);
  const double Y = m.at(1, 0) * x + m.at(1, 1) * y + m.at(1, 2) * z + m.at(1, 3);
  const double Z = m.at(2, 0) * x + m.at(2, 1) * y + m.at(2, 2) * z + m.at(2, 3);
  TP = MakePoint3d(X, Y, Z);
  int32_t h, v;
  if (PerspectiveOn) {
    h = TruncLarge(X * EyeDistance / Z);
    v = TruncLarge(Y * EyeDistance / Z);
  } else {
    h = TruncLarge(X);
    v = TruncLarge(Y);
  }
  out->h = int32_t(int64_t(h) + Xfo);
  out->v = int32_t(int64_t(v) + Yfo);
  return TruncLarge(Z);
}

int32_t AxToLarge(double x, double y, double z, LargePoint* out) {
  const Point3d p = MakePoint3d(x, y, z);
  return User3dToLarge(&p, out);
}

int16_t GetProjectionPoint(Point3d* out) {
  *out = TP;
  return 0;
}

int16_t InitUserEye() {
  const tMatrix3d& m = PMatrix;
  const double a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2), d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2),
               g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
  const double r0 = -m.at(0, 3), r1 = -m.at(1, 3), r2 = -m.at(2, 3);
  const double det = Det3(a, b, c, d, e, f, g, h, i);
  if (det == 0 || !std::isfinite(det)) return 0;
  userEye = MakePoint3d(Det3(r0, b, c, r1, e, f, r2, h, i) / det, Det3(a, r0, c, d, r1, f, g, r2, i) / det,
                        Det3(a, b, r0, d, e, r1, g, h, r2) / det);
  return 1;
}

int16_t LCSto3dUser(const LargePoint* lp, const tTransform3d* transform, Point3d* out, int16_t axis, double value) {
  int fixed, p, q;
  switch (axis) {
    case 1: fixed = 1, p = 0, q = 2; break;
    case 3: fixed = 0, p = 1, q = 2; break;
    case 5: fixed = 2, p = 0, q = 1; break;
    default: return 0;
  }
  const tMatrix3d& m = transform->matrix;
  const double h = lp->h, v = lp->v, E = transform->eyeDistance;
  // Two equations c[r][0..2] . (x, y, z) = rhs[r].
  double c[2][3], rhs[2];
  for (int k = 0; k < 3; k++) {
    if (PerspectiveOn) {
      c[0][k] = E * m.at(0, k) - h * m.at(2, k);
      c[1][k] = E * m.at(1, k) - v * m.at(2, k);
    } else {
      c[0][k] = m.at(0, k);
      c[1][k] = m.at(1, k);
    }
  }
  if (PerspectiveOn) {
    rhs[0] = h * m.at(2, 3) - E * m.at(0, 3);
    rhs[1] = v * m.at(2, 3) - E * m.at(1, 3);
  } else {
    rhs[0] = h - m.at(0, 3);
    rhs[1] = v - m.at(1, 3);
  }
  for (int r = 0; r < 2; r++) rhs[r] -= c[r][fixed] * value;
  const double det = c[0][p] * c[1][q] - c[0][q] * c[1][p];
  if (det == 0 || !std::isfinite(det)) return 0;
  double result[3];
  result[fixed] = value;
  result[p] = (rhs[0] * c[1][q] - c[0][q] * rhs[1]) / det;
  result[q] = (c[0][p] * rhs[1] - rhs[0] * c[1][p]) / det;
  *out = MakePoint3d(result[0], result[1], result[2]);
  return 1;
}

int16_t DistanceToEye(const Point3d* p, double* out) {
  if (PerspectiveOn) {
    const double dx = p->x - userEye.x, dy = p->y - userEye.y, dz = p->z - userEye.z;
    *out = dx * dx + dy * dy + dz * dz;
  } else {
    *out = PMatrix.at(2, 0) * p->x + PMatrix.at(2, 1) * p->y + PMatrix.at(2, 2) * p->z + PMatrix.at(2, 3);
  }
  return 0;
}

int16_t WhichSideOfPlane(const Point3d* a, const Point3d* b, const Point3d* c, int16_t inView) {
  Point3d view[3];
  const Point3d* in[3] = {a, b, c};
  for (int k = 0; k < 3; k++) {
    if (inView) {
      view[k] = *in[k];
    } else {
      LargePoint ignored;
      User3dToLarge(in[k], &ignored);
      view[k] = TP;
    }
    if (PerspectiveOn) {
      view[k].x = view[k].x / view[k].z * EyeDistance;
      view[k].y = view[k].y / view[k].z * EyeDistance;
    }
  }
  const double d = (view[1].x - view[0].x) * (view[2].y - view[0].y) - (view[1].y - view[0].y) * (view[2].x - view[0].x);
  return d < 0 ? 1 : d > 0 ? -1 : 0;
}

int16_t GetFramBound(LargeRect* out) {
  const double xs[2] = {AxisX.minimum.get(), AxisX.maximum.get()};
  const double ys[2] = {AxisY.minimum.get(), AxisY.maximum.get()};
  const double zs[2] = {AxisZ.minimum.get(), AxisZ.maximum.get()};
  LargePoint first;
  AxToLarge(xs[0], ys[0], zs[0], &first);
  *out = LargeRect{first.v, first.h, first.v, first.h};
  for (int corner = 1; corner < 8; corner++) {
    LargePoint lp;
    AxToLarge(xs[corner & 1], ys[(corner >> 1) & 1], zs[(corner >> 2) & 1], &lp);
    AddToLCSBound(out, &lp);
  }
  return 0;
}

int16_t GetChartVolumnCenter(Point3d* out) {
  *out = MakePoint3d((AxisX.minimum.get() + AxisX.maximum.get()) / 2, (AxisY.minimum.get() + AxisY.maximum.get()) / 2,
                     (AxisZ.minimum.get() + AxisZ.maximum.get()) / 2);
  return 0;
}

void UnitMatrix(tMatrix3d* m) {
  ZeroMatrix(m);
  for (int k = 0; k < 4; k++) m->set(k, k, 1);
}

void ZeroMatrix(tMatrix3d* m) { std::memset(m, 0, sizeof *m); }

void TMatrixMult(tMatrix3d* a, const tMatrix3d* b) {
  tMatrix3d r{};
  r.flag = a->flag;
  for (int j = 0; j < 4; j++)
    for (int i = 0; i < 4; i++) {
      double sum = 0;
      for (int k = 0; k < 4; k++) sum += b->at(j, k) * a->at(k, i);
      r.set(j, i, sum);
    }
  *a = r;
}

int16_t convertDoubleFrom96(MatrixSlot* slot) {
  uint16_t w[6];
  std::memcpy(w, slot, sizeof w);
  const uint16_t out[6] = {w[0], w[2], w[3], w[4], w[5], w[5]};
  std::memcpy(slot, out, sizeof out);
  return 1;
}

int16_t convertDoubleTo96(MatrixSlot* slot) {
  uint16_t w[6];
  std::memcpy(w, slot, sizeof w);
  const uint16_t out[6] = {w[0], 0, w[1], w[2], w[3], w[4]};
  std::memcpy(slot, out, sizeof out);
  return 1;
}

void MatrixTo80(tMatrix3d* m) {
  if (m->flag == 0) return;
  for (MatrixSlot& s : m->m) convertDoubleFrom96(&s);
  m->flag = 0;
}

void MatrixTo96(tMatrix3d* m) {
  if (m->flag != 0) return;
  for (MatrixSlot& s : m->m) convertDoubleTo96(&s);
  m->flag = 1;
}
