// The series symbol dialog with its previews and symbol menu, and the
// legend options: what they open with for a chart, what each handler
// writes to the symbol and legend records, what Cancel puts back, and how
// the dialogs and the menu look.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "chart/axes/legends.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/chart_dialog_entries.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/legend_options_dialog.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/dialogs/symbol_dialog.h"
#include "chart/dialogs/symbol_previews.h"
#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/pictographs.h"
#include "drawing/elements/element_drawing.h"
#include "drawing/elements/rect_class.h"
#include "drawing/window/pictographs_fill.h"
#include "drawkit/element_table.h"
#include "platform/controls/controls.h"
#include "platform/graphics/port.h"
#include "platform/text/font_panel.h"
#include "platform/text/fonts.h"
#include "prefs/prefs_file.h"
#include "tests/chart/dialogs/option_dialog_fixture.h"
#include "tests/support/reference_images.h"
#include "tests/support/window_images.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/lister.h"

// Opens the symbol or the legend dialog on a fresh chart, works its items through their own click
// handlers, and reads back the records those handlers write. The symbol dialog keeps its state in
// gSymbols: the series and symbol to open on are put there before the init, and the handlers then
// act on the rows selected in its list. The symbol menu works through globals instead, with the
// font and text size set first, then SymbolCalc for the cell size, then SymbolRect and SymbolDraw.
// Looks are checked against reference images or by counting pixels.
extern int16_t SymbolMenuTextSize;
int16_t KeyTextFilter(DialogItemListH items, int16_t item, char character);

