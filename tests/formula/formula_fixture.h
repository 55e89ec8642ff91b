// A notebook of two data sheets ("Data 1" and "Data 2") for the formula tests,
// in the en_US locale over the application's resources, with every alert
// recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/notebook_services.h"
#include "formula/compiler.h"
#include "formula/executor.h"
#include "formula/formula_code.h"
#include "foundation/cellgrid.h"
#include "platform/alerts/alerts.h"
#include "platform/memory/memory.h"

namespace formula_test {

// Column letters of the sheet.
enum : int16_t { A = 1, B = 2, C = 3, D = 4 };

// A row SetColumn leaves empty.
constexpr double kEmpty = -HUGE_VAL;

struct Cell {
  bool number = false;
  bool text = false;
  double value = 0.0;
  std::string string;
  int16_t formatCode = 0;
  uint8_t flags = 0;
};

class FormulaSheet : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  Handle Grid(int16_t sheet = 1) const;
  void SetNumber(int16_t column, int16_t row, double value, int16_t sheet = 1);
  void SetText(int16_t column, int16_t row, const char* text, int16_t sheet = 1);
  void SetColumn(int16_t column, const std::vector<double>& rowsFromOne, int16_t sheet = 1);
  Cell Get(int16_t column, int16_t row, int16_t sheet = 1) const;
  // Rows 1..rows of a column of sheet 1: its numbers, kEmpty for a row without one.
  std::vector<double> Column(int16_t column, int16_t rows) const;

  // A text handle of the UTF-8 text, freed with the fixture.
  Handle Text(const std::string& utf8);
  // The code of a column formula; null after an error or for no code.
  Handle Compile(const std::string& utf8, tFIdentTable* table = nullptr, int16_t kind = 0);
  // Compiles and runs the formula into column of sheet 1; the run's error, or
  // -1 when it did not compile.
  int16_t Run(const std::string& utf8, int16_t column);
  // The code's words (the code is freed).
  static std::vector<uint16_t> Words(Handle code);
  // Code from words (freed with the fixture).
  Handle Code(const std::vector<uint16_t>& words);

  const FormulaMessage* Report() const;
  std::vector<alerts::AlertInfo> alerts_;

 private:
  std::vector<Handle> handles_;
};

}  // namespace formula_test
