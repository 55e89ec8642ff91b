// The classic print record's fixed layout, and the EPS/PDF list's count
// checked against what the record holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "filelib/core/memory.h"
#include "filelib/records/doc/print_records.h"
#include "tests/filelib/fixtures.h"
#include "tests/filelib/records/doc/doc_fixtures.h"
#include "tests/filelib/text_converters.h"

using namespace QPIO;
using namespace fixtures;
using namespace docfix;

TEST(TPrint, PointersAreDroppedAndTheLayoutIgnoresThePacking) {
  TPrint p;
  for (int i = 0; i < 120; i++) p.bytes[i] = uint8_t(i + 1);
  QPHandleStream dst(Out(kPacking8, kBigEndian), CommonFile());
  dst << p;
  EXPECT_EQ(dst.GetPackValue(), 8);
  Bytes out = Contents(dst);
  ASSERT_EQ(out.size(), 120u);  // no field padded to the stream's eight bytes
  // Word 0 swapped to big-endian; the two pointers at 70..77 are zero.
  EXPECT_EQ(out[0], 2);
  EXPECT_EQ(out[1], 1);
  EXPECT_EQ(Bytes(out.begin() + 70, out.begin() + 78), Bytes(8, 0));
  EXPECT_EQ(out[78], 80);  // spool volume follows, swapped
  EXPECT_EQ(out[79], 79);

  QPHandleStream src(HandleOf(out), In(kPacking8, kBigEndian), CommonFile());
  TPrint back;
  src >> back;
  EXPECT_EQ(src.GetMarker(), 120);
  TPrint expected = p;
  std::memset(expected.bytes + 70, 0, 8);
  EXPECT_EQ(std::memcmp(back.bytes, expected.bytes, 120), 0);
}

namespace {

Bytes EpsList(uint32_t count, size_t slots) {
  Bytes b;
  auto put = [&](uint32_t v) {
    for (int i = 0; i < 4; i++) b.push_back(uint8_t(v >> (8 * i)));
  };
  put(count);
  put(7), put(8), put(9);
  for (size_t i = 0; i < slots; i++) put(0);
  return b;
}

}  // namespace

TEST(EpsPdfList, CountBeyondTheRecordIsRefused) {
  TranslationData td;
  {
    QPHandleStream src(HandleOf(EpsList(2, 2)), In(kPacking2), MacMem());
    QPHandleStream dst(Out(kPacking8), CommonFile());
    EPS_PDF_DataClass().Translate(src, dst, td);
    EXPECT_EQ(Contents(dst), EpsList(2, 2));  // reserved words unchanged, empty entries 0
  }
  QPHandleStream src(HandleOf(EpsList(1000000, 2)), In(kPacking2), MacMem());
  QPHandleStream dst(Out(kPacking8), CommonFile());
  EXPECT_EQ(CodeOf([&] { EPS_PDF_DataClass().Translate(src, dst, td); }), kErrBadStoredSize);
}

namespace {

// What translating the bytes from one form into another writes.
Bytes Translated(const Form& from, const Bytes& in, const Form& to, DataTranslator&& record,
                 int32_t* consumed = nullptr) {
  QPHandleStream src(HandleOf(in), from.Params(kInputStream), from.vpr);
  QPHandleStream dst(to.Params(kOutputStream), to.vpr);
  TranslationData td;
  record.Translate(src, dst, td);
  if (consumed) *consumed = src.GetMarker();
  return Contents(dst);
}

}  // namespace

