// The pictograph commands: which selections take a pictograph (front-most
// first), pasting with and without the dialog, and the options of an
// element's pictograph.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "drawing/elements/rect_class.h"
#include "drawing/elements/symbol_class.h"
#include "drawing/window/pictograph_commands.h"
#include "drawing/elements/fast_symbol_class.h"
#include "drawing/window/pictographs_fill.h"
#include "drawing/window/selection_summary.h"
#include "drawing_page_fixture.h"
#include "foundation/handles.h"
#include "foundation/messages.h"

namespace {

struct PictoCommands : drawfixture::DrawingPage {
  Handle picture;
  static std::vector<int16_t> dialogModes;
  static bool confirm;
  static uint8_t chosenBlend;
  static int16_t partKind;
  static int16_t dialogFlags;   // what the dialog adds to the flags word on OK
  static std::vector<std::pair<bool, int16_t>> chartStores;   // each store in a chart: with a table, its flags

  void SetUp() override {
    drawfixture::DrawingPage::SetUp();
    ShowNoWindows = true;
    dialogModes.clear();
    confirm = true;
    chosenBlend = 0xFF;
    partKind = -1;
    dialogFlags = 0;
    chartStores.clear();
    PictoCommandServices s{};
    s.pictoDialog = [](WindowRef, GraphicElement* a, int16_t mode, Handle, int16_t* flags) {
      dialogModes.push_back(mode);
      if (chosenBlend != 0xFF) a->blend = chosenBlend;
      *flags |= dialogFlags;
      return confirm;
    };
    s.pictoToChart = [](WindowRef, Handle table, const GraphicElement*, int16_t flags) {
      chartStores.push_back({TableHeader(table) != nullptr, flags});
      return int16_t(1);
    };
    s.chartPicto = [](WindowRef window, GraphicElement* a, Handle* table) {
      *a = reinterpret_cast<const OtherDrawData*>(*WindowOtherInfo(window))->selectionGraphic;
      *table = Handle();
      return true;
    };
    s.selectedPartKind = [](WindowRef, const ElementRec*) { return partKind; };
    SetPictoCommandServices(&s);
    ASSERT_EQ(MakeNewElemTable(&picture), 1);
    int16_t n = MakeNewElement(window, &picture, kKindRect, procs::RefOf(RectClass));
    ElementRec* e = ElementAt(picture, n);
    SetLRect(&e->defining, 0, 0, 20 * 256, 20 * 256);
    e->bounds = e->defining;
  }
  void TearDown() override {
    SetPictoCommandServices(nullptr);
    DisposeElemTable(picture);
    ShowNoWindows = false;
    drawfixture::DrawingPage::TearDown();
  }
  // Sets an element's kind, extra flags and selection, and brings the summary up to date.
  void Make(int16_t n, int16_t kind, uint32_t flags, bool selected) {
    ElementRec* e = Element(n);
    e->kind = kind;
    e->flags = (e->flags & ~(kElemSelected | kElemNotCopied)) | flags | (selected ? uint32_t(kElemSelected) : 0u);
  }
};
std::vector<int16_t> PictoCommands::dialogModes;
bool PictoCommands::confirm;
uint8_t PictoCommands::chosenBlend;
int16_t PictoCommands::partKind;
int16_t PictoCommands::dialogFlags;
std::vector<std::pair<bool, int16_t>> PictoCommands::chartStores;

TEST_F(PictoCommands, TheFrontMostDecidingElementAnswers) {
  int16_t back = AddRect(0, 0, 50, 50), front = AddRect(20, 20, 80, 80);
  struct Case {
    const char* what;
    int16_t backKind;
    uint32_t backFlags;
    bool backSelected;
    int16_t frontKind;
    uint32_t frontFlags;
    bool frontSelected;
    int16_t accepted, flags, noDialog;
  } cases[] = {
      {"a shape", kKindOval, 0, true, kKindLine, 0, false, 1, 0, 0},
      {"a line alone", kKindLine, 0, true, kKindRect, 0, false, 0, 0, 0},
      {"a line in front is passed over", kKindOval, 0, true, kKindLine, 0, true, 1, 0, 0},
      {"a bullet master in front", kKindRect, 0, true, kKindBulletMaster, 0, true, 1, 0, 1},
      {"a placeholder", kKindLine, 0, false, kKindGraphicPlaceholder, 0, true, 1, kPictoNoFrame, 1},
      {"a rectangle marked as a placeholder", kKindOval, 0, true, kKindRect, kElemNotCopied, true, 1,
       kPictoNoFrame, 1},
      {"the same mark on an oval is a shape", kKindLine, 0, false, kKindOval, kElemNotCopied, true, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make(back, c.backKind, c.backFlags, c.backSelected);
    Make(front, c.frontKind, c.frontFlags, c.frontSelected);
    GetSelectedInfo(window);
    GraphicElement a;
    int16_t flags = -1, noDialog = -1;
    EXPECT_EQ(CanAcceptPicto(window, &a, &flags, &noDialog), c.accepted);
    if (!c.accepted) continue;
    EXPECT_EQ(flags, c.flags);
    EXPECT_EQ(noDialog, c.noDialog);
    EXPECT_EQ(a.blend, kPictoDefaultBlend);   // no pictograph yet: stretched
    EXPECT_EQ(a.blendSteps, 0);
  }
}

TEST_F(PictoCommands, AChartTakesItsPictographBySelectedPart) {
  int16_t chart = AddRect(0, 0, 50, 50);
  Make(chart, kKindChart, 0, true);
  GetSelectedInfo(window);
  info()->selectedChart = chart;
  GraphicElement a;
  int16_t flags, noDialog;
  info()->selectedPart = -1;   // the chart as a whole: proportional per tick cell
  EXPECT_EQ(CanAcceptPicto(window, &a, &flags, &noDialog), 1);
  EXPECT_EQ(a.blend, kPictoTickBlend);
  EXPECT_EQ(noDialog, 0);
  info()->selectedPart = 2;
  partKind = -1;   // an element without a part table is passed over
  EXPECT_EQ(CanAcceptPicto(window, &a, &flags, &noDialog), 0);
  // Symbols, a chart symbol or a series' fast symbols, take it without the dialog.
  for (const int16_t symbol : {int16_t(kKindChartSymbol), kKindFastSymbol}) {
    partKind = symbol;
    EXPECT_EQ(CanAcceptPicto(window, &a, &flags, &noDialog), 1) << symbol;
    EXPECT_EQ(noDialog, 1) << symbol;
    EXPECT_EQ(a.blend, kPictoDefaultBlend) << symbol;
  }
  partKind = kKindRect;  // a bar: through the dialog
  EXPECT_EQ(CanAcceptPicto(window, &a, &flags, &noDialog), 1);
  EXPECT_EQ(noDialog, 0);
}

// The dialog's only-the-picture choice (flag 2) reaches the chart, from a
// paste and from the options alike; the paste's mode says a series part is
// chosen. Taken off parts that showed only the picture, their own fill and
// frame come back.
TEST_F(PictoCommands, TheOnlyThePictureChoiceReachesTheChart) {
  int16_t chart = AddRect(0, 0, 50, 50);
  Make(chart, kKindChart, 0, true);
  GetSelectedInfo(window);
  info()->selectedChart = chart;
  partKind = 0;
  struct Case {
    const char* what;
    int16_t part, chosen, mode, stored;
  } cases[] = {
      {"the chart, box off", -1, 0, 1, 0},
      {"a series, box on", 3, kPictoNoFrame, 3, kPictoNoFrame},
      {"a series, box off", 3, 0, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogModes.clear();
    chartStores.clear();
    info()->selectedPart = c.part;
    dialogFlags = c.chosen;
    EXPECT_EQ(PastePicto(window, picture), 1);
    EXPECT_EQ(dialogModes, std::vector<int16_t>{c.mode});
    ASSERT_EQ(chartStores.size(), 1u);
    EXPECT_TRUE(chartStores[0].first) << "the picture goes to the chart's store";
    EXPECT_EQ(chartStores[0].second, c.stored);
  }
  // Draw > Pictograph… on the chart's pictograph.
  info()->selectionGraphic.blend = kPictoFirstMode + 1;
  for (int16_t chosen : {int16_t(0), kPictoNoFrame}) {
    chartStores.clear();
    dialogFlags = chosen;
    EXPECT_EQ(PictoDo(window), 1);
    ASSERT_EQ(chartStores.size(), 1u);
    EXPECT_FALSE(chartStores[0].first) << "the options store no new picture";
    EXPECT_EQ(chartStores[0].second, chosen);
  }
  chosenBlend = 0;   // No pictograph
  dialogFlags = 0;
  for (uint8_t pattern : {uint8_t(3), uint8_t(1)}) {
    SCOPED_TRACE(int(pattern));
    chartStores.clear();
    info()->selectionGraphic.fillPattern = pattern;
    EXPECT_EQ(PictoDo(window), 1);
    ASSERT_EQ(chartStores.size(), 1u);
    EXPECT_EQ(chartStores[0].second, pattern == 1 ? kPictoNoFrame : 0);
  }
}

TEST_F(PictoCommands, PastingAsksTheDialogUnlessOnlyThePictureIsToShow) {
  int16_t shape = AddRect(0, 0, 50, 50), marked = AddRect(100, 0, 150, 50);
  // A cancelled dialog changes nothing.
  Make(shape, kKindOval, 0, true);
  Make(marked, kKindRect, 0, false);
  GetSelectedInfo(window);
  confirm = false;
  EXPECT_EQ(PastePicto(window, picture), 0);
  EXPECT_EQ(dialogModes, std::vector<int16_t>{0});
  EXPECT_FALSE(Element(shape)->flags & kElemSecondIsTable);
  // Confirmed in mode '4': the shape has its own copy, its fill still shows.
  confirm = true;
  chosenBlend = kPictoFirstMode + 2;
  EXPECT_EQ(PastePicto(window, picture), 1);
  ASSERT_TRUE(Element(shape)->flags & kElemSecondIsTable);
  EXPECT_NE(Handle(Element(shape)->second), picture);
  EXPECT_EQ(Element(shape)->attr.graphic.blend, kPictoFirstMode + 2);
  EXPECT_EQ(Element(shape)->attr.graphic.fillPattern, 3);
  EXPECT_EQ(PictoCheck(window), 1) << "the summary follows the new fill: its options are offered";
  // A marked rectangle: no dialog, and neither fill nor line.
  dialogModes.clear();
  Make(shape, kKindOval, 0, false);
  Make(marked, kKindRect, kElemNotCopied, true);
  GetSelectedInfo(window);
  EXPECT_EQ(PastePicto(window, picture), 1);
  EXPECT_TRUE(dialogModes.empty());
  EXPECT_TRUE(Element(marked)->flags & kElemSecondIsTable);
  EXPECT_EQ(Element(marked)->attr.graphic.fillPattern, 1);
  EXPECT_EQ(Element(marked)->attr.graphic.linePattern, 1);
  // A selection that cannot take one is refused.
  Make(marked, kKindLine, 0, true);
  GetSelectedInfo(window);
  EXPECT_EQ(PastePicto(window, picture), 0);
}

TEST_F(PictoCommands, TheOptionsChangeTheModeOrRemoveThePictograph) {
  int16_t n = AddRect(0, 0, 50, 50);
  ASSERT_EQ(SetElementPicto(window, Element(n), picture, kPictoFirstMode + 1, 0, false), 1);
  Element(n)->flags |= kElemSelected;
  GetSelectedInfo(window);
  EXPECT_EQ(PictoCheck(window), 1);
  Handle own = Element(n)->second;
  chosenBlend = kPictoFirstMode + 3;   // tiles
  EXPECT_EQ(PictoDo(window), 1);
  EXPECT_EQ(Element(n)->attr.graphic.blend, kPictoFirstMode + 3);
  EXPECT_EQ(Handle(Element(n)->second), own);
  chosenBlend = 0;   // removed
  EXPECT_EQ(PictoDo(window), 1);
  EXPECT_FALSE(IsValidHdl(own));
  EXPECT_FALSE(Element(n)->flags & kElemSecondIsTable);
  EXPECT_EQ(PictoCheck(window), 0);
}

}  // namespace
