// The layout language on tables of its own: nested records, arrays, the
// Windows order, external records, and the catalogues it refuses to make.
#include "filelib/translate/record_layout.h"

#include <gtest/gtest.h>

#include <memory>

#include "filelib/translate/translator.h"
#include "tests/filelib/fixtures.h"

using namespace fixtures;

namespace {

// Windows order moves the pair of inner records before the word, drops the
// Mac-only byte and adds a word of its own.
const RecordSpec kSpecs[] = {
    {"OuterClass", "2", "i16 @InnerClass*2 u8[mac]", "#2 #1 u16"},
    {"InnerClass", "2", "u8 u8", ""},
    {"HolderClass", "4", "@CounterClass u8", ""},
};
const RecordSpecTable kTable = {kSpecs, sizeof kSpecs / sizeof kSpecs[0]};

// An external record: one uint32 through operators of its own, written
// doubled so that the test sees it went through them.
std::shared_ptr<void> ReadCounter(QPStream& src) {
  auto v = std::make_shared<uint32_t>();
  src >> *v;
  return v;
}
void WriteCounter(QPStream& dst, const void* image) {
  dst << uint32_t(image ? *static_cast<const uint32_t*>(image) * 2 : 7);
}
const ExternalRecord kExternals[] = {{"CounterClass", 4, &ReadCounter, &WriteCounter}};

const RecordLayouts& Layouts() {
  static const RecordLayouts layouts({kTable}, {kExternals, 1});
  return layouts;
}

VPRInfo WinMem() { return VPRInfo(kVersion7, kPlatformWin, kRepresentationMemory); }

Bytes Translate(const char* cls, const Bytes& in, const VPRInfo& from, const VPRInfo& to) {
  QPHandleStream src(HandleOf(in), In(kPacking2), from);
  QPHandleStream dst(Out(kPacking8), to);
  TranslationData td;
  TranslateRecord(Layouts().Find(cls), src, dst, td);
  EXPECT_EQ(src.GetMarker(), int32_t(in.size()));
  return Contents(dst);
}

TEST(RecordLayoutLanguage, NestedArraysAndTheWindowsOrder) {
  const Bytes mac = {0x34, 0x12, 1, 2, 3, 4, 9, 0};
  const Bytes win = Translate("OuterClass", mac, MacMem(), WinMem());
  EXPECT_EQ(win, (Bytes{1, 2, 3, 4, 0x34, 0x12, 0, 0}));
  // Back in Mac order the Mac-only byte, which Windows memory never kept, is 0.
  QPHandleStream src(HandleOf(win), In(kPacking8), WinMem());
  RecordImage image;
  ReadRecord(src, Layouts().Find("OuterClass"), image);
  EXPECT_EQ(RowValue(image, 1), 0x1234);
  ASSERT_EQ(image.rows[1].size(), 2u);
  EXPECT_EQ(RowValue(*image.rows[1][1].sub, 2), 4);
  QPHandleStream back(Out(kPacking2), MacMem());
  WriteRecord(back, Layouts().Find("OuterClass"), image);
  EXPECT_EQ(Contents(back), (Bytes{0x34, 0x12, 1, 2, 3, 4, 0, 0xBB}));  // 0xBB: structure padding
}

TEST(RecordLayoutLanguage, ExternalRecordsGoThroughTheirOwnOperators) {
  EXPECT_EQ(Translate("HolderClass", {5, 0, 0, 0, 8, 0xBB}, MacMem(), MacMem()),
            (Bytes{10, 0, 0, 0, 8, 0xBB, 0xBB, 0xBB}));
  // A record never read writes the external's default.
  QPHandleStream out(Out(kPacking2), MacMem());
  WriteRecord(out, Layouts().Find("HolderClass"), RecordImage());
  EXPECT_EQ(Contents(out), (Bytes{7, 0, 0, 0, 0, 0xBB}));
}

TEST(RecordLayoutLanguage, CataloguesThatCannotBeMadeAndNamesNotDescribed) {
  EXPECT_EQ(CodeOf([] { Layouts().Find("MissingClass"); }), kErrNeverCalled);
  const RecordSpec nestsNowhere[] = {{"LoneClass", "2", "i16 @NowhereClass", ""}};
  const RecordSpec badToken[] = {{"OddClass", "2", "i16 q7", ""}};
  const RecordSpec badReference[] = {{"RefClass", "2", "i16", "#2"}};
  for (const RecordSpecTable& t : {RecordSpecTable{nestsNowhere, 1}, RecordSpecTable{badToken, 1},
                                   RecordSpecTable{badReference, 1}})
    EXPECT_EQ(CodeOf([&] { RecordLayouts layouts({t}); }), kErrNeverCalled) << t.specs[0].name;
  EXPECT_EQ(CodeOf([] { RecordLayouts twice({kTable, kTable}, {kExternals, 1}); }), kErrNeverCalled);
}

}  // namespace
