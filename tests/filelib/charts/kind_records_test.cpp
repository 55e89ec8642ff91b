// The kind option, 3-D, contour, organization, round, table and curve fit
// records: their stored sizes and the fields that change place, width or
// value between the forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "filelib/charts/chart_layouts.h"
#include "filelib/text/text_converter.h"
#include "chart_fixtures.h"
#include "tests/filelib/text_converters.h"

using namespace chartfix;

namespace {

// A Mac memory record of that class whose integers are distinct and whose
// floats are real values.
Bytes MacRecord(const char* cls) {
  const RecordDesc& desc = RecordLayout(cls);
  Bytes seed = Iota(size_t(SizeIn(cls, kMacMem)));
  RecordImage im;
  ReadRecord(*Reader(kMacMem, seed), desc, im);
  std::function<void(RecordImage&)> fix = [&](RecordImage& image) {
    for (auto& row : image.rows)
      for (auto& c : row) {
        c.f = PdFloatFromDouble(2.5);
        if (c.sub) fix(*c.sub);
      }
  };
  fix(im);
  auto w = Writer(kMacMem);
  WriteRecord(*w, desc, im);
  return Contents(*w);
}

TEST(KindRecords, MacMemorySizes) {
  const struct { const char* cls; int32_t size; } cases[] = {
      {"BarPlacementClass", 4}, {"DepthClass", 8}, {"DropLinesInfoClass", 2}, {"ErrorBarInfoClass", 66},
      {"ErrorBarInfo2Class", 206}, {"LineOptionsClass", 4}, {"HistogramOptionsClass", 22},
      {"BinInfoRecClass", 36}, {"OgiveOptionsClass", 4}, {"ParetoOptionsClass", 4},
      {"QCControlOptionClass", 24}, {"QCOptionsClass", 128}, {"QCLabelsClass", 104},
      {"tOptions3dClass", 144}, {"tOptions3dColumnClass", 30}, {"tOptions3dLineClass", 12},
      {"tOptions3dRibbonClass", 16}, {"tOptions3dWireFrameClass", 2}, {"tOptions3dSurfaceClass", 2},
      {"t3dDragStuffClass", 20}, {"tOrientationClass", 4}, {"Point3dClass", 30}, {"t3dGridClass", 46},
      {"t3dTickClass", 38}, {"tTicks3dFormatClass", 64}, {"t3dLabelClass", 48}, {"tLabels3dFormatClass", 48},
      {"t3dTitleClass", 112}, {"MatrixMapClass", 120},
      {"OrgOptionsClass", 58}, {"OldOrgOptionsClass", 50}, {"TreeBoxClass", 8}, {"TreeBoxGraphicClass", 38},
      {"TreeBoxOffsetClass", 8}, {"TreeBarClass", 30}, {"TreeLineClass", 36}, {"TreeTextClass", 34},
      {"TreeLimitClass", 36}, {"TreeLevelInfoClass", 26}, {"TreeNodeClass", 4}, {"tXTreeNodeClass", 6},
      {"OldTreeBoxClass", 24}, {"OldTreeBoxGraphicClass", 30}, {"OldFrameClass", 8},
      {"BulletOptionsClass", 50}, {"BulletGutterClass", 20}, {"BulletTextClass", 30},
      {"PieOptionsClass", 24}, {"PieSkirtClass", 32}, {"PieTopFaceClass", 40}, {"MultiPieOptionsClass", 26},
      {"BubbleClass", 30}, {"BubbleOptionsClass", 64}, {"PolarOptionsClass", 14}, {"SpiderOptionsClass", 20},
      {"TernaryOptionsClass", 6}, {"VectorOptionsClass", 32}, {"WhiskerClass", 30},
      {"WhiskerOptionsClass", 68}, {"CandleIncClass", 32}, {"CandleDecClass", 32}, {"CandleIncLegClass", 30},
      {"CandleDecLegClass", 30}, {"CandleOptionsClass", 4}, {"TimeLineOptionsClass", 38},
      {"Table2OptionsClass", 16}, {"Table2RowClass", 16}, {"Table2ColClass", 16},
      {"Table2GenericTextClass", 30}, {"Table2GenericCellClass", 32}, {"tTableColumnsClass", 6},
      {"CurveInfoClass", 18}, {"CurveDefineOptionsClass", 16}, {"tFIdentTableClass", 92},
      {"InputPairClass", 20}, {"StuffClass", 1220}, {"FormHeaderClass", 4}, {"FormEntryClass", 8},
  };
  for (const auto& c : cases) EXPECT_EQ(SizeIn(c.cls, kMacMem), c.size) << c.cls;
}

// The fields that change place, width or value between the forms.
RecordImage ImageOf(const char* cls, Form f, const Bytes& b) {
  RecordImage im;
  ReadRecord(*Reader(f, b), RecordLayout(cls), im);
  return im;
}

Bytes Written(const char* cls, Form f, const RecordImage& im) {
  auto w = Writer(f);
  WriteRecord(*w, RecordLayout(cls), im);
  return Contents(*w);
}

TEST(KindRecords, ErrorBarFieldFiveWidensAndIsCheckedWhenNarrowed) {
  RecordImage im;
  SetRowValue(im, 5, -2);
  Bytes common = Via("ErrorBarInfoClass", kMacMem, Written("ErrorBarInfoClass", kMacMem, im), kCommonFile);
  ASSERT_EQ(common.size(), 104u);
  // i16, three float slots at 8, 24 and 40, then the int32 at 52.
  EXPECT_EQ(Bytes(common.begin() + 52, common.begin() + 56), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(RowValue(ImageOf("ErrorBarInfoClass", kMacMem, Via("ErrorBarInfoClass", kCommonFile, common, kMacMem)), 5),
            -2);
  for (int64_t v : {70000, -70000}) {
    SetRowValue(im, 5, v);
    Bytes wide = Written("ErrorBarInfoClass", kCommonFile, im);
    EXPECT_EQ(CodeOf([&] { Via("ErrorBarInfoClass", kCommonFile, wide, kMacMem); }), kErrValueOverflow) << v;
  }
}

TEST(KindRecords, WindowsOrderMovesFields) {
  // 3-D view options: the perspective setting (Mac field 8) third.
  Bytes view = MacRecord("tOptions3dClass");
  RecordImage v = ImageOf("tOptions3dClass", kMacMem, view);
  Bytes common = Via("tOptions3dClass", kMacMem, view, kCommonFile);
  EXPECT_EQ(common[4], uint8_t(RowValue(v, 8)));
  EXPECT_EQ(common[8], uint8_t(RowValue(v, 3)));  // the flags at the next 4-byte place
  EXPECT_EQ(Via("tOptions3dClass", kCommonFile, common, kMacMem), view);

  // Bubble options: both int16 fields behind the first int32.
  Bytes bubble = MacRecord("BubbleOptionsClass");
  RecordImage b = ImageOf("BubbleOptionsClass", kMacMem, bubble);
  common = Via("BubbleOptionsClass", kMacMem, bubble, kCommonFile);
  EXPECT_EQ((Bytes{common[4], common[6]}), (Bytes{uint8_t(RowValue(b, 3)), uint8_t(RowValue(b, 7))}));
  EXPECT_EQ(Via("BubbleOptionsClass", kCommonFile, common, kMacMem), bubble);

  // Vector options: pivot point and data type first.
  Bytes vec = MacRecord("VectorOptionsClass");
  RecordImage vv = ImageOf("VectorOptionsClass", kMacMem, vec);
  Bytes w5 = Via("VectorOptionsClass", kMacMem, vec, kWin50File);
  EXPECT_EQ((Bytes{w5[0], w5[2]}), (Bytes{uint8_t(RowValue(vv, 5)), uint8_t(RowValue(vv, 2))}));
  EXPECT_EQ(Via("VectorOptionsClass", kWin50File, w5, kMacMem), vec);

  // Ribbon options: a reserved 0xCCCC second, whatever the source held.
  Bytes ribbon = Via("tOptions3dRibbonClass", kMacMem, MacRecord("tOptions3dRibbonClass"), kWinMem);
  EXPECT_EQ((Bytes{ribbon[2], ribbon[3]}), (Bytes{0xCC, 0xCC}));
  ribbon[2] = ribbon[3] = 0x11;
  EXPECT_EQ(Via("tOptions3dRibbonClass", kWinMem, ribbon, kWinMem)[2], 0xCC);
}

TEST(KindRecords, FormDependentSizes) {
  const struct { const char* cls; Form form; int32_t size; } cases[] = {
      {"CandleIncClass", kCommonFile, 36},     // aligned to 4 in the Windows forms
      {"CandleDecClass", kCommonFile, 34},     // aligned to 2 everywhere
      {"CandleIncClass", kMacFile, 28},
      {"tFIdentTableClass", kCommonFile, 92},  // two-byte packing in every form
      {"tFIdentTableClass", kWinMem, 92},
  };
  for (const auto& c : cases) EXPECT_EQ(SizeIn(c.cls, c.form), c.size) << c.cls << " " << c.form;
  // A 3-D title holds 64 bytes of text, 128 in Windows memory, behind the
  // fields it shares with a 3-D label.
  EXPECT_EQ(SizeIn("t3dTitleClass", kMacMem) - SizeIn("t3dLabelClass", kMacMem), 64);
  EXPECT_EQ(SizeIn("t3dTitleClass", kWinMem) - SizeIn("t3dLabelClass", kWinMem), 128);
  EXPECT_EQ(SizeIn("t3dTitleClass", kWin50File) - SizeIn("t3dLabelClass", kWin50File), 64);
}

TEST(KindRecords, CurveParametersRoundTripAndDropTheirHandles) {
  Bytes mac = MacRecord("CurveParamClass");
  ASSERT_EQ(mac.size(), size_t(SizeIn("CurveParamClass", kMacMem)));
  std::fill(mac.begin() + 26, mac.begin() + 30, 0x55);  // a handle the writer held
  Bytes common = Via("CurveParamClass", kMacMem, mac, kCommonFile);
  EXPECT_EQ(common.size(), size_t(SizeIn("CurveParamClass", kCommonFile)));
  Bytes back = Via("CurveParamClass", kCommonFile, common, kMacMem);
  // The handle slot behind the four int16 and the 18-byte curve settings is zero.
  EXPECT_EQ(Bytes(back.begin() + 26, back.begin() + 30), Bytes(4, 0));
  EXPECT_EQ(Via("CurveParamClass", kMacMem, back, kCommonFile), common);
}

}  // namespace

namespace {

TEST(ContourRecords, SizesAndEdgeReservedWords) {
  const struct { const char* cls; Form form; int32_t size; } cases[] = {
      {"ContourClass", kMacMem, 32},          {"ContourRampClass", kMacMem, 26},
      {"ContourTableEntryClass", kMacMem, 2}, {"FreeContourOptionsClass", kMacMem, 50},
      {"tContourStuffClass", kMacMem, 342},   {"tPathCutPointClass", kMacMem, 20},
      {"tNetPointClass", kMacMem, 46},        {"tEdgeClass", kMacMem, 42},
      {"tEdgeEndClass", kMacMem, 18},
      // Two ends of 24 bytes and four int16 in the Windows 5.0 file; the
      // common file has no reserved words.
      {"tEdgeEndClass", kWin50File, 24},      {"tEdgeClass", kWin50File, 56},
      {"tEdgeEndClass", kCommonFile, 20},     {"tEdgeClass", kCommonFile, 48},
  };
  for (const auto& c : cases) EXPECT_EQ(SizeIn(c.cls, c.form), c.size) << c.cls << " " << c.form;
  Bytes edge = Via("tEdgeClass", kMacMem, Iota(42), kWin50File);
  EXPECT_EQ((Bytes{edge[6], edge[7], edge[8], edge[11]}), (Bytes{0xCC, 0xCC, 0xCC, 0xCC}));
  EXPECT_EQ(Via("tEdgeClass", kWin50File, edge, kMacMem), Via("tEdgeClass", kMacMem, Iota(42), kMacMem));
}

TEST(ContourRecords, SavedNetContextLosesItsMarkAndPointers) {
  // Offsets of the pointer fields in the Mac memory context: the handles of
  // the net points and edges at 94 and 102, then 106, 208, 216 and 224.
  const size_t pointers[] = {94, 102, 106, 208, 216, 224};
  Bytes mac = MacRecord("tContourStuffClass");
  mac[0] = 0xF1;  // 1009, little-endian
  mac[1] = 0x03;
  for (size_t at : pointers) std::fill(mac.begin() + long(at), mac.begin() + long(at) + 4, 0x77);
  // Everything else is carried.
  Bytes kept = mac;
  kept[0] = kept[1] = 0;
  for (size_t at : pointers) std::fill(kept.begin() + long(at), kept.begin() + long(at) + 4, 0);
  for (Form to : {kMacMem, kMacFile, kWinMem, kWin50File, kCommonFile}) {
    Bytes out = Via("tContourStuffClass", kMacMem, mac, to);
    EXPECT_EQ((Bytes{out[0], out[1]}), (Bytes{0, 0})) << to;
    EXPECT_EQ(std::count(out.begin(), out.end(), 0x77), std::count(kept.begin(), kept.end(), 0x77)) << to;
  }
  Bytes back = Via("tContourStuffClass", kMacMem, mac, kMacMem);
  EXPECT_EQ(back, kept);
  EXPECT_EQ(Via("tContourStuffClass", kCommonFile, Via("tContourStuffClass", kMacMem, mac, kCommonFile), kMacMem),
            kept);
}

}  // namespace

namespace {

// Installs the program's text converters for one test, as the program does
// around every read and write.
class WithTextConverters : public ::testing::Test {
 protected:
  fixtures::CommonTextConverters converters_;
};

typedef WithTextConverters TitleRecords;

TEST_F(TitleRecords, TitleTextSurvivesTheFileForms) {
  // A 3-D title in Mac memory: 48 bytes of fields, then the counted text.
  Bytes mac = MacRecord("t3dTitleClass");
  const char title[] = "\x05Title";
  std::fill(mac.begin() + 48, mac.end(), 0);
  std::memcpy(mac.data() + 48, title, 6);
  // The title's own fields and its text come back; the nested text
  // attributes keep to their own rules.
  for (Form via : {kCommonFile, kWin50File, kMacFile, kWinMem}) {
    Bytes there = Via("t3dTitleClass", kMacMem, mac, via);
    Bytes back = Via("t3dTitleClass", via, there, kMacMem);
    EXPECT_EQ(Bytes(back.begin() + 30, back.end()), Bytes(mac.begin() + 30, mac.end())) << "via form " << via;
  }
}

}  // namespace
