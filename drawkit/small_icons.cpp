// Small icons, menu arrows and drawn buttons. See small_icons.h.
#include "drawkit/small_icons.h"

#include <algorithm>

#include "drawkit/colors.h"
#include "platform/events/events.h"
#include "platform/events/input.h"
#include "platform/graphics/gworld.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "platform/menus/menu_defs.h"
#include "platform/resources/resources.h"
#include "platform/windows/windows.h"

// Paints one-bit pictures into the current port: the bits become a region, the region is painted
// into a shared scratch port, and CopyBits moves the result across. The 'SICN' routines hand over
// the transfer mode through the port's pen, set just before the plot reads it back, while icons
// and arrows pass it directly. The button tracker swaps between two looks of one picture as the
// mouse crosses the button's edge, and resets colours and pen when it ends.
gfx::Port thePixMapHDL = nullptr;

namespace {

constexpr ResType kSICNType = FourCC("SICN");
constexpr ResType kIconType = FourCC("ICN#");

const uint16_t kUpArrow[16] = {0, 0, 0, 0, 0, 0x0200, 0x0700, 0x0F80, 0x1FC0, 0x3FE0, 0x7FF0, 0, 0, 0, 0, 0};
const uint16_t kDownArrow[16] = {0, 0, 0, 0, 0, 0x7FF0, 0x3FE0, 0x1FC0, 0x0F80, 0x0700, 0x0200, 0, 0, 0, 0, 0};

// The one-bit scratch world that images are drawn into before the copy.
gfx::Port Scratch() {
  // Kept between calls and made again whenever IsPort rejects it. The 32 x 32 size fits the
  // largest image, an 'ICN#'.
  static gfx::Port scratch = nullptr;
  if (!gfx::IsPort(scratch)) scratch = gfx::NewPort(32, 32, 1);
  return scratch;
}

// Copies the width x height top-left pixels of a one-bit image to where, in
// the transfer mode.
void CopyImage(const uint8_t* bits, int rowBytes, int size, Point where, int width, int height, int mode) {
  // The caller's port must be read before the scratch becomes current, since it is both the copy's
  // target and the port to put back.
  gfx::Port dst = gfx::GetPort();
  gfx::Port src = Scratch();
  if (!dst || !src) return;
  gfx::SetPort(src);
  Rect all{0, 0, int16_t(size), int16_t(size)};
  // The scratch still holds the previous image, which would show through the unset bits of this
  // one.
  gfx::EraseRect(all);
  {
    const gfx::OwnedRgn rgn = gfx::NewOwnedRgn();
    gfx::BitMap map{bits, rowBytes, all};
    if (gfx::BitMapToRegion(rgn.Get(), map) == 0) {
      gfx::PenNormal();
      gfx::PaintRgn(rgn.Get());
    }
  }
  gfx::SetPort(dst);
  Rect from{0, 0, int16_t(height), int16_t(width)};
  Rect to{where.v, where.h, int16_t(where.v + height), int16_t(where.h + width)};
  gfx::CopyBits(src, dst, from, to, mode);
}

int PenModeNow() {
  gfx::PenState pen;
  gfx::GetPenState(&pen);
  return pen.pnMode;
}

// Plots part of a 'SICN' item in the pen's mode.
void PlotPart(int16_t id, int16_t item, Point where, int width, int height) {
  if (item < 1) return;
  Handle h = res::Get(kSICNType, id);
  if (!h) return;
  // Items count from 1: item 2 needs a resource of at least 64 bytes and starts at byte 32.
  if (mem::GetSize(h) >= int32_t(item) * kSICNItemSize) {
    int8_t state = mem::GetState(h);
    // CopyImage works from a raw pointer into the block, so the block must stay put until it
    // returns. SetState then restores the lock state found on entry.
    mem::Lock(h);
    CopyImage(reinterpret_cast<const uint8_t*>(*h) + (item - 1) * kSICNItemSize, 2, 16, where, width, height,
              PenModeNow());
    mem::SetState(h, state);
  }
}

void ArrowBits(const uint16_t rows[16], uint8_t out[32]) {
  // Bitmap rows store the leftmost pixels in the first byte, so the high byte goes first: 0x7FF0
  // becomes 0x7F, 0xF0.
  for (int i = 0; i < 16; ++i) out[2 * i] = uint8_t(rows[i] >> 8), out[2 * i + 1] = uint8_t(rows[i]);
}

}  // namespace

