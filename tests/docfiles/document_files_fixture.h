// A document in its data window with the file side installed: saving goes
// through a headless save dialog that chooses the path a test names, and
// every alert is answered and logged.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../sheet/data_window_fixture.h"
#include "foundation/fileclass.h"
#include "platform/alerts/alerts.h"
#include "sheet/sheet_services.h"
#include "tests/support/scratch_folder.h"

namespace filesfixture {

// The name of the running test, to begin its scratch folder's name.
std::string TestName();
// The "Contents" stream of a saved document; empty when it cannot be read.
std::vector<uint8_t> ContentsOf(const std::string& path);

struct Alerts {
  std::vector<std::string> texts;
  static int16_t Answer(const alerts::AlertInfo& alert, void* me);
};

// What the headless save dialog chooses, and how often it was asked.
extern std::string chosenPath;
extern bool chooseVersion6;
extern int askedForName;

struct DocumentFiles : sheetfixture::DataWindow {
  Alerts alertLog;
  testscratch::Folder scratch{TestName()};
  std::string folder;  // scratch's path
  DataSheetServices savedSheet{};  // the sheet's entries before the test

  void SetUp() override;
  void TearDown() override;

  // Saves the current document as path through Save As.
  int16_t SaveAs(const std::string& path, bool version6 = false);
  WindowRef Front() const;
  bool Dirty() const;
  void CloseCurrent();
  void FormatOnly(int16_t row, int16_t column, uint16_t format);
  // The code of the column formula A*2 (formula code is stored, not text).
  static std::string TwiceA();
  void StoreFormula(int16_t column, const std::string& code);
  std::string Formula(int16_t column);
  // Appends a drawing page holding the element table, shown in the
  // document window.
  void AddDrawing(int16_t id, const char* name, Handle table);
};

}  // namespace filesfixture
