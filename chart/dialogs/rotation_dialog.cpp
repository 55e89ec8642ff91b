// The rotation and perspective dialog (see rotation_dialog.h).
#include "chart/dialogs/rotation_dialog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/cube_diagrams.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/dialogs/options_3d_shared.h"
#include "chart/engine/format_list.h"
#include "chart/engine/options_3d.h"
#include "chart/kinds/3d/dialog_lines.h"
#include "drawkit/small_icons.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "foundation/uitools.h"
#include "foundation/unitext.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/memory/procs.h"
#include "platform/resources/resources.h"
#include "platform/text/port_text.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"

namespace {

// Edits a chart's elevation, rotation, perspective and vanishing point over a wire cube that
// previews them. Counter steps, typed numbers and slider drags store a clamped value and then call
// Cube, which projects whatever the counters hold; when the projection fails they put the earlier
// value back. The arrow buttons take the same path through the counter kit. RotationDialog sets
// the window and the shown status before DoDialog runs, and InitRotationDialog sets the item list
// and the bad-values flag, so this state belongs to one open dialog at a time. SaveRotationDialog
// writes the stored record and refuses while the flag is set.
WindowRef stc_currentChartWindow = 0;
// Handed by address to OptionShow and ForgetShowWhenUntouched, and returned by RotationDialog when
// DoDialog ends with 2.
int16_t stc_shownStatus = 0;
// The open dialog's list, kept for StepArrow, which is called with an item number alone. Set at
// init and emptied at dispose.
DialogItemListH stc_theDialogSpec;
// 1 after the stored settings or a change failed to project. The next change that does project
// clears it; plain redraws leave it as it is.
int16_t stc_badValues = 0;

// Declared early because CubeDraw calls it ahead of its definition.
int16_t ProjectAndDraw(DialogItemListH items, bool report);

constexpr int16_t kStoreFailed = 8;
constexpr OSType kSignature = FourCC("4010");
// kStep is both the increment given to every counter and the amount the step procedures add.
// kTicks is the number of marks on either ruler; the scales put a label at every second mark,
// which makes seven.
constexpr int16_t kStep = 5, kTicks = 13;
const RGBColor kCubeBack{62192, 62192, 62192};

struct Range {
  double low, high;
};
// The limits of each counter: degrees for the two angles, and 0 to 100 for an item not named here,
// which serves the three vanishing point percentages.
Range RangeOf(int16_t item) {
  switch (item) {
    case kRTElevation: return {-90, 90};
    case kRTRotation: return {0, 360};
    case kRTPerspective: return {20, 100};
    default: return {0, 100};
  }
}
// Returns by value on purpose: std::clamp gives back a reference, which may point at one of the
// temporary ranges. An elevation of 88 stepped up by 5 gives 93 and comes back as 90.
double Clamp(int16_t item, double v) { return std::clamp(v, RangeOf(item).low, RangeOf(item).high); }

double Held(DialogItemListH items, int16_t item) { return CounterHeld(items, item); }
// Changes the held number only. The typing handlers use it so that the text under the user's
// cursor is not rewritten at each key.
void Hold(DialogItemListH items, int16_t item, double v) { HoldCounter(items, item, v); }
// The value and the field's text.
void Put(DialogItemListH items, int16_t item, double v) { SetCounterValue(items, item, &v); }

// A positive d moves all four sides inward by d pixels.
Rect Inset(Rect r, int d) {
  return Rect{int16_t(r.top + d), int16_t(r.left + d), int16_t(r.bottom - d), int16_t(r.right - d)};
}

// The slider of an angle counter shows its value, slider 19 backwards.
void UpdatePointer(DialogItemListH items, double value, int16_t sliderItem) {
  DialogItem* it = ItemOf(items, sliderItem);
  // The item's control pointer is filled in near the end of InitRotationDialog, so before that the
  // slider is left alone.
  if (!it || !it->control) return;
  const int32_t v = int32_t(std::trunc(value));
  // The rotation slider runs the other way: a rotation of 90 sets the control to 270. Fractions
  // are cut off first, so 12.7 shows as 12. RotationActionProc does the reverse conversion and
  // must stay in step with this.
  ctl::SetControlValue(it->control, sliderItem == kRTRotationSlider ? 360 - v : v);
  ctl::DrawOneControl(it->control);
}
// Any item but the elevation counter gives the rotation slider, so this is only meant for the two
// angle counters.
int16_t SliderOf(int16_t counter) { return counter == kRTElevation ? kRTElevationSlider : kRTRotationSlider; }

// Projects and draws in the dialog window's port, then puts the caller's port back whether or not
// it worked. The result is 1 when the settings project and 0 when they do not, and callers use the
// 0 to undo their change.
int16_t Cube(DialogItemListH items) {
  gfx::Port saved = gfx::GetPort();
  if (WindowRef w = (*items)->window) gfx::SetPort(win::GetWindowPort(w));
  const int16_t ok = DrawRotatedCube(items);
  gfx::SetPort(saved);
  return ok;
}

// --- step procedures -------------------------------------------------------------------

void IncrementCounterPointer(DialogItemListH items, int16_t item, int16_t direction) {
  // Read before the field is overwritten, as this is the value to return to if the cube cannot be
  // projected.
  const double old = Held(items, item);
  // The value stops at the ends of the range and does not wrap: a rotation of 358 stepped up
  // becomes 360, not 3.
  Put(items, item, Clamp(item, old + kStep * direction));
  UpdatePointer(items, Held(items, item), SliderOf(item));
  if (!Cube(items)) Put(items, item, old);
}

// The step for counters without a slider: store the clamped value, try the cube, and put the old
// value and its text back if it does not project.
void IncrementValue(DialogItemListH items, int16_t item, int16_t direction) {
  const double old = Held(items, item);
  Put(items, item, Clamp(item, old + kStep * direction));
  if (!Cube(items)) Put(items, item, old);
}
void IncrementVanishingPoint(DialogItemListH items, int16_t item, int16_t direction) {
  IncrementValue(items, item, direction);
}
void IncrementPerspectiveRatio(DialogItemListH items, int16_t item, int16_t direction) {
  IncrementValue(items, item, direction);
}

// --- typing ------------------------------------------------------------------------------

bool Typed(DialogItemListH items, int16_t item, double* v) {
  // Brings the item's text up to date first, since the lines below read it from the item and not
  // from the field on screen.
  SaveTextItem(items, item);
  DialogItem* it = ItemOf(items, item);
  // The first byte of the text is its length. An empty field gives false, so the counter keeps its
  // last value while the user clears it to type another.
  if (!it || it->text[0] == 0) return false;
  // Built from the length byte, with the characters starting at index 1. Text that does not scan
  // as a number also gives false.
  return ScanNumberText(std::string(reinterpret_cast<const char*>(it->text + 1), it->text[0]), v);
}

// Runs on key-up in an angle field. The slider and the held value take the clamped number while
// the text stays as typed: 400 in the rotation field holds 360 and moves the slider to 0.
void ElevationRotationTextAdjust(DialogItemListH items, int16_t item) {
  const double remembered = Held(items, item);
  double v = 0;
  if (!Typed(items, item, &v)) return;
  v = Clamp(item, v);
  UpdatePointer(items, v, SliderOf(item));
  Hold(items, item, v);
  if (!Cube(items)) Hold(items, item, remembered);
}

// Key-up for the perspective and vanishing point fields. A 5 typed in the perspective field on the
// way to 50 holds 20 for the moment, because the range starts there. If the cube does not project,
// Put brings back both the earlier number and its text.
void ValueTextAdjust(DialogItemListH items, int16_t item) {
  const double remembered = Held(items, item);
  double v = 0;
  if (!Typed(items, item, &v)) return;
  Hold(items, item, Clamp(item, v));
  if (!Cube(items)) Put(items, item, remembered);
}
void VanishingPointTextAdjust(DialogItemListH items, int16_t item) { ValueTextAdjust(items, item); }
void PerspectiveRatioTextAdjust(DialogItemListH items, int16_t item) { ValueTextAdjust(items, item); }

// --- counter clicks --------------------------------------------------------------------

int16_t ElevationRotationCounterClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  CounterClick(items, item, click);
  // The slider follows only when the counter's content passes its check.
  if (CheckCounter(items, item)) UpdatePointer(items, Held(items, item), SliderOf(item));
  // The cube is drawn from the held values whatever the check said, and the click counts as
  // handled even if the projection fails.
  Cube(items);
  return 1;
}
int16_t ValueCounterClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  CounterClick(items, item, click);
  Cube(items);
  return 1;
}
int16_t VanishingPointCounterClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  return ValueCounterClick(items, item, click);
}
int16_t PerspectiveRatioCounterClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  return ValueCounterClick(items, item, click);
}