// Every destination gets the 2-byte-packed record without the two pointers,
// and every stream keeps its own packing afterwards.
TEST(TPrint, PointersComeOutZeroInEveryDestination) {
  Bytes image(120);
  for (size_t i = 0; i < image.size(); i++) image[i] = uint8_t(0x80 + i);
  for (const Form& to : {MacMemForm(), CommonForm(), WinMemForm(), Win50Form(), OldMacForm()}) {
    SCOPED_TRACE(to.name);
    QPHandleStream src(HandleOf(image), In(kPacking2), MacMem());
    QPHandleStream dst(to.Params(kOutputStream), to.vpr);
    const int32_t pack = dst.GetPackValue();
    TranslationData td;
    TPrintClass().Translate(src, dst, td);
    EXPECT_EQ(dst.GetPackValue(), pack);
    Bytes out = Contents(dst);
    ASSERT_EQ(out.size(), 120u);
    EXPECT_EQ(Bytes(out.begin() + 70, out.begin() + 78), Bytes(8, 0));
    // Back into memory: the record as it was, less the pointers.
    Bytes back = Translated(to, out, MacMemForm(), TPrintClass());
    Bytes expected = image;
    std::fill(expected.begin() + 70, expected.begin() + 78, 0);
    EXPECT_EQ(back, expected);
  }
}

namespace {

// A print header as the application makes it, in its Mac memory image.
Bytes PrintHeaderImage(const char* text) {
  PrintHeaderClass::data d;
  d.options = PrintHeaderClass::kNewDocumentOptions;
  d.cell.flags = 0x40;  // a value
  d.cell.cell.format = int16_t(0x8000);
  d.text.font = 21;
  d.text.size = 10;
  d.text.byte4 = 7;
  std::strcpy(d.title.GetString(), text);
  d.title.ResetInputStringBytes();
  QPHandleStream s(Out(kPacking2), MacMem());
  TranslationData td;
  PrintHeaderClass::WriteData(d, s, td);
  return Contents(s);
}

}  // namespace

TEST(PrintHeader, WrittenOnlyWhereItsFormIsKept) {
  fixtures::CommonTextConverters converters;
  const Bytes image = PrintHeaderImage("Page &P of &N");
  ASSERT_EQ(image.size(), size_t(PrintHeaderClass::kMacMemBytes));
  EXPECT_EQ(image[0], 0x41);  // the options, then the cell at 4
  EXPECT_EQ(image[4], 0x40);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[292]), 13), "Page &P of &N");
  EXPECT_EQ(Bytes(image.begin() + 305, image.end()), Bytes(51, 0));

  for (const Form& to : {Win50Form(), OldMacForm()}) {
    int32_t consumed = 0;
    EXPECT_TRUE(Translated(MacMemForm(), image, to, PrintHeaderClass(), &consumed).empty()) << to.name;
    EXPECT_EQ(consumed, PrintHeaderClass::kMacMemBytes) << to.name;  // the source is read all the same
  }

  // Memory to the common file and back gives the same image.
  const Bytes common = Translated(MacMemForm(), image, CommonForm(), PrintHeaderClass());
  int32_t consumed = 0;
  const Bytes back = Translated(CommonForm(), common, MacMemForm(), PrintHeaderClass(), &consumed);
  EXPECT_EQ(back, image);
  EXPECT_EQ(consumed, int32_t(common.size()));
}

// The text field of Windows memory is 128 bytes of 16-bit units, the last
// field of the record; which characters the units hold is the text
// converter's business.
TEST(PrintHeader, WindowsMemoryHoldsTheTextIn128Bytes) {
  fixtures::CommonTextConverters converters;
  const Bytes image = PrintHeaderImage("Plan");
  const Bytes win = Translated(MacMemForm(), image, WinMemForm(), PrintHeaderClass());
  const Bytes mac = Translated(MacMemForm(), image, MacMemForm(), PrintHeaderClass());
  ASSERT_EQ(mac, image);
  // Beyond the wider cell, the text takes 64 bytes more than in Mac memory.
  ASSERT_GT(win.size(), 128u);
  const Bytes text(win.end() - 128, win.end());
  EXPECT_NE(text, Bytes(128, 0));
  int32_t consumed = 0;
  const Bytes back = Translated(WinMemForm(), win, MacMemForm(), PrintHeaderClass(), &consumed);
  EXPECT_EQ(consumed, int32_t(win.size()));
  ASSERT_EQ(back.size(), image.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&back[292]), 5), std::string("Plan\0", 5));
}

