// Icon pop-up menus of the option dialogs (see icon_popups.h).
#include "chart/dialogs/icon_popups.h"

#include "chart/dialogs/chart_option_controls.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "platform/resources/resources.h"

namespace {
// Draws black-and-white icons as the rows of pop-up menus. InstallOrgFrameMenu hands a draw and a
// size procedure to the scrolling menu; the draw procedure works out the icon from the menu ID and
// item number, centres it and paints it through DrawICN.
constexpr ResType kIconType = FourCC("ICN#");
constexpr int32_t kIconImageBytes = 128;   // 32 rows of 4 bytes; the mask follows
constexpr int16_t kIconSide = 32;
constexpr int16_t kItemSide = 36;
}  // namespace

int16_t DrawICN(int16_t iconID, Point topLeft, Rect* outRect) {
  Handle h = res::Get(kIconType, iconID);
  // The size test keeps the bitmap read below within the resource.
  if (!h || mem::GetSize(h) < kIconImageBytes) return 1;
  // The bitmap points straight into the handle's block, so the block is locked while the region is
  // built; the saved state is put back afterwards, which keeps an earlier lock in force.
  int8_t state = mem::GetState(h);
  mem::Lock(h);
  // Transparent: only the set bits are painted.
  {
    const gfx::OwnedRgn rgn = gfx::NewOwnedRgn();
    gfx::BitMap bits{reinterpret_cast<const uint8_t*>(*h), 4, Rect{0, 0, kIconSide, kIconSide}};
    if (gfx::BitMapToRegion(rgn.Get(), bits) == 0) {
      gfx::OffsetRgn(rgn.Get(), topLeft.h, topLeft.v);
      gfx::PaintRgn(rgn.Get());
    }
  }
  mem::SetState(h, state);
  Rect r{topLeft.v, topLeft.h, int16_t(topLeft.v + kIconSide), int16_t(topLeft.h + kIconSide)};
  if (outRect) *outRect = r;
  return 1;
}

int16_t OrgFrameIcon(MenuRef menu, int16_t item) {
  int16_t id = menus::GetMenuID(menu);
  int16_t base = id == 90 ? 4000 : id == 91 ? 4010 : id == 92 ? 4040 : 4020;
  // Items count from 1: item 3 of menu 91 gives 4010 + 3 - 1 = 4012.
  return int16_t(base + item - 1);
}

void DrawOrgFrameItem(MenuRef menu, const Rect* itemRect, int16_t item, intptr_t) {
  int16_t height = int16_t(itemRect->bottom - itemRect->top), width = int16_t(itemRect->right - itemRect->left);
  // A 36-pixel row leaves a margin of (36 - 32) / 2 = 2.
  Point topLeft{int16_t(itemRect->top + (height - kIconSide) / 2), int16_t(itemRect->left + (width - kIconSide) / 2)};
  Rect covered;
  DrawICN(OrgFrameIcon(menu, item), topLeft, &covered);
}

void GetOrgFrameMenuSize(MenuRef menu, int16_t* count, int16_t* width, int16_t* height) {
  int16_t id = menus::GetMenuID(menu);
  *count = (id == 90 || id == 91) ? 4 : 6;
  *width = kItemSide;
  *height = kItemSide;
}

MenuTypeHandle InstallOrgFrameMenu(MenuRef menu) {
  return MakeScrollableMenu(menu, DrawOrgFrameItem, GetOrgFrameMenuSize, GeneralEnableItem);
}
