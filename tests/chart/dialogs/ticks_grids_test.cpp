// The ticks and grids dialog of a two-dimensional axis, its tick length
// controls and diagram, the tick placement pop-up, and the 3-D value
// placement dialog: what they open with, what OK stores, the kinds that
// switch parts off, and how they look.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <string>
#include <vector>

#include "chart/axes/axis_records.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/chart_dialog_entries.h"
#include "chart/dialogs/cube_diagrams.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/tick_length_diagram.h"
#include "chart/dialogs/ticks_grids_dialog.h"
#include "chart/dialogs/value_placement_3d_dialog.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/options_3d.h"
#include "platform/events/events.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "tests/chart/dialogs/open_dialog_fixture.h"
#include "tests/support/reference_images.h"

namespace {

using chartdialogs::OpenDialogs;

constexpr int16_t kValueAxis = 1, kCategoryAxis = 3;

// Fixture for the two-dimensional dialog. Axis and level go in through globals set before opening,
// and records are read and written directly, so a test can compare what the dialog shows with what
// is stored.
struct TicksGrids : OpenDialogs {
  void SetUp() override {
    OpenDialogs::SetUp();
    SelectedChart();
    gl_currentOrientation = kValueAxis;
  }
  void TearDown() override {
    OpenDialogs::TearDown();
    gl_is3D = 0;
    gl_axisType = 0;
  }
  bool OpenOn(int16_t axis, int16_t level = 0) {
    gl_currentOrientation = axis;
    gl_currentLevel = level;
    return OpenDialog(kTicksGridsDialog, InitValueTicksGridsDialog, DisposeValueTickGridsDialog);
  }
  void TypeInto(int16_t item, const std::string& text) const {
    unsigned char p[128];
    // The field takes a length-prefixed string. With 128 bytes in the buffer, the text may have at
    // most 127 characters.
    p[0] = uint8_t(text.size());
    std::memcpy(p + 1, text.data(), text.size());
    SetNewText(items, item, p);
    // The key procedure runs once, after the whole text is in place, and is skipped for an item
    // that has none. Digit-by-digit typing needs real events instead.
    if (auto key = reinterpret_cast<ItemKeyUpProc>(procs::Lookup(ItemOf(items, item)->keyUpProc))) key(items, item);
  }
  static GridTick Read(int16_t item, int16_t axis) {
    GridTick g{};
    EXPECT_LE(GetFormat(item, axis, 0, &g, sizeof g), 0);
    return g;
  }
  static void Write(int16_t item, int16_t axis, const GridTick& g) {
    EXPECT_LE(SetFormat(item, axis, 0, &g, sizeof g), 0);
  }
  static TickLength Lengths(int16_t axis) {
    TickLength t{};
    EXPECT_LE(GetFormat(kTickLengthItem, axis, 0, &t, sizeof t), 0);
    return t;
  }
  // Both lengths are in 256ths of a point, so 1279 lies one unit below 5 points. The record is
  // read first to keep its other fields.
  static void SetLengths(int16_t axis, int32_t major, int32_t minor) {
    TickLength t = Lengths(axis);
    t.major = major, t.minor = minor;
    EXPECT_LE(SetFormat(kTickLengthItem, axis, 0, &t, sizeof t), 0);
  }
};

// The columns of a row where a port has ink.
std::vector<int> InkColumns(gfx::Port port, int row, int width) {
  std::vector<int> columns;
  for (int x = 0; x < width; x++)
    if (refimages::PixelAt(gfx::GetPortSurface(port), x, row) != 0xFFFFFF) columns.push_back(x);
  return columns;
}

TEST_F(TicksGrids, TheDiagramPlacesMajorsAtTheEndsAndMiddleAndMinorsBetween) {
  // Majors stand at 5, 50 and 95, five in from each end and in the middle. Minors fall halfway and
  // round down: (5 + 50) / 2 = 27 and (50 + 95) / 2 = 72. In two dimensions minors are also drawn
  // at the majors' places, in 3-D they are not.
  struct Case { int16_t is3D; std::vector<int> minors; } cases[] = {{0, {5, 27, 50, 72, 95}}, {1, {27, 72}}};
  for (const Case& c : cases) {
    gfx::Port port = gfx::NewPort(100, 40);
    gfx::SetPort(port);
    gl_is3D = c.is3D;
    TickDiagramState s{};
    s.left = 0, s.right = 100, s.mid = 20;
    s.majorLength = 10, s.majorStyle = 1, s.minorLength = 5, s.minorStyle = 2;
    DrawMajorTicks(&s);
    // Row 15 is 5 above the line at 20, within the major length of 10. Row 23, read below, is 3
    // under it and within the minor length of 5, where the majors do not reach.
    EXPECT_EQ(InkColumns(port, 15, 100), (std::vector<int>{5, 50, 95})) << "majors above the line";
    DrawMinorTicks(&s);
    EXPECT_EQ(InkColumns(port, 23, 100), c.minors) << "minors below, 3-D " << c.is3D;
    gfx::SetPort(nullptr);
    gfx::DisposePort(port);
  }
}

TEST_F(TicksGrids, LengthCountersKeepZeroToTwentyFivePoints) {
  // Stored lengths are cut down to whole points, not rounded: 1279 / 256 shows as 4 and 640 / 256
  // = 2.5 as 2.
  SetLengths(kValueAxis, 1279, 640);
  ASSERT_TRUE(OpenOn(kValueAxis));
  EXPECT_EQ(Value(kTGMajorLength), 4) << "1279 is just under 5 points";
  EXPECT_EQ(Value(kTGMinorLength), 2);
  // The order matters: numbers outside the range are held to 0 or 25, and "abc" keeps the last
  // good value, the 7 from the case before it.
  struct Case { const char* typed; double shown; } cases[] = {{"30", 25}, {"-3", 0}, {"7", 7}, {"abc", 7}};
  for (const Case& c : cases) {
    TypeInto(kTGMajorLength, c.typed);
    EXPECT_EQ(Value(kTGMajorLength), c.shown) << c.typed;
  }
  TypeInto(kTGMajorLength, "25");
  // One step up from 25 must stay at 25, so the arrows keep the same limit as typing.
  IncrementTickLengthCounter(items, kTGMajorLength, 1);
  EXPECT_EQ(Value(kTGMajorLength), 25);
  // Untouched minor: 640 (2.5 points) goes back as whole points.
  ASSERT_EQ(SaveValueTicksGridsDialog(items, 1, Handle()), 1);
  EXPECT_EQ(Lengths(kValueAxis).major, 25 * 256);
  // The minor field showed 2, and OK writes what is shown: 2 * 256 = 512, so the half point is
  // lost even though nobody touched the field.
  EXPECT_EQ(Lengths(kValueAxis).minor, 512);
}

// Typed key by key into the field, as a user types: each digit stays.
TEST_F(TicksGrids, ATypedLengthKeepsEveryDigit) {
  ASSERT_TRUE(OpenOn(kValueAxis));
  ShowADialog(dialog);
  struct Case { int16_t item; const char* keys; const char* text; double value; } cases[] = {
      {kTGMajorLength, "20", "20", 20}, {kTGMinorLength, "12", "12", 12}};
  for (const Case& c : cases) {
    // The old text is selected, so the first digit replaces it and the later ones add to it.
    SelectTextItem(items, c.item, true);
    for (const char* k = c.keys; *k; ++k) {
      ev::PostKeyDown(0, *k, 0);
      ev::PostKeyUp(0, *k, 0);
      // The queue is emptied after every key, so the field's procedure runs between digits. If it
      // rewrote or reselected the text then, the 0 of "20" would replace the 2.
      ev::RunUntilIdle();
    }
    SaveTextItem(items, c.item);
    const DialogItem* it = ItemOf(items, c.item);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(it->text + 1), it->text[0]), c.text) << c.keys;
    EXPECT_EQ(Value(c.item), c.value) << c.keys;
  }
}

