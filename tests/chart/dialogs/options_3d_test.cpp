// The rotation and perspective dialog and the 3-D option dialogs: sliders,
// counters and their limits, the cube and the rulers, what OK and Cancel
// store, the column footprint and line width diagrams, the per-series
// symbol records of the 3-D scatter, the surface, contour fill and wire
// frame rules, and how the dialogs look. The kinds still to be built (3-D line, ribbon,
// scatter, wire frame, surfaces) are tried on stored records of a 3-D
// column chart.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/column_3d_options_dialog.h"
#include "chart/dialogs/cube_diagrams.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/line_ribbon_3d_dialogs.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/dialogs/options_dispatch.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/plot_frame.h"
#include "chart/kinds/3d/series_kinds.h"
#include "chart/dialogs/rotation_dialog.h"
#include "chart/dialogs/scatter_3d_dialogs.h"
#include "chart/dialogs/surface_options_dialogs.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/options_3d.h"
#include "chart/kinds/3d/column_chart.h"
#include "chart/kinds/3d/dialog_lines.h"
#include "chart/kinds/3d/install_kinds.h"
#include "chart/kinds/contour/contour_context.h"
#include "chart/kinds/contour/surface_kinds.h"
#include "chart/objects/chart_undo.h"
#include "platform/controls/controls.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/windows/windows.h"
#include "tests/chart/dialogs/open_dialog_fixture.h"
#include "tests/support/reference_images.h"
#include "ui/dialogs/text_items.h"

