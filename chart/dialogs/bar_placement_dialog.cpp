// The bar placement sub-dialog (see bar_placement_dialog.h).
#include "chart/dialogs/bar_placement_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/chart_option_controls.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/engine/build_pipeline.h"
#include "chart/engine/kind_table.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/box_builder.h"
#include "drawkit/patterns.h"
#include "foundation/messages.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "platform/resources/resources.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"

namespace {

// What the last drawing of the diagram left for the drags: the handles'
// squares and the widths of a box and of the gap between categories.
struct PlacementHandles {
  // The rectangles are in the window's local coordinates, like the item's own. Clicks and drags
  // rely on them, so they hold good only after DrawPlacementDiagram has run with the current
  // counters.
  Rect leftSeries, rightSeries, leftCategory, rightCategory;
  int16_t seriesWidth, categoryWidth;  // pixels
};

int16_t stc_defaultFlag = kPlacementStored;
int16_t stc_isOverlay = 0;
// Chosen at the opening and used again by the save, so that the dialog writes the same record it
// read.
int16_t stc_formatId = kFIPlacement;
int16_t stc_theNumSeries = 1;
int16_t stc_hasDepth = 0;
int16_t stc_shownStatus = 0;  // never set: the sub-dialog has no Show
// Hit regions of the four handles: created in InitBarPlacementDialog, refilled at each full
// drawing, freed in DisposeBarPlacementDialog.
RgnHandle stc_leftSeriesDragger, stc_rightSeriesDragger, stc_leftCategoryDragger, stc_rightCategoryDragger;
PlacementHandles stc_previous{};
// How far each handle may travel, recomputed at each full drawing. The series limits depend on
// where the category handles stand.
Rect stc_seriesLimitRectLeft{}, stc_seriesLimitRectRight{}, stc_categoryLimitRectLeft{},
    stc_categoryLimitRectRight{};
DialogItemListH stc_theDialogSpec;

constexpr int16_t kStoreFailed = 8;
// A series gap of -100 percent puts all boxes of a category on the same spot, since the step from
// one box to the next is then zero.
constexpr int16_t kGapMax = 1000, kSeriesGapMin = -100;
constexpr int16_t kHandle = 10;

enum DiagramKind { kColumns, kLinesSteps, kWhiskers, kCandles };

// Decides both the glyph drawn for a box and, in InitBarPlacementDialog, the wording of the
// titles. Kinds not named here are drawn as columns.
DiagramKind DiagramOf(ChartKind kind) {
  if (kind == kWhiskerKind || kind == kVolumeWhiskerKind) return kWhiskers;
  if (kind == kCandleKind || kind == kBoxKind) return kCandles;
  if (KindIn(kind, {kLineKind, kStepKind, kOgiveKind, kSurvivalKind}) || ItIsAQCChart(kind)) return kLinesSteps;
  return kColumns;
}

// Boxes drawn with depth may touch but not overlap, so their series gap stops at 0 instead of
// -100.
int16_t SeriesGapFloor() { return stc_hasDepth ? 0 : kSeriesGapMin; }

// The fraction is dropped toward zero: 12.9 gives 12 and -12.9 gives -12.
int16_t CounterInt(DialogItemListH items, int16_t item) {
  double v = 0;
  GetCounterValue(items, item, &v);
  return int16_t(std::trunc(v));
}

// The steps and drags write through here, so neither can leave the range. For the series gap, -150
// becomes -100, or 0 with depth; 1200 becomes 1000 for either gap.
void PutCounter(DialogItemListH items, int16_t item, double v) {
  const double lo = item == kBPSeriesGap ? SeriesGapFloor() : 0;
  v = std::clamp(std::trunc(v), lo, double(kGapMax));
  SetCounterValue(items, item, &v);
}

// A gap in percent, truncated toward zero, within 16 bits.
int16_t Gap(double percent) { return int16_t(std::clamp(std::trunc(percent), -32768.0, 32767.0)); }

// A handle square centred horizontally on h, with its upper edge at top: h 100 and top 50 give
// left 95, right 105, top 50, bottom 60.
Rect Square(int32_t h, int32_t top) {
  return Rect{int16_t(top), int16_t(h - kHandle / 2), int16_t(top + kHandle), int16_t(h + kHandle / 2)};
}

Rect Grown(Rect r, int dh, int dv) {
  r.left = int16_t(r.left - dh), r.right = int16_t(r.right + dh);
  r.top = int16_t(r.top - dv), r.bottom = int16_t(r.bottom + dv);
  return r;
}

// The top edge of each box: from the top down 10 pixels a box, turning
// back at the middle and at the top.
int16_t ZigzagTop(const Rect& r, int16_t box) {
  // In an item from 0 to 100 the middle is 55. Boxes 1 to 6 start at 0, 10, 20, 30, 40 and 50; box
  // 7 would reach 60, so the step turns and it starts at 40. Box 11 is back at 0.
  const int middle = r.bottom - (r.bottom - r.top - 10) / 2;
  int top = r.top, step = 10;
  for (int16_t i = 1; i < box; i++) {
    if (top + step > middle || top + step < r.top) step = -step;
    top += step;
  }
  return int16_t(top);
}

void DrawGlyph(DiagramKind kind, int16_t box, const Rect& r, int32_t left, int32_t right, int baseline) {
  // Box i takes pattern i mod 38 of the system's list; a box whose number
  // is a multiple of 38 names none there and is left empty.
  Pattern pat{};
  res::GetIndexedPattern(res::kSystemPatternList, int16_t(box % 38), &pat);
  const int16_t top = ZigzagTop(r, box);
  const int centre = int((left + right) / 2);
  if (kind == kColumns || kind == kLinesSteps) {
    // A column reaches down to the baseline, while a line or step shows as a bar 5 pixels high at
    // the same top. The frame follows the fill so that the pattern does not cover it.
    Rect g{top, int16_t(left), int16_t(kind == kColumns ? baseline : top + 5), int16_t(right)};
    gfx::FillRect(g, pat);
    gfx::FrameRect(g);
    return;
  }
  // Whiskers and candles: both ends move 5 pixels a box, inside the item.
  const int span = r.bottom - r.top - 40;
  // The modulus brings the shift back to the start before the ends can meet. In an item 100 pixels
  // high the span is 60 and the modulus 30, so box 1 shifts by 5, box 5 by 25 and box 6 by 0. The
  // fallback of 10 prevents a zero or negative modulus in a short item.
  const int shift = (box * 5) % (span > 10 ? span / 2 : 10);
  const int upper = r.top + 10 + shift, lower = baseline - 10 - shift;
  if (kind == kWhiskers) {
    gfx::MoveTo(centre, upper), gfx::LineTo(centre, lower);
    // The upper tick points right and the lower one left, each 10 pixels in from its end of the
    // line.
    gfx::MoveTo(centre, upper + 10), gfx::LineTo(int(right), upper + 10);
    gfx::MoveTo(centre, lower - 10), gfx::LineTo(int(left), lower - 10);
    return;
  }
  gfx::MoveTo(centre, upper), gfx::LineTo(centre, upper + 10);
  gfx::MoveTo(centre, lower - 10), gfx::LineTo(centre, lower);
  Rect body{int16_t(upper + 10), int16_t(left), int16_t(lower - 10), int16_t(right)};
  // Erased before framing, so that a box drawn earlier does not show through the body where a
  // negative series gap makes them overlap.
  gfx::EraseRect(body);
  gfx::FrameRect(body);
  // A box plot also gets a line across the middle of its body and a filled square centred on that
  // line.
  if (theChartType == kBoxKind) {
    const int mid = (body.top + body.bottom) / 2;
    gfx::MoveTo(int(left), mid), gfx::LineTo(int(right), mid);
    Rect sq = Square(centre, mid - 5);
    Pattern grey{};
    GetMyPat(48, &grey);
    gfx::FillRect(sq, grey);
    gfx::FrameRect(sq);
  }
}

// Draws one category and, as it goes, records the handle squares, pixel widths, drag limits and
// hit regions that BarPlacementDiagramClick, DragHandle and PlacementDragStep read. Changing a
// counter without a redraw leaves these out of date.
void DrawPlacementDiagram(DialogItemListH items, int16_t item, const Rect* update) {
  DialogItem* it = ItemOf(items, item);
  if (!it) return;
  const Rect r = it->rect;
  // The margins of 25 and 10 pixels match the area erased below: the well adds 10 on every side
  // and the erasing another 15 left and right, because handles can stick out of the item. A null
  // update rectangle draws everything.
  if (update && (update->right <= r.left - 25 || update->left >= r.right + 25 || update->bottom <= r.top - 10 ||
                 update->top >= r.bottom + 10))
    return;
  const bool active = !(it->flags & kItemDisabled);
  // The well, then the baseline with the category's end ticks.
  Rect well = Grown(r, 10, 10);
  gfx::EraseRect(Grown(well, 15, 0));
  gfx::RGBForeColor(RGBColor{active ? uint16_t(0x8000) : uint16_t(0xC000), 0x8000, 0x8000});
  gfx::FrameRect(well);
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  const int baseline = r.bottom - 10;
  const int32_t L = r.left + 5, R = r.right - 6;
  gfx::MoveTo(int(L), baseline), gfx::LineTo(int(R), baseline);
  for (int32_t x : {L, R}) gfx::MoveTo(int(x), r.bottom - 1), gfx::LineTo(int(x), r.bottom - 20);
  // The gaps come from the counters and not from the stored record, so the diagram shows values
  // that are not saved yet.
  const int16_t c = CounterInt(items, kBPCategoryGap), s = CounterInt(items, kBPSeriesGap);
  // The box that carries the series handles: box 1 of 1, 2 of 2, 2 of 3, 3 of 4.
  const int16_t n = stc_theNumSeries, middle = int16_t(n / 2 + 1);
  const DiagramKind kind = DiagramOf(theChartType);
  const int16_t handleTop = int16_t(r.top + (r.bottom - r.top - 10) / 2);
  int32_t middleCentre = (r.left + r.right) / 2;
  // Runs from the last box to the first, so with a negative series gap the lower-numbered box lies
  // on top.
  for (int16_t i = n; i >= 1; i--) {
    BoxSides sides{i, s, c, L, R, 0, 0, 0};
    GetBoxSides(&sides);
    DrawGlyph(kind, i, r, sides.left, sides.right, baseline);
    stc_previous.seriesWidth = int16_t(sides.width);
    // The category gap in pixels, as a share of one box's width: a width of 40 and a gap of 50
    // percent give 20.
    stc_previous.categoryWidth = int16_t(sides.width * c / 100);
    if (i == n) stc_previous.rightCategory = Square(sides.right, r.bottom - 15);
    if (i == middle) {
      stc_previous.leftSeries = Square(sides.left, handleTop);
      stc_previous.rightSeries = Square(sides.right, handleTop);
      middleCentre = (sides.left + sides.right) / 2;
    }
    if (i == 1) stc_previous.leftCategory = Square(sides.left, r.bottom - 15);
  }
  // Each series handle can go from 10 pixels outside the category handle on its side to the centre
  // of the middle box, so the left and right handles cannot change places.
  stc_seriesLimitRectLeft = Rect{handleTop, int16_t(stc_previous.leftCategory.left - 10),
                                 int16_t(handleTop + kHandle), int16_t(middleCentre)};
  stc_seriesLimitRectRight = Rect{handleTop, int16_t(middleCentre), int16_t(handleTop + kHandle),
                                  int16_t(stc_previous.rightCategory.right + 10)};
  const int16_t hmid = int16_t((r.left + r.right) / 2);
  const Rect& cat = stc_previous.rightCategory;
  // The category limits come from the item's rectangle alone and split it at its centre, so they
  // do not move while a gap is dragged.
  stc_categoryLimitRectLeft = Rect{cat.top, int16_t(r.left - 10), cat.bottom, hmid};
  stc_categoryLimitRectRight = Rect{cat.top, hmid, cat.bottom, int16_t(r.right + 10)};
  gfx::RectRgn(stc_leftCategoryDragger, stc_previous.leftCategory);
  gfx::RectRgn(stc_rightCategoryDragger, stc_previous.rightCategory);
  gfx::RectRgn(stc_leftSeriesDragger, stc_previous.leftSeries);
  gfx::RectRgn(stc_rightSeriesDragger, stc_previous.rightSeries);
  gfx::PaintRect(stc_previous.leftCategory);
  gfx::PaintRect(stc_previous.rightCategory);
  // With a single box there is no series gap to drag. BarPlacementDiagramClick makes the same
  // test, so the undrawn handles cannot be hit either.
  if (n > 1) {
    gfx::PaintRect(stc_previous.leftSeries);
    gfx::PaintRect(stc_previous.rightSeries);
  }
}

void Redraw(DialogItemListH items) { DrawItemNow(items, kBPDiagram); }

Point LocalMouse(DialogItemListH items) {
  Point g{};
  ev::GetGlobalMouse(&g);
  return win::GlobalToLocal((*items)->window, g);
}

// The left and top edges count as inside, the right and bottom edges do not.
bool Inside(const Rect& r, Point p) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

// Follows the press on a handle horizontally inside its limit rectangle;
// a release outside the slop rectangle puts the counter back.
void DragHandle(DialogItemListH items, PlacementHandle handle, Point start) {
  stc_theDialogSpec = items;
  const bool category = handle == kLeftCategoryHandle || handle == kRightCategoryHandle;
  const int16_t counter = category ? kBPCategoryGap : kBPSeriesGap;
  double kept = 0;
  GetCounterValue(items, counter, &kept);
  // A copy, because every redraw during the drag overwrites the static limits.
  const Rect limit = handle == kLeftCategoryHandle    ? stc_categoryLimitRectLeft
                     : handle == kRightCategoryHandle ? stc_categoryLimitRectRight
                     : handle == kLeftSeriesHandle    ? stc_seriesLimitRectLeft
                                                      : stc_seriesLimitRectRight;
  const Rect slop = Grown(limit, 3, 3);
  auto current = [&]() -> const Rect& {
    return handle == kLeftCategoryHandle    ? stc_previous.leftCategory
           : handle == kRightCategoryHandle ? stc_previous.rightCategory
           : handle == kLeftSeriesHandle    ? stc_previous.leftSeries
                                            : stc_previous.rightSeries;
  };
  // The position at the press stays fixed, whereas current() gives the square as the latest redraw
  // left it.
  const int16_t startLeft = current().left;
  Point mouse = start;
  while (ev::StillDown()) {
    mouse = LocalMouse(items);
    // The target is the starting position plus the whole mouse movement, held so that the full
    // width of the handle stays within the limit.
    int left = std::clamp(startLeft + (mouse.h - start.h), int(limit.left), int(limit.right) - kHandle);
    // Measured from where the handle was last drawn, so rounding to whole percents does not add
    // up. If the mouse has moved 7 pixels but the redraw put the handle only 5 along, the next
    // step asks for the other 2.
    int16_t d = int16_t(left - current().left);
    if (d != 0) PlacementDragStep(items, handle, d);
  }
  mouse = LocalMouse(items);
  // The height counts too: the slop is only 3 pixels larger than the handle's track on each side,
  // so letting go well above or below it cancels the drag.
  if (!Inside(slop, mouse)) SetCounterValue(items, counter, &kept);
  Redraw(items);
}

int16_t BarPlacementDiagramClick(DialogItemListH items, int16_t item, WindowClickParams*) {
  if (ItemIsOff(items, item)) return 0;
  const Point p = LocalMouse(items);
  const bool series = stc_theNumSeries > 1;
  // The category handles are tested first and win where squares overlap. A press that hits no
  // handle still counts as handled.
  if (gfx::PtInRgn(p, stc_leftCategoryDragger)) DragHandle(items, kLeftCategoryHandle, p);
  else if (gfx::PtInRgn(p, stc_rightCategoryDragger)) DragHandle(items, kRightCategoryHandle, p);
  else if (series && gfx::PtInRgn(p, stc_leftSeriesDragger)) DragHandle(items, kLeftSeriesHandle, p);
  else if (series && gfx::PtInRgn(p, stc_rightSeriesDragger)) DragHandle(items, kRightSeriesHandle, p);
  return 1;
}

void IncrementWidth(DialogItemListH items, int16_t item, int16_t direction) {
  PutCounter(items, item, CounterInt(items, item) + direction);
  Redraw(items);
}

int16_t WidthCounterClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (CounterClick(items, item, click)) Redraw(items);
  return 1;
}

