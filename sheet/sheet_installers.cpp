// The data sheet's entries in lower layers' records (see sheet_installers.h).
#include "sheet/sheet_installers.h"

#include <string>

#include "sheet/sheet_geometry.h"
#include "sheet/sheet_services.h"
#include "sheet/sheet_undo.h"
#include "ui/dialogs/formula_dialog.h"
#include "ui/dialogs/item_drawing.h"

namespace {

// Fills two records of function pointers and hands them to the dialog code, which can then ask for
// the selected column and for label texts without calling the sheet by name. The records are
// static, so the addresses passed on outlive the installing calls.
bool GatherColumn(int16_t* column, int16_t* sheet) {
  SheetRec* current = CurrentDataSheet();
  // Without a current sheet both outputs stay as the caller set them.
  if (!current) return false;
  *column = current->selLeft;
  *sheet = int16_t(current->id - 1);
  return true;
}
std::string GatherColumnLabel(int16_t column) {
  char label[64] = {};
  GetColumnLabel(column, label);
  return label;
}

}  // namespace

void InstallGatherServices() {
  static GatherServices kGather{};
  kGather.currentColumn = GatherColumn;
  kGather.columnLabel = GatherColumnLabel;
  SetGatherServices(&kGather);
}

void InstallFormulaDialogLabels() {
  static FormulaDialogLabels kFormulaLabels{};
  kFormulaLabels.columnLabel = GetColumnLabel;
  kFormulaLabels.titleLabel = ReturnALabel;
  SetFormulaDialogLabels(&kFormulaLabels);
}