namespace {

using chartdialogs::OpenDialogs;

// Compared for exact equality, so a pixel that is merely dark grey does not count as black.
constexpr uint32_t kBlack = 0x000000;

// The base of all the fixtures below. Most tests open a dialog without running it and call its
// save, key, step and drag procedures directly. They then compare three places that can disagree:
// the items on screen, the counters' values and the records stored in the chart's format list.
struct Options3D : OpenDialogs {
  // The 3-D kinds are installed before a chart of one of them is asked for. A derived fixture that
  // needs another chart makes it after this has run.
  void SetUp() override {
    OpenDialogs::SetUp();
    InstallThreeDimensionalKinds();
    SelectedChart(k3DColumnKind);
    gl_is3D = 1;
  }
  // The base goes first because it closes a dialog still open, and the dispose procedure then runs
  // while the 3-D kinds are still installed. The globals are zeroed last, so that what one test
  // leaves in them does not reach the next.
  void TearDown() override {
    OpenDialogs::TearDown();
    RemoveThreeDimensionalKinds();
    gl_is3D = 0;
    gl_backplaneToHighlight = 0;
    gl_transferItem = 0;
  }
  // Reads the stored record, not the dialog's items, so a value set in an open dialog shows here
  // only once a save procedure has written it. An answer above 0 from GetFormat counts as a
  // failure.
  static tOptions3d Options() {
    tOptions3d o{};
    EXPECT_LE(GetFormat(kOptions3dItem, 0, 0, &o, sizeof o), 0);
    return o;
  }
  // Reads the General record held in the format list. The global theGeneral is a separate copy and
  // can differ from it, which the wire frame test relies on.
  static General ReadGeneral() {
    General g{};
    EXPECT_LE(GetFormat(kFIGeneral, 0, 0, &g, sizeof g), 0);
    return g;
  }
  static uint32_t Flags() { return ReadGeneral().flags; }
  // A failed ASSERT here leaves only this function; the calling test is marked as failed but goes
  // on.
  static void Store(const tOptions3d& o) { ASSERT_LE(SetFormat(kOptions3dItem, 0, 0, &o, sizeof o), 0); }
  // OpenDialog closes the dialog opened before, so a test may call this again without closing. It
  // is true only when the init procedure answers 1.
  bool OpenRotation() { return OpenDialog(kRotationDialog, InitRotationDialog, DisposeRotationDialog); }
  // The control's own value, which for rotation runs opposite to the angle; Value gives the angle
  // in the counter.
  int32_t Slider(int16_t item) const { return ctl::GetControlValue(ItemControlByID(items, item)); }
  // The item's text has its length in the first byte: "120" is held as 3, '1', '2', '0'. This
  // gives the characters as they stand in the field, even where they lie outside the counter's
  // range.
  std::string Text(int16_t item) const {
    const DialogItem* it = ItemOf(items, item);
    return std::string(reinterpret_cast<const char*>(it->text + 1), it->text[0]);
  }
  // Text typed into a counter's field, heard by its key procedure.
  void TypeInto(int16_t item, const std::string& text) const {
    // One length byte leaves room for at most 127 characters; the tests type no more than three.
    unsigned char p[128];
    p[0] = uint8_t(text.size());
    std::memcpy(p + 1, text.data(), text.size());
    // The text goes in before the key procedure is called, so that the procedure finds the new
    // text. Set takes another way: it gives the counter a number and calls no key procedure.
    SetNewText(items, item, p);
    KeyUpItem(items, item);
  }
  // A window port for the diagrams a procedure draws at once.
  void InDialogPort() const { gfx::SetPort(win::GetWindowPort(dialog)); }
  // The dialog shown and drawn as the window draws it.
  cairo_surface_t* Drawn() const {
    // The port is set and the window shown before anything is rendered. The flush at the end
    // completes pending cairo drawing, since the callers go on to read single pixels.
    InDialogPort();
    ShowADialog(dialog);
    cairo_surface_t* s = winimages::RenderControls(dialog);
    QPSendMessage(DialogWindClass, kMsgDraw, dialog, 0);
    cairo_surface_flush(s);
    return s;
  }
  // The cube the preview shows for the dialog's values, by the 3-D kinds'
  // projection, fitted into the preview as the dialog fits it.
  tDialogLines3d CubeForValues() const {
    // The cube is worked out again from the counters, so a test can tell which pixels to look at
    // without asking the dialog where it drew. The 14 pixel inset on each side has to agree with
    // the dialog's own, or the corners would miss the drawn edges.
    const Rect frame = ItemOf(items, kRTCube)->rect;
    tDialogLines3d lines{};
    lines.rect = Rect{int16_t(frame.top + 14), int16_t(frame.left + 14), int16_t(frame.bottom - 14),
                      int16_t(frame.right - 14)};
    // The casts drop any fraction of a degree, as OK does when it stores the angles.
    lines.tilt = int16_t(Value(kRTElevation));
    lines.turn = int16_t(Value(kRTRotation));
    lines.perspective = int16_t(Value(kRTPerspective));
    // The counters hold the vanishing point in percent and the projection takes fractions: 25
    // becomes 0.25.
    lines.fraction[0].set(Value(kRTVanishX) / 100);
    lines.fraction[1].set(Value(kRTVanishY) / 100);
    lines.fraction[2].set(Value(kRTVanishZ) / 100);
    EXPECT_EQ(Get3dDialogLines(&lines), 0);
    return lines;
  }
  // The middle of the edge from corner a to corner b, moved by (dh, dv).
  static Point Middle(const tDialogLines3d& c, int a, int b, int dh = 0, int dv = 0) {
    // A Point is filled with v first and h second. Halves are cut off: corners at h 10 and h 21
    // give 15.
    return Point{int16_t((c.corners[a].v + c.corners[b].v) / 2 + dv),
                 int16_t((c.corners[a].h + c.corners[b].h) / 2 + dh)};
  }
  // The three edges at the origin, drawn with a 3 x 3 pen, are black across
  // their middles.
  static void ExpectHeavyOriginEdges(cairo_surface_t* s, const tDialogLines3d& c) {
    cairo_surface_flush(s);
    // Corner 0 is the origin, and corners 1, 2 and 3 are the far ends of the edges that leave it.
    for (int far : {1, 2, 3}) {
      // The pen hangs below and to the right of the points it is moved to, so the centre of a 3 x
      // 3 pen lies one pixel across and one down from the line's own middle.
      const Point m = Middle(c, 0, far, 1, 1);
      EXPECT_EQ(refimages::PixelAt(s, m.h, m.v), kBlack) << "edge 0-" << far;
    }
  }
  // A thin edge is one pixel across: two pixels beside its middle, across
  // its run, is not black.
  static void ExpectThinEdge(cairo_surface_t* s, const tDialogLines3d& c, int a, int b) {
    // The second look has to go across the edge, not along it. An edge running 50 pixels sideways
    // and 10 down is flat, so the pixel 2 below its middle is read; for a steep edge it is the one
    // 2 to the right.
    const bool flat = std::abs(c.corners[a].h - c.corners[b].h) > std::abs(c.corners[a].v - c.corners[b].v);
    const Point on = Middle(c, a, b), beside = Middle(c, a, b, flat ? 0 : 2, flat ? 2 : 0);
    EXPECT_EQ(refimages::PixelAt(s, on.h, on.v), kBlack) << "edge " << a << "-" << b;
    EXPECT_NE(refimages::PixelAt(s, beside.h, beside.v), kBlack) << "edge " << a << "-" << b;
  }
};

// --- rotation and perspective --------------------------------------------------------

TEST_F(Options3D, TheRotationSliderRunsBackwards) {
  // The slider stands at 360 minus the angle, so a rotation of 90 gives 270. The tilt of 25 is
  // stored alongside to show that the elevation slider takes its angle unchanged.
  struct Case {
    int16_t rotation;
    int32_t slider;
  } const kCases[] = {{0, 360}, {360, 0}, {90, 270}};
  for (const Case& c : kCases) {
    tOptions3d o = Options();
    o.turn = c.rotation;
    o.tilt = 25;
    Store(o);
    ASSERT_TRUE(OpenRotation());
    EXPECT_EQ(Slider(kRTRotationSlider), c.slider) << c.rotation;
    EXPECT_EQ(Slider(kRTElevationSlider), 25);
    Close();
  }
}

// Typing and OK treat an excess differently. While typing, the slider stops at 90 and the text
// keeps the 120; only the check on OK rewrites the text to 90.
TEST_F(Options3D, TypedElevationBeyondTheRangeMovesSliderAndCubeAndOKStopsAtTheCheck) {
  ASSERT_TRUE(OpenRotation());
  InDialogPort();
  TypeInto(kRTElevation, "120");
  EXPECT_EQ(Slider(kRTElevationSlider), 90);
  EXPECT_EQ(Text(kRTElevation), "120");
  // The second argument is the button: 1 for OK, 2 for Cancel, 3 for Show. An answer of 0 means
  // the save was refused, 1 that it was accepted.
  EXPECT_EQ(SaveRotationDialog(items, 1, Handle()), 0);
  EXPECT_EQ(Text(kRTElevation), "90");
  // The cube is the view from 90 degrees.
  ExpectHeavyOriginEdges(Drawn(), CubeForValues());
}

TEST_F(Options3D, SteppingStopsAtEachCountersEnds) {
  // A step is 5 units, as 50 down to 45 shows. Perspective stops at 20 rather than 0, the
  // vanishing point at 0 and 100, elevation at 90 and rotation at 360; a step beyond an end leaves
  // the value where it was.
  struct Case {
    int16_t item;
    double start;
    int16_t direction;
    double expected;
  } const kCases[] = {{kRTPerspective, 20, -1, 20}, {kRTPerspective, 50, -1, 45}, {kRTVanishX, 100, 1, 100},
                      {kRTVanishZ, 0, -1, 0},       {kRTElevation, 90, 1, 90},    {kRTRotation, 360, 1, 360}};
  ASSERT_TRUE(OpenRotation());
  InDialogPort();
  for (const Case& c : kCases) {
    Set(c.item, c.start);
    IncCounter(items, c.item, c.direction);
    EXPECT_EQ(Value(c.item), c.expected) << c.item << " from " << c.start;
  }
  // Away from the ends a step has to move the slider as well as the counter: 40 less one step of 5
  // is 35.
  Set(kRTElevation, 40);
  IncCounter(items, kRTElevation, -1);
  EXPECT_EQ(Slider(kRTElevationSlider), 35);
}

TEST_F(Options3D, ASliderDraggedPastItsEndsGivesOnlyTheEndAngles) {
  ASSERT_TRUE(OpenRotation());
  InDialogPort();
  // Nothing tracks a mouse here, so each drag is made of two calls: the control's value is set,
  // then the action procedure is called for the indicator part to carry it into the counter.
  ControlRef elevation = ItemControlByID(items, kRTElevationSlider);
  for (int32_t dragged : {-500, 500}) {
    ctl::SetControlValue(elevation, dragged);
    RotationActionProc(elevation, ctl::kIndicatorPart);
    EXPECT_EQ(Value(kRTElevation), dragged < 0 ? -90 : 90);
  }
  ControlRef rotation = ItemControlByID(items, kRTRotationSlider);
  // In range the reversed scale applies: control value 90 gives the angle 360 - 90 = 270.
  ctl::SetControlValue(rotation, 90);
  RotationActionProc(rotation, ctl::kIndicatorPart);
  EXPECT_EQ(Value(kRTRotation), 270);
  // Moving a slider also marks the item list as changed, just as an edit of a field would.
  EXPECT_EQ((*items)->changed, 1);
}

// Seen from straight above with the vanishing point on the top face, a
// strong perspective cannot be drawn.
TEST_F(Options3D, AfterAFailedProjectionOKIsRefusedUntilAValueProjects) {
  ASSERT_TRUE(OpenRotation());
  InDialogPort();
  // These values sit at the edge of what can be projected: a perspective of 35 still stands, and
  // one step of 5 down, to 30, fails.
  Set(kRTElevation, 90);
  Set(kRTVanishZ, 100);
  Set(kRTPerspective, 35);
  IncCounter(items, kRTPerspective, -1);
  EXPECT_EQ(Value(kRTPerspective), 35) << "the old ratio is put back";
  // The refusal outlasts the return to 35. The save procedure does not accept the restored numbers
  // until a later change has been projected successfully, which the typed elevation of 30 brings
  // about.
  EXPECT_EQ(SaveRotationDialog(items, 1, Handle()), 0);
  EXPECT_EQ(SaveRotationDialog(items, 3, Handle()), 0) << "Show is refused too";
  TypeInto(kRTElevation, "30");
  EXPECT_EQ(SaveRotationDialog(items, 1, Handle()), 1);
}

TEST_F(Options3D, OKStoresTheVanishingPointAsFractionsAndTruncatesTheAngles) {
  ASSERT_TRUE(OpenRotation());
  // The fractions are cut off, not rounded: 33.7 is stored as 33, 199.5 as 199 and 61.9 as 61.
  Set(kRTElevation, 33.7);
  Set(kRTRotation, -0.5 + 200);
  Set(kRTPerspective, 61.9);
  Set(kRTVanishX, 25);
  Set(kRTVanishY, 50);
  Set(kRTVanishZ, 75);
  // Cleared first, so that the 1 found afterwards can only come from this save.
  gl_transferItem = 0;
  ASSERT_EQ(SaveRotationDialog(items, 1, Handle()), 1);
  EXPECT_EQ(gl_transferItem, 1);
  const tOptions3d o = Options();
  EXPECT_EQ(o.tilt, 33);
  EXPECT_EQ(o.turn, 199);
  EXPECT_EQ(o.perspective, 61);
  // The fractions are read by byte offset rather than by member, so the test also holds the layout
  // of the stored record. They start 10 bytes apart, although the double read from each takes 8.
  uint8_t bytes[sizeof o];
  std::memcpy(bytes, &o, sizeof o);
  double x, y, z;
  std::memcpy(&x, bytes + 90, 8), std::memcpy(&y, bytes + 100, 8), std::memcpy(&z, bytes + 110, 8);
  EXPECT_DOUBLE_EQ(x, 0.25);
  EXPECT_DOUBLE_EQ(y, 0.5);
  EXPECT_DOUBLE_EQ(z, 0.75);
}

TEST_F(Options3D, CancelAfterShowRestoresTheListAndAnswersTheShownFlag) {
  const int16_t turn = Options().turn;
  // The test types 100, so a chart already turned to 100 would pass without anything having
  // changed.
  ASSERT_NE(turn, 100);
  int16_t result = -1;
  // Show writes the list while the dialog is still open, which the step in the middle checks;
  // Escape then has to undo that write. The answer is still 1 after the cancel, because it reports
  // that the chart was shown and not how the dialog ended.
  Answer({Type(kRTRotation, "100"), Click(3), [](DialogItemListH) { EXPECT_EQ(Options().turn, 100); },
          PressEscape()},
         [&] { result = RotationDialog(0, window); });
  EXPECT_EQ(result, 1) << "the chart was shown";
  EXPECT_EQ(Options().turn, turn);
  EXPECT_EQ(gl_transferItem, 1);
  // OK without a change answers 0.
  Answer({PressReturn()}, [&] { result = RotationDialog(0, window); });
  EXPECT_EQ(result, 0);
}

TEST_F(Options3D, AnUndoneViewIsTheCurrentChartsViewAgain) {
  const int16_t chart = theChartID;
  // The copy is taken before the turn is changed; it is the state that the swap brings back.
  Handle saved = SaveChartsFormat(chart);
  ASSERT_TRUE(saved);
  tOptions3d o = Options();
  const int16_t turn = o.turn;
  o.turn = int16_t(turn + 40);
  Store(o);
  Handle old{};
  // The swap puts the saved list into the chart and hands the replaced one back through `old`. The
  // test therefore disposes of `old` alone: the saved list now belongs to the chart.
  ASSERT_EQ(SwapChartsFormats(chart, &old, saved, true), 1);
  // The globals are set again from the list put back before Options reads the current chart.
  ASSERT_EQ(SetFormatGlobals(chart), 0);
  EXPECT_EQ(Options().turn, turn) << "the chart reads the list put back";
  mem::DisposeHandle(old);
}

TEST_F(Options3D, TheRulersTicksStandAtTheSlidersAngles) {
  ASSERT_TRUE(OpenRotation());
  // Ticks 1 to 13 span 12 steps. Elevation covers 180 degrees, so a tick is 15 degrees and 10
  // pixels; rotation covers 360, so a tick is 30 degrees and 12 pixels. With the 5 pixels at each
  // end the sliders have to be 130 and 154 pixels long. A change to either length moves the thumb
  // off its ruler.
  const Rect elevation = ctl::GetControlBounds(ItemControlByID(items, kRTElevationSlider));
  const Rect rotation = ctl::GetControlBounds(ItemControlByID(items, kRTRotationSlider));
  const Rect eRuler = ItemOf(items, kRTElevationRuler)->rect, rRuler = ItemOf(items, kRTRotationRuler)->rect;
  // The thumb's middle travels from 5 pixels inside one end to 5 inside the
  // other: 90 at tick 1, 0 at tick 7, -90 at tick 13 (10 pixels a tick).
  EXPECT_EQ(elevation.top + 5, eRuler.top + 10 * 1);
  // The middle of the travel is tick 7, where the elevation is 0 and the rotation 180.
  EXPECT_EQ((elevation.top + elevation.bottom) / 2, eRuler.top + 10 * 7);
  EXPECT_EQ(elevation.bottom - 5, eRuler.top + 10 * 13);
  // Control value 0 (rotation 360) at tick 1, 360 (rotation 0) at tick 13.
  EXPECT_EQ(rotation.left + 5, rRuler.left + 12 * 1);
  EXPECT_EQ((rotation.left + rotation.right) / 2, rRuler.left + 12 * 7);
  EXPECT_EQ(rotation.right - 5, rRuler.left + 12 * 13);
}

TEST_F(Options3D, TheCubeHasThreeHeavyEdgesAtTheOriginAndTheEyeSpotAtTheVanishingPoint) {
  ASSERT_TRUE(OpenRotation());
  cairo_surface_t* s = Drawn();
  const tDialogLines3d cube = CubeForValues();
  ExpectHeavyOriginEdges(s, cube);
  ExpectThinEdge(s, cube, 7, 4);
  // Corner 8 of the projected lines is the vanishing point. The eye spot is a 15 pixel square that
  // starts 4 pixels to the left of it and 4 above, so the point is not at the square's centre.
  const Rect eye = ItemOf(items, kRTEyeSpot)->rect;
  EXPECT_EQ(eye.left, cube.corners[8].h - 4);
  EXPECT_EQ(eye.top, cube.corners[8].v - 4);
  EXPECT_EQ(eye.right - eye.left, 15);
  EXPECT_EQ(eye.bottom - eye.top, 15);
  // The ruler's full ticks 1, 7 and 13 run from the left edge; tick 2 does not.
  const Rect ruler = ItemOf(items, kRTElevationRuler)->rect;
  for (int tick : {1, 7, 13}) EXPECT_EQ(refimages::PixelAt(s, ruler.left, ruler.top + 10 * tick), kBlack) << tick;
  EXPECT_NE(refimages::PixelAt(s, ruler.left, ruler.top + 20), kBlack);
  // The drawing is compared with a stored picture within a tolerance: less than 1 % of it may be
  // far off.
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/rotation_dialog.png",
                                                            std::string(QP_BUILD_DIR) + "/rotation_dialog.png", 64);
  EXPECT_LT(d.farFraction, 0.01);
}