TEST_F(TicksGrids, PlacementEntriesWriteTheWholeFlagsWord) {
  // Every entry includes 0x4. Bits 0x2 and 0x1 are the two sides: entry 1 has the first, entry 2
  // the second, entry 3 both and entry 4 neither.
  struct Case { int16_t entry; uint32_t flags; } cases[] = {{1, 0x6}, {2, 0x5}, {3, 0x7}, {4, 0x4}};
  for (const Case& c : cases) {
    GridTick g = Read(kMajorTicksItem, kValueAxis);
    // Starts from 0xF3: both side bits, no 0x4, and high bits that no entry has. The dialog still
    // reads it as entry 3, and the save replaces the whole word, so the high bits are gone.
    g.placement = 0xF0 | 0x3;
    Write(kMajorTicksItem, kValueAxis, g);
    ASSERT_TRUE(OpenOn(kValueAxis));
    EXPECT_EQ(On(kTGMajorPlacement), 3) << "both sides read as across";
    SetItemValue(items, kTGMajorPlacement, c.entry);
    ASSERT_EQ(SaveValueTicksGridsDialog(items, 1, Handle()), 1);
    EXPECT_EQ(+Read(kMajorTicksItem, kValueAxis).placement, +c.flags) << c.entry;
    EXPECT_EQ(TickPlacementEntry(c.flags), c.entry);
    Close();
  }
}