// --- arrow buttons -----------------------------------------------------------------------

// The four arrows: small-icon buttons that step their counter by one step
// at the press and again while they are held (after the key threshold).
struct ArrowButton {
  // The button's item, its small icon, the counter it steps and the sign of the step, which the
  // step procedure multiplies by kStep.
  int16_t item, icon, counter, direction;
};
constexpr ArrowButton kArrows[] = {{kRTElevationUp, 4014, kRTElevation, 1},
                                   {kRTElevationDown, 4015, kRTElevation, -1},
                                   {kRTRotationUp, 4016, kRTRotation, 1},
                                   {kRTRotationDown, 4017, kRTRotation, -1}};

// A null update rectangle means draw without testing. Declared here because ArrowDraw needs it
// before its definition.
bool Meets(const Rect& r, const Rect* update);

// Null for an item that is not one of the four arrows; the callers check for it.
const ArrowButton* ArrowOf(int16_t item) {
  for (const ArrowButton& a : kArrows)
    if (a.item == item) return &a;
  return nullptr;
}

void ArrowDraw(DialogItemListH items, int16_t item, const Rect* update) {
  const DialogItem* it = ItemOf(items, item);
  const ArrowButton* arrow = ArrowOf(item);
  if (!it || !arrow || !Meets(it->rect, update)) return;
  DrawSICN(arrow->icon, Point{it->rect.top, it->rect.left}, 1);
  // Leaves a normal pen for whatever is drawn next.
  gfx::PenNormal();
}

