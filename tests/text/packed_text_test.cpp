// Packed styled text: the version-3 form written, every version read, and
// blocks from files whose sizes do not fit refused.
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/handles.h"
#include "tests/support/fixtures.h"
#include "tests/text/text_fixture.h"
#include "text/packed_text.h"
#include "text/text_layout.h"

namespace {

using fixtures::Bytes;
using fixtures::Get;
using fixtures::Put;

// The tests pack a text built by hand and unpack it again. Only version 3 comes out of TXPack, so
// blocks of versions 0 to 2 are put together byte by byte. A version-3 block is a 26-byte head,
// 102 bytes of record, then ruler, runs, lines, rotation and text; the head holds the size of each
// of these parts.
class PackedTextTest : public TextEngineTest {
 protected:
  // "Hello world" in two runs (a plain one and a bold one from 6) under a
  // ruler with two tab stops, with two lines laid by hand.
  TxHandle TwoRunText() {
    // The stops lie directly behind the header in one block, so the pointer to the header is
    // enough: the count of 2 in it says how much follows.
    struct {
      RuleRecord head;
      TabRecord tabs[2];
    } ruler = {{256, 512, 768, 1024, 4096, 2}, {{100 * 256, 2, 7}, {200 * 256, 3, 0}}};
    TxRect rects = {{10, 20, 30, 40}, {50, 60, 70, 80}};
    TxHandle tx = TXNew(5, &rects, nullptr, &ruler.head);
    EXPECT_TRUE(tx);
    TXSet(tx, "Hello world", 11);
    // The last run is the closing one, at 12: eleven characters and the space TXSet adds. The
    // format count includes it, so it is 3.
    SetRuns(tx, {Run(0, 3, 12, 0), Run(6, 4, 18, 1), Run(12, 4, 18, 1)});
    // The third entry only closes the list at 12. Unlike the format count, the line count leaves
    // it out, so three entries go with a count of 2.
    LnRecord lines[3] = {{0, 3000, 4096, 0, 0}, {6, 3500, 5000, 0, 0}, {12, 3500, 5000, 0, 0}};
    Handle lineH((*tx)->lines);
    // Resizing can move the block, so the handle is dereferenced only afterwards.
    mem::SetSize(lineH, sizeof lines);
    std::memcpy(*lineH, lines, sizeof lines);
    (*tx)->lineCount = 2;
    (*tx)->flags |= kTxAlignCentre;
    return tx;
  }

  // The packed bytes of TwoRunText, in no handle.
  Bytes TwoRunBytes() {
    TxHandle tx = TwoRunText();
    Handle packed = TXPack(tx);
    TXDispose(tx);
    // A failed pack gives empty bytes, which the callers check for before they damage or cut them.
    if (!packed) return Bytes();
    Bytes whole = fixtures::HandleBytes(packed);
    DeleteHandle(packed);
    return whole;
  }

  // An older packed block (versions 0 to 2): the 22-byte head, 98 bytes of
  // record, then ruler, runs, lines and text.
  static Bytes OldBlock(uint8_t version, const TxRecord& rec, const Bytes& ruler, const Bytes& runs,
                        const Bytes& lines, const std::string& text) {
    // 120 is 22 + 98. There is no rotation size in this head, so the text size sits at 18, where
    // version 3 keeps the rotation size.
    Bytes b(120, 0);
    Put<uint8_t>(b, 0, version);
    Put<int32_t>(b, 2, 1234);
    Put<int32_t>(b, 6, int32_t(ruler.size()));
    Put<int32_t>(b, 10, int32_t(runs.size()));
    Put<int32_t>(b, 14, int32_t(lines.size()));
    Put<int32_t>(b, 18, int32_t(text.size()));
    // Just the first 98 bytes of the record are stored; what follows them in today's record is not
    // in an old block.
    std::memcpy(&b[22], &rec, 98);
    for (const Bytes* part : {&ruler, &runs, &lines}) b.insert(b.end(), part->begin(), part->end());
    b.insert(b.end(), text.begin(), text.end());
    return b;
  }

  static TxRecord OldRecord(int32_t length, int16_t lines, int16_t runs) {
    TxRecord rec;
    std::memset(&rec, 0, sizeof rec);
    // No test passes this window, so if it turns up after unpacking, the stored value was used
    // instead of the caller's.
    rec.window = 0xDEAD;
    rec.length = length;
    rec.lineCount = lines;
    rec.formatCount = runs;
    rec.rects.dest = {0, 0, 2560, 25600};
    rec.rotation = 0xFFFF;  // the bytes of another field: must not be read
    return rec;
  }

