// The sequencers' section walk: sections are read within their declared
// sizes, written sections are measured, and passed-over sections cost no
// more than the file holds.
#include "filelib/entry/sequencer_sections.h"

#include <gtest/gtest.h>

#include "../fixtures.h"
#include "filelib/core/memmanager.h"
#include "fixture_writer.h"

using namespace QPIO;
using namespace fixtures;

namespace {

Bytes Numbered(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; i++) b[i] = uint8_t(i);
  return b;
}

struct BudgetGuard {
  ~BudgetGuard() { mem::SetBudget(SIZE_MAX); }
};

}  // namespace

TEST(SequencerSections, HandlersStayWithinTheirEntries) {
  QPHandleStream src(HandleOf(Numbered(40)), In(kPacking8), CommonFile());
  // id 1 reads less than its size; the unknown ids 18 and 99 of size 0 are
  // ignored, so what follows 99 starts where 99 began.
  std::vector<QPTagItem> items = {{1, 0, 10}, {18, 10, 0}, {2, 10, 6}, {99, 16, 0}, {3, 16, 8}};
  std::vector<int32_t> starts;
  ReadTagSections(src, items, [&](const QPTagItem& item) {
    starts.push_back(src.GetMarker());
    uint8_t buf[8];
    if (item.id == 1) src.ReadBlock(buf, 4);
    if (item.id == 2) src.ReadBlock(buf, 6);
    if (item.id == 3) src.ReadBlock(buf, 8);
  });
  EXPECT_EQ(starts, (std::vector<int32_t>{0, 10, 10, 16, 16}));
  EXPECT_EQ(src.GetMarker(), 24);
}

// A newer writer's section: passed over whole, the next entry reads its own
// bytes; the same entry where a known id is missing is a damaged id, and
// passing it over would lose the known section's data.
TEST(SequencerSections, AnUnknownSectionIsPassedOverUnlessAKnownIdIsMissing) {
  struct Case {
    int32_t unknown, replaced;  // the unknown entry's id; the known id it stands for, 0 none
    int32_t code;
  } cases[] = {
      {18, 0, 0}, {-1, 0, 0}, {99, 2, kErrUnknownSection}, {0, kTagLinks, kErrUnknownSection},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unknown);
    // Sections 1 and 2 of 4 bytes, the unknown one of 8, section 3 of 8;
    // the other known ones empty.
    std::vector<QPTagItem> items = {{1, 0, 4}, {2, 4, 4}, {c.unknown, 8, 8}, {3, 16, 8}};
    for (int32_t id = 4; id <= kTagCountWritten; id++) items.push_back({id, 24, 0});
    for (QPTagItem& item : items)
      if (item.id == c.replaced) item.id = 98;
    QPHandleStream src(HandleOf(Numbered(40)), In(kPacking8), CommonFile());
    int32_t third = -1;
    int32_t code = CodeOf([&] {
      ReadTagSections(src, items, [&](const QPTagItem& item) {
        uint8_t buf[8];
        if (item.id == 1 || item.id == 2) src.ReadBlock(buf, 4);
        if (item.id == 3) {
          third = src.GetMarker();
          src.ReadBlock(buf, 8);
        }
      });
    });
    EXPECT_EQ(code, c.code);
    if (c.code == 0) { EXPECT_EQ(third, 16) << "section 3 reads its own bytes"; }
  }
}

TEST(SequencerSections, AHandlerThatReadsTooMuchIsAnError) {
  for (int32_t back : {0, 1}) {
    SCOPED_TRACE(back);
    QPHandleStream src(HandleOf(Numbered(40)), In(kPacking8), CommonFile());
    src.SetMarker(8, kFromStart);
    std::vector<QPTagItem> items = {{1, 8, 4}};
    int32_t code = CodeOf([&] {
      ReadTagSections(src, items, [&](const QPTagItem&) {
        if (back) {
          src.SetMarker(2, kFromStart);  // moved backwards: counts as too much
        } else {
          uint8_t buf[8];
          src.ReadBlock(buf, 8);
        }
      });
    });
    EXPECT_EQ(code, kErrStreamPosition);
  }
}

