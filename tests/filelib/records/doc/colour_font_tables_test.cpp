// Font table entries between the Mac and Windows forms, the table's entry
// count from its size, and the fixed sizes of the colour tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "filelib/records/doc/colour_font_tables.h"
#include "tests/filelib/fixtures.h"
#include "tests/filelib/records/doc/doc_fixtures.h"

using namespace QPIO;
using namespace fixtures;
using namespace docfix;

namespace {

Bytes FontEntry(uint8_t tag) {
  Bytes e(68, tag);
  e[0] = 5;  // length byte of the name
  e[64] = 0x11, e[65] = 0x00, e[66] = 0x22, e[67] = 0x00;  // document and system font numbers
  return e;
}

}  // namespace

TEST(FontTable, EntryCountComesFromTheSize) {
  Bytes table = FontEntry(0x41);
  Bytes second = FontEntry(0x42);
  table.insert(table.end(), second.begin(), second.end());
  QPHandleStream src(HandleOf(table), In(kPacking2), MacMem());
  QPHandleStream dst(Out(kPacking8), CommonFile());
  TranslationData td;
  FontsSequencer::TranslateFonts(136, src, dst, td);
  Bytes out = Contents(dst);
  ASSERT_EQ(out.size(), 136u);
  EXPECT_EQ(src.GetMarker(), 136);
  // The Windows form keeps 62 name bytes and a word of its own (0 from a Mac form).
  EXPECT_EQ(out[61], 0x41);
  EXPECT_EQ(out[62], 0);
  EXPECT_EQ(out[63], 0);
  EXPECT_EQ(out[64], 0x11);
  EXPECT_EQ(out[68 + 61], 0x42);

  QPHandleStream back(HandleOf(out), In(kPacking8), CommonFile());
  QPHandleStream mac(Out(kPacking2), MacMem());
  FontsSequencer::TranslateFonts(136, back, mac, td);
  Bytes again = Contents(mac);
  ASSERT_EQ(again.size(), 136u);
  EXPECT_EQ(again[62], 0);  // name bytes the Windows form does not hold
  EXPECT_EQ(again[61], 0x41);
  EXPECT_EQ(again[66], 0x22);
}

TEST(FontTable, SizeThatIsNoWholeNumberOfEntriesFails) {
  QPHandleStream src(HandleOf(Bytes(100, 0)), In(kPacking2), MacMem());
  QPHandleStream dst(Out(kPacking8), CommonFile());
  TranslationData td;
  EXPECT_EQ(CodeOf([&] { FontsSequencer::TranslateFonts(100, src, dst, td); }), kErrBadStoredSize);
  EXPECT_TRUE(Contents(dst).empty());
}

TEST(ColourTables, ExtendedColoursAreAllOrNothing) {
  for (int32_t size : {0, 128, 256}) {
    Bytes table(256, 0);
    for (size_t i = 0; i < table.size(); i++) table[i] = uint8_t(i);
    QPHandleStream src(HandleOf(table), In(kPacking2), MacMem());
    QPHandleStream dst(Out(kPacking8, kBigEndian), CommonFile());
    int32_t code = CodeOf([&] { POCEColorSequencer::TranslatePOCEColorData(size, src, dst); });
    EXPECT_EQ(code, size == 128 ? kErrStreamPosition : 0) << size;
    if (size == 256) {
      Bytes out = Contents(dst);
      ASSERT_EQ(out.size(), 256u);
      EXPECT_EQ(out[0], 1);  // each 16-bit value in the destination's byte order
      EXPECT_EQ(out[1], 0);
    }
  }
}

