// Element data blocks: fast symbols, movies, multi-polygons, and the typed
// or copied data block of an element.
#include <gtest/gtest.h>

#include <cstring>

#include "filelib/core/memmanager.h"
#include "filelib/records/doc/element_data.h"
#include "filelib/records/doc/element_records.h"
#include "tests/filelib/fixtures.h"

using namespace QPIO;
using namespace fixtures;

namespace {

BlockInfo BlockOf(int32_t size) {
  BlockInfo b;
  b.SetBlockSize(size);
  return b;
}

}  // namespace

// The header word is no count: the records are what the block holds.
TEST(FastSymbols, CountComesFromTheBlockSize) {
  struct Case {
    int32_t records;
    int32_t commonSize;
  } cases[] = {{3, 4 + 3 * 20}, {0, 4}};
  for (const Case& c : cases) {
    Bytes block;
    Put(block, 0, int32_t(0x7F));
    for (int i = 0; i < c.records; i++) {
      Put(block, block.size(), int16_t(0));
      Put(block, block.size(), int16_t(i));  // chart-part identity
      Put(block, block.size(), int16_t(1));
      Put(block, block.size(), int16_t(2));
      Put(block, block.size(), int32_t(100 + i));
      Put(block, block.size(), int32_t(200 + i));
    }
    ASSERT_EQ(block.size(), size_t(4 + 16 * c.records));
    QPHandleStream mac(HandleOf(block), In(kPacking2), MacMem());
    QPHandleStream common(Out(kPacking8), CommonFile());
    TranslationData td;
    FastSymbolClass().Translate(BlockOf(int32_t(block.size())), mac, common, td);
    EXPECT_EQ(common.GetLength(), c.commonSize);

    QPHandleStream in(HandleOf(Contents(common)), In(kPacking8), CommonFile());
    QPHandleStream back(Out(kPacking2), MacMem());
    FastSymbolClass().Translate(BlockOf(common.GetLength()), in, back, td);
    EXPECT_EQ(Contents(back), block);
  }
}

// The movie block of a file is big-endian whatever the file's byte order;
// between two files or two memory images nothing is carried.
TEST(MovieInstance, FileFormIsBigEndianAndOnlyMemoryMeetsFile) {
  Bytes movie(102, 0);
  Put(movie, 8, int16_t(0x0102));
  Handle first = HandleOf(Bytes{1, 2});
  Put(movie, 90, first.ref);
  QPHandleStream mac(HandleOf(movie), In(kPacking2), MacMem());
  QPHandleStream common(Out(kPacking8, kLittleEndian), CommonFile());
  TranslationData td;
  MovieInstanceClass().Translate(mac, common, td);
  Bytes file = Contents(common);
  ASSERT_EQ(file.size(), 90u + 2 + 4);
  EXPECT_EQ(file[8], 0x01);  // word 8, high byte first
  EXPECT_EQ(file[9], 0x02);
  EXPECT_EQ(file[89], 2);    // the first size
  EXPECT_EQ(file[90], 1);

  QPHandleStream fileIn(HandleOf(file), In(kPacking8), CommonFile());
  QPHandleStream otherFile(Out(kPacking8), CommonFile());
  MovieInstanceClass().Translate(fileIn, otherFile, td);
  EXPECT_EQ(otherFile.GetLength(), 0);

  // A stored size beyond the block is refused, the second's after the first
  // block was read; nothing read before the refusal stays behind.
  const size_t tracked = TheMemManager().TrackedHandleCount();
  for (size_t sizeByte : {size_t(89), size_t(95)}) {
    Bytes bad = file;
    bad[sizeByte] = 0x7F;
    QPHandleStream badIn(HandleOf(bad), In(kPacking8), CommonFile());
    QPHandleStream memOut(Out(kPacking2), MacMem());
    EXPECT_EQ(CodeOf([&] { MovieInstanceClass().Translate(badIn, memOut, td); }), kErrBadStoredSize) << sizeByte;
    EXPECT_EQ(TheMemManager().TrackedHandleCount(), tracked) << sizeByte;
  }
  mem::DisposeHandle(first);
}

// Two triangles: each polygon head takes 8 bytes in the common file, and the
// multi-polygon's byte size is copied as it stands.
TEST(MultiPoly, CommonFileHeadsAndUnchangedByteSize) {
  Bytes m;
  Put(m, 0, int32_t(8 + 2 * 26));
  Put(m, 4, int32_t(2));
  for (int p = 0; p < 2; p++) {
    Put(m, m.size(), uint16_t(3));
    for (int i = 0; i < 6; i++) Put(m, m.size(), int32_t(p * 10 + i));
  }
  QPHandleStream mac(HandleOf(m), In(kPacking2), MacMem());
  QPHandleStream common(Out(kPacking8), CommonFile());
  TranslationData td;
  MultiPolyClass().Translate(mac, common, td);
  Bytes file = Contents(common);
  ASSERT_EQ(file.size(), 8u + 2 * (8 + 24));
  int32_t byteSize;
  std::memcpy(&byteSize, &file[0], 4);
  EXPECT_EQ(byteSize, 8 + 2 * 26);
  EXPECT_EQ(file[10], 0xCC);

  QPHandleStream in(HandleOf(file), In(kPacking8), CommonFile());
  QPHandleStream back(Out(kPacking2), MacMem());
  MultiPolyClass().Translate(in, back, td);
  EXPECT_EQ(Contents(back), m);

  // A point count the block cannot hold.
  Bytes bad = m;
  Put(bad, 8, uint16_t(5000));
  QPHandleStream badIn(HandleOf(bad), In(kPacking2), MacMem());
  QPHandleStream out(Out(kPacking8), CommonFile());
  EXPECT_EQ(CodeOf([&] { MultiPolyClass().Translate(badIn, out, td); }), kErrBadStoredSize);
}

// Unknown kinds are copied byte for byte; a typed block's trailing bytes are
// skipped on the source side and not written.
TEST(ElementDrawData, UnknownKindsCopiedTypedTailSkipped) {
  TranslationData td;
  const Bytes raw = {1, 2, 3, 4, 5};
  QPHandleStream in(HandleOf(raw), In(kPacking2), MacMem());
  QPHandleStream out(Out(kPacking8), CommonFile());
  ElementTypeClass::TranslateDrawData(60, BlockOf(5), in, out, td);
  EXPECT_EQ(Contents(out), raw);

  Bytes bezier;
  for (int32_t c : {1, 2, 3, 4}) Put(bezier, bezier.size(), c);
  Bytes withTail = bezier;
  withTail.push_back(0x99);
  withTail.push_back(0x98);
  QPHandleStream in2(HandleOf(withTail), In(kPacking2), MacMem());
  QPHandleStream out2(Out(kPacking8), CommonFile());
  ElementTypeClass::TranslateDrawData(kDrawBezier, BlockOf(int32_t(withTail.size())), in2, out2, td);
  EXPECT_EQ(Contents(out2), bezier);
  EXPECT_EQ(in2.GetMarker(), int32_t(withTail.size()));
}
