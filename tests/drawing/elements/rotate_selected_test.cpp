// The rotate command: asking for an angle once, a cancel that changes
// nothing, the angle offered, the undo step, locked elements left alone.
#include <gtest/gtest.h>

#include "drawkit/rotation.h"
#include "drawkit/selection_edits.h"
#include "drawing/elements/group_class.h"
#include "tests/drawing/elements/element_fixture.h"

namespace {

// The callbacks write down here what RotateSelected did and take from here what the user is
// supposed to answer.
struct Question {
  int asked = 0, undos = 0;
  // The angles offered in these tests run from 0 to 359, so -1 tells that no question came.
  int16_t offered = -1;
  bool answer = true;
  int16_t angle = 30;
};
Question gQuestion;

bool Ask(WindowRef, int16_t start, int16_t* angle) {
  ++gQuestion.asked;
  gQuestion.offered = start;
  *angle = gQuestion.angle;
  // The angle has been filled in even when the answer is a cancel, so the cancel test also shows
  // that it is then ignored.
  return gQuestion.answer;
}
void SaveUndo(WindowRef) { ++gQuestion.undos; }

struct Rotating : elemfix::ElementTest {
  void SetUp() override {
    ElementTest::SetUp();
    gQuestion = {};
    // The table is static so that the pointer handed over stays valid after SetUp has returned.
    static const RotateServices services = {Ask, SaveUndo, nullptr};
    SetRotateServices(&services);
  }
  void TearDown() override {
    SetRotateServices(nullptr);
    ElementTest::TearDown();
  }
  int16_t Selected(int top, int left) {
    int16_t n = Add(kKindRect, top, left, top + 20, left + 40);
    Element(n)->flags |= kElemSelected;
    return n;
  }
};

TEST_F(Rotating, AskingTurnsEverySelectedUnlockedElementToTheAngleOnce) {
  int16_t a = Selected(10, 10), b = Selected(50, 50), locked = Selected(100, 100), other = Add(kKindRect, 150, 150, 170, 190);
  // The locked element was added after b and has no rotation. An offer of 45, from b's 145,
  // therefore also shows that it was passed over.
  Element(locked)->flags |= kElemLocked;
  Element(b)->rotation = 145;   // the top of the pile is asked about first
  EXPECT_EQ(RotateSelected(window, table, kRotateAsk, nullptr), 1);
  EXPECT_EQ(gQuestion.asked, 1);
  EXPECT_EQ(gQuestion.offered, 45);
  EXPECT_EQ(gQuestion.undos, 1);
  // The angle of 30 is stored as 130, on top of the 100 of a free rotation. Both elements end
  // there although b began at 45 degrees: they are turned to the angle, not by it.
  EXPECT_EQ(Element(a)->rotation, 130);
  EXPECT_EQ(Element(b)->rotation, 130);
  EXPECT_EQ(Element(locked)->rotation, 0);
  EXPECT_EQ(Element(other)->rotation, 0);
}

TEST_F(Rotating, ACancelledQuestionChangesNothingAndRecordsNoUndo) {
  int16_t a = Selected(10, 10);
  LargeRect before = Element(a)->bounds;
  gQuestion.answer = false;
  // A cancel still answers 1; the callers cannot tell it from a turn by the result.
  EXPECT_EQ(RotateSelected(window, table, kRotateAsk, nullptr), 1);
  EXPECT_EQ(gQuestion.asked, 1);
  EXPECT_EQ(gQuestion.undos, 0);
  EXPECT_EQ(Element(a)->rotation, 0);
  EXPECT_TRUE(EqualLargeRect(&before, &Element(a)->bounds));
  // Without a question nothing is asked and nothing turns.
  SetRotateServices(nullptr);
  EXPECT_EQ(RotateSelected(window, table, kRotateAsk, nullptr), 1);
  EXPECT_EQ(Element(a)->rotation, 0);
}

TEST_F(Rotating, TheAngleOfferedComesFromQuarterTurnsTextOrTheRotation) {
  int16_t n = Selected(10, 10);
  struct Case {
    uint32_t flags;
    uint16_t rotation;
    int16_t offered;
  } cases[] = {{kElemQuarterTurn90, 200, 90},       {kElemQuarterTurn270, 0, 270},
               {kElemQuarterTurns, 0, 180},         {kElemAngleInText, 150, 0},
               {kElemAngleInText | kElemAngleInTextNone, 150, 0}, {0, 459, 359},
               {0, 100, 0}};
  for (const Case& c : cases) {
    ElementRec* e = Element(n);
    // One element serves all the cases, so the angle flags of the last one are cleared first. The
    // quarter-turn flags win over the rotation field, where 200 alone would offer 100; without
    // flags 459 offers 359.
    e->flags = (e->flags & ~(kElemQuarterTurns | kElemAngleInText | kElemAngleInTextNone)) | c.flags;
    e->rotation = c.rotation;
    EXPECT_EQ(RotationDialogStart(e), c.offered) << c.flags << " " << c.rotation;
  }
}

TEST_F(Rotating, AQuarterTurnRecordsOneUndoStepAlsoWithAGroupInside) {
  Selected(60, 60);
  Selected(100, 100);
  ASSERT_EQ(GroupClass(kMsgElementCreate, intptr_t(window), 0), 1);   // the two in a group
  // This element is added after the grouping so that it stays outside the group and is turned
  // beside it.
  int16_t a = Selected(10, 10);
  int16_t group = Chain().front();
  ASSERT_EQ(Element(group)->kind, kKindGroup);
  Element(group)->flags |= kElemSelected;
  EXPECT_EQ(RotateSelected(window, table, kRotateRight, nullptr), 1);
  // The members span 60 to 120 down and 60 to 140 across, so the group is 60 high and 80 wide; the
  // turn swaps the two.
  EXPECT_EQ(Element(group)->bounds.right - Element(group)->bounds.left, 60 * elemfix::kPt);
  EXPECT_EQ(gQuestion.undos, 1);
  EXPECT_EQ(gQuestion.asked, 0);
  EXPECT_EQ(Element(a)->bounds.right - Element(a)->bounds.left, 20 * elemfix::kPt);
}

}  // namespace
