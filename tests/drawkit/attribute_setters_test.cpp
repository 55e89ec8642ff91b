// Masked attribute changes of one record: patterns brought to solid by a
// colour, the order of the graphic bits, toggling text styles, the relative
// size step and its limits, and the text bit choosing which setter acts.
#include <gtest/gtest.h>

#include <cstring>

#include "drawkit/attribute_setters.h"

namespace {

GraphicElement Graphic(uint8_t fillPattern) {
  GraphicElement g{};
  g.fillPattern = fillPattern;
  g.linePattern = 3;
  g.fillForeColor = 1;
  g.penWidth = 256;
  return g;
}

TEST(GraphicChange, AColourGivesAnUnfilledRecordPatternThreeUnlessThePatternComesToo) {
  struct Case {
    uint32_t mask;
    uint8_t before, sourcePattern, pattern, colour;
  } cases[] = {
      {0x4, 1, 1, 3, 6},     // colour alone: pattern 3 in the new colour
      {0x5, 1, 1, 1, 6},     // colour and pattern: the source's pattern wins
      {0x1, 3, 1, 1, 1},     // pattern alone keeps the colour
      {0x4, 7, 1, 7, 6},     // a patterned fill keeps its pattern
  };
  for (const Case& c : cases) {
    GraphicElement target = Graphic(c.before), source = Graphic(c.sourcePattern);
    source.fillForeColor = 6;
    source.penWidth = 999;
    SetGraphicInfo(&target, &source, c.mask);
    EXPECT_EQ(target.fillPattern, c.pattern) << c.mask;
    EXPECT_EQ(target.fillForeColor, c.colour) << c.mask;
    EXPECT_EQ(target.penWidth, 256) << "only the masked fields change";
  }
}

TEST(GraphicChange, ABlendMakesTheFillSolidAndCopiesItsCentreAndSteps) {
  GraphicElement target = Graphic(2), source = Graphic(1);
  source.blend = 5, source.blendCentre = 0x21, source.blendSteps = 40, source.dash = 9;
  SetGraphicInfo(&target, &source, 0x200000);
  EXPECT_EQ(target.fillPattern, 3);
  EXPECT_EQ(target.blend, 5);
  EXPECT_EQ(target.blendCentre, 0x21);
  EXPECT_EQ(target.blendSteps, 40);
  EXPECT_EQ(target.dash, 0);
}

TEST(AttributeChange, TheTextBitChoosesWhichSetterActs) {
  GraphicElement g = Graphic(1), gs = Graphic(9);
  SetGraphicInfo(&g, &gs, kTextChangeBit | 0x1);
  EXPECT_EQ(g.fillPattern, 1);
  TextElement t{}, ts{};
  t.size = 12, ts.size = 30;
  SetTextInfo(&t, &ts, 0, 0x200);
  EXPECT_EQ(t.size, 12);
  SetTextInfo(&t, &ts, 0, kTextChangeBit | 0x200);
  EXPECT_EQ(t.size, 30);
}

TEST(TextChange, StyleBitsToggleWhereTheSourceHasThem) {
  TextElement plain{}, bold{}, source{};
  bold.style = 0x1;
  source.style = 0x1;
  SetTextInfo(&plain, &source, 0, kTextChangeBit | 0x800);
  SetTextInfo(&bold, &source, 0, kTextChangeBit | 0x800);
  EXPECT_EQ(plain.style, 0x1);
  EXPECT_EQ(bold.style, 0);
  TextElement notBold{};
  SetTextInfo(&bold, &notBold, 0, kTextChangeBit | 0x800);
  EXPECT_EQ(bold.style, 0) << "a source without bold changes nothing";

  // Condense clears extend in the target and in the source.
  TextElement extended{};
  extended.style = 0x40;
  TextElement both{};
  both.style = 0x60;
  SetTextInfo(&extended, &both, 0, kTextChangeBit | 0x10000);
  EXPECT_EQ(extended.style, 0x20);
  EXPECT_EQ(both.style, 0x20);
}

TEST(TextChange, TheSizeStepStaysBetweenThreeAndOneHundredTwentySevenPoints) {
  struct Case {
    int size, step, result;
  } cases[] = {{12, 2, 14}, {126, 5, 127}, {4, -3, 3}, {3, -5, 3}};
  for (const Case& c : cases) {
    TextElement target{}, source{};
    target.size = uint8_t(c.size);
    source.size = uint8_t(int8_t(c.step));
    source.style = 0x2;
    SetTextInfo(&target, &source, 0, kTextChangeBit | 0x1 | 0x8);
    EXPECT_EQ(target.size, c.result) << c.size << " " << c.step;
    EXPECT_EQ(target.style, 0x2) << "bit 0x1 copies the whole style byte";
  }
}

TEST(TextChange, AlignmentMergesByGroup) {
  TextElement target{}, source{};
  target.alignment = 0x2 | 0x10;  // centre, middle
  source.alignment = 0x4;         // right only
  SetTextInfo(&target, &source, 0, kTextChangeBit | 0x80000);
  EXPECT_EQ(target.alignment, 0x4 | 0x10);
  source.alignment = 0;
  SetTextInfo(&target, &source, 0, kTextChangeBit | 0x80000);
  EXPECT_EQ(target.alignment, 0);
}

// The copy setter of stored records: style bits copied as they stand (plain
// last), no size step, transparency on either of its bits.
TEST(TextCopy, CopiesWhatTheMaskSelectsWithPlainLast) {
  TextElement bold{};
  bold.style = 0x1;
  bold.size = 2;
  bold.transparency = 40;
  const struct { uint32_t mask; uint8_t targetStyle, style, size, transparency; } kCases[] = {
      {0x40000000 | 0x40000 | 0x800, 0x2, 0, 12, 0},   // plain wins over bold
      {0x40000000 | 0x800, 0x2, 0x3, 12, 0},           // bold copied, italic kept
      {0x40000000 | 0x8, 0x2, 0x2, 12, 0},             // no relative size step
      {0x40000000 | 0x4, 0x2, 0x2, 12, 40},            // transparency on 0x4
      {0x40000000 | 0x20000000, 0x2, 0x2, 12, 40},     // and on 0x20000000
      {0x800 | 0x4, 0x2, 0x2, 12, 0},                  // no text bit: nothing
  };
  for (const auto& c : kCases) {
    TextElement t{};
    t.style = c.targetStyle;
    t.size = 12;
    CopyTextInfo(&t, &bold, c.mask);
    EXPECT_EQ(t.style, c.style) << std::hex << c.mask;
    EXPECT_EQ(t.size, c.size) << std::hex << c.mask;
    EXPECT_EQ(t.transparency, c.transparency) << std::hex << c.mask;
  }
}

TEST(RecordCheck, AnswersWhetherEitherPairDiffers) {
  GraphicElement a{}, b{};
  TextElement c{}, d{};
  auto check = [&] {
    return CheckInfo(reinterpret_cast<const uint8_t*>(&a), reinterpret_cast<const uint8_t*>(&b),
                     reinterpret_cast<const uint8_t*>(&c), reinterpret_cast<const uint8_t*>(&d));
  };
  EXPECT_EQ(check(), 0);
  d.transparency = 1;  // the last byte of the second pair
  EXPECT_EQ(check(), 1);
  d.transparency = 0;
  a.fillPattern = 2;
  EXPECT_EQ(check(), 1);
}

}  // namespace
