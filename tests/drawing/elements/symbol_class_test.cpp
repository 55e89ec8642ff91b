// Chart symbols: character symbols centred on their anchors in their fonts'
// own signs, colours, styles, transparency and shadows; picture symbols and
// their boxes; the plain black box of the hit test; attribute changes of
// the symbol and of the symbol label.
#include <gtest/gtest.h>

#include <cstring>

#include "drawing/elements/fast_symbol_class.h"
#include "drawing/elements/symbol_class.h"
#include "drawkit/fonts.h"
#include "drawing/fonttable/font_table.h"
#include "platform/text/fonts.h"
#include "tests/drawing/elements/element_fixture.h"

namespace {

using elemfix::kPt;

constexpr int16_t kSymbolFont = 23, kDingbatsFont = 13, kHelvetica = 21;

struct Symbols : elemfix::ElementTest {
  refimages::Box Ink() { return refimages::InkBounds(Surface(), 0xFFFFFF); }
  int InkedCount() {
    int count = 0;
    for (int v = 0; v < 200; ++v)
      for (int h = 0; h < 300; ++h) count += Inked(h, v);
    return count;
  }
};

TEST_F(Symbols, ACharacterSymbolCentresItsGlyphOnTheAnchorOutsideAnUpdate) {
  // 'l' of Zapf Dingbats is a black circle; the window is not updating, so
  // the symbol draws through a context of its own on the current port.
  int16_t n = AddSymbol(kDingbatsFont, 24, 'l', 100, 150, elemfix::kRed);
  Draw(n);
  refimages::Box ink = Ink();
  ASSERT_GT(ink.right, ink.left) << "nothing drawn";
  // AddSymbol takes its anchor v before h, so 100, 150 asks for ink centred at h 150 and v 100.
  // The centre of the ink box is compared, not the glyph's origin, with one pixel of play.
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 150, 1.0) << ink;
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 100, 1.0) << ink;
  EXPECT_EQ(Pixel(150, 100), 0xFF0000u);
}

TEST_F(Symbols, SymbolFontBytesDrawTheirOwnSigns) {
  // In Symbol, 'a' is an alpha, not the letter a of Helvetica.
  int16_t alpha = AddSymbol(kSymbolFont, 40, 'a', 100, 80, elemfix::kBlack);
  // Byte and size are the same as for the first symbol, so the font number alone can make the
  // difference in shape.
  int16_t letter = AddSymbol(kHelvetica, 40, 'a', 100, 220, elemfix::kBlack);
  Draw(alpha);
  Draw(letter);
  refimages::Box left = refimages::InkBounds(Surface(), 0xFFFFFF, {0, 0, 150, 200});
  refimages::Box right = refimages::InkBounds(Surface(), 0xFFFFFF, {150, 0, 300, 200});
  // Both halves must hold ink before they are compared, since an empty half would differ from the
  // other one too and pass the test for the wrong reason.
  ASSERT_GT(left.right, left.left);
  ASSERT_GT(right.right, right.left);
  // The two glyphs differ in shape: compare their ink column by column.
  int differing = 0;
  // Both areas are taken relative to their anchors, at h 80 and 220, so that equal glyphs would
  // match pixel for pixel.
  for (int v = 60; v < 140; ++v)
    for (int dh = -30; dh < 30; ++dh) differing += Inked(80 + dh, v) != Inked(220 + dh, v);
  EXPECT_GT(differing, 40);
}

TEST_F(Symbols, SymbolsDifferingOnlyInStyleDrawEachInItsStyle) {
  int16_t plain = AddSymbol(kHelvetica, 36, 'H', 100, 80, elemfix::kBlack);
  int16_t bold = AddSymbol(kHelvetica, 36, 'H', 100, 220, elemfix::kBlack);
  // The two symbols agree in font, size, sign and colour. If a glyph kept from the plain one were
  // looked up without the style, the bold one would come out plain.
  Sym(bold).style = txt::kStyleBold;
  Draw(plain);
  Draw(bold);
  auto count = [&](int from, int to) {
    int c = 0;
    for (int v = 0; v < 200; ++v)
      for (int h = from; h < to; ++h) c += Pixel(h, v) == 0x000000u;
    // Only full black counts, so the grey pixels of smoothed edges do not blur the comparison; the
    // bold sign must have over a quarter more of them.
    return c;
  };
  EXPECT_GT(count(150, 300), count(0, 150) * 5 / 4);
}

