// The chart-kind chooser's picture menus (see chooser_menus.h).
#include "app/chooser_menus.h"

#include "app/template_menu.h"
#include "chart/objects/kind_chooser_services.h"
#include "foundation/handles.h"

namespace {

// MakeMenu hands this to MakePlottingMenu as the source of the grid's pictures; the template for
// an index comes from ReturnTemplateBytes, whose result is passed back unchanged.
int16_t ChooserTemplate(int16_t menuId, int16_t index, TemplateDesc* out) {
  return ReturnTemplateBytes(menuId, index, out);
}

void MakeMenu(MenuRef menu, int16_t rows, int16_t columns, int16_t count) {
  MakePlottingMenu(menu, rows, columns, count, ChooserTemplate);
}

// Undoes MakeMenu's record for the menu. A menu that Find_MyMenu has no record for is left alone,
// so the call does nothing then.
void ReleaseMenu(MenuRef menu) {
  if (MenuTypeHandle record = Find_MyMenu(menu)) {
    // The record leaves the list before its handle is deleted; the other way round the list would
    // still hold a dead handle.
    Remove_MyMenu(record);
    DeleteHandle(record);
  }
}

}  // namespace

void InstallChooserMenus() {
  // Starts from the services in force and replaces two of them, so the chooser's other entries
  // keep what was set before. Building a fresh structure here would drop them.
  KindChooserServices services = KindChooserServicesNow();
  services.makePictureMenu = MakeMenu;
  services.releasePictureMenu = ReleaseMenu;
  SetKindChooserServices(&services);
}
