// Mac sheet records: the record's stream operators, and the two phases of
// MSheetDataClass with the functors that translate its linked blocks.
#include "filelib/records/doc/mac_sheet_records.h"

#include "filelib/core/errors.h"
#include "filelib/core/finish_guard.h"
#include "filelib/records/cell_list.h"
#include "filelib/records/doc/slide_records.h"
#include "filelib/records/doc/text_list.h"
#include "filelib/records/outline_records.h"
#include "filelib/streams/stream.h"

namespace QPIO {

namespace {

// The common file is in neither group, so it keeps 32-bit coordinates as the Windows forms do, yet
// can be told apart from them when column edges are decided.
bool IsMacForm(const VPRInfo& v) { return v.IsMacMem() || v.IsMFile(); }
bool IsWindowsForm(const VPRInfo& v) { return v.IsWin50File() || v.IsWinMem(); }

// Mac forms keep points and rectangles in 16 bits, the others in 32.
void WritePoint(QPStream& s, const LargePointClass::data& p) {
  // Narrowing keeps only the low 16 bits: a coordinate of 70000 would be stored as 4464. The
  // vertical value goes first, and ReadPoint relies on the same order.
  if (!IsMacForm(s.GetVPRInfo())) {
    s << p;
    return;
  }
  s.BeginStructIO(2);
  s << int16_t(p.v) << int16_t(p.h);
  s.EndStructIO();
}

void ReadPoint(QPStream& s, LargePointClass::data& p) {
  if (!IsMacForm(s.GetVPRInfo())) {
    s >> p;
    return;
  }
  // The temporaries are signed, so widening keeps the sign and a stored -1 is -1 in 32 bits too.
  int16_t v, h;
  s.BeginStructIO(2);
  s >> v >> h;
  s.EndStructIO();
  p.v = v;
  p.h = h;
}

void WriteRect(QPStream& s, const LargeRectClass::data& r) {
  if (!IsMacForm(s.GetVPRInfo())) {
    s << r;
    return;
  }
  s.BeginStructIO(2);
  s << int16_t(r.top) << int16_t(r.left) << int16_t(r.bottom) << int16_t(r.right);
  s.EndStructIO();
}

void ReadRect(QPStream& s, LargeRectClass::data& r) {
  if (!IsMacForm(s.GetVPRInfo())) {
    s >> r;
    return;
  }
  int16_t t, l, b, rt;
  s.BeginStructIO(2);
  s >> t >> l >> b >> rt;
  s.EndStructIO();
  r.top = t;
  r.left = l;
  r.bottom = b;
  r.right = rt;
}

// The record in stored order; Slot and Slot2 are the two handle slots.
template <class Slot, class Slot2>
void WriteSheet(QPStream& s, const SheetFields& d, const Slot& grid, const Slot2& second, bool edges) {
  // A stream that takes no data output gets nothing at all, not even the structure's alignment.
  if (!s.DataOutput()) return;
  s.BeginStructIO(4);
  s << d.name << d.id << d.flags;
  // Nothing in the record says whether the 257 edges are present. Reader and writer infer it from
  // the stream's form, so both operators of a record type must pass the same rule.
  if (edges) {
    s.BeginArrayIO(4);
    for (int32_t e : d.columnEdges) s << e;
    s.EndArrayIO();
  }
  s << d.rowHeight << grid << d.scroll << d.font << d.size << d.style << d.byte1118 << d.colour;
  s.BeginStructIO(2);
  for (int16_t v : d.settings) s << v;
  s.EndStructIO();
  s << d.word1128;
  WritePoint(s, d.currentCell);
  WriteRect(s, d.selection);
  s << second;
  WriteRect(s, d.further);
  // The zero fills the unsaved 4-byte field. ReadSheet still consumes it, so that the bytes after
  // it line up.
  s << d.words1154[0] << d.words1154[1] << uint32_t(0) << d.bytes1162[0] << d.bytes1162[1] << d.word1164;
  s.EndStructIO();
}

template <class Slot, class Slot2>
void ReadSheet(QPStream& s, SheetFields& d, Slot& grid, Slot2& second, bool edges) {
  s.BeginStructIO(4);
  s >> d.name >> d.id >> d.flags;
  if (edges) {
    s.BeginArrayIO(4);
    for (int32_t& e : d.columnEdges) s >> e;
    s.EndArrayIO();
  } else {
    // Without stored edges the columns get equal widths: edge 0 is 0, edge 1 is 20480 and edge 256
    // is 5242880. Edges left over from an earlier use of the object are overwritten.
    for (int32_t i = 0; i < kSheetColumnEdges; i++) d.columnEdges[i] = i * kDefaultColumnEdgeStep;
  }
  s >> d.rowHeight >> grid >> d.scroll >> d.font >> d.size >> d.style >> d.byte1118 >> d.colour;
  s.BeginStructIO(2);
  for (int16_t& v : d.settings) s >> v;
  s.EndStructIO();
  s >> d.word1128;
  ReadPoint(s, d.currentCell);
  ReadRect(s, d.selection);
  s >> second;
  ReadRect(s, d.further);
  uint32_t notSaved;
  s >> d.words1154[0] >> d.words1154[1] >> notSaved >> d.bytes1162[0] >> d.bytes1162[1] >> d.word1164;
  s.EndStructIO();
}

// The two rules differ only for the common file: MacDataSheet stores its edges there, while a
// record with handle links leaves them out.
bool MacDataSheetKeepsEdges(const VPRInfo& v) { return !IsWindowsForm(v); }
bool LinkedSheetKeepsEdges(const VPRInfo& v) { return IsMacForm(v); }

// Skips what is left of a block the source's version cannot carry.
void SkipBlock(const BlockInfo& block, QPStream& source) {
  // The move is relative to the current marker, so this must be called before any of the block is
  // read. A size of zero or less moves nothing.
  if (block.GetBlockSize() > 0) source.SetMarker(block.GetBlockSize(), kFromMark);
}

// Runs translate on a block's content; when it fails the source is left at
// the block's end, not inside it.
template <class F>
void WithinBlock(const BlockInfo& block, QPStream& source, F translate) {
  // The start is taken before translate moves the marker, since the guard seeks to an absolute
  // position.
  const int32_t start = source.GetMarker();
  FinishGuard toEnd([&] {
    if (block.GetBlockSize() > 0) source.SetMarker(start + block.GetBlockSize(), kFromStart);
  });
  translate();
  // After success the marker stays wherever translate left it; only an exception sends it to the
  // block's end.
  toEnd.Dismiss();
}

}  // namespace

SheetFields::SheetFields() {
  for (int32_t i = 0; i < kSheetColumnEdges; i++) columnEdges[i] = i * kDefaultColumnEdgeStep;
}

// Must run before the record is read, because the name is the first field and its stored length
// depends on these parameters.
void SetSheetNameInput(StringArrayClass& name, const VPRInfo& v) {
  if (v.IsCommonFile()) name.SetInputParamsForCommonFile();
  else if (v.IsWinMem()) name.SetInputParams(128, 2, kStringLengthPrefixed);
  else name.SetInputParams(v.IsMFile() ? 32 : 64, 1, kStringLengthPrefixed);
}

void SetSheetNameOutput(StringArrayClass& name, const VPRInfo& v) {
  if (v.IsCommonFile()) name.SetOutputParamsForCommonFile();
  else if (v.IsWinMem()) name.SetOutputParams(true, 128, 2, kStringLengthPrefixed);
  else name.SetOutputParams(true, v.IsMFile() ? 32 : 64, 1, kStringLengthPrefixed);
}

// A file never holds a memory handle: its slots say only whether the sheet
// had one (1) or not (0). Read from a file, any non-zero value means
// present and is kept as read; the sheet array binds the real handles.
uint32_t SlotFor(const QPStream& s, uint32_t handle) {
  if (s.GetVPRInfo().IsRepresentationMemory()) return handle;
  return handle ? 1 : 0;
}

QPStream& operator<<(QPStream& s, const MacDataSheet& d) {
  WriteSheet(s, d, SlotFor(s, d.grid), SlotFor(s, d.second), MacDataSheetKeepsEdges(s.GetVPRInfo()));
  return s;
}

QPStream& operator>>(QPStream& s, MacDataSheet& d) {
  ReadSheet(s, d, d.grid, d.second, MacDataSheetKeepsEdges(s.GetVPRInfo()));
  return s;
}

QPStream& operator<<(QPStream& s, const MSheetDataClass::data& d) {
  // Seen as plain links, the two handles share one type, although their functors differ, and go
  // through the link's stream operator.
  const MixedHandleLink& grid = d.grid;
  const MixedHandleLink& second = d.second;
  WriteSheet(s, d, grid, second, LinkedSheetKeepsEdges(s.GetVPRInfo()));
  return s;
}

QPStream& operator>>(QPStream& s, MSheetDataClass::data& d) {
  MixedHandleLink& grid = d.grid;
  MixedHandleLink& second = d.second;
  ReadSheet(s, d, grid, second, LinkedSheetKeepsEdges(s.GetVPRInfo()));
  return s;
}

void MSheetDataClass::ListDataFunctor::TranslateHandle(uint32_t& flags, const BlockInfo& block, QPStream& source,
                                                       QPStream& destination, TranslationData& context,
                                                       int16_t& blockType) {
  // The sorter bit is tested first, and the block type is set before the version check, so a
  // skipped block still reports 23.
  if (flags & kSheetSorter) {
    blockType = 23;
    if (!source.GetVPRInfo().IsVersionNewerThan(2)) {
      SkipBlock(block, source);
      return;
    }
    WithinBlock(block, source, [&] { TransitionInfoClass().Translate(source, destination, context); });
    return;
  }
  blockType = 2;
  if (flags & (kSheetDrawingPage | kSheetOutliner)) {
    TranslatePackedTextList(source, destination, block.GetBlockSize(), context);
    return;
  }
  // Any other kind lands here, including flags of 0; kSheetData itself is not tested.
  CellListClass().Translate(source, destination, context);
}

void MSheetDataClass::RectHandleFunctor::TranslateHandle(uint32_t& flags, const BlockInfo& block, QPStream& source,
                                                         QPStream& destination, TranslationData& context,
                                                         int16_t& blockType) {
  // Here the page and outliner bits come before the sorter bit, the reverse of the grid functor.
  // Flags of 18 would give type 23 there but 19 here, so the order matters if kinds are ever
  // combined.
  if (flags & (kSheetDrawingPage | kSheetOutliner)) {
    blockType = 19;
    WithinBlock(block, source, [&] { OutlineDataClass().Translate(source, destination, context); });
    return;
  }
  if (flags & kSheetSorter) {
    blockType = 24;
    if (!source.GetVPRInfo().IsVersionNewerThan(2)) {
      SkipBlock(block, source);
      return;
    }
    SorterDataClass().Translate(source, destination, block.GetBlockSize(), context);
    return;
  }
  blockType = -2;
}

void MSheetDataClass::ReadData(data& d, QPStream& source) {
  SetSheetNameInput(d.name, source.GetVPRInfo());
  source >> d;
}

void MSheetDataClass::WriteData(data& d, QPStream& destination) {
  SetSheetNameOutput(d.name, destination.GetVPRInfo());
  destination << d;
}

// First phase: converts the record and keeps its flags and links, which TranslateHandles needs
// once the local record is gone.
void MSheetDataClass::Translate(std::shared_ptr<privateHandleData>& handles, QPStream& source, QPStream& destination,
                                TranslationData&) {
  handles = std::make_shared<privateHandleData>();
  data d;
  ReadData(d, source);
  handles->flags = d.flags;
  WriteData(d, destination);
  // The links are copied after both the read and the write, so whatever either step recorded in
  // them reaches the second phase.
  static_cast<MixedHandleLink&>(handles->grid) = d.grid;
  static_cast<MixedHandleLink&>(handles->second) = d.second;
}

void MSheetDataClass::TranslateHandles(std::shared_ptr<privateHandleData>& handles, QPStream& source,
                                       QPStream& destination, TranslationData& context) {
  // Without a first phase there is nothing to follow. Otherwise the grid's block precedes the
  // second handle's, an order the source must share.
  if (!handles) return;
  handles->grid.Translate(handles->flags, source, destination, context);
  handles->second.Translate(handles->flags, source, destination, context);
}

// The links vanish with the local record, so no linked block is translated.
void MSheetDataClass::Translate(QPStream& source, QPStream& destination, TranslationData&) {
  data d;
  ReadData(d, source);
  WriteData(d, destination);
}

}  // namespace QPIO
