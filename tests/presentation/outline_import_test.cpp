// Text files imported into the outline from the slide sorter: lines become
// items levelled by their tabs, titles become slides, one line without tabs
// goes into the current item, and a file that cannot be read changes nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/import_commands.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "drawkit/element_table.h"
#include "document/notebook_services.h"
#include "sheet/sheet_display.h"
#include "outline/outline_current.h"
#include "outline/outline_data.h"
#include "outline/outline_import.h"
#include "outline/outline_texts.h"
#include "platform/files/file_records.h"
#include "presentation/slide_list.h"
#include "sorter_fixture.h"
#include "text/styled_text.h"
#include "text/text_element.h"
#include "ui/windows/doc_list.h"

namespace {

using sortertest::SorterView;
using Items = std::vector<std::pair<int, std::string>>;  // level, text

class OutlineImport : public SorterView {
 protected:
  void TearDown() override {
    for (const std::string& path : written_) std::remove(path.c_str());
    SorterView::TearDown();
  }
  std::string Write(const std::string& bytes) {
    // Named for this process too: CTest runs the cases side by side.
    std::string path = ::testing::TempDir() + "outline_import_" + std::to_string(getpid()) + "_" +
                       std::to_string(written_.size()) + ".txt";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
    written_.push_back(path);
    return path;
  }
  // As a drop or File > Import gives the file: failures are told.
  int16_t Import(const std::string& path) {
    FileRec file{};
    if (files::SpecFromPath(path, &file.spec) != kNoErr) return -1;
    return ImportOutlineText(Window(), &file);
  }
  static std::string TextOf(int16_t index) {
    const char* text = nullptr;
    int16_t length = 0;
    const OutlineItemRec* item = OutlineItemAt(gOut, index);
    if (!item || !JustGetText(gOut, int16_t(item->itemID), &text, &length)) return {};
    return std::string(text, size_t(length));
  }
  static Items From(int16_t first) {
    Items out;
    for (int16_t i = first; i < OutlineItemCount(gOut); ++i)
      out.emplace_back(OutlineItemAt(gOut, i)->level, TextOf(i));
    return out;
  }
  // The texts of a page's text elements in table order.
  static std::vector<std::string> PageTexts(int16_t pageID) {
    std::vector<std::string> texts;
    DrawingRec* page = nullptr;
    if (!IDtoPDrawHandle(GetCurrentNoteBook(), pageID, &page) || !page) return texts;
    const ElementTableHeader* head = TableHeader(page->table);
    for (int16_t n = head ? head->first : -1; n >= 0;) {
      const ElementRec* e = ElementAt(page->table, n);
      if (!e) break;
      if (TxHandle tx = ExtractTX(page->window, e, false)) {
        Handle chars((*tx)->text);
        std::string text(*chars, size_t(std::max<int32_t>((*tx)->length - 1, 0)));  // less the closing space
        while (!text.empty() && text.back() == '\r') text.pop_back();
        texts.push_back(text);
        TXDispose(tx);
      }
      n = e->next;
    }
    return texts;
  }
  std::vector<std::string> written_;
};

TEST_F(OutlineImport, LinesBecomeItemsLevelledByTheirTabs) {
  struct Case {
    const char* name;
    std::string bytes;
    Items made;
  } cases[] = {
      // 0, 1 and 3 tabs: the current level, one below, and two below (never
      // more than one below the item before).
      {"tabs", "A\r\tB\r\t\t\tC", {{0, "A"}, {1, "B"}, {2, "C"}}},
      // Depth counts from the first line's tabs.
      {"first line tabbed", "\tA\r\t\tB\r", {{0, "A"}, {1, "B"}}},
      // An empty line is a single space; a final return makes no item; a
      // last line of one character is kept.
      {"empty and short lines", "A\r\r\tx\rB\rC", {{0, "A"}, {0, " "}, {1, "x"}, {0, "B"}, {0, "C"}}},
      // Line feeds and CR LF end lines as a return does.
      {"line feeds", "A\n\tB\r\nC\n", {{0, "A"}, {1, "B"}, {0, "C"}}},
      // Valid UTF-8 is stored in the outline's own encoding.
      {"UTF-8", "Caf\xC3\xA9\r\tNa\xC3\xAFve", {{0, "Caf\x8E"}, {1, "Na\x95ve"}}},
      // The slide views show no caret: one line is a new slide there.
      {"one line", "Summary", {{0, "Summary"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Open(2));
    const int16_t before = OutlineItemCount(gOut);
    ASSERT_EQ(Import(Write(c.bytes)), 1);
    EXPECT_EQ(From(before), c.made);
    for (int16_t i = before; i < OutlineItemCount(gOut); ++i)
      EXPECT_TRUE(OutlineItemAt(gOut, i)->flags & kOutlineSelected) << "imported items end selected";
    TearDown();
    SetUp();
  }
}

TEST_F(OutlineImport, ImportedTitlesBecomeSlidesAfterTheLastOne) {
  ASSERT_NO_FATAL_FAILURE(Open(2));
  ASSERT_EQ(Import(Write("Plans\r\tOne\r\tTwo\rCosts\r\tRent\rStaff\r")), 1);
  ASSERT_EQ(Count(), 5);
  EXPECT_EQ(PageOrder().size(), 5u) << "each new title has its page";
  EXPECT_EQ(PageOrder(), (std::vector<std::string>{"Page 1", "Page 2", "Plans", "Costs", "Staff"}))
      << "a page made for a topic is named after it";
  EXPECT_EQ(From(2), (Items{{0, "Plans"}, {1, "One"}, {1, "Two"}, {0, "Costs"}, {1, "Rent"}, {0, "Staff"}}));
  for (int16_t slide = 2; slide < 5; ++slide) {
    const SlideDataRec* s = SlideAt(gSorterList, slide);
    ASSERT_TRUE(s);
    int16_t item = GetOutlineItemIndex(int16_t(s->slideID));
    ASSERT_GE(item, 0);
    EXPECT_NE(OutlineItemAt(gOut, item)->pageID, 0) << slide;
    EXPECT_EQ(Name(slide), PageOrder()[size_t(slide)]);
  }
  // Each topic's page shows the topic over its subtopics; a topic without
  // any has its title alone.
  const std::vector<std::vector<std::string>> shown = {{"Plans", "One\rTwo"}, {"Costs", "Rent"}, {"Staff"}};
  for (int16_t slide = 2; slide < 5; ++slide) {
    SCOPED_TRACE(slide);
    EXPECT_EQ(PageTexts(int16_t(SlideAt(gSorterList, slide)->pageID)), shown[size_t(slide - 2)]);
  }
}

TEST_F(OutlineImport, InTheOutlineViewOneLineWithoutTabsGoesIntoTheCurrentItemAtItsCaret) {
  ASSERT_NO_FATAL_FAILURE(Open(1));
  DisplaySheet(Window(), NoteBookPtr(GetCurrentNoteBook())->outlinerId, 0);
  ASSERT_TRUE(ShowsOutliner(Window()));
  DeSelectOutlineItem();
  ASSERT_EQ(SelectOutlineItem(gOut, 0, false), 1);
  TxHandle tx(Handle(OutlineHeader(gOut)->editTX));
  ASSERT_TRUE(tx);
  (*tx)->selStart = 0, (*tx)->selEnd = 4;  // "Page" of "Page 1"
  ASSERT_EQ(Import(Write("Slide")), 1);
  EXPECT_EQ(OutlineItemCount(gOut), 1) << "no item is made";
  EXPECT_EQ(TextOf(0), "Slide 1");
  // More lines follow the current item there, its level the base.
  ASSERT_EQ(Import(Write("A\r\tB")), 1);
  EXPECT_EQ(From(0), (Items{{0, "Slide 1"}, {0, "A"}, {1, "B"}}));
}

TEST_F(OutlineImport, AFileThatCannotBeReadChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(Open(2));
  const int16_t before = OutlineItemCount(gOut);
  shelltest::alertsShown.clear();
  // A folder opens as no text file.
  EXPECT_EQ(Import(::testing::TempDir()), 0);
  EXPECT_EQ(OutlineItemCount(gOut), before);
  EXPECT_EQ(Count(), 2);
  ASSERT_EQ(shelltest::alertsShown.size(), 1u) << "the user is told, once";
  // The alert names the file and says what is wrong with it.
  EXPECT_NE(shelltest::alertsShown[0].find("could not be opened: it is a folder, not a file."), std::string::npos)
      << shelltest::alertsShown[0];
}

// The outline holds at most 32767 items: a longer file is imported up to
// the limit, the user is told, and the items made stay.
TEST_F(OutlineImport, ALongerFileStopsAtTheItemLimit) {
  ASSERT_NO_FATAL_FAILURE(Open(1));
  std::string bytes = "Title\r";
  for (int i = 0; i < 32800; ++i) bytes += "\tx\r";
  shelltest::alertsShown.clear();
  ASSERT_EQ(Import(Write(bytes)), 1);
  ASSERT_EQ(shelltest::alertsShown.size(), 1u) << "told once, where the import stops";
  EXPECT_NE(shelltest::alertsShown[0].find("not enough memory to complete"), std::string::npos)
      << shelltest::alertsShown[0];
  // Item IDs run from 1 to 32766: the last line that fits is the one before.
  EXPECT_EQ(OutlineItemCount(gOut), 32766);
  EXPECT_EQ(TextOf(32765), "x");
  EXPECT_EQ(Count(), 2) << "the title and its bullets make one new slide";
}

}  // namespace