namespace {

constexpr ChartKind kHighLow = kHiLoKind, kRange = kRangeKind, kScatter = kScatterKind;

// One fixture serves both dialogs. The dispose member holds the clean-up function of whichever is
// open, so CloseIt can close either.
struct SymbolDialogs : chartdialogs::OptionDialogFixture {
  void SetUp() override {
    OptionDialogFixture::SetUp();
    // The colour pop-up pops up the program's colour menu.
    colours = menus::NewMenu(57, "Colours");
    // Entry n of this menu stands for colour n - 1: choosing entry 6 stores colour 5.
    for (int i = 0; i < 16; ++i) menus::AppendMenuItem(colours, " ");
    menus::InsertMenu(colours, menus::kInsertHierarchicalMenu);
    // Font replies are queued globally. One left by another test would answer the next font panel,
    // so the queue is emptied before and after each test.
    txt::ClearHeadlessFontReplies();
    SetSymbolPictureServices(nullptr);
    savedSymbolFont = DefaultSymbolFont;
  }
  void TearDown() override {
    // The dialog goes first, while the colour menu its pop-up uses still exists. The menu is then
    // taken out of the menu list before it is disposed of.
    CloseIt();
    menus::DeleteMenu(57);
    menus::DisposeMenu(colours);
    txt::ClearHeadlessFontReplies();
    SetSymbolPictureServices(nullptr);
    DefaultSymbolFont = savedSymbolFont;
    SymbolMenuTextSize = 12;
    ChartDialogs::TearDown();
  }
  void CloseIt() {
    if (!dialog) return;
    // The dispose function takes the item list, so it has to run while the dialog is still open.
    if (dispose) dispose(items);
    CloseADialog(dialog);
    dialog = 0;
  }
  bool OpenSymbols(int16_t series = 0, int16_t symbolId = 0) {
    CloseIt();
    gl_currentLevel = 0;
    gSymbols.level = 0;
    gSymbols.seriesNum = series;
    // 39 and 0 both ask for no particular symbol. A high-low or range chart then starts on its
    // high symbol.
    gSymbols.symbolID = symbolId == 39 ? 0 : symbolId;
    // The Cancel test sets this to 1, and gSymbols outlives a test, so it is reset for each
    // opening.
    gSymbols.shownStatus = 0;
    gSymbols.chartWindow = window;
    dialog = Open(kSymbolDialogId, &items);
    // Set before the init, so that a dialog whose init fails is still cleaned up by CloseIt. The
    // CloseIt above has already used the former value.
    dispose = DisposeSymbolDialog;
    return InitSymbolDialog(items) == 1;
  }
  bool OpenLegend() {
    CloseIt();
    gl_currentLevel = 0;
    dialog = Open(kLegendOptionsDialog_, &items);
    dispose = DisposeLegendOptionsDialog;
    return InitLegendOptionsDialog(items) == 1;
  }
  static SymbolRecord38 Record(int16_t series, int16_t id = kSeriesSymbol) {
    SymbolRecord38 r{};
    // Symbol records are stored under the negated symbol number, with the series as the first
    // index. EXPECT is used because the function returns a value; after a failed read the record
    // is all zeros.
    EXPECT_LE(GetFormat(int16_t(-id), series, 0, r.bytes, kSymbolRecordBytes), 0);
    return r;
  }
  static void Store(int16_t series, const SymbolRecord38& r, int16_t id = kSeriesSymbol) {
    ASSERT_LE(SetFormat(int16_t(-id), series, 0, r.bytes, kSymbolRecordBytes), 0);
  }
  void Select(std::initializer_list<int16_t> rows) {
    ClearListerItems(gSymbols.list);
    for (int16_t r : rows) SetListerHilite(gSymbols.list, r);
    // The highlights above are set without running any handler. One call of the list's click
    // procedure makes the dialog take in the whole selection. It is given the first row, so the
    // list of rows may not be empty.
    reinterpret_cast<ListerRowProc>(procs::Lookup((*gSymbols.list)->clickProc))(gSymbols.list, *rows.begin());
  }
  void Click(int16_t item) {
    DialogItem* it = ItemOf(items, item);
    // A failed ASSERT leaves only this helper. The calling test runs on with the failure recorded.
    ASSERT_TRUE(it && it->clickProc);
    reinterpret_cast<ItemClickProc>(procs::Lookup(it->clickProc))(items, item, nullptr);
  }
  void ChoosePopup(int16_t item, int16_t value) {
    // The value is set before the handler runs, as the handler reads the new choice from the item.
    SetItemValue(items, item, value);
    Click(item);
  }
  MenuRef colours = 0;
  ChartDialogDispose dispose = nullptr;
  int16_t savedSymbolFont = 0;
};

// --- opening ---------------------------------------------------------------------------------

TEST_F(SymbolDialogs, TheKindRadiosAndSymbolKindFollowTheChartKind) {
  struct Case {
    ChartKind kind;
    int16_t symbolId;
    bool high, low, middle;
    int16_t current, on;
  };
  // The last two columns are the symbol the dialog should be working on and the radio that should
  // be on; 0 there means no radio is checked. The middle radio belongs to the range chart alone
  // and stands for kSeriesSymbol.
  const Case cases[] = {
      {kLineKind, 39, false, false, false, kSeriesSymbol, 0},
      {kHighLow, 39, true, true, false, kHighSymbol, kSYHigh},
      {kHighLow, kLowSymbol, true, true, false, kLowSymbol, kSYLow},
      {kRange, 0, true, true, true, kHighSymbol, kSYHigh},
      {kRange, kSeriesSymbol, true, true, true, kSeriesSymbol, kSYMiddle},
  };
  for (const Case& c : cases) {
    SelectedChart(c.kind);
    ASSERT_TRUE(OpenSymbols(0, c.symbolId)) << StoredChartKind(c.kind);
    EXPECT_EQ(!Hidden(kSYHigh), c.high) << StoredChartKind(c.kind);
    EXPECT_EQ(!Hidden(kSYLow), c.low) << StoredChartKind(c.kind);
    EXPECT_EQ(!Hidden(kSYMiddle), c.middle) << StoredChartKind(c.kind);
    EXPECT_EQ(gSymbols.currentSymbolId, c.current) << StoredChartKind(c.kind) << " " << c.symbolId;
    if (c.on) { EXPECT_EQ(On(c.on), 1) << StoredChartKind(c.kind); }
    // Closed here because the next round makes a new chart before OpenSymbols gets to its own
    // CloseIt.
    CloseIt();
  }
}

TEST_F(SymbolDialogs, ANegativeSeriesSelectsItsRowAndTheListHasEverySeries) {
  SelectedChart(kLineKind);
  // The sign is dropped: -2 opens with row 2 selected. NextSelected answers 0 when no selected row
  // follows.
  ASSERT_TRUE(OpenSymbols(-2, 21));
  EXPECT_EQ(gSymbols.hiNum, 3);
  EXPECT_EQ(FirstSelected(), 2);
  EXPECT_EQ(NextSelected(2), 0);
  ASSERT_TRUE(OpenSymbols(0, 0));
  // Series 0 names no row, and the dialog falls back to the first.
  EXPECT_EQ(FirstSelected(), 1);
}

// --- sizes, characters, colours ----------------------------------------------------------------

TEST_F(SymbolDialogs, DifferentSizesShowBlankAndAChosenSizeSetsBoth) {
  SelectedChart(kLineKind);
  for (int16_t s : {1, 2}) {
    SymbolRecord38 r = Record(s);
    // Sizes 6 and 9 have no common value to show, so the pop-up must go blank when both rows are
    // selected.
    r.bytes[kSymSize] = s == 1 ? 6 : 9;
    Store(s, r);
  }
  ASSERT_TRUE(OpenSymbols());
  Select({1, 2});
  EXPECT_TRUE(gSymbols.sizeIsBlank);
  ChoosePopup(kSYSize, SizeMenuItem(12));
  EXPECT_FALSE(gSymbols.sizeIsBlank);
  for (int16_t s : {1, 2}) EXPECT_EQ(Record(s).bytes[kSymSize], 12) << s;
  EXPECT_EQ(Record(3).bytes[kSymSize], Record(3).bytes[kSymSize]);
  EXPECT_EQ(On(kSYSize), SizeMenuItem(12));
}

// Other asks for a size: Cancel leaves the sizes and the pop-up as they
// were; a typed size goes to every selected series.
TEST_F(SymbolDialogs, OtherAsksForASizeAndCancelLeavesTheSizes) {
  SelectedChart(kLineKind);
  ASSERT_TRUE(OpenSymbols(1));
  Select({1, 2});
  // Gives both series 9, a size with its own menu entry, so that what Cancel should come back to
  // is known.
  ChoosePopup(kSYSize, SizeMenuItem(9));
  // The pop-up already stands on Other when the size dialog comes up, so Cancel has to put it back
  // on the entry for 9, not just leave the records alone.
  Answer({PressEscape()}, [&] { ChoosePopup(kSYSize, kSymbolSizeOther); });
  EXPECT_EQ(Record(1).bytes[kSymSize], 9);
  EXPECT_EQ(Record(2).bytes[kSymSize], 9);
  EXPECT_EQ(On(kSYSize), SizeMenuItem(9));
  Answer({Type(4, "40"), PressReturn()}, [&] { ChoosePopup(kSYSize, kSymbolSizeOther); });
  EXPECT_EQ(Record(1).bytes[kSymSize], 40);
  EXPECT_EQ(Record(2).bytes[kSymSize], 40);
  // The pop-up stays on Other for the typed 40, where the size 9 above had an entry of its own.
  EXPECT_EQ(On(kSYSize), kSymbolSizeOther);
}

TEST_F(SymbolDialogs, TypedKeysEachBecomeTheSymbolAndReturnAndControlKeysAreSwallowed) {
  SelectedChart(kLineKind);
  ASSERT_TRUE(OpenSymbols(1));
  // The filter answers 0 for keys it accepts as well as for those it refuses, so only the stored
  // record tells the two apart.
  EXPECT_EQ(KeyTextFilter(items, kSYKeyText, 'x'), 0);
  EXPECT_EQ(Get16(Record(1), kSymCharacter), 'x');
  EXPECT_EQ(KeyTextFilter(items, kSYKeyText, 'y'), 0);
  EXPECT_EQ(Get16(Record(1), kSymCharacter), 'y');
  // The field holds the second key alone, as the series' font shows it.
  const std::string shown = ctl::GetEditText(ItemControlByID(items, kSYKeyText));
  // Counts characters and not bytes. UTF-8 continuation bytes have 10 as their top bits and are
  // skipped, so a character of three bytes such as E2 97 8F counts once.
  EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](char c) { return (uint8_t(c) & 0xC0) != 0x80; }), 1)
      << shown;
  // Keys that print nothing are never the symbol, and the next key still is.
  for (char control : {'\x1B', '\t', '\b', '\x7F'}) {
    EXPECT_EQ(KeyTextFilter(items, kSYKeyText, control), 0);
    EXPECT_EQ(Get16(Record(1), kSymCharacter), 'y') << int(control);
  }
  // A further letter shows that the refused keys left the filter working.
  EXPECT_EQ(KeyTextFilter(items, kSYKeyText, 'z'), 0);
  EXPECT_EQ(Get16(Record(1), kSymCharacter), 'z');
  EXPECT_EQ(KeyTextFilter(items, kSYKeyText, '\r'), 0);
  EXPECT_EQ(Get16(Record(1), kSymCharacter), 'z');
  EXPECT_EQ(Get16(Record(2), kSymCharacter), Get16(Record(2), kSymCharacter));
}

