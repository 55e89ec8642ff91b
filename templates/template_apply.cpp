// Giving a template to a page and refreshing the page (see template_apply.h).
#include "templates/template_apply.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "foundation/chart_kinds.h"
#include "chart/objects/chart_undo.h"
#include "chart/objects/plot_frame_resize.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/elements/eps_class.h"
#include "drawing/window/arrangement.h"
#include "drawing/window/draw_update.h"
#include "drawkit/attribute_setters.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_messages.h"
#include "drawkit/tracking.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/memreserve.h"
#include "foundation/unitext.h"
#include "outline/outline_pages.h"
#include "platform/resources/resources.h"
#include "platform/text/rich_text.h"
#include "platform/text/rich_text_view.h"
#include "templates/masters.h"
#include "text/bullet_ruler.h"
#include "text/bullet_text.h"
#include "text/elements/text_class.h"
#include "text/rtf/rtf_from_styled.h"
#include "text/rtf/rtf_strings.h"
#include "text/styled_text.h"
#include "text/text_element.h"
#include "text/text_layout.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"

namespace {

// Bounds for this unit's lists: CopyNewTemplateItems gathers at most six page items of each sort,
// and CollectMasters stops at 127 masters.
constexpr int16_t kMaxCollected = 6, kMaxMasters = 127;
constexpr int32_t kTextInset = 1024;  // 4 points each side of a fitted text
constexpr double kPoint = 256;         // large units in a point
// TakeGraphics starts from the first mask, which already holds the two colour bits and may lose
// them; the blend bit is not in it and has to be added.
constexpr uint32_t kMaskGraphics = 0x40087F, kMaskBlend = 0x200000, kMaskFillColour = 4, kMaskLineColour = 8;

bool IsPageChart(int16_t kind) { return kind == kKindChart || kind == kKindMultiChart || kind == kKindChart3D; }
bool IsPicture(int16_t kind) { return (kind >= 13 && kind <= 15) || kind == kKindMovie; }

// Two parallel lists: entry i of both belongs to the same master, so they must grow and shrink
// together. A master leaves the collection when it is taken and so serves one page item at most.
struct Masters {
  std::vector<int16_t> kinds, numbers;
  // The first collected master of the kind, taken off the collection; -1 none.
  int16_t Take(int16_t kind) {
    for (size_t i = 0; i < kinds.size(); ++i)
      if (kinds[i] == kind) {
        int16_t n = numbers[i];
        kinds.erase(kinds.begin() + long(i));
        numbers.erase(numbers.begin() + long(i));
        return n;
      }
    return -1;
  }
};

// A null header gives an empty collection. The numbers come in drawing order, which decides which
// of two masters of one kind Take hands out first.
Masters CollectMasters(Handle templateTable) {
  Masters m;
  const ElementTableHeader* h = TableHeader(templateTable);
  for (int16_t n = h ? h->first : -1; n >= 0 && m.kinds.size() < size_t(kMaxMasters);) {
    const ElementRec* e = ElementAt(templateTable, n);
    if (!e) break;
    if (e->kind >= kMasterTitle && e->kind != kFreeKind) m.kinds.push_back(e->kind), m.numbers.push_back(n);
    n = e->next;
  }
  return m;
}

// The element numbers of a table in drawing order.
std::vector<int16_t> Walk(Handle table) {
  // The numbers are a snapshot, so callers may add elements to the table while they go through it.
  // The size test ends the walk even if the links run in a circle.
  std::vector<int16_t> out;
  const ElementTableHeader* h = TableHeader(table);
  for (int16_t n = h ? h->first : -1; n >= 0 && out.size() <= size_t(kMaxElements);) {
    const ElementRec* e = ElementAt(table, n);
    if (!e) break;
    out.push_back(n);
    n = e->next;
  }
  return out;
}

// The role of a page item: the master kind that adopts it, 0 none.
int16_t RoleOf(const ElementRec* e) {
  if (e->kind == kKindChart || e->kind == kKindMultiChart)
    return ChartKindOrNone(e->category) == kOrgKind ? kMasterOrgChart : kMasterChart;
  if (e->kind == kKindText) return kKindText;
  if (e->kind == kKindBulletText) return kMasterBullet;
  if (IsPicture(e->kind)) return kMasterGraphic;
  return 0;
}

// Resizes element n to the rectangle through its class, as a drag of its
// handle would; the master's record rides along for graphic masters.
void ResizeTo(WindowRef window, Handle table, int16_t n, const LargeRect& to, const ElementRec* carried) {
  // The tracker record is filled as at the end of a drag: the element as it stands, the wanted
  // form in the feedback, and the old and new rectangles. The element's class does the resizing
  // when it gets the message.
  ElementRec* e = ElementAt(table, n);
  if (!e) return;
  TrackerRec t;
  NewTrackerObject(&t);
  t.starting = *e;
  t.feedback = carried ? *carried : *e;
  t.feedback.bounds = t.feedback.defining = to;
  t.previousRect = e->bounds;
  t.rect = to;
  // Points are written vertical first, so this is the bottom right corner of the target, where a
  // drag of that handle would end.
  TrackerMessageRecord r{&t, table, n, LargePoint{to.bottom, to.right}};
  SendElementMessage(e, kMsgResize, window, intptr_t(&r));
}

}  // namespace