// --- 3-D column ---------------------------------------------------------------------------

struct Column3D : Options3D {
  // The init procedure fills the items from the stored column record, so a test that needs other
  // values calls StoreColumn first.
  bool OpenColumn() {
    return OpenDialog(kColumn3DOptionsDialog, InitColumn3DOptionsDialog, DisposeColumn3DOptionsDialog);
  }
  static tOptions3dColumn Column() {
    tOptions3dColumn c{};
    EXPECT_LE(GetFormat(kColumnOptionsItem, 0, 0, &c, sizeof c), 0);
    return c;
  }
  static void StoreColumn(const tOptions3dColumn& c) {
    ASSERT_LE(SetFormat(kColumnOptionsItem, 0, 0, &c, sizeof c), 0);
  }
  // The handle square moved by d pixels in its direction.
  static Rect Moved(int16_t side, int d) {
    Rect r = ColumnHandle(side);
    // Sides 1 to 4 are right, left, top and bottom, and a positive d points outwards. With d = 6,
    // side 2 moves 6 to the left and side 3 moves 6 up; a negative d pulls the handle towards the
    // middle.
    const int dh = side == 1 ? d : side == 2 ? -d : 0, dv = side == 3 ? -d : side == 4 ? d : 0;
    return Rect{int16_t(r.top + dv), int16_t(r.left + dh), int16_t(r.bottom + dv), int16_t(r.right + dh)};
  }
  // Measures between the same edges of two opposite handles, so the size of the squares cancels
  // out. The handles follow the diagram, so it must be drawn after a counter is set directly.
  int BoxWidth() const { return ColumnHandle(1).left - ColumnHandle(2).left; }
  int BoxHeight() const { return ColumnHandle(4).top - ColumnHandle(3).top; }
};