// One step of the arrow's counter, as its little arrows step it: the counter
// is clicked (its text selected), then stepped through the counter kit.
void StepArrow(int16_t item) {
  DialogItemListH items = stc_theDialogSpec;
  const ArrowButton* arrow = ArrowOf(item);
  // The list is checked because this is called back from button tracking and relies on the file's
  // state, not on an argument.
  if (!IsValidHdl(items) || !arrow) return;
  (*items)->changed = 1;
  // There is no mouse position inside the counter to pass on, hence the null click.
  CounterClick(items, arrow->counter, nullptr);
  SelectTextItem(items, arrow->counter, true);
  // The counter kit runs the step procedure set by InstallCounter, here IncrementCounterPointer,
  // so the slider and the cube follow. The up arrow takes an elevation of 30 to 35.
  IncCounter(items, arrow->counter, arrow->direction);
}

int16_t ArrowClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  const DialogItem* it = ItemOf(items, item);
  const ArrowButton* arrow = ArrowOf(item);
  if (!it || !arrow || !click) return 0;
  // A copy, so that tracking does not hold a pointer into the item list while StepArrow is
  // changing items.
  const Rect button = it->rect;
  FakeSICNButton(Point{int16_t(click->where.v), int16_t(click->where.h)}, &button, arrow->icon, StepArrow, item);
  return 1;
}

