// The pictograph dialog (see pictograph_dialog.h).
#include "drawing/tools/pictograph_dialog.h"

#include <cstring>
#include <string>
#include <vector>

#include "document/notebook_services.h"
#include "drawing/elements/symbol_class.h"
#include "drawing/tools/text_choices.h"
#include "drawing/window/drawing_clipboard.h"
#include "drawing/window/pictograph_commands.h"
#include "drawing/window/pictographs_fill.h"
#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "foundation/handles.h"
#include "foundation/unitext.h"
#include "platform/graphics/gworld.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "platform/menus/menus.h"
#include "platform/memory/owned_handle.h"
#include "platform/memory/procs.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_services.h"

// Runs the modal dialog that chooses how a picture fills a shape or chart part, and hands the
// choice back as a blend byte and a steps byte. PictoDialog edits copies of the caller's graphic
// and flags and writes them back on OK. While it runs, two file-wide variables hold the picture
// and the window, because the click and draw procedures receive little more than the item list.
// Clicks mostly just invalidate the example; its draw procedure then reads the controls again
// through Chosen, the same function that builds the final result.
const uint8_t TypeMap[7] = {50, 51, 52, 53, 56, 54, 55};
const uint8_t AnchorMap[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

namespace {

constexpr uint8_t kCurrentForm = 0x80, kFillFlagPicto = 0x20;
constexpr uint8_t kPlotAreaOption = 0x10, kShadowsOption = 0x20, kAnchorBits = 0x0F;
// These are compared with the finished blend byte, so they include the 0x80 bit: 54 | 0x80 is 182
// and 55 | 0x80 is 183, the sixth and seventh entries of TypeMap.
constexpr uint8_t kTickStretch = 182, kTickProportional = 183;
// The fill kind of a selection of symbols only.
constexpr uint8_t kSymbolsBlend = 179;

// The picture belongs to the caller. This handle is borrowed for the length of one PictoDialog
// call, so it is dropped at the end, not disposed of.
Handle ExamplePic;
WindowRef TheDialogWindow = 0;

int32_t Value(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  return it ? it->value : 0;
}

void Invalidate(DialogItemListH items, int16_t item) {
  if (DialogItem* it = ItemOf(items, item)) win::InvalWindowRect((*items)->window, it->rect);
}

// Turns a stored value into a one-based pop-up position. In TypeMap, 56 is at index 4 and gives 5.
// A value that is not in the table gives 1, so an unknown type opens as the first entry.
int16_t PositionIn(const uint8_t* table, int16_t count, int16_t value) {
  for (int16_t i = 0; i < count; i++)
    if (table[i] == value) return int16_t(i + 1);
  return 1;
}

// The blend kind and steps the controls choose; withPlotArea: item 7's option too.
void Chosen(DialogItemListH items, bool withPlotArea, uint8_t* blend, uint8_t* steps) {
  // Positions outside the tables fall back to the first type and anchor 0. Type position 5 gives
  // 56 | 0x80 = 184.
  int32_t type = Value(items, kPictoType), anchor = Value(items, kPictoAnchor);
  *blend = uint8_t((type >= 1 && type <= 7 ? TypeMap[type - 1] : TypeMap[0]) | kCurrentForm);
  *steps = anchor >= 1 && anchor <= 10 ? AnchorMap[anchor - 1] : 0;
  // The options sit above the four anchor bits, so they can be added without disturbing the
  // anchor: anchor position 4 with shadows gives 3 | 0x20 = 0x23.
  if (Value(items, kPictoShadows)) *steps |= kShadowsOption;
  if (withPlotArea && Value(items, kPictoPlotArea)) *steps |= kPlotAreaOption;
}

// One copy of the example: the picture drawn into the large rectangle as
// an element of the chosen fill would draw it, in the current port.
void DrawExampleCopy(ElementRec* e, const LargeRect& area) {
  // The bounds are in 1/256 units, while the clip needs whole window coordinates, hence the
  // conversion through the dialog's window.
  e->bounds = e->defining = area;
  Rect r;
  LargeRectToRect(TheDialogWindow, &area, &r);
  gfx::Port port = gfx::GetPort();
  const gfx::OwnedRgn ownedClip = gfx::NewOwnedRgn();
  const RgnHandle clip = ownedClip.Get();
  gfx::RectRgn(clip, r);
  const gfx::OwnedRgn ownedSaved = gfx::NewOwnedRgn();
  const RgnHandle saved = ownedSaved.Get();
  gfx::GetClip(saved);
  gfx::SetClip(clip);
  // DrawPicto runs here outside a normal window update, so the drawing globals are pointed at the
  // dialog and at this copy's area first. The earlier whatWindow and LUpdateRect must come back
  // afterwards, or later drawing would work with the dialog's values.
  WindowRef keepWhat = whatWindow;
  LargeRect keepUpdate = LUpdateRect;
  whatWindow = CurrentWindowDrawn = TheDialogWindow;
  LUpdateRect = area;
  DrawPicto(TheDialogWindow, e, clip);
  CurrentWindowDrawn = 0;
  whatWindow = keepWhat;
  LUpdateRect = keepUpdate;
  // The port goes back before the clip, because SetClip acts on the current port and the saved
  // clip belongs to this one.
  gfx::SetPort(port);
  gfx::SetClip(saved);
}

// The example in its well. The elements draw into a port of their own,
// copied into the dialog: their drawing begins and ends Quartz contexts on
// the port it is given, which would end the one the dialog's controls draw
// with.
void ExampleDraw(DialogItemListH items, int16_t item, const Rect*) {
  DialogItem* it = ItemOf(items, item);
  if (!it || !TableHeader(ExamplePic)) return;
  const Rect r = it->rect;
  const bool active = !it->control || ctl::IsControlActive(it->control);
  gfx::Port saved = gfx::GetPort();
  gfx::Port port = win::GetWindowPort((*items)->window);
  // The off-screen port is as large as the window's, so the item's rectangle serves in both, and
  // CopyBits can take the same well as source and destination.
  const Rect bounds = gfx::GetPortBounds(port);
  const mem::Owned<gfx::Port> ownedWorld(gfx::NewPort(bounds.right - bounds.left, bounds.bottom - bounds.top),
                                         &gfx::DisposePort);
  const gfx::Port world = ownedWorld.Get();
  // Nothing has been switched yet at this point, so a failed allocation can simply leave. On the
  // other paths ownedWorld disposes of the port when the function ends.
  if (!world) return;
  gfx::SetPort(world);
  Rect well = r;
  // A negative inset enlarges the rectangle, leaving a 10-pixel white margin between the picture
  // and the frame.
  gfx::InsetRect(&well, -10, -10);
  gfx::PenNormal();
  gfx::RGBForeColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  gfx::PaintRect(well);
  const uint16_t frame = active ? 0x8888 : 0xCCCC;
  gfx::RGBForeColor(RGBColor{frame, frame, frame});
  gfx::FrameRect(well);
  gfx::RGBForeColor(RGBColor{0, 0, 0});

  ElementRec e{};
  // A temporary element refers to the picture as its second table. It does not own the table, so
  // nothing is released when it goes out of scope.
  e.flags = kElemSecondIsTable;
  e.second = ExamplePic;
  // The plot-area option is left out, so box 7 has no effect on the example.
  Chosen(items, false, &e.attr.graphic.blend, &e.attr.graphic.blendSteps);
  // With a top of 20 and a bottom of 61, middle is 40: the tick types draw one copy from 20 to 40
  // and another from 41 to 61. For other types the top stays at 20 and a single copy fills the
  // whole height.
  const int16_t middle = int16_t((r.top + r.bottom) / 2);
  LargeRect area{int32_t(r.top) * 256, int32_t(r.left) * 256, int32_t(middle) * 256, int32_t(r.right) * 256};
  if (e.attr.graphic.blend == kTickStretch || e.attr.graphic.blend == kTickProportional) {
    // The tick types draw two copies, one in each half.
    DrawExampleCopy(&e, area);
    area.top = int32_t(middle + 1) * 256;
  }
  area.bottom = int32_t(r.bottom) * 256;
  DrawExampleCopy(&e, area);
  gfx::SetPort(port);
  gfx::CopyBits(world, port, well, well, gfx::srcCopy);
  gfx::SetPort(saved);
}

void SetGroupActive(DialogItemListH items, bool active) {
  EnableDisableCheckBox(items, kPictoNone, active);
  Invalidate(items, kPictoExample);
}

// Puts a copy of the picture on the program's clipboard as drawing objects.
void CopyPicture() {
  if (!TableHeader(ExamplePic)) return;
  // The clipboard receives a separate table together with the procedure that disposes of it, so it
  // does not depend on the dialog's picture. If no copy is made, the clipboard stays as it was.
  Handle copy = CallDrawingClip(&DrawingClipServices::collectTable, GetCurrentDocumentWindow(), ExamplePic);
  if (copy) SetOurClip(kClipElements, copy, procs::RefOf(TrashDeepCopyClip));
}

int16_t PopupClick(DialogItemListH items, int16_t, WindowClickParams*) {
  Invalidate(items, kPictoExample);
  return 1;
}

// Our check boxes have changed their value when the click reaches the item.
int16_t CheckClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  // The generic handling runs first. Ticking box 8 makes its value 1, so the group is then
  // switched off; clearing it switches the group on again.
  GenericButtonClick(items, item, click);
  if (item == kPictoCopy) CopyPicture();
  else if (item == kPictoNone) SetGroupActive(items, Value(items, kPictoNone) == 0);
  else Invalidate(items, kPictoExample);
  return 1;
}

// The type menu: the items of the string list, none when it is missing.
MenuRef TypeMenu(int16_t list) {
  // The caller owns the menu and must dispose of it. The loop ends at the first empty string, so
  // an empty entry in the middle of a list would cut off those after it.
  MenuRef menu = menus::NewMenu(0, "Type");
  if (!menu) return 0;
  for (int16_t i = 1;; i++) {
    uint8_t text[256];
    QPGetIndString(text, list, i);
    if (!text[0]) break;
    menus::AppendMenuItem(menu, std::string(reinterpret_cast<char*>(text + 1), text[0]));
  }
  return menu;
}

// The selected elements of a table, in drawing order; the walk is bounded
// by the table's records, so a damaged link ends it.
std::vector<const ElementRec*> SelectedElements(Handle table) {
  // The results point into the table's own memory, so use them before anything changes or resizes
  // the table.
  std::vector<const ElementRec*> out;
  const ElementTableHeader* h = TableHeader(table);
  if (!h) return out;
  int16_t n = h->first;
  for (int16_t steps = 0; n >= 0 && steps < h->allocated; ++steps) {
    const ElementRec* e = ElementAt(table, n);
    if (!e) break;
    if (e->flags & kElemSelected) out.push_back(e);
    n = e->next;
  }
  return out;
}

}  // namespace