TEST_F(Symbols, TransparencyAbove100IsClampedInACopyAndDrawsNothing) {
  struct Case {
    uint8_t transparency;
    bool inked, pure;
  } cases[] = {{0, true, true}, {50, true, false}, {100, false, false}, {150, false, false}};
  for (const Case& c : cases) {
    gfx::EraseRect(Rect{0, 0, 200, 300});
    int16_t n = AddSymbol(kDingbatsFont, 30, 'n', 100, 150, elemfix::kBlue);   // a black square
    // Zero is solid and 100 leaves nothing. A value of 150 has to draw like 100 and still read 150
    // afterwards, because for intensity scatter symbols the same field holds the number of ramp
    // steps, which may exceed 100.
    Sym(n).transparency = c.transparency;
    Draw(n);
    EXPECT_EQ(Inked(150, 100), c.inked) << int(c.transparency);
    EXPECT_EQ(Pixel(150, 100) == 0x0000FFu, c.pure) << int(c.transparency);
    EXPECT_EQ(Sym(n).transparency, c.transparency);   // never written back
    DeleteAnElement(&table, n);
  }
}

TEST_F(Symbols, AnOffsetShadowIsACopyInTheShadowColourMovedByItsOffsets) {
  int16_t n = AddSymbol(kDingbatsFont, 20, 'n', 100, 100, elemfix::kBlue);
  // The copy is centred 12 points right and down, at (112, 112). The point tested at 118 is 18
  // from the symbol's centre, out of its reach, but 6 from that of the copy.
  Sym(n).shadowKind = 1, Sym(n).shadowColor = elemfix::kGreen, Sym(n).shadowRight = 12, Sym(n).shadowDown = 12;
  Draw(n);
  EXPECT_EQ(Pixel(100, 100), 0x0000FFu);
  EXPECT_EQ(Pixel(118, 118), 0x00B300u);   // beyond the symbol, inside the copy
  EXPECT_EQ(Sym(n).shadowKind, 1);
  // The mark for drawing a shadow must not remain on the element, or its next drawing would start
  // out as one.
  EXPECT_EQ(Sym(n).shadowDrawing, 0);
}

TEST_F(Symbols, PlainDrawingPaintsABlackBoxOverTheBoundsAndHits) {
  int16_t n = AddSymbol(kDingbatsFont, 20, 'H', 100, 150, elemfix::kYellow);
  // The flag is set for this one drawing and taken off again, so that the Hits calls below start
  // from an ordinary element.
  Element(n)->flags |= kElemHitDraw;
  Draw(n);
  Element(n)->flags &= ~kElemHitDraw;
  Rect r;
  // The bounds are in 1/256 of a point and are turned into window pixels, so that the test points
  // follow the size the symbol was given. The points one pixel inside two opposite corners must be
  // black, not the symbol's yellow.
  LargeRectToRect(window, &Element(n)->bounds, &r);
  EXPECT_EQ(Pixel(r.left + 1, r.top + 1), 0x000000u);
  EXPECT_EQ(Pixel(r.right - 2, r.bottom - 2), 0x000000u);
  EXPECT_FALSE(Inked(r.right + 2, (r.top + r.bottom) / 2));
  EXPECT_TRUE(Hits(n, r.top + 3, r.left + 3));   // a corner of the box, beside the star
  EXPECT_FALSE(Hits(n, r.top - 3, r.left - 3));
}

// Series alternate their symbols: each keeps its own size, however the
// measurements of others come between.
TEST_F(Symbols, AlternatingSymbolsEachKeepTheirOwnSize) {
  const int16_t wide = AddSymbol(kDingbatsFont, 30, 'l', 50, 50, elemfix::kBlack);
  const int16_t narrow = AddSymbol(kSymbolFont, 9, '|', 80, 50, elemfix::kBlack);
  int32_t wideW = 0, wideH = 0, narrowW = 0, narrowH = 0;
  CalcSymbolSize(Element(wide), &wideW, &wideH);
  CalcSymbolSize(Element(narrow), &narrowW, &narrowH);
  // The sizes must differ in both directions, or a mix-up of the two symbols would go unnoticed in
  // the loop below.
  ASSERT_NE(wideW, narrowW);
  ASSERT_NE(wideH, narrowH);
  for (int round = 0; round < 3; ++round) {
    // The order has a change of symbol in both directions and a repeat of each: narrow follows
    // itself within a round, and wide does from one round to the next.
    for (int16_t n : {wide, narrow, narrow, wide}) {
      int32_t w = 0, h = 0;
      CalcSymbolSize(Element(n), &w, &h);
      EXPECT_EQ(w, n == wide ? wideW : narrowW);
      EXPECT_EQ(h, n == wide ? wideH : narrowH);
    }
  }
}

