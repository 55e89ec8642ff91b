// Sheet array: the notebook's sheets translated as a whole between Mac
// memory and the files that keep them.
//
// A file keeps every data sheet twice: as a Mac sheet record and as a
// Windows sheet whose cells carry the data. The adapters name the two ends
// of a translation; the sheet-data operators of each pair do the work.
#pragma once

#include <cstdint>
#include <vector>

#include "filelib/records/mac_sheet_records.h"
#include "filelib/records/sheet_records.h"

namespace QPIO {

struct MFileSheetAdapter {};  // old Mac file
struct PFileSheetAdapter {};  // Windows 5.0 file or common file
struct MMemSheetAdapter {};   // Mac memory
struct PMemSheetAdapter {};   // Windows memory

template <class Src, class Dst>
class SheetDataClass {
 public:
  struct SheetData {
    int16_t macSheetCount = 0;
    int32_t winSheetCount = 0;
    int32_t currentSheetId = 0;
    const VPRInfo* representation = nullptr;
    const TranslationParams* parameters = nullptr;
    std::vector<MacDataSheet> macSheets;
    std::vector<WinDataSheet> winSheets;
  };

  explicit SheetDataClass(QPStream& stream);
  virtual ~SheetDataClass() = default;

  void SetNumberOfSheets(int16_t n) { data_.macSheetCount = n; }
  int16_t GetNumberOfSheets() const { return data_.macSheetCount; }
  void SetCurrentSheetID(int16_t id) { data_.currentSheetId = id; }
  int32_t GetCurrentSheetID() const { return data_.currentSheetId; }
  const SheetData& GetSheetData() const { return data_; }

  void Translate(QPStream& source, QPStream& destination, TranslationData& context);

 private:
  SheetData data_;
};

typedef SheetDataClass<MFileSheetAdapter, PMemSheetAdapter> MFileToPMemSheets;
typedef SheetDataClass<PFileSheetAdapter, MMemSheetAdapter> PFileToMMemSheets;
typedef SheetDataClass<MMemSheetAdapter, PFileSheetAdapter> MMemToPFileSheets;

// The Windows sheet built from a Mac data sheet, with the defaults a new
// Windows sheet gets: header kind 1, 255 columns, 500 rows, origin (1, 1),
// the usual sheet settings and one special column per column.
void SetupWinSheetFromMacSheet(const MacDataSheet& mac, WinDataSheet& win);

// Mac memory to a file: the Mac records of the data sheets and one Windows
// sheet each; drawing pages, outliners and sorters are dropped.
QPStream& operator>>(QPStream& s, MMemToPFileSheets::SheetData& d);
QPStream& operator<<(QPStream& s, const MMemToPFileSheets::SheetData& d);
// A file to Mac memory: one Mac sheet record per Windows sheet, its grid
// handle the sheet's rebuilt grid. Sorter and outliner sheets throw
// kErrNeverCalled: their attachments are not translated yet.
QPStream& operator>>(QPStream& s, PFileToMMemSheets::SheetData& d);
QPStream& operator<<(QPStream& s, const PFileToMMemSheets::SheetData& d);
// Old Mac files into Windows memory are not translated yet: both throw
// kErrNeverCalled.
QPStream& operator>>(QPStream& s, MFileToPMemSheets::SheetData& d);
QPStream& operator<<(QPStream& s, const MFileToPMemSheets::SheetData& d);

}  // namespace QPIO
