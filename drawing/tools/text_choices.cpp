// The attribute dialogs' shared text and menu steps (see text_choices.h).
#include "drawing/tools/text_choices.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "drawing/tools/name_dialog.h"
#include "drawing/window/arrange_dialogs.h"
#include "platform/controls/controls.h"
#include "platform/menus/menu_layouts.h"
#include "platform/nib/nib.h"
#include "platform/text/font_panel.h"
#include "platform/text/fonts.h"

namespace {

// Gives the attribute dialogs their nib menus and turns what the user picks, in the font panel or
// in a size menu, into values for a text record. InstallDialogMenu and RemoveDialogMenu work as a
// pair around a dialog's life; the rest keep no state and leave the text or size as it was when
// the user cancels.
constexpr uint8_t kUndrawnStyles = 0x18;   // outline, shadow

}  // namespace

MenuRef InstallDialogMenu(int16_t id, const char* name) {
  // No count is kept of the dialogs using a menu, so one RemoveDialogMenu takes it away from them
  // all.
  if (MenuRef there = menus::GetMenuHandle(id)) return there;
  nib::NibRef nib = 0;
  if (nib::Open("dialogs", &nib) != 0) return 0;
  MenuRef menu = 0;
  if (menus::CreateMenuFromNib(nib, name, &menu) != 0) menu = 0;
  nib::Close(nib);
  if (!menu) return 0;
  menus::SetMenuID(menu, id);
  menus::InsertMenu(menu, menus::kInsertHierarchicalMenu);
  return menu;
}

void RemoveDialogMenu(int16_t id) {
  if (MenuRef menu = menus::GetMenuHandle(id)) {
    menus::DeleteMenu(id);
    menus::DisposeMenu(menu);
  }
}

bool ChooseTextFont(TextElement* text) {
  txt::FontSelection chosen;
  chosen.family = text->font;
  chosen.style = text->style;
  chosen.size = text->size;
  if (!txt::RunFontPanel("Font", &chosen)) return false;
  text->font = chosen.family;
  // A size of 200 is kept as 127 and 1 as 3, which also keeps it inside the byte.
  text->size = uint8_t(std::clamp<int>(chosen.size, 3, 127));
  text->style = uint8_t(chosen.style & ~kUndrawnStyles);
  return true;
}

void ShowFontName(DialogItemListH items, int16_t controlId, const TextElement& text) {
  ControlRef name = ItemControlByID(items, controlId);
  if (!name) return;
  std::string family;
  if (!txt::GetFamilyName(text.font, &family)) family = txt::ResolvedFamilyName(text.font);
  ctl::SetControlTitle(name, family);
}

int16_t SizeOfEntry(MenuRef sizes, int16_t entry, int16_t otherEntry, int16_t current, int16_t* otherSize) {
  if (entry == otherEntry) {
    int16_t typed = current;
    if (!OtherDialog(kPointSizeDialog, 3, 127, &typed)) return current;
    *otherSize = typed;
    return typed;
  }
  if (!sizes) return current;
  std::string text = menus::GetMenuItemText(sizes, MenuItemIndex(entry));
  char* end = nullptr;
  double n = std::strtod(text.c_str(), &end);
  // The fraction is dropped, so an entry 10.5 gives 10; text that does not begin with a number
  // from 1 to 127 gives *otherSize.
  return end != text.c_str() && n >= 1 && n <= 127 ? int16_t(n) : *otherSize;
}
