// The chart advisor's tests start from the New Chart fixture (a notebook
// with its data sheet and one drawing page, headless, fresh preferences)
// with the advisor's state as at program start: the radio table's first
// buttons, no rule data, no suggestions, the date words rebuilt.
#pragma once

#include <cstring>
#include <initializer_list>

#include "chart/objects/advisor_data.h"
#include "chart/objects/advisor_dialog.h"
#include "chart/objects/advisor_scoring.h"
#include "tests/chart/objects/gallery_fixture.h"

namespace advisorfixture {

struct Advisor : galleryfixture::Gallery {
  int16_t savedRadios[kAdvisorRadioItems];

  void SetUp() override {
    galleryfixture::Gallery::SetUp();
    std::memcpy(savedRadios, caRadioData, sizeof savedRadios);
    Forget();
    ShowDataSheet();
  }
  void TearDown() override {
    Forget();
    std::memcpy(caRadioData, savedRadios, sizeof savedRadios);
    galleryfixture::Gallery::TearDown();
  }
  void Forget() {
    DeleteChartAdvisor();
    numOfSuggestions = kMaxSuggestions;
    caData = ChartAdvisorSettings{};
    cadi = DataCharacterization{};
    caDialogData = DialogItemListH();
    caList = ListerHandle();
    caWindow = 0;
    lastSuggestedChartSelection = -1;
    ForgetDateWords();
    SetAdvisorOutlineServices(nullptr);
  }

  // A value cell, with a format code when one is given (high byte: 0x80
  // for a date or time, the format kind in the low four bits).
  void Value(int16_t row, int16_t column, double value, int16_t formatCode = 0) {
    tCell cell{};
    cell.flags = kCellValue;
    cell.number.value = value;
    if (formatCode) {
      cell.flags |= kCellFormat;
      cell.number.formatCode = formatCode;
    }
    CellExpandSize(sheet()->data, row, column);
    CellSet(sheet()->data, &cell, row, column);
  }
  // The rows of values from (row, column) on.
  void Values(int16_t row, int16_t column, std::initializer_list<std::initializer_list<double>> rows) {
    for (const auto& r : rows) {
      int16_t c = column;
      for (double v : r) Value(row, c++, v);
      ++row;
    }
  }
  void Select(int16_t top, int16_t left, int16_t bottom, int16_t right) {
    SheetRec* s = sheet();
    s->selTop = top, s->selLeft = left, s->selBottom = bottom, s->selRight = right;
  }
  // Three series of six months: labels in row 0 and column 0.
  void MonthTable() {
    const char* months[6] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun"};
    Put(0, 1, "North");
    Put(0, 2, "South");
    Put(0, 3, "West");
    for (int16_t r = 0; r < 6; ++r) Put(int16_t(r + 1), 0, months[r]);
    Values(1, 1, {{12, 8, 10}, {15, 9, 12}, {18, 11, 13}, {16, 14, 15}, {21, 13, 17}, {24, 16, 19}});
    Select(0, 0, 6, 3);
  }
  DataCharacterization Describe(uint8_t* hasData = nullptr) {
    DataCharacterization d{};
    uint8_t has = 0;
    CharacterizeChartData(&d, &has);
    if (hasData) *hasData = has;
    return d;
  }
};

}  // namespace advisorfixture