// Shows the settings on the chart without closing the dialog, by giving OptionShow the same save
// procedure that OK uses.
int16_t RotationShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  return OptionShow(items, SaveRotationDialog, stc_currentChartWindow, &stc_shownStatus, 0);
}

// --- rulers and scales --------------------------------------------------------------------

bool Meets(const Rect& r, const Rect* update) { return !update || Intersect(r, *update); }

void ElevationRulerDraw(DialogItemListH items, int16_t item, const Rect* update) {
  const DialogItem* it = ItemOf(items, item);
  if (!it || !Meets(it->rect, update)) return;
  const Rect r = it->rect;
  gfx::PenNormal();
  for (int i = 1; i <= kTicks; i++) {
    const int y = r.top + 10 * i;
    // Marks 1, 7 and 13 span the full width, the other odd marks the right half and the even ones
    // the right quarter. They are 10 pixels apart, from 10 to 130 below the top.
    const int from = i == 1 || i == 7 || i == 13 ? r.left : i % 2 ? (r.left + r.right) / 2
                                                                  : r.left + 3 * (r.right - r.left) / 4;
    gfx::MoveTo(from, y);
    // The right edge of a rectangle lies outside it, so the last pixel to draw is right - 1.
    gfx::LineTo(r.right - 1, y);
  }
}

void RotationRulerDraw(DialogItemListH items, int16_t item, const Rect* update) {
  const DialogItem* it = ItemOf(items, item);
  if (!it || !Meets(it->rect, update)) return;
  const Rect r = it->rect;
  gfx::PenNormal();
  // Draws the right, bottom and left sides in one run and leaves the top open, where the marks
  // begin.
  gfx::MoveTo(r.right - 1, r.top), gfx::LineTo(r.right - 1, r.bottom - 1);
  gfx::LineTo(r.left, r.bottom - 1);
  gfx::LineTo(r.left, r.top);
  for (int i = 1; i <= kTicks; i++) {
    const int x = r.left + 12 * i;
    // The same long, half and quarter pattern as the upright ruler, but hanging from the top and
    // 12 pixels apart, from 12 to 156.
    const int to = i == 1 || i == 7 || i == 13 ? r.bottom - 1 : i % 2 ? (r.top + r.bottom) / 2
                                                                      : r.top + (r.bottom - r.top) / 4;
    gfx::MoveTo(x, r.top);
    gfx::LineTo(x, to);
  }
}

// Switches the port to the small label font for as long as the object lives and puts the old font,
// size and face back when it goes. It must be declared before the labels are drawn, in the same
// port.
struct PortText {
  PortText() {
    gfx::PortRec* p = gfx::GetPortRec(gfx::GetPort());
    if (p) font = p->txFont, size = p->txSize, face = p->txFace;
    gfx::TextFont(IntlSmallFont());
    gfx::TextSize(IntlSmallFontSize());
    gfx::TextFace(0);
  }
  ~PortText() {
    gfx::TextFont(font);
    gfx::TextSize(size);
    gfx::TextFace(face);
  }
  int font = 0, size = 0, face = 0;
};

void DrawScaleLabel(int16_t list, int16_t index, const Rect& box, double rotation) {
  const std::string text = res::GetIndexedString(list, index);
  txt::TextBoxOptions options{};
  // Without wrapping, a label may run past its box, which the elevation scale depends on.
  options.bits = txt::kBoxFontFallback | txt::kBoxDoNotWrap;
  if (rotation != 0) {
    options.bits |= txt::kBoxRotate;
    options.rotation = rotation;
  }
  txt::DrawTextBoxInPort(text.data(), text.size(), box, &options, nullptr);
}

