// Cell records: a data-sheet cell in its three shapes and the conversions
// between the Mac and the Windows shape.
//
// tInsideCellClass is a cell as it lies in the application's cell grid (a
// 32-bit head with flags and back reference, then a value or a text);
// tCellClass the 258-byte exchange cell other records embed; QPWinCell the
// cell of a Windows data sheet, as Windows 5.0 files, Windows memory and the
// common file's sheets store it. Version-7 common files share one full
// record per distinct format through s_uniqueCells and store the others in
// a short form naming it.
#pragma once

#include <cstdint>
#include <vector>

#include "filelib/streams/pdfloat.h"
#include "filelib/text/string_fields.h"
#include "filelib/translate/translator.h"
#include "platform/memory/memory.h"

namespace QPIO {

class QPStream;

// The value part shared by the two Mac shapes.
struct tData {
  PdFloat value = PdFloatFromDouble(0);
  int16_t format = 0;  // high byte kind, low byte decimals; 0x8000 date or time
  uint32_t extra = 0;
  StringArrayClass text;
};

// Head flags (bits 24-31 of the head); the low three are the alignment.
enum : uint8_t {
  kInsideText = 0x80,
  kInsideValue = 0x40,
  kInsideDate = 0x20,
  kInsideFormat = 0x10,
  kInsideAlignSet = 0x08,
  kInsideAlignMask = 0x07,
};

class tInsideCellClass : public FixedDataTranslator {
 public:
  struct data {
    uint32_t head = 0;  // flags << 24 | back reference
    tData cell;
    uint8_t Flags() const { return uint8_t(head >> 24); }
  };

  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  // Reads one grid cell, answers its back reference and the destination
  // position where it starts, and writes it.
  void Translate(QPStream& source, QPStream& destination, long unused, long& backRef, long& mark,
                 TranslationData& context);

  data cellData;
  uint8_t macFlags = 0;  // the flags MakeMacCell gave the cell
};
QPStream& operator<<(QPStream& s, const tInsideCellClass::data& d);
QPStream& operator>>(QPStream& s, tInsideCellClass::data& d);
uint32_t GetBackRefIndex(const tInsideCellClass::data& d);

class tCellClass : public FixedDataTranslator {
 public:
  struct data {
    uint8_t flags = 0;
    uint8_t type = 0;
    tData cell;
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
};
QPStream& operator<<(QPStream& s, const tCellClass::data& d);
QPStream& operator>>(QPStream& s, tCellClass::data& d);

class LogFontClass {
 public:
  struct data {
    int32_t height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
    uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 0, outPrecision = 0, clipPrecision = 0,
            quality = 0, pitchAndFamily = 0;
  };
  static bool EqualLogFonts(const data& a, const data& b);
};
QPStream& operator<<(QPStream& s, const LogFontClass::data& d);
QPStream& operator>>(QPStream& s, LogFontClass::data& d);

// propertyMask bits this library sets or tests.
enum : uint32_t {
  kWinTextSet = 0x1,
  kWinFromMac = 0x8,
  kWinFormatKindSet = 0x10,
  kWinAlignmentSet = 0x8000,
  kWinExtraPresent = 0x10000,
  kWinDecimalsSet = 0x2000000,
};

class QPWinCell : public FixedDataTranslator {
 public:
  struct data {
    int16_t recordKind = 0;
    uint32_t propertyMask = 0;
    StringArrayClass text, secondText, thirdText;
    int16_t cellType = 0;  // 1 text, 2 number, 3 plain number, 4 date or time, 5 currency
    int32_t attribute1 = 0;
    int32_t formatKind = 0;
    int16_t decimals = 0;
    int32_t attribute2 = 0;
    int32_t numberKind = 0;
    uint32_t attribute3 = 0, attribute4 = 0, attribute5 = 0, attribute6 = 0;
    int16_t attribute7 = 0;
    uint16_t attribute8 = 0;
    uint32_t attribute9 = 0, attribute10 = 0, attribute11 = 0, attribute12 = 0;
    int16_t alignment = 0;
    int16_t attribute13 = 0;
    int32_t attribute14 = 0, attribute15 = 0;
    LogFontClass::data font;
    StringArrayClass fontFaceName;
    uint32_t extraLong = 0;
    int32_t extraSize = 0;
    Handle extraHandle = nullptr;  // owned by the cell until it is written
    int32_t column = 0;
    int32_t row = 0;
    double value = 0;
  };

  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
  static bool FormatsAreTheSame(const data& a, const data& b);
};
// Writing hands the extra block to the stream: its handle is released and
// the cell's extraHandle and extraSize become zero.
QPStream& operator<<(QPStream& s, QPWinCell::data& d);
// A sharing index that names no table entry, or an extra block larger than
// what remains, throws.
QPStream& operator>>(QPStream& s, QPWinCell::data& d);
// Cells written one after another to one stream, as s << d writes each:
// outside any structure the fields of their short form gather across cells
// and reach the stream in large blocks. Nothing else may write to the
// stream until Flush.
class WinCellRun {
 public:
  explicit WinCellRun(QPStream& s);
  void Write(QPWinCell::data& d);
  void Flush();

 private:
  QPStream& s_;
  std::vector<unsigned char> gathered_;
  size_t used_ = 0;
};
// Reads one cell as >> does, for the cell's place in a Mac grid: the stream,
// s_uniqueCells and the fields MakeMacCell and FillMacCell use, the extra
// block, row and column come out the same; of a cell in the short form the
// other fields and strings are left as they were (no format record copied).
void ReadWinCellForGrid(QPStream& s, QPWinCell::data& d);

// The distinct formats of the sheet being translated (version-7 files).
extern std::vector<QPWinCell::data> s_uniqueCells;

int16_t MacAlignmentToWinAlignment(uint8_t flags);
bool IsCurrencyFormat(uint8_t kind);
uint8_t UGCellTypeToMacCellType(uint16_t cellType);
void CopyMacCellToWinCell(const tInsideCellClass& mac, QPWinCell::data& win);
// Every field of win but its four strings as a new cell has it.
void ResetWinCellFields(QPWinCell::data& win);
tInsideCellClass MakeMacCell(const QPWinCell::data& win, long backRef);
// MakeMacCell into a cell kept from one to the next: every field as
// MakeMacCell makes it but the text of a cell that holds none, which is left
// as it was (nothing reads it).
void FillMacCell(const QPWinCell::data& win, long backRef, tInsideCellClass& mac);

}  // namespace QPIO