// Text that does not read as a number, such as an emptied field, leaves the counter and the
// diagram alone until more is typed.
void WidthTextAdjust(DialogItemListH items, int16_t item) {
  double v = 0;
  if (!TypedNumber(items, item, &v)) return;
  // A number in range stays as typed; one outside is held to the range.
  const double lo = item == kBPSeriesGap ? SeriesGapFloor() : 0;
  if (v < lo || v > kGapMax) PutCounter(items, item, v);
  Redraw(items);
}

void SetGapCounter(DialogItemListH items, int16_t item, double value, double minimum) {
  double maximum = kGapMax, increment = 1;
  SetCatPlacementCounter(items, &value, &maximum, &minimum, &increment, item);
  SetCounterInc(items, item, &increment, procs::RefOf(IncrementWidth));
}

}  // namespace

// Solves slot = n*w + (n-1)*w*s/100 + w*c/100 for s. With a slot of 200, 3 boxes of 50 pixels and
// c = 50, 200 - 25 - 150 leaves 25 pixels for two gaps, which is 25 percent of a box each.
int16_t GetSeriesGapFromSides(double w, int16_t c, int32_t L, int32_t R, int16_t n) {
  if (n <= 1) return 0;
  w = std::max(w, 1.0);
  return Gap(((R - L) - c * w / 100 - n * w) / ((n - 1) * w) * 100);
}