TEST_F(Column3D, WidthAndDepthStayBetween1And100) {
  ASSERT_TRUE(OpenColumn());
  InDialogPort();
  // Drawn first so that the handles that Moved starts from match the counters.
  DrawItemNow(items, kC3Diagram);
  // A drag of 500 pixels is far more than the diagram holds, so the result shows the limit and not
  // the arithmetic of the drag.
  UpdateWidthCounters(items, 1, Moved(1, 500));
  EXPECT_EQ(Value(kC3Width), 100);
  UpdateWidthCounters(items, 3, Moved(3, -500));
  EXPECT_EQ(Value(kC3Depth), 1);
  IncCounter(items, kC3Width, 1);
  EXPECT_EQ(Value(kC3Width), 100);
  IncCounter(items, kC3Depth, -1);
  EXPECT_EQ(Value(kC3Depth), 1);
  // A typed 0 gives three results at once: the box is drawn at 1 %, the field keeps its "0", and
  // the counter reads as 1. The whole width is 116 pixels, so 1 % is 1 pixel after the integer
  // division, and the 80 typed further down is 92.
  TypeInto(kC3Width, "0");
  EXPECT_EQ(BoxWidth(), 1 * 116 / 100) << "drawn at 1 %";
  EXPECT_EQ(Text(kC3Width), "0") << "the text stays as typed";
  EXPECT_EQ(Value(kC3Width), 1) << "the check holds it to the range";
  TypeInto(kC3Depth, "150");
  EXPECT_EQ(Value(kC3Depth), 100);
  TypeInto(kC3Width, "80");
  EXPECT_EQ(Text(kC3Width), "80");
  EXPECT_EQ(BoxWidth(), 80 * 116 / 100);
}