TEST(ColourTables, PantoneTableIsTheSameSizeAtEveryPacking) {
  for (EStructAlignment packing : {kPacking2, kPacking4, kPacking8}) {
    Bytes table(2624, 0);
    for (size_t i = 0; i < table.size(); i++) table[i] = uint8_t(i * 7);
    QPHandleStream src(HandleOf(table), In(kPacking2), MacMem());
    QPHandleStream dst(Out(packing), CommonFile());
    TranslationData td;
    PantoneDataClass().Translate(src, dst, td);
    EXPECT_EQ(Contents(dst), table) << packing;
    EXPECT_EQ(src.GetMarker(), 2624);
  }
}

namespace {

typedef void (*Sequencer)(LinkValue<Handle>, int32_t, QPStream&, QPStream&, TranslationData&);

struct Table {
  const char* name;
  Sequencer translate;
  int16_t blockType;
  Bytes content;
};

Table Tables(int i) {
  const Bytes colours = ColourRamp();
  Bytes fonts = FontEntry(0x41);
  fonts[62] = fonts[63] = 0;  // name bytes only the Mac forms hold
  return i == 0 ? Table{"font table", &FontsSequencer::Translate, 14, fonts}
                : Table{"extended colours", &POCEColorSequencer::Translate, 29, colours};
}

// The link value as the notebook record wrote it into a memory destination:
// its slot holds a placeholder until the sequencer stores the table there.
LinkValue<Handle> SlotIn(QPStream& dst, Handle placeholder) {
  LinkValue<Handle> value;
  value.SetValue(placeholder);
  dst << value;
  return value;
}

Handle SlotValue(const QPHandleStream& dst) {
  Handle h;
  std::memcpy(&h.ref, *dst.GetDataHandle(), 4);
  return h;
}

}  // namespace

// A notebook without the table: nothing is read, a file gets no block and a
// memory record a null handle; read back, an empty section is the absent
// table again.
TEST(TableSequencers, AbsentTableIsWrittenInItsAbsentForm) {
  for (int i = 0; i < 2; i++) {
    const Table t = Tables(i);
    SCOPED_TRACE(t.name);
    TranslationData td;
    QPHandleStream mac(In(kPacking2), MacMem());
    BlockFile file(CommonForm());
    const Bytes stored = file.Write([&](QPStream& f) { t.translate(LinkValue<Handle>(), 0, mac, f, td); });
    EXPECT_TRUE(stored.empty());

    QPHandleStream copy(Out(kPacking2), MacMem());
    LinkValue<Handle> none = SlotIn(copy, Handle(nullptr));
    t.translate(none, 0, mac, copy, td);
    EXPECT_EQ(SlotValue(copy), Handle(nullptr));

    file.Read(Bytes(16, 0), [&](QPMTypeFileStream& f) {
      QPHandleStream back(Out(kPacking2), MacMem());
      LinkValue<Handle> slot = SlotIn(back, Handle(0x01000000u));  // the flag the file held
      t.translate(slot, 0, f, back, td);
      EXPECT_EQ(SlotValue(back), Handle(nullptr));
      EXPECT_EQ(f.GetMarker(), 0);
    });
  }
}

// Memory to the common file and back: the block's own size replaces the
// section length given, and the new handle lands in the memory slot. An
// empty table stays an empty table.
TEST(TableSequencers, TablesTravelAsBlocksOfTheirType) {
  for (int i = 0; i < 2; i++) {
    const Table full = Tables(i);
    for (const Bytes& content : {full.content, Bytes()}) {
      SCOPED_TRACE(std::string(full.name) + (content.empty() ? ", empty" : ""));
      TranslationData td;
      Handle table = HandleOf(content);
      LinkValue<Handle> value;
      value.SetValue(table);
      QPHandleStream mac(In(kPacking2), MacMem());
      BlockFile file(CommonForm());
      const Bytes stored = file.Write([&](QPStream& f) {
        full.translate(value, int32_t(content.size()), mac, f, td);
      });
      ASSERT_EQ(stored.size(), 16 + content.size());
      EXPECT_EQ(stored[4], full.blockType);

      file.Read(stored, [&](QPMTypeFileStream& f) {
        QPHandleStream back(Out(kPacking2), MacMem());
        LinkValue<Handle> slot = SlotIn(back, Handle(0x01000000u));
        full.translate(slot, int32_t(stored.size()), f, back, td);
        EXPECT_EQ(f.GetMarker(), int32_t(stored.size()));
        Handle got = SlotValue(back);
        ASSERT_TRUE(mem::IsHandle(got));
        EXPECT_EQ(HandleBytes(got), content);
        mem::DisposeHandle(got);
      });
      mem::DisposeHandle(table);
    }
  }
}

