// List translation between packings, heritage records rebuilt from the
// path, bounds of stored sizes, and handle links that fail loudly.
#include <gtest/gtest.h>

#include <vector>

#include "filelib/translate/handle_links.h"
#include "filelib/translate/list_translation.h"
#include "filelib/translate/translator.h"
#include "fixtures.h"

using namespace QPIO;
using namespace fixtures;

namespace {

// Copies each item and appends `grow` bytes for id 3 (4) and others (1);
// remembers what it was given.
struct SeenItem {
  int32_t size;
  int16_t id, parent, level;
};
std::vector<SeenItem> gSeen;
int32_t gGrow3 = 0, gGrowOther = 0;

class CopyAdapter : public ListAdapter {
 public:
  const char* GetName() const override { return "CopyAdapter"; }
  void Translate(QPStream& src, QPStream& dst, int32_t size, int16_t id, int16_t parent, int16_t level,
                 TranslationData&) override {
    gSeen.push_back(SeenItem{size, id, parent, level});
    std::vector<uint8_t> b(size_t(size) + 8, 0xEE);
    if (size > 0) src.ReadBlock(b.data(), size);
    int32_t out = size + (id == 3 ? gGrow3 : gGrowOther);
    if (out > 0) dst.WriteBlock(b.data(), out);
  }
};

void Head(QPStream& s, int32_t end, int8_t type, uint16_t count, int16_t first, int32_t empty) {
  s.BeginStructIO(4);
  s << end << type << int8_t(0) << uint16_t(2) << count << first << empty;
  s.EndStructIO();
}
void Entry(QPStream& s, int16_t id, int32_t offset) {
  s.BeginStructIO(4);
  s << id << offset;
  s.EndStructIO();
}

Bytes Translate(const Bytes& source, EStructAlignment from, EStructAlignment to) {
  QPHandleStream src(HandleOf(source), In(from), CommonFile());
  QPHandleStream dst(Out(to), CommonFile());
  TranslationData td;
  ListClass<CopyAdapter>().Translate(src, dst, td);
  EXPECT_EQ(src.GetMarker(), int32_t(source.size()));
  return Contents(dst);
}

int32_t I32(const Bytes& b, size_t at) { return int32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24); }
int16_t I16(const Bytes& b, size_t at) { return int16_t(b[at] | b[at + 1] << 8); }

}  // namespace

TEST(ListTranslation, OffsetsAreRecomputedBetweenPackings) {
  QPHandleStream s(Out(kPacking2), CommonFile());
  Head(s, 42, 1, 2, 5, 0);
  Entry(s, 3, 28);
  Entry(s, 5, 36);
  for (int i = 0; i < 14; i++) s << uint8_t(i);
  ASSERT_EQ(s.GetLength(), 42);
  gSeen.clear();
  gGrow3 = 4;
  gGrowOther = 1;
  Bytes d = Translate(Contents(s), kPacking2, kPacking4);
  ASSERT_EQ(gSeen.size(), 2u);
  EXPECT_EQ(gSeen[0].size, 8);
  EXPECT_EQ(gSeen[1].size, 6);
  ASSERT_EQ(d.size(), 52u);
  EXPECT_EQ(I32(d, 0), 52);   // end offset
  EXPECT_EQ(I32(d, 12), 1);   // empty bytes: the pad after the odd item
  EXPECT_EQ(I16(d, 16), 3);
  EXPECT_EQ(I32(d, 20), 32);
  EXPECT_EQ(I16(d, 24), 5);
  EXPECT_EQ(I32(d, 28), 44);
  EXPECT_EQ(d[51], 0xBB);
}

TEST(ListTranslation, HeritageIsRebuiltFromThePath) {
  QPHandleStream s(Out(kPacking2), CommonFile());
  Head(s, 56, 1, 1, -1, 0);
  Entry(s, -1, 22);
  Head(s, 34, 1, 2, 1, 0);  // the sub-list, at 22
  Entry(s, 0, 28);
  Entry(s, 1, 32);
  s.BeginStructIO(2);
  s << int16_t(1) << int16_t(-7);  // a stale heritage record
  s.EndStructIO();
  s << uint8_t(0x42) << uint8_t(0x43);
  ASSERT_EQ(s.GetLength(), 56);
  gSeen.clear();
  gGrow3 = gGrowOther = 0;
  Bytes d = Translate(Contents(s), kPacking2, kPacking2);
  EXPECT_EQ(I16(d, 22 + 28 + 2), -1);  // the id on the path, not the stale one
  ASSERT_EQ(gSeen.size(), 1u);
  EXPECT_EQ(gSeen[0].parent, 1);
  EXPECT_EQ(gSeen[0].level, 1);
  EXPECT_EQ(d.size(), 56u);
}

