// Sheet array: the translation of a notebook's sheets and the sheet-data
// operators of each pair of ends.
#include "filelib/records/doc/sheet_array.h"

#include <algorithm>
#include <cstring>

#include "filelib/core/errors.h"
#include "filelib/core/memmanager.h"
#include "filelib/core/memory.h"
#include "filelib/streams/stream.h"

namespace QPIO {

namespace {

constexpr int32_t kMacSheetRecordBytes = 1166;
constexpr int32_t kDefaultColumns = 255;

void Release(Handle h) {
  if (!h) return;
  if (TheMemManager().IsTracked(h)) QPIODisposeHandle(h);
  else mem::DisposeHandle(h);
}

int32_t Remaining(const QPStream& s) { return s.GetLength() - s.GetMarker(); }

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

bool NameStarts(const StringArrayClass& name, const char* prefix) {
  return std::strncmp(name.GetString(), prefix, std::strlen(prefix)) == 0;
}

}  // namespace

void SetupWinSheetFromMacSheet(const MacDataSheet& mac, WinDataSheet& win) {
  static const int32_t kSettings[9] = {1, 1, 38545, 1, 18, 0, 1, 40, 0};
  win.headerKind = 1;
  win.name = mac.name;
  win.columnCount = kDefaultColumns;
  win.rowCount = 500;
  win.origin.v = 1;
  win.origin.h = 1;
  std::memcpy(win.sheetSetting1to9, kSettings, sizeof kSettings);
  // Widths and row height in points, so that the sheet read back gets the
  // same column edges and row height.
  win.specialColumns.assign(kDefaultColumns, SpecialColStructs());
  for (int32_t c = 0; c < kDefaultColumns; c++) {
    win.specialColumns[size_t(c)].columnNumber = c;
    win.specialColumns[size_t(c)].columnWidth =
        int32_t((int64_t(mac.columnEdges[c + 1]) - mac.columnEdges[c]) / 256);
  }
  win.defaultRowHeight = mac.rowHeight / 256;
  win.macSheetId = mac.id;
  win.macGrid = Handle(mac.grid);
}

template <class Src, class Dst>
SheetDataClass<Src, Dst>::SheetDataClass(QPStream& stream) {
  data_.representation = &stream.GetVPRInfo();
  data_.parameters = &stream.GetTranslationParams();
}

template <class Src, class Dst>
void SheetDataClass<Src, Dst>::Translate(QPStream& source, QPStream& destination, TranslationData&) {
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
    if (mac.flags & (kSheetDrawingPage | kSheetOutliner | kSheetSorter)) continue;
    d.macSheets.push_back(mac);
  }
  d.macSheetCount = int16_t(d.macSheets.size());
  for (size_t i = 0; i < d.macSheets.size(); i++) {
    WinDataSheet win(s.GetVPRInfo(), s.GetTranslationParams());
    SetupWinSheetFromMacSheet(d.macSheets[i], win);
    win.sheetIndex = int32_t(i);
    d.winSheets.push_back(win);
  }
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
  d.macSheets.assign(size_t(d.macSheetCount), MacDataSheet());
  for (MacDataSheet& mac : d.macSheets) {
    SetSheetNameInput(mac.name, s.GetVPRInfo());
    s >> mac;
  }
  const int32_t winCount = ReadSheetCount(s, 4);
  d.winSheets.clear();
  try {
    for (int32_t i = 0; i < winCount; i++) {
      d.winSheets.emplace_back(*d.representation, *d.parameters);
      WinDataSheet& win = d.winSheets.back();
      win.macSheetId = size_t(i) < d.macSheets.size() ? d.macSheets[size_t(i)].id : 0;
      s >> win;
      if (size_t(i) < d.macSheets.size()) d.macSheets[size_t(i)].grid = win.macGrid.ref;
    }
  } catch (...) {
    for (WinDataSheet& win : d.winSheets) {
      Release(win.macGrid);
      Release(win.windowsCells);
      Release(win.attachment1);
      Release(win.attachment2);
    }
    d.winSheets.clear();
    throw;
  }
  d.winSheetCount = winCount;
  s >> d.currentSheetId;
  return s;
}

QPStream& operator<<(QPStream& s, const PFileToMMemSheets::SheetData& d) {
  if (!s.DataOutput()) return s;
  for (size_t i = 0; i < d.winSheets.size(); i++) {
    const WinDataSheet& win = d.winSheets[i];
    if (NameStarts(win.name, "Sorter") || NameStarts(win.name, "Outliner"))
      LException::Throw(kErrNeverCalled, "sorter and outliner sheets are not translated");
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
    mac.grid = win.macGrid.ref;
    mac.second = 0;
    SetSheetNameOutput(mac.name, s.GetVPRInfo());
    s << mac;
  }
  return s;
}

// --- old Mac files to Windows memory ------------------------------------------

QPStream& operator>>(QPStream&, MFileToPMemSheets::SheetData&) {
  LException::Throw(kErrNeverCalled, "old Mac sheet arrays are not translated into Windows memory");
}

QPStream& operator<<(QPStream&, const MFileToPMemSheets::SheetData&) {
  LException::Throw(kErrNeverCalled, "old Mac sheet arrays are not translated into Windows memory");
}

}  // namespace QPIO
