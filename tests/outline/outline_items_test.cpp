// Making outline items: insertion at an index, and the title item a page
// gets at the end of the outline.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/drawing_table.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"
#include "outline/outline_items.h"
#include "outline/outline_pages.h"
#include "platform/events/input.h"
#include "prefs/prefs_file.h"
#include "outline/outline_texts.h"
#include "notebook_outline.h"
#include "outline_builder.h"
#include "tests/document/notebook_fixture.h"

namespace {

class OutlineItems : public outline_test::NotebookOutline {
 protected:
  std::string TextOf(const OutlineItemRec* item) {
    const char* text = nullptr;
    int16_t length = 0;
    JustGetText(gOut, int16_t(item->itemID), &text, &length);
    return std::string(text ? text : "", size_t(length));
  }
  // Inserts an item of the text at the index; its top comes back grown.
  int16_t Insert(int16_t index, const char* text, int32_t* top) {
    NewItemRequest request;
    SetNewItem(&request, doc->sheet(outliner), index, *top, 1);
    request.text = text;
    request.length = uint32_t(std::strlen(text));
    int16_t made = InsertNewOutlineItem(doc->window, &request);
    *top = request.top;
    return made;
  }

};

TEST_F(OutlineItems, PagesGetTitleItemsAtTheEnd) {
  Page(0, 4, "Results");
  Page(0, 5, "Plans");
  ASSERT_EQ(AppendNewOutlineItem(doc->notebook, doc->window, gOut, OutlinerId(), 4), 1);
  ASSERT_EQ(AppendNewOutlineItem(doc->notebook, doc->window, gOut, OutlinerId(), 5), 1);
  ASSERT_EQ(OutlineItemCount(gOut), 2);
  OutlineItemRec first = *OutlineItemAt(gOut, 0), second = *OutlineItemAt(gOut, 1);
  EXPECT_EQ(first.itemID, 1);
  EXPECT_EQ(second.itemID, 2);
  EXPECT_EQ(first.level, 0);
  EXPECT_EQ(first.icon, 0);
  EXPECT_EQ(uint32_t(first.flags), 0x410u);
  EXPECT_EQ(int32_t(first.top), 0);
  EXPECT_GE(int32_t(first.height), 0x200);  // the text's height and 2.0
  EXPECT_EQ(int32_t(second.top), first.top + first.height);
  EXPECT_EQ(first.pageID, 4);
  EXPECT_EQ(uint32_t(first.pageWindowRecord), uint32_t(doc->window));
  EXPECT_EQ(TextOf(OutlineItemAt(gOut, 0)), "Results");
  EXPECT_EQ(TextOf(OutlineItemAt(gOut, 1)), "Plans");
  EXPECT_EQ(int32_t(OutlineHeader(gOut)->totalHeight), first.height + second.height);
  EXPECT_EQ(OutlineHeader(gOut)->nextItemID, 3);
  EXPECT_EQ(doc->nb()->lastPageId, 5);
  EXPECT_EQ(GetOutlinerDirty(), 1);
}

TEST_F(OutlineItems, BackgroundsTemplatesAndStrangersGetNone) {
  Page(kDrawingBackground, 4, "Back");
  Page(kDrawingTemplate, 5, "Layout");
  for (int16_t id : {4, 5, 6})
    EXPECT_EQ(AppendNewOutlineItem(doc->notebook, doc->window, gOut, OutlinerId(), id), 0) << id;
  Page(0, 7, "Page");
  EXPECT_EQ(AppendNewOutlineItem(doc->notebook, doc->window, nullptr, OutlinerId(), 7), 0);
  EXPECT_EQ(OutlineItemCount(gOut), 0);
}

TEST_F(OutlineItems, InsertingInFrontMovesTheOthersDown) {
  int32_t top = 0;
  ASSERT_EQ(Insert(-1, "one", &top), 1);
  ASSERT_EQ(Insert(99, "two", &top), 1);  // beyond the end: appended
  const int32_t height = OutlineItemAt(gOut, 0)->height;
  EXPECT_EQ(top, 2 * height);
  EXPECT_EQ(TextOf(OutlineItemAt(gOut, 1)), "two");

  int32_t front = 0;
  ASSERT_EQ(Insert(0, "zero", &front), 1);
  ASSERT_EQ(OutlineItemCount(gOut), 3);
  EXPECT_EQ(mem::GetSize(gOut), 26 + 3 * 22);
  const OutlineItemRec* items[3] = {OutlineItemAt(gOut, 0), OutlineItemAt(gOut, 1), OutlineItemAt(gOut, 2)};
  EXPECT_EQ(TextOf(items[0]), "zero");
  EXPECT_EQ(int32_t(items[0]->top), 0);
  EXPECT_EQ(int32_t(items[1]->top), int32_t(items[0]->height));
  EXPECT_EQ(int32_t(items[2]->top), int32_t(items[0]->height + height));
  EXPECT_EQ(items[0]->level, 1);
  EXPECT_EQ(items[0]->itemID, 3);
}

// The layout stand-in: which page got which layout.
struct LayoutCopy {
  int16_t page = -1, layout = -1;
};
LayoutCopy lastCopy;

TEST_F(OutlineItems, TheNewPageTakesThePreviousLayoutByPreferenceAndOption) {
  OutlineServices services{};
  services.copyTemplateTo = [](Handle, int16_t page, int16_t layout, bool) -> int16_t {
    lastCopy = {page, layout};
    return 1;
  };
  SetOutlineServices(&services);
  Page(kDrawingTemplate, 3, "Layout");
  Page(0, 4, "Before");
  DrawingRec* before = nullptr;
  IDtoPDrawHandle(doc->notebook, 4, &before);
  reinterpret_cast<OtherDrawData*>(*Handle(before->otherInfo))->templateId = 3;
  Page(0, 5, "Newest");
  doc->nb()->lastDrawingId = 5;
  ASSERT_TRUE(InitPrefs(false));
  struct Case {
    bool preference, option, copied;
  } cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, false}};
  for (const Case& c : cases) {
    lastCopy = {};
    if (c.preference) (*currentPrefs)->flags2 |= 0x40;
    else (*currentPrefs)->flags2 &= ~0x40u;
    ev::SetKeyState(ev::kKeyCodeOption, c.option);
    EXPECT_EQ(DuplicateLayoutOnNew(doc->notebook, 4), c.copied ? 1 : 0) << c.preference << c.option;
    EXPECT_EQ(lastCopy.page, c.copied ? 5 : -1);
    EXPECT_EQ(lastCopy.layout, c.copied ? 3 : -1);
  }
  ev::ResetInputState();
  EXPECT_EQ(DuplicateLayoutOnNew(doc->notebook, -1), 0);  // no page was in front
  DrawingRec* newest = nullptr;
  IDtoPDrawHandle(doc->notebook, 5, &newest);
  EXPECT_EQ(reinterpret_cast<OtherDrawData*>(*Handle(newest->otherInfo))->templateId, 3);
  ForgetPrefs();
  SetOutlineServices(nullptr);
}