// An old Mac file's extended colour table that cannot be read is dropped:
// the memory record gets an empty table and the reader goes on behind the
// block (or where it stood when there was no block header at all).
TEST(TableSequencers, OldMacColourTableThatCannotBeReadIsDropped) {
  const Bytes colours = ColourRamp();
  const Bytes next = OldMacBlock(31, Bytes(4, 0));
  struct {
    const char* name;
    Bytes block;
    size_t kept;  // bytes of the table that arrive
    int32_t end;  // where the reader stands afterwards
  } cases[] = {
      {"whole table", OldMacBlock(29, colours), 256, 14 + 256},
      {"table of 128 bytes", OldMacBlock(29, Bytes(colours.begin(), colours.begin() + 128)), 0, 14 + 128},
      {"block of another type", OldMacBlock(31, colours), 0, 14 + 256},
      {"no block header", Bytes(20, 0x77), 0, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = c.block;
    bytes.insert(bytes.end(), next.begin(), next.end());
    BlockFile file(OldMacForm());
    file.Read(bytes, [&](QPMTypeFileStream& f) {
      QPHandleStream back(Out(kPacking2), MacMem());
      LinkValue<Handle> slot = SlotIn(back, Handle(0x01000000u));
      TranslationData td;
      EXPECT_EQ(CodeOf([&] { POCEColorSequencer::Translate(slot, 0, f, back, td); }), 0);
      EXPECT_EQ(f.GetMarker(), c.end);
      Handle got = SlotValue(back);
      ASSERT_TRUE(mem::IsHandle(got));
      ASSERT_EQ(size_t(mem::GetSize(got)), c.kept);
      if (c.kept) {
        EXPECT_EQ(uint8_t((*got)[0]), 1);  // big-endian 0x0001 in memory order
      }
      mem::DisposeHandle(got);
    });
  }
  // From any other source a table of the wrong size fails.
  QPHandleStream mac(In(kPacking2), MacMem());
  Handle half = HandleOf(Bytes(128, 0));
  LinkValue<Handle> value;
  value.SetValue(half);
  BlockFile file(CommonForm());
  TranslationData td;
  int32_t code = 0;
  file.Write([&](QPStream& f) { code = CodeOf([&] { POCEColorSequencer::Translate(value, 128, mac, f, td); }); });
  EXPECT_EQ(code, kErrStreamPosition);
  mem::DisposeHandle(half);
}

// A section whose first block was written without a header: the section's
// length is the table's byte count.
TEST(TableSequencers, HeaderlessSectionTakesTheLengthGiven) {
  Bytes colours(256);
  for (size_t k = 0; k < colours.size(); k++) colours[k] = uint8_t(255 - k);
  BlockFile file(CommonForm());
  file.Read(colours, [&](QPMTypeFileStream& f) {
    QPHandleStream back(Out(kPacking2), MacMem());
    LinkValue<Handle> slot = SlotIn(back, Handle(0x01000000u));
    TranslationData td;
    POCEColorSequencer::Translate(slot, 256, f, back, td);
    EXPECT_EQ(f.GetMarker(), 256);
    Handle got = SlotValue(back);
    ASSERT_TRUE(mem::IsHandle(got));
    EXPECT_EQ(HandleBytes(got), colours);
    mem::DisposeHandle(got);
  });
}
