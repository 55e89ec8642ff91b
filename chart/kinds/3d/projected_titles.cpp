// Projected titles, label squelching and the trial label measure of
// three-dimensional charts (see projected_titles.h).
#include "chart/kinds/3d/projected_titles.h"

#include <cmath>

#include "chart/axes/label_elements.h"
#include "chart/axes/label_records.h"
#include "chart/axes/part_elements.h"
#include "chart/axes/value_label_placement.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/flat_titles.h"
#include "chart/kinds/3d/label_values.h"
#include "chart/kinds/3d/projected_labels.h"
#include "chart/kinds/3d/scene.h"
#include "drawkit/element_bounds.h"
#include "drawkit/element_table.h"

namespace {

// Works on labels through the shared element table theEHH, naming each by its int16_t index.
// BuildATitle reads a title's format, adds a label element, then turns, shifts and projects it
// into a plane beside the axis. Get3dLabelRect creates an element only to measure it and then
// deletes it. LabelSquelching looks up end labels already in the table, so it has to run after
// they are built, and hands them in pairs to SquelchALabel. Both functions that add a label clear
// theFirstTime once that has succeeded.
constexpr int16_t kNoElement = 2000;
constexpr uint32_t kElemLabel = 0x400, kElemTurned = 0x40, kElemQuarterTurned = 0x2;

// The pairs of end labels that meet at a corner: edge and end (0 first,
// 1 last) of the label hidden, then of its obstacle.
struct SquelchPair {
  int8_t edgeA, lastA, edgeB, lastB;
};
// Edges 1 to 4 occur only as the label hidden and edges 5 to 8 only as the obstacle; 9 to 12 give
// way to 5 to 8 but win over 1 to 4. The entry {1, 0, 10, 1} hides the first label of edge 1 when
// it meets the last label of edge 10.
const SquelchPair kSquelchPairs[24] = {
    {1, 0, 8, 0},  {1, 0, 10, 1}, {1, 1, 7, 0},  {1, 1, 9, 1},  {2, 0, 8, 1},  {2, 0, 12, 1},
    {2, 1, 7, 1},  {2, 1, 11, 1}, {3, 0, 6, 0},  {3, 0, 10, 0}, {3, 1, 5, 0},  {3, 1, 9, 0},
    {4, 0, 12, 0}, {4, 0, 6, 1},  {4, 1, 11, 0}, {4, 1, 5, 1},  {9, 0, 5, 0},  {9, 1, 7, 0},
    {10, 0, 6, 0}, {10, 1, 8, 0}, {11, 0, 5, 1}, {11, 1, 7, 1}, {12, 0, 6, 1}, {12, 1, 8, 1},
};

// The four corners of a label: bottom-left, top-left, top-right and the
// fourth.
void LabelCorners(const ElementRec* e, LargePoint out[4]) {
  // defining is read as two points here, (top, left) and (bottom, right), not as a box. The fourth
  // corner completes the parallelogram: as (v, h) pairs, origin (100, 0), top-left (80, 10) and
  // top-right (90, 60) give (110, 50).
  const LargePoint tl{e->defining.top, e->defining.left}, tr{e->defining.bottom, e->defining.right};
  out[0] = e->origin;
  out[1] = tl;
  out[2] = tr;
  out[3] = LargePoint{tr.v + e->origin.v - tl.v, tr.h + e->origin.h - tl.h};
}

}  // namespace