TEST(SequencerSections, AnEntryReachingBeyondTheStreamIsAnError) {
  QPHandleStream src(HandleOf(Numbered(40)), In(kPacking8), CommonFile());
  std::vector<QPTagItem> items = {{1, 0, 0xFFFFFFF0u}};
  int32_t code = CodeOf([&] {
    ReadTagSections(src, items, [&](const QPTagItem&) {
      uint8_t buf[4];
      src.ReadBlock(buf, 4);
    });
  });
  EXPECT_EQ(code, kErrBadStoredSize);
}

TEST(SequencerSections, WrittenSectionsAreMeasured) {
  QPHandleStream dst(Out(kPacking8), CommonFile());
  dst.WriteBlock(Numbered(256).data(), 256);
  QPTagList tags(kTagCountWritten, 0);
  WriteTagSections(dst, tags.getTagList(), [&](const QPTagItem& item) {
    if (item.id >= kTagPOCEList && item.id <= kTagCalcList) return;
    dst.WriteBlock(Numbered(item.id).data(), item.id);
  });
  uint32_t expect = 256;
  for (const QPTagItem& item : tags.getTagList()) {
    SCOPED_TRACE(item.id);
    EXPECT_EQ(item.offset, expect);
    EXPECT_EQ(item.size, (item.id >= 9 && item.id <= 12) ? 0u : uint32_t(item.id));
    expect += item.size;
  }
  EXPECT_EQ(int32_t(expect), dst.GetMarker());
}

TEST(SequencerSections, TagListCountsAreCheckedAgainstTheStream) {
  struct {
    const char* name;
    int32_t count;
    size_t entries;
    int32_t code;
    size_t read;
  } cases[] = {
      {"none", 0, 0, 0, 0},
      {"negative count", -5, 1, 0, 0},
      {"two", 2, 2, 0, 2},
      {"more than the stream holds", 3, 2, kErrBadStoredSize, 0},
      {"huge count", 0x7FFFFFFF, 2, kErrBadStoredSize, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Tag> tags;
    for (size_t i = 0; i < c.entries; i++) tags.push_back({int32_t(i + 1), 0, 0});
    QPHandleStream src(HandleOf(TagListBytes(tags, c.count)), In(kPacking8), CommonFile());
    std::vector<QPTagItem> items;
    EXPECT_EQ(CodeOf([&] { ReadCommonTagList(src, items); }), c.code);
    EXPECT_EQ(items.size(), c.read);
  }
}

TEST(SequencerSections, PassedOverSectionsNeverReachBeyondTheFile) {
  BudgetGuard guard;
  for (bool intoHandle : {false, true}) {
    SCOPED_TRACE(intoHandle);
    QPHandleStream src(HandleOf(Numbered(100)), In(kPacking8), CommonFile());
    auto pass = [&](uint32_t size) {
      QPTagItem item{10, 0, size};
      if (intoHandle) ReadSectionIntoTemporaryHandle(src, item);
      else SkipSection(src, item);
    };
    TheMemManager().Initialize();
    pass(30);
    EXPECT_EQ(src.GetMarker(), 30);
    pass(0);
    EXPECT_EQ(src.GetMarker(), 30);
    // A size from a damaged file: refused before anything is allocated.
    EXPECT_EQ(CodeOf([&] { pass(0xFFFFFFF0u); }), kReadErr);
    EXPECT_EQ(CodeOf([&] { pass(71); }), kReadErr);
    EXPECT_EQ(src.GetMarker(), 30);
    EXPECT_EQ(TheMemManager().HandleAllocations(), TheMemManager().HandleDisposals());
    // With no room for the temporary handle the section is still passed over.
    mem::SetBudget(mem::BytesInUse());
    pass(20);
    mem::SetBudget(SIZE_MAX);
    EXPECT_EQ(src.GetMarker(), 50);
  }
}
