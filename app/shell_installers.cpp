// The shell's installers (see shell_installers.h).
#include "app/shell_installers.h"

#include "app/chart_menu.h"
#include "app/drawing_object_commands.h"
#include "app/edit_commands.h"
#include "app/features.h"
#include "app/file_commands.h"
#include "app/menu_bars.h"
#include "app/quit_event.h"
#include "app/recent_items.h"
#include "app/sheet_commands.h"
#include "app/suspend.h"
#include "app/text_commands.h"
#include "app/update_check.h"
#include "docfiles/default_notebook.h"
#include "drawing/tools/attribute_dialog.h"
#include "drawing/window/draw_undo.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/text_attributes.h"
#include "drawkit/offscreen.h"
#include "chart/axes/label_records.h"
#include "filelib/records/doc/bullet_records.h"
#include "outline/outline_pages.h"
#include "platform/events/input.h"
#include "platform/text/font_panel.h"
#include "prefs/prefs_file.h"
#include "sheet/cell_entry.h"
#include "sheet/sheet_services.h"
#include "text/bullet_text.h"
#include "text/format_runs.h"
#include "text/packed_text.h"
#include "text/rtf/rtf_attributes.h"
#include "text/rtf/rtf_strings.h"
#include "text/elements/text_class.h"
#include "text/text_keyboard.h"
#include "ui/dialogs/help_menu.h"
#include "ui/dialogs/popup_items.h"
#include "ui/menus/graphics_popups.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_services.h"

namespace {

void PreparePopup(int16_t colorMenuTitle, int16_t currentColor, int16_t currentPattern) {
  ColorMenuTitle = colorMenuTitle;
  CurrentColor = currentColor;
  CurrentPattern = currentPattern;
}
MenuRef GraphicsMenuNumbered(int16_t number) {
  for (MenuRef menu : {gColorMenu, gPatternMenu, gLineWeightMenu})
    if (menu && menus::GetMenuID(menu) == number) return menu;
  return 0;
}

void CloseNotebookOfWindow(WindowRef) { CloseNotebookDo(0); }

void BulletPicturesUnread() { ev::SysBeep(1); }

void NoteAttribChange(int16_t changed) { gl_thingsHaveChanged = changed; }

void CheckForUpdates(bool automatic) { CheckForApplicationUpdates(automatic); }

}  // namespace

void InstallGraphicPopupHooks() {
  static GraphicPopupHooks kPopups{};
  kPopups.prepare = PreparePopup;
  kPopups.graphicsMenu = GraphicsMenuNumbered;
  SetGraphicPopupHooks(&kPopups);
}

void InstallWelcomeAndQuit() {
  // A first start (no preferences file found) opens the welcome notebook.
  SetWelcomeDocumentFlag(&gFirstTimeThrough);
  SetQuitCommand(QuitItemDo);
}

void RemoveQuitCommand() { SetQuitCommand(nullptr); }

void InstallCloseBoxCommand() {
  WindowKitServices kit = WindowKit();
  kit.closeNotebook = CloseNotebookOfWindow;
  SetWindowKitServices(&kit);
}

void InstallTextServices() {
  static TextCodeServices codes{};
  codes.stripCodes = StripCodes;
  SetTextCodeServices(&codes);
  // Typed text follows the keyboard script; a caret moved into text of
  // another script switches the keyboard to it.
  static TextKeyboardServices keyboard{};
  keyboard.keyboardScript = KeyboardScript;
  keyboard.keyScript = KeyScript;
  SetTextKeyboardServices(&keyboard);
  // Setting the text of a record that holds RTF keeps its formatting.
  static RichTextCharsServices richChars{};
  richChars.setRTFChars = SetRTFChars;
  SetRichTextCharsServices(&richChars);
  // Text drawn offscreen (a text element's image) goes through the window
  // text procedures; a bullet picture table that cannot be read beeps once.
  static OffscreenServices offscreen{};
  offscreen.installTextProcs = ReplacePortQDProcs;
  SetOffscreenServices(&offscreen);
  // Undo of a resize or rotation of a text puts back its rotation record.
  static TextUndoProcs textUndo{};
  textUndo.saveRotation = SaveTXRotation;
  textUndo.resizeBack = ResizeBackTXClass;
  SetTextUndoProcs(&textUndo);
  // The selection summary reads a text's attributes from its packed text,
  // the current text attributes a selected text's own, and a rich text's
  // are read from its RTF.
  SetPackedFormatsProc(TXScanPackedFormats);
  SetElementTextAttributesProc(TXElementTextAttributes);
  SetRichTextAttributesProc(ReadRTFTextAttributes);
  QPIO::SetBulletWarningProc(BulletPicturesUnread);
}

void RemoveTextServices() {
  SetTextCodeServices(nullptr);
  SetTextKeyboardServices(nullptr);
  SetRichTextCharsServices(nullptr);
  SetOffscreenServices(nullptr);
  SetTextUndoProcs(nullptr);
  SetPackedFormatsProc(nullptr);
  SetElementTextAttributesProc(nullptr);
  SetRichTextAttributesProc(nullptr);
  QPIO::SetBulletWarningProc(nullptr);
}

void InstallAttribPopups() {
  // The attribute dialog's OK tells the chart dialogs whether anything
  // changed; the drawing window's contextual click shows its menus.
  SetAttribChangeFlagProc(NoteAttribChange);
  SetAttribPopupMenus(AttribPopupMenus{&gChartContextualMenu, &gObjectContextualMenu, ChartMenuCheck});
  WindowKitServices kit = WindowKit();
  kit.attribPopup = AttribPopupAt;
  kit.updateOutliner = UpdateOutliner;
  kit.updateDrawingList = UpdateDrawingList;
  SetWindowKitServices(&kit);
}

void InstallUpdateCheckCommand() { SetUpdateCheckProc(CheckForUpdates); }

