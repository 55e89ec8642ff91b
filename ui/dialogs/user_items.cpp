// Drawing of dialog user items by item number (see user_items.h).
#include "ui/dialogs/user_items.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "platform/memory/fourcc.h"
#include "platform/resources/resources.h"
#include "platform/text/port_text.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/dialogs/dialog_run.h"

namespace {

constexpr int kPopUpHeight = 16;
constexpr int kArrowPart = 18;
constexpr int kTriangleWidth = 10, kTriangleHeight = 5;

// The rectangle of the dialog window's item (by magnitude); false when the
// window is no dialog or has no such item.
bool ItemRect(WindowRef window, int16_t item, Rect* r) {
  DialogItemListH list = DialogItemsOf(window);
  const DialogItem* it = list ? ItemOf(list, int16_t(std::abs(int(item)))) : nullptr;
  if (!it) return false;
  *r = it->rect;
  return true;
}

// Draws on the window's port for as long as it lives, then puts the port
// that was current back.
class WindowPort {
 public:
  explicit WindowPort(WindowRef window) : saved_(gfx::GetPort()) { gfx::SetPort(win::GetWindowPort(window)); }
  ~WindowPort() { gfx::SetPort(saved_); }
  WindowPort(const WindowPort&) = delete;
  WindowPort& operator=(const WindowPort&) = delete;

 private:
  gfx::Port saved_;
};

// The clip of the current port narrowed to a rectangle while this lives.
class ClipTo {
 public:
  explicit ClipTo(const Rect& r) : saved_(gfx::NewOwnedRgn()) {
    gfx::GetClip(saved_.Get());
    const gfx::OwnedRgn narrowed = gfx::NewOwnedRgn();
    gfx::RectRgn(narrowed.Get(), r);
    gfx::SectRgn(narrowed.Get(), saved_.Get(), narrowed.Get());
    gfx::SetClip(narrowed.Get());
  }
  ~ClipTo() { gfx::SetClip(saved_.Get()); }
  ClipTo(const ClipTo&) = delete;
  ClipTo& operator=(const ClipTo&) = delete;

 private:
  gfx::OwnedRgn saved_;
};

// The pop-up box in r: 16 high from r's bottom, grown by 1, erased, framed
// and shadowed. The framed box.
Rect DrawPopUpBox(Rect r) {
  r.top = int16_t(r.bottom - kPopUpHeight);
  gfx::InsetRect(&r, -1, -1);
  gfx::EraseRect(r);
  gfx::FrameRect(r);
  gfx::MoveTo(r.left + 1, r.bottom);
  gfx::LineTo(r.right, r.bottom);
  gfx::LineTo(r.right, r.top + 1);
  return r;
}

// The picture given, or the resource read (and so to be released).
gfx::PicHandle PictureFor(gfx::PicHandle picture, int16_t number, bool* read) {
  *read = false;
  if (picture) return picture;
  gfx::PicHandle loaded = gfx::PicHandle(res::Get(FourCC("PICT"), number));
  *read = loaded != gfx::PicHandle();
  return loaded;
}

}  // namespace

void DrawEmptyPopUpUserItem(WindowRef window, int16_t item) {
  Rect r{};
  if (!ItemRect(window, item, &r)) return;
  WindowPort port(window);
  DrawPopUpBox(r);
}

void DrawPopUpUserItem(WindowRef window, const Rect& rect, const uint8_t* text, int16_t number) {
  if (!window) return;
  WindowPort port(window);
  const Rect box = DrawPopUpBox(rect);
  char shown[300];
  const int length = text ? text[0] : 0;
  const char* body = text ? reinterpret_cast<const char*>(text + 1) : "";
  if (number) std::snprintf(shown, sizeof shown, "%d:  %.*s", number, length, body);
  else std::snprintf(shown, sizeof shown, "%.*s", length, body);
  uint8_t line[256];
  const size_t n = std::strlen(shown) > 255 ? 255 : std::strlen(shown);
  line[0] = uint8_t(n);
  std::memcpy(line + 1, shown, n);
  txt::QDFontInfo info{};
  txt::GetFontInfo(&info);
  const Rect textArea{box.top, box.left, box.bottom, int16_t(box.right - kArrowPart)};
  {
    ClipTo clip(textArea);
    gfx::MoveTo(box.left + info.ascent / 2, box.bottom - info.descent - info.leading - 1);
    txt::DrawString(line);
  }
  // The arrow part: its left edge, and the triangle centred in it.
  gfx::MoveTo(box.right - kArrowPart, box.top);
  gfx::LineTo(box.right - kArrowPart, box.bottom - 1);
  const int left = box.right - kArrowPart + (kArrowPart - kTriangleWidth) / 2;
  const int top = (box.top + box.bottom - kTriangleHeight) / 2;
  gfx::PolyHandle triangle = gfx::OpenPoly();
  gfx::MoveTo(left, top);
  gfx::LineTo(left + kTriangleWidth, top);
  gfx::LineTo(left + kTriangleWidth / 2, top + kTriangleHeight);
  gfx::LineTo(left, top);
  gfx::ClosePoly();
  if (triangle) {
    gfx::PaintPoly(triangle);
    gfx::KillPoly(triangle);
  }
}

void DrawDialogPICT(WindowRef window, int16_t item, gfx::PicHandle picture, int16_t pictureNumber, bool frame) {
  Rect r{};
  if (!ItemRect(window, item, &r)) return;
  bool read = false;
  gfx::PicHandle pict = PictureFor(picture, pictureNumber, &read);
  WindowPort port(window);
  if (pict) gfx::DrawPicture(pict, r);
  if (frame) gfx::FrameRect(r);
  if (read) res::Release(Handle(pict));
}

void DrawClippedDialogPICT(WindowRef window, int16_t item, gfx::PicHandle picture, int16_t pictureNumber, bool frame) {
  Rect r{};
  if (!ItemRect(window, item, &r)) return;
  bool read = false;
  gfx::PicHandle pict = PictureFor(picture, pictureNumber, &read);
  WindowPort port(window);
  if (pict) {
    Rect own = gfx::GetPictureFrame(pict);
    gfx::OffsetRect(&own, r.left - own.left, r.top - own.top);
    ClipTo clip(r);
    gfx::DrawPicture(pict, own);
  }
  if (frame) gfx::FrameRect(r);
  if (read) res::Release(Handle(pict));
}
