// An organization chart's notebook for the tests and the benchmark: chart
// 1 of kind 31 whose gather names a page, and a stand-in outline holding the
// page's title item and an organization family under it, with the texts of
// its boxes; the build reads them through the outline services.
#pragma once

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "chart/engine/chart_list.h"
#include "chart/engine/gather.h"
#include "chart/kinds/table-org/org_tree.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "outline/outline_data.h"
#include "outline/outline_families.h"
#include "outline/outline_texts.h"
#include "tests/chart/kinds/2d/chart_pages.h"
#include "text/styled_text.h"
#include "text/text_layout.h"
#include "ui/windows/doc_list.h"

namespace orgtest {

constexpr int16_t kPageID = 5;

inline Handle& TestOutline() {
  static Handle h = nullptr;
  return h;
}
inline Handle& TestTexts() {
  static Handle h = nullptr;
  return h;
}
inline int16_t TestOutlineData(Handle, int16_t, Handle* texts, Handle* outline) {
  *texts = TestTexts();
  *outline = TestOutline();
  return TestOutline() ? 1 : 0;
}

// Sets the stand-in services; Restore puts back what it changed.
struct OrgNotebook {
  Handle keptOut = nullptr;
  int32_t keptMinDist = 0;
  int16_t keptOutliner = -1;
  bool changedOutliner = false;

  void Install() {
    static const OrgOutlineServices services{GetFamilyRange, TestOutlineData};
    SetOrgOutlineServices(&services);
    keptOut = gOut;
    keptMinDist = orgMinDist;
  }
  void Restore() {
    gOut = keptOut;
    if (NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook()); nb && changedOutliner) nb->outlinerId = keptOutliner;
    DeleteHandle(TestOutline());
    DeleteHandle(TestTexts());
    TestOutline() = TestTexts() = nullptr;
    SetOrgOutlineServices(nullptr);
    orgMinDist = keptMinDist;
    Org() = OrgStorage{};
  }
  static bool StoreText(int16_t id, const std::string& text) {
    TxRect rects{{0, 0, 0x7D0000, 0x18F00}, {0, 0, 0x7D0000, 0x18F00}};
    TxHandle tx = TXNew(0, &rects, nullptr, nullptr);
    const bool ok = TXSet(tx, text.data(), int32_t(text.size())) == 1 && SetTxItem(id, tx, TestTexts()) == 1;
    TXDispose(tx);
    return ok;
  }
  // The boxes (level below the family's root, text) under the page's title;
  // chart 1 of the notebook becomes their organization chart. 0 or the
  // step that failed.
  int MakeChart(ChartNotebook& notebook, const std::vector<std::pair<int8_t, std::string>>& boxes) {
    if (notebook.Prepare(kOrgKind, 0, 0, 2, 1)) return 1;
    const int32_t count = int32_t(boxes.size()) + 1;
    Handle outline = NewZeroHandle(kOutlineHeaderSize + kOutlineItemSize * count);
    TestOutline() = outline;
    OutlineDataRec* header = reinterpret_cast<OutlineDataRec*>(*outline);
    header->editIndex = -1;
    header->itemCount = int16_t(count);
    OutlineItemRec* title = OutlineItemAt(outline, 0);
    title->itemID = 1;
    title->flags = kOutlineTitle;
    title->pageID = kPageID;
    for (size_t i = 0; i < boxes.size(); i++) {
      OutlineItemRec* to = OutlineItemAt(outline, int16_t(i + 1));
      to->itemID = uint16_t(i + 2);
      to->level = int8_t(1 + boxes[i].first);
      to->flags = boxes[i].first == 0 ? uint32_t(kOutlineOrgChart) : 0u;
    }
    TestTexts() = NewListHandle(kListSorted);
    if (!StoreText(1, "Page")) return 2;
    for (size_t i = 0; i < boxes.size(); i++)
      if (!StoreText(int16_t(i + 2), boxes[i].second)) return 2;
    gOut = outline;
    NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
    if (!nb) return 3;
    keptOutliner = nb->outlinerId;
    changedOutliner = true;
    nb->outlinerId = 0;
    // The chart's range names the page and the family's ordinal.
    Handle gathers = GetGatherList();
    ClearListItem(gathers, 0, -1);
    if (MakeTextGather(1, kOrgKind, 1)) return 4;
    const int32_t gather = GatherOffsetOf(gathers, 1);
    const int16_t words[7] = {1, kPageID, int16_t(0x8000), 1, 0, 0, 0};
    return SetListItem(gathers, gather, kGatherX, words, sizeof words) ? 5 : 0;
  }
};

}  // namespace orgtest