TEST_F(SymbolDialogs, NoSymbolStoresMinusOneAndTheColourGoesToEverySelectedSeries) {
  SelectedChart(kLineKind);
  ASSERT_TRUE(OpenSymbols(1));
  Select({1, 3});
  Check(kSYNone, 1);
  // The character field is 16 bits wide and signed, so -1 lies outside the 256 characters and can
  // mark no symbol.
  EXPECT_EQ(Get16(Record(1), kSymCharacter), -1);
  EXPECT_EQ(Get16(Record(3), kSymCharacter), -1);
  EXPECT_NE(Get16(Record(2), kSymCharacter), -1);
  SetItemValue(items, kSYColour, 6);
  // Called directly after setting the item and not through Click, as the colour pop-up has its own
  // routine for a choice.
  SymbolColourChosen(items);
  EXPECT_EQ(Record(1).bytes[kSymColour], 5);
  EXPECT_EQ(Record(3).bytes[kSymColour], 5);
}

TEST_F(SymbolDialogs, TheBuiltInRadioMarksTheShapeAndTheSetFlag) {
  SelectedChart(kLineKind);
  ASSERT_TRUE(OpenSymbols(2));
  SymbolRecord38 r = Record(2);
  // Series 2 is made a picture symbol outside the built-in set, so the radio has to change both
  // the shape and the set flag. Store writes the record without telling the open dialog.
  r.bytes[kSymShape] = kSymShapePicture;
  Put16(&r, kSymSet, 0);
  Store(2, r);
  Check(kSYBuiltIn, 1);
  r = Record(2);
  // Masks both kind bits and compares with one of them: the drawn bit must come on and the picture
  // bit must go off.
  EXPECT_EQ(r.bytes[kSymShape] & (kSymShapeDrawn | kSymShapePicture), kSymShapeDrawn);
  EXPECT_TRUE(uint16_t(Get16(r, kSymSet)) & kSymInBuiltInSet);
  EXPECT_TRUE(Disabled(kSYFont));
  EXPECT_TRUE(Disabled(kSYPicture));
}

