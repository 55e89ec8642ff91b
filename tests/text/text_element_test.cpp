// The text of text elements: unpacked for the page, unrotated, and given to
// new elements, as the conversion of bullet charts into bullet text uses it.
#include <gtest/gtest.h>

#include <cstring>

#include "drawkit/element_table.h"
#include "foundation/handles.h"
#include "tests/support/fixtures.h"
#include "tests/text/text_fixture.h"
#include "text/bullet_text.h"
#include "text/packed_text.h"
#include "text/text_element.h"
#include "text/text_rotation.h"

namespace {

using fixtures::Bytes;

// Each test works on one text element in a fresh element table. InitATXClassObject fills the
// element's data with a packed text, ExtractTX unpacks that into a TX, and TXPack makes a new
// handle from an edited TX to take the old one's place. The table is made after the base setup has
// counted the live handles, so it must be disposed of before the base teardown compares the count.
// For the same reason a test disposes of every TX it extracts and deletes a packed handle that it
// replaces.
class TextElementTest : public TextEngineTest {
 protected:
  void SetUp() override {
    TextEngineTest::SetUp();
    ASSERT_EQ(MakeNewElemTable(&table_), 1);
    number_ = NewElement(0, &table_);
    ASSERT_GE(number_, 0);
    ElementRec* e = ElementAt(table_, number_);
    e->kind = kKindText;
    // The edges run top, left, bottom, right in 256ths: a box 60 high and 200 wide, the sizes
    // expected back when the text is extracted without its page offset.
    e->bounds = {100 * 256, 50 * 256, 160 * 256, 250 * 256};
    e->defining = e->bounds;
    // Starts nonzero so that the first test can see InitATXClassObject set it back to 0.
    e->origin = {512, 0};
    e->data = nullptr;
  }
  void TearDown() override {
    DisposeElemTable(table_);
    TextEngineTest::TearDown();
  }
  ElementRec* Element() { return ElementAt(table_, number_); }