TEST_F(TicksGrids, ACategoryAxisTakesATypedIntervalInPlaceOfTheAutomaticOne) {
  Axis a = ReadAxis(kCategoryAxis);
  // 0x800000 marks the interval as automatic, which the dialog shows as a ticked box.
  a.options |= 0x800000;
  WriteAxis(kCategoryAxis, a);
  ASSERT_TRUE(OpenOn(kCategoryAxis));
  for (int16_t item : {kTGMinorPlacement, kTGMinorLength, kTGMinorGrid}) EXPECT_TRUE(Disabled(item)) << item;
  EXPECT_FALSE(Disabled(kTGInterval));
  EXPECT_EQ(On(kTGAutoInterval), 1);
  // Typing a number is enough to untick the automatic box, through the field's key procedure. OK
  // then clears the option bit.
  TypeInto(kTGEvery, "3");
  EXPECT_EQ(On(kTGAutoInterval), 0);
  ASSERT_EQ(SaveValueTicksGridsDialog(items, 1, Handle()), 1);
  a = ReadAxis(kCategoryAxis);
  EXPECT_FALSE(a.options & 0x800000);
  // The record holds one less than the number typed: every 3rd is stored as 2, the number passed
  // over in between.
  EXPECT_EQ(a.thinning, 2);
}

TEST_F(TicksGrids, KindsAndLevelsSwitchPartsOff) {
  // Each row names a kind and level, the items that must be off, some that must stay on, and
  // whether the Show item is hidden. Here only the row at level 1 hides it.
  struct Case { ChartKind kind; int16_t level; std::vector<int16_t> off, on; bool showHidden; } cases[] = {
      {kColumnKind, 1, {kTGInterval}, {kTGMajorGrid, kTGMajorLength}, true},
      {kPolarKind, 0, {kTGLengths, kTGMajorLength, kTGMinorLength, kTGDiagram}, {kTGMajorGrid}, false},
      {kSpiderKind, 0, {kTGGrids, kTGMajorGrid, kTGMinorGrid}, {kTGMajorLength}, false},
  };
  for (const Case& c : cases) {
    // The kind is changed in the global alone and before opening, as the init procedure decides
    // then which items to switch off.
    theChartType = c.kind;
    ASSERT_TRUE(OpenOn(kValueAxis, c.level));
    for (int16_t i : c.off) EXPECT_TRUE(Disabled(i)) << StoredChartKind(c.kind) << " item " << i;
    for (int16_t i : c.on) EXPECT_FALSE(Disabled(i)) << StoredChartKind(c.kind) << " item " << i;
    EXPECT_EQ((ItemOf(items, kTGShow)->flags & kItemHidden) != 0, c.showHidden) << StoredChartKind(c.kind);
    Close();
  }
}