TEST_F(OutlineItems, NewIDsNeverTakeAnotherItemsText) {
  // A text no item owns any more (ID 1) stays in the list through
  // compaction, so numbering goes on past every entry.
  Handle list = doc->sheet(outliner)->data;
  ASSERT_EQ(SetListItem(list, 0, 1, "x", 1), 0);
  OutlineHeader(gOut)->nextItemID = 2;
  int32_t top = 0;
  ASSERT_EQ(Insert(-1, "one", &top), 1);
  ASSERT_EQ(Insert(-1, "two", &top), 1);
  ASSERT_EQ(SquashItemIDs(gOut), 1);
  EXPECT_EQ(OutlineHeader(gOut)->nextItemID, 4);
  ASSERT_EQ(Insert(-1, "three", &top), 1);
  // The counter ran out: the list is compacted before an ID is taken.
  OutlineHeader(gOut)->nextItemID = 32767;
  ASSERT_EQ(Insert(-1, "four", &top), 1);
  EXPECT_EQ(OutlineItemAt(gOut, 3)->itemID, 5);
  const char* texts[] = {"one", "two", "three", "four"};
  for (int16_t i = 0; i < 4; ++i) EXPECT_EQ(TextOf(OutlineItemAt(gOut, i)), texts[i]) << i;
}

}  // namespace
