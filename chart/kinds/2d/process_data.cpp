// The process state of one making of a chart, the two slicks it switches
// between, and the storing and restoring of the derived data.
#include "chart/kinds/2d/process_data.h"

#include <cstring>
#include <initializer_list>

#include "chart/engine/format_list.h"
#include "chart/kinds/2d/box_plot_stats.h"
#include "chart/kinds/2d/histogram_binning.h"
#include "chart/kinds/2d/qc_calc.h"
#include "foundation/liststore.h"
#include "platform/memory/owned_handle.h"

namespace {

enum : uint32_t { kRequested = 0x1, kSwitchedIn = 0x2, kSecondPass = 0x4, kDone = 0x8 };
enum : uint32_t { kDerivedPresent = 0x1, kKeepCells = 0x2, kCellsStored = 0x4 };

struct ProcessState {
  uint32_t state;
  SlickHandles gathered, derived;
  ProcessDataFormat format;
  bool derivedCurrent;  // which slick DeleteSlick takes at the end
};
ProcessState s_pds;
// The processing of each kind, unless another was set in its place.
const DataProcessor kBuiltIn[5] = {nullptr, nullptr, DoProcBinning, DoProcBox, DoProcQC};
DataProcessor gProcessors[5];

void Dispose(SlickHandles* h) {
  for (Handle* x : {&h->form, &h->cells})
    if (*x && mem::IsHandle(*x)) mem::DisposeHandle(*x);
  *h = SlickHandles{};
}

void SwitchIn() {
  if (!(s_pds.state & kRequested) || !s_pds.derived.form) return;
  s_slick = s_pds.derived;
  s_pds.state |= kSwitchedIn;
  s_pds.derivedCurrent = true;
}

// The derived slick kept with a document: the form must hold its header and
// the cells must be there; otherwise the data are processed again.
bool RestoreStoredDerived() {
  mem::OwnedHandle ownedForm(GetFormatHandle(kDerivedDataItem, 1, 0, 0, 0));
  mem::OwnedHandle ownedCells(GetFormatHandle(kDerivedDataItem, 2, 0, 0, 0));
  const Handle form = ownedForm.Get(), cells = ownedCells.Get();
  int16_t header[2] = {};
  const bool usable = form && cells && mem::GetSize(cells) > 0 && GetListItem(form, 0, 1, header, sizeof header) == 0 &&
                      header[0] >= 0;
  if (!usable) return false;
  s_pds.derived = SlickHandles{ownedForm.Release(), ownedCells.Release()};

  return true;
}

}  // namespace

void SetDataProcessor(int16_t kind, DataProcessor processor) {
  if (kind >= 2 && kind <= 4) gProcessors[kind] = processor;
}

int16_t StartProcessData() {
  s_pds.format = ProcessDataFormat{};
  GetFormat(kProcessDataItem, 0, 0, &s_pds.format, sizeof s_pds.format);
  if (s_pds.format.kind != kNoProcessing) {
    s_pds.state |= kRequested;
    // The processings read the gathered cells in the copy's own layout.
    if (int16_t err = CopySlickSheetValues()) return err;
  }
  s_pds.gathered = s_slick;
  return 0;
}

bool ProcessDataNeedsStart() { return !(s_pds.state & kDone); }
bool ProcessDataStarted() { return (s_pds.state & kDone) != 0; }
bool ProcessDataRequested() { return (s_pds.state & kRequested) != 0; }

int16_t DoProcessData() {
  if (s_pds.state & kDone) {
    s_pds.state |= kSecondPass;
    return 0;
  }
  if (!(s_pds.state & kRequested)) {
    s_pds.state |= kDone;
    return 0;
  }
  const uint32_t stored = kDerivedPresent | kCellsStored;
  if ((s_pds.format.flags & stored) == stored && RestoreStoredDerived()) {
    s_pds.state |= kDone;
    SwitchIn();
    return 0;
  }
  const int16_t kind = s_pds.format.kind;
  DataProcessor processor = nullptr;
  if (kind >= 2 && kind <= 4) processor = gProcessors[kind] ? gProcessors[kind] : kBuiltIn[kind];
  if (!processor) {  // nothing to compute: the gathered data, in one more pass
    s_pds.state |= kDone;
    return 0;
  }
  SlickHandles derived{};
  if (int16_t err = processor(&derived)) return err;
  s_pds.derived = derived;
  if (int16_t err = SetFormatHandle(derived.form, kDerivedDataItem, 1, 0, 0)) return err;
  if (s_pds.format.flags & kKeepCells) {
    if (int16_t err = SaveProcessData()) return err;
    s_pds.format.flags |= kCellsStored;
  }
  if (int16_t err = SetFormat(kProcessDataItem, 0, 0, &s_pds.format, sizeof s_pds.format); err > 0) return err;
  s_pds.format.flags |= kDerivedPresent;
  s_pds.state |= kDone;
  SwitchIn();
  return 0;
}

bool MakeChartNeedsRefresh() {
  if ((s_pds.state & kRequested) && !(s_pds.state & kSecondPass)) return true;
  s_pds.state = 0;
  return false;
}

int16_t SaveProcessData() { return SetFormatHandle(s_pds.derived.cells, kDerivedDataItem, 2, 0, 0); }

void SwitchInProcessData() { SwitchIn(); }

void SwitchOutProcessData() {
  if (!(s_pds.state & kRequested)) return;
  s_slick = s_pds.gathered;
  s_pds.state &= ~kSwitchedIn;
  s_pds.derivedCurrent = false;
}

void CleanProcess() {
  // The slick that was current went with DeleteSlick; the other goes here
  // (unless it is still current).
  SlickHandles* other = s_pds.derivedCurrent ? &s_pds.gathered : &s_pds.derived;
  if (other->form != s_slick.form || other->cells != s_slick.cells) Dispose(other);
  s_pds.gathered = s_pds.derived = SlickHandles{};
  s_pds.derivedCurrent = false;
  s_pds.state = 0;
}

void InitProcessStatics() { s_pds = ProcessState{}; }
