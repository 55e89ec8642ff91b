// Documents through the file library (see document_translation.h).
#include "docfiles/document_translation.h"

#include <cstring>

#include "filelib/entry/document_file.h"
#include "filelib/core/memory.h"
#include "filelib/entry/file_identifier.h"
#include "formula/column_formulas.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "platform/encoding/encoding.h"

namespace {

using namespace std::placeholders;

// Passes whole notebooks through the QPIO library, which reaches text converters and column
// formulas through callbacks installed beforehand. WrapperRead and WrapperWrite bind local objects
// into those callbacks, make one library call and clear the callbacks before returning. That order
// is essential, because the callbacks refer to the objects without owning them; a converter given
// to InstallWriteConverter must likewise outlive the library call. The remaining functions edit
// file names as plain bytes and keep no state.
void InstallWriteConverter(QPIO::InternalToUTF8Converter& internal) {
  QPIO::QPIOLibSetTextConversionCallbacksForWrite(
      std::bind(&QPIO::InternalToUTF8Converter::InternalToUTF8, &internal, _1, _2, _3, _4, _5));
}

// Uses a conversion from UTF-8 to UTF-8 purely as a validity test; the converted text is thrown
// away.
bool IsUTF8(const std::string& text) {
  std::string out;
  return enc::ToUTF8(text, enc::Encoding::kUTF8, &out);
}

}  // namespace

Handle QPMacFormulaGetter::GetFormulaForColumnInSheet(int column, int sheet) const {
  return GetColumnFormulaInCalcList(int16_t(sheet), int16_t(column), calcList_);
}

void QPMacFormulaSetter::SetFormulaForColumnInSheet(int column, int sheet, Handle formula) const {
  if (IsValidHdl(calcList_)) SetColumnFormulaInCalcList(int16_t(sheet), int16_t(column), formula, calcList_);
}

int32_t WrapperRead(Handle* notebook, Handle* calcList, QPIO::MFileHeaderStruct* header, files::Ref file) {
  QPIO::FileIdentifier identifier(file);
  if (int32_t err = identifier.IdentifyFile()) return err;
  const bool common = identifier.GetVPRInfo().IsCommonFile();

  // Declared outside the branches because the callbacks bound inside them hold the converters'
  // addresses until ReadFile has returned.
  QPIO::QPMacUTF8ToUTF8Converter utf8;
  QPIO::QPMacRomanMacJapaneseToUTF8Converter older;
  QPIO::InternalToUTF8Converter internal;
  if (common) {
    QPIO::QPIOLibSetTextConversionCallbacksForRead(
        std::bind(&QPIO::QPMacUTF8ToUTF8Converter::RequiredBufferBytesForTextConversion, &utf8, _1, _2, _3, _4),
        std::bind(&QPIO::QPMacUTF8ToUTF8Converter::ConvertText, &utf8, _1, _2, _3, _4, _5, _6),
        std::bind(&QPIO::QPMacUTF8ToUTF8Converter::ConvertText, &utf8, _1, _2, _3, _4, _5, _6));
    *calcList = NewListHandle(1);
  } else {
    // Only the first two callbacks differ for older kinds; the third goes to the UTF-8 converter
    // in both branches.
    QPIO::QPIOLibSetTextConversionCallbacksForRead(
        std::bind(&QPIO::QPMacRomanMacJapaneseToUTF8Converter::RequiredBufferBytesForTextConversion, &older, _1,
                  _2, _3, _4),
        std::bind(&QPIO::QPMacRomanMacJapaneseToUTF8Converter::ConvertText, &older, _1, _2, _3, _4, _5, _6),
        std::bind(&QPIO::QPMacUTF8ToUTF8Converter::ConvertText, &utf8, _1, _2, _3, _4, _5, _6));
    *calcList = nullptr;
  }
  // Takes the list handle by value, so it must be made after the branches have set *calcList.
  // Without a list it stores nothing, yet each formula is still disposed of below.
  QPMacFormulaSetter setter(*calcList);
  QPIO::QPIOLibSetColumnFormulaSetterForRead(
      [&setter](int column, int sheet, Handle formula) {
        setter.SetFormulaForColumnInSheet(column, sheet, formula);
        QPIO::QPIODisposeHandle(formula);  // handed over by the library; the list keeps a copy
      });
  InstallWriteConverter(internal);
  // The result is held instead of returned at once, so the callbacks are cleared after a failed
  // read as well.
  int32_t result = QPIO::ReadFile(notebook, header, file);
  // The objects bound above end with this call: nothing may call them later.
  QPIO::QPIOLibSetTextConversionCallbacksForRead(nullptr, nullptr, nullptr);
  QPIO::QPIOLibSetColumnFormulaSetterForRead(nullptr);
  QPIO::QPIOLibSetTextConversionCallbacksForWrite(nullptr);
  return result;
}

int32_t WrapperWrite(Handle notebook, Handle calcList, WindowRef window, files::Ref file, int16_t sheets,
                     int16_t drawings, bool compound, bool version6) {
  QPIO::InternalToUTF8Converter internal;
  InstallWriteConverter(internal);
  QPMacFormulaGetter getter(calcList);
  QPIO::QPIOLibSetColumnFormulaGetterForWrite(
      [&getter](int column, int sheet) { return getter.GetFormulaForColumnInSheet(column, sheet); });
  int32_t result = QPIO::WriteFile(notebook, window, file, sheets, drawings, compound, version6);
  QPIO::QPIOLibSetTextConversionCallbacksForWrite(nullptr);
  QPIO::QPIOLibSetColumnFormulaGetterForWrite(nullptr);
  return result;
}

// The buffer must have room for 256 bytes, the length byte and up to 255 of text, whatever the
// name's present length. Sales.qp5 becomes Sales.qp6.
void UpgradeFilenameToQP6Filename(uint8_t* name) {
  std::string text(reinterpret_cast<const char*>(name + 1), name[0]);
  if (!IsUTF8(text)) return;
  size_t dot = text.rfind('.');
  // A dot in first place does not begin an extension, so .notes becomes .notes.qp6 and not a bare
  // extension.
  if (dot != std::string::npos && dot > 0) text.erase(dot);
  const std::string ext = ".qp6";
  if (text.size() + ext.size() > 255) {
    // Leaves 251 bytes for the name. The text was valid before the cut, so only a character split
    // at its end can make the loop drop bytes.
    text.resize(255 - ext.size());
    while (!text.empty() && !IsUTF8(text)) text.pop_back();  // never cut a character in two
  }
  text += ext;
  name[0] = uint8_t(text.size());
  std::memcpy(name + 1, text.data(), text.size());
}

bool CopyFileNameExtension(const char* name, std::string* extension) {
  if (!name) return false;
  std::string text(name);
  size_t slash = text.rfind('/');
  size_t dot = text.rfind('.');
  // A dot counts only inside the last path part and not as its first character: /a.b/file and
  // /a/.profile give an empty extension, /a/b.txt gives txt.
  if (dot == std::string::npos || dot == 0 || (slash != std::string::npos && dot <= slash + 1))
    extension->clear();
  else
    *extension = text.substr(dot + 1);
  return true;
}

std::string NameWithNumber(const std::string& format, int number) {
  std::string name = format;
  size_t at = name.find("%d");
  // A format without the marker comes back unchanged; Notebook %d with 3 gives Notebook 3.
  if (at != std::string::npos) name.replace(at, 2, std::to_string(number));
  return name;
}
