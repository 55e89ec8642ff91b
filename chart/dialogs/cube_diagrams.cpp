// The cube pictures and the ticks pop-up (see cube_diagrams.h).
#include "chart/dialogs/cube_diagrams.h"

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/chart_option_controls.h"
#include "chart/dialogs/dialog_menus.h"
#include "chart/engine/format_list.h"
#include "chart/engine/options_3d.h"
#include "chart/kinds/3d/dialog_lines.h"
#include "chart/kinds/3d/tick_label_lines.h"
#include "drawkit/small_icons.h"
#include "foundation/dispatch.h"
#include "foundation/messages.h"
#include "foundation/uitools.h"
#include "platform/controls/controls.h"
#include "platform/graphics/quickdraw.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/item_drawing.h"
#include "ui/dialogs/popup_items.h"

// Draws a wire cube in the chart's current 3-D view, as a diagram of its faces and as the entries
// of a pop-up menu, and draws a second pop-up of tick icons. ProjectCube reads the 3-D options and
// leaves the projected corners in stc_theCubeStuff, which both cube pictures draw from, so the
// matching Init function must succeed before anything is drawn. The state holds one projection at
// a time: the diagram uses its corners as they are, while menu entries shift them to the entry's
// place. The menu drawing also reads gl_currentOrientation each time to pick the axis.
tDialogLines3d stc_theCubeStuff{};
// Pen widths in pixels for ordinary and picked lines; the diagram and the tick-line entries use
// the same pair.
int16_t normalSize = 1, selectedSize = 2;
// The face drawn heavier, 1 to 6. At 0 no face is picked and all six are drawn black rather than
// grey.
int16_t gl_backplaneToHighlight = 0;

// Neighbours in a row share an edge of the cube, and so do the last and the first. Row 1, for
// example, runs 3-0, 0-2, 2-6, 6-3. Reordering corners within a row could draw diagonals across
// the face.
const int16_t kCubeFaces[6][4] = {{3, 0, 2, 6}, {3, 0, 1, 5}, {0, 2, 7, 1}, {6, 2, 7, 4}, {4, 7, 1, 5}, {3, 6, 4, 5}};

namespace {

constexpr int16_t kEntrySize = 70, kEntryInset = 5;
constexpr int16_t kTicksEntryWidth = 36, kTicksEntryHeight = 24, kSICNSize = 16;
const RGBColor kBlack{0, 0, 0}, kGrey{0x8000, 0x8000, 0x8000};

// The projection fields of the 3-D options into the cube state, the corners
// projected: 1, or 0 (a failed projection reported).
int16_t ProjectCube(const Rect& rect) {
  tOptions3d o{};
  if (GetFormat(kOptions3dItem, 0, 0, &o, sizeof o) > 0) return 0;
  tDialogLines3d& c = stc_theCubeStuff;
  // The corners come out in the coordinates of this rectangle, and DrawTickLineEntry later
  // subtracts its top and left to move them elsewhere.
  c.rect = rect;
  c.fraction[0].set(o.centreFraction.x);
  c.fraction[1].set(o.centreFraction.y);
  c.fraction[2].set(o.centreFraction.z);
  c.perspective = o.perspective;
  c.turn = o.turn;
  c.tilt = o.tilt;
  if (Get3dDialogLines(&c) != 0) {
    ShowError(kProjectionFailed, 0);
    return 0;
  }
  return 1;
}

// Offsets are given vertical first, in the order of Point's own fields.
Point Corner(int16_t n, int16_t dv = 0, int16_t dh = 0) {
  const Point p = stc_theCubeStuff.corners[n];
  return Point{int16_t(p.v + dv), int16_t(p.h + dh)};
}

void Line(Point a, Point b) {
  gfx::MoveTo(a.h, a.v);
  gfx::LineTo(b.h, b.v);
}

void Outline(const int16_t corners[4], int16_t dv = 0, int16_t dh = 0) {
  // The remainder brings the last corner back to the first, which closes the outline.
  for (int i = 0; i < 4; i++) Line(Corner(corners[i], dv, dh), Corner(corners[(i + 1) % 4], dv, dh));
}

// An entry of the tick-line pop-up: the four edges along the axis, the
// entry's own heavier, then the two faces they join.
void DrawTickLineEntry(const Rect* rect, int16_t entry, const int16_t edges[4][2], const int16_t faces[2][4]) {
  if (!rect) return;
  gfx::PenState pen;
  gfx::GetPenState(&pen);
  gfx::PenNormal();
  // Moves the cube from where it was projected to this entry. With the projection at top 5 and an
  // entry at top 140, dv is 140 + 5 - 5 = 140, so a corner at v 20 is drawn at 160.
  const int16_t dv = int16_t(rect->top + kEntryInset - stc_theCubeStuff.rect.top);
  const int16_t dh = int16_t(rect->left + kEntryInset - stc_theCubeStuff.rect.left);
  // Entries count from 1 and the edge table from 0. An entry outside 1 to 4 leaves all four edges
  // thin.
  for (int16_t e = 1; e <= 4; e++) {
    const int16_t size = e == entry ? selectedSize : normalSize;
    gfx::PenSize(size, size);
    Line(Corner(edges[e - 1][0], dv, dh), Corner(edges[e - 1][1], dv, dh));
  }
  // Back to the thin pen before the faces. The four edges and the two outlines together make the
  // cube's twelve edges, each drawn once, so the heavy edge is not drawn over.
  gfx::PenSize(normalSize, normalSize);
  Outline(faces[0], dv, dh);
  Outline(faces[1], dv, dh);
  gfx::SetPenState(pen);
}

}  // namespace