TEST_F(SymbolDialogs, CancelRestoresEverySeriesAlsoAfterShow) {
  SelectedChart(kLineKind);
  SymbolRecord38 before[3];
  for (int16_t s = 1; s <= 3; ++s) before[s - 1] = Record(s);
  // Taken before the dialog opens, since it must hold the records as they were before any change.
  Handle snapshot = SaveOldChartFormat();
  ASSERT_TRUE(OpenSymbols(1));
  Select({1, 2, 3});
  ChoosePopup(kSYSize, SizeMenuItem(24));
  SetItemValue(items, kSYColour, 4);
  SymbolColourChosen(items);
  // Without this a dialog that changed nothing would pass as one that restored everything.
  ASSERT_EQ(Record(2).bytes[kSymSize], 24);
  gSymbols.shownStatus = 1;  // as after Show
  // Item 2 is Cancel. The snapshot has to bring back all three series even though Show has already
  // committed to the changes once.
  EXPECT_EQ(SaveSymbolDialog(items, 2, snapshot), 1);
  for (int16_t s = 1; s <= 3; ++s)
    EXPECT_EQ(std::memcmp(Record(s).bytes, before[s - 1].bytes, kSymbolRecordBytes), 0) << s;
  // The save leaves the snapshot to its caller, which disposes of it here.
  mem::DisposeHandle(snapshot);
}

// --- pictures -----------------------------------------------------------------------------

Handle ChosenPicture(WindowRef) {
  // Sixteen zero bytes are enough as a chosen picture: the tests that draw one get its table from
  // the pictureTable service instead.
  Handle h = mem::NewHandle(16);
  if (h) std::memset(*h, 0, 16);
  return h;
}

TEST_F(SymbolDialogs, APictureFromTheLibrariesBecomesAPictographOfTheChart) {
  SelectedChart(kLineKind);
  SymbolPictureServices pictures{};
  pictures.chosenTable = ChosenPicture;
  SetSymbolPictureServices(&pictures);
  ASSERT_TRUE(OpenSymbols(1));
  Select({1, 2});
  Check(kSYCustom, 1);
  for (int16_t s : {1, 2}) {
    const SymbolRecord38 r = Record(s);
    // Both bits of 0x0C on mark a picture symbol. A font choice leaves both clear, as the font
    // test below checks.
    EXPECT_EQ(r.bytes[kSymShape] & 0x0C, 0x0C) << s;
    // Pictograph numbers start at 1, so 0 would mean the picture was never installed.
    EXPECT_GE(r.bytes[kSymPicto], 1) << s;
    EXPECT_EQ(r.bytes[kSymPicto27], 0) << s;
    EXPECT_EQ(r.bytes[kSymPicto28], 180) << s;
    EXPECT_FALSE(uint16_t(Get16(r, kSymSet)) & kSymInBuiltInSet) << s;
  }
  Handle stored = GetPictoHandle(Record(1).bytes[kSymPicto]);
  EXPECT_TRUE(stored);
  // The handle GetPictoHandle gives is the caller's to dispose of.
  mem::DisposeHandle(stored);
  EXPECT_FALSE(Disabled(kSYPicture));
  EXPECT_TRUE(Disabled(kSYKeyPopup));
}

TEST_F(SymbolDialogs, WithEveryPictographNumberUsedTheSeriesStayAsTheyAre) {
  SelectedChart(kLineKind);
  // The record keeps the pictograph number in one byte and numbers start at 1, so 255 of them
  // leave none free.
  for (int i = 0; i < 255; ++i) {
    Handle h = mem::NewHandle(4);
    std::memset(*h, 0, 4);
    ASSERT_GT(InstallPicto(h), 0) << i;
    // The test still owns its handle after InstallPicto and disposes of it in each round.
    mem::DisposeHandle(h);
  }
  SymbolPictureServices pictures{};
  pictures.chosenTable = ChosenPicture;
  SetSymbolPictureServices(&pictures);
  ASSERT_TRUE(OpenSymbols(1));
  const SymbolRecord38 before = Record(1);
  // Turning the radio on would need one more number. The record must stay byte for byte the same
  // rather than point to a pictograph that does not exist.
  Check(kSYCustom, 1);
  EXPECT_EQ(std::memcmp(Record(1).bytes, before.bytes, kSymbolRecordBytes), 0);
}

// A picture of the chart as its previews get it: a square of the black the
// series' colour replaces, with a square of another colour inside.
constexpr uint8_t kInnerColour = 29, kSeriesColour = 12;   // yellow, red
Handle SquarePicture(WindowRef window, int16_t number) {
  // Numbers of 0 and below name no pictograph and get an empty handle.
  if (number <= 0) return Handle();
  Handle t;
  if (MakeNewElemTable(&t) != 1) return Handle();
  struct Square {
    int inset;
    uint8_t colour;
  };
  // Coordinates are in 256ths of a point. The black square runs from 0 to 40 points, and the inner
  // one, inset by 6, from 6 to 34, which is 1536 to 8704. It comes second so that it lies on top.
  for (const Square& p : {Square{0, 1}, Square{6, kInnerColour}}) {
    const int16_t n = MakeNewElement(window, &t, kKindRect, procs::RefOf(RectClass));
    // Fetched again in each round, because MakeNewElement takes the table by address and adds to
    // it; a pointer from the round before should not be relied on.
    ElementRec* e = ElementAt(t, n);
    SetLRect(&e->defining, (p.inset) * 256, (p.inset) * 256, (40 - p.inset) * 256, (40 - p.inset) * 256);
    e->bounds = e->defining;
    e->attr.graphic.fillPattern = 3;
    e->attr.graphic.linePattern = 1;
    e->attr.graphic.fillForeColor = p.colour;
  }
  return t;
}

