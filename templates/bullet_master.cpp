// The bullet master's levels and pictograph bullets (see bullet_master.h).
#include "templates/bullet_master.h"
#include "platform/memory/owned_handle.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "drawing/window/quartz_bracket.h"
#include "drawkit/colors.h"
#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "platform/graphics/quickdraw.h"
#include "platform/resources/resources.h"
#include "templates/stored_table.h"
#include "templates/template_apply.h"
#include "text/bullet_ruler.h"
#include "text/bullet_text.h"
#include "text/elements/text_class.h"
#include "text/styled_text.h"
#include "text/text_element.h"
#include "text/text_layout.h"

// Edits and shows a bullet text by unpacking it from its element, working on the unpacked text and
// then either disposing of it or packing it back through PackInto. The range here is shared state:
// clicks set it, the frame functions read it, and CopyPictoToBulletMaster uses its first level as
// the target. Pictographs lie one after another behind the ruler's bullet entries, so a change in
// the size of one moves those after it and their offsets.
int16_t SelectedBulletClick[2] = {-1, -1};

namespace {

constexpr int16_t kBulletMasterTextItem = 14;  // of list 1776: the five levels' lines
// Style kind of a pictograph bullet; the style's code then holds the level whose pictograph is
// meant.
constexpr int16_t kPictographBullet = -2;

// Makes no check of its own, so the ruler must be known to hold bullet data. The pointer goes
// stale when the handle is resized and must then be fetched again.
ABulletData* DataOf(Handle ruler) { return reinterpret_cast<ABulletData*>(*ruler + kBulletDataOffset); }
int32_t TrailingStart(const ABulletData* data) {
  return kBulletEntriesOffset + int32_t(data->count) * int32_t(sizeof(ABullet));
}

// A text change of the master, allowed for its length.
struct StaticChange {
  // The earlier value is kept and put back instead of clearing the flag, so these objects may be
  // nested.
  uint8_t was = StaticTXIsOK;
  StaticChange() { StaticTXIsOK = 1; }
  ~StaticChange() { StaticTXIsOK = was; }
};

// Packs the text back into the element, which keeps its bounds.
void PackInto(TxHandle tx, ElementRec* e) {
  // The text is packed in a box of the element's size at the origin: bounds of {100, 50, 300, 450}
  // give {0, 0, 200, 400}. The text is used up here, so callers do not dispose of it afterwards.
  LargeRect box{0, 0, e->bounds.bottom - e->bounds.top, e->bounds.right - e->bounds.left};
  if (Handle packed = StuffNDisposeTX(tx, &box, 0)) ReplacePackedText(e, packed);
}

// The range includes both ends, and a negative first level means that nothing is selected.
bool Selected(int16_t level) {
  return SelectedBulletClick[0] >= 0 && level >= SelectedBulletClick[0] && level <= SelectedBulletClick[1];
}

// Each selected level's line of the master in window pixels (the frame
// grown by grow), handed to the visitor.
template <typename Visit>
void ForSelectedLines(WindowRef window, const ElementRec* master, int16_t grow, Visit visit) {
  if (SelectedBulletClick[0] < 0 || !master) return;
  StaticChange change;
  TxHandle tx = ExtractTX(window, master, true);
  if (!tx) return;
  const TxRecord& rec = **tx;
  const LnRecord* lines = rec.lines ? reinterpret_cast<const LnRecord*>(*Handle(rec.lines)) : nullptr;
  const ABulletData* data = (rec.flags & kTxBullet) ? BulletData(rec) : nullptr;
  for (int16_t line = 0; data && lines && line < rec.lineCount; ++line) {
    LevelInfo* info = BulletLevelOf(rec, lines[line].paragraph);
    // The level is the entry's position in the levels array, so a pointer to levels[2] gives 2. A
    // paragraph without level info counts as level 0.
    int16_t level = info ? int16_t(info - data->levels) : 0;
    if (!Selected(level)) continue;
    LargeRect r;
    TXLineBound(rec, line, &r);
    r.left = rec.rects.dest.left + data->levels[level].indent;
    r.right = rec.rects.dest.right;
    Rect pixels;
    LargeRectToRect(window, &r, &pixels);
    // A negative inset enlarges: with grow 2, edges at 10 and 20 become 8 and 22.
    gfx::InsetRect(&pixels, int16_t(-grow), int16_t(-grow));
    visit(pixels);
  }
  TXDispose(tx);
}

void InvalSelection(WindowRef window, const ElementRec* master) {
  if (!window) return;
  const gfx::OwnedRgn r(GetSelectionRegion(window, master), &gfx::DisposeRgn);
  win::InvalWindowRgn(window, r.Get());
}

}  // namespace