TEST(PrintObjects, ReleasingNoObjectDoesNothing) {
  OpaqueDataLink link(kPageFormat);
  EXPECT_EQ(link.ReleaseOpaqueData(Handle(nullptr)), 0);
  Handle object = QPIONewHandle(3);  // as UnFlatten makes them
  EXPECT_EQ(link.ReleaseOpaqueData(object), 0);
  EXPECT_FALSE(mem::IsHandle(object));
}

namespace {

uint32_t BE32(const Bytes& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

}  // namespace

TEST(EpsPdfList, EmptyListIsItsCountAndReservedWords) {
  const Bytes out = Translated(MacMemForm(), EpsList(0, 0), OldMacForm(), EPS_PDF_DataClass());
  const Bytes expected = {0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0, 9};  // big-endian, nothing else
  EXPECT_EQ(out, expected);
}

// Entries 1 and 3 have data, entry 2 none: two blocks of type 33, in entry
// order; read back, the memory slots hold new handles and 0.
TEST(EpsPdfList, OnlyEntriesWithDataGetBlocks) {
  const Bytes first = {1, 2, 3, 4, 5};
  const Bytes third(300, 0x5A);
  Handle h1 = HandleOf(first), h3 = HandleOf(third);
  Bytes image = EpsList(3, 3);
  std::memcpy(&image[16], &h1.ref, 4);
  std::memcpy(&image[24], &h3.ref, 4);

  BlockFile file(OldMacForm());
  TranslationData td;
  const Bytes stored = file.Write([&](QPStream& f) {
    QPHandleStream mac(HandleOf(image), In(kPacking2), MacMem());
    EPS_PDF_DataClass().Translate(mac, f, td);
  });
  // Block headers of 14 bytes; the second one starts at an even offset, as
  // the still open record's packing places it.
  const size_t block1 = 28, block2 = (block1 + 14 + first.size() + 1) & ~size_t(1);
  ASSERT_EQ(stored.size(), block2 + 14 + third.size());
  EXPECT_EQ(BE32(stored, 0), 3u);
  EXPECT_EQ(Bytes(stored.begin() + 16, stored.begin() + 28), Bytes({1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(stored[block1 + 5], 33);
  EXPECT_EQ(BE32(stored, block1 + 10), first.size());
  EXPECT_EQ(Bytes(stored.begin() + block1 + 14, stored.begin() + long(block1 + 14 + first.size())), first);
  EXPECT_EQ(stored[block2 + 5], 33);
  EXPECT_EQ(BE32(stored, block2 + 10), third.size());

  // Read back; then once more with the second block of another type, which
  // is left where it is and gives no handle.
  Bytes damaged = stored;
  damaged[block2 + 5] = 7;
  for (const Bytes* bytes : {&stored, const_cast<const Bytes*>(&damaged)}) {
    SCOPED_TRACE(bytes == &stored ? "as written" : "second block of another type");
    QPHandleStream mac(Out(kPacking2), MacMem());
    int32_t end = 0;
    file.Read(*bytes, [&](QPMTypeFileStream& f) {
      EPS_PDF_DataClass().Translate(f, mac, td);
      end = f.GetMarker();
    });
    const Bytes back = Contents(mac);
    ASSERT_EQ(back.size(), 28u);
    Handle got[3];
    for (int i = 0; i < 3; i++) std::memcpy(&got[i].ref, &back[16 + 4 * size_t(i)], 4);
    ASSERT_TRUE(mem::IsHandle(got[0]));
    EXPECT_EQ(HandleBytes(got[0]), first);
    EXPECT_EQ(got[1], Handle(nullptr));
    if (bytes == &stored) {
      ASSERT_TRUE(mem::IsHandle(got[2]));
      EXPECT_EQ(HandleBytes(got[2]), third);
      EXPECT_EQ(end, int32_t(stored.size()));
      mem::DisposeHandle(got[2]);
    } else {
      EXPECT_EQ(got[2], Handle(nullptr));
      EXPECT_EQ(end, int32_t(block2));
    }
    mem::DisposeHandle(got[0]);
  }
  mem::DisposeHandle(h1);
  mem::DisposeHandle(h3);
}
