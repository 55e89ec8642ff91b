// A notebook window with its outliner for the outline tests: items built
// with their texts, pages with titles, and alert answers.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "document/drawing_table.h"
#include "foundation/messages.h"
#include "outline/outline_data.h"
#include "outline/outline_items.h"
#include "outline/outline_pages.h"
#include "outline/outline_texts.h"
#include "platform/alerts/alerts.h"
#include "tests/document/notebook_fixture.h"
#include "text/packed_text.h"

namespace outline_test {

struct Row {
  const char* text;
  int8_t level;
  uint32_t flags;
  uint16_t pageID = 0;
};

class NotebookOutline : public ::testing::Test {
 protected:
  void SetUp() override {
    TXInit();
    MakeUtilityTX();
    NotebookServices services = fixture::BaseServices();
    services.initOutline = notebook_entry::InitOutlineOfNewSheet;
    SetNotebookServices(&services);
    doc = new fixture::DocumentWindow(&services);
    outliner = GetAnOutliner(doc->window, doc->notebook);
    ASSERT_GE(outliner, 0);
  }
  void TearDown() override {
    alerts::SetAlertAnswerer(nullptr, nullptr);
    ShowNoWindows = true;
    SetOutlineServices(nullptr);
    delete doc;
    gOut = nullptr;
    TXShutdown();
  }
  int16_t OutlinerId() { return doc->sheet(outliner)->id; }
  Handle TextList() { return doc->sheet(outliner)->data; }

  // A drawing of the kind with the name; answers its ID.
  int16_t Page(uint16_t kind, int16_t id, const char* name) {
    doc->AddDrawing(kind, id);
    DrawingRec* d = nullptr;
    IDtoPDrawHandle(doc->notebook, id, &d);
    d->name[0] = uint8_t(std::strlen(name));
    std::memcpy(d->name + 1, name, std::strlen(name));
    return id;
  }
  // Appends items with their texts, then gives them their levels, flags
  // and pages.
  void Build(std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
      NewItemRequest request;
      int16_t count = OutlineItemCount(gOut);
      const OutlineItemRec* last = OutlineItemAt(gOut, int16_t(count - 1));
      SetNewItem(&request, doc->sheet(outliner), -1, last ? last->top + last->height : 0, row.level);
      request.text = row.text;
      request.length = uint32_t(std::strlen(row.text));
      ASSERT_EQ(InsertNewOutlineItem(doc->window, &request), 1) << row.text;
      OutlineItemRec* item = OutlineItemAt(gOut, count);
      item->flags = row.flags;
      item->pageID = row.pageID;
    }
    InitOutlineLeafFlags(gOut);
    FixupOutlineStarts(gOut);
  }
  std::string TextAt(int16_t index) {
    const OutlineItemRec* item = OutlineItemAt(gOut, index);
    const char* text = nullptr;
    int16_t length = 0;
    if (!item || !JustGetText(gOut, int16_t(item->itemID), &text, &length)) return "?";
    return std::string(text, size_t(length));
  }
  // The texts of all items, with their levels as leading dots.
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (int16_t i = 0; i < OutlineItemCount(gOut); ++i)
      out.push_back(std::string(size_t(std::max<int8_t>(OutlineItemAt(gOut, i)->level, 0)), '.') + TextAt(i));
    return out;
  }
  // Alerts come up and are answered in turn (1 the first button); every
  // message shown is recorded.
  void Answer(std::vector<int16_t> answers) {
    ShowNoWindows = false;
    answersLeft = std::move(answers);
    alerts::SetAlertAnswerer(
        [](const alerts::AlertInfo& alert, void* self) -> int16_t {
          auto* me = static_cast<NotebookOutline*>(self);
          me->asked.push_back(alert.Message());
          if (me->answersLeft.empty()) return 1;
          int16_t answer = me->answersLeft.front();
          me->answersLeft.erase(me->answersLeft.begin());
          return answer;
        },
        this);
  }

  fixture::DocumentWindow* doc = nullptr;
  int16_t outliner = -1;
  std::vector<int16_t> answersLeft;
  std::vector<std::string> asked;
};

}  // namespace outline_test