int16_t GetCategoryGapFromSides(double g, int16_t s, int32_t L, int32_t R, int16_t n) {
  // The same equation solved for the width. A slot of 200, g = 25, 3 boxes and s = 25 give 175 /
  // 3.5 = 50 pixels, hence a gap of 50 percent. For s of -100 or more the divisor is at least 1.
  double w = ((R - L) - g) / (n + (n - 1) * s / 100.0);
  // A gap as wide as the slot or wider would give a zero or negative width; held at 1 pixel, it
  // yields a very large percentage that PutCounter cuts to 1000.
  w = std::max(w, 1.0);
  return Gap(g / w * 100);
}

void PlacementDragStep(DialogItemListH items, PlacementHandle handle, int16_t d) {
  if (d == 0) return;
  DialogItem* it = ItemOf(items, kBPDiagram);
  if (!it) return;
  const int32_t L = it->rect.left + 5, R = it->rect.right - 6;
  const int16_t n = stc_theNumSeries;
  switch (handle) {
    case kRightSeriesHandle:
    case kLeftSeriesHandle: {
      if (n <= 1) return;
      // The box is taken to grow evenly about its centre, so a handle moved by d changes the width
      // by 2*d: 40 pixels with the right handle moved 3 to the right becomes 46. The category gap
      // keeps its percentage and the series gap makes up the difference.
      const double w = stc_previous.seriesWidth + (handle == kRightSeriesHandle ? 2 * d : -2 * d);
      PutCounter(items, kBPSeriesGap, GetSeriesGapFromSides(w, CounterInt(items, kBPCategoryGap), L, R, n));
      break;
    }
    case kRightCategoryHandle:
    case kLeftCategoryHandle: {
      // Half of the category gap lies at each end of the slot, so pulling a handle inward by 3
      // pixels adds 6 to the gap. Pushing it outward stops at no gap.
      const double g = std::max(0, stc_previous.categoryWidth + (handle == kRightCategoryHandle ? -2 * d : 2 * d));
      PutCounter(items, kBPCategoryGap, GetCategoryGapFromSides(g, CounterInt(items, kBPSeriesGap), L, R, n));
      break;
    }
  }
  // Refreshes stc_previous as well, which the next step needs as its starting point.
  Redraw(items);
}

