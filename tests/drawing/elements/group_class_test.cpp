// Groups: grouping a selection with a locked element, resizing nested
// groups, moving past a locked member, attribute changes, turning and
// deleting.
#include <gtest/gtest.h>

#include <string>

#include "drawing/elements/group_class.h"
#include "drawkit/rotation.h"
#include "drawkit/selection_edits.h"
#include "foundation/dispatch.h"
#include "platform/alerts/alerts.h"
#include "tests/drawing/elements/element_fixture.h"

namespace {

using elemfix::kPt;

// Gathers the item texts of all alerts since it was last cleared, so a test that expects silence
// has to clear it first.
std::string gAlertText;
// Stands in for the user: it notes what the alert says and chooses the default item, so grouping
// carries on past the warning.
int16_t Answer(const alerts::AlertInfo& alert, void*) {
  for (const alerts::AlertItem& item : alert.items) gAlertText += item.text;
  return alert.defaultItem;
}

struct Groups : elemfix::ElementTest {
  void SetUp() override {
    ElementTest::SetUp();
    gAlertText.clear();
    alerts::SetAlertAnswerer(Answer, nullptr);
  }
  void TearDown() override {
    alerts::SetAlertAnswerer(nullptr, nullptr);
    ElementTest::TearDown();
  }
  // Groups the elements: they alone are selected.
  int16_t Group(std::initializer_list<int16_t> members) {
    // GroupClass works on the selection of the window, so anything selected earlier is deselected
    // first. The new group is the last in the chain. The numbers passed in no longer name elements
    // of the chain, while those of ungrouped elements stay good.
    for (int16_t n : Chain()) Element(n)->flags &= ~kElemSelected;
    for (int16_t n : members) Element(n)->flags |= kElemSelected;
    EXPECT_EQ(GroupClass(kMsgElementCreate, intptr_t(window), 0), 1);
    return Chain().back();
  }
  // A group keeps its members in an element table of its own, linked like the window's, with a
  // negative number ending the chain. The numbers returned are valid in that table and not in the
  // window's.
  static std::vector<int16_t> MembersOf(const ElementRec* g) {
    std::vector<int16_t> out;
    for (int16_t n = TableHeader(g->data)->first; n >= 0; n = ElementAt(g->data, n)->next) out.push_back(n);
    return out;
  }
  // Counts from 0 at the back of the stack. The pointer leads into the group's table, so it is
  // fetched again after a message that may change the table.
  static ElementRec* Member(const ElementRec* g, int k) { return ElementAt(g->data, MembersOf(g)[size_t(k)]); }
  TrackerMessageRecord Record(TrackerRec* t, int16_t n) { return TrackerMessageRecord{t, table, n, {0, 0}}; }
};

TEST_F(Groups, GroupingALockedElementWarnsAndMakesALockedGroupInFront) {
  int16_t a = Add(kKindRect, 20, 20, 60, 60);
  int16_t b = Add(kKindRect, 80, 100, 120, 160);
  int16_t c = Add(kKindRect, 10, 200, 30, 220);
  Element(a)->flags |= kElemLocked;
  // Selected as b, then a, yet the members come out with a first, since the order of the chain
  // decides. One locked member is enough to lock the whole group.
  int16_t g = Group({b, a});
  ASSERT_NE(gAlertText.find("locked"), std::string::npos) << gAlertText;
  const ElementRec* group = Element(g);
  EXPECT_EQ(group->kind, kKindGroup);
  EXPECT_EQ(group->flags & (kElemLocked | kElemDataIsTable | kElemSelected),
            kElemLocked | kElemDataIsTable | kElemSelected);
  EXPECT_EQ(Chain(), (std::vector<int16_t>{c, g}));   // the group lies in front
  ASSERT_EQ(MembersOf(group).size(), 2u);
  EXPECT_EQ(Member(group, 0)->bounds.top, 20 * kPt);   // in stacking order
  EXPECT_EQ(Member(group, 1)->bounds.top, 80 * kPt);
  // The bounds are the union of both members: the top comes from a at 20 and the right edge from b
  // at 160.
  EXPECT_EQ(group->bounds.top, 20 * kPt);
  EXPECT_EQ(group->bounds.right, 160 * kPt);
  // Without a lock there is no warning.
  gAlertText.clear();
  Element(c)->flags &= ~kElemLocked;
  int16_t h = Group({c});
  EXPECT_TRUE(gAlertText.empty());
  EXPECT_EQ(Element(h)->flags & kElemLocked, 0u);
}

TEST_F(Groups, ResizingMapsEveryMemberOfNestedGroups) {
  int16_t a = Add(kKindRect, 10, 10, 30, 30);
  int16_t b = Add(kKindRect, 40, 50, 60, 70);
  int16_t inner = Group({b});
  int16_t outer = Group({a, inner});
  // Copied before the resize, since the corners of the new rectangle are worked out from the old
  // frame.
  LargeRect frame = Element(outer)->bounds;   // (10, 10) to (60, 70)
  TrackerRec t;
  NewTrackerObject(&t);
  // The top-left corner stays at (10, 10) and both sides double, so any position x inside goes to
  // 10 + 2 * (x - 10). The rectangle b, one group further down, has to follow the same rule.
  SetLRect(&t.rect, frame.top, frame.left, frame.top + 2 * (frame.bottom - frame.top),
           frame.left + 2 * (frame.right - frame.left));
  TrackerMessageRecord r = Record(&t, outer);
  EXPECT_EQ(SendElementMessage(Element(outer), kMsgResize, window, intptr_t(&r)), 1);
  const ElementRec* g = Element(outer);
  const ElementRec* ra = Member(g, 0);
  const ElementRec* nested = Member(g, 1);
  const ElementRec* rb = Member(nested, 0);
  EXPECT_NEAR(ra->bounds.bottom, 50 * kPt, kPt / 4);    // 10 + 2 * 20
  EXPECT_NEAR(rb->bounds.top, 70 * kPt, kPt / 4);       // 10 + 2 * 30
  EXPECT_NEAR(rb->bounds.right, 130 * kPt, kPt / 4);    // 10 + 2 * 60
  // The inner group's own bounds must follow as well as those of its member. The quarter point
  // allows for rounding.
  EXPECT_NEAR(nested->bounds.right, 130 * kPt, kPt / 4);
  EXPECT_NEAR(g->bounds.bottom, 110 * kPt, kPt / 4);
}

TEST_F(Groups, MovingSkipsALockedMember) {
  int16_t a = Add(kKindRect, 10, 10, 30, 30);
  int16_t b = Add(kKindRect, 40, 50, 60, 70);
  int16_t g = Group({a, b});
  // The lock is set on the member after grouping, so the group itself is unlocked and can still be
  // moved.
  Member(Element(g), 0)->flags |= kElemLocked;
  TrackerRec t;
  NewTrackerObject(&t);
  t.previousPoint = LargePoint{0, 0};
  t.currentPoint = LargePoint{5 * kPt, 10 * kPt};
  TrackerMessageRecord r = Record(&t, g);
  EXPECT_EQ(SendElementMessage(Element(g), kMsgOffset, window, intptr_t(&r)), 1);
  // The record must come back naming the group and the window's table, even though the members in
  // the group's table have been dealt with in between.
  EXPECT_EQ(r.table, table);
  EXPECT_EQ(r.elementNumber, g);
  EXPECT_EQ(Member(Element(g), 0)->bounds.top, 10 * kPt);
  EXPECT_EQ(Member(Element(g), 1)->bounds.top, 45 * kPt);
  EXPECT_EQ(Member(Element(g), 1)->bounds.left, 60 * kPt);
  // The group's bounds move by the full 10 points across, although the locked member inside stays
  // where it was.
  EXPECT_EQ(Element(g)->bounds.left, 20 * kPt);
}

TEST_F(Groups, AFillChangeReachesEveryUnlockedMember) {
  int16_t a = Add(kKindRect, 10, 10, 30, 30);
  int16_t b = Add(kKindRect, 40, 50, 60, 70);
  int16_t c = Add(kKindRect, 40, 80, 60, 90);
  int16_t g = Group({a, b, c});
  // Being deselected must not keep a member from the change, whereas the lock on the third member
  // must.
  Member(Element(g), 0)->flags &= ~kElemSelected;
  Member(Element(g), 2)->flags |= kElemLocked;
  AttributeMessageRecord r = {};
  r.window = window;
  r.element = Element(g);
  r.mask = 0x1 | 0x4;  // fill pattern and fill colour
  r.graphic = Element(g)->attr.graphic;
  r.graphic.fillPattern = 3, r.graphic.fillForeColor = elemfix::kRed;
  EXPECT_EQ(SendElementMessage(Element(g), kMsgSetAllGraphics, window, intptr_t(&r)), 1);
  EXPECT_EQ(Member(Element(g), 0)->attr.graphic.fillForeColor, elemfix::kRed);
  EXPECT_EQ(Member(Element(g), 1)->attr.graphic.fillForeColor, elemfix::kRed);
  EXPECT_NE(Member(Element(g), 2)->attr.graphic.fillForeColor, elemfix::kRed);
  EXPECT_EQ(r.element, Element(g));
}

TEST_F(Groups, TurningTurnsTheMembersAboutTheGroupAndDrawingDrawsThem) {
  int16_t a = Add(kKindRect, 20, 20, 40, 100);
  int16_t b = Add(kKindLine, 60, 20, 60, 100);
  int16_t g = Group({a, b});
  Member(Element(g), 0)->attr.graphic.fillPattern = 3;
  Member(Element(g), 0)->attr.graphic.fillForeColor = elemfix::kBlue;
  Rotate(g, kRotateRight);
  // The group hands the turn to its members and stays unturned itself. A rotation is stored as 100
  // plus the degrees, so a quarter turn reads 190, and 0 means not turned.
  EXPECT_EQ(Element(g)->rotation, 0);
  EXPECT_EQ(Member(Element(g), 0)->rotation, 190);
  const ElementRec* line = Member(Element(g), 1);
  // A line does not get there by its rotation alone: its defining rectangle itself is turned, from
  // 80 points wide and no height to no width.
  EXPECT_EQ(line->defining.left, line->defining.right);   // the line stands upright
  EXPECT_EQ(Draw(g), 1);
  // A base-class member turns in place, about its own centre: the
  // rectangle stands upright 50 to 70 across, -10 to 70 down.
  EXPECT_EQ(Pixel(60, 40), 0x0000FFu);
  // Both points lie in the rectangle's old place, 20 to 100 across and 20 to 40 down, but beyond
  // the 50 to 70 that it covers once turned.
  EXPECT_FALSE(Inked(90, 30));
  EXPECT_FALSE(Inked(30, 30)) << "where it lay before";
}

TEST_F(Groups, DeletingAGroupDeletesItsMembers) {
  int16_t a = Add(kKindRect, 20, 20, 40, 100);
  int16_t g = Group({a});
  ElementMessageBlock b = Block(g);
  EXPECT_EQ(SendElementMessage(Element(g), kMsgDelete, window, intptr_t(&b)), 1);
  // The group was the one element left in the window's chain, so deleting it leaves the chain
  // empty.
  EXPECT_TRUE(Chain().empty());
}

}  // namespace