void ElevationScaleDraw(DialogItemListH items, int16_t item, const Rect* update) {
  const DialogItem* it = ItemOf(items, item);
  if (!it || !Meets(it->rect, update)) return;
  gfx::EraseRect(it->rect);
  PortText text;
  for (int16_t i = 1; i <= 7; i++) {
    // The first box starts 3 pixels down and is 14 high, so its middle is at 10, the offset of the
    // ruler's first mark. The step of 20 is two marks.
    const int16_t top = int16_t(it->rect.top - 17 + 20 * i);
    // The strings are taken from the last to the first, string 7 at the top and string 1 at the
    // bottom. The box has no width; only its left edge places the text.
    DrawScaleLabel(kElevationScaleTexts, int16_t(8 - i),
                   Rect{top, int16_t(it->rect.left + 4), int16_t(top + 14), int16_t(it->rect.left + 4)}, 0);
  }
}

// Each label is turned about the middle of its box: a box as long as the
// label's column is high and one line deep, centred on the tick below the
// label's place, reads upward from the item's bottom.
void RotationScaleDraw(DialogItemListH items, int16_t item, const Rect* update) {
  const DialogItem* it = ItemOf(items, item);
  if (!it || !Meets(it->rect, update)) return;
  gfx::EraseRect(it->rect);
  PortText text;
  const int16_t bottom = int16_t(it->rect.bottom - 2);
  for (int16_t i = 1; i <= 7; i++) {
    // The first box runs from 5 to 19, so its middle is at 12, the offset of the ruler's first
    // mark; 24 is two marks. A change to the ruler's spacing must be made here as well.
    const int16_t left = int16_t(it->rect.left - 19 + 24 * i), right = int16_t(left + 14);
    const int16_t middle = int16_t((left + right) / 2), height = int16_t(bottom - it->rect.top);
    // With the item's top at 40 and bottom at 102, bottom is 100, height 60 and centreV 70. The
    // unturned box is then 60 wide and 63 to 77 deep, and after a quarter turn it fills 40 to 100.
    const int16_t centreV = int16_t(bottom - height / 2);
    // The unturned box: height wide, 14 deep, both centred on the turning point.
    const Rect box{int16_t(centreV - 7), int16_t(middle - height / 2), int16_t(centreV + 7),
                   int16_t(middle + height / 2)};
    // String 7 stands at the left and string 1 at the right.
    DrawScaleLabel(kRotationScaleTexts, int16_t(8 - i), box, 90);
  }
}

void CubeDraw(DialogItemListH items, int16_t item, const Rect* update) {
  const DialogItem* it = ItemOf(items, item);
  if (!it || !Meets(it->rect, update)) return;
  gfx::PenNormal();
  const bool active = !(it->flags & kItemDisabled);
  // The frame is a lighter grey when the item is disabled, with a white line just inside it.
  gfx::RGBForeColor(active ? RGBColor{0x8000, 0x8000, 0x8000} : RGBColor{0xC000, 0xC000, 0xC000});
  gfx::FrameRect(it->rect);
  gfx::RGBForeColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  gfx::FrameRect(Inset(it->rect, 1));
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  // Comes after the frame; it erases only from 11 pixels inward, so both frame lines survive.
  // Passing false keeps a redraw from raising an alert.
  ProjectAndDraw(items, false);
}

// Sets up one counter with its limits, its step and its three handlers. The step procedure goes in
// as a procedure reference, while click and key handlers are installed on the item.
void InstallCounter(DialogItemListH items, int16_t item, double value, ItemClickProc click, ItemKeyUpProc key,
                    CounterStepProc step) {
  const Range range = RangeOf(item);
  double maximum = range.high, minimum = range.low, increment = kStep;
  SetCatPlacementCounter(items, &value, &maximum, &minimum, &increment, item);
  SetCounterInc(items, item, &increment, procs::RefOf(step));
  InstallClick(items, item, click);
  InstallKeyUp(items, item, key);
}

// The list a control carries as its reference.
DialogItemListH ListOf(ControlRef control) {
  // The control carries the list's handle as a 32-bit number, put there by InitRotationDialog. A
  // number that is no longer a valid handle gives an empty list, which the caller must test.
  DialogItemListH list(Handle(uint32_t(ctl::GetControlReference(control))));
  return IsValidHdl(list) ? list : DialogItemListH();
}

}  // namespace

