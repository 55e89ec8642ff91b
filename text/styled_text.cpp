// The styled-text record: the engine's globals, working areas, and the making,
// setting and freeing of a TX.
#include "text/styled_text.h"
#include "platform/memory/owned_handle.h"

#include <cstring>
#include <new>

#include "foundation/handles.h"
#include "platform/text/fonts.h"

TXWork* GlobalWorkPtr = nullptr;
// True while the shared area is lent out; TXNewWork then allocates a separate area, so a nested
// operation can't overwrite the outer one's copy of its record.
bool GlobalWorkInUse = false;
TxHandle StaticTX = nullptr;
bool StaticTXInUse = false;
uint8_t StaticTXIsOK = 0;
Handle OffLine = nullptr;
// The application font at 12 points in colour 1, shadow colour 1.
FmtRecord DefaultFmt = {0, txt::kApplicationFont, 12, 0, 0, 1, 0, 0, {1, 0, 0, 0, 0}};
// No tabs, and a minimum line height of 16 * 256 = 4096 large units. It can't be const, because
// TXNew writes its tabCount.
RuleRecord DefaultRuler = {0, 0, 0, 0, 16 * 256, 0};
int16_t NumParaDiff = 0;

namespace {

constexpr int32_t kOffLineSize = 60;
constexpr int32_t kFillBlocking = 1024;

// The parentheses zero the plain fields. The area owns its two fill handles and two regions, which
// FreeWorkArea releases.
TXWork* NewWorkArea() {
  TXWork* work = new (std::nothrow) TXWork();
  if (!work) return nullptr;
  InitFillHandle(&work->metrics, kFillBlocking);
  InitFillHandle(&work->lineFill, kFillBlocking);
  work->selectionRgn = gfx::NewRgn();
  work->hiliteRgn = gfx::NewRgn();
  work->scale = 0x10000;
  return work;
}

void FreeWorkArea(TXWork* work) {
  DestroyFillHandle(&work->metrics);
  DestroyFillHandle(&work->lineFill);
  gfx::DisposeRgn(work->selectionRgn);
  gfx::DisposeRgn(work->hiliteRgn);
  delete work;
}

// Frees every handle a record holds.
void FreeRecordHandles(const TxRecord& rec) {
  DeleteHandle(Handle(rec.text));
  DeleteHandle(Handle(rec.lines));
  DeleteHandle(Handle(rec.formats));
  DeleteHandle(Handle(rec.ruler));
  if (rec.spare) DeleteHandle(Handle(rec.spare));
  if (rec.rotation) DeleteHandle(Handle(rec.rotation));
}

template <class T>
T* BlockOf(uint32_t ref) {
  return reinterpret_cast<T*>(*Handle(ref));
}

}  // namespace

FmtRecord* TXFormats(const TxRecord& rec) { return BlockOf<FmtRecord>(rec.formats); }
LnRecord* TXLines(const TxRecord& rec) { return BlockOf<LnRecord>(rec.lines); }

void TXInit() {
  if (!OffLine) OffLine = NewZeroHandle(kOffLineSize);
  if (!GlobalWorkPtr) {
    // GlobalWorkPtr is still null here, so TXNewWork takes its allocating branch and the new area
    // becomes the shared one. When memory is short the pointer stays null, and a later TXInit
    // tries again.
    GlobalWorkInUse = true;
    GlobalWorkPtr = TXNewWork();
    GlobalWorkInUse = false;
  }
}

// Each global goes back to its start-up value, so TXInit and MakeUtilityTX can build everything
// anew afterwards.
void TXShutdown() {
  if (GlobalWorkPtr) FreeWorkArea(GlobalWorkPtr);
  GlobalWorkPtr = nullptr;
  GlobalWorkInUse = false;
  DeleteHandle(OffLine);
  OffLine = nullptr;
  if (StaticTX) {
    StaticTXInUse = false;
    // The handles are freed from a copy, and the block that names them goes last.
    TxRecord rec = **StaticTX;
    FreeRecordHandles(rec);
    DeleteHandle(StaticTX);
    StaticTX = nullptr;
  }
  StaticTXIsOK = 0;
  Recalcing = 0;
  NumParaDiff = 0;
}

TXWork* TXNewWork() {
  TXWork* work;
  if (!GlobalWorkInUse && GlobalWorkPtr) {
    GlobalWorkInUse = true;
    work = GlobalWorkPtr;
  } else {
    work = NewWorkArea();
    if (!work) return nullptr;
  }
  // Needed on both paths: TXDisposeWork leaves a returned area with scale 0, and a formatIndex of
  // 0 would pass for a current run.
  work->scale = 0x10000;
  work->formatIndex = -1;
  return work;
}

