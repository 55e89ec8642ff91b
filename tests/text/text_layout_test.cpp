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
#include "text/text_layout.h"

namespace {

class TextLayoutTest : public TextEngineTest {
 protected:
  void SetUp() override {
    port_ = gfx::NewPort(64, 64);
    gfx::SetPort(port_);
    TextEngineTest::SetUp();
  }
  void TearDown() override {
    TextEngineTest::TearDown();
    gfx::SetPort(nullptr);
    gfx::DisposePort(port_);
  }

  // The width of s in the default format, large units.
  static int32_t Width(const std::string& s) {
    gfx::TextFont(DefaultFmt.font);
    gfx::TextSize(DefaultFmt.size);
    gfx::TextFace(DefaultFmt.style);
    int32_t w = 0;
    for (char c : s) w += txt::CharWidth(c) * 256;
    return w;
  }

  // A TX of text laid out in a box of this width, under the ruler.
  static TxHandle Laid(const std::string& text, int32_t width, const RuleRecord* ruler = nullptr) {
    TxRect rects = {{0, 0, 10000, width}, {0, 0, 10000, width}};
    TxHandle tx = TXNew(0, &rects, nullptr, ruler);
    EXPECT_EQ(TXSet(tx, text.data(), int32_t(text.size())), 1);
    return tx;
  }

  static std::vector<int32_t> Starts(TxHandle tx) {
    TxRecord rec = **tx;
    std::vector<int32_t> out;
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
    work->textPtr = nullptr;
    TXDisposeWork(work);
    return end;
  }

  struct TabRuler {
    RuleRecord head;
    TabRecord tabs[2];
  };

  gfx::Port port_ = nullptr;
};

TEST_F(TextLayoutTest, LinesBreakAfterSpacesAndInsideWordsWiderThanTheLine) {
  // "aaa bbb " fits, "ccc" does not.
  TxHandle words = Laid("aaa bbb ccc", Width("aaa bbb cc"));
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
  EXPECT_EQ(Starts(tx), (std::vector<int32_t>{0, 4, 5}));
  EXPECT_EQ(Line(tx, 0).height, 4096 + 1000) << "a 12-point line is 16 points at least";
  EXPECT_EQ(Line(tx, 1).height, 4096);
  EXPECT_EQ(CalcTotalHeight(tx), 2 * 4096 + 1000);
  TXDispose(tx);

  TxHandle empty = Laid("", 100 * 256);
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
    EXPECT_EQ(visible, c.visible) << c.what;
    TXDispose(tx);
  }
}

TEST_F(TextLayoutTest, ATabPastTheLastStopStartsTheNextLineAndStaysOnIt) {
  TabRuler ruler = {{0, 0, 0, 0, 4096, 1}, {{50 * 256, 0, 0}, {0, 0, 0}}};
  TxHandle tx = Laid("ab\tcd\tef", 400 * 256, &ruler.head);
  EXPECT_EQ(Starts(tx), (std::vector<int32_t>{0, 5, 9}));
  int32_t visible = 0;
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
  ASSERT_EQ(TXSet(tx, text.data(), int32_t(text.size())), 1);

  TxRecord rec = Record(tx);
  ASSERT_GE(rec.lineCount, 3);
  EXPECT_EQ(Line(tx, 0).paragraph, 0);
  EXPECT_EQ(Line(tx, 0).height, 4096);
  EXPECT_EQ(BulletData(rec)->levels[0].lineSpacing, 100) << "a spacing of 0 is written back as 100";
  EXPECT_EQ(Line(tx, 1).paragraph, 1);
  EXPECT_EQ(Line(tx, 1).height, 4096 * 150 / 100 + 4096 * 50 / 100);
  EXPECT_EQ(Line(tx, 2).height, 4096 * 150 / 100) << "space before only on the first line";
  // Level 1 wraps in 200 points less its 27-point indent.
  int32_t width = 200 * 256 - 27 * 256;
  int32_t fits = 0;
  while (Width(std::string(fits + 1, 'x')) < width) fits++;
  EXPECT_EQ(Line(tx, 2).start, 4 + fits);
  TXDispose(tx);
}

}  // namespace
