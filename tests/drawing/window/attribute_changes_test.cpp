// The drawing window's attribute messages: a graphic change (57) reaches the
// selected elements that are not locked, changes only the masked fields and
// is one undo step; a text change (27) reaches them too; with nothing
// selected either becomes the window's default for new elements.
#include <gtest/gtest.h>

#include <vector>

#include "drawkit/attrib_change.h"
#include "drawkit/element_messages.h"
#include "drawkit/selection_edits.h"
#include "drawing/window/draw_undo.h"
#include "drawing/window/selection_summary.h"
#include "drawing_page_fixture.h"
#include "ui/windows/undo.h"

namespace {

// The text mask carries a high bit besides its own field bit, and the size change in the last test
// carries the same one with 0x200. The fill mask has no such bit.
constexpr uint32_t kFillColour = 0x4, kTextBold = 0x40000000 | 0x800;

// An element class that notes the text changes it is sent.
std::vector<TextElement> gTextChanges;
// Answers the text change itself and returns 1 without touching the element. Every other message
// goes on to RectClass, so an element given this class otherwise still behaves as a rectangle.
int32_t TextNotingClass(int32_t message, intptr_t object, intptr_t parameter) {
  if (message == kMsgSetAttrib) {
    // The text is copied out of the record, because Send builds its record on the stack and it is
    // gone once the message returns.
    gTextChanges.push_back(reinterpret_cast<AttributeMessageRecord*>(parameter)->text);
    return 1;
  }
  return RectClass(message, object, parameter);
}

struct AttributeChanges : drawfixture::DrawingPage {
  // Calls the window class directly, not through the event queue, so the change has been made when
  // it returns. Both attribute sets are filled in whichever message is sent, and the mask names
  // the fields that count.
  int32_t Send(int16_t message, uint32_t mask, const GraphicElement& graphic, const TextElement& text) {
    AttribChangeRec r{};
    r.window = window;
    r.fromCommand = 1;
    r.changeMask = mask;
    r.graphic = graphic;
    r.text = text;
    return DrawWindClass(message, intptr_t(window), intptr_t(&r));
  }
  int32_t FillColour(uint8_t colour) {
    GraphicElement g{};
    g.fillForeColor = colour;
    // A pen width outside the mask, put there so that a change copying the whole record would show
    // up in the element.
    g.penWidth = 4096;
    return Send(kMsgSetAllGraphics, kFillColour, g, TextElement{});
  }
};

TEST_F(AttributeChanges, AGraphicChangeReachesTheSelectedUnlockedElementsAsOneUndoStep) {
  int16_t selected = AddRect(0, 0, 10, 10, 1), locked = AddRect(20, 20, 30, 30, 1),
          other = AddRect(40, 40, 50, 50, 1);
  Element(selected)->flags |= kElemSelected;
  Element(locked)->flags |= kElemSelected | kElemLocked;
  int16_t pen = Element(selected)->attr.graphic.penWidth;
  // Cleared after the set-up, so a nonzero value afterwards can come only from the colour change.
  page()->dirty = 0;
  EXPECT_EQ(FillColour(6), 1);
  EXPECT_EQ(Element(selected)->attr.graphic.fillForeColor, 6);
  EXPECT_EQ(Element(selected)->attr.graphic.penWidth, pen) << "only the masked field changes";
  EXPECT_EQ(Element(locked)->attr.graphic.fillForeColor, 1);
  EXPECT_EQ(Element(other)->attr.graphic.fillForeColor, 1);
  EXPECT_NE(page()->dirty, 0);
  ASSERT_EQ(DoUndo(window), 1);
  EXPECT_EQ(Element(selected)->attr.graphic.fillForeColor, 1);
}

TEST_F(AttributeChanges, WithNothingSelectedTheChangeBecomesTheDefaultAndLeavesNoUndo) {
  int16_t a = AddRect(0, 0, 10, 10, 1);
  info()->currentGraphic.fillPattern = 1;
  EXPECT_EQ(FillColour(6), 1);
  EXPECT_EQ(Element(a)->attr.graphic.fillForeColor, 1);
  EXPECT_EQ(info()->currentGraphic.fillForeColor, 6);
  // The mask names the colour alone, yet a default pattern of 1 becomes 3 along with it.
  EXPECT_EQ(info()->currentGraphic.fillPattern, 3);
  EXPECT_FALSE(page()->undoRecord);

  TextElement bold{};
  bold.style = 0x1;
  info()->currentText.style = 0;
  EXPECT_EQ(Send(kMsgSetAttrib, kTextBold, GraphicElement{}, bold), 1);
  EXPECT_EQ(info()->currentText.style, 0x1);
  EXPECT_FALSE(page()->undoRecord);
}

TEST_F(AttributeChanges, ATextChangeIsSentToEachSelectedElement) {
  int16_t a = AddRect(0, 0, 10, 10), b = AddRect(20, 20, 30, 30), c = AddRect(40, 40, 50, 50);
  for (int16_t n : {a, b}) {
    Element(n)->classProc = procs::RefOf(TextNotingClass);
    Element(n)->flags |= kElemSelected;
  }
  Element(c)->classProc = procs::RefOf(TextNotingClass);
  GetSelectedInfo(window);
  // The list is global and outlives a test, so it is emptied just before the message that is
  // counted.
  gTextChanges.clear();
  uint8_t defaultSize = info()->currentText.size;
  TextElement source{};
  source.size = 18;
  EXPECT_EQ(Send(kMsgSetAttrib, 0x40000000 | 0x200, GraphicElement{}, source), 1);
  // Two entries stand for a and b. c has the noting class as well but is not selected, so a third
  // entry would mean the change went too far.
  ASSERT_EQ(gTextChanges.size(), 2u);
  EXPECT_EQ(gTextChanges[0].size, 18);
  EXPECT_EQ(info()->currentText.size, defaultSize) << "a change of a selection leaves the default";
}

}  // namespace
