// Shared parts of the image element classes. See image_elements.h.
#include "drawing/elements/image_elements.h"

#include "drawkit/color_records.h"
#include "drawkit/colors.h"
#include "drawing/elements/element_class.h"
#include "drawing/elements/rect_class.h"
#include "drawkit/large_coords.h"
#include "drawkit/rotation.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "foundation/uitools.h"
#include "platform/memory/owned_handle.h"
#include "platform/memory/procs.h"

int32_t ImageSizeSetup(WindowRef window, intptr_t parameter, bool keepDefining) {
  if (!ElementClass(kMsgSizeSetup, intptr_t(window), parameter)) return 0;
  auto* r = reinterpret_cast<TrackerMessageRecord*>(parameter);
  TrackerRec* t = r->tracker;
  if (!keepDefining) t->feedback.defining = t->feedback.bounds;
  t->feedback.classProc = procs::RefOf(RectClass);
  // Shift matters only when resizing, not when moving. The field is set but not cleared here, so a
  // value given earlier stays.
  if (!t->move && ShiftKey()) t->proportional = 1;
  return 1;
}

bool BeginTurnedImage(WindowRef window, const ElementRec* e, ElementQuartz* q, CGRect* box) {
  if (!BeginElementQuartz(window, e, q)) return false;
  LargeRect d = e->defining;
  // The corners are put in order on a copy; the element keeps its own defining rectangle.
  NormalLRect(&d);
  *box = LargeRectToCGRect(window, &d, &q->portRect);
  // The turn below changes the context, so each true answer needs one EndTurnedImage to undo it.
  // After false nothing was saved and EndTurnedImage must not be called.
  gfx::CGContextSaveGState(q->context);
  RotateContextAboutCenterPoint(window, q->context, &q->portRect, WRotationToRealRotation(e->rotation),
                                CalcCenterOfRotation(e));
  return true;
}

void EndTurnedImage(ElementQuartz* q) {
  gfx::CGContextRestoreGState(q->context);
  EndElementQuartz(q);
}

uint32_t NotebookColorPixel(uint8_t index) {
  NotebookColors colors;
  if (!GetNotebookColors(&colors) || !IsValidHdl(colors.colorTable)) return 0xFF000000u;
  const ColorTable* t = reinterpret_cast<const ColorTable*>(*colors.colorTable);
  // ctSize is the highest index, not the count, hence the plain comparison. The handle's size is
  // tested too: index 3 needs the header plus 32 bytes.
  if (index > t->ctSize || kColorTableHeaderSize + (int32_t(index) + 1) * 8 > mem::GetSize(colors.colorTable))
    return 0xFF000000u;
  const RGBColor& c = t->ctTable[index].rgb;
  // Each 16-bit channel keeps its high byte: red 0xFFFF, green 0x8000, blue 0 gives 0xFFFF8000.
  return 0xFF000000u | uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | uint32_t(c.blue >> 8);
}

void PlaceImageRect(WindowRef window, LargeRect* r, const Point* drop) {
  if (drop) {
    // The window's point on the page: past the rulers, scrolled and zoomed.
    LargePoint at;
    LocalToLarge(window, *drop, &at);
    // The rectangle starts at (0, 0), so shifting it by the point puts its top-left corner there.
    // With neither a drop point nor a window view it stays where it is.
    OffsetLRect(r, at.h, at.v);
  } else if (const LargeWindowView* view = GetWindowView(window)) {
    LargeRect area;
    RectToLargeRect(window, &view->drawingArea, &area);
    int32_t cv = area.top + (area.bottom - area.top) / 2, ch = area.left + (area.right - area.left) / 2;
    // An area from 0 to 101 across has its centre at 50; a rectangle 40 wide then starts at 30.
    OffsetLRect(r, ch - (r->right - r->left) / 2, cv - (r->bottom - r->top) / 2);
  }
}

void DropPlaceholderData(ElementRec* e) {
  if (e->data && IsValidHdl(e->data)) {
    if (e->flags & kElemDataIsTable) DisposeElemTable(e->data);
    else mem::DisposeHandle(e->data);
  }
  if ((e->flags & kElemSecondIsTable) && e->second && IsValidHdl(e->second)) DisposeElemTable(e->second);
  // The slots and their flags are cleared together, so that no later code disposes of the same
  // handles again or takes new data for a table.
  e->data = nullptr;
  e->data2 = 0;
  e->second = nullptr;
  e->flags &= ~(kElemDataIsTable | kElemSecondIsTable);
}

ElementRec* FillPlaceholder(Handle table, int16_t placeholder, int16_t kind, ProcRef classProc) {
  if (placeholder < 0) return nullptr;
  ElementRec* e = ElementAt(table, placeholder);
  // The free kind is refused separately from the lower limit, so a free record is not filled.
  if (!e || e->kind < kFirstPlaceholderKind || e->kind == kFreeKind) return nullptr;
  // The prompt the placeholder showed goes; the new kind's data takes its place.
  DropPlaceholderData(e);
  e->flags |= kElemFillsPlaceholder;
  // This must come before the kind is overwritten. Kind 121 is kept as 101 (0x65), so a horizontal
  // word of 0x1234 becomes 0x1265.
  e->origin.h = (e->origin.h & ~0xFF) | ((e->kind - 20) & 0xFF);
  e->kind = kind;
  e->classProc = classProc;
  return e;
}

void DisposeBlockOnRelease(void*, const void* data, size_t) { mem::DisposeBlock(Ptr(data)); }

Handle JoinPreview(Handle preview, Handle content, uint32_t* previewSize) {
  *previewSize = 0;
  if (!preview) return content;
  mem::OwnedHandle joined(preview);
  // The content is copied onto the preview's end, so its own handle is disposed of on success as
  // well as on failure.
  const mem::OwnedHandle appended(content);
  // The size is read before appending, because afterwards the handle holds both parts.
  uint32_t size = uint32_t(mem::GetSize(preview));
  if (mem::AppendHandle(preview, content) != 0) {
    OKAlert(kImageNoMemoryMessage);
    return nullptr;
  }
  *previewSize = size;
  return joined.Release();
}