TEST_F(Symbols, SizesAreWholePointsAndBoundsHalvesTruncate) {
  int16_t n = AddSymbol(kDingbatsFont, 21, 'l', 50, 50, elemfix::kBlack);
  int32_t w = 0, h = 0;
  CalcSymbolSize(Element(n), &w, &h);
  EXPECT_GT(w, 0);
  // The sizes are in 1/256 of a point, so a remainder of 0 means whole points.
  EXPECT_EQ(w % 256, 0);
  EXPECT_EQ(h % 256, 0);
  // The same element becomes a picture symbol. Its box is then a square taken from the size field,
  // with no glyph measured: 11 * 256 = 2816.
  Sym(n).flags = kSymbolPicture;
  Sym(n).size = 11;
  CalcSymbolSize(Element(n), &w, &h);
  EXPECT_EQ(w, 11 * 256);
  EXPECT_EQ(h, 11 * 256);
  Element(n)->origin = LargePoint{1001, 2001};
  // The box lies half its side, 1408, to either side of the origin, so the top is at -407 and the
  // bottom at 2409. Bounds may be negative when a symbol lies near the edge of the page.
  SetSymbolBounds(table, n);
  LargeRect b = Element(n)->bounds;
  EXPECT_EQ(b.top, 1001 - 1408);
  EXPECT_EQ(b.left, 2001 - 1408);
  EXPECT_EQ(b.bottom, 1001 + 1408);
}

// The pictograph drawing as the chart subsystem installs it: records what it is handed.
struct PictoCall {
  int calls = 0;
  LargeRect box = {};
  Rect clip = {};
  int16_t replaceBlack = 0;
  uint8_t fillFlags = 0, shape = 0, kind = 0;
  uint32_t flags = 0;
};
PictoCall gPicto;
void RecordPicto(WindowRef, ElementRec* e, RgnHandle clip) {
  ++gPicto.calls;
  gPicto.box = e->bounds;
  gPicto.clip = gfx::GetRegionBounds(clip);
  // The colour travels in a global that is valid during the call only; the test below finds it at
  // -1 again afterwards, so it has to be noted here.
  gPicto.replaceBlack = ReplaceBlackColor;
  gPicto.fillFlags = e->attr.graphic.fillFlags;
  gPicto.shape = e->attr.graphic.shadeNumber;
  gPicto.kind = e->attr.graphic.blend;
  gPicto.flags = e->flags;
  // The receiver disposes of the clip region, and does so after reading its bounds.
  gfx::DisposeRgn(clip);
}

TEST_F(Symbols, PictureSymbolsHandThePictographASquareBoxWithTheirMargin) {
  ElementDrawServices services = {};
  services.drawPicto = RecordPicto;
  SetElementDrawServices(&services);
  struct Case {
    int8_t size;
    int32_t margin;
  } cases[] = {{10, 284}, {20, 640}, {30, 1097}};
  for (const Case& c : cases) {
    gPicto = {};
    int16_t n = AddSymbol(kSymbolFont, c.size, 7, 100, 150, elemfix::kRed);
    Sym(n).flags = kSymbolPicture;
    SetSymbolBounds(table, n);
    // The element's own bounds are the full square, 10 * 256 = 2560 for the first case. The
    // margins are about a ninth, an eighth and a seventh of the side: 2560 / 9 = 284, 5120 / 8 =
    // 640, 7680 / 7 = 1097, cut to whole units.
    LargeRect box = Element(n)->bounds;
    Draw(n);
    ASSERT_EQ(gPicto.calls, 1);
    // The clip is the box with its margin; the pictograph's box lies one point further in.
    EXPECT_EQ(gPicto.box.top, box.top + c.margin + 256) << int(c.size);
    // With size 10 each side moves in by 284 + 256 = 540, which leaves a pictograph of 1480 in a
    // box of 2560.
    EXPECT_EQ(gPicto.box.right, box.right - c.margin - 256) << int(c.size);
    // The clip is in whole pixels: 32 is added before the shift, so a fraction goes up from
    // 224/256 on and down below that. For size 10 the left edge is 37120 + 284 + 32 = 37436, which
    // gives 146.
    EXPECT_EQ(gPicto.clip.left, (box.left + c.margin + 32) >> 8) << int(c.size);
    EXPECT_EQ(gPicto.replaceBlack, elemfix::kRed);
    EXPECT_EQ(gPicto.fillFlags, 32 | 4);
    // The byte that chooses the sign in a character symbol is handed on as the shape number of a
    // picture symbol.
    EXPECT_EQ(gPicto.shape, 7);
    EXPECT_EQ(gPicto.kind, 180);
    // The global must be put back after the drawing, or later pictures would have their black
    // replaced as well.
    EXPECT_EQ(ReplaceBlackColor, -1);
    DeleteAnElement(&table, n);
  }
  // A chart pictograph keeps its box and names its number and kind; the
  // element's own picture is its second table.
  gPicto = {};
  int16_t n = AddSymbol(kSymbolFont, 20, 7, 100, 150, elemfix::kRed);
  Sym(n).flags = kSymbolPicture | kSymbolChartPicture;
  // The number is chosen to differ from the sign byte 7, so that the check of the shape shows
  // which of the two was handed on.
  Sym(n).pictNumber = 3, Sym(n).pictKind = 2;
  SetSymbolBounds(table, n);
  Draw(n);
  // One point is still taken off each side, but there is no margin on top of it.
  EXPECT_EQ(gPicto.box.top, Element(n)->bounds.top + 256);
  EXPECT_EQ(gPicto.shape, 3);
  EXPECT_EQ(gPicto.kind, 130);
  Sym(n).flags = kSymbolPicture | kSymbolOwnPicture;
  Draw(n);
  // The flag is read from the element as the pictograph drawing received it, not from the element
  // in the table after the drawing.
  EXPECT_TRUE(gPicto.flags & kElemSecondIsTable);
}