void SetPromptText(TxHandle tx, const std::string& prompt) {
  // Read before the contents are replaced, so that the test below concerns the record as it came
  // in; one that was plain is converted to RTF.
  const bool rich = (*tx)->flags & kTxRichText;
  SetTextContents(tx, prompt.c_str());
  if (!rich) MakeRTFFromTXHandle(tx);
  // A rich record's length is that of its RTF, as the editor leaves it.
  if ((*tx)->flags & kTxRichText) (*tx)->length = mem::GetSize(Handle((*tx)->text));
}

// Shrinks the runs step by step until the laid-out text is no taller than the box. The text record
// is written only when some run became smaller; a box with no room inside its insets leaves it
// untouched.
void FitPromptToBox(TxHandle tx, const LargeRect& box) {
  std::optional<txt::RichText> rt = CreateRTFString(tx);
  if (!rt) return;
  // The text is laid out and shown inside the view's inset on every side.
  const double inset = txt::RichTextView().inset;
  // From large units to points: a box 25600 units wide is 100 points, less the inset at both
  // sides.
  const double width = double(box.right - box.left) / kPoint - 2 * inset;
  const double height = double(box.bottom - box.top) / kPoint - 2 * inset;
  if (width <= 0 || height <= 0) return;
  bool smaller = false;
  while (txt::RichLayout(*rt, width).Height() > height) {
    bool shrunk = false;
    for (txt::RichRun& run : rt->runs)
      if (run.attrs.size > kSmallestPrompt) {
        // Each run shrinks by a tenth, rounded down, so a size of 20 goes to 18, 16, 14 and so on,
        // no lower than kSmallestPrompt. Runs of different sizes stay roughly in proportion until
        // the smaller ones reach that limit.
        run.attrs.size = std::max(kSmallestPrompt, std::floor(run.attrs.size * 0.9));
        shrunk = true;
      }
    // All runs are at the limit: the text stays at the smallest size even if it is still too tall,
    // and the loop must end here because the height can no longer change.
    if (!shrunk) break;
    smaller = true;
  }
  if (smaller) SetRTFText(tx, *rt);
}

