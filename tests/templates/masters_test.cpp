// Masters and placeholders: a double click makes a placeholder real, a fill
// change makes a graphic placeholder a rectangle, masters stay invisible on
// pages.
#include "template_fixture.h"

#include "drawkit/element_messages.h"
#include "drawkit/element_loop.h"
#include "drawing/elements/tool_to_class.h"

namespace templatetest {
namespace {

using Masters = Notebook;

TEST_F(Masters, ADoubleClickedTitlePlaceholderBecomesASpaceOfText) {
  MakeTables();
  AddMaster(kMasterTitle, 30, 40, 90, 560);
  ASSERT_TRUE(Apply(true));
  int16_t n = OfKind(kPlaceholderTitle)[0];
  LargeRect before = At(n)->bounds;
  ConvertProto(window, page, n);
  const ElementRec* e = At(n);
  EXPECT_EQ(e->kind, kKindText);
  EXPECT_EQ(e->classProc, procs::RefOf(TXClass));
  EXPECT_EQ(LinkKind(e), kMasterTitle);
  EXPECT_EQ(LinkAnchor(e), 2);
  EXPECT_TRUE(e->flags & kElemFromTemplate);
  EXPECT_TRUE(EqualLargeRect(&e->bounds, &before));
  EXPECT_EQ(TextOf(n).substr(0, 1), " ");
  EXPECT_EQ(TextOf(n).find("Double"), std::string::npos);
}

TEST_F(Masters, AFillChangeMakesAGraphicPlaceholderARectangle) {
  MakeTables(true);
  AddMaster(kMasterGraphic, 300, 40, 500, 560);
  ASSERT_TRUE(Apply(true));
  int16_t n = OfKind(kPlaceholderGraphic)[0];
  LargeRect before = At(n)->bounds;
  AttributeMessageRecord r{};
  r.window = window;
  r.element = At(n);
  r.mask = 1;  // the fill pattern
  r.graphic.fillPattern = 3;
  EXPECT_EQ(SendElementMessage(At(n), kMsgSetAllGraphics, window, intptr_t(&r)), 1);
  const ElementRec* e = At(n);
  EXPECT_EQ(e->kind, kKindRect);
  EXPECT_EQ(LinkKind(e), kMasterGraphic);
  EXPECT_TRUE(e->flags & kElemFromTemplate);
  EXPECT_TRUE(EqualLargeRect(&e->bounds, &before));
  EXPECT_FALSE(e->data);
}

TEST_F(Masters, EveryKindHasItsClass) {
  for (int16_t k = kMasterTitle; k <= kMasterGraphic; ++k) {
    EXPECT_EQ(ToolToClass(uint16_t(k)), procs::RefOf(MasterClass)) << k;
    EXPECT_EQ(ToolToClass(uint16_t(k + kPlaceholderShift)), procs::RefOf(ProtoClass)) << k;
  }
  EXPECT_EQ(MasterTextItem(kMasterOrgChart), 12);
  EXPECT_EQ(PromptItemFor(kMasterOrgChart), 13);
}

}  // namespace
}  // namespace templatetest
