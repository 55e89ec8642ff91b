// Line layout: wrapping, returns, tab stops, line heights and bullet spacing,
// measured against the widths of the port's own font.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/port.h"
#include "platform/text/port_text.h"
#include "tests/text/text_fixture.h"
#include "text/bullet_ruler.h"
#include "text/packed_text.h"
#include "text/text_insert.h"
#include "text/text_layout.h"

namespace {

// Lays out short texts and compares the line records with widths measured in the port's own font,
// so the expected breaks don't depend on which font that is. Laid wraps a text in a box as it is
// set, Starts and Line read the records back, and MakeOne breaks a single line in a working area
// to get its visible width. The partial layout tests start from one known text, edit it, call
// TXPartialCalc, and tell kept line records from new ones by a mark. Widths and heights are in
// 256ths of a point, and the base fixture's port must be current before anything is measured.
class TextLayoutTest : public TextInPortTest {
 protected:

  // The width of s in the default format, large units.
  static int32_t Width(const std::string& s) {
    // Set on every call, since the widths come from the port's current font and other code may
    // have changed it.
    gfx::TextFont(DefaultFmt.font);
    gfx::TextSize(DefaultFmt.size);
    gfx::TextFace(DefaultFmt.style);
    int32_t w = 0;
    // Characters are measured one by one, so widths add up: Width("ab") is Width("a") +
    // Width("b").
    for (char c : s) w += txt::CharWidth(c) * 256;
    return w;
  }

  // A TX of text laid out in a box of this width, under the ruler.
  static TxHandle Laid(const std::string& text, int32_t width, const RuleRecord* ruler = nullptr) {
    TxRect rects = {{0, 0, 10000, width}, {0, 0, 10000, width}};
    TxHandle tx = TXNew(0, &rects, nullptr, ruler);
    // EXPECT, because a gtest ASSERT can't be used in a function that returns a value.
    EXPECT_EQ(TXSet(tx, text.data(), int32_t(text.size())), 1);
    return tx;
  }

  static std::vector<int32_t> Starts(TxHandle tx) {
    TxRecord rec = **tx;
    std::vector<int32_t> out;
    // Reads one record past the last line. Its start is the end of the text with its closing
    // space, so each list ends with the full length.
    for (int i = 0; i <= rec.lineCount; i++) out.push_back(int32_t(TXLines(rec)[i].start));
    return out;
  }

  static LnRecord Line(TxHandle tx, int i) { return TXLines(**tx)[i]; }

  // Makes one line from start in a working area: its end and visible width.
  static int32_t MakeOne(TxHandle tx, int32_t start, int32_t maxWidth, int32_t* visible) {
    TXWork* work = TXNewWork();
    work->rec = **tx;
    work->textPtr = *Handle(work->rec.text);
    int16_t format = 0;
    int32_t end = TXMakeLine(work, start, &format, maxWidth);
    TXCalcAlignWidth(work, start);
    *visible = work->visibleWidth;
    // The pointer is only borrowed from the TX's text handle, so it is taken out before the
    // working area is disposed of.
    work->textPtr = nullptr;
    TXDisposeWork(work);
    return end;
  }