int16_t DrawRotatedCube(DialogItemListH items) { return ProjectAndDraw(items, true); }

namespace {

// The cube from the counters' settings; a change (report set) also records
// whether they project and reports when they do not. Redrawing the window
// shows the same settings again and leaves the record alone (an alert from
// an update would only bring on another update).
int16_t ProjectAndDraw(DialogItemListH items, bool report) {
  const DialogItem* it = ItemOf(items, kRTCube);
  if (!it) return 0;
  gfx::PenState pen;
  gfx::GetPenState(&pen);
  RGBColor fore{}, back{};
  gfx::GetForeColor(&fore);
  gfx::GetBackColor(&back);
  gfx::PenNormal();
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  gfx::RGBBackColor(kCubeBack);
  // Has to run on both ways out after this point, or the caller would keep the cube's colours and
  // pen.
  auto restore = [&] {
    gfx::SetPenState(pen);
    gfx::RGBForeColor(fore);
    gfx::RGBBackColor(back);
  };
  tDialogLines3d lines{};
  lines.rect = Inset(it->rect, 14);
  // The values are clamped again here, since a counter click can bring one in without passing
  // through Clamp. Angles and perspective are cut to whole numbers.
  lines.tilt = int16_t(std::trunc(Clamp(kRTElevation, Held(items, kRTElevation))));
  lines.turn = int16_t(std::trunc(Clamp(kRTRotation, Held(items, kRTRotation))));
  lines.perspective = int16_t(std::trunc(Clamp(kRTPerspective, Held(items, kRTPerspective))));
  // Percent to fraction, so 50 becomes 0.5. Negative values are raised to 0, and there is no upper
  // limit at this point.
  lines.fraction[0].set(std::max(0.0, Held(items, kRTVanishX) / 100));
  lines.fraction[1].set(std::max(0.0, Held(items, kRTVanishY) / 100));
  lines.fraction[2].set(std::max(0.0, Held(items, kRTVanishZ) / 100));
  // Any result but 0 means the settings do not project. Nothing has been erased yet, so the
  // previous cube stays on screen.
  if (Get3dDialogLines(&lines) != 0) {
    if (report) {
      ShowError(kProjectionFailed, 0);
      stc_badValues = 1;
    }
    restore();
    return 0;
  }
  if (report) stc_badValues = 0;
  // Reaches 3 pixels beyond the rectangle given to the projection, so the overhang of the thick
  // pen is cleared too.
  gfx::EraseRect(Inset(it->rect, 11));
  // Entries 0 to 7 are the cube's corners and entry 8 is the projected vanishing point.
  const Point* c = lines.corners;
  auto edge = [&](int a, int b) {
    gfx::MoveTo(c[a].h, c[a].v);
    gfx::LineTo(c[b].h, c[b].v);
  };
  gfx::PenSize(3, 3);
  // The three edges that meet at corner 0 are drawn thick, which shows how the cube is turned.
  edge(3, 0), edge(0, 1), edge(0, 2);
  gfx::PenSize(1, 1);
  // The other nine of the twelve edges. With the three above, every corner has exactly three.
  static const int kThin[9][2] = {{2, 6}, {6, 3}, {3, 5}, {5, 4}, {4, 6}, {2, 7}, {7, 1}, {1, 5}, {7, 4}};
  for (const auto& e : kThin) edge(e[0], e[1]);
  // The eye spot at the projected vanishing point.
  const Point spot{int16_t(c[8].v - 4), int16_t(c[8].h - 4)};
  // The item's rectangle moves with the icon. A vanishing point at h 100 gives a left edge of 96
  // and a right edge of 111.
  if (DialogItem* eye = ItemOf(items, kRTEyeSpot))
    eye->rect = Rect{spot.v, spot.h, int16_t(spot.v + 15), int16_t(spot.h + 15)};
  // Adds the icon's dark pixels only, so cube lines under it stay visible. The mode is undone by
  // restore, which must therefore come after the icon.
  gfx::PenMode(gfx::srcOr);
  PlotSICN(kEyeSpotIcons, 1, spot);
  restore();
  return 1;
}

}  // namespace