namespace {

// Sets the alignment bits of a text record.
void SetAlignment(TxHandle tx, uint16_t alignment) {
  (*tx)->flags = uint16_t(((*tx)->flags & ~kTxAlignMask) | (alignment & kTxAlignMask));
}

// Answers only the alignment bits, 0 when no text can be extracted. StaticTXIsOK is global, so the
// caller's value is saved and put back after the extracted record is disposed of; the other text
// helpers here keep the same rule.
uint16_t MasterAlignment(WindowRef window, const ElementRec& master) {
  uint8_t was = StaticTXIsOK;
  StaticTXIsOK = 1;
  TxHandle tx = ExtractTX(window, &master, false);
  uint16_t a = tx ? uint16_t((*tx)->flags & kTxAlignMask) : 0;
  TXDispose(tx);
  StaticTXIsOK = was;
  return a;
}

// The item's text takes the master's alignment, kept within its own box.
void TakeAlignment(WindowRef window, Handle table, int16_t n, const ElementRec& master) {
  uint16_t a = MasterAlignment(window, master);
  ElementRec* e = ElementAt(table, n);
  if (!e) return;
  // A text that is open has a live record: the alignment is set there directly and nothing is
  // packed.
  if (TxHandle open = OpenTextOf(e)) return SetAlignment(open, a);
  TxHandle tx = ExtractTX(window, e, true);
  if (!tx) return;
  SetAlignment(tx, a);
  LargeRect box = e->bounds;
  // Packing also disposes of the record, so tx must not be used or disposed of after this call.
  Handle packed = StuffNDisposeTX(tx, &box, e->origin.v);
  if (packed) ReplacePackedText(ElementAt(table, n), packed);
}

// Lays the element's text out again in the master's width, less the inset
// at either side, in the master's alignment; its height follows the text.
void RewrapInMaster(WindowRef window, Handle table, int16_t n, const ElementRec& master) {
  uint16_t a = MasterAlignment(window, master);
  ElementRec* e = ElementAt(table, n);
  if (!e) return;
  uint8_t was = StaticTXIsOK;
  StaticTXIsOK = 1;
  TxHandle tx = ExtractTX(window, e, false);
  if (tx) {
    // The area is zero-based, of the master's size less 1024 at the left and right: a master 20000
    // wide gives 1024 to 18976. The box below adds the right inset back and is 20000 wide again.
    LargeRect area{0, kTextInset, master.bounds.bottom - master.bounds.top,
                   master.bounds.right - master.bounds.left - kTextInset};
    // A master no wider than both insets would give an empty or reversed area. With a width of
    // 2000 the right edge would be 976, left of 1024, so it becomes 1280, one point of text width.
    if (area.right <= area.left) area.right = area.left + 256;
    SetAlignment(tx, a);
    (*tx)->rects.view = (*tx)->rects.dest = area;
    (*tx)->firstRecalcLine = -1;
    TXRewrap(tx, nullptr);
    LargeRect box{0, 0, area.bottom, area.right + kTextInset};
    Handle packed = StuffNDisposeTX(tx, &box, 0);
    e = ElementAt(table, n);
    if (packed) ReplacePackedText(e, packed);
    // Runs after the new packed text is in place, because the height is to follow the text as now
    // wrapped.
    EAdjustTXObjectHeight(window, e, true);
  }
  StaticTXIsOK = was;
}

// Step 6 of a fit: the graphic attributes the master gives.
void TakeGraphics(ElementRec* e, const ElementRec& master) {
  const GraphicElement& g = master.attr.graphic;
  uint32_t mask = kMaskGraphics;
  // The low seven bits of each blend are compared. The master's blend is passed on only when both
  // are below 50 and not both 0: an own value of 0 with a master's 30 takes it, an own value of 60
  // keeps its own.
  uint8_t ownBlend = e->attr.graphic.blend & 0x7F, masterBlend = g.blend & 0x7F;
  if (ownBlend < 50 && masterBlend < 50) mask |= kMaskBlend;
  if (ownBlend == 0 && masterBlend == 0) mask &= ~kMaskBlend;
  // With a pattern number below 3 the master's colour is left out of the mask, and the item keeps
  // its own; the line colour follows the same rule.
  if (g.fillPattern < 3) mask &= ~kMaskFillColour;
  if (g.linePattern < 3) mask &= ~kMaskLineColour;
  SetGraphicInfo(&e->attr.graphic, &g, mask);
}

// The chart fitted to a chart master's bounds; 0 when a rebuild failed.
int16_t FitChart(WindowRef window, Handle table, int16_t n, const LargeRect& to) {
  ElementRec* e = ElementAt(table, n);
  if (!e) return 1;
  if (e->kind == kKindChart || e->kind == kKindMultiChart) {
    LargeRect frame;
    // The master's bounds are compared with the plot frame, not with the element's bounds. A chart
    // already in place is not resized; one whose frame can't be read is.
    if (!GetAPlotFrame(e->seriesId, &frame) || !EqualLargeRect(&frame, &to))
      ResizeChartForTemplate(window, table, n, &to);
    return 1;
  }
  // Three-dimensional charts keep their own frame and are moved by the
  // difference of the top-left corners.
  ShiftObject(window, table, n, to.left - e->bounds.left, to.top - e->bounds.top);
  return 1;
}

}  // namespace

