// The big-endian reader and writer: every width and sign through a buffer
// and back, and reads past the end that read nothing and stay overrun.
#include "platform/bytes/big_endian.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BigEndian, WrittenNumbersReadBackMostSignificantByteFirst) {
  std::string bytes;
  be::Writer w(&bytes);
  w.U8(0xAB);
  w.U16(0x1234);
  w.U32(0x89ABCDEF);
  w.I16(-2);
  w.I32(-70000);
  w.Bytes("xy", 2);
  ASSERT_EQ(w.Size(), 15u);
  EXPECT_EQ(bytes.substr(0, 7), std::string("\xAB\x12\x34\x89\xAB\xCD\xEF", 7));

  be::Reader r(bytes.data(), bytes.size());
  EXPECT_EQ(r.U8(), 0xAB);
  EXPECT_EQ(r.U16(), 0x1234);
  EXPECT_EQ(r.U32(), 0x89ABCDEFu);
  EXPECT_EQ(r.I16(), -2);
  EXPECT_EQ(r.I32(), -70000);
  const uint8_t* tail = r.Bytes(2);
  ASSERT_NE(tail, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(tail), 2), "xy");
  EXPECT_TRUE(r.AtEnd());
  EXPECT_FALSE(r.Overrun());
}

TEST(BigEndian, AReadPastTheEndReadsNothingAndTheReaderStaysOverrun) {
  const uint8_t data[] = {0x01, 0x02, 0x03};
  be::Reader r(data, sizeof data);
  EXPECT_EQ(r.U16(), 0x0102);
  EXPECT_EQ(r.U16(), 0);          // one byte left: not read
  EXPECT_TRUE(r.Overrun());
  EXPECT_EQ(r.Pos(), 2u);
  EXPECT_EQ(r.U8(), 0);           // the byte that is there is not read either
  EXPECT_EQ(r.Left(), 0u);
  EXPECT_FALSE(r.AtEnd());

  // Each way of moving on checks the length, huge ones included.
  be::Reader s(data, sizeof data);
  EXPECT_TRUE(s.Need(3));
  EXPECT_EQ(s.Bytes(size_t(-1)), nullptr);
  EXPECT_TRUE(s.Overrun());
  be::Reader t(data, sizeof data, 1);
  t.Skip(2);
  EXPECT_TRUE(t.AtEnd());
  t.Seek(4);
  EXPECT_TRUE(t.Overrun());
  be::Reader late(data, sizeof data, 4);   // starting past the end
  EXPECT_TRUE(late.Overrun());
  be::Reader none(nullptr, 8);
  EXPECT_EQ(none.U32(), 0u);
  EXPECT_TRUE(none.Overrun());
}

}  // namespace