TEST_F(Column3D, ADragByDPixelsChangesTheColumnByTwiceD) {
  ASSERT_TRUE(OpenColumn());
  InDialogPort();
  for (int16_t side : {1, 2, 3, 4}) {
    // Each side starts again from 50 by 50 and a fresh drawing, so that no round builds on the one
    // before.
    Set(kC3Width, 50);
    Set(kC3Depth, 50);
    DrawItemNow(items, kC3Diagram);
    const int width = BoxWidth(), height = BoxHeight();
    // The box stays centred, so a handle moved out by 6 takes the opposite one with it and the box
    // grows by 12. The tolerance of 1 is there because one percent of the width is 1.16 pixels.
    UpdateWidthCounters(items, side, Moved(side, 6));
    if (side <= 2) EXPECT_NEAR(BoxWidth(), width + 12, 1) << side;
    else EXPECT_NEAR(BoxHeight(), height + 12, 1) << side;
  }
}

TEST_F(Column3D, AShapeOutOfRangeShowsNoneAndOKStoresCylinderAndPercentAsFractions) {
  tOptions3dColumn c = Column();
  // 7 matches none of the shape buttons, so the dialog opens with all of them off.
  c.shape = 7;
  StoreColumn(c);
  ASSERT_TRUE(OpenColumn());
  for (int16_t i = kC3Box; i <= kC3Cylinder; i++) EXPECT_FALSE(On(i)) << i;
  Set(kC3Width, 37);
  Set(kC3Depth, 80);
  ASSERT_EQ(SaveColumn3DOptionsDialog(items, 1, Handle()), 1);
  c = Column();
  // With no button on there is no choice to read, and the save procedure stores the cylinder. A
  // chart with an unknown shape therefore changes its shape on OK even if nobody touched the
  // buttons.
  EXPECT_EQ(c.shape, kColumnCylinder);
  EXPECT_DOUBLE_EQ(c.widthX.get(), 0.37);
  EXPECT_DOUBLE_EQ(c.widthY.get(), 0.80);
}

TEST_F(Column3D, TheSharedBlockStoresBackPlanesWallsAndFlags) {
  ASSERT_TRUE(OpenColumn());
  SetItemValue(items, 9, 0);   // west wall off
  SetItemValue(items, 5, 1);   // square grids
  SetItemValue(items, kC3Outer, 1);
  SetItemValue(items, kC3Clip, 1);
  // This one counter feeds two fields, the bottom and the south depth. Both are stored in 256ths,
  // so 12 becomes 3072.
  Set(19, 12);
  ASSERT_EQ(SaveColumn3DOptionsDialog(items, 1, Handle()), 1);
  const tOptions3d o = Options();
  EXPECT_FALSE(o.flags & k3dWestWall);
  EXPECT_TRUE(o.flags & k3dProportionalXY);
  EXPECT_TRUE(o.flags & k3dOuterTicks);
  EXPECT_EQ(o.bottomDepth, 12 * 256);
  EXPECT_EQ(o.southDepth, 12 * 256);
  // Clipping goes into the General record, while the other boxes of this test go into the 3-D
  // options record; OK has to write both.
  EXPECT_TRUE(Flags() & kGFClip);
}

TEST_F(Column3D, TheDialogLooksRight) {
  ASSERT_TRUE(OpenColumn());
  ExpectDialogLike(dialog, "column_3d_options");
}

// --- 3-D line and ribbon -------------------------------------------------------------------

struct LineRibbon : Options3D {
  bool OpenLine(double width) {
    // The width is stored as a fraction before the dialog opens, because the init procedure reads
    // it from there. EXPECT is used since ASSERT cannot stand in a function that returns a value.
    tOptions3dLine l{};
    l.depth.set(width);
    EXPECT_LE(SetFormat(kLineOptionsItem, 0, 0, &l, sizeof l), 0);
    return OpenDialog(kLine3DOptionsDialog, InitLine3DOptionsDialog, DisposeLineRibbon3DOptionsDialog);
  }
  // The bar as the diagram last drew it: from its top handle to its bottom.
  static int Bar() { return LineWidthHandle(4).top - LineWidthHandle(3).top; }
};

TEST_F(LineRibbon, AStoredQuarterShows25AndAQuarterBar) {
  ASSERT_TRUE(OpenLine(0.25));
  InDialogPort();
  // Bar measures the handles of the last drawing, so the diagram has to be drawn before it is
  // asked.
  DrawItemNow(items, kLRDiagram);
  EXPECT_EQ(Value(kLRWidth), 25);
  EXPECT_EQ(Bar(), 25);
  TypeInto(kLRWidth, "100");
  EXPECT_EQ(Bar(), 100) << "the whole bar spans the diagram's 100 pixels";
}

TEST_F(LineRibbon, TheTopHandleUpFivePixelsOnABarOf40Gives50) {
  ASSERT_TRUE(OpenLine(0.4));
  InDialogPort();
  DrawItemNow(items, kLRDiagram);
  ASSERT_EQ(Bar(), 40);
  // The whole square moves, top and bottom alike, to keep its size. The bar grows about its
  // middle, so 5 pixels at the top add 5 at the bottom: 40 + 10 = 50, at one pixel for each
  // percent.
  Rect r = LineWidthHandle(3);
  r.top = int16_t(r.top - 5), r.bottom = int16_t(r.bottom - 5);
  UpdateLineWidthCounter(items, 3, r);
  EXPECT_EQ(Value(kLRWidth), 50);
  EXPECT_EQ(Bar(), 50);
}