// The link to a master is packed into origin.h: the kind in the lowest byte, the anchor in the
// next. Kind 5 with anchor 9 is 0x0905. Both must fit in a byte, and the bits above the lower
// sixteen are kept by the setters.
int16_t LinkKind(const ElementRec* e) { return int16_t(e->origin.h & 0xFF); }
int16_t LinkAnchor(const ElementRec* e) { return int16_t((e->origin.h >> 8) & 0xFF); }
// Replaces the kind alone, so an item given another master keeps its anchor.
void SetLinkKind(ElementRec* e, int16_t kind) { e->origin.h = (e->origin.h & ~0xFF) | (kind & 0xFF); }
void SetLink(ElementRec* e, int16_t kind, int16_t anchor) {
  e->origin.h = (e->origin.h & ~0xFFFF) | (kind & 0xFF) | ((anchor & 0xFF) << 8);
}
bool IsMasterKind(int16_t kind) { return kind >= kMasterTitle && kind <= kMasterGraphic; }
bool IsPlaceholderKind(int16_t kind) { return kind >= kKindTitlePlaceholder && kind <= kKindGraphicPlaceholder; }

// Item numbers in the string list kTemplateStrings; any kind not named here, the graphic master
// among them, gets item 10.
int16_t PromptItemFor(int16_t masterKind) {
  switch (masterKind) {
    case kMasterTitle: return 6;
    case kMasterText: return 7;
    case kMasterBullet: return 8;
    case kMasterChart: return 9;
    case kMasterOrgChart: return 13;
    default: return 10;
  }
}

// The move, vertical first, that brings the anchor point of i onto the same point of m; sizes are
// not changed. With m from 1000 to 5000 across and i from 2000 to 4000, a left anchor gives -1000,
// a right anchor 1000 and a centred one 0. An unknown anchor gives no move.
LargePoint AnchorShift(int16_t anchor, const LargeRect& m, const LargeRect& i) {
  int32_t left = m.left - i.left, right = m.right - i.right;
  int32_t centreH = (m.left + m.right) / 2 - (i.left + i.right) / 2;
  int32_t top = m.top - i.top, bottom = m.bottom - i.bottom;
  int32_t centreV = (m.top + m.bottom) / 2 - (i.top + i.bottom) / 2;
  switch (anchor) {
    case 0: case 1: case 11: return {top, left};
    case 2: return {top, centreH};
    case 3: return {top, right};
    case 4: return {centreV, left};
    case 5: return {centreV, right};
    case 6: return {bottom, left};
    case 7: return {bottom, centreH};
    case 8: return {bottom, right};
    case 9: return {centreV, centreH};
    default: return {0, 0};
  }
}

void ShiftIt(WindowRef window, Handle table, int16_t n, const LargeRect& masterBounds) {
  const ElementRec* e = ElementAt(table, n);
  if (!e) return;
  LargePoint d = AnchorShift(LinkAnchor(e), masterBounds, e->bounds);
  if (d.v || d.h) ShiftObject(window, table, n, d.h, d.v);
}

// A title counts in three forms: the master itself, its placeholder, or an ordinary item that
// follows a title master.
bool IsThereATitle(Handle table) {
  for (int16_t n : Walk(table)) {
    const ElementRec* e = ElementAt(table, n);
    if (e->kind == kMasterTitle || e->kind == kKindTitlePlaceholder ||
        ((e->flags & kElemFromTemplate) && LinkKind(e) == kMasterTitle))
      return true;
  }
  return false;
}

