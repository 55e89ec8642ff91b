// Slide show records: their Mac memory layout, the slide list's size checks
// and the renumbering of transitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "filelib/records/doc/slide_records.h"
#include "tests/filelib/records/record_fixtures.h"

using namespace recfix;

namespace {

// The fields set here get nonzero values, so a lost or misplaced one shows up in the checks. The
// two handle values are invented and point at no memory: they may be written from, but never
// followed or disposed.
SlideDataClass::data SampleSlide(int16_t id) {
  SlideDataClass::data s;
  s.flags = SlideDataClass::kSlideSelected;
  s.name[0] = 5;
  std::memcpy(s.name + 1, "Intro", 5);
  s.location.sheetId = 7;
  s.location.point = {3, 4};
  s.selectionOrder = 1;
  s.frame = {256, 512, 1024, 2048};
  s.rect = {1, 2, 3, 4};
  s.thumbnail.ref = 0x1234;  // never saved
  s.showPicture.ref = 0x5678;
  s.slideId = id;
  s.level = 2;
  s.words86[1] = -9;
  return s;
}

// A Mac memory slide list of the given slides; count overrides the header's
// slide count.
Bytes SlideList(int slides, int count) {
  return Written(MacMem(), [&](QPStream& s) {
    SorterDataClass sorter;
    SorterDataClass::SorterBaseData base;
    base.word0 = 0xBEEF;
    base.bytes2[255] = 0x42;
    // The count goes in as given, whatever number of slides follows: SlideList(1, 2) claims two
    // slides but holds one, in 374 + 90 = 464 bytes.
    base.slideCount = int16_t(count);
    base.currentSlide = 1;
    base.listView.rowHeight = 18 * 256;
    base.handout.styles[2].font = 21;
    base.nextSlideId = int16_t(slides + 1);
    base.words364[4] = 77;
    TranslationData td;
    sorter.WriteBaseData(base, s, td);
    s.BeginArrayIO(4);
    for (int i = 0; i < slides; i++) s << SampleSlide(int16_t(i + 1));
    s.EndArrayIO();
  });
}

// A head of four bytes, a word and the count, then 100 bytes for each transition. The count is
// taken from the vector, so a test that wants a wrong one patches the finished bytes.
Bytes TransitionList(const std::vector<int16_t>& numbers) {
  return Written(MacMem(), [&](QPStream& s) {
    s.BeginStructIO(4);
    s << int16_t(0x0102) << int16_t(numbers.size());
    s.BeginArrayIO(4);
    for (int16_t n : numbers) {
      TransitionDataClass::data t;
      t.name[0] = 4;
      std::memcpy(t.name + 1, "Wipe", 4);
      t.sound.sound.ref = 0x99;  // never saved
      t.sound.name[0] = 1;
      t.number = n;
      t.words86[6] = 6;
      s << t;
    }
    s.EndArrayIO();
    s.EndStructIO();
  });
}

// The size is the list's stored length in the source, which may be more than its slides take or
// less than the bytes given.
Bytes TranslateSlides(const Rep& from, const Bytes& in, const Rep& to, int32_t size, int32_t* consumed) {
  return Convert(from, in, to,
                 [&](QPStream& src, QPStream& dst, TranslationData& td) {
                   SorterDataClass().Translate(src, dst, size, td);
                 },
                 consumed);
}

Bytes TranslateTransitions(const Rep& from, const Bytes& in, const Rep& to) {
  return Convert(from, in, to, [](QPStream& src, QPStream& dst, TranslationData& td) {
    TransitionInfoClass().Translate(src, dst, td);
  });
}

std::vector<int16_t> TransitionNumbers(const Bytes& macList) {
  std::vector<int16_t> out;
  const int16_t count = int16_t(U16LE(macList, 2));
  // Skips the 4-byte head and whole 100-byte records to the number 82 bytes into each; the second
  // is read at 4 + 100 + 82 = 186.
  for (int i = 0; i < count; i++) out.push_back(int16_t(U16LE(macList, 4 + size_t(i) * 100 + 82)));
  return out;
}

}  // namespace

TEST(SlideRecords, MacMemoryLayoutKeepsTheApplicationsSizesAndNeverSavesHandles) {
  struct Case {
    const char* record;
    int32_t size;
  };
  const Case cases[] = {
      {"HOTxInfo", Measured(MacMem(), [](QPStream& s) { s << HOTxInfoClass::data(); })},
      {"HandoutData", Measured(MacMem(), [](QPStream& s) { s << HandoutDataClass::data(); })},
      {"ListViewData", Measured(MacMem(), [](QPStream& s) { s << ListViewDataClass::data(); })},
      {"LocationData", Measured(MacMem(), [](QPStream& s) { s << LocationDataClass::data(); })},
      {"SlideData", Measured(MacMem(), [](QPStream& s) { s << SlideDataClass::data(); })},
      {"SoundListItem", Measured(MacMem(), [](QPStream& s) { s << SoundListItemClass::data(); })},
      {"TransitionData", Measured(MacMem(), [](QPStream& s) { s << TransitionDataClass::data(); })},
  };
  // Matched to the cases by position. The loop runs over the cases, so a record added there needs
  // its size at the same place here, or the read goes past this array.
  const int32_t expected[] = {6, 54, 20, 10, 90, 40, 100};
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) EXPECT_EQ(cases[i].size, expected[i]) << cases[i].record;

  const Bytes list = SlideList(1, 1);
  ASSERT_EQ(list.size(), 374u + 90u);
  EXPECT_EQ(U16LE(list, 258), 1u);  // slide count
  EXPECT_EQ(U32LE(list, 282), 18u * 256);  // list view row height
  const size_t slide = 374;
  EXPECT_EQ(list[slide + 2], 5);
  EXPECT_EQ(U16LE(list, slide + 36), 7u);  // page sheet id
  EXPECT_EQ(U32LE(list, slide + 50), 256u);  // frame top
  // SampleSlide set this handle to 0x1234 and the next to 0x5678, so the zeros come from the
  // writing and not from an empty field.
  EXPECT_EQ(U32LE(list, slide + 74), 0u);  // thumbnail
  EXPECT_EQ(U32LE(list, slide + 78), 0u);  // show picture
  EXPECT_EQ(U16LE(list, slide + 82), 1u);  // slide id
  EXPECT_EQ(list[slide + 84], 2);

  const Bytes transitions = TransitionList({1});
  ASSERT_EQ(transitions.size(), 4u + 100u);
  // The sound item starts 42 bytes into the transition and its handle 2 bytes further; the item's
  // 40 bytes end at 82, where the number follows.
  EXPECT_EQ(U32LE(transitions, 4 + 42 + 2), 0u);  // sound handle
  EXPECT_EQ(U16LE(transitions, 4 + 82), 1u);
}