TEST_F(LineRibbon, Typed150DrawsTheFullBarAndOKStopsAtTheRangeCheck) {
  ASSERT_TRUE(OpenLine(0.5));
  InDialogPort();
  TypeInto(kLRWidth, "100");
  const int whole = Bar();
  TypeInto(kLRWidth, "150");
  EXPECT_EQ(Bar(), whole) << "beyond the range, the whole bar";
  EXPECT_EQ(Text(kLRWidth), "150");
  // The drawing is held to the full bar, but the number is not: 150 stays in the field, and OK
  // answers 0.
  EXPECT_EQ(SaveLine3DOptionsDialog(items, 1, Handle()), 0);
}

TEST_F(LineRibbon, TheDialogLooksRight) {
  ASSERT_TRUE(OpenLine(0.25));
  ExpectDialogLike(dialog, "line_3d_options");
}

TEST_F(LineRibbon, ARibbonDepthOf2600Shows10AndOKStoresItWhole) {
  tOptions3dRibbon r{};
  r.depth.set(0.6);
  // The depth is stored in 256ths: 2600 / 256 is about 10.16, and the counter shows the whole
  // part, 10.
  r.thickness = 2600;
  ASSERT_LE(SetFormat(kRibbonOptionsItem, 0, 0, &r, sizeof r), 0);
  ASSERT_TRUE(OpenDialog(kRibbon3DOptionsDialog, InitRibbon3DOptionsDialog, DisposeLineRibbon3DOptionsDialog));
  EXPECT_EQ(Value(kRibbonDepth), 10);
  EXPECT_EQ(Value(kLRWidth), 60);
  Set(kRibbonDepth, 12);
  ASSERT_EQ(SaveRibbon3DOptionsDialog(items, 1, Handle()), 1);
  ASSERT_LE(GetFormat(kRibbonOptionsItem, 0, 0, &r, sizeof r), 0);
  // A whole 12 is written back as 3072. The width goes from 0.6 to 60 and back without loss.
  EXPECT_EQ(r.thickness, 12 * 256);
  EXPECT_DOUBLE_EQ(r.depth.get(), 0.6);
}

// --- 3-D scatter -------------------------------------------------------------------------

struct Scatter3D : Options3D {
  void SetUp() override {
    Options3D::SetUp();
    // Replaces the chart made by the base with one of five series, so that a write to every series
    // can be told from a write to one. If this fails in SetUp, the test body is not run.
    ASSERT_TRUE(MakeSelectedChart(k3DColumnKind, 5));
  }
  // Each series has a record of its own, read here as 38 plain bytes; At and Put reach single
  // fields by offset.
  static std::vector<uint8_t> Symbol(int16_t series) {
    std::vector<uint8_t> r(38);
    EXPECT_LE(GetFormat(-21, series, 0, r.data(), 38), 0);
    return r;
  }
  static int16_t At(const std::vector<uint8_t>& r, int at) {
    int16_t v;
    // Copied rather than read through a pointer, so the field needs no particular alignment.
    std::memcpy(&v, r.data() + at, 2);
    return v;
  }
  static void Put(int16_t series, int at, int16_t v) {
    // The record is read, changed in two bytes and written back whole, so the other fields of the
    // series keep their values.
    std::vector<uint8_t> r = Symbol(series);
    std::memcpy(r.data() + at, &v, 2);
    ASSERT_LE(SetFormat(-21, series, 0, r.data(), 38), 0);
  }
  bool OpenScatter() {
    return OpenDialog(kScatter3DOptionsDialog, InitScatter3DOptionsDialog, DisposeScatter3DOptionsDialog);
  }
  void Choose(int16_t item) const {
    // The button is turned on before its click procedure runs, which then finds the new state and
    // can turn off the others of its group.
    SetItemValue(items, item, 1);
    ClickItem(items, item);
  }
};

TEST_F(Scatter3D, OneOKWritesDropLinesAndShapesIntoEverySeries) {
  ASSERT_EQ(theNumSeries, 5);
  // Series 1 gets one kind of drop line and the others another; the dialog shows the X of series
  // 1. The 0x40 is a bit that the dialog does not own, planted to see that it survives.
  for (int16_t s = 1; s <= 5; s++) Put(s, kSymbolFlags, int16_t(0x40 | (s == 1 ? kDropX : kDropY)));
  ASSERT_TRUE(OpenScatter());
  EXPECT_TRUE(On(kS3DropX));
  Choose(kS3DropZ);
  EXPECT_FALSE(On(kS3DropX));
  Choose(kS3Shape1);
  ASSERT_EQ(SaveScatter3DOptionsDialog(items, 1, Handle()), 1);
  for (int16_t s = 1; s <= 5; s++) {
    const std::vector<uint8_t> r = Symbol(s);
    EXPECT_EQ(At(r, kSymbolFlags), 0x40 | kDropZ) << s;
    EXPECT_EQ(At(r, kSymbolShapeA), 5) << s;
    EXPECT_EQ(At(r, kSymbolShapeB), 9) << s;
  }
  // The same open dialog saves a second time. With no drop lines only the drop bits are cleared,
  // so the planted 0x40 is what remains.
  Choose(kS3DropNone);
  ASSERT_EQ(SaveScatter3DOptionsDialog(items, 1, Handle()), 1);
  for (int16_t s = 1; s <= 5; s++) EXPECT_EQ(At(Symbol(s), kSymbolFlags), 0x40) << "other bits kept, " << s;
}