void TXDisposeWork(TXWork* work) {
  if (!work) return;
  // Only the shared area is kept for reuse; one made for a nested operation is freed outright.
  if (work != GlobalWorkPtr) {
    FreeWorkArea(work);
    return;
  }
  GlobalWorkInUse = false;
  EmptyFillHandle(&work->metrics);
  EmptyFillHandle(&work->lineFill);
  gfx::SetEmptyRgn(work->selectionRgn);
  gfx::SetEmptyRgn(work->hiliteRgn);
  // Clears just the fields declared before metrics, so the fill handles and regions live on for
  // the next borrower. A field added after metrics would keep its old value. The handles named in
  // the copied record aren't freed, since they belong to the TX.
  std::memset(static_cast<void*>(work), 0, offsetof(TXWork, metrics));
}

TxHandle TXNew(uint32_t window, const TxRect* rects, const FmtRecord* format, const RuleRecord* ruler) {
  // Every font here is of the Roman script, so the default format keeps its
  // font whatever the keyboard.
  if (!format) format = &DefaultFmt;
  const RuleRecord* rule = ruler;
  if (!rule) {
    DefaultRuler.tabCount = 0;
    rule = &DefaultRuler;
  }
  // A negative tab count is taken as none. With 2 tabs the copied block is 22 + 6 * 2 = 34 bytes.
  int32_t tabs = rule->tabCount > 0 ? rule->tabCount : 0;
  int32_t ruleSize = kRuleHeaderSize + 6 * tabs;

  TxRecord rec;
  std::memset(&rec, 0, sizeof rec);
  rec.window = window;
  rec.flags = kTxEraseOnLayout;
  if (rects) rec.rects = *rects;
  // Each new block has an owner until all five exist, so an early return frees those already made.
  // The order here must match the indexes used in the Release calls.
  mem::OwnedHandle parts[] = {mem::OwnedHandle(NewZeroHandle(sizeof(TxRecord)), &DeleteHandle),
                               mem::OwnedHandle(mem::NewHandle(0), &DeleteHandle),
                               mem::OwnedHandle(NewZeroHandle(sizeof(LnRecord)), &DeleteHandle),
                               mem::OwnedHandle(mem::NewHandle(2 * sizeof(FmtRecord)), &DeleteHandle),
                               mem::OwnedHandle(mem::HandleFromBytes(rule, ruleSize), &DeleteHandle)};
  for (const mem::OwnedHandle& part : parts)
    if (!part) return nullptr;
  // Nothing fails from here: the record takes its parts.
  const Handle record = parts[0].Release(), text = parts[1].Release(), lines = parts[2].Release(),
               formats = parts[3].Release(), rulerH = parts[4].Release();
  // The copied header still holds the caller's negative count, while the block has no room for
  // tabs.
  if (tabs != rule->tabCount) reinterpret_cast<RuleRecord*>(*rulerH)->tabCount = 0;
  FmtRecord runs[2] = {*format, *format};
  runs[0].start = 0;
  runs[1].start = 3;
  std::memcpy(*formats, runs, sizeof runs);
  rec.text = text.ref;
  // lineCount stays 0 from the memset, which the single zeroed line record fits: lines + 1.
  rec.lines = lines.ref;
  rec.formatCount = 2;
  rec.formats = formats.ref;
  rec.ruler = rulerH.ref;
  std::memcpy(*record, &rec, sizeof rec);
  return TxHandle(record);
}

void TXDispose(TxHandle tx) {
  if (!tx) return;
  // The utility record outlives its users, so its handles stay allocated for the next short
  // unpack.
  if (tx == StaticTX) {
    StaticTXInUse = false;
    return;
  }
  if (!IsValidHdl(tx)) return;
  TxRecord rec = **tx;
  FreeRecordHandles(rec);
  DeleteHandle(tx);
}

// Unlike TXNew, leaves flags, counts and rectangles all zero. If a block can't be had, StaticTX
// stays null and the next call tries again.
void MakeUtilityTX() {
  if (StaticTX) return;
  mem::OwnedHandle parts[] = {mem::OwnedHandle(NewZeroHandle(sizeof(TxRecord)), &DeleteHandle),
                               mem::OwnedHandle(NewZeroHandle(32), &DeleteHandle),
                               mem::OwnedHandle(NewZeroHandle(sizeof(LnRecord)), &DeleteHandle),
                               mem::OwnedHandle(NewZeroHandle(2 * sizeof(FmtRecord)), &DeleteHandle),
                               mem::OwnedHandle(NewZeroHandle(kRuleHeaderSize), &DeleteHandle)};
  for (const mem::OwnedHandle& part : parts)
    if (!part) return;
  // Nothing fails from here: the record takes its parts.
  const Handle record = parts[0].Release(), text = parts[1].Release(), lines = parts[2].Release(),
               formats = parts[3].Release(), ruler = parts[4].Release();
  TxRecord* rec = reinterpret_cast<TxRecord*>(*record);
  rec->text = text.ref;
  rec->lines = lines.ref;
  rec->formats = formats.ref;
  rec->ruler = ruler.ref;
  StaticTX = TxHandle(record);
  StaticTXInUse = false;
}