// --- the back-plane diagram --------------------------------------------------------

int16_t InitBackPlaneDrawing(DialogItemListH items, int16_t diagramItem) {
  const DialogItem* it = ItemOf(items, diagramItem);
  if (!it) return 0;
  return ProjectCube(it->rect);
}

void DrawBackPlanesDiagram(DialogItemListH items, int16_t diagramItem, const Rect* update) {
  const DialogItem* it = ItemOf(items, diagramItem);
  if (!it || (it->flags & kItemHidden) || (update && !Intersect(it->rect, *update))) return;
  gfx::PenState pen;
  gfx::GetPenState(&pen);
  gfx::PenNormal();
  gfx::EraseRect(it->rect);
  // Each edge belongs to two faces and is drawn twice, so the later face's colour lies on top.
  // With a face highlighted, changing this order changes which shared edges look black or grey.
  for (int16_t face : {2, 4, 5, 1, 6, 3}) {
    const bool heavy = face == gl_backplaneToHighlight;
    const int16_t size = heavy ? selectedSize : normalSize;
    gfx::PenSize(size, size);
    gfx::RGBForeColor(heavy || gl_backplaneToHighlight == 0 ? kBlack : kGrey);
    Outline(kCubeFaces[face - 1]);
  }
  // A pen state holds no colour, so the foreground is set back to black separately.
  gfx::RGBForeColor(kBlack);
  gfx::SetPenState(pen);
}

int16_t BackPlanesCheckboxClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  constexpr int16_t kDiagram = 8;
  WindowRef window = (*items)->window;
  gfx::Port saved = gfx::GetPort();
  // This draws straight away instead of waiting for an update, so the window's port has to be
  // current first.
  if (window) gfx::SetPort(win::GetWindowPort(window));
  // Checkbox items 9 to 14 become faces 1 to 6.
  gl_backplaneToHighlight = int16_t(item - kDiagram);
  DrawBackPlanesDiagram(items, kDiagram, nullptr);
  // Tracking lasts until the mouse button is released, which keeps the face highlighted for as
  // long as the press. The reset must therefore come after it. Without a click record or a
  // control, the highlight is drawn and taken off at once.
  if (const DialogItem* it = ItemOf(items, item); it && it->control && click)
    ctl::TrackControl(it->control, Point{int16_t(click->where.v), int16_t(click->where.h)}, ProcRef());
  gl_backplaneToHighlight = 0;
  DrawBackPlanesDiagram(items, kDiagram, nullptr);
  gfx::SetPort(saved);
  return 1;
}

// --- the tick-line pop-up ------------------------------------------------------------

int16_t InitTickLineSelectionDrawing(DialogItemListH, int16_t) {
  // The cube is projected once into a 60 by 60 square, 5 pixels in from each side of a 70 by 70
  // entry, and reused for all four entries. This replaces any projection made for the back-plane
  // diagram, which needs its own Init again before its next drawing.
  return ProjectCube(Rect{kEntryInset, kEntryInset, kEntrySize - kEntryInset, kEntrySize - kEntryInset});
}

int16_t TicklineMenuInit(DialogItemListH items, int16_t item) {
  // Clears a menu left from an earlier dialog, so that two menus never share the id.
  RemoveTicklineMenu();
  MenuRef menu = menus::NewMenu(kTickLineMenu, "");
  if (!menu) return 0;
  // The blanks only give the menu its four items, since DrawTicklineMenu paints the pictures.
  // Their number must match the count in GetTicklineMenuSize.
  for (int i = 0; i < 4; i++) menus::AppendMenuItem(menu, " ");
  InstallTicklineMenu(menu);
  menus::InsertMenu(menu, menus::kInsertHierarchicalMenu);
  AttachPopupMenu(items, item, menu);
  return 1;
}