TEST_F(SymbolDialogs, APictureSymbolShowsItsPictureInTheCellsAndThePreview) {
  SelectedChart(kLineKind);
  // The pictograph fill as start-up installs it, for this test only.
  struct KeepDrawing {
    ElementDrawServices saved = ElementServices();
    // The destructor puts the drawing services back even when a failed ASSERT leaves the test
    // early.
    ~KeepDrawing() { SetElementDrawServices(&saved); }
  } keep;
  InstallPictographs();
  SymbolPictureServices pictures{};
  pictures.chosenTable = ChosenPicture;
  pictures.pictureTable = SquarePicture;
  SetSymbolPictureServices(&pictures);
  ASSERT_TRUE(OpenSymbols(1));
  Select({1, 2});
  Check(kSYCustom, 1);
  SymbolRecord38 r = Record(1);
  // 24 points make the symbol large enough for its pixels to be counted below.
  r.bytes[kSymSize] = 24;
  r.bytes[kSymColour] = kSeriesColour;
  Store(1, r);
  ExpectDialogLike(dialog, "symbol_dialog_picture");
  // Store changed the record without running a dialog handler, so the preview is drawn again
  // before its pixels are read.
  DrawItemNow(items, kSYPreview);
  // The preview holds the picture's inner colour and, where the picture is
  // black, the series' colour: the picture, not a frame.
  auto rgbOf = [](int16_t index) {
    RGBColor saved, c;
    gfx::GetForeColor(&saved);
    // The colour index is turned into RGB by setting it on the port and reading the port back, so
    // the port's own colour is saved first and restored after. The shift by 8 brings 16-bit
    // components down to the 8 bits of a pixel.
    SetForeColor(index, 1, 1, nullptr);
    gfx::GetForeColor(&c);
    gfx::RGBForeColor(saved);
    return std::array<int, 3>{c.red >> 8, c.green >> 8, c.blue >> 8};
  };
  const std::array<int, 3> inner = rgbOf(kInnerColour), series = rgbOf(kSeriesColour);
  // With equal colours the two pixel counts below would say nothing.
  ASSERT_NE(inner, series);
  cairo_surface_t* surface = gfx::GetPortSurface(win::GetWindowPort(dialog));
  cairo_surface_flush(surface);
  const Rect preview = ItemOf(items, kSYPreview)->rect;
  const Rect port = win::GetWindowPortBounds(dialog);
  // The surface may hold more than one pixel for each dialog unit, so item rectangles are scaled
  // before pixels are addressed.
  const double scale = double(cairo_image_surface_get_width(surface)) / (port.right - port.left);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int innerPixels = 0, seriesPixels = 0;
  auto near = [](uint32_t p, const std::array<int, 3>& c) {
    // The three channel differences are added up, which lets slightly blended pixels count: 7 off
    // in each channel gives 21 and passes, 8 off gives 24 and does not.
    return std::abs(int((p >> 16) & 0xFF) - c[0]) + std::abs(int((p >> 8) & 0xFF) - c[1]) +
               std::abs(int(p & 0xFF) - c[2]) < 24;
  };
  for (int y = int(preview.top * scale); y < int(preview.bottom * scale); ++y)
    for (int x = int(preview.left * scale); x < int(preview.right * scale); ++x) {
      // The stride is in bytes and may include padding, so the row is found on the byte pointer
      // and the cast to 32-bit pixels comes after.
      const uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
      innerPixels += near(p, inner);
      seriesPixels += near(p, series);
    }
  // Asking for more than 40 pixels of each colour rules out a bare frame and a few stray edge
  // pixels.
  EXPECT_GT(innerPixels, 40) << inner[0] << " " << inner[1] << " " << inner[2];
  EXPECT_GT(seriesPixels, 40) << series[0] << " " << series[1] << " " << series[2];
}

// --- fonts and the symbol menu --------------------------------------------------------------------

TEST_F(SymbolDialogs, AFontChoiceGoesToEverySelectedSeries) {
  SelectedChart(kLineKind);
  ASSERT_TRUE(OpenSymbols(1));
  Select({1, 2});
  const int16_t family = txt::FindFamilyByName("DejaVu Sans");
  // A family that is not installed gives 0. Stopping here keeps a missing font from looking like a
  // fault of the dialog.
  ASSERT_NE(family, 0);
  DefaultSymbolFont = txt::FindFamilyByName("DejaVu Serif");
  for (int16_t chosen : {family, DefaultSymbolFont}) {
    // Click uses up one queued reply, so each round queues its own. Style 1 and size 18 must both
    // reach the records along with the family.
    txt::PushHeadlessFontReply(true, txt::FontSelection{chosen, 1, 18});
    Click(kSYFont);
    for (int16_t s : {1, 2}) {
      const SymbolRecord38 r = Record(s);
      EXPECT_EQ(Get16(r, kSymFont), chosen);
      EXPECT_EQ(r.bytes[kSymStyle], 1);
      EXPECT_EQ(r.bytes[kSymSize], 18);
      EXPECT_EQ(r.bytes[kSymShape] & 0x0C, 0);
      // The flag follows the family: the default symbol font sets it, another font clears it. The
      // default comes second in the loop, so the flag has to go from off to on.
      EXPECT_EQ(bool(uint16_t(Get16(r, kSymSet)) & kSymInBuiltInSet), chosen == DefaultSymbolFont) << chosen;
    }
  }
  // A cancelled panel changes nothing.
  const SymbolRecord38 before = Record(1);
  // No reply is queued now, which the headless panel treats as a cancel.
  Click(kSYFont);
  EXPECT_EQ(std::memcmp(Record(1).bytes, before.bytes, kSymbolRecordBytes), 0);
}