void RotationActionProc(ControlRef control, int16_t) {
  DialogItemListH items = ListOf(control);
  if (!items) return;
  const int16_t item = int16_t(ctl::GetControlID(control).id);
  DialogItem* it = ItemOf(items, item);
  if (!it) return;
  if (it->type != kItemDefaultButton) (*items)->changed = 1;
  const int32_t value = ctl::GetControlValue(control);
  // 0 for a control that is not one of the two sliders; such a control has marked the dialog as
  // changed and does nothing more.
  const int16_t counter = item == kRTElevationSlider ? kRTElevation : item == kRTRotationSlider ? kRTRotation : 0;
  if (!counter) return;
  const double previous = Held(items, counter);
  // The rotation slider is read backwards, so a control value of 270 means 90 degrees.
  const double angle = Clamp(counter, counter == kRTElevation ? value : 360 - value);
  Put(items, counter, angle);
  if (!Cube(items)) Hold(items, counter, previous);
}

int16_t RotationDialog(int16_t level, WindowRef chartWindow) {
  gl_currentLevel = level;
  // Cleared on entry so that only this run of the dialog can set it.
  gl_thingsHaveChanged = 0;
  stc_currentChartWindow = chartWindow;
  gl_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  const int16_t r = DoDialog(InitRotationDialog, SaveRotationDialog, DisposeRotationDialog, kRotationDialog,
                             level != 1 ? 1 : 0, chartWindow, 14);
  if (r == 1) gl_thingsHaveChanged = 1;
  // DoDialog's 1 is passed on as a change, 2 gives whatever the Show button left in the status,
  // and any other result gives 0.
  return r == 1 ? 1 : r == 2 ? stc_shownStatus : 0;
}

