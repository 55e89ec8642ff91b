// The dialogs' cube previews (see dialog_lines.h).
#include "chart/kinds/3d/dialog_lines.h"

#include <algorithm>
#include <cstring>

#include "chart/kinds/3d/scene.h"

namespace {

constexpr int32_t kWorkUnits = 1000;  // working units per pixel
constexpr double kMaximum = 10000;

// The scene the preview borrows, put back when it is done, so that a dialog
// opening its preview leaves the chart's globals alone. The view is made
// without storing it, so the chart's item 214 stays that of its last build.
struct SavedScene {
  Axis x = AxisX, y = AxisY, z = AxisZ;
  tOptions3d options = Options3d;
  tMatrix3d matrix = PMatrix;
  uint16_t perspectiveOn = PerspectiveOn;
  double eye = EyeDistance, publicEye = publicEyeDistance;
  int32_t xfo = Xfo, yfo = Yfo;
  Point3d userEyePoint = userEye, tp = TP;
  ~SavedScene() {
    AxisX = x, AxisY = y, AxisZ = z;
    Options3d = options;
    PMatrix = matrix;
    PerspectiveOn = perspectiveOn;
    EyeDistance = eye, publicEyeDistance = publicEye;
    Xfo = xfo, Yfo = yfo;
    userEye = userEyePoint, TP = tp;
  }
};

int16_t Pixels(int32_t large) { return int16_t(large / kWorkUnits); }

}  // namespace

int16_t Get3dDialogLines(tDialogLines3d* lines) {
  if (!lines) return kViewError;
  SavedScene saved;
  const int32_t top = lines->rect.top * kWorkUnits, left = lines->rect.left * kWorkUnits;
  const int32_t width = (lines->rect.right - lines->rect.left) * kWorkUnits;
  const int32_t height = (lines->rect.bottom - lines->rect.top) * kWorkUnits;
  const int32_t box = TruncLarge(std::min(width, height) / 1.7);
  for (Axis* a : {&AxisX, &AxisY, &AxisZ}) {
    a->minimum.set(0);
    a->maximum.set(kMaximum);
  }
  tOptions3d& o = Options3d;
  o.turn = lines->turn;
  o.tilt = lines->tilt;
  o.flags = 0x10;
  o.axis3Length = o.axis1Length = o.axis5Length = box;
  o.reference = LargePoint{top + height / 2, left + width / 2};
  o.perspective = lines->perspective;
  o.centreFraction = MakePoint3d(lines->fraction[0].get(), lines->fraction[1].get(), lines->fraction[2].get());
  o.rotationCentre = MakePoint3d(kMaximum * lines->fraction[0].get(), kMaximum * lines->fraction[1].get(),
                                 kMaximum * lines->fraction[2].get());
  tTransform3d view{};
  if (int16_t err = MakeUser3dView(&view)) return err;
  static const double kCorners[8][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1},
                                        {1, 1, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 0}};
  Point out[9];
  for (int i = 0; i < 8; i++) {
    LargePoint p{};
    AxToLarge(kCorners[i][0] * kMaximum, kCorners[i][1] * kMaximum, kCorners[i][2] * kMaximum, &p);
    out[i] = Point{Pixels(p.v), Pixels(p.h)};
  }
  LargePoint centre{};
  User3dToLarge(&o.rotationCentre, &centre);
  out[8] = Point{Pixels(centre.v), Pixels(centre.h)};
  std::memcpy(lines->corners, out, sizeof out);
  return 0;
}
