// The compound-file stream over libgsf, and the common file's header and
// tag list.
#include "filelib/files/storage_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "file_fixtures.h"
#include "filelib/files/file_headers.h"
#include "filelib/files/tag_list.h"
#include "fixtures.h"

using namespace QPIO;
using namespace fixtures;

namespace {

std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[256];
  while (fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  return out;
}

Bytes Sample(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; i++) b[i] = uint8_t(i * 13 + 5);
  return b;
}

}  // namespace

TEST(StorageStream, WritesOneContentsStreamThatReadsBack) {
  TempFolder dir;
  std::string path = dir.File("doc.qpc");
  files::Ref ref = TempFolder::RefOf(path);
  const Bytes content = Sample(70000);  // beyond the small-block size
  {
    QPStructuredStorageStream out(ref, Out(kPacking8), CommonFile());
    out.OpenDataFork(2);
    int32_t n = 30000;
    ASSERT_EQ(out.PutBytesNoAlignment(content.data(), n), 0);
    n = 40000;
    ASSERT_EQ(out.PutBytesNoAlignment(content.data() + 30000, n), 0);
    EXPECT_EQ(out.GetMarker(), 70000);
    EXPECT_EQ(CodeOf([&] { out.GetLength(); }), kErrStorageOperation);
    EXPECT_EQ(CodeOf([&] {
                int32_t one = 1;
                out.PutBytes(content.data(), one);
              }),
              kErrStorageOperation);
    out.CloseDataFork();
  }
  if (system("command -v gsf >/dev/null 2>&1") == 0) {
    std::string listing = RunCommand("gsf list '" + path + "'");
    EXPECT_NE(listing.find("Contents"), std::string::npos) << listing;
    EXPECT_NE(listing.find("70000"), std::string::npos) << listing;
    size_t streams = 0;
    for (size_t at = 0; (at = listing.find("\nf ", at)) != std::string::npos; at++) streams++;
    EXPECT_EQ(streams, 1u) << listing;
  }
  QPStructuredStorageStream in(ref, In(kPacking8), CommonFile());
  in.OpenDataFork(1);
  EXPECT_EQ(in.GetLength(), 70000);
  Bytes back(70000);
  int32_t n = 70000;
  ASSERT_EQ(in.GetBytesNoAlignment(back.data(), n), 0);
  EXPECT_EQ(back, content);
  in.SetMarker(4, kFromEnd);
  EXPECT_EQ(in.GetMarker(), 69996);
  // An aligned read inside a structure skips the padding.
  in.SetMarker(0, kFromStart);
  in.BeginStructIO(4);
  uint8_t c;
  int32_t v;
  in >> c >> v;
  EXPECT_EQ(in.GetMarker(), 8);
  in.EndStructIO();
  in.SetMarker(4, kFromEnd);
  n = 8;
  EXPECT_EQ(in.GetBytesNoAlignment(back.data(), n), -39);
  EXPECT_EQ(n, 4);
  in.CloseDataFork();
}

// A peek in place answers the bytes at the marker from the read window,
// across the window's refills, and moves nothing; at the stream's end it
// answers those there are, or none for the caller to read as usual.
TEST(StorageStream, PeeksInPlaceTheBytesAtTheMarker) {
  TempFolder dir;
  const std::string path = dir.File("doc.qpc");
  const files::Ref ref = TempFolder::RefOf(path);
  const Bytes content = Sample(600000);  // beyond two read windows
  {
    QPStructuredStorageStream out(ref, Out(kPacking8), CommonFile());
    out.OpenDataFork(2);
    int32_t n = int32_t(content.size());
    ASSERT_EQ(out.PutBytesNoAlignment(content.data(), n), 0);
    out.CloseDataFork();
  }
  QPStructuredStorageStream in(ref, In(kPacking8), CommonFile());
  in.OpenDataFork(1);
  for (int32_t at : {0, 1, 262100, 262144, 300001, 524300, 599903, 599950, 599999, 600000}) {
    SCOPED_TRACE(at);
    in.SetMarker(at, kFromStart);
    int32_t count = 96;
    const unsigned char* bytes = in.PeekInPlace(count);
    EXPECT_EQ(in.GetMarker(), at);
    if (at + 96 < int32_t(content.size())) {
      ASSERT_NE(bytes, nullptr);
    }
    if (!bytes) continue;
    ASSERT_EQ(count, std::min<int32_t>(96, int32_t(content.size()) - at));
    EXPECT_TRUE(std::equal(bytes, bytes + count, content.begin() + at));
    unsigned char read[96];
    ASSERT_EQ(in.GetBytesNoAlignment(read, count), 0);
    EXPECT_TRUE(std::equal(read, read + count, content.begin() + at));
  }
  in.CloseDataFork();
}

