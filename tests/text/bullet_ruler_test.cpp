// The bullet ruler: its defaults and its paragraph entries kept in step with
// inserted and deleted text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/handles.h"
#include "tests/text/text_fixture.h"
#include "text/bullet_ruler.h"
#include "text/packed_text.h"
#include "text/text_layout.h"

namespace {

// Builds TX records whose ruler carries hand-made paragraph entries and checks the functions that
// edit that entry array. BulletText makes the record, Select sets the range, and InsertBulletRecs
// or DeleteBulletRecs then runs without the test changing the characters themselves. Marks and
// Trailing read the ruler back: the spare words show which entries survived, and the block behind
// the entries must still sit directly after the last one. The other tests cover the defaults of a
// new ruler, the copying of formats to and from a level, and the refusal of packed rulers with
// impossible sizes.
class BulletRulerTest : public TextEngineTest {
 protected:
  // A bullet text of the paragraphs of text at these levels, with a 4-byte
  // trailing block "PICT" behind the entries.
  TxHandle BulletText(const std::string& text, const std::vector<int16_t>& levels) {
    TxHandle tx = TXNew(0, nullptr, nullptr, nullptr);
    EXPECT_TRUE(MakeBulletText(tx));
    TXSet(tx, text.data(), int32_t(text.size()));
    Handle ruler((*tx)->ruler);
    int32_t size = kBulletEntriesOffset + 10 * int32_t(levels.size()) + 4;
    // An entry takes 10 bytes, so three levels need the entries offset plus 30 plus 4. The resize
    // comes before the pointers below are taken, because growing the block can move it.
    mem::SetSize(ruler, size);
    ABulletData* data = reinterpret_cast<ABulletData*>(*ruler + kBulletDataOffset);
    data->count = uint8_t(levels.size());
    data->trailingSize = 4;
    ABullet* entries = reinterpret_cast<ABullet*>(*ruler + kBulletEntriesOffset);
    for (size_t i = 0; i < levels.size(); i++) {
      entries[i].level = levels[i];
      SetDefaultBulletStyle(&entries[i].style, levels[i]);
      entries[i].style.spare = uint16_t(100 + i);  // tells the entries apart
    }
    std::memcpy(*ruler + size - 4, "PICT", 4);
    return tx;
  }

  // The spare words that tell the entries apart.
  static std::vector<int> Marks(TxHandle tx) {
    TxRecord rec = **tx;
    std::vector<int> out;
    for (int i = 0; i < BulletData(rec)->count; i++) out.push_back(BulletEntries(rec)[i].style.spare);
    return out;
  }
  static std::string Trailing(TxHandle tx) {
    Handle ruler((*tx)->ruler);
    int32_t size = mem::GetSize(ruler);
    // The size must match the count exactly, so an edit that changes count without resizing the
    // ruler by 10 bytes an entry fails here.
    EXPECT_EQ(size, kBulletEntriesOffset + 10 * BulletData(**tx)->count + 4);
    return std::string(*ruler + size - 4, 4);
  }
  static void Select(TxHandle tx, int32_t start, int32_t end) {
    (*tx)->selStart = start;
    (*tx)->selEnd = end;
  }
};

TEST_F(BulletRulerTest, ANewBulletRulerHoldsOneLevelZeroParagraphAndTheLevelDefaults) {
  TxHandle tx = TXNew(0, nullptr, nullptr, nullptr);
  ASSERT_TRUE(MakeBulletText(tx));
  TxRecord rec = Record(tx);
  EXPECT_TRUE(rec.flags & kTxBullet);
  EXPECT_EQ(mem::GetSize(Handle(rec.ruler)), 392);
  const ABulletData* data = BulletData(rec);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->count, 1);
  EXPECT_EQ(data->mark, 1);
  EXPECT_EQ(BulletEntries(rec)[0].level, 0);
  EXPECT_EQ(BulletEntries(rec)[0].style.code, 'q');
  EXPECT_EQ(reinterpret_cast<const RuleRecord*>(*Handle(rec.ruler))->leftIndent, 18 * 256);
  const int sizes[] = {12, 10, 10, 10, 10};
  const char symbols[] = "qtsur";
  for (int n = 0; n < kBulletLevels; n++) {
    const LevelInfo& level = data->levels[n];
    // With 256 units to the point, level 2 has its bullet at 27 points (6912) and both indents at
    // 36 points (9216).
    EXPECT_EQ(int32_t(level.bulletPosition), (9 + 9 * n) * 256);
    EXPECT_EQ(int32_t(level.firstIndent), (18 + 9 * n) * 256);
    EXPECT_EQ(int32_t(level.indent), (18 + 9 * n) * 256);
    EXPECT_EQ(level.style.code, symbols[n]);
    EXPECT_EQ(level.style.kind, -1);
    EXPECT_EQ(level.style.attributes[0], 12);
    EXPECT_EQ(level.style.attributes[1], 'x');
    EXPECT_EQ(level.text.size, sizes[n]);
    EXPECT_EQ(level.lineSpacing, 100);
  }
  TXDispose(tx);
}

