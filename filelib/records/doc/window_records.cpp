// Window records: the window block, the window state record as read from a
// window's refCon, their nested records, and the two adapters.
#include "filelib/records/doc/window_records.h"

#include <cstring>

#include "filelib/core/errors.h"
#include "filelib/core/finish_guard.h"
#include "filelib/streams/memory_streams.h"
#include "platform/windows/windows.h"

namespace QPIO {

namespace {

bool IsMacForm(const VPRInfo& v) { return v.IsMFile() || v.IsMacMem(); }

template <class Data>
void TranslateRecord(QPStream& src, QPStream& dst) {
  Data d;
  src >> d;
  dst << d;
}

uint32_t SwapHalves(uint32_t v) { return (v >> 16) | (v << 16); }

}  // namespace

// --- custom page -------------------------------------------------------------

QPStream& operator>>(QPStream& s, CustomPageClass::data& d) {
  s.BeginStructIO(8);
  s >> d.byte0 >> d.byte1 >> d.float1 >> d.float2;
  s.EndStructIO();
  return s;
}

QPStream& operator<<(QPStream& s, const CustomPageClass::data& d) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(8);
  s << d.byte0 << d.byte1 << d.float1 << d.float2;
  s.EndStructIO();
  return s;
}

void CustomPageClass::Translate(QPStream& src, QPStream& dst, TranslationData&) { TranslateRecord<data>(src, dst); }

// --- ruler guides ------------------------------------------------------------

QPStream& operator>>(QPStream& s, RulerGuideClass::data& d) {
  s.BeginStructIO(2);
  s >> d.word;
  for (Point& p : d.points) s >> p;
  s.EndStructIO();
  return s;
}

QPStream& operator<<(QPStream& s, const RulerGuideClass::data& d) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(2);
  s << d.word;
  for (const Point& p : d.points) s << p;
  s.EndStructIO();
  return s;
}

void RulerGuideClass::Translate(QPStream& src, QPStream& dst, TranslationData&) { TranslateRecord<data>(src, dst); }

// --- print header and footer ---------------------------------------------------

QPStream& operator>>(QPStream& s, UserSignatureClass::data& d) {
  s.BeginStructIO(4);
  for (int16_t& w : d.words) s >> w;
  for (uint8_t& b : d.bytes) s >> b;
  s >> d.flags >> d.text;
  if (IsMacForm(s.GetVPRInfo())) {
    s >> d.lastByte >> d.lastChar;
  } else {
    s.BeginStructIO(8);
    s >> d.lastChar >> d.lastByte;
    s.EndStructIO();
  }
  s.EndStructIO();
  return s;
}

QPStream& operator<<(QPStream& s, const UserSignatureClass::data& d) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(4);
  for (int16_t w : d.words) s << w;
  for (uint8_t b : d.bytes) s << b;
  s << d.flags << d.text;
  if (IsMacForm(s.GetVPRInfo())) {
    s << d.lastByte << d.lastChar;
  } else {
    s.BeginStructIO(8);
    s << d.lastChar << d.lastByte;
    s.EndStructIO();
  }
  s.EndStructIO();
  return s;
}

void UserSignatureClass::Translate(QPStream& src, QPStream& dst, TranslationData&) {
  TranslateRecord<data>(src, dst);
}

// --- window block ----------------------------------------------------------------

QPStream& operator>>(QPStream& s, WindowBlockClass::data& d) {
  s.BeginStructIO(8);
  s >> d.stateWord >> d.customPage >> d.point >> d.ruler >> d.largePoint >> d.bounds >> d.viewScale >> d.signature;
  s.EndStructIO();
  if (s.GetVPRInfo().IsWin50File()) d.viewScale = SwapHalves(d.viewScale);
  return s;
}

QPStream& operator<<(QPStream& s, const WindowBlockClass::data& d) {
  if (!s.DataOutput()) return s;
  const uint32_t scale = s.GetVPRInfo().IsWin50File() ? SwapHalves(d.viewScale) : d.viewScale;
  s.BeginStructIO(8);
  s << d.stateWord << d.customPage << d.point << d.ruler << d.largePoint << d.bounds << scale << d.signature;
  s.EndStructIO();
  return s;
}

void WindowBlockClass::Translate(QPStream& src, QPStream& dst, TranslationData&) { TranslateRecord<data>(src, dst); }

// --- window state ------------------------------------------------------------------