  Handle table_ = nullptr;
  int16_t number_ = -1;
};

TEST_F(TextElementTest, ANewElementGetsAPlainTextForItsBox) {
  ASSERT_TRUE(InitATXClassObject(0, table_, number_, "Hello"));
  EXPECT_EQ(Element()->origin.v, 0);
  TxHandle tx = ExtractTX(0, Element(), false);
  ASSERT_TRUE(tx);
  // The length in the record counts the closing space that the engine keeps after the text, so
  // five characters come back as six.
  EXPECT_EQ(Text(tx), "Hello ");
  TxRecord rec = Record(tx);
  EXPECT_EQ(rec.rects.dest.left, 0);
  EXPECT_EQ(rec.rects.dest.right, 200 * 256);
  EXPECT_EQ(rec.rects.dest.bottom, 60 * 256);
  EXPECT_FALSE(rec.flags & kTxRichText);
  EXPECT_TRUE(rec.flags & kTxDrawingSetUp);
  EXPECT_EQ(rec.lineCount, 1);
  TXDispose(tx);
}

TEST_F(TextElementTest, ExtractMovesTheTextToThePageOrFollowsAPlaceholdersWidth) {
  ASSERT_TRUE(InitATXClassObject(0, table_, number_, "x"));
  // Set after the call above, which leaves it 0. The page cases expect it added to top and bottom
  // alike: 100 * 256 + 512.
  Element()->origin.v = 512;
  struct {
    int16_t partId;
    bool offset;
    LargeRect dest;
  } cases[] = {
      {0, true, {100 * 256 + 512, 50 * 256, 160 * 256 + 512, 250 * 256}},
      {5, true, {100 * 256 + 512, 50 * 256, 160 * 256 + 512, 250 * 256}},
      {0, false, {0, 0, 60 * 256, 200 * 256}},
      {-163, false, {0, 0, 60 * 256, 200 * 256}},
  };
  for (auto& c : cases) {
    Element()->partId = c.partId;
    TxHandle tx = ExtractTX(0, Element(), c.offset);
    ASSERT_TRUE(tx);
    TxRecord rec = Record(tx);
    EXPECT_EQ(std::memcmp(&rec.rects.dest, &c.dest, sizeof c.dest), 0) << c.partId << c.offset;
    EXPECT_EQ(rec.rects.view.right, c.dest.right);
    TXDispose(tx);
  }
  // A placeholder's right edge follows the element's width, or its box's right.
  Element()->bounds.right = 300 * 256;
  Element()->partId = -163;
  TxHandle narrow = ExtractTX(0, Element(), false);
  // The width is 300 - 50 = 250, not the 200 the text was packed with.
  EXPECT_EQ((*narrow)->rects.dest.right, 250 * 256);
  TXDispose(narrow);
  TxHandle page = ExtractTX(0, Element(), true);
  EXPECT_EQ((*page)->rects.dest.right, 300 * 256);
  TXDispose(page);

  Handle good = Element()->data;
  // The good handle is kept aside and put back below, or the teardown could not release it and the
  // handle count would not match.
  Element()->data = fixtures::StaleHandle();
  EXPECT_FALSE(ExtractTX(0, Element(), true));
  Element()->data = good;
}

TEST_F(TextElementTest, APackedTextIsValidByItsVersionAndSizes) {
  ASSERT_TRUE(InitATXClassObject(0, table_, number_, "x"));
  Bytes good = fixtures::HandleBytes(Element()->data);
  struct {
    const char* what;
    uint8_t version;
    size_t at;
    int32_t value;
    bool valid;
  } cases[] = {
      {"as packed", 3, 2, 0, true},
      {"version 2", 2, 22, -1, true},  // the word at 22 is not a size of version 2
      {"version 1", 1, 2, 0, false},
      {"negative rotation size", 3, 18, -1, false},
      {"negative text size of version 2", 2, 18, -1, false},
      {"negative height", 3, 2, -5, false},
  };
  for (auto& c : cases) {
    Bytes b = good;
    b[0] = c.version;
    // A value of 0 leaves the sizes as packed, so the "version 1" row differs from the good block
    // in its first byte only.
    if (c.value) fixtures::Put<int32_t>(b, c.at, c.value);
    Handle h = mem::HandleFromBytes(b.data(), int32_t(b.size()));
    EXPECT_EQ(IsValidPackedTXHandle(h), c.valid) << c.what;
    DeleteHandle(h);
  }
  // Twenty bytes end in the middle of the size at offset 18, which needs bytes 18 to 21.
  Handle shortBlock = mem::HandleFromBytes(good.data(), 20);
  EXPECT_FALSE(IsValidPackedTXHandle(shortBlock));
  DeleteHandle(shortBlock);
  EXPECT_FALSE(IsValidPackedTXHandle(fixtures::StaleHandle()));
}

TEST_F(TextElementTest, UnrotatingSwapsAQuarterTurnOrReadsTheRotationRecord) {
  LargeRect box = {0, 0, 100, 40};
  ElementRec* e = Element();
  e->flags = kElemRotated | kElemQuarterTurnOnly | kElemTurn90;
  LargeRect r = box;
  UnrotateLR(e, &r);
  // The box is 100 high and 40 wide about the centre (50, 20). The turn swaps the sizes about that
  // centre: 30 to 70 down and -30 to 70 across.
  EXPECT_EQ(r.top, 50 - 20);
  EXPECT_EQ(r.left, 20 - 50);
  EXPECT_EQ(r.bottom, 50 + 20);
  EXPECT_EQ(r.right, 20 + 50);

  e->flags = kElemRotated | kElemQuarterTurnOnly | kElemQuarterTurnMask;
  r = box;
  UnrotateLR(e, &r);
  EXPECT_EQ(std::memcmp(&r, &box, sizeof box), 0) << "a half turn keeps its shape";

  // A free rotation: the unrotated rectangle is the record's first 16 bytes.
  ASSERT_TRUE(InitATXClassObject(0, table_, number_, "x"));
  TxHandle tx = ExtractTX(0, Element(), false);
  // Values that no turn of the box could give, so a match proves they were read from the record.
  LargeRect unrotated = {7, 8, 9, 10};
  Handle record = NewZeroHandle(108);
  std::memcpy(*record, &unrotated, sizeof unrotated);
  (*tx)->rotation = record.ref;
  Handle packed = TXPack(tx);
  TXDispose(tx);
  DeleteHandle(Element()->data);
  Element()->data = packed;
  // Without the quarter-turn flag the rectangle comes from the packed record instead of being
  // worked out from the box.
  Element()->flags = kElemRotated;
  r = box;
  UnrotateLR(Element(), &r);
  EXPECT_EQ(std::memcmp(&r, &unrotated, sizeof r), 0);

  // A record cut off by the end of the block is not read.
  mem::SetSize(packed, mem::GetSize(packed) - 108 - 2);
  r = box;
  UnrotateLR(Element(), &r);
  EXPECT_EQ(std::memcmp(&r, &box, sizeof box), 0);
}

TEST_F(TextElementTest, ABulletElementTakesItsTextFromIndentedLines) {
  // What the conversion of a bullet chart does with its element.
  ASSERT_TRUE(InitATXClassObject(0, table_, number_, ""));
  TxHandle tx = ExtractTX(0, Element(), true);
  ASSERT_TRUE(tx);
  uint8_t was = StaticTXIsOK;
  StaticTXIsOK = 1;
  const char lines[] = "A\r\tB\r\t\tC\r";
  EXPECT_EQ(SetBulletContents(tx, lines, int32_t(std::strlen(lines))), 1);
  StaticTXIsOK = was;
  LargeRect view = (*tx)->rects.view, dest = (*tx)->rects.dest;
  // dest moves first because both calls use the old corner of view. Once view has moved, its
  // corner is (0, 0) and dest would stay where it was.
  OffsetLRect(&dest, -view.left, -view.top);
  OffsetLRect(&view, -view.left, -view.top);
  (*tx)->rects.view = view;
  (*tx)->rects.dest = dest;
  Handle packed = TXPack(tx);
  ASSERT_TRUE(packed);
  DeleteHandle(Element()->data);
  Element()->data = packed;
  TXDispose(tx);

  TxHandle back = ExtractTX(0, Element(), false);
  ASSERT_TRUE(back);
  // Leading tabs become levels and leave the text: none, one and two give 0, 1 and 2. The last
  // return makes no fourth paragraph; the closing space stands in its place.
  EXPECT_EQ(Text(back), "A\rB\rC ");
  EXPECT_EQ(Levels(back), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ((*back)->rects.dest.left, 0);
  TXDispose(back);
}

}  // namespace
