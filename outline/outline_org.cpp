// Organization charts and default texts from the outline (see outline_org.h).
#include "outline/outline_org.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "chart/engine/chart_list.h"
#include "chart/engine/gather.h"
#include "chart/kinds/table-org/org_generate.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_moves.h"
#include "chart/objects/chart_updating.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/draw_update.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"
#include "outline/outline_data.h"
#include "outline/outline_delete.h"
#include "outline/outline_families.h"
#include "outline/outline_items.h"
#include "outline/outline_pages.h"
#include "outline/outline_texts.h"
#include "platform/resources/resources.h"
#include "text/styled_text.h"
#include "ui/windows/doc_list.h"

int16_t orgMasterCount = 0;
int16_t OrgInsert = -1;

namespace {

constexpr int16_t kOrgKind = 31;
constexpr int16_t kOrgPlaceholder = 124;
constexpr int16_t kOrgRangeEntry = 0x1000;
constexpr int16_t kDefaultTexts = 8005;
constexpr int16_t kBoxTextItem = 5, kTitleTextItem = 7, kMarkerItem = 13;
constexpr uint8_t kBoxIcon = 1, kRootIcon = 4;
constexpr int32_t kMarkerReach = 255;

// The range record: a count word, then the outline range.
constexpr int32_t kRangePageAt = 2;

int16_t PageOf(WindowRef window) {
  SheetViewState view{};
  return window && ReadViewState(window, &view) ? view.drawingId : int16_t(-1);
}

// The organization families in the page's title family.
int16_t OrgFamilyCount(int16_t pageID) {
  int16_t start = 0, stop = 0, n = 0;
  if (!GetFamilyRange(pageID, kFamilyOfTitle, 0, &start, &stop)) return 0;
  while (GetFamilyRange(pageID, kFamilyOfOrgChart, int16_t(n + 1), &start, &stop)) ++n;
  return n;
}

void CleanFrom(int16_t index) {
  CleanOutlineLevels(WindowRef(0), gOut);
  InitOutlineLeafFlags(gOut);
  FixupOutlineStarts(gOut);
  CleanOutlineFlags(WindowRef(0), gOut, std::max<int16_t>(index, 0));
}

int16_t OrgAnswer(WindowRef window, LoopRec* loop, int16_t ordinal) {
  return GetOutlinerDirty() ? UpdateOneOrgChart(window, loop, ordinal) : 0;
}

}  // namespace

uint8_t* GetRangeListPtr(int16_t chartID, Handle list, int16_t subItemID) {
  if (chartID == 0 || !list) return nullptr;
  const int32_t gather = GatherOffsetOf(list, chartID);
  const int32_t at = gather ? GetItemOffset(list, gather, subItemID) : 0;
  return at ? reinterpret_cast<uint8_t*>(*list + gather + at) : nullptr;
}

int16_t CountOrgChartsAndProtos(WindowRef, LoopRec* loop) {
  const ElementRec* e = loop->block.element;
  if (e && ((IsItAChart(e->kind) && e->category == kOrgKind) || e->kind == kOrgPlaceholder)) {
    ++orgMasterCount;
    if (loop->block.elementNumber == ProtoChartToUse) OrgInsert = orgMasterCount;
  }
  return orgMasterCount;
}

int16_t ConvertOrgProto(WindowRef window) {
  const int16_t pageID = PageOf(window);
  Handle table = WindowElementTable(window);
  const ElementRec* proto = ProtoChartToUse >= 0 ? ElementAt(table, ProtoChartToUse) : nullptr;
  // The page's notebook's outline is the one worked on.
  if (pageID < 0 || !proto || GetAnOutliner(window, GetCurrentNoteBook()) < 0 || !gOut) return 0;
  const LargeRect bounds = proto->bounds;
  orgMasterCount = 0;
  OrgInsert = -1;
  ProcessLoop(window, CountOrgChartsAndProtos, Handle());
  int16_t start = 0, stop = 0;
  if (OrgInsert < 1 || !GetFamilyRange(pageID, kFamilyOfTitle, 0, &start, &stop)) return 0;
  const int16_t titleStop = stop;
  int16_t first = 0, last = 0;
  int16_t ordinal = OrgInsert;
  if (GetFamilyRange(pageID, kFamilyOfOrgChart, OrgInsert, &first, &last)) {
    // The new family takes the old one's place.
    asdf(nullptr, 0, last);
    DeleteOutlineItems(gOut, first, last);
    CleanFrom(int16_t(first - 1));
  } else {
    // A layout's placeholder whose page never got its family: the family
    // goes at the end of the page's items, and is the page's last.
    asdf(nullptr, 0, titleStop);
    ordinal = OrgFamilyCount(pageID);
  }
  SetOutlinerDirty(1);
  return GenerateOrgChart(window, pageID, &bounds, ordinal);
}

void asdf(const int16_t* levels, int16_t count, int16_t after) {
  const int16_t n = levels ? count : 3;
  const std::string box = res::GetIndexedString(kDefaultTexts, kBoxTextItem);
  for (int16_t i = 0; i < n; ++i) {
    const std::string text = box + " " + std::to_string(i + 1);
    const int16_t level = levels ? int16_t(levels[i] - levels[0] + 1) : int16_t(i == 0 ? 1 : 2);
    const bool root = i == 0;
    const int16_t at = int16_t(after + 1 + i);
    if (!SetNewOutlinerText(at, level, root ? kOutlineOrgChart : kOutlineBullet, root ? kRootIcon : kBoxIcon,
                            text.data(), int32_t(text.size())))
      break;
    if (OutlineItemRec* item = OutlineItemAt(gOut, at))
      item->flags = (item->flags & ~uint32_t(kOutlineTypeMask)) |
                    (root ? kOutlineOrgChart : kOutlineBullet) | kOutlineDefaultText;
  }
  CleanFrom(after);
}

