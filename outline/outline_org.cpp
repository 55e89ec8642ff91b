// Organization charts and default texts from the outline (see outline_org.h).
#include "outline/outline_org.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "chart/engine/chart_list.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/gather.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/table-org/org_generate.h"
#include "chart/kinds/table-org/org_tree.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_moves.h"
#include "chart/objects/chart_updating.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/draw_update.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_table.h"
#include "foundation/handles.h"
#include "platform/memory/owned_handle.h"
#include "foundation/liststore.h"
#include "outline/outline_data.h"
#include "outline/outline_delete.h"
#include "outline/outline_families.h"
#include "outline/outline_items.h"
#include "outline/outline_pages.h"
#include "outline/outline_texts.h"
#include "platform/resources/resources.h"
#include "text/styled_text.h"
#include "text/text_layout.h"
#include "ui/windows/doc_list.h"

// Ties organization charts to the outline families they show, by page and by ordinal. A walk over
// the page's elements leaves the ordinal of the placeholder in use in two globals, which are reset
// before the walk because the element procedure only adds to them. New families, from default
// levels or from tabbed text, are inserted item by item into gOut, and the outline is cleaned
// after each insertion. The page and ordinal are kept in the chart's range record, which the
// rebuild reads to refuse a chart of another page. The insertion code works on gOut, so the entry
// points select the notebook's outline with GetAnOutliner first.
int16_t orgMasterCount = 0;
int16_t OrgInsert = -1;

namespace {

constexpr int16_t kOrgRangeEntry = 0x1000;
constexpr int16_t kDefaultTexts = 8005;
constexpr int16_t kBoxTextItem = 5, kTitleTextItem = 7, kMarkerItem = 13;
constexpr uint8_t kBoxIcon = 1, kRootIcon = 4;
// The marker of an untouched default text is looked for in this many leading characters, however
// long the text is.
constexpr int32_t kMarkerReach = 255;

// The range record: a count word, then the outline range.
constexpr int32_t kRangePageAt = 2;

// A missing window and an unreadable view state both give -1, which the callers that insert or
// convert a family treat as no page.
int16_t PageOf(WindowRef window) {
  SheetViewState view{};
  return window && ReadViewState(window, &view) ? view.drawingId : int16_t(-1);
}

// The organization families in the page's title family.
int16_t OrgFamilyCount(int16_t pageID) {
  // Families are numbered from 1 and asked for until one is refused, so the count is also the
  // ordinal of the last family. ConvertOrgProto uses it in that sense.
  int16_t start = 0, stop = 0, n = 0;
  if (!GetFamilyRange(pageID, kFamilyOfTitle, 0, &start, &stop)) return 0;
  while (GetFamilyRange(pageID, kFamilyOfOrgChart, int16_t(n + 1), &start, &stop)) ++n;
  return n;
}

// Levels are settled first because the flags pass derives types and icons from them. The index may
// be -1 when a caller passes the place before the first item, hence the lower bound of 0.
void CleanFrom(int16_t index) {
  CleanOutlineLevels(WindowRef(0), gOut);
  InitOutlineLeafFlags(gOut);
  FixupOutlineStarts(gOut);
  CleanOutlineFlags(WindowRef(0), gOut, std::max<int16_t>(index, 0));
}

// Without a changed outline the answer is 0 and neither a rebuild nor a conversion is tried.
int16_t OrgAnswer(WindowRef window, LoopRec* loop, int16_t ordinal) {
  return GetOutlinerDirty() ? UpdateOneOrgChart(window, loop, ordinal) : 0;
}

// One item of an organization family to insert: its depth below the root
// (the root 1) and its text.
struct FamilyItem {
  int32_t level;
  std::string text;
};

// Inserts the family's items after the index: the root an organization item,
// the others bullets, each at most one level below the one before it and
// below the root. extraFlags marks the items' texts as defaults.
void InsertFamily(const std::vector<FamilyItem>& items, int16_t after, uint32_t extraFlags) {
  int32_t previous = 0;
  // An outline's items are numbered in 16 bits: a longer family stops there.
  for (size_t i = 0; i < items.size() && int32_t(after) + 1 + int32_t(i) < INT16_MAX; ++i) {
    const bool root = i == 0;
    // Levels 1, 3, 4, 0 become 1, 2, 3, 2. After the root, previous is at least 1, so the upper
    // bound is never below the lower bound of 2, as std::clamp requires.
    const int32_t level = root ? 1 : std::clamp<int32_t>(items[i].level, 2, previous + 1);
    previous = level;
    const uint32_t type = root ? kOutlineOrgChart : kOutlineBullet;
    const int16_t at = int16_t(after + 1 + int16_t(i));
    // The first refused item ends the family. The items inserted before it stay, and the cleaning
    // after the loop still runs.
    if (!SetNewOutlinerText(at, int16_t(level), type, root ? kRootIcon : kBoxIcon, items[i].text.data(),
                            int32_t(items[i].text.size())))
      break;
    // SetNewOutlinerText has already cleaned the outline, so the type is written again and
    // extraFlags is added only now; that cleaning therefore saw the item as ordinary text.
    if (OutlineItemRec* item = OutlineItemAt(gOut, at))
      item->flags = (item->flags & ~uint32_t(kOutlineTypeMask)) | type | extraFlags;
  }
  CleanFrom(after);
}

// The items of a family kept as text: a line an item (ended by a carriage
// return or a line feed), its leading tabs its depth, relative to the first
// line's.
std::vector<FamilyItem> FamilyFromText(Handle text) {
  std::vector<FamilyItem> items;
  const int32_t size = text ? mem::GetSize(text) : 0;
  // The bytes are copied out of the handle, so the parsing below does not depend on the block
  // staying where it is.
  const std::string all = size > 0 ? std::string(*text, size_t(size)) : std::string();
  int32_t base = 0;
  for (size_t at = 0; at < all.size();) {
    size_t end = all.find_first_of("\r\n", at);
    if (end == std::string::npos) end = all.size();
    size_t tabs = at;
    while (tabs < end && all[tabs] == '\t') ++tabs;
    const int32_t depth = int32_t(tabs - at);
    if (items.empty()) base = depth;
    // With lines of one and two tabs, base is 1 and the levels are 1 and 2. A line indented less
    // than the first gets 0 or less, which InsertFamily raises to 2.
    items.push_back({depth - base + 1, all.substr(tabs, end - tabs)});
    at = end + 1;
    // A carriage return with a line feed is one line end; without this step the pair would add an
    // empty item. A line end at the very end of the text adds no item, but an empty line in the
    // middle does.
    if (end < all.size() && all[end] == '\r' && at < all.size() && all[at] == '\n') ++at;
  }
  return items;
}

}  // namespace