TEST_F(Symbols, TheSymbolTakesColourShadowAndTransparencyButNotFontOrSize) {
  int16_t n = AddSymbol(kSymbolFont, 12, 'a', 50, 50, elemfix::kBlack);
  AttributeMessageRecord r{};
  r.window = window;
  r.element = Element(n);
  SymbolRecord wanted;
  // The record is cleared first, so that the fields not named below are zero and not whatever was
  // on the stack.
  std::memset(&wanted, 0, sizeof wanted);
  wanted.font = kHelvetica, wanted.size = 30, wanted.color = elemfix::kGreen, wanted.transparency = 40;
  wanted.shadowKind = 3;
  // For a symbol the text part of the message carries the bytes of a SymbolRecord, so they are
  // copied in raw; assigning members of the text element would put the values in the wrong places.
  std::memcpy(static_cast<void*>(&r.text), &wanted, sizeof wanted);
  r.mask = 0x40000000 | 0x100 | 0x200 | 0x400 | 0x20000000 | 0x800000 | 0x20;
  EXPECT_EQ(SendElementMessage(Element(n), kMsgSetAttrib, window, intptr_t(&r)), 1);
  // The record offers Helvetica at size 30, and the symbol keeps its own sign font and its size of
  // 12 while it takes the rest.
  EXPECT_EQ(Sym(n).font, kSymbolFont);
  EXPECT_EQ(Sym(n).size, 12);
  EXPECT_EQ(Sym(n).color, elemfix::kGreen);
  EXPECT_EQ(Sym(n).transparency, 40);
  EXPECT_EQ(Sym(n).shadowKind, 3);
  // The whole flag field is compared, so no other symbol flag may have been switched on by the
  // message.
  EXPECT_EQ(Sym(n).flags, kSymbolToggle2);
  // Without the text-record bit nothing changes.
  r.mask = 0x400;
  wanted.color = elemfix::kRed;
  // The message holds a copy of the bytes, so the new colour has to be copied in again to be
  // offered at all.
  std::memcpy(static_cast<void*>(&r.text), &wanted, sizeof wanted);
  SendElementMessage(Element(n), kMsgSetAttrib, window, intptr_t(&r));
  EXPECT_EQ(Sym(n).color, elemfix::kGreen);
}

TEST_F(Symbols, TheSymbolLabelIgnoresGraphicsAndTakesOnlyColourAndShadow) {
  int16_t n = Add(kKindSymbolLabel, 10, 10, 30, 30);
  Element(n)->flags |= kElemText;
  TextElement before = Element(n)->attr.text;
  AttributeMessageRecord r{};
  r.window = window;
  r.element = Element(n);
  r.graphic.fillPattern = 3;
  // With every mask bit set, what stays unchanged was refused by the class and not left out of the
  // request.
  r.mask = 0xFFFFFFFF;
  EXPECT_EQ(SendElementMessage(Element(n), kMsgSetAllGraphics, window, intptr_t(&r)), 1);
  // The message is answered with 1 although nothing is applied, so the test compares the text
  // attributes byte by byte.
  EXPECT_EQ(std::memcmp(&Element(n)->attr.text, &before, sizeof before), 0);
  r.text.font = kHelvetica, r.text.size = 40, r.text.style = 1, r.text.color = elemfix::kBlue;
  r.text.shadow.kind = 1;
  EXPECT_EQ(SendElementMessage(Element(n), kMsgSetAttrib, window, intptr_t(&r)), 1);
  EXPECT_EQ(Element(n)->attr.text.font, before.font);
  EXPECT_EQ(Element(n)->attr.text.size, before.size);
  EXPECT_EQ(Element(n)->attr.text.style, before.style);
  EXPECT_EQ(Element(n)->attr.text.color, elemfix::kBlue);
  EXPECT_EQ(Element(n)->attr.text.shadow.kind, 1);
}

