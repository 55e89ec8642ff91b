// Sheet array: the translation of a notebook's sheets and the sheet-data
// operators of each pair of ends, with the translation of the handles of
// outliners and sorters into and out of the Windows sheets' extra blocks.
#include "filelib/records/doc/sheet_array.h"

#include <algorithm>
#include <cstring>

#include "filelib/core/errors.h"
#include "filelib/core/finish_guard.h"
#include "filelib/core/memmanager.h"
#include "filelib/core/memory.h"
#include "filelib/records/cell_list.h"
#include "filelib/records/doc/slide_records.h"
#include "filelib/records/doc/text_list.h"
#include "filelib/records/outline_records.h"
#include "filelib/streams/memory_streams.h"
#include "filelib/streams/stream.h"

namespace QPIO {

namespace {

constexpr int32_t kMacSheetRecordBytes = 1166;
constexpr int32_t kDefaultColumns = 255;
constexpr int16_t kRowNumberColumnWidth = 47;
constexpr int32_t kMinWindowsRowHeight = 18;

// Block kinds of a sheet's linked data.
constexpr int16_t kListBlock = 2;
constexpr int16_t kOutlineBlock = 19;
constexpr int16_t kTransitionBlock = 23;
constexpr int16_t kSlideBlock = 24;

void Release(Handle h) {
  if (!h) return;
  if (TheMemManager().IsTracked(h)) QPIODisposeHandle(h);
  else mem::DisposeHandle(h);
}

// A handle made for a sheet, held until the sheet record is written.
mem::OwnedHandle Made(Handle h) { return mem::OwnedHandle(h, &Release); }

int32_t Remaining(const QPStream& s) { return s.GetLength() - s.GetMarker(); }

TranslationParams WithUsage(const TranslationParams& p, EStreamUsage usage) {
  return TranslationParams(p.GetEndian(), p.GetFloatFormat(), p.GetAlignment(), usage);
}

// A count of at least minBytes per entry that the stream can still hold.
int32_t ReadSheetCount(QPStream& s, int32_t minBytes) {
  int32_t n;
  s >> n;
  if (n < 0 || int64_t(n) * minBytes > Remaining(s)) LException::Throw(kErrBadStoredSize, "Bad sheet count");
  return n;
}

// 1/256 point from points; a value a 32-bit field cannot hold is refused.
int32_t ToFixed(int64_t points) {
  const int64_t v = points * 256;
  if (v < INT32_MIN || v > INT32_MAX) LException::Throw(kErrBadStoredSize, "Sheet measure out of range");
  return int32_t(v);
}

// Flag 2 marks a text sheet: like the outliner, its grid slot holds a text
// list and its second handle the outline of its items.
enum class SheetKind { kData, kSorter, kOutliner, kText };

SheetKind KindByFlags(uint32_t flags) {
  if (flags & kSheetSorter) return SheetKind::kSorter;
  if (flags & kSheetOutliner) return SheetKind::kOutliner;
  if (flags & kSheetDrawingPage) return SheetKind::kText;
  return SheetKind::kData;
}

bool IsEmpty(Handle h) { return !h || (mem::IsHandle(h) && mem::GetSize(h) == 0); }

// Only the whole name marks a sorter or outliner: "XSorter" and "Sorter2"
// are data sheets.
SheetKind KindByName(const StringArrayClass& name) {
  if (std::strcmp(name.GetString(), "Sorter") == 0) return SheetKind::kSorter;
  if (std::strcmp(name.GetString(), "Outliner") == 0) return SheetKind::kOutliner;
  return SheetKind::kData;
}

// Windows sheet i of a file: its Mac record's kind flags decide; a sheet the
// file gives no Mac record is known by its name only. A text sheet carries
// its outline in the second extra block; a flag-2 sheet stored without one
// (as earlier writers left them) is read as a data sheet, as it always was.
SheetKind KindOfWindowsSheet(const std::vector<MacDataSheet>& macSheets, size_t i, const WinDataSheet& win) {
  if (i < macSheets.size()) {
    const SheetKind k = KindByFlags(macSheets[i].flags);
    if (k == SheetKind::kText && IsEmpty(win.attachment2)) return SheetKind::kData;
    return k;
  }
  return KindByName(win.name);
}

bool KeepsLinkedData(SheetKind k) { return k != SheetKind::kData; }

// The translations of a sheet's linked data, each given the stored size.
typedef void (*LinkedTranslation)(QPStream& source, QPStream& destination, int32_t size, TranslationData& td);

void TranslateTransitions(QPStream& src, QPStream& dst, int32_t, TranslationData& td) {
  TransitionInfoClass().Translate(src, dst, td);
}
void TranslateSlides(QPStream& src, QPStream& dst, int32_t size, TranslationData& td) {
  SorterDataClass().Translate(src, dst, size, td);
}
void TranslateTextList(QPStream& src, QPStream& dst, int32_t size, TranslationData& td) {
  TranslatePackedTextList(src, dst, size, td);
}
void TranslateOutline(QPStream& src, QPStream& dst, int32_t, TranslationData& td) {
  OutlineDataClass().Translate(src, dst, td);
}

// Runs translate from size bytes of in into a new handle of the given form.
Handle IntoNewHandle(QPStream& in, int32_t size, const TranslationParams& params, const VPRInfo& vpr,
                     LinkedTranslation translate) {
  QPHandleStream out(WithUsage(params, kOutputStream), vpr);
  out.SetLength(0);
  TranslationData td;
  translate(in, out, size, td);
  return out.DetachDataHandle();
}

// A handle of the application's memory, read through the stream it lies
// in, into a new handle of the given form; no handle or an empty one gives
// an empty handle.
Handle FromMemoryHandle(QPStream& owner, Handle h, int16_t kind, const TranslationParams& params,
                        const VPRInfo& vpr, LinkedTranslation translate) {
  if (IsEmpty(h)) {
    Handle empty = QPIONewHandle(0);
    if (!empty) LException::Throw(mem::LastError());
    return empty;
  }
  LinkInfo link;
  BlockInfo block;
  TranslationData td;
  QPStream* in = owner.CreateReadStreamForHandle(h, link, block, kind, td);
  FinishGuard afterFailure([&] { owner.Finalize(in, link, -1, td); });
  mem::OwnedHandle result = QPIOOwnedHandle(IntoNewHandle(*in, block.GetBlockSize(), params, vpr, translate));
  afterFailure.Dismiss();
  owner.Finalize(in, link, kind, td);
  return result.Release();
}

// An extra block read from a file, in the file's form, into a new handle of
// the destination's form; an empty block gives no handle.
uint32_t FromExtraBlock(Handle block, const PFileToMMemSheets::SheetData& d, LinkedTranslation translate) {
  if (IsEmpty(block)) return 0;
  QPHandleStream in(block, WithUsage(d.sourceParameters, kInputStream), d.sourceRepresentation);
  FinishGuard giveBack([&] { in.DetachDataHandle(); });  // the block stays its owner's
  const Handle result = IntoNewHandle(in, mem::GetSize(block), *d.parameters, *d.representation, translate);
  giveBack.Done();
  return result.ref;
}

void ReleaseWindowsSheet(WinDataSheet& win, bool grid) {
  if (grid) Release(win.macGrid);
  Release(win.windowsCells);
  Release(win.attachment1);
  Release(win.attachment2);
  if (grid) win.macGrid = nullptr;
  win.windowsCells = nullptr;
  win.attachment1 = nullptr;
  win.attachment2 = nullptr;
}

// After a failure: the handles the sheets were given go, and the sheets.
void ReleaseWindowsSheets(std::vector<WinDataSheet>& sheets, bool grid) {
  for (WinDataSheet& win : sheets) ReleaseWindowsSheet(win, grid);
  sheets.clear();
}

// Fields 1 to 14 and 16 to 22 of a Windows sheet made from a Mac sheet.
void SetupWinSheetHeader(const MacDataSheet& mac, WinDataSheet& win) {
  static const int32_t kSettings[9] = {1, 1, 38545, 1, 18, 0, 1, 40, 0};
  static const int32_t kSettings10to13[4] = {1, 1, 500, 255};
  win.headerKind = 1;
  win.name = mac.name;
  win.columnCount = kDefaultColumns;
  win.rowCount = 500;
  win.origin.v = 1;
  win.origin.h = 1;
  std::memcpy(win.sheetSetting1to9, kSettings, sizeof kSettings);
  std::memcpy(win.sheetSetting10to13, kSettings10to13, sizeof kSettings10to13);
  win.specialColumns.clear();
  win.specialRows.clear();
  win.defaultRowHeight = mac.rowHeight / 256;
  win.sheetIndex = 0;
  win.macSheetId = mac.id;
}

}  // namespace

void SetupWinSheetFromMacSheet(const MacDataSheet& mac, WinDataSheet& win) {
  SetupWinSheetHeader(mac, win);
  // Widths in whole pixels, each the right edge less the widths before it,
  // so that the sheet read back gets the same column edges.
  win.specialColumns.assign(kDefaultColumns, SpecialColStructs());
  int64_t given = 0;
  for (int32_t c = 0; c < kDefaultColumns; c++) {
    SpecialColStructs& col = win.specialColumns[size_t(c)];
    const int64_t width = int64_t(mac.columnEdges[c + 1]) / 256 - given;
    if (width < INT32_MIN || width > INT32_MAX) LException::Throw(kErrBadStoredSize, "Column edge out of range");
    col.columnNumber = c;
    col.columnWidth = int32_t(width);
    col.columnFlag = 1;
    col.columnKey = c;
    col.columnFormat.recordKind = 1;
    given += width;
  }
  win.macGrid = Handle(mac.grid);
}

template <class Src, class Dst>
SheetDataClass<Src, Dst>::SheetDataClass(QPStream& stream) {
  data_.representation = &stream.GetVPRInfo();
  data_.parameters = &stream.GetTranslationParams();
}

template <class Src, class Dst>
void SheetDataClass<Src, Dst>::Translate(QPStream& source, QPStream& destination, TranslationData&) {
  FinishGuard releaseTransient([&] {
    for (WinDataSheet& win : data_.winSheets) ReleaseWindowsSheet(win, false);
  });
  source >> data_;
  const VPRInfo& out = destination.GetVPRInfo();
  if (!out.IsWinMem()) {
    for (int32_t i = 0; i < data_.macSheetCount && size_t(i) < data_.macSheets.size(); i++) {
      SetSheetNameOutput(data_.macSheets[size_t(i)].name, out);
      if (size_t(i) < data_.winSheets.size()) {
        StringArrayClass& name = data_.winSheets[size_t(i)].name;
        if (out.IsCommonFile()) name.SetOutputParamsForCommonFile();
        else name.SetOutputParams(false, -1, 1, kStringMFC);
      }
    }
  }
  destination << data_;
  releaseTransient.Done();
}

template class SheetDataClass<MFileSheetAdapter, PMemSheetAdapter>;
template class SheetDataClass<PFileSheetAdapter, MMemSheetAdapter>;
template class SheetDataClass<MMemSheetAdapter, PFileSheetAdapter>;

// --- Mac memory to a file ----------------------------------------------------

QPStream& operator>>(QPStream& s, MMemToPFileSheets::SheetData& d) {
  if (d.macSheetCount < 0 || int64_t(d.macSheetCount) * kMacSheetRecordBytes > Remaining(s))
    LException::Throw(kErrBadStoredSize, "Bad sheet count");
  d.macSheets.clear();
  d.winSheets.clear();
  for (int32_t i = 0; i < d.macSheetCount; i++) {
    MacDataSheet mac;
    SetSheetNameInput(mac.name, s.GetVPRInfo());
    s >> mac;
    d.macSheets.push_back(mac);
  }
  d.macSheetCount = int16_t(d.macSheets.size());
  FinishGuard releaseSheets([&] { ReleaseWindowsSheets(d.winSheets, false); });
  for (size_t i = 0; i < d.macSheets.size(); i++) {
    const MacDataSheet& mac = d.macSheets[i];
    const SheetKind kind = KindByFlags(mac.flags);
    if (!KeepsLinkedData(kind)) {
      // Its cells come from the Mac grid when the sheet is written.
      d.winSheets.emplace_back(s.GetVPRInfo(), s.GetTranslationParams());
      SetupWinSheetFromMacSheet(mac, d.winSheets.back());
    } else {
      // No cells: the sheet's handles travel in the extra blocks, in the
      // destination's form.
      d.winSheets.emplace_back(*d.representation, *d.parameters);
      WinDataSheet& win = d.winSheets.back();
      SetupWinSheetFromMacSheet(mac, win);
      win.macGrid = nullptr;
      const bool sorter = kind == SheetKind::kSorter;
      win.attachment1 = FromMemoryHandle(s, Handle(mac.grid), sorter ? kTransitionBlock : kListBlock,
                                         *d.parameters, *d.representation,
                                         sorter ? TranslateTransitions : TranslateTextList);
      win.attachment2 = FromMemoryHandle(s, Handle(mac.second), sorter ? kSlideBlock : kOutlineBlock,
                                         *d.parameters, *d.representation,
                                         sorter ? TranslateSlides : TranslateOutline);
    }
    d.winSheets.back().sheetIndex = int32_t(i);
  }
  releaseSheets.Dismiss();
  d.winSheetCount = int32_t(d.winSheets.size());
  return s;
}

QPStream& operator<<(QPStream& s, const MMemToPFileSheets::SheetData& d) {
  if (!s.DataOutput()) return s;
  for (size_t i = 0; i < d.macSheets.size() && i < size_t(std::max<int16_t>(d.macSheetCount, 0)); i++)
    s << d.macSheets[i];
  s << int32_t(d.winSheets.size());
  for (const WinDataSheet& sheet : d.winSheets) {
    WinDataSheet w = sheet;  // the writer fills the occupied-cell list
    s << w;
  }
  s << d.currentSheetId;
  return s;
}

// --- a file to Mac memory ----------------------------------------------------

QPStream& operator>>(QPStream& s, PFileToMMemSheets::SheetData& d) {
  // Every stored form of a Mac sheet record takes at least 64 bytes.
  if (d.macSheetCount < 0 || int64_t(d.macSheetCount) * 64 > Remaining(s))
    LException::Throw(kErrBadStoredSize, "Bad sheet count");
  d.sourceRepresentation = s.GetVPRInfo();
  d.sourceParameters = s.GetTranslationParams();
  d.macSheets.assign(size_t(d.macSheetCount), MacDataSheet());
  for (MacDataSheet& mac : d.macSheets) {
    SetSheetNameInput(mac.name, s.GetVPRInfo());
    s >> mac;
  }
  const int32_t winCount = ReadSheetCount(s, 4);
  d.winSheets.clear();
  FinishGuard releaseSheets([&] { ReleaseWindowsSheets(d.winSheets, true); });
  for (int32_t i = 0; i < winCount; i++) {
    d.winSheets.emplace_back(*d.representation, *d.parameters);
    WinDataSheet& win = d.winSheets.back();
    win.macSheetId = size_t(i) < d.macSheets.size() ? d.macSheets[size_t(i)].id : 0;
    s >> win;
    if (KeepsLinkedData(KindOfWindowsSheet(d.macSheets, size_t(i), win))) {
      // The sheet's grid field takes its text list or transitions instead.
      Release(win.macGrid);
      win.macGrid = nullptr;
    }
    if (size_t(i) < d.macSheets.size()) d.macSheets[size_t(i)].grid = win.macGrid.ref;
  }
  releaseSheets.Dismiss();
  d.winSheetCount = winCount;
  s >> d.currentSheetId;
  return s;
}

QPStream& operator<<(QPStream& s, const PFileToMMemSheets::SheetData& d) {
  if (!s.DataOutput()) return s;
  for (size_t i = 0; i < d.winSheets.size(); i++) {
    const WinDataSheet& win = d.winSheets[i];
    MacDataSheet mac;
    if (i < d.macSheets.size()) {
      mac = d.macSheets[i];
    } else {
      mac.id = win.macSheetId;
      mac.flags = kSheetData;
    }
    mac.name = win.name;
    for (int32_t c = 0; c < kSheetColumnEdges; c++) mac.columnEdges[c] = c * kDefaultColumnEdgeStep;
    if (win.specialColumns.size() == size_t(kDefaultColumns)) {
      int64_t edge = 0;
      for (int32_t c = 1; c <= kDefaultColumns; c++) {
        edge += int64_t(win.specialColumns[size_t(c - 1)].columnWidth) * 256;
        if (edge < INT32_MIN || edge > INT32_MAX - kDefaultColumnEdgeStep)
          LException::Throw(kErrBadStoredSize, "Column edge out of range");
        mac.columnEdges[c] = int32_t(edge);
      }
      mac.columnEdges[kDefaultColumns + 1] = mac.columnEdges[kDefaultColumns] + kDefaultColumnEdgeStep;
    }
    mac.rowHeight = ToFixed(win.defaultRowHeight);

    // The handles this sheet gets; released again if it cannot be written.
    mem::OwnedHandle grid, second;
    const SheetKind kind = KindOfWindowsSheet(d.macSheets, i, win);
    switch (kind) {
      case SheetKind::kSorter:
      case SheetKind::kOutliner:
      case SheetKind::kText: {
        const bool sorter = kind == SheetKind::kSorter;
        if (kind != SheetKind::kText) mac.flags = sorter ? kSheetSorter : kSheetOutliner;
        grid = Made(Handle(FromExtraBlock(win.attachment1, d, sorter ? TranslateTransitions : TranslateTextList)));
        second = Made(Handle(FromExtraBlock(win.attachment2, d, sorter ? TranslateSlides : TranslateOutline)));
        mac.grid = grid.Get().ref;
        mac.second = second.Get().ref;
        break;
      }
      default:
        mac.grid = win.macGrid.ref;
        mac.scroll.v = win.sheetSetting1to9[1];
        mac.scroll.h = win.sheetSetting1to9[0];
        second = Made(QPIONewHandleClear(0));
        if (!second) LException::Throw(mem::LastError());
        mac.second = second.Get().ref;
        mac.bytes1162[0] = 0;
        mac.bytes1162[1] = 0;
        mac.word1164 = kRowNumberColumnWidth;
        break;
    }
    SetSheetNameOutput(mac.name, s.GetVPRInfo());
    s << mac;
    grid.Release();
    second.Release();
  }
  return s;
}

// --- old Mac files to Windows memory ------------------------------------------

QPStream& operator>>(QPStream& s, MFileToPMemSheets::SheetData& d) {
  // An old Mac file's sheet record takes at least 64 bytes.
  if (d.macSheetCount < 0 || int64_t(d.macSheetCount) * 64 > Remaining(s))
    LException::Throw(kErrBadStoredSize, "Bad sheet count");
  d.macSheets.assign(size_t(d.macSheetCount), MacDataSheet());
  for (MacDataSheet& mac : d.macSheets) {
    SetSheetNameInput(mac.name, s.GetVPRInfo());
    s >> mac;
  }
  d.currentSheetId = 0;
  d.winSheetCount = 0;
  d.winSheets.clear();
  FinishGuard releaseSheets([&] { ReleaseWindowsSheets(d.winSheets, false); });
  for (const MacDataSheet& mac : d.macSheets) {
    if (KindByFlags(mac.flags) != SheetKind::kData) {
      d.macSheetCount = int16_t(d.macSheetCount - 1);  // dropped: Windows memory keeps data sheets only
      continue;
    }
    d.winSheets.emplace_back(*d.representation, *d.parameters);
    WinDataSheet& win = d.winSheets.back();
    SetupWinSheetHeader(mac, win);
    win.defaultRowHeight = std::max(win.defaultRowHeight, kMinWindowsRowHeight);
    LinkInfo link;
    BlockInfo block;
    TranslationData td;
    QPStream* in = s.CreateReadStreamForHandle(Handle(mac.grid), link, block, kListBlock, td);
    const int32_t start = in->GetMarker();
    FinishGuard afterFailure([&] {
      if (in == &s) s.SetMarker(start + block.GetBlockSize(), kFromStart);
      s.Finalize(in, link, -1, td);
    });
    CellListClass().Translate(*in, win, td);
    afterFailure.Dismiss();
    s.Finalize(in, link, kListBlock, td);
    win.attachment1 = QPIONewHandle(0);
    win.attachment2 = QPIONewHandle(0);
    if (!win.attachment1 || !win.attachment2) LException::Throw(mem::LastError());
    d.winSheetCount++;
  }
  releaseSheets.Dismiss();
  return s;
}

QPStream& operator<<(QPStream& s, const MFileToPMemSheets::SheetData& d) {
  if (!s.DataOutput()) return s;
  s << int32_t(d.winSheets.size());
  for (size_t i = 0; i < d.winSheets.size(); i++) {
    WinDataSheet w = d.winSheets[i];
    w.sheetIndex = int32_t(i);
    s << w;
  }
  s << d.currentSheetId;
  return s;
}

}  // namespace QPIO