TEST(StorageStream, RefusesWhatIsNotACompoundFile) {
  TempFolder dir;
  std::string path = dir.File("plain", Sample(4096));
  QPStructuredStorageStream in(TempFolder::RefOf(path), In(kPacking8), CommonFile());
  EXPECT_EQ(CodeOf([&] { in.OpenDataFork(1); }), kStgErrNotCompound);
  EXPECT_FALSE(in.IsOpen());
  EXPECT_EQ(CodeOf([&] { in.GetMarker(); }), kErrNotInitialized);
  EXPECT_EQ(CodeOf([&] { in.OpenDataFork(3); }), -54);
}

TEST(FileHeaders, CommonHeaderAndTagListEndAt256) {
  QPHandleStream s(Out(kPacking8), CommonFile());
  CommonFileHeader header;
  ASSERT_EQ(header.InitFromData(700, 7, kPlatformMac, kLittleEndian, kPacking8, 3, 2), 0);
  header.Write(s);
  EXPECT_EQ(s.GetMarker(), 44);
  QPTagList tags(kTagCountWritten, 0);
  tags.streamOutHeader(s);
  tags.streamOut(s);
  EXPECT_EQ(s.GetMarker(), 256);
  Bytes b = Contents(s);
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 4), (Bytes{0xFF, 0, 0, 0}));
  EXPECT_EQ(b[17], 0xFF);
  EXPECT_EQ(Bytes(b.begin() + 26, b.begin() + 42),
            Bytes(CommonFileHeader::kVersion7Id, CommonFileHeader::kVersion7Id + 16));

  QPHandleStream in(HandleOf(Contents(s)), In(kPacking8), CommonFile());
  CommonFileHeader back;
  EXPECT_EQ(back.InitFromStream(in), 0);
  EXPECT_EQ(back.GetFileVersion(), 7);
  EXPECT_EQ(back.GetNumberOfSheets(), 3);
  std::vector<QPTagItem> items;
  back.ReadTagList(in, items);
  ASSERT_EQ(items.size(), 17u);
  EXPECT_EQ(items[16].id, 17);
  EXPECT_EQ(header.InitFromData(800, 8, kPlatformMac, kLittleEndian, kPacking8, 1, 0), -1);
}

// The identifier alone decides validity; the format number the version.
TEST(FileHeaders, CommonHeaderValidity) {
  struct Case {
    uint32_t format;
    const unsigned char* id;
    int32_t status, version;
  };
  const unsigned char garbage[16] = {1, 2, 3};
  const Case cases[] = {{600, CommonFileHeader::kVersion7Id, 0, 6},
                        {700, CommonFileHeader::kVersion6Id, 0, 7},
                        {700, garbage, kErrFileNotIdentified, -1}};
  for (const Case& c : cases) {
    QPHandleStream s(Out(kPacking8), CommonFile());
    s.BeginStructIO(4);
    s << uint32_t(0xFF) << uint32_t(100) << c.format << uint32_t(7) << uint32_t(0) << int32_t(1) << int16_t(0);
    for (int i = 0; i < 16; i++) s << c.id[i];
    s.EndStructIO();
    QPHandleStream in(HandleOf(Contents(s)), In(kPacking8), CommonFile());
    CommonFileHeader h;
    EXPECT_EQ(h.InitFromStream(in), c.status);
    EXPECT_EQ(h.GetFileVersion(), c.version);
    EXPECT_EQ(in.GetMarker(), 44);
  }
}

TEST(FileHeaders, WindowsHeaderIsFoundAfterItsPreamble) {
  for (int preamble : {0, 13, 1020}) {
    QPHandleStream s(Out(kPacking8), VPRInfo(kVersion5, kPlatformWin, kRepresentationFile));
    for (int i = 0; i < preamble; i++) s << uint8_t(0x11);
    s << uint32_t(0xAB) << PFileHeader::kMagic << uint32_t(50) << uint16_t(0) << int16_t(4);
    for (int i = 0; i < 8; i++) s << uint8_t(0);
    QPHandleStream in(HandleOf(Contents(s)), In(kPacking8), s.GetVPRInfo());
    PFileHeader h;
    const int32_t expected = preamble + 8 > 1024 ? -1 : 0;
    int32_t status = h.InitFromStream(in);
    if (expected == 0) {
      EXPECT_EQ(status, 0) << preamble;
      EXPECT_EQ(h.GetNumberOfSheets(), 4);
      EXPECT_EQ(h.GetFileVersion(), 5);
      EXPECT_EQ(h.GetNumberOfDrawings(), 0);
    } else {
      EXPECT_NE(status, 0) << preamble;
    }
  }
}