TEST_F(Symbols, FontsAreCollectedAndRenumberedFromTheDocumentTable) {
  int16_t n = AddSymbol(5, 14, 'a', 50, 50, elemfix::kBlack);
  Sym(n).style = 0x81;   // bit 7 is no style
  ElementMessageBlock b = Block(n);
  // The scan has to be open before the collect message is sent. EndFontScan then hands out the
  // entries gathered, and the test disposes of that handle itself.
  ASSERT_TRUE(StartFontScan());
  EXPECT_EQ(SendClassMessage(b.classProc, kMsgCollect, window, intptr_t(&b)), 1);
  Handle scan = EndFontScan();
  ASSERT_TRUE(scan);
  ASSERT_EQ(mem::GetSize(scan), int32_t(sizeof(FontScanEntry)));
  FontScanEntry entry;
  std::memcpy(&entry, *scan, sizeof entry);
  EXPECT_EQ(entry.family, 5);
  // The stored 0x81 is collected as 1, and the single entry shows that bit 7 did not make a second
  // style of it.
  EXPECT_EQ(entry.style, 1);
  EXPECT_EQ(entry.size, 14);
  mem::DisposeHandle(scan);

  FontTableEntry font = {};
  // The table pairs the number used in the document with the font's number here, so family 5
  // becomes 23 in the symbol.
  font.stored = 5, font.local = kSymbolFont;
  textFontHandle = mem::NewHandle(sizeof font);
  std::memcpy(*textFontHandle, &font, sizeof font);
  EXPECT_EQ(SendClassMessage(b.classProc, kMsgSetFont, window, intptr_t(&b)), 1);
  EXPECT_EQ(Sym(n).font, kSymbolFont);
  // A fast-symbol element without data answers 0.
  int16_t fast = MakeNewElement(window, &table, kKindFastSymbol, ToolToClass(kKindFastSymbol));
  ElementMessageBlock fb = Block(fast);
  // Both messages have to cope with a missing data handle, and they do so without the font table
  // being touched.
  EXPECT_EQ(SendClassMessage(fb.classProc, kMsgSetFont, window, intptr_t(&fb)), 0);
  EXPECT_EQ(SendClassMessage(fb.classProc, kMsgCollect, window, intptr_t(&fb)), 0);
  mem::DisposeHandle(textFontHandle);
  // The table is a global shared with the drawing code; left pointing at the disposed handle, it
  // would be used by whatever test comes next.
  textFontHandle = nullptr;
}

ChartKind IntensityScatter() { return kIntensityScatterKind; }

TEST_F(Symbols, IntensityScatterSymbolsTakeTheirRampColourAndNoTransparency) {
  ChartSymbolServices services = {};
  services.chartKind = IntensityScatter;
  SetChartSymbolServices(&services);
  int16_t n = AddSymbol(kDingbatsFont, 30, 'n', 100, 150, elemfix::kRed);
  Sym(n).rampColor = elemfix::kBlue;
  Sym(n).transparency = 150;   // the number of ramp steps here
  // Step 75 of 150 is halfway along the ramp from the symbol's colour, red, to its ramp colour,
  // blue.
  Sym(n).rampStep = 75;
  Draw(n);
  uint32_t c = Pixel(150, 100);
  // The services are a local of this test, so they are taken out as soon as the pixel has been
  // read.
  SetChartSymbolServices(nullptr);
  // In other charts a value of 150 in this field draws nothing, so ink here shows that it was not
  // used as transparency.
  EXPECT_TRUE(Inked(150, 100));
  EXPECT_NE(c, 0xFF0000u);
  EXPECT_NE(c, 0x0000FFu);
  EXPECT_EQ(c >> 8 & 0xFF, 0);   // a colour between red and blue
  EXPECT_EQ(Sym(n).transparency, 150);
}

}  // namespace