bool ReadPictoDirectory(Handle ruler, BulletPictoDirectory* out) {
  if (!ruler || !IsSoundBulletRuler(ruler)) return false;
  const ABulletData* data = DataOf(ruler);
  BulletPictoDirectory d;
  std::memcpy(&d, data->spare, sizeof d);
  // Kept in 64 bits so that a damaged offset and size cannot overflow when added.
  int64_t end = 0;
  for (int16_t i = 0; i < kBulletLevels; ++i) {
    // Each pictograph must begin at or after the end of the one before. A size of 100 at offset 0
    // allows the next offset to be 100 but not 80.
    if (d.offsets[i] < end || d.sizes[i] < 0) return false;
    end = int64_t(d.offsets[i]) + d.sizes[i];
  }
  if (end > data->trailingSize) return false;
  *out = d;
  return true;
}

bool MakeBulletMasterText(WindowRef window, Handle table, int16_t n) {
  ElementRec* e = ElementAt(table, n);
  if (!e) return false;
  StaticChange change;
  TxHandle tx = ExtractTX(window, e, false);
  if (!tx) return false;
  std::string text = res::GetIndexedString(kTemplateStrings, kBulletMasterTextItem);
  if (!SetBulletContents(tx, text.data(), int32_t(text.size()))) {
    TXDispose(tx);
    return false;
  }
  // The element is looked up again, as the table may have moved while the text was being worked
  // on.
  PackInto(tx, ElementAt(table, n));
  return true;
}

int16_t ClickMasterItem(WindowRef window, const ElementRec* master, LargePoint at) {
  if (!master) return 0;
  StaticChange change;
  TxHandle tx = ExtractTX(window, master, true);
  if (!tx) return 0;
  const TxRecord& rec = **tx;
  const LnRecord* lines = rec.lines ? reinterpret_cast<const LnRecord*>(*Handle(rec.lines)) : nullptr;
  const ABulletData* data = (rec.flags & kTxBullet) ? BulletData(rec) : nullptr;
  int16_t level = 0;
  for (int16_t line = 0; data && lines && line < rec.lineCount; ++line) {
    LargeRect r;
    TXLineBound(rec, line, &r);
    // The line is widened to the text's left edge, so a click on the bullet or in the indent also
    // counts.
    r.left = rec.rects.dest.left;
    // Bottom and right are outside the line, so a point on the border of two lines belongs to the
    // lower one.
    if (at.v < r.top || at.v >= r.bottom || at.h < r.left || at.h >= r.right) continue;
    LevelInfo* info = BulletLevelOf(rec, lines[line].paragraph);
    level = info ? int16_t(info - data->levels) : 0;
    break;
  }
  TXDispose(tx);
  return level;
}

int16_t BulletMasterClick(WindowRef window, const ElementRec* master, LargePoint at) {
  if (!master || master->kind != kMasterBullet || !(master->flags & kElemSelected)) return 1;
  int16_t level = ClickMasterItem(window, master, at);
  // The region is computed from the current selection, so the old frame must be invalidated before
  // the level changes and the new one after it.
  InvalSelection(window, master);
  SelectedBulletClick[0] = SelectedBulletClick[1] = level;
  InvalSelection(window, master);
  return 1;
}

void ClearBulletSelection(WindowRef window, const ElementRec* master) {
  if (window && master) InvalSelection(window, master);
  SelectedBulletClick[0] = SelectedBulletClick[1] = -1;
}

RgnHandle GetSelectionRegion(WindowRef window, const ElementRec* master) {
  RgnHandle region = gfx::NewRgn();
  const gfx::OwnedRgn line = gfx::NewOwnedRgn();
  // Grown by 2 while DrawMasterSelection uses the lines as they are, so the invalidated area
  // covers the whole frame with some margin.
  ForSelectedLines(window, master, 2, [&](const Rect& r) {
    gfx::RectRgn(line.Get(), r);
    gfx::UnionRgn(region, line.Get(), region);
  });
  return region;
}