int16_t SetNewOutlinerText(int16_t index, int16_t level, uint32_t flags, uint8_t icon, const char* text,
                           int32_t length) {
  Handle notebook = GetCurrentNoteBook();
  const NoteBookRec* nb = NoteBookPtr(notebook);
  const SheetRec* sheet = nb ? SheetToPtr(notebook, nb->outlinerId) : nullptr;
  if (!sheet || !gOut) return 0;
  // The outline grows: it must be free to move meanwhile.
  const int8_t state = mem::GetState(gOut);
  mem::Unlock(gOut);
  index = std::clamp<int16_t>(index, 0, OutlineItemCount(gOut));
  const OutlineItemRec* before = index > 0 ? OutlineItemAt(gOut, int16_t(index - 1)) : nullptr;
  NewItemRequest request{};
  SetNewItem(&request, sheet, index, before ? before->top + before->height : 0, 0);
  request.level = level;
  request.text = text;
  request.length = uint32_t(std::max<int32_t>(length, 0));
  request.textList = Handle(OutlineHeader(gOut)->textList);
  SetDefaultFormat(sheet);
  int16_t made = InsertNewOutlineItem(GetCurrentDocumentWindow(), &request);
  if (made) {
    OutlineItemRec* item = OutlineItemAt(gOut, index);
    item->flags = flags;
    item->icon = icon;
    CleanFrom(int16_t(index - 1));
  }
  mem::SetState(gOut, state);
  return made ? 1 : 0;
}

int16_t UpdateOneOrgChart(WindowRef window, LoopRec* loop, int16_t ordinal) {
  ElementRec* e = loop->block.element;
  if (!e) return 0;
  e->flags |= kChartMarkedForUpdate;
  if (!(IsItAChart(e->kind) && e->category == kOrgKind)) {
    e->flags &= ~kChartMarkedForUpdate;
    if (ProtoChartToUse < 0) ProtoChartToUse = loop->block.elementNumber;
    const LargeRect bounds = e->bounds;
    return GenerateOrgChart(window, -1, &bounds, ordinal);
  }
  const uint8_t* range = GetRangeListPtr(e->seriesId, GetGatherList(), kOrgRangeEntry);
  int16_t page = -1;
  if (range) std::memcpy(&page, range + kRangePageAt, sizeof page);
  const int16_t chartId = e->seriesId;
  if (!range || page != PageOf(window) || !UpdateOne(window, chartId, 1)) return 0;
  // The element is looked up again: the rebuild may have moved its table.
  if (ElementRec* again = ElementAt(WindowElementTable(window), loop->block.elementNumber))
    again->flags &= ~kChartMarkedForUpdate;
  return 1;
}

int16_t SetOrgChartsPage(Handle table, int16_t pageID) {
  int16_t named = 0;
  const ElementTableHeader* h = TableHeader(table);
  for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(table, n)->next) {
    const ElementRec* e = ElementAt(table, n);
    if (!IsItAChart(e->kind) || e->category != kOrgKind) continue;
    if (uint8_t* range = GetRangeListPtr(e->seriesId, GetGatherList(), kOrgRangeEntry)) {
      std::memcpy(range + kRangePageAt, &pageID, sizeof pageID);
      ++named;
    }
  }
  return named;
}

void SetDefaultOutlineText(Handle outline, OutlineItemRec* item, int16_t) {
  const OutlineDataRec* header = OutlineHeader(outline);
  if (!header || !item) return;
  int16_t which = 0;
  if (item->level == 0) which = kTitleTextItem;
  for (int16_t k = 0; !which && k < 6; ++k)
    if (item->flags & (kOutlineTitle << k)) which = int16_t(kTitleTextItem + k);
  if (!which) return;
  const std::string marker = res::GetIndexedString(kDefaultTexts, kMarkerItem);
  if (marker.empty()) return;
  const bool editing = (item->flags & kOutlineEditing) && header->editTX;
  Handle textList(header->textList);
  if (!editing) {
    // Most texts were typed over: look at the stored characters first.
    const char* chars = nullptr;
    int16_t length = 0;
    if (!JustGetText(outline, int16_t(item->itemID), &chars, &length) ||
        std::string(chars, size_t(std::min<int32_t>(length, kMarkerReach))).find(marker) == std::string::npos)
      return;
  }
  TxHandle tx = editing ? TxHandle(Handle(header->editTX)) : GetTxItem(WindowRef(0), int16_t(item->itemID), textList);
  if (!tx) return;
  const TxRecord& rec = **tx;
  Handle text(rec.text);
  const int32_t reach = std::min<int32_t>(rec.length, kMarkerReach);
  const std::string head = text && reach > 0 ? std::string(*text, size_t(reach)) : std::string();
  const uint16_t itemID = item->itemID;
  if (head.find(marker) != std::string::npos) {
    const std::string replacement = res::GetIndexedString(kDefaultTexts, which);
    TXSet(tx, replacement.data(), int32_t(replacement.size()));
    if (!editing) SetTxItem(int16_t(itemID), tx, textList);
  }
  if (!editing) TXDispose(tx);
}

void InstallOrgOutline() { SetOrgChartUpdateProc(OrgAnswer); }