uint8_t* GetRangeListPtr(int16_t chartID, Handle list, int16_t subItemID) {
  if (chartID == 0 || !list) return nullptr;
  // The gather's offset counts from the start of the list and the sub-item's from the start of the
  // gather, so the address is the sum of both. An offset of 0 means not found.
  const int32_t gather = GatherOffsetOf(list, chartID);
  const int32_t at = gather ? GetItemOffset(list, gather, subItemID) : 0;
  return at ? reinterpret_cast<uint8_t*>(*list + gather + at) : nullptr;
}

int16_t CountOrgChartsAndProtos(WindowRef, LoopRec* loop) {
  const ElementRec* e = loop->block.element;
  if (e && ((IsItAChart(e->kind) && ChartKindOrNone(e->category) == kOrgKind) || e->kind == kKindOrgPlaceholder)) {
    ++orgMasterCount;
    // The element was counted just above, so the ordinal includes it: a placeholder met after two
    // organization charts gets 3 and stands for the page's third organization family.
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
  // The bounds are copied because proto points into the element table, and the walk and the
  // insertions below come before their use.
  const LargeRect bounds = proto->bounds;
  orgMasterCount = 0;
  OrgInsert = -1;
  ProcessLoop(window, CountOrgChartsAndProtos, Handle());
  int16_t start = 0, stop = 0;
  // OrgInsert is still -1 when the walk did not meet the placeholder, and then nothing has been
  // changed yet.
  if (OrgInsert < 1 || !GetFamilyRange(pageID, kFamilyOfTitle, 0, &start, &stop)) return 0;
  const int16_t titleStop = stop;
  int16_t first = 0, last = 0;
  int16_t ordinal = OrgInsert;
  if (GetFamilyRange(pageID, kFamilyOfOrgChart, OrgInsert, &first, &last)) {
    // The new family takes the old one's place.
    asdf(nullptr, 0, last);
    // The new items went in behind the old family, so first..last still names the old one. With an
    // old family at 4..6 the new one lands at 7..9 and moves up to 4..6 here; deleting first would
    // make the insertion index stale.
    DeleteOutlineItems(gOut, first, last);
    CleanFrom(int16_t(first - 1));
  } else {
    // A layout's placeholder whose page never got its family: the family
    // goes at the end of the page's items, and is the page's last.
    asdf(nullptr, 0, titleStop);
    // Counted after the insertion, so the new family is included.
    ordinal = OrgFamilyCount(pageID);
  }
  SetOutlinerDirty(1);
  return GenerateOrgChart(window, pageID, &bounds, ordinal);
}

int16_t InsertDefaultOrgText(WindowRef window, int16_t chartID, int16_t placeholderOnly, Handle text) {
  const int16_t pageID = PageOf(window);
  if (pageID < 0 || GetAnOutliner(window, GetCurrentNoteBook()) < 0 || !gOut) return 0;
  orgMasterCount = 0;
  OrgInsert = -1;
  ProcessLoop(window, CountOrgChartsAndProtos, Handle());
  int16_t start = 0, stop = 0;
  if (!GetFamilyRange(pageID, kFamilyOfTitle, 0, &start, &stop)) return 0;
  int16_t after = stop;
  if (OrgInsert < 1 && !placeholderOnly) {
    // The family goes last among the page's: its ordinal is counted, since
    // the page may hold families that no chart shows.
    OrgInsert = int16_t(OrgFamilyCount(pageID) + 1);
  } else {
    int16_t first = 0, last = 0;
    // With placeholderOnly set and no placeholder met, OrgInsert is still below 1 and the
    // insertion is refused here.
    if (OrgInsert < 1 || !GetFamilyRange(pageID, kFamilyOfOrgChart, OrgInsert, &first, &last))
      return 0;
    after = last;
  }
  return InsertDefaultOrg(window, after, chartID, text);
}

int16_t InsertDefaultOrg(WindowRef window, int16_t after, int16_t chartID, Handle text) {
  const std::vector<FamilyItem> kept = FamilyFromText(text);
  std::vector<int16_t> levels;
  // Only the path without kept text needs the chart's format data, and it is the only one that can
  // answer 0.
  if (kept.empty()) {
    if (SetFormatGlobals(chartID)) return 0;
    const mem::OwnedHandle list(GetFormatHandle(kOrgLevelsItem, 0, 0, 0, 0), &DeleteHandle);
    // The level list holds 16-bit words, so 10 bytes give 5 levels. They are copied into the
    // vector because the owned handle is disposed of at the end of this block.
    const int32_t count = list ? mem::GetSize(list.Get()) / 2 : 0;
    levels.resize(size_t(count));
    if (count > 0) std::memcpy(levels.data(), *list.Get(), size_t(count) * 2);
  }
  MakeDefaultOrgGather(window, chartID);
  if (!kept.empty())
    InsertFamily(kept, after, 0);
  else  // a chart without its level list gets the three boxes of a new chart
    asdf(levels.empty() ? nullptr : levels.data(), int16_t(std::min<size_t>(levels.size(), 32767)), after);
  SetOutlinerDirty(1);
  return 1;
}

void MakeDefaultOrgGather(WindowRef window, int16_t chartID) {
  Handle gathers = GetGatherList();
  const int32_t gather = gathers ? GatherOffsetOf(gathers, chartID) : 0;
  if (!gather) return;
  // An existing header keeps its contents except for the lowest bit of its second word, which is
  // set. The memcpy calls avoid relying on the alignment of the data in the list.
  if (const int32_t at = GetItemOffset(gathers, gather, kGatherHeader)) {
    uint16_t state = 0;
    std::memcpy(&state, *gathers + gather + at + 2, 2);
    state |= 1;
    std::memcpy(*gathers + gather + at + 2, &state, 2);
  } else {
    uint8_t head[18] = {};
    const int16_t words[2] = {1, 13};
    std::memcpy(head, words, sizeof words);
    SetListItem(gathers, gather, kGatherHeader, head, sizeof head);
  }
  const int16_t page = PageOf(window);
  // Setting the header may have resized the list, so the gather's offset is looked up again before
  // the range record is touched.
  const int32_t again = GatherOffsetOf(gathers, chartID);
  const int32_t at = again ? GetItemOffset(gathers, again, kOrgRangeEntry) : 0;
  // The words written below lie at bytes 2, 4 and 6, so the record must hold at least 8 bytes. A
  // shorter one is replaced by a new record in the other branch.
  if (at && GetItemSize(gathers, again, kOrgRangeEntry) >= 8) {
    uint8_t* range = reinterpret_cast<uint8_t*>(*gathers + again + at);
    uint16_t flags = 0;
    std::memcpy(&flags, range + 4, 2);
    // The source flag is added to the flags already there, which stay as they were.
    flags |= kRangeText;
    std::memcpy(range + kRangePageAt, &page, 2);
    std::memcpy(range + 4, &flags, 2);
    std::memcpy(range + 6, &OrgInsert, 2);
  } else if (again) {
    // A range list of one range, as the chart's own gather holds it.
    uint8_t range[14] = {};
    // These four words have the same layout as the one updated in place above: count, page, flags,
    // ordinal. The other 6 of the 14 bytes stay zero.
    const int16_t words[4] = {1, page, int16_t(kRangeText), OrgInsert};
    std::memcpy(range, words, sizeof words);
    SetListItem(gathers, again, kOrgRangeEntry, range, sizeof range);
  }
}

void asdf(const int16_t* levels, int16_t count, int16_t after) {
  // Without levels the count is ignored and three items are made. Levels 2, 3, 3 give items at 1,
  // 2, 2, since they are taken relative to the first one. A count of 0 inserts nothing.
  const int16_t n = levels ? count : 3;
  const std::string box = res::GetIndexedString(kDefaultTexts, kBoxTextItem);
  std::vector<FamilyItem> items;
  for (int16_t i = 0; i < n; ++i)
    items.push_back({levels ? int32_t(levels[i]) - levels[0] + 1 : (i == 0 ? 1 : 2),
                     box + " " + std::to_string(i + 1)});
  InsertFamily(items, after, kOutlineDefaultText);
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
  // The new item starts where the one above it ends: with top 100 and height 14 that is 114. At
  // index 0 it starts at 0.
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
    // The item is looked up after the insertion because the outline may have moved, and its flags
    // and icon must be in place before the cleaning reads them.
    OutlineItemRec* item = OutlineItemAt(gOut, index);
    item->flags = flags;
    item->icon = icon;
    CleanFrom(int16_t(index - 1));
  }
  // The handle's lock state is put back whether or not the item was made.
  mem::SetState(gOut, state);
  return made ? 1 : 0;
}