int16_t BarPlacementDialog(int16_t level, WindowRef chartWindow, int16_t source, int16_t overlay,
                           int16_t titleFlag) {
  // Set before DoDialog because InitBarPlacementDialog reads the level to decide whether Show is
  // hidden.
  gl_currentLevel = level;
  stc_defaultFlag = source;
  stc_isOverlay = overlay ? 1 : 0;
  int16_t r = DoDialog(InitBarPlacementDialog, SaveBarPlacementDialog, DisposeBarPlacementDialog,
                       kBarPlacementDialog, level != 1 ? 1 : 0, chartWindow, titleFlag ? 18 : 117);
  return r == 1 ? 1 : 0;
}

int16_t InitBarPlacementDialog(DialogItemListH items) {
  InstallDraw(items, kBPDiagram, DrawPlacementDiagram);
  InstallClick(items, kBPDiagram, BarPlacementDiagramClick);
  for (int16_t i : {kBPCategoryGap, kBPSeriesGap}) {
    InstallClick(items, i, WidthCounterClick);
    InstallKeyUp(items, i, WidthTextAdjust);
  }
  stc_theNumSeries = BoxSeriesCount();
  if (gl_currentLevel == 1) SetItemFlagsTo(items, kBPShow, kItemHidden);
  if (KindIn(theChartType, {kLineKind, kStepKind}) || ItIsAQCChart(theChartType)) SetItemFlagsTo(items, kBPLineNote, 0);
  else EnableAnItem(items, kBPLineNote, false);
  // Picks the wording of both gap titles. With 0, for columns, box plots, ogive and survival
  // charts, the titles keep their existing text.
  const int16_t title =
      DiagramOf(theChartType) == kLinesSteps && theChartType != kOgiveKind && theChartType != kSurvivalKind ? 27
      : DiagramOf(theChartType) == kWhiskers                                                                ? 28
      : theChartType == kCandleKind                                                                         ? 29
                                                                                                            : 0;
  if (title) {
    ChangeRadioText(items, title, kBPCategoryTitle);
    ChangeRadioText(items, title, kBPSeriesTitle);
  }
  for (RgnHandle* r : {&stc_leftSeriesDragger, &stc_rightSeriesDragger, &stc_leftCategoryDragger,
                            &stc_rightCategoryDragger})
    *r = gfx::NewRgn();
  uint32_t flags = theGeneral.flags;
  // An overlay has its own general record, and its depth flag must come from there and not from
  // the main chart. A result above 0 from GetFormat is a failure and ends the initialisation with
  // 0.
  if (stc_isOverlay) {
    General overlayGeneral{};
    if (GetFormat(kFIOverlayGeneral, 0, 0, &overlayGeneral, sizeof overlayGeneral) > 0) return 0;
    flags = overlayGeneral.flags;
    stc_formatId = kFIOverlayPlacement;
  } else {
    stc_formatId = kFIPlacement;
  }
  PlacementRec record{};
  if (GetFormat(stc_formatId, 0, 0, &record, sizeof record) > 0) return 0;
  // Must be settled before the counters are set up, because SeriesGapFloor uses it for the lower
  // end of the series gap. Only plain bars and columns can have it set.
  stc_hasDepth = (theChartType == kBarKind || theChartType == kColumnKind) && (flags & kGFDepth) ? 1 : 0;
  SetGapCounter(items, kBPCategoryGap, record.categoryGap, 0);
  SetGapCounter(items, kBPSeriesGap, record.seriesGap, SeriesGapFloor());
  if (stc_theNumSeries == 1) DisableItems(items, {kBPSeriesGap, kBPSeriesTitle});
  return 1;
}