int16_t BuildATitle(int16_t axis, const PartSpec* label, const Point3d* middle, int32_t distance, int16_t code) {
  const int16_t titleItem = axis == 5 ? 303 : axis == 3 ? 301 : 302;
  const int16_t edge = label->series;
  t3dTitle title{};
  int16_t err = GetFormat(int16_t(-titleItem), edge, 0, &title, sizeof title);
  if (err > 0) return err;
  const std::string text = TitleText(title);
  if (text.empty() || !(title.label.flags & kLabelsShown)) return 0;
  double away = double(distance) + 1024;
  ScaleFromLCS(&away, int16_t(-code));
  int16_t n;
  if (NewPartElement(kKindLabel, &n)) return kNoElement;
  ElementAt(theEHH, n)->attr.text = title.label.text;
  if ((err = AddChartLabel(theEHH, text.c_str(), n, theFirstTime))) return err;
  theFirstTime = 0;
  tOrientation orientation{};
  int16_t rotation = 0;
  if ((err = PlaceLabelPlane(title.label, axis, middle, code, 1, 1, kTitlePlaneItem, edge, &orientation, &rotation)))
    return err;
  const double angle = rotation * M_PI / 180;
  RotatedLabelGeometry shift{{1024, 0}, {-1024, 0}, std::sin(angle), std::cos(angle), {0, 0}, {0, 1024}, 0, 0};
  const Point3d q = PlaneOrigin(*middle, axis, code, away, title.label.offset);
  ElementRec* e = ElementAt(theEHH, n);
  if (e->attr.text.alignment == 0) e->attr.text.alignment = 2;
  e->flags |= kElemText | kElemLabel;
  SetLabelOwnerTable(e, theEHH);
  SetChartInfo(n, int16_t(-titleItem), edge, 0);
  LabelRecord measured{};
  GetLabelRec(n, &measured);
  e = ElementAt(theEHH, n);
  // The box sizes stay zero until GetLabelRec has measured the text, so they are filled in just
  // before ShiftRotatedLabel needs them. The descent is left out of the height.
  shift.boxHeight = (e->defining.bottom - e->defining.top) - measured.descent;
  shift.boxWidth = e->defining.right - e->defining.left;
  if ((err = RotateTheProjectedLabel(n, rotation, ShiftRotatedLabel(shift)))) return err;
  PerspectiviseALabel(n, &orientation, &q);
  return 0;
}

int16_t Get3dLabelRect(const TextElement* text, int16_t axis, double* value, DataAccessRec* reader,
                       LargeRect* out) {
  tCell cell{};
  if (int16_t err = Get3dLabelValue(&cell, uint16_t(text->further), value, GetAxisRecordPtr(axis), reader))
    return err;
  if (cell.flags == 0) {
    *out = LargeRect{0, 0, 0, 0};
    return 0;
  }
  int16_t n;
  if (NewPartElement(kKindLabel, &n)) return kNoElement;
  ElementAt(theEHH, n)->attr.text = *text;
  if (int16_t err = AddChartLabel(theEHH, cell.text, n, theFirstTime)) return err;
  theFirstTime = 0;
  SetRectBounds(theEHH, n);
  const ElementRec* e = ElementAt(theEHH, n);
  *out = e->defining;
  // The counter is set back from this label's own text id, so this has to come before the element
  // is deleted.
  ResetLabelCounter(int16_t(e->attr.text.labelTextId - 1));
  DeleteAnElement(&theEHH, n);
  return 0;
}

void SquelchALabel(int16_t a, int16_t b) {
  if (a < 0 || b < 0) return;
  ElementRec* ea = ElementAt(theEHH, a);
  const ElementRec* eb = ElementAt(theEHH, b);
  if (!ea || !eb || !Lintersect(&ea->bounds, &eb->bounds)) return;
  // For a label that is not turned, or is quarter-turned, overlapping bounds settle the matter. At
  // other angles the bounds include empty corners, so the two outlines must meet as well.
  if (!(ea->flags & kElemTurned) || (ea->flags & kElemQuarterTurned)) {
    ea->flags |= kElemHiddenLabel;
    return;
  }
  LargePoint pa[4], pb[4];
  LabelCorners(ea, pa);
  LabelCorners(eb, pb);
  if (IntersectPoly(pa, 4, pb, 4)) ea->flags |= kElemHiddenLabel;
}

int16_t LabelSquelching() {
  int16_t first[13], last[13], lowest[13], highest[13];
  for (int s = 0; s <= 12; s++) first[s] = last[s] = -1, lowest[s] = INT16_MAX, highest[s] = INT16_MIN;
  const ElementTableHeader* t = TableHeader(theEHH);
  for (int16_t n = t ? t->first : -1; n >= 0; n = ElementAt(theEHH, n)->next) {
    const ElementRec* e = ElementAt(theEHH, n);
    const int part = std::abs(int(e->partId));
    if (part < 269 || part > 271 || e->seriesId < 0 || e->seriesId > 12) continue;
    const int16_t s = e->seriesId;
    // The ends are found by category, not by list order, and among equal categories the first one
    // met stays. An edge without labels keeps -1, which SquelchALabel ignores.
    if (e->category < lowest[s]) lowest[s] = e->category, first[s] = n;
    if (e->category > highest[s]) highest[s] = e->category, last[s] = n;
  }
  for (const SquelchPair& p : kSquelchPairs)
    SquelchALabel(p.lastA ? last[p.edgeA] : first[p.edgeA], p.lastB ? last[p.edgeB] : first[p.edgeB]);
  return 0;
}