// Gives the text of element n the master's character formats and bullet levels; its characters
// stay. Nothing changes unless both texts can be extracted and have at least one format record.
void CopyMasterTextInfo(WindowRef window, const ElementRec& master, Handle pageTable, int16_t n) {
  uint8_t was = StaticTXIsOK;
  StaticTXIsOK = 1;
  TxHandle from = ExtractTX(window, &master, false);
  ElementRec* e = ElementAt(pageTable, n);
  TxHandle tx = e ? ExtractTX(window, e, false) : TxHandle();
  if (from && tx && (*from)->formatCount > 0 && (*tx)->formatCount > 0) {
    // The format list is cut to two records: the master's first, moved to character 0, and the
    // item's own last, with its start unchanged. Formats in between are dropped.
    FmtRecord first = TXFormats(**from)[0];
    FmtRecord last = TXFormats(**tx)[(*tx)->formatCount - 1];
    first.start = 0;
    Handle formats = Handle((*tx)->formats);
    // The record count is changed only once the block has its new size, so after a failure the old
    // list and count still agree.
    if (mem::SetSize(formats, int32_t(2 * sizeof(FmtRecord))) == kNoErr) {
      FmtRecord* runs = reinterpret_cast<FmtRecord*>(*formats);
      runs[0] = first;
      runs[1] = last;
      (*tx)->formatCount = 2;
    }
    if (((*tx)->flags & kTxBullet) && ((*from)->flags & kTxBullet)) {
      ABulletData* mine = BulletData(**tx);
      const ABulletData* theirs = BulletData(**from);
      if (mine && theirs) {
        std::memcpy(mine->levels, theirs->levels, sizeof mine->levels);
        // Each format record of the master sets the default of one bullet level: with three
        // records, levels 0 to 2 are set. The cap keeps the index within the level table.
        int16_t levels = int16_t((*from)->formatCount < kBulletLevels ? (*from)->formatCount : kBulletLevels);
        for (int16_t k = 0; k < levels; ++k) CopyFormatToDefault(&TXFormats(**from)[k], mine, k);
        ResetBulletFormats(tx);
      }
    }
    (*tx)->firstRecalcLine = -1;
    // The element's own size, not the master's: UpdateFromMaster gives it the master's bounds
    // afterwards.
    LargeRect box{0, 0, e->bounds.bottom - e->bounds.top, e->bounds.right - e->bounds.left};
    TXRewrap(tx, &box);
    Handle packed = StuffNDisposeTX(tx, &box, 0);
    // The packing has disposed of the record; clearing the variable keeps the common exit below
    // from disposing of it twice.
    tx = TxHandle();
    if (packed) ReplacePackedText(ElementAt(pageTable, n), packed);
  }
  TXDispose(tx);
  TXDispose(from);
  StaticTXIsOK = was;
}

// Makes a page item follow a master by setting its link kind and flag. Titles and charts get no
// more than that here; UpdateItemsFromTemplate fits them later. Text, bullet and graphic items are
// also resized at once.
void UpdateElement(WindowRef window, Handle* pageTable, int16_t n, int16_t masterKind, const ElementRec& master,
                   bool takeBounds) {
  ElementRec* e = ElementAt(*pageTable, n);
  if (!e) return;
  SetLinkKind(e, masterKind);
  e->flags |= kElemFromTemplate;
  if (takeBounds) e->bounds = master.bounds, e->defining = master.defining;
  if (masterKind == kMasterText || masterKind == kMasterBullet) {
    TakeAlignment(window, *pageTable, n, master);
    ResizeTo(window, *pageTable, n, master.bounds, nullptr);
  } else if (masterKind == kMasterGraphic) {
    ResizeTo(window, *pageTable, n, master.bounds, &master);
  }
}

// Fits one page item to its master. The first test that holds decides: an item not following a
// template gets the bounds alone, then come graphics, charts, and last texts and placeholders. The
// area is invalidated before and after, so both the old and the new place are redrawn.
int16_t UpdateFromMaster(WindowRef window, Handle* pageTable, int16_t n, const ElementRec& master) {
  ElementRec* e = ElementAt(*pageTable, n);
  if (!e) return 1;
  LargeRect old = e->bounds;
  InvalXRect(window, &old);
  int16_t result = 1;
  bool placeholder = IsPlaceholderKind(e->kind);
  if (!(e->flags & kElemFromTemplate) && !placeholder) {
    e->bounds = master.bounds, e->defining = master.defining;
  } else if (master.kind == kMasterGraphic) {
    e->bounds = master.bounds;
    // An EPS element keeps its own defining rectangle and takes only the bounds.
    if (e->kind != kKindEPS) e->defining = master.defining;
  } else if ((master.kind == kMasterChart || master.kind == kMasterOrgChart) && !placeholder) {
    result = FitChart(window, *pageTable, n, master.bounds);
  } else if (master.kind <= kMasterBullet || placeholder) {
    CopyMasterTextInfo(window, master, *pageTable, n);
    if (placeholder) {
      ResizeTo(window, *pageTable, n, master.bounds, nullptr);
      // The prompt in the master's look, fitted to the box again.
      SetPlaceholderPrompt(window, *pageTable, n, master.kind, &master);
    }
    e = ElementAt(*pageTable, n);
    if (e && master.kind <= kMasterBullet && !placeholder) {
      // The master's bounds go in first; the rewrap then adjusts the height to the text.
      e->bounds = master.bounds, e->defining = master.defining;
      RewrapInMaster(window, *pageTable, n, master);
    }
    // The height may now differ from the master's, so the item is put back on its anchor. With
    // anchor 9, a text from 0 to 4000 in a master from 0 to 10000 moves down by 3000.
    ShiftIt(window, *pageTable, n, master.bounds);
  }
  e = ElementAt(*pageTable, n);
  if (e && master.kind != kMasterChart && master.kind != kMasterGraphic) TakeGraphics(e, master);
  if (e) InvalXRect(window, &e->bounds);
  return result;
}

