// The ruler bar of a styled text (see ruler_bar.h).
#include "text/ruler_bar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "drawing/window/rulers.h"
#include "drawkit/small_icons.h"
#include "drawkit/update_area.h"
#include "foundation/handles.h"
#include "foundation/uitools.h"
#include "platform/events/input.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "platform/resources/resources.h"
#include "platform/text/port_text.h"
#include "text/format_runs.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_state.h"

// Offsets of the tool wells from the bar's left edge: 0 to 3 are the tabs, 4 to 7 the alignments,
// 8 to 11 the spacing steps. The click functions for alignment and spacing return these offsets as
// codes, and since none is 0, 0 can mean no tool.
const int16_t ToolWells[12] = {8, 24, 40, 56, 80, 96, 112, 128, 152, 182, 206, 236};

namespace {

constexpr int16_t kToolsPicture = 133;
constexpr int16_t kBulletToolsPicture = 600;
constexpr int16_t kMarkerIcons = 1003;
constexpr int32_t kPoint = 256;
constexpr int32_t kOffRow = 8 * kPoint;     // a marker this far off its row is dragged off
constexpr int32_t kTabGap = 2 * kPoint;     // a tab keeps this far from its neighbours
constexpr int16_t kNumberFont = 4;
constexpr int16_t kNumberSize = 9;

// The ruler and bar the spacing tools' repeat action changes.
Handle LocalRuler = nullptr;
Rect LocalRulerBound{};

// Null for a bad handle or a block shorter than the header. The pointer leads into the handle's
// block, so it is looked up again after a call that may move memory, such as a drag.
RuleRecord* RuleOf(Handle ruler) {
  int32_t size = 0;
  char* p = ValidBlock(ruler, &size);
  return p && size >= kRuleHeaderSize ? reinterpret_cast<RuleRecord*>(p) : nullptr;
}

// The count is limited to the records the block really holds: a tabCount of 5 in a block with room
// for 3 gives 3, and a negative one gives 0.
TabRecord* TabsOf(Handle ruler, int16_t* count) {
  RuleRecord* rule = RuleOf(ruler);
  *count = 0;
  if (!rule) return nullptr;
  int32_t held = (mem::GetSize(ruler) - kRuleHeaderSize) / int32_t(sizeof(TabRecord));
  *count = int16_t(std::max(0, std::min<int32_t>(rule->tabCount, held)));
  return reinterpret_cast<TabRecord*>(*ruler + kRuleHeaderSize);
}

int32_t ToLargeH(WindowRef window, int16_t h) {
  LargePoint p;
  LocalToLarge(window, Point{0, h}, &p);
  return p.h;
}

int32_t ToLargeV(WindowRef window, int16_t v) {
  LargePoint p;
  LocalToLarge(window, Point{v, 0}, &p);
  return p.v;
}

Point ToLocal(WindowRef window, int32_t v, int32_t h) {
  Point p;
  LargeToLocal(window, LargePoint{v, h}, &p);
  return p;
}

// Right and bottom edges lie outside, so two boxes that touch never both claim a point.
bool InRect(Point p, const Rect& r) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }

// The marker row of a ruler, large.
int32_t RowOf(WindowRef window, const Rect& bar) { return ToLargeV(window, int16_t(bar.top + kMarkerRow)); }

// Drags a marker from (row, h) within the pin; the drag record answers.
RulerDragRec Drag(WindowRef window, const Rect& bar, int16_t kind, Point mouse, int32_t v, int32_t h,
                  int32_t pinLeft, int32_t pinRight, bool vertical) {
  RulerDragRec d{};
  d.window = window;
  d.kind = kind;
  LocalToLarge(window, mouse, &d.mouseStart);
  d.bar = bar;
  d.position = LargePoint{v, h};
  int32_t top = ToLargeV(window, bar.top), bottom = ToLargeV(window, int16_t(bar.top + 60));
  // A horizontal drag has the same top and bottom, which ties the marker to its row. A vertical
  // one may range from the top of the bar to 60 pixels below it, far enough to be pulled off.
  d.pin = LargeRect{vertical ? top : v, pinLeft, vertical ? bottom : v, pinRight};
  d.vertical = vertical;
  DragRulerControl(&d);
  return d;
}

}  // namespace

