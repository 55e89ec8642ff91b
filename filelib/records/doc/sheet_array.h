// Sheet array: the notebook's sheets translated as a whole between Mac
// memory and the files that keep them.
//
// A file keeps every data sheet twice: as a Mac sheet record and as a
// Windows sheet whose cells carry the data. An outliner or a sorter (the
// slide show) travels the same way: its Mac record with its kind flags, and
// a Windows sheet without cells whose two extra blocks hold, in the file's
// own form, the outline's text list and outline data, or the sorter's
// transition list and slide list. The adapters name the two ends of a
// translation; the sheet-data operators of each pair do the work.
#pragma once

#include <cstdint>
#include <vector>

#include "filelib/records/doc/mac_sheet_records.h"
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
    // The form of the stream the reader ran on; a file's extra blocks are
    // read back in it.
    VPRInfo sourceRepresentation;
    TranslationParams sourceParameters;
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

  // Runs the pair's reader and writer. The Windows sheets' extra blocks and
  // Windows cells live only for the translation and are released after it.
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

// Mac memory to a file: the Mac records of the data sheets, outliners and
// sorters, and one Windows sheet each; drawing pages are dropped and the
// sheet count lowered by them.
QPStream& operator>>(QPStream& s, MMemToPFileSheets::SheetData& d);
QPStream& operator<<(QPStream& s, const MMemToPFileSheets::SheetData& d);
// A file to Mac memory: one Mac sheet record per Windows sheet. A sheet is a
// sorter or an outliner by its Mac record's kind flags; a Windows sheet the
// file gives no Mac record only by its exact name, "Sorter" or "Outliner".
// Sorters and outliners get their handles from the extra blocks, data
// sheets their rebuilt grid.
QPStream& operator>>(QPStream& s, PFileToMMemSheets::SheetData& d);
QPStream& operator<<(QPStream& s, const PFileToMMemSheets::SheetData& d);
// An old Mac file into Windows memory: one Windows sheet per data sheet,
// filled from its cell list block; the other sheets are dropped.
QPStream& operator>>(QPStream& s, MFileToPMemSheets::SheetData& d);
QPStream& operator<<(QPStream& s, const MFileToPMemSheets::SheetData& d);

}  // namespace QPIO