// Answers the new element's number, or a negative number when the master is missing or the clone
// fails. The kind is read out before the clone, and the master's record is not touched after it.
int16_t CopyMasterToPage(WindowRef window, Handle templateTable, int16_t masterNumber, Handle* pageTable) {
  const ElementRec* master = ElementAt(templateTable, masterNumber);
  if (!master) return -1;
  int16_t masterKind = master->kind;
  int16_t m = CloneElement(window, templateTable, masterNumber, pageTable, kCopyKeepMasters);
  if (m < 0) return m;
  MakePlaceholder(window, *pageTable, m, masterKind);
  return m;
}

// The attributes at the first character, or none without usable text. A plain text is converted in
// the extracted record only, which is then disposed of and never packed back.
std::optional<txt::RichAttrs> FirstTextLook(WindowRef window, const ElementRec* e) {
  const uint8_t was = StaticTXIsOK;
  StaticTXIsOK = 1;
  TxHandle tx = e && e->data ? ExtractTX(window, e, false) : TxHandle();
  std::optional<txt::RichText> rt;
  if (tx && (((*tx)->flags & kTxRichText) || MakeRTFFromTXHandle(tx))) rt = CreateRTFString(tx);
  TXDispose(tx);
  StaticTXIsOK = was;
  if (!rt) return std::nullopt;
  return txt::RichAttrsAt(*rt, 0);
}

void SetPlaceholderPrompt(WindowRef window, Handle table, int16_t n, int16_t masterKind, const ElementRec* master) {
  const std::string prompt = res::GetIndexedString(kTemplateStrings, PromptItemFor(masterKind));
  // Fetched before StaticTXIsOK is saved below, since FirstTextLook sets and restores the same
  // global.
  const std::optional<txt::RichAttrs> look = master ? FirstTextLook(window, master) : std::nullopt;
  uint8_t was = StaticTXIsOK;
  StaticTXIsOK = 1;
  ElementRec* e = ElementAt(table, n);
  if (TxHandle tx = e && e->data ? ExtractTX(window, e, false) : TxHandle()) {
    std::u16string characters;
    txt::RichText rt;
    if (look && DecodeText(prompt.data(), prompt.size(), kTextEncodingUTF8, &characters)) {
      rt.text = characters;
      // One run from position 0 puts the whole prompt in the master's look. Without a look, or
      // when the RTF can't be set, SetPromptText puts the prompt in.
      rt.runs.assign(1, txt::RichRun{0, *look});
    }
    if (!look || !SetRTFText(tx, rt)) SetPromptText(tx, prompt);
    LargeRect box{0, 0, e->bounds.bottom - e->bounds.top, e->bounds.right - e->bounds.left};
    FitPromptToBox(tx, box);
    Handle packed = StuffNDisposeTX(tx, &box, 0);
    if (packed) ReplacePackedText(ElementAt(table, n), packed);
  }
  StaticTXIsOK = was;
}

void MakePlaceholder(WindowRef window, Handle table, int16_t n, int16_t masterKind) {
  SetPlaceholderPrompt(window, table, n, masterKind, nullptr);
  ElementRec* e = ElementAt(table, n);
  // UpdateItemsFromTemplate subtracts the same shift to find the master kind. A placeholder is
  // known by its kind, so the template flag is cleared.
  e->kind = int16_t(masterKind + kPlaceholderShift);
  e->classProc = procs::RefOf(ProtoClass);
  e->flags &= ~(kElemSelected | kElemFromTemplate);
}