TEST(SlideRecords, SlideListSurvivesTheCommonFileAndEndsAtItsStoredSize) {
  for (int slides : {0, 3}) {
    SCOPED_TRACE(slides);
    Bytes mac = SlideList(slides, slides);
    // Eight bytes the slides do not take, then a neighbour's byte.
    Bytes stored = mac;
    stored.insert(stored.end(), 8, 0xAA);
    stored.push_back(0x55);
    int32_t consumed = 0;
    // The size leaves out only the neighbour's byte. With three slides, 374 + 270 + 8 = 652 of the
    // 653 bytes belong to the list, and the source must stop at 652.
    const Bytes common = TranslateSlides(MacMem(), stored, Common7(), int32_t(stored.size()) - 1, &consumed);
    EXPECT_EQ(consumed, int32_t(stored.size()) - 1);
    const Bytes back = TranslateSlides(Common7(), common, MacMem(), int32_t(common.size()), &consumed);
    EXPECT_EQ(consumed, int32_t(common.size()));
    // The eight spare bytes are passed over, not carried along: the list comes back at its exact
    // length.
    EXPECT_EQ(back, mac);
  }
}

TEST(SlideRecords, BadSlideListsFailWithTheSourceAtTheirEnd) {
  TranslationData td;
  struct Case {
    const char* what;
    Bytes list;
    int32_t size;
    bool neighbour;  // bytes of the next record follow the list
  };
  const Bytes two = SlideList(2, 2);
  const Case cases[] = {
      {"more slides than the size holds", SlideList(1, 2), int32_t(SlideList(1, 2).size()), true},
      {"negative slide count", SlideList(0, -1), 374, true},
      {"size shorter than the header", two, 100, true},
      {"size beyond the stream", two, int32_t(two.size()) + 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes stored = c.list;
    // The list is never cut to the stated size. For size 100 all 554 bytes stay and four more
    // follow, so stopping at 100 is a choice and not the stream's end.
    if (c.neighbour) stored.resize(std::max(stored.size(), size_t(c.size)) + 4, 0x55);
    Reader src(MacMem(), stored);
    Writer dst(Common7());
    EXPECT_EQ(CodeOf([&] { SorterDataClass().Translate(src.stream, dst.stream, c.size, td); }),
              kErrBadStoredSize);
    // The minimum matters only for the last case, where 555 is asked of a 554-byte stream;
    // elsewhere the source stands at the stated size even after the failure.
    EXPECT_EQ(src.stream.GetMarker(), std::min(c.size, int32_t(stored.size())));
  }
  // Even a well-formed list is refused when no size is passed.
  Reader src(MacMem(), two);
  Writer dst(Common7());
  EXPECT_EQ(CodeOf([&] { SorterDataClass().Translate(src.stream, dst.stream, td); }), kErrNeverCalled);
}

TEST(SlideRecords, RepeatedFirstTransitionNumbersAreRenumberedInEachList) {
  const Bytes mac = TransitionList({1, 1, 5, 1});
  const Bytes common = TranslateTransitions(MacMem(), mac, Common7());
  const Bytes back = TranslateTransitions(Common7(), common, MacMem());
  // The first 1 stays, and later ones become 2, 3 and so on; 5 is left alone. The second
  // translation finds a single 1 and changes nothing.
  EXPECT_EQ(TransitionNumbers(back), (std::vector<int16_t>{1, 2, 5, 3}));
  // A second list starts afresh, and the rest of each record is kept.
  const Bytes again = TranslateTransitions(MacMem(), mac, MacMem());
  EXPECT_EQ(TransitionNumbers(again), (std::vector<int16_t>{1, 2, 5, 3}));
  Bytes expected = mac;
  // Only the low byte of the second and fourth numbers differs, at 186 and 386, since the image is
  // little-endian.
  expected[4 + 100 + 82] = 2;
  expected[4 + 300 + 82] = 3;
  EXPECT_EQ(back, expected);
  // New numbers count the 1s met so far and take no account of numbers already in the list, so 2
  // appears twice here.
  EXPECT_EQ(TransitionNumbers(TranslateTransitions(MacMem(), TransitionList({2, 1, 1}), MacMem())),
            (std::vector<int16_t>{2, 1, 2}));

  // A count the list cannot hold.
  Bytes bad = TransitionList({1});
  // Raises the count's low byte to 2: that needs 204 bytes, and the list has 104. No size is
  // passed here, so the count is held against the stream itself.
  bad[2] = 2;
  Reader src(MacMem(), bad);
  Writer dst(Common7());
  TranslationData td;
  EXPECT_EQ(CodeOf([&] { TransitionInfoClass().Translate(src.stream, dst.stream, td); }), kErrBadStoredSize);
}