TEST_F(TicksGrids, OKRunsFromTheDoubleClickAndCancelPutsEverythingBack) {
  const std::vector<uint8_t> before = FormatBytes();
  // Both runs make the same two edits and differ only in the closing key, so the difference in the
  // records comes from Cancel or OK.
  Answer({Click(kTGMajorGrid), Type(kTGMajorLength, "9"), PressEscape()},
         [&] { EXPECT_EQ(ValueTicksGridsDialog(kValueAxis, 0, window), 0); });
  EXPECT_EQ(FormatBytes(), before);
  // The click turns the box over, so the earlier state is kept and the test asks for its opposite,
  // whichever way the chart started.
  const bool gridWas = Read(kMajorGridItem, kValueAxis).placement & 0x8;
  const ChartDialogRequest request{kValueTicksGridsDialog, kValueAxis, 0};
  Answer({Click(kTGMajorGrid), Type(kTGMajorLength, "9"), PressReturn()},
         [&] { EXPECT_EQ(OpenChartDialog(window, &request), 1); });
  EXPECT_NE((Read(kMajorGridItem, kValueAxis).placement & 0x8) != 0, gridWas);
  EXPECT_EQ(Lengths(kValueAxis).major, 9 * 256);
}

TEST_F(TicksGrids, TheDialogAndItsPlacementIconsLookRight) {
  SetLengths(kValueAxis, 8 * 256, 4 * 256);
  GridTick g = Read(kMajorTicksItem, kValueAxis);
  g.placement = 0x7;
  Write(kMajorTicksItem, kValueAxis, g);
  ASSERT_TRUE(OpenOn(kValueAxis));
  ExpectDialogLike(dialog, "ticks_grids_dialog");
  // The four placement entries of both icon sets side by side.
  gfx::Port port = gfx::NewPort(4 * 36, 2 * 24);
  gfx::SetPort(port);
  for (int16_t row = 0; row < 2; row++) {
    // The icons depend on the axis in the global: the top row is drawn for axis 3 and the bottom
    // row for axis 1.
    gl_currentOrientation = row == 0 ? 3 : 1;
    for (int16_t e = 1; e <= 4; e++) {
      // Cells are 36 wide and 24 high. Entry 3 of the second row, for example, is top 24, left 72,
      // bottom 48, right 108.
      Rect r{int16_t(row * 24), int16_t((e - 1) * 36), int16_t(row * 24 + 24), int16_t(e * 36)};
      DrawTicksMenu(0, &r, e, 0);
    }
  }
  refimages::Box ink = refimages::InkBounds(gfx::GetPortSurface(port), 0xFFFFFF);
  EXPECT_GT(ink.right - ink.left, 100) << "icons in every entry";
  refimages::Difference d = refimages::CompareWithReference(gfx::GetPortSurface(port),
                                                            std::string(QP_TEST_DATA) + "/tick_placement_icons.png",
                                                            std::string(QP_BUILD_DIR) + "/tick_placement_icons.png", 64);
  EXPECT_LT(d.farFraction, 0.01);
  gfx::SetPort(nullptr);
  gfx::DisposePort(port);
}

// --- the 3-D value placement dialog ------------------------------------------------------------