// tool must be 0 to 11, as it indexes ToolWells unchecked. Tool 4 on a bar at left 0 and top 0
// covers 82 to 92 across and 3 to 13 down.
Rect MakeToolRect(const Rect& bar, int16_t tool) {
  int16_t top = int16_t(bar.top + 3), left = int16_t(bar.left + ToolWells[tool] + 2);
  return Rect{top, left, int16_t(top + 10), int16_t(left + 10)};
}

// Eight pixels wide and centred on h, the same place where DrawRulerControl puts the icon, so that
// a click hits what is seen.
Rect GetRulerControlBound(WindowRef window, const Rect& bar, int32_t h) {
  int16_t x = ToLocal(window, 0, h).h;
  int16_t top = int16_t(bar.top + 12);
  return Rect{top, int16_t(x - 4), int16_t(top + 11), int16_t(x + 4)};
}

void DrawSpacingNumber(const Rect& bar, bool lineSpacing, Handle ruler) {
  const RuleRecord* rule = RuleOf(ruler);
  if (!rule) return;
  int32_t value = lineSpacing ? rule->minLineHeight : rule->spaceAfter;
  // The number sits between the two wells of its pair. On a bar at left 0 the line spacing box
  // runs from 165 to 183, just short of tool 9 at 184.
  Rect box = MakeToolRect(bar, lineSpacing ? 8 : 10);
  box.left = int16_t(box.left + 11);
  box.right = int16_t(box.left + 18);
  gfx::EraseRect(box);
  char text[16];
  // Whole points are shown and the fraction dropped: 3200 units are 12.5 points and read 12.
  std::snprintf(text, sizeof text, "%ld", long(value / kPoint));
  // Both globals are shared with other code, so they are set for the measuring and drawing of the
  // number and put back at the end.
  int16_t saveRecalcing = Recalcing;
  bool saveFull = NeedFullText;
  Recalcing = 1;
  NeedFullText = true;
  gfx::TextFont(kNumberFont);
  gfx::TextSize(kNumberSize);
  gfx::TextFace(0);
  int16_t width = txt::TextWidth(text, 0, int16_t(std::strlen(text)));
  gfx::MoveTo(box.left + (box.right - box.left - width) / 2, box.top + 8);
  txt::DrawText(text, 0, int16_t(std::strlen(text)));
  gfx::TextFont(0);
  gfx::TextSize(0);
  Recalcing = saveRecalcing;
  NeedFullText = saveFull;
}

void DrawRulerTools(WindowRef window, const Rect& bar, TxHandle tx) {
  if (!IsValidHdl(tx)) return;
  // A copy, so the drawing below does not depend on the record's block staying where it is.
  TxRecord rec = **tx;
  const gfx::OwnedRgn ownedSaved = gfx::NewOwnedRgn();
  const RgnHandle saved = ownedSaved.Get();
  gfx::GetClip(saved);
  const gfx::OwnedRgn ownedClip = gfx::NewOwnedRgn();
  const RgnHandle clip = ownedClip.Get();
  gfx::RectRgn(clip, bar);
  // The bar is cut with the clip already in force, so drawing never reaches beyond what the caller
  // allowed; the saved clip returns at the end.
  gfx::SectRgn(clip, saved, clip);
  gfx::SetClip(clip);
  gfx::EraseRect(bar);
  bool bullet = rec.flags & kTxBullet;
  if (gfx::PicHandle pic = res::Get(FourCC("PICT"), bullet ? kBulletToolsPicture : kToolsPicture)) {
    Rect frame = gfx::GetPictureFrame(pic);
    Rect dst{bar.top, bar.left, int16_t(bar.top + frame.bottom - frame.top), int16_t(bar.left + frame.right - frame.left)};
    gfx::DrawPicture(pic, dst);
  }
  // The bullet tools have a picture of their own, and no alignment well is marked on it.
  if (!bullet) {
    if (window) SendWindowMessage(window, 109, 0);
    static const int16_t kAlignTool[4] = {4, 5, 6, 7};
    // Shifted down by 6, the alignment field is an index from 0 to 3 into the wells, so tools 4 to
    // 7 must stand in the order of its values.
    gfx::InvertRect(MakeToolRect(bar, kAlignTool[(rec.flags & kTxAlignMask) >> 6]));
  }
  DrawSpacingNumber(bar, true, Handle(rec.ruler));
  DrawSpacingNumber(bar, false, Handle(rec.ruler));
  gfx::MoveTo(bar.left, bar.top + kRulerToolsHeight);
  gfx::LineTo(bar.right - 1, bar.top + kRulerToolsHeight);
  gfx::SetClip(saved);
}