// Works in three passes: items already linked and placeholders take their masters, then ordinary
// items join masters left over, then each remaining master is copied as a placeholder. With one
// title and two bullet masters, and a page holding a linked title and one plain bullet text, the
// bullet joins the first bullet master and the second becomes a placeholder.
bool UpdateItemsFromTemplate(WindowRef window, Handle templateTable, Handle* pageTable) {
  // Old selection must go first, because the selected flag is used below to mark what is to be
  // deleted.
  if (*pageTable == WindowElementTable(window)) UnHiliteAll(window, *pageTable);
  else RemoveHilites(window, *pageTable);
  Masters masters = CollectMasters(templateTable);
  bool ok = true, deleted = false;
  for (int16_t n : Walk(*pageTable)) {
    ElementRec* e = ElementAt(*pageTable, n);
    e->flags &= ~kElemSelected;
    bool flagged = e->flags & kElemFromTemplate;
    if (!flagged && e->kind < kKindTitlePlaceholder) continue;
    int16_t wanted = flagged ? LinkKind(e) : int16_t(e->kind - kPlaceholderShift);
    // A flagged item whose link is no master kind is given the role that its own kind suggests.
    if (flagged && !IsMasterKind(wanted)) {
      int16_t role = RoleOf(e);
      if (role) wanted = role, SetLinkKind(e, role);
    }
    int16_t m = masters.Take(wanted);
    if (m >= 0) {
      // A copy, not a pointer, so the update may change tables without disturbing the master's
      // values.
      ElementRec master = *ElementAt(templateTable, m);
      if (!UpdateFromMaster(window, pageTable, n, master)) { ok = false; break; }
    } else if (e->kind >= kMasterTitle) {
      // No master is left for this placeholder. It is only marked here and deleted after the walk,
      // so the numbers still to come stay valid. An ordinary linked item without a master stays on
      // the page.
      e->flags |= kElemSelected;
      deleted = true;
    }
  }
  if (ok && deleted) DeleteElements(window, *pageTable, true);
  else if (!ok) RemoveHilites(window, *pageTable);
  // Ordinary items not yet following the template join the masters left.
  for (int16_t n : ok ? Walk(*pageTable) : std::vector<int16_t>()) {
    ElementRec* e = ElementAt(*pageTable, n);
    if (e->kind >= kMasterTitle || (e->flags & kElemFromTemplate)) continue;
    int16_t role = RoleOf(e);
    int16_t m = role ? masters.Take(role) : -1;
    if (m < 0) continue;
    // Must be set before the update: UpdateFromMaster gives an unflagged item bounds only.
    e->flags |= kElemFromTemplate;
    SetLinkKind(e, role);
    ElementRec master = *ElementAt(templateTable, m);
    if (!UpdateFromMaster(window, pageTable, n, master)) { ok = false; break; }
  }
  for (size_t i = 0; ok && i < masters.numbers.size(); ++i)
    if (CopyMasterToPage(window, templateTable, masters.numbers[i], pageTable) < 0) ok = false;
  return ok;
}