  // Takes the first width bytes of each run: 24 for a whole one, 16 for version 0, whose runs end
  // before the shadow.
  static Bytes RunBytes(const std::vector<FmtRecord>& runs, size_t width) {
    Bytes b(runs.size() * width);
    for (size_t i = 0; i < runs.size(); i++) std::memcpy(&b[i * width], &runs[i], width);
    return b;
  }
};

// The caller owns the handle. TXUnpack does not consume it, so each test deletes it itself.
Handle HandleOf(const Bytes& b) { return mem::HandleFromBytes(b.data(), int32_t(b.size())); }

TEST_F(PackedTextTest, TwoRunsAndARulerPackAndUnpackToTheSameRecord) {
  TxHandle tx = TwoRunText();
  Handle packed = TXPack(tx);
  ASSERT_TRUE(packed);
  TxRecord before = Record(tx);
  Bytes p = fixtures::HandleBytes(packed);
  EXPECT_EQ(p[0], 3);
  // Ruler: 22 + 2 * 6 = 34. Runs: 3 * 24 = 72. Lines: 3 * 14 = 42, the closing entry included.
  // There is no rotation, and the text is 12 bytes with its closing space.
  EXPECT_EQ(Get<int32_t>(p, 6), 34);
  EXPECT_EQ(Get<int32_t>(p, 10), 72);
  EXPECT_EQ(Get<int32_t>(p, 14), 42);
  EXPECT_EQ(Get<int32_t>(p, 18), 0);
  EXPECT_EQ(Get<int32_t>(p, 22), 12);
  EXPECT_EQ(p.size(), size_t(128 + 34 + 72 + 42 + 12));
  // The closing entry also carries a height of 5000, but only the two counted lines are added up.
  EXPECT_EQ(Get<int32_t>(p, 2), 4096 + 5000) << "the total height counts both lines";

  TxHandle back = TXUnpack(9, packed);
  ASSERT_TRUE(back);
  TxRecord after = Record(back);
  EXPECT_EQ(uint32_t(after.window), 9u);
  EXPECT_EQ(uint32_t(after.rotation), 0u);
  EXPECT_EQ(int(after.flags), int(before.flags));
  EXPECT_EQ(std::memcmp(&after.rects, &before.rects, sizeof before.rects), 0);
  EXPECT_EQ(int32_t(after.length), 12);
  EXPECT_EQ(int(after.lineCount), 2);
  EXPECT_EQ(int(after.formatCount), 3);
  EXPECT_EQ(Text(back), "Hello world ");
  const uint32_t was[] = {before.ruler, before.formats, before.lines, before.text};
  const uint32_t now[] = {after.ruler, after.formats, after.lines, after.text};
  for (int i = 0; i < 4; i++) {
    Handle a(was[i]), b(now[i]);
    // Different handles with equal bytes show that the unpacked text has its own copies, so either
    // text can be disposed without harm to the other. The first must live until here, as its
    // blocks are read for the comparison.
    EXPECT_NE(a, b);
    EXPECT_EQ(fixtures::HandleBytes(a), fixtures::HandleBytes(b));
  }
  TXDispose(back);
  TXDispose(tx);
  DeleteHandle(packed);
}

TEST_F(PackedTextTest, ARotationRecordTravelsAsOneBlockBeforeTheText) {
  TxHandle tx = TwoRunText();
  Bytes rotation(90);
  // Each byte holds its own index, so a block shifted or cut by even one byte would not compare
  // equal.
  for (size_t i = 0; i < rotation.size(); i++) rotation[i] = uint8_t(i);
  (*tx)->rotation = HandleOf(rotation).ref;
  Handle packed = TXPack(tx);
  ASSERT_TRUE(packed);
  Bytes p = fixtures::HandleBytes(packed);
  EXPECT_EQ(Get<int32_t>(p, 18), 90);
  // The rotation starts at 128 + 34 + 72 + 42 = 276, behind the lines, and the text follows at
  // 366.
  EXPECT_EQ(Bytes(p.begin() + 128 + 34 + 72 + 42, p.begin() + 128 + 34 + 72 + 42 + 90), rotation);
  TxHandle back = TXUnpack(0, packed);
  ASSERT_TRUE(back);
  EXPECT_EQ(fixtures::HandleBytes(Handle((*back)->rotation)), rotation);
  EXPECT_EQ(Text(back), "Hello world ");
  TXDispose(back);
  TXDispose(tx);
  DeleteHandle(packed);
}

TEST_F(PackedTextTest, AVersionTwoBlockUnpacksWithoutRotation) {
  // A ruler of this version already has the 22-byte header, with the minimum line height at 16.
  // The zero count at 20 means no stops follow.
  Bytes ruler(22, 0);
  Put<int32_t>(ruler, 16, 4096);
  FmtRecord run = Run(0, 3, 12, 0);
  FmtRecord closing = Run(3, 3, 12, 0);
  LnRecord lines[2] = {{0, 3000, 4096, 0, 0}, {3, 3000, 4096, 0, 0}};
  Bytes lineBytes(reinterpret_cast<uint8_t*>(lines), reinterpret_cast<uint8_t*>(lines) + sizeof lines);
  Bytes block = OldBlock(2, OldRecord(3, 1, 2), ruler, RunBytes({run, closing}, 24), lineBytes, "ab ");
  Handle packed = HandleOf(block);

  TxHandle tx = TXUnpack(42, packed);
  ASSERT_TRUE(tx);
  TxRecord rec = Record(tx);
  EXPECT_EQ(uint32_t(rec.window), 42u);
  EXPECT_EQ(uint32_t(rec.rotation), 0u);
  EXPECT_EQ(Text(tx), "ab ");
  // Runs of 24 bytes are already full size, so they must come through byte for byte.
  EXPECT_EQ(fixtures::HandleBytes(Handle(rec.formats)), RunBytes({run, closing}, 24));
  EXPECT_EQ(fixtures::HandleBytes(Handle(rec.lines)), lineBytes);
  EXPECT_EQ(reinterpret_cast<const RuleRecord*>(*Handle(rec.ruler))->minLineHeight, 4096);
  EXPECT_EQ(rec.rects.dest.right, 25600);
  TXDispose(tx);
  DeleteHandle(packed);
}

TEST_F(PackedTextTest, VersionZeroRunsAndRulerAreWidened) {
  // A 14-byte ruler header with two tabs, and two 16-byte runs.
  Bytes ruler(14, 0);
  Put<int32_t>(ruler, 4, 512);
  // In the short header the count is at 12 and the stops begin at 14. The longer header has the
  // space after and the minimum line height at 12 and 16, which pushes the count to 20 and the
  // stops to 22.
  Put<int16_t>(ruler, 12, 2);
  Put<uint32_t>(ruler, 14, 100 * 256);
  Put<uint8_t>(ruler, 18, 2);
  Put<uint32_t>(ruler, 20, 200 * 256);
  Put<uint8_t>(ruler, 24, 3);
  ruler.resize(26);
  FmtRecord a = Run(0, 3, 12, 1), b = Run(2, 4, 9, 2);
  a.baseline = -3;
  a.further = 77;
  // 14 zero bytes are a single line entry, the closing one, which fits a line count of 0.
  Bytes block = OldBlock(0, OldRecord(3, 0, 2), ruler, RunBytes({a, b}, 16), Bytes(14, 0), "ab ");
  Handle packed = HandleOf(block);

  TxHandle tx = TXUnpack(0, packed);
  ASSERT_TRUE(tx);
  auto runs = Runs(tx);
  ASSERT_EQ(runs.size(), 2u);
  TxRecord rec = Record(tx);
  // Each run grows from 16 to 24 bytes, so two of them take 48.
  EXPECT_EQ(mem::GetSize(Handle(rec.formats)), 48);
  for (size_t i = 0; i < 2; i++) {
    // The 16 stored bytes must survive, baseline and further included. The shadow had no bytes in
    // the block and gets defaults: colour 1, no offsets, kind 0.
    EXPECT_EQ(std::memcmp(&runs[i], i == 0 ? &a : &b, 16), 0) << "run " << i;
    EXPECT_EQ(runs[i].shadow.color, 1);
    EXPECT_EQ(runs[i].shadow.offsetH, 0);
    EXPECT_EQ(runs[i].shadow.offsetV, 0);
    EXPECT_EQ(runs[i].shadow.kind, 0);
  }
  Bytes widened = fixtures::HandleBytes(Handle(rec.ruler));
  ASSERT_EQ(widened.size(), 22u + 12u);
  EXPECT_EQ(Get<int32_t>(widened, 4), 512);
  EXPECT_EQ(Get<int32_t>(widened, 12), 0) << "space after";
  EXPECT_EQ(Get<int32_t>(widened, 16), 16 * 256) << "minimum line height";
  EXPECT_EQ(Get<int16_t>(widened, 20), 2);
  // The second stop moves by the 8 bytes the header gained, from 20 to 28, and its kind from 24 to
  // 32.
  EXPECT_EQ(Get<uint32_t>(widened, 28), uint32_t(200 * 256));
  EXPECT_EQ(widened[32], 3);
  TXDispose(tx);
  DeleteHandle(packed);
}

TEST_F(PackedTextTest, AVersionOneRulerIsWidenedButItsRunsAreNot) {
  Bytes ruler(14, 0);
  FmtRecord a = Run(0, 3, 12, 0);
  // Version 1 runs already carry a shadow. A colour other than the default 1 would be lost if they
  // were widened like those of version 0.
  a.shadow = {5, 2, 2, 1, 0};
  Bytes block = OldBlock(1, OldRecord(1, 0, 1), ruler, RunBytes({a}, 24), Bytes(14, 0), " ");
  Handle packed = HandleOf(block);
  TxHandle tx = TXUnpack(0, packed);
  ASSERT_TRUE(tx);
  EXPECT_EQ(Runs(tx)[0].shadow.color, 5);
  EXPECT_EQ(mem::GetSize(Handle((*tx)->ruler)), 22);
  TXDispose(tx);
  DeleteHandle(packed);
}

TEST_F(PackedTextTest, EveryTruncationOfAPackedTextIsRefusedWithNothingLeft) {
  Bytes whole = TwoRunBytes();
  ASSERT_FALSE(whole.empty());
  // Counted after the whole block was made and before the first cut. A refusal that kept a ruler
  // or run block it had already allocated would raise the count at the end.
  size_t live = mem::LiveHandles();
  // Every length from 0 to one byte short of the whole is tried, so cuts fall inside the head, the
  // record and each part after them.
  for (size_t size = 0; size < whole.size(); size++) {
    Handle cut = mem::HandleFromBytes(whole.data(), int32_t(size));
    EXPECT_FALSE(TXUnpack(0, cut)) << "size " << size;
    DeleteHandle(cut);
  }
  EXPECT_EQ(mem::LiveHandles(), live);
}

TEST_F(PackedTextTest, SizesAndCountsThatOverrunTheBlockAreRefused) {
  Bytes whole = TwoRunBytes();
  ASSERT_FALSE(whole.empty());
  // The record starts behind the 26-byte head. Within it the text length is at 70, the line count
  // at 78 and the format count at 84.
  const int32_t record = 26;
  // Width is the size of the damaged field in bytes and picks the Put below. Most overruns are by
  // just one: 13 for a text of 12, or 4 runs where 3 are stored. 0x7FFFFFF0 would overflow 32 bits
  // once the other sizes are added, and -14 is a multiple of the line entry size, so only its sign
  // gives it away.
  struct Damage {
    const char* what;
    size_t at;
    int32_t value;
    int width;
  } cases[] = {
      {"version 4", 0, 4, 1},
      {"negative ruler size", 6, -1, 4},
      {"huge format size", 10, 0x7FFFFFF0, 4},
      {"negative line size", 14, -14, 4},
      {"rotation size past the end", 18, 1000, 4},
      {"text size past the end", 22, 13, 4},
      {"format count past its block", record + 84, 4, 2},
      {"negative format count", record + 84, -1, 2},
      {"line count past its block", record + 78, 3, 2},
      {"negative line count", record + 78, -2, 2},
      {"text length past its block", record + 70, 13, 4},
      {"negative text length", record + 70, -1, 4},
      {"tab count past the ruler", 128 + 20, 3, 2},
      {"negative tab count", 128 + 20, -1, 2},
  };
  size_t live = mem::LiveHandles();
  for (const Damage& d : cases) {
    // Each case starts from the undamaged bytes, so one field alone is responsible for the
    // refusal.
    Bytes b = whole;
    if (d.width == 1) Put<uint8_t>(b, d.at, uint8_t(d.value));
    if (d.width == 2) Put<int16_t>(b, d.at, int16_t(d.value));
    if (d.width == 4) Put<int32_t>(b, d.at, d.value);
    Handle h = HandleOf(b);
    EXPECT_FALSE(TXUnpack(0, h)) << d.what;
    DeleteHandle(h);
  }
  EXPECT_EQ(mem::LiveHandles(), live);
  // A null handle and a stale one are refused like a damaged block.
  EXPECT_FALSE(TXUnpack(0, nullptr));
  EXPECT_FALSE(TXUnpack(0, fixtures::StaleHandle()));
}

TEST_F(PackedTextTest, AShortUnpackReusesTheUtilityRecordOnceAtATime) {
  TxHandle tx = TwoRunText();
  Handle packed = TXPack(tx);
  TXDispose(tx);
  ASSERT_TRUE(packed);
  // This lets TXUnpack hand out the shared utility record instead of a new one.
  StaticTXIsOK = 1;
  TxHandle first = TXUnpack(3, packed);
  ASSERT_EQ(first, StaticTX);
  EXPECT_TRUE(StaticTXInUse);
  EXPECT_EQ(Text(first), "Hello world ");
  EXPECT_EQ(Runs(first).size(), 3u);
  // The shared record is still in use, so the second unpack must get a record of its own and leave
  // the first one's text alone.
  TxHandle second = TXUnpack(3, packed);
  ASSERT_TRUE(second);
  EXPECT_NE(second, StaticTX);
  EXPECT_EQ(Text(second), "Hello world ");
  TXDispose(second);
  // A copy of the record, so that its text handle can still be checked once the record has been
  // given back.
  TxRecord held = Record(StaticTX);
  TXDispose(first);
  EXPECT_FALSE(StaticTXInUse);
  EXPECT_TRUE(IsValidHdl(StaticTX));
  EXPECT_TRUE(IsValidHdl(Handle(held.text))) << "disposing the utility record frees nothing";
  StaticTXIsOK = 0;
  // The handles the reuse grew belong to the utility record: shut-down frees them.
  TXShutdown();
  // Shut-down also took away the utility record, so the engine and then the record are set up
  // again for the tests that follow.
  TXInit();
  MakeUtilityTX();
  DeleteHandle(packed);
}

TEST_F(PackedTextTest, ScanningTheFirstRunReadsItsAttributesAndTheAlignment) {
  // Pairs the alignment flag of a text with the bit expected in the info byte; 0, no flag at all,
  // is left and gives 1.
  struct {
    uint16_t align;
    uint8_t expected;
  } cases[] = {{0, 1}, {kTxAlignCentre, 2}, {kTxAlignRight, 4}, {kTxAlignFull, 128}};
  for (auto c : cases) {
    TxHandle tx = TwoRunText();
    (*tx)->flags = uint16_t(((*tx)->flags & ~kTxAlignMask) | c.align);
    // This points into the handle's block, so it is used at once, before TXPack allocates.
    FmtRecord* runs = TXFormats(**tx);
    // Only the low byte reaches the info: 0x105 gives 5. The further field of the shadow below
    // comes through whole.
    runs[0].color = 0x105;
    runs[0].shadow = {7, 2, -3, 1, 0xABCD};
    Handle packed = TXPack(tx);
    TXDispose(tx);
    TextElement info;
    ASSERT_TRUE(TXScanPackedFormats(packed, &info));
    EXPECT_EQ(info.alignment, c.expected);
    EXPECT_EQ(info.font, 3);
    EXPECT_EQ(info.size, 12);
    EXPECT_EQ(info.color, 5);
    EXPECT_EQ(info.shadow.offsetV, -3);
    EXPECT_EQ(info.shadow.further, 0xABCDu);
    DeleteHandle(packed);
  }
  // 20 bytes are fewer than even the older 22-byte head, so the scan must refuse the block
  // whatever it holds.
  Handle junk = mem::NewHandle(20);
  TextElement info;
  EXPECT_FALSE(TXScanPackedFormats(junk, &info));
  DeleteHandle(junk);
}

TEST_F(PackedTextTest, TotalHeightLeavesOutALastLineOfOnlyTheClosingSpace) {
  struct {
    const char* text;
    int32_t lastStart;
    int32_t expected;
  } cases[] = {
      {"abcd", 4, 1000},     // a wrapped line, then only the closing space
      {"abc\r", 4, 1100},    // the empty line after a final return counts
      {"abcd", 2, 1100},     // the last line holds characters
  };
  for (auto c : cases) {
    TxHandle tx = TXNew(0, nullptr, nullptr, nullptr);
    TXSet(tx, c.text, int32_t(std::strlen(c.text)));
    // Both texts have four characters, so the closing space is at 4 and the list closes at 5. With
    // heights of 1000 and 100 the sum tells which lines were counted.
    LnRecord lines[3] = {{0, 800, 1000, 0, 0}, {c.lastStart, 80, 100, 0, 0}, {5, 0, 0, 0, 0}};
    Handle lineH((*tx)->lines);
    mem::SetSize(lineH, sizeof lines);
    std::memcpy(*lineH, lines, sizeof lines);
    (*tx)->lineCount = 2;
    // With the last line starting at 4, "abcd" leaves only the closing space on it and gives 1000.
    // After a return the same start gives 1100, because that empty line is a real one.
    EXPECT_EQ(CalcTotalHeight(tx), c.expected) << c.text << " " << c.lastStart;
    TXDispose(tx);
  }
}

}  // namespace