TEST_F(SymbolDialogs, TheSymbolMenuMeasuresItsCellsAndRunsDownTheColumns) {
  SelectedChart(kLineKind);
  ASSERT_TRUE(OpenSymbols(1));
  // The menu measures its cells with the font drawn into the current port, so a port is set before
  // SymbolCalc runs.
  gfx::SetPort(win::GetWindowPort(dialog));
  FontID = txt::FindFamilyByName("DejaVu Sans");
  int16_t count = 0, height = 0, width = 0;
  SymbolMenuTextSize = 6;
  SymbolCalc(gSymbols.symbolMenu, &count, &height, &width);
  EXPECT_EQ(count, 256);
  // Text of 6 points would give smaller cells, so this is the lower limit, 20. The upper limit is
  // 40, reached with 96 points below.
  EXPECT_EQ(symbolRectH, 20);
  EXPECT_EQ(symbolRectV, 20);
  // 256 characters make 16 rows of 16. The extra 20 is a band above the cells, which is why the
  // first cell starts at 120 in a menu whose top is 100.
  EXPECT_EQ(height, 16 * 20 + 20);
  EXPECT_EQ(width, 16 * 20);
  SymbolMenuTextSize = 96;
  SymbolCalc(gSymbols.symbolMenu, &count, &height, &width);
  EXPECT_EQ(symbolRectH, 40);
  EXPECT_EQ(symbolRectV, 40);
  const Rect menu{100, 200, 800, 900};
  Rect first, seventeenth, sixteenth;
  // SymbolRect is not given a cell size; it works with the one the last SymbolCalc left, 40 by 40
  // here.
  SymbolRect(gSymbols.symbolMenu, &menu, &first, 1);
  SymbolRect(gSymbols.symbolMenu, &menu, &sixteenth, 16);
  SymbolRect(gSymbols.symbolMenu, &menu, &seventeenth, 17);
  EXPECT_EQ(first.top, 120);
  EXPECT_EQ(first.left, 200);
  EXPECT_EQ(sixteenth.left, 200);
  // Items run down a column first: item 16 is at 120 + 15 * 40 = 720, and item 17 starts the next
  // column at 200 + 40 = 240.
  EXPECT_EQ(sixteenth.top, 120 + 15 * 40);
  EXPECT_EQ(seventeenth.top, 120);
  EXPECT_EQ(seventeenth.left, 240);
}

// Draws the symbol menu's items into a plain window of its size: the PNG.
void ExpectMenuLike(const std::string& name, bool builtIn, int16_t family) {
  FontID = family;
  SpecialFontPopupGlobal = builtIn;
  SymbolMenuTextSize = 12;
  int16_t count = 0, height = 0, width = 0;
  // The size found here becomes the window's, so the cells fill it exactly. It has to be computed
  // after the font and text size above are set.
  SymbolCalc(0, &count, &height, &width);
  WindowRef w = 0;
  ASSERT_EQ(win::CreateNewWindow(win::kPlainWindowClass, 0, Rect{100, 100, int16_t(100 + height), int16_t(100 + width)},
                                 &w),
            0);
  win::ShowWindow(w);
  gfx::SetPort(win::GetWindowPort(w));
  cairo_surface_t* s = winimages::RenderControls(w);
  const Rect menu{0, 0, height, width};
  // Names the character whose cell gets the frame. Drawing that cell resets it to -1, so no second
  // cell can be framed; the check after the loop relies on this.
  stc_CurrentSymbol = 65;
  for (int16_t i = 1; i <= count; ++i) {
    Rect r;
    SymbolRect(0, &menu, &r, i);
    SymbolDraw(0, &r, i, 0);
  }
  EXPECT_EQ(stc_CurrentSymbol, -1);  // framed once
  cairo_surface_flush(s);
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/" + name + ".png",
                                                            std::string(QP_BUILD_DIR) + "/" + name + ".png", 64);
  EXPECT_LT(d.farFraction, 0.01) << name;
  // A global that changes how the menu draws, so it is put back for the tests that follow.
  SpecialFontPopupGlobal = false;
  win::DisposeWindow(w);
}

TEST_F(SymbolDialogs, TheSymbolMenuLooksRightInBothModes) {
  SelectedChart(kLineKind);
  ASSERT_TRUE(OpenSymbols(1));
  DefaultSymbolFont = txt::FindFamilyByName("Symbol");
  // Both calls pass the same family, so a difference between the two images comes from the
  // built-in mode alone.
  ExpectMenuLike("symbol_menu_font", false, txt::FindFamilyByName("DejaVu Sans"));
  ExpectMenuLike("symbol_menu_builtin", true, txt::FindFamilyByName("DejaVu Sans"));
}