  // TXNew is given a pointer to head alone, so the tabs have to lie directly behind it.
  struct TabRuler {
    RuleRecord head;
    TabRecord tabs[2];
  };
};

TEST_F(TextLayoutTest, LinesBreakAfterSpacesAndInsideWordsWiderThanTheLine) {
  // "aaa bbb " fits, "ccc" does not.
  TxHandle words = Laid("aaa bbb ccc", Width("aaa bbb cc"));
  // "aaa bbb " is 8 bytes, and the end at 12 is the 11 characters and the closing space.
  EXPECT_EQ(Starts(words), (std::vector<int32_t>{0, 8, 12}));
  TXDispose(words);

  // A word wider than the line is cut at the character that reaches the
  // width, which starts the next line; the closing space takes no width.
  TxHandle cut = Laid("abcdef", Width("abc"));
  EXPECT_EQ(Starts(cut), (std::vector<int32_t>{0, 2, 4, 7}));
  EXPECT_EQ(CalcTotalHeight(cut), 3 * 4096);
  TXDispose(cut);
}

TEST_F(TextLayoutTest, AReturnEndsAParagraphWithTheRulersSpaceAfter) {
  RuleRecord ruler = DefaultRuler;
  ruler.spaceAfter = 1000;
  TxHandle tx = Laid("abc\r", 100 * 256, &ruler);
  // The return belongs to the line it ends, bytes 0 to 3. The closing space alone makes the second
  // line, which has no return and so gets no space after.
  EXPECT_EQ(Starts(tx), (std::vector<int32_t>{0, 4, 5}));
  EXPECT_EQ(Line(tx, 0).height, 4096 + 1000) << "a 12-point line is 16 points at least";
  EXPECT_EQ(Line(tx, 1).height, 4096);
  EXPECT_EQ(CalcTotalHeight(tx), 2 * 4096 + 1000);
  TXDispose(tx);

  TxHandle empty = Laid("", 100 * 256);
  // An empty text still has one line, holding the closing space.
  EXPECT_EQ(Starts(empty), (std::vector<int32_t>{0, 1}));
  TXDispose(empty);
}

TEST_F(TextLayoutTest, TabsExpandToTheirStops) {
  struct {
    const char* what;
    std::string text;
    uint8_t kind;
    int32_t visible;
  } cases[] = {
      {"left", "ab\tcd", 0, 100 * 256 + Width("cd")},
      {"right", "ab\tcd", 2, 100 * 256},
      {"centre", "\tab", 1, 100 * 256 + Width("ab") - Width("ab") / 2},
      {"decimal", "\t12.5", 3, 100 * 256 + Width(".5")},
  };
  for (auto& c : cases) {
    TabRuler ruler = {{0, 0, 0, 0, 4096, 1}, {{100 * 256, c.kind, 0}, {0, 0, 0}}};
    TxHandle tx = Laid(c.text, 400 * 256, &ruler.head);
    int32_t visible = 0;
    EXPECT_EQ(MakeOne(tx, 0, 400 * 256, &visible), int32_t(c.text.size()) + 1) << c.what;
    // With the stop at 100 points, "cd" starts there (left) or ends there (right), "ab" lies half
    // on each side (centre), and "12" ends there with ".5" beyond it (decimal). The "ab" before a
    // tab adds nothing, as the tab's own width shrinks to make up for it.
    EXPECT_EQ(visible, c.visible) << c.what;
    TXDispose(tx);
  }
}

TEST_F(TextLayoutTest, ATabPastTheLastStopStartsTheNextLineAndStaysOnIt) {
  TabRuler ruler = {{0, 0, 0, 0, 4096, 1}, {{50 * 256, 0, 0}, {0, 0, 0}}};
  TxHandle tx = Laid("ab\tcd\tef", 400 * 256, &ruler.head);
  // "cd" starts at the only stop, so the tab at offset 5 finds none ahead and begins the next
  // line.
  EXPECT_EQ(Starts(tx), (std::vector<int32_t>{0, 5, 9}));
  int32_t visible = 0;
  // At the start of a line the same tab has the stop ahead of it again, so the line runs on to the
  // end at 9 and isn't broken before the tab a second time.
  EXPECT_EQ(MakeOne(tx, 5, 400 * 256, &visible), 9);
  EXPECT_EQ(visible, 50 * 256 + Width("ef"));
  TXDispose(tx);
}

TEST_F(TextLayoutTest, BulletLinesTakeTheirLevelsIndentsAndSpacing) {
  TxRect rects = {{0, 0, 10000, 200 * 256}, {0, 0, 10000, 200 * 256}};
  TxHandle tx = TXNew(0, &rects, nullptr, nullptr);
  ASSERT_TRUE(MakeBulletText(tx));
  // Two paragraphs: level 0, then level 1 with 150 % spacing and 50 % before.
  Handle ruler((*tx)->ruler);
  // Grown before any pointer into it is taken, since resizing can move the block. The added bytes
  // make room for entries[1].
  mem::SetSize(ruler, kNewBulletRulerSize + 10);
  ABulletData* data = reinterpret_cast<ABulletData*>(*ruler + kBulletDataOffset);
  data->count = 2;
  ABullet* entries = reinterpret_cast<ABullet*>(*ruler + kBulletEntriesOffset);
  entries[1] = entries[0];
  entries[1].level = 1;
  data->levels[1].lineSpacing = 150;
  data->levels[1].spaceBefore = 50;
  data->levels[0].lineSpacing = 0;
  std::string text = "one\r" + std::string(40, 'x');
  // Set last, because this call does the layout: the ruler must already hold an entry for each of
  // the two paragraphs.
  ASSERT_EQ(TXSet(tx, text.data(), int32_t(text.size())), 1);

  TxRecord rec = Record(tx);
  ASSERT_GE(rec.lineCount, 3);
  EXPECT_EQ(Line(tx, 0).paragraph, 0);
  EXPECT_EQ(Line(tx, 0).height, 4096);
  EXPECT_EQ(BulletData(rec)->levels[0].lineSpacing, 100) << "a spacing of 0 is written back as 100";
  EXPECT_EQ(Line(tx, 1).paragraph, 1);
  // 6144 for the line and 2048 before it, 8192 in all; the next line of the paragraph has the 6144
  // only.
  EXPECT_EQ(Line(tx, 1).height, 4096 * 150 / 100 + 4096 * 50 / 100);
  EXPECT_EQ(Line(tx, 2).height, 4096 * 150 / 100) << "space before only on the first line";
  // Level 1 wraps in 200 points less its 27-point indent.
  int32_t width = 200 * 256 - 27 * 256;
  // Counts the characters that stay strictly under the width, since one that reaches it goes to
  // the next line. If an x were 6 points wide, 28 would fit in 173 points. The 4 added below is
  // the length of "one\r".
  int32_t fits = 0;
  while (Width(std::string(fits + 1, 'x')) < width) fits++;
  EXPECT_EQ(Line(tx, 2).start, 4 + fits);
  TXDispose(tx);
}

// Three paragraphs, the first of two lines: "aaa bbb " and "ccc\r".
class PartialLayoutTest : public TextLayoutTest {
 protected:
  TxHandle Paragraphs() {
    TxHandle tx = Laid("aaa bbb ccc\rddd\reee", Width("aaa bbb cc"));
    EXPECT_EQ(Starts(tx), (std::vector<int32_t>{0, 8, 12, 16, 20}));
    return tx;
  }
  // No layout gives this ascent, so a record that still has it was kept or copied, and one without
  // it was laid out anew.
  static void Mark(TxHandle tx, int line) { TXLines(**tx)[line].ascent = 12345; }
  static bool Marked(TxHandle tx, int line) { return TXLines(**tx)[line].ascent == 12345; }
  // Puts an empty selection at the offset and inserts there; the test then calls TXPartialCalc
  // with the edited line and the change in length.
  static void Type(TxHandle tx, int32_t at, const std::string& s) {
    (*tx)->selStart = (*tx)->selEnd = at;
    ASSERT_EQ(TXInsert(tx, s.data(), int32_t(s.size())), 1);
  }
  // Removes n bytes at offset, the runs after them moved back.
  static void Remove(TxHandle tx, int32_t at, int32_t n) {
    Handle text((*tx)->text);
    int32_t length = (*tx)->length;
    std::memmove(*text + at, *text + at + n, size_t(length - at - n));
    // Shrunk only after the tail has moved down, or its last n bytes would be lost. For 2 bytes at
    // 12 of 20, six bytes move and 18 remain.
    mem::SetSize(text, length - n);
    (*tx)->length = length - n;
    FmtRecord* runs = TXFormats(**tx);
    // Run 0 is left out because it starts at the beginning of the text, whatever is removed.
    for (int i = 1; i < (*tx)->formatCount; i++)
      if (runs[i].start >= at + n) runs[i].start -= n;
  }
};

TEST_F(PartialLayoutTest, TypingAtAParagraphsEndStopsAtTheNextParagraph) {
  TxHandle tx = Paragraphs();
  Mark(tx, 0);
  Mark(tx, 3);
  Type(tx, 11, "x");
  TXPartialCalc(tx, 1, 1);
  // "cccx\r" still fits on its line, so only the starts after it change, each by 1.
  EXPECT_EQ(Starts(tx), (std::vector<int32_t>{0, 8, 13, 17, 21}));
  EXPECT_TRUE(Marked(tx, 0)) << "lines before the caret's are kept";
  EXPECT_TRUE(Marked(tx, 3)) << "the later line records are copied, moved by the change";
  EXPECT_FALSE(Marked(tx, 1));
  EXPECT_EQ(Record(tx).caretShown, 1);
  EXPECT_EQ(Record(tx).caretPlaced, 0);
  EXPECT_EQ(Record(tx).firstRecalcLine, -1);
  TXDispose(tx);
}

TEST_F(PartialLayoutTest, ARemovalStepsBackOneLine) {
  TxHandle tx = Paragraphs();
  Mark(tx, 0);
  Mark(tx, 1);
  Mark(tx, 3);
  Remove(tx, 12, 2);   // "dd" of the second paragraph
  // Layout begins a line early because a shortened line may now fit its first word on the line
  // before.
  TXPartialCalc(tx, 2, -2);
  EXPECT_EQ(Starts(tx), (std::vector<int32_t>{0, 8, 12, 14, 18}));
  EXPECT_TRUE(Marked(tx, 0));
  EXPECT_FALSE(Marked(tx, 1)) << "the line before the edited one is laid out again";
  EXPECT_TRUE(Marked(tx, 3)) << "the third paragraph's line is the old one moved";
  TXDispose(tx);
}

TEST_F(PartialLayoutTest, AnEditThatWrapsAgainLaysOutTheRestAndMatchesLater) {
  TxHandle tx = Paragraphs();
  Type(tx, 11, " zzzzzzz");
  TXPartialCalc(tx, 1, 8);
  // "ccc zzzzzzz\r" no longer fits: it takes two lines, and the rest follows.
  TxHandle whole = Laid("aaa bbb ccc zzzzzzz\rddd\reee", Width("aaa bbb cc"));
  EXPECT_EQ(Record(tx).lineCount, 5);
  EXPECT_EQ(Starts(tx), Starts(whole));
  EXPECT_EQ(Record(tx).lineCount, Record(whole).lineCount);
  EXPECT_EQ(CalcTotalHeight(tx), CalcTotalHeight(whole));
  TXDispose(whole);
  TXDispose(tx);
}

TEST_F(TextLayoutTest, ALineBoundLiesInsideTheIndents) {
  RuleRecord ruler = DefaultRuler;
  ruler.leftIndent = 10 * 256;
  ruler.rightIndent = 20 * 256;
  TxHandle tx = Laid("ab\rcd", 200 * 256, &ruler);
  LargeRect r;
  TXLineBound(Record(tx), 1, &r);
  EXPECT_EQ(r.top, Line(tx, 0).height);
  EXPECT_EQ(r.bottom, r.top + Line(tx, 1).height);
  EXPECT_EQ(r.left, 10 * 256);
  EXPECT_EQ(r.right, 180 * 256) << "the right indent comes off the right edge";
  TXDispose(tx);
}

TEST_F(TextLayoutTest, UnwrappedCellTextGivesItsLinesAndTheWiderWidthPlusAPoint) {
  FmtRecord run = DefaultFmt;
  run.start = 0;
  gfx::TextFont(run.font);
  gfx::TextSize(run.size);
  txt::QDFontInfo info = {0, 0, 0, 0};
  txt::GetFontInfo(&info);
  // Taken from the font alone, without the 16-point minimum that lines of a TX have.
  int32_t lineHeight = (info.ascent + info.descent + info.leading) * 256;

  const char text[] = "ab\rcde";
  // The sixth value is the wrapping width. With 0 only the return breaks the text, giving "ab" and
  // "cde".
  TXNoWrapParams p = {text, 6, 1, &run, 1, 0, 0, 0};
  TXNoWrapCalc(&p);
  EXPECT_EQ(p.height, 2 * lineHeight);
  EXPECT_EQ(p.width, Width("cde") + 256);

  // A long text is measured whole (no fixed buffer), wrapping at the width.
  std::string many(600, 'm');
  TXNoWrapParams q = {many.data(), int32_t(many.size()), 1, &run, 1, Width(std::string(100, 'm')), 0, 0};
  TXNoWrapCalc(&q);
  // The hundredth m would reach the width, so a line holds 99: 6 * 99 = 594, with 6 left over.
  EXPECT_EQ(q.height, 7 * lineHeight) << "six lines of 99 and one of 6";
  EXPECT_EQ(q.width, Width(std::string(99, 'm')) + 256);
}

}  // namespace