void DrawMasterSelection(WindowRef window, const ElementRec* master) {
  const QuartzDrawingRec* q = WindowQuartzRecord(window);
  ForSelectedLines(window, master, 0, [&](const Rect& r) {
    if (!q || !q->context) {
      gfx::FrameRect(r);
      return;
    }
    CGRect box = MacRectToCGRect(r, q->port);
    // Moves the stroke to pixel centres so that a line of width 1 fills whole pixels inside the
    // box: x 10 and width 100 become 10.5 and 99.
    box.origin.x += 0.5, box.origin.y += 0.5, box.size.width -= 1, box.size.height -= 1;
    gfx::CGContextSaveGState(q->context);
    gfx::CGContextSetRGBStrokeColor(q->context, 0.5, 0.5, 0.5, 1);
    gfx::CGContextSetLineWidth(q->context, 1);
    gfx::CGContextStrokeRect(q->context, box);
    gfx::CGContextRestoreGState(q->context);
  });
}

int16_t CopyPictoToBulletMaster(WindowRef window, ElementRec* master, Handle pictographTable) {
  if (!master || !pictographTable) return 0;
  const mem::OwnedHandle owned(StoreTable(pictographTable));
  const Handle stored = owned.Get();
  if (!stored) return 0;
  const int32_t newSize = mem::GetSize(stored);
  StaticChange change;
  TxHandle tx = ExtractTX(window, master, false);
  Handle ruler = tx && ((*tx)->flags & kTxBullet) ? Handle((*tx)->ruler) : Handle();
  BulletPictoDirectory dir;
  // The stored offsets and sizes are checked before any byte is moved.
  if (!ruler || !ReadPictoDirectory(ruler, &dir)) {
    if (tx) TXDispose(tx);
    return 0;
  }
  int16_t level = SelectedBulletClick[0] >= 0 && SelectedBulletClick[0] < kBulletLevels ? SelectedBulletClick[0] : 0;
  const int32_t start = TrailingStart(DataOf(ruler));
  const int32_t oldSize = mem::GetSize(ruler);
  // If level 0 grows from 100 to 150 bytes, d is 50 and the bytes from start + 100 on move to
  // start + 150.
  const int32_t d = newSize - dir.sizes[level];
  const int32_t tailFrom = start + dir.offsets[level] + dir.sizes[level];
  // The block grows before the tail is moved and shrinks only afterwards, so the tail always has
  // room. A failed growth returns before any byte has moved.
  if (d > 0 && (mem::SetSize(ruler, oldSize + d) != 0 || mem::GetSize(ruler) != oldSize + d)) {
    TXDispose(tx);
    return 0;
  }
  std::memmove(*ruler + tailFrom + d, *ruler + tailFrom, size_t(oldSize - tailFrom));
  if (d < 0) mem::SetSize(ruler, oldSize + d);
  // Later pictographs have moved by d, so their offsets move too: 100 becomes 150 in the example
  // above.
  for (int16_t i = int16_t(level + 1); i < kBulletLevels; ++i) dir.offsets[i] += d;
  dir.sizes[level] = newSize;
  std::memcpy(*ruler + start + dir.offsets[level], *stored, size_t(newSize));

  // Fetched only now, because the resizing above can move the ruler's block.
  ABulletData* data = DataOf(ruler);
  data->trailingSize += d;
  std::memcpy(data->spare, &dir, sizeof dir);
  data->levels[level].style.kind = kPictographBullet;
  data->levels[level].style.code = uint16_t(level);
  ABullet* entries = reinterpret_cast<ABullet*>(*ruler + kBulletEntriesOffset);
  // Each bullet entry carries its own style besides the level's, so the entries already at this
  // level are changed too.
  for (int32_t p = 0; p < data->count; ++p)
    if (entries[p].level == level) {
      entries[p].style.kind = kPictographBullet;
      entries[p].style.code = uint16_t(level);
    }
  PackInto(tx, master);
  LargeRect bounds = master->bounds;
  InvalXRect(window, &bounds);
  return 1;
}

Handle ExtractLevelPicto(Handle ruler, int16_t level, WindowRef window) {
  BulletPictoDirectory dir;
  // A size of 0 marks a level without a pictograph. The level is checked first, as it indexes the
  // directory.
  if (level < 0 || level >= kBulletLevels || !ReadPictoDirectory(ruler, &dir) || dir.sizes[level] <= 0) return Handle();
  // The bytes are copied to a handle of their own, which is released once the table has been made
  // from it.
  const mem::OwnedHandle stream(
      mem::HandleFromBytes(*ruler + TrailingStart(DataOf(ruler)) + dir.offsets[level], dir.sizes[level]));
  if (!stream) return Handle();
  return MakeTableFromHandle(stream.Get(), window, ShownDrawingID(window));
}
