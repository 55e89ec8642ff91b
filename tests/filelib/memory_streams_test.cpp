#include "filelib/streams/memory_streams.h"

#include <gtest/gtest.h>

#include <cstring>

#include "filelib/core/memory.h"
#include "filelib/translate/translator.h"
#include "fixtures.h"

namespace {

using namespace QPIO;
using namespace fixtures;

struct BudgetGuard {
  ~BudgetGuard() { mem::SetBudget(SIZE_MAX); }
};

TEST(HandleStream, GrowsInStepsAndDetachesTrimmed) {
  QPHandleStream s(Out(kPacking2), MacMem());
  s << char(1);
  EXPECT_EQ(mem::GetSize(s.GetDataHandle()), 32768);
  EXPECT_EQ(s.GetLength(), 1);
  Handle h = s.DetachDataHandle();
  EXPECT_EQ(mem::GetSize(h), 1);
  EXPECT_EQ(s.GetLength(), 0);
  EXPECT_FALSE(s.GetDataHandle());
  QPIODisposeHandle(h);
  EXPECT_FALSE(mem::IsHandle(h));  // made through the library, freed through it

  // A long write keeps every byte; the capacity stays within a factor of the content.
  QPHandleStream big(Out(kPacking2), MacMem());
  for (int32_t i = 0; i < 300000; i++) big << uint8_t(i * 7);
  EXPECT_LE(mem::GetSize(big.GetDataHandle()), 2 * 300000);
  Bytes b = Contents(big);
  ASSERT_EQ(b.size(), 300000u);
  EXPECT_EQ(b[299999], uint8_t(299999 * 7));
}

TEST(HandleStream, FieldPaddingIsFB) {
  QPHandleStream s(Out(kPacking4), MacMem());
  s.BeginStructIO(4);
  s << char(1) << int32_t(-1);
  s.EndStructIO();
  EXPECT_EQ(Contents(s), (Bytes{1, 0xFB, 0xFB, 0xFB, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(HandleStream, ReadPastTheEndIsCut) {
  QPHandleStream s(HandleOf(Bytes(10, 5)), In(kPacking2), MacMem());
  EXPECT_EQ(s.GetLength(), 10);
  char buffer[12];
  int32_t count = 12;
  EXPECT_EQ(s.GetBytes(buffer, count), kReadErr);
  EXPECT_EQ(count, 10);
  EXPECT_EQ(s.GetMarker(), 10);
}

TEST(HandleStream, WriteThatCannotGrowKeepsWhatFits) {
  BudgetGuard guard;
  QPHandleStream s(Out(kPacking2), MacMem());
  s << char(1);  // the first step is allocated
  mem::SetBudget(mem::BytesInUse());
  Bytes big(40000, 3);
  int32_t count = int32_t(big.size());
  s.SetMarker(0, kFromEnd);
  EXPECT_EQ(s.PutBytesNoAlignment(big.data(), count), kMemFullErr);
  EXPECT_EQ(s.GetMarker(), 1);  // the length did not change: nothing else fits
  EXPECT_EQ(CodeOf([&] { s.SetLength(70000); }), kMemFullErr);
}

TEST(HandleStream, EmbeddedHandleAtMarkLeavesTheMarker) {
  QPHandleStream s(Out(kPacking2), MacMem());
  s.SetLength(120);
  s.SetMarker(100, kFromStart);
  s.PutEmbeddedHandleAtMark(Handle(0x40000010u), 8);
  EXPECT_EQ(s.GetMarker(), 100);
  Bytes b = Contents(s);
  EXPECT_EQ(Bytes(b.begin() + 8, b.begin() + 12), (Bytes{0x10, 0, 0, 0x40}));
}

TEST(HandleStream, LinkedBlocksBecomeHandlesInTheirSlots) {
  TranslationData context;
  QPHandleStream parent(Out(kPacking2), MacMem());
  LinkInfo link;
  parent << int16_t(7);
  Handle placeholder = Handle(1u);
  parent.WriteLinkedHandle(link, placeholder);
  QPStream* child = parent.CreateWriteStreamForHandle(placeholder, link, 2, context);
  EXPECT_EQ(link.GetMode(), handleWrite);
  *child << int32_t(0x11223344);
  parent.Finalize(child, link, 2, context);

  Bytes b = Contents(parent);
  ASSERT_EQ(b.size(), 6u);
  Handle stored;
  std::memcpy(&stored.ref, &b[2], 4);
  ASSERT_TRUE(mem::IsHandle(stored));
  EXPECT_EQ(mem::GetSize(stored), 4);
  int32_t v;
  std::memcpy(&v, *stored, 4);
  EXPECT_EQ(v, 0x11223344);

  // Reading it back: the linked handle stays with its owner.
  LinkInfo readLink;
  BlockInfo block;
  QPStream* in = parent.CreateReadStreamForHandle(stored, readLink, block, 2, context);
  EXPECT_EQ(block.GetBlockSize(), 4);
  int32_t back;
  *in >> back;
  EXPECT_EQ(back, 0x11223344);
  parent.Finalize(in, readLink, 2, context);
  EXPECT_TRUE(mem::IsHandle(stored));
  QPIODisposeHandle(stored);
}

TEST(HandleStream, LinkFailures) {
  TranslationData context;
  QPHandleStream s(Out(kPacking2), MacMem());
  LinkInfo link;
  BlockInfo block;
  for (Handle bad : {Handle(nullptr), StaleHandle(), Handle(0xAAAAAAAAu)})
    EXPECT_EQ(CodeOf([&] { s.CreateReadStreamForHandle(bad, link, block, 2, context); }), kErrBadLinkedHandle);
  EXPECT_EQ(CodeOf([&] { s.CreateReadStreamForOpaqueDataType(nullptr, link, block, 34, context); }),
            kErrNoOpaqueData);
  EXPECT_EQ(CodeOf([&] { s.CreateWriteStreamForOpaqueDataType(nullptr, link, block, 34, context); }),
            kErrNoOpaqueData);

  Handle h = mem::NewHandle(4);
  QPStream* in = s.CreateReadStreamForHandle(h, link, block, 2, context);
  link.SetMode(fileRead);
  try {
    s.Finalize(in, link, 2, context);
    FAIL();
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), kErrBadLinkMode);
    EXPECT_STREQ(e.what(), "Mode must be handleRead or handleWrite");
  }
  EXPECT_TRUE(mem::IsHandle(h));  // the owner's handle survives the failure
  mem::DisposeHandle(h);
}

TEST(OpaqueDataStreams, MoveBytesUnaligned) {
  TranslationData context;
  QPHandleStream s(Out(kPacking8), MacMem());
  LinkInfo link;
  BlockInfo block;
  OpaqueData* target = OpaqueData::Create(nullptr, 0);
  QPStream* w = s.CreateWriteStreamForOpaqueDataType(target, link, block, 34, context);
  EXPECT_EQ(w->WriteIntegerNoAlignment(int32_t(0x01020304)), 0);
  EXPECT_EQ(w->GetLength(), 4);
  s.Finalize(w, link, 34, context);
  target->Retain();  // the read stream below shares it

  QPStream* r = s.CreateReadStreamForOpaqueDataType(target, link, block, 34, context);
  EXPECT_EQ(block.GetBlockSize(), 4);
  unsigned char b[6];
  int32_t count = 6;
  EXPECT_EQ(r->GetBytesNoAlignment(b, count), kReadErr);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(b[0], 4);
  count = 1;
  EXPECT_EQ(r->GetBytes(b, count), kReadErr);  // aligned reads are not offered
  s.Finalize(r, link, 34, context);
  target->Release();
  target->Release();
}

TEST(DataStream, WritesIntoTheCallersBufferAndNeverPastIt) {
  char buffer[8];
  std::memset(buffer, 0x55, sizeof buffer);
  QPDataStream s(buffer, 6, Out(kPacking4, kBigEndian), MacMem());
  s.BeginStructIO(4);
  s << int16_t(1);
  int32_t count = 4;
  EXPECT_EQ(s.PutBytes("abcd", count), kWriteErr);  // 2 + 2 pad + 4 > 6
  EXPECT_EQ(count, 0);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(buffer[1], 1);
  EXPECT_EQ(buffer[6], 0x55);
  EXPECT_EQ(s.GetBytes(buffer, count), 0);
}

// Each memory stream that writes takes both the aligned and the unaligned
// write: a stream missing one fails that call with a write error.
TEST(DataStream, TakesAlignedAndUnalignedWrites) {
  char buffer[12];
  std::memset(buffer, 0x55, sizeof buffer);
  QPDataStream s(buffer, 11, Out(kPacking4, kBigEndian), MacMem());
  s.BeginStructIO(4);
  s << int8_t(7);
  EXPECT_EQ(s.WriteIntegerNoAlignment(int32_t(0x01020304)), 0);  // at offset 1, no pad
  s << int16_t(0x0A0B);                                            // pads 5 to 6
  EXPECT_EQ(s.GetMarker(), 8);
  const unsigned char want[] = {7, 1, 2, 3, 4, 0x55, 0x0A, 0x0B};
  EXPECT_EQ(std::memcmp(buffer, want, sizeof want), 0);
  int32_t count = 4;
  EXPECT_EQ(s.PutBytesNoAlignment("wxyz", count), kWriteErr);  // 8 + 4 > 11
  EXPECT_EQ(count, 0);
  EXPECT_EQ(buffer[8], 0x55);
  count = 3;
  EXPECT_EQ(s.PutBytesNoAlignment("xyz", count), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(buffer[10], 'z');
  EXPECT_EQ(buffer[11], 0x55);
}

TEST(OpaqueDataStreams, WriteTakesAlignedAndUnalignedWrites) {
  TranslationData context;
  QPHandleStream s(Out(kPacking4, kBigEndian), MacMem());
  LinkInfo link;
  BlockInfo block;
  OpaqueData* target = OpaqueData::Create(nullptr, 0);
  QPStream* w = s.CreateWriteStreamForOpaqueDataType(target, link, block, 34, context);
  w->BeginStructIO(4);
  *w << int8_t(7);
  *w << int16_t(0x0A0B);  // one pad byte first
  EXPECT_EQ(w->WriteIntegerNoAlignment(int32_t(0x01020304)), 0);
  *w << int32_t(0x11223344);  // pads 8 to 8: none
  w->EndStructIO();
  const unsigned char want[] = {7, 0xFB, 0x0A, 0x0B, 1, 2, 3, 4, 0x11, 0x22, 0x33, 0x44};
  ASSERT_EQ(target->GetLength(), int32_t(sizeof want));
  EXPECT_EQ(std::memcmp(target->GetBytePtr(), want, sizeof want), 0);
  EXPECT_EQ(w->GetMarker(), int32_t(sizeof want));
  int32_t count = -1;
  EXPECT_EQ(w->PutBytes("a", count), kWriteErr);
  EXPECT_EQ(target->GetLength(), int32_t(sizeof want));
  s.Finalize(w, link, 34, context);
  target->Release();
}

}  // namespace