QPStream& operator>>(QPStream& s, V4WindDataClass::data& d) {
  s.BeginStructIO(8);
  int32_t classProc = 0;
  s >> classProc;  // a procedure of the process that wrote it: never kept
  d.classProc = 0;
  s >> d.stateWord >> d.rect3 >> d.rect4 >> d.point5 >> d.point6 >> d.large7 >> d.large8 >> d.large9;
  s >> d.point10 >> d.point11 >> d.viewScale >> d.long13 >> d.long14 >> d.long15;
  s >> d.word16 >> d.word17 >> d.word18 >> d.long19 >> d.long20 >> d.long21;
  s >> d.ruler >> d.customPage >> d.word24 >> d.long25 >> d.file >> d.long27 >> d.word28;
  s >> d.largeRect29 >> d.point30 >> d.word31 >> d.largeRect32 >> d.largeRect33 >> d.word34 >> d.word35;
  s >> d.token >> d.signature >> d.long38 >> d.long39 >> d.long40 >> d.long41 >> d.word42 >> d.word43;
  s >> d.rect44 >> d.guides >> d.unsaved >> d.long47 >> d.long48;
  s.EndStructIO();
  return s;
}

// The class procedure goes out as a whole 32-bit field (0 or 1), so that
// the record keeps the layout its reader expects at every packing.
QPStream& operator<<(QPStream& s, const V4WindDataClass::data& d) {
  if (!s.DataOutput()) return s;
  s.BeginStructIO(8);
  s << int32_t(d.classProc != 0 ? 1 : 0);
  s << d.stateWord << d.rect3 << d.rect4 << d.point5 << d.point6 << d.large7 << d.large8 << d.large9;
  s << d.point10 << d.point11 << d.viewScale << d.long13 << d.long14 << d.long15;
  s << d.word16 << d.word17 << d.word18 << d.long19 << d.long20 << d.long21;
  s << d.ruler << d.customPage << d.word24 << d.long25 << d.file << d.long27 << d.word28;
  s << d.largeRect29 << d.point30 << d.word31 << d.largeRect32 << d.largeRect33 << d.word34 << d.word35;
  s << d.token << d.signature << d.long38 << d.long39 << d.long40 << d.long41 << d.word42 << d.word43;
  s << d.rect44 << d.guides << d.unsaved << d.long47 << d.long48;
  s.EndStructIO();
  return s;
}

void V4WindDataClass::Translate(QPStream& src, QPStream& dst, TranslationData&) { TranslateRecord<data>(src, dst); }

// --- adapters ------------------------------------------------------------------------

namespace {

// Reads the window state record from its handle in the application's own
// memory layout. The handle stays the window's: its state is restored and
// it is taken back from the stream before the stream goes.
V4WindDataClass::data ReadWindowState(Handle state) {
  if (!mem::IsHandle(state) || !*state) LException::Throw(kErrBadLinkedHandle, "window state is not a handle");
  const int8_t saved = mem::GetState(state);
  mem::Lock(state);
  QPHandleStream stream(state, TranslationParams(kLittleEndian, kFloatDouble, kPacking2, kInputStream),
                        VPRInfo(kVersion7, kPlatformMac, kRepresentationMemory));
  FinishGuard giveBack([&] {
    stream.DetachDataHandle();
    mem::SetState(state, saved);
  });
  V4WindDataClass::data d;
  stream >> d;
  giveBack.Done();
  return d;
}

// The window's structure bounds; an empty rectangle when the window has
// none to give.
Rect StructureBounds(uint32_t window) {
  ::Rect r{};
  Rect out{};
  if (win::GetWindowBounds(window, win::kStructureRgn, &r) == 0) {
    out.top = r.top;
    out.left = r.left;
    out.bottom = r.bottom;
    out.right = r.right;
  }
  return out;
}

void CopyFromState(const V4WindDataClass::data& s, WindowBlockClass::data& b) {
  b.stateWord = int32_t(s.stateWord);
  b.customPage = s.customPage;
  b.point = s.point10;
  b.ruler = s.ruler;
  b.largePoint = s.large9;
  b.signature = s.signature;
}

}  // namespace

void WinRefToWinBlockAdapter::Adapt(uint32_t window, WindowBlockClass::data* block) {
  const V4WindDataClass::data state = ReadWindowState(Handle(win::GetWRefCon(window)));
  block->stateWord = 0;
  block->bounds = StructureBounds(window);
  block->viewScale = kViewScaleOneToOne;
  CopyFromState(state, *block);
}

void WinDataToWinBlockAdapter::Adapt(Handle windowState, uint32_t window, WindowBlockClass::data* block) {
  const V4WindDataClass::data state = ReadWindowState(windowState);
  WindowBlockClass::data local;
  local.stateWord = 0;
  local.bounds = StructureBounds(window);
  local.viewScale = state.viewScale != 0 ? uint32_t(state.viewScale) : kViewScaleOneToOne;
  CopyFromState(state, local);
  *block = local;
}

}  // namespace QPIO
