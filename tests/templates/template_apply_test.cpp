// Giving a template to a page: which items the masters adopt, how an adopted
// item is fitted, placeholders for the masters left over, and the refresh
// after the template changed.
#include "template_fixture.h"

#include "text/styled_text.h"

namespace templatetest {
namespace {

using Templates = Notebook;

// Of a page's text items the title master takes the one ending in the top
// fifth (or, when it is the first text, starting above four fifths); the
// rest go to the text master.
TEST_F(Templates, TheTitleIsTheFirstTextHighOnThePage) {
  struct Case {
    int firstTop, firstBottom;
    bool firstIsTitle;
  } cases[] = {
      {20, 60, true},     // ends within the top fifth
      {500, 540, true},   // the first text, starting above four fifths
      {600, 640, false},  // starts below four fifths: an ordinary text
  };
  for (const Case& c : cases) {
    MakeTables();
    AddMaster(kMasterTitle, 30, 40, 90, 560);
    AddMaster(kMasterText, 200, 40, 500, 560);
    int16_t first = AddText(&page, "First", c.firstTop, 50, c.firstBottom, 300);
    int16_t second = AddText(&page, "Second", 300, 50, 340, 300);
    ASSERT_TRUE(Apply(true));
    EXPECT_EQ(LinkKind(At(first)), c.firstIsTitle ? kMasterTitle : kMasterText) << c.firstTop;
    EXPECT_TRUE(At(first)->flags & kElemFromTemplate);
    // The second text follows the text master, or waits as the title's
    // placeholder is shown when the first took the text master.
    if (c.firstIsTitle) {
      EXPECT_EQ(LinkKind(At(second)), kMasterText);
    }
    EXPECT_EQ(OfKind(kKindTitlePlaceholder).size(), c.firstIsTitle ? 0u : 1u) << c.firstTop;
    DisposeElemTable(page), DisposeElemTable(templ);
    page = templ = Handle();
  }
}

TEST_F(Templates, ChartsFollowTheChartMastersInOrderAndAtMostSix) {
  MakeTables();
  AddMaster(kMasterChart, 100, 40, 400, 300);
  AddMaster(kMasterChart, 100, 320, 400, 560);
  int16_t chart = AddChart(&page, 10, 10, 110, 110);
  ASSERT_TRUE(Apply(true));
  EXPECT_EQ(LinkKind(At(chart)), kMasterChart);
  // Moved to the first master's top-left corner.
  EXPECT_EQ(At(chart)->bounds.top, 100 * kPt);
  EXPECT_EQ(At(chart)->bounds.left, 40 * kPt);
  ASSERT_EQ(OfKind(kMasterChart + kPlaceholderShift).size(), 1u);
  EXPECT_EQ(ElementAt(page, OfKind(123)[0])->bounds.left, 320 * kPt);

  DisposeElemTable(page), DisposeElemTable(templ);
  page = templ = Handle();
  MakeTables();
  for (int i = 0; i < 7; ++i) AddMaster(kMasterChart, 10 + 60 * i, 40, 60 + 60 * i, 300);
  std::vector<int16_t> charts;
  for (int i = 0; i < 7; ++i) charts.push_back(AddChart(&page, 10, 10, 50, 50));
  ASSERT_TRUE(Apply(true));
  int adopted = 0;
  for (int16_t n : charts) adopted += (At(n)->flags & kElemFromTemplate) ? 1 : 0;
  EXPECT_EQ(adopted, 6);
  EXPECT_FALSE(At(charts[6])->flags & kElemFromTemplate);
  EXPECT_EQ(OfKind(123).size(), 1u);
}

TEST_F(Templates, AnAdoptedTextKeepsItsCharactersAndTakesTheMastersLook) {
  MakeTables();
  int16_t m = AddMaster(kMasterText, 200, 40, 400, 560);
  {
    // The master's look: 30-point centred text, a filled and framed box.
    TxHandle tx = ExtractTX(window, ElementAt(templ, m), false);
    ASSERT_TRUE(tx);
    TXFormats(**tx)[0].size = 30;
    (*tx)->flags = uint16_t(((*tx)->flags & ~kTxAlignMask) | kTxAlignCentre);
    ElementRec* e = ElementAt(templ, m);
    LargeRect box{0, 0, e->bounds.bottom - e->bounds.top, e->bounds.right - e->bounds.left};
    ReplacePackedText(e, StuffNDisposeTX(tx, &box, 0));
    e = ElementAt(templ, m);
    e->attr.graphic.fillPattern = 4;
    e->attr.graphic.fillForeColor = 7;
    e->attr.graphic.linePattern = 2;
    e->attr.graphic.lineForeColor = 9;
    e->attr.graphic.penWidth = 512;
    SetLink(e, 0, 0);
  }
  int16_t t = AddText(&page, "Hello there", 300, 100, 330, 250);
  ASSERT_TRUE(Apply(true));
  const ElementRec* e = At(t);
  EXPECT_EQ(LinkKind(e), kMasterText);
  EXPECT_EQ(TextOf(t).substr(0, 11), "Hello there");
  EXPECT_EQ(e->bounds.left, 40 * kPt);   // anchor 0: left and top edges
  EXPECT_EQ(e->bounds.top, 200 * kPt);
  TxHandle tx = ExtractTX(window, e, false);
  ASSERT_TRUE(tx);
  EXPECT_EQ(TXFormats(**tx)[0].size, 30);
  EXPECT_EQ((*tx)->flags & kTxAlignMask, kTxAlignCentre);
  EXPECT_EQ((*tx)->rects.dest.right - (*tx)->rects.dest.left, (560 - 40) * kPt - 2 * 1024);
  TXDispose(tx);
  // Patterns, pen and the colours of patterns of 3 and up.
  EXPECT_EQ(e->attr.graphic.fillPattern, 4);
  EXPECT_EQ(e->attr.graphic.fillForeColor, 7);
  EXPECT_EQ(e->attr.graphic.linePattern, 2);
  EXPECT_NE(e->attr.graphic.lineForeColor, 9);  // a line pattern below 3 gives no colour
  EXPECT_EQ(e->attr.graphic.penWidth, 512);
}

// An adopted text takes the master's patterns, colours, pen, shadow and dash;
// its blend only when both blends are ramps (kinds below 50), and not when
// neither has one. What the mask leaves out (corners, transparency) stays.
TEST_F(Templates, AnAdoptedTextTakesTheMastersAttributesAndItsBlendOnlyBetweenRamps) {
  struct Case {
    uint8_t own, master, expected;
  } cases[] = {
      {0, 0, 0},           // neither has a blend
      {10, 20, 20},        // both ramps: the master's
      {0, 20, 20},         // none and a ramp: the master's
      {20, 0, 0},          // a ramp and none: none, as the master
      {10, 60, 10},        // the master's is no ramp: the text keeps its own
      {60, 20, 60},        // the text's is no ramp: kept
      {0x8A, 0x94, 0x94},  // bit 7 (the stored form) is no part of the kind
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "own " << int(c.own) << ", master " << int(c.master));
    MakeTables();
    const int16_t m = AddMaster(kMasterText, 200, 40, 400, 560);
    GraphicElement& g = ElementAt(templ, m)->attr.graphic;
    g.fillPattern = 4, g.linePattern = 5, g.fillForeColor = 7, g.lineForeColor = 9;
    g.fillBackColor = 11, g.lineBackColor = 12, g.penWidth = 768, g.dash = 3;
    g.shadow.kind = 1, g.shadow.offsetH = 6, g.shadow.offsetV = 7, g.shadow.foreColor = 13;
    g.blend = c.master, g.blendCentre = 0x55, g.blendSteps = 9;
    g.cornerSize = 4096, g.transparency = 40;
    const int16_t t = AddText(&page, "Body text", 300, 100, 330, 250);
    GraphicElement& own = At(t)->attr.graphic;
    own.fillPattern = 1, own.linePattern = 1, own.fillForeColor = 2, own.lineForeColor = 2;
    own.fillBackColor = 3, own.lineBackColor = 3, own.penWidth = 256, own.dash = 0;
    own.shadow = ShadowRec{};
    own.blend = c.own, own.blendCentre = 0x11, own.blendSteps = 2;
    own.cornerSize = 1024, own.transparency = 10;
    ASSERT_TRUE(Apply(true));
    ASSERT_EQ(LinkKind(At(t)), kMasterText);
    const GraphicElement& e = At(t)->attr.graphic;
    EXPECT_EQ(e.fillPattern, 4);
    EXPECT_EQ(e.linePattern, 5);
    EXPECT_EQ(e.fillForeColor, 7);
    EXPECT_EQ(e.lineForeColor, 9);
    EXPECT_EQ(e.fillBackColor, 11);
    EXPECT_EQ(e.lineBackColor, 12);
    EXPECT_EQ(e.penWidth, 768);
    EXPECT_EQ(e.dash, 3);
    EXPECT_EQ(e.shadow.kind, 1);
    EXPECT_EQ(e.shadow.offsetH, 6);
    EXPECT_EQ(e.shadow.offsetV, 7);
    EXPECT_EQ(e.shadow.foreColor, 13);
    EXPECT_EQ(e.blend, c.expected);
    const bool took = c.expected == c.master && c.expected != c.own;
    EXPECT_EQ(e.blendCentre, took ? 0x55 : 0x11);
    EXPECT_EQ(e.cornerSize, 1024);
    EXPECT_EQ(e.transparency, 10);
    DisposeElemTable(page), DisposeElemTable(templ);
    page = templ = Handle();
  }
}

TEST_F(Templates, AnchorsMoveByTheNamedEdgesOrCentres) {
  const LargeRect master{1000, 2000, 3000, 6000}, item{0, 0, 1000, 1000};
  struct Case {
    int16_t anchor;
    int32_t v, h;
  } cases[] = {
      {0, 1000, 2000}, {1, 1000, 2000}, {11, 1000, 2000}, {2, 1000, 3500}, {3, 1000, 5000},
      {4, 1500, 2000}, {5, 1500, 5000}, {6, 2000, 2000}, {7, 2000, 3500}, {8, 2000, 5000},
      {9, 1500, 3500}, {10, 0, 0},       {12, 0, 0},
  };
  for (const Case& c : cases) {
    LargePoint d = AnchorShift(c.anchor, master, item);
    EXPECT_EQ(d.v, c.v) << c.anchor;
    EXPECT_EQ(d.h, c.h) << c.anchor;
  }
}

TEST_F(Templates, ARemovedMasterTakesItsPlaceholdersButNotAdoptedItems) {
  MakeTables();
  int16_t titleMaster = AddMaster(kMasterTitle, 30, 40, 90, 560);
  int16_t textMaster = AddMaster(kMasterText, 200, 40, 500, 560);
  AddMaster(kMasterGraphic, 520, 40, 700, 560);
  int16_t text = AddText(&page, "Body", 600, 50, 640, 300);  // too low for a title
  ASSERT_TRUE(Apply(true));
  ASSERT_EQ(OfKind(kKindTitlePlaceholder).size(), 1u);
  ASSERT_EQ(OfKind(kKindGraphicPlaceholder).size(), 1u);
  // The title and text masters leave the template.
  DeleteAnElement(&templ, titleMaster);
  DeleteAnElement(&templ, textMaster);
  ASSERT_TRUE(Apply(false));
  EXPECT_TRUE(OfKind(kKindTitlePlaceholder).empty());
  EXPECT_EQ(OfKind(kKindGraphicPlaceholder).size(), 1u);
  ASSERT_EQ(OfKind(kKindText).size(), 1u);
  EXPECT_EQ(TextOf(text).substr(0, 4), "Body");
}

TEST_F(Templates, APlaceholderShowsItsPrompt) {
  MakeTables();
  AddMaster(kMasterTitle, 30, 40, 90, 560);
  ASSERT_TRUE(Apply(true));
  ASSERT_EQ(OfKind(kKindTitlePlaceholder).size(), 1u);
  int16_t n = OfKind(kKindTitlePlaceholder)[0];
  EXPECT_EQ(TextOf(n).substr(0, 27), "Double-click to add a title");
  EXPECT_EQ(At(n)->classProc, procs::RefOf(ProtoClass));
  EXPECT_TRUE(IsThereATitle(page));
}

}  // namespace
}  // namespace templatetest