void DrawRulerGrid(WindowRef window, const Rect& bar, int16_t passOn, int32_t origin, bool inches) {
  gfx::EraseRect(bar);
  gfx::MoveTo(bar.left, bar.top + 11);
  gfx::LineTo(bar.right - 1, bar.top + 11);
  gfx::MoveTo(bar.left, bar.top + 22);
  gfx::LineTo(bar.right - 1, bar.top + 22);
  RulerDrawRec r = MakeRulerDrawRec(window);
  // The bar's own units and scale, whatever the window's rulers show.
  RulerScale scale = RulerScaleOf(inches ? kUnitsInches : kUnitsCentimetres);
  r.ticks = scale.ticks;
  r.thickness = 11;
  r.zoomedOut = r.zoomedOutFlag = 0;
  // One inch is 72 points of 256 units, 18432; one centimetre is 72 / 2.54 points, rounded to
  // 7257.
  int32_t step = inches ? 18432 : 7257;
  // Starts at the last whole unit before the update area instead of at the origin. With inches,
  // origin 0 and the update area's left at 40000, steps is 2, hStart is 36864 + 1024 and the first
  // label is 2.
  int32_t steps = (LUpdateRect.left - origin) / step;
  r.hStart = origin + steps * step + 4 * kPoint;
  r.major = step;
  r.labelNumber = int16_t(steps);
  r.rulerRect = bar;
  r.horizontal = 1;
  // A passOn of 0 counts as 1.
  r.multiplier = passOn ? passOn : 1;
  gfx::TextFont(kNumberFont);
  gfx::TextSize(kNumberSize);
  gfx::TextFace(0);
  const gfx::OwnedRgn saved = gfx::NewOwnedRgn();
  gfx::GetClip(saved.Get());
  gfx::ClipRect(bar);
  DrawTopRuler(window, &r);
  gfx::SetClip(saved.Get());
  gfx::TextFont(0);
  gfx::TextSize(0);
}

// A kind outside 0 to 8 draws nothing; kItem turns the others into the number of their icon, which
// is not in the order of the kinds.
void DrawRulerControl(WindowRef window, int32_t v, int32_t h, const Rect& bar, int16_t kind) {
  static const int16_t kItem[9] = {1, 2, 3, 4, 7, 5, 6, 8, 9};
  if (kind < 0 || kind > 8) return;
  Point at = ToLocal(window, v, h);
  Point where{int16_t(at.v), int16_t(at.h - 4 - (kind == kRightIndentMarker ? 1 : 0))};
  // A marker standing on the bar's left edge has its icon begin 4 pixels before it. Without the
  // wider rectangle it would vanish there.
  Rect widened{bar.top, int16_t(bar.left - 4), bar.bottom, bar.right};
  if (!InRect(where, widened)) return;
  PlotTinySICN(kMarkerIcons, kItem[kind], where, 8, 8);
}

