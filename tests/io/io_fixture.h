// Imports in tests: the format machinery started as the program starts it,
// files written into a private folder, and the cells of an imported grid
// read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/cellgrid.h"
#include "foundation/messages.h"
#include "io/import.h"
#include "platform/alerts/alerts.h"

class ImportTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A file of these bytes in the test's folder; its path.
  std::string WriteFile(const std::string& name, const std::string& bytes, OSType type = 0);
  // Imports the file with the layout; the grid stays in cells_.
  int16_t ImportFile(const std::string& path, int16_t layout, OSType type = 0);
  // A cell's text or value as a test reads it ("" for an empty cell).
  std::string Text(int16_t row, int16_t column);
  tCell Cell(int16_t row, int16_t column);
  int16_t Rows() { return CellSizeRows(CellGetSize(cells_)); }
  int16_t Columns() { return CellSizeColumns(CellGetSize(cells_)); }

  std::string folder_;
  Handle cells_ = nullptr;
};

// The alerts put before the user while it lives, answered with their
// default buttons; the tests otherwise run with no windows at all.
class AlertsShown {
 public:
  AlertsShown() {
    ShowNoWindows = false;
    alerts::SetAlertAnswerer(
        [](const alerts::AlertInfo& alert, void* to) {
          static_cast<AlertsShown*>(to)->messages.push_back(alert.Message());
          return alert.defaultItem;
        },
        this);
  }
  ~AlertsShown() {
    alerts::SetAlertAnswerer(nullptr, nullptr);
    ShowNoWindows = true;
  }
  AlertsShown(const AlertsShown&) = delete;
  AlertsShown& operator=(const AlertsShown&) = delete;
  std::vector<std::string> messages;
};

// A binary worksheet file built record by record.
struct BiffWriter {
  std::string bytes;
  BiffWriter& Record(uint16_t number, const std::string& body);
  BiffWriter& Bof(uint16_t version = 0x0209, uint16_t type = 0x0010);
  BiffWriter& Dimensions(uint16_t firstRow, uint16_t lastRowPlus1, uint16_t firstColumn, uint16_t lastColumnPlus1);
  BiffWriter& Number3(uint16_t row, uint16_t column, uint16_t xf, double value);
  BiffWriter& Label3(uint16_t row, uint16_t column, const std::string& text);
  BiffWriter& Eof() { return Record(0x000A, ""); }
};
std::string U16(uint16_t v);
std::string U32(uint32_t v);
std::string F64(double v);
