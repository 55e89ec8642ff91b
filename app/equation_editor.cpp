// The Insert Equation command (see equation_editor.h).
#include "app/equation_editor.h"

#include "app/alert_displayer.h"

#include "app/drawing_object_commands.h"
#include "app/edit_commands.h"
#include "document/notebook_services.h"
#include "drawing/elements/edition_classes.h"
#include "platform/alerts/alerts.h"
#include "platform/resources/resources.h"

// Starts an outside equation editor by its creator code and remembers the one that worked, so
// later requests try it before the fixed candidates. The check admits only windows that
// DrawOrBackwindow accepts, then leaves the answer to EditItemCheck.
uint32_t EquationEditorCreator = 0;

namespace {

constexpr uint16_t kEditorLaunchFlags = 0x4800;   // continue, no file flags
constexpr int16_t kLaunch = 2;

bool Started(uint32_t creator) {
  return SignatureToApp(creator, "Equation Editor", nullptr, nullptr, nullptr, kLaunch, kEditorLaunchFlags) == 0;
}

}  // namespace

int16_t InsertEquationItemCheck(MenuRef menu, MenuCommand command) {
  if (!DrawOrBackwindow(GetCurrentDocumentWindow())) return 0;
  return EditItemCheck(menu, command);
}

int16_t InsertEquationDo(MenuCommand) {
  // A remembered editor that no longer starts falls through to the list below, which may then
  // replace it. Zero skips this try.
  if (EquationEditorCreator && Started(EquationEditorCreator)) return 0;
  for (uint32_t creator : {res::FourCC("MTHU"), res::FourCC("QPEE"), res::FourCC("MSMT")}) {
    if (Started(creator)) {
      EquationEditorCreator = creator;
      return 0;
    }
  }
  DisplayAlert("NoEquationEditor");
  return 1;
}