TEST(FileHeaders, OldVersionNumbers) {
  EXPECT_EQ(EVersionNoFromOldVersionNo(36, kPlatformMac), kVersion5);
  EXPECT_EQ(EVersionNoFromOldVersionNo(36, kPlatformWin), kVersion4);
  EXPECT_EQ(EVersionNoFromOldVersionNo(34, kPlatformMac), kVersion2);
  EXPECT_EQ(EVersionNoFromOldVersionNo(33, kPlatformMac), kVersionNotSet);
  // Marker 'TCHT' and stored number 33: a valid header of version -1.
  QPHandleStream s(Out(kPacking2, kBigEndian), VPRInfo(kVersion5, kPlatformMac, kRepresentationFile));
  s << uint32_t(0x54434854) << int16_t(33);
  for (int i = 0; i < 94; i++) s << uint8_t(0);
  QPHandleStream in(HandleOf(Contents(s)), In(kPacking2, kBigEndian), s.GetVPRInfo());
  MFileHeader h;
  EXPECT_EQ(h.InitFromStream(in), 0);
  EXPECT_TRUE(h.IsHeaderValid());
  EXPECT_EQ(h.GetFileVersion(), -1);
  EXPECT_EQ(in.GetMarker(), 100);
}

// A stored count that the stream cannot hold is refused before anything
// is read or allocated for it.
TEST(FileHeaders, TagCountsAreBoundedByTheStream) {
  for (int32_t count : {40000, 5}) {
    QPHandleStream s(Out(kPacking8), CommonFile());
    s << count << int32_t(0);
    for (int i = 0; i < 4 * 12; i++) s << uint8_t(0);
    QPHandleStream in(HandleOf(Contents(s)), In(kPacking8), CommonFile());
    std::vector<QPTagItem> items;
    CommonFileHeader h;
    EXPECT_EQ(CodeOf([&] { h.ReadTagList(in, items); }), kErrBadStoredSize) << count;
  }
}

namespace {

Bytes FileBytes(const std::string& path) {
  Bytes b;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return b;
  int c;
  while ((c = std::fgetc(f)) != EOF) b.push_back(uint8_t(c));
  std::fclose(f);
  return b;
}

}  // namespace

// A compound file damaged in its header, its directory or its length is
// refused with the compound-file layer's code, leaves the stream closed and
// holds on to nothing (the sanitizer build checks that nothing leaks).
TEST(StorageStream, DamagedCompoundFilesAreRefused) {
  TempFolder dir;
  const std::string good = dir.File("good.qpc");
  {
    QPStructuredStorageStream out(TempFolder::RefOf(good), Out(kPacking8), CommonFile());
    out.OpenDataFork(2);
    const Bytes content = Sample(9000);
    int32_t n = int32_t(content.size());
    ASSERT_EQ(out.PutBytesNoAlignment(content.data(), n), 0);
    out.CloseDataFork();
  }
  const Bytes image = FileBytes(good);
  ASSERT_GE(image.size(), 1536u);
  struct Damage {
    const char* what;
    size_t at;
    uint32_t value;  // a 32-bit little-endian value at `at`
    size_t keep;
  };
  const uint32_t dirSector = image[48] | image[49] << 8 | image[50] << 16 | uint32_t(image[51]) << 24;
  const size_t dirAt = 512 * (size_t(dirSector) + 1);
  const Damage cases[] = {
      {"truncated after the header", 0, 0, 700},
      {"cut at a sector's end, its last sectors missing", 0, 0, image.size() - 1024},
      {"directory sector out of range", 48, 0x7F, 0},
      {"root entry of the wrong type", dirAt + 66, 0x1009, 0},
      {"Contents entry of the wrong type", dirAt + 128 + 66, 0x1009, 0},
      {"Contents name length too long", dirAt + 128 + 64, 0x02FF, 0},
      {"Contents sibling link out of range", dirAt + 128 + 68, 0x40, 0},
      {"root child link to itself", dirAt + 76, 0, 0},
      {"root with a sibling before it", dirAt + 68, 1, 0},  // the root has no siblings
      {"root with a sibling after it", dirAt + 72, 1, 0},
  };
  for (const Damage& d : cases) {
    Bytes bad = image;
    if (d.keep) bad.resize(d.keep);
    else
      for (size_t k = 0; k < 4 && d.at + k < bad.size(); k++) bad[d.at + k] = uint8_t(d.value >> (8 * k));
    const std::string path = dir.File("bad.qpc", bad);
    QPStructuredStorageStream in(TempFolder::RefOf(path), In(kPacking8), CommonFile());
    const int32_t code = CodeOf([&] {
      in.OpenDataFork(1);
      in.GetLength();
      in.CloseDataFork();
    });
    if (d.at == dirAt + 68 || d.at == dirAt + 72) {
      EXPECT_EQ(code, kStgErrNotCompound) << d.what;
    }
    if (d.keep) {
      EXPECT_EQ(code, files::kEofErr) << d.what << ": a file cut short is refused as cut";
    }
    EXPECT_FALSE(in.IsOpen()) << d.what;
  }
}