// Lists whose stored values point outside the bytes there are, and lists
// nested too deep, are refused before an adapter is handed a size.
TEST(ListTranslation, StoredValuesAreBounded) {
  struct Case {
    int32_t end, empty;
    int16_t nextOffset;
    int32_t code;
  };
  const Case cases[] = {{4000, 0, 36, kErrBadStoredSize},
                        {42, 60, 36, kErrBadStoredSize},
                        {42, 0, 20, 0}};  // out of order: the walk ends, nothing is translated
  for (const Case& c : cases) {
    QPHandleStream s(Out(kPacking2), CommonFile());
    Head(s, c.end, 1, 2, 5, c.empty);
    Entry(s, 3, 28);
    Entry(s, 5, c.nextOffset);
    for (int i = 0; i < 14; i++) s << uint8_t(i);
    gSeen.clear();
    QPHandleStream src(HandleOf(Contents(s)), In(kPacking2), CommonFile());
    QPHandleStream dst(Out(kPacking2), CommonFile());
    TranslationData td;
    EXPECT_EQ(CodeOf([&] { ListClass<CopyAdapter>().Translate(src, dst, td); }), c.code) << c.end;
    EXPECT_TRUE(gSeen.empty());
  }
  // An item count whose entry table reaches past the list's end offset is
  // refused, in the common and the link-list walk, and the source stands
  // at the list's end; behind the list, data that must not be taken for
  // entries.
  struct Table {
    int8_t type;
    uint16_t count;
    bool linkList;
  };
  for (const Table& t : {Table{1, 3, false}, Table{2, 6, false}, Table{2, 6, true}, Table{1, 2, false}}) {
    QPHandleStream s(Out(kPacking2), CommonFile());
    Head(s, 28, t.type, t.count, 1, 0);
    for (int i = 0; i < 12; i++) s << uint8_t(0);
    for (int i = 0; i < 20; i++) s << uint8_t(0x30 + i);
    gSeen.clear();
    QPHandleStream src(HandleOf(Contents(s)), In(kPacking2), CommonFile());
    QPHandleStream dst(Out(kPacking2), CommonFile());
    TranslationData td;
    const bool fits = t.type == 1 && t.count == 2;  // 16 + 2 x 6 = 28
    const int32_t code = CodeOf([&] {
      CopyAdapter adapter;
      TranslateListWithAdapter(src, dst, adapter, t.linkList, td);
    });
    EXPECT_EQ(code, fits ? 0 : kErrBadStoredSize) << int(t.type) << " " << t.count;
    EXPECT_EQ(src.GetMarker(), 28) << int(t.type) << " " << t.count;
    EXPECT_TRUE(gSeen.empty());
  }
  // Seven lists nested in one another.
  QPHandleStream s(Out(kPacking2), CommonFile());
  for (int level = 0; level < 7; level++) {
    Head(s, 22 * (7 - level), 1, 1, -1, 0);
    Entry(s, -1, 22);
  }
  QPHandleStream src(HandleOf(Contents(s)), In(kPacking2), CommonFile());
  QPHandleStream dst(Out(kPacking2), CommonFile());
  TranslationData td;
  EXPECT_EQ(CodeOf([&] { ListClass<CopyAdapter>().Translate(src, dst, td); }), kErrBadListType);
}

namespace {

struct FailingRecord {
  void Translate(QPStream& src, QPStream&, TranslationData&) {
    int32_t v;
    src >> v;
    LException::Throw(kErrStreamPosition);
  }
};

uint32_t SlotAt(const QPHandleStream& s, int32_t mark) {
  Bytes b = Contents(s);
  return uint32_t(I32(b, size_t(mark)));
}

}  // namespace

// A link whose content fails to translate reports the failure instead of
// leaving an empty handle behind; the source's handle stays with its owner
// and the slot never keeps the placeholder.
TEST(HandleLinks, ContentFailureIsReported) {
  Handle linked = mem::HandleFromBytes("\1\2\3\4\5\6\7\10", 8);
  QPHandleStream src(Out(kPacking8), MacMem());
  QPHandleStream dst(Out(kPacking8), MacMem());
  LinkHandle<FailingRecord> link;
  link.handle = linked;
  dst << link;
  const int32_t mark = link.destinationLink.GetMark();
  EXPECT_EQ(SlotAt(dst, mark), 1u);
  TranslationData td;
  EXPECT_EQ(CodeOf([&] { link.TranslateHandle(src, dst, td, 16); }), kErrStreamPosition);
  EXPECT_EQ(link.handle, nullptr);
  EXPECT_TRUE(mem::IsHandle(linked));
  EXPECT_NE(SlotAt(dst, mark), 1u);
  // An invalid linked handle: the error passes on and the slot is null.
  LinkHandle<FailingRecord> stale;
  stale.handle = StaleHandle();
  dst << stale;
  EXPECT_EQ(CodeOf([&] { stale.TranslateHandle(src, dst, td, 16); }), kErrBadLinkedHandle);
  EXPECT_EQ(SlotAt(dst, stale.destinationLink.GetMark()), 0u);
  mem::DisposeHandle(linked);
}

TEST(HandleLinks, BlindBlockIsCopiedIntoANewHandle) {
  Handle h = HandleOf(Bytes{0x30, 0x31, 0x32, 0x33, 0x34, 0x35});
  QPHandleStream src(Out(kPacking8), MacMem());
  QPHandleStream dst(Out(kPacking8), MacMem());
  BlindLinkHandle link;
  link.handle = h;
  dst << link;  // not copied yet: a null slot
  EXPECT_EQ(SlotAt(dst, link.destinationLink.GetMark()), 0u);
  TranslationData td;
  link.TranslateHandle(src, dst, td, 20);
  EXPECT_TRUE(link.IsCopied());
  Handle copy(SlotAt(dst, link.destinationLink.GetMark()));
  ASSERT_TRUE(mem::IsHandle(copy));
  EXPECT_EQ(mem::GetSize(copy), 6);
  EXPECT_TRUE(mem::IsHandle(h));
  mem::DisposeHandle(copy);
  mem::DisposeHandle(h);
}
