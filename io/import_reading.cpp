// What every file reader of an import shares (see import_reading.h).
#include "io/import_reading.h"

#include "platform/events/termination.h"

ThermHandle anyTherm;
ImportOverflow gImportOverflow;

namespace {
bool gStopForTesting = false;
int32_t gChecksBeforeStop = 0;
}  // namespace

void SetImportStopForTesting(bool stop, int32_t afterChecks) {
  gStopForTesting = stop;
  gChecksBeforeStop = afterChecks;
}

int16_t ImportThermCheck(int32_t value) {
  // A request to quit from outside stops a long import as Stop does.
  if (ev::TerminationRequested()) return kImportStopped;
  if (gStopForTesting) {
    if (gChecksBeforeStop <= 0) return kImportStopped;
    --gChecksBeforeStop;
  }
  return UpdateThermValue(anyTherm, value);
}

void EmptyImportGrid(Handle cells) {
  CellSetSize(cells, 0, 0);
  CellClearCells(cells, 0, 0, 0, 0);
}

int16_t ImportLimitCheck(const CellRect* rect, int16_t row, int16_t column) {
  return row < rect->top || row > rect->bottom || column < rect->left || column > rect->right ? 1 : 0;
}