void RemoveTicklineMenu() {
  MenuRef menu = menus::GetMenuHandle(kTickLineMenu);
  if (!menu) return;
  // The custom record is found through the menu, so it has to go before the menu itself is
  // disposed of.
  if (MenuTypeHandle record = Find_MyMenu(menu)) Remove_MyMenu(record);
  menus::DeleteMenu(kTickLineMenu);
  menus::DisposeMenu(menu);
}

MenuTypeHandle InstallTicklineMenu(MenuRef menu) {
  return MakeScrollableMenu(menu, DrawTicklineMenu, GetTicklineMenuSize, GeneralEnableItem);
}

void GetTicklineMenuSize(MenuRef, int16_t* count, int16_t* width, int16_t* height) {
  if (count) *count = 4;
  if (width) *width = kEntrySize;
  if (height) *height = kEntrySize;
}

void DrawTicklineMenu(MenuRef, const Rect* rect, int16_t entry, intptr_t) {
  switch (gl_currentOrientation) {
    case 5: DrawTickLineSelectionItemUD(rect, entry); break;
    case 3: DrawTickLineSelectionItemEW(rect, entry); break;
    default: DrawTickLineSelectionItemNS(rect, entry); break;
  }
}

void DrawTickLineSelectionItemUD(const Rect* rect, int16_t entry) {
  // The row order decides which edge a menu entry stands for: entry 1 thickens edge 3-0 and entry
  // 4 edge 4-7. The faces below are the two ends that these edges join.
  static const int16_t edges[4][2] = {{3, 0}, {6, 2}, {5, 1}, {4, 7}};
  static const int16_t faces[2][4] = {{3, 6, 4, 5}, {0, 2, 7, 1}};
  DrawTickLineEntry(rect, entry, edges, faces);
}

void DrawTickLineSelectionItemEW(const Rect* rect, int16_t entry) {
  static const int16_t edges[4][2] = {{0, 1}, {3, 5}, {2, 7}, {6, 4}};
  static const int16_t faces[2][4] = {{1, 7, 4, 5}, {0, 2, 6, 3}};
  DrawTickLineEntry(rect, entry, edges, faces);
}

void DrawTickLineSelectionItemNS(const Rect* rect, int16_t entry) {
  static const int16_t edges[4][2] = {{0, 2}, {3, 6}, {1, 7}, {5, 4}};
  static const int16_t faces[2][4] = {{7, 4, 6, 2}, {1, 5, 3, 0}};
  DrawTickLineEntry(rect, entry, edges, faces);
}

// --- the ticks pop-up ----------------------------------------------------------------------

MenuTypeHandle InstallTicksMenu(MenuRef menu) {
  return MakeScrollableMenu(menu, DrawTicksMenu, GetTicksMenuSize, GeneralEnableItem);
}

void GetTicksMenuSize(MenuRef, int16_t* count, int16_t* width, int16_t* height) {
  if (count) *count = 4;
  if (width) *width = kTicksEntryWidth;
  if (height) *height = kTicksEntryHeight;
}

void DrawTicksMenu(MenuRef, const Rect* rect, int16_t entry, intptr_t) {
  if (!rect) return;
  const int16_t icons = gl_currentOrientation == 3 || gl_currentOrientation == 4 ? kTickIconsEastWest : kTickIconsOther;
  // Centres the 16-pixel icon. An entry from top 24 to 48 gives (24 + 48 - 16) / 2 = 28, which
  // leaves 4 pixels above and below.
  const Point where{int16_t((rect->top + rect->bottom - kSICNSize) / 2),
                    int16_t((rect->left + rect->right - kSICNSize) / 2)};
  DrawIndSICNForMDEFs(icons, where, entry);
}

void DrawTickLinePopup(DialogItemListH items, int16_t item, const Rect* update) {
  DialogItem* it = ItemOf(items, item);
  if (!it || (it->flags & kItemHidden) || (update && !Intersect(it->rect, *update))) return;
  const uint8_t none[1] = {0};
  // The box and its arrow go first, because the chosen entry's picture is drawn inside them.
  DrawPopupWithArrow(GetPopupRect(it), none, uint16_t(it->flags | 0x100));  // the whole item wide
  DrawGraphicsPopup(items, item, update);
}