// The left indent and the tabs are measured from the frame's left edge, the right indent inwards
// from its right edge, and the first indent from the left indent, so a hanging first line has a
// negative value.
void DrawRuleControls(WindowRef window, const Rect& bar, Handle ruler, const LargeRect& frame) {
  const RuleRecord* rule = RuleOf(ruler);
  if (!rule) return;
  int32_t row = RowOf(window, bar);
  gfx::PenMode(gfx::srcOr);
  DrawRulerControl(window, row, frame.left + rule->leftIndent, bar, kLeftIndentMarker);
  DrawRulerControl(window, row, frame.right - rule->rightIndent, bar, kRightIndentMarker);
  DrawRulerControl(window, row, frame.left + rule->firstIndent + rule->leftIndent, bar, kFirstIndentMarker);
  int16_t count = 0;
  const TabRecord* tabs = TabsOf(ruler, &count);
  for (int16_t i = 0; i < count; i++) DrawRulerControl(window, row, frame.left + int32_t(tabs[i].position), bar, tabs[i].kind);
  gfx::PenNormal();
}

void DrawRuleLevels(WindowRef, const Rect&, Handle, const LargeRect&) {}

int16_t ClickAlignBoxes(WindowRef window, const Rect& bar) {
  Point mouse;
  ev::GetGlobalMouse(&mouse);
  mouse = win::GlobalToLocal(window, mouse);
  for (int16_t tool = 4; tool <= 7; tool++) {
    Rect box = MakeToolRect(bar, tool);
    if (!InRect(mouse, box)) continue;
    // RectButton must answer 2 for the click to count; any other answer gives 0, the same as a
    // click outside the wells.
    return RectButton(mouse, box, nullptr, 0) == 2 ? ToolWells[tool] : 0;
  }
  return 0;
}

// The old alignment is cleared first. Codes 96, 112 and 128 set theirs; any other, 80 for tool 4
// or 0 for no tool, leaves the bits clear.
void SetAlignFromTool(int16_t code, uint16_t* flags) {
  *flags = uint16_t(*flags & ~kTxAlignMask);
  if (code == 128) *flags |= kTxAlignFull;
  else if (code == 112) *flags |= kTxAlignRight;
  else if (code == 96) *flags |= kTxAlignCentre;
}

// Changes the value by one point, down for tools 8 and 10, up for 9 and 11. A step down needs a
// whole point to take: 3072 becomes 2816, but 200 stays 200, so the value never turns negative by
// it.
void UpdateNumbers(int16_t tool) {
  RuleRecord* rule = RuleOf(LocalRuler);
  if (!rule) return;
  bool lineSpacing = tool == 8 || tool == 9;
  int32_t* value = lineSpacing ? &rule->minLineHeight : &rule->spaceAfter;
  if (tool == 8 || tool == 10) {
    if (*value >= kPoint) *value -= kPoint;
  } else {
    *value += kPoint;
  }
  DrawSpacingNumber(LocalRulerBound, lineSpacing, LocalRuler);
}

int16_t ClickLineParaBoxes(WindowRef window, const Rect& bar, Handle ruler) {
  // The button's action receives just one number, the tool, so the ruler and the bar reach
  // UpdateNumbers through these variables. They must be set before RectButton runs.
  LocalRuler = ruler;
  LocalRulerBound = bar;
  Point mouse;
  ev::GetGlobalMouse(&mouse);
  mouse = win::GlobalToLocal(window, mouse);
  int16_t answer = 0;
  for (int16_t tool = 8; tool <= 11; tool++) {
    Rect box = MakeToolRect(bar, tool);
    if (!InRect(mouse, box)) continue;
    RectButton(mouse, box, [](intptr_t t) { UpdateNumbers(int16_t(t)); }, tool);
    // Waits for the release, so that the position read next is where the button came up.
    while (ev::StillDown()) {
    }
    Point up;
    ev::GetGlobalMouse(&up);
    // Steps already made stay in the ruler even when the mouse is released outside the well; the
    // answer is then 0 all the same.
    answer = InRect(win::GlobalToLocal(window, up), box) ? ToolWells[tool] : 0;
    break;
  }
  // Cleared so that the handle is not kept beyond the click.
  LocalRuler = nullptr;
  return answer;
}