struct Placement3D : OpenDialogs {
  void SetUp() override {
    OpenDialogs::SetUp();
    SelectedChart();
    gl_is3D = 1;
    tOptions3d o{};
    o.axis1Length = o.axis3Length = o.axis5Length = 4 * 18432;
    // The three coordinates differ, so a dialog that reads the wrong slot shows a wrong number.
    o.base = MakePoint3d(0.25, 0.5, 0.75);
    EXPECT_LE(SetFormat(kOptions3dItem, 0, 0, &o, sizeof o), 0);
  }
  void TearDown() override {
    OpenDialogs::TearDown();
    gl_is3D = 0;
  }
  static tOptions3d Options() {
    tOptions3d o{};
    EXPECT_LE(GetFormat(kOptions3dItem, 0, 0, &o, sizeof o), 0);
    return o;
  }
  bool OpenOn(int16_t axis, ChartKind kind) {
    theChartType = kind;
    gl_currentOrientation = axis;
    // Level 1 opens it as a sub-dialog, which hides the Show item.
    gl_currentLevel = 1;
    return OpenDialog(kValuePlacement3DDialog, Init3DValuePlacementDialog, Dispose3DValuePlacementDialog);
  }
};

TEST_F(Placement3D, EachAxisKeepsItsValueInTheSlotOfItsKind) {
  // The base's x, y and z lie at bytes 30, 40 and 50. Columns use y for axis 1, x for axis 3 and z
  // for axis 5, while the scatter kind takes x for axis 1 and the XYZ surface y for axis 3.
  struct Case { ChartKind kind; int16_t axis; double shown; int offset; } cases[] = {
      {kColumnKind, 1, 0.5, 40}, {kColumnKind, 3, 0.25, 30}, {kColumnKind, 5, 0.75, 50}, {k3DScatterKind, 1, 0.25, 30}, {kXYZSurfaceFillKind, 3, 0.5, 40}};
  for (const Case& c : cases) {
    Axis a = ReadAxis(c.axis);
    // The log option is cleared so that the stored number is the one shown, and the range 0 to 1
    // holds both the starting values and the 1 that is typed.
    a.options &= ~uint32_t(kAFLog);
    a.minimum.set(0), a.maximum.set(1), a.majorStep.set(0.25);
    WriteAxis(c.axis, a);
    ASSERT_TRUE(OpenOn(c.axis, c.kind));
    EXPECT_EQ(PlacementOffset(c.kind, c.axis), c.offset);
    EXPECT_DOUBLE_EQ(Value(kVP3Value), c.shown) << StoredChartKind(c.kind) << "/" << c.axis;
    EXPECT_TRUE(ItemOf(items, kVP3Show)->flags & kItemHidden) << "a sub-dialog";
    Set(kVP3Value, 1);
    ASSERT_EQ(Save3DValuePlacementDialog(items, 1, Handle()), 1);
    tOptions3d o = Options();
    double stored;
    // The value is copied out because an offset such as 30 is not a multiple of 8, and a double
    // may not be read there through a pointer.
    std::memcpy(&stored, reinterpret_cast<uint8_t*>(&o) + c.offset, 8);
    EXPECT_EQ(stored, 1) << StoredChartKind(c.kind) << "/" << c.axis;
    // The base is put back for the next case: the second row writes 1 at byte 30, where the fourth
    // row expects to find 0.25.
    o.base = MakePoint3d(0.25, 0.5, 0.75);
    SetFormat(kOptions3dItem, 0, 0, &o, sizeof o);
    Close();
  }
}

TEST_F(Placement3D, ALogAxisOffersItsValuesAndStoresTheirLogarithms) {
  Axis a = ReadAxis(1);
  a.options |= kAFLog;
  // On a log axis the limits are powers of ten, so 0 and 2 must be offered as 1 and 100.
  a.minimum.set(0), a.maximum.set(2), a.majorStep.set(1);
  WriteAxis(1, a);
  ASSERT_TRUE(OpenOn(1, kColumnKind));
  EXPECT_EQ(+CounterOf(kVP3Value).minimum, 1);
  EXPECT_EQ(+CounterOf(kVP3Value).maximum, 100);
  Set(kVP3Value, 10);
  ASSERT_EQ(Save3DValuePlacementDialog(items, 1, Handle()), 1);
  // The value typed is 10 and its logarithm, 1, is stored. Axis 1 of a column chart keeps it in y.
  EXPECT_DOUBLE_EQ(Options().base.y, 1);
}

}  // namespace