TEST_F(Scatter3D, EachShapeStoresItsPairAndAReopenedDialogShowsItAgain) {
  struct Case {
    // Each button stands for an ordered pair of shapes. 5 appears first in two pairs and 7 second
    // in two, so neither number alone tells which button to show on reopening.
    int16_t item, a, b;
  } const kCases[] = {{kS3Shape1, 5, 9}, {kS3Shape2, 5, 7}, {kS3Shape3, 9, 7}};
  for (const Case& c : kCases) {
    ASSERT_TRUE(OpenScatter());
    Choose(c.item);
    ASSERT_EQ(SaveScatter3DOptionsDialog(items, 1, Handle()), 1);
    EXPECT_EQ(At(Symbol(3), kSymbolShapeA), c.a);
    EXPECT_EQ(At(Symbol(3), kSymbolShapeB), c.b);
    Close();
    ASSERT_TRUE(OpenScatter());
    EXPECT_TRUE(On(c.item)) << c.item;
    Close();
  }
  // A chart stored with 6 as the second shape still shows the third button.
  EXPECT_EQ(ShapeItemOf(9, 6), kS3Shape3);
  // A pair that belongs to no button falls back to the first one.
  EXPECT_EQ(ShapeItemOf(1, 1), kS3Shape1);
}

TEST_F(Scatter3D, TheScatterLineDialogStoresItsTwoBoxes) {
  ASSERT_TRUE(OpenDialog(kScatterLine3DOptionsDialog, InitScatterLine3DOptionsDialog, DisposeScatter3DOptionsDialog));
  SetItemValue(items, kSL3Outer, 1);
  SetItemValue(items, kSL3Clip, 1);
  ASSERT_EQ(SaveScatterLine3DOptionsDialog(items, 1, Handle()), 1);
  // The two boxes end up in different records: the outer ticks in the 3-D options, the clipping in
  // General.
  EXPECT_TRUE(Options().flags & k3dOuterTicks);
  EXPECT_TRUE(Flags() & kGFClip);
}

// --- surface, contour fill, wire frame ------------------------------------------------------

struct Surfaces : Options3D {
  void StoreContour(uint32_t bits) const {
    // The record starts as zeros, so if the read leaves it untouched, what is stored holds the
    // given bits and nothing else. The read's answer is not checked for that reason.
    FreeContourOptions o{};
    GetFormat(kContourOptionsItem, 0, 0, &o, sizeof o);
    o.bits = bits;
    ASSERT_LE(SetFormat(kContourOptionsItem, 0, 0, &o, sizeof o), 0);
  }
  static uint32_t ContourBits() {
    FreeContourOptions o{};
    EXPECT_LE(GetFormat(kContourOptionsItem, 0, 0, &o, sizeof o), 0);
    return o.bits;
  }
  bool OpenSurface(ChartKind kind, uint32_t bits) {
    // The bits are stored and theChartType set before the dialog opens, because the init procedure
    // reads them. Only the global changes; the chart underneath is still the 3-D column, and the
    // base's TearDown sets the global again.
    StoreContour(bits);
    theChartType = kind;
    return OpenDialog(kSurfaceOptionsDialog, InitContour3DOptionsDialog, DisposeContour3DOptionsDialog);
  }
  void Choose(int16_t item) const {
    SetItemValue(items, item, 1);
    ClickItem(items, item);
  }
};

TEST_F(Surfaces, ALineSurfaceGreysTwoBoxesAndOffersTheRampOnlyWithTheColouredFloor) {
  ASSERT_TRUE(OpenSurface(kSurfaceLineKind, 0));
  EXPECT_TRUE(Disabled(kSFFlag10));
  EXPECT_TRUE(Disabled(kSFFlag200));
  EXPECT_TRUE(Disabled(kSFRamp));
  // For a line surface the ramp depends on the floor: it is enabled with floor 20 and greyed again
  // with floor 40. A filled surface, opened further down with no floor bit, has it at once.
  Choose(kSFFloor20);
  EXPECT_FALSE(Disabled(kSFRamp));
  Choose(kSFFloor40);
  EXPECT_TRUE(Disabled(kSFRamp));
  Close();
  ASSERT_TRUE(OpenSurface(kSurfaceFillKind, 0));
  EXPECT_FALSE(Disabled(kSFFlag10));
  EXPECT_FALSE(Disabled(kSFRamp));
}

TEST_F(Surfaces, TheSkirtForcesNoFloorAndGreysTheFloorButtons) {
  ASSERT_TRUE(OpenSurface(kSurfaceFillKind, kSurfaceFloor20));
  EXPECT_TRUE(On(kSFFloor20));
  Choose(kSFSkirt);
  EXPECT_TRUE(On(kSFNoFloor));
  EXPECT_FALSE(On(kSFFloor20));
  // The loop needs the group and its buttons to have consecutive item numbers.
  for (int16_t i = kSFFloorGroup; i <= kSFFloor20; i++) EXPECT_TRUE(Disabled(i)) << i;
  // Done by hand because Choose can only turn an item on. Without the skirt the buttons can be
  // used again, but the earlier floor 20 does not come back: no floor stays chosen.
  SetItemValue(items, kSFSkirt, 0);
  ClickItem(items, kSFSkirt);
  EXPECT_TRUE(On(kSFNoFloor));
  for (int16_t i = kSFFloorGroup; i <= kSFFloor20; i++) EXPECT_FALSE(Disabled(i)) << i;
  Choose(kSFFloor40);
  ASSERT_EQ(SaveContour3DOptionsDialog(items, 1, Handle()), 1);
  // The mask covers both floors and the skirt, so this also shows that the bits of the earlier
  // choices are gone.
  EXPECT_EQ(ContourBits() & (kSurfaceFloor20 | kSurfaceFloor40 | kSurfaceSkirt), kSurfaceFloor40);
}

