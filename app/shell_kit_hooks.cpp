// The application's side of the window kit's, the notebook's and the shell's
// smaller services (see shell_kit_hooks.h).
#include "app/shell_kit_hooks.h"

#include <cstring>

#include "app/edit_commands.h"
#include "app/sheet_commands.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/drawing_class.h"
#include "drawing/window/split_window.h"
#include "drawing/window/status_box.h"
#include "formula/formatcodes.h"
#include "platform/memory/fourcc.h"
#include "foundation/unitext.h"
#include "prefs/prefs_file.h"
#include "sheet/data_window.h"
#include "sheet/sheet_services.h"
#include "templates/template_view.h"
#include "ui/windows/window_services.h"

namespace {

// Items of the Data Series submenu.
constexpr int16_t kSeriesInColumnsItem = 1, kSeriesInRowsItem = 2;

void ClearMessageLine() {
  const uint8_t empty[1] = {0};
  DrawMessageText(empty, 0, 0);
}

int16_t SeriesItem(int16_t item) {
  if (item == kSeriesInColumnsItem) return SeriesItemDo(FourCC("SINC"));
  if (item == kSeriesInRowsItem) return SeriesItemDo(FourCC("SINR"));
  return 0;
}

// New windows measure in centimetres once preferences exist on a metric or
// Japanese-script system.
bool MetricUnits() {
  return currentPrefs && (gIsMetric || DefaultFontScript() == kJapaneseScript);
}

uint32_t PreferenceFlags() { return currentPrefs ? (*currentPrefs)->flags : 0; }

// The front sheet the current document window last drew, kept in the
// notebook's run-time word.
void NoteFrontSheet(WindowRef window) {
  if (!window || window != GetCurrentDocumentWindow()) return;
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (!nb) return;
  ASheetToken token{};
  GetFrontSheet(window, &token);
  std::memcpy(&nb->runTime1814, &token, sizeof token);
}

// A background or template redrawn after a large change: the template
// applicator palette shows it too, so it refreshes; a changed template
// brings its pages up to date when its view is left.
void PassPendingInvalid(WindowRef window) {
  ASheetToken token{};
  GetFrontSheet(window, &token);
  if (token.kind == kTokenTemplate) TempDirtyFlag = 1;
  if (token.kind == kTokenBackground || token.kind == kTokenTemplate) RefreshTemplatePalette(0);
}

void UnprepareWindowPane(WindowRef window) {
  ClassProc proc = IsDataWindow(window) ? ClassProc(DataWindClass) : DrawWindClassProc();
  UnpreparePane(proc, window, Handle(uint32_t(-1)));
}

}  // namespace

void RefreshTemplatePalette(int16_t list) {
  WindowRef floater = CallWindowKit(&WindowKitServices::templateFloater);
  if (floater && DataSheet().tempApplicClass)
    QPSendMessage(DataSheet().tempApplicClass, kMsgInvalidate, intptr_t(floater), list);
}

void GetLastSheetFontStuff(Handle notebook, int16_t kind, int16_t sheetId) {
  const NoteBookRec* nb = NoteBookPtr(notebook);
  SheetRec* made = SheetToPtr(notebook, sheetId);
  if (!nb || !made) return;
  const SheetRec* last = nullptr;
  for (int16_t i = 0; i < nb->sheetCount; ++i) {
    const SheetRec* s = SheetAtIndex(notebook, i);
    if (!s || s->id == sheetId) continue;
    bool textFamily = (s->flags & (kSheetText | kSheetOutliner)) != 0;
    bool dataFamily = (s->flags & kSheetNotDataMask) == 0;
    if (kind ? !textFamily : !dataFamily) continue;
    if (!last || s->id > last->id) last = s;
  }
  if (!last) return;
  made->font = last->font;
  made->size = last->size;
  made->style = last->style;
  made->textColor = last->textColor;
}

void InstallShellKitHooks() {
  WindowKitServices kit = WindowKit();
  kit.metricUnits = MetricUnits;
  kit.preferenceFlags = PreferenceFlags;
  kit.noteFrontSheet = NoteFrontSheet;
  kit.passPendingInvalid = PassPendingInvalid;
  kit.unpreparePane = UnprepareWindowPane;
  SetWindowKitServices(&kit);
}

namespace sheet_entry {

void DrawMessageText() { ClearMessageLine(); }
int16_t SeriesItemDo(int16_t item) { return SeriesItem(item); }
int16_t UndoItemDo() { return ::UndoItemDo(MenuCommand(FourCC("undo"))); }
int16_t UndoItemCheck() { return ::UndoItemCheck(MenuRef(0), MenuCommand(FourCC("undo"))); }

}  // namespace sheet_entry

namespace notebook_entry {

void SmallInterfaceFont(int16_t* family, int16_t* size) {
  *family = IntlSmallFont();
  *size = IntlSmallFontSize();
}

}  // namespace notebook_entry

namespace shell_entry {

void DrawMessageText(const unsigned char* text) { ::DrawMessageText(text, 0, 0); }

}  // namespace shell_entry
