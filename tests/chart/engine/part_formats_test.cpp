// Changes made on drawn chart parts: attribute changes, label drags, and
// per-point exceptions laid over the reads of a point.
#include <gtest/gtest.h>

#include <cstring>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_list.h"
#include "chart/engine/part_formats.h"
#include "chart/engine/point_exceptions.h"
#include "chart_fixture.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"

namespace {

// Records are handled here as plain bytes, so the 32-bit value is copied out; that works at an
// offset of any alignment.
int32_t Long(const uint8_t* p, int at) {
  int32_t v;
  std::memcpy(&v, p + at, 4);
  return v;
}

// A graphic setter that knows the fill pattern alone (mask bit 0x1).
void FillOnly(void* d, const void* s, uint32_t mask) {
  // Bytes outside the mask stay as they were, so a test can tell a masked change from a copy of
  // the whole block.
  if (mask & 0x1) static_cast<uint8_t*>(d)[0] = static_cast<const uint8_t*>(s)[0];
}

// Each test runs on the base fixture's chart with FillOnly as the graphic setter. Attribute
// changes can then be followed through one byte, the fill pattern at offset 0 of a record.
class PartFormats : public OneChartTest {
 protected:
  void SetUp() override {
    OneChartTest::SetUp();
    AttributeCopyProcs copy{nullptr, FillOnly};
    SetAttributeCopyProcs(&copy);
  }
  void TearDown() override {
    // Cleared before the base fixture goes down, so no later test inherits FillOnly.
    SetAttributeCopyProcs(nullptr);
    OneChartTest::TearDown();
  }
  // Builds the element in memory only. The line colour is fixed at 9 so that byte 3 of a stored
  // record shows whether more than the fill was copied.
  ElementRec Part(int16_t id, int16_t series, int16_t category, uint8_t fill) {
    ElementRec e{};
    e.partId = id;
    e.seriesId = series;
    e.category = category;
    e.attr.graphic.fillPattern = fill;
    e.attr.graphic.lineForeColor = 9;
    return e;
  }
  // Stores a per-point exception of (id, series, category).
  void StoreException(int16_t id, int16_t series, int16_t category, const tXFormat& x) {
    // Reading the series record and writing it back gives the format list an item for this part,
    // which the offset lookups below depend on. Negative results pass as well as 0.
    ASSERT_LE(GetFormat(id, series, 0, buf, 58), 0);
    ASSERT_LE(SetFormat(id, series, 0, buf, 58), 0);
    int32_t item = GetItemOffset(theFormatList, 0, id);
    // Exceptions sit in a sublist inside the part's item, keyed by the negated series. For (-45,
    // 2, 5) that is item -45, sublist -2, entry 5. The sublist's offset counts from the item,
    // hence item + sub below.
    int32_t sub = GetItemOffset(theFormatList, item, int16_t(-series));
    if (!sub) sub = NewListItem(theFormatList, item, kListSorted, int16_t(-series));
    ASSERT_NE(sub, 0);
    ASSERT_EQ(SetListItem(theFormatList, item + sub, category, &x, sizeof x), 0);
  }
  // Scratch shared by the tests and StoreException, which overwrites its first 58 bytes.
  uint8_t buf[200] = {};
};

TEST_F(PartFormats, AnExceptionIsLaidOverItsPointOnly) {
  tXFormat x{};
  // Bit 0x1 names the fill pattern and kXHasOffset the label offset; both must be set for the two
  // changes checked below.
  x.flags = 0x1 | kXHasOffset;
  x.attributes[0] = 7;
  x.offsetState = 1;
  // The two offsets differ so that a swap of vertical and horizontal would show.
  x.offsetV = 30;
  x.offsetH = 20;
  StoreException(-45, 2, 5, x);
  uint8_t series[58], point[58];
  ASSERT_EQ(GetFormat(-45, 2, 0, series, 58), 0);
  ASSERT_EQ(GetFormat(-45, 2, 5, point, 58), 0);
  EXPECT_EQ(point[0], 7);
  EXPECT_EQ(Long(point, 44), Long(series, 44) + 20);  // value labels: horizontal at 44
  EXPECT_EQ(Long(point, 48), Long(series, 48) + 30);
  // Byte 0 is the fill; the next 29 attribute bytes were not named in the flags and must still
  // equal the series record.
  EXPECT_EQ(std::memcmp(point + 1, series + 1, 29), 0);
  // Another category reads the series record; minus the series reads the entry.
  ASSERT_EQ(GetFormat(-45, 2, 4, point, 58), 0);
  EXPECT_EQ(std::memcmp(point, series, 58), 0);
  tXFormat back{};
  ASSERT_EQ(GetFormat(-45, -2, 5, &back, sizeof back), 0);
  EXPECT_EQ(int32_t(back.offsetH), 20);
}

TEST_F(PartFormats, AttributeChangesReachTheItem) {
  // A part not stored takes the element's whole attribute block.
  ElementRec e = Part(-22, 1, 0, 5);
  // The mask names the fill alone, yet the line colour 9 arrives too, because nothing was stored
  // for this part before.
  ASSERT_EQ(ModFormat(1, &e, 0x1, 0, 1), 0);
  ASSERT_EQ(GetFormat(-22, 1, 0, buf, 32), 0);
  EXPECT_EQ(buf[0], 5);
  EXPECT_EQ(buf[3], 9);
  // A stored part takes only what the mask names.
  e = Part(-22, 1, 0, 6);
  // A colour of 4 in byte 3 would mean that the mask was ignored; the stored 9 has to survive.
  e.attr.graphic.lineForeColor = 4;
  ASSERT_EQ(ModFormat(1, &e, 0x1, 0, 1), 0);
  ASSERT_EQ(GetFormat(-22, 1, 0, buf, 32), 0);
  EXPECT_EQ(buf[0], 6);
  EXPECT_EQ(buf[3], 9);
  // A part without an attribute record.
  e = Part(-131, 1, 0, 1);
  EXPECT_EQ(ModFormat(1, &e, 0x1, 0, 1), kChartNoPartSize);
  // Must be 0 after the refused change too, not just after the successful ones.
  EXPECT_EQ(gSuppressDirty, 0);
}

TEST_F(PartFormats, APerPointChangeBecomesAnExceptionOnly) {
  ElementRec e = Part(-45, 2, 4, 1);
  // The series record is stored first, so that the comparison at the end is against known bytes.
  ASSERT_LE(GetFormat(-45, 2, 0, buf, 58), 0);
  ASSERT_LE(SetFormat(-45, 2, 0, buf, 58), 0);
  uint8_t before[58];
  std::memcpy(before, buf, 58);
  uint32_t flags = 0;
  ASSERT_EQ(GetXFlags(&flags, -45, 2, 4), 0) << "no exception before";
  // The fourth argument is 1 here, where the series-wide changes pass 0: it sends the change to
  // the point.
  ASSERT_EQ(ModFormat(1, &e, 0x1, 1, 1), 0);
  EXPECT_EQ(GetXFlags(&flags, -45, 2, 4), 1) << "the point's exception is written";
  EXPECT_EQ(GetXFlags(&flags, -45, 2, 3), 0) << "and no other point's";
  ASSERT_EQ(GetFormat(-45, 2, 0, buf, 58), 0);
  EXPECT_EQ(std::memcmp(buf, before, 58), 0);
  // Category 0 names no point: the flag is dropped and the series record changes.
  int16_t perPoint = 1;
  // The category comes before the series here, the reverse of GetFormat's order.
  NotReallyX(&perPoint, -45, 0, 2, 1);
  EXPECT_EQ(perPoint, 0);
  // The assignment sets the flag to 1 again inside the call; without it the 0 left by the call
  // above would pass the check by itself. This time a negative series drops the flag.
  NotReallyX(&(perPoint = 1), -45, 3, -2, 2);
  EXPECT_EQ(perPoint, 0);
}

TEST_F(PartFormats, DraggedLabelsMoveTheirOffset) {
  // v and h are the byte offsets of the vertical and horizontal label offsets within a record of
  // the given size.
  struct Case {
    int16_t id, category, size, v, h;
  } cases[] = {
      {-43, 0, 40, 32, 36},
      {-42, 1, 182, 174, 178},  // the second pair only
      {-42, 0, 182, 166, 170},
      {-45, 0, 58, 48, 44},
      {-301, 0, 176, 34, 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    uint8_t old[182], now[182];
    // Each byte holds its own index, so a stray write anywhere in the record is noticed.
    for (int at = 0; at < c.size; at++) old[at] = uint8_t(at);
    ASSERT_LE(SetFormat(c.id, 1, 0, old, c.size), 0);
    ElementRec e = Part(c.id, 1, c.category, 1);
    // The drag is 5 across and 3 down, so the horizontal value grows by 5 and the vertical by 3.
    DragTextItem(&e, 5, 3, 0);
    ASSERT_EQ(GetFormat(c.id, 1, 0, now, c.size), 0);
    EXPECT_EQ(Long(now, c.v), Long(old, c.v) + 3);
    EXPECT_EQ(Long(now, c.h), Long(old, c.h) + 5);
    // Everything outside the two moved values must be untouched. For -42 with category 1 this also
    // proves that the pair at 166 and 170 stays put.
    for (int at = 0; at < c.size; at++)
      if (at < c.v || at >= c.v + 4) {
        if (at < c.h || at >= c.h + 4) { ASSERT_EQ(now[at], old[at]) << at; }
      }
  }
  // Time-line labels leave their automatic placement.
  uint8_t options[38] = {};
  // All four low bits start set; the drag clears 0x1 and 0x8 and leaves 0x6.
  uint32_t flags = 0xF;
  std::memcpy(options + 34, &flags, 4);
  ASSERT_LE(SetFormat(149, 0, 0, options, 38), 0);
  ElementRec e = Part(-130, 1, 0, 1);
  DragTextItem(&e, 1, 1, 0);
  ASSERT_EQ(GetFormat(149, 0, 0, options, 38), 0);
  std::memcpy(&flags, options + 34, 4);
  EXPECT_EQ(flags, 0x6u);
}

TEST_F(PartFormats, SquareGridsAndFittedCurveLegends) {
  // Each kind keeps its square-grid bit in a different item, at byte offset "at" of a record of
  // "size" bytes.
  struct Case {
    int16_t kind;
    uint32_t general;
    int16_t item, size, at;
    uint32_t bit;
  } cases[] = {{5, kGeneral3d, 55, 144, 4, 0x100}, {24, 0, 127, 50, 0, 0x8}, {43, 0, 280, 32, 0, 0x4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    theGeneral.kind = c.kind;
    theGeneral.flags = c.general;
    // Checked before the record is stored, so the 1 below can only come from the bit.
    EXPECT_EQ(IsSquareGrids(), 0);
    uint8_t rec[144] = {};
    std::memcpy(rec + c.at, &c.bit, 4);
    ASSERT_LE(SetFormat(c.item, 0, 0, rec, c.size), 0);
    EXPECT_EQ(IsSquareGrids(), 1);
  }
  theGeneral.kind = 2;
  theGeneral.flags = 0;
  // The records stored by the loop are still there, but kind 2 consults none of them.
  EXPECT_EQ(IsSquareGrids(), 0);

  uint8_t curve[18] = {1}, line[30] = {};
  line[0] = 11;
  ASSERT_LE(SetFormat(-105, 3, 0, line, 30), 0);
  uint8_t text[30] = {0, 1};
  FixLegendForCurve(3, text);
  EXPECT_EQ(text[0], 0);  // no curve stored yet
  ASSERT_LE(SetFormat(-100, 3, 0, curve, 18), 0);
  FixLegendForCurve(3, text);
  // With a curve stored, the text's first byte is taken from the line record, whose first byte is
  // 11.
  EXPECT_EQ(text[0], 11);
}

}  // namespace