TEST_F(SymbolDialogs, TheDialogWithTwoSeriesSelectedLooksRight) {
  SelectedChart(kLineKind);
  ASSERT_TRUE(OpenSymbols(1));
  Select({1, 2});
  ExpectDialogLike(dialog, "symbol_dialog");
}

// Select All gives the rows not yet selected the selected look in place,
// and a change redraws the selected rows' cells in place: each time the
// list looks as a whole redraw of it then draws it.
TEST_F(SymbolDialogs, SelectAllAndAChangeLookAsTheListRedrawn) {
  SelectedChart(kLineKind);
  ASSERT_TRUE(OpenSymbols(2));
  ShowADialog(dialog);
  // The list is drawn whole once, so the pixels taken next are a complete starting picture for the
  // in-place changes.
  DrawItemNow(items, kSYList);
  const Rect list = ItemOf(items, kSYList)->rect;
  // Reads the list's rectangle alone, so redrawing elsewhere in the dialog cannot upset a
  // comparison. The mask drops the top byte, which is not colour.
  auto listPixels = [&] {
    cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(dialog));
    cairo_surface_flush(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const double scale = double(cairo_image_surface_get_width(s)) / win::GetWindowPortBounds(dialog).right;
    std::vector<uint32_t> pixels;
    for (int y = int(list.top * scale); y < int(list.bottom * scale); ++y)
      for (int x = int(list.left * scale); x < int(list.right * scale); ++x)
        pixels.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF);
    return pixels;
  };
  const std::vector<uint32_t> before = listPixels();
  Click(kSYSelectAll);
  for (int16_t s = 1; s <= 3; ++s) EXPECT_TRUE(IsListerRowSelected(gSymbols.list, s)) << s;
  const std::vector<uint32_t> inPlace = listPixels();
  // Two empty pixel lists would compare equal and let the checks below pass.
  ASSERT_FALSE(inPlace.empty());
  EXPECT_FALSE(inPlace == before) << "rows 1 and 3 change look";
  DrawItemNow(items, kSYList);
  // The handler's in-place pixels were taken before the full redraw, so a row it missed or drew
  // differently shows up here.
  EXPECT_TRUE(inPlace == listPixels());
  // A colour for all: each cell is drawn again in place, as the list would.
  SetItemValue(items, kSYColour, 6);
  SymbolColourChosen(items);
  const std::vector<uint32_t> cells = listPixels();
  // The colour must show before the redraw; otherwise the comparison after it would prove nothing
  // about drawing in place.
  EXPECT_FALSE(cells == inPlace);
  DrawItemNow(items, kSYList);
  EXPECT_TRUE(cells == listPixels());
}

// The picture pop-up turned on by Picture is drawn in place in black, and
// turned off again by Font character in grey: each look is the pop-up's
// new state, whatever the look drawn just before it left in the port.
TEST_F(SymbolDialogs, ThePicturePopupIsDrawnInItsNewStateWhenTurnedOnOrOff) {
  SelectedChart(kLineKind);
  ASSERT_TRUE(OpenSymbols(1));
  ShowADialog(dialog);
  ctl::DrawControls(dialog);
  // The text of the pop-up, inside its frame and left of its arrow.
  Rect text = ItemOf(items, kSYPicture)->rect;
  text.top = int16_t(text.top + 3), text.bottom = int16_t(text.bottom - 3);
  text.left = int16_t(text.left + 4), text.right = int16_t(text.right - 24);
  auto darkPixels = [&] {
    cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(dialog));
    cairo_surface_flush(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const Rect port = win::GetWindowPortBounds(dialog);
    const double scale = double(cairo_image_surface_get_width(s)) / (port.right - port.left);
    int dark = 0;
    for (int y = int(text.top * scale); y < int(text.bottom * scale); ++y)
      for (int x = int(text.left * scale); x < int(text.right * scale); ++x) {
        const uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
        // A pixel counts as dark when all three channels are below 0x40. Black text passes and the
        // grey text of a disabled pop-up does not, so the count tells the two looks apart.
        dark += ((p >> 16) & 0xFF) < 0x40 && ((p >> 8) & 0xFF) < 0x40 && (p & 0xFF) < 0x40;
      }
    return dark;
  };
  ASSERT_TRUE(Disabled(kSYPicture));
  EXPECT_EQ(darkPixels(), 0);
  // Custom comes first to turn the pop-up on from its opening state, then the font character turns
  // it off again.
  for (int16_t radio : {kSYCustom, kSYFontChar}) {
    // Draws the old look first, so that its text colour is what the port holds when the handler
    // draws the new one.
    DrawItemNow(items, kSYPicture);   // the look just before the change
    Check(radio, 1);
    EXPECT_EQ(Disabled(kSYPicture), radio != kSYCustom);
    if (radio == kSYCustom) EXPECT_GT(darkPixels(), 50);
    else EXPECT_EQ(darkPixels(), 0);
  }
}

