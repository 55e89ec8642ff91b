// The picture-shaped window definition: the kept mask region and frame
// image, and the window's regions, hit test and drawing.
#include "ui/dialogs/window_definition.h"

#include <string>

#include "platform/cf/bundle.h"
#include "platform/graphics/gworld.h"
#include "platform/graphics/region.h"
#include "platform/graphics/surface.h"

namespace {

// Gives a window the outline of one picture and the face of another. The window manager's messages
// arrive in myWindowDef, which answers hit tests and region requests from the mask region and draw
// messages from the frame image. Both pictures are loaded lazily and cached in file-level
// variables shared by all windows using this definition, so their numbers have to be set before
// the first message that needs them.
constexpr int16_t kRim = 10;
enum : int16_t { kGetFeatures = 7, kDrawInCurrentPort = 11 };

int16_t mPictureID = 450, mMaskPictureID = 451;
gfx::Port frameWorld;
gfx::Surface* frameImage = nullptr;
Rect frameRect{0, 0, 0, 0};
RgnHandle maskRgn;
Rect maskRect{0, 0, 0, 0};

gfx::Surface* LoadPicture(int16_t id) {
  std::string path = bundle::ResourcePath("picture-" + std::to_string(id), "png");
  return path.empty() ? nullptr : gfx::ReadSurfacePNG(path.c_str());
}

// The mask's shape, made on first use: its pixels that are not white, inset
// by one pixel.
void EnsureMask() {
  // The region is created before the picture is read, so a picture that can't be read is tried
  // just once and leaves the shape empty.
  if (maskRgn) return;
  maskRgn = gfx::NewRgn();
  gfx::Surface* image = LoadPicture(mMaskPictureID);
  if (!image) return;
  int w = 0, h = 0;
  gfx::GetImageSize(image, &w, &h);
  maskRect = Rect{0, 0, int16_t(h), int16_t(w)};
  gfx::ImageInkToRegion(maskRgn, image);
  gfx::InsetRgn(maskRgn, 1, 1);
  gfx::ReleaseSurface(image);
}

void StructureRegion(WindowRef w, RgnHandle out) {
  EnsureMask();
  // Works on a copy, because the cached mask has to stay at its own origin for the next call; only
  // the copy is moved to the port's top-left.
  gfx::CopyRgn(maskRgn, out);
  Rect port = win::GetWindowPortBounds(w);
  gfx::OffsetRgn(out, port.left - maskRect.left, port.top - maskRect.top);
}

void ContentRegion(WindowRef w, RgnHandle out) {
  if (win::IsWindowCollapsed(w)) {
    gfx::SetEmptyRgn(out);
    return;
  }
  StructureRegion(w, out);
  gfx::InsetRgn(out, kRim, kRim);
}

void DrawFrame(WindowRef w) {
  if (!frameImage) {
    // Unlike the mask, a frame that fails to load is tried again at the next draw. Once loaded,
    // the surface is kept, since frameWorld is a port onto it.
    frameImage = LoadPicture(mPictureID);
    if (!frameImage) return;
    int fw = 0, fh = 0;
    gfx::GetImageSize(frameImage, &fw, &fh);
    frameRect = Rect{0, 0, int16_t(fh), int16_t(fw)};
    frameWorld = gfx::NewPortForSurface(frameImage, fw, fh);
  }
  Rect bounds = win::GetWindowPortBounds(w);
  int16_t width = int16_t(bounds.right - bounds.left), height = int16_t(bounds.bottom - bounds.top);
  int16_t fw = int16_t(frameRect.right - frameRect.left), fh = int16_t(frameRect.bottom - frameRect.top);
  // Centres the frame in the port: a 380 by 280 frame in a 400 by 300 port starts at left 10, top
  // 10. A frame larger than the port gets negative offsets and is cut evenly at both sides.
  Rect dst{int16_t((height - fh) / 2), int16_t((width - fw) / 2), 0, 0};
  dst.bottom = int16_t(dst.top + fh);
  dst.right = int16_t(dst.left + fw);
  // The frame covers the rim too: the whole port is drawn, not just the
  // content the port's visible region holds.
  gfx::Port port = win::GetWindowPort(w);
  const gfx::OwnedRgn visible = gfx::NewOwnedRgn(), whole = gfx::NewOwnedRgn();
  gfx::GetPortVisibleRegion(port, visible.Get());
  gfx::RectRgn(whole.Get(), gfx::GetPortBounds(port));
  gfx::SetPortVisibleRegion(port, whole.Get());
  gfx::CopyBits(frameWorld, port, frameRect, dst, gfx::srcCopy);
  gfx::SetPortVisibleRegion(port, visible.Get());
}

}  // namespace

// Has no effect once the frame image has been loaded, because DrawFrame then uses the cached one.
void SetPictureID(int16_t id) { mPictureID = id; }
void SetMaskPictureID(int16_t id) { mMaskPictureID = id; }

int32_t myWindowDef(int16_t, WindowRef window, int16_t message, intptr_t parameter) {
  switch (message) {
    case win::kWDefDraw: case kDrawInCurrentPort:
      if (win::IsWindowVisible(window) && parameter == 0) DrawFrame(window);
      return 0;
    case win::kWDefHit: {
      // The point is packed with v in the high 16 bits and h in the low 16: 0x00640032 is v 100, h
      // 50. The casts to int16_t keep negative coordinates negative.
      Point p{int16_t(uint32_t(parameter) >> 16), int16_t(uint32_t(parameter) & 0xFFFF)};
      const gfx::OwnedRgn hit = gfx::NewOwnedRgn();
      // Content is tested first because the structure region contains it too; a point found only
      // in the structure lies on the rim and drags. A collapsed window has no content, so its
      // whole shape drags.
      ContentRegion(window, hit.Get());
      if (gfx::PtInRgn(p, hit.Get())) return win::kWDefInContent;
      StructureRegion(window, hit.Get());
      return gfx::PtInRgn(p, hit.Get()) ? win::kWDefInDrag : win::kWDefNoHit;
    }
    case kGetFeatures: return 1;
    case win::kWDefGetRegion: {
      auto* request = reinterpret_cast<win::WindowDefRegion*>(parameter);
      if (!request) return 0;
      switch (request->regionCode) {
        case win::kStructureRgn: StructureRegion(window, request->region); return 0;
        case win::kContentRgn: ContentRegion(window, request->region); return 0;
        case win::kUpdateRgn: return 0;
        case win::kDragRgn: {
          // The drag region is the structure less the content, which leaves the rim. The content
          // needs a region of its own, as request->region holds the structure until the
          // subtraction.
          const gfx::OwnedRgn content = gfx::NewOwnedRgn();
          ContentRegion(window, content.Get());
          StructureRegion(window, request->region);
          gfx::DiffRgn(request->region, content.Get(), request->region);
          return 0;
        }
        case win::kTitleBarRgn: case win::kTitleTextRgn: case win::kCloseBoxRgn: case win::kZoomBoxRgn:
        case win::kGrowRgn: case win::kCollapseBoxRgn:
          // The shape has none of these parts, so the request succeeds with an empty region;
          // unknown codes get an error instead.
          gfx::SetEmptyRgn(request->region);
          return 0;
        default: return win::kErrWindowRegionCodeInvalid;
      }
    }
    default: return 0;
  }
}
