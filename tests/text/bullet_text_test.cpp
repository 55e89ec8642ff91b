// Bullet text set from tab-indented lines, and inserting text into a TX.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/text/text_fixture.h"
#include "text/bullet_text.h"
#include "text/packed_text.h"
#include "text/text_insert.h"
#include "text/text_layout.h"

namespace {

// Feeds tab-indented lines to SetBulletContents and reads back what it leaves: the text without
// its tabs, one level for each paragraph in the ruler, and one format run for each paragraph plus
// a closing run. TextEqual and StripTabsAndMakeIndents, which compare and strip such lines, are
// also called directly on small strings. The last test leaves bullets aside and follows the format
// runs of a plain text through TXInsert.
class BulletTextTest : public TextEngineTest {
 protected:
  static TxHandle NewText(int32_t width = 300 * 256) {
    TxRect rects = {{0, 0, 10000, width}, {0, 0, 10000, width}};
    return TXNew(0, &rects, nullptr, nullptr);
  }
  // ASSERT_EQ needs a function that returns void, and a failure leaves this helper alone, so the
  // calling test goes on.
  static void Set(TxHandle tx, const std::string& s) {
    ASSERT_EQ(SetBulletContents(tx, s.data(), int32_t(s.size())), 1) << s;
  }
};

TEST_F(BulletTextTest, TabIndentedLinesBecomeParagraphsAtTheirLevels) {
  struct {
    std::string in, text;
    std::vector<int32_t> starts;
  } cases[] = {
      {"One\r\tTwo\r\t\tThree\r", "One\rTwo\rThree ", {0, 4, 8}},
      {"A\r\tB\r\t\tC\r", "A\rB\rC ", {0, 2, 4}},
  };
  for (auto& c : cases) {
    TxHandle tx = NewText();
    Set(tx, c.in);
    TxRecord rec = Record(tx);
    EXPECT_TRUE(rec.flags & kTxBullet);
    EXPECT_FALSE(rec.flags & kTxNoDrawOnLayout);
    EXPECT_EQ(Text(tx), c.text);
    EXPECT_EQ(Levels(tx), (std::vector<int>{0, 1, 2}));
    auto runs = Runs(tx);
    // Three paragraphs give four runs. The closing one starts at the text's length, 14 in the
    // first case, which counts the space that stands where the last return was.
    ASSERT_EQ(runs.size(), 4u);
    const int sizes[] = {12, 10, 10};
    const uint16_t symbols[] = {'q', 't', 's'};
    for (int i = 0; i < 3; i++) {
      EXPECT_EQ(runs[i].start, c.starts[i]) << c.in;
      EXPECT_EQ(runs[i].size, sizes[i]) << c.in;
      EXPECT_EQ(BulletEntries(rec)[i].style.code, symbols[i]);
    }
    EXPECT_EQ(runs[3].start, int32_t(c.text.size()));
    ASSERT_EQ(rec.lineCount, 3);
    for (int i = 0; i < 3; i++) EXPECT_EQ(TXLines(rec)[i].paragraph, i);
    TXDispose(tx);
  }
}

TEST_F(BulletTextTest, TheSameTextAgainChangesNothingAndANewTextReplacesAll) {
  TxHandle tx = NewText();
  Set(tx, "A\r\tB\r");
  TXFormats(**tx)[0].style = 7;  // a change SetBulletContents would undo
  Set(tx, "A\r\tB\r");
  EXPECT_EQ(Runs(tx)[0].style, 7);

  // The last line has no return of its own and still gets the closing space.
  Set(tx, "\tX\rY\r\t\t\t\t\t\tZ");
  EXPECT_EQ(Text(tx), "X\rY\rZ ");
  EXPECT_EQ(Levels(tx), (std::vector<int>{1, 0, 4})) << "six tabs stay at the deepest level";
  EXPECT_EQ(Runs(tx)[0].style, 0);

  // An empty text leaves the closing space and one paragraph at level 0, so the ruler never drops
  // to zero entries here.
  ASSERT_EQ(SetBulletContents(tx, "", 0), 1);
  EXPECT_EQ(Text(tx), " ");
  EXPECT_EQ(Levels(tx), (std::vector<int>{0}));
  TXDispose(tx);
}

TEST_F(BulletTextTest, TheTrailingBlockOfTheRulerSurvivesANewText) {
  TxHandle tx = NewText();
  Set(tx, "a\rb\rc\r");
  // This handle is read before the new text is set and used again after it, so the setter has to
  // resize this ruler in place and not swap it for another.
  Handle ruler((*tx)->ruler);
  int32_t size = mem::GetSize(ruler);
  mem::SetSize(ruler, size + 3);
  std::memcpy(*ruler + size, "pic", 3);
  reinterpret_cast<ABulletData*>(*ruler + kBulletDataOffset)->trailingSize = 3;
  Set(tx, "x\r\ty\r");
  // kNewBulletRulerSize already counts one entry; the second paragraph adds 10 and the block 3.
  // Going from three paragraphs to two shrinks the ruler, so the block has to move down by 10
  // bytes.
  EXPECT_EQ(mem::GetSize(ruler), kNewBulletRulerSize + 10 + 3);
  EXPECT_EQ(std::string(*ruler + kNewBulletRulerSize + 10, 3), "pic");
  TXDispose(tx);
}

TEST_F(BulletTextTest, ABulletTextPacksAndUnpacksWithItsParagraphs) {
  TxHandle tx = NewText();
  Set(tx, "A\r\tB\r\t\tC\r");
  Handle packed = TXPack(tx);
  ASSERT_TRUE(packed);
  TxHandle back = TXUnpack(0, packed);
  ASSERT_TRUE(back);
  EXPECT_EQ(Text(back), "A\rB\rC ");
  EXPECT_EQ(Levels(back), (std::vector<int>{0, 1, 2}));
  TXDispose(back);
  TXDispose(tx);
  mem::DisposeHandle(packed);
}

TEST_F(BulletTextTest, TextEqualReadsTabsAsTheLevelsOfTheOldParagraphs) {
  ABullet one[1] = {{0, {'q', -1, {12, 'x'}, 0}}};
  ABullet two[2] = {{0, {'q', -1, {12, 'x'}, 0}}, {1, {'t', -1, {12, 'x'}, 0}}};
  struct {
    const char *old, *now;
    const ABullet* entries;
    int32_t count;
    bool equal;
  } cases[] = {
      {"ab ", "ab\r", one, 1, true},
      {"ab ", "ab", one, 1, false},     // shorter than the old text
      {"a\rb ", "a\r\tb\r", two, 2, true},
      {"a\rb ", "a\rb\r", two, 2, false},  // b is at level 1
      {"ab ", "ax\r", one, 1, false},
      {"ab ", "ab\rcd\r", one, 1, false},  // more paragraphs than entries
  };
  // The old text has no tabs, so the level of its entry is what a line's tabs are held against: b
  // at level 1 matches one leading tab. The last return of the new text matches the old closing
  // space.
  for (auto& c : cases)
    EXPECT_EQ(TextEqual(c.old, c.now, int32_t(std::strlen(c.old)), int32_t(std::strlen(c.now)), c.entries,
                        c.count),
              c.equal)
        << c.old << " / " << c.now;
}

TEST_F(BulletTextTest, OnlyLeadingTabsAreStrippedAndCounted) {
  char text[] = "\ta\tb\r\t\tc\r\r\td\r";
  int16_t counts[kMaxIndentCounts];
  // The array is edited in place and the new length returned: 13 bytes lose four leading tabs and
  // the last return, which leaves 8. The tab between a and b stays, and the empty third line
  // counts 0.
  int32_t length = StripTabsAndMakeIndents(text, int32_t(std::strlen(text)), counts);
  EXPECT_EQ(std::string(text, length), "a\tb\rc\r\rd");
  EXPECT_EQ(counts[0], 1);
  EXPECT_EQ(counts[1], 2);
  EXPECT_EQ(counts[2], 0);
  EXPECT_EQ(counts[3], 1);
  EXPECT_EQ(counts[4], 0);
}

TEST_F(BulletTextTest, InsertShiftsTheRunsAfterTheSelectionAndSplitsAPendingFormat) {
  TxHandle tx = NewText();
  TXSet(tx, "abcd", 4);
  // The text is five bytes long with its closing space, so the run at 5 is the closing one. Its
  // size 18 differs from the others, which shows later where its format was used.
  SetRuns(tx, {Run(0, 3, 12, 0), Run(2, 3, 14, 1), Run(5, 3, 18, 2)});
  (*tx)->selStart = (*tx)->selEnd = 2;
  ASSERT_EQ(TXInsert(tx, "XY", 2), 1);
  EXPECT_EQ(Text(tx), "abXYcd ");
  EXPECT_EQ(int32_t((*tx)->selStart), 2) << "the selection does not move";
  auto runs = Runs(tx);
  // A run that starts at the caret moves with the text behind it, from 2 to 4, so the inserted
  // bytes take the format of the run before.
  EXPECT_EQ(runs[1].start, 4);
  EXPECT_EQ(runs[2].start, 7);

  // With a pending format the new bytes take the closing run's format and
  // the run they interrupt goes on after them.
  (*tx)->selStart = (*tx)->selEnd = 1;
  (*tx)->flags |= kTxPendingFormat;
  ASSERT_EQ(TXInsert(tx, "Q", 1), 1);
  EXPECT_EQ(Text(tx), "aQbXYcd ");
  runs = Runs(tx);
  // Q splits the first run in two: size 12 at 0, size 18 for Q at 1, and size 12 again from 2. The
  // other runs move by one, to 5 and 8.
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[1].start, 1);
  EXPECT_EQ(runs[1].size, 18);
  EXPECT_EQ(runs[2].start, 2);
  EXPECT_EQ(runs[2].size, 12);
  EXPECT_EQ(runs[3].start, 5);
  EXPECT_EQ(runs[4].start, 8);
  EXPECT_FALSE((*tx)->flags & kTxPendingFormat);

  // The eight bytes already there push the total over the limit, and the refusal must leave them
  // untouched.
  std::string huge(kMaxTextLength, 'x');
  EXPECT_EQ(TXInsert(tx, huge.data(), int32_t(huge.size())), 0);
  EXPECT_EQ(Text(tx), "aQbXYcd ");
  TXDispose(tx);
}

}  // namespace
