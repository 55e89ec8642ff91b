// The ogive, pie and scatter options and the colour ramp dialog: what each
// kind enables, the counters' limits, what OK stores (the pie record, the
// drop lines and their script step, the ramp), the titles, and how the
// dialogs look.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/contour_ramp_dialog.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/dialogs/options_dispatch.h"
#include "chart/dialogs/scatter_pie_ogive_dialogs.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_scripts.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/install_round_kinds.h"
#include "chart/kinds/round/pie_slices.h"
#include "chart/objects/chart_element.h"
#include "drawkit/patterns.h"
#include "platform/controls/controls.h"
#include "platform/memory/procs.h"
#include "tests/chart/dialogs/chart_dialog_fixture.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"
#include "tests/support/loaded_patterns.h"

namespace {

using chartdialogs::ChartDialogs;

// Opens the pie, ogive, scatter and colour ramp dialogs on charts of different kinds and checks
// what is enabled, which entries are accepted and what saving writes. OpenFor and OpenRamp make a
// new selected chart before opening, so a test that needs special stored data makes the chart,
// writes the data and opens the dialog by itself. Results are read back from the format list or,
// for drop lines, from the chart's script. The fixture holds one dialog at a time, so a test
// closes it before opening the next.
constexpr ChartKind kScatter = kScatterKind, kStackedPie = kStackedPieKind;
// The format item that holds the colour ramp, used both to read it back and to put one in place
// before a dialog opens.
constexpr int16_t kRamp = 232;

// Shared by all the dialogs here. The round kinds are installed before any chart is made, since
// the pie tests depend on them.
struct KindDialogs : ChartDialogs {
  void SetUp() override {
    ChartDialogs::SetUp();
    InstallRoundChartKinds();
  }
  void TearDown() override {
    Close();
    ChartDialogs::TearDown();
  }
  // The pie dialog alone has a disposal of its own, recognised by the dialog number in the item
  // list. That number has to be read before CloseADialog, while the list is still there.
  void Close() {
    if (!dialog) return;
    if ((*items)->dialogNumber == kPieOptionsDialog) DisposePieOptionsDialog(items);
    CloseADialog(dialog);
    dialog = 0;
  }
  bool MakeSelected(ChartKind kind) { return MakeSelectedChart(kind, kind == kPairedIntensityScatterKind ? 4 : kind == kIntensityScatterKind ? 3 : 2); }
  // The caller must pass the setup function that belongs to the dialog number. False means that
  // the chart could not be made or that the setup did not return 1.
  bool OpenFor(ChartKind kind, int16_t number, ChartDialogInit init) {
    if (!MakeSelected(kind)) return false;
    dialog = Open(number, &items);
    return init(items) == 1;
  }
  // The ramp dialog is finished with FinishContourRampDialog, which stores on true and leaves the
  // ramp alone on false; Close afterwards takes the window away.
  bool OpenRamp(ChartKind kind) {
    if (!MakeSelected(kind)) return false;
    dialog = Open(kContourRampDialog, &items);
    return SetupContourRampDialog(items) == 1;
  }
  void Put(int16_t item, double v) const { SetCounterValue(items, item, &v); }
  // Puts raw text into the item, so that out-of-range numbers and words can be tried, which Put
  // cannot do. The text becomes a length byte followed by the characters, so "42.5" is stored as 4
  // and then four characters; it must not be longer than 127 characters to fit.
  void TypeInto(int16_t item, const std::string& text) const {
    unsigned char p[128];
    p[0] = uint8_t(text.size());
    std::memcpy(p + 1, text.data(), text.size());
    SetNewText(items, item, p);
  }
  void Click(int16_t item) const { ClickItem(items, item); }
  void KeyUp(int16_t item) const { KeyUpItem(items, item); }
  // 1 when the chart script's step is on, -1 off, 0 absent.
  static int StepState(int32_t step) {
    Handle script = GetChartScriptHandle(StoredChartKind(theChartType), 0, 0);
    if (!script) return 0;
    int state = 0;
    const int32_t n = ScriptCount(script);
    for (int32_t i = 0; i < n; ++i) {
      const int32_t op = ScriptEntries(script)[i].op;
      if (op == step) state = 1;
      if (op == -step) state = -1;
    }
    // The script handle belongs to this function once fetched, so it is disposed of on the way
    // out; the earlier return has none to dispose of.
    mem::DisposeHandle(script);
    return state;
  }
  // Reads the format list and not the dialog, so changes made in the dialog are not seen here
  // until they are stored.
  static ContourRamp StoredRamp() {
    ContourRamp r{};
    GetFormat(kRamp, 0, 0, &r, sizeof r);
    return r;
  }
  WindowRef dialog = 0;
  DialogItemListH items;
};

// --- pie ------------------------------------------------------------------------------------------

TEST_F(KindDialogs, EachPieKindDisablesWhatItCannotShow) {
  ASSERT_TRUE(OpenFor(kStackedPie, kPieOptionsDialog, InitPieOptionsDialog));
  EXPECT_TRUE(ItemDisabled(items, kPISum));
  EXPECT_FALSE(ItemDisabled(items, kPIDirection));
  Close();
  ASSERT_TRUE(OpenFor(kPieKind, kPieOptionsDialog, InitPieOptionsDialog));
  EXPECT_TRUE(ItemDisabled(items, kPIDirection));
  EXPECT_FALSE(ItemDisabled(items, kPISum));
  // The sum is turned on first, so that the data-only click has something to clear; the item must
  // end both off and dimmed.
  SetItemValue(items, kPISum, 1);
  SetItemValue(items, kPIDataOnly, 1);
  Click(kPIDataOnly);
  EXPECT_FALSE(ItemIsOn(items, kPISum));
  EXPECT_TRUE(ItemDisabled(items, kPISum));
}

TEST_F(KindDialogs, ThePieAngleRunsFromMinus360To360) {
  ASSERT_TRUE(OpenFor(kPieKind, kPieOptionsDialog, InitPieOptionsDialog));
  struct Case {
    double angle;
    bool accepted;
  } const kCases[] = {{400, false}, {-360, true}, {360, true}, {-361, false}};
  for (const Case& c : kCases) {
    // The cast drops the decimals that to_string would write for a double, so the item gets "400"
    // and not "400.000000".
    TypeInto(kPIAngle, std::to_string(int(c.angle)));
    EXPECT_EQ(CheckCounter(items, kPIAngle) != 0, c.accepted) << c.angle;
  }
}

TEST_F(KindDialogs, PieOKStoresTheAngleTheHoleAndTheBorders) {
  ASSERT_TRUE(OpenFor(kPieKind, kPieOptionsDialog, InitPieOptionsDialog));
  Put(kPIAngle, -90);
  SetItemValue(items, kPIDonut, 1);
  // The hole's size can be used only for a ring, so the box is set and clicked before the size is
  // put in.
  Click(kPIDonut);
  EXPECT_FALSE(ItemDisabled(items, kPIHole));
  Put(kPIHole, 35);
  // The borders choice is a control reached by its ID and not an item value. Its value 1 means
  // hidden borders, as the flag checked below shows.
  ControlRef borders = ItemControlByID(items, kPIBordersControl);
  ASSERT_NE(borders, 0u);
  ctl::SetControlValue(borders, 1);
  ASSERT_EQ(SavePieOptionsDialog(items, 1, Handle()), 1);
  PieOptions pie{};
  GetFormat(kPieOptionsItem, 0, 0, &pie, sizeof pie);
  EXPECT_EQ(pie.referenceAngle.get(), -90);
  EXPECT_EQ(pie.holeSize.get(), 35);
  // Both flags are compared together, so the test fails if either one is missing.
  EXPECT_EQ(pie.flags & (kPieDonut | kPieHideBorders), kPieDonut | kPieHideBorders);
}

// --- ogive and scatter --------------------------------------------------------------------------------

TEST_F(KindDialogs, AnOgiveWithoutDepthHasNoPlacement) {
  ASSERT_TRUE(OpenFor(kOgiveKind, kOgiveOptionsDialog, InitOgiveOptionsDialog));
  // Placement is dimmed for this ogive, while binning stays available.
  EXPECT_TRUE(ItemDisabled(items, kOGPlacement));
  EXPECT_FALSE(ItemDisabled(items, kOGBinning));
}

TEST_F(KindDialogs, TheRampButtonIsForTheIntensityKindsOnly) {
  // The intensity kind comes first and the plain scatter second, each on its own chart, to show
  // that the button follows the chart's kind.
  ASSERT_TRUE(OpenFor(kIntensityScatterKind, kScatterOptionsDialog, InitScatterOptionsDialog));
  EXPECT_FALSE(ItemDisabled(items, kSCRamp));
  Close();
  ASSERT_TRUE(OpenFor(kScatter, kScatterOptionsDialog, InitScatterOptionsDialog));
  EXPECT_TRUE(ItemDisabled(items, kSCRamp));
}

TEST_F(KindDialogs, DropLinesAreStoredAndTheirStepFollowsThem) {
  ASSERT_TRUE(OpenFor(kScatter, kScatterOptionsDialog, InitScatterOptionsDialog));
  SetItemValue(items, kSCDropY, 1);
  ASSERT_EQ(SaveScatterOptionsDialog(items, 1, Handle()), 1);
  uint16_t drop = 0;
  GetFormat(187, 0, 0, &drop, sizeof drop);
  // An exact comparison: the record must hold the Y lines and nothing else.
  EXPECT_EQ(drop, kDropLinesY);
  EXPECT_EQ(StepState(15), 1);
  SetItemValue(items, kSCDropY, 0);
  SetItemValue(items, kSCDropX, 0);
  ASSERT_EQ(SaveScatterOptionsDialog(items, 1, Handle()), 1);
  // With both boxes off the step stays in the script but is turned off, hence -1 and not 0.
  EXPECT_EQ(StepState(15), -1);
}

TEST_F(KindDialogs, ConnectingThePointsEnablesAcrossMissingValues) {
  ASSERT_TRUE(OpenFor(kScatter, kScatterOptionsDialog, InitScatterOptionsDialog));
  // The box is set off and clicked first, so the test does not depend on how a new scatter chart
  // starts.
  SetItemValue(items, kSCConnected, 0);
  Click(kSCConnected);
  EXPECT_TRUE(ItemDisabled(items, kSCAcrossMissing));
  SetItemValue(items, kSCConnected, 1);
  Click(kSCConnected);
  EXPECT_FALSE(ItemDisabled(items, kSCAcrossMissing));
}

TEST_F(KindDialogs, EachScatterKindHasItsTitleAndTheOptionsCommandReachesIt) {
  struct Case {
    ChartKind kind;
    int16_t title;
  } const kCases[] = {{kScatterKind, 67}, {kScatter1XnYKind, 23}, {kScatterLineKind, 69}, {kScatterLine1XnYKind, 68}, {kIntensityScatterKind, 176}, {kPairedIntensityScatterKind, 176}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(StoredChartKind(c.kind));
    // No dialog is opened in this loop: the title index and the command's target are both found
    // from the selected chart, which is made anew for each kind. The two intensity kinds share one
    // title.
    ASSERT_TRUE(MakeSelected(c.kind));
    EXPECT_EQ(FindScatterTitleIndex(window, 0), c.title);
    EXPECT_EQ(OptionsDialogFor(c.kind), ScatterOptionsDialog);
  }
  EXPECT_EQ(OptionsDialogFor(kOgiveKind), OgiveOptionsDialog);
  EXPECT_NE(OptionsDialogFor(kPieKind), nullptr);
  EXPECT_NE(OptionsDialogFor(kStackedPie), nullptr);
}

// --- colour ramp --------------------------------------------------------------------------------------

TEST_F(KindDialogs, TheSecondRampIsOffUntilItsBoxIsChecked) {
  ASSERT_TRUE(OpenRamp(kIntensityScatterKind));
  ASSERT_FALSE(StoredRamp().flags & kRampTwoParts);
  EXPECT_TRUE(ItemDisabled(items, kCRSecondaryFore));
  EXPECT_TRUE(ItemDisabled(items, kCRSecondaryBack));
  // This control is dimmed and enabled along with the second ramp's colour items.
  EXPECT_FALSE(ctl::IsControlActive(ItemControlByID(items, 105)));
  SetItemValue(items, kCRUseSecondary, 1);
  Click(kCRUseSecondary);
  EXPECT_FALSE(ItemDisabled(items, kCRSecondaryFore));
  EXPECT_TRUE(ctl::IsControlActive(ItemControlByID(items, 105)));
  // Checking the box also moves the text focus to the split value, the number the second ramp
  // needs.
  EXPECT_EQ(GetCurrentTextItem(items), kCRSplit);
  ASSERT_EQ(FinishContourRampDialog(items, true), 1);
  EXPECT_TRUE(StoredRamp().flags & kRampTwoParts);
  Close();
}

TEST_F(KindDialogs, TheSplitValueIsLimitedAndANonNumberStoresZero) {
  struct Case {
    std::string typed;
    double stored;
  } const kCases[] = {{"2e300", 1e300}, {"-5e300", -1e300}, {"42.5", 42.5}, {"many", 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(OpenRamp(kIntensityScatterKind));
    TypeInto(kCRSplit, c.typed);
    // Setting the text does not send a key event, so the key-up that follows real typing is sent
    // separately.
    KeyUp(kCRSplit);
    ASSERT_EQ(FinishContourRampDialog(items, true), 1);
    EXPECT_EQ(StoredRamp().middle.get(), c.stored);
    Close();
  }
}

TEST_F(KindDialogs, TheFirstColourEntryStoresZeroAndCancelLeavesTheRamp) {
  struct Case {
    int16_t item, entry;
    // A pointer to the member lets one loop compare each pop-up with the ramp field it is stored
    // in.
    int16_t ContourRamp::*field;
  } const kCases[] = {{kCRPrimaryBack, 1, &ContourRamp::startColour},
                      {kCRPrimaryFore, 11, &ContourRamp::endColour},
                      {kCRBelow, 2, &ContourRamp::belowColour}};
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    ASSERT_TRUE(OpenRamp(kIntensityScatterKind));
    // Taken after the dialog is open, so the comparison at the end covers just the choices made
    // and the way the dialog was finished.
    const ContourRamp before = StoredRamp();
    for (const Case& c : kCases) {
      // After OK the entries stored differ from those chosen before Cancel.
      SetItemValue(items, c.item, int16_t(ok ? c.entry : c.entry + 1));
      // The value is set first because the call handles a choice already made in the item.
      ASSERT_EQ(ContourRampColourChosen(items, c.item), 1);
    }
    ASSERT_EQ(FinishContourRampDialog(items, ok), 1);
    const ContourRamp after = StoredRamp();
    if (ok) {
      // Menu entries count from one and stored colours from zero: entry 1 stores 0 and entry 11
      // stores 10.
      for (const Case& c : kCases) EXPECT_EQ(after.*c.field, c.entry - 1) << c.item;
    } else {
      // Compares the whole record byte for byte, so a change to any field would show, not just to
      // the three chosen here.
      EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    }
    Close();
  }
}

TEST_F(KindDialogs, TheRampTitleFollowsTheKind) {
  // A kind without a ramp of its own (the contour and surface kinds have one).
  ASSERT_TRUE(MakeSelected(kScatter));
  // An empty ramp is stored before the dialog opens. OpenRamp would not do here, as it makes the
  // chart and opens the dialog in one go, with no chance to store the ramp in between.
  const ContourRamp ramp{};
  SetFormat(kRamp, 0, 0, &ramp, sizeof ramp);
  dialog = Open(kContourRampDialog, &items);
  ASSERT_EQ(SetupContourRampDialog(items), 1);
  EXPECT_EQ(win::GetWindowTitle(dialog), "Colour Ramp");
  Close();
  ASSERT_TRUE(OpenRamp(kIntensityScatterKind));
  EXPECT_EQ(win::GetWindowTitle(dialog), "Intensity Colours");
}

TEST_F(KindDialogs, TheDialogsLookRight) {
  // Must be loaded before the dialogs are drawn and stay alive to the end of the test, as the ramp
  // dialog comes last.
  testpatterns::LoadedPatterns patterns;  // the colour swatches' fills
  patterns.Load();
  ASSERT_TRUE(OpenFor(kPieKind, kPieOptionsDialog, InitPieOptionsDialog));
  ExpectDialogLike(dialog, "pie_options");
  Close();
  ASSERT_TRUE(OpenFor(kIntensityScatterKind, kScatterOptionsDialog, InitScatterOptionsDialog));
  ExpectDialogLike(dialog, "scatter_options");
  Close();
  ASSERT_TRUE(MakeSelected(kIntensityScatterKind));
  // The ramp is changed between making the chart and opening the dialog, so the setup finds it.
  // Two parts are switched on to have the second ramp's items enabled in the picture.
  ContourRamp r = StoredRamp();
  r.flags |= kRampTwoParts;
  r.startColour = 29, r.endColour = 10, r.lowerStartColour = 66, r.lowerEndColour = 50;
  SetFormat(kRamp, 0, 0, &r, sizeof r);
  dialog = Open(kContourRampDialog, &items);
  ASSERT_EQ(SetupContourRampDialog(items), 1);
  ExpectDialogLike(dialog, "colour_ramp");
}

}  // namespace