TEST_F(BulletRulerTest, AReturnTypedInsideAParagraphSplitsItAtItsLevel) {
  TxHandle tx = BulletText("a\rbc\rd", {0, 2, 1});
  Select(tx, 3, 3);  // between b and c
  ASSERT_EQ(InsertBulletRecs(tx, "\r", 1), 1);
  EXPECT_EQ(Levels(tx), (std::vector<int>{0, 2, 2, 1}));
  // Offset 3 lies in the second paragraph, so that entry is copied whole, spare word included:
  // mark 101 appears twice and the entry after it moves up by one.
  EXPECT_EQ(Marks(tx), (std::vector<int>{100, 101, 101, 102}));
  EXPECT_EQ(NumParaDiff, 1);
  EXPECT_EQ(Trailing(tx), "PICT");

  Select(tx, 0, 0);
  // Two returns at offset 0 add two copies of the first paragraph's level 0 entry, which takes
  // four entries to six.
  ASSERT_EQ(InsertBulletRecs(tx, "x\ry\rz", 5), 1);
  EXPECT_EQ(Levels(tx), (std::vector<int>{0, 0, 0, 2, 2, 1}));
  EXPECT_EQ(Trailing(tx), "PICT");
  ASSERT_EQ(InsertBulletRecs(tx, "no return", 9), 1);
  EXPECT_EQ(Levels(tx).size(), 6u);
  TXDispose(tx);
}

TEST_F(BulletRulerTest, DeletingReturnsRemovesTheEntriesOfTheParagraphsThatJoin) {
  // The text holds a at 0, a return at 1, b at 2, a return at 3 and c at 4. A caret, where start
  // equals end, stands for a backspace that takes the byte before it, so a caret at 2 removes the
  // return at 1 and with it entry 101. Where paragraphs join, the first one's entry stays and the
  // later ones' go.
  struct {
    int32_t start, end;
    std::vector<int> marks;
  } cases[] = {
      {2, 4, {100, 101}},        // "b\r": the third paragraph joins the second
      {2, 2, {100, 102}},        // backspace at the second paragraph's start
      {3, 3, {100, 101, 102}},   // backspace inside a paragraph
      {0, 0, {100, 101, 102}},   // backspace at the start of the text
      {0, 4, {100}},             // the first two paragraphs: the rest joins the first
  };
  for (auto& c : cases) {
    TxHandle tx = BulletText("a\rb\rc", {0, 1, 2});
    Select(tx, c.start, c.end);
    EXPECT_EQ(DeleteBulletRecs(tx), 1);
    EXPECT_EQ(Marks(tx), c.marks) << c.start << ".." << c.end;
    EXPECT_EQ(Trailing(tx), "PICT");
    TXDispose(tx);
  }
}