void PlotSICN(int16_t id, int16_t item, Point where) { PlotPart(id, item, where, 16, 16); }

void DrawIndSICN(int16_t id, Point where, int16_t item) {
  gfx::PenMode(gfx::srcOr);
  PlotSICN(id, item, where);
}

void DrawIndSICNForMDEFs(int16_t id, Point where, int16_t item) { DrawIndSICN(id, where, item); }

void DrawSICN(int16_t id, Point where, int16_t normal) {
  // Item 2 serves as the mask and must go first: it lays an even ground, white when normal and
  // black otherwise, on which the inverting item 1 shows black or white. The pen is left in
  // srcXor.
  gfx::PenMode(normal ? gfx::srcBic : gfx::srcOr);
  PlotSICN(id, 2, where);
  gfx::PenMode(gfx::srcXor);
  PlotSICN(id, 1, where);
}

void PlotTinySICN(int16_t id, int16_t item, Point where, int16_t height, int16_t width) {
  // PlotPart takes the width first, so the two are exchanged here. A negative size becomes 0, and
  // 20 becomes 16.
  PlotPart(id, item, where, std::clamp<int>(width, 0, 16), std::clamp<int>(height, 0, 16));
}

void DrawIcon(int16_t id, Point where, int16_t pressed) {
  Handle h = res::Get(kIconType, id);
  if (!h || mem::GetSize(h) < kIconSize) return;
  int8_t state = mem::GetState(h);
  mem::Lock(h);
  const uint8_t* bits = reinterpret_cast<const uint8_t*>(*h);
  // The mask, the second 128 bytes, must be drawn before the image, which inverts whatever lies
  // under it.
  CopyImage(bits + 128, 4, 32, where, 32, 32, pressed ? gfx::srcBic : gfx::srcOr);
  CopyImage(bits, 4, 32, where, 32, 32, gfx::srcXor);
  mem::SetState(h, state);
}

void DrawMenuArrow(int16_t up, Point where) {
  // srcOr only adds black, so an arrow drawn here earlier would remain visible without this.
  MenuEraseRect(Rect{where.v, where.h, int16_t(where.v + 16), int16_t(where.h + 16)});
  uint8_t bits[32];
  ArrowBits(up ? kUpArrow : kDownArrow, bits);
  CopyImage(bits, 2, 16, where, 16, 16, gfx::srcOr);
  gfx::PenNormal();
}

void InstallMenuArrows() {
  menus::SetMenuArrowProc([](bool up, Point where) { DrawMenuArrow(up ? 1 : 0, where); });
}

gfx::Port GetBitMap(const OffWorldRec* record) {
  thePixMapHDL = record ? record->world : nullptr;
  return thePixMapHDL;
}

int16_t LMGetKeyThresh() { return 24; }

bool FakeSICNButton(Point start, const Rect* button, int16_t id, SICNButtonAction action, int16_t argument) {
  if (!gfx::PtInRect(start, *button)) return false;
  const Point corner{button->top, button->left};
  bool pressed = false, acted = false;
  uint32_t firstTick = 0, lastRepeat = 0;
  while (ev::StillDown()) {
    Point mouse;
    win::GetMouse(&mouse);
    const bool inside = gfx::PtInRect(mouse, *button);
    if (inside != pressed) {
      DrawSICN(id, corner, inside ? 0 : 1);
      pressed = inside;
    }
    if (inside && action) {
      const uint32_t now = ev::TickCount();
      // The delay counts from the first run and does not restart when the mouse leaves and
      // returns. With a first run at tick 100 and the mouse kept inside, the next can come at 124
      // and the one after at 140.
      if (!acted) {
        action(argument);
        acted = true;
        firstTick = lastRepeat = now;
      } else if (now - firstTick >= uint32_t(LMGetKeyThresh()) && now - lastRepeat > 15) {
        action(argument);
        lastRepeat = now;
      }
    }
    // Let a tick pass (and the backend's events arrive) before the next
    // poll, waiting for an event that never comes.
    static const ev::EventTypeSpec kNothing = {FourCC("qpnv"), 0};
    ev::EventRef e = nullptr;
    ev::ReceiveNextEvent(1, &kNothing, 1.0 / 60.0, false, &e);
  }
  // Still set only if the last poll found the mouse inside, so the normal look is owed exactly
  // when the answer is true.
  if (pressed) DrawSICN(id, corner, 1);
  ColorNormal(nullptr);
  gfx::PenNormal();
  return pressed;
}