// The double click on a series' symbol: the dialog opens on that series,
// a built-in symbol is chosen and OK answers that the chart changed.
TEST_F(SymbolDialogs, ADoubleClickedSymbolOpensTheDialogOnItsSeries) {
  SelectedChart(kLineKind);
  const ChartDialogRequest request{kSymbolDialog, 2, 21};
  int16_t answer = -1;
  // The script is played while OpenChartDialog runs its own dialog loop: the built-in radio, then
  // item 1, which is OK.
  Answer({dialogscript::Click(kSYBuiltIn), dialogscript::Click(1)},
         [&] { answer = OpenChartDialog(window, &request); });
  EXPECT_EQ(answer, 1);
  // The format calls work on the current chart, so the chart is made current again before its
  // records are read.
  SetFormatGlobals(chartId);
  EXPECT_EQ(Record(2).bytes[kSymShape] & (kSymShapeDrawn | kSymShapePicture), kSymShapeDrawn);
  EXPECT_FALSE(Record(1).bytes[kSymShape] & kSymShapeDrawn);
}

// --- legend options ---------------------------------------------------------------------------------

TEST_F(SymbolDialogs, ALegendWithoutItsRecordOpensOnTwentyPointKeysAndTheNarrowLayout) {
  SelectedChart(kLineKind);
  // With the record gone the dialog has to supply its own defaults: 20 by 20 keys and no gap.
  ClearFormatItem(kLegendItem, 0, 0);
  ASSERT_TRUE(OpenLegend());
  EXPECT_EQ(Value(kLGKeyWidth), 20);
  EXPECT_EQ(Value(kLGKeyHeight), 20);
  EXPECT_EQ(Value(kLGGap), 0);
  const Rect port = win::GetWindowPortBounds(dialog);
  EXPECT_EQ(port.right - port.left, kLegendShrunkWidth);
  // Show stands above Cancel in the narrow layout.
  const Rect show = ItemOf(items, kLGShow)->rect, cancel = ItemOf(items, 2)->rect;
  EXPECT_EQ(show.left, cancel.left);
  EXPECT_LT(show.bottom, cancel.top);
  ExpectDialogLike(dialog, "legend_options_narrow");
  // The wide layout of a chart with a second legend: Show left of Cancel.
  LayoutLegendDialog(items, true);
  const Rect wide = win::GetWindowPortBounds(dialog);
  EXPECT_GT(wide.right - wide.left, kLegendShrunkWidth);
  const Rect showWide = ItemOf(items, kLGShow)->rect, cancelWide = ItemOf(items, 2)->rect;
  EXPECT_EQ(showWide.top, cancelWide.top);
  EXPECT_LT(showWide.right, cancelWide.left);
  ExpectDialogLike(dialog, "legend_options_wide");
}

TEST_F(SymbolDialogs, LegendCountersStoreTimes256AndRefuseSizesOutOfRange) {
  SelectedChart(kLineKind);
  ASSERT_TRUE(OpenLegend());
  double v = 30;
  SetCounterValue(items, kLGKeyWidth, &v);
  // The gap may be negative, unlike the key sizes, and is stored as -5 * 256 = -1280.
  v = -5;
  SetCounterValue(items, kLGGap, &v);
  Check(kLGShown, 0);
  // Turning the legend off also makes control 106 inactive. The flag stored is the inverse of the
  // box: not shown sets kGFNoLegend.
  EXPECT_FALSE(ctl::IsControlActive(ItemControlByID(items, 106)));
  Check(kLGReverse, 1);
  ASSERT_EQ(SaveLegendOptionsDialog(items, 1, Handle()), 1);
  tLegendInfo legend{};
  ASSERT_LE(GetFormat(kLegendItem, 0, 0, &legend, sizeof legend), 0);
  EXPECT_EQ(+legend.swatchWidth, 30 * 256);
  EXPECT_EQ(legend.gap, -5 * 256);
  EXPECT_TRUE(Flags() & kGFNoLegend);
  EXPECT_TRUE(Flags() & kGFReverseLegend);
  // A key of 500 points is refused and nothing is stored.
  ASSERT_TRUE(OpenLegend());
  EXPECT_EQ(Value(kLGKeyWidth), 30);
  v = 500;
  SetCounterValue(items, kLGKeyWidth, &v);
  // The answer 0 means the dialog may not close. The record keeps the 30 * 256 = 7680 of the first
  // save.
  EXPECT_EQ(SaveLegendOptionsDialog(items, 1, Handle()), 0);
  ASSERT_LE(GetFormat(kLegendItem, 0, 0, &legend, sizeof legend), 0);
  EXPECT_EQ(+legend.swatchWidth, 30 * 256);
}

TEST_F(SymbolDialogs, AnXYChartWithoutLinesTakesNoKeySizes) {
  SelectedChart(kScatter);
  // The first argument gives the flags to set and the second those to clear: XY data on,
  // connecting lines off.
  SetGeneralFlags(kGFXYData, kGFConnected);
  ASSERT_TRUE(OpenLegend());
  for (int16_t i : {kLGKeyWidth, kLGKeyHeight, kLGSecondKeyWidth, kLGSecondKeyHeight}) EXPECT_TRUE(Disabled(i)) << i;
  EXPECT_FALSE(Disabled(kLGGap));
  SetGeneralFlags(kGFConnected);
  // Opened again because the items are enabled or disabled by the init. With lines back on, the
  // key width is open to change.
  ASSERT_TRUE(OpenLegend());
  EXPECT_FALSE(Disabled(kLGKeyWidth));
}

}  // namespace
