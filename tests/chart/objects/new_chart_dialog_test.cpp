// The New Chart dialog run headless: the gallery panel's start from the
// preferences, its settings, OK and Cancel, the hand-over to chart creation
// (template, option word, receiving page, prototype, sample data), the chart
// font choice, and the mapping of gallery cells to templates.
#include <map>
#include <string>
#include <vector>

#include "chart/engine/chart_state.h"
#include "document/drawing_table.h"
#include "foundation/handles.h"
#include "platform/graphics/quickdraw.h"
#include "platform/resources/resources.h"
#include "chart/objects/append_window.h"
#include "chart/objects/gallery_lists.h"
#include "tests/chart/objects/gallery_fixture.h"
#include "tests/support/reference_images.h"
#include "tests/support/window_images.h"
#include "ui/dialogs/item_state.h"

namespace {

using galleryfixture::PressEscape;
using galleryfixture::PressReturn;
using NewChartDialog = galleryfixture::Gallery;

// The Column chart's place in the gallery: the columns lead it, by kind,
// and Column is the lowest kind.
constexpr GalleryCell kColumnCell{0, 0};  // position 0

std::string Name(const TemplateDesc& t) { return std::string(reinterpret_cast<const char*>(t.name() + 1), t.name()[0]); }
bool Disabled(DialogItemListH list, int16_t item) { return ItemOf(list, item)->flags & kItemDisabled; }
int32_t Value(DialogItemListH list, int16_t item) { return ItemOf(list, item)->value; }

int16_t outlinedPage = -1;
const PlotPanelServices kAppend{[](Handle, WindowRef, int16_t id) { outlinedPage = id; }};

TEST_F(NewChartDialog, FreshPreferencesOpenOnTheIconViewWithOKOffUntilAPick) {
  uint32_t stored;
  std::memcpy(&stored, (*currentPrefs)->plotInfo, 4);
  EXPECT_EQ(stored, 0xFFB4C000u);
  EXPECT_EQ(int16_t(plotInfo.cell.row), -1);
  ShowDataSheet();
  ChartProtoSheetID = 3;  // left behind by an earlier command
  TemplateDesc request{};
  uint16_t options = 0x55;
  int16_t result = NewChart(
      [](WindowRef, DialogItemListH main, DialogItemListH panel) {
        ASSERT_TRUE(panel);
        EXPECT_EQ(Value(panel, kItemIconView), 1);
        EXPECT_EQ(Value(panel, kItemListView), 0);
        for (int16_t n = kItemFirstCategory; n <= kItemLastCategory; ++n) EXPECT_EQ(Value(panel, n), 1) << n;
        EXPECT_EQ(Value(panel, kItemOrdering1), 1);
        EXPECT_EQ(Value(panel, kItemOrdering2), 0);
        EXPECT_EQ(Value(panel, kItemBuildAtOnce), 1);
        EXPECT_EQ(Value(panel, kItemWholeSheet), 0);
        EXPECT_EQ(Value(panel, kItemSampleData), 0);
        EXPECT_EQ(Value(panel, kItemAdvisorA), 1);
        EXPECT_EQ(Value(panel, kItemAdvisorB), 1);
        EXPECT_FALSE(Disabled(panel, kItemWholeSheet));  // a data sheet is in front
        EXPECT_TRUE(Disabled(main, 1));
        PressEscape();
      },
      &request, &options);
  EXPECT_TRUE(stepRan);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(uint16_t(ChartProtoSheetID), 65535);
  EXPECT_EQ(options, 0x55);
  EXPECT_EQ(request.kind(), 0);
  EXPECT_FALSE(ChartFiller.handle);  // the catalogue goes with the dialog
}

TEST_F(NewChartDialog, OKHandsTheChosenTemplateOptionsAndANewPageToChartCreation) {
  ShowDataSheet();
  plotInfo.cell = kColumnCell;
  outlinedPage = -1;
  SetPlotPanelServices(&kAppend);
  int16_t pages = NoteBookPtr(notebook())->drawingCount;
  TemplateDesc request{};
  uint16_t options = 0;
  int16_t result = NewChart(
      [](WindowRef, DialogItemListH main, DialogItemListH panel) {
        EXPECT_FALSE(Disabled(main, 1));
        EXPECT_EQ(ctl::GetControlTitle(ItemOf(panel, kItemTemplateName)->control), "Column");
        EXPECT_EQ(Value(panel, kItemDestination), 1);  // a new page
        PressReturn();
      },
      &request, &options);
  ASSERT_EQ(result, 1);
  EXPECT_EQ(request.kind(), 2);
  EXPECT_EQ(Name(request), "Column");
  EXPECT_EQ(options, kPlotAtOnce);
  NoteBookRec* nb = NoteBookPtr(notebook());
  EXPECT_EQ(nb->drawingCount, pages + 1);
  ASheetToken page = LongToToken(nb->chartPageToken);
  EXPECT_EQ(page.kind, kTokenDrawing);
  EXPECT_EQ(page.id, int16_t(nb->lastDrawingId));
  EXPECT_EQ(outlinedPage, page.id);  // the new page gets its outline item
  EXPECT_EQ(noTrashPlotWindow, 0);
  // The settings went into the preferences with the pick.
  PlotRec saved;
  std::memcpy(&saved, (*currentPrefs)->plotInfo, sizeof saved);
  EXPECT_EQ(saved.chosen.kind(), 2);
  EXPECT_EQ(saved.cell.row, kColumnCell.row);
  EXPECT_EQ(saved.cell.column, kColumnCell.column);
  EXPECT_EQ(CurrentClass, 1);
}

TEST_F(NewChartDialog, AStaleLibraryTemplateInThePreferencesPicksNothing) {
  PlotRec stored;
  DefaultPlotRec(&stored);
  stored.cell = kColumnCell;
  stored.chosen.bytes[0] = kItemIsChart;
  stored.chosen.bytes[1] = 19;
  stored.chosen.bytes[2] = kOriginLibrary;
  stored.chosen.bytes[3] = 2;
  SetTemplateLibraryFile(&stored.chosen, 7);  // a file reference of the run that saved it
  std::memcpy((*currentPrefs)->plotInfo, &stored, sizeof stored);
  TakePlotInfo((*currentPrefs)->plotInfo);
  EXPECT_EQ(plotInfo.chosen.kind(), 0);
  EXPECT_EQ(int16_t(plotInfo.cell.row), -1);

  ShowDataSheet();
  TemplateDesc request{};
  uint16_t options = 0;
  int16_t result = NewChart(
      [](WindowRef, DialogItemListH main, DialogItemListH) {
        EXPECT_TRUE(Disabled(main, 1));
        PressReturn();  // OK is off: Return does not end the dialog
      },
      &request, &options);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(request.kind(), 0);

  // A basic template of an earlier run is kept: it names no file.
  stored.chosen = TemplateDesc{};
  stored.chosen.bytes[1] = 1;
  stored.chosen.bytes[2] = kOriginBasic;
  stored.chosen.bytes[3] = 2;
  std::memcpy((*currentPrefs)->plotInfo, &stored, sizeof stored);
  TakePlotInfo((*currentPrefs)->plotInfo);
  EXPECT_EQ(plotInfo.chosen.kind(), 2);
  EXPECT_EQ(plotInfo.cell.column, kColumnCell.column);
}

TEST_F(NewChartDialog, SampleDataForABasicKindFillAndSelectADataSheetAndSetBit4) {
  ShowDataSheet();
  plotInfo.cell = kColumnCell;
  TemplateDesc request{};
  uint16_t options = 0;
  int16_t result = NewChart(
      [](WindowRef, DialogItemListH, DialogItemListH panel) {
        TemplateDesc* picked = LastSelection;
        WindowClickParams click{};
        SetItemValue(panel, kItemSampleData, 1);  // as the kit leaves a clicked box
        EXPECT_EQ(ClickAfterProc(panel, kItemSampleData, &click), 0);  // no refilter
        EXPECT_EQ(LastSelection, picked);
        PressReturn();
      },
      &request, &options);
  ASSERT_EQ(result, 1);
  EXPECT_TRUE(options & kPlotSampleDataWord);
  EXPECT_TRUE(options & kPlotAtOnce);
  ASheetToken front{-1, -1};
  GetFrontSheet(window, &front);
  EXPECT_EQ(front.kind, kTokenDataSheet);
  EXPECT_STREQ(Cell(0, 1).text, "North");
  EXPECT_DOUBLE_EQ(Cell(6, 3).number.value, 19);
  SheetRec* s = sheet();
  EXPECT_EQ(s->selTop, 0);
  EXPECT_EQ(s->selLeft, 0);
  EXPECT_GE(s->selBottom, 6);
  EXPECT_GE(s->selRight, 3);
  EXPECT_EQ(uint16_t(ChartProtoSheetID), 65535);
}

// A predefined template that brings its own data: class 1 by its kind, and
// first by name in that class.
Handle gOwnDataLibrary = nullptr;
const TemplateLibraryServices kOwnData{[] { return gOwnDataLibrary; }, nullptr, nullptr};

TEST_F(NewChartDialog, SampleDataForATemplateWithItsOwnDataTakeThatDataInstead) {
  gOwnDataLibrary = NewZeroHandle(kLibraryHeaderSize + int32_t(sizeof(TemplateDesc)));
  TemplateDesc item{};
  item.bytes[0] = kItemIsChart | kItemOwnData;
  item.bytes[3] = 2;
  SetTemplateItemNumber(&item, 200);
  std::memcpy(item.bytes + 42, "\x05" "A own", 6);
  int16_t one = 1;
  std::memcpy(*gOwnDataLibrary + 6, &one, 2);
  std::memcpy(*gOwnDataLibrary + kLibraryHeaderSize, item.bytes, sizeof item);
  SetTemplateLibraryServices(&kOwnData);
  ShowDataSheet();
  int16_t sheets = NoteBookPtr(notebook())->sheetCount;
  plotInfo.cell = GalleryCell{0, 0};  // a Column template named before Column: the first
  TemplateDesc request{};
  uint16_t options = 0;
  int16_t result = NewChart(
      [](WindowRef, DialogItemListH, DialogItemListH panel) {
        SetItemValue(panel, kItemSampleData, 1);
        PressReturn();
      },
      &request, &options);
  DeleteHandle(gOwnDataLibrary);
  gOwnDataLibrary = nullptr;
  ASSERT_EQ(result, 1);
  EXPECT_EQ(Name(request), "A own");
  EXPECT_EQ(options, kPlotAtOnce | kPlotWholeSheet | kPlotOwnData);
  EXPECT_EQ(NoteBookPtr(notebook())->sheetCount, sheets);
}

TEST_F(NewChartDialog, FromADrawingPageTheChartWaitsForItsDataOnThatPage) {
  AddRect(10, 10, 50, 50);
  int16_t proto = AddRect(60, 60, 200, 300);
  Element(proto)->kind = kChartProtoKind;
  ChartProtoSheetID = pageId;
  plotInfo.cell = kColumnCell;
  SetPlotPanelServices(&kAppend);
  TemplateDesc request{};
  uint16_t options = 0;
  int16_t result = NewChart(
      [](WindowRef, DialogItemListH, DialogItemListH panel) {
        EXPECT_TRUE(Disabled(panel, kItemWholeSheet));
        EXPECT_EQ(Value(panel, kItemDestination), 3);  // the page in front
        PressReturn();
      },
      &request, &options);
  EXPECT_EQ(result, 0);
  // The append-data window waits for the chart's data.
  EXPECT_TRUE(AppDataWindow);
  EXPECT_EQ(theGeneral.kind, 2);
  EXPECT_EQ(request.kind(), 2);
  ASheetToken page = LongToToken(NoteBookPtr(notebook())->chartPageToken);
  EXPECT_EQ(page.id, pageId);
  EXPECT_EQ(noTrashPlotWindow, 1);
  EXPECT_EQ(int16_t(ProtoChartToUse), proto);
  EXPECT_EQ(ProtoIsSelected, 1);
  CancelAppendWind();
}

TEST_F(NewChartDialog, SavingWithoutAPickKeepsTheTemplateButStoresTheOptions) {
  ShowDataSheet();
  plotInfo.chosen.bytes[3] = 9;  // the template of an earlier save
  TemplateDesc request{};
  uint16_t options = 0;
  NewChart(
      [](WindowRef dialog, DialogItemListH, DialogItemListH panel) {
        SetItemValue(panel, kItemWholeSheet, 1);
        EXPECT_EQ(SavePanel(dialog), 1);
        PressEscape();
      },
      &request, &options);
  EXPECT_EQ(plotInfo.chosen.kind(), 9);
  EXPECT_TRUE(uint32_t(plotInfo.flags) & kPlotWholeSheetFlag);
  EXPECT_EQ(uint16_t(plotInfo.optionWord), kPlotAtOnce | kPlotWholeSheet);
  EXPECT_EQ(int16_t(plotInfo.cell.row), -1);
}

TEST_F(NewChartDialog, DrawingPagesAreCountedFrom3AndAWaitingOneGetsItsWindow) {
  DrawingRec* waiting = MakeNewEmptyDrawingWindow(notebook(), 0, 0);
  ASSERT_TRUE(waiting);
  int16_t waitingId = waiting->id;
  DrawingRec found{};
  ASSERT_EQ(GetNthDrawing(3, &found), 1);
  EXPECT_EQ(found.id, pageId);
  ASSERT_EQ(GetNthDrawing(4, &found), 1);
  EXPECT_EQ(found.id, waitingId);
  EXPECT_NE(uint32_t(Handle(found.state).ref), kNoWindowState);
  found.id = 77;
  EXPECT_EQ(GetNthDrawing(5, &found), 0);
  EXPECT_EQ(found.id, 77);  // nothing copied
}

TEST_F(NewChartDialog, TheChartFontChoiceIsStoredOnOKOnly) {
  struct Case { bool ok; uint8_t stored; } cases[] = {{true, 0}, {false, 1}};
  for (const Case& c : cases) {
    ShowDataSheet();
    (*currentPrefs)->chartFont = 1;
    plotInfo.cell = kColumnCell;
    TemplateDesc request{};
    uint16_t options = 0;
    bool ok = c.ok;
    NewChart(
        [ok](WindowRef dialog, DialogItemListH, DialogItemListH) {
          ControlRef group = 0;
          ASSERT_EQ(ctl::GetControlByID(dialog, {res::FourCC("FSet"), 0}, &group), 0);
          EXPECT_EQ(ctl::GetControlValue(group), 1);
          ctl::SetControlValue(group, 2);
          ok ? PressReturn() : PressEscape();
        },
        &request, &options);
    EXPECT_EQ((*currentPrefs)->chartFont, c.stored) << c.ok;
  }
}

TEST_F(NewChartDialog, OnlyBox8WithTheSecondOrderingFallsBackToTheFirst) {
  ShowDataSheet();
  TemplateDesc request{};
  uint16_t options = 0;
  NewChart(
      [](WindowRef, DialogItemListH, DialogItemListH panel) {
        for (int16_t n = kItemFirstCategory; n <= kItemLastCategory; ++n) SetItemValue(panel, n, n == 14);
        SetItemValue(panel, kItemOrdering1, 0);
        SetItemValue(panel, kItemOrdering2, 1);
        WindowClickParams click{};
        EXPECT_EQ(ClickAfterProc(panel, 14, &click), 1);  // a refilter
        EXPECT_EQ(int16_t(Cas.words[1]), 1);
        EXPECT_EQ(uint32_t(Cas.categories), 0x400u);
        EXPECT_EQ(Value(panel, kItemOrdering1), 1);
        EXPECT_EQ(Value(panel, kItemOrdering2), 0);
        // Show All turns every box on again.
        EXPECT_EQ(ClickAfterProc(panel, kItemShowAll, &click), 1);
        EXPECT_EQ(uint32_t(Cas.categories), 0x1FFEu);
        PressEscape();
      },
      &request, &options);
  EXPECT_TRUE(stepRan);
}

TEST_F(NewChartDialog, OptionClickOnACategoryBoxTurnsEveryBoxTheSameWay) {
  ShowDataSheet();
  plotInfo.cell = kColumnCell;
  TemplateDesc request{};
  uint16_t options = 0;
  NewChart(
      [](WindowRef, DialogItemListH main, DialogItemListH panel) {
        EXPECT_FALSE(Disabled(main, 1));
        WindowClickParams click{};
        ev::SetKeyState(58, true);  // the Option key
        SetItemValue(panel, 9, 0);  // the box the click turned off
        EXPECT_EQ(ClickAfterProc(panel, 9, &click), 1);
        for (int16_t n = kItemFirstCategory; n <= kItemLastCategory; ++n) EXPECT_EQ(Value(panel, n), 0) << n;
        EXPECT_EQ(uint32_t(Cas.categories), 0u);
        EXPECT_TRUE(Disabled(main, 1));  // the refilter dropped the pick
        EXPECT_EQ(LastSelection, nullptr);
        SetItemValue(panel, 12, 1);  // a box the click turned on
        EXPECT_EQ(ClickAfterProc(panel, 12, &click), 1);
        for (int16_t n = kItemFirstCategory; n <= kItemLastCategory; ++n) EXPECT_EQ(Value(panel, n), 1) << n;
        ev::SetKeyState(58, false);
        PressEscape();
      },
      &request, &options);
  EXPECT_TRUE(stepRan);
}

TEST_F(NewChartDialog, IconCellsMapColumnByColumnToGalleryPositions) {
  auto firstSeven = [](const TemplateDesc* t, intptr_t) -> int16_t { return t->kind() >= 1 && t->kind() <= 7; };
  ASSERT_EQ(LocalCollectAllChartTemplates(firstSeven, 0), 1);
  ASSERT_EQ(galleryfixture::GalleryInCatalogueOrder(), 7);
  st_currentValue = 5;
  EXPECT_EQ(CellToTemplatePtr(GalleryCell{0, 2}), ChartTemplateAt(6));
  EXPECT_EQ(CellToTemplatePtr(GalleryCell{1, 0}), ChartTemplateAt(1));
  EXPECT_EQ(CellToTemplatePtr(GalleryCell{1, 2}), nullptr);
  EXPECT_EQ(CellToTemplatePtr(GalleryCell{2, 2}), nullptr);
  EXPECT_EQ(CellToTemplatePtr(GalleryCell{-1, -1}), nullptr);
  // Cell numbers run row by row: number 2 (from 0) is row 0, column 2.
  EXPECT_EQ(IndexToTemplatePtr(2), ChartTemplateAt(6));
  EXPECT_EQ(IndexToTemplatePtr(3), ChartTemplateAt(1));
  st_currentValue = 6;  // the list view's rows are its list's
  EXPECT_EQ(CellToTemplatePtr(GalleryCell{0, 0}), nullptr);
  st_currentValue = 5;
}

// Organization and Text Chart are made from outlines, never from a data
// sheet: the gallery over a data sheet does not offer them, and every kind
// it does offer stands in it once.
TEST_F(NewChartDialog, TheGalleryOverADataSheetOffersNeitherOrganizationNorTextChart) {
  ShowDataSheet();
  TemplateDesc request{};
  uint16_t options = 0;
  NewChart(
      [](WindowRef, DialogItemListH, DialogItemListH) {
        ASSERT_GT(ChartCount, 60);
        std::map<int16_t, int> offered;
        for (int16_t p = 0; p < ChartCount; ++p) {
          const TemplateDesc* t = GalleryTemplateAt(p);
          ASSERT_TRUE(t) << p;
          ++offered[t->kind()];
        }
        EXPECT_EQ(offered.count(31), 0u);
        EXPECT_EQ(offered.count(37), 0u);
        EXPECT_EQ(offered[2], 1);  // Column
        EXPECT_EQ(offered[40], 1);  // Table
        PressEscape();
      },
      &request, &options);
  EXPECT_TRUE(stepRan);
}

// Every kind of the catalogue has a picture of its own among the program's
// resources, no two alike, and the gallery's cells show them all readably:
// every basic kind drawn as its cell draws it, in one sheet.
TEST_F(NewChartDialog, EveryKindHasAPictureOfItsOwn) {
  ASSERT_EQ(ConstructChartTemplates(nullptr, 0), 1);
  std::vector<const TemplateDesc*> kinds;
  std::map<std::string, int16_t> pictures;
  for (int16_t i = 0; i < ChartCount; ++i) {
    const TemplateDesc* t = ChartTemplateAt(i);
    if (!t || TemplateOrigin(*t) != kOriginBasic) continue;
    kinds.push_back(t);
    Handle icon = res::Get(FourCC("KICN"), int16_t(1000 + t->kind()));
    ASSERT_TRUE(icon) << "kind " << t->kind() << " has no picture";
    std::string bytes(*icon, size_t(mem::GetSize(icon)));
    EXPECT_EQ(pictures.count(bytes), 0u) << "kind " << t->kind() << " draws as kind " << pictures[bytes];
    pictures[bytes] = t->kind();
  }
  EXPECT_GE(kinds.size(), 38u);  // at least every kind the chart engine builds

  constexpr int kColumns = 8, kWidth = 96, kHeight = 100;
  const int rows = int(kinds.size() + kColumns - 1) / kColumns;
  gfx::Port port = gfx::NewPort(kColumns * kWidth, rows * kHeight);
  gfx::SetPort(port);
  gfx::RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  gfx::EraseRect(Rect{0, 0, int16_t(rows * kHeight), int16_t(kColumns * kWidth)});
  for (size_t n = 0; n < kinds.size(); ++n) {
    int16_t left = int16_t(n % kColumns * kWidth), top = int16_t(n / kColumns * kHeight);
    DrawIconTemplate(kinds[n], Rect{top, left, int16_t(top + kHeight), int16_t(left + kWidth)});
  }
  std::string name = "gallery_every_kind.png";
  refimages::Difference d = refimages::CompareWithReference(
      gfx::GetPortSurface(port), std::string(QP_TEST_DATA) + "/" + name, std::string(QP_BUILD_DIR) + "/" + name, 64);
  EXPECT_LT(d.farFraction, 0.01);
  gfx::SetPort(nullptr);
  gfx::DisposePort(port);
}

TEST_F(NewChartDialog, TheGalleryPanelLooksRight) {
  ShowDataSheet();
  plotInfo.cell = kColumnCell;
  TemplateDesc request{};
  uint16_t options = 0;
  NewChart(
      [](WindowRef dialog, DialogItemListH, DialogItemListH) {
        cairo_surface_t* image = winimages::RenderControls(dialog);
        // The icon view's picture on the left, the options on the right, the
        // font choice below the tabs.
        refimages::Box ink = refimages::InkBounds(image, 0xFFFFFF, {24, 48, 536, 364});
        EXPECT_LT(ink.left, 60);
        EXPECT_GT(ink.right, 500);
        std::string name = "new_chart_dialog.png";
        refimages::Difference d = refimages::CompareWithReference(
            image, std::string(QP_TEST_DATA) + "/" + name, std::string(QP_BUILD_DIR) + "/" + name, 64);
        EXPECT_LT(d.farFraction, 0.01);
        PressEscape();
      },
      &request, &options);
  EXPECT_TRUE(stepRan);
}

}  // namespace
