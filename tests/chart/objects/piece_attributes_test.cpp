// Tool attributes given to charts: the whole chart, one series, one bar as
// an exception and a legend entry, and whether the chart is rebuilt or only
// repainted afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/objects/chart_clicks.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/piece_attributes.h"
#include "drawkit/element_messages.h"
#include "platform/windows/windows.h"
#include "tests/chart/objects/chart_page_fixture.h"

namespace {

using chartpage::ChartOnPage;


struct PieceAttributes : ChartOnPage {
  void SetUp() override {
    ChartOnPage::SetUp();
    FillSheet();
  }
  void Make(ChartKind kind) {
    ASSERT_EQ(MakeChart(kind), 1);
    ASSERT_EQ(Info()->selectedPart, -1);
    Settle();
  }
  // Validates the whole window, so that a later change shows as an update.
  void Settle() { win::ValidWindowRect(window, win::GetWindowPortBounds(window)); }
  bool Repaints() { return win::IsWindowUpdatePending(window); }
  void ClickPiece(int16_t piece) {
    const ElementRec* p = ElementAt(Parts(chartId), piece);
    WindowClickParams click{};
    click.clickCount = 1;
    ClickChart(window, PageTable(), (p->bounds.top + p->bounds.bottom) / 2, (p->bounds.left + p->bounds.right) / 2,
               &click);
  }
  // A graphic change of the mask whose record is the piece's own graphic
  // with the fill colours given.
  AttributeMessageRecord Change(uint32_t mask, int16_t like, uint8_t fore, uint8_t back = 0) {
    AttributeMessageRecord r{};
    r.window = window;
    r.redraw = 1;
    r.element = ChartElement(chartId);
    r.mask = mask;
    r.graphic = ElementAt(Parts(chartId), like)->attr.graphic;
    r.graphic.fillForeColor = fore;
    r.graphic.fillBackColor = back;
    return r;
  }
  int32_t Send(AttributeMessageRecord* r) {
    return ChartClass(kMsgSetAllGraphics, intptr_t(window), intptr_t(r));
  }
  // An item of the chart's format list as a read for the next build sees it.
  template <class T>
  T Item(int16_t part, int16_t series, int16_t category) {
    theChartID = -1;
    SetFormatGlobals(chartId);
    T item{};
    EXPECT_LE(GetFormat(part, series, category, &item, sizeof item), 0);
    return item;
  }
  GraphicElement Stored(int16_t part, int16_t series, int16_t category) {
    return Item<GraphicElement>(part, series, category);
  }
  uint32_t ExceptionMask(int16_t part, int16_t series, int16_t category) {
    theChartID = -1;
    SetFormatGlobals(chartId);
    uint32_t flags = 0;
    GetXFlags(&flags, part, series, category);
    return flags;
  }
};

TEST_F(PieceAttributes, AWholeChartFillColourReachesEveryPieceButTheFilteredAndLegendEntriesAndOnlyRepaints) {
  for (ChartKind kind : {kColumnKind, kLineKind}) {
    SCOPED_TRACE(StoredChartKind(kind));
    Make(kind);
    Handle parts = Parts(chartId);
    const int16_t series = kind == kLineKind ? int16_t(-22) : int16_t(-11);
    const int16_t swatch = kind == kLineKind ? int16_t(-40) : int16_t(-38);
    std::vector<int16_t> pieces = Pieces(chartId, series, 2);
    ASSERT_GE(pieces.size(), 1u);
    // Pieces of the filtered part and legend entries are left as they are.
    ASSERT_EQ(Pieces(chartId, swatch).size(), 3u);
    const int16_t filtered = Pieces(chartId, swatch, 1)[0], entry = Pieces(chartId, swatch, 3)[0];
    ElementAt(parts, filtered)->partId = kFilteredPart;
    ElementAt(parts, entry)->partId = 88;
    std::vector<GraphicElement> before;
    const ElementTableHeader* t = TableHeader(parts);
    for (int16_t n = t->first; n >= 0; n = ElementAt(parts, n)->next) before.push_back(ElementAt(parts, n)->attr.graphic);
    const Dirty dirt = Item<Dirty>(kDirtyItem, 0, 0);
    AttributeMessageRecord r = Change(kAttrFillFore, pieces[0], 12);
    EXPECT_EQ(Send(&r), 1);
    // An appearance change leaves no dirty marks for the next build.
    const Dirty after = Item<Dirty>(kDirtyItem, 0, 0);
    EXPECT_EQ(std::memcmp(&dirt, &after, sizeof dirt), 0);
    EXPECT_EQ(Parts(chartId), parts);  // not rebuilt
    EXPECT_TRUE(Repaints());
    size_t i = 0, painted = 0;
    for (int16_t n = t->first; n >= 0; n = ElementAt(parts, n)->next, i++) {
      const ElementRec* e = ElementAt(parts, n);
      // A series line has no fill to change.
      const bool keeps = n == filtered || n == entry || (e->flags & kElemText) || e->kind == kKindText ||
                         e->partId == -22;
      if (keeps) {
        EXPECT_EQ(e->attr.graphic.fillForeColor, before[i].fillForeColor) << n;
      } else {
        EXPECT_EQ(e->attr.graphic.fillForeColor, 12) << n << " part " << e->partId;
        painted++;
      }
    }
    // Stored for the next build.
    EXPECT_GT(painted, kind == kLineKind ? 0u : 3 * pieces.size());
    if (kind != kLineKind) { EXPECT_EQ(Stored(series, 2, 0).fillForeColor, 12); }
    // Stored for the next build.
    EXPECT_EQ(Stored(series, 2, 0).fillForeColor, 12);
    EXPECT_EQ(r.mask, kAttrFillFore);
    EXPECT_EQ(r.redraw, 1);
  }
}

TEST_F(PieceAttributes, AnExceptionWritesOnlyItsPieceAndASeriesChangeTakesItBack) {
  Make(kColumnKind);
  const std::vector<int16_t> bars = Pieces(chartId, -11, 2);
  ClickPiece(bars[3]);
  ClickPiece(bars[3]);  // alone, as an exception
  ASSERT_EQ(ExceptionFlag, 1);
  const int16_t category = ElementAt(Parts(chartId), bars[3])->category;
  const GraphicElement series = Stored(-11, 2, 0);
  AttributeMessageRecord r = Change(kAttrFillFore, bars[3], 14);
  Send(&r);
  EXPECT_EQ(Stored(-11, 2, 0).fillForeColor, series.fillForeColor);
  EXPECT_EQ(Stored(-11, 2, category).fillForeColor, 14);
  EXPECT_EQ(Stored(-11, 2, int16_t(category + 1)).fillForeColor, series.fillForeColor);
  EXPECT_EQ(ExceptionMask(-11, 2, category) & ~kXHasOffset, kAttrFillFore);
  EXPECT_EQ(ElementAt(Parts(chartId), bars[2])->attr.graphic.fillForeColor, series.fillForeColor);

  // The whole series: the exception loses its fill bit and goes.
  ClickPiece(Pieces(chartId, -11, 2)[0]);
  ASSERT_EQ(ExceptionFlag, 0);
  AttributeMessageRecord all = Change(kAttrFillFore, bars[0], 9);
  Send(&all);
  EXPECT_EQ(ExceptionMask(-11, 2, category), 0u);
  ASSERT_EQ(ChartClass(kMsgShowChart, intptr_t(window), chartId), 1);
  for (int16_t n : Pieces(chartId, -11, 2)) EXPECT_EQ(ElementAt(Parts(chartId), n)->attr.graphic.fillForeColor, 9);
}

TEST_F(PieceAttributes, ALegendEntrysPatternRebuildsAndItsColourRepaintsTheSeries) {
  Make(kColumnKind);
  const int16_t swatch = Pieces(chartId, -38, 2)[0];
  ClickPiece(swatch);
  Handle parts = Parts(chartId);
  AttributeMessageRecord pattern = Change(kAttrFillPattern, swatch, 5);
  pattern.graphic.fillPattern = 4;
  Send(&pattern);
  EXPECT_NE(Parts(chartId), parts);
  EXPECT_EQ(Stored(-11, 2, 0).fillPattern, 4);
  for (int16_t n : Pieces(chartId, -11, 2)) EXPECT_EQ(ElementAt(Parts(chartId), n)->attr.graphic.fillPattern, 4);

  const int16_t again = Pieces(chartId, -38, 2)[0];
  ClickPiece(again);
  ASSERT_TRUE(ElementAt(Parts(chartId), again)->flags & kElemSelected);
  parts = Parts(chartId);
  Settle();
  AttributeMessageRecord colour = Change(kAttrFillFore, again, 7, 4);
  Send(&colour);
  EXPECT_EQ(Parts(chartId), parts);
  EXPECT_TRUE(Repaints());
  EXPECT_FALSE(ElementAt(parts, again)->flags & kElemSelected);
  // The bars take the entry's graphic: its colour, solid, no background.
  for (int16_t n : Pieces(chartId, -11, 2)) {
    const GraphicElement& g = ElementAt(parts, n)->attr.graphic;
    EXPECT_EQ(g.fillForeColor, 7);
    EXPECT_EQ(g.fillPattern, 3);
    EXPECT_EQ(g.fillBackColor, 0);
  }
  EXPECT_EQ(Stored(-11, 2, 0).fillForeColor, 7);
  EXPECT_NE(ElementAt(parts, Pieces(chartId, -11, 1)[0])->attr.graphic.fillForeColor, 7);
}

// On a column chart with a line overlay from series 3, a legend key of the
// overlay maps through the line kind: its line symbol entry (part 40) has
// no column counterpart and would be dropped.
TEST_F(PieceAttributes, AnOverlaySeriesLegendEntryMapsThroughTheOverlaysKind) {
  Make(kColumnKind);
  OverlayInfo overlay{};
  overlay.kind = StoredChartKind(kLineKind);
  overlay.firstSeries = 3;
  ASSERT_LE(SetFormat(kOverlayInfoItem, 0, 0, &overlay, sizeof overlay), 0);
  InitOverlayTemp();
  struct Case { int16_t legend, series, chart; } cases[] = {
      {38, 1, -11}, {-38, 2, -11}, {40, 1, 0}, {40, 3, -22}, {-38, 3, -24}};
  for (const Case& c : cases)
    EXPECT_EQ(LegendIDToChartID(chartId, c.legend, c.series), c.chart) << c.legend << " series " << c.series;
  overlay = OverlayInfo{};  // the overlay state of the engine back to none
  ASSERT_LE(SetFormat(kOverlayInfoItem, 0, 0, &overlay, sizeof overlay), 0);
  InitOverlayTemp();
}

TEST_F(PieceAttributes, ChangesThatRebuild) {
  struct Case {
    const char* what;
    uint32_t mask;
    bool rebuilt;
  };
  const Case cases[] = {
      {"a forced rebuild", kAttrFillFore | kAttrForceRebuild, true},
      {"a pen width", 0x40, true},
      {"a pen width that never rebuilds", 0x40 | kAttrNeverRebuild, false},
      {"a colour", kAttrFillFore, false},
  };
  Make(kColumnKind);
  for (const Case& c : cases) {
    ClickPiece(Pieces(chartId, -11, 1)[0]);
    Handle parts = Parts(chartId);
    AttributeMessageRecord r = Change(c.mask, Pieces(chartId, -11, 1)[0], 3);
    Send(&r);
    EXPECT_EQ(Parts(chartId) != parts, c.rebuilt) << c.what;
  }
}

TEST_F(PieceAttributes, ShadowOnTheWholeChartGoesToItsFramesOnly) {
  Make(kColumnKind);
  Handle parts = Parts(chartId);
  const int16_t bar = Pieces(chartId, -11, 1)[0];
  AttributeMessageRecord r = Change(kAttrShadow, bar, ElementAt(parts, bar)->attr.graphic.fillForeColor);
  r.graphic.shadow.kind = 1;
  Send(&r);
  EXPECT_EQ(Parts(chartId), parts);
  std::vector<int16_t> frames = Pieces(chartId, 41);
  if (frames.empty()) frames = Pieces(chartId, -41);
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(ElementAt(parts, frames[0])->attr.graphic.shadow.kind, 1);
  // The plot area's frame (73) takes it in a two-dimensional chart.
  ASSERT_EQ(Pieces(chartId, -73).size(), 1u);
  EXPECT_EQ(ElementAt(parts, Pieces(chartId, -73)[0])->attr.graphic.shadow.kind, 1);
  EXPECT_EQ(ElementAt(parts, bar)->attr.graphic.shadow.kind, 0);
}

TEST_F(PieceAttributes, APieChartIsRebuiltAfterEveryGraphicChange) {
  Make(kPieKind);
  const ElementTableHeader* t = TableHeader(Parts(chartId));
  ASSERT_TRUE(t && t->first >= 0);
  Handle parts = Parts(chartId);
  AttributeMessageRecord r = Change(kAttrFillFore, t->first, 3);
  Send(&r);
  EXPECT_NE(Parts(chartId), parts);
}

}  // namespace

namespace {

// A legend entry stands for the series graphic of its chart kind.
TEST(LegendToChartIDTable, EntriesMapByKind) {
  struct Case {
    int16_t kind, legend, chart;
  };
  const Case cases[] = {{2, -38, -11}, {2, 38, -11}, {70, 38, -11}, {3, 38, -24}, {38, 38, -33}, {39, 38, -152},
                        {3, 39, -21}, {12, 39, 8}, {3, 40, -22}, {10, 40, -66}, {21, 40, -129}, {44, 40, -272},
                        {46, 40, -273}, {24, 88, -68}, {75, 88, -21}, {46, 289, -274}, {46, 290, -275},
                        {47, 40, 0}, {2, 40, 0}, {4, 39, 0}};
  for (const Case& c : cases) EXPECT_EQ(LegendToChartID(c.kind, c.legend), c.chart) << c.kind << " " << c.legend;
}

}  // namespace
