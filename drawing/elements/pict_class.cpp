// Picture, metafile and embedded-object elements. See pict_class.h.
#include "drawing/elements/pict_class.h"

#include <cmath>
#include <cstring>

#include "drawing/elements/element_class.h"
#include "drawing/elements/image_elements.h"
#include "drawing/elements/rect_class.h"
#include "drawkit/hit_test.h"
#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "platform/graphics/quartz_documents.h"
#include "platform/memory/owned_handle.h"
#include "platform/memory/procs.h"
#include "platform/resources/resources.h"

namespace {

// 72 dpi as a 16.16 fixed-point number, 4718592, the same form in which the picture header and the
// callers give resolutions.
constexpr int32_t kFixed72 = 72 << 16;
constexpr int32_t kMaxHeight = 1440;

// Reads a big-endian number byte by byte, whatever the alignment. Two-byte values are
// sign-extended, so FF FE gives -2; frame coordinates may be negative and the header test in
// GetPictInfo compares with -2. The caller checks that the bytes exist.
int32_t BigAt(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int k = 0; k < bytes; ++k) v = v << 8 | p[k];
  return bytes == 2 ? int16_t(v) : int32_t(v);
}

// The rectangle under the picture; a solid box when hit testing.
void DrawUnderRect(WindowRef window, ElementRec* e) {
  // The pattern is changed in the element itself for the length of the call, so nothing may return
  // between here and the line that puts it back.
  uint8_t keep = e->attr.graphic.fillPattern;
  if (IsPlain(e)) e->attr.graphic.fillPattern = 3;
  RectClass(kMsgElementDraw, intptr_t(window), intptr_t(e));
  e->attr.graphic.fillPattern = keep;
}

int16_t PictDraw(WindowRef window, intptr_t parameter) {
  ElementRec* e = reinterpret_cast<ElementRec*>(parameter);
  DrawUnderRect(window, e);
  // In hit testing the solid box just drawn is the whole answer, so the picture is not needed.
  if (IsPlain(e) || !e->data) return 1;
  ElementQuartz q;
  CGRect box;
  if (!BeginTurnedImage(window, e, &q, &box)) return 1;
  SetElementAlpha(window, e, q.context);
  DrawPictureData(q.context, box, e->data);
  EndTurnedImage(&q);
  return 1;
}

// Metafiles and embedded objects: the placeholder picture, opaque and unturned.
int16_t PlaceholderDraw(WindowRef window, intptr_t parameter, int16_t pictureId) {
  ElementRec* e = reinterpret_cast<ElementRec*>(parameter);
  DrawUnderRect(window, e);
  if (IsPlain(e)) return 1;
  // From here on the resource must reach the release at the end, also when the Quartz drawing
  // cannot begin. DrawPictureData works on its own copy, so nothing still reads the handle by
  // then.
  Handle pict = res::Get(res::FourCC("PICT"), pictureId);
  if (!pict) return 1;
  ElementQuartz q;
  if (BeginElementQuartz(window, e, &q)) {
    LargeRect d = e->defining;
    NormalLRect(&d);
    DrawPictureData(q.context, LargeRectToCGRect(window, &d, &q.portRect), pict);
    EndElementQuartz(&q);
  }
  res::Release(pict);
  return 1;
}

int32_t PlaceholderClass(int32_t message, intptr_t object, intptr_t parameter, int16_t pictureId) {
  switch (message) {
    case kMsgElementDraw: return PlaceholderDraw(WindowRef(object), parameter, pictureId);
    // Answered without going on to ElementClass, so the base class never sees this message for
    // metafiles and embedded objects.
    case kMsgSetAllGraphics: return 1;
    case kMsgSizeSetup: return ImageSizeSetup(WindowRef(object), parameter, false);
    default: return ElementClass(message, object, parameter);
  }
}

// The picture as the element's data; fill and line pattern 1 (none), pen width 0.
void SetPictureData(ElementRec* e, Handle copy) {
  // The element takes over the handle; both callers release it from their owner in the same call.
  e->data = copy;
  GraphicElement& g = e->attr.graphic;
  g.fillPattern = 1, g.linePattern = 1, g.penWidth = 0;
}

// A picture element of the rectangle and a copy of the picture.
int16_t NewPictureElement(WindowRef window, Handle* table, Handle pict, const LargeRect& r, uint32_t flags) {
  // The copy is made before the element, so a failed copy leaves no empty element in the table. If
  // the element cannot be made, the owner disposes of the copy.
  mem::OwnedHandle copy(CloneHandle(pict));
  if (!copy) return -1;
  int16_t n = MakeNewElement(window, table, kKindPicture, procs::RefOf(PictClass));
  if (n < 0) return -1;
  ElementRec* e = ElementAt(*table, n);
  e->bounds = e->defining = r;
  e->flags = flags;
  SetPictureData(e, copy.Release());
  return n;
}

}  // namespace