int16_t InitRotationDialog(DialogItemListH items) {
  stc_theDialogSpec = items;
  stc_badValues = 0;
  InstallClick(items, 3, RotationShowButtonClick);
  InstallDraw(items, kRTElevationRuler, ElevationRulerDraw);
  InstallDraw(items, kRTElevationScale, ElevationScaleDraw);
  InstallDraw(items, kRTRotationRuler, RotationRulerDraw);
  InstallDraw(items, kRTRotationScale, RotationScaleDraw);
  InstallDraw(items, kRTCube, CubeDraw);
  for (const ArrowButton& arrow : kArrows) {
    InstallDraw(items, arrow.item, ArrowDraw);
    InstallClick(items, arrow.item, ArrowClick);
  }
  tOptions3d r{};
  // A result above 0 is a failure, and returning 0 tells the driver that the dialog could not be
  // set up.
  if (GetFormat(kOptions3dItem, 0, 0, &r, sizeof r) > 0) return 0;
  InstallCounter(items, kRTElevation, r.tilt, ElevationRotationCounterClick, ElevationRotationTextAdjust,
                 IncrementCounterPointer);
  InstallCounter(items, kRTRotation, r.turn, ElevationRotationCounterClick, ElevationRotationTextAdjust,
                 IncrementCounterPointer);
  // The vanishing point is stored as fractions and edited in percent: 0.25 shows as 25.
  // SaveRotationDialog divides by 100 again.
  InstallCounter(items, kRTVanishZ, r.centreFraction.z * 100, VanishingPointCounterClick, VanishingPointTextAdjust,
                 IncrementVanishingPoint);
  InstallCounter(items, kRTVanishX, r.centreFraction.x * 100, VanishingPointCounterClick, VanishingPointTextAdjust,
                 IncrementVanishingPoint);
  InstallCounter(items, kRTVanishY, r.centreFraction.y * 100, VanishingPointCounterClick, VanishingPointTextAdjust,
                 IncrementVanishingPoint);
  InstallCounter(items, kRTPerspective, r.perspective, PerspectiveRatioCounterClick, PerspectiveRatioTextAdjust,
                 IncrementPerspectiveRatio);
  // The eye spot where the stored settings put the vanishing point.
  if (const DialogItem* cube = ItemOf(items, kRTCube)) {
    // Projects once without drawing, only to place the eye spot item before the window is first
    // painted.
    tDialogLines3d lines{};
    lines.rect = Inset(cube->rect, 14);
    lines.tilt = int16_t(Held(items, kRTElevation));
    lines.turn = int16_t(Held(items, kRTRotation));
    lines.perspective = int16_t(Held(items, kRTPerspective));
    lines.fraction[0].set(Held(items, kRTVanishX) / 100);
    lines.fraction[1].set(Held(items, kRTVanishY) / 100);
    lines.fraction[2].set(Held(items, kRTVanishZ) / 100);
    if (Get3dDialogLines(&lines) == 0) {
      const Point p = lines.corners[8];
      // The same 15 pixel square as in ProjectAndDraw: 4 before the point and 11 after it. The two
      // must agree.
      if (DialogItem* eye = ItemOf(items, kRTEyeSpot))
        eye->rect = Rect{int16_t(p.v - 4), int16_t(p.h - 4), int16_t(p.v + 11), int16_t(p.h + 11)};
    } else {
      stc_badValues = 1;
    }
  }
  for (int16_t id : {kRTElevationSlider, kRTRotationSlider}) {
    ControlRef control = ItemControlByID(items, id);
    if (!control) return 0;
    // Lets RotationActionProc find the dialog, as it is given nothing but the control.
    ctl::SetControlReference(control, uint32_t(Handle(items).ref));
    ctl::SetControlAction(control, procs::RefOf(RotationActionProc));
    // A stored rotation of 30 starts the slider at 330.
    ctl::SetControlValue(control, id == kRTElevationSlider ? r.tilt : 360 - r.turn);
    // From here on UpdatePointer can move the slider.
    if (DialogItem* it = ItemOf(items, id)) it->control = control;
  }
  return 1;
}

int16_t SaveRotationDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  // The driver acts on the transfer item; an earlier dialog's value must not
  // decide for this one.
  gl_transferItem = 1;
  // Items 1 and 3, OK and Show, both store the settings; any other item cancels with the snapshot.
  if (item != 1 && item != 3) return OptionCancel(snapshot, stc_shownStatus);
  if (!CheckAllCounters(items)) return 0;
  tOptions3d r{};
  // The record is read again first, so that fields this dialog does not edit are written back
  // unchanged.
  if (GetFormat(kOptions3dItem, 0, 0, &r, sizeof r) > 0) return 0;
  auto whole = [&](int16_t i) { return int16_t(std::trunc(Held(items, i))); };
  r.tilt = whole(kRTElevation);
  r.turn = whole(kRTRotation);
  r.perspective = whole(kRTPerspective);
  r.centreFraction.z = Held(items, kRTVanishZ) / 100;
  r.centreFraction.x = Held(items, kRTVanishX) / 100;
  r.centreFraction.y = Held(items, kRTVanishY) / 100;
  // Settings that do not project are never stored; the dialog stays open with a message.
  if (stc_badValues) {
    ShowError(kProjectionFailed, 0);
    return 0;
  }
  if (SetFormat(kOptions3dItem, 0, 0, &r, sizeof r) > 0) {
    ShowError(kStoreFailed, 0);
    return 0;
  }
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

void DisposeRotationDialog(DialogItemListH items) {
  for (int16_t i : {kRTElevationRuler, kRTElevationScale, kRTRotationRuler, kRTRotationScale, kRTCube})
    if (DialogItem* it = ItemOf(items, i); it && it->control) ctl::SetControlReference(it->control, 0);
  // StepArrow finds no valid list after this and does nothing.
  stc_theDialogSpec = DialogItemListH();
}