int16_t SaveBarPlacementDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  // Any item other than OK or Show takes the cancel path, which hands back the snapshot.
  if (item != 1 && item != kBPShow) return RestoreOnCancel(snapshot, stc_shownStatus);
  PlacementRec record{};
  if (GetFormat(stc_formatId, 0, 0, &record, sizeof record) > 0) return 0;
  // A counter that fails the check stores nothing; the diagram is redrawn from the counters as the
  // check left them.
  if (!CheckAllCounters(items)) {
    Redraw(items);
    return 0;
  }
  record.categoryGap = CounterInt(items, kBPCategoryGap);
  record.seriesGap = CounterInt(items, kBPSeriesGap);
  // A failed store is reported, yet the save still returns 1.
  if (SetFormat(stc_formatId, 0, 0, &record, sizeof record) > 0) ShowError(kStoreFailed, 0);
  return 1;
}

void DisposeBarPlacementDialog(DialogItemListH items) {
  for (RgnHandle* r : {&stc_leftSeriesDragger, &stc_rightSeriesDragger, &stc_leftCategoryDragger,
                            &stc_rightCategoryDragger}) {
    // The handle is cleared after its region is freed, so the static does not keep pointing at a
    // disposed region.
    gfx::DisposeRgn(*r);
    *r = RgnHandle();
  }
  if (DialogItem* it = ItemOf(items, kBPDiagram); it && it->control) ctl::SetControlReference(it->control, 0);
}
