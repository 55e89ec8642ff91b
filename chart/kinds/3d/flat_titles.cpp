// Flat axis titles of three-dimensional charts (see flat_titles.h).
#include "chart/kinds/3d/flat_titles.h"

#include <algorithm>

#include "chart/axes/label_elements.h"
#include "chart/axes/label_records.h"
#include "chart/axes/part_elements.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/flat_labels.h"
#include "chart/kinds/3d/scene.h"
#include "drawkit/element_table.h"

// Places the flat title of one edge and keeps it clear of that edge's labels. BuildAFlatTitle
// leaves the element's index, grown box, direction and drag offset in these globals, TitleCheck
// adds up the push label by label, and TitleCheckEnd moves the element. Only one title can be in
// progress at a time, and an index of -1 turns both later steps into no-ops. TitleCheckEnd does
// not reset the state, so a second call for the same title would move it again.
int16_t titleIndex = -1;
LargeRect bashRect{};
int16_t bashDirection = 0;
LargePoint bashOffset{};
LargePoint lastTitleOffset{};

namespace {
constexpr int16_t kNoElement = 2000;
constexpr uint32_t kElemLabel = 0x400, kElemTurned = 0x40;
}  // namespace

std::string TitleText(const t3dTitle& title) {
  const size_t length = std::min<size_t>(title.text[0], sizeof title.text - 1);
  return std::string(reinterpret_cast<const char*>(title.text + 1), length);
}

int16_t BuildAFlatTitle(int16_t axis, const PartSpec* label, const t3dTick* tick, const Point3d* anchor,
                        int16_t code, uint32_t) {
  const int16_t titleItem = axis == 5 ? 303 : axis == 3 ? 301 : 302;
  const int16_t edge = label->series;
  // Cleared before any early return, so that labels of an edge without a title do not push the
  // title of the edge before.
  titleIndex = -1;
  t3dTitle title{};
  int16_t err = GetFormat(int16_t(-titleItem), edge, 0, &title, sizeof title);
  if (err > 0) return err;
  const std::string text = TitleText(title);
  if (text.empty() || !(title.label.flags & 0x1)) return 0;
  const int16_t angle = title.label.flatRotation;
  // The tick's length counts even when its flags hide the tick: a length of 1024, or 4 points,
  // puts the title 20 points out.
  const double distance = 5.0 * tick->length;
  const Axis* a = GetAxisRecordPtr(axis);
  Point3d p = *anchor;
  // The middle is taken in axis values before projecting, so under perspective it need not be the
  // middle of the line as drawn.
  Offset3dPoint(&p, nullptr, axis, Midway(a->minimum.get(), a->maximum.get()));
  LargePoint at;
  User3dToLarge(&p, &at);
  at = MoveOnScreen(at, code, distance);
  int16_t n;
  if (NewPartElement(kKindLabel, &n)) return kNoElement;
  ElementAt(theEHH, n)->attr.text = title.label.text;
  if ((err = AddChartLabel(theEHH, text.c_str(), n, theFirstTime))) return err;
  theFirstTime = 0;
  ElementRec* e = ElementAt(theEHH, n);
  e->flags |= kElemText | kElemLabel;
  SetLabelOwnerTable(e, theEHH);
  if (e->attr.text.alignment == 0) e->attr.text.alignment = FlatLabelAlignment(code, angle);
  if ((err = RotateTheFlatLabel(n, angle, at))) return err;
  // Held back until TitleCheckEnd, so the labels are tested against the title's undragged place.
  lastTitleOffset = title.label.offset;
  SetChartInfo(n, int16_t(-titleItem), edge, 0);
  titleIndex = n;
  bashRect = ElementAt(theEHH, n)->bounds;
  // Taken after the rotation, when bounds covers the turned text.
  InsetLRect(&bashRect, -5120, -5120);
  bashDirection = code;
  bashOffset = LargePoint{0, 0};
  return 0;
}

int16_t TitleCheck(const LargeRect* r) {
  if (titleIndex < 0) return 0;
  if (!r) {
    bashOffset = LargePoint{0, 0};
    return 0;
  }
  // bashRect stays as built; the test uses a copy moved by the push so far, so a label already
  // cleared adds nothing more.
  LargeRect b = bashRect;
  OffsetLRect(&b, bashOffset.h, bashOffset.v);
  if (!Lintersect(r, &b)) return 0;
  // The push is just enough to bring the two edges together. Going up, with the title's bottom at
  // 1000 and the label's top at 900, v drops by 100.
  switch (bashDirection) {
    case kCodeUp: bashOffset.v -= b.bottom - r->top; break;
    case kCodeDown: bashOffset.v += r->bottom - b.top; break;
    case kCodeLeft: bashOffset.h -= b.right - r->left; break;
    case kCodeRight: bashOffset.h += r->right - b.left; break;
    default: break;
  }
  return 0;
}

int16_t TitleCheckEnd() {
  if (titleIndex < 0) return 0;
  bashOffset.v += lastTitleOffset.v;
  bashOffset.h += lastTitleOffset.h;
  ElementRec* e = ElementAt(theEHH, titleIndex);
  if (!e) return 0;
  OffsetLRect(&e->bounds, bashOffset.h, bashOffset.v);
  OffsetLRect(&e->defining, bashOffset.h, bashOffset.v);
  // A turned element keeps its third corner in origin, which has to move with the other two or the
  // text would be skewed.
  if (e->flags & kElemTurned) {
    e->origin.v += bashOffset.v;
    e->origin.h += bashOffset.h;
  }
  return 0;
}
