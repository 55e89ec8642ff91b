// Fast symbols: member counts from the handle, the byte swap, the hit test
// with its shadow growth and stored order, highlighting of one or every
// member, moving, the build of a series, and the formats read per member.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "drawing/elements/fast_symbol_class.h"
#include "tests/drawing/elements/element_fixture.h"

namespace {

using elemfix::kPt;

// SymbolRecord names its font by number, and the letter 'n' set in this one draws as a filled
// square.
constexpr int16_t kDingbatsFont = 13;

// The record is cleared first so that the fields left unset, shadowKind among them, are zero: a
// test that wants a shadow sets it afterwards on its own copy.
SymbolRecord Square(int8_t size, uint8_t colour) {
  SymbolRecord s;
  std::memset(&s, 0, sizeof s);
  s.font = kDingbatsFont, s.size = size, s.symbol = 'n', s.color = colour;   // a black square
  return s;
}

// The handle holds a 4-byte header in host byte order, then 16 bytes for each member, so two
// members make 4 + 2 * 16 = 36 bytes. An empty list gives a bare header.
Handle FastData(uint32_t header, const std::vector<FastSymbolMember>& members) {
  Handle h = mem::NewHandle(int32_t(4 + 16 * members.size()));
  std::memcpy(*h, &header, 4);
  if (!members.empty()) std::memcpy(*h + 4, members.data(), 16 * members.size());
  return h;
}

struct FastSymbols : elemfix::ElementTest {
  // A fast-symbol element of members at (v, h) points.
  int16_t AddFast(int8_t size, uint32_t header, const std::vector<std::pair<int, int>>& anchors) {
    // Categories are numbered from 1 in the order of the anchors, so the second anchor becomes
    // category 2. Each member starts unhighlighted, with flags 0, in series 1 and part -21 like
    // the element itself.
    std::vector<FastSymbolMember> members;
    int16_t category = 1;
    for (auto [v, h] : anchors) members.push_back({0, -21, 1, category++, v * kPt, h * kPt});
    int16_t n = MakeNewElement(window, &table, kKindFastSymbol, ToolToClass(kKindFastSymbol));
    ElementRec* e = Element(n);
    e->flags |= kElemText | kElemDataPoint;
    SetSymbolOf(e, Square(size, elemfix::kRed));
    e->partId = -21, e->seriesId = 1;
    e->data = FastData(header, members);
    // These bounds are not worked out from the anchors. They only have to be large enough to
    // contain every anchor the tests pass in.
    SetLRect(&e->bounds, 0, 0, 200 * kPt, 300 * kPt);
    return n;
  }
  // Returns a copy, so changing it does not change the element. The index counts from 0 whereas
  // data2 counts from 1: member 4 is index 3, at byte 4 + 16 * 3 = 52.
  FastSymbolMember Member(int16_t n, int i) {
    FastSymbolMember m;
    std::memcpy(&m, *Element(n)->data + 4 + 16 * i, 16);
    return m;
  }
  // Sends the message straight to the class procedure with a point given in points, v before h.
  // The block is local, so the word that the class leaves in it is kept in lastWord before the
  // block goes away.
  int16_t Send(int16_t n, int16_t message, int v = 0, int h = 0, int16_t word = 0) {
    ElementMessageBlock b = Block(n);
    b.point = LargePoint{v * kPt, h * kPt};
    b.messageWord = word;
    int16_t answer = SendClassMessage(b.classProc, message, window, intptr_t(&b));
    lastWord = b.messageWord;
    return answer;
  }
  // Overwritten by each Send, so it has to be read before the next one. After a message that
  // leaves the word alone it holds the word that was passed in.
  int16_t lastWord = 0;
};

TEST_F(FastSymbols, MembersAreCountedFromTheHandleSize) {
  EXPECT_EQ(GetNumberOfFastSymbols(nullptr), 0);
  // The count is the whole members after the header: 19 bytes leave 15, not one member, 20 leave
  // exactly one, and 40 leave 36, two members and 4 spare bytes. Sizes below the header must give
  // 0 and not a negative count.
  for (auto [size, count] : std::vector<std::pair<int, int>>{{0, 0}, {3, 0}, {4, 0}, {19, 0}, {20, 1}, {36, 2}, {40, 2}}) {
    Handle h = mem::NewClearHandle(size);
    EXPECT_EQ(GetNumberOfFastSymbols(h), count) << size;
    mem::DisposeHandle(h);
  }
  // Alive, this handle of 36 bytes would count two members. Once disposed of it must count none,
  // so a test for null alone would not be enough.
  Handle stale = mem::NewHandle(36);
  mem::DisposeHandle(stale);
  EXPECT_EQ(GetNumberOfFastSymbols(stale), 0);
}

TEST_F(FastSymbols, BigEndianMembersReadBackFieldByFieldAfterTheSwap) {
  const uint8_t stored[] = {0x00, 0x00, 0x00, 0x03,                           // header
                            0x00, 0x01, 0x00, 0x10, 0x00, 0x02, 0x00, 0x03,   // four 2-byte values
                            0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x20, 0x00,   // two 4-byte values
                            0xAA, 0xBB};                                      // a partial member stays
  Handle h = mem::NewHandle(sizeof stored);
  std::memcpy(*h, stored, sizeof stored);
  // The values differ from field to field so that a swap of the wrong width shows: taking the
  // first four bytes as one value would put 0x0010 in flags and 0x0001 in partId. The expected
  // numbers are those of a little-endian host.
  SwapFastSymbolData(h);
  uint32_t header;
  std::memcpy(&header, *h, 4);
  FastSymbolMember m;
  std::memcpy(&m, *h + 4, 16);
  EXPECT_EQ(header, 3u);
  EXPECT_EQ(m.flags, 0x0001);
  EXPECT_EQ(m.partId, 0x0010);
  EXPECT_EQ(m.series, 0x0002);
  EXPECT_EQ(m.category, 0x0003);
  EXPECT_EQ(m.anchorV, 0x00001000);
  EXPECT_EQ(m.anchorH, 0x00002000);
  // The swap is its own inverse, so a second call has to give back all 22 bytes, the two of the
  // partial member included.
  SwapFastSymbolData(h);
  EXPECT_EQ(std::memcmp(*h, stored, sizeof stored), 0);
  mem::DisposeHandle(h);
}

TEST_F(FastSymbols, AShadowedMemberIsHitSevenPointsBesideItsAnchorWhateverItsSize) {
  // A square of 4 points reaches 2 points from its anchor, so a hit 7 points away comes from the
  // shadow growth, above the anchor as well as beside it. The size of 40 checks that a large
  // symbol is still hit there.
  for (int8_t size : {4, 40}) {
    int16_t shadowed = AddFast(size, kFastShadowed, {{100, 100}});
    EXPECT_TRUE(Hits(shadowed, 100, 107)) << int(size);
    EXPECT_TRUE(Hits(shadowed, 93, 100)) << int(size);
    // A hit stores the number of the member in data2, counted from 1.
    EXPECT_EQ(Element(shadowed)->data2, 1u);
  }
  int16_t plain = AddFast(4, 0, {{100, 100}});
  EXPECT_FALSE(Hits(plain, 100, 107));
  EXPECT_EQ(Element(plain)->data2, 0u);   // a miss leaves it as it was
  EXPECT_TRUE(Hits(plain, 100, 101));
}

TEST_F(FastSymbols, TheFirstStoredOfOverlappingMembersWinsAndTheExceptionQueryReportsItsHighlight) {
  // Members 2 and 3 overlap: each reaches 10 points from its anchor, so (102, 102) lies in both
  // squares and the lower number has to win.
  int16_t n = AddFast(20, 0, {{50, 50}, {100, 100}, {104, 104}, {150, 200}});
  EXPECT_TRUE(Hits(n, 102, 102));
  EXPECT_EQ(Element(n)->data2, 2u);
  // The exception query makes a hit test of its own, which moves data2 from 2 to 4, and it returns
  // the highlight bit of the member it found in the message word.
  EXPECT_EQ(Send(n, kMsgException, 150, 202), 1);
  EXPECT_EQ(lastWord, 0);   // member 4 is not highlighted
  EXPECT_EQ(Element(n)->data2, 4u);
  // With this flag the highlight goes to the one member that data2 names. The query above must
  // therefore come first: it is what makes that member number 4, index 3, and leaves member 2
  // unmarked.
  Element(n)->flags |= kElemOneMember;
  Send(n, kMsgHilite);
  EXPECT_EQ(Member(n, 1).flags & 1, 0);
  EXPECT_EQ(Member(n, 3).flags & 1, 1);
  Send(n, kMsgException, 150, 202);
  EXPECT_EQ(lastWord, 1);
}

TEST_F(FastSymbols, HighlightingMarksEveryMemberAndRemovingClearsThem) {
  int16_t n = AddFast(20, 0, {{50, 50}, {100, 150}});
  Send(n, kMsgHilite);
  EXPECT_EQ(Member(n, 0).flags & 1, 1);
  EXPECT_EQ(Member(n, 1).flags & 1, 1);
  // The square spans 140 to 160 across, so 137 is just outside it and is inked by the handle.
  // Inked takes the horizontal position first, unlike Hits and the anchors.
  EXPECT_TRUE(Inked(150 - 10 - 3, 100));   // a handle left of the second box
  Send(n, kMsgUnHilite);
  EXPECT_EQ(Member(n, 0).flags & 1, 0);
  EXPECT_EQ(Member(n, 1).flags & 1, 0);
}

TEST_F(FastSymbols, MovingCarriesEveryAnchor) {
  int16_t n = AddFast(10, 0, {{50, 50}, {100, 150}});
  TrackerRec t{};
  t.previousPoint = LargePoint{0, 0};
  t.currentPoint = LargePoint{10 * kPt, -20 * kPt};
  TrackerMessageRecord r = {&t, table, n, LargePoint{0, 0}};
  // A copy, because the message changes the element's bounds in place.
  LargeRect before = Element(n)->bounds;
  EXPECT_EQ(SendElementMessage(Element(n), kMsgOffset, window, intptr_t(&r)), 1);
  // The move is the current point less the previous one, 10 down and 20 to the left, which takes
  // the anchor (100, 150) to (110, 130).
  EXPECT_EQ(Member(n, 1).anchorV, 110 * kPt);
  EXPECT_EQ(Member(n, 1).anchorH, 130 * kPt);
  EXPECT_EQ(Element(n)->bounds.top, before.top + 10 * kPt);
}

// The placer of the symbol builder: the categories' anchors, or outside.
struct Placer {
  // One entry for each call of Place, v before h. A negative v stands for a category that lies
  // outside.
  std::vector<LargePoint> anchors;
  size_t next = 0;
  Handle* table;
};
// Answers 1 and writes nothing for a category outside, or else puts the anchor into the origin of
// element n and answers 0. Anchors are matched to calls by order and not by category number, and
// there is no check for running out, so the list must be as long as the number of calls.
int16_t Place(void* builder, int16_t n) {
  Placer* p = static_cast<Placer*>(builder);
  LargePoint a = p->anchors[p->next++];
  if (a.v < 0) return 1;
  ElementAt(*p->table, n)->origin = a;
  return 0;
}

TEST_F(FastSymbols, ASeriesBuildsOneElementAndASeriesWhollyOutsideNone) {
  int16_t before = CountTable(table, false);
  FastSymbolBuild build;
  int16_t n = -1;
  ASSERT_EQ(InitFastSymbol(&build, window, &table, 3, Square(10, elemfix::kRed), -21, 2, &n), 0);
  // The first category lies outside and gets no member, but the others keep their numbers: two
  // members are stored and index 0 holds category 2.
  Placer placer{{{-1, -1}, {40 * kPt, 60 * kPt}, {80 * kPt, 20 * kPt}}, 0, &table};
  for (int16_t c = 1; c <= 3; ++c) EXPECT_EQ(DoFastSymbol(&build, Square(10, elemfix::kRed), c, Place, &placer), 0);
  EXPECT_EQ(CleanupFastSymbol(&build), 0);
  ElementRec* e = Element(n);
  ASSERT_EQ(GetNumberOfFastSymbols(e->data), 2);
  EXPECT_EQ(Member(n, 0).category, 2);
  EXPECT_EQ(Member(n, 1).anchorH, 20 * kPt);
  // In units of 256 to the point this is half the 10-point size plus one point, 1280 + 256 = 1536
  // or 6 points. The bounds go that far beyond the outermost anchors, from 40 up to 34 at the top
  // and from 60 to 66 at the right.
  int32_t grow = 10 * 128 + 256;
  EXPECT_EQ(e->bounds.top, 40 * kPt - grow);
  EXPECT_EQ(e->bounds.right, 60 * kPt + grow);
  EXPECT_TRUE(EqualLargeRect(&e->bounds, &e->defining));
  EXPECT_EQ(e->flags & (kElemText | kElemDataPoint), kElemText | kElemDataPoint);
  uint32_t header;
  std::memcpy(&header, *e->data, 4);
  EXPECT_EQ(header, 0u);
  EXPECT_EQ(CountTable(table, false), before + 1);

  // With each category outside, the series must leave no element behind after the cleanup, so the
  // count stays at the one made above.
  ASSERT_EQ(InitFastSymbol(&build, window, &table, 2, Square(10, elemfix::kRed), -21, 3, &n), 0);
  Placer outside{{{-1, -1}, {-1, -1}}, 0, &table};
  for (int16_t c = 1; c <= 2; ++c) DoFastSymbol(&build, Square(10, elemfix::kRed), c, Place, &outside);
  CleanupFastSymbol(&build);
  EXPECT_EQ(CountTable(table, false), before + 1);
}

TEST_F(FastSymbols, ShadowedOrRecolouredPointsSetTheHeaderBits) {
  FastSymbolBuild build;
  int16_t n = -1;
  ASSERT_EQ(InitFastSymbol(&build, window, &table, 2, Square(10, elemfix::kRed), -21, 2, &n), 0);
  Placer placer{{{40 * kPt, 60 * kPt}, {80 * kPt, 20 * kPt}}, 0, &table};
  // Each point departs from the series' symbol in one way, the first in colour and the second in
  // shadow, so the header has to gather its bits over all the points rather than keep those of the
  // last.
  SymbolRecord blue = Square(10, elemfix::kBlue), shadowed = Square(10, elemfix::kRed);
  shadowed.shadowKind = 1;
  DoFastSymbol(&build, blue, 1, Place, &placer);
  DoFastSymbol(&build, shadowed, 2, Place, &placer);
  CleanupFastSymbol(&build);
  uint32_t header;
  std::memcpy(&header, *Element(n)->data, 4);
  EXPECT_EQ(header, kFastShadowed | kFastOwnFormats);
}

// The chart's formats: series 1 red squares of 20 points, category 2 its
// own format of blue squares of 40 points.
int16_t TestFormat(int16_t, int16_t series, int16_t category, void* buffer, int16_t length) {
  // Any answer other than 0 is a failure. The last part of the drawing test relies on it by giving
  // a member series 9.
  if (series != 1) return 5;
  SymbolRecord s = Square(20, elemfix::kRed);
  if (category == 2) s = Square(40, elemfix::kBlue);
  std::memset(buffer, 0, size_t(length));
  std::memcpy(buffer, &s, sizeof s);
  return 0;
}

TEST_F(FastSymbols, APointsOwnColourShowsOnlyWithItsHeaderBitAndNeverItsSize) {
  ChartSymbolServices services = {};
  services.getFormat = TestFormat;
  SetChartSymbolServices(&services);
  for (uint32_t header : {0u, uint32_t(kFastOwnFormats)}) {
    // Drawing adds to what is already on the page, so the first round's squares are wiped before
    // the second round looks at its pixels.
    gfx::EraseRect(Rect{0, 0, 200, 300});
    int16_t n = AddFast(20, header, {{100, 50}, {100, 150}});
    Draw(n);
    EXPECT_EQ(Pixel(50, 100), 0xFF0000u);
    // The second anchor is category 2, whose own format is blue. With header 0 that format must
    // not be used and the point stays red like the series.
    EXPECT_EQ(Pixel(150, 100), header ? 0x0000FFu : 0xFF0000u) << header;
    // The square (the series' symbol and size): a corner is inked, nothing past 20 points.
    EXPECT_TRUE(Inked(150 - 5, 100 - 5)) << header;
    // The format of category 2 asks for 40 points, which would ink 20 points either side of the
    // anchor. A blank pixel 14 points away shows that the series' 20 points were kept.
    EXPECT_FALSE(Inked(150 - 14, 100)) << header;
    DeleteAnElement(&table, n);
  }
  // A point whose own format cannot be read stops the drawing.
  int16_t n = AddFast(20, kFastOwnFormats, {{100, 50}});
  Element(n)->data = FastData(kFastOwnFormats, {{0, -21, 9, 1, 100 * kPt, 50 * kPt}});
  gfx::EraseRect(Rect{0, 0, 200, 300});
  Draw(n);
  EXPECT_FALSE(Inked(50, 100));
  // The services record is local to this test, so it is withdrawn before it goes out of scope.
  SetChartSymbolServices(nullptr);
}

}  // namespace
