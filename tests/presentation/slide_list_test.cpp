// The slide list: a new sorter's defaults, slide IDs, moves, and the repair
// of a list read from a file.
#include <gtest/gtest.h>

#include <cstring>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "foundation/handles.h"
#include "presentation/slide_list.h"
#include "sorter_fixture.h"
#include "ui/windows/doc_list.h"

namespace {

using sortertest::SorterView;

// Each test starts the program and makes its own notebook. The fixture adds only the way to the
// sorter's sheet, whose extra holds the slide list (a header, then the slides) and whose data
// holds the transition entries.
class SlideList : public SorterView {
 protected:
  // Looked up afresh at each call, so no test keeps a SheetRec pointer across calls that change
  // the notebook.
  SheetRec* Sorter() { return SheetToPtr(GetCurrentNoteBook(), GetSorterID(GetCurrentNoteBook())); }
};

TEST_F(SlideList, ANewSorterHasTheDefaultsAndOneTransitionEntry) {
  ASSERT_EQ(StartUp(), 0);
  ASSERT_EQ(Command("new "), ev::kNoErr);
  int16_t id = GetASorter(1);
  ASSERT_GT(id, 0);
  EXPECT_EQ(GetASorter(1), id) << "one sorter a notebook";
  const SorterDataRec* h = SorterHeader(Sorter()->extra);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->count, 0);
  EXPECT_EQ(h->flags, 8600);
  EXPECT_EQ(h->scaleNumerator, 1);
  EXPECT_EQ(h->scaleDenominator, 8);
  EXPECT_EQ(h->currentSlide, 0);
  EXPECT_EQ(h->columns, 1);
  EXPECT_EQ(h->printChoices, 2);
  EXPECT_EQ(h->nextSlideID, 0);
  EXPECT_EQ(h->colour, 1);
  EXPECT_EQ(h->handout.layout, 8);
  EXPECT_EQ(h->handout.options, 43);
  const uint8_t sizes[3] = {9, 18, 12}, further[3] = {34, 10, 34};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(h->handout.styles[i].font, 21) << i;
    EXPECT_EQ(h->handout.styles[i].size, sizes[i]) << i;
    EXPECT_EQ(h->handout.styles[i].further, further[i]) << i;
  }
  Handle trans = Sorter()->data;
  // Four bytes of head and one entry of 100; a second entry would make it 204.
  ASSERT_EQ(mem::GetSize(trans), 4 + 100) << "initialised once";
  int16_t count;
  // The count is the second 16-bit word of the head, and the entries start at byte 4.
  std::memcpy(&count, *trans + 2, 2);
  EXPECT_EQ(count, 1);
  const SlideTransRec* entry = reinterpret_cast<const SlideTransRec*>(*trans + 4);
  EXPECT_EQ((std::vector<uint16_t>(entry->settings, entry->settings + 5)), (std::vector<uint16_t>{110, 1, 1, 10, 0}));
  // The name is a length byte followed by its characters, so name[0] is 3 here.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry->name + 1), entry->name[0]), "Cut");
}

TEST_F(SlideList, SlideIDsNeverGoBack) {
  ASSERT_EQ(StartUp(), 0);
  ASSERT_EQ(Command("new "), ev::kNoErr);
  // AddSlide is given no list, so gSorterList must be set before it is called.
  gSorterList = GetSorterHandle();
  SorterHeader(gSorterList)->nextSlideID = 5;
  struct Step { int16_t asked, got, next; };
  // From 5, asking for 7 lifts the counter to 8. Asking for 3 is granted, yet the counter still
  // steps on to 9. Asking for 0 takes the counter's own 9 and leaves 10.
  for (Step s : {Step{7, 7, 8}, Step{3, 3, 9}, Step{0, 9, 10}}) {
    int16_t at = AddSlide(0, s.asked);
    ASSERT_GE(at, 0);
    EXPECT_EQ(SlideAt(gSorterList, at)->slideID, s.got) << s.asked;
    EXPECT_EQ(SorterHeader(gSorterList)->nextSlideID, s.next) << s.asked;
  }
}

TEST_F(SlideList, MovesAnswerTheNextSlotAndRefuseWhatIsNoMove) {
  ASSERT_EQ(StartUp(), 0);
  ASSERT_EQ(Command("new "), ev::kNoErr);
  gSorterList = GetSorterHandle();
  for (int16_t i = 1; i <= 6; ++i) AddSlide(0, i);
  struct Move { int16_t from, to, answer; std::vector<int> order; };
  // Slots count from 0 and each move starts from the order the last one left: 2 to 5 puts ID 3 at
  // the end, and 5 to 2 brings it back. The other three (same slot, negative slot, slot past the
  // last) answer 1 and change nothing.
  const Move moves[] = {{2, 5, 5, {1, 2, 4, 5, 6, 3}}, {5, 2, 3, {1, 2, 3, 4, 5, 6}}, {4, 4, 1, {1, 2, 3, 4, 5, 6}},
                        {-1, 2, 1, {1, 2, 3, 4, 5, 6}}, {0, 6, 1, {1, 2, 3, 4, 5, 6}}};
  for (const Move& m : moves) {
    EXPECT_EQ(MoveSlide(m.from, m.to), m.answer) << m.from << "->" << m.to;
    std::vector<int> order;
    for (int16_t i = 0; i < 6; ++i) order.push_back(SlideAt(gSorterList, i)->slideID);
    EXPECT_EQ(order, m.order) << m.from << "->" << m.to;
  }
  EXPECT_EQ(DeleteSlide(6), 1);
}

TEST_F(SlideList, ADamagedStoredListIsCutToWhatItHolds) {
  ASSERT_EQ(StartUp(), 0);
  ASSERT_EQ(Command("new "), ev::kNoErr);
  gSorterList = GetSorterHandle();
  AddSlide(0, 1);
  AddSlide(0, 2);
  SlideAt(gSorterList, 0)->thumbnail = 0x1234;  // a handle number read from a file
  SorterHeader(gSorterList)->count = 40;        // more than it holds
  // Room for two whole slides and 30 bytes over, which the repair must drop while it cuts the
  // count from 40 to 2.
  mem::SetSize(gSorterList, kSorterHeaderSize + 2 * kSlideSize + 30);
  FixUpSorters(GetCurrentNoteBook());
  // Read from the sheet again, so that the checks see the list the notebook holds after the
  // repair.
  Handle list = Sorter()->extra;
  EXPECT_EQ(SorterHeader(list)->count, 2);
  EXPECT_EQ(mem::GetSize(list), kSorterHeaderSize + 2 * kSlideSize);
  EXPECT_EQ(SlideAt(list, 0)->thumbnail, 0u);
  // Shorter than its header: no list at all.
  mem::SetSize(list, 100);
  FixUpSorters(GetCurrentNoteBook());
  EXPECT_FALSE(IsValidHdl(Sorter()->extra));
}

}  // namespace