TEST_F(Surfaces, CancelInTheContourFillDialogPutsBackTheListAndThePlotFrame) {
  StoreContour(0);
  theChartType = kContourFillKind;
  const LargeRect frame = theChart.plotFrame;
  // Taken before the dialog writes anything; Cancel is given this copy to go back to.
  Handle snapshot = SaveOldChartFormat();
  // This dialog is opened without a dispose procedure, and Close then skips that step.
  ASSERT_TRUE(OpenDialog(kContourFillOptionsDialog, InitContourFillOptionsDialog, nullptr));
  EXPECT_TRUE(Disabled(kCFClip));
  SetItemValue(items, kCFSquare, 1);
  // Show writes the square bit to the list, so Cancel has something to undo.
  ASSERT_EQ(SaveContourFillOptionsDialog(items, 3, Handle()), 1);
  EXPECT_TRUE(ContourBits() & kContourFillSquare);
  LargeRect squared = frame;
  // The width is set to the height: a frame from top 20 to bottom 220 with its left at 30 gets its
  // right at 230. It stands for a plot frame that changed while the dialog was open, and Cancel
  // has to put it back along with the list.
  squared.right = squared.left + (squared.bottom - squared.top);
  SetPlotFrame(squared);
  ASSERT_EQ(SaveContourFillOptionsDialog(items, 2, snapshot), 1);
  EXPECT_FALSE(ContourBits() & kContourFillSquare);
  EXPECT_EQ(std::memcmp(&theChart.plotFrame, &frame, sizeof frame), 0);
  // Cancel leaves the snapshot to its caller, unlike the swap in the undo test, where the saved
  // list passes to the chart.
  mem::DisposeHandle(snapshot);
}

TEST_F(Surfaces, TheWireFrameRampFollowsColourByValueAndNoGeneralIsWritten) {
  tOptions3dWireFrame w{0};
  ASSERT_LE(SetFormat(kWireFrameOptionsItem, 0, 0, &w, sizeof w), 0);
  const General stored = ReadGeneral();
  ASSERT_TRUE(OpenDialog(kWireFrameOptionsDialog, InitWireFrame3DOptionsDialog, DisposeWireFrame3DOptionsDialog));
  EXPECT_TRUE(Disabled(kWFRamp));
  Choose(kWFByValue);
  EXPECT_FALSE(Disabled(kWFRamp));
  // The bit is flipped in the global only. Should the dialog write theGeneral on OK, the stored
  // record would no longer equal the copy read at the start.
  theGeneral.flags ^= kGFClip;  // a change the dialog must not write
  ASSERT_EQ(SaveWireFrame3DOptionsDialog(items, 1, Handle()), 1);
  ASSERT_LE(GetFormat(kWireFrameOptionsItem, 0, 0, &w, sizeof w), 0);
  // An exact match: colouring by value sets this one flag and no other.
  EXPECT_EQ(w.flags, kWireFrameRamp);
  const General after = ReadGeneral();
  EXPECT_EQ(std::memcmp(&stored, &after, sizeof stored), 0);
  theGeneral = stored;
}

TEST_F(Surfaces, TheSurfaceDialogLooksRight) {
  ASSERT_TRUE(OpenSurface(kSurfaceFillKind, kSurfaceFloor20));
  ExpectDialogLike(dialog, "surface_options");
}

// The answer depends on which kinds are installed at the moment, not on the kind alone. The next
// test installs the surface kinds and gets a dialog for the same four that answer null here.
TEST_F(Surfaces, ChartOptionsOffersTheDialogsOfBuiltKindsOnly) {
  EXPECT_NE(OptionsDialogFor(k3DColumnKind), nullptr);
  EXPECT_NE(OptionsDialogFor(kContourFillKind), nullptr);
  EXPECT_NE(OptionsDialogFor(kXYZContourFillKind), nullptr);
  for (ChartKind kind : {k3DLineKind, k3DRibbonKind, k3DWireFrameKind, k3DScatterKind, k3DScatterLineKind})
    EXPECT_NE(OptionsDialogFor(kind), nullptr) << StoredChartKind(kind);
  // The surface kinds are not installed here: their dialogs wait for them.
  for (ChartKind kind : {kXYZSurfaceLineKind, kXYZSurfaceFillKind, kSurfaceLineKind, kSurfaceFillKind})
    EXPECT_EQ(OptionsDialogFor(kind), nullptr) << StoredChartKind(kind);
}

// Each kind's own chart: Chart Options opens its dialog, one box changed and
// OK stores it, and the chart still builds.
TEST_F(Options3D, EachKindsDialogChangesItsOwnChart) {
  // Needed for the last four cases, whose kinds have no dialog until this has run.
  InstallSurfaceKinds();
  struct Case {
    ChartKind kind;
    int16_t item;
    bool wireFill;
  } const kCases[] = {{k3DLineKind, kLineClip, false},  {k3DRibbonKind, kRibbonClip, false}, {k3DWireFrameKind, kWFFilled, true},
                      {k3DScatterKind, kS3Clip, false},   {k3DScatterLineKind, kSL3Clip, false},  {kSurfaceLineKind, kSFClip, false},
                      {kSurfaceFillKind, kSFClip, false},   {kXYZSurfaceLineKind, kSFClip, false},   {kXYZSurfaceFillKind, kSFClip, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(StoredChartKind(c.kind));
    // Each round makes a new chart of its own kind with three series, so the dialog works on that
    // kind's records and not on those left by the round before.
    ASSERT_TRUE(MakeSelectedChart(c.kind, 3));
    ASSERT_EQ(theChartType, c.kind);
    OptionsDialogEntry entry = OptionsDialogFor(c.kind);
    ASSERT_NE(entry, nullptr);
    // Reads the stored state of the box under test. The wire frame dialog writes no General
    // record, so its case looks at the filled flag in its own record; the others look at the clip
    // flag in General.
    auto flag = [&] {
      if (!c.wireFill) return bool(Flags() & kGeneralClip);
      tOptions3dWireFrame w{};
      EXPECT_LE(GetFormat(kWireFrameOptionsItem, 0, 0, &w, sizeof w), 0);
      return bool(w.flags & kWireFrameFilled);
    };
    const bool before = flag();
    int16_t r = -1;
    // Here the dialog really runs: the click flips the box and Return presses OK. The state is
    // compared with the one before instead of with true, since a kind may start with its box on or
    // off.
    Answer({Click(c.item), PressReturn()}, [&] { r = entry(0, window, 0); });
    EXPECT_EQ(r, 1);
    EXPECT_NE(flag(), before);
    EXPECT_EQ(UShowTheChart(window, chartId, 0), 1) << "the changed chart builds";
  }
  RemoveSurfaceKinds();
}

}  // namespace