// For a page that gets its template for the first time. Page items are sorted into lists first;
// then each master, in the template's drawing order, adopts the next item of its sort or is copied
// as a placeholder.
bool CopyNewTemplateItems(WindowRef window, Handle templateTable, Handle* pageTable, int32_t h, int16_t pageID) {
  bool hasTitle = IsThereATitle(templateTable);
  std::vector<int16_t> charts, bullets, pictures, texts;
  int16_t title = -1;
  for (int16_t n : Walk(*pageTable)) {
    const ElementRec* e = ElementAt(*pageTable, n);
    if (IsPageChart(e->kind)) {
      if (charts.size() < size_t(kMaxCollected)) charts.push_back(n);
    } else if (e->kind == kKindBulletText) {
      if (bullets.size() < size_t(kMaxCollected)) bullets.push_back(n);
    } else if (IsPicture(e->kind)) {
      if (pictures.size() < size_t(kMaxCollected)) pictures.push_back(n);
    } else if (e->kind == kKindText) {
      // With h at 25000, a text ending at or above 5000 is the title; so is one starting no lower
      // than 20000 if no other text has been collected yet. Only the first such text is taken, and
      // only if the template has a title.
      if (hasTitle && title < 0 && (e->bounds.bottom <= h / 5 || (texts.empty() && e->bounds.top <= 4 * (h / 5))))
        title = n;
      else if (texts.size() < size_t(kMaxCollected))
        texts.push_back(n);
    }
  }
  size_t chart = 0, bullet = 0, picture = 0, text = 0;
  bool adopted = false, ok = true;
  for (int16_t m : Walk(templateTable)) {
    ElementRec master = *ElementAt(templateTable, m);
    if (master.kind < kMasterTitle) continue;
    if ((master.kind == kMasterChart || master.kind == kMasterOrgChart) && chart < charts.size()) {
      UpdateElement(window, pageTable, charts[chart], kMasterChart, master, false);
      // The update linked the chart as kMasterChart; the master's real kind replaces that, so that
      // an organization chart master finds it again in the next pass.
      SetLinkKind(ElementAt(*pageTable, charts[chart++]), master.kind);
      adopted = true;
    } else if (master.kind == kMasterBullet && bullet < bullets.size()) {
      UpdateElement(window, pageTable, bullets[bullet++], kMasterBullet, master, true);
      adopted = true;
    } else if (master.kind == kMasterTitle && title >= 0) {
      UpdateElement(window, pageTable, title, kMasterTitle, master, false);
      DeleteChartTextItemFromOutliner(pageID, *pageTable, title);
      // -2 says the title was found and adopted, unlike -1 for none; a second title master then
      // becomes a placeholder.
      title = -2;
    } else if (master.kind == kMasterText && text < texts.size()) {
      UpdateElement(window, pageTable, texts[text++], kMasterText, master, false);
      adopted = true;
    } else if (master.kind == kMasterGraphic && picture < pictures.size()) {
      UpdateElement(window, pageTable, pictures[picture++], kMasterGraphic, master, false);
    } else if (CopyMasterToPage(window, templateTable, m, pageTable) < 0) {
      ok = false;
      break;
    }
  }
  // The adopted items are now linked, and this pass does the actual fitting. It stands left of the
  // test of ok, so it runs even after a failed copy.
  if (adopted || title == -2) ok = UpdateItemsFromTemplate(window, templateTable, pageTable) && ok;
  NumberDrawingElements(window, *pageTable);
  return ok;
}

bool CopyTemplateTo(WindowRef window, Handle* pageTable, int32_t pageHeight, int16_t pageID, Handle templateTable,
                    bool isNew) {
  CommitUndo(window);
  // Refused before the page is changed.
  if (MemOK() > 0) return false;
  return isNew ? CopyNewTemplateItems(window, templateTable, pageTable, pageHeight, pageID)
               : UpdateItemsFromTemplate(window, templateTable, pageTable);
}

// -1 without a window or view state, or when the sheet in front is not a drawing.
int16_t ShownDrawingID(WindowRef window) {
  SheetViewState view{};
  if (!window || !ReadViewState(window, &view)) return -1;
  ASheetToken front{};
  GetFrontSheet(window, &front);
  return IsDrawingTokenKind(front.kind) ? view.drawingId : int16_t(-1);
}

// Applies a changed template to each drawing page that names it. Every such page is brought to the
// front before its update, and the sheet that was in front is restored at the end.
void FixupAllPages(int16_t templateID) {
  Handle nb = GetCurrentNoteBook();
  WindowRef window = GetCurrentDocumentWindow();
  NoteBookRec* header = NoteBookPtr(nb);
  if (!header || !window) return;
  DrawingRec temp;
  if (!IDtoDrawHandle(nb, templateID, &temp)) return;
  ASheetToken front{};
  GetFrontSheet(window, &front);
  for (int16_t i = 0; i < NoteBookPtr(nb)->drawingCount; ++i) {
    DrawingRec* d = DrawingAtIndex(nb, i);
    if (!d || (d->kind & (kDrawingFamilyMask | kDrawingNeedsWindow))) continue;
    Handle info = Handle(d->otherInfo);
    // The size is checked before the block is read as OtherDrawData; a shorter one holds no
    // template id to compare.
    if (!info || mem::GetSize(info) < int32_t(sizeof(OtherDrawData))) continue;
    if (reinterpret_cast<OtherDrawData*>(*info)->templateId != templateID) continue;
    // Copied out because d points into the notebook's records and is not used once the front sheet
    // changes.
    int16_t id = d->id;
    SetFrontSheet(window, nb, ASheetToken{id, kTokenDrawing});
    DrawingRec page;
    IDtoDrawHandle(nb, id, &page);
    Handle table = Handle(page.table);
    const WStateData* s = WindowStatePtr(window);
    CopyTemplateTo(window, &table, s ? s->pageHeight : 0, id, Handle(temp.table), false);
  }
  SetFrontSheet(window, nb, front);
}