void DrawPictureData(gfx::CGContextRef ctx, CGRect box, Handle pict) {
  int32_t size = pict ? mem::GetSize(pict) : 0;
  if (size <= 0) return;
  Ptr block = mem::NewBlock(size);
  if (!block) return;
  std::memcpy(block, *pict, size_t(size));
  // The provider owns the block from this call on and disposes of it through the callback, so
  // there is no disposal here, not even when the provider is null.
  gfx::CGDataProviderRef provider =
      gfx::CGDataProviderCreateWithData(nullptr, block, size_t(size), DisposeBlockOnRelease);
  if (!provider) return;
  if (gfx::QDPictRef p = gfx::QDPictCreateWithProvider(provider)) {
    gfx::QDPictDrawToCGContext(ctx, box, p);
    gfx::QDPictRelease(p);
  }
  // Drops only this function's reference; it must come on both paths, whether or not the bytes
  // made a picture.
  gfx::CGDataProviderRelease(provider);
}

bool GetPictInfo(Handle pict, int32_t* width, int32_t* height, int32_t* hRes, int32_t* vRes) {
  int32_t size = pict ? mem::GetSize(pict) : 0;
  // Ten bytes are a size word, which is skipped, and the frame as top, left, bottom and right, two
  // bytes each. Shorter data returns with the outputs untouched.
  if (size < 10) return false;
  const uint8_t* b = reinterpret_cast<const uint8_t*>(*pict);
  *height = BigAt(b + 6, 2) - BigAt(b + 2, 2);
  *width = BigAt(b + 8, 2) - BigAt(b + 4, 2);
  *hRes = *vRes = kFixed72;
  // A version 2 picture with the extended header carries its resolutions.
  if (size >= 28 && BigAt(b + 10, 2) == 0x0011 && BigAt(b + 14, 2) == 0x0C00 && BigAt(b + 16, 2) == -2) {
    // Zero or negative resolutions are ignored and leave 72 dpi standing, so MakePictureObject
    // never scales a size down to nothing or below by them.
    int32_t h = BigAt(b + 20, 4), v = BigAt(b + 24, 4);
    if (h > 0) *hRes = h;
    if (v > 0) *vRes = v;
  }
  return *width > 0 && *height > 0;
}

int16_t MakePictureObject(WindowRef window, Handle* table, Handle pict, const Point* drop, int32_t hRes,
                          int32_t vRes, int16_t placeholder) {
  int32_t width = 0, height = 0, pictH = 0, pictV = 0;
  if (!GetPictInfo(pict, &width, &height, &pictH, &pictV)) return 0;
  // The copy is made only when a placeholder is named. If the copy fails or the number names no
  // placeholder, control falls through and a new element is made; an unused copy is disposed of at
  // the end of this block.
  if (mem::OwnedHandle copy{placeholder >= 0 ? CloneHandle(pict) : nullptr}) {
    if (ElementRec* e = FillPlaceholder(*table, placeholder, kKindPicture, procs::RefOf(PictClass))) {
      SetPictureData(e, copy.Release());
      InvalXRect(window, &e->bounds);
      return 1;
    }
  }
  // A frame 600 wide at 72 dpi, pasted with 144 dpi, becomes 600 * 72 / 144 = 300. The product is
  // taken in double because 600 * 4718592 already overflows 32 bits.
  if (hRes > 0) width = int32_t(std::lround(double(width) * pictH / hRes));
  if (vRes > 0) height = int32_t(std::lround(double(height) * pictV / vRes));
  // Collects the halvings of the height so that the width shrinks by the same factor: 2000 by 3000
  // goes through 1500 to 750 high, the divisor is 4 and the width 500.
  int32_t divisor = 1;
  while (height > kMaxHeight) height /= 2, divisor *= 2;
  width /= divisor;
  LargeRect r;
  // Large coordinates have 256 units to the point; the height is passed before the width.
  SetLRect(&r, 0, 0, height * 256, width * 256);
  PlaceImageRect(window, &r, drop);
  int16_t n = NewPictureElement(window, table, pict, r, kElemSelected);
  if (n < 0) return 0;
  InvalXRect(window, &r);
  return 1;
}

int16_t MakePicObjectTable(WindowRef window, Handle pict, Handle* out) {
  *out = nullptr;
  int32_t width = 0, height = 0, h = 0, v = 0;
  if (!GetPictInfo(pict, &width, &height, &h, &v)) return 0;
  Handle table = nullptr;
  if (!MakeNewElemTable(&table)) return 0;
  // Owns the new table until it is handed out, so a failure to add the picture disposes of it.
  mem::Owned<Handle> owned(table, &DisposeElemTable);
  LargeRect r;
  SetLRect(&r, 0, 0, height * 256, width * 256);
  // Flags of 0 leave the element unselected, unlike the one MakePictureObject makes.
  if (NewPictureElement(window, &table, pict, r, 0) < 0) return 0;
  *out = owned.Release();
  return 1;
}

int32_t PictClass(int32_t message, intptr_t object, intptr_t parameter) {
  switch (message) {
    case kMsgElementDraw: return PictDraw(WindowRef(object), parameter);
    case kMsgSizeSetup: {
      // The picture goes on whatever the base class's size setup answered.
      ImageSizeSetup(WindowRef(object), parameter, false);
      return 1;
    }
    case kMsgCanFlip: return 0;
    default: return ElementClass(message, object, parameter);
  }
}

int32_t MetaFileClass(int32_t message, intptr_t object, intptr_t parameter) {
  return PlaceholderClass(message, object, parameter, kMetaFilePicture);
}

int32_t OLEClass(int32_t message, intptr_t object, intptr_t parameter) {
  return PlaceholderClass(message, object, parameter, kOLEPicture);
}