// Pulls a new tab out of its well. The answer is the tab's kind, 0 to 3, or -1, and position is
// written only with a kind. It is a large coordinate, not yet measured from the frame as stored
// tabs are.
int16_t ClickTabBoxes(WindowRef window, Point mouse, const Rect& bar, int32_t* position) {
  // The bar passed in is that of the tools; the markers live one tools height further down, so the
  // drag gets that rectangle.
  Rect ruler{int16_t(bar.top + kRulerToolsHeight), bar.left, int16_t(bar.bottom + kRulerToolsHeight), bar.right};
  for (int16_t tool = 0; tool <= 3; tool++) {
    Rect box = MakeToolRect(bar, tool);
    if (!InRect(mouse, box)) continue;
    gfx::InvertRect(box);
    LargePoint from;
    LocalToLarge(window, Point{int16_t(box.top + 1), int16_t(box.left + 4)}, &from);
    RulerDragRec d{};
    d.window = window;
    d.kind = tool;
    LocalToLarge(window, mouse, &d.mouseStart);
    d.bar = ruler;
    d.position = from;
    d.pin = LargeRect{ToLargeV(window, int16_t(bar.top + 18)), ToLargeH(window, bar.left) + 4 * kPoint,
                      ToLargeV(window, int16_t(bar.top + 60)), ToLargeH(window, bar.right)};
    d.vertical = true;
    bool moved = DragRulerControl(&d);
    gfx::InvertRect(box);
    // The tab counts only when it was let go near the marker row; a plain click on the well leaves
    // it too far away.
    if (moved && !d.draggedOff) {
      *position = d.position.h;
      return tool;
    }
  }
  return -1;
}

// Finds the marker under the mouse, drags it and writes the new measure into the ruler, true when
// something changed. Indents are tried before tabs, so an indent marker wins over a tab at the
// same place.
bool ClickToolControls(WindowRef window, Point mouse, const Rect& bar, Handle ruler, const LargeRect& frame) {
  RuleRecord* rule = RuleOf(ruler);
  if (!rule) return false;
  bool setUp = SetupDrawing(window, false) != 0;
  int32_t row = RowOf(window, bar);
  int32_t pinLeft = ToLargeH(window, bar.left) + 4 * kPoint, pinRight = frame.right;
  bool changed = false;
  // The values before the drag, used for the hit boxes and to tell afterwards whether the marker
  // moved.
  RuleRecord r = *rule;
  Rect leftBox = GetRulerControlBound(window, bar, frame.left + r.leftIndent);
  // The two left markers may stand at the same h, so the left indent takes the upper part, 12 to
  // 18 below the bar's top, and the first line the lower, 17 to 23. In the shared row of pixels
  // the left indent wins.
  leftBox.bottom = int16_t(leftBox.bottom - 5);
  Rect firstBox = GetRulerControlBound(window, bar, frame.left + r.firstIndent + r.leftIndent);
  firstBox.top = int16_t(firstBox.top + 5);
  Rect rightBox = GetRulerControlBound(window, bar, frame.right - r.rightIndent);
  if (InRect(mouse, leftBox)) {
    RulerDragRec d = Drag(window, bar, kLeftIndentMarker, mouse, row, frame.left + r.leftIndent, pinLeft, pinRight, false);
    if (d.position.h != frame.left + r.leftIndent) {
      int32_t left = d.position.h - frame.left;
      // Looked up again, as the block may have moved during the drag.
      rule = RuleOf(ruler);
      // This must come before leftIndent is overwritten, whose old value it needs. Moving the left
      // indent from 5120 to 7680 takes a first indent of 0 to -2560, and their sum stays 5120.
      rule->firstIndent -= left - rule->leftIndent;   // the first line stays where it was
      rule->leftIndent = left;
      changed = true;
    }
  } else if (InRect(mouse, firstBox)) {
    RulerDragRec d = Drag(window, bar, kFirstIndentMarker, mouse, row, frame.left + r.firstIndent + r.leftIndent,
                          pinLeft, pinRight, false);
    if (d.position.h != frame.left + r.firstIndent + r.leftIndent) {
      RuleOf(ruler)->firstIndent = d.position.h - frame.left - r.leftIndent;
      changed = true;
    }
  } else if (InRect(mouse, rightBox)) {
    RulerDragRec d = Drag(window, bar, kRightIndentMarker, mouse, row, frame.right - r.rightIndent, pinLeft, pinRight, false);
    if (d.position.h != frame.right - r.rightIndent) {
      RuleOf(ruler)->rightIndent = frame.right - d.position.h;
      changed = true;
    }
  } else {
    int16_t count = 0;
    TabRecord* tabs = TabsOf(ruler, &count);
    for (int16_t i = 0; i < count; i++) {
      int32_t x = frame.left + int32_t(tabs[i].position);
      if (!InRect(mouse, GetRulerControlBound(window, bar, x))) continue;
      // A tab stays 2 points clear of its neighbours, which keeps the list in order: between tabs
      // at 36 and 108 points it can go from 38 to 106. The first and last are held by the bar
      // instead.
      int32_t low = i > 0 ? frame.left + int32_t(tabs[i - 1].position) + kTabGap : pinLeft;
      int32_t high = i + 1 < count ? frame.left + int32_t(tabs[i + 1].position) - kTabGap : ToLargeH(window, bar.right);
      RulerDragRec d = Drag(window, bar, tabs[i].kind, mouse, row, x, low, high, true);
      if (d.draggedOff) {
        TXRemoveTab(ruler, i);
        changed = true;
      } else if (d.position.h != x) {
        // The tabs are fetched anew after the drag, and the large coordinate is turned back into a
        // distance from the frame.
        TabsOf(ruler, &count)[i].position = uint32_t(d.position.h - frame.left);
        changed = true;
      }
      // One tab a click; after a removal, tabs and count would no longer fit the ruler either.
      break;
    }
  }
  // Undone only when SetupDrawing answered that it had set something up.
  if (setUp) CleanupDrawing();
  return changed;
}

