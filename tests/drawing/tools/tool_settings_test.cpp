// The tool settings and the special tools: the settings' default blend, the
// blend tool's colours for one or several selected elements and with the
// Control key, the shadow tool's style, and the eyedropper picking a label
// part's attributes up and the bucket pouring graphic ones on a rectangle,
// and the picture fills they carry from shape to shape, from a chart's
// parts and into a chart.
#include "tests/drawing/tools/tools_fixture.h"

#include <cstring>
#include <vector>

#include "drawing/elements/rect_class.h"
#include "drawing/tools/tool_settings.h"
#include "drawing/window/pictographs_fill.h"
#include "foundation/handles.h"
#include "platform/memory/procs.h"

#include "drawing/window/selection_summary.h"
#include "platform/events/input.h"
#include "ui/windows/undo.h"

namespace {

using toolsfixture::ToolsPage;

struct Tools : ToolsPage {
  int16_t a = -1, b = -1;
  void SetUp() override {
    ToolsPage::SetUp();
    a = AddRect(20, 20, 80, 100, 10);
    b = AddRect(120, 20, 180, 100, 29);
    Element(a)->attr.graphic.fillBackColor = 66;
    Element(b)->attr.graphic.fillBackColor = 40;
  }
  void Select(std::initializer_list<int16_t> which) {
    for (int16_t n : {a, b}) Element(n)->flags &= ~kElemSelected;
    for (int16_t n : which) Element(n)->flags |= kElemSelected;
    GetSelectedInfo(window);
  }
  WindowClickParams ClickOn(int16_t n, uint16_t modifiers = 0) {
    const ElementRec* e = Element(n);
    WindowClickParams c{};
    Point p = Local((e->bounds.top + e->bounds.bottom) / 512, (e->bounds.left + e->bounds.right) / 512);
    c.where.v = p.v;
    c.where.h = p.h;
    c.modifiers = modifiers;
    c.clickCount = 2;
    return c;
  }
};

TEST_F(Tools, FreshDefaultsGiveTheToolSettingsTheirBlend) {
  EXPECT_EQ(toolSettings->blend, 0x8D);
  EXPECT_EQ(toolSettings->blendCentre, 0xEE);
  EXPECT_EQ(toolSettings->blendSteps, 40);
}

TEST_F(Tools, TheBlendToolTakesOneElementsOwnColoursOrTheSettingsColours) {
  toolSettings->fillForeColor = 5;
  toolSettings->fillBackColor = 6;
  Select({a});
  WindowClickParams click = ClickOn(a);
  DoBlend(window, &click);
  EXPECT_EQ(Element(a)->attr.graphic.blend, 0x8D);
  EXPECT_EQ(Element(a)->attr.graphic.fillForeColor, 10);
  EXPECT_EQ(Element(a)->attr.graphic.fillBackColor, 66);

  Select({a, b});
  DoBlend(window, &click);
  EXPECT_EQ(Element(b)->attr.graphic.fillForeColor, 5);
  EXPECT_EQ(Element(b)->attr.graphic.fillBackColor, 6);

  // With Control only the blend goes.
  Element(b)->attr.graphic.fillForeColor = 29;
  Element(b)->attr.graphic.blend = 0;
  Select({b});
  click = ClickOn(b, ev::kControlKey);
  DoBlend(window, &click);
  EXPECT_EQ(Element(b)->attr.graphic.blend, 0x8D);
  EXPECT_EQ(Element(b)->attr.graphic.fillForeColor, 29);
}

TEST_F(Tools, TheShadowToolGivesAnOffsetShadowItsStyle) {
  const struct { int8_t h, v; uint8_t style; } kShadows[] = {{5, 5, 1}, {0, 5, 0}};
  for (const auto& c : kShadows) {
    toolSettings->shadow.offsetH = c.h;
    toolSettings->shadow.offsetV = c.v;
    toolSettings->shadow.kind = 0;
    Select({a});
    WindowClickParams click = ClickOn(a);
    DoShadows(window, &click);
    EXPECT_EQ(Element(a)->attr.graphic.shadow.kind, c.style) << int(c.h);
    EXPECT_EQ(Element(a)->attr.graphic.shadow.offsetH, c.h);
  }
}

TEST_F(Tools, TheEyedropperPicksUpAndTheBucketPoursGraphicAttributes) {
  WindowClickParams click = ClickOn(a);
  Select({b});
  DoDropper(window, &click, 0);  // nothing picked up: back to the eyedropper
  EXPECT_EQ(page()->tool, 44);
  EXPECT_EQ(Element(b)->attr.graphic.fillForeColor, 29);

  Element(a)->attr.graphic.penWidth = 1024;
  DoDropper(window, &click, 1);
  EXPECT_EQ(graphicPickUp, 1);
  EXPECT_EQ(EDGraphicPtr->fillForeColor, 10);
  EXPECT_EQ(EDTextPtr->boxForeColor, 10) << "the fill also goes behind text";
  click = ClickOn(b);
  DoDropper(window, &click, 0);
  EXPECT_EQ(Element(b)->attr.graphic.fillForeColor, 10);
  EXPECT_EQ(Element(b)->attr.graphic.penWidth, 1024);
  ASSERT_EQ(DoUndo(window), 1);
  EXPECT_EQ(Element(b)->attr.graphic.fillForeColor, 29);

  // A text-holding part gives its text background as the fill, no line.
  ElementRec* label = Element(a);
  label->flags |= kElemText;
  label->attr.text = TextElement{};
  label->attr.text.boxForeColor = 12;
  label->attr.text.boxBackColor = 13;
  label->attr.text.boxPattern = 4;
  click = ClickOn(a);
  DoDropper(window, &click, 1);
  EXPECT_EQ(EDGraphicPtr->fillForeColor, 12);
  EXPECT_EQ(EDGraphicPtr->lineForeColor, 12);
  EXPECT_EQ(EDGraphicPtr->fillBackColor, 13);
  EXPECT_EQ(EDGraphicPtr->fillPattern, 4);
  EXPECT_EQ(EDGraphicPtr->linePattern, 1);
}

// Stand-ins for the stores: a stored table is its number of elements, and
// a chart's pictograph 7 is a stored table of two.
struct PictoStores {
  static inline std::vector<std::pair<int16_t, int16_t>> installed;   // chart id, stored count
  static inline int16_t answer = 9;                                      // the number a chart's store gives
  static Handle Stored(int16_t count) {
    Handle h = mem::NewHandle(int32_t(sizeof count));
    std::memcpy(*h, &count, sizeof count);
    return h;
  }
  static int16_t CountOf(Handle stored) {
    int16_t n = 0;
    std::memcpy(&n, *stored, sizeof n);
    return n;
  }
  static int16_t Count(Handle table) {
    int16_t n = 0;
    const ElementTableHeader* h = TableHeader(table);
    for (int16_t e = h ? h->first : -1; e >= 0; e = ElementAt(table, e)->next) ++n;
    return n;
  }
  static Handle Table(WindowRef window, int16_t count) {
    Handle t;
    if (MakeNewElemTable(&t) != 1) return Handle();
    for (int16_t i = 0; i < count; ++i) MakeNewElement(window, &t, kKindRect, procs::RefOf(RectClass));
    return t;
  }
  static void Install() {
    installed.clear();
    answer = 9;
    DropperPictoServices s{};
    s.storeTable = [](Handle table) { return Stored(Count(table)); };
    s.tableFromStored = [](Handle stored, WindowRef window) { return Table(window, CountOf(stored)); };
    s.chartPicture = [](int16_t, int16_t number) { return number == 7 ? Stored(2) : Handle(); };
    s.installInChart = [](int16_t chartId, Handle stored) {
      installed.push_back({chartId, CountOf(stored)});
      return answer;
    };
    SetDropperPictoServices(&s);
  }
};

struct PictureFills : Tools {
  void SetUp() override {
    Tools::SetUp();
    PictoStores::Install();
  }
  void TearDown() override {
    ResetToolDataForTests();
    SetDropperPictoServices(nullptr);
    Tools::TearDown();
  }
  void Pour(int16_t onto) {
    Select({onto});
    WindowClickParams click = ClickOn(onto);
    DoDropper(window, &click, 0);
  }
};

TEST_F(PictureFills, TheBucketGivesEachShapeItsOwnCopyOfThePictureFillPickedUp) {
  Handle picture = PictoStores::Table(window, 3);
  ASSERT_EQ(SetElementPicto(window, Element(a), picture, kPictoFirstMode + 1, 0, false), 1);
  DisposeElemTable(picture);
  WindowClickParams click = ClickOn(a);
  DoDropper(window, &click, 1);
  ASSERT_NE(EDGraphicPicto, nullptr);
  Pour(b);
  ASSERT_TRUE(Element(b)->flags & kElemSecondIsTable);
  EXPECT_NE(Element(b)->second, Element(a)->second) << "its own copy";
  EXPECT_EQ(PictoStores::Count(Element(b)->second), 3);
  EXPECT_EQ(Element(b)->attr.graphic.blend, kPictoFirstMode + 1);

  // A plain shape picked up takes the picture off the shape poured on.
  click = ClickOn(a);
  RemoveElementPicto(Element(a));
  DoDropper(window, &click, 1);
  EXPECT_EQ(EDGraphicPicto, nullptr);
  Pour(b);
  EXPECT_FALSE(Element(b)->flags & kElemSecondIsTable);
  EXPECT_TRUE(PictoStores::installed.empty());
}

TEST_F(PictureFills, AChartPartsPictographPouredOnAChartJoinsItsPictographs) {
  // Element a as a chart being edited, one part over its middle showing
  // the chart's pictograph 7; b another chart.
  Handle parts = PictoStores::Table(window, 1);
  ElementRec* part = ElementAt(parts, TableHeader(parts)->first);
  part->bounds = part->defining = Element(a)->bounds;
  part->attr.graphic.fillFlags = 0x20;
  part->attr.graphic.shadeNumber = 7;
  part->attr.graphic.fillPattern = 3;
  ElementRec* chart = Element(a);
  chart->kind = kKindChart;
  chart->seriesId = 4;
  chart->data = parts;
  chart->flags |= kElemDataIsTable;
  Select({a});
  info()->selectedChart = a;
  WindowClickParams click = ClickOn(a);
  DoDropper(window, &click, 1);
  ASSERT_NE(EDGraphicPicto, nullptr) << "the part's picture, from its chart";
  EXPECT_EQ(PictoStores::CountOf(EDGraphicPicto), 2);
  EXPECT_EQ(EDGraphicPtr->shadeNumber, 7);

  Element(b)->kind = kKindChart;
  Element(b)->seriesId = 5;
  info()->selectedChart = -1;   // the other chart, selected as a whole
  Pour(b);
  ASSERT_EQ(PictoStores::installed.size(), 1u);
  EXPECT_EQ(PictoStores::installed[0], (std::pair<int16_t, int16_t>{5, 2})) << "into the chart poured on";
  EXPECT_TRUE(Element(b)->attr.graphic.fillFlags & 0x20);
  EXPECT_EQ(Element(b)->attr.graphic.shadeNumber, 9) << "the number its own store gave";
  // A full store gives no number: the chart names no picture.
  PictoStores::answer = 0;
  Pour(b);
  EXPECT_FALSE(Element(b)->attr.graphic.fillFlags & 0x20);
  PictoStores::answer = 9;

  // With no picture picked up, the chart loses its pictograph.
  ResetToolDataForTests();
  PictoStores::Install();
  click = ClickOn(b);
  Select({b});
  DoDropper(window, &click, 1);
  EXPECT_EQ(EDGraphicPicto, nullptr);
  Pour(b);
  EXPECT_FALSE(Element(b)->attr.graphic.fillFlags & 0x20);
  EXPECT_TRUE(PictoStores::installed.empty());
  Element(a)->kind = kKindRect;   // its parts go with the page
}

}  // namespace
