// The tool settings and the special tools: the settings' default blend, the
// blend tool's colours for one or several selected elements and with the
// Control key, the shadow tool's style, and the eyedropper picking a label
// part's attributes up and the bucket pouring graphic ones on a rectangle.
#include "tests/drawing/tools/tools_fixture.h"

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

}  // namespace