// The caller fills in all but draggedOff. On return position is where the marker ended, and the
// answer tells whether that differs from the start, so a marker brought back to its place reports
// no change.
bool DragRulerControl(RulerDragRec* drag) {
  WindowRef window = drag->window;
  LargePoint start = drag->position;
  int32_t row = RowOf(window, drag->bar);
  // In this mode a second drawing at the same place takes the first away, so each move draws the
  // marker at the old place and then at the new one.
  gfx::PenMode(gfx::srcXor);
  auto pin = [&](LargePoint p) {
    p.h = std::max(drag->pin.left, std::min(drag->pin.right, p.h));
    p.v = drag->vertical ? std::max(drag->pin.top, std::min(drag->pin.bottom, p.v)) : start.v;
    return p;
  };
  while (ev::StillDown()) {
    Point mouse;
    ev::GetGlobalMouse(&mouse);
    LargePoint now;
    LocalToLarge(window, win::GlobalToLocal(window, mouse), &now);
    // Measured from where the mouse went down, not from the last step, so a marker grabbed off
    // centre keeps its distance and, after running into the pin, falls in with the mouse again.
    LargePoint next = pin(LargePoint{start.v + now.v - drag->mouseStart.v, start.h + now.h - drag->mouseStart.h});
    if (next.v != drag->position.v || next.h != drag->position.h) {
      DrawRulerControl(window, drag->position.v, drag->position.h, drag->bar, drag->kind);
      DrawRulerControl(window, next.v, next.h, drag->bar, drag->kind);
      drag->position = next;
    }
  }
  // Takes the moving image away, whether the marker was dropped on the row or pulled off.
  DrawRulerControl(window, drag->position.v, drag->position.h, drag->bar, drag->kind);
  // Eight points, 2048 units, above or below the row count as off. A horizontal drag that starts
  // on the row cannot get there.
  drag->draggedOff = std::abs(drag->position.v - row) >= kOffRow;
  if (!drag->draggedOff) {
    // A marker dropped near the row snaps to it and is drawn for good in the mode DrawRuleControls
    // uses.
    drag->position.v = row;
    gfx::PenMode(gfx::srcOr);
    DrawRulerControl(window, row, drag->position.h, drag->bar, drag->kind);
  }
  gfx::PenNormal();
  return drag->position.h != start.h || drag->position.v != start.v;
}