int16_t UpdateOneOrgChart(WindowRef window, LoopRec* loop, int16_t ordinal) {
  ElementRec* e = loop->block.element;
  if (!e) return 0;
  // The mark goes on before the work and comes off only on the ways that get through, so a refused
  // or failed chart update leaves it visible on the element.
  e->flags |= kChartMarkedForUpdate;
  if (!(IsItAChart(e->kind) && ChartKindOrNone(e->category) == kOrgKind)) {
    e->flags &= ~kChartMarkedForUpdate;
    if (ProtoChartToUse < 0) ProtoChartToUse = loop->block.elementNumber;
    // A copy is passed on because e points into the element table, which generating a chart may
    // move.
    const LargeRect bounds = e->bounds;
    return GenerateOrgChart(window, -1, &bounds, ordinal);
  }
  const uint8_t* range = GetRangeListPtr(e->seriesId, GetGatherList(), kOrgRangeEntry);
  int16_t page = -1;
  // The page is copied out at once, since the pointer into the gather list holds only until the
  // list moves.
  if (range) std::memcpy(&page, range + kRangePageAt, sizeof page);
  const int16_t chartId = e->seriesId;
  // A chart without a range record, or whose record names another page, is not rebuilt.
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
    if (!IsItAChart(e->kind) || ChartKindOrNone(e->category) != kOrgKind) continue;
    if (uint8_t* range = GetRangeListPtr(e->seriesId, GetGatherList(), kOrgRangeEntry)) {
      // Only the page word changes. The ordinal stays, so a chart that showed the second family of
      // the old page now shows the second family of this one.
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
  // A level-0 item gets the title text whatever its type flags say.
  if (item->level == 0) which = kTitleTextItem;
  // The type flags are consecutive bits starting at the title's, and their texts are consecutive
  // items: the title's bit gives 7, the bit two places above it gives 9. An item with none of the
  // six bits is left alone.
  for (int16_t k = 0; !which && k < 6; ++k)
    if (item->flags & (kOutlineTitle << k)) which = int16_t(kTitleTextItem + k);
  if (!which) return;
  const std::string marker = res::GetIndexedString(kDefaultTexts, kMarkerItem);
  if (marker.empty()) return;
  // While an item is being edited its current text is in the header's edit record, not in the text
  // list. That record is changed in place, and is neither stored nor disposed of here.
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
  const int32_t reach = std::min<int32_t>(int32_t(rec.length), kMarkerReach);  // the record is packed
  const std::string head = text && reach > 0 ? std::string(*text, size_t(reach)) : std::string();
  // The ID is saved before the resource and text calls below, after which item may no longer point
  // at the record.
  const uint16_t itemID = item->itemID;
  if (head.find(marker) != std::string::npos) {
    const std::string replacement = res::GetIndexedString(kDefaultTexts, which);
    TXSet(tx, replacement.data(), int32_t(replacement.size()));
    if (!editing) SetTxItem(int16_t(itemID), tx, textList);
  }
  // The record from GetTxItem belongs to this call and is released even when the marker was not
  // found.
  if (!editing) TXDispose(tx);
}

void InstallOrgOutline() { SetOrgChartUpdateProc(OrgAnswer); }
