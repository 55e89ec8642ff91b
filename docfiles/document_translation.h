// Documents through the file library: the callbacks a read or a write
// installs (text converters for the file's kind, the column formulas of the
// notebook's calculation list) and the two calls that then hand a whole
// notebook to the library or take one from it; and two name utilities of
// opening.
#pragma once

#include <cstdint>
#include <string>

#include "filelib/entry/document_io.h"
#include "platform/files/file_records.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

// Column formulas of a calculation list (one sub-list per sheet, one item per
// column), as the library reads and writes them. Both do nothing over no list.
class QPMacFormulaGetter {
 public:
  explicit QPMacFormulaGetter(Handle calcList) : calcList_(calcList) {}
  // A new handle with the column's formula (the caller owns it), or none.
  Handle GetFormulaForColumnInSheet(int column, int sheet) const;

 private:
  Handle calcList_;
};

class QPMacFormulaSetter {
 public:
  explicit QPMacFormulaSetter(Handle calcList) : calcList_(calcList) {}
  // Stores a copy; the formula handle stays the caller's.
  void SetFormulaForColumnInSheet(int column, int sheet, Handle formula) const;

 private:
  Handle calcList_;
};

// Identifies the file, installs the converters for its kind and reads it.
// For a common file *calcList receives a new list holding the column
// formulas read; for older kinds it is set to none. An identification
// failure answers its code at once, with nothing installed or changed.
int32_t WrapperRead(Handle* notebook, Handle* calcList, QPIO::MFileHeaderStruct* header, files::Ref file);
// Writes notebook, with window as its document window and the counts given,
// as a common file of version 6 or 7 over file: exactly what it is given.
int32_t WrapperWrite(Handle notebook, Handle calcList, WindowRef window, files::Ref file, int16_t sheets,
                     int16_t drawings, bool compound, bool version6);

// Gives a length-prefixed UTF-8 name the extension ".qp6" in place of its
// last extension; a name that is not UTF-8 stays as it was, and the result
// is cut to stay a whole name of at most 255 bytes.
void UpgradeFilenameToQP6Filename(uint8_t* name);
// A name from a format of the program's string lists: its first "%d"
// replaced by the number (the text is never handed to printf).
std::string NameWithNumber(const std::string& format, int number);
// The extension of a name without its dot (empty when it has none); false
// when no name is given.
bool CopyFileNameExtension(const char* name, std::string* extension);
