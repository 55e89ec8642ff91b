/*
 * Sets up label drawing for each test, makes labels through the same calls as chart text, and
 * reads their stored records back. The counter and baseline globals are reset in SetUp so that one
 * test's labels do not affect the next.
 */
#include "tests/chart/axes/label_fixture.h"

#include "chart/axes/label_drawing.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/label_layout.h"
#include "chart/engine/chart_copy.h"
#include "drawkit/cg_poly_block.h"

void LabelTest::SetUp() {
  ElementTest::SetUp();
  InstallLabelDrawing();
  ResetLabelCounter(0);
  RecalcBaseline = 0;
  newBaselineCalc = 0;
}

void LabelTest::TearDown() {
  SetRotatedLabelCornersProc(nullptr);
  ElementTest::TearDown();
}

int16_t LabelTest::AddLabel(const std::string& text, int size, int top, int left, int wrap, uint8_t style) {
  int16_t n = MakeNewElement(window, &table, kKindLabel, LabelClassRef());
  ElementRec* e = ElementAt(table, n);
  e->flags |= kElemText;
  TextElement& t = e->attr.text;
  t = {};
  t.font = 21;
  t.size = uint8_t(size);
  t.style = style;
  t.alignment = 1;
  t.color = elemfix::kBlack;
  t.boxPattern = 1;
  // The wrap width travels in defining.right, so it must be set before AddChartLabel measures the
  // text.
  e->defining.right = wrap * elemfix::kPt;
  EXPECT_EQ(AddChartLabel(table, text.c_str(), n, 0), 0);
  // Looked up again instead of using e, since adding the text may move the table's memory.
  OffsetLabel(ElementAt(table, n), left * elemfix::kPt, top * elemfix::kPt);
  return n;
}

LabelRecord LabelTest::Record(int16_t n) {
  LabelRecord r{};
  Handle h = GetLabelRecord(ElementAt(table, n));
  // A handle shorter than the record leaves r all zero instead of reading past its end.
  if (mem::GetSize(h) >= int32_t(sizeof r)) std::memcpy(&r, *h, sizeof r);
  mem::DisposeHandle(h);
  return r;
}

std::string LabelTest::RecordText(int16_t n) {
  Handle h = GetLabelRecord(ElementAt(table, n));
  std::string s = RecoverText(h);
  mem::DisposeHandle(h);
  return s;
}

void LabelTest::Erase() {
  gfx::SetPort(win::GetWindowPort(window));
  gfx::EraseRect(Rect{0, 0, 200, 300});
}
