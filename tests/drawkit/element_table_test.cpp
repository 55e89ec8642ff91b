// Element tables: growth, linking, freeing, the size limit, deep copies, and
// the iteration protocol with its skip mask and lock state.
#include <gtest/gtest.h>

#include <vector>

#include "drawkit/element_loop.h"
#include "drawkit/element_table.h"
#include "foundation/handles.h"

namespace {

// Owns one table for the length of a test. The header and the records are looked up afresh on each
// call, because growth may move the block: keep no pointer from head() or at() across a call that
// adds elements. The handle is public, as the functions under test take its address and may
// replace it. Do not copy the struct, or the table would be disposed of twice.
struct Table {
  Handle h = nullptr;
  // EXPECT and not ASSERT, since ASSERT returns from the function and cannot be used in a
  // constructor.
  Table() { EXPECT_EQ(MakeNewElemTable(&h), 1); }
  ~Table() { DisposeElemTable(h); }
  ElementTableHeader* head() const { return TableHeader(h); }
  ElementRec* at(int16_t n) const { return ElementAt(h, n); }
};

// The drawing order, first to last, following next links.
std::vector<int16_t> Order(Handle table) {
  std::vector<int16_t> out;
  // Any negative number ends the chain; an empty table has first = -1 and gives an empty list.
  for (int16_t n = TableHeader(table)->first; n >= 0; n = ElementAt(table, n)->next)
    out.push_back(n);
  return out;
}

TEST(ElementTable, NewTableIsEmptyAndFirstElementAllocatesTwelve) {
  Table t;
  // A new table is the 20-byte header alone, without records.
  EXPECT_EQ(mem::GetSize(t.h), 20);
  EXPECT_EQ(t.head()->first, -1);
  EXPECT_EQ(t.head()->last, -1);
  EXPECT_EQ(t.head()->freeHead, -1);
  EXPECT_EQ(t.head()->allocated, 0);
  EXPECT_EQ(t.head()->platform, 1);

  EXPECT_EQ(NewElement(0, &t.h), 0);
  EXPECT_EQ(t.head()->allocated, 12);
  // Records are 128 bytes and are added twelve at a time: 20 + 12 * 128 = 1556 bytes. The next
  // growth comes with the thirteenth element.
  EXPECT_EQ(mem::GetSize(t.h), 20 + 12 * 128);
  EXPECT_EQ(t.head()->used, 1);
  for (int i = 1; i < 12; i++) EXPECT_EQ(NewElement(0, &t.h), i);
  EXPECT_EQ(t.head()->allocated, 12);
  EXPECT_EQ(NewElement(0, &t.h), 12);
  EXPECT_EQ(t.head()->allocated, 24);

  // Linked both ways in creation order.
  EXPECT_EQ(Order(t.h), (std::vector<int16_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(t.at(0)->previous, -1);
  EXPECT_EQ(t.at(5)->previous, 4);
  EXPECT_EQ(t.head()->last, 12);
  EXPECT_EQ(t.at(12)->next, -1);
}

TEST(ElementTable, DefaultsComeFromTheAttributeRecords) {
  GraphicElement g;
  TextElement x;
  InitDefaults(&g, &x);
  EXPECT_EQ(g.fillPattern, 3);
  EXPECT_EQ(g.lineForeColor, 1);
  EXPECT_EQ(g.fillBackColor, 1);
  EXPECT_EQ(g.penWidth, 256);
  EXPECT_EQ(g.cornerSize, 8192);
  EXPECT_EQ(g.shadow.pattern, 3);
  EXPECT_EQ(g.shadow.offsetH, 5);
  EXPECT_EQ(x.size, 12);
  EXPECT_EQ(x.color, 1);
  EXPECT_EQ(x.boxPattern, 1);
  EXPECT_EQ(x.shadow.offsetV, 2);

  Table t;
  int16_t n = MakeNewElement(0, &t.h, kKindRect, 0);
  EXPECT_EQ(t.at(n)->kind, kKindRect);
  EXPECT_EQ(t.at(n)->attr.graphic.penWidth, 0);  // without a window the record stays clear
}

TEST(ElementTable, FreeingRelinksNeighboursAndReusesTheRecord) {
  Table t;
  for (int i = 0; i < 4; i++) NewElement(0, &t.h);
  Handle data = mem::NewHandle(8);
  // Set so that the test can tell clearing the field from freeing the data: the record's handle
  // becomes null, while the block stays with the test, which disposes of it below.
  t.at(2)->data = data;
  DeleteAnElement(&t.h, 2);  // the caller owns the data
  EXPECT_EQ(Order(t.h), (std::vector<int16_t>{0, 1, 3}));
  EXPECT_EQ(t.at(1)->next, 3);
  EXPECT_EQ(t.at(3)->previous, 1);
  EXPECT_EQ(t.at(2)->kind, kFreeKind);
  EXPECT_FALSE(t.at(2)->data);
  // The freed record now heads the free chain, so the next new element gets number 2 again instead
  // of a fresh record.
  EXPECT_EQ(t.head()->freeHead, 2);
  EXPECT_EQ(t.head()->used, 3);
  EXPECT_EQ(NewElement(0, &t.h), 2);
  // The number is reused but not the place: a new element goes to the end of the drawing order.
  EXPECT_EQ(Order(t.h), (std::vector<int16_t>{0, 1, 3, 2}));
  mem::DisposeHandle(data);

  // The only element: the table becomes empty.
  Table one;
  NewElement(0, &one.h);
  DeleteAnElement(&one.h, 0);
  EXPECT_EQ(one.head()->first, -1);
  EXPECT_EQ(one.head()->last, -1);
  EXPECT_EQ(one.head()->freeHead, 0);
  EXPECT_EQ(NewElement(0, &one.h), 0);
}

TEST(ElementTable, RemoveAndInsertKeepFirstAndLast) {
  Table t;
  for (int i = 0; i < 4; i++) NewElement(0, &t.h);
  RemoveElement(t.h, 0);
  // A removed element is linked to itself in both directions. It is out of the order but not
  // freed, which is why the used count below is still 4.
  EXPECT_EQ(t.at(0)->next, 0);
  EXPECT_EQ(t.at(0)->previous, 0);
  EXPECT_EQ(t.head()->first, 1);
  EXPECT_EQ(t.head()->used, 4);
  // The second argument is the element to insert, the third the one it follows. Following -1, as
  // below, puts it first.
  InsertAfter(&t.h, 0, 3);
  EXPECT_EQ(t.head()->last, 0);
  EXPECT_EQ(Order(t.h), (std::vector<int16_t>{1, 2, 3, 0}));
  RemoveElement(t.h, 2);
  InsertAfter(&t.h, 2, -1);
  EXPECT_EQ(Order(t.h), (std::vector<int16_t>{2, 1, 3, 0}));
  RemoveElement(t.h, 3);
  InsertBefore(&t.h, 3, 2);
  EXPECT_EQ(Order(t.h), (std::vector<int16_t>{3, 2, 1, 0}));
  EXPECT_EQ(t.at(3)->previous, -1);

  // The elements taken out form a chain of their own that starts at this variable. Each one goes
  // in front of those before it: after 1 and then 0, the chain starts at 0, whose next is 1.
  int16_t undo = -1;
  TakeOut(t.h, 1, &undo);
  TakeOut(t.h, 0, &undo);
  EXPECT_EQ(undo, 0);
  EXPECT_EQ(t.at(0)->next, 1);
  EXPECT_EQ(Order(t.h), (std::vector<int16_t>{3, 2}));
  EXPECT_EQ(t.head()->last, 2);

  // Into an empty table.
  Table e;
  NewElement(0, &e.h);
  // Taking out the only element empties the order, so the insertion has to set both first and
  // last.
  RemoveElement(e.h, 0);
  EXPECT_EQ(e.head()->first, -1);
  InsertAfter(&e.h, 0, -1);
  EXPECT_EQ(e.head()->first, 0);
  EXPECT_EQ(e.head()->last, 0);
}

TEST(ElementTable, StopsAtThirtyTwoThousandElements) {
  Table t;
  // ASSERT ends the test at the first wrong number instead of reporting thousands of failures.
  for (int i = 0; i < kMaxElements; i++) ASSERT_EQ(NewElement(0, &t.h), i);
  EXPECT_EQ(NewElement(0, &t.h), -1);
  EXPECT_EQ(t.head()->used, kMaxElements);
  // At the limit the answer is -1, unlike the 0 given for a table that is locked by a walk.
  EXPECT_EQ(AddElements(&t.h, 12), -1);
  // A freed record is still reused.
  DeleteAnElement(&t.h, 17);
  EXPECT_EQ(NewElement(0, &t.h), 17);
}

TEST(ElementTable, OutOfMemoryLeavesTheTableAsItWas) {
  Table t;
  // Fills the first twelve records, so that the next element cannot be made without growing the
  // table.
  for (int i = 0; i < 12; i++) NewElement(0, &t.h);
  size_t budget = mem::GetBudget();
  // With the budget equal to the bytes in use, no further allocation can succeed. The old budget
  // is put back right after the one call, before anything else needs memory.
  mem::SetBudget(mem::BytesInUse());
  EXPECT_EQ(NewElement(0, &t.h), -1);
  mem::SetBudget(budget);
  EXPECT_EQ(t.head()->allocated, 12);
  EXPECT_EQ(t.head()->used, 12);
  EXPECT_EQ(CountTable(t.h, false), 12);
}

TEST(ElementTable, CountTableCountsSelected) {
  Table t;
  for (int i = 0; i < 5; i++) NewElement(0, &t.h);
  EXPECT_EQ(CountTable(t.h, true), 0);
  t.at(1)->flags |= kElemSelected;
  t.at(4)->flags |= kElemSelected;
  EXPECT_EQ(CountTable(t.h, true), 2);
  EXPECT_EQ(CountTable(t.h, false), 5);
}

TEST(ElementTable, CopyElementKeepsLinksAndDropsPDFIndex) {
  ElementRec a{}, b{};
  a.kind = 5;
  a.next = 7;
  a.flags = kElemPDFIndex;
  // An arbitrary value that is never followed as a handle; it is there only to be seen missing
  // from the copy.
  a.second = Handle(0x40000010u);
  b.next = 3;
  b.previous = 1;
  CopyElement(&a, &b);
  EXPECT_EQ(b.kind, 5);
  // The links stay those of the target, since they place it in its own table: 3 and 1, not the 7
  // of the source.
  EXPECT_EQ(b.next, 3);
  EXPECT_EQ(b.previous, 1);
  EXPECT_FALSE(b.second);
}

TEST(ElementClone, GroupIsCopiedDeeply) {
  Table t;
  int16_t g = MakeNewElement(0, &t.h, kKindGroup, 0);
  Handle members = nullptr;
  ASSERT_EQ(MakeNewElemTable(&members), 1);
  int16_t m = MakeNewElement(0, &members, kKindRect, 0);
  ElementAt(members, m)->data = mem::HandleFromBytes("abcd", 4);
  ElementAt(members, m)->bounds = LargeRect{0, 0, 256, 256};
  t.at(g)->data = members;
  // The flag marks the data as an element table, so that the clone copies the members one by one
  // and not just the handle.
  t.at(g)->flags |= kElemDataIsTable;

  Table copy;
  int16_t c = CloneElement(0, t.h, g, &copy.h, 0);
  ASSERT_EQ(c, 0);
  Handle copiedMembers = copy.at(c)->data;
  ASSERT_TRUE(copiedMembers);
  EXPECT_NE(copiedMembers, members);
  ElementRec* cm = ElementAt(copiedMembers, 0);
  EXPECT_NE(cm->data, ElementAt(members, 0)->data);
  (*cm->data)[0] = 'z';
  cm->bounds.right = 999;
  EXPECT_EQ((*ElementAt(members, 0)->data)[0], 'a');
  EXPECT_EQ(ElementAt(members, 0)->bounds.right, 256);
}

TEST(ElementClone, ChartCopiedAsUnchartGetsAnEmptyPartTable) {
  Table t;
  int16_t n = MakeNewElement(0, &t.h, kKindChart, 0);
  Handle parts = nullptr;
  MakeNewElemTable(&parts);
  MakeNewElement(0, &parts, kKindChartPolygon, 0);
  t.at(n)->data = parts;
  t.at(n)->flags |= kElemDataIsTable | kElemChartLive;
  t.at(n)->data2 = 77;

  Table copy;
  // The call succeeds although the one element is left out: the result is a valid, empty table.
  ASSERT_EQ(CloneTable(0, t.h, &copy.h, false, 0), 1);
  EXPECT_EQ(CountTable(copy.h, false), 0);  // charts are left out without options 1 or 2
  DisposeElemTable(copy.h);
  // Cleared after the disposal, so that the next clone does not get the address of a dead handle.
  copy.h = nullptr;

  ASSERT_EQ(CloneTable(0, t.h, &copy.h, false, kCopyAsUncharts), 1);
  ASSERT_EQ(CountTable(copy.h, false), 1);
  ElementRec* u = copy.at(copy.head()->first);
  EXPECT_EQ(u->kind, kKindUnchart);
  EXPECT_EQ(u->flags & kElemChartLive, 0u);
  // The value 77 belonged to the live chart and must not survive in the copy.
  EXPECT_EQ(u->data2, 0u);
  EXPECT_NE(u->data, parts);
  // The part table is a new one without records, not a copy of the table holding the polygon.
  EXPECT_EQ(TableHeader(u->data)->allocated, 0);
}

TEST(ElementClone, TableCopySkipsWhatItMustAndKeepsOrder) {
  Table t;
  // The elements get the numbers 0 to 5 in this order, so the one marked as not copied below is
  // the line.
  const int16_t kinds[] = {kKindRect, kKindMovie, kKindOval, kKindPublisher, kKindLine, kKindMaster};
  for (int16_t k : kinds) MakeNewElement(0, &t.h, k, 0);
  t.at(4)->flags |= kElemNotCopied;
  int alerts = 0;
  // A lambda without captures cannot use the local counter, but it can reach a static pointer to
  // it.
  static int* alertCount;
  alertCount = &alerts;
  ElementCopyServices services{};
  services.movieAlert = [] { ++*alertCount; };
  SetElementCopyServices(&services);

  Table copy;
  ASSERT_EQ(CloneTable(0, t.h, &copy.h, false, 0), 1);
  std::vector<int16_t> copied;
  for (int16_t n : Order(copy.h)) copied.push_back(copy.at(n)->kind);
  EXPECT_EQ(copied, (std::vector<int16_t>{kKindRect, kKindOval, kKindMaster}));
  EXPECT_EQ(alerts, 1);

  // Only the selected, and AppendTable marks its copies selected and skips masters.
  t.at(2)->flags |= kElemSelected;
  Table sel;
  ASSERT_EQ(CloneTable(0, t.h, &sel.h, true, 0), 1);
  EXPECT_EQ(CountTable(sel.h, false), 1);
  ASSERT_EQ(AppendTable(0, sel.h, &copy.h), 1);
  // Three elements from the first copy and one appended make 4, of which only the appended one is
  // selected.
  EXPECT_EQ(CountTable(copy.h, false), 4);
  EXPECT_EQ(CountTable(copy.h, true), 1);
  // The services are a local of this test, so they are withdrawn before it returns.
  SetElementCopyServices(nullptr);
}

TEST(ElementClone, ChartPartTableCopiesItsListsAndRepointsParts) {
  Table t;
  t.head()->chartPartTable = 1;
  t.head()->labelTextList = mem::HandleFromBytes("L", 1);
  t.head()->polyList = mem::HandleFromBytes("P", 1);
  int16_t label = MakeNewElement(0, &t.h, kKindLabel, 0);
  // The label points back to the table it is in. Copied as it stands, it would still name the old
  // table, so the clone has to set it to the new one.
  t.at(label)->attr.text.ownerTable = t.h;
  int16_t poly = MakeNewElement(0, &t.h, kKindChartPolygon, 0);
  // The polygon shares the list of its table's header. Its copy must share the new header's list
  // in the same way, while data2 is carried over unchanged.
  t.at(poly)->second = t.head()->polyList;
  t.at(poly)->data2 = 26;

  Table copy;
  ASSERT_EQ(CloneTable(0, t.h, &copy.h, false, 0), 1);
  EXPECT_EQ(copy.head()->chartPartTable, 1);
  EXPECT_NE(copy.head()->polyList, t.head()->polyList);
  Handle owner = copy.at(0)->attr.text.ownerTable;  // a packed field: read by value
  EXPECT_EQ(owner, copy.h);
  EXPECT_EQ(copy.at(1)->second, copy.head()->polyList);
  EXPECT_EQ(copy.at(1)->data2, 26u);
}

TEST(OtherInfo, RefreshGrowsAndSetsDefaults) {
  Handle info = mem::NewClearHandle(40);
  ASSERT_EQ(InitOtherInfoHandle(info), 1);
  ASSERT_EQ(mem::GetSize(info), 180);
  // Taken only after the refresh, because growing the block from 40 to 180 bytes may move it.
  const OtherDrawData* o = reinterpret_cast<const OtherDrawData*>(*info);
  // The block was cleared before, and 0 is a valid element number, so having nothing selected must
  // be written as -1.
  EXPECT_EQ(o->selectedChart, -1);
  EXPECT_EQ(o->selectedChartId, -1);
  EXPECT_EQ(o->selectedSubChart, -1);
  EXPECT_EQ(o->currentGraphic.penWidth, 256);
  EXPECT_EQ(o->currentText.size, 12);
  mem::DisposeHandle(info);
}

// --- iteration ---------------------------------------------------------------------

std::vector<int16_t> Walk(Handle table, bool forward, uint32_t mask) {
  std::vector<int16_t> seen;
  LoopRec loop;
  // A successful start already stands on the first admitted element, hence the do-while. After a
  // failed start EndLoop is not called, since nothing was left locked.
  if (StartLoop(7, table, &loop, forward, mask)) {
    do seen.push_back(loop.block.elementNumber);
    while (NextInLoop(&loop));
    EndLoop(&loop);
  }
  return seen;
}

TEST(ElementLoop, VisitsWhatTheMaskAdmitsInOrder) {
  Table t;
  for (int i = 0; i < 5; i++) NewElement(0, &t.h);
  t.at(0)->flags |= kElemSelected;
  t.at(3)->flags |= kElemSelected;
  // Moves element 2 to the end, so that the drawing order differs from the order of the numbers.
  RemoveElement(t.h, 2);
  InsertAfter(&t.h, 2, 4);  // order 0 1 3 4 2
  EXPECT_EQ(Walk(t.h, true, 0), (std::vector<int16_t>{0, 1, 3, 4, 2}));
  EXPECT_EQ(Walk(t.h, false, 0), (std::vector<int16_t>{2, 4, 3, 1, 0}));
  EXPECT_EQ(Walk(t.h, true, kElemSelected), (std::vector<int16_t>{1, 4, 2}));
  EXPECT_EQ(Walk(t.h, false, kElemSelected), (std::vector<int16_t>{2, 4, 1}));

  LoopRec loop;
  ASSERT_EQ(StartLoop(7, t.h, &loop, true, 0), 1);
  // The 7 is an arbitrary window; the walk only passes it on in its block.
  EXPECT_EQ(loop.block.window, 7u);
  EXPECT_EQ(loop.block.table, t.h);
  EXPECT_EQ(loop.block.element, t.at(0));
  EXPECT_EQ(loop.previousNumber, -1);
  EndLoop(&loop);
}

TEST(ElementLoop, RestoresTheLockState) {
  Table t;
  for (int i = 0; i < 3; i++) NewElement(0, &t.h);
  LoopRec loop;
  ASSERT_EQ(StartLoop(0, t.h, &loop, true, 0), 1);
  EXPECT_TRUE(mem::GetState(t.h) & kHandleLocked);
  EXPECT_EQ(AddElements(&t.h, 1000), 0);  // a walked table cannot grow
  EndLoop(&loop);
  EXPECT_FALSE(mem::GetState(t.h) & kHandleLocked);

  // A table locked before the walk has to stay locked after it: EndLoop puts back the state it
  // found and does not simply unlock.
  mem::Lock(t.h);
  ASSERT_EQ(StartLoop(0, t.h, &loop, true, 0), 1);
  EndLoop(&loop);
  EXPECT_TRUE(mem::GetState(t.h) & kHandleLocked);
  mem::Unlock(t.h);

  // A mask every element matches: nothing to walk, and nothing left locked.
  for (int i = 0; i < 3; i++) t.at(i)->flags |= kElemSelected;
  EXPECT_EQ(StartLoop(0, t.h, &loop, true, kElemSelected), 0);
  EXPECT_FALSE(mem::GetState(t.h) & kHandleLocked);
}

// The callbacks are plain functions, so they count in a global, which the test resets before each
// part.
int16_t gCalls;
int16_t CountCall(WindowRef, LoopRec*) { return ++gCalls, 0; }
int16_t StopAtThird(WindowRef, LoopRec* loop) {
  ++gCalls;
  // Number 2 is the third element of a freshly filled table; its answer of 5 is the only one that
  // is not zero.
  return loop->block.elementNumber == 2 ? 5 : 0;
}

TEST(ElementLoop, ProcessLoops) {
  Table empty;
  gCalls = 0;
  // An empty table gives 1 without a single call.
  EXPECT_EQ(ProcessLoop(0, CountCall, empty.h), 1);
  EXPECT_EQ(Process1Loop(0, CountCall, empty.h), 1);
  EXPECT_EQ(gCalls, 0);

  Table t;
  for (int i = 0; i < 4; i++) NewElement(0, &t.h);
  EXPECT_EQ(ProcessLoop(0, CountCall, t.h), 0);  // a zero answer does not stop the walk
  EXPECT_EQ(gCalls, 4);
  gCalls = 0;
  // This loop stops at the first answer that is not zero and returns it: 5, after three of the
  // four elements.
  EXPECT_EQ(Process1Loop(0, StopAtThird, t.h), 5);
  EXPECT_EQ(gCalls, 3);
  gCalls = 0;
  EXPECT_EQ(Process1Loop(0, CountCall, t.h), 0);
  EXPECT_EQ(gCalls, 4);
}

}  // namespace