TEST_F(BulletRulerTest, AnInsertPastTheLastEntryTheCountCanHoldIsRefused) {
  TxHandle tx = BulletText("a", std::vector<int16_t>(250, 1));
  std::string returns(6, '\r');
  Select(tx, 0, 0);
  // count is one byte: 250 + 6 is 256 and does not fit, while 250 + 5 fills it to 255. The refusal
  // must leave the 250 entries as they were.
  EXPECT_EQ(InsertBulletRecs(tx, returns.data(), 6), 0);
  EXPECT_EQ(Levels(tx).size(), 250u);
  EXPECT_EQ(InsertBulletRecs(tx, returns.data(), 5), 1);
  EXPECT_EQ(Levels(tx).size(), 255u);
  TXDispose(tx);
}

TEST_F(BulletRulerTest, StylesFollowTheirLevelsAndFormatsCopyToAndFromTheDefaults) {
  TxHandle tx = BulletText("a\rb", {3, 1});
  BulletEntries(**tx)[0].style.code = 'z';
  FixupBulletStyles(tx);
  EXPECT_EQ(BulletEntries(**tx)[0].style.code, 'u');
  EXPECT_EQ(BulletEntries(**tx)[0].style.spare, 100) << "the spare word stays";
  EXPECT_EQ(BulletEntries(**tx)[1].style.code, 't');

  ABulletData* data = BulletData(**tx);
  FmtRecord run = Run(7, 9, 200, 3);
  // 0x102 is 258; the level keeps its low byte, 2.
  run.color = 0x102;
  run.shadow = {4, 1, 2, 1, 99};
  CopyFormatToDefault(&run, data, 2);
  EXPECT_EQ(data->levels[2].text.size, 200);
  EXPECT_EQ(data->levels[2].text.color, 2);
  // The starting values show what the copy leaves and what it overwrites: start stays 7, while
  // baseline 5 becomes 0. Size 200 comes back through a signed byte as 200 - 256 = -56.
  FmtRecord back = Run(7, 0, 0, 0);
  back.baseline = 5;
  CopyDefaultToFormat(data, &back, 2);
  EXPECT_EQ(back.start, 7);
  EXPECT_EQ(back.font, 9);
  EXPECT_EQ(back.size, -56) << "the size byte is signed";
  EXPECT_EQ(back.style, 3);
  EXPECT_EQ(back.color, 2);
  EXPECT_EQ(back.baseline, 0);
  EXPECT_EQ(back.shadow.further, 99u);
  TXDispose(tx);
}

TEST_F(BulletRulerTest, APackedBulletTextWhoseEntriesOverrunItsRulerIsRefused) {
  TxHandle tx = BulletText("a\rb", {0, 1});
  Handle packed = TXPack(tx);
  ASSERT_TRUE(packed);
  // The unchanged block must unpack first, so that the refusals below can be put down to the
  // patched bytes.
  TxHandle back = TXUnpack(0, packed);
  ASSERT_TRUE(back);
  EXPECT_EQ(Levels(back), (std::vector<int>{0, 1}));
  TXDispose(back);
  // The ruler's bytes follow the packed head, so a ruler offset is added to kPackedHeadSize. A
  // count of 3 needs 10 bytes more than the two entries take, with 4 trailing bytes there to hold
  // them. The other patch makes the trailing size the largest signed 32-bit value, so adding the
  // entries' size to it would overflow.
  for (int32_t at : {kBulletDataOffset, kBulletDataOffset + 292}) {
    Handle bad = CloneHandle(packed);
    if (at == kBulletDataOffset) (*bad)[kPackedHeadSize + at] = char(3);  // three entries
    else std::memcpy(*bad + kPackedHeadSize + at, "\xff\xff\xff\x7f", 4);  // trailing size
    EXPECT_FALSE(TXUnpack(0, bad)) << at;
    DeleteHandle(bad);
  }
  DeleteHandle(packed);
  TXDispose(tx);
}

}  // namespace