bool IsJustSymbols(GraphicElement* graphic, int16_t* flags) {
  if (!graphic || !flags) return false;
  const std::vector<const ElementRec*> selected = SelectedElements(WindowElementTable(GetCurrentDocumentWindow()));
  if (selected.size() != 1) return false;
  const ElementRec* e = selected.front();
  // An element's data table takes precedence over its second table. With neither, the handle is
  // null and the member list comes out empty, which answers false.
  Handle inner = (e->flags & kElemDataIsTable) ? e->data : (e->flags & kElemSecondIsTable) ? e->second : Handle();
  const std::vector<const ElementRec*> members = SelectedElements(inner);
  if (members.empty()) return false;
  for (const ElementRec* m : members)
    if (m->kind != kKindChartSymbol) return false;
  // Both outputs are written after every check has passed, so a false answer leaves them
  // untouched. The flags word is replaced, not combined: an incoming 1 (item 12 disabled) becomes
  // 2, and PictoDialog then enables the item.
  graphic->blend = kSymbolsBlend;
  *flags = 2;
  return true;
}

bool PictoDialog(GraphicElement* graphic, int16_t context, Handle picture, int16_t* flags) {
  if (!graphic || !flags) return false;
  gfx::Port saved = gfx::GetPort();
  ExamplePic = picture;
  // The dialog works on copies, so that Cancel leaves both as they were.
  GraphicElement g = *graphic;
  int16_t f = *flags;
  // The 0x80 bit is removed because TypeMap holds plain types: 184 becomes 56, position 5. A
  // graphic without a blend opens on the first type.
  int16_t current = g.blend & 0x7F;
  if (current == 0) current = TypeMap[0];
  const bool symbols = context > 0 && IsJustSymbols(&g, &f);
  InstallDialogMenu(kPictoAnchorMenu, "Pictograph Anchors");
  bool ok = false;
  WindowRef dialog = 0;
  MenuRef types = 0;
  if (GetADialog(kPictoDialog, &dialog)) {
    TheDialogWindow = dialog;
    DialogItemListH items = DialogItemsOf(dialog);
    // The type item itself names the default string list. Contexts 1 and 3 take the chart list,
    // context 2 and drawing elements keep the default, and a selection of symbols overrides them
    // all.
    int16_t list = ItemOf(items, kPictoType) ? ItemOf(items, kPictoType)->shortValue : 0;
    if (context > 0 && context != 2) list = kPictoChartTypes;
    if (symbols) list = kPictoSymbolTypes;
    EnableAnItem(items, kPictoPlotArea, context > 0);
    EnableAnItem(items, kPictoShadows, true);
    EnableAnItem(items, kPictoPictureOnly, !(f & kPictoPictureOnlyDisabled));
    types = TypeMenu(list);
    if (DialogItem* it = ItemOf(items, kPictoType); it && it->control && types) {
      ctl::SetControlMenu(it->control, types);
      ctl::SetControlMaximum(it->control, menus::CountMenuItems(types));
    }
    if (DialogItem* it = ItemOf(items, kPictoAnchor); it && it->control)
      if (MenuRef anchors = menus::GetMenuHandle(kPictoAnchorMenu)) {
        ctl::SetControlMenu(it->control, anchors);
        ctl::SetControlMaximum(it->control, menus::CountMenuItems(anchors));
      }
    SetItemValue(items, kPictoType, symbols ? 3 : PositionIn(TypeMap, 7, current));
    SetItemValue(items, kPictoAnchor, PositionIn(AnchorMap, 10, g.blendSteps & kAnchorBits));
    SetItemValue(items, kPictoPlotArea, (g.blendSteps & kPlotAreaOption) ? 1 : 0);
    SetItemValue(items, kPictoShadows, (g.blendSteps & kShadowsOption) ? 1 : 0);
    SetItemValue(items, kPictoPictureOnly, context > 2 ? 1 : 0);
    if (TableHeader(picture)) {
      auto set = [&](int16_t item, ItemClickProc click) {
        if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(click);
      };
      set(kPictoAnchor, PopupClick);
      set(kPictoType, PopupClick);
      for (int16_t item : {kPictoPlotArea, kPictoNone, kPictoShadows, kPictoCopy}) set(item, CheckClick);
      if (DialogItem* it = ItemOf(items, kPictoExample)) it->drawProc = procs::RefOf(ExampleDraw);
    }
    ShowADialog(dialog);
    RunDialog(dialog);
    // The result and the controls are read while the dialog is still open, since the item list
    // belongs to it.
    ok = (*items)->resultItem == kPictoOK;
    if (ok) {
      // Choosing no pictograph clears the picture bit alone in the fill flags, so fill flags of
      // 0x61 become 0x41 and the other settings survive.
      if (Value(items, kPictoNone)) {
        g.blend = 0;
        g.blendSteps = 0;
        g.fillFlags &= uint8_t(~kFillFlagPicto);
      } else {
        Chosen(items, true, &g.blend, &g.blendSteps);
        if (Value(items, kPictoPictureOnly)) f |= kPictoPictureOnlyChosen;
      }
      *graphic = g;
      *flags = f;
    }
    if (DialogItem* it = ItemOf(items, kPictoExample)) it->control = 0;
    CloseADialog(dialog);
  }
  // The type menu was made here and attached to a control, so it is disposed of after the dialog
  // has closed. This cleanup also runs when the dialog could not be opened.
  if (types) menus::DisposeMenu(types);
  RemoveDialogMenu(kPictoAnchorMenu);
  ExamplePic = Handle();
  TheDialogWindow = 0;
  gfx::SetPort(saved);
  return ok;
}

// The window is not used; mode becomes the dialog's context and table its picture.
bool PictoDialogFor(WindowRef, GraphicElement* graphic, int16_t mode, Handle table, int16_t* flags) {
  return PictoDialog(graphic, mode, table, flags);
}

