// A new notebook in its data window, headless: the window kit, the
// open-document list, the format machinery in en_US, the colours and the
// dirt store started as the program starts them, and one data window made
// by the data window class on a screen large enough for its page.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "chart/engine/data_dirt.h"
#include "ui/windows/doc_list.h"
#include "document/notebook.h"
#include "document/notebook_colors.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "sheet/cell_entry.h"
#include "sheet/data_window.h"
#include "sheet/sheet_drawing.h"
#include "sheet/sheet_services.h"
#include "drawkit/colors.h"
#include "foundation/cellgrid.h"
#include "platform/clock/clock.h"
#include "platform/controls/control_layouts.h"
#include "platform/events/events.h"
#include "platform/events/input.h"
#include "platform/resources/resources.h"
#include "platform/windows/screens.h"
#include "ui/windows/window_events.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"
#include "ui/windows/window_storage.h"

namespace sheetfixture {

struct DataWindow : ::testing::Test {
  ResFileRef resources = 0;
  WindowRef window = 0;

  void SetUp() override;
  void TearDown() override;

  Handle notebook() const { return GetCurrentNoteBook(); }
  SheetRec* sheet() const { return CurrentSheet(GetCurrentNoteBook()); }
  WStateData* state() const { return WindowStatePtr(window); }
  ControlRef editLine() const { return ControlRef(state()->editText); }

  void SelectCell(int16_t row, int16_t column);
  // Types text into the edit line of the current cell and stores it.
  int16_t Enter(int16_t row, int16_t column, const std::string& text);
  tCell Cell(int16_t row, int16_t column) const;
  // Stores a text cell, growing the grid to it.
  void Put(int16_t row, int16_t column, const char* text);
  // The pending column ranges of data dirt.
  int32_t DirtCount() const { return DirtControl.recordCount; }
  // Draws the whole window into its port.
  void Draw();
};

}  // namespace sheetfixture
